#include "platform/raster.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace raster {

namespace {

using std::int64_t;

// A quotient rounded toward minus infinity, and its remainder (0 ≤ r < d).
struct Division {
    int64_t quotient;
    int64_t remainder;
};

template <class Int>
Division DivideFloor(Int n, int64_t d) {
    if (0 <= n && n < d) return {0, int64_t(n)};  // most lines: no division at all
    Int q = n / d, r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    return {int64_t(q), int64_t(r)};
}

// floor((a·b + c) / d) for d > 0. Every quotient asked for here is a pixel
// coordinate or a step count, so it fits 64 bits; a·b + c need not (points
// near both ends of the int range), and is then formed in 128 bits.
Division FloorOfProductSum(int64_t a, int64_t b, int64_t c, int64_t d) {
    int64_t product, sum;
    if (!__builtin_mul_overflow(a, b, &product) && !__builtin_add_overflow(product, c, &sum))
        return DivideFloor(sum, d);
    return DivideFloor(__int128(a) * b + c, d);
}

// floor((a·i + c) / d) for i = first, first + 1, …, one step at a time
// without dividing (d > 0).
class FloorSteps {
public:
    FloorSteps() = default;
    FloorSteps(int64_t a, int64_t c, int64_t d, int64_t first) : _divisor(d) {
        const Division start = FloorOfProductSum(a, first, c, d);
        value = start.quotient;
        _remainder = start.remainder;
        const Division step = DivideFloor(a, d);
        _stepValue = step.quotient;
        _stepRemainder = step.remainder;
    }

    // Moves to the next i. Whether the remainder wraps follows the slope's
    // digits and is hard to predict, so it is a mask rather than a branch.
    void Advance() {
        _remainder += _stepRemainder;
        const int64_t wraps = -int64_t(_remainder >= _divisor);  // all ones or zero
        _remainder -= _divisor & wraps;
        value += _stepValue - wraps;
    }

    int64_t value = 0;

private:
    int64_t _divisor = 1;
    int64_t _remainder = 0;                      // 0 ≤ _remainder < _divisor
    int64_t _stepValue = 0, _stepRemainder = 0;  // a = _stepValue·d + _stepRemainder
};

QRgb* Row(const Band& band, int64_t y) {
    return reinterpret_cast<QRgb*>(band.bits + y * band.bytesPerLine);
}

// ---- polygon fill ----

}  // namespace

// One non-horizontal edge, from top to bottom, as the scan meets it. On row
// y, with t = y − top.y, it crosses the row's centre line at
// X = top.x + (t + 0.5)·dx / dy. The first pixel whose centre x + 0.5 lies
// right of X is top.x + floor((2dx·t + dx + dy) / 2dy); where dx > 0 a centre
// on X counts as right of it too, which takes 1 off the dividend.
struct Edge {
    int64_t firstRow, endRow;  // rows firstRow ≤ y < endRow (clipped to the image)
    int64_t left;              // top.x
    FloorSteps column;         // of the current row, relative to left
};

