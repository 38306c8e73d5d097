/*
 * Checks the wording of problem messages by building each one with fixed arguments and comparing
 * it with a Portuguese and an English literal. The loop at the end lets tr pick which of the two
 * to compare with. One pass therefore covers only the language tr picks at that moment, and a
 * change of wording has to be made in both literals.
 */
#include "base/FileMessages.hpp"
#include "base/Language.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

// The message is an owned string because it is built at run time, while the other fields point at
// literals, which live as long as the program.
struct Expected {
    const char* what;
    std::string got;
    const char* pt;
    const char* en;
};

// The problem lines no model of the tests can provoke (a file of 2^31 facets, memory running
// out) and the number forms of the others, character for character in both languages.
TEST(FileMessagesLang, ProblemLinesCharacterForCharacter) {
    // Every message is built here, before the loop first calls tr, so the language must stay the
    // same until the last comparison. The large arguments catch narrowing: 5000000000 cut to 32
    // bits would print as 705032704, and 4294967296 as 0.
    const std::vector<Expected> table = {
        {"too many facets",
         messages::binaryTooManyFacets(4294967295u, std::numeric_limits<std::int32_t>::max()),
         "o STL binário tem 4294967295 facetas, mais que as 2147483647 que um sólido comporta",
         "binary STL holds 4294967295 facets, more than the 2147483647 a solid can hold"},
        {"too short", messages::binaryTooShort(0),
         "arquivo curto demais para um STL binário (0 bytes; o cabeçalho e o número de facetas "
         "ocupam 84)",
         "file too short for a binary STL (0 bytes; the header and the facet count take 84)"},
        {"count mismatch", messages::binaryCountMismatch(3, 5000000000ull),
         "o STL binário anuncia 3 facetas mas contém 5000000000",
         "binary STL announces 3 facets but holds 5000000000"},
        {"coordinate in the general form", messages::vertexBeyondLimit(-123456789.0f),
         "coordenada de vértice -1.23457e+08 além de 1e8 mm",
         "vertex coordinate -1.23457e+08 lies beyond 1e8 mm"},
        {"facet numbers past 2^32", messages::atFacet(4294967296ull, "x"), "faceta 4294967296: x",
         "facet 4294967296: x"},
        {"memory while reading the file", messages::outOfMemoryReadingFile(),
         "memória insuficiente ao ler o arquivo", "out of memory while reading the file"},
        {"memory while reading the facets", messages::outOfMemoryReadingFacets(),
         "memória insuficiente ao ler as facetas", "out of memory while reading the facets"},
        {"memory while copying", messages::outOfMemoryCopyingFacets(),
         "memória insuficiente ao copiar as facetas", "out of memory while copying the facets"},
        {"a device", messages::notRegularDevice(), "não é um arquivo comum (é um dispositivo)",
         "not a regular file (a device)"},
        {"unknown machine setting", messages::unknownSetting("speed"), "opção desconhecida 'speed'",
         "unknown setting 'speed'"},
        {"machine value not a number", messages::notANumber("4,5"), "'4,5' não é um número",
         "'4,5' is not a number"},
        // The machine-file problems have one wording, as the system's own error texts do.
        {"no file name", messages::noFileName(), "no file name given", "no file name given"},
        {"temporary file", messages::cannotCreateTemporaryFile(),
         "cannot create a temporary file beside it", "cannot create a temporary file beside it"},
    };
    // A row that differs is reported under its label and the loop goes on.
    for (const Expected& e : table)
        EXPECT_EQ(e.got, tr(e.pt, e.en)) << e.what;
}

} // namespace
} // namespace vek
