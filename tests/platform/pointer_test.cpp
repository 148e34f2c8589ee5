// A dialog that draws and takes the mouse, as the Barrier dialogs do: its
// own picture under its controls, paints, the mouse in client coordinates,
// the controls' rectangles, the mouse capture and the confinement of the
// pointer. Real widgets and real events on the offscreen platform.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/windc.h"
#include "tests/gui.h"

namespace {

// The dialog's template id and the id of its group box, used in the table below and with
// GetDlgItem.
constexpr UINT IDD_DRAW = 930;
constexpr int IDC_AREA = 1008;

// The dialog template sits in the table's fourth slot: a 200 by 150 dialog with a default OK
// button at the top right and a textless group box over most of the rest.
const ResourceTable resources = {
    {},
    {},
    {},
    {{IDD_DRAW,
      "Draw",
      0,
      0,
      200,
      150,
      8,
      "MS Sans Serif",
      {
          {DialogControl::DefButton, IDOK, "OK", 150, 5, 40, 14},
          {DialogControl::GroupBox, IDC_AREA, "", 5, 25, 190, 120},
      }}},
    {},
    {},
};

class DrawDialog : public CDialog {
public:
    DrawDialog() : CDialog(IDD_DRAW) {}
    std::vector<std::string> log;
    int paints = 0;
    // Runs inside the modal loop, once the dialog is shown.
    std::function<void(DrawDialog*)> act;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // A zero-delay timer fires only once DoModal's loop runs, so `act` works on a shown
        // dialog, and EndDialog afterwards makes DoModal return IDOK.
        QTimer::singleShot(0, [this] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(GetWidget()));
            if (act) act(this);
            EndDialog(IDOK);
        });
        return TRUE;
    }
    void OnPaint() override {
        // Counting paints without drawing lets a test see whether a paint erased what a client DC
        // drew.
        ++paints;
        CPaintDC dc(this);  // validates only
    }
    void OnLButtonDown(UINT f, CPoint p) override { Log("ldown", f, p); }
    void OnMouseMove(UINT f, CPoint p) override { Log("move", f, p); }
    void OnCaptureChanged(CWnd* pWnd) override {
        // A null window means the capture simply ended; a non-null one means another window took
        // it.
        log.push_back(pWnd ? "capture to other" : "capture ended");
    }

private:
    void Log(const char* what, UINT f, CPoint p) {
        log.push_back(std::string(what) + " " + std::to_string(f) + " " + std::to_string(p.x) +
                      "," + std::to_string(p.y));
    }
};

class Pointer : public ::testing::Test {
protected:
    CWinApp app{"TestApp"};
    void SetUp() override { AfxAddResources(resources); }
    void TearDown() override {
        ClipCursor(nullptr);
        ReleaseCapture();
        AfxRemoveResources(resources);
    }

    // What the screen shows of a widget's window at a point of the widget.
    static QRgb onScreen(QWidget* w, QPoint p) {
        // grabWindow takes coordinates in the top-level window, so the widget's point is mapped
        // there first.
        const QPoint at = w->mapTo(w->window(), p);
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(w->window()->winId(), at.x(), at.y(), 1, 1)
                                .toImage();
        // The alpha byte is masked off so results compare with plain 0xRRGGBB values.
        return shot.pixel(0, 0) & 0xFFFFFF;
    }
};

TEST_F(Pointer, AClientDCDrawsOnTheScreenUnderTheControls) {
    DrawDialog dlg;
    QRgb besideButton = 0, onButton = 0;
    dlg.act = [&](DrawDialog* d) {
        CClientDC dc(d);
        // The whole client area is blackened through a client DC, controls included.
        dc.PatBlt(0, 0, d->GetWidget()->width(), d->GetWidget()->height(), BLACKNESS);
        besideButton = onScreen(d->GetWidget(), QPoint(2, 2));
        QPushButton* ok = FindButton(d->GetWidget(), "OK");
        onButton = onScreen(ok, ok->rect().center() + QPoint(0, 3));
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(besideButton, 0x000000u);
    // The button's pixel staying non-black shows the controls are drawn over the client DC's
    // picture, not beneath it.
    EXPECT_NE(onButton, 0x000000u);  // the button stays over the picture
}

TEST_F(Pointer, InvalidateRectWithoutErasingPaintsOnceAndKeepsThePicture) {
    DrawDialog dlg;
    int paintsAfter = -1;
    COLORREF kept = 0;
    dlg.act = [&](DrawDialog* d) {
        CClientDC dc(d);
        dc.PatBlt(10, 40, 20, 20, BLACKNESS);
        const int before = d->paints;
        RECT r{10, 40, 30, 60};
        // FALSE asks for no erase, so the black square must survive the paint that follows.
        d->InvalidateRect(&r, FALSE);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->paints > before; }, 2000));
        // The extra wait gives any second paint time to arrive, so a count of exactly one means
        // something.
        QTest::qWait(50);
        paintsAfter = d->paints - before;
        kept = dc.GetPixel(15, 45);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(paintsAfter, 1);
    EXPECT_EQ(kept, RGB(0, 0, 0));
}

