/*
 * Builds the marking texts in two shapes: a Message with MARKING_CAPTION for a box, and a bare
 * string giving the reason a marking file was refused. Errors in a record pass through atLine with
 * their line number; those about the whole file (not text, header, version, size) carry none. The
 * mark errors and drawingNotOpened do not use tr, so they neither depend on the language nor fix
 * it.
 */
#include "base/MarkingMessages.hpp"

#include "base/FileMessages.hpp"
#include "base/Language.hpp"
#include "base/TextFormat.hpp"

namespace vek::messages {

std::string markErrorText(std::int32_t code) {
    switch (code) {
    case 1:
        return "No Response From Head";
    case 2:
        return "Line Speed Too Fast To Finish";
    case 3:
        return "Fiber Link Overrun";
    case 4:
        return "Line Speed Too Fast - Missed Start";
    case 5:
        return "Encoder Continuity Error";
    case 6:
        return "Marking Head Not Ready";
    case 7:
        return "Bad End Of Mark Response";
    case 8:
        return "Marking Head Not Powered Up";
    case 9:
        return "Invalid Drawing";
    default:
        return "Unknown Error";
    }
}

// Code 6 gives "Error: Marking Head Not Ready"; 0, 10 or a negative code reaches the default case
// and gives "Error: Unknown Error".
Message markFailed(std::int32_t code) {
    return {"Error: " + markErrorText(code), std::string(MARKING_CAPTION)};
}

namespace {

// `text` is taken by value and extended in place. The line break is added only together with a
// problem, so an empty one leaves no blank last line in the box.
std::string withProblem(std::string text, const std::string& problem) {
    if (!problem.empty()) text += "\n" + problem;
    return text;
}

} // namespace

Message drawingNotOpened(const std::string& path, const std::string& problem) {
    return {withProblem(text::format("Drawing file {} cannot be opened.", path), problem),
            std::string(MARKING_CAPTION)};
}

Message drawingNotSaved(const std::string& path, const std::string& problem) {
    return {withProblem(tr("O arquivo de marcação {} não pôde ser salvo.",
                           "Marking file {} could not be saved.", path),
                        problem),
            std::string(MARKING_CAPTION)};
}

Message markingValueNotBetween(std::string_view field, std::int32_t value, std::int32_t low,
                               std::int32_t high) {
    return {tr("{} o valor {} não está entre {} e {}.", "{} the value {} is not between {} and {}.",
               field, value, low, high),
            std::string(MARKING_CAPTION)};
}

Message markingValueBelow(std::string_view field, std::int32_t value, std::int32_t low) {
    return {
        tr("{} o valor {} é menor que {}.", "{} the value {} is less than {}.", field, value, low),
        std::string(MARKING_CAPTION)};
}

// The % follows the second place as plain text: "Reduzir" and 100 start the message with "Reduzir
// 100%:".
Message drawingNotScaled(std::string_view button, std::int32_t percent) {
    return {tr("{} {}%: o desenho ficaria sem tamanho, invertido ou grande demais.",
               "{} {}%: the drawing would have no size, turn over or grow too large.", button,
               percent),
            std::string(MARKING_CAPTION)};
}

// Without arguments tr returns a view, hence the std::string here; the pattern form used for texts
// with values already returns a string.
std::string markingFileNotText() {
    return std::string(tr("não é um arquivo de texto", "not a text file"));
}

std::string markingFileNoHeader() {
    return std::string(tr("não é um arquivo de marcação do VEK (falta a linha \"VEK-MKH 1\")",
                          "not a VEK marking file (the line \"VEK-MKH 1\" is missing)"));
}

std::string markingFileVersion(std::string_view found) {
    return tr("versão de arquivo de marcação desconhecida: \"{}\"",
              "unknown marking file version: \"{}\"", found);
}

std::string markingRecordUnknown(int line, std::string_view found) {
    return atLine(line, tr("esperado \"polyline\", encontrado \"{}\"",
                           "expected \"polyline\", found \"{}\"", found));
}

std::string markingRecordShort(int line) {
    return atLine(line, tr("registro incompleto", "incomplete record"));
}

std::string markingRecordBadName(int line) {
    return atLine(line, tr("nome de polilinha inválido", "invalid polyline name"));
}

std::string markingRecordBadNumber(int line, std::string_view found) {
    return atLine(line, tr("número inválido \"{}\"", "invalid number \"{}\"", found));
}

// One text covers four limits and does not tell which value broke its own. By its wording, 0 and
// 100 are valid powers and 0 a valid resolution, while speed must be above 0.
std::string markingRecordOutOfRange(int line) {
    return atLine(line, tr("potência fora de 0 a 100, velocidade não positiva, passos menos que "
                           "1 ou resolução negativa",
                           "power outside 0 to 100, speed not positive, passes less than 1 or "
                           "negative resolution"));
}

// The two numbers count different things, points announced against single coordinates held, so
// they cannot be compared one to one.
std::string markingRecordCountMismatch(int line, std::int64_t announced, std::int64_t held) {
    return atLine(line, tr("{} pontos anunciados, {} coordenadas encontradas",
                           "{} points announced, {} coordinates found", announced, held));
}

std::string markingFileTooLarge(std::uint64_t limit) {
    return tr("arquivo maior que {} bytes", "file larger than {} bytes", limit);
}

} // namespace vek::messages
