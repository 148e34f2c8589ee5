// A child frame as the program's simulation windows use it: its window
// class, timers, scroll bars, sizes, client and paint DCs and the mouse,
// with real widgets and real events on the offscreen platform.
#include "platform/wnd.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOption>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/gdi_p.h"
#include "platform/mdi.h"
#include "platform/windc.h"
#include "tests/gui.h"
#include "tests/picture_match.h"

namespace {

using Log = std::vector<std::string>;

// The frame's resource id, entered in the table's third slot with the title "WndTest".
constexpr UINT IDR_WND_TEST = 910;
// A child frame with both scroll bars, which the scroll tests use.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

const ResourceTable resources = {{}, {}, {{IDR_WND_TEST, "WndTest"}}, {}, {}, {}};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("WndTest") {}
};

// Logs what reaches it; scroll messages move the thumb as `onScroll` says.
class LogWnd : public CMDIChildWnd {
public:
    std::vector<std::string> log;
    // Ids of the timers in the order they ticked.
    std::vector<UINT> timerTicks;
    int paints = 0;
    // The position a scroll code leads to; nullptr: the window ignores it.
    std::function<int(UINT code, UINT pos, int current)> onScroll;
    std::function<void()> onTimer;
    std::function<void(int cx, int cy)> onSize;
    std::function<void(CDC*)> onPaint;
    // When set, the destructor sets it to true, so a test can see the deletion without touching
    // the deleted object.
    bool* deleted = nullptr;

    ~LogWnd() override {
        if (deleted) *deleted = true;
    }
    using CWnd::GetScrollBarWidget;

protected:
    int OnCreate(LPCREATESTRUCT cs) override {
        if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
        // Both bars run 0 to 40; the vertical thumb starts at 32 and the horizontal at 36, the
        // value the test of an ignored bar expects to stay.
        SetScrollRange(SB_VERT, 0, 40);
        SetScrollPos(SB_VERT, 32);
        SetScrollRange(SB_HORZ, 0, 40);
        SetScrollPos(SB_HORZ, 36);
        return 0;
    }
    void OnSize(UINT type, int cx, int cy) override {
        // The type is 0 when restored, 1 when minimised and 2 when maximised, as the size test
        // expects.
        log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
        if (onSize) onSize(cx, cy);
    }
    void OnTimer(UINT id) override {
        timerTicks.push_back(id);
        if (onTimer) onTimer();
    }
    void OnPaint() override {
        ++paints;
        // The paint DC is made before onPaint, so whatever onPaint draws goes through it.
        CPaintDC dc(this);
        if (onPaint) onPaint(&dc);
    }
    void OnVScroll(UINT code, UINT pos, CScrollBar*) override { Scroll(SB_VERT, "v", code, pos); }
    void OnHScroll(UINT code, UINT pos, CScrollBar*) override { Scroll(SB_HORZ, "h", code, pos); }
    void OnLButtonDown(UINT flags, CPoint p) override { Mouse("ldown", flags, p); }
    void OnLButtonUp(UINT flags, CPoint p) override { Mouse("lup", flags, p); }
    void OnRButtonDown(UINT flags, CPoint p) override { Mouse("rdown", flags, p); }
    void OnRButtonUp(UINT flags, CPoint p) override { Mouse("rup", flags, p); }
    void OnMouseMove(UINT flags, CPoint p) override { Mouse("move", flags, p); }

private:
    void Scroll(int bar, const char* name, UINT code, UINT pos) {
        std::string entry = std::string(name) + " " + std::to_string(code);
        // Only the thumb codes carry a position worth logging: a drag gives entries such as "v 4
        // 23", while an end scroll is just "v 8".
        if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) entry += " " + std::to_string(pos);
        log.push_back(entry);
        // With no onScroll the position is never set, so the thumb stays where the window had it
        // whatever Qt did.
        if (onScroll) SetScrollPos(bar, onScroll(code, pos, GetScrollPos(bar)));
    }
    void Mouse(const char* name, UINT flags, CPoint p) {
        log.push_back(std::string(name) + " " + std::to_string(flags) + " " + std::to_string(p.x) +
                      "," + std::to_string(p.y));
    }
};

