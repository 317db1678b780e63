/*
 * Tests the recent-files helpers, each of which takes a list and returns a new one. withRecent
 * puts the newest entry first, moves an entry whose path is already listed and caps the list at
 * kRecentFilesMax. withoutRecent drops an entry by its path. recentToSettings writes entries as
 * "kind:path" strings, and recentFromSettings reads them back, dropping what it cannot read.
 */
#include "TestRegistry.h"

#include "desktop/RecentFiles.h"

#include <QTest>

using namespace orbelin;

namespace {

// Builds the expected list for picture entries from bare paths.
QList<RecentFile> pictures(const QStringList& paths) {
    QList<RecentFile> list;
    for (const QString& p : paths)
        list << RecentFile{RecentKind::Picture, p};
    return list;
}

} // namespace

class tst_RecentFiles : public QObject {
    Q_OBJECT
private slots:
    // The newest first; a file used again moves to the top instead of showing twice; ten at most.
    void newestFirstTenAtMost() {
        QList<RecentFile> list;
        // Twelve adds against a cap of ten push out /p/1 and /p/2, so /p/3 ends the list.
        for (int i = 1; i <= 12; ++i)
            list = withRecent(list, {RecentKind::Picture, QStringLiteral("/p/%1.bmp").arg(i)});
        QCOMPARE(list.size(), kRecentFilesMax);
        QCOMPARE(list.first().path, QStringLiteral("/p/12.bmp"));
        QCOMPARE(list.last().path, QStringLiteral("/p/3.bmp"));
        // A path already listed is matched whatever its kind: the Picture entry is replaced by the
        // Design one at the top, and the size stays ten.
        list = withRecent(list, {RecentKind::Design, QStringLiteral("/p/7.bmp")});
        QCOMPARE(list.size(), kRecentFilesMax);
        QCOMPARE(list.first(), (RecentFile{RecentKind::Design, QStringLiteral("/p/7.bmp")}));
        QCOMPARE(list.count(RecentFile{RecentKind::Picture, QStringLiteral("/p/7.bmp")}), 0);
        list = withoutRecent(list, QStringLiteral("/p/12.bmp"));
        QCOMPARE(list.size(), kRecentFilesMax - 1);
        // After the move, the order runs 7, 12, 11 and so on, so removing 12 leaves 11 second.
        QCOMPARE(list[1].path, QStringLiteral("/p/11.bmp"));
    }

    // As the settings keep it, and back; what cannot be read is left out.
    void settingsRoundTrip() {
        const QList<RecentFile> list{{RecentKind::Design, QStringLiteral("/d/spiral.png")},
                                     {RecentKind::Picture, QStringLiteral("/p/a:b.bmp")}};
        const QStringList kept = recentToSettings(list);
        QCOMPARE(kept,
                 (QStringList{QStringLiteral("design:/d/spiral.png"), QStringLiteral("picture:/p/a:b.bmp")}));
        QCOMPARE(recentFromSettings(kept), list);
        QStringList damaged = kept;
        // An entry with no kind, an entry with no path and a repeat of the first entry are all
        // left out.
        damaged << QStringLiteral("/no/kind.bmp") << QStringLiteral("picture:") << kept.first();
        QCOMPARE(recentFromSettings(damaged), list);
        QStringList many;
        for (int i = 0; i < 15; ++i)
            many << QStringLiteral("picture:/p/%1").arg(i);
        QCOMPARE(recentFromSettings(many).size(), kRecentFilesMax);
        QCOMPARE(recentFromSettings(many),
                 pictures(many.mid(0, 10).replaceInStrings(QStringLiteral("picture:"), QString())));
    }
};

ORBELIN_TEST(tst_RecentFiles)
#include "tst_RecentFiles.moc"
