#pragma once

#include "app/FabAtHomeAdvancedDialog.hpp"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace vek::gui {

// "Alterar Parâmetros Avançados - Fab At Home": OK keeps what was typed in the model,
// Cancel leaves it as it was.
class ParametrosFabAtHomeAvan final : public QDialog {
    Q_OBJECT

  public:
    ParametrosFabAtHomeAvan(FabAtHomeAdvancedDialog& model, QWidget* parent = nullptr);
    void accept() override;

  private:
    FabAtHomeAdvancedDialog& model_;
    std::vector<std::vector<QLineEdit*>> edits_;
};

} // namespace vek::gui
