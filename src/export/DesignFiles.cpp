/*
 * Finds and embeds the design text inside the program's own PNG, GIF and SVG pictures. On writing,
 * ChunkInserter sits between QImageWriter and the byte sink: it holds back the first 33 bytes of
 * the PNG, checks that they are the signature and IHDR, then passes them on followed by the
 * design's iTXt chunk and lets every later byte through. On reading, findDesign peeks at the first
 * bytes to pick a format, and the matching parser walks the picture's structure only as far as the
 * design or the end. Every read is bounded by the kMaxDesign limits, and a structure that runs
 * short or past the end gives Damaged.
 */
#include "export/DesignFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImageWriter>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace orbelin {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// 25 is the IHDR chunk in full: 4 bytes of length, 4 of type, 13 of data and 4 of CRC, so 33 bytes
// end the header.
constexpr qsizetype kPngHeaderEnd = 8 + 25; // the signature and the IHDR chunk

void appendBigEndian(QByteArray& bytes, quint32 value) {
    bytes.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

quint32 bigEndian(const char* p) {
    return (quint32(uchar(p[0])) << 24) | (quint32(uchar(p[1])) << 16) | (quint32(uchar(p[2])) << 8) |
           quint32(uchar(p[3]));
}

// Hands the PNG writer's bytes to a sink, with the design's chunk put in right after IHDR.
class ChunkInserter : public QIODevice {
public:
    // The device is opened unbuffered so that each write reaches writeData directly. The sink is
    // held by reference and must outlive the device.
    ChunkInserter(const ByteSink& sink, const QByteArray& chunk) : sink_(sink), chunk_(chunk) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Also a failure when fewer than 33 bytes were ever written, because the chunk was then never
    // handed on.
    bool failed() const { return failed_ || !inserted_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        qint64 done = 0;
        // A single call may end the header and carry bytes after it: the loop then takes the
        // pass-through branch for the rest of the same buffer.
        while (done < length && !failed_) {
            if (!inserted_) {
                // Takes only what the header still lacks. For example, a first write of 8 bytes
                // leaves 25 still to collect.
                const qint64 n = std::min(length - done, qint64(kPngHeaderEnd - head_.size()));
                head_.append(data + done, n);
                done += n;
                if (head_.size() == kPngHeaderEnd) {
                    // Only a plain PNG header is followed by the chunk.
                    if (!head_.startsWith(QByteArrayView(kPngSignature, 8)) || head_.mid(12, 4) != "IHDR") {
                        failed_ = true;
                        break;
                    }
                    failed_ =
                        !sink_(head_.constData(), head_.size()) || !sink_(chunk_.constData(), chunk_.size());
                    inserted_ = true;
                }
            } else {
                failed_ = !sink_(data + done, length - done);
                done = length;
            }
        }
        // Returning -1 makes QImageWriter see a write error and stop.
        return failed_ ? -1 : length;
    }

private:
    const ByteSink& sink_;
    QByteArray chunk_;
    QByteArray head_;
    bool inserted_ = false;
    bool failed_ = false;
};

// Reads exactly `n` bytes, or fails.
bool readExactly(QIODevice& device, char* into, qint64 n) {
    qint64 done = 0;
    while (done < n) {
        const qint64 got = device.read(into + done, n - done);
        // Zero means the device ended and a negative count means a read error. Either way the
        // picture was cut short.
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool skip(QIODevice& device, qint64 n) {
    if (n <= 0)
        return true;
    // A random-access device seeks, but it refuses any target past its size, so a chunk or block
    // claiming more bytes than the file holds fails. A sequential device must be read and
    // discarded in 4096-byte pieces.
    if (!device.isSequential()) {
        const qint64 to = device.pos() + n;
        if (to > device.size())
            return false;
        return device.seek(to);
    }
    char scrap[4096];
    while (n > 0) {
        const qint64 got = device.read(scrap, std::min<qint64>(n, sizeof scrap));
        if (got <= 0)
            return false;
        n -= got;
    }
    return true;
}

FoundDesign found(QByteArray text) {
    return {DesignSearch::Found, std::move(text)};
}

FoundDesign pngDesign(QIODevice& device) {
    char head[8];
    // These are the 8 signature bytes, which findDesign has only peeked.
    if (!readExactly(device, head, 8))
        return {DesignSearch::Damaged, {}};
    for (;;) {
        char chunkHead[8];
        if (!readExactly(device, chunkHead, 8))
            return {DesignSearch::Damaged, {}}; // no IEND
        const quint32 length = bigEndian(chunkHead);
        // PNG chunk lengths stop at 2^31 - 1, so any larger value cannot come from a well-formed
        // file.
        if (length > 0x7FFFFFFFu)
            return {DesignSearch::Damaged, {}};
        const QByteArrayView type(chunkHead + 4, 4);
        if (type == "IEND")
            return {DesignSearch::NoDesign, {}};
        // sizeof includes the keyword's terminating zero, 15 bytes, so the memcmp below also
        // requires the zero separator. A keyword that merely starts with the same letters does not
        // match.
        if (type == "iTXt" && length >= sizeof kPngDesignKeyword) {
            char keyword[sizeof kPngDesignKeyword];
            if (!readExactly(device, keyword, sizeof keyword))
                return {DesignSearch::Damaged, {}};
            const qint64 rest = qint64(length) - qint64(sizeof keyword);
            if (std::memcmp(keyword, kPngDesignKeyword, sizeof keyword) == 0) {
                // The length is checked before any allocation, so a forged length field cannot
                // make the reader allocate a huge buffer.
                if (rest > kMaxDesignBytes + 3)
                    return {DesignSearch::Damaged, {}};
                QByteArray data(rest, Qt::Uninitialized);
                if (!readExactly(device, data.data(), rest))
                    return {DesignSearch::Damaged, {}};
                // Compression flag 0, method 0, then an empty language tag and translated keyword.
                if (data.size() < 4 || data[0] != 0 || data[1] != 0 || data[2] != 0 || data[3] != 0)
                    return {DesignSearch::Damaged, {}};
                // The CRC that follows the chunk data is not read, because the search ends here.
                return found(data.sliced(4));
            }
            // The 4 skipped bytes beyond the chunk data are its CRC, here and for every other
            // chunk.
            if (!skip(device, rest + 4))
                return {DesignSearch::Damaged, {}};
            continue;
        }
        if (!skip(device, qint64(length) + 4))
            return {DesignSearch::Damaged, {}};
    }
}

FoundDesign gifDesign(QIODevice& device) {
    char screen[13];
    // These are the 6-byte GIF header and the 7-byte logical screen descriptor; byte 10 holds the
    // packed flags.
    if (!readExactly(device, screen, 13))
        return {DesignSearch::Damaged, {}};
    auto skipColourTable = [&](uchar flags) {
        // Bit 0x80 says that a table is present, and the low three bits N give 2^(N+1) entries of
        // 3 bytes. For example, N = 7 gives 3 * 256 = 768 bytes.
        return !(flags & 0x80) || skip(device, 3 * (qint64(2) << (flags & 7)));
    };
    // The sub-blocks of an extension or an image, collected (up to `limit` bytes) or skipped.
    auto subBlocks = [&](QByteArray* into, qsizetype limit) {
        for (;;) {
            char size = 0;
            // Each sub-block starts with a one-byte size, and a size of zero ends the run. The
            // size is read through uchar because char may be signed, and 200 would otherwise be
            // negative.
            if (!readExactly(device, &size, 1))
                return false;
            if (size == 0)
                return true;
            if (!into) {
                if (!skip(device, uchar(size)))
                    return false;
                continue;
            }
            // A comment longer than the limit makes the picture Damaged rather than growing
            // without bound.
            if (into->size() + uchar(size) > limit)
                return false;
            const qsizetype at = into->size();
            into->resize(at + uchar(size));
            if (!readExactly(device, into->data() + at, uchar(size)))
                return false;
        }
    };
    if (!skipColourTable(uchar(screen[10])))
        return {DesignSearch::Damaged, {}};
    for (;;) {
        char introducer = 0;
        if (!readExactly(device, &introducer, 1))
            return {DesignSearch::Damaged, {}};
        if (uchar(introducer) == 0x3B) // trailer
            return {DesignSearch::NoDesign, {}};
        if (uchar(introducer) == 0x21) {
            char label = 0;
            if (!readExactly(device, &label, 1))
                return {DesignSearch::Damaged, {}};
            // 0xFE labels a comment extension. A comment that is not a design does not end the
            // search, which goes on through the later blocks.
            if (uchar(label) == 0xFE) {
                QByteArray text;
                if (!subBlocks(&text, kMaxDesignBytes + 1))
                    return {DesignSearch::Damaged, {}};
                if (text.startsWith("Orbelin design "))
                    return found(text);
                continue;
            }
            if (!subBlocks(nullptr, 0))
                return {DesignSearch::Damaged, {}};
        } else if (uchar(introducer) == 0x2C) {
            char descriptor[9];
            // The image descriptor's 9 bytes are position and size, then packed flags at index 8.
            // They are followed by an optional local colour table, the LZW minimum code size byte
            // and the image data sub-blocks, all skipped.
            if (!readExactly(device, descriptor, 9) || !skipColourTable(uchar(descriptor[8])))
                return {DesignSearch::Damaged, {}};
            char minimumCodeSize = 0;
            if (!readExactly(device, &minimumCodeSize, 1) || !subBlocks(nullptr, 0))
                return {DesignSearch::Damaged, {}};
        } else {
            // Any byte other than an extension, an image or the trailer means the stream is not a
            // GIF structure this reader can follow.
            return {DesignSearch::Damaged, {}};
        }
    }
}

FoundDesign svgDesign(QIODevice& device) {
    QXmlStreamReader xml(&device);
    bool inMetadata = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // The metadata element is matched by its qualified name whatever its namespace. The
            // design element must carry the design namespace, whatever prefix it uses.
            if (xml.qualifiedName() == QLatin1String("metadata")) {
                inMetadata = true;
            } else if (inMetadata && xml.namespaceUri() == QLatin1String(kSvgDesignNamespace) &&
                       xml.name() == QLatin1String("design")) {
                // Child elements inside the design raise an error, so the design is then reported
                // as Damaged. The size limit is checked in UTF-16 characters before conversion.
                const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
                if (xml.hasError() || text.size() > kMaxDesignBytes)
                    return {DesignSearch::Damaged, {}};
                return found(text.toUtf8());
            } else if (xml.name() == QLatin1String("path") || xml.name() == QLatin1String("g")) {
                break; // the program writes its metadata before any drawing
            }
        } else if (token == QXmlStreamReader::EndElement &&
                   xml.qualifiedName() == QLatin1String("metadata")) {
            inMetadata = false;
        }
        // The scan stops after 64 times the design limit in characters, so a huge SVG without a
        // design is not read to its end.
        if (xml.characterOffset() > 64 * kMaxDesignBytes)
            break;
    }
    // A file cut short, or a scan stopped at the first drawing, reports NoDesign. Only malformed
    // XML makes the file NotAPicture.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return {DesignSearch::NotAPicture, {}};
    return {DesignSearch::NoDesign, {}};
}

} // namespace

