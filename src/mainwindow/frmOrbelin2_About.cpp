#include "about/frmAbout.h"
#include "about/frmHelp.h"
#include "forms/Titles.h"
#include "mainwindow/frmOrbelin2.h"

#include <QFileInfo>
#include <QPointer>

namespace orbelin {

void frmOrbelin2::mnuContents_Click() {
    if (services_.manual.isEmpty() || !QFileInfo(services_.manual).isFile()) {
        services_.prompts->message(
            this, {QMessageBox::Warning, titles::question(),
                   QStringLiteral("The manual could not be found. It is installed with Orbelin in "
                                  "share/doc/orbelin/manual; reinstalling the program brings it back."),
                   QMessageBox::Ok});
        return;
    }
    // One help window, kept while it is open and brought forward by the next F1.
    auto* help = findChild<frmHelp*>(QStringLiteral("frmHelp"), Qt::FindDirectChildrenOnly);
    if (!help) {
        help = new frmHelp(services_.manual, this);
        help->setAttribute(Qt::WA_DeleteOnClose);
    }
    help->show();
    help->raise();
    help->activateWindow();
}

void frmOrbelin2::mnuAbout_Click() {
    // A child of the main window, so that the window never outlives it; deleted once closed so
    // that every showing starts afresh.
    QPointer<frmAbout> about = new frmAbout(services_.twips, this);
    services_.showModal(*about);
    delete about.data();
}

} // namespace orbelin
