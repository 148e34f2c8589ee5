// Time step on the built-in grid, beside two others in the same run:
// - the same solver source built without any flag that limits the
//   vectorizers (a module loaded with dlopen, its symbols kept local), the
//   peer that tells what the engine's flags cost;
// - the floor: a plain transcription of the same arithmetic, with the
//   engine's flags: ψ and ξ in flat arrays, Thomas solves of the lines along
//   each axis, the phase factors of every node worked out once.
// Both must give ψ bit for bit as the engine does, or the run fails.

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/ratio.h"
#include "engine/pomoc.h"

namespace {

constexpr int kCheckedSteps = 1000;

Pakiet BuiltIn() { return Pakiet(500, 500, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75); }

bool SameBits(const Zespolona& a, const Zespolona& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ψ of the engine after kCheckedSteps, node (i, j) at i · ny + j.
const std::vector<Zespolona>& EngineAfterCheckedSteps() {
    static const std::vector<Zespolona> psi = [] {
        Pakiet p = BuiltIn();
        for (int s = 0; s < kCheckedSteps; s++) p.Step();
        std::vector<Zespolona> nodes;
        for (int i = 0; i < p._nx; i++)
            for (int j = 0; j < p._ny; j++) nodes.push_back(p._pFi->at(i, j));
        return nodes;
    }();
    return psi;
}

// Whether node(i, j) of a solver after kCheckedSteps is the engine's.
template <class Node>
bool SameAsEngine(int nx, int ny, Node node) {
    const std::vector<Zespolona>& psi = EngineAfterCheckedSteps();
    for (int i = 0; i < nx; i++)
        for (int j = 0; j < ny; j++)
            if (!SameBits(node(i, j), psi[size_t(i * ny + j)])) return false;
    return true;
}

void BM_Step(benchmark::State& state) {
    Pakiet p = BuiltIn();
    for (auto _ : state) {
        p.Step();
        benchmark::DoNotOptimize(p._pFi->at(25, 25));
    }
}
BENCHMARK(BM_Step);

// The module's entry points (bench/unlimited_engine.cpp).
struct UnlimitedEngine {
    void* handle = dlopen(ORVEL2_UNLIMITED_ENGINE, RTLD_NOW | RTLD_LOCAL);
    template <class F>
    F* Function(const char* name) const {
        return handle ? reinterpret_cast<F*>(dlsym(handle, name)) : nullptr;
    }
    void* (*make)() = Function<void*()>("unlimited_engine_new_builtin");
    void (*step)(void*) = Function<void(void*)>("unlimited_engine_step");
    const Zespolona* (*node)(void*, int, int) =
        Function<const Zespolona*(void*, int, int)>("unlimited_engine_node");
    void (*release)(void*) = Function<void(void*)>("unlimited_engine_delete");
    bool Loaded() const { return make && step && node && release; }
};

void BM_StepWithoutVectorizerLimits(benchmark::State& state) {
    static const UnlimitedEngine engine;
    if (!engine.Loaded()) {
        const char* why = dlerror();
        state.SkipWithError(
            (std::string("cannot load " ORVEL2_UNLIMITED_ENGINE ": ") + (why ? why : "")).c_str());
        return;
    }
    void* p = engine.make();
    for (int s = 0; s < kCheckedSteps; s++) engine.step(p);
    const Pakiet reference = BuiltIn();
    if (!SameAsEngine(reference._nx, reference._ny,
                      [&](int i, int j) { return *engine.node(p, i, j); }))
        state.SkipWithError("this build's ψ differs from the engine's");
    for (auto _ : state) {
        engine.step(p);
        benchmark::DoNotOptimize(*engine.node(p, 25, 25));
    }
    engine.release(p);
}
BENCHMARK(BM_StepWithoutVectorizerLimits);

// The step written out plainly, one stage after the other.
class PlainStep {
public:
    explicit PlainStep(const Pakiet& p)
        : _ni(p._nxl), _nj(p._nyl), _ny(p._ny), _inverseR(1.0 / p._r) {
        for (int i = 0; i < p._nx; i++)
            for (int j = 0; j < p._ny; j++) {
                _fi.push_back(p._pFi->at(i, j));
                const double v = p._pV->at(i, j);
                _first.push_back(PhaseOf(((v * (-p._dt)) / 2.0) * 600.0));
                _second.push_back(PhaseOf(((v * p._dt) / 2.0) * 600.0));
            }
        _ksi.resize(_fi.size());
        for (int k = 0; k < p._pl->_n; k++) {
            _l.push_back(p._pl->at(k));
            _u.push_back(p._pu->at(k));
        }
    }

    // The built-in r is 16: x · (1/r) is exactly x / r.
    static bool Applies(const Pakiet& p) { return p._r == 16.0; }

    const Zespolona& Psi(int i, int j) const { return _fi[Index(i, j)]; }

    void Step() {
        for (int j = 1; j < _nj; j++)
            for (int i = 1; i < _ni; i++) {
                const Zespolona& f = At(_fi, i, j);
                At(_ksi, i, j) = PlusAlpha(f, Difference(At(_fi, i, j - 1), f, At(_fi, i, j + 1)));
            }
        SolveLines(_ksi, _nj, 1, size_t(_ny), _ni);
        for (int j = 1; j < _nj; j++) At(_ksi, 0, j) = At(_ksi, _ni, j) = {0.0, 0.0};
        for (int i = 1; i < _ni; i++)
            for (int j = 1; j < _nj; j++) Rotate(At(_ksi, i, j), _first[Index(i, j)]);
        for (int i = 1; i < _ni; i++)
            for (int j = 1; j < _nj; j++) {
                const Zespolona& x = At(_ksi, i, j);
                At(_fi, i, j) = PlusAlpha(x, Difference(At(_ksi, i - 1, j), x, At(_ksi, i + 1, j)));
            }
        SolveLines(_fi, _ni, size_t(_ny), 1, _nj);
        for (int i = 0; i <= _ni; i++) At(_fi, i, 0) = At(_fi, i, _nj) = {0.0, 0.0};
        for (int i = 1; i < _ni; i++)
            for (int j = 1; j < _nj; j++) {
                const Phase& ph = _second[Index(i, j)];
                At(_fi, i, j) = Quotient(At(_fi, i, j), {ph.c, ph.s}, ph.n);
            }
    }

private:
    struct Phase {
        double c, s, n;  // cos θ, sin θ, c·c + s·s
    };
    static Phase PhaseOf(double theta) {
        const double c = std::cos(theta), s = std::sin(theta);
        return {c, s, c * c + s * s};
    }

    size_t Index(int i, int j) const { return size_t(i * _ny + j); }
    Zespolona& At(std::vector<Zespolona>& a, int i, int j) const { return a[Index(i, j)]; }

    static Zespolona Difference(const Zespolona& prev, const Zespolona& cur,
                                const Zespolona& next) {
        return {(next.re - 2.0 * cur.re) + prev.re, (next.im - 2.0 * cur.im) + prev.im};
    }
    Zespolona PlusAlpha(const Zespolona& z, const Zespolona& w) const {
        return {z.re - w.im * _inverseR, z.im + w.re * _inverseR};
    }
    static Zespolona Quotient(const Zespolona& x, const Zespolona& u, double n) {
        const double re = x.re * u.re + x.im * u.im;
        const double im = x.im * u.re - x.re * u.im;
        if (n == 1.0) return {re, im};
        return {re / n, im / n};
    }
    static void Rotate(Zespolona& z, const Phase& ph) {
        z = {ph.c * z.re - ph.s * z.im, ph.s * z.re + ph.c * z.im};
    }

    // Thomas solves of (1 − α δ²) y = x in place on lines 1 .. lines − 1,
    // nodes 1 .. last − 1, node k of line n at a[n · lineStride + k ·
    // nodeStride]. The lines are independent: node k of every line is done
    // before node k ± 1, so that no line waits on its own previous node.
    void SolveLines(std::vector<Zespolona>& a, int lines, size_t lineStride, size_t nodeStride,
                    int last) const {
        const auto node = [&](int n, int k) -> Zespolona& {
            return a[size_t(n) * lineStride + size_t(k) * nodeStride];
        };
        for (int k = 2; k < last; k++) {
            const Zespolona& l = _l[size_t(k)];
            for (int n = 1; n < lines; n++) {
                const Zespolona& b = node(n, k - 1);
                const double re = l.re * b.re - l.im * b.im;
                const double im = l.im * b.re + l.re * b.im;
                node(n, k) = {node(n, k).re - re, node(n, k).im - im};
            }
        }
        for (int k = last - 1; k >= 1; k--) {
            const Zespolona& u = _u[size_t(k)];
            const double norm = u.re * u.re + u.im * u.im;
            for (int n = 1; n < lines; n++) {
                Zespolona& x = node(n, k);
                x = Quotient(k == last - 1 ? x : PlusAlpha(x, node(n, k + 1)), u, norm);
            }
        }
    }

    int _ni, _nj, _ny;
    double _inverseR;
    std::vector<Zespolona> _fi, _ksi, _l, _u;
    std::vector<Phase> _first, _second;
};

void BM_StepFloor(benchmark::State& state) {
    const Pakiet p = BuiltIn();
    if (!PlainStep::Applies(p)) {
        state.SkipWithError("the floor is written for r = 16");
        return;
    }
    PlainStep checked(p);
    for (int s = 0; s < kCheckedSteps; s++) checked.Step();
    if (!SameAsEngine(p._nx, p._ny, [&](int i, int j) { return checked.Psi(i, j); }))
        state.SkipWithError("the floor's ψ differs from the engine's");
    PlainStep floor(p);
    for (auto _ : state) {
        floor.Step();
        benchmark::DoNotOptimize(floor.Psi(25, 25));
    }
}
BENCHMARK(BM_StepFloor);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, {{"BM_Step", "BM_StepWithoutVectorizerLimits"}, {"BM_Step", "BM_StepFloor"}});
}
