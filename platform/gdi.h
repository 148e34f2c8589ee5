#pragma once
// Device contexts, bitmaps, pens and brushes.
//
// A memory device context (CDC::CreateCompatibleDC) draws into the CBitmap
// selected in it; a fresh one holds a 1 × 1 bitmap, a black one-pixel pen and
// a white brush. Colours cross this interface as COLORREF (0x00BBGGRR).
// Drawing is aliased and clipped to the surface.
//
// What the pictures draw (a thousand small polygons with a one-pixel pen a
// frame, fills and block copies) is written straight into the surface's
// rows (platform/raster.h). Into a bitmap it is kept in call order until
// the bitmap is next read (a block transfer from it, a pixel read, a paint),
// then drawn band by band on the pixel threads, with the same pixels as
// drawing it call by call; whatever reads a bitmap finds it complete. The
// rest (ellipses, wide pens) is painted by one QPainter that the DC keeps
// open on the surface while it is selected, after what was kept is drawn,
// so that pixels land in call order.
//
// Pens and brushes only hold their description here, so creating one cannot
// fail and raises nothing.
//
// This header names no type of the toolkit beyond declaring two: the
// engine, which draws through these DCs, is built without it.

#include <memory>

#include "platform/wintypes.h"

class CDC;
class QImage;
class QPainter;
struct BitmapPixels;

using HGDIOBJ = const void*;

// Pen styles.
constexpr int PS_SOLID = 0;

// Raster operations of PatBlt and BitBlt (the Win32 values).
constexpr DWORD SRCCOPY = 0x00CC0020;    // destination = source
constexpr DWORD SRCPAINT = 0x00EE0086;   // destination = source OR destination
constexpr DWORD BLACKNESS = 0x00000042;  // destination = black
constexpr DWORD WHITENESS = 0x00FF0062;  // destination = white

// GetPixel's answer for a point outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Common base of pens, brushes and bitmaps: created or not.
class CGdiObject {
public:
    virtual ~CGdiObject();

    // The object's handle, or nullptr while nothing has been created.
    HGDIOBJ GetSafeHandle() const { return m_created ? this : nullptr; }
    // Releases what the object holds; it can then be created again. FALSE
    // when it holds nothing.
    virtual BOOL DeleteObject();

    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

protected:
    CGdiObject() = default;
    // Every creation and release goes through here, so that the program's
    // objects can be counted.
    void SetCreated(bool created);
    bool m_created = false;
};

// How many pens, brushes and bitmaps the program holds: created and not yet
// deleted or destroyed (a DC's own default objects among them). The window
// system keeps the same count per process; a count that does not come back
// to where it was shows an object that was never released.
int AfxGetGdiObjectCount();

// A cosmetic (width 0 or 1: one pixel) or wider solid pen.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    // Only PS_SOLID is drawn; other styles are refused (FALSE).
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);

    COLORREF GetColor() const { return m_color; }
    int GetWidth() const { return m_width; }

private:
    COLORREF m_color = 0;
    int m_width = 0;
};

// A solid brush.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

    BOOL CreateSolidBrush(COLORREF crColor);

    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
};

// A 32-bit RGB picture (QImage::Format_RGB32) that a memory DC draws into.
// A bitmap can be selected in one DC at a time. It is deleted by
// DeleteObject, which refuses while the bitmap is selected, or by its
// destructor, which first takes it out of its DC.
class CBitmap : public CGdiObject {
public:
    CBitmap();
    ~CBitmap() override;

    // A black picture of nWidth × nHeight pixels (0 gives 1 pixel, as the
    // window system does); replaces what the bitmap held. FALSE for a
    // negative size or when the picture cannot be allocated. pDC only names
    // the DC the bitmap is meant for: every DC here has the same format.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL DeleteObject() override;

private:
    friend class CDC;
    friend BitmapPixels* AfxBitmapPixels(const CBitmap& bitmap);
    std::unique_ptr<BitmapPixels> m_pixels;  // while created (platform/gdi_p.h)
    CDC* m_pSelectedIn = nullptr;
};

