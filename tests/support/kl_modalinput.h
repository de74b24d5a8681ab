#pragma once
// Drives the modal input dialogs of a test: the action runs on the dialog as
// soon as it is shown (inside its event loop); children are found by name.
// The notifier that records the messages is the one of kl_testsupport.h.

#include "kl_notifier.h"
#include "kl_testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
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

// Runs `act` on the modal dialog once one runs its own loop (for dialogs that
// read before they show, so the first turn of the loop may find none yet).
inline void whenModal(std::function<void(QWidget *dialog)> act)
{
    QTimer::singleShot(0, [act] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            act(dialog);
        else
            whenModal(act);
    });
}

// A dialog that runs its loop from now on fails the test (named by `what`)
// and is closed.
inline void failWhenModal(const char *what)
{
    QTimer::singleShot(0, [what] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << what << " showed " << dialog->objectName().toStdString();
            dialog->reject();
        }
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

// The texts of a combo box's entries, first to last.
inline QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace kl::test
