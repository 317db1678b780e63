/*
 * Drives the New image command of the main window from end to end through MainWindowFixture. It
 * checks the dialog New shows, the keys its size fields accept, unit conversion, the size limits
 * and the document the main window becomes. Each test queues handlers on f.modals before it
 * triggers New; the fixture gives the dialog to the next handler through the modal hook, and the
 * handler's return value stands for the exec() result. Message boxes and save prompts are answered
 * in advance through f.prompts and inspected afterwards. The helpers in the anonymous namespace
 * show the dialog, choose a unit as a user would, and fill the dialog in and press Ok or Cancel.
 */
#include "MainWindowFixture.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "document/DialogNew.h"
#include "forms/ColorBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Shows the dialog the program handed to the modal hook, as exec() would.
bool showLikeExec(QDialog& dialog) {
    // A handler receives the dialog before it is on screen, so tests that send keystrokes, move
    // focus or read geometry call this first.
    dialog.show();
    dialog.activateWindow();
    // Returns false if the window was never exposed; dialogContents checks this, and the other
    // callers ignore it.
    return QTest::qWaitForWindowExposed(&dialog);
}

DialogNew& asNew(QDialog& d) {
    // Every handler here is queued just before New is triggered, so the dialog it receives is
    // taken to be a DialogNew; the cast is not checked.
    return static_cast<DialogNew&>(d);
}

// Chooses a unit as the user does, through the list.
void chooseUnit(DialogNew& d, const QString& unit) {
    const int index = d.cmbParameter->findText(unit);
    d.cmbParameter->setCurrentIndex(index);
    // setCurrentIndex alone emits only currentIndexChanged; Qt sends activated for a user's
    // choice, so it is emitted here by hand to reach whatever reacts to a picked unit.
    emit d.cmbParameter->activated(index);
}

// Fills the dialog, presses Ok and reports whether it closed.
struct Fill {
    // Sizes are kept as text so a test can pass anything a field could hold; unit and name default
    // to the values the dialog starts with, as dialogContents shows.
    QString width;
    QString height;
    QString unit = QStringLiteral("pixels");
    QString name = QStringLiteral("Untitled");
};
// Fill is captured by value, so the returned handler keeps working after the caller's temporary
// Fill is gone.
std::function<int(QDialog&)> fillAndOk(Fill fill) {
    return [fill](QDialog& dialog) {
        DialogNew& d = asNew(dialog);
        // The unit is chosen before the sizes are typed, because changing the unit rewrites both
        // fields (see unitChanges); the other order would convert the typed values.
        chooseUnit(d, fill.unit);
        d.txtWidthSize->setText(fill.width);
        d.txtHeightSize->setText(fill.height);
        d.txtName->setText(fill.name);
        d.OKButton->click();
        // When Ok refuses the sizes, the dialog stays open and is not yet Accepted; rejecting it
        // lets the handler finish, and the caller then finds no image.
        if (d.result() != QDialog::Accepted)
            d.reject();
        return d.result();
    };
}

// Presses Cancel and returns the code that results, which the program receives as the exec()
// result.
std::function<int(QDialog&)> cancel() {
    return [](QDialog& d) {
        asNew(d).CancelButton->click();
        return d.result();
    };
}

} // namespace

