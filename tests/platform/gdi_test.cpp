/*
 * Tests for the GDI-style drawing layer, which draws through device contexts onto bitmaps or onto
 * pictures owned by the caller. The GdiTest fixture and WhitePicture each select a white bitmap
 * into a memory DC, so that single pixels can be read back with GetPixel or AfxBitmapImage.
 * SurfaceDC draws onto a QImage owned by the test and records the area of each call in OnDrawn.
 * Some calls are painted with an open QPainter and some are written straight into the rows, and
 * several tests check that both kinds land in call order. Other tests check that both kinds match
 * QPainter's own output.
 */
#include "platform/gdi.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/gdi_p.h"
#include "tests/picture_match.h"

namespace {

using picture_match::Shape;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// One pixel to check: its x and y position and the COLORREF that GetPixel must return there.
struct PixelCase {
    int x;
    int y;
    COLORREF expected;
};

// A memory DC holding a white 40 × 40 bitmap.
class GdiTest : public ::testing::Test {
protected:
    // The ASSERTs stop a test here if the bitmap or DC cannot be made, so no test body runs
    // without a 40 × 40 surface.
    void SetUp() override {
        ASSERT_TRUE(_bmp.CreateCompatibleBitmap(nullptr, 40, 40));
        ASSERT_TRUE(_dc.CreateCompatibleDC(nullptr));
        // SelectObject hands back the DC's default bitmap. It is kept in _oldBmp so that tests can
        // deselect _bmp, which ends painting and frees it for other DCs.
        _oldBmp = _dc.SelectObject(&_bmp);
        ASSERT_NE(_oldBmp, nullptr);
        // A compatible bitmap starts black, so the fixture whitens it, and every colour a test
        // expects is measured against white.
        _dc.PatBlt(0, 0, 40, 40, WHITENESS);
    }

    // Uses EXPECT rather than ASSERT, so every mismatching pixel in the list is reported with its
    // coordinates, not just the first.
    void ExpectPixels(const std::vector<PixelCase>& cases) {
        for (const PixelCase& c : cases) {
            EXPECT_EQ(_dc.GetPixel(c.x, c.y), c.expected) << "at (" << c.x << ", " << c.y << ")";
        }
    }

    // Red pen and blue brush selected for the shape tests.
    void SelectRedPenBlueBrush() {
        _dc.SelectObject(&_redPen);
        _dc.SelectObject(&_blueBrush);
    }

    CBitmap _bmp;
    CDC _dc;
    CBitmap* _oldBmp = nullptr;
    CPen _redPen{PS_SOLID, 0, kRed};
    CBrush _blueBrush{kBlue};
};

// A memory DC on its own white width × height bitmap.
struct WhitePicture {
    // The return values are not checked here; the tests that use this helper rely on the later
    // drawing calls and the pixel comparisons to show a failure.
    WhitePicture(int width, int height) {
        bmp.CreateCompatibleBitmap(nullptr, width, height);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bmp);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }
    CBitmap bmp;
    CDC dc;
};

// A DC on a picture that the test owns, the way a window supplies one.
class SurfaceDC : public CDC {
public:
    // Passing the picture to CDC makes it the DC's surface in place of a selected bitmap.
    explicit SurfaceDC(QImage* surface) : CDC(surface) {}
    std::vector<QRect> drawn;

protected:
    // RECT's right and bottom are exclusive and QRect's corner points are inclusive, hence the
    // minus one: RECT {0, 0, 10, 10} becomes QRect(QPoint(0, 0), QPoint(9, 9)), which equals
    // QRect(0, 0, 10, 10).
    void OnDrawn(const RECT& area) override {
        drawn.push_back(
            QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
    }
};

TEST(GdiDefaults, FreshMemoryDcHoldsBlackPenWhiteBrushAndOnePixelBitmap) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_NE(dc.GetCurrentPen(), nullptr);
    EXPECT_EQ(dc.GetCurrentPen()->GetColor(), kBlack);
    EXPECT_EQ(dc.GetCurrentPen()->GetWidth(), 0);
    ASSERT_NE(dc.GetCurrentBrush(), nullptr);
    EXPECT_EQ(dc.GetCurrentBrush()->GetColor(), kWhite);
    ASSERT_NE(dc.GetCurrentBitmap(), nullptr);
    // The default bitmap is 1 × 1, so (0, 0) is its only pixel and (1, 0) lies off it.
    EXPECT_EQ(AfxBitmapImage(*dc.GetCurrentBitmap()).size(), QSize(1, 1));
    EXPECT_EQ(dc.GetPixel(1, 0), CLR_INVALID);
}

