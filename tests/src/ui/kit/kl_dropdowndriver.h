#pragma once
// Drives a 90-pixel drop-down button whose menu opens from the arrow area only.

#include "kl_qvbutton.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace kl {

struct TDropDownPress {
    int clicks = 0;
    bool menuOpened = false;
};

// Presses and releases the left button at x on a fresh button (the current
// screen decides its resolution); what the press did.
inline TDropDownPress PressArrowOnlyDropDown(int x)
{
    TqvButton button;
    button.resize(90, 26);
    button.SetButtonMode(bmDropdown);
    button.DropDownOnArrowClick = true;
    button.SetDropDownItems({QStringLiteral("Eins")});
    TDropDownPress result;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++result.clicks; });
    button.show();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(x, 10), button.mapToGlobal(QPointF(x, 10)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &event);
        if (type == QEvent::MouseButtonPress)
            result.menuOpened = button.InternalMenu()->isVisible();
    }
    button.InternalMenu()->hide();
    return result;
}

} // namespace kl
