#pragma once
// The Barrier dialogs as the user meets them: a simulation window of either
// kind opened from the menu, its Barrier command, and the dialog worked
// with real mouse and key events while its modal loop runs.

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QWindow>
#include <functional>
#include <set>

#include "platform/gdi_p.h"
#include "tests/ui/app_fixture.h"
#include "ui/malowani.h"
#include "ui/netbarri.h"
#include "ui/paintbar.h"
#include "ui/siatka3d.h"

// Screen points compared and printed in test failures.
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const POINT& p, std::ostream* os) { *os << '(' << p.x << ", " << p.y << ')'; }

// What tells the twins apart in the tests.
struct PaintTwin {
    using Window = Malowanie;
    using Dialog = PaintBarrierDialog;
    static constexpr UINT kNew = ID_NEW_PAINT;
    static constexpr UINT kBarrier = ID_PAINT_BARRIER;
    static constexpr UINT kStop = ID_PAINT_STOP;
    static constexpr UINT kTemplate = IDD_PAINT_BARRIER;
    static constexpr int kBitmaps = 1;
    // Of two expectations, the one for this twin.
    template <class T>
    static T Pick(T paint, T /*net*/) {
        return paint;
    }
    // What the screen shows at the centre of a marked cell's dot.
    static constexpr COLORREF kMarkCentre = RGB(255, 255, 255);
    static constexpr COLORREF kMarkRing = RGB(0, 0, 0);
    static CBitmap& Shown(Dialog* d) { return d->_bmp; }
};

struct NetTwin {
    using Window = Siatka3d;
    using Dialog = NetBarrierDialog;
    static constexpr UINT kNew = ID_NEW_NET;
    static constexpr UINT kBarrier = ID_NET_BARRIER;
    static constexpr UINT kStop = ID_NET_STOP;
    static constexpr UINT kTemplate = IDD_NET_BARRIER;
    static constexpr int kBitmaps = 2;
    template <class T>
    static T Pick(T /*paint*/, T net) {
        return net;
    }
    static constexpr COLORREF kMarkCentre = RGB(255, 0, 0);
    static constexpr COLORREF kMarkRing = RGB(255, 0, 0);
    static CBitmap& Shown(Dialog* d) { return d->_bmpR; }
};

template <class Twin>
class BarrierFixture : public AppFixture {
protected:
    using Window = typename Twin::Window;
    using Dialog = typename Twin::Dialog;

    Window* window = nullptr;

