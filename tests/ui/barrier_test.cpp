// Both Barrier dialogs as the user meets them, each test run on each twin:
// the opening on a copy of the window's potential, the grid and the mouse,
// the modes, the Height field, every way of ending and what it writes into
// the model, what the dialog holds while it is open, and the faults it
// survives.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/gdi_p.h"
#include "tests/alloc_counter.h"
#include "tests/engine/recording_dc.h"
#include "tests/ui/barrier_fixture.h"

namespace {

constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kOutOfRange = "Please enter an integer between -20 and 20.";

// Array sizes of what a dialog allocates on the 50 x 50 grid: the rows of
// its marks and of its working copy, the row tables of both (an array of a
// type with a destructor carries its length), and the preview's row.
constexpr unsigned long kMarkRow = 50 * sizeof(int);
constexpr unsigned long kCopyRow = 50 * sizeof(short);
constexpr unsigned long kRowTable = 50 * sizeof(std::unique_ptr<int[]>) + sizeof(std::size_t);
constexpr unsigned long kPreviewRow = 50 * sizeof(Punkt);

template <class Twin>
class Barrier : public BarrierFixture<Twin> {};

using Twins = ::testing::Types<PaintTwin, NetTwin>;
TYPED_TEST_SUITE(Barrier, Twins);

// What the program holds: its GDI objects and the dialog's arrays by size.
struct Holdings {
    int gdi = AfxGetGdiObjectCount();
    long markRows = alloc_counter::LiveArraysOfSize(kMarkRow);
    long copyRows = alloc_counter::LiveArraysOfSize(kCopyRow);
    long tables = alloc_counter::LiveArraysOfSize(kRowTable);
    long previewRows = alloc_counter::LiveArraysOfSize(kPreviewRow);
};

// Expects the dialog's bitmaps and arrays on top of what was held before.
void ExpectHeldOnTop(const Holdings& before, int bitmaps) {
    const Holdings now;
    EXPECT_EQ(now.gdi, before.gdi + bitmaps);
    EXPECT_EQ(now.markRows, before.markRows + 50);
    EXPECT_EQ(now.copyRows, before.copyRows + 50);
    EXPECT_EQ(now.tables, before.tables + 2);
    EXPECT_EQ(now.previewRows, before.previewRows + 1);
}

void ExpectHeldAsBefore(const Holdings& before) {
    const Holdings now;
    EXPECT_EQ(now.gdi, before.gdi);
    EXPECT_EQ(now.markRows, before.markRows);
    EXPECT_EQ(now.copyRows, before.copyRows);
    EXPECT_EQ(now.tables, before.tables);
    EXPECT_EQ(now.previewRows, before.previewRows);
}

CRect WholeScreen() {
    const QRect r = QGuiApplication::primaryScreen()->virtualGeometry();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

CRect ClipRect() {
    RECT r;
    GetClipCursor(&r);
    return CRect(r);
}

// Neither captured nor confined.
void ExpectPointerFree() {
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(ClipRect(), WholeScreen());
}

TYPED_TEST(Barrier, OpensInPreviewModeOnACopyOfTheWindowsPotential) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    this->barrier([&](Dialog* d) {
        QWidget* w = d->GetWidget();
        EXPECT_EQ(w->windowTitle(), "Barrier");
        EXPECT_EQ(F::height(d)->text(), "0");
        EXPECT_EQ(w->focusWidget(), F::height(d));
        EXPECT_EQ(F::height(d)->selectedText(), "0");
        EXPECT_EQ(F::height(d)->maxLength(), 3);
        EXPECT_EQ(d->_mode, 1);
        EXPECT_EQ(d->_barrierHeight, 0);
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_NE(d->_pVkop.get(), &potential);
        EXPECT_TRUE(F::same(*d->_pVkop, potential));
        EXPECT_EQ(d->_pVkop->at(25, 25), 9);  // the built-in barrier

        // The drawing area: the group box shrunk by 2, 8, 2 and 2 pixels.
        const QRect box = d->GetDlgItemWidget(IDC_AREA)->geometry();
        EXPECT_EQ(CRect(d->_rect),
                  CRect(box.left() + 2, box.top() + 8, box.left() + box.width() - 2,
                        box.top() + box.height() - 2));
        EXPECT_EQ(d->_areaW, d->_rect.Width());
        EXPECT_EQ(d->_areaH, d->_rect.Height());
        EXPECT_EQ(d->_hx, double(d->_areaW) / 50.0);
        EXPECT_EQ(d->_hy, double(d->_areaH) / 50.0);
        EXPECT_EQ(d->_hz, d->_hy);
        EXPECT_EQ(d->_cx, d->_areaW / 2);
        EXPECT_EQ(d->_cy, d->_areaH / 2);
        EXPECT_EQ(d->_cosA, std::cos(Dialog::kTilt));
        EXPECT_EQ(d->_sinB, std::sin(Dialog::kTurn));
        CBitmap& shown = TypeParam::Shown(d);
        EXPECT_EQ(AfxBitmapImage(shown).size(), QSize(d->_areaW, d->_areaH));
        // The first paint showed the preview.
        EXPECT_TRUE(QTest::qWaitFor([&] { return F::areaShows(d, shown); }, 2000));
        EXPECT_GT(AppFixture::count(shown, RGB(0, 0, 0)), 1000);
        F::key(d, Qt::Key_Escape);
    });
}

// A point of the drawing area, from its rectangle, grid extents and cells.
struct Area {
    CRect r;
    int n1, n2, cw, ch;
};

struct PressCase {
    const char* name;
    QPoint (*at)(const Area&);
    bool drags;
    std::pair<int, int> (*cell)(const Area&);  // {-1, -1}: none
};

std::pair<int, int> NoCell(const Area&) { return {-1, -1}; }

const PressCase kPresses[] = {
    {"first pixel column", [](const Area& a) { return QPoint(a.r.left, a.r.top + 1); }, false,
     NoCell},
    {"first pixel row", [](const Area& a) { return QPoint(a.r.left + 1, a.r.top); }, false, NoCell},
    {"top-left cell", [](const Area& a) { return QPoint(a.r.left + 1, a.r.top + 1); }, true,
     [](const Area& a) { return std::pair(a.n1 - 1, a.n2 - 1); }},
    {"bottom-right cell",
     [](const Area& a) { return QPoint(a.r.left + a.n1 * a.cw - 1, a.r.top + a.n2 * a.ch - 1); },
     true, [](const Area&) { return std::pair(0, 0); }},
    {"right strip", [](const Area& a) { return QPoint(a.r.left + a.n1 * a.cw, a.r.top + 1); }, true,
     NoCell},
    {"bottom strip", [](const Area& a) { return QPoint(a.r.left + 1, a.r.top + a.n2 * a.ch); },
     true, NoCell},
    {"last pixel", [](const Area& a) { return QPoint(a.r.right - 1, a.r.bottom - 1); }, true,
     NoCell},
    {"just right of the area", [](const Area& a) { return QPoint(a.r.right, a.r.top + 1); }, false,
     NoCell},
    {"just below the area", [](const Area& a) { return QPoint(a.r.left + 1, a.r.bottom); }, false,
     NoCell},
};

TYPED_TEST(Barrier, APressStartsADragOnlyStrictlyInsideAndMarksOnlyWholeCells) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    this->barrier([&](Dialog* d) {
        const Area a{d->_rect, d->_pVkop->_n1, d->_pVkop->_n2, F::cw(d), F::ch(d)};
        ASSERT_GT(a.r.Width(), a.n1 * a.cw) << "no strip right of the cells";
        ASSERT_GT(a.r.Height(), a.n2 * a.ch) << "no strip below the cells";
        CRect confined = d->_rect;
        d->ClientToScreen(&confined);
        for (const PressCase& c : kPresses) {
            SCOPED_TRACE(c.name);
            F::click(d, "Test");  // no marks
            F::click(d, "Add");
            const QPoint p = c.at(a);
            F::press(d, Qt::LeftButton, p);
            EXPECT_EQ(d->_leftDrag, c.drags ? 1 : 0);
            EXPECT_EQ(GetCapture(), c.drags ? d : nullptr);
            EXPECT_EQ(ClipRect(), c.drags ? confined : WholeScreen());
            const auto [i, j] = c.cell(a);
            EXPECT_EQ(F::marks(d), i < 0 ? 0 : 1);
            if (i >= 0) {
                EXPECT_EQ(d->_pVrob->at(i, j), 1);
                EXPECT_EQ(F::onScreen(d, F::nodeOf(d, i, j)), TypeParam::kMarkCentre);
            }
            F::release(d, Qt::LeftButton, p);
            EXPECT_EQ(d->_leftDrag, 0);
            ExpectPointerFree();
        }
        F::key(d, Qt::Key_Escape);
    });
}

