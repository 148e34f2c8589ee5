// Simulation windows as the program runs them: N windows of a kind (1, 2,
// 4) in Fast mode at a client size of 500 x 480, for a few seconds in one
// process on the offscreen platform. For each run it reports the ticks per
// second the slowest and the average window reached, against the 100 per
// second each asked for; the memory a window costs (resident and heap)
// beside the bytes of its pictures; and what opening and closing 100
// windows of each kind leaves behind, per window.
//
// Run: build/bench/windows_bench [--seconds=S] [--width=W --height=H]

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi_p.h"
#include "ui/MAINFRM.h"
#include "ui/ORVEL2.h"
#include "ui/malowani.h"
#include "ui/siatka3d.h"

namespace {

double g_seconds = 3.0;
QSize g_client(500, 480);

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
Window* Open(UINT newCommand, UINT fastCommand) {
    Frame()->OnCommand(newCommand);
    auto* w = dynamic_cast<Window*>(Frame()->MDIGetActive());
    if (!w) return nullptr;
    QWidget* sub = w->GetWidget();
    const QSize frame = sub->size() - w->GetClientWidget()->size();
    sub->resize(g_client + frame);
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

template <class Window>
void RunWindows(const char* kind, int n, UINT newCommand, UINT fastCommand) {
    Settle();
    const long residentBefore = ResidentBytes(), heapBefore = HeapBytes();
    std::vector<Window*> windows;
    std::vector<TickCounter*> counters;
    for (int i = 0; i < n; ++i) windows.push_back(Open<Window>(newCommand, fastCommand));
    Settle();
    const long resident = (ResidentBytes() - residentBefore) / n;
    const long heap = (HeapBytes() - heapBefore) / n;
    for (Window* w : windows) counters.push_back(new TickCounter(w->GetWidget()));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < g_seconds * 1000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const double seconds = clock.elapsed() / 1000.0;
    double slowest = 1e9, sum = 0;
    for (TickCounter* c : counters) {
        const double rate = c->ticks / seconds;
        slowest = std::min(slowest, rate);
        sum += rate;
    }
    const QSize client = windows.front()->GetClientWidget()->size();
    const long pictures = PictureBytes(windows.front());
    const long surface = long(client.width()) * client.height() * 4;
    std::printf(
        "%-10s %d window(s) %dx%d: ticks/s slowest %6.1f, average %6.1f of 100; "
        "per window: resident %7.0f kB, heap %7.0f kB; pictures %7.0f kB + screen "
        "%7.0f kB\n",
        kind, n, client.width(), client.height(), slowest, sum / n, resident / 1024.0,
        heap / 1024.0, pictures / 1024.0, surface / 1024.0);
    for (TickCounter* c : counters) delete c;
    for (Window* w : windows) Close(w);
    Settle();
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

void ParseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--seconds=", 0) == 0) g_seconds = std::stod(a.substr(10));
        if (a.rfind("--width=", 0) == 0) g_client.setWidth(std::stoi(a.substr(8)));
        if (a.rfind("--height=", 0) == 0) g_client.setHeight(std::stoi(a.substr(9)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ParseArguments(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;  // the benchmark's profile, not the user's
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication application(argc, argv);
    theApp.InitNames(argv[0]);
    if (!theApp.InitInstance()) return 1;
    theApp.m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    Settle();
    for (int n : {1, 2, 4}) RunWindows<Malowanie>("Malowanie", n, ID_NEW_PAINT, ID_PAINT_FAST);
    for (int n : {1, 2, 4}) RunWindows<Siatka3d>("Siatka3d", n, ID_NEW_NET, ID_NET_FAST);
    OpenAndClose<Malowanie>("Malowanie", ID_NEW_PAINT, ID_PAINT_FAST);
    OpenAndClose<Siatka3d>("Siatka3d", ID_NEW_NET, ID_NET_FAST);
    OpenAndCloseDocuments();
    theApp.m_pMainWnd->DestroyWindow();
    Settle();
    theApp.ExitInstance();
    return 0;
}
