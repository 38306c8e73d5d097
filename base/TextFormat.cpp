#include "base/TextFormat.hpp"

#include <charconv>
#include <system_error>

namespace vek::text::detail {

namespace {

// Room for the longest fixed form: 309 integer digits of the largest double, a sign, a
// point and the decimals.
constexpr std::size_t NUMBER_ROOM = 352;

template <typename... Form> void appendNumber(std::string& out, Form... form) {
    char buf[NUMBER_ROOM];
    const auto res = std::to_chars(buf, buf + sizeof buf, form...);
    if (res.ec == std::errc()) out.append(buf, res.ptr);
}

} // namespace

void appendPiece(std::string& out, std::string_view piece) {
    out.append(piece);
}

void appendPiece(std::string& out, long long value) {
    appendNumber(out, value);
}

void appendPiece(std::string& out, unsigned long long value) {
    appendNumber(out, value);
}

// The character conversions with a precision are defined as printf's in the "C" locale.
void appendFixed(std::string& out, double value, int decimals) {
    appendNumber(out, value, std::chars_format::fixed, decimals);
}

void appendPiece(std::string& out, General value) {
    appendNumber(out, value.value, std::chars_format::general, 6);
}

void appendPiece(std::string& out, Shortest value) {
    if (value.plain)
        appendNumber(out, value.value, std::chars_format::fixed);
    else
        appendNumber(out, value.value);
}

} // namespace vek::text::detail
