/*
 * Translates between the stored lines of the caption list and what the panel shows, and derives a
 * table's storage key and entity type from its name. The functions hold no state: the hidden line
 * "_Color" yields the caption "Color", and KLUserdefLine turns that back into "_Color".
 */
#include "kl_userdefinedfieldsrules.h"

namespace kl {

QString KLUserdefCaption(const QString &line)
{
    return KLUserdefLineVisible(line) ? line : line.mid(1);
}

bool KLUserdefLineVisible(const QString &line)
{
    return !line.startsWith(u'_');
}

QString KLUserdefDefaultCaption(int n)
{
    return QStringLiteral("Benutzerfeld ") + QString::number(n);
}

QString KLUserdefLine(const QString &caption, bool visible)
{
    return visible ? caption : QStringLiteral("_") + caption;
}

QString KLUserdefListKey(const QString &tablename)
{
    return QStringLiteral("userfields_") + tablename;
}

bool KLUserdefItemType(const QString &tablename, TKLItemType &itemtype)
{
    // Lower-casing makes the match ignore case; itemtype is left untouched when the result is
    // false.
    const QString t = tablename.toLower();
    if (t == u"clients")
        itemtype = klitClient;
    else if (t == u"projects")
        itemtype = klitProject;
    else if (t == u"projectitems")
        itemtype = klitProjectItem;
    else if (t == u"contacts")
        itemtype = klitContact;
    else if (t == u"todos")
        itemtype = klitTodo;
    else
        return false;
    return true;
}

} // namespace kl
