/*
 * Builds the toolbar and status bar on a frame's QMainWindow and ties them back to that frame.
 * CreateBar registers each bar with its frame and keeps only the bar-style bits. Toolbar buttons
 * are QActions that carry their command ID: triggering one sends the ID to the frame's OnCommand,
 * and an event filter turns hovering into the frame's message text and supplies tooltips. In
 * OnUpdateCmdUI the toolbar updates each action through CCmdUI, and the status bar refreshes its
 * lock-key indicators. LoadBitmap has to run before SetButtons for the buttons to get icons.
 */
#include "platform/bars.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "platform/frame.h"
#include "platform/images_p.h"
#include "platform/resources.h"
#include "platform/widgets_p.h"

namespace {

// Each button image is a 16×15 cell of one bitmap strip; image n starts at x = 16·n.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;

// Watches a toolbar's buttons: prompts while the pointer rests on one, and
// tooltips only where the bar wants them and the command has one.
class ButtonWatcher : public QObject {
public:
    explicit ButtonWatcher(QToolBar* bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QToolButton*>(watched);
        auto* bar = WndOf<CToolBar>(m_bar);
        // Events pass through unchanged unless they come from a button with a default action and
        // WndOf finds the bar's CToolBar.
        if (!button || !bar || !button->defaultAction()) return false;
        const UINT id = button->defaultAction()->data().toUInt();
        switch (event->type()) {
            case QEvent::Enter:
                bar->OnButtonHover(id, true);
                break;
            case QEvent::Leave:
                bar->OnButtonHover(id, false);
                break;
            case QEvent::ToolTip: {
                const std::string tip = bar->GetButtonTip(id);
                if (!tip.empty()) {
                    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                                       QString::fromStdString(tip), button);
                }
                // Returning true even when there is no tip keeps Qt from showing a default tooltip
                // of its own.
                return true;
            }
            default:
                break;
        }
        return false;
    }

private:
    QToolBar* m_bar;
};

QMainWindow* mainWindowOf(CWnd* pParentWnd) {
    // Returns nullptr when there is no parent or its widget is not a QMainWindow; Create then
    // fails.
    return pParentWnd ? qobject_cast<QMainWindow*>(pParentWnd->GetWidget()) : nullptr;
}

UINT lockKeyOf(UINT nIndicatorID) {
    // 0 marks an ID that is not a lock-key indicator, and OnUpdateCmdUI skips those.
    switch (nIndicatorID) {
        case ID_INDICATOR_CAPS:
            return VK_CAPITAL;
        case ID_INDICATOR_NUM:
            return VK_NUMLOCK;
        case ID_INDICATOR_SCRL:
            return VK_SCROLL;
        default:
            return 0;
    }
}

}  // namespace

// ------------------------------------------------------------- CControlBar

CControlBar::~CControlBar() {
    // Unregisters from the frame so the frame keeps no pointer to a destroyed bar.
    if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(CWnd* pParentWnd, QWidget* pWidget, DWORD dwStyle, UINT nID) {
    // Both Create methods check first that the parent is a CFrameWnd, so m_pDockSite is non-null
    // at AddControlBar.
    m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
    Attach(pWidget, nID);
    m_dwStyle = dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT |
                           CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY);
    m_pDockSite->AddControlBar(this);
    // WS_VISIBLE is read once here; it is not among the bits kept in m_dwStyle.
    pWidget->setVisible(dwStyle & WS_VISIBLE);
    return TRUE;
}

