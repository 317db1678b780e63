/*
 * Builds the panel of curve settings: two head rows for the kind, the gradient and the repeats,
 * then the classic frames of sliders and options placed in twips, then a stacked page for each
 * other kind. The controls' change signals are forwarded as changed(), and the owner reads the
 * settings through describe(). showShape() goes the other way, filling the controls from saved
 * parameters with showing_ set, so the handlers that pair ring and face stay quiet. The wheel and
 * hole controls are shared by the kit and track pages and moved between them by placeWheel().
 * showKind() shows the frames or the page for the current kind and resizes the panel to match.
 */
#include "forms/ParameterPanel.h"

#include "forms/FocusScrollBar.h"
#include "forms/FormKit.h"

#include "engine/kinds/kit/KitKind.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

#include <algorithm>
#include <cstdlib>

namespace orbelin {

namespace {

// Heights in twips: the two head rows, the classic frames, and the room the other kinds add.
constexpr int kClassicTwips = 1275;
// The extra height a non-classic kind's stacked page needs, added wherever the panel's height is
// worked out.
constexpr int kKindExtraTwips = 600;

// Scroll bars that Tab reaches, with a single step of 1 and the given page step for Page Up and
// Page Down.
QScrollBar* slider(QWidget* parent, const char* name, int minimum, int maximum, int largeStep, int value) {
    auto* s = named(new FocusScrollBar(parent), name);
    s->setRange(minimum, maximum);
    s->setSingleStep(1);
    s->setPageStep(largeStep);
    s->setValue(value);
    return s;
}

} // namespace

QSpinBox* ParameterPanel::spin(const char* name, int minimum, int maximum, int value, const QString& tip) {
    auto* s = named(new QSpinBox(this), name);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setToolTip(tip);
    s->setAccessibleName(tip);
    // Without keyboard tracking, valueChanged, and so changed(), is sent once the typed number is
    // committed by Enter or by leaving the box, not at each digit.
    s->setKeyboardTracking(false);
    connect(s, &QSpinBox::valueChanged, this, &ParameterPanel::changed);
    return s;
}

ParameterPanel::ParameterPanel(const Twips& twips, QWidget* parent) : QWidget(parent), twips_(twips) {
    setObjectName(QStringLiteral("fraParameters"));
    const TwipsPlacer place(twips);

    // The head: the kind and its colouring, then the repeats.
    head_ = named(new QWidget(this), "fraKind");
    // Two rows of one grid, each a horizontal line of labels and controls.
    auto* rows = new QGridLayout(head_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setVerticalSpacing(1);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(first, 0, 0);
    rows->addLayout(second, 1, 0);
    // Each label gets its control as buddy, so the ampersand letter in the caption moves the focus
    // there.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };

    cmbKind = named(new QComboBox(this), "cmbKind");
    cmbKind->addItems({QStringLiteral("Circles"), QStringLiteral("Gear kit"), QStringLiteral("Rotors"),
                       QStringLiteral("Track")});
    cmbKind->setToolTip(QStringLiteral("Choose the kind of curve"));
    cmbColouring = named(new QComboBox(this), "cmbColouring");
    cmbColouring->addItems({QStringLiteral("By passes"), QStringLiteral("Along the curve"),
                            QStringLiteral("There and back"), QStringLiteral("Cycles")});
    cmbColouring->setToolTip(QStringLiteral("How a gradient goes from the start colour to the end colour"));
    spnCycles = spin("spnCycles", 1, 99, 2, QStringLiteral("Cycles of the gradient along the curve"));
    lblCycles_ = label(QStringLiteral("C&ycles"), spnCycles);
    first->addWidget(label(QStringLiteral("&Kind"), cmbKind));
    first->addWidget(cmbKind, 1);
    first->addSpacing(8);
    first->addWidget(label(QStringLiteral("Gradie&nt"), cmbColouring));
    first->addWidget(cmbColouring, 1);
    first->addWidget(lblCycles_);
    first->addWidget(spnCycles);

    spnCopies = spin("spnCopies", 1, 72, 1, QStringLiteral("Copies of the curve"));
    spnTurnStep = spin("spnTurnStep", -360, 360, 0, QStringLiteral("Each copy turned by this many degrees"));
    spnTurnStep->setSuffix(QStringLiteral("°"));
    spnGrowStep = spin("spnGrowStep", -90, 100, 0, QStringLiteral("Each copy grown by this many percent"));
    spnGrowStep->setSuffix(QStringLiteral(" %"));
    spnSwitchbacks = spin("spnSwitchbacks", 0, 71, 0, QStringLiteral("Times the turning reverses"));
    second->addWidget(label(QStringLiteral("Co&pies"), spnCopies));
    second->addWidget(spnCopies, 1);
    second->addWidget(label(QStringLiteral("&Turn"), spnTurnStep));
    second->addWidget(spnTurnStep, 1);
    second->addWidget(label(QStringLiteral("Gro&w"), spnGrowStep));
    second->addWidget(spnGrowStep, 1);
    second->addWidget(label(QStringLiteral("Switch&backs"), spnSwitchbacks));
    second->addWidget(spnSwitchbacks, 1);

    // The classic frames, where they always were.
    fraRadiuses = named(new QGroupBox(this), "fraRadiuses");
    fraRadiuses->setFlat(true);
    // The flat, borderless style makes the outer group box a plain container for the frames placed
    // in it.
    fraRadiuses->setStyleSheet(QStringLiteral("QGroupBox#fraRadiuses { border: 0; margin: 0; }"));
    auto frame = [&](const char* name, const QString& caption, const QString& tip, int left, int top, int w,
                     int h) {
        auto* f = named(new QGroupBox(caption, fraRadiuses), name);
        f->setToolTip(tip);
        // Placed in twips relative to fraRadiuses; stretch() later widens these frames by column.
        place(f, left, top, w, h);
        return f;
    };
    frawidth =
        frame("frawidth", QStringLiteral("Pen width: 1"), QStringLiteral("Set pen width"), 0, 0, 2400, 615);
    hscWidth = slider(frawidth, "hscWidth", 1, 20, 5, 1);
    place(hscWidth, 120, 240, 2040, 225);

    fraposition = frame("fraposition", QStringLiteral("Position of second circle"),
                        QStringLiteral("Select position of the second circle"), 2280, 0, 2400, 615);
    optInner = named(new QRadioButton(QStringLiteral("&In"), fraposition), "optInner");
    place(optInner, 120, 240, 735, 225);
    optInner->setToolTip(QStringLiteral("Click to place the second circle inside of first"));
    optInner->setChecked(true);
    optOuter = named(new QRadioButton(QStringLiteral("&Outside"), fraposition), "optOuter");
    place(optOuter, 1080, 240, 1095, 225);
    optOuter->setToolTip(QStringLiteral("Click to place the second circle outside of first"));

    fraScale = frame("fraScale", QStringLiteral("Scale"), QStringLiteral("Select quality of a spiral"), 4560,
                     0, 2295, 615);
    cmbScale = named(new QComboBox(fraScale), "cmbScale");
    // Editable so any scale can be typed, while NoInsert keeps a typed entry out of the list.
    cmbScale->setEditable(true);
    cmbScale->setInsertPolicy(QComboBox::NoInsert);
    place(cmbScale, 600, 200, 1095, 345);
    cmbScale->setEditText(QStringLiteral("100%"));
    // A typed number is taken as typed: no completion from the list ("5" must not become "500%").
    cmbScale->setCompleter(nullptr);

    frafirst = frame("frafirst", QStringLiteral("Radius of first circle"),
                     QStringLiteral("Select radius of first circle"), 0, 600, 2400, 600);
    hscOuter = slider(frafirst, "hscOuter", 1, 150, 5, 60);
    place(hscOuter, 120, 240, 2040, 225);
    frasecond = frame("frasecond", QStringLiteral("Radius second circle"),
                      QStringLiteral("Select radius of second circle"), 2280, 600, 2400, 600);
    hscInner = slider(frasecond, "hscInner", 1, 80, 5, 25);
    place(hscInner, 120, 240, 2040, 225);
    fraOffset = frame("fraOffset", QStringLiteral("Inner offset:"), QStringLiteral("Select inner offset"),
                      4560, 600, 2295, 600);
    hscOffset = slider(fraOffset, "hscOffset", 0, 60, 5, 15);
    place(hscOffset, 120, 240, 2040, 225);

    // The other kinds' controls, in place of the position, the radii and the offset.
    stkKind = named(new QStackedWidget(fraRadiuses), "stkKind");
    // Covers the lower row of classic frames plus kKindExtraTwips, which showKind() adds to the
    // panel's height when a non-classic kind is chosen.
    place(stkKind, 0, 600, 6855, 615 + kKindExtraTwips);
    stkKind->hide();

    // The face buttons, like the wheel and hole controls, are parented to the panel and placed
    // into pages by layouts, so they can move between pages.
    optFaceInside = named(new QRadioButton(QStringLiteral("Insi&de"), this), "optFaceInside");
    optFaceInside->setToolTip(QStringLiteral("The wheel rolls on the inside face"));
    optFaceInside->setChecked(true);
    optFaceOutside = named(new QRadioButton(QStringLiteral("O&utside"), this), "optFaceOutside");
    optFaceOutside->setToolTip(QStringLiteral("The wheel rolls on the outside face"));
    cmbRing = named(new QComboBox(this), "cmbRing");
    // Inside rings come first, then outside ones; each item holds its tooth count as data, which
    // ringChosen() and describe() read.
    for (int r : kInsideRings)
        cmbRing->addItem(QString::number(r), r);
    for (int r : kOutsideRings)
        cmbRing->addItem(QString::number(r), r);
    cmbRing->setToolTip(QStringLiteral("The ring's teeth: 96 and 105 inside, 144 and 150 outside"));
    cmbWheel = named(new QComboBox(this), "cmbWheel");
    for (const KitWheel& w : kitWheels())
        cmbWheel->addItem(QString::number(w.teeth), w.teeth);
    cmbWheel->setCurrentIndex(3); // 36 teeth
    cmbWheel->setToolTip(QStringLiteral("The wheel's teeth"));
    // The hole range starts for the 36-tooth wheel chosen above; wheelChosen() changes it with the
    // wheel.
    spnHole = spin("spnHole", 1, kitHoles(36), 1, QStringLiteral("The pen's hole, 1 nearest the rim"));

    kitPage_ = new QWidget;
    {
        auto* g = new QGridLayout(kitPage_);
        g->setContentsMargins(4, 2, 4, 2);
        g->addWidget(label(QStringLiteral("&Ring"), cmbRing), 0, 0);
        g->addWidget(cmbRing, 0, 1);
        g->addWidget(optFaceInside, 0, 2);
        g->addWidget(optFaceOutside, 0, 3);
        auto* wheelRow = new QWidget;
        // An empty row whose layout placeWheel() fills with the wheel and hole controls while the
        // kit kind is shown.
        wheelHome_[0] = wheelRow;
        g->addWidget(wheelRow, 1, 0, 1, 4);
    }
    stkKind->addWidget(kitPage_);

    tblArms = named(new QTableWidget(0, 3, this), "tblArms");
    tblArms->setHorizontalHeaderLabels(
        {QStringLiteral("Length"), QStringLiteral("Rate"), QStringLiteral("Angle")});
    tblArms->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tblArms->verticalHeader()->setDefaultSectionSize(twips.toPxY(300));
    tblArms->setToolTip(QStringLiteral("The arms: length in pixels, turns per cycle, start angle"));
    cmdAddArm = named(new QPushButton(QStringLiteral("A&dd arm"), this), "cmdAddArm");
    cmdRemoveArm = named(new QPushButton(QStringLiteral("&Remove arm"), this), "cmdRemoveArm");
    rotorsPage_ = new QWidget;
    {
        auto* g = new QGridLayout(rotorsPage_);
        g->setContentsMargins(4, 2, 4, 2);
        g->addWidget(tblArms, 0, 0, 2, 1);
        g->addWidget(cmdAddArm, 0, 1);
        g->addWidget(cmdRemoveArm, 1, 1);
        g->setColumnStretch(0, 1);
    }
    stkKind->addWidget(rotorsPage_);
    // Three starting arms, shown when Rotors is chosen.
    addArm({60, 1, 0});
    addArm({30, -7, 0});
    addArm({12, 17, 90});
    connect(cmdAddArm, &QPushButton::clicked, this, [this] {
        // Adding stops at kMaxArms rows; a new arm is 20 long, with rate 3 and angle 0.
        if (tblArms->rowCount() < kMaxArms) {
            addArm({20, 3, 0});
            emit changed();
        }
    });
    connect(cmdRemoveArm, &QPushButton::clicked, this, [this] {
        // At least two arms are kept. The selected row is removed, or the last one when none is
        // selected.
        if (tblArms->rowCount() > 2) {
            const int row = tblArms->currentRow() >= 0 ? tblArms->currentRow() : tblArms->rowCount() - 1;
            tblArms->removeRow(row);
            emit changed();
        }
    });

    cmbTrack = named(new QComboBox(this), "cmbTrack");
    cmbTrack->addItems({QStringLiteral("Stadium"), QStringLiteral("Oval"), QStringLiteral("Polygon")});
    cmbTrack->setToolTip(QStringLiteral("The track's shape"));
    spnTrackTeeth = spin("spnTrackTeeth", 40, 600, 144, QStringLiteral("The track's length in teeth"));
    spnSides = spin("spnSides", 3, 8, 4, QStringLiteral("The polygon's sides"));
    trackPage_ = new QWidget;
    {
        auto* g = new QGridLayout(trackPage_);
        g->setContentsMargins(4, 2, 4, 2);
        g->addWidget(label(QStringLiteral("T&rack"), cmbTrack), 0, 0);
        g->addWidget(cmbTrack, 0, 1);
        g->addWidget(label(QStringLiteral("Teeth"), spnTrackTeeth), 0, 2);
        g->addWidget(spnTrackTeeth, 0, 3);
        g->addWidget(label(QStringLiteral("Sides"), spnSides), 0, 4);
        g->addWidget(spnSides, 0, 5);
        auto* wheelRow = new QWidget;
        wheelHome_[1] = wheelRow;
        g->addWidget(wheelRow, 1, 0, 1, 6);
    }
    stkKind->addWidget(trackPage_);
    // Both homes get an empty row layout here, after the pages are built, so placeWheel() can cast
    // home->layout() to QHBoxLayout.
    for (QWidget* home : wheelHome_) {
        auto* h = new QHBoxLayout(home);
        h->setContentsMargins(0, 0, 0, 0);
    }

    // A kind change lays the panel out again before kindChanged() and changed() are sent, so
    // listeners see the new layout.
    connect(cmbKind, &QComboBox::currentIndexChanged, this, [this] {
        showKind();
        emit kindChanged();
        emit changed();
    });
    connect(cmbColouring, &QComboBox::currentIndexChanged, this, [this] {
        showKind();
        emit changed();
    });
    connect(cmbRing, &QComboBox::currentIndexChanged, this, &ParameterPanel::ringChosen);
    connect(cmbWheel, &QComboBox::currentIndexChanged, this, &ParameterPanel::wheelChosen);
    connect(optFaceInside, &QRadioButton::toggled, this, &ParameterPanel::faceChosen);
    connect(cmbTrack, &QComboBox::currentIndexChanged, this, [this] {
        // Sides only means something for the polygon track.
        spnSides->setEnabled(cmbTrack->currentIndex() == int(TrackShape::Polygon));
        emit changed();
    });
    spnSides->setEnabled(false);
    // The wheel starts in the kit page's row.
    placeWheel(CurveKindId::Kit);
    showKind();
}

void ParameterPanel::addArm(const RotorArm& arm) {
    const int row = tblArms->rowCount();
    tblArms->insertRow(row);
    auto cell = [&](int column, int minimum, int maximum, int value, const QString& tip) {
        // The cell spin boxes have no parent until setCellWidget() hands them to the table.
        auto* s = new QSpinBox;
        s->setRange(minimum, maximum);
        s->setValue(value);
        s->setFrame(false);
        s->setKeyboardTracking(false);
        s->setAccessibleName(tip);
        // Names take the 1-based row at creation and the column from 0: the third arm's rate is
        // spnArm3_1.
        s->setObjectName(QStringLiteral("spnArm%1_%2").arg(row + 1).arg(column));
        connect(s, &QSpinBox::valueChanged, this, &ParameterPanel::changed);
        tblArms->setCellWidget(row, column, s);
    };
    cell(0, 1, 300, arm.length, QStringLiteral("Length of arm %1").arg(row + 1));
    cell(1, -99, 99, arm.rate, QStringLiteral("Rate of arm %1").arg(row + 1));
    cell(2, 0, 359, arm.phase, QStringLiteral("Start angle of arm %1").arg(row + 1));
}

void ParameterPanel::ringChosen() {
    // Ignored while showShape() or faceChosen() sets the ring.
    if (showing_)
        return;
    const int ring = cmbRing->currentData().toInt();
    // The kit's rings have their teeth inside (96, 105) or outside (144, 150).
    const bool outside = ring == 144 || ring == 150;
    const bool was = showing_;
    // The face is set with showing_ raised, so faceChosen() does not in turn pick the paired ring;
    // the earlier value is put back afterwards.
    showing_ = true;
    (outside ? optFaceOutside : optFaceInside)->setChecked(true);
    showing_ = was;
    emit changed();
}

void ParameterPanel::faceChosen() {
    if (showing_)
        return;
    // For the track kind only changed() is sent, since there the face is tied to no ring.
    if (kind() == CurveKindId::Kit) {
        // The other face of the same ring: 96 and 144, 105 and 150.
        const int ring = cmbRing->currentData().toInt();
        const bool outside = optFaceOutside->isChecked();
        // Example: switching the 96 ring to Outside selects 144. A ring with no partner, such as
        // one added by showShape(), stays as it is.
        int other = ring;
        if (outside && ring == 96)
            other = 144;
        else if (outside && ring == 105)
            other = 150;
        else if (!outside && ring == 144)
            other = 96;
        else if (!outside && ring == 150)
            other = 105;
        // Raised so ringChosen() does not set the face again.
        showing_ = true;
        cmbRing->setCurrentIndex(cmbRing->findData(other));
        showing_ = false;
    }
    emit changed();
}

void ParameterPanel::wheelChosen() {
    // The hole's maximum follows the wheel; QSpinBox clamps a hole beyond the new maximum down to
    // it.
    const int holes = kitHoles(cmbWheel->currentData().toInt());
    spnHole->setMaximum(holes);
    if (!showing_)
        emit changed();
}

void ParameterPanel::placeWheel(CurveKindId k) {
    QWidget* home = wheelHome_[k == CurveKindId::Kit ? 0 : 1];
    auto* row = static_cast<QHBoxLayout*>(home->layout());
    // Nothing to do when the controls already sit in this home.
    if (cmbWheel->parentWidget() == home)
        return;
    // Clears what an earlier placement left in this home's row: old labels are deleted later,
    // while the shared controls are skipped, not deleted.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (item->widget() && item->widget() != cmbWheel && item->widget() != spnHole &&
            item->widget() != optFaceInside && item->widget() != optFaceOutside)
            item->widget()->deleteLater();
        delete item;
    }
    auto* wheelLabel = new QLabel(QStringLiteral("Whee&l"), home);
    wheelLabel->setBuddy(cmbWheel);
    auto* holeLabel = new QLabel(QStringLiteral("Hole"), home);
    holeLabel->setBuddy(spnHole);
    row->addWidget(wheelLabel);
    row->addWidget(cmbWheel, 1);
    row->addWidget(holeLabel);
    row->addWidget(spnHole, 1);
    // On the kit page the face buttons sit in the ring row instead, which showKind() takes care
    // of.
    if (k == CurveKindId::Track) {
        row->addWidget(optFaceInside);
        row->addWidget(optFaceOutside);
    }
}