TYPED_TEST(Barrier, TheOtherButtonDuringADragDoesNothing) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    this->barrier([&](Dialog* d) {
        F::click(d, "Add");
        TypeInto(F::height(d), "5");
        F::markCell(d, 10, 10);
        // Marking, the right button changes nothing; the drag goes on.
        F::press(d, Qt::LeftButton, F::cellOf(d, 20, 20));
        F::press(d, Qt::RightButton, F::cellOf(d, 10, 10));
        EXPECT_EQ(d->_rightDrag, 0);
        EXPECT_EQ(d->_pVrob->at(10, 10), 1);
        F::release(d, Qt::RightButton, F::cellOf(d, 10, 10));
        EXPECT_EQ(d->_leftDrag, 1);
        EXPECT_EQ(GetCapture(), d);
        F::move(d, F::cellOf(d, 21, 20));
        EXPECT_EQ(d->_pVkop->at(21, 20), 5);
        F::release(d, Qt::LeftButton, F::cellOf(d, 21, 20));

        // Erasing, the left button marks nothing; the drag goes on.
        F::press(d, Qt::RightButton, F::cellOf(d, 20, 20));
        EXPECT_EQ(d->_pVrob->at(20, 20), 0);
        F::press(d, Qt::LeftButton, F::cellOf(d, 30, 30));
        EXPECT_EQ(d->_leftDrag, 0);
        EXPECT_EQ(d->_pVrob->at(30, 30), 0);
        F::release(d, Qt::LeftButton, F::cellOf(d, 30, 30));
        EXPECT_EQ(d->_rightDrag, 1);
        F::move(d, F::cellOf(d, 21, 20));
        EXPECT_EQ(d->_pVkop->at(21, 20), 0);
        EXPECT_EQ(d->_pVrob->at(21, 20), 0);
        F::release(d, Qt::RightButton, F::cellOf(d, 21, 20));
        EXPECT_EQ(d->_rightDrag, 0);
        EXPECT_EQ(F::marks(d), 1);  // (10, 10)
        F::key(d, Qt::Key_Escape);
    });
}

