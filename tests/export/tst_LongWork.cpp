#include "Clicks.h"
#include "RunHelpers.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/ExportFiles.h"
#include "export/PlotWriter.h"
#include "export/ui/DialogExport.h"
#include "forms/BackgroundWork.h"
#include "forms/Titles.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Keeps a 10 ms timer ticking on the window's thread and remembers the longest time between ticks.
class TickWatch {
public:
    TickWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { longest_ = qMax(longest_, clock_.restart()); });
        timer_.start(10);
        clock_.start();
    }
    qint64 longestGapMs() const { return longest_; }
    // Starts again from now: what came before is not counted.
    void restart() {
        longest_ = 0;
        clock_.restart();
    }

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

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

// What a person sees while the work runs, looked at once it is under way (and, with `shown`, once
// its progress window is up); `act` may then press its Cancel.
struct WhileWorking {
    bool seen = false;
    bool held = false; // the document's commands were held
    QString label;
    std::function<void(frmOrbelin2&)> act;

    void watch(frmOrbelin2& w, bool shown) {
        auto* timer = new QTimer(&w);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [this, &w, timer, shown] {
            if (!w.backgroundWork() || (shown && !workWindowShown(w)))
                return;
            timer->stop();
            timer->deleteLater();
            seen = true;
            held = !w.mnuSave->isEnabled() && !w.mnuNew->isEnabled() && !w.cmdStart->isEnabled() &&
                   !w.mnuOpenDesign->isEnabled() && QGuiApplication::overrideCursor();
            if (workWindow(w))
                label = workWindow(w)->labelText();
            if (act)
                act(w);
        });
        timer->start();
    }
};

void pressCancel(frmOrbelin2& w) {
    auto* cancel = workWindow(w)->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
}

// Eight of the largest runs at 400 % across a 3000 x 3000 canvas: a few seconds of drawing and of
// laying out for a plotter.
Design heavyDesign() {
    Design design;
    design.size = QSize(3000, 3000);
    for (int i = 0; i < 8; ++i) {
        SpiralParameters s = gradient(20, rgbValue(0, 0, 255), rgbValue(255, 0, 0));
        s.outer = 149;
        s.inner = 80;
        s.offset = 60;
        s.scalePercent = 400;
        s.centerX = 700 + 200 * i;
        s.centerY = 1500 + (i % 2 ? 100 : -100);
        design.drawings.append({s, kAllSegments});
    }
    return design;
}

