/*
 * Pens and brushes here only record their colour and width, and every creation or release passes
 * through SetCreated, which keeps the global object count. A memory DC draws into the BitmapPixels
 * of its selected CBitmap. Aliased fills, copies and thin-pen polygons are recorded in that
 * bitmap's pending DrawList and only run when the bitmap is read through CompleteSurface or the
 * list fills up. Ellipses, wide pens and surfaces the raster cannot write go through one QPainter,
 * which CompleteSurface flushes ahead of, so pixels still land in call order. Each drawing call
 * then reports the area it touched through OnDrawn.
 */
#include "platform/gdi.h"

#include <QPainter>
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "platform/gdi_p.h"
#include "platform/raster.h"

namespace {

COLORREF ToColorref(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Changes only in SetCreated, so each object adds at most one while it is created.
int g_gdiObjects = 0;

// Clamps instead of overflowing: for example, a right edge of INT_MAX plus one stays INT_MAX.
int Saturated(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The rectangle from (left, top) to (right, bottom), both included.
RECT Inclusive(long long left, long long top, long long right, long long bottom) {
    // RECT excludes its right and bottom edges; for example, Inclusive(2, 3, 5, 7) gives {2, 3, 6,
    // 8}.
    return RECT{Saturated(left), Saturated(top), Saturated(right + 1), Saturated(bottom + 1)};
}

// For example, QRect(2, 3, 4, 5) ends at 5 and 7 inclusive, which gives RECT {2, 3, 6, 8}; a
// zero-width QRect gives right equal to left, an empty RECT.
RECT ToRECT(const QRect& r) {
    return Inclusive(r.left(), r.top(), (long long)r.left() + r.width() - 1,
                     (long long)r.top() + r.height() - 1);
}

}  // namespace

QRgb AfxToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

QPen AfxToQPen(const CPen& pen) {
    QPen qpen{QColor(AfxToQRgb(pen.GetColor()))};
    // Widths 0 and 1 both become the cosmetic width 0; a width of 3 stays 3 and gets round caps
    // and joins.
    qpen.setWidth(pen.GetWidth() <= 1 ? 0 : pen.GetWidth());
    if (pen.GetWidth() > 1) {
        qpen.setCapStyle(Qt::RoundCap);
        qpen.setJoinStyle(Qt::RoundJoin);
    }
    return qpen;
}

QBrush AfxToQBrush(const CBrush& brush) { return QBrush(QColor(AfxToQRgb(brush.GetColor()))); }

// ---- pens, brushes, bitmaps ----

int AfxGetGdiObjectCount() { return g_gdiObjects; }

// Gives back its count if the object is still created.
CGdiObject::~CGdiObject() { SetCreated(false); }

void CGdiObject::SetCreated(bool created) {
    // Creating an object that is already created does not count it twice: a second CreatePen on
    // the same pen leaves the count alone.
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
    // A refused pen keeps its old colour, width and created state.
    if (nPenStyle != PS_SOLID || nWidth < 0) return FALSE;
    m_color = crColor;
    m_width = nWidth;
    SetCreated(true);
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    m_color = crColor;
    SetCreated(true);
    return TRUE;
}

BitmapPixels::BitmapPixels(QImage picture) : image(std::move(picture)), pending(image.size()) {
    // Requires at least one pixel, which CreateCompatibleBitmap ensures; the whole picture is
    // recorded as the colour of its first pixel.
    ground.SetUniform(image.rect(), image.pixel(0, 0));
}

void BitmapPixels::Complete() {
    if (pending.Empty()) return;
    // Another QImage shares the pixels, so writing would detach them; TakeOwnBuffer may swap in a
    // private buffer first.
    if (!image.isDetached()) TakeOwnBuffer();
    pending.Run(raster::WholeImage(image), &ground);
}

// The picture is shared (a window shows it): drawing into it would copy it
// all first. When the first pending call paints over most of it, the
// drawing goes into a buffer of our own instead, which takes only the
// picture's pixels outside that call.
void BitmapPixels::TakeOwnBuffer() {
    const QRect covered = pending.FirstFill() & image.rect();
    const qint64 area = qint64(image.width()) * image.height();
    // Goes on only if the first fill covers at least three quarters: for a 100 × 100 picture, 90 ×
    // 90 passes (32400 ≥ 30000) and 80 × 80 does not (25600), so the shared picture is detached
    // instead.
    if (4 * qint64(covered.width()) * covered.height() < 3 * area) return;
    // Holds the shared pixels so the parts outside the fill can still be copied once image is
    // replaced.
    const QImage shared = image;
    // The spare buffer is reused only if nobody else holds it and it matches; the grounds swap
    // along with it, so each one keeps describing its own buffer.
    if (spare.isDetached() && spare.size() == image.size() && spare.format() == image.format()) {
        std::swap(image, spare);
        std::swap(ground, spareGround);
    } else if (QImage fresh(image.size(), image.format()); !fresh.isNull()) {
        // The shared picture becomes the spare, and the fresh buffer's contents are unknown, so
        // its ground starts empty.
        spare = std::exchange(image, std::move(fresh));
        spareGround = std::exchange(ground, KnownGround());
    } else {
        return;  // no memory for another buffer: the shared one is copied
    }
    const raster::Band own = raster::WholeImage(image);
    for (const QRect& r : QRegion(image.rect()) - covered) {
        raster::CopyRect(own, r.topLeft(), shared, r, false);
        // These pixels now come from the shared picture, so a known uniform area they overlap no
        // longer holds.
        if (r.intersects(ground.area)) ground.Forget();
    }
}

BitmapPixels* AfxBitmapPixels(const CBitmap& bitmap) { return bitmap.m_pixels.get(); }

const QImage& AfxBitmapImage(const CBitmap& bitmap) {
    // A static null image, so the returned reference stays valid.
    static const QImage none;
    BitmapPixels* pixels = AfxBitmapPixels(bitmap);
    if (!pixels) return none;
    pixels->Complete();
    return pixels->image;
}

CBitmap::CBitmap() = default;

CBitmap::~CBitmap() {
    // The DC falls back to its default bitmap, so it never keeps a pointer to a destroyed one.
    if (m_pSelectedIn) m_pSelectedIn->ReleaseBitmap(this);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
    // Refused while selected: replacing m_pixels would leave the DC's surface pointing at a freed
    // picture.
    if (nWidth < 0 || nHeight < 0 || m_pSelectedIn) return FALSE;
    // A zero size becomes 1, which keeps BitmapPixels' read of pixel (0, 0) valid.
    QImage image(std::max(nWidth, 1), std::max(nHeight, 1), QImage::Format_RGB32);
    if (image.isNull()) return FALSE;
    image.fill(AfxToQRgb(kBlack));
    m_pixels = std::make_unique<BitmapPixels>(std::move(image));
    SetCreated(true);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!m_created || m_pSelectedIn) return FALSE;
    m_pixels.reset();
    SetCreated(false);
    return TRUE;
}

// ---- device context: set-up and selection ----

CDC::CDC() = default;

CDC::CDC(QImage* pSurface) {
    InitDefaults();
    // No bitmap is selected, so IsMemoryDC stays false for this DC.
    m_pSurface = pSurface;
}

// Unlinks the selected bitmap, so the member bitmaps destroyed afterwards do not call back into
// this DC.
CDC::~CDC() { DeleteDC(); }

void CDC::InitDefaults() {
    m_defaultPen.CreatePen(PS_SOLID, 0, kBlack);
    m_defaultBrush.CreateSolidBrush(kWhite);
    m_pPen = &m_defaultPen;
    m_pBrush = &m_defaultBrush;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/) {
    // Releases a bitmap from an earlier call; it also clears the default bitmap's selection, which
    // CreateCompatibleBitmap would otherwise refuse.
    DeleteDC();
    InitDefaults();
    if (!m_defaultBitmap.CreateCompatibleBitmap(this, 1, 1)) return FALSE;
    m_pBitmap = &m_defaultBitmap;
    m_defaultBitmap.m_pSelectedIn = this;
    SetSurface(&m_defaultBitmap.m_pixels->image);
    return TRUE;
}

BOOL CDC::DeleteDC() {
    // The painter is bound to the old picture, so it must end before the surface is dropped.
    EndPainting();
    if (m_pBitmap) m_pBitmap->m_pSelectedIn = nullptr;
    m_pBitmap = nullptr;
    m_pSurface = nullptr;
    return TRUE;
}

void CDC::SetSurface(QImage* pSurface) {
    EndPainting();
    m_pSurface = pSurface;
}

void CDC::EndPainting() {
    if (m_pPainter && m_pPainter->isActive()) m_pPainter->end();
}

// A bitmap being destroyed while selected: fall back to the default one.
void CDC::ReleaseBitmap(CBitmap* pBitmap) {
    if (m_pBitmap != pBitmap) return;
    // The default bitmap is always created and free, so this selection succeeds and unlinks
    // pBitmap.
    SelectObject(&m_defaultBitmap);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    // A DC on an owner's surface has no bitmap, so it refuses bitmaps.
    if (!IsMemoryDC() || !pBitmap || !pBitmap->GetSafeHandle()) return nullptr;
    if (pBitmap->m_pSelectedIn && pBitmap->m_pSelectedIn != this) return nullptr;
    CBitmap* pOld = m_pBitmap;
    // Reselecting the current bitmap works too: it is unlinked here and linked again below.
    pOld->m_pSelectedIn = nullptr;
    m_pBitmap = pBitmap;
    pBitmap->m_pSelectedIn = this;
    SetSurface(&pBitmap->m_pixels->image);
    return pOld;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (!pPen || !pPen->GetSafeHandle()) return nullptr;
    CPen* pOld = m_pPen;
    m_pPen = pPen;
    // A closed painter picks up m_pPen when Painter next opens it.
    if (m_pPainter && m_pPainter->isActive()) m_pPainter->setPen(AfxToQPen(*pPen));
    return pOld;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!pBrush || !pBrush->GetSafeHandle()) return nullptr;
    CBrush* pOld = m_pBrush;
    m_pBrush = pBrush;
    if (m_pPainter && m_pPainter->isActive()) m_pPainter->setBrush(AfxToQBrush(*pBrush));
    return pOld;
}

