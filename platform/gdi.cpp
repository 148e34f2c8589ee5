#include "platform/gdi.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/raster.h"

namespace {

QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF ToColorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

int g_gdiObjects = 0;

}  // namespace

// ---- pens, brushes, bitmaps ----

int AfxGetGdiObjectCount() { return g_gdiObjects; }

CGdiObject::~CGdiObject() { SetCreated(false); }

void CGdiObject::SetCreated(bool created) {
    if (created == m_created) return;
    g_gdiObjects += created ? 1 : -1;
    m_created = created;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_created) return FALSE;
    SetCreated(false);
    return TRUE;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
    if (nPenStyle != PS_SOLID || nWidth < 0) return FALSE;
    m_color = crColor;
    m_width = nWidth;
    SetCreated(true);
    return TRUE;
}

QPen CPen::ToQPen() const {
    // Width 0 and 1 are the same one-pixel cosmetic pen; wider pens have
    // round ends and joins, as the window system draws them.
    QPen pen{QColor(ToQRgb(m_color))};
    pen.setWidth(m_width <= 1 ? 0 : m_width);
    if (m_width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    m_color = crColor;
    SetCreated(true);
    return TRUE;
}

QBrush CBrush::ToQBrush() const { return QBrush(QColor(ToQRgb(m_color))); }

CBitmap::~CBitmap() {
    if (m_pSelectedIn) m_pSelectedIn->ReleaseBitmap(this);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
    if (nWidth < 0 || nHeight < 0 || m_pSelectedIn) return FALSE;
    QImage image(std::max(nWidth, 1), std::max(nHeight, 1), QImage::Format_RGB32);
    if (image.isNull()) return FALSE;
    image.fill(ToQRgb(kBlack));
    m_image = std::move(image);
    SetCreated(true);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!m_created || m_pSelectedIn) return FALSE;
    m_image = QImage();
    SetCreated(false);
    return TRUE;
}

// ---- device context: set-up and selection ----

CDC::CDC(QImage* pSurface) {
    InitDefaults();
    m_pSurface = pSurface;
}

CDC::~CDC() { DeleteDC(); }

void CDC::InitDefaults() {
    m_defaultPen.CreatePen(PS_SOLID, 0, kBlack);
    m_defaultBrush.CreateSolidBrush(kWhite);
    m_pPen = &m_defaultPen;
    m_pBrush = &m_defaultBrush;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    DeleteDC();
    InitDefaults();
    m_defaultBitmap.CreateCompatibleBitmap(this, 1, 1);
    m_isMemoryDC = true;
    m_pBitmap = &m_defaultBitmap;
    m_defaultBitmap.m_pSelectedIn = this;
    SetSurface(m_defaultBitmap.GetImage());
    return TRUE;
}

BOOL CDC::DeleteDC() {
    EndPainting();
    if (m_pBitmap) m_pBitmap->m_pSelectedIn = nullptr;
    m_pBitmap = nullptr;
    m_pSurface = nullptr;
    m_isMemoryDC = false;
    return TRUE;
}

void CDC::SetSurface(QImage* pSurface) {
    EndPainting();
    m_pSurface = pSurface;
}

void CDC::EndPainting() {
    if (m_painter.isActive()) m_painter.end();
}

// A bitmap being destroyed while selected: fall back to the default one.
void CDC::ReleaseBitmap(CBitmap* pBitmap) {
    if (m_pBitmap != pBitmap) return;
    SelectObject(&m_defaultBitmap);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    if (!m_isMemoryDC || !pBitmap || !pBitmap->GetSafeHandle()) return nullptr;
    if (pBitmap->m_pSelectedIn && pBitmap->m_pSelectedIn != this) return nullptr;
    CBitmap* pOld = m_pBitmap;
    pOld->m_pSelectedIn = nullptr;
    m_pBitmap = pBitmap;
    pBitmap->m_pSelectedIn = this;
    SetSurface(pBitmap->GetImage());
    return pOld;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (!pPen || !pPen->GetSafeHandle()) return nullptr;
    CPen* pOld = m_pPen;
    m_pPen = pPen;
    if (m_painter.isActive()) m_painter.setPen(pPen->ToQPen());
    return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!pBrush || !pBrush->GetSafeHandle()) return nullptr;
    CBrush* pOld = m_pBrush;
    m_pBrush = pBrush;
    if (m_painter.isActive()) m_painter.setBrush(pBrush->ToQBrush());
    return pOld;
}

QPainter* CDC::Painter() {
    if (!HasSurface()) return nullptr;
    if (!m_painter.isActive()) {
        if (!m_painter.begin(m_pSurface)) return nullptr;
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setPen(m_pPen->ToQPen());
        m_painter.setBrush(m_pBrush->ToQBrush());
    }
    return &m_painter;
}

