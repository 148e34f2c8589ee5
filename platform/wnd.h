#pragma once
// Windows: a CWnd lives with one Qt widget (and, for a child frame, the
// client-area widget inside it). Every Qt event of a window reaches its
// CWnd's protected virtual handlers (OnCreate, OnSize, OnPaint, OnTimer,
// OnHScroll, OnClose, the mouse ...) through one path, AfxWndEvents, which
// looks the CWnd up from the widget each time: after a window is destroyed
// its events reach nothing. Destroying the widget, by DestroyWindow or by
// Qt, runs OnDestroy and then PostNcDestroy (frame windows and views delete
// themselves there).
//
// The window's services are declared here too, and each has its own source:
// window classes (wndclass.cpp), timers (timer.cpp), scroll bars
// (scrollbar.cpp), the mouse capture and the pointer (pointer.cpp) and
// message boxes (msgbox.cpp). wnd.cpp holds the window itself, its event
// path, debug trace lines and the out-of-memory handling of event dispatch.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/cmdtarget.h"
#include "platform/ids.h"

class QWidget;
class QScrollBar;
class CDataExchange;
class CScrollBar;

// A window class: the redraw style, the client area's cursor and its
// background (a system colour index plus one, as HBRUSH).
struct WNDCLASS {
    UINT style = 0;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    HICON hIcon = nullptr;
};

// Registers a window class on first use and returns its name; the same
// arguments give the same name afterwards.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                            HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
// The class registered under a name, or nullptr.
const WNDCLASS* AfxFindWndClass(LPCTSTR lpszClassName);
// A system cursor (IDC_ARROW, IDC_UPARROW); hInstance must be nullptr.
HCURSOR LoadCursor(HINSTANCE hInstance, UINT nIDCursor);

// Timers are a limited resource of the window system: at most this many run
// at once in the program, and SetTimer fails beyond it. Tests lower it to
// make timers unavailable.
int AfxGetTimerLimit();
void AfxSetTimerLimit(int nLimit);

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    // Destroys the widget now (OnDestroy, PostNcDestroy); Qt deletes it
    // later, so a window may destroy itself from its own handler. Nothing of
    // a self-deleting window may be touched afterwards.
    virtual BOOL DestroyWindow();
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    BOOL IsWindowVisible() const;
    void SetWindowText(LPCTSTR lpszString);
    std::string GetWindowText() const;
    UINT GetDlgCtrlID() const { return m_nID; }

    // A modal message box owned by this window; caption nullptr: the
    // application's title.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Runs DoDataExchange: TRUE saves the controls into the members, with
    // checks; FALSE when a check failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Timer nIDEvent sends OnTimer(nIDEvent) every nElapse milliseconds
    // until killed or until the window goes. Setting a live id again
    // restarts it with the new interval. Returns nIDEvent, or 0 when no
    // timer is available (or lpfnTimer is given: callbacks are not offered).
    UINT SetTimer(UINT nIDEvent, UINT nElapse, void (*lpfnTimer)() = nullptr);
    BOOL KillTimer(UINT nIDEvent);

    // The window's own scroll bars (WS_HSCROLL: SB_HORZ, WS_VSCROLL:
    // SB_VERT); a window without the bar ignores these and reads 0. The
    // user's actions on a bar come as OnHScroll / OnVScroll with the SB_*
    // codes, each action followed by SB_ENDSCROLL; the thumb stays where
    // the window's SetScrollPos puts it.
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    // Returns the previous position.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void GetScrollRange(int nBar, int* lpMinPos, int* lpMaxPos) const;

    // The client area: (0, 0) to its size, scroll bars excluded.
    void GetClientRect(RECT* lpRect) const;
    // Asks for OnPaint over the whole client area or a part of it;
    // bErase: fill it with the class background first.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);

    // The number in the text of edit control nID: the whole text, blanks
    // around it aside, must be a decimal integer (a minus only when bSigned)
    // within the int range (the UINT range when not bSigned). Anything else,
    // "12abc" and "" included, gives 0 and *lpTrans FALSE.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    // The widget of child control nID, or nullptr (platform and tests).
    QWidget* GetDlgItemWidget(int nID) const;
    // The window of child control nID, or nullptr. A control that no CWnd
    // of the program is bound to gets one that lives as long as this window.
    CWnd* GetDlgItem(int nID);

    // The window's rectangle (its frame, for a top-level window) in screen
    // coordinates.
    void GetWindowRect(RECT* lpRect) const;
    // Between screen coordinates and the client area's.
    void ScreenToClient(RECT* lpRect) const;
    void ClientToScreen(RECT* lpRect) const;
    void ScreenToClient(POINT* lpPoint) const;
    void ClientToScreen(POINT* lpPoint) const;

    // The mouse comes to this window's client area, wherever the pointer is,
    // until ReleaseCapture or until another window takes it. Returns the
    // window that had it, or nullptr.
    CWnd* SetCapture();

    // The widget, or nullptr before creation and after destruction.
    QWidget* GetWidget() const { return m_pWidget; }
    // The widget of the client area (where OnPaint, the mouse and the
    // client DC act): the window's widget unless a frame has its own.
    virtual QWidget* GetClientWidget() const { return m_pWidget; }
    // The CWnd that lives with a widget, or nullptr.
    static CWnd* FromWidget(const QWidget* pWidget);
    // The window's class (nullptr: the framework's default).
    const WNDCLASS* GetWndClass() const { return m_pWndClass; }

