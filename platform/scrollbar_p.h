#pragma once
// Platform-internal: a window's own scroll bar (WS_HSCROLL, WS_VSCROLL).
// The user's actions reach the window as scroll codes: SB_LINEUP/DOWN from
// the arrows, SB_PAGEUP/DOWN from the trough, SB_THUMBTRACK while the thumb
// is dragged and SB_THUMBPOSITION where it is let go, SB_TOP/SB_BOTTOM and
// the others from the bar's menu; SB_ENDSCROLL follows every action, when
// its button goes up. The thumb shows the window's position (SetPos), not
// where Qt would move it: a window that ignores a click leaves it in place.

#include <QScrollBar>

#include "platform/wintypes.h"

class WndScrollBar : public QScrollBar {
public:
    // nBar: SB_HORZ or SB_VERT; the window is the one pFrame lives with.
    WndScrollBar(int nBar, QWidget* pFrame, QWidget* parent);

    void SetRange(int nMin, int nMax);
    // Returns the previous position.
    int SetPos(int nPos);
    int Pos() const { return m_pos; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnAction(int action);
    void OnValueChanged(int value);
    void Send(UINT nSBCode, UINT nPos = 0);

    int m_nBar;
    QWidget* m_pFrame;
    int m_pos = 0;
    bool m_buttonDown = false;  // an action's end waits for the release
    bool m_acted = false;       // an action since the button went down
    bool m_sending = false;
};
