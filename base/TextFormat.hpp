#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace vek::text {

// The number forms a text may hold. A plain float or double is refused at compile time: a
// user-visible number always states its form. None of them consults the locale: the
// decimal mark is always '.'.

// A fixed number of decimals, rounded as the C library rounds (the exact binary value, ties
// to even): fixed<3>(z) reads as printf's "%.3f" reads.
template <int Decimals> struct Fixed {
    static_assert(Decimals >= 0 && Decimals <= 17, "a fixed form has 0 to 17 decimals");
    double value;
};
template <int Decimals> constexpr Fixed<Decimals> fixed(double value) {
    return {value};
}

// Six significant digits, no trailing zeros, exponent form (at least two exponent digits)
// below 1e-4 and from 1e6 up: printf's "%g".
struct General {
    double value;
};
constexpr General general(double value) {
    return {value};
}

// The shortest text that reads back as the same float ("0.1", "1e-07"); in its plain
// form never with an exponent ("0.0000001").
struct Shortest {
    float value;
    bool plain = false;
};
constexpr Shortest shortest(float value) {
    return {value, false};
}
constexpr Shortest shortestPlain(float value) {
    return {value, true};
}

namespace detail {

void appendPiece(std::string& out, std::string_view piece);
void appendPiece(std::string& out, long long value);
void appendPiece(std::string& out, unsigned long long value);
void appendFixed(std::string& out, double value, int decimals);
void appendPiece(std::string& out, General value);
void appendPiece(std::string& out, Shortest value);
template <int Decimals> void appendPiece(std::string& out, Fixed<Decimals> value) {
    appendFixed(out, value.value, Decimals);
}

// Every integer type but bool and the character types, which read as text or truth
// values rather than as numbers.
template <typename T>
concept Count = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

template <typename T> struct IsFixed : std::false_type {};
template <int D> struct IsFixed<Fixed<D>> : std::true_type {};

template <typename T>
concept Argument = Count<T> || IsFixed<T>::value || std::same_as<T, General> ||
    std::same_as<T, Shortest> || std::convertible_to<const T&, std::string_view>;

template <typename T> void append(std::string& out, const T& value) {
    if constexpr (Count<T>) {
        if constexpr (std::is_signed_v<T>)
            appendPiece(out, static_cast<long long>(value));
        else
            appendPiece(out, static_cast<unsigned long long>(value));
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        appendPiece(out, std::string_view(value));
    } else {
        appendPiece(out, value);
    }
}

// The number of "{}" places of a pattern; -1 when a brace stands alone.
consteval int placesIn(std::string_view pattern) {
    int places = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '}') return -1;
        if (pattern[i] != '{') continue;
        if (i + 1 >= pattern.size() || pattern[i + 1] != '}') return -1;
        ++places;
        ++i;
    }
    return places;
}

// Fails the constant evaluation, and so the build, with its name in the diagnostic.
inline void patternDoesNotFitItsArguments() {}

} // namespace detail

// A text with a "{}" in every place an argument goes, in argument order; the form of each
// number is its argument's type. Built from a literal only: a pattern whose places do not
// match its arguments does not compile.
template <typename... Args> class Pattern {
  public:
    template <std::size_t N> consteval Pattern(const char (&literal)[N]) : text_(literal, N - 1) {
        if (detail::placesIn(text_) != static_cast<int>(sizeof...(Args)))
            detail::patternDoesNotFitItsArguments();
    }
    constexpr std::string_view text() const { return text_; }

  private:
    std::string_view text_;
};

// The pattern with its places filled.
template <detail::Argument... Args>
std::string format(Pattern<std::type_identity_t<Args>...> pattern, const Args&... args) {
    const std::string_view text = pattern.text();
    std::string out;
    out.reserve(text.size() + 16 * sizeof...(Args));
    std::size_t from = 0;
    [[maybe_unused]] const auto next = [&](const auto& value) {
        const std::size_t place = text.find("{}", from);
        out.append(text.substr(from, place - from));
        detail::append(out, value);
        from = place + 2;
    };
    (next(args), ...);
    out.append(text.substr(from));
    return out;
}

} // namespace vek::text
