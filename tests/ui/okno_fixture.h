#pragma once
// A simulation window of either kind, opened from the menu as the user opens
// it, and what tells the two kinds apart in the tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/app_fixture.h"
#include "ui/malowani.h"
#include "ui/siatka3d.h"

// The ids of a kind's Options commands.
struct Commands {
    UINT go, stop, show, fast, slow, barrier;
};

struct PaintKind {
    using Window = Malowanie;
    static constexpr const char* kTitle = "Malowanie";
    static constexpr const char* kCaption = "MDI:Malowanie";
    static constexpr UINT kNew = ID_NEW_PAINT;
    static constexpr int kButton = 0;  // its toolbar button
    static constexpr Commands kCommand{ID_PAINT_GO,   ID_PAINT_STOP, ID_PAINT_SHOW,
                                       ID_PAINT_FAST, ID_PAINT_SLOW, ID_PAINT_BARRIER};
    static QStringList Options() {
        return {"Go", "Stop", "Show", "-", "Fast", "Slow", "-", "Barrier"};
    }
    // A colour that every picture shows on a few hundred pixels at least.
    static constexpr COLORREF kInk = RGB(0, 0, 0);
    // The window's bitmaps, and the one that its paint copies.
    static std::vector<CBitmap*> Bitmaps(Window* w) { return {&w->_bmp}; }
    static CBitmap& Shown(Window* w) { return w->_bmp; }
};

struct NetKind {
    using Window = Siatka3d;
    static constexpr const char* kTitle = "Siatka3d";
    static constexpr const char* kCaption = "MDI:Siatka3d";
    static constexpr UINT kNew = ID_NEW_NET;
    static constexpr int kButton = 1;
    static constexpr Commands kCommand{ID_NET_GO,   ID_NET_STOP, ID_NET_SHOW,
                                       ID_NET_FAST, ID_NET_SLOW, ID_NET_BARRIER};
    static QStringList Options() {
        return {"Go", "Stop", "Show", "-", "Fast", "Slow", "-", "Colors", "-", "Barrier"};
    }
    static constexpr COLORREF kInk = RGB(255, 0, 0);  // the left eye's lines
    static std::vector<CBitmap*> Bitmaps(Window* w) { return {&w->_bmpL, &w->_bmpR}; }
    static CBitmap& Shown(Window* w) { return w->_bmpR; }
};

// The typed tests' names: Okno/Malowanie, Okno/Siatka3d.
struct KindName {
    template <class Kind>
    static std::string GetName(int) {
        return Kind::kTitle;
    }
};

template <class Kind>
class WindowFixture : public AppFixture {
protected:
    using Window = typename Kind::Window;

    // A new window of the kind, active and on the screen.
    Window* open() {
        EXPECT_TRUE(choose("&File", Kind::kNew));
        Window* w = active<Window>();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(client(w)));
        }
        return w;
    }
    // A value of psi that every time step changes.
    static double psi(Window* w) { return w->_pPakiet->_pFi->at(20, 20).re; }
};
