// The example browser: setting a chosen record into the main window's controls.
#include "engine/SpiralRecord.h"
#include "examples/frmExample.h"
#include "forms/ColorBox.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

namespace orbelin {

void frmExample::cmdApply_Click() {
    // The controls are locked while a spiral is drawn, and the run reads the pen colour as it draws.
    if (main_.runUnderWay()) {
        services_.prompts->message(this,
                                   {QMessageBox::Information, titles::question(),
                                    QStringLiteral("The parameters can be applied when the spiral is drawn."),
                                    QMessageBox::Ok});
        return;
    }
    const QList<QListWidgetItem*> selected = lstPar->selectedItems();
    if (selected.isEmpty()) {
        services_.prompts->message(
            this, {QMessageBox::NoIcon, titles::question(),
                   QStringLiteral("You should select parameters of a spiral, which you want to draw"),
                   QMessageBox::Ok});
        return;
    }
    const SpiralParameters record = readRecordLine(selected.first()->text());
    // Any type other than simple is a gradient; the shared state only ever holds 1 or 2.
    state_.SpiralType = record.type == 1 ? 1 : 2;
    CmdClick();

    main_.hscOuter->setValue(record.outer);
    main_.hscInner->setValue(record.inner);
    main_.hscOffset->setValue(record.offset);
    (record.outside ? main_.optOuter : main_.optInner)->setChecked(true);
    main_.hscWidth->setValue(record.penWidth);

    if (state_.SpiralType == 1) {
        state_.PenColor = record.color1;
        main_.picPen->setBackColor(record.color1);
    } else {
        state_.StartColor = record.color1;
        main_.picStart->setBackColor(record.color1);
        state_.EndColor = record.color2;
        main_.picEnd->setBackColor(record.color2);
    }
}

void frmExample::CmdClick() {
    frmOrbelin2& m = main_;
    const bool simple = state_.SpiralType == 1;
    // Choosing the option as a click does runs the type switch of the colour targets, once.
    QRadioButton* option = simple ? m.optSimple : m.opt3D;
    if (!option->isChecked())
        option->click();

    m.lblPen->setEnabled(simple);
    m.picPen->setEnabled(simple);
    for (QWidget* w : {static_cast<QWidget*>(m.lblStart), static_cast<QWidget*>(m.lblEnd),
                       static_cast<QWidget*>(m.picStart), static_cast<QWidget*>(m.picEnd)})
        w->setEnabled(!simple);
    m.hscWidth->setMinimum(simple ? 1 : 3);

    // The colour target follows the type, as a click on the pen or start box moves it.
    if (simple && (state_.ColorTarget == ColorTarget::Start || state_.ColorTarget == ColorTarget::End))
        m.picPen_Click();
    else if (!simple && state_.ColorTarget == ColorTarget::Pen)
        m.picStart_Click();
}

} // namespace orbelin
