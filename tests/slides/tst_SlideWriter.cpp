#include "MainWindowFixture.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include "canvas/PictureBox.h"
#include "slides/SlideFrames.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <utility>

using namespace orbelin;
using namespace orbelin::test;

namespace {

const QByteArray kKept = "a frame kept from before";

QImage readFrame(const QString& path) {
    QImageReader reader(path, "bmp");
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The numbers of the .bmp files in a folder, in order.
QList<int> frameNumbers(const QString& folder) {
    QList<int> numbers;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files))
        numbers << name.chopped(4).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> range(int first, int last) {
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Pixels that differ from the top-left one (the background).
int inked(const QImage& image) {
    const QRgb back = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != back;
    return n;
}

// One drawing of the current controls: the Start button's run.
void draw(frmOrbelin2& w) {
    w.cmdStart->click();
}

// Answers the options dialog with a folder and a slide count, as a person would.
void chooseFolder(MainWindowFixture& f, const QString& folder, int slides = 10) {
    f.modals.push([folder, slides](QDialog& d) {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return -1;
        control<QLineEdit>(&d, "txtPath")->setText(folder);
        control<QSlider>(&d, "sldSlide")->setValue(slides);
        control<QPushButton>(&d, "cmdOk")->click();
        return d.result();
    });
}

// Answers one overwrite question with a button (or "close" for the close box) and notes the question.
void answerOverwrite(MainWindowFixture& f, const QString& button, QStringList* questions) {
    f.modals.push([button, questions](QDialog& d) {
        if (d.objectName() != QLatin1String("DialogOverwrite")) {
            QTest::qFail("the overwrite question was expected", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        if (questions)
            *questions << control<QLabel>(&d, "Label1")->text();
        if (button == QLatin1String("close"))
            d.close();
        else
            control<QPushButton>(&d, qPrintable(button))->click();
        return d.result();
    });
}

// A window with an image, recording into a fresh folder with 10 slides per drawing.
struct Recording {
    MainWindowFixture f;
    QTemporaryDir frames;
    QString folder = frames.path();

    Recording() {
        f.makeImage(QSize(240, 240));
        tick();
    }
    void tick() {
        chooseFolder(f, folder);
        f.window->chkSave->click();
    }
    void untick() { f.window->chkSave->click(); }
    QString frame(int n) const { return slideFramePath(folder, n); }
    // Files standing for earlier frames.
    void keep(const QList<int>& numbers) {
        for (int n : numbers)
            QVERIFY(writeBytes(frame(n), kKept));
    }
};

// The frames and the final canvas of a gradient drawing with 20 slides on a fresh image. With
// `closeAt`, a close request reaches the window once the progress bar shows that many turns (a
// close box clicked during the run) and the closing question is answered Cancel.
struct GradientRecording {
    QList<QByteArray> frames;
    QImage canvas;
};
void recordGradient(GradientRecording& result, int closeAt = 0) {
    MainWindowFixture f;
    QTemporaryDir dir;
    f.makeImage(QSize(240, 240));
    frmOrbelin2& w = *f.window;
    w.opt3D->click();
    chooseFolder(f, dir.path(), 20);
    w.chkSave->click();
    bool closed = true;
    int framesWhenAsked = -1;
    bool requested = false;
    if (closeAt > 0) {
        f.prompts.answerMessage(QMessageBox::Cancel);
        f.prompts.whileNextMessageUp([&] { framesWhenAsked = int(frameNumbers(dir.path()).size()); });
        // The request comes in the middle of the run, once, at the turn named, whether or not the
        // run happens to look at its events again before it ends.
        QObject::connect(w.ProgressDraw, &QProgressBar::valueChanged, &w, [&](int v) {
            if (v == closeAt && !std::exchange(requested, true))
                closed = w.close();
        });
    }
    draw(w);
    if (closeAt > 0) {
        QVERIFY(!closed);
        // The question came part-way through the slides.
        QVERIFY2(framesWhenAsked > 1 && framesWhenAsked < 20, qPrintable(QString::number(framesWhenAsked)));
        QVERIFY(w.isVisible());
        QVERIFY(f.prompts.allAnswered());
    }
    QCOMPARE(frameNumbers(dir.path()), range(1, 20));
    for (int n = 1; n <= 20; ++n)
        result.frames << readBytes(slideFramePath(dir.path(), n));
    result.canvas = w.picDraw->image().copy();
}

} // namespace

class tst_SlideWriter : public QObject {
    Q_OBJECT
private slots:
    void switching() {
        Recording r;
        frmOrbelin2& w = *r.f.window;
        QVERIFY(w.chkSave->isChecked());
        QVERIFY(r.f.state.SlidesOn);
        QCOMPARE(w.hscSlide->value(), 1);
        QCOMPARE(r.f.state.SlideFolder, r.folder);
        QVERIFY(r.f.modals.allRun());
        QVERIFY(frameNumbers(r.folder).isEmpty()); // nothing written for 1

        w.hscSlide->setValue(5);
        r.f.state.OverwriteReply = {true, true, true, true};
        r.untick();
        QVERIFY(!r.f.state.SlidesOn);
        QCOMPARE(w.hscSlide->value(), 5); // kept
        r.tick();
        QCOMPARE(w.hscSlide->value(), 1);
        QCOMPARE(r.f.state.OverwriteReply.Yes || r.f.state.OverwriteReply.YesToAll ||
                     r.f.state.OverwriteReply.No || r.f.state.OverwriteReply.NoToAll,
                 false);
    }

    // Two turns with 10 slides: 1.bmp is the canvas before the spiral, 10.bmp the finished one,
    // and the frames between show it growing. The next drawing goes on from 11.bmp.
    void twoDrawings() {
        Recording r;
        frmOrbelin2& w = *r.f.window;
        const QImage blank = w.picDraw->image();
        draw(w);
        QCOMPARE(frameNumbers(r.folder), range(1, 10));
        QCOMPARE(w.hscSlide->value(), 11);
        QCOMPARE(readFrame(r.frame(1)), blank);
        QCOMPARE(readFrame(r.frame(10)), w.picDraw->image());
        int before = -1;
        for (int n = 1; n <= 10; ++n) {
            const QImage frame = readFrame(r.frame(n));
            QCOMPARE(frame.size(), QSize(240, 240));
            const int ink = inked(frame);
            if (n > 1 && n < 10)
                QVERIFY2(ink > before, qPrintable(QStringLiteral("frame %1 does not grow").arg(n)));
            before = ink;
        }
        QCOMPARE(inked(readFrame(r.frame(9))), inked(readFrame(r.frame(10)))); // the last tick ends the curve

        const QImage afterFirst = w.picDraw->image();
        w.hscOuter->setValue(60);
        draw(w);
        QCOMPARE(frameNumbers(r.folder), range(1, 20));
        QCOMPARE(readFrame(r.frame(11)), afterFirst);
        QCOMPARE(readFrame(r.frame(20)), w.picDraw->image());
        QVERIFY(r.f.prompts.asked().isEmpty());
    }

    // A gradient drawing with 20 slides (3 passes of two turns) gives 20 frames, each showing more
    // of the drawing than the one before.
    void gradientTwentySlides() {
        MainWindowFixture f;
        QTemporaryDir frames;
        f.makeImage(QSize(240, 240));
        frmOrbelin2& w = *f.window;
        w.opt3D->click();
        QCOMPARE(f.state.SpiralType, quint8(2));
        chooseFolder(f, frames.path(), 20);
        w.chkSave->click();
        QCOMPARE(f.state.SlideCount, quint8(20));
        const QImage blank = w.picDraw->image();
        draw(w);
        QCOMPARE(frameNumbers(frames.path()), range(1, 20));
        QCOMPARE(readFrame(slideFramePath(frames.path(), 1)), blank);
        QCOMPARE(readFrame(slideFramePath(frames.path(), 20)), w.picDraw->image());
        for (int n = 2; n <= 19; ++n)
            QVERIFY2(readFrame(slideFramePath(frames.path(), n)) !=
                         readFrame(slideFramePath(frames.path(), n - 1)),
                     qPrintable(QStringLiteral("frame %1 shows nothing new").arg(n)));
        saveShot(&w, QStringLiteral("slides-gradient-run"));
    }

    // A close request during a gradient drawing, answered Cancel, lets the drawing go on as though
    // nothing had been asked: every slide is written, byte for byte as an undisturbed drawing
    // writes it, and the canvas ends the same.
    void closeCancelledDuringRun() {
        GradientRecording undisturbed;
        recordGradient(undisturbed);
        if (QTest::currentTestFailed())
            return;
        GradientRecording closed;
        recordGradient(closed, 3);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(closed.canvas, undisturbed.canvas);
        for (int n = 0; n < 20; ++n)
            QVERIFY2(closed.frames[n] == undisturbed.frames[n],
                     qPrintable(QStringLiteral("frame %1").arg(n + 1)));
    }

    // Ticking Save again starts at 1.bmp and asks about the files of the earlier drawing.
    void tickingAgainAsks() {
        Recording r;
        frmOrbelin2& w = *r.f.window;
        draw(w);
        const QByteArray firstOne = readBytes(r.frame(1));
        r.untick();
        r.tick();
        QStringList questions;
        answerOverwrite(r.f, QStringLiteral("cmdYestoAll"), &questions);
        draw(w);
        QCOMPARE(questions,
                 QStringList{QStringLiteral("File 1.bmp already exist. Do you want to overwrite it?")});
        QVERIFY(r.f.modals.allRun());
        QCOMPARE(frameNumbers(r.folder), range(1, 10));
        QVERIFY(readBytes(r.frame(1)) != firstOne); // now shows the first spiral
        QCOMPARE(readFrame(r.frame(10)), w.picDraw->image());
    }

    // Over a folder of earlier frames: No to all keeps them all without more questions, Yes to
    // all replaces them all; the next drawing asks again.
    void toAll_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("No to all") << QStringLiteral("cmdNoToAll") << true;
        QTest::newRow("Yes to all") << QStringLiteral("cmdYestoAll") << false;
    }
    void toAll() {
        QFETCH(QString, button);
        QFETCH(bool, keeps);
        Recording r;
        const QList<int> earlier = range(1, 5) << 7;
        r.keep(earlier);
        QStringList questions;
        answerOverwrite(r.f, button, &questions);
        draw(*r.f.window);
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first(), overwriteQuestionText(1));
        if (keeps) {
            for (int n : earlier)
                QCOMPARE(readBytes(r.frame(n)), kKept);
            // The ten frames went to 6 and 8 to 16.
            QCOMPARE(frameNumbers(r.folder), range(1, 16));
            QCOMPARE(readFrame(r.frame(16)), r.f.window->picDraw->image());
        } else {
            QCOMPARE(frameNumbers(r.folder), range(1, 10));
            for (int n : earlier)
                QVERIFY(readBytes(r.frame(n)) != kKept);
        }

        // The next drawing asks again.
        r.keep({r.f.window->hscSlide->value()});
        answerOverwrite(r.f, QStringLiteral("cmdNoToAll"), &questions);
        draw(*r.f.window);
        QCOMPARE(questions.size(), 2);
        QVERIFY(r.f.modals.allRun());
    }

    // One answer per existing file, each row named by its answers. No moves the frame on to the
    // next free number and keeps the file; Yes replaces only the file asked about, and the next
    // existing file asks again; the close box writes nothing for that frame and leaves the counter
    // where it was; after No, the question for the next kept file counts as No when it is closed
    // unanswered. The last frame shows the finished drawing and no single answer is left behind.
    void singleAnswers_data() {
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<int>("lastFrame");
        QTest::newRow("No for 3.bmp, 4.bmp free")
            << QList<int>{3} << QStringList{QStringLiteral("cmdNo")} << QList<int>{3} << QList<int>{3} << 11;
        QTest::newRow("Yes for 2.bmp, Yes for 3.bmp")
            << QList<int>{2, 3} << QStringList{QStringLiteral("cmdYes"), QStringLiteral("cmdYes")}
            << QList<int>{2, 3} << QList<int>{} << 10;
        QTest::newRow("close box for 4.bmp")
            << QList<int>{4} << QStringList{QStringLiteral("close")} << QList<int>{4} << QList<int>{4} << 10;
        QTest::newRow("No for 3.bmp, close box for 4.bmp")
            << QList<int>{3, 4} << QStringList{QStringLiteral("cmdNo"), QStringLiteral("close")}
            << QList<int>{3, 4} << QList<int>{3, 4} << 12;
    }
    void singleAnswers() {
        QFETCH(QList<int>, existing);
        QFETCH(QStringList, buttons);
        QFETCH(QList<int>, asked);
        QFETCH(QList<int>, kept);
        QFETCH(int, lastFrame);
        Recording r;
        r.keep(existing);
        QStringList questions;
        for (const QString& button : buttons)
            answerOverwrite(r.f, button, &questions);
        draw(*r.f.window);
        QStringList expected;
        for (int n : asked)
            expected << overwriteQuestionText(n);
        QCOMPARE(questions, expected);
        QVERIFY(r.f.modals.allRun());
        for (int n : existing) {
            if (kept.contains(n))
                QVERIFY2(readBytes(r.frame(n)) == kKept,
                         qPrintable(QStringLiteral("%1.bmp replaced").arg(n)));
            else
                QVERIFY2(readBytes(r.frame(n)) != kKept, qPrintable(QStringLiteral("%1.bmp kept").arg(n)));
        }
        // The frame meant for a file left by the close box is gone; the rest keep their numbers.
        QCOMPARE(frameNumbers(r.folder), range(1, lastFrame));
        QCOMPARE(readFrame(r.frame(lastFrame)), r.f.window->picDraw->image());
        QCOMPARE(r.f.window->hscSlide->value(), lastFrame + 1);
        QVERIFY(!r.f.state.OverwriteReply.Yes);
        QVERIFY(!r.f.state.OverwriteReply.No);
    }

    // A drawing stopped part-way still gets its last frame, of the drawing as it was stopped.
    void stoppedRun() {
        Recording r;
        frmOrbelin2& w = *r.f.window;
        // Stop once the third frame is written (the first turn of two is then half drawn).
        QObject::connect(w.hscSlide, &QScrollBar::valueChanged, w.cmdStart, [&w](int v) {
            if (v == 4)
                w.cmdStart->click();
        });
        draw(w);
        QVERIFY(r.f.state.Drawn);
        QCOMPARE(frameNumbers(r.folder), range(1, 6));
        QCOMPARE(readFrame(r.frame(6)), w.picDraw->image());
        QCOMPARE(readFrame(r.frame(5)), w.picDraw->image()); // the turn under way was finished
        QVERIFY(inked(readFrame(r.frame(3))) < inked(readFrame(r.frame(6))));
    }

    // Thousands of kept files in a row are passed over without running out of stack.
    void longRunOfKeptFiles() {
        Recording r;
        const int kept = 30000;
        for (int n = 1; n <= kept; ++n) {
            QFile file(r.frame(n));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        answerOverwrite(r.f, QStringLiteral("cmdNoToAll"), nullptr);
        r.f.window->hscSlide->setValue(2);
        QCOMPARE(r.f.window->hscSlide->value(), kept + 2);
        QVERIFY(QFileInfo(r.frame(kept + 1)).size() > 0);
        QCOMPARE(QFileInfo(r.frame(kept)).size(), 0);
    }

    // A folder that cannot take the frames: the drawing completes and the user is told once,
    // with the reason, after it.
    void unwritableFolder() {
        Recording r;
        QVERIFY(QDir(r.folder).removeRecursively());
        draw(*r.f.window);
        QVERIFY(inked(r.f.window->picDraw->image()) > 0);
        QVERIFY(r.f.prompts.asked().isEmpty()); // not while drawing
        r.f.prompts.answerMessage(QMessageBox::Ok);
        QTRY_COMPARE(r.f.prompts.asked().size(), 1);
        const MessageQuestion& q = r.f.prompts.last().message;
        QCOMPARE(q.title, QStringLiteral("Orbelin 2.2"));
        QCOMPARE(q.icon, QMessageBox::Warning);
        QVERIFY2(q.text.startsWith(QStringLiteral("10 slides could not be saved in the folder ") + r.folder +
                                   QStringLiteral(", the first of them 1.bmp.\n")),
                 qPrintable(q.text));
        QVERIFY(q.text.section(u'\n', 1).size() > 0);
        QTest::qWait(100);
        QCOMPARE(r.f.prompts.asked().size(), 1);

        // The next drawing is told again, once.
        r.f.prompts.answerMessage(QMessageBox::Ok);
        draw(*r.f.window);
        QTRY_COMPARE(r.f.prompts.asked().size(), 2);
        QVERIFY(QFileInfo(r.folder).exists() == false);
    }

    // The counter's last number ends recording with a message instead of going round.
    void counterEnd() {
        Recording r;
        frmOrbelin2& w = *r.f.window;
        w.hscSlide->setValue(32760); // writes 32759.bmp
        QCOMPARE(frameNumbers(r.folder), QList<int>{32759});
        r.f.prompts.answerMessage(QMessageBox::Ok);
        draw(w);
        QCOMPARE(frameNumbers(r.folder), range(32759, 32766));
        QCOMPARE(w.hscSlide->value(), kSlideCounterMax);
        QVERIFY(!r.f.state.SlidesOn);
        QVERIFY(!w.chkSave->isChecked());
        QTRY_COMPARE(r.f.prompts.asked().size(), 1);
        QVERIFY(r.f.prompts.last().message.text.contains(QStringLiteral("32766.bmp")));
        QCOMPARE(readFrame(r.frame(32766)).size(), QSize(240, 240));
    }

    void cleanup() { QCOMPARE(liveTopLevelWidgets(), 0); }
};

ORBELIN_TEST(tst_SlideWriter)
#include "tst_SlideWriter.moc"
