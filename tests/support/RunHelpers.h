#pragma once

#include "MainWindowFixture.h"

#include "canvas/PictureBox.h"
#include "engine/SpiralRun.h"
#include "export/ExportScene.h"
#include "forms/ColorBox.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace orbelin::test {

// Sets the controls and the shared state as the user would leave them for `s`.
inline void setSpiral(frmOrbelin2& w, const SpiralParameters& s) {
    SharedState& st = w.state();
    st.SpiralType = quint8(s.type);
    w.hscOuter->setValue(s.outer);
    w.hscInner->setValue(s.inner);
    (s.outside ? w.optOuter : w.optInner)->setChecked(true);
    w.hscOffset->setValue(s.offset);
    w.hscWidth->setValue(s.penWidth);
    st.ScalePercent = s.scalePercent;
    // The boxes and options show what the colour window would have set.
    (s.type == 2 ? w.opt3D : w.optSimple)->setChecked(true);
    if (s.type == 2) {
        w.picStart->setBackColor(s.color1);
        w.picEnd->setBackColor(s.color2);
    } else {
        st.PenColor = s.color1;
        w.picPen->setBackColor(s.color1);
    }
}

// A gradient spiral of the default radii: `width` passes from `from` to `to`.
inline SpiralParameters gradient(int width, ColorValue from, ColorValue to) {
    SpiralParameters s;
    s.type = 2;
    s.penWidth = width;
    s.color1 = from;
    s.color2 = to;
    return s;
}

// What the engine draws for `s` over `canvas`, centred where the window's centre is.
inline QImage engineDrawing(frmOrbelin2& w, QImage canvas, const SpiralParameters& s) {
    SpiralParameters r = s;
    r.color1 = resolveColorValue(s.color1, w.palette());
    r.color2 = resolveColorValue(s.color2, w.palette());
    r.centerX = w.state().CenterX;
    r.centerY = w.state().CenterY;
    drawSpiralRun(canvas, r);
    return canvas;
}

inline QStringList records(const frmOrbelin2& w) {
    QStringList list;
    for (int i = 0; i < w.lstExamples->count(); ++i)
        list << w.lstExamples->item(i)->text();
    return list;
}

// A deep copy of the canvas as it stands.
inline QImage canvasCopy(const frmOrbelin2& w) {
    return w.picDraw->image().copy();
}

// The document drawn afresh by the one renderer, from its drawings alone: what the canvas must show.
inline QImage documentRender(frmOrbelin2& w) {
    return renderScene(w.document().scene());
}

// Whether the canvas shows exactly the render of its document.
inline bool canvasIsDocument(frmOrbelin2& w) {
    return canvasCopy(w) == documentRender(w);
}

inline void pressStart(frmOrbelin2& w) {
    QTest::mouseClick(w.cmdStart, Qt::LeftButton);
}

// Undo and Redo: the menu item and the toolbar button together.
inline bool undoEnabled(const frmOrbelin2& w) {
    return w.mnuUndo->isEnabled() && w.Buttons(ToolbarButton::Undo)->isEnabled();
}
inline bool undoDisabled(const frmOrbelin2& w) {
    return !w.mnuUndo->isEnabled() && !w.Buttons(ToolbarButton::Undo)->isEnabled();
}
inline bool redoEnabled(const frmOrbelin2& w) {
    return w.mnuRedo->isEnabled() && w.Buttons(ToolbarButton::Redo)->isEnabled();
}
inline bool redoDisabled(const frmOrbelin2& w) {
    return !w.mnuRedo->isEnabled() && !w.Buttons(ToolbarButton::Redo)->isEnabled();
}

} // namespace orbelin::test
