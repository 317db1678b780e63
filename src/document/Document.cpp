// The document on the canvas: its flags and name, saving, the offer to save, and the undo step.
#include "document/Document.h"

#include "canvas/PictureBox.h"
#include "common/SharedState.h"
#include "document/SaveFormats.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/DrawingHistory.h"
#include "forms/ColorBox.h"
#include "forms/CommandStates.h"
#include "forms/Prompts.h"
#include "forms/Services.h"
#include "forms/Titles.h"
#include "forms/cdgOrbelin2.h"
#include "photos/PictureNames.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QTimer>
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

Document::Document(const Parts& parts)
    : p_(parts), step_({parts.state, parts.commands, parts.canvas, parts.undoBox, parts.redoBox,
                        parts.backBox, parts.records, parts.history}) {}

void Document::reset(DocumentSource source, const QString& name) {
    step_.documentReset();
    // Once the new canvas stands, the snapshot boxes take its size, so that the first run's undo
    // snapshot is a copy into memory already in use rather than into fresh pages.
    QTimer::singleShot(0, &p_.window, [this] { step_.prepare(); });
    // A paste needs an open document: its commands are offered already.
    if (source != DocumentSource::Clipboard)
        p_.commands.setDocumentCommands(source != DocumentSource::None);

    SharedState& s = p_.state;
    s.PhotoMode = source == DocumentSource::Photo || source == DocumentSource::Clipboard;
    s.Drawn = source == DocumentSource::Clipboard;
    s.Saved = false;
    if (source == DocumentSource::Clipboard)
        return;
    s.HasFile = false;
    s.Cleared = false;
    s.SettingCenter = false;
    s.DocumentName = name;
    if (source != DocumentSource::None)
        p_.window.setWindowTitle(titles::document(name));
}

void Document::newCommandGoesAhead() {
    p_.state.Cleared = false;
}

void Document::runEnds() {
    p_.state.Drawn = true;
    p_.state.Saved = false;
    step_.runEnds();
}

void Document::runStopped() {
    p_.state.Drawn = true;
    p_.state.Saved = false;
    step_.runStopped();
}

void Document::designDrawn(bool drawn) {
    p_.state.Drawn = drawn;
    p_.state.Saved = false;
}

void Document::clear() {
    SharedState& s = p_.state;
    if (!s.Drawn && s.Cleared)
        return;
    step_.clearing(s.Drawn);
    p_.canvas.clear();
    s.Drawn = false;
    s.Saved = false;
    s.Cleared = true;
    step_.forgetRecords();
}

bool Document::applyBackground(ColorValue color) {
    if (!offerToSave(SaveQuestion::Background))
        return false;
    step_.backgroundApplying();
    p_.backBox.setBackColor(color);
    p_.canvas.setBackColor(color);
    // The drawings are wiped with the old background: an export must not bring them back. The
    // records stay.
    p_.history.forget();
    return true;
}

ExportScene Document::scene() const {
    ExportScene scene;
    scene.size = p_.canvas.pixelSize();
    // The colour under the drawings, which after an Undo may be an earlier background's.
    scene.background = p_.canvas.surface().paintedBackColor();
    scene.picture = p_.canvas.surface().picture();
    scene.drawings = p_.history.drawings();
    return scene;
}

bool Document::writeCanvas(const QString& path) {
    const SaveFormat& format = saveFormatFor(path);
    FileStatus status = writerFor(format, QImageWriter::supportedImageFormats());
    // A PNG carries the design, as every PNG the program writes.
    if (status && format.writer == "png")
        status = writePngFileWithDesign(path, p_.canvas.image(), designText(designOf(scene())));
    else if (status)
        status = writeImageAtomically(path, p_.canvas.image(), format.writer.constData(), format.quality,
                                      format.compression);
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

bool Document::saveAs(const QString& path) {
    if (!writeCanvas(path))
        return false;
    p_.state.HasFile = true;
    p_.state.Saved = true;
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
    p_.state.Saved = true;
    return true;
}

bool Document::save() {
    return p_.state.HasFile ? saveToDocument() : saveWithDialog();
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
