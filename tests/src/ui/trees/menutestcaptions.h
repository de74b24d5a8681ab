#pragma once
// The captions of a menu's top level as the separator rules compare them
// ("-" for a separator), for the tests of the menus.

#include "kl_treemenus.h"

#include <QMenu>
#include <QStringList>

namespace kl::test {

inline QStringList MenuTestCaptions(const QMenu &menu)
{
    QStringList list;
    for (const QAction *item : menu.actions())
        list << KLMenuItemCaption(item);
    return list;
}

} // namespace kl::test
