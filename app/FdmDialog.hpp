#pragma once

#include "app/DialogFields.hpp"
#include "app/Outcome.hpp"
#include "app/ProcessSettings.hpp"
#include "base/LayerParams.hpp"

#include <optional>
#include <string>

namespace vek {

class ProcessController;
class Solid;

// "Alterar Parâmetros - FDM" (FDM and KAVON) without a toolkit. It starts from the viewed
// layer's record; its "Aplicar" applies the fields at once to all layers, the viewed layer
// or a range of layers while the dialog stays open, and refreshes the layer table. OK only
// checks the ranges and closes; closing applies nothing further.
class FdmDialog {
  public:
    static constexpr int THICKNESS_ID = 1006;      // "Espessura da Camada"
    static constexpr int CONTOUR_ID = 1007;        // "Espessura do Contorno"
    static constexpr int RASTER_ID = 1008;         // "Espessura do Raster"
    static constexpr int ANGLE_ID = 1009;          // "Ângulo do Raster", degrees
    static constexpr int GAP_ID = 1014;            // "Gap"
    static constexpr int ARC_ID = 1013;            // "Ângulo Arco - Ajuste", shown only
    static constexpr int FROM_ID = 1067;           // "De:"
    static constexpr int TO_ID = 1049;             // "Até:"
    static constexpr int ROTATE_ID = 1069;         // "Girar Raster em 90°"
    static constexpr int DOUBLE_SUPPORT_ID = 1070; // "Suporte duplo"
    static constexpr int MAKE_CONTOUR_ID = 1071;   // "Fazer Contorno"
    static constexpr int APPLY_ID = 1068;          // "Aplicar"

    FdmDialog();

    DialogFields& values() { return values_; }
    const DialogFields& values() const { return values_; }

    // The layer count, "Suporte duplo", the optimisation mode and the table.
    void load(const Solid& solid);
    // The fields from the viewed layer's record (number 0: no layer is viewed and the
    // record is the solid's); that thickness is the one last applied.
    void load(const LayerParams& viewed, int layerNumber);
    // The controller stands in for the main window: "Aplicar" runs on it.
    void setMainWindow(ProcessController& controller) { controller_ = &controller; }

    // "Todas as Camadas" enables the thickness; the other two grey it and show the viewed
    // layer's "%.3f"; "Avançado" enables "De:" and "Até:". The range follows the choice.
    void selectApplyTo(ApplyTo choice);
    ApplyTo applyTo() const { return applyTo_; }
    OptimisationMode optimisationMode() const { return mode_; }
    void setOptimisationMode(OptimisationMode mode) { mode_ = mode; }
    bool isEnabled(int controlId) const;

    // "Aplicar": nothing to do without a controller.
    Outcome apply();
    // OK: the first field (but the greyed arc angle) that is not a number or out of range.
    std::optional<FieldProblem> validate() const;

    // The "Visualização" table: per part layer "n:\t" then contour width, raster width and
    // thickness "%.3f" each followed by a TAB, and the layer angle in degrees "%.2f",
    // CR LF. Empty without a solid.
    const std::string& tableText() const { return table_; }
    void refreshTable(const Solid* solid);

    // What "Aplicar" works with.
    int layerCount() const { return layerCount_; }
    int viewedLayerNumber() const { return viewedNumber_; }
    float lastAppliedThickness() const { return lastAppliedThickness_; }
    int rangeStart() const { return rangeStart_; }
    int rangeEnd() const { return rangeEnd_; }
    void setRange(int start, int end);
    // After "Aplicar" has sliced again: the new count and viewed layer, and the thickness
    // now in force.
    void resliced(int layerCount, const LayerParams* viewed, int viewedNumber,
                  float appliedThickness);

  private:
    DialogFields values_;
    ProcessController* controller_ = nullptr;
    ApplyTo applyTo_ = ApplyTo::AllLayers;
    OptimisationMode mode_ = OptimisationMode::None;
    int layerCount_ = 0;
    int viewedNumber_ = 0;
    float viewedThickness_ = 0;
    float lastAppliedThickness_ = 0;
    int rangeStart_ = 1;
    int rangeEnd_ = 0;
    std::string table_;
};

// One line of the "Visualização" table for a part layer.
std::string fdmTableLine(int lineNumber, const LayerParams& params);

} // namespace vek
