#include "platform/frame.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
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

constexpr const char* kWindowListProperty = "orvel2.windowlist";
constexpr int kIdleIntervalMs = 200;
constexpr int kCascadeStep = 24;

CFrameWnd* frameOf(const QWidget* w) { return dynamic_cast<CFrameWnd*>(CWnd::FromWidget(w)); }

bool isWindowMenu(const QMenu* menu) {
    for (const QAction* a : menu->actions()) {
        const UINT id = a->data().toUInt();
        if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT) return true;
    }
    return false;
}

QKeySequence keyOf(const AccelEntry& e) {
    int key = 0;
    if (e.key >= VK_F1 && e.key <= VK_F12)
        key = Qt::Key_F1 + int(e.key - VK_F1);
    else if (e.key == VK_BACK)
        key = Qt::Key_Backspace;
    else if (e.key == VK_DELETE)
        key = Qt::Key_Delete;
    else if (e.key == VK_INSERT)
        key = Qt::Key_Insert;
    else if (e.key == VK_RETURN)
        key = Qt::Key_Return;
    else if (e.key == VK_ESCAPE)
        key = Qt::Key_Escape;
    else
        key = int(e.key);  // letters and digits: their ASCII codes are Qt's keys
    int mods = 0;
    if (e.fVirt & FCONTROL) mods |= Qt::CTRL;
    if (e.fVirt & FSHIFT) mods |= Qt::SHIFT;
    if (e.fVirt & FALT) mods |= Qt::ALT;
    return QKeySequence(key | mods);
}

// Qt window flags of a child frame's styles.
Qt::WindowFlags childFlags(DWORD style) {
    Qt::WindowFlags f = Qt::SubWindow | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) f |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

// Shows the prompt of the entry under the pointer, disabled entries too
// (QMenu highlights, and so reports, only enabled ones).
class MenuPointerWatcher : public QObject {
public:
    MenuPointerWatcher(QMenu* menu, std::function<void(QAction*)> show)
        : QObject(menu), m_menu(menu), m_show(std::move(show)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            QAction* a = m_menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (a != m_last) m_show(a);
            m_last = a;
        } else if (event->type() == QEvent::Hide) {
            m_last = nullptr;
        }
        return false;
    }

private:
    QMenu* m_menu;
    std::function<void(QAction*)> m_show;
    QAction* m_last = nullptr;
};

bool isDefaultRect(const RECT& r) {
    return r.left == CFrameWnd::rectDefault.left && r.top == CFrameWnd::rectDefault.top;
}

}  // namespace

// ---------------------------------------------------------------- CFrameWnd

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

constexpr int CW_USEDEFAULT = int(0x80000000);
const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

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

    Attach(CreateFrameWidget(pParentWnd));
    m_pWidget->setWindowTitle(QString::fromStdString(m_strTitle));
    m_pWidget->setWindowIcon(AfxLoadIcon(nIDResource));
    SetMenuBarMenu(m_hMenuDefault);
    CreateAccelerators(m_hAccelTable);

    if (!RunOnCreate(dwDefaultStyle, pContext)) return FALSE;

    auto* idle = new QTimer(m_pWidget);
    QObject::connect(idle, &QTimer::timeout, m_pWidget, [w = m_pWidget] {
        if (CFrameWnd* f = frameOf(w)) f->OnIdleUpdateCmdUI();
    });
    idle->start(kIdleIntervalMs);
    OnUpdateFrameTitle(TRUE);
    OnIdleUpdateCmdUI();
    return TRUE;
}

