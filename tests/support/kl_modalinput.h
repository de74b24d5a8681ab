#pragma once
// Drives the modal input dialogs of a test: the action runs on the dialog as
// soon as it is shown (inside its event loop); children are found by name.
// A notifier that records the messages the controls show.

#include "kl_notifier.h"

#include <QApplication>
#include <QStringList>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

// Runs `act` on the modal dialog as soon as it is shown.
inline void whenShown(std::function<void(QWidget *dialog)> act)
{
    QTimer::singleShot(0, [act] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void click(QWidget *dialog, const char *button)
{
    if (auto *b = child<QPushButton>(dialog, button))
        b->click();
}

// Records the text of every message and answers with its default.
class RecordingNotifier : public Notifier {
public:
    int notify(const TNotification &message) override
    {
        texts.append(message.text);
        return message.defaultResult;
    }
    QStringList texts;
};

} // namespace kl::test
