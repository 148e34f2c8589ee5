#pragma once
// Commands by id: message maps, command routing and update handlers.
//
// A message map is a small static table of {id, handler, update handler}
// rows, chained to the base class's table:
//
//   BEGIN_MESSAGE_MAP(CMyFrame, CMDIFrameWnd)
//       {ID_NEW_PAINT, &CMyFrame::OnNewPaint},
//       {ID_FILE_SAVE, nullptr, &CMyFrame::OnUpdateFileSave},
//   END_MESSAGE_MAP()
//
// OnCmdMsg looks a command up in the target's map chain; frames, views and
// documents override it to route the command on (active child, view,
// document, frame, application). A row's code is 0 for menu, accelerator,
// toolbar and button commands, or a control's notification code.

#include <initializer_list>
#include <vector>

#include "platform/object.h"

class CCmdTarget;
class CCmdUI;
class QAction;

using AFX_PMSG = void (CCmdTarget::*)();
using AFX_PMSG_UPDATE = void (CCmdTarget::*)(CCmdUI*);

struct AFX_MSGMAP_ENTRY {
    UINT nID;
    AFX_PMSG pfn;
    AFX_PMSG_UPDATE pfnUpdate;
    UINT nCode;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    std::vector<AFX_MSGMAP_ENTRY> entries;
};

// A row as written in a class's map, with the class's own member pointers.
template <class T>
struct AfxMapRow {
    UINT nID;
    void (T::*pfn)() = nullptr;
    void (T::*pfnUpdate)(CCmdUI*) = nullptr;
    UINT nCode = 0;
};

template <class T>
std::vector<AFX_MSGMAP_ENTRY> AfxMapEntries(std::initializer_list<AfxMapRow<T>> rows) {
    std::vector<AFX_MSGMAP_ENTRY> entries;
    for (const AfxMapRow<T>& r : rows) {
        entries.push_back({r.nID, static_cast<AFX_PMSG>(r.pfn),
                           static_cast<AFX_PMSG_UPDATE>(r.pfnUpdate), r.nCode});
    }
    return entries;
}

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                   \
        static const AFX_MSGMAP map {&baseClass::GetThisMessageMap, AfxMapEntries<ThisClass>({
#define END_MESSAGE_MAP() \
    })                    \
    }                     \
    ;                     \
    return &map;          \
    }

// Codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// Control notification codes (in the nCode column of a map row).
constexpr UINT BN_CLICKED = 0;
constexpr UINT EN_CHANGE = 0x0300;  // an edit control's text changed

// A target of commands: looks them up in its message map.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // nCode CN_COMMAND: run the handler of nID (pExtra nullptr) or only say
    // whether there is one (pExtra not nullptr). CN_UPDATE_COMMAND_UI: run
    // the update handler with the CCmdUI in pExtra. A control notification
    // code: run the row with that code. TRUE when a row was found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state of one user-interface item (menu entry, toolbar button) that an
// update handler sets.
class CCmdUI {
public:
    UINT m_nID = 0;
    BOOL m_bEnableChanged = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked.
    virtual void SetCheck(int nCheck = 1);

    // Asks the target (which routes on) for the item's state. An item whose
    // command nobody handles is disabled when bDisableIfNoHandler is set.
    void DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    // The platform's item that Enable and SetCheck act on (may be nullptr).
    QAction* m_pAction = nullptr;
};

// Runs an update handler without an item, to learn whether a command is
// enabled before it runs.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int) override {}
};
