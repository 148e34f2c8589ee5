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

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/windc.h"

// The built-in values and the rules of both simulation windows,
// each in one place. They stand apart from the window template so that the
// rules can be tested without a window.
struct ZasadyOkna {
    static constexpr UINT kTimerId = 1;
    static constexpr UINT kSlowInterval = 1000;  // ms
    static constexpr UINT kFastInterval = 10;    // ms
    static constexpr int kMaxStep = 40;          // view steps run 0..kMaxStep
    static constexpr int kPageSteps = 5;         // what a page up or down moves
    static constexpr int kFirstStepA = 8;        // the vertical bar's step at opening
    static constexpr int kFirstStepB = 4;        // the horizontal bar's step at opening
    // The double nearest to this decimal, not pi/20 at full precision.
    static constexpr double kViewStep = 0.15707963;
    static constexpr int kShowCount = 40;  // Show's steps about each axis

    // The timer interval of a speed: _slow set, kSlowInterval; else kFastInterval.
    static UINT Interval(int slow) { return slow ? kSlowInterval : kFastInterval; }
    // The thumb position that shows view step s: step kMaxStep puts the
    // thumb at the top (left) end, step 0 at the bottom (right) end.
    static int ThumbOf(int s) { return kMaxStep - s; }
    // The view step that scroll code nSBCode (thumb position nPos) makes of
    // step s. Arrows and pages wrap around the ends of 0..kMaxStep; the thumb
    // gives kMaxStep - nPos, clamped.
    static int NewViewStep(UINT nSBCode, int s, UINT nPos);
    // A bar's view angle, in radians, at step s.
    static double AngleOf(int s) { return double(s) * kViewStep; }
};

template <class Window, class Model>
class OknoSymulacji : public CMDIChildWnd, public ZasadyOkna {
public:
    int _width = 0;             // picture width: client width + 1
    int _height = 0;            // picture height: client height + 1
    int _slow = 1;              // 1: timer every kSlowInterval; 0: every kFastInterval
    int _running = 1;           // the animation timer is meant to run
    int _stepA = kFirstStepA;   // view step of the vertical bar (angle A)
    int _stepB = kFirstStepB;   // view step of the horizontal bar (angle B)
    Model* _pPakiet = nullptr;  // owned; built by the first WM_SIZE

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
        if (!SetAnimationTimer()) {
            ReportNoTimer();
            return -1;
        }
        SetScrollRange(SB_VERT, 0, kMaxStep, TRUE);
        SetScrollPos(SB_VERT, ThumbOf(_stepA), TRUE);
        SetScrollRange(SB_HORZ, 0, kMaxStep, TRUE);
        SetScrollPos(SB_HORZ, ThumbOf(_stepB), TRUE);
        return 0;
    }

    // Every size, minimised (0 x 0) included: the picture is the client size
    // plus one in each direction.
    void OnSize(UINT nType, int cx, int cy) override {
        CMDIChildWnd::OnSize(nType, cx, cy);
        _width = cx + 1;
        _height = cy + 1;
        if (!_pPakiet) BuildModel();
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
        Turn(SB_VERT, _stepA, _scrolledA, nSBCode, nPos, &Model::SetAngleA);
        CMDIChildWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    }

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override {
        Turn(SB_HORZ, _stepB, _scrolledB, nSBCode, nPos, &Model::SetAngleB);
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
    // Whether a scroll message has come to the bar, which gives the model's
    // angle of its axis the bar's step from then on.
    bool _scrolledA = false;
    bool _scrolledB = false;

    Window& Self() { return static_cast<Window&>(*this); }

    // The model with the built-in arguments, its view at 1.256 and 0.628.
    // A model built late (its first building ran out of memory) takes the
    // angle of every bar scrolled meanwhile, as a model there from the start
    // would hold it, so that thumbs and picture agree.
    void BuildModel() {
        _pPakiet = new Model(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
        if (_scrolledA) _pPakiet->SetAngleA(AngleOf(_stepA));
        if (_scrolledB) _pPakiet->SetAngleB(AngleOf(_stepB));
    }

    // Timer 1 at the interval of the current speed; false when no timer is
    // available.
    bool SetAnimationTimer() { return SetTimer(kTimerId, Interval(_slow), nullptr) != 0; }

    // Timer 1 at the current speed. Without a timer the window is destroyed
    // and false comes back: nothing of it may be touched then.
    bool StartTimer() {
        if (SetAnimationTimer()) return true;
        ReportNoTimer();
        DestroyWindow();
        return false;
    }
    void ReportNoTimer() {
        MessageBox("Not enough timers available for this window.", Window::kCaption,
                   MB_ICONEXCLAMATION | MB_OK);
    }

    // A scroll message on bar nBar: its new step, thumb and angle, and the
    // picture redrawn.
    void Turn(int nBar, int& step, bool& scrolled, UINT nSBCode, UINT nPos,
              void (Model::*setAngle)(double)) {
        step = NewViewStep(nSBCode, step, nPos);
        scrolled = true;
        SetScrollPos(nBar, ThumbOf(step), TRUE);
        if (_pPakiet) (_pPakiet->*setAngle)(AngleOf(step));
        Redraw();
    }
};
