// The View menu and the status line: the zoom of the canvas, the preview of the next drawing and
// its readout. All of it is only shown: the view does the work, and nothing reaches the picture.
#include "mainwindow/frmOrbelin2.h"

#include "canvas/CanvasView.h"
#include "canvas/PictureBox.h"
#include "canvas/PreviewCurve.h"
#include "canvas/Zoom.h"
#include "engine/SpiralRecord.h"
#include "forms/Titles.h"

#include <QAction>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

namespace orbelin {

namespace {

const QString kPreviewSetting = QStringLiteral("view/preview");
const QString kFitLargeSetting = QStringLiteral("view/fitLargeNewCanvases");

// The remembered choices: ~/.config/Orbelin/Orbelin.conf. Named here rather than through the
// application's organisation name, which would also move the user's data folder.
QSettings settings() {
    return QSettings(titles::program(), titles::program());
}

} // namespace

void frmOrbelin2::buildStatusLine() {
    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("stbOrbelin"));
    status->setSizeGripEnabled(false);
    // A fixed height, so that the panels above it stand where the layout puts them.
    status->setFixedHeight(services_.twips.toPxY(kStatusLineTwips));
    lblNextDrawing = new QLabel(status);
    lblNextDrawing->setObjectName(QStringLiteral("lblNextDrawing"));
    lblNextDrawing->setToolTip(QStringLiteral("The drawing Start would make"));
    lblZoom = new QLabel(status);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    lblZoom->setToolTip(QStringLiteral("Zoom"));
    status->addWidget(lblNextDrawing, 1);
    status->addPermanentWidget(lblZoom);
    // Like the panels, the status line comes with the first image.
    status->hide();
    showZoom(view_->zoom());

    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(0);
    connect(previewTimer_, &QTimer::timeout, this, &frmOrbelin2::showNextDrawing);

    const bool shown = settings().value(kPreviewSetting, true).toBool();
    mnuPreview->setChecked(shown);
    view_->setPreviewShown(shown);
    mnuFitLarge->setChecked(settings().value(kFitLargeSetting, false).toBool());
}

void frmOrbelin2::refreshPreview() {
    if (previewTimer_ && !previewTimer_->isActive())
        previewTimer_->start();
}

void frmOrbelin2::showNextDrawing() {
    if (!imageExists())
        return;
    const SpiralParameters next = parameters(state_.SpiralType);
    view_->setNextDrawing(next);
    QString readout = readoutText(drawingFacts(next));
    if (next.isShaped()) {
        // A curve its kind cannot draw (a wheel too large for its track) says why.
        QString why;
        if (!readStrictRecord(recordText(next), why))
            readout = QStringLiteral("Nothing to draw: ") + why;
    }
    lblNextDrawing->setText(readout);
}

void frmOrbelin2::showZoom(double factor) {
    lblZoom->setText(zoom::percentText(factor));
}

void frmOrbelin2::mnuZoomIn_Click() {
    view_->zoomIn();
}

void frmOrbelin2::mnuZoomOut_Click() {
    view_->zoomOut();
}

void frmOrbelin2::mnuZoomFit_Click() {
    view_->zoomToFit();
}

void frmOrbelin2::mnuZoomActual_Click() {
    view_->zoomActual();
}

void frmOrbelin2::mnuPreview_Click() {
    const bool shown = mnuPreview->isChecked();
    view_->setPreviewShown(shown);
    settings().setValue(kPreviewSetting, shown);
    refreshPreview();
}

void frmOrbelin2::mnuFitLarge_Click() {
    settings().setValue(kFitLargeSetting, mnuFitLarge->isChecked());
}

} // namespace orbelin
