/*
 * Turns a scroll-bar code and the bar's current view step into its new view step in 0..kMaxStep,
 * for both simulation windows.
 */
#include "ui/okno.h"

#include <algorithm>

int ZasadyOkna::NewViewStep(UINT nSBCode, int s, UINT nPos) {
    switch (nSBCode) {
        case SB_LINEUP:
            return s >= kMaxStep ? 0 : s + 1;
        case SB_LINEDOWN:
            return s <= 0 ? kMaxStep : s - 1;
        case SB_PAGEUP:
            // Near the top end a page up wraps around: with kMaxStep 40 and kPageSteps 5, step 37
            // becomes 40 - 37 = 3.
            return s >= kMaxStep - kPageSteps ? kMaxStep - s : s + kPageSteps;
        case SB_PAGEDOWN:
            return s <= kPageSteps ? kMaxStep - s : s - kPageSteps;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            return int(std::clamp<long long>(kMaxStep - (long long)nPos, 0, kMaxStep));
        case SB_TOP:
            return kMaxStep;
        case SB_BOTTOM:
            return 0;
        default:
            return s;
    }
}
