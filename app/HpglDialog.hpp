#pragma once

#include "app/RecordDialog.hpp"

namespace vek {

// "Alterar Parâmetros - SLS HPGL" without a toolkit: the thickness up to 1.016 mm, the
// widths up to 2.032 mm, the angle up to 360°, "Zig-Zag" (checked before a record is
// loaded) and "Alternar Sentido". It has no arc-angle field: the result keeps the target's.
// The greyed "Precisão", "Gradiente", "Velocidade", "Potência", "Número de Passos" and
// "Resolução" controls belong to the window alone.
class HpglDialog final : public RecordDialog {
  public:
    static constexpr int ZIGZAG_ID = 1020;
    static constexpr int ALTERNATE_ID = 1021;

    HpglDialog();

  private:
    void loadOwn(const LayerParams& target) override;
    void storeOwn(LayerParams& result) const override;
};

} // namespace vek
