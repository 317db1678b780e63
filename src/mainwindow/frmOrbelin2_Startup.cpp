// The main window's start: the controls and the shared state at their defaults.
#include "mainwindow/frmOrbelin2.h"

#include "document/DrawingsPanel.h"
#include "forms/ParameterPanel.h"

#include <QDockWidget>

#include "common/Numbers.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>

namespace orbelin {

void frmOrbelin2::Form_Load() {
    // The main window cannot be made smaller than 564 pixels wide, and 564 pixels high plus the
    // parameter panel's head rows (the curve's kind, its colouring and its repeats).
    setMinimumSize(kMinimumClient + panelRoom(),
                   kMinimumClient + services_.twips.toPxY(ParameterPanel::kHeadTwips));
    state_.Exiting = false;

    // Before an image exists there is nothing to undo, save or print.
    document_->reset(DocumentSource::None);

    hscOuter->setValue(72);
    hscInner->setValue(16);
    hscOffset->setValue(40);
    hscWidth->setValue(3);
    optInner->setChecked(true);

    cmbScale->clear();
    cmbScale->addItems({QStringLiteral("500%"), QStringLiteral("200%"), QStringLiteral("150%"),
                        QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%"),
                        QStringLiteral("25%"), QStringLiteral("10%")});
    cmbScale->setCurrentIndex(-1);
    cmbScale->setEditText(QStringLiteral("100%"));

    refreshPasteItems();

    state_.SlidesOn = false;
    hscSlide->setValue(0);

    state_.ScalePercent = 100;
    state_.SlideCount = 10;
    state_.ExampleIndex = 1;
    state_.SpiralType = 1;
    state_.ColorTarget = ColorTarget::Pen;
    state_.SlideFolder = services_.appFolder + QStringLiteral("/record");
    state_.PenColor = kBlack;
    state_.EndColor = kWhite;
    state_.StartColor = kBlack;
    state_.OverwriteReply = {};

    sliderCaption(hscInner, hscInner->value());
    sliderCaption(hscOuter, hscOuter->value());
    sliderCaption(hscOffset, hscOffset->value());

    // A shown Drawings panel adds its width, so that the canvas frame keeps its room.
    resize(services_.twips.toPxX(8475) + panelRoom(),
           services_.twips.toPxY(8475 + ParameterPanel::kHeadTwips));
}

} // namespace orbelin
