#pragma once

#include "app/RecordDialog.hpp"

namespace vek {

// "Alterar Pârametros - SLS WinMark" without a toolkit: thickness, widths and angle up to
// 100 mm and 360°, the arc angle, "Zig-Zag" and "Alternar Sentido". The greyed "Precisão",
// "Rotaciona", "Otimiza" and "Gradiente" controls belong to the window alone.
class WinMarkDialog final : public RecordDialog {
  public:
    static constexpr int ARC_ID = 1013;       // "Ângulo Arco", degrees, no range
    static constexpr int ZIGZAG_ID = 1020;    // "Zig-Zag"
    static constexpr int ALTERNATE_ID = 1021; // "Alternar Sentido"

    WinMarkDialog();

  private:
    void loadOwn(const LayerParams& target) override;
    void storeOwn(LayerParams& result) const override;
};

} // namespace vek
