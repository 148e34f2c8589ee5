#include "tests/alloc_counter.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/tsan_p.h"

namespace {
// Qt's pool threads allocate beside the GUI thread: the counters are atomic.
// Relaxed is enough, as each is a tally or a switch on its own.
using Counter = std::atomic<long>;
constexpr auto kRelaxed = std::memory_order_relaxed;
Counter allocations{0};
Counter live{0};
Counter failIn{-1};
std::atomic<std::size_t> failArrayOfSize{0};
Counter failArraySkip{0};

// Arrays carry their size in a header before their elements, so that their
// release can be counted by size.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kCountedSizes = 4096;
Counter liveArrays[kCountedSizes] = {};

// Whether the code at this address lies in Qt or GLib (by the name of the
// library holding it), remembered per thread for the last few addresses.
// Only the TSan build asks.
bool InToolkit([[maybe_unused]] const void* address) {
#ifndef ORVEL2_TSAN_BUILD
    return false;
#else
    struct Seen {
        const void* address;
        bool toolkit;
    };
    thread_local Seen seen[64];
    Seen& slot = seen[(reinterpret_cast<std::uintptr_t>(address) >> 4) % 64];
    if (slot.address != address) {
        Dl_info info;
        const char* file = dladdr(address, &info) && info.dli_fname ? info.dli_fname : "";
        const char* name = std::strrchr(file, '/');
        name = name ? name + 1 : file;
        slot = {address,
                std::strncmp(name, "libQt6", 6) == 0 || std::strncmp(name, "libglib-2.0", 11) == 0};
    }
    return slot.toolkit;
#endif
}

// Counts down a switch armed with n >= 0; true once, when it reaches 0.
bool CountDown(Counter& n) { return n.load(kRelaxed) >= 0 && n.fetch_sub(1, kRelaxed) == 0; }

// Each operator below serves its caller through these. Blocks that Qt or
// GLib allocate and free are handed between their threads by
// synchronisation the checker cannot see (they are not built with it), and
// the libraries' own accesses are not recorded; serving them here would
// record malloc's and free's imitated writes under our frames, so the
// checker ignores this thread's accesses while it serves a call from them,
// as it ignores their own calls to malloc and free.

// align 0: malloc's own alignment.
void* Allocate(std::size_t size, std::size_t align, const void* caller) {
    const tsan::IgnoreAccesses serving(InToolkit(caller));
    if (CountDown(failIn)) throw std::bad_alloc();
    void* p = align ? std::aligned_alloc(align, (size + align - 1) / align * align)
                    : std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    allocations.fetch_add(1, kRelaxed);
    live.fetch_add(1, kRelaxed);
    return p;
}

void Free(void* p, const void* caller) {
    if (!p) return;
    const tsan::IgnoreAccesses serving(InToolkit(caller));
    live.fetch_sub(1, kRelaxed);
    std::free(p);
}

void* AllocateArray(std::size_t size, const void* caller) {
    if (size != 0 && size == failArrayOfSize.load(kRelaxed) && CountDown(failArraySkip)) {
        failArrayOfSize.store(0, kRelaxed);
        throw std::bad_alloc();
    }
    auto* block = static_cast<unsigned char*>(Allocate(size + kHeader, 0, caller));
    const tsan::IgnoreAccesses serving(InToolkit(caller));
    *reinterpret_cast<std::size_t*>(block) = size;
    if (size < kCountedSizes) liveArrays[size].fetch_add(1, kRelaxed);
    return block + kHeader;
}

void FreeArray(void* p, const void* caller) {
    if (!p) return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
    {
        const tsan::IgnoreAccesses serving(InToolkit(caller));
        const std::size_t size = *reinterpret_cast<std::size_t*>(block);
        if (size < kCountedSizes) liveArrays[size].fetch_sub(1, kRelaxed);
    }
    Free(block, caller);
}

// The non-throwing forms.
template <class Allocation>
void* OrNull(Allocation allocate) noexcept {
    try {
        return allocate();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::size_t AlignOf(std::align_val_t align) { return std::max(std::size_t(align), sizeof(void*)); }
}  // namespace

namespace alloc_counter {
long Allocations() { return allocations.load(kRelaxed); }
long Live() { return live.load(kRelaxed); }
void FailAfter(long n) { failIn.store(n, kRelaxed); }
void FailArrayOfSize(unsigned long bytes, long skip) {
    failArraySkip.store(skip, kRelaxed);
    failArrayOfSize.store(bytes, kRelaxed);
}
long LiveArraysOfSize(unsigned long bytes) {
    return bytes < kCountedSizes ? liveArrays[bytes].load(kRelaxed) : 0;
}
}  // namespace alloc_counter

#define CALLER __builtin_return_address(0)

void* operator new(std::size_t size) { return Allocate(size, 0, CALLER); }
void* operator new[](std::size_t size) { return AllocateArray(size, CALLER); }
void operator delete(void* p) noexcept { Free(p, CALLER); }
void operator delete[](void* p) noexcept { FreeArray(p, CALLER); }
void operator delete(void* p, std::size_t) noexcept { Free(p, CALLER); }
void operator delete[](void* p, std::size_t) noexcept { FreeArray(p, CALLER); }

// Every other form is served alike, so that whatever allocates (the toolkit
// uses the non-throwing form) frees through the matching pair.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    const void* caller = CALLER;
    return OrNull([&] { return Allocate(size, 0, caller); });
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    const void* caller = CALLER;
    return OrNull([&] { return AllocateArray(size, caller); });
}
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p, CALLER); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { FreeArray(p, CALLER); }

// Over-aligned blocks carry no header, arrays included.
void* operator new(std::size_t size, std::align_val_t align) {
    return Allocate(size, AlignOf(align), CALLER);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return Allocate(size, AlignOf(align), CALLER);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    const void* caller = CALLER;
    return OrNull([&] { return Allocate(size, AlignOf(align), caller); });
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    const void* caller = CALLER;
    return OrNull([&] { return Allocate(size, AlignOf(align), caller); });
}
void operator delete(void* p, std::align_val_t) noexcept { Free(p, CALLER); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p, CALLER); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p, CALLER); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p, CALLER); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Free(p, CALLER); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(p, CALLER);
}