QByteArray pngDesignChunk(const QByteArray& design) {
    // The data part is built in order: keyword and zero, two zero bytes for compression flag and
    // method, two zero bytes ending the empty language tag and translated keyword, then the text.
    // pngDesign checks these same four zeros.
    QByteArray data(kPngDesignKeyword, sizeof kPngDesignKeyword); // with its terminating zero
    data.append('\0').append('\0');                               // not compressed, method 0
    data.append('\0').append('\0');                               // no language, no translated keyword
    data.append(design);
    QByteArray chunk;
    // The chunk length counts only the data, not the 4 type bytes or the 4 CRC bytes.
    appendBigEndian(chunk, quint32(data.size()));
    chunk.append("iTXt", 4);
    chunk.append(data);
    uLong crc = crc32(0L, Z_NULL, 0);
    // PNG's CRC covers the chunk type and the data but not the length, hence the offset of 4.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.constData() + 4), uInt(chunk.size() - 4));
    appendBigEndian(chunk, quint32(crc));
    return chunk;
}

bool writePngWithDesign(const QImage& image, const QByteArray& design, const ByteSink& sink) {
    ChunkInserter device(sink, pngDesignChunk(design));
    QImageWriter writer(&device, "png");
    // A write can succeed in QImageWriter's eyes yet fail here when the sink refused bytes or the
    // header never completed.
    return writer.write(image) && !device.failed();
}

