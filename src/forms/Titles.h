#pragma once

// The titles and captions the user sees that the program's code refers to in more than one place,
// or whose meaning matters to the code. The code never compares against a caption: state is kept
// in its own members and the captions only show it.
#include <QString>

namespace orbelin::titles {

// The program's name: the main window's title, the application name, a printed job's name.
inline QString program() {
    return QStringLiteral("Orbelin");
}
// The main window's title with a document open.
inline QString document(const QString& name) {
    return program() + QStringLiteral(" - ") + name;
}
// The title of the main window's and the example browser's questions and messages.
inline QString question() {
    return QStringLiteral("Orbelin 2.1");
}
// The title of the slide dialogs and their messages.
inline QString slideQuestion() {
    return QStringLiteral("Orbelin 2.2");
}

// The Start button while no run is under way, and while one is.
inline QString startCaption() {
    return QStringLiteral("&Start");
}
inline QString stopCaption() {
    return QStringLiteral("&Stop");
}

} // namespace orbelin::titles
