// The New command and turning the main window into a fresh document: a blank canvas of a given
// size.
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "common/Numbers.h"
#include "document/DialogNew.h"
#include "forms/ColorBox.h"

#include <QFrame>
#include <QToolBar>

namespace orbelin {

void frmOrbelin2::mnuNew_Click() {
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return;
    document_->newCommandGoesAhead();
    DialogNew dialog(services_, this);
    connect(&dialog, &DialogNew::sizeChosen, this, &frmOrbelin2::MakeNewImage);
    bool made = false;
    connect(&dialog, &DialogNew::sizeChosen, this, [&made] { made = true; });
    services_.showModal(dialog);
    // A canvas larger than the view shows the spiral's centre, or is fitted, as View says.
    if (made)
        view_->showNewCanvas(mnuFitLarge->isChecked());
}

void frmOrbelin2::MakeNewImage(double widthTwips, double heightTwips, const QString& name) {
    state_.ScrollableX = false;
    state_.ScrollableY = false;

    picDraw->setPicture(QImage());
    picDraw->clear();
    // A side that comes to less than one pixel gets one pixel, so that the canvas can always be
    // drawn on, saved, copied and printed.
    const Twips& t = services_.twips;
    picDraw->setOuterWidth(qMax(roundHalfEven(widthTwips), t.fromPxX(1)));
    picDraw->setOuterHeight(qMax(roundHalfEven(heightTwips), t.fromPxY(1)));
    view_->zoomActual();
    CheckScrollable();

    // The Background color box shows the colour the canvas is filled with below, the theme's
    // window colour (white in a light theme, dark grey in a dark one).
    picBack->setBackColor(resolveColorValue(systemColor(SystemColor::Window), picDraw->palette()));
    picDraw->show();
    fradraw->show();
    document_->reset(DocumentSource::Blank, name);
    showPanels();
    picDraw->move(0, 0);

    picDraw->setBackColor(systemColor(SystemColor::Window));
    // The blank canvas as it now stands starts the document's history.
    document_->startHistory();
    centerOnPicture();
    showColorWindowBeside();
}

} // namespace orbelin