FileStatus writePngFileWithDesign(const QString& path, const QImage& image, const QByteArray& design,
                                  const KeepGoing& going) {
    // An empty image is refused before any file is touched.
    if (image.isNull())
        return {false, QStringLiteral("The picture is empty.")};
    return writeStreamAtomically(path, [&](const ByteSink& sink) {
        return writePngWithDesign(image, design, stoppingSink(sink, going));
    });
}

FoundDesign findDesign(QIODevice& device) {
    // peek consumes nothing, so each parser starts reading from the first byte.
    const QByteArray head = device.peek(8);
    if (head.startsWith(QByteArrayView(kPngSignature, 8)))
        return pngDesign(device);
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return gifDesign(device);
    // Leading whitespace is trimmed before the SVG test, which accepts an XML declaration, a bare
    // svg root or a leading comment.
    const QByteArray start = device.peek(512).trimmed();
    if (start.startsWith("<?xml") || start.startsWith("<svg") || start.startsWith("<!--"))
        return svgDesign(device);
    return {DesignSearch::NotAPicture, {}};
}

DesignRead readDesignFile(const QString& path) {
    QFile file(path);
    // A missing path or a directory is refused here with its own message, before open could fail
    // with a less clear one.
    if (!QFileInfo(path).isFile())
        return {std::nullopt, QStringLiteral("%1 is not a file.").arg(QFileInfo(path).fileName())};
    if (!file.open(QIODevice::ReadOnly))
        return {
            std::nullopt,
            QStringLiteral("%1 could not be read: %2").arg(QFileInfo(path).fileName(), file.errorString())};
    const FoundDesign design = findDesign(file);
    const QString name = QFileInfo(path).fileName();
    switch (design.outcome) {
    case DesignSearch::Found: {
        // The text found is parsed here. A parse failure keeps readDesign's reason and prefixes
        // the file name.
        DesignRead read = readDesign(design.text);
        if (!read.design)
            read.error =
                QStringLiteral("%1 carries a design that cannot be opened. %2").arg(name, read.error);
        return read;
    }
    case DesignSearch::NoDesign:
        return {std::nullopt,
                QStringLiteral("%1 carries no Orbelin design: only pictures that Orbelin wrote as "
                               "PNG, SVG or GIF can be opened as a design.")
                    .arg(name)};
    case DesignSearch::NotAPicture:
        return {std::nullopt,
                QStringLiteral("%1 is not a PNG, SVG or GIF picture, so it carries no Orbelin design.")
                    .arg(name)};
    case DesignSearch::Damaged:
        break;
    }
    // A Damaged outcome falls through the switch to this message.
    return {std::nullopt, QStringLiteral("%1 is damaged: its design could not be read.").arg(name)};
}

} // namespace orbelin