void CDC::OnDrawn(const QRect& /*area*/) {}

// ---- drawing ----

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    COLORREF colour;
    if (dwRop == WHITENESS) {
        colour = kWhite;
    } else if (dwRop == BLACKNESS) {
        colour = kBlack;
    } else {
        return FALSE;
    }
    if (!HasSurface()) return FALSE;
    const QRect area(x, y, nWidth, nHeight);
    if (raster::CanDrawInto(*m_pSurface)) {
        raster::FillRect(*m_pSurface, area, ToQRgb(colour));
    } else {
        QPainter* painter = Painter();
        if (!painter) return FALSE;
        painter->fillRect(area, QColor(ToQRgb(colour)));
    }
    OnDrawn(area);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    QPainter::CompositionMode mode;
    if (dwRop == SRCCOPY) {
        mode = QPainter::CompositionMode_Source;
    } else if (dwRop == SRCPAINT) {
        mode = QPainter::RasterOp_SourceOrDestination;
    } else {
        return FALSE;
    }
    if (!pSrcDC || !pSrcDC->m_pSurface || !HasSurface()) return FALSE;
    // Only the part of the source rectangle that lies on the source counts.
    const QRect wanted(xSrc, ySrc, nWidth, nHeight);
    QRect source = wanted & pSrcDC->m_pSurface->rect();
    if (source.isEmpty()) return TRUE;
    const QPoint target = QPoint(x, y) + (source.topLeft() - wanted.topLeft());
    const QImage* from = pSrcDC->m_pSurface;
    QImage own;  // a copy of the source when it is this surface itself
    if (from == m_pSurface) {
        own = m_pSurface->copy(source);
        from = &own;
        source = own.rect();
    }
    if (m_pSurface->format() == QImage::Format_RGB32 && from->format() == QImage::Format_RGB32) {
        raster::CopyRect(*m_pSurface, target, *from, source, dwRop == SRCPAINT);
    } else {
        QPainter* painter = Painter();
        if (!painter) return FALSE;
        painter->setCompositionMode(mode);
        painter->drawImage(target, *from, source);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    OnDrawn(QRect(target, source.size()));
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2 || !HasSurface()) return FALSE;
    if (m_pPen->GetWidth() <= 1 && raster::CanDrawInto(*m_pSurface)) {
        raster::DrawPolygon(*m_pSurface, lpPoints, nCount, ToQRgb(m_pBrush->GetColor()),
                            ToQRgb(m_pPen->GetColor()));
    } else if (!PaintPolygon(lpPoints, nCount)) {
        return FALSE;
    }
    int left = lpPoints[0].x, right = left, top = lpPoints[0].y, bottom = top;
    for (int k = 1; k < nCount; k++) {
        left = std::min(left, lpPoints[k].x);
        right = std::max(right, lpPoints[k].x);
        top = std::min(top, lpPoints[k].y);
        bottom = std::max(bottom, lpPoints[k].y);
    }
    OnDrawn(QRect(QPoint(left, top), QPoint(right, bottom)));
    return TRUE;
}

bool CDC::PaintPolygon(const POINT* lpPoints, int nCount) {
    QPainter* painter = Painter();
    if (!painter) return false;
    constexpr int kInline = 16;
    QPoint inlinePoints[kInline];
    std::unique_ptr<QPoint[]> heapPoints;
    QPoint* points = inlinePoints;
    if (nCount > kInline) {
        heapPoints.reset(new QPoint[nCount]);
        points = heapPoints.get();
    }
    for (int k = 0; k < nCount; k++) points[k] = QPoint(lpPoints[k].x, lpPoints[k].y);
    painter->drawPolygon(points, nCount, Qt::OddEvenFill);
    return true;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
    QPainter* painter = Painter();
    if (!painter) return FALSE;
    const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    // The box's right and bottom edges are outside the ellipse; a one-pixel
    // pen covers the pixels from the left edge to right - 1.
    const QRect inside(box.left(), box.top(), box.width() - 2, box.height() - 2);
    if (inside.width() < 0 || inside.height() < 0) return TRUE;
    painter->drawEllipse(inside);
    OnDrawn(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)));
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    if (!m_pSurface || !m_pSurface->valid(x, y)) return CLR_INVALID;
    m_pSurface->setPixel(x, y, ToQRgb(crColor));
    OnDrawn(QRect(x, y, 1, 1));
    return GetPixel(x, y);
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_pSurface || !m_pSurface->valid(x, y)) return CLR_INVALID;
    return ToColorref(m_pSurface->pixel(x, y));
}