BOOL CFrameWnd::RunOnCreate(DWORD dwStyle, CCreateContext* pContext) {
    CREATESTRUCT cs{m_strTitle.c_str(), dwStyle, m_pWidget->x(), m_pWidget->y(), m_pWidget->width(),
                    m_pWidget->height()};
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
    if (!pContext || !pContext->m_pNewViewClass) return TRUE;
    auto* view = dynamic_cast<CView*>(pContext->m_pNewViewClass->CreateObject());
    if (!view) return FALSE;
    if (!view->Create(this, pContext)) {
        delete view;
        return FALSE;
    }
    m_pViewActive = view;
    return TRUE;
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) app->CloseAllDocuments(FALSE);
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    if (CView* view = m_pViewActive) {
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
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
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

void CFrameWnd::UpdateMenuItems(QMenu* pMenu) {
    for (QAction* a : pMenu->actions()) {
        const UINT id = a->data().toUInt();
        if (id == 0) continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_pAction = a;
        ui.DoUpdate(this, TRUE);
    }
}

const std::vector<QMenu*>& CFrameWnd::MenusFor(HMENU hMenu) {
    auto found = m_menus.find(hMenu);
    if (found != m_menus.end()) return found->second;
    std::vector<QMenu*>& menus = m_menus[hMenu];
    if (!hMenu) return menus;
    QWidget* owner = m_pWidget;
    QMenu* popup = nullptr;
    for (const MenuEntry& e : hMenu->entries) {
        if (e.kind == MenuEntry::Popup) {
            popup = new QMenu(QString::fromUtf8(e.text), owner);
            menus.push_back(popup);
            QObject::connect(popup, &QMenu::aboutToShow, owner, [owner, popup] {
                if (CFrameWnd* f = frameOf(owner)) {
                    f->UpdateMenuItems(popup);
                    f->OnMenuAboutToShow(popup);
                }
            });
            QObject::connect(popup, &QMenu::aboutToHide, owner, [owner] {
                if (CFrameWnd* f = frameOf(owner)) f->SetMessageText(AFX_IDS_IDLEMESSAGE);
            });
            auto showPrompt = [owner](QAction* a) {
                CFrameWnd* f = frameOf(owner);
                if (!f) return;
                std::string prompt;
                f->GetMessageString(a ? a->data().toUInt() : 0, prompt);
                f->SetMessageText(prompt.c_str());
            };
            QObject::connect(popup, &QMenu::hovered, owner, showPrompt);
            popup->installEventFilter(new MenuPointerWatcher(popup, showPrompt));
        } else if (e.kind == MenuEntry::End) {
            popup = nullptr;
        } else if (popup && e.kind == MenuEntry::Separator) {
            popup->addSeparator();
        } else if (popup) {
            QAction* a = popup->addAction(QString::fromUtf8(e.text));
            a->setData(e.id);
            QObject::connect(a, &QAction::triggered, owner, [owner, id = e.id] {
                if (CFrameWnd* f = frameOf(owner)) f->OnCommand(id);
            });
        }
    }
    return menus;
}

void CFrameWnd::SetMenuBarMenu(HMENU hMenu) {
    auto* main = qobject_cast<QMainWindow*>(m_pWidget);
    if (!main) return;
    QMenuBar* bar = main->menuBar();
    if (hMenu == m_hMenuShown && !bar->actions().isEmpty()) return;
    // The bar stays; only its menus change (a new bar would delete the old).
    for (QAction* a : bar->actions()) bar->removeAction(a);
    for (QMenu* m : MenusFor(hMenu)) bar->addMenu(m);
    m_hMenuShown = hMenu;
}

void CFrameWnd::CreateAccelerators(HACCEL hAccel) {
    if (!hAccel || !m_pWidget) return;
    QWidget* owner = m_pWidget;
    for (const AccelEntry& e : hAccel->entries) {
        auto* a = new QAction(owner);
        a->setShortcut(keyOf(e));
        a->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(a);
        QObject::connect(a, &QAction::triggered, owner, [owner, id = e.cmd] {
            if (CFrameWnd* f = frameOf(owner)) f->OnCommand(id);
        });
    }
}

void CFrameWnd::GetMessageString(UINT nID, std::string& rMessage) const {
    rMessage = nID ? AfxExtractSubString(AfxLoadString(nID), 0) : std::string();
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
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

// ------------------------------------------------------------- CMDIFrameWnd

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

// clang-format off
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    {ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnWindowArrange, &CMDIFrameWnd::OnUpdateMDIWindowCmd},
    {ID_WINDOW_CASCADE, &CMDIFrameWnd::OnWindowCascade, &CMDIFrameWnd::OnUpdateMDIWindowCmd},
    {ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnWindowTile, &CMDIFrameWnd::OnUpdateMDIWindowCmd},
    {ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnWindowTile, &CMDIFrameWnd::OnUpdateMDIWindowCmd},
END_MESSAGE_MAP()
// clang-format on

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    auto* main = qobject_cast<QMainWindow*>(m_pWidget);
    m_pMdiArea = new QMdiArea(main);
    main->setCentralWidget(m_pMdiArea);
    QObject::connect(m_pMdiArea, &QMdiArea::subWindowActivated, main, [main](QMdiSubWindow*) {
        if (auto* f = dynamic_cast<CMDIFrameWnd*>(CWnd::FromWidget(main))) f->OnChildActivated();
    });
    // The system's keys of a multiple-document window: Ctrl+F4 closes the
    // active child as its close box does, Ctrl+F6 goes to the next one.
    auto* closeChild = new QAction(main);
    closeChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    main->addAction(closeChild);
    QObject::connect(closeChild, &QAction::triggered, main, [main] {
        auto* f = dynamic_cast<CMDIFrameWnd*>(CWnd::FromWidget(main));
        if (CMDIChildWnd* child = f ? f->MDIGetActive() : nullptr) {
            AfxCallHandler([child] { child->SendClose(); });
        }
    });
    auto* nextChild = new QAction(main);
    nextChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    main->addAction(nextChild);
    QObject::connect(nextChild, &QAction::triggered, m_pMdiArea, &QMdiArea::activateNextSubWindow);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    if (CMDIChildWnd* child = MDIGetActive()) {
        if (child->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    if (!m_pMdiArea) return nullptr;
    QMdiSubWindow* sub = m_pMdiArea->currentSubWindow();
    return sub && sub->isVisible() ? dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub)) : nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> children;
    if (!m_pMdiArea) return children;
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub))) {
            children.push_back(child);
        }
    }
    return children;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    if (auto* child = dynamic_cast<CMDIChildWnd*>(pWndActivate)) child->MDIActivate();
}