// The window codes' own rule for a 0..40 bar: a step s shown at 40 - s.
int Wrapping(UINT code, UINT pos, int current) {
    // The thumb position is turned into a step s = 40 − position: a line up from 32 gives s = 8,
    // then 9, so the thumb goes to 31; from 0, s = 40 wraps to 0 and the thumb goes to 40.
    const int s = 40 - current;
    int n = s;
    if (code == SB_LINEUP) n = s >= 40 ? 0 : s + 1;
    if (code == SB_LINEDOWN) n = s <= 0 ? 40 : s - 1;
    // A page up near the top jumps to 40 − s: from position 5, s = 35 gives step 5 and the thumb
    // goes to 35, down where Qt would have moved it up.
    if (code == SB_PAGEUP) n = s >= 35 ? 40 - s : s + 5;
    if (code == SB_PAGEDOWN) n = s <= 5 ? 40 - s : s - 5;
    // For the thumb codes the step is 40 − pos, so the returned position is pos itself and the
    // thumb stays where it was let go.
    if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) n = 40 - int(pos);
    if (code == SB_TOP) n = 40;
    if (code == SB_BOTTOM) n = 0;
    return 40 - n;
}

class Wnd : public ::testing::Test {
protected:
    TestApp app;
    CMDIFrameWnd* frame = nullptr;
    // The timer limit is read at construction and put back in TearDown, since some tests lower or
    // raise it.
    int limit = AfxGetTimerLimit();

    void SetUp() override {
        AfxAddResources(resources);
        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(IDR_WND_TEST));
        // As main window, the frame is destroyed by TearDown through m_pMainWnd.
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
    }
    void TearDown() override {
        AfxSetTimerLimit(limit);
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        // Deferred deletions are carried out here, so destroyed windows are freed before the
        // resources go and before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxRemoveResources(resources);
    }

    LogWnd* open(LPCTSTR className = nullptr) {
        if (!className) {
            // The default class: redrawn on any resize, the up-arrow cursor, and the COLOR_WINDOW
            // background given as index plus one, the usual Win32 form.
            className =
                AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_UPARROW),
                                    (HBRUSH)(COLOR_WINDOW + 1));
        }
        auto* w = new LogWnd;
        EXPECT_TRUE(w->Create(className, "Log", kStyle, CFrameWnd::rectDefault, frame));
        // Waiting until the client widget is shown means every test starts from a window that has
        // been sized and painted.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->GetClientWidget()));
        return w;
    }
    // A child frame's widget is assumed here to be its MDI sub-window.
    static QMdiSubWindow* sub(LogWnd* w) { return static_cast<QMdiSubWindow*>(w->GetWidget()); }
    static QScrollBar* bar(LogWnd* w, int nBar) { return w->GetScrollBarWidget(nBar); }
    static std::vector<std::string> drain(LogWnd* w) {
        std::vector<std::string> out;
        // Swapping hands back everything logged so far and leaves the log empty for the next step.
        out.swap(w->log);
        return out;
    }
};

TEST_F(Wnd, AWindowClassIsRegisteredOnceAndGivesItsCursorAndBackground) {
    LPCTSTR first = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_UPARROW),
                                        (HBRUSH)(COLOR_WINDOW + 1));
    LPCTSTR again = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_UPARROW),
                                        (HBRUSH)(COLOR_WINDOW + 1));
    LPCTSTR other = AfxRegisterWndClass(CS_HREDRAW, LoadCursor(nullptr, IDC_UPARROW),
                                        (HBRUSH)(COLOR_WINDOW + 1));
    // Registering the same style, cursor and brush again yields the same class name, while another
    // style yields a different one.
    EXPECT_EQ(first, again);
    EXPECT_STRNE(first, other);
    ASSERT_NE(AfxFindWndClass(first), nullptr);
    EXPECT_EQ(AfxFindWndClass(first)->style, UINT(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(AfxFindWndClass("no such class"), nullptr);

    LogWnd* w = open(first);
    EXPECT_EQ(w->GetClientWidget()->cursor().shape(), Qt::UpArrowCursor);
    CClientDC dc(w);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 255, 255));  // COLOR_WINDOW: white
}

TEST_F(Wnd, TheClientSizeExcludesTheScrollBarsAndComesWithEveryStateChange) {
    LogWnd* w = open();
    QWidget* client = w->GetClientWidget();
    const std::string restored =
        "size 0 " + std::to_string(client->width()) + "x" + std::to_string(client->height());
    EXPECT_EQ(drain(w), Log{restored});
    // The bars sit beside the client widget, not over it: client width plus the vertical bar's
    // width is the sub-window's inner width, and likewise for heights.
    EXPECT_EQ(client->width() + bar(w, SB_VERT)->width(), sub(w)->widget()->width());
    EXPECT_EQ(client->height() + bar(w, SB_HORZ)->height(), sub(w)->widget()->height());
    RECT r;
    w->GetClientRect(&r);
    EXPECT_EQ(r.right, client->width());
    EXPECT_EQ(r.bottom, client->height());

    sub(w)->showMinimized();
    QTRY_VERIFY(!w->log.empty());
    // Minimised reports type 1 and a size of 0x0.
    EXPECT_EQ(drain(w), Log{"size 1 0x0"});
    sub(w)->showNormal();
    QTRY_VERIFY(!w->log.empty());
    EXPECT_EQ(drain(w), Log{restored});  // the same size: sent again all the same
    sub(w)->showMaximized();
    QTRY_VERIFY(!w->log.empty());
    // Only the last entry is compared; its type must be 2 and its size the maximised client's.
    EXPECT_EQ(w->log.back(),
              "size 2 " + std::to_string(client->width()) + "x" + std::to_string(client->height()));
}

