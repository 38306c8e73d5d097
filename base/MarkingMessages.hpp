#pragma once

#include "base/Messages.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// The texts of the laser-marking dialog, its marking control and its marking files.
namespace vek::messages {

// The caption of the marking dialog's boxes: the program's own.
inline constexpr std::string_view MARKING_CAPTION = "VEK";

// What a marking head answers when a mark fails, by its error code; "Unknown Error" for a
// code it does not know. English in every language, as the head gives them.
std::string markErrorText(std::int32_t code);
// "Error: " and the text of the code.
Message markFailed(std::int32_t code);
// A marking file the control could not open (English in every language, as the control
// words it); `problem`, when not empty, follows on a line of its own.
Message drawingNotOpened(const std::string& path, const std::string& problem);
// A marking file the control could not write; `problem` as above.
Message drawingNotSaved(const std::string& path, const std::string& problem);
// A marking field that holds a value the marking head cannot take: `field` is the field's
// label in the dialog ("Potência:"), `value` what it reads as.
Message markingValueNotBetween(std::string_view field, std::int32_t value, std::int32_t low,
                               std::int32_t high);
Message markingValueBelow(std::string_view field, std::int32_t value, std::int32_t low);
// A reduction or enlargement that would leave the drawing with no size or turned inside
// out, or carry it beyond the numbers the drawing holds: `button` is the button's label
// ("Reduzir"), `percent` what its box reads as.
Message drawingNotScaled(std::string_view button, std::int32_t percent);

// ---- reading a marking file: detail lines, the file named by the caller -----------------

std::string markingFileNotText();
std::string markingFileNoHeader();
std::string markingFileVersion(std::string_view found);
// A record at the line (1-based) is not a polyline record of this format.
std::string markingRecordUnknown(int line, std::string_view found);
std::string markingRecordShort(int line);
std::string markingRecordBadName(int line);
std::string markingRecordBadNumber(int line, std::string_view found);
std::string markingRecordOutOfRange(int line);
std::string markingRecordCountMismatch(int line, std::int64_t announced, std::int64_t held);
std::string markingFileTooLarge(std::uint64_t limit);

} // namespace vek::messages
