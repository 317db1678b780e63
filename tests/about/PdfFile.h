#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QTransform>

namespace orbelin::test {

// Just enough of a PDF reader to check what a print put on paper: the pages with their media
// boxes, and for each page the images it paints with the rectangle each one covers (in points,
// y upwards, as PDF measures). Reads the unencrypted, uncompressed-xref files Qt writes.
class PdfFile {
public:
    struct PlacedImage {
        QString name;
        QImage image; // decoded pixels; null when the encoding is not one we read
        QSize size;   // /Width and /Height of the image object
        QRectF rect;  // where the image's unit square lands on the page
    };
    struct Page {
        QRectF mediaBox;
        QList<PlacedImage> images;
    };

    // False with error() set when the file cannot be read or is not understood.
    bool load(const QString& path);
    QString error() const { return error_; }
    // /Count of the page tree.
    int pageCount() const { return count_; }
    const QList<Page>& pages() const { return pages_; }
    // The document's /Title (a literal string, UTF-16 with its byte order mark or Latin-1).
    QString title() const { return title_; }

private:
    struct Object {
        QByteArray dict;   // the text before "stream", or the whole body
        QByteArray stream; // raw stream bytes, empty when none
    };
    bool fail(const QString& message);
    QByteArray decodedStream(const Object& object, qsizetype expected) const;
    bool readPage(const Object& page);

    QMap<int, Object> objects_;
    QList<Page> pages_;
    int count_ = 0;
    QString title_;
    QString error_;
};

} // namespace orbelin::test
