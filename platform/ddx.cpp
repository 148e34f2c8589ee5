/*
 * Runs dialog data exchange. UpdateData builds a CDataExchange and calls DoDataExchange. A DDX or
 * DDV routine that finds an error calls Fail, which throws a private exception that UpdateData
 * catches to return FALSE, so the remaining exchange steps are skipped.
 */
#include "platform/ddx.h"

#include <QLineEdit>
#include <string>

#include "platform/ids.h"
#include "platform/resources.h"
#include "platform/wnd.h"

namespace {

// Thrown by CDataExchange::Fail, caught by CWnd::UpdateData.
struct DataExchangeFailure {};

QLineEdit* editOf(CDataExchange* pDX, int nIDC) {
    return qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItemWidget(nIDC));
}

}  // namespace

void CDataExchange::Fail() {
    // Only a saving exchange moves the focus; a failing load leaves the focus where it was.
    if (m_bSaveAndValidate) {
        if (QLineEdit* edit = editOf(this, m_idLastControl)) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
    }
    throw DataExchangeFailure{};
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // A control already attached is left alone, so a loading exchange followed by a saving one
    // does not bind it twice.
    if (rControl.GetWidget()) return;  // bound by an earlier exchange
    QWidget* w = pDX->m_pDlgWnd->GetDlgItemWidget(nIDC);
    if (!w || CWnd::FromWidget(w)) {
        TRACE("DDX_Control: control %d is missing or bound already\n", nIDC);
        pDX->Fail();
    }
    rControl.Attach(w, UINT(nIDC));
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    // Recording the id first makes a later Fail, here or in DDV_MinMaxInt, select this field.
    pDX->PrepareEditCtrl(nIDC);
    QLineEdit* edit = editOf(pDX, nIDC);
    if (!edit) {
        TRACE("DDX_Text: no edit control %d\n", nIDC);
        pDX->Fail();
    }
    if (!pDX->m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    BOOL read = FALSE;
    const int v = int(pDX->m_pDlgWnd->GetDlgItemInt(nIDC, &read, TRUE));
    // On a parse failure value keeps its old contents.
    if (!read) {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = v;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Example: with minVal -20, maxVal 20 and value 25 while saving, the range message is shown
    // and the exchange fails.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
    const std::string text =
        AfxFormatString2(AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal), std::to_string(maxVal));
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}
