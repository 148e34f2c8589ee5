// The surface window as the user meets it: opening it from the menu and the
// toolbar, its first picture, the scroll bars, the animation states and
// their menu entries, Show, sizes, and what happens without timers or
// memory.
#include "ui/malowani.h"

#include <gtest/gtest.h>

#include "platform/gdi_p.h"
#include "tests/alloc_counter.h"
#include "tests/ui/app_fixture.h"

namespace {

constexpr double kViewStep = 0.15707963;
constexpr const char* kNoTimers = "Not enough timers available for this window.";

class Paint : public AppFixture {
protected:
    Malowanie* open() {
        EXPECT_TRUE(choose("&File", ID_NEW_PAINT));
        Malowanie* w = active<Malowanie>();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(client(w)));
        }
        return w;
    }
    // A value of psi that every time step changes.
    static double psi(Malowanie* w) { return w->_pPakiet->_pFi->at(20, 20).re; }
};

TEST_F(Paint, NewPaintFromTheMenuOrTheToolbarOpensAWindowWithItsOwnMenu) {
    Malowanie* first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sub(first)->windowTitle(), "Malowanie");
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Options", "&View", "&Window", "&Help"}));
    EXPECT_EQ(itemsOf("&Options"),
              (QStringList{"Go", "Stop", "Show", "-", "Fast", "Slow", "-", "Barrier"}));
    EXPECT_EQ(itemsOf("&File"), (QStringList{"New paint", "New net", "-", "E&xit"}));

    clickButton(0);
    Malowanie* second = active<Malowanie>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(openWindows(), 2);
    EXPECT_EQ(first->m_hMenuShared, second->m_hMenuShared);  // one menu for the kind
    EXPECT_EQ(client(second)->cursor().shape(), Qt::UpArrowCursor);
}

TEST_F(Paint, TheFirstPictureIsAtTheBuiltInAnglesWithTheThumbsAt32And36) {
    Malowanie* w = open();
    ASSERT_NE(w->_pPakiet, nullptr);
    EXPECT_EQ(w->_pPakiet->_alfa, 1.256);  // not 8 steps of the bar
    EXPECT_EQ(w->_pPakiet->_beta, 0.628);
    EXPECT_EQ(bar(w, SB_VERT)->value(), 32);
    EXPECT_EQ(bar(w, SB_HORZ)->value(), 36);
    EXPECT_EQ(w->_width, client(w)->width() + 1);
    EXPECT_EQ(w->_height, client(w)->height() + 1);
    EXPECT_EQ(w->_pPakiet->Width(), w->_width / 2 * 2);
    // Black outlines on white, on the screen before any tick.
    EXPECT_GT(count(w, RGB(0, 0, 0)), 1000);
    EXPECT_GT(count(w, RGB(255, 255, 255)), 1000);
    EXPECT_TRUE(shows(w, w->_bmp));
}

struct ScrollCase {
    const char* name;
    int nBar;
    QStyle::SubControl part;          // clicked, unless the bar's menu entry is given
    int from;                         // the step before
    int to;                           // the step after
    const char* menuEntry = nullptr;  // where the thumb leaves no trough to click
};

class Scrolls : public Paint, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scrolls, AClickSetsTheStepTheThumbAndTheAngleAndRedrawsTwice) {
    const ScrollCase& c = GetParam();
    Malowanie* w = open();
    int& step = c.nBar == SB_VERT ? w->_stepA : w->_stepB;
    step = c.from;  // arranged directly; the click is what is tested
    w->SetScrollPos(c.nBar, 40 - c.from);
    int paints = 0;
    EventCounter counter(client(w), QEvent::Paint, &paints);
    if (c.menuEntry) {
        ChooseFromScrollBarMenu(bar(w, c.nBar), c.menuEntry);
    } else {
        clickPart(bar(w, c.nBar), c.part);
    }
    EXPECT_EQ(step, c.to);
    EXPECT_EQ(bar(w, c.nBar)->value(), 40 - c.to);
    EXPECT_EQ(bar(w, c.nBar)->sliderPosition(), 40 - c.to);
    const double angle = c.nBar == SB_VERT ? w->_pPakiet->_alfa : w->_pPakiet->_beta;
    EXPECT_EQ(angle, double(c.to) * kViewStep);
    // The move, then the end of scrolling (the menu's own closing paints too).
    if (!c.menuEntry) {
        EXPECT_EQ(paints, 2);
    }
}

