// Window classes, system cursors and system colours.

#include <QPalette>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/wndclass_p.h"

namespace {

struct Registered {
    std::string name;
    WNDCLASS wndClass;
};

// Function-local static deque: it is built on first call, and push_back on a deque keeps
// references to earlier elements valid. So the name pointers returned by AfxRegisterWndClass and
// the class pointers returned by AfxFindWndClass stay usable after later registrations.
std::deque<Registered>& Classes() {
    static std::deque<Registered> classes;
    return classes;
}

// Handles are compared and printed as integers. Some handles hold small values rather than
// addresses: LoadCursor stores the cursor id itself, and AfxClassBackground reads a brush as a
// colour index plus one.
std::uintptr_t HandleValue(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Two classes count as the same when these four fields match, so registering identical attributes
// twice yields one entry and one name.
bool operator==(const WNDCLASS& a, const WNDCLASS& b) {
    return a.style == b.style && a.hCursor == b.hCursor && a.hbrBackground == b.hbrBackground &&
           a.hIcon == b.hIcon;
}

// Only the window and button-face indices have their own palette roles; every other index falls
// back to the palette's Window colour.
QColor SysColor(int nIndex, const QPalette& palette) {
    switch (nIndex) {
        case COLOR_WINDOW:
            return palette.color(QPalette::Base);
        case COLOR_BTNFACE:
            return palette.color(QPalette::Button);
        default:
            return palette.color(QPalette::Window);
    }
}

}  // namespace

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Reuse comes first: a linear scan returns the stored name of an entry whose four fields equal
    // the request.
    const WNDCLASS wanted{nClassStyle, hCursor, hbrBackground, hIcon};
    for (const Registered& r : Classes()) {
        if (r.wndClass == wanted) return r.name.c_str();
    }
    char name[96];
    // The name encodes the four values in hex, e.g. style 0x8 with three null handles gives
    // "Afx:8:0:0:0". snprintf truncates rather than overflows if a value is longer than expected.
    std::snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                  static_cast<unsigned long>(HandleValue(hCursor)),
                  static_cast<unsigned long>(HandleValue(hbrBackground)),
                  static_cast<unsigned long>(HandleValue(hIcon)));
    Classes().push_back({name, wanted});
    // The name is taken from the element in the deque, not from the local buffer, so the pointer
    // outlives this call.
    return Classes().back().name.c_str();
}

const WNDCLASS* AfxFindWndClass(LPCTSTR lpszClassName) {
    // A null name finds nothing; otherwise the match is by string equality against the generated
    // names.
    if (!lpszClassName) return nullptr;
    for (const Registered& r : Classes()) {
        if (r.name == lpszClassName) return &r.wndClass;
    }
    return nullptr;
}

HCURSOR LoadCursor(HINSTANCE hInstance, UINT nIDCursor) {
    // Only the arrow and up-arrow system cursors load, and only with a null instance; anything
    // else yields a null cursor.
    if (hInstance || (nIDCursor != IDC_ARROW && nIDCursor != IDC_UPARROW)) return nullptr;
    return reinterpret_cast<HCURSOR>(std::uintptr_t(nIDCursor));
}

QCursor AfxClassCursor(const WNDCLASS* pClass) {
    // A null class or a null cursor handle gives 0, which maps to the plain arrow.
    const std::uintptr_t id = pClass ? HandleValue(pClass->hCursor) : 0;
    return QCursor(id == IDC_UPARROW ? Qt::UpArrowCursor : Qt::ArrowCursor);
}

QColor AfxClassBackground(const CWnd* pWnd, const QWidget* pWidget) {
    const WNDCLASS* wndClass = pWnd ? pWnd->GetWndClass() : nullptr;
    // A brush value of 0 means the class names no colour. Otherwise it is a system colour index
    // plus one, so COLOR_WINDOW+1 becomes SysColor(COLOR_WINDOW), the palette's Base role.
    const std::uintptr_t brush = wndClass ? HandleValue(wndClass->hbrBackground) : 0;
    const QPalette palette = pWidget ? pWidget->palette() : QPalette();
    return brush ? SysColor(int(brush) - 1, palette) : palette.color(QPalette::Window);
}