    // A fresh window of the twin's kind, its animation stopped, so that no
    // tick changes what a test looks at.
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(choose("&File", Twin::kNew));
        window = active<Window>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(client(window)));
        ASSERT_TRUE(choose("&Options", Twin::kStop));
    }

    // Runs the window's Barrier command; act works the open dialog and ends
    // it. A dialog that act leaves open is a failure, and is cancelled.
    void barrier(const std::function<void(Dialog*)>& act) {
        bool opened = false;
        WhenModal([&](QWidget* modal) {
            auto* d = dynamic_cast<Dialog*>(CWnd::FromWidget(modal));
            if (!d) return;
            opened = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(modal));
            act(d);
            if (CWnd::FromWidget(modal) == d && modal->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        ASSERT_TRUE(choose("&Options", Twin::kBarrier));
        EXPECT_TRUE(opened) << "no Barrier dialog";
    }

    // ---- the user's mouse and keys on the dialog

    static QWindow* win(Dialog* d) { return d->GetWidget()->windowHandle(); }
    // The pointer is where the button goes down, as it is for a user.
    static void press(Dialog* d, Qt::MouseButton button, QPoint p) {
        QCursor::setPos(d->GetWidget()->mapToGlobal(p));
        QTest::mousePress(win(d), button, Qt::NoModifier, p);
    }
    static void release(Dialog* d, Qt::MouseButton button, QPoint p) {
        QTest::mouseRelease(win(d), button, Qt::NoModifier, p);
    }
    static void move(Dialog* d, QPoint p) { QTest::mouseMove(win(d), p); }
    static void click(Dialog* d, const QString& button) {
        QTest::mouseClick(FindButton(d->GetWidget(), button), Qt::LeftButton);
    }
    static void key(Dialog* d, Qt::Key k) { PressKey(d->GetWidget(), k); }
    static QLineEdit* height(Dialog* d) {
        return qobject_cast<QLineEdit*>(d->GetDlgItemWidget(IDC_HEIGHT));
    }

    // ---- the grid

    static int cw(Dialog* d) { return int(d->_hx); }
    static int ch(Dialog* d) { return int(d->_hy); }
    // A point inside the screen cell of grid element (i, j).
    static QPoint cellOf(Dialog* d, int i, int j) {
        const int col = d->_pVkop->_n1 - 1 - i, row = d->_pVkop->_n2 - 1 - j;
        return QPoint(d->_rect.left + col * cw(d) + cw(d) / 2,
                      d->_rect.top + row * ch(d) + ch(d) / 2);
    }
    // The node of element (i, j): where its dot is drawn.
    static QPoint nodeOf(Dialog* d, int i, int j) {
        const int col = d->_pVkop->_n1 - 1 - i, row = d->_pVkop->_n2 - 1 - j;
        return QPoint(d->_rect.left + (col + 1) * cw(d), d->_rect.top + (row + 1) * ch(d));
    }
    // A left click on the cell of (i, j) in grid mode: it marks it.
    static void markCell(Dialog* d, int i, int j) {
        press(d, Qt::LeftButton, cellOf(d, i, j));
        release(d, Qt::LeftButton, cellOf(d, i, j));
    }
    static int marks(Dialog* d) {
        int n = 0;
        for (int i = 0; i < d->_pVrob->_n1; i++) {
            for (int j = 0; j < d->_pVrob->_n2; j++) n += d->_pVrob->at(i, j);
        }
        return n;
    }
    static bool allZero(const tab2<short>& v) {
        for (int i = 0; i < v._n1; i++) {
            for (int j = 0; j < v._n2; j++) {
                if (v.at(i, j) != 0) return false;
            }
        }
        return true;
    }
    static bool same(const tab2<short>& a, const tab2<short>& b) {
        for (int i = 0; i < a._n1; i++) {
            for (int j = 0; j < a._n2; j++) {
                if (a.at(i, j) != b.at(i, j)) return false;
            }
        }
        return true;
    }

    // ---- the screen

    // The colour the dialog's client area shows at p.
    static COLORREF onScreen(Dialog* d, QPoint p) {
        CClientDC dc(d);
        return dc.GetPixel(p.x(), p.y());
    }
    // The colours a bitmap holds.
    static std::set<COLORREF> colours(CBitmap& bmp) {
        std::set<COLORREF> seen;
        const QImage* image = &AfxBitmapImage(bmp);
        for (int y = 0; y < image->height(); y++) {
            for (int x = 0; x < image->width(); x++) {
                const QRgb c = image->pixel(x, y);
                seen.insert(RGB(qRed(c), qGreen(c), qBlue(c)));
            }
        }
        return seen;
    }
    // Whether the drawing area shows the bitmap.
    static bool areaShows(Dialog* d, CBitmap& bmp) {
        const QImage* image = &AfxBitmapImage(bmp);
        CClientDC dc(d);
        for (int y = 0; y < d->_areaH; y++) {
            for (int x = 0; x < d->_areaW; x++) {
                if (dc.GetPixel(d->_rect.left + x, d->_rect.top + y) !=
                    RGB(qRed(image->pixel(x, y)), qGreen(image->pixel(x, y)),
                        qBlue(image->pixel(x, y))))
                    return false;
            }
        }
        return true;
    }
    // The drawing area's grid picture: every node a black dot or a mark.
    static bool areaShowsTheGrid(Dialog* d) {
        for (int i = 0; i < d->_pVrob->_n1; i++) {
            for (int j = 0; j < d->_pVrob->_n2; j++) {
                const QPoint node = nodeOf(d, i, j);
                const COLORREF want = d->_pVrob->at(i, j) ? Twin::kMarkCentre : RGB(0, 0, 0);
                if (onScreen(d, node) != want) return false;
            }
        }
        return true;
    }
};
