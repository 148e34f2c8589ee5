/*
 * Tests PakietSiatka3d's stereo model through RecordingDC objects that append every GDI call to
 * one shared log, so the order of calls across the left, right and screen DCs can be checked. Each
 * test builds the model with BuiltIn's fixed parameters, usually sizes it with SetSize, and then
 * calls Draw or Show. Some tests set the model's fields directly and call Project. Pixel tests
 * read the DCs back with GetPixel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/pomoc.h"
#include "recording_dc.h"

namespace {

// COLORREF is laid out as 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kBlack = 0;

std::unique_ptr<PakietSiatka3d> BuiltIn() {
    return std::make_unique<PakietSiatka3d>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0,
                                            566.0, 0.75);
}

TEST(PakietSiatka3d, BuiltInModel) {
    auto m = BuiltIn();
    EXPECT_EQ(m->_leftColor, kRed);
    EXPECT_EQ(m->_rightColor, kBlue);
    EXPECT_EQ(m->_leftFill, kBlack);
    EXPECT_EQ(m->_rightFill, kBlack);
    EXPECT_EQ(m->_persp, 1800.0);
    EXPECT_EQ(m->_perspHalf, 900.0);
    EXPECT_EQ(m->_ix0, 25);
    EXPECT_EQ(m->_iy0, 25);
    EXPECT_EQ(m->_order, 12);
    EXPECT_DOUBLE_EQ(m->_hz, 9.6);
    ASSERT_TRUE(m->_pRow);
    EXPECT_EQ(m->_pRow->_n, 49);
}

TEST(PakietSiatka3d, ColourSettersKeepTheLowEightBits) {
    struct Case {
        bool left;
        int r, g, b;
        COLORREF stored;
    };
    // Each channel keeps its low eight bits: 300 gives 0x2C, −1 gives 0xFF and 256 gives 0x00,
    // packed as 0x00FF2C. The other eye's colour and both fills stay unchanged.
    const Case cases[] = {
        {true, 0, 0, 255, 0xFF0000},
        {false, 255, 0, 0, 0x0000FF},
        {true, 300, -1, 256, 0x00FF2C},
        {false, 1, 2, 3, 0x030201},
    };
    for (const Case& c : cases) {
        auto m = BuiltIn();
        if (c.left) {
            m->SetLeftColor(c.r, c.g, c.b);
            EXPECT_EQ(m->_leftColor, c.stored);
            EXPECT_EQ(m->_rightColor, kBlue);
        } else {
            m->SetRightColor(c.r, c.g, c.b);
            EXPECT_EQ(m->_rightColor, c.stored);
            EXPECT_EQ(m->_leftColor, kRed);
        }
        EXPECT_EQ(m->_leftFill, kBlack);
        EXPECT_EQ(m->_rightFill, kBlack);
    }
}

TEST(PakietSiatka3d, ProjectShiftsEachEye) {
    struct Case {
        double x, y, z, eye;
        int px, py;
    };
    // At z = 0 the expected values fit 2·x ± 15, truncated toward zero. For example, −3.25 gives
    // −6.5 − 15 = −21.5 → −21 and −6.5 + 15 = 8.5 → 8, and 7.3 gives 14. At z = 900 both eyes give
    // (10, 7).
    const Case cases[] = {
        {10.0, 7.3, 0.0, -15.0, 5, 14},   {10.0, 7.3, 0.0, 15.0, 35, 14},
        {-3.25, 0.0, 0.0, -15.0, -21, 0}, {-3.25, 0.0, 0.0, 15.0, 8, 0},
        {10.0, 7.3, 900.0, -15.0, 10, 7}, {10.0, 7.3, 900.0, 15.0, 10, 7},
    };
    auto m = BuiltIn();
    for (const Case& c : cases) {
        m->_x = c.x, m->_y = c.y, m->_z = c.z, m->_eye = c.eye;
        const Punkt p = m->Project();
        EXPECT_EQ(p.x, c.px) << c.x << ", " << c.y << ", " << c.z << " eye " << c.eye;
        EXPECT_EQ(p.y, c.py) << c.x << ", " << c.y << ", " << c.z << " eye " << c.eye;
    }
    // A point at z = −900 must project to a value that IsBehindEye recognises.
    m->_x = 1.0, m->_y = 1.0, m->_z = -900.0, m->_eye = 15.0;
    EXPECT_TRUE(IsBehindEye(m->Project()));
}

TEST(PakietSiatka3d, SetSizeFigures) {
    auto m = BuiltIn();
    m->SetSize(501, 481);
    // 501 × 481 gives the centre (250, 240) and a 500 × 480 picture. _hz changes from the built-in
    // 9.6 to 96.2, while _order stays 12.
    EXPECT_EQ(m->_cx, 250);
    EXPECT_EQ(m->_cy, 240);
    EXPECT_EQ(m->Width(), 500);
    EXPECT_EQ(m->Height(), 480);
    EXPECT_NEAR(m->_hz, 96.2, 1e-12);
    EXPECT_EQ(m->_order, 12);
}

// Three recording DCs of the window's picture size, logging into one list.
struct StereoDCs {
    // log is declared first, so it already exists when the three DCs are constructed with its
    // address.
    std::vector<DrawCall> log;
    RecordingDC left{&log, 501, 481}, right{&log, 501, 481}, screen{&log, 501, 481};
};

TEST(PakietSiatka3d, DrawMakesTwoImagesOrsThemAndCopies) {
    auto m = BuiltIn();
    m->SetSize(501, 481);
    StereoDCs dcs;
    // The initial selections, checked at the end to show that Draw reselects them.
    CPen* leftPen = dcs.left.GetCurrentPen();
    CBrush* leftBrush = dcs.left.GetCurrentBrush();
    CPen* rightPen = dcs.right.GetCurrentPen();
    CBrush* rightBrush = dcs.right.GetCurrentBrush();
    m->Draw(&dcs.left, &dcs.right, &dcs.screen);

    const std::vector<DrawCall>& log = dcs.log;
    const size_t cells = 47 * 47;
    // Two PatBlt clears, 47 × 47 = 2209 polygons per image and two blits make 4 + 4418 = 4422
    // calls. The right image starts at index 2210, and the blits are at 4420 and 4421.
    ASSERT_EQ(log.size(), 4 + 2 * cells);
    EXPECT_EQ(log[0].kind, DrawCall::kPatBlt);
    EXPECT_EQ(log[0].dc, &dcs.left);
    EXPECT_EQ(log[0].rop, BLACKNESS);
    EXPECT_EQ(log[0].width, 500);
    EXPECT_EQ(log[0].height, 480);
    for (size_t n = 1; n <= cells; n++) {
        ASSERT_EQ(log[n].kind, DrawCall::kPolygon);
        EXPECT_EQ(log[n].dc, &dcs.left);
        EXPECT_EQ(log[n].pen, kRed);
        EXPECT_EQ(log[n].brush, kBlack);
    }
    EXPECT_EQ(log[cells + 1].kind, DrawCall::kPatBlt);
    EXPECT_EQ(log[cells + 1].dc, &dcs.right);
    EXPECT_EQ(log[cells + 1].rop, BLACKNESS);
    for (size_t n = cells + 2; n <= 2 * cells + 1; n++) {
        ASSERT_EQ(log[n].kind, DrawCall::kPolygon);
        EXPECT_EQ(log[n].dc, &dcs.right);
        EXPECT_EQ(log[n].pen, kBlue);
        EXPECT_EQ(log[n].brush, kBlack);
    }
    const DrawCall& paint = log[2 * cells + 2];
    EXPECT_EQ(paint.kind, DrawCall::kBitBlt);
    EXPECT_EQ(paint.dc, &dcs.right);
    EXPECT_EQ(paint.source, &dcs.left);
    EXPECT_EQ(paint.rop, SRCPAINT);
    const DrawCall& copy = log[2 * cells + 3];
    EXPECT_EQ(copy.dc, &dcs.screen);
    EXPECT_EQ(copy.source, &dcs.right);
    EXPECT_EQ(copy.rop, SRCCOPY);
    EXPECT_EQ(copy.width, 500);

    // The two images are seen from different eyes.
    EXPECT_NE(log[1].points[0].x, log[cells + 2].points[0].x);
    EXPECT_EQ(log[1].points[0].y, log[cells + 2].points[0].y);
    // Draw leaves _eye at +15.
    EXPECT_EQ(m->_eye, 15.0);
    EXPECT_EQ(dcs.left.GetCurrentPen(), leftPen);
    EXPECT_EQ(dcs.left.GetCurrentBrush(), leftBrush);
    EXPECT_EQ(dcs.right.GetCurrentPen(), rightPen);
    EXPECT_EQ(dcs.right.GetCurrentBrush(), rightBrush);
}

TEST(PakietSiatka3d, StereoFrameIsRedBlueMagentaOnBlack) {
    auto m = BuiltIn();
    m->SetSize(501, 481);
    for (int n = 0; n < 5; n++) m->Step();
    StereoDCs dcs;
    // The screen starts white, so column 500, outside Width(), shows that the copy covers only 500
    // × 480.
    dcs.screen.PatBlt(0, 0, 501, 481, WHITENESS);
    m->Draw(&dcs.left, &dcs.right, &dcs.screen);

    std::set<COLORREF> leftColours, frameColours;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 500; x++) {
            leftColours.insert(dcs.left.GetPixel(x, y));
            const COLORREF c = dcs.right.GetPixel(x, y);
            frameColours.insert(c);
            // Inside the picture, the screen matches the ORed frame pixel for pixel.
            ASSERT_EQ(dcs.screen.GetPixel(x, y), c) << x << ", " << y;
        }
    EXPECT_EQ(leftColours, (std::set<COLORREF>{kBlack, kRed}));
    // The left image is red on black; the frame adds blue, and magenta where the two overlap.
    EXPECT_EQ(frameColours, (std::set<COLORREF>{kBlack, kRed, kBlue, kMagenta}));
    EXPECT_EQ(dcs.screen.GetPixel(500, 100), RGB(255, 255, 255));  // beyond Width()
}

TEST(PakietSiatka3d, EmptyPictureTouchesNoDc) {
    auto m = BuiltIn();
    // A height of 1 leaves no picture, and neither Draw nor Show then makes any call.
    m->SetSize(501, 1);
    StereoDCs dcs;
    m->Draw(&dcs.left, &dcs.right, &dcs.screen);
    m->Show(&dcs.left, &dcs.right, &dcs.screen, 2);
    EXPECT_TRUE(dcs.log.empty());
}

TEST(PakietSiatka3d, ShowDrawsEveryFrameStereoAndReturns) {
    auto m = BuiltIn();
    m->SetSize(101, 101);
    const double a0 = m->_alfa, b0 = m->_beta;
    StereoDCs dcs;
    m->Show(&dcs.left, &dcs.right, &dcs.screen, 40);
    // Show with 40 makes 80 blits to the screen and 80 into right, and afterwards both angles are
    // back where they started.
    EXPECT_EQ(CallsOf(dcs.log, DrawCall::kBitBlt, &dcs.screen).size(), 80u);
    EXPECT_EQ(CallsOf(dcs.log, DrawCall::kBitBlt, &dcs.right).size(), 80u);
    EXPECT_NEAR(m->_alfa, a0, 1e-9);
    EXPECT_NEAR(m->_beta, b0, 1e-9);
    dcs.log.clear();
    // An argument of 0 draws nothing.
    m->Show(&dcs.left, &dcs.right, &dcs.screen, 0);
    EXPECT_TRUE(dcs.log.empty());
}

TEST(PakietSiatka3d, SurfaceCrossingTheEyePlaneIsDrawnSafely) {
    auto m = BuiltIn();
    m->SetSize(4001, 4001);
    // Tilts the large surface so that part of it crosses the eye's plane. Draw must skip some of
    // the 2209 cells yet still draw others and make the one copy to the screen.
    m->SetAngleB(PI_2 - 0.3);
    std::vector<DrawCall> log;
    RecordingDC left(&log, 300, 300), right(&log, 300, 300), screen(&log, 300, 300);
    m->Draw(&left, &right, &screen);
    const size_t drawn = CallsOf(log, DrawCall::kPolygon, &left).size();
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 47u * 47u);
    EXPECT_EQ(CallsOf(log, DrawCall::kBitBlt, &screen).size(), 1u);
}

}  // namespace
