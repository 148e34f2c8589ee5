// The multiple-document frame: command routing, menus that follow the
// active child, update handlers, accelerators, the Window menu, the control
// bars and creation failures, with real widgets on the offscreen platform.
#include "platform/frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "platform/app.h"
#include "platform/bars.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "tests/gui.h"

namespace {

// One resource ID that the frame's menu, accelerators, title string and toolbar bitmap all share.
constexpr UINT IDR_TEST = 900;
// The menu that children install through m_hMenuShared; the fixture loads it once.
constexpr UINT IDR_CHILD = 901;
constexpr UINT ID_SHARED = 32001;      // child, frame and application all handle it
constexpr UINT ID_FRAME_ONLY = 32002;  // frame and application
constexpr UINT ID_APP_ONLY = 32003;
constexpr UINT ID_NOBODY = 32004;
// Its frame handler throws std::bad_alloc, so the test can check how the failure is reported.
constexpr UINT ID_OUT_OF_MEMORY = 32005;

// An XPM image 40 pixels wide. Cut into sixteen-pixel images it yields two whole ones, and the
// leftover 8 columns give no third.
const char* const bitmap[] = {"40 15 2 1",
                              ". c #FFFFFF",
                              "# c #000000",
                              "########################################",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "#......................................#",
                              "########################################"};

using M = MenuEntry;
// Popup and End bracket each menu's items. The accelerators map Ctrl+T to ID_APP_ONLY and F6 to
// ID_NOBODY. "Test" becomes the frame title the tests expect in "Test - A", and "Idle" is the idle
// status text. In a command's string, the part before the newline is the status prompt and the
// part after it is the tooltip.
const ResourceTable testResources = {
    {
        {IDR_TEST,
         {{M::Popup, "&File"},
          {M::Item, "Shared", ID_SHARED},
          {M::Item, "Frame", ID_FRAME_ONLY},
          {M::Item, "Nobody", ID_NOBODY},
          {M::Separator},
          {M::Item, "E&xit", ID_APP_EXIT},
          {M::End},
          {M::Popup, "&View"},
          {M::Item, "&Toolbar", ID_VIEW_TOOLBAR},
          {M::Item, "&Status Bar", ID_VIEW_STATUS_BAR},
          {M::End}}},
        {IDR_CHILD,
         {{M::Popup, "&File"},
          {M::Item, "Shared", ID_SHARED},
          {M::End},
          {M::Popup, "&Window"},
          {M::Item, "&Cascade", ID_WINDOW_CASCADE},
          {M::Item, "&Tile", ID_WINDOW_TILE_HORZ},
          {M::Item, "&Arrange Icons", ID_WINDOW_ARRANGE},
          {M::End}}},
    },
    {{IDR_TEST, {{FVIRTKEY | FCONTROL, 'T', ID_APP_ONLY}, {FVIRTKEY, VK_F6, ID_NOBODY}}}},
    {
        {IDR_TEST, "Test"},
        {AFX_IDS_IDLEMESSAGE, "Idle"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_SHARED, "Shared prompt\nShared tip"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    },
    {},
    {{IDR_TEST, {bitmap}}},
    {},
};

// Each handler appends "app" to calls, so a test can tell which handler ran and check that no
// other one did.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("TestApp") {}
    std::vector<std::string> calls;
    BOOL enableAppOnly = TRUE;
    void OnShared() { calls.push_back("app"); }
    void OnFrameOnly() { calls.push_back("app"); }
    void OnAppOnly() { calls.push_back("app"); }
    // This update handler is the only thing that disables ID_APP_ONLY.
    // DisabledCommandsDoNotRunFromAnyPath relies on it to block the Ctrl+T accelerator.
    void OnUpdateAppOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(enableAppOnly); }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    {ID_SHARED, &TestApp::OnShared},
    {ID_FRAME_ONLY, &TestApp::OnFrameOnly},
    {ID_APP_ONLY, &TestApp::OnAppOnly, &TestApp::OnUpdateAppOnly},
END_MESSAGE_MAP()
// clang-format on

TestApp* testApp() { return static_cast<TestApp*>(AfxGetApp()); }

// The separator takes a slot here but is not a button, so the toolbar ends up with three buttons
// at indexes 0 to 2: ID_SHARED, ID_FRAME_ONLY and ID_NOBODY.
const UINT testButtons[] = {ID_SHARED, ID_SEPARATOR, ID_FRAME_ONLY, ID_NOBODY};
// Pane 0, the separator, is the message pane that statusText reads. Pane 1 shows the caps
// indicator.
const UINT testIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};