namespace {

// The edge from a to b as the scan of rows top … bottom − 1 meets it; false
// if it is horizontal or crosses none of those rows.
bool MakeEdge(POINT a, POINT b, int64_t top, int64_t bottom, Edge* edge) {
    if (a.y == b.y) return false;
    if (a.y > b.y) std::swap(a, b);
    const int64_t firstRow = std::max<int64_t>(a.y, top), endRow = std::min<int64_t>(b.y, bottom);
    if (firstRow >= endRow) return false;
    const int64_t dx = int64_t(b.x) - a.x, dy = int64_t(b.y) - a.y;
    *edge = {firstRow, endRow, a.x,
             FloorSteps(2 * dx, dx + dy - (dx > 0 ? 1 : 0), 2 * dy, firstRow - a.y)};
    return true;
}

// Paints the pixels first ≤ x < end of one row, clipped to the row.
void FillSpan(QRgb* row, int64_t width, int64_t first, int64_t end, QRgb colour) {
    first = std::max<int64_t>(first, 0);
    end = std::min<int64_t>(end, width);
    if (first < end) std::fill(row + first, row + end, colour);
}

// Sorts the crossings of one row: mostly two, so insertion is quickest.
void SortCrossings(int64_t* crossings, int n) {
    if (n > 8) return std::sort(crossings, crossings + n);
    for (int k = 1; k < n; k++) {
        const int64_t value = crossings[k];
        int j = k;
        for (; j > 0 && value < crossings[j - 1]; j--) crossings[j] = crossings[j - 1];
        crossings[j] = value;
    }
}

// Fills the rows the edges cross, pairing their crossings left to right.
// crossings has room for one per edge.
void FillRows(const Band& band, Edge* edges, int edgeCount, int64_t* crossings, QRgb colour) {
    int64_t firstRow = edges[0].firstRow, endRow = edges[0].endRow;
    for (int e = 1; e < edgeCount; e++) {
        firstRow = std::min(firstRow, edges[e].firstRow);
        endRow = std::max(endRow, edges[e].endRow);
    }
    for (int64_t y = firstRow; y < endRow; y++) {
        int n = 0;
        for (int e = 0; e < edgeCount; e++) {
            Edge& edge = edges[e];
            if (y < edge.firstRow || y >= edge.endRow) continue;
            crossings[n++] = edge.left + edge.column.value;
            edge.column.Advance();
        }
        SortCrossings(crossings, n);
        QRgb* row = Row(band, y);
        for (int k = 0; k + 1 < n; k += 2)
            FillSpan(row, band.width, crossings[k], crossings[k + 1], colour);
    }
}

void Fill(const Band& band, const POINT* points, int count, QRgb colour, PolygonScratch* scratch) {
    if (count < 3) return;
    constexpr int kInline = PolygonScratch::kInlinePoints;
    Edge inlineEdges[kInline];
    int64_t inlineCrossings[kInline];
    PolygonScratch own;
    Edge* edges = inlineEdges;
    int64_t* crossings = inlineCrossings;
    if (count > kInline) {
        if (!scratch || scratch->capacity < count) scratch = &own;
        scratch->Reserve(count);
        edges = scratch->edges.get();
        crossings = scratch->crossings.get();
    }
    int edgeCount = 0;
    for (int k = 0; k < count; k++) {
        const POINT& next = points[k + 1 < count ? k + 1 : 0];
        if (MakeEdge(points[k], next, band.top, band.bottom, &edges[edgeCount])) edgeCount++;
    }
    if (edgeCount > 0) FillRows(band, edges, edgeCount, crossings, colour);
}

// ---- lines ----

// Paints the pixel at (x, y) if it lies in the band.
void PaintPoint(const Band& band, int64_t x, int64_t y, QRgb colour) {
    if (x >= 0 && y >= band.top && x < band.width && y < band.bottom) Row(band, y)[x] = colour;
}

void Line(const Band& band, POINT a, POINT b, QRgb colour) {
    // Along the major axis in increasing order: x, or y for a steep line
    // (then the two axes are swapped in what follows).
    int64_t x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int64_t n = x1 - x0;
    if (n == 0) return PaintPoint(band, a.x, a.y, colour);
    // The band's columns and rows, as ranges of the major and minor axes.
    const int64_t majorMin = steep ? band.top : 0,
                  majorMax = steep ? band.bottom - 1 : band.width - 1;
    const int64_t minorMin = steep ? 0 : band.top,
                  minorMax = steep ? band.width - 1 : band.bottom - 1;

    // Step i paints major x0 + i and minor y0 ± k(i), k(i) = floor((2m·i + c) / 2n),
    // where m = |y1 − y0|. As the minor grows, c = m − 1: the pixel holding the
    // line halfway through the step, one on a pixel border taking the pixel
    // before it. As it shrinks, c = 2n − 1: k(i) = ceil(i·m / n), the pixel
    // holding the line at the start of the step.
    const int64_t m = std::abs(y1 - y0), sign = y1 < y0 ? -1 : 1;
    const int64_t a2 = 2 * m, d2 = 2 * n;
    const int64_t c = sign < 0 ? d2 - 1 : std::max<int64_t>(m - 1, 0);
    // Offsets lo … hi keep the minor in the band (all of them, for a line
    // that stays in it); steps first … last keep both.
    const int64_t lo = std::max<int64_t>(0, sign > 0 ? minorMin - y0 : y0 - minorMax);
    const int64_t hi = std::min(m, sign > 0 ? minorMax - y0 : y0 - minorMin);
    if (lo > hi) return;
    int64_t first = std::max<int64_t>(0, majorMin - x0), last = std::min(n, majorMax - x0);
    if (m > 0 && (lo > 0 || hi < m)) {
        // k(i) ≥ lo from i = ceil((lo·2n − c) / 2m); k(i) ≤ hi up to
        // i = floor(((hi + 1)·2n − c − 1) / 2m).
        first = std::max(first, FloorOfProductSum(lo, d2, a2 - 1 - c, a2).quotient);
        last = std::min(last, FloorOfProductSum(hi + 1, d2, -c - 1, a2).quotient);
    }
    if (first > last) return;

    // Bresenham's stepping: k(i) grows by one whenever the remainder of
    // (2m·i + c) / 2n reaches 2n (2m ≤ 2n, so never by more); a mask, as in
    // FloorSteps::Advance.
    const Division start = FloorOfProductSum(a2, first, c, d2);
    const int64_t major = x0 + first, minor = y0 + sign * start.quotient;
    const int64_t column = steep ? minor : major, row = steep ? major : minor;
    const int64_t majorStride = steep ? band.bytesPerLine : int64_t(sizeof(QRgb));
    const int64_t minorStride = sign * (steep ? int64_t(sizeof(QRgb)) : band.bytesPerLine);
    uchar* pixel = band.bits + row * band.bytesPerLine + column * int64_t(sizeof(QRgb));
    int64_t remainder = start.remainder;
    for (int64_t i = first;; i++) {
        *reinterpret_cast<QRgb*>(pixel) = colour;
        if (i == last) break;
        remainder += a2;
        const int64_t wraps = -int64_t(remainder >= d2);
        remainder -= d2 & wraps;
        pixel += majorStride + (minorStride & wraps);
    }
}

}  // namespace

