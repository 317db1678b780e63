#include "forms/cdgOrbelin2.h"

#include "forms/Prompts.h"
#include "forms/Titles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace orbelin {

namespace {

// Each kind of file dialog (named by its title: Load photo, Save As, Open design, Export...)
// starts in the folder last used for it, kept with the program's other choices.
QString folderSetting(const QString& dialogTitle) {
    return QStringLiteral("folders/") + dialogTitle;
}

QSettings settings() {
    return QSettings(titles::program(), titles::program());
}

// A proposed name without a folder goes into the folder last used for the dialog's kind, if
// that folder is still there.
QString inLastFolder(const QString& dialogTitle, const QString& fileName) {
    if (!fileName.isEmpty() && QFileInfo(fileName).isAbsolute())
        return fileName;
    const QString folder = settings().value(folderSetting(dialogTitle)).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return fileName;
    return fileName.isEmpty() ? folder + u'/' : QDir(folder).filePath(fileName);
}

void rememberFolder(const QString& dialogTitle, const QString& chosen) {
    if (!chosen.isEmpty())
        settings().setValue(folderSetting(dialogTitle), QFileInfo(chosen).absolutePath());
}

} // namespace

QString cdgOrbelin2::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

void cdgOrbelin2::takeFile(const QString& path) {
    FileName = path;
    FileTitle = path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

bool cdgOrbelin2::ShowSave() {
    const QString filters = qtFilter(Filter);
    const QString selected = filters.split(QStringLiteral(";;")).value(FilterIndex - 1);
    const auto chosen =
        prompts_.saveFileName(owner_, {DialogTitle, filters, inLastFolder(DialogTitle, FileName),
                                       (Flags & 2) != 0, DefaultExt, selected});
    if (!chosen)
        return false;
    rememberFolder(DialogTitle, *chosen);
    takeFile(*chosen);
    return true;
}

bool cdgOrbelin2::ShowOpen() {
    const auto chosen = prompts_.openFileName(
        owner_, {DialogTitle, qtFilter(Filter), inLastFolder(DialogTitle, FileName), false, {}, {}});
    if (!chosen)
        return false;
    rememberFolder(DialogTitle, *chosen);
    takeFile(*chosen);
    return true;
}

bool cdgOrbelin2::ShowColor() {
    const auto chosen = prompts_.color(owner_, DialogTitle);
    if (!chosen)
        return false;
    Color = fromQRgb(chosen->rgb());
    return true;
}

bool cdgOrbelin2::ShowPrinter(QPrinter& printer, QWidget* options) {
    return prompts_.printer(owner_, printer, options);
}

} // namespace orbelin
