// Writes the fuzz targets' seed corpus from the tests' fixture writers:
// fuzz_make_corpus CORPUS_FOLDER (the folder holding one folder per target).
#include "PictureFixtures.h"

#include "engine/SpiralRecord.h"
#include "examples/ExamplesFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <iterator>

using namespace orbelin;
using namespace orbelin::test;

namespace {

// Creates the folder and any missing parents first, then reports success only if the file opened
// and every byte was written, so a short write counts as a failure.
bool put(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A 4 x 2 run-length coded bitmap (8 bits a pixel, two colours): the image writer makes none.
QByteArray rle8Bitmap() {
    // The run-length codes follow the header and palette as the pixel data; their length, 14, also
    // fills the image-size field.
    const QByteArray codes("\x04\x01\x00\x00\x02\x00\x00\x03\x01\x00\x01\x00\x00\x01", 14);
    QByteArray b("BM");
    // 54 bytes of file and info header plus an 8-byte palette of two 4-byte entries, so the pixel
    // data starts at offset 62 and the file is 62 + 14 = 76 bytes.
    b.resize(54 + 8);
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); };
    // Header fields are written at their standard little-endian offsets: file size, reserved, data
    // offset, header size 40, width 4 and height 2.
    put32(2, quint32(b.size() + codes.size()));
    put32(6, 0);
    put32(10, quint32(b.size()));
    put32(14, 40);
    put32(18, 4);
    put32(22, 2);
    // One plane and 8 bits a pixel; the compression field that follows selects 8-bit run-length
    // coding.
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(8, b.data() + 28);
    put32(30, 1); // run-length coded, 8 bits
    put32(34, quint32(codes.size()));
    // The horizontal and vertical resolution and the count of important colours stay zero.
    for (int at : {38, 42, 50})
        put32(at, 0);
    put32(46, 2); // colours used
    // The two palette entries, matching the colours-used count of 2.
    put32(54, 0x000000);
    put32(58, 0xFF0000);
    return b + codes;
}

} // namespace