PolygonScratch::PolygonScratch() = default;
PolygonScratch::~PolygonScratch() = default;
PolygonScratch::PolygonScratch(PolygonScratch&&) noexcept = default;

void PolygonScratch::Reserve(int count) {
    if (count <= kInlinePoints || count <= capacity) return;
    edges = std::make_unique<Edge[]>(count);
    crossings = std::make_unique<int64_t[]>(count);
    capacity = count;
}

Band WholeImage(QImage& image) {
    if (image.isNull()) return Band{};
    uchar* bits = image.bits();
    if (!bits) return Band{};
    return Band{bits, image.bytesPerLine(), image.width(), 0, image.height()};
}

Band Band::Rows(int first, int end) const {
    Band band = *this;
    band.top = std::max(top, first);
    band.bottom = std::min(bottom, end);
    return band;
}

bool CanDrawInto(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            return true;
        default:
            return false;
    }
}

void FillPolygon(const Band& band, const POINT* points, int count, QRgb colour,
                 PolygonScratch* scratch) {
    if (band.bits) Fill(band, points, count, colour, scratch);
}

void DrawLine(const Band& band, POINT a, POINT b, QRgb colour) {
    if (band.bits) Line(band, a, b, colour);
}

void DrawPolygon(const Band& band, const POINT* points, int count, QRgb fill, QRgb outline,
                 PolygonScratch* scratch) {
    if (!band.bits) return;
    Fill(band, points, count, fill, scratch);
    for (int k = 0; k < count; k++)
        Line(band, points[k], points[k + 1 < count ? k + 1 : 0], outline);
}

void FillRect(const Band& band, const QRect& area, QRgb colour) {
    const QRect clipped =
        area.normalized() & QRect(0, band.top, band.width, band.bottom - band.top);
    if (clipped.isEmpty() || !band.bits) return;
    for (int y = clipped.top(); y <= clipped.bottom(); y++)
        FillSpan(Row(band, y), band.width, clipped.left(), clipped.right() + 1, colour);
}

void CopyRect(const Band& band, QPoint to, const QImage& source, const QRect& from, bool orWith) {
    // The part of the target in the band, and the source pixels that land there.
    const QRect target =
        QRect(to, from.size()) & QRect(0, band.top, band.width, band.bottom - band.top);
    if (target.isEmpty() || !band.bits) return;
    const QPoint start = from.topLeft() + (target.topLeft() - to);
    for (int y = 0; y < target.height(); y++) {
        QRgb* out = Row(band, target.top() + y) + target.left();
        const QRgb* in =
            reinterpret_cast<const QRgb*>(source.constScanLine(start.y() + y)) + start.x();
        if (orWith) {
            for (int x = 0; x < target.width(); x++) out[x] |= in[x];
        } else {
            std::copy(in, in + target.width(), out);
        }
    }
}

}  // namespace raster