TYPED_TEST(Barrier, InPreviewModeTheMouseChangesNothing) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    const tab2<short>& potential = *this->window->_pPakiet->_pV;
    this->barrier([&](Dialog* d) {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            F::press(d, b, F::cellOf(d, 25, 25));
            F::move(d, F::cellOf(d, 10, 10));
            EXPECT_EQ(d->_leftDrag + d->_rightDrag, 0);
            EXPECT_EQ(GetCapture(), nullptr);
            F::release(d, b, F::cellOf(d, 10, 10));
        }
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_TRUE(F::same(*d->_pVkop, potential));
        F::key(d, Qt::Key_Escape);
    });
}

// Test and Clear pressed with the keyboard while the button is held.
TYPED_TEST(Barrier, ADragThatGoesOnAfterTestOrClearEditsNothingAndEndsWithItsButton) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    for (const char* button : {"Test", "Clear"}) {
        SCOPED_TRACE(button);
        this->barrier([&](Dialog* d) {
            F::click(d, "Add");
            TypeInto(F::height(d), "5");
            F::press(d, Qt::LeftButton, F::cellOf(d, 20, 20));
            EXPECT_EQ(d->_pVkop->at(20, 20), 5);
            QTest::keyClick(FindButton(d->GetWidget(), button), Qt::Key_Space);
            EXPECT_EQ(d->_mode, 1);
            const short before = d->_pVkop->at(3, 3);
            F::move(d, F::cellOf(d, 3, 3));
            EXPECT_EQ(d->_pVkop->at(3, 3), before);
            EXPECT_EQ(F::marks(d), 0);
            EXPECT_EQ(d->_leftDrag, 1);
            F::release(d, Qt::LeftButton, F::cellOf(d, 3, 3));
            EXPECT_EQ(d->_leftDrag, 0);
            ExpectPointerFree();
            F::key(d, Qt::Key_Escape);
        });
    }
}

