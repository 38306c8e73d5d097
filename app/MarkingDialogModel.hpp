#pragma once

#include "output/WinMark.hpp"

#include <functional>
#include <string>

namespace vek {

class Layer;
class ProcessController;
class Solid;

// What the laser-marking dialog works on, free of any toolkit: the open solid to read its
// slices from, the viewed layer (the slice "import current" sends), the part's title (the
// name of the saved marking files) and the moves of its next and previous imports, which
// move the main window's viewed layer as the navigation commands do. Lives for one export
// of an open process.
class MarkingDialogModel final : public MarkingSource {
  public:
    explicit MarkingDialogModel(ProcessController& controller) : controller_(controller) {}

    const Solid& solid() const;
    // The viewed layer, part or support layer; null when none.
    const Layer* viewedLayer() const override;
    const std::string& title() const override;
    // The layer above (next import) or below (previous import) becomes the viewed layer,
    // filled and ordered when first reached.
    void showLayerAbove() override;
    void showLayerBelow() override;
    // Bottom up, as the export's pre-pass plans them: the tool position runs from each
    // layer's tour to the next. The viewed layer stays where it is.
    void forEachPlannedLayer(const std::function<bool(const Layer&)>& visit) override;

  private:
    ProcessController& controller_;
};

} // namespace vek
