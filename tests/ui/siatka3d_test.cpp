// The stereo window's own part: its red/blue picture, the Colors command,
// and how it stands beside a surface window. What it shares with the
// surface window is tested on both kinds in okno_test.cpp.
#include "ui/siatka3d.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/gdi_p.h"
#include "tests/ui/okno_fixture.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Net : public WindowFixture<NetKind> {
protected:
    // Runs Colors on the active window; act works the dialog.
    void colors(std::function<void(QWidget*)> act) {
        WhenModal(act);
        ASSERT_TRUE(choose("&Options", ID_NET_COLORS));
    }
};

TEST_F(Net, TheScreenShowsTheCombinedPictureNeverTheLeftImage) {
    Siatka3d* w = open();
    // The left image is drawn red, the right one blue; where they meet the
    // combined picture is magenta.
    EXPECT_GT(count(w->_bmpL, kRed), 1000);
    EXPECT_EQ(count(w->_bmpL, kBlue), 0);
    EXPECT_GT(count(w, kRed), 100);
    EXPECT_GT(count(w, kBlue), 100);
    EXPECT_GT(count(w, RGB(255, 0, 255)), 0);
    EXPECT_TRUE(shows(w, w->_bmpR));
    EXPECT_FALSE(shows(w, w->_bmpL));

    int paints = 0;
    EventCounter counter(client(w), QEvent::Paint, &paints);
    w->Invalidate();
    QTRY_VERIFY(paints > 0);
    EXPECT_TRUE(shows(w, w->_bmpR));
}

TEST_F(Net, ColorsThenOkAtOnceSwapsAFreshWindowsColours) {
    Siatka3d* w = open();
    ASSERT_EQ(w->_pPakiet->_leftColor, kRed);
    ASSERT_EQ(w->_pPakiet->_rightColor, kBlue);
    colors([](QWidget* dlg) { PressKey(dlg, Qt::Key_Return); });
    EXPECT_EQ(w->_pPakiet->_leftColor, kBlue);
    EXPECT_EQ(w->_pPakiet->_rightColor, kRed);
    // Redrawn at once in the new colours.
    EXPECT_GT(count(w->_bmpL, kBlue), 1000);
    EXPECT_EQ(count(w->_bmpL, kRed), 0);
    EXPECT_TRUE(shows(w, w->_bmpR));
}

TEST_F(Net, ChosenColoursReachTheModelRightThenLeft) {
    Siatka3d* w = open();
    colors([](QWidget* dlg) {
        const auto edits = dlg->findChildren<QLineEdit*>();
        // Template order: left R, G, B, then right R, G, B.
        const char* values[] = {"10", "20", "30", "40", "50", "60"};
        for (int i = 0; i < 6; ++i) TypeInto(edits[i], values[i]);
        PressKey(dlg, Qt::Key_Return);
    });
    EXPECT_EQ(w->_pPakiet->_leftColor, RGB(10, 20, 30));
    EXPECT_EQ(w->_pPakiet->_rightColor, RGB(40, 50, 60));
    EXPECT_GT(count(w->_bmpL, RGB(10, 20, 30)), 1000);
}

// Enter and Space on the control that has the focus, with the left eye's
// red typed as 10: a push button is pressed by either, Enter in a field
// presses OK.
struct ColorsKeyCase {
    const char* control;  // a button's text, or "" for the field typed into
    Qt::Key key;
    bool applies;
};

class ColorsKeys : public Net, public ::testing::WithParamInterface<ColorsKeyCase> {};

