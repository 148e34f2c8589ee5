// A window's own scroll bars: the bar widgets, which turn the user's actions
// into SB_* codes, and the CWnd calls that set and read them.

#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ids.h"
#include "platform/scrollbar_p.h"
#include "platform/widgets_p.h"

WndScrollBar::WndScrollBar(int nBar, QWidget* pFrame, QWidget* parent)
    : QScrollBar(nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal, parent),
      m_nBar(nBar),
      m_pFrame(pFrame) {
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(1);  // the thumb's size, as a window bar without a page has
    connect(this, &QAbstractSlider::actionTriggered, this, &WndScrollBar::OnAction);
    connect(this, &QAbstractSlider::valueChanged, this, &WndScrollBar::OnValueChanged);
    connect(this, &QAbstractSlider::sliderReleased, this,
            [this] { Send(SB_THUMBPOSITION, UINT(sliderPosition())); });
}

void WndScrollBar::SetRange(int nMin, int nMax) {
    m_pos = std::clamp(m_pos, nMin, std::max(nMin, nMax));
    setRange(nMin, nMax);
    setValue(m_pos);
}

int WndScrollBar::SetPos(int nPos) {
    const int previous = m_pos;
    m_pos = std::clamp(nPos, minimum(), maximum());
    setValue(m_pos);
    return previous;
}

void WndScrollBar::Send(UINT nSBCode, UINT nPos) {
    QPointer<WndScrollBar> self(this);
    if (CWnd* pWnd = CWnd::FromWidget(m_pFrame)) {
        AfxWndEvents::Scroll(pWnd, m_nBar, nSBCode, nPos);
    }
    if (self && !isSliderDown()) setValue(m_pos);  // the window's position, whatever it did
}

// Qt has moved the position already; the window decides where it goes. A
// drag shows the thumb under the pointer meanwhile, as the system does.
void WndScrollBar::OnAction(int action) {
    UINT code;
    switch (action) {
        case SliderSingleStepSub:
            code = SB_LINEUP;
            break;
        case SliderSingleStepAdd:
            code = SB_LINEDOWN;
            break;
        case SliderPageStepSub:
            code = SB_PAGEUP;
            break;
        case SliderPageStepAdd:
            code = SB_PAGEDOWN;
            break;
        case SliderToMinimum:
            code = SB_TOP;
            break;
        case SliderToMaximum:
            code = SB_BOTTOM;
            break;
        case SliderMove:
            code = SB_THUMBTRACK;
            break;
        default:
            return;
    }
    const UINT pos = code == SB_THUMBTRACK ? UINT(sliderPosition()) : 0;
    if (code != SB_THUMBTRACK) setSliderPosition(m_pos);
    m_sending = true;
    Send(code, pos);
    m_sending = false;
    m_acted = true;
    if (!m_buttonDown) Send(SB_ENDSCROLL);  // from the bar's menu or a key
}

// A move that no action reported (the menu's "Scroll here") comes to the
// window as the thumb set there.
void WndScrollBar::OnValueChanged(int value) {
    if (value == m_pos || m_sending || isSliderDown()) return;
    setValue(m_pos);
    Send(SB_THUMBPOSITION, UINT(value));
    Send(SB_ENDSCROLL);
}

void WndScrollBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) {
        m_buttonDown = true;
        m_acted = false;
    }
    QPointer<WndScrollBar> self(this);
    QScrollBar::mousePressEvent(event);
    if (self && isSliderDown()) m_acted = true;  // a press on the thumb ends with a position
}

void WndScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<WndScrollBar> self(this);
    QScrollBar::mouseReleaseEvent(event);
    if (!self || !m_buttonDown || event->buttons() & (Qt::LeftButton | Qt::MiddleButton)) return;
    m_buttonDown = false;
    if (m_acted) Send(SB_ENDSCROLL);
    m_acted = false;
}

// The window's bars do not scroll by the wheel: the window would not know.
void WndScrollBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

// ------------------------------------------------------ CWnd's own bars

QScrollBar* CWnd::GetScrollBarWidget(int) const { return nullptr; }

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL) {
    if (auto* bar = static_cast<WndScrollBar*>(GetScrollBarWidget(nBar))) {
        bar->SetRange(nMinPos, nMaxPos);
    }
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL) {
    auto* bar = static_cast<WndScrollBar*>(GetScrollBarWidget(nBar));
    return bar ? bar->SetPos(nPos) : 0;
}

int CWnd::GetScrollPos(int nBar) const {
    auto* bar = static_cast<WndScrollBar*>(GetScrollBarWidget(nBar));
    return bar ? bar->Pos() : 0;
}

void CWnd::GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const {
    QScrollBar* bar = GetScrollBarWidget(nBar);
    if (lpMinPos) *lpMinPos = bar ? bar->minimum() : 0;
    if (lpMaxPos) *lpMaxPos = bar ? bar->maximum() : 0;
}
