#include "MainWindowFixture.h"
#include "MetafileRows.h"
#include "PictureFixtures.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "photos/Metafile.h"
#include "photos/MetafileHelper.h"
#include "photos/Photos.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The processes this one started that the system has not yet let go of (running, or ended and
// not yet collected).
QList<int> childProcesses() {
    QList<int> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold anything, so the fields after it count.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == int(getpid()))
            children.append(pid);
    }
    return children;
}

// A document with a drawing, saved, so that Load photo asks nothing before its dialog.
void drawingOnTheCanvas(MainWindowFixture& f) {
    f.makeImage(QSize(200, 150));
    f.window->picDraw->drawLine(10, 10, 190, 140, qRgb(0, 0, 0));
    f.window->picDraw->refresh();
    f.state.Drawn = true;
    f.state.Saved = true;
    f.state.HasFile = true;
    f.state.DocumentName = QStringLiteral("/pictures/drawing.bmp");
    f.window->setWindowTitle(QStringLiteral("Orbelin - drawing.bmp"));
}

struct DocumentState {
    bool Drawn, Saved, HasFile, Cleared, PhotoMode;
    double CenterX, CenterY;
    QString DocumentName, title;
    QImage canvas;

    static DocumentState of(frmOrbelin2& w) {
        const SharedState& s = w.state();
        return {s.Drawn,   s.Saved,   s.HasFile,      s.Cleared,       s.PhotoMode,
                s.CenterX, s.CenterY, s.DocumentName, w.windowTitle(), w.picDraw->image().copy()};
    }
    bool operator==(const DocumentState&) const = default;
};

QProgressDialog* readingWindow(frmOrbelin2& w) {
    return w.findChild<QProgressDialog*>(QStringLiteral("frmReading"));
}

// The commands that would change the document, as a person reaches them.
QList<QPair<QString, bool>> documentCommands(frmOrbelin2& w) {
    QList<QPair<QString, bool>> states;
    for (QAction* a : {w.mnuNew, w.mnuLoadPhoto, w.mnuSave, w.mnuSaveAs, w.mnuUndo, w.mnuRedo, w.mnuPaste,
                       w.mnuAdd, w.Buttons(ToolbarButton::New), w.Buttons(ToolbarButton::Load),
                       w.Buttons(ToolbarButton::Save), w.Buttons(ToolbarButton::Undo)})
        states.append({a->objectName() + a->text(), a->isEnabled()});
    for (QWidget* b : {static_cast<QWidget*>(w.cmdStart), static_cast<QWidget*>(w.cmdClear)})
        states.append({b->objectName(), b->isEnabled()});
    return states;
}

bool noneEnabled(const QList<QPair<QString, bool>>& states) {
    for (const auto& state : states)
        if (state.second) {
            qWarning("%s is enabled", qPrintable(state.first));
            return false;
        }
    return true;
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

} // namespace

