#include "photos/MetafileHelper.h"

#include "photos/MetafileChecks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <memory>

namespace orbelin {

namespace {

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
    helperSetting() = {program, program.isEmpty() ? kDefaultTimeoutMs : timeoutMs};
}

MetafileDecode decodeMetafileInHelper(const QByteArray& data, PictureFormat kind, QSizeF dpi) {
    const QString program = metafileHelperPath();
    if (!QFileInfo(program).isExecutable())
        return {{},
                QStringLiteral("The metafile reader %1 is missing beside the program.")
                    .arg(QFileInfo(program).fileName())};
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(program,
                 {kind == PictureFormat::EnhancedMetafile ? QStringLiteral("emf") : QStringLiteral("wmf"),
                  QString::number(dpi.width(), 'g', 17), QString::number(dpi.height(), 'g', 17)});
    if (!helper.waitForStarted())
        return {{}, QStringLiteral("The metafile reader could not be started: %1").arg(helper.errorString())};
    helper.write(data);
    helper.closeWriteChannel();
    if (!helper.waitForFinished(helperSetting().timeoutMs)) {
        helper.kill();
        helper.waitForFinished();
        return {{}, QStringLiteral("The metafile reader took too long and was stopped.")};
    }
    if (helper.exitStatus() != QProcess::NormalExit)
        return {
            {},
            QStringLiteral(
                "The metafile reader stopped on this file (it crashed, ran too long or ran out of memory).")};
    if (helper.exitCode() != 0)
        return {}; // a plain refusal: the file is not a picture the libraries can draw
    QByteArray answer = helper.readAllStandardOutput();
    if (answer.size() < kHelperHeaderSize || !answer.startsWith(kHelperMagic))
        return {{}, QStringLiteral("The metafile reader gave no picture.")};
    const QSize size(int(qFromLittleEndian<quint32>(answer.constData() + 4) & 0x7FFFFFFF),
                     int(qFromLittleEndian<quint32>(answer.constData() + 8) & 0x7FFFFFFF));
    if (!fitsByteLimit(size) || answer.size() != kHelperHeaderSize + qint64(size.width()) * size.height() * 4)
        return {{}, QStringLiteral("The metafile reader gave a damaged picture.")};
    return {imageOver(std::move(answer), size), {}};
}

} // namespace orbelin
