// The client area's picture and the DCs that draw on it.

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "platform/drawlist.h"
#include "platform/raster.h"
#include "platform/surface_p.h"
#include "platform/windc.h"
#include "platform/wndclass_p.h"

namespace {

// Beyond this many rectangles a region is kept as its bounding rectangle.
constexpr int kMaxRegionRects = 32;

// Past kMaxRegionRects the region becomes its bounding rectangle, which can cover more than was
// added.
void Merge(QRegion& region, const QRect& area) {
    region += area;
    if (region.rectCount() > kMaxRegionRects) region = region.boundingRect();
}

ClientSurface* SurfaceOf(CWnd* pWnd) {
    return pWnd ? dynamic_cast<ClientSurface*>(pWnd->GetClientWidget()) : nullptr;
}

QImage* SurfaceImage(CWnd* pWnd) {
    ClientSurface* surface = SurfaceOf(pWnd);
    return surface ? surface->Image() : nullptr;
}

// Copies the region of what the client area shows straight into the
// window's backing picture, band by band on the pixel threads, where that
// picture is a plain 32-bit image at one pixel per pixel; false otherwise
// (QPainter then draws it). Only what the painter's system clip lets
// through is written, as QPainter would.
bool CopyToBackingImage(QPainter& painter, const QRegion& region, const QImage& shown,
                        const QPoint& origin) {
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    auto* backing = static_cast<QImage*>(device);
    const QTransform transform = painter.deviceTransform();
    if (!raster::CanDrawInto(*backing) || backing->devicePixelRatio() != 1.0 ||
        transform.type() > QTransform::TxTranslate || shown.format() != QImage::Format_RGB32)
        return false;
    // The device transform is at most a translation here, so rounding it gives the widget's offset
    // in the backing image.
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    QRegion target = region.translated(offset);
    // An empty system clip means nothing is clipped.
    const QRegion clip = engine->systemClip();
    if (!clip.isEmpty()) target &= clip;
    DrawList copies;
    for (const QRect& r : target)
        copies.Copy(r.topLeft(), shown, r.translated(origin - offset), false);
    copies.Run(raster::WholeImage(*backing));
    return true;
}

// RECT's right and bottom are exclusive: left 2, right 5 becomes a QRect from x 2 to 4, width 3.
QRect ToQRect(const RECT& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)).normalized();
}

}  // namespace

// Accepted only when the placed rectangle covers the whole client area. A client point p then
// shows picture point p + m_origin; with from at (10,20) and to at (0,0), m_origin is (10,20).
bool ClientSurface::ShowPicture(const QImage& picture, const QRect& from, const QPoint& to) {
    const QRect client(QPoint(0, 0), m_size);
    if (client.isEmpty() || !QRect(to, from.size()).contains(client)) return false;
    m_picture = picture;
    m_origin = from.topLeft() - to;
    // A painter still open on the own picture keeps it; otherwise it goes.
    if (!m_image.paintingActive()) m_image = QImage();
    return true;
}

// Turns a borrowed picture into the surface's own image before anything draws on it. An existing
// m_image is overwritten in place rather than replaced, so a painter open on it stays valid.
void ClientSurface::OwnPicture() {
    if (m_picture.isNull()) return;
    const QRect shown(m_origin, m_size);
    if (m_image.isNull()) {
        m_image = m_picture.copy(shown);
    } else {
        raster::CopyRect(raster::WholeImage(m_image), QPoint(0, 0), m_picture, shown, false);
    }
    m_picture = QImage();
}

// m_shown holds what is already on screen, so the next paint event does not ask the owner to paint
// it again.
void ClientSurface::Show(const QRect& area) {
    const QRect shown = area & QRect(QPoint(0, 0), m_size);
    if (shown.isEmpty()) return;
    if (m_pPainting || m_sizeChanges) {
        // A paint event shows its own region; the rest comes with the next.
        const QRegion later = m_pPainting ? QRegion(shown) - *m_pPainting : QRegion(shown);
        if (later.isEmpty()) return;
        for (const QRect& r : later) Merge(m_shown, r);
        m_pWidget->update(later);
        return;
    }
    Merge(m_shown, shown);
    m_pWidget->repaint(shown);
}

