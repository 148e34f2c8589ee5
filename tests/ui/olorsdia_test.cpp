// The Colors dialog as the user meets it: its template, defaults, how it
// ends, the checks at OK in exchange order, the three-character limit and
// the live change handlers.
#include "ui/olorsdia.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>

#include "tests/gui.h"
#include "ui/ORVEL2.h"
#include "ui/resource.h"

namespace {

// The two warning texts the dialog shows when OK finds a bad field; the Input and
// ReportsTwoBadFieldsInExchangeOrder tests compare logged boxes against them word for word, so any
// change to the dialog's wording has to be made here as well.
constexpr const char* kNotAnInteger = "Please enter an integer.";
constexpr const char* kOutOfRange = "Please enter an integer between 0 and 255.";
// The six edit ids in the order left R, G, B, then right R, G, B; the template test expects field
// texts, bound ids and the tab chain in exactly this order, and focusedField scans it front to
// back.
constexpr std::array<int, 6> kFields = {IDC_LEFT_R,  IDC_LEFT_G,  IDC_LEFT_B,
                                        IDC_RIGHT_R, IDC_RIGHT_G, IDC_RIGHT_B};

// Groups one eye's three stored values so that a single EXPECT_EQ compares the whole eye and a
// failure reports all three at once.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// gtest finds this overload by argument-dependent lookup in the same namespace and uses it in
// failure messages, so an Rgb prints as (0, 0, 255) instead of as raw bytes.
void PrintTo(const Rgb& c, std::ostream* os) {
    *os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

void pressEnter(QWidget* w) { PressKey(w, Qt::Key_Return); }
void pressEscape(QWidget* w) { PressKey(w, Qt::Key_Escape); }
// FindButton locates the button by its caption, so renaming OK or Cancel in the template breaks
// every test that ends the dialog through this helper.
void click(QWidget* w, const QString& text) {
    QTest::mouseClick(FindButton(w, text), Qt::LeftButton);
}

class Colors : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so every test starts from a freshly
    // constructed dialog; its members are read back after DoModal returns.
    ColorsDialog dlg;
    // Collects the message boxes raised during the test; the tests check how many there were and
    // each one's text, caption and icon.
    MessageBoxLog log;

    // The application is named before every test, and the Input test expects the warning caption
    // "orvel2", which is the last part of this path.
    void SetUp() override { theApp.InitNames("/usr/bin/orvel2"); }

    // Gives null if the control behind the id is not a QLineEdit, so a template that puts another
    // kind of control there shows up as a crash or a failed expectation here.
    QLineEdit* field(int id) const { return qobject_cast<QLineEdit*>(dlg.GetDlgItemWidget(id)); }
    // These read the dialog's stored integers, not the edit texts, so they show what the exchange
    // at OK actually wrote back.
    Rgb left() const { return {dlg._leftR, dlg._leftG, dlg._leftB}; }
    Rgb right() const { return {dlg._rightR, dlg._rightG, dlg._rightB}; }
    // The id of the focused field, or 0.
    int focusedField(QWidget* w) const {
        // The first matching id wins; if focus is on OK, Cancel or nothing, no id matches and the
        // loop falls through to 0.
        for (int id : kFields) {
            if (w->focusWidget() == field(id)) return id;
        }
        return 0;
    }
};

TEST_F(Colors, OpensWithItsTemplateAndDefaults) {
    QString caption;
    QStringList labels, boxes, texts;
    std::vector<int> boundIds, tabOrder;
    QString selected;
    // Everything is recorded inside the callback, because the child widgets exist only while
    // DoModal runs; the checks come after it returns.
    WhenModal([&](QWidget* w) {
        caption = w->windowTitle();
        for (auto* l : w->findChildren<QLabel*>()) labels << l->text();
        for (auto* g : w->findChildren<QGroupBox*>()) boxes << g->title();
        for (int id : kFields) {
            texts << field(id)->text();
            // A field is counted only when a CEdit wrapper is attached to its widget, so a missing
            // binding shortens boundIds and the comparison below fails.
            if (auto* edit = dynamic_cast<CEdit*>(CWnd::FromWidget(field(id)))) {
                boundIds.push_back(int(edit->GetDlgCtrlID()));
            }
        }
        selected = field(IDC_LEFT_R)->selectedText();
        // Nine steps over eight stops: the first entry is the initial focus, and the ninth should
        // show focus wrapping from Cancel back to the left eye's R.
        for (int i = 0; i < 9; ++i) {
            QWidget* f = w->focusWidget();
            // focusedField gives 0 for a button, which is why the button checks come next;
            // anything else is recorded as -1 so the mismatch is visible.
            tabOrder.push_back(focusedField(w)                ? focusedField(w)
                               : f == FindButton(w, "OK")     ? IDOK
                               : f == FindButton(w, "Cancel") ? IDCANCEL
                                                              : -1);
            // Tab is sent to whatever holds focus now, so the next iteration records where focus
            // has moved.
            QTest::keyClick(f, Qt::Key_Tab);
        }
        // Escape ends the modal loop; without it DoModal would never return, and the expected
        // result is IDCANCEL.
        pressEscape(w);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, "Colors");
    EXPECT_EQ(labels, (QStringList{"R", "G", "B", "R", "G", "B"}));
    EXPECT_EQ(boxes, (QStringList{"Left eye", "Right eye"}));
    EXPECT_EQ(texts, (QStringList{"0", "0", "255", "255", "0", "0"}));
    EXPECT_EQ(boundIds, std::vector<int>(kFields.begin(), kFields.end()));
    EXPECT_EQ(selected, "0");
    EXPECT_EQ(tabOrder, (std::vector<int>{IDC_LEFT_R, IDC_LEFT_G, IDC_LEFT_B, IDC_RIGHT_R,
                                          IDC_RIGHT_G, IDC_RIGHT_B, IDOK, IDCANCEL, IDC_LEFT_R}));
}

TEST_F(Colors, ItsControlsFitInsideIt) {
    bool inside = true;
    WhenModal([&](QWidget* w) {
        for (auto* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Only direct children are checked against the dialog's own rectangle, because nested
            // widgets report their geometry relative to their parent.
            inside = inside && w->rect().contains(c->geometry());
        }
        for (auto* l : w->findChildren<QLabel*>()) {
            inside = inside && l->width() >= l->sizeHint().width();
        }
        for (auto* b : w->findChildren<QPushButton*>()) {
            inside = inside && b->width() >= b->fontMetrics().horizontalAdvance(b->text());
        }
        // The text "888" stands in for a full three-digit value, matching the three-character
        // limit that NoFieldTakesAFourthCharacter checks.
        inside = inside && field(IDC_LEFT_R)->width() >
                               field(IDC_LEFT_R)->fontMetrics().horizontalAdvance("888");
        pressEscape(w);
    });
    dlg.DoModal();
    EXPECT_TRUE(inside);
}

// The name becomes the test's suffix through the naming lambda passed to INSTANTIATE_TEST_SUITE_P,
// so every name must be a valid identifier.
struct EndCase {
    const char* name;
    std::function<void(QWidget*)> end;
};

class PlainOk : public Colors, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlainOk, GivesLeftBlueAndRightRed) {
    WhenModal(GetParam().end);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // These are the defaults shown in the template test, left "0", "0", "255" and right "255",
    // "0", "0", read back as integers after an unchanged OK.
    EXPECT_EQ(left(), (Rgb{0, 0, 255}));
    EXPECT_EQ(right(), (Rgb{255, 0, 0}));
    EXPECT_TRUE(log.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainOk,
                         ::testing::Values(EndCase{"OkButton", [](QWidget* w) { click(w, "OK"); }},
                                           EndCase{"Enter", [](QWidget* w) { pressEnter(w); }}),
                         [](const auto& info) { return std::string(info.param.name); });

class Cancelling : public Colors, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Cancelling, EndsWithoutAMessageWhateverTheFieldsHold) {
    WhenModal([this](QWidget* w) {
        // Both edits would fail at OK, since "abc" is not an integer and an empty field is not
        // either; cancelling must skip the checks, so no box may appear.
        TypeInto(field(IDC_LEFT_R), "abc");
        TypeInto(field(IDC_RIGHT_B), "");
        GetParam().end(w);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(log.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, Cancelling,
                         ::testing::Values(EndCase{"CancelButton",
                                                   [](QWidget* w) { click(w, "Cancel"); }},
                                           EndCase{"Escape", [](QWidget* w) { pressEscape(w); }},
                                           EndCase{"CloseBox", [](QWidget* w) { w->close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct InputCase {
    const char* name;
    const char* text;
    const char* message;  // nullptr: accepted
};

class Input : public Colors, public ::testing::WithParamInterface<InputCase> {};

TEST_P(Input, IsCheckedAtOk) {
    const InputCase& c = GetParam();
    bool stillOpen = false;
    int focused = 0;
    QString selected;
    WhenModal([&](QWidget* w) {
        // Only the right eye's G is edited and the other fields keep valid defaults, so any
        // warning can only come from this field.
        TypeInto(field(IDC_RIGHT_G), c.text);
        pressEnter(w);
        // If the text was accepted, the dialog has already closed and its fields are gone, so the
        // lambda returns before touching them.
        stillOpen = w->isVisible();
        if (!stillOpen) return;
        focused = focusedField(w);
        // On a rejected value the bad text must stay selected, so typing replaces it; for example,
        // "256" is expected as the selection.
        selected = field(IDC_RIGHT_G)->selectedText();
        pressEscape(w);
    });
    // In the rejected cases the dialog is left with Escape, so the result is not checked there.
    const int result = dlg.DoModal();
    if (!c.message) {
        EXPECT_EQ(result, IDOK);
        // toInt turns "255" into 255 and "0" into 0, the two accepted values.
        EXPECT_EQ(dlg._rightG, QString(c.text).toInt());
        EXPECT_TRUE(log.boxes.empty());
        return;
    }
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0].text, c.message);
    EXPECT_EQ(log.boxes[0].caption, "orvel2");
    EXPECT_EQ(log.boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focused, IDC_RIGHT_G);
    EXPECT_EQ(selected, QString(c.text));
}

// The range cases sit on each side of both ends: -1 and 256 just outside, 0 and 255 just inside;
// the empty and letter cases fail as integers before any range check.
INSTANTIATE_TEST_SUITE_P(Cases, Input,
                         ::testing::Values(InputCase{"Empty", "", kNotAnInteger},
                                           InputCase{"Letters", "abc", kNotAnInteger},
                                           InputCase{"MinusOne", "-1", kOutOfRange},
                                           InputCase{"TwoFiftySix", "256", kOutOfRange},
                                           InputCase{"TwoFiftyFive", "255", nullptr},
                                           InputCase{"Zero", "0", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Right B gets 300 first and left R gets "x" second, yet the first box names left R, because
// checking follows the fields' exchange order and not the order of typing.
TEST_F(Colors, ReportsTwoBadFieldsInExchangeOrder) {
    std::vector<int> focused;
    std::vector<QString> selected;
    auto noteFocus = [&](QWidget* w) {
        focused.push_back(focusedField(w));
        // When focus is not on a field, focusedField gives 0 and field(0) is not the focus widget,
        // so an empty string is recorded in place of a selection.
        selected.push_back(w->focusWidget() == field(focused.back())
                               ? field(focused.back())->selectedText()
                               : QString());
    };
    WhenModal([&](QWidget* w) {
        TypeInto(field(IDC_RIGHT_B), "300");
        TypeInto(field(IDC_LEFT_R), "x");
        pressEnter(w);
        noteFocus(w);
        TypeInto(field(IDC_LEFT_R), "10");
        // With left R fixed to 10, this Enter stops at right B's 300 with the out-of-range text;
        // the third Enter, after 20, closes the dialog.
        pressEnter(w);
        noteFocus(w);
        TypeInto(field(IDC_RIGHT_B), "20");
        pressEnter(w);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(log.boxes.size(), 2u);
    EXPECT_EQ(log.boxes[0].text, kNotAnInteger);
    EXPECT_EQ(log.boxes[1].text, kOutOfRange);
    EXPECT_EQ(focused, (std::vector<int>{IDC_LEFT_R, IDC_RIGHT_B}));
    EXPECT_EQ(selected, (std::vector<QString>{"x", "300"}));
    EXPECT_EQ(left(), (Rgb{10, 0, 255}));
    EXPECT_EQ(right(), (Rgb{255, 0, 20}));
}

TEST_F(Colors, NoFieldTakesAFourthCharacter) {
    QStringList texts;
    WhenModal([&](QWidget* w) {
        for (int id : kFields) {
            // "1234" is cut to "123" in every field, and 123 lies within 0 to 255, so the OK that
            // follows succeeds and both eyes read (123, 123, 123).
            TypeInto(field(id), "1234");
            texts << field(id)->text();
        }
        pressEnter(w);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(texts, QStringList(6, "123"));
    EXPECT_EQ(left(), (Rgb{123, 123, 123}));
    EXPECT_EQ(right(), (Rgb{123, 123, 123}));
}

struct LiveCase {
    const char* name;
    const char* keys;         // typed over the selected "255" of the right eye's R
    std::vector<int> values;  // _rightR after each key
};

class LiveChange : public Colors, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveChange, TakesOnlyValuesFrom0To255) {
    std::vector<int> values;
    WhenModal([&](QWidget* w) {
        // Clicking gives the right eye's R focus, and Ctrl+A selects its "255" so the first key
        // replaces the whole text; _rightR is read after each key to show the handler updating it
        // live.
        QTest::mouseClick(field(IDC_RIGHT_R), Qt::LeftButton);
        QTest::keyClick(field(IDC_RIGHT_R), Qt::Key_A, Qt::ControlModifier);
        for (const char* k = GetParam().keys; *k; ++k) {
            QTest::keyClicks(field(IDC_RIGHT_R), QString(QChar(*k)));
            values.push_back(dlg._rightR);
        }
        pressEscape(w);
    });
    dlg.DoModal();
    EXPECT_EQ(values, GetParam().values);
}

// Traced: "300" gives 3, 30, then 30, because 300 is refused and the last good value stays; "-1"
// gives 0, 0; "7x" gives 7, then 0 once the text stops being a number; "255" gives 2, 25, 255.
INSTANTIATE_TEST_SUITE_P(Cases, LiveChange,
                         ::testing::Values(LiveCase{"AboveRange", "300", {3, 30, 30}},
                                           LiveCase{"Negative", "-1", {0, 0}},
                                           LiveCase{"NotANumber", "7x", {7, 0}},
                                           LiveCase{"Largest", "255", {2, 25, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
