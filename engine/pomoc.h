#pragma once
// The wave packet solver and its picture models.

#include <memory>

#include "engine/tab1.h"
#include "engine/tab2.h"
#include "platform/gdi.h"

// π/2 and 3π/2 from π = 3.14159265, set once at program start.
extern double PI_2;
extern double PI3_2;

// Solver of  ι ∂ψ/∂t = −(∂²ψ/∂x² + ∂²ψ/∂y²) + 600·V·ψ  on an _nx × _ny grid
// whose outermost nodes are held at zero, by Peaceman–Rachford ADI half
// steps with the potential split off as a phase factor e^(−ι·300·V·dt) after
// each half step. The sweep matrix of one line is 1 − (ι/_r)·δ², with
// _r = 2·dx²/dt; its LU factors are computed once, for all lines.
//
// Fields are public: the models, the time step and the Barrier dialogs read
// and write them directly.
class Pakiet {
public:
    int _nx;                           // nodes along the first index: width / cell, truncated
    int _ny;                           // nodes along the second index: height / cell, truncated
    double _t1, _t2, _t3, _t4;         // scratch values of one operation
    int _nyl;                          // _ny - 1
    int _nxl;                          // _nx - 1
    std::unique_ptr<tab2<short>> _pV;  // potential heights V(i, j)
    std::unique_ptr<tab2<Zespolona>> _pFi;  // wave function ψ(i, j)
    double _r;                              // 2·dx·dx / dt
    double _x0;                             // centre of the initial packet on both axes
    double _kx;                             // wave number along the first index
    double _ky;                             // wave number along the second index
    double _dt;                             // time step
    std::unique_ptr<tab1<Zespolona>> _pl;   // lower factors l[k], k >= 2
    std::unique_ptr<tab1<Zespolona>> _pu;   // pivots u[k], k >= 1
    std::unique_ptr<tab2<Zespolona>> _ksi;  // intermediate field ξ of a step

    // Builds the grid, the arrays, the sweep factors, the Gaussian packet and
    // the built-in barrier. Both extents must come to at least 3 nodes;
    // otherwise std::invalid_argument. Allocation failure: std::bad_alloc,
    // with everything allocated so far released.
    Pakiet(int width, int height, double cell, double dx, double dt, double kx, double ky,
           double x0);
    virtual ~Pakiet();

    // LU factors of the sweep matrix: diagonal d = 1 + 2ι/_r, off-diagonals
    // e = −ι/_r; u[1] = d, l[k] = e / u[k−1], u[k] = d − l[k]·e.
    void InitCoefficients();
    // ψ(i, j) = a·e^(ιφ), a = exp(−((0.02i − x0)² + (0.02j − x0)²) / 0.009),
    // φ = 0.02·(i·kx + j·ky); the four edges set to zero.
    void InitPacket();
    // Height 9 on the three anti-diagonals N ≤ i + j ≤ N + 2, 0 elsewhere.
    void InitPotential();

    // Advances ψ by one time step _dt in place.
    void Step();

    Pakiet(const Pakiet&) = delete;
    Pakiet& operator=(const Pakiet&) = delete;
};

// ---- projected points ----

// The 3-D pictures (the models' and the Barrier dialogs' previews) make their
// screen points alike. A projected coordinate is truncated toward zero and
// kept within ±kCoordLimit, a NaN included, so that screen coordinates
// stay far inside the int range. A point at or behind the eye has no image:
// its projection is a mark instead, and a cell with such a corner is not
// drawn.
constexpr double kCoordLimit = 4194304.0;
// (trunc(x), trunc(y)), each kept within ±kCoordLimit.
Punkt TruncatedPoint(double x, double y);
// The mark a projection returns for a point not in front of the eye.
Punkt BehindEyePoint();
bool IsBehindEye(const Punkt& p);

// ---- picture models ----

// View state and drawing shared by the two picture models, which add their
// own projection (Model::Project), polygon buffer (Model::_poly) and height
// scale (Model::kHeightScale).
//
// Node (i, j) stands at X = (_ix0 − i)·_hx, Y = (j − _iy0)·_hy,
// Z = −|ψ(i, j)|²·_hz, is turned about X by _alfa, then about Y by _beta,
// and projected. Each grid cell is painted as a closed five-point polygon,
// far cells first (painter's order), in the traversal that _order names:
// the tens digit is the start corner, the units digit the neighbouring corner
// every line runs toward (corners 1: i and j high, 2: i low, j high,
// 3: both low, 4: i high, j low). Cells with a corner at or behind the eye
// plane are left out.
template <class Model>
class PakietWidok : public Pakiet {
public:
    std::unique_ptr<tab1<Punkt>> _pRow;  // previous line's projected points
    double _alfa;                        // view angle A: rotation about X
    double _beta;                        // view angle B: rotation about Y
    int _order;                          // traversal code: 12, 14, 21, 23, 32, 34, 41 or 43
    int _cx;                             // picture x of the projection centre: width / 2
    int _cy;                             // picture y of the projection centre: height / 2
    int _ix0;                            // grid centre along i: _nx / 2
    int _iy0;                            // grid centre along j: _ny / 2
    double _hx;                          // picture units per grid step along i
    double _hy;                          // picture units per grid step along j
    double _hz;                          // picture units per unit of |ψ|²
    double _x, _y, _z;                   // the point being transformed
    double _cosA, _cosB, _sinA, _sinB;
    Punkt _cur0;    // sweep: projected previous node of the current line
    Punkt _cur1;    // sweep: projected current node
    double _persp;  // perspective constant of the model's projection

