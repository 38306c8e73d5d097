#pragma once

namespace vek {

// Zoom and pan of the plan view of a layer: the model point (x, y), in mm, lies at the pixel
// (originX + x · zoom, originY − y · zoom) of a client area of width × height pixels. At
// zoom 1 one millimetre is one pixel. Pixels are device-independent.
struct ViewFrame {
    float zoom = 1;
    float originX = 0;
    float originY = 0;

    // Origin in the centre, zoom 1.
    void reset(int width, int height);
    void panX(float pixels) { originX += pixels; }
    void panY(float pixels) { originY += pixels; }
    // Zooms by `factor` about the centre of the client area. A step that would take the
    // zoom outside MIN_ZOOM … MAX_ZOOM changes nothing.
    void zoomBy(float factor, int width, int height);
    // Shows a part placed with its minimum corner at the origin and reaching (maxX, maxY),
    // with a margin, as large as the client area allows.
    void fitTo(float maxX, float maxY, int width, int height);
    // Zooms so that the rectangle dragged from (downX, downY) to (upX, upY) fills the
    // client area. A drag that is a point or a horizontal or vertical line, or one that
    // would zoom beyond the limits, changes nothing and returns false.
    bool zoomToRectangle(int downX, int downY, int upX, int upY, int width, int height);

    float pixelX(float x) const { return originX + x * zoom; }
    float pixelY(float y) const { return originY - y * zoom; }
    // The model coordinates (mm) under a pixel.
    float modelX(float px) const { return (px - originX) / zoom; }
    float modelY(float py) const { return (originY - py) / zoom; }
};

// Limits of the zoom (pixels per mm): far beyond any part a user looks at, and well inside
// what single-precision pixel coordinates can hold.
inline constexpr float MIN_ZOOM = 1e-4f;
inline constexpr float MAX_ZOOM = 1e5f;
// Zoom factors of "Zoom +" and "Zoom -".
inline constexpr float ZOOM_IN_FACTOR = 1.2f;
inline constexpr float ZOOM_OUT_FACTOR = 0.8333333f;
// Pixels the view moves per arrow key.
inline constexpr float PAN_STEP = 20.0f;
// Millimetres to inches.
inline constexpr float INCHES_PER_MM = 0.03937008f;

} // namespace vek
