#pragma once

#include <QString>
#include <QStringList>

namespace orbelin {

// The program's command line: orbelin [--help] [--version] [PICTURE]. A picture named there is
// opened as Load photo opens one, which is how a desktop's "Open with" hands a file over.
struct CommandLine {
    enum class Action {
        Run,     // start the window (with `picture` loaded when one was named)
        Help,    // print `text` on standard output and end with status 0
        Version, // the same
        Error,   // print `text` on standard error and end with status 2
    };
    Action action = Action::Run;
    QString picture;
    QString text;
};

// Reads the arguments (the program's own name first). Help and version win over any other
// argument, so they can be answered before the display is opened, while the windowing system's
// own options (-platform, -display...) are still among the arguments. Single-dash words count as
// long options (-help is --help). The version line starts with `title`, the program's name.
CommandLine readCommandLine(const QStringList& arguments, const QString& title);

// The arguments of main() as text in the system's encoding.
QStringList commandLineArguments(int argc, char** argv);

} // namespace orbelin
