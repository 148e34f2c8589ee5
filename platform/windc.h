#pragma once
// The device contexts of a window's client area. Both draw on the client
// area's picture (a window without one gets a DC that draws nothing). What
// a client DC draws reaches the screen at once; what the paint DC of
// OnPaint draws, the paint event shows when OnPaint returns.

#include "platform/gdi.h"

class CWnd;
class ClientSurface;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);

protected:
    void OnDrawn(const QRect& area) override;

private:
    ClientSurface* m_pSurface;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};