void ParameterPanel::showKind() {
    const CurveKindId k = kind();
    const bool classic = k == CurveKindId::Circles;
    // Circles shows the four classic frames; every other kind hides them for the stacked page,
    // while the width and scale frames stay visible.
    for (QWidget* w : {static_cast<QWidget*>(fraposition), static_cast<QWidget*>(frafirst),
                       static_cast<QWidget*>(frasecond), static_cast<QWidget*>(fraOffset)})
        w->setVisible(classic);
    stkKind->setVisible(!classic);
    if (k == CurveKindId::Kit || k == CurveKindId::Track) {
        placeWheel(k);
        if (k == CurveKindId::Kit) {
            auto* g = static_cast<QGridLayout*>(kitPage_->layout());
            // Adding them back to the kit grid takes them out of the track row, where placeWheel()
            // may have put them.
            g->addWidget(optFaceInside, 0, 2);
            g->addWidget(optFaceOutside, 0, 3);
        }
        stkKind->setCurrentWidget(k == CurveKindId::Kit ? kitPage_ : trackPage_);
    } else if (k == CurveKindId::Rotors) {
        stkKind->setCurrentWidget(rotorsPage_);
    }
    // Index 3 is the Cycles gradient, the only one with a cycle count.
    const bool cycles = cmbColouring->currentIndex() == 3;
    spnCycles->setVisible(cycles);
    lblCycles_->setVisible(cycles);
    const int headHeight = twips_.toPxY(ParameterPanel::kHeadTwips);
    head_->setGeometry(0, 0, width(), headHeight);
    fraRadiuses->setGeometry(0, headHeight, width(),
                             twips_.toPxY(kClassicTwips + (classic ? 0 : kKindExtraTwips)));
    // The height follows heightTwips(), kKindExtraTwips more for a non-classic kind.
    resize(width(), twips_.toPxY(heightTwips()));
}

