/*
 * Builds the export dialog's PNG choices as a group box. The first pair of buttons picks the
 * canvas as it is or a smooth redraw, and within the redraw a second pair picks a size by pixel
 * width or by paper and dpi. Every toggle, width, dpi or paper change reruns updateStates, which
 * enables only the widgets the current choice uses and rewrites the size label from outputSize.
 * options() reads the same widgets: it returns nothing for the canvas, and otherwise the output
 * size, samples and transparency.
 */
#include "export/ui/PngOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace orbelin {

namespace {

// Sets the object name and hands the widget back, so each widget is made and named in one
// expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

struct Paper {
    const char* name;
    QPageSize::PageSizeId id;
};
// The combo lists these papers in this order, each with its page size id stored as an int in the
// item data; outputSize casts that data back to a page size id.
constexpr Paper kPapers[] = {{"A4", QPageSize::A4},       {"A3", QPageSize::A3},
                             {"A5", QPageSize::A5},       {"Letter", QPageSize::Letter},
                             {"Legal", QPageSize::Legal}, {"Tabloid", QPageSize::Tabloid}};

} // namespace

PngOptions::PngOptions(QSize canvasSize, QWidget* parent)
    : QGroupBox(QStringLiteral("PNG picture"), parent), canvas_(canvasSize) {
    setObjectName(QStringLiteral("fraPng"));
    optPngCanvas = named(new QRadioButton(QStringLiteral("The can&vas as it is (%1 x %2, hard edges)")
                                              .arg(canvasSize.width())
                                              .arg(canvasSize.height()),
                                          this),
                         "optPngCanvas");
    optPngSmooth = named(new QRadioButton(QStringLiteral("&Redrawn with smooth edges, for print:"), this),
                         "optPngSmooth");
    optPngPixels = named(new QRadioButton(QStringLiteral("Width in pi&xels"), this), "optPngPixels");
    spnPngWidth = named(new QSpinBox(this), "spnPngWidth");
    spnPngWidth->setRange(1, kMaxPrintReadySide);
    // The starting width is four times the canvas width, capped at the largest side; an
    // 800-pixel-wide canvas starts at 3200 if that is within the cap.
    spnPngWidth->setValue(std::min(kMaxPrintReadySide, canvasSize.width() * 4));
    optPngPaper = named(new QRadioButton(QStringLiteral("Paper"), this), "optPngPaper");
    cmbPngPaper = named(new QComboBox(this), "cmbPngPaper");
    for (const Paper& p : kPapers)
        cmbPngPaper->addItem(QString::fromLatin1(p.name), int(p.id));
    spnPngDpi = named(new QSpinBox(this), "spnPngDpi");
    spnPngDpi->setRange(72, 2400);
    spnPngDpi->setValue(300);
    spnPngDpi->setSuffix(QStringLiteral(" dpi"));
    spnPngSamples = named(new QSpinBox(this), "spnPngSamples");
    spnPngSamples->setRange(1, 8);
    spnPngSamples->setValue(kDefaultAntialias);
    chkPngTransparent =
        named(new QCheckBox(QStringLiteral("Transparent &background"), this), "chkPngTransparent");
    lblPngSize = named(new QLabel(this), "lblPngSize");

    auto* grid = new QGridLayout(this);
    grid->addWidget(optPngCanvas, 0, 0, 1, 4);
    grid->addWidget(optPngSmooth, 1, 0, 1, 4);
    grid->addWidget(optPngPixels, 2, 1);
    grid->addWidget(spnPngWidth, 2, 2, 1, 2);
    grid->addWidget(optPngPaper, 3, 1);
    grid->addWidget(cmbPngPaper, 3, 2);
    grid->addWidget(spnPngDpi, 3, 3);
    auto* samplesLabel = new QLabel(QStringLiteral("Samples a pixel (&k each way)"), this);
    samplesLabel->setBuddy(spnPngSamples);
    grid->addWidget(samplesLabel, 4, 1);
    grid->addWidget(spnPngSamples, 4, 2);
    grid->addWidget(chkPngTransparent, 5, 1, 1, 3);
    grid->addWidget(lblPngSize, 6, 1, 1, 3);
    grid->setColumnMinimumWidth(0, 16);
    // Two choices: canvas or smooth, and within smooth the size by pixels or by paper.
    auto* kindButtons = new QButtonGroup(this);
    kindButtons->addButton(optPngCanvas);
    kindButtons->addButton(optPngSmooth);
    auto* sizeButtons = new QButtonGroup(this);
    sizeButtons->addButton(optPngPixels);
    sizeButtons->addButton(optPngPaper);
    optPngCanvas->setChecked(true);
    // Paper is preselected for the size, though it stays disabled until the smooth redraw is
    // chosen.
    optPngPaper->setChecked(true);

    // A toggle fires for both the button turning on and the one turning off, so updateStates may
    // run twice per click; each run sets the same state.
    for (QRadioButton* b : {optPngCanvas, optPngSmooth, optPngPixels, optPngPaper})
        connect(b, &QRadioButton::toggled, this, &PngOptions::updateStates);
    connect(spnPngWidth, &QSpinBox::valueChanged, this, &PngOptions::updateStates);
    connect(spnPngDpi, &QSpinBox::valueChanged, this, &PngOptions::updateStates);
    connect(cmbPngPaper, &QComboBox::currentIndexChanged, this, &PngOptions::updateStates);
    // Run once here so the enabled states and the size label match the defaults before the box is
    // shown.
    updateStates();
}

QSize PngOptions::outputSize() const {
    if (optPngCanvas->isChecked())
        return canvas_;
    // Both branches compute a size from the canvas_ passed in at construction: by pixels, the spin
    // box's width with the largest side as the height bound; by paper, the chosen page at the
    // chosen dpi.
    const QSize wanted = optPngPixels->isChecked()
                             ? fittedSize(canvas_, QSize(spnPngWidth->value(), kMaxPrintReadySide))
                             : paperSize(canvas_, QPageSize::PageSizeId(cmbPngPaper->currentData().toInt()),
                                         spnPngDpi->value());
    // A paper at a high resolution may ask for more than can be made: the largest that can.
    return isPrintReadySize(wanted) ? wanted
                                    : fittedSize(wanted, QSize(kMaxPrintReadySide, kMaxPrintReadySide));
}

std::optional<PrintReadyOptions> PngOptions::options() const {
    if (optPngCanvas->isChecked())
        return std::nullopt;
    return PrintReadyOptions{outputSize(), spnPngSamples->value(), chkPngTransparent->isChecked()};
}

void PngOptions::updateStates() {
    const bool smooth = optPngSmooth->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{optPngPixels, optPngPaper, spnPngSamples, chkPngTransparent})
        w->setEnabled(smooth);
    spnPngWidth->setEnabled(smooth && optPngPixels->isChecked());
    cmbPngPaper->setEnabled(smooth && optPngPaper->isChecked());
    spnPngDpi->setEnabled(smooth && optPngPaper->isChecked());
    // With the canvas chosen, this is the canvas size, so the label still shows a size while the
    // other widgets are disabled.
    const QSize size = outputSize();
    // The note is added whenever either side equals the largest side exactly, whether it was
    // capped to that side or asked for at that size.
    const bool largest = size.width() == kMaxPrintReadySide || size.height() == kMaxPrintReadySide;
    lblPngSize->setText(QStringLiteral("The picture: %1 x %2 pixels%3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(largest ? QStringLiteral(" (the largest that can be made)") : QString()));
}

} // namespace orbelin
