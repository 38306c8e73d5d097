/*
 * Builds triangle meshes in memory and saves them as binary STL files in the system's temporary
 * folder. The shape functions add facets to an StlFile one by one, and its write() then puts the
 * header, count and records on disk. The StlFile objects are held in function-local statics, so a
 * repeated request gets the stored path without a new build, and their destructors remove the
 * files at exit.
 */
#include "BenchMeshes.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace vek::bench {

namespace {

using Point = std::array<double, 3>;

// Facets gather in body_ as finished 50-byte records, because the count precedes them in the file
// and is known only at the end. Call write() once, after the last add().
class StlFile {
  public:
    explicit StlFile(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() /
                ("vek-bench-" + tag + "-" + std::to_string(getpid()) + ".stl")) {}
    ~StlFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    StlFile(const StlFile&) = delete;
    StlFile& operator=(const StlFile&) = delete;

    void add(const Point& a, const Point& b, const Point& c) {
        const Point u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Point w{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The cross product of the two edges follows the right-hand rule, so the corner order
        // alone decides which way the normal points. A facet without area gets a zero normal
        // instead of a division by zero.
        Point n{u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (double& x : n)
            x = length > 0 ? x / length : 0;
        for (const Point* p : {static_cast<const Point*>(&n), &a, &b, &c})
            for (double x : *p)
                putFloat(static_cast<float>(x));
        body_.append(2, '\0');
        ++count_;
    }

    const std::filesystem::path& path() const { return path_; }

    const std::filesystem::path& write() {
        std::string head(80, ' ');
        for (int i = 0; i < 4; ++i)
            head += static_cast<char>((count_ >> (8 * i)) & 0xffu);
        std::ofstream out(path_, std::ios::binary);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(body_.data(), static_cast<std::streamsize>(body_.size()));
        // Assigning a new string frees the buffer, about 50 MB for the million-facet box, which
        // clear() would normally keep for the rest of the run.
        body_ = std::string();
        return path_;
    }

  private:
    void putFloat(float f) {
        const auto u = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i)
            body_ += static_cast<char>((u >> (8 * i)) & 0xffu);
    }

    std::filesystem::path path_;
    std::string body_;
    std::uint32_t count_ = 0;
};

// Two triangles of the quad a b c d, counter-clockwise seen from outside (or inside).
void quad(StlFile& f, const Point& a, const Point& b, const Point& c, const Point& d, bool inward) {
    if (inward) {
        f.add(a, c, b);
        f.add(a, d, c);
    } else {
        f.add(a, b, c);
        f.add(a, c, d);
    }
}

// A box whose faces are k × k grids of squares, its normals outwards or inwards.
void gridBox(StlFile& f, const Point& lo, const Point& hi, int k, bool inward) {
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            // Faces that meet compute their common edge with the same expression, so its points
            // agree and leave no gap. With lo = -20, hi = 20 and k = 204, i = 51 gives -20 + 40 ·
            // 51 / 204 = -10.
            auto at = [&](int i, int j) {
                Point p{};
                p[axis] = side ? hi[axis] : lo[axis];
                p[u] = lo[u] + (hi[u] - lo[u]) * i / k;
                p[v] = lo[v] + (hi[v] - lo[v]) * j / k;
                return p;
            };
            for (int i = 0; i < k; ++i)
                for (int j = 0; j < k; ++j) {
                    // (u, v, axis) is right-handed: u then v turns counter-clockwise seen
                    // from +axis.
                    if (side)
                        quad(f, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), inward);
                    else
                        quad(f, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), inward);
                }
        }
    }
}

} // namespace

const std::filesystem::path& cylinderFile(int facets) {
    static std::map<int, std::unique_ptr<StlFile>> files;
    auto& file = files[facets];
    if (file) return file->path();
    file = std::make_unique<StlFile>("cylinder" + std::to_string(facets));
    // Each side takes four facets, two on the wall and one in each cap: 400 facets give 100 sides.
    // A remainder is dropped.
    const int sides = facets / 4;
    const double r = 20, h = 40;
    std::vector<Point> bottom, top;
    for (int j = 0; j < sides; ++j) {
        const double phi = 2 * M_PI * j / sides;
        bottom.push_back({r * std::cos(phi), r * std::sin(phi), 0});
        top.push_back({r * std::cos(phi), r * std::sin(phi), h});
    }
    for (int j = 0; j < sides; ++j) {
        // The last side wraps to point 0 rather than computing an angle of 2π, so the seam closes
        // on identical coordinates.
        const int n = (j + 1) % sides;
        file->add(bottom[j], bottom[n], top[n]);
        file->add(bottom[j], top[n], top[j]);
        file->add({0, 0, 0}, bottom[n], bottom[j]);
        file->add({0, 0, h}, top[j], top[n]);
    }
    return file->write();
}

const std::filesystem::path& millionFacetBoxWithCavity() {
    static StlFile file("box-cavity");
    // Each box has 12 · 204² = 499 392 facets. The cavity's normals point into the hollow, away
    // from the material.
    static const std::filesystem::path& path = []() -> const std::filesystem::path& {
        gridBox(file, {-20, -20, 0}, {20, 20, 40}, 204, false);
        gridBox(file, {-10, -10, 10}, {10, 10, 30}, 204, true);
        return file.write();
    }();
    return path;
}

} // namespace vek::bench
