#include "forms/CommandStates.h"

#include <QAction>
#include <QMenu>

#include <utility>

namespace orbelin {

void CommandStates::setUndo(bool enabled) {
    a_.mnuUndo->setEnabled(enabled);
    a_.tbrUndo->setEnabled(enabled);
}

void CommandStates::setRedo(bool enabled) {
    a_.mnuRedo->setEnabled(enabled);
    a_.tbrRedo->setEnabled(enabled);
}

void CommandStates::disableRedoMenuOnly() {
    a_.mnuRedo->setEnabled(false);
}

void CommandStates::setDocumentCommands(bool enabled) {
    for (QAction* a : {a_.mnuSave, a_.mnuSaveAs, a_.mnuPrint, a_.tbrSave, a_.tbrPrint, a_.tbrCenter})
        a->setEnabled(enabled);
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

QList<QAction*> CommandStates::heldGroup() const {
    return {a_.mnuNew,      a_.tbrNew, a_.mnuLoadPhoto, a_.tbrLoad,  a_.mnuPaste,
            a_.mnuPicPaste, a_.mnuAdd, a_.mnuExit,      a_.mnuExport};
}

void CommandStates::setHeld(QAction* action, bool enabled) {
    if (!holding_) {
        action->setEnabled(enabled);
        return;
    }
    for (auto& wish : wishes_)
        if (wish.first == action)
            wish.second = enabled;
}

void CommandStates::holdCanvasCommands() {
    releaseCanvasCommands();
    holding_ = true;
    for (QAction* a : heldGroup()) {
        wishes_.append({a, a->isEnabled()});
        a->setEnabled(false);
    }
}

void CommandStates::releaseCanvasCommands() {
    holding_ = false;
    const QList<QPair<QAction*, bool>> wishes = std::exchange(wishes_, {});
    for (const auto& wish : wishes)
        wish.first->setEnabled(wish.second);
}

void CommandStates::setMenuEnabled(QMenu* menu, bool enabled) {
    menu->menuAction()->setEnabled(enabled);
    menu->setEnabled(enabled);
}

bool CommandStates::menuEnabled(const QMenu* menu) {
    return menu->menuAction()->isEnabled();
}

} // namespace orbelin
