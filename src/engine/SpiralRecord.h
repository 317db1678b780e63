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

// The record's text: the fields in order, each followed by "; " except the last, which is followed
// by ";" alone ("1; 72; 16; 40; 1; 3; 0;"). Colour 2 is written only for type 2. Negative values
// (system colour references) keep their minus sign.
QString recordText(const SpiralParameters& record);

// Reads a record text leniently; it never reads past the end of the text.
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

// Reads a record text strictly: the fields as whole numbers, each followed by ";", 7 of them for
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
