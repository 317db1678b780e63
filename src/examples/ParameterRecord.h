#pragma once

#include "common/Colour.h"

#include <QString>
#include <QStringView>

namespace orbelin {

// What one drawing run needs to be drawn again. Type 1 is simple (colour 1 is the pen colour),
// type 2 gradient (colour 1 the start, colour 2 the end colour). Position 1 is inside, 2 outside.
struct ParameterRecord {
    int type = 1;
    int outer = 0;
    int inner = 0;
    int offset = 0;
    int position = 1;
    int penWidth = 0;
    ColorValue color1 = 0;
    ColorValue color2 = 0;

    friend bool operator==(const ParameterRecord&, const ParameterRecord&) = default;
};

// The record's text: the fields in order, each followed by "; " except the last, which is followed
// by ";" alone ("1; 72; 16; 40; 1; 3; 0;"). Colour 2 is written only for type 2. Negative values
// (system colour references) keep their minus sign.
QString recordText(const ParameterRecord& record);

// Reads a record text leniently; it never reads past the end of the text.
// - type: the value of the first character when it is a digit, else 0;
// - the other fields are read from the fourth character on with a read position p: a number field
//   runs from p to the next ';' (or to the end of the text when there is none) and reads as the
//   number its text begins with after leading blanks (0 when none); p then moves two characters past
//   that ';'. The position is the one character at p, read the same way, and p moves on by three;
// - colour 2 is read only when the type is 2, else it is 0;
// - fields that lie beyond the end of the text read as 0 (a position of 0 means outside);
// - radii, offset and pen width are rounded and clamped to 16 bits, colours to 32 bits.
ParameterRecord readRecord(QStringView record);

// Reads a record line "N) record": everything up to and including the first ") " is the index and
// is dropped; a line without ") " is read whole as the record.
ParameterRecord readRecordLine(QStringView line);

} // namespace orbelin