QImage* CDC::CompleteSurface() const {
    if (IsMemoryDC()) {
        m_pBitmap->m_pixels->Complete();
    } else {
        PrepareSurface();
    }
    return m_pSurface && !m_pSurface->isNull() ? m_pSurface : nullptr;
}

QImage* CDC::RasterSurface(bool* pDirect) const {
    if (!IsMemoryDC()) PrepareSurface();
    if (!m_pSurface || m_pSurface->isNull()) return nullptr;
    *pDirect = raster::CanDrawInto(*m_pSurface);
    return *pDirect ? m_pSurface : CompleteSurface();
}

template <class Record>
void CDC::DrawRaster(QImage* pSurface, Record record) {
    if (IsMemoryDC()) {
        BitmapPixels& pixels = *m_pBitmap->m_pixels;
        // The caller still calls OnDrawn now, even though the pixels come later.
        record(pixels.pending);
        // Kept until the bitmap is read, but no more than a few pictures' worth.
        if (pixels.pending.Full()) pixels.Complete();
        return;
    }
    // On an owner's surface the recorded call runs at once.
    DrawList now;
    record(now);
    now.Run(raster::WholeImage(*pSurface));
}

QPainter* CDC::Painter() {
    QImage* surface = CompleteSurface();
    if (!surface) return nullptr;
    // QPainter writes bypass the pending list, so the uniform colour known so far no longer holds.
    if (IsMemoryDC()) m_pBitmap->m_pixels->ForgetGround();  // painted from now on
    if (!m_pPainter) m_pPainter = std::make_unique<QPainter>();
    if (!m_pPainter->isActive()) {
        if (!m_pPainter->begin(surface)) return nullptr;
        // Off so that painted shapes stay aliased like the raster ones.
        m_pPainter->setRenderHint(QPainter::Antialiasing, false);
        m_pPainter->setPen(AfxToQPen(*m_pPen));
        m_pPainter->setBrush(AfxToQBrush(*m_pBrush));
    }
    return m_pPainter.get();
}

