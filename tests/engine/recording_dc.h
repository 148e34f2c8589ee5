#pragma once
// A memory device context on its own bitmap that logs every PatBlt, BitBlt
// and Polygon call (with the pen and brush in use) before drawing it.

#include <functional>
#include <vector>

#include "platform/gdi.h"

struct DrawCall {
    enum Kind { kPatBlt, kBitBlt, kPolygon };
    Kind kind;
    const CDC* dc;              // the DC drawn into
    DWORD rop;                  // PatBlt and BitBlt
    const CDC* source;          // BitBlt
    int width, height;          // PatBlt and BitBlt
    std::vector<POINT> points;  // Polygon
    COLORREF pen, brush;        // Polygon
};

class RecordingDC : public CDC {
public:
    // A width × height bitmap; calls go to *log, which several DCs may share.
    RecordingDC(std::vector<DrawCall>* log, int width = 1, int height = 1) : _log(log) {
        _bmp.CreateCompatibleBitmap(nullptr, width, height);
        CreateCompatibleDC(nullptr);
        SelectObject(&_bmp);
    }

    // Called before each PatBlt is logged.
    std::function<void()> onPatBlt;

    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) override {
        if (onPatBlt) onPatBlt();
        _log->push_back({DrawCall::kPatBlt, this, rop, nullptr, w, h, {}, 0, 0});
        return CDC::PatBlt(x, y, w, h, rop);
    }
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) override {
        _log->push_back({DrawCall::kBitBlt, this, rop, src, w, h, {}, 0, 0});
        return CDC::BitBlt(x, y, w, h, src, xs, ys, rop);
    }
    BOOL Polygon(const POINT* points, int count) override {
        _log->push_back({DrawCall::kPolygon, this, 0, nullptr, 0, 0,
                         std::vector<POINT>(points, points + count), GetCurrentPen()->GetColor(),
                         GetCurrentBrush()->GetColor()});
        return CDC::Polygon(points, count);
    }

private:
    std::vector<DrawCall>* _log;
    CBitmap _bmp;
};

// The calls of one kind made into dc.
inline std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& log, DrawCall::Kind kind,
                                     const CDC* dc) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : log)
        if (c.kind == kind && c.dc == dc) out.push_back(c);
    return out;
}
