#pragma once
// Control bars of a frame: the toolbar (a QToolBar that can dock at any
// edge or float) and the status bar (a QStatusBar with a stretching message
// pane and indicator panes).

#include <memory>
#include <string>
#include <vector>

#include "platform/wnd.h"

class CFrameWnd;
class QImage;
class QLabel;
class QAction;

class CControlBar : public CWnd {
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // The edges (CBRS_ALIGN_*) the bar may dock at; 0: none.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }

    // Brings the bar's items up to date through the frame's routing.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;

protected:
    BOOL CreateBar(CWnd* pParentWnd, QWidget* pWidget, DWORD dwStyle, UINT nID);

    CFrameWnd* m_pDockSite = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    // The button images: the bitmap cut into 16 × 15 pixel images.
    BOOL LoadBitmap(UINT nIDResource);
    // One button per id, image i for the i-th button; ID_SEPARATOR makes a gap.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return int(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    // The Qt action of button nIndex (platform and tests).
    QAction* GetButtonAction(int nIndex) const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

    // Platform use: the pointer enters or leaves a button, or asks for its tip.
    void OnButtonHover(UINT nID, bool bEnter);
    std::string GetButtonTip(UINT nID) const;

private:
    std::unique_ptr<QImage> m_pBitmap;
    std::vector<std::pair<UINT, QAction*>> m_buttons;
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // Pane per id: ID_SEPARATOR is the stretching message pane; the other
    // ids are indicators showing their string while their state is on.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText);
    std::string GetPaneText(int nIndex) const;
    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

private:
    std::vector<std::pair<UINT, QLabel*>> m_panes;
};

// The state of Caps Lock (VK_CAPITAL), Num Lock (VK_NUMLOCK) or Scroll Lock
// (VK_SCROLL): FALSE when the display does not report it.
BOOL AfxGetLockKeyState(UINT nVirtKey, BOOL* pbOn);
