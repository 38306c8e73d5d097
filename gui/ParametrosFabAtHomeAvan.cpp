/*
 * Shows the advanced entries as a grid of text boxes, one row per entry, and copies the texts back
 * into the model on OK. The constructor records the boxes in edits_ in the same shape as the
 * model's entries, and accept() relies on that match. The texts are stored as typed, without a
 * check.
 */
#include "gui/ParametrosFabAtHomeAvan.hpp"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

ParametrosFabAtHomeAvan::ParametrosFabAtHomeAvan(FabAtHomeAdvancedDialog& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(QString::fromUtf8("Alterar Parâmetros Avançados - Fab At Home"));
    setModal(true);
    auto* grid = new QGridLayout;
    int row = 0;
    for (const FabAtHomeAdvancedDialog::Entry& e : model.entries()) {
        grid->addWidget(new QLabel(QString::fromStdString(e.name), this), row, 0);
        std::vector<QLineEdit*> edits;
        // Column 0 holds the name, so the boxes count from 1: the second field of the first entry
        // is in column 2, its name ends in "_2", and it is edits_[0][1].
        int col = 1;
        for (const std::string& text : e.fields) {
            auto* edit = new QLineEdit(QString::fromStdString(text), this);
            edit->setObjectName(
                QStringLiteral("%1_%2").arg(QString::fromStdString(e.name)).arg(col));
            edits.push_back(edit);
            grid->addWidget(edit, row, col++);
        }
        // An entry without fields still adds an empty row here, which keeps the indexes of later
        // entries right.
        edits_.push_back(std::move(edits));
        ++row;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(buttons);
}

// The number of entries and of their fields must not grow while the window is open, or edits_
// would be read past its end.
void ParametrosFabAtHomeAvan::accept() {
    auto& entries = model_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = 0; j < entries[i].fields.size(); ++j)
            entries[i].fields[j] = edits_[i][j]->text().toStdString();
    QDialog::accept();
}

} // namespace vek::gui