TEST(GdiDefaults, DefaultPenAndBrushDrawBlackOutlineWhiteInside) {
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(nullptr, 10, 10);  // starts black
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    dc.PatBlt(0, 0, 10, 10, WHITENESS);
    const POINT square[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}, {1, 1}};
    ASSERT_TRUE(dc.Polygon(square, 5));
    EXPECT_EQ(dc.GetPixel(1, 4), kBlack);
    EXPECT_EQ(dc.GetPixel(4, 4), kWhite);
}

// A DC that was never created has no surface: each drawing call fails, and the pixel calls return
// CLR_INVALID.
TEST(GdiDefaults, DcWithoutSurfaceDrawsNothing) {
    CDC dc;
    const POINT line[] = {{0, 0}, {5, 5}};
    EXPECT_FALSE(dc.PatBlt(0, 0, 5, 5, WHITENESS));
    EXPECT_FALSE(dc.Polygon(line, 2));
    EXPECT_FALSE(dc.Ellipse(0, 0, 5, 5));
    EXPECT_EQ(dc.SetPixel(0, 0, kRed), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
}

TEST(GdiBitmap, CreateCompatibleBitmapSizes) {
    struct Case {
        int w, h;
        BOOL ok;
        QSize size;
    };
    // A 0 × 0 request succeeds with a 1 × 1 picture, while a negative width fails and leaves no
    // handle.
    const Case cases[] = {
        {501, 481, TRUE, QSize(501, 481)},
        {0, 0, TRUE, QSize(1, 1)},
        {-1, 10, FALSE, QSize()},
    };
    for (const Case& c : cases) {
        CBitmap bmp;
        EXPECT_EQ(bmp.CreateCompatibleBitmap(nullptr, c.w, c.h), c.ok) << c.w << " x " << c.h;
        // A handle exists exactly when creation succeeded.
        EXPECT_EQ(bmp.GetSafeHandle() != nullptr, c.ok == TRUE);
        if (c.ok) {
            EXPECT_EQ(AfxBitmapImage(bmp).size(), c.size);
            EXPECT_EQ(AfxBitmapImage(bmp).format(), QImage::Format_RGB32);
            // A new bitmap's first pixel is black, as the picture starts black.
            EXPECT_EQ(AfxBitmapImage(bmp).pixel(0, 0), qRgb(0, 0, 0));
        }
    }
}

TEST_F(GdiTest, PolygonOutlinesWithPenAndFillsWithBrush) {
    SelectRedPenBlueBrush();
    // The closing point repeats the first, and the outline covers the right and bottom edges at
    // 12. Contrast this with Ellipse, which stops one short of its box.
    const POINT square[] = {{2, 2}, {12, 2}, {12, 12}, {2, 12}, {2, 2}};
    ASSERT_TRUE(_dc.Polygon(square, 5));
    ExpectPixels({
        {2, 2, kRed},   // corner
        {12, 7, kRed},  // right edge belongs to the outline
        {7, 12, kRed},  // bottom edge too
        {2, 7, kRed},
        {7, 7, kBlue},  // inside
        {3, 3, kBlue},
        {11, 11, kBlue},
        {13, 7, kWhite},  // outside
        {1, 7, kWhite},
        {7, 13, kWhite},
    });
}

TEST_F(GdiTest, PolygonFillsByOddEvenRule) {
    SelectRedPenBlueBrush();
    // An outer and an inner square traced the same way round: the inner one
    // is wound twice, so the odd-even rule leaves it unfilled.
    const POINT twice[] = {{0, 0},   {30, 0},  {30, 30}, {0, 30},  {0, 0},
                           {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
    ASSERT_TRUE(_dc.Polygon(twice, 10));
    // (10, 15) lies on the inner square's left edge, so it takes the pen colour even though the
    // inner area is left unfilled.
    ExpectPixels({{15, 15, kWhite}, {5, 25, kBlue}, {25, 5, kBlue}, {10, 15, kRed}});
}

TEST_F(GdiTest, PolygonIsClippedToTheBitmap) {
    SelectRedPenBlueBrush();
    // The vertices lie millions of pixels off the bitmap, and the triangle covers it. For example,
    // its right edge at y = 39 sits near x = 2,000,000, so all four corners of the bitmap fall
    // inside and are filled blue.
    const POINT huge[] = {{-4000000, -4000000}, {4000000, -4000000}, {0, 4000000}};
    ASSERT_TRUE(_dc.Polygon(huge, 3));
    ExpectPixels({{0, 0, kBlue}, {39, 0, kBlue}, {20, 39, kBlue}, {39, 39, kBlue}});
    const POINT tooFew[] = {{1, 1}};
    // A polygon needs at least two points; a single point is refused.
    EXPECT_FALSE(_dc.Polygon(tooFew, 1));
}

TEST_F(GdiTest, EllipseFitsItsBoxWithoutRightAndBottomEdges) {
    SelectRedPenBlueBrush();
    ASSERT_TRUE(_dc.Ellipse(10, 10, 20, 20));
    ExpectPixels({
        {10, 14, kRed},  // leftmost column
        {19, 14, kRed},  // rightmost column: the box's right edge minus one
        {14, 10, kRed},
        {14, 19, kRed},
        {20, 14, kWhite},  // the box's right and bottom edges stay clear
        {14, 20, kWhite},
        {14, 14, kBlue},   // inside
        {10, 10, kWhite},  // box corner, outside the ellipse
    });
}

// A box given from any corner to the one across draws the same ellipse.
TEST_F(GdiTest, EllipseDrawsTheSameWhicheverCornersItsBoxComesFrom) {
    SelectRedPenBlueBrush();
    ASSERT_TRUE(_dc.Ellipse(5, 8, 31, 23));
    // copy() takes a separate picture, so later drawing on _bmp cannot change the reference.
    const QImage expected = AfxBitmapImage(_bmp).copy();
    // Each RECT swaps left with right, top with bottom, or both, of the box drawn above.
    const RECT corners[] = {{31, 8, 5, 23}, {5, 23, 31, 8}, {31, 23, 5, 8}};
    for (const RECT& r : corners) {
        SCOPED_TRACE(testing::Message()
                     << r.left << "," << r.top << " " << r.right << "," << r.bottom);
        // Whitens the bitmap again before each redraw, so a mismatch can only come from the
        // ellipse.
        _dc.PatBlt(0, 0, 40, 40, WHITENESS);
        ASSERT_TRUE(_dc.Ellipse(r.left, r.top, r.right, r.bottom));
        EXPECT_EQ(AfxBitmapImage(_bmp), expected);
    }
}

TEST_F(GdiTest, PatBltFillsWithWhiteOrBlack) {
    struct Case {
        DWORD rop;
        COLORREF colour;
    };
    // For each op, the 20 × 20 area at the origin is filled. The red pixel at (30, 30) lies
    // outside it and stays red, and (20, 5) is the first column past the area's right edge, so it
    // keeps its white.
    for (const Case& c : {Case{BLACKNESS, kBlack}, Case{WHITENESS, kWhite}}) {
        _dc.SetPixel(5, 5, kRed);
        _dc.SetPixel(30, 30, kRed);
        ASSERT_TRUE(_dc.PatBlt(0, 0, 20, 20, c.rop));
        ExpectPixels({{5, 5, c.colour}, {19, 19, c.colour}, {30, 30, kRed}, {20, 5, kWhite}});
    }
    _dc.SetPixel(5, 5, kRed);
    // SRCCOPY needs a source, so PatBlt refuses it and leaves (5, 5) untouched.
    EXPECT_FALSE(_dc.PatBlt(0, 0, 20, 20, SRCCOPY));  // not a pattern operation
    EXPECT_EQ(_dc.GetPixel(5, 5), kRed);
}

TEST_F(GdiTest, BitBltCopiesOrOrsChannelByChannel) {
    struct Case {
        DWORD rop;
        COLORREF src, dst, expected;
    };
    // SRCPAINT ORs each channel: 0x12|0x21 = 0x33, 0x30|0x03 = 0x33 and 0x0F|0xF0 = 0xFF. ORing
    // with black leaves the destination as it was.
    const Case cases[] = {
        {SRCCOPY, kRed, kBlue, kRed},
        {SRCPAINT, kRed, kBlue, RGB(255, 0, 255)},
        {SRCPAINT, RGB(0x12, 0x30, 0x0F), RGB(0x21, 0x03, 0xF0), RGB(0x33, 0x33, 0xFF)},
        {SRCPAINT, kBlack, RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    CBitmap srcBmp;
    srcBmp.CreateCompatibleBitmap(nullptr, 10, 10);
    CDC src;
    src.CreateCompatibleDC(nullptr);
    src.SelectObject(&srcBmp);
    for (const Case& c : cases) {
        src.SetPixel(3, 4, c.src);
        _dc.SetPixel(13, 24, c.dst);
        // The destination (10, 20) maps to source (0, 0), so source pixel (3, 4) lands on (13,
        // 24).
        ASSERT_TRUE(_dc.BitBlt(10, 20, 10, 10, &src, 0, 0, c.rop));
        EXPECT_EQ(_dc.GetPixel(13, 24), c.expected) << std::hex << c.rop;
    }
    // WHITENESS uses no source, so BitBlt refuses it; a null source DC is refused as well.
    EXPECT_FALSE(_dc.BitBlt(0, 0, 10, 10, &src, 0, 0, WHITENESS));
    EXPECT_FALSE(_dc.BitBlt(0, 0, 10, 10, nullptr, 0, 0, SRCCOPY));
}

TEST_F(GdiTest, BitBltIsClippedToSourceAndDestination) {
    CBitmap srcBmp;
    srcBmp.CreateCompatibleBitmap(nullptr, 10, 10);  // black
    CDC src;
    src.CreateCompatibleDC(nullptr);
    src.SelectObject(&srcBmp);
    // Source rectangle (-5, -5) .. (14, 14) lies partly off the source; the
    // target runs off the destination's right and bottom edges.
    ASSERT_TRUE(_dc.BitBlt(30, 30, 20, 20, &src, -5, -5, SRCCOPY));
    // The target (30, 30) maps to source (-5, -5), so destination x = 34 reads source x = -1,
    // which is off the source and stays white. x = 35 reads source 0, which is black. The target's
    // 20 pixels are cut at the destination's last column, 39.
    ExpectPixels({{34, 34, kWhite}, {35, 35, kBlack}, {39, 39, kBlack}, {29, 35, kWhite}});
}

// A copy within one bitmap reads the source as it was before the copy,
// where source and target overlap; a rectangle with a negative width or
// height fills as the same rectangle normalised.
TEST_F(GdiTest, OverlappingCopyAndNegativeSizes) {
    // Each pixel in the 10 × 10 corner gets a distinct colour, so a copied pixel can be traced to
    // its origin.
    const auto colour = [](int x, int y) { return RGB(x * 20, y * 20, 0); };
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++) _dc.SetPixel(x, y, colour(x, y));
    // The target (3, 2) overlaps the source (0, 0). If the copy read pixels it had already
    // overwritten, the shifted pixels would repeat colours instead of matching colour(x, y).
    ASSERT_TRUE(_dc.BitBlt(3, 2, 10, 10, &_dc, 0, 0, SRCCOPY));
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 10; x++)
            ASSERT_EQ(_dc.GetPixel(x + 3, y + 2), colour(x, y)) << x << ", " << y;
    // One bit a pixel along row 20, ORed one pixel to the right.
    const auto bit = [](int x) { return COLORREF(1) << x; };
    // bit(x) = 1 << x fills red for x < 8 and green for x from 8 to 11, so each pixel holds one
    // distinct bit.
    for (int x = 0; x < 12; x++) _dc.SetPixel(x, 20, bit(x));
    ASSERT_TRUE(_dc.BitBlt(1, 20, 10, 1, &_dc, 0, 20, SRCPAINT));
    // Each target pixel x + 1 held bit(x + 1) and is ORed with the untouched source bit(x).
    // Reading an already ORed source would pile up more bits.
    for (int x = 0; x < 10; x++) EXPECT_EQ(_dc.GetPixel(x + 1, 20), bit(x) | bit(x + 1)) << x;

    // The negative sizes normalise to columns 25–29 and rows 27–29, so (30, 30), (24, 28) and (27,
    // 26) lie just outside and stay white.
    ASSERT_TRUE(_dc.PatBlt(30, 30, -5, -3, BLACKNESS));
    ExpectPixels(
        {{25, 27, kBlack}, {29, 29, kBlack}, {24, 28, kWhite}, {30, 30, kWhite}, {27, 26, kWhite}});
}

// A surface in another format takes copies from a bitmap through QPainter.
TEST(GdiSurface, CopiesIntoOtherFormats) {
    WhitePicture source(8, 8);
    source.dc.SetPixel(2, 3, kRed);
    for (const QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        QImage picture(8, 8, format);
        picture.fill(Qt::blue);
        SurfaceDC dc(&picture);
        // With SRCPAINT, the red source pixel ORed with the blue ground gives magenta, and the
        // white source elsewhere ORs to white.
        ASSERT_TRUE(dc.BitBlt(0, 0, 8, 8, &source.dc, 0, 0, SRCPAINT));
        EXPECT_EQ(dc.GetPixel(2, 3), RGB(255, 0, 255)) << format;
        EXPECT_EQ(dc.GetPixel(5, 5), kWhite) << format;
    }
}

TEST_F(GdiTest, SetPixelAndGetPixelStayOnTheBitmap) {
    // Each position lies one step past an edge of the 40 × 40 bitmap. The expected field is unused
    // here, because both calls must return CLR_INVALID.
    const PixelCase outside[] = {{-1, 0, 0}, {0, -1, 0}, {40, 0, 0}, {0, 40, 0}};
    for (const PixelCase& c : outside) {
        EXPECT_EQ(_dc.SetPixel(c.x, c.y, kRed), CLR_INVALID);
        EXPECT_EQ(_dc.GetPixel(c.x, c.y), CLR_INVALID);
    }
    // SetPixel returns the colour it set.
    EXPECT_EQ(_dc.SetPixel(39, 39, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(_dc.GetPixel(39, 39), RGB(1, 2, 3));
}

TEST_F(GdiTest, SelectObjectReturnsWhatItReplaces) {
    CPen* defaultPen = _dc.GetCurrentPen();
    CBrush* defaultBrush = _dc.GetCurrentBrush();
    // Each SelectObject returns the object of the same kind that was selected before it. This lets
    // a caller restore the defaults by selecting the returned objects again.
    EXPECT_EQ(_dc.SelectObject(&_redPen), defaultPen);
    EXPECT_EQ(_dc.SelectObject(&_blueBrush), defaultBrush);
    CPen greenPen(PS_SOLID, 0, RGB(0, 255, 0));
    EXPECT_EQ(_dc.SelectObject(&greenPen), &_redPen);
    EXPECT_EQ(_dc.SelectObject(defaultPen), &greenPen);
    EXPECT_EQ(_dc.SelectObject(defaultBrush), &_blueBrush);
    // Selecting the default bitmap returns _bmp, and reselecting _bmp returns the default.
    EXPECT_EQ(_dc.SelectObject(_oldBmp), &_bmp);
    EXPECT_EQ(_dc.SelectObject(&_bmp), _oldBmp);

    // Objects not created are refused and change nothing.
    CPen noPen;
    CBrush noBrush;
    CBitmap noBitmap;
    EXPECT_EQ(_dc.SelectObject(&noPen), nullptr);
    EXPECT_EQ(_dc.SelectObject(&noBrush), nullptr);
    EXPECT_EQ(_dc.SelectObject(&noBitmap), nullptr);
    EXPECT_EQ(_dc.GetCurrentPen(), defaultPen);
    EXPECT_EQ(_dc.GetCurrentBitmap(), &_bmp);
    // A pen style the layer does not know is refused by CreatePen.
    EXPECT_FALSE(CPen().CreatePen(7, 0, kRed));
}

TEST_F(GdiTest, BitmapIsSelectedInOneDcAtATime) {
    CDC other;
    other.CreateCompatibleDC(&_dc);
    // _bmp is still selected in _dc, so another DC cannot select it.
    EXPECT_EQ(other.SelectObject(&_bmp), nullptr);
    EXPECT_FALSE(_bmp.DeleteObject());  // still selected in _dc
    _dc.SelectObject(_oldBmp);
    // Once _dc lets go of the bitmap, the other DC may select it.
    EXPECT_NE(other.SelectObject(&_bmp), nullptr);
}

TEST_F(GdiTest, PainterStaysOpenWhileTheBitmapIsSelected) {
    const POINT line[] = {{0, 0}, {10, 0}};
    _dc.Ellipse(20, 20, 30, 30);
    _dc.Polygon(line, 2);  // written straight into the rows, beside the painter
    _dc.PatBlt(30, 0, 5, 5, BLACKNESS);
    // Ellipse and PatBlt leave the painter open on the bitmap after they return.
    EXPECT_TRUE(AfxBitmapImage(_bmp).paintingActive());
    _dc.SelectObject(_oldBmp);
    // Deselecting the bitmap closes the painter, and the polygon written earlier is still in the
    // pixels.
    EXPECT_FALSE(AfxBitmapImage(_bmp).paintingActive());
    EXPECT_EQ(AfxBitmapImage(_bmp).pixel(5, 0), qRgb(0, 0, 0));
}

// Calls that QPainter paints and calls written straight into the rows, one
// over the other: each pixel shows the last call that covered it.
TEST_F(GdiTest, PaintedAndWrittenPixelsLandInCallOrder) {
    const COLORREF yellow = RGB(255, 255, 0), green = RGB(0, 128, 0);
    CBrush yellowBrush(yellow);
    CPen widePen(PS_SOLID, 3, green);
    SelectRedPenBlueBrush();
    const POINT big[] = {{4, 4}, {36, 4}, {36, 36}, {4, 36}};
    // These four points are not closed, and the polygon still draws a full outline and fill.
    _dc.Polygon(big, 4);                 // written
    _dc.PatBlt(0, 0, 8, 40, BLACKNESS);  // painted over its left part
    _dc.SelectObject(&yellowBrush);
    _dc.Ellipse(14, 14, 34, 34);  // painted over its middle
    _dc.SelectObject(&_blueBrush);
    const POINT small[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    _dc.Polygon(small, 4);         // written over the ellipse's corner
    _dc.SetPixel(15, 15, kWhite);  // written
    _dc.SelectObject(&widePen);
    const POINT bar[] = {{25, 2}, {25, 38}};
    // Two points with a wide pen make a green bar three pixels wide. It is centred on x = 25, so
    // it also covers x = 24, as the last check confirms.
    _dc.Polygon(bar, 2);  // a wide pen: painted over everything
    // Each position is covered last by a different call, so a wrong order between painted and
    // written drawing shows up as a wrong colour.
    ExpectPixels({
        {6, 20, kBlack},   // the PatBlt over the first polygon
        {12, 30, kBlue},   // the first polygon
        {28, 28, yellow},  // the ellipse over it
        {18, 18, kBlue},   // the second polygon over the ellipse
        {20, 17, kRed},    // its outline
        {15, 15, kWhite},  // the pixel set
        {25, 20, green},   // the wide pen
        {24, 30, green},
    });
}

// Polygons that the picture drawing, the previews and the dialogs never draw,
// and edge cases of those they do: each the same as QPainter's up to
// one-pixel shifts of lines.
TEST(GdiPolygon, MatchesQPainter) {
    struct Case {
        const char* name;
        std::vector<POINT> points;
    };
    // The cases include degenerate shapes, self-crossing outlines, and polygons that reach past
    // the 64 × 48 picture or lie wholly off it.
    const Case cases[] = {
        {"point", {{20, 20}, {20, 20}, {20, 20}, {20, 20}, {20, 20}}},
        {"two points", {{5, 5}, {40, 21}}},
        {"collinear", {{5, 5}, {20, 15}, {35, 25}, {5, 5}}},
        {"horizontal", {{3, 10}, {60, 10}, {3, 10}}},
        {"vertical", {{30, 2}, {30, 45}}},
        {"one-pixel square", {{10, 10}, {11, 10}, {11, 11}, {10, 11}, {10, 10}}},
        {"triangle", {{5, 5}, {58, 12}, {15, 44}}},
        {"cell", {{12, 30}, {25, 28}, {26, 39}, {11, 41}, {12, 30}}},
        {"bow-tie", {{5, 5}, {50, 40}, {50, 5}, {5, 40}, {5, 5}}},
        {"touching itself at a corner", {{5, 5}, {25, 22}, {45, 5}, {45, 40}, {25, 22}, {5, 40}}},
        {"concave", {{5, 5}, {58, 5}, {58, 42}, {30, 12}, {5, 42}}},
        {"star", {{32, 2}, {52, 45}, {4, 17}, {60, 17}, {12, 45}}},
        {"sliver", {{0, 0}, {63, 1}, {0, 2}}},
        {"many points",
         {{32, 2},
          {40, 4},
          {47, 9},
          {52, 16},
          {54, 24},
          {52, 32},
          {47, 39},
          {40, 44},
          {32, 46},
          {24, 44},
          {17, 39},
          {12, 32},
          {10, 24},
          {12, 16},
          {17, 9},
          {24, 4},
          {32, 2}}},
        {"off the left and top", {{-20, -10}, {30, 5}, {10, 30}, {-20, -10}}},
        {"off the right and bottom", {{50, 30}, {90, 40}, {40, 70}, {50, 30}}},
        {"wholly outside", {{-50, -50}, {-10, -50}, {-30, -10}}},
        {"around the bitmap", {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}}},
        {"far corners", {{-4194304, 24}, {4194304, -4194304}, {4194304, 4194304}}},
    };
    for (const Case& c : cases) {
        // A new pen, brush and picture for each case keeps one case's drawing out of the next.
        CPen pen(PS_SOLID, 0, kRed);
        CBrush brush(kBlue);
        WhitePicture picture(64, 48);
        picture.dc.SelectObject(&pen);
        picture.dc.SelectObject(&brush);
        ASSERT_TRUE(picture.dc.Polygon(c.points.data(), int(c.points.size())));
        QImage ground(64, 48, QImage::Format_RGB32);
        ground.fill(Qt::white);
        // The reference is the same shape drawn by QPainter on a plain white picture of the same
        // size.
        const QImage reference =
            picture_match::PaintedByQPainter(ground, {{c.points, kRed, kBlue}});
        EXPECT_TRUE(picture_match::SameUpToLineShifts(AfxBitmapImage(picture.bmp), reference))
            << c.name;
    }
}

TEST_F(GdiTest, WidePenPolygonIsPaintedByQPainter) {
    CPen widePen(PS_SOLID, 5, kRed);
    _dc.SelectObject(&widePen);
    _dc.SelectObject(&_blueBrush);
    const POINT triangle[] = {{6, 6}, {34, 10}, {12, 33}};
    ASSERT_TRUE(_dc.Polygon(triangle, 3));
    // Deselecting ends painting, so the bitmap's pixels are complete before they are compared.
    _dc.SelectObject(_oldBmp);  // ends painting

    QImage reference(40, 40, QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        // The reference paints with the QPen that AfxToQPen makes from the same CPen, and compares
        // for exact equality with no shift allowance.
        painter.setPen(AfxToQPen(widePen));
        painter.setBrush(QColor(Qt::blue));
        const QPoint points[] = {{6, 6}, {34, 10}, {12, 33}};
        painter.drawPolygon(points, 3, Qt::OddEvenFill);
    }
    EXPECT_EQ(AfxBitmapImage(_bmp), reference);
}

TEST(GdiLifetime, BitmapDestroyedWhileSelectedLeavesTheDcUsable) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The default 1 × 1 bitmap, which the DC is expected to fall back to once bmp is destroyed.
    CBitmap* defaultBmp = dc.GetCurrentBitmap();
    {
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, 20, 20);
        dc.SelectObject(&bmp);
        dc.PatBlt(0, 0, 20, 20, WHITENESS);
    }
    // The destroyed bitmap was deselected, and the 1 × 1 default took its place, so a one-pixel
    // PatBlt still works.
    EXPECT_EQ(dc.GetCurrentBitmap(), defaultBmp);
    EXPECT_TRUE(dc.PatBlt(0, 0, 1, 1, WHITENESS));
    EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
}

TEST(GdiLifetime, DeleteDcReleasesTheBitmap) {
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(nullptr, 5, 5);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bmp);
        dc.PatBlt(0, 0, 5, 5, WHITENESS);
        // DeleteDC deselects the bitmap, so the DC holds no bitmap and cannot draw, and bmp can
        // then be deleted.
        ASSERT_TRUE(dc.DeleteDC());
        EXPECT_EQ(dc.GetCurrentBitmap(), nullptr);
        EXPECT_FALSE(dc.PatBlt(0, 0, 5, 5, BLACKNESS));
    }
    EXPECT_TRUE(bmp.DeleteObject());
    EXPECT_EQ(bmp.GetSafeHandle(), nullptr);
}

TEST(GdiCount, ObjectsCountFromCreationToDeletionOrDestruction) {
    const int before = AfxGetGdiObjectCount();
    {
        CBitmap bmp;
        EXPECT_EQ(AfxGetGdiObjectCount(), before);  // nothing created yet
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(nullptr, 4, 4));
        // Creating again replaces the picture without adding to the count.
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(nullptr, 8, 8));  // replaces its picture
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 1);
        CPen pen(PS_SOLID, 0, kRed);
        {
            CBrush brush(kBlue);
            EXPECT_EQ(AfxGetGdiObjectCount(), before + 3);
        }
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 2);
        EXPECT_TRUE(bmp.DeleteObject());
        // The second DeleteObject fails, and the count stays at before + 1, held by the pen.
        EXPECT_FALSE(bmp.DeleteObject());  // a second release counts nothing
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 1);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