class tst_NewImage : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function: by then each fixture must have destroyed all of its
    // top-level widgets.
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    void dialogContents() {
        MainWindowFixture f;
        bool checked = false;
        f.modals.push([&](QDialog& dialog) {
            // QCOMPARE and QVERIFY return from the enclosing function when they fail. Wrapping
            // them in a void lambda means a failure ends only this block, so the dialog is still
            // rejected below and the handler still returns an int.
            [&] {
                DialogNew& d = asNew(dialog);
                QCOMPARE(d.objectName(), QStringLiteral("DialogNew"));
                QCOMPARE(d.windowTitle(), QStringLiteral("New bitmap"));
                QCOMPARE(d.parentWidget(), f.window.get());
                QVERIFY(d.isModal());
                QCOMPARE(control<QLabel>(&d, "Label1")->text(), QStringLiteral("&Name:"));
                QCOMPARE(control<QLabel>(&d, "Label1")->font().pointSizeF(), 9.75);
                QCOMPARE(control<QLabel>(&d, "Label1")->buddy(), d.txtName);
                QCOMPARE(control<QLineEdit>(&d, "txtName")->text(), QStringLiteral("Untitled"));
                QCOMPARE(d.txtName->toolTip(), QStringLiteral("Input file name"));
                QCOMPARE(control<QGroupBox>(&d, "Frame1")->title(), QStringLiteral("Image Size:"));
                QCOMPARE(d.Frame1->font().pointSizeF(), 9.75);
                QCOMPARE(control<QLabel>(&d, "lblWidth")->text(), QStringLiteral("&Width:"));
                QCOMPARE(control<QLabel>(&d, "lblHeight")->text(), QStringLiteral("&Height:"));
                QVERIFY(d.lblWidth->alignment() & Qt::AlignRight);
                QVERIFY(d.lblHeight->alignment() & Qt::AlignRight);
                QCOMPARE(d.lblWidth->parentWidget(), d.Frame1);
                QCOMPARE(control<QLineEdit>(&d, "txtWidthSize")->text(), QStringLiteral("320"));
                QCOMPARE(control<QLineEdit>(&d, "txtHeightSize")->text(), QStringLiteral("240"));
                auto* unit = control<QComboBox>(&d, "cmbParameter");
                QVERIFY(!unit->isEditable());
                QCOMPARE(unit->count(), 3);
                QCOMPARE(unit->itemText(0), QStringLiteral("pixels"));
                QCOMPARE(unit->itemText(1), QStringLiteral("cm"));
                QCOMPARE(unit->itemText(2), QStringLiteral("inches"));
                QCOMPARE(unit->currentText(), QStringLiteral("pixels"));
                QCOMPARE(unit->toolTip(), QStringLiteral("Select unit"));
                QCOMPARE(control<QPushButton>(&d, "OKButton")->text(), QStringLiteral("Ok"));
                QVERIFY(d.OKButton->isDefault());
                QCOMPARE(control<QPushButton>(&d, "CancelButton")->text(), QStringLiteral("Cancel"));
                // Both unit fields start at pixels, which matches the entry selected in the list.
                QCOMPARE(d.UnitMode, ScaleUnit::Pixels);
                QCOMPARE(d.PrevUnitMode, ScaleUnit::Pixels);

                QVERIFY(showLikeExec(d));
                // Minimum and maximum both equal the shown size, so the dialog has a fixed size:
                // 4575 by 2745 twips converted to pixels through the fixture's twips service.
                QCOMPARE(d.size(), d.minimumSize());
                QCOMPARE(d.size(), d.maximumSize());
                QCOMPARE(d.size(), QSize(f.services.twips.toPxX(4575), f.services.twips.toPxY(2745)));
                // Centred on the main window.
                QVERIFY((d.frameGeometry().center() - f.window->frameGeometry().center()).manhattanLength() <=
                        2);
                // Everything lies inside the window.
                for (QWidget* w : d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    QVERIFY2(d.rect().contains(w->geometry()), qPrintable(w->objectName()));
                // Frame1 is a group box with children of its own (lblWidth among them), so those
                // children are checked against its rect separately.
                for (QWidget* w : d.Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    QVERIFY2(d.Frame1->rect().contains(w->geometry()), qPrintable(w->objectName()));
                saveShot(&d, QStringLiteral("dialog-new"));
                // Reached only when every check above has passed, because a failed check returns
                // from the inner lambda first.
                checked = true;
            }();
            dialog.reject();
            return dialog.result();
        });
        // trigger() runs the whole command synchronously, including the queued handler, so the
        // results can be checked straight after it.
        f.window->mnuNew->trigger();
        QVERIFY(checked);
        // Every queued handler was used.
        QVERIFY(f.modals.allRun());
        // Made for one showing: nothing of it is left.
        QVERIFY(!f.window->findChild<DialogNew*>());
    }

    // The menu item, Ctrl+N and the toolbar button all open the dialog; each time it starts
    // from its defaults.
    void opening_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("shortcut") << QStringLiteral("shortcut");
        QTest::newRow("toolbar") << QStringLiteral("toolbar");
    }
    void opening() {
        QFETCH(QString, way);
        MainWindowFixture f;
        QStringList seen;
        // The dialog is opened twice on the same window, so the second showing proves that the
        // unit and name changed in the first one were not carried over.
        for (int i = 0; i < 2; ++i) {
            f.modals.push([&](QDialog& dialog) {
                DialogNew& d = asNew(dialog);
                seen << d.txtName->text() + u' ' + d.txtWidthSize->text() + u' ' + d.txtHeightSize->text() +
                            u' ' + d.cmbParameter->currentText();
                // Changed before rejecting, so the second pass can show that these edits were
                // dropped.
                chooseUnit(d, QStringLiteral("cm"));
                d.txtName->setText(QStringLiteral("changed"));
                d.reject();
                return d.result();
            });
            if (way == QLatin1String("menu"))
                f.window->mnuNew->trigger();
            else if (way == QLatin1String("shortcut"))
                QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier);
            else
                f.window->Buttons(ToolbarButton::New)->trigger();
        }
        QCOMPARE(f.modals.shown(), 2);
        // Both showings saw the defaults: Untitled, 320 by 240, pixels.
        QCOMPARE(seen, QStringList(2, QStringLiteral("Untitled 320 240 pixels")));
        // Cancelled: no image.
        QVERIFY(!f.window->imageExists());
        // With no document made, the title stays the bare program name.
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Orbelin"));
    }

    // Only digits, "." and backspace reach the size fields.
    void keyFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("digits") << "1234567890"
                                << "1234567890";
        // From "a-1,2 +3e" only 1, 2 and 3 survive: minus, comma, space, plus and the exponent
        // letter are all dropped.
        QTest::newRow("letters and signs") << "a-1,2 +3e"
                                           << "123";
        // Several points pass through unchanged, so the filter does not count them.
        QTest::newRow("several points") << "1.2.3"
                                        << "1.2.3";
    }
    void keyFilter() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        MainWindowFixture f;
        QString width;
        QString height;
        QString name;
        f.modals.push([&](QDialog& dialog) {
            DialogNew& d = asNew(dialog);
            showLikeExec(d);
            // The same keystrokes go into both size fields and into the name field, which is the
            // case with no filter.
            for (QLineEdit* field : {d.txtWidthSize, d.txtHeightSize, d.txtName}) {
                // Each field is cleared and focused first, so keyClicks types into an empty field
                // and the filter sees every key.
                field->clear();
                field->setFocus();
                QTest::keyClicks(field, typed);
            }
            width = d.txtWidthSize->text();
            height = d.txtHeightSize->text();
            name = d.txtName->text();
            d.reject();
            return d.result();
        });
        f.window->mnuNew->trigger();
        QCOMPARE(width, result);
        QCOMPARE(height, result);
        QCOMPARE(name, typed); // the name takes anything
    }

    // Backspace and the editing keys work; Ctrl+V pastes only the characters a size may hold;
    // other control characters are dropped; Enter still presses Ok and Esc Cancel.
    void editingKeys() {
        MainWindowFixture f;
        // Set before the dialog opens, to text that holds no character a size may have.
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QString afterBackspace;
        QString afterDelete;
        QString afterPaste;
        QString afterSecondPaste;
        f.modals.push([&](QDialog& dialog) {
            DialogNew& d = asNew(dialog);
            showLikeExec(d);
            QLineEdit* w = d.txtWidthSize;
            w->setFocus();
            w->setText(QStringLiteral("3201"));
            // After setText the cursor sits at the end, so Backspace removes the last 1 and 3201
            // becomes 320.
            QTest::keyClick(w, Qt::Key_Backspace);
            afterBackspace = w->text();
            QTest::keyClick(w, Qt::Key_Home);
            // Home and then Delete remove the leading 3, so 320 becomes 20.
            QTest::keyClick(w, Qt::Key_Delete);
            afterDelete = w->text();
            // Pasting abc leaves 20 unchanged, since none of its characters may be in a size.
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            afterPaste = w->text();
            QApplication::clipboard()->setText(QStringLiteral("1x5"));
            // The cursor is still at the start; pasting 1x5 inserts only 1 and 5 there, giving
            // 1520.
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
            afterSecondPaste = w->text();
            w->setText(QStringLiteral("100"));
            d.txtHeightSize->setText(QStringLiteral("50"));
            // Return in a size field presses the default Ok button; 100 by 50 is within the
            // limits, so the dialog closes accepted.
            QTest::keyClick(w, Qt::Key_Return);
            return d.result();
        });
        f.window->mnuNew->trigger();
        QCOMPARE(afterBackspace, QStringLiteral("320"));
        QCOMPARE(afterDelete, QStringLiteral("20"));
        QCOMPARE(afterPaste, QStringLiteral("20"));
        QCOMPARE(afterSecondPaste, QStringLiteral("1520"));
        QVERIFY(f.window->imageExists());
        QCOMPARE(f.window->picDraw->pixelSize(), QSize(100, 50));

        // Second run: Escape after the width was edited cancels, so the 100 by 50 canvas stays as
        // it was.
        f.modals.push([&](QDialog& dialog) {
            DialogNew& d = asNew(dialog);
            showLikeExec(d);
            d.txtWidthSize->setText(QStringLiteral("10"));
            d.txtWidthSize->setFocus();
            QTest::keyClick(d.txtWidthSize, Qt::Key_Escape);
            return d.result();
        });
        f.window->mnuNew->trigger();
        QCOMPARE(f.window->picDraw->pixelSize(), QSize(100, 50));
    }

    // Changing the unit rewrites both fields; going back gives the pixels again.
    void unitChanges() {
        MainWindowFixture f;
        // The expected numbers assume 15 twips per pixel, which is 96 pixels per inch at 1440
        // twips per inch.
        if (f.services.twips.perPixelX() != 15 || f.services.twips.perPixelY() != 15)
            QSKIP("the screen is not at 96 dots per inch");
        QStringList seen;
        bool modes = false;
        f.modals.push([&](QDialog& dialog) {
            DialogNew& d = asNew(dialog);
            auto fields = [&] { seen << d.txtWidthSize->text() + u'x' + d.txtHeightSize->text(); };
            // Through the keyboard, as the user does it.
            showLikeExec(d);
            d.cmbParameter->setFocus();
            // End on the focused list moves to its last entry, inches, through the keyboard;
            // UnitMode and PrevUnitMode must both follow.
            QTest::keyClick(d.cmbParameter, Qt::Key_End);
            fields();
            modes = d.UnitMode == ScaleUnit::Inches && d.PrevUnitMode == ScaleUnit::Inches;
            chooseUnit(d, QStringLiteral("pixels"));
            fields();
            chooseUnit(d, QStringLiteral("cm"));
            fields();
            chooseUnit(d, QStringLiteral("inches"));
            fields();
            chooseUnit(d, QStringLiteral("pixels"));
            fields();
            d.reject();
            return d.result();
        });
        f.window->mnuNew->trigger();
        QVERIFY(modes);
        // At 96 per inch, 320 by 240 pixels is 3.333333 by 2.5 inches, and times 2.54 it is
        // 8.466666 by 6.35 cm; 8.4666... appears cut to six decimals rather than rounded. Going
        // back to pixels restores 320x240 exactly.
        QCOMPARE(seen, (QStringList{"3.333333x2.5", "320x240", "8.466666x6.35", "3.333333x2.5", "320x240"}));
    }

    // Sizes over the limit are refused with a message, the field set to the limit, the dialog open.
    void limits_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("widthAfter");
        QTest::addColumn<QString>("heightAfter");
        // 2000.5 pixels is refused even though it exceeds 2000 by only half a pixel, and the field
        // is set to 2000.
        QTest::newRow("width") << "pixels"
                               << "2000.5"
                               << "2000"
                               << "Allowable width of image"
                               << "2000"
                               << "2000";
        QTest::newRow("height") << "pixels"
                                << "10"
                                << "2001"
                                << "Allowable height of image"
                                << "10"
                                << "2000";
        // When both sizes are over, one message names width and height and both fields are set to
        // the limit.
        QTest::newRow("both") << "pixels"
                              << "3000"
                              << "3000"
                              << "Allowable width and height of image"
                              << "2000"
                              << "2000";
        // In cm, 54 is refused and replaced with 53; in inches, 21.5 is replaced with 21.
        QTest::newRow("cm") << "cm"
                            << "54"
                            << "1"
                            << "Allowable width of image"
                            << "53"
                            << "1";
        QTest::newRow("inches") << "inches"
                                << "1"
                                << "21.5"
                                << "Allowable height of image"
                                << "1"
                                << "21";
    }
    void limits() {
        QFETCH(QString, unit);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        QFETCH(QString, widthAfter);
        QFETCH(QString, heightAfter);
        MainWindowFixture f;
        // One Ok answer is queued for the error message, and allAnswered below confirms it was
        // used.
        f.prompts.answerMessage(QMessageBox::Ok);
        QString w;
        QString h;
        bool stayedOpen = false;
        f.modals.push([&](QDialog& dialog) {
            DialogNew& d = asNew(dialog);
            showLikeExec(d);
            chooseUnit(d, unit);
            d.txtWidthSize->setText(width);
            d.txtHeightSize->setText(height);
            // A real mouse click while the dialog is shown; after the refusal the dialog must
            // still be visible.
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
            stayedOpen = d.isVisible();
            w = d.txtWidthSize->text();
            h = d.txtHeightSize->text();
            d.reject();
            return d.result();
        });
        f.window->mnuNew->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(w, widthAfter);
        QCOMPARE(h, heightAfter);
        QVERIFY(f.prompts.allAnswered());
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(q.text, message);
        QCOMPARE(q.title, QStringLiteral("Orbelin"));
        QCOMPARE(q.icon, QMessageBox::Critical);
        QCOMPARE(q.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A refused size never creates a canvas.
        QVERIFY(!f.window->imageExists());
    }

    // A size that makes no pixel, or an empty field, is refused as a person meets it: typed into
    // the field, Enter pressed there. The limit message comes, the dialog stays open, a size over
    // the limit is set to it, a size too small stays as typed, and the first refused field keeps
    // the focus with its text selected.
    void sizesThatMakeNoCanvas_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("widthAfter");
        QTest::addColumn<QString>("heightAfter");
        QTest::addColumn<bool>("heightFocused");
        // Both fields are refused here, so the message names both and the width, as the first
        // refused field, takes the focus.
        QTest::newRow("empty width, tiny height") << "pixels"
                                                  << ""
                                                  << "0.01"
                                                  << "Allowable width and height of image"
                                                  << ""
                                                  << "0.01" << false;
        QTest::newRow("empty fields") << "pixels"
                                      << ""
                                      << ""
                                      << "Allowable width and height of image"
                                      << ""
                                      << "" << false;
        // 0.2 pixel is refused, while 0.5 pixel is accepted in madeSizes; a size too small stays
        // as typed instead of being reset.
        QTest::newRow("tiny width") << "pixels"
                                    << "0.2"
                                    << "30"
                                    << "Allowable width of image"
                                    << "0.2"
                                    << "30" << false;
        QTest::newRow("zero height") << "pixels"
                                     << "30"
                                     << "0"
                                     << "Allowable height of image"
                                     << "30"
                                     << "0" << true;
        QTest::newRow("tiny height in cm") << "cm"
                                           << "1"
                                           << "0.001"
                                           << "Allowable height of image"
                                           << "1"
                                           << "0.001" << true;
        QTest::newRow("a point alone") << "inches"
                                       << "."
                                       << "1"
                                       << "Allowable width of image"
                                       << "."
                                       << "1" << false;
        // An over-limit width with an empty height: one message names both fields, but only the
        // width is set to 2000, and it keeps the focus.
        QTest::newRow("over and empty") << "pixels"
                                        << "3000"
                                        << ""
                                        << "Allowable width and height of image"
                                        << "2000"
                                        << "" << false;
    }
    void sizesThatMakeNoCanvas() {
        QFETCH(QString, unit);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        QFETCH(QString, widthAfter);
        QFETCH(QString, heightAfter);
        QFETCH(bool, heightFocused);
        MainWindowFixture f;
        f.prompts.answerMessage(QMessageBox::Ok);
        QString w;
        QString h;
        QString selected;
        bool stayedOpen = false;
        // What had the focus, taken while the dialog lives (it is deleted once closed).
        bool anyFocused = false;
        bool heightFieldFocused = false;
        QString focusedName;
        f.modals.push([&](QDialog& dialog) {
            DialogNew& d = asNew(dialog);
            showLikeExec(d);
            chooseUnit(d, unit);
            // Each field is focused with a tab reason, its text erased key by key from the end,
            // and the new text typed, so the filter and the focus handling see what a person's
            // typing would give.
            for (const auto& [field, text] :
                 {std::pair{d.txtWidthSize, width}, std::pair{d.txtHeightSize, height}}) {
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClick(field, Qt::Key_End);
                // n is the length before erasing, so each character gets one Backspace.
                for (qsizetype n = field->text().size(); n > 0; --n)
                    QTest::keyClick(field, Qt::Key_Backspace);
                QTest::keyClicks(field, text);
            }
            // Enter is pressed in the height field, which was focused last.
            QTest::keyClick(d.txtHeightSize, Qt::Key_Return);
            stayedOpen = d.isVisible();
            w = d.txtWidthSize->text();
            h = d.txtHeightSize->text();
            QWidget* focused = QApplication::focusWidget();
            anyFocused = focused != nullptr;
            heightFieldFocused = focused == d.txtHeightSize;
            if (focused)
                focusedName = focused->objectName();
            // Only a line edit has selected text; for any other widget, selected stays empty.
            if (auto* field = qobject_cast<QLineEdit*>(focused))
                selected = field->selectedText();
            d.reject();
            return d.result();
        });
        f.window->mnuNew->trigger();
        QVERIFY(f.prompts.allAnswered());
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(q.text, message);
        QCOMPARE(q.title, QStringLiteral("Orbelin"));
        QCOMPARE(q.icon, QMessageBox::Critical);
        QVERIFY(stayedOpen);
        QCOMPARE(w, widthAfter);
        QCOMPARE(h, heightAfter);
        QVERIFY(anyFocused);
        QCOMPARE(heightFieldFocused, heightFocused);
        QCOMPARE(focusedName,
                 heightFocused ? QStringLiteral("txtHeightSize") : QStringLiteral("txtWidthSize"));
        // The refused field's whole text is selected, for example 2000 in the over-and-empty row,
        // or nothing when the field is empty.
        QCOMPARE(selected, heightFocused ? heightAfter : widthAfter);
        QVERIFY(!f.window->imageExists());
    }

    // The limits themselves are accepted, in every unit; the canvas gets the converted size.
    void madeSizes_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("pixels") << "pixels"
                                << "400"
                                << "300" << QSize(400, 300);
        QTest::newRow("pixel limit") << "pixels"
                                     << "2000"
                                     << "2000" << QSize(2000, 2000);
        QTest::newRow("inches") << "inches"
                                << "2.5"
                                << "1" << QSize(240, 96);
        // At 96 per inch: 2.5 inches gives 240 pixels, 2.54 cm gives 96 and 5.08 cm gives 192.
        QTest::newRow("cm") << "cm"
                            << "2.54"
                            << "5.08" << QSize(96, 192);
        // 53 cm is 2003.15 pixels and becomes 2003, and 21 inches is 2016, so the cm and inch
        // limits give a little more than 2000 pixels.
        QTest::newRow("cm limit") << "cm"
                                  << "53"
                                  << "1" << QSize(2003, 38);
        QTest::newRow("inch limit") << "inches"
                                    << "21"
                                    << "0.5" << QSize(2016, 48);
        // The smallest sizes that make a pixel.
        QTest::newRow("one pixel") << "pixels"
                                   << "1"
                                   << "30" << QSize(1, 30);
        // Half a pixel becomes one pixel, and so does 0.02 cm, which is about 0.756 pixel.
        QTest::newRow("half a pixel") << "pixels"
                                      << "0.5"
                                      << "30" << QSize(1, 30);
        QTest::newRow("a fiftieth of a cm") << "cm"
                                            << "1"
                                            << "0.02" << QSize(38, 1);
    }
    void madeSizes() {
        QFETCH(QString, unit);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, pixels);
        MainWindowFixture f;
        if (f.services.twips.perPixelX() != 15 || f.services.twips.perPixelY() != 15)
            QSKIP("the screen is not at 96 dots per inch");
        // The name stays at the Untitled default of Fill.
        f.modals.push(fillAndOk({width, height, unit}));
        f.window->mnuNew->trigger();
        QVERIFY(f.window->imageExists());
        QCOMPARE(f.window->picDraw->pixelSize(), pixels);
        QCOMPARE(f.window->picDraw->image().size(), pixels);
        QCOMPARE(f.window->picDraw->size(), pixels);
        // The centre is half the pixel size and is not rounded; for example, 2003 wide gives
        // 1001.5.
        QCOMPARE(f.state.CenterX, pixels.width() * 0.5);
        QCOMPARE(f.state.CenterY, pixels.height() * 0.5);
    }

    // Even a one-pixel canvas can be drawn on and saved.
    void onePixelCanvasWorks() {
        MainWindowFixture f;
        // 0.6 pixel high becomes one pixel, so the canvas is 1 by 1.
        f.modals.push(fillAndOk({QStringLiteral("1"), QStringLiteral("0.6")}));
        f.window->mnuNew->trigger();
        QCOMPARE(f.window->picDraw->pixelSize(), QSize(1, 1));
        // The line starts at the only pixel and runs past the canvas; that pixel must take the
        // colour.
        f.window->picDraw->drawLine(0, 0, 5, 5, qRgb(9, 8, 7));
        f.window->picDraw->refresh();
        QCOMPARE(f.window->picDraw->image().pixel(0, 0), qRgb(9, 8, 7));
        const QString path = f.appDir.filePath(QStringLiteral("dot.bmp"));
        // The save path is queued before the program asks for it; SaveWithDialog returns true once
        // it has written the file.
        f.prompts.answerSave(path);
        QVERIFY(f.window->SaveWithDialog());
        // The file is read back and converted to RGB32 so the whole image can be compared with the
        // canvas.
        QCOMPARE(QImageReader(path).read().convertToFormat(QImage::Format_RGB32), f.window->picDraw->image());
    }

    // The Background color box shows the colour a new canvas is filled with, under a light theme
    // and under a dark one (whose window colours are dark).
    void backgroundBoxShowsTheNewCanvasColour_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("base");
        QTest::newRow("light theme") << QColor(239, 239, 239) << QColor(Qt::white);
        QTest::newRow("dark theme") << QColor(0x35, 0x35, 0x35) << QColor(0x3d, 0x3d, 0x3d);
    }
    void backgroundBoxShowsTheNewCanvasColour() {
        QFETCH(QColor, window);
        QFETCH(QColor, base);
        const QPalette before = QApplication::palette();
        QPalette theme = before;
        theme.setColor(QPalette::Window, window);
        theme.setColor(QPalette::Base, base);
        // The palette is changed before the fixture exists, so the main window is built under this
        // theme.
        QApplication::setPalette(theme);
        // The guard restores the application palette on any exit from the test, including a failed
        // check.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.modals.push(fillAndOk({QStringLiteral("120"), QStringLiteral("90")}));
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f.modals.allRun());
        // The centre of the 120 by 90 canvas.
        const QRgb canvas = w.picDraw->image().pixel(60, 45);
        QCOMPARE(QColor(canvas), base);
        // The box's colour value equals the canvas pixel after conversion through fromQRgb.
        QCOMPARE(w.picBack->BackColor(), fromQRgb(canvas));
        // And what the box paints is that colour.
        const QImage box = w.picBack->grab().toImage();
        QCOMPARE(QColor(box.pixel(box.width() / 2, box.height() / 2)), base);
        // New opens the colour window (see madeImage); it is closed before the fixture goes away.
        w.colorWindow().close();
    }

    // Ok turns the main window into a fresh document.
    void madeImage() {
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        // With the Drawings panel hidden the window leaves room for the colour window beside it on
        // the 800-pixel screen of the tests.
        w.mnuViewDrawings->trigger();
        // Some state from before that the new image resets, and some that it keeps.
        f.state.PhotoMode = true;
        // These values are set before New: the flags and the Drawings records must be reset, while
        // the pen colour, spiral type and scroll value must be kept.
        f.state.SettingCenter = true;
        f.state.PenColor = 0x123456;
        f.state.SpiralType = 2;
        // Green here shows that New puts the background box back to white.
        w.picBack->setBackColor(0x00ff00);
        w.lstExamples->addItem(QStringLiteral("1; 72; 16; 40; 1; 3; 0;"));
        w.hscOuter->setValue(99);
        f.modals.push(fillAndOk({QStringLiteral("400"), QStringLiteral("300"), QStringLiteral("pixels"),
                                 QStringLiteral("picture")}));
        w.mnuNew->trigger();
        QVERIFY(f.modals.allRun());

        QCOMPARE(w.picDraw->pixelSize(), QSize(400, 300));
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - picture"));
        QCOMPARE(f.state.DocumentName, QStringLiteral("picture"));
        QCOMPARE(f.state.CenterX, 200.0);
        QCOMPARE(f.state.CenterY, 150.0);
        // Each document flag is cleared by New, including SettingCenter and PhotoMode, which were
        // set above.
        for (bool flag : {f.state.PhotoMode, f.state.Drawn, f.state.Saved, f.state.HasFile, f.state.Cleared,
                          f.state.SettingCenter})
            QVERIFY(!flag);
        // Each scroll flag follows whether the canvas is larger than its frame in that direction.
        QCOMPARE(f.state.ScrollableX, w.picDraw->width() > w.fradraw->width());
        QCOMPARE(f.state.ScrollableY, w.picDraw->height() > w.fradraw->height());

        // Panels and canvas shown, canvas at the frame's corner in the window colour.
        QVERIFY(w.imageExists());
        QVERIFY(w.cbrprogress->isVisible());
        QVERIFY(w.picDraw->isVisible());
        QVERIFY(w.fradraw->isVisible());
        QCOMPARE(w.picDraw->pos(), QPoint(0, 0));
        QCOMPARE(w.picDraw->BackColor(), systemColor(SystemColor::Window));
        // The Window system colour is resolved against the canvas palette, so the expected pixel
        // matches what was painted in both corners.
        const QRgb window = resolveColor(systemColor(SystemColor::Window), w.picDraw->palette());
        QCOMPARE(w.picDraw->image().pixel(0, 0), window);
        QCOMPARE(w.picDraw->image().pixel(399, 299), window);
        QCOMPARE(w.picBack->BackColor(), kWhite);

        // Undo and Redo off; the rest of the document commands on.
        for (QAction* a :
             {w.mnuUndo, w.mnuRedo, w.Buttons(ToolbarButton::Undo), w.Buttons(ToolbarButton::Redo)})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
        for (QAction* a : {w.mnuAdd, w.mnuSave, w.mnuSaveAs, w.mnuPrint, w.Buttons(ToolbarButton::Save),
                           w.Buttons(ToolbarButton::Print), w.Buttons(ToolbarButton::Center)})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(w.menuEnabled(w.mnuEdit));
        QVERIFY(w.menuEnabled(w.mnuCenter));

        // The colour window stands against the main window's right edge (where there is room
        // for it on the screen) and follows the main window.
        QVERIFY(w.hasColorWindow());
        frmColor& c = w.colorWindow();
        QVERIFY(c.isVisible());
        QCOMPARE(c.parentWidget(), &w);
        // Moving to the screen's corner leaves room on the right; QTRY_COMPARE waits while the
        // colour window follows the move.
        w.move(w.screen()->geometry().topLeft());
        QTRY_COMPARE(c.frameGeometry().topLeft(),
                     QPoint(w.frameGeometry().x() + w.frameGeometry().width(), w.frameGeometry().y()));

        // Kept: colours, type, parameters. The records of the drawings that are gone go too.
        QCOMPARE(f.state.PenColor, ColorValue(0x123456));
        QCOMPARE(f.state.SpiralType, quint8(2));
        // The Drawings list is emptied, unlike the parameters kept around it.
        QCOMPARE(w.lstExamples->count(), 0);
        QCOMPARE(w.hscOuter->value(), 99);
        saveShot(&w, QStringLiteral("new-image-400x300"));
    }

    // A new image replaces a photo on the canvas.
    void photoDropped() {
        MainWindowFixture f;
        f.makeImage(QSize(20, 20));
        QImage photo(50, 40, QImage::Format_RGB32);
        photo.fill(Qt::red);
        // A 50 by 40 red photo is put on the 20 by 20 canvas before New.
        f.window->picDraw->setPicture(photo);
        f.modals.push(fillAndOk({QStringLiteral("30"), QStringLiteral("10")}));
        f.window->mnuNew->trigger();
        QVERIFY(!f.window->picDraw->surface().hasPicture());
        QCOMPARE(f.window->picDraw->pixelSize(), QSize(30, 10));
        // (5, 5) lies inside both the photo and the new 30 by 10 canvas, so a non-red pixel there
        // shows the photo is gone.
        QVERIFY(f.window->picDraw->image().pixel(5, 5) != qRgb(255, 0, 0));
    }

    // Over unsaved work, New asks first: Cancel leaves everything and opens no dialog; No goes on,
    // and a dialog cancelled after that leaves the old image with Cleared already false.
    void newOverUnsavedWork_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(QMessageBox::Cancel);
        QTest::newRow("no, then dialog cancelled") << int(QMessageBox::No);
    }
    void newOverUnsavedWork() {
        QFETCH(int, answer);
        MainWindowFixture f;
        f.makeImage(QSize(64, 48));
        // Unsaved work: a drawn line with Drawn and Cleared both set, and the image kept for
        // comparison.
        f.window->picDraw->drawLine(1, 1, 60, 40, qRgb(0, 0, 0));
        const QImage before = f.window->picDraw->image();
        f.state.Drawn = true;
        f.state.Cleared = true;
        // The save-changes question gets the answer under test.
        f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        // Only No goes on to the dialog, which is then cancelled.
        if (answer == QMessageBox::No)
            f.modals.push(cancel());
        f.window->mnuNew->trigger();
        QVERIFY(f.modals.allRun());
        // Cancel opens no dialog, and No opens one.
        QCOMPARE(f.modals.shown(), answer == QMessageBox::No ? 1 : 0);
        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("Save Changes to the file 'Untitled' before closing?"));
        QCOMPARE(f.window->picDraw->image(), before);
        QVERIFY(f.state.Drawn);
        // Cleared stays true only when Cancel stopped New before the dialog; after No it is false
        // even though the dialog was cancelled.
        QCOMPARE(f.state.Cleared, answer == QMessageBox::Cancel);
    }

    // With no image, New asks nothing and clears the Cleared mark even when cancelled.
    void newWithoutImage() {
        MainWindowFixture f;
        // Cleared is set with no image, to show that New clears it without asking.
        f.state.Cleared = true;
        f.modals.push(cancel());
        f.window->mnuNew->trigger();
        QVERIFY(f.prompts.asked().isEmpty());
        QVERIFY(!f.state.Cleared);
        QVERIFY(!f.window->imageExists());
    }

    // End to end: a 400 x 300 image, saved, then the program closes without a question; a new
    // image over unsaved work asks first.
    void makeSaveClose() {
        MainWindowFixture f;
        // A 400 by 300 image named Untitled, with no file yet.
        f.modals.push(fillAndOk({QStringLiteral("400"), QStringLiteral("300")}));
        f.window->mnuNew->trigger();
        f.window->picDraw->drawLine(10, 10, 390, 290, qRgb(255, 0, 0));
        f.state.Drawn = true;
        const QString path = f.appDir.filePath(QStringLiteral("name.bmp"));
        f.prompts.answerSave(path);
        // Save with no file asks for a path, and afterwards the title shows the file's name.
        f.window->mnuSave->trigger();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Orbelin - name.bmp"));
        const QImage saved = QImageReader(path).read();
        QCOMPARE(saved.size(), QSize(400, 300));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), f.window->picDraw->image());

        // More work, then New: the question comes first.
        f.state.Saved = false;
        f.prompts.answerMessage(QMessageBox::Yes); // saves to the file silently
        f.modals.push(fillAndOk({QStringLiteral("10"), QStringLiteral("10")}));
        f.window->mnuNew->trigger();
        // Two prompts so far: one from the first save and this question.
        QCOMPARE(f.prompts.asked().size(), 2);
        QCOMPARE(f.prompts.last().message.text,
                 QStringLiteral("Save Changes to the file '") + path + QStringLiteral("' before closing?"));
        QCOMPARE(f.window->picDraw->pixelSize(), QSize(10, 10));
        // The new document has no file.
        QVERIFY(!f.state.HasFile);

        QVERIFY(f.window->close());
        // The count is unchanged, so closing over the fresh image asked nothing.
        QCOMPARE(f.prompts.asked().size(), 2);
    }
};

ORBELIN_TEST(tst_NewImage)
#include "tst_NewImage.moc"
