#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace orbelin::test {

// An examples library in an application folder, written the way the program writes it.
struct ExampleLibrary {
    explicit ExampleLibrary(const QString& applicationFolder);

    QString folder;
    QString listPath() const { return folder + QStringLiteral("/examples.lst"); }
    QString bitmapPath(int number) const { return folder + QStringLiteral("/%1.bmp").arg(number); }

    // The text of one example: start, bitmap, "i) record" lines, end.
    static QByteArray example(int number, const QStringList& records);
    // Writes the list: the header, then the given text.
    bool writeList(const QByteArray& examples) const;
    bool writeRaw(const QByteArray& bytes) const;
    std::optional<QByteArray> list() const;
    // A bitmap of one colour.
    bool writeBitmap(int number, QColor colour, QSize size = {320, 240}) const;
};

inline const QByteArray kListHeader = "[Examples info for Orbelin version 2.1]\r\n";

} // namespace orbelin::test
