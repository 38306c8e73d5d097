#pragma once

#include "base/Solid.hpp"
#include "output/DepositionTable.hpp"
#include "output/SmlWriter.hpp"
#include "output/WriteResult.hpp"

#include <string>

namespace vek {

// Turns a filled FDM process into the SML job of an FDM 2000 modeler: the header, the
// raft (the support layers from the lowest up), the part layers from the first up and the
// trailer. Within a layer the paths go in the order of their sequence numbers; each path
// is preceded by its deposition parameter line (PD) and left towards its exit point.
class SmlJob {
  public:
    // Prepares the file at `path`; the old file stays until the job is complete.
    explicit SmlJob(std::string path, SmlClock clock = localNow);

    // Writes the whole job and closes the file. Reads the solid only. The raft is built
    // with the support tip, and the tip changes back to the main tip (with a purge) once,
    // before the first part layer; a part without raft keeps the main tip throughout.
    // Support layers beyond the fifth take the raft row and Z step of the fifth.
    WriteResult generateJob(const Solid& solid);

    // The same job written as the part layers come, for a caller that plans them one by one:
    // begin writes the header and the raft of the solid, writePartLayer each part layer in
    // turn from the first up (the solid's layers, all of them), finish the trailer, and it
    // closes the file.
    void begin(const Solid& solid);
    void writePartLayer(const Layer& layer);
    WriteResult finish();

  private:
    void writeRaftLayer(const Layer& layer);
    void writeSupportBlock(const Path& path, int j, int np, bool firstPath);
    void writeContourBlock(const Layer& layer, const Contour& contour, int j, int nC,
                           bool firstContour);
    void writeRasterBlock(const Layer& layer, const Path& path, bool cross, int q, int nR);
    // Deposits the vertices of a raster or support path, breaking long runs.
    void writePathVertices(const Path& path);
    void writePD(const DepositionRow& row);
    // Comment lines: "<prefix><number>" and "<prefix><count> de <of>".
    void writeNumbered(std::string_view prefix, int number);
    void writeCounted(std::string_view prefix, int count, int of);

    SmlWriter writer_;
    int thicknessClass_ = 0;
    PathKind pathKind_ = PathKind::Contour;
    int widthIndex_ = 0;
    int layerNumber_ = 0; // L: raft and part layers counted together, from 1
    int pathNumber_ = 0;  // n of the VS100 command, over the whole job
    int totalLayers_ = 0;
    bool afterRaft_ = false; // the next part layer is the first one above a raft
};

} // namespace vek
