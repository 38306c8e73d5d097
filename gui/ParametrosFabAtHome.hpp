#pragma once

#include "app/FabAtHomeDialog.hpp"
#include "gui/FieldBinder.hpp"

#include <QDialog>

namespace vek::gui {

// "Alterar Parâmetros - Fab At Home" on its model; "Parâmetros Avançados" opens the
// advanced values.
class ParametrosFabAtHome final : public QDialog {
    Q_OBJECT

  public:
    ParametrosFabAtHome(FabAtHomeDialog& model, QWidget* parent = nullptr);

    RefusalBox refusalBox = standardRefusalBox();
    void accept() override;

  private:
    FabAtHomeDialog& model_;
    FieldBinder* binder_;
};

} // namespace vek::gui
