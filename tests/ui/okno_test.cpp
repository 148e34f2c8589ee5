// What both simulation windows share (OknoSymulacji): the scroll rule and
// the timer intervals on their own, then each window case run on each kind,
// the surface window and the stereo window: opening it, its first picture,
// the scroll bars, the animation states and their menu entries, Show,
// sizes, closing, and what happens without timers or memory.
#include "ui/okno.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/gdi_p.h"
#include "tests/alloc_counter.h"
#include "tests/ui/okno_fixture.h"

namespace {

constexpr double kViewStep = 0.15707963;
constexpr const char* kNoTimers = "Not enough timers available for this window.";

// ---- the rules on their own

struct StepCase {
    UINT nSBCode;
    int from;   // the step before
    UINT nPos;  // the thumb position that comes with the code
    int to;     // the step after
};

TEST(NewViewStep, FollowsTheScrollTable) {
    const StepCase cases[] = {
        {SB_LINEUP, 8, 0, 9},
        {SB_LINEUP, 39, 0, 40},
        {SB_LINEUP, 40, 0, 0},
        {SB_LINEUP, 8, 17, 9},  // nPos counts only for the thumb
        {SB_LINEDOWN, 8, 0, 7},
        {SB_LINEDOWN, 1, 0, 0},
        {SB_LINEDOWN, 0, 0, 40},
        {SB_PAGEUP, 0, 0, 5},
        {SB_PAGEUP, 34, 0, 39},
        {SB_PAGEUP, 35, 0, 5},
        {SB_PAGEUP, 38, 0, 2},
        {SB_PAGEUP, 40, 0, 0},
        {SB_PAGEDOWN, 40, 0, 35},
        {SB_PAGEDOWN, 6, 0, 1},
        {SB_PAGEDOWN, 5, 0, 35},
        {SB_PAGEDOWN, 2, 0, 38},
        {SB_PAGEDOWN, 0, 0, 40},
        {SB_THUMBPOSITION, 8, 0, 40},
        {SB_THUMBPOSITION, 8, 10, 30},
        {SB_THUMBPOSITION, 8, 40, 0},
        {SB_THUMBPOSITION, 8, 41, 0},
        {SB_THUMBPOSITION, 8, 0xFFFFFFFF, 0},
        {SB_THUMBTRACK, 8, 25, 15},
        {SB_THUMBTRACK, 8, 100, 0},
        {SB_TOP, 8, 0, 40},
        {SB_TOP, 40, 0, 40},
        {SB_BOTTOM, 8, 0, 0},
        {SB_BOTTOM, 0, 0, 0},
        {SB_ENDSCROLL, 8, 3, 8},
        {SB_ENDSCROLL, 40, 0, 40},
        {9, 17, 0, 17},  // an unknown code leaves the step
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(ZasadyOkna::NewViewStep(c.nSBCode, c.from, c.nPos), c.to)
            << "code " << c.nSBCode << ", step " << c.from << ", thumb " << c.nPos;
    }
}

TEST(ZasadyOkna, SpeedsThumbsAndAnglesFollowTheBuiltInValues) {
    EXPECT_EQ(ZasadyOkna::Interval(1), 1000u);  // slow
    EXPECT_EQ(ZasadyOkna::Interval(0), 10u);    // fast
    EXPECT_EQ(ZasadyOkna::ThumbOf(8), 32);
    EXPECT_EQ(ZasadyOkna::ThumbOf(4), 36);
    EXPECT_EQ(ZasadyOkna::ThumbOf(40), 0);
    EXPECT_EQ(ZasadyOkna::ThumbOf(0), 40);
    EXPECT_EQ(ZasadyOkna::AngleOf(9), 9.0 * kViewStep);
    EXPECT_NE(ZasadyOkna::AngleOf(8), 1.256);  // the built-in angles are not whole steps
    EXPECT_NE(ZasadyOkna::AngleOf(4), 0.628);
}

// ---- the windows, each case on each kind

template <class Kind>
class Okno : public WindowFixture<Kind> {
protected:
    using Window = typename Kind::Window;

