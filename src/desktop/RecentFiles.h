#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orbelin {

// File > Open Recent: the last files opened or saved, newest first, each a design (opened with
// Open design) or a picture (loaded as a photo, or saved from the canvas).
enum class RecentKind { Design, Picture };

struct RecentFile {
    RecentKind kind = RecentKind::Picture;
    QString path;
    friend bool operator==(const RecentFile&, const RecentFile&) = default;
};

inline constexpr int kRecentFilesMax = 10;

// The list with `file` in front: the same path further down goes, and the list keeps its newest
// kRecentFilesMax files.
QList<RecentFile> withRecent(QList<RecentFile> list, const RecentFile& file);
// The list without the file at `path`.
QList<RecentFile> withoutRecent(QList<RecentFile> list, const QString& path);

// The list as the settings keep it ("design:/path", "picture:/path"), and back; an entry that
// cannot be read is left out.
QStringList recentToSettings(const QList<RecentFile>& list);
QList<RecentFile> recentFromSettings(const QStringList& entries);

} // namespace orbelin
