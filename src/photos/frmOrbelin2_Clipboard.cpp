// Copy and paste of the canvas through the clipboard.
#include "mainwindow/frmOrbelin2.h"

#include "forms/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace orbelin {

void frmOrbelin2::mnuCopy_Click() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picDraw->image());
}

void frmOrbelin2::mnuPaste_Click() {
    // The canvas is not replaced under a drawing that is still being traced onto it.
    if (runUnderWay())
        return;
    QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* mime = clipboard->mimeData();
    if (!mime || !mime->hasImage()) {
        commands_->setPaste(false);
        return;
    }
    if (!OfferToSave(SaveQuestion::Paste))
        return;

    // The clipboard may have changed while the question was open, or its picture may not decode:
    // then nothing is pasted and the paste items follow what the clipboard now holds.
    const QImage picture = clipboard->image();
    if (picture.isNull() || !picDraw->setPicture(picture)) {
        refreshPasteItems();
        return;
    }
    CheckScrollable();
    resetDocument(DocumentSource::Clipboard);
    picDraw->move(0, 0);
    state_.CenterX = picDraw->pixelSize().width() * 0.5;
    state_.CenterY = picDraw->pixelSize().height() * 0.5;
    commands_->setPaste(true);
}

} // namespace orbelin
