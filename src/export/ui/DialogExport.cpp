#include "export/ui/DialogExport.h"

#include "export/ui/PngOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace orbelin {

namespace {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int min, int max, int value, const QString& suffix) {
    QSpinBox* box = named(new QSpinBox(parent), name);
    box->setRange(min, max);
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

} // namespace

DialogExport::DialogExport(QSize canvasSize, qsizetype drawings, QWidget* parent) : QDialog(parent) {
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
    auto* lblPaper = new QLabel(QStringLiteral("P&aper:"), fraPlot);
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
    spnFrames = spinBox(fraAnimation, "spnFrames", kMinFrames, kMaxFrames, kDefaultFrames, {});
    spnDelay =
        spinBox(fraAnimation, "spnDelay", kMinDelayMs, kMaxDelayMs, kDefaultDelayMs, QStringLiteral(" ms"));
    chkHold = named(new QCheckBox(QStringLiteral("&Hold the last frame"), fraAnimation), "chkHold");
    spnHold = spinBox(fraAnimation, "spnHold", 0, kMaxHoldMs, 2000, QStringLiteral(" ms"));
    const int width = std::max(canvasSize.width(), 1);
    spnWidth =
        spinBox(fraAnimation, "spnWidth", 1, width, defaultAnimationWidth(width), QStringLiteral(" px"));

    auto* holdRow = new QHBoxLayout;
    holdRow->addWidget(chkHold);
    holdRow->addWidget(spnHold);
    auto* animationLayout = new QFormLayout(fraAnimation);
    animationLayout->addRow(optLastDrawing);
    animationLayout->addRow(optAllDrawings);
    animationLayout->addRow(QStringLiteral("&Frames:"), spnFrames);
    animationLayout->addRow(QStringLiteral("&Delay between frames:"), spnDelay);
    animationLayout->addRow(holdRow);
    animationLayout->addRow(QStringLiteral("&Width:"), spnWidth);

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFormat);
    layout->addWidget(fraPng);
    layout->addWidget(fraAnimation);
    layout->addWidget(fraPlot);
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
    updateStates();
    updatePlot();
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
