#include "platform/wnd.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/widgets_p.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd() {
    if (QWidget* w = m_pWidget) {
        Detach();
        delete w;
    }
}

CWnd* CWnd::FromWidget(const QWidget* pWidget) {
    if (!pWidget) return nullptr;
    return static_cast<CWnd*>(pWidget->property(kWndProperty).value<void*>());
}

void CWnd::Attach(QWidget* pWidget, UINT nID) {
    m_pWidget = pWidget;
    m_nID = nID;
    pWidget->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
}

void CWnd::Detach() {
    if (m_pWidget) m_pWidget->setProperty(kWndProperty, QVariant());
    m_pWidget = nullptr;
}

void CWnd::OnWidgetDestroyed() {
    m_pWidget = nullptr;
    OnDestroy();
    PostNcDestroy();
}

BOOL CWnd::DestroyWindow() {
    QWidget* w = m_pWidget;
    if (!w) return FALSE;
    Detach();
    w->hide();
    w->deleteLater();
    OnDestroy();
    PostNcDestroy();
    return TRUE;
}

int CWnd::CallOnCreate(LPCREATESTRUCT lpCreateStruct) {
    try {
        return OnCreate(lpCreateStruct);
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::DoDataExchange(CDataExchange*) {}

namespace {

// The whole text, blanks around it aside, as a decimal integer of the int
// range (isSigned) or of the UINT range.
bool readInteger(const QString& text, bool isSigned, long long* value) {
    const std::string digits = text.trimmed().toStdString();
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+') ++first;  // from_chars takes no '+'
    if (first != last && *first == '-' && (!isSigned || first != digits.data())) return false;
    long long v = 0;
    const auto [end, error] = std::from_chars(first, last, v);
    if (error != std::errc() || end != last) return false;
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
    return read ? UINT(value) : 0;
}

QWidget* CWnd::GetDlgItemWidget(int nID) const {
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
    return wasVisible;
}

void CWnd::UpdateWindow() {
    if (m_pWidget && m_pWidget->isVisible()) m_pWidget->repaint();
}

BOOL CWnd::IsWindowVisible() const { return m_pWidget && m_pWidget->isVisible(); }

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_pWidget) m_pWidget->setWindowTitle(QString::fromUtf8(lpszString));
}

std::string CWnd::GetWindowText() const {
    return m_pWidget ? m_pWidget->windowTitle().toStdString() : std::string();
}

namespace {

QMessageBox::Icon iconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
        case MB_ICONHAND:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

int showMessageBox(QWidget* owner, LPCTSTR text, LPCTSTR caption, UINT nType) {
    const bool okCancel = (nType & MB_TYPEMASK) == MB_OKCANCEL;
    QMessageBox box(iconOf(nType), QString::fromUtf8(caption), QString::fromUtf8(text),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    owner ? owner->window() : nullptr);
    return box.exec() == QMessageBox::Cancel ? IDCANCEL : IDOK;
}

LPCTSTR appTitle() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

QWidget* mainWidget() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
}

}  // namespace

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return showMessageBox(m_pWidget, lpszText, lpszCaption ? lpszCaption : appTitle(), nType);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    QWidget* owner = QApplication::activeWindow();
    return showMessageBox(owner ? owner : mainWidget(), lpszText, appTitle(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    return AfxMessageBox(AfxLoadString(nIDPrompt).c_str(), nType);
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
        AfxMessageBox(AFX_IDP_FAILED_MEMORY_ALLOC, MB_ICONEXCLAMATION);
    }
}

void AfxCallPaintHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
    }
}
