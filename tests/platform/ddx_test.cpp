// Dialog data exchange on real controls: edit controls and group boxes from
// templates, DDX_Control, DDX_Text for int, DDV_MinMaxInt, the failure
// messages with focus and selection, GetDlgItemInt, EN_CHANGE, LimitText.
#include "platform/ddx.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <climits>

#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "tests/gui.h"

namespace {

// Ids for the template below; IDC_MISSING names no control in it, so binding to it must fail.
constexpr UINT IDD_EXCHANGE = 911;
constexpr int IDC_VALUE = 1101;
constexpr int IDC_OTHER = 1102;
constexpr int IDC_AREA = 1103;
constexpr int IDC_MISSING = 4242;

// clang-format off
const ResourceTable exchangeResources = {
    {},
    {},
    {},
    {{IDD_EXCHANGE,
      "Exchange",
      0, 0, 200, 120,
      8, "MS Sans Serif",
      {
          {DialogControl::GroupBox, -1, "Values", 0, 0, 150, 40},
          {DialogControl::Edit, IDC_VALUE, "", 10, 14, 60, 12},
          {DialogControl::Edit, IDC_OTHER, "", 80, 14, 60, 12},
          {DialogControl::GroupBox, IDC_AREA, "", 0, 45, 150, 70},
          {DialogControl::DefButton, IDOK, "OK", 160, 6, 36, 14},
          {DialogControl::Button, IDCANCEL, "Cancel", 160, 24, 36, 14},
      }}},
    {},
    {},
};
// clang-format on

constexpr const char* kNotAnInteger = "Please enter an integer.";
// The bounds match the DDV_MinMaxInt calls in DoDataExchange, and the box text must match this
// string exactly.
constexpr const char* kOutOfRange = "Please enter an integer between -20 and 20.";

// Two checked int fields; the first is bound to a CEdit and reports its
// changes.
class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(IDD_EXCHANGE) {}

    CEdit _edit;
    CEdit _spare;
    // 5 is the value the saving cases expect to remain when the typed text does not parse.
    int _value = 5;
    int _other = 0;
    int limit = 0;             // LimitText of the first field when > 0
    int bindSpareTo = 0;       // a control id for _spare, when not 0
    std::vector<int> changes;  // GetDlgItemInt of the first field at each EN_CHANGE

protected:
    // Each DDX_Text is followed by its own range check, and the exchange stops at the first
    // failure, so one Enter reports at most one field (see
    // StopsAtTheFirstFailingFieldAndFocusesIt).
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_VALUE, _edit);
        // Lets a test rebind _spare while the dialog is open, through UpdateData, to try missing
        // and already-bound ids.
        if (bindSpareTo) DDX_Control(pDX, bindSpareTo, _spare);
        DDX_Text(pDX, IDC_VALUE, _value);
        DDV_MinMaxInt(pDX, _value, -20, 20);
        DDX_Text(pDX, IDC_OTHER, _other);
        DDV_MinMaxInt(pDX, _other, -20, 20);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // LimitText on an unbound CEdit touches nothing (see
        // TheBindingLastsAsLongAsTheDialogsWindow), so it follows the base OnInitDialog, after
        // whose loading exchange the fields already hold their values.
        if (limit > 0) _edit.LimitText(limit);
        return TRUE;
    }
    // GetDlgItemInt gives 0 for a text that is not a whole integer, so a trailing letter records
    // 0.
    void OnChangeValue() { changes.push_back(int(GetDlgItemInt(IDC_VALUE))); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
    {IDC_VALUE, &ExchangeDialog::OnChangeValue, nullptr, EN_CHANGE},
END_MESSAGE_MAP()
// clang-format on

class Exchange : public ::testing::Test {
protected:
    // The application's name is the caption every failure box is expected to carry.
    CWinApp app{"TestApp"};
    ExchangeDialog dlg;
    // Answers each message box with Enter, so a failed check never leaves the modal loop waiting.
    MessageBoxLog log;

    // The template is registered for each test and removed afterwards; each DoModal runs inside
    // the test body, between the two.
    void SetUp() override { AfxAddResources(exchangeResources); }
    void TearDown() override { AfxRemoveResources(exchangeResources); }

    // Goes through the dialog's own lookup rather than the bound CEdit, so it also finds fields
    // that nothing is bound to.
    QLineEdit* field(int id) const { return qobject_cast<QLineEdit*>(dlg.GetDlgItemWidget(id)); }
    // PressKey sends the key to the focused control, as a real key press would arrive.
    static void pressEnter(QWidget* w) { PressKey(w, Qt::Key_Return); }
    static void pressEscape(QWidget* w) { PressKey(w, Qt::Key_Escape); }
};

TEST_F(Exchange, LoadingBindsTheEditWritesDecimalsAndFocusesTheFirstField) {
    // A negative value checks that loading writes the sign in decimal; before DoModal there is no
    // window, so _edit has no widget.
    dlg._value = -7;
    EXPECT_EQ(dlg._edit.GetWidget(), nullptr);
    CWnd* bound = nullptr;
    QString value, other, selected;
    bool focused = false;
    WhenModal([&](QWidget* w) {
        // FromWidget maps the field back to the CWnd bound to it, which must be _edit itself.
        bound = CWnd::FromWidget(field(IDC_VALUE));
        value = field(IDC_VALUE)->text();
        other = field(IDC_OTHER)->text();
        focused = w->focusWidget() == field(IDC_VALUE);
        // Loading focuses the first field and selects its whole text.
        selected = field(IDC_VALUE)->selectedText();
        pressEscape(w);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(bound, &dlg._edit);
    EXPECT_EQ(dlg._edit.GetDlgCtrlID(), UINT(IDC_VALUE));
    EXPECT_EQ(value, "-7");
    EXPECT_EQ(other, "0");
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected, "-7");
}

// The member lets go of the control when the dialog's window goes, and a
// second opening binds it to the new one.
TEST_F(Exchange, TheBindingLastsAsLongAsTheDialogsWindow) {
    std::vector<QWidget*> boundTo;
    auto noteAndOk = [&](QWidget* w) {
        boundTo.push_back(dlg._edit.GetWidget());
        EXPECT_EQ(dlg._edit.GetWidget(), field(IDC_VALUE));
        // Enter runs the saving exchange; the binding is kept through it and released only when
        // the window goes.
        pressEnter(w);  // the saving exchange keeps the binding
        boundTo.push_back(dlg._edit.GetWidget());
    };
    WhenModal(noteAndOk);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg._edit.GetWidget(), nullptr);
    // With no window the call has no control to act on; the second DoModal must bind _edit to the
    // new field.
    dlg._edit.LimitText(3);  // touches nothing
    WhenModal(noteAndOk);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg._edit.GetWidget(), nullptr);
    // Two notes for each opening, before and after Enter; each pair must name the same field and
    // neither may be null.
    ASSERT_EQ(boundTo.size(), 4u);
    EXPECT_NE(boundTo[0], nullptr);
    EXPECT_EQ(boundTo[0], boundTo[1]);
    EXPECT_NE(boundTo[2], nullptr);
    EXPECT_EQ(boundTo[2], boundTo[3]);
}

