// The models' pictures as the device contexts draw them, against the same
// polygons painted by QPainter: the same up to one-pixel shifts of lines.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/pomoc.h"
#include "platform/gdi_p.h"
#include "platform/pixelpool.h"
#include "recording_dc.h"
#include "tests/picture_match.h"

namespace {

using picture_match::Shape;

// Angle per scroll-bar view step. Prepared multiplies a case's stepA and stepB by it, so stepA 8
// sets angle A to 8 × 0.15707963 ≈ 1.2566 and stepB 4 sets angle B to about 0.6283.
constexpr double kViewStep = 0.15707963;
// Ground colour of the stereo references. The mono reference uses white instead.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One parameter set of ModelPictures. Prepared reads steps, stepA, stepB, width and height, and
// every DC is sized from bitmapW × bitmapH. The name, stripped to letters and digits, becomes the
// test instance's name.
struct PictureCase {
    const char* name;
    int steps;              // time steps before drawing
    int stepA, stepB;       // view steps of the two scroll bars
    // Passed as they are to SetSize. The painted area is read back from Width() and Height(),
    // which for 501 × 481 are 500 × 480.
    int width, height;      // SetSize
    // May be smaller than width × height, as in "larger than its bitmap" (1201 × 1001 drawn into
    // 501 × 481), so polygons run past the bitmap's edges in both pictures being compared.
    int bitmapW, bitmapH;   // the bitmaps drawn into
    // Checked only by MonoMatchesQPainter, through CrossEveryEdge on the polygons drawn into the
    // memory DC.
    bool crossesEveryEdge;  // some cells surely cross each of the bitmap's four edges
};

// Where the bitmap equals width × height, it is one pixel wider and higher than the painted area.
// That leaves a strip outside Width() × Height(), which Ground keeps black in the reference.
const PictureCase kCases[] = {
    {"new window", 0, 8, 4, 501, 481, 501, 481, false},
    {"after 30 steps", 30, 8, 4, 501, 481, 501, 481, false},
    {"after 200 steps, turned", 200, 3, 11, 501, 481, 501, 481, false},
    {"seen from below", 80, 27, 33, 501, 481, 501, 481, false},
    {"maximised 1920 x 1080", 60, 25, 30, 1921, 1081, 1921, 1081, true},
    {"small window", 100, 14, 37, 161, 121, 161, 121, false},
    {"larger than its bitmap", 30, 10, 6, 1201, 1001, 501, 481, false},
    {"reaching the eye plane", 30, 8, 7, 4001, 4001, 1400, 1400, true},
};

template <class Model>
std::unique_ptr<Model> Prepared(const PictureCase& c) {
    auto m =
        std::make_unique<Model>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    m->SetSize(c.width, c.height);
    for (int n = 0; n < c.steps; n++) m->Step();
    m->SetAngleA(c.stepA * kViewStep);
    m->SetAngleB(c.stepB * kViewStep);
    return m;
}

// All DCs append to one log, so only the polygon calls made on dc are kept. They stay in call
// order, since where cells overlap the later one ends up on top.
std::vector<Shape> PolygonsDrawnInto(const std::vector<DrawCall>& log, const CDC* dc) {
    std::vector<Shape> shapes;
    for (const DrawCall& call : CallsOf(log, DrawCall::kPolygon, dc))
        shapes.push_back({call.points, call.pen, call.brush});
    return shapes;
}

// Whether some shape crosses each of the four edges of a width × height picture.
bool CrossEveryEdge(const std::vector<Shape>& shapes, int width, int height) {
    bool left = false, top = false, right = false, bottom = false;
    for (const Shape& s : shapes) {
        // The box starts from the first point, so each shape needs at least one point.
        int x0 = s.points[0].x, x1 = x0, y0 = s.points[0].y, y1 = y0;
        for (const POINT& p : s.points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        left |= x0 < 0 && x1 > 0;
        top |= y0 < 0 && y1 > 0;
        right |= x0 < width && x1 >= width;
        bottom |= y0 < height && y1 >= height;
    }
    return left && top && right && bottom;
}

// A black bitmap with the model's ground painted over Width() × Height().
QImage Ground(const PictureCase& c, int width, int height, COLORREF colour) {
    // The strip outside Width() × Height() stays black, so the drawn bitmap must be black there
    // too for the pictures to match.
    QImage image(c.bitmapW, c.bitmapH, QImage::Format_RGB32);
    image.fill(Qt::black);
    // The temporary QPainter is destroyed at the end of this statement, which finishes the
    // painting before the image is returned.
    QPainter(&image).fillRect(0, 0, width, height, picture_match::ToQColor(colour));
    return image;
}

class ModelPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ModelPictures, MonoMatchesQPainter) {
    const PictureCase& c = GetParam();
    auto m = Prepared<PakietMalowanie>(c);
    std::vector<DrawCall> log;
    RecordingDC mem(&log, c.bitmapW, c.bitmapH), client(&log, c.bitmapW, c.bitmapH);
    // Only mem's polygons are compared; client's calls land in the same log but are ignored.
    m->Draw(&mem, &client);
    const std::vector<Shape> shapes = PolygonsDrawnInto(log, &mem);
    // Stops the test when nothing was drawn, since a bare ground compared with a bare ground would
    // pass.
    ASSERT_FALSE(shapes.empty());
    if (c.crossesEveryEdge) {
        EXPECT_TRUE(CrossEveryEdge(shapes, c.bitmapW, c.bitmapH));
    }

