/*
 * Composes the SLS WinMark parameter window from the shared rows, groups and buttons of
 * RecordDialogWindow.
 */
#include "gui/ParametrosWinMark.hpp"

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
    // Rows are appended in call order, so this line must stay between the two helpers for the arc
    // angle to follow the raster angle and precede the SLS rows.
    form->addRow(QString::fromUtf8("Ângulo Arco"), binder().edit(D::ARC_ID));
    addSlsRows(form, D::ZIGZAG_ID, D::ALTERNATE_ID);

    auto* right = new QVBoxLayout;
    right->addWidget(applyToGroup());
    right->addWidget(gradientGroup(this));
    auto* grid = new QGridLayout(this);
    grid->addWidget(params, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(okCancel(), 1, 0, 1, 2);
}

} // namespace vek::gui
