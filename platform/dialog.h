#pragma once
// Modal dialogs built from templates in dialog units. DoModal runs a nested
// event loop (every window's timers keep ticking); OK runs the data
// exchange in the saving direction and ends the dialog with IDOK; Cancel,
// Esc and the close box end it with IDCANCEL. Buttons reach the dialog's
// message map as BN_CLICKED of their id.

#include <string>

#include "platform/wnd.h"

class CDialog;

// Moves values between a dialog's controls and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;

    // Ends the exchange as failed (after the caller has told the user).
    [[noreturn]] void Fail();
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK or IDCANCEL, or -1 when the template does not exist.
    virtual int DoModal();
    void EndDialog(int nResult);
    // Runs DoDataExchange; FALSE when a check failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The window of control nID, or nullptr (platform and tests).
    QWidget* GetDlgItemWidget(int nID) const;

protected:
    // Fills the controls; TRUE lets the focus go to the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The close box means Cancel.
    void OnClose() override;

    DECLARE_MESSAGE_MAP()

private:
    QWidget* BuildDialog();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
};
