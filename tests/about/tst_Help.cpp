/*
 * Checks the Help menu and the help window. The menu holds Contents (F1) and About (Ctrl+B) in
 * that order; F1 or Contents opens the manual set in the fixture's services in a single help
 * window owned by the main window. The manual's pictures must resolve to image files beside it and
 * be loaded by the browser. F1 again brings the same window forward and Esc destroys it, while a
 * missing manual gives a warning prompt and no window.
 */
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "about/frmHelp.h"
#include "colour/frmColor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// The names of the pictures the document shows, in order.
QStringList pictureNames(const QTextDocument& document) {
    // Visits every fragment of every block in document order; a picture shown twice is listed
    // twice.
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

frmHelp* helpWindow(const frmOrbelin2& w) {
    // Searches all descendants of the main window by object name, so it finds the help window
    // while it is parented to the main window, and returns null once it is destroyed.
    return w.findChild<frmHelp*>(QStringLiteral("frmHelp"));
}

} // namespace

// Help, Contents (F1) opens the manual that ships with the program, with its pictures, in a help
// window; About keeps Ctrl+B.
class tst_Help : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void helpMenu() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // Exactly these two actions, in this order, with no separators or others.
        QCOMPARE(w.mnuHelp->actions(), (QList<QAction*>{w.mnuContents, w.mnuAbout}));
        QCOMPARE(w.mnuContents->text(), QStringLiteral("&Contents"));
        QCOMPARE(w.mnuContents->shortcut(), QKeySequence(Qt::Key_F1));
        // Compares the whole shortcut list, so Ctrl+B must be About's only shortcut.
        QCOMPARE(w.mnuAbout->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_B)});
    }

    // F1 from the main window (the focus on Start or in the scale box) or the menu item opens
    // the manual; its pictures are there and shown.
    void manualOpens_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("F1 on Start") << "F1 on Start";
        QTest::newRow("F1 in the scale box") << "F1 in the scale box";
        QTest::newRow("menu") << "menu";
    }
    void manualOpens() {
        QFETCH(QString, way);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.services.manual = QStringLiteral(ORBELIN_MANUAL);
        f.makeImage(QSize(120, 90));
        w.activateWindow();
        // F1 only reaches the focused widget of the active window, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (way == u"menu") {
            w.mnuContents->trigger();
        } else {
            // The cast gives both branches of the conditional one type.
            QWidget* focus = way == u"F1 on Start" ? static_cast<QWidget*>(w.cmdStart) : w.cmbScale;
            focus->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(focus, Qt::Key_F1);
        }
        // No handler was pushed, so this holds only if F1 did not open About.
        QVERIFY(f.modals.allRun()); // no About
        QVERIFY(f.prompts.asked().isEmpty());

        frmHelp* help = helpWindow(w);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(help->isWindow());
        QCOMPARE(help->windowTitle(), QStringLiteral("Orbelin Help"));
        QTextBrowser* browser = control<QTextBrowser>(help, QStringLiteral("txtManual"));
        QCOMPARE(browser->source(), QUrl::fromLocalFile(QStringLiteral(ORBELIN_MANUAL)));
        const QString text = browser->document()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Using Orbelin")));
        QVERIFY(text.contains(QStringLiteral("New bitmap")));

        const QStringList pictures = pictureNames(*browser->document());
        // At least four pictures; on failure, the message lists the names found.
        QVERIFY2(pictures.size() >= 4, qPrintable(pictures.join(u' ')));
        for (const QString& name : pictures) {
            // Names are resolved against the manual's own location, so relative names must point
            // to existing files beside it.
            const QUrl url = browser->source().resolved(QUrl(name));
            QVERIFY2(url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile(), qPrintable(name));
            // The browser loads it as it lays the page out.
            const QVariant shown = browser->document()->resource(QTextDocument::ImageResource, QUrl(name));
            QVERIFY2(shown.isValid(), qPrintable(name));
            // Read straight from the file, independent of what the browser loaded.
            QVERIFY2(QImage(url.toLocalFile()).width() > 100, qPrintable(name));
        }
        saveShot(help, QStringLiteral("help"));

        // F1 in the main window again brings the same window forward; Esc closes it.
        QTRY_COMPARE(QApplication::activeWindow(), help);
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        QTest::keyClick(w.cmdStart, Qt::Key_F1);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        // Still one help window: the second F1 reused it rather than opening another.
        QCOMPARE(w.findChildren<frmHelp*>().size(), 1);
        QTest::keyClick(browser, Qt::Key_Escape);
        // Esc destroys the window rather than hiding it; the retry waits until the lookup comes
        // back null.
        QTRY_VERIFY(!helpWindow(w));
        w.colorWindow().close();
    }

    // Without its manual the program says so, and goes on.
    void manualMissing_data() {
        QTest::addColumn<QString>("manual");
        // No manual path at all, and a path to a file that does not exist: both must give the same
        // warning.
        QTest::newRow("none found") << QString();
        QTest::newRow("removed since the start") << QStringLiteral("/nonexistent/manual/index.md");
    }
    void manualMissing() {
        QFETCH(QString, manual);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.services.manual = manual;
        f.prompts.answerMessage(QMessageBox::Ok);
        // F1 is sent to the main window itself, with no focused child chosen.
        QTest::keyClick(&w, Qt::Key_F1);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Warning);
        QVERIFY(f.prompts.last().message.text.startsWith(QStringLiteral("The manual could not be found.")));
        // After the warning, no help window exists.
        QVERIFY(!helpWindow(w));
    }
};

ORBELIN_TEST(tst_Help)
#include "tst_Help.moc"
