#include "ui/offscreen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_log;
std::map<const CBitmap*, std::string> g_names;  // the test's bitmaps
std::vector<const void*> g_dcs;                 // in the order they were made

// A memory DC that logs what is done to it: its number (in the order the
// DCs were made), then the call; a bitmap it selects is named, "own" for
// the one it held when made.
class LoggingDC : public CDC {
public:
    BOOL CreateCompatibleDC(CDC* pDC) {
        g_dcs.push_back(this);
        const BOOL made = CDC::CreateCompatibleDC(pDC);
        _pOwn = GetCurrentBitmap();
        Log("create");
        return made;
    }
    CBitmap* SelectObject(CBitmap* pBitmap) {
        Log("select " + (pBitmap == _pOwn ? "own" : g_names[pBitmap]));
        return CDC::SelectObject(pBitmap);
    }
    BOOL DeleteDC() {
        Log("delete");
        return CDC::DeleteDC();
    }

private:
    void Log(const std::string& call) const {
        int number = 0;
        while (g_dcs[number] != this) ++number;
        g_log.push_back("dc" + std::to_string(number) + " " + call);
    }
    CBitmap* _pOwn = nullptr;
};

class OffscreenDCsTest : public ::testing::Test {
protected:
    OffscreenDCsTest() {
        _left.CreateCompatibleBitmap(nullptr, 4, 3);
        _right.CreateCompatibleBitmap(nullptr, 4, 3);
        g_names = {{&_left, "left"}, {&_right, "right"}};
        g_log.clear();
        g_dcs.clear();
    }

    // The colour of the bitmap's pixel (1, 1), read through a DC of its own:
    // which works only while no other DC holds the bitmap.
    static COLORREF PixelOf(CBitmap* pBitmap) {
        CDC reader;
        reader.CreateCompatibleDC(nullptr);
        if (!reader.SelectObject(pBitmap)) return CLR_INVALID;
        return reader.GetPixel(1, 1);
    }

    CBitmap _left;
    CBitmap _right;
};

TEST_F(OffscreenDCsTest, EachDCGetsItsBitmapThenGivesItBackAndIsDeletedInOrder) {
    {
        OffscreenDCs<2, LoggingDC> dcs(nullptr, {&_left, &_right});
        g_log.push_back("draw");
        EXPECT_EQ(dcs[0]->GetCurrentBitmap(), &_left);
        EXPECT_EQ(dcs[1]->GetCurrentBitmap(), &_right);
    }
    const std::vector<std::string> expected = {
        "dc0 create",     "dc0 select left", "dc1 create",     "dc1 select right", "draw",
        "dc0 select own", "dc0 delete",      "dc1 select own", "dc1 delete"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(OffscreenDCsTest, ABitmapIsHeldOnlyWhileTheScopeDraws) {
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int objects = AfxGetGdiObjectCount();
    {
        OffscreenDCs dcs(&screen, std::array<CBitmap*, 2>{&_left, &_right});
        EXPECT_EQ(PixelOf(&_left), CLR_INVALID) << "held by its DC while drawing";
        EXPECT_EQ(PixelOf(&_right), CLR_INVALID);
        dcs[0]->PatBlt(0, 0, 4, 3, WHITENESS);
    }
    EXPECT_EQ(PixelOf(&_left), RGB(255, 255, 255)) << "drawn, and free afterwards";
    EXPECT_EQ(PixelOf(&_right), RGB(0, 0, 0));
    EXPECT_EQ(AfxGetGdiObjectCount(), objects) << "the DCs' own objects released";
}

}  // namespace