TEST_F(Wnd, TimersTickByIdUntilKilledAndARepeatedIdTakesTheNewInterval) {
    LogWnd* w = open();
    // On success SetTimer returns the id it was given.
    EXPECT_EQ(w->SetTimer(7, 60000, nullptr), 7u);
    EXPECT_EQ(w->SetTimer(7, 10, nullptr), 7u);  // the same timer, now every 10 ms
    // The first interval of 60 seconds could not tick within 2 seconds, so ticks show the second
    // call replaced it.
    QTRY_VERIFY_WITH_TIMEOUT(w->timerTicks.size() >= 3, 2000);
    EXPECT_EQ(w->timerTicks.front(), 7u);
    EXPECT_TRUE(w->KillTimer(7));
    // A second kill of the same id fails, the timer being gone.
    EXPECT_FALSE(w->KillTimer(7));
    const size_t ticks = w->timerTicks.size();
    // No tick in a further 100 ms shows the killed timer stopped.
    QTest::qWait(100);
    EXPECT_EQ(w->timerTicks.size(), ticks);
}

TEST_F(Wnd, NoTimerBeyondTheLimitButALiveOneCanBeReset) {
    LogWnd* w = open();
    ASSERT_EQ(w->SetTimer(1, 1000, nullptr), 1u);
    // With a limit of 0 no new timer can start, yet timer 1, already running, can still be given a
    // new interval.
    AfxSetTimerLimit(0);
    EXPECT_EQ(w->SetTimer(2, 1000, nullptr), 0u);
    EXPECT_EQ(w->SetTimer(1, 10, nullptr), 1u);
    QTRY_VERIFY_WITH_TIMEOUT(!w->timerTicks.empty(), 2000);
    w->KillTimer(1);
    EXPECT_EQ(w->SetTimer(1, 10, nullptr), 0u);  // its slot went back to nobody
}

TEST_F(Wnd, AWindowDestroyedInItsTimerHandlerHearsNothingMoreAndFreesItsTimers) {
    // A limit of 2 means both of this window's timers fill it; the next window getting ids 1 and 2
    // shows the destroyed window gave both back.
    AfxSetTimerLimit(2);
    LogWnd* w = open();
    bool deleted = false;
    w->deleted = &deleted;
    ASSERT_EQ(w->SetTimer(1, 10, nullptr), 1u);
    ASSERT_EQ(w->SetTimer(2, 10, nullptr), 2u);
    w->onTimer = [w] { w->DestroyWindow(); };  // nothing of w is touched afterwards
    QTRY_VERIFY_WITH_TIMEOUT(deleted, 2000);
    QTest::qWait(100);  // a later tick would reach a deleted window (the sanitizer sees it)
    // Carrying out deferred deletes lets the sub-window list show the removal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->GetMdiArea()->subWindowList().isEmpty());

    LogWnd* next = open();
    EXPECT_EQ(next->SetTimer(1, 1000, nullptr), 1u);
    EXPECT_EQ(next->SetTimer(2, 1000, nullptr), 2u);
}

struct ClickCase {
    const char* name;
    QStyle::SubControl part;
    int startPos;
    // The position Wrapping gives for the click, which the thumb must show afterwards.
    int endPos;  // where the window puts the thumb
    Log codes;
};

class ScrollClicks : public Wnd, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollClicks, ComeAsTheirCodeThenEndScrollAndTheThumbStaysWhereTheWindowPutsIt) {
    const ClickCase& c = GetParam();
    LogWnd* w = open();
    w->onScroll = Wrapping;
    w->SetScrollPos(SB_VERT, c.startPos);
    // Discards entries so far, so only the click's codes are compared.
    drain(w);
    QScrollBar* b = bar(w, SB_VERT);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(b, c.part));
    EXPECT_EQ(drain(w), c.codes);
    EXPECT_EQ(w->GetScrollPos(SB_VERT), c.endPos);
    // The bar's value and its slider position follow where the window put the thumb, not Qt's own
    // step.
    EXPECT_EQ(b->value(), c.endPos);
    EXPECT_EQ(b->sliderPosition(), c.endPos);
}

