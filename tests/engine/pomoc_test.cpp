/*
 * Tests the Pakiet solver's set-up and its Step. The set-up tests cover node counts, refused
 * sizes, the sweep factors _pl and _pu, the starting packet in _pFi, the barrier in _pV, and the
 * release of memory when an allocation fails. Step is compared bit for bit with Reference, which
 * copies a solver's arrays and repeats each time step with every loop written out, so any change
 * to Step's order of operations shows up as a mismatch. Other tests check properties of the
 * result: a zero field stays zero, the norm is kept without a potential, a constant potential only
 * turns the phase, and the edges hold the values stated. Most tests read and write the solver's
 * fields directly.
 */
#include "engine/pomoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/alloc_counter.h"

namespace {

using cplx = std::complex<double>;

// With cell 10, the default 500 × 500 gives 50 × 50 nodes.
std::unique_ptr<Pakiet> BuiltIn(int width = 500, int height = 500, double dt = 0.00005) {
    return std::make_unique<Pakiet>(width, height, 10.0, 0.02, dt, 566.0, 566.0, 0.75);
}

// Converts a node of ψ to std::complex, so tests can use its arithmetic.
cplx Psi(const Pakiet& p, int i, int j) {
    const Zespolona& z = p._pFi->at(i, j);
    return {z.re, z.im};
}

// Sums |ψ|² over every node, edges included.
double Norm(const Pakiet& p) {
    double sum = 0.0;
    for (int i = 0; i < p._nx; i++)
        for (int j = 0; j < p._ny; j++) sum += std::norm(Psi(p, i, j));
    return sum;
}

void SetPotential(Pakiet& p, short height) {
    for (int i = 0; i < p._nx; i++)
        for (int j = 0; j < p._ny; j++) p._pV->at(i, j) = height;
}

// A plain transcription of one time step: the stages, loops, bounds and
// operation order written out as the scheme reads, with cos and sin
// evaluated for every node. It works on copies of the solver's arrays.
struct Reference {
    // Index of the last node on each axis, one less than the node count.
    int nxl, nyl;
    double r, dt;
    // fi is declared before ksi, so ksi(fi) copies a fully built fi, which at that point still
    // holds default values, not ψ.
    std::vector<std::vector<Zespolona>> fi, ksi;
    std::vector<std::vector<short>> v;
    // Step reads u only from index 1 and l only from index 2, so the constructor copies just those
    // entries.
    std::vector<Zespolona> l, u;

    explicit Reference(const Pakiet& p)
        : nxl(p._nxl),
          nyl(p._nyl),
          r(p._r),
          dt(p._dt),
          fi(p._nx, std::vector<Zespolona>(p._ny)),
          ksi(fi),
          v(p._nx, std::vector<short>(p._ny)),
          l(p._pl->_n),
          u(p._pu->_n) {
        for (int i = 0; i < p._nx; i++)
            for (int j = 0; j < p._ny; j++) {
                fi[i][j] = p._pFi->at(i, j);
                v[i][j] = p._pV->at(i, j);
            }
        for (int k = 1; k < p._pu->_n; k++) u[k] = p._pu->at(k);
        for (int k = 2; k < p._pl->_n; k++) l[k] = p._pl->at(k);
    }

    // Computes x / d as x times the conjugate of d, over |d|²; a zero d gives infinities or NaN.
    static Zespolona Div(Zespolona x, Zespolona d) {
        const double n = d.re * d.re + d.im * d.im;
        return {(x.re * d.re + x.im * d.im) / n, (x.im * d.re - x.re * d.im) / n};
    }

