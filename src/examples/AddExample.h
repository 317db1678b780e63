#pragma once

#include "common/AtomicFile.h"
#include "examples/ExamplesFile.h"

#include <QImage>
#include <QStringList>

namespace orbelin {

// The number a new example takes and how many examples the file held before it (the new one is
// then the count + 1st). A file that cannot be read gives number 0 and count 0: the new example
// starts the file.
struct NewExampleNumber {
    int number = 0;
    int count = 0;
};
NewExampleNumber newExampleNumber(const ExamplesContents& contents);

// Adds an example to the library: the canvas written as <number>.bmp into the examples folder,
// over a bitmap of that name, then the example appended to the examples file. The folder is never
// created. Either both are written or neither: when the file cannot be written, the bitmap that
// was there before is put back (or the new one removed). On failure, error holds the reason.
FileStatus addExample(const ExamplesFile& file, int number, const QImage& canvas, const QStringList& records);

} // namespace orbelin