int ParameterPanel::heightTwips() const {
    return ParameterPanel::kHeadTwips + kClassicTwips +
           (kind() == CurveKindId::Circles ? 0 : kKindExtraTwips);
}

void ParameterPanel::stretch(int extra) {
    const Twips& t = twips_;
    // Each of the three columns gets `extra` pixels: with extra 10, the right column's frames move
    // 20 right and grow 10 wider, so the panel is 30 wider.
    const int width = t.toPxX(6900) + 3 * extra;
    resize(width, t.toPxY(heightTwips()));
    head_->setGeometry(0, 0, width, t.toPxY(ParameterPanel::kHeadTwips));
    fraRadiuses->setGeometry(0, t.toPxY(ParameterPanel::kHeadTwips), width, fraRadiuses->height());
    const struct {
        QGroupBox* frame;
        QScrollBar* slider; // null: the frame keeps its controls where they are
        int column;
        int left;
        int width;
    } frames[] = {{frawidth, hscWidth, 0, 0, 2400},     {fraposition, nullptr, 1, 2280, 2400},
                  {fraScale, nullptr, 2, 4560, 2295},   {frafirst, hscOuter, 0, 0, 2400},
                  {frasecond, hscInner, 1, 2280, 2400}, {fraOffset, hscOffset, 2, 4560, 2295}};
    for (const auto& f : frames) {
        // Frames keep their top and height; only x and width change.
        f.frame->setGeometry(t.toPxX(f.left) + f.column * extra, f.frame->y(), t.toPxX(f.width) + extra,
                             f.frame->height());
        if (f.slider)
            f.slider->resize(t.toPxX(2040) + extra, f.slider->height());
    }
    // The stacked page spans the panel's width less 45 twips.
    stkKind->setGeometry(0, stkKind->y(), width - t.toPxX(45), stkKind->height());
}

