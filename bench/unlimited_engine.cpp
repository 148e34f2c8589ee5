// The solver's source built a second time, without any flag that limits the
// compiler's vectorizers, as a module that step_bench loads with dlopen. Its
// symbols are hidden, so this Pakiet cannot clash with the engine's own;
// only these functions are exported.
#include "engine/pomoc.h"

#define UNLIMITED_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))

UNLIMITED_ENGINE_EXPORT void* unlimited_engine_new_builtin() {
    return new Pakiet(500, 500, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
}

UNLIMITED_ENGINE_EXPORT void unlimited_engine_step(void* p) { static_cast<Pakiet*>(p)->Step(); }

UNLIMITED_ENGINE_EXPORT const Zespolona* unlimited_engine_node(void* p, int i, int j) {
    return &static_cast<Pakiet*>(p)->_pFi->at(i, j);
}

UNLIMITED_ENGINE_EXPORT void unlimited_engine_delete(void* p) { delete static_cast<Pakiet*>(p); }
