#pragma once

#include <array>

namespace orbelin {

// The families of curve the program draws. Circles are the classic two circles of the type 1 and 2
// records; the others are drawn from type 3 records.
enum class CurveKindId : int { Circles = 0, Kit = 1, Rotors = 2, Track = 3 };
inline constexpr int kCurveKinds = 4;

// The closed tracks a wheel can roll along.
enum class TrackShape : int { Stadium = 0, Oval = 1, Polygon = 2 };

// How a drawing is coloured: one colour; the passes gradient of the classic type 2 (the pen
// stepping down, the colour across the passes); or a gradient along the curve from colour 1 to
// colour 2, once, there and back, or a number of times there and back.
enum class Colouring : int { Single = 0, Passes = 1, Along = 2, AlongReturn = 3, Cycles = 4 };

// One arm of a chain of rotors: its length in canvas pixels at 100 %, its rate (whole turns per
// cycle, negative for the other way, never 0) and its start angle in whole degrees.
struct RotorArm {
    int length = 60;
    int rate = 1;
    int phase = 0;

    friend bool operator==(const RotorArm&, const RotorArm&) = default;
};

inline constexpr int kMaxArms = 6;

// What a type 3 drawing adds to the classic parameters: its kind and the kind's own parameters,
// its repeats and its colouring. Only the fields of its kind mean anything; the others keep their
// defaults so that two equal drawings compare equal.
struct CurveShape {
    CurveKindId kind = CurveKindId::Circles;

    // Gear kit, and the wheel of a track: tooth counts, the pen hole (1 nearest the rim) and the
    // face the wheel rolls on.
    int ring = 96;
    int wheel = 36;
    int hole = 1;
    bool faceOutside = false;

    // Track: its shape, its length in teeth and, for a polygon, its sides.
    TrackShape track = TrackShape::Stadium;
    int trackTeeth = 144;
    int sides = 4;

    // Rotors: the first `armCount` arms.
    std::array<RotorArm, kMaxArms> arms{};
    int armCount = 0;

    // Repeats: copies (1 to 72), each turned by `turnStep` degrees and grown by `growStep` percent
    // more than the one before, the turning reversed `switchbacks` times.
    int copies = 1;
    int turnStep = 0;
    int growStep = 0;
    int switchbacks = 0;

    Colouring colouring = Colouring::Single;
    int cycles = 2; // for Colouring::Cycles

    friend bool operator==(const CurveShape&, const CurveShape&) = default;
};

} // namespace orbelin
