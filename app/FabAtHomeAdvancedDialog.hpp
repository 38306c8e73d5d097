#pragma once

#include <string>
#include <vector>

namespace vek {

// "Alterar Parâmetros Avançados - Fab At Home" without a toolkit: named values of the
// Fab@Home tool with one to three fields each (a colour red, green, blue; an offset or a
// point x, y, z; else one). They are kept while the Fab@Home dialog is open and reach
// nothing else; OK keeps what was typed, Cancel restores what was there before.
class FabAtHomeAdvancedDialog {
  public:
    struct Entry {
        std::string name;
        std::vector<std::string> fields; // as typed
    };

    FabAtHomeAdvancedDialog();

    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

  private:
    std::vector<Entry> entries_;
};

} // namespace vek
