#include "colour/frmColor.h"

#include "mainwindow/frmOrbelin2.h"

#include <QCloseEvent>

namespace orbelin {

frmColor::frmColor(frmOrbelin2& main, SharedState& state, Services& services)
    : QWidget(&main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(main), state_(state),
      services_(services) {
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Pen color"));
    setFixedSize(services_.twips.toPxX(1950), services_.twips.toPxY(4215));
}

void frmColor::closeEvent(QCloseEvent* event) {
    // Only the program closes it, together with the main window.
    if (event->spontaneous())
        event->ignore();
}

} // namespace orbelin
