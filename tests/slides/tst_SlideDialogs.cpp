#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "slides/DialogOverwrite.h"
#include "slides/DialogSlide.h"
#include "slides/FolderList.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStorageInfo>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

bool showLikeExec(QDialog& dialog) {
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

QStringList entryNames(const FolderList* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Opens the options dialog from the main window and runs `body` on it while it is shown.
template <class Body> void withOptions(MainWindowFixture& f, Body body) {
    f.modals.push([body](QDialog& d) {
        if (!showLikeExec(d))
            return -1;
        body(static_cast<DialogSlide&>(d));
        if (d.isVisible())
            d.close();
        return d.result();
    });
    f.window->cmdOptions->click();
}

} // namespace

class tst_SlideDialogs : public QObject {
    Q_OBJECT
private slots:
    void optionsContents() {
        MainWindowFixture f;
        QDir(f.appDir.path()).mkdir(QStringLiteral("record"));
        QDir(f.appDir.path()).mkpath(QStringLiteral("record/spirals"));
        QDir(f.appDir.path()).mkpath(QStringLiteral("record/Another"));
        bool checked = false;
        withOptions(f, [&](DialogSlide& d) {
            QCOMPARE(d.objectName(), QStringLiteral("DialogSlide"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Slide Options"));
            QVERIFY(d.isModal());
            QCOMPARE(d.parentWidget(), f.window.get());
            QCOMPARE(d.size(), d.minimumSize());
            QCOMPARE(d.size(), d.maximumSize());
            QVERIFY((d.frameGeometry().center() - f.window->frameGeometry().center()).manhattanLength() <= 2);
            QCOMPARE(control<QGroupBox>(&d, "fraFolder")->title(), QStringLiteral("Working folder"));
            QCOMPARE(control<QLabel>(&d, "lblPath")->text(), QStringLiteral("Path:"));
            QCOMPARE(control<QLabel>(&d, "lblDir")->text(), QStringLiteral("Dirictories:"));
            QCOMPARE(control<QLabel>(&d, "Label1")->text(), QStringLiteral("Drives:"));
            QCOMPARE(control<QGroupBox>(&d, "fraSlide")->title(), QStringLiteral("Number of slides: 10"));
            auto* slider = control<QSlider>(&d, "sldSlide");
            QCOMPARE(slider->minimum(), 3);
            QCOMPARE(slider->maximum(), 100);
            QCOMPARE(slider->value(), 10);
            QCOMPARE(slider->singleStep(), 1);
            QCOMPARE(slider->pageStep(), 5);
            QCOMPARE(slider->tickInterval(), 5);
            QVERIFY(slider->tickPosition() != QSlider::NoTicks);
            auto* ok = control<QPushButton>(&d, "cmdOk");
            QCOMPARE(ok->text(), QStringLiteral("&OK"));
            QVERIFY(ok->font().bold());
            QVERIFY(ok->isDefault());
            QCOMPARE(ok->toolTip(), QStringLiteral("Click to close options"));

            // The default folder beside the program, its folders listed after the chain above it.
            const QString record = f.appDir.path() + QStringLiteral("/record");
            QCOMPARE(control<QLineEdit>(&d, "txtPath")->text(), record);
            auto* list = control<FolderList>(&d, "DirFolder");
            QCOMPARE(list->path(), record);
            const QStringList names = entryNames(list);
            QCOMPARE(names.first(), QStringLiteral("/"));
            QCOMPARE(names.mid(names.indexOf(QStringLiteral("record"))),
                     (QStringList{"record", "Another", "spirals"}));
            QCOMPARE(list->currentItem(), list->openEntry());
            // The drive list shows the volume of the folder.
            auto* drive = control<DriveList>(&d, "Drive");
            QVERIFY(drive->count() >= 1);
            QCOMPARE(drive->drive(), QStorageInfo(record).rootPath());
            saveShot(&d, QStringLiteral("DialogSlide"));
            checked = true;
        });
        QVERIFY(checked);
        QVERIFY(!f.window->findChild<DialogSlide*>());
    }

    // The slider's value goes into SlideCount at once and stays when the dialog is closed with
    // its close box; the next showing starts from it.
    void slideCount() {
        MainWindowFixture f;
        withOptions(f, [&](DialogSlide& d) {
            auto* slider = control<QSlider>(&d, "sldSlide");
            slider->setFocus();
            QTest::keyClick(slider, Qt::Key_PageUp);
            QCOMPARE(f.state.SlideCount, quint8(15));
            slider->setValue(25);
            QCOMPARE(f.state.SlideCount, quint8(25));
            QCOMPARE(control<QGroupBox>(&d, "fraSlide")->title(), QStringLiteral("Number of slides: 25"));
        });
        QCOMPARE(f.state.SlideCount, quint8(25));
        withOptions(f, [&](DialogSlide& d) {
            QCOMPARE(control<QSlider>(&d, "sldSlide")->value(), 25);
            QCOMPARE(control<QGroupBox>(&d, "fraSlide")->title(), QStringLiteral("Number of slides: 25"));
        });
    }

    // A slide folder that is gone is replaced by the application folder when the dialog opens,
    // even when the dialog is then closed with its close box.
    void deletedFolder() {
        MainWindowFixture f;
        QTemporaryDir chosen;
        f.state.SlideFolder = chosen.path();
        QVERIFY(chosen.remove());
        withOptions(f, [&](DialogSlide& d) {
            QCOMPARE(control<QLineEdit>(&d, "txtPath")->text(), f.appDir.path());
            QCOMPARE(control<FolderList>(&d, "DirFolder")->path(), f.appDir.path());
        });
        QCOMPARE(f.state.SlideFolder, f.appDir.path());
        QVERIFY(!QFileInfo::exists(chosen.path()));
    }

    // OK with an empty path box fills it from the folder list and stays open; OK with a folder
    // sets SlideFolder and closes; Esc is OK too.
    void okAndEscape() {
        MainWindowFixture f;
        QTemporaryDir other;
        withOptions(f, [&](DialogSlide& d) {
            auto* path = control<QLineEdit>(&d, "txtPath");
            path->clear();
            control<QPushButton>(&d, "cmdOk")->click();
            QVERIFY(d.isVisible());
            QCOMPARE(path->text(), f.appDir.path());
            path->setText(other.path());
            control<QPushButton>(&d, "cmdOk")->click();
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(f.state.SlideFolder, other.path());

        withOptions(f, [&](DialogSlide& d) {
            auto* path = control<QLineEdit>(&d, "txtPath");
            path->setText(f.appDir.path());
            path->setFocus();
            QTest::keyClick(path, Qt::Key_Escape);
            QVERIFY(!d.isVisible());
        });
        QCOMPARE(f.state.SlideFolder, f.appDir.path());
    }

    // A folder typed into the path box as a person types it is taken by one click on OK, or by
    // Enter, whether it exists or is made on the way.
    void typedFolderTakesOneOk_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("existing, OK clicked") << true << false;
        QTest::newRow("existing, Enter") << true << true;
        QTest::newRow("new, OK clicked") << false << false;
        QTest::newRow("new, Enter") << false << true;
    }
    void typedFolderTakesOneOk() {
        QFETCH(bool, exists);
        QFETCH(bool, byEnter);
        MainWindowFixture f;
        QTemporaryDir base;
        const QString wanted = base.path() + QStringLiteral("/frames");
        if (exists)
            QVERIFY(QDir().mkdir(wanted));
        else
            f.prompts.answerMessage(QMessageBox::Yes);
        bool closedAtOnce = false;
        withOptions(f, [&](DialogSlide& d) {
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            auto* path = control<QLineEdit>(&d, "txtPath");
            QTest::mouseClick(path, Qt::LeftButton);
            QTest::keyClick(path, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(path, wanted);
            if (byEnter)
                QTest::keyClick(path, Qt::Key_Return);
            else
                QTest::mouseClick(control<QPushButton>(&d, "cmdOk"), Qt::LeftButton);
            closedAtOnce = !d.isVisible();
        });
        QVERIFY(closedAtOnce);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.state.SlideFolder, wanted);
        QVERIFY(QFileInfo(wanted).isDir());
    }

    // A missing folder is offered for creation: No keeps the dialog open with the focus in the
    // path box, Yes makes the folder (with any missing parents) and takes it.
    void missingFolder() {
        MainWindowFixture f;
        QTemporaryDir base;
        const QString wanted = base.path() + QStringLiteral("/new/frames");
        const QString before = f.state.SlideFolder;
        f.prompts.answerMessage(QMessageBox::No);
        f.prompts.answerMessage(QMessageBox::Yes);
        withOptions(f, [&](DialogSlide& d) {
            auto* path = control<QLineEdit>(&d, "txtPath");
            path->setText(wanted);
            control<QPushButton>(&d, "cmdOk")->setFocus();
            control<QPushButton>(&d, "cmdOk")->click();
            QVERIFY(d.isVisible());
            QTRY_VERIFY(path->hasFocus());
            QVERIFY(!QFileInfo::exists(wanted));
            const MessageQuestion& q = f.prompts.last().message;
            QCOMPARE(q.icon, QMessageBox::Question);
            QCOMPARE(q.title, QStringLiteral("Orbelin 2.2"));
            QCOMPARE(q.text, QStringLiteral("Folder doesn't exist. Do you want to create folder?"));
            QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);

            control<QPushButton>(&d, "cmdOk")->click();
            QVERIFY(!d.isVisible());
        });
        QVERIFY(QFileInfo(wanted).isDir());
        QCOMPARE(f.state.SlideFolder, wanted);
        QVERIFY(before != wanted);
        QVERIFY(f.prompts.allAnswered());
    }

    // A folder that cannot be made, or a path naming a file, is told and the dialog stays open.
    void badFolder_data() {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("asksToCreate");
        QTest::newRow("under a file") << QStringLiteral("plain/sub") << true;
        QTest::newRow("a file") << QStringLiteral("plain") << false;
    }
    void badFolder() {
        QFETCH(QString, relative);
        QFETCH(bool, asksToCreate);
        MainWindowFixture f;
        QTemporaryDir base;
        QFile plain(base.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString before = f.state.SlideFolder;
        if (asksToCreate)
            f.prompts.answerMessage(QMessageBox::Yes);
        f.prompts.answerMessage(QMessageBox::Ok);
        withOptions(f, [&](DialogSlide& d) {
            control<QLineEdit>(&d, "txtPath")->setText(base.filePath(relative));
            control<QPushButton>(&d, "cmdOk")->click();
            QVERIFY(d.isVisible());
            const MessageQuestion& q = f.prompts.last().message;
            QCOMPARE(q.title, QStringLiteral("Orbelin 2.2"));
            QVERIFY(q.icon == QMessageBox::Critical || q.icon == QMessageBox::Warning);
            QVERIFY2(q.text.contains(base.filePath(relative)), qPrintable(q.text));
            QVERIFY(q.text.contains(u'\n'));
        });
        QCOMPARE(f.state.SlideFolder, f.appDir.path()); // the load step's fallback only
        QVERIFY(f.prompts.allAnswered());
        Q_UNUSED(before);
    }

    // The folder list: Enter or a double-click opens a folder and the path box follows; a
    // folder picked with the keys shows in the path box; a relative path is taken from the
    // folder shown.
    void folderList() {
        MainWindowFixture f;
        QDir(f.appDir.path()).mkpath(QStringLiteral("b/inner"));
        QDir(f.appDir.path()).mkpath(QStringLiteral("a"));
        QDir(f.appDir.path()).mkpath(QStringLiteral(".hidden"));
        f.state.SlideFolder = f.appDir.path();
        withOptions(f, [&](DialogSlide& d) {
            auto* list = control<FolderList>(&d, "DirFolder");
            auto* path = control<QLineEdit>(&d, "txtPath");
            const QStringList names = entryNames(list);
            QCOMPARE(names.mid(names.indexOf(QFileInfo(f.appDir.path()).fileName()) + 1),
                     (QStringList{"a", "b", "examples"}));
            const int b = entryNames(list).indexOf(QStringLiteral("b"));
            list->setFocus();
            list->setCurrentRow(b);
            QCOMPARE(path->text(), f.appDir.filePath(QStringLiteral("b")));
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(d.isVisible()); // Enter opened the folder, it did not press OK
            QCOMPARE(list->path(), f.appDir.filePath(QStringLiteral("b")));
            QCOMPARE(entryNames(list).last(), QStringLiteral("inner"));

            const int inner = entryNames(list).indexOf(QStringLiteral("inner"));
            const QRect cell = list->visualItemRect(list->item(inner));
            // A person's double-click: a click, then the second press that makes it double.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(path->text(), f.appDir.filePath(QStringLiteral("b/inner")));
            QCOMPARE(list->path(), f.appDir.filePath(QStringLiteral("b")));
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(list->path(), f.appDir.filePath(QStringLiteral("b/inner")));
            QCOMPARE(path->text(), list->path());

            // Opening the folder above from the chain.
            list->itemActivated(list->item(entryNames(list).indexOf(QStringLiteral("b"))));
            QCOMPARE(list->path(), f.appDir.filePath(QStringLiteral("b")));

            path->setText(QStringLiteral("inner"));
            control<QPushButton>(&d, "cmdOk")->click();
        });
        QCOMPARE(f.state.SlideFolder, f.appDir.filePath(QStringLiteral("b/inner")));
    }

    // Choosing a volume opens its root; one that cannot be listed puts the list back silently.
    void driveList() {
        MainWindowFixture f;
        withOptions(f, [&](DialogSlide& d) {
            auto* drive = control<DriveList>(&d, "Drive");
            auto* list = control<FolderList>(&d, "DirFolder");
            const QString start = list->path();
            const QString startDrive = drive->drive();
            drive->addItem(QStringLiteral("/no/such/volume"), QStringLiteral("/no/such/volume"));
            drive->setCurrentIndex(drive->count() - 1);
            QCOMPARE(list->path(), start);
            QCOMPARE(drive->drive(), startDrive);

            // A volume mounted on a folder of its own.
            const QString mountPoint = f.appDir.filePath(QStringLiteral("examples"));
            drive->addItem(QStringLiteral("mounted"), mountPoint);
            drive->setCurrentIndex(drive->count() - 1);
            QCOMPARE(list->path(), mountPoint);
            QCOMPARE(control<QLineEdit>(&d, "txtPath")->text(), mountPoint);
            // The list then shows the volume that really holds the folder.
            QCOMPARE(drive->drive(), QStorageInfo(mountPoint).rootPath());
        });
        QVERIFY(f.prompts.asked().isEmpty());
    }

    void overwriteContents() {
        MainWindowFixture f;
        OverwriteReplies reply;
        DialogOverwrite d(reply, 3, f.services.twips, f.window.get());
        QCOMPARE(d.objectName(), QStringLiteral("DialogOverwrite"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Orbelin 2.2"));
        QVERIFY(d.isModal());
        QCOMPARE(control<QLabel>(&d, "Label1")->text(),
                 QStringLiteral("File 3.bmp already exist. Do you want to overwrite it?"));
        QCOMPARE(control<QPushButton>(&d, "cmdYes")->text(), QStringLiteral("&Yes"));
        QCOMPARE(control<QPushButton>(&d, "cmdYestoAll")->text(), QStringLiteral("Y&es to all"));
        QCOMPARE(control<QPushButton>(&d, "cmdNo")->text(), QStringLiteral("&No"));
        QCOMPARE(control<QPushButton>(&d, "cmdNoToAll")->text(), QStringLiteral("N&o to all"));
        QVERIFY(!control<QLabel>(&d, "imgIcon")->pixmap().isNull());
        QVERIFY(showLikeExec(d));
        QCOMPARE(d.size(), d.minimumSize());
        QCOMPARE(d.size(), d.maximumSize());
        // The four buttons stand in one row, in this order, inside the window.
        int right = -1;
        for (const char* name : {"cmdYes", "cmdYestoAll", "cmdNo", "cmdNoToAll"}) {
            auto* b = control<QPushButton>(&d, name);
            QCOMPARE(b->y(), control<QPushButton>(&d, "cmdYes")->y());
            QVERIFY(b->x() > right);
            right = b->geometry().right();
        }
        QVERIFY(right < d.width());
        saveShot(&d, QStringLiteral("DialogOverwrite"));
        d.close();
        QCOMPARE(reply.Yes || reply.YesToAll || reply.No || reply.NoToAll, false);
    }

    // Each button sets its own answer and closes; Enter keeps the file.
    void overwriteButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("flag");
        QTest::newRow("Yes") << QStringLiteral("cmdYes") << 0 << 0;
        QTest::newRow("Yes to all") << QStringLiteral("cmdYestoAll") << 0 << 1;
        QTest::newRow("No") << QStringLiteral("cmdNo") << 0 << 2;
        QTest::newRow("No to all") << QStringLiteral("cmdNoToAll") << 0 << 3;
        QTest::newRow("Enter") << QString() << int(Qt::Key_Return) << 2;
    }
    void overwriteButtons() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, flag);
        MainWindowFixture f;
        OverwriteReplies reply;
        DialogOverwrite d(reply, 12, f.services.twips, f.window.get());
        QVERIFY(showLikeExec(d));
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        if (!button.isEmpty())
            QTest::mouseClick(control<QPushButton>(&d, qPrintable(button)), Qt::LeftButton);
        else
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key(key), Qt::NoModifier);
        QVERIFY(!d.isVisible());
        const bool flags[] = {reply.Yes, reply.YesToAll, reply.No, reply.NoToAll};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(flags[i], i == flag);
    }

    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }
};

ORBELIN_TEST(tst_SlideDialogs)
#include "tst_SlideDialogs.moc"
