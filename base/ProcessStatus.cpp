/*
 * Gives each process kind its window-title prefix and its command-line name, and finds the kind
 * again from that name. One constant table serves both directions: by index from kind to texts, by
 * search from name to kind.
 */
#include "base/ProcessStatus.hpp"

#include "base/Language.hpp"

#include <array>

namespace vek {

namespace {

struct KindInfo {
    ProcessKind kind;
    std::string_view name;
    std::string_view titlePt;
    std::string_view titleEn;
};

// The rows must stand in the order of the enum values, because info() uses the value as index:
// Bioextruder is 3 and takes the fourth row.
constexpr std::array<KindInfo, 6> KINDS{{
    {ProcessKind::Fdm, "fdm", "VEK - Módulo FDM - ", "VEK - FDM Module - "},
    {ProcessKind::SlsWinMark, "sls-winmark", "VEK - Módulo SLS WinMark - ",
     "VEK - SLS WinMark Module - "},
    {ProcessKind::SlsHpgl, "sls-hpgl", "VEK - Módulo SLS HPGL - ", "VEK - SLS HPGL Module - "},
    {ProcessKind::Bioextruder, "bioextruder", "VEK - Módulo BioExtruder - ",
     "VEK - BioExtruder Module - "},
    {ProcessKind::FabAtHome, "fab-at-home", "VEK - Módulo Fab@home - ", "VEK - Fab@home Module - "},
    {ProcessKind::Kavon, "kavon", "VEK - Módulo KAVON - ", "VEK - KAVON Module - "},
}};

const KindInfo& info(ProcessKind kind) {
    return KINDS[static_cast<std::size_t>(kind)];
}

} // namespace

std::string titlePrefix(ProcessKind kind) {
    return std::string(tr(info(kind).titlePt, info(kind).titleEn));
}

std::string_view kindName(ProcessKind kind) {
    return info(kind).name;
}

// Compares exactly, so "fdm" is found while "FDM" gives no kind.
std::optional<ProcessKind> kindFromName(std::string_view name) {
    for (const KindInfo& k : KINDS)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

} // namespace vek
