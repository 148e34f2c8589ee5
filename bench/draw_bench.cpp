// Draw of each picture model at 501 × 481, beside the same polygons (and for
// the stereo model the OR of the two images, then the copy) drawn two other
// ways in the same run: the floor, a minimal scan-line filler writing the
// QImages' rows (bench/scanline.h), and a peer, bare QPainter calls. Step +
// Draw gives the cost of one animation frame.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <vector>

#include "bench/polygons.h"
#include "bench/ratio.h"
#include "bench/scanline.h"
#include "engine/pomoc.h"
#include "ui/offscreen.h"

namespace {

// The images are 501 × 481, but every ground fill and copy below covers the top-left 500 × 480
// pixels: QRect(0, 0, kWidth − 1, kHeight − 1) spans x 0..499 and y 0..479.
constexpr int kWidth = 501, kHeight = 481;

using bench::Cell;
using bench::PolygonCollector;

// A model sized to the picture and stepped 30 times before it is returned, so every benchmark of a
// kind starts from the same state.
template <class Model>
std::unique_ptr<Model> Animated() {
    auto m =
        std::make_unique<Model>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    m->SetSize(kWidth, kHeight);
    for (int n = 0; n < 30; n++) m->Step();
    return m;
}

// A picture's bitmap, as a window holds it.
struct Picture {
    CBitmap bmp;
    Picture() { bmp.CreateCompatibleBitmap(nullptr, kWidth, kHeight); }
};

// The screen's stand-in: a memory DC that stays open.
struct Screen {
    CBitmap bmp;
    CDC dc;
    // The bitmap stays selected for the DC's whole life, so each Draw's copy to the screen lands
    // in the same memory.
    Screen() {
        bmp.CreateCompatibleBitmap(nullptr, kWidth, kHeight);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bmp);
    }
};

void PaintCells(QPainter& p, const std::vector<Cell>& cells, QColor pen, QColor brush,
                QColor ground) {
    // The ground is filled before the cells, because PaintCells only outlines and fills the
    // polygons.
    p.fillRect(QRect(0, 0, kWidth - 1, kHeight - 1), ground);
    bench::PaintCells(p, cells, pen, brush);
}

void BM_DrawMalowanie(benchmark::State& state) {
    auto m = Animated<PakietMalowanie>();
    Picture picture;
    Screen screen;
    for (auto _ : state) {
        // The offscreen DCs are made inside the loop, so their setup and teardown count in every
        // iteration.
        OffscreenDCs<1> mem(&screen.dc, {&picture.bmp});
        m->Draw(mem[0], &screen.dc);
    }
}
BENCHMARK(BM_DrawMalowanie);

// The surface's polygons, and the two images the floor and the peer draw
// them into.
struct MonoScene {
    PolygonCollector cells;
    QImage mem, screen;
    MonoScene()
        : mem(kWidth, kHeight, QImage::Format_RGB32),
          screen(kWidth, kHeight, QImage::Format_RGB32) {
        // The collector stands in for both the picture's DC and the screen's. It keeps each
        // Polygon and ignores PatBlt and BitBlt, so cells holds one frame's polygons in drawing
        // order.
        Animated<PakietMalowanie>()->Draw(&cells, &cells);
    }
};

void BM_DrawMalowaniePainterPeer(benchmark::State& state) {
    MonoScene scene;
    // The structured binding takes the scene's members by reference, in declaration order.
    auto& [collector, mem, screen] = scene;
    QPainter toScreen(&screen);
    // Source mode makes the copy overwrite the screen image instead of blending into it.
    toScreen.setCompositionMode(QPainter::CompositionMode_Source);
    for (auto _ : state) {
        QPainter p(&mem);
        PaintCells(p, collector.cells, Qt::black, Qt::white, Qt::white);
        p.end();
        toScreen.drawImage(QPoint(0, 0), mem, QRect(0, 0, kWidth - 1, kHeight - 1));
    }
}
BENCHMARK(BM_DrawMalowaniePainterPeer);

