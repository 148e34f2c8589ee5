/*
 * Declares the application class, whose InitInstance builds the main window, and the About dialog
 * made from template IDD_ABOUTBOX.
 */
#pragma once
// The application object and the About box.

#include "platform/app.h"
#include "platform/dialog.h"

class COrvel2App : public CWinApp {
public:
    COrvel2App();

    BOOL InitInstance() override;

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

extern COrvel2App theApp;