TYPED_TEST(Barrier, TheModesDecideWhatTheAreaShowsAndTheMarksGoWithTestAndClear) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    this->barrier([&](Dialog* d) {
        CBitmap& preview = TypeParam::Shown(d);
        const QImage atOpening = AfxBitmapImage(preview).copy();

        // Add: a grid without marks, although the potential is not 0.
        F::click(d, "Add");
        EXPECT_EQ(d->_mode, 0);
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_TRUE(F::areaShowsTheGrid(d));

        TypeInto(F::height(d), "12");
        F::markCell(d, 40, 30);
        EXPECT_EQ(d->_pVkop->at(40, 30), 12);
        EXPECT_TRUE(F::areaShowsTheGrid(d));  // the mark among the dots

        // Test: the preview of the heights marked, without marks.
        F::click(d, "Test");
        EXPECT_EQ(d->_mode, 1);
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_EQ(d->_pVkop->at(40, 30), 12);
        EXPECT_TRUE(QTest::qWaitFor([&] { return F::areaShows(d, preview); }, 2000));
        EXPECT_FALSE(AfxBitmapImage(preview) == atOpening);

        // Add again: no marks, the heights stay.
        F::click(d, "Add");
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_EQ(d->_pVkop->at(40, 30), 12);
        EXPECT_TRUE(F::areaShowsTheGrid(d));

        // A paint in grid mode draws the grid again.
        d->Invalidate(FALSE);
        QTest::qWait(50);
        EXPECT_EQ(d->_mode, 0);
        EXPECT_TRUE(F::areaShowsTheGrid(d));

        // Clear: a flat potential, previewed at the next paint.
        F::click(d, "Clear");
        EXPECT_EQ(d->_mode, 1);
        EXPECT_TRUE(F::allZero(*d->_pVkop));
        EXPECT_TRUE(QTest::qWaitFor([&] { return F::areaShows(d, preview); }, 2000));
        const QImage flat = AfxBitmapImage(preview).copy();
        d->Invalidate(FALSE);
        QTest::qWait(50);
        EXPECT_EQ(d->_mode, 1);
        EXPECT_TRUE(AfxBitmapImage(preview) == flat);
        EXPECT_TRUE(F::areaShows(d, preview));
        F::key(d, Qt::Key_Escape);
    });
}

TYPED_TEST(Barrier, MarkingAgainReplacesTheHeightAndErasingZeroesAnyCell) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    this->barrier([&](Dialog* d) {
        F::click(d, "Add");
        TypeInto(F::height(d), "5");
        F::markCell(d, 10, 10);
        TypeInto(F::height(d), "-7");
        F::markCell(d, 10, 10);
        EXPECT_EQ(d->_pVkop->at(10, 10), -7);
        EXPECT_EQ(F::marks(d), 1);
        EXPECT_EQ(F::onScreen(d, F::nodeOf(d, 10, 10)), TypeParam::kMarkCentre);

        // A cell of the built-in barrier that was never marked.
        ASSERT_EQ(d->_pVkop->at(25, 25), 9);
        const QPoint node = F::nodeOf(d, 25, 25);
        F::press(d, Qt::RightButton, F::cellOf(d, 25, 25));
        F::release(d, Qt::RightButton, F::cellOf(d, 25, 25));
        EXPECT_EQ(d->_pVkop->at(25, 25), 0);
        EXPECT_EQ(d->_pVrob->at(25, 25), 0);
        EXPECT_EQ(F::onScreen(d, node), RGB(0, 0, 0));
        EXPECT_EQ(F::onScreen(d, node - QPoint(1, 1)), RGB(255, 255, 255));

        // Erasing a marked cell takes its mark away.
        F::press(d, Qt::RightButton, F::cellOf(d, 10, 10));
        F::release(d, Qt::RightButton, F::cellOf(d, 10, 10));
        EXPECT_EQ(d->_pVkop->at(10, 10), 0);
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_EQ(F::onScreen(d, F::nodeOf(d, 10, 10)), RGB(0, 0, 0));
        EXPECT_EQ(F::onScreen(d, F::nodeOf(d, 10, 10) - QPoint(2, 2)), RGB(255, 255, 255));
        F::key(d, Qt::Key_Escape);
    });
}

// Typed into the Height field, then a cell marked and OK pressed. Both
// twins take a typed height into the marks exactly when OK would accept it.
struct HeightCase {
    const char* text;
    bool paste;           // the whole text at once, over a "5" typed before
    int live;             // _barrierHeight after the text: what the mark gets
    const char* refusal;  // the message of OK, or nullptr: OK ends the dialog
};

const HeightCase kHeights[] = {
    {"", false, 0, kNotAnInteger},  {"-", false, 0, kNotAnInteger}, {"20", false, 20, nullptr},
    {"-20", false, -20, nullptr},   {"21", false, 2, kOutOfRange},  {"30", false, 3, kOutOfRange},
    {"999", false, 9, kOutOfRange}, {"999", true, 5, kOutOfRange},  {"39", true, 5, kOutOfRange},
    {"-21", true, 5, kOutOfRange},  {"19", true, 19, nullptr},      {"1x", false, 0, kNotAnInteger},
};

