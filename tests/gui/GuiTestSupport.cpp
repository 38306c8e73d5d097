/*
 * Prepares the main window that the GUI tests drive and writes box models for them as binary STL.
 */
#include "GuiTestSupport.hpp"

#include "gui/CVEKView.hpp"
#include "support/TestSupport.hpp"

#include <QCoreApplication>

#include <array>
#include <cstring>

namespace vek::test {

TestWindow::TestWindow() : frame(std::make_unique<gui::CMainFrame>()) {
    // The dialogs keep a reference to shown, which is declared before frame and therefore outlives
    // the window.
    frame->setDialogs(std::make_unique<AnsweringDialogs>(shown));
    // The window lays out its parts once; after that the view keeps the size it is given.
    QCoreApplication::processEvents();
    frame->view().resize(1000, 800);
}

void writeBox(const std::filesystem::path& path, float x, float y, float z) {
    using P = std::array<float, 3>;
    const P c[8] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0},
                    {0, 0, z}, {x, 0, z}, {x, y, z}, {0, y, z}};
    // Counter-clockwise seen from outside.
    const int faces[12][3] = {{0, 2, 1}, {0, 3, 2}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
    // Header of 80 bytes, a count of 4, then 50 bytes per triangle: 684 bytes for the 12 faces.
    // Numbers are copied as they lie in memory, which suits the format on little-endian machines.
    std::string bytes(80, ' ');
    const std::uint32_t count = 12;
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (const auto& f : faces) {
        // The normal is left zero, so only the corner order tells the outside.
        const float normal[3] = {0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(normal), 12);
        for (int i : f)
            bytes.append(reinterpret_cast<const char*>(c[i].data()), 12);
        bytes.append(2, '\0');
    }
    writeFile(path, bytes);
}

} // namespace vek::test