    // First ξ = ψ + ι·δ²ψ/r along j. Then, for each row j, a forward sweep with l and back
    // substitution with u along i, followed by zeroing the row's ends and half the potential's
    // phase turn. The same is then done with the axes swapped, from ξ back into ψ, ending with the
    // other half of the phase.
    void Step() {
        for (int j = 1; j <= nyl - 1; j++)
            for (int i = 1; i <= nxl - 1; i++) {
                // Kept as (a − 2b) + c, because the comparison is bit for bit and another grouping
                // would round differently.
                const double dre = (fi[i][j + 1].re - 2 * fi[i][j].re) + fi[i][j - 1].re;
                const double dim = (fi[i][j + 1].im - 2 * fi[i][j].im) + fi[i][j - 1].im;
                // ι·(dre + ι·dim)/r = (−dim + ι·dre)/r, added to ψ.
                ksi[i][j] = {fi[i][j].re - dim / r, fi[i][j].im + dre / r};
            }
        for (int j = 1; j <= nyl - 1; j++) {
            for (int i = 2; i <= nxl - 1; i++) {
                const Zespolona a = l[i], b = ksi[i - 1][j];
                // The complex product is written out, so its rounding is that of these four
                // products and two sums.
                const double pre = a.re * b.re - a.im * b.im, pim = a.im * b.re + a.re * b.im;
                ksi[i][j] = {ksi[i][j].re - pre, ksi[i][j].im - pim};
            }
            ksi[nxl - 1][j] = Div(ksi[nxl - 1][j], u[nxl - 1]);
            for (int i = nxl - 2; i >= 1; i--) {
                // t = ξ_i + ι·ξ_{i+1}/r, which is ξ_i − e·ξ_{i+1} with e = −ι/r, then divided by
                // u_i.
                const Zespolona t = {ksi[i][j].re - ksi[i + 1][j].im / r,
                                     ksi[i][j].im + ksi[i + 1][j].re / r};
                ksi[i][j] = Div(t, u[i]);
            }
            // ξ is zero at both ends of every row, and the second half reads these nodes as
            // neighbours.
            ksi[0][j] = {0, 0};
            ksi[nxl][j] = {0, 0};
            for (int i = 1; i <= nxl - 1; i++) {
                // With V = 9 and dt = 0.00005, θ = ((9 · −0.00005)/2) · 600 = −0.135. The closing
                // stage turns ψ by the same angle again, −0.27 per step in all.
                const double theta = ((v[i][j] * (-dt)) / 2.0) * 600.0;
                const double c = std::cos(theta), s = std::sin(theta);
                const Zespolona z = ksi[i][j];
                ksi[i][j] = {c * z.re - s * z.im, s * z.re + c * z.im};
            }
        }
        for (int i = 1; i <= nxl - 1; i++)
            for (int j = 1; j <= nyl - 1; j++) {
                const double dre = (ksi[i + 1][j].re - 2 * ksi[i][j].re) + ksi[i - 1][j].re;
                const double dim = (ksi[i + 1][j].im - 2 * ksi[i][j].im) + ksi[i - 1][j].im;
                fi[i][j] = {ksi[i][j].re - dim / r, ksi[i][j].im + dre / r};
            }
        for (int i = 1; i <= nxl - 1; i++) {
            for (int j = 2; j <= nyl - 1; j++) {
                const Zespolona a = l[j], b = fi[i][j - 1];
                const double pre = a.re * b.re - a.im * b.im, pim = a.im * b.re + a.re * b.im;
                fi[i][j] = {fi[i][j].re - pre, fi[i][j].im - pim};
            }
            fi[i][nyl - 1] = Div(fi[i][nyl - 1], u[nyl - 1]);
            for (int j = nyl - 2; j >= 1; j--) {
                const Zespolona t = {fi[i][j].re - fi[i][j + 1].im / r,
                                     fi[i][j].im + fi[i][j + 1].re / r};
                fi[i][j] = Div(t, u[j]);
            }
        }
        // Rows j = 0 and j = nyl of ψ are zeroed, while columns i = 0 and i = nxl keep whatever
        // they held.
        for (int i = 0; i <= nxl; i++) {
            fi[i][nyl] = {0, 0};
            fi[i][0] = {0, 0};
        }
        for (int i = 1; i <= nxl - 1; i++)
            for (int j = 1; j <= nyl - 1; j++) {
                const double theta = ((v[i][j] * dt) / 2.0) * 600.0;
                // Divides by e^(ιθ) with Div rather than multiplying by the conjugate, keeping
                // that rounding.
                fi[i][j] = Div(fi[i][j], {std::cos(theta), std::sin(theta)});
            }
    }
};

// ψ of the solver equals the reference's, node by node.
void ExpectSameAsReference(const Pakiet& p, const Reference& ref) {
    for (int i = 0; i < p._nx; i++)
        for (int j = 0; j < p._ny; j++) {
            // ASSERT_EQ on doubles compares exact values. A fatal failure returns only from this
            // helper, not from the calling test.
            ASSERT_EQ(p._pFi->at(i, j).re, ref.fi[i][j].re) << "node " << i << ", " << j;
            ASSERT_EQ(p._pFi->at(i, j).im, ref.fi[i][j].im) << "node " << i << ", " << j;
        }
}

}  // namespace

