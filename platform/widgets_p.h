#pragma once
// Platform-internal: the Qt widgets that windows live with, and the one
// path by which their events reach a CWnd's handlers (AfxWndEvents). Every
// event looks its CWnd up from the widget, so that nothing reaches a window
// after it is destroyed.

#include <QCloseEvent>
#include <QTimerEvent>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "platform/wnd.h"

class QMouseEvent;

constexpr const char* kWndProperty = "orvel2.wnd";
// A dialog control's id.
constexpr const char* kControlIdProperty = "orvel2.ctrlid";

// The CWnd that lives with a widget, as a T; nullptr if there is none (or
// it is not a T).
template <class T>
T* WndOf(const QWidget* pWidget) {
    return dynamic_cast<T*>(CWnd::FromWidget(pWidget));
}

// A dialog's window: a caption and a close box, and no other buttons on
// its title bar.
inline Qt::WindowFlags DialogWindowFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

// After a modal box or dialog: the keyboard goes back to the window it came
// from, with a window manager or without one.
inline void ReturnKeyboardTo(QWidget* pWindow) {
    if (pWindow && pWindow->isVisible()) pWindow->activateWindow();
}

// Delivers Qt's events to a window's protected handlers, each the way the
// framework's dispatch runs a handler (AfxCallHandler).
class AfxWndEvents {
public:
    static void Destroyed(CWnd* pWnd) { pWnd->OnWidgetDestroyed(); }
    static void Close(CWnd* pWnd);
    // False when the Qt timer is not one of the window's.
    static bool Timer(CWnd* pWnd, int nQtTimerId);
    static void Size(CWnd* pWnd, UINT nType, int cx, int cy);
    static void Paint(CWnd* pWnd);
    static void Scroll(CWnd* pWnd, int nBar, UINT nSBCode, UINT nPos);
    static void Mouse(CWnd* pWnd, const QMouseEvent* event);
    static void CaptureChanged(CWnd* pWnd, CWnd* pNewCapture);
};

// The widget a CWnd lives with: its destruction, close requests and timers
// go to the CWnd.
template <class Base>
class WndWidget : public Base {
public:
    template <class... Args>
    explicit WndWidget(Args&&... args) : Base(std::forward<Args>(args)...) {}

    ~WndWidget() override {
        if (CWnd* pWnd = CWnd::FromWidget(this)) {
            this->setProperty(kWndProperty, QVariant());
            AfxWndEvents::Destroyed(pWnd);
        }
    }

protected:
    // The CWnd decides; when it destroyed itself the close goes ahead.
    void closeEvent(QCloseEvent* event) override {
        if (CWnd* pWnd = CWnd::FromWidget(this)) {
            AfxWndEvents::Close(pWnd);
            if (CWnd::FromWidget(this)) {
                event->ignore();
                return;
            }
        }
        Base::closeEvent(event);
    }

    void timerEvent(QTimerEvent* event) override {
        CWnd* pWnd = CWnd::FromWidget(this);
        if (pWnd && AfxWndEvents::Timer(pWnd, event->timerId())) return;
        Base::timerEvent(event);
    }
};
