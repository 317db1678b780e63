#include "document/DialogNew.h"
#include "forms/EditingKeys.h"
#include "forms/FormKit.h"
#include "forms/Titles.h"

#include "common/Numbers.h"
#include "document/NewImageSize.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orbelin {

namespace {

// The character a key press types, as the size fields' filter sees it: the control character of
// Ctrl+letter, backspace, or the first character of the typed text; -1 for a key that types
// nothing (arrows, Delete, Home...) or that the dialog itself handles (Enter, Esc, Tab).
int typedCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (mods & Qt::AltModifier)
        return -1; // mnemonics and menu keys
    if ((mods & Qt::ControlModifier) && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
        return key.key() - Qt::Key_A + 1;
    const QString text = key.text();
    if (text.isEmpty())
        return -1;
    return text.at(0).unicode();
}

} // namespace

DialogNew::DialogNew(Services& services, QWidget* parent)
    : QDialog(parent), services_(services), twips_(services.twips), place(services.twips) {
    setUpFixedDialog(this, QStringLiteral("DialogNew"), QStringLiteral("New bitmap"), twips_, 4575, 2745);

    Label1 = named(new QLabel(QStringLiteral("&Name:"), this), "Label1");
    place(Label1, 360, 360, 615, 255);
    Label1->setFont(formFont(Label1, 9.75));
    txtName = named(new QLineEdit(QStringLiteral("Untitled"), this), "txtName");
    place(txtName, 1080, 360, 3135, 315);
    txtName->setToolTip(QStringLiteral("Input file name"));
    Label1->setBuddy(txtName);

    Frame1 = named(new QGroupBox(QStringLiteral("Image Size:"), this), "Frame1");
    place(Frame1, 240, 720, 4095, 1215);
    Frame1->setFont(formFont(Frame1, 9.75));
    const QFont small = font();

    lblWidth = named(new QLabel(QStringLiteral("&Width:"), Frame1), "lblWidth");
    place(lblWidth, 480, 360, 495, 225);
    txtWidthSize = named(new QLineEdit(QStringLiteral("320"), Frame1), "txtWidthSize");
    place(txtWidthSize, 1200, 360, 975, 285);
    lblHeight = named(new QLabel(QStringLiteral("&Height:"), Frame1), "lblHeight");
    place(lblHeight, 480, 765, 495, 255);
    txtHeightSize = named(new QLineEdit(QStringLiteral("240"), Frame1), "txtHeightSize");
    place(txtHeightSize, 1200, 720, 975, 285);
    cmbParameter = named(new QComboBox(Frame1), "cmbParameter");
    place(cmbParameter, 2520, 480, 1335, 315);
    cmbParameter->setToolTip(QStringLiteral("Select unit"));
    for (QLabel* l : {lblWidth, lblHeight}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(small);
        // The labels keep their right edge and grow to the left when the face needs more room.
        const int need = l->sizeHint().width();
        if (need > l->width())
            l->setGeometry(l->x() + l->width() - need, l->y(), need, l->height());
    }
    lblWidth->setBuddy(txtWidthSize);
    lblHeight->setBuddy(txtHeightSize);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblWidth, txtWidthSize, lblHeight, txtHeightSize, cmbParameter})
        w->setFont(small);
    for (QLineEdit* field : {txtWidthSize, txtHeightSize})
        field->installEventFilter(this);

    OKButton = named(new QPushButton(QStringLiteral("Ok"), this), "OKButton");
    place(OKButton, 840, 2160, 1215, 375);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    CancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    place(CancelButton, 2520, 2160, 1215, 375);
    CancelButton->setAutoDefault(false);

    setTabOrder(txtName, txtWidthSize);
    setTabOrder(txtWidthSize, txtHeightSize);
    setTabOrder(txtHeightSize, cmbParameter);
    setTabOrder(cmbParameter, OKButton);
    setTabOrder(OKButton, CancelButton);
    txtName->setFocus();

    connect(cmbParameter, &QComboBox::activated, this, [this] { cmbParameter_Click(); });
    connect(OKButton, &QPushButton::clicked, this, &DialogNew::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &DialogNew::CancelButton_Click);

    Form_Load();
}

