/*
 * Builds Qt menus from menu resources and Qt shortcuts from accelerator tables for a frame window,
 * and sends each chosen entry or key to the frame's OnCommand by its command ID. FrameMenus caches
 * the popups built for each menu handle, so ShowInMenuBar can swap cached menus in and out of the
 * main window's bar without building them again. Before a popup opens, the update handler of each
 * entry runs, then the frame's OnMenuAboutToShow. While the popup is open, the status bar shows
 * the prompt of the entry under the pointer, and the idle message returns when it closes. Every
 * callback looks the frame up again through its widget, so it does nothing once the frame is gone.
 */
#include "platform/menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <functional>

#include "platform/cmdtarget.h"
#include "platform/frame.h"
#include "platform/widgets_p.h"

namespace {

// Example: VK_F5 falls in the F-key range and gives Qt::Key_F1 + 4, which is F5; with FCONTROL
// set, the result is Ctrl+F5.
QKeySequence keyOf(const AccelEntry& e) {
    int key = 0;
    if (e.key >= VK_F1 && e.key <= VK_F12)
        key = Qt::Key_F1 + int(e.key - VK_F1);
    else if (e.key == VK_BACK)
        key = Qt::Key_Backspace;
    else if (e.key == VK_DELETE)
        key = Qt::Key_Delete;
    else if (e.key == VK_INSERT)
        key = Qt::Key_Insert;
    else if (e.key == VK_RETURN)
        key = Qt::Key_Return;
    else if (e.key == VK_ESCAPE)
        key = Qt::Key_Escape;
    else
        key = int(e.key);  // letters and digits: their ASCII codes are Qt's keys
    // The modifiers are ORed into the same int as the key, the form QKeySequence's int constructor
    // takes.
    int mods = 0;
    if (e.fVirt & FCONTROL) mods |= Qt::CTRL;
    if (e.fVirt & FSHIFT) mods |= Qt::SHIFT;
    if (e.fVirt & FALT) mods |= Qt::ALT;
    return QKeySequence(key | mods);
}

// Shows the prompt of the entry under the pointer, disabled entries too
// (QMenu highlights, and so reports, only enabled ones).
class MenuPointerWatcher : public QObject {
public:
    MenuPointerWatcher(QMenu* menu, std::function<void(QAction*)> show)
        : QObject(menu), m_menu(menu), m_show(std::move(show)) {}

protected:
    // Returning false lets the menu handle every event itself. The prompt changes only when the
    // pointer reaches a different entry. Hiding the menu resets m_last, so the next opening shows
    // the prompt again even over the same entry.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            QAction* a = m_menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (a != m_last) m_show(a);
            m_last = a;
        } else if (event->type() == QEvent::Hide) {
            m_last = nullptr;
        }
        return false;
    }

private:
    QMenu* m_menu;
    std::function<void(QAction*)> m_show;
    QAction* m_last = nullptr;
};

// Runs the update handler of each entry of the popup.
void updateEntries(CFrameWnd* pFrame, QMenu* pMenu) {
    for (QAction* a : pMenu->actions()) {
        const UINT id = a->data().toUInt();
        // Entries whose data gives ID 0 have no command and so get no update.
        if (id == 0) continue;
        CCmdUI ui;
        ui.m_nID = id;
        ui.m_pAction = a;
        ui.DoUpdate(pFrame, TRUE);
    }
}

}  // namespace

// A null handle gets an empty list, which is cached like any other. References into the std::map
// stay valid when later handles are inserted.
const std::vector<QMenu*>& FrameMenus::MenusOf(HMENU hMenu) {
    auto found = m_menus.find(hMenu);
    if (found != m_menus.end()) return found->second;
    std::vector<QMenu*>& menus = m_menus[hMenu];
    if (!hMenu) return menus;
    QWidget* owner = m_pFrame->GetWidget();
    QMenu* popup = nullptr;
    // The entries form a flat sequence. Popup starts a new popup, items and separators go into it
    // until End, and entries outside any popup are dropped.
    for (const MenuEntry& e : hMenu->entries) {
        if (e.kind == MenuEntry::Popup) {
            popup = new QMenu(QString::fromUtf8(e.text), owner);
            menus.push_back(popup);
            QObject::connect(popup, &QMenu::aboutToShow, owner, [owner, popup] {
                if (CFrameWnd* f = WndOf<CFrameWnd>(owner)) {
                    updateEntries(f, popup);
                    f->OnMenuAboutToShow(popup);
                }
            });
            QObject::connect(popup, &QMenu::aboutToHide, owner, [owner] {
                if (CFrameWnd* f = WndOf<CFrameWnd>(owner)) f->SetMessageText(AFX_IDS_IDLEMESSAGE);
            });
            auto showPrompt = [owner](QAction* a) {
                CFrameWnd* f = WndOf<CFrameWnd>(owner);
                if (!f) return;
                std::string prompt;
                // With no entry under the pointer, the message of ID 0 is shown.
                f->GetMessageString(a ? a->data().toUInt() : 0, prompt);
                f->SetMessageText(prompt.c_str());
            };
            QObject::connect(popup, &QMenu::hovered, owner, showPrompt);
            popup->installEventFilter(new MenuPointerWatcher(popup, showPrompt));
        } else if (e.kind == MenuEntry::End) {
            popup = nullptr;
        } else if (popup && e.kind == MenuEntry::Separator) {
            popup->addSeparator();
        } else if (popup) {
            QAction* a = popup->addAction(QString::fromUtf8(e.text));
            a->setData(e.id);
            QObject::connect(a, &QAction::triggered, owner, [owner, id = e.id] {
                if (CFrameWnd* f = WndOf<CFrameWnd>(owner)) f->OnCommand(id);
            });
        }
    }
    return menus;
}

void FrameMenus::ShowInMenuBar(HMENU hMenu) {
    auto* main = qobject_cast<QMainWindow*>(m_pFrame->GetWidget());
    if (!main) return;
    QMenuBar* bar = main->menuBar();
    // Nothing is rebuilt when the same handle is already shown in a bar that has menus.
    if (hMenu == m_hShown && !bar->actions().isEmpty()) return;
    // The bar stays; only its menus change (a new bar would delete the old).
    for (QAction* a : bar->actions()) bar->removeAction(a);
    for (QMenu* m : MenusOf(hMenu)) bar->addMenu(m);
    m_hShown = hMenu;
}

void FrameMenus::AddAccelerators(HACCEL hAccel) {
    QWidget* owner = m_pFrame->GetWidget();
    if (!hAccel || !owner) return;
    for (const AccelEntry& e : hAccel->entries) {
        auto* a = new QAction(owner);
        a->setShortcut(keyOf(e));
        // The shortcut works anywhere in the owner's window, not only in the widget that has
        // focus.
        a->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(a);
        QObject::connect(a, &QAction::triggered, owner, [owner, id = e.cmd] {
            if (CFrameWnd* f = WndOf<CFrameWnd>(owner)) f->OnCommand(id);
        });
    }
}
