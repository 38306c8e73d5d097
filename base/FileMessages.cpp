/*
 * Builds short problem texts as strings, choosing between a Portuguese and an English wording
 * through tr. Fixed texts go through inLanguage, while texts with values pass both patterns and
 * the values to tr directly. Some results are fragments for another function here, such as a
 * problem wrapped by atLine. The texts about writing a file are plain literals and skip the
 * language choice.
 */
#include "base/FileMessages.hpp"

#include "base/Language.hpp"
#include "base/TextFormat.hpp"

namespace vek::messages {

namespace {

// For texts without placeholders: the wording tr picks is copied into a string the caller owns.
std::string inLanguage(std::string_view portuguese, std::string_view english) {
    return std::string(tr(portuguese, english));
}

} // namespace

std::string cannotOpenFile() {
    return inLanguage("não foi possível abrir o arquivo", "cannot open the file");
}

std::string cannotReadFile() {
    return inLanguage("não foi possível ler o arquivo", "cannot read the file");
}

// The four texts share their opening words, and the last names no kind, for a path that is none of
// the other three.
std::string notRegularFolder() {
    return inLanguage("não é um arquivo comum (é uma pasta)", "not a regular file (a folder)");
}

std::string notRegularDevice() {
    return inLanguage("não é um arquivo comum (é um dispositivo)", "not a regular file (a device)");
}

std::string notRegularPipe() {
    return inLanguage("não é um arquivo comum (é um pipe)", "not a regular file (a pipe)");
}

std::string notRegularFile() {
    return inLanguage("não é um arquivo comum", "not a regular file");
}

std::string vertexNotFinite() {
    return inLanguage("coordenada de vértice não é um número finito",
                      "a vertex coordinate is not a finite number");
}

// The coordinate is turned into text first, so both wordings show the same digits.
std::string vertexBeyondLimit(float coordinate) {
    return tr("coordenada de vértice {} além de 1e8 mm", "vertex coordinate {} lies beyond 1e8 mm",
              text::general(coordinate));
}

std::string atLine(int line, std::string_view problem) {
    return tr("linha {}: {}", "line {}: {}", line, problem);
}

std::string atFacet(std::uint64_t facet, std::string_view problem) {
    return tr("faceta {}: {}", "facet {}: {}", facet, problem);
}

// The 84 bytes are the 80-byte header and the 4-byte facet count of a binary STL.
std::string binaryTooShort(std::size_t bytes) {
    return tr("arquivo curto demais para um STL binário ({} bytes; o cabeçalho e o número de "
              "facetas ocupam 84)",
              "file too short for a binary STL ({} bytes; the header and the facet count take 84)",
              bytes);
}

// Both wordings take the values in the same order, announced before held; swapping them in one
// pattern would give a false message in that language alone.
std::string binaryCountMismatch(std::uint32_t announced, std::uint64_t held) {
    return tr("o STL binário anuncia {} facetas mas contém {}",
              "binary STL announces {} facets but holds {}", announced, held);
}

// The count is unsigned and the limit signed, so a caller comparing them has to mind the
// conversion: a count above 2147483647 does not fit the limit's type.
std::string binaryTooManyFacets(std::uint32_t count, std::int32_t limit) {
    return tr("o STL binário tem {} facetas, mais que as {} que um sólido comporta",
              "binary STL holds {} facets, more than the {} a solid can hold", count, limit);
}

std::string outOfMemoryReadingFile() {
    return inLanguage("memória insuficiente ao ler o arquivo",
                      "out of memory while reading the file");
}

std::string outOfMemoryReadingFacets() {
    return inLanguage("memória insuficiente ao ler as facetas",
                      "out of memory while reading the facets");
}

std::string outOfMemoryCopyingFacets() {
    return inLanguage("memória insuficiente ao copiar as facetas",
                      "out of memory while copying the facets");
}

// Carries its own line prefix, so wrapping it in atLine would name the line twice.
std::string expectedAtEnd(int line, std::string_view expected) {
    return tr("linha {}: esperado \"{}\", encontrado o fim do arquivo",
              "line {}: expected \"{}\", found the end of the file", line, expected);
}

std::string expectedButFound(int line, std::string_view expected, std::string_view found) {
    return tr("linha {}: esperado \"{}\", encontrado \"{}\"",
              "line {}: expected \"{}\", found \"{}\"", line, expected, found);
}

std::string endsBeforeEndsolid(int line) {
    return tr("linha {}: o arquivo termina antes de \"endsolid\"",
              "line {}: the file ends before \"endsolid\"", line);
}

std::string expectedFacetOrEndsolid(int line, std::string_view found) {
    return tr("linha {}: esperado \"facet\" ou \"endsolid\", encontrado \"{}\"",
              "line {}: expected \"facet\" or \"endsolid\", found \"{}\"", line, found);
}

// Names "solid" as well as the end because another solid may follow the first in the same file.
std::string expectedSolidOrEnd(int line, std::string_view found) {
    return tr("linha {}: esperado \"solid\" ou o fim do arquivo após \"endsolid\", encontrado "
              "\"{}\"",
              "line {}: expected \"solid\" or the end of the file after \"endsolid\", found "
              "\"{}\"",
              line, found);
}

// Starts with its own semicolon and space, so it is joined directly to the end of a message.
std::string lowerCaseKeywordsHint() {
    return inLanguage("; as palavras-chave do STL devem estar em minúsculas",
                      "; STL keywords must be lower case");
}

// Translated before it goes into the outer pattern, which sets it in quotes like a keyword.
std::string aNumber() {
    return inLanguage("um número", "a number");
}

std::string machineOptionsCannotBeRead() {
    return inLanguage("não pode ser lido", "cannot be read");
}

std::string machineOptionsTooLarge() {
    return inLanguage("grande demais para um arquivo de opções de máquina",
                      "too large for a machine options file");
}

std::string expectedNameValue() {
    return inLanguage("esperado 'nome = valor'", "expected 'name = value'");
}

std::string unknownSetting(std::string_view name) {
    return tr("opção desconhecida '{}'", "unknown setting '{}'", name);
}

// Takes the text rather than a parsed value, because there is no number to print when parsing
// fails.
std::string notANumber(std::string_view text) {
    return tr("'{}' não é um número", "'{}' is not a number", text);
}

// Zero is excluded here, while timeNegative below lets a time be zero.
std::string idleSpeedNotPositive() {
    return inLanguage("a velocidade ociosa deve ser maior que 0 mm/s",
                      "the idle speed must be above 0 mm/s");
}

std::string timeNegative() {
    return inLanguage("um tempo não pode ser negativo", "a time may not be negative");
}

std::string noFileName() {
    return "no file name given";
}

std::string isAFolder() {
    return "is a folder, not a file";
}

std::string notARegularFile() {
    return "is not a regular file";
}

std::string cannotCreateFile() {
    return "cannot create the file";
}

std::string cannotCreateTemporaryFile() {
    return "cannot create a temporary file beside it";
}

// Same words as the English cannotOpenFile, but this one stays English when Portuguese is chosen.
std::string cannotOpenForWriting() {
    return "cannot open the file";
}

std::string writeFailed() {
    return "write failed";
}

std::string closeFailed() {
    return "closing the file failed";
}

std::string cannotReplaceFile() {
    return "cannot replace the file";
}

} // namespace vek::messages
