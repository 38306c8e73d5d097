/*
 * Keeps the one language choice of the run. language() and setLanguage() share a once_flag, and
 * whichever runs first fixes the value; tr() goes through language(), so the first translated text
 * already shuts out a different setLanguage().
 */
#include "base/Language.hpp"

#include <cstdlib>
#include <mutex>

#ifndef VEK_DEFAULT_LANGUAGE
#define VEK_DEFAULT_LANGUAGE "pt"
#endif

namespace vek {

namespace {

struct LanguageState {
    std::once_flag once;
    BuildLanguage value = BuildLanguage::Portuguese;
};

LanguageState& state() {
    static LanguageState s;
    return s;
}

BuildLanguage fromEnvironment() {
    BuildLanguage lang = BuildLanguage::Portuguese;
    parseLanguage(VEK_DEFAULT_LANGUAGE, lang);
    // parseLanguage leaves `lang` untouched on unknown text, so VEK_LANGUAGE=fr keeps the build's
    // default. Matching is exact: "EN" is unknown too.
    if (const char* env = std::getenv("VEK_LANGUAGE")) parseLanguage(env, lang);
    return lang;
}

} // namespace

bool parseLanguage(std::string_view text, BuildLanguage& out) {
    if (text == "pt") out = BuildLanguage::Portuguese;
    else if (text == "en") out = BuildLanguage::English;
    else return false;
    return true;
}

BuildLanguage language() {
    LanguageState& s = state();
    std::call_once(s.once, [&] { s.value = fromEnvironment(); });
    return s.value;
}

bool setLanguage(BuildLanguage lang) {
    LanguageState& s = state();
    bool fixedHere = false;
    std::call_once(s.once, [&] {
        s.value = lang;
        fixedHere = true;
    });
    return fixedHere || s.value == lang;
}

std::string_view tr(std::string_view portuguese, std::string_view english) {
    return language() == BuildLanguage::English ? english : portuguese;
}

} // namespace vek