    ~PakietWidok() override;

    // _cx, _cy = width / 2, height / 2; _hx = width / _nx; _hy = height / _ny;
    // _hz = height / _ny · Model::kHeightScale. Leaves _order alone.
    void SetSize(int width, int height);
    void SetAngleA(double a);
    void SetAngleB(double b);
    // Start corner from the angles; of its two neighbours the one whose
    // rotated corner lies deeper (on equal depths: 14, 21, 32, 43).
    void ChooseOrder();
    // Y ← Y·cos A − Z·sin A; Z ← Y·sin A + Z·cos A.
    void RotateX();
    // Z ← Z·cos B − X·sin B; X ← Z·sin B + X·cos B.
    void RotateY();
    int Width() const { return 2 * _cx; }
    int Height() const { return 2 * _cy; }

protected:
    PakietWidok(int width, int height, double alfa, double beta, double cell, double dx, double dt,
                double kx, double ky, double x0, double persp);

    // Paints every cell of the grid into dc with its current pen and brush.
    void QuadSweep(CDC* dc);
    // A full turn about X in count frames, then one about Y, calling
    // drawFrame after each step; nothing for count <= 0.
    template <class DrawFrame>
    void Spin(int count, DrawFrame drawFrame);

    // Places node (i, j), turns it and returns its projection.
    Punkt PlaceNode(int i, int j);

private:
    Model& Self() { return static_cast<Model&>(*this); }
    void SetAngle(double value, double& angle, double& cosine, double& sine);
    void Turn(double& u, double& v, double c, double s);
};

// The model of a hidden-line window: black outlines, white cells on white,
// seen from an eye at Z = −900. Draw uses the pen and brush that mem holds.
class PakietMalowanie : public PakietWidok<PakietMalowanie> {
public:
    POINT _poly[5];  // one closed cell: the fifth point repeats the first

    static constexpr double kHeightScale = 16.0;

    PakietMalowanie(int width, int height, double alfa, double beta, double cell, double dx,
                    double dt, double kx, double ky, double x0);
    ~PakietMalowanie() override;

    // Ground white, cells painted into mem, then mem copied to client; an
    // empty picture (Width() or Height() 0) draws and copies nothing.
    void Draw(CDC* mem, CDC* client);
    // Turns the view once about X and once about Y in count steps each,
    // drawing every frame.
    void Show(CDC* mem, CDC* client, int count);
    // f = −_persp / (Z − _persp) = 900 / (Z + 900); (trunc(f·X), trunc(f·Y)),
    // or BehindEyePoint() for Z + 900 <= 0.
    Punkt Project();
};

// The model of a stereo window: the surface drawn once per eye in its own
// colours on black, the two images ORed into one red/blue picture.
class PakietSiatka3d : public PakietWidok<PakietSiatka3d> {
public:
    double _perspHalf;     // _persp / 2
    double _eye;           // −15 for the first image, +15 for the second
    COLORREF _leftColor;   // pen of the first image; red at first
    COLORREF _rightColor;  // pen of the second image; blue at first
    COLORREF _leftFill;    // brush of the first image; black
    COLORREF _rightFill;   // brush of the second image; black
    POINT _poly[5];

    static constexpr double kHeightScale = 10.0;

    PakietSiatka3d(int width, int height, double alfa, double beta, double cell, double dx,
                   double dt, double kx, double ky, double x0);
    ~PakietSiatka3d() override;

    // First image into left (black ground, _eye −15, left pen and brush),
    // second into right (_eye +15), right = right OR left, right copied to
    // screen. Left and right get back the pen and brush they held.
    void Draw(CDC* left, CDC* right, CDC* screen);
    void Show(CDC* left, CDC* right, CDC* screen, int count);
    // One image at the current _eye with dc's pen and brush; no clearing.
    void DrawImage(CDC* dc);
    // k = _persp / (_perspHalf + Z); (trunc((X + _eye)·k − _eye), trunc(k·Y)),
    // or BehindEyePoint() for _perspHalf + Z <= 0.
    Punkt Project();
    // Only the low eight bits of each component count.
    void SetLeftColor(int r, int g, int b);
    void SetRightColor(int r, int g, int b);
};

extern template class PakietWidok<PakietMalowanie>;
extern template class PakietWidok<PakietSiatka3d>;
