#include "platform/raster.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kInk = 0xFF102030;
constexpr int kW = 64, kH = 48;

QImage Blank(int w = kW, int h = kH) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

using Wide = __int128;

// Whether the centre of pixel (x, y) lies inside the polygon, tried edge by
// edge: the odd-even rule, a centre on an edge lying on the side away from
// the edge's upper end.
bool CentreInside(const std::vector<POINT>& poly, int x, int y) {
    bool inside = false;
    for (size_t k = 0; k < poly.size(); k++) {
        POINT a = poly[k], b = poly[(k + 1) % poly.size()];
        if (a.y > b.y) std::swap(a, b);
        if (!(a.y <= y && y < b.y)) continue;  // the row's centre line y + 0.5
        const Wide dx = Wide(b.x) - a.x, dy = Wide(b.y) - a.y;
        // centre x + 0.5 against the crossing a.x + (y + 0.5 − a.y)·dx / dy, times 2dy
        const Wide centre = (2 * (Wide(x) - a.x) + 1) * dy;
        const Wide crossing = (2 * (Wide(y) - a.y) + 1) * dx;
        if (centre > crossing || (centre == crossing && dx > 0)) inside = !inside;
    }
    return inside;
}

QImage FilledPixelByPixel(const std::vector<POINT>& poly) {
    QImage image = Blank();
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++)
            if (CentreInside(poly, x, y)) image.setPixel(x, y, kInk);
    return image;
}

// floor(n / d) for d > 0.
Wide Floor(Wide n, Wide d) { return n / d - (n % d < 0 ? 1 : 0); }

// The line's pixels taken one major step at a time from the exact line: where
// the minor coordinate grows, the pixel holding the line halfway through the
// step (on a border, the pixel before it); where it shrinks, the pixel holding
// the line at the step's start.
QImage LineStepByStep(POINT a, POINT b) {
    QImage image = Blank();
    const bool steep = std::abs(std::int64_t(b.y) - a.y) > std::abs(std::int64_t(b.x) - a.x);
    Wide x0 = steep ? a.y : a.x, y0 = steep ? a.x : a.y;
    Wide x1 = steep ? b.y : b.x, y1 = steep ? b.x : b.y;
    if (x1 < x0) std::swap(x0, x1), std::swap(y0, y1);
    const Wide n = x1 - x0, s = y1 - y0;
    const int majorSize = steep ? kH : kW;
    for (int major = 0; major < majorSize; major++) {
        if (major < x0 || major > x1) continue;
        const Wide i = major - x0;
        Wide minor = y0;
        if (n > 0 && s > 0) minor = y0 - Floor(-((2 * i + 1) * s), 2 * n) - 1;  // ceil − 1
        if (n > 0 && s < 0) minor = y0 + Floor(i * s, n);
        const Wide x = steep ? minor : Wide(major), y = steep ? Wide(major) : minor;
        if (x >= 0 && x < kW && y >= 0 && y < kH) image.setPixel(int(x), int(y), kInk);
    }
    return image;
}

struct FarCase {
    const char* name;
    std::vector<POINT> points;
    bool visible;  // some of the inside and of the outline lies on the picture
};

// Points far outside the picture, up to the ends of the int range.
const FarCase kFarCases[] = {
    {"clamped model coordinates",
     {{-4194304, 10}, {4194304, 30}, {44, 4194304}, {20, -4194304}},
     true},
    {"int range corners", {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN + 7}, {INT_MAX, INT_MAX}}, true},
    {"wedge from far left", {{INT_MIN, INT_MIN + 100}, {40, 20}, {INT_MIN, INT_MAX}}, true},
    {"wedge from far below", {{INT_MIN, INT_MAX}, {20, 3}, {INT_MAX, INT_MAX}}, true},
    {"crossing corner to corner", {{-3000001, -2000000}, {3000063, 2000047}, {0, 0}}, true},
    {"wholly outside", {{-100, -100}, {INT_MAX, -1}, {-100, -1}}, false},
};

TEST(RasterFar, FillIsExactForPointsFarOutside) {
    for (const FarCase& c : kFarCases) {
        QImage image = Blank();
        raster::FillPolygon(raster::WholeImage(image), c.points.data(), int(c.points.size()), kInk);
        EXPECT_EQ(image, FilledPixelByPixel(c.points)) << c.name;
        EXPECT_EQ(image != Blank(), c.visible) << c.name;
    }
}

