// Turning the main window into a fresh document: a blank canvas of a given size.
#include "mainwindow/frmOrbelin2.h"

#include "common/Numbers.h"
#include "mainwindow/ColorBox.h"
#include "mainwindow/PictureBox.h"

#include <QFrame>
#include <QToolBar>

namespace orbelin {

void frmOrbelin2::MakeNewImage(double widthTwips, double heightTwips, const QString& name) {
    state_.ScrollableX = false;
    state_.ScrollableY = false;

    picDraw->setPicture(QImage());
    picDraw->clear();
    picDraw->setOuterWidth(roundHalfEven(widthTwips));
    picDraw->setOuterHeight(roundHalfEven(heightTwips));
    CheckScrollable();

    for (QAction* a : {mnuUndo, mnuRedo})
        a->setEnabled(false);
    for (int i : {8, 9})
        Buttons(i)->setEnabled(false);
    picBack->setBackColor(kWhite);
    picDraw->show();
    fradraw->show();
    for (QAction* a : {mnuAdd, mnuSave, mnuSaveAs, mnuPrint})
        a->setEnabled(true);
    setMenuEnabled(mnuCenter, true);
    setMenuEnabled(mnuEdit, true);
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
    CheckScrollable();
    state_.CenterX = picDraw->pixelSize().width() * 0.5;
    state_.CenterY = picDraw->pixelSize().height() * 0.5;
    state_.DocumentName = name;
    setWindowTitle(QStringLiteral("Orbelin - ") + name);
    showColorWindowBeside();
}

} // namespace orbelin
