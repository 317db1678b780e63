/*
 * Runs the metafile decoders in a separate helper program, either blocking
 * (decodeMetafileInHelper) or driven by the event loop (MetafileReading). Both pass the metafile
 * on the helper's standard input and read back a header plus RGB32 pixels from its standard
 * output, throwing away its standard error. One static setting holds the helper's path and time
 * limit and is shared by both paths; tests may replace it. helperAnswer turns the helper's end
 * into an image or an explanation; a nonzero exit gives neither.
 */
#include "photos/MetafileHelper.h"

#include "photos/MetafileChecks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <memory>

namespace orbelin {

namespace {

// The limit is a little longer than the helper's own, so a helper that stops itself is normally
// seen ending before it is killed.
constexpr int kDefaultTimeoutMs = 20000; // the helper stops itself after 15 s

struct HelperSetting {
    QString program;
    int timeoutMs = kDefaultTimeoutMs;
};

HelperSetting& helperSetting() {
    static HelperSetting setting;
    return setting;
}

// An image over the pixels the helper sent, without copying them: the bytes live as long as the
// image does.
QImage imageOver(QByteArray bytes, QSize size) {
    // The heap copy is owned by the image's cleanup function, which deletes it when the last copy
    // of the image is gone.
    auto* owner = new QByteArray(std::move(bytes));
    uchar* pixels = reinterpret_cast<uchar*>(owner->data()) + kHelperHeaderSize;
    return QImage(
        pixels, size.width(), size.height(), qsizetype(size.width()) * 4, QImage::Format_RGB32,
        [](void* info) { delete static_cast<QByteArray*>(info); }, owner);
}

} // namespace

QString metafileHelperPath() {
    if (!helperSetting().program.isEmpty())
        return helperSetting().program;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/orbelin-metafile");
}

void setMetafileHelperForTesting(const QString& program, int timeoutMs) {
    // An empty program restores the default path and the default time limit.
    helperSetting() = {program, program.isEmpty() ? kDefaultTimeoutMs : timeoutMs};
}

namespace {

QStringList helperArguments(PictureFormat kind, QSizeF dpi) {
    // Seventeen significant digits carry each dpi value to the helper without rounding.
    return {kind == PictureFormat::EnhancedMetafile ? QStringLiteral("emf") : QStringLiteral("wmf"),
            QString::number(dpi.width(), 'g', 17), QString::number(dpi.height(), 'g', 17)};
}

MetafileDecode missingHelper(const QString& program) {
    return {{},
            QStringLiteral("The metafile reader %1 is missing beside the program.")
                .arg(QFileInfo(program).fileName())};
}

MetafileDecode notStarted(const QProcess& helper) {
    return {{}, QStringLiteral("The metafile reader could not be started: %1").arg(helper.errorString())};
}

MetafileDecode tooSlow() {
    return {{}, QStringLiteral("The metafile reader took too long and was stopped.")};
}

// What the helper's end and its answer come to.
MetafileDecode helperAnswer(QProcess::ExitStatus status, int exitCode, QByteArray answer) {
    if (status != QProcess::NormalExit)
        return {
            {},
            QStringLiteral(
                "The metafile reader stopped on this file (it crashed, ran too long or ran out of memory).")};
    if (exitCode != 0)
        return {}; // a plain refusal: the file is not a picture the libraries can draw
    if (answer.size() < kHelperHeaderSize || !answer.startsWith(kHelperMagic))
        return {{}, QStringLiteral("The metafile reader gave no picture.")};
    // The top bit is masked off, so neither side can turn negative as an int.
    const QSize size(int(qFromLittleEndian<quint32>(answer.constData() + 4) & 0x7FFFFFFF),
                     int(qFromLittleEndian<quint32>(answer.constData() + 8) & 0x7FFFFFFF));
    // The answer must be exactly the header plus four bytes per pixel: for 100 by 50 that is 20000
    // bytes after the header.
    if (!fitsByteLimit(size) || answer.size() != kHelperHeaderSize + qint64(size.width()) * size.height() * 4)
        return {{}, QStringLiteral("The metafile reader gave a damaged picture.")};
    return {imageOver(std::move(answer), size), {}};
}

} // namespace

// Blocks the calling thread until the helper ends or its time limit runs out.
MetafileDecode decodeMetafileInHelper(const QByteArray& data, PictureFormat kind, QSizeF dpi) {
    const QString program = metafileHelperPath();
    if (!QFileInfo(program).isExecutable())
        return missingHelper(program);
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(program, helperArguments(kind, dpi));
    if (!helper.waitForStarted())
        return notStarted(helper);
    helper.write(data);
    helper.closeWriteChannel();
    if (!helper.waitForFinished(helperSetting().timeoutMs)) {
        helper.kill();
        helper.waitForFinished();
        return tooSlow();
    }
    return helperAnswer(helper.exitStatus(), helper.exitCode(), helper.readAllStandardOutput());
}

MetafileReading::MetafileReading(QByteArray data, PictureFormat kind, QSizeF dpi, QObject* parent)
    : QObject(parent), data_(std::move(data)), kind_(kind), dpi_(dpi) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    limit_.setSingleShot(true);
    // Disconnected before the kill, so the killed process's finished signal cannot also produce an
    // answer.
    connect(&limit_, &QTimer::timeout, this, [this] {
        process_.disconnect(this);
        process_.kill();
        end(tooSlow());
    });
    connect(&process_, &QProcess::started, this, [this] {
        process_.write(data_);
        process_.closeWriteChannel();
        // The bytes are dropped once written, since they are not needed again.
        data_.clear();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors (such as a crash) are followed by finished, and processEnded handles them.
        if (error == QProcess::FailedToStart)
            end(notStarted(process_));
    });
    connect(&process_, &QProcess::finished, this, &MetafileReading::processEnded);
}

MetafileReading::~MetafileReading() {
    // Not a wait: the helper is killed first, and the system ends it at once.
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

// running_ is set before the deferred missing-helper answer fires, so that answer arrives unless
// cancel runs first.
void MetafileReading::start() {
    const QString program = metafileHelperPath();
    running_ = true;
    if (!QFileInfo(program).isExecutable()) {
        // Told from the event loop, as any other answer.
        QTimer::singleShot(0, this, [this, program] {
            if (running_)
                end(missingHelper(program));
        });
        return;
    }
    limit_.start(helperSetting().timeoutMs);
    process_.start(program, helperArguments(kind_, dpi_));
}

// After cancel no finished signal is emitted for this reading.
void MetafileReading::cancel() {
    if (!running_)
        return;
    running_ = false;
    limit_.stop();
    process_.disconnect(this);
    process_.kill();
}

// Deletion waits until the killed process has reported its end, so the destructor seldom has to
// wait for it.
void MetafileReading::discard() {
    cancel();
    if (process_.state() == QProcess::NotRunning)
        deleteLater();
    else
        connect(&process_, &QProcess::finished, this, &QObject::deleteLater);
}

void MetafileReading::processEnded(int exitCode, QProcess::ExitStatus status) {
    end(helperAnswer(status, exitCode, process_.readAllStandardOutput()));
}

// The running_ guard makes finished fire at most once per start, whichever of the timer, a start
// failure or the process's end comes first.
void MetafileReading::end(MetafileDecode result) {
    if (!running_)
        return;
    running_ = false;
    limit_.stop();
    emit finished(result);
}

} // namespace orbelin
