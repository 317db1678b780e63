// The parameter record readers: the lenient one the program uses and the strict one of the
// renderer. Neither may crash or read past the text, and both round-trip: a record that is read,
// written back and read again is the same record, in both readers where the strict one takes it.
#include "FuzzSupport.h"
#include "RenderOptions.h"
#include "engine/SpiralRecord.h"

using namespace orbelin;
using orbelin::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Latin-1, one character per byte, as the examples file is read.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));

    const SpiralParameters lenient = readRecord(text);
    const QString written = recordText(lenient);
    require(readRecord(written) == lenient, "lenient: a record written back reads the same");
    (void)readRecordLine(text);

    QString error;
    const std::optional<SpiralParameters> strict = readStrictRecord(text, error);
    if (strict) {
        const QString again = recordText(*strict);
        QString againError;
        const std::optional<SpiralParameters> reread = readStrictRecord(again, againError);
        require(reread && *reread == *strict, "strict: a record written back reads the same");
        require(readRecord(again) == *strict, "a record the strict reader takes reads the same leniently");
    } else {
        require(!error.isEmpty(), "strict: a refusal names its reason");
    }
    return 0;
}
