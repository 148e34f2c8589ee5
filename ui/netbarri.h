#pragma once
// The Barrier dialog of a Siatka3d window (template 134). Its preview is a
// stereo pair: the mesh drawn once for each eye, in the window model's eye
// colours and fills on black, seen from the fixed view 1.2 rad about X and
// 0.7 rad about Y, and the two images ORed into one red/blue picture, as
// the window's own picture is. Its marks are red dots.

#include <array>

#include "ui/barrier.h"

class NetBarrierDialog : public BarrierDialog<NetBarrierDialog, PakietSiatka3d> {
public:
    double _eye = 0.0;  // eye offset of the image being drawn: -15.0 or +15.0
    CBitmap _bmpL;      // the left-eye image, of the drawing area's size
    CBitmap _bmpR;      // the right-eye image; after each drawing the stereo picture

    static constexpr double kTilt = 1.2;
    static constexpr double kTurn = 0.7;

    explicit NetBarrierDialog(PakietSiatka3d* model, CWnd* pParent = nullptr);
    ~NetBarrierDialog() override;

    // The stereo preview through memory DCs on _bmpL and _bmpR.
    void Draw3D();
    // The first image (eye offset -15, the left colours) into left, the
    // second (+15, the right colours) into right, right = right OR left, and
    // right copied to the drawing area through screen. The colours are read
    // from the model each time.
    void DrawStereo(CDC* left, CDC* right, CDC* screen);
    // One image at the current _eye, with the pen and brush dc holds.
    void DrawImage(CDC* dc);
    // k = 2000 / (1000 + Z): (trunc((X + _eye) k - _eye), trunc(k Y));
    // BehindEyePoint() when 1000 + Z <= 0.
    Punkt Project();

private:
    friend class BarrierDialog<NetBarrierDialog, PakietSiatka3d>;
    // A filled red dot.
    void DrawMark(CDC* dc, int x, int y);
    std::array<CBitmap*, 2> Bitmaps() { return {&_bmpL, &_bmpR}; }
    // Draws the image with the pen and brush selected, then gives dc its own
    // back.
    void DrawImageWith(CDC* dc, CPen& pen, CBrush& brush);
};
