#pragma once
// Frame windows: a window with a title, a menu bar, accelerators, control
// bars and a view, and the routing of the commands that reach it by id: its
// view, its own map, then the application. The multiple-document frame and
// its child frames build on it (platform/mdi.h).

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/wnd.h"

class QMenu;
class CControlBar;
class CDocument;
class CDocTemplate;
class CView;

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

    // A popup of the frame's menus is about to open, its entries up to date.
    virtual void OnMenuAboutToShow(QMenu*) {}

    std::string m_strTitle;
    UINT m_nIDHelp = 0;
    DWORD m_dwStyle = 0;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    FrameMenus m_menus{this};
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;  // during creation only
    DWORD m_dwDockEnabled = 0;

private:
    friend class FrameMenus;
    std::vector<CControlBar*> m_listControlBars;
};
