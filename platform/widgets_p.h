#pragma once
// Platform-internal: the Qt widget that a CWnd lives with. It tells the CWnd
// when it is destroyed and hands its close requests to CWnd::OnClose.

#include <QCloseEvent>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "platform/wnd.h"

constexpr const char* kWndProperty = "orvel2.wnd";
// A dialog control's id.
constexpr const char* kControlIdProperty = "orvel2.ctrlid";

// The CWnd that lives with a widget, as a T; nullptr if there is none (or
// it is not a T).
template <class T>
T* WndOf(const QWidget* pWidget) {
    return dynamic_cast<T*>(CWnd::FromWidget(pWidget));
}

template <class Base>
class WndWidget : public Base {
public:
    template <class... Args>
    explicit WndWidget(Args&&... args) : Base(std::forward<Args>(args)...) {}

    ~WndWidget() override {
        if (CWnd* pWnd = CWnd::FromWidget(this)) {
            this->setProperty(kWndProperty, QVariant());
            pWnd->OnWidgetDestroyed();
        }
    }

protected:
    // The CWnd decides; when it destroyed itself the close goes ahead.
    void closeEvent(QCloseEvent* event) override {
        if (CWnd* pWnd = CWnd::FromWidget(this)) {
            AfxCallHandler([pWnd] { pWnd->SendClose(); });
            if (CWnd::FromWidget(this)) {
                event->ignore();
                return;
            }
        }
        Base::closeEvent(event);
    }
};

// A plain widget that reports its resizes (a child frame's client area).
class ClientArea : public QWidget {
public:
    std::function<void(int, int)> onResize;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (onResize) onResize(width(), height());
    }
};
