#pragma once
// What ThreadSanitizer must be told about synchronisation it cannot see:
// Qt is not built with the checker, so a hand-over made inside Qt (its
// thread pool's waitForDone, say) is invisible to it. Outside a TSan build
// every function here is empty.

#if defined(__SANITIZE_THREAD__)
#define ORVEL2_TSAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ORVEL2_TSAN_BUILD 1
#endif
#endif

#ifdef ORVEL2_TSAN_BUILD
#include <sanitizer/tsan_interface.h>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace tsan {

// All this thread did so far happens before whatever a thread does after
// an Acquire of the same address.
inline void Release([[maybe_unused]] void* address) {
#ifdef ORVEL2_TSAN_BUILD
    __tsan_release(address);
#endif
}
inline void Acquire([[maybe_unused]] void* address) {
#ifdef ORVEL2_TSAN_BUILD
    __tsan_acquire(address);
#endif
}

// While one lives, the checker records none of this thread's memory
// accesses (its synchronisation still counts).
class IgnoreAccesses {
public:
    explicit IgnoreAccesses(bool ignore = true) : m_ignore(ignore) {
#ifdef ORVEL2_TSAN_BUILD
        if (m_ignore) __tsan_ignore_thread_begin();
#endif
    }
    ~IgnoreAccesses() {
#ifdef ORVEL2_TSAN_BUILD
        if (m_ignore) __tsan_ignore_thread_end();
#endif
    }
    IgnoreAccesses(const IgnoreAccesses&) = delete;
    IgnoreAccesses& operator=(const IgnoreAccesses&) = delete;

private:
    [[maybe_unused]] bool m_ignore;
};

}  // namespace tsan
