/*
 * Turns the program's arguments into one CommandLine result: help text, the version line, an error
 * message, or a picture to open. The help and version options are checked before the parse result.
 * Any parse error is reported only when neither option was given.
 */
#include "desktop/CommandLine.h"

#include "OrbelinVersion.h"

#include <QCommandLineParser>

namespace orbelin {

namespace {

const QString kProgram = QStringLiteral("orbelin");

QString versionLine(const QString& title) {
    return title + u' ' + QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor) + u'.' +
           QString::number(kVersionRevision) + u'\n';
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& title) {
    QCommandLineParser parser;
    // Because of this mode, -help and -version are read as --help and --version, and clustered
    // short options such as -hv are not split.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Draws spirals (hypotrochoids and epitrochoids) on a bitmap canvas or over a photo."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Prints this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Prints the program's version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("picture"),
        QStringLiteral(
            "A picture (bmp, dib, gif, jpg, wmf, emf, ico, cur...) to start from, as Load photo takes it."),
        QStringLiteral("[picture]"));

    // The parser takes the first entry as the program's name. An empty list therefore gets
    // kProgram in that place, so no real argument is taken as the name.
    const bool parsed = parser.parse(arguments.isEmpty() ? QStringList{kProgram} : arguments);
    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        // The usage line names the program, not the path it was started by.
        QStringList lines = parser.helpText().split(u'\n');
        lines.first() = QStringLiteral("Usage: %1 [options] [picture]").arg(kProgram);
        line.text = lines.join(u'\n');
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = versionLine(title);
        return line;
    }
    const QStringList pictures = parser.positionalArguments();
    // A parse failure and more than one picture are both errors. For example, "orbelin a.bmp
    // b.bmp" gives "orbelin: only one picture can be opened, 2 were named" followed by the hint to
    // try --help.
    if (!parsed || pictures.size() > 1) {
        line.action = CommandLine::Action::Error;
        const QString why =
            parsed ? QStringLiteral("only one picture can be opened, %1 were named").arg(pictures.size())
                   : parser.errorText();
        line.text =
            kProgram + QStringLiteral(": ") + why + QStringLiteral("\nTry '%1 --help'.\n").arg(kProgram);
        return line;
    }
    // With no picture named, `picture` stays empty and the action stays Run.
    if (!pictures.isEmpty())
        line.picture = pictures.first();
    return line;
}

QStringList commandLineArguments(int argc, char** argv) {
    QStringList list;
    // Each argument, argv[0] included, is decoded with the local 8-bit encoding, the one the
    // system uses for file names.
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

} // namespace orbelin
