#pragma once
// The running program for the simulation windows' tests: orvel2's main
// window on a profile of its own, its menus and toolbar driven as a user
// drives them, and what a window shows.

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "platform/bars.h"
#include "platform/gdi_p.h"
#include "platform/windc.h"
#include "tests/gui.h"
#include "ui/MAINFRM.h"
#include "ui/ORVEL2.h"
#include "ui/resource.h"

class AppFixture : public ::testing::Test {
protected:
    QTemporaryDir config;
    int timerLimit = AfxGetTimerLimit();

    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        theApp.InitNames("/usr/bin/orvel2");
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
    }
    void TearDown() override {
        AfxSetTimerLimit(timerLimit);
        if (theApp.m_pMainWnd) theApp.m_pMainWnd->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        theApp.ExitInstance();
    }

    CMainFrame* frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    QMainWindow* main() const { return qobject_cast<QMainWindow*>(frame()->GetWidget()); }
    QMdiArea* area() const { return frame()->GetMdiArea(); }
    int openWindows() const { return int(frame()->GetChildFrames().size()); }
    template <class Window>
    Window* active() const {
        return dynamic_cast<Window*>(frame()->MDIGetActive());
    }

    // Opens the menu as the user would (its update handlers run) and chooses
    // the entry if it is enabled; false if it is disabled or missing.
    bool choose(const QString& popup, UINT id) {
        QAction* a = OpenMenuItem(main(), popup, id);
        const bool enabled = a && a->isEnabled();
        CloseMenus(main());
        if (enabled) a->trigger();
        return enabled;
    }
    // Opens the menu as the user would and chooses the entry with the text
    // (the Window menu's list of windows has no command ids); false if the
    // menu has no such entry.
    bool chooseEntry(const QString& popup, const QString& text) {
        QMenu* m = FindMenu(main(), popup);
        if (!m) return false;
        m->popup(main()->mapToGlobal(QPoint(0, 0)));
        QAction* chosen = nullptr;
        for (QAction* a : m->actions()) {
            if (a->text() == text) chosen = a;
        }
        CloseMenus(main());
        if (chosen) chosen->trigger();
        return chosen != nullptr;
    }
    // Whether the entry is enabled when its menu opens.
    bool enabled(const QString& popup, UINT id) {
        QAction* a = OpenMenuItem(main(), popup, id);
        CloseMenus(main());
        return a && a->isEnabled();
    }
    QStringList menuTitles() const { return MenuTitles(main()); }
    QStringList itemsOf(const QString& popup) const {
        QStringList items;
        if (QMenu* m = FindMenu(main(), popup)) {
            for (QAction* a : m->actions()) items << (a->isSeparator() ? "-" : a->text());
        }
        return items;
    }
    // A click on toolbar button nIndex.
    void clickButton(int nIndex) {
        auto* bar = static_cast<CToolBar*>(frame()->GetControlBar(AFX_IDW_TOOLBAR));
        auto* toolbar = qobject_cast<QToolBar*>(bar->GetWidget());
        QTest::mouseClick(toolbar->widgetForAction(bar->GetButtonAction(nIndex)), Qt::LeftButton);
    }

    static QMdiSubWindow* sub(CWnd* w) { return qobject_cast<QMdiSubWindow*>(w->GetWidget()); }
    static QWidget* client(CWnd* w) { return w->GetClientWidget(); }
    static QScrollBar* bar(CWnd* w, int nBar) {
        auto* frame = w->GetWidget();
        for (auto* b : frame->findChildren<QScrollBar*>()) {
            if (b->orientation() == (nBar == SB_VERT ? Qt::Vertical : Qt::Horizontal) &&
                b->parentWidget() == client(w)->parentWidget())
                return b;
        }
        return nullptr;
    }
    static void clickPart(QScrollBar* b, QStyle::SubControl part) {
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, ScrollBarPart(b, part));
    }
    // How many pixels of the window's client area, as the screen shows it,
    // have this colour.
    static int count(CWnd* w, COLORREF colour) {
        CClientDC dc(w);
        RECT r;
        w->GetClientRect(&r);
        int n = 0;
        for (int y = 0; y < r.bottom; ++y) {
            for (int x = 0; x < r.right; ++x) n += dc.GetPixel(x, y) == colour;
        }
        return n;
    }
    // Whether the window's client area shows the bitmap (which may be
    // larger) at (0, 0).
    static bool shows(CWnd* w, CBitmap& bmp) {
        CClientDC screen(w);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bmp);
        RECT r;
        w->GetClientRect(&r);
        bool same = true;
        for (int y = 0; y < r.bottom && same; ++y) {
            for (int x = 0; x < r.right && same; ++x)
                same = screen.GetPixel(x, y) == dc.GetPixel(x, y);
        }
        dc.SelectObject(old);
        return same;
    }
    // How many pixels of a bitmap have this colour.
    static int count(CBitmap& bmp, COLORREF colour) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bmp);
        const QImage* image = &AfxBitmapImage(bmp);
        int n = 0;
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) n += dc.GetPixel(x, y) == colour;
        }
        dc.SelectObject(old);
        return n;
    }
};
