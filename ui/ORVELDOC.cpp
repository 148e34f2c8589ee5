/*
 * Implements the template's document, created at run time by the framework. It stores nothing, and
 * its update handler keeps Save disabled.
 */
#include "ui/ORVELDOC.h"

#include "platform/file.h"
#include "ui/resource.h"

IMPLEMENT_DYNCREATE(COrvel2Doc, CDocument)

// clang-format off
BEGIN_MESSAGE_MAP(COrvel2Doc, CDocument)
    {ID_FILE_SAVE, nullptr, &COrvel2Doc::OnUpdateFileSave},
END_MESSAGE_MAP()
// clang-format on

COrvel2Doc::COrvel2Doc() {}

COrvel2Doc::~COrvel2Doc() {}

// Succeeds exactly when the base class has reset the document, since there is no state of its own.
BOOL COrvel2Doc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    return TRUE;
}

void COrvel2Doc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
    } else {
    }
}

void COrvel2Doc::AssertValid() const { CDocument::AssertValid(); }

void COrvel2Doc::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
