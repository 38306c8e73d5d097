#pragma once

#include "app/OpMaquinaDlg.hpp"
#include "gui/FieldBinder.hpp"

#include <QDialog>

#include <vector>

class QLineEdit;

namespace vek::gui {

// "Opções de Maquina - FDM" on its model and the machine options it edits: OK stores all
// seven values when every number is good, else says which field is wrong and stays open.
class OpMaquinaDlg final : public QDialog {
    Q_OBJECT

  public:
    OpMaquinaDlg(vek::OpMaquinaDlg& model, MachineOptions& machine, QWidget* parent = nullptr);

    RefusalBox refusalBox = standardRefusalBox();
    void accept() override;

  private:
    struct Field {
        const char* label;
        std::string vek::OpMaquinaDlg::*text;
        QLineEdit* edit;
    };

    vek::OpMaquinaDlg& model_;
    MachineOptions& machine_;
    std::vector<Field> fields_;
};

} // namespace vek::gui
