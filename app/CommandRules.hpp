#pragma once

#include "app/Command.hpp"

#include <string>

namespace vek {

class ProcessController;

// Whether a command can be chosen now. A pure query: a process of a kind without a support
// step is moved on past it by the commands themselves.
bool isEnabled(const ProcessController& controller, Command command);
// Whether a command shows a check mark. The mouse modes (zoom window, pan) are the
// view's own state and answered by the view.
bool isChecked(const ProcessController& controller, Command command);
// Text of the status pane: the viewed layer's number and height, or empty.
std::string statusPaneText(const ProcessController& controller);

} // namespace vek
