// Time step on the built-in grid, against the cos/sin evaluations that a
// plain reading of the step makes: four per interior node and call.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/ratio.h"
#include "engine/pomoc.h"

namespace {

void BM_Step(benchmark::State& state) {
    Pakiet p(500, 500, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    for (auto _ : state) {
        p.Step();
        benchmark::DoNotOptimize(p._pFi->at(25, 25));
    }
}
BENCHMARK(BM_Step);

// The angles are those of the built-in barrier, formed as the step forms them.
void BM_StepTrigFloor(benchmark::State& state) {
    Pakiet p(500, 500, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    const double dt = p._dt;
    for (auto _ : state) {
        double sink = 0.0;
        for (int i = 1; i < p._nxl; i++)
            for (int j = 1; j < p._nyl; j++) {
                const double v = p._pV->at(i, j);
                const double first = ((v * (-dt)) / 2.0) * 600.0;
                const double second = ((v * dt) / 2.0) * 600.0;
                benchmark::DoNotOptimize(first);
                benchmark::DoNotOptimize(second);
                sink += std::cos(first) + std::sin(first) + std::cos(second) + std::sin(second);
            }
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_StepTrigFloor);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_Step", "BM_StepTrigFloor"}});
}
