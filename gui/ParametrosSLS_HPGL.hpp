#pragma once

#include "app/HpglDialog.hpp"
#include "gui/RecordDialogWindow.hpp"

namespace vek::gui {

// "Alterar Parâmetros - SLS HPGL" on its model; the machine controls are shown greyed.
class ParametrosSLS_HPGL final : public RecordDialogWindow {
    Q_OBJECT

  public:
    ParametrosSLS_HPGL(HpglDialog& model, QWidget* parent = nullptr);
};

} // namespace vek::gui
