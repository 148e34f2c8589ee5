#include "tests/alloc_counter.h"

#include <algorithm>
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

// Every other form goes through the same two, so that whatever allocates
// (the toolkit uses the non-throwing form) frees through the same pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }

void* operator new(std::size_t size, std::align_val_t align) {
    if (failIn >= 0 && failIn-- == 0) throw std::bad_alloc();
    const std::size_t a = std::max(std::size_t(align), sizeof(void*));
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    ++allocations;
    ++live;
    return p;
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return ::operator new(size, align, std::nothrow);
}
void operator delete(void* p, std::align_val_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { ::operator delete(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    ::operator delete(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    ::operator delete(p);
}
