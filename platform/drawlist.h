#pragma once
// Drawing kept in call order until a picture is next read (or until there
// is more of it than a few pictures hold), then done band by band on the
// pixel threads (platform/pixelpool.h). Every band takes every call, cut to
// its rows, so the pixels are those of drawing the calls one after the other
// into the whole picture, whatever the number of bands.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/raster.h"
#include "platform/wintypes.h"

// What a picture is known to hold: inside `area`, `colour` everywhere
// except, on each row, the columns that calls since may have touched. A
// fill of that colour over that area then repaints only those, and an OR of
// such a picture on black ORs only those.
struct KnownGround {
    bool known = false;
    QRgb colour = 0;
    QRect area;
    // Per row of area: the columns first <= x < end (none where first >= end).
    std::vector<std::pair<int, int>> touched;

    // All of area holds colour.
    void SetUniform(const QRect& whole, QRgb c);
    void Forget() { known = false; }
};

class DrawList {
public:
    // What a list keeps until Run: its calls, the points of its polygons and
    // the source pictures of its copies.
    struct Counts {
        int calls;
        int points;
        int sources;
    };
    // A list holding more than any one of these is Full and should be Run:
    // the memory it keeps, and the work a read of the picture waits for, then
    // stay within a few of the program's pictures (one fill, ~2,400 cells of
    // 5 points and at most one OR), none of which reaches them alone.
    static constexpr int kMostCalls = 8192;
    static constexpr int kMostPoints = 32768;
    static constexpr int kMostSources = 4;

    DrawList() = default;
    // A list for a picture of that size: a fill over all of it drops every
    // call kept before it, which it paints over.
    explicit DrawList(QSize picture) : m_picture(QPoint(0, 0), picture) {}

    bool Empty() const { return m_calls.empty(); }
    Counts Held() const {
        return {int(m_calls.size()), int(m_points.size()), int(m_sources.size())};
    }
    bool Full() const {
        return m_calls.size() > kMostCalls || m_points.size() > kMostPoints ||
               m_sources.size() > kMostSources;
    }

    void FillRect(const QRect& area, QRgb colour);
    // The polygon filled, then outlined with a one-pixel pen.
    void Polygon(const POINT* points, int count, QRgb fill, QRgb outline);
    // `from` of source (another picture, which keeps its pixels until Run)
    // copied to `to`, or ORed with what is there. sourceGround, if given, is
    // what source is known to hold, until Run.
    void Copy(QPoint to, const QImage& source, const QRect& from, bool orWith,
              const KnownGround* sourceGround = nullptr);

    // The area the first call paints over whatever was there (empty when
    // the first call is no fill): the picture's old pixels matter only
    // outside it.
    QRect FirstFill() const;
    // Draws every call into the picture, then empties the list. ground, if
    // given, is what the picture is known to hold, and afterwards what it
    // holds then.
    void Run(const raster::Band& picture, KnownGround* ground = nullptr);
    void Clear();

private:
    enum class Kind : std::uint8_t { Fill, Polygon, Copy, Or };
    struct Call {
        Kind kind;
        std::int64_t top, bottom;  // the rows it may touch: top <= y < bottom
        std::int64_t left, right;  // and the columns: left <= x < right
        QRgb colour;               // fill
        QRgb outline;
        int firstPoint, pointCount;  // in m_points
        QRect rect;                  // Fill: the area; Copy, Or: the source rectangle
        QPoint to;                   // Copy, Or
        int source;                  // Copy, Or: index in m_sources
    };

    // A call of the kind touching rows top <= y < bottom and columns
    // left <= x < right; its other fields zero.
    static Call Spanning(Kind kind, std::int64_t top, std::int64_t bottom, std::int64_t left,
                         std::int64_t right);
    // The pixels of one band. With `known`, the first call (a fill of the
    // known colour over its area) repaints only what was touched; `next`
    // gathers what the calls after the first touch.
    void RunBand(const raster::Band& band, raster::PolygonScratch* scratch,
                 const KnownGround* known, KnownGround* next) const;
    // The OR of a call whose source is black but where it was touched.
    bool OrTouched(const raster::Band& band, const Call& call, KnownGround* next) const;

    QRect m_picture;  // empty when not known
    std::vector<Call> m_calls;
    std::vector<POINT> m_points;
    std::vector<QImage> m_sources;
    std::vector<const KnownGround*> m_sourceGrounds;
    int m_mostPoints = 0;
};
