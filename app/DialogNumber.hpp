#pragma once

#include <optional>
#include <string>

namespace vek {

// A number field of a dialog as a float: the whole text (white space around it allowed), a
// point as the decimal mark, finite. Nothing for anything else.
std::optional<float> parseDialogNumber(const std::string& text);

// The text a number field shows for a value: the shortest that reads back as it ("1.007").
std::string dialogNumberText(float value);

} // namespace vek