class TestFrame : public CMDIFrameWnd {
public:
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    // When set, OnCreate fails first, before any bar is made.
    BOOL failCreate = FALSE;
    BOOL enableFrameOnly = TRUE;
    // If set, the destructor raises this flag, so a test can see that the deferred delete really
    // deleted the frame.
    bool* destroyed = nullptr;

    ~TestFrame() override {
        if (destroyed) *destroyed = true;
    }
    void OnShared() { testApp()->calls.push_back("frame"); }
    void OnFrameOnly() { testApp()->calls.push_back("frame"); }
    void OnUpdateFrameOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(enableFrameOnly); }
    // A handler that fails with an exception. OutOfMemoryInAHandlerIsReported expects a message
    // box, and the frame survives.
    void OnOutOfMemory() { throw std::bad_alloc(); }

protected:
    // Returning -1 at any step makes LoadFrame fail; AFrameWhoseCreationFailsDeletesItself covers
    // this. The toolbar must be created before its bitmap is loaded and its buttons are set.
    // Docking needs the bar's EnableDocking and the frame's EnableDocking before DockControlBar.
    // The tooltip and fly-by styles give the hover prompts and tips tested below.
    int OnCreate(LPCREATESTRUCT lpcs) override {
        if (failCreate || CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
        if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadBitmap(IDR_TEST) ||
            !m_wndToolBar.SetButtons(testButtons, 4))
            return -1;
        if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(testIndicators, 2))
            return -1;
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar);
        m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(TestFrame, CMDIFrameWnd)
    {ID_SHARED, &TestFrame::OnShared},
    {ID_FRAME_ONLY, &TestFrame::OnFrameOnly, &TestFrame::OnUpdateFrameOnly},
    {ID_OUT_OF_MEMORY, &TestFrame::OnOutOfMemory},
END_MESSAGE_MAP()
// clang-format on