TEST(RasterFar, LinesAreExactForPointsFarOutside) {
    for (const FarCase& c : kFarCases) {
        bool anySeen = false;
        for (size_t k = 0; k < c.points.size(); k++) {
            const POINT a = c.points[k], b = c.points[(k + 1) % c.points.size()];
            QImage image = Blank();
            raster::DrawLine(raster::WholeImage(image), a, b, kInk);
            EXPECT_EQ(image, LineStepByStep(a, b))
                << c.name << ": (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
            anySeen |= image != Blank();
        }
        EXPECT_EQ(anySeen, c.visible) << c.name;
    }
}

// Random lines and polygons near the picture, some running off it.
TEST(RasterNear, FillAndLinesFollowTheirRules) {
    std::mt19937 random(10);
    std::uniform_int_distribution<int> coord(-20, 80);
    for (int n = 0; n < 300; n++) {
        std::vector<POINT> poly(3 + n % 4);
        for (POINT& p : poly) p = {coord(random), coord(random)};
        QImage filled = Blank();
        raster::FillPolygon(raster::WholeImage(filled), poly.data(), int(poly.size()), kInk);
        ASSERT_EQ(filled, FilledPixelByPixel(poly)) << "polygon " << n;
        QImage line = Blank();
        raster::DrawLine(raster::WholeImage(line), poly[0], poly[1], kInk);
        ASSERT_EQ(line, LineStepByStep(poly[0], poly[1])) << "line " << n;
    }
}

TEST(RasterNear, LineIsTheSameEitherWay) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coord(-30, 90);
    for (int n = 0; n < 500; n++) {
        const POINT a{coord(random), coord(random)}, b{coord(random), coord(random)};
        QImage forward = Blank(), backward = Blank();
        raster::DrawLine(raster::WholeImage(forward), a, b, kInk);
        raster::DrawLine(raster::WholeImage(backward), b, a, kInk);
        ASSERT_EQ(forward, backward) << a.x << ", " << a.y << " to " << b.x << ", " << b.y;
    }
}

// Cells of a jittered mesh that tiles a rectangle: every pixel whose centre
// lies in the rectangle belongs to exactly one cell, none outside to any.
TEST(RasterNear, CellsSharingEdgesTileWithoutGapOrOverlap) {
    constexpr int kCells = 6, kLeft = 3, kTop = 2, kStep = 9;
    std::mt19937 random(12);
    std::uniform_int_distribution<int> jitter(-3, 3);
    POINT node[kCells + 1][kCells + 1];
    for (int i = 0; i <= kCells; i++)
        for (int j = 0; j <= kCells; j++) {
            const bool edgeI = i == 0 || i == kCells, edgeJ = j == 0 || j == kCells;
            node[i][j] = {kLeft + i * kStep + (edgeI ? 0 : jitter(random)),
                          kTop + j * kStep + (edgeJ ? 0 : jitter(random))};
        }
    std::vector<int> cover(kW * kH, 0);
    for (int i = 0; i < kCells; i++)
        for (int j = 0; j < kCells; j++) {
            const POINT cell[] = {node[i][j], node[i + 1][j], node[i + 1][j + 1], node[i][j + 1],
                                  node[i][j]};
            QImage image = Blank();
            raster::FillPolygon(raster::WholeImage(image), cell, 5, kInk);
            for (int y = 0; y < kH; y++)
                for (int x = 0; x < kW; x++) cover[y * kW + x] += image.pixel(x, y) == kInk;
        }
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            const bool inRectangle =
                x >= kLeft && x < kLeft + kCells * kStep && y >= kTop && y < kTop + kCells * kStep;
            ASSERT_EQ(cover[y * kW + x], inRectangle ? 1 : 0) << x << ", " << y;
        }
}

TEST(RasterFormats, DrawsIntoThirtyTwoBitRgbOnly) {
    EXPECT_TRUE(raster::CanDrawInto(QImage(2, 2, QImage::Format_RGB32)));
    EXPECT_TRUE(raster::CanDrawInto(QImage(2, 2, QImage::Format_ARGB32)));
    EXPECT_TRUE(raster::CanDrawInto(QImage(2, 2, QImage::Format_ARGB32_Premultiplied)));
    EXPECT_FALSE(raster::CanDrawInto(QImage(2, 2, QImage::Format_RGB888)));
    EXPECT_FALSE(raster::CanDrawInto(QImage(2, 2, QImage::Format_Indexed8)));
}

}  // namespace
