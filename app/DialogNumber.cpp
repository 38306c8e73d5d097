/*
 * Converts between a float and the text of a number field, independent of the locale.
 */
#include "app/DialogNumber.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace vek {

std::optional<float> parseDialogNumber(const std::string& text) {
    std::string_view s = text;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "1,5" stops at the comma and is refused, unlike in
    // fieldNumber.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string dialogNumberText(float value) {
    // Room enough for the shortest form of any float, so the conversion cannot run out of space.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace vek
