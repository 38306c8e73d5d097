#include "output/ViewFrame.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// Margins of the fitted view: the part's box is widened by these (mm) and the client area
// narrowed by these (pixels), leaving room for the axes' labels.
constexpr float FIT_EXTRA_WIDTH = 2.032f;
constexpr float FIT_EXTRA_HEIGHT = 1.016f;
constexpr float FIT_INSET = 0.508f;
constexpr float FIT_PIXELS_X = 30.0f;
constexpr float FIT_PIXELS_Y = 100.0f;

} // namespace

void ViewFrame::reset(int width, int height) {
    originX = static_cast<float>(width / 2);
    originY = static_cast<float>(height / 2);
    zoom = 1;
}

void ViewFrame::zoomBy(float factor, int width, int height) {
    const float next = zoom * factor;
    if (!(next >= MIN_ZOOM && next <= MAX_ZOOM)) return;
    const float halfW = static_cast<float>(width) / 2;
    const float halfH = static_cast<float>(height) / 2;
    zoom = next;
    originX = factor * (originX - halfW) + halfW;
    originY = factor * (originY - halfH) + halfH;
}

void ViewFrame::fitTo(float maxX, float maxY, int width, int height) {
    const float w = maxX + FIT_EXTRA_WIDTH;
    const float h = maxY + FIT_EXTRA_HEIGHT;
    const float f = std::min((static_cast<float>(width) - FIT_PIXELS_X) / w,
                             (static_cast<float>(height) - FIT_PIXELS_Y) / h);
    reset(width, height);
    panX(-w / 2 + FIT_INSET);
    panY(h / 2 - FIT_INSET);
    // A client area smaller than the margins leaves the view centred at zoom 1.
    if (f > 0 && std::isfinite(f)) zoomBy(f, width, height);
}

bool ViewFrame::zoomToRectangle(int downX, int downY, int upX, int upY, int width, int height) {
    const int dx = upX - downX;
    const int dy = upY - downY;
    if (dx == 0 || dy == 0) return false;
    const float f = std::min(std::fabs(static_cast<float>(width) / static_cast<float>(dx)),
                             std::fabs(static_cast<float>(height) / static_cast<float>(dy)));
    const float next = zoom * f;
    if (!(next >= MIN_ZOOM && next <= MAX_ZOOM)) return false;
    // The rectangle's centre relative to the origin, truncated to whole pixels.
    const float cx = std::trunc(static_cast<float>(downX) - originX + static_cast<float>(dx) / 2);
    const float cy = std::trunc(static_cast<float>(downY) - originY + static_cast<float>(dy) / 2);
    originX = static_cast<float>(width) / 2 - cx;
    originY = static_cast<float>(height) / 2 - cy;
    zoomBy(f, width, height);
    return true;
}

} // namespace vek
