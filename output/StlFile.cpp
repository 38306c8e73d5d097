/*
 * Saves a solid as binary or ASCII STL: the bytes are built completely in memory before the output
 * file is opened, then written in one call.
 */
#include "output/StlFile.hpp"

#include "model/StlWriter.hpp"
#include "output/OutputFile.hpp"

namespace vek {

namespace {

WriteResult writeWhole(const std::string& path, const std::string& bytes) {
    OutputFile file(path);
    // After a failed open, finish supplies the result.
    if (file.failed()) return file.finish();
    file.write(bytes);
    return file.finish();
}

} // namespace

WriteResult writeBinaryStl(const std::string& path, const Solid& solid) {
    return writeWhole(path, binaryStl(solid));
}

WriteResult writeAsciiStl(const std::string& path, const Solid& solid) {
    return writeWhole(path, asciiStl(solid));
}

} // namespace vek
