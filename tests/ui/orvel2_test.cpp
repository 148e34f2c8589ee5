// The application shell as the user meets it: start-up, menus, toolbar,
// status bar, About box, the empty document's windows (Ctrl+N, Ctrl+O),
// the recent-file list in the profile, and Exit.
#include "ui/ORVEL2.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>

#include "platform/bars.h"
#include "platform/frame.h"
#include "tests/gui.h"
#include "ui/MAINFRM.h"
#include "ui/resource.h"

namespace {

// Each test gets its own temporary profile directory and file directory, which are removed when
// the fixture is destroyed at the end of the test.
class Shell : public ::testing::Test {
protected:
    QTemporaryDir config;
    QTemporaryDir files;

    // The profile orvel2.ini is looked up under XDG_CONFIG_HOME, so pointing it at the temporary
    // directory keeps tests away from the real one; this has to happen before start.
    void SetUp() override { qputenv("XDG_CONFIG_HOME", config.path().toUtf8()); }

    void TearDown() override {
        // The main window is destroyed only if it is still there; after exitViaMenu, m_pMainWnd is
        // null, as ExitClosesEveryWindowWithoutAQuestion checks, and this step is skipped.
        if (theApp.m_pMainWnd) theApp.m_pMainWnd->DestroyWindow();
        // Deferred deletes are flushed before ExitInstance, so no window from this test survives
        // into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        theApp.ExitInstance();
    }

