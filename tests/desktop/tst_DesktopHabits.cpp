#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "document/DialogNew.h"
#include "examples/frmExample.h"
#include "forms/EditingKeys.h"
#include "forms/Titles.h"
#include "slides/DialogSlide.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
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

// One editing key tried in a text field: the state the field is put in first (as a click or the
// typing before would leave it), then the key.
struct EditingKey {
    QString name;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};

const QList<EditingKey>& editingKeys() {
    static const QList<EditingKey> keys{
        {QStringLiteral("Ctrl+A"), Qt::Key_A, Qt::ControlModifier},
        {QStringLiteral("Ctrl+X"), Qt::Key_X, Qt::ControlModifier},
        {QStringLiteral("Ctrl+C"), Qt::Key_C, Qt::ControlModifier},
        {QStringLiteral("Ctrl+V"), Qt::Key_V, Qt::ControlModifier},
        {QStringLiteral("Ctrl+Z"), Qt::Key_Z, Qt::ControlModifier},
        {QStringLiteral("Ctrl+Y"), Qt::Key_Y, Qt::ControlModifier},
        {QStringLiteral("Ctrl+Shift+Z"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {QStringLiteral("Delete"), Qt::Key_Delete, Qt::NoModifier},
        {QStringLiteral("Home"), Qt::Key_Home, Qt::NoModifier},
        {QStringLiteral("End"), Qt::Key_End, Qt::NoModifier}};
    return keys;
}

struct FieldState {
    QString text;
    int cursor = 0;
    QString selected;
    QString clipboard;
    bool operator==(const FieldState&) const = default;
};

QString describe(const FieldState& s) {
    return QStringLiteral("\"%1\" cursor %2 selected \"%3\" clipboard \"%4\"")
        .arg(s.text)
        .arg(s.cursor)
        .arg(s.selected, s.clipboard);
}

FieldState stateOf(const QLineEdit* edit) {
    return {edit->text(), edit->cursorPosition(), edit->selectedText(), QApplication::clipboard()->text()};
}

// Types `key` into `focus` (the widget a person types in; `edit` is its text) after putting the
// text in a state where the key has something to do: a typed character to undo or redo, a
// selection to cut or copy, the cursor inside the text. Returns the states before and after the
// key.
std::pair<FieldState, FieldState> typeEditingKey(QWidget* focus, QLineEdit* edit, const EditingKey& k) {
    QApplication::clipboard()->setText(QStringLiteral("42"));
    edit->setText(QStringLiteral("1234"));
    if (k.key == Qt::Key_Z || k.key == Qt::Key_Y) {
        edit->setCursorPosition(2);
        QTest::keyClick(focus, Qt::Key_7);
        if (k.key == Qt::Key_Y || k.modifiers & Qt::ShiftModifier)
            QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
    } else if (k.key == Qt::Key_X || k.key == Qt::Key_C) {
        edit->setSelection(1, 2);
    } else {
        edit->setCursorPosition(2);
    }
    const FieldState before = stateOf(edit);
    QTest::keyClick(focus, Qt::Key(k.key), k.modifiers);
    return {before, stateOf(edit)};
}

// What the key does in a plain text field, which is what it must do in every field of the program.
std::pair<FieldState, FieldState> plainFieldResult(const EditingKey& k) {
    QLineEdit plain;
    return typeEditingKey(&plain, &plain, k);
}

// Empty when the key did in `focus` what it does in a plain text field, else what went wrong.
QString checkEditingKey(QWidget* focus, QLineEdit* edit, const EditingKey& k) {
    if (QApplication::focusWidget() != focus)
        return QStringLiteral("the field does not have the focus but ") +
               (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : QStringLiteral("none"));
    const FieldState got = typeEditingKey(focus, edit, k).second;
    const auto [untouched, expected] = plainFieldResult(k);
    if (expected == untouched)
        return QStringLiteral("the key does nothing in a plain field, so the check proves nothing");
    if (got != expected)
        return k.name + QStringLiteral(" gave ") + describe(got) + QStringLiteral(", a text field gives ") +
               describe(expected);
    return {};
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

    // The keys other programs use reach the same commands, with the focus on the Start button, and
    // in the scale box too where they do not edit text (Ctrl+O, Ctrl+Q); they leave the box's text.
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
                // Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and Ctrl+C edit the box's text: editingKeysInTextFields.
                const QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
                if (box && isTextEditingKey(press))
                    continue;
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

    // While a text field has the focus, the keys that edit text edit it, as in any text field, and
    // the commands sharing them (Save As Ctrl+A, Exit Ctrl+X, View examples Ctrl+V, Undo Ctrl+Z,
    // Redo Ctrl+Y, Copy Ctrl+C) do not run: the scale box, the New bitmap dialog's fields and the
    // slide folder box.
    void editingKeysInTextFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("keyIndex");
        for (const char* field : {"cmbScale", "txtName", "txtWidthSize", "txtHeightSize", "txtPath"})
            for (int i = 0; i < editingKeys().size(); ++i)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(field, editingKeys()[i].name)))
                    << QString::fromLatin1(field) << i;
    }
    void editingKeysInTextFields() {
        QFETCH(QString, field);
        QFETCH(int, keyIndex);
        const EditingKey& k = editingKeys()[keyIndex];
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(160, 120));
        // A drawing, so that Undo (and after it Redo) would change the canvas.
        QTest::mouseClick(w.cmdStart, Qt::LeftButton);
        QTRY_VERIFY(QApplication::activeWindow() == &w.colorWindow());
        if (k.name == u"Ctrl+Y" || k.name == u"Ctrl+Shift+Z")
            w.mnuUndo->trigger();
        const QImage canvas = w.picDraw->image().copy();
        w.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &w);

        QString failure;
        if (field == u"cmbScale") {
            w.cmbScale->setFocus(Qt::MouseFocusReason);
            failure = checkEditingKey(w.cmbScale, w.cmbScale->lineEdit(), k);
            // What was typed stays typed, not yet taken as the scale.
            w.cmbScale->setEditText(QStringLiteral("100%"));
        } else {
            // The field's dialog, opened by its command; it is dismissed after the key.
            f.modals.push([&](QDialog& dialog) {
                dialog.show();
                dialog.activateWindow();
                if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; })) {
                    failure = QStringLiteral("the dialog did not become active");
                    return int(QDialog::Rejected);
                }
                auto* edit = dialog.findChild<QLineEdit*>(field);
                if (!edit) {
                    failure = QStringLiteral("no field ") + field;
                    return int(QDialog::Rejected);
                }
                edit->setFocus(Qt::MouseFocusReason);
                failure = checkEditingKey(edit, edit, k);
                dialog.hide();
                return int(QDialog::Rejected);
            });
            if (field == u"txtPath") {
                QTest::mouseClick(w.cmdOptions, Qt::LeftButton);
            } else {
                f.prompts.answerMessage(QMessageBox::No); // the drawing is not saved
                QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
            }
            QVERIFY(f.modals.allRun());
        }
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // No command ran: no question, no other window, the canvas as it was.
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(!f.prompts.asked().size() || f.prompts.last().kind == u"message");
        QCOMPARE(f.prompts.asked().size(), field == u"cmbScale" || field == u"txtPath" ? 0 : 1);
        QVERIFY(!w.exampleBrowser() || !w.exampleBrowser()->isVisible());
        QVERIFY(w.isVisible());
        QCOMPARE(w.picDraw->image(), canvas);
        w.colorWindow().close();
    }

    // Everywhere else those keys run the program's commands: here with the focus on Start.
    void sharedKeysRunCommandsOnStart_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << "save as";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << "exit";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "view examples";
    }
    void sharedKeysRunCommandsOnStart() {
        QFETCH(int, key);
        QFETCH(QString, command);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(80, 60));
        w.cmdStart->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.cmdStart));
        if (command == u"save as")
            f.prompts.answerSave(std::nullopt);
        if (command == u"exit") {
            f.state.Drawn = true;
            f.state.Saved = false;
            f.prompts.answerMessage(QMessageBox::Cancel);
        }
        QTest::keyClick(w.cmdStart, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        if (command == u"save as")
            QCOMPARE(f.prompts.last().kind, QStringLiteral("save"));
        else if (command == u"exit")
            QCOMPARE(f.prompts.last().message.text,
                     QStringLiteral("Save Changes to the file 'Untitled' before closing?"));
        else
            QTRY_VERIFY(w.exampleBrowser() && w.exampleBrowser()->isVisible());
        if (w.exampleBrowser())
            w.exampleBrowser()->close();
        QVERIFY(w.isVisible());
        w.colorWindow().close();
    }

    // File > Open Recent lists the pictures loaded and saved, newest first, kept for the next
    // start; choosing one opens it; one that is gone is told and taken off the list.
    void openRecent() {
        QTemporaryDir dir;
        const QString meadow =
            writePhoto(dir, QStringLiteral("meadow.png"), QSize(64, 48), QColor(30, 160, 60));
        const QString sea = writePhoto(dir, QStringLiteral("sea.png"), QSize(32, 24), QColor(20, 60, 200));
        QVERIFY(!meadow.isEmpty() && !sea.isEmpty());
        const QString saved = dir.filePath(QStringLiteral("drawing.bmp"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QVERIFY(!w.mnuRecent->isEnabled());
        for (const QString& photo : {meadow, sea}) {
            f.prompts.answerOpen(photo);
            QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
            QTRY_COMPARE(w.windowTitle(), QStringLiteral("Orbelin - ") + QFileInfo(photo).fileName());
        }
        f.prompts.answerSave(saved);
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(QFile::exists(saved));

        const auto listed = [](frmOrbelin2& window) {
            emit window.mnuRecent->aboutToShow();
            QStringList paths;
            for (const QAction* a : window.mnuRecent->actions())
                paths << a->toolTip();
            return paths;
        };
        QCOMPARE(listed(w), (QStringList{saved, sea, meadow}));
        QCOMPARE(w.mnuRecent->actions().first()->objectName(), QStringLiteral("mnuRecentFile1"));
        QCOMPARE(w.mnuRecent->actions().first()->text(),
                 QStringLiteral("&1 drawing.bmp  (%1)").arg(QDir::toNativeSeparators(dir.path())));

        // Kept for the next start.
        {
            SharedState other;
            frmOrbelin2 next(other, f.services);
            QCOMPARE(listed(next), (QStringList{saved, sea, meadow}));
        }

        // Choosing the meadow opens it (the canvas holds the saved sea, nothing to ask).
        w.mnuRecent->actions()[2]->trigger();
        QTRY_COMPARE(w.picDraw->pixelSize(), QSize(64, 48));
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - meadow.png"));
        QCOMPARE(listed(w), (QStringList{meadow, saved, sea}));

        // The sea is gone: told, and off the list; the canvas stays.
        QVERIFY(QFile::remove(sea));
        f.prompts.answerMessage(QMessageBox::Ok);
        w.mnuRecent->actions()[2]->trigger();
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("The file %1 is no longer there.\nIt was taken off the list of recent files.")
                     .arg(QDir::toNativeSeparators(sea)));
        QCOMPARE(listed(w), (QStringList{meadow, saved}));
        QCOMPARE(w.picDraw->pixelSize(), QSize(64, 48));
        if (w.hasColorWindow())
            w.colorWindow().close();
    }

    // Each file dialog starts in the folder last used for its kind: Load photo where the last
    // photo came from, Save As where the last picture went, each apart from the other.
    void fileDialogsStartInTheirLastFolder() {
        QTemporaryDir photos;
        QTemporaryDir pictures;
        const QString meadow =
            writePhoto(photos, QStringLiteral("meadow.png"), QSize(40, 30), QColor(30, 160, 60));
        QVERIFY(!meadow.isEmpty());
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.prompts.answerOpen(meadow);
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE(w.picDraw->pixelSize(), QSize(40, 30));
        QCOMPARE(f.prompts.last().file.fileName, QString()); // nothing used yet: where the system says
        f.prompts.answerSave(pictures.filePath(QStringLiteral("first.bmp")));
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());

        // A new canvas (the photo was saved: nothing to ask): Save As proposes its name in the
        // pictures' folder; Load photo starts in the photos' folder.
        f.modals.push([](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
            return dialog.result();
        });
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.modals.allRun());
        f.prompts.answerSave(std::nullopt);
        QTest::keyClick(&w, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(QFileInfo(f.prompts.last().file.fileName).absolutePath(), pictures.path());
        f.prompts.answerOpen(std::nullopt);
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().file.fileName, photos.path() + u'/');
        w.colorWindow().close();
    }

    // The main window comes back at the size and place it was closed at.
    void windowSizeRemembered() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        const QSize size = w.size() + QSize(140, 60);
        w.resize(size);
        QTRY_COMPARE(w.size(), size);
        QVERIFY(w.close());
        SharedState other;
        frmOrbelin2 next(other, f.services);
        QCOMPARE(next.size(), size);
    }

    // The colour window the person moved keeps its place beside the main window as that moves, and
    // comes back there in the next session.
    void colourWindowPlaceRemembered() {
        const QPoint offset(40, 60);
        {
            MainWindowFixture f;
            frmOrbelin2& w = *f.window;
            f.makeImage(QSize(320, 240));
            frmColor& c = w.colorWindow();
            QTRY_VERIFY(c.isVisible());
            const QPoint beside = c.pos();
            c.move(w.pos() + offset);
            QTRY_COMPARE(c.pos(), w.pos() + offset);
            QVERIFY(c.pos() != beside);
            w.move(w.pos() + QPoint(30, 20));
            QTRY_COMPARE(c.pos(), w.pos() + offset);
            f.prompts.answerMessage(QMessageBox::No);
            QVERIFY(w.close());
            SharedState other;
            frmOrbelin2 next(other, f.services);
            next.show();
            next.showColorWindowBeside();
            QTRY_COMPARE(next.colorWindow().pos(), next.pos() + offset);
            next.colorWindow().close();
            w.colorWindow().close();
        }
        // A person who never moved it finds it beside the main window again.
        QSettings(titles::program(), titles::program()).remove(QStringLiteral("window/colourOffset"));
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        QTRY_VERIFY(w.colorWindow().isVisible());
        QVERIFY(w.colorWindow().pos() != w.pos() + offset);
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