// Taking the area out of m_shown makes the next paint call the owner for it. Without erase, the
// area is kept from being filled with the background first.
void ClientSurface::Invalidate(const QRect& area, bool erase) {
    m_shown -= area;
    if (erase) {
        m_noErase -= area;
    } else {
        Merge(m_noErase, area);
    }
    m_pWidget->update(area);
}

// Clears all shown, no-erase and borrowed-picture state, since it refers to the old size. An empty
// size leaves no image.
void ClientSurface::ResizeSurface(const QSize& size, CWnd* pOwner) {
    m_shown = QRegion();
    m_noErase = QRegion();
    m_picture = QImage();
    m_size = size;
    if (size.isEmpty()) {
        m_image = QImage();
        return;
    }
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(AfxClassBackground(pOwner, m_pWidget));
}

// Only the part of the region not already shown is erased and handed to the owner. m_pPainting is
// set meanwhile, so that Show calls from the owner's painting skip this region.
void ClientSurface::PaintSurface(QPaintEvent* event, CWnd* pOwner) {
    const QRegion& region = event->region();
    const QRegion paint = region - m_shown;
    m_shown -= region;
    if (!paint.isEmpty() && HasPicture()) {
        const QRegion erase = paint - m_noErase;
        m_noErase -= paint;
        const QColor background = AfxClassBackground(pOwner, m_pWidget);
        // Erasing writes into m_image, so a borrowed picture must become the surface's own first.
        if (!erase.isEmpty()) OwnPicture();
        for (const QRect& r : erase) {
            QPainter(&m_image).fillRect(r, background);
        }
        if (pOwner) {
            m_pPainting = &region;
            AfxWndEvents::Paint(pOwner);
            m_pPainting = nullptr;
        }
    }
    QPainter painter(m_pWidget);
    // With nothing to show, the whole widget gets the class background.
    if (!HasPicture()) {
        painter.fillRect(m_pWidget->rect(), AfxClassBackground(pOwner, m_pWidget));
        return;
    }
    const QImage& shown = m_picture.isNull() ? m_image : m_picture;
    const QPoint origin = m_picture.isNull() ? QPoint(0, 0) : m_origin;
    if (CopyToBackingImage(painter, region, shown, origin)) return;
    for (const QRect& r : region) painter.drawImage(r.topLeft(), shown, r.translated(origin));
}

CWindowSurfaceDC::CWindowSurfaceDC(CWnd* pWnd)
    : CDC(SurfaceImage(pWnd)), m_pClient(SurfaceOf(pWnd)) {}

void CWindowSurfaceDC::PrepareSurface() const {
    if (m_pClient) m_pClient->OwnPicture();
}

// Fails when the window has no client surface or the placement does not cover the client area.
bool CWindowSurfaceDC::ShowPicture(const QImage& source, const RECT& from, POINT to) {
    return m_pClient && m_pClient->ShowPicture(source, ToQRect(from), QPoint(to.x, to.y));
}

CClientDC::CClientDC(CWnd* pWnd) : CWindowSurfaceDC(pWnd) {}

// Anything drawn but not yet shown reaches the screen when the DC goes away.
CClientDC::~CClientDC() { ShowPending(); }

BOOL CClientDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    const BOOL done = CDC::PatBlt(x, y, nWidth, nHeight, dwRop);
    ShowPending();
    return done;
}

BOOL CClientDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                       DWORD dwRop) {
    const BOOL done = CDC::BitBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, dwRop);
    ShowPending();
    return done;
}

// |= keeps one bounding rectangle of everything drawn since the last show.
void CClientDC::OnDrawn(const RECT& area) {
    if (m_pClient) m_pending |= ToQRect(area);
}

void CClientDC::ShowPending() {
    if (m_pending.isEmpty()) return;
    EndPainting();  // the screen shows the picture as drawn so far
    m_pClient->Show(m_pending);
    m_pending = QRect();
}

CPaintDC::CPaintDC(CWnd* pWnd) : CWindowSurfaceDC(pWnd) {}