// The vertical bar's top end is step 40; "up" raises the step.
INSTANTIATE_TEST_SUITE_P(
    Table, Scrolls,
    ::testing::Values(ScrollCase{"LineUp8", SB_VERT, QStyle::SC_ScrollBarSubLine, 8, 9},
                      ScrollCase{"LineUpAt40", SB_VERT, QStyle::SC_ScrollBarSubLine, 40, 0},
                      ScrollCase{"LineDownAt0", SB_VERT, QStyle::SC_ScrollBarAddLine, 0, 40},
                      ScrollCase{"LineDown8", SB_VERT, QStyle::SC_ScrollBarAddLine, 8, 7},
                      ScrollCase{"PageUp34", SB_VERT, QStyle::SC_ScrollBarSubPage, 34, 39},
                      ScrollCase{"PageUp35", SB_VERT, QStyle::SC_ScrollBarSubPage, 35, 5},
                      ScrollCase{"PageUp38", SB_VERT, QStyle::SC_ScrollBarSubPage, 38, 2},
                      ScrollCase{"PageUp40", SB_VERT, {}, 40, 0, "Page up"},
                      ScrollCase{"PageDown6", SB_VERT, QStyle::SC_ScrollBarAddPage, 6, 1},
                      ScrollCase{"PageDown5", SB_VERT, QStyle::SC_ScrollBarAddPage, 5, 35},
                      ScrollCase{"PageDown2", SB_VERT, QStyle::SC_ScrollBarAddPage, 2, 38},
                      ScrollCase{"PageDown0", SB_VERT, {}, 0, 40, "Page down"},
                      ScrollCase{"Top", SB_VERT, {}, 8, 40, "Top"},
                      ScrollCase{"Bottom", SB_VERT, {}, 8, 0, "Bottom"},
                      ScrollCase{"LeftArrowAt40", SB_HORZ, QStyle::SC_ScrollBarSubLine, 40, 0},
                      ScrollCase{"RightPage4", SB_HORZ, QStyle::SC_ScrollBarAddPage, 4, 36}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

TEST_F(Paint, DraggingTheThumbSetsTheStepFromItsPositionAndThePictureFollows) {
    Malowanie* w = open();
    QScrollBar* b = bar(w, SB_VERT);
    int paints = 0;
    EventCounter counter(client(w), QEvent::Paint, &paints);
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

TEST_F(Paint, TheStatesDriveTheEnablingAndTheTimer) {
    Malowanie* w = open();
    const auto entries = [&] {
        return std::vector<bool>{
            enabled("&Options", ID_PAINT_GO), enabled("&Options", ID_PAINT_STOP),
            enabled("&Options", ID_PAINT_FAST), enabled("&Options", ID_PAINT_SLOW),
            enabled("&Options", ID_PAINT_SHOW)};
    };
    using E = std::vector<bool>;
    // Running slow: Go disabled, Slow disabled.
    EXPECT_EQ(entries(), (E{false, true, true, false, true}));
    EXPECT_FALSE(choose("&Options", ID_PAINT_GO));

    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));  // running fast
    EXPECT_EQ(entries(), (E{false, true, false, true, true}));
    const double before = psi(w);
    QTRY_VERIFY_WITH_TIMEOUT(psi(w) != before, 1000);  // ticks every 10 ms

    ASSERT_TRUE(choose("&Options", ID_PAINT_STOP));  // stopped fast
    EXPECT_EQ(entries(), (E{true, false, false, true, true}));
    const double stopped = psi(w);
    QTest::qWait(100);
    EXPECT_EQ(psi(w), stopped);

    ASSERT_TRUE(choose("&Options", ID_PAINT_GO));  // running fast again
    EXPECT_EQ(w->_slow, 0);
    QTRY_VERIFY_WITH_TIMEOUT(psi(w) != stopped, 1000);

    ASSERT_TRUE(choose("&Options", ID_PAINT_SLOW));  // running slow
    EXPECT_EQ(entries(), (E{false, true, true, false, true}));
    ASSERT_TRUE(choose("&Options", ID_PAINT_STOP));  // stopped slow
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));  // Fast from stopped: runs
    EXPECT_EQ(w->_running, 1);
    EXPECT_EQ(w->_slow, 0);
    ASSERT_TRUE(choose("&Options", ID_PAINT_STOP));
    ASSERT_TRUE(choose("&Options", ID_PAINT_SLOW));  // Slow from stopped fast: runs slow
    EXPECT_EQ(entries(), (E{false, true, true, false, true}));
}

