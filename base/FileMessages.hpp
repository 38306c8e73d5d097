#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The texts that describe a problem with a file being read or written, in the language in
// force. Each is a detail line: the caller puts the file's name in front ("part.stl: ...").
namespace vek::messages {

// ---- reading any file ----------------------------------------------------------------

std::string cannotOpenFile();
std::string cannotReadFile();
// The path names something other than a regular file; the kinds said apart.
std::string notRegularFolder();
std::string notRegularDevice();
std::string notRegularPipe();
std::string notRegularFile();

// ---- reading a model (STL) -----------------------------------------------------------

std::string vertexNotFinite();
// A vertex coordinate (mm) beyond the 1e8 mm the placement can take.
std::string vertexBeyondLimit(float coordinate);
// A problem found at a line of an ASCII file, or at a facet (1-based) of a binary one.
std::string atLine(int line, std::string_view problem);
std::string atFacet(std::uint64_t facet, std::string_view problem);
std::string binaryTooShort(std::size_t bytes);
std::string binaryCountMismatch(std::uint32_t announced, std::uint64_t held);
std::string binaryTooManyFacets(std::uint32_t count, std::int32_t limit);
std::string outOfMemoryReadingFile();
std::string outOfMemoryReadingFacets();
std::string outOfMemoryCopyingFacets();

// What the ASCII reader expected where it stopped, and what it found there.
std::string expectedAtEnd(int line, std::string_view expected);
std::string expectedButFound(int line, std::string_view expected, std::string_view found);
std::string endsBeforeEndsolid(int line);
std::string expectedFacetOrEndsolid(int line, std::string_view found);
std::string expectedSolidOrEnd(int line, std::string_view found);
// Appended when what was found is the expected keyword in other capitals.
std::string lowerCaseKeywordsHint();
// What stands for a number in `expectedButFound`.
std::string aNumber();

// ---- reading a machine options file ("name = value" lines) ---------------------------

std::string machineOptionsCannotBeRead();
std::string machineOptionsTooLarge();
std::string expectedNameValue();
std::string unknownSetting(std::string_view name);
// A value that is not a finite number, quoted as written.
std::string notANumber(std::string_view text);
std::string idleSpeedNotPositive();
std::string timeNegative();

// ---- writing a machine file -----------------------------------------------------------
// These exist in one wording only and read the same in both languages, as the system's
// own descriptions of a failed call do ("No such file or directory").

std::string noFileName();
std::string isAFolder();
std::string notARegularFile();
std::string cannotCreateFile();
std::string cannotCreateTemporaryFile();
std::string cannotOpenForWriting();
std::string writeFailed();
std::string closeFailed();
std::string cannotReplaceFile();

} // namespace vek::messages
