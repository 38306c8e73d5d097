/*
 * Holds what several parameter windows have in common: a binder on the model's values, ready-made
 * rows and groups, and an OK that validates before it closes. The derived constructor asks for the
 * pieces it wants and puts them in its own layout; none of the helpers that return a widget places
 * it. User choices go to the model first and the binder is reloaded after. The greyed parts are
 * for show and have no tie to the model.
 */
#include "gui/RecordDialogWindow.hpp"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vek::gui {

// No layout is set here, since the derived constructor installs its own on the window. The model
// is kept by reference and must outlive it; the binder exists before the derived body runs, so
// binder() can be used there at once.
RecordDialogWindow::RecordDialogWindow(RecordDialog& model, const QString& caption, QWidget* parent)
    : QDialog(parent), model_(model),
      binder_(new FieldBinder(
          model.values(), [&model](int id) { return model.isEnabled(id); }, this)) {
    setWindowTitle(caption);
    setModal(true);
}

void RecordDialogWindow::addCommonRows(QFormLayout* form) {
    using R = RecordDialog;
    form->addRow(QString::fromUtf8("Espessura da Camada"), binder_->edit(R::THICKNESS_ID));
    form->addRow(QString::fromUtf8("Espessura do Contorno"), binder_->edit(R::CONTOUR_ID));
    form->addRow(QString::fromUtf8("Espessura do Raster"), binder_->edit(R::RASTER_ID));
    form->addRow(QString::fromUtf8("Ângulo do Raster"), binder_->edit(R::ANGLE_ID));
}

QGroupBox* RecordDialogWindow::applyToGroup() {
    auto* group = new QGroupBox(QString::fromUtf8("Aplicar em"), this);
    auto* all = new QRadioButton(QString::fromUtf8("&Todas as Camadas"), group);
    auto* viewed = new QRadioButton(QString::fromUtf8("&Camada Visualizada"), group);
    all->setObjectName(QStringLiteral("c1010"));
    // A choice other than ViewedLayer, LayerRange among them, shows as "Todas as Camadas", because
    // this window has two buttons.
    viewed->setObjectName(QStringLiteral("c1011"));
    (model_.applyTo() == ApplyTo::ViewedLayer ? viewed : all)->setChecked(true);
    // The lambda is copied into both connections, so it may outlive this call; it holds just the
    // window pointer.
    auto choose = [this](ApplyTo choice) {
        model_.selectApplyTo(choice);
        binder_->reload();
    };
    connect(all, &QRadioButton::clicked, this, [choose] { choose(ApplyTo::AllLayers); });
    connect(viewed, &QRadioButton::clicked, this, [choose] { choose(ApplyTo::ViewedLayer); });
    auto* box = new QVBoxLayout(group);
    box->addWidget(all);
    box->addWidget(viewed);
    return group;
}

QDialogButtonBox* RecordDialogWindow::okCancel() {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The text is set by hand so that it does not follow Qt's translation or the platform's
    // wording.
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

// The connection in okCancel() reaches this override because accept is virtual. On a problem the
// base accept() is not called and the window stays open.
void RecordDialogWindow::accept() {
    if (auto problem = model_.validate()) {
        binder_->refuse(*problem, refusalBox);
        return;
    }
    QDialog::accept();
}

void RecordDialogWindow::addSlsRows(QFormLayout* form, int zigzagId, int alternateId) {
    // The form must already be installed on its group box: parentWidget() is null for a loose
    // layout, and the greyed controls would then start without a parent.
    QWidget* parent = form->parentWidget();
    form->addRow(QString::fromUtf8("Precisão"), greyedEdit(parent));
    form->addRow(binder().check(zigzagId, QStringLiteral("Zig-Zag")));
    form->addRow(binder().check(alternateId, QString::fromUtf8("Alternar Sentido")));
    // These two boxes get no control id and are disabled directly, so their state stays unchecked
    // and reaches no model.
    for (const char* text : {"&Rotaciona", "&Otimiza"}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), parent);
        box->setEnabled(false);
        form->addRow(box);
    }
}

// A free function, as it needs neither model nor binder. The buttons and list are connected to
// nothing, and the end points show the fixed texts 0 and 100.
QGroupBox* gradientGroup(QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8("Gradiente"), parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QString::fromUtf8("Pontos Internos"), group), 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X"), group), 1, 0);
    grid->addWidget(greyedEdit(group), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), group), 1, 2);
    grid->addWidget(greyedEdit(group), 1, 3);
    grid->addWidget(new QPushButton(QString::fromUtf8("Adicionar"), group), 2, 0, 1, 2);
    grid->addWidget(new QPushButton(QString::fromUtf8("Limpar"), group), 2, 2, 1, 2);
    auto* list = new QListWidget(group);
    list->setMaximumHeight(60);
    grid->addWidget(list, 3, 0, 1, 4);
    grid->addWidget(new QLabel(QString::fromUtf8("Pontos Extremos"), group), 4, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X"), group), 5, 0);
    grid->addWidget(greyedEdit(group, QStringLiteral("0")), 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), group), 5, 2);
    grid->addWidget(greyedEdit(group, QStringLiteral("100")), 5, 3);
    return greyedGroup(group);
}

} // namespace vek::gui