TEST_F(Paint, WindowsRunApartAndANewOneStartsSlow) {
    Malowanie* a = open();
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    Malowanie* b = open();
    EXPECT_EQ(b->_slow, 1);
    EXPECT_EQ(b->_running, 1);
    ASSERT_TRUE(choose("&Options", ID_PAINT_STOP));  // b, the active one
    EXPECT_EQ(a->_running, 1);
    EXPECT_EQ(a->_slow, 0);
    const double stoppedB = psi(b), runningA = psi(a);
    QTRY_VERIFY_WITH_TIMEOUT(psi(a) != runningA, 1000);
    EXPECT_EQ(psi(b), stoppedB);
}

TEST_F(Paint, FourWindowsTileAndAllAnimate) {
    std::vector<Malowanie*> windows;
    for (int i = 0; i < 4; ++i) {
        windows.push_back(open());
        ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    }
    ASSERT_TRUE(choose("&Window", ID_WINDOW_TILE_HORZ));
    for (Malowanie* w : windows) {
        EXPECT_EQ(w->_width, client(w)->width() + 1);  // resized by the tiling
        const double before = psi(w);
        QTRY_VERIFY_WITH_TIMEOUT(psi(w) != before, 1000);
    }
}

TEST_F(Paint, TheFirstTickComesAboutASecondAfterOpening) {
    Malowanie* w = open();
    const double first = psi(w);
    QTest::qWait(300);  // well before the first second is up
    EXPECT_EQ(psi(w), first);
    QTRY_VERIFY_WITH_TIMEOUT(psi(w) != first, 3000);
}

TEST_F(Paint, ShowDrawsEightyPicturesAndLeavesAnglesThumbsAndTimerAlone) {
    Malowanie* w = open();
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    const double alfa = w->_pPakiet->_alfa, beta = w->_pPakiet->_beta;
    int paints = 0;
    EventCounter counter(client(w), QEvent::Paint, &paints);
    const double before = psi(w);
    ASSERT_TRUE(choose("&Options", ID_PAINT_SHOW));
    EXPECT_EQ(psi(w), before);                     // no tick fell between the pictures
    EXPECT_EQ(paints, 80);                         // each on the screen at once
    EXPECT_NEAR(w->_pPakiet->_alfa, alfa, 1e-12);  // a full turn, up to rounding
    EXPECT_NEAR(w->_pPakiet->_beta, beta, 1e-12);
    EXPECT_EQ(bar(w, SB_VERT)->value(), 32);
    EXPECT_EQ(bar(w, SB_HORZ)->value(), 36);
    QTRY_VERIFY_WITH_TIMEOUT(psi(w) != before, 1000);  // the ticks go on
}

TEST_F(Paint, MinimisingGivesAOnePixelPictureAndRestoringRebuildsIt) {
    Malowanie* w = open();
    const int width = w->_width, height = w->_height;
    sub(w)->showMinimized();
    QTRY_COMPARE(w->_width, 1);
    EXPECT_EQ(w->_height, 1);
    EXPECT_EQ(AfxBitmapImage(w->_bmp).size(), QSize(1, 1));
    sub(w)->showNormal();
    QTRY_COMPARE(w->_width, width);
    EXPECT_EQ(w->_height, height);
    EXPECT_EQ(AfxBitmapImage(w->_bmp).size(), QSize(width, height));
    EXPECT_GT(count(w, RGB(0, 0, 0)), 1000);
}

TEST_F(Paint, NoTimerWhenOpeningShowsTheBoxAndOpensNoWindow) {
    AfxSetTimerLimit(0);
    MessageBoxLog boxes;
    EXPECT_TRUE(choose("&File", ID_NEW_PAINT));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, kNoTimers);
    EXPECT_EQ(boxes.boxes[0].caption, "MDI:Malowanie");
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(openWindows(), 0);
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&View", "&Help"}));
}

