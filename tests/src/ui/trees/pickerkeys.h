#pragma once
// Key presses for the tests of the search fields and pickers: one key with
// modifiers, or a text typed character by character.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kl::test {

inline void keyClick(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void keyClicks(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        keyClick(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

} // namespace kl::test
