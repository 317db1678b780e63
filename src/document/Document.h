#pragma once

#include "common/AtomicFile.h"
#include "common/Colour.h"
#include "document/UndoStep.h"
#include "export/ExportFiles.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace orbelin {

class cdgOrbelin2;
struct Services;

// Where a fresh document's picture comes from, for the one document reset.
enum class DocumentSource { None, Blank, Photo, Clipboard };

// The questions the offer to save can ask.
enum class SaveQuestion { Closing, Background, Paste };

// The answer to the closing question asked while a drawing run is under way.
struct ClosingChoice {
    // Cancel: the window stays and the run carries on. Discard: close without saving. Save: close
    // once the canvas is written.
    enum Answer { Cancel, Discard, Save };
    Answer answer = Cancel;
    // With Save: the file chosen in the save dialog; empty for the document's own file.
    QString path;
};

// The document on the canvas: the only writer of its flags and name in the shared state (Drawn,
// Saved, Cleared, HasFile, PhotoMode, DocumentName; everyone else reads them). It resets them for a
// start, a new canvas, a photo or a paste, saves the canvas, offers to save before work is lost,
// and keeps the undo step, which goes with the canvas.
class Document {
public:
    struct Parts {
        SharedState& state;
        Services& services;
        CommandStates& commands;
        cdgOrbelin2& dialog;
        PictureBox& canvas;
        PictureBox& undoBox;
        PictureBox& redoBox;
        ColorBox& backBox;
        QListWidget& records;
        DrawingHistory& history;
        // The main window: the parent of the questions, and the title that names the document.
        QWidget& window;
    };

    explicit Document(const Parts& parts);

    UndoStep& undoStep() { return step_; }

    // The one reset of a document: its flags, name and title, and the commands it offers. Start-up
    // (None) has no document; a new blank canvas or a photo starts a document called `name`; a
    // pasted picture replaces the picture of the open document and counts as drawn.
    void reset(DocumentSource source, const QString& name = {});
    // The New command goes ahead (its dialog may still be cancelled): a cleared canvas is no longer
    // counted as a change to save.
    void newCommandGoesAhead();

    // A drawing run starts, and ends or is stopped (then the drawing counts as unsaved work).
    void runStarts() { step_.runStarts(); }
    void runEnds();
    void runStopped();

    // A design was drawn again on a fresh blank canvas: its drawings count as unsaved work.
    void designDrawn(bool drawn);

    // Clear, Undo and Redo.
    void clear();
    void undo() { step_.undo(); }
    void redo() { step_.redo(); }

    // The background became the colour target: the undo step is taken.
    void backgroundChosen() { step_.backgroundChosen(); }
    // Applies a background colour, which wipes the canvas: unsaved work is offered for saving
    // first, and the canvas as it stood becomes the undo step. False when the offer was abandoned.
    bool applyBackground(ColorValue color);

    // Save: to the document's file once it has one, else through the save dialog.
    bool save();
    // Save As: the save dialog, then the file written; false when cancelled or not written.
    bool saveWithDialog();
    // Asks the question before work is lost, when the flags say there is work to lose; true when
    // the caller may go on (No, or a file written), false to abandon (Cancel, nothing written).
    bool offerToSave(SaveQuestion question);
    // The closing question while a drawing run is under way: the drawing counts as unsaved work
    // whatever the flags say, so it is always asked. Nothing is written yet: with Yes the name is
    // settled at once (the save dialog, when the document has no file; cancelling it counts as
    // Cancel), and saveBeforeClosing writes the canvas once the run has ended.
    ClosingChoice askClosingDuringRun();
    // Writes the canvas as `choice` settled; false when it was not written (the user was told).
    bool saveBeforeClosing(const ClosingChoice& choice);

    // The save dialog for an export of the given kind, proposing the document's name; the path
    // chosen (with the kind's ending), or empty when cancelled.
    QString askExportPath(ExportFormat format);
    // What the canvas shows, for an export: its size, background, picture and drawings.
    ExportScene scene() const;
    // Tells the user that a file was not written: "<what> <path>." and the reason.
    void tellNotWritten(const QString& what, const QString& path, const FileStatus& status);

private:
    QMessageBox::StandardButton ask(SaveQuestion question);
    // The save dialog set up for the document: the path to write (".bmp" added to a name without
    // an ending), or empty when it was cancelled or gave no name.
    QString askSaveName();
    // Writes the canvas to `path`, chosen in the save dialog, which becomes the document's file.
    bool saveAs(const QString& path);
    bool writeCanvas(const QString& path);
    bool saveToDocument();

    Parts p_;
    UndoStep step_;
};

} // namespace orbelin
