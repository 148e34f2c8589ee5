// Drawing kept for a picture and done band by band on the pixel threads:
// the same pixels as drawing each call in turn into the whole picture, with
// any number of threads, and a bitmap complete whenever it is read.

#include "platform/drawlist.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/gdi_p.h"
#include "platform/pixelpool.h"
#include "platform/raster.h"

namespace {

// One call of a random picture, kept to be drawn either way.
struct Shape {
    enum Kind { kFill, kPolygon, kCopy, kOr } kind;
    std::vector<POINT> points;  // polygon
    QRect rect;                 // fill area; copy source
    QPoint to;                  // copy target
    QRgb colour, outline;
};

// A picture of many small cells like the models draw, a few large and far
// reaching polygons (more than eight points among them), fills and copies.
std::vector<Shape> RandomPicture(unsigned seed, QSize size) {
    std::mt19937 random(seed);
    const auto coordinate = [&](int extent) {
        return std::uniform_int_distribution<int>(-extent / 4, extent + extent / 4)(random);
    };
    const auto colour = [&] { return QRgb(0xFF000000u | (random() & 0xFFFFFF)); };
    std::vector<Shape> shapes{{Shape::kFill, {}, QRect(QPoint(0, 0), size), {}, colour(), 0}};
    for (int n = 0; n < 600; n++) {
        Shape s{Shape::kPolygon, {}, {}, {}, colour(), colour()};
        const int roll = int(random() % 100);
        if (roll < 90) {  // a cell
            const int x = coordinate(size.width()), y = coordinate(size.height());
            for (int k = 0; k < 4; k++)
                s.points.push_back({x + int(random() % 30), y + int(random() % 30)});
            s.points.push_back(s.points.front());
        } else if (roll < 96) {  // large, up to 14 points, some far off
            const int count = 3 + int(random() % 12);
            for (int k = 0; k < count; k++) {
                const int far = random() % 5 == 0 ? 4194304 : 0;
                s.points.push_back(
                    {coordinate(size.width()) + far, coordinate(size.height()) - far});
            }
        } else if (roll < 98) {
            s.kind = Shape::kFill;
            s.rect = QRect(coordinate(size.width()), coordinate(size.height()),
                           int(random() % 200) - 20, int(random() % 200) - 20);
        } else {
            s.kind = roll == 98 ? Shape::kCopy : Shape::kOr;
            s.rect = QRect(int(random() % 40), int(random() % 40), 50 + int(random() % 100),
                           50 + int(random() % 100));
            s.to = QPoint(coordinate(size.width()), coordinate(size.height()));
        }
        shapes.push_back(s);
    }
    return shapes;
}

QImage Source() {
    QImage source(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++) source.setPixel(x, y, qRgb(x, y, x ^ y));
    return source;
}

// Each call drawn in turn into the whole picture.
QImage DrawnCallByCall(const std::vector<Shape>& shapes, QSize size, const QImage& source) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFF000000);
    const raster::Band whole = raster::WholeImage(image);
    for (const Shape& s : shapes) {
        switch (s.kind) {
            case Shape::kFill:
                raster::FillRect(whole, s.rect, s.colour);
                break;
            case Shape::kPolygon:
                raster::DrawPolygon(whole, s.points.data(), int(s.points.size()), s.colour,
                                    s.outline);
                break;
            case Shape::kCopy:
            case Shape::kOr:
                raster::CopyRect(whole, s.to, source, s.rect, s.kind == Shape::kOr);
                break;
        }
    }
    return image;
}

QImage DrawnInBands(const std::vector<Shape>& shapes, QSize size, const QImage& source) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFF000000);
    DrawList list;
    for (const Shape& s : shapes) {
        switch (s.kind) {
            case Shape::kFill:
                list.FillRect(s.rect, s.colour);
                break;
            case Shape::kPolygon:
                list.Polygon(s.points.data(), int(s.points.size()), s.colour, s.outline);
                break;
            case Shape::kCopy:
            case Shape::kOr:
                list.Copy(s.to, source, s.rect, s.kind == Shape::kOr);
                break;
        }
    }
    list.Run(raster::WholeImage(image));
    EXPECT_TRUE(list.Empty());
    return image;
}

class Bands : public ::testing::Test {
protected:
    void TearDown() override { pixelpool::SetThreadCount(0); }
};

TEST_F(Bands, GiveThePixelsOfDrawingCallByCallWhateverTheThreads) {
    const QImage source = Source();
    for (QSize size : {QSize(300, 200), QSize(1921, 1081), QSize(400, 1500)}) {
        for (unsigned seed : {1u, 2u, 3u}) {
            const std::vector<Shape> shapes = RandomPicture(seed, size);
            const QImage reference = DrawnCallByCall(shapes, size, source);
            for (int threads : {1, 2, 5, 8}) {
                SCOPED_TRACE(testing::Message()
                             << size.width() << " x " << size.height() << ", seed " << seed << ", "
                             << threads << " threads");
                pixelpool::SetThreadCount(threads);
                EXPECT_TRUE(DrawnInBands(shapes, size, source) == reference);
            }
        }
    }
}

TEST_F(Bands, EachBandOfARowRangeDrawsOnlyItsRows) {
    const std::vector<Shape> shapes = RandomPicture(7, QSize(200, 150));
    const QImage source = Source();
    const QImage reference = DrawnCallByCall(shapes, QSize(200, 150), source);
    // Drawn as uneven bands one after the other, each cut to its rows.
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(0xFF000000);
    const raster::Band whole = raster::WholeImage(image);
    const int cuts[] = {0, 1, 2, 17, 18, 90, 149, 150};
    for (int k = 0; k + 1 < int(std::size(cuts)); k++) {
        const raster::Band band = whole.Rows(cuts[k], cuts[k + 1]);
        for (const Shape& s : shapes) {
            if (s.kind == Shape::kFill) raster::FillRect(band, s.rect, s.colour);
            if (s.kind == Shape::kPolygon)
                raster::DrawPolygon(band, s.points.data(), int(s.points.size()), s.colour,
                                    s.outline);
            if (s.kind == Shape::kCopy || s.kind == Shape::kOr)
                raster::CopyRect(band, s.to, source, s.rect, s.kind == Shape::kOr);
        }
        // Nothing below the band yet.
        for (int y = cuts[k + 1]; y < 150; y++)
            for (int x = 0; x < 200; x++) ASSERT_EQ(image.pixel(x, y), 0xFF000000) << x << "," << y;
    }
    EXPECT_TRUE(image == reference);
}

// A bitmap drawn through a memory DC: what reads it finds everything drawn.
TEST_F(Bands, ABitmapIsCompleteWheneverItIsRead) {
    pixelpool::SetThreadCount(4);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(nullptr, 640, 480));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    dc.PatBlt(0, 0, 640, 480, WHITENESS);
    const POINT square[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    dc.Polygon(square, 4);
    EXPECT_EQ(dc.GetPixel(200, 200), RGB(255, 255, 255));  // white brush
    EXPECT_EQ(dc.GetPixel(100, 200), RGB(0, 0, 0));        // black pen
    dc.PatBlt(0, 0, 640, 480, BLACKNESS);
    EXPECT_EQ(AfxBitmapImage(bmp).pixel(200, 200), qRgb(0, 0, 0));
    dc.PatBlt(0, 0, 10, 10, WHITENESS);
    dc.Ellipse(0, 0, 6, 6);  // painted after the fill, over it
    EXPECT_EQ(dc.GetPixel(8, 8), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(0, 2), RGB(0, 0, 0));
    dc.SelectObject(old);
}

}  // namespace
