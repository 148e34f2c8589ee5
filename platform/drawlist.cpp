#include "platform/drawlist.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/pixelpool.h"

namespace {

// Pictures smaller than these are drawn in one piece: handing out bands
// costs more than it saves there (waking the threads, and a picture that
// stays in one core's cache from frame to frame loses that when spread over
// several). Fills and copies alone are cheap per pixel, so they share only
// much larger pictures than polygons do. Larger ones are cut into bands of
// at least kLeastBandRows rows, a few per thread, so that the threads
// finish together where the drawing crowds into some rows.
constexpr std::int64_t kLeastPixelsToShare = 128 * 1024;
constexpr std::int64_t kLeastPixelsToShareFillsAndCopies = 1024 * 1024;
constexpr int kLeastBandRows = 16;
constexpr int kBandsPerThread = 2;

int BandCount(const raster::Band& picture, bool withPolygons) {
    const int rows = picture.bottom - picture.top;
    const int threads = pixelpool::ThreadCount();
    const std::int64_t least =
        withPolygons ? kLeastPixelsToShare : kLeastPixelsToShareFillsAndCopies;
    if (threads <= 1 || std::int64_t(picture.width) * rows < least) return 1;
    return std::max(1, std::min(threads * kBandsPerThread, rows / kLeastBandRows));
}

constexpr QRgb kBlackPixel = 0xFF000000;  // ORed onto an opaque pixel, changes nothing

// Widens row y's touched columns of ground by first <= x < end, cut to its area.
void Touch(KnownGround& ground, int y, std::int64_t first, std::int64_t end) {
    first = std::max<std::int64_t>(first, ground.area.left());
    end = std::min<std::int64_t>(end, std::int64_t(ground.area.right()) + 1);
    if (first >= end) return;
    std::pair<int, int>& row = ground.touched[y - ground.area.top()];
    row.first = std::min(row.first, int(first));
    row.second = std::max(row.second, int(end));
}

// The rows of both the band and the ground's area that top <= y < bottom meets.
std::pair<int, int> RowsIn(const raster::Band& band, const KnownGround& ground, std::int64_t top,
                           std::int64_t bottom) {
    const std::int64_t first = std::max<std::int64_t>({top, band.top, ground.area.top()});
    const std::int64_t end =
        std::min<std::int64_t>({bottom, band.bottom, std::int64_t(ground.area.bottom()) + 1});
    return {int(first), int(std::max(first, end))};
}

}  // namespace

void KnownGround::SetUniform(const QRect& whole, QRgb c) {
    known = true;
    colour = c;
    area = whole;
    touched.assign(std::max(whole.height(), 0), {INT_MAX, INT_MIN});
}

DrawList::Call DrawList::Spanning(Kind kind, std::int64_t top, std::int64_t bottom,
                                  std::int64_t left, std::int64_t right) {
    Call call{};
    call.kind = kind;
    call.top = top;
    call.bottom = bottom;
    call.left = left;
    call.right = right;
    return call;
}

void DrawList::FillRect(const QRect& area, QRgb colour) {
    const QRect r = area.normalized();
    if (r.isEmpty()) return;
    // Every call kept so far is painted over. The picture itself is not
    // drawn into until Run, so what it is known to hold stays true.
    if (r.contains(m_picture)) Clear();
    Call call = Spanning(Kind::Fill, r.top(), std::int64_t(r.bottom()) + 1, r.left(),
                         std::int64_t(r.right()) + 1);
    call.colour = colour;
    call.rect = r;
    m_calls.push_back(call);
}

void DrawList::Polygon(const POINT* points, int count, QRgb fill, QRgb outline) {
    if (count <= 0) return;
    std::int64_t top = points[0].y, bottom = points[0].y, left = points[0].x, right = points[0].x;
    for (int k = 1; k < count; k++) {
        top = std::min<std::int64_t>(top, points[k].y);
        bottom = std::max<std::int64_t>(bottom, points[k].y);
        left = std::min<std::int64_t>(left, points[k].x);
        right = std::max<std::int64_t>(right, points[k].x);
    }
    Call call = Spanning(Kind::Polygon, top, bottom + 1, left, right + 1);
    call.colour = fill;
    call.outline = outline;
    call.firstPoint = int(m_points.size());
    call.pointCount = count;
    m_points.insert(m_points.end(), points, points + count);
    m_calls.push_back(call);
    m_mostPoints = std::max(m_mostPoints, count);
}

