/*
 * Implements the lifetimes of documents, views and templates. CMultiDocTemplate::OpenDocumentFile
 * creates a document registered with the template, then a frame through LoadFrame, whose create
 * context makes the view and attaches it to the document, then fills the document from nothing or
 * from a file. Views register in the document's m_viewList and documents in the template's
 * m_docList, and each destructor unregisters from its owner. When the last view goes and
 * m_bAutoDelete is set, RemoveView closes the document, which then deletes itself. A view passes
 * commands its own map lacks on to its document.
 */
#include "platform/doc.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/app.h"
#include "platform/file.h"
#include "platform/widgets_p.h"

namespace {

// The view's widget: the window colour as background, painted by OnDraw.
class ViewWidget : public WndWidget<QWidget> {
public:
    using WndWidget<QWidget>::WndWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // The background is filled first, so OnDraw draws over the base colour.
        QPainter(this).fillRect(rect(), palette().base());
        if (auto* view = WndOf<CView>(this)) {
            AfxCallPaintHandler([view] { view->OnPaint(); });
        }
    }
};

}  // namespace

// ---------------------------------------------------------------- CDocument

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument() {
    // Unregistering keeps the template from deleting this document a second time.
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CFile file;
    CFileException error;
    // A failed open reports the error and keeps the current contents, because DeleteContents runs
    // only after the file opens.
    if (!file.Open(lpszPathName, CFile::modeRead, &error)) {
        error.ReportError();
        return FALSE;
    }
    DeleteContents();
    CArchive loadArchive(&file, CArchive::load);
    Serialize(loadArchive);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Destroying the frames removes the views; that must not close us again.
    const BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // Each pass removes the front view. Destroying its frame normally removes it through the
    // view's destructor; if it is still at the front, RemoveView is called directly so the loop
    // ends.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame) frame->DestroyWindow();
        if (!m_viewList.empty() && m_viewList.front() == view) RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // After the delete no member may be touched.
    if (m_bAutoDelete) delete this;
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    // Each frame showing a view rebuilds its caption from the new title.
    for (CView* view : m_viewList) {
        if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    m_strPathName = AfxFullPath(lpszPathName);
    // rfind gives npos when there is no '/', and npos + 1 wraps to 0, giving the whole path.
    // Example: "/tmp/a.bmp" gives the title "a.bmp".
    SetTitle(m_strPathName.substr(m_strPathName.rfind('/') + 1).c_str());
    if (bAddToMRU) {
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(m_strPathName.c_str());
    }
}

void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), pView), m_viewList.end());
    pView->m_pDocument = nullptr;
    // This may delete the document, so nothing follows it.
    if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

// -------------------------------------------------------------------- CView

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(CFrameWnd* pParentFrame, CCreateContext* pContext) {
    QWidget* parent = pParentFrame->GetClientParent();
    if (!parent) return FALSE;
    auto* w = new ViewWidget(parent);
    // The first view adds a zero-margin vertical layout so that it fills the client area.
    if (!parent->layout()) {
        auto* layout = new QVBoxLayout(parent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    parent->layout()->addWidget(w);
    Attach(w);
    m_pParentFrame = pParentFrame;
    // Without a context document the view stays unattached.
    if (pContext && pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CView::OnPaint() { OnDraw(nullptr); }

// The view deletes itself once its window is gone, so owners must not delete it.
void CView::PostNcDestroy() { delete this; }

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra);
}

// ------------------------------------------------------------- CDocTemplate

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_strDocStrings(AfxLoadString(nIDResource)) {
    m_hMenuShared = AfxFindMenu(nIDResource);
    m_hAccelTable = AfxFindAccelerators(nIDResource);
}

CDocTemplate::~CDocTemplate() {
    // The template pointer is cleared before the delete, so the document's destructor does not
    // call RemoveDocument and change the list during the loop.
    while (!m_docList.empty()) {
        CDocument* doc = m_docList.back();
        m_docList.pop_back();
        doc->m_pDocTemplate = nullptr;
        delete doc;
    }
}

BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const {
    rString = AfxExtractSubString(m_strDocStrings, index);
    // An empty substring counts as missing.
    return !rString.empty();
}

CDocument* CDocTemplate::CreateNewDocument() {
    // A class that is not a CDocument yields nullptr, and nothing is registered.
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc) AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc) {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame) return nullptr;
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    // A frame that fails to load has deleted itself.
    return frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)
               ? frame
               : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    m_docList.erase(std::remove(m_docList.begin(), m_docList.end(), pDoc), m_docList.end());
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::FindDocument(const std::string& strPathName) const {
    for (CDocument* doc : m_docList) {
        // Untitled documents have empty paths and never match, not even an empty search string.
        if (!doc->GetPathName().empty() && doc->GetPathName() == strPathName) return doc;
    }
    return nullptr;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) return nullptr;
    CFrameWnd* frame = CreateNewFrame(doc);
    if (!frame) {
        // No view holds the document yet, so it is deleted directly; its destructor unregisters
        // it.
        delete doc;
        return nullptr;
    }
    // On failure, destroying the frame removes the view and so the document.
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!doc->OnOpenDocument(lpszPathName)) {
            frame->DestroyWindow();
            return nullptr;
        }
        // The path and title are set only after a successful load.
        doc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    std::string name;
    if (GetDocString(name, docName)) {
        // Example: the name "Paint" gives "Paint1", then "Paint2". The counter never goes down,
        // not even when creation fails afterwards.
        name += std::to_string(++m_nUntitledCount);
    } else {
        name = AfxLoadString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(name.c_str());
}
