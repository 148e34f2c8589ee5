/*
 * Exercises the painting model PakietMalowanie through its public fields and methods. Each test
 * builds a fresh 500 × 480 model, sets its angles or size, and checks its state, its projection or
 * what it draws. Drawing goes either to RecordingDC pairs that log every GDI call, or to real
 * memory DCs whose pixels are read back. Many tests share the two-digit _order code: the tens
 * digit is the corner the painter's sweep starts from, and the units digit is the neighbouring
 * corner the lines run toward, with corners numbered 1 to 4 as in corner[]. The last test uses
 * alloc_counter to make each allocation of a construction fail in turn.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <set>
#include <vector>

#include "engine/pomoc.h"
#include "recording_dc.h"
#include "tests/alloc_counter.h"

namespace {

constexpr double kPi = 3.14159265;
// One view step: 10 steps give 1.5707963, just below PI_2, and the sweep in
// ChooseOrderFollowsTheRealDepths runs from 0 to 40 steps.
constexpr double kViewStep = 0.15707963;

// The first two arguments are the picture width and height (Width() 500, Height() 480), and the
// next two are angles A and B, as BuiltInView's cos 1.256 and sin 0.628 show.
std::unique_ptr<PakietMalowanie> BuiltIn() {
    return std::make_unique<PakietMalowanie>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0,
                                             566.0, 0.75);
}

// Fills the whole _nx × _ny grid of _pFi with {value, 0}. With edgesOnly, only the outermost ring
// gets value and every inner node gets 0; on 50 × 50 that ring is the 196 nodes with i or j equal
// to 0 or 49.
void SetPsi(Pakiet& p, double value, bool edgesOnly) {
    for (int i = 0; i < p._nx; i++)
        for (int j = 0; j < p._ny; j++) {
            const bool edge = i == 0 || j == 0 || i == p._nx - 1 || j == p._ny - 1;
            p._pFi->at(i, j) = {edgesOnly && !edge ? 0.0 : value, 0.0};
        }
}

// Rotated depth of a point at height 0, as ChooseOrder compares them.
double Depth(PakietMalowanie& m, double x, double y) {
    // Overwrites the model's working point, so a later read of _z sees this depth rather than
    // whatever ChooseOrder left there.
    m._x = x;
    m._y = y;
    m._z = 0.0;
    m.RotateX();
    m.RotateY();
    return m._z;
}

// Checks the constructor's derived state: a 50 × 50 grid centred on node (25, 25), a screen centre
// at half the picture size, and order 12 for the built-in angles. _hy is 10 here, while
// SetSize(500, 480) gives 9.6, so the constructor's figures differ from those SetSize computes.
TEST(PakietMalowanie, BuiltInView) {
    auto m = BuiltIn();
    EXPECT_EQ(m->_nx, 50);
    EXPECT_EQ(m->_ny, 50);
    EXPECT_EQ(m->_ix0, 25);
    EXPECT_EQ(m->_iy0, 25);
    EXPECT_EQ(m->_cx, 250);
    EXPECT_EQ(m->_cy, 240);
    EXPECT_EQ(m->_hx, 10.0);
    EXPECT_EQ(m->_hy, 10.0);
    EXPECT_DOUBLE_EQ(m->_hz, 9.6);
    EXPECT_EQ(m->_persp, -900.0);
    EXPECT_EQ(m->_order, 12);
    ASSERT_TRUE(m->_pRow);
    // _pRow is created with _n one less than the 50 nodes per line.
    EXPECT_EQ(m->_pRow->_n, 49);
    EXPECT_EQ(m->_cosA, std::cos(1.256));
    EXPECT_EQ(m->_sinB, std::sin(0.628));
    EXPECT_EQ(m->_cur0.x, 0);
    EXPECT_EQ(m->_cur1.y, 0);
    EXPECT_EQ(m->Width(), 500);
    EXPECT_EQ(m->Height(), 480);
}

// Checks the rotated corner depths, then requires ChooseOrder to start at the deepest corner. In
// the built-in picture corner 1 is deepest at 339.2, and its neighbours 2 and 4 lie at 45.5 and
// -45.5, so the lines run toward 2 and the code is 12. With 14 × 8 spacing the neighbours' signs
// swap (-51.7 and 51.7), so the code becomes 14.
TEST(PakietMalowanie, CornerDepths) {
    struct Case {
        double hx, hy;
        double depth[4];
        int order;
    };
    const Case cases[] = {
        {10.0, 10.0, {339.2, 45.5, -339.2, -45.5}, 12},  // the built-in picture
        {14.0, 8.0, {359.5, -51.7, -359.5, 51.7}, 14},   // a 700 × 400 picture
    };
    for (const Case& c : cases) {
        auto m = BuiltIn();
        m->_hx = c.hx;
        m->_hy = c.hy;
        const double ix = m->_ix0, iy = m->_iy0;
        // Corners in grid units: corner 1 is (-ix, +iy), and the rest go round through (+, +), (+,
        // -) and (-, -).
        const double corner[4][2] = {{-ix, iy}, {ix, iy}, {ix, -iy}, {-ix, -iy}};
        for (int k = 0; k < 4; k++)
            EXPECT_NEAR(Depth(*m, corner[k][0] * c.hx, corner[k][1] * c.hy), c.depth[k], 0.05)
                << "corner " << k + 1;
        m->ChooseOrder();
        EXPECT_EQ(m->_order, c.order);
        EXPECT_NEAR(m->_z, c.depth[3], 0.05);  // corner 4's point is left behind
    }
}

// SetSize only rescales the spacing (700 / 50 = 14, 400 / 50 = 8) and leaves _order alone. An
// angle setter reruns ChooseOrder even when given the same angle, so after a resize alone the code
// is stale: 12 here, where CornerDepths finds 14 for this spacing.
TEST(PakietMalowanie, SetSizeKeepsTheOrderUntilAnAngleChanges) {
    auto m = BuiltIn();
    m->SetSize(700, 400);
    EXPECT_EQ(m->_hx, 14.0);
    EXPECT_EQ(m->_hy, 8.0);
    EXPECT_EQ(m->_order, 12);
    m->SetAngleA(1.256);
    EXPECT_EQ(m->_order, 14);
}

// Checks the start corner (tens digit) for angle pairs around the quadrant limits of B. At B
// exactly PI_2 both values of A give corner 4, yet 10 kViewSteps, only just below PI_2, gives
// corner 1, so the choice flips within a hair of that angle.
TEST(PakietMalowanie, ChooseOrderStartCorners) {
    struct Case {
        double a, b;
        int corner;
    };
    const Case cases[] = {
        {1.256, 0.3, 1},
        {4.0, 0.3, 4},
        {1.256, PI_2, 4},
        {4.0, PI_2, 4},
        {1.256, 2.0, 4},
        {4.0, 2.0, 1},
        {1.256, kPi, 4},
        {4.0, kPi, 4},
        {1.256, 4.0, 3},
        {4.0, 4.0, 2},
        {1.256, PI3_2, 4},
        {4.0, PI3_2, 4},
        {1.256, 5.5, 2},
        {4.0, 5.5, 3},
        {kPi, 0.3, 4},
        {kPi, 2.0, 4},
        {kPi, 4.0, 4},
        {kPi, 5.5, 4},
        {1.256, 10 * kViewStep, 1},  // 1.5707963 lies just below PI_2
    };
    // One model is reused for all cases; each setter reruns ChooseOrder, so every case sees only
    // its own final A and B.
    auto m = BuiltIn();
    for (const Case& c : cases) {
        m->SetAngleA(c.a);
        m->SetAngleB(c.b);
        EXPECT_EQ(m->_order / 10, c.corner) << "A = " << c.a << ", B = " << c.b;
    }
}

// Checks full codes, including the units digit. With A = B = 0 every corner depth is 0 and the tie
// goes to the second neighbour, giving 14; A = kPi with B = 0.3 gives 41, which is corner 4 with
// lines toward corner 1.
TEST(PakietMalowanie, ChooseOrderTiesAndUnits) {
    struct Case {
        double a, b;
        int order;
    };
    const Case cases[] = {
        {0.0, 0.0, 14},  // all depths 0: the second alternative
        {kPi, 0.3, 41},
        {1.256, 0.628, 12},
    };
    auto m = BuiltIn();
    for (const Case& c : cases) {
        m->SetAngleA(c.a);
        m->SetAngleB(c.b);
        EXPECT_EQ(m->_order, c.order) << "A = " << c.a << ", B = " << c.b;
    }
    // Every start corner with its tie: a flat, unturned grid has equal depths.
    struct Tie {
        double a, b;
        int order;
    };
    const Tie ties[] = {{1.256, 0.0, 14}, {4.0, 5.5, 32}, {1.256, 5.5, 21}, {kPi, 0.0, 43}};
    for (const Tie& t : ties) {
        m->SetAngleA(t.a);
        m->SetAngleB(t.b);
        // The angles still choose the start corner, but forcing an identity rotation makes every
        // depth 0, so only the tie rule decides the units digit. The second neighbours of corners
        // 1, 3, 2 and 4 are 4, 2, 1 and 3, giving 14, 32, 21 and 43.
        m->_cosA = 1.0, m->_sinA = 0.0, m->_cosB = 1.0, m->_sinB = 0.0;  // depths all 0
        m->ChooseOrder();
        EXPECT_EQ(m->_order, t.order) << "A = " << t.a << ", B = " << t.b;
    }
}

// At every view position the scroll bars reach, on two picture shapes: the
// start corner is a deepest corner, and the lines run toward the deeper of
// its two neighbours (on equal depths the second). All eight codes occur.
TEST(PakietMalowanie, ChooseOrderFollowsTheRealDepths) {
    // The two neighbours of each start corner, in the order of its codes.
    const int neighbours[5][2] = {{0, 0}, {2, 4}, {3, 1}, {4, 2}, {1, 3}};
    // Collects every code seen, so the end of the test can show that all eight combinations are
    // reached and no others.
    std::set<int> codes;
    for (const auto& size : {std::make_pair(500, 480), std::make_pair(700, 400)}) {
        auto m = BuiltIn();
        m->SetSize(size.first, size.second);
        // Corners in world units, recomputed for each picture shape because SetSize changes the
        // spacing.
        const double ix = m->_ix0 * m->_hx, iy = m->_iy0 * m->_hy;
        const double corner[5][2] = {{0, 0}, {-ix, iy}, {ix, iy}, {ix, -iy}, {-ix, -iy}};
        for (int a = 0; a <= 40; a++)
            for (int b = 0; b <= 40; b++) {
                m->SetAngleA(a * kViewStep);
                m->SetAngleB(b * kViewStep);
                // Splits the code into its digits; for example 34 becomes start corner 3 with
                // lines toward corner 4.
                const int start = m->_order / 10, toward = m->_order % 10;
                double depth[5];
                for (int c = 1; c <= 4; c++) depth[c] = Depth(*m, corner[c][0], corner[c][1]);
                for (int c = 1; c <= 4; c++)
                    ASSERT_GE(depth[start], depth[c])
                        << "steps " << a << ", " << b << ": code " << m->_order << ", corner " << c;
                const int* n = neighbours[start];
                // On equal depths the ternary picks n[1], which matches the tie rule.
                ASSERT_EQ(toward, depth[n[0]] > depth[n[1]] ? n[0] : n[1])
                    << "steps " << a << ", " << b << ": code " << m->_order;
                codes.insert(m->_order);
            }
    }
    EXPECT_EQ(codes, (std::set<int>{12, 14, 21, 23, 32, 34, 41, 43}));
}

TEST(PakietMalowanie, ProjectTruncatesTowardZero) {
    struct Case {
        double x, y, z;
        int px, py;
    };
    const Case cases[] = {
        {10.0, 7.3, 0.0, 10, 7},     {-3.25, 0.0, 0.0, -3, 0},        {10.0, 7.3, 900.0, 5, 3},
        {10.0, 7.3, -450.0, 20, 14}, {-10.0, -7.3, -450.0, -20, -14},
    };
    auto m = BuiltIn();
    for (const Case& c : cases) {
        m->_x = c.x, m->_y = c.y, m->_z = c.z;
        const Punkt p = m->Project();
        EXPECT_EQ(p.x, c.px) << c.x << ", " << c.y << ", " << c.z;
        EXPECT_EQ(p.y, c.py) << c.x << ", " << c.y << ", " << c.z;
    }
}

// At z = _persp and beyond, even at -1e300, Project returns a point that IsBehindEye recognises.
TEST(PakietMalowanie, ProjectAtOrBehindTheEyePlane) {
    auto m = BuiltIn();
    for (double z : {-900.0, -901.0, -1e300}) {
        m->_x = 10.0, m->_y = 10.0, m->_z = z;
        EXPECT_TRUE(IsBehindEye(m->Project())) << z;
    }
    // Just in front of the eye the image is huge but stays well inside int.
    m->_x = 1e9, m->_y = -1e9, m->_z = -899.999999;
    const Punkt p = m->Project();
    EXPECT_FALSE(IsBehindEye(p));
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.y, 0);
    EXPECT_LT(p.x, INT_MAX / 2);
    EXPECT_GT(p.y, INT_MIN / 2);
}

// The centre is half the size by integer division, and Width/Height are twice the centre, so odd
// sizes lose a pixel (501 gives 500). _hx and _hy divide the size by the 50 nodes, and _hz is 16 ×
// _hy, e.g. 8 × 16 = 128. A 1 × 1 picture gives zero width and height.
TEST(PakietMalowanie, SetSizeFigures) {
    struct Case {
        int w, h;
        int cx, cy, width, height;
        double hx, hy, hz;
    };
    const Case cases[] = {
        {501, 400, 250, 200, 500, 400, 501.0 / 50, 8.0, 128.0},
        {500, 480, 250, 240, 500, 480, 10.0, 9.6, 153.6},
        {1, 1, 0, 0, 0, 0, 0.02, 0.02, 0.32},
    };
    auto m = BuiltIn();
    for (const Case& c : cases) {
        m->SetSize(c.w, c.h);
        EXPECT_EQ(m->_cx, c.cx);
        EXPECT_EQ(m->_cy, c.cy);
        EXPECT_EQ(m->Width(), c.width);
        EXPECT_EQ(m->Height(), c.height);
        EXPECT_DOUBLE_EQ(m->_hx, c.hx);
        EXPECT_DOUBLE_EQ(m->_hy, c.hy);
        EXPECT_DOUBLE_EQ(m->_hz, c.hz);
    }
}

// The grid node (i, j) whose unturned, flat image is screen point p, with
// _hx = _hy = 10 and the centre at (250, 250).
std::pair<int, int> NodeAt(const POINT& p) {
    EXPECT_EQ((p.x - 250) % 10, 0);
    EXPECT_EQ((250 - p.y) % 10, 0);
    // Screen x grows as i falls, and screen y falls as j grows: (240, 230) is node (26, 27), and
    // the centre (250, 250) is node (25, 25).
    return {25 - (p.x - 250) / 10, 25 + (250 - p.y) / 10};
}

// Forces each code in turn on a flat, unturned 500 × 500 grid, so every node lands on a 10-pixel
// lattice and NodeAt can recover it. Only nodes 1 to 48 are drawn, which gives 47 × 47 cells,
// emitted line by line along the outer index and cell by cell along the inner one.
TEST(PakietMalowanie, QuadSweepPaintsEveryCellInPaintersOrder) {
    // code, outer index is i, outer runs down, inner runs down
    struct Case {
        int code;
        bool outerIsI, outerDown, innerDown;
    };
    const Case cases[] = {
        {12, false, true, true}, {14, true, true, true},   {21, false, true, false},
        {23, true, false, true}, {32, true, false, false}, {34, false, false, false},
        {41, true, true, false}, {43, false, false, true},
    };
    for (const Case& c : cases) {
        auto m = BuiltIn();
        m->SetAngleA(0.0);
        m->SetAngleB(0.0);
        m->SetSize(500, 500);
        SetPsi(*m, 0.0, false);
        // Set after the angle and size calls, because an angle setter would recompute it.
        m->_order = c.code;
        std::vector<DrawCall> log;
        RecordingDC mem(&log, 500, 500), client(&log, 500, 500);
        m->Draw(&mem, &client);
        const std::vector<DrawCall> polys = CallsOf(log, DrawCall::kPolygon, &mem);
        ASSERT_EQ(polys.size(), 47u * 47u) << c.code;

        // Node indices 1 to 48 in sweep order; run(true) gives 48, 47, …, 1.
        const auto run = [](bool down) {
            std::vector<int> v;
            for (int n = 1; n <= 48; n++) v.push_back(down ? 49 - n : n);
            return v;
        };
        const std::vector<int> outer = run(c.outerDown), inner = run(c.innerDown);
        const auto node = [&](int o, int k) {
            return c.outerIsI ? std::make_pair(o, k) : std::make_pair(k, o);
        };
        size_t n = 0;
        for (size_t a = 1; a < outer.size(); a++)
            for (size_t b = 1; b < inner.size(); b++, n++) {
                const std::vector<POINT>& pts = polys[n].points;
                // Each cell is a closed quadrilateral: four corners plus the first one repeated.
                ASSERT_EQ(pts.size(), 5u);
                EXPECT_EQ(pts[4].x, pts[0].x);
                EXPECT_EQ(pts[4].y, pts[0].y);
                // previous line at p and k, current line at k and p
                EXPECT_EQ(NodeAt(pts[0]), node(outer[a - 1], inner[b - 1])) << c.code << " #" << n;
                EXPECT_EQ(NodeAt(pts[1]), node(outer[a - 1], inner[b])) << c.code << " #" << n;
                EXPECT_EQ(NodeAt(pts[2]), node(outer[a], inner[b])) << c.code << " #" << n;
                EXPECT_EQ(NodeAt(pts[3]), node(outer[a], inner[b - 1])) << c.code << " #" << n;
            }
    }
}

// Checks the frame sequence: one WHITENESS PatBlt over Width() × Height() of mem (500 × 480 for a
// 501 × 481 size), the 47 × 47 cell polygons, then one SRCCOPY BitBlt to client, with nothing else
// logged. The polygons carry mem's own pen and brush, and Draw leaves both still selected
// afterwards.
TEST(PakietMalowanie, DrawClearsPaintsAndCopiesWithMemsPenAndBrush) {
    auto m = BuiltIn();
    m->SetSize(501, 481);
    std::vector<DrawCall> log;
    RecordingDC mem(&log, 501, 481), client(&log, 501, 481);
    CPen* pen = mem.GetCurrentPen();
    CBrush* brush = mem.GetCurrentBrush();
    m->Draw(&mem, &client);
    ASSERT_EQ(log.size(), 2u + 47u * 47u);
    EXPECT_EQ(log.front().kind, DrawCall::kPatBlt);
    EXPECT_EQ(log.front().rop, WHITENESS);
    EXPECT_EQ(log.front().width, 500);
    EXPECT_EQ(log.front().height, 480);
    EXPECT_EQ(log.back().kind, DrawCall::kBitBlt);
    EXPECT_EQ(log.back().dc, &client);
    EXPECT_EQ(log.back().source, &mem);
    EXPECT_EQ(log.back().rop, SRCCOPY);
    EXPECT_EQ(log.back().width, 500);
    for (const DrawCall& c : CallsOf(log, DrawCall::kPolygon, &mem)) {
        EXPECT_EQ(c.pen, RGB(0, 0, 0));
        EXPECT_EQ(c.brush, RGB(255, 255, 255));
    }
    EXPECT_EQ(mem.GetCurrentPen(), pen);
    EXPECT_EQ(mem.GetCurrentBrush(), brush);
}

// Draws to real bitmaps after five Step calls. The frame holds only black and white, the client
// matches mem inside Width() × Height(), and the client's one-pixel margin keeps its initial
// black.
TEST(PakietMalowanie, DrawnFrameIsBlackLinesOnWhite) {
    auto m = BuiltIn();
    m->SetSize(501, 481);
    for (int n = 0; n < 5; n++) m->Step();
    CBitmap memBmp, clientBmp;
    memBmp.CreateCompatibleBitmap(nullptr, 501, 481);
    clientBmp.CreateCompatibleBitmap(nullptr, 501, 481);  // black
    CDC mem, client;
    mem.CreateCompatibleDC(nullptr);
    client.CreateCompatibleDC(nullptr);
    mem.SelectObject(&memBmp);
    client.SelectObject(&clientBmp);
    m->Draw(&mem, &client);

    std::set<COLORREF> colours;
    int black = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 500; x++) {
            const COLORREF c = mem.GetPixel(x, y);
            colours.insert(c);
            black += c == RGB(0, 0, 0);
            ASSERT_EQ(client.GetPixel(x, y), c) << x << ", " << y;
        }
    EXPECT_EQ(colours, (std::set<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}));
    EXPECT_GT(black, 5000);                              // the mesh
    EXPECT_EQ(mem.GetPixel(0, 0), RGB(255, 255, 255));   // ground
    EXPECT_EQ(client.GetPixel(500, 100), RGB(0, 0, 0));  // beyond Width(): not copied
    EXPECT_EQ(client.GetPixel(100, 480), RGB(0, 0, 0));  // beyond Height()

    // The polygons take whatever pen mem holds.
    CPen green(PS_SOLID, 0, RGB(0, 255, 0));
    // Selecting a green pen shows that Draw uses mem's current pen rather than choosing its own;
    // the old pen is put back afterwards.
    CPen* old = mem.SelectObject(&green);
    m->Draw(&mem, &client);
    mem.SelectObject(old);
    bool anyGreen = false;
    for (int y = 0; y < 480 && !anyGreen; y++)
        for (int x = 0; x < 500 && !anyGreen; x++)
            anyGreen = client.GetPixel(x, y) == RGB(0, 255, 0);
    EXPECT_TRUE(anyGreen);
}

// A width or height of 1 makes Width() or Height() 0, and Draw then logs nothing at all, not even
// the clear or the copy.
TEST(PakietMalowanie, EmptyPictureDrawsNothing) {
    auto m = BuiltIn();
    m->SetSize(1, 481);
    std::vector<DrawCall> log;
    RecordingDC mem(&log), client(&log);
    m->Draw(&mem, &client);
    m->SetSize(501, 1);
    m->Draw(&mem, &client);
    EXPECT_TRUE(log.empty());
}

// Draws the same grid with different _pFi edge values and _pV heights and compares the polygon
// coordinates exactly.
TEST(PakietMalowanie, OnlyTheWaveFunctionInsideTheEdgesIsDrawn) {
    const auto polygons = [](bool edgesOnly, short height) {
        auto m = BuiltIn();
        m->SetSize(501, 481);
        // With edgesOnly the outermost nodes get 1.0 and the inside gets 0; otherwise every node
        // is 0.
        SetPsi(*m, edgesOnly ? 1.0 : 0.0, edgesOnly);
        for (int i = 0; i < m->_nx; i++)
            for (int j = 0; j < m->_ny; j++) m->_pV->at(i, j) = height;
        std::vector<DrawCall> log;
        RecordingDC mem(&log), client(&log);
        m->Draw(&mem, &client);
        std::vector<std::vector<int>> out;
        for (const DrawCall& c : CallsOf(log, DrawCall::kPolygon, &mem)) {
            std::vector<int> coords;
            for (const POINT& p : c.points) coords.insert(coords.end(), {p.x, p.y});
            out.push_back(coords);
        }
        return out;
    };
    const auto flat = polygons(false, 0);
    ASSERT_EQ(flat.size(), 47u * 47u);
    EXPECT_EQ(polygons(true, 0), flat);   // non-zero only on the outermost nodes
    EXPECT_EQ(polygons(false, 9), flat);  // the potential is never drawn
}

// Show(mem, client, n) draws 2n frames: n while only _alfa changes, then n while only _beta
// changes, ending back at the start angles. The PatBlt hook records each frame's angles and checks
// that _order equals what a fresh model computes for them, so the order has to be recomputed as
// the view turns.
TEST(PakietMalowanie, ShowSpinsAboutEachAxisAndReturns) {
    auto m = BuiltIn();
    m->SetSize(101, 101);
    m->SetAngleA(36 * kViewStep);  // near 2π: the turn wraps
    const double a0 = m->_alfa, b0 = m->_beta;
    std::vector<DrawCall> log;
    RecordingDC mem(&log, 101, 101), client(&log, 101, 101);
    std::vector<double> alfas, betas;
    int mismatches = 0;
    mem.onPatBlt = [&] {
        alfas.push_back(m->_alfa);
        betas.push_back(m->_beta);
        auto fresh = BuiltIn();
        fresh->SetAngleA(m->_alfa);
        fresh->SetAngleB(m->_beta);
        mismatches += fresh->_order != m->_order;
    };
    m->Show(&mem, &client, 40);
    EXPECT_EQ(CallsOf(log, DrawCall::kBitBlt, &client).size(), 80u);
    ASSERT_EQ(alfas.size(), 80u);
    EXPECT_EQ(mismatches, 0);
    for (int n = 0; n < 40; n++) EXPECT_EQ(betas[n], b0);          // first about X
    for (int n = 40; n < 80; n++) EXPECT_EQ(alfas[n], alfas[39]);  // then about Y
    EXPECT_NE(alfas[0], a0);
    EXPECT_NE(betas[40], b0);
    // The angles return to their start only within 1e-9, while _cosA matches the final _alfa
    // exactly.
    EXPECT_NEAR(m->_alfa, a0, 1e-9);
    EXPECT_NEAR(m->_beta, b0, 1e-9);
    EXPECT_EQ(m->_cosA, std::cos(m->_alfa));

    // Zero and negative counts draw nothing and leave the angles and the order untouched.
    for (int count : {0, -3}) {
        log.clear();
        const int order = m->_order;
        const double a = m->_alfa, b = m->_beta;
        m->Show(&mem, &client, count);
        EXPECT_TRUE(log.empty()) << count;
        EXPECT_EQ(m->_alfa, a);
        EXPECT_EQ(m->_beta, b);
        EXPECT_EQ(m->_order, order);
    }
}

// A 4001 × 4001 size spreads the grid so far (spacing 80.02) that, tilted to B = PI_2 - 0.3, some
// cells reach the eye plane. Those cells are left out, so some but not all 47 × 47 polygons
// appear, and every drawn point stays within 8 million pixels.
TEST(PakietMalowanie, SurfaceCrossingTheEyePlaneIsDrawnSafely) {
    auto m = BuiltIn();
    m->SetSize(4001, 4001);  // flat corners 24 · 80 · √2 from the centre: beyond the eye
    m->SetAngleB(PI_2 - 0.3);
    std::vector<DrawCall> log;
    RecordingDC mem(&log, 300, 300), client(&log, 300, 300);
    m->Draw(&mem, &client);
    const auto polys = CallsOf(log, DrawCall::kPolygon, &mem);
    EXPECT_GT(polys.size(), 0u);
    EXPECT_LT(polys.size(), 47u * 47u);  // cells reaching the eye plane are left out
    for (const DrawCall& c : polys)
        for (const POINT& p : c.points) {
            EXPECT_LT(std::abs(p.x), 8 * 1000 * 1000);
            EXPECT_LT(std::abs(p.y), 8 * 1000 * 1000);
        }
}

// Every allocation of a model's construction fails in turn: the constructor
// raises std::bad_alloc and everything allocated before is released.
template <class Model>
void ExpectFailedAllocationReleasesEverything() {
    // Same constructor arguments as BuiltIn.
    const auto make = [] {
        return std::make_unique<Model>(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0,
                                       0.75);
    };
    // One throwaway construction counts how many allocations a successful build makes; each of
    // them is then made to fail in turn.
    const long before = alloc_counter::Allocations();
    { const auto m = make(); }
    const long total = alloc_counter::Allocations() - before;
    for (long failing = 0; failing < total; failing++) {
        const long live = alloc_counter::Live();
        alloc_counter::FailAfter(failing);
        EXPECT_THROW(make(), std::bad_alloc) << "allocation " << failing;
        // Disarms before the ASSERT so that later test-framework allocations cannot be failed.
        alloc_counter::FailAfter(-1);
        // Live back at its earlier count means the partly built model released everything it had
        // allocated.
        ASSERT_EQ(alloc_counter::Live(), live) << "allocation " << failing;
    }
}

// Runs the check for PakietMalowanie and for PakietSiatka3d, which takes the same constructor
// arguments.
TEST(PictureModelSetUp, FailedAllocationReleasesEverything) {
    ExpectFailedAllocationReleasesEverything<PakietMalowanie>();
    ExpectFailedAllocationReleasesEverything<PakietSiatka3d>();
}

}  // namespace
