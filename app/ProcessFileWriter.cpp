/*
 * Builds the text of a process file from a planned solid and saves it. The text grows as UTF-8 in
 * one string, with fixed words from the layout of the language in force, numbers from the solid
 * and one row per layer in the solid's order. A single pass at the end turns it into Latin-1
 * bytes, which the saving function hands to an output file whose outcome it returns.
 */
#include "app/ProcessFileWriter.hpp"

#include "base/Language.hpp"
#include "base/ProcessFileTexts.hpp"
#include "base/TextFormat.hpp"
#include "output/OutputFile.hpp"

#include <string_view>

namespace vek {

namespace {

constexpr std::string_view CRLF = "\r\n";

// Radians as the file shows them. Single precision, as everywhere in the geometry.
float degrees(float radians) {
    return radians * 180.0f / 3.1415927f;
}

// The texts are UTF-8 and hold nothing beyond Latin-1, whose code points are the bytes.
std::string toLatin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A lead byte 110xxxxx with a byte after it starts a two-byte sequence: its low five bits
        // and the next byte's low six form the code point. For "ç", C3 A7 gives (3 << 6) | 0x27 =
        // 0xE7. A code point above 0xFF would lose its high bits in the cast.
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const auto d = static_cast<unsigned char>(utf8[i + 1]);
            out.push_back(static_cast<char>(((c & 0x1F) << 6) | (d & 0x3F)));
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

int flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

std::string processFileRow(const LayerParams& p) {
    return text::format(
        "{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}", p.layerNumber(),
        text::fixed<3>(p.contourWidth()), text::fixed<3>(p.rasterWidth()),
        text::fixed<3>(p.layerThickness()), text::fixed<3>(p.rasterGap()), flag(p.makeContour()),
        text::fixed<2>(degrees(p.surfaceAngle())), text::fixed<2>(degrees(p.layerAngle())),
        text::fixed<2>(degrees(p.baseAngle())), text::fixed<2>(degrees(p.angleIncrement())),
        flag(p.zigzag()), flag(p.alternateDirection()), p.scanSpeed(), p.positioningSpeed(),
        p.dwellTime());
}

std::string processFileBytes(const Solid& solid, ProcessKind kind) {
    const processfile::Layout& words = processfile::layout(language());
    std::string t;
    auto line = [&t](std::string_view s) {
        t += s;
        t += CRLF;
    };
    auto numberLine = [&](std::string_view axis, float value) {
        line(text::format("{}\t{}", axis, text::general(value)));
    };
    line(words.language);
    line(std::string(words.title) + std::string(processfile::TITLE_TAIL));
    line("");
    line(words.process);
    line(std::string(words.type) + "\t" + std::string(processfile::typeName(kind)));
    line("");
    line(words.shrinkage);
    numberLine("x", solid.shrinkX);
    numberLine("y", solid.shrinkY);
    numberLine("z", solid.shrinkZ);
    line("");
    line(words.rotation);
    numberLine("x", solid.rotation[0]);
    numberLine("y", solid.rotation[1]);
    numberLine("z", solid.rotation[2]);
    line("");
    line(words.parameters);
    line(words.columns);
    // The number after the "$" must equal the rows that follow, since reading checks it against
    // them; both come from solid.layers.
    line(std::string(processfile::COUNT_HYPHENS, '-') + "$" +
         text::format("{}", solid.layers.count()));
    for (const Layer& layer : solid.layers)
        line(processFileRow(layer.params));
    line("");
    // Appended directly rather than through line(), so no CR LF follows it.
    t += words.endMarker;
    return toLatin1(t);
}

WriteResult writeProcessFileTo(const std::string& path, const Solid& solid, ProcessKind kind) {
    OutputFile file(path);
    // The bytes are built only when the file has not failed already; finish() runs in either case
    // and gives the result.
    if (!file.failed()) file.write(processFileBytes(solid, kind));
    return file.finish();
}

} // namespace vek
