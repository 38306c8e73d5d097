#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace vek::detail {

// Text helpers of the STL reader.
bool isBlank(char c);
bool equalIgnoringCase(std::string_view a, std::string_view b);
// 1-based line of a position; CR, LF and CR LF each end a line.
int lineAt(std::string_view text, std::size_t pos);

// Matches the text of an ASCII STL file against the reader's patterns with the rules of
// formatted input: a blank in a pattern takes any run of white space, including none;
// letters match exactly (so capitals do not); numbers are decimal floating-point values in
// the "C" locale. A failed match records what was expected and where, for `problem`.
class AsciiScanner {
  public:
    explicit AsciiScanner(std::string_view text)
        : text_(text), p_(text.data()), end_(text.data() + text.size()) {}

    void skipBlanks() {
        while (p_ < end_ && isBlank(*p_))
            ++p_;
    }

    // The rest of the line: everything up to and including the next line break (CR, LF or
    // CR LF).
    void skipLine();

    bool startsWith(std::string_view word) const {
        return static_cast<std::size_t>(end_ - p_) >= word.size() &&
               std::memcmp(p_, word.data(), word.size()) == 0;
    }

    // " word": blanks, then the word exactly.
    bool keyword(std::string_view word) {
        skipBlanks();
        if (!startsWith(word)) return fail(word);
        p_ += word.size();
        return true;
    }

    // " %f": blanks, then a number. A leading '+' is accepted, as formatted input does; too
    // large a number gives an infinity and too small a zero, as strtof does.
    bool number(float& out) {
        skipBlanks();
        const char* s = p_;
        if (s < end_ && *s == '+') {
            ++s;
            if (s < end_ && (*s == '+' || *s == '-')) return failNumber();
        }
        auto [ptr, ec] = std::from_chars(s, end_, out, std::chars_format::general);
        if (ec == std::errc::result_out_of_range)
            out = outOfRange(s);
        else if (ec != std::errc())
            return failNumber();
        p_ = ptr;
        return true;
    }

    // "end%s" with the word "solid": the closing line, whose name is left unread. Consumes
    // nothing when the text is anything else.
    bool closingWord();

    // The word "solid", in any case, that opens a further block after an "endsolid" line.
    bool atBlockStart() const;
    // Nothing but white space, NUL bytes and end-of-file marks (0x1A) is left: the padding
    // some writers leave after the last block.
    bool onlyPaddingLeft() const;

    bool atEnd() const { return p_ >= end_; }
    std::size_t position() const { return static_cast<std::size_t>(p_ - text_.data()); }

    // The description of the last failed match: line, what was expected, what was found.
    std::string problem() const;
    // What stands where a facet or the closing "endsolid" belongs.
    std::string betweenFacetsProblem() const;
    // What stands after an "endsolid" line where a further block or the end belongs.
    std::string betweenBlocksProblem() const;

  private:
    bool fail(std::string_view expected);
    bool failNumber();
    float outOfRange(const char* s) const;
    std::string tokenAt(std::size_t pos) const;

    std::string_view text_;
    const char* p_;
    const char* end_;
    std::string expected_;
    bool numberExpected_ = false;
    std::size_t failedAt_ = 0;
};

} // namespace vek::detail