TEST(Constants, HalfAndThreeHalvesPi) {
    // PI_2 is half of the eight-decimal 3.14159265, not of M_PI.
    EXPECT_EQ(PI_2, 3.14159265 / 2.0);
    EXPECT_EQ(PI3_2, 3.0 * (3.14159265 / 2.0));
}

TEST(PakietSetUp, BuiltInGrid) {
    const auto p = BuiltIn();
    // 500 / 10 gives 50 nodes per axis, and r = (2 · 0.02) · 0.02 / 0.00005 = 16, so u(1) = 1 +
    // 2ι/16.
    EXPECT_EQ(p->_nx, 50);
    EXPECT_EQ(p->_ny, 50);
    EXPECT_EQ(p->_nxl, 49);
    EXPECT_EQ(p->_nyl, 49);
    EXPECT_EQ(p->_pl->_n, 49);
    EXPECT_EQ(p->_pu->_n, 49);
    EXPECT_EQ(p->_r, 16.0);
    EXPECT_EQ(p->_dt, 0.00005);
    EXPECT_EQ(p->_x0, 0.75);
    EXPECT_EQ(p->_kx, 566.0);
    EXPECT_EQ(p->_ky, 566.0);
    EXPECT_EQ(p->_pu->at(1).re, 1.0);
    EXPECT_EQ(p->_pu->at(1).im, 2.0 / 16.0);
}

TEST(PakietSetUp, NodeCountTruncates) {
    struct Case {
        int width;
        double cell;
        int nodes;
    };
    for (const Case c :
         {Case{505, 10.0, 50}, Case{509, 10.0, 50}, Case{30, 10.0, 3}, Case{100, 2.5, 40}}) {
        const Pakiet p(c.width, c.width, c.cell, 0.02, 0.00005, 566.0, 566.0, 0.75);
        EXPECT_EQ(p._nx, c.nodes) << c.width << " / " << c.cell;
        EXPECT_EQ(p._ny, c.nodes) << c.width << " / " << c.cell;
    }
}

TEST(PakietSetUp, RefusesGridsTooSmallOrUnbounded) {
    struct Case {
        int width, height;
        double cell;
    };
    // 29 / 10 gives 2 nodes, fewer than the 3 accepted for a width of 30. Cells of 0 or below are
    // refused, and 2·10⁹ / 10⁻⁹ nodes exceed the range of int.
    for (const Case c : {Case{29, 500, 10.0}, Case{500, 20, 10.0}, Case{500, 500, 0.0},
                         Case{500, 500, -10.0}, Case{0, 0, 10.0}, Case{2000000000, 50, 1e-9}}) {
        EXPECT_THROW(Pakiet(c.width, c.height, c.cell, 0.02, 0.00005, 566.0, 566.0, 0.75),
                     std::invalid_argument)
            << c.width << " x " << c.height << " / " << c.cell;
    }
}

