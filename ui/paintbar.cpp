/*
 * Supplies the Malowanie Barrier dialog's preview drawing, perspective projection and ring marks
 * to the shared BarrierDialog.
 */
#include "ui/paintbar.h"

#include "ui/offscreen.h"

PaintBarrierDialog::PaintBarrierDialog(PakietMalowanie* model, CWnd* pParent)
    : BarrierDialog(IDD_PAINT_BARRIER, model, pParent) {}

PaintBarrierDialog::~PaintBarrierDialog() { ReleaseResources(); }

// A new memory DC holds a black pen and a white brush: the mesh's colours.
void PaintBarrierDialog::Draw3D() {
    CClientDC client(this);
    OffscreenDCs preview(&client, Bitmaps());
    CDC* mem = preview[0];
    // The area is whitened first, so no earlier mesh stays under the new one.
    mem->PatBlt(0, 0, _areaW, _areaH, WHITENESS);
    QuadSweep(mem);
    client.BitBlt(_rect.left, _rect.top, _areaW, _areaH, mem, 0, 0, SRCCOPY);
}

Punkt PaintBarrierDialog::Project() {
    const double denominator = _z + 900.0;
    if (!(denominator > 0.0)) return BehindEyePoint();
    // Z = 900 gives k = 900 / 1800 = 0.5, so the point (100, 40) lands at (50, 20).
    const double k = 900.0 / denominator;
    return TruncatedPoint(k * _x, k * _y);
}

void PaintBarrierDialog::DrawMark(CDC* dc, int x, int y) {
    dc->Ellipse(x - 2, y - 2, x + 2, y + 2);
}