TYPED_TEST(Barrier, TheHeightIsTakenWhileTypingWithinTheRangeThatOkAccepts) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    for (const HeightCase& c : kHeights) {
        SCOPED_TRACE(std::string("\"") + c.text + (c.paste ? "\" pasted" : "\" typed"));
        potential.at(5, 5) = 1;
        MessageBoxLog boxes;
        bool ended = false;
        int barrierAfterOk = 0;
        bool focusedAndSelected = false;
        short written = 0;
        this->barrier([&](Dialog* d) {
            F::click(d, "Add");
            if (c.paste) {
                TypeInto(F::height(d), "5");
                QGuiApplication::clipboard()->setText(c.text);
                QTest::keyClick(F::height(d), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(F::height(d), Qt::Key_V, Qt::ControlModifier);
                ASSERT_EQ(F::height(d)->text(), c.text);
            } else {
                TypeInto(F::height(d), c.text);
            }
            EXPECT_EQ(d->_barrierHeight, c.live);
            F::markCell(d, 5, 5);
            F::key(d, Qt::Key_Return);
            ended = !d->GetWidget() || !d->GetWidget()->isVisible();
            if (ended) return;
            written = potential.at(5, 5);
            barrierAfterOk = d->_barrierHeight;
            focusedAndSelected = d->GetWidget()->focusWidget() == F::height(d) &&
                                 F::height(d)->selectedText() == c.text;
            F::key(d, Qt::Key_Escape);
        });
        if (!c.refusal) {
            EXPECT_TRUE(ended);
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(potential.at(5, 5), c.live);
            continue;
        }
        EXPECT_FALSE(ended);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.refusal);
        EXPECT_EQ(written, 1);  // a refused OK writes nothing
        EXPECT_EQ(barrierAfterOk, c.live);
        EXPECT_TRUE(focusedAndSelected);
        EXPECT_EQ(potential.at(5, 5), 1);  // nor does the Esc after it
    }
}

// A cell marked, a Height that OK refuses, then either Cancel, or the field
// corrected, a second cell marked and OK: what the model holds afterwards.
struct RefusedOkCase {
    const char* name;
    const char* markedWith;  // typed before the first cell is marked
    const char* refused;     // typed before the first OK, which refuses it
    const char* corrected;   // typed before the second cell and OK; nullptr: Esc
    short first, second;     // the model's heights of the two cells afterwards
};

const RefusedOkCase kRefusedOks[] = {
    {"not a number, then Cancel", "7", "x", nullptr, 0, 0},
    {"out of range, then Cancel", "7", "25", nullptr, 0, 0},
    {"empty, corrected, OK", "7", "", "4", 7, 4},
    {"30 marks 3, corrected to 10, OK", "30", "30", "10", 3, 10},
    {"-40 marks -4, corrected to 20, OK", "-40", "-40", "20", -4, 20},
};

TYPED_TEST(Barrier, ARefusedOkWritesNothingAndMarksNoHeightItRefuses) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    for (const RefusedOkCase& c : kRefusedOks) {
        SCOPED_TRACE(c.name);
        potential.at(10, 10) = 0;
        potential.at(11, 11) = 0;
        MessageBoxLog boxes;
        this->barrier([&](Dialog* d) {
            F::click(d, "Add");
            TypeInto(F::height(d), c.markedWith);
            F::markCell(d, 10, 10);
            TypeInto(F::height(d), c.refused);
            F::key(d, Qt::Key_Return);  // refused
            EXPECT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(potential.at(10, 10), 0);
            EXPECT_LE(std::abs(d->_barrierHeight), 20);
            if (!c.corrected) {
                F::key(d, Qt::Key_Escape);
                return;
            }
            TypeInto(F::height(d), c.corrected);
            F::markCell(d, 11, 11);
            F::key(d, Qt::Key_Return);  // accepted
        });
        EXPECT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(potential.at(10, 10), c.first);
        EXPECT_EQ(potential.at(11, 11), c.second);
        EXPECT_EQ(potential.at(25, 25), 9);  // the rest as it was
    }
}

// Enter and Space on the control that has the focus, with Height 15 typed
// and one cell marked: a push button is pressed by either, and Enter in the
// Height field presses OK.
struct FocusedKeyCase {
    const char* control;  // reached by Tab from the Height field
    int tabs;
    Qt::Key key;
    bool ends;
    bool writes;
    short mode;     // while the dialog stays open
    short working;  // the working copy's height of the cell then
    int marks;
};

