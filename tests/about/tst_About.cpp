/*
 * Checks the About dialog of the main window through a fixture that passes each modal dialog to a
 * queued handler in place of exec(). The tests cover the dialog's fixed contents and look, the
 * three ways of opening it, the keys that close it, where its two link labels send the desktop,
 * and that each showing is built anew. Each test pushes one handler per expected showing, triggers
 * the command, and checks what the handler recorded once the trigger returns. cleanup fails any
 * test that leaves a top-level widget alive.
 */
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "about/frmAbout.h"

#include <QAction>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace orbelin;
using namespace orbelin::test;

// Receives the addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Filled in arrival order, so the links test can tell the first click's address from the last.
    QList<QUrl> opened;
public slots:
    // Registered by slot name "open" through QDesktopServices::setUrlHandler, so this name and
    // signature must stay as they are.
    void open(const QUrl& url) { opened << url; }
};

namespace {

// Shows the dialog the program handed to the modal hook, as exec() would.
bool showLikeExec(QDialog& dialog) {
    // Geometry, key and mouse checks need a mapped window; a false return (not exposed in time)
    // makes the handlers below return -1.
    dialog.show();
    return QTest::qWaitForWindowExposed(&dialog);
}

} // namespace

class tst_About : public QObject {
    Q_OBJECT
private slots:
    void contents() {
        MainWindowFixture f;
        bool checked = false;
        f.modals.push([&](QDialog& d) {
            // QCOMPARE and QVERIFY return from the function they sit in when they fail. Keeping
            // them in this void lambda lets the outer handler still accept the dialog and return
            // an int, and `checked` turns true only when every check passed.
            [&] {
                QCOMPARE(d.objectName(), QStringLiteral("frmAbout"));
                // Compared exactly, including the two trailing spaces.
                QCOMPARE(d.windowTitle(), QStringLiteral("About program  "));
                QCOMPARE(control<QLabel>(&d, "lblTitle")->text(), QStringLiteral("Orbelin"));
                QCOMPARE(control<QLabel>(&d, "lblTitle")->font().pointSizeF(), 24.0);
                QCOMPARE(control<QLabel>(&d, "lblVersion")->text(),
                         QStringLiteral("Version ") + QStringLiteral(ORBELIN_PROJECT_VERSION));
                QVERIFY(!control<QLabel>(&d, "lblDescription")->text().isEmpty());
                QCOMPARE(control<QLabel>(&d, "Label1")->text(), QStringLiteral("Web:"));
                QCOMPARE(control<QLabel>(&d, "Label3")->text(), QStringLiteral("Email:"));
                QCOMPARE(control<QPushButton>(&d, "cmdOk")->text(), QStringLiteral("OK"));
                QVERIFY(control<QPushButton>(&d, "cmdOk")->isDefault());
                QVERIFY(!control<QLabel>(&d, "picIcon")->pixmap().isNull());
                for (const char* frame : {"Frame1", "Frame2", "Frame3"})
                    QVERIFY(control<QFrame>(&d, frame));
                for (const char* link : {"LlblWeb", "lblMail"}) {
                    auto* label = control<QLabel>(&d, link);
                    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
                    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
                }
                // A child of the main window, so it never outlives it.
                QCOMPARE(d.parentWidget(), f.window.get());
                QVERIFY(d.isModal());

                QVERIFY(showLikeExec(d));
                // The size equals both the minimum and maximum sizes, so the dialog cannot be
                // resized.
                QCOMPARE(d.size(), d.minimumSize());
                QCOMPARE(d.size(), d.maximumSize());
                // Centred over the main window, allowing up to 2 pixels of rounding summed over x
                // and y.
                QVERIFY((d.frameGeometry().center() - f.window->frameGeometry().center()).manhattanLength() <=
                        2);
                saveShot(&d, QStringLiteral("about"));
                checked = true;
            }();
            d.accept();
            return d.result();
        });
        // The handler runs inside this trigger, so `checked` is already settled on the next line.
        f.window->mnuAbout->trigger();
        QVERIFY(checked);
        // Every pushed handler was consumed, so the dialog was shown exactly as often as planned.
        QVERIFY(f.modals.allRun());
        // Destroyed when closed: nothing of it is left under the main window.
        QVERIFY(!f.window->findChild<frmAbout*>());
    }

