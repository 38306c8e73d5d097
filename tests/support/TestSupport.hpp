#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Messages.hpp"
#include "base/Reporter.hpp"

#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vek::test {

// Folder of the real STL models: VEK_MODELS_DIR when set, else the one the build names.
std::filesystem::path modelsDir();
std::filesystem::path modelPath(const std::string& name);
// The variable that lets a run without the models folder pass: the tests that need the
// folder then skip themselves.
inline constexpr const char* ALLOW_MISSING_MODELS = "VEK_ALLOW_MISSING_MODELS";
// Whether the models folder is there. When it is not, the calling test fails (a green run
// must not hide that the models were never read) unless ALLOW_MISSING_MODELS is set to 1;
// either way the test is then to skip itself:
//     if (!test::haveModels()) GTEST_SKIP() << "no models folder";
bool haveModels();
// The STL files of the models folder (.stl and .STL), sorted by name.
std::vector<std::filesystem::path> modelFiles();

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// The date line of the jobs a test writes, fixed: 15 December 2026.
std::tm fixedJobDate();

void writeFile(const std::filesystem::path& p, const std::string& bytes);
std::string readFile(const std::filesystem::path& p);

// An open chain through the points in the given order (prev and next linked), as new
// vertices; null for no points.
Vertex* makeChain(const std::vector<std::pair<float, float>>& points, float z = 0);
// A closed ring through the points in the given order (z = 0), as a new contour.
Contour* makeRing(const std::vector<std::pair<float, float>>& points, float z = 0);
// The points of a ring from its start, in ring order.
std::vector<std::pair<float, float>> ringPoints(const Contour& c);

// Records every message it is given.
class RecordingReporter final : public Reporter {
  public:
    struct Entry {
        Message message;
        int layer;
    };
    void report(const Message& message, int layer) override { entries.push_back({message, layer}); }
    std::vector<Entry> entries;
};

} // namespace vek::test
