/*
 * Checks the layer orders against slow reference walks that search the lists once for each number.
 * Random layers go to both the tested functions and the plain walks, whose results must be equal.
 * Small layers built by hand then show single edge cases. The part order takes every number from
 * zero to the path count, while the Kavon order starts at one and ends at the first missing
 * number.
 */
#include "WriterTestSupport.hpp"

#include "output/DepositionOrder.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace vek {
namespace {

// The orders as the writers describe them: a walk over the numbers, searching the lists.
std::vector<LayerBlock> plainFdmPartOrder(const Layer& layer) {
    // Numbers run from 0 to the count of all part paths. With two contours and one raster n is 3,
    // so a path numbered 4 or -1 is left out.
    const int n =
        layer.contourPasses.count() + layer.rasterPaths.count() + layer.crossRasterPaths.count();
    std::vector<LayerBlock> out;
    for (int k = 0; k <= n; ++k) {
        // At equal numbers contours go before rasters and rasters before cross rasters; within one
        // list, repeats keep their list order.
        for (const Contour& c : layer.contourPasses)
            if (c.sequenceNumber == k) out.push_back({BlockSource::Contour, &c, nullptr});
        for (const Path& p : layer.rasterPaths)
            if (p.sequenceNumber == k) out.push_back({BlockSource::Raster, nullptr, &p});
        if (!layer.crossRasterPaths.empty())
            for (const Path& p : layer.crossRasterPaths)
                if (p.sequenceNumber == k) out.push_back({BlockSource::CrossRaster, nullptr, &p});
    }
    return out;
}

std::vector<const Path*> plainFdmSupportOrder(const Layer& layer) {
    std::vector<const Path*> out;
    // The bound is the support count alone: of two support paths, one numbered 3 is dropped.
    for (int k = 0; k <= layer.supportPaths.count(); ++k)
        for (const Path& p : layer.supportPaths)
            if (p.sequenceNumber == k) out.push_back(&p);
    return out;
}

std::vector<LayerBlock> plainKavonOrder(const Layer& layer) {
    std::vector<LayerBlock> out;
    // No upper bound is needed, since finite lists must lack some number and the break below then
    // ends the walk.
    for (int i = 1;; ++i) {
        const Contour* contour = nullptr;
        const Path* raster = nullptr;
        // The null test keeps the first contour with this number; later repeats are dropped,
        // unlike in the part order above.
        for (const Contour& c : layer.contourPasses)
            if (contour == nullptr && c.sequenceNumber == i) contour = &c;
        for (const Path& p : layer.rasterPaths)
            if (raster == nullptr && p.sequenceNumber == i) raster = &p;
        if (contour == nullptr && raster == nullptr) break;
        if (contour != nullptr) out.push_back({BlockSource::Contour, contour, nullptr});
        if (raster != nullptr) out.push_back({BlockSource::Raster, nullptr, raster});
    }
    return out;
}

// A layer with up to `most` paths per list, numbered at random from -1 to beyond the
// path count, with repeats and gaps; numbering 1..n without gaps when `dense` is set.
std::unique_ptr<Layer> randomLayer(std::mt19937& rng, int most, bool dense) {
    std::uniform_int_distribution<int> count(0, most);
    auto layer = std::make_unique<Layer>();
    const int nC = count(rng), nR = count(rng), nX = count(rng) / 2, nS = count(rng);
    std::vector<int> numbers;
    for (int i = 1; i <= nC + nR + nX; ++i)
        numbers.push_back(i);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::uniform_int_distribution<int> anyNumber(-1, nC + nR + nX + 2);
    std::size_t next = 0;
    // Contours and rasters draw nC + nR numbers from a list of nC + nR + nX, so the index stays in
    // range.
    auto number = [&] { return dense ? numbers[next++] : anyNumber(rng); };
    for (int i = 0; i < nC; ++i) {
        auto* c = new Contour();
        c->sequenceNumber = number();
        layer->contourPasses.append(c);
    }
    for (int i = 0; i < nR; ++i) {
        auto* p = new Path(nullptr);
        p->sequenceNumber = number();
        layer->rasterPaths.append(p);
    }
    for (int i = 0; i < nX; ++i) {
        auto* p = new Path(nullptr);
        // Zero puts these paths ahead of all numbered ones in the part order of a dense layer.
        p->sequenceNumber = dense ? 0 : number();
        layer->crossRasterPaths.append(p);
    }
    std::uniform_int_distribution<int> supportNumber(-1, nS + 2);
    for (int i = 0; i < nS; ++i) {
        auto* p = new Path(nullptr);
        p->sequenceNumber = supportNumber(rng);
        layer->supportPaths.append(p);
    }
    return layer;
}

TEST(DepositionOrder, BucketedOrdersEqualThePlainWalks) {
    // The fixed seed repeats the same layers on each run, so a reported round can be run again.
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        const bool dense = round % 3 == 0;
        const auto layer = randomLayer(rng, round < 2000 ? 6 : 40, dense);
        ASSERT_EQ(fdmPartOrder(*layer), plainFdmPartOrder(*layer)) << "round " << round;
        ASSERT_EQ(fdmSupportOrder(*layer), plainFdmSupportOrder(*layer)) << "round " << round;
        ASSERT_EQ(kavonOrder(*layer), plainKavonOrder(*layer)) << "round " << round;
    }
}

TEST(DepositionOrder, ThickRasterAtNumberZeroComesFirst) {
    Layer layer;
    layer.contourPasses.append(test::makeNumberedRing({{0, 0}, {1, 0}, {1, 1}}, 1));
    layer.rasterPaths.append(test::makePath({{0, 0}, {1, 0}}, 2));
    layer.crossRasterPaths.append(test::makePath({{0, 1}, {1, 1}}, 0));
    const std::vector<LayerBlock> order = fdmPartOrder(layer);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].source, BlockSource::CrossRaster);
    EXPECT_EQ(order[1].source, BlockSource::Contour);
    EXPECT_EQ(order[2].source, BlockSource::Raster);
}

TEST(DepositionOrder, UnorderedLayerKeepsListOrderInTheJobAndNothingInTheProgram) {
    Layer layer;
    layer.rasterPaths.append(test::makePath({{0, 0}, {1, 0}}, 0));
    layer.contourPasses.append(test::makeNumberedRing({{0, 0}, {1, 0}, {1, 1}}, 0));
    // Both paths have number 0, so the source decides: the contour comes first though the raster
    // was appended before it.
    const std::vector<LayerBlock> order = fdmPartOrder(layer);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].source, BlockSource::Contour);
    EXPECT_EQ(order[1].source, BlockSource::Raster);
    // This walk starts at 1, so paths numbered 0 are never reached.
    EXPECT_TRUE(kavonOrder(layer).empty());
}

TEST(DepositionOrder, ProgramStopsAtTheFirstGap) {
    Layer layer;
    for (int seq : {1, 2, 4})
        layer.rasterPaths.append(test::makePath({{0, 0}, {1, 0}}, seq));
    const std::vector<LayerBlock> order = kavonOrder(layer);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].path->sequenceNumber, 1);
    EXPECT_EQ(order[1].path->sequenceNumber, 2);
}

} // namespace
} // namespace vek
