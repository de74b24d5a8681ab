#pragma once
// Mouse and key input sent straight to a widget, as a person would give it
// (the widget tests run without a window system of their own).

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kl::test {

inline void sendMouse(QWidget *target, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    const QPointF local(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent event(type, local, global, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press and release at the point.
inline void mouseClick(QWidget *target, QPoint pos)
{
    sendMouse(target, QEvent::MouseButtonPress, pos);
    sendMouse(target, QEvent::MouseButtonRelease, pos);
}

inline void keyClick(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

} // namespace kl::test
