/*
 * Builds a fixed-size dialog that asks about one numbered slide file that already exists and
 * writes the answer into the caller's replies. The constructor lays out the icon, the question and
 * four buttons in twips, wires each button to its handler and fills in the question last. Each
 * handler sets only its own flag and accepts, so the caller tells the answers apart by the flags.
 */
#include "slides/DialogOverwrite.h"
#include "forms/FormKit.h"
#include "forms/Titles.h"

#include "slides/SlideFrames.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace orbelin {

DialogOverwrite::DialogOverwrite(OverwriteReplies& reply, int frame, const Twips& twips, QWidget* owner)
    : QDialog(owner), reply_(reply), twips_(twips), place(twips) {
    setUpFixedDialog(this, QStringLiteral("DialogOverwrite"), titles::slideQuestion(), twips_, 5430, 1500);

    imgIcon = named(new QLabel(this), "imgIcon");
    const int iconSize = twips_.toPxX(480);
    // The icon is 480 twips square, turned into pixels along x and used for both sides.
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize, iconSize));
    place(imgIcon, 180, 180, 480, 480);

    Label1 = named(new QLabel(this), "Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(Label1, 840, 180, 4410, 480);

    cmdYes = named(new QPushButton(QStringLiteral("&Yes"), this), "cmdYes");
    place(cmdYes, 180, 900, 1155, 375);
    cmdYestoAll = named(new QPushButton(QStringLiteral("Y&es to all"), this), "cmdYestoAll");
    place(cmdYestoAll, 1455, 900, 1155, 375);
    cmdNo = named(new QPushButton(QStringLiteral("&No"), this), "cmdNo");
    place(cmdNo, 2820, 900, 1155, 375);
    cmdNoToAll = named(new QPushButton(QStringLiteral("N&o to all"), this), "cmdNoToAll");
    place(cmdNoToAll, 4095, 900, 1155, 375);

    connect(cmdYes, &QPushButton::clicked, this, &DialogOverwrite::cmdYes_Click);
    connect(cmdYestoAll, &QPushButton::clicked, this, &DialogOverwrite::cmdYestoAll_Click);
    connect(cmdNo, &QPushButton::clicked, this, &DialogOverwrite::cmdNo_Click);
    connect(cmdNoToAll, &QPushButton::clicked, this, &DialogOverwrite::cmdNoToAll_Click);

    // Enter keeps the file: the button that loses nothing has the focus.
    cmdNo->setDefault(true);
    cmdNo->setFocus();

    // Runs once the label exists, since it writes the question into it.
    Form_Load(frame);
}

void DialogOverwrite::Form_Load(int frame) {
    Label1->setText(overwriteQuestionText(frame));
}

void DialogOverwrite::cmdYes_Click() {
    // Flags are only ever set here, never cleared, so replies reused for several questions keep
    // earlier answers unless the caller resets them.
    reply_.Yes = true;
    // Every answer ends the dialog as accepted, so the dialog's result alone does not tell Yes
    // from No.
    accept();
}

void DialogOverwrite::cmdYestoAll_Click() {
    reply_.YesToAll = true;
    accept();
}

void DialogOverwrite::cmdNo_Click() {
    reply_.No = true;
    accept();
}

void DialogOverwrite::cmdNoToAll_Click() {
    reply_.NoToAll = true;
    accept();
}

} // namespace orbelin
