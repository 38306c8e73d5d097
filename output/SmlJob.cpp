/*
 * Turns a sliced solid into an SML job: header, raft layers from the lowest up, part layers,
 * trailer. Each layer is split into blocks, one for each path or contour, and a block moves to the
 * start, lowers the head, sets the deposition parameters, deposits, goes to the exit point and
 * lifts again. The layer and path numbers run on from the raft into the part, and several commands
 * depend on whether the layer number is odd. `begin` must come first, since it resets those
 * counters, and `finish` last; both the raft loop and the part layers stop once the writer has
 * failed.
 */
#include "output/SmlJob.hpp"

#include "output/DepositionOrder.hpp"
#include "output/ExitPoint.hpp"
#include "output/NumberFormat.hpp"
#include "output/SmlCodes.hpp"

#include <algorithm>
#include <vector>

namespace vek {
namespace {

// Lift and lowering of the head around every part path, thousandths of an inch.
constexpr std::int32_t PART_Z_STEP = 52;
// Extra lift before the first path of every raft layer above the lowest.
constexpr std::int32_t RAFT_LAYER_LIFT = 20;
// SR argument, written once, at the first path of the second raft layer.
constexpr std::int32_t SECOND_RAFT_SPEED = 1500;
// WA argument written between the two runs of a broken path.
constexpr float BREAK_WAIT = 0.4f;

bool isOdd(int n) {
    return n % 2 != 0;
}

} // namespace

SmlJob::SmlJob(std::string path, SmlClock clock) : writer_(std::move(path), std::move(clock)) {}

WriteResult SmlJob::generateJob(const Solid& solid) {
    begin(solid);
    for (const Layer& layer : solid.layers)
        writePartLayer(layer);
    return finish();
}

void SmlJob::begin(const Solid& solid) {
    // The list holds the support layers top first; the raft is built from the lowest up.
    std::vector<const Layer*> raft;
    for (const Layer& layer : solid.supportLayers)
        raft.push_back(&layer);
    std::reverse(raft.begin(), raft.end());

    layerNumber_ = 0;
    pathNumber_ = 0;
    // Raft and part together, to match `layerNumber_`, which is not reset between them.
    // writeRasterBlock uses it to recognise the last layer.
    totalLayers_ = solid.layers.count() + solid.supportLayers.count();
    writer_.writeHeader();
    for (const Layer* layer : raft) {
        if (writer_.failed()) break;
        writeRaftLayer(*layer);
    }
    // Without a raft no tip change is written before the part.
    afterRaft_ = !raft.empty();
}

WriteResult SmlJob::finish() {
    writer_.writeTrailer();
    return writer_.finish();
}

void SmlJob::writeRaftLayer(const Layer& layer) {
    // The counter is still 0 only before the lowest raft layer, so this preparation is written
    // once.
    if (layerNumber_ == 0) {
        writer_.writeTipChange(Tip::Support);
        writer_.writePurge();
        writer_.writeAC(sml::AC_RAFT);
    }
    ++layerNumber_;
    writeNumbered("#Camada de suporte n_", layerNumber_);
    if (layerNumber_ != 1 && isOdd(layerNumber_)) writer_.writeXD12(sml::XD12_LAYER_MARK);
    const int np = layer.supportPaths.count();
    int j = 0;
    bool firstPath = true;
    for (const Path* path : fdmSupportOrder(layer)) {
        // Skipped before `j` is raised, so an empty path uses up no number and the next one can
        // still be the first.
        if (path->head == nullptr) continue;
        writeSupportBlock(*path, ++j, np, firstPath);
        firstPath = false;
    }
}

// `j` counts from 1 and `np` is the layer's number of support paths; the first and the last path
// of a layer carry extra commands.
void SmlJob::writeSupportBlock(const Path& path, int j, int np, bool firstPath) {
    const int L = layerNumber_;
    const int r = L - 1;
    writeCounted("#Deposicao de suporte ", j, np);
    writer_.writeMA(path.head->x, path.head->y);
    writer_.writeXD209();
    writer_.writeVS(sml::PATH_NUMBER_REGISTER, ++pathNumber_);
    if (L > 1 && firstPath) writer_.writeMZ(RAFT_LAYER_LIFT);
    // The first path of a higher layer undoes the lift that ended the layer below, so it takes
    // that layer's step. For layer 2: up 20, down raftZStep(0), which leaves the head 20 above the
    // height of layer 1. Its later paths go down and up by raftZStep(1).
    writer_.writeMZ(-raftZStep(firstPath && r != 0 ? r - 1 : r));
    if (L == 2 && firstPath) writer_.writeSR(SECOND_RAFT_SPEED);
    if (j == 1) {
        if (isOdd(L) || L == 2) {
            writer_.writePC(sml::ON);
            writer_.writeVS(sml::LAYER_PAIR_REGISTER, sml::ON);
        }
    } else {
        // Only the layer's first path sets the deposition parameters.
        writer_.writeCommentMark();
    }
    writePD(raftRow(r));
    writer_.writeStartDeposit();
    writePathVertices(path);
    writer_.writeEndDeposit();
    // Over the first five layers the span opens at 1, 2, 3 and 5 and closes at 1, 2, 4 and 5, so
    // only 3 and 4 share one.
    if ((!isOdd(L) || L == 1 || L == 5) && j == np) {
        writer_.writePC(sml::OFF);
        writer_.writeVS(sml::LAYER_PAIR_REGISTER, sml::OFF);
    }
    writer_.writeVM(sml::VM_AFTER_DEPOSIT);
    const Vertex exit = pathExitPoint(path);
    writer_.writeMA(exit.x, exit.y, MoveMark::Exit);
    writer_.writeMZ(raftZStep(r));
}

void SmlJob::writePartLayer(const Layer& layer) {
    if (writer_.failed()) return;
    // The previous class is passed in as well. It may have been raised by a cross raster path of
    // the layer before, so the order of the layers matters.
    thicknessClass_ = thicknessClass(layer.params.layerThickness(), thicknessClass_);
    // The part is built with the main tip: change back once, above the raft.
    if (afterRaft_) {
        writer_.writeTipChange(Tip::Main);
        writer_.writePurge();
        afterRaft_ = false;
    }
    ++layerNumber_;
    writeNumbered("#Camada da peca n_", layerNumber_);
    // Above a raft of five layers, 6 is the first part layer; the marks then start at layer 8.
    if (!isOdd(layerNumber_) && layerNumber_ != 6) writer_.writeXD12(sml::XD12_LAYER_MARK);
    const int nC = layer.contourPasses.count();
    // Both kinds of raster share the counter `q`, so their total must cover both for `q == nR` to
    // mark the last one.
    const int nR = layer.rasterPaths.count() + layer.crossRasterPaths.count();
    int j = 0;
    int q = 0;
    bool firstContour = true;
    // A block holds either a contour or a path; `path` is used without a test whenever `contour`
    // is null.
    for (const LayerBlock& block : fdmPartOrder(layer)) {
        if (block.contour != nullptr) {
            if (block.contour->start == nullptr) continue;
            writeContourBlock(layer, *block.contour, ++j, nC, firstContour);
            firstContour = false;
        } else if (block.path->head != nullptr) {
            writeRasterBlock(layer, *block.path, block.source == BlockSource::CrossRaster, ++q, nR);
        }
    }
}

void SmlJob::writeContourBlock(const Layer& layer, const Contour& contour, int j, int nC,
                               bool firstContour) {
    pathKind_ = PathKind::Contour;
    widthIndex_ = widthIndex(layer.params.contourWidth());
    writeCounted("#Deposicao de contorno ", j, nC);
    const Vertex* start = contour.start;
    writer_.writeMA(start->x, start->y);
    writer_.writeXD209();
    writer_.writeVS(sml::PATH_NUMBER_REGISTER, ++pathNumber_);
    // The rise to the new layer is written once, before the usual lowering. With a layer step of
    // 10 the first contour goes up 10, down 52 and up 52, so the head ends 10 higher than it
    // began.
    if (firstContour) writer_.writeMZ(layerZStep(thicknessClass_));
    writer_.writeMZ(-PART_Z_STEP);
    if (j == 1 && !isOdd(layerNumber_)) {
        writer_.writePC(sml::ON);
        writer_.writeVS(sml::LAYER_PAIR_REGISTER, sml::ON);
    }
    writePD(depositionRow(thicknessClass_, pathKind_, widthIndex_));
    writer_.writeStartDeposit();
    const Vertex* v = start;
    // Handles a ring, which comes back to `start`, as well as a chain that ends in null. The start
    // is then written once more to close the outline: A, B, C gives A, B, C, A.
    do {
        writer_.writeMA(v->x, v->y);
        v = v->next;
    } while (v != nullptr && v != start);
    writer_.writeMA(start->x, start->y);
    writer_.writeEndDeposit();
    writer_.writeVM(sml::VM_AFTER_DEPOSIT);
    const Vertex exit = contourExitPoint(contour);
    writer_.writeMA(exit.x, exit.y, MoveMark::Exit);
    writer_.writeMZ(PART_Z_STEP);
}

void SmlJob::writeRasterBlock(const Layer& layer, const Path& path, bool cross, int q, int nR) {
    // A thick raster is deposited with the thickest class, and so is the rest of its layer.
    if (cross) thicknessClass_ = THICKNESS_CLASSES - 1;
    pathKind_ = PathKind::Raster;
    widthIndex_ = widthIndex(layer.params.rasterWidth());
    writeCounted("#Deposicao de raster ", q, nR);
    writer_.writeMA(path.head->x, path.head->y);
    writer_.writeXD209();
    writer_.writeVS(sml::PATH_NUMBER_REGISTER, ++pathNumber_);
    writer_.writeMZ(-PART_Z_STEP);
    writePD(depositionRow(thicknessClass_, pathKind_, widthIndex_));
    writer_.writeStartDeposit();
    writePathVertices(path);
    writer_.writeEndDeposit();
    // An even layer normally leaves the span open for the odd one above. If it is the last, as
    // layer 12 of 12, nothing follows to close it, so it closes the span itself.
    if ((isOdd(layerNumber_) || layerNumber_ == totalLayers_) && q == nR) {
        writer_.writePC(sml::OFF);
        writer_.writeVS(sml::LAYER_PAIR_REGISTER, sml::OFF);
    }
    writer_.writeVM(sml::VM_AFTER_DEPOSIT);
    const Vertex exit = pathExitPoint(path);
    writer_.writeMA(exit.x, exit.y, MoveMark::Exit);
    writer_.writeMZ(PART_Z_STEP);
}

void SmlJob::writePathVertices(const Path& path) {
    // The travel starts from zero here, so the length of an earlier path cannot cause a break in
    // this one.
    writer_.resetTravel();
    const Vertex* v = path.head;
    while (v != nullptr) {
        writer_.writeMA(v->x, v->y);
        if (writer_.addTravel(*v)) {
            // The vertex ends this run and, written again, starts the next one.
            writer_.writeText("#BREAK\r\n");
            writer_.writeEndDeposit();
            writer_.writeVM(sml::VM_AFTER_DEPOSIT);
            writer_.writeWA(BREAK_WAIT);
            writer_.writeStartDeposit();
            // `v` is not advanced. For A, B, C with a break at B the moves are A, B, then B, C in
            // the new run. The loop ends only because addTravel does not ask for a break at the
            // same vertex for ever.
            continue;
        }
        v = v->next;
    }
}

// The row needs at least seven entries in this order: flow, PD argument, first move, then two
// pairs. A flow entry of 35 becomes 0.35; the cast comes before the division, so the fraction is
// kept.
void SmlJob::writePD(const DepositionRow& row) {
    // The table holds the flow in hundredths.
    writer_.writePD({.flow = static_cast<float>(row[0]) / 100.0f,
                     .pdArgument = row[1],
                     .firstMoveY = row[2],
                     .secondMove = {row[3], row[4]},
                     .thirdMove = {row[5], row[6]}});
}

void SmlJob::writeNumbered(std::string_view prefix, int number) {
    std::string line(prefix);
    appendInt(line, number);
    line.append("\r\n");
    writer_.writeText(line);
}

// Gives lines such as "#Deposicao de raster 2 de 5", where `count` starts at 1.
void SmlJob::writeCounted(std::string_view prefix, int count, int of) {
    std::string line(prefix);
    appendInt(line, count);
    line.append(" de ");
    appendInt(line, of);
    line.append("\r\n");
    writer_.writeText(line);
}

} // namespace vek
