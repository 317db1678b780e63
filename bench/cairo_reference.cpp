// The reference the renderer's speed is measured against: the largest run drawn by cairo with the
// same points (the engine's tracer), every pass as 100-segment aliased polylines with round caps and
// joins, then written as a bitmap through the same writer the renderer uses.
//   orbelin-cairo-reference SIZE SCALE_PERCENT OUTPUT
#include "LargestRun.h"
#include "common/AtomicFile.h"
#include "engine/SpiralParameters.h"
#include "engine/SpiralRun.h"

#include <QImage>
#include <QString>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>

using namespace orbelin;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: orbelin-cairo-reference SIZE SCALE_PERCENT OUTPUT\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    const SpiralParameters s = bench::largestRun(std::atoi(argv[2]), size);

    const SegmentChains traced = tracePass(s);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    const qsizetype points = qsizetype(traced.xy.size() / 2);
    for (const SpiralPass& pass : spiralPasses(s)) {
        const QRgb c = toQRgb(pass.color);
        cairo_set_source_rgb(cr, qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0);
        cairo_set_line_width(cr, pass.width);
        for (std::size_t k = 0; k < traced.chainStarts.size(); ++k) {
            const qsizetype first = traced.chainStarts[k];
            const qsizetype end = k + 1 < traced.chainStarts.size() ? traced.chainStarts[k + 1] : points;
            for (qsizetype i = first; i + 1 < end; i += 100) {
                cairo_move_to(cr, traced.xy[2 * i], traced.xy[2 * i + 1]);
                for (qsizetype j = i + 1; j <= std::min(i + 100, end - 1); ++j)
                    cairo_line_to(cr, traced.xy[2 * j], traced.xy[2 * j + 1]);
                cairo_stroke(cr);
            }
        }
    }
    cairo_surface_flush(surface);

    const QImage image(cairo_image_surface_get_data(surface), size, size,
                       cairo_image_surface_get_stride(surface), QImage::Format_RGB32);
    const FileStatus written = writeImageAtomically(QString::fromLocal8Bit(argv[3]), image, "bmp");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!written) {
        std::fprintf(stderr, "orbelin-cairo-reference: %s\n", qPrintable(written.error));
        return 1;
    }
    return 0;
}
