/*
 * Starts the application. InitInstance registers a document template that pairs the empty
 * COrvel2Doc and COrvel2View inside plain MDI child frames, then builds, shows and paints the
 * CMainFrame main window. The message map sends New and Open to the framework's own handlers and
 * About to a modal CAboutDlg.
 */
#include "ui/ORVEL2.h"

#include "platform/doc.h"
#include "platform/mdi.h"
#include "ui/MAINFRM.h"
#include "ui/ORVELDOC.h"
#include "ui/ORVELVW.h"
#include "ui/resource.h"

// clang-format off
BEGIN_MESSAGE_MAP(COrvel2App, CWinApp)
    {ID_APP_ABOUT, &COrvel2App::OnAppAbout},
    {ID_FILE_NEW, &CWinApp::OnFileNew},
    {ID_FILE_OPEN, &CWinApp::OnFileOpen},
END_MESSAGE_MAP()
// clang-format on

COrvel2App::COrvel2App() {}

// The one application object.
COrvel2App theApp;

BOOL COrvel2App::InitInstance() {
    Enable3dControls();
    LoadStdProfileSettings(4);

    AddDocTemplate(new CMultiDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(COrvel2Doc),
                                         RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(COrvel2View)));

    // m_pMainWnd is set only after LoadFrame succeeds, so a failed load leaves no main window, and
    // returning FALSE stops start-up before anything is shown.
    auto* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
    m_pMainWnd = pMainFrame;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

void COrvel2App::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

// clang-format off
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
// clang-format on

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CWnd::DoDataExchange(pDX); }
