#include "platform/mdi.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/app.h"
#include "platform/doc.h"
#include "platform/images_p.h"
#include "platform/scrollbar_p.h"
#include "platform/surface_p.h"
#include "platform/widgets_p.h"
#include "platform/wndclass_p.h"

namespace {

constexpr const char* kWindowListProperty = "orvel2.windowlist";
constexpr int kCascadeStep = 24;
constexpr size_t kMaxListed = 9;  // windows named in the Window menu

bool isWindowMenu(const QMenu* menu) {
    for (const QAction* a : menu->actions()) {
        const UINT id = a->data().toUInt();
        if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT) return true;
    }
    return false;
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

bool isDefaultRect(const RECT& r) {
    return r.left == CFrameWnd::rectDefault.left && r.top == CFrameWnd::rectDefault.top;
}

// The place of the index-th window of a cascade over an area of the given
// size: three quarters of the area, each window a step right of and below
// the one before, eight steps to a run.
QRect cascadePlace(int index, const QSize& area) {
    QSize size = area * 3 / 4;
    if (size.width() < 200 || size.height() < 150) size = QSize(400, 300);
    const int offset = index % 8 * kCascadeStep;
    return QRect(QPoint(offset, offset), size);
}

// The child frames on the screen, in the order they were opened.
std::vector<CMDIChildWnd*> visibleChildren(const CMDIFrameWnd& frame) {
    std::vector<CMDIChildWnd*> children;
    for (CMDIChildWnd* c : frame.GetChildFrames()) {
        if (c->IsWindowVisible()) children.push_back(c);
    }
    return children;
}

// The windows the Window menu names: the first nine, the active one in the
// ninth place if it comes later.
std::vector<CMDIChildWnd*> listedWindows(const std::vector<CMDIChildWnd*>& children,
                                         CMDIChildWnd* active) {
    std::vector<CMDIChildWnd*> listed(children.begin(),
                                      children.begin() + std::min(children.size(), kMaxListed));
    if (active && std::find(listed.begin(), listed.end(), active) == listed.end() &&
        listed.size() == kMaxListed)
        listed.back() = active;
    return listed;
}

// "More Windows...": every window by its title, the active one selected.
// A double-click, or OK, activates the one selected.
void chooseWindow(QWidget* owner, const std::vector<CMDIChildWnd*>& children,
                  CMDIChildWnd* active) {
    QDialog dialog(owner, DialogWindowFlags());
    dialog.setWindowTitle(QStringLiteral("Select Window"));
    auto* list = new QListWidget(&dialog);
    for (CMDIChildWnd* c : children) list->addItem(QString::fromStdString(c->GetWindowText()));
    const auto activeAt = std::find(children.begin(), children.end(), active);
    if (activeAt != children.end()) list->setCurrentRow(int(activeAt - children.begin()));
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Each window is looked up again by its widget afterwards, in case it
    // went meanwhile.
    std::vector<QPointer<QWidget>> subs;
    for (CMDIChildWnd* c : children) subs.emplace_back(c->GetWidget());
    const bool chosen = dialog.exec() == QDialog::Accepted;
    ReturnKeyboardTo(owner);
    if (!chosen) return;
    const int row = list->currentRow();
    if (row < 0 || row >= int(subs.size())) return;
    if (auto* c = WndOf<CMDIChildWnd>(subs[size_t(row)])) c->MDIActivate();
}

}  // namespace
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
        if (auto* f = WndOf<CMDIFrameWnd>(main)) f->OnChildActivated();
    });
    // The system's keys of a multiple-document window: Ctrl+F4 closes the
    // active child as its close box does, Ctrl+F6 goes to the next one.
    auto* closeChild = new QAction(main);
    closeChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    main->addAction(closeChild);
    QObject::connect(closeChild, &QAction::triggered, main, [main] {
        auto* f = WndOf<CMDIFrameWnd>(main);
        if (CMDIChildWnd* child = f ? f->MDIGetActive() : nullptr) {
            AfxWndEvents::Close(child);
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
    return sub && sub->isVisible() ? WndOf<CMDIChildWnd>(sub) : nullptr;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> children;
    if (!m_pMdiArea) return children;
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = WndOf<CMDIChildWnd>(sub)) {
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

void CMDIFrameWnd::OnChildDestroyed(BOOL bWasActive, BOOL bWasMaximized) {
    if (!m_pWidget) return;  // the frame is going too
    if (bWasActive) {
        // The most recently active child that is left takes over.
        const auto history = m_pMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); it != history.rend(); ++it) {
            if (CWnd::FromWidget(*it) && (*it)->isVisible()) {
                if (bWasMaximized) (*it)->showMaximized();
                m_pMdiArea->setActiveSubWindow(*it);
                break;
            }
        }
    }
    OnChildActivated();
}

void CMDIFrameWnd::OnUpdateFrameMenu() {
    CMDIChildWnd* child = MDIGetActive();
    m_menus.ShowInMenuBar(child && child->m_hMenuShared ? child->m_hMenuShared : m_hMenuDefault);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    std::string title = m_strTitle;
    CMDIChildWnd* child = MDIGetActive();
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && child) {
        // A maximised child's name goes in brackets, as the window system
        // (Qt's too) writes it; then it is not added a second time.
        const std::string name = child->GetWindowText();
        title += child->GetWidget()->isMaximized() ? " - [" + name + "]" : " - " + name;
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

// The Window menu ends with the open child windows, the active one checked
// and always among them; past nine, "More Windows..." lists them all.
void CMDIFrameWnd::FillWindowList(QMenu* pMenu) {
    for (QAction* a : pMenu->actions()) {
        if (a->property(kWindowListProperty).toBool()) delete a;
    }
    const std::vector<CMDIChildWnd*> children = visibleChildren(*this);
    if (children.empty()) return;
    pMenu->addSeparator()->setProperty(kWindowListProperty, true);
    CMDIChildWnd* active = MDIGetActive();
    const std::vector<CMDIChildWnd*> listed = listedWindows(children, active);
    for (size_t i = 0; i < listed.size(); ++i) {
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString::fromStdString(listed[i]->GetWindowText()));
        QAction* a = pMenu->addAction(text);
        a->setProperty(kWindowListProperty, true);
        a->setCheckable(true);
        a->setChecked(listed[i] == active);
        QPointer<QWidget> sub = listed[i]->GetWidget();
        QObject::connect(a, &QAction::triggered, pMenu, [sub] {
            if (auto* c = WndOf<CMDIChildWnd>(sub)) c->MDIActivate();
        });
    }
    if (children.size() <= kMaxListed) return;
    QAction* more = pMenu->addAction(QStringLiteral("&More Windows..."));
    more->setProperty(kWindowListProperty, true);
    QPointer<QWidget> frame = m_pWidget;
    QObject::connect(more, &QAction::triggered, pMenu, [frame] {
        auto* f = WndOf<CMDIFrameWnd>(frame);
        if (f) chooseWindow(frame, visibleChildren(*f), f->MDIGetActive());
    });
}

// Minimised children stay where they are; the others are restored and
// cascaded in their stacking order, so each keeps its place in the stack
// and every title bar shows. New children open at the same places.
void CMDIFrameWnd::MDICascade() {
    int index = 0;
    for (QMdiSubWindow* sub : m_pMdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isMinimized() || !sub->isVisible()) continue;
        if (sub->isMaximized()) sub->showNormal();
        sub->setGeometry(cascadePlace(index++, m_pMdiArea->viewport()->size()));
    }
}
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

