#pragma once

#include "engine/SpiralParameters.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace orbelin {

// The parameter record: a drawing's parameters as one line of text, the way the list of drawn
// spirals, the examples file and orbelin-render's command line hold them. Its fields in order:
// type (1 simple, 2 gradient), first radius, second radius, offset, position (1 inside, 2 outside),
// pen width, colour 1, and for type 2 colour 2. Scale and centre are not part of a record.
// Both readers sit here side by side: the lenient one reads what the program's own files hold
// however damaged, the strict one checks a record typed by a person.
//
// Type 3 records hold a curve of any kind (CurveKind) with named fields "name=value", each followed
// by "; " except the last, which is followed by ";" alone:
//   3; kind=K; <the kind's own fields>; width=W; pen=C;
//   3; kind=K; <the kind's own fields>; width=W; colours=C1,C2; colouring=X; copies=N; turn=D;
//      grow=P; switchbacks=S;
// The short form (pen) is written for one colour without repeats (colouring single, copies 1,
// turn 0, grow 0, switchbacks 0), the long form for anything else, with all six fields. Width is
// 1-20 (3-20 for colouring=passes); colouring is single, passes, along, along-return or cycles-N
// (N 1-99); copies 1-72, turn -360-360 degrees, grow -90-100 percent, switchbacks 0-71. The kinds:
//   kind=circles; outer=1-150; inner=1-80; offset=0-60; face=inside|outside
//   kind=kit; ring=10-300; wheel=8-150; hole=1-H; face=inside|outside   (inside, wheel < ring)
//   kind=rotors; arms=L@R[+PHASE],...    (2-6 arms: length 1-300, rate -99-99 not 0, phase 0-359)
//   kind=track; track=stadium|oval|polygon; [sides=3-8 for a polygon;] teeth=40-600; wheel=8-150;
//      hole=1-H; face=inside|outside     (inside, the wheel must fit the track's tightest bend)
// where H is the holes of the kit wheel nearest the wheel's teeth. A short form keeps no colour 2
// (it reads as 0) and a colouring other than cycles-N keeps no cycle count (it reads as 2).

// The record's text: the fields in order, each followed by "; " except the last, which is followed
// by ";" alone ("1; 72; 16; 40; 1; 3; 0;"). Colour 2 is written only for type 2. Negative values
// (system colour references) keep their minus sign.
QString recordText(const SpiralParameters& record);

// Reads a record text leniently; it never reads past the end of the text. A type 3 record reads its
// named fields in any order, the last of a name counting; a field missing or unreadable keeps its
// default and a value is clamped into its range (a wheel too large for its ring or track made the
// largest that fits); a record without a kind the program knows reads as type 0, drawing nothing.
// For types 1 and 2:
// - type: the value of the first character when it is a digit, else 0;
// - the other fields are read from the fourth character on with a read position p: a number field
//   runs from p to the next ';' (or to the end of the text when there is none) and reads as the
//   number its text begins with after leading blanks (0 when none); p then moves two characters past
//   that ';'. The position is the one character at p, read the same way, and p moves on by three;
//   any position but 1 (0 when it is missing) means outside;
// - colour 2 is read only when the type is 2, else it is 0;
// - fields that lie beyond the end of the text read as 0;
// - radii, offset and pen width are rounded and clamped to 16 bits, colours to 32 bits.
SpiralParameters readRecord(QStringView record);

// Reads a record line "N) record": everything up to and including the first ") " is the index and
// is dropped; a line without ") " is read whole as the record.
SpiralParameters readRecordLine(QStringView line);

// Reads a record text strictly. Type 3: the named fields above, each once; a field unknown to the
// kind, missing or out of its range, given twice, or a curve the kind cannot draw is refused naming
// it. Types 1 and 2: the fields as whole numbers, each followed by ";", 7 of them for
// type 1 and 8 for type 2, every value within the program's ranges (radii 1-150 and 1-80,
// offset 0-60, position 1 or 2, pen width 1-20 and at least 3 for a gradient, colours an RGB value
// or one of the system colour references). Blanks around fields are allowed. On failure returns
// nothing and sets `error` to a text naming the field ("second radius 0 is outside 1-80").
std::optional<SpiralParameters> readStrictRecord(QStringView text, QString& error);

// A whole number as records write it: an optional minus sign and at most ten digits.
std::optional<qint64> recordNumber(QStringView text);

// Whether a value is a colour a record may hold: an RGB value or one of the system colour
// references the program uses.
bool isRecordColour(qint64 value);

} // namespace orbelin
