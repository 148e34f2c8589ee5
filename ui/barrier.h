#pragma once
// What the two Barrier dialogs, PaintBarrierDialog and NetBarrierDialog,
// have in common.
//
// A Barrier dialog edits a working copy (_pVkop) of a simulation window's
// potential and writes it into the window's model when OK is pressed and
// the Height field holds a height within kMinHeight ... kMaxHeight. An OK
// that the check refuses writes nothing, nor do Cancel, Esc and the close
// box. The model is borrowed: the window lends it for the dialog's life.
// While typing, a Height text that reads as a number in the same range
// becomes the height of the cells marked from then on; any other text
// leaves that height as it was, and so does a refused OK.
//
// In preview mode (_mode 1) the drawing area _rect shows the working copy as
// a 3-D mesh. In grid mode (_mode 0) it shows one dot per grid node, and the
// mouse edits the copy: the left button marks the cells it passes with the
// Height value, the right button erases them (height 0). The grid is
// mirrored on both axes: screen column c shows first index _n1 - 1 - c,
// screen row r second index _n2 - 1 - r. A cell is cw x ch pixels (the
// truncated _hx, _hy) and its dot sits on its lower-right corner; the
// strips right of and below the last whole cells belong to no cell.
//
// The preview: node (i, j) stands at X = (_ix0 - i) * _hx,
// Y = (j - _iy0) * _hy, Z = -V(i, j) * _hz, is turned about X by the fixed
// tilt, then about Y by the fixed turn, projected by the dialog's Project
// and shown at (_cx + x, _cy - y) of the area; the cells are painted as
// closed 5-point polygons from cell (_nx - 1, _ny - 1) down to cell (0, 0),
// far cells first. A cell with a corner at or behind the eye is left out.
//
// Dialog (the derived class) provides:
//   kTilt, kTurn: the fixed view in radians;
//   Project(): the perspective image of (_x, _y, _z);
//   Draw3D(): the preview of _pVkop drawn into the area;
//   DrawMark(dc, x, y): the mark dot at node (x, y);
//   Bitmaps(): its preview bitmaps, in the order they are made.

#include <cmath>
#include <memory>
#include <new>
#include <optional>

#include "engine/pomoc.h"
#include "platform/dialog.h"
#include "platform/windc.h"
#include "ui/resource.h"

// A filled ellipse in the box (x1, y1)-(x2, y2): inside in fill, outline in
// outline. dc gets back the pen and brush it had.
void FillEllipse(CDC* dc, int x1, int y1, int x2, int y2, COLORREF fill, COLORREF outline);

template <class Dialog, class Model>
class BarrierDialog : public CDialog {
public:
    // The heights that the Height field accepts.
    static constexpr int kMinHeight = -20;
    static constexpr int kMaxHeight = 20;

    CEdit _editHeight;                    // IDC_HEIGHT, at most 3 characters
    int _barrierHeight = 0;               // the height of cells marked from now on
    Model* _pPakiet;                      // the window's model; borrowed
    std::unique_ptr<tab2<int>> _pVrob;    // 1 where a cell is marked, else 0
    std::unique_ptr<tab2<short>> _pVkop;  // the working copy of the potential
    CRect _rect;                          // the drawing area, in client coordinates
    short _mode = 1;                      // 1: preview; 0: grid, the mouse edits
    short _leftDrag = 0;                  // 1 while the left button marks
    short _rightDrag = 0;                 // 1 while the right button erases
    int _areaW = 0;                       // width of the drawing area in pixels
    int _areaH = 0;                       // height of the drawing area in pixels
    int _cx = 0;                          // picture centre in the area: _areaW / 2
    int _cy = 0;                          // and _areaH / 2
    POINT _poly[5] = {};                  // one closed cell of the mesh
    double _hx = 0.0;                     // pixels per grid step along i
    double _hy = 0.0;                     // pixels per grid step along j
    double _hz = 0.0;                     // pixels per unit of height
    double _x = 0.0, _y = 0.0, _z = 0.0;  // the point being transformed
    double _t1 = 0.0, _t2 = 0.0;          // temporaries of the rotations
    double _cosA = 0.0, _cosB = 0.0;      // the fixed view: tilt A about X, turn B about Y
    double _sinA = 0.0, _sinB = 0.0;
    std::unique_ptr<tab1<Punkt>> _pRow;  // the previous row's projected nodes
    Punkt _cur0;                         // the previous node of the row being drawn
    Punkt _cur1;                         // and its current node

