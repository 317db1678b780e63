// The document on the canvas: its drawings and their history, its flags and name, saving and the
// offer to save.
#include "document/Document.h"

#include "canvas/PictureBox.h"
#include "common/SharedState.h"
#include "document/SaveFormats.h"
#include "engine/SpiralRecord.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "forms/BackgroundWork.h"
#include "forms/ColorBox.h"
#include "forms/CommandStates.h"
#include "forms/Prompts.h"
#include "forms/Services.h"
#include "forms/Titles.h"
#include "forms/cdgOrbelin2.h"
#include "photos/PictureNames.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QListWidget>
#include <QTimer>
#include <QUndoCommand>
#include <QWidget>

namespace orbelin {

namespace {

// Whether the offer asks its question for the document as the flags describe it.
bool questionApplies(SaveQuestion question, const SharedState& s) {
    switch (question) {
    case SaveQuestion::Closing:
        // A cleared canvas counts as changed: what was cleared is lost unless it was saved.
        return !s.Saved && (s.Drawn || s.Cleared);
    case SaveQuestion::Background:
    case SaveQuestion::Paste:
        return s.Drawn && !s.Saved;
    }
    return false;
}

QString questionText(SaveQuestion question, const QString& documentName) {
    switch (question) {
    case SaveQuestion::Closing:
        return QStringLiteral("Save Changes to the file '") + documentName +
               QStringLiteral("' before closing?");
    case SaveQuestion::Background:
        return QStringLiteral(
            "If you change background color the image will be lost.\nDo you want to save image?");
    case SaveQuestion::Paste:
        return QStringLiteral("If you paste picture the image will be lost.\nDo you want to save image?");
    }
    return {};
}

// The save dialog's filter and title for each kind of export.
struct SaveDialogTexts {
    QString filter;
    QString title;
};
SaveDialogTexts exportDialogTexts(ExportFormat format) {
    switch (format) {
    case ExportFormat::Svg:
        return {QStringLiteral("SVG|*.svg"), QStringLiteral("Export SVG")};
    case ExportFormat::PlotSvg:
        return {QStringLiteral("SVG for plotting|*.svg"), QStringLiteral("Export SVG for plotting")};
    case ExportFormat::Hpgl:
        return {QStringLiteral("HPGL|*.hpgl;*.plt"), QStringLiteral("Export HPGL")};
    case ExportFormat::Png:
        return {QStringLiteral("PNG|*.png"), QStringLiteral("Export PNG")};
    case ExportFormat::Animation:
        return {QStringLiteral("GIF animation|*.gif"), QStringLiteral("Export animation")};
    case ExportFormat::Gcode:
        return {QStringLiteral("G-code|*.gcode;*.nc"), QStringLiteral("Export G-code")};
    case ExportFormat::ThetaRho:
        return {QStringLiteral("Theta-rho track|*.thr"), QStringLiteral("Export theta-rho track")};
    }
    return {};
}

} // namespace

// One step of the history: the document's state before and after it. The step that records a
// run finds the canvas already drawn when it is first done.
class DocumentStep : public QUndoCommand {
public:
    DocumentStep(Document& document, const QString& name, HistoryState before, HistoryState after,
                 bool canvasShowsIt)
        : QUndoCommand(name), document_(document), before_(std::move(before)), after_(std::move(after)),
          firstCanvasShowsIt_(canvasShowsIt) {}