TEST_F(Exchange, BindingToAMissingOrAnAlreadyBoundControlFails) {
    BOOL missing = TRUE, taken = TRUE, free = FALSE;
    WhenModal([&](QWidget* w) {
        dlg.bindSpareTo = IDC_MISSING;
        // UpdateData(FALSE) reruns the loading exchange with _spare bound to the chosen id and
        // returns FALSE when DDX_Control cannot bind it.
        missing = dlg.UpdateData(FALSE);
        dlg.bindSpareTo = IDC_VALUE;  // bound to _edit already
        taken = dlg.UpdateData(FALSE);
        dlg.bindSpareTo = IDC_OTHER;
        free = dlg.UpdateData(FALSE);
        pressEscape(w);
    });
    dlg.DoModal();
    EXPECT_FALSE(missing);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(free);
    // The failed attempts leave _spare free, so the third binds it to IDC_OTHER.
    EXPECT_EQ(dlg._spare.GetDlgCtrlID(), UINT(IDC_OTHER));
}

TEST_F(Exchange, EditsTakeAnyCharacters) {
    QString typed;
    WhenModal([&](QWidget* w) {
        // The field accepts letters, blanks and symbols; numbers are checked only by the saving
        // exchange.
        TypeInto(field(IDC_OTHER), "a-b ?%1");
        typed = field(IDC_OTHER)->text();
        pressEscape(w);
    });
    dlg.DoModal();
    EXPECT_EQ(typed, "a-b ?%1");
}

