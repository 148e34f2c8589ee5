/*
 * Implements the template's view. OnDraw only checks its document, and GetDocument narrows the
 * framework's document pointer after asserting its runtime class.
 */
#include "ui/ORVELVW.h"

#include "ui/ORVELDOC.h"

IMPLEMENT_DYNCREATE(COrvel2View, CView)

// clang-format off
BEGIN_MESSAGE_MAP(COrvel2View, CView)
END_MESSAGE_MAP()
// clang-format on

COrvel2View::COrvel2View() {}

COrvel2View::~COrvel2View() {}

void COrvel2View::OnDraw(CDC*) {
    COrvel2Doc* pDoc = GetDocument();
    ASSERT_VALID(pDoc);
}

void COrvel2View::AssertValid() const { CView::AssertValid(); }

// A wrong document class trips the assertion rather than returning a bad cast.
COrvel2Doc* COrvel2View::GetDocument() const {
    assert(m_pDocument->IsKindOf(RUNTIME_CLASS(COrvel2Doc)));
    return static_cast<COrvel2Doc*>(m_pDocument);
}
