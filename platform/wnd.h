#pragma once
// Windows: a CWnd lives with one Qt widget. The widget's events reach the
// CWnd's virtual handlers (OnCreate, OnSize, OnClose ...); destroying the
// widget, by DestroyWindow or by Qt, runs OnDestroy and then PostNcDestroy
// (frame windows and views delete themselves there).
//
// Message boxes, debug trace lines and the out-of-memory handling of event
// dispatch live here too.

#include <functional>
#include <string>

#include "platform/cmdtarget.h"
#include "platform/ids.h"

class QWidget;
class CDataExchange;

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

    // The number in the text of edit control nID: the whole text, blanks
    // around it aside, must be a decimal integer (a minus only when bSigned)
    // within the int range (the UINT range when not bSigned). Anything else,
    // "12abc" and "" included, gives 0 and *lpTrans FALSE.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    // The widget of child control nID, or nullptr (platform and tests).
    QWidget* GetDlgItemWidget(int nID) const;

    // The widget, or nullptr before creation and after destruction.
    QWidget* GetWidget() const { return m_pWidget; }
    // The CWnd that lives with a widget, or nullptr.
    static CWnd* FromWidget(const QWidget* pWidget);

    // Called by the widget's destructor (platform use).
    void OnWidgetDestroyed();
    // Routes a window's close request to OnClose (platform use).
    void SendClose() { OnClose(); }

protected:
    friend void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnSize(UINT nType, int cx, int cy);
    // The close box: destroys the window.
    virtual void OnClose();
    virtual void OnDestroy() {}
    virtual void PostNcDestroy() {}

    // Binds the CWnd to a freshly made widget.
    void Attach(QWidget* pWidget, UINT nID = 0);
    // Runs OnCreate, catching an out-of-memory exception as a failure.
    int CallOnCreate(LPCREATESTRUCT lpCreateStruct);
    // Unbinds the widget, which then no longer reaches this CWnd.
    void Detach();

    QWidget* m_pWidget = nullptr;
    UINT m_nID = 0;
};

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
