// Simulation windows as the program runs them, ticking on their real timers
// through the real event loop: N windows of a kind in Fast mode at a client
// size, for a few seconds in one process, on the offscreen platform or on a
// real display (QT_QPA_PLATFORM=xcb). For each run it reports the ticks per
// second the slowest and the average window reached, against the 100 per
// second each asked for, and the CPU time of the whole program (all threads)
// as a share of one core; the memory a window costs (resident and heap)
// beside the bytes of its pictures; and what opening and closing 100
// windows of each kind leaves behind, per window.
//
// Then, for one window of each kind at 1920 x 1080, the wall-clock time and
// the CPU time (all threads) of one tick, each beside its floor measured in
// the same run: the least memory traffic such a tick needs, the fills and
// ORs its Draw makes and one copy of the picture to the screen, done with
// plain fill, OR and memcpy loops.
//
// Run: build/bench/windows_bench [--seconds=S] [--windows=1,2,4,8]
//                                [--width=W --height=H | --tile]
// --tile lays the windows out with Window > Tile in the maximised main
// window instead of giving them the client size.

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi_p.h"
#include "platform/ids.h"
#include "ui/MAINFRM.h"
#include "ui/ORVEL2.h"
#include "ui/malowani.h"
#include "ui/siatka3d.h"

namespace {

double g_seconds = 3.0;
QSize g_client(500, 480);
std::vector<int> g_windows = {1, 2, 4};
bool g_tile = false;
const QSize kTickCostClient(1920, 1080);

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double WallSeconds() { return Seconds(CLOCK_MONOTONIC); }
double CpuSeconds() { return Seconds(CLOCK_PROCESS_CPUTIME_ID); }  // all threads

long ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// Heap in use, the large blocks that malloc maps of its own included.
long HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return long(info.uordblks + info.hblkhd);
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

CMainFrame* Frame() { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }

// Counts the timer events that reach a window (its ticks).
class TickCounter : public QObject {
public:
    explicit TickCounter(QObject* target) { target->installEventFilter(this); }
    long ticks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) ++ticks;
        return false;
    }
};

// Opens a window of the kind through the main window's command, at the
// client size, in Fast mode.
template <class Window>
Window* Open(UINT newCommand, UINT fastCommand, QSize client = g_client) {
    Frame()->OnCommand(newCommand);
    auto* w = dynamic_cast<Window*>(Frame()->MDIGetActive());
    if (!w) return nullptr;
    QWidget* sub = w->GetWidget();
    const QSize frame = sub->size() - w->GetClientWidget()->size();
    sub->resize(client + frame);
    Frame()->OnCommand(fastCommand);
    return w;
}

void Close(CWnd* w) { w->DestroyWindow(); }

template <class Window>
long PictureBytes(Window* w);
template <>
long PictureBytes(Malowanie* w) {
    return AfxBitmapImage(w->_bmp).sizeInBytes();
}
template <>
long PictureBytes(Siatka3d* w) {
    return AfxBitmapImage(w->_bmpL).sizeInBytes() + AfxBitmapImage(w->_bmpR).sizeInBytes();
}

// The application, which adds up the wall-clock time spent handling events
// (an event sent while another is handled counts once, with it).
class BusyTimingApplication : public QApplication {
public:
    using QApplication::QApplication;
    double busy = 0.0;  // seconds

    bool notify(QObject* receiver, QEvent* event) override {
        if (_depth > 0) return QApplication::notify(receiver, event);
        const double start = WallSeconds();
        ++_depth;
        const bool done = QApplication::notify(receiver, event);
        --_depth;
        busy += WallSeconds() - start;
        return done;
    }

private:
    int _depth = 0;
};

BusyTimingApplication* App() { return static_cast<BusyTimingApplication*>(qApp); }

// What one run of the event loop took: wall-clock seconds in all and those
// spent handling events, and the program's CPU seconds (all threads).
struct RunTimes {
    double wall = 0.0, busy = 0.0, cpu = 0.0;
};

