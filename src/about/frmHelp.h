#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace orbelin {

// The help window: the manual that ships with the program, with its pictures, read from its file
// on the disk (it needs no network). A window of its own beside the main window, which owns it;
// links within the manual are followed in it, links to the web open in the desktop's browser.
// Esc closes it.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    // `manualFile` is the manual's main file.
    frmHelp(const QString& manualFile, QWidget* owner);

    QTextBrowser* txtManual;
};

} // namespace orbelin