// Each click logs its code (0 line up, 1 line down, 2 page up, 3 page down) then 8, end scroll;
// page up from 20 gives s = 20, then 25, so the thumb goes to 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollClicks,
    ::testing::Values(
        ClickCase{"LineUp", QStyle::SC_ScrollBarSubLine, 32, 31, {"v 0", "v 8"}},
        ClickCase{"LineDown", QStyle::SC_ScrollBarAddLine, 32, 33, {"v 1", "v 8"}},
        // At the top Qt cannot move further; the window wraps to the bottom.
        ClickCase{"LineUpAtTheTopWraps", QStyle::SC_ScrollBarSubLine, 0, 40, {"v 0", "v 8"}},
        ClickCase{"LineDownAtTheBottomWraps", QStyle::SC_ScrollBarAddLine, 40, 0, {"v 1", "v 8"}},
        ClickCase{"PageUp", QStyle::SC_ScrollBarSubPage, 20, 15, {"v 2", "v 8"}},
        ClickCase{"PageDown", QStyle::SC_ScrollBarAddPage, 20, 25, {"v 3", "v 8"}},
        // Step 35 pages up to 5: the thumb goes down, against Qt's move.
        ClickCase{"PageUpFrom35To5", QStyle::SC_ScrollBarSubPage, 5, 35, {"v 2", "v 8"}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

TEST_F(Wnd, AWindowThatIgnoresTheBarKeepsItsThumb) {
    LogWnd* w = open();
    QScrollBar* b = bar(w, SB_HORZ);
    // This window has no onScroll, so it ignores the bar.
    drain(w);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier,
                      ScrollBarPart(b, QStyle::SC_ScrollBarAddPage));
    EXPECT_EQ(drain(w), (Log{"h 3", "h 8"}));
    // The thumb stays at 36, set in OnCreate, though Qt would have paged it.
    EXPECT_EQ(b->value(), 36);
    EXPECT_EQ(b->sliderPosition(), 36);
}

TEST_F(Wnd, DraggingTheThumbTracksThenSetsThePositionWhereItIsLetGo) {
    LogWnd* w = open();
    w->onScroll = Wrapping;
    QScrollBar* b = bar(w, SB_VERT);
    w->SetScrollPos(SB_VERT, 20);
    drain(w);
    const QPoint thumb = ScrollBarPart(b, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, thumb);
    // The thumb is dragged down a sixth of the bar's height, which must move it past 20.
    QTest::mouseMove(b, thumb + QPoint(0, b->height() / 6));
    const int tracked = b->sliderPosition();
    ASSERT_GT(tracked, 20);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, thumb + QPoint(0, b->height() / 6));
    const Log log = drain(w);
    ASSERT_GE(log.size(), 3u);
    // The drag starts with a thumb track, code 5, whose position is not fixed; it ends with a
    // thumb position, code 4, at the tracked place, then end scroll.
    EXPECT_EQ(log[0].substr(0, 4), "v 5 ");
    EXPECT_EQ(log[log.size() - 2], "v 4 " + std::to_string(tracked));
    EXPECT_EQ(log.back(), "v 8");
    // Wrapping returns the thumb codes' position, so the thumb stays where it was let go.
    EXPECT_EQ(b->value(), tracked);
}

TEST_F(Wnd, TheBarsMenuSendsTopAndBottomEachFollowedByEndScroll) {
    LogWnd* w = open();
    w->onScroll = Wrapping;
    QScrollBar* b = bar(w, SB_VERT);
    drain(w);
    ChooseFromScrollBarMenu(b, "Top");
    ChooseFromScrollBarMenu(b, "Bottom");
    // Top is code 6 and Bottom code 7, each followed by end scroll, 8.
    EXPECT_EQ(drain(w), (Log{"v 6", "v 8", "v 7", "v 8"}));
    EXPECT_EQ(b->value(), 40);  // SB_BOTTOM: step 0, shown at the bottom
}

TEST_F(Wnd, AClientDCReachesTheScreenAtOnceAndPaintingAsksForNoMorePaints) {
    LogWnd* w = open();
    QWidget* client = w->GetClientWidget();
    int paintEvents = 0;
    EventCounter counter(client, QEvent::Paint, &paintEvents);
    // Paints left from opening are handled first, so the counter starts from a quiet window.
    QCoreApplication::processEvents();
    const int before = w->paints;
    paintEvents = 0;
    {
        CClientDC dc(w);
        dc.PatBlt(0, 0, 10, 10, BLACKNESS);
        EXPECT_EQ(paintEvents, 1);  // shown before PatBlt returned
        EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 0, 0));
    }
    EXPECT_EQ(w->paints, before);  // showing what a client DC drew is not a paint

    w->onPaint = [](CDC* dc) { dc->PatBlt(0, 0, 4, 4, BLACKNESS); };
    paintEvents = 0;
    // FALSE asks for no erase, so the 10 by 10 black square stays around the paint DC's 4 by 4
    // one.
    w->Invalidate(FALSE);
    QTRY_COMPARE(w->paints, before + 1);
    // The extra wait lets any second paint arrive before the counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(w->paints, before + 1);
    EXPECT_EQ(paintEvents, 1);
    CClientDC look(w);
    EXPECT_EQ(look.GetPixel(1, 1), RGB(0, 0, 0));  // the paint DC's drawing
    EXPECT_EQ(look.GetPixel(6, 6), RGB(0, 0, 0));  // not erased: kept
    EXPECT_EQ(look.GetPixel(20, 20), RGB(255, 255, 255));

    w->onPaint = nullptr;
    w->Invalidate(TRUE);
    QTRY_COMPARE(w->paints, before + 2);
    EXPECT_EQ(look.GetPixel(6, 6), RGB(255, 255, 255));  // erased with the class colour
}

