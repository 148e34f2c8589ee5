/*
 * Implements the net window's Barrier dialog. Its preview is a stereo pair drawn into two memory
 * bitmaps, using a perspective projection with a per-eye offset, and its marks are red dots. The
 * base template supplies the grid editing and QuadSweep. This file sets _eye before each sweep, so
 * that Project shifts every point for that eye.
 */
#include "ui/netbarri.h"

#include "ui/offscreen.h"

NetBarrierDialog::NetBarrierDialog(PakietSiatka3d* model, CWnd* pParent)
    : BarrierDialog(IDD_NET_BARRIER, model, pParent) {}

NetBarrierDialog::~NetBarrierDialog() { ReleaseResources(); }

void NetBarrierDialog::Draw3D() {
    CClientDC client(this);
    OffscreenDCs eyes(&client, Bitmaps());
    DrawStereo(eyes[0], eyes[1], &client);
}

// The pens and brushes live until both images are drawn.
void NetBarrierDialog::DrawStereo(CDC* left, CDC* right, CDC* screen) {
    left->PatBlt(0, 0, _areaW, _areaH, BLACKNESS);
    _eye = -15.0;
    CPen leftPen(PS_SOLID, 0, _pPakiet->_leftColor);
    CBrush leftBrush(_pPakiet->_leftFill);
    DrawImageWith(left, leftPen, leftBrush);
    right->PatBlt(0, 0, _areaW, _areaH, BLACKNESS);
    _eye = 15.0;
    CPen rightPen(PS_SOLID, 0, _pPakiet->_rightColor);
    CBrush rightBrush(_pPakiet->_rightFill);
    DrawImageWith(right, rightPen, rightBrush);
    // SRCPAINT ORs the left image into the right one. The black background adds nothing, so each
    // image's lines survive where the other has none.
    right->BitBlt(0, 0, _areaW, _areaH, left, 0, 0, SRCPAINT);
    // Only the right bitmap, which now holds the combined picture, is copied to the drawing area's
    // offset.
    screen->BitBlt(_rect.left, _rect.top, _areaW, _areaH, right, 0, 0, SRCCOPY);
}

void NetBarrierDialog::DrawImageWith(CDC* dc, CPen& pen, CBrush& brush) {
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    DrawImage(dc);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void NetBarrierDialog::DrawImage(CDC* dc) { QuadSweep(dc); }

Punkt NetBarrierDialog::Project() {
    // Worked example: with Z = 0, k = 2. With X = 10 and _eye = -15, the x coordinate is (10 - 15)
    // * 2 + 15 = 5.
    const double denominator = 1000.0 + _z;
    // Because the test is negated, a NaN denominator also ends up in BehindEyePoint.
    if (!(denominator > 0.0)) return BehindEyePoint();
    const double k = 2000.0 / denominator;
    return TruncatedPoint((_x + _eye) * k - _eye, k * _y);
}

void NetBarrierDialog::DrawMark(CDC* dc, int x, int y) {
    FillEllipse(dc, x - 2, y - 2, x + 2, y + 2, RGB(255, 0, 0), RGB(255, 0, 0));
}