// Presses through the window system land on the dialog inside a group box,
// with or without a text, and on a control where there is one.
TEST_F(Exchange, GroupBoxesTakeNoMouseInput) {
    // The widgets that saw each press (the QWindow before them is left out).
    struct PressLog : QObject {
        // Only widgets are noted, since the window handle also receives each press before them.
        std::vector<QObject*> receivers;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress && o->isWidgetType()) receivers.push_back(o);
            return false;
        }
    } pressLog;
    std::vector<QObject*> expected;
    QString title, untitled;
    WhenModal([&](QWidget* w) {
        auto* values = w->findChildren<QGroupBox*>().at(0);
        auto* area = qobject_cast<QGroupBox*>(dlg.GetDlgItemWidget(IDC_AREA));
        title = values->title();
        untitled = area->title();
        // A press inside either group box, titled or not, must reach the dialog itself; only the
        // edit field takes its own press.
        expected = {w, w, field(IDC_VALUE)};
        // The presses go through the window handle, which needs the window exposed to deliver
        // them.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        qApp->installEventFilter(&pressLog);
        // The first point lies inside the Values box, 20 pixels right of its bottom-left corner
        // and 3 up, away from the edit fields.
        const QPoint points[] = {values->geometry().bottomLeft() + QPoint(20, -3),
                                 area->geometry().center(), field(IDC_VALUE)->geometry().center()};
        for (const QPoint& p : points) {
            QTest::mousePress(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
            QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        }
        // Removed before Escape so the closing key adds nothing to the log.
        qApp->removeEventFilter(&pressLog);
        pressEscape(w);
    });
    dlg.DoModal();
    EXPECT_EQ(title, "Values");
    EXPECT_EQ(untitled, "");
    EXPECT_EQ(pressLog.receivers, expected);
}

struct SaveCase {
    const char* name;
    const char* text;
    const char* message;  // nullptr: accepted
    // A text that parses is stored before its range is checked, so out-of-range cases expect the
    // parsed number, while unparsable ones leave 5.
    int value;            // the member afterwards
};

class Saving : public Exchange, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(Saving, ReadsAnIntegerAndChecksItsRange) {
    const SaveCase& c = GetParam();
    bool stillOpen = false, focused = false;
    QString selected;
    WhenModal([&](QWidget* w) {
        TypeInto(field(IDC_VALUE), c.text);
        pressEnter(w);
        // A failed check leaves the dialog open; on success the window is already gone and there
        // is nothing more to note.
        stillOpen = w->isVisible();
        if (!stillOpen) return;
        focused = w->focusWidget() == field(IDC_VALUE);
        selected = field(IDC_VALUE)->selectedText();
        // Escape closes the dialog after a failure, so those cases end with IDCANCEL.
        pressEscape(w);
    });
    const int result = dlg.DoModal();
    EXPECT_EQ(dlg._value, c.value);
    if (!c.message) {
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(log.boxes.empty());
        return;
    }
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, c.message);
    EXPECT_EQ(log.boxes[0].caption, "TestApp");
    EXPECT_EQ(log.boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(focused);
    // The failing field gets the focus with its whole text selected, so the next typing replaces
    // it.
    EXPECT_EQ(selected, QString(c.text));
}

