/*
 * Turns the drawing calls of the Painter interface into QPainter calls on a painter owned by the
 * caller. The constructor changes that painter's hints and brush and does not put them back. The
 * pen set by setPen stays in force for the lines and outlines after it.
 */
#include "gui/QtPainter.hpp"

#include <QFontMetrics>

namespace vek::gui {

namespace {

QColor toColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

QtPainter::QtPainter(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    // With no brush, rectangle() draws an outline and leaves its inside untouched.
    painter_.setBrush(Qt::NoBrush);
}

void QtPainter::setPen(const Pen& pen) {
    // The pen starts fresh and solid, so a dashed pen leaves nothing behind for the next one.
    QPen p(toColor(pen.colour));
    p.setWidth(1);
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::MiterJoin);
    if (pen.dashed) p.setStyle(Qt::DashLine);
    painter_.setPen(p);
}

void QtPainter::line(PixelPoint from, PixelPoint to) {
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void QtPainter::polyline(std::span<const PixelPoint> points) {
    if (points.size() < 2) return;
    // clear() keeps the memory, so long runs of polylines reuse one buffer.
    points_.clear();
    points_.reserve(points.size());
    for (const PixelPoint& p : points)
        points_.emplace_back(p.x, p.y);
    painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
}

void QtPainter::rectangle(PixelPoint corner, PixelPoint opposite) {
    painter_.drawRect(QRectF(QPointF(corner.x, corner.y), QPointF(opposite.x, opposite.y)));
}

void QtPainter::fillRect(PixelPoint topLeft, float width, float height, Rgb colour) {
    painter_.fillRect(QRectF(topLeft.x, topLeft.y, width, height), toColor(colour));
}

void QtPainter::text(PixelPoint topLeft, std::string_view text) {
    // A copy is needed, because the next line changes the painter's pen and the old one must come
    // back for later lines.
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::black);
    const QFontMetrics metrics(painter_.font());
    // drawText places the baseline, not the top: with a top of 10 and an ascent of 12 the baseline
    // is at 22.
    painter_.drawText(QPointF(topLeft.x, topLeft.y + metrics.ascent()),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    painter_.setPen(pen);
}

} // namespace vek::gui