// u[k] = d − l[k]·e and l[k] = e / u[k−1] with d = 1 + 2ι/r, e = −ι/r.
TEST(PakietSetUp, SweepFactorsFactorTheMatrix) {
    const auto p = BuiltIn();
    const cplx d(1.0, 2.0 / 16.0), e(0.0, -1.0 / 16.0);
    for (int k = 2; k < p->_pu->_n; k++) {
        const cplx l(p->_pl->at(k).re, p->_pl->at(k).im);
        const cplx u(p->_pu->at(k).re, p->_pu->at(k).im);
        const cplx uPrev(p->_pu->at(k - 1).re, p->_pu->at(k - 1).im);
        EXPECT_NEAR(std::abs(l - e / uPrev), 0.0, 1e-15) << k;
        EXPECT_NEAR(std::abs(u - (d - l * e)), 0.0, 1e-15) << k;
    }
    // With every real part at least 1, no u in the built-in grid is zero, so Step's divisions by u
    // have a nonzero divisor.
    for (int k = 1; k < p->_pu->_n; k++) EXPECT_GE(p->_pu->at(k).re, 1.0) << k;
}

// The sweep factors and the packet, bit for bit, against a plain
// transcription of the set-up's formulas in their order of operations.
TEST(PakietSetUp, FactorsAndPacketMatchPlainTranscription) {
    struct Case {
        int width, height;
        double cell, dx, dt, kx, ky, x0;
    };
    const Case cases[] = {
        {500, 500, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75},
        {300, 300, 10.0, 0.02, 0.00003, 566.0, 566.0, 0.75},
        {500, 300, 10.0, 0.015, 0.00005, 400.0, -250.5, 0.5},
        {400, 500, 8.0, 0.03, 0.00007, 123.25, 777.0, 0.3},
        {30, 30, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", dx " << c.dx);
        const Pakiet p(c.width, c.height, c.cell, c.dx, c.dt, c.kx, c.ky, c.x0);
        // r in the set-up's order of operations; the first case gives (2 · 0.02) · 0.02 / 0.00005
        // = 16.
        const double r = ((2.0 * c.dx) * c.dx) / c.dt;
        ASSERT_EQ(p._r, r);

        std::vector<Zespolona> l(p._pl->_n), u(p._pu->_n);
        u[1] = {1.0, 2.0 / r};
        // Writes out l[k] = e / u[k−1] with n = |u[k−1]|²: the real part is −u.im/(r·n) and the
        // imaginary part −u.re/(r·n). Then u[k] = d − l[k]·e = 1 − l.im/r + ι(l.re/r + 2/r).
        for (size_t k = 2; k < u.size(); k++) {
            const double n = u[k - 1].re * u[k - 1].re + u[k - 1].im * u[k - 1].im;
            l[k].re = (-1.0 / r) * u[k - 1].im / n;
            l[k].im = (-1.0 / r) * u[k - 1].re / n;
            u[k].re = 1.0 - l[k].im / r;
            u[k].im = l[k].re / r + 2.0 / r;
        }
        for (size_t k = 1; k < u.size(); k++) {
            ASSERT_EQ(p._pu->at(int(k)).re, u[k].re) << "u " << k;
            ASSERT_EQ(p._pu->at(int(k)).im, u[k].im) << "u " << k;
        }
        for (size_t k = 2; k < l.size(); k++) {
            ASSERT_EQ(p._pl->at(int(k)).re, l[k].re) << "l " << k;
            ASSERT_EQ(p._pl->at(int(k)).im, l[k].im) << "l " << k;
        }

        for (int i = 0; i < p._nx; i++)
            for (int j = 0; j < p._ny; j++) {
                const bool edge = i == 0 || j == 0 || i == p._nx - 1 || j == p._ny - 1;
                // A Gaussian amplitude over 0.009, centred at (x0, x0), with a phase growing by
                // kx·0.02 per node in i and ky·0.02 per node in j. Every edge node is zero.
                const double di = 0.02 * i - c.x0, dj = 0.02 * j - c.x0;
                const double a = std::exp(-(di * di + dj * dj) / 0.009);
                const double phase = (i * c.kx) * 0.02 + (j * c.ky) * 0.02;
                const Zespolona psi = edge ? Zespolona{0.0, 0.0}
                                           : Zespolona{std::cos(phase) * a, std::sin(phase) * a};
                ASSERT_EQ(p._pFi->at(i, j).re, psi.re) << "node " << i << ", " << j;
                ASSERT_EQ(p._pFi->at(i, j).im, psi.im) << "node " << i << ", " << j;
            }
    }
}

