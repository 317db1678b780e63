#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QDialog;

namespace orbelin {

// One message box: what it shows and which buttons it offers.
struct MessageQuestion {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A file question: the dialog title, a Qt name filter and the preset file name.
struct FileQuestion {
    QString title;
    QString filter;
    QString fileName;
    bool confirmOverwrite = false;
    QString defaultSuffix;  // save dialogs: added to a typed name without one
    QString selectedFilter; // the filter the dialog starts on (empty: the first)
};

// Every question the program asks the user goes through here: message boxes, file names,
// colours and the printer. The program shows real dialogs; tests answer from a script.
class Prompts {
public:
    virtual ~Prompts() = default;
    // The button the user pressed; Escape or the close box gives the cancel-like button.
    virtual QMessageBox::StandardButton message(QWidget* parent, const MessageQuestion& question) = 0;
    // The chosen path; an empty string when the dialog returned no name; nullopt when cancelled.
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileQuestion& question) = 0;
    virtual std::optional<QString> openFileName(QWidget* parent, const FileQuestion& question) = 0;
    // The chosen colour, or nullopt when cancelled.
    virtual std::optional<QColor> color(QWidget* parent, const QString& title) = 0;
    // Sets the printer up; false when cancelled. `options` (may be null) is shown as a tab of the
    // program's own in the dialog and stays the caller's.
    virtual bool printer(QWidget* parent, QPrinter& printer, QWidget* options) = 0;
};

// The real dialogs: QMessageBox, QFileDialog, QColorDialog, QPrintDialog.
class QtPrompts final : public Prompts {
public:
    QMessageBox::StandardButton message(QWidget* parent, const MessageQuestion& question) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileQuestion& question) override;
    std::optional<QString> openFileName(QWidget* parent, const FileQuestion& question) override;
    std::optional<QColor> color(QWidget* parent, const QString& title) override;
    bool printer(QWidget* parent, QPrinter& printer, QWidget* options) override;
};

} // namespace orbelin
