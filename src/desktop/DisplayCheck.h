#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace orbelin {

// The one line the program prints when it cannot open a graphical display. `display` and
// `waylandDisplay` are the environment's DISPLAY and WAYLAND_DISPLAY.
QString noDisplayLine(const QByteArray& display, const QByteArray& waylandDisplay);

// Watches the opening of the display while the application object is made. Without a display
// the windowing system's start ends the process with an abort, after several lines of its own;
// while the guard lives, those lines are held back, and such an end prints `noDisplayLine` alone
// on standard error and ends the process with status 1. Once the display is open, the destructor
// passes the held lines on as they would have gone.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    struct Held {
        QtMsgType type;
        QByteArray category;
        QString message;
    };
    QList<Held> held_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace orbelin
