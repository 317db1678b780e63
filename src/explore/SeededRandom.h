#pragma once

#include <QtGlobal>

#include <cstdint>

namespace orbelin {

// The program's one random number generator for explored curves: splitmix64 (Steele, Lea and
// Flood's generator, the seeding step of xoshiro), written out here so that a seed gives the same
// numbers on every machine and with every standard library. Its state starts at the seed's mix,
// not at the seed itself: the streams of neighbouring seeds would otherwise be the same stream
// one step apart. A number below n is taken from the
// high half of the 64 x 64-bit product (Lemire's reduction, without the rejection step: its bias
// is below n / 2^64 and, more to the point, fixed).
class SeededRandom {
public:
    static constexpr quint64 kGamma = 0x9E3779B97F4A7C15ULL;

    explicit SeededRandom(quint64 seed) : state_(mix(seed + kGamma)) {}

    // splitmix64's output function.
    static constexpr quint64 mix(quint64 z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 next() { return mix(state_ += kGamma); }

    // A whole number from 0 to n - 1 (0 when n is 0 or less).
    int below(int n) {
        if (n <= 0)
            return 0;
        __extension__ using Wide = unsigned __int128;
        return int((Wide(next()) * quint64(n)) >> 64);
    }

    // A whole number from lo to hi, both included.
    int between(int lo, int hi) { return hi < lo ? lo : lo + below(hi - lo + 1); }

    // True with the chance `percent` in 100.
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 state_;
};

} // namespace orbelin
