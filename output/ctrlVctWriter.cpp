/*
 * Turns a solid's layers into plain text point blocks. writeSolid walks the layers in order and
 * appends each contour, then each raster path, to the text buffer of the output file. It offers a
 * flush after every block and hands the file's final result back to the caller.
 */
#include "output/ctrlVctWriter.hpp"

#include "output/OutputFile.hpp"

#include <charconv>
#include <cstdlib>

namespace vek {

namespace {

constexpr const char* EOL = "\r\n";

void appendOneDecimal(std::string& out, float value) {
    // The largest float has 39 digits before the point, so with sign, point and decimal it takes
    // 42 characters and fits.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                 std::chars_format::fixed, 1);
    if (r.ec != std::errc()) {
        out += "nan";
        return;
    }
    out.append(buf, r.ptr);
}

void appendContour(std::string& out, const Contour& c) {
    const Vertex* v = c.start;
    if (v != nullptr) {
        // The stop test comes after the step, since the walk begins at the vertex it ends on.
        do {
            appendVctPoint(out, v->x, v->y, v->z);
            v = v->next;
        } while (v != nullptr && v != c.start);
    }
    out += EOL;
}

void appendPath(std::string& out, const Path& p) {
    for (const Vertex* v = p.head; v != nullptr; v = v->next) {
        appendVctPoint(out, v->x, v->y, v->z);
        // Links past the tail are not followed.
        if (v == p.tail) break;
    }
    out += EOL;
}

} // namespace

void appendVctPoint(std::string& out, float x, float y, float z) {
    appendOneDecimal(out, x);
    out += ' ';
    appendOneDecimal(out, y);
    out += ' ';
    appendOneDecimal(out, z);
    out += EOL;
}

WriteResult VctWriter::writeSolid(const Solid& solid) const {
    OutputFile file(path_);
    if (file.failed()) return file.finish();
    for (const Layer& layer : solid.layers) {
        for (const Contour& c : layer.contours) {
            appendContour(file.text(), c);
            file.flushIfFull();
        }
        for (const Path& p : layer.rasterPaths) {
            appendPath(file.text(), p);
            file.flushIfFull();
        }
    }
    return file.finish();
}

std::string vctTestPath() {
    const char* set = std::getenv(VCT_FILE_VARIABLE);
    if (set != nullptr && *set != '\0') return set;
    return "Arquivo Teste.vct";
}

} // namespace vek