TEST(PakietSetUp, GaussianPacketWithZeroEdges) {
    const auto p = BuiltIn();
    for (int i = 0; i < 50; i++)
        for (int j = 0; j < 50; j++) {
            const Zespolona z = p->_pFi->at(i, j);
            if (i == 0 || j == 0 || i == 49 || j == 49) {
                EXPECT_EQ(z.re, 0.0);
                EXPECT_EQ(z.im, 0.0);
                continue;
            }
            const double di = 0.02 * i - 0.75, dj = 0.02 * j - 0.75;
            const double amplitude = std::exp(-(di * di + dj * dj) / 0.009);
            EXPECT_NEAR(std::hypot(z.re, z.im), amplitude, 1e-12) << i << ", " << j;
            // Phases are compared modulo 2π, and only where the amplitude exceeds 10⁻⁶.
            const double phase = std::remainder((i * 566.0) * 0.02 + (j * 566.0) * 0.02, 2 * M_PI);
            if (amplitude > 1e-6) {
                const double turn = std::arg(cplx(z.re, z.im)) - phase;
                EXPECT_NEAR(std::remainder(turn, 2 * M_PI), 0.0, 1e-9) << i << ", " << j;
            }
        }
    // The centre lies between nodes 37 and 38 on both axes.
    EXPECT_NEAR(std::hypot(p->_pFi->at(37, 37).re, p->_pFi->at(37, 37).im),
                std::exp(-2 * 0.01 * 0.01 / 0.009), 1e-12);
}

TEST(PakietSetUp, BuiltInBarrier) {
    const auto p = BuiltIn();
    struct Node {
        int i, j;
        short height;
    };
    for (const Node n : {Node{1, 49, 9}, Node{25, 25, 9}, Node{49, 1, 9}, Node{26, 26, 9},
                         Node{3, 49, 9}, Node{24, 25, 0}, Node{26, 27, 0}, Node{0, 49, 0},
                         Node{0, 0, 0}, Node{2, 49, 9}, Node{49, 3, 9}, Node{49, 4, 0}})
        EXPECT_EQ(p->_pV->at(n.i, n.j), n.height) << n.i << ", " << n.j;
    int walls = 0;
    for (int i = 0; i < 50; i++)
        for (int j = 0; j < 50; j++) {
            const short v = p->_pV->at(i, j);
            // The barrier is the band 50 ≤ i + j ≤ 52 at height 9: 49 + 48 + 47 = 144 nodes,
            // reaching the edge nodes (1, 49) and (49, 1).
            const bool onWall = 50 <= i + j && i + j <= 52;
            EXPECT_EQ(v, onWall ? 9 : 0) << i << ", " << j;
            walls += v != 0;
        }
    EXPECT_EQ(walls, 144);
}

TEST(PakietSetUp, NonSquareGridKeepsBarrierAndEdgesInside) {
    const auto p = BuiltIn(500, 300);
    ASSERT_EQ(p->_nx, 50);
    ASSERT_EQ(p->_ny, 30);
    // The factor tables keep 49 entries, more than the 28 that the y direction reads for ny = 30.
    EXPECT_EQ(p->_pl->_n, 49);
    for (int i = 0; i < 50; i++)
        for (int j = 0; j < 30; j++) {
            if (i == 0 || j == 0 || i == 49 || j == 29) {
                EXPECT_EQ(p->_pFi->at(i, j).re, 0.0);
                EXPECT_EQ(p->_pFi->at(i, j).im, 0.0);
            }
            // On this 50 × 30 grid the band moves to 30 ≤ i + j ≤ 32.
            const bool onWall = 30 <= i + j && i + j <= 32;
            EXPECT_EQ(p->_pV->at(i, j), onWall ? 9 : 0) << i << ", " << j;
        }
}

