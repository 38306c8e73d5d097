/*
 * Writes a sphere centred on the origin to a binary STL file that lives as long as its object. The
 * constructor joins points on a grid of polar angles and meridians into facets in memory, then
 * writes header, count and records. The two ready-made spheres are function-local statics, built
 * at the first request and deleted at exit.
 */
#include "BenchSphere.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <unistd.h>

namespace vek::bench {

namespace {

// Shifting puts the low byte first whatever the host's byte order, as binary STL requires.
void putFloat(std::string& out, float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xffu);
}

} // namespace

SphereFile::SphereFile(int meridians, int parallels, double radius, const std::string& tag)
    : path_(std::filesystem::temp_directory_path() /
            ("vek-bench-" + tag + "-" + std::to_string(getpid()) + ".stl")) {
    auto point = [&](int i, int j, std::string& out) {
        const double theta = M_PI * i / parallels;
        const double phi = 2 * M_PI * j / meridians;
        putFloat(out, static_cast<float>(radius * std::sin(theta) * std::cos(phi)));
        putFloat(out, static_cast<float>(radius * std::sin(theta) * std::sin(phi)));
        putFloat(out, static_cast<float>(radius * std::cos(theta)));
    };
    std::string body;
    std::uint32_t count = 0;
    auto facet = [&](int i0, int j0, int i1, int j1, int i2, int j2) {
        body.append(12, '\0'); // nothing reads the normals
        point(i0, j0, body);
        point(i1, j1, body);
        point(i2, j2, body);
        body.append(2, '\0');
        ++count;
    };
    for (int i = 0; i < parallels; ++i)
        for (int j = 0; j < meridians; ++j) {
            // At a pole one edge of the grid cell shrinks to a point, so the triangle on that edge
            // is left out. This gives 2 · meridians · (parallels - 1) facets: 998 000 for 1000 by
            // 500. Both corner orders turn counter-clockwise seen from outside.
            if (i > 0) facet(i, j, i + 1, j, i, j + 1);
            if (i < parallels - 1) facet(i + 1, j, i + 1, j + 1, i, j + 1);
        }
    std::string head(80, ' ');
    for (int i = 0; i < 4; ++i)
        head += static_cast<char>((count >> (8 * i)) & 0xffu);
    std::ofstream out(path_, std::ios::binary);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
}

SphereFile::~SphereFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

const std::filesystem::path& millionFacetSphere() {
    static const SphereFile file(1000, 500, 50, "sphere1m");
    return file.path();
}

const std::filesystem::path& hundredThousandFacetSphere() {
    static const SphereFile file(224, 224, 25, "sphere100k");
    return file.path();
}

} // namespace vek::bench
