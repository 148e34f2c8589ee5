#include "platform/drawlist.h"

#include <algorithm>
#include <memory>

#include "platform/pixelpool.h"

namespace {

// Pictures smaller than this are drawn in one piece: handing out bands
// would cost more than it saves.
constexpr std::int64_t kLeastPixelsToShare = 64 * 1024;
// Bands of at least this many rows, a few per thread so that the threads
// finish together where the drawing crowds into some rows.
constexpr int kLeastBandRows = 16;
constexpr int kBandsPerThread = 3;

int BandCount(const raster::Band& picture) {
    const int rows = picture.bottom - picture.top;
    const int threads = pixelpool::ThreadCount();
    if (threads <= 1 || std::int64_t(picture.width) * rows < kLeastPixelsToShare) return 1;
    return std::max(1, std::min(threads * kBandsPerThread, rows / kLeastBandRows));
}

}  // namespace

void DrawList::FillRect(const QRect& area, QRgb colour) {
    const QRect r = area.normalized();
    if (r.isEmpty()) return;
    m_calls.push_back(
        {Kind::Fill, r.top(), std::int64_t(r.bottom()) + 1, colour, 0, 0, 0, r, {}, 0});
}

void DrawList::Polygon(const POINT* points, int count, QRgb fill, QRgb outline) {
    if (count <= 0) return;
    std::int64_t top = points[0].y, bottom = points[0].y;
    for (int k = 1; k < count; k++) {
        top = std::min<std::int64_t>(top, points[k].y);
        bottom = std::max<std::int64_t>(bottom, points[k].y);
    }
    const int first = int(m_points.size());
    m_points.insert(m_points.end(), points, points + count);
    m_calls.push_back({Kind::Polygon, top, bottom + 1, fill, outline, first, count, {}, {}, 0});
    m_mostPoints = std::max(m_mostPoints, count);
}

void DrawList::Copy(QPoint to, const QImage& source, const QRect& from, bool orWith) {
    if (from.isEmpty()) return;
    m_sources.push_back(source);
    m_calls.push_back({orWith ? Kind::Or : Kind::Copy, to.y(), std::int64_t(to.y()) + from.height(),
                       0, 0, 0, 0, from, to, int(m_sources.size()) - 1});
}

QRect DrawList::FirstFill() const {
    return !m_calls.empty() && m_calls.front().kind == Kind::Fill ? m_calls.front().rect : QRect();
}

void DrawList::RunBand(const raster::Band& band, raster::PolygonScratch* scratch) const {
    for (const Call& call : m_calls) {
        if (call.bottom <= band.top || call.top >= band.bottom) continue;
        switch (call.kind) {
            case Kind::Fill:
                raster::FillRect(band, call.rect, call.colour);
                break;
            case Kind::Polygon:
                raster::DrawPolygon(band, &m_points[call.firstPoint], call.pointCount, call.colour,
                                    call.outline, scratch);
                break;
            case Kind::Copy:
            case Kind::Or:
                raster::CopyRect(band, call.to, m_sources[call.source], call.rect,
                                 call.kind == Kind::Or);
                break;
        }
    }
}

void DrawList::Run(const raster::Band& picture) {
    if (!m_calls.empty() && picture.bits) {
        const int bands = BandCount(picture);
        // Room for the largest polygon, made here so that no band allocates.
        std::vector<raster::PolygonScratch> scratch(bands);
        for (raster::PolygonScratch& s : scratch) s.Reserve(m_mostPoints);
        const int rows = picture.bottom - picture.top;
        pixelpool::Run(bands, [&](int b) {
            const int first = picture.top + int(std::int64_t(rows) * b / bands);
            const int end = picture.top + int(std::int64_t(rows) * (b + 1) / bands);
            RunBand(picture.Rows(first, end), &scratch[b]);
        });
    }
    Clear();
}

void DrawList::Clear() {
    m_calls.clear();
    m_points.clear();
    m_sources.clear();
    m_mostPoints = 0;
}