    // The ground's size comes from the model's Width() and Height(), not from the case's width and
    // height.
    const QImage reference = picture_match::PaintedByQPainter(
        Ground(c, m->Width(), m->Height(), RGB(255, 255, 255)), shapes);
    EXPECT_TRUE(
        picture_match::SameUpToLineShifts(AfxBitmapImage(*mem.GetCurrentBitmap()), reference));
}

TEST_P(ModelPictures, StereoMatchesQPainter) {
    const PictureCase& c = GetParam();
    auto m = Prepared<PakietSiatka3d>(c);
    std::vector<DrawCall> log;
    RecordingDC left(&log, c.bitmapW, c.bitmapH), right(&log, c.bitmapW, c.bitmapH),
        screen(&log, c.bitmapW, c.bitmapH);
    m->Draw(&left, &right, &screen);
    const std::vector<Shape> leftShapes = PolygonsDrawnInto(log, &left);
    ASSERT_FALSE(leftShapes.empty());

    const QImage black = Ground(c, m->Width(), m->Height(), kBlack);
    const QImage leftReference = picture_match::PaintedByQPainter(black, leftShapes);
    // Right's polygons on black, then the left reference ORed over them, as a BitBlt with SRCPAINT
    // from left into right does.
    QImage frameReference = picture_match::PaintedByQPainter(black, PolygonsDrawnInto(log, &right));
    {
        QPainter painter(&frameReference);
        // ORs the pixel bits, so a red left line over a blue right line gives magenta, and black
        // leaves the other colour as it is.
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        // Only Width() × Height() is combined; outside it the frame keeps its own ground.
        painter.drawImage(QRect(0, 0, m->Width(), m->Height()), leftReference,
                          QRect(0, 0, m->Width(), m->Height()));
    }
    EXPECT_TRUE(
        picture_match::SameUpToLineShifts(AfxBitmapImage(*left.GetCurrentBitmap()), leftReference));
    EXPECT_TRUE(picture_match::SameUpToLineShifts(AfxBitmapImage(*right.GetCurrentBitmap()),
                                                  frameReference));
}

// A memory DC on a bitmap of its own.
struct Picture {
    Picture(int width, int height) {
        bmp.CreateCompatibleBitmap(nullptr, width, height);
        dc.CreateCompatibleDC(nullptr);
        old = dc.SelectObject(&bmp);
    }
    // The previous bitmap is reselected before the members are destroyed (dc before bmp), so bmp
    // is no longer selected when the DC goes.
    ~Picture() { dc.SelectObject(old); }
    CBitmap bmp;
    CDC dc;
    CBitmap* old;
};

// Both models' pictures, drawn on the given number of pixel threads: the
// surface, then the stereo pair's left image, its frame and the screen's copy.
std::vector<QImage> DrawnOnThreads(const PictureCase& c, int threads) {
    // Set before either model draws, so both pictures use this count.
    pixelpool::SetThreadCount(threads);
    Picture mem(c.bitmapW, c.bitmapH), client(c.bitmapW, c.bitmapH);
    Picture left(c.bitmapW, c.bitmapH), right(c.bitmapW, c.bitmapH), screen(c.bitmapW, c.bitmapH);
    Prepared<PakietMalowanie>(c)->Draw(&mem.dc, &client.dc);
    Prepared<PakietSiatka3d>(c)->Draw(&left.dc, &right.dc, &screen.dc);
    std::vector<QImage> pictures;
    for (const Picture* p : {&mem, &client, &left, &right, &screen})
        pictures.push_back(AfxBitmapImage(p->bmp).copy());
    // Sets the count back to 0, so tests run later do not inherit the count set here.
    pixelpool::SetThreadCount(0);
    return pictures;
}

TEST_P(ModelPictures, AreTheSamePixelForPixelWhateverTheThreads) {
    // The one-thread pictures are the reference. QImage == compares every pixel exactly, and k
    // follows the order mem, client, left, right, screen.
    const std::vector<QImage> one = DrawnOnThreads(GetParam(), 1);
    for (int threads : {2, 3, 8}) {
        const std::vector<QImage> many = DrawnOnThreads(GetParam(), threads);
        for (size_t k = 0; k < one.size(); k++)
            EXPECT_TRUE(many[k] == one[k]) << "picture " << k << ", " << threads << " threads";
    }
}

// Frame after frame into the same bitmaps, each picture shown (shared) as a
// window shows it until the next: inside the area each frame paints, the
// pixels are those of the same frame drawn into new bitmaps.
TEST(ModelFrames, DrawnOverEachOtherAreThoseDrawnAfresh) {
    constexpr int kW = 801, kH = 601;
    auto mono = std::make_unique<PakietMalowanie>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005,
                                                  566.0, 566.0, 0.75);
    auto stereo = std::make_unique<PakietSiatka3d>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005,
                                                   566.0, 566.0, 0.75);
    mono->SetSize(kW, kH);
    stereo->SetSize(kW, kH);
    Picture mem(kW, kH), client(kW, kH), left(kW, kH), right(kW, kH), screen(kW, kH);
    std::vector<QImage> shown;
    // Taken from mono only, but both models are sized to kW × kH, and the stereo pictures use the
    // same rectangle.
    const QRect painted(0, 0, mono->Width(), mono->Height());
    for (int frame = 0; frame < 12; frame++) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        for (int n = 0; n < 20; n++) {
            mono->Step();
            stereo->Step();
        }
        // Each model turns by a different number of view steps per frame, so successive frames
        // differ.
        mono->SetAngleA((8 + frame) * kViewStep);
        stereo->SetAngleB((4 + 3 * frame) * kViewStep);
        // From frame 6 on, the left image is drawn in green, so any red left in the reused bitmaps
        // by earlier frames would show as a mismatch.
        if (frame == 6) stereo->SetLeftColor(0, 255, 0);
        mono->Draw(&mem.dc, &client.dc);
        stereo->Draw(&left.dc, &right.dc, &screen.dc);
        // Only mem, left and right are compared; client and screen are drawn but not checked.
        const std::vector<QImage> over = {AfxBitmapImage(mem.bmp), AfxBitmapImage(left.bmp),
                                          AfxBitmapImage(right.bmp)};

        Picture freshMem(kW, kH), freshClient(kW, kH), freshLeft(kW, kH), freshRight(kW, kH),
            freshScreen(kW, kH);
        mono->Draw(&freshMem.dc, &freshClient.dc);
        stereo->Draw(&freshLeft.dc, &freshRight.dc, &freshScreen.dc);
        const std::vector<QImage> fresh = {AfxBitmapImage(freshMem.bmp),
                                           AfxBitmapImage(freshLeft.bmp),
                                           AfxBitmapImage(freshRight.bmp)};
        for (size_t k = 0; k < over.size(); k++)
            EXPECT_TRUE(over[k].copy(painted) == fresh[k].copy(painted)) << "picture " << k;
        shown = over;  // shared until the next frame, as a window shows it
    }
}

// Names keep only letters and digits, so "maximised 1920 x 1080" becomes "maximised1920x1080". The
// eight resulting names are distinct.
INSTANTIATE_TEST_SUITE_P(Cases, ModelPictures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; p++)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