const FocusedKeyCase kFocusedKeys[] = {
    {"Height", 0, Qt::Key_Return, true, true, 0, 0, 0},
    {"Add", 1, Qt::Key_Return, false, false, 0, 15, 1},
    {"Add", 1, Qt::Key_Space, false, false, 0, 15, 1},
    {"Clear", 2, Qt::Key_Return, false, false, 1, 0, 0},
    {"Clear", 2, Qt::Key_Space, false, false, 1, 0, 0},
    {"Test", 3, Qt::Key_Return, false, false, 1, 15, 0},
    {"Test", 3, Qt::Key_Space, false, false, 1, 15, 0},
    {"OK", 4, Qt::Key_Return, true, true, 0, 0, 0},
    {"OK", 4, Qt::Key_Space, true, true, 0, 0, 0},
    {"Cancel", 5, Qt::Key_Return, true, false, 0, 0, 0},
    {"Cancel", 5, Qt::Key_Space, true, false, 0, 0, 0},
};

TYPED_TEST(Barrier, EnterAndSpacePressTheFocusedButtonAndEnterInHeightPressesOk) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    for (const FocusedKeyCase& c : kFocusedKeys) {
        SCOPED_TRACE(std::string(c.control) + (c.key == Qt::Key_Return ? " Enter" : " Space"));
        potential.at(5, 5) = 0;
        bool ended = false, focused = false;
        short mode = -1, working = -1;
        int marks = -1;
        this->barrier([&](Dialog* d) {
            TypeInto(F::height(d), "15");
            F::click(d, "Add");
            F::markCell(d, 5, 5);
            QTest::mouseClick(F::height(d), Qt::LeftButton);
            for (int k = 0; k < c.tabs; ++k) F::key(d, Qt::Key_Tab);
            QWidget* want = c.tabs == 0 ? static_cast<QWidget*>(F::height(d))
                                        : FindButton(d->GetWidget(), c.control);
            focused = d->GetWidget()->focusWidget() == want;
            F::key(d, c.key);
            ended = !d->GetWidget() || !d->GetWidget()->isVisible();
            if (ended) return;
            mode = d->_mode;
            working = d->_pVkop->at(5, 5);
            marks = F::marks(d);
            F::key(d, Qt::Key_Escape);
        });
        EXPECT_TRUE(focused);
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(potential.at(5, 5), c.writes ? 15 : 0);
        if (c.ends) continue;
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(working, c.working);
        EXPECT_EQ(marks, c.marks);
    }
}

struct EndCase {
    const char* name;
    void (*end)(QWidget* dialog);
    bool writes;
};

const EndCase kEndings[] = {
    {"OK button", [](QWidget* w) { QTest::mouseClick(FindButton(w, "OK"), Qt::LeftButton); }, true},
    {"Enter", [](QWidget* w) { PressKey(w, Qt::Key_Return); }, true},
    {"Cancel button",
     [](QWidget* w) { QTest::mouseClick(FindButton(w, "Cancel"), Qt::LeftButton); }, false},
    {"Esc", [](QWidget* w) { PressKey(w, Qt::Key_Escape); }, false},
    {"close box", [](QWidget* w) { w->close(); }, false},
};

// The arrays and bitmaps live while the dialog is open and go with it,
// however it ends.
TYPED_TEST(Barrier, EveryEndingReleasesWhatTheDialogHeldAndOnlyOkWrites) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    for (const EndCase& c : kEndings) {
        SCOPED_TRACE(c.name);
        potential.at(7, 7) = 0;
        const Holdings before;
        this->barrier([&](Dialog* d) {
            ExpectHeldOnTop(before, TypeParam::kBitmaps);
            F::click(d, "Add");
            TypeInto(F::height(d), "3");
            F::markCell(d, 7, 7);
            c.end(d->GetWidget());
        });
        ExpectHeldAsBefore(before);
        EXPECT_EQ(potential.at(7, 7), c.writes ? 3 : 0);
        EXPECT_EQ(potential.at(25, 25), 9);  // the rest as it was
    }
}