TEST_F(Wnd, AClientDCGathersSmallDrawingsUntilItsNextBlockTransferOrItsRelease) {
    LogWnd* w = open();
    QWidget* client = w->GetClientWidget();
    int paintEvents = 0;
    EventCounter counter(client, QEvent::Paint, &paintEvents);
    QCoreApplication::processEvents();
    paintEvents = 0;
    {
        CClientDC dc(w);
        // Pixels, an ellipse and a polygon are gathered in the DC: none of them causes a paint
        // event yet.
        for (int x = 0; x < 100; x++) dc.SetPixel(x, 5, RGB(255, 0, 0));
        dc.Ellipse(10, 10, 20, 20);
        const POINT triangle[] = {{30, 30}, {40, 30}, {35, 40}};
        dc.Polygon(triangle, 3);
        EXPECT_EQ(paintEvents, 0);
        dc.PatBlt(50, 50, 4, 4, BLACKNESS);  // shows everything so far, in one go
        EXPECT_EQ(paintEvents, 1);
        EXPECT_EQ(dc.GetPixel(99, 5), RGB(255, 0, 0));
        dc.SetPixel(60, 60, RGB(0, 0, 255));
        // A pixel set after the block transfer is gathered again and shows only when the DC is
        // released.
        EXPECT_EQ(paintEvents, 1);
    }
    EXPECT_EQ(paintEvents, 2);  // the last pixel, at the release

    // Each picture of a sequence shows as it is copied.
    CBitmap bmp;
    // An 8 by 8 bitmap selected into a memory DC is the source of each copy below.
    bmp.CreateCompatibleBitmap(nullptr, 8, 8);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&bmp);
    paintEvents = 0;
    {
        CClientDC dc(w);
        for (int frame = 1; frame <= 3; frame++) {
            dc.BitBlt(frame * 10, 0, 8, 8, &mem, 0, 0, SRCCOPY);
            // Each BitBlt shows at once, so the paint count follows the number of copies.
            EXPECT_EQ(paintEvents, frame);
        }
    }
    EXPECT_EQ(paintEvents, 3);
    mem.SelectObject(old);
}

// What the window's backing picture holds at a client point: what reached
// the screen.
QRgb OnScreen(QWidget* client, int x, int y) {
    // The backing store's paint device is taken to be a QImage; alpha is forced opaque so results
    // compare with the 0xFF constants.
    auto* backing = static_cast<QImage*>(client->window()->backingStore()->paintDevice());
    return backing->pixel(client->mapTo(client->window(), QPoint(x, y))) | 0xFF000000;
}

