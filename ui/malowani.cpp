/*
 * Implements the paint window's drawing on top of OknoSymulacji. Every picture lives in the single
 * bitmap _bmp, reached through a memory DC that holds it only while one call draws. The model,
 * PakietMalowanie, either draws or animates into that DC, and is also given the window's own DC.
 * CopyPicture does nothing until MakeBitmaps has made the bitmap.
 */
#include "ui/malowani.h"

#include "ui/offscreen.h"
#include "ui/paintbar.h"

IMPLEMENT_DYNCREATE(Malowanie, CMDIChildWnd)

// Window messages reach the handlers that OknoSymulacji overrides
// (OnCreate, OnSize, OnTimer, OnPaint, OnHScroll, OnVScroll).
// clang-format off
BEGIN_MESSAGE_MAP(Malowanie, CMDIChildWnd)
    {ID_PAINT_GO, &Malowanie::OnGo, &Malowanie::OnUpdateGo},
    {ID_PAINT_STOP, &Malowanie::OnStop, &Malowanie::OnUpdateStop},
    {ID_PAINT_SHOW, &Malowanie::OnShow},
    {ID_PAINT_FAST, &Malowanie::OnFast, &Malowanie::OnUpdateFast},
    {ID_PAINT_SLOW, &Malowanie::OnSlow, &Malowanie::OnUpdateSlow},
    {ID_PAINT_BARRIER, &Malowanie::OnBarrier},
END_MESSAGE_MAP()
// clang-format on

CMenu Malowanie::_menu;

Malowanie::Malowanie() {}

// The model first, then the picture.
Malowanie::~Malowanie() {
    // The window owns its model; the pointer is cleared after the delete.
    delete _pPakiet;
    _pPakiet = nullptr;
    if (_bmp.GetSafeHandle()) _bmp.DeleteObject();
}

void Malowanie::Render(CDC* client) {
    // The scope ends with _bmp released from the memory DC, which leaves MakeBitmaps free to
    // delete it later.
    OffscreenDCs<1> picture(client, {&_bmp});
    _pPakiet->Draw(picture[0], client);
}

void Malowanie::Spin(CDC* client) {
    OffscreenDCs<1> picture(client, {&_bmp});
    // The model animates kShowCount times through the same bitmap.
    _pPakiet->Show(picture[0], client, kShowCount);
}

void Malowanie::MakeBitmaps(CDC* client) {
    // A resize replaces the old bitmap with one of the new _width x _height size.
    if (_bmp.GetSafeHandle()) _bmp.DeleteObject();
    _bmp.CreateCompatibleBitmap(client, _width, _height);
}

void Malowanie::CopyPicture(CDC* paint) {
    if (!_bmp.GetSafeHandle()) return;
    OffscreenDCs<1> picture(paint, {&_bmp});
    // Copies the whole picture to the window's top-left corner.
    paint->BitBlt(0, 0, _width, _height, picture[0], 0, 0, SRCCOPY);
}