namespace {

// The client area of a child frame. Its size reaches the frame as OnSize,
// with the frame's state as the size type: minimising sends 0 x 0, and
// restoring or maximising the new client size, even when it is the same as
// before the frame was minimised.
class ChildClientArea : public ClientWidget<QWidget> {
public:
    explicit ChildClientArea(QMdiSubWindow* pFrame) : m_pFrame(pFrame) { SetOwner(pFrame); }

    void SendSize() {
        CWnd* pWnd = Owner();
        if (!pWnd || !m_pFrame) return;
        const bool minimised = m_pFrame->isMinimized();
        const UINT type = minimised                 ? SIZE_MINIMIZED
                          : m_pFrame->isMaximized() ? SIZE_MAXIMIZED
                                                    : SIZE_RESTORED;
        const QSize size = minimised ? QSize(0, 0) : this->size();
        if (m_sent && type == m_sentType && size == m_sentSize) return;
        m_sent = true;
        m_sentType = type;
        m_sentSize = size;
        const SizeChange change(*this);
        AfxWndEvents::Size(pWnd, type, size.width(), size.height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        ClientWidget<QWidget>::resizeEvent(event);
        SendSize();
    }

private:
    QPointer<QMdiSubWindow> m_pFrame;
    bool m_sent = false;
    UINT m_sentType = SIZE_RESTORED;
    QSize m_sentSize;
};

}  // namespace

QWidget* CMDIChildWnd::CreateFrameWidget(CWnd*) {
    auto* sub = new WndWidget<QMdiSubWindow>();
    sub->setWindowFlags(childFlags(m_dwStyle));
    auto* frame = new QWidget;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* client = new ChildClientArea(sub);
    if (m_pWndClass) client->setCursor(AfxClassCursor(m_pWndClass));
    grid->addWidget(client, 0, 0);
    if (m_dwStyle & WS_VSCROLL) {
        m_pBars[SB_VERT] = new WndScrollBar(SB_VERT, sub, frame);
        grid->addWidget(m_pBars[SB_VERT], 0, 1);
    }
    if (m_dwStyle & WS_HSCROLL) {
        m_pBars[SB_HORZ] = new WndScrollBar(SB_HORZ, sub, frame);
        grid->addWidget(m_pBars[SB_HORZ], 1, 0);
    }
    sub->setWidget(frame);
    m_pClient = client;
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, client,
                     [client, sub](Qt::WindowStates, Qt::WindowStates) {
                         client->SendSize();
                         if (auto* child = WndOf<CMDIChildWnd>(sub))
                             child->GetMDIFrame()->OnUpdateFrameTitle(TRUE);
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

QScrollBar* CMDIChildWnd::GetScrollBarWidget(int nBar) const {
    return m_pWidget && (nBar == SB_HORZ || nBar == SB_VERT) ? m_pBars[nBar] : nullptr;
}

QWidget* CMDIChildWnd::GetClientParent() const { return m_pClient; }

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    m_pWndClass = AfxFindWndClass(lpszClassName);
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
    // Without an icon of its own a child shows the program's.
    m_pWidget->setWindowIcon(nIconId ? AfxLoadIcon(nIconId)
                                     : m_pMDIFrame->GetWidget()->windowIcon());

    QMdiArea* area = m_pMDIFrame->GetMdiArea();
    if (isDefaultRect(rect)) {
        const int index = int(area->subWindowList().size()) - 1;
        m_pWidget->setGeometry(cascadePlace(index, area->viewport()->size()));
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

// A modal dialog disables the children with the main window (and may be
// using what a child owns): they do not close meanwhile.
void CMDIChildWnd::OnClose() {
    if (QApplication::activeModalWidget()) return;
    CFrameWnd::OnClose();
}

BOOL CMDIChildWnd::DestroyWindow() {
    m_bWasActive = m_pMDIFrame && m_pMDIFrame->MDIGetActive() == this;
    m_bWasMaximized = m_pWidget && m_pWidget->isMaximized();
    // A child that is not the active one (one whose creation failed) leaves
    // the area at once: the area would otherwise give the activation to its
    // first window when the frame is deleted later. The active child's
    // successor is chosen by OnChildDestroyed.
    auto* sub = qobject_cast<QMdiSubWindow*>(m_pWidget);
    if (sub && !m_bWasActive && sub->mdiArea()) sub->mdiArea()->removeSubWindow(sub);
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::OnDestroy() {
    CFrameWnd::OnDestroy();
    m_pClient = nullptr;
    m_pBars[SB_HORZ] = m_pBars[SB_VERT] = nullptr;
    m_pMDIFrame->OnChildDestroyed(m_bWasActive, m_bWasMaximized);
}
