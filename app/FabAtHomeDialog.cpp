/*
 * Fills ten numeric fields with default texts, overwrites two of them from a layer record, checks
 * the lot and writes those two back. storeInto reads the numbers without checking them, so it
 * relies on validate having returned no problem for the same texts.
 */
#include "app/FabAtHomeDialog.hpp"

namespace vek {

FabAtHomeDialog::FabAtHomeDialog() {
    struct Entry {
        int id;
        const char* label;
        const char* value;
    };
    // The tool's own defaults; the width and height are replaced from the record.
    const Entry entries[] = {
        {TIP_DIAMETER_ID, "TIPDIAM", "1.36"},
        {PATH_WIDTH_ID, "PATHWIDTH", "0.8"},
        {PATH_HEIGHT_ID, "PATHHEIGHT ", "0.8"},
        {1050, "PUSHOUT", "0.12"},
        {1051, "SUCKBACK", "0.1"},
        {1052, "SUCKBACKDELAY", "0.1"},
        {1053, "DEPOSITIONRATE", "0.005"},
        {1054, "CLEARANCE", "0"},
        {1055, "PATHSPEED", "2"},
        {1056, "PAUSEPATHS", "30"},
    };
    for (const Entry& e : entries) {
        values_.addField(e.id, e.label);
        values_.setText(e.id, e.value);
    }
}

void FabAtHomeDialog::load(const LayerParams& target) {
    values_.setText(PATH_WIDTH_ID, numberText(target.rasterWidth()));
    values_.setText(PATH_HEIGHT_ID, numberText(target.layerThickness()));
}

std::optional<FieldProblem> FabAtHomeDialog::validate() const {
    // The predicate names no field to skip, so the sizes below are compared only after all ten
    // texts have passed.
    if (auto problem = values_.firstProblem([](int) { return false; })) return problem;
    for (int id : {PATH_WIDTH_ID, PATH_HEIGHT_ID}) {
        if (values_.number(id) <= 0) {
            const auto& fields = values_.fields();
            for (const DialogField& f : fields)
                if (f.id == id) return FieldProblem{id, messages::fieldNotPositive(f.label)};
        }
    }
    return std::nullopt;
}

void FabAtHomeDialog::storeInto(LayerParams& target) const {
    // One field feeds both widths: load showed only the raster width, so a record with raster 0.8
    // and contour 0.5 leaves here with 0.8 for both.
    const float width = values_.number(PATH_WIDTH_ID);
    target.setRasterWidth(width);
    target.setContourWidth(width);
    target.setLayerThickness(values_.number(PATH_HEIGHT_ID));
}

} // namespace vek