TYPED_TEST(Barrier, EnterOrEscDuringADragEndsTheDialogAndFreesThePointer) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(k == Qt::Key_Return ? "Enter" : "Esc");
        potential.at(8, 8) = 0;
        QPoint at;
        this->barrier([&](Dialog* d) {
            F::click(d, "Add");
            TypeInto(F::height(d), "2");
            at = d->GetWidget()->mapToGlobal(F::cellOf(d, 8, 8));
            F::press(d, Qt::LeftButton, F::cellOf(d, 8, 8));
            ASSERT_EQ(GetCapture(), d);
            F::key(d, k);
        });
        ExpectPointerFree();
        EXPECT_EQ(potential.at(8, 8), k == Qt::Key_Return ? 2 : 0);
        // The button comes up over the main window.
        QTest::mouseRelease(this->main()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                            this->main()->mapFromGlobal(at));
    }
}

TYPED_TEST(Barrier, ADragWhoseCaptureIsLostEndsAsIfItsButtonWentUp) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    QWidget elsewhere;
    this->barrier([&](Dialog* d) {
        F::click(d, "Add");
        TypeInto(F::height(d), "2");
        F::press(d, Qt::LeftButton, F::cellOf(d, 8, 8));
        ASSERT_EQ(d->_leftDrag, 1);
        elsewhere.show();  // another window becomes active
        elsewhere.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        EXPECT_EQ(d->_leftDrag, 0);
        ExpectPointerFree();
        elsewhere.hide();
        d->GetWidget()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d->GetWidget()));
        F::move(d, F::cellOf(d, 9, 8));
        EXPECT_EQ(F::marks(d), 1);  // (8, 8) only
        F::release(d, Qt::LeftButton, F::cellOf(d, 9, 8));
        F::key(d, Qt::Key_Escape);
    });
}

TYPED_TEST(Barrier, TheWindowCannotCloseWhileItsBarrierDialogIsOpen) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    int windowsMeanwhile = -1;
    this->barrier([&](Dialog* d) {
        AppFixture::sub(this->window)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windowsMeanwhile = this->openWindows();
        F::click(d, "Clear");  // the borrowed model is still there
        F::click(d, "OK");
    });
    EXPECT_EQ(windowsMeanwhile, 1);
    EXPECT_TRUE(F::allZero(*this->window->_pPakiet->_pV));
}

struct ArrayCase {
    const char* name;
    unsigned long bytes;
    long skip;  // arrays of that size before it
};

const ArrayCase kArrays[] = {
    {"the marks' row table", kRowTable, 0},         {"a row of the marks", kMarkRow, 0},
    {"the working copy's row table", kRowTable, 1}, {"a row of the working copy", kCopyRow, 0},
    {"the preview's row", kPreviewRow, 0},
};

// Watches for a Barrier dialog that shows.
class ShownDialogs : public QObject {
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w && w->windowTitle() == "Barrier") ++shown;
        return false;
    }
};

TYPED_TEST(Barrier, ArraysThatCannotBeAllocatedEndTheDialogAtOnceAndWriteNothing) {
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    for (const ArrayCase& c : kArrays) {
        SCOPED_TRACE(c.name);
        const Holdings before;
        MessageBoxLog boxes;
        ShownDialogs dialogs;
        alloc_counter::FailArrayOfSize(c.bytes, c.skip);
        ASSERT_TRUE(this->choose("&Options", TypeParam::kBarrier));
        alloc_counter::FailArrayOfSize(0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Out of memory.");
        EXPECT_EQ(boxes.boxes[0].caption, "orvel2");
        EXPECT_EQ(dialogs.shown, 0);
        EXPECT_EQ(potential.at(25, 25), 9);
        ExpectHeldAsBefore(before);
    }
    // The next opening has its arrays.
    this->barrier([](Dialog* d) {
        EXPECT_NE(d->_pRow, nullptr);
        PressKey(d->GetWidget(), Qt::Key_Escape);
    });
}

// The dialog's own template with the drawing area shrunk to a few pixels.
template <class Twin>
class TinyArea {
public:
    TinyArea() {
        DialogResource dialog = *AfxFindDialog(Twin::kTemplate);
        for (DialogControl& c : dialog.controls) {
            if (c.id == IDC_AREA) c.cx = c.cy = 20;
        }
        _table.dialogs.push_back(dialog);
        AfxAddResources(_table);
    }
    ~TinyArea() { AfxRemoveResources(_table); }

private:
    ResourceTable _table;
};

TYPED_TEST(Barrier, AnAreaSmallerThanTheGridHasNoCellsAndTheGridDrawsNoDots) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    TinyArea<TypeParam> tiny;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    this->barrier([&](Dialog* d) {
        ASSERT_LT(d->_rect.Width(), 50);
        ASSERT_GT(d->_rect.Width(), 2);
        F::click(d, "Add");
        int dots = 0;
        for (int y = d->_rect.top; y < d->_rect.bottom; y++) {
            for (int x = d->_rect.left; x < d->_rect.right; x++)
                dots += F::onScreen(d, QPoint(x, y)) != RGB(255, 255, 255);
        }
        EXPECT_EQ(dots, 0);
        const QPoint inside(d->_rect.left + 1, d->_rect.top + 1);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            F::press(d, b, inside);
            F::move(d, inside + QPoint(1, 1));
            EXPECT_EQ(d->_leftDrag + d->_rightDrag, 1);
            F::release(d, b, inside + QPoint(1, 1));
        }
        EXPECT_EQ(F::marks(d), 0);
        EXPECT_TRUE(F::same(*d->_pVkop, potential));
        F::click(d, "Test");
        QTest::qWait(50);
        F::click(d, "OK");
    });
    EXPECT_EQ(potential.at(25, 25), 9);
}

