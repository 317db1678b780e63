// The examples file: any bytes split into lines that join back into the same lines; deleting an
// example leaves one example fewer; a new example's number is never one in use.
#include "FuzzSupport.h"
#include "examples/ExamplesFile.h"

using namespace orbelin;
using orbelin::fuzz::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = splitExampleLines(bytes);
    require(splitExampleLines(joinExampleLines(lines)) == lines, "split and join are inverse");

    const ExamplesScan scan = scanExamples(lines);
    require(scan.starts.size() == scan.numbers.size(), "one number per example");
    const int fresh = chooseExampleNumber(scan.numbers);
    require(fresh > 0 && !scan.numbers.contains(fresh), "a new number is never in use");

    for (int ordinal = 1; ordinal <= scan.count(); ++ordinal) {
        (void)readExample(lines, scan.starts[ordinal - 1]);
        const std::optional<QStringList> rest = linesWithoutExample(lines, scan.starts, ordinal);
        require(rest.has_value(), "every example found can be deleted");
        require(scanExamples(*rest).count() == scan.count() - 1, "a deletion lowers the count by one");
    }
    require(!linesWithoutExample(lines, scan.starts, scan.count() + 1), "no example past the last");
    (void)readExample(lines, int(lines.size()) + 1);
    return 0;
}
