#include "gui/ParametrosWinMark.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vek::gui {

ParametrosWinMark::ParametrosWinMark(WinMarkDialog& model, QWidget* parent)
    : RecordDialogWindow(model, QString::fromUtf8("Alterar Pârametros - SLS WinMark"), parent) {
    using D = WinMarkDialog;
    auto* params = new QGroupBox(QString::fromUtf8("Parâmetros"), this);
    auto* form = new QFormLayout(params);
    addCommonRows(form);
    form->addRow(QString::fromUtf8("Ângulo Arco"), binder().edit(D::ARC_ID));
    form->addRow(QString::fromUtf8("Precisão"), greyedEdit(params));
    form->addRow(binder().check(D::ZIGZAG_ID, QStringLiteral("Zig-Zag")));
    form->addRow(binder().check(D::ALTERNATE_ID, QString::fromUtf8("Alternar Sentido")));
    auto* rotate = new QCheckBox(QString::fromUtf8("&Rotaciona"), params);
    auto* optimise = new QCheckBox(QString::fromUtf8("&Otimiza"), params);
    rotate->setEnabled(false);
    optimise->setEnabled(false);
    form->addRow(rotate);
    form->addRow(optimise);

    auto* right = new QVBoxLayout;
    right->addWidget(applyToGroup());
    right->addWidget(gradientGroup(this));
    auto* grid = new QGridLayout(this);
    grid->addWidget(params, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(okCancel(), 1, 0, 1, 2);
}

} // namespace vek::gui
