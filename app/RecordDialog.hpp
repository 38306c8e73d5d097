#pragma once

#include "app/DialogFields.hpp"
#include "base/LayerParams.hpp"

#include <optional>

namespace vek {

// What the SLS WinMark, SLS HPGL and Bioextruder parameter dialogs share: they are filled
// from one record (the target), return a fresh record built from their fields, and say
// whether it goes to the viewed layer or to all layers.
class RecordDialog {
  public:
    static constexpr int THICKNESS_ID = 1006; // "Espessura da Camada"
    static constexpr int CONTOUR_ID = 1007;   // "Espessura do Contorno"
    static constexpr int RASTER_ID = 1008;    // "Espessura do Raster"
    static constexpr int ANGLE_ID = 1009;     // "Ângulo do Raster", degrees

    virtual ~RecordDialog() = default;

    DialogFields& values() { return values_; }
    const DialogFields& values() const { return values_; }

    void load(const LayerParams& target);
    // The fresh record: construction defaults, then the base angle (the dialog angle), the
    // widths, the thickness and the fields of the dialog. Call after validate().
    LayerParams result() const;

    ApplyTo applyTo() const { return applyTo_; }
    bool viewedLayerOnly() const { return applyTo_ == ApplyTo::ViewedLayer; }
    // "Camada Visualizada" greys the thickness, which then shows the target's "%.3f" and is
    // not read: the result keeps the target's thickness. "Todas as Camadas" enables it.
    void selectApplyTo(ApplyTo choice);

    virtual bool isEnabled(int controlId) const;
    // OK: the first enabled field that is not a number or out of its range.
    std::optional<FieldProblem> validate() const;

  protected:
    RecordDialog();
    // A field that is only shown, greyed, and never read.
    virtual bool shownOnly(int /*controlId*/) const { return false; }
    virtual void loadOwn(const LayerParams& target) = 0;
    virtual void storeOwn(LayerParams& result) const = 0;

    DialogFields values_;
    LayerParams target_;

  private:
    ApplyTo applyTo_ = ApplyTo::AllLayers;
};

// Degrees as typed, in radians.
float radiansOf(float degrees);

} // namespace vek
