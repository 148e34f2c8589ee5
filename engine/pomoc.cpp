#include "engine/pomoc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

double PI_2 = 3.14159265 / 2.0;
double PI3_2 = 3.0 * PI_2;

namespace {

// Number of grid nodes along one side: size / cell, truncated toward zero.
// Refuses grids the sweeps cannot work on (fewer than 3 nodes) and quotients
// that do not fit an int (a zero or negative cell among them).
int NodeCount(int size, double cell) {
    const double nodes = size / cell;
    if (!(nodes >= 3.0 && nodes < double(std::numeric_limits<int>::max())))
        throw std::invalid_argument("the grid needs at least 3 nodes on each side");
    return int(nodes);
}

}  // namespace

Pakiet::Pakiet(int width, int height, double cell, double dx, double dt, double kx, double ky,
               double x0) {
    _nx = NodeCount(width, cell);
    _ny = NodeCount(height, cell);
    _nyl = _ny - 1;
    _nxl = _nx - 1;
    _r = ((2.0 * dx) * dx) / dt;
    _x0 = x0;
    _kx = kx;
    _ky = ky;
    _dt = dt;

    const int m = std::max(_nx - 1, _ny - 1);
    _pFi.reset(new tab2<Zespolona>(_nx, _ny));
    assert(_pFi);
    _pV.reset(new tab2<short>(_nx, _ny));
    assert(_pV);
    _pl.reset(new tab1<Zespolona>(m));
    assert(_pl);
    _pu.reset(new tab1<Zespolona>(m));
    assert(_pu);
    _ksi.reset(new tab2<Zespolona>(_nx, _ny));
    assert(_ksi);

    InitCoefficients();
    InitPacket();
    InitPotential();
}

Pakiet::~Pakiet() {
    _pFi.reset();
    _pV.reset();
    _pl.reset();
    _pu.reset();
    _ksi.reset();
}

void Pakiet::InitCoefficients() {
    tab1<Zespolona>& l = *_pl;
    tab1<Zespolona>& u = *_pu;
    u.at(1).re = 1.0;
    u.at(1).im = 2.0 / _r;
    for (int k = 2; k < u._n; k++) {
        _t1 = u.at(k - 1).re * u.at(k - 1).re + u.at(k - 1).im * u.at(k - 1).im;
        l.at(k).re = (-1.0 / _r) * u.at(k - 1).im / _t1;
        l.at(k).im = (-1.0 / _r) * u.at(k - 1).re / _t1;
        u.at(k).re = 1.0 - l.at(k).im / _r;
        u.at(k).im = l.at(k).re / _r + 2.0 / _r;
    }
}

void Pakiet::InitPacket() {
    tab2<Zespolona>& fi = *_pFi;
    for (int i = 0; i < fi._n1; i++) {
        for (int j = 0; j < fi._n2; j++) {
            const double di = 0.02 * i - _x0;
            const double dj = 0.02 * j - _x0;
            _t1 = std::exp(-(di * di + dj * dj) / 0.009);
            _t2 = (i * _kx) * 0.02 + (j * _ky) * 0.02;
            fi.at(i, j).re = std::cos(_t2) * _t1;
            fi.at(i, j).im = std::sin(_t2) * _t1;
        }
    }
    // The four edges, each along its own extent so that a grid that is not
    // square is bounded too.
    const Zespolona zero = {0.0, 0.0};
    for (int k = 0; k < fi._n1; k++) fi.at(k, _nyl) = zero;
    for (int k = 0; k < fi._n1; k++) fi.at(k, 0) = zero;
    for (int k = 0; k < fi._n2; k++) fi.at(0, k) = zero;
    for (int k = 0; k < fi._n2; k++) fi.at(_nxl, k) = zero;
}

