/*
 * Turns drawing calls into SVG elements appended to one string, in call order, so later shapes
 * cover earlier ones. The constructor opens the document, and document() adds the closing tag to a
 * copy, so drawing can go on afterwards. Outlines take the pen in force at the time of the call;
 * filled rectangles and text do not use it.
 */
#include "output/SvgPainter.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vek {

namespace {

// The text size of the picture's labels, pixels.
constexpr int TEXT_SIZE = 12;

} // namespace

SvgPainter::SvgPainter(int width, int height) {
    body_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
            std::to_string(width) + " " + std::to_string(height) +
            "\" shape-rendering=\"crispEdges\" font-family=\"sans-serif\" font-size=\"" +
            std::to_string(TEXT_SIZE) + "\">\n";
}

// Negative zero compares equal to 0 and is written as "0". Infinities and NaN also become 0, since
// SVG has no notation for them.
void SvgPainter::number(float value) {
    if (value == 0 || !std::isfinite(value)) value = 0;
    // The shortest form of a float fits easily in 32 characters, so the error code of to_chars is
    // not looked at.
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    body_.append(buf, end);
}

// Writes two hex digits per channel, high half first: 31 gives 1 and 15, thus "1f".
void SvgPainter::colour(Rgb c) {
    static constexpr char hex[] = "0123456789abcdef";
    body_ += '#';
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        body_ += hex[v >> 4];
        body_ += hex[v & 15];
    }
}

// Starts with the quote that closes the caller's last attribute, so the caller must leave that
// value open.
void SvgPainter::stroke() {
    body_ += "\" fill=\"none\" stroke=\"";
    colour(pen_.colour);
    body_ += '"';
    if (pen_.dashed) body_ += " stroke-dasharray=\"4 2\"";
    body_ += "/>\n";
}

void SvgPainter::line(PixelPoint from, PixelPoint to) {
    const PixelPoint both[] = {from, to};
    polyline(both);
}

void SvgPainter::polyline(std::span<const PixelPoint> points) {
    // Fewer than two points make no line, and no element is written.
    if (points.size() < 2) return;
    body_ += "<polyline points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) body_ += ' ';
        number(points[i].x);
        body_ += ',';
        number(points[i].y);
    }
    stroke();
}

// The corners may come in either order, as SVG allows no negative size: (30, 5) and (10, 25) give
// x 10, y 5, width 20, height 20.
void SvgPainter::rectangle(PixelPoint corner, PixelPoint opposite) {
    body_ += "<rect x=\"";
    number(std::min(corner.x, opposite.x));
    body_ += "\" y=\"";
    number(std::min(corner.y, opposite.y));
    body_ += "\" width=\"";
    number(std::fabs(opposite.x - corner.x));
    body_ += "\" height=\"";
    number(std::fabs(opposite.y - corner.y));
    stroke();
}

void SvgPainter::fillRect(PixelPoint topLeft, float width, float height, Rgb c) {
    body_ += "<rect x=\"";
    number(topLeft.x);
    body_ += "\" y=\"";
    number(topLeft.y);
    body_ += "\" width=\"";
    number(width);
    body_ += "\" height=\"";
    number(height);
    body_ += "\" fill=\"";
    colour(c);
    body_ += "\"/>\n";
}

void SvgPainter::text(PixelPoint topLeft, std::string_view text) {
    body_ += "<text x=\"";
    number(topLeft.x);
    body_ += "\" y=\"";
    number(topLeft.y);
    // The hanging baseline makes y the top of the text instead of its foot.
    body_ += "\" dominant-baseline=\"hanging\">";
    for (char ch : text) {
        switch (ch) {
        case '&':
            body_ += "&amp;";
            break;
        case '<':
            body_ += "&lt;";
            break;
        case '>':
            body_ += "&gt;";
            break;
        default:
            body_ += ch;
        }
    }
    body_ += "</text>\n";
}

} // namespace vek
