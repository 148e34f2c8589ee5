#include "platform/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "platform/app.h"
#include "platform/images_p.h"
#include "platform/resources.h"
#include "platform/surface_p.h"
#include "platform/widgets_p.h"

namespace {

constexpr int kIconSize = 32;

// The dialog's window: Esc (reject) and the buttons come to the CDialog as
// commands; the close box comes as OnClose. Its client area is a picture
// that client DCs draw on, under the controls.
class DialogWidget : public WndWidget<ClientWidget<QDialog>> {
public:
    using WndWidget<ClientWidget<QDialog>>::WndWidget;

    void reject() override {
        if (CWnd* dlg = CWnd::FromWidget(this)) {
            AfxCallHandler([dlg] { dlg->OnCmdMsg(IDCANCEL, BN_CLICKED, nullptr); });
        } else {
            QDialog::reject();
        }
    }
};

// A group box as templates place it: an etched frame whose top line runs
// through the middle of the text, so that the controls inside sit clear of
// it.
class GroupBoxWidget : public WndWidget<QGroupBox> {
public:
    using WndWidget<QGroupBox>::WndWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics fm(font());
        const QRect frame = rect().adjusted(0, fm.height() / 2, -2, -2);
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(frame.translated(1, 1));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(frame);
        if (title().isEmpty()) return;
        const int margin = fm.averageCharWidth();
        const QRect text(margin, 0, fm.horizontalAdvance(title()) + margin, fm.height());
        p.fillRect(text, palette().window());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text, Qt::AlignCenter, title());
    }
};

// Dialog units to pixels by the dialog font's average character size.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics fm(font);
        const QString alphabet =
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_baseX = (fm.horizontalAdvance(alphabet) / 26 + 1) / 2;
        m_baseY = fm.height();
    }
    int x(int du) const { return du * m_baseX / 4; }
    int y(int du) const { return du * m_baseY / 8; }
    QRect rect(int dx, int dy, int dcx, int dcy) const {
        return QRect(x(dx), y(dy), x(dcx), y(dcy));
    }

private:
    int m_baseX;
    int m_baseY;
};

// Every control is a WndWidget, so that a CWnd bound to it (DDX_Control)
// lets go when the dialog's window goes.
QWidget* makeControl(const DialogControl& c, QWidget* parent, const DialogUnits& du) {
    QWidget* w = nullptr;
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
        case DialogControl::Static:
            w = new WndWidget<QLabel>(text, parent);
            break;
        case DialogControl::Icon: {
            auto* label = new WndWidget<QLabel>(parent);
            label->setPixmap(AfxLoadIcon(c.iconId).pixmap(kIconSize, kIconSize));
            w = label;
            break;
        }
        case DialogControl::Button:
        case DialogControl::DefButton: {
            // A push button with the focus is the default while it has it:
            // Enter presses it. Elsewhere Enter presses the template's
            // default button.
            auto* button = new WndWidget<QPushButton>(text, parent);
            button->setAutoDefault(true);
            button->setDefault(c.kind == DialogControl::DefButton);
            w = button;
            break;
        }
        case DialogControl::Edit:
            w = new WndWidget<QLineEdit>(parent);  // framed, scrolls sideways
            break;
        case DialogControl::GroupBox:
            w = new GroupBoxWidget(text, parent);
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            break;
    }
    w->setGeometry(du.rect(c.x, c.y, c.cx, c.cy));
    if (c.kind == DialogControl::Icon) w->resize(kIconSize, kIconSize);  // an icon sizes itself
    w->setProperty(kControlIdProperty, c.id);
    return w;
}

// A control's notification, as (id, code) to the dialog's message map.
void notifyDialog(QWidget* dlg, UINT id, UINT code) {
    if (CWnd* self = CWnd::FromWidget(dlg)) {
        AfxCallHandler([self, id, code] { self->OnCmdMsg(id, int(code), nullptr); });
    }
}

void connectNotifications(QWidget* control, QWidget* dlg, UINT id) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QObject::connect(button, &QPushButton::clicked, dlg,
                         [dlg, id] { notifyDialog(dlg, id, BN_CLICKED); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, dlg,
                         [dlg, id] { notifyDialog(dlg, id, EN_CHANGE); });
    }
}

// The focus to the first control that Tab reaches, an edit's text selected
// as when tabbing into it.
void focusFirstTabStop(QWidget* dlg) {
    for (QWidget* w = dlg->nextInFocusChain(); w != dlg; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || w->isHidden()) continue;
        w->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        return;
    }
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    {IDOK, &CDialog::OnOK},
    {IDCANCEL, &CDialog::OnCancel},
END_MESSAGE_MAP()
// clang-format on

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

QWidget* CDialog::BuildDialog() {
    const DialogResource* tmpl = AfxFindDialog(m_nIDTemplate);
    if (!tmpl) return nullptr;
    // Without a parent the main window owns the dialog.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    QWidget* ownerWidget = owner ? owner->GetWidget() : nullptr;
    auto* dlg = new DialogWidget(ownerWidget, DialogWindowFlags());
    dlg->setWindowTitle(QString::fromUtf8(tmpl->caption));
    QFont font = dlg->font();
    font.setPointSize(tmpl->fontSize);
    dlg->setFont(font);
    const DialogUnits du(font);
    for (const DialogControl& c : tmpl->controls) {
        connectNotifications(makeControl(c, dlg, du), dlg, UINT(c.id));
    }
    dlg->setFixedSize(du.x(tmpl->cx), du.y(tmpl->cy));
    const QPoint origin = ownerWidget ? ownerWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    dlg->move(origin + QPoint(du.x(tmpl->x), du.y(tmpl->y)));
    return dlg;
}

int CDialog::DoModal() {
    QWidget* w = BuildDialog();
    if (!w) return -1;
    const QPointer<QWidget> owner = w->parentWidget();
    Attach(w);
    m_nModalResult = -1;
    BOOL focusFirst = FALSE;
    AfxCallHandler([this, &focusFirst] { focusFirst = OnInitDialog(); });
    if (focusFirst && m_pWidget == w) focusFirstTabStop(w);
    if (m_nModalResult == -1 && m_pWidget == w) static_cast<QDialog*>(w)->exec();
    // The window goes with the modal loop, and a mouse capture it holds goes
    // with it (it hears OnCaptureChanged); the object stays for the caller.
    if (m_pWidget == w) {
        if (GetCapture() == this) ReleaseCapture();
        Detach();
        delete w;
    }
    ReturnKeyboardTo(owner);
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (auto* dlg = qobject_cast<QDialog*>(m_pWidget)) dlg->done(nResult);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnClose() { OnCmdMsg(IDCANCEL, BN_CLICKED, nullptr); }
