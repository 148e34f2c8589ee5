// Window timers: a limited resource of the window system, each a Qt timer of
// the window's widget. Their ticks reach the window through AfxWndEvents.

#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "platform/wnd.h"

namespace {

int g_timerLimit = 10000;  // the window system's default per process
int g_liveTimers = 0;

}  // namespace

int AfxGetTimerLimit() { return g_timerLimit; }
void AfxSetTimerLimit(int nLimit) { g_timerLimit = nLimit; }

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, void (*lpfnTimer)()) {
    if (!m_pWidget || lpfnTimer) return 0;
    const auto live = m_timers.find(nIDEvent);
    const bool restart = live != m_timers.end();
    if (!restart && g_liveTimers >= g_timerLimit) return 0;
    // Precise: a coarse timer may slip by 5 % of its interval.
    const int qtId =
        m_pWidget->startTimer(int(std::min<UINT>(nElapse, INT32_MAX)), Qt::PreciseTimer);
    if (qtId == 0) return 0;
    if (restart) {
        m_pWidget->killTimer(live->second);
        live->second = qtId;
    } else {
        m_timers.emplace(nIDEvent, qtId);
        ++g_liveTimers;
    }
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT nIDEvent) {
    const auto live = m_timers.find(nIDEvent);
    if (live == m_timers.end()) return FALSE;
    if (m_pWidget) m_pWidget->killTimer(live->second);
    m_timers.erase(live);
    --g_liveTimers;
    return TRUE;
}

void CWnd::KillAllTimers() {
    while (!m_timers.empty()) KillTimer(m_timers.begin()->first);
}
