#pragma once

#include "forms/Services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace orbelin {

class CommandStates;
class MetafileReading;
class PictureBox;
class ReadingProgress;
class cdgOrbelin2;

// Photos and the clipboard: a picture file chosen by the user or the clipboard's picture put on
// the canvas, the canvas copied to the clipboard, and the Paste items following what the clipboard
// holds. A picture reaches the canvas only once it has been read whole; what the document makes of
// the new picture (its name, flags and centre) is the caller's. A metafile is read without holding
// up the window, and the reading can be cancelled.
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
    ~Photos() override;

    // Puts the picture file `given` (a whole path), or one asked for in the open dialog when it is
    // empty, on the canvas, then gives `taken` the file's title. A picture read here is taken at
    // once; a metafile is drawn by its helper process while the window goes on, and taken when it
    // is ready. Nothing is taken when the dialog is cancelled, the reading is cancelled or the
    // file cannot be read; a file that cannot be read is told, with the reason.
    void loadPhoto(const QString& given, std::function<void(const QString&)> taken);

    // Copies the canvas to the clipboard.
    void copy();
    // Whether the clipboard holds a picture now: a bitmap, or a metafile.
    bool clipboardHasPicture() const;
    // Puts the clipboard's picture on the canvas and runs `taken`: at once for a bitmap, once drawn
    // for a metafile. Nothing is taken when the picture is gone or does not decode; the Paste
    // items then follow what the clipboard holds.
    void paste(std::function<void()> taken);
    // The Paste items follow the clipboard: enabled exactly when it holds a picture.
    void refreshPasteItems();

    // Whether a picture is being read. Meanwhile the commands that would change the document are
    // unavailable, the cursor is busy and, after half a second, a window offers to cancel.
    bool reading() const { return reading_ != nullptr; }
    // Stops the reading under way at once, without a word: nothing is taken.
    void cancelReading();
    // The progress of the reading under way (for tests), else null.
    ReadingProgress* readingProgress() const { return progress_.get(); }

signals:
    // A reading began or ended (taken, refused or cancelled).
    void readingChanged(bool reading);

private:
    // Reads the metafile `data` in the helper, then hands the picture to `done` (null when it could
    // not be drawn; the failure says why when the helper did not answer).
    void readMetafile(QByteArray data, const QString& what,
                      std::function<void(const QImage&, const QString&)> done);
    void endReading();
    // Tells the user that the picture `name` could not be read, and why.
    void tellUnreadable(const QString& name, const QString& reason);

    Parts p_;
    std::unique_ptr<MetafileReading> reading_;
    std::unique_ptr<ReadingProgress> progress_;
};

} // namespace orbelin
