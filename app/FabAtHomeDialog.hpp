#pragma once

#include "app/DialogFields.hpp"
#include "app/FabAtHomeAdvancedDialog.hpp"
#include "base/LayerParams.hpp"

#include <optional>

namespace vek {

// "Alterar Parâmetros - Fab At Home" without a toolkit: ten numbers of the Fab@Home tool.
// Only "PATHWIDTH" (both road widths) and "PATHHEIGHT " (the layer thickness) reach the
// process; the others, and the advanced values, live as long as the dialog.
class FabAtHomeDialog {
  public:
    static constexpr int TIP_DIAMETER_ID = 1047;
    static constexpr int PATH_WIDTH_ID = 1048;
    static constexpr int PATH_HEIGHT_ID = 1049;
    static constexpr int ADVANCED_ID = 1095; // "Parâmetros Avançados"

    FabAtHomeDialog();

    DialogFields& values() { return values_; }
    const DialogFields& values() const { return values_; }
    FabAtHomeAdvancedDialog& advanced() { return advanced_; }

    void load(const LayerParams& target);
    // OK: every field a finite number, the path width and height above zero (a road or a
    // layer of no size cannot be planned).
    std::optional<FieldProblem> validate() const;
    // After OK: both widths take "PATHWIDTH", the thickness "PATHHEIGHT ".
    void storeInto(LayerParams& target) const;

  private:
    DialogFields values_;
    FabAtHomeAdvancedDialog advanced_;
};

} // namespace vek
