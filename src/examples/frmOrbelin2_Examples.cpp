// The Examples menu: viewing the library and adding the current drawing to it.
#include "examples/AddExample.h"
#include "examples/frmExample.h"
#include "forms/PictureBox.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"
#include "run/DrawingRun.h"

#include <QListWidget>

namespace orbelin {

frmExample* frmOrbelin2::exampleBrowser() const {
    // A browser that was closed is hidden until it is deleted; only a shown one counts.
    for (frmExample* b : findChildren<frmExample*>(Qt::FindDirectChildrenOnly))
        if (!b->isHidden())
            return b;
    return nullptr;
}

void frmOrbelin2::showExampleBrowser(bool reread) {
    if (frmExample* open = exampleBrowser()) {
        if (!reread) {
            open->raise();
            open->activateWindow();
            return;
        }
        open->close();
    }
    // Owned by the main window, so that it closes with it.
    auto* browser = new frmExample(this, *this, *run_, imageExists(), state_, services_);
    browser->show();
}

void frmOrbelin2::mnuView_Click() {
    showExampleBrowser(false);
}

void frmOrbelin2::mnuAdd_Click() {
    const QString title = titles::question();
    Prompts& prompts = *services_.prompts;
    if (state_.PhotoMode) {
        const auto answer = prompts.message(
            this, {QMessageBox::Question, title,
                   QStringLiteral("For adding an example you should create a new image with sizes 320*240 "
                                  "pixels.\nDo you want to create a new image?"),
                   QMessageBox::Yes | QMessageBox::No});
        if (answer == QMessageBox::Yes)
            mnuNew_Click();
        return;
    }

    // Both sides through the horizontal factor, as the canvas was made from a size in pixels.
    const Twips& t = services_.twips;
    if (t.toPxX(picDraw->outerWidth()) != 320 || t.toPxX(picDraw->outerHeight()) != 240) {
        const auto answer = prompts.message(
            this, {QMessageBox::Question, title,
                   QStringLiteral("Example size must be 320*240 pixels.\nDo you want to create new image?"),
                   QMessageBox::Yes | QMessageBox::No});
        if (answer == QMessageBox::Yes)
            mnuNew_Click();
    }

    if (!state_.Drawn) {
        prompts.message(this, {QMessageBox::Warning, title, QStringLiteral("You should draw something"),
                               QMessageBox::Ok | QMessageBox::Cancel});
        return;
    }

    const ExamplesFile file(services_.appFolder);
    const NewExampleNumber chosen = newExampleNumber(file.read());
    QStringList records;
    records.reserve(lstExamples->count());
    for (int i = 0; i < lstExamples->count(); ++i)
        records.append(lstExamples->item(i)->text());
    if (const FileStatus added = addExample(file, chosen.number, picDraw->image(), records); !added) {
        prompts.message(this,
                        {QMessageBox::Warning, title,
                         QStringLiteral("The example could not be added.\n") + added.error, QMessageBox::Ok});
        return;
    }
    state_.ExampleIndex = qint16(chosen.count + 1);
    showExampleBrowser(true);
}

} // namespace orbelin