// Runs the event loop for the benchmark's seconds.
RunTimes RunEventLoop() {
    const double wall = WallSeconds(), cpu = CpuSeconds(), busy = App()->busy;
    QEventLoop loop;
    QTimer::singleShot(int(g_seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return {WallSeconds() - wall, App()->busy - busy, CpuSeconds() - cpu};
}

template <class Window>
void RunWindows(const char* kind, int n, UINT newCommand, UINT fastCommand) {
    Settle();
    const long residentBefore = ResidentBytes(), heapBefore = HeapBytes();
    std::vector<Window*> windows;
    for (int i = 0; i < n; ++i) windows.push_back(Open<Window>(newCommand, fastCommand));
    if (g_tile) Frame()->OnCommand(ID_WINDOW_TILE_HORZ);
    Settle();
    const long resident = (ResidentBytes() - residentBefore) / n;
    const long heap = (HeapBytes() - heapBefore) / n;
    std::vector<std::unique_ptr<TickCounter>> counters;
    for (Window* w : windows) counters.push_back(std::make_unique<TickCounter>(w->GetWidget()));
    const RunTimes run = RunEventLoop();
    double slowest = 1e9, sum = 0;
    for (const auto& c : counters) {
        const double rate = c->ticks / run.wall;
        slowest = std::min(slowest, rate);
        sum += rate;
    }
    counters.clear();
    const QSize client = windows.front()->GetClientWidget()->size();
    const long pictures = PictureBytes(windows.front());
    const long surface = long(client.width()) * client.height() * 4;
    std::printf(
        "%-10s %d window(s) %dx%d: ticks/s slowest %6.1f, average %6.1f of 100; CPU %5.1f %% "
        "of one core; per window: resident %7.0f kB, heap %7.0f kB; pictures %7.0f kB + "
        "screen %7.0f kB\n",
        kind, n, client.width(), client.height(), slowest, sum / n, 100.0 * run.cpu / run.wall,
        resident / 1024.0, heap / 1024.0, pictures / 1024.0, surface / 1024.0);
    for (Window* w : windows) Close(w);
    Settle();
}

// The least memory traffic of one tick: the picture's fills and ORs as the
// model's Draw makes them, at the picture's size, and one copy of the
// picture to the screen, of the part of the client area that shows.
struct TrafficOfTick {
    int fills, ors;
    uint32_t ground;  // 0xAARRGGBB as a picture holds it
};

// Wall-clock and CPU seconds the traffic takes once, over repetitions for
// the benchmark's seconds.
std::pair<double, double> MemoryTrafficFloor(const TrafficOfTick& traffic, QSize client,
                                             QSize shown) {
    const size_t pixels = size_t(client.width() + 1) * size_t(client.height() + 1);
    std::vector<std::vector<uint32_t>> pictures(size_t(traffic.fills),
                                                std::vector<uint32_t>(pixels));
    std::vector<uint32_t> screen(size_t(shown.width()) * size_t(shown.height()));
    const size_t pictureRow = size_t(client.width() + 1), screenRow = size_t(shown.width());
    const auto once = [&] {
        for (auto& p : pictures) std::fill(p.begin(), p.end(), traffic.ground);
        for (int k = 0; k < traffic.ors; k++) {
            uint32_t* to = pictures.back().data();
            const uint32_t* from = pictures.front().data();
            for (size_t i = 0; i < pixels; i++) to[i] |= from[i];
        }
        for (int y = 0; y < shown.height(); y++)
            std::memcpy(&screen[y * screenRow], &pictures.back()[y * pictureRow],
                        screenRow * sizeof(uint32_t));
    };
    once();
    long count = 0;
    const double wall = WallSeconds(), cpu = CpuSeconds();
    do {
        once();
        count++;
    } while (WallSeconds() - wall < g_seconds);
    return {(WallSeconds() - wall) / count, (CpuSeconds() - cpu) / count};
}

// One window at 1920 x 1080 in Fast mode: a tick's wall-clock time (the
// time spent handling events, per tick) and CPU time (all threads,
// per tick) beside the floor of its memory traffic.
template <class Window>
void TickCost(const char* kind, UINT newCommand, UINT fastCommand, const TrafficOfTick& traffic) {
    Settle();
    Window* w = Open<Window>(newCommand, fastCommand, kTickCostClient);
    Settle();
    auto counter = std::make_unique<TickCounter>(w->GetWidget());
    const RunTimes run = RunEventLoop();
    const long ticks = counter->ticks;
    counter.reset();
    const double wall = run.busy / std::max(1L, ticks);
    const double cpu = run.cpu / std::max(1L, ticks);
    const QSize client = w->GetClientWidget()->size();
    const QSize visible = w->GetClientWidget()->visibleRegion().boundingRect().size();
    Close(w);
    Settle();
    const auto [floorWall, floorCpu] = MemoryTrafficFloor(traffic, client, visible);
    std::printf(
        "%-10s 1 window %dx%d (%dx%d visible), %ld ticks: tick %6.3f ms wall, %6.3f ms CPU; "
        "floor (%d fill(s), %d OR, 1 copy) %6.3f ms wall, %6.3f ms CPU; ratio wall %5.2f, "
        "CPU %5.2f\n",
        kind, client.width(), client.height(), visible.width(), visible.height(), ticks, wall * 1e3,
        cpu * 1e3, traffic.fills, traffic.ors, floorWall * 1e3, floorCpu * 1e3, wall / floorWall,
        cpu / floorCpu);
}

template <class Window>
void OpenAndClose(const char* kind, UINT newCommand, UINT fastCommand) {
    constexpr int kRounds = 100;
    // One round first, so that what is made once per program is made.
    Close(Open<Window>(newCommand, fastCommand));
    Settle();
    const long residentBefore = ResidentBytes(), heapBefore = HeapBytes();
    for (int i = 0; i < kRounds; ++i) {
        Close(Open<Window>(newCommand, fastCommand));
        Settle();
    }
    std::printf(
        "%-10s open and close %d windows: left behind per window: heap %+.0f bytes, "
        "resident %+.1f kB\n",
        kind, kRounds, double(HeapBytes() - heapBefore) / kRounds,
        (ResidentBytes() - residentBefore) / 1024.0 / kRounds);
}

void OpenAndCloseDocuments() {
    constexpr int kRounds = 100;
    const auto round = [] {
        theApp.OnFileNew();
        Settle();
        if (CMDIChildWnd* w = Frame()->MDIGetActive()) w->DestroyWindow();
        Settle();
    };
    round();
    const long heapBefore = HeapBytes();
    for (int i = 0; i < kRounds; ++i) round();
    std::printf("%-10s open and close %d windows: left behind per window: heap %+.0f bytes\n",
                "Untitled", kRounds, double(HeapBytes() - heapBefore) / kRounds);
}

std::vector<int> ParseCounts(const std::string& list) {
    std::vector<int> counts;
    size_t at = 0;
    while (at < list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const int n = std::stoi(list.substr(at, comma - at));
        if (n < 1) throw std::invalid_argument("a window count below 1");
        counts.push_back(n);
        at = comma + 1;
    }
    if (counts.empty()) throw std::invalid_argument("no window count");
    return counts;
}

// Returns false, with a message, for an argument it does not know or a
// value it cannot read.
bool ParseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        try {
            if (a.rfind("--seconds=", 0) == 0) {
                g_seconds = std::stod(a.substr(10));
            } else if (a.rfind("--width=", 0) == 0) {
                g_client.setWidth(std::stoi(a.substr(8)));
            } else if (a.rfind("--height=", 0) == 0) {
                g_client.setHeight(std::stoi(a.substr(9)));
            } else if (a.rfind("--windows=", 0) == 0) {
                g_windows = ParseCounts(a.substr(10));
            } else if (a == "--tile") {
                g_tile = true;
            } else {
                std::fprintf(stderr, "windows_bench: unknown argument %s\n", a.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "windows_bench: cannot read %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!ParseArguments(argc, argv)) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;  // the benchmark's profile, not the user's
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    BusyTimingApplication application(argc, argv);
    theApp.InitNames(argv[0]);
    if (!theApp.InitInstance()) return 1;
    theApp.m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    // An X server without a window manager does not maximise: fill the screen.
    theApp.m_pMainWnd->GetWidget()->setGeometry(
        QGuiApplication::primaryScreen()->availableGeometry());
    Settle();
    const QByteArray threads = qgetenv("ORVEL2_THREADS");
    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("windows_bench: platform %s, screen %dx%d, ORVEL2_THREADS=%s, %s, %.1f s a run\n",
                qPrintable(QGuiApplication::platformName()), screen.width(), screen.height(),
                qEnvironmentVariableIsSet("ORVEL2_THREADS") ? threads.constData() : "unset",
                g_tile ? "windows tiled (Window > Tile)" : "windows at the client size", g_seconds);
    for (int n : g_windows) RunWindows<Malowanie>("Malowanie", n, ID_NEW_PAINT, ID_PAINT_FAST);
    for (int n : g_windows) RunWindows<Siatka3d>("Siatka3d", n, ID_NEW_NET, ID_NET_FAST);
    TickCost<Malowanie>("Malowanie", ID_NEW_PAINT, ID_PAINT_FAST, {1, 0, 0xFFFFFFFFu});
    TickCost<Siatka3d>("Siatka3d", ID_NEW_NET, ID_NET_FAST, {2, 1, 0xFF000000u});
    OpenAndClose<Malowanie>("Malowanie", ID_NEW_PAINT, ID_PAINT_FAST);
    OpenAndClose<Siatka3d>("Siatka3d", ID_NEW_NET, ID_NET_FAST);
    OpenAndCloseDocuments();
    theApp.m_pMainWnd->DestroyWindow();
    Settle();
    theApp.ExitInstance();
    return 0;
}
