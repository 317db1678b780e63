/*
 * Builds the about dialog from frames and labels placed in twips. Once the controls exist, it
 * fills in the version and the title. The two link labels get this dialog as their event filter,
 * and the filter turns a left click on one into its handler: the web label opens the page and the
 * mail label starts a message. OK accepts the dialog.
 */
#include "about/frmAbout.h"
#include "forms/FormKit.h"
#include "forms/Titles.h"

#include "OrbelinVersion.h"
#include "forms/Icons.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

namespace orbelin {

namespace {

// A frame without a caption: an etched rectangle.
QFrame* frame(QWidget* parent, const char* name) {
    auto* f = named(new QFrame(parent), name);
    // A box shape with a sunken shadow gives the etched outline.
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QLabel* label(QWidget* parent, const char* name, const QString& text,
              Qt::Alignment alignment = Qt::AlignLeft) {
    auto* l = named(new QLabel(text, parent), name);
    // The caller's horizontal alignment is combined with vertical centring, so every label centres
    // its text vertically.
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

void setTextColor(QLabel* l, const QColor& color) {
    // The colour goes into the palette's WindowText role, the role a label's text is drawn in.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
}

} // namespace

frmAbout::frmAbout(const Twips& twips, QWidget* owner) : QDialog(owner), twips_(twips), place(twips) {
    // Frame1 is a little wider than the window was drawn; the window takes its width so that the
    // frame's right edge shows.
    setUpFixedDialog(this, QStringLiteral("frmAbout"), QStringLiteral("About program  "), twips_, 5295, 2730,
                     true, 9.75);

    Frame1 = frame(this, "Frame1");
    place(Frame1, 0, 0, 5295, 2175);
    Frame2 = frame(Frame1, "Frame2");
    place(Frame2, 0, 0, 1260, 1320);
    picIcon = named(new QLabel(Frame2), "picIcon");
    // The picture is made at the pixel width of 915 twips on this screen, and the label then takes
    // the pixmap's own size, so the label matches the picture whatever place() rounds to.
    const QPixmap picture = icons::spiralPicture(twips_.toPxX(915));
    picIcon->setPixmap(picture);
    place(picIcon, 120, 240, 915, 915);
    picIcon->resize(picture.size());

    lblTitle = label(Frame1, "lblTitle", QString(), Qt::AlignHCenter);
    place(lblTitle, 1320, 120, 3885, 480);
    // The font is enlarged from the label's own font, so its family and style are kept.
    QFont big = lblTitle->font();
    big.setPointSizeF(24);
    lblTitle->setFont(big);
    setTextColor(lblTitle, Qt::black);
    lblVersion = label(Frame1, "lblVersion", QStringLiteral("Version"), Qt::AlignHCenter);
    place(lblVersion, 1440, 680, 3765, 225);
    lblDescription = label(Frame1, "lblDescription", kDescription, Qt::AlignHCenter);
    place(lblDescription, 1440, 960, 3765, 255);
    setTextColor(lblDescription, Qt::black);

    Frame3 = frame(Frame1, "Frame3");
    place(Frame3, 0, 1200, 5295, 975);
    // Frame3 lies over the foot of Frame2 and hides it.
    Frame3->setAutoFillBackground(true);
    Label1 = label(Frame3, "Label1", QStringLiteral("Web:"));
    place(Label1, 120, 240, 495, 255);
    LlblWeb = label(Frame3, "LlblWeb", kWebAddress);
    place(LlblWeb, 840, 240, 3495, 255);
    Label3 = label(Frame3, "Label3", QStringLiteral("Email:"));
    place(Label3, 120, 600, 615, 255);
    lblMail = label(Frame3, "lblMail", kMailAddress);
    place(lblMail, 840, 600, 3495, 255);
    // A QLabel has no click signal, so the filter installed here is what makes these two labels
    // act as links.
    for (QLabel* link : {LlblWeb, lblMail}) {
        setTextColor(link, QColor(0, 0, 255));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }

    cmdOk = named(new QPushButton(QStringLiteral("OK"), this), "cmdOk");
    place(cmdOk, 1800, 2280, 1455, 375);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);

    // Runs last because it writes into lblVersion and lblTitle, which must exist by then.
    Form_Load();
}

void frmAbout::Form_Load() {
    // With major 2, minor 1 and revision 0, this reads "Version 2.1.0".
    lblVersion->setText(
        QStringLiteral("Version %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    lblTitle->setText(titles::program());
}

void frmAbout::LlblWeb_Click() {
    QDesktopServices::openUrl(QUrl(kWebAddress));
}

void frmAbout::lblMail_Click() {
    // The address comes from the label's text, followed by an empty subject field.
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("mailto:") + lblMail->text() + QStringLiteral("?Subject=")));
}

void frmAbout::cmdOk_Click() {
    accept();
}

// A link is clicked when the left button is pressed and released over it.
bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* link = static_cast<QWidget*>(watched);
        // A release counts only inside the label, so pressing on a link and dragging off it before
        // letting go opens nothing. The casts rely on the filter being installed only on the two
        // labels and on the event type checked above.
        if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
            if (watched == LlblWeb)
                LlblWeb_Click();
            else if (watched == lblMail)
                lblMail_Click();
        }
    }
    // The event is always passed on, so the label still gets it after a click is handled.
    return QDialog::eventFilter(watched, event);
}

} // namespace orbelin
