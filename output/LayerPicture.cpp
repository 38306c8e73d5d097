#include "output/LayerPicture.hpp"

#include "output/LayerPens.hpp"

#include <string>
#include <vector>

namespace vek {

namespace {

// Markers of the drawn points (pixels): a square of MARK_START_SIZE at the start of a
// contour or path, MARK_VERTEX_SIZE at every vertex, reaching one pixel further right
// and down than left and up.
constexpr float MARK_START_SIZE = 5;
constexpr float MARK_VERTEX_SIZE = 3;
// Segments of a deposition path drawn with the start pen.
constexpr int PATH_START_SEGMENTS = 3;

bool depositsBySegment(ProcessKind kind) {
    return kind == ProcessKind::Fdm || kind == ProcessKind::Bioextruder ||
           kind == ProcessKind::FabAtHome;
}

// Everything is drawn relative to one origin: the view's, moved by a pan drag.
class LayerDrawer {
  public:
    LayerDrawer(Painter& painter, const ProcessStatus& status, const ViewFrame& frame,
                float originX, float originY)
        : painter_(painter), status_(status), zoom_(frame.zoom), originX_(originX),
          originY_(originY) {}

    PixelPoint at(const Vertex& v) const {
        return {originX_ + v.x * zoom_, originY_ - v.y * zoom_};
    }
    PixelPoint offset(float dx, float dy) const { return {originX_ + dx, originY_ + dy}; }

    void axes() {
        painter_.setPen(pens::AXES);
        painter_.line(offset(-20, 0), offset(20, 0));
        const PixelPoint xHead[] = {offset(20, -2), offset(20, 2), offset(25, 0), offset(20, -2)};
        painter_.polyline(xHead);
        painter_.line(offset(0, -20), offset(0, 20));
        const PixelPoint yHead[] = {offset(-2, -20), offset(2, -20), offset(0, -25),
                                    offset(-2, -20)};
        painter_.polyline(yHead);
        painter_.text(offset(20, 5), "X");
        painter_.text(offset(-15, -30), "Y");
    }

    void contours(const CursorList<Contour>& list, const Pen& pen) {
        for (const Contour& c : list)
            contour(c, pen);
    }

    // A null pen colours each path by its position in the list.
    void paths(const CursorList<Path>& list, const Pen* listPen) {
        if (status_.hideRaster) return;
        int position = 0;
        for (const Path& p : list) {
            path(p, listPen, position);
            ++position;
        }
    }

    void travel(const Layer& layer);

    void zoomRectangle(const PictureOverlay::Rectangle& r) {
        painter_.setPen(pens::ZOOM_RECTANGLE);
        painter_.rectangle(r.corner, r.opposite);
    }

  private:
    void square(PixelPoint p, float size) {
        const float before = (size - 1) / 2;
        painter_.fillRect({p.x - before, p.y - before}, size, size, pens::MARKER);
    }

    void number(PixelPoint p, int n) { painter_.text(p, std::to_string(n)); }

    void contour(const Contour& c, const Pen& pen) {
        if (c.start == nullptr) return;
        points_.clear();
        const Vertex* v = c.start;
        do {
            points_.push_back(at(*v));
            v = v->next;
        } while (v != nullptr && v != c.start);
        // An open chain ends at its tail; a ring closes on its start.
        if (v == c.start) points_.push_back(points_.front());
        if (!status_.drawPoints) {
            painter_.setPen(pen);
            painter_.polyline(points_);
            return;
        }
        square(points_.front(), MARK_START_SIZE);
        if (c.sequenceNumber > 0) number(points_.front(), c.sequenceNumber);
        if (points_.size() >= 2) {
            painter_.setPen(pens::FIRST_EDGE);
            painter_.line(points_[0], points_[1]);
            painter_.setPen(pen);
            painter_.polyline(std::span<const PixelPoint>(points_).subspan(1));
        }
        v = c.start;
        do {
            const PixelPoint p = at(*v);
            square(p, MARK_VERTEX_SIZE);
            if (v->tag > 0) number(p, v->tag);
            v = v->next;
        } while (v != nullptr && v != c.start);
    }

    void path(const Path& p, const Pen* listPen, int position) {
        if (p.head == nullptr) return;
        points_.clear();
        for (const Vertex* v = p.head; v != nullptr; v = v->next)
            points_.push_back(at(*v));
        if (status_.drawPoints) {
            square(points_.front(), MARK_START_SIZE);
            number(points_.front(), p.sequenceNumber);
        }
        if (depositsBySegment(status_.kind))
            bySegment();
        else {
            painter_.setPen(listPen != nullptr ? *listPen : positionPen(position));
            painter_.polyline(points_);
        }
        if (status_.drawPoints)
            for (const PixelPoint& q : points_)
                square(q, MARK_VERTEX_SIZE);
    }

