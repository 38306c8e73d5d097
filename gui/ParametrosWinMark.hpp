#pragma once

#include "app/WinMarkDialog.hpp"
#include "gui/RecordDialogWindow.hpp"

namespace vek::gui {

// "Alterar Pârametros - SLS WinMark" on its model.
class ParametrosWinMark final : public RecordDialogWindow {
    Q_OBJECT

  public:
    ParametrosWinMark(WinMarkDialog& model, QWidget* parent = nullptr);
};

} // namespace vek::gui
