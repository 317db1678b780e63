#pragma once

#include "common/Colour.h"
#include "engine/SpiralRun.h"
#include "examples/ParameterRecord.h"

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orbelin::render {

// What one call of orbelin-render draws and where it writes it.
struct RenderJob {
    QSize size{320, 240};
    qint32 scalePercent = 100;
    std::optional<QPointF> center; // the middle of the canvas when not given
    ColorValue background = kWhite;
    bool stats = false;
    QString output;
    QList<ParameterRecord> records;
};

// The outcome of reading the command line: a job, a request for help, or an error (one line).
struct ParsedCommandLine {
    std::optional<RenderJob> job;
    bool help = false;
    QString error;
};

inline constexpr int kMaxCanvasSide = 10000;
inline constexpr int kMaxScalePercent = 10000;

QString usage();

// Reads the arguments that follow the program name.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// Reads a record text strictly: the fields as whole numbers, each followed by ";", 7 of them for
// type 1 and 8 for type 2, every value within the program's ranges (radii 1-150 and 1-80,
// offset 0-60, position 1 or 2, pen width 1-20 and at least 3 for a gradient, colours an RGB value
// or one of the system colour references). Blanks around fields are allowed. On failure returns
// nothing and sets `error` to a text naming the field ("second radius 0 is outside 1-80").
std::optional<ParameterRecord> readStrictRecord(QStringView text, QString& error);

// A colour as records write it (decimal, red lowest, or a system colour reference) or #RRGGBB.
std::optional<ColorValue> readColour(QStringView text);

// The RGB value the renderer paints for a colour: plain values as they are, system colours as the
// classic defaults (window white, window text black, application workspace #ABABAB, button face
// #F0F0F0), since there is no desktop to ask.
ColorValue rendererColour(ColorValue value);

// The run a record makes on the job's canvas.
SpiralRunSettings runSettings(const ParameterRecord& record, const RenderJob& job);

} // namespace orbelin::render
