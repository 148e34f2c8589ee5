#pragma once
// Frame windows: the multiple-document main window (a QMainWindow around a
// QMdiArea), its child frames (QMdiSubWindows), menus and accelerators
// built from resource tables, and the routing of commands by id:
// active child (its view, its document, itself), then the main frame, then
// the application.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/wnd.h"

class QMenu;
class QMdiArea;
class QAction;
class CControlBar;
class CDocument;
class CDocTemplate;
class CView;
class CMDIChildWnd;

// A menu is a resource; a frame builds the Qt menus it shows from it.
using HMENU = const MenuResource*;
using HACCEL = const AccelResource*;

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    BOOL LoadMenu(UINT nIDResource) {
        m_hMenu = AfxFindMenu(nIDResource);
        return m_hMenu != nullptr;
    }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL DestroyMenu() {
        m_hMenu = nullptr;
        return TRUE;
    }
};

// What a frame needs to build the view of a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    // The system's default position and size.
    static const RECT rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window from resource nIDResource: title (the string's
    // first field), menu, accelerators and icon.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, const RECT* lpRect = nullptr);
    CControlBar* GetControlBar(UINT nID) const;
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // The status bar's message pane.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of a command: the first line of its string, "" if none.
    virtual void GetMessageString(UINT nID, std::string& rMessage) const;

    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    CView* GetActiveView() const { return m_pViewActive; }
    CDocument* GetActiveDocument() const;
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // A command from a menu, an accelerator or a button: ignored while its
    // update handler disables it, else routed (OnCmdMsg).
    BOOL OnCommand(UINT nID);
    // Brings toolbar buttons and indicator panes up to date (on idle).
    void OnIdleUpdateCmdUI();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    // Platform use: control bars register with their frame; views go in
    // the client parent.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    virtual QWidget* GetClientParent() const;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    // Runs OnCreate with the widget's geometry; on failure the frame is
    // destroyed (and deleted) and FALSE comes back.
    BOOL RunOnCreate(DWORD dwStyle, CCreateContext* pContext);
    // Makes the frame's widget (a top-level main window here).
    virtual QWidget* CreateFrameWidget(CWnd* pParentWnd);

    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

    // The Qt menus built for a menu resource (built on first use).
    const std::vector<QMenu*>& MenusFor(HMENU hMenu);
    // Shows a menu resource in the frame's menu bar.
    void SetMenuBarMenu(HMENU hMenu);
    void CreateAccelerators(HACCEL hAccel);
    void UpdateMenuItems(QMenu* pMenu);
    virtual void OnMenuAboutToShow(QMenu*) {}

    std::string m_strTitle;
    UINT m_nIDHelp = 0;
    DWORD m_dwStyle = 0;
    HMENU m_hMenuDefault = nullptr;
    HMENU m_hMenuShown = nullptr;
    HACCEL m_hAccelTable = nullptr;
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;  // during creation only
    DWORD m_dwDockEnabled = 0;

private:
    std::vector<CControlBar*> m_listControlBars;
    std::map<HMENU, std::vector<QMenu*>> m_menus;
};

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
