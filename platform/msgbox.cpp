// Message boxes: modal, owned by a window, the application's title as their
// usual caption.

#include <QApplication>
#include <QMessageBox>

#include "platform/app.h"
#include "platform/resources.h"
#include "platform/widgets_p.h"
#include "platform/wnd.h"

namespace {

// Only the icon bits of the type are looked at, so the button bits beside them never change the
// icon. Any value other than these four gives no icon.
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

// Only MB_OKCANCEL gets a Cancel button, and every other button type shows OK alone. The result is
// IDCANCEL only when Cancel was chosen, and IDOK otherwise. The box belongs to the owner's
// top-level window.
int showMessageBox(QWidget* owner, LPCTSTR text, LPCTSTR caption, UINT nType) {
    const bool okCancel = (nType & MB_TYPEMASK) == MB_OKCANCEL;
    QMessageBox box(iconOf(nType), QString::fromUtf8(caption), QString::fromUtf8(text),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                    owner ? owner->window() : nullptr);
    box.setTextFormat(Qt::PlainText);  // a file name may look like markup
    const int answer = box.exec() == QMessageBox::Cancel ? IDCANCEL : IDOK;
    ReturnKeyboardTo(box.parentWidget());
    return answer;
}

// An application that is missing or has no name gives an empty caption, never a null one.
LPCTSTR appTitle() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

QWidget* mainWidget() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetWidget() : nullptr;
}

}  // namespace

// A null caption falls back to the application's name.
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return showMessageBox(m_pWidget, lpszText, lpszCaption ? lpszCaption : appTitle(), nType);
}

// The box belongs to the active window, or to the main window's widget when no window is active.
// The caption is always the application's name.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    QWidget* owner = QApplication::activeWindow();
    return showMessageBox(owner ? owner : mainWidget(), lpszText, appTitle(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT) {
    return AfxMessageBox(AfxLoadString(nIDPrompt).c_str(), nType);
}
