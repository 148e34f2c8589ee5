/*
 * Binds a CWnd to its Qt widget through a widget property holding the CWnd's address, and unbinds
 * it from either side: by the CWnd (destructor, Detach, DestroyWindow) or by the widget's
 * destruction (OnWidgetDestroyed). Qt's events reach the window's virtual handlers through
 * AfxWndEvents, each wrapped in AfxCallHandler or AfxCallPaintHandler so that std::bad_alloc stops
 * at the handler. The remaining methods act on the widget or the client widget and quietly do
 * nothing, or read zeros, while the window has none.
 */
#include "platform/wnd.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "platform/surface_p.h"
#include "platform/widgets_p.h"
#include "platform/windc.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() {
    // Detach clears the property before the delete, so a WndWidget's destructor finds no CWnd and
    // does not run OnDestroy on an object already being destroyed.
    if (QWidget* w = m_pWidget) {
        Detach();
        delete w;
    }
}

CWnd* CWnd::FromWidget(const QWidget* pWidget) {
    if (!pWidget) return nullptr;
    // An empty property, as Detach or the widget's destructor leaves it, converts to nullptr.
    return static_cast<CWnd*>(pWidget->property(kWndProperty).value<void*>());
}

void CWnd::Attach(QWidget* pWidget, UINT nID) {
    m_pWidget = pWidget;
    m_nID = nID;
    pWidget->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
}

void CWnd::Detach() {
    // Timers go first, while m_pWidget is still set, so their Qt timers are killed on the widget
    // and the process-wide count drops.
    KillAllTimers();
    if (m_pWidget) m_pWidget->setProperty(kWndProperty, QVariant());
    m_pWidget = nullptr;
}

void CWnd::OnWidgetDestroyed() {
    KillAllTimers();
    m_pWidget = nullptr;
    // PostNcDestroy may delete this, so it runs last and nothing follows it.
    OnDestroy();
    PostNcDestroy();
}

BOOL CWnd::DestroyWindow() {
    QWidget* w = m_pWidget;
    if (!w) return FALSE;
    // Detaching before deleteLater means the later deletion finds no CWnd, so OnDestroy and
    // PostNcDestroy run once, here.
    Detach();
    w->hide();
    // deleteLater rather than delete lets a handler running on this widget destroy its own window.
    w->deleteLater();
    OnDestroy();
    PostNcDestroy();
    return TRUE;
}

int CWnd::CallOnCreate(LPCREATESTRUCT lpCreateStruct) {
    try {
        return OnCreate(lpCreateStruct);
    } catch (const std::bad_alloc&) {
        // -1 is the value OnCreate returns for a failed creation.
        return -1;
    }
}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::OnPaint() { CPaintDC dc(this); }
void CWnd::OnTimer(UINT) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnCaptureChanged(CWnd*) {}

// ------------------------------------------------------------ client area

void CWnd::GetClientRect(RECT* lpRect) const {
    const QWidget* client = GetClientWidget();
    *lpRect = client ? RECT{0, 0, client->width(), client->height()} : RECT{0, 0, 0, 0};
}

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) {
    QWidget* client = GetClientWidget();
    if (!client) return;
    // RECT's right and bottom lie outside; QRect's corner points are inside, hence the -1: {10,
    // 20, 30, 40} becomes x 10 to 29, y 20 to 39, a 20 by 20 area.
    const QRect area = lpRect ? QRect(QPoint(lpRect->left, lpRect->top),
                                      QPoint(lpRect->right - 1, lpRect->bottom - 1))
                              : client->rect();
    if (auto* surface = dynamic_cast<ClientSurface*>(client)) {
        surface->Invalidate(area, bErase);
    } else {
        // A client widget that is not a ClientSurface is just updated; bErase has no effect there.
        client->update(area);
    }
}

// ------------------------------------------------------------ Qt's events

void AfxWndEvents::Close(CWnd* pWnd) {
    AfxCallHandler([pWnd] { pWnd->OnClose(); });
}

bool AfxWndEvents::Timer(CWnd* pWnd, int nQtTimerId) {
    for (const auto& [id, qtId] : pWnd->m_timers) {
        if (qtId != nQtTimerId) continue;
        // The id is copied because OnTimer may KillTimer and erase this map entry; the loop
        // returns straight after, never stepping on.
        const UINT nIDEvent = id;
        AfxCallHandler([pWnd, nIDEvent] { pWnd->OnTimer(nIDEvent); });
        return true;
    }
    return false;
}

void AfxWndEvents::Size(CWnd* pWnd, UINT nType, int cx, int cy) {
    AfxCallHandler([=] { pWnd->OnSize(nType, cx, cy); });
}

void AfxWndEvents::Paint(CWnd* pWnd) {
    AfxCallPaintHandler([pWnd] { pWnd->OnPaint(); });
}

void AfxWndEvents::Scroll(CWnd* pWnd, int nBar, UINT nSBCode, UINT nPos) {
    AfxCallHandler([=] {
        if (nBar == SB_VERT) {
            pWnd->OnVScroll(nSBCode, nPos, nullptr);
        } else {
            pWnd->OnHScroll(nSBCode, nPos, nullptr);
        }
    });
}

void AfxWndEvents::CaptureChanged(CWnd* pWnd, CWnd* pNewCapture) {
    AfxCallHandler([=] { pWnd->OnCaptureChanged(pNewCapture); });
}

