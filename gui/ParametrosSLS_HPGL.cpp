#include "gui/ParametrosSLS_HPGL.hpp"

#include <QCheckBox>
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
    form->addRow(QString::fromUtf8("Precisão"), greyedEdit(params));
    form->addRow(binder().check(D::ZIGZAG_ID, QStringLiteral("Zig-Zag")));
    form->addRow(binder().check(D::ALTERNATE_ID, QString::fromUtf8("Alternar Sentido")));
    auto* rotate = new QCheckBox(QString::fromUtf8("&Rotaciona"), params);
    auto* optimise = new QCheckBox(QString::fromUtf8("&Otimiza"), params);
    rotate->setEnabled(false);
    optimise->setEnabled(false);
    form->addRow(rotate);
    form->addRow(optimise);

    auto* machine = new QGroupBox(QString::fromUtf8("Máquina"), this);
    auto* machineForm = new QFormLayout(machine);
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
    grid->addLayout(right, 0, 1, 2, 1);
    grid->addWidget(okCancel(), 2, 0, 1, 2);
}

} // namespace vek::gui
