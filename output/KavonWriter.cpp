/*
 * Writes a solid as a G-code program: a fixed start, one comment line and the numbered moves per
 * layer, and an end mark. Calls must run begin, then writeLayer per layer, then finish, because
 * begin creates the file the others use. Text collects in the file's buffer, which is offered for
 * flushing after each complete move.
 */
#include "output/KavonWriter.hpp"

#include "output/DepositionOrder.hpp"
#include "output/NumberFormat.hpp"

#include <cstdint>

namespace vek {
namespace {

constexpr std::string_view EOL = "\r\n";

constexpr std::string_view PROGRAM_START = "O0001\r\n"
                                           "N01 G28 U0 W0\r\n"
                                           "N02 T01 M06\r\n"
                                           "N03 G21 G90\r\n"
                                           "N04 G00 X0 Y0 Z0\r\n";
// The fixed start already uses N01 to N04; the moves count on from here.
constexpr std::int64_t FIRST_BLOCK = 10;

// Blocks of the program, numbered on from `number`.
class GCodeText {
  public:
    // The counter is held by reference, so numbering runs on across layers although each layer
    // makes its own GCodeText.
    GCodeText(OutputFile& file, std::int64_t& number) : file_(file), number_(number) {}

    void rapid(const Vertex& v) {
        std::string& out = block(" G00 X", v);
        out.append(" Z");
        appendGeneral(out, v.z);
        end();
    }
    // Carries no Z: the height stays the one set by the rapid move that opened the path.
    void linear(const Vertex& v) {
        block(" G01 X", v);
        end();
    }

  private:
    // Leaves the line open so that rapid can add Z; every caller must close it with end().
    std::string& block(std::string_view command, const Vertex& v) {
        std::string& out = file_.text();
        out.push_back('N');
        appendInt(out, number_++);
        out.append(command);
        appendGeneral(out, v.x);
        out.append(" Y");
        appendGeneral(out, v.y);
        return out;
    }
    void end() {
        file_.text().append(EOL);
        file_.flushIfFull();
    }

    OutputFile& file_;
    std::int64_t& number_;
};

void writeContour(GCodeText& g, const Contour& contour) {
    const Vertex* start = contour.start;
    g.rapid(*start);
    // Stops at the start of a closed ring or at the end of an open chain; either way the last move
    // returns to the start.
    for (const Vertex* v = start->next; v != nullptr && v != start; v = v->next)
        g.linear(*v);
    g.linear(*start);
}

void writeRaster(GCodeText& g, const Path& path) {
    g.rapid(*path.head);
    for (const Vertex* v = path.head->next; v != nullptr; v = v->next)
        g.linear(*v);
}

} // namespace

WriteResult KavonWriter::writeFile(const Solid& solid, const std::string& path) {
    begin(path);
    for (const Layer& layer : solid.layers)
        writeLayer(layer);
    return finish();
}

void KavonWriter::begin(const std::string& path) {
    file_ = std::make_unique<OutputFile>(path);
    nextBlock_ = FIRST_BLOCK;
    if (!file_->failed()) file_->write(PROGRAM_START);
}

void KavonWriter::writeLayer(const Layer& layer) {
    // After a failure layers are skipped silently; the caller learns of it from the result of
    // finish.
    if (file_->failed()) return;
    std::string& out = file_->text();
    out.append("(Fatia ");
    appendInt(out, layer.layerNumber);
    out.push_back(')');
    out.append(EOL);
    GCodeText g(*file_, nextBlock_);
    // Paths without vertices are passed over and use up no block number.
    for (const LayerBlock& block : kavonOrder(layer)) {
        if (block.contour != nullptr && block.contour->start != nullptr)
            writeContour(g, *block.contour);
        else if (block.path != nullptr && block.path->head != nullptr)
            writeRaster(g, *block.path);
    }
}

WriteResult KavonWriter::finish() {
    if (!file_->failed()) file_->write("(FIM)");
    return file_->finish();
}

} // namespace vek
