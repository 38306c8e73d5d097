/*
 * Runs the rotation window: the angles are copied from the model when it opens and back to it when
 * "Rotacionar" is pressed. The model then accepts or refuses them, and on success the window
 * closes with the number of the action as its result. Undo and original position tell the model
 * and close without copying the typed angles.
 */
#include "gui/Rotaciona.hpp"

#include "app/RotationDialog.hpp"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

Rotaciona::Rotaciona(RotationDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(QStringLiteral("Rotacionar"));
    auto* group = new QGroupBox(QString::fromUtf8("Ajustar Ângulos"), this);
    auto* form = new QFormLayout(group);
    // The order X, Y, Z is shared by texts, labels and fields_, and pressRotate() uses it again to
    // write back.
    const std::string* texts[] = {&model.x, &model.y, &model.z};
    const char* labels[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        fields_[i] = new QLineEdit(QString::fromStdString(*texts[i]), group);
        form->addRow(QString::fromLatin1(labels[i]), fields_[i]);
    }
    rotate_ = new QPushButton(QStringLiteral("Rotacionar"), this);
    // Enter in an angle field presses this button.
    rotate_->setDefault(true);
    undo_ = new QPushButton(QString::fromUtf8("Desfazer Rotação"), this);
    original_ = new QPushButton(QString::fromUtf8("Posição Original"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {rotate_, undo_, original_, cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(rotate_, &QPushButton::clicked, this, &Rotaciona::pressRotate);
    connect(undo_, &QPushButton::clicked, this, [this] {
        model_.pressUndo();
        done(static_cast<int>(RotationAction::Undo));
    });
    connect(original_, &QPushButton::clicked, this, [this] {
        model_.pressOriginalPosition();
        done(static_cast<int>(RotationAction::OriginalPosition));
    });
    // reject() gives the result 0, which differs from the three action numbers.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Rotaciona::pressRotate() {
    std::string* texts[] = {&model_.x, &model_.y, &model_.z};
    // The texts are stored before the check, so a refused angle stays in the model as typed.
    for (int i = 0; i < 3; ++i)
        *texts[i] = fields_[i]->text().toStdString();
    if (auto problem = model_.pressRotate()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(*problem));
        return;
    }
    done(static_cast<int>(RotationAction::Rotate));
}

} // namespace vek::gui
