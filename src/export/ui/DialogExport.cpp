/*
 * Lets the user pick what an export writes (SVG, plot SVG, PNG, a GIF animation, HPGL, G-code or a
 * theta-rho track) and its options, in three columns of group boxes that updateStates enables to
 * suit the chosen kind. Anything that changes the paths rebuilds plot_ from scene_ in plotting
 * order through updatePlot, and the summary label reports on it; the pen speeds only refresh the
 * summary. The animation's number boxes are checked against their ranges when the focus leaves
 * them and again on OK, with warnings shown through prompts_. The choices are read back from
 * QSettings under "export/" when the dialog opens and are stored only when OK succeeds; the caller
 * then reads them through format() and the option getters.
 */
#include "export/ui/DialogExport.h"

#include "export/ui/PngOptions.h"
#include "forms/CheckedSpinBox.h"
#include "forms/Prompts.h"
#include "forms/Titles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orbelin {

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be built,
// named and stored in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The allowed range is kept apart from the box's own limits; check() and the range label read it
// back later.
CheckedSpinBox* checkedBox(QWidget* parent, const char* name, int min, int max, int value,
                           const QString& suffix) {
    CheckedSpinBox* box = named(new CheckedSpinBox(parent), name);
    box->setAllowedRange(min, max);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

// Keyboard tracking is off, so valueChanged fires on Enter or when the focus leaves, not on each
// keystroke; several of these boxes rebuild the whole plot on a change. It also serves for
// seconds, mm/min and mm per pixel.
QDoubleSpinBox* mmBox(QWidget* parent, const char* name, double min, double max, double value, int decimals,
                      const QString& suffix) {
    QDoubleSpinBox* box = named(new QDoubleSpinBox(parent), name);
    box->setDecimals(decimals);
    box->setRange(min, max);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setKeyboardTracking(false);
    return box;
}

// The range a box takes, shown beside it: "from 10 to 300", "from 0 to 60000 ms".
QLabel* rangeLabel(QWidget* parent, const char* name, const CheckedSpinBox* box) {
    // The suffix carries its own leading space, so a box without one reads "from 1 to 300" and a
    // delay box reads "from 0 to 60000 ms".
    return named(new QLabel(QStringLiteral("from %1 to %2%3")
                                .arg(box->allowedMinimum())
                                .arg(box->allowedMaximum())
                                .arg(box->suffix()),
                            parent),
                 name);
}

// A box beside the range it takes.
QHBoxLayout* withRange(QWidget* box, QLabel* range) {
    // The row has no parent; it belongs to the form layout that it is added to.
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(range);
    return row;
}

} // namespace

