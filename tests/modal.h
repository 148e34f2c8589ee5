#pragma once
// Test helper: acts on the next modal widget (dialog, message box) from the
// event loop, since the code under test is blocked in its modal loop.

#include <QApplication>
#include <QElapsedTimer>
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

#include <QString>
#include <ostream>

// Readable QStrings (and lists of them) in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
