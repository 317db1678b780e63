/*
 * While a DisplayCheck lives, its Qt message handler holds back every message. A fatal message is
 * turned into the single no-display line and exit status 1. When the guard is destroyed, the held
 * messages go to the handler that was installed before it. The file-level pointer `active` links
 * the static handler to the latest guard made.
 */
#include "desktop/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace orbelin {

namespace {

DisplayCheck* active = nullptr;

} // namespace

QString noDisplayLine(const QByteArray& display, const QByteArray& waylandDisplay) {
    // DISPLAY is named when it is set, otherwise WAYLAND_DISPLAY. With neither set, the line says
    // none was found.
    const QByteArray named = !display.isEmpty() ? display : waylandDisplay;
    const QString what = named.isEmpty()
                             ? QStringLiteral("none was found")
                             : QStringLiteral("could not open %1").arg(QString::fromLocal8Bit(named));
    return QStringLiteral(
               "Orbelin needs a graphical display and %1; run it from a desktop session, or under a "
               "virtual one with: xvfb-run -a orbelin")
        .arg(what);
}

DisplayCheck::DisplayCheck() {
    active = this;
    previous_ = qInstallMessageHandler(&DisplayCheck::handle);
}

DisplayCheck::~DisplayCheck() {
    // The previous handler is restored before the held lines are passed on, so they are not caught
    // again by this guard.
    qInstallMessageHandler(previous_);
    active = nullptr;
    for (const Held& h : held_) {
        // A held line keeps only its type, category and text, so file, line and function are empty
        // when it is passed on.
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
        if (previous_)
            previous_(h.type, context, h.message);
    }
}

void DisplayCheck::handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QString line = noDisplayLine(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")) + u'\n';
        std::fputs(line.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // _Exit ends the process at once, before Qt can abort, and skips atexit handlers and
        // further output.
        std::_Exit(1);
    }
    if (active)
        active->held_.append({type, QByteArray(context.category ? context.category : "default"), message});
}

} // namespace orbelin