    // A new window whose model could not be built: the model's allocation
    // of a row of psi runs out of memory, which is reported.
    Window* openWithoutModel(MessageBoxLog& boxes) {
        const size_t before = boxes.boxes.size();
        alloc_counter::FailArrayOfSize(50 * sizeof(Zespolona));
        EXPECT_TRUE(this->choose("&File", Kind::kNew));
        alloc_counter::FailArrayOfSize(0);
        Window* w = this->template active<Window>();
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        EXPECT_EQ(w->_pPakiet, nullptr);
        EXPECT_EQ(boxes.boxes.size(), before + 1);
        return w;
    }
    // The window's next size, which builds its model.
    void resize(Window* w) {
        this->sub(w)->resize(this->sub(w)->size() + QSize(10, 10));
        QTRY_VERIFY(w->_pPakiet != nullptr);
    }
};

using Kinds = ::testing::Types<PaintKind, NetKind>;
TYPED_TEST_SUITE(Okno, Kinds, KindName);

TYPED_TEST(Okno, OpensFromTheMenuOrTheToolbarWithTheKindsOwnMenu) {
    using Window = typename TypeParam::Window;
    Window* first = this->open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(this->sub(first)->windowTitle(), TypeParam::kTitle);
    EXPECT_EQ(this->menuTitles(), (QStringList{"&File", "&Options", "&View", "&Window", "&Help"}));
    EXPECT_EQ(this->itemsOf("&Options"), TypeParam::Options());
    EXPECT_EQ(this->itemsOf("&File"), (QStringList{"New paint", "New net", "-", "E&xit"}));

    this->clickButton(TypeParam::kButton);
    Window* second = this->template active<Window>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(this->openWindows(), 2);
    EXPECT_EQ(first->m_hMenuShared, second->m_hMenuShared);  // one menu for the kind
    EXPECT_EQ(this->client(second)->cursor().shape(), Qt::UpArrowCursor);
}

TYPED_TEST(Okno, TheFirstPictureIsAtTheBuiltInAnglesWithTheThumbsAt32And36) {
    auto* w = this->open();
    ASSERT_NE(w->_pPakiet, nullptr);
    EXPECT_EQ(w->_pPakiet->_alfa, 1.256);  // not 8 steps of the bar
    EXPECT_EQ(w->_pPakiet->_beta, 0.628);
    EXPECT_EQ(this->bar(w, SB_VERT)->value(), 32);
    EXPECT_EQ(this->bar(w, SB_HORZ)->value(), 36);
    EXPECT_EQ(w->_width, this->client(w)->width() + 1);
    EXPECT_EQ(w->_height, this->client(w)->height() + 1);
    EXPECT_EQ(w->_pPakiet->Width(), w->_width / 2 * 2);
    for (CBitmap* b : TypeParam::Bitmaps(w)) {
        EXPECT_EQ(AfxBitmapImage(*b).size(), QSize(w->_width, w->_height));
    }
    // On the screen before any tick.
    EXPECT_GT(this->count(w, TypeParam::kInk), 100);
    EXPECT_TRUE(this->shows(w, TypeParam::Shown(w)));
}

struct ScrollCase {
    const char* name;
    int nBar;
    QStyle::SubControl part;          // clicked, unless the bar's menu entry is given
    int from;                         // the step before
    int to;                           // the step after
    const char* menuEntry = nullptr;  // where the thumb leaves no trough to click
};

// The vertical bar's top end is step 40; "up" raises the step.
const ScrollCase kScrolls[] = {
    {"LineUp8", SB_VERT, QStyle::SC_ScrollBarSubLine, 8, 9},
    {"LineUpAt40", SB_VERT, QStyle::SC_ScrollBarSubLine, 40, 0},
    {"LineDownAt0", SB_VERT, QStyle::SC_ScrollBarAddLine, 0, 40},
    {"LineDown8", SB_VERT, QStyle::SC_ScrollBarAddLine, 8, 7},
    {"PageUp34", SB_VERT, QStyle::SC_ScrollBarSubPage, 34, 39},
    {"PageUp35", SB_VERT, QStyle::SC_ScrollBarSubPage, 35, 5},
    {"PageUp38", SB_VERT, QStyle::SC_ScrollBarSubPage, 38, 2},
    {"PageUp40", SB_VERT, {}, 40, 0, "Page up"},
    {"PageDown6", SB_VERT, QStyle::SC_ScrollBarAddPage, 6, 1},
    {"PageDown5", SB_VERT, QStyle::SC_ScrollBarAddPage, 5, 35},
    {"PageDown2", SB_VERT, QStyle::SC_ScrollBarAddPage, 2, 38},
    {"PageDown0", SB_VERT, {}, 0, 40, "Page down"},
    {"Top", SB_VERT, {}, 8, 40, "Top"},
    {"Bottom", SB_VERT, {}, 8, 0, "Bottom"},
    {"LeftArrowAt40", SB_HORZ, QStyle::SC_ScrollBarSubLine, 40, 0},
    {"RightPage4", SB_HORZ, QStyle::SC_ScrollBarAddPage, 4, 36},
};

TYPED_TEST(Okno, AClickSetsTheStepTheThumbAndTheAngleAndRedrawsTwice) {
    auto* w = this->open();
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.stop));  // no tick redraws meanwhile
    for (const ScrollCase& c : kScrolls) {
        SCOPED_TRACE(c.name);
        int& step = c.nBar == SB_VERT ? w->_stepA : w->_stepB;
        step = c.from;  // arranged directly; the click is what is tested
        w->SetScrollPos(c.nBar, 40 - c.from);
        QScrollBar* b = this->bar(w, c.nBar);
        int paints = 0;
        EventCounter counter(this->client(w), QEvent::Paint, &paints);
        if (c.menuEntry) {
            ChooseFromScrollBarMenu(b, c.menuEntry);
        } else {
            this->clickPart(b, c.part);
        }
        EXPECT_EQ(step, c.to);
        EXPECT_EQ(b->value(), 40 - c.to);
        EXPECT_EQ(b->sliderPosition(), 40 - c.to);
        const double angle = c.nBar == SB_VERT ? w->_pPakiet->_alfa : w->_pPakiet->_beta;
        EXPECT_EQ(angle, double(c.to) * kViewStep);
        // The move, then the end of scrolling (the menu's own closing paints too).
        if (!c.menuEntry) {
            EXPECT_EQ(paints, 2);
        }
        EXPECT_TRUE(this->shows(w, TypeParam::Shown(w)));
    }
}

