// Slide recording: the Save box, the options dialog and the slide writer behind the counter.
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include "forms/PictureBox.h"
#include "slides/DialogOverwrite.h"
#include "slides/DialogSlide.h"
#include "slides/SlideFrames.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

#include <utility>

namespace orbelin {

void frmOrbelin2::chkSave_Click() {
    if (chkSave->isChecked()) {
        state_.SlidesOn = true;
        // Numbering starts again at 1.bmp; the writer does nothing for 1.
        hscSlide->setValue(1);
        state_.OverwriteReply = {};
        cmdOptions_Click();
    } else {
        state_.SlidesOn = false;
    }
}

void frmOrbelin2::cmdOptions_Click() {
    // Deleted once closed, so that every showing starts afresh.
    QPointer<DialogSlide> dialog = new DialogSlide(state_, services_, this);
    services_.showModal(*dialog);
    delete dialog.data();
}

// The slide writer: a new counter value v from 2 upwards writes the canvas as frame v - 1. An
// existing file is overwritten only when the user allows it; a file kept moves the frame on to
// the next number. Moving on is done here in a loop rather than through nested calls, so that a
// folder full of kept files cannot exhaust the stack; the order of effects is the same.
void frmOrbelin2::hscSlide_Change(int value) {
    // The loop below moves the counter on itself and handles the new number there.
    if (slideAdvancing_)
        return;
    OverwriteReplies& reply = state_.OverwriteReply;
    bool skipped = false;
    int v = value;
    for (int frame = slideFrameNumber(v); frame != 0; frame = slideFrameNumber(v)) {
        const QString path = slideFramePath(state_.SlideFolder, frame);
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
            const QScopedValueRollback guard(slideAdvancing_, true);
            hscSlide->setValue(v + 1);
        }
        ++v;
    }
    if (skipped)
        reply.No = false;
    if (v >= kSlideCounterMax && state_.SlidesOn)
        stopSlidesAtCounterEnd();
}

void frmOrbelin2::writeSlide(const QString& path) {
    const FileStatus status = writeSlideFrame(path, picDraw->image());
    if (!status) {
        if (slideFailures_++ == 0) {
            slideFailurePath_ = path;
            slideFailureReason_ = status.error;
        }
        noteSlideTrouble();
    }
}

void frmOrbelin2::askOverwrite(int frame) {
    QPointer<DialogOverwrite> dialog =
        new DialogOverwrite(state_.OverwriteReply, frame, services_.twips, this);
    services_.showModal(*dialog);
    delete dialog.data();
}

// The counter cannot go past its last number: recording stops rather than writing over the
// numbers from the start again.
void frmOrbelin2::stopSlidesAtCounterEnd() {
    state_.SlidesOn = false;
    chkSave->setChecked(false);
    slideCounterEnded_ = true;
    noteSlideTrouble();
}

// Troubles are told once the drawing is over, in one message for the whole drawing, so that the
// drawing goes on undisturbed.
void frmOrbelin2::noteSlideTrouble() {
    if (slideReportArmed_)
        return;
    slideReportArmed_ = true;
    QTimer::singleShot(0, this, &frmOrbelin2::reportSlideTrouble);
}

void frmOrbelin2::reportSlideTrouble() {
    // Still drawing: look again a little later.
    if (runUnderWay()) {
        QTimer::singleShot(50, this, &frmOrbelin2::reportSlideTrouble);
        return;
    }
    slideReportArmed_ = false;
    const SlideTrouble trouble{std::exchange(slideFailures_, 0), std::exchange(slideFailurePath_, {}),
                               std::exchange(slideFailureReason_, {}),
                               std::exchange(slideCounterEnded_, false)};
    if (!trouble.any())
        return;
    MessageQuestion q;
    q.icon = QMessageBox::Warning;
    q.title = titles::slideQuestion();
    q.text = trouble.message();
    q.buttons = QMessageBox::Ok;
    services_.prompts->message(this, q);
}

} // namespace orbelin
