#pragma once

#include "engine/SpiralParameters.h"

#include <QRandomGenerator>
#include <QtGlobal>

namespace orbelin::test {

// The seed of a randomized test: ORBELIN_SEED when it is set (to repeat a sequence), else a new
// one; printed under the test's name.
inline quint32 testSeed(const char* test) {
    const quint32 seed = qEnvironmentVariableIsSet("ORBELIN_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ORBELIN_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("%s: ORBELIN_SEED=%u", test, seed);
    return seed;
}

// A small random spiral of either type, in random colours: radii, offset and pen that draw on a
// canvas of about 160 x 120 (the centre is left to the caller).
inline SpiralParameters randomSmallSpiral(QRandomGenerator& random) {
    const auto pick = [&](int n) { return int(random.bounded(n)); };
    SpiralParameters s;
    s.outer = 10 + pick(40);
    s.inner = 3 + pick(25);
    s.offset = pick(25);
    s.outside = pick(2) == 1;
    s.type = pick(3) == 0 ? int(SpiralType::Gradient) : int(SpiralType::Simple);
    s.penWidth = s.isGradient() ? 3 + pick(3) : 1 + pick(3);
    s.color1 = rgbValue(pick(256), pick(256), pick(256));
    s.color2 = rgbValue(pick(256), pick(256), pick(256));
    return s;
}

} // namespace orbelin::test
