#pragma once
// Platform-internal: what a window class means for a client area.

#include <QColor>
#include <QCursor>

#include "platform/wnd.h"

class QWidget;

// The background of a window's client area: its class's system colour, or
// the widget's window colour when the class names none.
QColor AfxClassBackground(const CWnd* pWnd, const QWidget* pWidget);
// The cursor of a class's client area.
QCursor AfxClassCursor(const WNDCLASS* pClass);
