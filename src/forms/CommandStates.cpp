/*
 * Turns the program's menu items, toolbar buttons and panel buttons on and off by named groups,
 * and can hold a group disabled. hold() saves each command's state in wishes_. While holding,
 * setHeld() updates those saved wishes instead of the live actions, and releaseCanvasCommands()
 * gives every command its last wish back. Only one group is held at a time: holding another first
 * releases the one before.
 */
#include "forms/CommandStates.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <utility>

namespace orbelin {

namespace {

// Accepts an action or a widget; any other object, or null, is left alone.
void setEnabledOf(QObject* command, bool enabled) {
    if (auto* action = qobject_cast<QAction*>(command))
        action->setEnabled(enabled);
    else if (auto* widget = qobject_cast<QWidget*>(command))
        widget->setEnabled(enabled);
}

bool enabledOf(const QObject* command) {
    if (const auto* action = qobject_cast<const QAction*>(command))
        return action->isEnabled();
    if (const auto* widget = qobject_cast<const QWidget*>(command))
        return widget->isEnabled();
    // Null or any other object counts as disabled.
    return false;
}

} // namespace

void CommandStates::setUndo(bool enabled) {
    setHeld(a_.mnuUndo, enabled);
    setHeld(a_.tbrUndo, enabled);
}

void CommandStates::setRedo(bool enabled) {
    setHeld(a_.mnuRedo, enabled);
    setHeld(a_.tbrRedo, enabled);
}

void CommandStates::disableRedoMenuOnly() {
    setHeld(a_.mnuRedo, false);
}

void CommandStates::setDocumentCommands(bool enabled) {
    for (QAction* a : {a_.mnuSave, a_.mnuSaveAs, a_.mnuPrint, a_.tbrSave, a_.tbrPrint, a_.tbrCenter})
        setHeld(a, enabled);
    setAddExample(enabled);
    setHeld(a_.mnuExport, enabled);
    setMenuEnabled(a_.editMenu, enabled);
    setMenuEnabled(a_.centerMenu, enabled);
}

void CommandStates::setAddExample(bool enabled) {
    setHeld(a_.mnuAdd, enabled);
}

void CommandStates::setPaste(bool enabled) {
    setHeld(a_.mnuPaste, enabled);
    setHeld(a_.mnuPicPaste, enabled);
}

QList<QObject*> CommandStates::heldGroup() const {
    return {a_.mnuNew,      a_.tbrNew, a_.mnuLoadPhoto, a_.tbrLoad,   a_.mnuPaste,
            a_.mnuPicPaste, a_.mnuAdd, a_.mnuExit,      a_.mnuExport, a_.mnuOpenDesign};
}

QList<QObject*> CommandStates::documentGroup() const {
    QList<QObject*> group{a_.mnuNew,      a_.tbrNew,  a_.mnuLoadPhoto, a_.tbrLoad,   a_.mnuPaste,
                          a_.mnuPicPaste, a_.mnuSave, a_.tbrSave,      a_.mnuSaveAs, a_.mnuUndo,
                          a_.tbrUndo,     a_.mnuRedo, a_.tbrRedo,      a_.mnuAdd,    a_.mnuOpenDesign};
    for (QWidget* button : {a_.cmdStart, a_.cmdClear})
        if (button)
            group.append(button);
    return group;
}

void CommandStates::setHeld(QAction* action, bool enabled) {
    // An action outside the held group falls through and is set at once, even while holding.
    if (holding_) {
        for (auto& wish : wishes_)
            if (wish.first == action) {
                wish.second = enabled;
                return;
            }
    }
    action->setEnabled(enabled);
}

void CommandStates::hold(const QList<QObject*>& group) {
    // Releasing first means a second hold does not save the first group's forced-off states as
    // wishes.
    releaseCanvasCommands();
    holding_ = true;
    for (QObject* command : group) {
        wishes_.append({command, enabledOf(command)});
        setEnabledOf(command, false);
    }
}

void CommandStates::holdCanvasCommands() {
    hold(heldGroup());
}

void CommandStates::holdDocumentCommands() {
    hold(documentGroup());
}

void CommandStates::releaseCanvasCommands() {
    // Cleared before restoring, so the restore sets the commands directly. The list is taken out
    // with std::exchange, so no wishes are left behind.
    holding_ = false;
    const QList<QPair<QObject*, bool>> wishes = std::exchange(wishes_, {});
    for (const auto& wish : wishes)
        setEnabledOf(wish.first, wish.second);
}

void CommandStates::setMenuEnabled(QMenu* menu, bool enabled) {
    // Both the menu's entry in the menu bar and the menu widget itself are set, so the menu
    // neither opens nor offers its items.
    menu->menuAction()->setEnabled(enabled);
    menu->setEnabled(enabled);
}

bool CommandStates::menuEnabled(const QMenu* menu) {
    return menu->menuAction()->isEnabled();
}

} // namespace orbelin
