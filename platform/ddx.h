#pragma once
// Dialog data exchange: a dialog's DoDataExchange moves its members into its
// controls (loading, when the dialog opens) or back, with checks (saving,
// when OK is pressed). A failed check has told the user what is wrong; the
// exchange then stops, and the failing field gets the focus with its whole
// text selected.
//
//   void CMyDialog::DoDataExchange(CDataExchange* pDX) {
//       CDialog::DoDataExchange(pDX);
//       DDX_Control(pDX, IDC_HEIGHT, _editHeight);
//       DDX_Text(pDX, IDC_HEIGHT, _height);
//       DDV_MinMaxInt(pDX, _height, -20, 20);
//   }

#include "platform/wintypes.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with checks
    CWnd* m_pDlgWnd;

    // Names the edit control that the following checks are about.
    void PrepareEditCtrl(int nIDC) { m_idLastControl = nIDC; }
    // Ends the exchange as failed (after the caller has told the user),
    // putting the focus in the control last prepared, its text selected.
    [[noreturn]] void Fail();

private:
    int m_idLastControl = 0;
};

// Binds rControl to control nIDC on the first exchange; the binding lasts
// while the control's window does.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Loading writes value in decimal; saving reads the field as an int (blanks
// around it allowed) or fails with "Please enter an integer.".
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// Saving only: fails with "Please enter an integer between min and max."
// unless minVal <= value <= maxVal. The field is the one of the DDX_Text
// before it.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
