/*
 * Turns the bytes of a process file into a ProcessPlan, or into a refusal with a problem text and,
 * where one applies, a line number. The bytes are read up to a size limit, brought to UTF-8 and
 * split into numbered lines; Parser then walks those lines in one fixed order, from the language
 * line to the end marker. The language line selects the wording expected in the rest of the file.
 * Problems inside the parse travel as a thrown Refusal, which parseProcessFile catches and turns
 * into its result. The lines and words are views into the decoded text, so that text has to
 * outlive the parser.
 */
#include "app/ProcessFileReader.hpp"

#include "base/Constants.hpp"
#include "base/FileMessages.hpp"
#include "base/KindDefaults.hpp"
#include "base/ProcessFileTexts.hpp"
#include "model/RegularFile.hpp"
#include "model/SlicerPlan.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace vek {

namespace {

using namespace processfile;

// Whether the bytes are well-formed UTF-8 (so a file saved as UTF-8 reads as such).
bool isUtf8(std::string_view s) {
    // The lead byte tells how many continuation bytes follow. For E2 82 AC the lead E2 gives more
    // = 2, both followers match the bit pattern 10xxxxxx, and i moves on by 3. A stray
    // continuation byte or C0 and C1 as a lead end the check at once.
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if ((c & 0xF0) == 0xE0)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // A sequence cut off by the end of the text fails here, which also keeps the loop below
        // inside the view: E2 82 alone leaves 2 bytes where more is 2.
        if (s.size() - i <= more) return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Latin-1 codes equal the Unicode code points, so a byte from 0x80 up becomes exactly two bytes:
// E7 gives C0 | 3 = C3 and 80 | 27 = A7 (hexadecimal). No input can fail.
std::string latin1ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The line feed is absent because Lines splits on it. The carriage return counts as space, so
// files with CR LF line ends read like those with LF.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the line, not copies. A blank line gives an empty list.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const std::size_t from = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        if (i > from) out.push_back(line.substr(from, i - from));
    }
    return out;
}

// A line without its end and its trailing white space.
std::string_view trimmed(std::string_view line) {
    // Leading white space goes as well; a line of nothing but white space comes out empty.
    std::size_t from = 0, to = line.size();
    while (from < to && isSpace(line[from]))
        ++from;
    while (to > from && isSpace(line[to - 1]))
        --to;
    return line.substr(from, to - from);
}

