/*
 * Holds the fixed words of the process file in two languages, maps process kinds to the type names
 * written in it, and builds the sentences that tell why a file is refused. The two layouts and the
 * type table are constants, and the lookups search the table row by row. The problem functions
 * each give a fragment without a final period, which refused() then wraps with the file name, the
 * line if there is one, and the closing sentence. Text found in the file passes through quoted()
 * first, so a long line cannot swell the message.
 */
#include "base/ProcessFileTexts.hpp"

namespace vek::processfile {

namespace {

// The strings fill Layout by position, so a new field there needs its string at the same place in
// both tables. The columns string is two literals joined, the first ending in a TAB so that the 15
// names stay separated.
constexpr Layout PORTUGUESE{
    "Português",
    "---------------------- Arquivo VEK :",
    "processo:",
    "tipo",
    "coeficiente de contração:",
    "rotação atual:",
    "parâmetros do sólido:",
    "camada\toffset\traster\tlayer\tgap\tcont\tang_stl\tângulo\ta_base\ta_incr\t"
    "zigzag\tvolta\tvel_var\tvel_pos\ttempo_paragem",
    "---------------------------- fim do arquivo ----------------------",
};

constexpr Layout ENGLISH{
    "English",
    "---------------------- VEK File :",
    "process:",
    "type",
    "shrinkage factor:",
    "current rotation:",
    "solid parameters:",
    "layer\toffset\traster\tthickns\tgap\tcont\tstl_ang\tangle\ta_base\ta_incr\t"
    "zigzag\tch_dir\tscan_sp\tpos_sp\tdelay",
    "---------------------------- end of file ----------------------",
};

// One row per kind that has a type name in the file; the titles go with that name when a file is
// opened.
struct TypeInfo {
    ProcessKind kind;
    std::string_view name;
    std::string_view titlePt;
    std::string_view titleEn;
};

// Fab@Home and KAVON have no row, and the lookups below rely on their own fallbacks for them. Rows
// are found by comparison, so their order is free.
constexpr TypeInfo TYPES[] = {
    {ProcessKind::Fdm, "FDM", "VEK - Módulo FDM - ", "VEK - FDM Module - "},
    {ProcessKind::SlsWinMark, "SLS-WinMark", "VEK - Módulo SLS WinMark - ",
     "VEK - SLS WinMark Module - "},
    {ProcessKind::SlsHpgl, "SLS-HPGL", "VEK - Módulo SLS HPGL - ", "VEK - SLS HPGL Module - "},
    {ProcessKind::Bioextruder, "Bioextruder", "VEK - Módulo Bioextruder - ",
     "VEK - Bioextruder Module - "},
};

} // namespace

// Any language other than English gets the Portuguese words. The reference is to a constant and
// stays valid for the whole run.
const Layout& layout(BuildLanguage language) {
    return language == BuildLanguage::English ? ENGLISH : PORTUGUESE;
}

std::string_view typeName(ProcessKind kind) {
    for (const TypeInfo& t : TYPES)
        if (t.kind == kind) return t.name;
    return {};
}

// The match is exact, case included: "SLS-HPGL" is found, "sls-hpgl" is not. An empty name matches
// no row either, so a file that gives no type cannot be resolved here.
std::optional<ProcessKind> kindOfType(std::string_view type) {
    for (const TypeInfo& t : TYPES)
        if (t.name == type) return t.kind;
    return std::nullopt;
}

// A kind without a row, such as Kavon, takes its prefix from titlePrefix(), whose table covers all
// six kinds.
std::string titlePrefixAfterOpen(ProcessKind kind) {
    for (const TypeInfo& t : TYPES)
        if (t.kind == kind) return std::string(tr(t.titlePt, t.titleEn));
    return titlePrefix(kind);
}

} // namespace vek::processfile

