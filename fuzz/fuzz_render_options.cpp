// orbelin-render's command line: arguments separated by newlines. A job is always one the tool
// can draw: a canvas within the limits, somewhere to write, records the strict reader takes back.
#include "FuzzSupport.h"
#include "RenderOptions.h"
#include "engine/SpiralRecord.h"
#include "export/AnimationFrames.h"

#include <cstdlib>

using namespace orbelin;
using orbelin::fuzz::require;

// Runs once, before the first input; every input after it relies on what fuzz::startQt sets up.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // UTF-8 here, unlike the Latin-1 of the records fuzzer. Splitting on newlines gives one
    // argument per line and keeps empty parts, so "-a\n\nb" becomes three arguments, the middle
    // one empty.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList arguments = text.split(u'\n');
    const render::ParsedCommandLine parsed = render::parseCommandLine(arguments);
    // A request for help or the version carries no job, so there is nothing to check.
    if (parsed.help || parsed.version)
        return 0;
    // Without a job, the parser must give a reason that fits on one line of output.
    if (!parsed.job) {
        require(!parsed.error.isEmpty() && !parsed.error.contains(u'\n'), "an error is one line");
        return 0;
    }
    const render::RenderJob& job = *parsed.job;
    require(job.size.width() >= 1 && job.size.height() >= 1 && job.size.width() <= render::kMaxCanvasSide &&
                job.size.height() <= render::kMaxCanvasSide,
            "the canvas is within the limits");
    require(!job.output.isEmpty(), "a job writes somewhere");
    // The format is worked out again from the output name here, so a job whose format was set any
    // other way fails.
    require(job.format == render::renderFormat(job.output), "the output's ending picks the kind of file");
    require(job.frames >= kMinFrames && job.frames <= kMaxFrames && job.delayMs >= kMinDelayMs &&
                job.delayMs <= kMaxDelayMs,
            "an animation's frames and delay are within the limits");
    // Only G-code jobs are held to the profile check; other formats may carry any profile.
    require(job.format != render::RenderFormat::Gcode || profileError(job.gcode.profile).isEmpty(),
            "G-code is written only for a profile that can work");
    // Only the magnitude is bounded: a negative scale passes as long as it is not zero and its
    // absolute value is within the limit.
    require(job.scalePercent != 0 && std::abs(job.scalePercent) <= render::kMaxScalePercent,
            "the scale is within the limits");
    for (const SpiralParameters& record : job.records) {
        QString error;
        // Each record is written out and read back strictly and must compare equal; runSettings'
        // result is thrown away, since it is called only to show that it survives the record.
        const std::optional<SpiralParameters> again = readStrictRecord(recordText(record), error);
        require(again && *again == record, "every record reads back strictly");
        (void)render::runSettings(record, job);
    }
    return 0;
}
