/*
 * Keeps one marking drawing in memory and carries out commands on it: loading, saving, adding or
 * altering a polyline, scaling, turning, and marking through the device. Loading, adding and
 * altering work on a local object first, so a refusal leaves the drawing as it was. The outcome of
 * a load, save or mark also sets the text that lastProblem returns.
 */
#include "output/CSynMhAtx.hpp"

#include "output/MarkingFile.hpp"

#include <utility>

namespace vek {

bool CSynMhAtx::openDrawing(const std::string& path) {
    MarkingDrawing read;
    if (auto problem = readMarkingFile(path, read)) {
        problem_ = *problem;
        return false;
    }
    problem_.clear();
    drawing_ = std::move(read);
    // Reached only after a successful read, so a view is not made to refit by a file that failed
    // to open.
    ++serial_;
    return true;
}

void CSynMhAtx::repaint() {
    if (onRepaint) onRepaint();
}

void CSynMhAtx::clearDrawing() {
    drawing_.polylines.clear();
    ++serial_;
}

std::int32_t CSynMhAtx::mark() {
    problem_.clear();
    const std::int32_t code = drawing_.empty() ? MARK_INVALID_DRAWING : device_.mark(drawing_);
    property1_ = code == MARK_DONE ? 1 : 0;
    if (code == MARK_DONE) return 1;
    // Written on failure only: a later successful mark leaves the old code standing, so the return
    // value tells how the latest mark went.
    lastError_ = code;
    problem_ = device_.problem();
    return 0;
}

std::int32_t CSynMhAtx::setEntityProperty(const std::string& entity, const std::string& property,
                                          float value) {
    // The polyline added last under that name: a long line sent in pieces shares its name.
    for (auto it = drawing_.polylines.rbegin(); it != drawing_.polylines.rend(); ++it) {
        if (it->name != entity) continue;
        // The change is tried on a copy, so a rejected value, such as a power of 150 %, does not
        // reach the drawing.
        MarkingPolyline changed = *it;
        if (property == "resolution")
            changed.resolution = value;
        else if (property == "power")
            changed.power = value;
        else if (property == "speed")
            changed.speed = value;
        else
            return 0;
        if (!isMarkable(changed)) return 0;
        *it = std::move(changed);
        return 1;
    }
    return 0;
}

std::int32_t CSynMhAtx::rotateDrawing(std::int32_t degrees) {
    return drawing_.rotate(degrees) ? 1 : 0;
}

std::int32_t CSynMhAtx::scaleDrawing(float factorX, float factorY) {
    return drawing_.scale(factorX, factorY) ? 1 : 0;
}

std::int32_t CSynMhAtx::saveDrawing(const std::string& path) {
    const WriteResult written = writeMarkingFile(path, drawing_);
    // A successful save also wipes the text of an earlier problem.
    problem_ = written ? std::string() : written.detail;
    return written ? 1 : 0;
}

std::int32_t CSynMhAtx::addPolyline(const std::string& name, std::int16_t count,
                                    std::span<const float> points, std::int32_t /*reserved*/,
                                    float power, float speed, std::int32_t passes) {
    // A point takes two floats, so a count of 3 needs at least 6 values; surplus ones are ignored.
    // The test for count < 1 comes first because a negative count would turn into a huge size in
    // the cast.
    if (count < 1 || points.size() < 2 * static_cast<std::size_t>(count)) return 0;
    MarkingPolyline p{name, {}, power, speed, passes, 0};
    p.points.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        p.points.push_back({points[2 * i], points[2 * i + 1]});
    if (!isMarkable(p)) return 0;
    drawing_.polylines.push_back(std::move(p));
    return 1;
}

} // namespace vek
