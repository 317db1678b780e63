#include "colour/frmColor.h"
#include "forms/FormKit.h"

#include "canvas/PictureBox.h"
#include "colour/ColourPalette.h"
#include "forms/ColorBox.h"
#include "forms/FocusScrollBar.h"
#include "forms/SpiralControls.h"
#include "forms/cdgOrbelin2.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace orbelin {

namespace {

QScrollBar* channelSlider(QWidget* parent, const char* name) {
    auto* s = named(new FocusScrollBar(parent), QString::fromLatin1(name));
    s->setRange(0, 255);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setValue(0);
    return s;
}

} // namespace

frmColor::frmColor(QWidget* owner, SpiralControls& controls, cdgOrbelin2& cdg, SharedState& state,
                   Services& services)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), controls_(controls),
      cdg_(cdg), state_(state), services_(services) {
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Pen color"));
    const Twips& t = services_.twips;
    setFixedSize(t.toPxX(1950), t.toPxY(4215));
    // The same small face as the main window (a window does not inherit its owner's font).
    setFont(formFont(this, 8));

    auto place = [&t](QWidget* w, int left, int top, int width, int height) {
        placeTwips(w, t, left, top, width, height);
    };

    fraColor = named(new QGroupBox(this), QStringLiteral("fraColor"));
    place(fraColor, 0, 0, 1965, 1605);
    for (int index = 0; index < palette::kCount; ++index) {
        const palette::Cell cell = palette::cellOf(index);
        auto* box = named(new ColorBox(fraColor), QStringLiteral("Color(%1)").arg(index));
        place(box, 240 * (cell.column - 1), 120 + 240 * (cell.row - 1), 255, 255);
        box->setBackColor(palette::colorOf(index));
        connect(box, &ColorBox::clicked, this, [this, index] { Color_Click(index); });
        palette_[std::size_t(index)] = box;
    }
    palette_[21]->setToolTip(QStringLiteral("Click to choose color"));
    // The palette takes the keyboard focus as one control; the selected box shows the focus frame.
    fraColor->setFocusPolicy(Qt::StrongFocus);
    fraColor->installEventFilter(this);

    auto label = [&](const char* name, const QString& caption, const QString& tip, int top) {
        auto* l = named(new QLabel(caption, this), QString::fromLatin1(name));
        place(l, 120, top, 1575, 225);
        l->setToolTip(tip);
        return l;
    };
    // Each caption shows its slider's value, from the start on.
    lblRed = label("lblRed", QString(), QStringLiteral("Red color"), 1680);
    hscRed = channelSlider(this, "hscRed");
    place(hscRed, 120, 1920, 1695, 225);
    lblGreen = label("lblGreen", QString(), QStringLiteral("Green color"), 2160);
    hscGreen = channelSlider(this, "hscGreen");
    place(hscGreen, 120, 2400, 1695, 225);
    lblBlue = label("lblBlue", QString(), QStringLiteral("Blue color"), 2640);
    hscBlue = channelSlider(this, "hscBlue");
    place(hscBlue, 120, 2880, 1695, 225);

    picColor = named(new ColorBox(this), QStringLiteral("picColor"));
    place(picColor, 120, 3240, 1695, 375);
    picColor->setToolTip(QStringLiteral("Click to choose custom color"));
    // Tab goes from the palette to the three sliders, the custom colour (Space or Enter opens the
    // colour dialog) and Ok.
    picColor->setFocusPolicy(Qt::StrongFocus);
    cmdOk = named(new QPushButton(QStringLiteral("Ok"), this), QStringLiteral("cmdOk"));
    place(cmdOk, 120, 3720, 1695, 375);
    cmdOk->setToolTip(QStringLiteral("Click to apply color"));

    // Red and green follow their thumbs while they are dragged (the value tracks the thumb, so
    // each move is a change); blue changes only when its thumb is released.
    hscBlue->setTracking(false);
    for (QScrollBar* s : {hscRed, hscGreen, hscBlue})
        connect(s, &QScrollBar::valueChanged, this, [this, s] { slider_Change(s); });
    connect(picColor, &ColorBox::clicked, this, &frmColor::picColor_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmColor::cmdOk_Click);

    fitTitles();
    Form_Load();
}