// Every allocation of the set-up fails in turn: the constructor raises
// std::bad_alloc and everything allocated before is released.
TEST(PakietSetUp, FailedAllocationReleasesEverything) {
    const long before = alloc_counter::Allocations();
    { const auto p = BuiltIn(); }
    const long total = alloc_counter::Allocations() - before;
    // The solver object, its five arrays, three tables of 50 rows each with
    // its row table, and the two factor tables.
    ASSERT_EQ(total, 1 + 5 + 3 * (50 + 1) + 2);
    for (long failing = 0; failing < total; failing++) {
        const long live = alloc_counter::Live();
        alloc_counter::FailAfter(failing);
        EXPECT_THROW(BuiltIn(), std::bad_alloc) << "allocation " << failing;
        // Failure injection is switched off before Live is compared with its value from before the
        // attempt.
        alloc_counter::FailAfter(-1);
        ASSERT_EQ(alloc_counter::Live(), live) << "allocation " << failing;
    }
}

TEST(PakietStep, MatchesPlainTranscription) {
    // dt = 0.00003 gives r = 26.67, which is not a power of two.
    struct Case {
        int width, height, steps;
        double dt;
    };
    // Includes 3-node axes (width or height 30), both non-square orientations, and values of dt
    // other than the built-in one.
    for (const Case c :
         {Case{500, 500, 300, 0.00005}, Case{500, 300, 100, 0.00005}, Case{300, 500, 100, 0.00005},
          Case{30, 500, 50, 0.00005}, Case{500, 30, 50, 0.00005}, Case{30, 30, 20, 0.00005},
          Case{500, 500, 100, 0.00003}, Case{400, 300, 50, 0.00007}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", dt " << c.dt);
        const auto p = BuiltIn(c.width, c.height, c.dt);
        // Copied before the first step, so both start from the same ψ, potential and factors.
        Reference ref(*p);
        for (int s = 0; s < c.steps; s++) {
            p->Step();
            ref.Step();
        }
        ExpectSameAsReference(*p, ref);
    }
}

namespace {

// Whether the processor runs AVX2 and FMA instructions.
bool ProcessorHasFma() {
    // Reads the Linux /proc/cpuinfo. Only the first line starting with "flags" is examined, and a
    // missing file gives false.
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("flags", 0) != 0) continue;
        std::istringstream words(line);
        bool fma = false, avx2 = false;
        for (std::string w; words >> w;) {
            fma = fma || w == "fma";
            avx2 = avx2 || w == "avx2";
        }
        return fma && avx2;
    }
    return false;
}

}  // namespace

// The same source built for a target with fused multiply-add gives the
// same ψ, bit for bit, after many steps.
TEST(PakietStep, SameBitsWhenBuiltForATargetWithFusedMultiplyAdd) {
#ifndef ORVEL2_STEP_DUMP_FMA
    GTEST_SKIP() << "the compiler cannot build for a target with FMA";
#else
    if (!ProcessorHasFma()) GTEST_SKIP() << "this processor has no FMA";
    constexpr int kSteps = 1000;
    const auto p = BuiltIn();
    for (int s = 0; s < kSteps; s++) p->Step();

    // The command named by ORVEL2_STEP_DUMP_FMA runs the same number of steps and writes ψ as
    // 2·nx·ny raw doubles, re then im for each node, with j varying fastest.
    const std::string command = std::string(ORVEL2_STEP_DUMP_FMA) + " " + std::to_string(kSteps);
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<double> fma(size_t(2 * p->_nx * p->_ny));
    const size_t read = std::fread(fma.data(), sizeof(double), fma.size(), pipe);
    ASSERT_EQ(::pclose(pipe), 0) << command;
    ASSERT_EQ(read, fma.size());
    // Comparing bit patterns also tells −0 from +0 and matches identical NaNs, which == on doubles
    // would not.
    const auto bits = [](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b;
    };
    for (int i = 0; i < p->_nx; i++)
        for (int j = 0; j < p->_ny; j++) {
            const size_t at = size_t(2 * (i * p->_ny + j));
            ASSERT_EQ(bits(p->_pFi->at(i, j).re), bits(fma[at])) << "node " << i << ", " << j;
            ASSERT_EQ(bits(p->_pFi->at(i, j).im), bits(fma[at + 1])) << "node " << i << ", " << j;
        }
#endif
}

