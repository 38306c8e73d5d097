#pragma once

#include "app/UserInterface.hpp"
#include "base/Reporter.hpp"

#include <string>

namespace vek {

// Shows the messages of the geometric steps in message boxes. A step that refuses the same
// thing on every layer (a raster spacing set for all layers) would otherwise open one box
// per layer: within one command, a message that differs from the one shown just before
// only in its numbers is not shown again.
class MessageBoxReporter final : public Reporter {
  public:
    explicit MessageBoxReporter(UserInterface& ui) : ui_(ui) {}
    void report(const Message& message, int layer) override;
    // A new command starts: the next message is shown whatever came before.
    void newCommand() { last_.clear(); }

  private:
    UserInterface& ui_;
    std::string last_;
};

// Passes the messages on and keeps the last one: the text a refusal was shown with.
class LastMessage final : public Reporter {
  public:
    explicit LastMessage(Reporter& to) : to_(to) {}
    void report(const Message& message, int layer) override {
        last = message;
        to_.report(message, layer);
    }
    Message last;

  private:
    Reporter& to_;
};

} // namespace vek
