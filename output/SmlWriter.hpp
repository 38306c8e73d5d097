#pragma once

#include "base/Vertex.hpp"
#include "output/OutputFile.hpp"
#include "output/WriteResult.hpp"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace vek {

// The local date and time written into the SML header.
using SmlClock = std::function<std::tm()>;
std::tm localNow();

enum class Tip { Support, Main };
enum class MoveMark { Plain, Exit };

// A relative move of the MM command, thousandths of an inch.
struct SmlOffset {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The deposition parameter line: "PD<flow>,<pdArgument>;MM;MM0,<firstMoveY>;
// MM<secondMove>;MM<thirdMove>;". The first move of the line runs along y only.
struct SmlDeposition {
    float flow = 0; // written in the short decimal form (0.05 → ".05")
    std::int32_t pdArgument = 0;
    std::int32_t firstMoveY = 0;
    SmlOffset secondMove;
    SmlOffset thirdMove;
};

// The SML file of an FDM job: the fixed blocks (header, purge, trailer) and every single
// command in its exact text. Lines end in CR LF; coordinates are integers in thousandths
// of an inch. The file is opened at construction as an OutputFile (the old file stays
// until `finish` puts the new one in place); a file that cannot be opened or written is
// reported once by `finish`, and nothing more is written after the first failure.
class SmlWriter {
  public:
    explicit SmlWriter(std::string path, SmlClock clock = localNow);

    bool failed() const { return file_.failed(); }
    // Writes what is pending, closes the file and reports the outcome (the failure
    // message is messages::writeProblem()).
    WriteResult finish() { return file_.finish(); }

    void writeText(std::string_view text) { file_.write(text); }
    void writeHeader();
    void writePurge() { writeText(purge_); }
    void writeTrailer();
    // The tip change with its comment in the language in force.
    void writeTipChange(Tip tip);
    void writeSR(std::int32_t n);
    void writePD(const SmlDeposition& line);
    void writeAC(std::int32_t n);
    // x, y in mm, written in thousandths of an inch truncated toward zero.
    void writeMA(float x, float y, MoveMark mark = MoveMark::Plain);
    void writeMZ(std::int32_t n);
    void writeXD209(); // no line end: the next command joins its line
    void writeVS(std::int32_t a, std::int32_t b);
    void writeStartDeposit();
    void writeEndDeposit();
    void writeVM(std::int32_t n);
    void writeXD12(std::int32_t n);
    void writePC(std::int32_t n); // no line end
    void writeWA(float w);
    void writeCommentMark(); // "#": turns the next command on its line into a comment

    // Break rule of deposition runs: the travel accumulator (thousandths of an inch) and
    // the vertex count restart at the start of every raster or support path.
    void resetTravel();
    // Counts the vertex and its distance from the previous one; true (and both restart)
    // when the run has reached 198 vertices or 60000 thousandths of an inch (1524 mm).
    bool addTravel(const Vertex& v);

  private:
    // Appends "<code><n>;" and the line end.
    void writeIntCommand(std::string_view code, std::int32_t n);

    OutputFile file_;
    SmlClock clock_;
    std::string purge_;
    float travel_ = 0;
    std::int32_t vertexCount_ = 0;
    Vertex last_;
};

} // namespace vek