TEST_P(ColorsKeys, PressTheFocusedButtonAndOkFromAField) {
    const ColorsKeyCase& c = GetParam();
    Siatka3d* w = open();
    bool focused = false;
    colors([&](QWidget* dlg) {
        QLineEdit* leftRed = dlg->findChildren<QLineEdit*>()[0];
        TypeInto(leftRed, "10");
        QWidget* target = *c.control ? static_cast<QWidget*>(FindButton(dlg, c.control)) : leftRed;
        focused = TabTo(dlg, target);
        PressKey(dlg, c.key);
        if (dlg->isVisible()) PressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_TRUE(focused);
    EXPECT_EQ(w->_pPakiet->_leftColor, c.applies ? RGB(10, 0, 255) : kRed);
    EXPECT_EQ(w->_pPakiet->_rightColor, c.applies ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorsKeys,
                         ::testing::Values(ColorsKeyCase{"", Qt::Key_Return, true},
                                           ColorsKeyCase{"OK", Qt::Key_Return, true},
                                           ColorsKeyCase{"OK", Qt::Key_Space, true},
                                           ColorsKeyCase{"Cancel", Qt::Key_Return, false},
                                           ColorsKeyCase{"Cancel", Qt::Key_Space, false}),
                         [](const auto& info) {
                             return std::string(*info.param.control ? info.param.control
                                                                    : "Field") +
                                    (info.param.key == Qt::Key_Return ? "Enter" : "Space");
                         });

TEST_F(Net, CancelChangesNothingAndDrawsNothing) {
    Siatka3d* w = open();
    ASSERT_TRUE(choose("&Options", ID_NET_STOP));  // no tick redraws meanwhile
    {
        CDC mark;  // a pixel that any drawing of the picture would cover
        mark.CreateCompatibleDC(nullptr);
        CBitmap* old = mark.SelectObject(&w->_bmpL);
        mark.SetPixel(0, 0, RGB(0, 255, 0));
        mark.SelectObject(old);
    }
    const QImage left = AfxBitmapImage(w->_bmpL).copy(), right = AfxBitmapImage(w->_bmpR).copy();
    colors([](QWidget* dlg) {
        TypeInto(dlg->findChildren<QLineEdit*>()[0], "7");
        PressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(w->_pPakiet->_leftColor, kRed);
    EXPECT_EQ(w->_pPakiet->_rightColor, kBlue);
    EXPECT_TRUE(AfxBitmapImage(w->_bmpL) == left);
    EXPECT_TRUE(AfxBitmapImage(w->_bmpR) == right);
}

TEST_F(Net, WindowsKeepTheirOwnColoursAndANewOneStartsRedAndBlue) {
    Siatka3d* a = open();
    colors([](QWidget* dlg) { PressKey(dlg, Qt::Key_Return); });
    Siatka3d* b = open();
    EXPECT_EQ(a->_pPakiet->_leftColor, kBlue);
    EXPECT_EQ(b->_pPakiet->_leftColor, kRed);
    EXPECT_EQ(b->_pPakiet->_rightColor, kBlue);
}

TEST_F(Net, WindowsKeepTickingWhileColorsIsOpen) {
    Malowanie* paint = nullptr;
    ASSERT_TRUE(choose("&File", ID_NEW_PAINT));
    paint = active<Malowanie>();
    ASSERT_TRUE(choose("&Options", ID_PAINT_FAST));
    Siatka3d* w = open();
    ASSERT_TRUE(choose("&Options", ID_NET_FAST));
    const double stereo = psi(w), surface = paint->_pPakiet->_pFi->at(20, 20).re;
    bool ticked = false;
    colors([&](QWidget* dlg) {
        ticked = QTest::qWaitFor(
            [&] { return psi(w) != stereo && paint->_pPakiet->_pFi->at(20, 20).re != surface; },
            2000);
        PressKey(dlg, Qt::Key_Escape);
    });
    EXPECT_TRUE(ticked);
}

TEST_F(Net, TheActiveWindowDecidesTheMenuBarAndOnlyAStereoWindowHasColors) {
    Siatka3d* net = open();
    ASSERT_TRUE(choose("&File", ID_NEW_PAINT));
    Malowanie* paint = active<Malowanie>();
    ASSERT_NE(paint, nullptr);
    EXPECT_FALSE(itemsOf("&Options").contains("Colors"));
    EXPECT_FALSE(choose("&Options", ID_NET_COLORS));
    net->MDIActivate();
    EXPECT_TRUE(itemsOf("&Options").contains("Colors"));
    EXPECT_TRUE(enabled("&Options", ID_NET_COLORS));
    paint->MDIActivate();
    EXPECT_FALSE(itemsOf("&Options").contains("Colors"));
}

}  // namespace
