#pragma once

#include "app/UserInterface.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Layer.hpp"
#include "model/MachineOptions.hpp"
#include "model/ProcessStatus.hpp"
#include "model/Reporter.hpp"
#include "model/Solid.hpp"
#include "model/Vertex.hpp"
#include "output/SmlWriter.hpp"
#include "output/WriteResult.hpp"

#include <memory>
#include <string>

namespace vek {

// Owns the open process (the solid, the viewed layer, the status, the machine options,
// the running tool position, the main raster generator) and runs every planning command
// on it. It talks to the person only through the UserInterface port.
class MessageBoxReporter;

class ProcessController {
  public:
    explicit ProcessController(UserInterface& ui);
    ~ProcessController();
    ProcessController(const ProcessController&) = delete;
    ProcessController& operator=(const ProcessController&) = delete;

    // "Abrir...": asks for a file, then openStlFile.
    void openStl();
    // Reads the file into a fresh solid first; on failure shows the reader's message and
    // leaves the open process as it was. Returns whether the new solid was installed.
    bool openStlFile(const std::string& path);
    void slice();
    void support();
    void fill();
    // slice, support and fill in this order, each run in full.
    void complete();
    void closeProcess();
    // closeProcess; the front-end then ends the program.
    void exit();
    void selectKind(ProcessKind kind);
    // "Fatiamento Adaptativo": shrinkage, placement and adaptive slicing whatever the EAIR
    // switch says; no size message.
    void adaptiveSlice();
    // "AE&FI": the EAIR dialog; eairToggle follows the solid's switch afterwards.
    void eairOptions();

    // Layer navigation; every part layer is filled and ordered the first time it is
    // reached once the process is filled.
    void showFirstLayer();
    void showLayerBelow();
    void showLayerAbove();
    void showLastLayer();

    // "Exportar...": the machine file of the current kind. True when a file was written
    // (or the marking dialog was reached).
    bool exportJob();
    // The export's layer pre-pass: every part layer is reached once, bottom up, so that
    // each is filled and ordered; ends on the first layer.
    void walkAllLayers();

    Solid* solid() const { return solid_.get(); }
    Layer* currentLayer() const { return currentLayer_; }
    ProcessStatus& status() { return status_; }
    const ProcessStatus& status() const { return status_; }
    MachineOptions& machine() { return machine_; }

    // Clock of the SML header's date line.
    SmlClock smlClock = localNow;
    Vertex toolPosition;
    bool eairToggle = false;
    bool inSupportLayers = false;

  private:
    WriteResult runWriter(const std::string& path);
    void fillOnDemand(Layer& layer);
    // Fill on demand with the EAIR pair rule; orders the layer and the upper layer of a pair.
    void fillPairingOnDemand(Layer& layer);
    void orderLayer(Layer& layer);
    void orderSupportLayers();
    void show(Layer* layer);
    // Shows the first part layer (or none). Whatever destroys the viewed layer calls it,
    // so the view never holds a destroyed layer.
    void viewFirstPartLayer();

    UserInterface& ui_;
    std::unique_ptr<MessageBoxReporter> reporter_;
    std::unique_ptr<Solid> solid_;
    Layer* currentLayer_ = nullptr;
    ProcessStatus status_;
    MachineOptions machine_;
    RasterBuilder rasterBuilder_;
};

// A layer already holds what a fill makes. Filling it again would append a second set of
// contour passes, so a layer is filled at most once until its fill is cleared.
bool holdsFill(const Layer& layer);

// The slice command plans adaptively when the EAIR switch is on and the kind has candidate
// thicknesses; otherwise (and always for Fab@Home and KAVON) uniformly.
bool usesAdaptiveSlicing(const Solid& solid, ProcessKind kind);

// The path with ".extension" appended when its file name has no extension.
std::string withDefaultExtension(const std::string& path, const std::string& extension);
// Extension of the machine file of a kind, without its dot ("sml"); empty for none.
std::string exportExtension(ProcessKind kind);

} // namespace vek