void BM_DrawMalowanieFloor(benchmark::State& state) {
    MonoScene scene;
    auto& [collector, mem, screen] = scene;
    // Each filler keeps the image's bits pointer and stride taken here, so these images must not
    // be reallocated while the fillers write.
    bench::ScanlineFiller picture(mem), toScreen(screen);
    for (auto _ : state) {
        picture.Fill(qRgb(255, 255, 255));
        picture.Paint(collector.cells, qRgb(0, 0, 0), qRgb(255, 255, 255));
        toScreen.Copy(mem, kWidth - 1, kHeight - 1);
        // DoNotOptimize keeps the writes to the screen from being dropped as unused.
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_DrawMalowanieFloor);

void BM_DrawSiatka3d(benchmark::State& state) {
    auto m = Animated<PakietSiatka3d>();
    Picture left, right;
    Screen screen;
    for (auto _ : state) {
        OffscreenDCs<2> mem(&screen.dc, {&left.bmp, &right.bmp});
        m->Draw(mem[0], mem[1], &screen.dc);
    }
}
BENCHMARK(BM_DrawSiatka3d);

// The polygons of each eye's picture, and the three images the floor and
// the peer draw them into.
struct StereoScene {
    PolygonCollector leftCells, rightCells;
    QImage left, right, screen;
    StereoScene()
        : left(kWidth, kHeight, QImage::Format_RGB32),
          right(kWidth, kHeight, QImage::Format_RGB32),
          screen(kWidth, kHeight, QImage::Format_RGB32) {
        // The right eye's collector is also passed as the screen DC, so any polygon drawn to the
        // screen is collected with the right eye's.
        Animated<PakietSiatka3d>()->Draw(&leftCells, &rightCells, &rightCells);
    }
};

void BM_DrawSiatka3dPainterPeer(benchmark::State& state) {
    StereoScene scene;
    // The binding order follows the members: leftCells, rightCells, left, right, screen.
    auto& [leftCells, rightCells, left, right, screen] = scene;
    QPainter toScreen(&screen);
    toScreen.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect picture(0, 0, kWidth - 1, kHeight - 1);
    for (auto _ : state) {
        QPainter l(&left);
        PaintCells(l, leftCells.cells, Qt::red, Qt::black, Qt::black);
        l.end();
        QPainter r(&right);
        PaintCells(r, rightCells.cells, Qt::blue, Qt::black, Qt::black);
        // ORing the left image into the right one leaves the right image holding both eyes: red
        // from the left, blue from the right, on black. The right image alone is then copied.
        r.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        r.drawImage(QPoint(0, 0), left, picture);
        r.end();
        toScreen.drawImage(QPoint(0, 0), right, picture);
    }
}
BENCHMARK(BM_DrawSiatka3dPainterPeer);

void BM_DrawSiatka3dFloor(benchmark::State& state) {
    StereoScene scene;
    auto& [leftCells, rightCells, left, right, screen] = scene;
    bench::ScanlineFiller l(left), r(right), toScreen(screen);
    const QRgb black = qRgb(0, 0, 0);
    for (auto _ : state) {
        l.Fill(black);
        l.Paint(leftCells.cells, qRgb(255, 0, 0), black);
        r.Fill(black);
        r.Paint(rightCells.cells, qRgb(0, 0, 255), black);
        // Or runs over every stride word of both images, so both must have the same size and
        // format.
        r.Or(left);
        toScreen.Copy(right, kWidth - 1, kHeight - 1);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_DrawSiatka3dFloor);

void BM_StepDrawMalowanie(benchmark::State& state) {
    auto m = Animated<PakietMalowanie>();
    Picture picture;
    Screen screen;
    for (auto _ : state) {
        // With Step inside the loop, an iteration is one animation frame. The model keeps moving,
        // so the polygon count can differ from BM_DrawMalowanie's fixed state.
        m->Step();
        OffscreenDCs<1> mem(&screen.dc, {&picture.bmp});
        m->Draw(mem[0], &screen.dc);
    }
}
BENCHMARK(BM_StepDrawMalowanie);

void BM_StepDrawSiatka3d(benchmark::State& state) {
    auto m = Animated<PakietSiatka3d>();
    Picture left, right;
    Screen screen;
    for (auto _ : state) {
        m->Step();
        OffscreenDCs<2> mem(&screen.dc, {&left.bmp, &right.bmp});
        m->Draw(mem[0], mem[1], &screen.dc);
    }
}
BENCHMARK(BM_StepDrawSiatka3d);

}  // namespace

int main(int argc, char** argv) {
    // Each pair is printed after the run as the benchmark's real time per iteration divided by
    // that of the second name.
    return bench::RunWithRatios(argc, argv,
                                {{"BM_DrawMalowanie", "BM_DrawMalowanieFloor"},
                                 {"BM_DrawMalowanie", "BM_DrawMalowaniePainterPeer"},
                                 {"BM_DrawSiatka3d", "BM_DrawSiatka3dFloor"},
                                 {"BM_DrawSiatka3d", "BM_DrawSiatka3dPainterPeer"}});
}
