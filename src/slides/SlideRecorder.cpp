#include "slides/SlideRecorder.h"

#include "canvas/PictureBox.h"
#include "forms/Titles.h"
#include "run/DrawingRun.h"
#include "slides/DialogOverwrite.h"
#include "slides/DialogSlide.h"
#include "slides/SlideFrames.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace orbelin {

SlideRecorder::SlideRecorder(const Parts& parts, QObject* parent) : QObject(parent), p_(parts) {
    connect(&p_.run, &DrawingRun::finished, this, &SlideRecorder::runFinished);
}

void SlideRecorder::saveClicked() {
    SharedState& s = p_.state;
    if (p_.saveBox.isChecked()) {
        s.SlidesOn = true;
        // Numbering starts again at 1.bmp; the writer does nothing for 1.
        p_.counter.setValue(1);
        s.OverwriteReply = {};
        showOptions();
    } else {
        s.SlidesOn = false;
    }
}

void SlideRecorder::showOptions() {
    // Deleted once closed, so that every showing starts afresh.
    QPointer<DialogSlide> dialog = new DialogSlide(p_.state, p_.services, &p_.window);
    p_.services.showModal(*dialog);
    delete dialog.data();
}

// A new counter value v from 2 upwards writes the canvas as frame v - 1. An existing file is
// overwritten only when the user allows it; a file kept moves the frame on to the next number.
// Moving on is done here in a loop rather than through nested calls, so that a folder full of
// kept files cannot exhaust the stack; the order of effects is the same.
void SlideRecorder::counterChanged(int value) {
    // The loop below moves the counter on itself and handles the new number there.
    if (advancing_)
        return;
    OverwriteReplies& reply = p_.state.OverwriteReply;
    bool skipped = false;
    int v = value;
    for (int frame = slideFrameNumber(v); frame != 0; frame = slideFrameNumber(v)) {
        const QString path = slideFramePath(p_.state.SlideFolder, frame);
        if (!QFileInfo(path).isFile()) {
            writeSlide(path);
            break;
        }
        if (overwriteNeedsQuestion(reply))
            askOverwrite(frame);
        const ExistingFrame action = existingFrameAction(reply);
        if (action == ExistingFrame::Overwrite) {
            writeSlide(path);
            reply.Yes = false;
            break;
        }
        if (action == ExistingFrame::Leave || v >= kSlideCounterMax)
            break;
        // Kept: the frame goes to the next number. No stays set until every number moved on to
        // has been dealt with, so a question closed without an answer on the way counts as No.
        skipped = true;
        {
            const QScopedValueRollback guard(advancing_, true);
            p_.counter.setValue(v + 1);
        }
        ++v;
    }
    if (skipped)
        reply.No = false;
    if (v >= kSlideCounterMax && p_.state.SlidesOn)
        stopAtCounterEnd();
}

void SlideRecorder::writeSlide(const QString& path) {
    const FileStatus status = writeSlideFrame(path, p_.canvas.image());
    if (!status) {
        if (failures_++ == 0) {
            failurePath_ = path;
            failureReason_ = status.error;
        }
        noteTrouble();
    }
}

void SlideRecorder::askOverwrite(int frame) {
    QPointer<DialogOverwrite> dialog =
        new DialogOverwrite(p_.state.OverwriteReply, frame, p_.services.twips, &p_.window);
    p_.services.showModal(*dialog);
    delete dialog.data();
}

// The counter cannot go past its last number: recording stops rather than writing over the
// numbers from the start again.
void SlideRecorder::stopAtCounterEnd() {
    p_.state.SlidesOn = false;
    p_.saveBox.setChecked(false);
    counterEnded_ = true;
    noteTrouble();
}

// Troubles are told once the drawing is over, in one message for the whole drawing, so that the
// drawing goes on undisturbed. The message waits for the event loop, apart from the handler that
// noted the trouble (or ended the run).
void SlideRecorder::noteTrouble() {
    if (reportArmed_)
        return;
    reportArmed_ = true;
    QTimer::singleShot(0, this, &SlideRecorder::reportTrouble);
}

void SlideRecorder::runFinished() {
    if (reportArmed_)
        QTimer::singleShot(0, this, &SlideRecorder::reportTrouble);
}

void SlideRecorder::reportTrouble() {
    // Told already, or still drawing: the run's end brings the report.
    if (!reportArmed_ || p_.run.underWay())
        return;
    reportArmed_ = false;
    const SlideTrouble trouble{std::exchange(failures_, 0), std::exchange(failurePath_, {}),
                               std::exchange(failureReason_, {}), std::exchange(counterEnded_, false)};
    if (!trouble.any())
        return;
    MessageQuestion q;
    q.icon = QMessageBox::Warning;
    q.title = titles::slideQuestion();
    q.text = trouble.message();
    q.buttons = QMessageBox::Ok;
    p_.services.prompts->message(&p_.window, q);
}

} // namespace orbelin
