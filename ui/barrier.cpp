/*
 * Draws the filled dots used by the Barrier dialogs' grids.
 */
#include "ui/barrier.h"

void FillEllipse(CDC* dc, int x1, int y1, int x2, int y2, COLORREF fill, COLORREF outline) {
    CBrush brush;
    brush.CreateSolidBrush(fill);
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, outline);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Ellipse(x1, y1, x2, y2);
    // Putting back the old objects first means the DC no longer holds the pen and brush when they
    // are destroyed.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
