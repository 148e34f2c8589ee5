#pragma once
// The empty view of the framework's template: it draws nothing.

#include "platform/doc.h"

class COrvel2Doc;
class CDC;

class COrvel2View : public CView {
    DECLARE_DYNCREATE(COrvel2View)
public:
    COrvel2View();
    ~COrvel2View() override;

    COrvel2Doc* GetDocument() const;
    void OnDraw(CDC* pDC) override;
    void AssertValid() const override;

protected:
    DECLARE_MESSAGE_MAP()
};
