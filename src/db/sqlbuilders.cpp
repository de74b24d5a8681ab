/*
 * Rewrites SQL texts in two ways. The clause builders look for a keyword in an upper-case copy and
 * cut or insert at the same position in the original, so the caller's spelling survives. The
 * formatter and the helpers for unquoted text walk through splitByQuotes instead, which hands out
 * the stretches outside and inside quotes in order and relies on KLDBQuotedEnd for where a quote
 * closes. Expressions in braces such as {IFNULL(...)} are left in the result as neutral macros.
 * Nothing is run here; the one outside state read is the main connection's database type.
 */
#include "sqlbuilders.h"

#include "sqlmacros.h"

namespace kl {

namespace {

// Upper case per character, so positions in the copy are positions in the text.
QString upperSamePositions(const QString &text)
{
    QString upper = text;
    // Upper-casing the whole string could change its length ("ß" becomes "SS") and shift every
    // position behind it.
    for (QChar &c : upper)
        c = c.toUpper();
    return upper;
}

// kldbtUnknown means "not given" and is replaced by the main connection's type; other values pass
// through.
int resolvedType(int databaseType)
{
    return databaseType == kldbtUnknown ? KLDBMainSqlContext().databaseType : databaseType;
}

} // namespace

QString KLDBAddWhereCondition(const QString &sql, const QString &condition)
{
    // A blank condition would leave "( )" behind: treated as empty.
    if (condition.trimmed().isEmpty())
        return sql;
    // The brackets keep an OR inside the condition from mixing with the AND that joins it to the
    // rest.
    const QString bracketed = u'(' + condition + u')';
    const QString upper = upperSamePositions(sql);
    QString result = sql;
    const qsizetype where = upper.indexOf(QStringLiteral("WHERE"));
    if (where >= 0) {
        // Position + 5 is just behind the word: "select a from t where b=1" with "c=2" becomes
        // "select a from t where (c=2) AND b=1".
        result.insert(where + 5, u' ' + bracketed + QStringLiteral(" AND "));
        return result;
    }
    // GROUP BY is tried first because it stands before ORDER BY, and a WHERE must come before
    // both.
    const QString clause = QStringLiteral(" WHERE ") + bracketed;
    qsizetype at = upper.indexOf(QStringLiteral("GROUP BY"));
    if (at < 0)
        at = upper.indexOf(QStringLiteral("ORDER BY"));
    if (at < 0)
        return sql + clause;
    // In front of the character before the keyword (the usual blank).
    result.insert(std::max<qsizetype>(at - 1, 0), clause);
    return result;
}

QString KLDBSetOrderBy(const QString &sql, const QString &columns)
{
    const qsizetype at = upperSamePositions(sql).indexOf(QStringLiteral("ORDER BY"));
    QString result = at >= 0 ? sql.left(at) : sql;
    if (!columns.isEmpty())
        result += QStringLiteral(" order by ") + columns + u' ';
    return result;
}

QString KLDBSetSelectFields(const QString &sql, const QString &columns)
{
    if (columns.isEmpty())
        return sql;
    const QString upper = upperSamePositions(sql);
    const qsizetype select = upper.indexOf(QStringLiteral("SELECT "));
    if (select < 0)
        return sql;
    // Seven is the length of "SELECT ", so the list starts right behind the blank.
    const qsizetype listStart = select + 7;
    const qsizetype from = upper.indexOf(QStringLiteral(" FROM "));
    QString result = sql;
    // Without a " FROM " behind the list nothing is removed, and the new columns go in front of
    // what is there.
    if (from > listStart)
        result.remove(listStart, from - listStart);
    result.insert(listStart, u' ' + columns + u' ');
    return result;
}

QString KLDBConcatSQL(const QStringList &values, int databaseType)
{
    if (values.isEmpty())
        return QString();
    switch (resolvedType(databaseType)) {
    case kldbtMSAccess:
    case kldbtMSSQL:
        return values.join(QStringLiteral(" + "));
    case kldbtMySQL:
    case kldbtPostgreSQL:
        return QStringLiteral("CONCAT(") + values.join(u',') + u')';
    case kldbtSQLite:
    case kldbtOracle:
    case kldbtFirebird:
        return values.join(QStringLiteral(" || "));
    default:
        return QString();
    }
}

QString KLDBIfNullSQL(const QString &expression, const QString &defaultText)
{
    return QStringLiteral("{IFNULL(") + expression + QStringLiteral(", '") + defaultText + QStringLiteral("')}");
}

QString KLDBSQLPersonName(const QString &firstNameColumn, const QString &lastNameColumn,
                          const QString &titleColumn, const QString &nicknameColumn, bool initialOnly,
                          int databaseType)
{
    // Resolved once, so the concatenation and the nickname test below use the same type.
    const int type = resolvedType(databaseType);
    const QString unknownName = QStringLiteral("[unbekannt]");
    QStringList parts;
    if (!titleColumn.isEmpty())
        parts << KLDBIfNullSQL(titleColumn, QString()) << QStringLiteral("' '");
    if (initialOnly)
        parts << KLDBIfNullSQL(QStringLiteral("{LEFT(") + firstNameColumn + QStringLiteral(",1)}"), QString())
              << QStringLiteral("'. '");
    else
        parts << KLDBIfNullSQL(firstNameColumn, QString()) << QStringLiteral("' '");
    // A NULL last name shows as "[unbekannt]", while a NULL title or first name becomes empty
    // text. Without the replacement, one NULL could make the whole name NULL on many servers.
    parts << KLDBIfNullSQL(lastNameColumn, unknownName);
    const QString name = KLDBConcatSQL(parts, type);
    if (nicknameColumn.isEmpty() || (type != kldbtMSAccess && type != kldbtMSSQL))
        return name;
    // A filled nickname wins.
    return QStringLiteral("{fn IIF(({LENGTH({IFNULL(") + nicknameColumn + QStringLiteral(",'')})} = 0) or (")
           + nicknameColumn + QStringLiteral(" is null),") + name + u',' + nicknameColumn + QStringLiteral(")}");
}

QString KLDBFormatSQL(const QString &sql, bool lineBreaks, bool backslashEscapes)
{
    // The blanks in the patterns keep most words inside longer names from matching.
    static const char16_t *const keywords[][2] = {
        {u"alter ", u"ALTER "}, {u"delete ", u"DELETE "}, {u"insert ", u"INSERT "},
        {u"update ", u"UPDATE "}, {u"create ", u"CREATE "}, {u" index ", u" INDEX "},
        {u"join ", u"JOIN "}, {u" ON ", u" ON "}, {u"set ", u"SET "}, {u"values(", u"VALUES("},
        {u"values ", u"VALUES "}, {u"check exists", u"CHECK EXISTS"}, {u"select ", u"SELECT "},
        {u"distinct ", u"DISTINCT "}, {u"from ", u"FROM "}, {u"where ", u"WHERE "},
        {u" and ", u" AND "}, {u" or ", u" OR "}, {u" as ", u" AS "}, {u" is ", u" IS "},
        {u" add ", u" ADD "}, {u" drop ", u" DROP "}, {u" table ", u" TABLE "},
        {u"between ", u"BETWEEN "}, {u"order by", u"ORDER BY"}, {u"group by", u"GROUP BY"},
    };
    static const char16_t *const breaks[][2] = {
        {u" JOIN ", u"\r\nJOIN "}, {u" FROM ", u"\r\nFROM "}, {u" WHERE ", u"\r\nWHERE "},
        {u" ORDER BY ", u"\r\nORDER BY "}, {u" GROUP BY ", u"\r\nGROUP BY "},
    };
    return KLDBMapUnquoted(sql, [lineBreaks](const QString &run) {
        QString result = run;
        for (const auto &pair : keywords)
            result.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]), Qt::CaseInsensitive);
        if (lineBreaks) {
            for (const auto &pair : breaks)
                result.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]), Qt::CaseInsensitive);
        }
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
        // Removing the blank first and then adding one to every comma brings "a,b" and "a, b" to
        // the same "a, b".
        result.replace(QStringLiteral(", "), QStringLiteral(","));
        result.replace(QStringLiteral(","), QStringLiteral(", "));
        return result;
    }, backslashEscapes);
}

