#pragma once

#include <QDialog>

class QLineEdit;

namespace vek {
class ShrinkageDialog;
}

namespace vek::gui {

// "Coeficiente de Contração": the three coefficient fields of the shrinkage dialog model.
// OK keeps the dialog open, with a message, while a field holds no usable coefficient.
class CoefContracao : public QDialog {
    Q_OBJECT

  public:
    CoefContracao(ShrinkageDialog& model, QWidget* parent = nullptr);

    QLineEdit* field(int axis) const { return fields_[axis]; }
    void accept() override;

  private:
    ShrinkageDialog& model_;
    QLineEdit* fields_[3] = {};
};

} // namespace vek::gui
