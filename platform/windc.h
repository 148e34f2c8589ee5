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

#include "platform/gdi.h"

class CWnd;
class ClientSurface;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    // Shows what is still to be shown.
    ~CClientDC() override;

    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) override;
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop) override;

protected:
    void OnDrawn(const QRect& area) override;

private:
    void ShowPending();

    ClientSurface* m_pSurface;
    QRect m_pending;  // drawn and not yet shown
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};
