/*
 * Fills the entry list with 21 fixed names, each given one or three empty texts.
 */
#include "app/FabAtHomeAdvancedDialog.hpp"

namespace vek {

FabAtHomeAdvancedDialog::FabAtHomeAdvancedDialog() {
    const char* names[] = {
        "BACKFILL",   "BARRELCOLOR", "BARRELDIAM",   "BARRELGEOM",  "BARRELOFFSET",  "DIRECTION",
        "INCREMENT",  "MOTOR",       "PLUNGERCOLOR", "PLUNGERGEOM", "PLUNGEROFFSET", "RANGE",
        "TIPCOLOR",   "TIPGEOM",     "TIPOFFSET",    "TIPPOINT",    "TOOLCOLOR",     "TOOLGEOM",
        "TOOLOFFSET", "VOLUME",      "MINPATHLENGTH"};
    for (const char* name : names) {
        const std::string n(name);
        // Chosen by the name's ending: TIPCOLOR gets three texts, TIPGEOM one. A new name with
        // another ending gets one.
        const bool triple = n.ends_with("COLOR") || n.ends_with("OFFSET") || n == "TIPPOINT";
        entries_.push_back({n, std::vector<std::string>(triple ? 3 : 1)});
    }
}

} // namespace vek
