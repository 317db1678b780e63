/*
 * Checks how readCommandLine turns an argument list into an action (run, help, version or error),
 * the one picture to open and the text to print. Each table row gives the whole argv including the
 * program name, the picture expected and a piece the printed text must contain. Version text must
 * match in full and error text must end by pointing to --help. A second slot checks that raw argv
 * bytes come back as the text the program works with.
 */
#include "TestRegistry.h"

#include "OrbelinVersion.h"
#include "desktop/CommandLine.h"

#include <QTest>

using namespace orbelin;
using Action = CommandLine::Action;

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void read_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("textHas"); // a part of the printed text

        // The version line is built from the same version constants the program prints, newline
        // included, and must equal the whole text.
        const QString version =
            QStringLiteral("Orbelin %1.%2.%3\n").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
        // An empty textHas passes the contains check on any text, so these rows check only the
        // action and the picture.
        QTest::newRow("nothing") << QStringList{"orbelin"} << int(Action::Run) << ""
                                 << "";
        QTest::newRow("a picture") << QStringList{"/usr/bin/orbelin", "some photo.jpg"} << int(Action::Run)
                                   << "some photo.jpg"
                                   << "";
        // After --, a word is a picture even when it starts with a dash.
        QTest::newRow("a picture named like an option after --")
            << QStringList{"orbelin", "--", "-v.jpg"} << int(Action::Run) << "-v.jpg"
            << "";
        // Even when argv[0] is a full path, the usage line names the program orbelin.
        QTest::newRow("--help") << QStringList{"/usr/bin/orbelin", "--help"} << int(Action::Help) << ""
                                << "Usage: orbelin [options] [picture]";
        QTest::newRow("-h") << QStringList{"orbelin", "-h"} << int(Action::Help) << ""
                            << "--version";
        QTest::newRow("-help") << QStringList{"orbelin", "-help"} << int(Action::Help) << ""
                               << "picture";
        // --help wins over a picture named before it, and no picture is returned.
        QTest::newRow("--help after a picture")
            << QStringList{"orbelin", "a.jpg", "--help"} << int(Action::Help) << ""
            << "Usage:";
        // Before the display is opened, the windowing system's options are still there; single-dash
        // words are not read letter by letter (-reverse holds a "v", -stylesheet an "h").
        QTest::newRow("--help among the display's options")
            << QStringList{"orbelin", "-platform", "offscreen", "--help"} << int(Action::Help) << ""
            << "Usage:";
        // An unknown single-dash word is an error named whole, not taken as a bundle of single
        // letters.
        QTest::newRow("-reverse is no -v") << QStringList{"orbelin", "-reverse"} << int(Action::Error) << ""
                                           << "reverse";
        QTest::newRow("-stylesheet is no -h")
            << QStringList{"orbelin", "-stylesheet", "x.qss"} << int(Action::Error) << ""
            << "stylesheet";
        QTest::newRow("--version") << QStringList{"orbelin", "--version"} << int(Action::Version) << ""
                                   << version;
        QTest::newRow("-v") << QStringList{"orbelin", "-v"} << int(Action::Version) << "" << version;
        QTest::newRow("unknown option") << QStringList{"orbelin", "--bogus"} << int(Action::Error) << ""
                                        << "orbelin: Unknown option 'bogus'.";
        // Two pictures make an error that counts them, not a run that opens the first.
        QTest::newRow("two pictures") << QStringList{"orbelin", "a.jpg", "b.jpg"} << int(Action::Error) << ""
                                      << "only one picture can be opened, 2 were named";
        // An empty list, without even a program name, still runs.
        QTest::newRow("no arguments at all") << QStringList{} << int(Action::Run) << ""
                                             << "";
    }
    void read() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, picture);
        QFETCH(QString, textHas);
        // Every row checks action, picture and textHas; the two checks after this apply only to
        // version and error rows.
        const CommandLine line = readCommandLine(arguments, QStringLiteral("Orbelin"));
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.picture, picture);
        QVERIFY2(line.text.contains(textHas), qPrintable(line.text));
        // For version the whole text is compared, so nothing may be printed before or after the
        // version line.
        if (action == int(Action::Version))
            QCOMPARE(line.text, textHas);
        if (action == int(Action::Error))
            QVERIFY2(line.text.endsWith(QStringLiteral("Try 'orbelin --help'.\n")), qPrintable(line.text));
    }

    // The raw argv bytes of the file name must come back equal to the QString the test puts beside
    // them, not cut or replaced.
    void argumentsKeepTheirText() {
        QByteArray name("orbelin"), file("d\xc3\xa9j\xc3\xa0 vu.jpg");
        char* argv[] = {name.data(), file.data()};
        QCOMPARE(commandLineArguments(2, argv), (QStringList{"orbelin", QStringLiteral("déjà vu.jpg")}));
    }
};

ORBELIN_TEST(tst_CommandLine)
#include "tst_CommandLine.moc"
