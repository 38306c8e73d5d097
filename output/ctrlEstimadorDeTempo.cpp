/*
 * Estimates the build time by adding up, layer by layer, the deposited lengths over speeds looked
 * up by class, plus the idle travel between numbered paths and the machine's fixed times. Support
 * layers are visited before part layers, and that order matters: the running layer count picks the
 * early support layers, and the last valid classes carry over into the next layer. Sequence
 * numbers and raster lengths must already be set on the layers, as they are only read here. Each
 * layer's travel length is written back to it along the way.
 */
#include "output/ctrlEstimadorDeTempo.hpp"

#include "base/Rounding.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vek {

namespace {

// Contour speed by contour width class 1..3.
constexpr float CONTOUR_SPEED[3] = {24.39f, 24.28f, 24.36f};
// Road and join speeds by raster width class 1..3 and angle class 1..4.
constexpr float ROAD_SPEED[3][4] = {
    {24.84f, 24.33f, 24.58f, 23.81f},
    {24.41f, 24.23f, 24.3f, 24.17f},
    {24.53f, 24.41f, 24.11f, 24.38f},
};
constexpr float JOIN_SPEED[3][4] = {
    {5.83f, 10.46f, 9.9f, 10.54f},
    {8.7f, 12.83f, 12.44f, 10.43f},
    {10.69f, 12.93f, 13.69f, 9.96f},
};
// The support layers numbered 2 to 5 in the job (counting support layers first) are
// built this much faster.
constexpr float EARLY_SUPPORT_SPEEDUP = 1.5f;
constexpr int EARLY_SUPPORT_FIRST = 2;
constexpr int EARLY_SUPPORT_LAST = 5;

float planarDistance(const Vertex& a, const Vertex& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Start and end of the path with each sequence number 1 … count; numbers outside that
// range are not part of the tour, a repeated number keeps its first path.
struct Ends {
    const Vertex* start = nullptr;
    const Vertex* end = nullptr;
};

// Slot 0 is never used, since sequence numbers start at 1. A gap drops the moves on both sides of
// it: with paths 1, 2 and 4 present, only the move from 1 to 2 counts.
float tourLength(const std::vector<Ends>& byNumber) {
    float sum = 0;
    // Adding 1 to the index, rather than subtracting from the unsigned size, keeps the loop empty
    // for short tables.
    for (std::size_t i = 1; i + 1 < byNumber.size(); ++i) {
        const Ends& from = byNumber[i];
        const Ends& to = byNumber[i + 1];
        if (from.end == nullptr || to.start == nullptr) continue;
        sum += planarDistance(*from.end, *to.start);
    }
    return sum;
}

void place(std::vector<Ends>& byNumber, std::int32_t number, const Vertex* start,
           const Vertex* end) {
    // A path still numbered 0 has not been ordered and is dropped here, as is a number past the
    // table's end, which would write out of bounds.
    if (number < 1 || static_cast<std::size_t>(number) >= byNumber.size()) return;
    if (byNumber[number].start != nullptr || byNumber[number].end != nullptr) return;
    byNumber[number] = {start, end};
}

// The stored tail is used when there is one; otherwise the end is looked up from the path itself.
const Vertex* tailOf(const Path& p) {
    return p.tail != nullptr ? p.tail : p.last();
}

} // namespace

// Class numbers do not follow the size of the angle: the band around 90° is class 4, after the one
// around 135°, which is class 3. An angle of 45°, 0.7853982, is rounded to 0.7854 and falls in
// class 2.
int angleClass(float layerAngle) {
    const float a = roundDecimals(layerAngle, 4);
    if (a >= 0.0f && a <= 0.0872665f) return 1;
    if (a >= 0.6981317f && a <= 0.8726646f) return 2;
    if (a >= 2.2689281f && a <= 2.4434609f) return 3;
    if (a >= 1.4835298f && a <= 1.6580628f) return 4;
    return NO_CLASS;
}

// Every width gets a class here, 0.4 for instance class 2, so a support layer always replaces the
// width classes kept from before.
int supportWidthClass(float width) {
    if (width <= 0.308f) return 1;
    if (width <= 0.508f) return 2;
    return 3;
}

// The literals are floats because the match is exact: compared with the double 0.308, a float
// width of 0.308 would not be equal. A width of 0.4 has no class.
int partWidthClass(float width) {
    if (width == 0.308f) return 1;
    if (width == 0.508f) return 2;
    if (width == 0.708f) return 3;
    return NO_CLASS;
}

// The class must be 1 to 3; NO_CLASS would index before the table. The same holds for the two
// lookups below, whose angle class must be 1 to 4.
float contourSpeed(int l) {
    return CONTOUR_SPEED[l - 1];
}

float rasterRoadSpeed(int h, int g) {
    return ROAD_SPEED[h - 1][g - 1];
}

float rasterJoinSpeed(int h, int g) {
    return JOIN_SPEED[h - 1][g - 1];
}

float supportTravelLength(const Layer& layer) {
    std::vector<Ends> byNumber(static_cast<std::size_t>(layer.supportPaths.count()) + 1);
    for (const Path& p : layer.supportPaths)
        place(byNumber, p.sequenceNumber, p.head, tailOf(p));
    return tourLength(byNumber);
}

float partTravelLength(const Layer& layer) {
    const auto count =
        static_cast<std::size_t>(layer.contourPasses.count() + layer.rasterPaths.count());
    // Contours and rasters share one run of numbers, so the table has room for both counts plus
    // the unused slot 0. Contours are placed first and therefore win a number that a raster path
    // repeats.
    std::vector<Ends> byNumber(count + 1);
    for (const Contour& c : layer.contourPasses)
        place(byNumber, c.sequenceNumber, c.start, c.start);
    for (const Path& p : layer.rasterPaths)
        place(byNumber, p.sequenceNumber, p.head, tailOf(p));
    return tourLength(byNumber);
}

void BuildTimeEstimator::addLayer(Layer& layer, bool support) {
    BuildTimeTerms& t = terms_;
    // Counted before use, so the first support layer is number 1 and the speedup test below sees
    // numbers from 1.
    ++t.layers;
    float perimeter = 0;
    for (const Contour& c : layer.contourPasses)
        perimeter += c.perimeter();

    // The members change only on a valid class, which keeps them within the speed tables even when
    // this layer has none.
    if (const int g = angleClass(layer.params.layerAngle()); g != NO_CLASS) g_ = g;
    const float contourWidth = layer.params.contourWidth();
    const float rasterWidth = layer.params.rasterWidth();
    const int l = support ? supportWidthClass(contourWidth) : partWidthClass(contourWidth);
    const int h = support ? supportWidthClass(rasterWidth) : partWidthClass(rasterWidth);
    if (l != NO_CLASS) l_ = l;
    if (h != NO_CLASS) h_ = h;

    float vc = contourSpeed(l_);
    float vb = rasterRoadSpeed(h_, g_);
    float va = rasterJoinSpeed(h_, g_);
    // The factor raises the speeds, so it shortens the deposit times but not the travel: contour
    // class 2 goes from 24.28 to 36.42 mm/s.
    if (support && t.layers >= EARLY_SUPPORT_FIRST && t.layers <= EARLY_SUPPORT_LAST) {
        vc *= EARLY_SUPPORT_SPEEDUP;
        vb *= EARLY_SUPPORT_SPEEDUP;
        va *= EARLY_SUPPORT_SPEEDUP;
    }

    const float travel = support ? supportTravelLength(layer) : partTravelLength(layer);
    layer.travelLength = travel;

    t.rasterRoads += layer.rasterLengthB / vb;
    t.contours += perimeter / vc;
    t.rasterJoins += layer.rasterLengthA / va;
    t.travel += travel / machine_.idleSpeed;
    // One material change for each layer that deposits both materials.
    if (!layer.supportContours.empty() && !layer.rasterPaths.empty())
        t.materialChange += machine_.materialChangeTime;
}

float BuildTimeEstimator::estimateBuildTime() {
    terms_ = BuildTimeTerms{};
    // Starts at one change for the job, to which addLayer adds; three layers with both materials
    // make four changes in all.
    terms_.materialChange = machine_.materialChangeTime;
    for (Layer& layer : solid_.supportLayers)
        addLayer(layer, true);
    for (Layer& layer : solid_.layers)
        addLayer(layer, false);

    BuildTimeTerms& t = terms_;
    // Integer division rounds up through the added 1: 4 layers give 2 cleanings and 5 give 3.
    const int cleanings = (t.layers + 1) / 2;
    t.cleaning = machine_.cleaningTime * static_cast<float>(cleanings);
    t.total = t.cleaning + t.rasterJoins + t.rasterRoads + t.contours + t.travel +
              t.materialChange + machine_.purgeTime +
              static_cast<float>(t.layers) * machine_.tableTime + machine_.finalTaskTime;
    return t.total;
}

std::string buildTimeText(float seconds) {
    // Beyond this the hours would not fit the text's integer.
    constexpr double MAX_SECONDS = 9.0e15;
    // This must come before the cast, because converting a NaN or a value too large for the
    // integer type is undefined.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > MAX_SECONDS) return "-:--:--";
    // The fraction is cut off, not rounded, so 59.9 s reads "0:00:59".
    const auto whole = static_cast<long long>(seconds);
    const long long s = whole % 60;
    const long long m = (whole / 60) % 60;
    const long long h = whole / 3600;
    std::string text = std::to_string(h) + ":";
    if (m < 10) text += '0';
    text += std::to_string(m) + ":";
    if (s < 10) text += '0';
    return text + std::to_string(s);
}

} // namespace vek