// Does nothing by default, and ShowPicture refuses, so a plain DC always copies pixels.
void CDC::OnDrawn(const RECT& /*area*/) {}

bool CDC::ShowPicture(const QImage& /*source*/, const RECT& /*from*/, POINT /*to*/) {
    return false;
}

// ---- drawing ----

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
    COLORREF colour;
    if (dwRop == WHITENESS) {
        colour = kWhite;
    } else if (dwRop == BLACKNESS) {
        colour = kBlack;
    } else {
        // Any other raster operation fails without drawing.
        return FALSE;
    }
    bool direct = false;
    QImage* surface = RasterSurface(&direct);
    if (!surface) return FALSE;
    const QRect area(x, y, nWidth, nHeight);
    if (direct) {
        DrawRaster(surface, [&](DrawList& list) { list.FillRect(area, AfxToQRgb(colour)); });
    } else {
        QPainter* painter = Painter();
        if (!painter) return FALSE;
        painter->fillRect(area, QColor(AfxToQRgb(colour)));
    }
    OnDrawn(ToRECT(area));
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    if ((dwRop != SRCCOPY && dwRop != SRCPAINT) || !pSrcDC) return FALSE;
    const QImage* from = pSrcDC->CompleteSurface();
    if (!from) return FALSE;
    // Only the part of the source rectangle that lies on the source counts.
    const QRect wanted(xSrc, ySrc, nWidth, nHeight);
    QRect source = wanted & from->rect();
    // For example, with a 100-pixel-wide source, xSrc -10 and width 30, the source becomes x 0..19
    // and the target moves right by 10: x 50 becomes 60.
    const QPoint target = QPoint(x, y) + (source.topLeft() - wanted.topLeft());
    if (dwRop == SRCCOPY && !IsMemoryDC() && from != m_pSurface && !source.isEmpty() &&
        ShowPicture(*from, ToRECT(source), POINT{target.x(), target.y()})) {
        OnDrawn(ToRECT(QRect(target, source.size())));
        return TRUE;
    }
    bool direct = false;
    QImage* surface = RasterSurface(&direct);
    if (!surface) return FALSE;
    // An empty overlap succeeds without drawing or calling OnDrawn.
    if (source.isEmpty()) return TRUE;
    QImage own;  // a copy of the source when it is this surface itself
    if (from == surface) {
        // Copying within one surface reads from a snapshot, so overlapping areas copy their
        // original pixels.
        own = surface->copy(source);
        from = &own;
        source = own.rect();
    }
    if (direct && surface->format() == QImage::Format_RGB32 &&
        from->format() == QImage::Format_RGB32) {
        const KnownGround* sourceGround =
            pSrcDC->IsMemoryDC() && from != &own ? &pSrcDC->m_pBitmap->m_pixels->ground : nullptr;
        DrawRaster(surface, [&](DrawList& list) {
            list.Copy(target, *from, source, dwRop == SRCPAINT, sourceGround);
        });
        // Done now: the source may change after this call.
        if (IsMemoryDC()) m_pBitmap->m_pixels->Complete();
    } else {
        QPainter* painter = Painter();
        if (!painter) return FALSE;
        painter->setCompositionMode(dwRop == SRCCOPY ? QPainter::CompositionMode_Source
                                                     : QPainter::RasterOp_SourceOrDestination);
        painter->drawImage(target, *from, source);
        // Restored so later painting blends normally.
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    OnDrawn(ToRECT(QRect(target, source.size())));
    return TRUE;
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount) {
    if (!lpPoints || nCount < 2) return FALSE;
    bool direct = false;
    QImage* surface = RasterSurface(&direct);
    if (!surface) return FALSE;
    // The raster draws only one-pixel pens on surfaces it writes directly.
    const bool raster = m_pPen->GetWidth() <= 1 && direct;
    if (raster) {
        const QRgb fill = AfxToQRgb(m_pBrush->GetColor()), outline = AfxToQRgb(m_pPen->GetColor());
        DrawRaster(surface, [&](DrawList& list) { list.Polygon(lpPoints, nCount, fill, outline); });
    } else if (!PaintPolygon(lpPoints, nCount)) {
        return FALSE;
    }
    // Kept in long long, so adding the reach and the +1 in Inclusive cannot overflow.
    long long left = lpPoints[0].x, right = left, top = lpPoints[0].y, bottom = top;
    for (int k = 1; k < nCount; k++) {
        left = std::min<long long>(left, lpPoints[k].x);
        right = std::max<long long>(right, lpPoints[k].x);
        top = std::min<long long>(top, lpPoints[k].y);
        bottom = std::max<long long>(bottom, lpPoints[k].y);
    }
    const int reach = raster ? 0 : PaintedReach();  // the raster keeps to the points
    OnDrawn(Inclusive(left - reach, top - reach, right + reach, bottom + reach));
    return TRUE;
}

