/*
 * Adds the usual desktop keys to five of the program's actions.
 */
#include "desktop/StandardShortcuts.h"

#include <QAction>
#include <QKeySequence>

namespace orbelin {

namespace {

void add(QAction* action, std::initializer_list<QKeySequence> keys) {
    // The action's own shortcuts are read first and the new keys are appended after them, so its
    // own key stays first and is the one menus show.
    QList<QKeySequence> all = action->shortcuts();
    all.append(keys);
    action->setShortcuts(all);
}

} // namespace

void addStandardShortcuts(const StandardShortcutActions& a) {
    add(a.undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    add(a.redo, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    add(a.loadPhoto, {QKeySequence(Qt::CTRL | Qt::Key_O)});
    add(a.exit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    add(a.copy, {QKeySequence(Qt::CTRL | Qt::Key_C)});
}

} // namespace orbelin
