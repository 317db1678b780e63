/*
 * Builds the Drawings panel: a list whose rows mirror the document's drawings, latest on top, a
 * grid of tool buttons and a pop-up menu bound to the main window's actions. The panel never
 * changes the document: drags, ticks and selections leave as signals carrying drawing ids, and the
 * document's drawingsChanged signal makes rebuild() make every row again from the list. Thumbnails
 * are cached by id and revision, so an unchanged drawing keeps its picture. The rebuilding_ flag
 * hides the signals the list sends while its rows are replaced.
 */
#include "document/DrawingsPanel.h"

#include "document/Document.h"
#include "document/DrawingCaption.h"

#include <QAction>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelin {

namespace {

// Each row carries its drawing's id under this role; the selection and the signals read it back
// from there.
constexpr int kIdRole = Qt::UserRole;
// In device-independent pixels; thumbnail() multiplies it by the device pixel ratio.
constexpr QSize kThumbnail(48, 48);

} // namespace

DrawingsList::DrawingsList(QWidget* parent) : QListWidget(parent) {
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// The first command added to the list whose shortcut matches the key and its modifiers exactly;
// commands without a shortcut never match.
QAction* DrawingsList::commandFor(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (QAction* a : actions())
        if (!a->shortcut().isEmpty() && a->shortcut().matches(pressed) == QKeySequence::ExactMatch)
            return a;
    return nullptr;
}

bool DrawingsList::event(QEvent* event) {
    // Accepting the override makes Qt deliver the key to keyPressEvent here instead of handling it
    // as a shortcut.
    if (event->type() == QEvent::ShortcutOverride && commandFor(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QListWidget::event(event);
}

void DrawingsList::keyPressEvent(QKeyEvent* event) {
    // A disabled command still takes its key, so the list's own use of Space, Delete or the arrows
    // does not run either.
    if (QAction* a = commandFor(*event)) {
        if (a->isEnabled())
            a->trigger();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DrawingsList::dropEvent(QDropEvent* event) {
    const QList<QListWidgetItem*> dragged = selectedItems();
    // Drops from other widgets, or with no row selected, are refused.
    if (event->source() != this || dragged.isEmpty()) {
        event->ignore();
        return;
    }
    const int from = row(dragged.first());
    const QModelIndex at = indexAt(event->position().toPoint());
    // Dropped below the last row: the last row. Dragging row 1 onto the upper half of row 4 gives
    // 3, the place just above row 4 once row 1 has left.
    int to = at.isValid() ? at.row() : count() - 1;
    // Dropped on the lower half of a row (or below it): the place after it.
    if (at.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem && to < from)
        ++to;
    else if (at.isValid() && dropIndicatorPosition() == QAbstractItemView::AboveItem && to > from)
        --to;
    // The rows stay as they are: the document moves the drawing and the list follows it.
    event->setDropAction(Qt::IgnoreAction);
    // Accepted with no action, so Qt's drag removes no row; the list changes only when the
    // document rebuilds it.
    event->accept();
    if (to != from)
        emit moveRequested(from, to);
}

DrawingsPanel::DrawingsPanel(Document& document, const Actions& actions, QWidget* parent)
    : QWidget(parent), document_(document), actions_(actions) {
    setObjectName(QStringLiteral("DrawingsPanel"));
    lstDrawings = new DrawingsList(this);
    lstDrawings->setObjectName(QStringLiteral("lstDrawings"));
    lstDrawings->setIconSize(kThumbnail);
    lstDrawings->setWordWrap(true);
    lstDrawings->setContextMenuPolicy(Qt::CustomContextMenu);

    // Two rows of four short buttons, so that the panel stays narrow beside the canvas.
    auto* tools = new QGridLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    int place = 0;
    const QList<QAction*> commands{actions_.show,      actions_.remove, actions_.up,      actions_.down,
                                   actions_.duplicate, actions_.apply,  actions_.replace, actions_.recolour};
    for (QAction* a : commands) {
        auto* button = new QToolButton(this);
        // The button's name is "cmd" followed by the action's name without its first three
        // characters.
        button->setObjectName(QStringLiteral("cmd") + a->objectName().mid(3));
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Row and column from the place: the fifth command (duplicate) opens the second row.
        tools->addWidget(button, place / 4, place % 4);
        ++place;
    }
    // The keys of the commands (Space, Delete, Ctrl+Up, Ctrl+Down) act in the list, not in a box
    // where a person types.
    for (QAction* a : commands)
        lstDrawings->addAction(a);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lstDrawings, 1);
    auto* toolRow = new QWidget(this);
    toolRow->setObjectName(QStringLiteral("fraDrawingTools"));
    toolRow->setLayout(tools);
    layout->addWidget(toolRow);

    // A click makes a row current before it selects it: both changes count.
    const auto selected = [this] {
        // rebuild() clears and refills the list, which sends these signals row by row; they are
        // ignored then, and rebuild() reports a lost selection once itself.
        if (rebuilding_)
            return;
        updateCommands();
        emit selectionChanged(selectedId());
    };
    connect(lstDrawings, &QListWidget::currentRowChanged, this, selected);
    connect(lstDrawings, &QListWidget::itemSelectionChanged, this, selected);
    // itemChanged also comes from setCheckState during a rebuild, hence the guard; outside one it
    // is the person ticking a box.
    connect(lstDrawings, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (rebuilding_)
            return;
        emit shownToggled(item->data(kIdRole).toULongLong(), item->checkState() == Qt::Checked);
    });
    connect(lstDrawings, &DrawingsList::moveRequested, this, [this](int from, int to) {
        // Rows count down from the top: with 5 drawings row 0 is place 4, so a drag to row 1 asks
        // for place 3.
        const qsizetype n = document_.drawings().size();
        const quint64 id = lstDrawings->item(from)->data(kIdRole).toULongLong();
        // Rows count from the top, where the latest drawing is.
        emit moveRequested(id, n - 1 - to);
    });
    connect(lstDrawings, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        // A right click on a row makes it current first, so the menu acts on that row; on empty
        // space the menu opens only while a row is selected.
        if (QListWidgetItem* item = lstDrawings->itemAt(pos))
            lstDrawings->setCurrentItem(item);
        if (!selectedId())
            return;
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("mnuDrawingPopup"));
        menu.addActions({actions_.show, actions_.remove});
        menu.addSeparator();
        menu.addActions({actions_.up, actions_.down, actions_.duplicate});
        menu.addSeparator();
        menu.addActions({actions_.apply, actions_.replace, actions_.recolour});
        menu.exec(lstDrawings->viewport()->mapToGlobal(pos));
    });
    // Every change of the drawings rebuilds the rows; the call below fills them the first time.
    connect(&document_, &Document::drawingsChanged, this, &DrawingsPanel::rebuild);
    rebuild();
}

QSize DrawingsPanel::sizeHint() const {
    return {kPanelWidth, 300};
}

quint64 DrawingsPanel::selectedId() const {
    const QListWidgetItem* item = lstDrawings->currentItem();
    // The current row must also be selected: a current row with no selection gives 0.
    return item && item->isSelected() ? item->data(kIdRole).toULongLong() : 0;
}

// An id that is in no row leaves the selection as it is.
void DrawingsPanel::select(quint64 id) {
    for (int row = 0; row < lstDrawings->count(); ++row)
        if (lstDrawings->item(row)->data(kIdRole).toULongLong() == id) {
            lstDrawings->setCurrentRow(row);
            return;
        }
}

// A drawing of the same id and revision draws the same curve, so a cached icon is reused;
// otherwise one is drawn at the screen's pixel ratio on the background's painted colour. An
// unknown id gives an empty icon, which is not cached.
QIcon DrawingsPanel::thumbnail(quint64 id, quint64 revision) {
    const auto key = qMakePair(id, revision);
    if (const auto found = thumbnails_.constFind(key); found != thumbnails_.cend())
        return *found;
    const DrawingList& list = document_.drawings();
    const qsizetype i = list.indexOf(id);
    if (i < 0)
        return {};
    const QIcon icon(QPixmap::fromImage(
        drawingThumbnail(list.at(i).drawn, kThumbnail * devicePixelRatioF(), list.background().painted)));
    thumbnails_.insert(key, icon);
    return icon;
}

void DrawingsPanel::rebuild() {
    // Read before clear(), which drops the current row.
    const quint64 selected = selectedId();
    const DrawingList& list = document_.drawings();
    rebuilding_ = true;
    lstDrawings->clear();
    QHash<QPair<quint64, quint64>, QIcon> kept;
    int selectedRow = -1;
    // The latest drawing on top, as layer panels show them.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const Drawing& d = list.at(i);
        auto* item = new QListWidgetItem(drawingCaption(d.drawn));
        item->setData(kIdRole, QVariant::fromValue<qulonglong>(d.id));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                       Qt::ItemIsDragEnabled);
        item->setCheckState(d.drawn.shown ? Qt::Checked : Qt::Unchecked);
        const QIcon icon = thumbnail(d.id, d.revision);
        kept.insert(qMakePair(d.id, d.revision), icon);
        item->setIcon(icon);
        lstDrawings->addItem(item);
        // The row just added is the last one, count() − 1.
        if (d.id == selected)
            selectedRow = lstDrawings->count() - 1;
    }
    // Only the pictures of drawings still in the list are kept.
    thumbnails_ = kept;
    if (selectedRow >= 0)
        lstDrawings->setCurrentRow(selectedRow);
    rebuilding_ = false;
    updateCommands();
    // Reported only when the rebuild lost or changed the selection, such as when the selected
    // drawing was removed (then 0).
    if (selectedId() != selected)
        emit selectionChanged(selectedId());
}

void DrawingsPanel::updateCommands() {
    const DrawingList& list = document_.drawings();
    // Up raises the drawing toward the top, a higher place: with 3 drawings and the one at place 2
    // (the top row) selected, Up is off and Down is on.
    const qsizetype i = list.indexOf(selectedId());
    const bool any = i >= 0;
    actions_.show->setEnabled(any);
    // The label reads Show only for a hidden drawing; with nothing selected it reads Hide.
    actions_.show->setIconText(any && !list.at(i).drawn.shown ? QStringLiteral("Show")
                                                              : QStringLiteral("Hide"));
    actions_.remove->setEnabled(any);
    actions_.up->setEnabled(any && i + 1 < list.size());
    actions_.down->setEnabled(any && i > 0);
    actions_.duplicate->setEnabled(any);
    actions_.apply->setEnabled(any);
    actions_.replace->setEnabled(any);
    actions_.recolour->setEnabled(any);
}

} // namespace orbelin