// A device context: the surface it draws on, its pen and its brush.
//
// A memory DC draws into the bitmap selected in it. A DC on a surface owned
// elsewhere (a window's picture) is made through the protected constructor;
// after every drawing call it calls OnDrawn with the area it touched, so the
// owner can show the change. The drawing calls are virtual so that a
// subclass can watch them; they return FALSE when there is no surface.
class CDC {
public:
    CDC();
    virtual ~CDC();

    // Makes this an empty memory DC holding its default bitmap, pen and
    // brush. pDC may be nullptr.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Ends painting, takes the selected bitmap out, and leaves no surface.
    BOOL DeleteDC();

    // Each selects the object and returns the one it replaces, or nullptr if
    // the object is not created (or, for a bitmap, is selected in another
    // DC, or this DC draws on a surface it does not own); then nothing
    // changes. A DC's default objects live as long as the DC.
    CBitmap* SelectObject(CBitmap* pBitmap);
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);

    CBitmap* GetCurrentBitmap() const { return m_pBitmap; }
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }

    // Fills the rectangle with WHITENESS or BLACKNESS.
    virtual BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    // Copies nWidth × nHeight pixels from (xSrc, ySrc) of pSrcDC to (x, y),
    // with SRCCOPY or SRCPAINT (a per-channel OR).
    virtual BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        DWORD dwRop);
    // Closed polygon of nCount points: inside by the brush (odd-even rule at
    // pixel centres), outline by the pen.
    virtual BOOL Polygon(const POINT* lpPoints, int nCount);
    // Ellipse inside the box from (x1, y1) to (x2, y2), the right and bottom
    // edges excluded: outline by the pen, inside by the brush.
    virtual BOOL Ellipse(int x1, int y1, int x2, int y2);
    // Sets one pixel; returns the colour set, or CLR_INVALID outside.
    virtual COLORREF SetPixel(int x, int y, COLORREF crColor);
    // The colour of one pixel, or CLR_INVALID outside the surface.
    COLORREF GetPixel(int x, int y) const;

    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

protected:
    // A DC drawing onto a picture its owner keeps (for example a window's
    // on-screen image). The surface must outlive the DC's drawing; bitmaps
    // cannot be selected into such a DC.
    explicit CDC(QImage* pSurface);
    // Called after each drawing call with the area it may have changed
    // (not clipped to the surface).
    virtual void OnDrawn(const RECT& area);
    // Called before the owner's surface is drawn on or read, so that the
    // owner can make it ready.
    virtual void PrepareSurface() const {}
    // A block copy of the rectangle `from` of source (a complete picture) to
    // `to` on the surface: the owner may show source itself instead (true),
    // until the surface is next drawn on, where that covers all it shows.
    virtual bool ShowPicture(const QImage& source, const RECT& from, POINT to);
    // Ends the DC's painter on its surface (it begins again when needed),
    // so that others may paint there meanwhile.
    void EndPainting();

private:
    // The open painter on the surface (opened if need be), or nullptr.
    QPainter* Painter();
    // The surface with everything drawn on it so far, or nullptr.
    QImage* CompleteSurface() const;
    // The surface for drawing that the raster writes: nullptr when there is
    // none; *pDirect is false when it must be painted (by QPainter) instead.
    QImage* RasterSurface(bool* pDirect) const;
    // A raster call: kept for the bitmap, or drawn now on a surface.
    template <class Record>
    void DrawRaster(QImage* pSurface, Record record);
    bool IsMemoryDC() const { return m_pBitmap != nullptr; }
    // How far the pixels of a shape QPainter draws may reach beyond its
    // points or its box: half a wide pen, and the pixel that rounding its
    // edges may add.
    int PaintedReach() const;
    // Polygon by QPainter: wide pens, surfaces not written directly.
    bool PaintPolygon(const POINT* lpPoints, int nCount);
    void SetSurface(QImage* pSurface);
    void ReleaseBitmap(CBitmap* pBitmap);
    void InitDefaults();

    friend class CBitmap;

    QImage* m_pSurface = nullptr;
    std::unique_ptr<QPainter> m_pPainter;  // open while it paints
    CBitmap* m_pBitmap = nullptr;          // a memory DC's selected bitmap
    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
    CBitmap m_defaultBitmap;
    CPen m_defaultPen;
    CBrush m_defaultBrush;
};
