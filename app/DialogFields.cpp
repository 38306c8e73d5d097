/*
 * Turns typed dialog text into numbers and back, and keeps a dialog's edit fields and check boxes
 * by control id. Text stays as typed until a value is asked for: checkField says why a field
 * refuses, while number and wholeNumber parse the same text again and fall back to 0. An id that
 * was never added throws std::logic_error, so controls must be added before they are loaded or
 * read.
 */
#include "app/DialogFields.hpp"

#include "base/Constants.hpp"
#include "base/Rounding.hpp"
#include "base/TextFormat.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace vek {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

float toDegrees(float radians) {
    return radians * 180.0f / PI;
}

} // namespace

std::optional<double> fieldNumber(std::string_view text) {
    std::string s(trimmed(text));
    // With a point present a comma is left alone and fails the parse: "1,5" reads as 1.5, but
    // "1,234.5" is refused. Only the first comma is replaced, so "1,2,3" is refused too.
    if (s.find('.') == std::string::npos) {
        if (const auto comma = s.find(','); comma != std::string::npos) s[comma] = '.';
    }
    if (s.empty()) return std::nullopt;
    const char* begin = s.data();
    // std::from_chars does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
    // The end test refuses trailing text such as "12mm"; the finite test refuses "inf" and "nan",
    // which from_chars accepts.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<FieldProblem> checkField(const DialogField& f) {
    const std::optional<double> value = fieldNumber(f.text);
    if (!value) return FieldProblem{f.id, messages::fieldNotANumber(f.label)};
    if (!f.range) return std::nullopt;
    // Tested before the bounds, so for whole numbers 0 to 30 the text "30.5" is reported as not
    // whole and "31" as out of range.
    if (f.range->whole && std::trunc(*value) != *value)
        return FieldProblem{f.id, messages::fieldNotWhole(f.label)};
    if (*value < f.range->low || *value > f.range->high)
        return FieldProblem{f.id, messages::fieldOutOfRange(f.label, f.range->low, f.range->high)};
    return std::nullopt;
}

std::string numberText(double value) {
    return text::format("{}", text::general(value));
}

std::string thicknessText(float mm) {
    return text::format("{}", text::fixed<3>(mm));
}

std::string roundedDegreesText(float radians) {
    return text::format("{}", text::fixed<2>(roundDecimals(toDegrees(radians), 2.0f)));
}

std::string degreesText(float radians) {
    return numberText(toDegrees(radians));
}

void DialogFields::addField(int id, std::string label, std::optional<FieldRange> range) {
    // The text starts as "0", so a field reads as a valid number even before a record is loaded.
    fields_.push_back({id, std::move(label), "0", range});
}

void DialogFields::addCheck(int id, bool on) {
    checks_[id] = on;
}

DialogField& DialogFields::field(int id) {
    for (DialogField& f : fields_)
        if (f.id == id) return f;
    throw std::logic_error("no edit field " + std::to_string(id));
}

const DialogField& DialogFields::field(int id) const {
    // Shares the lookup of the other overload; the cast is harmless because that one only
    // searches.
    return const_cast<DialogFields*>(this)->field(id);
}

const std::string& DialogFields::text(int id) const {
    return field(id).text;
}

const std::string& DialogFields::label(int id) const {
    return field(id).label;
}

void DialogFields::setText(int id, std::string text) {
    field(id).text = std::move(text);
}

bool DialogFields::checked(int id) const {
    const auto it = checks_.find(id);
    if (it == checks_.end()) throw std::logic_error("no check box " + std::to_string(id));
    return it->second;
}

void DialogFields::setChecked(int id, bool on) {
    // Without this test the assignment below would quietly create a check box for an unknown id.
    if (!checks_.contains(id)) throw std::logic_error("no check box " + std::to_string(id));
    checks_[id] = on;
}

float DialogFields::number(int id) const {
    return static_cast<float>(fieldNumber(text(id)).value_or(0.0));
}

int DialogFields::wholeNumber(int id) const {
    const double v = fieldNumber(text(id)).value_or(0.0);
    // Beyond the int range no layer number matches anyway.
    if (v >= 2147483647.0) return 2147483647;
    // Clamped because converting a double outside the int range is undefined; in between, the cast
    // drops the fraction, so 2.9 gives 2.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

} // namespace vek