void CMDIFrameWnd::OnChildActivated() {
    OnUpdateFrameMenu();
    OnUpdateFrameTitle(TRUE);
    OnIdleUpdateCmdUI();
}

void CMDIFrameWnd::OnChildDestroyed(CMDIChildWnd*) {
    if (!m_pWidget) return;  // the frame is going too
    // Activate the most recently active child that is left.
    const auto history = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (CWnd::FromWidget(*it) && (*it)->isVisible()) {
            m_pMdiArea->setActiveSubWindow(*it);
            break;
        }
    }
    OnChildActivated();
}

void CMDIFrameWnd::OnUpdateFrameMenu() {
    CMDIChildWnd* child = MDIGetActive();
    SetMenuBarMenu(child && child->m_hMenuShared ? child->m_hMenuShared : m_hMenuDefault);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    std::string title = m_strTitle;
    CMDIChildWnd* child = MDIGetActive();
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && child) {
        title += " - " + child->GetWindowText();
    }
    SetWindowText(title.c_str());
}

void CMDIFrameWnd::OnDestroy() {
    // Children go first, while this frame can still hear of them.
    for (CMDIChildWnd* child : GetChildFrames()) child->DestroyWindow();
    CFrameWnd::OnDestroy();
}

void CMDIFrameWnd::OnMenuAboutToShow(QMenu* pMenu) {
    if (isWindowMenu(pMenu)) FillWindowList(pMenu);
}

// The Window menu ends with the open child windows, the active one checked.
void CMDIFrameWnd::FillWindowList(QMenu* pMenu) {
    for (QAction* a : pMenu->actions()) {
        if (a->property(kWindowListProperty).toBool()) delete a;
    }
    std::vector<CMDIChildWnd*> children;
    for (CMDIChildWnd* c : GetChildFrames()) {
        if (c->IsWindowVisible()) children.push_back(c);
    }
    if (children.empty()) return;
    pMenu->addSeparator()->setProperty(kWindowListProperty, true);
    CMDIChildWnd* active = MDIGetActive();
    constexpr size_t kMaxListed = 9;
    for (size_t i = 0; i < children.size() && i < kMaxListed; ++i) {
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString::fromStdString(children[i]->GetWindowText()));
        QAction* a = pMenu->addAction(text);
        a->setProperty(kWindowListProperty, true);
        a->setCheckable(true);
        a->setChecked(children[i] == active);
        QPointer<QWidget> sub = children[i]->GetWidget();
        QObject::connect(a, &QAction::triggered, pMenu, [sub] {
            if (auto* c = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub))) c->MDIActivate();
        });
    }
}

void CMDIFrameWnd::MDICascade() { m_pMdiArea->cascadeSubWindows(); }
void CMDIFrameWnd::MDITile() { m_pMdiArea->tileSubWindows(); }

