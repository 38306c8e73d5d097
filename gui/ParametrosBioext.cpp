/*
 * Lays out the Bioextruder parameter window on top of RecordDialogWindow, which supplies the
 * binder, the "Aplicar em" choice, the buttons and the check made on OK. The constructor ties
 * labelled rows to control ids of the model through binder(), then places the groups in a grid. No
 * value is read or written directly here, so a new field needs an id the model knows and a row in
 * one of the forms.
 */
#include "gui/ParametrosBioext.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vek::gui {

ParametrosBioext::ParametrosBioext(BioextruderDialog& model, QWidget* parent)
    : RecordDialogWindow(model, QString::fromUtf8("Parâmetros Bioextruder"), parent) {
    using D = BioextruderDialog;
    auto* params = new QGroupBox(QString::fromUtf8("Parâmetros"), this);
    auto* form = new QFormLayout(params);
    // addCommonRows would not give this order: "Fazer Contornos" stands between the layer
    // thickness and the contour width, and "Gap" comes before the angle.
    form->addRow(QString::fromUtf8("Espessura da Camada"), binder().edit(D::THICKNESS_ID));
    form->addRow(binder().check(D::MAKE_CONTOURS_ID, QString::fromUtf8("Fazer Contornos")));
    form->addRow(QString::fromUtf8("Espessura do Contorno"), binder().edit(D::CONTOUR_ID));
    form->addRow(QString::fromUtf8("Espessura do Raster"), binder().edit(D::RASTER_ID));
    form->addRow(QStringLiteral("Gap"), binder().edit(D::GAP_ID));
    form->addRow(QString::fromUtf8("Ângulo do Raster"), binder().edit(D::ANGLE_ID));
    form->addRow(QString::fromUtf8("Velocidade de Varrimento [0,30]"),
                 binder().edit(D::SCAN_SPEED_ID));
    form->addRow(QString::fromUtf8("Velocidade de Posicionamento [0,30]"),
                 binder().edit(D::POSITIONING_SPEED_ID));
    form->addRow(QString::fromUtf8("Tempo de Paragem [0,3200]"), binder().edit(D::DWELL_TIME_ID));

    auto* developer = new QGroupBox(QString::fromUtf8("Desenvolvedor"), this);
    auto* devForm = new QFormLayout(developer);
    devForm->addRow(QString::fromUtf8("Ângulo Arco - Ajuste"), binder().edit(D::ARC_ID));

    auto* right = new QVBoxLayout;
    right->addWidget(applyToGroup());
    right->addWidget(developer);
    right->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(params, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(okCancel(), 1, 0, 1, 2);
}

} // namespace vek::gui
