#include "output/BioextWritter.hpp"

#include "output/NumberFormat.hpp"
#include "output/OutputFile.hpp"

#include <cstdint>

namespace vek {
namespace {

constexpr std::string_view EOL = "\r\n";

// Lift above the layer as a multiple of the layer thickness, in hundredths of a mm per mm.
constexpr float LIFT_PER_THICKNESS = 200.0f;
// Where the head parks after the job, hundredths of a millimetre along −x.
constexpr std::int32_t PARK_X = -200;

// One job's text: the commands of a run, each on a line of its own.
class RmlText {
  public:
    RmlText(OutputFile& file, const LayerParams& params) : file_(file), params_(params) {}

    // The move "Z<height>,<x>,<y>;", height first; x, y in mm.
    void move(std::int32_t height, float x, float y) {
        moveTo(height, hundredthsOfMm(x), hundredthsOfMm(y));
    }
    void moveTo(std::int32_t height, std::int32_t x, std::int32_t y) {
        std::string& out = line();
        out.push_back('Z');
        appendInt(out, height);
        out.push_back(',');
        appendInt(out, x);
        out.push_back(',');
        appendInt(out, y);
        out.push_back(';');
        file_.flushIfFull();
    }
    // Down to the layer at the first vertex of a run and start extruding.
    void startRun(std::int32_t up, std::int32_t down, const Vertex& v) {
        move(up, v.x, v.y);
        move(down, v.x, v.y);
        std::string& out = line();
        out.push_back('V');
        appendInt(out, params_.scanSpeed());
        out.append(".0;!MC1;W");
        appendInt(out, params_.dwellTime());
        out.push_back(';');
    }
    void stopMotor() {
        std::string& out = line();
        out.append("!MC0;V");
        appendInt(out, params_.positioningSpeed());
        out.append(".0;");
    }
    // A line end comes before every command line but the first.
    std::string& line() {
        std::string& out = file_.text();
        out.append(EOL);
        return out;
    }

  private:
    OutputFile& file_;
    const LayerParams& params_;
};

void writeContour(RmlText& rml, const Contour& contour, std::int32_t up, std::int32_t down) {
    const Vertex* first = contour.start;
    rml.startRun(up, down, *first);
    for (const Vertex* v = first->next; v != nullptr && v != first; v = v->next)
        rml.move(down, v->x, v->y);
    rml.move(down, first->x, first->y);
    rml.stopMotor();
    rml.move(up, first->x, first->y);
}

void writeRaster(RmlText& rml, const Path& path, std::int32_t up, std::int32_t down) {
    const Vertex* v = path.head;
    rml.startRun(up, down, *v);
    for (; v->next != nullptr; v = v->next)
        rml.move(down, v->next->x, v->next->y);
    // No stop line: the motor runs on to the next raster.
    rml.move(up, v->x, v->y);
}

} // namespace

BioextWritter::BioextWritter(LayerFiller filler) : filler_(std::move(filler)) {}

WriteResult BioextWritter::writeFile(Solid& solid, const std::string& path) {
    OutputFile file(path);
    if (file.failed()) return file.finish();
    const LayerParams& p = solid.params;
    const float t = p.layerThickness();
    const float lift = t * LIFT_PER_THICKNESS;
    RmlText rml(file, p);

    std::string& out = file.text();
    out.append(";;^IN;!MC0;V");
    appendInt(out, p.positioningSpeed());
    out.append(".0;APR;");
    rml.line().append("Z0,0,0;");
    rml.line().append("^PA;J1;!RC10;!MC1;");

    float height = 0; // H of the layer being written, hundredths of a mm
    int k = 0;
    for (Layer& layer : solid.layers) {
        if (file.failed()) break;
        ++k;
        if (layer.rasterPaths.empty() && filler_) filler_(layer);
        height = static_cast<float>(-(k - 1)) * t * 100.0f;
        const std::int32_t down = truncateToInt(height);
        const std::int32_t up = truncateToInt(height - lift);
        for (const Contour& c : layer.contourPasses)
            if (c.start != nullptr) writeContour(rml, c, up, down);
        for (const Path& r : layer.rasterPaths)
            if (r.head != nullptr) writeRaster(rml, r, up, down);
    }
    const std::int32_t up = truncateToInt(height - lift);
    rml.moveTo(up, 0, 0);
    rml.moveTo(up, PARK_X, 0);
    rml.moveTo(0, PARK_X, 0);
    rml.line().append("!MC0;^IN;J0;");
    file.text().append(EOL);
    return file.finish();
}

} // namespace vek