class TestChild : public CMDIChildWnd {
public:
    bool* destroyed = nullptr;
    // When set, OnCreate returns -1 and Create fails. The failure tests rely on this.
    BOOL failCreate = FALSE;
    ~TestChild() override {
        if (destroyed) *destroyed = true;
    }
    // The window title is recorded so that routing tests can name which child handled the command.
    void OnShared() { testApp()->calls.push_back("child:" + GetWindowText()); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override {
        return failCreate ? -1 : CMDIChildWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

// clang-format off
BEGIN_MESSAGE_MAP(TestChild, CMDIChildWnd)
    {ID_SHARED, &TestChild::OnShared},
END_MESSAGE_MAP()
// clang-format on

class Frame : public ::testing::Test {
protected:
    // The application object is a fixture member, so it exists before SetUp creates the frame and
    // outlives TearDown.
    TestApp app;
    TestFrame* frame = nullptr;
    // Loaded once in SetUp. Every child opened with a menu shares its handle.
    CMenu childMenu;

    void SetUp() override {
        // The resources must be registered before the menu and the frame are loaded from them.
        AfxAddResources(testResources);
        childMenu.LoadMenu(IDR_CHILD);
        frame = new TestFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_TEST));
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // Waits until the window is really shown, so menus, key clicks and hover events reach live
        // widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
    }
    void TearDown() override {
        // m_pMainWnd can already be null, because the exit test destroys the frame and clears it.
        if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
        // Destroyed windows are deleted through deferred deletes, so these must run before the
        // resources are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxRemoveResources(testResources);
    }

    QMainWindow* main() const { return static_cast<QMainWindow*>(frame->GetWidget()); }
    TestChild* openChild(const char* title, bool withMenu, bool* destroyed = nullptr) {
        auto* child = new TestChild;
        child->destroyed = destroyed;
        // A child opened without a menu leaves the frame's own menu bar showing while it is
        // active.
        if (withMenu) child->m_hMenuShared = childMenu.m_hMenu;
        EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CFrameWnd::rectDefault, frame));
        return child;
    }
    QStringList menuTitles() const { return MenuTitles(main()); }
    QMenu* menu(const QString& title) const { return FindMenu(main(), title); }
    QAction* item(const QString& title, UINT id) const { return OpenMenuItem(main(), title, id); }
    void closeMenus() const { CloseMenus(main()); }
    std::string statusText() const {
        return static_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR))->GetPaneText(0);
    }
    // The Window menu's list of windows, as it shows when the menu opens:
    // each entry's text, "*" behind the checked one.
    QStringList windowList() const {
        QStringList listed;
        for (QAction* x : openWindowMenu()) listed << x->text() + (x->isChecked() ? "*" : "");
        // Closing the menu after reading it lets the next opening rebuild the list afresh.
        closeMenus();
        return listed;
    }
    // Chooses the entry of the Window menu's list with that text.
    void chooseFromWindowList(const QString& text) const {
        // If several entries have the text, the last one wins. The menu is closed before
        // triggering, so the command runs with no menu open.
        QAction* chosen = nullptr;
        for (QAction* x : openWindowMenu()) {
            if (x->text() == text) chosen = x;
        }
        closeMenus();
        ASSERT_NE(chosen, nullptr) << text.toStdString();
        chosen->trigger();
    }
    // Titles W1 to Wcount, all with the shared menu. The last child opened ends up active.
    std::vector<TestChild*> openChildren(int count) {
        std::vector<TestChild*> children;
        for (int k = 1; k <= count; ++k) {
            children.push_back(openChild(QStringLiteral("W%1").arg(k).toUtf8().constData(), true));
        }
        return children;
    }

private:
    // The entries after the menu's own commands.
    std::vector<QAction*> openWindowMenu() const {
        // Opening the popup makes the frame build the window list. The menu's own commands carry
        // their IDs in data(), which Routing also relies on, so the list entries are the actions
        // with null data that are not separators.
        QMenu* window = menu("&Window");
        EXPECT_NE(window, nullptr);
        if (!window) return {};
        window->popup(QPoint(0, 0));
        std::vector<QAction*> entries;
        for (QAction* x : window->actions()) {
            if (x->data().isNull() && !x->isSeparator()) entries.push_back(x);
        }
        return entries;
    }
};

struct RouteCase {
    UINT id;
    bool childActive;
    // An empty string means no handler should run at all.
    const char* servedBy;  // "" for nobody
};

class Routing : public Frame, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(Routing, ActiveChildThenFrameThenApplication) {
    const RouteCase& c = GetParam();
    if (c.childActive) openChild("A", true);
    QAction* a = nullptr;
    // Only the File menu of the current menu bar is searched. An ID missing from it is sent
    // through OnCommand instead.
    for (QMenu* m : {menu("&File")}) {
        for (QAction* x : m->actions()) {
            if (x->data().toUInt() == c.id) a = x;
        }
    }
    if (a) {
        a->trigger();
    } else {
        frame->OnCommand(c.id);  // not on this menu: as from an accelerator
    }
    // An empty servedBy becomes an empty vector, so the check then demands that nothing ran.
    const std::vector<std::string> expected =
        *c.servedBy ? std::vector<std::string>{c.servedBy} : std::vector<std::string>{};
    EXPECT_EQ(app.calls, expected);
}

