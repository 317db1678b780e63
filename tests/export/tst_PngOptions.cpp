/*
 * Tests the PNG export options panel as a user drives it. A freshly shown panel keeps the canvas
 * as it is, so options() is empty and the samples and transparency controls stay disabled.
 * Choosing smooth output and sizing it by a pixel width or by a paper and a resolution yields
 * options whose size, sample count and transparency match what was entered. The size label shows
 * the same figures.
 */
#include "Clicks.h"
#include "TestRegistry.h"

#include "export/ui/PngOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace orbelin;
using orbelin::test::clickIndicator;

namespace {

// Looks up a widget by object name; qFatal stops the whole run on a missing name rather than
// leaving a null pointer to dereference later.
template <typename W> W* child(QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}

// Ctrl+A selects the current value so the typed text replaces it instead of appending; the Tab
// that follows moves focus away so the spin box commits the typed value.
void typeInto(QSpinBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace

class tst_PngOptions : public QObject {
    Q_OBJECT
private slots:
    // The canvas as it is stays the default; the smooth choices wait until asked for.
    void canvasByDefault() {
        PngOptions box(QSize(320, 240));
        box.show();
        // Waiting until the window is exposed makes the clicks and key presses reach visible,
        // enabled widgets.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(child<QRadioButton>(box, "optPngCanvas")->isChecked());
        QVERIFY(!box.options());
        QVERIFY(!child<QSpinBox>(box, "spnPngSamples")->isEnabled());
        QVERIFY(!child<QCheckBox>(box, "chkPngTransparent")->isEnabled());
    }

    // A width in pixels keeps the canvas's shape; a paper at a resolution fits the paper turned the
    // canvas's way; the samples and the transparent background travel with them.
    void smoothChoices_data() {
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("dpi");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QSize>("expected");
        // Width 1000 on a 320 x 240 canvas keeps its 4:3 shape, so the height is 1000 * 240 / 320
        // = 750.
        QTest::newRow("width") << QSize(320, 240) << QString() << QString() << "1000" << QSize(1000, 750);
        // A4 at 100 dpi is about 827 x 1169; a 2:1 canvas laid across it is 1169 wide and 1169 / 2
        // = 584.5, rounded to 585, high.
        QTest::newRow("A4 at 100 dpi, wide") << QSize(400, 200) << "A4"
                                             << "100" << QString() << QSize(1169, 585);
        QTest::newRow("A4 at 100 dpi, tall") << QSize(200, 400) << "A4"
                                             << "100" << QString() << QSize(585, 1169);
        // Letter at 200 dpi is 1700 x 2200, so a square canvas fills the width at 1700 x 1700.
        QTest::newRow("Letter at 200 dpi") << QSize(300, 300) << "Letter"
                                           << "200" << QString() << QSize(1700, 1700);
    }
    void smoothChoices() {
        QFETCH(QSize, canvas);
        QFETCH(QString, paper);
        QFETCH(QString, dpi);
        QFETCH(QString, width);
        QFETCH(QSize, expected);
        PngOptions box(canvas);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(child<QRadioButton>(box, "optPngSmooth"), Qt::LeftButton);
        if (!width.isEmpty()) {
            QTest::mouseClick(child<QRadioButton>(box, "optPngPixels"), Qt::LeftButton);
            QVERIFY(!child<QComboBox>(box, "cmbPngPaper")->isEnabled());
            typeInto(child<QSpinBox>(box, "spnPngWidth"), width);
        } else {
            QComboBox* papers = child<QComboBox>(box, "cmbPngPaper");
            papers->setFocus();
            QTest::keyClick(papers, Qt::Key_Home);
            while (papers->currentText() != paper) {
                const int before = papers->currentIndex();
                QTest::keyClick(papers, Qt::Key_Down);
                // Stepping through the list must change the index; if the paper is absent the last
                // entry stops moving and the test fails rather than looping forever.
                QVERIFY(papers->currentIndex() != before);
            }
            typeInto(child<QSpinBox>(box, "spnPngDpi"), dpi);
        }
        typeInto(child<QSpinBox>(box, "spnPngSamples"), QStringLiteral("3"));
        clickIndicator(child<QCheckBox>(box, "chkPngTransparent"));
        const std::optional<PrintReadyOptions> options = box.options();
        QVERIFY(options);
        QCOMPARE(options->size, expected);
        QCOMPARE(options->antialias, 3);
        QVERIFY(options->transparent);
        QVERIFY(child<QLabel>(box, "lblPngSize")
                    ->text()
                    .contains(QStringLiteral("%1 x %2").arg(expected.width()).arg(expected.height())));
    }
};

ORBELIN_TEST(tst_PngOptions)
#include "tst_PngOptions.moc"
