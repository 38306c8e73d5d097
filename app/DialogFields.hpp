#pragma once

#include "base/Messages.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The allowed values of a numeric edit field, bounds included.
struct FieldRange {
    double low = 0;
    double high = 0;
    bool whole = false; // whole numbers only
};

// A numeric edit field of a dialog: its control id, its label and the text as typed.
struct DialogField {
    int id = 0;
    std::string label;
    std::string text;
    std::optional<FieldRange> range; // none: any finite number
};

// A field that refuses OK, and why; the dialog puts the focus on it.
struct FieldProblem {
    int id = 0;
    Message message;
};

// A decimal number in the "C" form (a comma is taken as the decimal mark when there is no
// point), surrounded by blanks at most, and finite. Nothing for any other text.
std::optional<double> fieldNumber(std::string_view text);
// Not a number, not whole where whole numbers are asked for, or outside the range.
std::optional<FieldProblem> checkField(const DialogField& field);

// How a dialog shows a value: lengths and plain numbers as "%g"; a thickness that the
// person cannot edit as "%.3f"; angles from a record in degrees rounded to two decimals
// (halves away from zero), or unrounded.
std::string numberText(double value);
std::string thicknessText(float mm);
std::string roundedDegreesText(float radians);
std::string degreesText(float radians);

// The edit fields and check boxes of one dialog, by control id, in the order they are
// checked when OK is pressed.
class DialogFields {
  public:
    void addField(int id, std::string label, std::optional<FieldRange> range = std::nullopt);
    void addCheck(int id, bool on);

    const std::vector<DialogField>& fields() const { return fields_; }
    const std::string& text(int id) const;
    const std::string& label(int id) const;
    void setText(int id, std::string text);
    bool checked(int id) const;
    void setChecked(int id, bool on);
    // The field's number; 0 when the text is not one (check first).
    float number(int id) const;
    int wholeNumber(int id) const;

    // The first field, among those `skip` leaves, that refuses OK.
    template <typename Skip> std::optional<FieldProblem> firstProblem(Skip skip) const {
        for (const DialogField& f : fields_) {
            if (skip(f.id)) continue;
            if (auto problem = checkField(f)) return problem;
        }
        return std::nullopt;
    }

  private:
    DialogField& field(int id);
    const DialogField& field(int id) const;

    std::vector<DialogField> fields_;
    std::map<int, bool> checks_;
};

// The "Aplicar em" radio buttons: all layers, the viewed layer, or (FDM) a range of layers.
enum class ApplyTo { AllLayers = 1010, ViewedLayer = 1011, LayerRange = 1012 };

} // namespace vek
