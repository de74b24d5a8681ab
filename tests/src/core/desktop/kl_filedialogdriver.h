#pragma once
// Answers the next modal file dialog of a test from inside its event loop:
// notes the folder it opened in, selects a file or folder when one is given,
// then accepts or cancels.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

namespace kl::test {

inline void answerFileDialog(bool accept, const QString &select, QString &seenFolder)
{
    QTimer::singleShot(0, [&seenFolder, accept, select] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seenFolder = dialog->directory().absolutePath();
        if (!select.isEmpty())
            dialog->selectFile(select);
        accept ? static_cast<QDialog *>(dialog)->accept() : dialog->reject();
    });
}

} // namespace kl::test
