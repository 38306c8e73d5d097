/*
 * Shows the model's three switches as check boxes and writes each click straight back to it. The
 * first switch also decides, through the model's own rule, whether the other two can be clicked.
 * OK and Cancel only set the dialog's result, so the caller must go by that result and not by the
 * state of the model.
 */
#include "gui/OpAEFI.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

OpAEFI::OpAEFI(EairDialog& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(QString::fromUtf8("Método EAIR (Exterior Acurado Interior Rápido)"));
    setModal(true);
    auto* apply = new QCheckBox(QString::fromUtf8("Aplicar o método EAIR"), this);
    apply->setObjectName(QStringLiteral("c%1").arg(EairDialog::APPLY_ID));
    // The boxes get their starting state before their signals are connected, so opening the dialog
    // does not write to the model.
    apply->setChecked(model.apply());
    auto* group = new QGroupBox(QString::fromUtf8("Preenchimento"), this);
    contour_ = new QCheckBox(QString::fromUtf8("Gerar contorno na região de preenchimento espesso"),
                             group);
    contour_->setObjectName(QStringLiteral("c%1").arg(EairDialog::CONTOUR_ID));
    contour_->setChecked(model.thickRegionContour());
    rotate_ = new QCheckBox(QString::fromUtf8("Girar raster espesso em 90°"), group);
    rotate_->setObjectName(QStringLiteral("c%1").arg(EairDialog::ROTATE_ID));
    rotate_->setChecked(model.rotateThickRaster());
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(contour_);
    groupBox->addWidget(rotate_);
    connect(apply, &QCheckBox::toggled, this, [this](bool on) {
        // The model must change before the refresh, which asks the model and not the check box.
        model_.setApply(on);
        refreshEnabled();
    });
    connect(contour_, &QCheckBox::toggled, this,
            [this](bool on) { model_.setThickRegionContour(on); });
    connect(rotate_, &QCheckBox::toggled, this,
            [this](bool on) { model_.setRotateThickRaster(on); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Fixes the caption, which Qt would otherwise take from the platform or a translation.
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addWidget(apply);
    box->addWidget(group);
    box->addWidget(buttons);
    // Needed once here because the connection above reacts only to later clicks, and both option
    // boxes must exist by now.
    refreshEnabled();
}

// Disabling a box leaves its check mark and the model's value alone, so switching the method off
// and on again brings back the earlier choice.
void OpAEFI::refreshEnabled() {
    contour_->setEnabled(model_.isEnabled(EairDialog::CONTOUR_ID));
    rotate_->setEnabled(model_.isEnabled(EairDialog::ROTATE_ID));
}

} // namespace vek::gui
