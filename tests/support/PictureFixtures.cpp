#include "PictureFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

namespace orbelin::test {

namespace {

void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}
void set32(QByteArray& b, qsizetype at, quint32 v) {
    qToLittleEndian<quint32>(v, b.data() + at);
}
// A Windows COLORREF: red in the lowest byte.
quint32 colorRef(QRgb c) {
    return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
}

} // namespace

QImage halves(QSize size, QRgb left, QRgb right, QImage::Format format) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? left : right);
    return image.convertToFormat(format);
}

QImage gradientPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(255 * x / size.width(), 255 * y / size.height(), 160));
    return image;
}
QImage rampPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return picture;
}
QImage stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 10) % 2 ? qRgb(250, 200, 0) : qRgb(0, 90, 200));
    return image;
}

QByteArray written(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return bytes;
}

QByteArray gifFile(QSize size, const QList<QRgb>& palette, const QList<quint8>& indices) {
    QByteArray b("GIF89a");
    put16(b, quint16(size.width()));
    put16(b, quint16(size.height()));
    b.append(char(0x91)); // global colour table of 4 entries
    b.append(char(0));
    b.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    b.append(char(0x2C));
    put16(b, 0);
    put16(b, 0);
    put16(b, quint16(size.width()));
    put16(b, quint16(size.height()));
    b.append(char(0));
    b.append(char(2)); // minimum code size: 2 bits, so 3-bit codes; 4 clears, 5 ends

    // A clear code before every second pixel keeps the table from growing past 3-bit codes.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto code = [&](quint32 c) {
        bits |= c << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0)
            code(4);
        code(indices[i]);
    }
    code(5);
    if (count > 0)
        data.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append(char(0));
    b.append(char(0x3B));
    return b;
}

QByteArray cursorFromIcon(QByteArray ico, int hotX, int hotY) {
    if (ico.size() < 22)
        return {};
    qToLittleEndian<quint16>(2, ico.data() + 2);     // type: cursor
    qToLittleEndian<quint16>(hotX, ico.data() + 10); // the entry's planes field holds the hot spot's x
    qToLittleEndian<quint16>(hotY, ico.data() + 12); // and its bit count field the hot spot's y
    return ico;
}

QByteArray wmfFile(const WmfFixture& s) {
    QByteArray b;
    if (s.placeable) {
        put32(b, 0x9AC6CDD7u);
        put16(b, 0);
        put16(b, quint16(s.left));
        put16(b, quint16(s.top));
        put16(b, quint16(s.right));
        put16(b, quint16(s.bottom));
        put16(b, s.inch);
        put32(b, 0);
        quint16 sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= qFromLittleEndian<quint16>(b.constData() + i);
        put16(b, sum);
    }
    const qsizetype header = b.size();
    put16(b, 1);      // in memory
    put16(b, 9);      // header words
    put16(b, 0x0300); // version
    put32(b, 0);      // size in words, set below
    put16(b, 2);      // objects
    put32(b, 8);      // largest record in words
    put16(b, 0);
    auto record = [&](quint16 function, std::initializer_list<quint16> params) {
        put32(b, quint32(3 + params.size()));
        put16(b, function);
        for (quint16 p : params)
            put16(b, p);
    };
    const quint32 color = colorRef(s.color);
    record(0x020B, {quint16(s.top), quint16(s.left)});                      // SETWINDOWORG
    record(0x020C, {quint16(s.bottom - s.top), quint16(s.right - s.left)}); // SETWINDOWEXT
    record(0x02FC, {0, quint16(color & 0xFFFF), quint16(color >> 16), 0});  // CREATEBRUSHINDIRECT solid
    record(0x012D, {0});                                                    // SELECTOBJECT brush
    record(0x02FA, {5, 0, 0, 0, 0});                                        // CREATEPENINDIRECT null pen
    record(0x012D, {1});                                                    // SELECTOBJECT pen
    record(0x041B, {quint16(s.top + s.rectBottom), quint16(s.left + s.rectRight), quint16(s.top),
                    quint16(s.left)}); // RECTANGLE bottom, right, top, left
    record(0x0000, {});                // EOF
    set32(b, header + 6, quint32((b.size() - header) / 2));
    return b;
}

QByteArray emfFile(const EmfFixture& s) {
    QByteArray b;
    put32(b, 1); // EMR_HEADER
    put32(b, 88);
    put32(b, 0); // bounds, device units, inclusive
    put32(b, 0);
    put32(b, quint32(s.pixels.width() - 1));
    put32(b, quint32(s.pixels.height() - 1));
    put32(b, 0); // frame, hundredths of a millimetre
    put32(b, 0);
    put32(b, quint32(s.frameRight));
    put32(b, quint32(s.frameBottom));
    put32(b, 0x464D4520u); // " EMF"
    put32(b, 0x00010000u);
    put32(b, 0); // bytes, set below
    put32(b, 6); // records
    put16(b, 2); // handles
    put16(b, 0);
    put32(b, 0); // description
    put32(b, 0);
    put32(b, 0);   // palette entries
    put32(b, 960); // reference device: 960 x 720 pixels on 254 x 190.5 mm, 96 dots per inch
    put32(b, 720);
    put32(b, 254);
    put32(b, 190);

    put32(b, 39); // EMR_CREATEBRUSHINDIRECT, handle 1, solid
    put32(b, 24);
    put32(b, 1);
    put32(b, 0);
    put32(b, colorRef(s.color));
    put32(b, 0);
    put32(b, 37); // EMR_SELECTOBJECT brush
    put32(b, 12);
    put32(b, 1);
    put32(b, 37); // EMR_SELECTOBJECT the stock null pen
    put32(b, 12);
    put32(b, 0x80000008u);
    put32(b, 43); // EMR_RECTANGLE over the left half
    put32(b, 24);
    put32(b, 0);
    put32(b, 0);
    put32(b, quint32(s.pixels.width() / 2));
    put32(b, quint32(s.pixels.height()));
    put32(b, 14); // EMR_EOF
    put32(b, 20);
    put32(b, 0);
    put32(b, 16);
    put32(b, 20);
    set32(b, 48, quint32(b.size()));
    return b;
}

} // namespace orbelin::test