    // dst(i, j) = src(i, j) over dst's extents.
    static void CopyPotential(tab2<short>* dst, tab2<short>* src) {
        for (int i = 0; i < dst->_n1; i++) {
            for (int j = 0; j < dst->_n2; j++) dst->at(i, j) = src->at(i, j);
        }
    }

    // The grid-mode picture: the area white, a dot on every node, the mark
    // dot where a cell is marked. Without whole cells it stays white.
    void DrawGrid() {
        CClientDC dc(this);
        dc.PatBlt(_rect.left, _rect.top, _areaW, _areaH, WHITENESS);
        if (!HasCells()) return;
        int y = _rect.top;
        for (int j = _pVrob->_n2 - 1; j >= 0; j--) {
            y = int(y + _hy);
            int x = _rect.left;
            for (int i = _pVrob->_n1 - 1; i >= 0; i--) {
                x = int(x + _hx);
                if (_pVrob->at(i, j) == 1) {
                    Self().DrawMark(&dc, x, y);
                } else {
                    dc.SetPixel(x, y, RGB(0, 0, 0));
                }
            }
        }
    }

    // Y <- Y cos A - Z sin A; Z <- Y sin A + Z cos A.
    void RotateX() {
        _t1 = _y;
        _t2 = _z;
        _y = _t1 * _cosA - _t2 * _sinA;
        _z = _t1 * _sinA + _t2 * _cosA;
    }
    // Z <- Z cos B - X sin B; X <- Z sin B + X cos B.
    void RotateY() {
        _t1 = _z;
        _t2 = _x;
        _z = _t1 * _cosB - _t2 * _sinB;
        _x = _t1 * _sinB + _t2 * _cosB;
    }

    // The mesh of _pVkop painted into dc with its pen and brush, back to
    // front: (_nx - 1) x (_ny - 1) cells.
    void QuadSweep(CDC* dc) {
        tab1<Punkt>& row = *_pRow;
        for (int i = _pVkop->_n1 - 1; i >= 0; i--) row.at(i) = Place(i, _pVkop->_n2 - 1);
        for (int j = _pPakiet->_ny - 2; j >= 0; j--) {
            _cur0 = Place(_pPakiet->_nx - 1, j);
            for (int i = _pPakiet->_nx - 2; i >= 0; i--) {
                _cur1 = Place(i, j);
                if (!IsBehindEye(row.at(i + 1)) && !IsBehindEye(row.at(i)) && !IsBehindEye(_cur1) &&
                    !IsBehindEye(_cur0)) {
                    _poly[0] = OnArea(row.at(i + 1));
                    _poly[1] = OnArea(row.at(i));
                    _poly[2] = OnArea(_cur1);
                    _poly[3] = OnArea(_cur0);
                    _poly[4] = _poly[0];
                    dc->Polygon(_poly, 5);
                }
                row.at(i + 1) = _cur0;
                _cur0 = _cur1;
            }
            row.at(0) = _cur0;
        }
    }

protected:
    BarrierDialog(UINT nIDTemplate, Model* model, CWnd* pParent)
        : CDialog(nIDTemplate, pParent), _pPakiet(model) {}

