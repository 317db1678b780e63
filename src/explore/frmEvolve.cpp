/*
 * Runs the Evolve window over a history of steps, each a curve and the seed its children are bred
 * with, plus the position at_ in that history. Every move along the history and every new seed
 * goes through breed, which asks evolveChildren for the current middle's children; showTiles then
 * repaints the grid and sets the selection back to the middle. Clicking a child cuts off any steps
 * after the current one before appending the child, so Forward only replays steps not yet branched
 * away from. Use and Draw pass the middle to the hooks given at construction, and the arrow keys
 * only move the checked tile.
 */
#include "explore/frmEvolve.h"

#include "engine/CurveKind.h"
#include "explore/EvolvePicture.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orbelin {

// Qt::Window makes this a top-level window even with a parent, and WA_DeleteOnClose destroys it
// when closed, Escape included; StrongFocus lets the window itself take the keys, since no button
// takes focus.
frmEvolve::frmEvolve(const SpiralParameters& start, const ExploreLimits& limits, const Hooks& hooks,
                     QWidget* parent)
    : QWidget(parent, Qt::Window), limits_(limits), hooks_(hooks) {
    setObjectName(QStringLiteral("frmEvolve"));
    setWindowTitle(QStringLiteral("Evolve"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);

    auto* grid = new QGridLayout;
    // Tiles are numbered row by row: tile 7 goes to row 7 / 3 = 2, column 7 % 3 = 1, and tile 4 is
    // the centre cell.
    for (int tile = 0; tile < kTiles; ++tile) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("picChild%1").arg(tile));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(kEvolvePictureSize);
        b->setCheckable(true);
        b->setAutoRaise(true);
        // The grid is chosen with the arrow keys on the window, not by moving the focus.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, tile] { picChild_Click(tile); });
        picChild[tile] = b;
        grid->addWidget(b, tile / 3, tile % 3);
    }
    // Push buttons take no focus either, so the arrow keys and Enter keep reaching keyPressEvent.
    auto button = [this](const char* name, const QString& text, void (frmEvolve::*handler)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    cmdBack = button("cmdBack", QStringLiteral("&Back"), &frmEvolve::cmdBack_Click);
    cmdForward = button("cmdForward", QStringLiteral("&Forward"), &frmEvolve::cmdForward_Click);
    cmdReseed = button("cmdReseed", QStringLiteral("&Reseed"), &frmEvolve::cmdReseed_Click);
    cmdUse = button("cmdUse", QStringLiteral("&Use"), &frmEvolve::cmdUse_Click);
    cmdDraw = button("cmdDraw", QStringLiteral("&Draw"), &frmEvolve::cmdDraw_Click);
    lblSeed = new QLabel(this);
    lblSeed->setObjectName(QStringLiteral("lblSeed"));
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdBack), static_cast<QWidget*>(cmdForward),
                       static_cast<QWidget*>(cmdReseed), static_cast<QWidget*>(lblSeed)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(cmdUse);
    buttons->addWidget(cmdDraw);
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);

    // path_ is never empty after this line, which middle() and the indexing by at_ rely on.
    path_.push_back({start, hooks_.seed()});
    breed();
}

// Children fill the tiles around the middle in order: tiles 0-3 show children 0-3 and tiles 5-8
// show children 4-7; when fewer children come back, the later tiles give -1 and stay empty.
int frmEvolve::childOfTile(int tile) const {
    if (tile == kMiddle || tile < 0 || tile >= kTiles)
        return -1;
    const int child = tile < kMiddle ? tile : tile - 1;
    return child < children_.size() ? child : -1;
}

void frmEvolve::breed() {
    // The seed stored with the current step is used, so a step that is revisited is bred with the
    // seed it had; only Reseed replaces it.
    children_ = evolveChildren(middle(), path_[std::size_t(at_)].seed, limits_);
    showTiles();
}

void frmEvolve::showTiles() {
    // The middle first: a person sees where they are before the children arrive.
    QToolButton* centre = picChild[kMiddle];
    centre->setIcon(QPixmap::fromImage(evolvePicture(middle(), kEvolvePictureSize)));
    centre->setText(curveKind(middle()).caption(middle()));
    for (int tile = 0; tile < kTiles; ++tile)
        if (tile != kMiddle)
            picChild[tile]->setEnabled(false);
    // repaint paints at once, so the middle appears before the children's pictures are rendered in
    // the loop below.
    centre->repaint();
    for (int tile = 0; tile < kTiles; ++tile) {
        if (tile == kMiddle)
            continue;
        const int child = childOfTile(tile);
        QToolButton* b = picChild[tile];
        // An empty tile is cleared and stays disabled from the loop above.
        if (child < 0) {
            b->setIcon(QIcon());
            b->setText(QString());
            continue;
        }
        b->setIcon(QPixmap::fromImage(evolvePicture(children_[child].spiral, kEvolvePictureSize)));
        b->setText(children_[child].caption);
        b->setEnabled(true);
    }
    lblSeed->setText(QStringLiteral("Seed %1").arg(path_[std::size_t(at_)].seed));
    cmdBack->setEnabled(at_ > 0);
    // Forward is possible only while steps remain after at_.
    cmdForward->setEnabled(at_ + 1 < int(path_.size()));
    select(kMiddle);
}

void frmEvolve::select(int tile) {
    selected_ = tile;
    // Checks exactly one tile, undoing the toggle a click on a checkable button makes.
    for (int t = 0; t < kTiles; ++t)
        picChild[t]->setChecked(t == tile);
}

void frmEvolve::picChild_Click(int tile) {
    const int child = childOfTile(tile);
    // A click on the middle or an empty tile toggled its check; reselecting the current tile
    // restores the checks.
    if (child < 0) {
        select(selected_);
        return;
    }
    // Drops the steps after at_ before appending: with 5 steps and at_ = 1 the path becomes 2
    // steps, then 3 with the child, and at_ becomes 2.
    path_.resize(std::size_t(at_) + 1);
    path_.push_back({children_[child].spiral, hooks_.seed()});
    ++at_;
    breed();
}

void frmEvolve::cmdBack_Click() {
    if (at_ == 0)
        return;
    --at_;
    breed();
}

void frmEvolve::cmdForward_Click() {
    if (at_ + 1 >= int(path_.size()))
        return;
    ++at_;
    breed();
}

void frmEvolve::cmdReseed_Click() {
    // The curve stays and the steps after it are kept; only this step's children change.
    path_[std::size_t(at_)].seed = hooks_.seed();
    breed();
}

void frmEvolve::cmdUse_Click() {
    hooks_.use(middle());
}

void frmEvolve::cmdDraw_Click() {
    hooks_.draw(middle());
}

void frmEvolve::keyPressEvent(QKeyEvent* event) {
    // Tile 5 gives row 1, column 2; moves stop at the grid's edges instead of wrapping.
    int row = selected_ / 3, col = selected_ % 3;
    switch (event->key()) {
    case Qt::Key_Left:
        col = std::max(0, col - 1);
        break;
    case Qt::Key_Right:
        col = std::min(2, col + 1);
        break;
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(2, row + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the middle only restores the checks, as a click there does.
        picChild_Click(selected_);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    select(row * 3 + col);
}

} // namespace orbelin