TYPED_TEST(Okno, DraggingTheThumbSetsTheStepFromItsPositionAndThePictureFollows) {
    auto* w = this->open();
    QScrollBar* b = this->bar(w, SB_VERT);
    int paints = 0;
    EventCounter counter(this->client(w), QEvent::Paint, &paints);
    const QPoint thumb = ScrollBarPart(b, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, thumb);
    QTest::mouseMove(b, thumb - QPoint(0, b->height() / 4));
    const int p = b->sliderPosition();
    ASSERT_LT(p, 32);
    EXPECT_EQ(w->_stepA, 40 - p);  // during the drag already
    EXPECT_GE(paints, 1);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, thumb - QPoint(0, b->height() / 4));
    EXPECT_EQ(w->_stepA, 40 - p);
    EXPECT_EQ(b->value(), p);
    EXPECT_EQ(w->_pPakiet->_alfa, double(40 - p) * kViewStep);
}

// Running fast, a tick comes well within half a second; running slow, none
// comes for 300 ms after the timer is set.
TYPED_TEST(Okno, TheStatesDriveTheEnablingAndTheTimer) {
    using K = TypeParam;
    auto* w = this->open();
    const auto entries = [&] {
        return std::vector<bool>{this->enabled("&Options", K::kCommand.go),
                                 this->enabled("&Options", K::kCommand.stop),
                                 this->enabled("&Options", K::kCommand.fast),
                                 this->enabled("&Options", K::kCommand.slow),
                                 this->enabled("&Options", K::kCommand.show)};
    };
    const auto ticksFast = [&] {
        const double before = this->psi(w);
        return QTest::qWaitFor([&] { return this->psi(w) != before; }, 500);
    };
    const auto waitsSlow = [&] {
        const double before = this->psi(w);
        QTest::qWait(300);
        return this->psi(w) == before;
    };
    using E = std::vector<bool>;
    const E runningSlow{false, true, true, false, true};
    const E runningFast{false, true, false, true, true};
    const E stoppedFast{true, false, false, true, true};
    const E stoppedSlow{true, false, true, false, true};

    EXPECT_EQ(entries(), runningSlow);
    EXPECT_FALSE(this->choose("&Options", K::kCommand.go));

    ASSERT_TRUE(this->choose("&Options", K::kCommand.fast));  // running slow -> running fast
    EXPECT_EQ(entries(), runningFast);
    EXPECT_TRUE(ticksFast());

    ASSERT_TRUE(this->choose("&Options", K::kCommand.stop));  // -> stopped fast
    EXPECT_EQ(entries(), stoppedFast);
    const double stopped = this->psi(w);
    QTest::qWait(100);
    EXPECT_EQ(this->psi(w), stopped);

    ASSERT_TRUE(this->choose("&Options", K::kCommand.go));  // stopped fast -> running fast
    EXPECT_EQ(w->_slow, 0);
    EXPECT_EQ(entries(), runningFast);
    EXPECT_TRUE(ticksFast());

    ASSERT_TRUE(this->choose("&Options", K::kCommand.slow));  // running fast -> running slow
    EXPECT_EQ(entries(), runningSlow);
    EXPECT_TRUE(waitsSlow());

    ASSERT_TRUE(this->choose("&Options", K::kCommand.stop));  // -> stopped slow
    EXPECT_EQ(entries(), stoppedSlow);
    ASSERT_TRUE(this->choose("&Options", K::kCommand.go));  // stopped slow -> running slow
    EXPECT_EQ(entries(), runningSlow);
    EXPECT_TRUE(waitsSlow());

    ASSERT_TRUE(this->choose("&Options", K::kCommand.stop));
    ASSERT_TRUE(this->choose("&Options", K::kCommand.fast));  // stopped slow -> running fast
    EXPECT_EQ(w->_running, 1);
    EXPECT_EQ(w->_slow, 0);
    EXPECT_TRUE(ticksFast());

    ASSERT_TRUE(this->choose("&Options", K::kCommand.stop));
    ASSERT_TRUE(this->choose("&Options", K::kCommand.slow));  // stopped fast -> running slow
    EXPECT_EQ(entries(), runningSlow);
    EXPECT_TRUE(waitsSlow());
}

