// The surface window's own picture: black outlines on white. What it shares
// with the stereo window is tested on both kinds in okno_test.cpp.
#include "ui/malowani.h"

#include <gtest/gtest.h>

#include "tests/ui/okno_fixture.h"

namespace {

using Paint = WindowFixture<PaintKind>;

TEST_F(Paint, TheFirstPictureIsBlackOutlinesOnWhiteOnTheScreenBeforeAnyTick) {
    Malowanie* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_GT(count(w, RGB(0, 0, 0)), 1000);
    EXPECT_GT(count(w, RGB(255, 255, 255)), 1000);
    EXPECT_TRUE(shows(w, w->_bmp));
}

}  // namespace
