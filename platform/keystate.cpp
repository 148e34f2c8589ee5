// The lock keys' state, as the X server's keyboard indicators report it.
// Other displays (offscreen, Wayland) do not report it.

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>

#include "platform/bars.h"
#include "platform/ids.h"

// Xlib last: its macros (None, Bool, Status ...) would clash with Qt's names.
#include <X11/XKBlib.h>

BOOL AfxGetLockKeyState(UINT nVirtKey, BOOL* pbOn) {
    const char* name = nVirtKey == VK_CAPITAL   ? "Caps Lock"
                       : nVirtKey == VK_NUMLOCK ? "Num Lock"
                       : nVirtKey == VK_SCROLL  ? "Scroll Lock"
                                                : nullptr;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!name || !display) return FALSE;
    const Atom indicator = XInternAtom(display, name, True);
    Bool on = False;
    if (indicator == None ||
        !XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr)) {
        return FALSE;
    }
    *pbOn = on ? TRUE : FALSE;
    return TRUE;
}