namespace vek::processfile::problems {

namespace {

// A found text as the message quotes it: at most a line's worth.
std::string quoted(std::string_view s) {
    // Counted in bytes. A text of 60 is shown whole, one of 61 as its first 60 followed by "..."
    // inside the closing quote.
    constexpr std::size_t MAX_SHOWN = 60;
    std::string out(1, '"');
    out.append(s.substr(0, MAX_SHOWN));
    if (s.size() > MAX_SHOWN) out.append("...");
    out.push_back('"');
    return out;
}

} // namespace

// One argument list serves both languages, here and below, so the two patterns must name their
// placeholders in the same order.
std::string notAProcessFile(std::string_view found) {
    return tr("não é um arquivo de processo: a primeira palavra é {} e não \"Português\" nem "
              "\"English\"",
              "not a process file: the first word is {}, neither \"Português\" nor \"English\"",
              quoted(found));
}

std::string expectedLine(std::string_view expected, std::string_view found) {
    return tr("esperava {}, encontrou {}", "expected {}, found {}", quoted(expected),
              quoted(found));
}

std::string endsBefore(std::string_view expected) {
    return tr("o arquivo termina antes de {}", "the file ends before {}", quoted(expected));
}

// The known types are spelled out in both sentences, so a new row in TYPES must be added here by
// hand.
std::string unknownType(std::string_view type) {
    return tr("tipo de processo desconhecido {} (conhecidos: FDM, SLS-WinMark, SLS-HPGL, "
              "Bioextruder, ou nenhum)",
              "unknown process type {} (known: FDM, SLS-WinMark, SLS-HPGL, Bioextruder, or none)",
              quoted(type));
}

// The axis is the program's own word and gets its quotes from the pattern; only the found text
// goes through quoted().
std::string expectedAxis(std::string_view axis, std::string_view found) {
    return tr("esperava \"{}\" seguido de um número, encontrou {}",
              "expected \"{}\" followed by a number, found {}", axis, quoted(found));
}

std::string notANumber(std::string_view what, std::string_view found) {
    return tr("{}: {} não é um número finito (o separador decimal é o ponto)",
              "{}: {} is not a finite number (the decimal mark is a point)", what, quoted(found));
}

std::string notPositive(std::string_view what, std::string_view found) {
    return tr("{}: {} deve ser maior que zero", "{}: {} must be greater than zero", what,
              quoted(found));
}

// The wording also fits a fraction such as 2.5, since it asks for a whole number and not just for
// one that is not negative.
std::string negative(std::string_view what, std::string_view found) {
    return tr("{}: {} deve ser um número inteiro maior ou igual a zero",
              "{}: {} must be a whole number of at least zero", what, quoted(found));
}

std::string notAFlag(std::string_view what, std::string_view found) {
    return tr("{}: {} deve ser 0 ou 1", "{}: {} must be 0 or 1", what, quoted(found));
}

std::string badCount(std::string_view found) {
    return tr("esperava a linha de hífens com \"$\" e o número de camadas, encontrou {}",
              "expected the line of hyphens with \"$\" and the number of layers, found {}",
              quoted(found));
}

std::string countTooLarge(std::string_view found, long long limit) {
    return tr("número de camadas {} maior que o limite de {}",
              "layer count {} is larger than the limit of {}", quoted(found), limit);
}

std::string fewerRows(long long announced, long long present) {
    return tr("o arquivo anuncia {} camadas mas tem só {} linhas de camada",
              "the file announces {} layers but holds only {} layer rows", announced, present);
}

// Names only the announced count, so a caller can report the first surplus row without counting
// the rest.
std::string moreRows(long long announced) {
    return tr("o arquivo tem mais linhas de camada que as {} anunciadas",
              "the file holds more layer rows than the {} announced", announced);
}

// The 15 is written into the sentences and must agree with the number of names in Layout::columns.
std::string rowFieldCount(std::size_t fields) {
    return tr("a linha de camada tem {} campos em vez de 15",
              "the layer row has {} fields instead of 15", fields);
}

std::string fileTooLarge(std::size_t limit) {
    return tr("grande demais para um arquivo de processo (mais de {} bytes)",
              "too large for a process file (more than {} bytes)", limit);
}

std::string tooManyLines(std::size_t limit) {
    return tr("linhas demais para um arquivo de processo (mais de {})",
              "too many lines for a process file (more than {})", limit);
}

std::string refused(std::string_view file, int line, std::string_view problem) {
    return tr("{}: linha {}: {}. O processo aberto não foi alterado.",
              "{}: line {}: {}. The open process was not changed.", file, line, problem);
}

// For problems that belong to no single line, such as a file over the size limit.
std::string refused(std::string_view file, std::string_view problem) {
    return tr("{}: {}. O processo aberto não foi alterado.",
              "{}: {}. The open process was not changed.", file, problem);
}

} // namespace vek::processfile::problems
