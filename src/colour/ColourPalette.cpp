#include "colour/ColourPalette.h"

namespace orbelin::palette {

namespace {

// By box index; every six boxes make one column, light to dark.
constexpr std::array<Channels, kCount> kTable{{
    // Column 8: greys.
    {255, 255, 255},
    {224, 224, 224},
    {192, 192, 192},
    {128, 128, 128},
    {64, 64, 64},
    {0, 0, 0},
    // Column 7: reds.
    {255, 192, 192},
    {255, 128, 128},
    {255, 0, 0},
    {192, 0, 0},
    {128, 0, 0},
    {64, 0, 0},
    // Column 6: oranges and browns.
    {255, 224, 192},
    {255, 192, 128},
    {255, 128, 0},
    {192, 64, 0},
    {128, 64, 0},
    {128, 64, 64},
    // Column 5: yellows.
    {255, 255, 192},
    {255, 255, 128},
    {255, 255, 0},
    {192, 192, 0},
    {128, 128, 0},
    {64, 64, 0},
    // Column 4: greens.
    {192, 255, 192},
    {128, 255, 128},
    {0, 255, 0},
    {0, 192, 0},
    {0, 128, 0},
    {0, 64, 0},
    // Column 3: cyans.
    {192, 255, 255},
    {128, 255, 255},
    {0, 255, 255},
    {0, 192, 192},
    {0, 128, 128},
    {0, 64, 64},
    // Column 2: blues.
    {192, 192, 255},
    {128, 128, 255},
    {0, 0, 255},
    {0, 0, 192},
    {0, 0, 128},
    {0, 0, 64},
    // Column 1: magentas.
    {255, 192, 255},
    {255, 128, 255},
    {255, 0, 255},
    {192, 0, 192},
    {128, 0, 128},
    {64, 0, 64},
}};

} // namespace

ColorValue colorOf(int index) {
    if (index < 0 || index >= kCount)
        return kBlack;
    const Channels& c = kTable[std::size_t(index)];
    return rgbValue(c.red, c.green, c.blue);
}

} // namespace orbelin::palette
