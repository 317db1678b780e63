// The main window's side of exploring curves: Surprise me, Back and the Evolve window.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "explore/Explore.h"
#include "explore/frmEvolve.h"
#include "forms/FormKit.h"
#include "forms/Icons.h"
#include "forms/Titles.h"
#include "run/DrawingRun.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRandomGenerator>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

namespace orbelin {

namespace {

// Settings key for Explore's turn limit; exploreLimits() clamps whatever value is stored there.
const QString kTurnLimitSetting = QStringLiteral("explore/turnLimit");

// Each call builds a new QSettings over the same store, with the program's title as both
// organisation and application name.
QSettings settings() {
    return QSettings(titles::program(), titles::program());
}

// A seed a person can read and type again: up to nine digits.
quint64 freshSeed() {
    // bounded() returns 0 to 999999999, so a seed is never more than nine digits.
    return QRandomGenerator::global()->bounded(1000000000u);
}

// Back remembers this many steps.
constexpr qsizetype kBackSteps = 1000;

} // namespace

// Adds Surprise me, Back and Evolve to the Edit menu, a Surprise toolbar button and a seed label
// in the status bar, then sets Back's enabled state from the history.
void frmOrbelin2::buildExplore() {
    mnuSpiller6 = named(mnuEdit->addSeparator(), "mnuSpiller6");
    mnuSurprise = named(mnuEdit->addAction(QStringLiteral("Surprise &me")), "mnuSurprise");
    mnuSurprise->setShortcut(QKeySequence(Qt::Key_F5));
    mnuSurpriseBack = named(mnuEdit->addAction(QStringLiteral("&Back")), "mnuSurpriseBack");
    mnuSurpriseBack->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    mnuEvolve = named(mnuEdit->addAction(QStringLiteral("&Evolve...")), "mnuEvolve");
    mnuEvolve->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Items of a disabled menu do nothing, from the menu bar or by their shortcuts.
    auto item = [this](QAction* action, void (frmOrbelin2::*handler)()) {
        // The Edit menu's enabled state is checked each time the action fires, so a shortcut
        // pressed while the menu is disabled is ignored.
        connect(action, &QAction::triggered, this, [this, handler] {
            if (menuEnabled(mnuEdit))
                (this->*handler)();
        });
    };
    item(mnuSurprise, &frmOrbelin2::mnuSurprise_Click);
    item(mnuSurpriseBack, &frmOrbelin2::mnuSurpriseBack_Click);
    item(mnuEvolve, &frmOrbelin2::mnuEvolve_Click);

    tbrSurprise = tbrOrbelin->addAction(icons::toolbarIcon("Surprise"), QStringLiteral("Surprise"));
    tbrSurprise->setObjectName(QStringLiteral("tbrSurprise"));
    tbrSurprise->setToolTip(QStringLiteral("Surprise me: a new random curve (F5)"));
    tbrSurprise->setData(QStringLiteral("Surprise"));
    // The toolbar button applies the same Edit menu check as the menu item.
    connect(tbrSurprise, &QAction::triggered, this, [this] {
        if (menuEnabled(mnuEdit))
            mnuSurprise_Click();
    });

    lblSeed = named(new QLabel(statusBar()), "lblSeed");
    lblSeed->setToolTip(QStringLiteral("The seed of the last surprise"));
    statusBar()->addPermanentWidget(lblSeed);
    showSurpriseBack();
}

ExploreLimits frmOrbelin2::exploreLimits() const {
    ExploreLimits limits;
    limits.canvas = picDraw->image().size();
    // A stored value outside the limits is pulled back inside them, e.g. a value above
    // kMaxTurnLimit becomes kMaxTurnLimit; when nothing is stored, kDefaultTurnLimit is used.
    limits.turnLimit = std::clamp(settings().value(kTurnLimitSetting, kDefaultTurnLimit).toInt(),
                                  kMinTurnLimit, kMaxTurnLimit);
    return limits;
}

void frmOrbelin2::applyExplored(const SpiralParameters& spiral) {
    applyRecord(spiral);
    // The scale box is rewritten only when the explored curve's scale differs from the current
    // one.
    if (spiral.scalePercent != state_.ScalePercent) {
        state_.ScalePercent = spiral.scalePercent;
        cmbScale->setEditText(QString::number(state_.ScalePercent) + u'%');
    }
    refreshPreview();
}

void frmOrbelin2::showSurpriseBack() {
    mnuSurpriseBack->setEnabled(!surpriseBack_.isEmpty());
}

void frmOrbelin2::mnuSurprise_Click() {
    // The controls are locked while a spiral is drawn.
    if (runUnderWay() || !imageExists())
        return;
    // The current parameters are captured before the search so that Back can restore them.
    const SpiralParameters now = parameters(state_.SpiralType);
    const quint64 seed = freshSeed();
    const std::optional<SurpriseCurve> found = surpriseCurve(seed, now.kind(), now, exploreLimits());
    // When no curve fits, the history and the drawing are left unchanged and only the label
    // reports the seed.
    if (!found) {
        lblSeed->setText(QStringLiteral("Seed %1 found nothing that fits this canvas").arg(seed));
        return;
    }
    surpriseBack_.append(now);
    // The history is capped: the step that would make it 1001 entries long drops the oldest one.
    if (surpriseBack_.size() > kBackSteps)
        surpriseBack_.removeFirst();
    showSurpriseBack();
    applyExplored(found->spiral);
    lblSeed->setText(QStringLiteral("Seed %1").arg(seed));
}

void frmOrbelin2::mnuSurpriseBack_Click() {
    if (runUnderWay() || surpriseBack_.isEmpty())
        return;
    // Pops the newest entry, so repeated Back presses walk back through the surprises in reverse
    // order.
    applyExplored(surpriseBack_.takeLast());
    showSurpriseBack();
    // A restored curve came from no seed, so the seed label is cleared.
    lblSeed->clear();
}

frmEvolve* frmOrbelin2::evolveWindow() const {
    return evolve_;
}

void frmOrbelin2::mnuEvolve_Click() {
    if (!imageExists())
        return;
    // Only one Evolve window exists at a time; evolve_ is reset when the window is destroyed (see
    // the destroyed connection below).
    if (evolve_) {
        evolve_->raise();
        evolve_->activateWindow();
        return;
    }
    frmEvolve::Hooks hooks;
    // Evolve draws its seeds from freshSeed, so its seeds are also at most nine digits.
    hooks.seed = freshSeed;
    hooks.use = [this](const SpiralParameters& s) {
        if (!runUnderWay())
            applyExplored(s);
    };
    hooks.draw = [this](const SpiralParameters& s) {
        if (runUnderWay())
            return;
        applyExplored(s);
        // Reached only when no run is under way; the curve is applied before startOrStop() is
        // called.
        run_->startOrStop();
    };
    evolve_ = new frmEvolve(parameters(state_.SpiralType), exploreLimits(), hooks, this);
    connect(evolve_, &QObject::destroyed, this, [this] { evolve_ = nullptr; });
    evolve_->show();
    evolve_->activateWindow();
}

} // namespace orbelin
