// The example browser: its window, loading the examples file, showing, stepping and deleting.
#include "examples/frmExample.h"
#include "common/SharedState.h"
#include "forms/FormKit.h"
#include "forms/Services.h"
#include "forms/Titles.h"

#include "canvas/PictureBox.h"
#include "forms/Icons.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace orbelin {

namespace {

// Without auto-default, no button of the dialog becomes the default button when it takes the
// focus.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

void setBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// A message over the picture: bold, centred, hidden until needed. Its text stays black when the
// picture box under it is disabled.
QLabel* messageLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = named(new QLabel(text, parent), name);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    setBold(l);
    QPalette p = l->palette();
    // The disabled colour group takes the active text colour, which keeps the text from greying
    // when showNotFound disables PicEx.
    p.setColor(QPalette::Disabled, QPalette::WindowText, p.color(QPalette::Active, QPalette::WindowText));
    l->setPalette(p);
    l->hide();
    return l;
}

// The arrow pictures, faded when the button is disabled.
QIcon arrow(bool forward) {
    QIcon icon = icons::arrowIcon(forward);
    // The disabled picture is the 16 x 16 pixmap drawn again at 35% opacity onto a transparent
    // one.
    const QPixmap normal = icon.pixmap(16, 16);
    QPixmap faded(normal.size());
    faded.fill(Qt::transparent);
    QPainter p(&faded);
    p.setOpacity(0.35);
    p.drawPixmap(0, 0, normal);
    p.end();
    icon.addPixmap(faded, QIcon::Disabled);
    return icon;
}

