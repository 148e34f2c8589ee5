#pragma once
// The multiple-document frame (a QMainWindow around a QMdiArea) and its
// child frames (QMdiSubWindows). A command reaches the active child first
// (its view, its document, itself), then the main frame, then the
// application. The main frame's menu bar shows the active child's shared
// menu, or its own while no child is active.

#include <vector>

#include "platform/frame.h"

class QMdiArea;
class QMenu;
class QScrollBar;
class QWidget;
class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CWnd* pWndActivate);
    void MDICascade();
    void MDITile();
    void MDIIconArrange();
    // Every child frame, in the order they were opened.
    std::vector<CMDIChildWnd*> GetChildFrames() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Shows the active child's shared menu, or the frame's own.
    virtual void OnUpdateFrameMenu();

    // Platform use.
    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // A child is gone. Only when it was the active one does another take
    // its place, maximised if it was.
    void OnChildDestroyed(BOOL bWasActive, BOOL bWasMaximized);
    void OnChildActivated();

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void OnDestroy() override;
    void OnMenuAboutToShow(QMenu* pMenu) override;

    void OnWindowArrange();
    void OnWindowCascade();
    void OnWindowTile();
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void FillWindowList(QMenu* pMenu);

    QMdiArea* m_pMdiArea = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // The menu the main window shows while this child is active; nullptr:
    // the main window's own.
    HMENU m_hMenuShared = nullptr;

    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate();
    BOOL DestroyWindow() override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    // The client area: where the view (or the window's own drawing) goes.
    QWidget* GetClientWidget() const override { return m_pClient; }

    QWidget* GetClientParent() const override;

protected:
    QWidget* CreateFrameWidget(CWnd* pParentWnd) override;
    void OnClose() override;
    void OnDestroy() override;
    QScrollBar* GetScrollBarWidget(int nBar) const override;

private:
    BOOL CreateChild(LPCTSTR lpszTitle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     CCreateContext* pContext, UINT nIconId);

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    QWidget* m_pClient = nullptr;
    QScrollBar* m_pBars[2] = {nullptr, nullptr};  // SB_HORZ, SB_VERT
    // Its state when DestroyWindow began.
    BOOL m_bWasActive = FALSE;
    BOOL m_bWasMaximized = FALSE;
};
