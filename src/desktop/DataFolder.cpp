/*
 * Decides where the examples library and the slide folder live, and prepares them.
 * gatherDataFolderFacts reads the disk into DataFolderFacts. chooseDataFolder turns those facts
 * into a folder and an optional starter source without touching the disk. seedExamples and
 * tidyDataFolder then act on that folder. A folder counts as holding a library only when its
 * examples list file exists.
 */
#include "desktop/DataFolder.h"

#include "OrbelinInstallDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace orbelin {

namespace {

const QString kExamplesFile = QStringLiteral("examples.lst");

QString libraryFile(const QString& folder) {
    return folder + QStringLiteral("/examples/") + kExamplesFile;
}

// A starter folder is itself an examples folder, so its list sits directly inside it. An empty
// path never counts, since it would test "/examples.lst" at the root.
bool isStarterFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder + u'/' + kExamplesFile).isFile();
}

} // namespace

DataFolderChoice chooseDataFolder(const DataFolderFacts& facts) {
    // Beside the program when it can write there and either has its own library (a build folder,
    // or a copy of one) or comes with no starter set (a build before its examples were drawn).
    const bool beside =
        facts.programFolderWritable && (facts.libraryBesideProgram || facts.starterFolder.isEmpty());
    // With no user folder known there is nowhere else to go, so the program folder is used even
    // when it cannot be written.
    if (beside || facts.userFolder.isEmpty())
        return {facts.programFolder, {}};
    // A library already in the user folder is kept as it is, and nothing is copied over it.
    if (facts.libraryInUserFolder)
        return {facts.userFolder, {}};
    // A read-only library beside the program serves as the starter set when none is installed.
    QString from = facts.starterFolder;
    if (from.isEmpty() && facts.libraryBesideProgram)
        from = facts.programFolder + QStringLiteral("/examples");
    // Example: a read-only program folder, no user library and a starter set that was found give
    // {userFolder, starter folder}. If no starter set and no library beside the program exist,
    // seedFrom is empty and nothing is copied.
    return {facts.userFolder, from};
}

QString starterFolderBeside(const QString& programFolder) {
    // cleanPath folds the relative steps of kStarterFromProgram into a plain path.
    return QDir::cleanPath(programFolder + u'/' + QString::fromUtf8(kStarterFromProgram));
}

DataFolderFacts gatherDataFolderFacts(const QString& programFolder, const QString& userFolder) {
    DataFolderFacts f;
    f.programFolder = programFolder;
    f.programFolderWritable = QFileInfo(programFolder).isWritable();
    f.libraryBesideProgram = QFileInfo(libraryFile(programFolder)).isFile();
    f.userFolder = userFolder;
    f.libraryInUserFolder = !userFolder.isEmpty() && QFileInfo(libraryFile(userFolder)).isFile();
    const QString beside = starterFolderBeside(programFolder);
    if (isStarterFolder(beside)) {
        f.starterFolder = beside;
    } else {
        // The XDG data folders are searched only when the prefix has no starter set. locate gives
        // the first match, or an empty string when there is none.
        const QString found =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("orbelin/examples"),
                                   QStandardPaths::LocateDirectory);
        if (isStarterFolder(found))
            f.starterFolder = found;
    }
    return f;
}

FileStatus seedExamples(const QString& starterFolder, const QString& examplesFolder) {
    const QString target = examplesFolder + u'/' + kExamplesFile;
    // An existing examples list means a whole library is already there, so nothing is copied and
    // success is returned.
    if (QFileInfo::exists(target))
        return {};
    if (!QDir().mkpath(examplesFolder))
        return {
            false,
            QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(examplesFolder))};

    const QDir from(starterFolder);
    // Only the bitmaps, in name order, and then the list are copied.
    QStringList names = from.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    names.append(kExamplesFile); // last: its presence marks a whole library
    for (const QString& name : names) {
        QFile source(from.filePath(name));
        if (!source.open(QIODevice::ReadOnly))
            return {false, source.fileName() + QStringLiteral(": ") + source.errorString()};
        const QByteArray bytes = source.readAll();
        // readAll reports a failed read only through error(), so the error is checked after the
        // read.
        if (source.error() != QFileDevice::NoError)
            return {false, source.fileName() + QStringLiteral(": ") + source.errorString()};
        const QString to = examplesFolder + u'/' + name;
        // A failure stops the copy. Bitmaps already written stay, but the list is still missing,
        // so the next start copies everything again.
        if (const FileStatus s = writeFileAtomically(to, bytes); !s)
            return {false, to + QStringLiteral(": ") + s.error};
    }
    return {};
}

void tidyDataFolder(const QString& folder) {
    for (const char* sub : {"/examples", "/record"})
        removeStaleTemporaries(folder + QLatin1String(sub));
}

} // namespace orbelin
