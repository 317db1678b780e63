// The New command and turning the main window into a fresh document: a blank canvas of a given
// size.
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include "common/Numbers.h"
#include "document/DialogNew.h"
#include "forms/ColorBox.h"
#include "forms/PictureBox.h"

#include <QFrame>
#include <QToolBar>

namespace orbelin {

void frmOrbelin2::mnuNew_Click() {
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return;
    state_.Cleared = false;
    DialogNew dialog(*this);
    services_.showModal(dialog);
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
    CheckScrollable();

    for (QAction* a : {mnuUndo, mnuRedo, mnuAdd, mnuSave, mnuSaveAs, mnuPrint})
        a->setEnabled(false);
    setMenuEnabled(mnuEdit, false);
    setMenuEnabled(mnuCenter, false);
    for (int i : {8, 9, 11})
        Buttons(i)->setEnabled(false);
    picBack->setBackColor(kWhite);
    picDraw->show();
    fradraw->show();
    setMenuEnabled(mnuCenter, true);
    setMenuEnabled(mnuEdit, true);
    for (QAction* a : {mnuAdd, mnuSave, mnuSaveAs, mnuPrint})
        a->setEnabled(true);
    for (int i : {5, 6, 11})
        Buttons(i)->setEnabled(true);
    showPanels();
    picDraw->move(0, 0);

    state_.PhotoMode = false;
    state_.Drawn = false;
    state_.Saved = false;
    state_.HasFile = false;
    state_.Cleared = false;
    state_.SettingCenter = false;
    picDraw->setBackColor(systemColor(SystemColor::Window));
    state_.CenterX = picDraw->pixelSize().width() * 0.5;
    state_.CenterY = picDraw->pixelSize().height() * 0.5;
    state_.DocumentName = name;
    setWindowTitle(titles::document(name));
    showColorWindowBeside();
}

} // namespace orbelin
