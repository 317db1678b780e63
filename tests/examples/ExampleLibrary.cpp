/*
 * Test helper that lays out an examples folder the way the program does: a list file of CRLF lines
 * that starts with kListHeader, plus one bitmap per example number. Tests write a library through
 * it, then read the list back with list() and compare bytes.
 */
#include "ExampleLibrary.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace orbelin::test {

ExampleLibrary::ExampleLibrary(const QString& applicationFolder)
    : folder(applicationFolder + QStringLiteral("/examples")) {
    // Makes sure the folder and its parents exist, so a test starts with at most the list file
    // missing.
    QDir().mkpath(folder);
}

QByteArray ExampleLibrary::example(int number, const QStringList& records) {
    // example(4, {"a"}) gives "[Example] 4\r\nfile: 4.bmp\r\n1) a\r\n \r\n"; the " \r\n" line
    // closes the example.
    QByteArray text =
        "[Example] " + QByteArray::number(number) + "\r\nfile: " + QByteArray::number(number) + ".bmp\r\n";
    for (int i = 0; i < records.size(); ++i)
        text += QByteArray::number(i + 1) + ") " + records[i].toLatin1() + "\r\n";
    return text + " \r\n";
}

bool ExampleLibrary::writeList(const QByteArray& examples) const {
    return writeRaw(kListHeader + examples);
}

bool ExampleLibrary::writeRaw(const QByteArray& bytes) const {
    QFile file(listPath());
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::optional<QByteArray> ExampleLibrary::list() const {
    QFile file(listPath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool ExampleLibrary::writeBitmap(int number, QColor colour, QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(bitmapPath(number), "BMP");
}

} // namespace orbelin::test
