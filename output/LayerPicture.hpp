#pragma once

#include "base/Layer.hpp"
#include "base/ProcessStatus.hpp"
#include "output/Painter.hpp"
#include "output/ViewFrame.hpp"

#include <optional>

namespace vek {

// What the view shows besides the layer: a pan drag under way moves the whole picture by
// (dragOffsetX, dragOffsetY) pixels; a zoom-window drag shows its dashed rectangle.
struct PictureOverlay {
    float dragOffsetX = 0;
    float dragOffsetY = 0;
    struct Rectangle {
        PixelPoint corner, opposite;
    };
    std::optional<Rectangle> zoomRectangle;
};

// Paints the plan view of a client area of width × height pixels: white, the axes at the
// origin, then, once the process is sliced, every list of the layer with its pen (the slice
// contours, the contour passes, the raster offset when asked for, the raster, cross raster
// and support paths, the support contours), the travel lines when asked for and the zoom
// rectangle. The display flags of `status` decide markers, hidden paths and travel lines.
// A null layer, or a contour or path without vertices, draws nothing.
void drawLayerPicture(Painter& painter, int width, int height, const Layer* layer,
                      const ProcessStatus& status, const ViewFrame& frame,
                      const PictureOverlay& overlay = {});

} // namespace vek
