#pragma once
// The surface window that "New paint" opens: a black-on-white hidden-line
// picture of |psi|^2, animated by its own PakietMalowanie.

#include "engine/pomoc.h"
#include "ui/okno.h"
#include "ui/resource.h"

class PaintBarrierDialog;

class Malowanie : public OknoSymulacji<Malowanie, PakietMalowanie> {
    DECLARE_DYNCREATE(Malowanie)
public:
    CBitmap _bmp;  // the picture, _width x _height

    static CMenu _menu;  // menu 129, shared by every Malowanie window
    static constexpr UINT kMenuId = IDR_PAINT;
    static constexpr const char* kCaption = "MDI:Malowanie";
    using Barrier = PaintBarrierDialog;

    Malowanie();
    ~Malowanie() override;

    void Render(CDC* client);
    void Spin(CDC* client);
    void MakeBitmaps(CDC* client);
    void CopyPicture(CDC* paint);

    DECLARE_MESSAGE_MAP()
};
