#pragma once

#include "forms/Services.h"

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace orbelin {

class CommandStates;
class PictureBox;
class cdgOrbelin2;

// Photos and the clipboard: a picture file chosen by the user or the clipboard's picture put on
// the canvas, the canvas copied to the clipboard, and the Paste items following what the clipboard
// holds. A picture reaches the canvas only once it has been read whole; what the document makes of
// the new picture (its name, flags and centre) is the caller's.
class Photos : public QObject {
    Q_OBJECT
public:
    // Everything photos and the clipboard touch.
    struct Parts {
        Services& services;
        // The common dialog that asks for the file (its FileTitle names the chosen file after).
        cdgOrbelin2& dialog;
        PictureBox& canvas;
        // Paste is available exactly while the clipboard holds a picture.
        CommandStates& commands;
        // The owner of the messages.
        QWidget& window;
    };

    explicit Photos(const Parts& parts, QObject* parent = nullptr);

    // Puts the picture file `given` (a whole path), or one asked for in the open dialog when it is
    // empty, on the canvas. The file's title once the canvas has taken it; nothing when the dialog
    // was cancelled or the file could not be read. A metafile whose reader failed is told, and so
    // is any unreadable file named outside the dialog; a file chosen in the dialog that is simply
    // not a picture is not.
    std::optional<QString> loadPhoto(const QString& given);

    // Copies the canvas to the clipboard.
    void copy();
    // Whether the clipboard holds a picture now.
    bool clipboardHasPicture() const;
    // Puts the clipboard's picture on the canvas. False when it is gone or does not decode; the
    // Paste items then follow what the clipboard holds.
    bool paste();
    // The Paste items follow the clipboard: enabled exactly when it holds a picture.
    void refreshPasteItems();

private:
    Parts p_;
};

} // namespace orbelin
