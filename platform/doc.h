#pragma once
// Documents, views and the multiple-document template that makes a
// document, a child frame and a view together (New and Open).

#include <string>
#include <vector>

#include "platform/frame.h"
#include "platform/menu.h"

class CArchive;
class CDC;
class CDocTemplate;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    // Opens the file for reading and lets Serialize load from it; a file
    // that cannot be opened gets its error message and FALSE.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Destroys the document's frames, then the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive&) {}

    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const std::string& GetPathName() const { return m_strPathName; }
    // Sets the path, titles the document with the file's name and puts the
    // path first in the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }

    // Platform use.
    CDocTemplate* m_pDocTemplate = nullptr;

protected:
    std::string m_strTitle;
    std::string m_strPathName;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    std::vector<CView*> m_viewList;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    // Creates the view's widget filling the frame's client area.
    virtual BOOL Create(CFrameWnd* pParentFrame, CCreateContext* pContext);
    virtual void OnInitialUpdate() {}
    // Draws the view; pDC may be nullptr where no device context exists.
    virtual void OnDraw(CDC* pDC) = 0;
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    // Platform use: the widget paints.
    void OnPaint();

protected:
    CView() = default;
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pParentFrame = nullptr;
    friend class CDocument;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    ~CDocTemplate() override;

    BOOL GetDocString(std::string& rString, DocStringIndex index) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* pDoc);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    // The open document with this full path, or nullptr.
    CDocument* FindDocument(const std::string& strPathName) const;

    UINT m_nIDResource;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::string m_strDocStrings;
    std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                      const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
        : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

    // nullptr: a new untitled document; else the file at that path.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    // "Untitled" when the document string names no document, else the name
    // with a running number.
    void SetDefaultTitle(CDocument* pDocument) override;

private:
    UINT m_nUntitledCount = 0;
};
