// The resource tables of orvel2: menus, accelerators, strings, dialogs,
// the toolbar bitmap and the icon. They register themselves at start-up.

#include "platform/resources.h"
#include "res/images.h"
#include "ui/resource.h"

namespace {

using M = MenuEntry;

// The menu of a simulation window: its Options popup between the File popup
// and the View, Window and Help popups that every such menu has.
// clang-format off
std::vector<MenuEntry> WindowMenu(std::initializer_list<MenuEntry> options) {
    // Starts with the same File popup as the main frame's menu, then opens the Options popup
    // without closing it, so the caller's entries land inside it.
    std::vector<MenuEntry> menu = {
        {M::Popup, "&File"},
        {M::Item, "New paint", ID_NEW_PAINT},
        {M::Item, "New net", ID_NEW_NET},
        {M::Separator},
        {M::Item, "E&xit", ID_APP_EXIT},
        {M::End},
        {M::Popup, "&Options"},
    };
    // The caller's entries go after the Options Popup marker and before its End, which is appended
    // next.
    menu.insert(menu.end(), options);
    // The first End closes Options. View, Window and Help each follow as a Popup marker, their
    // items and an End, so every Popup in the list is matched by an End.
    menu.insert(menu.end(), {
        {M::End},
        {M::Popup, "&View"},
        {M::Item, "&Toolbar", ID_VIEW_TOOLBAR},
        {M::Item, "&Status Bar", ID_VIEW_STATUS_BAR},
        {M::End},
        {M::Popup, "&Window"},
        {M::Item, "&Cascade", ID_WINDOW_CASCADE},
        {M::Item, "&Tile", ID_WINDOW_TILE_HORZ},
        {M::Item, "&Arrange Icons", ID_WINDOW_ARRANGE},
        {M::End},
        {M::Popup, "&Help"},
        {M::Item, "&About orvel2...", ID_APP_ABOUT},
        {M::End},
    });
    // For the paint menu this is 7 leading entries, 8 options and 13 trailing entries, 28 in all.
    // The net menu's 10 options make 30.
    return menu;
}
// clang-format on

// clang-format off
const ResourceTable resources = {
    // Menus.
    {
        {IDR_MAINFRAME,
         {
             {M::Popup, "&File"},
             {M::Item, "New paint", ID_NEW_PAINT},
             {M::Item, "New net", ID_NEW_NET},
             {M::Separator},
             {M::Item, "E&xit", ID_APP_EXIT},
             {M::End},
             {M::Popup, "&View"},
             {M::Item, "&Toolbar", ID_VIEW_TOOLBAR},
             {M::Item, "&Status Bar", ID_VIEW_STATUS_BAR},
             {M::End},
             {M::Popup, "&Help"},
             {M::Item, "&About orvel2...", ID_APP_ABOUT},
             {M::End},
         }},
        {IDR_PAINT, WindowMenu({
             {M::Item, "Go", ID_PAINT_GO},
             {M::Item, "Stop", ID_PAINT_STOP},
             {M::Item, "Show", ID_PAINT_SHOW},
             {M::Separator},
             {M::Item, "Fast", ID_PAINT_FAST},
             {M::Item, "Slow", ID_PAINT_SLOW},
             {M::Separator},
             {M::Item, "Barrier", ID_PAINT_BARRIER},
         })},
        {IDR_NET, WindowMenu({
             {M::Item, "Go", ID_NET_GO},
             {M::Item, "Stop", ID_NET_STOP},
             {M::Item, "Show", ID_NET_SHOW},
             {M::Separator},
             {M::Item, "Fast", ID_NET_FAST},
             {M::Item, "Slow", ID_NET_SLOW},
             {M::Separator},
             {M::Item, "Colors", ID_NET_COLORS},
             {M::Separator},
             {M::Item, "Barrier", ID_NET_BARRIER},
         })},
    },
    // Accelerators.
    {
        {IDR_MAINFRAME,
         {
             {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
             {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
             {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
             {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
             {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
             {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
             {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
             {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
             {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
             {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
             {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
             {FVIRTKEY, VK_F6, ID_NEXT_PANE},
             {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
         }},
    },
    // Strings.
    {
        {IDR_MAINFRAME, "orvel2"},
        {AFX_IDS_APP_TITLE, "orvel2"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    },
    // Dialogs.
    {
        {IDD_ABOUTBOX,
         "About orvel2",
         34, 22, 217, 55,
         8, "MS Sans Serif",
         {
             {DialogControl::Icon, -1, "", 11, 17, 20, 20, IDR_MAINFRAME},
             {DialogControl::Static, -1, "orvel2 Version 1.0", 40, 10, 119, 8},
             {DialogControl::DefButton, IDOK, "OK", 176, 6, 32, 14},
         }},
        {IDD_COLORS,
         "Colors",
         0, 0, 247, 71,
         8, "MS Sans Serif",
         {
             {DialogControl::GroupBox, -1, "Left eye", 5, 0, 165, 25},
             {DialogControl::Static, -1, "R", 35, 10, 8, 8},
             {DialogControl::Edit, IDC_LEFT_R, "", 45, 10, 25, 12},
             {DialogControl::Static, -1, "G", 75, 10, 8, 7},
             {DialogControl::Edit, IDC_LEFT_G, "", 85, 10, 25, 12},
             {DialogControl::Static, -1, "B", 115, 10, 8, 7},
             {DialogControl::Edit, IDC_LEFT_B, "", 125, 10, 25, 12},
             {DialogControl::GroupBox, -1, "Right eye", 5, 30, 165, 25},
             {DialogControl::Static, -1, "R", 35, 40, 8, 7},
             {DialogControl::Edit, IDC_RIGHT_R, "", 45, 39, 25, 12},
             {DialogControl::Static, -1, "G", 75, 40, 8, 7},
             {DialogControl::Edit, IDC_RIGHT_G, "", 85, 39, 25, 12},
             {DialogControl::Static, -1, "B", 115, 40, 8, 7},
             {DialogControl::Edit, IDC_RIGHT_B, "", 125, 39, 25, 12},
             {DialogControl::DefButton, IDOK, "OK", 190, 10, 50, 14},
             {DialogControl::Button, IDCANCEL, "Cancel", 190, 40, 50, 14},
         }},
        {IDD_PAINT_BARRIER,
         "Barrier",
         0, 0, 437, 316,
         8, "MS Sans Serif",
         {
             {DialogControl::Static, -1, "Height", 20, 10, 25, 10},
             {DialogControl::Edit, IDC_HEIGHT, "", 55, 10, 25, 12},
             {DialogControl::Button, IDC_ADD, "Add", 116, 10, 30, 15},
             {DialogControl::Button, IDC_CLEAR, "Clear", 176, 10, 30, 15},
             {DialogControl::Button, IDC_TEST, "Test", 234, 10, 30, 15},
             {DialogControl::DefButton, IDOK, "OK", 302, 10, 50, 14},
             {DialogControl::Button, IDCANCEL, "Cancel", 365, 10, 50, 14},
             {DialogControl::GroupBox, IDC_AREA, "", 0, 30, 435, 285},
         }},
        {IDD_NET_BARRIER,
         "Barrier",
         0, 0, 521, 346,
         8, "MS Sans Serif",
         {
             {DialogControl::Static, -1, "Height", 20, 10, 25, 10},
             {DialogControl::Edit, IDC_HEIGHT, "", 55, 10, 25, 12},
             {DialogControl::Button, IDC_ADD, "Add", 135, 10, 30, 15},
             {DialogControl::Button, IDC_CLEAR, "Clear", 205, 10, 30, 15},
             {DialogControl::Button, IDC_TEST, "Test", 273, 10, 30, 15},
             {DialogControl::DefButton, IDOK, "OK", 395, 10, 50, 14},
             {DialogControl::Button, IDCANCEL, "Cancel", 465, 10, 50, 14},
             {DialogControl::GroupBox, IDC_AREA, "", 5, 30, 511, 312},
         }},
    },
    // Bitmaps.
    {
        {IDR_MAINFRAME, {toolbar128}},
    },
    // Icons.
    {
        {IDR_MAINFRAME, {icon128_32, icon128_16}},
    },
};
// clang-format on

const bool registered = AfxAddResources(resources);

}  // namespace
