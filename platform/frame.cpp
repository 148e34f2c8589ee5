/*
 * Runs a frame window over a QMainWindow. LoadFrame takes the title, menu, accelerators and icon
 * from one resource id and builds the widget. It then runs OnCreate, which makes the view from the
 * create context, and starts an idle timer that refreshes the control bars. Commands go to the
 * view first, then the frame's own handlers, then the show/hide toggles of control bars, then the
 * application. Closing the main frame closes every document and quits the event loop, and the
 * frame deletes itself once its window is gone.
 */
#include "platform/frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/doc.h"
#include "platform/images_p.h"
#include "platform/widgets_p.h"

namespace {

// The control bars' command state is refreshed this often, and once more straight after loading.
constexpr int kIdleIntervalMs = 200;

}  // namespace

// ---------------------------------------------------------------- CFrameWnd

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

constexpr int CW_USEDEFAULT = int(0x80000000);
// Left and top hold the Win32 marker for a default position.
const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

// The parent is not used. The window starts at three quarters of the primary screen's free area,
// so 1920x1040 gives 1440x780.
QWidget* CFrameWnd::CreateFrameWidget(CWnd*) {
    auto* w = new WndWidget<QMainWindow>();
    w->setContextMenuPolicy(Qt::PreventContextMenu);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        w->resize(screen->availableGeometry().size() * 3 / 4);
    }
    return w;
}

QWidget* CFrameWnd::GetClientParent() const { return m_pWidget; }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    m_dwStyle = dwDefaultStyle;
    m_strTitle = AfxExtractSubString(AfxLoadString(nIDResource), 0);
    m_hMenuDefault = AfxFindMenu(nIDResource);
    m_hAccelTable = AfxFindAccelerators(nIDResource);

    // The widget must be attached before the title, icon, menus and OnCreate use m_pWidget.
    Attach(CreateFrameWidget(pParentWnd));
    m_pWidget->setWindowTitle(QString::fromStdString(m_strTitle));
    m_pWidget->setWindowIcon(AfxLoadIcon(nIDResource));
    m_menus.ShowInMenuBar(m_hMenuDefault);
    m_menus.AddAccelerators(m_hAccelTable);

    // On failure the frame has already been deleted, so nothing of it may be touched.
    if (!RunOnCreate(dwDefaultStyle, pContext)) return FALSE;

    // The timer is a child of the widget, so it dies with it. The handler finds the frame through
    // the widget each tick rather than holding a pointer to it.
    auto* idle = new QTimer(m_pWidget);
    QObject::connect(idle, &QTimer::timeout, m_pWidget, [w = m_pWidget] {
        if (CFrameWnd* f = WndOf<CFrameWnd>(w)) f->OnIdleUpdateCmdUI();
    });
    idle->start(kIdleIntervalMs);
    OnUpdateFrameTitle(TRUE);
    OnIdleUpdateCmdUI();
    return TRUE;
}

BOOL CFrameWnd::RunOnCreate(DWORD dwStyle, CCreateContext* pContext) {
    CREATESTRUCT cs{m_strTitle.c_str(), dwStyle, m_pWidget->x(), m_pWidget->y(), m_pWidget->width(),
                    m_pWidget->height()};
    // OnCreate takes no context, so the context is parked here for OnCreateClient to read, only
    // while CallOnCreate runs.
    m_pCreateContext = pContext;
    const int created = CallOnCreate(&cs);
    m_pCreateContext = nullptr;
    if (created != -1) return TRUE;
    DestroyWindow();  // deletes this frame
    return FALSE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return OnCreateClient(lpCreateStruct, m_pCreateContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // A frame with no view class to make still succeeds, with no active view.
    if (!pContext || !pContext->m_pNewViewClass) return TRUE;
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (!view) return FALSE;
    if (!view->Create(this, pContext)) {
        // The view failed to make its widget and nothing owns it yet, so it is freed here.
        delete view;
        return FALSE;
    }
    m_pViewActive = view;
    return TRUE;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    // Only the main frame closes every document before it goes.
    if (app && app->m_pMainWnd == this) app->CloseAllDocuments(FALSE);
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    if (CView* view = m_pViewActive) {
        // The pointer is cleared before the view is destroyed, so routing during that destruction
        // no longer reaches the view.
        m_pViewActive = nullptr;
        view->DestroyWindow();
    }
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
}

void CFrameWnd::PostNcDestroy() { delete this; }

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    if (m_pViewActive) m_pViewActive->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) { SetWindowText(m_strTitle.c_str()); }

