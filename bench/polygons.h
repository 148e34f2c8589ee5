#pragma once
// The floors of the picture benchmarks: the polygons a picture paints,
// collected without painting them, then painted with bare QPainter calls.

#include <QPainter>
#include <QPoint>
#include <array>
#include <vector>

#include "platform/gdi.h"

namespace bench {

using Cell = std::array<QPoint, 5>;

// A DC that keeps the polygons drawn into it and draws nothing.
class PolygonCollector : public CDC {
public:
    PolygonCollector() { CreateCompatibleDC(nullptr); }
    std::vector<Cell> cells;
    BOOL Polygon(const POINT* p, int n) override {
        Cell c;
        for (int k = 0; k < 5 && k < n; k++) c[k] = QPoint(p[k].x, p[k].y);
        cells.push_back(c);
        return TRUE;
    }
    BOOL PatBlt(int, int, int, int, DWORD) override { return TRUE; }
    BOOL BitBlt(int, int, int, int, CDC*, int, int, DWORD) override { return TRUE; }
};

// The cells as QPainter paints them: outline by a one-pixel pen, inside by
// the brush, odd-even.
inline void PaintCells(QPainter& p, const std::vector<Cell>& cells, QColor pen, QColor brush) {
    p.setPen(QPen(pen, 0));
    p.setBrush(brush);
    for (const Cell& c : cells) p.drawPolygon(c.data(), 5, Qt::OddEvenFill);
}

}  // namespace bench