CurveKindId ParameterPanel::kind() const {
    // An empty combo's index −1, or any index past the kinds, is pulled into range: −1 gives kind
    // 0, the first entry.
    return CurveKindId(std::clamp(cmbKind->currentIndex(), 0, kCurveKinds - 1));
}

void ParameterPanel::describe(SpiralParameters& s, bool gradient) const {
    CurveShape shape;
    shape.kind = kind();
    switch (shape.kind) {
    case CurveKindId::Kit:
        shape.ring = cmbRing->currentData().toInt();
        shape.wheel = cmbWheel->currentData().toInt();
        shape.hole = spnHole->value();
        shape.faceOutside = optFaceOutside->isChecked();
        break;
    case CurveKindId::Track:
        shape.track = TrackShape(cmbTrack->currentIndex());
        shape.trackTeeth = spnTrackTeeth->value();
        if (shape.track == TrackShape::Polygon)
            shape.sides = spnSides->value();
        shape.wheel = cmbWheel->currentData().toInt();
        shape.hole = spnHole->value();
        shape.faceOutside = optFaceOutside->isChecked();
        break;
    case CurveKindId::Rotors:
        // At most kMaxArms rows are read; each cell widget is the spin box that addArm() put
        // there.
        shape.armCount = std::min(tblArms->rowCount(), kMaxArms);
        for (int a = 0; a < shape.armCount; ++a) {
            auto value = [&](int column) {
                return static_cast<QSpinBox*>(tblArms->cellWidget(a, column))->value();
            };
            shape.arms[std::size_t(a)] = {value(0), value(1), value(2)};
        }
        break;
    case CurveKindId::Circles:
        break;
    }
    shape.copies = spnCopies->value();
    // With one copy, the turn, grow and switchback steps stay at CurveShape's defaults.
    if (shape.copies > 1) {
        shape.turnStep = spnTurnStep->value();
        shape.growStep = spnGrowStep->value();
        shape.switchbacks = spnSwitchbacks->value();
    }
    if (gradient) {
        // Combo indexes 0 to 3 map to Colouring 1 to 4, so Cycles, the fourth entry, is 4. Without
        // a gradient the colouring stays at its default.
        shape.colouring = Colouring(1 + std::clamp(cmbColouring->currentIndex(), 0, 3));
        if (shape.colouring == Colouring::Cycles)
            shape.cycles = spnCycles->value();
    }
    // A single circle curve with no gradient along it stays as the caller's classic parameters: s
    // is not touched at all.
    const bool classic = shape.kind == CurveKindId::Circles && shape.copies == 1 &&
                         (shape.colouring == Colouring::Single || shape.colouring == Colouring::Passes);
    if (classic)
        return;
    s.type = int(SpiralType::Shaped);
    s.shape = shape;
}

