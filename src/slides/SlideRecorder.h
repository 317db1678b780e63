#pragma once

#include "common/SharedState.h"
#include "forms/Services.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QScrollBar;
class QWidget;

namespace orbelin {

class DrawingRun;
class PictureBox;

// Slide recording: the Save box, the options dialog and the slide writer behind the hidden
// counter. Each new counter value writes the canvas as a numbered frame, asking before it
// replaces an existing file; what went wrong with the frames of a drawing is told once, after the
// drawing run has finished.
class SlideRecorder : public QObject {
    Q_OBJECT
public:
    // Everything recording touches.
    struct Parts {
        SharedState& state;
        Services& services;
        // The canvas whose image becomes the frames.
        const PictureBox& canvas;
        // The slide counter: its value v from 2 upwards stands for frame v - 1.
        QScrollBar& counter;
        // The Save box: unticked when the counter reaches its end.
        QCheckBox& saveBox;
        // The run whose end the trouble report waits for.
        const DrawingRun& run;
        // The owner of the dialogs and messages.
        QWidget& window;
    };

    explicit SlideRecorder(const Parts& parts, QObject* parent = nullptr);

    // The Save box was clicked: recording starts at 1.bmp (with the options dialog) or stops.
    void saveClicked();
    // The options dialog: folder and slides per drawing.
    void showOptions();
    // The counter moved to `value`: writes the frame it stands for.
    void counterChanged(int value);

private:
    void writeSlide(const QString& path);
    void askOverwrite(int frame);
    void stopAtCounterEnd();
    void noteTrouble();
    void runFinished();
    void reportTrouble();

    Parts p_;
    bool advancing_ = false;
    bool reportArmed_ = false;
    // What went wrong with the frames of the drawing under way, told once it is over.
    int failures_ = 0;
    QString failurePath_;
    QString failureReason_;
    bool counterEnded_ = false;
};

} // namespace orbelin
