#pragma once

class QAction;

namespace orbelin {

// The keys other desktop programs use for the same commands, beside the program's own (which
// stay first and are the ones the menus show): Ctrl+Z undo, Ctrl+Y and Ctrl+Shift+Z redo,
// Ctrl+O load a photo, Ctrl+Q exit, Ctrl+C copy. None of them is one of the program's own keys.
struct StandardShortcutActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* loadPhoto = nullptr;
    QAction* exit = nullptr;
    QAction* copy = nullptr;
};

void addStandardShortcuts(const StandardShortcutActions& actions);

} // namespace orbelin
