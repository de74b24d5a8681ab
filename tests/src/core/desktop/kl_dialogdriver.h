#pragma once
// Drives the modal task-dialog forms of a test: the handler runs inside the
// form's event loop as soon as the form is shown. The driver is bound to its
// scope, so a dialog that is never shown leaves no handler behind.

#include "qvtaskdialogform.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace kl::test {

class DialogDriver {
public:
    explicit DialogDriver(std::function<void(TAdvMessageForm &)> handler) : m_handler(std::move(handler))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    int calls() const { return m_calls; }

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = dynamic_cast<TAdvMessageForm *>(w); form && form->isVisible()) {
                ++m_calls;
                m_handler(*form);
                return;
            }
        m_timer.start();
    }

    std::function<void(TAdvMessageForm &)> m_handler;
    QTimer m_timer;
    int m_calls = 0;
};

} // namespace kl::test
