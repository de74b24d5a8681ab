// The history list's captions and the key test of its masters.
#include "historylisttypes.h"

#include "guidkeys.h"

namespace kl {

bool KLHistoryKeySet(const QString &key)
{
    const QString k = key.trimmed();
    // The test ignores case and outer spaces, so a padded or lower-case none key still narrows
    // nothing.
    return IsGUIDSet(k) && k.compare(QString::fromUtf16(KLHistoryNoneKey), Qt::CaseInsensitive) != 0;
}

QString KLHistoryGroupByText(TqvKLTreeHistoryGroupBy groupBy)
{
    switch (groupBy) {
    case klgbhUser: return QStringLiteral("Mitarbeiter");
    case klgbhProject: return QStringLiteral("Projekt");
    case klgbhDate: return QStringLiteral("Datum");
    case klgbhNone: break;
    }
    return QString();
}

QString KLHistoryFirstToken(const QString &list)
{
    const qsizetype at = list.indexOf(u';');
    // "{A} ; {B}" gives "{A}", a list without a semicolon comes back whole, and one that starts
    // with a semicolon gives an empty key.
    return (at < 0 ? list : list.left(at)).trimmed();
}

} // namespace kl
