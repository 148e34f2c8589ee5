#pragma once
// Drawing off-screen: memory DCs that hold a picture's bitmaps for as long as
// they are in scope.

#include <array>
#include <cstddef>

#include "platform/gdi.h"

// One memory DC per bitmap, each compatible with the DC given. In order, each
// DC is made and given its bitmap, keeping the bitmap it held; at the end of
// the scope, in the same order, each gets that bitmap back and is deleted.
// So a bitmap is selected only while the scope draws, and is free again
// afterwards. DC is CDC; tests put a DC that logs its calls in its place.
template <std::size_t N, class DC = CDC>
class OffscreenDCs {
public:
    OffscreenDCs(CDC* pCompatible, const std::array<CBitmap*, N>& bitmaps) {
        for (std::size_t i = 0; i < N; ++i) {
            _dc[i].CreateCompatibleDC(pCompatible);
            _pOld[i] = _dc[i].SelectObject(bitmaps[i]);
        }
    }
    ~OffscreenDCs() {
        for (std::size_t i = 0; i < N; ++i) {
            _dc[i].SelectObject(_pOld[i]);
            _dc[i].DeleteDC();
        }
    }
    OffscreenDCs(const OffscreenDCs&) = delete;
    OffscreenDCs& operator=(const OffscreenDCs&) = delete;

    // The memory DC that holds the i-th bitmap.
    DC* operator[](std::size_t i) { return &_dc[i]; }

private:
    std::array<DC, N> _dc;
    std::array<CBitmap*, N> _pOld{};
};
