#include "tests/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
long live = 0;
long failIn = -1;
std::size_t failArrayOfSize = 0;
}  // namespace

namespace alloc_counter {
long Allocations() { return allocations; }
long Live() { return live; }
void FailAfter(long n) { failIn = n; }
void FailArrayOfSize(unsigned long bytes) { failArrayOfSize = bytes; }
}  // namespace alloc_counter

void* operator new(std::size_t size) {
    if (failIn >= 0 && failIn-- == 0) throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++allocations;
    ++live;
    return p;
}

void* operator new[](std::size_t size) {
    if (failArrayOfSize != 0 && size == failArrayOfSize) {
        failArrayOfSize = 0;
        throw std::bad_alloc();
    }
    return ::operator new(size);
}

void operator delete(void* p) noexcept {
    if (!p) return;
    --live;
    std::free(p);
}

void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
