/*
 * Builds the FDM parameter window and keeps its controls and layer table in step with one
 * FdmDialog model. The constructor creates the groups, with edits and check boxes going through
 * the binder and radio buttons talking to the model directly. A change of scope or a press of
 * "Aplicar" first changes the model, then reloads the binder and rebuilds the table from the
 * model's text. OK takes another path: it validates and closes without calling the model's
 * apply().
 */
#include "gui/ParametrosFDM.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vek::gui {

namespace {

// Makes a radio button named "c" plus its id, so id 1046 gives "c1046". The parent matters: Qt
// makes radio buttons with the same parent exclude one another, so the scope and optimisation
// choices stay independent in their own group boxes.
QRadioButton* radio(const QString& text, int id, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QStringLiteral("c%1").arg(id));
    return r;
}

} // namespace

// The model is held by reference, also inside the lambda that answers whether a control is
// enabled, so it must outlive the window. The binder is a child of the window and is deleted with
// it.
ParametrosFDM::ParametrosFDM(FdmDialog& model, QWidget* parent)
    : QDialog(parent), model_(model),
      binder_(new FieldBinder(
          model.values(), [&model](int id) { return model.isEnabled(id); }, this)) {
    setWindowTitle(QString::fromUtf8("Alterar Parâmetros - FDM"));
    setModal(true);
    auto* advanced = new QGroupBox(QString::fromUtf8("Aplicar Avançado"), this);
    auto* advancedForm = new QFormLayout(advanced);
    advancedForm->addRow(QString::fromUtf8("De:"), binder_->edit(FdmDialog::FROM_ID));
    advancedForm->addRow(QString::fromUtf8("Até:"), binder_->edit(FdmDialog::TO_ID));
    auto* developer = new QGroupBox(QString::fromUtf8("Desenvolvedor"), this);
    auto* developerForm = new QFormLayout(developer);
    developerForm->addRow(QString::fromUtf8("Ângulo Arco - Ajuste"),
                          binder_->edit(FdmDialog::ARC_ID));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // QDialog::accept is virtual, so this connection runs the override below and OK cannot skip
    // the range check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(parametersGroup(), 0, 0, 2, 1);
    grid->addWidget(applyToGroup(), 0, 1);
    grid->addWidget(optimisationGroup(), 1, 1);
    grid->addWidget(tableGroup(), 0, 2, 2, 1);
    grid->addWidget(advanced, 2, 1);
    grid->addWidget(developer, 2, 2);
    grid->addWidget(buttons, 3, 0, 1, 3);
    // These come last because the binder must know the edits and boxes made above, and
    // refreshTable uses table_, which is null until tableGroup has run.
    binder_->reload();
    refreshTable();
}

