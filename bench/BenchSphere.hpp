#pragma once

#include <filesystem>
#include <string>

namespace vek::bench {

// A binary STL of a latitude-longitude sphere, written once into the temporary folder and
// removed when the object goes. meridians × parallels bands give about
// 2 · meridians · (parallels − 1) facets.
class SphereFile {
  public:
    SphereFile(int meridians, int parallels, double radius, const std::string& tag);
    ~SphereFile();
    SphereFile(const SphereFile&) = delete;
    SphereFile& operator=(const SphereFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Radius 50 mm, 1000 × 500 bands: 998 000 facets, 394 layers at 0.254 mm.
const std::filesystem::path& millionFacetSphere();
// Radius 25 mm, 224 × 224 bands: 99 904 facets, 196 layers at 0.254 mm.
const std::filesystem::path& hundredThousandFacetSphere();

} // namespace vek::bench
