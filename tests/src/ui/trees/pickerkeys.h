#pragma once
// Key presses for the tests of the search fields and pickers: one key with
// modifiers, or a text typed character by character.

#include "kl_inputevents.h"

namespace kl::test {

inline void keyClicks(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        keyClick(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

} // namespace kl::test
