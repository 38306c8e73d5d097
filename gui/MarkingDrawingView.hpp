#pragma once

#include "output/CSynMhAtx.hpp"

#include <QPointF>
#include <QWidget>

namespace vek::gui {

// The marking control's drawing as the control holds it: inches, x to the right, y down,
// contours in blue, raster lines in red, a grid line every inch. The view fits itself to
// the first drawing, to a drawing that leaves it and to a new size of its own; otherwise
// it keeps its scale, so a reduction or enlargement shows as such.
class MarkingDrawingView : public QWidget {
    Q_OBJECT

  public:
    explicit MarkingDrawingView(const CSynMhAtx& control, QWidget* parent = nullptr);

    // The control repainted: show the drawing as it is now.
    void drawingChanged();
    // Where a drawing point lands in the widget, pixels.
    QPointF toPixels(const MarkingPoint& p) const;
    double pixelsPerInch() const { return pixelsPerInch_; }
    // "12 polilinhas, 2.000 x 1.500 pol": what the drawing holds; empty for none.
    QString summary() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();
    bool fitsInView() const;

    const CSynMhAtx& control_;
    bool fitted_ = false;
    double pixelsPerInch_ = 96;
    QPointF centre_; // inches, at the middle of the widget
};

} // namespace vek::gui
