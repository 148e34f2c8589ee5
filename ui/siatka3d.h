#pragma once
// The stereo window that "New net" opens: |psi|^2 drawn once for each eye
// in two colours on black and combined into one picture for red/blue
// glasses, animated by its own PakietSiatka3d. Its Colors command sets the
// two eye colours.

#include "engine/pomoc.h"
#include "ui/okno.h"
#include "ui/resource.h"

class NetBarrierDialog;

class Siatka3d : public OknoSymulacji<Siatka3d, PakietSiatka3d> {
    DECLARE_DYNCREATE(Siatka3d)
public:
    CBitmap _bmpL;  // the left-eye image
    CBitmap _bmpR;  // the right-eye image; after each drawing the stereo picture

    static CMenu _menu;  // menu 131, shared by every Siatka3d window
    static constexpr UINT kMenuId = IDR_NET;
    static constexpr const char* kCaption = "MDI:Siatka3d";
    using Barrier = NetBarrierDialog;

    Siatka3d();
    ~Siatka3d() override;

    void Render(CDC* client);
    void Spin(CDC* client);
    void MakeBitmaps(CDC* client);
    void CopyPicture(CDC* paint);

protected:
    void OnColors();

    DECLARE_MESSAGE_MAP()
};
