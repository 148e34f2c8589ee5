#pragma once
// Modal dialogs built from templates in dialog units. DoModal runs a nested
// event loop (every window's timers keep ticking); OK runs the data
// exchange in the saving direction and ends the dialog with IDOK; Cancel,
// Esc and the close box end it with IDCANCEL. A dialog that ends while it
// has the mouse capture loses it, as a destroyed window does. Buttons reach the dialog's
// message map as BN_CLICKED of their id, edit controls as EN_CHANGE on every
// change of their text (typed, pasted, or set by the data exchange).

#include "platform/ddx.h"
#include "platform/edit.h"
#include "platform/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // IDOK or IDCANCEL, or -1 when the template does not exist.
    virtual int DoModal();
    void EndDialog(int nResult);

protected:
    // Fills the controls; TRUE lets the focus go to the first tab stop,
    // with its text selected.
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
