/*
 * Grows a SELECT step by step: each filter method appends a condition to the statement text and
 * puts the values it binds into the parameter list beside it. Values enter the text as named
 * placeholders, and the keys of masters pass a GUID test first. Text searches run through two
 * cooperating functions: one yields the condition for a single word in a chosen project field, the
 * other applies it to each word and numbers the placeholders. The conditions rely on the table
 * aliases p, pp, c and t.
 */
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

// Appends without looking for an earlier parameter of that name, so callers keep names distinct
// through prefixes and suffixes.
QString TKLListSqlBuild::bind(const QString &name, const QVariant &value)
{
    params.append({name, value});
    return u':' + name;
}

QString TKLListSqlBuild::bindKey(const QString &name, const QString &key)
{
    // The test and the bound value both use the trimmed key; a rejected key leaves params
    // untouched.
    const QString k = key.trimmed();
    return KLIsGuidKeyText(k) ? bind(name, k) : QString();
}

void TKLListSqlBuild::oneKey(const QString &pattern, const QString &key, const QString &name)
{
    const QString placeholder = bindKey(name, key);
    where(placeholder.isEmpty() ? QStringLiteral("(1 = 0)") : pattern.arg(placeholder));
}

void TKLListSqlBuild::projectMasters(const QString &client, const QString &project, const QString &parentProject,
                                     const TqvKLTreeIgnoreMaster &ignore, const QString &prefix)
{
    // An unset master adds no condition at all, while one that is set but fails the GUID test
    // leads to (1 = 0).
    const auto set = [](const QString &key) { return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed()); };
    if (set(client) && !ignore.contains(klimClient))
        oneKey(QStringLiteral("p.client_nr = %1 "), client, prefix + QStringLiteral("mclient"));
    if (set(project) && !ignore.contains(klimProject)) {
        const QString k1 = bindKey(prefix + QStringLiteral("mproject1"), project);
        // Same key under a second name, one parameter per placeholder. Both calls test the same
        // text, so checking k1 below covers k2 too.
        const QString k2 = bindKey(prefix + QStringLiteral("mproject2"), project);
        where(k1.isEmpty() ? QStringLiteral("(1 = 0)")
                           : QStringLiteral("p.project_nr = %1 or p.parent_project_nr = %2").arg(k1, k2));
    }
    // The ignore set is not consulted for the parent project.
    if (set(parentProject))
        oneKey(QStringLiteral("p.parent_project_nr = %1"), parentProject, prefix + QStringLiteral("mparent"));
}