TYPED_TEST(Okno, WindowsRunApartAndANewOneStartsSlow) {
    auto* a = this->open();
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.fast));
    auto* b = this->open();
    EXPECT_EQ(b->_slow, 1);
    EXPECT_EQ(b->_running, 1);
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.stop));  // b, the active one
    EXPECT_EQ(a->_running, 1);
    EXPECT_EQ(a->_slow, 0);
    const double stoppedB = this->psi(b), runningA = this->psi(a);
    QTRY_VERIFY_WITH_TIMEOUT(this->psi(a) != runningA, 1000);
    EXPECT_EQ(this->psi(b), stoppedB);
}

TYPED_TEST(Okno, FourWindowsTileAndAllAnimate) {
    std::vector<typename TypeParam::Window*> windows;
    for (int i = 0; i < 4; ++i) {
        windows.push_back(this->open());
        ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.fast));
    }
    ASSERT_TRUE(this->choose("&Window", ID_WINDOW_TILE_HORZ));
    for (auto* w : windows) {
        EXPECT_EQ(w->_width, this->client(w)->width() + 1);  // resized by the tiling
        const double before = this->psi(w);
        QTRY_VERIFY_WITH_TIMEOUT(this->psi(w) != before, 1000);
    }
}

// The time of the last look that found no tick yet is a lower bound of the
// first tick's, however slowly the machine runs.
TYPED_TEST(Okno, TheFirstTickComesAboutASecondAfterOpening) {
    QElapsedTimer sinceOpening;
    sinceOpening.start();
    auto* w = this->open();
    const double first = this->psi(w);
    qint64 noTickYet = 0;
    const bool ticked = QTest::qWaitFor(
        [&] {
            if (this->psi(w) != first) return true;
            noTickYet = sinceOpening.elapsed();
            return false;
        },
        10000);
    EXPECT_TRUE(ticked);
    EXPECT_GE(noTickYet, 500) << "a tick came within half a second of opening";
}

