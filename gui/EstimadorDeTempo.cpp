/*
 * Shows the text the model holds when the dialog opens, then on each click runs the model's
 * estimate and copies the new text into the label. The model is held by reference, so it must
 * outlive the dialog.
 */
#include "gui/EstimadorDeTempo.hpp"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vek::gui {

EstimadorDeTempo::EstimadorDeTempo(vek::EstimadorDeTempo& model, QWidget* parent)
    : QDialog(parent), model_(model) {
    setWindowTitle(QStringLiteral("Estimador de Tempo"));
    setModal(true);
    auto* run = new QPushButton(QStringLiteral("Estimar"), this);
    run->setObjectName(QStringLiteral("c1081"));
    connect(run, &QPushButton::clicked, this, &EstimadorDeTempo::estimate);
    auto* group = new QGroupBox(QStringLiteral("Tempo"), this);
    result_ = new QLabel(QString::fromStdString(model.resultText()), group);
    result_->setObjectName(QStringLiteral("c1084"));
    result_->setAlignment(Qt::AlignCenter);
    // Doubles the size on a copy of the label's font and sets it back: 9 points become 18.
    QFont big = result_->font();
    big.setPointSize(big.pointSize() * 2);
    result_->setFont(big);
    auto* groupBox = new QVBoxLayout(group);
    groupBox->addWidget(result_);
    auto* box = new QVBoxLayout(this);
    box->addWidget(run);
    box->addWidget(group);
    setMinimumWidth(260);
}

QString EstimadorDeTempo::resultText() const {
    return result_->text();
}

void EstimadorDeTempo::estimate() {
    // The estimate runs in the GUI thread and blocks the window until it returns. Override cursors
    // form a stack, so this call needs exactly one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.estimate();
    QApplication::restoreOverrideCursor();
    result_->setText(QString::fromStdString(model_.resultText()));
}

} // namespace vek::gui
