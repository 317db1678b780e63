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

// The names of the document's steps, as the Edit menu shows them after "Undo" and "Redo".
namespace steps {
inline QString drawing() {
    return QStringLiteral("Drawing");
}
inline QString clear() {
    return QStringLiteral("Clear");
}
inline QString background() {
    return QStringLiteral("Background colour");
}
inline QString hide() {
    return QStringLiteral("Hide drawing");
}
inline QString show() {
    return QStringLiteral("Show drawing");
}
inline QString remove() {
    return QStringLiteral("Delete drawing");
}
inline QString moveUp() {
    return QStringLiteral("Move drawing up");
}
inline QString moveDown() {
    return QStringLiteral("Move drawing down");
}
inline QString move() {
    return QStringLiteral("Move drawing");
}
inline QString duplicate() {
    return QStringLiteral("Duplicate drawing");
}
inline QString replace() {
    return QStringLiteral("Replace drawing");
}
inline QString recolour() {
    return QStringLiteral("Recolour drawing");
}
} // namespace steps

// The Undo and Redo menu items, naming the step they would undo or redo when there is one.
inline QString undoCaption(const QString& step) {
    return step.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo ") + step;
}
inline QString redoCaption(const QString& step) {
    return step.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&Redo ") + step;
}

} // namespace orbelin::titles
