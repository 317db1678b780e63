#pragma once

#include "mainwindow/SharedState.h"
#include "mainwindow/Services.h"

#include <QWidget>

namespace orbelin {

class frmOrbelin2;

// The colour window: a small tool window beside the main window that edits the colour of the
// chosen target. The user cannot close it; it lives as long as the main window.
class frmColor : public QWidget {
    Q_OBJECT
public:
    frmColor(frmOrbelin2& main, SharedState& state, Services& services);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmOrbelin2& main_;
    SharedState& state_;
    Services& services_;
};

} // namespace orbelin
