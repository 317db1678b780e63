// The undo snapshot of a 2000 x 2000 canvas: into a picture box that has never held one (new
// memory, as when a run starts at once after a new canvas was made), into one that was given the
// canvas's size once the new canvas stood (as the main window does while idle: the first run of a
// fresh process), into one that holds the last snapshot (its memory kept), and the bare copy of the
// same bytes between two buffers in use.
#include "WidgetBenchMain.h"
#include "canvas/PictureBox.h"
#include "common/Twips.h"
#include "document/UndoStep.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include <malloc.h>

using namespace orbelin;

namespace {

constexpr int kSide = 2000;

std::unique_ptr<PictureBox> canvasBox(const Twips& twips) {
    auto box = std::make_unique<PictureBox>(twips);
    box->setPixelSize(QSize(kSide, kSide));
    box->setPenWidth(20);
    for (int i = 0; i < 200; ++i)
        box->drawLine(float(i * 10), 0.0f, float(kSide - i * 10), float(kSide), qRgb(i, 255 - i, 7));
    return box;
}

// fresh: 0 the last snapshot's box, 1 a new box, 2 a new box prepared for the canvas's size.
void saveUndo(benchmark::State& state) {
    const int fresh = int(state.range(0));
    const Twips twips(96.0, 96.0);
    const auto canvas = canvasBox(twips);
    auto undo = std::make_unique<PictureBox>(twips);
    for (auto _ : state) {
        if (fresh != 0) {
            state.PauseTiming();
            undo = std::make_unique<PictureBox>(twips);
            if (fresh == 2) // as the undo step prepares its boxes once a new canvas stands
                undo->setPixelSize(canvas->pixelSize());
            state.ResumeTiming();
        }
        copySnapshot(*canvas, *undo, canvas->pixelSize());
        benchmark::DoNotOptimize(undo->image().constBits());
    }
    state.SetBytesProcessed(state.iterations() * qint64(kSide) * kSide * 4);
}
BENCHMARK(saveUndo)->ArgName("fresh")->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond);

void bareCopy(benchmark::State& state) {
    const Twips twips(96.0, 96.0);
    const auto canvas = canvasBox(twips);
    QImage kept = canvas->image().copy();
    for (auto _ : state) {
        std::memcpy(kept.bits(), canvas->image().constBits(), std::size_t(kept.sizeInBytes()));
        benchmark::DoNotOptimize(kept.constBits());
    }
    state.SetBytesProcessed(state.iterations() * qint64(kSide) * kSide * 4);
}
BENCHMARK(bareCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Every large block comes fresh from the system, as in a new process: the allocator would
    // otherwise learn to keep freed snapshots around and hand their pages back already mapped.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    return bench::runWidgetBenchmarks(argc, argv);
}