TEST(GdiCount, AMemoryDcHoldsItsDefaultPenBrushAndBitmapWhileItLives) {
    const int before = AfxGetGdiObjectCount();
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        // The three objects are the default pen, brush and bitmap.
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 3);
        dc.DeleteDC();
        dc.CreateCompatibleDC(nullptr);  // the same defaults again
        EXPECT_EQ(AfxGetGdiObjectCount(), before + 3);
    }
    EXPECT_EQ(AfxGetGdiObjectCount(), before);
}

TEST(GdiSurface, DrawsOnForeignSurfaceAndReportsEachCall) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    {
        SurfaceDC dc(&picture);
        EXPECT_EQ(dc.GetCurrentPen()->GetColor(), kBlack);
        EXPECT_EQ(dc.GetCurrentBrush()->GetColor(), kWhite);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, 5, 5);
        // A DC on a foreign surface refuses bitmaps, so the drawing below goes to the picture.
        EXPECT_EQ(dc.SelectObject(&bmp), nullptr);

        dc.PatBlt(0, 0, 10, 10, WHITENESS);
        dc.SetPixel(15, 15, kRed);
        const POINT triangle[] = {{12, 1}, {18, 1}, {15, 6}};
        dc.Polygon(triangle, 3);
        // The triangle spans x 12–18 and y 1–6, so its reported area is 7 wide and 6 high. This
        // includes the outline's right and bottom pixels.
        const std::vector<QRect> expected = {QRect(0, 0, 10, 10), QRect(15, 15, 1, 1),
                                             QRect(12, 1, 7, 6)};
        EXPECT_EQ(dc.drawn, expected);
    }
    // Destroying the DC closes any painter it had open on the picture.
    EXPECT_FALSE(picture.paintingActive());
    EXPECT_EQ(picture.pixel(9, 9), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(15, 15), qRgb(255, 0, 0));
    // (15, 1) lies on the triangle's top edge, which the default pen draws black.
    EXPECT_EQ(picture.pixel(15, 1), qRgb(0, 0, 0));  // black pen
}

