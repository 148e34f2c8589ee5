#pragma once
// Test helpers for real widgets: acting on the next modal widget (the code
// under test is blocked in its modal loop meanwhile), and finding menus and
// their entries in a main window's menu bar.

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Calls act with the modal widget once one other than `open` is up (waits
// at most timeoutMs; if none comes, act is not called).
inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 5000,
                      QWidget* open = nullptr) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, clock, timeoutMs, open] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == open) modal = nullptr;
        if (!modal && clock->elapsed() < timeoutMs) return;
        timer->stop();
        timer->deleteLater();
        if (modal) act(modal);
    });
    timer->start(10);
}

// Calls act with the popup (a menu) once one is up, within timeoutMs.
inline void WhenPopup(std::function<void(QWidget*)> act, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, clock, timeoutMs] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup && clock->elapsed() < timeoutMs) return;
        timer->stop();
        timer->deleteLater();
        if (popup) act(popup);
    });
    timer->start(10);
}

#include <QContextMenuEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

// The centre of a part of a scroll bar (an arrow, a side of the trough, the
// thumb), as the bar's style lays it out.
inline QPoint ScrollBarPart(QScrollBar* b, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(b);
    opt.orientation = b->orientation();
    opt.minimum = b->minimum();
    opt.maximum = b->maximum();
    opt.sliderPosition = b->sliderPosition();
    opt.sliderValue = b->value();
    opt.singleStep = b->singleStep();
    opt.pageStep = b->pageStep();
    if (b->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    return b->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, b).center();
}

// Opens a scroll bar's own menu and clicks its entry.
inline void ChooseFromScrollBarMenu(QScrollBar* b, const QString& entry) {
    WhenPopup([entry](QWidget* popup) {
        auto* menu = static_cast<QMenu*>(popup);
        for (QAction* a : menu->actions()) {
            if (a->text() == entry) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(a).center());
                return;
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(b, &event);
}

#include <QString>
#include <ostream>

// Readable QStrings (and lists of them) in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The titles of the menu bar's menus, in order.
inline QStringList MenuTitles(const QMainWindow* main) {
    QStringList titles;
    for (QAction* a : main->menuBar()->actions()) titles << a->text();
    return titles;
}

inline QMenu* FindMenu(const QMainWindow* main, const QString& title) {
    for (QAction* a : main->menuBar()->actions()) {
        if (a->text() == title) return a->menu();
    }
    return nullptr;
}

// Opens the menu as the user would, so that its update handlers run, and
// finds the entry of command id.
inline QAction* OpenMenuItem(const QMainWindow* main, const QString& title, unsigned id) {
    QMenu* m = FindMenu(main, title);
    if (!m) return nullptr;
    m->popup(main->mapToGlobal(QPoint(0, 0)));
    for (QAction* a : m->actions()) {
        if (a->data().toUInt() == id) return a;
    }
    return nullptr;
}

inline void CloseMenus(const QMainWindow* main) {
    for (QAction* a : main->menuBar()->actions()) a->menu()->hide();
}

// Counts the events of one type that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type, int* count) : m_type(type), m_count(count) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type) ++*m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int* m_count;
};

// What a message box showed.
struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
};

// Notes the next message box into *seen and answers it with Enter.
inline void WhenMessageBox(SeenBox* seen) {
    WhenModal([seen](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            *seen = {box->text(), box->windowTitle(), box->icon(), box->textFormat()};
        }
        QTest::keyClick(w, Qt::Key_Return);
    });
}

#include <QLineEdit>
#include <QPushButton>
#include <vector>

// A key as the user presses it: to the window's focused control.
inline void PressKey(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key);
}

// Presses Tab in the window until the target has the focus, as a user
// does; false if twenty presses do not reach it.
inline bool TabTo(QWidget* window, const QWidget* target) {
    for (int k = 0; k < 20 && window->focusWidget() != target; ++k) PressKey(window, Qt::Key_Tab);
    return window->focusWidget() == target;
}

// The push button of a dialog with the text, or nullptr.
inline QPushButton* FindButton(const QWidget* dialog, const QString& text) {
    for (auto* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == text) return b;
    }
    return nullptr;
}

// Notes every message box shown while it lives, and answers each with Enter.
class MessageBoxLog : public QObject {
public:
    MessageBoxLog() { qApp->installEventFilter(this); }
    ~MessageBoxLog() override { qApp->removeEventFilter(this); }

    std::vector<SeenBox> boxes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            boxes.push_back({box->text(), box->windowTitle(), box->icon()});
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        }
        return false;
    }
};

// Replaces the text of a field as a user does: a click into it, Ctrl+A,
// then the keys (Delete for an empty text).
inline void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}
