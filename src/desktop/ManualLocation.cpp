/*
 * Looks for the manual's main file in a fixed order: the manual folder beside the program, the
 * prefix's documentation folder, then each data folder in the order given. It returns the first
 * that exists as a clean absolute path.
 */
#include "desktop/ManualLocation.h"

#include "OrbelinInstallDirs.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin {

QString findManual(const QString& programFolder, const QStringList& dataFolders) {
    QStringList folders{programFolder + QStringLiteral("/manual"),
                        programFolder + u'/' + QString::fromUtf8(kManualFromProgram)};
    for (const QString& data : dataFolders)
        folders << data + QStringLiteral("/doc/orbelin/manual");
    for (const QString& folder : folders) {
        const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(kManualFile)));
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    // The result is empty when no candidate holds the main file.
    return {};
}

} // namespace orbelin
