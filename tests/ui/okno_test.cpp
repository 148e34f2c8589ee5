// What both simulation windows share (OknoSymulacji): the scroll rule and
// the timer intervals on their own.
#include "ui/okno.h"

#include <gtest/gtest.h>

namespace {

constexpr double kViewStep = 0.15707963;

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

}  // namespace
