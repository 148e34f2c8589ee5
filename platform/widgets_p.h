#pragma once
// Platform-internal: the Qt widgets that windows live with, and the one
// path by which their events reach a CWnd's handlers (AfxWndEvents). Every
// event looks its CWnd up from the widget, so that nothing reaches a window
// after it is destroyed.

#include <QCloseEvent>
#include <QPointer>
#include <QRegion>
#include <QTimerEvent>
#include <QVariant>
#include <QWidget>
#include <utility>

#include "platform/wnd.h"

class QMouseEvent;
class QPaintEvent;

constexpr const char* kWndProperty = "orvel2.wnd";
// A dialog control's id.
constexpr const char* kControlIdProperty = "orvel2.ctrlid";

// The CWnd that lives with a widget, as a T; nullptr if there is none (or
// it is not a T).
template <class T>
T* WndOf(const QWidget* pWidget) {
    return dynamic_cast<T*>(CWnd::FromWidget(pWidget));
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

// The picture of a window's client area as the screen shows it. A client
// DC draws into it and shows what it drew at once (Show); OnPaint draws
// into it through a paint DC inside the paint event, which then shows it.
// Parts of a paint event that only show what client DCs drew do not call
// OnPaint, so drawing never asks for another paint.
class ClientSurface {
public:
    virtual ~ClientSurface() = default;

    QImage* Image() { return &m_image; }
    // Shows the rectangle `from` of picture, put at `to`, instead of the
    // client area's own picture, if that covers the whole client area
    // (false: it does not, and nothing changes). The picture is shared, not
    // copied, until OwnPicture.
    bool ShowPicture(const QImage& picture, const QRect& from, const QPoint& to);
    // Before the client area's picture is drawn on or read: makes it hold
    // what the screen shows again.
    void OwnPicture();
    // A client DC drew into area: put it on the screen now.
    void Show(const QRect& area);
    // Asks for OnPaint over area; erase: fill it with the background first.
    void Invalidate(const QRect& area, bool erase);

protected:
    explicit ClientSurface(QWidget* pWidget) : m_pWidget(pWidget) {}
    // A picture of the new size, filled with the background; all of it is
    // to be painted.
    void ResizeSurface(const QSize& size, CWnd* pOwner);
    void PaintSurface(QPaintEvent* event, CWnd* pOwner);

private:
    bool HasPicture() const { return !m_image.isNull() || !m_picture.isNull(); }

    QWidget* m_pWidget;
    QImage m_image;
    QSize m_size;                          // the client area's
    QImage m_picture;                      // while not null: shown instead of m_image
    QPoint m_origin;                       // the pixel of m_picture at the client area's (0, 0)
    QRegion m_shown;                       // drawn by client DCs, still to reach the screen
    QRegion m_noErase;                     // invalidated without erasing
    const QRegion* m_pPainting = nullptr;  // inside a paint event: its region
};

// A client area widget: paints and resizes its surface, and hands paints
// and the mouse to the window that owns it (the widget given, by default
// itself).
template <class Base>
class ClientWidget : public Base, public ClientSurface {
public:
    template <class... Args>
    explicit ClientWidget(Args&&... args)
        : Base(std::forward<Args>(args)...), ClientSurface(this), m_pOwner(this) {
        this->setAttribute(Qt::WA_OpaquePaintEvent);
        this->setMouseTracking(true);  // moves come without a button too
    }
    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }
    CWnd* Owner() const { return CWnd::FromWidget(m_pOwner); }

protected:
    void paintEvent(QPaintEvent* event) override { PaintSurface(event, Owner()); }
    void resizeEvent(QResizeEvent* event) override {
        ResizeSurface(this->size(), Owner());
        Base::resizeEvent(event);
    }
    // Each ends in Qt's own handling, as a window's mouse handlers end in
    // the default one.
    void mousePressEvent(QMouseEvent* event) override {
        ToOwner(event);
        Base::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        ToOwner(event);
        Base::mouseReleaseEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        ToOwner(event);
        Base::mouseMoveEvent(event);
    }

private:
    void ToOwner(QMouseEvent* event) {
        if (CWnd* pWnd = Owner()) AfxWndEvents::Mouse(pWnd, event);
    }

    QPointer<QWidget> m_pOwner;
};
