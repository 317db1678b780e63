#pragma once

#include "common/AtomicFile.h"
#include "common/SharedState.h"

#include <QImage>
#include <QString>

namespace orbelin {

// The slide counter is the value of the hidden scroll bar hscSlide: 0 to 32767. A value v from 2
// upwards stands for frame v - 1; 0 and 1 stand for no frame.
inline constexpr int kSlideCounterMax = 32767;
// The last frame the counter can name.
inline constexpr int kLastSlideFrame = kSlideCounterMax - 1;

// Slides per drawing, as the options dialog's slider allows.
inline constexpr int kSlideCountMin = 3;
inline constexpr int kSlideCountMax = 100;

// The frame a counter value stands for, or 0 for none.
int slideFrameNumber(int counter);

// "12.bmp": the frame number in decimal digits, no blanks.
QString slideFileName(int frame);
// The frame's file in the slide folder.
QString slideFramePath(const QString& folder, int frame);

// The overwrite question for an existing frame file.
QString overwriteQuestionText(int frame);
// The caption of the slide count frame in the options dialog.
QString slideCountCaption(int count);

// Whether the overwrite question must be asked for an existing frame: not once "to all" was
// answered during this drawing.
bool overwriteNeedsQuestion(const OverwriteReplies& reply);

// What happens to an existing frame file once any question is answered.
enum class ExistingFrame {
    Overwrite, // Yes or Yes to all: the file is replaced
    Skip,      // No or No to all: the file is kept and the frame moves on to the next number
    Leave,     // the question was closed without an answer: nothing is written for this frame
};
ExistingFrame existingFrameAction(const OverwriteReplies& reply);

// The folder the options dialog starts in: `folder` while it is an existing folder that can be
// listed, otherwise the application folder.
QString usableSlideFolder(const QString& folder, const QString& appFolder);
// Whether `path` is a folder whose contents can be listed.
bool canListFolder(const QString& path);

// Creates the folder and any missing parents; on failure the system's reason.
FileStatus createFolder(const QString& path);

// Writes the canvas as a Windows bitmap (24 bits per pixel) in one atomic step: a failed write
// leaves any earlier file of that name as it was.
FileStatus writeSlideFrame(const QString& path, const QImage& canvas);

// What went wrong with the frames of one drawing, told to the user once when the drawing is over.
struct SlideTrouble {
    int failed = 0;            // frames that could not be written
    QString firstPath;         // the first of them
    QString reason;            // the system's reason for the first
    bool counterEnded = false; // the counter reached its last number and recording stopped

    bool any() const { return failed > 0 || counterEnded; }
    // The message for the user (two texts joined by a line feed each).
    QString message() const;
};

} // namespace orbelin
