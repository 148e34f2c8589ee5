// The preview of a Siatka3d window's Barrier dialog: two meshes, one for
// each eye, in the window model's eye colours on black, ORed into one
// stereo picture, as the window's Colors command last set them.
#include "ui/netbarri.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/recording_dc.h"
#include "tests/ui/barrier_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Red ORed with blue: the stereo picture shows it only where a red line of the left eye and a blue
// line of the right eye meet.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Rebuilds the dialog's projection independently, so the recorded polygons can be checked point by
// point.
class NetPreview : public BarrierFixture<NetTwin> {
protected:
    // Node (i, j) on the area's bitmap for the eye offset e, the formulas
    // written out: turned 1.2 rad about X, then 0.7 rad about Y, factor
    // 2000 / (1000 + Z).
    static POINT Expected(const NetBarrierDialog* d, int i, int j, double e) {
        // The mesh is centred on node 25: i = 0 gives x = 25 * _hx. The model's value is negated
        // to make the height z.
        const double x = double(25 - i) * d->_hx, y = double(j - 25) * d->_hy,
                     z = double(-d->_pVkop->at(i, j)) * d->_hz;
        const double y1 = y * std::cos(1.2) - z * std::sin(1.2);
        const double z1 = y * std::sin(1.2) + z * std::cos(1.2);
        const double z2 = z1 * std::cos(0.7) - x * std::sin(0.7);
        const double x2 = z1 * std::sin(0.7) + x * std::cos(0.7);
        // The factor is 2 at depth 0, 1 at depth 1000, and infinite at -1000.
        const double k = 2000.0 / (1000.0 + z2);
        // The eye offset is scaled with the point and then taken back off. With x2 = 0, k = 2 and
        // e = 15, the node lands 15 pixels right of _cx. int() truncates toward zero.
        return POINT{d->_cx + int((x2 + e) * k - e), d->_cy - int(k * y1)};
    }
    // Each cell is a closed outline of five points, the last repeating the first, and runs (i+1,
    // j+1), (i, j+1), (i, j), (i+1, j).
    static std::vector<POINT> Cell(const NetBarrierDialog* d, int i, int j, double e) {
        return {Expected(d, i + 1, j + 1, e), Expected(d, i, j + 1, e), Expected(d, i, j, e),
                Expected(d, i + 1, j, e), Expected(d, i + 1, j + 1, e)};
    }
};

TEST_F(NetPreview, DrawsEachEyesMeshOnBlackThenOrsThemAndCopiesTheResultToTheArea) {
    barrier([&](NetBarrierDialog* d) {
        std::vector<DrawCall> log;
        RecordingDC left(&log, d->_areaW, d->_areaH), right(&log, d->_areaW, d->_areaH);
        RecordingDC screen(&log, d->_rect.right, d->_rect.bottom);
        d->DrawStereo(&left, &right, &screen);

        // Each eye adds one PatBlt and 49 * 49 cells. The last two entries are the OR into the
        // right DC and the copy to the screen. The right eye's PatBlt therefore sits at index 1 +
        // 49 * 49.
        ASSERT_EQ(log.size(), 2u * 49u * 49u + 4u);
        EXPECT_EQ(log[0].kind, DrawCall::kPatBlt);
        EXPECT_EQ(log[0].dc, &left);
        EXPECT_EQ(log[0].rop, DWORD(BLACKNESS));
        const size_t second = 1 + 49 * 49;
        EXPECT_EQ(log[second].kind, DrawCall::kPatBlt);
        EXPECT_EQ(log[second].dc, &right);
        EXPECT_EQ(log[second].rop, DWORD(BLACKNESS));
        const DrawCall& combine = log[log.size() - 2];
        EXPECT_EQ(combine.kind, DrawCall::kBitBlt);
        EXPECT_EQ(combine.dc, &right);
        EXPECT_EQ(combine.source, &left);
        EXPECT_EQ(combine.rop, DWORD(SRCPAINT));
        const DrawCall& show = log.back();
        EXPECT_EQ(show.kind, DrawCall::kBitBlt);
        EXPECT_EQ(show.dc, &screen);
        EXPECT_EQ(show.source, &right);
        EXPECT_EQ(show.rop, DWORD(SRCCOPY));
        EXPECT_EQ(show.width, d->_areaW);

        const std::vector<DrawCall> leftCells = CallsOf(log, DrawCall::kPolygon, &left);
        const std::vector<DrawCall> rightCells = CallsOf(log, DrawCall::kPolygon, &right);
        ASSERT_EQ(leftCells.size(), 49u * 49u);
        ASSERT_EQ(rightCells.size(), 49u * 49u);
        // Cells are drawn from the far corner (48, 48) down to (0, 0). The left eye uses offset
        // -15 and the right eye +15.
        EXPECT_EQ(leftCells.front().points, Cell(d, 48, 48, -15.0));
        EXPECT_EQ(leftCells.back().points, Cell(d, 0, 0, -15.0));
        EXPECT_EQ(rightCells.front().points, Cell(d, 48, 48, 15.0));
        EXPECT_EQ(rightCells.back().points, Cell(d, 0, 0, 15.0));
        for (const DrawCall& c : leftCells) {
            EXPECT_EQ(c.pen, kRed);
            EXPECT_EQ(c.brush, kBlack);
        }
        for (const DrawCall& c : rightCells) {
            EXPECT_EQ(c.pen, kBlue);
            EXPECT_EQ(c.brush, kBlack);
        }
        // The DCs get their own pen and brush back.
        EXPECT_EQ(left.GetCurrentPen()->GetColor(), kBlack);
        EXPECT_EQ(right.GetCurrentBrush()->GetColor(), RGB(255, 255, 255));
        key(d, Qt::Key_Escape);
    });
}

