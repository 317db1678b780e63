#pragma once

// What the program calls its picture files: the names the photo reader takes, the open dialog's
// filter built from them, and the name proposed for saving a loaded photo.
#include <QString>
#include <QStringList>

namespace orbelin {

// The file name endings (lower case, no dot) of every picture kind the photo reader takes: what
// the image reader's plugins decode here, the bitmap's other name dib, and the two metafiles.
QStringList readablePictureSuffixes();

// The photo dialog's filter in the common dialog's "name|patterns|..." form: "All pictures" with
// every readable kind first (the dialog starts with it chosen, so a PNG just saved shows), then
// the given entry, then "All files".
QString photoOpenFilter(const QString& givenFilter, const QStringList& suffixes);

// The name the save dialog proposes for a document: a name that ends in another picture kind's
// ending (a loaded photo's) gets ".bmp" in its place, so that accepting it does not write over
// the photo; any other name is proposed as it is.
QString proposedSaveName(const QString& documentName, const QStringList& pictureSuffixes);

} // namespace orbelin
