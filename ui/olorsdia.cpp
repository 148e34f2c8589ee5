/*
 * Holds the six colour components of the two eye colours, each kept between 0 and 255.
 * DoDataExchange ties each edit field to its member and range-checks it. OnInitDialog caps every
 * field at three characters. Each change to a field's text goes through TakeComponent, which
 * copies the number into its member only when it lies in range.
 */
#include "ui/olorsdia.h"

#include "ui/resource.h"

// clang-format off
BEGIN_MESSAGE_MAP(ColorsDialog, CDialog)
    {IDC_LEFT_B, &ColorsDialog::OnChangeLeftB, nullptr, EN_CHANGE},
    {IDC_LEFT_G, &ColorsDialog::OnChangeLeftG, nullptr, EN_CHANGE},
    {IDC_LEFT_R, &ColorsDialog::OnChangeLeftR, nullptr, EN_CHANGE},
    {IDC_RIGHT_B, &ColorsDialog::OnChangeRightB, nullptr, EN_CHANGE},
    {IDC_RIGHT_G, &ColorsDialog::OnChangeRightG, nullptr, EN_CHANGE},
    {IDC_RIGHT_R, &ColorsDialog::OnChangeRightR, nullptr, EN_CHANGE},
END_MESSAGE_MAP()
// clang-format on

ColorsDialog::ColorsDialog(CWnd* pParent)
    : CDialog(IDD_COLORS, pParent),
      _leftB(255),
      _leftG(0),
      _leftR(0),
      _rightB(0),
      _rightG(0),
      _rightR(255) {}

ColorsDialog::~ColorsDialog() = default;

// The edits are bound as controls first, so the _edit members are attached before OnInitDialog
// limits them; each value is range-checked right after its DDX_Text.
void ColorsDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RIGHT_R, _editRightR);
    DDX_Control(pDX, IDC_RIGHT_G, _editRightG);
    DDX_Control(pDX, IDC_RIGHT_B, _editRightB);
    DDX_Control(pDX, IDC_LEFT_R, _editLeftR);
    DDX_Control(pDX, IDC_LEFT_G, _editLeftG);
    DDX_Control(pDX, IDC_LEFT_B, _editLeftB);
    DDX_Text(pDX, IDC_LEFT_B, _leftB);
    DDV_MinMaxInt(pDX, _leftB, 0, 255);
    DDX_Text(pDX, IDC_LEFT_G, _leftG);
    DDV_MinMaxInt(pDX, _leftG, 0, 255);
    DDX_Text(pDX, IDC_LEFT_R, _leftR);
    DDV_MinMaxInt(pDX, _leftR, 0, 255);
    DDX_Text(pDX, IDC_RIGHT_B, _rightB);
    DDV_MinMaxInt(pDX, _rightB, 0, 255);
    DDX_Text(pDX, IDC_RIGHT_G, _rightG);
    DDV_MinMaxInt(pDX, _rightG, 0, 255);
    DDX_Text(pDX, IDC_RIGHT_R, _rightR);
    DDV_MinMaxInt(pDX, _rightR, 0, 255);
}

BOOL ColorsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Three characters hold any value from 0 to 255, but a typed 999 still fits, so the range
    // checks stay needed.
    _editRightR.LimitText(3);
    _editRightG.LimitText(3);
    _editRightB.LimitText(3);
    _editLeftR.LimitText(3);
    _editLeftG.LimitText(3);
    _editLeftB.LimitText(3);
    return TRUE;
}

void ColorsDialog::TakeComponent(int nIDC, int& component) {
    const int value = int(GetDlgItemInt(nIDC, nullptr, TRUE));
    // A number out of range, such as 300 or -5, leaves the member at its last accepted value.
    if (value >= 0 && value <= 255) component = value;
}

void ColorsDialog::OnChangeLeftB() { TakeComponent(IDC_LEFT_B, _leftB); }
void ColorsDialog::OnChangeLeftG() { TakeComponent(IDC_LEFT_G, _leftG); }
void ColorsDialog::OnChangeLeftR() { TakeComponent(IDC_LEFT_R, _leftR); }
void ColorsDialog::OnChangeRightB() { TakeComponent(IDC_RIGHT_B, _rightB); }
void ColorsDialog::OnChangeRightG() { TakeComponent(IDC_RIGHT_G, _rightG); }
void ColorsDialog::OnChangeRightR() { TakeComponent(IDC_RIGHT_R, _rightR); }
