#pragma once

#include <QList>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace orbelin {

// The main window's toolbar entries by their 1-based place on the toolbar (separators included).
enum class ToolbarButton {
    New = 2,
    Load = 3,
    Save = 5,
    Print = 6,
    Undo = 8,
    Redo = 9,
    Center = 11,
    About = 13
};

// Whether the program's commands are available, set in one place by named groups. A command that
// has a menu item and a toolbar button is set for both together. Every change of an enabled state
// of these commands goes through here, so the holding during a drawing run is kept here too.
class CommandStates {
public:
    // The actions of the commands, as the main window made them.
    struct Actions {
        QMenu* editMenu = nullptr;
        QMenu* centerMenu = nullptr;
        QAction* mnuNew = nullptr;
        QAction* mnuLoadPhoto = nullptr;
        QAction* mnuOpenDesign = nullptr;
        QAction* mnuSave = nullptr;
        QAction* mnuSaveAs = nullptr;
        QAction* mnuExport = nullptr;
        QAction* mnuPrint = nullptr;
        QAction* mnuExit = nullptr;
        QAction* mnuUndo = nullptr;
        QAction* mnuRedo = nullptr;
        QAction* mnuPaste = nullptr;
        QAction* mnuPicPaste = nullptr;
        QAction* mnuAdd = nullptr;
        QAction* tbrNew = nullptr;
        QAction* tbrLoad = nullptr;
        QAction* tbrSave = nullptr;
        QAction* tbrPrint = nullptr;
        QAction* tbrUndo = nullptr;
        QAction* tbrRedo = nullptr;
        QAction* tbrCenter = nullptr;
        // The Start and Clear buttons of the tool panel.
        QWidget* cmdStart = nullptr;
        QWidget* cmdClear = nullptr;
    };

    explicit CommandStates(const Actions& actions) : a_(actions) {}

    // Undo and Redo: menu item and toolbar button.
    void setUndo(bool enabled);
    void setRedo(bool enabled);
    // Exception: choosing the background as the colour target disables Redo in the menu only;
    // the toolbar's Redo keeps its state until a colour is applied (then setRedo(false)).
    void disableRedoMenuOnly();

    // The commands that need a document: Save, Save As, Export, Print and Add example in the menus, Save,
    // Print and Center on the toolbar, and the Edit and Center menus themselves.
    void setDocumentCommands(bool enabled);
    // Exception: a photo loaded over an existing document makes Add example available again
    // without touching the others, which it already has.
    void setAddExample(bool enabled);

    // Paste in the Edit menu and in the canvas's pop-up menu: they follow the clipboard.
    void setPaste(bool enabled);

    // The commands that would replace the canvas or end the program (New, Load photo, Paste,
    // Add example, Exit) and Export, which needs the drawing finished, are unavailable while a drawing run is
    // under way. What they are set to meanwhile is kept and given to them when the run ends.
    void holdCanvasCommands();
    void releaseCanvasCommands();
    // The commands that would change the document (New, Load photo, Paste, Save, Save As, Undo, Redo,
    // Add example, Start and Clear) are unavailable while a picture is being read, kept as above.
    void holdDocumentCommands();
    void releaseDocumentCommands() { releaseCanvasCommands(); }
    bool holding() const { return holding_; }

    // Enables or disables a top-level menu (its items keep their own states but do nothing).
    static void setMenuEnabled(QMenu* menu, bool enabled);
    static bool menuEnabled(const QMenu* menu);

private:
    // Sets an action: while it is held, only the wish is kept.
    void setHeld(QAction* action, bool enabled);
    QList<QObject*> heldGroup() const;
    QList<QObject*> documentGroup() const;
    // Disables the group, keeping what each of its commands was set to.
    void hold(const QList<QObject*>& group);

    Actions a_;
    bool holding_ = false;
    QList<QPair<QObject*, bool>> wishes_;
};

} // namespace orbelin