void ParameterPanel::showShape(const SpiralParameters& s) {
    // Parameters that are not shaped show the default shape.
    const CurveShape shape = s.isShaped() ? s.shape : CurveShape();
    // showing_ quiets ringChosen(), faceChosen() and wheelChosen() while the controls are set, so
    // the saved ring and face are kept as they are; the kind combo's handler does not check it.
    showing_ = true;
    cmbKind->setCurrentIndex(int(shape.kind));
    if (shape.kind == CurveKindId::Kit || shape.kind == CurveKindId::Track) {
        if (shape.kind == CurveKindId::Kit) {
            // A ring or wheel missing from the lists is added, so a saved value always has an item
            // to select.
            if (cmbRing->findData(shape.ring) < 0)
                cmbRing->addItem(QString::number(shape.ring), shape.ring);
            cmbRing->setCurrentIndex(cmbRing->findData(shape.ring));
        } else {
            cmbTrack->setCurrentIndex(int(shape.track));
            spnTrackTeeth->setValue(shape.trackTeeth);
            spnSides->setValue(shape.sides);
        }
        if (cmbWheel->findData(shape.wheel) < 0)
            cmbWheel->addItem(QString::number(shape.wheel), shape.wheel);
        cmbWheel->setCurrentIndex(cmbWheel->findData(shape.wheel));
        // Set before the hole, so a hole valid for the saved wheel is not clamped by the previous
        // wheel's range.
        spnHole->setMaximum(kitHoles(shape.wheel));
        spnHole->setValue(shape.hole);
        (shape.faceOutside ? optFaceOutside : optFaceInside)->setChecked(true);
    } else if (shape.kind == CurveKindId::Rotors) {
        // The table is rebuilt from the saved arms.
        tblArms->setRowCount(0);
        for (int a = 0; a < std::min(shape.armCount, kMaxArms); ++a)
            addArm(shape.arms[std::size_t(a)]);
    }
    spnCopies->setValue(shape.copies);
    spnTurnStep->setValue(shape.turnStep);
    spnGrowStep->setValue(shape.growStep);
    spnSwitchbacks->setValue(shape.switchbacks);
    // Single keeps the combo's current gradient for shaped parameters, and resets it to the first
    // for classic ones.
    if (shape.colouring != Colouring::Single)
        cmbColouring->setCurrentIndex(int(shape.colouring) - 1);
    else if (!s.isShaped())
        cmbColouring->setCurrentIndex(0);
    if (shape.colouring == Colouring::Cycles)
        spnCycles->setValue(shape.cycles);
    showing_ = false;
    // showKind() runs once after showing_ falls, then one changed() reports the whole new shape.
    showKind();
    emit changed();
}

} // namespace orbelin
