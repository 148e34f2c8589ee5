#include "tests/alloc_counter.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
long live = 0;
long failIn = -1;
std::size_t failArrayOfSize = 0;
long failArraySkip = 0;

// Arrays carry their size in a header before their elements, so that their
// release can be counted by size.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kCountedSizes = 4096;
long liveArrays[kCountedSizes] = {};
}  // namespace

namespace alloc_counter {
long Allocations() { return allocations; }
long Live() { return live; }
void FailAfter(long n) { failIn = n; }
void FailArrayOfSize(unsigned long bytes, long skip) {
    failArrayOfSize = bytes;
    failArraySkip = skip;
}
long LiveArraysOfSize(unsigned long bytes) { return bytes < kCountedSizes ? liveArrays[bytes] : 0; }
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
    if (failArrayOfSize != 0 && size == failArrayOfSize && failArraySkip-- == 0) {
        failArrayOfSize = 0;
        throw std::bad_alloc();
    }
    auto* block = static_cast<unsigned char*>(::operator new(size + kHeader));
    *reinterpret_cast<std::size_t*>(block) = size;
    if (size < kCountedSizes) ++liveArrays[size];
    return block + kHeader;
}

void operator delete(void* p) noexcept {
    if (!p) return;
    --live;
    std::free(p);
}

void operator delete[](void* p) noexcept {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    if (size < kCountedSizes) --liveArrays[size];
    ::operator delete(block);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete[](p); }

// Every other form goes through these, so that whatever allocates
// (the toolkit uses the non-throwing form) frees through the matching pair.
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
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete[](p); }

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
