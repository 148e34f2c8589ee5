#pragma once
// What the two simulation windows, Malowanie and Siatka3d, have in common.
//
// A simulation window is a child of the main window that owns one picture
// model. Timer 1 steps the model and redraws it on every tick (slow: 1000
// ms, fast: 10 ms); the vertical bar turns the view about X, the horizontal
// one about Y, each bar showing 40 - step for a view step 0..40; the
// Options commands stop and restart the animation, change its speed and
// spin the picture once about each axis. Every picture is drawn off-screen
// and copied to the window; a paint only copies the last picture again.
//
// Window (the derived class) provides:
//   static CMenu _menu; static constexpr UINT kMenuId; kCaption (the
//       caption of its message boxes); Barrier (its kind's Barrier dialog);
//   Render(CDC* client): the model's Draw through memory DCs on its bitmaps;
//   Spin(CDC* client): the model's Show with kShowCount, the same way;
//   MakeBitmaps(CDC* client): its bitmaps made anew at _width x _height;
//   CopyPicture(CDC* paint): the picture's bitmap copied to the paint DC.

#include <algorithm>

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/windc.h"

// The scroll-bar rule of the simulation windows: the view step that scroll
// code nSBCode (thumb position nPos) makes of step s. Arrows and pages wrap
// around the ends of 0..40.
int NewViewStep(UINT nSBCode, int s, UINT nPos);

template <class Window, class Model>
class OknoSymulacji : public CMDIChildWnd {
public:
    int _width = 0;             // picture width: client width + 1
    int _height = 0;            // picture height: client height + 1
    int _slow = 1;              // 1: timer every 1000 ms; 0: every 10 ms
    int _running = 1;           // the animation timer is meant to run
    int _stepA = 8;             // view step of the vertical bar (angle A)
    int _stepB = 4;             // view step of the horizontal bar (angle B)
    Model* _pPakiet = nullptr;  // owned; built by the first WM_SIZE

    static constexpr UINT kTimerId = 1;
    static constexpr UINT kSlowInterval = 1000;
    static constexpr UINT kFastInterval = 10;
    static constexpr int kMaxStep = 40;
    static constexpr int kFirstStepA = 8;
    static constexpr int kFirstStepB = 4;
    static constexpr double kViewStep = 0.15707963;
    static constexpr int kShowCount = 40;

    // Hides CMDIChildWnd::Create: the kind's shared menu, a window class with
    // the up-arrow cursor on the window colour, redrawn whole when resized.
    BOOL Create(LPCTSTR lpszTitle, DWORD dwStyle, const RECT& rect, CMDIFrameWnd* pParentWnd) {
        if (!Window::_menu.GetSafeHmenu()) Window::_menu.LoadMenu(Window::kMenuId);
        m_hMenuShared = Window::_menu.GetSafeHmenu();
        LPCTSTR lpszClass = AfxRegisterWndClass(
            CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_UPARROW), (HBRUSH)(COLOR_WINDOW + 1));
        return CMDIChildWnd::Create(lpszClass, lpszTitle, dwStyle, rect, pParentWnd, nullptr);
    }

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override {
        if (CMDIChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
        if (SetTimer(kTimerId, kSlowInterval, nullptr) == 0) {
            ReportNoTimer();
            return -1;
        }
        SetScrollRange(SB_VERT, 0, kMaxStep, TRUE);
        SetScrollPos(SB_VERT, kMaxStep - kFirstStepA, TRUE);
        SetScrollRange(SB_HORZ, 0, kMaxStep, TRUE);
        SetScrollPos(SB_HORZ, kMaxStep - kFirstStepB, TRUE);
        return 0;
    }

    // Every size, minimised (0 x 0) included: the picture is the client size
    // plus one in each direction.
    void OnSize(UINT nType, int cx, int cy) override {
        CMDIChildWnd::OnSize(nType, cx, cy);
        _width = cx + 1;
        _height = cy + 1;
        if (!_pPakiet) {
            _pPakiet = new Model(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
        }
        _pPakiet->SetSize(_width, _height);
        CClientDC dc(this);
        Self().MakeBitmaps(&dc);
        Self().Render(&dc);
    }

    // One step per tick; missed ticks are not made up.
    void OnTimer(UINT nIDEvent) override {
        if (_pPakiet) {
            _pPakiet->Step();
            Redraw();
        }
        CMDIChildWnd::OnTimer(nIDEvent);
    }

    void OnPaint() override {
        CPaintDC dc(this);
        Self().CopyPicture(&dc);
    }

    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
        Turn(SB_VERT, _stepA, nSBCode, nPos, &Model::SetAngleA);
        CMDIChildWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    }

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
        Turn(SB_HORZ, _stepB, nSBCode, nPos, &Model::SetAngleB);
        CMDIChildWnd::OnHScroll(nSBCode, nPos, pScrollBar);
    }

    void OnGo() {
        if (!StartTimer()) return;  // the window is gone
        _running = 1;
    }
    void OnStop() {
        KillTimer(kTimerId);
        _running = 0;
    }
    void OnFast() {
        _running = 1;
        _slow = 0;
        RestartTimer();
    }
    void OnSlow() {
        _running = 1;
        _slow = 1;
        RestartTimer();
    }
    // A turn about each axis, 80 pictures in all, with no message between
    // them; the timer and the scroll steps stay as they are.
    void OnShow() {
        if (!_pPakiet) return;
        CClientDC dc(this);
        Self().Spin(&dc);
    }
    // The Barrier dialog on the window's model: it writes the model's
    // potential itself on OK, and nothing is redrawn here. A window without a
    // model (its building ran out of memory) has no barrier to edit.
    void OnBarrier() {
        if (!_pPakiet) return;
        typename Window::Barrier dlg(_pPakiet, nullptr);
        dlg.DoModal();
    }
    void OnUpdateGo(CCmdUI* pCmdUI) { pCmdUI->Enable(_running == 0); }
    void OnUpdateStop(CCmdUI* pCmdUI) { pCmdUI->Enable(_running != 0); }
    void OnUpdateFast(CCmdUI* pCmdUI) { pCmdUI->Enable(_slow != 0); }
    void OnUpdateSlow(CCmdUI* pCmdUI) { pCmdUI->Enable(_slow == 0); }

    void RestartTimer() {
        KillTimer(kTimerId);
        StartTimer();
    }

    // The render sequence: a picture of the model, drawn off-screen and
    // copied to the window. Without a model (its building ran out of
    // memory) nothing is drawn.
    void Redraw() {
        if (!_pPakiet) return;
        CClientDC dc(this);
        Self().Render(&dc);
    }

private:
    Window& Self() { return static_cast<Window&>(*this); }

    // Timer 1 at the current speed. Without a timer the window is destroyed
    // and false comes back: nothing of it may be touched then.
    bool StartTimer() {
        if (SetTimer(kTimerId, _slow ? kSlowInterval : kFastInterval, nullptr) != 0) return true;
        ReportNoTimer();
        DestroyWindow();
        return false;
    }
    void ReportNoTimer() {
        MessageBox("Not enough timers available for this window.", Window::kCaption,
                   MB_ICONEXCLAMATION | MB_OK);
    }

    void Turn(int nBar, int& step, UINT nSBCode, UINT nPos, void (Model::*setAngle)(double)) {
        step = NewViewStep(nSBCode, step, nPos);
        SetScrollPos(nBar, kMaxStep - step, TRUE);
        if (_pPakiet) (_pPakiet->*setAngle)(double(step) * kViewStep);
        Redraw();
    }
};