// ---------------------------------------------------------------- CToolBar

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    QMainWindow* main = mainWindowOf(pParentWnd);
    if (!main || !dynamic_cast<CFrameWnd*>(pParentWnd)) return FALSE;
    auto* bar = new WndWidget<QToolBar>(main);
    bar->setObjectName(QStringLiteral("toolbar"));
    bar->setIconSize(QSize(kImageWidth, kImageHeight));
    // The bar stays fixed at the top: no moving, floating or context menu.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    main->addToolBar(Qt::TopToolBarArea, bar);
    return CreateBar(pParentWnd, bar, dwStyle, nID);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    QImage image = AfxLoadBitmapImage(nIDResource);
    // A failed load returns FALSE and keeps any bitmap loaded earlier.
    if (image.isNull()) return FALSE;
    m_pBitmap = std::make_unique<QImage>(std::move(image));
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    auto* bar = qobject_cast<QToolBar*>(m_pWidget);
    if (!bar) return FALSE;
    // Each call rebuilds the bar from scratch with a fresh watcher.
    bar->clear();
    m_buttons.clear();
    auto* watcher = new ButtonWatcher(bar);
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT id = lpIDArray[i];
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        auto* action = new QAction(bar);
        action->setData(id);
        // Only non-separator IDs use up images: for {A, separator, B}, A takes x = 0 and B takes x
        // = 16.
        const int x = image++ * kImageWidth;
        // A button past the bitmap's width gets no icon.
        if (m_pBitmap && x + kImageWidth <= m_pBitmap->width()) {
            action->setIcon(QPixmap::fromImage(m_pBitmap->copy(x, 0, kImageWidth, kImageHeight)));
        }
        bar->addAction(action);
        bar->widgetForAction(action)->installEventFilter(watcher);
        QObject::connect(action, &QAction::triggered, bar, [bar, id] {
            // The CToolBar is looked up through the widget when the button fires, so a click after
            // it is gone sends nothing.
            auto* self = WndOf<CToolBar>(bar);
            if (self && self->m_pDockSite) self->m_pDockSite->OnCommand(id);
        });
        m_buttons.emplace_back(id, action);
    }
    return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const {
    // An index out of range reads as ID_SEPARATOR.
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[nIndex].first : ID_SEPARATOR;
}

QAction* CToolBar::GetButtonAction(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[nIndex].second : nullptr;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    for (auto& [id, action] : m_buttons) {
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_pAction = action;
        // Each button gets its own CCmdUI, through which the frame's handler sets the action's
        // state.
        ui.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

void CToolBar::OnButtonHover(UINT nID, bool bEnter) {
    // Without fly-by, or with no frame, hovering changes nothing; leaving a button restores the
    // idle message.
    if (!(m_dwStyle & CBRS_FLYBY) || !m_pDockSite) return;
    if (!bEnter) {
        m_pDockSite->SetMessageText(AFX_IDS_IDLEMESSAGE);
        return;
    }
    std::string prompt;
    m_pDockSite->GetMessageString(nID, prompt);
    m_pDockSite->SetMessageText(prompt.c_str());
}

std::string CToolBar::GetButtonTip(UINT nID) const {
    if (!(m_dwStyle & CBRS_TOOLTIPS)) return std::string();
    // The tip is the second '\n'-separated part of the command's string, and empty when the bar
    // lacks CBRS_TOOLTIPS.
    return AfxExtractSubString(AfxLoadString(nID), 1);
}

// -------------------------------------------------------------- CStatusBar

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    QMainWindow* main = mainWindowOf(pParentWnd);
    if (!main || !dynamic_cast<CFrameWnd*>(pParentWnd)) return FALSE;
    auto* bar = new WndWidget<QStatusBar>(main);
    main->setStatusBar(bar);
    return CreateBar(pParentWnd, bar, dwStyle, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    auto* bar = qobject_cast<QStatusBar*>(m_pWidget);
    if (!bar) return FALSE;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT id = lpIDArray[i];
        auto* pane = new QLabel(bar);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // A separator becomes the stretching message pane on the left, starting with the idle
        // text.
        if (id == ID_SEPARATOR) {
            pane->setText(QString::fromStdString(AfxLoadString(AFX_IDS_IDLEMESSAGE)));
            bar->addWidget(pane, 1);
        } else {
            const char* text = AfxFindString(id);
            if (!text) {
                delete pane;
                // Panes added before the failure stay on the bar.
                return FALSE;  // an indicator needs its string
            }
            pane->setAlignment(Qt::AlignCenter);
            // An indicator pane is as wide as its string plus three average character widths.
            pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) +
                                  3 * pane->fontMetrics().averageCharWidth());
            bar->addPermanentWidget(pane);
        }
        m_panes.emplace_back(id, pane);
    }
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    QLabel* pane = m_panes[nIndex].second;
    const QString text = QString::fromUtf8(lpszNewText ? lpszNewText : "");
    // Text is set only when it changes, which spares a repaint on every update pass.
    if (pane->text() != text) pane->setText(text);
    return TRUE;
}

std::string CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return std::string();
    return m_panes[nIndex].second->text().toStdString();
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex].first : ID_SEPARATOR;
}

// An indicator shows its string while its key is on; blank otherwise, and
// blank where the display does not report the key.
void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    for (int i = 0; i < GetCount(); ++i) {
        const UINT vk = lockKeyOf(m_panes[i].first);
        if (!vk) continue;
        BOOL on = FALSE;
        // A key the display cannot report counts as off, so its pane is blank.
        const bool shown = AfxGetLockKeyState(vk, &on) && on;
        SetPaneText(i, shown ? AfxLoadString(m_panes[i].first).c_str() : "");
    }
}
