#pragma once

namespace vek {

class Solid;

// The EAIR dialog ("Método EAIR (Exterior Acurado Interior Rápido)") without a toolkit: the
// three check boxes and their enabling. Filled from the solid when it opens; only "OK"
// stores the values back.
class EairDialog {
  public:
    // Check box 1099 "Aplicar o método EAIR".
    static constexpr int APPLY_ID = 1099;
    // Check box 1100 "Gerar contorno na região de preenchimento espesso".
    static constexpr int CONTOUR_ID = 1100;
    // Check box 1101 "Girar raster espesso em 90°".
    static constexpr int ROTATE_ID = 1101;

    static EairDialog fromSolid(const Solid& solid);
    // Stores the three values into the solid (eairEnabled and its default parameters).
    void storeInto(Solid& solid) const;

    bool apply() const { return apply_; }
    bool thickRegionContour() const { return contour_; }
    bool rotateThickRaster() const { return rotate_; }
    // Clicking 1099 enables or disables 1100 and 1101 at once.
    void setApply(bool on) { apply_ = on; }
    void setThickRegionContour(bool on) { contour_ = on; }
    void setRotateThickRaster(bool on) { rotate_ = on; }
    // 1100 and 1101 are enabled only while 1099 is checked.
    bool isEnabled(int controlId) const;

  private:
    bool apply_ = false;
    bool contour_ = false;
    bool rotate_ = true;
};

} // namespace vek