// The active child is asked first, then the frame, then the application. So ID_SHARED reaches the
// frame only when no child is active, and never reaches the application. ID_NOBODY finds no
// handler.
INSTANTIATE_TEST_SUITE_P(
    Cases, Routing,
    ::testing::Values(RouteCase{ID_SHARED, true, "child:A"}, RouteCase{ID_SHARED, false, "frame"},
                      RouteCase{ID_FRAME_ONLY, true, "frame"}, RouteCase{ID_APP_ONLY, true, "app"},
                      RouteCase{ID_APP_ONLY, false, "app"}, RouteCase{ID_NOBODY, true, ""}));

// Child B has no menu, so activating it brings back the frame's menu. When active A is destroyed,
// B becomes active again. The title is "Test - " plus the active child's title, and just "Test"
// once no child is left.
TEST_F(Frame, MenuBarFollowsTheActiveChildsSharedMenu) {
    const QStringList frameMenus{"&File", "&View"};
    const QStringList childMenus{"&File", "&Window"};
    EXPECT_EQ(menuTitles(), frameMenus);
    TestChild* a = openChild("A", true);
    EXPECT_EQ(menuTitles(), childMenus);
    EXPECT_EQ(main()->windowTitle(), "Test - A");
    TestChild* b = openChild("B", false);
    EXPECT_EQ(menuTitles(), frameMenus);
    EXPECT_EQ(main()->windowTitle(), "Test - B");
    a->MDIActivate();
    EXPECT_EQ(menuTitles(), childMenus);
    a->DestroyWindow();
    EXPECT_EQ(frame->MDIGetActive(), b);
    EXPECT_EQ(menuTitles(), frameMenus);
    b->DestroyWindow();
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_EQ(main()->windowTitle(), "Test");
}

TEST_F(Frame, TheCloseBoxDestroysAChildAndRestoresTheMenu) {
    bool destroyed = false;
    openChild("A", true, &destroyed);
    auto* sub = main()->findChild<QMdiArea*>()->currentSubWindow();
    ASSERT_NE(sub, nullptr);
    // Closing the subwindow directly, rather than through DestroyWindow, must still destroy the
    // child.
    sub->close();  // the close box
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&View"}));
}