// Surfaces in other formats than the bitmaps' are painted by QPainter; the
// polygons come out the same.
TEST(GdiSurface, PolygonIsTheSameOnEveryFormat) {
    const POINT cell[] = {{3, 4}, {27, 2}, {25, 21}, {6, 17}, {3, 4}};
    const std::vector<Shape> shapes = {{std::vector<POINT>(cell, cell + 5), kBlack, kWhite}};
    QImage ground(32, 24, QImage::Format_RGB32);
    ground.fill(qRgb(0, 0, 255));
    // A single reference, painted on RGB32, serves every format. Each picture starts as the same
    // blue ground converted to its format.
    const QImage reference = picture_match::PaintedByQPainter(ground, shapes);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_RGB888, QImage::Format_RGB16}) {
        QImage picture = ground.convertToFormat(format);
        {
            // The DC is destroyed before the comparison, so painting on the picture has ended.
            SurfaceDC dc(&picture);
            ASSERT_TRUE(dc.Polygon(cell, 5));
        }
        EXPECT_TRUE(picture_match::SameUpToLineShifts(picture, reference)) << format;
    }
}

// Copies of the surface taken before and while the DC draws keep what the
// surface held then; the surface gets both the painted and the written calls.
TEST(GdiSurface, CopiesOfTheSurfaceKeepWhatItHeld) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    SurfaceDC dc(&picture);
    // The copy shares the picture's data, so the DC must detach the copy before its first write,
    // or before would show the drawing.
    const QImage before = picture;  // shares the picture's data
    const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    dc.Polygon(square, 4);  // written
    dc.PatBlt(10, 10, 5, 5, WHITENESS);
    // Painting is still open here: PatBlt has just run. The copy must still hold the square
    // written before it and the PatBlt's white.
    const QImage during = picture;  // taken with the painter open
    dc.SetPixel(18, 2, kRed);
    const POINT bar[] = {{12, 10}, {12, 14}};
    dc.Polygon(bar, 2);
    dc.PatBlt(10, 0, 2, 2, WHITENESS);

    QImage black(picture.size(), QImage::Format_RGB32);
    black.fill(qRgb(0, 0, 0));
    EXPECT_EQ(before, black);
    EXPECT_EQ(during.pixel(5, 5), qRgb(255, 255, 255));
    // (12, 12) is white from the PatBlt in the copy. In the picture, the later bar with the black
    // pen covers it, hence the black at this position below.
    EXPECT_EQ(during.pixel(12, 12), qRgb(255, 255, 255));
    EXPECT_EQ(during.pixel(18, 2), qRgb(0, 0, 0));
    EXPECT_EQ(during.pixel(10, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(0, 0, 0));  // the default black pen
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(18, 2), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(12, 12), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(10, 0), qRgb(255, 255, 255));
}

}  // namespace
