/*
 * Test helpers that locate the model files, provide scratch folders, move whole files to and from
 * strings, and turn coordinate lists into linked vertices and back. modelPath and modelFiles build
 * on modelsDir; call haveModels before modelFiles, since listing a missing folder throws. makeRing
 * closes the chain that makeChain builds, and ringPoints walks such a ring back into coordinates.
 */
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace vek::test {

std::filesystem::path modelsDir() {
    if (const char* env = std::getenv("VEK_MODELS_DIR")) return env;
    return VEK_MODELS_DIR;
}

std::filesystem::path modelPath(const std::string& name) {
    return modelsDir() / name;
}

bool haveModels() {
    const std::filesystem::path dir = modelsDir();
    if (std::filesystem::is_directory(dir)) return true;
    const char* allow = std::getenv(ALLOW_MISSING_MODELS);
    // Only the exact value "1" counts as permission. ADD_FAILURE does not leave the function, so
    // false is returned either way.
    if (allow == nullptr || std::string_view(allow) != "1")
        ADD_FAILURE() << "the models folder " << dir << " is missing; set " << ALLOW_MISSING_MODELS
                      << "=1 to let the tests that need it skip";
    return false;
}

std::vector<std::filesystem::path> modelFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(modelsDir())) {
        const std::string ext = e.path().extension().string();
        if (ext == ".stl" || ext == ".STL") files.push_back(e.path());
    }
    // Directory iteration has no specified order; sorting keeps runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vek-test-" + std::to_string(rd()));
        // False means the folder already exists, so another number is tried; other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which would terminate the
    // program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::tm fixedJobDate() {
    std::tm t{};
    // Years count from 1900 and months from 0, so 126 and 11 mean December 2026.
    t.tm_year = 126;
    t.tm_mon = 11;
    t.tm_mday = 15;
    return t;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Vertex* makeChain(const std::vector<std::pair<float, float>>& points, float z) {
    Vertex* first = nullptr;
    Vertex* last = nullptr;
    for (const auto& [x, y] : points) {
        auto* v = new Vertex(x, y, z);
        if (first == nullptr)
            first = v;
        else {
            last->next = v;
            v->prev = last;
        }
        last = v;
    }
    return first;
}

Contour* makeRing(const std::vector<std::pair<float, float>>& points, float z) {
    auto* c = new Contour();
    Vertex* first = makeChain(points, z);
    if (first != nullptr) {
        Vertex* last = first;
        while (last->next != nullptr)
            last = last->next;
        // A single point ends up linked to itself both ways.
        last->next = first;
        first->prev = last;
    }
    c->setRing(first);
    return c;
}

std::vector<std::pair<float, float>> ringPoints(const Contour& c) {
    std::vector<std::pair<float, float>> out;
    // The walk stops before returning to the start: A, B, C, back to A gives three points. A null
    // start gives none.
    for (Vertex* v = c.start; v != nullptr; v = (v->next == c.start) ? nullptr : v->next)
        out.emplace_back(v->x, v->y);
    return out;
}

} // namespace vek::test