    // The About command, the toolbar button and Ctrl+B all open the window.
    void opening_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("toolbar") << QStringLiteral("toolbar");
        QTest::newRow("shortcut") << QStringLiteral("shortcut");
    }
    void opening() {
        QFETCH(QString, way);
        MainWindowFixture f;
        f.modals.push([](QDialog& d) {
            d.reject();
            return d.result();
        });
        if (way == QLatin1String("menu"))
            f.window->mnuAbout->trigger();
        else if (way == QLatin1String("toolbar"))
            control<QAction>(f.window.get(), "tbrAbout")->trigger();
        else
            QTest::keyClick(f.window.get(), Qt::Key_B, Qt::ControlModifier);
        // Each way opens the dialog once. The Ctrl+B branch sends the key to the main window, not
        // to any particular child.
        QCOMPARE(f.modals.shown(), 1);
    }

    // Enter presses the default button and Esc the cancel button; either closes the window.
    void closingKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void closingKeys() {
        QFETCH(int, key);
        QFETCH(int, result);
        MainWindowFixture f;
        bool closed = false;
        int got = -1;
        f.modals.push([&](QDialog& d) {
            // If the dialog is never exposed, `got` stays -1 and `closed` stays false, so the
            // checks after the trigger fail.
            if (!showLikeExec(d))
                return -1;
            // Qt::Key_Enter is the keypad key, so it goes with KeypadModifier as a keypad would
            // send it; Return and Escape go without modifiers.
            QTest::keyClick(&d, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // Read inside the handler, before returning, because once the handler returns the
            // dialog is gone (see contents).
            closed = !d.isVisible();
            got = d.result();
            return got;
        });
        f.window->mnuAbout->trigger();
        QVERIFY(closed);
        QCOMPARE(got, result);
    }

    // The web link opens the program's own address whatever its label shows; the mail link
    // writes to the address its label shows at the moment of the click.
    void links_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web") << QStringLiteral("LlblWeb") << QStringLiteral("https")
                             << QStringLiteral("https://elsewhere.example.org") << frmAbout::kWebAddress;
        QTest::newRow("mail") << QStringLiteral("lblMail") << QStringLiteral("mailto")
                              << QStringLiteral("someone.else@example.org")
                              << QStringLiteral("mailto:someone.else@example.org?Subject=");
    }
    void links() {
        QFETCH(QString, link);
        QFETCH(QString, scheme);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        UrlCatcher catcher;
        // Routes the row's scheme to the catcher so no browser or mail program opens. The guard is
        // declared after the catcher, so it unregisters the handler before the catcher is
        // destroyed, even when a check fails.
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        auto unset = qScopeGuard([&] { QDesktopServices::unsetUrlHandler(scheme); });
        MainWindowFixture f;
        QList<QUrl> before;
        f.modals.push([&](QDialog& d) {
            if (!showLikeExec(d))
                return -1;
            auto* label = control<QLabel>(&d, link);
            QTest::mouseClick(label, Qt::LeftButton);
            // Snapshot after the first click, before the label text changes.
            before = catcher.opened;
            label->setText(newText);
            // A press that ends outside the label is no click.
            QTest::mousePress(label, Qt::LeftButton);
            // Released 5 pixels past the label's right edge, so this press must open nothing; the
            // click after it adds the second and last address.
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 5, 2));
            QTest::mouseClick(label, Qt::LeftButton);
            d.accept();
            return d.result();
        });
        f.window->mnuAbout->trigger();
        QCOMPARE(before.size(), 1);
        QCOMPARE(before.first().scheme(), scheme);
        // Two addresses in all: the first click and the last click.
        QCOMPARE(catcher.opened.size(), 2);
        // For web the address stays kWebAddress despite the new text; for mail it is "mailto:"
        // plus the new text plus "?Subject=".
        QCOMPARE(catcher.opened.last().toString(), expected);
        if (scheme == QLatin1String("https"))
            QCOMPARE(before.first().toString(), frmAbout::kWebAddress);
        else
            QCOMPARE(before.first().toString(),
                     QStringLiteral("mailto:") + frmAbout::kMailAddress + QStringLiteral("?Subject="));
    }

    // Every showing starts from the defaults: a changed label does not come back.
    void startsAfresh() {
        MainWindowFixture f;
        f.modals.push([](QDialog& d) {
            // The first showing changes the mail label, and the second handler records what the
            // next showing starts with.
            control<QLabel>(&d, "lblMail")->setText(QStringLiteral("changed@example.org"));
            d.accept();
            return d.result();
        });
        QString second;
        f.modals.push([&](QDialog& d) {
            second = control<QLabel>(&d, "lblMail")->text();
            d.accept();
            return d.result();
        });
        f.window->mnuAbout->trigger();
        f.window->mnuAbout->trigger();
        QCOMPARE(second, frmAbout::kMailAddress);
    }

    // Runs after every test function; a dialog or window still alive fails that test.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }
};

ORBELIN_TEST(tst_About)
#include "tst_About.moc"
