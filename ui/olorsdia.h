#pragma once
// The Colors dialog: the red, green and blue components (0 to 255) of the
// stereo picture's two line colours. It always opens with its own defaults,
// left eye (0, 0, 255) and right eye (255, 0, 0); after IDOK the six public
// members hold the values the user confirmed.

#include "platform/dialog.h"

class ColorsDialog : public CDialog {
public:
    explicit ColorsDialog(CWnd* pParent = nullptr);
    ~ColorsDialog() override;

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CEdit _editRightR;
    CEdit _editRightG;
    CEdit _editRightB;
    CEdit _editLeftR;
    CEdit _editLeftG;
    CEdit _editLeftB;

public:
    int _leftB;
    int _leftG;
    int _leftR;
    int _rightB;
    int _rightG;
    int _rightR;

protected:
    // Each field's text, while it changes, goes into its member when it
    // reads as a number from 0 to 255.
    void OnChangeLeftB();
    void OnChangeLeftG();
    void OnChangeLeftR();
    void OnChangeRightB();
    void OnChangeRightG();
    void OnChangeRightR();

private:
    void TakeComponent(int nIDC, int& component);
};
