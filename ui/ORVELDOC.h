#pragma once
// The empty document of the framework's template: it holds nothing, reads
// nothing and can never be saved.

#include "platform/doc.h"

class COrvel2Doc : public CDocument {
    DECLARE_DYNCREATE(COrvel2Doc)
public:
    COrvel2Doc();
    ~COrvel2Doc() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;

protected:
    BOOL OnNewDocument() override;

    void OnUpdateFileSave(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
