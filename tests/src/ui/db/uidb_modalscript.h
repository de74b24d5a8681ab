#pragma once
// Runs a test's answer on each modal window that opens while the work under
// test runs: such windows open deep inside that work, so the script polls.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kl::test {

class TModalScript {
public:
    explicit TModalScript(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w != m_last) {
                m_last = w;
                m_act(w);
            } else if (!w) {
                m_last = nullptr;
            }
        });
        m_timer.start(20);
    }

private:
    std::function<void(QWidget *)> m_act;
    QTimer m_timer;
    QWidget *m_last = nullptr;
};

} // namespace kl::test
