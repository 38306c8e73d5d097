/*
 * Paints the marking control's polylines over an inch grid, using one scale and one centre point
 * for the whole view. The drawing is read afresh from the control on each call, and only the
 * scale, the centre and the fitted flag are kept here. A change goes through drawingChanged, which
 * refits if needed and then asks for a repaint; painting itself never alters the scale. Grid,
 * lines and the fit test share toPixels, so they agree on where a point lies.
 */
#include "gui/MarkingDrawingView.hpp"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vek::gui {

namespace {

// Blank border round a fitted drawing, pixels.
constexpr double FIT_MARGIN = 16;
// Beyond these the grid is left out: its lines would merge or be too many to draw.
constexpr double MIN_GRID_SPACING_PX = 6;
// Limits columns and rows added together.
constexpr int MAX_GRID_LINES = 400;
// Scale limits of a fit, pixels per inch: a point-sized or a vast drawing still shows.
constexpr double MIN_PIXELS_PER_INCH = 1e-6;
constexpr double MAX_PIXELS_PER_INCH = 1e7;

// While `any` is false no point has been seen, and the zeros in the other fields mean nothing.
struct Box {
    double minX, minY, maxX, maxY;
    bool any;
};

Box boxOf(const MarkingDrawing& drawing) {
    Box b{0, 0, 0, 0, false};
    for (const MarkingPolyline& p : drawing.polylines)
        for (const MarkingPoint& q : p.points) {
            // The first point seeds all four sides; starting from zero would stretch the box of a
            // distant drawing back to the origin.
            if (!b.any) b = {q.x, q.y, q.x, q.y, true};
            b.minX = std::min<double>(b.minX, q.x);
            b.maxX = std::max<double>(b.maxX, q.x);
            b.minY = std::min<double>(b.minY, q.y);
            b.maxY = std::max<double>(b.maxY, q.y);
        }
    return b;
}

// Only the start of the name counts, with case: "Contour 3" is blue, "contour" is black.
QColor colourOf(const std::string& name) {
    if (name.rfind("Contour", 0) == 0) return QColor(0, 60, 200);
    if (name.rfind("Raster", 0) == 0) return QColor(200, 40, 40);
    return Qt::black;
}

} // namespace

MarkingDrawingView::MarkingDrawingView(const CSynMhAtx& control, QWidget* parent)
    : QWidget(parent), control_(control) {
    setMinimumSize(360, 300);
    // Tells Qt not to erase the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// In a widget 400 pixels wide, with the centre at x = 2 and 96 pixels per inch, x = 3 lands at 200
// + 96 = 296. Both axes use the same sign because y already runs down.
QPointF MarkingDrawingView::toPixels(const MarkingPoint& p) const {
    return {width() / 2.0 + (p.x - centre_.x()) * pixelsPerInch_,
            height() / 2.0 + (p.y - centre_.y()) * pixelsPerInch_};
}

bool MarkingDrawingView::fitsInView() const {
    const Box b = boxOf(control_.drawing());
    if (!b.any) return true;
    const QPointF low = toPixels({static_cast<float>(b.minX), static_cast<float>(b.minY)});
    const QPointF high = toPixels({static_cast<float>(b.maxX), static_cast<float>(b.maxY)});
    return low.x() >= 0 && low.y() >= 0 && high.x() <= width() && high.y() <= height();
}

void MarkingDrawingView::fit() {
    const Box b = boxOf(control_.drawing());
    // An empty drawing leaves the fitted flag as it was, so the first one with points still gets
    // its fit.
    if (!b.any) return;
    const double w = std::max(1.0, width() - 2 * FIT_MARGIN);
    const double h = std::max(1.0, height() - 2 * FIT_MARGIN);
    const double dx = b.maxX - b.minX, dy = b.maxY - b.minY;
    // The tighter axis decides: 2 x 1 inches in a 432 x 332 widget gives min(400 / 2, 300 / 1) =
    // 200. An axis without extent is skipped to avoid dividing by zero, and a single point keeps
    // the maximum.
    double ppi = MAX_PIXELS_PER_INCH;
    if (dx > 0) ppi = std::min(ppi, w / dx);
    if (dy > 0) ppi = std::min(ppi, h / dy);
    pixelsPerInch_ = std::clamp(ppi, MIN_PIXELS_PER_INCH, MAX_PIXELS_PER_INCH);
    centre_ = QPointF((b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2);
    fitted_ = true;
}

void MarkingDrawingView::drawingChanged() {
    // An empty drawing counts as fitting, so clearing the view does not change an established
    // scale.
    if (!fitted_ || !fitsInView()) fit();
    update();
}

void MarkingDrawingView::resizeEvent(QResizeEvent*) {
    fit();
}

QString MarkingDrawingView::summary() const {
    const MarkingDrawing& d = control_.drawing();
    const Box b = boxOf(d);
    if (!b.any) return {};
    return QStringLiteral("%1 polilinha%2, %3 x %4 pol")
        .arg(d.polylines.size())
        .arg(d.polylines.size() == 1 ? QString() : QStringLiteral("s"))
        .arg(b.maxX - b.minX, 0, 'f', 3)
        .arg(b.maxY - b.minY, 0, 'f', 3);
}

void MarkingDrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inch grid, through the drawing's origin.
    const int columns = static_cast<int>(width() / pixelsPerInch_) + 2;
    // Two more than the whole inches that fit, to cover the partial cells at both edges: 960
    // pixels at 96 per inch give 12 lines.
    const int rows = static_cast<int>(height() / pixelsPerInch_) + 2;
    if (pixelsPerInch_ >= MIN_GRID_SPACING_PX && columns + rows <= MAX_GRID_LINES) {
        painter.setPen(QPen(QColor(225, 225, 225), 0));
        // The whole inch at or before the left edge: centre 2, width 400 and 96 pixels per inch
        // give floor(-0.08) = -1. Starting on whole numbers keeps the lines fixed to the drawing,
        // not to the widget.
        const double firstX = std::floor(centre_.x() - width() / 2.0 / pixelsPerInch_);
        const double firstY = std::floor(centre_.y() - height() / 2.0 / pixelsPerInch_);
        for (int i = 0; i < columns; ++i) {
            const double x = toPixels({static_cast<float>(firstX + i), 0}).x();
            painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        }
        for (int i = 0; i < rows; ++i) {
            const double y = toPixels({0, static_cast<float>(firstY + i)}).y();
            painter.drawLine(QPointF(0, y), QPointF(width(), y));
        }
    }
    for (const MarkingPolyline& p : control_.drawing().polylines) {
        // A pen of width 0 is cosmetic: it stays one pixel wide at any scale.
        painter.setPen(QPen(colourOf(p.name), 0));
        QPainterPath path(toPixels(p.points.front()));
        for (std::size_t i = 1; i < p.points.size(); ++i)
            path.lineTo(toPixels(p.points[i]));
        painter.drawPath(path);
    }
    painter.setPen(Qt::darkGray);
    painter.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignBottom, summary());
}

} // namespace vek::gui
