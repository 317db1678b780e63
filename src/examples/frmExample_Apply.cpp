// The example browser: setting a chosen record into the main window's controls.
#include "common/SharedState.h"
#include "engine/SpiralRecord.h"
#include "examples/frmExample.h"
#include "forms/Services.h"
#include "forms/SpiralControls.h"
#include "forms/Titles.h"
#include "run/DrawingRun.h"

#include <QListWidget>

namespace orbelin {

void frmExample::cmdApply_Click() {
    // The controls are locked while a spiral is drawn, and the run reads the pen colour as it draws.
    if (run_.underWay()) {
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
    controls_.applyRecord(readRecordLine(selected.first()->text()));
}

} // namespace orbelin
