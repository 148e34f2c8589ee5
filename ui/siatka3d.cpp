#include "ui/siatka3d.h"

#include "ui/netbarri.h"
#include "ui/offscreen.h"
#include "ui/olorsdia.h"

IMPLEMENT_DYNCREATE(Siatka3d, CMDIChildWnd)

// Window messages reach the handlers that OknoSymulacji overrides
// (OnCreate, OnSize, OnTimer, OnPaint, OnHScroll, OnVScroll).
// clang-format off
BEGIN_MESSAGE_MAP(Siatka3d, CMDIChildWnd)
    {ID_NET_GO, &Siatka3d::OnGo, &Siatka3d::OnUpdateGo},
    {ID_NET_STOP, &Siatka3d::OnStop, &Siatka3d::OnUpdateStop},
    {ID_NET_SHOW, &Siatka3d::OnShow},
    {ID_NET_FAST, &Siatka3d::OnFast, &Siatka3d::OnUpdateFast},
    {ID_NET_SLOW, &Siatka3d::OnSlow, &Siatka3d::OnUpdateSlow},
    {ID_NET_BARRIER, &Siatka3d::OnBarrier},
    {ID_NET_COLORS, &Siatka3d::OnColors},
END_MESSAGE_MAP()
// clang-format on

CMenu Siatka3d::_menu;

Siatka3d::Siatka3d() {}

// The model first, then the left image, then the right one.
Siatka3d::~Siatka3d() {
    delete _pPakiet;
    _pPakiet = nullptr;
    if (_bmpL.GetSafeHandle()) _bmpL.DeleteObject();
    if (_bmpR.GetSafeHandle()) _bmpR.DeleteObject();
}

void Siatka3d::Render(CDC* client) {
    OffscreenDCs<2> eyes(client, {&_bmpL, &_bmpR});
    _pPakiet->Draw(eyes[0], eyes[1], client);
}

void Siatka3d::Spin(CDC* client) {
    OffscreenDCs<2> eyes(client, {&_bmpL, &_bmpR});
    _pPakiet->Show(eyes[0], eyes[1], client, kShowCount);
}

void Siatka3d::MakeBitmaps(CDC* client) {
    if (_bmpL.GetSafeHandle()) _bmpL.DeleteObject();
    _bmpL.CreateCompatibleBitmap(client, _width, _height);
    if (_bmpR.GetSafeHandle()) _bmpR.DeleteObject();
    _bmpR.CreateCompatibleBitmap(client, _width, _height);
}

// The stereo picture is the right bitmap; the left image alone never
// reaches the screen.
void Siatka3d::CopyPicture(CDC* paint) {
    if (!_bmpR.GetSafeHandle()) return;
    OffscreenDCs<1> picture(paint, {&_bmpR});
    paint->BitBlt(0, 0, _width, _height, picture[0], 0, 0, SRCCOPY);
}

// The dialog opens with its own starting values, not the model's colours.
void Siatka3d::OnColors() {
    ColorsDialog dlg;
    if (dlg.DoModal() != IDOK || !_pPakiet) return;
    _pPakiet->SetRightColor(dlg._rightR, dlg._rightG, dlg._rightB);
    _pPakiet->SetLeftColor(dlg._leftR, dlg._leftG, dlg._leftB);
    Redraw();
}
