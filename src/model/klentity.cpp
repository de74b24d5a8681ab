#include "klentity.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"

#include <QStringList>

namespace kl {

QString KLNoneKeyText()
{
    return kNoneGuid.toString();
}

QString KLStampUser()
{
    const QString user = KLCurrentUserNr();
    return user.isEmpty() ? KLNoneKeyText() : user;
}

void KLNoneWhenEmpty(QString &key)
{
    if (key.isEmpty())
        key = KLNoneKeyText();
}

bool KLSoftDeleteChain(const QString &key, std::initializer_list<TKLSoftDeleteStep> steps, TKLADConnection *adc)
{
    bool all = true;
    bool first = true;
    for (const TKLSoftDeleteStep &step : steps) {
        const bool found = SoftDeleteByKey(key, step.table, step.keyColumn, adc);
        if (first && !found)
            return false;
        first = false;
        all = all && found;
    }
    return all && !first;
}

QString KLEscapeReservedColumns(const QString &columns)
{
    // A column named by a reserved word ("year" of the vacation accounts) is
    // refused unquoted by Firebird; the column lists name it through the
    // identifier escape, which every server type expands in its own way.
    QStringList names = columns.split(u',');
    for (QString &name : names)
        if (name.compare(QLatin1String("year"), Qt::CaseInsensitive) == 0)
            name = QStringLiteral("{id %1}").arg(name);
    return names.join(u',');
}

} // namespace kl
