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

Punkt TruncatedPoint(double x, double y) {
    // Written so that a NaN ends at a limit too.
    const auto clamp = [](double v) {
        return v < kCoordLimit ? (v > -kCoordLimit ? v : -kCoordLimit) : kCoordLimit;
    };
    return Punkt(int(clamp(x)), int(clamp(y)));
}

Punkt BehindEyePoint() {
    return Punkt(std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
}

bool IsBehindEye(const Punkt& p) { return p.x == std::numeric_limits<int>::min(); }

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

// Division by r. Where r is a power of two whose reciprocal is finite, 1/r
// is exact and x·(1/r) is the same number as x / r (both round the same real
// quotient), so the step uses the cheaper product there; otherwise a true
// division. A tiny power of two (below 2^-1023) has no finite reciprocal:
// x·∞ would give infinity, or NaN for x = 0, where x / r is finite or 0.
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
    const double inverse = 1.0 / _r;
    if (IsPowerOfTwo(_r) && std::isfinite(inverse))
        AdvanceOneStep(*this, TimesExactInverse{inverse});
    else
        AdvanceOneStep(*this, DividedBy{_r});
}

// ---- picture models ----

namespace {

constexpr double kPi = 3.14159265;

// One traversal of the grid: which index the lines follow (outer) and the
// direction of each. A down-run goes from n − 2 to 1, an up-run from 1 to
// n − 2, n being _nx for i and _ny for j.
struct Traversal {
    int code;
    bool outerIsI;
    bool outerDown;
    bool innerDown;
};

constexpr Traversal kTraversals[] = {
    {12, false, true, true},    // j down, i down
    {14, true, true, true},     // i down, j down
    {21, false, true, false},   // j down, i up
    {23, true, false, true},    // i up, j down
    {32, true, false, false},   // i up, j up
    {34, false, false, false},  // j up, i up
    {41, true, true, false},    // i down, j up
    {43, false, false, true},   // j up, i down
};

const Traversal& TraversalOf(int code) {
    for (const Traversal& t : kTraversals)
        if (t.code == code) return t;
    assert(!"traversal code");
    return kTraversals[0];
}

// The index values of one run: first, last, and the step between them.
struct Run {
    int first;
    int last;
    int step;
    Run(bool down, int n) : first(down ? n - 2 : 1), last(down ? 1 : n - 2), step(down ? -1 : 1) {}
    int end() const { return last + step; }
};

// Start corner from the view angles (every comparison strict).
int StartCorner(double a, double b) {
    if ((a < kPi && b < PI_2) || (a > kPi && PI_2 < b && b < kPi)) return 1;
    if ((a < kPi && b > PI3_2) || (a > kPi && kPi < b && b < PI3_2)) return 2;
    if ((a < kPi && kPi < b && b < PI3_2) || (a > kPi && b > PI3_2)) return 3;
    return 4;
}

}  // namespace

template <class Model>
PakietWidok<Model>::PakietWidok(int width, int height, double alfa, double beta, double cell,
                                double dx, double dt, double kx, double ky, double x0, double persp)
    : Pakiet(width, width, cell, dx, dt, kx, ky, x0) {
    _alfa = alfa;
    _beta = beta;
    _cx = width / 2;
    _cy = height / 2;
    _hx = cell;
    _hy = cell;
    _hz = double(height) / _ny;
    _cur0 = Punkt(0, 0);
    _cur1 = Punkt(0, 0);
    _persp = persp;
    _ix0 = _nx / 2;
    _iy0 = _ny / 2;
    _cosA = std::cos(alfa);
    _sinA = std::sin(alfa);
    _cosB = std::cos(beta);
    _sinB = std::sin(beta);
    ChooseOrder();
    _pRow = std::make_unique<tab1<Punkt>>(std::max(_nx - 1, _ny - 1));
}

template <class Model>
PakietWidok<Model>::~PakietWidok() = default;

template <class Model>
void PakietWidok<Model>::SetSize(int width, int height) {
    _cx = width / 2;
    _cy = height / 2;
    _hx = double(width) / _nx;
    _hy = double(height) / _ny;
    _hz = double(height) / _ny * Model::kHeightScale;
}