int frmColor::widthForTitles() {
    // The window system writes the title in about the application's face, in bold with some,
    // beside the window's icon and up to three buttons (each about a line of text high, with
    // margins).
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = 0;
    for (const char* title : {"Pen color", "Start color", "End color", "Background color"})
        widest = qMax(widest, fm.horizontalAdvance(QString::fromLatin1(title)));
    return widest + 6 * fm.height() + 16;
}

void frmColor::fitTitles() {
    // The controls keep their size, in the middle of a window wide enough for its whole title.
    const int designed = width();
    const int wide = qMax(designed, widthForTitles());
    if (wide == designed)
        return;
    const int shift = (wide - designed) / 2;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->x() + shift, child->y());
    setFixedSize(wide, height());
}

void frmColor::Form_Load() {
    for (QScrollBar* s : {hscRed, hscGreen, hscBlue})
        showSliderValue(s);
    picColor->setBackColor(state_.PenColor);
    // The selection starts on the box of the preview colour, else on the top left box.
    selected_ = palette::indexAt(1, 1);
    for (int index = 0; index < palette::kCount; ++index) {
        if (palette::colorOf(index) == state_.PenColor)
            selected_ = index;
    }
}

ColorBox* frmColor::Color(int index) const {
    return index >= 0 && index < palette::kCount ? palette_[std::size_t(index)] : nullptr;
}

ColorValue frmColor::previewColor() const {
    return picColor->BackColor();
}

void frmColor::selectColor(int index) {
    selected_ = index;
    for (int i = 0; i < palette::kCount; ++i)
        palette_[std::size_t(i)]->setMarked(i == selected_ && fraColor->hasFocus());
}

void frmColor::Color_Click(int index) {
    selectColor(index);
    const ColorValue v = Color(index)->BackColor();
    picColor->setBackColor(v);
    // Each slider that moves recomputes the preview from all three; after the last one it is
    // the box's colour again.
    const Channels c = splitChannels(v);
    hscRed->setValue(c.red);
    hscGreen->setValue(c.green);
    hscBlue->setValue(c.blue);
}

void frmColor::slider_Change(QScrollBar* slider) {
    showSliderValue(slider);
    picColor->setBackColor(rgbValue(hscRed->value(), hscGreen->value(), hscBlue->value()));
}

void frmColor::showSliderValue(QScrollBar* slider) {
    const QString value = QString::number(slider->value());
    if (slider == hscRed)
        lblRed->setText(QStringLiteral("Red: ") + value);
    else if (slider == hscGreen)
        lblGreen->setText(QStringLiteral("Green: ") + value);
    else
        lblBlue->setText(QStringLiteral("Blue: ") + value);
}

void frmColor::picColor_Click() {
    cdgOrbelin2& cdg = cdg_;
    cdg.CancelError = true;
    // The colour dialog keeps its own title, whatever the last file dialog was called.
    cdg.DialogTitle.clear();
    if (!cdg.ShowColor())
        return;
    // The sliders stay where they are: their next change replaces this colour.
    picColor->setBackColor(cdg.Color);
}

void frmColor::cmdOk_Click() {
    controls_.setTargetColor(state_.ColorTarget, previewColor());
}

void frmColor::closeEvent(QCloseEvent* event) {
    // Only the program closes it, together with the main window.
    if (event->spontaneous())
        event->ignore();
}

bool frmColor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != fraColor)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        selectColor(selected_);
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            break;
        switch (key->key()) {
        case Qt::Key_Left:
            selectColor(palette::moved(selected_, -1, 0));
            return true;
        case Qt::Key_Right:
            selectColor(palette::moved(selected_, 1, 0));
            return true;
        case Qt::Key_Up:
            selectColor(palette::moved(selected_, 0, -1));
            return true;
        case Qt::Key_Down:
            selectColor(palette::moved(selected_, 0, 1));
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Color_Click(selected_);
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmColor::event(QEvent* event) {
    // Leaving the colour window is a moment the clipboard may have changed elsewhere.
    if (event->type() == QEvent::WindowDeactivate)
        emit deactivated();
    return QWidget::event(event);
}

} // namespace orbelin
