// The design reader and the search for a design in a picture. Neither may crash, read past its
// input or take more than the limits allow, and every design it takes round-trips: written back
// and read again it is the same design.
#include "FuzzSupport.h"
#include "export/Design.h"
#include "export/DesignFiles.h"

#include <QBuffer>

using namespace orbelin;
using orbelin::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    const DesignRead read = readDesign(bytes);
    if (read.design) {
        require(read.design->drawings.size() <= kMaxDesignDrawings, "the drawings stay within the limit");
        require(designSegments(*read.design) <= kMaxDesignSegments, "the work stays within the limit");
        const DesignRead again = readDesign(designText(*read.design));
        require(again.design && *again.design == *read.design, "a design written back reads the same");
    } else {
        require(!read.error.isEmpty(), "a refusal names its reason");
    }

    // The same bytes as a picture: PNG chunks, GIF blocks or SVG elements.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const FoundDesign found = findDesign(buffer);
    require(found.outcome != DesignSearch::Found || found.text.size() <= kMaxDesignBytes + 1,
            "a design found stays within its size");
    if (found.outcome == DesignSearch::Found)
        (void)readDesign(found.text);
    return 0;
}