// A frame title that fits its frame: the face shrinks by half points while it does not.
void fitTitle(QGroupBox* box) {
    QFont f = box->font();
    const int room = box->width() - 12;
    // The loop also stops at 6 points, even if the title still does not fit.
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(box->title()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    box->setFont(f);
}

QImage readPicture(const QString& path) {
    QImageReader reader(path);
    // The format is read from the bytes; a file that is missing or not an image gives a null
    // image, which ShowExample reports.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

} // namespace

frmExample::frmExample(QWidget* owner, SpiralControls& controls, const DrawingRun& run, bool imageExists,
                       SharedState& state, Services& services)
    : QDialog(owner), controls_(controls), run_(run), imageExists_(imageExists), state_(state),
      services_(services), file_(services.appFolder), place(services.twips) {
    setUpFixedDialog(this, QStringLiteral("frmExample"), QStringLiteral("Example "), services_.twips, 4890,
                     5730, false);
    // Because of this attribute, each close() below also deletes the dialog.
    setAttribute(Qt::WA_DeleteOnClose);

    Frame2 = named(new QFrame(this), "Frame2");
    Frame2->setFrameShape(QFrame::NoFrame);
    place(Frame2, 0, 0, 4900, 3780);
    PicEx = named(new PictureBox(services_.twips, Frame2), "PicEx");
    PicEx->setBackColor(kWhite);
    PicEx->moveTwips(0, 120);
    PicEx->setOuterWidth(4830);
    PicEx->setOuterHeight(3630);
    PicEx->setToolTip(QStringLiteral("Completed spiral"));
    // Both messages take the same place over the picture: lblErr when there are no examples,
    // lblErrPic when an example's bitmap cannot be read.
    lblErrPic = messageLabel(PicEx, "lblErrPic", QStringLiteral("Picture not found"));
    place(lblErrPic, 120, 1560, 4575, 255);
    lblErr = messageLabel(PicEx, "lblErr", QStringLiteral("Examples not found"));
    place(lblErr, 120, 1560, 4575, 255);

    cmdPrevious = button(this, "cmdPrevious", QString(), QStringLiteral("Click to see the previous example"));
    cmdPrevious->setIcon(arrow(false));
    place(cmdPrevious, 120, 3840, 1455, 375);
    cmdDel =
        button(this, "cmdDel", QStringLiteral("&Delete"), QStringLiteral("Click to apply this parameters"));
    setBold(cmdDel);
    place(cmdDel, 1680, 3840, 1575, 375);
    cmdNext = button(this, "cmdNext", QString(), QStringLiteral("Click to see the next example"));
    cmdNext->setIcon(arrow(true));
    place(cmdNext, 3360, 3840, 1455, 375);

    Frame1 = named(
        new QGroupBox(QStringLiteral("This spiral was received with the appropriate parameters:"), this),
        "Frame1");
    place(Frame1, 120, 4320, 4695, 855);
    fitTitle(Frame1);
    lstPar = named(new QListWidget(Frame1), "lstPar");
    lstPar->setFont(font());
    // With sorting on, the records show in text order, not in the order the file holds them.
    lstPar->setSortingEnabled(true);
    lstPar->setToolTip(QStringLiteral("Select spiral parameters"));
    place(lstPar, 120, 240, 3015, 450);
    cmdApply = button(Frame1, "cmdApply", QStringLiteral("&Apply"),
                      QStringLiteral("Click to apply this parameters"));
    setBold(cmdApply);
    place(cmdApply, 3240, 240, 1335, 450);

    cmdOk = button(this, "cmdOk", QStringLiteral("&Ok"), QString());
    setBold(cmdOk);
    place(cmdOk, 1740, 5280, 1455, 375);

    connect(cmdNext, &QPushButton::clicked, this, &frmExample::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &frmExample::cmdPrevious_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmExample::cmdDel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmExample::cmdApply_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmExample::cmdOk_Click);

    Form_Load();
}

// Lines_ and scan_ are cleared first, so a file that cannot be read gives an example count of 0
// and the not-found state.
void frmExample::Form_Load() {
    Lines_.clear();
    scan_ = {};
    const ExamplesContents contents = file_.read();
    if (contents.readable) {
        Lines_ = contents.lines;
        scan_ = contents.scan;
    }
    if (!imageExists_)
        cmdApply->setEnabled(false);
    if (ExampleCount() > 0) {
        // ShowExample only appends records, so the list is cleared before it runs.
        lstPar->clear();
        ShowExample();
    } else {
        showNotFound();
    }
}

void frmExample::showNotFound() {
    lblErr->show();
    for (QWidget* w :
         {static_cast<QWidget*>(PicEx), static_cast<QWidget*>(lstPar), static_cast<QWidget*>(cmdApply),
          static_cast<QWidget*>(Frame1), static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(cmdDel),
          static_cast<QWidget*>(cmdPrevious)})
        w->setEnabled(false);
}

void frmExample::ShowExample() {
    if (ExampleCount() == 0)
        return;
    // The file may have lost examples since the index was set (edited outside the program): the
    // first example stands in for one that is no longer there.
    if (state_.ExampleIndex < 1 || state_.ExampleIndex > ExampleCount())
        state_.ExampleIndex = 1;
    const int k = state_.ExampleIndex;
    setWindowTitle(QStringLiteral("Example: ") + QString::number(k));

    // The check above keeps k within 1..count, so starts[k - 1] is always a valid start line.
    const ExampleContent content = readExample(Lines_, scan_.starts[k - 1]);
    // An example with no "file:" line leaves the picture and lblErrPic as the example shown before
    // it left them.
    if (content.bitmapName) {
        const QImage picture = readPicture(file_.bitmapPath(*content.bitmapName));
        if (picture.isNull()) {
            // The box takes its full size again, whatever the example before left it at, so that
            // the message stands inside it.
            PicEx->setPicture(QImage());
            PicEx->setOuterWidth(4830);
            PicEx->setOuterHeight(3630);
            lblErrPic->show();
        } else {
            PicEx->setPicture(picture);
            lblErrPic->hide();
        }
    }
    for (const QString& line : content.recordLines)
        lstPar->addItem(line);
    fitRecordLines();
}

void frmExample::fitRecordLines() {
    QFont face = font();
    const auto widest = [this](const QFont& f) {
        const QFontMetrics m(f);
        int w = 0;
        for (int i = 0; i < lstPar->count(); ++i)
            w = qMax(w, m.horizontalAdvance(lstPar->item(i)->text()));
        return w;
    };
    const auto rowsFit = [this](const QFont& f) {
        // Each row is counted as the face's height plus 2 pixels; when the rows do not fit, a
        // vertical scroll bar takes width from the row.
        return lstPar->count() * (QFontMetrics(f).height() + 2) <= lstPar->contentsRect().height();
    };
    const auto room = [this, &rowsFit](const QFont& f) {
        const int bar = rowsFit(f) ? 0 : lstPar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return lstPar->contentsRect().width() - bar - 6; // the item's own margins
    };
    // Half a point at a time down to a face still readable; past that the list scrolls sideways.
    while (face.pointSizeF() > 6 && widest(face) > room(face))
        face.setPointSizeF(face.pointSizeF() - 0.5);
    lstPar->setFont(face);
    for (int i = 0; i < lstPar->count(); ++i)
        lstPar->item(i)->setToolTip(lstPar->item(i)->text());
}

void frmExample::cmdNext_Click() {
    lstPar->clear();
    // Stepping past the last example wraps to 1. An index of 0 also goes to 1.
    state_.ExampleIndex = state_.ExampleIndex >= ExampleCount() ? 1 : state_.ExampleIndex + 1;
    ShowExample();
}

void frmExample::cmdPrevious_Click() {
    lstPar->clear();
    // Stepping back from 1 wraps to the last example: with 5 examples, index 1 becomes 5.
    state_.ExampleIndex = state_.ExampleIndex <= 1 ? qint16(ExampleCount()) : state_.ExampleIndex - 1;
    ShowExample();
}

void frmExample::cmdDel_Click() {
    const QMessageBox::StandardButton answer =
        services_.prompts->message(this, {QMessageBox::Question, titles::question(),
                                          QStringLiteral("Are you sure that want to delete this example?"),
                                          QMessageBox::Yes | QMessageBox::No});
    if (answer != QMessageBox::Yes)
        return;
    // The file is rewritten from the lines read when the browser loaded; it is not read again.
    const FileStatus status = DelExample(state_.ExampleIndex);
    if (!status) {
        // The file is as it was; the browser stays on the example.
        services_.prompts->message(
            this, {QMessageBox::Warning, titles::question(),
                   QStringLiteral("The example could not be deleted.\n") + status.error, QMessageBox::Ok});
        return;
    }
    // After a deletion, scan_ no longer matches the file, so the browser closes and the next
    // opening starts again at the first example.
    state_.ExampleIndex = 1;
    close();
}

// ordinal is the example's place in file order (the browser's index), not the number on its start
// line.
FileStatus frmExample::DelExample(qint16 ordinal) {
    return file_.remove(Lines_, scan_.starts, ordinal);
}

void frmExample::cmdOk_Click() {
    // Closing also deletes the dialog, because of WA_DeleteOnClose.
    close();
}

} // namespace orbelin
