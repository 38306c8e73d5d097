/*
 * Builds the text of an SML job in the buffer of one OutputFile. Fixed blocks come from string
 * constants; single commands are put together from a code and its numbers, and the buffer is
 * offered for flushing once their line is complete. XD209, PC and the comment mark leave the line
 * open, so the order of calls decides what shares a line. Apart from the text, the writer keeps a
 * travel sum and a vertex count between calls. They write nothing themselves but tell the caller
 * when to break a run, so they must be reset before a new path.
 */
#include "output/SmlWriter.hpp"

#include "base/Messages.hpp"
#include "geometry/Primitives.hpp"
#include "output/NumberFormat.hpp"

#include <array>
#include <initializer_list>

namespace vek {
namespace {

// Ends the lines put together in code. The fixed blocks carry their own CR LF, so a change of line
// end has to be made in both places.
constexpr std::string_view EOL = "\r\n";

// A run is broken when it reaches this many vertices or this travel (thousandths of an
// inch, 1524 mm).
constexpr std::int32_t BREAK_VERTICES = 198;
constexpr float BREAK_TRAVEL = 60000.0f;

// Eight moves alternating between -250 and 250, so their x arguments add up to zero. buildPurge
// repeats the line five times, which gives 40 moves.
constexpr std::string_view PURGE_STROKES =
    "MR-250,0;MR250,0;MR-250,0;MR250,0;MR-250,0;MR250,0;MR-250,0;MR250,0;\r\n";

// Modeler set-up sequences, each ESC (byte 27) followed by its command.
constexpr std::string_view HEADER_ESCAPES = "\x1b.K;;;;;"
                                            "\x1b.J;;;;;"
                                            "\x1b.R\r\n"
                                            "\x1b.I;;17:\r\n"
                                            "\x1b.N10;19:\r\n"
                                            "\x1b.M10;;;;;:\r\n"
                                            "\x1b.E;;;;;;;\r\n";

// Continues the comment block that writeHeader opens with the Date and File lines; the labels are
// padded so that the colons stand in the same column.
constexpr std::string_view HEADER_INFO = "# Version        : 8.3\r\n"
                                         "# Application    : VEK\r\n"
                                         "# Units          : inch\r\n"
                                         "# Modeler        : fdm2000\r\n"
                                         "# Material, Tip  : P400, T12\r\n"
                                         "#     (alternate): P400_r, T12\r\n"
                                         "# DEF file       : Default      rev 1.52\r\n"
                                         "#     (alternate): Default      rev 1.45\r\n"
                                         "# Slice Interval : 0.?\r\n"
                                         "#\r\n";

// Initialisation, head warm-up and the table and tip set-up, ending with the modeler
// check line, which the modeler requires unchanged.
constexpr std::string_view HEADER_SETUP =
    "PC0;\r\n"
    "IN;\r\n"
    "PC0;\r\n"
    "CD06;WA5.0; # High Gear Ratio (SR) Head\r\n"
    "WA.5;CD03;WA.5; # Main Temp Up\r\n"
    "WA.5;CD01;WA.5; # Alt Temp Up\r\n"
    "PS;\r\n"
    "PC0;\r\n"
    "IN;\r\n"
    "PC0;\r\n"
    "CD129;VS127,1;WA1;CD0; # main-tip on, enable operator alt mat change\r\n"
    "XD202;\r\n"
    "MZ1200;\r\n"
    "FH;XD210;FZ;\r\n"
    "MZ1200;\r\n"
    "VS96,2000;XD240;# MODELER CHECK, DO NOT REMOVE OR CHANGE\r\n"
    "MA1799,500;\r\n"
    "VS100,0;VS101,0;\r\n"
    "XD121;#TW\r\n"
    "PS;WA0;VC102;OC;SO@102,@103;VC104;OZ;MR0,0;\r\n"
    "VS110,@102;VS111,@103;VS112,@104;\r\n"
    "V+110,@121;V+111,@122;\r\n"
    "AM0;\r\n"
    "CD129;VS127,1;WA1; # main-tip on\r\n"
    "CD135;#ABS RB_SF\r\n"
    "MZ100;\r\n";

constexpr std::string_view TRAILER = "CD06;WA5.0; # High Gear Ratio (SR) Head\r\n"
                                     "VM7;\r\n"
                                     "MZ400;\r\n"
                                     "CD129;VS127,1;WA1;CD0; # main-tip on\r\n"
                                     "XD211;\r\n";

// The strokes have to stay between BC, which ends the set-up lines, and the EC that follows them.
// The PD line has the same layout as the one writePD produces.
std::string buildPurge() {
    std::string purge;
    purge.append("SR1000;\r\n");
    purge.append("PD.1,79;MM;MM0,19;MM60,118;MM-68,163;XD210;\r\n");
    purge.append("AS1;VM4;BC; # initial purge\r\n");
    for (int i = 0; i < 5; ++i)
        purge.append(PURGE_STROKES);
    purge.append("EC;VM3;\r\n");
    purge.append("XD121;\r\n");
    return purge;
}

// Pads 0 to 9 with a zero, so 9 becomes "09" and 12 stays "12". A negative value is written
// without padding.
void appendTwoDigits(std::string& out, int value) {
    if (value >= 0 && value < 10) out.push_back('0');
    appendInt(out, value);
}

// Brings any value into 0 to count - 1, for a positive count. The % operator keeps the sign of the
// dividend, hence the second step: for -1 and 7 it gives -1, then 6. dateText relies on this to
// stay inside its name tables.
int wrapped(int value, int count) {
    return ((value % count) + count) % count;
}

// "Sun Jan  5 09:03:07 2004": weekday, month, day right-aligned in three characters,
// time and four-digit year.
std::string dateText(const std::tm& t) {
    // Fixed English names keep the header independent of the locale, which strftime would follow.
    static constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed",
                                                             "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::string out;
    out.append(days[static_cast<std::size_t>(wrapped(t.tm_wday, 7))]);
    out.push_back(' ');
    out.append(months[static_cast<std::size_t>(wrapped(t.tm_mon, 12))]);
    // The separating space is part of the three characters: day 5 gets two spaces and day 15 gets
    // one, so the time starts in the same column.
    if (t.tm_mday >= 0 && t.tm_mday < 10)
        out.append("  ");
    else if (t.tm_mday >= 10 && t.tm_mday < 100)
        out.push_back(' ');
    appendInt(out, t.tm_mday);
    out.push_back(' ');
    appendTwoDigits(out, t.tm_hour);
    out.push_back(':');
    appendTwoDigits(out, t.tm_min);
    out.push_back(':');
    appendTwoDigits(out, t.tm_sec);
    out.push_back(' ');
    // tm_year counts from 1900, so 104 is written as 2004. The sum is made in 64 bits and cannot
    // overflow an int.
    appendInt(out, std::int64_t{t.tm_year} + 1900);
    return out;
}

} // namespace

// localtime_r fills the local struct instead of the static buffer that localtime shares between
// callers.
std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

// The purge text is put together once and kept, so writePurge just writes the stored string. The
// clock is stored here and not asked until writeHeader runs.
SmlWriter::SmlWriter(std::string path, SmlClock clock)
    : file_(std::move(path)), clock_(std::move(clock)), purge_(buildPurge()) {}

void SmlWriter::writeHeader() {
    std::string& out = file_.text();
    out.append(HEADER_ESCAPES);
    out.append("# Date           : ");
    // Calling an empty std::function throws, so a missing clock falls back to the local time.
    out.append(dateText(clock_ ? clock_() : localNow()));
    out.append(EOL);
    out.append("# File           : ");
    out.append(file_.path());
    out.append(EOL);
    out.append(HEADER_INFO);
    out.append(HEADER_SETUP);
    file_.flushIfFull();
}

void SmlWriter::writeTrailer() {
    writeText(TRAILER);
}

// writeText adds no line end, so the line ends of a tip change are those contained in the message
// itself.
void SmlWriter::writeTipChange(Tip tip) {
    writeText(tip == Tip::Support ? messages::tipChangeToSupport() : messages::tipChangeToMain());
}

// The number follows the code without a separator: "MZ" with 1200 gives "MZ1200;".
void SmlWriter::writeIntCommand(std::string_view code, std::int32_t n) {
    std::string& out = file_.text();
    out.append(code);
    appendInt(out, n);
    out.push_back(';');
    out.append(EOL);
    file_.flushIfFull();
}

void SmlWriter::writeSR(std::int32_t n) {
    writeIntCommand("SR", n);
}
void SmlWriter::writeAC(std::int32_t n) {
    writeIntCommand("AC", n);
}
void SmlWriter::writeMZ(std::int32_t n) {
    writeIntCommand("MZ", n);
}
void SmlWriter::writeVM(std::int32_t n) {
    writeIntCommand("VM", n);
}
// The argument supplies the digits after XD12: 1 gives "XD121;", the command that also closes the
// purge.
void SmlWriter::writeXD12(std::int32_t n) {
    writeIntCommand("XD12", n);
}

// With flow 0.1, argument 79, first move 19 and the offsets (60, 118) and (-68, 163) the line
// reads "PD.1,79;MM;MM0,19;MM60,118;MM-68,163;".
void SmlWriter::writePD(const SmlDeposition& line) {
    std::string& out = file_.text();
    out.append("PD");
    appendSmlDecimal(out, line.flow);
    out.push_back(',');
    appendInt(out, line.pdArgument);
    out.append(";MM;MM0,");
    appendInt(out, line.firstMoveY);
    for (const SmlOffset& move : {line.secondMove, line.thirdMove}) {
        out.append(";MM");
        appendInt(out, move.x);
        out.push_back(',');
        appendInt(out, move.y);
    }
    out.push_back(';');
    out.append(EOL);
    file_.flushIfFull();
}

// Truncation makes 10 mm, which is 393.7 thousandths, 393, and -10 mm -393. The exit mark is a
// comment after the semicolon and leaves the command itself unchanged.
void SmlWriter::writeMA(float x, float y, MoveMark mark) {
    std::string& out = file_.text();
    out.append("MA");
    appendInt(out, thousandthsOfInch(x));
    out.push_back(',');
    appendInt(out, thousandthsOfInch(y));
    out.append(mark == MoveMark::Exit ? "; #EXIT" : ";");
    out.append(EOL);
    file_.flushIfFull();
}

void SmlWriter::writeXD209() {
    writeText("XD209;");
}

void SmlWriter::writeVS(std::int32_t a, std::int32_t b) {
    std::string& out = file_.text();
    out.append("VS");
    appendInt(out, a);
    out.push_back(',');
    appendInt(out, b);
    out.push_back(';');
    out.append(EOL);
    file_.flushIfFull();
}

void SmlWriter::writeStartDeposit() {
    writeText("AS1;VM4;BC;\r\n");
}
// Closes what writeStartDeposit opened. Unlike the end of the purge it sends no VM command, so a
// caller that needs another VM value must write it with writeVM.
void SmlWriter::writeEndDeposit() {
    writeText("EC;\r\n");
}

// Like writeCommentMark, this makes no flush check; the text waits in the buffer for the command
// that completes the line.
void SmlWriter::writePC(std::int32_t n) {
    std::string& out = file_.text();
    out.append("PC");
    appendInt(out, n);
    out.push_back(';');
}

void SmlWriter::writeWA(float w) {
    std::string& out = file_.text();
    out.append("WA");
    appendSmlDecimal(out, w);
    out.push_back(';');
    out.append(EOL);
    file_.flushIfFull();
}

void SmlWriter::writeCommentMark() {
    file_.text().push_back('#');
}

// last_ may keep its old value, because addTravel overwrites it when the count is zero.
void SmlWriter::resetTravel() {
    travel_ = 0;
    vertexCount_ = 0;
}

// The first vertex of a run counts as one but adds no travel. With vertices 100 mm apart, about
// 3937 thousandths, 15 distances give some 59055 and the 16th passes 60000, so the 17th vertex
// returns true. With short distances the 198th vertex does.
bool SmlWriter::addTravel(const Vertex& v) {
    if (vertexCount_ == 0) {
        vertexCount_ = 1;
        // Passing the coordinates alone leaves out the vertex's link to its successor; the
        // distance needs nothing more.
        last_ = Vertex(v.x, v.y, v.z);
        return false;
    }
    ++vertexCount_;
    travel_ = static_cast<float>(travel_ + distance2D(last_, v) / MM_PER_MIL);
    last_ = Vertex(v.x, v.y, v.z);
    if (travel_ >= BREAK_TRAVEL || vertexCount_ >= BREAK_VERTICES) {
        // After a break the next vertex starts a new run, so the stretch leading to it is not
        // counted unless the caller adds the break vertex again.
        resetTravel();
        return true;
    }
    return false;
}

} // namespace vek
