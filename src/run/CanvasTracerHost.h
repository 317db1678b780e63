#pragma once

#include "engine/ChainDrawer.h"
#include "engine/SegmentChains.h"
#include "engine/SpiralTracer.h"

#include <QElapsedTimer>
#include <QRgb>

#include <vector>

class QProgressBar;
class QScrollBar;

namespace orbelin {

class PictureBox;
struct SharedState;

// The main window's canvas as the curve tracer's sink and observer: segments go into the canvas's
// image in the pen of their pass, progress into the progress bar, slide ticks into the slide
// counter, and a stop is what the shared state's `StopRequested` says.
// Segments are gathered and drawn together, in the pen each was given. The tracer asks for a
// refresh every 100 segments; the host shows the canvas and lets the window handle its pending
// events (so a Stop click lands) at the first refresh and then at a refresh once the screen
// interval has passed since the last one (longer when showing the canvas is slow), everything
// gathered drawn first. So whenever the screen shows the canvas, or a slide is written, or the run
// ends, the canvas holds exactly the pixels of every segment traced so far, as if each had been
// drawn at once; no events are handled in between, so nothing else can look at the canvas then.
class CanvasTracerHost final : public SegmentSink, public RunObserver {
public:
    // About sixty pictures a second.
    static constexpr int kScreenIntervalMs = 16;
    // The longest wait between two showings when painting the canvas is slow.
    static constexpr int kLongestPauseMs = 200;
    // A gathered batch this large is drawn at the next refresh even when it is not shown.
    static constexpr qint64 kBatchSegments = 262144;

    // A large batch (and the passes of a run) fill megabytes of these; a run that keeps them for
    // the next one spares that run the page faults of fresh memory and the copies of growing it.
    class GatherBuffers {
    private:
        friend class CanvasTracerHost;
        // The segments gathered since they were last drawn, one batch per pen in the order drawn;
        // batches beyond `count` are kept for their memory.
        struct Batch {
            SegmentChains chains;
            int width = 1;
            QRgb color = 0;
        };
        struct Gathered {
            std::vector<Batch> batches;
            std::size_t count = 0;
            qint64 segments = 0;
            std::vector<PenChains> passes;

            // The batches in use, as the canvas draws them.
            const std::vector<PenChains>& pens();
            // Nothing gathered; the batches keep their memory.
            void clear();
        };
        // Two sets: one gathering, the other (while `drawing_`) still being drawn by the canvas,
        // so that a large batch is drawn while the next is gathered.
        Gathered sets[2];
        bool inUse = false; // by a host; another host at the same time uses its own
    };

    // With a screen interval of 0 the canvas is shown at every refresh. Segments are gathered in
    // `kept` when it is given and no other host is using it.
    CanvasTracerHost(SharedState& state, PictureBox& canvas, QProgressBar& progress, QScrollBar& slides,
                     int screenIntervalMs = kScreenIntervalMs, qint64 batchSegments = kBatchSegments,
                     GatherBuffers* kept = nullptr);
    // Puts the segments drawn since the last refresh on screen.
    ~CanvasTracerHost() override;
    CanvasTracerHost(const CanvasTracerHost&) = delete;
    CanvasTracerHost& operator=(const CanvasTracerHost&) = delete;

    void drawPolyline(const PassPen& pass, const float* xy, qsizetype points) override;
    void setProgressMax(float max) override;
    void setProgressValue(float value) override;
    bool stopRequested() override;
    void slideTick() override;
    void refresh() override;

private:
    // The batch for the pen: the last one, or a new one when the pen has changed.
    SegmentChains& batch(const SpiralPass& pen);
    // Draws the gathered segments onto the canvas.
    void flush();

    SharedState& state_;
    PictureBox& canvas_;
    QProgressBar& progress_;
    QScrollBar& slides_;
    int screenIntervalMs_;
    qint64 batchSegments_;
    QElapsedTimer shown_;  // since the canvas was last shown; invalid before the first time
    qint64 pauseNs_ = 0;   // until it is shown again
    bool progressPainted_; // whether the progress bar was painted before the run
    using Gathered = GatherBuffers::Gathered;
    using Batch = GatherBuffers::Batch;
    // The sets of the buffers in use: the run's kept ones, or the host's own.
    GatherBuffers own_;
    GatherBuffers& buffers_;
    Gathered* sets_;
    int gathering_ = 0;
    bool drawing_ = false;
    // Starts drawing what was gathered and gathers into the other set.
    void flushBehind();
    // Waits for the set still being drawn.
    void finishDrawing();
};

} // namespace orbelin