// The wave function is not touched: the window goes on from where it was,
// under the new potential.
TYPED_TEST(Barrier, ClearAndOkLeaveAFlatPotentialAndTheNextStepRunsOnIt) {
    using F = TestFixture;
    using Dialog = typename TypeParam::Dialog;
    using Model = std::remove_pointer_t<decltype(this->window->_pPakiet)>;
    auto* model = this->window->_pPakiet;
    for (int n = 0; n < 5; n++) model->Step();
    const auto psi = [](const Pakiet& p) {
        std::vector<double> v;
        for (int i = 0; i < p._nx; i++) {
            for (int j = 0; j < p._ny; j++) {
                v.push_back(p._pFi->at(i, j).re);
                v.push_back(p._pFi->at(i, j).im);
            }
        }
        return v;
    };
    const std::vector<double> before = psi(*model);
    this->barrier([](Dialog* d) {
        F::click(d, "Clear");
        F::click(d, "OK");
    });
    EXPECT_TRUE(F::allZero(*model->_pV));
    EXPECT_EQ(psi(*model), before);

    // The same wave function stepped on a potential that was 0 from the start.
    Model flat(500, 480, 1.256, 0.628, 10.0, 0.02, 0.00005, 566.0, 566.0, 0.75);
    for (int i = 0; i < flat._nx; i++) {
        for (int j = 0; j < flat._ny; j++) {
            flat._pFi->at(i, j) = model->_pFi->at(i, j);
            flat._pV->at(i, j) = 0;
        }
    }
    model->Step();
    flat.Step();
    EXPECT_EQ(psi(*model), psi(flat));
}

// Heights the typed field cannot give, set in the window's potential: a
// node at the eye's side of the eye plane, whose cells are left out.
TYPED_TEST(Barrier, CellsWithANodeAtOrBehindTheEyeAreLeftOutAndThePreviewStaysInRange) {
    using Dialog = typename TypeParam::Dialog;
    tab2<short>& potential = *this->window->_pPakiet->_pV;
    potential.at(30, 30) = 32767;
    potential.at(10, 10) = -32768;
    this->barrier([&](Dialog* d) {
        std::vector<DrawCall> log;
        RecordingDC dc(&log, d->_areaW, d->_areaH);
        d->QuadSweep(&dc);
        EXPECT_EQ(CallsOf(log, DrawCall::kPolygon, &dc).size(), 49u * 49u - 4u);
        for (const DrawCall& c : log) {
            for (const POINT& p : c.points) {
                EXPECT_LE(std::abs(p.x), int(kCoordLimit) + d->_areaW);
                EXPECT_LE(std::abs(p.y), int(kCoordLimit) + d->_areaH);
            }
        }
        PressKey(d->GetWidget(), Qt::Key_Escape);
    });
}

TEST(FillEllipse, FillsInOneColourOutlinesInTheOtherAndGivesTheDcItsObjectsBack) {
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(nullptr, 20, 20);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    dc.PatBlt(0, 0, 20, 20, WHITENESS);
    CPen* pen = dc.GetCurrentPen();
    CBrush* brush = dc.GetCurrentBrush();
    const int objects = AfxGetGdiObjectCount();
    FillEllipse(&dc, 2, 2, 18, 18, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(2, 10), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(1, 10), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(18, 10), RGB(255, 255, 255));  // the box's right edge is outside
    EXPECT_EQ(dc.GetCurrentPen(), pen);
    EXPECT_EQ(dc.GetCurrentBrush(), brush);
    EXPECT_EQ(AfxGetGdiObjectCount(), objects);  // its pen and brush are gone
}

}  // namespace
