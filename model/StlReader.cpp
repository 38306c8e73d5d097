#include "model/StlReader.hpp"

#include "base/FileMessages.hpp"
#include "base/HugePages.hpp"
#include "base/Language.hpp"
#include "base/Rounding.hpp"
#include "geometry/Primitives.hpp"
#include "model/RegularFile.hpp"
#include "model/StlAsciiScanner.hpp"
#include "model/ctrlSolido.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace vek {

using detail::AsciiScanner;
using detail::equalIgnoringCase;
using detail::isBlank;
using detail::lineAt;

namespace {

// Decimals to which vertex coordinates are rounded on reading.
constexpr float BINARY_DECIMALS = 8;
constexpr float ASCII_DECIMALS = 6;
// The detection rule looks for "facet" in this many leading bytes.
constexpr std::size_t DETECTION_BYTES = 100;
// Binary layout: 80-byte header, 32-bit facet count, then 50 bytes per facet.
constexpr std::size_t BINARY_HEADER = 84;
constexpr std::size_t BINARY_FACET = 50;
// Coordinates beyond this magnitude (mm) lie outside the start values of the running box,
// so the solid could not be placed; such files are refused.
constexpr float COORDINATE_LIMIT = 100000000.0f;

// ---- shared by both readers --------------------------------------------------------

// The problem with a vertex coordinate, or none.
std::optional<std::string> badCoordinate(float c) {
    if (!std::isfinite(c)) return messages::vertexNotFinite();
    if (std::fabs(c) > COORDINATE_LIMIT) return messages::vertexBeyondLimit(c);
    return std::nullopt;
}

std::optional<std::string> checkVertex(const Vector3& p) {
    for (float c : {p.x, p.y, p.z})
        if (auto problem = badCoordinate(c)) return problem;
    return std::nullopt;
}

// ---- binary ------------------------------------------------------------------------

std::uint32_t littleEndian32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

float readFloat(const char* p) {
    return std::bit_cast<float>(littleEndian32(p));
}

// The count as the file states it: an unsigned number, so that a message quotes the true
// count whatever its top bit.
std::uint32_t binaryCount(std::string_view bytes) {
    return littleEndian32(bytes.data() + 80);
}

// Whole facets the bytes after the header hold.
std::uint64_t facetsHeld(std::string_view bytes) {
    return (bytes.size() - BINARY_HEADER) / BINARY_FACET;
}

Vector3 readVector(const char* p) {
    return {readFloat(p), readFloat(p + 4), readFloat(p + 8)};
}

// Decodes the facet at p (index i, from 0) into f and widens the box; the problem names the
// facet.
std::optional<std::string> decodeBinaryFacet(const char* p, std::uint64_t i, Facet& f,
                                             BoundingBox& box) {
    f.normal = readVector(p);
    for (int k = 0; k < 3; ++k) {
        Vector3 v = readVector(p + 12 + 12 * k);
        if (auto problem = checkVertex(v)) return messages::atFacet(i + 1, *problem);
        v.roundTo(BINARY_DECIMALS);
        extendBox3D(v, box);
        f.v[k] = v;
    }
    return std::nullopt;
}

// The problem with the size and count of a binary file, checked before any facet is read,
// so that no count drives an allocation the file cannot back.
std::optional<std::string> binaryLayoutProblem(std::uint64_t size, std::uint32_t count) {
    if (size < BINARY_HEADER) return messages::binaryTooShort(size);
    const std::uint64_t holds = (size - BINARY_HEADER) / BINARY_FACET;
    if (count != holds) return messages::binaryCountMismatch(count, holds);
    if (count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return messages::binaryTooManyFacets(count, std::numeric_limits<std::int32_t>::max());
    return std::nullopt;
}

// Whether the size is that of the binary layout the count announces, give or take less
// than one facet of trailing bytes (some writers end the file with a line break).
bool fitsBinaryLayout(std::string_view bytes) {
    return bytes.size() >= BINARY_HEADER && binaryCount(bytes) == facetsHeld(bytes);
}

// ---- ASCII -------------------------------------------------------------------------

// One facet of the ASCII layout, from "facet normal" to "endfacet".
bool scanFacet(AsciiScanner& in, Facet& f) {
    if (!in.keyword("facet") || !in.keyword("normal")) return false;
    if (!in.number(f.normal.x) || !in.number(f.normal.y) || !in.number(f.normal.z)) return false;
    if (!in.keyword("outer") || !in.keyword("loop")) return false;
    for (Vector3& p : f.v) {
        if (!in.keyword("vertex")) return false;
        if (!in.number(p.x) || !in.number(p.y) || !in.number(p.z)) return false;
    }
    return in.keyword("endloop") && in.keyword("endfacet");
}

// The facets of one block, after its "solid" line, up to and including the word "solid" of
// its closing line.
std::optional<std::string> readAsciiBlock(AsciiScanner& in, std::string_view bytes,
                                          std::vector<Facet>& list, BoundingBox& box) {
    for (;;) {
        in.skipBlanks();
        if (in.closingWord()) return std::nullopt;
        if (!in.startsWith("facet")) return in.betweenFacetsProblem();
        const std::size_t facetStart = in.position();
        Facet f;
        if (!scanFacet(in, f)) return in.problem();
        for (Vector3& v : f.v) {
            if (auto problem = checkVertex(v))
                return messages::atLine(lineAt(bytes, facetStart), *problem);
            v.roundTo(ASCII_DECIMALS);
            extendBox3D(v, box);
        }
        list.push_back(f);
    }
}

// ---- choosing the reader -------------------------------------------------------------

// Whether the first text after blanks is the word "solid", in any case.
bool startsWithSolid(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && isBlank(bytes[i]))
        ++i;
    return equalIgnoringCase(bytes.substr(i, 5), "solid");
}

// No NUL and no control characters but white space: the bytes read as text.
bool looksLikeText(std::string_view bytes) {
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && !isBlank(ch)) || c == 0x7f) return false;
    }
    return true;
}

