#pragma once

#include "common/Colour.h"
#include "export/DrawingHistory.h"

#include <QSize>
#include <QStringList>

class QListWidget;

namespace orbelin {

class ColorBox;
class CommandStates;
class PictureBox;
struct SharedState;

// Copies the picture of one box into another: the rectangle of `size` at (0, 0) of the source, into
// the target after it was wiped and given the source's size. Whole images move; a target that has
// the size already keeps its memory, and new memory for a large copy is mapped in huge pages where
// the system allows.
void copySnapshot(const PictureBox& source, PictureBox& target, QSize size);

// The one step of undo and the one of redo. Each holds everything an undo brings back, taken and
// restored as a unit: the canvas's pixels (in the hidden boxes picUndo and picRedo, with the colour
// they were painted on), the drawings of the canvas's history, the records list, the background
// colour of the box and of the canvas, and the flags that say whether something is drawn and whether
// the canvas was cleared. It alone sets the states of the Undo and Redo commands.
class UndoStep {
public:
    struct Parts {
        SharedState& state;
        CommandStates& commands;
        PictureBox& canvas;
        PictureBox& undoBox;
        PictureBox& redoBox;
        ColorBox& backBox;
        QListWidget& records;
        DrawingHistory& history;
    };

    explicit UndoStep(const Parts& parts) : p_(parts) {}

    // Gives the undo and redo boxes the canvas's size (what they hold is of no use then), so that
    // the next snapshot copies into memory they have.
    void prepare();

    // The snapshots themselves: the canvas and all that goes with it, into or out of a step.
    void takeUndo() { take(undo_, p_.undoBox); }
    void restoreUndo();
    void takeRedo() { take(redo_, p_.redoBox); }
    void restoreRedo();

    // A new, loaded or pasted canvas: nothing to undo or redo.
    void documentReset();
    // A drawing run starts: the canvas before it is the undo step; neither command while it draws.
    void runStarts();
    // A click on Start has ended (the run drew to its end) or stopped it: the canvas as it stands is
    // the redo step, and at the end Undo is offered.
    void runEnds();
    void runStopped() { takeRedo(); }

    // Undo and Redo: each brings back its step, the other takes the canvas as it stands.
    void undo();
    void redo();
    // Clear is about to wipe the canvas, whose drawing (if `drawn`) Undo can then bring back; the
    // records go for good.
    void clearing(bool drawn);
    // The background became the colour target / a background colour is about to be applied.
    void backgroundChosen();
    void backgroundApplying();

    // Empties the records list and the redo record: the drawings they describe are gone.
    void forgetRecords();

private:
    struct Kept {
        QList<DrawnSpiral> drawings;
        QStringList records;
        ColorValue background = kWhite;       // the background box
        ColorValue canvasBackground = kWhite; // the canvas's own, which the next wipe uses
        bool drawn = false;
        bool cleared = false;
    };
    void take(Kept& kept, PictureBox& box);
    void restore(const Kept& kept, const PictureBox& box);
    void setCommands(bool undo, bool redo);

    Parts p_;
    Kept undo_;
    Kept redo_;
};

} // namespace orbelin