TEST_F(Frame, CtrlF6GoesToTheNextChildAndCtrlF4ClosesIt) {
    bool destroyed = false;
    TestChild* a = openChild("A", true, &destroyed);
    openChild("B", true);
    // B is active because it was opened last. With two children, Ctrl+F6 moves on to A, and
    // Ctrl+F4 then closes A, which leaves B active.
    QTest::keyClick(main(), Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(frame->MDIGetActive(), a);
    QTest::keyClick(main(), Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(main()->windowTitle(), "Test - B");
}

TEST_F(Frame, WindowMenuListsTheChildrenAndActivatesThem) {
    TestChild* a = openChild("A", true);
    openChild("B", true);
    // Entries are numbered "&1", "&2" and so on in opening order. The active window's entry is the
    // checked one.
    EXPECT_EQ(windowList(), (QStringList{"&1 A", "&2 B*"}));
    chooseFromWindowList("&1 A");
    EXPECT_EQ(frame->MDIGetActive(), a);
}

// Past nine windows the menu names nine, the active one always among them,
// and "More Windows..." reaches the rest.
TEST_F(Frame, WindowMenuPastNineWindowsNamesTheActiveOneAndOffersTheRest) {
    // Twelve children, with W12 active. W1 to W8 take the first eight places and the active W12
    // takes the ninth. After W3 is chosen, the active window is already among the first nine, so
    // W9 fills the ninth place. Ten windows still overflow, but with nine left everyone fits and
    // "More Windows..." goes.
    const std::vector<TestChild*> w = openChildren(12);
    const QStringList firstEight{"&1 W1", "&2 W2", "&3 W3", "&4 W4",
                                 "&5 W5", "&6 W6", "&7 W7", "&8 W8"};
    const QStringList pastNine = firstEight + QStringList{"&9 W12*", "&More Windows..."};
    EXPECT_EQ(windowList(), pastNine);
    chooseFromWindowList("&3 W3");
    EXPECT_EQ(frame->MDIGetActive(), w[2]);
    EXPECT_EQ(windowList(), (QStringList{"&1 W1", "&2 W2", "&3 W3*", "&4 W4", "&5 W5", "&6 W6",
                                         "&7 W7", "&8 W8", "&9 W9", "&More Windows..."}));
    w[11]->MDIActivate();
    w[10]->DestroyWindow();
    w[9]->DestroyWindow();
    EXPECT_EQ(windowList(), pastNine);
    w[8]->DestroyWindow();  // nine left: all named, nothing more
    EXPECT_EQ(windowList(), firstEight + QStringList("&9 W12*"));
}

// How the user leaves the "More Windows..." dialog, and which window (by
// its index, -1 for none) is active afterwards; the list starts on W2.
struct MoreWindowsCase {
    const char* name;
    void (*act)(QWidget* dialog, QListWidget* list);
    int activeAfter;
};

class MoreWindows : public Frame, public ::testing::WithParamInterface<MoreWindowsCase> {};

// W2 (index 1) is made active, so the dialog should open with W2 selected. WhenModal runs the
// callback while the dialog is modal, and the callback copies out what it shows before acting.
TEST_P(MoreWindows, ListsEveryWindowAndActivatesTheOneChosen) {
    const std::vector<TestChild*> w = openChildren(12);
    w[1]->MDIActivate();
    QStringList titles;
    QString caption, selected;
    WhenModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        caption = dialog->windowTitle();
        for (int r = 0; r < list->count(); ++r) titles << list->item(r)->text();
        if (list->currentItem()) selected = list->currentItem()->text();
        GetParam().act(dialog, list);
    });
    chooseFromWindowList("&More Windows...");
    // No modal widget remaining shows that every way of leaving closes the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(caption, "Select Window");
    EXPECT_EQ(titles, (QStringList{"W1", "W2", "W3", "W4", "W5", "W6", "W7", "W8", "W9", "W10",
                                   "W11", "W12"}));
    EXPECT_EQ(selected, "W2");
    const int after = GetParam().activeAfter;
    // When no window was chosen (-1), W2 at index 1 must still be the active one.
    EXPECT_EQ(frame->MDIGetActive(), w[size_t(after < 0 ? 1 : after)]);
    EXPECT_EQ(main()->windowTitle(), "Test - W" + QString::number((after < 0 ? 1 : after) + 1));
}

