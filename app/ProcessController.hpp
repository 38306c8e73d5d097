#pragma once

#include "app/Outcome.hpp"
#include "app/ProcessPlan.hpp"
#include "app/ProcessSettings.hpp"
#include "app/RotationDialog.hpp"
#include "app/UserInterface.hpp"
#include "base/Layer.hpp"
#include "base/MachineOptions.hpp"
#include "base/ProcessStatus.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "base/Vertex.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/StlReader.hpp"
#include "output/SmlWriter.hpp"
#include "output/WriteResult.hpp"
#include "output/ctrlVctWriter.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vek {

// Owns the open process (the solid, the viewed layer, the status, the machine options,
// the running tool position, the main raster generator) and runs every planning command
// on it. It talks to the person only through the UserInterface port. A layer is planned
// (filled and ordered) in one place, planLayer; navigation, the fill command and the
// export reach it through there.
class MessageBoxReporter;
class EairDialog;
class FdmDialog;

class ProcessController {
  public:
    explicit ProcessController(UserInterface& ui);
    // The messages of the geometric steps (slicer, fill) go to `steps` instead of message
    // boxes; every other text still goes through the port.
    ProcessController(UserInterface& ui, Reporter& steps);
    ~ProcessController();
    ProcessController(const ProcessController&) = delete;
    ProcessController& operator=(const ProcessController&) = delete;

    // "Abrir...": asks for a file, then openStlFile.
    Outcome openStl();
    // Reads the file into a fresh solid first; on failure shows the reader's message and
    // leaves the open process as it was. Done when the new solid was installed.
    Outcome openStlFile(const std::string& path);
    // Refused when the slicer refused the layer stack or the shrinkage coefficients cannot
    // scale the part (the process stays loaded).
    Outcome slice();
    // Refused for an FDM part without layers.
    Outcome support();
    Outcome fill();
    // slice, support and fill in this order, each run in full; the first that is not
    // done ends it and is the outcome.
    Outcome complete();
    void closeProcess();
    // closeProcess; the front-end then ends the program.
    void exit();
    void selectKind(ProcessKind kind);
    // "Fatiamento Adaptativo": shrinkage, placement and adaptive slicing whatever the EAIR
    // switch says; no size message.
    Outcome adaptiveSlice();
    // "AE&FI": the EAIR dialog; eairToggle follows the solid's switch afterwards.
    Outcome eairOptions();

    // The operations of the parameter dialogs, on the open solid; nothing to do without
    // one. The parameters go into the record new layers copy, so they shape the next
    // slice and fill. Opening a file or choosing a kind resets them to the kind's defaults.
    Outcome setProcessParameters(const ProcessParameters& parameters);
    // Refused once the coefficients are applied (from slicing on): changing them then
    // would not undo the scaling already made (changeShrinkage does that); refused too for
    // coefficients that are not finite and above zero.
    Outcome setShrinkage(const Shrinkage& shrinkage);
    Outcome setOptimisationMode(OptimisationMode mode);
    // The EAIR switch and its two options as the "AE&FI" dialog's "OK" stores them.
    Outcome setEairOptions(const EairDialog& dialog);

    // "Alterar Parâmetros": the dialog of the current kind on the viewed layer's record (the
    // solid's when no layer is viewed), and its result applied to the viewed layer, all
    // layers or, for FDM, a range of layers (ParameterChange.cpp). A changed thickness
    // sends the process back to Loaded; FDM "Todas as Camadas" slices again at once.
    Outcome changeParameters();
    // The FDM dialog's "Aplicar", run while the dialog stays open. A thickness or raster
    // spacing that would never advance is refused and nothing changes; so is a range that
    // ends after the last layer or before its start ("Intervalo inválido").
    Outcome applyFdmParameters(FdmDialog& dialog);
    // "Rotacionar STL" (OrientationCommands.cpp): the rotation dialog, then its step.
    Outcome rotate();
    // One step of the rotate command: rotate by the increments (each within -360 ... 360
    // degrees), undo the last rotate step, or back to the orientation at load time. Every
    // step discards the layers and leaves the process loaded. Undo without a rotate step
    // to undo is refused with its message and changes nothing.
    Outcome rotate(const RotationStep& step);
    // "Coeficiente de Contração": the shrinkage dialog, then changeShrinkage.
    Outcome changeShrinkage();
    // New coefficients for a sliced process: the solid is scaled again and sliced again with
    // every layer's parameters kept (held in memory meanwhile); the process is left sliced.
    // Refused before slicing, and for coefficients that are not finite and above zero.
    Outcome changeShrinkage(const Shrinkage& shrinkage);

    // "Salvar Arquivo VEK" (ProcessFileCommands.cpp): asks for a file, then writeProcessFile.
    Outcome saveProcessFile();
    // "Abrir Arquivo VEK": past the loaded state asks whether to close the current process,
    // then asks for a file and reads it.
    Outcome openProcessFile();
    // Writes the process file of the open process (the layout of the language in force).
    Outcome writeProcessFile(const std::string& path);
    // Reads the whole file first; a file that is refused is said with its line and problem
    // and leaves the open process exactly as it was. Done: the process is sliced again.
    Outcome readProcessFile(const std::string& path);
    // Prepares the open solid again with the plan's shrinkage and rotation and slices it
    // with its records. When the slicer refuses the stack, everything is put back.
    Outcome applyProcessPlan(const ProcessPlan& plan);

    // Layer navigation: moves the viewed layer, the view's own position in the part layers
    // (bottom first) or the support layers (top first); a part layer reached is planned.
    void showFirstLayer();
    void showLayerBelow();
    void showLayerAbove();
    void showLastLayer();

