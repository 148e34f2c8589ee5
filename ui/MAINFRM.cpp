#include "ui/MAINFRM.h"

#include "ui/malowani.h"
#include "ui/resource.h"
#include "ui/siatka3d.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    {ID_NEW_PAINT, &CMainFrame::OnNewPaint},
    {ID_NEW_NET, &CMainFrame::OnNewNet},
END_MESSAGE_MAP()
// clang-format on

// The toolbar's buttons, in order.
static const UINT buttons[] = {
    ID_NEW_PAINT,
    ID_NEW_NET,
};

// The status bar's panes: the message pane, then the lock-key indicators.
static const UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

CMainFrame::CMainFrame() {}

CMainFrame::~CMainFrame() {}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) ||
        !m_wndToolBar.SetButtons(buttons, sizeof(buttons) / sizeof(UINT))) {
        TRACE0("Failed to create toolbar\n");
        return -1;
    }

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT))) {
        TRACE0("Failed to create status bar\n");
        return -1;
    }

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    return 0;
}

// The style of every simulation window: a visible child with caption,
// system menu, sizing frame, minimise and maximise boxes and both bars.
static const DWORD simulationStyle =
    WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

// A window whose creation fails has released itself; nothing to do here.
void CMainFrame::OnNewPaint() {
    auto* pWnd = new Malowanie;
    pWnd->Create("Malowanie", simulationStyle, CFrameWnd::rectDefault, this);
}

void CMainFrame::OnNewNet() {
    auto* pWnd = new Siatka3d;
    pWnd->Create("Siatka3d", simulationStyle, CFrameWnd::rectDefault, this);
}
