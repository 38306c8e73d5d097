#pragma once

#include "base/Messages.hpp"

#include <utility>
#include <vector>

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

// Keeps the messages of a step that runs off the calling thread (one layer's fill on a
// worker), so that they can be shown later, in the order of the layers.
class BufferedReporter final : public Reporter {
  public:
    void report(const Message& message, int layer) override { held_.emplace_back(message, layer); }
    // Hands every message kept, in the order received, to `to`, and forgets them.
    void replay(Reporter* to) {
        if (to != nullptr)
            for (const auto& [message, layer] : held_)
                to->report(message, layer);
        held_.clear();
        held_.shrink_to_fit();
    }

  private:
    std::vector<std::pair<Message, int>> held_;
};

} // namespace vek
