#include "base/Layer.hpp"
#include "model/SlicerClassify.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace vek {
namespace {

float round4(double v) {
    return static_cast<float>(std::round(v * 10000.0) / 10000.0);
}

// A frame round a lattice of triangles (given a fourth vertex when visited), squares and
// diamonds in both orientations (about half are turned round), ends at 4 decimals off a
// half-unit grid so that rays run through neighbours' vertices, rings of two vertices that
// stay undecided, and an open chain. Enough edges that the indexed classification files
// them.
std::unique_ptr<Layer> latticeLayer() {
    auto layer = std::make_unique<Layer>();
    layer->contours.append(test::makeRing({{-40, -40}, {40, -40}, {40, 40}, {-40, 40}}));
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j) {
            const float x = 6.5f * static_cast<float>(i);
            const float y = 6.5f * static_cast<float>(j) + ((i % 2 != 0) ? 1.5f : 0.0f);
            const float e = round4(0.0137 * ((i * 7 + j * 3 + 20) % 5));
            switch ((i * 3 + j + 40) % 5) {
            case 0:
                layer->contours.append(
                    test::makeRing({{x, y}, {x + 3 + e, y + 1.5f - e}, {x + 0.5f - e, y + 3 + e}}));
                break;
            case 1:
                layer->contours.append(
                    test::makeRing({{x, y}, {x + 0.5f - e, y + 3 + e}, {x + 3 + e, y + 1.5f - e}}));
                break;
            case 2:
                layer->contours.append(
                    test::makeRing({{x, y}, {x + e, y + 3}, {x + 3, y + 3 - e}, {x + 3, y}}));
                break;
            case 3:
                layer->contours.append(test::makeRing(
                    {{x + 1.5f, y}, {x + 3, y + 1.5f + e}, {x + 1.5f, y + 3}, {x, y + 1.5f}}));
                break;
            default:
                layer->contours.append(test::makeRing({{x, y}, {x + 1 + e, y + 1}}));
                break;
            }
        }
    auto* open = new Contour();
    open->setRing(test::makeChain({{35, -35}, {36, -34}, {35, -33}}));
    open->isOpen = true;
    layer->contours.append(open);
    return layer;
}

std::string describe(const Layer& layer) {
    std::ostringstream out;
    for (const Contour& c : layer.contours) {
        out << c.classification << (c.isOpen ? " open:" : ":");
        for (const auto& [x, y] : test::ringPoints(c))
            out << ' ' << x << ',' << y;
        out << '\n';
    }
    return out.str();
}

// The indexed classification decides, turns and extends every contour as the plain one
// does, and reports the same.
TEST(ClassifyLayer, IndexedMatchesThePlainTests) {
    const auto plain = latticeLayer();
    const auto indexed = latticeLayer();
    test::RecordingReporter plainMessages;
    test::RecordingReporter indexedMessages;
    const bool plainComplete = classifyLayer(*plain, 3, plainMessages, false);
    const bool indexedComplete = classifyLayer(*indexed, 3, indexedMessages, true);
    EXPECT_EQ(indexedComplete, plainComplete);
    EXPECT_EQ(describe(*indexed), describe(*plain));
    ASSERT_EQ(indexedMessages.entries.size(), plainMessages.entries.size());
    for (std::size_t k = 0; k < plainMessages.entries.size(); ++k)
        EXPECT_EQ(indexedMessages.entries[k].message.text, plainMessages.entries[k].message.text);
    // The fixture reaches every path: decisions both ways, given-up rings, the open chain.
    const std::string d = describe(*plain);
    EXPECT_NE(d.find("1:"), std::string::npos);
    EXPECT_NE(d.find("2:"), std::string::npos);
    EXPECT_NE(d.find("open:"), std::string::npos);
}

} // namespace
} // namespace vek