    // The arrays, then the bitmaps; each once, whenever the dialog ends.
    void ReleaseResources() {
        _pVrob.reset();
        _pVkop.reset();
        _pRow.reset();
        for (CBitmap* bmp : Self().Bitmaps()) {
            if (bmp->GetSafeHandle()) bmp->DeleteObject();
        }
    }

    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_HEIGHT, _editHeight);
        DDX_Text(pDX, IDC_HEIGHT, _barrierHeight);
        DDV_MinMaxInt(pDX, _barrierHeight, kMinHeight, kMaxHeight);
    }

    // Arrays that cannot be allocated end the dialog at once with IDCANCEL;
    // the framework reports the lack of memory.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        try {
            MakeArrays();
        } catch (const std::bad_alloc&) {
            _pVrob.reset();
            _pVkop.reset();
            _pRow.reset();
            EndDialog(IDCANCEL);
            throw;
        }
        CopyPotential(_pVkop.get(), _pPakiet->_pV.get());
        RECT area;
        GetDlgItem(IDC_AREA)->GetWindowRect(&area);
        ScreenToClient(&area);
        _rect = CRect(area.left + 2, area.top + 8, area.right - 2, area.bottom - 2);
        SetUpPreview();
        _editHeight.LimitText(3);
        return TRUE;
    }

    // The model gets the working copy only when Height passes its check.
    // A refused text does not become the height of further marks.
    void OnOK() override {
        const int liveHeight = _barrierHeight;
        if (!UpdateData(TRUE)) {
            _barrierHeight = liveHeight;
            return;
        }
        CopyPotential(_pPakiet->_pV.get(), _pVkop.get());
        EndDialog(IDOK);
    }

    void OnClose() override { CDialog::OnClose(); }

    void OnPaint() override {
        CPaintDC dc(this);  // validates; both pictures draw through client DCs
        if (_mode == 1) {
            Self().Draw3D();
        } else {
            DrawGrid();
        }
    }

    void OnChangeHeight() {
        const int value = int(GetDlgItemInt(IDC_HEIGHT, nullptr, TRUE));
        if (kMinHeight <= value && value <= kMaxHeight) _barrierHeight = value;
    }

    void OnAdd() {
        _mode = 0;
        DrawGrid();
    }
    void OnClear() {
        _mode = 1;
        Fill(*_pVkop, short(0));
        Fill(*_pVrob, 0);
        InvalidateRect(&_rect, FALSE);
    }
    void OnTest() {
        _mode = 1;
        Fill(*_pVrob, 0);
        InvalidateRect(&_rect, FALSE);
    }

    void OnLButtonDown(UINT nFlags, CPoint point) override {
        BeginDrag(_leftDrag, _rightDrag, point, &BarrierDialog::Mark);
        CDialog::OnLButtonDown(nFlags, point);
    }
    void OnRButtonDown(UINT nFlags, CPoint point) override {
        BeginDrag(_rightDrag, _leftDrag, point, &BarrierDialog::Erase);
        CDialog::OnRButtonDown(nFlags, point);
    }
    void OnMouseMove(UINT nFlags, CPoint point) override {
        if (_mode == 0) {
            if (_leftDrag == 1) {
                EditAt(point, &BarrierDialog::Mark);
            } else if (_rightDrag == 1) {
                EditAt(point, &BarrierDialog::Erase);
            }
        }
        CDialog::OnMouseMove(nFlags, point);
    }
    void OnLButtonUp(UINT nFlags, CPoint point) override {
        EndDrag(_leftDrag);
        CDialog::OnLButtonUp(nFlags, point);
    }
    void OnRButtonUp(UINT nFlags, CPoint point) override {
        EndDrag(_rightDrag);
        CDialog::OnRButtonUp(nFlags, point);
    }
    // A drag whose capture is lost (the dialog deactivated or ended, another
    // window's capture) ends as if its button went up.
    void OnCaptureChanged(CWnd* pWnd) override {
        if (_leftDrag == 1 || _rightDrag == 1) {
            _leftDrag = 0;
            _rightDrag = 0;
            ClipCursor(nullptr);
        }
        CDialog::OnCaptureChanged(pWnd);
    }

    DECLARE_MESSAGE_MAP()

