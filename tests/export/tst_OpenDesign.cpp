#include "RunHelpers.h"
#include "TestRegistry.h"

#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/ExportFiles.h"
#include "export/ui/DialogExport.h"
#include "export/ui/PngOptions.h"
#include "forms/CheckedSpinBox.h"
#include "forms/Titles.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Chooses a format in the export dialog (a PNG redrawn smooth at `smoothWidth` pixels wide when
// it is not 0, an SVG laid out for plotting when `plot`) and presses OK.
std::function<int(QDialog&)> chooseFormat(ExportFormat format, int smoothWidth = 0, bool plot = false) {
    return [format, smoothWidth, plot](QDialog& dialog) {
        auto& d = static_cast<DialogExport&>(dialog);
        QRadioButton* option = format == ExportFormat::Svg   ? d.optSvg
                               : format == ExportFormat::Png ? d.optPng
                                                             : d.optAnimation;
        QTest::mouseClick(option, Qt::LeftButton);
        if (smoothWidth > 0) {
            QTest::mouseClick(d.fraPng->optPngSmooth, Qt::LeftButton);
            QTest::mouseClick(d.fraPng->optPngPixels, Qt::LeftButton);
            d.fraPng->spnPngWidth->setFocus();
            QTest::keyClick(d.fraPng->spnPngWidth, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.fraPng->spnPngWidth, QString::number(smoothWidth));
        }
        if (plot)
            QTest::mouseClick(d.chkPlot, Qt::LeftButton);
        d.spnFrames->setValue(10);
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        return d.result();
    };
}

// Exports the window's drawing through File, Export (its shortcut) to `path`.
void exportAs(MainWindowFixture& f, ExportFormat format, const QString& path, int smoothWidth = 0,
              bool plot = false) {
    f.modals.push(chooseFormat(format, smoothWidth, plot));
    f.prompts.answerSave(path);
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // A smooth picture or an animation is drawn beside the window.
    QTRY_VERIFY_WITH_TIMEOUT(!f.window->backgroundWork(), 60000);
}