QWidget* ParametrosFDM::parametersGroup() {
    using D = FdmDialog;
    auto* group = new QGroupBox(QString::fromUtf8("Parâmetros"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QString::fromUtf8("Espessura da Camada"), binder_->edit(D::THICKNESS_ID));
    form->addRow(binder_->check(D::DOUBLE_SUPPORT_ID, QString::fromUtf8("Suporte duplo")));
    form->addRow(binder_->check(D::MAKE_CONTOUR_ID, QString::fromUtf8("Fazer Contorno")));
    form->addRow(QString::fromUtf8("Espessura do Contorno"), binder_->edit(D::CONTOUR_ID));
    form->addRow(QString::fromUtf8("Espessura do Raster"), binder_->edit(D::RASTER_ID));
    form->addRow(binder_->check(D::ROTATE_ID, QString::fromUtf8("Girar Raster em 90°")));
    form->addRow(QStringLiteral("Gap"), binder_->edit(D::GAP_ID));
    form->addRow(QString::fromUtf8("Ângulo do Raster"), binder_->edit(D::ANGLE_ID));
    return group;
}

QWidget* ParametrosFDM::applyToGroup() {
    auto* group = new QGroupBox(QString::fromUtf8("Aplicar em"), this);
    auto* box = new QVBoxLayout(group);
    const std::pair<ApplyTo, const char*> choices[] = {
        {ApplyTo::AllLayers, "&Todas as Camadas"},
        {ApplyTo::ViewedLayer, "&Camada Visualizada"},
        {ApplyTo::LayerRange, "Avançado"},
    };
    // The number of the choice is also the control id, so the values of ApplyTo decide the object
    // names.
    for (auto [choice, text] : choices) {
        QRadioButton* r = radio(QString::fromUtf8(text), static_cast<int>(choice), group);
        // The state is set from the model before connecting, and clicked is not sent by setChecked
        // in any case, so opening the window selects nothing anew in the model.
        r->setChecked(model_.applyTo() == choice);
        connect(r, &QRadioButton::clicked, this, [this, choice] {
            // The model takes the new choice first; the reload and the table then show the state
            // that follows from it.
            model_.selectApplyTo(choice);
            binder_->reload();
            refreshTable();
        });
        box->addWidget(r);
    }
    auto* apply = new QPushButton(QStringLiteral("Aplicar"), group);
    apply->setObjectName(QStringLiteral("c%1").arg(FdmDialog::APPLY_ID));
    // Without this, Enter in a field could press "Aplicar" instead of OK.
    apply->setAutoDefault(false);
    connect(apply, &QPushButton::clicked, this, &ParametrosFDM::apply);
    box->addWidget(apply);
    return group;
}

QWidget* ParametrosFDM::optimisationGroup() {
    auto* group = new QGroupBox(QString::fromUtf8("Otimização"), this);
    auto* box = new QVBoxLayout(group);
    const std::tuple<OptimisationMode, int, const char*> modes[] = {
        {OptimisationMode::Full, 1046, "Otimização Completa"},
        {OptimisationMode::Partial, 1047, "Otimização Parcial"},
        {OptimisationMode::None, 1048, "Sem Otimização"},
    };
    // Unlike the scope choice, a new mode only goes to the model; neither the fields nor the table
    // are reloaded.
    for (auto [mode, id, text] : modes) {
        QRadioButton* r = radio(QString::fromUtf8(text), id, group);
        r->setChecked(model_.optimisationMode() == mode);
        connect(r, &QRadioButton::clicked, this,
                [this, mode] { model_.setOptimisationMode(mode); });
        box->addWidget(r);
    }
    return group;
}

QWidget* ParametrosFDM::tableGroup() {
    auto* group = new QGroupBox(QString::fromUtf8("Visualização"), this);
    table_ = new QTableWidget(0, 5, group);
    table_->setObjectName(QStringLiteral("c1050"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Camada"), QStringLiteral("Contorno"),
                                       QStringLiteral("Raster"), QStringLiteral("Layer"),
                                       QString::fromUtf8("Ângulo")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setShowGrid(false);
    table_->setMinimumWidth(360);
    auto* box = new QVBoxLayout(group);
    box->addWidget(table_);
    return group;
}

// Rebuilds the table from the model's text, where rows end in CR LF and cells are parted by tabs.
// A line "12:", tab, "0.5" becomes the cells "12" and "0.5".
void ParametrosFDM::refreshTable() {
    const QStringList lines = QString::fromStdString(model_.tableText())
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The row count must be set first, since setItem ignores a row outside the table. Empty text
    // gives no lines and so an empty table.
    table_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        QStringList cells = lines[row].split(QLatin1Char('\t'));
        if (!cells.isEmpty()) cells[0].chop(1); // the ':' after the number
        // Cells past the fifth are dropped, as the table has five columns. The table owns the new
        // items and deletes those they replace.
        for (int col = 0; col < cells.size() && col < 5; ++col)
            table_->setItem(row, col, new QTableWidgetItem(cells[col]));
    }
}

void ParametrosFDM::apply() {
    (void)model_.apply();
    binder_->reload();
    refreshTable();
}

// validate() gets no text from here, so it judges what the model already holds. A problem goes to
// the binder with the refusal box, and the early return keeps the window open.
void ParametrosFDM::accept() {
    if (auto problem = model_.validate()) {
        binder_->refuse(*problem, refusalBox);
        return;
    }
    QDialog::accept();
}

} // namespace vek::gui
