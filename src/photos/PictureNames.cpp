/*
 * Gives the photo reader's file names: the suffix list is the image reader's formats plus dib, wmf
 * and emf, the open filter is built from such a list, and proposedSaveName checks a name against
 * such a list so that saving does not reuse a loaded photo's name.
 */
#include "photos/PictureNames.h"

#include <QFileInfo>
#include <QImageReader>

namespace orbelin {

namespace {

// The ending of a file name, lower case; none when the last part has no dot.
QString suffixOf(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

bool isBitmapSuffix(const QString& suffix) {
    return suffix == u"bmp" || suffix == u"dib";
}

} // namespace

QStringList readablePictureSuffixes() {
    QStringList suffixes;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        suffixes << QString::fromLatin1(format).toLower();
    suffixes << QStringLiteral("dib") << QStringLiteral("wmf") << QStringLiteral("emf");
    // Sorted first so the list stays in order once any name that is both a plugin format and added
    // here is dropped.
    suffixes.sort();
    suffixes.removeDuplicates();
    return suffixes;
}

QString photoOpenFilter(const QString& givenFilter, const QStringList& suffixes) {
    QStringList patterns;
    for (const QString& s : suffixes)
        patterns << QStringLiteral("*.") + s;
    return QStringLiteral("All pictures|") + patterns.join(u';') + u'|' + givenFilter +
           QStringLiteral("|All files|*");
}

QString proposedSaveName(const QString& documentName, const QStringList& pictureSuffixes) {
    const QString suffix = suffixOf(documentName);
    if (suffix.isEmpty() || isBitmapSuffix(suffix) || !pictureSuffixes.contains(suffix))
        return documentName;
    // Example: "Photo.JPG" gives suffix "jpg"; cutting its three characters leaves "Photo.", so
    // "Photo.bmp" is proposed.
    return documentName.left(documentName.size() - suffix.size()) + QStringLiteral("bmp");
}

} // namespace orbelin
