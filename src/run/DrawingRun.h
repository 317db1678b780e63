#pragma once

#include "common/SharedState.h"
#include "engine/SpiralParameters.h"
#include "run/CanvasTracerHost.h"

#include <QObject>

class QProgressBar;
class QPushButton;
class QScrollBar;
class QWidget;

namespace orbelin {

class CommandStates;
class Document;
class PictureBox;
class SpiralControls;

// The drawing run: the Start button starts a simple or gradient spiral and, while one is drawn,
// stops it. While it draws, events are handled between segments, so other handlers can run; the
// controls are locked and the commands that would replace the canvas are held. It shows each
// pass's pen while the pass is drawn and gives back the pen from before once the run has ended,
// hands the drawing to the document, and says `finished` when it is over.
class DrawingRun : public QObject {
    Q_OBJECT
public:
    // Everything the run touches.
    struct Parts {
        SharedState& state;
        SpiralControls& controls;
        CommandStates& commands;
        // The document: its undo step and its flags follow the run.
        Document& document;
        PictureBox& canvas;
        QProgressBar& progress;
        QScrollBar& slideCounter;
        QPushButton& startButton;
        // The window: its palette, and its close once the run has ended (see closeAfterRun).
        QWidget& window;
    };

    explicit DrawingRun(const Parts& parts, QObject* parent = nullptr);

    // The Start button: starts a run of the chosen type, or stops the run under way.
    void startOrStop();
    // Whether a run is under way: its start is still active.
    bool underWay() const { return underWay_; }
    // Asks the run under way to stop and closes the window once it has ended (the window's close
    // request, answered while the run drew). Does nothing when no run is under way.
    void closeAfterRun();
    // One tracer call for the controls as they stand, with the pen of the canvas and `PenColor`
    // and the passes of the shared state (a pass of a run, drawn on its own).
    void drawPass();
    // How often a run shows the canvas and handles events, in milliseconds (0: every 100
    // segments). The pixels drawn are the same at any interval.
    int screenInterval() const { return screenIntervalMs_; }
    void setScreenInterval(int milliseconds) { screenIntervalMs_ = milliseconds; }

signals:
    // The run has ended (drawn to its end or stopped), its record written and the controls free.
    void finished();

private:
    void start(int type);
    void stop();
    // The pen the window shows (`PenColor` and the canvas's pen width): the pass's own while it
    // is drawn, the one from before the run once it has ended. The tracer is handed the pen with
    // the pass; these are only what the rest of the window sees.
    void showPen(const SpiralPass& pen);

    Parts p_;
    bool underWay_ = false;
    bool closeAfterRun_ = false;
    int type_ = 0;
    int screenIntervalMs_;
    // The canvas hosts' gathering buffers, kept from run to run.
    CanvasTracerHost::GatherBuffers gathered_;
};

} // namespace orbelin
