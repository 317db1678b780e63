/*
 * Treats the recent-files list as a value: each function takes a list and returns the changed
 * copy. The settings store each entry as its kind's prefix followed by the path.
 */
#include "desktop/RecentFiles.h"

namespace orbelin {

namespace {

const QString kDesign = QStringLiteral("design:");
const QString kPicture = QStringLiteral("picture:");

} // namespace

QList<RecentFile> withRecent(QList<RecentFile> list, const RecentFile& file) {
    // Removing the path first keeps each path once, so reopening a file moves it to the front even
    // when its kind changed.
    list = withoutRecent(std::move(list), file.path);
    list.prepend(file);
    // With ten files already listed, adding another one drops the oldest.
    if (list.size() > kRecentFilesMax)
        list.resize(kRecentFilesMax);
    return list;
}

QList<RecentFile> withoutRecent(QList<RecentFile> list, const QString& path) {
    list.removeIf([&](const RecentFile& f) { return f.path == path; });
    return list;
}

QStringList recentToSettings(const QList<RecentFile>& list) {
    QStringList entries;
    for (const RecentFile& f : list)
        entries << (f.kind == RecentKind::Design ? kDesign : kPicture) + f.path;
    return entries;
}

QList<RecentFile> recentFromSettings(const QStringList& entries) {
    QList<RecentFile> list;
    for (const QString& e : entries) {
        RecentFile f;
        if (e.startsWith(kDesign)) {
            f = {RecentKind::Design, e.mid(kDesign.size())};
        } else if (e.startsWith(kPicture)) {
            f = {RecentKind::Picture, e.mid(kPicture.size())};
        } else {
            // An entry with neither prefix is skipped.
            continue;
        }
        // Empty paths, entries equal in both kind and path, and entries past ten are dropped, so
        // an edited setting cannot grow the list.
        if (!f.path.isEmpty() && list.size() < kRecentFilesMax && !list.contains(f))
            list << f;
    }
    return list;
}

} // namespace orbelin
