#pragma once

#include "base/Language.hpp"
#include "base/ProcessStatus.hpp"

#include <optional>
#include <string>
#include <string_view>

// The words of the ".vek" process file and the texts about it. The file's own words exist
// in both languages: the writer uses those of the language in force and the reader accepts
// either. They are UTF-8 here; the file holds them in Latin-1.
namespace vek::processfile {

struct Layout {
    std::string_view language;   // line 1: "Português" / "English"
    std::string_view title;      // line 2, followed by TITLE_TAIL
    std::string_view process;    // "processo:"
    std::string_view type;       // "tipo", followed by a TAB and the type name
    std::string_view shrinkage;  // "coeficiente de contração:"
    std::string_view rotation;   // "rotação atual:"
    std::string_view parameters; // "parâmetros do sólido:"
    std::string_view columns;    // the 15 column names, TAB separated
    std::string_view endMarker;  // the last line, without a line end
};

inline constexpr std::string_view TITLE_TAIL = " ----------------------";
// The count line: this many hyphens, a dollar sign and the number of part layers.
inline constexpr int COUNT_HYPHENS = 116;

const Layout& layout(BuildLanguage language);

// "FDM", "SLS-WinMark", "SLS-HPGL", "Bioextruder"; empty for Fab@Home and KAVON.
std::string_view typeName(ProcessKind kind);
// The kind a non-empty type name stands for.
std::optional<ProcessKind> kindOfType(std::string_view type);
// Window-title prefix set when a process file gives the kind ("VEK - Módulo Bioextruder - ",
// with its lower-case e).
std::string titlePrefixAfterOpen(ProcessKind kind);

} // namespace vek::processfile

// What is wrong with a process file being read: detail lines in the language in force, to
// which the reader adds the file and the line.
namespace vek::processfile::problems {

std::string notAProcessFile(std::string_view found);
std::string expectedLine(std::string_view expected, std::string_view found);
std::string endsBefore(std::string_view expected);
std::string unknownType(std::string_view type);
std::string expectedAxis(std::string_view axis, std::string_view found);
std::string notANumber(std::string_view what, std::string_view found);
std::string notPositive(std::string_view what, std::string_view found);
std::string negative(std::string_view what, std::string_view found);
std::string notAFlag(std::string_view what, std::string_view found);
std::string badCount(std::string_view found);
std::string countTooLarge(std::string_view found, long long limit);
std::string fewerRows(long long announced, long long present);
std::string moreRows(long long announced);
std::string rowFieldCount(std::size_t fields);
std::string fileTooLarge(std::size_t limit);
std::string tooManyLines(std::size_t limit);
// Put before a problem: "part.vek: line 12: ..." and after it what did not happen.
std::string refused(std::string_view file, int line, std::string_view problem);
std::string refused(std::string_view file, std::string_view problem);

} // namespace vek::processfile::problems