TYPED_TEST(Okno, ShowDrawsEightyPicturesAndLeavesAnglesThumbsAndTimerAlone) {
    auto* w = this->open();
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.fast));
    const double alfa = w->_pPakiet->_alfa, beta = w->_pPakiet->_beta;
    int paints = 0;
    EventCounter counter(this->client(w), QEvent::Paint, &paints);
    const double before = this->psi(w);
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.show));
    EXPECT_EQ(this->psi(w), before);               // no tick fell between the pictures
    EXPECT_EQ(paints, 80);                         // each on the screen at once
    EXPECT_NEAR(w->_pPakiet->_alfa, alfa, 1e-12);  // a full turn, up to rounding
    EXPECT_NEAR(w->_pPakiet->_beta, beta, 1e-12);
    EXPECT_EQ(this->bar(w, SB_VERT)->value(), 32);
    EXPECT_EQ(this->bar(w, SB_HORZ)->value(), 36);
    EXPECT_TRUE(this->shows(w, TypeParam::Shown(w)));
    QTRY_VERIFY_WITH_TIMEOUT(this->psi(w) != before, 1000);  // the ticks go on
}

// Every size rebuilds every bitmap of the window, releasing the old ones.
TYPED_TEST(Okno, MinimisingGivesOnePixelPicturesAndRestoringRebuildsThem) {
    auto* w = this->open();
    const int width = w->_width, height = w->_height;
    const int gdi = AfxGetGdiObjectCount();
    this->sub(w)->showMinimized();
    QTRY_COMPARE(w->_width, 1);
    EXPECT_EQ(w->_height, 1);
    for (CBitmap* b : TypeParam::Bitmaps(w)) EXPECT_EQ(AfxBitmapImage(*b).size(), QSize(1, 1));
    EXPECT_EQ(AfxGetGdiObjectCount(), gdi);
    this->sub(w)->showNormal();
    QTRY_COMPARE(w->_width, width);
    EXPECT_EQ(w->_height, height);
    for (CBitmap* b : TypeParam::Bitmaps(w)) {
        EXPECT_EQ(AfxBitmapImage(*b).size(), QSize(width, height));
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), gdi);
    EXPECT_GT(this->count(w, TypeParam::kInk), 100);
    EXPECT_TRUE(this->shows(w, TypeParam::Shown(w)));
}

TYPED_TEST(Okno, NoTimerWhenOpeningShowsTheBoxAndOpensNoWindow) {
    AfxSetTimerLimit(0);
    MessageBoxLog boxes;
    EXPECT_TRUE(this->choose("&File", TypeParam::kNew));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, kNoTimers);
    EXPECT_EQ(boxes.boxes[0].caption, TypeParam::kCaption);
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(this->openWindows(), 0);
    EXPECT_EQ(this->menuTitles(), (QStringList{"&File", "&View", "&Help"}));
}

