// File > Open Recent and the window's remembered layout: the desktop habits of the main window.
#include "mainwindow/frmOrbelin2.h"

#include "forms/Prompts.h"
#include "forms/Titles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace orbelin {

namespace {

// Keeps a list of recently opened designs and pictures in the program's settings, shown as the
// Open Recent submenu, and saves and restores the window's geometry, dock state and colour window
// offset. Each read or write opens its own QSettings under the program's name, so the stored list
// is what counts. The menu is rebuilt from that list when it is built, before each showing, after
// a file is remembered and after a missing file is dropped. Choosing an item checks that the file
// still exists, then hands it to the design or photo opener according to its kind.
const QString kRecentSetting = QStringLiteral("recent/files");
const QString kGeometrySetting = QStringLiteral("window/geometry");
const QString kStateSetting = QStringLiteral("window/state");
const QString kColourOffsetSetting = QStringLiteral("window/colourOffset");

// The remembered choices, where the View menu keeps its own.
QSettings settings() {
    return QSettings(titles::program(), titles::program());
}

// A list never stored comes back empty.
QList<RecentFile> recentFiles() {
    return recentFromSettings(settings().value(kRecentSetting).toStringList());
}

void keepRecentFiles(const QList<RecentFile>& list) {
    settings().setValue(kRecentSetting, recentToSettings(list));
}

} // namespace

void frmOrbelin2::buildRecentMenu() {
    // The submenu sits before mnuSpiller1. Filling it now, and not only on aboutToShow, leaves it
    // disabled from the start when the list is empty.
    mnuRecent = named(new QMenu(QStringLiteral("Open &Recent"), mnuFile), "mnuRecent");
    mnuFile->insertMenu(mnuSpiller1, mnuRecent);
    connect(mnuRecent, &QMenu::aboutToShow, this, &frmOrbelin2::fillRecentMenu);
    fillRecentMenu();
}

void frmOrbelin2::fillRecentMenu() {
    // The old items go once the event that may have come from one of them is over.
    for (QAction* old : mnuRecent->actions()) {
        mnuRecent->removeAction(old);
        old->deleteLater();
    }
    const QList<RecentFile> list = recentFiles();
    for (int i = 0; i < list.size(); ++i) {
        // Copied, so the item's lambda keeps its own path and kind.
        const RecentFile file = list[i];
        // "&1 name  (folder)", the tenth on 0.
        const QString key = i < 9 ? QString::number(i + 1) : QStringLiteral("0");
        const QFileInfo info(file.path);
        QAction* a = mnuRecent->addAction(QStringLiteral("&%1 %2  (%3)")
                                              .arg(key, info.fileName().replace(u'&', QStringLiteral("&&")),
                                                   QDir::toNativeSeparators(info.path())));
        a->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
        a->setToolTip(QDir::toNativeSeparators(file.path));
        connect(a, &QAction::triggered, this, [this, file] { openRecent(file); });
    }
    mnuRecent->setEnabled(!list.isEmpty());
}

void frmOrbelin2::rememberRecent(RecentKind kind, const QString& path) {
    // An empty path records nothing.
    if (path.isEmpty())
        return;
    // The path is stored whole, so it opens whatever folder the program starts in.
    keepRecentFiles(withRecent(recentFiles(), {kind, QFileInfo(path).absoluteFilePath()}));
    fillRecentMenu();
}

void frmOrbelin2::openRecent(const RecentFile& file) {
    // A file gone or turned into a folder leaves the list and the menu before the warning.
    if (!QFileInfo(file.path).isFile()) {
        keepRecentFiles(withoutRecent(recentFiles(), file.path));
        fillRecentMenu();
        services_.prompts->message(this, {QMessageBox::Warning, titles::question(),
                                          QStringLiteral("The file %1 is no longer there.\nIt was taken off "
                                                         "the list of recent files.")
                                              .arg(QDir::toNativeSeparators(file.path)),
                                          QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    if (file.kind == RecentKind::Design)
        openDesignFile(file.path);
    else
        openPhotoFile(file.path);
}

void frmOrbelin2::restoreWindowLayout() {
    // Only keys that are present are restored, so the first run keeps the default layout and
    // offset.
    const QSettings s = settings();
    if (s.contains(kGeometrySetting))
        restoreGeometry(s.value(kGeometrySetting).toByteArray());
    if (s.contains(kStateSetting))
        restoreState(s.value(kStateSetting).toByteArray());
    if (s.contains(kColourOffsetSetting))
        colorOffset_ = s.value(kColourOffsetSetting).toPoint();
}

void frmOrbelin2::saveWindowLayout() {
    QSettings s = settings();
    s.setValue(kGeometrySetting, saveGeometry());
    s.setValue(kStateSetting, saveState());
    // With no offset the key is removed, so the next start keeps its default.
    if (colorOffset_)
        s.setValue(kColourOffsetSetting, *colorOffset_);
    else
        s.remove(kColourOffsetSetting);
}

} // namespace orbelin
