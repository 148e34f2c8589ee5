#pragma once
// The toolkit's side of platform/gdi.h, for the platform and its tests:
// what a bitmap holds, and pens and brushes as QPainter takes them.

#include <QBrush>
#include <QImage>
#include <QPen>

#include "platform/drawlist.h"
#include "platform/gdi.h"

// A bitmap's picture and the drawing still to be done into it.
struct BitmapPixels {
    // A picture of one colour throughout.
    explicit BitmapPixels(QImage picture);

    QImage image;
    // The buffer of an earlier picture, kept for reuse while someone else (a
    // window showing it) shares it.
    QImage spare;
    KnownGround ground, spareGround;  // what image and spare are known to hold
    DrawList pending;

    // Draws what is pending, so that the picture is complete.
    void Complete();
    // The picture is written other than through `pending`.
    void ForgetGround() { ground.Forget(); }

private:
    void TakeOwnBuffer();
};

BitmapPixels* AfxBitmapPixels(const CBitmap& bitmap);
// A bitmap's picture, complete; a null image for a bitmap not created.
const QImage& AfxBitmapImage(const CBitmap& bitmap);

QRgb AfxToQRgb(COLORREF colour);
// Width 0 and 1 are the same one-pixel cosmetic pen; wider pens have round
// ends and joins, as the window system draws them.
QPen AfxToQPen(const CPen& pen);
QBrush AfxToQBrush(const CBrush& brush);
