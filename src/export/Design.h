#pragma once

#include "engine/DrawnSpiral.h"
#include "export/ExportScene.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>

#include <optional>

namespace orbelin {

// A design: what a picture written by the program carries so that it can be opened again as an
// editable drawing: the canvas's size and background colour, whether a photo or pasted picture lay
// beneath (the picture itself is not kept), and every drawing with its record, scale, centre and
// the number of segments it drew. Colours are as painted (RGB values).
struct Design {
    QSize size;
    QRgb background = qRgb(255, 255, 255);
    bool hadPicture = false;
    QList<DrawnSpiral> drawings;

    friend bool operator==(const Design&, const Design&) = default;
};

// The text form, version 2 (docs/design-format.md): ASCII lines ending in a line feed,
//   Orbelin design 2
//   canvas 640 480
//   background #ffffff
//   picture none                      (or: picture not-kept)
//   drawing scale=100 centre=320,240 segments=all record=1; 72; 16; 40; 1; 3; 0;
//   end
// with one drawing line per drawing in the order drawn; a hidden drawing has " shown=no" before its
// record. Version 1 (the same without hidden drawings) reads as well.
inline constexpr int kDesignVersion = 2;

// Limits a design must keep, so that a hostile file can neither exhaust memory nor keep the
// program busy for hours.
inline constexpr qsizetype kMaxDesignBytes = 1024 * 1024;
inline constexpr qsizetype kMaxDesignLine = 512;
inline constexpr int kMaxDesignDrawings = 10000;
inline constexpr int kMaxDesignSide = 16384;
inline constexpr qint64 kMaxDesignSegments = 200'000'000; // over every pass of every drawing
inline constexpr double kMaxDesignCoordinate = 1e9;

// A colour as the design and the SVG write it: "#rrggbb", lower case.
QByteArray colourText(QRgb rgb);

// The scene's design (the unused second colour of a drawing in one colour is 0, as its record reads).
Design designOf(const ExportScene& scene);
// The scene a design draws: no picture (it was not kept), every shown drawing as recorded, and
// every drawing for the design.
ExportScene designScene(const Design& design);

QByteArray designText(const Design& design);

// The outcome of reading a design: the design, or a one-line reason for the user.
struct DesignRead {
    std::optional<Design> design;
    QString error;
};
DesignRead readDesign(QByteArrayView text);

// The segments a design's drawings draw, over all their passes.
qint64 designSegments(const Design& design);

// The work of drawing a design, known from its text alone (nothing is traced): bounds of what the
// drawing takes, so that a design that would keep the program busy for minutes is known before it
// is drawn.
struct DesignWork {
    qint64 segments = 0;       // over every pass of every drawing, at most
    double penFootprint = 0.0; // canvas pixels the pens sweep over every pass, at most
    qint64 canvasPixels = 0;

    // The seconds the drawing takes on a machine of today, about.
    double seconds() const;
    // Beyond what a person can wait for: about a minute.
    bool beyondLimit() const { return seconds() > kLimitSeconds; }
    // One line for the person: "about 3 minutes of work: 120 million segments, ...".
    QString summary() const;

    static constexpr double kLimitSeconds = 60.0;
};
DesignWork designWork(const Design& design);
// The pen footprint one drawing can sweep at most: per segment, its pen's width times the longest
// step of the curve and the width again (the round ends), over every pass drawn.
double drawingFootprint(const DrawnSpiral& drawing);

} // namespace orbelin