void DialogNew::Form_Load() {
    cmbParameter->addItems({QStringLiteral("pixels"), QStringLiteral("cm"), QStringLiteral("inches")});
    PrevUnitMode = ScaleUnit::Pixels;
    UnitMode = ScaleUnit::Pixels;
    cmbParameter->setCurrentIndex(0);
    cmbParameter_Click();
}

void DialogNew::cmbParameter_Click() {
    const std::optional<ScaleUnit> unit = unitFromText(cmbParameter->currentText());
    if (!unit)
        return;
    UnitMode = *unit;
    txtHeightSize->setText(convertSizeText(txtHeightSize->text(), PrevUnitMode, UnitMode, twips_, false));
    txtWidthSize->setText(convertSizeText(txtWidthSize->text(), PrevUnitMode, UnitMode, twips_, true));
    PrevUnitMode = UnitMode;
}

int DialogNew::txtSize_KeyPress(int keyAscii) {
    return sizeKeyAccepted(keyAscii) ? keyAscii : 0;
}

bool DialogNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == txtWidthSize || watched == txtHeightSize)) {
        // The keys that edit text (Ctrl+A, Ctrl+X, Ctrl+V, Ctrl+Z...) do so here as in any field;
        // a paste brings only the characters a size may hold.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            QString pasted;
            for (const QChar c : QApplication::clipboard()->text())
                if (c.unicode() != 8 && sizeKeyAccepted(c.unicode()))
                    pasted += c;
            static_cast<QLineEdit*>(watched)->insert(pasted);
            return true;
        }
        const int code = isTextEditingKey(*key) ? -1 : typedCharacter(*key);
        if (code >= 0 && txtSize_KeyPress(code) == 0)
            return true; // the key is dropped
    }
    return QDialog::eventFilter(watched, event);
}

void DialogNew::OKButton_Click() {
    const QString width = txtWidthSize->text();
    const QString height = txtHeightSize->text();
    const SizeVerdict verdict = checkNewImageFields(width, height, UnitMode, twips_);
    if (verdict != SizeVerdict::Fits) {
        MessageQuestion q;
        q.icon = QMessageBox::Critical;
        q.title = titles::program();
        q.text = sizeVerdictMessage(verdict);
        q.buttons = QMessageBox::Ok;
        services_.prompts->message(this, q);
        // A side over the limit is set to the limit; a side too small to make a pixel is left as
        // typed. The first refused field takes the focus, its text selected for typing over.
        const SizeVerdict over = checkNewImageSize(leadingNumber(width), leadingNumber(height), UnitMode);
        const QString limit = QString::number(newImageLimit(UnitMode));
        if (over == SizeVerdict::HeightOver || over == SizeVerdict::BothOver)
            txtHeightSize->setText(limit);
        if (over == SizeVerdict::WidthOver || over == SizeVerdict::BothOver)
            txtWidthSize->setText(limit);
        QLineEdit* refused = verdict == SizeVerdict::HeightOver ? txtHeightSize : txtWidthSize;
        refused->setFocus(Qt::OtherFocusReason);
        refused->selectAll();
        return;
    }

    if (const std::optional<ScaleUnit> unit = unitFromText(cmbParameter->currentText()))
        UnitMode = *unit;
    const double heightTwips = sizeFieldTwips(txtHeightSize->text(), UnitMode, twips_, false);
    const double widthTwips = sizeFieldTwips(txtWidthSize->text(), UnitMode, twips_, true);
    const QString name = txtName->text();
    // The dialog closes before the canvas is remade, so that the colour window, shown last, comes
    // up over a main window that is no longer blocked.
    accept();
    emit sizeChosen(widthTwips, heightTwips, name);
}

void DialogNew::CancelButton_Click() {
    reject();
}

} // namespace orbelin