// A bitmap copied over the whole client area is shown without a copy of its
// own: the window must keep showing that picture while the bitmap draws the
// next one, and a bitmap drawn over all but its edge keeps that edge.
TEST_F(Wnd, APictureCopiedOverTheWholeClientAreaStaysAsItWasWhileItsBitmapDrawsOn) {
    LogWnd* w = open();
    QWidget* client = w->GetClientWidget();
    QCoreApplication::processEvents();
    const int width = client->width(), height = client->height();
    const int farX = width - 5, farY = height - 5;
    CBitmap bmp;
    // One pixel larger than the client area in each direction, as the simulation windows draw
    // theirs.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(nullptr, width + 1, height + 1));
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&bmp);
    // A frame as the windows draw it: the ground over all but the last
    // column and row, then a square.
    const auto drawFrame = [&](DWORD ground, int x) {
        // The ground covers width by height only, so the bitmap's last column, at x = width, and
        // last row are left as they were.
        mem.PatBlt(0, 0, width, height, ground);
        const POINT square[] = {{x, 10}, {x + 20, 10}, {x + 20, 30}, {x, 30}};
        mem.Polygon(square, 4);
    };
    const auto show = [&] {
        CClientDC dc(w);
        dc.BitBlt(0, 0, width + 1, height + 1, &mem, 0, 0, SRCCOPY);
    };
    constexpr QRgb kWhiteRgb = 0xFFFFFFFF, kBlackRgb = 0xFF000000;

    // The square spans x from width − 10 to width + 10, so it reaches the bitmap's last column,
    // which the ground never covers.
    drawFrame(WHITENESS, width - 10);  // the square reaches the last column
    show();
    EXPECT_EQ(OnScreen(client, farX, farY), kWhiteRgb);
    const QRgb edge = AfxBitmapImage(bmp).pixel(width, 20);
    EXPECT_NE(edge, kBlackRgb);  // the square's white inside

    for (int frame = 2; frame <= 4; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const bool white = frame % 2 == 1;
        // Frames alternate: 2 and 4 on black, 3 on white, with the square moving right by ten each
        // time.
        drawFrame(white ? WHITENESS : BLACKNESS, 10 * frame);
        EXPECT_EQ(AfxBitmapImage(bmp).pixel(farX, farY), white ? kWhiteRgb : kBlackRgb);
        // Squares from frame 2 on stay left of column width, so that column keeps frame 1's pixel.
        EXPECT_EQ(AfxBitmapImage(bmp).pixel(width, 20), edge);  // kept from frame 1
        // Not shown yet: the screen and the client DC still hold the frame before.
        EXPECT_EQ(OnScreen(client, farX, farY), white ? kBlackRgb : kWhiteRgb);
        // A client DC reads what the client area shows, not the bitmap that was copied to it.
        EXPECT_EQ(CClientDC(w).GetPixel(farX, farY), white ? RGB(0, 0, 0) : RGB(255, 255, 255));
        show();
        EXPECT_EQ(OnScreen(client, farX, farY), white ? kWhiteRgb : kBlackRgb);
    }

    // Drawing on the client area starts from what it shows (frame 4's black).
    {
        CClientDC dc(w);
        // Only the corner is drawn; the rest must stay frame 4's black, not turn to the bitmap's
        // next picture.
        dc.PatBlt(0, 0, 4, 4, WHITENESS);
    }
    EXPECT_EQ(OnScreen(client, 1, 1), kWhiteRgb);
    EXPECT_EQ(OnScreen(client, farX, farY), kBlackRgb);
    // The bitmap is redrawn on white but never copied, so the paint below must not show it.
    drawFrame(WHITENESS, 10);
    // A paint asked for shows the client area's own picture again.
    const int paints = w->paints;
    w->Invalidate(FALSE);
    QTRY_VERIFY(w->paints > paints);
    EXPECT_EQ(OnScreen(client, farX, farY), kBlackRgb);
    EXPECT_EQ(OnScreen(client, 1, 1), kWhiteRgb);
    mem.SelectObject(old);
}

