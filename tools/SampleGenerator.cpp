// vek-sample PATH: writes the project's sample part as a binary STL file: an L-shaped
// bracket 40 × 20 × 30 mm (a 5 mm base plate and a 5 mm upright leg) with a round hole of
// 4 mm radius through the plate. The mesh is closed and manifold: every edge is shared by
// exactly two facets, the winding is counter-clockwise seen from outside and every normal
// points out of the material.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Point = std::array<float, 3>;

struct Triangle {
    Point normal;
    Point v[3];
};

// Sizes of the part (mm).
constexpr float LENGTH = 40;    // x, along the base plate
constexpr float WIDTH = 20;     // y
constexpr float HEIGHT = 30;    // z, top of the leg
constexpr float THICKNESS = 5;  // of the plate and of the leg
constexpr float HOLE_X = 22.5f; // centre of the hole, midway along the free plate
constexpr float HOLE_Y = 10;
constexpr float HOLE_RADIUS = 4;
constexpr int HOLE_SEGMENTS = 32; // a multiple of 4: one quarter of the ring per corner

Point sub(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

class Mesh {
  public:
    // Adds the triangle wound so that its normal points along `outward`.
    void add(const Point& a, Point b, Point c, const Point& outward) {
        Point n = cross(sub(b, a), sub(c, a));
        if (dot(n, outward) < 0) {
            std::swap(b, c);
            n = {-n[0], -n[1], -n[2]};
        }
        const float length = std::sqrt(dot(n, n));
        triangles.push_back({{n[0] / length, n[1] / length, n[2] / length}, {a, b, c}});
    }
    void addQuad(const Point& a, const Point& b, const Point& c, const Point& d,
                 const Point& outward) {
        add(a, b, c, outward);
        add(a, c, d, outward);
    }

    std::vector<Triangle> triangles;
};

// The ring of the hole at height z, from angle 0 counter-clockwise.
std::vector<Point> holeRing(float z) {
    std::vector<Point> ring;
    for (int k = 0; k < HOLE_SEGMENTS; ++k) {
        const double a = 2 * 3.14159265358979323846 * k / HOLE_SEGMENTS;
        ring.push_back({static_cast<float>(HOLE_X + HOLE_RADIUS * std::cos(a)),
                        static_cast<float>(HOLE_Y + HOLE_RADIUS * std::sin(a)), z});
    }
    return ring;
}

// A horizontal rectangle x0..x1 × 0..WIDTH with the hole cut out. Each corner fans over the
// quarter of the ring that faces it; one triangle per side joins two corners to the ring
// vertex straight across, so the rectangle's sides keep their two corners only.
void addPlateFace(Mesh& mesh, float x0, float x1, float z, const Point& outward) {
    const std::vector<Point> ring = holeRing(z);
    const Point corners[4] = {{x1, WIDTH, z}, {x0, WIDTH, z}, {x0, 0, z}, {x1, 0, z}};
    const int quarter = HOLE_SEGMENTS / 4;
    for (int c = 0; c < 4; ++c) {
        // corner c faces the quarter from c × 90° to (c + 1) × 90°
        for (int k = c * quarter; k < (c + 1) * quarter; ++k)
            mesh.add(corners[c], ring[k], ring[(k + 1) % HOLE_SEGMENTS], outward);
        mesh.add(corners[c], corners[(c + 1) % 4], ring[((c + 1) * quarter) % HOLE_SEGMENTS],
                 outward);
    }
}

Mesh bracket() {
    Mesh mesh;
    // The two L-shaped sides, fanned from the outer corner of the bend.
    const float profile[6][2] = {
        {0, 0},     {LENGTH, 0}, {LENGTH, THICKNESS}, {THICKNESS, THICKNESS}, {THICKNESS, HEIGHT},
        {0, HEIGHT}};
    for (const float y : {0.0f, WIDTH}) {
        const Point outward = {0, y == 0 ? -1.0f : 1.0f, 0};
        for (int i = 1; i < 5; ++i)
            mesh.add({profile[0][0], y, profile[0][1]}, {profile[i][0], y, profile[i][1]},
                     {profile[i + 1][0], y, profile[i + 1][1]}, outward);
    }
    addPlateFace(mesh, 0, LENGTH, 0, {0, 0, -1});
    addPlateFace(mesh, THICKNESS, LENGTH, THICKNESS, {0, 0, 1});
    mesh.addQuad({LENGTH, 0, 0}, {LENGTH, WIDTH, 0}, {LENGTH, WIDTH, THICKNESS},
                 {LENGTH, 0, THICKNESS}, {1, 0, 0});
    mesh.addQuad({THICKNESS, 0, THICKNESS}, {THICKNESS, WIDTH, THICKNESS},
                 {THICKNESS, WIDTH, HEIGHT}, {THICKNESS, 0, HEIGHT}, {1, 0, 0});
    mesh.addQuad({0, 0, HEIGHT}, {THICKNESS, 0, HEIGHT}, {THICKNESS, WIDTH, HEIGHT},
                 {0, WIDTH, HEIGHT}, {0, 0, 1});
    mesh.addQuad({0, 0, 0}, {0, WIDTH, 0}, {0, WIDTH, HEIGHT}, {0, 0, HEIGHT}, {-1, 0, 0});
    // The wall of the hole faces its axis.
    const std::vector<Point> bottom = holeRing(0);
    const std::vector<Point> top = holeRing(THICKNESS);
    for (int k = 0; k < HOLE_SEGMENTS; ++k) {
        const int n = (k + 1) % HOLE_SEGMENTS;
        const Point mid = {HOLE_X - (bottom[k][0] + bottom[n][0]) / 2,
                           HOLE_Y - (bottom[k][1] + bottom[n][1]) / 2, 0};
        mesh.addQuad(bottom[k], bottom[n], top[n], top[k], mid);
    }
    return mesh;
}

void putU32(std::string& out, std::uint32_t u) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xffu);
}

void putPoint(std::string& out, const Point& p) {
    for (float c : p)
        putU32(out, std::bit_cast<std::uint32_t>(c));
}

// Binary STL, little-endian, whatever the machine.
std::string binaryStl(const Mesh& mesh) {
    std::string out = "VEK sample part: L bracket with a hole, millimetres";
    out.resize(80, ' ');
    putU32(out, static_cast<std::uint32_t>(mesh.triangles.size()));
    for (const Triangle& t : mesh.triangles) {
        putPoint(out, t.normal);
        for (const Point& p : t.v)
            putPoint(out, p);
        out += std::string(2, '\0');
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vek-sample PATH\nWrites the sample part (an L bracket with a "
                     "hole) as a binary STL file.\n";
        return 2;
    }
    const std::string bytes = binaryStl(bracket());
    std::ofstream file(argv[1], std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "vek-sample: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
