#pragma once
// Mouse and key input sent straight to a widget, as a person would give it
// (the widget tests run without a window system of their own).

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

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

// Gives the input and runs `act` on the popup menu it opens, while the menu
// is open (inside its own loop where it runs one), then closes the menu.
// False when no menu opened.
inline bool withOpenedMenu(const std::function<void()> &input, const std::function<void(QMenu *)> &act)
{
    bool opened = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        watch.stop();
        opened = true;
        act(menu);
        menu->close();
    });
    watch.start();
    input();
    if (!opened)   // a menu that opened without a loop of its own
        QCoreApplication::processEvents();
    watch.stop();
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        menu->close();
    return opened;
}

// The ways a person opens a tool button's drop-down menu: a click on the
// button, a click on its arrow (a button with a menu part), or the space key
// while the button has the focus.
enum class DropDownInput { Click, ArrowClick, SpaceKey };

inline const char *dropDownInputName(DropDownInput input)
{
    switch (input) {
    case DropDownInput::Click: return "a click on the button";
    case DropDownInput::ArrowClick: return "a click on the arrow";
    case DropDownInput::SpaceKey: return "the space key";
    }
    return "";
}

inline void openDropDown(QToolButton *button, DropDownInput input)
{
    switch (input) {
    case DropDownInput::Click: mouseClick(button, QPoint(4, button->height() / 2)); break;
    case DropDownInput::ArrowClick: mouseClick(button, QPoint(button->width() - 3, button->height() / 2)); break;
    case DropDownInput::SpaceKey:
        button->setFocus();
        keyClick(button, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        break;
    }
}

// The visible entries of a menu, without separators and hot-key marks.
inline QStringList menuEntryTexts(const QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            texts << QString(a->text()).remove(u'&');
    return texts;
}

struct OpenedDropDown {
    QString caption;
    bool opened = false;
    QStringList entries;
};

// Clicks the arrow of every shown and enabled button with a menu part on the
// bars, one after the other, and tells what each menu showed.
inline std::vector<OpenedDropDown> openEveryDropDown(const QList<QWidget *> &bars)
{
    std::vector<OpenedDropDown> result;
    for (QWidget *bar : bars) {
        if (!bar)
            continue;
        for (QToolButton *button : bar->findChildren<QToolButton *>()) {
            if (!button->menu() || !button->isVisible() || !button->isEnabled()
                || button->popupMode() != QToolButton::MenuButtonPopup)
                continue;
            OpenedDropDown d;
            d.caption = button->text();
            d.opened = withOpenedMenu([&] { openDropDown(button, DropDownInput::ArrowClick); },
                                      [&](QMenu *menu) { d.entries = menuEntryTexts(menu); });
            result.push_back(d);
        }
    }
    return result;
}

} // namespace kl::test
