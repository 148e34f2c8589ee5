// The preview of a Malowanie window's Barrier dialog: one hidden-line mesh,
// black on white, from the fixed view, far cells first, inside the drawing
// area only.
#include "ui/paintbar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/recording_dc.h"
#include "tests/ui/barrier_fixture.h"

namespace {

// Fixture helpers that compute each cell's expected outline from the view formulas and record what
// QuadSweep actually draws.
class PaintPreview : public BarrierFixture<PaintTwin> {
protected:
    // Node (i, j) at height v on the area's bitmap, the formulas written out:
    // turned 1.0 rad about X, then 0.5 rad about Y, seen from Z = -900.
    static POINT Expected(const PaintBarrierDialog* d, int i, int j, short v) {
        // Flipping x as 25 - i and shifting y as j - 25 puts node (25, 25) at the origin. Negating
        // the height makes a positive v come out higher on screen once rotated.
        const double x = double(25 - i) * d->_hx, y = double(j - 25) * d->_hy,
                     z = double(-v) * d->_hz;
        const double y1 = y * std::cos(1.0) - z * std::sin(1.0);
        const double z1 = y * std::sin(1.0) + z * std::cos(1.0);
        // The Y turn uses z1 from the X turn, so the two rotations must stay in this order.
        const double z2 = z1 * std::cos(0.5) - x * std::sin(0.5);
        const double x2 = z1 * std::sin(0.5) + x * std::cos(0.5);
        // With the eye at z = -900, z2 = 0 gives k = 1 and z2 = 900 gives k = 0.5.
        const double k = 900.0 / (z2 + 900.0);
        // int() truncates toward zero. Screen y grows downward, so y1 is subtracted from _cy.
        return POINT{d->_cx + int(k * x2), d->_cy - int(k * y1)};
    }
    static std::vector<POINT> Cell(const PaintBarrierDialog* d, int i, int j) {
        // Heights are read from _pVkop at call time, so the expected points follow the current
        // marks.
        const auto at = [d](int a, int b) { return Expected(d, a, b, d->_pVkop->at(a, b)); };
        // The first corner is repeated to close the outline. Corner 2 is node (i, j), which the
        // height test relies on.
        return {at(i + 1, j + 1), at(i, j + 1), at(i, j), at(i + 1, j), at(i + 1, j + 1)};
    }
    static std::vector<DrawCall> Mesh(PaintBarrierDialog* d) {
        std::vector<DrawCall> log;
        // Sized to the drawing area, the recording DC logs every call QuadSweep makes without
        // touching the screen.
        RecordingDC dc(&log, d->_areaW, d->_areaH);
        d->QuadSweep(&dc);
        return log;
    }
};

TEST_F(PaintPreview, TheMeshIs49By49ClosedCellsFromTheFarCornerToTheNearOne) {
    barrier([&](PaintBarrierDialog* d) {
        const std::vector<DrawCall> log = Mesh(d);
        // A 50 by 50 grid of nodes, indices 0 to 49, gives 49 by 49 cells.
        ASSERT_EQ(log.size(), 49u * 49u);
        for (const DrawCall& c : log) {
            ASSERT_EQ(c.kind, DrawCall::kPolygon);
            ASSERT_EQ(c.points.size(), 5u);
            EXPECT_EQ(c.points[4], c.points[0]);
        }
        EXPECT_EQ(log.front().points, Cell(d, 48, 48));  // (49, 49), (48, 49), (48, 48), (49, 48)
        EXPECT_EQ(log.back().points, Cell(d, 0, 0));     // (1, 1), (0, 1), (0, 0), (1, 0)
        // Node (49, 49), the grid's top-left cell, far left and up; node
        // (0, 0), the bottom-right cell, near and right.
        const POINT far = log.front().points[0], near = log.back().points[2];
        // The far node must land left of and above the near node.
        EXPECT_LT(far.x, near.x);
        EXPECT_LT(far.y, near.y);
        key(d, Qt::Key_Escape);
    });
}

TEST_F(PaintPreview, PositiveHeightsRiseAndNegativeOnesSink) {
    barrier([&](PaintBarrierDialog* d) {
        click(d, "Clear");
        const std::vector<DrawCall> flat = Mesh(d);
        click(d, "Add");
        TypeInto(height(d), "20");
        markCell(d, 30, 20);
        TypeInto(height(d), "-20");
        markCell(d, 20, 30);
        click(d, "Test");
        const std::vector<DrawCall> raised = Mesh(d);
        // Node (i, j) is the third corner of cell (i, j).
        const auto node = [](const std::vector<DrawCall>& log, int i, int j) {
            // The cell index assumes j runs from 48 down in the outer loop and i from 48 down in
            // the inner loop. For example, cell (48, 48) is entry 0 and cell (0, 0) is entry 48 *
            // 49 + 48 = 2400.
            return log[size_t((48 - j) * 49 + (48 - i))].points[2];
        };
        EXPECT_LT(node(raised, 30, 20).y, node(flat, 30, 20).y);
        EXPECT_GT(node(raised, 20, 30).y, node(flat, 20, 30).y);
        // An unmarked node away from both marks must not move.
        EXPECT_EQ(node(raised, 40, 40), node(flat, 40, 40));
        key(d, Qt::Key_Escape);
    });
}

TEST_F(PaintPreview, IsBlackOnWhiteAndChangesNothingOutsideTheArea) {
    barrier([&](PaintBarrierDialog* d) {
        // A frame of pixels just around the area, as the screen shows it.
        const auto around = [d] {
            std::vector<COLORREF> frame;
            // The rows reach one pixel past each side, so the frame's corners are checked as well.
            for (int x = d->_rect.left - 2; x < d->_rect.right + 2; x++) {
                frame.push_back(onScreen(d, QPoint(x, d->_rect.top - 1)));
                frame.push_back(onScreen(d, QPoint(x, d->_rect.bottom)));
            }
            for (int y = d->_rect.top; y < d->_rect.bottom; y++) {
                frame.push_back(onScreen(d, QPoint(d->_rect.left - 1, y)));
                frame.push_back(onScreen(d, QPoint(d->_rect.right, y)));
            }
            return frame;
        };
        const std::vector<COLORREF> before = around();
        click(d, "Clear");
        // Waits up to 2000 ms for the redraw to reach the screen.
        EXPECT_TRUE(QTest::qWaitFor([&] { return areaShows(d, d->_bmp); }, 2000));
        EXPECT_EQ(colours(d->_bmp), (std::set<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}));
        EXPECT_GT(AppFixture::count(d->_bmp, RGB(0, 0, 0)), 2000);
        EXPECT_EQ(around(), before);
        // The frame is not black beforehand, so black drawn past the area's edge would change it.
        EXPECT_NE(before.front(), RGB(0, 0, 0));
        key(d, Qt::Key_Escape);
    });
}

