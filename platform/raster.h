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
#include <cstdint>
#include <memory>

#include "platform/wintypes.h"

namespace raster {

// The rows top ≤ y < bottom of a 32-bit image that a call may write: all of
// them, or one band, so that bands can be drawn apart (on other threads)
// and give the same pixels as the whole. A null band draws nothing.
struct Band {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0;
    int top = 0, bottom = 0;
    // This band cut to rows first ≤ y < end.
    Band Rows(int first, int end) const;
};

// The whole image as one band; the image is detached (made its own) here.
Band WholeImage(QImage& image);

struct Edge;

// Room for the edges of a polygon of more than eight points (fewer need
// none). A polygon call without one allocates its own; one reserved ahead
// lets a call on another thread run without allocating.
struct PolygonScratch {
    static constexpr int kInlinePoints = 8;

    PolygonScratch();
    ~PolygonScratch();
    PolygonScratch(PolygonScratch&&) noexcept;
    // Room for polygons of count points (none needed up to kInlinePoints).
    void Reserve(int count);

    std::unique_ptr<Edge[]> edges;
    std::unique_ptr<std::int64_t[]> crossings;
    int capacity = 0;
};

// Whether the image's pixels are 32-bit words into which an opaque QRgb is
// written as it stands (the formats these functions draw into).
bool CanDrawInto(const QImage& image);

// Paints every pixel whose centre (x + 0.5, y + 0.5) lies inside the closed
// polygon by the odd-even rule. A centre exactly on an edge counts as lying
// on the side away from the edge's upper end, as in QPainter's filler (which
// steps along an edge with its slope rounded toward zero); so polygons that
// share an edge share no pixel.
void FillPolygon(const Band& band, const POINT* points, int count, QRgb colour,
                 PolygonScratch* scratch = nullptr);

// Paints the line from a to b, both ends included: one pixel for each step
// along the longer axis, taken from the exact line as QPainter's cosmetic
// stroker takes it (QPainter differs by one pixel on some lines that meet a
// pixel border exactly). The pixels do not depend on which end comes first,
// so a line shared by two polygons is the same in both.
void DrawLine(const Band& band, POINT a, POINT b, QRgb colour);

// The polygon filled as by FillPolygon, then outlined by lines from each
// point to the next and from the last back to the first.
void DrawPolygon(const Band& band, const POINT* points, int count, QRgb fill, QRgb outline,
                 PolygonScratch* scratch = nullptr);

// Paints the rectangle, normalised first as QPainter::fillRect does.
void FillRect(const Band& band, const QRect& area, QRgb colour);

// Copies the rectangle `from` of source (a different image of the same
// format, rectangle inside it) to `to`, or ORs it with what is there, word
// by word (the colour channels by channel, for opaque pixels).
void CopyRect(const Band& band, QPoint to, const QImage& source, const QRect& from, bool orWith);

}  // namespace raster