// Beside two windows of this kind, one of the other kind is active; a new
// window of this kind that finds no timer leaves it active.
TYPED_TEST(Okno, AWindowThatFailsToOpenLeavesTheActiveWindowAsItWas) {
    using Other = std::conditional_t<std::is_same_v<TypeParam, PaintKind>, NetKind, PaintKind>;
    this->open();
    ASSERT_TRUE(this->choose("&File", Other::kNew));
    CMDIChildWnd* middle = this->frame()->MDIGetActive();
    this->open();
    ASSERT_TRUE(this->chooseEntry("&Window", QStringLiteral("&2 ") + Other::kTitle));
    ASSERT_EQ(this->frame()->MDIGetActive(), middle);
    const QString title = this->main()->windowTitle();
    ASSERT_EQ(title, QStringLiteral("orvel2 - ") + Other::kTitle);
    AfxSetTimerLimit(0);
    MessageBoxLog boxes;
    EXPECT_TRUE(this->choose("&File", TypeParam::kNew));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AfxSetTimerLimit(this->timerLimit);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(this->openWindows(), 3);
    EXPECT_EQ(this->frame()->MDIGetActive(), middle);
    EXPECT_EQ(this->main()->windowTitle(), title);
}

// Go, Fast and Slow that find no timer end the window.
TYPED_TEST(Okno, NoTimerAtGoFastOrSlowShowsTheBoxAndEndsTheWindow) {
    using K = TypeParam;
    const std::pair<const char*, UINT> commands[] = {
        {"Go", K::kCommand.go}, {"Fast", K::kCommand.fast}, {"Slow", K::kCommand.slow}};
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        auto* w = this->open();
        this->open();  // the window that loses its timer
        // Slow is enabled only fast, Go only stopped; Fast is tried stopped too.
        const UINT before = command == K::kCommand.slow ? K::kCommand.fast : K::kCommand.stop;
        ASSERT_TRUE(this->choose("&Options", before));
        const int windows = this->openWindows();
        AfxSetTimerLimit(0);
        MessageBoxLog boxes;
        ASSERT_TRUE(this->choose("&Options", command));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxSetTimerLimit(this->timerLimit);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, kNoTimers);
        EXPECT_EQ(boxes.boxes[0].caption, K::kCaption);
        EXPECT_EQ(this->openWindows(), windows - 1);
        EXPECT_EQ(this->template active<typename K::Window>(), w);  // the other window stays
    }
}

TYPED_TEST(Okno, AModelThatCannotBeBuiltIsReportedAndBuiltAtTheNextSize) {
    MessageBoxLog boxes;
    auto* w = this->openWithoutModel(boxes);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Out of memory.");
    EXPECT_EQ(boxes.boxes[0].caption, "orvel2");

    // Scrolls, Show and ticks go on without it; Barrier has nothing to edit.
    this->clickPart(this->bar(w, SB_VERT), QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(w->_stepA, 9);
    EXPECT_EQ(this->bar(w, SB_VERT)->value(), 31);
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.show));
    bool barrierOpened = false;
    WhenModal(
        [&](QWidget* dialog) {
            barrierOpened = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        200);
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.barrier));
    QTest::qWait(300);
    EXPECT_FALSE(barrierOpened);
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.fast));
    QTest::qWait(50);
    EXPECT_EQ(w->_pPakiet, nullptr);

    this->resize(w);
    EXPECT_EQ(w->_pPakiet->Width(), w->_width / 2 * 2);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    for (CBitmap* b : TypeParam::Bitmaps(w)) {
        EXPECT_EQ(AfxBitmapImage(*b).size(), QSize(w->_width, w->_height));
    }
    EXPECT_TRUE(this->shows(w, TypeParam::Shown(w)));
}

// A model built late shows what its thumbs show: the angle of every bar
// scrolled before it existed is that bar's step (a model there from the
// start would hold the same); a bar never scrolled keeps the built-in angle.
struct LateCase {
    const char* name;
    std::vector<std::pair<int, QStyle::SubControl>> clicks;  // bar and part, in order
    int stepA, stepB;                                        // the steps they leave
    bool scrolledA, scrolledB;
};