// The whole word must be one finite number. from_chars takes no leading plus, hence its removal,
// and it ignores the locale: "1,5" stops at the comma and is refused. "inf" and "nan" do parse, so
// isfinite turns them away.
std::optional<float> parseFloat(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Like parseFloat, the word must be used up: "3.0" stops at the point and is refused, and so is
// 2147483648, which does not fit 32 bits.
std::optional<std::int32_t> parseInt(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int32_t v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

float radiansOf(float degrees) {
    return degrees * PI / 180.0f;
}

// The refusal carried out of the parse: the line and the problem.
struct Refusal {
    // 0 means that the problem concerns the whole file; readProcessFile then builds the message
    // without a line number.
    int line;
    std::string problem;
};

// The text's lines, blank ones passed over, with their 1-based numbers.
class Lines {
  public:
    // More lines than this are never kept: the layout and the largest stack hold fewer.
    static constexpr std::size_t MAX_LINES = static_cast<std::size_t>(MAX_PLANNED_LAYERS) + 64;

    explicit Lines(std::string_view text) {
        std::size_t from = 0;
        int number = 1;
        // The bound is <= so that the last line is handled even without a line end. Blank lines
        // are dropped but still counted, so the numbers match what an editor shows.
        while (from <= text.size()) {
            std::size_t end = text.find('\n', from);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = trimmed(text.substr(from, end - from));
            if (!line.empty()) {
                // Stopping here bounds the memory taken by a long file. Parser refuses such a text
                // before it reads a line, so the shortened list is never parsed.
                if (lines_.size() == MAX_LINES) {
                    tooMany_ = true;
                    break;
                }
                lines_.push_back({line, number});
            }
            ++number;
            from = end + 1;
        }
        // The line after the last one: a final line end starts no line of its own.
        end_ = text.empty() || text.back() == '\n' ? number - 1 : number;
    }
    bool atEnd() const { return next_ >= lines_.size(); }
    // Like take, this needs a line to be there: callers check atEnd first, or have counted the
    // lines beforehand.
    std::string_view peek() const { return lines_[next_].text; }
    // The number of the next line; past the end, the one after the last line.
    int number() const { return atEnd() ? end_ : lines_[next_].number; }
    std::string_view take() {
        taken_ = lines_[next_].number;
        return lines_[next_++].text;
    }
    // The number of the line taken last.
    int taken() const { return taken_; }
    // The text held more lines than MAX_LINES; only the first ones were kept.
    bool tooMany() const { return tooMany_; }

  private:
    struct Line {
        std::string_view text;
        int number;
    };
    std::vector<Line> lines_;
    std::size_t next_ = 0;
    int end_ = 1;
    int taken_ = 0;
    bool tooMany_ = false;
};

// Spacing between words does not matter, but their spelling, case and order do.
bool sameWords(std::string_view a, std::string_view b) {
    return tokens(a) == tokens(b);
}

class Parser {
  public:
    // `current` stands in for the kind when the file names none; it then decides the raster mode
    // of the rows.
    Parser(std::string_view text, ProcessKind current) : lines_(text), current_(current) {}

    // Good for one call: it uses up the lines and moves the plan out. The type line comes before
    // the rows, which need the kind.
    ProcessPlan parse() {
        if (lines_.tooMany()) throw Refusal{0, problems::tooManyLines(Lines::MAX_LINES)};
        const Layout& words = language();
        expect(std::string(words.title) + std::string(TITLE_TAIL));
        expect(words.process);
        type(words);
        expect(words.shrinkage);
        for (int axis = 0; axis < 3; ++axis)
            plan_.shrink[axis] = axisValue(axis, words.shrinkage, Sign::Positive);
        expect(words.rotation);
        for (int axis = 0; axis < 3; ++axis)
            plan_.rotation[axis] = axisValue(axis, words.rotation, Sign::Any);
        expect(words.parameters);
        expect(words.columns);
        const long long count = layerCount();
        rows(words, count);
        return std::move(plan_);
    }

  private:
    enum class Sign { Positive, Any };

    [[noreturn]] void refuse(std::string problem) {
        // Names the next line not yet taken. The checks therefore peek first and take a line only
        // once it has passed, so that the message points at the faulty line; at the end of the
        // text it points just after the last one.
        throw Refusal{lines_.number(), std::move(problem)};
    }

    std::string_view take(std::string_view expected) {
        if (lines_.atEnd()) refuse(problems::endsBefore(expected));
        return lines_.take();
    }

    const Layout& language() {
        if (lines_.atEnd()) refuse(problems::notAProcessFile(""));
        const std::vector<std::string_view> first = tokens(lines_.peek());
        // The first line must be a single word equal to the language name of one of the two
        // layouts.
        for (BuildLanguage l : {BuildLanguage::Portuguese, BuildLanguage::English})
            if (first.size() == 1 && first[0] == layout(l).language) {
                lines_.take();
                return layout(l);
            }
        refuse(problems::notAProcessFile(first.empty() ? "" : first[0]));
    }

    void expect(std::string_view expected) {
        if (lines_.atEnd()) refuse(problems::endsBefore(expected));
        if (!sameWords(lines_.peek(), expected))
            refuse(problems::expectedLine(expected, lines_.peek()));
        lines_.take();
    }

    void type(const Layout& words) {
        if (lines_.atEnd()) refuse(problems::endsBefore(words.type));
        const std::vector<std::string_view> t = tokens(lines_.peek());
        if (t.empty() || t[0] != words.type || t.size() > 2)
            refuse(problems::expectedLine(std::string(words.type) + " ...", lines_.peek()));
        // The type word alone is accepted: the plan's kind stays empty and the open process keeps
        // its own.
        if (t.size() == 2) {
            const auto kind = kindOfType(t[1]);
            if (!kind) refuse(problems::unknownType(t[1]));
            plan_.kind = kind;
        }
        lines_.take();
    }

    float axisValue(int axis, std::string_view section, Sign sign) {
        static constexpr std::string_view AXES[] = {"x", "y", "z"};
        const std::string_view name = AXES[axis];
        if (lines_.atEnd()) refuse(problems::endsBefore(std::string(name)));
        const std::vector<std::string_view> t = tokens(lines_.peek());
        if (t.size() != 2 || t[0] != name) refuse(problems::expectedAxis(name, lines_.peek()));
        const std::string what =
            std::string(trimmed(section.substr(0, section.size() - 1))) + " " + std::string(name);
        const auto value = parseFloat(t[1]);
        if (!value) refuse(problems::notANumber(what, t[1]));
        // Zero is refused along with negative values, since a scaling by zero could not be taken
        // out again. Rotation values may have either sign.
        if (sign == Sign::Positive && !(*value > 0)) refuse(problems::notPositive(what, t[1]));
        lines_.take();
        return *value;
    }

    long long layerCount() {
        if (lines_.atEnd()) refuse(problems::badCount(""));
        const std::string_view line = lines_.peek();
        const std::size_t dollar = line.find('$');
        // Before the dollar sign only dashes may stand, or nothing: in "---$ 12" both searches
        // give 3 and the count is 12, while "- $ 12" is refused for the space.
        if (dollar == std::string_view::npos || line.find_first_not_of('-') != dollar)
            refuse(problems::badCount(line));
        const std::string_view digits = trimmed(line.substr(dollar + 1));
        long long n = 0;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (digits.empty() || digits.front() == '-' || ptr != digits.data() + digits.size())
            refuse(problems::badCount(line));
        // from_chars runs past all the digits even when the value overflows, so a huge count
        // passes the check above and is reported here as too large, not as malformed. A count of 0
        // is valid.
        if (ec == std::errc::result_out_of_range || n > static_cast<long long>(MAX_PLANNED_LAYERS))
            refuse(problems::countTooLarge(digits, static_cast<long long>(MAX_PLANNED_LAYERS)));
        lines_.take();
        return n;
    }

    void rows(const Layout& words, long long count) {
        // The rows run up to the end marker; the count is checked against the rows present
        // before any record is made.
        Lines probe = lines_;
        // Counting on a copy leaves lines_ at the first row. Only the views and numbers are
        // copied, not the text.
        long long present = 0;
        while (!probe.atEnd() && !sameWords(probe.peek(), words.endMarker)) {
            probe.take();
            ++present;
        }
        if (present < count) {
            for (long long i = 0; i < present; ++i)
                lines_.take();
            refuse(problems::fewerRows(count, present));
        }
        // Reserved only after the check, so the memory asked for matches rows that are really in
        // the file, not just a number written in it.
        plan_.layers.reserve(static_cast<std::size_t>(count));
        const std::vector<std::string_view> columns = tokens(words.columns);
        LayerParams last;
        for (long long i = 0; i < count; ++i)
            last = row(columns, lines_.take(), plan_.layers);
        if (lines_.atEnd()) refuse(problems::endsBefore(words.endMarker));
        // A surplus row is named by its own line. Lines after the end marker are not parsed.
        if (!sameWords(lines_.peek(), words.endMarker)) refuse(problems::moreRows(count));
        // The solid takes its record from the last row; without rows it stays unset.
        if (count > 0) plan_.solidParams = last;
    }

    // One row into the list; returns the solid's record of this row (base angle as stored).
    LayerParams row(const std::vector<std::string_view>& columns, std::string_view line,
                    std::vector<LayerParams>& out) {
        // The line was taken already: problems name it.
        const int number = lines_.taken();
        // The fields are addressed by position, and the same index picks the column's name for a
        // message. The layout's column line must therefore have at least 15 words.
        const std::vector<std::string_view> f = tokens(line);
        if (f.size() != 15) throw Refusal{number, problems::rowFieldCount(f.size())};
        auto fail = [number](std::string problem) { throw Refusal{number, std::move(problem)}; };
        // fail throws, so the value is dereferenced only when the word was a number. The other
        // checks rely on this too.
        auto real = [&](int i) {
            const auto v = parseFloat(f[i]);
            if (!v) fail(problems::notANumber(columns[i], f[i]));
            return *v;
        };
        auto positive = [&](int i) {
            const float v = real(i);
            if (!(v > 0)) fail(problems::notPositive(columns[i], f[i]));
            return v;
        };
        auto atLeastZero = [&](int i) {
            const float v = real(i);
            if (v < 0) fail(problems::negative(columns[i], f[i]));
            return v;
        };
        auto whole = [&](int i, bool nonNegative) {
            const auto v = parseInt(f[i]);
            if (!v || (nonNegative && *v < 0)) fail(problems::negative(columns[i], f[i]));
            return *v;
        };
        auto flag = [&](int i) {
            const auto v = parseInt(f[i]);
            if (!v || (*v != 0 && *v != 1)) fail(problems::notAFlag(columns[i], f[i]));
            return *v == 1;
        };
        // The fields are checked from left to right, so a row with several problems is reported by
        // its leftmost one. The record is added to the list only after all of them have passed.
        const auto layerNumber = parseInt(f[0]);
        if (!layerNumber) fail(problems::notANumber(columns[0], f[0]));
        // Contour and raster widths may be 0, but the thickness may not.
        const float contour = atLeastZero(1), raster = atLeastZero(2), thickness = positive(3);
        const float gap = real(4);
        const bool makeContour = flag(5);
        (void)real(6); // the surface angle is not restored
        const float layerAngle = real(7), baseAngle = real(8), increment = real(9);
        const bool zigzag = flag(10), alternate = flag(11);
        const std::int32_t scan = whole(12, true), positioning = whole(13, true),
                           dwell = whole(14, true);
        const bool continuous = continuousRaster();

        LayerParams p;
        p.setLayerNumber(*layerNumber);
        p.setContourWidth(contour);
        p.setRasterWidth(raster);
        p.setLayerThickness(thickness);
        // The stored layer angle becomes the record's base angle; the increment of "volta"
        // comes last, so a row written with "volta" 0 gets back exactly its layer angle.
        p.setBaseAngle(radiansOf(layerAngle));
        p.setAngleIncrement(radiansOf(increment));
        p.setContinuousRaster(continuous);
        p.setRasterGap(gap);
        p.setMakeContour(makeContour);
        p.setZigzag(zigzag);
        p.setAlternateDirection(alternate);
        p.setScanSpeed(scan);
        p.setPositioningSpeed(positioning);
        p.setDwellTime(dwell);
        out.push_back(p);

        // The solid's record differs from the layer's in its base angle, which comes from the base
        // angle column. With a layer angle of 90 and a base angle of 0, the layer gets 90 degrees
        // and the solid 0, both stored in radians.
        LayerParams s;
        s.setLayerNumber(*layerNumber);
        s.setContourWidth(contour);
        s.setRasterWidth(raster);
        s.setLayerThickness(thickness);
        s.setBaseAngle(radiansOf(baseAngle));
        s.setAngleIncrement(radiansOf(increment));
        s.setContinuousRaster(continuous);
        s.setRasterGap(gap);
        s.setMakeContour(makeContour);
        return s;
    }

    bool continuousRaster() const {
        // The file has no column for this, so it follows from the kind: off for the two SLS kinds,
        // on for the others. A kind named in the file wins over the current one.
        const ProcessKind kind = plan_.kind.value_or(current_);
        return kind != ProcessKind::SlsWinMark && kind != ProcessKind::SlsHpgl;
    }

    Lines lines_;
    ProcessKind current_;
    ProcessPlan plan_;
};

} // namespace

ProcessFileParse parseProcessFile(std::string_view bytes, ProcessKind current) {
    ProcessFileParse result;
    std::string text;
    // The byte order mark would otherwise stick to the first word, and the language line would not
    // be recognised.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // The check must come first: the Latin-1 conversion accepts any bytes and would turn text that
    // is already UTF-8 into wrong characters.
    text = isUtf8(bytes) ? std::string(bytes) : latin1ToUtf8(bytes);
    try {
        Parser parser(text, current);
        // The plan is set only when the parse came through, so an empty plan is the sign of a
        // refusal. Other exceptions, such as a failed allocation, pass on to the caller.
        result.plan = parser.parse();
    } catch (const Refusal& r) {
        result.line = r.line;
        result.problem = r.problem;
    }
    return result;
}

ProcessFileRead readProcessFile(const std::filesystem::path& path, ProcessKind current) {
    ProcessFileRead result;
    // A path that ends in a separator has no file name; the message then shows the whole path.
    const std::string name = path.filename().empty() ? path.string() : path.filename().string();
    std::string bytes;
    try {
        // The limit is one byte above the largest size accepted, so that a file of exactly that
        // size passes and a longer one can be told apart without reading it all.
        if (auto problem = readRegularFile(path, bytes, MAX_PROCESS_FILE_BYTES + 1)) {
            result.error = processfile::problems::refused(name, *problem);
            return result;
        }
        if (bytes.size() > MAX_PROCESS_FILE_BYTES) {
            result.error = processfile::problems::refused(
                name, processfile::problems::fileTooLarge(MAX_PROCESS_FILE_BYTES));
            return result;
        }
        ProcessFileParse parsed = parseProcessFile(bytes, current);
        if (!parsed.plan) {
            result.error = parsed.line > 0
                               ? processfile::problems::refused(name, parsed.line, parsed.problem)
                               : processfile::problems::refused(name, parsed.problem);
            return result;
        }
        result.plan = std::move(parsed.plan);
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading or parsing becomes an ordinary refusal, so the
        // caller can leave the open process as it is.
        result.error = processfile::problems::refused(name, messages::cannotReadFile());
    }
    return result;
}

} // namespace vek