TEST_F(Pointer, TheMouseInsideTheTextlessGroupBoxReachesTheDialog) {
    DrawDialog dlg;
    std::string expected;
    dlg.act = [&](DrawDialog* d) {
        QWidget* area = d->GetDlgItemWidget(IDC_AREA);
        // geometry() is in the parent's coordinates, which here are the dialog's client
        // coordinates, so the expected press point is the box's centre as the dialog sees it; the
        // flag 1 is the left button held.
        const QPoint p = area->geometry().center();  // in the dialog's client area
        expected = "ldown 1 " + std::to_string(p.x()) + "," + std::to_string(p.y());
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, area->rect().center());
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    std::vector<std::string> presses;
    for (const std::string& e : dlg.log) {
        // rfind at position 0 is a starts-with test; only presses are kept, since moves may also
        // be logged.
        if (e.rfind("ldown", 0) == 0) presses.push_back(e);
    }
    EXPECT_EQ(presses, std::vector<std::string>{expected});
}

TEST_F(Pointer, AControlsRectangleComesInScreenAndClientCoordinates) {
    DrawDialog dlg;
    QRect geometry;
    CRect client;
    CWnd* first = nullptr;
    CWnd* again = nullptr;
    dlg.act = [&](DrawDialog* d) {
        first = d->GetDlgItem(IDC_AREA);
        // Asking twice checks that the same CWnd object comes back each time, compared after the
        // dialog ends.
        again = d->GetDlgItem(IDC_AREA);
        EXPECT_EQ(d->GetDlgItem(4711), nullptr);
        RECT r;
        first->GetWindowRect(&r);
        CRect screen(r);
        // The rectangle comes in screen coordinates; converting it to client coordinates must give
        // the box's Qt geometry, and converting back must give the screen rectangle again.
        d->ScreenToClient(&r);
        client = CRect(r);
        geometry = d->GetDlgItemWidget(IDC_AREA)->geometry();
        d->ClientToScreen(&r);
        EXPECT_TRUE(CRect(r) == screen);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(client.left, geometry.left());
    EXPECT_EQ(client.top, geometry.top());
    EXPECT_EQ(client.Width(), geometry.width());
    EXPECT_EQ(client.Height(), geometry.height());
}

TEST_F(Pointer, TheCaptureEndsByReleaseByAnotherWindowAndByDeactivation) {
    DrawDialog dlg;
    CWnd* heldBy = nullptr;
    dlg.act = [&](DrawDialog* d) {
        // SetCapture returns the window that held the mouse before; none does at the start.
        EXPECT_EQ(d->SetCapture(), nullptr);
        heldBy = GetCapture();
        // The dialog's own release logs the first entry, capture ended.
        ReleaseCapture();
        EXPECT_EQ(GetCapture(), nullptr);

        d->SetCapture();
        // The button taking the mouse from the dialog logs the second entry, capture to other.
        d->GetDlgItem(IDOK)->SetCapture();  // another window takes the mouse
        // This releases the button's capture; the expected list holds no entry for it, since the
        // dialog no longer held the mouse.
        ReleaseCapture();

        d->GetWidget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d->GetWidget()));
        d->SetCapture();
        // Another window becoming active while the dialog holds the capture logs the third entry,
        // capture ended.
        QWidget elsewhere;  // another window becomes active
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(heldBy, &dlg);
    std::vector<std::string> changes;
    for (const std::string& e : dlg.log) {
        if (e.rfind("capture", 0) == 0) changes.push_back(e);
    }
    EXPECT_EQ(changes,
              (std::vector<std::string>{"capture ended", "capture to other", "capture ended"}));
}

// Not active, the dialog loses no capture by deactivation when it ends.
TEST_F(Pointer, ADialogThatEndsWithTheCaptureLosesIt) {
    DrawDialog dlg;
    CWnd* heldBy = nullptr;
    QWidget elsewhere;
    dlg.act = [&](DrawDialog* d) {
        // Another window is made active first, so taking the capture afterwards cannot be ended by
        // the dialog losing activation; only the dialog's end ends it.
        elsewhere.show();
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        d->SetCapture();
        heldBy = GetCapture();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(heldBy, &dlg);
    // After DoModal returns, no window holds the capture.
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log.back(), "capture ended");  // heard while the dialog still had its window
}

TEST_F(Pointer, AConfinedPointerIsPutBackAtTheEdgeWhenItLeaves) {
    RECT free;
    GetClipCursor(&free);
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    // With no confinement, the reported rectangle spans the whole virtual desktop.
    EXPECT_EQ(free.right - free.left, screen.width());

    DrawDialog dlg;
    QPoint after;
    RECT seen;
    dlg.act = [&](DrawDialog* d) {
        RECT r{100, 100, 200, 150};
        ClipCursor(&r);
        GetClipCursor(&seen);
        // The cursor is put outside the confining rectangle, and a move event sent to the dialog
        // is what has it pulled back.
        QCursor::setPos(300, 300);
        QWidget* w = d->GetWidget();
        const QPoint out(300, 300);
        QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(out), out, Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        after = QCursor::pos();
    };
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(CRect(seen), CRect(100, 100, 200, 150));
    // The rectangle's right and bottom are exclusive, so the last inside point of {100, 100, 200,
    // 150} is (199, 149).
    EXPECT_EQ(after, QPoint(199, 149));
    ClipCursor(nullptr);
    RECT freed;
    GetClipCursor(&freed);
    // ClipCursor(nullptr) frees the pointer again, giving back the rectangle read before.
    EXPECT_EQ(CRect(freed), CRect(free));
}

}  // namespace
