#include "platform/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "platform/app.h"
#include "platform/images_p.h"
#include "platform/resources.h"
#include "platform/widgets_p.h"

namespace {

constexpr const char* kControlIdProperty = "orvel2.ctrlid";
constexpr int kIconSize = 32;

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure {};

// The dialog's window: Esc (reject) and the buttons come to the CDialog as
// commands; the close box comes as OnClose.
class DialogWidget : public WndWidget<QDialog> {
public:
    using WndWidget<QDialog>::WndWidget;

    void reject() override {
        if (CWnd* dlg = CWnd::FromWidget(this)) {
            AfxCallHandler([dlg] { dlg->OnCmdMsg(IDCANCEL, BN_CLICKED, nullptr); });
        } else {
            QDialog::reject();
        }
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

QWidget* makeControl(const DialogControl& c, QWidget* parent, const DialogUnits& du) {
    QWidget* w = nullptr;
    const QString text = QString::fromUtf8(c.text);
    switch (c.kind) {
        case DialogControl::Static:
            w = new QLabel(text, parent);
            break;
        case DialogControl::Icon: {
            auto* label = new QLabel(parent);
            label->setPixmap(AfxLoadIcon(c.iconId).pixmap(kIconSize, kIconSize));
            w = label;
            break;
        }
        case DialogControl::Button:
        case DialogControl::DefButton: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);
            button->setDefault(c.kind == DialogControl::DefButton);
            w = button;
            break;
        }
    }
    w->setGeometry(du.rect(c.x, c.y, c.cx, c.cy));
    if (c.kind == DialogControl::Icon) w->resize(kIconSize, kIconSize);  // an icon sizes itself
    w->setProperty(kControlIdProperty, c.id);
    return w;
}

}  // namespace

void CDataExchange::Fail() { throw DataExchangeFailure{}; }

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
    auto* dlg =
        new DialogWidget(ownerWidget, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowCloseButtonHint);
    dlg->setWindowTitle(QString::fromUtf8(tmpl->caption));
    QFont font = dlg->font();
    font.setPointSize(tmpl->fontSize);
    dlg->setFont(font);
    const DialogUnits du(font);
    for (const DialogControl& c : tmpl->controls) {
        QWidget* w = makeControl(c, dlg, du);
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            QObject::connect(button, &QPushButton::clicked, dlg, [dlg, id = UINT(c.id)] {
                if (CWnd* self = CWnd::FromWidget(dlg)) {
                    AfxCallHandler([self, id] { self->OnCmdMsg(id, BN_CLICKED, nullptr); });
                }
            });
        }
    }
    dlg->setFixedSize(du.x(tmpl->cx), du.y(tmpl->cy));
    const QPoint origin = ownerWidget ? ownerWidget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
    dlg->move(origin + QPoint(du.x(tmpl->x), du.y(tmpl->y)));
    return dlg;
}

int CDialog::DoModal() {
    QWidget* w = BuildDialog();
    if (!w) return -1;
    Attach(w);
    m_nModalResult = -1;
    AfxCallHandler([this] { OnInitDialog(); });
    if (m_nModalResult == -1 && m_pWidget == w) static_cast<QDialog*>(w)->exec();
    // The window goes with the modal loop; the object stays for the caller.
    if (m_pWidget == w) {
        Detach();
        delete w;
    }
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (auto* dlg = qobject_cast<QDialog*>(m_pWidget)) dlg->done(nResult);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

QWidget* CDialog::GetDlgItemWidget(int nID) const {
    if (!m_pWidget) return nullptr;
    for (QWidget* w : m_pWidget->findChildren<QWidget*>()) {
        if (w->property(kControlIdProperty).toInt() == nID && nID != -1) return w;
    }
    return nullptr;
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