protected:
    friend void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnSize(UINT nType, int cx, int cy);
    // The close box: destroys the window.
    virtual void OnClose();
    virtual void OnDestroy() {}
    virtual void PostNcDestroy() {}
    // The client area needs painting: a CPaintDC draws into it. The
    // default only validates.
    virtual void OnPaint();
    virtual void OnTimer(UINT nIDEvent);
    // pScrollBar is nullptr for the window's own bars.
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Mouse in the client area: MK_* flags, the point in client coordinates.
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    // The window has lost the mouse capture (to pWnd, or to nobody): by
    // ReleaseCapture, another window's SetCapture, or its own window's
    // deactivation, which cancels a capture.
    virtual void OnCaptureChanged(CWnd* pWnd);

    // Binds the CWnd to a freshly made widget.
    void Attach(QWidget* pWidget, UINT nID = 0);
    // Runs OnCreate, catching an out-of-memory exception as a failure.
    int CallOnCreate(LPCREATESTRUCT lpCreateStruct);
    // Unbinds the widget, which then no longer reaches this CWnd; its
    // timers stop.
    void Detach();
    // The bar widget of SB_HORZ or SB_VERT, or nullptr.
    virtual QScrollBar* GetScrollBarWidget(int nBar) const;

    QWidget* m_pWidget = nullptr;
    UINT m_nID = 0;
    const WNDCLASS* m_pWndClass = nullptr;

private:
    friend class AfxWndEvents;
    void KillAllTimers();
    // Called by the widget's destructor.
    void OnWidgetDestroyed();

    std::map<UINT, int> m_timers;                   // timer id -> the widget's Qt timer id
    std::vector<std::unique_ptr<CWnd>> m_controls;  // made by GetDlgItem
};

// The window that has the mouse capture, or nullptr.
CWnd* GetCapture();
// Ends the capture; the window that had it hears OnCaptureChanged.
BOOL ReleaseCapture();
// Confines the pointer to a rectangle of the screen (nullptr: frees it). A
// pointer that leaves it, while it is dragged, is put back at its edge.
BOOL ClipCursor(const RECT* lpRect);
// The rectangle the pointer is confined to: the whole screen when free.
BOOL GetClipCursor(RECT* lpRect);

// Message box with the application's title as caption.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));

// A debug trace line, printf-style, to standard error.
void AfxTrace(const char* lpszFormat, ...) __attribute__((format(printf, 1, 2)));
#define TRACE AfxTrace
#define TRACE0(sz) AfxTrace("%s", sz)

// Runs a message handler the way the framework's dispatch does: an
// std::bad_alloc leaving it shows "Out of memory." and the message returns.
void AfxCallHandler(const std::function<void()>& handler);
// Same, for painting: on std::bad_alloc nothing more is drawn, silently.
void AfxCallPaintHandler(const std::function<void()>& handler);
