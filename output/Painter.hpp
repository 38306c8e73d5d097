#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vek {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// A one-pixel stroke.
struct Pen {
    Rgb colour;
    bool dashed = false;
    bool operator==(const Pen&) const = default;
};

// A point of the picture in pixels: x to the right, y downwards, from the top left.
struct PixelPoint {
    float x = 0, y = 0;
};

// What a layer picture is drawn with. The window paints through QPainter, vek-cli writes
// an SVG file; both get the same calls in the same order, so both show the same picture.
class Painter {
  public:
    virtual ~Painter() = default;

    virtual void setPen(const Pen& pen) = 0;
    virtual void line(PixelPoint from, PixelPoint to) = 0;
    // Consecutive points joined by the current pen; fewer than two points draw nothing.
    virtual void polyline(std::span<const PixelPoint> points) = 0;
    // An outline with the current pen, no fill.
    virtual void rectangle(PixelPoint corner, PixelPoint opposite) = 0;
    // A filled area of width × height pixels, its top left at `topLeft`; no outline.
    virtual void fillRect(PixelPoint topLeft, float width, float height, Rgb colour) = 0;
    // Black text with its top left corner at `topLeft`.
    virtual void text(PixelPoint topLeft, std::string_view text) = 0;
};

} // namespace vek