void Pakiet::InitPotential() {
    tab2<short>& v = *_pV;
    const int n1 = v._n1;
    const int n2 = v._n2;
    for (int i = 0; i < n1; i++)
        for (int j = 0; j < n2; j++) v.at(i, j) = 0;
    // Three bands along the anti-diagonal: V(n, n2 − n + band) = 9 for
    // n = n1 − 1 down to band + 1. On a square grid every position lies
    // inside; on other grids the positions outside are left out.
    for (int band = 0; band < 3; band++) {
        for (int n = n1 - 1; n >= band + 1; n--) {
            const int j = n2 - n + band;
            if (j >= 0 && j < n2) v.at(n, j) = 9;
        }
    }
}

namespace {

// cos and sin of the phase angle of one height, remembered for the last
// height asked: neighbouring nodes mostly share a height, and equal inputs
// give equal results, so this changes no bit of the step.
class PhaseOfHeight {
public:
    // angleOf(V) forms the angle from the height exactly as the step does.
    template <class Angle>
    void For(short v, Angle angleOf) {
        if (_valid && v == _v) return;
        const double theta = angleOf(double(v));
        c = std::cos(theta);
        s = std::sin(theta);
        n = c * c + s * s;
        _v = v;
        _valid = true;
    }
    double c = 1.0;
    double s = 0.0;
    double n = 1.0;  // c·c + s·s

private:
    short _v = 0;
    bool _valid = false;
};

// z − a·b, the product formed first.
inline void SubtractProduct(Zespolona& z, const Zespolona& a, const Zespolona& b) {
    const double re = a.re * b.re - a.im * b.im;
    const double im = a.im * b.re + a.re * b.im;
    z.re = z.re - re;
    z.im = z.im - im;
}

// x / u without scaling, n = u.re·u.re + u.im·u.im given. x / 1 is x itself,
// so that division is left out.
inline Zespolona Quotient(const Zespolona& x, const Zespolona& u, double n) {
    const double re = x.re * u.re + x.im * u.im;
    const double im = x.im * u.re - x.re * u.im;
    if (n == 1.0) return {re, im};
    return {re / n, im / n};
}

inline double SquaredModulus(const Zespolona& u) { return u.re * u.re + u.im * u.im; }

// Division by r. Where r is a power of two, x·(1/r) is the same number as
// x / r (1/r is exact, and both round the same real quotient), so the step
// uses the cheaper product there; otherwise a true division.
struct DividedBy {
    double r;
    double operator()(double x) const { return x / r; }
};
struct TimesExactInverse {
    double inverse;
    double operator()(double x) const { return x * inverse; }
};

bool IsPowerOfTwo(double r) {
    int exponent = 0;
    return std::frexp(r, &exponent) == 0.5;
}

// z + α·w with α = ι/r.
template <class ByR>
inline Zespolona PlusCoupling(const Zespolona& z, const Zespolona& w, ByR byR) {
    return {z.re - byR(w.im), z.im + byR(w.re)};
}

// (prev − 2·cur) + next, per component in this order.
inline Zespolona SecondDifference(const Zespolona& prev, const Zespolona& cur,
                                  const Zespolona& next) {
    return {(next.re - 2.0 * cur.re) + prev.re, (next.im - 2.0 * cur.im) + prev.im};
}

// One time step of solver p; byR(x) is x / p._r.
//
// The lines of one sweep are independent and stages 1, 3, 5 and 6 read only
// what they do not write, so the loops may run in any order that keeps the
// forward and back substitutions in their order along each line. The
// results are the same to the last bit.
template <class ByR>
void AdvanceOneStep(Pakiet& p, ByR byR) {
    tab2<Zespolona>& fiArray = *p._pFi;
    tab2<Zespolona>& ksiArray = *p._ksi;
    const tab2<short>& vArray = *p._pV;
    const auto fi = [&fiArray](int i) { return fiArray._p[i].get(); };
    const auto ksi = [&ksiArray](int i) { return ksiArray._p[i].get(); };
    const Zespolona* l = p._pl->_p.get();
    const Zespolona* u = p._pu->_p.get();
    const int ni = p._nxl;  // last index along the first axis
    const int nj = p._nyl;  // last index along the second axis
    const double dt = p._dt;

    // 1. Explicit half step along the second index: ξ = ψ + α·δ₂²ψ.
    for (int i = 1; i < ni; i++) {
        const Zespolona* f = fi(i);
        Zespolona* x = ksi(i);
        for (int j = 1; j < nj; j++)
            x[j] = PlusCoupling(f[j], SecondDifference(f[j - 1], f[j], f[j + 1]), byR);
    }

    // 2. Implicit sweep along the first index, then the edges and the phase.
    for (int i = 2; i < ni; i++) {
        Zespolona* x = ksi(i);
        const Zespolona* before = ksi(i - 1);
        for (int j = 1; j < nj; j++) SubtractProduct(x[j], l[i], before[j]);
    }
    {
        Zespolona* last = ksi(ni - 1);
        const double n = SquaredModulus(u[ni - 1]);
        for (int j = 1; j < nj; j++) last[j] = Quotient(last[j], u[ni - 1], n);
    }
    for (int i = ni - 2; i >= 1; i--) {
        Zespolona* x = ksi(i);
        const Zespolona* after = ksi(i + 1);
        const double n = SquaredModulus(u[i]);
        for (int j = 1; j < nj; j++) x[j] = Quotient(PlusCoupling(x[j], after[j], byR), u[i], n);
    }
    for (int j = 1; j < nj; j++) {
        ksi(0)[j] = {0.0, 0.0};
        ksi(ni)[j] = {0.0, 0.0};
    }
    PhaseOfHeight first;
    const auto firstAngle = [dt](double height) { return ((height * (-dt)) / 2.0) * 600.0; };
    for (int i = 1; i < ni; i++) {
        Zespolona* x = ksi(i);
        for (int j = 1; j < nj; j++) {
            first.For(vArray.at(i, j), firstAngle);
            const double re = first.c * x[j].re - first.s * x[j].im;
            const double im = first.s * x[j].re + first.c * x[j].im;
            x[j] = {re, im};
        }
    }

    // 3. Explicit half step along the first index: ψ = ξ + α·δ₁²ξ.
    for (int i = 1; i < ni; i++) {
        const Zespolona* before = ksi(i - 1);
        const Zespolona* x = ksi(i);
        const Zespolona* after = ksi(i + 1);
        Zespolona* f = fi(i);
        for (int j = 1; j < nj; j++)
            f[j] = PlusCoupling(x[j], SecondDifference(before[j], x[j], after[j]), byR);
    }

    // 4. Implicit sweep along the second index. Each row is one line; the
    // rows advance together, node j of every row before node j + 1 (or j − 1
    // on the way back), so that no row waits on its own previous node.
    for (int j = 2; j < nj; j++)
        for (int i = 1; i < ni; i++) SubtractProduct(fi(i)[j], l[j], fi(i)[j - 1]);
    {
        const double n = SquaredModulus(u[nj - 1]);
        for (int i = 1; i < ni; i++) fi(i)[nj - 1] = Quotient(fi(i)[nj - 1], u[nj - 1], n);
    }
    for (int j = nj - 2; j >= 1; j--) {
        const double n = SquaredModulus(u[j]);
        for (int i = 1; i < ni; i++) {
            Zespolona* f = fi(i);
            f[j] = Quotient(PlusCoupling(f[j], f[j + 1], byR), u[j], n);
        }
    }

    // 5. Edges along the second index.
    for (int i = 0; i <= ni; i++) {
        fi(i)[nj] = {0.0, 0.0};
        fi(i)[0] = {0.0, 0.0};
    }

    // 6. Second phase: divide by (cos θ, sin θ) with the angle formed from +dt.
    PhaseOfHeight second;
    const auto secondAngle = [dt](double height) { return ((height * dt) / 2.0) * 600.0; };
    for (int i = 1; i < ni; i++) {
        Zespolona* f = fi(i);
        for (int j = 1; j < nj; j++) {
            second.For(vArray.at(i, j), secondAngle);
            f[j] = Quotient(f[j], {second.c, second.s}, second.n);
        }
    }
}

}  // namespace

void Pakiet::Step() {
    if (IsPowerOfTwo(_r))
        AdvanceOneStep(*this, TimesExactInverse{1.0 / _r});
    else
        AdvanceOneStep(*this, DividedBy{_r});
}