// The drawings count decides whether an animation can be chosen at all and whether it can show all
// drawings; prompts_ is kept as a reference for every warning the dialog gives.
DialogExport::DialogExport(QSize canvasSize, qsizetype drawings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("DialogExport"));
    setWindowTitle(QStringLiteral("Export"));

    QGroupBox* fraFormat = named(new QGroupBox(QStringLiteral("Format"), this), "fraFormat");
    // All six format buttons have fraFormat as parent, so Qt keeps them mutually exclusive;
    // chkPlot is a check box and stays outside that group.
    optSvg =
        named(new QRadioButton(QStringLiteral("&SVG: the drawings as vector paths"), fraFormat), "optSvg");
    optPng = named(new QRadioButton(QStringLiteral("&PNG: the canvas as a picture"), fraFormat), "optPng");
    optAnimation =
        named(new QRadioButton(QStringLiteral("&GIF: an animation of the drawing growing"), fraFormat),
              "optAnimation");
    chkPlot = named(
        new QCheckBox(QStringLiteral("For plo&tting: millimetres on paper, a layer per pen"), fraFormat),
        "chkPlot");
    optHpgl = named(new QRadioButton(QStringLiteral("HPGL: the drawings for a pen plott&er"), fraFormat),
                    "optHpgl");
    optGcode =
        named(new QRadioButton(QStringLiteral("G-code: the drawings for a pen plotter or a laser c&utter"),
                               fraFormat),
              "optGcode");
    optThetaRho = named(new QRadioButton(QStringLiteral("Theta-rho: one track for a sand table"), fraFormat),
                        "optThetaRho");
    auto* formatLayout = new QVBoxLayout(fraFormat);
    formatLayout->addWidget(optSvg);
    // The 24-pixel indent shows the plotting box under the SVG choice it modifies.
    auto* plotRow = new QHBoxLayout;
    plotRow->addSpacing(24);
    plotRow->addWidget(chkPlot);
    formatLayout->addLayout(plotRow);
    for (QRadioButton* b : {optPng, optAnimation, optHpgl, optGcode, optThetaRho})
        formatLayout->addWidget(b);
    // This is only the default; restoreChoices may check another kind.
    optSvg->setChecked(true);
    // The plotting box is reached from the SVG choice it belongs to.
    setTabOrder(optSvg, chkPlot);
    setTabOrder(chkPlot, optPng);

    fraPlot = named(new QGroupBox(QStringLiteral("Plotting"), this), "fraPlot");
    cmbPaper = named(new QComboBox(fraPlot), "cmbPaper");
    // Each item's data holds the Paper value as an int, and the rest of the dialog reads the paper
    // back through currentData().
    for (Paper p : {Paper::A5, Paper::A4, Paper::A3, Paper::Letter, Paper::Legal, Paper::Custom})
        cmbPaper->addItem(paperName(p), int(p));
    // Index 1 is A4 in the list above, which matches the 210 by 297 mm that the size boxes start
    // with.
    cmbPaper->setCurrentIndex(1);
    spnPaperWidth =
        mmBox(fraPlot, "spnPaperWidth", kMinPaperSide, kMaxPaperSide, 210.0, 1, QStringLiteral(" mm"));
    spnPaperHeight =
        mmBox(fraPlot, "spnPaperHeight", kMinPaperSide, kMaxPaperSide, 297.0, 1, QStringLiteral(" mm"));
    chkLandscape = named(new QCheckBox(QStringLiteral("La&ndscape"), fraPlot), "chkLandscape");
    spnMargin =
        mmBox(fraPlot, "spnMargin", 0.0, kMaxPlotMargin, kDefaultPlotMargin, 1, QStringLiteral(" mm"));
    optFit = named(new QRadioButton(QStringLiteral("F&it into the margins"), fraPlot), "optFit");
    optScale = named(new QRadioButton(QStringLiteral("S&cale:"), fraPlot), "optScale");
    optFit->setChecked(true);
    // The scale box is enabled only while Scale is chosen (see updateStates).
    spnScale = mmBox(fraPlot, "spnScale", 0.001, 100.0, 0.25, 3, QStringLiteral(" mm per pixel"));
    spnTolerance = mmBox(fraPlot, "spnTolerance", 0.0, kMaxPlotTolerance, kDefaultPlotTolerance, 3,
                         QStringLiteral(" mm"));
    // Keyboard tracking is off for the same reason as in mmBox: every change rebuilds the plot.
    spnPlotPens = named(new QSpinBox(fraPlot), "spnPlotPens");
    spnPlotPens->setRange(kMinPlotPens, kMaxPlotPens);
    spnPlotPens->setValue(kDefaultPlotPens);
    spnPlotPens->setKeyboardTracking(false);
    spnPlotPens->setToolTip(
        QStringLiteral("A drawing coloured along its curve is plotted with this many pens, from its "
                       "start colour to its end colour, a layer each."));
    // No decimals: speeds are whole mm/s, and gcodeOptions multiplies them by 60 to get the feeds
    // in mm/min.
    spnDrawSpeed = mmBox(fraPlot, "spnDrawSpeed", 1.0, 2000.0, kDefaultDrawSpeed, 0, QStringLiteral(" mm/s"));
    spnTravelSpeed =
        mmBox(fraPlot, "spnTravelSpeed", 1.0, 2000.0, kDefaultTravelSpeed, 0, QStringLiteral(" mm/s"));
    // Filled by updateSummary; it can be selected so that the figures can be copied.
    lblSummary = named(new QLabel(fraPlot), "lblSummary");
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* paperRow = new QHBoxLayout;
    paperRow->addWidget(cmbPaper);
    paperRow->addWidget(spnPaperWidth);
    paperRow->addWidget(new QLabel(QStringLiteral("x"), fraPlot));
    paperRow->addWidget(spnPaperHeight);
    paperRow->addWidget(chkLandscape);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(optFit);
    scaleRow->addWidget(optScale);
    scaleRow->addWidget(spnScale);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(spnDrawSpeed);
    speedRow->addWidget(new QLabel(QStringLiteral("pen up:"), fraPlot));
    speedRow->addWidget(spnTravelSpeed);
    auto* plotLayout = new QFormLayout(fraPlot);
    // Labels of rows that hold several fields take the first one's focus.
    auto* lblPaper = new QLabel(QStringLiteral("Paper:"), fraPlot);
    lblPaper->setBuddy(cmbPaper);
    auto* lblSpeed = new QLabel(QStringLiteral("Pen spee&d, down:"), fraPlot);
    lblSpeed->setBuddy(spnDrawSpeed);
    plotLayout->addRow(lblPaper, paperRow);
    plotLayout->addRow(QStringLiteral("&Margin:"), spnMargin);
    plotLayout->addRow(QStringLiteral("Size:"), scaleRow);
    plotLayout->addRow(QStringLiteral("T&olerance:"), spnTolerance);
    plotLayout->addRow(QStringLiteral("Pens for a gradient along the curve:"), spnPlotPens);
    plotLayout->addRow(lblSpeed, speedRow);
    plotLayout->addRow(lblSummary);

    // The PNG options are given the canvas size, which they use for their choices in pixels.
    fraPng = new PngOptions(canvasSize, this);
    fraAnimation = named(new QGroupBox(QStringLiteral("Animation"), this), "fraAnimation");
    optLastDrawing =
        named(new QRadioButton(QStringLiteral("The &last drawing"), fraAnimation), "optLastDrawing");
    optAllDrawings =
        named(new QRadioButton(QStringLiteral("&All drawings in order"), fraAnimation), "optAllDrawings");
    optLastDrawing->setChecked(true);
    // No suffix, so the frames' range label carries no unit.
    spnFrames = checkedBox(fraAnimation, "spnFrames", kMinFrames, kMaxFrames, kDefaultFrames, {});
    lblFramesRange = rangeLabel(fraAnimation, "lblFramesRange", spnFrames);
    spnDelay = checkedBox(fraAnimation, "spnDelay", kMinDelayMs, kMaxDelayMs, kDefaultDelayMs,
                          QStringLiteral(" ms"));
    lblDelayRange = rangeLabel(fraAnimation, "lblDelayRange", spnDelay);
    chkHold = named(new QCheckBox(QStringLiteral("&Hold the last frame"), fraAnimation), "chkHold");
    spnHold = checkedBox(fraAnimation, "spnHold", 0, kMaxHoldMs, 2000, QStringLiteral(" ms"));
    lblHoldRange = rangeLabel(fraAnimation, "lblHoldRange", spnHold);
    // At least 1, so that the width's range of 1 to width is valid even for an empty canvas.
    const int width = std::max(canvasSize.width(), 1);
    spnWidth =
        checkedBox(fraAnimation, "spnWidth", 1, width, defaultAnimationWidth(width), QStringLiteral(" px"));
    lblWidthRange = rangeLabel(fraAnimation, "lblWidthRange", spnWidth);

    // The hold check box goes in front of its box and range, so the three share one row with no
    // caption.
    auto* holdRow = withRange(spnHold, lblHoldRange);
    holdRow->insertWidget(0, chkHold);
    auto* animationLayout = new QFormLayout(fraAnimation);
    animationLayout->addRow(optLastDrawing);
    animationLayout->addRow(optAllDrawings);
    // A row's caption is the buddy of its box, so that its Alt key goes into the box.
    auto addRow = [&](const QString& caption, CheckedSpinBox* box, QLabel* range) {
        auto* label = new QLabel(caption, fraAnimation);
        label->setBuddy(box);
        animationLayout->addRow(label, withRange(box, range));
    };
    addRow(QStringLiteral("&Frames:"), spnFrames, lblFramesRange);
    addRow(QStringLiteral("Dela&y between frames:"), spnDelay, lblDelayRange);
    animationLayout->addRow(holdRow);
    addRow(QStringLiteral("&Width:"), spnWidth, lblWidthRange);
    // The order is top to bottom in the form, so accept() warns about the first box from the top
    // that is out of range. Each message's %1, %2 and %3 become the minimum, the maximum and the
    // value typed.
    checked_ = {
        {spnFrames, QStringLiteral("The number of frames must be from %1 to %2; %3 is not.")},
        {spnDelay, QStringLiteral("The delay between frames must be from %1 to %2 ms; %3 is not.")},
        {spnHold, QStringLiteral("The hold of the last frame must be from %1 to %2 ms; %3 is not.")},
        {spnWidth, QStringLiteral("The width of the animation must be from %1 to %2 pixels; %3 is not.")}};

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    // Enter in any field presses OK and goes through accept's checks.
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // Two columns, so that the dialog fits a laptop's screen: what to write and the picture's
    // choices on the left, the animation's and the plot's on the right.
    auto* left = new QVBoxLayout;
    left->addWidget(fraFormat);
    left->addWidget(fraPng);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(fraAnimation);
    right->addWidget(fraPlot);
    right->addStretch();
    // Must run before fraMachine goes into the third column and before the first updateStates,
    // which use the machine widgets.
    buildMachine();
    auto* third = new QVBoxLayout;
    third->addWidget(fraMachine);
    third->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addLayout(third);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // An animation needs a drawing to grow.
    optAnimation->setEnabled(drawings > 0);
    // Showing all drawings in order needs at least two of them.
    optAllDrawings->setEnabled(drawings > 1);
    // Each exclusive button sends toggled both when it turns on and when it turns off, so
    // updateStates may run twice for one click; it only reads the current state, so that does no
    // harm.
    connect(optAnimation, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(optPng, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(chkHold, &QCheckBox::toggled, this, &DialogExport::updateStates);
    // optScale stands for the Fit/Scale pair: the two are exclusive, so clicking either one
    // toggles optScale.
    for (QRadioButton* b : {optSvg, optHpgl, optScale, optGcode, optThetaRho})
        connect(b, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(chkPlot, &QCheckBox::toggled, this, &DialogExport::updateStates);
    // What changes the paths redraws the plot; the speeds change only the time.
    // The size boxes show the sheet as it lies: a paper's size turned with Landscape, and a custom
    // size turned too when Landscape changes.
    connect(cmbPaper, &QComboBox::currentIndexChanged, this, [this] {
        // On a standard paper the boxes show its size as sheet() gives it, already turned by
        // Landscape; signals are blocked so that each box does not rebuild the plot, and the plot
        // is rebuilt once below. A custom paper keeps whatever the boxes hold.
        if (Paper(cmbPaper->currentData().toInt()) != Paper::Custom) {
            const QSizeF size = plotOptions().sheet();
            const QSignalBlocker w(spnPaperWidth), h(spnPaperHeight);
            spnPaperWidth->setValue(size.width());
            spnPaperHeight->setValue(size.height());
        }
        // Enables or disables the size boxes to match, as only a custom paper can be typed.
        updateStates();
        updatePlot();
    });
    connect(chkLandscape, &QCheckBox::toggled, this, [this] {
        const QSignalBlocker w(spnPaperWidth), h(spnPaperHeight);
        // plotOptions reads the custom boxes swapped when Landscape is on, so swapping them here
        // keeps the custom size: 100 by 200 portrait shows as 200 by 100 once ticked, and
        // customSize stays (100, 200).
        if (Paper(cmbPaper->currentData().toInt()) == Paper::Custom) {
            const double across = spnPaperWidth->value();
            spnPaperWidth->setValue(spnPaperHeight->value());
            spnPaperHeight->setValue(across);
        } else {
            // A standard paper's sheet() already follows the new Landscape state.
            const QSizeF size = plotOptions().sheet();
            spnPaperWidth->setValue(size.width());
            spnPaperHeight->setValue(size.height());
        }
        updatePlot();
    });
    // Fit and Scale are exclusive, so this fires whichever of the two is clicked.
    connect(optFit, &QRadioButton::toggled, this, &DialogExport::updatePlot);
    // These change the paths' size, place or simplification, so the plot is built again.
    for (QDoubleSpinBox* b : {spnPaperWidth, spnPaperHeight, spnMargin, spnScale, spnTolerance})
        connect(b, &QDoubleSpinBox::valueChanged, this, &DialogExport::updatePlot);
    // Speeds only change the time in the summary; the paths stay as they are.
    for (QDoubleSpinBox* b : {spnDrawSpeed, spnTravelSpeed})
        connect(b, &QDoubleSpinBox::valueChanged, this, &DialogExport::updateSummary);
    // The number of pens changes how many layers a gradient drawing is split into.
    connect(spnPlotPens, &QSpinBox::valueChanged, this, &DialogExport::updatePlot);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving a number box checks it, once the move of the focus is over; not when the focus went
    // to Cancel (the value is going to be dropped) or is back in the box (OK checked it already).
    for (const Checked& c : checked_) {
        CheckedSpinBox* box = c.box;
        // left fires while the focus is still moving; the zero-delay shot runs the check once the
        // new focus widget is known.
        connect(box, &CheckedSpinBox::left, this, [this, box] {
            QTimer::singleShot(0, this, [this, box] {
                // A closed dialog, or a disabled box (for example the hold time while Hold is
                // off), is not checked.
                if (isVisible() && box->isEnabled() && !box->hasFocus() && focusWidget() != cmdCancel)
                    check(box);
            });
        });
    }
    // The paper and Landscape are restored with their signals blocked, so the states and the plot
    // are brought into line explicitly afterwards.
    restoreChoices(drawings);
    updateStates();
    updatePlot();
    // The dialog opens on the kind chosen last, so that the arrow keys go on from there.
    for (QRadioButton* b : {optSvg, optPng, optAnimation, optHpgl, optGcode, optThetaRho})
        if (b->isChecked())
            b->setFocus(Qt::OtherFocusReason);
}

// Returns true when the value is in range. Otherwise it warns with the box's own message and puts
// the focus back into the box with its text selected, so typing replaces it. The box must be one
// of checked_, since its entry is used without a test.
bool DialogExport::check(CheckedSpinBox* box) {
    if (box->inAllowedRange())
        return true;
    // Finds the box's entry in checked_ to get its message.
    const auto c =
        std::find_if(checked_.begin(), checked_.end(), [box](const Checked& x) { return x.box == box; });
    prompts_.message(this,
                     {QMessageBox::Warning, titles::question(),
                      c->message.arg(box->allowedMinimum()).arg(box->allowedMaximum()).arg(box->value()),
                      QMessageBox::Ok});
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return false;
}

// Only enabled boxes are checked, so the animation's boxes hold nothing up unless an animation is
// chosen. For G-code the machine settings and the plot must also pass machineError; the choices
// are stored only when everything passes.
void DialogExport::accept() {
    // The boxes in use, from the top; the first out of range is told and keeps the dialog open.
    for (const Checked& c : checked_) {
        if (c.box->isEnabled() && !check(c.box))
            return;
    }
    if (optGcode->isChecked()) {
        if (const QString error = machineError(); !error.isEmpty()) {
            prompts_.message(this, {QMessageBox::Warning, titles::question(), error, QMessageBox::Ok});
            // The focus goes to the field the error most likely concerns: the profile list, the
            // template for a custom machine, or for a Z axis the plunge feed when it is 0 (the
            // value refused) and Pen up Z otherwise.
            QWidget* field = cmbProfile;
            switch (MachineKind(cmbProfile->currentData().toInt())) {
            case MachineKind::Custom:
                field = txtTemplate;
                break;
            case MachineKind::ZAxis:
                field = spnPlungeFeed->value() > 0 ? static_cast<QWidget*>(spnZUp) : spnPlungeFeed;
                break;
            default:
                break;
            }
            // A field that is hidden cannot take the focus. An error beginning with this text is
            // about the size, so the focus goes to the Fit choice; this depends on the wording of
            // the message that gcodeError returns.
            if (!field->isVisible() || error.startsWith(QStringLiteral("The drawing does not fit")))
                field = optFit;
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    rememberChoices();
    QDialog::accept();
}

// Disabling a group box disables all its children, which also takes them out of the checks in
// accept(). The Machine box serves both G-code and theta-rho, but its profile, origin and pen
// choices apply only to G-code and its track ends only to theta-rho.
void DialogExport::updateStates() {
    fraAnimation->setEnabled(optAnimation->isChecked());
    fraPng->setEnabled(optPng->isChecked());
    spnHold->setEnabled(chkHold->isChecked());
    chkPlot->setEnabled(optSvg->isChecked());
    // The plot settings matter for a plot SVG, HPGL, G-code and theta-rho, because all of them are
    // written from the plot.
    const bool machine = optGcode->isChecked() || optThetaRho->isChecked();
    const bool plotting = (optSvg->isChecked() && chkPlot->isChecked()) || optHpgl->isChecked() || machine;
    fraPlot->setEnabled(plotting);
    fraMachine->setEnabled(machine);
    for (QWidget* w : {static_cast<QWidget*>(cmbProfile), static_cast<QWidget*>(stkProfile),
                       static_cast<QWidget*>(cmbOrigin), static_cast<QWidget*>(optPenPause),
                       static_cast<QWidget*>(optFilePerPen)})
        w->setEnabled(optGcode->isChecked());
    cmbTrackEnds->setEnabled(optThetaRho->isChecked());
    const bool custom = Paper(cmbPaper->currentData().toInt()) == Paper::Custom;
    spnPaperWidth->setEnabled(custom);
    spnPaperHeight->setEnabled(custom);
    spnScale->setEnabled(optScale->isChecked());
}

// Tests the buttons in turn; SVG is what is left. chkPlot may still be ticked after another kind
// is chosen, but it is only read when SVG is the choice.
ExportFormat DialogExport::format() const {
    if (optAnimation->isChecked())
        return ExportFormat::Animation;
    if (optHpgl->isChecked())
        return ExportFormat::Hpgl;
    if (optGcode->isChecked())
        return ExportFormat::Gcode;
    if (optThetaRho->isChecked())
        return ExportFormat::ThetaRho;
    if (optPng->isChecked())
        return ExportFormat::Png;
    return chkPlot->isChecked() ? ExportFormat::PlotSvg : ExportFormat::Svg;
}

// Reads every box, even disabled ones; for a standard paper customSize is still filled from the
// boxes but is not the sheet in use.
PlotOptions DialogExport::plotOptions() const {
    PlotOptions o;
    o.paper = Paper(cmbPaper->currentData().toInt());
    o.landscape = chkLandscape->isChecked();
    // The boxes show the custom sheet as it lies.
    o.customSize = o.landscape ? QSizeF(spnPaperHeight->value(), spnPaperWidth->value())
                               : QSizeF(spnPaperWidth->value(), spnPaperHeight->value());
    o.margin = spnMargin->value();
    o.fit = optFit->isChecked();
    o.mmPerPixel = spnScale->value();
    o.tolerance = spnTolerance->value();
    o.drawSpeed = spnDrawSpeed->value();
    o.travelSpeed = spnTravelSpeed->value();
    o.pens = spnPlotPens->value();
    return o;
}

// Keeps its own copy of the scene, so that later option changes can rebuild the plot from it.
void DialogExport::setPlotScene(const ExportScene& scene) {
    scene_ = scene;
    updatePlot();
}

// plot_ is kept in plotting order and is used both by the summary and by machineError's
// gcodeError. The rebuild runs on each change of a box that shapes the paths.
void DialogExport::updatePlot() {
    // The summary is of the paths in the order they will be drawn.
    plot_ = plotDrawing(scene_, plotOptions());
    orderForPlotting(plot_);
    updateSummary();
}

// Uses the plot as last built with the current speeds, so a change of speed needs no rebuild.
void DialogExport::updateSummary() {
    lblSummary->setText(plotSummaryText(plotSummary(plot_, plotOptions()), plot_.tracedPoints, plot_.points));
}

AnimationOptions DialogExport::animationOptions() const {
    AnimationOptions options;
    options.allDrawings = optAllDrawings->isChecked();
    options.frames = spnFrames->value();
    options.delayMs = spnDelay->value();
    // A hold of 0 ms when Hold is off, whatever the box shows.
    options.holdMs = chkHold->isChecked() ? spnHold->value() : 0;
    options.width = spnWidth->value();
    return options;
}

} // namespace orbelin

namespace orbelin {

std::optional<PrintReadyOptions> DialogExport::printReadyOptions() const {
    // Empty unless PNG is the chosen kind; otherwise it is whatever the PNG options give.
    return optPng->isChecked() ? fraPng->options() : std::nullopt;
}

} // namespace orbelin

namespace orbelin {

namespace {

// Prefix of every key this dialog reads and writes in the settings.
const QString kChoices = QStringLiteral("export/");

// The remembered choices: the same file as the program's other remembered choices.
QSettings choices() {
    // Both the organisation and the application name are the program's title.
    return QSettings(titles::program(), titles::program());
}

// Integer box for the machine's settings; none of them is connected to a slot, so keyboard
// tracking is left on.
QSpinBox* wholeBox(QWidget* parent, const char* name, int min, int max, int value,
                   const QString& suffix = {}) {
    QSpinBox* box = named(new QSpinBox(parent), name);
    box->setRange(min, max);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

} // namespace

// Builds the Machine group. Its fields start from a default MachineProfile, and the stack gets its
// pages in the same order as the profile list (Servo, Z axis, Laser, Custom), since the stack
// follows the list by index.
void DialogExport::buildMachine() {
    fraMachine = named(new QGroupBox(QStringLiteral("Machine"), this), "fraMachine");
    const MachineProfile defaults;
    cmbProfile = named(new QComboBox(fraMachine), "cmbProfile");
    for (MachineKind k : {MachineKind::Servo, MachineKind::ZAxis, MachineKind::Laser, MachineKind::Custom})
        cmbProfile->addItem(machineKindTitle(k), int(k));
    stkProfile = named(new QStackedWidget(fraMachine), "stkProfile");

    // Each page is a form with no margins of its own, added to the stack as it is made; its
    // widgets are created under fraMachine and moved onto the page when they are added to a row.
    auto page = [&](const char* name) {
        auto* w = named(new QWidget(stkProfile), name);
        auto* form = new QFormLayout(w);
        form->setContentsMargins(0, 0, 0, 0);
        stkProfile->addWidget(w);
        return form;
    };
    QFormLayout* servo = page("pgServo");
    spnServoUp = wholeBox(fraMachine, "spnServoUp", 0, kMaxServoValue, defaults.servoUp);
    spnServoDown = wholeBox(fraMachine, "spnServoDown", 0, kMaxServoValue, defaults.servoDown);
    // Dwell in seconds, from 0 to 60, with two decimals.
    spnDwell = mmBox(fraMachine, "spnDwell", 0.0, 60.0, defaults.dwell, 2, QStringLiteral(" s"));
    servo->addRow(QStringLiteral("Pen up, S:"), spnServoUp);
    servo->addRow(QStringLiteral("Pen down, S:"), spnServoDown);
    servo->addRow(QStringLiteral("Dwell after each:"), spnDwell);
    QFormLayout* z = page("pgZAxis");
    spnZUp = mmBox(fraMachine, "spnZUp", -1000.0, 1000.0, defaults.zUp, 2, QStringLiteral(" mm"));
    spnZDown = mmBox(fraMachine, "spnZDown", -1000.0, 1000.0, defaults.zDown, 2, QStringLiteral(" mm"));
    // 0 can be typed, and is refused with a message on OK.
    spnPlungeFeed =
        mmBox(fraMachine, "spnPlungeFeed", 0.0, 100000.0, defaults.plungeFeed, 0, QStringLiteral(" mm/min"));
    z->addRow(QStringLiteral("Pen up, Z:"), spnZUp);
    z->addRow(QStringLiteral("Pen down, Z:"), spnZDown);
    z->addRow(QStringLiteral("Plunge feed:"), spnPlungeFeed);
    QFormLayout* laser = page("pgLaser");
    // Power and passes start at 1; 0 cannot be entered.
    spnLaserPower = wholeBox(fraMachine, "spnLaserPower", 1, kMaxLaserPower, defaults.laserPower);
    spnPasses = wholeBox(fraMachine, "spnPasses", 1, kMaxLaserPasses, defaults.passes);
    laser->addRow(QStringLiteral("Power, S:"), spnLaserPower);
    laser->addRow(QStringLiteral("Passes:"), spnPasses);
    QFormLayout* custom = page("pgCustom");
    txtTemplate = named(new QPlainTextEdit(fraMachine), "txtTemplate");
    // A person starts from commands that work: the servo plotter's.
    txtTemplate->setPlainText(templateText(machineTemplate(defaults)));
    // Tab moves the focus on instead of typing a tab into the template.
    txtTemplate->setTabChangesFocus(true);
    txtTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtTemplate->setToolTip(
        QStringLiteral("Parts: [file start], [layer start], [pen up], [pen down], [move while "
                       "up], [move while down], [layer end], [file end]. Fields: {x}, {y}, "
                       "{feed}, {layer}, {colour}."));
    // Tall enough for about eight lines of the template.
    txtTemplate->setMinimumHeight(fontMetrics().lineSpacing() * 8);
    custom->addRow(txtTemplate);

    cmbOrigin = named(new QComboBox(fraMachine), "cmbOrigin");
    for (MachineOrigin o : {MachineOrigin::FrontLeft, MachineOrigin::BackLeft, MachineOrigin::FrontRight,
                            MachineOrigin::BackRight})
        cmbOrigin->addItem(machineOriginTitle(o), int(o));
    optPenPause =
        named(new QRadioButton(QStringLiteral("One file, a pause (M0) to change the pen"), fraMachine),
              "optPenPause");
    optFilePerPen = named(new QRadioButton(QStringLiteral("One file per pen"), fraMachine), "optFilePerPen");
    optPenPause->setChecked(true);
    cmbTrackEnds = named(new QComboBox(fraMachine), "cmbTrackEnds");
    // The data holds the TrackEnd value as an int, which thetaRhoOptions reads back.
    cmbTrackEnds->addItem(QStringLiteral("The centre"), int(TrackEnd::Centre));
    cmbTrackEnds->addItem(QStringLiteral("The rim"), int(TrackEnd::Rim));

    auto* layout = new QFormLayout(fraMachine);
    auto* lblProfile = new QLabel(QStringLiteral("Profile:"), fraMachine);
    lblProfile->setBuddy(cmbProfile);
    layout->addRow(lblProfile, cmbProfile);
    layout->addRow(stkProfile);
    auto* lblOrigin = new QLabel(QStringLiteral("Origin at the paper's:"), fraMachine);
    lblOrigin->setBuddy(cmbOrigin);
    layout->addRow(lblOrigin, cmbOrigin);
    layout->addRow(optPenPause);
    layout->addRow(optFilePerPen);
    // The label is long, so it sits on its own row above the list.
    auto* lblTrack = new QLabel(QStringLiteral("Theta-rho track starts and ends at:"), fraMachine);
    lblTrack->setBuddy(cmbTrackEnds);
    layout->addRow(lblTrack);
    layout->addRow(cmbTrackEnds);
    // Selecting a profile shows its page; this relies on the page and item orders matching.
    connect(cmbProfile, &QComboBox::currentIndexChanged, stkProfile, &QStackedWidget::setCurrentIndex);
}

// For a custom machine the template is parsed, and a custom profile read from it is taken whole;
// otherwise its custom parts are emptied. The kind stays Custom in both cases. After that the
// dialog's boxes overwrite the feeds and machine values in every case.
GcodeOptions DialogExport::gcodeOptions() const {
    GcodeOptions o;
    MachineProfile& p = o.profile;
    p.kind = MachineKind(cmbProfile->currentData().toInt());
    if (p.kind == MachineKind::Custom) {
        const ProfileRead read = readProfileText(txtTemplate->toPlainText());
        if (read.profile && read.profile->kind == MachineKind::Custom)
            p = *read.profile;
        else
            p.custom = {};
        p.kind = MachineKind::Custom;
    }
    // The feeds are the plot's pen speeds.
    p.drawFeed = spnDrawSpeed->value() * 60.0;
    p.travelFeed = spnTravelSpeed->value() * 60.0;
    p.servoUp = spnServoUp->value();
    p.servoDown = spnServoDown->value();
    p.dwell = spnDwell->value();
    p.zUp = spnZUp->value();
    p.zDown = spnZDown->value();
    p.plungeFeed = spnPlungeFeed->value();
    p.laserPower = spnLaserPower->value();
    p.passes = spnPasses->value();
    o.origin = MachineOrigin(cmbOrigin->currentData().toInt());
    o.filePerLayer = optFilePerPen->isChecked();
    return o;
}

ThetaRhoOptions DialogExport::thetaRhoOptions() const {
    ThetaRhoOptions o;
    o.ends = TrackEnd(cmbTrackEnds->currentData().toInt());
    return o;
}

// Empty when G-code can be written. A template that cannot be read is refused, except for the
// error that it names no machine, which gcodeOptions handles by emptying the custom parts; a
// template that names another profile's kind is refused. After that, gcodeError judges the current
// plot with these options.
QString DialogExport::machineError() const {
    if (MachineKind(cmbProfile->currentData().toInt()) == MachineKind::Custom) {
        const ProfileRead read = readProfileText(txtTemplate->toPlainText());
        if (!read.profile && !read.error.startsWith(QStringLiteral("the profile names no machine")))
            return QStringLiteral("The template cannot be read: %1.").arg(read.error);
        if (read.profile && read.profile->kind != MachineKind::Custom)
            return QStringLiteral("The template names a profile; it needs its parts instead, each under its "
                                  "name in brackets.");
    }
    return gcodeError(plot_, gcodeOptions());
}

// Each value falls back to what the widget already holds, so a missing key keeps the default.
// Numbers are read as doubles and cut to int where the box needs one, and pick ignores a stored
// value that the list no longer holds.
void DialogExport::restoreChoices(qsizetype drawings) {
    const QSettings s = choices();
    auto number = [&](const char* key, double fallback) {
        return s.value(kChoices + QLatin1String(key), fallback).toDouble();
    };
    auto flag = [&](const char* key, bool fallback) {
        return s.value(kChoices + QLatin1String(key), fallback).toBool();
    };
    auto pick = [](QComboBox* box, int value) {
        if (const int i = box->findData(value); i >= 0)
            box->setCurrentIndex(i);
    };
    // A stored kind that matches no case leaves SVG checked.
    switch (ExportFormat(int(number("kind", int(ExportFormat::Svg))))) {
    case ExportFormat::Svg:
        optSvg->setChecked(true);
        break;
    case ExportFormat::PlotSvg:
        optSvg->setChecked(true);
        chkPlot->setChecked(true);
        break;
    case ExportFormat::Png:
        optPng->setChecked(true);
        break;
    case ExportFormat::Animation:
        // Without a drawing there is nothing to grow.
        (drawings > 0 ? optAnimation : optSvg)->setChecked(true);
        break;
    case ExportFormat::Hpgl:
        optHpgl->setChecked(true);
        break;
    case ExportFormat::Gcode:
        optGcode->setChecked(true);
        break;
    case ExportFormat::ThetaRho:
        optThetaRho->setChecked(true);
        break;
    }
    // The PNG's.
    (flag("png/smooth", false) ? fraPng->optPngSmooth : fraPng->optPngCanvas)->setChecked(true);
    (flag("png/byPaper", false) ? fraPng->optPngPaper : fraPng->optPngPixels)->setChecked(true);
    fraPng->spnPngWidth->setValue(int(number("png/width", fraPng->spnPngWidth->value())));
    // The stored paper index is clamped to the list, in case the list is shorter than when it was
    // saved.
    fraPng->cmbPngPaper->setCurrentIndex(
        std::clamp(int(number("png/paper", 0)), 0, fraPng->cmbPngPaper->count() - 1));
    fraPng->spnPngDpi->setValue(int(number("png/dpi", fraPng->spnPngDpi->value())));
    fraPng->spnPngSamples->setValue(int(number("png/samples", fraPng->spnPngSamples->value())));
    fraPng->chkPngTransparent->setChecked(flag("png/transparent", false));
    // The animation's; its width no wider than this canvas.
    (flag("animation/all", false) && drawings > 1 ? optAllDrawings : optLastDrawing)->setChecked(true);
    spnFrames->setValue(int(number("animation/frames", spnFrames->value())));
    spnDelay->setValue(int(number("animation/delay", spnDelay->value())));
    chkHold->setChecked(flag("animation/hold", chkHold->isChecked()));
    spnHold->setValue(int(number("animation/holdMs", spnHold->value())));
    // Only a stored width is restored, and it is capped at this canvas's width; otherwise the
    // default width for this canvas stays.
    if (s.contains(kChoices + QStringLiteral("animation/width")))
        spnWidth->setValue(std::min(int(number("animation/width", 0)), spnWidth->allowedMaximum()));
    // The plot's.
    {
        // Blocked so that the paper and Landscape handlers do not rewrite the size boxes or
        // rebuild the plot while the choices are only half restored.
        const QSignalBlocker b(cmbPaper), l(chkLandscape);
        pick(cmbPaper, int(number("plot/paper", int(Paper::A4))));
        chkLandscape->setChecked(flag("plot/landscape", false));
        // The stored width and height are the boxes as they were shown (turned for landscape), so
        // a custom sheet goes back into the boxes unchanged; a standard paper takes its own size,
        // turned by the restored Landscape.
        const QSizeF sheet = Paper(cmbPaper->currentData().toInt()) == Paper::Custom
                                 ? QSizeF(number("plot/width", 210.0), number("plot/height", 297.0))
                                 : plotOptions().sheet();
        spnPaperWidth->setValue(sheet.width());
        spnPaperHeight->setValue(sheet.height());
    }
    spnMargin->setValue(number("plot/margin", spnMargin->value()));
    (flag("plot/fit", true) ? optFit : optScale)->setChecked(true);
    spnScale->setValue(number("plot/scale", spnScale->value()));
    spnTolerance->setValue(number("plot/tolerance", spnTolerance->value()));
    spnDrawSpeed->setValue(number("plot/drawSpeed", spnDrawSpeed->value()));
    spnTravelSpeed->setValue(number("plot/travelSpeed", spnTravelSpeed->value()));
    spnPlotPens->setValue(int(number("plot/pens", spnPlotPens->value())));
    // The machine's.
    pick(cmbProfile, int(number("machine/profile", int(MachineKind::Servo))));
    spnServoUp->setValue(int(number("machine/servoUp", spnServoUp->value())));
    spnServoDown->setValue(int(number("machine/servoDown", spnServoDown->value())));
    spnDwell->setValue(number("machine/dwell", spnDwell->value()));
    spnZUp->setValue(number("machine/zUp", spnZUp->value()));
    spnZDown->setValue(number("machine/zDown", spnZDown->value()));
    spnPlungeFeed->setValue(number("machine/plungeFeed", spnPlungeFeed->value()));
    spnLaserPower->setValue(int(number("machine/laserPower", spnLaserPower->value())));
    spnPasses->setValue(int(number("machine/passes", spnPasses->value())));
    txtTemplate->setPlainText(
        s.value(kChoices + QStringLiteral("machine/template"), txtTemplate->toPlainText()).toString());
    pick(cmbOrigin, int(number("machine/origin", int(MachineOrigin::FrontLeft))));
    (flag("machine/filePerPen", false) ? optFilePerPen : optPenPause)->setChecked(true);
    pick(cmbTrackEnds, int(number("machine/trackEnds", int(TrackEnd::Centre))));
}

// Writes every field, whatever the kind, so that each kind opens next time as it was left;
// QSettings saves the values when s goes out of scope.
void DialogExport::rememberChoices() const {
    QSettings s = choices();
    auto put = [&](const char* key, const QVariant& value) {
        s.setValue(kChoices + QLatin1String(key), value);
    };
    // The kind is stored as the int of format(), which restoreChoices reads back as an
    // ExportFormat.
    put("kind", int(format()));
    put("png/smooth", fraPng->optPngSmooth->isChecked());
    put("png/byPaper", fraPng->optPngPaper->isChecked());
    put("png/width", fraPng->spnPngWidth->value());
    put("png/paper", fraPng->cmbPngPaper->currentIndex());
    put("png/dpi", fraPng->spnPngDpi->value());
    put("png/samples", fraPng->spnPngSamples->value());
    put("png/transparent", fraPng->chkPngTransparent->isChecked());
    put("animation/all", optAllDrawings->isChecked());
    put("animation/frames", spnFrames->value());
    put("animation/delay", spnDelay->value());
    put("animation/hold", chkHold->isChecked());
    put("animation/holdMs", spnHold->value());
    put("animation/width", spnWidth->value());
    put("plot/paper", cmbPaper->currentData().toInt());
    put("plot/landscape", chkLandscape->isChecked());
    // The size boxes are stored as shown, turned for landscape, to match how restoreChoices reads
    // them.
    put("plot/width", spnPaperWidth->value());
    put("plot/height", spnPaperHeight->value());
    put("plot/margin", spnMargin->value());
    put("plot/fit", optFit->isChecked());
    put("plot/scale", spnScale->value());
    put("plot/tolerance", spnTolerance->value());
    put("plot/drawSpeed", spnDrawSpeed->value());
    put("plot/travelSpeed", spnTravelSpeed->value());
    put("plot/pens", spnPlotPens->value());
    put("machine/profile", cmbProfile->currentData().toInt());
    put("machine/servoUp", spnServoUp->value());
    put("machine/servoDown", spnServoDown->value());
    put("machine/dwell", spnDwell->value());
    put("machine/zUp", spnZUp->value());
    put("machine/zDown", spnZDown->value());
    put("machine/plungeFeed", spnPlungeFeed->value());
    put("machine/laserPower", spnLaserPower->value());
    put("machine/passes", spnPasses->value());
    put("machine/template", txtTemplate->toPlainText());
    put("machine/origin", cmbOrigin->currentData().toInt());
    put("machine/filePerPen", optFilePerPen->isChecked());
    put("machine/trackEnds", cmbTrackEnds->currentData().toInt());
}

} // namespace orbelin
