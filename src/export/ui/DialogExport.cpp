#include "export/ui/DialogExport.h"

#include "forms/CheckedSpinBox.h"
#include "forms/Prompts.h"
#include "forms/Titles.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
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
    auto* formatLayout = new QVBoxLayout(fraFormat);
    for (QRadioButton* b : {optSvg, optPng, optAnimation})
        formatLayout->addWidget(b);
    optSvg->setChecked(true);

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
    spnWidth = named(new CheckedSpinBox(fraAnimation), "spnWidth");
    spnWidth->setAllowedRange(1, width);
    spnWidth->setValue(defaultAnimationWidth(width));
    spnWidth->setSuffix(QStringLiteral(" px"));
    lblWidthRange =
        named(new QLabel(QStringLiteral("from 1 to %1 px").arg(width), fraAnimation), "lblWidthRange");

    auto* holdRow = new QHBoxLayout;
    holdRow->addWidget(chkHold);
    holdRow->addWidget(spnHold);
    auto* animationLayout = new QFormLayout(fraAnimation);
    animationLayout->addRow(optLastDrawing);
    animationLayout->addRow(optAllDrawings);
    animationLayout->addRow(QStringLiteral("&Frames:"), spnFrames);
    animationLayout->addRow(QStringLiteral("&Delay between frames:"), spnDelay);
    animationLayout->addRow(holdRow);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(spnWidth);
    widthRow->addWidget(lblWidthRange);
    auto* widthLabel = new QLabel(QStringLiteral("&Width:"), fraAnimation);
    widthLabel->setBuddy(spnWidth);
    animationLayout->addRow(widthLabel, widthRow);

    cmdOK = named(new QPushButton(QStringLiteral("OK"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFormat);
    layout->addWidget(fraAnimation);
    layout->addLayout(buttons);

    // An animation needs a drawing to grow.
    optAnimation->setEnabled(drawings > 0);
    optAllDrawings->setEnabled(drawings > 1);
    connect(optAnimation, &QRadioButton::toggled, this, &DialogExport::updateStates);
    connect(chkHold, &QCheckBox::toggled, this, &DialogExport::updateStates);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the width box checks it, once the move of the focus is over; not when the focus went
    // to Cancel (the value is going to be dropped) or is back in the box (OK checked it already).
    connect(spnWidth, &CheckedSpinBox::left, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !spnWidth->hasFocus() && focusWidget() != cmdCancel &&
                optAnimation->isChecked())
                checkWidth();
        });
    });
    updateStates();
}

bool DialogExport::checkWidth() {
    if (spnWidth->inAllowedRange())
        return true;
    prompts_.message(this,
                     {QMessageBox::Warning, titles::question(),
                      QStringLiteral("The width of the animation must be from %1 to %2 pixels; %3 is not.")
                          .arg(spnWidth->allowedMinimum())
                          .arg(spnWidth->allowedMaximum())
                          .arg(spnWidth->value()),
                      QMessageBox::Ok});
    spnWidth->setFocus(Qt::OtherFocusReason);
    spnWidth->selectAll();
    return false;
}

void DialogExport::accept() {
    if (optAnimation->isChecked() && !checkWidth())
        return;
    QDialog::accept();
}

void DialogExport::updateStates() {
    fraAnimation->setEnabled(optAnimation->isChecked());
    spnHold->setEnabled(chkHold->isChecked());
}

ExportFormat DialogExport::format() const {
    if (optAnimation->isChecked())
        return ExportFormat::Animation;
    return optPng->isChecked() ? ExportFormat::Png : ExportFormat::Svg;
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
