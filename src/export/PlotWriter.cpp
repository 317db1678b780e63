/*
 * Turns a PlotDrawing into pen-plotter files: an SVG sheet in millimetres with one Inkscape layer
 * per PlotLayer, or HPGL with one pen per layer. orderedPlot builds the drawing with plotDrawing
 * and then reorders it with orderForPlotting, unless `going` says stop in between. The export
 * functions build the drawing once and hand a writer to writeStreamAtomically, wrapping the sink
 * with stoppingSink so the same `going` can also cut the writing short. Both writers check the
 * TextOut after each layer, return false as soon as it has failed, and end with flush.
 */
#include "export/PlotWriter.h"

#include "export/Design.h"
#include "export/DesignFiles.h"
#include "export/PlotNumbers.h"
#include "export/TextOut.h"

#include <QByteArray>
#include <QColor>

#include <cmath>

namespace orbelin {

namespace {

// Three decimals of a millimetre, so 0.05 is written as "0.050".
QByteArray millimetres(double value) {
    return QByteArray::number(value, 'f', 3);
}

} // namespace

bool writePlotSvg(const PlotDrawing& plot, const ByteSink& sink, const QByteArray& design) {
    TextOut out(sink);
    // The sheet size is rounded to whole thousandths of a millimetre and written through
    // decimalText with three places; the same text serves for the width attribute and the viewBox,
    // so the two always agree.
    const QByteArray w = decimalText(std::llround(plot.sheet.width() * 1000.0), 3);
    const QByteArray h = decimalText(std::llround(plot.sheet.height() * 1000.0), 3);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\""
        << w << "mm\" height=\"" << h << "mm\" viewBox=\"0 0 " << w << ' ' << h << "\">\n";
    // An empty design leaves out the metadata element altogether.
    if (!design.isEmpty()) {
        out << "<metadata><orbelin:design xmlns:orbelin=\"" << kSvgDesignNamespace << "\">" << design
            << "</orbelin:design></metadata>\n";
    }
    // Every point is rounded to a grid of 10^-decimals mm; the steps between points are written
    // from the rounded positions, so no error adds up along a path.
    const int decimals = plot.decimals;
    // Layers are numbered from 1 in the order of plot.layers; the number makes both the id and the
    // start of the label.
    int number = 0;
    for (const PlotLayer& layer : plot.layers) {
        ++number;
        // QColor::name gives "#rrggbb", used for both the label and the stroke.
        const QByteArray colour = QColor(layer.colour).name().toLatin1();
        // std::max keeps the stroke at least 0.05 mm wide, so a zero or negative layer width still
        // draws.
        out << "<g inkscape:groupmode=\"layer\" id=\"layer" << qint64(number) << "\" inkscape:label=\""
            << qint64(number) << ' ' << colour << "\" fill=\"none\" stroke=\"" << colour
            << "\" stroke-width=\"" << millimetres(std::max(layer.width, 0.05))
            << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
        for (const PlotPath& path : layer.paths) {
            out << "<path d=\"" << pathData(path.points.data(), path.points.size(), decimals, path.closed)
                << "\"/>\n";
        }
        out << "</g>\n";
        // Checked once per layer, so a refusing sink stops the writing at the end of the layer in
        // which it failed.
        if (!out.ok())
            return false;
    }
    out << "</svg>\n";
    return out.flush();
}

bool writeHpgl(const PlotDrawing& plot, const ByteSink& sink) {
    TextOut out(sink);
    const double height = plot.sheet.height();
    auto x = [](QPointF p) { return qint64(std::llround(p.x() * kHpglUnitsPerMm)); };
    // HPGL's y axis runs up and the sheet's runs down, so y is measured from the bottom edge: on a
    // 297 mm sheet a point at y = 10 mm becomes (297 - 10) * 40 = 11480 units.
    auto y = [&](QPointF p) { return qint64(std::llround((height - p.y()) * kHpglUnitsPerMm)); };
    out << "IN;\n";
    // Pens are numbered from 1, one per layer, in layer order.
    int pen = 0;
    for (const PlotLayer& layer : plot.layers) {
        out << "SP" << qint64(++pen) << ";\n";
        for (const PlotPath& path : layer.paths) {
            // Each path needs at least one point, since front() reads the first.
            const QPointF start = path.points.front();
            out << "PU" << x(start) << ',' << y(start) << ";PD";
            // A closed path gets one extra step whose index wraps to 0, drawing back to the start:
            // 4 points closed give count 5, i runs 1..4, and i = 4 reads point 0.
            const std::size_t count = path.points.size() + (path.closed ? 1 : 0);
            for (std::size_t i = 1; i < count; ++i) {
                const QPointF p = path.points[i % path.points.size()];
                // Every coordinate pair after the first is preceded by a comma.
                if (i > 1)
                    out << ',';
                out << x(p) << ',' << y(p);
            }
            out << ";\n";
        }
        if (!out.ok())
            return false;
    }
    // Lifts the pen and selects pen 0 at the end.
    out << "PU;SP0;\n";
    return out.flush();
}

PlotDrawing orderedPlot(const ExportScene& scene, const PlotOptions& options, const KeepGoing& going) {
    PlotDrawing plot = plotDrawing(scene, options, going);
    // When `going` says stop after plotDrawing, the unordered plot is returned and the ordering is
    // skipped.
    if (going && !going())
        return plot;
    orderForPlotting(plot);
    return plot;
}

FileStatus exportPlotSvg(const QString& path, const ExportScene& scene, const PlotOptions& options,
                         const KeepGoing& going) {
    const PlotDrawing plot = orderedPlot(scene, options, going);
    // The design text is made before writing and goes into the SVG metadata; HPGL carries none.
    const QByteArray design = designText(designOf(scene));
    return writeStreamAtomically(
        path, [&](const ByteSink& sink) { return writePlotSvg(plot, stoppingSink(sink, going), design); });
}

FileStatus exportHpgl(const QString& path, const ExportScene& scene, const PlotOptions& options,
                      const KeepGoing& going) {
    const PlotDrawing plot = orderedPlot(scene, options, going);
    return writeStreamAtomically(
        path, [&](const ByteSink& sink) { return writeHpgl(plot, stoppingSink(sink, going)); });
}

} // namespace orbelin
