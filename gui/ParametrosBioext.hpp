#pragma once

#include "app/BioextruderDialog.hpp"
#include "gui/RecordDialogWindow.hpp"

namespace vek::gui {

// "Parâmetros Bioextruder" on its model.
class ParametrosBioext final : public RecordDialogWindow {
    Q_OBJECT

  public:
    ParametrosBioext(BioextruderDialog& model, QWidget* parent = nullptr);
};

} // namespace vek::gui
