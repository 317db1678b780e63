#include "Clicks.h"
#include "RunHelpers.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "export/ExportScene.h"
#include "export/PrintReady.h"
#include "export/ui/DialogExport.h"
#include "export/ui/PngOptions.h"
#include "forms/BackgroundWork.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Chooses the smooth PNG of the given width in the export dialog and presses OK.
std::function<int(QDialog&)> chooseSmoothPng(int width) {
    return [width](QDialog& dialog) {
        auto& d = static_cast<DialogExport&>(dialog);
        QTest::mouseClick(d.optPng, Qt::LeftButton);
        QTest::mouseClick(d.fraPng->optPngSmooth, Qt::LeftButton);
        QTest::mouseClick(d.fraPng->optPngPixels, Qt::LeftButton);
        d.fraPng->spnPngWidth->setValue(width);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        return d.result();
    };
}

// Keeps a short timer ticking and remembers the longest time between two ticks.
class TickWatch {
public:
    TickWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = qMax(longest_, clock_.restart()); });
        timer_.start(10);
        clock_.start();
    }
    qint64 longestGapMs() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

QProgressDialog* workWindow(frmOrbelin2& w) {
    return w.findChild<QProgressDialog*>(QStringLiteral("prgWork"));
}

bool workWindowShown(frmOrbelin2& w) {
    return workWindow(w) && workWindow(w)->isVisible();
}

QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// A canvas with a drawing on it, ready for export.
void drawingOnTheCanvas(MainWindowFixture& f) {
    f.makeImage(QSize(320, 240));
    pressStart(*f.window);
}

// Starts the smooth export of `width` pixels into `path` through File, Export's shortcut.
void startSmoothExport(MainWindowFixture& f, const QString& path, int width) {
    f.modals.push(chooseSmoothPng(width));
    f.prompts.answerSave(path);
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
}

constexpr int kLongestExportMs = 10 * 60 * 1000;

} // namespace

// The smooth PNG export draws beside the window: the window goes on answering, says what it does
// once it takes a while, and can stop it.
class tst_ExportWork : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // The largest smooth picture: the window's events keep coming while it is drawn, the document's
    // commands are held meanwhile and given back after, and the progress window names the file.
    void largestPictureBesideTheWindow() {
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawingOnTheCanvas(f);
        const QString path = dir.filePath(QStringLiteral("large.png"));
        TickWatch ticks;
        startSmoothExport(f, path, kMaxPrintReadySide);
        QVERIFY(f.modals.allRun());
        QVERIFY(w.backgroundWork());
        QVERIFY(!w.mnuSave->isEnabled());
        QVERIFY(!w.mnuNew->isEnabled());
        QVERIFY(!w.cmdStart->isEnabled());
        QVERIFY(QGuiApplication::overrideCursor());
        QTRY_VERIFY(workWindowShown(w));
        QCOMPARE(workWindow(w)->labelText(), QStringLiteral("Exporting large.png…"));
        QTRY_VERIFY_WITH_TIMEOUT(workWindow(w)->value() > 0, kLongestExportMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w.backgroundWork(), kLongestExportMs);
        qInfo("longest time between ticks during the 16384-pixel export: %lld ms", ticks.longestGapMs());
        QVERIFY2(ticks.longestGapMs() < 250, qPrintable(QString::number(ticks.longestGapMs())));
        QVERIFY(!workWindowShown(w));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(w.mnuSave->isEnabled());
        QVERIFY(w.cmdStart->isEnabled());
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("large.png")});
        QImageReader reader(path);
        QCOMPARE(reader.size(), QSize(16384, 12288));
        QVERIFY(f.prompts.allAnswered());
        w.colorWindow().close();
    }

    // The picture written beside the window is the one written in one go, byte for byte.
    void sameBytesAsInOneGo() {
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawingOnTheCanvas(f);
        const QString path = dir.filePath(QStringLiteral("work.png"));
        startSmoothExport(f, path, 1500);
        QTRY_VERIFY_WITH_TIMEOUT(!w.backgroundWork(), kLongestExportMs);
        ExportScene scene;
        scene.size = w.picDraw->pixelSize();
        scene.background = w.picDraw->surface().paintedBackColor();
        scene.picture = w.picDraw->surface().picture();
        scene.drawings = w.drawingList().allDrawn();
        const QString direct = dir.filePath(QStringLiteral("direct.png"));
        PrintReadyOptions options;
        options.size = QSize(1500, 1125);
        QVERIFY(exportPrintReadyPng(direct, scene, options));
        QCOMPARE(readBytes(path), readBytes(direct));
        w.colorWindow().close();
    }

    // Cancel in the progress window stops the work: no file, no temporary, nothing asked, and the
    // commands come back.
    void cancelLeavesNoFile() {
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawingOnTheCanvas(f);
        startSmoothExport(f, dir.filePath(QStringLiteral("large.png")), kMaxPrintReadySide);
        QTRY_VERIFY(workWindowShown(w));
        auto* cancel = workWindow(w)->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        QVERIFY(cancel);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!w.backgroundWork());
        qInfo("the work stopped %lld ms after Cancel", clock.elapsed());
        QCOMPARE(filesIn(dir), QStringList());
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().last().kind, QStringLiteral("save"));
        QVERIFY(w.mnuSave->isEnabled());
        QVERIFY(w.mnuExport->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor());
        w.colorWindow().close();
    }

    // Closing the window during the work asks as during a drawing: Cancel lets the work go on to
    // its file, No stops it and the window closes with no file left.
    void closeDuringWork_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(QMessageBox::Cancel);
        QTest::newRow("no") << int(QMessageBox::No);
    }
    void closeDuringWork() {
        QFETCH(int, answer);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawingOnTheCanvas(f);
        const QString path = dir.filePath(QStringLiteral("large.png"));
        startSmoothExport(f, path, 6000);
        QVERIFY(w.backgroundWork());
        f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        QVERIFY(!w.close());
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().kind, QStringLiteral("message"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.backgroundWork(), kLongestExportMs);
        if (answer == QMessageBox::Cancel) {
            QVERIFY(w.isVisible());
            QCOMPARE(filesIn(dir), QStringList{QStringLiteral("large.png")});
            f.prompts.answerMessage(QMessageBox::No);
            QVERIFY(w.close());
        } else {
            QTRY_VERIFY(!w.isVisible());
            QCOMPARE(filesIn(dir), QStringList());
        }
        w.colorWindow().close();
    }
};

ORBELIN_TEST(tst_ExportWork)
#include "tst_ExportWork.moc"
