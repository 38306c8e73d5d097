/*
 * Builds the Fab At Home parameter window from the model's own field list, so the rows and their
 * order follow the model and not this code. The binder connects the edits to the model's values,
 * and OK goes through the validating accept(). A button opens a second modal window on the
 * advanced values, which that window stores by itself.
 */
#include "gui/ParametrosFabAtHome.hpp"

#include "gui/ParametrosFabAtHomeAvan.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

// The binder's enabled test answers true for any id, as this window has no fields that depend on a
// choice.
ParametrosFabAtHome::ParametrosFabAtHome(FabAtHomeDialog& model, QWidget* parent)
    : QDialog(parent), model_(model), binder_(new FieldBinder(
                                          model.values(), [](int) { return true; }, this)) {
    setWindowTitle(QStringLiteral("Alterar Parâmetros - Fab At Home"));
    setModal(true);
    auto* form = new QFormLayout;
    for (const DialogField& f : model.values().fields())
        form->addRow(QString::fromStdString(f.label).trimmed(), binder_->edit(f.id));
    auto* advanced = new QPushButton(QString::fromUtf8("Parâmetros Avançados"), this);
    advanced->setObjectName(QStringLiteral("c%1").arg(FabAtHomeDialog::ADVANCED_ID));
    advanced->setAutoDefault(false);
    connect(advanced, &QPushButton::clicked, this, [this] {
        // The window lives on the stack and is gone once exec() returns. Its OK writes to the
        // advanced values at once, before this window is accepted.
        ParametrosFabAtHomeAvan more(model_.advanced(), this);
        more.exec();
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addWidget(advanced);
    box->addWidget(buttons);
}

void ParametrosFabAtHome::accept() {
    if (auto problem = model_.validate()) {
        binder_->refuse(*problem, refusalBox);
        return;
    }
    QDialog::accept();
}

} // namespace vek::gui
