#pragma once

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
class MarkingDialogModel {
  public:
    explicit MarkingDialogModel(ProcessController& controller) : controller_(controller) {}

    const Solid& solid() const;
    // The viewed layer, part or support layer; null when none.
    const Layer* viewedLayer() const;
    const std::string& title() const;
    // The layer above (next import) or below (previous import) becomes the viewed layer,
    // filled and ordered when first reached.
    void showLayerAbove();
    void showLayerBelow();

  private:
    ProcessController& controller_;
};

} // namespace vek