    void redo() override { document_.showState(after_, false, std::exchange(firstCanvasShowsIt_, false)); }
    void undo() override { document_.showState(before_, true); }

private:
    Document& document_;
    HistoryState before_;
    HistoryState after_;
    bool firstCanvasShowsIt_;
};

Document::Document(const Parts& parts, QObject* parent)
    : QObject(parent), p_(parts), history_(std::make_unique<QUndoStack>()) {
    // As deep as the session: every step since the canvas was made.
    history_->setUndoLimit(0);
    connect(history_.get(), &QUndoStack::indexChanged, this, [this] {
        refreshCommands();
        syncSaved();
    });
    connect(history_.get(), &QUndoStack::cleanChanged, this, &Document::syncSaved);
}

Document::~Document() {
    // The steps refer to the document: they go first, telling no one.
    history_->disconnect();
    history_.reset();
}

void Document::reset(DocumentSource source, const QString& name) {
    // A paste needs an open document: its commands are offered already.
    if (source != DocumentSource::Clipboard)
        p_.commands.setDocumentCommands(source != DocumentSource::None);

    SharedState& s = p_.state;
    askBeforeSave_ = false;
    s.PhotoMode = source == DocumentSource::Photo || source == DocumentSource::Clipboard;
    s.Drawn = source == DocumentSource::Clipboard;
    s.Saved = false;
    startHistory();
    if (source == DocumentSource::Clipboard)
        return;
    s.HasFile = false;
    s.Cleared = false;
    s.SettingCenter = false;
    s.DocumentName = name;
    if (source != DocumentSource::None)
        p_.window.setWindowTitle(titles::document(name));
}

void Document::startHistory() {
    history_->clear();
    history_->resetClean();
    cache_.clear();
    DocumentBackground back;
    back.size = p_.canvas.pixelSize();
    back.boxColour = p_.backBox.BackColor();
    back.canvasColour = p_.canvas.BackColor();
    back.painted = p_.canvas.surface().paintedBackColor();
    back.picture = p_.canvas.surface().picture();
    current_ = {};
    current_.list.setBackground(back);
    current_.drawn = p_.state.Drawn;
    current_.cleared = p_.state.Cleared;
    // The canvas as it stands is the picture of the empty list.
    if (!p_.canvas.image().isNull())
        cache_.keep(current_.list, p_.canvas.image());
    p_.records.clear();
    p_.state.RedoRecord.clear();
    refreshCommands();
    emit drawingsChanged();
}

void Document::newCommandGoesAhead() {
    p_.state.Cleared = false;
}

void Document::refreshCommands() {
    if (running_)
        return;
    p_.commands.setUndo(history_->canUndo());
    p_.commands.setRedo(history_->canRedo());
}

void Document::showState(const HistoryState& state, bool undoing, bool canvasShowsIt) {
    SharedState& s = p_.state;
    // The record Undo takes off the list is remembered (an empty list leaves the last one).
    if (undoing && p_.records.count() > 0)
        s.RedoRecord = p_.records.item(p_.records.count() - 1)->text();
    const bool backgroundChanged = !(state.list.background() == current_.list.background());
    current_.list = state.list;
    const DocumentBackground& back = current_.list.background();
    if (canvasShowsIt) {
        cache_.keep(current_.list, p_.canvas.image());
    } else {
        const QImage picture = cache_.render(current_.list, drawer_);
        if (!picture.isNull())
            p_.canvas.setImage(picture, back.painted);
    }
    if (backgroundChanged || canvasShowsIt) {
        p_.backBox.setBackColor(back.boxColour);
        p_.canvas.changeBackColor(back.canvasColour);
    }
    const QStringList records = current_.list.shownRecords();
    QStringList listed;
    for (int i = 0; i < p_.records.count(); ++i)
        listed.append(p_.records.item(i)->text());
    if (listed != records) {
        p_.records.clear();
        p_.records.addItems(records);
    }
    if (undoing) {
        // The state left behind can come back with Redo: when it held a drawing it still counts as
        // unsaved work.
        s.Drawn = s.Drawn || state.drawn;
        s.Cleared = false;
    } else {
        s.Drawn = state.drawn;
        s.Cleared = state.cleared;
    }
    current_.drawn = s.Drawn;
    current_.cleared = s.Cleared;
    refreshCommands();
    emit drawingsChanged();
}

void Document::syncSaved() {
    // The step the history stands on is the one last saved, or not (the stack moves its index
    // after a step is done or undone, and says so then).
    p_.state.Saved = history_->isClean();
}

HistoryState Document::now() const {
    HistoryState state = current_;
    state.drawn = p_.state.Drawn;
    state.cleared = p_.state.Cleared;
    return state;
}

void Document::push(const QString& name, const HistoryState& next, bool canvasShowsIt) {
    history_->push(new DocumentStep(*this, name, now(), next, canvasShowsIt));
}

HistoryState Document::withDrawings(const DrawingList& list) const {
    HistoryState next = now();
    next.list = list;
    next.drawn = next.drawn || !list.isEmpty();
    return next;
}

Drawing Document::newDrawing(const SpiralParameters& run, const DrawnSpiral& drawn) {
    Drawing d;
    d.id = nextNumber();
    d.revision = nextNumber();
    d.drawn = drawn;
    d.record = recordText(run);
    return d;
}

void Document::runStarts() {
    running_ = true;
    p_.commands.setUndo(false);
    p_.commands.setRedo(false);
    // The canvas before the run is the picture Undo brings back.
    cache_.keep(current_.list, p_.canvas.image());
}

void Document::runStopped() {
    p_.state.Drawn = true;
    p_.state.Saved = false;
}

void Document::runEnds(const SpiralParameters& run, const DrawnSpiral& drawn) {
    running_ = false;
    HistoryState next = now();
    next.list.append(newDrawing(run, drawn));
    next.drawn = true;
    push(titles::steps::drawing(), next, true);
}

void Document::openDrawings(const QList<DrawnSpiral>& drawings, const QImage& drawn,
                            const Backdrop& drawnOn) {
    DrawingList list = current_.list;
    for (const DrawnSpiral& d : drawings)
        list.append(newDrawing(d.spiral, d));
    current_.list = list;
    // The render made beforehand stands for the list's when it was drawn over the same backdrop.
    const Backdrop backdrop = current_.list.backdrop();
    QImage picture;
    if (!drawn.isNull() && drawn.size() == backdrop.size && drawnOn.size == backdrop.size &&
        drawnOn.colour == backdrop.colour && drawnOn.picture.isNull() && backdrop.picture.isNull())
        picture = drawn;
    if (!picture.isNull())
        cache_.keep(current_.list, picture);
    else
        picture = cache_.render(current_.list, drawer_);
    if (!picture.isNull())
        p_.canvas.setImage(picture, current_.list.background().painted);
    p_.records.clear();
    p_.records.addItems(current_.list.shownRecords());
    p_.state.Drawn = !drawings.isEmpty();
    p_.state.Saved = false;
    current_.drawn = p_.state.Drawn;
    refreshCommands();
    emit drawingsChanged();
}

void Document::clear() {
    SharedState& s = p_.state;
    if (!s.Drawn && s.Cleared)
        return;
    if (current_.list.isEmpty()) {
        // Nothing drawn to take off: the canvas already shows its background.
        s.Drawn = false;
        s.Saved = false;
        s.Cleared = true;
        current_.drawn = false;
        current_.cleared = true;
        return;
    }
    HistoryState next = now();
    next.list.clearDrawings();
    next.drawn = false;
    next.cleared = true;
    push(titles::steps::clear(), next);
}

void Document::undo() {
    if (!running_)
        history_->undo();
}

void Document::redo() {
    if (!running_)
        history_->redo();
}

void Document::backgroundChosen() {
    p_.commands.disableRedoMenuOnly();
}

bool Document::applyBackground(ColorValue color) {
    if (!offerToSave(SaveQuestion::Background))
        return false;
    HistoryState next = now();
    DocumentBackground back = next.list.background();
    back.boxColour = color;
    back.canvasColour = color;
    back.painted = resolveColor(color, p_.canvas.palette());
    next.list.setBackground(back);
    // The new background wipes the drawings.
    next.list.clearDrawings();
    push(titles::steps::background(), next);
    return true;
}

bool Document::setShown(quint64 id, bool shown) {
    const qsizetype i = current_.list.indexOf(id);
    if (i < 0 || current_.list.at(i).drawn.shown == shown)
        return false;
    Drawing d = current_.list.at(i);
    d.drawn.shown = shown;
    pushReplaced(i, d, shown ? titles::steps::show() : titles::steps::hide());
    return true;
}

void Document::pushReplaced(qsizetype index, const Drawing& drawing, const QString& name) {
    DrawingList list = current_.list;
    list.replace(index, drawing);
    push(name, withDrawings(list));
}

bool Document::removeDrawing(quint64 id) {
    const qsizetype i = current_.list.indexOf(id);
    if (i < 0)
        return false;
    DrawingList list = current_.list;
    list.remove(i);
    push(titles::steps::remove(), withDrawings(list));
    return true;
}

bool Document::moveDrawing(quint64 id, qsizetype to) {
    const qsizetype i = current_.list.indexOf(id);
    if (i < 0 || to < 0 || to >= current_.list.size() || to == i)
        return false;
    DrawingList list = current_.list;
    list.move(i, to);
    const QString name = to == i + 1   ? titles::steps::moveUp()
                         : to == i - 1 ? titles::steps::moveDown()
                                       : titles::steps::move();
    push(name, withDrawings(list));
    return true;
}

quint64 Document::duplicateDrawing(quint64 id) {
    const qsizetype i = current_.list.indexOf(id);
    if (i < 0)
        return 0;
    DrawingList list = current_.list;
    Drawing copy = list.at(i);
    copy.id = nextNumber();
    copy.revision = nextNumber();
    list.insert(i + 1, copy);
    push(titles::steps::duplicate(), withDrawings(list));
    return copy.id;
}

bool Document::replaceDrawing(quint64 id, const SpiralParameters& run, const QPalette& palette) {
    const qsizetype i = current_.list.indexOf(id);
    if (i < 0)
        return false;
    Drawing d = current_.list.at(i);
    SpiralParameters drawn = run;
    drawn.color1 = resolveColorValue(run.color1, palette);
    drawn.color2 = resolveColorValue(run.color2, palette);
    if (d.drawn.spiral == drawn && d.drawn.segments == kAllSegments && d.record == recordText(run))
        return false;
    d.drawn.spiral = drawn;
    d.drawn.segments = kAllSegments;
    d.record = recordText(run);
    d.revision = nextNumber();
    pushReplaced(i, d, titles::steps::replace());
    return true;
}

bool Document::recolourDrawing(quint64 id, ColorValue pen, ColorValue start, ColorValue end,
                               const QPalette& palette) {
    const qsizetype i = current_.list.indexOf(id);
    if (i < 0)
        return false;
    Drawing d = current_.list.at(i);
    // The record keeps the colours as chosen (a system colour as its reference).
    SpiralParameters run = readRecord(d.record);
    if (d.drawn.spiral.isGradient()) {
        run.color1 = start;
        run.color2 = end;
    } else {
        run.color1 = pen;
    }
    SpiralParameters drawn = d.drawn.spiral;
    drawn.color1 = resolveColorValue(run.color1, palette);
    if (drawn.isGradient())
        drawn.color2 = resolveColorValue(run.color2, palette);
    if (drawn == d.drawn.spiral)
        return false;
    d.drawn.spiral = drawn;
    d.record = recordText(run);
    d.revision = nextNumber();
    pushReplaced(i, d, titles::steps::recolour());
    return true;
}

ExportScene Document::scene() const {
    ExportScene scene;
    const DocumentBackground& back = current_.list.background();
    scene.size = p_.canvas.pixelSize();
    // The colour under the drawings, which after an Undo may be an earlier background's.
    scene.background = back.painted;
    scene.picture = back.picture;
    scene.drawings = current_.list.shownDrawn();
    scene.designDrawings = current_.list.allDrawn();
    return scene;
}

bool Document::writeCanvas(const QString& path) {
    const SaveFormat& format = saveFormatFor(path);
    FileStatus status = writerFor(format, QImageWriter::supportedImageFormats());
    if (status) {
        const QImage canvas = p_.canvas.image();
        // A PNG carries the design, as every PNG the program writes.
        const QByteArray design = format.writer == "png" ? designText(designOf(scene())) : QByteArray();
        auto write = [&](WorkControl& control) {
            if (format.writer == "png")
                return writePngFileWithDesign(path, canvas, design, control.going());
            return writeImageAtomically(path, canvas, format.writer.constData(), format.quality,
                                        format.compression, control.going());
        };
        // A large canvas takes a while to encode: the window goes on answering meanwhile.
        if (runWork_ && qint64(canvas.width()) * canvas.height() >= kSaveBesideWindowPixels) {
            const std::optional<FileStatus> done =
                runWork_(QStringLiteral("Saving %1").arg(QFileInfo(path).fileName()), write);
            if (!done)
                return false; // cancelled: nothing was written
            status = *done;
        } else {
            status = BackgroundWork::runInPlace(write);
        }
    }
    if (status)
        return true;
    tellNotWritten(QStringLiteral("The picture could not be saved to"), path, status);
    return false;
}

void Document::tellNotWritten(const QString& what, const QString& path, const FileStatus& status) {
    p_.services.prompts->message(&p_.window, {QMessageBox::Critical, titles::question(),
                                              what + u' ' + path + QStringLiteral(".\n") + status.error,
                                              QMessageBox::Ok, QMessageBox::Ok});
}

QString Document::askSaveName() {
    const SharedState& s = p_.state;
    const QList<SaveFormat> formats = writableSaveFormats(QImageWriter::supportedImageFormats());
    // Once the document has been saved, the dialog proposes its file again, in its format. Before,
    // it proposes a bitmap; a loaded photo's name gets ".bmp" in place of its own ending, so that
    // accepting the proposal does not replace the photo.
    const QByteArray proposed = s.HasFile ? saveFormatFor(s.DocumentName).writer : QByteArray("bmp");
    qsizetype index = 0;
    while (index + 1 < formats.size() && formats[index].writer != proposed)
        ++index;
    if (formats[index].writer != proposed)
        index = 0;

    cdgOrbelin2& cdg = p_.dialog;
    cdg.CancelError = true;
    cdg.FileName = s.HasFile ? s.DocumentName : proposedSaveName(s.DocumentName, readablePictureSuffixes());
    cdg.Filter = saveFilter(formats);
    cdg.FilterIndex = int(index) + 1;
    cdg.Flags = 2;
    cdg.DialogTitle = QStringLiteral("Save bitmap");
    cdg.DefaultExt = formats[index].suffixes.first();
    if (!cdg.ShowSave())
        return {};
    if (cdg.FileName.isEmpty()) {
        p_.state.Saved = false;
        return {};
    }
    // A name without an ending is saved as a ".bmp" file; the ending of a format the program
    // writes chooses that format, any other is written as a bitmap.
    return savedFileName(cdg.FileName);
}

void Document::markSaved() {
    p_.state.Saved = true;
    history_->setClean();
}

bool Document::saveAs(const QString& path) {
    if (!writeCanvas(path))
        return false;
    askBeforeSave_ = false;
    p_.state.HasFile = true;
    markSaved();
    p_.state.DocumentName = path;
    p_.window.setWindowTitle(titles::document(QFileInfo(path).fileName()));
    return true;
}

bool Document::saveWithDialog() {
    const QString path = askSaveName();
    return !path.isEmpty() && saveAs(path);
}

bool Document::saveToDocument() {
    if (!writeCanvas(p_.state.DocumentName))
        return false;
    markSaved();
    return true;
}

bool Document::save() {
    if (!p_.state.HasFile)
        return saveWithDialog();
    if (askBeforeSave_ && QFileInfo::exists(p_.state.DocumentName)) {
        // A picture exported from the design may hold more than the canvas (a larger, smoothed
        // PNG): it is replaced only when the person says so.
        const QMessageBox::StandardButton answer = p_.services.prompts->message(
            &p_.window,
            {QMessageBox::Question, titles::question(),
             QStringLiteral("The design was opened from %1.\nSave writes the canvas there as a PNG with its "
                            "design, in place of the picture that is there now. Do you want to save?")
                 .arg(QFileInfo(p_.state.DocumentName).fileName()),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
        if (answer != QMessageBox::Yes)
            return false;
    }
    if (!saveToDocument())
        return false;
    askBeforeSave_ = false;
    return true;
}

void Document::designOpened(const QString& path) {
    const QFileInfo info(path);
    const QString png = info.suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0
                            ? info.absoluteFilePath()
                            : info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral(".png");
    p_.state.DocumentName = png;
    p_.state.HasFile = true;
    askBeforeSave_ = true;
    p_.window.setWindowTitle(titles::document(QFileInfo(png).fileName()));
    // As opened, the document is what the file holds: closing it asks nothing.
    markSaved();
}

QMessageBox::StandardButton Document::ask(SaveQuestion question) {
    MessageQuestion q;
    q.icon = QMessageBox::Question;
    q.title = titles::question();
    q.text = questionText(question, p_.state.DocumentName);
    q.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    q.defaultButton = QMessageBox::Yes;
    return p_.services.prompts->message(&p_.window, q);
}

bool Document::offerToSave(SaveQuestion question) {
    if (!questionApplies(question, p_.state))
        return true;
    switch (ask(question)) {
    case QMessageBox::Yes:
        // A failed write abandons the caller's operation, so nothing unsaved is discarded.
        return save();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

ClosingChoice Document::askClosingDuringRun() {
    switch (ask(SaveQuestion::Closing)) {
    case QMessageBox::Yes: {
        if (p_.state.HasFile)
            return {ClosingChoice::Save, {}};
        const QString path = askSaveName();
        if (path.isEmpty())
            return {};
        return {ClosingChoice::Save, path};
    }
    case QMessageBox::No:
        return {ClosingChoice::Discard, {}};
    default:
        return {};
    }
}

bool Document::saveBeforeClosing(const ClosingChoice& choice) {
    if (choice.answer != ClosingChoice::Save)
        return true;
    return choice.path.isEmpty() ? saveToDocument() : saveAs(choice.path);
}

QString Document::askExportPath(ExportFormat format) {
    cdgOrbelin2& cdg = p_.dialog;
    cdg.CancelError = true;
    cdg.FileName = proposedExportName(p_.state.DocumentName, format);
    const SaveDialogTexts texts = exportDialogTexts(format);
    cdg.Filter = texts.filter;
    // The chosen kind decides the ending, and the question about replacing a file is asked here,
    // about the name that will be written.
    cdg.Flags = 0;
    cdg.DialogTitle = texts.title;
    cdg.DefaultExt = exportSuffix(format);
    if (!cdg.ShowSave() || cdg.FileName.isEmpty())
        return {};
    const QString path = exportFileName(cdg.FileName, format);
    if (QFileInfo(path).isFile() &&
        p_.services.prompts->message(
            &p_.window,
            {QMessageBox::Warning, titles::question(),
             QFileInfo(path).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) != QMessageBox::Yes)
        return {};
    return path;
}

} // namespace orbelin
