#include "ui/okno.h"

int NewViewStep(UINT nSBCode, int s, UINT nPos) {
    constexpr int top = 40;
    switch (nSBCode) {
        case SB_LINEUP:
            return s >= top ? 0 : s + 1;
        case SB_LINEDOWN:
            return s <= 0 ? top : s - 1;
        case SB_PAGEUP:
            return s >= top - 5 ? top - s : s + 5;
        case SB_PAGEDOWN:
            return s <= 5 ? top - s : s - 5;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            return int(std::clamp<long long>(top - (long long)nPos, 0, top));
        case SB_TOP:
            return top;
        case SB_BOTTOM:
            return 0;
        default:
            return s;
    }
}
