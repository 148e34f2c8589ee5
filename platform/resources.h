#pragma once
// Resource tables: menus, accelerators, strings, dialog templates, bitmaps
// and icons, written as C++ data. A program registers its tables once
// (AfxAddResources, usually from a static initialiser of its resource
// module); lookups search the registered tables, newest first, then the
// framework's own strings.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/wintypes.h"

// One line of a menu: a popup opens a group of items that an End closes.
struct MenuEntry {
    enum Kind { Popup, Item, Separator, End };
    Kind kind;
    const char* text = "";
    UINT id = 0;
};

struct MenuResource {
    UINT id;
    std::vector<MenuEntry> entries;
};

// One accelerator: flags (FVIRTKEY, FSHIFT, FCONTROL, FALT), virtual key,
// command.
struct AccelEntry {
    unsigned char fVirt;
    UINT key;
    UINT cmd;
};

struct AccelResource {
    UINT id;
    std::vector<AccelEntry> entries;
};

struct StringResource {
    UINT id;
    const char* text;
};

// A control of a dialog template, placed in dialog units. An Edit is a
// bordered one-line field that scrolls sideways as the text grows
// (ES_AUTOHSCROLL) and takes any characters. A GroupBox frames other
// controls, under its text if it has one; it takes no mouse input, so that
// presses inside it reach the dialog.
struct DialogControl {
    enum Kind { Static, Icon, Button, DefButton, Edit, GroupBox };
    Kind kind;
    int id;  // -1: no id
    const char* text;
    int x, y, cx, cy;
    UINT iconId = 0;  // Icon: the icon resource it shows
};

struct DialogResource {
    UINT id;
    const char* caption;
    int x, y, cx, cy;
    int fontSize;
    const char* fontName;
    std::vector<DialogControl> controls;
};

// An image in XPM form: a C array of strings, the way QImage reads it.
struct ImageResource {
    UINT id;
    std::vector<const char* const*> images;  // an icon may hold several sizes
};

struct ResourceTable {
    std::vector<MenuResource> menus;
    std::vector<AccelResource> accelerators;
    std::vector<StringResource> strings;
    std::vector<DialogResource> dialogs;
    std::vector<ImageResource> bitmaps;
    std::vector<ImageResource> icons;
};

// Registers a table (not copied: it must live as long as the program).
// Returns true, so that it can initialise a static.
bool AfxAddResources(const ResourceTable& table);
// Takes a table off the list again (tests register their own).
void AfxRemoveResources(const ResourceTable& table);

const MenuResource* AfxFindMenu(UINT id);
const AccelResource* AfxFindAccelerators(UINT id);
const DialogResource* AfxFindDialog(UINT id);
const ImageResource* AfxFindBitmap(UINT id);
const ImageResource* AfxFindIcon(UINT id);
// The string with the id, or nullptr when there is none.
const char* AfxFindString(UINT id);
// The string with the id, or "" when there is none.
std::string AfxLoadString(UINT id);
// String nIDS with %1 (and %2) replaced by the texts given.
std::string AfxFormatString1(UINT nIDS, const std::string& s1);
std::string AfxFormatString2(UINT nIDS, const std::string& s1, const std::string& s2);
// Field n (0-based) of a string made of '\n'-separated fields, "" if absent.
std::string AfxExtractSubString(const std::string& full, int n);
