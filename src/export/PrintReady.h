#pragma once

#include "common/AtomicFile.h"
#include "export/ExportScene.h"

#include <QImage>
#include <QPageSize>
#include <QSize>

#include <functional>

namespace orbelin {

// A picture for print: the scene redrawn from its drawings at any size up to 16384 pixels a side,
// with smooth edges from k x k samples per pixel. The drawing keeps its aspect and is centred;
// a photo or pasted picture beneath is scaled smoothly; the background may be left transparent
// (then without the picture).
inline constexpr int kMaxPrintReadySide = 16384;
inline constexpr int kDefaultAntialias = 4;
inline constexpr int kScreenDpi = 96; // the canvas's pixels are screen pixels

struct PrintReadyOptions {
    QSize size;                        // of the output image
    int antialias = kDefaultAntialias; // k: samples per pixel each way, 1..8
    bool transparent = false;
};

// The largest size of the canvas's aspect that fits within `bound` (at least 1 x 1).
QSize fittedSize(QSize canvas, QSize bound);
// The canvas's size printed at `dpi` (its pixels being 1/96 inch), rounded.
QSize sizeAtDpi(QSize canvas, int dpi);
// The largest size of the canvas's aspect that fits on the paper at `dpi`, the paper turned the way
// the canvas is (landscape for a wide canvas).
QSize paperSize(QSize canvas, QPageSize::PageSizeId paper, int dpi);
// Whether an output size can be made: 1..16384 pixels a side.
bool isPrintReadySize(QSize size);

// The threads a print-ready picture is drawn on: two where there are two cores to draw on.
int printReadyThreads();

// The picture (Format_RGB32, or Format_ARGB32 when transparent). Null when the options are out of
// range or there is no memory for it.
QImage renderPrintReady(const ExportScene& scene, const PrintReadyOptions& options, int threads = 1);

// Told how many of the picture's rows are done, and of how many, after each band of rows; false
// stops the drawing there.
using RowProgress = std::function<bool(int done, int total)>;

// The picture as a PNG carrying the scene's design, handed to the sink row by row as it is drawn:
// the picture is never held whole. False when the options are out of range, there was no memory
// for a band, the sink refused bytes or `progress` said stop.
bool writePrintReadyPng(const ExportScene& scene, const PrintReadyOptions& options, const ByteSink& sink,
                        int threads = 1, const RowProgress& progress = {});

// The same as a PNG file, written atomically: stopped by `progress`, it leaves no file.
FileStatus exportPrintReadyPng(const QString& path, const ExportScene& scene,
                               const PrintReadyOptions& options, int threads = 1,
                               const RowProgress& progress = {});

} // namespace orbelin