void DrawList::Copy(QPoint to, const QImage& source, const QRect& from, bool orWith,
                    const KnownGround* sourceGround) {
    if (from.isEmpty()) return;
    Call call =
        Spanning(orWith ? Kind::Or : Kind::Copy, to.y(), std::int64_t(to.y()) + from.height(),
                 to.x(), std::int64_t(to.x()) + from.width());
    call.rect = from;
    call.to = to;
    call.source = int(m_sources.size());
    m_sources.push_back(source);
    m_sourceGrounds.push_back(sourceGround);
    m_calls.push_back(call);
}

QRect DrawList::FirstFill() const {
    return !m_calls.empty() && m_calls.front().kind == Kind::Fill ? m_calls.front().rect : QRect();
}

bool DrawList::OrTouched(const raster::Band& band, const Call& call, KnownGround* next) const {
    const KnownGround* source = m_sourceGrounds[call.source];
    if (!source || !source->known || source->colour != kBlackPixel ||
        !source->area.contains(call.rect))
        return false;
    const QImage& image = m_sources[call.source];
    const int shift = call.to.x() - call.rect.left();
    const std::int64_t first = std::max<std::int64_t>(call.top, band.top);
    const std::int64_t end = std::min<std::int64_t>(call.bottom, band.bottom);
    for (std::int64_t y = first; y < end; y++) {
        const int sourceRow = int(y - call.to.y()) + call.rect.top();
        const std::pair<int, int>& touched = source->touched[sourceRow - source->area.top()];
        const int from = std::max(touched.first, call.rect.left());
        const int to = std::min(touched.second, call.rect.right() + 1);
        if (from >= to) continue;
        raster::CopyRect(band, QPoint(from + shift, int(y)), image,
                         QRect(from, sourceRow, to - from, 1), true);
        if (next && next->area.top() <= y && y <= next->area.bottom())
            Touch(*next, int(y), std::int64_t(from) + shift, std::int64_t(to) + shift);
    }
    return true;
}

void DrawList::RunBand(const raster::Band& band, raster::PolygonScratch* scratch,
                       const KnownGround* known, KnownGround* next) const {
    for (size_t k = 0; k < m_calls.size(); k++) {
        const Call& call = m_calls[k];
        if (call.bottom <= band.top || call.top >= band.bottom) continue;
        if (k == 0 && known) {
            const auto [first, end] = RowsIn(band, *known, call.top, call.bottom);
            for (int y = first; y < end; y++) {
                const std::pair<int, int>& touched = known->touched[y - known->area.top()];
                if (touched.first < touched.second)
                    raster::FillRect(band,
                                     QRect(touched.first, y, touched.second - touched.first, 1),
                                     call.colour);
            }
            continue;
        }
        if (call.kind == Kind::Or && OrTouched(band, call, k > 0 ? next : nullptr)) continue;
        if (k > 0 && next) {
            const auto [first, end] = RowsIn(band, *next, call.top, call.bottom);
            for (int y = first; y < end; y++) Touch(*next, y, call.left, call.right);
        }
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

void DrawList::Run(const raster::Band& picture, KnownGround* ground) {
    if (m_calls.empty() || !picture.bits) {
        Clear();
        return;
    }
    // What the picture holds after: the first call's colour over its area
    // but where later calls touch it, if the first call is a fill.
    const Call& first = m_calls.front();
    const QRect pictureRect(0, picture.top, picture.width, picture.bottom - picture.top);
    const bool repaintTouched = ground && ground->known && first.kind == Kind::Fill &&
                                first.colour == ground->colour &&
                                (first.rect & pictureRect) == ground->area;
    KnownGround after;
    if (ground && first.kind == Kind::Fill)
        after.SetUniform(first.rect & pictureRect, first.colour);

    const int bands = BandCount(picture, !m_points.empty());
    // Room for the largest polygon, made here so that no band allocates.
    std::vector<raster::PolygonScratch> scratch(bands);
    for (raster::PolygonScratch& s : scratch) s.Reserve(m_mostPoints);
    const int rows = picture.bottom - picture.top;
    pixelpool::Run(bands, [&](int b) {
        const int top = picture.top + int(std::int64_t(rows) * b / bands);
        const int end = picture.top + int(std::int64_t(rows) * (b + 1) / bands);
        RunBand(picture.Rows(top, end), &scratch[b], repaintTouched ? ground : nullptr,
                after.known ? &after : nullptr);
    });
    if (ground) *ground = std::move(after);
    Clear();
}

void DrawList::Clear() {
    m_calls.clear();
    m_points.clear();
    m_sources.clear();
    m_sourceGrounds.clear();
    m_mostPoints = 0;
}
