#pragma once

#include "app/EairDialog.hpp"

#include <QDialog>

class QCheckBox;

namespace vek::gui {

// "Método EAIR (Exterior Acurado Interior Rápido)" on its model: the two fill options are
// enabled only while "Aplicar o método EAIR" is checked. The model is changed as the boxes
// are clicked; the controller stores it only after OK.
class OpAEFI final : public QDialog {
    Q_OBJECT

  public:
    OpAEFI(EairDialog& model, QWidget* parent = nullptr);

  private:
    void refreshEnabled();

    EairDialog& model_;
    QCheckBox* contour_;
    QCheckBox* rotate_;
};

} // namespace vek::gui
