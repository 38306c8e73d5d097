#pragma once

#include "output/Painter.hpp"

#include <QPainter>
#include <QPen>

#include <vector>

namespace vek::gui {

// The layer picture's painting calls on a QPainter, in device-independent pixels. Lines
// are one pixel wide, square cornered and not smoothed, so the window shows the same
// pixels as the SVG picture at any zoom and paints fast.
class QtPainter final : public Painter {
  public:
    explicit QtPainter(QPainter& painter);

    void setPen(const Pen& pen) override;
    void line(PixelPoint from, PixelPoint to) override;
    void polyline(std::span<const PixelPoint> points) override;
    void rectangle(PixelPoint corner, PixelPoint opposite) override;
    void fillRect(PixelPoint topLeft, float width, float height, Rgb colour) override;
    void text(PixelPoint topLeft, std::string_view text) override;

  private:
    QPainter& painter_;
    std::vector<QPointF> points_;
};

} // namespace vek::gui