// Minimised children line up along the bottom edge.
void CMDIFrameWnd::MDIIconArrange() {
    int x = 0;
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized() || !sub->isVisible()) continue;
        sub->move(x, m_pMdiArea->viewport()->height() - sub->height());
        x += sub->width();
    }
}

void CMDIFrameWnd::OnWindowArrange() { MDIIconArrange(); }
void CMDIFrameWnd::OnWindowCascade() { MDICascade(); }
void CMDIFrameWnd::OnWindowTile() { MDITile(); }
void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

// ------------------------------------------------------------- CMDIChildWnd

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

QWidget* CMDIChildWnd::CreateFrameWidget(CWnd*) {
    auto* sub = new WndWidget<QMdiSubWindow>();
    sub->setWindowFlags(childFlags(m_dwStyle));
    auto* client = new ClientArea;
    client->setAutoFillBackground(true);
    sub->setWidget(client);
    m_pClient = client;
    client->onResize = [sub](int cx, int cy) {
        auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub));
        if (!child) return;
        const UINT type = sub->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        AfxCallHandler([&] { child->OnSize(type, cx, cy); });
    };
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates, Qt::WindowStates now) {
                         auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub));
                         if (child && (now & Qt::WindowMinimized)) {
                             AfxCallHandler([&] { child->OnSize(SIZE_MINIMIZED, 0, 0); });
                         }
                     });
    m_pMDIFrame->GetMdiArea()->addSubWindow(sub);
    sub->hide();
    // The frame's Ctrl+F4 closes the child; the same key here would make
    // the shortcut ambiguous, so that neither works.
    if (QMenu* system = sub->systemMenu()) {
        for (QAction* a : system->actions()) a->setShortcut(QKeySequence());
    }
    return sub;
}

QWidget* CMDIChildWnd::GetClientParent() const { return m_pClient; }

BOOL CMDIChildWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    return CreateChild(lpszWindowName, dwStyle, rect, pParentWnd, pContext, 0);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    if (pContext && pContext->m_pNewDocTemplate) {
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
    }
    const std::string title = AfxExtractSubString(AfxLoadString(nIDResource), 0);
    // A template's frame stays hidden until InitialUpdateFrame shows it.
    return CreateChild(title.c_str(), (dwDefaultStyle | WS_CHILD) & ~WS_VISIBLE, rectDefault,
                       pParentWnd, pContext, nIDResource);
}

BOOL CMDIChildWnd::CreateChild(LPCTSTR lpszTitle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               CCreateContext* pContext, UINT nIconId) {
    CWinApp* app = AfxGetApp();
    m_pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd ? pParentWnd
                                              : app      ? app->m_pMainWnd
                                                         : nullptr);
    if (!m_pMDIFrame || !m_pMDIFrame->GetMdiArea()) {
        delete this;
        return FALSE;
    }
    m_dwStyle = dwStyle;
    m_strTitle = lpszTitle ? lpszTitle : "";
    Attach(CreateFrameWidget(pParentWnd));
    SetWindowText(m_strTitle.c_str());
    if (nIconId) m_pWidget->setWindowIcon(AfxLoadIcon(nIconId));

    QMdiArea* area = m_pMDIFrame->GetMdiArea();
    if (isDefaultRect(rect)) {
        QSize size = area->viewport()->size() * 3 / 4;
        if (size.width() < 200 || size.height() < 150) size = QSize(400, 300);
        const int offset = int(area->subWindowList().size() - 1) % 8 * kCascadeStep;
        m_pWidget->setGeometry(offset, offset, size.width(), size.height());
    } else {
        m_pWidget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }

    if (!RunOnCreate(dwStyle, pContext)) return FALSE;
    if (dwStyle & WS_VISIBLE) ActivateFrame();
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::MDIActivate() {
    auto* sub = qobject_cast<QMdiSubWindow*>(m_pWidget);
    if (!sub) return;
    m_pMDIFrame->GetMdiArea()->setActiveSubWindow(sub);
    m_pMDIFrame->OnChildActivated();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (CDocument* doc = GetActiveDocument()) SetWindowText(doc->GetTitle().c_str());
    m_pMDIFrame->OnUpdateFrameTitle(bAddToTitle);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra);
}

void CMDIChildWnd::OnDestroy() {
    CFrameWnd::OnDestroy();
    m_pClient = nullptr;
    m_pMDIFrame->OnChildDestroyed(this);
}
