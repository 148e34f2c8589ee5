#pragma once
// Drawing straight into the rows of a 32-bit QImage, clipped to the image:
// polygons filled scan line by scan line by the odd-even rule at pixel
// centres, one-pixel lines by an integer (Bresenham) line algorithm, filled
// rectangles and block copies. The pixels are those QPainter draws with a
// solid brush and a cosmetic pen, up to one-pixel shifts of some lines.
//
// Points may lie anywhere in the int range: the edge arithmetic is exact and
// cannot overflow, and the work done depends on the image's size, not on how
// far outside it the points lie.

#include <QImage>
#include <QPoint>
#include <QRect>

#include "platform/wintypes.h"

namespace raster {

// Whether the image's pixels are 32-bit words into which an opaque QRgb is
// written as it stands (the formats these functions draw into).
bool CanDrawInto(const QImage& image);

// Paints every pixel whose centre (x + 0.5, y + 0.5) lies inside the closed
// polygon by the odd-even rule. A centre exactly on an edge counts as lying
// on the side away from the edge's upper end, as in QPainter's filler (which
// steps along an edge with its slope rounded toward zero); so polygons that
// share an edge share no pixel.
void FillPolygon(QImage& image, const POINT* points, int count, QRgb colour);

// Paints the line from a to b, both ends included: one pixel for each step
// along the longer axis, taken from the exact line as QPainter's cosmetic
// stroker takes it (QPainter differs by one pixel on some lines that meet a
// pixel border exactly). The pixels do not depend on which end comes first,
// so a line shared by two polygons is the same in both.
void DrawLine(QImage& image, POINT a, POINT b, QRgb colour);

// The polygon filled as by FillPolygon, then outlined by lines from each
// point to the next and from the last back to the first.
void DrawPolygon(QImage& image, const POINT* points, int count, QRgb fill, QRgb outline);

// Paints the rectangle, normalised first as QPainter::fillRect does.
void FillRect(QImage& image, const QRect& area, QRgb colour);

// Copies the rectangle `from` of source (a different image of the same
// format, rectangle inside it) to `to` in image, or ORs it with what is
// there, word by word (the colour channels by channel, for opaque pixels).
void CopyRect(QImage& image, QPoint to, const QImage& source, const QRect& from, bool orWith);

}  // namespace raster