// ------------------------------------------------------ commands and menus

BOOL CFrameWnd::OnCommand(UINT nID) {
    // The update handlers run first, and a command they leave disabled is not run and reports
    // FALSE.
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state);
    if (!state.m_bEnabled) return FALSE;
    BOOL handled = FALSE;
    // The command may destroy this frame: nothing of it is touched afterwards.
    AfxCallHandler([&] { handled = OnCmdMsg(nID, CN_COMMAND, nullptr); });
    return handled;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    // The view is asked before the frame, so a view handler overrides the frame's handler for the
    // same id.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    // A control bar's id works as a command: the update sets a check mark for whether the bar is
    // shown, and the command toggles it. The id counts as handled either way.
    if (GetControlBar(nID)) {
        if (nCode == CN_UPDATE_COMMAND_UI)
            OnUpdateControlBarMenu(static_cast<CCmdUI*>(pExtra));
        else if (nCode == CN_COMMAND && !pExtra)
            OnBarCheck(nID);
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    for (CControlBar* bar : m_listControlBars) bar->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const {
    // An id of zero gives an empty message.
    rMessage = nID ? AfxExtractSubString(AfxLoadString(nID), 0) : std::string();
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    // With no status bar, the text is dropped.
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        bar->SetPaneText(0, lpszText);
    }
}

void CFrameWnd::SetMessageText(UINT nID) { SetMessageText(AfxLoadString(nID).c_str()); }

// ------------------------------------------------------------ control bars

void CFrameWnd::AddControlBar(CControlBar* pBar) { m_listControlBars.push_back(pBar); }

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    for (CControlBar* bar : m_listControlBars) {
        if (bar->GetDlgCtrlID() == nID) return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
    if (QWidget* w = pBar->GetWidget()) w->setVisible(bShow);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
    CControlBar* bar = GetControlBar(nID);
    if (!bar || !bar->GetWidget()) return FALSE;
    // A hidden bar is shown and a shown one is hidden.
    ShowControlBar(bar, bar->GetWidget()->isHidden(), FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* bar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->SetCheck(bar && bar->GetWidget() && !bar->GetWidget()->isHidden());
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockEnabled = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT, const RECT*) {
    auto* main = qobject_cast<QMainWindow*>(m_pWidget);
    auto* toolbar = qobject_cast<QToolBar*>(pBar->GetWidget());
    if (!main || !toolbar) return;
    // The bar may dock only on edges that both it allows and the frame enabled; with none it can
    // neither move nor float.
    const DWORD edges = pBar->GetDockStyle() & m_dwDockEnabled;
    Qt::ToolBarAreas areas;
    if (edges & CBRS_ALIGN_LEFT) areas |= Qt::LeftToolBarArea;
    if (edges & CBRS_ALIGN_TOP) areas |= Qt::TopToolBarArea;
    if (edges & CBRS_ALIGN_RIGHT) areas |= Qt::RightToolBarArea;
    if (edges & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomToolBarArea;
    toolbar->setAllowedAreas(areas);
    toolbar->setMovable(edges != 0);
    toolbar->setFloatable(edges != 0);

    const DWORD align = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    // The starting area follows the bar's own alignment, trying top, bottom, left, then right;
    // with no alignment it goes on top.
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (align & CBRS_ALIGN_TOP)
        area = Qt::TopToolBarArea;
    else if (align & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomToolBarArea;
    else if (align & CBRS_ALIGN_LEFT)
        area = Qt::LeftToolBarArea;
    else if (align & CBRS_ALIGN_RIGHT)
        area = Qt::RightToolBarArea;
    main->addToolBar(area, toolbar);
}
