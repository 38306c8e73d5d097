/*
 * Moves one cursor through the text of an ASCII STL file and turns a failed match into a message
 * with line number and offending word. Failures go through fail, which stores the expected text
 * and the cursor position; problem later builds the message from them, so line counting is paid
 * for only when a message is wanted. The two between... functions need no recorded failure and
 * describe what stands at the cursor now.
 */
#include "model/StlAsciiScanner.hpp"

#include "base/FileMessages.hpp"

namespace vek::detail {

namespace {

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

int lineAt(std::string_view text, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line;
        else if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            ++line;
    }
    return line;
}

void AsciiScanner::skipLine() {
    while (p_ < end_ && *p_ != '\n' && *p_ != '\r')
        ++p_;
    // Text may end without a line break; stepping further would put the cursor past end_.
    if (p_ == end_) return;
    if (*p_ == '\r' && p_ + 1 < end_ && p_[1] == '\n') ++p_;
    ++p_;
}

bool AsciiScanner::closingWord() {
    if (!startsWith("end")) return false;
    const char* q = p_ + 3;
    // The cursor stays put until both words match, so "endfacet" is left whole for the caller's
    // message, while "end solid" passes like "endsolid".
    while (q < end_ && isBlank(*q))
        ++q;
    if (end_ - q < 5 || std::memcmp(q, "solid", 5) != 0) return false;
    p_ = q + 5;
    return true;
}

bool AsciiScanner::atBlockStart() const {
    constexpr std::size_t length = 5;
    if (static_cast<std::size_t>(end_ - p_) < length) return false;
    if (!equalIgnoringCase(std::string_view(p_, length), "solid")) return false;
    // A longer word such as "solids" does not open a block.
    return p_ + length == end_ || isBlank(p_[length]);
}

bool AsciiScanner::onlyPaddingLeft() const {
    for (const char* q = p_; q < end_; ++q)
        if (!isBlank(*q) && *q != '\0' && *q != '\x1a') return false;
    return true;
}

std::string AsciiScanner::problem() const {
    const int line = lineAt(text_, failedAt_);
    if (failedAt_ >= text_.size()) return messages::expectedAtEnd(line, expected_);
    const std::string found = tokenAt(failedAt_);
    std::string text = messages::expectedButFound(line, expected_, found);
    // "VERTEX" where "vertex" was expected earns the hint. After a failed number, expected_ holds
    // a description rather than a keyword, so there is nothing to compare.
    if (!numberExpected_ && equalIgnoringCase(found.substr(0, expected_.size()), expected_))
        text += messages::lowerCaseKeywordsHint();
    return text;
}

std::string AsciiScanner::betweenFacetsProblem() const {
    const std::size_t at = position();
    const int line = lineAt(text_, at);
    if (atEnd()) return messages::endsBeforeEndsolid(line);
    const std::string found = tokenAt(at);
    std::string text = messages::expectedFacetOrEndsolid(line, found);
    if (equalIgnoringCase(found.substr(0, 5), "facet") ||
        equalIgnoringCase(found.substr(0, 8), "endsolid"))
        text += messages::lowerCaseKeywordsHint();
    return text;
}

std::string AsciiScanner::betweenBlocksProblem() const {
    const std::string found = tokenAt(position());
    return messages::expectedSolidOrEnd(lineAt(text_, position()), found);
}

bool AsciiScanner::fail(std::string_view expected) {
    expected_ = expected;
    numberExpected_ = false;
    failedAt_ = position();
    return false;
}

bool AsciiScanner::failNumber() {
    fail(messages::aNumber());
    // Set after fail, which clears the flag.
    numberExpected_ = true;
    return false;
}

float AsciiScanner::outOfRange(const char* s) const {
    double wide = 0;
    std::from_chars(s, end_, wide, std::chars_format::general);
    return static_cast<float>(wide);
}

// The word at a position, printable and short.
std::string AsciiScanner::tokenAt(std::size_t pos) const {
    constexpr std::size_t maxLength = 24;
    std::string token;
    for (std::size_t i = pos; i < text_.size() && !isBlank(text_[i]); ++i) {
        // A 30-character word is quoted as its first 24 characters and "...".
        if (token.size() == maxLength) {
            token += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(text_[i]);
        token += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return token;
}

} // namespace vek::detail
