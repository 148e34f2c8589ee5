// Modal dialogs from templates: how they end (OK, Enter, Esc, close box),
// their commands, the data exchange, and timers that keep running.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/app.h"
#include "platform/resources.h"
#include "tests/gui.h"

namespace {

// Template id of the test dialog: the key of its entry in testResources, which SetUp registers. An
// id with no entry, such as 4242 below, makes DoModal give -1.
constexpr UINT IDD_TEST = 910;
constexpr int IDC_ACT = 1001;
constexpr int IDC_BOOM = 1002;
constexpr int IDC_TEXT = 1003;

// Only the fourth table holds entries: one dialog template with its caption, position, size, font
// and controls. The KeyCase tab counts follow the list order of the controls: edit, Act, Boom, OK,
// Cancel. The static text is never reached by Tab. The DefButton makes OK the button that Enter
// presses.
const ResourceTable testResources = {
    {},
    {},
    {},
    {{IDD_TEST,
      "Test dialog",
      10,
      10,
      200,
      60,
      8,
      "MS Sans Serif",
      {
          {DialogControl::Static, -1, "Some text", 5, 5, 100, 8},
          {DialogControl::Edit, IDC_TEXT, "", 5, 14, 60, 12},
          {DialogControl::Button, IDC_ACT, "Act", 5, 30, 40, 14},
          {DialogControl::Button, IDC_BOOM, "Boom", 50, 30, 40, 14},
          {DialogControl::DefButton, IDOK, "OK", 150, 6, 40, 14},
          {DialogControl::Button, IDCANCEL, "Cancel", 150, 24, 40, 14},
      }}},
    {},
    {},
};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(IDD_TEST) {}
    // Log of the hooks in the order they ran. The expected logs show that the base OnInitDialog
    // runs the load exchange, so "init" always comes before "load".
    std::vector<std::string> calls;
    // When set, the next save exchange fails. It clears itself, so a second OK then succeeds.
    bool refuseSave = false;

protected:
    BOOL OnInitDialog() override {
        calls.push_back("init");
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override {
        calls.push_back(pDX->m_bSaveAndValidate ? "save" : "load");
        if (pDX->m_bSaveAndValidate && refuseSave) {
            refuseSave = false;  // refuse once
            // A failed save keeps the dialog open and DoModal waiting, as
            // AFailedExchangeKeepsItOpen checks.
            pDX->Fail();
        }
    }
    void OnAct() { calls.push_back("act"); }
    // The dialog is expected to catch this, show "Out of memory." and stay open.
    void OnBoom() { throw std::bad_alloc(); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
    {IDC_ACT, &TestDialog::OnAct},
    {IDC_BOOM, &TestDialog::OnBoom},
END_MESSAGE_MAP()
// clang-format on

class Dialog : public ::testing::Test {
protected:
    // Member initialisers run before SetUp, so the application object exists before resources are
    // added.
    CWinApp app{"TestApp"};
    // Resources are added per test and removed in TearDown, so IDD_TEST resolves only inside a
    // test.
    void SetUp() override { AfxAddResources(testResources); }
    void TearDown() override { AfxRemoveResources(testResources); }
};

struct EndCase {
    const char* name;
    std::function<void(QWidget*)> end;
    int result;
};

class DialogEnds : public Dialog, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DialogEnds, WithTheResultOfHowItWasClosed) {
    TestDialog dlg;
    // Judging by its uses here, the callback gets the dialog's widget while DoModal runs, and
    // DoModal returns once the callback has ended it.
    WhenModal(GetParam().end);
    EXPECT_EQ(dlg.DoModal(), GetParam().result);
}

// The name generator turns each case's name into the test name. The close box counts as Cancel.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogEnds,
    ::testing::Values(
        EndCase{"OkButton",
                [](QWidget* w) { QTest::mouseClick(FindButton(w, "OK"), Qt::LeftButton); }, IDOK},
        EndCase{"Enter", [](QWidget* w) { PressKey(w, Qt::Key_Return); }, IDOK},
        EndCase{"CancelButton",
                [](QWidget* w) { QTest::mouseClick(FindButton(w, "Cancel"), Qt::LeftButton); },
                IDCANCEL},
        EndCase{"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, IDCANCEL},
        EndCase{"CloseBox", [](QWidget* w) { w->close(); }, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter and Space on the control that has the focus: a push button is
// pressed by either; elsewhere Enter presses the default button, OK.
struct KeyCase {
    const char* name;
    int tabs;             // Tab presses from the first tab stop, the edit
    const char* focused;  // the button that then has the focus, or "" for the edit
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int result;
    std::vector<std::string> calls;
};

class FocusedControl : public Dialog, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FocusedControl, TakesEnterAndSpace) {
    const KeyCase& c = GetParam();
    TestDialog dlg;
    bool focusAsExpected = false;
    WhenModal([&](QWidget* w) {
        // The edit, as the first tab stop, has the focus on opening. Each Tab moves one control
        // along the template order.
        for (int k = 0; k < c.tabs; ++k) PressKey(w, Qt::Key_Tab);
        // An empty focused string selects the edit; any other string is a button caption.
        QWidget* expected = *c.focused ? static_cast<QWidget*>(FindButton(w, c.focused))
                                       : dlg.GetDlgItemWidget(IDC_TEXT);
        focusAsExpected = w->focusWidget() == expected;
        // The key goes to the focused widget, not to the dialog, so a focused push button takes
        // Enter itself.
        QTest::keyClick(w->focusWidget(), c.key, c.modifiers);
        // If the key did not end the dialog, Escape ends it with IDCANCEL so that DoModal returns.
        // For example, in ActReturn one Tab focuses Act and Return presses it, logging "act".
        // Escape then closes the dialog: the result is IDCANCEL and the log is init, load, act.
        if (w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), c.result);
    // The focus is checked inside the callback, while the dialog's widgets still exist.
    EXPECT_TRUE(focusAsExpected);
    EXPECT_EQ(dlg.calls, c.calls);
}

// Expected logs: opened and cancelled, ended by OK with a save, or Act pressed and then cancelled.
const std::vector<std::string> kOpened{"init", "load"};
const std::vector<std::string> kSaved{"init", "load", "save"};
const std::vector<std::string> kActed{"init", "load", "act"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusedControl,
    ::testing::Values(
        KeyCase{"EditReturn", 0, "", Qt::Key_Return, {}, IDOK, kSaved},
        KeyCase{"EditKeypadEnter", 0, "", Qt::Key_Enter, Qt::KeypadModifier, IDOK, kSaved},
        KeyCase{"EditSpace", 0, "", Qt::Key_Space, {}, IDCANCEL, kOpened},
        KeyCase{"ActReturn", 1, "Act", Qt::Key_Return, {}, IDCANCEL, kActed},
        KeyCase{"ActKeypadEnter", 1, "Act", Qt::Key_Enter, Qt::KeypadModifier, IDCANCEL, kActed},
        KeyCase{"ActSpace", 1, "Act", Qt::Key_Space, {}, IDCANCEL, kActed},
        KeyCase{"OkReturn", 3, "OK", Qt::Key_Return, {}, IDOK, kSaved},
        KeyCase{"OkSpace", 3, "OK", Qt::Key_Space, {}, IDOK, kSaved},
        KeyCase{"CancelReturn", 4, "Cancel", Qt::Key_Return, {}, IDCANCEL, kOpened},
        KeyCase{"CancelSpace", 4, "Cancel", Qt::Key_Space, {}, IDCANCEL, kOpened}),
    [](const auto& info) { return std::string(info.param.name); });

// A caption and a close box: no minimise or maximise button.
TEST_F(Dialog, TitleBarHasItsCaptionAndCloseBoxOnly) {
    TestDialog dlg;
    Qt::WindowFlags flags;
    WhenModal([&](QWidget* w) {
        flags = w->windowFlags();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dlg.DoModal();
    // Without CustomizeWindowHint, Qt ignores the button hints and puts in its default title bar
    // buttons.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(Dialog, IsBuiltFromItsTemplateAndIsModal) {
    TestDialog dlg;
    QString title;
    bool modal = false, inside = true;
    QStringList texts;
    WhenModal([&](QWidget* w) {
        title = w->windowTitle();
        modal = w->isModal();
        for (auto* c : w->findChildren<QWidget*>()) {
            // Every child control must lie within the dialog, so the template's units have to be
            // scaled into the dialog's pixels.
            inside = inside && w->rect().contains(c->geometry());
        }
        // The template has one static control, so exactly one label is expected.
        texts << w->findChild<QLabel*>()->text();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dlg.DoModal();
    EXPECT_EQ(title, "Test dialog");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(inside);
    EXPECT_EQ(texts, QStringList{"Some text"});
}

TEST_F(Dialog, ButtonsReachTheMessageMapAndOkExchanges) {
    TestDialog dlg;
    WhenModal([](QWidget* w) {
        QTest::mouseClick(FindButton(w, "Act"), Qt::LeftButton);
        // Act before OK, so "act" is logged between "load" and "save".
        QTest::mouseClick(FindButton(w, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"init", "load", "act", "save"}));
}

TEST_F(Dialog, AFailedExchangeKeepsItOpen) {
    TestDialog dlg;
    dlg.refuseSave = true;
    bool stillOpen = false;
    WhenModal([&](QWidget* w) {
        QTest::mouseClick(FindButton(w, "OK"), Qt::LeftButton);
        // Read between the clicks: the first OK hits the refused save, and the second is the one
        // that ends the dialog.
        stillOpen = w->isVisible();
        QTest::mouseClick(FindButton(w, "OK"), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dlg.calls, (std::vector<std::string>{"init", "load", "save", "save"}));
}

TEST_F(Dialog, TimersKeepTickingWhileItIsOpen) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A 10 ms timer over a dialog kept open 300 ms would tick about 30 times, and at least 10 are
    // required. That fails only if the modal loop stops running timers.
    timer.start(10);
    TestDialog dlg;
    WhenModal([](QWidget* w) {
        // With w as the context object, the shot is dropped if the widget goes away first.
        QTimer::singleShot(300, w, [w] { QTest::keyClick(w, Qt::Key_Escape); });
    });
    dlg.DoModal();
    EXPECT_GE(ticks, 10);
}

TEST_F(Dialog, OutOfMemoryInAHandlerIsReportedAndTheDialogStays) {
    TestDialog dlg;
    QString message;
    bool stillOpen = false;
    WhenModal([&](QWidget* w) {
        // Registered before the click, so it catches the message box that the handler's exception
        // brings up.
        WhenModal([&](QWidget* box) {
            // A widget that is not a QMessageBox leaves the message empty, so the expectation
            // fails instead of crashing.
            message = qobject_cast<QMessageBox*>(box) ? static_cast<QMessageBox*>(box)->text() : "";
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(FindButton(w, "Boom"), Qt::LeftButton);
        stillOpen = w->isVisible();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(message, "Out of memory.");
    EXPECT_TRUE(stillOpen);
}

TEST_F(Dialog, AMissingTemplateGivesMinusOne) {
    // 4242 has no entry in the resource table.
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
}

}  // namespace

namespace {

// The dialog's owner, a window of the program's, gets the keyboard back when
// a box or the dialog ends (without a window manager nobody else gives it).
class OwnerWnd : public CWnd {
public:
    explicit OwnerWnd(QWidget* w) { Attach(w); }
    // Detach undoes Attach. ownerWnd is declared after owner, so it is destroyed first and never
    // outlives the widget.
    ~OwnerWnd() override { Detach(); }
};

TEST_F(Dialog, TheKeyboardGoesBackToTheDialogAfterABoxAndToTheOwnerAfterIt) {
    QWidget owner;
    owner.show();
    // The owner must be shown before it can take activation back when the dialog ends.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    OwnerWnd ownerWnd(&owner);
    CDialog dlg(IDD_TEST, &ownerWnd);
    bool dialogActiveAfterBox = false;
    WhenModal([&](QWidget* w) {
        MessageBoxLog boxes;  // answers the box
        dlg.MessageBox("Look", nullptr, MB_ICONEXCLAMATION);
        // Waits up to 1000 ms for the dialog to become active again after the box closes.
        dialogActiveAfterBox = QTest::qWaitForWindowActive(w, 1000);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialogActiveAfterBox);
    // After DoModal the owner must become active again within 1000 ms.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner, 1000));
}

}  // namespace