// A metafile is read by its helper process while the window goes on; the reading can be cancelled.
class tst_PhotoReading : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        setMetafileHelperForTesting({}, 0);
        QCOMPARE(liveTopLevelWidgets(), 0);
    }

    // While a slow metafile is read the event loop keeps running, the commands that would change
    // the document are unavailable, the cursor is busy and after half a second a window says what
    // is being read. The time limit still ends the reading with its message, and the drawing stays.
    void theWindowGoesOnWhileAPictureIsRead_data() {
        QTest::addColumn<QString>("helper");
        QTest::addColumn<QString>("fixture"); // empty: an enhanced metafile of the fixtures
        QTest::addColumn<QString>("name");
        QTest::newRow("a reader that never answers")
            << QStringLiteral(ORBELIN_HANGING_HELPER) << QString() << QStringLiteral("drawing.emf");
        QTest::newRow("a metafile that keeps the reader busy")
            << QStringLiteral(ORBELIN_METAFILE_HELPER) << QStringLiteral(ORBELIN_HOSTILE "/wmf-huge-pen.wmf")
            << QStringLiteral("wmf-huge-pen.wmf");
    }
    void theWindowGoesOnWhileAPictureIsRead() {
        QFETCH(QString, helper);
        QFETCH(QString, fixture);
        QFETCH(QString, name);
        setMetafileHelperForTesting(helper, 2500);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(writeBytes(path, fixture.isEmpty() ? emfFile({}) : readBytes(fixture)));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawingOnTheCanvas(f);
        const DocumentState before = DocumentState::of(w);
        const QList<QPair<QString, bool>> commandsBefore = documentCommands(w);

        f.prompts.answerOpen(path);
        f.prompts.answerMessage(QMessageBox::Ok);
        TickWatch ticks;
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(w.photos().reading());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(noneEnabled(documentCommands(w)));
        QVERIFY(!readingWindow(w) || !readingWindow(w)->isVisible());

        QTRY_VERIFY(readingWindow(w) && readingWindow(w)->isVisible());
        QVERIFY(clock.elapsed() >= 450);
        QCOMPARE(readingWindow(w)->labelText(), QStringLiteral("Reading %1…").arg(name));
        QVERIFY(w.photos().reading());
        saveShot(&w, QStringLiteral("main-reading"));

        QTRY_VERIFY_WITH_TIMEOUT(!w.photos().reading(), 15000);
        qInfo("longest time between ticks while reading: %lld ms", ticks.longestGapMs());
        QVERIFY2(ticks.longestGapMs() < 500, qPrintable(QString::number(ticks.longestGapMs())));
        QVERIFY(f.prompts.allAnswered());
        QVERIFY2(f.prompts.last().message.text.contains(QStringLiteral("took too long")),
                 qPrintable(f.prompts.last().message.text));
        QVERIFY(DocumentState::of(w) == before);
        QCOMPARE(documentCommands(w), commandsBefore);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!readingWindow(w) || !readingWindow(w)->isVisible());
        w.colorWindow().close();
    }

    // Cancel, or Escape, ends the helper at once: the canvas, the document and its name stay as they
    // were, nothing is said, and the commands come back.
    void cancelEndsTheReading_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("Escape in the reading window") << QStringLiteral("escape");
        QTest::newRow("Escape before the window shows") << QStringLiteral("early escape");
        QTest::newRow("closing the main window") << QStringLiteral("close");
    }
    void cancelEndsTheReading() {
        QFETCH(QString, how);
        setMetafileHelperForTesting(QStringLiteral(ORBELIN_HANGING_HELPER), 20000);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.wmf"));
        QVERIFY(writeBytes(path, wmfFile({})));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        drawingOnTheCanvas(f);
        f.state.Saved = true;
        const DocumentState before = DocumentState::of(w);
        const QList<QPair<QString, bool>> commandsBefore = documentCommands(w);

        f.prompts.answerOpen(path);
        w.mnuLoadPhoto->trigger();
        QVERIFY(w.photos().reading());
        QTRY_COMPARE(childProcesses().size(), 1);
        if (how != QLatin1String("early escape"))
            QTRY_VERIFY(readingWindow(w) && readingWindow(w)->isVisible());

        QElapsedTimer clock;
        clock.start();
        if (how == QLatin1String("cancel"))
            QTest::mouseClick(readingWindow(w)->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                              Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(readingWindow(w), Qt::Key_Escape);
        else if (how == QLatin1String("early escape"))
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.close(); // the document is saved: nothing is asked
        QVERIFY(!w.photos().reading());
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 1000);
        qInfo("the reader ended %lld ms after the cancel", clock.elapsed());

        QVERIFY(f.prompts.asked().size() == 1); // the open dialog, and no message
        QVERIFY(DocumentState::of(w) == before);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!readingWindow(w) || !readingWindow(w)->isVisible());
        if (how != QLatin1String("close")) {
            QCOMPARE(documentCommands(w), commandsBefore);
            QVERIFY(w.isVisible());
        }
        // Nothing arrives later either.
        QTest::qWait(100);
        QVERIFY(DocumentState::of(w) == before);
        w.colorWindow().close();
    }

    // A metafile that reads well becomes the canvas as before, from Load photo and from the clipboard.
    void aMetafileStillBecomesTheCanvas_data() { addMetafileRows(); }
    void aMetafileStillBecomesTheCanvas() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, enhanced);
        if (!metafileLibraryBuiltIn(enhanced))
            QSKIP("metafile library not built in");
        setMetafileHelperForTesting(QStringLiteral(ORBELIN_METAFILE_HELPER), 30000);
        const QImage drawn = enhanced ? readEnhancedMetafile(bytes, QSizeF(96, 96))
                                      : readWindowsMetafile(bytes, QSizeF(96, 96));
        QVERIFY(!drawn.isNull());
        QTemporaryDir dir;
        const QString name = enhanced ? QStringLiteral("drawing.emf") : QStringLiteral("drawing.wmf");
        QVERIFY(writeBytes(dir.filePath(name), bytes));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;

        f.prompts.answerOpen(dir.filePath(name));
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QTRY_VERIFY(!w.photos().reading());
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(w.picDraw->image(), drawn);
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - ") + name);
        QVERIFY(f.state.PhotoMode && !f.state.Drawn);
        QVERIFY(w.mnuNew->isEnabled() && w.cmdStart->isEnabled());

        // The same metafile as another program puts it on the clipboard, pasted over a new canvas.
        auto* mime = new QMimeData;
        mime->setData(enhanced ? QStringLiteral("image/x-emf") : QStringLiteral("image/x-wmf"), bytes);
        QApplication::clipboard()->setMimeData(mime);
        f.makeImage(QSize(60, 40));
        QVERIFY(w.picDraw->image() != drawn);
        QVERIFY(w.mnuPaste->isEnabled());
        // The window a person comes back to once a slow read's progress window has gone.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Insert, Qt::ShiftModifier);
        QVERIFY(w.photos().reading());
        QTRY_VERIFY(!w.photos().reading());
        QCOMPARE(w.picDraw->image(), drawn);
        QVERIFY(f.state.Drawn && !f.state.Saved);
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - Untitled"));
        QApplication::clipboard()->clear();
        w.colorWindow().close();
    }
};

ORBELIN_TEST(tst_PhotoReading)
#include "tst_PhotoReading.moc"
