#pragma once

#include "engine/ChainDrawer.h"
#include "engine/RenderDrawings.h"
#include "engine/TracedDrawing.h"
#include "export/ExportScene.h"

#include <QImage>

#include <vector>

namespace orbelin {

// How an animation of the drawings is made.
struct AnimationOptions {
    bool allDrawings = false; // every drawing in order, or only the last one over the others
    int frames = 60;
    int delayMs = 50; // between frames
    int holdMs = 0;   // added to the last frame's delay
    int width = 0;    // of the frames in pixels; 0 or the canvas's width: not scaled
};

inline constexpr int kMinFrames = 10;
inline constexpr int kMaxFrames = 300;
inline constexpr int kDefaultFrames = 60;
inline constexpr int kMinDelayMs = 10;
inline constexpr int kMaxDelayMs = 10000;
inline constexpr int kDefaultDelayMs = 50;
inline constexpr int kMaxHoldMs = 60000;
inline constexpr int kDefaultMaxFrameWidth = 800;

// The frames' width a canvas gets unless the user chooses another: its own, at most 800 pixels.
int defaultAnimationWidth(int canvasWidth);

// The frames of a drawing growing, drawn by the engine into an image one after the other: frame k
// of N shows the first k/N of the animated segments (pass after pass, drawing after drawing), the
// last frame the whole drawing. Before the first frame the canvas holds its background and picture
// and, when only the last drawing grows, the drawings before it.
class AnimationFrames {
public:
    AnimationFrames(const ExportScene& scene, const AnimationOptions& options);

    // False when there was no memory for the canvas.
    bool isValid() const { return !canvas_.isNull(); }
    int count() const { return frames_; }
    int produced() const { return produced_; }
    QSize frameSize() const;

    // The canvas before the first frame, at the frames' size.
    QImage background() const { return scaled(background_); }
    // Draws the next frame and returns it at the frames' size (Format_RGB32).
    QImage next();

    // The pass colours of the growing drawings, in the order drawn, and those of their colour runs
    // along the curve (each once; when they would make more than kMostPassColours in all, an even
    // spread of them from the first to the last).
    QList<QRgb> passColours() const;
    static constexpr qsizetype kMostPassColours = 192;

private:
    QImage scaled(const QImage& image) const;
    void drawSegments(qint64 from, qint64 to);

    ChainDrawer drawer_;
    QImage canvas_;
    QImage background_;
    std::vector<TracedDrawing> growing_;
    qint64 total_ = 0;
    int frames_ = 0;
    int produced_ = 0;
    int width_ = 0;
};

} // namespace orbelin
