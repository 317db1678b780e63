/*
 * Checks where findManual looks for the manual, given the program's folder and a list of data
 * folders, by laying out files under a temporary folder and comparing the returned path. Each row
 * lists the files to make and the one expected back, which is empty when none should be found.
 */
#include "TestFiles.h"
#include "TestRegistry.h"

#include "desktop/ManualLocation.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

// Where the program finds its manual: beside itself in the build folder, in its prefix's share/doc
// when installed, else in a system data folder.
class tst_ManualLocation : public QObject {
    Q_OBJECT
private slots:
    void found_data() {
        QTest::addColumn<QStringList>("files"); // made under the temporary folder
        QTest::addColumn<QString>("found");     // relative to it; empty for none
        QTest::newRow("build folder") << QStringList{"build/manual/index.md"} << "build/manual/index.md";
        QTest::newRow("installed") << QStringList{"prefix/share/doc/orbelin/manual/index.md"}
                                   << "prefix/share/doc/orbelin/manual/index.md";
        // With a manual both beside the program and under the prefix's share/doc, the one beside
        // the program wins.
        QTest::newRow("beside the program first")
            << QStringList{"prefix/bin/manual/index.md", "prefix/share/doc/orbelin/manual/index.md"}
            << "prefix/bin/manual/index.md";
        QTest::newRow("a system data folder") << QStringList{"usr/share/doc/orbelin/manual/index.md"}
                                              << "usr/share/doc/orbelin/manual/index.md";
        // A manual folder is not enough; it must hold index.md.
        QTest::newRow("a folder without the main file")
            << QStringList{"prefix/bin/manual/pictures/a.png"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }
    void found() {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir top;
        for (const QString& f : files) {
            QVERIFY(QDir().mkpath(QFileInfo(top.filePath(f)).path()));
            QVERIFY(writeBytes(top.filePath(f), "# Manual\n"));
        }
        // Only rows whose first file lies under build/ put the program in build; all others put it
        // in prefix/bin.
        const bool build = !files.isEmpty() && files.first().startsWith(QStringLiteral("build/"));
        const QString program = top.filePath(build ? QStringLiteral("build") : QStringLiteral("prefix/bin"));
        // The program folder is made even when no file lies in it.
        QDir().mkpath(program);
        // Data folders are searched in this order; none of the rows puts files under
        // home/.local/share.
        const QString result = findManual(program, {top.filePath(QStringLiteral("home/.local/share")),
                                                    top.filePath(QStringLiteral("usr/share"))});
        // An empty expectation means findManual returns a null QString; otherwise the path is
        // cleaned so it matches however findManual joins the parts.
        QCOMPARE(result, found.isEmpty() ? QString() : QDir::cleanPath(top.filePath(found)));
    }
};

ORBELIN_TEST(tst_ManualLocation)
#include "tst_ManualLocation.moc"
