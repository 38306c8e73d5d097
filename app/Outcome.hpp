#pragma once

#include "base/Messages.hpp"

#include <string>
#include <utility>

namespace vek {

// What a command of the process controller came to. A refusal carries the text the person
// was shown, so that a caller reports or counts it without looking at the process state.
class [[nodiscard]] Outcome {
  public:
    enum class Kind { Done, Refused, NothingToDo };

    static Outcome done() { return Outcome(Kind::Done, {}); }
    static Outcome refused(std::string shownText) {
        return Outcome(Kind::Refused, std::move(shownText));
    }
    static Outcome refused(const Message& shown) { return refused(shown.text); }
    // The command did not apply: no process, a cancelled dialog, a kind without that step.
    static Outcome nothingToDo() { return Outcome(Kind::NothingToDo, {}); }

    Kind kind() const { return kind_; }
    bool isDone() const { return kind_ == Kind::Done; }
    bool isRefused() const { return kind_ == Kind::Refused; }
    // The text shown with a refusal; empty otherwise.
    const std::string& message() const { return message_; }

  private:
    Outcome(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}

    Kind kind_;
    std::string message_;
};

} // namespace vek
