#pragma once

#include "app/Command.hpp"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vek::gui {

// One line of a menu: a command with its text ("&" marks the mnemonic, "\t" the key
// shown), a separator (no command, no text) or a submenu (text and children).
struct MenuEntry {
    std::optional<Command> command;
    QString text;
    std::vector<MenuEntry> children;
};

struct MenuSpec {
    QString title;
    std::vector<MenuEntry> entries;
};

// The menu bar, menu by menu, in order.
const std::vector<MenuSpec>& menuBar();

// A toolbar button, or a separator when it has no command. `icon` names the SVG resource;
// `tip` is shown over the button.
struct ToolButton {
    std::optional<Command> command;
    QString icon;
    QString tip;
};

const std::vector<ToolButton>& toolbarButtons();

// The keys of a command; empty when it has none.
QList<QKeySequence> accelerators(Command command);

// The menu text of a command without its mnemonic marks and key, or empty when the command
// has no menu item.
QString plainMenuText(Command command);

// Every command the window knows.
const std::vector<Command>& allCommands();

// Commands that show a check mark when their state is on.
bool hasCheckMark(Command command);

// Commands whose check mark is the view's own state, not the controller's.
bool isViewMode(Command command);

} // namespace vek::gui
