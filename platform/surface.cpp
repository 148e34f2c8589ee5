// The client area's picture and the DCs that draw on it.

#include <QPaintEvent>
#include <QPainter>

#include "platform/widgets_p.h"
#include "platform/windc.h"
#include "platform/wndclass_p.h"

namespace {

// Beyond this many rectangles a region is kept as its bounding rectangle.
constexpr int kMaxRegionRects = 32;

void Merge(QRegion& region, const QRect& area) {
    region += area;
    if (region.rectCount() > kMaxRegionRects) region = region.boundingRect();
}

QImage* SurfaceImage(CWnd* pWnd) {
    auto* surface = pWnd ? dynamic_cast<ClientSurface*>(pWnd->GetClientWidget()) : nullptr;
    return surface ? surface->Image() : nullptr;
}

}  // namespace

void ClientSurface::Show(const QRect& area) {
    const QRect shown = area & m_image.rect();
    if (shown.isEmpty()) return;
    if (m_pPainting) {
        // This paint event shows its own region; the rest comes next.
        const QRegion outside = QRegion(shown) - *m_pPainting;
        if (outside.isEmpty()) return;
        for (const QRect& r : outside) Merge(m_shown, r);
        m_pWidget->update(outside);
        return;
    }
    Merge(m_shown, shown);
    m_pWidget->repaint(shown);
}

void ClientSurface::Invalidate(const QRect& area, bool erase) {
    m_shown -= area;
    if (erase) {
        m_noErase -= area;
    } else {
        Merge(m_noErase, area);
    }
    m_pWidget->update(area);
}

void ClientSurface::ResizeSurface(const QSize& size, CWnd* pOwner) {
    m_shown = QRegion();
    m_noErase = QRegion();
    if (size.isEmpty()) {
        m_image = QImage();
        return;
    }
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(AfxClassBackground(pOwner, m_pWidget));
}

void ClientSurface::PaintSurface(QPaintEvent* event, CWnd* pOwner) {
    const QRegion& region = event->region();
    const QRegion paint = region - m_shown;
    m_shown -= region;
    if (!paint.isEmpty() && !m_image.isNull()) {
        const QRegion erase = paint - m_noErase;
        m_noErase -= paint;
        const QColor background = AfxClassBackground(pOwner, m_pWidget);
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
    if (m_image.isNull()) {
        painter.fillRect(m_pWidget->rect(), AfxClassBackground(pOwner, m_pWidget));
        return;
    }
    for (const QRect& r : region) painter.drawImage(r.topLeft(), m_image, r);
}

CClientDC::CClientDC(CWnd* pWnd)
    : CDC(SurfaceImage(pWnd)),
      m_pSurface(pWnd ? dynamic_cast<ClientSurface*>(pWnd->GetClientWidget()) : nullptr) {}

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

void CClientDC::OnDrawn(const QRect& area) {
    if (m_pSurface) m_pending |= area.normalized();
}

void CClientDC::ShowPending() {
    if (m_pending.isEmpty()) return;
    EndPainting();  // the screen shows the picture as drawn so far
    m_pSurface->Show(m_pending);
    m_pending = QRect();
}

CPaintDC::CPaintDC(CWnd* pWnd) : CDC(SurfaceImage(pWnd)) {}
