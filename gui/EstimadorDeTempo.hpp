#pragma once

#include "app/EstimadorDeTempo.hpp"

#include <QDialog>

class QLabel;

namespace vek::gui {

// "Estimador de Tempo" on its model: each "Estimar" estimates again under the wait cursor
// and shows the time as hours, minutes and seconds. No OK: closing it keeps nothing.
class EstimadorDeTempo final : public QDialog {
    Q_OBJECT

  public:
    EstimadorDeTempo(vek::EstimadorDeTempo& model, QWidget* parent = nullptr);

    QString resultText() const;
    void estimate();

  private:
    vek::EstimadorDeTempo& model_;
    QLabel* result_;
};

} // namespace vek::gui
