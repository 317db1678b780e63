#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

using namespace orbelin;
using namespace orbelin::test;

namespace {

QString writePhoto(const QTemporaryDir& dir, const QString& name, QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = dir.filePath(name);
    return picture.save(path) ? path : QString();
}

// Drags `mime` over the window and drops it there, as the window system hands a drop over: the
// window is the widget that takes drops. Returns whether the drag and the drop were taken.
bool dropOn(QWidget* window, const QMimeData& mime) {
    const QPointF at(window->width() / 2.0, window->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return drop.isAccepted();
}

QMimeData* filesMime(const QList<QUrl>& urls) {
    auto* mime = new QMimeData;
    mime->setUrls(urls);
    return mime;
}

} // namespace

class tst_DesktopHabits : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // A dropped picture becomes the canvas as Load photo makes it, after the same closing
    // question over unsaved work; cancelling that question keeps the drawing.
    void droppedPictureLoads_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("loads");
        QTest::newRow("no image yet") << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("unsaved drawing, No") << true << int(QMessageBox::No) << true;
        QTest::newRow("unsaved drawing, Cancel") << true << int(QMessageBox::Cancel) << false;
    }
    void droppedPictureLoads() {
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(bool, loads);
        QTemporaryDir dir;
        const QString photo =
            writePhoto(dir, QStringLiteral("meadow.png"), QSize(64, 48), QColor(30, 160, 60));
        QVERIFY(!photo.isEmpty());
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        if (unsaved) {
            f.makeImage(QSize(200, 150));
            w.picDraw->drawLine(10, 10, 190, 140, qRgb(0, 0, 0));
            f.state.Drawn = true;
            f.state.Saved = false;
            f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        }
        const std::unique_ptr<QMimeData> mime(filesMime({QUrl::fromLocalFile(photo)}));
        QVERIFY(dropOn(&w, *mime));
        if (loads) {
            QTRY_COMPARE(w.picDraw->pixelSize(), QSize(64, 48));
            QCOMPARE(w.picDraw->image().pixelColor(5, 5), QColor(30, 160, 60));
            QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - meadow.png"));
            QVERIFY(f.state.PhotoMode);
        } else {
            QTRY_VERIFY(f.prompts.allAnswered());
            QTest::qWait(20);
            QCOMPARE(w.picDraw->pixelSize(), QSize(200, 150));
        }
        QVERIFY(f.prompts.allAnswered());
        if (unsaved)
            QCOMPARE(f.prompts.asked().first().message.text,
                     QStringLiteral("Save Changes to the file 'Untitled' before closing?"));
        if (w.hasColorWindow())
            w.colorWindow().close();
    }

    // Only one local file is taken: several files, or a web address, are refused while dragged.
    void dragsThatAreRefused_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/pictures/a.png"),
                                                  QUrl::fromLocalFile("/pictures/b.png")};
        QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.org/a.png")};
        QTest::newRow("no address") << QList<QUrl>{};
    }
    void dragsThatAreRefused() {
        QFETCH(QList<QUrl>, urls);
        MainWindowFixture f;
        const std::unique_ptr<QMimeData> mime(filesMime(urls));
        QVERIFY(!dropOn(f.window.get(), *mime));
    }

    // A file named outside the open dialog that gives no picture is told, and nothing changes.
    void unreadableFileIsTold_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a picture") << "notes.txt"
                                       << "It is not a picture of a kind Orbelin reads, or it is damaged.";
        QTest::newRow("missing") << "gone.jpg"
                                 << "There is no such file.";
        QTest::newRow("a folder") << "folder.bmp"
                                  << "It is not a file.";
    }
    void unreadableFileIsTold() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QFile notes(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("just words\n") > 0);
        notes.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 80));
        f.prompts.answerMessage(QMessageBox::Ok);
        const std::unique_ptr<QMimeData> mime(filesMime({QUrl::fromLocalFile(dir.filePath(name))}));
        QVERIFY(dropOn(&w, *mime));
        QTRY_VERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("The picture %1 could not be read.\n%2").arg(name, reason));
        QCOMPARE(w.picDraw->pixelSize(), QSize(100, 80));
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - Untitled"));
        w.colorWindow().close();
    }

    // The keys other programs use reach the same commands, with the focus in the scale box (whose
    // own text editing gives way to menu keys) or on the Start button, and leave the box's text.
    void standardShortcuts_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inScaleBox");
        const struct {
            const char* command;
            int key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{"undo", Qt::Key_Z, Qt::ControlModifier},
                    {"redo", Qt::Key_Y, Qt::ControlModifier},
                    {"redo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                    {"load photo", Qt::Key_O, Qt::ControlModifier},
                    {"exit", Qt::Key_Q, Qt::ControlModifier},
                    {"copy", Qt::Key_C, Qt::ControlModifier}};
        for (const auto& k : keys) {
            for (bool box : {true, false}) {
                const QString name =
                    QKeySequence(k.modifiers.toInt() | k.key).toString() +
                    (box ? QStringLiteral(" in the scale box") : QStringLiteral(" on Start"));
                QTest::newRow(qPrintable(name)) << k.command << k.key << int(k.modifiers.toInt()) << box;
            }
        }
    }
    void standardShortcuts() {
        QFETCH(QString, command);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inScaleBox);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(160, 120));
        const QImage blank = w.picDraw->image().copy();
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        const QImage drawn = w.picDraw->image().copy();
        QVERIFY(drawn != blank);
        if (command == u"redo")
            w.mnuUndo->trigger();

        // The run's end hands the focus to the colour window; the person comes back to the main
        // window and clicks into the box (or on Start).
        QTRY_VERIFY(QApplication::activeWindow() == &w.colorWindow());
        w.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &w);
        QWidget* focus = inScaleBox ? static_cast<QWidget*>(w.cmbScale) : w.cmdStart;
        focus->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), focus);
        const QString scaleText = w.cmbScale->currentText();

        if (command == u"load photo") {
            f.prompts.answerMessage(QMessageBox::No); // the drawing is not saved
            f.prompts.answerOpen(std::nullopt);
        }
        if (command == u"exit")
            f.prompts.answerMessage(QMessageBox::Cancel);
        if (command == u"copy")
            QApplication::clipboard()->setText(QStringLiteral("not the canvas"));
        QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QVERIFY(f.prompts.allAnswered());
        QVERIFY(f.modals.allRun());
        if (command == u"undo")
            QCOMPARE(w.picDraw->image(), blank);
        else if (command == u"redo")
            QCOMPARE(w.picDraw->image(), drawn);
        else if (command == u"load photo")
            QCOMPARE(f.prompts.last().file.title, QStringLiteral("Load photo"));
        else if (command == u"exit")
            QCOMPARE(f.prompts.last().message.text,
                     QStringLiteral("Save Changes to the file 'Untitled' before closing?"));
        else
            QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), drawn);
        QCOMPARE(w.cmbScale->currentText(), scaleText);
        QVERIFY(w.isVisible());
        w.colorWindow().close();
    }

    // The menus show the program's own keys; no key is given to two commands.
    void everyKeyHasOneCommand() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QCOMPARE(w.mnuUndo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(w.mnuRedo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        QCOMPARE(w.mnuLoadPhoto->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(w.mnuExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(w.mnuAbout->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_B)});
        QCOMPARE(w.mnuCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(w.mnuContents->shortcut(), QKeySequence(Qt::Key_F1));
        QHash<QKeySequence, QString> owner;
        for (const QAction* a : w.findChildren<QAction*>()) {
            for (const QKeySequence& k : a->shortcuts()) {
                QVERIFY2(!owner.contains(k), qPrintable(k.toString() + " belongs to " + owner.value(k) +
                                                        " and " + a->objectName()));
                owner.insert(k, a->objectName());
            }
        }
        QCOMPARE(owner.value(QKeySequence(Qt::CTRL | Qt::Key_Z)), QStringLiteral("mnuUndo"));
        QCOMPARE(owner.value(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)), QStringLiteral("mnuRedo"));
        QCOMPARE(owner.value(QKeySequence(Qt::Key_F1)), QStringLiteral("mnuContents"));
        QCOMPARE(owner.value(QKeySequence(Qt::CTRL | Qt::Key_C)), QStringLiteral("mnuCopy"));
        QCOMPARE(owner.value(QKeySequence(Qt::CTRL | Qt::Key_Insert)), QStringLiteral("mnuCopy"));
    }
};

ORBELIN_TEST(tst_DesktopHabits)
#include "tst_DesktopHabits.moc"