TEST(PakietStep, NewPotentialActsFromTheNextCall) {
    const auto p = BuiltIn();
    for (int s = 0; s < 20; s++) p->Step();
    Reference ref(*p);
    Reference oldPotential(*p);
    for (int i = 0; i < 50; i++)
        for (int j = 0; j < 50; j++) {
            // Heights (7i + 3j) mod 41 − 20, from −20 to 20, go into both the solver and ref;
            // oldPotential keeps the barrier.
            const short height = short((i * 7 + j * 3) % 41 - 20);
            p->_pV->at(i, j) = height;
            ref.v[i][j] = height;
        }
    p->Step();
    ref.Step();
    oldPotential.Step();
    ExpectSameAsReference(*p, ref);
    // At node (30, 20) the result differs from the one computed with the old potential, so this
    // very call used the new heights.
    EXPECT_NE(p->_pFi->at(30, 20).re, oldPotential.fi[30][20].re);
}

TEST(PakietStep, ZeroStaysZero) {
    const auto p = BuiltIn();
    for (int i = 0; i < 50; i++)
        for (int j = 0; j < 50; j++) p->_pFi->at(i, j) = {0.0, 0.0};
    for (int s = 0; s < 10; s++) p->Step();
    // Exactly zero: a step adds nothing to a zero field and produces no NaN.
    EXPECT_EQ(Norm(*p), 0.0);
}

TEST(PakietStep, ZeroPotentialKeepsTheNorm) {
    const auto p = BuiltIn();
    SetPotential(*p, 0);
    const double start = Norm(*p);
    for (int s = 0; s < 1000; s++) p->Step();
    // Without a potential, the grid's summed |ψ|² stays within 10⁻¹² of its starting value after
    // 1000 steps.
    EXPECT_NEAR(Norm(*p) / start, 1.0, 1e-12);
}

// A constant height V0 only adds the phase e^(−ι·600·V0·dt) per step.
TEST(PakietStep, ConstantPotentialOnlyTurnsThePhase) {
    for (const short v0 : {short(9), short(-3), short(20)}) {
        SCOPED_TRACE(v0);
        const auto flat = BuiltIn();
        const auto raised = BuiltIn();
        SetPotential(*flat, 0);
        SetPotential(*raised, v0);
        const int steps = 25;
        for (int s = 0; s < steps; s++) {
            flat->Step();
            raised->Step();
        }
        // For v0 = 9 the turn is −600 · 9 · 0.00005 · 25 = −6.75 rad; only interior nodes 1 to 48
        // are compared.
        const cplx turn = std::polar(1.0, -600.0 * v0 * 0.00005 * steps);
        for (int i = 1; i < 49; i++)
            for (int j = 1; j < 49; j++)
                ASSERT_NEAR(std::abs(Psi(*raised, i, j) - Psi(*flat, i, j) * turn), 0.0, 1e-12)
                    << i << ", " << j;
    }
}

