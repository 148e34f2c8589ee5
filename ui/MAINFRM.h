#pragma once
// The multiple-document main window with its toolbar and status bar.

#include "platform/bars.h"
#include "platform/mdi.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

protected:
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    void OnNewPaint();
    void OnNewNet();

    DECLARE_MESSAGE_MAP()
};
