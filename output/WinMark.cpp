/*
 * Turns sliced layers into polylines for the marking control and runs the dialog's buttons on the
 * drawing that the control holds. The edit boxes are parsed and range-checked first; contours and
 * raster paths are then flattened to float pairs in inches, cut into pieces that fit one call, and
 * sent under numbered names. Importing one slice and saving all slices share this path, and both
 * clear the old drawing before they add to it. Each button handler sets the reached flag first, so
 * it is set even when the person cancels or a value is refused.
 */
#include "output/WinMark.hpp"

#include "base/Layer.hpp"
#include "base/MarkingMessages.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <vector>

namespace vek {

namespace {

// The labels of the dialog's fields and buttons, named in its messages.
constexpr std::string_view SPEED_LABEL = "Velocidade:";
constexpr std::string_view POWER_LABEL = "Potência:";
constexpr std::string_view PASSES_LABEL = "Número de Passos:";
constexpr std::string_view RESOLUTION_LABEL = "Resolução:";
constexpr std::string_view REDUCE_LABEL = "Reduzir";
constexpr std::string_view ENLARGE_LABEL = "Aumentar";

// Points are stored as x, y pairs, so a list holds two floats per vertex. The y axis is mirrored
// along with the change of unit: (25.4, 50.8) mm becomes (1, -2).
void appendPoint(std::vector<float>& out, const Vertex& v) {
    out.push_back(v.x / MM_PER_INCH);
    out.push_back(v.y / -MM_PER_INCH);
}

// Every vertex of the ring from its start around, then the start once more: the closed
// outline. An open chain (a contour the slicer could not close) is sent as the chain it
// is, without a closing edge across its gap.
std::vector<float> contourPoints(const Contour& c) {
    std::vector<float> out;
    const Vertex* v = c.start;
    if (v == nullptr) return out;
    // The test comes after the step because the walk begins on the very vertex that ends it. A
    // closed square gives 4 vertices here and the start again below, so 5 points or 10 floats.
    do {
        appendPoint(out, *v);
        v = v->next;
    } while (v != nullptr && v != c.start);
    if (!c.isOpen) appendPoint(out, *c.start);
    return out;
}

std::vector<float> pathPoints(const Path& p) {
    std::vector<float> out;
    for (const Vertex* v = p.head; v != nullptr; v = v->next)
        appendPoint(out, *v);
    return out;
}

// "-v" for a whole number of degrees; the one value without a negative, the least 32-bit
// integer, turns as its remainder of a full turn does.
std::int32_t negatedDegrees(std::int32_t v) {
    return v == std::numeric_limits<std::int32_t>::min() ? -(v % 360) : -v;
}

// Any extension already typed is kept, so "part" becomes "part.mkh" while "part.txt" stays as it
// is.
std::string withMarkingExtension(const std::string& path) {
    if (std::filesystem::path(path).has_extension()) return path;
    return path + "." + std::string(MARKING_FILE_EXTENSION);
}

} // namespace

// Parsing stops quietly at the first character that is not a digit: " 15.7" gives 15, and "-" or
// an empty box gives 0. Callers cannot tell a typed 0 from unreadable text, so their range checks
// have to deal with both.
std::int32_t readInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == i) return 0;
    long long magnitude = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, magnitude);
    // A digit run too long even for 64 bits ends here; one that fits 64 bits but not 32 is caught
    // by the range test below, after the sign is applied, so that -2147483648 still passes.
    if (ec != std::errc() || ptr != text.data() + end) return 0;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::optional<WinMark::Parameters> WinMark::readParameters() {
    const std::int32_t power = readInteger(fields.power);
    const std::int32_t speed = readInteger(fields.speed);
    const std::int32_t passes = readInteger(fields.passes);
    const std::int32_t resolution = readInteger(fields.resolution);
    // Only the first value out of range is reported, in the order speed, power, passes,
    // resolution. A power of 0 is accepted, but an empty speed box reads as 0 and is refused.
    std::optional<Message> refusal;
    if (speed < 1)
        refusal = messages::markingValueBelow(SPEED_LABEL, speed, 1);
    else if (power < 0 || power > 100)
        refusal = messages::markingValueNotBetween(POWER_LABEL, power, 0, 100);
    else if (passes < 1)
        refusal = messages::markingValueBelow(PASSES_LABEL, passes, 1);
    else if (resolution < 1)
        refusal = messages::markingValueBelow(RESOLUTION_LABEL, resolution, 1);
    if (refusal) {
        prompts_.showMessage(*refusal);
        return std::nullopt;
    }
    return Parameters{static_cast<float>(power), static_cast<float>(speed), passes,
                      static_cast<float>(resolution)};
}

void WinMark::sendPolyline(const std::string& name, std::span<const float> points,
                           const Parameters& p) {
    // Counts points, not floats; an empty list returns here, before the control is called at all.
    const std::size_t n = points.size() / 2;
    if (n == 0) return;
    // A line longer than one call can carry goes in pieces under its name, each piece
    // starting where the one before ended.
    std::size_t from = 0;
    while (true) {
        const std::size_t to = std::min(from + MAX_POLYLINE_POINTS, n);
        (void)control_.addPolyline(name, static_cast<std::int16_t>(to - from),
                                   points.subspan(2 * from, 2 * (to - from)), 0, p.power, p.speed,
                                   p.passes);
        control_.refresh();
        (void)control_.setEntityProperty(name, "resolution", p.resolution);
        if (to == n) return;
        // Stepping back one point makes neighbouring pieces share a vertex, so no segment is lost
        // at the cut. With 40000 points the first piece holds 0 to 32766 and the second starts
        // again at 32766 with 7234 points.
        from = to - 1;
    }
}