    static const Pen& positionPen(int position) {
        constexpr int last = static_cast<int>(std::size(pens::RASTER_BY_POSITION)) - 1;
        return pens::RASTER_BY_POSITION[position < last ? position : last];
    }

    // The first segments, the ones that follow and the last one, each run in one stroke;
    // the last segment is black even when it is also one of the first.
    void bySegment() {
        const int segments = static_cast<int>(points_.size()) - 1;
        if (segments < 1) return;
        const std::span<const PixelPoint> all(points_);
        const int start = segments - 1 < PATH_START_SEGMENTS ? segments - 1 : PATH_START_SEGMENTS;
        if (start > 0) {
            painter_.setPen(pens::PATH_START);
            painter_.polyline(all.subspan(0, static_cast<std::size_t>(start) + 1));
        }
        if (segments - 1 > start) {
            painter_.setPen(pens::PATH_MIDDLE);
            painter_.polyline(all.subspan(static_cast<std::size_t>(start),
                                          static_cast<std::size_t>(segments - start)));
        }
        painter_.setPen(pens::PATH_END);
        painter_.line(points_[static_cast<std::size_t>(segments) - 1],
                      points_[static_cast<std::size_t>(segments)]);
    }

    Painter& painter_;
    const ProcessStatus& status_;
    float zoom_;
    float originX_, originY_;
    std::vector<PixelPoint> points_;
};

// Where the element of one sequence number begins and ends.
struct TravelStop {
    const Vertex* begin = nullptr;
    const Vertex* end = nullptr;
};

// Joins the end of the element numbered n to the beginning of the one numbered n + 1, for
// every n below the count of raster paths, contour passes and support paths together. The
// first element found with a number (raster paths, then passes, then support paths)
// holds it; a number without an element draws no line.
void LayerDrawer::travel(const Layer& layer) {
    const int count =
        layer.rasterPaths.count() + layer.contourPasses.count() + layer.supportPaths.count();
    if (count < 2) return;
    std::vector<TravelStop> stops(static_cast<std::size_t>(count) + 1);
    auto note = [&](int n, const Vertex* begin, const Vertex* end) {
        if (n < 1 || n > count || stops[static_cast<std::size_t>(n)].begin != nullptr) return;
        stops[static_cast<std::size_t>(n)] = {begin, end};
    };
    for (const Path& p : layer.rasterPaths)
        note(p.sequenceNumber, p.head, p.last());
    for (const Contour& c : layer.contourPasses)
        note(c.sequenceNumber, c.start, c.start);
    for (const Path& p : layer.supportPaths)
        note(p.sequenceNumber, p.head, p.last());
    painter_.setPen(pens::TRAVEL);
    for (int n = 1; n < count; ++n) {
        const TravelStop& from = stops[static_cast<std::size_t>(n)];
        const TravelStop& to = stops[static_cast<std::size_t>(n) + 1];
        if (from.end == nullptr || to.begin == nullptr) continue;
        painter_.line(at(*from.end), at(*to.begin));
    }
}

} // namespace

void drawLayerPicture(Painter& painter, int width, int height, const Layer* layer,
                      const ProcessStatus& status, const ViewFrame& frame,
                      const PictureOverlay& overlay) {
    painter.fillRect({0, 0}, static_cast<float>(width), static_cast<float>(height),
                     pens::BACKGROUND);
    LayerDrawer d(painter, status, frame, frame.originX + overlay.dragOffsetX,
                  frame.originY + overlay.dragOffsetY);
    d.axes();
    if (status.state > ProcessState::Loaded && layer != nullptr) {
        d.contours(layer->contours, pens::CONTOURS);
        d.contours(layer->contourPasses, pens::CONTOUR_PASSES);
        if (status.drawRasterOffset) {
            d.contours(layer->rasterBoundaries, pens::RASTER_OFFSET);
            d.contours(layer->supportContours, pens::RASTER_OFFSET);
        }
        d.paths(layer->rasterPaths, nullptr);
        d.paths(layer->crossRasterPaths, nullptr);
        d.contours(layer->supportContours, pens::SUPPORT_CONTOURS);
        d.paths(layer->supportPaths, &pens::SUPPORT_PATHS);
        if (status.drawTrajectory) d.travel(*layer);
    }
    if (overlay.zoomRectangle) d.zoomRectangle(*overlay.zoomRectangle);
}

} // namespace vek
