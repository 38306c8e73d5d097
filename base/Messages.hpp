#pragma once

#include "base/ProcessStatus.hpp"

#include <string>
#include <string_view>

namespace vek {

// A user-visible message with the caption of its box, both in the language in force.
struct Message {
    std::string text;
    std::string caption;
};

// The system's own texts. Every translated text reaches the user through these.
namespace messages {

// "Foram encontrados contornos abertos! [Fatia: 7]" and where, with 4 decimals:
// " [x: 0.0000, y: 3.2500]"
Message openContours(int layer, float gapX, float gapY);
Message slicingErrors(int layer); // "O fatiamento encontrou erros na fatia 12."
Message tooLarge();               // the solid exceeds 254 mm in X or Y
Message fileLoaded();
Message undoRotationImpossible();
Message stlNotSaved();
Message stlSaved();
Message saveProcessQuestion(); // asked when a filled process is closed; Yes/No
Message shrinkageNotNow();
Message writeProblem(); // the SML file could not be written
Message invalidInterval();
Message processFileSaved();
Message closeCurrentProcess();
Message winMarkNotFound();
// Confirmation before and success text after writing the machine file of a kind; empty
// text for kinds without a file.
Message exportConfirmation(ProcessKind kind);
Message exportSuccess(ProcessKind kind);
// SML comment lines of the tip change, with their CR LF.
std::string tipChangeToSupport();
std::string tipChangeToMain();
// The status pane, heights with 3 decimals: "Fatia: 2 de 10  Altura: 0.200 de 2.000 [mm]".
std::string statusPane(int layerNumber, int layerCount, float z, float zMax);

// The loaded file holds no facets.
Message emptyModel(const std::string& fileName);
// Support was asked for a solid that has no layers (thinner than one layer).
Message noLayersForSupport();

// A plan would make more layers than the slicer accepts: the part's height (mm) in
// layers of the thickness (mm) would need `layers` of them.
Message partTooTall(float height, float thickness, double layers, double limit);

} // namespace messages
} // namespace vek

namespace vek::messages {

// A layer thickness that cannot build a stack: not a finite positive number, or too small
// for the single-precision height to advance by it. Nothing is sliced.
Message invalidThickness(float thickness);
// The solid's height range is not finite, so no stack can be planned over it.
Message invalidSliceHeight();

} // namespace vek::messages

namespace vek::messages {

// The raster spacing (raster width + gap) of a layer is zero, negative or not a number:
// the layer gets no raster and the fill goes on.
Message invalidRasterSpacing(int layer, float spacing);
// The raster spacing is so small that the layer would need more scan lines than one run
// may make: the layer gets no raster and the fill goes on.
Message rasterSpacingTooSmall(int layer, float spacing);

} // namespace vek::messages

namespace vek::messages {

// An export was asked for a process whose part has no layers; nothing is written.
Message nothingToExport();
// The machine file chosen is the model being planned (the same file, under any name).
Message outputIsModel(const std::string& path);
// Slicing a solid with facets gave no layer: it is thinner than the layer thickness.
Message thinnerThanOneLayer(float height, float thickness);
// Said once after a run in which `count` layers had open contours.
Message layersWithOpenContours(int count);

} // namespace vek::messages

namespace vek::messages {

// "Teste 1" wrote its point list; a box without a caption of its own.
Message vctCreated();
// Asked before the VALDA file is written; OK / Cancel.
Message valdaQuestion();
Message valdaWritten();
// The VALDA file could not be opened; nothing was written.
Message valdaNotOpened();
// The machine options accepted in the dialog could not be kept for the next run.
Message machineOptionsNotKept();
// Adaptive slicing was asked for a process kind that has no candidate layer thicknesses.
Message noAdaptiveThicknesses(ProcessKind kind);

} // namespace vek::messages

namespace vek::messages {

// A dialog field refuses OK: its label (the dialog's own Portuguese text) and what it
// must hold. The focus goes to the field.
Message fieldNotANumber(const std::string& label);
Message fieldNotWhole(const std::string& label);
Message fieldOutOfRange(const std::string& label, double low, double high);
// A field that must be above zero (a thickness or width the process divides by).
Message fieldNotPositive(const std::string& label);
// The raster spacing of the FDM dialog (raster width plus gap, mm) would never advance the
// raster; nothing was changed.
Message rasterSpacingRefused(float spacing);
// A rotation field ("X", "Y", "Z") that holds no number within -360 ... 360.
std::string rotationOutOfRange(std::string_view field, std::string_view typed);
// A shrinkage field that holds no finite number above zero.
std::string shrinkageNotUsable(std::string_view field, std::string_view typed);
// The solid's shrinkage coefficients cannot scale it (not finite, or not above zero):
// nothing is sliced or changed.
Message invalidShrinkage(float x, float y, float z);
// A process file refused: the text names the file, the line and the problem.
Message processFileRefused(const std::string& text);

} // namespace vek::messages
