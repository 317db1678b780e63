// The reference the renderer's speed is measured against: the largest run drawn by cairo with the
// same points (the engine's tracer), every pass as 100-segment polylines with round caps and joins,
// then written through the same writer the renderer uses.
//   orbelin-cairo-reference SIZE SCALE_PERCENT OUTPUT
//     aliased, on a canvas of SIZE x SIZE, written as a bitmap;
//   orbelin-cairo-reference --antialias SIZE SCALE_PERCENT OUTPUT_SIZE OUTPUT
//     the same canvas drawn anti-aliased (cairo's own) at OUTPUT_SIZE x OUTPUT_SIZE, scaled as the
//     renderer scales a canvas for print (the canvas's pixel centres, pens widened alike), as a PNG.
#include "LargestRun.h"
#include "common/AtomicFile.h"
#include "engine/SpiralParameters.h"
#include "engine/SpiralRun.h"

#include <QImage>
#include <QString>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace orbelin;

int main(int argc, char** argv) {
    const bool antialias = argc == 6 && std::strcmp(argv[1], "--antialias") == 0;
    if (argc != 4 && !antialias) {
        std::fprintf(stderr,
                     "usage: orbelin-cairo-reference SIZE SCALE_PERCENT OUTPUT\n"
                     "       orbelin-cairo-reference --antialias SIZE SCALE_PERCENT OUTPUT_SIZE OUTPUT\n");
        return 2;
    }
    char** args = antialias ? argv + 1 : argv;
    const int size = std::atoi(args[1]);
    const SpiralParameters s = bench::largestRun(std::atoi(args[2]), size);
    const int outSize = antialias ? std::atoi(args[3]) : size;
    const char* output = antialias ? args[4] : args[3];
    const double f = double(outSize) / size;

    const SegmentChains traced = tracePass(s);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, outSize, outSize);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Aliased: the points as they are. Anti-aliased: a canvas pixel's point is the middle of its
    // square, scaled by f.
    const double shift = antialias ? 0.5 : 0.0;

    const qsizetype points = qsizetype(traced.xy.size() / 2);
    for (const SpiralPass& pass : spiralPasses(s)) {
        const QRgb c = toQRgb(pass.color);
        cairo_set_source_rgb(cr, qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0);
        cairo_set_line_width(cr, pass.width * f);
        for (std::size_t k = 0; k < traced.chainStarts.size(); ++k) {
            const qsizetype first = traced.chainStarts[k];
            const qsizetype end = k + 1 < traced.chainStarts.size() ? traced.chainStarts[k + 1] : points;
            for (qsizetype i = first; i + 1 < end; i += 100) {
                cairo_move_to(cr, (traced.xy[2 * i] + shift) * f, (traced.xy[2 * i + 1] + shift) * f);
                for (qsizetype j = i + 1; j <= std::min(i + 100, end - 1); ++j)
                    cairo_line_to(cr, (traced.xy[2 * j] + shift) * f, (traced.xy[2 * j + 1] + shift) * f);
                cairo_stroke(cr);
            }
        }
    }
    cairo_surface_flush(surface);

    const QImage image(cairo_image_surface_get_data(surface), outSize, outSize,
                       cairo_image_surface_get_stride(surface), QImage::Format_RGB32);
    const FileStatus written =
        writeImageAtomically(QString::fromLocal8Bit(output), image, antialias ? "png" : "bmp");
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!written) {
        std::fprintf(stderr, "orbelin-cairo-reference: %s\n", qPrintable(written.error));
        return 1;
    }
    return 0;
}
