// File, Open design: a picture Orbelin wrote (PNG, SVG or GIF) opened again as an editable drawing.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/PictureBox.h"
#include "common/Twips.h"
#include "document/Document.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "forms/ColorBox.h"
#include "forms/Prompts.h"
#include "forms/Titles.h"
#include "photos/Photos.h"

#include <QFileInfo>

namespace orbelin {

void frmOrbelin2::mnuOpenDesign_Click() {
    // Like a photo, a design replaces the canvas: not while a drawing or a picture is under way.
    if (runUnderWay() || photos_->reading())
        return;
    cdg.CancelError = true;
    cdg.FileName.clear();
    cdg.Filter = QStringLiteral("Pictures Orbelin wrote|*.png;*.svg;*.gif|All files|*");
    cdg.DialogTitle = QStringLiteral("Open design");
    if (!cdg.ShowOpen() || cdg.FileName.isEmpty())
        return;
    openDesignFile(cdg.FileName);
}

void frmOrbelin2::openDesignFile(const QString& path) {
    if (runUnderWay() || photos_->reading())
        return;
    const DesignRead read = readDesignFile(path);
    if (!read.design) {
        services_.prompts->message(
            this, {QMessageBox::Warning, titles::question(), read.error, QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    // A design that takes long to draw holds the window meanwhile: the person decides first.
    if (const DesignWork work = designWork(*read.design); work.beyondLimit()) {
        const QMessageBox::StandardButton answer = services_.prompts->message(
            this,
            {QMessageBox::Question, titles::question(),
             QStringLiteral("The design %1 asks for %2.\nThe window will wait until it is drawn. Draw it?")
                 .arg(QFileInfo(path).fileName(), work.summary()),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
        if (answer != QMessageBox::Yes)
            return;
    }
    if (imageExists() && !OfferToSave(SaveQuestion::Closing))
        return;
    document_->newCommandGoesAhead();
    openDesign(*read.design, QFileInfo(path).completeBaseName());
    // The document is the picture the design came from: its name and folder are Save's and Export's.
    document_->designOpened(path);
    rememberRecent(RecentKind::Design, path);
    if (read.design->hadPicture)
        services_.prompts->message(
            this,
            {QMessageBox::Information, titles::question(),
             QStringLiteral("The drawings were made on a photo or a pasted picture, which the design does "
                            "not keep.\nThey are drawn again on a plain canvas of the background colour."),
             QMessageBox::Ok, QMessageBox::Ok});
}

void frmOrbelin2::openDesign(const Design& design, const QString& name) {
    const Twips& t = services_.twips;
    MakeNewImage(t.fromPxX(design.size.width()), t.fromPxY(design.size.height()), name);
    const ColorValue background = fromQRgb(design.background);
    picBack->setBackColor(background);
    picDraw->setBackColor(background);
    // The design's canvas starts the history; its drawings are drawn from the document.
    document_->startHistory();
    document_->openDrawings(design.drawings);
}

} // namespace orbelin
