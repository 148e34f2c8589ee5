#pragma once
// The floor of the picture benchmarks: a minimal scan-line filler that paints
// the collected polygons straight into a QImage's rows: the inside odd-even
// at pixel centres in the brush colour, then the outline as one-pixel lines
// in the pen colour, everything clipped to the image.

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "bench/polygons.h"

namespace bench {

class ScanlineFiller {
public:
    explicit ScanlineFiller(QImage& image)
        : _bits(reinterpret_cast<QRgb*>(image.bits())),
          _stride(image.bytesPerLine() / int(sizeof(QRgb))),
          _width(image.width()),
          _height(image.height()) {}

    void Fill(QRgb colour) { std::fill_n(_bits, size_t(_stride) * _height, colour); }

    void Polygon(const Cell& cell, QRgb pen, QRgb brush) {
        FillInside(cell, brush);
        for (size_t k = 0; k < cell.size(); k++) Line(cell[k], cell[(k + 1) % cell.size()], pen);
    }

    // image |= source, pixel by pixel over the whole image.
    void Or(const QImage& source) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constBits());
        for (size_t k = 0, n = size_t(_stride) * _height; k < n; k++) _bits[k] |= from[k];
    }

    // The top-left width × height pixels of source, row by row.
    void Copy(const QImage& source, int width, int height) {
        for (int y = 0; y < height; y++)
            std::memcpy(Row(y), source.constScanLine(y), size_t(width) * sizeof(QRgb));
    }

    void Paint(const std::vector<Cell>& cells, QRgb pen, QRgb brush) {
        for (const Cell& c : cells) Polygon(c, pen, brush);
    }

private:
    QRgb* Row(int y) { return _bits + size_t(y) * _stride; }

    // The smallest integer not below x, for x well inside the int range.
    static int Ceiling(double x) {
        const int t = int(x);
        return t < x ? t + 1 : t;
    }

    // An edge that crosses the pixel centres of rows first .. last − 1,
    // at x on row first, then x + slope on each next row.
    struct Edge {
        int first, last;
        double x, slope;
    };

    void FillInside(const Cell& cell, QRgb brush) {
        Edge edges[5];
        int count = 0, top = _height, bottom = 0;
        for (size_t k = 0; k < cell.size(); k++) {
            QPoint a = cell[k], b = cell[(k + 1) % cell.size()];
            if (a.y() == b.y()) continue;
            if (a.y() > b.y()) std::swap(a, b);
            // Rows whose centre y + 0.5 lies in [a.y, b.y).
            Edge& e = edges[count];
            e.first = std::max(a.y(), 0);
            e.last = std::min(b.y(), _height);
            if (e.first >= e.last) continue;
            e.slope = double(b.x() - a.x()) / (b.y() - a.y());
            e.x = a.x() + (e.first + 0.5 - a.y()) * e.slope;
            top = std::min(top, e.first);
            bottom = std::max(bottom, e.last);
            count++;
        }
        for (int y = top; y < bottom; y++) {
            double crossings[5];
            int n = 0;
            for (int k = 0; k < count; k++) {
                Edge& e = edges[k];
                if (y < e.first || y >= e.last) continue;
                int at = n++;  // insertion keeps the few crossings sorted
                for (; at > 0 && crossings[at - 1] > e.x; at--) crossings[at] = crossings[at - 1];
                crossings[at] = e.x;
                e.x += e.slope;
            }
            for (int k = 0; k + 1 < n; k += 2) {
                // Pixels whose centres lie in [crossings[k], crossings[k + 1]).
                const int from = std::max(0, Ceiling(crossings[k] - 0.5));
                const int to = std::min(_width, Ceiling(crossings[k + 1] - 0.5));
                if (from < to) std::fill(Row(y) + from, Row(y) + to, brush);
            }
        }
    }

    // Bresenham's line from a to b, both ends included.
    void Line(QPoint a, QPoint b, QRgb pen) {
        const int dx = std::abs(b.x() - a.x()), dy = -std::abs(b.y() - a.y());
        const int sx = a.x() < b.x() ? 1 : -1, sy = a.y() < b.y() ? 1 : -1;
        int error = dx + dy, x = a.x(), y = a.y();
        for (;;) {
            if (x >= 0 && x < _width && y >= 0 && y < _height) Row(y)[x] = pen;
            if (x == b.x() && y == b.y()) return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

    QRgb* _bits;
    int _stride, _width, _height;
};

}  // namespace bench