    // Fills and orders a part layer of the open solid, once: only while the process is
    // filled and the layer holds no fill yet. The tool position runs on from the layer
    // planned before, so the order of the calls shapes the tours.
    void planLayer(Layer& layer);
    // Whether planLayer would fill the layer now.
    bool needsPlanning(const Layer& layer) const;
    // Plans every part layer, bottom up, and views the first one. The layers are filled on
    // planningThreads threads and ordered in turn; the result does not depend on the count.
    Outcome planAllLayers();

    // The solid saved back as STL ("STL bin", "STL ASCII"), the developer exports ("Teste 1"
    // to vctPath, "Otimização VALDA"): SolidFileCommands.cpp. True when a file was written.
    bool saveStl(StlEncoding encoding);
    bool writeVctTest();
    bool writeValdaFile();
    // "Estimar Tempo" and "Opções de Máquina": EstimateCommand.cpp. The machine options
    // accepted in the dialog are kept in machineOptionsPath (not kept when it is empty).
    void estimateTime();
    bool editMachineOptions();

    // "Exportar...": the machine file of the current kind. Done when a file was written
    // (or the marking dialog was reached); nothing to do for a kind without a machine file
    // or when the file choice is cancelled.
    Outcome exportJob();

    const Solid* solid() const { return solid_.get(); }
    Solid* solid() { return solid_.get(); }
    const Layer* currentLayer() const { return currentLayer_; }
    Layer* currentLayer() { return currentLayer_; }
    // The viewed layer is a support layer.
    bool viewingSupportLayers() const { return inSupportLayers_; }
    ProcessStatus& status() { return status_; }
    const ProcessStatus& status() const { return status_; }
    MachineOptions& machine() { return machine_; }

    // Clock of the SML header's date line.
    SmlClock smlClock = localNow;
    Vertex toolPosition;
    bool eairToggle = false;
    // Worker threads of planAllLayers' fill; 0 takes the machine's cores.
    int planningThreads = 0;
    // For a run that only writes the machine file and ends (the command line's export): the
    // export of an FDM or KAVON job, which writes each part layer as the stack is planned,
    // makes the layer let go of its contours and paths once written, so that memory holds the
    // slices and the layers in flight rather than the whole planned stack. The layers stay,
    // empty: nothing can view or write them again.
    bool releaseWrittenLayers = false;
    std::string vctPath = vctTestPath(); // the file of "Teste 1"
    std::string machineOptionsPath;

  private:
    // The machine file of the kinds that plan no layer first (HPGL, Bioextruder).
    WriteResult runWriter(const std::string& path);
    // The machine file of an FDM or KAVON job, written while the stack is planned.
    WriteResult writeWhilePlanning(const std::string& path);
    // Plans the stack, handing each part layer to `write` once planned, and with
    // releaseWrittenLayers letting it go after.
    void planWritingEachLayer(const std::function<void(const Layer&)>& write);
    // planAllLayers, calling `planned` on every part layer, bottom up, once it is filled and
    // ordered (a layer that held its fill already, as it comes). `planned` may let go of
    // the layer: no fill still to come reads a layer below its own (the upper layer of a
    // pair is filled and ordered with the one below it).
    Outcome planStack(const std::function<void(Layer&)>& planned);
    void orderLayer(Layer& layer);
    void orderSupportLayers();
    void show(Layer* layer);
    // A sliced process of a kind without a support step is at once supported, as the
    // front-ends showed it after every command.
    void skipSupportStep();
    enum class Heights { Uniform, Adaptive };
    // "Fatiamento Adaptativo" says nothing about the part's size; the slice command does.
    enum class SizeWarnings { Shown, Left };
    // Shrinkage, placement and the cut into layers of the open solid.
    Outcome sliceSolid(Heights heights, SizeWarnings warnings);
    // The part is larger than the table, or thinner than one layer.
    void showSizeWarnings(bool largerThanTable);
    // Shows the first part layer (or none). Whatever destroys the viewed layer calls it,
    // so the view never holds a destroyed layer.
    void viewFirstPartLayer();
    void showStepMessage(const Message& message, MessageIcon icon);
    // Coefficients that cannot scale the solid (not finite, not above zero) are refused
    // with their message; nothing when they can.
    std::optional<Outcome> refuseUnusableShrinkage(float x, float y, float z);
    // The parameter commands of ParameterChange.cpp.
    LayerParams& parameterTarget();
    void applyWinMarkResult(const LayerParams& result, bool viewedOnly);
    void applyHpglResult(const LayerParams& result, bool viewedOnly);
    void applyBioextruderResult(const LayerParams& result, bool viewedOnly);
    Outcome changeFabAtHomeParameters();
    // A filled process fills and orders the viewed layer again at once.
    void refillViewedLayer();
    // The FDM "Todas as Camadas" with a new thickness: a fresh cut into layers.
    Outcome resliceForFdm(FdmDialog& dialog, float thickness);
    Outcome refuseParameters(const Message& message);
    // The layers and support layers are emptied and nothing is viewed.
    void discardLayers();
    // The plan that keeps the open process as it is, with other coefficients.
    ProcessPlan currentPlan(const Shrinkage& shrinkage) const;

    UserInterface& ui_;
    std::unique_ptr<MessageBoxReporter> boxes_;
    Reporter* reporter_;
    std::unique_ptr<Solid> solid_;
    Layer* currentLayer_ = nullptr;
    bool inSupportLayers_ = false;
    ProcessStatus status_;
    MachineOptions machine_;
    RasterBuilder rasterBuilder_;
};

// Whether a kind has an export at all: Fab@Home plans a job but has no machine file.
bool kindExports(ProcessKind kind);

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
