// The Drawings panel and the commands on one drawing (Edit > Drawing): hand-offs to the document,
// which makes each change one step of its history.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/CanvasView.h"
#include "document/DrawingsPanel.h"
#include "engine/SpiralRecord.h"
#include "forms/ColorBox.h"
#include "forms/Titles.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QEvent>
#include <QMenu>
#include <QSettings>
#include <QStyle>

namespace orbelin {

namespace {

const QString kDrawingsSetting = QStringLiteral("view/drawings");

// Each call makes a fresh QSettings whose organisation and application are both the program's
// title, so reads and writes from different calls reach the same store.
QSettings settings() {
    return QSettings(titles::program(), titles::program());
}

// Calls a function whenever the watched widget changes its size.
class ResizeWatcher : public QObject {
public:
    // The watcher is the watched widget's child, so it is deleted with it, and it filters that
    // widget's events for as long as both live.
    ResizeWatcher(QWidget* watched, std::function<void()> resized)
        : QObject(watched), resized_(std::move(resized)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            resized_();
        // The resize is only observed: the base filter returns false, so the event still reaches
        // the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> resized_;
};

// Makes a menu item that starts disabled; the Drawing items are later handed to the DrawingsPanel
// along with their captions, short names and tool tips.
QAction* command(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
    QAction* a = named(menu->addAction(caption), name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The keys act in the list of drawings only (Delete and Space edit text elsewhere).
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    a->setEnabled(false);
    return a;
}

} // namespace

void frmOrbelin2::buildDrawingsPanel() {
    mnuDrawing = named(mnuEdit->addMenu(QStringLiteral("&Drawing")), "mnuDrawing");
    // Space and Delete are bare keys, so they get the widget-only shortcut context that command()
    // sets for any action given a key; the other items have no key and stay enabled or disabled
    // only through what the panel does with them.
    mnuDrawingShow = command(mnuDrawing, "mnuDrawingShow", QStringLiteral("&Show / Hide"), Qt::Key_Space);
    mnuDrawingDelete = command(mnuDrawing, "mnuDrawingDelete", QStringLiteral("&Delete"), Qt::Key_Delete);
    mnuDrawing->addSeparator();
    mnuDrawingUp =
        command(mnuDrawing, "mnuDrawingUp", QStringLiteral("Move &Up"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    mnuDrawingDown = command(mnuDrawing, "mnuDrawingDown", QStringLiteral("Move Do&wn"),
                             QKeySequence(Qt::CTRL | Qt::Key_Down));
    mnuDrawingDuplicate = command(mnuDrawing, "mnuDrawingDuplicate", QStringLiteral("Du&plicate"));
    mnuDrawing->addSeparator();
    mnuDrawingApply = command(mnuDrawing, "mnuDrawingApply", QStringLiteral("&Apply to controls"));
    mnuDrawingReplace = command(mnuDrawing, "mnuDrawingReplace", QStringLiteral("&Replace from controls"));
    mnuDrawingRecolour = command(mnuDrawing, "mnuDrawingRecolour", QStringLiteral("Re&colour"));
    // The short names of the panel's buttons.
    mnuDrawingShow->setIconText(QStringLiteral("Hide"));
    mnuDrawingDelete->setIconText(QStringLiteral("Delete"));
    mnuDrawingUp->setIconText(QStringLiteral("Up"));
    mnuDrawingDown->setIconText(QStringLiteral("Down"));
    mnuDrawingDuplicate->setIconText(QStringLiteral("Copy"));
    mnuDrawingApply->setIconText(QStringLiteral("Apply"));
    mnuDrawingReplace->setIconText(QStringLiteral("Replace"));
    mnuDrawingRecolour->setIconText(QStringLiteral("Recolour"));
    mnuDrawingShow->setToolTip(QStringLiteral("Show or hide the drawing (Space)"));
    mnuDrawingUp->setToolTip(QStringLiteral("Move the drawing up: drawn later, over the ones below"));
    mnuDrawingApply->setToolTip(
        QStringLiteral("Put the drawing's parameters, colours, centre and scale into the controls"));
    mnuDrawingReplace->setToolTip(
        QStringLiteral("Give the drawing the controls' parameters, colours, centre and scale"));
    mnuDrawingRecolour->setToolTip(
        QStringLiteral("Give the drawing the pen colour, or the start and end colours"));

    // mnuZoom is the View menu, so the panel's switch sits beside zoom and the preview.
    mnuViewDrawings = named(mnuZoom->addAction(QStringLiteral("&Drawings")), "mnuViewDrawings");
    mnuViewDrawings->setCheckable(true);

    dckDrawings = named(new QDockWidget(QStringLiteral("Drawings"), this), "dckDrawings");
    dckDrawings->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    dckDrawings->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                             QDockWidget::DockWidgetFloatable);
    // The panel gets the document and the eight Drawing actions in this order, and its list
    // becomes lstDrawings.
    drawingsPanel =
        new DrawingsPanel(*document_,
                          {mnuDrawingShow, mnuDrawingDelete, mnuDrawingUp, mnuDrawingDown,
                           mnuDrawingDuplicate, mnuDrawingApply, mnuDrawingReplace, mnuDrawingRecolour},
                          dckDrawings);
    lstDrawings = drawingsPanel->lstDrawings;
    dckDrawings->setWidget(drawingsPanel);
    addDockWidget(Qt::RightDockWidgetArea, dckDrawings);
    // The panel is shown on a first start, when the setting has not yet been written.
    const bool shown = settings().value(kDrawingsSetting, true).toBool();
    mnuViewDrawings->setChecked(shown);
    dckDrawings->setVisible(shown);
    // The dock's own close button and View > Drawings say the same.
    connect(dckDrawings, &QDockWidget::topLevelChanged, this, &frmOrbelin2::keepRoomForPanel);
    // The minimum width follows every show or hide. The menu item and the setting follow only
    // while the window is shown and the panel is docked, and the setting is written only when the
    // tick actually changes.
    connect(dckDrawings, &QDockWidget::visibilityChanged, this, [this](bool) {
        keepRoomForPanel();
        if (!isVisible() || dckDrawings->isFloating())
            return;
        const bool now = !dckDrawings->isHidden();
        if (mnuViewDrawings->isChecked() != now) {
            mnuViewDrawings->setChecked(now);
            settings().setValue(kDrawingsSetting, now);
        }
    });
    connect(mnuViewDrawings, &QAction::triggered, this, &frmOrbelin2::mnuViewDrawings_Click);

    connect(mnuDrawingShow, &QAction::triggered, this, &frmOrbelin2::mnuDrawingShow_Click);
    connect(mnuDrawingDelete, &QAction::triggered, this, &frmOrbelin2::mnuDrawingDelete_Click);
    connect(mnuDrawingUp, &QAction::triggered, this, &frmOrbelin2::mnuDrawingUp_Click);
    connect(mnuDrawingDown, &QAction::triggered, this, &frmOrbelin2::mnuDrawingDown_Click);
    connect(mnuDrawingDuplicate, &QAction::triggered, this, &frmOrbelin2::mnuDrawingDuplicate_Click);
    connect(mnuDrawingApply, &QAction::triggered, this, &frmOrbelin2::mnuDrawingApply_Click);
    connect(mnuDrawingReplace, &QAction::triggered, this, &frmOrbelin2::mnuDrawingReplace_Click);
    connect(mnuDrawingRecolour, &QAction::triggered, this, &frmOrbelin2::mnuDrawingRecolour_Click);

    connect(drawingsPanel, &DrawingsPanel::selectionChanged, this, &frmOrbelin2::showSelectedDrawing);
    // A change to the document can move or remove the selected drawing, so its outline is worked
    // out again.
    connect(document_, &Document::drawingsChanged, this, &frmOrbelin2::showSelectedDrawing);
    // When a run is under way or the document refuses the change, selecting the id again makes the
    // list show the drawing's real state.
    connect(drawingsPanel, &DrawingsPanel::shownToggled, this, [this](quint64 id, bool shown) {
        if (runUnderWay() || !document_->setShown(id, shown))
            drawingsPanel->select(id); // the list shows the document as it is again
    });
    // A drag in the list is dropped during a run; the document does the move as one history step.
    connect(drawingsPanel, &DrawingsPanel::moveRequested, this, [this](quint64 id, qsizetype to) {
        if (!runUnderWay())
            document_->moveDrawing(id, to);
    });
    // Both a new step and a return to the saved state relabel Undo and Redo.
    connect(&document_->history(), &QUndoStack::indexChanged, this, &frmOrbelin2::showHistorySteps);
    connect(&document_->history(), &QUndoStack::cleanChanged, this, &frmOrbelin2::showHistorySteps);
    // The canvas frame follows the room the dock leaves.
    new ResizeWatcher(centralWidget(), [this] {
        if (isVisible())
            Form_Resize();
    });
}

// Zero when the panel is hidden or floating; otherwise the panel's width plus the style's dock
// separator.
int frmOrbelin2::panelRoom() const {
    if (dckDrawings->isHidden() || dckDrawings->isFloating())
        return 0;
    return DrawingsPanel::kPanelWidth +
           style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
}

// With kMinimumClient at 564, a hidden or floating panel gives a minimum width of 564, and a
// docked, shown panel gives 564 plus panelRoom().
void frmOrbelin2::keepRoomForPanel() {
    setMinimumWidth(kMinimumClient + panelRoom());
}

// indexOf gives a negative index when nothing is selected or the id is gone, and then the outline
// is cleared.
void frmOrbelin2::showSelectedDrawing() {
    const DrawingList& list = document_->drawings();
    const qsizetype i = list.indexOf(drawingsPanel->selectedId());
    view_->setOutline(i >= 0 ? std::optional<SpiralParameters>(list.at(i).drawn.spiral) : std::nullopt);
}

// With nothing to undo or redo, the caption helpers are given an empty step name.
void frmOrbelin2::showHistorySteps() {
    const QUndoStack& h = document_->history();
    mnuUndo->setText(titles::undoCaption(h.canUndo() ? h.undoText() : QString()));
    mnuRedo->setText(titles::redoCaption(h.canRedo() ? h.redoText() : QString()));
}

void frmOrbelin2::mnuViewDrawings_Click() {
    const bool shown = mnuViewDrawings->isChecked();
    // The window grows or shrinks by the panel, so that the canvas frame keeps its room (unless
    // it fills the screen, or the panel floats on its own).
    const int before = panelRoom();
    dckDrawings->setVisible(shown);
    // The minimum width is updated before the resize, so a hidden panel's lower minimum lets the
    // window narrow.
    keepRoomForPanel();
    if (!isMaximized() && !isFullScreen())
        resize(width() + panelRoom() - before, height());
    settings().setValue(kDrawingsSetting, shown);
    // Focus goes to the list, because the Space and Delete keys act only there.
    if (shown)
        lstDrawings->setFocus(Qt::OtherFocusReason);
}

// Flips the selected drawing between shown and hidden; nothing happens during a run or with no
// selection.
void frmOrbelin2::mnuDrawingShow_Click() {
    const quint64 id = drawingsPanel->selectedId();
    const qsizetype i = document_->drawings().indexOf(id);
    if (runUnderWay() || i < 0)
        return;
    document_->setShown(id, !document_->drawings().at(i).drawn.shown);
}

void frmOrbelin2::mnuDrawingDelete_Click() {
    const quint64 id = drawingsPanel->selectedId();
    const DrawingList& list = document_->drawings();
    const qsizetype i = list.indexOf(id);
    if (runUnderWay() || i < 0)
        return;
    // The selection moves to the drawing below it, or to the new lowest one.
    const quint64 next = i > 0 ? list.at(i - 1).id : list.size() > 1 ? list.at(1).id : 0;
    document_->removeDrawing(id);
    drawingsPanel->select(next);
}

void frmOrbelin2::mnuDrawingUp_Click() {
    const quint64 id = drawingsPanel->selectedId();
    const qsizetype i = document_->drawings().indexOf(id);
    // Up is one place higher in the list, which means drawn later.
    if (!runUnderWay() && i >= 0)
        document_->moveDrawing(id, i + 1);
}

void frmOrbelin2::mnuDrawingDown_Click() {
    const quint64 id = drawingsPanel->selectedId();
    const qsizetype i = document_->drawings().indexOf(id);
    if (!runUnderWay() && i >= 0)
        document_->moveDrawing(id, i - 1);
}

void frmOrbelin2::mnuDrawingDuplicate_Click() {
    const quint64 id = drawingsPanel->selectedId();
    if (runUnderWay() || !id)
        return;
    // A copy id of 0 means nothing was duplicated, and then the selection stays.
    if (const quint64 copy = document_->duplicateDrawing(id))
        drawingsPanel->select(copy);
}

void frmOrbelin2::mnuDrawingApply_Click() {
    const DrawingList& list = document_->drawings();
    const qsizetype i = list.indexOf(drawingsPanel->selectedId());
    if (runUnderWay() || i < 0)
        return;
    const Drawing& d = list.at(i);
    // The record keeps the colours as they were chosen (a system colour as its reference).
    applyRecord(readRecord(d.record));
    state_.ScalePercent = d.drawn.spiral.scalePercent;
    // The scale box shows the percentage with a sign, for example 150 as "150%".
    cmbScale->setEditText(QString::number(d.drawn.spiral.scalePercent) + u'%');
    state_.CenterX = d.drawn.spiral.centerX;
    state_.CenterY = d.drawn.spiral.centerY;
    // The preview is asked for again because applyRecord's request came before the scale and
    // centre changed.
    refreshPreview();
}

void frmOrbelin2::mnuDrawingReplace_Click() {
    const quint64 id = drawingsPanel->selectedId();
    if (runUnderWay() || !id)
        return;
    // The drawing takes the controls' parameters for the current type; the window's palette goes
    // with them.
    document_->replaceDrawing(id, parameters(state_.SpiralType), palette());
}

void frmOrbelin2::mnuDrawingRecolour_Click() {
    const quint64 id = drawingsPanel->selectedId();
    if (runUnderWay() || !id)
        return;
    // The pen colour is read from the shared state, which setTargetColor keeps, while start and
    // end are read from their boxes, which setTargetColor updates without touching the state.
    document_->recolourDrawing(id, state_.PenColor, picStart->BackColor(), picEnd->BackColor(), palette());
}

} // namespace orbelin
