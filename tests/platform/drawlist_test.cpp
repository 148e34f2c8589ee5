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

// The calls of one frame of drawing.
using Frame = std::vector<Shape>;

constexpr QRgb kWhitePixel = 0xFFFFFFFF, kBlackPixel = 0xFF000000;

QRgb RandomColour(std::mt19937& random) { return QRgb(0xFF000000u | (random() & 0xFFFFFF)); }

// A cell like those the models draw: a closed quadrangle of corners within
// 30 pixels right of and below (x, y).
Shape Cell(std::mt19937& random, int x, int y, QRgb fill, QRgb outline) {
    Shape s{Shape::kPolygon, {}, {}, {}, fill, outline};
    for (int k = 0; k < 4; k++)
        s.points.push_back({x + int(random() % 30), y + int(random() % 30)});
    s.points.push_back(s.points.front());
    return s;
}

// A picture of many small cells like the models draw, a few large and far
// reaching polygons (more than eight points among them), fills and copies.
std::vector<Shape> RandomPicture(unsigned seed, QSize size) {
    std::mt19937 random(seed);
    const auto coordinate = [&](int extent) {
        return std::uniform_int_distribution<int>(-extent / 4, extent + extent / 4)(random);
    };
    const auto colour = [&] { return RandomColour(random); };
    std::vector<Shape> shapes{{Shape::kFill, {}, QRect(QPoint(0, 0), size), {}, colour(), 0}};
    for (int n = 0; n < 600; n++) {
        Shape s{Shape::kPolygon, {}, {}, {}, colour(), colour()};
        const int roll = int(random() % 100);
        if (roll < 90) {
            const int x = coordinate(size.width()), y = coordinate(size.height());
            s = Cell(random, x, y, s.colour, s.outline);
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

void Record(DrawList& list, const Shape& s, const QImage& source) {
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

QImage DrawnInBands(const std::vector<Shape>& shapes, QSize size, const QImage& source) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFF000000);
    DrawList list;
    for (const Shape& s : shapes) Record(list, s, source);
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

// Frames of random pictures, each beginning with a fill over the whole
// picture, kept in one list: each frame's fill drops the frame before it,
// with the sources its copies hold, and the pixels are those of drawing
// every call in turn, also where a fill of the ground the picture is known
// to hold repaints only what was drawn since.
TEST_F(Bands, ACoveringFillDropsTheCallsBeforeItAndTheirSources) {
    const QSize size(300, 200);
    const QImage source = Source();
    std::vector<Frame> frames;
    for (unsigned seed : {11u, 12u, 13u, 14u}) frames.push_back(RandomPicture(seed, size));
    for (Frame& frame : frames) frame.front().colour = qRgb(51, 102, 153);
    frames[2].front().colour = kWhitePixel;  // one frame on another ground, dropped
    Frame all;
    for (const Frame& frame : frames) all.insert(all.end(), frame.begin(), frame.end());
    const QImage reference = DrawnCallByCall(all, size, source);

    for (int threads : {1, 2, 8}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        pixelpool::SetThreadCount(threads);
        QImage image(size, QImage::Format_RGB32);
        image.fill(kBlackPixel);
        KnownGround ground;
        ground.SetUniform(image.rect(), kBlackPixel);
        DrawList list(size);
        for (const Shape& s : frames[0]) Record(list, s, source);
        list.Run(raster::WholeImage(image), &ground);  // read: the ground is known
        for (size_t f = 1; f < frames.size(); f++) {
            if (f > 1) {
                ASSERT_GT(list.Held().sources, 0);
                EXPECT_FALSE(source.isDetached());  // shared with the copies kept
            }
            Record(list, frames[f].front(), source);
            EXPECT_EQ(list.Held().calls, 1);
            EXPECT_EQ(list.Held().points, 0);
            EXPECT_EQ(list.Held().sources, 0);
            EXPECT_TRUE(source.isDetached());
            for (size_t k = 1; k < frames[f].size(); k++) Record(list, frames[f][k], source);
        }
        list.Run(raster::WholeImage(image), &ground);
        EXPECT_TRUE(image == reference);
    }
}

// A list is due to be drawn once it holds more than its limit of calls, of
// points or of sources, whichever comes first.
TEST(DrawListLimits, AListIsFullOncePastAnyLimit) {
    const QImage source = Source();
    const POINT octagon[8] = {{0, 0}, {4, 0}, {8, 2}, {8, 6}, {4, 8}, {0, 8}, {-2, 6}, {-2, 2}};
    struct Case {
        const char* name;
        int most;  // calls that fit
        void (*add)(DrawList& list, const POINT* points, const QImage& source);
    };
    const Case cases[] = {
        {"fills", DrawList::kMostCalls,
         [](DrawList& list, const POINT*, const QImage&) {
             list.FillRect(QRect(1, 1, 5, 5), kWhitePixel);
         }},
        {"polygons of 8 points", DrawList::kMostPoints / 8,
         [](DrawList& list, const POINT* points, const QImage&) {
             list.Polygon(points, 8, kWhitePixel, kBlackPixel);
         }},
        {"copies", DrawList::kMostSources,
         [](DrawList& list, const POINT*, const QImage& source) {
             list.Copy(QPoint(3, 3), source, QRect(0, 0, 10, 10), true);
         }},
    };
    for (const Case& c : cases) {
        DrawList list(QSize(50, 50));
        for (int n = 0; n < c.most; n++) {
            c.add(list, octagon, source);
            ASSERT_FALSE(list.Full()) << c.name << ", " << n + 1;
        }
        c.add(list, octagon, source);
        EXPECT_TRUE(list.Full()) << c.name;
    }
}

// A memory DC on a black bitmap of its own.
struct Picture {
    explicit Picture(QSize size) {
        bmp.CreateCompatibleBitmap(nullptr, size.width(), size.height());
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bmp);
    }
    const DrawList& Pending() const { return AfxBitmapPixels(bmp)->pending; }
    CBitmap bmp;
    CDC dc;
};

COLORREF ToColorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// Draws the shape through the DC: fills are white or black, copies come
// from source.
void DrawThroughDC(CDC& dc, const Shape& s, CDC& source) {
    switch (s.kind) {
        case Shape::kFill:
            dc.PatBlt(s.rect.x(), s.rect.y(), s.rect.width(), s.rect.height(),
                      s.colour == kWhitePixel ? WHITENESS : BLACKNESS);
            break;
        case Shape::kPolygon: {
            CPen pen(PS_SOLID, 0, ToColorref(s.outline));
            CBrush brush(ToColorref(s.colour));
            CPen* oldPen = dc.SelectObject(&pen);
            CBrush* oldBrush = dc.SelectObject(&brush);
            dc.Polygon(s.points.data(), int(s.points.size()));
            dc.SelectObject(oldPen);
            dc.SelectObject(oldBrush);
            break;
        }
        case Shape::kCopy:
        case Shape::kOr:
            dc.BitBlt(s.to.x(), s.to.y(), s.rect.width(), s.rect.height(), &source, s.rect.x(),
                      s.rect.y(), s.kind == Shape::kOr ? SRCPAINT : SRCCOPY);
            break;
    }
}

Shape Fill(const QRect& area, QRgb colour) { return {Shape::kFill, {}, area, {}, colour, 0}; }

// n random cells over the picture.
void AddCells(Frame& frame, std::mt19937& random, QSize size, int n) {
    for (int k = 0; k < n; k++) {
        const int x = int(random() % (size.width() + 20)) - 20;
        const int y = int(random() % (size.height() + 20)) - 20;
        frame.push_back(Cell(random, x, y, RandomColour(random), RandomColour(random)));
    }
}

Frame FillOverAllAndAPolygon(int n, std::mt19937& random, QSize size) {
    Frame frame{Fill(QRect({0, 0}, size), n % 2 ? kWhitePixel : kBlackPixel)};
    AddCells(frame, random, size, 1);
    return frame;
}

Frame FillOverMoreAndCells(int n, std::mt19937& random, QSize size) {
    Frame frame{Fill(QRect(-3, -3, size.width() + 6, size.height() + 6),
                     n % 5 == 2 ? kBlackPixel : kWhitePixel)};
    AddCells(frame, random, size, 200);
    return frame;
}

// A fill over the picture and a model's 49 × 49 cells.
Frame ModelPicture(std::mt19937& random, QSize size, QRgb ground, QRgb outline) {
    Frame frame{Fill(QRect({0, 0}, size), ground)};
    for (int j = 0; j < 49; j++)
        for (int i = 0; i < 49; i++) frame.push_back(Cell(random, 10 * i, 9 * j, ground, outline));
    return frame;
}

Frame SurfacePicture(int, std::mt19937& random, QSize size) {
    return ModelPicture(random, size, kWhitePixel, kBlackPixel);
}

// One eye's picture, and the other's ORed onto it.
Frame StereoPicture(int, std::mt19937& random, QSize size) {
    Frame frame = ModelPicture(random, size, kBlackPixel, qRgb(0, 0, 255));
    frame.push_back({Shape::kOr, {}, QRect(0, 0, 200, 200), QPoint(150, 100), 0, 0});
    return frame;
}

Frame CellsOnly(int, std::mt19937& random, QSize size) {
    Frame frame;
    AddCells(frame, random, size, 20);
    return frame;
}

Frame FillShortAndCells(int n, std::mt19937& random, QSize size) {
    Frame frame{Fill(QRect(0, 0, size.width() - 1, size.height()), kWhitePixel)};
    AddCells(frame, random, size, 100);
    if (n % 50 == 0)
        frame.push_back({Shape::kCopy, {}, QRect(20, 30, 100, 60), QPoint(n % 250, 10), 0, 0});
    return frame;
}

Frame PolygonOfManyPoints(int, std::mt19937& random, QSize size) {
    Shape s{Shape::kPolygon, {}, {}, {}, RandomColour(random), RandomColour(random)};
    for (int k = 0; k < 200; k++)
        s.points.push_back({int(random() % size.width()) - 10, int(random() % size.height()) - 10});
    return {s};
}

// Frames drawn through a memory DC into a bitmap that only some reads (or
// none until the last frame) look at.
struct FrameCase {
    const char* name;
    QSize size;
    int frames;
    int readEvery;   // the bitmap is read after every readEvery-th frame; 0: never
    bool keptWhole;  // no frame is drawn before it is read
    Frame (*frame)(int n, std::mt19937& random, QSize size);
};

const FrameCase kFrameCases[] = {
    {"a fill over the bitmap and a polygon", {300, 200}, 3000, 0, true, FillOverAllAndAPolygon},
    {"a fill over more, cells, reads", {300, 200}, 40, 3, true, FillOverMoreAndCells},
    {"the surface picture, read every frame", {501, 481}, 4, 1, true, SurfacePicture},
    {"the stereo picture: a fill, cells and an OR", {501, 481}, 4, 0, true, StereoPicture},
    {"cells only", {300, 200}, 1000, 0, false, CellsOnly},
    {"fills short of the bitmap, cells, copies", {300, 200}, 200, 0, false, FillShortAndCells},
    {"polygons of many points", {300, 200}, 400, 0, false, PolygonOfManyPoints},
};

// Drawing into a bitmap is kept until the bitmap is read, but no more of it
// than the calls since the last fill over the whole bitmap, nor past the
// list's limits. The program's pictures stay whole until they are read. The
// pixels are those of drawing call by call, whatever the threads.
TEST_F(Bands, PendingDrawingOfABitmapStaysBoundedAndGivesThePixelsOfDrawingCallByCall) {
    Picture source(QSize(200, 200));  // an eye's picture: cells on a black ground
    source.dc.PatBlt(0, 0, 200, 200, BLACKNESS);
    std::mt19937 sourceRandom(5);
    std::vector<Shape> sourceCells;
    AddCells(sourceCells, sourceRandom, QSize(200, 200), 150);
    for (const Shape& s : sourceCells) DrawThroughDC(source.dc, s, source.dc);
    const QImage sourceImage = AfxBitmapImage(source.bmp);

    for (const FrameCase& c : kFrameCases) {
        std::mt19937 random(7);
        std::vector<Frame> frames;
        Frame all;
        for (int n = 0; n < c.frames; n++) {
            frames.push_back(c.frame(n, random, c.size));
            all.insert(all.end(), frames.back().begin(), frames.back().end());
        }
        const QImage reference = DrawnCallByCall(all, c.size, sourceImage);
        for (int threads : {1, 2, 8}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << threads << " threads");
            pixelpool::SetThreadCount(threads);
            Picture picture(c.size);
            int sinceDrawn = 0;  // calls that may be pending: since a read or a fill over all
            for (int n = 0; n < c.frames; n++) {
                for (const Shape& s : frames[n]) {
                    DrawThroughDC(picture.dc, s, source.dc);
                    const bool covers =
                        s.kind == Shape::kFill && s.rect.contains(QRect({0, 0}, c.size));
                    const bool copies = s.kind == Shape::kCopy || s.kind == Shape::kOr;
                    sinceDrawn = copies ? 0 : covers ? 1 : sinceDrawn + 1;
                    const DrawList& pending = picture.Pending();
                    ASSERT_FALSE(pending.Full()) << "frame " << n;
                    ASSERT_LE(pending.Held().calls, sinceDrawn) << "frame " << n;
                    if (c.keptWhole) {
                        ASSERT_EQ(pending.Held().calls, sinceDrawn) << "frame " << n;
                    }
                }
                if (c.readEvery > 0 && (n + 1) % c.readEvery == 0) {
                    picture.dc.GetPixel(0, 0);
                    sinceDrawn = 0;
                }
            }
            EXPECT_TRUE(AfxBitmapImage(picture.bmp) == reference);
        }
    }
}

}  // namespace
