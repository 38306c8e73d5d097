#pragma once

#include "base/Messages.hpp"

namespace vek {

// How geometric steps (slicing, fill) hand their messages to whoever runs them: the
// controller shows them in a message box, vek-cli prints them on stderr, tests record
// them. Library code never prints.
class Reporter {
  public:
    virtual ~Reporter() = default;
    // layer: the 1-based position of the layer concerned, 0 when none.
    virtual void report(const Message& message, int layer) = 0;
};

// Drops every message.
class SilentReporter final : public Reporter {
  public:
    void report(const Message&, int) override {}
};

} // namespace vek