private:
    // A grid cell: element (i, j) of the arrays, and its node on the screen.
    struct Cell {
        int i;
        int j;
        CPoint node;
    };
    using Edit = void (BarrierDialog::*)(CDC* dc, const Cell& cell);

    Dialog& Self() { return static_cast<Dialog&>(*this); }

    void MakeArrays() {
        const int nx = _pPakiet->_nx, ny = _pPakiet->_ny;
        _pVrob.reset(new tab2<int>(nx, ny));
        assert(_pVrob);
        Fill(*_pVrob, 0);
        _pVkop.reset(new tab2<short>(nx, ny));
        assert(_pVkop);
        _pRow.reset(new tab1<Punkt>(nx));
    }

    // Scales, centre and view from _rect, and the bitmaps at the area's size.
    void SetUpPreview() {
        _areaW = _rect.right - _rect.left;
        _areaH = _rect.bottom - _rect.top;
        _hx = double(_areaW) / double(_pPakiet->_nx);
        _hy = double(_areaH) / double(_pPakiet->_ny);
        _hz = double(_areaH) / double(_pPakiet->_ny);
        _cosA = std::cos(Dialog::kTilt);
        _sinA = std::sin(Dialog::kTilt);
        _cosB = std::cos(Dialog::kTurn);
        _sinB = std::sin(Dialog::kTurn);
        _cx = _areaW / 2;
        _cy = _areaH / 2;
        CClientDC dc(this);
        for (CBitmap* bmp : Self().Bitmaps()) {
            if (bmp->GetSafeHandle()) bmp->DeleteObject();
            bmp->CreateCompatibleBitmap(&dc, _areaW, _areaH);
        }
    }

    template <class T>
    static void Fill(tab2<T>& a, T value) {
        for (int i = 0; i < a._n1; i++) {
            for (int j = 0; j < a._n2; j++) a.at(i, j) = value;
        }
    }

    // Places node (i, j), turns it and returns its projection.
    Punkt Place(int i, int j) {
        _x = double(_pPakiet->_ix0 - i) * _hx;
        _y = double(j - _pPakiet->_iy0) * _hy;
        _z = double(-_pVkop->at(i, j)) * _hz;
        RotateX();
        RotateY();
        return Self().Project();
    }
    // A projected point in the area's bitmap, y pointing down.
    POINT OnArea(const Punkt& p) const { return POINT{_cx + p.x, _cy - p.y}; }

    // The cell sizes cw and ch: the mouse mapping divides by them.
    int CellWidth() const { return int(_hx); }
    int CellHeight() const { return int(_hy); }
    // An area narrower than _nx or lower than _ny pixels has no whole cells.
    bool HasCells() const { return CellWidth() >= 1 && CellHeight() >= 1; }

    std::optional<Cell> CellAt(CPoint point) const {
        if (!HasCells()) return std::nullopt;
        const int col = (point.x - _rect.left) / CellWidth();
        const int row = (point.y - _rect.top) / CellHeight();
        if (col < 0 || col >= _pVkop->_n1 || row < 0 || row >= _pVkop->_n2) return std::nullopt;
        return Cell{
            _pVkop->_n1 - 1 - col, _pVkop->_n2 - 1 - row,
            CPoint(_rect.left + (col + 1) * CellWidth(), _rect.top + (row + 1) * CellHeight())};
    }
    bool StrictlyInside(CPoint point) const {
        return _rect.left < point.x && point.x < _rect.right && _rect.top < point.y &&
               point.y < _rect.bottom;
    }

    void Mark(CDC* dc, const Cell& cell) {
        _pVrob->at(cell.i, cell.j) = 1;
        _pVkop->at(cell.i, cell.j) = short(_barrierHeight);
        Self().DrawMark(dc, cell.node.x, cell.node.y);
    }
    void Erase(CDC* dc, const Cell& cell) {
        _pVrob->at(cell.i, cell.j) = 0;
        _pVkop->at(cell.i, cell.j) = 0;
        const int x = cell.node.x, y = cell.node.y;
        FillEllipse(dc, x - 2, y - 2, x + 2, y + 2, RGB(255, 255, 255), RGB(255, 255, 255));
        dc->SetPixel(x, y, RGB(0, 0, 0));
    }
    // The cell under the point, if any, edited and its dot drawn at once.
    void EditAt(CPoint point, Edit edit) {
        const std::optional<Cell> cell = CellAt(point);
        if (!cell) return;
        CClientDC dc(this);
        (this->*edit)(&dc, *cell);
    }

    // A press strictly inside the area, in grid mode, while the other button
    // drags nothing, starts a drag: the mouse captured, the pointer kept
    // inside the area, the cell under the press edited.
    void BeginDrag(short& drag, short other, CPoint point, Edit edit) {
        if (_mode != 0 || other != 0 || !StrictlyInside(point)) return;
        drag = 1;
        SetCapture();
        CRect screen = _rect;
        ClientToScreen(&screen);
        ClipCursor(&screen);
        EditAt(point, edit);
    }
    void EndDrag(short& drag) {
        if (drag != 1) return;
        drag = 0;
        ReleaseCapture();
        ClipCursor(nullptr);
    }
};

template <class Dialog, class Model>
const AFX_MSGMAP* BarrierDialog<Dialog, Model>::GetMessageMap() const {
    return GetThisMessageMap();
}

// The close box, the paints and the mouse reach the handlers that the class
// overrides.
template <class Dialog, class Model>
const AFX_MSGMAP* BarrierDialog<Dialog, Model>::GetThisMessageMap() {
    using ThisClass = BarrierDialog;
    // clang-format off
    static const AFX_MSGMAP map{&CDialog::GetThisMessageMap, AfxMapEntries<ThisClass>({
        {IDC_HEIGHT, &ThisClass::OnChangeHeight, nullptr, EN_CHANGE},
        {IDC_ADD, &ThisClass::OnAdd, nullptr, BN_CLICKED},
        {IDC_CLEAR, &ThisClass::OnClear, nullptr, BN_CLICKED},
        {IDC_TEST, &ThisClass::OnTest, nullptr, BN_CLICKED},
    })};
    // clang-format on
    return &map;
}
