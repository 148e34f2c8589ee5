// Sets up the built-in wave packet, advances it the number of steps given
// as the argument and writes ψ to standard output as raw doubles (re, im),
// node by node. The engine test compares this against its own build.
#include <cstdio>
#include <cstdlib>

#include "engine/pomoc.h"

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::atoi(argv[1]) : 0;
    Pakiet p(500, 500, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    for (int s = 0; s < steps; s++) p.Step();
    for (int i = 0; i < p._nx; i++) {
        for (int j = 0; j < p._ny; j++) {
            const Zespolona& z = p._pFi->at(i, j);
            const double node[2] = {z.re, z.im};
            if (std::fwrite(node, sizeof node, 1, stdout) != 1) return EXIT_FAILURE;
        }
    }
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