// For example, a width-5 pen reaches 5 / 2 + 1 = 3 pixels.
int CDC::PaintedReach() const { return m_pPen->GetWidth() / 2 + 1; }

bool CDC::PaintPolygon(const POINT* lpPoints, int nCount) {
    QPainter* painter = Painter();
    if (!painter) return false;
    // Up to 16 points stay on the stack; more are allocated.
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
    // The box from its smaller corner to its larger one, whichever way round
    // it comes. Its right and bottom edges are outside the ellipse; a
    // one-pixel pen covers the pixels from the left edge to right - 1.
    const long long left = std::min(x1, x2), right = std::max(x1, x2);
    const long long top = std::min(y1, y2), bottom = std::max(y1, y2);
    // A box with no width or height draws nothing, still returns TRUE and reports no area.
    if (right - left < 1 || bottom - top < 1) return TRUE;
    painter->drawEllipse(
        QRect(int(left), int(top), Saturated(right - left - 1), Saturated(bottom - top - 1)));
    const int reach = PaintedReach();
    OnDrawn(Inclusive(left - reach, top - reach, right - 1 + reach, bottom - 1 + reach));
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    QImage* surface = CompleteSurface();
    if (!surface || !surface->valid(x, y)) return CLR_INVALID;
    // The write bypasses the pending list; CompleteSurface has already run the pending calls, so
    // they land before this pixel.
    if (IsMemoryDC()) m_pBitmap->m_pixels->ForgetGround();
    surface->setPixel(x, y, AfxToQRgb(crColor));
    OnDrawn(RECT{x, y, x + 1, y + 1});
    // Returns the stored colour read back from the surface.
    return ToColorref(surface->pixel(x, y));
}

COLORREF CDC::GetPixel(int x, int y) const {
    // Even a const read completes the pending drawing first.
    const QImage* surface = CompleteSurface();
    if (!surface || !surface->valid(x, y)) return CLR_INVALID;
    return ToColorref(surface->pixel(x, y));
}