TEST_F(NetPreview, TheLeftBitmapHoldsTheFirstImageAloneTheRightOneAndTheAreaTheStereoPicture) {
    barrier([&](NetBarrierDialog* d) {
        click(d, "Clear");
        // After Clear the area is redrawn asynchronously, so the test waits until it shows the
        // right bitmap.
        EXPECT_TRUE(QTest::qWaitFor([&] { return areaShows(d, d->_bmpR); }, 2000));
        EXPECT_EQ(colours(d->_bmpL), (std::set<COLORREF>{kBlack, kRed}));
        // The right bitmap holds its own blue lines, the left's red lines ORed in, and magenta
        // where the two overlap.
        EXPECT_EQ(colours(d->_bmpR), (std::set<COLORREF>{kBlack, kRed, kBlue, kMagenta}));
        EXPECT_GT(AppFixture::count(d->_bmpR, kMagenta), 0);  // where the lines meet
        EXPECT_GT(AppFixture::count(d->_bmpR, kBlue), 1000);
        EXPECT_GT(AppFixture::count(d->_bmpL, kRed), 1000);
        key(d, Qt::Key_Escape);
    });
}

TEST_F(NetPreview, ShowsTheColoursTheWindowsColorsCommandSet) {
    // The answer is registered before the command, because the Colors dialog is modal and the
    // command returns only after it closes.
    WhenModal([](QWidget* colors) { PressKey(colors, Qt::Key_Return); });  // left blue, right red
    ASSERT_TRUE(choose("&Options", ID_NET_COLORS));
    barrier([&](NetBarrierDialog* d) {
        std::vector<DrawCall> log;
        RecordingDC left(&log, d->_areaW, d->_areaH), right(&log, d->_areaW, d->_areaH);
        RecordingDC screen(&log, d->_rect.right, d->_rect.bottom);
        d->DrawStereo(&left, &right, &screen);
        EXPECT_EQ(CallsOf(log, DrawCall::kPolygon, &left).front().pen, kBlue);
        EXPECT_EQ(CallsOf(log, DrawCall::kPolygon, &right).front().pen, kRed);
        // Besides the recorded log, the real bitmaps must also pick up the swapped colours.
        EXPECT_TRUE(QTest::qWaitFor([&] { return areaShows(d, d->_bmpR); }, 2000));
        EXPECT_EQ(colours(d->_bmpL), (std::set<COLORREF>{kBlack, kBlue}));
        key(d, Qt::Key_Escape);
    });
}

// A point in the turned frame and an eye offset, with the pixel that Project must give relative to
// the centre.
struct ProjectCase {
    double x, y, z, eye;
    int px, py;
};

TEST_F(NetPreview, ProjectsWithFactor2AtDepth0AndTheEyeOffset) {
    // First case: k = 2, so px = (10 - 15) * 2 + 15 = 5 and py = int(14.6) = 14. Truncation toward
    // zero gives -21 from -21.5 and 8 from 8.5. At z = 1000, k = 1, so both eyes meet at (10, 7).
    const ProjectCase cases[] = {
        {10, 7.3, 0, -15, 5, 14}, {10, 7.3, 0, 15, 35, 14},    {-3.25, 0, 0, -15, -21, 0},
        {-3.25, 0, 0, 15, 8, 0},  {10, 7.3, 1000, -15, 10, 7}, {10, 7.3, 1000, 15, 10, 7},
    };
    barrier([&](NetBarrierDialog* d) {
        for (const ProjectCase& c : cases) {
            d->_x = c.x, d->_y = c.y, d->_z = c.z, d->_eye = c.eye;
            const Punkt p = d->Project();
            EXPECT_EQ(p.x, c.px) << c.x << ", " << c.y << ", " << c.z << ", eye " << c.eye;
            EXPECT_EQ(p.y, c.py) << c.x << ", " << c.y << ", " << c.z << ", eye " << c.eye;
        }
        // Depth -1000 makes the denominator zero, -2000 makes it negative, and NaN compares with
        // nothing. All three must count as behind the eye.
        for (double z : {-1000.0, -2000.0, std::nan("")}) {
            d->_x = 1, d->_y = 1, d->_z = z, d->_eye = 15;
            EXPECT_TRUE(IsBehindEye(d->Project())) << z;
        }
        key(d, Qt::Key_Escape);
    });
}

}  // namespace