// With edges held at zero, the one interior node of a 3 × 3 grid evolves as
// ψ · ((1 − 2α) / (1 + 2α))² with α = ι/r, times the phase of its height.
TEST(PakietStep, ThreeNodeLinesOnlyDivideByTheFirstPivot) {
    const Pakiet p(30, 30, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    // const_cast lets the test seed the one interior node of a const solver.
    auto& q = const_cast<Pakiet&>(p);
    q._pFi->at(1, 1) = {0.3, -0.4};
    q._pV->at(1, 1) = 9;
    // With nxl = 2, both sweeps' loops are empty, so each line only divides its single node by
    // u(1).
    q.Step();
    const cplx alpha(0.0, 1.0 / 16.0);
    const cplx factor = (1.0 - 2.0 * alpha) / (1.0 + 2.0 * alpha);
    // −0.27 = −600 · 9 · 0.00005, the phase turn of height 9 over one step.
    const cplx expected = cplx(0.3, -0.4) * factor * factor * std::polar(1.0, -0.27);
    EXPECT_NEAR(std::abs(Psi(p, 1, 1) - expected), 0.0, 1e-15);
}

// Step writes ψ(i, 0) and ψ(i, nyl) as zero, whatever they held, and leaves
// ψ(0, j) and ψ(nxl, j) as they were; ξ(0, j) and ξ(nxl, j) are zero.
TEST(PakietStep, EdgesAfterEveryCall) {
    for (const int height : {500, 300}) {
        const auto p = BuiltIn(500, height);
        const int nxl = p->_nxl, nyl = p->_nyl;
        for (int call = 0; call < 3; call++) {
            for (int j = 1; j < nyl; j++) {
                // Edge values that differ from node to node, set again before every call.
                p->_pFi->at(0, j) = {1.0 + j, -2.0};
                p->_pFi->at(nxl, j) = {-3.0, 0.5 * j};
            }
            for (int i = 0; i <= nxl; i++) {
                p->_pFi->at(i, 0) = {0.25 * i, 1.0};
                p->_pFi->at(i, nyl) = {-1.0, 0.75 * i};
            }
            p->Step();
            for (int i = 0; i <= nxl; i++) {
                EXPECT_EQ(Psi(*p, i, 0), cplx(0.0, 0.0)) << i;
                EXPECT_EQ(Psi(*p, i, nyl), cplx(0.0, 0.0)) << i;
            }
            for (int j = 1; j < nyl; j++) {
                EXPECT_EQ(Psi(*p, 0, j), cplx(1.0 + j, -2.0)) << j;
                EXPECT_EQ(Psi(*p, nxl, j), cplx(-3.0, 0.5 * j)) << j;
                EXPECT_EQ(p->_ksi->at(0, j).re, 0.0);
                EXPECT_EQ(p->_ksi->at(0, j).im, 0.0);
                EXPECT_EQ(p->_ksi->at(nxl, j).re, 0.0);
                EXPECT_EQ(p->_ksi->at(nxl, j).im, 0.0);
            }
        }
    }
}

// Step reads _r on every call. For a power of two below 2^-1023 the
// reciprocal overflows, so the step must divide by _r, as the plain one
// does: a zero field stays zero, where x·∞ would make it NaN.
TEST(PakietStep, TinyPowerOfTwoRDividesLikeThePlainStep) {
    for (const int exponent : {-1030, -1074}) {
        SCOPED_TRACE(exponent);
        const auto p = BuiltIn();
        // 2⁻¹⁰³⁰ and 2⁻¹⁰⁷⁴ are subnormal, so 1 / r overflows to infinity, as the next line
        // confirms.
        p->_r = std::ldexp(1.0, exponent);
        ASSERT_TRUE(std::isinf(1.0 / p->_r));
        for (int i = 0; i < 50; i++)
            for (int j = 0; j < 50; j++) p->_pFi->at(i, j) = {0.0, 0.0};
        Reference ref(*p);
        p->Step();
        ref.Step();
        ExpectSameAsReference(*p, ref);
        EXPECT_EQ(Norm(*p), 0.0);
    }
}
