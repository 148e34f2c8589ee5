/*
 * Implements runtime-class ancestry checks, message-map lookup and the update protocol of
 * user-interface items. OnCmdMsg walks the target's map chain from the most derived class through
 * each pfnGetBaseMap. CCmdUI::DoUpdate calls it twice: once for an update handler, then, only if
 * no handler called Enable, as a probe for a command handler that decides the enabled state.
 */
#include "platform/cmdtarget.h"

#include <QAction>

const CRuntimeClass CObject::classCObject{"CObject", nullptr, nullptr};

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == pBaseClass) return TRUE;
    }
    return FALSE;
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP map{nullptr, {}};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    const bool update = nCode == CN_UPDATE_COMMAND_UI;
    // Update requests match rows with code 0, the same rows as menu and toolbar commands, and use
    // their pfnUpdate column.
    const UINT code = update ? 0 : UINT(nCode);
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY& e : map->entries) {
            // A matching row without a handler of the requested kind is skipped, so the search
            // goes on to later rows and base maps.
            if (e.nID != nID || e.nCode != code) continue;
            if (update && e.pfnUpdate) {
                (this->*e.pfnUpdate)(static_cast<CCmdUI*>(pExtra));
                return TRUE;
            }
            if (!update && e.pfn) {
                // A non-null pExtra is only a probe: TRUE is returned without running the handler.
                if (!pExtra) (this->*e.pfn)();
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn) {
    if (m_pAction) m_pAction->setEnabled(bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (!m_pAction) return;
    m_pAction->setCheckable(true);
    m_pAction->setChecked(nCheck != 0);
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
    m_bEnableChanged = FALSE;
    pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    // An update handler that called Enable has decided the state, which the probe must not
    // override.
    if (m_bEnableChanged) return;
    int probe = 0;  // any non-null pExtra: only ask whether there is a handler
    Enable(!bDisableIfNoHandler || pTarget->OnCmdMsg(m_nID, CN_COMMAND, &probe));
}

void CTestCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
}