void AfxWndEvents::Mouse(CWnd* pWnd, const QMouseEvent* event) {
    // Flags come from the buttons held, Qt's own; on a release the released button is no longer
    // among them.
    const Qt::MouseButtons buttons = event->buttons();
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
    const QPoint p = event->position().toPoint();
    const CPoint point(p.x(), p.y());
    // button() is the one button that changed, so a press runs at most one down handler; a double
    // click is handled as another press.
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    AfxCallHandler([=] {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (left) pWnd->OnLButtonDown(flags, point);
                if (right) pWnd->OnRButtonDown(flags, point);
                break;
            case QEvent::MouseButtonRelease:
                if (left) pWnd->OnLButtonUp(flags, point);
                if (right) pWnd->OnRButtonUp(flags, point);
                break;
            case QEvent::MouseMove:
                pWnd->OnMouseMove(flags, point);
                break;
            default:
                break;
        }
    });
}

namespace {

// The whole text, blanks around it aside, as a decimal integer of the int
// range (isSigned) or of the UINT range.
bool readInteger(const QString& text, bool isSigned, long long* value) {
    const std::string digits = text.trimmed().toStdString();
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no '+'
    // A minus is refused when unsigned, or when it follows a '+': "+-5" fails, while a signed " -5
    // " gives -5.
    if (first != last && *first == '-' && (!isSigned || first != digits.data())) return false;
    long long v = 0;
    const auto [end, error] = std::from_chars(first, last, v);
    // end != last rejects trailing text such as "12abc"; a number beyond long long fails with
    // result_out_of_range.
    if (error != std::errc() || end != last) return false;
    // Unsigned "4294967296" and signed "-2147483649" fail here.
    if (v < (isSigned ? INT_MIN : 0) || v > (isSigned ? INT_MAX : UINT_MAX)) return false;
    *value = v;
    return true;
}

}  // namespace

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    const auto* edit = qobject_cast<const QLineEdit*>(GetDlgItemWidget(nID));
    long long value = 0;
    const bool read = edit && readInteger(edit->text(), bSigned, &value);
    if (lpTrans) *lpTrans = read;
    // A negative value wraps in the UINT: -5 returns 4294967291, which casting back to int makes
    // -5 again.
    return read ? UINT(value) : 0;
}

namespace {

// The window of a control that no CWnd of the program is bound to; the
// control's widget stays its dialog's.
class ControlWnd : public CWnd {
public:
    // Attaching makes FromWidget find this object, so a second GetDlgItem returns it rather than
    // making another.
    ControlWnd(QWidget* pWidget, UINT nID) { Attach(pWidget, nID); }
    // After Detach, m_pWidget is null and ~CWnd deletes nothing: the control stays its dialog's.
    ~ControlWnd() override { Detach(); }
};

QRect screenRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

CWnd* CWnd::GetDlgItem(int nID) {
    QWidget* w = GetDlgItemWidget(nID);
    if (!w) return nullptr;
    if (CWnd* bound = FromWidget(w)) return bound;
    // m_controls owns the new window, which lives as long as this CWnd.
    m_controls.push_back(std::make_unique<ControlWnd>(w, UINT(nID)));
    return m_controls.back().get();
}

void CWnd::GetWindowRect(RECT* lpRect) const {
    QRect r;
    // Without a widget r stays a null QRect, giving {0, 0, 0, 0}.
    if (m_pWidget) r = m_pWidget->isWindow() ? m_pWidget->frameGeometry() : screenRect(m_pWidget);
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::ScreenToClient(POINT* lpPoint) const {
    const QWidget* client = GetClientWidget();
    if (!client) return;
    const QPoint p = client->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(POINT* lpPoint) const {
    const QWidget* client = GetClientWidget();
    if (!client) return;
    const QPoint p = client->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(RECT* lpRect) const {
    // Corners are mapped separately; the mapping is a shift, so right and bottom stay just outside
    // the rectangle.
    POINT topLeft{lpRect->left, lpRect->top}, bottomRight{lpRect->right, lpRect->bottom};
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    *lpRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ClientToScreen(RECT* lpRect) const {
    POINT topLeft{lpRect->left, lpRect->top}, bottomRight{lpRect->right, lpRect->bottom};
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
    *lpRect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

QWidget* CWnd::GetDlgItemWidget(int nID) const {
    // Only direct children are searched, and the first whose control id property equals nID wins.
    if (!m_pWidget || nID == -1) return nullptr;
    for (QWidget* w : m_pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->property(kControlIdProperty) == nID) return w;
    }
    return nullptr;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_pWidget) return FALSE;
    const BOOL wasVisible = m_pWidget->isVisible();
    switch (nCmdShow) {
        case SW_HIDE:
            m_pWidget->hide();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            m_pWidget->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            m_pWidget->showMaximized();
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            m_pWidget->showNormal();
            break;
        default:
            m_pWidget->show();
            break;
    }
    // The visibility before the command, not after; an unlisted command just shows the window.
    return wasVisible;
}

void CWnd::UpdateWindow() {
    // repaint paints at once, unlike InvalidateRect, which waits for the next paint event.
    if (m_pWidget && m_pWidget->isVisible()) m_pWidget->repaint();
}

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_pWidget) m_pWidget->setWindowTitle(QString::fromUtf8(lpszString));
}

std::string CWnd::GetWindowText() const {
    return m_pWidget ? m_pWidget->windowTitle().toStdString() : std::string();
}

void AfxTrace(const char* lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    std::vfprintf(stderr, lpszFormat, args);
    va_end(args);
    std::fflush(stderr);
}

void AfxCallHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // Exceptions other than std::bad_alloc leave the handler uncaught.
        AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_ICONEXCLAMATION);
    }
}

void AfxCallPaintHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
    }
}