template <class Model>
void PakietWidok<Model>::SetAngle(double value, double& angle, double& cosine, double& sine) {
    angle = value;
    cosine = std::cos(value);
    sine = std::sin(value);
    ChooseOrder();
}

template <class Model>
void PakietWidok<Model>::SetAngleA(double a) {
    SetAngle(a, _alfa, _cosA, _sinA);
}

template <class Model>
void PakietWidok<Model>::SetAngleB(double b) {
    SetAngle(b, _beta, _cosB, _sinB);
}

// (u, v) ← (u·c − v·s, u·s + v·c), the old pair held in _t1, _t2.
template <class Model>
void PakietWidok<Model>::Turn(double& u, double& v, double c, double s) {
    _t1 = u;
    _t2 = v;
    u = _t1 * c - _t2 * s;
    v = _t1 * s + _t2 * c;
}

template <class Model>
void PakietWidok<Model>::RotateX() {
    Turn(_y, _z, _cosA, _sinA);
}

template <class Model>
void PakietWidok<Model>::RotateY() {
    Turn(_z, _x, _cosB, _sinB);
}

template <class Model>
void PakietWidok<Model>::ChooseOrder() {
    // Corners 1 … 4 at height 0: (−_ix0, +_iy0), (+, +), (+, −), (−, −) steps.
    static constexpr int kSignX[4] = {-1, 1, 1, -1};
    static constexpr int kSignY[4] = {1, 1, -1, -1};
    double depth[5];
    for (int c = 1; c <= 4; c++) {
        _x = double(kSignX[c - 1] * _ix0) * _hx;
        _y = double(kSignY[c - 1] * _iy0) * _hy;
        _z = 0.0;
        RotateX();
        RotateY();
        depth[c] = _z;
    }
    switch (StartCorner(_alfa, _beta)) {
        case 1:
            _order = depth[2] > depth[4] ? 12 : 14;
            break;
        case 2:
            _order = depth[3] > depth[1] ? 23 : 21;
            break;
        case 3:
            _order = depth[4] > depth[2] ? 34 : 32;
            break;
        default:
            _order = depth[1] > depth[3] ? 41 : 43;
            break;
    }
}

template <class Model>
Punkt PakietWidok<Model>::PlaceNode(int i, int j) {
    const Zespolona& fi = _pFi->at(i, j);
    _x = double(_ix0 - i) * _hx;
    _y = double(j - _iy0) * _hy;
    _z = -(fi.re * fi.re + fi.im * fi.im) * _hz;
    RotateX();
    RotateY();
    return Self().Project();
}

template <class Model>
void PakietWidok<Model>::QuadSweep(CDC* dc) {
    const Traversal& t = TraversalOf(_order);
    const Run outer(t.outerDown, t.outerIsI ? _nx : _ny);
    const Run inner(t.innerDown, t.outerIsI ? _ny : _nx);
    const auto place = [this, &t](int o, int k) {
        return t.outerIsI ? PlaceNode(o, k) : PlaceNode(k, o);
    };
    const auto toScreen = [this](const Punkt& p) { return POINT{_cx + p.x, _cy - p.y}; };
    tab1<Punkt>& row = *_pRow;
    POINT* poly = Self()._poly;

    for (int k = inner.first; k != inner.end(); k += inner.step) row.at(k) = place(outer.first, k);
    for (int o = outer.first + outer.step; o != outer.end(); o += outer.step) {
        _cur0 = place(o, inner.first);
        for (int k = inner.first + inner.step; k != inner.end(); k += inner.step) {
            const int p = k - inner.step;
            _cur1 = place(o, k);
            if (!IsBehindEye(row.at(p)) && !IsBehindEye(row.at(k)) && !IsBehindEye(_cur1) &&
                !IsBehindEye(_cur0)) {
                poly[0] = toScreen(row.at(p));
                poly[1] = toScreen(row.at(k));
                poly[2] = toScreen(_cur1);
                poly[3] = toScreen(_cur0);
                poly[4] = poly[0];
                dc->Polygon(poly, 5);
            }
            row.at(p) = _cur0;
            _cur0 = _cur1;
        }
        row.at(inner.last) = _cur0;
    }
}

