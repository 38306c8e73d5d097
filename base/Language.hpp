#pragma once

#include "base/TextFormat.hpp"

#include <string>
#include <string_view>
#include <type_traits>

namespace vek {

enum class BuildLanguage { Portuguese, English };

// The language of the run. It is fixed once, at the first call of `tr`/`language` or by
// `setLanguage` before that: the environment variable VEK_LANGUAGE ("pt" or "en") decides,
// else the build's default. One run never mixes the two.
BuildLanguage language();

// Fixes the language before any text is produced (vek-cli --lang). Returns false, and
// changes nothing, once the language is already fixed to another value.
bool setLanguage(BuildLanguage lang);

// Parses "pt" or "en".
bool parseLanguage(std::string_view text, BuildLanguage& out);

// The text of the language in force; the only way translated texts reach the user or a
// file.
std::string_view tr(std::string_view portuguese, std::string_view english);

// The pattern of the language in force with its places filled; both patterns take the
// same arguments, checked when built.
template <text::detail::Argument... Args>
std::string tr(text::Pattern<std::type_identity_t<Args>...> portuguese,
               text::Pattern<std::type_identity_t<Args>...> english, const Args&... args) {
    return text::format(language() == BuildLanguage::English ? english : portuguese, args...);
}

} // namespace vek
