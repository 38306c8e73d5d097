#pragma once

#include "app/RecordDialog.hpp"

namespace vek {

// "Parâmetros Bioextruder" without a toolkit: thickness, widths, gap and angle, the scan
// and positioning speeds (whole numbers 0 to 30) and the dwell time (whole, 0 to 3200);
// "Fazer Contornos" unchecked greys the contour width, whose value is still returned. The
// arc angle of the "Desenvolvedor" group is shown greyed and never read: the result keeps
// the target's.
class BioextruderDialog final : public RecordDialog {
  public:
    static constexpr int MAKE_CONTOURS_ID = 1096; // "Fazer Contornos"
    static constexpr int GAP_ID = 1014;           // "Gap", no range
    static constexpr int SCAN_SPEED_ID = 1018;
    static constexpr int POSITIONING_SPEED_ID = 1019;
    static constexpr int DWELL_TIME_ID = 1020;
    static constexpr int ARC_ID = 1012; // "Ângulo Arco - Ajuste", shown only

    BioextruderDialog();

    bool isEnabled(int controlId) const override;

  private:
    bool shownOnly(int controlId) const override { return controlId == ARC_ID; }
    void loadOwn(const LayerParams& target) override;
    void storeOwn(LayerParams& result) const override;
};

} // namespace vek
