#pragma once
// An edit control of a dialog, bound to it by DDX_Control.

#include "platform/wnd.h"

class CEdit : public CWnd {
public:
    // At most nChars characters can be typed or pasted (0: the largest
    // limit). Unlike the Windows control, a longer text already there is
    // cut to the limit.
    void LimitText(int nChars = 0);
};
