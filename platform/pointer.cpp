// The mouse capture and the confinement of the pointer.

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <optional>

#include "platform/widgets_p.h"

namespace {

// A QPointer becomes null when its widget is destroyed, so a deleted capture window reads as no
// capture at all.
QPointer<QWidget> g_captureWindow;  // the widget of the window with the capture
// Empty while the pointer is free. The rectangle's right and bottom are inclusive, one less than
// the RECT's.
std::optional<QRect> g_clip;        // in screen coordinates

// Watches the application's events for the capture and the confinement: the
// capture window's deactivation cancels its capture, and a pointer dragged
// out of the confinement is put back at its edge.
class PointerGuard : public QObject {
public:
    // Creates the one filter on first need and makes the application its parent. Before a
    // QApplication exists it does nothing, and a later call tries again.
    static void Install() {
        static PointerGuard* guard = nullptr;
        if (!guard && qApp) {
            guard = new PointerGuard;
            guard->setParent(qApp);
            qApp->installEventFilter(guard);
        }
    }

protected:
    // Always returns false, so every event still reaches its target. A move out of the clip is
    // pulled back to the nearest edge point: with a clip of x 0..99, a pointer at x 150 goes to x
    // 99.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate && g_captureWindow &&
            watched == g_captureWindow->window()) {
            ReleaseCapture();
        } else if (event->type() == QEvent::MouseMove && g_clip) {
            const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            if (!g_clip->contains(at)) {
                QCursor::setPos(std::clamp(at.x(), g_clip->left(), g_clip->right()),
                                std::clamp(at.y(), g_clip->top(), g_clip->bottom()));
            }
        }
        return false;
    }
};

}  // namespace

CWnd* GetCapture() { return CWnd::FromWidget(g_captureWindow); }

// Returns the previous holder. A window without a client widget cannot take the capture, and
// taking it a second time changes nothing. The old client releases the mouse before the new one
// grabs it.
CWnd* CWnd::SetCapture() {
    CWnd* previous = GetCapture();
    QWidget* client = GetClientWidget();
    if (!client || previous == this) return previous;
    PointerGuard::Install();
    if (previous && previous->GetClientWidget()) previous->GetClientWidget()->releaseMouse();
    g_captureWindow = m_pWidget;
    client->grabMouse();
    if (previous) AfxWndEvents::CaptureChanged(previous, this);
    return previous;
}

// The record is cleared before CaptureChanged runs, so a handler already sees no capture.
BOOL ReleaseCapture() {
    CWnd* had = GetCapture();
    g_captureWindow = nullptr;
    if (!had) return TRUE;
    if (QWidget* client = had->GetClientWidget()) client->releaseMouse();
    AfxWndEvents::CaptureChanged(had, nullptr);
    return TRUE;
}

BOOL ClipCursor(const RECT* lpRect) {
    if (!lpRect) {
        g_clip.reset();
        return TRUE;
    }
    PointerGuard::Install();
    // A RECT's right and bottom are exclusive: left 10 and right 20 allow x from 10 to 19.
    g_clip =
        QRect(QPoint(lpRect->left, lpRect->top), QPoint(lpRect->right - 1, lpRect->bottom - 1));
    const QPoint at = QCursor::pos();
    // A pointer that is already outside is moved in now, because the filter only acts on the next
    // move.
    if (!g_clip->contains(at)) {
        QCursor::setPos(std::clamp(at.x(), g_clip->left(), g_clip->right()),
                        std::clamp(at.y(), g_clip->top(), g_clip->bottom()));
    }
    return TRUE;
}

// Without a clip, reports the primary screen's virtual desktop, or all zeros when there is no
// screen. Adding one turns the edges back into exclusive ones.
BOOL GetClipCursor(RECT* lpRect) {
    QRect r = g_clip.value_or(QRect());
    if (!g_clip) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) r = screen->virtualGeometry();
    }
    *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}