// Writes one subfolder per target under the given folder and exits 0 only when every file was
// written, 1 when any write failed, and 2 when not given exactly one argument.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString top = QString::fromLocal8Bit(argv[1]);
    // Each put is folded in with &=, so a failure does not stop the later files from being
    // written.
    bool ok = true;

    const QString pictures = top + QStringLiteral("/picture");
    const QImage small = halves(QSize(8, 6), qRgb(255, 0, 0), qRgb(0, 0, 255));
    ok &= put(pictures, QStringLiteral("rgb24.bmp"), written(small, "bmp"));
    // The same small image goes out as 24-bit, indexed and mono bitmaps, so the seeds cover
    // several bit depths.
    ok &= put(pictures, QStringLiteral("indexed8.bmp"),
              written(small.convertToFormat(QImage::Format_Indexed8), "bmp"));
    ok &=
        put(pictures, QStringLiteral("mono.bmp"), written(small.convertToFormat(QImage::Format_Mono), "bmp"));
    ok &= put(pictures, QStringLiteral("small.jpg"), written(small, "jpg", 90));
    ok &= put(pictures, QStringLiteral("small.gif"),
              gifFile(QSize(4, 2), {qRgb(255, 255, 255), qRgb(0, 160, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)},
                      {1, 1, 2, 2, 1, 1, 2, 2}));
    const QByteArray ico = written(halves(QSize(16, 16), qRgb(255, 0, 0), 0, QImage::Format_ARGB32), "ico");
    ok &= put(pictures, QStringLiteral("small.ico"), ico);
    ok &= put(pictures, QStringLiteral("small.cur"), cursorFromIcon(ico, 3, 4));
    ok &= put(pictures, QStringLiteral("rle8.bmp"), rle8Bitmap());
    // The default fixture goes to placeable.wmf and this one, with placeable cleared, to
    // plain.wmf.
    WmfFixture plain;
    plain.placeable = false;
    ok &= put(pictures, QStringLiteral("placeable.wmf"), wmfFile({}));
    ok &= put(pictures, QStringLiteral("plain.wmf"), wmfFile(plain));
    ok &= put(pictures, QStringLiteral("small.emf"), emfFile({}));

    // Sets only the fields passed; every other field keeps the SpiralParameters default.
    const auto record = [](int type, int outer, int inner, int offset, bool outside, int penWidth,
                           ColorValue color1, ColorValue color2) {
        SpiralParameters r;
        r.type = type;
        r.outer = outer;
        r.inner = inner;
        r.offset = offset;
        r.outside = outside;
        r.penWidth = penWidth;
        r.color1 = color1;
        r.color2 = color2;
        return r;
    };
    // The third record carries a negative colour value, so the seeds include one outside the
    // non-negative range the others use.
    const QList<SpiralParameters> records{record(1, 72, 16, 40, false, 3, 0, 0),
                                          record(2, 60, 25, 15, true, 5, 255, 65280),
                                          record(1, 150, 80, 60, true, 20, ColorValue(-2147483643), 0)};
    const QString recordFolder = top + QStringLiteral("/records");
    for (int i = 0; i < records.size(); ++i)
        ok &= put(recordFolder, QStringLiteral("record%1").arg(i + 1), recordText(records[i]).toLatin1());
    // The same record as the second one, written after a "2) " prefix.
    ok &= put(recordFolder, QStringLiteral("line"), QByteArray("2) ") + recordText(records[1]).toLatin1());
    // Type 3: one record of each kind, short and long forms.
    const char* const shaped[] = {
        "3; kind=kit; ring=96; wheel=36; hole=5; face=inside; width=3; pen=0;",
        "3; kind=rotors; arms=60@1,30@-7,12@17+90; width=1; pen=255;",
        "3; kind=track; track=stadium; teeth=144; wheel=30; hole=1; face=inside; width=2; pen=0;",
        "3; kind=kit; ring=105; wheel=45; hole=3; face=inside; width=3; colours=255,16711680; "
        "colouring=along-return; copies=6; turn=10; grow=0; switchbacks=0;",
        "3; kind=track; track=polygon; sides=5; teeth=250; wheel=24; hole=2; face=outside; width=4; "
        "colours=0,255; colouring=cycles-3; copies=3; turn=-7; grow=5; switchbacks=1;",
        "3; kind=circles; outer=72; inner=16; offset=40; face=outside; width=5; colours=0,255; "
        "colouring=passes; copies=1; turn=0; grow=0; switchbacks=0;",
        "3; kind=track; track=oval; teeth=96; wheel=24; hole=4; face=outside; width=1; pen=0;"};
    for (int i = 0; i < int(std::size(shaped)); ++i)
        ok &= put(recordFolder, QStringLiteral("shaped%1").arg(i + 1), QByteArray(shaped[i]));

    // The examples file is the header line followed by two groups of lines built from the record
    // texts, joined as the examples writer joins them.
    QStringList lines{QString::fromLatin1(kExamplesHeader)};
    lines += exampleLines(1, {recordText(records[0])});
    lines += exampleLines(3, {recordText(records[1]), recordText(records[2])});
    ok &= put(top + QStringLiteral("/examples"), QStringLiteral("examples.lst"), joinExampleLines(lines));

    // Each seed holds one argument a line and ends with a record text, except the one that only
    // asks for help.
    const QString options = top + QStringLiteral("/render_options");
    ok &= put(options, QStringLiteral("simple"), QByteArray("-o\nout.png\n1; 72; 16; 40; 1; 3; 255;"));
    ok &= put(options, QStringLiteral("all"),
              QByteArray("--size\n100x80\n--scale\n25\n--center\n30,40\n--background\n#0000FF\n--stats\n-o\n"
                         "small.bmp\n2; 72; 16; 40; 1; 3; 0; 16777215;"));
    ok &= put(options, QStringLiteral("help"), QByteArray("--help"));
    ok &= put(options, QStringLiteral("animation"),
              QByteArray("--frames\n20\n--delay=80\n-o\nspin.gif\n1; 72; 16; 40; 1; 3; 0;"));
    ok &= put(options, QStringLiteral("vector"),
              QByteArray("-o\nspin.svg\n2; 72; 16; 40; 2; 5; 255; 16711680;"));
    return ok ? 0 : 1;
}
