/*
 * Edits the three coefficients as text and leaves judging them to the model. The constructor fills
 * the fields from the model; accept writes them back, then asks the model whether it can use them,
 * and closes the dialog only if no problem comes back.
 */
#include "gui/CoefContracao.hpp"

#include "app/ShrinkageDialog.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

CoefContracao::CoefContracao(ShrinkageDialog& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(QString::fromUtf8("Coeficiente de Contração"));
    auto* form = new QFormLayout;
    // The order x, y, z must match the one in accept, since fields_ is indexed by axis.
    const std::string* texts[] = {&model.x, &model.y, &model.z};
    const char* labels[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        fields_[i] = new QLineEdit(QString::fromStdString(*texts[i]), this);
        form->addRow(QString::fromLatin1(labels[i]), fields_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CoefContracao::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CoefContracao::accept() {
    std::string* texts[] = {&model_.x, &model_.y, &model_.z};
    for (int i = 0; i < 3; ++i)
        *texts[i] = fields_[i]->text().toStdString();
    // pressOk takes no arguments, so the texts must be stored in the model first. A returned text
    // is shown as a warning and the dialog stays open for correction.
    if (auto problem = model_.pressOk()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(*problem));
        return;
    }
    QDialog::accept();
}

} // namespace vek::gui