struct Decoded {
    std::optional<std::string> error;
    StlEncoding encoding = StlEncoding::Binary;
};

Decoded tryAscii(std::string_view bytes, std::vector<Facet>& list, BoundingBox& box) {
    list.clear();
    box = emptyBoundingBox();
    return {readAscii(bytes, list, box), StlEncoding::Ascii};
}

Decoded tryBinary(std::string_view bytes, std::vector<Facet>& list, BoundingBox& box) {
    list.clear();
    box = emptyBoundingBox();
    return {readBinary(bytes, list, box), StlEncoding::Binary};
}

// The detection rule decides; when its reader fails, the other encoding is tried where the
// file plainly is of that kind: a binary file whose header happens to hold "facet" (its
// size fits its count), or an ASCII file without "facet" near its start (upper-case
// keywords, no facets, a long first line). Text whose bytes 80 to 83 happen to read as a
// count of 0 is not taken for an empty binary file either.
Decoded decode(std::string_view bytes, std::vector<Facet>& list, BoundingBox& box) {
    if (bytes.empty()) return {std::nullopt, StlEncoding::Binary};
    if (isAsciiStlText(bytes)) {
        Decoded ascii = tryAscii(bytes, list, box);
        if (!ascii.error || !fitsBinaryLayout(bytes)) return ascii;
        Decoded binary = tryBinary(bytes, list, box);
        return binary.error ? ascii : binary;
    }
    Decoded binary = tryBinary(bytes, list, box);
    if (!startsWithSolid(bytes)) return binary;
    const bool emptyBinary = !binary.error && list.empty() && bytes.size() > BINARY_HEADER;
    if (!binary.error && !emptyBinary) return binary;
    Decoded ascii = tryAscii(bytes, list, box);
    if (!ascii.error) return ascii;
    if (looksLikeText(bytes)) return ascii;
    return tryBinary(bytes, list, box);
}

enum class LoadStep { ReadingFile, ReadingFacets, CopyingFacets };

std::string outOfMemory(LoadStep step) {
    switch (step) {
    case LoadStep::ReadingFile:
        return messages::outOfMemoryReadingFile();
    case LoadStep::ReadingFacets:
        return messages::outOfMemoryReadingFacets();
    case LoadStep::CopyingFacets:
        break;
    }
    return messages::outOfMemoryCopyingFacets();
}

// Facets decoded this many at a time from a binary file: the only buffer of its bytes.
constexpr std::size_t STREAM_FACETS = 8192;

// Whether the text starts with the word "solid" after blanks, when the first bytes of the
// file tell: none when they are all blanks (the file goes on beyond them).
std::optional<bool> startsWithSolidIn(std::string_view head, std::uint64_t fileSize) {
    std::size_t i = 0;
    while (i < head.size() && isBlank(head[i]))
        ++i;
    if (i + 5 > head.size() && head.size() < fileSize) return std::nullopt;
    return startsWithSolid(head);
}

// Reads the facets of a binary file straight from the file, a block at a time.
std::optional<std::string> streamBinary(RegularFile& file, std::string_view head,
                                        std::vector<Facet>& list, BoundingBox& box) {
    const std::uint64_t size = file.size();
    const std::uint32_t count = size >= BINARY_HEADER ? binaryCount(head) : 0;
    if (auto problem = binaryLayoutProblem(size, count)) return problem;
    reserveInHugePages(list, count);
    std::vector<char> block(STREAM_FACETS * BINARY_FACET);
    for (std::uint64_t i = 0; i < count;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(count - i, STREAM_FACETS));
        std::size_t got = 0;
        if (auto problem = file.readAt(BINARY_HEADER + i * BINARY_FACET, block.data(),
                                       wanted * BINARY_FACET, got))
            return problem;
        // The file shrank since it was opened: it holds fewer facets than it announces.
        if (got < wanted * BINARY_FACET)
            return messages::binaryCountMismatch(count, i + got / BINARY_FACET);
        for (std::size_t k = 0; k < wanted; ++k, ++i) {
            Facet& f = list.emplace_back();
            if (auto problem = decodeBinaryFacet(block.data() + k * BINARY_FACET, i, f, box))
                return problem;
        }
    }
    return std::nullopt;
}

