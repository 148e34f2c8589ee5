// The Barrier dialogs' drawing, each at the drawing area its template gives
// with the dialog font: the 3-D preview (Draw3D, through the dialog's client
// DC to the screen) against the floor of the same polygons drawn with bare
// QPainter calls into QImages of the area's size (for the stereo preview
// also the OR of the two images), copied into a picture of the dialog's
// size; and the grid picture (DrawGrid: the area whitened and 2,500 dots)
// against the floor of the same pixels set in a QImage and copied once.
//
// Both dialogs are open, modally, on the offscreen platform (or on a real
// display: QT_QPA_PLATFORM=xcb). The sizes in pixels are printed first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <vector>

#include "bench/polygons.h"
#include "bench/ratio.h"
#include "ui/ORVEL2.h"
#include "ui/netbarri.h"
#include "ui/paintbar.h"

namespace {

using bench::PaintCells;
using bench::PolygonCollector;

QRect AreaOf(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

void RegisterPaint(PaintBarrierDialog* d) {
    benchmark::RegisterBenchmark("BM_PaintPreview", [d](benchmark::State& state) {
        for (auto _ : state) d->Draw3D();
    });
    benchmark::RegisterBenchmark("BM_PaintPreviewFloor", [d](benchmark::State& state) {
        PolygonCollector collector;
        d->QuadSweep(&collector);
        QImage area(d->_areaW, d->_areaH, QImage::Format_RGB32);
        QImage screen(d->GetWidget()->size(), QImage::Format_RGB32);
        QPainter toScreen(&screen);
        toScreen.setCompositionMode(QPainter::CompositionMode_Source);
        for (auto _ : state) {
            QPainter p(&area);
            p.fillRect(area.rect(), Qt::white);
            PaintCells(p, collector.cells, Qt::black, Qt::white);
            p.end();
            toScreen.drawImage(AreaOf(d->_rect).topLeft(), area);
        }
    });
    benchmark::RegisterBenchmark("BM_PaintGrid", [d](benchmark::State& state) {
        for (auto _ : state) d->DrawGrid();
    });
}

void RegisterNet(NetBarrierDialog* d) {
    benchmark::RegisterBenchmark("BM_NetPreview", [d](benchmark::State& state) {
        for (auto _ : state) d->Draw3D();
    });
    benchmark::RegisterBenchmark("BM_NetPreviewFloor", [d](benchmark::State& state) {
        PolygonCollector left, right, screenCells;
        d->DrawStereo(&left, &right, &screenCells);
        QImage l(d->_areaW, d->_areaH, QImage::Format_RGB32), r = l;
        r.detach();
        QImage screen(d->GetWidget()->size(), QImage::Format_RGB32);
        QPainter toScreen(&screen);
        toScreen.setCompositionMode(QPainter::CompositionMode_Source);
        for (auto _ : state) {
            QPainter pl(&l);
            pl.fillRect(l.rect(), Qt::black);
            PaintCells(pl, left.cells, Qt::red, Qt::black);
            pl.end();
            QPainter pr(&r);
            pr.fillRect(r.rect(), Qt::black);
            PaintCells(pr, right.cells, Qt::blue, Qt::black);
            pr.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            pr.drawImage(QPoint(0, 0), l);
            pr.end();
            toScreen.drawImage(AreaOf(d->_rect).topLeft(), r);
        }
    });
    benchmark::RegisterBenchmark("BM_NetGrid", [d](benchmark::State& state) {
        for (auto _ : state) d->DrawGrid();
    });
}

// The grid's pixels set in an image of the area's size, and copied once.
void RegisterGridFloor(PaintBarrierDialog* d) {
    benchmark::RegisterBenchmark("BM_GridFloor", [d](benchmark::State& state) {
        QImage area(d->_areaW, d->_areaH, QImage::Format_RGB32);
        QImage screen(d->GetWidget()->size(), QImage::Format_RGB32);
        QPainter toScreen(&screen);
        const int cw = int(d->_hx), ch = int(d->_hy);
        for (auto _ : state) {
            area.fill(Qt::white);
            for (int row = 1; row <= 50; row++) {
                for (int col = 1; col <= 50; col++)
                    area.setPixel(col * cw, row * ch, qRgb(0, 0, 0));
            }
            toScreen.drawImage(AreaOf(d->_rect).topLeft(), area);
        }
    });
}

void PrintSizes(const char* name, CDialog* d, const CRect& area) {
    const QSize size = d->GetWidget()->size();
    std::printf("%s: dialog %d x %d px, drawing area %d x %d px\n", name, size.width(),
                size.height(), area.Width(), area.Height());
}

// Drawing on a window that is not on the screen yet costs nothing to show.
void WaitUntilShown(CDialog* d) {
    QElapsedTimer clock;
    clock.start();
    QWindow* w = d->GetWidget()->windowHandle();
    while ((!w || !w->isExposed()) && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        w = d->GetWidget()->windowHandle();
    }
    QCoreApplication::processEvents();
}

// Runs inside the two modal dialogs, then ends them.
int RunBenchmarks(int argc, char** argv, PaintBarrierDialog* paint, NetBarrierDialog* net) {
    WaitUntilShown(paint);
    WaitUntilShown(net);
    PrintSizes("Paint Barrier", paint, paint->_rect);
    PrintSizes("Net Barrier", net, net->_rect);
    std::fflush(stdout);
    RegisterPaint(paint);
    RegisterNet(net);
    RegisterGridFloor(paint);
    return bench::RunWithRatios(argc, argv,
                                {{"BM_PaintPreview", "BM_PaintPreviewFloor"},
                                 {"BM_NetPreview", "BM_NetPreviewFloor"},
                                 {"BM_PaintGrid", "BM_GridFloor"},
                                 {"BM_NetGrid", "BM_GridFloor"}});
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;  // the benchmark's profile, not the user's
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    theApp.InitNames(argv[0]);
    PakietMalowanie mono(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    PakietSiatka3d stereo(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    PaintBarrierDialog paint(&mono);
    NetBarrierDialog net(&stereo);
    int status = 0;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            status = RunBenchmarks(argc, argv, &paint, &net);
            net.EndDialog(IDCANCEL);
            paint.EndDialog(IDCANCEL);
        });
        net.DoModal();
    });
    paint.DoModal();
    return status;
}
