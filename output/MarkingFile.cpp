/*
 * Turns a drawing into marking text and back. Writing builds the whole text in memory before it
 * goes to the output file. Reading checks the header, then takes one line at a time, splits it
 * into fields and checks them before the polyline joins a local drawing. The first problem ends
 * the reading and is handed up as a message, and the caller's drawing is replaced only after the
 * last line has passed.
 */
#include "output/MarkingFile.hpp"

#include "base/FileMessages.hpp"
#include "base/MarkingMessages.hpp"
#include "model/RegularFile.hpp"
#include "output/OutputFile.hpp"

#include <charconv>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

namespace vek {

namespace {

constexpr std::string_view HEADER = "VEK-MKH 1";
constexpr std::string_view HEADER_WORD = "VEK-MKH";
constexpr std::string_view RECORD_WORD = "polyline";
// The fields of a record before its coordinates: word, name, power, speed, passes,
// resolution, count.
constexpr std::size_t FIXED_FIELDS = 7;

// to_chars without a format or precision gives the shortest text that reads back as the same
// float, whatever the locale. The result's error code is not looked at because 32 characters hold
// any float in this form.
void appendNumber(std::string& out, float value) {
    // A zero is written "0", never "-0" (a y of 0 turned over): the same point when read.
    if (value == 0) value = 0;
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void appendNumber(std::string& out, long long value) {
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Runs of blanks count as one separator, so no field is empty. The views point into the text
// behind `line`, which must outlive them.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t from = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > from) out.push_back(line.substr(from, i - from));
    }
    return out;
}

// The number has to fill the whole field: "12x" stops before the x and fails. from_chars also
// refuses a leading plus sign.
template <typename T> bool parseWhole(std::string_view text, T& out) {
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), last, out);
    return ec == std::errc() && ptr == last;
}

bool parseFinite(std::string_view text, float& out) {
    // from_chars accepts "inf" and "nan" as floats, hence the second test.
    return parseWhole(text, out) && std::isfinite(out);
}

// One record of the line numbered `line`; the problem, or nothing.
std::optional<std::string> parseRecord(std::string_view text, int line, MarkingPolyline& out) {
    // The caller has already dropped blank lines, so there is at least one field and front() is
    // valid.
    const std::vector<std::string_view> f = fields(text);
    if (f.front() != RECORD_WORD) return messages::markingRecordUnknown(line, f.front());
    if (f.size() < FIXED_FIELDS) return messages::markingRecordShort(line);
    out.name = std::string(f[1]);
    if (!isMarkingName(out.name)) return messages::markingRecordBadName(line);
    for (auto [field, value] : {std::pair{f[2], &out.power}, std::pair{f[3], &out.speed},
                                std::pair{f[5], &out.resolution}})
        if (!parseFinite(field, *value)) return messages::markingRecordBadNumber(line, field);
    if (!parseWhole(f[4], out.passes)) return messages::markingRecordBadNumber(line, f[4]);
    long long count = 0;
    if (!parseWhole(f[6], count) || count < 1) return messages::markingRecordBadNumber(line, f[6]);
    const auto held = static_cast<long long>(f.size() - FIXED_FIELDS);
    // Halving `held` avoids doubling a count from the file, which could overflow. A count of 3
    // with 7 numbers passes the first test, 7 / 2 = 3, and fails on the remainder. Past this check
    // the count is bounded by the fields present, so the resize below cannot be driven by a huge
    // number alone.
    if (held / 2 != count || held % 2 != 0)
        return messages::markingRecordCountMismatch(line, count, held);
    out.points.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < out.points.size(); ++i) {
        const std::string_view x = f[FIXED_FIELDS + 2 * i], y = f[FIXED_FIELDS + 2 * i + 1];
        if (!parseFinite(x, out.points[i].x)) return messages::markingRecordBadNumber(line, x);
        if (!parseFinite(y, out.points[i].y)) return messages::markingRecordBadNumber(line, y);
    }
    // The parsing above settles only the form of the numbers; the ranges of power, speed, passes
    // and resolution are tested here.
    if (!isMarkable(out)) return messages::markingRecordOutOfRange(line);
    return std::nullopt;
}

// The line from `from` to its end, without "\n" or "\r\n"; `from` moves past it.
std::string_view nextLine(std::string_view text, std::size_t& from) {
    // Without a further "\n" find gives npos, and the minimum makes the rest of the text the last
    // line. `from` then ends one past the size, so callers must compare it with the size before
    // the next call.
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool skipped(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    // A "#" after leading blanks also marks a comment line.
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

std::string markingText(const MarkingDrawing& drawing) {
    std::string out(HEADER);
    out += '\n';
    // A polyline "a" with power 50, speed 2, one pass, no resolution and the points (0, 0) and (1,
    // 0.5) becomes "polyline a 50 2 1 0 2 0 0 1 0.5"; the count is of points, not of numbers.
    for (const MarkingPolyline& p : drawing.polylines) {
        out.append(RECORD_WORD).append(" ").append(p.name);
        for (float v : {p.power, p.speed}) {
            out += ' ';
            appendNumber(out, v);
        }
        out += ' ';
        appendNumber(out, static_cast<long long>(p.passes));
        out += ' ';
        appendNumber(out, p.resolution);
        out += ' ';
        appendNumber(out, static_cast<long long>(p.points.size()));
        for (const MarkingPoint& q : p.points) {
            out += ' ';
            appendNumber(out, q.x);
            out += ' ';
            appendNumber(out, q.y);
        }
        out += '\n';
    }
    return out;
}

std::optional<std::string> parseMarkingText(const std::string& text, MarkingDrawing& out) {
    if (text.find('\0') != std::string::npos) return messages::markingFileNotText();
    std::size_t from = 0;
    const std::string_view all(text);
    const std::string_view header = nextLine(all, from);
    const std::vector<std::string_view> headerFields = fields(header);
    if (headerFields.empty() || headerFields.front() != HEADER_WORD)
        return messages::markingFileNoHeader();
    // The comparison is exact, so even a trailing blank after the version is refused.
    if (header != HEADER) return messages::markingFileVersion(header);
    MarkingDrawing read;
    for (int line = 2; from < all.size(); ++line) {
        const std::string_view record = nextLine(all, from);
        if (skipped(record)) continue;
        MarkingPolyline p;
        if (auto problem = parseRecord(record, line, p)) return problem;
        read.polylines.push_back(std::move(p));
    }
    out = std::move(read);
    return std::nullopt;
}

WriteResult writeMarkingFile(const std::string& path, const MarkingDrawing& drawing) {
    OutputFile file(path);
    file.write(markingText(drawing));
    return file.finish();
}

std::optional<std::string> readMarkingFile(const std::string& path, MarkingDrawing& out) {
    std::string text;
    std::optional<std::string> problem;
    try {
        // The one byte beyond the limit lets the next test tell a file that is too large from one
        // that just fills it.
        problem = readRegularFile(path, text, MAX_MARKING_FILE_BYTES + 1);
        if (!problem && text.size() > MAX_MARKING_FILE_BYTES)
            problem = messages::markingFileTooLarge(MAX_MARKING_FILE_BYTES);
        if (!problem) problem = parseMarkingText(text, out);
    } catch (const std::bad_alloc&) {
        // This covers parsing as well as reading, since the fields and points need memory beyond
        // the text itself.
        problem = messages::outOfMemoryReadingFile();
    }
    if (problem) return path + ": " + *problem;
    return std::nullopt;
}

} // namespace vek
