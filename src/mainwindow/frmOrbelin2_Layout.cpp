// The main window's layout: the panels, the canvas frame following the window's size, and the
// colour window's place beside the main window.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/CanvasView.h"
#include "colour/frmColor.h"
#include "forms/ParameterPanel.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWindow>

#include <algorithm>

namespace orbelin {

void frmOrbelin2::layoutPanels() {
    const Twips& t = services_.twips;
    QWidget* client = centralWidget();
    const int w = client->width();
    const int h = client->height();
    const int top = qMax(t.toPxY(600), tbrOrbelin->y() + tbrOrbelin->height() + 2);
    // The parameter panel is taller for the kinds beyond the classic circles.
    const int bottom = t.toPxY(panelTwips());
    cbrOrbelin->setGeometry(0, 0, w, top);
    cbrprogress->setGeometry(0, h - bottom, w, bottom);
    const int toolsBottom = cbrprogress->isHidden() ? h : h - bottom;
    cbrTools->setGeometry(0, top, t.toPxX(1755), qMax(0, toolsBottom - top));
    stretchParameterPanel();
    // The canvas frame starts below the toolbar panel, which is taller than 720 twips with
    // some fonts; otherwise the frame's top rows would show over the toolbar.
    fradraw->move(t.toPxX(1860), qMax(t.toPxY(720), top));
}

int frmOrbelin2::panelTwips() const {
    return 345 + parameterPanel->heightTwips();
}

void frmOrbelin2::parameterPanelResized() {
    // The window grows (or gives back) what the panel needs, so the tool panel and the canvas
    // frame keep their room.
    const Twips& t = services_.twips;
    const int before = panelHeight_ > 0 ? panelHeight_ : t.toPxY(panelTwips());
    panelHeight_ = t.toPxY(panelTwips());
    const int classic = t.toPxY(345 + ParameterPanel::kHeadTwips + 1275);
    setMinimumHeight(kMinimumClient + t.toPxY(ParameterPanel::kHeadTwips) + (panelHeight_ - classic));
    if (!isMaximized() && !isFullScreen() && panelHeight_ != before)
        resize(width(), std::max(minimumHeight(), height() + panelHeight_ - before));
    Form_Resize();
}

void frmOrbelin2::stretchParameterPanel() {
    // The parameter panel is laid out for the window at its smallest; a wider window shares the
    // width beyond that between the three columns, their sliders and the progress bar. The frames
    // keep their places against each other.
    const Twips& t = services_.twips;
    const int left = t.toPxX(165);
    const int designed = t.toPxX(6900);
    const int extra = qMax(0, (cbrprogress->width() - minimumWidth()) / 3);
    const int width = designed + 3 * extra;
    parameterPanel->stretch(extra);
    ProgressDraw->setGeometry(left, t.toPxY(30 + parameterPanel->heightTwips() + 30), width,
                              ProgressDraw->height());
}

void frmOrbelin2::showPanels() {
    cbrTools->show();
    cbrprogress->show();
    statusBar()->show();
    layoutPanels();
    Form_Resize();
}

void frmOrbelin2::Form_Resize() {
    const Twips& t = services_.twips;
    layoutPanels();
    if (!isMinimized()) {
        // The client's width: the window's, less a docked Drawings panel.
        const double width = t.fromPxX(centralWidget()->width()) - t.fromPxX(fradraw->x()) - 240;
        // The status line (shown once an image exists) takes its height from the window's.
        const int status = statusBar()->isHidden() ? 0 : t.toPxY(kStatusLineTwips);
        const double height =
            t.fromPxY(this->height() - status) - t.fromPxY(fradraw->y()) - (2180 - 1620 + panelTwips());
        fradraw->resize(qMax(0, t.toPxX(width)), qMax(0, t.toPxY(height)));
    }
    placeColorWindow();

    // A canvas scrolled away moves back when the frame grows.
    view_->pullBack();
    CheckScrollable();
}

namespace {

// How far a window manager's frame may shift a window from where it was put.
constexpr int kFrameShift = 48;

// Calls `moved` after each move of the watched window.
class MoveWatch : public QObject {
public:
    MoveWatch(QWidget* watched, std::function<void()> moved) : QObject(watched), moved_(std::move(moved)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move)
            moved_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> moved_;
};

// A window with its decoration, from the window system's present margins. The widget's own frame
// rectangle is cached from a moment that may be too early: while the window manager is still
// framing the window it has been seen 1 x 1 pixel large, or frame-sized at the client's place.
// Margins that no decoration has (negative, or a title bar thinner than the bottom edge) count as
// not known yet, which leaves the client area.
QRect decoratedGeometry(const QWidget& w) {
    QMargins m;
    if (const QWindow* handle = w.windowHandle())
        m = handle->frameMargins();
    const bool plausible = m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() >= m.bottom();
    return plausible ? w.geometry().marginsAdded(m) : w.geometry();
}

} // namespace

void frmOrbelin2::placeColorWindow() {
    if (!colorWindow_)
        colorWindow();
    QWidget* c = colorWindow_;
    if (!colorMoves_) {
        // A move of the colour window that placeColorWindow() did not make, to somewhere else
        // than it put it (a window manager's frame may shift it a little), is the person's.
        colorMoves_ = new MoveWatch(c, [this] {
            if (placingColor_ || !colorWindow_->isVisible())
                return;
            const QPoint moved = colorWindow_->pos();
            if ((moved - colorPlacedAt_).manhattanLength() > kFrameShift)
                colorOffset_ = moved - pos();
        });
    }
    const QRect main = decoratedGeometry(*this);
    const QSize size = decoratedGeometry(*c).size();
    const QScreen* s = screen();
    const QRect area =
        s ? s->geometry() : QRect(main.x(), main.y(), main.width() + 10000, main.height() + 10000);
    // Against the main window's right edge, top to top, when it fits on the screen there;
    // otherwise (and always while maximised) inside the main window's right edge, below the
    // toolbar, where it covers neither the tool panel nor leaves the screen. Where the person
    // put it, when they did.
    QPoint at(main.x() + main.width(), main.y());
    if (colorOffset_) {
        at = pos() + *colorOffset_;
    } else if (isMaximized() || isFullScreen() || at.x() + size.width() > area.x() + area.width()) {
        const Twips& t = services_.twips;
        at = QPoint(main.x() + main.width() - size.width() - t.toPxX(60), main.y() + t.toPxY(1240));
    }
    at.setX(qBound(area.x(), at.x(), area.x() + area.width() - size.width()));
    at.setY(qBound(area.y(), at.y(), area.y() + area.height() - size.height()));
    placingColor_ = true;
    c->move(at);
    placingColor_ = false;
    colorPlacedAt_ = c->pos();
}

void frmOrbelin2::showColorWindowBeside() {
    frmColor& c = colorWindow();
    placeColorWindow();
    c.show();
}

} // namespace orbelin