QString writeDesign(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("heavy.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!writePngFileWithDesign(path, image, designText(heavyDesign())))
        return {};
    return path;
}

void openDesign(MainWindowFixture& f, const QString& path) {
    f.prompts.answerOpen(path);
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
}

// Chooses a kind in the export dialog and presses OK; the ticks are counted from there (the
// dialog lays the plot out for its summary on the window's thread as it opens).
std::function<int(QDialog&)> chooseFormat(ExportFormat format, TickWatch& ticks) {
    return [format, &ticks](QDialog& dialog) {
        auto& d = static_cast<DialogExport&>(dialog);
        switch (format) {
        case ExportFormat::PlotSvg:
            QTest::mouseClick(d.optSvg, Qt::LeftButton);
            QTest::mouseClick(d.chkPlot, Qt::LeftButton);
            break;
        case ExportFormat::Hpgl:
            clickIndicator(d.optHpgl);
            break;
        case ExportFormat::Gcode:
            clickIndicator(d.optGcode);
            break;
        case ExportFormat::ThetaRho:
            clickIndicator(d.optThetaRho);
            break;
        default:
            QTest::mouseClick(d.optSvg, Qt::LeftButton);
            break;
        }
        ticks.restart();
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        return d.result();
    };
}

void exportAs(MainWindowFixture& f, ExportFormat format, const QString& path, TickWatch& ticks) {
    // The window a person comes back to once the progress window has gone.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.modals.push(chooseFormat(format, ticks));
    f.prompts.answerSave(path);
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
}

std::function<bool(QPrinter&)> toPdf(const QString& path) {
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

} // namespace

// Open design's redraw, the vector exports, Save of a large canvas and print run beside the window:
// it goes on answering (the longest gap of a 10 ms timer is printed), holds the document's commands
// meanwhile, shows prgWork after half a second, and Cancel leaves no file.
class tst_LongWork : public QObject {
    Q_OBJECT
private slots:
    // The work's window shows at once: a Cancel row must not depend on the work outlasting half a
    // second on a fast machine.
    void initTestCase() { BackgroundWork::setShowAfterMs(0); }
    void cleanupTestCase() { BackgroundWork::setShowAfterMs(BackgroundWork::kShowAfterMs); }
    void init() { QSettings(titles::program(), titles::program()).remove(QStringLiteral("export")); }
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // The design is drawn beside the window, and the canvas is the document's render, drawn once.
    void openDesignBesideTheWindow() {
        QTemporaryDir dir;
        const QString path = writeDesign(dir.path());
        QVERIFY(!path.isEmpty());
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        WhileWorking during;
        during.watch(w, true);
        TickWatch ticks;
        openDesign(f, path);
        qInfo("longest time between ticks while the design was drawn: %lld ms", ticks.longestGapMs());
        QVERIFY(during.seen);
        QVERIFY(during.held);
        QCOMPARE(during.label, QStringLiteral("Opening heavy.png…"));
        QVERIFY(!w.backgroundWork());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(w.mnuSave->isEnabled());
        QCOMPARE(w.lstExamples->count(), 8);
        QCOMPARE(w.document().renderCache().drawingsDrawn(), 0);
        QVERIFY(canvasIsDocument(w));
        QVERIFY(f.prompts.allAnswered());
        w.colorWindow().close();
    }

    // Cancel while the design is drawn: the document on the canvas stays as it was.
    void openDesignCancelled() {
        QTemporaryDir dir;
        const QString path = writeDesign(dir.path());
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(320, 240));
        pressStart(w);
        const QImage canvas = canvasCopy(w);
        f.prompts.answerMessage(QMessageBox::No); // the drawing is not saved
        WhileWorking during;
        during.act = pressCancel;
        during.watch(w, true);
        QElapsedTimer clock;
        clock.start();
        openDesign(f, path);
        qInfo("Open design came back %lld ms after it started", clock.elapsed());
        QVERIFY(during.seen);
        QCOMPARE(canvasCopy(w), canvas);
        QCOMPARE(w.lstExamples->count(), 1);
        QVERIFY(!w.windowTitle().contains(QStringLiteral("heavy")));
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(w.mnuSave->isEnabled());
        w.colorWindow().close();
    }

    // Each vector kind is laid out and written beside the window, with the bytes of the export
    // done in one go; Cancel leaves no file and no temporary.
    void vectorExports_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("cancel");
        const std::pair<const char*, ExportFormat> kinds[] = {{"svg", ExportFormat::Svg},
                                                              {"plot svg", ExportFormat::PlotSvg},
                                                              {"hpgl", ExportFormat::Hpgl},
                                                              {"gcode", ExportFormat::Gcode},
                                                              {"theta-rho", ExportFormat::ThetaRho}};
        for (const auto& [name, format] : kinds) {
            QTest::newRow(name) << int(format) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 cancelled").arg(QLatin1String(name))))
                << int(format) << true;
        }
    }
    void vectorExports() {
        QFETCH(int, format);
        QFETCH(bool, cancel);
        const auto kind = ExportFormat(format);
        QTemporaryDir dir;
        const QString design = writeDesign(dir.path());
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        openDesign(f, design);
        QCOMPARE(w.lstExamples->count(), 8);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("heavy.") + exportSuffix(kind));
        WhileWorking during;
        if (cancel)
            during.act = pressCancel;
        during.watch(w, cancel);
        TickWatch ticks;
        exportAs(f, kind, path, ticks);
        qInfo("longest time between ticks from the export dialog's OK to the file: %lld ms",
              ticks.longestGapMs());
        QVERIFY(during.seen);
        QVERIFY(during.held);
        QVERIFY(!w.backgroundWork());
        QVERIFY(w.mnuSave->isEnabled());
        QVERIFY(f.prompts.allAnswered());
        if (cancel) {
            QCOMPARE(during.label, QStringLiteral("Exporting %1…").arg(QFileInfo(path).fileName()));
            QCOMPARE(filesIn(out.path()), QStringList());
        } else {
            QCOMPARE(filesIn(out.path()), QStringList{QFileInfo(path).fileName()});
            const ExportScene scene = w.document().scene();
            const QString direct = dir.filePath(QStringLiteral("direct"));
            if (kind == ExportFormat::Svg) {
                QVERIFY(exportSvg(direct, scene));
                QCOMPARE(readBytes(path), readBytes(direct));
            } else if (kind == ExportFormat::PlotSvg) {
                QVERIFY(exportPlotSvg(direct, scene, PlotOptions{}));
                QCOMPARE(readBytes(path), readBytes(direct));
            } else if (kind == ExportFormat::Hpgl) {
                QVERIFY(exportHpgl(direct, scene, PlotOptions{}));
                QCOMPARE(readBytes(path), readBytes(direct));
            } else {
                QVERIFY(readBytes(path).size() > 100000);
            }
        }
        w.colorWindow().close();
    }

    // A large canvas is saved beside the window as the PNG written in one go; Cancel keeps the file
    // that was there and leaves no temporary, and the drawing stays unsaved.
    void saveLargeCanvas_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("saved") << false;
        QTest::newRow("cancelled") << true;
    }
    void saveLargeCanvas() {
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(7000, 5000));
        pressStart(w);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("large.png"));
        const QByteArray old("an older file");
        QVERIFY(writeFileAtomically(path, old));
        WhileWorking during;
        if (cancel)
            during.act = pressCancel;
        during.watch(w, cancel);
        TickWatch ticks;
        f.prompts.answerSave(path);
        w.mnuSaveAs->trigger();
        qInfo("longest time between ticks during the save: %lld ms", ticks.longestGapMs());
        QVERIFY(during.seen);
        QVERIFY(during.held);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("large.png")});
        if (cancel) {
            QCOMPARE(during.label, QStringLiteral("Saving large.png…"));
            QCOMPARE(readBytes(path), old);
            QVERIFY(!f.state.Saved);
        } else {
            const QString direct = dir.filePath(QStringLiteral("direct.png"));
            QVERIFY(
                writePngFileWithDesign(direct, canvasCopy(w), designText(designOf(w.document().scene()))));
            QCOMPARE(readBytes(path), readBytes(direct));
            QVERIFY(f.state.Saved);
        }
        w.colorWindow().close();
    }

    // Printing a large canvas to a PDF is painted beside the window; Cancel leaves no file.
    void printLargeCanvas_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("printed") << false;
        QTest::newRow("cancelled") << true;
    }
    void printLargeCanvas() {
        QFETCH(bool, cancel);
        MainWindowFixture f;
        frmOrbelin2& w = *f.window;
        f.makeImage(QSize(6000, 4000));
        pressStart(w);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("large.pdf"));
        f.prompts.answerPrinter(toPdf(path));
        f.prompts.answerMessage(QMessageBox::Yes); // fitted to the page
        WhileWorking during;
        if (cancel)
            during.act = pressCancel;
        during.watch(w, cancel);
        TickWatch ticks;
        w.mnuPrint->trigger();
        qInfo("longest time between ticks while printing: %lld ms", ticks.longestGapMs());
        QVERIFY(during.seen);
        QVERIFY(during.held);
        QVERIFY(f.prompts.allAnswered());
        if (cancel) {
            QCOMPARE(filesIn(out.path()), QStringList());
        } else {
            QCOMPARE(filesIn(out.path()), QStringList{QStringLiteral("large.pdf")});
            const QByteArray pdf = readBytes(path);
            QVERIFY(pdf.startsWith("%PDF"));
            QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        }
        w.colorWindow().close();
    }
};

ORBELIN_TEST(tst_LongWork)
#include "tst_LongWork.moc"
