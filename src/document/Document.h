#pragma once

#include "common/AtomicFile.h"
#include "common/Colour.h"
#include "document/DrawingList.h"
#include "document/RenderCache.h"
#include "engine/ChainDrawer.h"
#include "export/ExportFiles.h"

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QPalette;
class QWidget;

namespace orbelin {

class cdgOrbelin2;
class ColorBox;
class CommandStates;
class PictureBox;
class WorkControl;
struct Services;
struct SharedState;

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

// One state of the document as the history keeps it: the drawings and what the flags say of it.
struct HistoryState {
    DrawingList list;
    bool drawn = false;
    bool cleared = false;
};

// The document on the canvas: the only writer of its flags and name in the shared state (Drawn,
// Saved, Cleared, HasFile, PhotoMode, DocumentName; everyone else reads them) and the only one
// that changes its drawings. It holds the drawing list (the background and the drawings as
// values), and the canvas shows the render of that list: a run draws live and ends equal to it,
// every other change draws the canvas again from the list (from the nearest picture its cache
// keeps). Each change is one step of the undo history, which goes back as far as the canvas was
// made. It resets the flags for a start, a new canvas, a photo or a paste, saves the canvas and
// offers to save before work is lost.
class Document : public QObject {
    Q_OBJECT
public:
    struct Parts {
        SharedState& state;
        Services& services;
        CommandStates& commands;
        cdgOrbelin2& dialog;
        PictureBox& canvas;
        ColorBox& backBox;
        // The records of the shown drawings, kept in step with the list.
        QListWidget& records;
        // The main window: the parent of the questions, and the title that names the document.
        QWidget& window;
    };

    explicit Document(const Parts& parts, QObject* parent = nullptr);
    ~Document() override;

    // The one reset of a document: its flags, name and title, and the commands it offers. Start-up
    // (None) has no document; a new blank canvas or a photo starts a document called `name`; a
    // pasted picture replaces the picture of the open document and counts as drawn.
    void reset(DocumentSource source, const QString& name = {});
    // The canvas as it now stands (its size, colours and picture, nothing drawn) starts a new
    // history: no drawings, nothing to undo or redo.
    void startHistory();
    // The New command goes ahead (its dialog may still be cancelled): a cleared canvas is no longer
    // counted as a change to save.
    void newCommandGoesAhead();

    // A drawing run starts, is stopped (then the drawing counts as unsaved work), and ends with
    // the drawing it drew (`run` as the controls gave it, `drawn` with the colours as painted) on
    // the canvas: one step of the history.
    void runStarts();
    void runStopped();
    void runEnds(const SpiralParameters& run, const DrawnSpiral& drawn);

    // The drawings of a design drawn again on the fresh canvas of startHistory(): they count as
    // unsaved work. `drawn`, when given, is their render over `drawnOn`, made beforehand (beside the
    // window): it is the canvas when that is the canvas's backdrop; else they are drawn here.
    void openDrawings(const QList<DrawnSpiral>& drawings, const QImage& drawn = {},
                      const Backdrop& drawnOn = {});

    // Runs long work (the write of a large canvas) beside the window and waits for it: its outcome,
    // or nothing when it was cancelled. A document without one does such work in place.
    using WorkRunner = std::function<std::optional<FileStatus>(const QString& what,
                                                               std::function<FileStatus(WorkControl&)> job)>;
    void setWorkRunner(WorkRunner runner) { runWork_ = std::move(runner); }
    // A canvas of this many pixels or more is saved beside the window.
    static constexpr qint64 kSaveBesideWindowPixels = 1000 * 1000;
    // The design was opened from `path`: the document is that picture (a PNG of the same name
    // beside it, for an SVG or a GIF), unchanged as it stands. Its first Save asks before it
    // writes the canvas over a picture that is there.
    void designOpened(const QString& path);

    // Clear, Undo and Redo.
    void clear();
    void undo();
    void redo();

    // The background became the colour target (no step: nothing changes yet).
    void backgroundChosen();
    // Applies a background colour, which wipes the canvas: unsaved work is offered for saving
    // first. False when the offer was abandoned.
    bool applyBackground(ColorValue color);

    // The drawings and the commands on one of them (by id), each one step; false when there is no
    // such drawing or nothing would change.
    const DrawingList& drawings() const { return current_.list; }
    bool setShown(quint64 id, bool shown);
    bool removeDrawing(quint64 id);
    // Moves the drawing to the place `to` of the list (0 the lowest, drawn first).
    bool moveDrawing(quint64 id, qsizetype to);
    // A copy of the drawing just above it; its id.
    quint64 duplicateDrawing(quint64 id);
    // The drawing takes `run` (as the controls give it: curve, colours, centre and scale), drawn
    // whole, the colours as `palette` shows system colours.
    bool replaceDrawing(quint64 id, const SpiralParameters& run, const QPalette& palette);
    // The drawing takes new colours: the pen colour for a simple drawing, the start and end
    // colours for a gradient.
    bool recolourDrawing(quint64 id, ColorValue pen, ColorValue start, ColorValue end,
                         const QPalette& palette);

    // The history of steps, and the pictures kept for the next change.
    QUndoStack& history() { return *history_; }
    const RenderCache& renderCache() const { return cache_; }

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
    // What the canvas shows, for an export: its size, background, picture and shown drawings,
    // with every drawing for the design.
    ExportScene scene() const;
    // Tells the user that a file was not written: "<what> <path>." and the reason.
    void tellNotWritten(const QString& what, const QString& path, const FileStatus& status);

    // Shows a state of the history (the steps call it): the list, the canvas drawn from it (unless
    // `canvasShowsIt`, when the canvas already holds its picture), the records, the background
    // boxes and the flags. `undoing` says which way the history moved.
    void showState(const HistoryState& state, bool undoing, bool canvasShowsIt = false);

signals:
    // The drawings or their order changed (any step, Undo, Redo, a new history).
    void drawingsChanged();

private:
    QMessageBox::StandardButton ask(SaveQuestion question);
    // The save dialog set up for the document: the path to write (".bmp" added to a name without
    // an ending), or empty when it was cancelled or gave no name.
    QString askSaveName();
    // Writes the canvas to `path`, chosen in the save dialog, which becomes the document's file.
    bool saveAs(const QString& path);
    bool writeCanvas(const QString& path);
    bool saveToDocument();
    // The document was written: this state of the history is the saved one.
    void markSaved();
    void syncSaved();
    // The state the document is in, with the flags as they stand.
    HistoryState now() const;

    // Pushes a step from the current state to `next`.
    void push(const QString& name, const HistoryState& next, bool canvasShowsIt = false);
    // Pushes a step that gives the drawing at `index` a new value.
    void pushReplaced(qsizetype index, const Drawing& drawing, const QString& name);
    // The state after a change of the drawings only: the flags follow the drawings.
    HistoryState withDrawings(const DrawingList& list) const;
    quint64 nextNumber() { return ++numbers_; }
    Drawing newDrawing(const SpiralParameters& run, const DrawnSpiral& drawn);
    void refreshCommands();

    Parts p_;
    HistoryState current_;
    std::unique_ptr<QUndoStack> history_;
    RenderCache cache_;
    ChainDrawer drawer_;
    WorkRunner runWork_;
    quint64 numbers_ = 0; // the last id or revision given
    bool running_ = false;
    bool askBeforeSave_ = false; // the document's file is a picture its design was opened from
};
} // namespace orbelin
