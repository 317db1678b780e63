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
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orbelin {

namespace {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

CheckedSpinBox* checkedBox(QWidget* parent, const char* name, int min, int max, int value,
                           const QString& suffix) {
    CheckedSpinBox* box = named(new CheckedSpinBox(parent), name);
    box->setAllowedRange(min, max);
    box->setValue(value);
    box->setSuffix(suffix);
    return box;
}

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
    return named(new QLabel(QStringLiteral("from %1 to %2%3")
                                .arg(box->allowedMinimum())
                                .arg(box->allowedMaximum())
                                .arg(box->suffix()),
                            parent),
                 name);
}

// A box beside the range it takes.
QHBoxLayout* withRange(QWidget* box, QLabel* range) {
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(range);
    return row;
}

} // namespace

DialogExport::DialogExport(QSize canvasSize, qsizetype drawings, Prompts& prompts, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("DialogExport"));
    setWindowTitle(QStringLiteral("Export"));

    QGroupBox* fraFormat = named(new QGroupBox(QStringLiteral("Format"), this), "fraFormat");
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
    auto* formatLayout = new QVBoxLayout(fraFormat);
    formatLayout->addWidget(optSvg);
    auto* plotRow = new QHBoxLayout;
    plotRow->addSpacing(24);
    plotRow->addWidget(chkPlot);
    formatLayout->addLayout(plotRow);
    for (QRadioButton* b : {optPng, optAnimation, optHpgl})
        formatLayout->addWidget(b);
    optSvg->setChecked(true);
    // The plotting box is reached from the SVG choice it belongs to.
    setTabOrder(optSvg, chkPlot);
    setTabOrder(chkPlot, optPng);

    fraPlot = named(new QGroupBox(QStringLiteral("Plotting"), this), "fraPlot");
    cmbPaper = named(new QComboBox(fraPlot), "cmbPaper");
    for (Paper p : {Paper::A5, Paper::A4, Paper::A3, Paper::Letter, Paper::Legal, Paper::Custom})
        cmbPaper->addItem(paperName(p), int(p));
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
    spnScale = mmBox(fraPlot, "spnScale", 0.001, 100.0, 0.25, 3, QStringLiteral(" mm per pixel"));
    spnTolerance = mmBox(fraPlot, "spnTolerance", 0.0, kMaxPlotTolerance, kDefaultPlotTolerance, 3,
                         QStringLiteral(" mm"));
    spnDrawSpeed = mmBox(fraPlot, "spnDrawSpeed", 1.0, 2000.0, kDefaultDrawSpeed, 0, QStringLiteral(" mm/s"));
    spnTravelSpeed =
        mmBox(fraPlot, "spnTravelSpeed", 1.0, 2000.0, kDefaultTravelSpeed, 0, QStringLiteral(" mm/s"));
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
    plotLayout->addRow(lblSpeed, speedRow);
    plotLayout->addRow(lblSummary);

    fraPng = new PngOptions(canvasSize, this);
    fraAnimation = named(new QGroupBox(QStringLiteral("Animation"), this), "fraAnimation");
    optLastDrawing =
        named(new QRadioButton(QStringLiteral("The &last drawing"), fraAnimation), "optLastDrawing");
    optAllDrawings =
        named(new QRadioButton(QStringLiteral("&All drawings in order"), fraAnimation), "optAllDrawings");
    optLastDrawing->setChecked(true);
    spnFrames = checkedBox(fraAnimation, "spnFrames", kMinFrames, kMaxFrames, kDefaultFrames, {});
    lblFramesRange = rangeLabel(fraAnimation, "lblFramesRange", spnFrames);
    spnDelay = checkedBox(fraAnimation, "spnDelay", kMinDelayMs, kMaxDelayMs, kDefaultDelayMs,
                          QStringLiteral(" ms"));
    lblDelayRange = rangeLabel(fraAnimation, "lblDelayRange", spnDelay);
    chkHold = named(new QCheckBox(QStringLiteral("&Hold the last frame"), fraAnimation), "chkHold");
    spnHold = checkedBox(fraAnimation, "spnHold", 0, kMaxHoldMs, 2000, QStringLiteral(" ms"));
    lblHoldRange = rangeLabel(fraAnimation, "lblHoldRange", spnHold);
    const int width = std::max(canvasSize.width(), 1);
    spnWidth =
        checkedBox(fraAnimation, "spnWidth", 1, width, defaultAnimationWidth(width), QStringLiteral(" px"));
    lblWidthRange = rangeLabel(fraAnimation, "lblWidthRange", spnWidth);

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
    checked_ = {
        {spnFrames, QStringLiteral("The number of frames must be from %1 to %2; %3 is not.")},
        {spnDelay, QStringLiteral("The delay between frames must be from %1 to %2 ms; %3 is not.")},
        {spnHold, QStringLiteral("The hold of the last frame must be from %1 to %2 ms; %3 is not.")},
        {spnWidth, QStringLiteral("The width of the animation must be from %1 to %2 pixels; %3 is not.")}};

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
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
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // An animation needs a drawing to grow.
    optAnimation->setEnabled(drawings > 0);
    optAllDrawings->setEnabled(drawings > 1);
    connect(optAnimation, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(optPng, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(chkHold, &QCheckBox::toggled, this, &DialogExport::updateStates);
    for (QRadioButton* b : {optSvg, optHpgl, optScale})
        connect(b, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(chkPlot, &QCheckBox::toggled, this, &DialogExport::updateStates);
    // What changes the paths redraws the plot; the speeds change only the time.
    connect(cmbPaper, &QComboBox::currentIndexChanged, this, [this] {
        if (Paper(cmbPaper->currentData().toInt()) != Paper::Custom) {
            const QSizeF size = paperSize(Paper(cmbPaper->currentData().toInt()));
            const QSignalBlocker w(spnPaperWidth), h(spnPaperHeight);
            spnPaperWidth->setValue(size.width());
            spnPaperHeight->setValue(size.height());
        }
        updateStates();
        updatePlot();
    });
    connect(chkLandscape, &QCheckBox::toggled, this, &DialogExport::updatePlot);
    connect(optFit, &QRadioButton::toggled, this, &DialogExport::updatePlot);
    for (QDoubleSpinBox* b : {spnPaperWidth, spnPaperHeight, spnMargin, spnScale, spnTolerance})
        connect(b, &QDoubleSpinBox::valueChanged, this, &DialogExport::updatePlot);
    for (QDoubleSpinBox* b : {spnDrawSpeed, spnTravelSpeed})
        connect(b, &QDoubleSpinBox::valueChanged, this, &DialogExport::updateSummary);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving a number box checks it, once the move of the focus is over; not when the focus went
    // to Cancel (the value is going to be dropped) or is back in the box (OK checked it already).
    for (const Checked& c : checked_) {
        CheckedSpinBox* box = c.box;
        connect(box, &CheckedSpinBox::left, this, [this, box] {
            QTimer::singleShot(0, this, [this, box] {
                if (isVisible() && box->isEnabled() && !box->hasFocus() && focusWidget() != cmdCancel)
                    check(box);
            });
        });
    }
    updateStates();
    updatePlot();
}

bool DialogExport::check(CheckedSpinBox* box) {
    if (box->inAllowedRange())
        return true;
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

void DialogExport::accept() {
    // The boxes in use, from the top; the first out of range is told and keeps the dialog open.
    for (const Checked& c : checked_) {
        if (c.box->isEnabled() && !check(c.box))
            return;
    }
    QDialog::accept();
}

void DialogExport::updateStates() {
    fraAnimation->setEnabled(optAnimation->isChecked());
    fraPng->setEnabled(optPng->isChecked());
    spnHold->setEnabled(chkHold->isChecked());
    chkPlot->setEnabled(optSvg->isChecked());
    const bool plotting = (optSvg->isChecked() && chkPlot->isChecked()) || optHpgl->isChecked();
    fraPlot->setEnabled(plotting);
    const bool custom = Paper(cmbPaper->currentData().toInt()) == Paper::Custom;
    spnPaperWidth->setEnabled(custom);
    spnPaperHeight->setEnabled(custom);
    spnScale->setEnabled(optScale->isChecked());
}

ExportFormat DialogExport::format() const {
    if (optAnimation->isChecked())
        return ExportFormat::Animation;
    if (optHpgl->isChecked())
        return ExportFormat::Hpgl;
    if (optPng->isChecked())
        return ExportFormat::Png;
    return chkPlot->isChecked() ? ExportFormat::PlotSvg : ExportFormat::Svg;
}

PlotOptions DialogExport::plotOptions() const {
    PlotOptions o;
    o.paper = Paper(cmbPaper->currentData().toInt());
    o.customSize = QSizeF(spnPaperWidth->value(), spnPaperHeight->value());
    o.landscape = chkLandscape->isChecked();
    o.margin = spnMargin->value();
    o.fit = optFit->isChecked();
    o.mmPerPixel = spnScale->value();
    o.tolerance = spnTolerance->value();
    o.drawSpeed = spnDrawSpeed->value();
    o.travelSpeed = spnTravelSpeed->value();
    return o;
}

void DialogExport::setPlotScene(const ExportScene& scene) {
    scene_ = scene;
    updatePlot();
}

void DialogExport::updatePlot() {
    // The summary is of the paths in the order they will be drawn.
    plot_ = plotDrawing(scene_, plotOptions());
    orderForPlotting(plot_);
    updateSummary();
}

void DialogExport::updateSummary() {
    lblSummary->setText(plotSummaryText(plotSummary(plot_, plotOptions()), plot_.tracedPoints, plot_.points));
}

AnimationOptions DialogExport::animationOptions() const {
    AnimationOptions options;
    options.allDrawings = optAllDrawings->isChecked();
    options.frames = spnFrames->value();
    options.delayMs = spnDelay->value();
    options.holdMs = chkHold->isChecked() ? spnHold->value() : 0;
    options.width = spnWidth->value();
    return options;
}

} // namespace orbelin

namespace orbelin {

std::optional<PrintReadyOptions> DialogExport::printReadyOptions() const {
    return optPng->isChecked() ? fraPng->options() : std::nullopt;
}

} // namespace orbelin
