#include "FaultHelpers.h"
#include "MainWindowFixture.h"
#include "PdfFile.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "about/PrintImage.h"
#include "canvas/PictureBox.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// A printer choice that prints to a PDF file in `dir`.
std::function<bool(QPrinter&)> toPdf(const QString& path, bool accept = true) {
    return [path, accept](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return accept;
    };
}

double canvasDpi(const MainWindowFixture& f) {
    return 1440.0 / f.services.twips.perPixelX();
}

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace

class tst_Print : public QObject {
    Q_OBJECT
private slots:
    // The canvas with a drawing on it goes to a PDF file: one page, showing the canvas's own
    // pixels at the canvas's size (its pixels at the screen's resolution), inside the page.
    void printsCanvasAtItsSize() {
        MainWindowFixture f;
        f.makeImage(QSize(320, 240));
        f.window->picDraw->setPenWidth(3);
        f.window->picDraw->drawLine(10, 20, 300, 200, qRgb(255, 0, 0));
        f.window->picDraw->refresh();
        const QImage canvas = f.window->picDraw->image();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("canvas.pdf"));
        f.prompts.answerPrinter(toPdf(path));

        f.window->mnuPrint->trigger();

        QCOMPARE(f.prompts.asked().size(), 1);
        QCOMPARE(f.prompts.last().kind, QStringLiteral("printer"));
        PdfFile pdf;
        QVERIFY2(pdf.load(path), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.pages().size(), 1);
        const PdfFile::Page& page = pdf.pages().first();
        QCOMPARE(page.images.size(), 1);
        const PdfFile::PlacedImage& placed = page.images.first();
        QCOMPARE(placed.size, QSize(320, 240));
        QVERIFY2(!placed.image.isNull(), "image not stored losslessly");
        QCOMPARE(rgb(placed.image), rgb(canvas));
        const double points = 72.0 / canvasDpi(f);
        QVERIFY(qAbs(placed.rect.width() - 320 * points) < 0.01);
        QVERIFY(qAbs(placed.rect.height() - 240 * points) < 0.01);
        QVERIFY(page.mediaBox.contains(placed.rect));
        // Nothing about the canvas changed.
        QCOMPARE(f.window->picDraw->image(), canvas);
    }

    // Cancelling the printer dialog prints nothing and changes nothing.
    void cancelPrintsNothing() {
        MainWindowFixture f;
        f.makeImage(QSize(320, 240));
        f.window->picDraw->drawLine(10, 20, 300, 200, qRgb(0, 0, 255));
        const QImage canvas = f.window->picDraw->image();
        const SharedState before = f.state;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cancelled.pdf"));
        f.prompts.answerPrinter(toPdf(path, false));

        f.window->mnuPrint->trigger();

        QCOMPARE(f.prompts.asked().size(), 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(dir.path()).isEmpty());
        QCOMPARE(f.window->picDraw->image(), canvas);
        QVERIFY(f.state.Drawn == before.Drawn && f.state.Saved == before.Saved);
    }

    // A PDF that cannot be written is told, with the system's reason, and leaves no file.
    void failureIsTold() {
        MainWindowFixture f;
        f.makeImage(QSize(64, 48));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing-folder/out.pdf"));
        f.prompts.answerPrinter(toPdf(path));
        f.prompts.answerMessage(QMessageBox::Ok);
        f.window->mnuPrint->trigger();
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().size(), 2);
        QCOMPARE(f.prompts.last().message.icon, QMessageBox::Critical);
        QCOMPARE(
            f.prompts.last().message.text,
            QStringLiteral("The picture could not be printed to %1.\nNo such file or directory").arg(path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Printing to a PDF on a full disk (a small tmpfs where the tests may mount one, else a file
    // size limit) says so with the system's reason, keeps the old PDF as it was and leaves no
    // temporary beside it. The same print where there is room replaces the old PDF.
    void fullDiskKeepsTheOldPdf() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkdir(folder));
        SmallDisk disk(folder, 64);
        const QString path = folder + QStringLiteral("/canvas.pdf");
        QVERIFY(writeBytes(path, "%PDF-1.4 the old print\n"));
        MainWindowFixture f;
        f.makeImage(QSize(400, 300));
        // Noise does not compress: the PDF is far larger than the room on the disk.
        QImage noise(400, 300, QImage::Format_RGB32);
        quint32 seed = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                seed = seed * 1664525u + 1013904223u;
                noise.setPixel(x, y, 0xff000000u | (seed >> 8));
            }
        f.window->picDraw->setPicture(noise);
        f.prompts.answerPrinter(toPdf(path));
        f.prompts.answerMessage(QMessageBox::Ok);
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (!disk.mounted()) {
                qInfo("no tmpfs could be mounted here; a file-size limit stands in for the full disk");
                limit = std::make_unique<FileSizeLimit>(60000);
                QVERIFY(limit->active());
            }
            f.window->mnuPrint->trigger();
        }
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().size(), 2);
        const QString text = f.prompts.last().message.text;
        const QString start = QStringLiteral("The picture could not be printed to %1.\n").arg(path);
        QVERIFY2(text.startsWith(start), qPrintable(text));
        QVERIFY2(text.size() > start.size(), "the failure gives the system's reason");
        QCOMPARE(readBytes(path), QByteArray("%PDF-1.4 the old print\n"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("canvas.pdf")});
    }

    // A print that goes well replaces an old PDF with a whole one.
    void printReplacesTheOldPdf() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("canvas.pdf"));
        QVERIFY(writeBytes(path, "%PDF-1.4 the old print\n"));
        MainWindowFixture f;
        f.makeImage(QSize(40, 30));
        f.prompts.answerPrinter(toPdf(path));
        f.window->mnuPrint->trigger();
        QVERIFY(f.prompts.allAnswered());
        PdfFile pdf;
        QVERIFY2(pdf.load(path), qPrintable(pdf.error()));
        QCOMPARE(pdf.pages().first().images.first().size, QSize(40, 30));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("canvas.pdf")});
    }

    // At actual size a canvas larger than the page asks first: Yes fits it to the page, No prints
    // its middle at its own size, Cancel prints nothing. A canvas that fits is not asked about.
    void largerThanThePageAsks_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("printed"); // "fit", "actual" or "nothing"
        QTest::newRow("wide, fit") << QSize(1200, 100) << int(QMessageBox::Yes) << "fit";
        QTest::newRow("tall, middle") << QSize(90, 1500) << int(QMessageBox::No) << "actual";
        QTest::newRow("wide, cancel") << QSize(1200, 100) << int(QMessageBox::Cancel) << "nothing";
        QTest::newRow("fits the page") << QSize(300, 200) << int(QMessageBox::NoButton) << "actual";
    }
    void largerThanThePageAsks() {
        QFETCH(QSize, pixels);
        QFETCH(int, answer);
        QFETCH(QString, printed);
        MainWindowFixture f;
        f.makeImage(pixels);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QRectF paintable;
        f.prompts.answerPrinter([&](QPrinter& printer) {
            toPdf(path)(printer);
            paintable = printer.pageLayout().paintRect(QPageLayout::Point);
            return true;
        });
        if (answer != QMessageBox::NoButton)
            f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        f.window->mnuPrint->trigger();
        QVERIFY(f.prompts.allAnswered());
        if (answer != QMessageBox::NoButton) {
            QCOMPARE(f.prompts.last().message.text,
                     QStringLiteral("The picture is larger than the page at its actual size.\n"
                                    "Fit it to the page? No prints the middle of the picture at its actual "
                                    "size."));
            QCOMPARE(f.prompts.last().message.buttons,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        } else {
            QCOMPARE(f.prompts.asked().size(), 1);
        }
        if (printed == u"nothing") {
            QVERIFY(!QFile::exists(path));
            return;
        }
        PdfFile pdf;
        QVERIFY2(pdf.load(path), qPrintable(pdf.error()));
        const QRectF placed = pdf.pages().first().images.first().rect;
        const double points = 72.0 / canvasDpi(f);
        if (printed == u"fit") {
            QVERIFY(paintable.width() - placed.width() < 0.2 || paintable.height() - placed.height() < 0.2);
            QVERIFY(placed.width() <= paintable.width() + 0.2 && placed.height() <= paintable.height() + 0.2);
        } else {
            QVERIFY(qAbs(placed.width() - pixels.width() * points) < 0.01);
            QVERIFY(qAbs(placed.height() - pixels.height() * points) < 0.01);
        }
        QVERIFY(qAbs(placed.center().x() - paintable.center().x()) < 0.2);
    }

    // The printed size follows the given resolution; a canvas larger than the paper still
    // prints on one page at its size, cut off at the page's edges. It is centred on the page's
    // printable area.
    void printedSize_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::newRow("96 dpi") << QSize(320, 240) << 96.0;
        QTest::newRow("144 dpi") << QSize(320, 240) << 144.0;
        QTest::newRow("one pixel") << QSize(1, 1) << 96.0;
        QTest::newRow("wider than the paper") << QSize(1200, 100) << 96.0;
    }
    void printedSize() {
        QFETCH(QSize, pixels);
        QFETCH(double, dpi);
        QImage image(pixels, QImage::Format_RGB32);
        image.fill(qRgb(20, 200, 90));
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        toPdf(dir.filePath(QStringLiteral("out.pdf")))(printer);
        QVERIFY(printImage(printer, image, dpi));

        PdfFile pdf;
        QVERIFY2(pdf.load(printer.outputFileName()), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        const PdfFile::PlacedImage& placed = pdf.pages().first().images.first();
        QCOMPARE(placed.size, pixels);
        QVERIFY(qAbs(placed.rect.width() - pixels.width() * 72.0 / dpi) < 0.01);
        QVERIFY(qAbs(placed.rect.height() - pixels.height() * 72.0 / dpi) < 0.01);
        // Centred on the printable area (PDF measures y upwards).
        const QRectF paintable = printer.pageLayout().paintRect(QPageLayout::Point);
        const QRectF media = pdf.pages().first().mediaBox;
        QVERIFY(qAbs(placed.rect.center().x() - paintable.center().x()) < 0.05);
        QVERIFY(qAbs((media.bottom() - placed.rect.center().y()) - paintable.center().y()) < 0.05);
    }

    // "Fit to page" in the printer dialog's own tab makes the canvas as large as the printable area
    // allows, its shape kept, centred; the choice stays for the next print. The job and the PDF are
    // named after the current document.
    void fitToPage_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("wide") << QSize(1200, 100);
        QTest::newRow("tall") << QSize(90, 1500);
        QTest::newRow("small") << QSize(64, 48);
    }
    void fitToPage() {
        QFETCH(QSize, pixels);
        MainWindowFixture f;
        f.makeImage(pixels);
        const QImage canvas = f.window->picDraw->image();
        QTemporaryDir dir;
        QRectF paintable;
        for (int print = 0; print < 2; ++print) {
            const QString path = dir.filePath(QStringLiteral("fit%1.pdf").arg(print));
            bool offered = false, fitting = false;
            f.prompts.answerPrinter([&, path, print](QPrinter& printer, QWidget* options) {
                toPdf(path)(printer);
                paintable = printer.pageLayout().paintRect(QPageLayout::Point);
                auto* fit =
                    options ? options->findChild<QRadioButton*>(QStringLiteral("optFitToPage")) : nullptr;
                offered = fit != nullptr;
                if (!fit)
                    return false;
                fitting = fit->isChecked();
                if (print == 0)
                    fit->click();
                return true;
            });
            f.window->mnuPrint->trigger();
            QVERIFY(f.prompts.allAnswered());
            QVERIFY(offered);
            QCOMPARE(fitting, print == 1); // actual size unless asked; then as chosen the time before

            PdfFile pdf;
            QVERIFY2(pdf.load(path), qPrintable(pdf.error()));
            QCOMPARE(pdf.title(), QStringLiteral("Untitled"));
            const PdfFile::Page& page = pdf.pages().first();
            QCOMPARE(page.images.size(), 1);
            const QRectF placed = page.images.first().rect;
            QCOMPARE(rgb(page.images.first().image), rgb(canvas));
            const double scale =
                std::min(paintable.width() / pixels.width(), paintable.height() / pixels.height());
            // Within the printer's dots (1/1200 inch, 0.06 points) of the printable area.
            QVERIFY(qAbs(placed.width() - pixels.width() * scale) < 0.2);
            QVERIFY(qAbs(placed.height() - pixels.height() * scale) < 0.2);
            QVERIFY(qAbs(placed.center().x() - paintable.center().x()) < 0.2);
            QVERIFY(qAbs((page.mediaBox.bottom() - placed.center().y()) - paintable.center().y()) < 0.2);
        }
    }

    // The job is named after the document as it is now: after a save under another name, that name.
    void jobNamedAfterTheDocument() {
        MainWindowFixture f;
        f.makeImage(QSize(40, 30));
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("first.bmp"));
        const QString renamed = dir.filePath(QStringLiteral("second name.bmp"));
        for (const QString& name : {saved, renamed}) {
            f.prompts.answerSave(name);
            f.window->mnuSaveAs->trigger();
            const QString path = dir.filePath(QStringLiteral("job.pdf"));
            QString jobName;
            f.prompts.answerPrinter([&](QPrinter& printer) {
                toPdf(path)(printer);
                jobName = printer.docName();
                return true;
            });
            f.window->mnuPrint->trigger();
            QVERIFY(f.prompts.allAnswered());
            QCOMPARE(jobName, QFileInfo(name).fileName());
            PdfFile pdf;
            QVERIFY2(pdf.load(path), qPrintable(pdf.error()));
            QCOMPARE(pdf.title(), QFileInfo(name).fileName());
        }
    }

    void nothingToPrint_data() {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<double>("dpi");
        QTest::newRow("no image") << QImage() << 96.0;
        QTest::newRow("no resolution") << QImage(8, 8, QImage::Format_RGB32) << 0.0;
    }
    void nothingToPrint() {
        QFETCH(QImage, image);
        QFETCH(double, dpi);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        toPdf(dir.filePath(QStringLiteral("out.pdf")))(printer);
        QVERIFY(!printImage(printer, image, dpi));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }
};

ORBELIN_TEST(tst_Print)
#include "tst_Print.moc"
