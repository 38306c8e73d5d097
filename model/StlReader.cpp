#include "model/StlReader.hpp"

#include "base/FileMessages.hpp"
#include "base/Language.hpp"
#include "base/Rounding.hpp"
#include "geometry/Primitives.hpp"
#include "model/RegularFile.hpp"
#include "model/StlAsciiScanner.hpp"
#include "model/ctrlSolido.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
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

// Hands the facet to the list; it is freed, not lost, when the list cannot take it for want
// of memory.
void appendOwned(CursorList<Facet>& list, std::unique_ptr<Facet> f) {
    list.append(f.get());
    f.release();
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
                                          CursorList<Facet>& list, BoundingBox& box) {
    for (;;) {
        in.skipBlanks();
        if (in.closingWord()) return std::nullopt;
        if (!in.startsWith("facet")) return in.betweenFacetsProblem();
        const std::size_t facetStart = in.position();
        auto f = std::make_unique<Facet>();
        if (!scanFacet(in, *f)) return in.problem();
        for (Vector3& v : f->v) {
            if (auto problem = checkVertex(v))
                return messages::atLine(lineAt(bytes, facetStart), *problem);
            v.roundTo(ASCII_DECIMALS);
            extendBox3D(v, box);
        }
        appendOwned(list, std::move(f));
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

Decoded tryAscii(std::string_view bytes, CursorList<Facet>& list, BoundingBox& box) {
    list.clear();
    box = emptyBoundingBox();
    return {readAscii(bytes, list, box), StlEncoding::Ascii};
}

Decoded tryBinary(std::string_view bytes, CursorList<Facet>& list, BoundingBox& box) {
    list.clear();
    box = emptyBoundingBox();
    return {readBinary(bytes, list, box), StlEncoding::Binary};
}

// The detection rule decides; when its reader fails, the other encoding is tried where the
// file plainly is of that kind: a binary file whose header happens to hold "facet" (its
// size fits its count), or an ASCII file without "facet" near its start (upper-case
// keywords, no facets, a long first line). Text whose bytes 80 to 83 happen to read as a
// count of 0 is not taken for an empty binary file either.
Decoded decode(std::string_view bytes, CursorList<Facet>& list, BoundingBox& box) {
    if (bytes.empty()) return {std::nullopt, StlEncoding::Binary};
    if (isAsciiStlText(bytes)) {
        Decoded ascii = tryAscii(bytes, list, box);
        if (!ascii.error || !fitsBinaryLayout(bytes)) return ascii;
        Decoded binary = tryBinary(bytes, list, box);
        return binary.error ? ascii : binary;
    }
    Decoded binary = tryBinary(bytes, list, box);
    if (!startsWithSolid(bytes)) return binary;
    const bool emptyBinary = !binary.error && list.count() == 0 && bytes.size() > BINARY_HEADER;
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

// Copies of every facet of `from`, in order.
void appendCopies(CursorList<Facet>& from, CursorList<Facet>& to) {
    from.reset();
    Facet* f = nullptr;
    while (from.next(f))
        appendOwned(to, std::make_unique<Facet>(*f));
}

// Overwrites the reference facets with the placed working ones: the same result as a new
// list of copies, without allocating every facet a third time.
void copyPlacement(CursorList<Facet>& from, CursorList<Facet>& to) {
    auto source = from.begin();
    for (Facet& f : to) {
        f = *source;
        ++source;
    }
    // A new list: armed, the cursor on its head.
    to.seek(0);
    to.reset();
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

std::optional<std::string> readBinary(std::string_view bytes, CursorList<Facet>& list,
                                      BoundingBox& box) {
    if (bytes.size() < BINARY_HEADER) return messages::binaryTooShort(bytes.size());
    const std::uint32_t count = binaryCount(bytes);
    const std::uint64_t holds = facetsHeld(bytes);
    // Checked before the loop, so that no count drives an allocation the file cannot back.
    if (count != holds) return messages::binaryCountMismatch(count, holds);
    if (count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return messages::binaryTooManyFacets(count, std::numeric_limits<std::int32_t>::max());
    const char* p = bytes.data() + BINARY_HEADER;
    for (std::uint32_t i = 0; i < count; ++i, p += BINARY_FACET) {
        auto f = std::make_unique<Facet>();
        f->normal = readVector(p);
        for (int k = 0; k < 3; ++k) {
            Vector3 v = readVector(p + 12 + 12 * k);
            if (auto problem = checkVertex(v))
                return messages::atFacet(std::uint64_t{i} + 1, *problem);
            v.roundTo(BINARY_DECIMALS);
            extendBox3D(v, box);
            f->v[k] = v;
        }
        appendOwned(list, std::move(f));
    }
    list.reset();
    return std::nullopt;
}

std::optional<std::string> readAscii(std::string_view bytes, CursorList<Facet>& list,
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
    list.reset();
    return std::nullopt;
}

StlLoadResult loadStl(const std::filesystem::path& path, Solid& solid) {
    StlLoadResult result;
    const std::string name = path.filename().empty() ? path.string() : path.filename().string();
    LoadStep step = LoadStep::ReadingFile;
    std::string bytes;
    try {
        if (auto problem = readRegularFile(path, bytes)) {
            result.error = name + ": " + *problem;
            return result;
        }
        step = LoadStep::ReadingFacets;
        CursorList<Facet> original;
        BoundingBox box = emptyBoundingBox();
        const Decoded decoded = decode(bytes, original, box);
        result.encoding = decoded.encoding;
        if (decoded.error) {
            result.error = name + ": " + *decoded.error;
            return result;
        }
        bytes = std::string(); // the text is no longer needed: give its memory back
        step = LoadStep::CopyingFacets;
        result.empty = original.count() == 0;
        original.reset();
        CursorList<Facet> working;
        appendCopies(original, working);
        // Nothing below allocates: the solid changes only once every list is built.
        solid.originalFacets = std::move(original);
        solid.facets = std::move(working);
        solid.box = box;
        placeAtOrigin(solid, box.minX, box.minY, box.minZ);
        copyPlacement(solid.facets, solid.originalFacets);
    } catch (const std::bad_alloc&) {
        result.error = name + ": " + outOfMemory(step);
    }
    return result;
}

} // namespace vek
