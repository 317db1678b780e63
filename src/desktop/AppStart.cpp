/*
 * Chooses the folder for the examples library and the slides, and clears stale temporaries from
 * it. It then copies in the starter examples when the choice names a source. Only a failed copy
 * reaches the user, as a warning.
 */
#include "desktop/AppStart.h"

#include "desktop/DataFolder.h"
#include "forms/Prompts.h"
#include "forms/Titles.h"

#include <QDir>
#include <QStandardPaths>

namespace orbelin {

QString prepareDataFolder(const QString& programFolder, Prompts& prompts, QWidget* parent) {
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const DataFolderChoice choice = chooseDataFolder(gatherDataFolderFacts(programFolder, user));
    // Tidying comes before seeding, so temporaries left by a copy that was cut short are gone
    // before the copy runs again.
    tidyDataFolder(choice.folder);
    if (!choice.seedFrom.isEmpty()) {
        const QString examples = choice.folder + QStringLiteral("/examples");
        if (const FileStatus s = seedExamples(choice.seedFrom, examples); !s)
            prompts.message(parent, {QMessageBox::Warning, titles::question(),
                                     QStringLiteral("The starter examples could not be copied into %1.\n%2")
                                         .arg(QDir::toNativeSeparators(examples), s.error),
                                     QMessageBox::Ok, QMessageBox::Ok});
    }
    // The chosen folder is returned even when seeding failed, so the program still starts.
    return choice.folder;
}

} // namespace orbelin