void WinMark::importLayer(const Layer& layer, const Parameters& p) {
    int k = 0;
    for (const Contour& c : layer.contours) {
        // The number advances even for a contour without vertices, which sends nothing, so a
        // contour's name matches its place in the list. Raster names below count only the paths
        // that are sent.
        ++k;
        sendPolyline("Contour" + std::to_string(k), contourPoints(c), p);
    }
    int j = 0;
    for (const Path& path : layer.rasterPaths) {
        const std::vector<float> points = pathPoints(path);
        // Four floats are two points; a shorter path has no segment to mark.
        if (points.size() < 4) continue;
        ++j;
        sendPolyline("Raster" + std::to_string(j), points, p);
    }
}

bool WinMark::importCurrentSlice() {
    reached_ = true;
    // The fields are checked before the drawing is cleared; the other order would lose the drawing
    // on a refused value.
    const auto p = readParameters();
    if (!p) return false;
    control_.clearDrawing();
    if (source_ == nullptr) return true;
    if (const Layer* layer = source_->viewedLayer()) importLayer(*layer, *p);
    (void)control_.endImport();
    control_.repaint();
    return true;
}

void WinMark::importNextSlice() {
    reached_ = true;
    // The view moves before the fields are read, so a refused value leaves the main window on the
    // new layer with the old drawing still in the control.
    if (source_ != nullptr) source_->showLayerAbove();
    (void)importCurrentSlice();
}

void WinMark::importPreviousSlice() {
    reached_ = true;
    if (source_ != nullptr) source_->showLayerBelow();
    (void)importCurrentSlice();
}

void WinMark::openMarkingFile() {
    reached_ = true;
    const auto path = prompts_.chooseMarkingFileToOpen();
    if (!path) return;
    if (control_.openDrawing(*path)) {
        control_.refresh();
        control_.repaint();
    } else {
        prompts_.showMessage(messages::drawingNotOpened(*path, control_.lastProblem()));
    }
}

bool WinMark::save(const std::string& path) {
    // Here a nonzero result means success, and so it does for scaling and marking below.
    if (control_.saveDrawing(path) != 0) return true;
    prompts_.showMessage(messages::drawingNotSaved(path, control_.lastProblem()));
    return false;
}

void WinMark::saveImportedSlice() {
    reached_ = true;
    if (const auto path = prompts_.chooseMarkingFileToSave())
        (void)save(withMarkingExtension(*path));
}

int WinMark::saveAllSlices() {
    reached_ = true;
    if (source_ == nullptr) return 0;
    // The values are read once, before the folder is asked for, and apply to every layer of the
    // run.
    const auto p = readParameters();
    if (!p) return 0;
    const auto folder = prompts_.chooseFolder();
    if (!folder) return 0;
    int saved = 0;
    source_->forEachPlannedLayer([&](const Layer& layer) {
        control_.clearDrawing();
        importLayer(layer, *p);
        (void)control_.endImport();
        control_.repaint();
        // The number comes from the files saved so far, so names run from 1 without gaps.
        // Returning false after a failed save ends the walk, and the count keeps only the files
        // written before it.
        const std::string name = source_->title() + " " + std::to_string(saved + 1) + ".mkh";
        if (!save((std::filesystem::path(*folder) / name).string())) return false;
        ++saved;
        return true;
    });
    return saved;
}

void WinMark::scaleBy(float factor, std::string_view button, std::int32_t percent) {
    // Written as a negated comparison so that zero, negative and NaN factors are all refused
    // before the control is asked to scale. Reducing by 100 gives factor 0 and ends here with the
    // message.
    if (!(factor > 0) || control_.scaleDrawing(factor, factor) == 0) {
        prompts_.showMessage(messages::drawingNotScaled(button, percent));
        return;
    }
    control_.repaint();
}

void WinMark::reduce() {
    reached_ = true;
    const std::int32_t v = readInteger(fields.reduce);
    // The percentage is taken off the present size: 25 gives 0.75, and an empty box gives 1. A
    // negative entry turns the direction round, so -50 enlarges to 1.5.
    scaleBy(1.0f - static_cast<float>(v) / 100.0f, REDUCE_LABEL, v);
}

void WinMark::enlarge() {
    reached_ = true;
    const std::int32_t v = readInteger(fields.enlarge);
    scaleBy(1.0f + static_cast<float>(v) / 100.0f, ENLARGE_LABEL, v);
}

void WinMark::rotate() {
    reached_ = true;
    (void)control_.rotateDrawing(negatedDegrees(readInteger(fields.rotate)));
    control_.repaint();
}

void WinMark::mark() {
    reached_ = true;
    // A control that is not ready ends the command without a message.
    if (control_.ready() == 0) return;
    const std::int32_t done = control_.mark();
    control_.setProperty1(0);
    if (done != 0) return;
    Message m = messages::markFailed(control_.lastError());
    // The control's problem text goes on a second line, and only when there is one, so the message
    // never ends in a blank line.
    if (const std::string problem = control_.lastProblem(); !problem.empty())
        m.text += "\n" + problem;
    prompts_.showMessage(m);
}

} // namespace vek
