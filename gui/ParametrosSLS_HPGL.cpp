/*
 * Composes the SLS HPGL parameter window from the shared parts of RecordDialogWindow, adding a
 * machine group that has no link to the model. The constructor fills the parameter form first with
 * the common rows and then with the SLS rows, and the order of these calls is the order on screen.
 */
#include "gui/ParametrosSLS_HPGL.hpp"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vek::gui {

ParametrosSLS_HPGL::ParametrosSLS_HPGL(HpglDialog& model, QWidget* parent)
    : RecordDialogWindow(model, QString::fromUtf8("Alterar Parâmetros - SLS HPGL"), parent) {
    using D = HpglDialog;
    auto* params = new QGroupBox(QString::fromUtf8("Parâmetros"), this);
    auto* form = new QFormLayout(params);
    addCommonRows(form);
    addSlsRows(form, D::ZIGZAG_ID, D::ALTERNATE_ID);

    auto* machine = new QGroupBox(QString::fromUtf8("Máquina"), this);
    auto* machineForm = new QFormLayout(machine);
    // These edits are made without a control id, so the binder does not know them and they carry
    // no model value.
    machineForm->addRow(QString::fromUtf8("Velocidade (in/s)"), greyedEdit(machine));
    machineForm->addRow(QString::fromUtf8("Potência (%)"), greyedEdit(machine));
    machineForm->addRow(QString::fromUtf8("Número de Passos (X)"), greyedEdit(machine));
    machineForm->addRow(QString::fromUtf8("Resolução (Pts/in)"), greyedEdit(machine));
    greyedGroup(machine);

    auto* right = new QVBoxLayout;
    right->addWidget(applyToGroup());
    right->addWidget(gradientGroup(this));
    auto* grid = new QGridLayout(this);
    grid->addWidget(params, 0, 0);
    grid->addWidget(machine, 1, 0);
    // The right column spans two rows, beside both groups; the buttons take row 2 below.
    grid->addLayout(right, 0, 1, 2, 1);
    grid->addWidget(okCancel(), 2, 0, 1, 2);
}

} // namespace vek::gui