    void start() {
        // The order matters: the names are set before InitInstance, then the test waits for
        // exposure and activation so that later key presses reach the main window.
        theApp.InitNames("/usr/bin/orvel2");
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
        main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main()));
    }
    // Ends the program as File, Exit does; the profile is then written.
    void exitViaMenu() {
        QAction* exit = menuItem("&File", ID_APP_EXIT);
        // menuItem leaves its menu open, so the menus are closed before the action is triggered
        // and no popup is left behind.
        closeMenus();
        exit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Windows closed by Exit are deleted first; the profile is written during ExitInstance, so
        // profileText must be read after this call.
        theApp.ExitInstance();
    }

    // A static_cast without a check, so this is valid only after start has set m_pMainWnd.
    CMainFrame* frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    QMainWindow* main() const { return qobject_cast<QMainWindow*>(frame()->GetWidget()); }
    QMdiArea* area() const { return main()->findChild<QMdiArea*>(); }
    QStringList childTitles() const {
        QStringList titles;
        // Only visible subwindows are counted, so a child that has been closed but not yet deleted
        // is left out.
        for (QMdiSubWindow* s : area()->subWindowList()) {
            if (s->isVisible()) titles << s->windowTitle();
        }
        return titles;
    }
    QStringList menuTitles() const { return MenuTitles(main()); }
    QMenu* menu(const QString& title) const { return FindMenu(main(), title); }
    QAction* menuItem(const QString& title, UINT id) const {
        return OpenMenuItem(main(), title, id);
    }
    void closeMenus() const { CloseMenus(main()); }
    std::string statusText() const {
        // Pane 0 holds the message text; panes 1 to 3 are the lock indicators checked in the
        // start-up test.
        return static_cast<CStatusBar*>(frame()->GetControlBar(AFX_IDW_STATUS_BAR))->GetPaneText(0);
    }
    // A key pressed in the main window (activated again, as after a dialog).
    void press(QKeyCombination key) {
        // A modal dialog takes activation away, so the main window is activated again before the
        // key; otherwise the shortcut would go to no window of this program.
        if (!main()->isActiveWindow()) {
            main()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main()));
        }
        // The key goes to the focus widget when there is one, so shortcuts handled by the active
        // child window are reached too.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main(),
                        key.key(), key.keyboardModifiers());
    }
    std::string profileText() const {
        QFile f(config.filePath("orvel2.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
    }
    void writeProfile(const QByteArray& text) {
        QFile f(config.filePath("orvel2.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    std::string makeFile(const char* name, const QByteArray& bytes) {
        QFile f(files.filePath(name));
        // A failed open is only an EXPECT, so the path is still returned and the test goes on to
        // report what followed.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return files.filePath(name).toStdString();
    }
    // Whether the Open dialog's list shows the name (it lists asynchronously).
    static bool listed(QFileDialog* dialog, const QString& name) {
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        // qWaitFor polls until the name appears in column 0 under the list's root or the wait
        // times out, since the dialog fills its model after it is shown.
        return QTest::qWaitFor([&] {
            const QAbstractItemModel* model = list->model();
            for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
                if (model->index(r, 0, list->rootIndex()).data().toString() == name) return true;
            }
            return false;
        });
    }
    // Ctrl+O, then the file's name typed into the Open dialog and Enter.
    // A file that the list does not show (a socket, say) is typed all the
    // same; answerBox, if given, answers the message box that follows.
    void openWithDialog(const std::string& path,
                        std::function<void(QWidget*)> answerBox = nullptr) {
        // The callback captures the path and the answering function by value, so it holds its own
        // copies whenever it runs.
        WhenModal([path, answerBox](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            // The timer uses the dialog as its context, so Qt drops the callback if the dialog is
            // gone before the three seconds pass.
            QTimer::singleShot(3000, w, [w] { w->close(); });  // fail rather than hang
            const QFileInfo file(QString::fromStdString(path));
            dialog->setDirectory(file.absolutePath());
            // Only regular files are waited for; a socket never appears in the list, so waiting
            // for it would just run into the timeout.
            if (file.isFile()) {
                EXPECT_TRUE(listed(dialog, file.fileName()));
            }
            auto* edit = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(edit, file.fileName());
            // The box watcher is registered before Return, because the box is raised while Return
            // is being handled.
            if (answerBox) WhenModal(answerBox, 5000, dialog);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        press(Qt::CTRL | Qt::Key_O);
    }
};

TEST_F(Shell, StartsWithMenuToolbarAndReadyAndNoChildWindow) {
    start();
    EXPECT_EQ(main()->windowTitle(), "orvel2");
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&View", "&Help"}));
    QStringList file;
    // Separators are recorded as "-" so the expected list can show where they fall between the
    // entries.
    for (QAction* a : menu("&File")->actions()) file << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(file, (QStringList{"New paint", "New net", "-", "E&xit"}));
    EXPECT_EQ(menuItem("&Help", ID_APP_ABOUT)->text(), "&About orvel2...");
    closeMenus();
    EXPECT_TRUE(childTitles().isEmpty());
    EXPECT_EQ(statusText(), "Ready");

    auto* toolbar = main()->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    ASSERT_EQ(toolbar->actions().size(), 2);  // the 37-pixel bitmap holds two images
    EXPECT_EQ(toolbar->actions()[0]->data().toUInt(), ID_NEW_PAINT);
    EXPECT_EQ(toolbar->actions()[1]->data().toUInt(), ID_NEW_NET);
    for (QAction* a : toolbar->actions()) EXPECT_FALSE(a->icon().isNull());
    EXPECT_EQ(main()->toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(toolbar->isFloatable());

    auto* bar = static_cast<CStatusBar*>(frame()->GetControlBar(AFX_IDW_STATUS_BAR));
    ASSERT_EQ(bar->GetCount(), 4);
    EXPECT_EQ(bar->GetItemID(1), ID_INDICATOR_CAPS);
    EXPECT_EQ(bar->GetItemID(2), ID_INDICATOR_NUM);
    EXPECT_EQ(bar->GetItemID(3), ID_INDICATOR_SCRL);
    EXPECT_EQ(bar->GetPaneText(1), "");  // offscreen reports no lock keys
}

TEST_F(Shell, ViewEntriesHideAndShowTheBarsWithCheckMarks) {
    start();
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        // Each bar is switched off and back on, and the menu is reopened each time, because
        // menuItem opens the menu anew and the check mark is read fresh.
        QWidget* bar = frame()->GetControlBar(id)->GetWidget();
        QAction* entry = menuItem("&View", id);
        EXPECT_TRUE(entry->isCheckable() && entry->isChecked());
        entry->trigger();
        closeMenus();
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(menuItem("&View", id)->isChecked());
        menuItem("&View", id)->trigger();
        closeMenus();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(menuItem("&View", id)->isChecked());
        closeMenus();
    }
}

struct PromptCase {
    const char* menu;
    UINT id;
    const char* prompt;
};

class Prompts : public Shell, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(Prompts, ShowWhileTheEntryIsHighlighted) {
    start();
    const PromptCase& c = GetParam();
    QAction* entry = menuItem(c.menu, c.id);
    QMenu* m = menu(c.menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    // Moving the pointer over the entry highlights it; the pane is polled, since the prompt may
    // appear only after the highlight has been handled.
    QTest::mouseMove(m, m->actionGeometry(entry).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return statusText() == c.prompt; })) << statusText();
    // Hiding the menu must put "Ready" back, including for the two New entries whose prompt is
    // empty.
    m->hide();
    EXPECT_EQ(statusText(), "Ready");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Prompts,
    ::testing::Values(PromptCase{"&File", ID_NEW_PAINT, ""}, PromptCase{"&File", ID_NEW_NET, ""},
                      PromptCase{"&File", ID_APP_EXIT,
                                 "Quit the application; prompts to save documents"},
                      PromptCase{"&View", ID_VIEW_TOOLBAR, "Show or hide the toolbar"},
                      PromptCase{"&View", ID_VIEW_STATUS_BAR, "Show or hide the status bar"},
                      PromptCase{"&Help", ID_APP_ABOUT,
                                 "Display program information, version number and copyright"}));

TEST_F(Shell, ToolbarButtonsEmptyThePaneAndShowNoTooltip) {
    start();
    auto* toolbar = main()->findChild<QToolBar*>();
    for (QAction* a : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(a);
        // The enter and leave events are sent straight to the button, so the checks do not depend
        // on where the real pointer is.
        QEvent enter(QEvent::Enter), leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_EQ(statusText(), "");
        // The tooltip request is placed at (3, 3) inside the button, with the matching global
        // position, and no tooltip may appear for it.
        QHelpEvent tip(QEvent::ToolTip, QPoint(3, 3), button->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(button, &tip);
        EXPECT_FALSE(QToolTip::isVisible());
        QCoreApplication::sendEvent(button, &leave);
        EXPECT_EQ(statusText(), "Ready");
    }
}

struct CloseCase {
    const char* name;
    std::function<void(QWidget*)> close;
};

class AboutBox : public Shell, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutBox, IsModalAndEndsWithNothingElseHappening) {
    start();
    QString title, text;
    bool modal = false, hasIcon = false, okIsDefault = false;
    WhenModal([&](QWidget* w) {
        title = w->windowTitle();
        modal = w->isModal();
        for (auto* label : w->findChildren<QLabel*>()) {
            // The last non-empty label text found is kept, and any label carrying a pixmap counts
            // as the icon.
            if (!label->text().isEmpty()) text = label->text();
            if (!label->pixmap().isNull()) hasIcon = true;
        }
        auto* ok = w->findChild<QPushButton*>();
        // findChild returns the first QPushButton, which must be OK and must be the default
        // button.
        okIsDefault = ok && ok->text() == "OK" && ok->isDefault();
        GetParam().close(w);
    });
    menuItem("&Help", ID_APP_ABOUT)->trigger();
    closeMenus();
    EXPECT_EQ(title, "About orvel2");
    EXPECT_EQ(text, "orvel2 Version 1.0");
    EXPECT_TRUE(modal);
    EXPECT_TRUE(hasIcon);
    EXPECT_TRUE(okIsDefault);
    // After any of the five ways of closing, no modal widget may remain, no child window may have
    // opened and the title must be unchanged.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(childTitles().isEmpty());
    EXPECT_EQ(main()->windowTitle(), "orvel2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AboutBox,
    ::testing::Values(CloseCase{"Ok",
                                [](QWidget* w) {
                                    QTest::mouseClick(w->findChild<QPushButton*>(), Qt::LeftButton);
                                }},
                      CloseCase{"Enter", [](QWidget* w) { PressKey(w, Qt::Key_Return); }},
                      CloseCase{"Space", [](QWidget* w) { PressKey(w, Qt::Key_Space); }},
                      CloseCase{"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
                      CloseCase{"CloseBox", [](QWidget* w) { w->close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, CtrlNOpensUntitledWindowsAndKeepsMenuAndToolbar) {
    start();
    press(Qt::CTRL | Qt::Key_N);
    press(Qt::CTRL | Qt::Key_N);
    // Both new documents are titled Untitled, and the main title takes its suffix from the active
    // child.
    EXPECT_EQ(childTitles(), (QStringList{"Untitled", "Untitled"}));
    EXPECT_EQ(main()->windowTitle(), "orvel2 - Untitled");
    EXPECT_EQ(menuTitles(), (QStringList{"&File", "&View", "&Help"}));
    EXPECT_EQ(main()->findChild<QToolBar*>()->actions().size(), 2);
    EXPECT_NE(area()->currentSubWindow(), nullptr);
    EXPECT_FALSE(area()->currentSubWindow()->windowIcon().isNull());

    area()->currentSubWindow()->close();
    // Deferred deletes are flushed after each close so childTitles reflects it; after the last one
    // the title drops back to a bare "orvel2".
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(childTitles(), QStringList{"Untitled"});
    area()->currentSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(childTitles().isEmpty());
    EXPECT_EQ(main()->windowTitle(), "orvel2");
}

// The maximised child's name shows once in the main title, in brackets, as
// the window system shows it; closing it leaves the next child maximised.
TEST_F(Shell, AMaximisedChildIsNamedOnceInTheTitle) {
    start();
    const std::string path = makeFile("b.txt", "b");
    press(Qt::CTRL | Qt::Key_N);
    openWithDialog(path);
    QMdiSubWindow* b = area()->currentSubWindow();
    // The double-click lands in the middle of the title bar: half the child's width across and
    // half the style's title-bar height down.
    const int titleBar = b->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, b);
    const QPoint label(b->width() / 2, titleBar / 2);
    QTest::mouseMove(b, label);
    QTest::mouseDClick(b, Qt::LeftButton, {}, label);
    ASSERT_TRUE(b->isMaximized());
    EXPECT_EQ(main()->windowTitle(), "orvel2 - [b.txt]");
    // Ctrl+F6 moves to the other child, which must show maximised too, with its own name in
    // brackets.
    press(Qt::CTRL | Qt::Key_F6);
    ASSERT_NE(area()->currentSubWindow(), b);
    EXPECT_TRUE(area()->currentSubWindow()->isMaximized());
    EXPECT_EQ(main()->windowTitle(), "orvel2 - [Untitled]");
    press(Qt::CTRL | Qt::Key_F6);
    EXPECT_EQ(main()->windowTitle(), "orvel2 - [b.txt]");
    // Ctrl+F4 closes the active child, b.txt, and the remaining child must stay maximised.
    press(Qt::CTRL | Qt::Key_F4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(childTitles(), QStringList{"Untitled"});
    EXPECT_TRUE(area()->currentSubWindow()->isMaximized());
    EXPECT_EQ(main()->windowTitle(), "orvel2 - [Untitled]");
    // Once the child is no longer maximised, its name loses the brackets.
    area()->currentSubWindow()->showNormal();
    EXPECT_EQ(main()->windowTitle(), "orvel2 - Untitled");
    press(Qt::CTRL | Qt::Key_F4);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main()->windowTitle(), "orvel2");
}

class IdleKeys : public Shell, public ::testing::WithParamInterface<QKeyCombination> {};

TEST_P(IdleKeys, DoNothingInAnUntitledWindow) {
    start();
    press(Qt::CTRL | Qt::Key_N);
    const QStringList before =
        QDir(files.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    bool modalSeen = false;
    // The 300 ms watch ends before the 350 ms wait below does, so a modal window opened late by
    // the key would still be seen.
    WhenModal(
        [&](QWidget* w) {
            modalSeen = true;
            w->close();
        },
        300);
    press(GetParam());
    QTest::qWait(350);
    EXPECT_FALSE(modalSeen);
    EXPECT_EQ(childTitles(), QStringList{"Untitled"});
    EXPECT_EQ(main()->windowTitle(), "orvel2 - Untitled");
    EXPECT_EQ(QDir(files.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    // The profile directory must stay empty, because the profile is written only at exit, which
    // this test never reaches.
    EXPECT_EQ(QDir(config.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleKeys,
                         ::testing::Values(Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_Z,
                                           Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_C,
                                           Qt::CTRL | Qt::Key_V, Qt::ALT | Qt::Key_Backspace,
                                           Qt::SHIFT | Qt::Key_Delete, Qt::CTRL | Qt::Key_Insert,
                                           Qt::SHIFT | Qt::Key_Insert, QKeyCombination(Qt::Key_F6),
                                           Qt::SHIFT | Qt::Key_F6));

TEST_F(Shell, SaveIsDisabledForTheEmptyDocument) {
    start();
    press(Qt::CTRL | Qt::Key_N);
    CTestCmdUI state;
    state.m_nID = ID_FILE_SAVE;
    // The update query is routed through the frame's command handling, as a menu would do;
    // CTestCmdUI keeps the enabled state that comes back.
    frame()->OnCmdMsg(ID_FILE_SAVE, CN_UPDATE_COMMAND_UI, &state);
    EXPECT_FALSE(state.m_bEnabled);
}

TEST_F(Shell, OpenDialogHasItsTitleFilterAndExistingFilesOnly) {
    start();
    // A name without an extension must still be listed, which the "All Files (*.*)" filter is
    // expected to allow.
    makeFile("README", "no extension");
    QString title;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool listsReadme = false, refusedMissing = false, warned = false;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        dialog->setDirectory(files.path());
        listsReadme = listed(dialog, "README");
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QTest::keyClicks(edit, "missing.txt");
        // The nested watcher is registered before Return and catches the warning the dialog raises
        // for a name that does not exist.
        WhenModal(
            [&](QWidget* warning) {
                warned = true;
                warning->close();
            },
            2000, dialog);
        QTest::keyClick(edit, Qt::Key_Return);
        // The dialog still being visible after Return means the missing name was refused.
        refusedMissing = dialog->isVisible();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(filters, QStringList{"All Files (*.*)"});
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_TRUE(listsReadme);
    EXPECT_TRUE(refusedMissing);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(childTitles().isEmpty());
}

TEST_F(Shell, TheOpenDialogShowsEveryColumnInFull) {
    start();
    const QString name = "measurements-of-the-wave-packet.dat";
    makeFile(name.toUtf8().constData(), QByteArray(99 * 1024 + 300, 'x'));
    QStringList cut;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(files.path());
        EXPECT_TRUE(listed(dialog, name));
        QAbstractItemView* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(tree && tree->isVisible());
        QHeaderView* header = static_cast<QTreeView*>(tree)->header();
        QTest::qWait(50);  // the header follows the rows it has just been given
        const QAbstractItemModel* model = tree->model();
        for (int c = 0; c < model->columnCount(tree->rootIndex()); ++c) {
            // A column counts as cut when its header section is narrower than the width its
            // content asks for.
            if (header->sectionSize(c) < tree->sizeHintForColumn(c))
                cut << model->headerData(c, Qt::Horizontal).toString();
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    press(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(cut, QStringList{});
}

TEST_F(Shell, CtrlOOpensAFileThatIsNeverWritten) {
    start();
    // The byte array contains a NUL, a CR LF and a high byte; its length is given explicitly so
    // the embedded zero does not end the data.
    const QByteArray bytes("\x00\x01binary\r\ncontent\xff", 18);
    const std::string path = makeFile("data.bin", bytes);
    const QDateTime modified = QFileInfo(QString::fromStdString(path)).lastModified();
    openWithDialog(path);
    EXPECT_EQ(childTitles(), QStringList{"data.bin"});
    EXPECT_EQ(main()->windowTitle(), "orvel2 - data.bin");
    // Ctrl+S, the close and the exit all happen, yet the file's bytes and modification time must
    // come out unchanged.
    press(Qt::CTRL | Qt::Key_S);
    area()->currentSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    exitViaMenu();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).lastModified(), modified);
    // The opened file is still recorded as the only recent entry.
    EXPECT_EQ(profileText(), "[Recent File List]\nFile1=" + path + "\n");
}

TEST_F(Shell, OpeningAnOpenFileOnlyActivatesItsWindow) {
    start();
    const std::string a = makeFile("a.txt", "a");
    const std::string b = makeFile("b.txt", "b");
    openWithDialog(a);
    openWithDialog(b);
    // Opening a.txt a second time must activate its window instead of making another, so the two
    // titles stay in the order they were opened.
    openWithDialog(a);
    EXPECT_EQ(childTitles(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(area()->currentSubWindow()->windowTitle(), "a.txt");
    EXPECT_EQ(main()->windowTitle(), "orvel2 - a.txt");
}

TEST_F(Shell, AFailedOpenLeavesTheActiveWindowActive) {
    start();
    openWithDialog(makeFile("a.txt", "a"));
    openWithDialog(makeFile("b.txt", "b"));
    // After a and b are opened, b is active; Ctrl+F6 goes back to a, which the failed open must
    // then leave active.
    press(Qt::CTRL | Qt::Key_F6);
    const QString active = area()->currentSubWindow()->windowTitle();
    ASSERT_EQ(active, "a.txt");
    // A socket exists, so the dialog takes its name, but it cannot be opened.
    const std::string socketPath = files.filePath("socket").toStdString();
    // Binding the socket creates an entry at the path that is not a regular file; snprintf stops
    // at the size of sun_path.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QString seen;
    openWithDialog(socketPath, [&seen](QWidget* box) {
        if (auto* b = qobject_cast<QMessageBox*>(box)) seen = b->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    ::close(fd);
    EXPECT_EQ(seen, "An unexpected file error occurred while accessing " +
                        QString::fromStdString(socketPath) + ".");
    // The failed open must change neither the active child nor the main title.
    EXPECT_EQ(area()->currentSubWindow()->windowTitle(), active);
    EXPECT_EQ(main()->windowTitle(), "orvel2 - " + active);
    EXPECT_EQ(childTitles(), (QStringList{"a.txt", "b.txt"}));
}

TEST_F(Shell, RecentFileListHoldsFourPathsNewestFirstWithoutDuplicates) {
    // The profile lists /old/1 twice. Traced: it is kept once, the two opens put fresh and then
    // again at the front, and /old/3 falls off at four, giving fresh, again, /old/1, /old/2.
    writeProfile("[Recent File List]\nFile1=/old/1\nFile2=/old/2\nFile3=/old/1\nFile4=/old/3\n");
    start();
    const std::string fresh = makeFile("new.txt", "x");
    const std::string again = makeFile("again.txt", "y");
    theApp.OpenDocumentFile(again.c_str());
    theApp.OpenDocumentFile(fresh.c_str());
    exitViaMenu();
    EXPECT_EQ(profileText(), "[Recent File List]\nFile1=" + fresh + "\nFile2=" + again +
                                 "\nFile3=/old/1\nFile4=/old/2\n");
}

struct ErrorCase {
    const char* name;
    const char* fileName;
    bool directory;
    const char* message;  // %1: the path
};

class FileErrors : public Shell, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FileErrors, NameTheFileAndOpenNothing) {
    start();
    const std::string path = files.filePath(GetParam().fileName).toStdString();
    if (GetParam().directory) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    }
    // The format is expected to be plain text, so a name such as "<b>bold & <i>x" is shown as
    // written, not as markup.
    SeenBox seen;
    WhenMessageBox(&seen);
    EXPECT_EQ(theApp.OpenDocumentFile(path.c_str()), nullptr);
    // The %1 in the expected message is replaced with the full path by QString::arg.
    EXPECT_EQ(seen.text, QString(GetParam().message).arg(QString::fromStdString(path)));
    EXPECT_EQ(seen.caption, "orvel2");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_TRUE(childTitles().isEmpty());
    exitViaMenu();
    // A failed open adds no entry, but the section header is still written.
    EXPECT_EQ(profileText(), "[Recent File List]\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileErrors,
    ::testing::Values(ErrorCase{"Missing", "gone.txt", false,
                                "A file-not-found error occurred while accessing %1."},
                      ErrorCase{"Directory", "folder", true,
                                "An unexpected file error occurred while accessing %1."},
                      ErrorCase{"NameLikeMarkup", "<b>bold & <i>x", false,
                                "A file-not-found error occurred while accessing %1."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, AMalformedProfileIsReadAroundAndKept) {
    // The header with no closing bracket and the File1 after it do not start a section; in the
    // well-formed section the "not an entry" line is kept and /kept is renumbered to File1.
    writeProfile(
        "\xff\xfe garbage\n[Recent File List\nFile1=/nowhere\n[Recent File List]\nnot an "
        "entry\nFile2=/kept\n");
    start();
    EXPECT_EQ(statusText(), "Ready");
    exitViaMenu();
    EXPECT_EQ(profileText(),
              "\xff\xfe garbage\n[Recent File List\nFile1=/nowhere\n[Recent File List]\nnot an "
              "entry\nFile1=/kept\n");
}

TEST_F(Shell, AnUnreadableProfileIsReportedAndLeftAlone) {
    // A directory in the profile's place cannot be read as a file; stderr is captured to find the
    // report, and the directory must still be there afterwards.
    ASSERT_TRUE(QDir().mkpath(config.filePath("orvel2.ini")));
    ::testing::internal::CaptureStderr();
    start();
    EXPECT_EQ(statusText(), "Ready");
    exitViaMenu();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read the profile"), std::string::npos) << err;
    EXPECT_TRUE(QFileInfo(config.filePath("orvel2.ini")).isDir());
}

TEST_F(Shell, PreviewPagesSurviveTheRun) {
    writeProfile("[Settings]\nPreviewPages=3\n");
    start();
    EXPECT_EQ(theApp.m_nNumPreviewPages, 3u);
    exitViaMenu();
    // The existing settings section is written back unchanged, with the recent list section added
    // after it.
    EXPECT_EQ(profileText(), "[Settings]\nPreviewPages=3\n[Recent File List]\n");
}

struct KeptProfileCase {
    const char* name;
    QByteArray text;
    UINT previewPages;  // as read
};

class KeptProfile : public Shell, public ::testing::WithParamInterface<KeptProfileCase> {};

TEST_P(KeptProfile, SurvivesAStartAndAnExitByteForByte) {
    writeProfile(GetParam().text);
    start();
    EXPECT_EQ(theApp.m_nNumPreviewPages, GetParam().previewPages);
    exitViaMenu();
    EXPECT_EQ(profileText(), GetParam().text.toStdString());
}

// Each profile must come back byte for byte after a start and an exit; the cases differ only in
// how PreviewPages is read, for example " 03" as 3 and 99999999999 as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptProfile,
    ::testing::Values(
        KeptProfileCase{"Crlf",
                        "[Recent File List]\r\nFile1=/a/one\r\nFile2=/b\r\n[Settings]\r\n"
                        "PreviewPages=2\r\n",
                        2},
        KeptProfileCase{"CarriageReturnsOnly", "[Recent File List]\rFile1=/a\r[Settings]\r", 0},
        KeptProfileCase{"ByteOrderMark", "\xEF\xBB\xBF[Recent File List]\nFile1=/a\n", 0},
        KeptProfileCase{"HeadersAsWritten",
                        "[]\nx=1\n[  ]\ny=2\n\t[Settings]  \nPreviewPages=2\n"
                        "[Recent File List]\nFile1=/a\n",
                        2},
        KeptProfileCase{"SpacesInValues",
                        "[Recent File List]\nFile1=/ends in space \nFile2= /starts with one\n", 0},
        KeptProfileCase{"PreviewPagesOutOfRange",
                        "[Settings]\nPreviewPages=99999999999\n[Recent File List]\n", 0},
        KeptProfileCase{"PreviewPagesSpelledLoosely",
                        "[Settings]\nPreviewPages= 03\n[Recent File List]\n", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A name that is not valid UTF-8 is opened, listed and reported under the
// bytes it has on disk; another spelling of it finds its window.
TEST_F(Shell, PathsStayTheBytesTheSystemGave) {
    start();
    // encodeName gives the directory as the system's bytes, so the raw byte appended after it
    // stays exactly as written.
    const std::string dir = QFile::encodeName(files.path()).toStdString();
    const std::string path = dir + "/caf\xe9.txt";
    // The file is created through the system call with the raw name; O_EXCL makes the call fail if
    // the name already exists.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Opens the file; a box saying that it failed is closed.
    const auto open = [](const std::string& name) {
        WhenModal([](QWidget* w) { w->close(); }, 0);
        CDocument* doc = theApp.OpenDocumentFile(name.c_str());
        QTest::qWait(50);
        return doc;
    };
    EXPECT_NE(open(path), nullptr);
    EXPECT_EQ(childTitles(), QStringList{QFile::decodeName("caf\xe9.txt")});
    // The "." and "sub/.." spelling names the same file, and the open must find the existing
    // window, so the count stays at one.
    EXPECT_NE(open(dir + "/./sub/../caf\xe9.txt"), nullptr);
    EXPECT_EQ(childTitles().size(), 1);

    SeenBox seen;
    WhenMessageBox(&seen);
    const std::string missing = dir + "/gon\xe9.txt";
    EXPECT_EQ(theApp.OpenDocumentFile(missing.c_str()), nullptr);
    // The expected message decodes the same bytes the test passed in, matching how the program
    // reports the path.
    EXPECT_EQ(seen.text, "A file-not-found error occurred while accessing " +
                             QFile::decodeName(QByteArray::fromStdString(missing)) + ".");
    exitViaMenu();
    EXPECT_EQ(profileText(), "[Recent File List]\nFile1=" + path + "\n");
}

TEST_F(Shell, ANameThatOneProfileLineCannotHoldOpensButIsNotListed) {
    start();
    const std::string plain = makeFile("plain.txt", "p");
    // The name contains a newline, so it opens like any other file but cannot sit on one profile
    // line; only plain.txt is listed.
    const std::string broken = makeFile("new\nline.txt", "x");
    EXPECT_NE(theApp.OpenDocumentFile(plain.c_str()), nullptr);
    EXPECT_NE(theApp.OpenDocumentFile(broken.c_str()), nullptr);
    EXPECT_EQ(childTitles(), (QStringList{"plain.txt", "new\nline.txt"}));
    exitViaMenu();
    EXPECT_EQ(profileText(), "[Recent File List]\nFile1=" + plain + "\n");
}

TEST_F(Shell, TheOpenDialogSavesNoStateOfItsOwn) {
    start();
    WhenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    press(Qt::CTRL | Qt::Key_O);
    exitViaMenu();
    // Hidden entries are counted too, so any state file left by the dialog would appear next to
    // orvel2.ini.
    EXPECT_EQ(QDir(config.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"orvel2.ini"});
}

TEST_F(Shell, ExitClosesEveryWindowWithoutAQuestion) {
    start();
    const std::string path = makeFile("doc.txt", "text");
    press(Qt::CTRL | Qt::Key_N);
    press(Qt::CTRL | Qt::Key_N);
    openWithDialog(path);
    ASSERT_EQ(childTitles().size(), 3);
    bool asked = false;
    // A question raised during exit would be caught within these 300 ms, and the 350 ms wait after
    // exit outlasts the watch.
    WhenModal(
        [&](QWidget* w) {
            asked = true;
            w->close();
        },
        300);
    // QPointer turns null once the main widget is deleted, which shows that the window itself went
    // away.
    QPointer<QWidget> window = main();
    exitViaMenu();
    QTest::qWait(350);
    EXPECT_FALSE(asked);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(window.isNull());
    // The two untitled documents leave no entry, so only the opened file is listed.
    EXPECT_EQ(profileText(), "[Recent File List]\nFile1=" + path + "\n");
}

}  // namespace