// A picture drawn as the simulation windows draw theirs: on every size into
// a bitmap one pixel larger than the client area, with a frame along the
// client area's edges, copied over all of it at once through a client DC;
// a paint copies it again.
class SizedPicture {
public:
    explicit SizedPicture(LogWnd* w) : m_w(w) {
        // Each size redraws the picture and each paint copies it again.
        w->onSize = [this](int cx, int cy) { Draw(cx, cy); };
        w->onPaint = [this](CDC* dc) { Copy(dc); };
    }
    ~SizedPicture() {
        // The callbacks hold this object's pointer, so they are cleared before it goes, while the
        // windows live on.
        m_w->onSize = nullptr;
        m_w->onPaint = nullptr;
    }

private:
    void Draw(int cx, int cy) {
        // The bitmap for the previous size is deleted before one for the new size is made.
        if (m_bmp.GetSafeHandle()) m_bmp.DeleteObject();
        m_size = QSize(cx + 1, cy + 1);
        m_bmp.CreateCompatibleBitmap(nullptr, cx + 1, cy + 1);
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap* old = mem.SelectObject(&m_bmp);
        mem.PatBlt(0, 0, cx + 1, cy + 1, WHITENESS);
        // The frame runs along the client area's last column and row, cx − 1 and cy − 1; the
        // bitmap's extra column and row stay white.
        const POINT edges[] = {{0, 0}, {cx - 1, 0}, {cx - 1, cy - 1}, {0, cy - 1}};
        mem.Polygon(edges, 4);
        mem.SelectObject(old);
        CClientDC dc(m_w);
        Copy(&dc);
    }
    void Copy(CDC* dc) {
        // A paint before the first size has no bitmap and copies nothing.
        if (!m_bmp.GetSafeHandle()) return;
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap* old = mem.SelectObject(&m_bmp);
        dc->BitBlt(0, 0, m_size.width(), m_size.height(), &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }

    LogWnd* m_w;
    CBitmap m_bmp;
    QSize m_size;
};

// What the main window's backing store holds: what the screen shows.
QImage Screen(CWnd* frame) {
    // copy() detaches the picture, so later drawing to the backing store does not change what the
    // test holds.
    return static_cast<QImage*>(frame->GetWidget()->backingStore()->paintDevice())->copy();
}

// A click on a button of a child frame's title bar, as the user makes it.
void ClickTitleBar(QMdiSubWindow* sub, QStyle::SubControl button) {
    // The option is filled as the style fills it for the sub-window's title bar, its height set to
    // the title bar's, so subControlRect gives the button's rectangle.
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.subControls = QStyle::SC_All;
    opt.rect.setHeight(sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QPoint at = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, button, sub).center();
    // The pointer is moved there before the click, as a user's would be, and the wait lets the
    // click's effects be handled.
    QTest::mouseMove(sub, at);
    QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(20);
}

using Subs = std::vector<QMdiSubWindow*>;
struct ArrangeCase {
    const char* name;
    std::function<void(CMDIFrameWnd*, const Subs&)> before;  // then the screen is repainted whole
    std::function<void(CMDIFrameWnd*, const Subs&)> arrange;
};

void AsOpened(CMDIFrameWnd*, const Subs&) {}
void PrintTo(const ArrangeCase& c, std::ostream* os) { *os << c.name; }

void Tile(CMDIFrameWnd* frame, const Subs&) { frame->OnCommand(ID_WINDOW_TILE_HORZ); }
void Cascade(CMDIFrameWnd* frame, const Subs&) { frame->OnCommand(ID_WINDOW_CASCADE); }

// ArrangeIcons tiles, then minimises the first and third windows before arranging icons.
const ArrangeCase kArrangeCases[] = {
    {"Tile", AsOpened, Tile},
    {"Cascade", Tile, Cascade},
    {"ArrangeIcons",
     [](CMDIFrameWnd* frame, const Subs& subs) {
         Tile(frame, subs);
         ClickTitleBar(subs[0], QStyle::SC_TitleBarMinButton);
         ClickTitleBar(subs[2], QStyle::SC_TitleBarMinButton);
         EXPECT_TRUE(subs[0]->isMinimized() && subs[2]->isMinimized());
     },
     [](CMDIFrameWnd* frame, const Subs&) { frame->OnCommand(ID_WINDOW_ARRANGE); }},
    {"MaximiseAndRestore", Tile,
     [](CMDIFrameWnd*, const Subs& subs) {
         ClickTitleBar(subs[1], QStyle::SC_TitleBarMaxButton);
         EXPECT_TRUE(subs[1]->isMaximized());
         subs[1]->showNormal();
     }},
    {"MinimiseAndRestore", Tile,
     [](CMDIFrameWnd*, const Subs& subs) {
         ClickTitleBar(subs[3], QStyle::SC_TitleBarMinButton);
         EXPECT_TRUE(subs[3]->isMinimized());
         ClickTitleBar(subs[3], QStyle::SC_TitleBarNormalButton);
         EXPECT_FALSE(subs[3]->isMinimized());
     }},
    {"ResizeByTheEdge", Tile,
     [](CMDIFrameWnd*, const Subs& subs) {
         QMdiSubWindow* sub = subs[0];
         const QPoint corner(sub->width() - 2, sub->height() - 2);
         QTest::mouseMove(sub, corner);
         QTest::mousePress(sub, Qt::LeftButton, Qt::NoModifier, corner);
         for (int step = 1; step <= 5; step++)
             QTest::mouseMove(sub, corner - QPoint(step * 9, step * 7));
         QTest::mouseRelease(sub, Qt::LeftButton, Qt::NoModifier, corner - QPoint(45, 35));
     }},
    {"MainWindowResized", Tile,
     [](CMDIFrameWnd* frame, const Subs& subs) {
         // The main window shrinks by 37 by 23, then the windows are tiled into the new size.
         frame->GetWidget()->resize(frame->GetWidget()->size() - QSize(37, 23));
         QTest::qWait(20);
         Tile(frame, subs);
     }},
};

class Arrange : public Wnd, public ::testing::WithParamInterface<ArrangeCase> {};

// Windows that draw on every size are moved and resized: the screen then
// shows what a repaint of the whole layout shows, to the pixel.
TEST_P(Arrange, TheScreenEqualsAFullRepaintOfTheNewLayout) {
    // A fixed main-window size gives the four windows room whatever the screen's default.
    frame->GetWidget()->resize(900, 620);
    std::vector<std::unique_ptr<SizedPicture>> pictures;
    Subs subs;
    for (int i = 0; i < 4; i++) {
        LogWnd* w = open();
        pictures.push_back(std::make_unique<SizedPicture>(w));
        subs.push_back(sub(w));
    }
    GetParam().before(frame, subs);
    QTest::qWait(50);
    // A whole repaint after `before` means differences can come only from `arrange`.
    frame->GetWidget()->repaint();
    GetParam().arrange(frame, subs);
    QTest::qWait(50);
    const QImage arranged = Screen(frame);
    // grab() renders the whole window afresh; converting it to the backing store's format lets the
    // two be compared pixel by pixel.
    const QImage full = frame->GetWidget()->grab().toImage().convertToFormat(arranged.format());
    // No pixel may differ between what the screen holds and the fresh render.
    EXPECT_EQ(picture_match::DifferentPixels(arranged, full), 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Arrange, ::testing::ValuesIn(kArrangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
    const char* name;
    int penWidth;
    std::function<void(CDC*)> draw;
};

// The points lie within the 100 by 200 pixels the test scans.
const POINT kPolygon[] = {{49, 135}, {47, 173}, {65, 118}, {50, 156}};
void ThePolygon(CDC* dc) { dc->Polygon(kPolygon, 4); }
void ThePolygonBackwards(CDC* dc) {
    POINT backwards[4];
    std::reverse_copy(std::begin(kPolygon), std::end(kPolygon), backwards);
    dc->Polygon(backwards, 4);
}
void AnEllipse(CDC* dc) { dc->Ellipse(12, 20, 38, 42); }
// The box's corners come in reversed order; the flat ellipse below is only two pixels high.
void AnEllipseRightToLeft(CDC* dc) { dc->Ellipse(38, 20, 12, 42); }
void AnEllipseBottomUp(CDC* dc) { dc->Ellipse(12, 42, 38, 20); }
void AFlatEllipseReversed(CDC* dc) { dc->Ellipse(38, 20, 12, 22); }

const ShapeCase kShapeCases[] = {
    {"PolygonThinPen", 0, ThePolygon},
    {"PolygonOnePixelPen", 1, ThePolygonBackwards},
    {"PolygonPenOf2", 2, ThePolygon},
    {"PolygonPenOf3", 3, ThePolygon},
    {"PolygonPenOf3Backwards", 3, ThePolygonBackwards},
    {"PolygonPenOf7", 7, ThePolygon},
    {"EllipseThinPen", 0, AnEllipse},
    {"EllipseRightToLeft", 0, AnEllipseRightToLeft},
    {"EllipseBottomUp", 1, AnEllipseBottomUp},
    {"FlatEllipseReversed", 0, AFlatEllipseReversed},
    {"EllipsePenOf3", 3, AnEllipse},
    {"EllipsePenOf6RightToLeft", 6, AnEllipseRightToLeft},
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ClientShapes : public Wnd, public ::testing::WithParamInterface<ShapeCase> {};

// What a client DC draws is on the screen when the DC is released, whatever
// its pen and whichever way round its points or box come.
TEST_P(ClientShapes, ReachTheScreenWhole) {
    LogWnd* w = open();
    QWidget* client = w->GetClientWidget();
    QCoreApplication::processEvents();
    // A width of 0 asks for the thinnest pen.
    CPen pen(PS_SOLID, GetParam().penWidth, RGB(0, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    {
        CClientDC dc(w);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        GetParam().draw(&dc);
        // The old pen and brush go back before the DC is released.
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    CClientDC look(w);
    int drawn = 0, notShown = 0;
    for (int y = 0; y < 200; y++) {
        for (int x = 0; x < 100; x++) {
            const COLORREF picture = look.GetPixel(x, y);
            const QRgb screen = OnScreen(client, x, y);
            drawn += picture != RGB(255, 255, 255);
            // Every pixel the client area holds must equal what the screen shows; the alpha byte
            // plays no part.
            notShown += picture != RGB(qRed(screen), qGreen(screen), qBlue(screen));
        }
    }
    // Something was drawn, so a blank picture cannot pass.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(notShown, 0);
}

INSTANTIATE_TEST_SUITE_P(PensAndBoxes, ClientShapes, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wnd, TheMouseInTheClientAreaComesWithButtonsAndClientPoints) {
    LogWnd* w = open();
    QWidget* client = w->GetClientWidget();
    drain(w);
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mousePress(client, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseRelease(client, Qt::RightButton, Qt::ShiftModifier, QPoint(30, 40));
    Log log;
    for (const std::string& e : drain(w)) {
        // Moves are dropped, so only the button messages are compared.
        if (e.rfind("move", 0) != 0) log.push_back(e);
    }
    // The flags are the buttons and keys held: 1 while the left button is down, 6 for the right
    // button with Shift, 4 for Shift alone after its release.
    EXPECT_EQ(log, (Log{"ldown 1 10,20", "lup 0 10,20", "rdown 6 30,40", "rup 4 30,40"}));
}

}  // namespace