// Opens a design through File, Open design (its shortcut).
void openDesign(MainWindowFixture& f, const QString& path) {
    // The window a person comes back to once an export's progress window has gone.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.prompts.answerOpen(path);
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

class tst_OpenDesign : public QObject {
    Q_OBJECT
private slots:
    // Each case starts from the export dialog's first choices, none remembered from the case before.
    void init() { QSettings(titles::program(), titles::program()).remove(QStringLiteral("export")); }
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // A PNG, an SVG and a GIF the program wrote open again as the drawing they came from: the same
    // pixels, the same records, and a drawing that goes on as one just drawn (Undo, another run).
    void reopensTheDrawing_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("smoothWidth");
        QTest::addColumn<bool>("plot");
        QTest::newRow("PNG") << int(ExportFormat::Png) << 0 << false;
        QTest::newRow("PNG redrawn smooth, twice the size") << int(ExportFormat::Png) << 520 << false;
        QTest::newRow("SVG") << int(ExportFormat::Svg) << 0 << false;
        QTest::newRow("SVG for plotting") << int(ExportFormat::Svg) << 0 << true;
        QTest::newRow("GIF") << int(ExportFormat::Animation) << 0 << false;
    }
    void reopensTheDrawing() {
        QFETCH(int, format);
        QFETCH(int, smoothWidth);
        QFETCH(bool, plot);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(260, 180));
        pressStart(w);
        SpiralParameters second = gradient(5, rgbValue(200, 0, 0), rgbValue(0, 0, 255));
        second.outer = 60;
        second.inner = 25;
        second.outside = true;
        setSpiral(w, second);
        pressStart(w);
        const QImage canvas = canvasCopy(w);
        const QStringList drawn = records(w);
        QCOMPARE(drawn.size(), 2);
        const QString path = dir.filePath(QStringLiteral("design.") + exportSuffix(ExportFormat(format)));
        exportAs(f, ExportFormat(format), path, smoothWidth, plot);
        QVERIFY(QFileInfo::exists(path));
        if (plot) {
            QFile sheet(path);
            QVERIFY(sheet.open(QIODevice::ReadOnly));
            QVERIFY(sheet.readAll().contains("inkscape:groupmode=\"layer\""));
        }
        if (smoothWidth > 0) {
            // Twice the canvas, with the lines' edges blended into the background.
            const QImage smooth = QImage(path).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(smooth.size(), QSize(520, 360));
            QSet<QRgb> colours;
            for (int y = 0; y < smooth.height(); ++y)
                for (int x = 0; x < smooth.width(); ++x)
                    colours.insert(smooth.pixel(x, y));
            QVERIFY(colours.size() > 50);
        }

        // Something else on the canvas first; the unsaved drawing is offered for saving.
        QTest::mouseClick(w.cmdClear, Qt::LeftButton);
        f.prompts.answerMessage(QMessageBox::No);
        const qsizetype asked = f.prompts.asked().size();
        openDesign(f, path);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().size(), asked + 2);
        QCOMPARE(f.prompts.asked()[asked].kind, QStringLiteral("open"));
        QVERIFY(f.prompts.asked()[asked + 1].message.text.startsWith(QStringLiteral("Save Changes")));
        QCOMPARE(canvasCopy(w), canvas);
        QCOMPARE(records(w), drawn);
        // The document is the picture opened (a PNG beside an SVG or a GIF), unchanged.
        QCOMPARE(w.windowTitle(), QStringLiteral("Orbelin - design.png"));
        QVERIFY(f.state.Drawn);
        QVERIFY(f.state.Saved && f.state.HasFile);
        QCOMPARE(QFileInfo(f.state.DocumentName).absolutePath(), QFileInfo(path).absolutePath());
        QVERIFY(undoDisabled(w) && redoDisabled(w));

        // It goes on like any drawing: another run, then Undo back to the reopened canvas.
        pressStart(w);
        QCOMPARE(records(w).size(), 3);
        w.mnuUndo->trigger();
        QCOMPARE(canvasCopy(w), canvas);
        QCOMPARE(records(w), drawn);
    }

    // A picture without a design, or with a damaged one, is refused with a message and nothing
    // changes; cancelling the open dialog does nothing.
    void refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QImage plain(20, 10, QImage::Format_RGB32);
        plain.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        plain.save(&buffer, "png");
        QTest::newRow("no design") << png << "carries no Orbelin design";
        QTest::newRow("not a picture") << QByteArray("hello") << "is not a PNG, SVG or GIF picture";
        QTest::newRow("cancelled") << QByteArray() << QString();
    }
    void refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 80));
        pressStart(w);
        const QImage canvas = canvasCopy(w);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (message.isEmpty()) {
            f.prompts.answerOpen(std::nullopt);
        } else {
            f.prompts.answerOpen(path);
            f.prompts.answerMessage(QMessageBox::Ok);
        }
        w.mnuOpenDesign->trigger();
        QVERIFY(f.prompts.allAnswered());
        if (!message.isEmpty()) {
            QCOMPARE(f.prompts.last().message.icon, QMessageBox::Warning);
            QVERIFY2(f.prompts.last().message.text.contains(message),
                     qPrintable(f.prompts.last().message.text));
        }
        QCOMPARE(canvasCopy(w), canvas);
        QCOMPARE(records(w).size(), 1);
        QVERIFY(f.state.Drawn);
    }

    // A reopened design is the document: closing it unchanged asks nothing; Save asks before it
    // writes the canvas over the picture it came from, and No leaves the picture as it was; Yes
    // writes the canvas there as a PNG with its design, hidden drawings kept hidden.
    void reopenedDesignIsTheDocument() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.png"));
        {
            MainWindowFixture f;
            f.makeImage(QSize(160, 120));
            pressStart(*f.window);
            exportAs(f, ExportFormat::Png, path, 320);
            QVERIFY(QFileInfo::exists(path));
            f.prompts.answerMessage(QMessageBox::No);
            QVERIFY(f.window->close());
        }
        const QByteArray exported = [&] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        openDesign(f, path);
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(f.state.Saved);
        f.prompts.answerMessage(QMessageBox::No);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(
            f.prompts.last().message.text.contains(QStringLiteral("The design was opened from kept.png")));
        QFile same(path);
        QVERIFY(same.open(QIODevice::ReadOnly));
        QCOMPARE(same.readAll(), exported);

        w.lstDrawings->setFocus();
        w.lstDrawings->setCurrentRow(0);
        QTest::keyClick(w.lstDrawings, Qt::Key_Space); // hidden
        QVERIFY(!f.state.Saved);
        f.prompts.answerMessage(QMessageBox::Yes);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(f.state.Saved);
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), canvasCopy(w));
        const DesignRead read = readDesignFile(path);
        QVERIFY2(read.design, qPrintable(read.error));
        QCOMPARE(read.design->drawings.size(), 1);
        QVERIFY(!read.design->drawings[0].shown);
        // Saved once, the next Save asks nothing; closing asks nothing either.
        f.prompts.clearAsked();
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.prompts.asked().isEmpty());
        QVERIFY(w.close());
        QVERIFY(f.prompts.asked().isEmpty());
    }

    // A design that would keep the window busy for minutes is opened only once the person agrees,
    // told the work it asks for; No leaves the window as it was.
    void heavyDesignAsksFirst() {
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(100, 80));
        pressStart(w);
        const QImage canvas = canvasCopy(w);
        Design design;
        design.size = QSize(16384, 16384);
        SpiralParameters s = gradient(20, rgbValue(0, 0, 0), rgbValue(255, 255, 255));
        s.outer = 149;
        s.inner = 80;
        s.offset = 40;
        s.scalePercent = 3000;
        s.centerX = s.centerY = 8192;
        for (int i = 0; i < 80; ++i)
            design.drawings.append({s, kAllSegments});
        const QString path = dir.filePath(QStringLiteral("heavy.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(writePngFileWithDesign(path, image, designText(design)));
        f.prompts.answerMessage(QMessageBox::No);
        openDesign(f, path);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Question);
        QVERIFY2(f.prompts.last().message.text.contains(QStringLiteral("heavy.png asks for about")) &&
                     f.prompts.last().message.text.contains(QStringLiteral(" of work: ")),
                 qPrintable(f.prompts.last().message.text));
        QCOMPARE(canvasCopy(w), canvas);
        QCOMPARE(records(w).size(), 1);
    }

    // A drawing made on a photo reopens on a plain canvas of its background colour, and a message
    // says the picture beneath was not kept.
    void photoNotKept() {
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        QImage photo(200, 150, QImage::Format_RGB32);
        photo.fill(qRgb(20, 160, 40));
        const QString photoPath = dir.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(photoPath));
        f.prompts.answerOpen(photoPath);
        w.mnuLoadPhoto->trigger();
        pressStart(w);
        const QString path = dir.filePath(QStringLiteral("on photo.svg"));
        exportAs(f, ExportFormat::Svg, path);

        f.prompts.answerMessage(QMessageBox::No); // the drawing on the photo is not saved
        f.prompts.answerMessage(QMessageBox::Ok);
        openDesign(f, path);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Information);
        QVERIFY(f.prompts.last().message.text.contains(QStringLiteral("does not keep")));
        const QImage reopened = canvasCopy(w);
        QCOMPARE(reopened.size(), QSize(200, 150));
        QCOMPARE(reopened.pixel(0, 0), w.picDraw->surface().paintedBackColor());
        QVERIFY(reopened.pixel(0, 0) != qRgb(20, 160, 40));
        QCOMPARE(records(w).size(), 1);
        QVERIFY(!f.state.PhotoMode);
    }
};

ORBELIN_TEST(tst_OpenDesign)
#include "tst_OpenDesign.moc"
