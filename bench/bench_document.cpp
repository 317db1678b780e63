// Changes to one drawing of a document of 20 drawings of the largest run on a 2000 x 2000 canvas
// at 500 % (each at its own centre), against drawing them: hide, delete, recolour and move of the
// top, the middle and the bottom drawing, drawn again from the pictures the document keeps, as
// the window does after each of those commands; Undo and Redo of the last run; and the memory the
// kept pictures and a hundred steps of history take.
#include "LargestRun.h"

#include "document/DrawingList.h"
#include "document/RenderCache.h"
#include "engine/RenderDrawings.h"
#include "engine/SpiralRecord.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace orbelin;

namespace {

constexpr int kSide = 2000;
constexpr int kScale = 500;
constexpr int kDrawings = 20;

DrawingList document() {
    DrawingList list;
    DocumentBackground back;
    back.size = QSize(kSide, kSide);
    list.setBackground(back);
    for (int i = 0; i < kDrawings; ++i) {
        SpiralParameters s = bench::largestRun(kScale, kSide);
        // Each at its own centre, on a circle about the middle.
        s.centerX = kSide * 0.5 + 300.0 * std::cos(i * 0.314);
        s.centerY = kSide * 0.5 + 300.0 * std::sin(i * 0.314);
        Drawing d;
        d.id = quint64(2 * i + 1);
        d.revision = quint64(2 * i + 2);
        d.drawn = {s, kAllSegments, true};
        d.record = recordText(s);
        list.append(d);
    }
    return list;
}

// The cache as the window leaves it after the 20 runs: each run kept the canvas before it, and the
// last the canvas after it.
struct Drawn {
    DrawingList list = document();
    RenderCache cache;
    Drawn() {
        ChainDrawer drawer;
        DrawingList upTo = list;
        while (upTo.size() > 0)
            upTo.remove(upTo.size() - 1);
        QImage canvas = renderBackdrop(list.backdrop());
        for (qsizetype k = 0; k < list.size(); ++k) {
            cache.keep(upTo, canvas);
            canvas = canvas.copy();
            renderDrawings(canvas, {list.at(k).drawn}, drawer);
            upTo.append(list.at(k));
        }
        cache.keep(list, canvas);
    }
};

Drawn& drawn() {
    static Drawn d;
    return d;
}

enum Edit { Hide, Delete, Recolour, Move };

DrawingList edited(const DrawingList& list, Edit edit, qsizetype k) {
    DrawingList out = list;
    Drawing d = out.at(k);
    switch (edit) {
    case Hide:
        d.drawn.shown = false;
        out.replace(k, d);
        break;
    case Delete:
        out.remove(k);
        break;
    case Recolour:
        d.drawn.spiral.color1 = 0x00FF00;
        d.revision = 1000;
        out.replace(k, d);
        break;
    case Move:
        // Up one place, or down from the top.
        out.move(k, k + 1 < out.size() ? k + 1 : k - 1);
        break;
    }
    return out;
}

// An edit of drawing k (0 the bottom, 10 the middle, 19 the top) through the document's cache.
void edit(benchmark::State& state) {
    const auto what = Edit(state.range(0));
    const qsizetype k = state.range(1);
    const DrawingList after = edited(drawn().list, what, k);
    for (auto _ : state) {
        state.PauseTiming();
        RenderCache cache = drawn().cache;
        ChainDrawer drawer;
        state.ResumeTiming();
        const QImage picture = cache.render(after, drawer);
        benchmark::DoNotOptimize(picture.constBits());
        state.PauseTiming();
        state.counters["cacheMB"] = double(cache.bytes()) / 1e6;
        state.ResumeTiming();
    }
}
BENCHMARK(edit)
    ->ArgNames({"edit", "drawing"})
    ->ArgsProduct({{Hide, Delete, Recolour, Move}, {0, 10, 19}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The references: drawing the drawings from k up onto the picture below them.
void drawFrom(benchmark::State& state) {
    const qsizetype k = state.range(0);
    const DrawingList& list = drawn().list;
    QList<DrawnSpiral> from;
    for (qsizetype i = k; i < list.size(); ++i)
        from.append(list.at(i).drawn);
    const QImage below = renderBackdrop(list.backdrop());
    for (auto _ : state) {
        state.PauseTiming();
        QImage canvas = below.copy();
        ChainDrawer drawer;
        state.ResumeTiming();
        renderDrawings(canvas, from, drawer);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(drawFrom)
    ->ArgName("drawing")
    ->Arg(0)
    ->Arg(10)
    ->Arg(19)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// Undo of the last run and its Redo: the pictures before and after it are kept whole.
void undoRedoOfARun(benchmark::State& state) {
    DrawingList before = drawn().list;
    before.remove(before.size() - 1);
    for (auto _ : state) {
        state.PauseTiming();
        RenderCache cache = drawn().cache;
        ChainDrawer drawer;
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.render(before, drawer).constBits());
        benchmark::DoNotOptimize(cache.render(drawn().list, drawer).constBits());
    }
}
BENCHMARK(undoRedoOfARun)->Unit(benchmark::kMillisecond)->Iterations(5);

// A hundred steps of history over the 20 drawings, each keeping the state before and after it
// (as the document's steps do): the bytes they hold beyond the list itself.
void historyMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<DrawingList> steps;
        DrawingList list = drawn().list;
        for (int i = 0; i < 100; ++i) {
            steps.push_back(list);
            list = edited(list, Edit(i % 4 == 1 ? Hide : Recolour), i % kDrawings);
            if (list.size() < kDrawings)
                list = drawn().list;
            steps.push_back(list);
        }
        // Each step's own copy of the list: the drawings' values and their record texts.
        double bytes = 0;
        for (const DrawingList& s : steps)
            for (const Drawing& d : s.drawings())
                bytes += double(sizeof(Drawing)) + double(d.record.size() * 2);
        state.counters["historyMB"] = bytes / 1e6;
        benchmark::DoNotOptimize(steps.data());
    }
}
BENCHMARK(historyMemory)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
