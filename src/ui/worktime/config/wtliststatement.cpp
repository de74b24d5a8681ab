/*
 * Narrows a SELECT step by step: the methods append a condition to `sql` and the values for its
 * placeholders to `params`, so both must grow together and each prefix must be unique within a
 * statement.
 */
#include "wtliststatement.h"

#include "guidkeys.h"
#include "sqlbuilders.h"

namespace kl {

void TWTListStatement::where(const QString &condition)
{
    sql = KLDBAddWhereCondition(sql, condition);
}

void TWTListStatement::where(const TKLSQLCondition &condition)
{
    if (condition.condition.isEmpty())
        return;
    where(condition.condition);
    params.append(condition.params);
}

void TWTListStatement::nameContains(const QString &text, const QString &prefix)
{
    if (text.isEmpty())
        return;
    QStringList parts;
    const QString pattern = KLDBLikeContainsPattern(text);
    int n = 0;
    for (const char *column : {"u.firstname", "u.lastname", "u.nickname"}) {
        // The prefix "n" gives n1, n2 and n3, all bound to the same pattern.
        const QString name = prefix + QString::number(++n);
        parts << KLDBLikeCondition(QString::fromLatin1(column), name);
        params.append({name, pattern});
    }
    where(u'(' + parts.join(QStringLiteral(" or ")) + u')');
}

void TWTListStatement::dayRange(const QString &column, TDateTime from, TDateTime till, const QString &prefix)
{
    if (DayNumberOf(from) > 0) {
        where(QStringLiteral("%1 >= :%2from").arg(column, prefix));
        params.append({prefix + QStringLiteral("from"), DateOf(from).toQDateTime()});
    }
    // The upper bound is exclusive, so times during the last day count: till 31.01. becomes
    // "before 01.02. 00:00".
    if (DayNumberOf(till) > 0) {
        where(QStringLiteral("%1 < :%2till").arg(column, prefix));
        params.append({prefix + QStringLiteral("till"), TDateTime(DateOf(till) + 1).toQDateTime()});
    }
}

bool TWTListStatement::masterUsers(const QString &column, const QString &masterUser_nr, bool emptyWhenNoMaster,
                                   bool singleUser, const QString &prefix)
{
    // Only the first token decides whether a master is set.
    const bool masterSet = KLIsGuidKeyText(masterUser_nr.section(u';', 0, 0).trimmed());
    if (!singleUser && (masterSet || !emptyWhenNoMaster)) {
        const TKLSQLCondition masters = KLKeyListCondition(column, masterUser_nr, prefix);
        // a master without any key leaves the employees to the visibility
        if (!masters.params.isEmpty())
            where(masters);
    }
    const bool runs = masterSet || !emptyWhenNoMaster || singleUser;
    // Keeps the statement valid but without rows, in case it is run despite the false result.
    if (!runs)
        where(QStringLiteral("(1 = 0)"));
    return runs;
}

void TWTListStatement::oneKey(const QString &column, const QString &key, const QString &param)
{
    // Null means no restriction; an empty but non-null key falls through to the condition that
    // matches no row.
    if (key.isNull())
        return;
    if (!KLIsGuidKeyText(key)) {
        where(QStringLiteral("(1 = 0)"));
        return;
    }
    where(QStringLiteral("%1 = :%2").arg(column, param));
    params.append({param, key});
}

} // namespace kl
