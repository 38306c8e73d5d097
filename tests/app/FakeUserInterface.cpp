/*
 * Builds a box as a binary STL file and scripts two dialogs of the fake user interface. The facets
 * gather in one string that goes to disk in a single write. The dialog runners press the buttons
 * as the fake's public fields tell them and store each result there for the test to read.
 */
#include "FakeUserInterface.hpp"

#include "app/EstimadorDeTempo.hpp"
#include "app/OpMaquinaDlg.hpp"

#include <array>
#include <cstring>
#include <fstream>

namespace vek::test {

namespace {

using P = std::array<float, 3>;

void putFloat(std::string& out, float v) {
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

void putFacet(std::string& out, const P& a, const P& b, const P& c) {
    // The normal stays zero, so the facing of a facet rests on the order of its corners alone.
    for (int i = 0; i < 3; ++i)
        putFloat(out, 0.0f);
    for (const P* p : {&a, &b, &c})
        for (float v : *p)
            putFloat(out, v);
    out.append(2, '\0');
}

} // namespace

void writeBoxStl(const std::filesystem::path& path, float x0, float y0, float z0, float x1,
                 float y1, float z1) {
    const P c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                    {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    // Outward-facing triangles, counter-clockwise seen from outside.
    const int tris[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                             {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    // 80 header bytes, 4 for the count and 12 × 50 for the facets make 684 bytes. The blanks keep
    // the header from starting with "solid", the mark of a text STL.
    std::string out(80, ' ');
    const std::uint32_t count = 12;
    char b[4];
    std::memcpy(b, &count, 4);
    out.append(b, 4);
    for (const auto& t : tris)
        putFacet(out, c[t[0]], c[t[1]], c[t[2]]);
    std::ofstream(path, std::ios::binary) << out;
}

void FakeUserInterface::runEstimatorDialog(EstimadorDeTempo& dialog) {
    // The text before the first press is kept too, so a run adds one more text than seconds.
    estimateTexts.push_back(dialog.resultText());
    for (int i = 0; i < estimatePresses; ++i) {
        estimateSeconds.push_back(dialog.estimate());
        estimateTexts.push_back(dialog.resultText());
    }
}

bool FakeUserInterface::runMachineOptionsDialog(OpMaquinaDlg& dialog, MachineOptions& machine) {
    if (!machineOptionsEdit) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The edit runs again after a refusal, so it can correct the fields on its second call.
        machineOptionsEdit(dialog);
        const auto problem = dialog.accept(machine);
        if (!problem) return true;
        machineOptionsRefusals.push_back(*problem);
    }
    return false;
}

} // namespace vek::test
