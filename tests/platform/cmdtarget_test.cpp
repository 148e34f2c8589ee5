// Message maps: lookup through the base chain, update handlers, and the
// disabling of commands that nobody handles.
#include "platform/cmdtarget.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

// One id for each case of lookup: a row only in Base, rows in both maps, a row with only an update
// handler, and no row anywhere.
constexpr UINT ID_BASE_ONLY = 100;
constexpr UINT ID_BOTH = 101;
constexpr UINT ID_UPDATE_ONLY = 102;
constexpr UINT ID_NOBODY = 103;

class Base : public CCmdTarget {
public:
    // Each handler appends a tag, so a test sees both which handlers ran and in what order.
    std::vector<std::string> calls;
    void OnBaseOnly() { calls.push_back("base:only"); }
    void OnBothInBase() { calls.push_back("base:both"); }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(Base, CCmdTarget)
    {ID_BASE_ONLY, &Base::OnBaseOnly},
    {ID_BOTH, &Base::OnBothInBase},
END_MESSAGE_MAP()
// clang-format on

class Derived : public Base {
public:
    // OnUpdateBoth passes this to Enable; tests set it before the update to choose the outcome.
    BOOL enableBoth = TRUE;
    void OnBoth() { calls.push_back("derived:both"); }
    void OnUpdateBoth(CCmdUI* pCmdUI) { pCmdUI->Enable(enableBoth); }
    void OnUpdateCheckOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(Derived, Base)
    {ID_BOTH, &Derived::OnBoth, &Derived::OnUpdateBoth},
    {ID_UPDATE_ONLY, nullptr, &Derived::OnUpdateCheckOnly},
END_MESSAGE_MAP()
// clang-format on

TEST(CmdTarget, DerivedRowHidesTheBaseRowAndBaseRowsStillServe) {
    Derived target;
    // Derived's ID_BOTH row is found first, so only "derived:both" runs; ID_BASE_ONLY has no
    // Derived row and is found in Base's map.
    EXPECT_TRUE(target.OnCmdMsg(ID_BOTH, CN_COMMAND, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_NOBODY, CN_COMMAND, nullptr));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"derived:both", "base:only"}));
}

TEST(CmdTarget, AskingForAHandlerRunsNothing) {
    Derived target;
    int probe = 0;
    // With a non-null last argument OnCmdMsg only reports whether a command handler exists: TRUE
    // for ID_BOTH, FALSE for ID_UPDATE_ONLY, whose row has no command handler; calls stays empty.
    EXPECT_TRUE(target.OnCmdMsg(ID_BOTH, CN_COMMAND, &probe));
    EXPECT_FALSE(target.OnCmdMsg(ID_UPDATE_ONLY, CN_COMMAND, &probe));
    EXPECT_TRUE(target.calls.empty());
}

TEST(CmdTarget, NotificationCodesAreTheirOwnRows) {
    Derived target;
    // The ID_BOTH rows carry no notification code of their own, so code 0x300 finds no row and
    // nothing runs.
    EXPECT_FALSE(target.OnCmdMsg(ID_BOTH, 0x300, nullptr));
    EXPECT_TRUE(target.calls.empty());
}

struct UpdateCase {
    UINT id;
    BOOL enableBoth;
    bool expectEnabled;
    bool expectChecked;
};

class CmdUIUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(CmdUIUpdate, SetsTheActionsState) {
    const UpdateCase& c = GetParam();
    Derived target;
    target.enableBoth = c.enableBoth;
    QAction action(nullptr);
    CCmdUI ui;
    ui.m_nID = c.id;
    ui.m_pAction = &action;
    // TRUE asks DoUpdate to disable a command that no row handles, as the ID_NOBODY case expects.
    ui.DoUpdate(&target, TRUE);
    EXPECT_EQ(action.isEnabled(), c.expectEnabled);
    EXPECT_EQ(action.isChecked(), c.expectChecked);
}

// The last case shows that an update handler alone is not enough: it checks the action, but with
// no command handler the action still ends disabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdUIUpdate,
    ::testing::Values(UpdateCase{ID_BOTH, TRUE, true, false},           // handler enables
                      UpdateCase{ID_BOTH, FALSE, false, false},         // handler disables
                      UpdateCase{ID_BASE_ONLY, TRUE, true, false},      // handler, no update
                      UpdateCase{ID_NOBODY, TRUE, false, false},        // nobody: disabled
                      UpdateCase{ID_UPDATE_ONLY, TRUE, false, true}));  // check, no handler

TEST(CmdUI, WithoutAutoDisableAnUnhandledCommandStaysEnabled) {
    Derived target;
    QAction action(nullptr);
    action.setEnabled(false);
    CCmdUI ui;
    ui.m_nID = ID_NOBODY;
    ui.m_pAction = &action;
    // The action starts disabled, so ending enabled shows that DoUpdate with FALSE enables an
    // unhandled command rather than leaving it as it was.
    ui.DoUpdate(&target, FALSE);
    EXPECT_TRUE(action.isEnabled());
}

TEST(CmdUI, TestCmdUIRecordsTheState) {
    Derived target;
    target.enableBoth = FALSE;
    CTestCmdUI state;
    state.m_nID = ID_BOTH;
    // CTestCmdUI keeps the state the update handler sets instead of acting on a widget; with
    // enableBoth FALSE, OnUpdateBoth leaves it disabled.
    target.OnCmdMsg(ID_BOTH, CN_UPDATE_COMMAND_UI, &state);
    EXPECT_FALSE(state.m_bEnabled);
}

}  // namespace
