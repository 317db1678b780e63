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
    addRow(QStringLiteral("&Delay between frames:"), spnDelay, lblDelayRange);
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
