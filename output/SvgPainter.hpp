#pragma once

#include "output/Painter.hpp"

#include <string>

namespace vek {

// Draws into an SVG document of width × height pixels. Strokes are one pixel wide, square
// cornered and not smoothed (shape-rendering crispEdges), like the window's; numbers are
// written in the "C" locale, shortest form that reads back to the same float.
class SvgPainter final : public Painter {
  public:
    SvgPainter(int width, int height);

    void setPen(const Pen& pen) override { pen_ = pen; }
    void line(PixelPoint from, PixelPoint to) override;
    void polyline(std::span<const PixelPoint> points) override;
    void rectangle(PixelPoint corner, PixelPoint opposite) override;
    void fillRect(PixelPoint topLeft, float width, float height, Rgb colour) override;
    void text(PixelPoint topLeft, std::string_view text) override;

    // The whole document, closed.
    std::string document() const { return body_ + "</svg>\n"; }

  private:
    void number(float value);
    void colour(Rgb c);
    void stroke();

    Pen pen_;
    std::string body_;
};

} // namespace vek
