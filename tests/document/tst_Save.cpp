#include "FaultHelpers.h"
#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "colour/frmColor.h"
#include "document/SaveFormats.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// A canvas with something drawn on it and not saved.
void drawSomething(MainWindowFixture& f, QSize size = QSize(64, 48)) {
    f.makeImage(size);
    f.window->picDraw->setPenWidth(3);
    f.window->picDraw->drawLine(2, 3, size.width() - 5.f, size.height() - 7.f, qRgb(200, 10, 40));
    f.window->picDraw->drawLine(size.width() - 3.f, 1, 4, size.height() - 2.f, qRgb(0, 90, 250));
    f.state.Drawn = true;
    f.state.Saved = false;
}

// The file as a picture: its format decided by its content, and its pixels.
struct ReadBack {
    QByteArray format;
    QImage image;
};
ReadBack readBack(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    ReadBack r;
    r.format = reader.format();
    r.image = reader.read().convertToFormat(QImage::Format_RGB32);
    return r;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The kind of picture a file holds, told by its first bytes alone.
QByteArray headerKind(const QByteArray& b) {
    if (b.startsWith("BM"))
        return "bmp";
    if (b.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (b.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (b.startsWith("RIFF") && b.mid(8, 4) == "WEBP")
        return "webp";
    if (b.startsWith(QByteArray("II*\0", 4)) || b.startsWith(QByteArray("MM\0*", 4)))
        return "tiff";
    return "unknown";
}

// The mean difference per colour channel between two pictures of the same size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

const QString kClosing = QStringLiteral("Save Changes to the file 'Untitled' before closing?");

} // namespace

class tst_Save : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }

    // Each question is asked exactly when its condition holds, with its own text.
    void questions_data() {
        QTest::addColumn<int>("question");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<QString>("text"); // empty: nothing is asked
        const QString back = QStringLiteral(
            "If you change background color the image will be lost.\nDo you want to save image?");
        const QString paste =
            QStringLiteral("If you paste picture the image will be lost.\nDo you want to save image?");
        const int c = int(SaveQuestion::Closing);
        const int b = int(SaveQuestion::Background);
        const int p = int(SaveQuestion::Paste);
        QTest::newRow("closing, fresh image") << c << false << false << false << QString();
        QTest::newRow("closing, drawn") << c << true << false << false << kClosing;
        QTest::newRow("closing, drawn and saved") << c << true << true << false << QString();
        QTest::newRow("closing, cleared") << c << false << false << true << kClosing;
        QTest::newRow("closing, cleared and saved") << c << false << true << true << QString();
        QTest::newRow("background, fresh image") << b << false << false << false << QString();
        QTest::newRow("background, drawn") << b << true << false << false << back;
        QTest::newRow("background, drawn and saved") << b << true << true << false << QString();
        QTest::newRow("background, cleared") << b << false << false << true << QString();
        QTest::newRow("paste, fresh image") << p << false << false << false << QString();
        QTest::newRow("paste, drawn") << p << true << false << false << paste;
        QTest::newRow("paste, drawn and saved") << p << true << true << false << QString();
        QTest::newRow("paste, cleared") << p << false << false << true << QString();
    }
    void questions() {
        QFETCH(int, question);
        QFETCH(bool, drawn);
        QFETCH(bool, saved);
        QFETCH(bool, cleared);
        QFETCH(QString, text);
        MainWindowFixture f;
        f.makeImage(QSize(40, 30));
        f.state.Drawn = drawn;
        f.state.Saved = saved;
        f.state.Cleared = cleared;
        if (!text.isEmpty())
            f.prompts.answerMessage(QMessageBox::No);
        QVERIFY(f.window->OfferToSave(SaveQuestion(question)));
        if (text.isEmpty()) {
            QVERIFY(f.prompts.asked().isEmpty());
            return;
        }
        QCOMPARE(f.prompts.asked().size(), 1);
        const MessageQuestion& q = f.prompts.last().message;
        QCOMPARE(q.text, text);
        QCOMPARE(q.title, QStringLiteral("Orbelin 2.1"));
        QCOMPARE(q.icon, QMessageBox::Question);
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(q.defaultButton, QMessageBox::Yes);
        // No: nothing is written and no flag changes.
        QCOMPARE(f.state.Saved, saved);
        QCOMPARE(f.state.HasFile, false);
        QCOMPARE(f.state.Drawn, drawn);
    }

    // The closing question names the document as it stands, quotes and all.
    void closingQuestionNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString() << QStringLiteral("Save Changes to the file '' before closing?");
        QTest::newRow("full path") << QStringLiteral("/pictures/a.bmp")
                                   << QStringLiteral(
                                          "Save Changes to the file '/pictures/a.bmp' before closing?");
    }
    void closingQuestionNames() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        MainWindowFixture f;
        drawSomething(f);
        f.state.DocumentName = name;
        f.prompts.answerMessage(QMessageBox::Cancel);
        QVERIFY(!f.window->OfferToSave(SaveQuestion::Closing));
        QCOMPARE(f.prompts.last().message.text, text);
    }

    // Yes saves and goes on when the canvas was written; Cancel, or a save dialog that gives no
    // file, abandons.
    void answers_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<int>("dialog"); // 0 no dialog expected, 1 a file chosen, 2 cancelled, 3 empty name
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes, with a file") << int(QMessageBox::Yes) << true << 0 << true << true;
        QTest::newRow("yes, dialog gives a file") << int(QMessageBox::Yes) << false << 1 << true << true;
        QTest::newRow("yes, dialog cancelled") << int(QMessageBox::Yes) << false << 2 << false << false;
        QTest::newRow("yes, dialog gives no name") << int(QMessageBox::Yes) << false << 3 << false << false;
        QTest::newRow("no") << int(QMessageBox::No) << true << 0 << true << false;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << 0 << false << false;
    }
    void answers() {
        QFETCH(int, answer);
        QFETCH(bool, hasFile);
        QFETCH(int, dialog);
        QFETCH(bool, goOn);
        QFETCH(bool, written);
        MainWindowFixture f;
        drawSomething(f);
        const QString path = f.appDir.filePath(QStringLiteral("offer.bmp"));
        if (hasFile) {
            f.state.HasFile = true;
            f.state.DocumentName = path;
        }
        f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        if (dialog == 1)
            f.prompts.answerSave(path);
        else if (dialog == 2)
            f.prompts.answerSave(std::nullopt);
        else if (dialog == 3)
            f.prompts.answerSave(QString());
        QCOMPARE(f.window->OfferToSave(SaveQuestion::Closing), goOn);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.asked().size(), dialog == 0 ? 1 : 2);
        QCOMPARE(QFileInfo::exists(path), written);
        QCOMPARE(f.state.Saved, written);
        QCOMPARE(f.state.HasFile, hasFile || written);
        if (written)
            QCOMPARE(readBack(path).image, f.window->picDraw->image());
    }

    // Save after New opens the dialog preset with the name; the file is the canvas as a bitmap,
    // the title shows its name, and the next Save writes to the same path without asking.
    void saveThenSaveAgain() {
        MainWindowFixture f;
        drawSomething(f, QSize(400, 300));
        const QString path = f.appDir.filePath(QStringLiteral("a.bmp"));
        f.prompts.answerSave(path);
        f.window->mnuSave->trigger();
        QCOMPARE(f.prompts.asked().size(), 1);
        const FileQuestion& q = f.prompts.last().file;
        QCOMPARE(f.prompts.last().kind, QStringLiteral("save"));
        QCOMPARE(q.title, QStringLiteral("Save bitmap"));
        QCOMPARE(q.filter,
                 QStringLiteral("Bitmap (*.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg);;WebP (*.webp);;TIFF "
                                "(*.tif *.tiff)"));
        QCOMPARE(q.selectedFilter, QStringLiteral("Bitmap (*.bmp)"));
        QCOMPARE(q.defaultSuffix, QStringLiteral("bmp"));
        QCOMPARE(q.fileName, QStringLiteral("Untitled"));
        QVERIFY(q.confirmOverwrite);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Orbelin - a.bmp"));
        QCOMPARE(f.state.DocumentName, path);
        QVERIFY(f.state.HasFile);
        QVERIFY(f.state.Saved);
        ReadBack r = readBack(path);
        QCOMPARE(r.format, QByteArray("bmp"));
        QCOMPARE(r.image.size(), QSize(400, 300));
        QCOMPARE(r.image, f.window->picDraw->image());

        // More drawing, then Save (toolbar button): written in place, no dialog, no question.
        f.window->picDraw->drawLine(0, 0, 399, 299, qRgb(0, 200, 0));
        f.state.Saved = false;
        f.prompts.clearAsked();
        f.window->Buttons(ToolbarButton::Save)->trigger();
        QVERIFY(f.prompts.asked().isEmpty());
        QVERIFY(f.state.Saved);
        QCOMPARE(readBack(path).image, f.window->picDraw->image());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Orbelin - a.bmp"));

        // Closing now asks nothing.
        QVERIFY(f.window->close());
        QVERIFY(f.prompts.asked().isEmpty());
    }

    // The drawing is saved over the background picture it was drawn on.
    void savesDrawingOverPicture() {
        MainWindowFixture f;
        f.makeImage(QSize(10, 10));
        QImage photo(30, 20, QImage::Format_RGB32);
        photo.fill(qRgb(10, 120, 30));
        f.window->picDraw->setPicture(photo);
        f.window->picDraw->setPenWidth(1);
        f.window->picDraw->drawLine(0, 5, 29, 5, qRgb(250, 250, 0));
        const QString path = f.appDir.filePath(QStringLiteral("photo.bmp"));
        f.prompts.answerSave(path);
        QVERIFY(f.window->SaveWithDialog());
        const QImage saved = readBack(path).image;
        QCOMPARE(saved.size(), QSize(30, 20));
        QCOMPARE(saved.pixel(0, 0), qRgb(10, 120, 30));
        QCOMPARE(saved.pixel(15, 5), qRgb(250, 250, 0));
    }

    // A name ending in the ending of a format the program writes is written in that format
    // (whatever the case of the ending); a name without an ending gets .bmp; any other name is
    // kept as chosen and written as a bitmap. Save then writes the same way in place.
    void fileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("bmp") << QStringLiteral("one.bmp") << QStringLiteral("one.bmp") << QByteArray("bmp")
                             << true;
        QTest::newRow("png") << QStringLiteral("ring.png") << QStringLiteral("ring.png") << QByteArray("png")
                             << true;
        QTest::newRow("jpg") << QStringLiteral("two.jpg") << QStringLiteral("two.jpg") << QByteArray("jpeg")
                             << false;
        QTest::newRow("jpeg") << QStringLiteral("two.jpeg") << QStringLiteral("two.jpeg")
                              << QByteArray("jpeg") << false;
        QTest::newRow("webp") << QStringLiteral("web.webp") << QStringLiteral("web.webp")
                              << QByteArray("webp") << true;
        QTest::newRow("tif") << QStringLiteral("scan.tif") << QStringLiteral("scan.tif") << QByteArray("tiff")
                             << true;
        QTest::newRow("tiff") << QStringLiteral("scan.tiff") << QStringLiteral("scan.tiff")
                              << QByteArray("tiff") << true;
        QTest::newRow("no extension")
            << QStringLiteral("three") << QStringLiteral("three.bmp") << QByteArray("bmp") << true;
        QTest::newRow("odd extension")
            << QStringLiteral("notes.xyz") << QStringLiteral("notes.xyz") << QByteArray("bmp") << true;
        QTest::newRow("PNG in capitals")
            << QStringLiteral("RING.PNG") << QStringLiteral("RING.PNG") << QByteArray("png") << true;
        QTest::newRow("JPG in capitals")
            << QStringLiteral("PHOTO.JPG") << QStringLiteral("PHOTO.JPG") << QByteArray("jpeg") << false;
    }
    void fileNames() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QByteArray, kind);
        QFETCH(bool, lossless);
        MainWindowFixture f;
        drawSomething(f);
        // The picture as it was saved: exactly the canvas, or close to it for a lossy format (the
        // background alone differs from this drawing by several times the bound).
        const auto checkPicture = [&](const QString& path) {
            QCOMPARE(headerKind(fileBytes(path)), kind);
            const QImage saved = readBack(path).image;
            QCOMPARE(saved.size(), f.window->picDraw->image().size());
            if (lossless)
                QCOMPARE(saved, f.window->picDraw->image());
            else
                QVERIFY2(meanDifference(saved, f.window->picDraw->image()) < 8,
                         qPrintable(QString::number(meanDifference(saved, f.window->picDraw->image()))));
        };
        f.prompts.answerSave(f.appDir.filePath(name));
        QTest::keyClick(f.window.get(), Qt::Key_A, Qt::ControlModifier); // Save As
        QVERIFY(f.prompts.allAnswered());
        const QString path = f.appDir.filePath(file);
        QCOMPARE(QDir(f.appDir.path()).entryList({QStringLiteral("*")}, QDir::Files), QStringList{file});
        checkPicture(path);
        QCOMPARE(f.state.DocumentName, path);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Orbelin - ") + file);

        f.window->picDraw->drawLine(0, 0, 60, 40, qRgb(1, 2, 3));
        f.state.Saved = false;
        QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier); // Save, no dialog
        QCOMPARE(f.prompts.asked().size(), 1);
        QVERIFY(f.state.Saved);
        checkPicture(path);
    }

    // Save As proposes the document's last save: its name, and its format chosen in the dialog,
    // whose ending a typed name without one gets. Before any save it proposes a bitmap.
    void proposalAfterSave_data() {
        QTest::addColumn<QString>("saved"); // empty: not saved yet
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("not saved") << QString() << QStringLiteral("Bitmap (*.bmp)") << QStringLiteral("bmp");
        QTest::newRow("bmp") << QStringLiteral("a.bmp") << QStringLiteral("Bitmap (*.bmp)")
                             << QStringLiteral("bmp");
        QTest::newRow("png") << QStringLiteral("ring.png") << QStringLiteral("PNG (*.png)")
                             << QStringLiteral("png");
        QTest::newRow("jpeg") << QStringLiteral("p.jpeg") << QStringLiteral("JPEG (*.jpg *.jpeg)")
                              << QStringLiteral("jpg");
        QTest::newRow("webp") << QStringLiteral("w.webp") << QStringLiteral("WebP (*.webp)")
                              << QStringLiteral("webp");
        QTest::newRow("tiff") << QStringLiteral("t.TIFF") << QStringLiteral("TIFF (*.tif *.tiff)")
                              << QStringLiteral("tif");
        QTest::newRow("odd extension")
            << QStringLiteral("notes.xyz") << QStringLiteral("Bitmap (*.bmp)") << QStringLiteral("bmp");
    }
    void proposalAfterSave() {
        QFETCH(QString, saved);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        MainWindowFixture f;
        drawSomething(f);
        const QString path = f.appDir.filePath(saved);
        if (!saved.isEmpty()) {
            f.prompts.answerSave(path);
            f.window->mnuSaveAs->trigger();
            QVERIFY(f.state.HasFile);
        }
        f.prompts.answerSave(std::nullopt);
        f.window->mnuSaveAs->trigger();
        QVERIFY(f.prompts.allAnswered());
        const FileQuestion& q = f.prompts.last().file;
        QCOMPARE(q.fileName, saved.isEmpty() ? QStringLiteral("Untitled") : path);
        QCOMPARE(q.selectedFilter, filter);
        QCOMPARE(q.defaultSuffix, suffix);
        QVERIFY(q.filter.split(QStringLiteral(";;")).contains(filter));
    }

    // Where the image writer lacks a format (its plugin is not installed), the dialog does not
    // offer it and a name in it is refused with the reason, naming the format.
    void formatsWithoutTheirWriter() {
        const QList<QByteArray> writers{"bmp", "png", "jpeg", "jpg"};
        QCOMPARE(saveFilter(writableSaveFormats(writers)),
                 QStringLiteral("Bitmap|*.bmp|PNG|*.png|JPEG|*.jpg;*.jpeg"));
        for (const QString& name : {QStringLiteral("a.webp"), QStringLiteral("a.tif")}) {
            const SaveFormat& format = saveFormatFor(name);
            const FileStatus status = writerFor(format, writers);
            QVERIFY(!status);
            QVERIFY2(status.error.contains(format.name), qPrintable(status.error));
        }
        QVERIFY(writerFor(saveFormatFor(QStringLiteral("a.jpg")), writers));
        // The bitmap is written by the program itself.
        QVERIFY(writerFor(saveFormatFor(QStringLiteral("a.xyz")), {}));
    }

    // Save As asks for a name even when the image has a file; cancelling it changes nothing.
    void saveAsCancelled() {
        MainWindowFixture f;
        drawSomething(f);
        const QString path = f.appDir.filePath(QStringLiteral("kept.bmp"));
        f.prompts.answerSave(path);
        f.window->mnuSaveAs->trigger();
        QVERIFY(f.state.HasFile);
        const QByteArray before = fileBytes(path);
        f.window->picDraw->drawLine(0, 0, 60, 40, qRgb(1, 2, 3));
        f.state.Saved = false;

        f.prompts.answerSave(std::nullopt);
        f.window->mnuSaveAs->trigger();
        QCOMPARE(f.prompts.last().kind, QStringLiteral("save"));
        QCOMPARE(f.prompts.last().file.fileName, path);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Orbelin - kept.bmp"));
        QCOMPARE(f.state.DocumentName, path);
        QVERIFY(f.state.HasFile);
        QVERIFY(!f.state.Saved);
        QCOMPARE(fileBytes(path), before);

        // A dialog that returns no name marks the canvas unsaved and writes nothing.
        f.state.Saved = true;
        f.prompts.answerSave(QString());
        QVERIFY(!f.window->SaveWithDialog());
        QVERIFY(!f.state.Saved);
        QCOMPARE(fileBytes(path), before);
    }

    // A write that fails keeps the old file, tells the user why, sets no flag, and abandons
    // the operation that offered to save.
    void failedWrite_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("throughDialog");
        QTest::newRow("read-only folder, Save") << QStringLiteral("read-only") << false;
        QTest::newRow("read-only folder, dialog") << QStringLiteral("read-only") << true;
        QTest::newRow("no room, Save") << QStringLiteral("no room") << false;
        QTest::newRow("no room, dialog") << QStringLiteral("no room") << true;
        QTest::newRow("missing folder, Save") << QStringLiteral("missing folder") << false;
        QTest::newRow("missing folder, dialog") << QStringLiteral("missing folder") << true;
    }
    void failedWrite() {
        QFETCH(QString, how);
        QFETCH(bool, throughDialog);
        MainWindowFixture f;
        drawSomething(f);
        QDir dir(f.appDir.path());
        QVERIFY(dir.mkpath(QStringLiteral("pics")));
        QString path = dir.filePath(QStringLiteral("pics/old.bmp"));
        const QByteArray old("old contents");
        if (how == QLatin1String("missing folder"))
            path = dir.filePath(QStringLiteral("nowhere/old.bmp"));
        else
            QVERIFY(writeBytes(path, old));
        const QString picsDir = dir.filePath(QStringLiteral("pics"));
        // A read-only folder binds an unprivileged user only: when the tests run as root, the write is
        // made as one, who may search the folders but write nowhere in them.
        if (how == QLatin1String("read-only")) {
            const QFile::Permissions search =
                QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
            QVERIFY(QFile::setPermissions(dir.path(), search | QFile::WriteOwner));
            QVERIFY(QFile::setPermissions(picsDir, search));
        }

        const QString title = QStringLiteral("Orbelin - Untitled");
        if (!throughDialog) {
            f.state.HasFile = true;
            f.state.DocumentName = path;
        } else {
            f.prompts.answerSave(path);
        }
        f.prompts.answerMessage(QMessageBox::Yes); // the closing question
        f.prompts.answerMessage(QMessageBox::Ok);  // the report of the failure
        bool goOn = true;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (how == QLatin1String("no room"))
                limit = std::make_unique<FileSizeLimit>(100);
            std::unique_ptr<ActingUnprivileged> user;
            if (how == QLatin1String("read-only")) {
                user = std::make_unique<ActingUnprivileged>();
                if (!user->active())
                    QSKIP("the tests run as root and could not act as an unprivileged user");
            }
            goOn = f.window->OfferToSave(SaveQuestion::Closing);
        }
        QFile::setPermissions(picsDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!goOn);
        QVERIFY(f.prompts.allAnswered());
        const MessageQuestion& report = f.prompts.last().message;
        QCOMPARE(report.title, QStringLiteral("Orbelin 2.1"));
        QCOMPARE(report.icon, QMessageBox::Critical);
        QVERIFY2(report.text.contains(path), qPrintable(report.text));
        // The system's reason follows the first line.
        QVERIFY2(report.text.section(u'\n', 1).size() > 3, qPrintable(report.text));
        if (how != QLatin1String("missing folder"))
            QCOMPARE(fileBytes(path), old);
        QCOMPARE(dir.entryList({QStringLiteral("*")}, QDir::Files).size(), 0);
        QCOMPARE(QDir(picsDir).entryList(QDir::Files | QDir::Hidden),
                 how == QLatin1String("missing folder") ? QStringList()
                                                        : QStringList{QStringLiteral("old.bmp")});
        QVERIFY(!f.state.Saved);
        QCOMPARE(f.state.HasFile, !throughDialog);
        QCOMPARE(f.state.DocumentName, throughDialog ? QStringLiteral("Untitled") : path);
        QCOMPARE(f.window->windowTitle(), title);
    }

    // Closing the window: Cancel keeps it open; with nothing to save it closes without a word.
    void closingWindow_data() {
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<int>("answer"); // NoButton: nothing asked
        QTest::addColumn<bool>("closes");
        QTest::newRow("no image") << false << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("fresh image") << true << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("drawn, no") << true << true << int(QMessageBox::No) << true;
        QTest::newRow("drawn, cancel") << true << true << int(QMessageBox::Cancel) << false;
    }
    void closingWindow() {
        QFETCH(bool, image);
        QFETCH(bool, drawn);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        MainWindowFixture f;
        if (image)
            f.makeImage(QSize(50, 40));
        f.state.Drawn = drawn;
        // A window the main window owns, such as the example browser.
        auto* owned = new QWidget(f.window.get(), Qt::Window);
        owned->show();
        if (answer != QMessageBox::NoButton)
            f.prompts.answerMessage(QMessageBox::StandardButton(answer));
        QCOMPARE(f.window->close(), closes);
        QCOMPARE(f.prompts.asked().size(), answer == QMessageBox::NoButton ? 0 : 1);
        QCOMPARE(f.window->isVisible(), !closes);
        QCOMPARE(owned->isVisible(), !closes);
        if (image && !closes)
            QVERIFY(f.window->colorWindow().isVisible());
    }

    // Exit asks once; an abandoned Exit leaves the program running, and a later close asks again.
    void exitAbandonedThenClose() {
        MainWindowFixture f;
        drawSomething(f);
        f.prompts.answerMessage(QMessageBox::Cancel);
        f.window->mnuExit->trigger();
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.state.Exiting);

        f.prompts.answerMessage(QMessageBox::Cancel);
        QVERIFY(!f.window->close());
        QCOMPARE(f.prompts.asked().size(), 2);
        QVERIFY(f.window->isVisible());
    }

    void exitGoesAhead_data() {
        QTest::addColumn<bool>("drawn");
        QTest::newRow("nothing to save") << false;
        QTest::newRow("answered no") << true;
    }
    void exitGoesAhead() {
        QFETCH(bool, drawn);
        MainWindowFixture f;
        f.makeImage(QSize(30, 30));
        f.state.Drawn = drawn;
        auto* owned = new QWidget(f.window.get(), Qt::Window);
        owned->show();
        if (drawn)
            f.prompts.answerMessage(QMessageBox::No);
        f.window->mnuExit->trigger();
        // One question at most: the closing of the window asks nothing more.
        QCOMPARE(f.prompts.asked().size(), drawn ? 1 : 0);
        QVERIFY(!f.window->isVisible());
        QVERIFY(!owned->isVisible());
        QVERIFY(f.state.Exiting);
    }

    // Exit with Yes and a cancelled save dialog keeps the program running.
    void exitSaveCancelled() {
        MainWindowFixture f;
        drawSomething(f);
        f.prompts.answerMessage(QMessageBox::Yes);
        f.prompts.answerSave(std::nullopt);
        f.window->mnuExit->trigger();
        QVERIFY(f.prompts.allAnswered());
        QVERIFY(f.window->isVisible());
        QVERIFY(!f.state.Exiting);
    }
};

ORBELIN_TEST(tst_Save)
#include "tst_Save.moc"
