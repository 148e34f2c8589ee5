#pragma once
// Comparing the device contexts' own polygon drawing with QPainter's.
//
// Two pictures of the same size are the same up to one-pixel shifts of lines
// when few pixels are differences: a pixel of either picture is a difference
// if no pixel of the other within one pixel (its own place and the eight
// around it) has its colour. At most 1 pixel in 2,000 may be one.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/wintypes.h"

namespace picture_match {

// The pixels of `a` whose colour `b` has nowhere within one pixel.
inline std::vector<QPoint> Unmatched(const QImage& a, const QImage& b) {
    std::vector<QPoint> out;
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; y++) {
        const QRgb* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < w; x++) {
            bool found = false;
            for (int v = std::max(y - 1, 0); v <= std::min(y + 1, h - 1) && !found; v++) {
                const QRgb* other = reinterpret_cast<const QRgb*>(b.constScanLine(v));
                for (int u = std::max(x - 1, 0); u <= std::min(x + 1, w - 1) && !found; u++)
                    found = other[u] == row[x];
            }
            if (!found) out.emplace_back(x, y);
        }
    }
    return out;
}

// The pixels in which two pictures differ exactly; all of them when their
// sizes differ.
inline int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); y++) {
        for (int x = 0; x < a.width(); x++) count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

// The differences of both pictures (32-bit, same size).
inline int Differences(const QImage& a, const QImage& b) {
    return int(Unmatched(a, b).size() + Unmatched(b, a).size());
}

// Succeeds when at most 1 pixel in 2,000 is a difference.
inline ::testing::AssertionResult SameUpToLineShifts(const QImage& ours, const QImage& qpainter) {
    if (ours.size() != qpainter.size())
        return ::testing::AssertionFailure() << "the pictures differ in size";
    const QImage a = ours.convertToFormat(QImage::Format_RGB32);
    const QImage b = qpainter.convertToFormat(QImage::Format_RGB32);
    const std::vector<QPoint> ourOwn = Unmatched(a, b), theirOwn = Unmatched(b, a);
    const long differences = long(ourOwn.size() + theirOwn.size());
    const long pixels = long(a.width()) * a.height();
    if (differences * 2000 <= pixels) return ::testing::AssertionSuccess();
    std::ostringstream where;
    for (size_t k = 0; k < ourOwn.size() && k < 10; k++)
        where << " (" << ourOwn[k].x() << ", " << ourOwn[k].y() << ")";
    for (size_t k = 0; k < theirOwn.size() && k < 10; k++)
        where << " QPainter's (" << theirOwn[k].x() << ", " << theirOwn[k].y() << ")";
    return ::testing::AssertionFailure() << differences << " differences in " << pixels
                                         << " pixels, more than 1 in 2000:" << where.str();
}

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A closed polygon with the pen and brush it is drawn with.
struct Shape {
    std::vector<POINT> points;
    COLORREF pen, brush;
};

// The shapes painted in order over the picture `image` as the device
// contexts painted them before drawing polygons themselves: aliased
// QPainter, a cosmetic pen, a solid brush, odd-even fill.
inline QImage PaintedByQPainter(QImage image, const std::vector<Shape>& shapes) {
    {
        QPainter painter(&image);
        std::vector<QPoint> q;
        for (const Shape& s : shapes) {
            q.clear();
            for (const POINT& p : s.points) q.emplace_back(p.x, p.y);
            painter.setPen(QPen(ToQColor(s.pen), 0));
            painter.setBrush(ToQColor(s.brush));
            painter.drawPolygon(q.data(), int(q.size()), Qt::OddEvenFill);
        }
    }
    return image;
}

}  // namespace picture_match
