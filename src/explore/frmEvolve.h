#pragma once

#include "explore/Explore.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace orbelin {

// Evolve: a 3 x 3 grid of pictures, the current curve in the middle and eight children around
// it, each with one parameter changed and that change as its caption. Clicking a child (or
// choosing it with the arrow keys and Enter) makes it the middle and breeds eight new children;
// Back and Forward walk the path taken; Use puts the middle into the main window's controls, Draw
// draws it on the canvas, Reseed breeds eight other children.
class frmEvolve : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // Puts a curve into the main window's controls (its scale too).
        std::function<void(const SpiralParameters&)> use;
        // Draws a curve on the canvas as Start does (one undo step).
        std::function<void(const SpiralParameters&)> draw;
        // A fresh seed for a breeding.
        std::function<quint64()> seed;
    };

    frmEvolve(const SpiralParameters& start, const ExploreLimits& limits, const Hooks& hooks,
              QWidget* parent = nullptr);

    static constexpr int kTiles = 9;
    static constexpr int kMiddle = 4;

    // The curve in the middle and the children around it (in tile order, the middle left out).
    const SpiralParameters& middle() const { return path_[std::size_t(at_)].spiral; }
    const QList<EvolveChild>& children() const { return children_; }
    // The tile chosen with the arrow keys.
    int selected() const { return selected_; }
    // The child a tile shows (tiles 0-3 and 5-8), or -1 for the middle or an empty tile.
    int childOfTile(int tile) const;

    QToolButton* picChild[kTiles] = {};
    QPushButton* cmdBack;
    QPushButton* cmdForward;
    QPushButton* cmdReseed;
    QPushButton* cmdUse;
    QPushButton* cmdDraw;
    QLabel* lblSeed;

    void cmdBack_Click();
    void cmdForward_Click();
    void cmdReseed_Click();
    void cmdUse_Click();
    void cmdDraw_Click();
    void picChild_Click(int tile);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Step {
        SpiralParameters spiral;
        quint64 seed = 0;
    };
    // Breeds the children of the middle with its seed and shows them, the middle first.
    void breed();
    void showTiles();
    void select(int tile);

    ExploreLimits limits_;
    Hooks hooks_;
    std::vector<Step> path_;
    int at_ = 0;
    QList<EvolveChild> children_;
    int selected_ = kMiddle;
};

} // namespace orbelin
