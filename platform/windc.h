#pragma once
// The device contexts of a window's client area. Both draw on the client
// area's picture (a window without one gets a DC that draws nothing).
//
// A client DC's block transfers (BitBlt, PatBlt: whole pictures and areas)
// reach the screen at once, together with everything it drew before them.
// Its small drawings (pixels, ellipses, polygons) are gathered and reach the
// screen with its next block transfer or when the DC is released, so that a
// grid of dots shows in one go rather than dot by dot. A client DC lives
// inside one message handler, so what it draws is on the screen before the
// next message is handled. What the paint DC of OnPaint draws, the paint
// event shows when OnPaint returns.
//
// A block transfer that covers the whole client area from a bitmap is not
// copied: the window shows the bitmap's picture itself until the client
// area is next drawn on (the bitmap's next drawing goes into a buffer of its
// own, so the window keeps what it was shown).

#include <QRect>

#include "platform/gdi.h"

class CWnd;
class ClientSurface;

// What the two DCs of a client area share.
class CWindowSurfaceDC : public CDC {
protected:
    explicit CWindowSurfaceDC(CWnd* pWnd);
    void PrepareSurface() const override;
    bool ShowPicture(const QImage& source, const RECT& from, POINT to) override;

    ClientSurface* m_pClient;
};

class CClientDC : public CWindowSurfaceDC {
public:
    explicit CClientDC(CWnd* pWnd);
    // Shows what is still to be shown.
    ~CClientDC() override;

    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) override;
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop) override;

protected:
    void OnDrawn(const RECT& area) override;

private:
    void ShowPending();

    QRect m_pending;  // drawn and not yet shown
};

class CPaintDC : public CWindowSurfaceDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};
