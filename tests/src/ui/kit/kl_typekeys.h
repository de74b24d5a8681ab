#pragma once
// Typing into the kit's edits: one key pressed and released with the text it
// types, without modifiers, as the edit tests drive their widgets.

#include "kl_inputevents.h"

namespace kl::test {

inline void typeKey(QWidget *target, int key, const QString &text = QString())
{
    keyClick(target, key, Qt::NoModifier, text);
}

} // namespace kl::test
