/*
 * Opens the path in append mode and finishes the file at once, with no text added.
 */
#include "output/ctrlSLSHPGLWriter.hpp"

#include "output/OutputFile.hpp"

namespace vek {

HpglWriter::HpglWriter(const Solid& solid, std::string path)
    : solid_(solid), path_(std::move(path)) {}

WriteResult HpglWriter::writePlot() {
    OutputFile file(path_, OutputFile::Mode::Append);
    return file.finish();
}

} // namespace vek