void doubleClickRow(QListWidget* list, int row) {
    // Clicks at the centre of the row's rectangle, which only lands on the row if it is scrolled
    // into view.
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoreWindows,
    ::testing::Values(MoreWindowsCase{"DoubleClick",
                                      [](QWidget*, QListWidget* list) {
                                          // Row 10 is W11. It is scrolled into view first so that
                                          // its rectangle lies inside the viewport.
                                          list->scrollToItem(list->item(10));
                                          doubleClickRow(list, 10);
                                      },
                                      10},
                      MoreWindowsCase{"DownAndEnter",
                                      [](QWidget*, QListWidget* list) {
                                          // Starting from W2, two steps down select W4 (index 3),
                                          // and Return accepts the choice.
                                          QTest::keyClick(list, Qt::Key_Down);
                                          QTest::keyClick(list, Qt::Key_Down);
                                          QTest::keyClick(list, Qt::Key_Return);
                                      },
                                      3},
                      MoreWindowsCase{"EndAndOk",
                                      [](QWidget* dialog, QListWidget* list) {
                                          // End selects the last row, W12 (index 11).
                                          QTest::keyClick(list, Qt::Key_End);
                                          QTest::mouseClick(FindButton(dialog, "OK"),
                                                            Qt::LeftButton);
                                      },
                                      11},
                      MoreWindowsCase{"Cancel",
                                      [](QWidget* dialog, QListWidget* list) {
                                          // End moves the selection, but Cancel must ignore it and
                                          // leave W2 active.
                                          QTest::keyClick(list, Qt::Key_End);
                                          QTest::mouseClick(FindButton(dialog, "Cancel"),
                                                            Qt::LeftButton);
                                      },
                                      -1},
                      MoreWindowsCase{"Escape",
                                      [](QWidget*, QListWidget* list) {
                                          QTest::keyClick(list, Qt::Key_End);
                                          QTest::keyClick(list, Qt::Key_Escape);
                                      },
                                      -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Frame, UpdateHandlersRunWhenAMenuOpens) {
    frame->enableFrameOnly = FALSE;
    // item opens the menu, and opening it is what runs the update handlers. The menu is closed
    // before the flag changes again, so the next opening runs the handler afresh.
    EXPECT_FALSE(item("&File", ID_FRAME_ONLY)->isEnabled());
    EXPECT_FALSE(item("&File", ID_NOBODY)->isEnabled());  // no handler anywhere
    EXPECT_TRUE(item("&File", ID_SHARED)->isEnabled());
    closeMenus();
    frame->enableFrameOnly = TRUE;
    EXPECT_TRUE(item("&File", ID_FRAME_ONLY)->isEnabled());
    closeMenus();
}

TEST_F(Frame, DisabledCommandsDoNotRunFromAnyPath) {
    frame->enableFrameOnly = FALSE;
    // OnCommand returns FALSE when the update handler disables the command, and the handler does
    // not run.
    EXPECT_FALSE(frame->OnCommand(ID_FRAME_ONLY));
    app.enableAppOnly = FALSE;
    // The accelerator goes through the same check, so nothing is recorded while ID_APP_ONLY is
    // disabled.
    QTest::keyClick(main(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(app.calls.empty());
    app.enableAppOnly = TRUE;
    QTest::keyClick(main(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(app.calls, std::vector<std::string>{"app"});
}

TEST_F(Frame, BarCommandsToggleTheBarsAndCheckTheirEntries) {
    // Both bars start shown, so their entries start checked. The menu is reopened after each
    // toggle so the check mark comes from a fresh update.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        QWidget* bar = frame->GetControlBar(id)->GetWidget();
        QAction* entry = item("&View", id);
        EXPECT_TRUE(entry->isChecked());
        entry->trigger();
        closeMenus();
        EXPECT_TRUE(bar->isHidden());
        entry = item("&View", id);
        EXPECT_FALSE(entry->isChecked());
        entry->trigger();
        closeMenus();
        EXPECT_FALSE(bar->isHidden());
    }
}

TEST_F(Frame, StatusPaneShowsPromptsWhileHighlightedAndIdleTextAfter) {
    EXPECT_EQ(statusText(), "Idle");
    QAction* shared = item("&File", ID_SHARED);
    QMenu* file = menu("&File");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    QTest::mouseMove(file, file->actionGeometry(shared).center());
    // The prompt appears after the hover event is handled, so the test waits for it. It is the
    // part of the string before the newline.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusText() == "Shared prompt"; })) << statusText();
    QAction* nobody = item("&File", ID_NOBODY);
    QTest::mouseMove(file, file->actionGeometry(nobody).center());
    // ID_NOBODY has no string, so the pane is cleared rather than left with the old prompt.
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusText().empty(); })) << statusText();
    file->hide();
    EXPECT_EQ(statusText(), "Idle");
}

TEST_F(Frame, ToolbarCutsTheBitmapIntoSixteenPixelImages) {
    CToolBar& bar = frame->m_wndToolBar;
    // The four button IDs include one separator, which leaves three buttons.
    ASSERT_EQ(bar.GetCount(), 3);  // separators are no buttons
    EXPECT_EQ(bar.GetItemID(0), ID_SHARED);
    EXPECT_FALSE(bar.GetButtonAction(0)->icon().isNull());
    EXPECT_FALSE(bar.GetButtonAction(1)->icon().isNull());
    // The third button would need pixels 32 to 47, but the bitmap is only 40 wide, so that button
    // gets no image.
    EXPECT_TRUE(bar.GetButtonAction(2)->icon().isNull());  // the bitmap is 40 wide: two images
    auto* toolbar = static_cast<QToolBar*>(bar.GetWidget());
    EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(toolbar->isMovable());
    EXPECT_TRUE(toolbar->isFloatable());
    EXPECT_EQ(main()->toolBarArea(toolbar), Qt::TopToolBarArea);
}

TEST_F(Frame, ButtonsPromptOnHoverAndTipOnlyWhereThereIsATip) {
    auto* toolbar = static_cast<QToolBar*>(frame->m_wndToolBar.GetWidget());
    QWidget* shared = toolbar->widgetForAction(frame->m_wndToolBar.GetButtonAction(0));
    QWidget* nobody = toolbar->widgetForAction(frame->m_wndToolBar.GetButtonAction(2));
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(shared, &enter);
    EXPECT_EQ(statusText(), "Shared prompt");
    QCoreApplication::sendEvent(shared, &leave);
    EXPECT_EQ(statusText(), "Idle");
    QCoreApplication::sendEvent(nobody, &enter);
    // A button whose ID has no string sets an empty prompt on hover.
    EXPECT_EQ(statusText(), "");
    QCoreApplication::sendEvent(nobody, &leave);

    // ID_NOBODY has no tip part, so no tooltip must appear. ID_SHARED shows the text after the
    // newline.
    QHelpEvent tipNobody(QEvent::ToolTip, QPoint(2, 2), nobody->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(nobody, &tipNobody);
    EXPECT_FALSE(QToolTip::isVisible());
    QHelpEvent tipShared(QEvent::ToolTip, QPoint(2, 2), shared->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(shared, &tipShared);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Shared tip");
    QToolTip::hideText();
}

TEST_F(Frame, IdleUpdatesKeepTheButtonsCurrent) {
    QAction* frameOnly = frame->m_wndToolBar.GetButtonAction(1);
    QAction* nobody = frame->m_wndToolBar.GetButtonAction(2);
    EXPECT_TRUE(frameOnly->isEnabled());
    EXPECT_FALSE(nobody->isEnabled());
    frame->enableFrameOnly = FALSE;
    // No menu is opened here, so only the idle update can disable the button. qWaitFor runs the
    // event loop until that update has happened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frameOnly->isEnabled(); }));
}

TEST_F(Frame, WindowCommandsTileAndCascade) {
    openChild("A", true);
    openChild("B", true);
    QMdiArea* area = main()->findChild<QMdiArea*>();
    // Tiling must leave the two windows apart. Cascading then overlaps them at different
    // positions.
    frame->OnCommand(ID_WINDOW_TILE_HORZ);
    const auto subs = area->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_FALSE(subs[0]->geometry().intersects(subs[1]->geometry()));
    frame->OnCommand(ID_WINDOW_CASCADE);
    EXPECT_TRUE(subs[0]->geometry().intersects(subs[1]->geometry()));
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());
}

// Cascade leaves minimised windows alone, restores a maximised one, and
// gives the others the size and the stepped places new windows open at,
// in their stacking order, which it keeps.
TEST_F(Frame, CascadeGivesEveryWindowItsOpeningSizeInStackingOrder) {
    TestChild* a = openChild("A", true);
    TestChild* b = openChild("B", true);
    TestChild* c = openChild("C", true);
    openChild("D", true);
    QMdiArea* area = main()->findChild<QMdiArea*>();
    // Starts from a tiled layout with C minimised and B maximised. Activating A and then B puts B
    // on top of the stacking order.
    item("&Window", ID_WINDOW_TILE_HORZ)->trigger();
    c->ShowWindow(SW_MINIMIZE);
    a->MDIActivate();
    b->MDIActivate();
    b->ShowWindow(SW_SHOWMAXIMIZED);
    auto* minimised = static_cast<QMdiSubWindow*>(c->GetWidget());
    ASSERT_TRUE(minimised->isMinimized());
    const QRect minimisedAt = minimised->geometry();

    item("&Window", ID_WINDOW_CASCADE)->trigger();

    EXPECT_TRUE(minimised->isMinimized());
    EXPECT_EQ(minimised->geometry(), minimisedAt);
    QStringList stack;
    int step = 0;
    // Each window that is not minimised gets three quarters of the viewport's size, stepped 24
    // pixels per place in stacking order. So D is at (0,0), A at (24,24) and B at (48,48). B,
    // which was maximised, is restored.
    const QSize size = area->viewport()->size() * 3 / 4;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
        if (sub == minimised) continue;
        stack << sub->windowTitle();
        EXPECT_FALSE(sub->isMaximized()) << sub->windowTitle().toStdString();
        EXPECT_EQ(sub->geometry(), QRect(QPoint(step, step) * 24, size))
            << sub->windowTitle().toStdString();
        step++;
    }
    EXPECT_EQ(stack, QStringList({"D", "A", "B"}));
}

TEST_F(Frame, ExitDestroysTheFrameAndEveryChild) {
    bool childGone = false, frameGone = false;
    frame->destroyed = &frameGone;
    // This child has no menu of its own, so the frame's File menu with Exit stays on the bar.
    openChild("A", false, &childGone);
    item("&File", ID_APP_EXIT)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(frameGone);
    // Exit also clears the application's main window pointer.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST_F(Frame, OutOfMemoryInAHandlerIsReported) {
    // WhenMessageBox catches the box so the test can read its text, caption and icon. The caption
    // is the name passed to CWinApp.
    SeenBox seen;
    WhenMessageBox(&seen);
    frame->OnCommand(ID_OUT_OF_MEMORY);
    EXPECT_EQ(seen.text, "Out of memory.");
    EXPECT_EQ(seen.caption, "TestApp");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_NE(app.m_pMainWnd, nullptr);
}

TEST_F(Frame, AChildWhoseCreationFailsLeavesTheActiveChildActive) {
    openChild("A", true);
    TestChild* b = openChild("B", true);
    openChild("C", true);
    // Makes B, and not the last child opened, the active one, so the test shows that a failed
    // Create does not move the activation.
    chooseFromWindowList("&2 B");
    auto* failing = new TestChild;
    failing->failCreate = TRUE;
    EXPECT_FALSE(failing->Create(nullptr, "X", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CFrameWnd::rectDefault, frame));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->MDIGetActive(), b);
    EXPECT_EQ(main()->windowTitle(), "Test - B");
    EXPECT_EQ(windowList(), (QStringList{"&1 A", "&2 B*", "&3 C"}));
}

TEST_F(Frame, AChildWhoseCreationFailsIsGone) {
    bool destroyed = false;
    auto* child = new TestChild;
    child->destroyed = &destroyed;
    child->failCreate = TRUE;
    EXPECT_FALSE(child->Create(nullptr, "X", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, frame));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
    // The failed child must delete its own object and leave no subwindow behind in the area.
    EXPECT_TRUE(main()->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

// Uses no fixture, because Frame's SetUp would create and load a frame first. The application
// object and the resources are set up by hand instead.
TEST(FrameCreation, AFrameWhoseCreationFailsDeletesItself) {
    TestApp app;
    AfxAddResources(testResources);
    bool destroyed = false;
    auto* frame = new TestFrame;
    frame->destroyed = &destroyed;
    frame->failCreate = TRUE;
    EXPECT_FALSE(frame->LoadFrame(IDR_TEST));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(destroyed);
    AfxRemoveResources(testResources);
}

}  // namespace