namespace {

// The closing character of a quote that opens with `c`; none for other characters.
QChar closingQuote(QChar c)
{
    switch (c.unicode()) {
    case u'\'':
    case u'"':
    case u'`':
        return c;
    case u'[':
        return u']';
    default:
        return QChar();
    }
}

// Calls `unquoted` and `quoted` for the stretches of the text in order.
template <typename Unquoted, typename Quoted>
void splitByQuotes(const QString &sql, bool backslashEscapes, Unquoted unquoted, Quoted quoted)
{
    const qsizetype n = sql.size();
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < n) {
        if (!KLDBIsOpeningQuote(sql.at(i))) {
            ++i;
            continue;
        }
        if (i > runStart)
            unquoted(sql.mid(runStart, i - runStart));
        // The end is always behind the opening character, even for an unclosed quote, so the loop
        // moves on.
        const qsizetype end = KLDBQuotedEnd(sql, i, backslashEscapes);
        quoted(sql.mid(i, end - i));
        runStart = i = end;
    }
    if (runStart < n)
        unquoted(sql.mid(runStart));
}

} // namespace

bool KLDBIsOpeningQuote(QChar c)
{
    return !closingQuote(c).isNull();
}

qsizetype KLDBQuotedEnd(const QString &sql, qsizetype open, bool backslashEscapes)
{
    const QChar close = closingQuote(sql.at(open));
    const qsizetype n = sql.size();
    // Backslashes never escape inside `...` or [...], whatever the flag says.
    const bool backslashes = backslashEscapes && (close == u'\'' || close == u'"');
    qsizetype i = open + 1;
    while (i < n) {
        const QChar c = sql.at(i);
        if (backslashes && c == u'\\') {
            // Skips the escaped character too, so \' does not close the literal. The step may pass
            // the end of the text; the loop then stops and n is returned.
            i += 2;
            continue;
        }
        if (c == close) {
            // In 'it''s' the two inner quotes are skipped together and the last one closes; ]]
            // inside [...] works the same way.
            if (i + 1 < n && sql.at(i + 1) == close) {   // a doubled quote stands for one
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

QString KLDBMapUnquoted(const QString &sql, const std::function<QString(const QString &)> &change,
                        bool backslashEscapes)
{
    QString result;
    result.reserve(sql.size() + 16);
    splitByQuotes(
        sql, backslashEscapes, [&](const QString &run) { result += change(run); },
        [&](const QString &literal) { result += literal; });
    return result;
}

QString KLDBUnquotedText(const QString &sql, bool backslashEscapes)
{
    QString result;
    splitByQuotes(
        sql, backslashEscapes, [&](const QString &run) { result += run; },
        [&](const QString &) { result += u' '; });
    return result;
}

} // namespace kl

namespace kl {

QString KLDBLikeContainsPattern(const QString &text)
{
    QString pattern;
    pattern.reserve(std::min(text.size(), KLDBLikeTextLimit) + 8);
    pattern += u'%';
    for (const QChar c : QStringView(text).left(KLDBLikeTextLimit)) {
        // Each special character gets a "!" in front: "50%_!" becomes "%50!%!_!!%".
        if (c == KLDBLikeEscapeChar || c == u'%' || c == u'_')
            pattern += KLDBLikeEscapeChar;
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QString KLDBLikeCondition(const QString &column, const QString &param)
{
    // All three values go into one arg call, so a "%1" inside a column text is not replaced again.
    return QStringLiteral("{ucase(%1)} like {ucase(:%2)} escape '%3'").arg(column, param, QString(KLDBLikeEscapeChar));
}

QString KLMemoColumn(const QString &column, int databaseType)
{
    if (databaseType == kldbtFirebird)
        return QStringLiteral("cast(%1 as blob sub_type text character set utf8)").arg(column);
    return column;
}

} // namespace kl
