/*
 * Turns a solid's working facets into the bytes of a binary or an ASCII STL file, held in one
 * string. Both encoders walk the facet list once and pass the normal and the three vertices of a
 * facet through the same division by the shrinkage coefficients before appending them. The solid
 * is only read, and no file is opened here.
 */
#include "model/StlWriter.hpp"

#include <bit>
#include <charconv>
#include <cstdint>

namespace vek {

namespace {

constexpr std::size_t BINARY_HEADER_SIZE = 80;
constexpr std::size_t BINARY_FACET_SIZE = 50;

// Facet coordinates and normals as the file holds them: divided by the coefficient of
// their axis.
struct Unshrink {
    float x, y, z;
    Vector3 operator()(const Vector3& v) const { return {v.x / x, v.y / y, v.z / z}; }
};

Unshrink unshrinkOf(const Solid& solid) {
    return {solid.shrinkX, solid.shrinkY, solid.shrinkZ};
}

void appendUint32(std::string& out, std::uint32_t value) {
    // Shifting puts the lowest byte first whatever the byte order of the machine: a count of 684
    // (0x2AC) becomes AC 02 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void appendFloat32(std::string& out, float value) {
    appendUint32(out, std::bit_cast<std::uint32_t>(value));
}

void appendVector(std::string& out, const Vector3& v) {
    appendFloat32(out, v.x);
    appendFloat32(out, v.y);
    appendFloat32(out, v.z);
}

// The stream's default form of a float: "%g" with 6 significant digits, whatever the
// locale.
void appendStreamNumber(std::string& out, float value) {
    char buf[32];
    // Six digits also hide the widening to double: 0.1f comes out as 0.1, not 0.100000001. The
    // longest results, such as -1.17549e-38, take 12 characters, so the buffer cannot run out.
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                 std::chars_format::general, 6);
    out.append(buf, r.ptr);
}

void appendAsciiTriple(std::string& out, const char* lead, const Vector3& v) {
    out += lead;
    for (float c : {v.x, v.y, v.z}) {
        out += ' ';
        appendStreamNumber(out, c);
    }
    out += '\n';
}

} // namespace

std::string binaryStlHeaderText() {
    std::string text = "solid binary STL from VEK, KAVON - written by the VEK process planner.";
    // The text has 70 characters, so two spaces are added; a longer one would be cut at 72.
    text.resize(STL_HEADER_TEXT_SIZE, ' ');
    return text;
}

std::string binaryStl(const Solid& solid) {
    const Unshrink unshrink = unshrinkOf(solid);
    std::string out;
    const auto count = solid.facets.size();
    out.reserve(BINARY_HEADER_SIZE + 4 + BINARY_FACET_SIZE * count);
    out = binaryStlHeaderText();
    out.resize(BINARY_HEADER_SIZE, '\0');
    appendUint32(out, static_cast<std::uint32_t>(count));
    for (const Facet& f : solid.facets) {
        appendVector(out, unshrink(f.normal));
        for (const Vector3& v : f.v)
            appendVector(out, unshrink(v));
        // Twelve floats take 48 bytes; the attribute field, left at zero, completes the 50.
        out.append(2, '\0');
    }
    return out;
}

std::string asciiStl(const Solid& solid) {
    const Unshrink unshrink = unshrinkOf(solid);
    std::string out = "solid ascii\n";
    for (const Facet& f : solid.facets) {
        appendAsciiTriple(out, "\tfacet normal", unshrink(f.normal));
        out += "\t\touter loop\n";
        for (const Vector3& v : f.v)
            appendAsciiTriple(out, "\t\t\tvertex", unshrink(v));
        out += "\t\tendloop\n\tendfacet\n";
    }
    out += "endsolid";
    return out;
}

} // namespace vek
