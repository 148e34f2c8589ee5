#pragma once
// Platform-internal: the picture of a window's client area and the widget
// that shows it.

#include <QImage>
#include <QPointer>
#include <QRegion>

#include "platform/widgets_p.h"

class QPaintEvent;

// The picture of a window's client area as the screen shows it. A client
// DC draws into it and shows what it drew at once (Show); OnPaint draws
// into it through a paint DC inside the paint event, which then shows it.
// Parts of a paint event that only show what client DCs drew do not call
// OnPaint, so drawing never asks for another paint.
//
// While the window hears of a new size (SizeChange), what it draws reaches
// the screen with the paint that follows, not at once: Qt is still moving
// and resizing the windows then, and a paint in the middle of that leaves
// pieces of their old places on the screen.
class ClientSurface {
public:
    virtual ~ClientSurface() = default;

    // For its lifetime, what client DCs draw on surface is shown by the
    // next paint event.
    class SizeChange {
    public:
        explicit SizeChange(ClientSurface& surface) : m_surface(surface) {
            ++m_surface.m_sizeChanges;
        }
        ~SizeChange() { --m_surface.m_sizeChanges; }
        SizeChange(const SizeChange&) = delete;
        SizeChange& operator=(const SizeChange&) = delete;

    private:
        ClientSurface& m_surface;
    };

    QImage* Image() { return &m_image; }
    // Shows the rectangle `from` of picture, put at `to`, instead of the
    // client area's own picture, if that covers the whole client area
    // (false: it does not, and nothing changes). The picture is shared, not
    // copied, until OwnPicture.
    bool ShowPicture(const QImage& picture, const QRect& from, const QPoint& to);
    // Before the client area's picture is drawn on or read: makes it hold
    // what the screen shows again.
    void OwnPicture();
    // A client DC drew into area: put it on the screen now (inside a paint
    // event or a size change: with the next paint).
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
    int m_sizeChanges = 0;                 // SizeChange scopes open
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