template <class Model>
template <class DrawFrame>
void PakietWidok<Model>::Spin(int count, DrawFrame drawFrame) {
    if (count <= 0) return;
    const double step = 2.0 * kPi / count;
    const auto next = [step](double angle) {
        angle += step;
        return 2.0 * kPi < angle ? angle - 2.0 * kPi : angle;
    };
    for (int n = 0; n < count; n++) {
        SetAngle(next(_alfa), _alfa, _cosA, _sinA);
        drawFrame();
    }
    for (int n = 0; n < count; n++) {
        SetAngle(next(_beta), _beta, _cosB, _sinB);
        drawFrame();
    }
}

// ---- hidden-line model ----

PakietMalowanie::PakietMalowanie(int width, int height, double alfa, double beta, double cell,
                                 double dx, double dt, double kx, double ky, double x0)
    : PakietWidok(width, height, alfa, beta, cell, dx, dt, kx, ky, x0, -900.0) {}

PakietMalowanie::~PakietMalowanie() = default;

Punkt PakietMalowanie::Project() {
    const double denominator = _z - _persp;
    if (!(denominator > 0.0)) return BehindEyePoint();
    const double f = -_persp / denominator;
    return TruncatedPoint(f * _x, f * _y);
}

void PakietMalowanie::Draw(CDC* mem, CDC* client) {
    const int width = Width(), height = Height();
    if (width <= 0 || height <= 0) return;
    mem->PatBlt(0, 0, width, height, WHITENESS);
    QuadSweep(mem);
    client->BitBlt(0, 0, width, height, mem, 0, 0, SRCCOPY);
}

void PakietMalowanie::Show(CDC* mem, CDC* client, int count) {
    Spin(count, [=] { Draw(mem, client); });
}

// ---- stereo model ----

PakietSiatka3d::PakietSiatka3d(int width, int height, double alfa, double beta, double cell,
                               double dx, double dt, double kx, double ky, double x0)
    : PakietWidok(width, height, alfa, beta, cell, dx, dt, kx, ky, x0, 1800.0),
      _perspHalf(_persp / 2.0) {
    _leftFill = 0;
    _rightFill = 0;
    _leftColor = 0x0000FF;
    _rightColor = 0xFF0000;
}

PakietSiatka3d::~PakietSiatka3d() = default;

Punkt PakietSiatka3d::Project() {
    const double denominator = _perspHalf + _z;
    if (!(denominator > 0.0)) return BehindEyePoint();
    const double k = _persp / denominator;
    return TruncatedPoint((_x + _eye) * k - _eye, k * _y);
}

void PakietSiatka3d::DrawImage(CDC* dc) { QuadSweep(dc); }

void PakietSiatka3d::Draw(CDC* left, CDC* right, CDC* screen) {
    const int width = Width(), height = Height();
    if (width <= 0 || height <= 0) return;
    const auto drawEye = [this, width, height](CDC* dc, double eye, CPen& pen, CBrush& brush) {
        dc->PatBlt(0, 0, width, height, BLACKNESS);
        _eye = eye;
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        DrawImage(dc);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    };
    CPen leftPen(PS_SOLID, 0, _leftColor);
    CBrush leftBrush(_leftFill);
    drawEye(left, -15.0, leftPen, leftBrush);
    CPen rightPen(PS_SOLID, 0, _rightColor);
    CBrush rightBrush(_rightFill);
    drawEye(right, 15.0, rightPen, rightBrush);
    right->BitBlt(0, 0, width, height, left, 0, 0, SRCPAINT);
    screen->BitBlt(0, 0, width, height, right, 0, 0, SRCCOPY);
}

void PakietSiatka3d::Show(CDC* left, CDC* right, CDC* screen, int count) {
    Spin(count, [=] { Draw(left, right, screen); });
}

void PakietSiatka3d::SetLeftColor(int r, int g, int b) { _leftColor = RGB(r, g, b); }

void PakietSiatka3d::SetRightColor(int r, int g, int b) { _rightColor = RGB(r, g, b); }

template class PakietWidok<PakietMalowanie>;
template class PakietWidok<PakietSiatka3d>;
