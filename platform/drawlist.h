#pragma once
// Drawing kept in call order until a picture is next read, then done band
// by band on the pixel threads (platform/pixelpool.h). Every band takes
// every call, cut to its rows, so the pixels are those of drawing the calls
// one after the other into the whole picture, whatever the number of bands.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

#include "platform/raster.h"
#include "platform/wintypes.h"

class DrawList {
public:
    bool Empty() const { return m_calls.empty(); }

    void FillRect(const QRect& area, QRgb colour);
    // The polygon filled, then outlined with a one-pixel pen.
    void Polygon(const POINT* points, int count, QRgb fill, QRgb outline);
    // `from` of source (another picture, which keeps its pixels until Run)
    // copied to `to`, or ORed with what is there.
    void Copy(QPoint to, const QImage& source, const QRect& from, bool orWith);

    // The area the first call paints over whatever was there (empty when
    // the first call is no fill): the picture's old pixels matter only
    // outside it.
    QRect FirstFill() const;
    // Draws every call into the picture, then empties the list.
    void Run(const raster::Band& picture);
    void Clear();

private:
    enum class Kind : std::uint8_t { Fill, Polygon, Copy, Or };
    struct Call {
        Kind kind;
        std::int64_t top, bottom;  // the rows it may touch: top <= y < bottom
        QRgb colour;               // fill
        QRgb outline;
        int firstPoint, pointCount;  // in m_points
        QRect rect;                  // Fill: the area; Copy, Or: the source rectangle
        QPoint to;                   // Copy, Or
        int source;                  // Copy, Or: index in m_sources
    };

    void RunBand(const raster::Band& band, raster::PolygonScratch* scratch) const;

    std::vector<Call> m_calls;
    std::vector<POINT> m_points;
    std::vector<QImage> m_sources;
    int m_mostPoints = 0;
};