bool TKLListSqlBuild::keyList(const QString &column, const QString &list, const QString &prefix, const QString &extra)
{
    const TKLSQLCondition keys = KLKeyListCondition(column, list, prefix);
    // With no key bound the statement stays as it was, and false lets the caller tell this from an
    // applied filter. extra is glued directly to the condition text, so it must bring its own
    // leading blank and operator.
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

void TKLListSqlBuild::accountModes(TFilterAccountmodes mode)
{
    switch (mode) {
    case klfamNone: where(QStringLiteral("p.accountmode = 0 ")); break;
    case klfamInternalOnly: where(QStringLiteral("p.accountmode = 1 ")); break;
    case klfamInternalAndExternal: where(QStringLiteral("p.accountmode = 2 ")); break;
    case klfamInternalOnlyAndInternalExternal: where(QStringLiteral("(p.accountmode = 2 or p.accountmode = 1)")); break;
    default: break;
    }
}

void TKLListSqlBuild::bookingArchive(TFilterBookingArchive filter)
{
    // In SQL a null is never <> a value, so entries with a null archive key fail the first
    // condition; the second one accepts them explicitly.
    if (filter == klfbaOnlyWhenArchived)
        where(QStringLiteral("t.bookingarchive_nr <> :emptyguid "));
    else if (filter == klfbaOnlyWhenNotArchived)
        where(QStringLiteral("(t.bookingarchive_nr = :emptyguid or t.bookingarchive_nr is null)"));
}

void TKLListSqlBuild::clientSecurityLevel(int level, const QString &name)
{
    where(QStringLiteral("(c.securitylevel <= %1 or c.securitylevel is null) ").arg(bind(name, level)));
}

bool KLListHoldsKey(const QString &list, QStringView key)
{
    // Only the tokens are trimmed, not the key: "A; b" holds "B" but not " B".
    for (const QString &token : list.split(u';', Qt::SkipEmptyParts))
        if (token.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool KLListSearchCondition(TKLListSqlBuild &b, const QString &text, const QString &prefix,
                           const TKLWordCondition &wordCondition)
{
    // Counts across all words, not per word: with four patterns a word, the first word takes
    // prefix0 to prefix3 and the second starts at prefix4.
    int n = 0;
    const QString condition = BuildSearchConditionBound(text, [&](const QString &word) {
        const auto bindWord = [&](bool contains) {
            return b.bind(prefix + QString::number(n++), KLTimestampsSearchPattern(word, contains));
        };
        // Calling an empty std::function throws, so a caller must check the result of
        // KLProjectFieldWordCondition before passing it here.
        return wordCondition(bindWord);
    });
    if (condition.isEmpty())
        return false;
    b.where(condition);
    return true;
}

TKLWordCondition KLProjectFieldWordCondition(TqvKLTreeProjectsSearchfield field, int userField, int databaseType)
{
    switch (field) {
    case klsfprClientname:
        return [](const auto &bindWord) { return KLLikeContains(QStringLiteral("c.clientname"), bindWord(true)); };
    case klsfprProjectname:
        return [](const auto &bindWord) {
            // Each pattern is bound in its own statement, which fixes the numbering; as arguments
            // of one call their order would be unspecified.
            const QString a = KLLikeContains(QStringLiteral("p.projectname"), bindWord(true));
            const QString c = KLLikeContains(QStringLiteral("pp.projectname"), bindWord(true));
            const QString n = KLLikeExact(QStringLiteral("p.projectnumber"), bindWord(false));
            const QString m = KLLikeExact(QStringLiteral("pp.projectnumber"), bindWord(false));
            return QStringLiteral("(%1 or %2 or %3 or %4)").arg(a, c, n, m);
        };
    case klsfprDescription:
        return [column = KLMemoColumn(QStringLiteral("p.comment"), databaseType)](const auto &bindWord) {
            return KLLikeContains(column, bindWord(true));
        };
    case klsfprUserdef:
        if (userField >= 1 && userField <= 10) {
            return [column = QStringLiteral("p.userdefined%1").arg(userField)](const auto &bindWord) {
                return QStringLiteral("(%1)").arg(KLLikeContains(column, bindWord(true)));
            };
        }
        return {};
    // The main project's number counts only where the project has none: a sub-project without a
    // number is found by its main project's 4711, one numbered 12 is not.
    case klsfprProjectnumber:
        return [](const auto &bindWord) {
            const QString n = KLLikeExact(QStringLiteral("p.projectnumber"), bindWord(false));
            const QString m = KLLikeExact(QStringLiteral("pp.projectnumber"), bindWord(false));
            return QStringLiteral("(%1 or (%2 and p.projectnumber is null))").arg(n, m);
        };
    default: return {};
    }
}

QString KLLikeExact(const QString &column, const QString &placeholder)
{
    return QStringLiteral("%1 like %2 escape '%3'").arg(column, placeholder, QString(KLDBLikeEscapeChar));
}

// KLDBLikeCondition takes the parameter's name without its colon.
QString KLLikeContains(const QString &column, const QString &placeholder)
{
    // Expects the leading colon that bind puts there: ":s0" becomes "s0".
    return KLDBLikeCondition(column, placeholder.mid(1));
}

} // namespace kl
