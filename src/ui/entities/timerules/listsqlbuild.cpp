#include "listsqlbuild.h"

#include "guidkeys.h"
#include "smallservices.h"
#include "sqlbuilders.h"
#include "timestampsquery.h"

namespace kl {

void TKLListSqlBuild::where(const QString &condition)
{
    sql = KLDBAddWhereCondition(sql, condition);
}

void TKLListSqlBuild::where(const TKLSQLCondition &condition)
{
    where(condition.condition);
    params.append(condition.params);
}

QString TKLListSqlBuild::bind(const QString &name, const QVariant &value)
{
    params.append({name, value});
    return u':' + name;
}

QString TKLListSqlBuild::bindKey(const QString &name, const QString &key)
{
    const QString k = key.trimmed();
    return KLIsGuidKeyText(k) ? bind(name, k) : QString();
}

void TKLListSqlBuild::oneKey(const QString &pattern, const QString &key, const QString &name)
{
    const QString placeholder = bindKey(name, key);
    where(placeholder.isEmpty() ? QStringLiteral("(1 = 0)") : pattern.arg(placeholder));
}

bool TKLListSqlBuild::keyList(const QString &column, const QString &list, const QString &prefix, const QString &extra)
{
    const TKLSQLCondition keys = KLKeyListCondition(column, list, prefix);
    if (keys.params.isEmpty())
        return false;
    where(TKLSQLCondition{keys.condition + extra, keys.params});
    return true;
}

void TKLListSqlBuild::securityLevels(int level, const QString &prefix)
{
    where(QStringLiteral("(p.securitylevel <= %1 or p.securitylevel is null) ").arg(bind(prefix + u'1', level)));
    where(QStringLiteral("(pp.securitylevel <= %1 or pp.securitylevel is null) ").arg(bind(prefix + u'2', level)));
    clientSecurityLevel(level, prefix + u'3');
}

void TKLListSqlBuild::clientSecurityLevel(int level, const QString &name)
{
    where(QStringLiteral("(c.securitylevel <= %1 or c.securitylevel is null) ").arg(bind(name, level)));
}

bool KLListHoldsKey(const QString &list, QStringView key)
{
    for (const QString &token : list.split(u';', Qt::SkipEmptyParts))
        if (token.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool KLListSearchCondition(TKLListSqlBuild &b, const QString &text, const QString &prefix,
                           const TKLWordCondition &wordCondition)
{
    int n = 0;
    const QString condition = BuildSearchConditionBound(text, [&](const QString &word) {
        const auto bindWord = [&](bool contains) {
            return b.bind(prefix + QString::number(n++), KLTimestampsSearchPattern(word, contains));
        };
        return wordCondition(bindWord);
    });
    if (condition.isEmpty())
        return false;
    b.where(condition);
    return true;
}

QString KLLikeExact(const QString &column, const QString &placeholder)
{
    return QStringLiteral("%1 like %2 escape '%3'").arg(column, placeholder, QString(KLDBLikeEscapeChar));
}

// KLDBLikeCondition takes the parameter's name without its colon.
QString KLLikeContains(const QString &column, const QString &placeholder)
{
    return KLDBLikeCondition(column, placeholder.mid(1));
}

} // namespace kl