// The decoding of a file that the detection rule takes for binary, without reading the whole
// file first, when its outcome cannot depend on the rest of the bytes (see decode): none when
// the bytes are to be decoded as a whole.
std::optional<Decoded> decodeStreamed(RegularFile& file, std::string_view head,
                                      std::vector<Facet>& list, BoundingBox& box) {
    if (file.size() == 0) return Decoded{std::nullopt, StlEncoding::Binary};
    if (isAsciiStlText(head)) return std::nullopt;
    const std::optional<bool> solidWord = startsWithSolidIn(head, file.size());
    if (!solidWord) return std::nullopt;
    box = emptyBoundingBox();
    Decoded binary{streamBinary(file, head, list, box), StlEncoding::Binary};
    if (!*solidWord) return binary;
    const bool emptyBinary = !binary.error && list.empty() && file.size() > BINARY_HEADER;
    if (!binary.error && !emptyBinary) return binary;
    return std::nullopt;
}

} // namespace

bool isAsciiStlText(std::string_view bytes) {
    return bytes.substr(0, DETECTION_BYTES).find("facet") != std::string_view::npos;
}

bool isAsciiStl(const std::filesystem::path& path) {
    std::string start;
    if (readRegularFile(path, start, DETECTION_BYTES)) return false;
    return isAsciiStlText(start);
}

std::optional<std::string> readBinary(std::string_view bytes, std::vector<Facet>& list,
                                      BoundingBox& box) {
    const std::uint32_t count = bytes.size() >= BINARY_HEADER ? binaryCount(bytes) : 0;
    if (auto problem = binaryLayoutProblem(bytes.size(), count)) return problem;
    list.reserve(list.size() + count);
    const char* p = bytes.data() + BINARY_HEADER;
    for (std::uint32_t i = 0; i < count; ++i, p += BINARY_FACET)
        if (auto problem = decodeBinaryFacet(p, i, list.emplace_back(), box)) return problem;
    return std::nullopt;
}

std::optional<std::string> readAscii(std::string_view bytes, std::vector<Facet>& list,
                                     BoundingBox& box) {
    AsciiScanner in(bytes);
    in.skipLine();
    for (;;) {
        if (auto problem = readAsciiBlock(in, bytes, list, box)) return problem;
        in.skipLine(); // the name after "endsolid"
        in.skipBlanks();
        if (in.onlyPaddingLeft()) break;
        if (!in.atBlockStart()) return in.betweenBlocksProblem();
        in.skipLine();
    }
    return std::nullopt;
}

StlLoadResult loadStl(const std::filesystem::path& path, Solid& solid) {
    StlLoadResult result;
    const std::string name = path.filename().empty() ? path.string() : path.filename().string();
    LoadStep step = LoadStep::ReadingFile;
    try {
        RegularFile file;
        std::array<char, DETECTION_BYTES> headBytes{};
        std::size_t headSize = 0;
        auto problem = file.open(path);
        if (!problem)
            problem = file.readAt(
                0, headBytes.data(),
                static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), DETECTION_BYTES)),
                headSize);
        if (problem) {
            result.error = name + ": " + *problem;
            return result;
        }
        const std::string_view head(headBytes.data(), headSize);
        std::vector<Facet> facets;
        BoundingBox box = emptyBoundingBox();
        step = LoadStep::ReadingFacets;
        std::optional<Decoded> decoded = decodeStreamed(file, head, facets, box);
        if (!decoded) {
            step = LoadStep::ReadingFile;
            FileBytes bytes;
            if (auto unread = readRest(file, head, bytes)) {
                result.error = name + ": " + *unread;
                return result;
            }
            step = LoadStep::ReadingFacets;
            decoded = decode(bytes.view(), facets, box);
        }
        result.encoding = decoded->encoding;
        if (decoded->error) {
            result.error = name + ": " + *decoded->error;
            return result;
        }
        step = LoadStep::CopyingFacets;
        result.empty = facets.empty();
        const BoundingBox placed = placeFacets(facets, box.minX, box.minY, box.minZ);
        std::vector<Facet> reference;
        reserveInHugePages(reference, facets.size());
        reference.assign(facets.begin(), facets.end());
        // Nothing below allocates: the solid changes only once both lists are built.
        solid.facets = std::move(facets);
        solid.originalFacets = std::move(reference);
        solid.box = placed;
    } catch (const std::bad_alloc&) {
        result.error = name + ": " + outOfMemory(step);
    }
    return result;
}

} // namespace vek
