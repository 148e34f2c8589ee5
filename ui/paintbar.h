#pragma once
// The Barrier dialog of a Malowanie window (template 133). Its preview is
// one black-on-white hidden-line mesh, seen from the fixed view 1.0 rad
// about X and 0.5 rad about Y, in perspective from an eye at Z = -900. Its
// marks are black rings.

#include <array>

#include "ui/barrier.h"

class PaintBarrierDialog : public BarrierDialog<PaintBarrierDialog, PakietMalowanie> {
public:
    CBitmap _bmp;  // the preview, of the drawing area's size

    static constexpr double kTilt = 1.0;
    static constexpr double kTurn = 0.5;

    explicit PaintBarrierDialog(PakietMalowanie* model, CWnd* pParent = nullptr);
    ~PaintBarrierDialog() override;

    // The mesh, black outlines and white cells on white, drawn into _bmp and
    // copied to the drawing area.
    void Draw3D();
    // k = 900 / (Z + 900): (trunc(k X), trunc(k Y)); BehindEyePoint() when
    // Z + 900 <= 0.
    Punkt Project();

private:
    friend class BarrierDialog<PaintBarrierDialog, PakietMalowanie>;
    // A ring in the pen and brush that dc holds.
    void DrawMark(CDC* dc, int x, int y);
    std::array<CBitmap*, 1> Bitmaps() { return {&_bmp}; }
};
