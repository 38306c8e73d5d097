#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vek {

// A point of a marking drawing: inches, with y pointing down (a part's y turned over).
struct MarkingPoint {
    float x = 0;
    float y = 0;
    bool operator==(const MarkingPoint&) const = default;
};

// One named polyline of a marking drawing with the parameters the head marks it with.
struct MarkingPolyline {
    std::string name; // not empty, no blanks or control characters
    std::vector<MarkingPoint> points;
    float power = 0;         // % of the laser's power, 0 to 100
    float speed = 0;         // in/s, positive
    std::int32_t passes = 0; // at least 1
    float resolution = 0;    // points per inch; 0 until it is set
    bool operator==(const MarkingPolyline&) const = default;
};

// Whether a polyline name can be stored and written back: not empty, and neither blanks
// nor control characters (the marking file separates its fields by blanks).
bool isMarkingName(const std::string& name);
// Whether a polyline's parameters are ones a head can take, and every point is finite.
bool isMarkable(const MarkingPolyline& polyline);

// What the marking control holds: polylines in the order they were added.
class MarkingDrawing {
  public:
    std::vector<MarkingPolyline> polylines;

    bool empty() const { return polylines.empty(); }
    // The centre of the box of every point; (0, 0) for a drawing without points.
    MarkingPoint centre() const;
    // Scales about the centre. False, and nothing changes, when a factor is not positive
    // and finite or a point would leave the range of single-precision numbers.
    bool scale(float factorX, float factorY);
    // Turns by `degrees` about the centre, counter-clockwise in the drawing's own axes (x
    // right, y down: clockwise as it is seen). A part's counter-clockwise turn is a
    // negative angle here. False, and nothing changes, when a point would leave the range
    // of single-precision numbers.
    bool rotate(std::int32_t degrees);
};

} // namespace vek