// AboveInt and BelowInt lie one past int's range and do not parse, while LargestInt parses and
// then fails only the range; blanks around the number and a leading plus are accepted, a blank
// inside is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, Saving,
    ::testing::Values(SaveCase{"Empty", "", kNotAnInteger, 5},
                      SaveCase{"Letters", "abc", kNotAnInteger, 5},
                      SaveCase{"LoneMinus", "-", kNotAnInteger, 5},
                      SaveCase{"TrailingLetter", "12x", kNotAnInteger, 5},
                      SaveCase{"TwoSigns", "+-3", kNotAnInteger, 5},
                      SaveCase{"InnerBlank", "1 2", kNotAnInteger, 5},
                      SaveCase{"AboveInt", "2147483648", kNotAnInteger, 5},
                      SaveCase{"BelowInt", "-2147483649", kNotAnInteger, 5},
                      SaveCase{"LargestInt", "2147483647", kOutOfRange, INT_MAX},
                      SaveCase{"AboveMax", "21", kOutOfRange, 21},
                      SaveCase{"BelowMin", "-21", kOutOfRange, -21},
                      SaveCase{"Max", "20", nullptr, 20}, SaveCase{"Min", "-20", nullptr, -20},
                      SaveCase{"Blanks", " 7 ", nullptr, 7}, SaveCase{"Plus", "+3", nullptr, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exchange, StopsAtTheFirstFailingFieldAndFocusesIt) {
    QString focusedFirst, focusedSecond, selectedSecond;
    WhenModal([&](QWidget* w) {
        TypeInto(field(IDC_VALUE), "abc");
        TypeInto(field(IDC_OTHER), "99");
        pressEnter(w);
        // First Enter: "abc" does not parse, so the first field is flagged and the second field's
        // 99 is not reported yet.
        focusedFirst = w->focusWidget() == field(IDC_VALUE) ? "value" : "other";
        TypeInto(field(IDC_VALUE), "1");
        // Second Enter: the first field now passes and the range check on 99 fails, moving the
        // focus to the second field.
        pressEnter(w);
        focusedSecond = w->focusWidget() == field(IDC_OTHER) ? "other" : "value";
        selectedSecond = field(IDC_OTHER)->selectedText();
        TypeInto(field(IDC_OTHER), "-2");
        // Third Enter: both fields pass, and the dialog closes with IDOK.
        pressEnter(w);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(log.boxes.size(), 2u);
    EXPECT_EQ(log.boxes[0].text, kNotAnInteger);
    EXPECT_EQ(focusedFirst, "value");
    EXPECT_EQ(log.boxes[1].text, kOutOfRange);
    EXPECT_EQ(focusedSecond, "other");
    EXPECT_EQ(selectedSecond, "99");
    EXPECT_EQ(dlg._value, 1);
    EXPECT_EQ(dlg._other, -2);
}

TEST_F(Exchange, CancelRunsNoChecks) {
    WhenModal([&](QWidget* w) {
        TypeInto(field(IDC_VALUE), "abc");
        // Cancel closes without the saving exchange, so "abc" raises no box and _value keeps its
        // 5.
        QTest::mouseClick(FindButton(w, "Cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(log.boxes.empty());
    EXPECT_EQ(dlg._value, 5);
}

struct ReadCase {
    const char* name;
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
};

class ReadingAnInt : public Exchange, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingAnInt, TakesTheWholeTextOrGivesZero) {
    const ReadCase& c = GetParam();
    // Start values differ from every expected result, so each expectation proves a write;
    // translated starts at -1 for the same reason.
    UINT value = 1, plain = 1;
    BOOL translated = -1;
    WhenModal([&](QWidget* w) {
        TypeInto(field(IDC_OTHER), c.text);
        value = dlg.GetDlgItemInt(IDC_OTHER, &translated, c.isSigned);
        // A null pointer for translated must give the same value.
        plain = dlg.GetDlgItemInt(IDC_OTHER, nullptr, c.isSigned);
        pressEscape(w);
    });
    dlg.DoModal();
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(plain, c.value);
    EXPECT_EQ(translated, c.translated);
}

// Signed "-5" comes back as UINT(-5); unsigned reading rejects a minus sign but accepts
// 4000000000, above INT_MAX yet within UINT.
INSTANTIATE_TEST_SUITE_P(Cases, ReadingAnInt,
                         ::testing::Values(ReadCase{"Positive", "12", TRUE, 12, TRUE},
                                           ReadCase{"Negative", "-5", TRUE, UINT(-5), TRUE},
                                           ReadCase{"Blanks", " 7 ", TRUE, 7, TRUE},
                                           ReadCase{"Empty", "", TRUE, 0, FALSE},
                                           ReadCase{"Letters", "abc", TRUE, 0, FALSE},
                                           ReadCase{"DigitsThenLetters", "12abc", TRUE, 0, FALSE},
                                           ReadCase{"LoneMinus", "-", TRUE, 0, FALSE},
                                           ReadCase{"AboveInt", "99999999999", TRUE, 0, FALSE},
                                           ReadCase{"UnsignedNegative", "-5", FALSE, 0, FALSE},
                                           ReadCase{"UnsignedAboveInt", "4000000000", FALSE,
                                                    4000000000u, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exchange, ChangesAreReportedWhenTypedAndWhenTheExchangeFillsTheField) {
    std::vector<int> atOpen;
    WhenModal([&](QWidget* w) {
        atOpen = dlg.changes;
        QTest::keyClick(field(IDC_VALUE), Qt::Key_End);
        QTest::keyClicks(field(IDC_VALUE), "2x");
        QTest::keyClick(field(IDC_VALUE), Qt::Key_Backspace);
        QTest::keyClick(field(IDC_VALUE), Qt::Key_Left);  // no change
        pressEscape(w);
    });
    dlg.DoModal();
    // The loading exchange filling the field with "5" already raises one EN_CHANGE before the test
    // types anything.
    EXPECT_EQ(atOpen, std::vector<int>{5});
    // From "5": "2" gives "52" (52), "x" gives "52x" (0), Backspace returns to "52" (52); Left
    // only moves the cursor and adds nothing.
    EXPECT_EQ(dlg.changes, (std::vector<int>{5, 52, 0, 52}));
}

TEST_F(Exchange, LimitTextStopsTypingAtTheLimit) {
    // Applied in OnInitDialog, after loading has already put "5" in the field.
    dlg.limit = 3;
    QString text;
    size_t changesAtLimit = 0;
    WhenModal([&](QWidget* w) {
        QTest::keyClick(field(IDC_VALUE), Qt::Key_End);
        QTest::keyClicks(field(IDC_VALUE), "67");
        // "5" plus "67" reaches the limit of three characters.
        changesAtLimit = dlg.changes.size();
        QTest::keyClicks(field(IDC_VALUE), "8");
        text = field(IDC_VALUE)->text();
        pressEscape(w);
    });
    dlg.DoModal();
    // The "8" is refused, so the text stays "567" and no further EN_CHANGE is raised.
    EXPECT_EQ(text, "567");
    EXPECT_EQ(dlg.changes.size(), changesAtLimit);
}

}  // namespace
