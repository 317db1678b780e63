#pragma once

#include "photos/PictureFile.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QTimer>

namespace orbelin {

// Metafiles are drawn by old C libraries in a process of their own, orbelin-metafile, beside the
// program: it runs under a time limit and a memory limit and may write no file, and the program
// hands it the bytes on its standard input. A crash, a hang or a runaway allocation in a library
// then costs the picture, never the user's drawing.

// The helper's exchange: it is started with the kind ("wmf" or "emf") and the screen's dots per
// inch, reads the file's bytes from its standard input and, when it could draw them, writes
// kHelperMagic, the width and height (32 bits each, little-endian) and the RGB32 pixels row by
// row to its standard output, and exits with 0. A picture it cannot draw ends it with status 1
// and a line on its standard error.
inline constexpr char kHelperMagic[] = "OMF1";
inline constexpr int kHelperHeaderSize = 12;

// What the program gets back.
struct MetafileDecode {
    QImage image;    // the drawing, or null
    QString failure; // why the helper did not answer (crashed, too slow, missing), for the user;
                     // empty when it answered, with a picture or with a refusal
};

// Draws the metafile (already checked by MetafileChecks.h) in the helper process.
MetafileDecode decodeMetafileInHelper(const QByteArray& data, PictureFormat kind, QSizeF dpi);

// The same without holding up the caller: the helper runs while the event loop goes on, and
// finished() comes once, from the event loop, with what the helper gave (a picture, a refusal or a
// failure). cancel() stops the helper at once; finished() then never comes. The reading may be
// deleted at any time: a helper still running is stopped.
class MetafileReading : public QObject {
    Q_OBJECT
public:
    MetafileReading(QByteArray data, PictureFormat kind, QSizeF dpi, QObject* parent = nullptr);
    ~MetafileReading() override;

    void start();
    void cancel();
    // Cancels, and deletes the reading once the system has ended the helper: no wait.
    void discard();
    // Whether the helper has been started and has neither answered nor been stopped.
    bool running() const { return running_; }

signals:
    void finished(const orbelin::MetafileDecode& result);

private:
    void end(MetafileDecode result);
    void processEnded(int exitCode, QProcess::ExitStatus status);

    QByteArray data_;
    PictureFormat kind_;
    QSizeF dpi_;
    QProcess process_;
    QTimer limit_;
    bool running_ = false;
};

// Where the program looks for the helper: beside its own executable.
QString metafileHelperPath();

// For tests only: another helper program (a built one, or one made to crash or hang) and the
// wall-clock limit in milliseconds; an empty program restores the one beside the executable.
void setMetafileHelperForTesting(const QString& program, int timeoutMs);

} // namespace orbelin
