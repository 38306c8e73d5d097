/*
 * Draws the current layer into a cached pixmap and turns mouse drags into pans and rectangle
 * zooms. Input and the fit call change the frame or the drag points, then redraw marks the pixmap
 * out of date; the next paint has picture render it if needed and copies it to the widget. While
 * frozen, painting reuses the last pixmap and a resize only notes that a fit is due, which
 * setFrozen(false) carries out. resetView, panX, panY and zoomBy change the frame without
 * repainting, so a redraw must follow them.
 */
#include "gui/CVEKView.hpp"

#include "app/ProcessController.hpp"
#include "gui/QtPainter.hpp"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vek::gui {

namespace {

// How far inside its edges the view keeps the pointer while a mode drags, pixels.
constexpr int CONFINE_MARGIN = 2;

} // namespace

CVEKView::CVEKView(const ProcessController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    // The paint covers the whole area: nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held and the coordinate read-out
    // would stop following the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setMinimumSize(160, 120);
}

void CVEKView::resetView() {
    frame_.reset(width(), height());
    fitted_ = false;
}

void CVEKView::panX(float pixels) {
    frame_.panX(pixels);
    fitted_ = false;
}

void CVEKView::panY(float pixels) {
    frame_.panY(pixels);
    fitted_ = false;
}

void CVEKView::zoomBy(float factor) {
    frame_.zoomBy(factor, width(), height());
    fitted_ = false;
}

void CVEKView::fitToWindow() {
    const Solid* solid = controller_.solid();
    if (solid == nullptr) {
        resetView();
    } else {
        frame_.fitTo(solid->box.maxX, solid->box.maxY, width(), height());
        fitted_ = true;
    }
    redraw();
}

void CVEKView::resizeEvent(QResizeEvent*) {
    // Without a part the axes stay in the middle of the view.
    if (!frozen_ && controller_.solid() == nullptr) resetView();
    if (!fitted_) return;
    // The solid may be changing under a running command: fit once it is done.
    if (frozen_)
        fitPending_ = true;
    else
        fitToWindow();
}

void CVEKView::toggleZoomWindowMode() {
    zoomWindowMode_ = !zoomWindowMode_;
    panMode_ = false;
}

void CVEKView::togglePanMode() {
    panMode_ = !panMode_;
    zoomWindowMode_ = false;
}

void CVEKView::mouseModesOff() {
    zoomWindowMode_ = false;
    panMode_ = false;
}

void CVEKView::setFrozen(bool frozen) {
    frozen_ = frozen;
    if (frozen_) return;
    // frozen_ is already false here, so the fit may read the solid again and its redraw only
    // schedules a paint. A fit that is no longer wanted is dropped.
    if (fitPending_ && fitted_) fitToWindow();
    fitPending_ = false;
    redraw();
}

void CVEKView::redraw() {
    dirty_ = true;
    // A frozen view draws only while the command's thread waits for this call.
    if (frozen_) render();
    update();
}

void CVEKView::render() {
    // The pixmap is sized in device pixels but painted in widget coordinates: at ratio 1.5 a 400 x
    // 300 view gets 600 x 450 pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize device = size() * ratio;
    if (pixmap_.size() != device) {
        pixmap_ = QPixmap(device);
        pixmap_.setDevicePixelRatio(ratio);
    }
    QPainter painter(&pixmap_);
    QtPainter qtPainter(painter);
    PictureOverlay overlay;
    if (mouseDown_ && panMode_) {
        overlay.dragOffsetX = static_cast<float>(drag_.x() - down_.x());
        overlay.dragOffsetY = static_cast<float>(drag_.y() - down_.y());
    }
    if (mouseDown_ && zoomWindowMode_)
        overlay.zoomRectangle = PictureOverlay::Rectangle{
            {static_cast<float>(down_.x()), static_cast<float>(down_.y())},
            {static_cast<float>(drag_.x()), static_cast<float>(drag_.y())}};
    drawLayerPicture(qtPainter, width(), height(), controller_.currentLayer(), controller_.status(),
                     frame_, overlay);
    dirty_ = false;
}

const QPixmap& CVEKView::picture() {
    const bool resized = pixmap_.size() != size() * devicePixelRatioF();
    if (!frozen_ && (dirty_ || resized)) render();
    return pixmap_;
}

void CVEKView::paintEvent(QPaintEvent*) {
    // Must be measured before picture(), which may resize the pixmap. When frozen, the old pixmap
    // may not cover a larger widget, and since Qt erases nothing here the rest is filled white.
    const bool resized = pixmap_.size() != size() * devicePixelRatioF();
    picture();
    QPainter painter(this);
    if (frozen_ && resized) painter.fillRect(rect(), Qt::white);
    painter.drawPixmap(0, 0, pixmap_);
}

QPoint CVEKView::confined(QPoint p) {
    // In a 400 pixel wide view x stays within 2 to 397, so a pointer at -10 is moved back to 2.
    const QRect inside =
        rect().adjusted(CONFINE_MARGIN, CONFINE_MARGIN, -CONFINE_MARGIN, -CONFINE_MARGIN);
    const QPoint kept(std::clamp(p.x(), inside.left(), inside.right()),
                      std::clamp(p.y(), inside.top(), inside.bottom()));
    if (kept != p) QCursor::setPos(mapToGlobal(kept));
    return kept;
}

void CVEKView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    mouseDown_ = true;
    down_ = event->position().toPoint();
    // The drag starts where the button went down, so the picture does not jump.
    drag_ = down_;
}

void CVEKView::mouseMoveEvent(QMouseEvent* event) {
    QPoint p = event->position().toPoint();
    if (dragging()) p = confined(p);
    const float unit = controller_.status().showInches ? INCHES_PER_MM : 1.0f;
    // With originX 100 and zoom 2, a pointer at 150 reads 25 mm. y is subtracted the other way
    // round because widget y grows downwards and model y upwards.
    const float x = (static_cast<float>(p.x()) - frame_.originX) * unit / frame_.zoom;
    const float y = (frame_.originY - static_cast<float>(p.y())) * unit / frame_.zoom;
    emit readout(QString::asprintf("   x = %.4f      y = %.4f", static_cast<double>(x),
                                   static_cast<double>(y)));
    if (dragging()) {
        drag_ = p;
        redraw();
    }
}

void CVEKView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !mouseDown_) return;
    const QPoint up =
        dragging() ? confined(event->position().toPoint()) : event->position().toPoint();
    if (zoomWindowMode_) {
        // The view stops being fitted only if the frame accepted the rectangle.
        if (frame_.zoomToRectangle(down_.x(), down_.y(), up.x(), up.y(), width(), height()))
            fitted_ = false;
    } else if (panMode_) {
        // The drag offset, until now only a drawing overlay, goes into the frame; pressing at 100
        // and releasing at 130 pans by 30. The button state is cleared before the redraw, so the
        // offset is not applied twice.
        panX(static_cast<float>(up.x() - down_.x()));
        panY(static_cast<float>(up.y() - down_.y()));
    }
    drag_ = QPoint();
    mouseDown_ = false;
    down_ = QPoint();
    redraw();
}

void CVEKView::leaveEvent(QEvent*) {
    emit left();
}

} // namespace vek::gui
