#include "app/MessageBoxReporter.hpp"

namespace vek {

namespace {

// The text without its digits: the same message about another layer or value.
std::string withoutDigits(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch < '0' || ch > '9') out += ch;
    return out;
}

} // namespace

void MessageBoxReporter::report(const Message& message, int) {
    const std::string key = message.caption + "\n" + withoutDigits(message.text);
    if (key == last_) return;
    last_ = key;
    ui_.showMessage(message.text, message.caption, MessageButtons::Ok, MessageIcon::Warning);
}

} // namespace vek
