/*
 * Computes the pen colour of each pass of a passes gradient: gradientSteps turns the start and end
 * colours into one single-precision step per channel, and gradientPassColor adds to the start
 * colour that step times the number of passes drawn before the given one.
 */
#include "engine/GradientColours.h"

#include "common/Numbers.h"

#include <algorithm>

namespace orbelin {

namespace {

float channelStep(int start, int end, int passes) {
    if (passes < 2)
        return 0.0f;
    // For 5 passes from 0 to 255 the step is 63.75.
    return float((double(end) - double(start)) / double(passes - 1));
}

int passChannel(int start, float step, int passes, int pass) {
    // Pass = passes gives the start; pass 1 of 5 gives 0 + 63.75 x 4 = 255. The clamp keeps float
    // error from leaving 0..255.
    const int value = roundToInt(double(start) + double(step) * double(passes - pass));
    return std::clamp(value, 0, 255);
}

} // namespace

GradientSteps gradientSteps(ColorValue start, ColorValue end, int passes) {
    const Channels s = splitChannels(start);
    const Channels e = splitChannels(end);
    return {channelStep(s.red, e.red, passes), channelStep(s.green, e.green, passes),
            channelStep(s.blue, e.blue, passes)};
}

ColorValue gradientPassColor(ColorValue start, const GradientSteps& steps, int passes, int pass) {
    const Channels s = splitChannels(start);
    const int blue = passChannel(s.blue, steps.blue, passes, pass);
    const int green = passChannel(s.green, steps.green, passes, pass);
    const int red = passChannel(s.red, steps.red, passes, pass);
    return rgbValue(red, green, blue);
}

ColorValue gradientPassColor(ColorValue start, ColorValue end, int passes, int pass) {
    return gradientPassColor(start, gradientSteps(start, end, passes), passes, pass);
}

} // namespace orbelin
