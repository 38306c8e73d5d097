#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vek {
class RotationDialog;
}

namespace vek::gui {

// "Rotacionar": the three angle fields of the rotation dialog model and its three action
// buttons. "Rotacionar" keeps the dialog open, with a message, while a field is out of its
// range; each action closes it with its number (1 rotate, 2 original position, 3 undo).
class Rotaciona : public QDialog {
    Q_OBJECT

  public:
    Rotaciona(RotationDialog& model, QWidget* parent = nullptr);

    QLineEdit* field(int axis) const { return fields_[axis]; }
    QPushButton* rotateButton() const { return rotate_; }
    QPushButton* undoButton() const { return undo_; }
    QPushButton* originalButton() const { return original_; }

  private:
    void pressRotate();

    RotationDialog& model_;
    QLineEdit* fields_[3] = {};
    QPushButton* rotate_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* original_ = nullptr;
};

} // namespace vek::gui
