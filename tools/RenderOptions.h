#pragma once

#include "common/Colour.h"
#include "engine/SpiralRecord.h"
#include "engine/SpiralRun.h"
#include "explore/ExploreRules.h"
#include "export/ExportScene.h"
#include "export/GcodeWriter.h"
#include "export/PlotPaths.h"
#include "export/ThetaRho.h"

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orbelin::render {

// The kinds of file orbelin-render writes, by the output name's ending.
enum class RenderFormat { Bitmap, Png, Svg, Gif, Hpgl, Gcode, ThetaRho };
RenderFormat renderFormat(const QString& output);

// What one call of orbelin-render draws and where it writes it.
struct RenderJob {
    QSize size{320, 240};
    qint32 scalePercent = 100;
    std::optional<QPointF> center; // the middle of the canvas when not given
    ColorValue background = kWhite;
    bool stats = false;
    QString output;
    RenderFormat format = RenderFormat::Bitmap;
    int frames = 60;   // of an animation
    int delayMs = 50;  // between an animation's frames
    bool plot = false; // an SVG laid out for plotting (HPGL, G-code and theta-rho always are)
    PlotOptions plotOptions;
    GcodeOptions gcode; // with its profile checked
    ThetaRhoOptions thetaRho;
    QList<SpiralParameters> records; // as read, without scale and centre
    QString design;                  // a picture whose design is drawn in place of records
    bool noWorkLimit = false;        // a design is drawn however long it takes
    bool sizeGiven = false;          // with a design, --size bounds the picture
    int antialias = 0;               // samples per pixel each way; 0: the canvas's own hard edges
    int dpi = 0;                     // the canvas's pixels printed at this resolution (they are 1/96 inch)
    bool transparent = false;        // a PNG without background
    bool facts = false;              // print each drawing's facts on a line
    std::optional<quint64> surprise; // the seed of a surprise, drawn in place of records
    CurveKindId surpriseKind = CurveKindId::Circles;
    int turnLimit = 20;  // a surprise or a child closes within this many turns
    bool evolve = false; // print the children of the one record given
    quint64 evolveSeed = 0;

    // Whether the picture is redrawn at another size or with smooth edges.
    bool printReady() const {
        return antialias > 0 || dpi > 0 || transparent || (!design.isEmpty() && sizeGiven);
    }
};

// The outcome of reading the command line: a job, a request for help, or an error (one line).
struct ParsedCommandLine {
    std::optional<RenderJob> job;
    bool help = false;
    bool version = false;
    // --facts RECORD...: the records whose facts are printed, one line each, and nothing drawn.
    std::optional<QList<SpiralParameters>> facts;
    QString error;
};

inline constexpr int kMaxCanvasSide = 10000;
inline constexpr int kMaxScalePercent = 10000;
inline constexpr int kMaxDpi = 4800;

// The size of the picture a job writes for a canvas of `canvas` pixels: the canvas's own, or at the
// job's resolution, or (with a design) fitted within the size given.
QSize outputSize(const RenderJob& job, QSize canvas);

QString usage();
// "orbelin-render 2.1.19" and a line end.
QString versionText();

// Reads the arguments that follow the program name.
ParsedCommandLine parseCommandLine(const QStringList& arguments);

// A colour as records write it (decimal, red lowest, or a system colour reference) or #RRGGBB.
std::optional<ColorValue> readColour(QStringView text);

// The RGB value the renderer paints for a colour: plain values as they are, system colours as the
// classic defaults (window white, window text black, application workspace #ABABAB, button face
// #F0F0F0), since there is no desktop to ask.
ColorValue rendererColour(ColorValue value);

// The rules of a surprise or of Evolve's children on the job's canvas.
ExploreLimits exploreLimits(const RenderJob& job);

// The drawing a record makes on the job's canvas: the job's scale and centre, colours as painted.
SpiralParameters runSettings(const SpiralParameters& record, const RenderJob& job);

// The job's drawings as an export scene: its canvas and background, every record drawn in full.
ExportScene exportScene(const RenderJob& job);

} // namespace orbelin::render
