#pragma once

#include "app/FdmDialog.hpp"
#include "gui/FieldBinder.hpp"

#include <QDialog>

class QTableWidget;

namespace vek::gui {

// "Alterar Parâmetros - FDM" (FDM and KAVON) on its model. "Aplicar" applies the fields
// at once and refreshes the layer table; OK checks the ranges and closes.
class ParametrosFDM final : public QDialog {
    Q_OBJECT

  public:
    ParametrosFDM(FdmDialog& model, QWidget* parent = nullptr);

    RefusalBox refusalBox = standardRefusalBox();
    void accept() override;
    QTableWidget& table() { return *table_; }

  private:
    QWidget* parametersGroup();
    QWidget* applyToGroup();
    QWidget* optimisationGroup();
    QWidget* tableGroup();
    void apply();
    void refreshTable();

    FdmDialog& model_;
    FieldBinder* binder_;
    QTableWidget* table_ = nullptr;
};

} // namespace vek::gui