struct ProjectCase {
    double x, y, z;
    int px, py;
};

TEST_F(PaintPreview, ProjectsFromAnEyeAtZMinus900AndTruncatesTowardZero) {
    // At z = 0, k is 1, so 7.3 gives 7 and -3.25 gives -3. At z = 900 the values are halved, so
    // -7.3 gives -3.65, which truncates to -3, not -4.
    const ProjectCase cases[] = {
        {10, 7.3, 0, 10, 7}, {-3.25, 0, 0, -3, 0}, {10, 7.3, 900, 5, 3}, {-10, -7.3, 900, -5, -3}};
    barrier([&](PaintBarrierDialog* d) {
        for (const ProjectCase& c : cases) {
            d->_x = c.x, d->_y = c.y, d->_z = c.z;
            const Punkt p = d->Project();
            EXPECT_EQ(p.x, c.px) << c.x << ", " << c.y << ", " << c.z;
            EXPECT_EQ(p.y, c.py) << c.x << ", " << c.y << ", " << c.z;
        }
        // At -900 the divisor is zero, below it the divisor is negative, and NaN compares
        // unordered. Each of these counts as behind the eye.
        for (double z : {-900.0, -1000.0, std::nan("")}) {
            d->_x = 1, d->_y = 1, d->_z = z;
            EXPECT_TRUE(IsBehindEye(d->Project())) << z;
        }
        // Huge inputs are clamped to ±kCoordLimit rather than overflowing int.
        d->_x = 1e300, d->_y = -1e300, d->_z = 0;
        const Punkt far = d->Project();
        EXPECT_EQ(far.x, int(kCoordLimit));
        EXPECT_EQ(far.y, -int(kCoordLimit));
        key(d, Qt::Key_Escape);
    });
}

}  // namespace
