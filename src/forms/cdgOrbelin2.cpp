#include "forms/cdgOrbelin2.h"

#include "forms/Prompts.h"

#include <QFileInfo>
#include <QStringList>

namespace orbelin {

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
    const auto chosen = prompts_.saveFileName(
        owner_, {DialogTitle, filters, FileName, (Flags & 2) != 0, DefaultExt, selected});
    if (!chosen)
        return false;
    takeFile(*chosen);
    return true;
}

bool cdgOrbelin2::ShowOpen() {
    const auto chosen =
        prompts_.openFileName(owner_, {DialogTitle, qtFilter(Filter), FileName, false, {}, {}});
    if (!chosen)
        return false;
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
