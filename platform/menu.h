#pragma once
// Menus and accelerators. A menu is a resource (a table of popups and their
// entries), and so is an accelerator table; a frame shows them as Qt menus
// and shortcuts that it builds from those tables (FrameMenus).

#include <map>
#include <vector>

#include "platform/resources.h"

class QMenu;
class CFrameWnd;

using HMENU = const MenuResource*;
using HACCEL = const AccelResource*;

class CMenu {
public:
    HMENU m_hMenu = nullptr;

    BOOL LoadMenu(UINT nIDResource) {
        m_hMenu = AfxFindMenu(nIDResource);
        return m_hMenu != nullptr;
    }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    BOOL DestroyMenu() {
        m_hMenu = nullptr;
        return TRUE;
    }
};

// The Qt menus and shortcuts of one frame, owned by the frame's widget. The
// menus of a menu resource are built the first time it is shown and kept.
// Every entry and every accelerator sends its command id to the frame
// (CFrameWnd::OnCommand). A popup about to open brings its entries up to
// date through their update handlers and tells the frame
// (OnMenuAboutToShow); the entry under the pointer shows its prompt in the
// status bar, and "Ready" comes back when the popup closes.
class FrameMenus {
public:
    explicit FrameMenus(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

    // Shows the menus of hMenu in the frame's menu bar: a main window's;
    // other frames have none. The bar stays and only its menus change.
    void ShowInMenuBar(HMENU hMenu);
    // Gives the frame's widget the accelerators' keys.
    void AddAccelerators(HACCEL hAccel);

private:
    const std::vector<QMenu*>& MenusOf(HMENU hMenu);

    CFrameWnd* m_pFrame;
    std::map<HMENU, std::vector<QMenu*>> m_menus;
    HMENU m_hShown = nullptr;
};