// Go, Fast and Slow that find no timer end the window.
class TimerLost : public Paint, public ::testing::WithParamInterface<UINT> {};

TEST_P(TimerLost, ShowsTheBoxAndEndsTheWindow) {
    Malowanie* w = open();
    Malowanie* other = open();
    ASSERT_TRUE(choose("&Options", GetParam() == ID_PAINT_SLOW ? ID_PAINT_FAST : ID_PAINT_STOP));
    AfxSetTimerLimit(0);
    MessageBoxLog boxes;
    ASSERT_TRUE(choose("&Options", GetParam()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, kNoTimers);
    EXPECT_EQ(boxes.boxes[0].caption, "MDI:Malowanie");
    EXPECT_EQ(openWindows(), 1);
    EXPECT_EQ(active<Malowanie>(), w);  // the other window stays
    (void)other;
}

INSTANTIATE_TEST_SUITE_P(Commands, TimerLost,
                         ::testing::Values(ID_PAINT_GO, ID_PAINT_FAST, ID_PAINT_SLOW));

TEST_F(Paint, AModelThatCannotBeBuiltIsReportedAndBuiltAtTheNextSize) {
    MessageBoxLog boxes;
    alloc_counter::FailArrayOfSize(50 * sizeof(Zespolona));  // a row of psi
    ASSERT_TRUE(choose("&File", ID_NEW_PAINT));
    alloc_counter::FailArrayOfSize(0);
    Malowanie* w = active<Malowanie>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Out of memory.");
    EXPECT_EQ(boxes.boxes[0].caption, "orvel2");
    EXPECT_EQ(w->_pPakiet, nullptr);

    // Scrolls, Show and ticks go on without it; Barrier has nothing to edit.
    clickPart(bar(w, SB_VERT), QStyle::SC_ScrollBarSubLine);
    EXPECT_EQ(w->_stepA, 9);
    EXPECT_EQ(bar(w, SB_VERT)->value(), 31);
    ASSERT_TRUE(choose("&Options", ID_PAINT_SHOW));
    bool barrierOpened = false;
    WhenModal(
        [&](QWidget* dialog) {
            barrierOpened = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
        200);
    ASSERT_TRUE(choose("&Options", ID_PAINT_BARRIER));
    QTest::qWait(300);
    EXPECT_FALSE(barrierOpened);
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    QTest::qWait(50);
    EXPECT_EQ(w->_pPakiet, nullptr);

    sub(w)->resize(sub(w)->size() + QSize(10, 10));
    QTRY_VERIFY(w->_pPakiet != nullptr);
    EXPECT_EQ(w->_pPakiet->Width(), w->_width / 2 * 2);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(Paint, WindowsKeepTickingWhileTheAboutBoxIsOpen) {
    Malowanie* w = open();
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    const double before = psi(w);
    bool ticked = false;
    WhenModal([&](QWidget* about) {
        ticked = QTest::qWaitFor([&] { return psi(w) != before; }, 1000);
        QTest::keyClick(about, Qt::Key_Escape);
    });
    ASSERT_TRUE(choose("&Help", ID_APP_ABOUT));
    EXPECT_TRUE(ticked);
}

TEST_F(Paint, ClosingAWindowEndsItsAnimationAndTheOthersKeepTheMenu) {
    Malowanie* a = open();
    Malowanie* b = open();
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    sub(b)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindows(), 1);
    EXPECT_EQ(active<Malowanie>(), a);
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&Options", "&View", "&Window", "&Help"}));
    QTest::qWait(50);  // no tick reaches the closed window (the sanitizer would see it)
}

TEST_F(Paint, AWindowCannotBeClosedWhileADialogIsOpen) {
    Malowanie* w = open();
    int windowsDuringTheDialog = -1;
    WhenModal([&](QWidget* about) {
        sub(w)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windowsDuringTheDialog = openWindows();
        QTest::keyClick(about, Qt::Key_Escape);
    });
    ASSERT_TRUE(choose("&Help", ID_APP_ABOUT));
    EXPECT_EQ(windowsDuringTheDialog, 1);
    sub(w)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindows(), 0);
}

}  // namespace