TYPED_TEST(Okno, AModelBuiltLateTakesTheAngleOfEveryScrolledBar) {
    const LateCase cases[] = {
        {"NoScroll", {}, 8, 4, false, false},
        {"Vertical", {{SB_VERT, QStyle::SC_ScrollBarSubLine}}, 9, 4, true, false},
        {"Horizontal", {{SB_HORZ, QStyle::SC_ScrollBarAddPage}}, 8, 36, false, true},
        {"Both",
         {{SB_VERT, QStyle::SC_ScrollBarSubLine}, {SB_HORZ, QStyle::SC_ScrollBarAddPage}},
         9,
         36,
         true,
         true},
        // Back at step 8, but scrolled: 8 steps, not 1.256.
        {"VerticalThereAndBack",
         {{SB_VERT, QStyle::SC_ScrollBarSubLine}, {SB_VERT, QStyle::SC_ScrollBarAddLine}},
         8,
         4,
         true,
         false},
    };
    MessageBoxLog boxes;
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = this->openWithoutModel(boxes);
        ASSERT_NE(w, nullptr);
        for (const auto& [nBar, part] : c.clicks) this->clickPart(this->bar(w, nBar), part);
        ASSERT_EQ(w->_stepA, c.stepA);
        ASSERT_EQ(w->_stepB, c.stepB);
        this->resize(w);
        EXPECT_EQ(this->bar(w, SB_VERT)->value(), 40 - c.stepA);
        EXPECT_EQ(this->bar(w, SB_HORZ)->value(), 40 - c.stepB);
        EXPECT_EQ(w->_pPakiet->_alfa, c.scrolledA ? double(c.stepA) * kViewStep : 1.256);
        EXPECT_EQ(w->_pPakiet->_beta, c.scrolledB ? double(c.stepB) * kViewStep : 0.628);
    }
}

TYPED_TEST(Okno, WindowsKeepTickingWhileTheAboutBoxIsOpen) {
    auto* w = this->open();
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.fast));
    const double before = this->psi(w);
    bool ticked = false;
    WhenModal([&](QWidget* about) {
        ticked = QTest::qWaitFor([&] { return this->psi(w) != before; }, 1000);
        QTest::keyClick(about, Qt::Key_Escape);
    });
    ASSERT_TRUE(this->choose("&Help", ID_APP_ABOUT));
    EXPECT_TRUE(ticked);
}

// Closing frees the window's bitmaps (and its model, which the sanitizer
// build checks).
TYPED_TEST(Okno, ClosingAWindowEndsItsAnimationAndTheOthersKeepTheMenu) {
    using Window = typename TypeParam::Window;
    Window* a = this->open();
    const int gdi = AfxGetGdiObjectCount();
    Window* b = this->open();
    EXPECT_EQ(AfxGetGdiObjectCount(), gdi + int(TypeParam::Bitmaps(b).size()));
    ASSERT_TRUE(this->choose("&Options", TypeParam::kCommand.fast));
    this->sub(b)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(this->openWindows(), 1);
    EXPECT_EQ(this->template active<Window>(), a);
    EXPECT_EQ(AfxGetGdiObjectCount(), gdi);
    EXPECT_EQ(this->menuTitles(), (QStringList{"&File", "&Options", "&View", "&Window", "&Help"}));
    QTest::qWait(50);  // no tick reaches the closed window (the sanitizer would see it)
}

TYPED_TEST(Okno, AWindowCannotBeClosedWhileADialogIsOpen) {
    auto* w = this->open();
    int windowsDuringTheDialog = -1;
    WhenModal([&](QWidget* about) {
        this->sub(w)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windowsDuringTheDialog = this->openWindows();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    ASSERT_TRUE(this->choose("&Help", ID_APP_ABOUT));
    EXPECT_EQ(windowsDuringTheDialog, 1);
    this->sub(w)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(this->openWindows(), 0);
}

}  // namespace
