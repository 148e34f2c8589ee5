#pragma once
// The wave packet solver and its picture models.

#include <memory>

#include "engine/tab1.h"
#include "engine/tab2.h"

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
    int _nx;  // nodes along the first index: width / cell, truncated
    int _ny;  // nodes along the second index: height / cell, truncated
    double _t1, _t2, _t3, _t4;  // scratch values of one operation
    int _nyl;  // _ny - 1
    int _nxl;  // _nx - 1
    std::unique_ptr<tab2<short>> _pV;       // potential heights V(i, j)
    std::unique_ptr<tab2<Zespolona>> _pFi;  // wave function ψ(i, j)
    double _r;   // 2·dx·dx / dt
    double _x0;  // centre of the initial packet on both axes
    double _kx;  // wave number along the first index
    double _ky;  // wave number along the second index
    double _dt;  // time step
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
