/*
 * Turns SQL written with brace escapes such as {fn ...}, {d ...}, {s ...} or {LIMIT(...)} into the
 * SQL of one server type. KLDBSqlDialect picks a shared constant dialect; its expandEscapes
 * answers from a memo per server type or lets TKLEscapeExpander walk the text. The expander finds
 * the braces through TSqlScan, copies literals and comments untouched, and asks the dialect's
 * virtual methods for literals, function calls and row limits, expanding arguments from the inside
 * out. Paging works on finished statements by inserting text after SELECT or appending a clause
 * before trailing semicolons and comments.
 */
#include "sqldialect.h"
#include "sqlbuilders.h"

#include "sqldayvalue.h"
#include "sqltextcache.h"

#include "kl_exceptions.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <vector>

namespace kl {

// ---- lexical helpers shared by the escape and the macro expansion

namespace {

// Decides word borders for keywords, escape names and column names alike. Letters of other scripts
// count, so an umlaut continues a word; '$' and '.' do not, which is why a qualified name is seen
// as separate words.
bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Length of a quoted run opened by sql[pos] and closed by the same character;
// the character doubled inside stands for itself.
qsizetype quotedLength(const QString &sql, qsizetype pos)
{
    // For 'it''s' opened at 0 the doubled quote at 3 and 4 is stepped over as a pair, the quote at
    // 6 closes, and the result is 7. A backslash has no special meaning here.
    const QChar quote = sql.at(pos);
    const qsizetype n = sql.size();
    qsizetype i = pos + 1;
    while (i < n) {
        if (sql.at(i) == quote) {
            if (i + 1 < n && sql.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1 - pos;
        }
        ++i;
    }
    // An unclosed quote protects the rest of the text, so the scans that add this length land
    // exactly on the end.
    return n - pos;
}

// True when a {s ...} string escape opens at pos ('{', blanks, 's', then a
// character that cannot continue a word or open a function call).
bool isStringEscapeAt(const QString &sql, qsizetype pos, qsizetype *bodyStart)
{
    const qsizetype n = sql.size();
    qsizetype i = pos + 1;
    while (i < n && sql.at(i) == u' ')
        ++i;
    // The caller has already seen '{' at pos. The word test after the 's' keeps {substring(a, 1)}
    // from being read as a string escape, and the bracket test does the same for a function named
    // s.
    if (i >= n || (sql.at(i) != u's' && sql.at(i) != u'S'))
        return false;
    ++i;
    if (i >= n || isIdentChar(sql.at(i)) || sql.at(i) == u'(')
        return false;
    if (sql.at(i) == u' ')
        ++i;   // the one blank after the kind belongs to the escape
    // The start may equal the text's length, as for "{s " at the very end, so a table indexed with
    // it needs one entry more than the text has characters.
    if (bodyStart)
        *bodyStart = i;
    return true;
}

// One text's braces, found in a single pass: where each '{' closes and where
// the next '}' is, so no scan ever walks the text again (nested or unclosed
// braces by the thousand stay linear).
class TSqlScan {
public:
    // Keeps a reference to the text, so the QString must outlive the scan and stay unchanged. The
    // extra table entry holds -1 and serves both as the start of the backward pass and as the
    // answer for a body that begins at the end of the text.
    explicit TSqlScan(const QString &sql) : m_sql(sql), m_nextClose(size_t(sql.size()) + 1, -1)
    {
        const qsizetype n = sql.size();
        // Filled from the back so that each entry can copy its right neighbour: "a}b" gives 1, 1,
        // -1 and the extra -1.
        for (qsizetype i = n - 1; i >= 0; --i)
            m_nextClose[size_t(i)] = sql.at(i) == u'}' ? i : m_nextClose[size_t(i) + 1];
        std::vector<qsizetype> open;
        qsizetype i = 0;
        while (i < n) {
            const QChar c = sql.at(i);
            if (c == u'\'' || c == u'"' || c == u'`') {
                // A brace inside a quoted run neither opens nor closes an escape, therefore the
                // run is skipped before braces are looked at.
                i += quotedLength(sql, i);
                continue;
            }
            if (open.empty() && (c == u'-' || c == u'/')) {   // comments count outside escapes only
                if (const qsizetype skip = commentLength(i)) {
                    i += skip;
                    continue;
                }
            }
            if (c == u'{') {
                qsizetype bodyStart = 0;
                // The body of a string escape is raw text up to the next '}'. Handling it before
                // the stack keeps an apostrophe in {s it's late} from opening a literal that would
                // swallow the closing brace.
                if (isStringEscapeAt(sql, i, &bodyStart)) {
                    const qsizetype close = m_nextClose[size_t(bodyStart)];
                    if (close < 0)
                        break;   // no '}' anywhere after: nothing more can close
                    m_match.insert(i, close);
                    i = close + 1;
                    continue;
                }
                // Opened braces wait on a stack, so the last one opened is paired first: in {fn
                // UCASE({fn LCASE(a)})} the first '}' belongs to the inner escape. A brace that is
                // still on the stack at the end gets no entry in m_match.
                open.push_back(i);
            } else if (c == u'}' && !open.empty()) {
                // Reached only with an open brace waiting; a stray '}' is passed over as an
                // ordinary character.
                m_match.insert(open.back(), i);
                open.pop_back();
            }
            ++i;
        }
    }

    // The '}' closing the escape opened at pos; -1 when unterminated.
    qsizetype matchingBrace(qsizetype pos) const { return m_match.value(pos, -1); }

    // KLDBSqlProtectedLength without searching the text for the closing brace.
    qsizetype protectedLength(qsizetype pos) const
    {
        // The answers must stay equal to those of KLDBSqlProtectedLength. A result of 0 means that
        // nothing protected starts here and the caller has to look at the character itself.
        const qsizetype n = m_sql.size();
        if (pos < 0 || pos >= n)
            return 0;
        const QChar c = m_sql.at(pos);
        if (c == u'\'' || c == u'"' || c == u'`')
            return quotedLength(m_sql, pos);
        // A single '-' or '/' gives 0 from commentLength, so an arithmetic operator is treated as
        // normal text.
        if (c == u'-' || c == u'/')
            return commentLength(pos);
        if (c == u'{') {
            qsizetype bodyStart = 0;
            if (isStringEscapeAt(m_sql, pos, &bodyStart)) {
                const qsizetype close = m_nextClose[size_t(bodyStart)];
                if (close >= 0)
                    return close + 1 - pos;
            }
        }
        return 0;
    }

private:
    qsizetype commentLength(qsizetype pos) const
    {
        const qsizetype n = m_sql.size();
        if (m_sql.at(pos) == u'-' && pos + 1 < n && m_sql.at(pos + 1) == u'-') {
            // The line break is left out of the length: it still separates words once the comment
            // has been copied.
            qsizetype i = pos + 2;
            while (i < n && m_sql.at(i) != u'\r' && m_sql.at(i) != u'\n')
                ++i;
            return i - pos;
        }
        if (m_sql.at(pos) == u'/' && pos + 1 < n && m_sql.at(pos + 1) == u'*') {
            const qsizetype close = m_sql.indexOf(QStringLiteral("*/"), pos + 2);
            return close < 0 ? n - pos : close + 2 - pos;
        }
        return 0;
    }

    const QString &m_sql;
    std::vector<qsizetype> m_nextClose;   // position of the next '}' at or after each index
    QHash<qsizetype, qsizetype> m_match;  // '{' -> its '}'
};

// Splits "a, b(c, d), 'e,f'" at its top-level commas; parts trimmed.
QStringList splitArguments(const QString &text)
{
    // The scan is built anew for the argument text because brace positions are relative to the
    // string they were found in.
    const TSqlScan scan(text);
    QStringList parts;
    const qsizetype n = text.size();
    int depth = 0;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            i += quotedLength(text, i);
            continue;
        }
        if (c == u'{') {
            const qsizetype close = scan.matchingBrace(i);
            // A comma inside an escape belongs to that escape. An unclosed brace takes the
            // remaining text into the current argument instead of splitting it at doubtful commas.
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            // Commas count at bracket depth 0 alone. In "a, b(c, d), 'e,f'" the comma between c
            // and d is seen at depth 1 and the one in the literal is skipped, which leaves three
            // parts.
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
        ++i;
    }
    const QString last = text.mid(start).trimmed();
    // Tells a call without arguments from one with an empty last argument: blank text gives an
    // empty list, so NOW() can be recognised, whereas "a," gives "a" and an empty part.
    if (!parts.isEmpty() || !last.isEmpty())
        parts << last;
    return parts;
}

// The matching ')' of the '(' at pos inside text; -1 when none.
qsizetype matchingParen(const QString &text, qsizetype pos)
{
    const TSqlScan scan(text);
    const qsizetype n = text.size();
    int depth = 0;
    qsizetype i = pos;
    // The walk starts on the '(' itself, which raises the depth to 1; the ')' that brings it back
    // to 0 is the partner. Brackets in literals and nested escapes are jumped over and do not
    // disturb the count.
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\'' || c == u'"' || c == u'`') {
            i += quotedLength(text, i);
            continue;
        }
        if (c == u'{') {
            const qsizetype close = scan.matchingBrace(i);
            i = close < 0 ? n : close + 1;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

// Date and time parts of a date, time or date-time escape body
// ("2024-03-05", "2024-03-05 14:07:09.005", "'14:07'", a 'T' between date and time).
struct TEscapeDateTime {
    bool hasDate = false, hasTime = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
};

bool parseEscapeDateTime(QString body, TEscapeDateTime &v)
{
    body = body.trimmed();
    // Strips one pair of quotes, so {d '2024-03-05'} and {d 2024-03-05} are read alike. The size
    // test keeps a lone quote from serving as both the first and the last character.
    if (body.size() >= 2 && body.startsWith(u'\'') && body.endsWith(u'\''))
        body = body.mid(1, body.size() - 2).trimmed();
    // Compiled once because it is static. Both halves are optional, and the time part has to stand
    // at the beginning or follow the date after blanks or a 'T'; seconds and fraction may be
    // missing.
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:(\d{1,4})-(\d{1,2})-(\d{1,2}))?(?:(?:^|[ T]+)(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,9}))?)?)?$)"));
    const QRegularExpressionMatch m = re.match(body);
    // The pattern also matches an empty text, since both of its halves are optional, hence the
    // separate test.
    if (body.isEmpty() || !m.hasMatch())
        return false;
    v.hasDate = m.capturedLength(1) > 0;
    v.hasTime = m.capturedLength(4) > 0;
    if (!v.hasDate && !v.hasTime)
        return false;
    if (v.hasDate) {
        v.year = m.captured(1).toInt();
        v.month = m.captured(2).toInt();
        v.day = m.captured(3).toInt();
        // The month is checked before QDate is asked for the month's length, so that the question
        // is put for a real month. 2023-02-29 fails because that February has 28 days.
        if (v.year < 1 || v.month < 1 || v.month > 12 || v.day < 1 || v.day > QDate(v.year, v.month, 1).daysInMonth())
            return false;
    }
    if (v.hasTime) {
        v.hour = m.captured(4).toInt();
        v.minute = m.captured(5).toInt();
        v.second = m.capturedLength(6) > 0 ? m.captured(6).toInt() : 0;
        const QString fraction = m.captured(7);
        // Brings a fraction of one to nine digits to milliseconds by padding and cutting: "5"
        // becomes "500" and 500, "05" becomes "0500" and 50, "123456" becomes 123 without
        // rounding.
        v.msec = fraction.isEmpty() ? 0 : QString(fraction + QStringLiteral("00")).left(3).toInt();
        if (v.hour > 23 || v.minute > 59 || v.second > 59)
            return false;
    }
    return true;
}

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString isoDate(int y, int m, int d)
{
    // Four digits for the year and two for month and day keep the text order equal to the date
    // order, which matters where a server compares dates as text.
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(two(m), two(d));
}

QString isoTime(int h, int n, int s, int ms)
{
    // The fraction appears only when there is one: 14:07:09 with 5 ms gives "14:07:09.005", with 0
    // ms "14:07:09".
    QString t = two(h) + u':' + two(n) + u':' + two(s);
    if (ms > 0)
        t += QStringLiteral(".%1").arg(ms, 3, 10, QLatin1Char('0'));
    return t;
}

bool isNumberText(const QString &text)
{
    // Guards text that goes into the statement without quotes. It accepts forms such as "1.", ".5"
    // and "-2e3" and refuses "1,5", words and an empty text.
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return re.match(text).hasMatch();
}

// Position of the first top-level SELECT keyword and the point right after it
// and an optional DISTINCT or ALL; -1 when none.
qsizetype selectListStart(const QString &sql)
{
    const TSqlScan scan(sql);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    int depth = 0;
    while (i < n) {
        // A keyword in a literal, a quoted name or a comment must not be taken for the statement's
        // own SELECT.
        if (const qsizetype skip = scan.protectedLength(i)) {
            i += skip;
            continue;
        }
        // Sub-selects are passed over by the depth: in "with x as (select 1) select a from x" the
        // SELECT in brackets is seen at depth 1, so the second one is found.
        const QChar c = sql.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (c == u's' || c == u'S') && (i == 0 || !isIdentChar(sql.at(i - 1)))
                 && sql.mid(i, 6).compare(QStringLiteral("select"), Qt::CaseInsensitive) == 0
                 && (i + 6 >= n || !isIdentChar(sql.at(i + 6)))) {
            // Two positions are needed: q looks past the blanks for DISTINCT or ALL, while p stays
            // directly behind the keyword found last. "select a" gives 6 and "select distinct a"
            // gives 15, so an inserted TOP lands behind DISTINCT.
            qsizetype p = i + 6;
            qsizetype q = p;
            while (q < n && isBlank(sql.at(q)))
                ++q;
            for (const QString &word : {QStringLiteral("distinct"), QStringLiteral("all")}) {
                if (sql.mid(q, word.size()).compare(word, Qt::CaseInsensitive) == 0
                    && (q + word.size() >= n || !isIdentChar(sql.at(q + word.size())))) {
                    p = q + word.size();
                    break;
                }
            }
            return p;
        }
        ++i;
    }
    return -1;
}

// True when the text has an ORDER BY at the top level (outside literals and brackets).
bool hasTopLevelOrderBy(const QString &sql)
{
    const TSqlScan scan(sql);
    // Shared by later calls, since building the expression costs more than matching it at one
    // position.
    static const QRegularExpression re(QStringLiteral(R"(\border\s+by\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    int depth = 0;
    while (i < n) {
        if (const qsizetype skip = scan.protectedLength(i)) {
            i += skip;
            continue;
        }
        const QChar c = sql.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (c == u'o' || c == u'O')) {
            // Anchored at i, so a match further along, perhaps inside brackets or a literal,
            // cannot count. The look at the previous character adds to \b the letters outside
            // ASCII, which the expression does not treat as word characters without its Unicode
            // option.
            const QRegularExpressionMatch m = re.match(sql, i, QRegularExpression::NormalMatch,
                                                       QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch() && (i == 0 || !isIdentChar(sql.at(i - 1))))
                return true;
        }
        ++i;
    }
    return false;
}

// The end of the statement's last significant character: trailing blanks,
// semicolons and comments stay behind an appended clause.
qsizetype significantEnd(const QString &sql)
{
    const TSqlScan scan(sql);
    const qsizetype n = sql.size();
    qsizetype end = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (const qsizetype skip = scan.protectedLength(i)) {
            i += skip;
            // Literals and quoted names move the end forward, comments do not. The first character
            // is enough to tell them apart, since a nonzero length at '-' or '/' can come from a
            // comment alone.
            if (c != u'-' && c != u'/')   // comments do not count
                end = i;
            continue;
        }
        ++i;
        if (!isBlank(c) && c != u';')
            end = i;
    }
    return end;
}

QString appendClause(const QString &sql, const QString &clause)
{
    // For "select a from t; -- x" the significant end is 15, right after the t, so " LIMIT 5"
    // yields "select a from t LIMIT 5; -- x". Appended at the very end, the clause would vanish in
    // the comment.
    const qsizetype end = significantEnd(sql);
    return sql.left(end) + clause + sql.mid(end);
}

QString insertAtSelect(const QString &sql, const QString &text)
{
    const qsizetype at = selectListStart(sql);
    // Text without a top-level SELECT is returned unchanged, so for such a statement no row limit
    // takes effect here.
    if (at < 0)
        return sql;
    // The blank is added in front only, because the rest of the statement begins with the blank or
    // other separator that followed the keyword.
    return sql.left(at) + u' ' + text + sql.mid(at);
}

// The type words of the CONVERT escape, by family.
enum class TConvertKind { Text, Integer, Float, Numeric, Date, Time, DateTime, Other };

TConvertKind convertKind(QString type)
{
    type = type.trimmed().toUpper();
    // Accepts the ODBC spelling too: SQL_VARCHAR and VARCHAR end up in the same family. The words
    // are compared whole, so a type with a length such as DECIMAL(10,2) becomes Other and is
    // passed on by the dialects as it was written.
    if (type.startsWith(QStringLiteral("SQL_")))
        type = type.mid(4);
    if (type == u"CHAR" || type == u"VARCHAR" || type == u"WCHAR" || type == u"WVARCHAR"
        || type == u"LONGVARCHAR" || type == u"WLONGVARCHAR" || type == u"TEXT" || type == u"STRING")
        return TConvertKind::Text;
    if (type == u"INTEGER" || type == u"INT" || type == u"SMALLINT" || type == u"BIGINT" || type == u"TINYINT")
        return TConvertKind::Integer;
    if (type == u"FLOAT" || type == u"DOUBLE" || type == u"REAL" || type == u"DOUBLE PRECISION")
        return TConvertKind::Float;
    if (type == u"NUMERIC" || type == u"DECIMAL")
        return TConvertKind::Numeric;
    if (type == u"DATE")
        return TConvertKind::Date;
    if (type == u"TIME")
        return TConvertKind::Time;
    if (type == u"TIMESTAMP" || type == u"DATETIME")
        return TConvertKind::DateTime;
    return TConvertKind::Other;
}

QString joinArgs(const QStringList &args)
{
    return args.join(QStringLiteral(", "));
}

QString arg(const QStringList &args, int i)
{
    // A missing argument becomes an empty text instead of an index out of range, so a dialect may
    // fetch the first argument before it has looked at the name or the count.
    return i < args.size() ? args.at(i) : QString();
}

QString caseWhen(const QStringList &args)
{
    // The three texts are filled in by one call on purpose. Chained arg() calls would search the
    // text already inserted, and a condition holding something like LIKE '%2' would be taken for a
    // place marker.
    return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(arg(args, 0), arg(args, 1), arg(args, 2));
}

QString joinedWith(const QStringList &args, const QString &op)
{
    // A single operand needs no operator. Several are bracketed so that the chain remains one
    // operand in the expression around it: CONCAT(a, b) becomes (a || b).
    if (args.size() == 1)
        return args.first();
    return u'(' + args.join(op) + u')';
}

} // namespace

// Gives the length of the literal, quoted name, comment or {s ...} escape that starts at pos, and
// 0 when none starts there or pos is out of range. Usable without a prepared TSqlScan, but it
// searches for the closing brace on each call, so a loop over a long text is better served by the
// scan.
qsizetype KLDBSqlProtectedLength(const QString &sql, qsizetype pos)
{
    const qsizetype n = sql.size();
    if (pos < 0 || pos >= n)
        return 0;
    const QChar c = sql.at(pos);
    if (c == u'\'' || c == u'"' || c == u'`')
        return quotedLength(sql, pos);
    if (c == u'-' && pos + 1 < n && sql.at(pos + 1) == u'-') {
        qsizetype i = pos + 2;
        while (i < n && sql.at(i) != u'\r' && sql.at(i) != u'\n')
            ++i;
        return i - pos;
    }
    if (c == u'/' && pos + 1 < n && sql.at(pos + 1) == u'*') {
        const qsizetype close = sql.indexOf(QStringLiteral("*/"), pos + 2);
        return close < 0 ? n - pos : close + 2 - pos;
    }
    if (c == u'{') {
        qsizetype bodyStart = 0;
        if (isStringEscapeAt(sql, pos, &bodyStart)) {
            const qsizetype close = sql.indexOf(u'}', bodyStart);
            if (close >= 0)
                return close + 1 - pos;
        }
    }
    return 0;
}

// ---- the escape expansion

class TKLEscapeExpander {
public:
    // Keeps references to the dialect and its two name tables, so these must outlive the expander.
    // m_rewritesNames is computed from the two tables and therefore has to stay declared after
    // them.
    explicit TKLEscapeExpander(const TKLSqlDialect &dialect, int depth = 0)
        : m_dialect(dialect), m_shortNames(dialect.shortColumnNames()), m_reserved(dialect.reservedColumnNames()),
          m_rewritesNames(!m_shortNames.isEmpty() || !m_reserved.isEmpty()), m_depth(depth)
    {
    }

    QString expand(const QString &sql)
    {
        const qsizetype n = sql.size();
        // The scan refers to the input, which is not altered; results are collected in out, and
        // positions in the two strings must not be mixed.
        const TSqlScan scan(sql);
        QString out;
        out.reserve(n + n / 8);
        // Clauses waiting for the end of their statement (index 0) or sub-select.
        std::vector<QString> pending(1);
        // A position in out, not in sql: the place behind the last character that is neither
        // blank, semicolon nor comment. Waiting clauses are inserted there.
        qsizetype lastSignificant = 0;
        qsizetype i = 0;
        while (i < n) {
            const QChar c = sql.at(i);
            // Escapes are examined before protected text, because {s ...} counts as protected for
            // other scans yet has to be replaced here. An unclosed brace falls through and is
            // copied as a single character, after which the text behind it is still processed.
            if (c == u'{') {
                const qsizetype close = scan.matchingBrace(i);
                if (close >= 0) {
                    QString appended;
                    const std::optional<QString> replacement = expandEscape(sql.mid(i + 1, close - i - 1), appended);
                    if (!replacement) {   // not an escape of ours: keep it as written
                        out += QStringView(sql).mid(i, close + 1 - i);
                        lastSignificant = out.size();
                    } else {
                        // The clause is held back for the innermost open bracket, since it belongs
                        // to the sub-select in which the escape stands and not to the whole
                        // statement.
                        if (!appended.isEmpty())
                            pending.back() += appended;
                        out += *replacement;
                        if (!replacement->isEmpty())
                            lastSignificant = out.size();
                    }
                    const bool vanished = replacement && replacement->isEmpty();
                    i = close + 1;
                    if (vanished && out.endsWith(u' ') && i < n && sql.at(i) == u' ')
                        ++i;   // an escape that vanished leaves one blank, not two
                    continue;
                }
            }
            // Copies literals, quoted names and comments in one piece, so no name in them is
            // rewritten and no bracket in them is counted.
            if (const qsizetype skip = scan.protectedLength(i)) {
                out += QStringView(sql).mid(i, skip);
                const bool comment = c == u'-' || c == u'/';
                if (!comment)
                    lastSignificant = out.size();
                i += skip;
                continue;
            }
            // Skipped for dialects without name tables, where a word can be copied character by
            // character with the same outcome.
            if (m_rewritesNames && startsWord(sql, i)) {
                qsizetype end = i + 1;
                while (end < n && isIdentChar(sql.at(end)))
                    ++end;
                out += columnWord(QStringView(sql).mid(i, end - i));
                lastSignificant = out.size();
                i = end;
                continue;
            }
            if (c == u'(') {
                // Each bracket gets a slot of its own for clauses. Slot 0 belongs to the statement
                // and is kept even when a surplus ')' appears, which the size test below ensures.
                pending.emplace_back();
            } else if (c == u')' && pending.size() > 1) {
                // On SQLite "(select b from t {LIMIT(0, 5)})" keeps " LIMIT 5" waiting until the
                // ')' and then inserts it right behind the t, giving "(select b from t LIMIT 5 )".
                if (!pending.back().isEmpty())
                    out.insert(lastSignificant, pending.back());   // ')' follows: significant
                pending.pop_back();
            }
            out += c;
            if (!isBlank(c) && c != u';')
                lastSignificant = out.size();
            ++i;
        }
        // Unclosed brackets: their clauses go to the end as well.
        QString tail;
        for (const QString &clause : pending)
            tail += clause;
        // Inserted at the last significant position, so a trailing semicolon or line comment stays
        // behind the clause.
        if (!tail.isEmpty())
            out.insert(lastSignificant, tail);
        return out;
    }

private:
    // The replacement of one escape body; none when it is none of ours.
    std::optional<QString> expandEscape(const QString &body, QString &appended)
    {
        const qsizetype n = body.size();
        qsizetype i = 0;
        while (i < n && body.at(i) == u' ')
            ++i;
        const qsizetype wordStart = i;
        while (i < n && isIdentChar(body.at(i)))
            ++i;
        // Escape words are matched in any case. A body that does not begin with a word, such as
        // quoted text, is none of ours and stays as written.
        const QString word = body.mid(wordStart, i - wordStart).toLower();
        if (word.isEmpty())
            return std::nullopt;

        // {s text}: a string literal of the text as written.
        if (word == u"s" && (i >= n || (body.at(i) != u'(' && !isIdentChar(body.at(i))))) {
            // Just the one separating blank is removed; further blanks belong to the text, so {s
            // x} yields a literal of a blank and an x. Quotes in the text are doubled by
            // stringLiteral.
            QString text = body.mid(i);
            if (text.startsWith(u' '))
                text.remove(0, 1);
            return m_dialect.stringLiteral(text);
        }
        const bool blankAfter = i < n && isBlank(body.at(i));
        const QString rest = body.mid(i).trimmed();
        if (word == u"fn" && blankAfter)
            return functionEscape(rest);
        // The second condition admits short words without a body, such as {s} variants or {d}.
        // With an empty rest the number, name, boolean and date handlers answer with nothing, so
        // the braces are kept.
        if (blankAfter || (i >= n && word.size() <= 2)) {
            if (word == u"e") {
                // The text is returned unquoted, therefore something that is not a number must not
                // pass.
                if (!isNumberText(rest))
                    return std::nullopt;
                return rest;
            }
            if (word == u"id") {
                if (rest.isEmpty())
                    return std::nullopt;
                return m_dialect.quoteIdentifier(rest);
            }
            if (word == u"l") {
                const QString v = rest.toLower();
                if (v == u"true" || v == u"1")
                    return m_dialect.booleanLiteral(true);
                if (v == u"false" || v == u"0")
                    return m_dialect.booleanLiteral(false);
                return std::nullopt;
            }
            if (word == u"d" || word == u"t" || word == u"dt" || word == u"ts")
                return dateEscape(word, rest);
            if (word == u"escape")
                return QStringLiteral("ESCAPE ") + rest;
        }
        // {NAME(args)}, also {LIMIT(skip, rows)}.
        qsizetype p = i;
        while (p < n && body.at(p) == u' ')
            ++p;
        // The shorthand without fn: {UCASE(a)} is handled like {fn UCASE(a)}. LIMIT is picked out
        // first because it may produce a clause for the end of the statement, which a function
        // call cannot.
        if (p < n && body.at(p) == u'(') {
            if (word == u"limit")
                return limitEscape(body.mid(p), appended);
            return functionEscape(body.mid(wordStart).trimmed());
        }
        return std::nullopt;
    }

    std::optional<QString> dateEscape(const QString &kind, const QString &rest)
    {
        TEscapeDateTime v;
        if (!parseEscapeDateTime(rest, v))
            return std::nullopt;
        // {t ...} stands for a time of day, so a body that has a date is turned down rather than
        // cut.
        if (kind == u"t") {
            if (v.hasDate || !v.hasTime)
                return std::nullopt;
            return m_dialect.timeLiteral(v.hour, v.minute, v.second, v.msec);
        }
        // A {d ...} whose body has a time goes on to the date-time literal, so the time is not
        // lost. A body with a time and no date ends at the next check.
        if (kind == u"d" && !v.hasTime)
            return m_dialect.dateLiteral(v.year, v.month, v.day);
        if (!v.hasDate)
            return std::nullopt;
        // {dt} and {ts} also take a bare date: midnight of that day.
        return m_dialect.dateTimeLiteral(v.year, v.month, v.day, v.hour, v.minute, v.second, v.msec);
    }

    std::optional<QString> limitEscape(const QString &bracketed, QString &appended)
    {
        const qsizetype close = matchingParen(bracketed, 0);
        // Nothing but blanks may follow the closing bracket; otherwise the escape is left in place
        // instead of dropping the surplus text.
        if (close < 0 || !bracketed.mid(close + 1).trimmed().isEmpty())
            return std::nullopt;
        const QStringList args = splitArguments(bracketed.mid(1, close - 1));
        if (args.isEmpty() || args.size() > 2)
            return std::nullopt;
        bool ok1 = true, ok2 = true;
        int skip = 0;
        int rows = 0;
        // With one argument it is the row count, with two the skip count comes first: LIMIT(10)
        // reads 10 rows, LIMIT(20, 10) leaves out 20 and reads the next 10.
        if (args.size() == 1) {
            rows = args.at(0).toInt(&ok1);
        } else {
            skip = args.at(0).toInt(&ok1);
            rows = args.at(1).toInt(&ok2);
        }
        if (!ok1 || !ok2)
            return std::nullopt;
        QString inPlace;
        // Negative counts are treated as 0, and when neither count is positive no limit is
        // written: the escape then vanishes from the text. Depending on the dialect the result
        // arrives as text in place of the escape, as a clause in appended, or as one of the two.
        if (skip > 0 || rows > 0)
            m_dialect.limitTexts(std::max(skip, 0), std::max(rows, 0), inPlace, appended);
        return inPlace;
    }

    std::optional<QString> functionEscape(const QString &call)
    {
        // Deeper nesting than any statement needs is left as written (and the stack bounded).
        if (m_depth >= kMaxNesting)
            return std::nullopt;
        qsizetype i = 0;
        const qsizetype n = call.size();
        while (i < n && isIdentChar(call.at(i)))
            ++i;
        // The name is handed over in upper case, and the dialects compare it in that form, so a
        // new function has to be tested there in capitals.
        const QString name = call.left(i).toUpper();
        while (i < n && call.at(i) == u' ')
            ++i;
        if (name.isEmpty() || i >= n || call.at(i) != u'(')
            return std::nullopt;
        const qsizetype close = matchingParen(call, i);
        if (close < 0 || !call.mid(close + 1).trimmed().isEmpty())
            return std::nullopt;
        QStringList args = splitArguments(call.mid(i + 1, close - i - 1));
        // Arguments are expanded before the dialect sees them, each by its own expander one level
        // deeper. {fn UCASE({fn IFNULL(a, b)})} thus reaches functionCall with an argument that is
        // already the server's SQL. A limit clause written in an argument also stays within that
        // argument.
        for (QString &a : args)
            a = TKLEscapeExpander(m_dialect, m_depth + 1).expand(a);
        return m_dialect.functionCall(name, args);
    }

    // True when a name starts at pos: a letter or '_' that continues no word and
    // follows no ':' (a parameter's name is the caller's, not a column).
    static bool startsWord(const QString &sql, qsizetype pos)
    {
        // Digits cannot begin a name, so the e in 1e5 is not looked up either: its predecessor is
        // a word character.
        const QChar c = sql.at(pos);
        if (!(c.isLetter() || c == u'_'))
            return false;
        if (pos == 0)
            return true;
        const QChar before = sql.at(pos - 1);
        return !isIdentChar(before) && before != u':' && before != u'$';
    }

    // A word of the statement as this server needs it: a long column name in
    // its shorter form, a column name the server reserves quoted, else as written.
    QString columnWord(QStringView word) const
    {
        // The tables hold lower-case keys, so the word is folded before the look-up. In "u.Admin"
        // the dot ends a word, Admin is looked up alone, and Firebird gets u."ADMIN". An already
        // quoted name does not come here.
        const QString lower = word.toString().toLower();
        const auto shorter = m_shortNames.constFind(lower);
        if (shorter != m_shortNames.constEnd())
            return *shorter;
        if (m_reserved.contains(lower))
            return m_dialect.quoteIdentifier(lower);
        return word.toString();
    }

    // Expansion starts at depth 0, so 64 nested function escapes are expanded and a further one
    // inside them is kept as text.
    static constexpr int kMaxNesting = 64;
    const TKLSqlDialect &m_dialect;
    const QHash<QString, QString> &m_shortNames;   // the dialect's shorter column names
    const QSet<QString> &m_reserved;                // column names the dialect quotes
    // Lets the walk bypass the word look-up altogether for the servers that need no renaming.
    bool m_rewritesNames;                           // either of the two is not empty
    int m_depth;
};

// ---- base dialect

namespace {

// What the escapes of the texts run recently expanded to, per server type
// (index 7: the generic dialect of unknown codes). The expansion depends on
// the text and the dialect alone, and the same few texts recur.
constexpr std::size_t kEscapeMemoSize = 512;

TKLSqlTextMemo<QString> &escapeMemo(int databaseType)
{
    static TKLSqlTextMemo<QString> memos[8] = {
        TKLSqlTextMemo<QString>(kEscapeMemoSize), TKLSqlTextMemo<QString>(kEscapeMemoSize),
        TKLSqlTextMemo<QString>(kEscapeMemoSize), TKLSqlTextMemo<QString>(kEscapeMemoSize),
        TKLSqlTextMemo<QString>(kEscapeMemoSize), TKLSqlTextMemo<QString>(kEscapeMemoSize),
        TKLSqlTextMemo<QString>(kEscapeMemoSize), TKLSqlTextMemo<QString>(kEscapeMemoSize),
    };
    // The last memo is shared by the codes outside 0 to 6. A new dialect with such a code needs a
    // memo of its own, or a text expanded for one server type would be handed out for another.
    return memos[databaseType >= 0 && databaseType < 7 ? databaseType : 7];
}

} // namespace

QString TKLSqlDialect::expandEscapes(const QString &sql) const
{
    // The server type is the only part of the dialect that enters the choice of memo. The methods
    // that write the SQL must therefore depend on nothing that changes at run time, or kept texts
    // would become outdated.
    TKLSqlTextMemo<QString> &memo = escapeMemo(m_databaseType);
    if (std::optional<QString> kept = memo.lookup(sql))
        return *kept;
    QString expanded = expandEscapesAfresh(sql);
    memo.remember(sql, expanded);
    return expanded;
}

QString TKLSqlDialect::expandEscapesAfresh(const QString &sql) const
{
    // A cheap look for texts that need no expansion. It compares substrings, so a name within a
    // longer word or a literal may cause a needless walk, but a text that holds one of the names
    // is not missed.
    bool rewrites = false;
    for (auto it = shortColumnNames().cbegin(); !rewrites && it != shortColumnNames().cend(); ++it)
        rewrites = sql.contains(it.key(), Qt::CaseInsensitive);
    for (auto it = reservedColumnNames().cbegin(); !rewrites && it != reservedColumnNames().cend(); ++it)
        rewrites = sql.contains(*it, Qt::CaseInsensitive);
    // Both conditions are needed: on Firebird a statement without a brace still has to be walked
    // when it mentions a renamed or reserved column.
    if (!rewrites && !sql.contains(u'{'))
        return sql;
    return TKLEscapeExpander(*this).expand(sql);
}

QString TKLSqlDialect::quoteIdentifier(const QString &name) const
{
    // Dots separate the parts and each is quoted by itself: users.admin becomes "USERS"."ADMIN" on
    // Firebird and [users].[admin] on MS SQL Server. A dot therefore cannot be part of a name
    // passed in here.
    const QStringList parts = name.trimmed().split(u'.');
    QStringList quoted;
    // The order matters: the shorter name is looked up first, then folded to the case in which the
    // server stores unquoted names, and quoted last, because quoting fixes the case.
    for (const QString &part : parts)
        quoted << quoteNamePart(foldIdentifier(columnName(part.trimmed())));
    return quoted.join(u'.');
}

const QHash<QString, QString> &TKLSqlDialect::shortColumnNames() const
{
    // Static, since callers get a reference and the expander keeps it for its lifetime. An
    // override has to return an object that lives as long as the dialect.
    static const QHash<QString, QString> none;
    return none;
}

const QSet<QString> &TKLSqlDialect::reservedColumnNames() const
{
    static const QSet<QString> none;
    return none;
}

QString TKLSqlDialect::columnName(const QString &name) const
{
    const QHash<QString, QString> &names = shortColumnNames();
    // The look-up ignores case; a name without a shorter form comes back in its original spelling.
    return names.isEmpty() ? name : names.value(name.toLower(), name);
}

QString TKLSqlDialect::objectName(const QString &name) const
{
    // A limit of 0 or less means that the server sets none. The length is compared in UTF-8 bytes,
    // so a name with umlauts reaches the limit with fewer characters.
    const int limit = identifierLimit();
    if (limit <= 0 || name.toUtf8().size() <= limit)
        return name;
    // The first 8 hex digits of the SHA-1 of the name in lower case (servers
    // that fold names see one name in any case) after an underscore; the head
    // keeps whole characters within the bytes left.
    const QString tail = u'_' + QString::fromLatin1(
                                    QCryptographicHash::hash(name.toLower().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    QString head;
    for (const QChar c : name) {
        // The tail takes 9 bytes, so with a limit of 31 a long ASCII name keeps its first 22
        // characters. The hash covers the whole name, which keeps apart two long names that begin
        // alike.
        if ((head + c).toUtf8().size() + tail.size() > limit)
            break;
        head += c;
    }
    return head + tail;
}

QString TKLSqlDialect::stringLiteral(const QString &text) const
{
    // Doubling keeps a quote in the text from ending the literal: it's becomes 'it''s'.
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString TKLSqlDialect::booleanLiteral(bool value) const
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString TKLSqlDialect::dateLiteral(TDateTime value) const
{
    // Throws EConvertError for a day value outside the years 1 to 9999 before the value is split,
    // so no literal with an impossible year is written.
    checkDayValue(value);
    const TDateParts d = DecodeDate(value);
    return dateLiteral(d.year, d.month, d.day);
}

QString TKLSqlDialect::dateTimeLiteral(TDateTime value, bool withMsec) const
{
    checkDayValue(value);
    const TDateParts d = DecodeDate(value);
    const TTimeParts t = DecodeTime(value);
    // Without milliseconds a 0 is passed on, and the dialects then write no fraction at all.
    return dateTimeLiteral(d.year, d.month, d.day, t.hour, t.minute, t.second, withMsec ? t.msec : 0);
}

QString TKLSqlDialect::typedTextParameters(const QString &sql, const QList<QPair<QString, qsizetype>> &) const
{
    // The default needs no type for a bound text; a dialect whose server does, as Firebird's here,
    // overrides this.
    return sql;
}

QString TKLSqlDialect::lockingSelect(const QString &columns, const QString &table, const QString &where) const
{
    // Reads the row and locks it until the transaction ends. Dialects whose server has no such
    // form return an empty text, so a caller has to check for that before running it.
    return QStringLiteral("select %1 from %2 where %3 for update").arg(columns, table, where);
}

QString TKLSqlDialect::keySpanCondition(const QString &keyColumn, const QString &key, const QString &column,
                                        const QString &from, const QString &next) const
{
    // A half-open span: from is included and next is not, so spans that follow each other neither
    // overlap nor leave a gap.
    return QStringLiteral("(%1 = %2 and %3 >= %4 and %3 < %5)").arg(keyColumn, key, column, from, next);
}

// The ANSI forms; each dialect overrides what its server writes differently.
QString TKLSqlDialect::functionCall(const QString &name, const QStringList &args) const
{
    // Each test names its argument count where the form depends on it. A call with another count
    // falls through to the last line and is written as it stands, leaving the complaint to the
    // server.
    if (name == u"UCASE")
        return QStringLiteral("UPPER(%1)").arg(joinArgs(args));
    if (name == u"LCASE")
        return QStringLiteral("LOWER(%1)").arg(joinArgs(args));
    if (name == u"IFNULL")
        return QStringLiteral("COALESCE(%1)").arg(joinArgs(args));
    if (name == u"LENGTH")
        return QStringLiteral("CHAR_LENGTH(%1)").arg(joinArgs(args));
    if (name == u"CONCAT")
        return joinedWith(args, QStringLiteral(" || "));
    if (name == u"LEFT" && args.size() == 2)
        return QStringLiteral("SUBSTRING(%1 FROM 1 FOR %2)").arg(args.at(0), args.at(1));
    if (name == u"SUBSTRING" && args.size() == 3)
        return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(args.at(0), args.at(1), args.at(2));
    if (name == u"SUBSTRING" && args.size() == 2)
        return QStringLiteral("SUBSTRING(%1 FROM %2)").arg(args.at(0), args.at(1));
    if (name == u"IIF" && args.size() == 3)
        return caseWhen(args);
    if (name == u"KEYSPAN" && args.size() == 5)
        return keySpanCondition(args.at(0).trimmed(), args.at(1).trimmed(), args.at(2).trimmed(),
                                args.at(3).trimmed(), args.at(4).trimmed());
    if (name == u"YEAR" || name == u"MONTH" || name == u"HOUR" || name == u"MINUTE")
        return QStringLiteral("EXTRACT(%1 FROM %2)").arg(name, arg(args, 0));
    if (name == u"DAYOFMONTH")
        return QStringLiteral("EXTRACT(DAY FROM %1)").arg(arg(args, 0));
    // EXTRACT(SECOND) may carry a fraction, so 9.005 is floored to 9 to match the whole seconds of
    // the other servers.
    if (name == u"SECOND")
        return QStringLiteral("CAST(FLOOR(EXTRACT(SECOND FROM %1)) AS INTEGER)").arg(arg(args, 0));
    if (name == u"WEEK")
        return QStringLiteral("EXTRACT(WEEK FROM %1)").arg(arg(args, 0));
    if (name == u"NOW" && args.isEmpty())
        return QStringLiteral("LOCALTIMESTAMP");
    if (name == u"CURDATE" && args.isEmpty())
        return QStringLiteral("CURRENT_DATE");
    if (name == u"CURTIME" && args.isEmpty())
        return QStringLiteral("LOCALTIME");
    // The type word selects a family, not a literal type name, so each dialect can choose its own
    // spelling. The ANSI casts given here also serve the derived dialects for the families they do
    // not handle.
    if (name == u"CONVERT" && args.size() == 2) {
        switch (convertKind(args.at(1))) {
        case TConvertKind::Text: return QStringLiteral("CAST(%1 AS VARCHAR(8000))").arg(args.at(0));
        case TConvertKind::Integer: return QStringLiteral("CAST(%1 AS INTEGER)").arg(args.at(0));
        case TConvertKind::Float: return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(args.at(0));
        case TConvertKind::Numeric: return QStringLiteral("CAST(%1 AS NUMERIC(18,4))").arg(args.at(0));
        case TConvertKind::Date: return QStringLiteral("CAST(%1 AS DATE)").arg(args.at(0));
        case TConvertKind::Time: return QStringLiteral("CAST(%1 AS TIME)").arg(args.at(0));
        case TConvertKind::DateTime: return QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(args.at(0));
        case TConvertKind::Other: return QStringLiteral("CAST(%1 AS %2)").arg(args.at(0), args.at(1).trimmed());
        }
    }
    // Functions without a special form, such as ABS, are passed on with their name in upper case.
    return name + u'(' + joinArgs(args) + u')';
}

QString TKLSqlDialect::pagedSql(const QString &sql, int skip, int rows, int *clientSkip) const
{
    // Tells the caller that the server itself leaves the rows out. The pointer may be null when
    // the caller does not want to know.
    if (clientSkip)
        *clientSkip = 0;
    if (skip <= 0 && rows <= 0)
        return sql;
    QString inPlace, appended;
    limitTexts(std::max(skip, 0), std::max(rows, 0), inPlace, appended);
    // The dialect says through the two texts where its limit belongs. PostgreSQL with skip 20 and
    // rows 10 fills the second one, and "select a from t;" becomes "select a from t LIMIT 10
    // OFFSET 20;".
    QString result = inPlace.isEmpty() ? sql : insertAtSelect(sql, inPlace);
    return appended.isEmpty() ? result : appendClause(result, appended);
}

// ---- the dialects

namespace {

class TSQLiteDialect : public TKLSqlDialect {
public:
    TSQLiteDialect() : TKLSqlDialect(kldbtSQLite) {}
    QString qtDriverName() const override { return QStringLiteral("QSQLITE"); }
    // SQLite has no row locks and no FOR UPDATE, hence the empty text.
    QString lockingSelect(const QString &, const QString &, const QString &) const override { return QString(); }
    // The text form the driver stores dates in ("yyyy-mm-dd hh:nn:ss"), so
    // literals compare with stored values as text.
    QString dateLiteral(int y, int m, int d) const override { return u'\'' + isoDate(y, m, d) + u'\''; }
    QString timeLiteral(int h, int n, int s, int ms) const override { return u'\'' + isoTime(h, n, s, ms) + u'\''; }
    QString dateTimeLiteral(int y, int m, int d, int h, int n, int s, int ms) const override
    {
        return u'\'' + isoDate(y, m, d) + u' ' + isoTime(h, n, s, ms) + u'\'';
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        if (name == u"IFNULL")
            return QStringLiteral("IFNULL(%1)").arg(joinArgs(args));
        if (name == u"LENGTH")
            return QStringLiteral("LENGTH(%1)").arg(joinArgs(args));
        if (name == u"LEFT" && args.size() == 2)
            return QStringLiteral("SUBSTR(%1, 1, %2)").arg(a0, args.at(1));
        // A negative start counts from the end of the text: 3 characters of 'abcdef' give 'def'.
        // The brackets make the sign apply to a whole expression such as n + 1.
        if (name == u"RIGHT" && args.size() == 2)
            return QStringLiteral("SUBSTR(%1, -(%2))").arg(a0, args.at(1));
        if (name == u"SUBSTRING")
            return QStringLiteral("SUBSTR(%1)").arg(joinArgs(args));
        // STRFTIME returns text with leading zeros, so the helper casts it: '03' for March becomes
        // 3 and compares with numbers.
        if (name == u"YEAR") return strftime(QStringLiteral("%Y"), a0);
        if (name == u"MONTH") return strftime(QStringLiteral("%m"), a0);
        if (name == u"DAYOFMONTH") return strftime(QStringLiteral("%d"), a0);
        if (name == u"HOUR") return strftime(QStringLiteral("%H"), a0);
        if (name == u"MINUTE") return strftime(QStringLiteral("%M"), a0);
        if (name == u"SECOND") return strftime(QStringLiteral("%S"), a0);
        // Three days back and on to the next Thursday finds the Thursday of the same ISO week.
        // Monday 2024-12-30 goes to 12-27 and then to 2025-01-02, day 2 of the year, and (2 - 1) /
        // 7 + 1 gives week 1.
        if (name == u"WEEK")   // ISO week: the week of the Thursday of the date's week
            return QStringLiteral("((CAST(STRFTIME('%j', DATE(%1, '-3 days', 'weekday 4')) AS INTEGER) - 1) / 7 + 1)")
                .arg(a0);
        if (name == u"NOW" && args.isEmpty())
            return QStringLiteral("DATETIME('now', 'localtime')");
        if (name == u"CURDATE" && args.isEmpty())
            return QStringLiteral("DATE('now', 'localtime')");
        if (name == u"CURTIME" && args.isEmpty())
            return QStringLiteral("TIME('now', 'localtime')");
        // Both operands are bracketed because % binds more tightly than + and -: MOD(a + 1, 7)
        // would otherwise compute a + (1 % 7).
        if (name == u"MOD" && args.size() == 2)
            return QStringLiteral("((%1) % (%2))").arg(a0, args.at(1));
        if (name == u"CONVERT" && args.size() == 2) {
            switch (convertKind(args.at(1))) {
            case TConvertKind::Text: return QStringLiteral("CAST(%1 AS TEXT)").arg(a0);
            case TConvertKind::Integer: return QStringLiteral("CAST(%1 AS INTEGER)").arg(a0);
            case TConvertKind::Float: return QStringLiteral("CAST(%1 AS REAL)").arg(a0);
            // SQLite keeps a whole number cast to NUMERIC an integer, so a sum
            // divided by 60 would drop its fraction; REAL divides as a decimal does.
            case TConvertKind::Numeric: return QStringLiteral("CAST(%1 AS REAL)").arg(a0);
            case TConvertKind::Date: return QStringLiteral("DATE(%1)").arg(a0);
            case TConvertKind::Time: return QStringLiteral("TIME(%1)").arg(a0);
            case TConvertKind::DateTime: return QStringLiteral("DATETIME(%1)").arg(a0);
            // Leaves the switch and reaches the base class, which casts to the type as written.
            case TConvertKind::Other: break;
            }
        }
        return TKLSqlDialect::functionCall(name, args);
    }

protected:
    QString quoteNamePart(const QString &part) const override
    {
        // A quote within the name is doubled so that it does not end the quoted name early.
        return u'"' + QString(part).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    void limitTexts(int skip, int rows, QString &, QString &appended) const override
    {
        // SQLite accepts OFFSET only after a LIMIT, and a negative LIMIT means no bound: skip 20
        // without a row count gives " LIMIT -1 OFFSET 20".
        appended = QStringLiteral(" LIMIT %1").arg(rows > 0 ? rows : -1);
        if (skip > 0)
            appended += QStringLiteral(" OFFSET %1").arg(skip);
    }

private:
    static QString strftime(const QString &format, const QString &value)
    {
        return QStringLiteral("CAST(STRFTIME('%1', %2) AS INTEGER)").arg(format, value);
    }
};

// ANSI literals and OFFSET/FETCH paging: PostgreSQL, Firebird, Oracle and the fallback.
class TAnsiDialect : public TKLSqlDialect {
public:
    // Created without a type it is the generic dialect for unknown server codes; the derived
    // classes pass their own code.
    explicit TAnsiDialect(int type = kldbtUnknown) : TKLSqlDialect(type) {}
    QString qtDriverName() const override { return QString(); }
    QString dateLiteral(int y, int m, int d) const override
    {
        return QStringLiteral("DATE '") + isoDate(y, m, d) + u'\'';
    }
    QString timeLiteral(int h, int n, int s, int ms) const override
    {
        return QStringLiteral("TIME '") + isoTime(h, n, s, ms) + u'\'';
    }
    QString dateTimeLiteral(int y, int m, int d, int h, int n, int s, int ms) const override
    {
        return QStringLiteral("TIMESTAMP '") + isoDate(y, m, d) + u' ' + isoTime(h, n, s, ms) + u'\'';
    }

protected:
    QString quoteNamePart(const QString &part) const override
    {
        return u'"' + QString(part).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    void limitTexts(int skip, int rows, QString &, QString &appended) const override
    {
        // OFFSET has to stand before FETCH. Skip 20 and rows 10 give " OFFSET 20 ROWS FETCH NEXT
        // 10 ROWS ONLY", and rows 10 alone gives " FETCH FIRST 10 ROWS ONLY".
        if (skip > 0)
            appended = QStringLiteral(" OFFSET %1 ROWS").arg(skip);
        if (rows > 0)
            appended += QStringLiteral(" FETCH %1 %2 ROWS ONLY")
                            .arg(skip > 0 ? QStringLiteral("NEXT") : QStringLiteral("FIRST"))
                            .arg(rows);
    }
};

class TPostgreSQLDialect : public TAnsiDialect {
public:
    TPostgreSQLDialect() : TAnsiDialect(kldbtPostgreSQL) {}
    QString qtDriverName() const override { return QStringLiteral("QPSQL"); }
    // Unquoted names are folded to lower case by the server; the schema is written unquoted.
    QString foldIdentifier(const QString &name) const override { return name.toLower(); }
    QString booleanLiteral(bool value) const override
    {
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        if (name == u"LENGTH")
            return QStringLiteral("LENGTH(%1)").arg(joinArgs(args));
        if (name == u"LEFT" || name == u"RIGHT")
            return name + u'(' + joinArgs(args) + u')';
        if (name == u"SUBSTRING")
            return QStringLiteral("SUBSTR(%1)").arg(joinArgs(args));
        // EXTRACT does not return an integer on this server, so the parts are cast to behave like
        // the integer results of the other dialects. WEEK is the ISO week here.
        if (name == u"YEAR" || name == u"MONTH" || name == u"HOUR" || name == u"MINUTE" || name == u"WEEK")
            return QStringLiteral("CAST(EXTRACT(%1 FROM %2) AS INTEGER)").arg(name, a0);
        if (name == u"DAYOFMONTH")
            return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(a0);
        // ROUND with places exists for NUMERIC only.
        if (name == u"ROUND" && args.size() == 2)
            return QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(a0, args.at(1));
        // VARCHAR without a length takes text of any size here, so the bound of the ANSI form is
        // not needed. The other type families are left to the base class.
        if (name == u"CONVERT" && args.size() == 2 && convertKind(args.at(1)) == TConvertKind::Text)
            return QStringLiteral("CAST(%1 AS VARCHAR)").arg(a0);
        return TAnsiDialect::functionCall(name, args);
    }
    QString keySpanCondition(const QString &keyColumn, const QString &key, const QString &column,
                             const QString &from, const QString &next) const override
    {
        // Selects the same rows as the base form: while the key is equal, the row comparisons are
        // decided by the second column. Written as pairs, the bounds match the order of an index
        // over key and column.
        return QStringLiteral("(%1 = %2 and (%1, %3) >= (%2, %4) and (%1, %3) < (%2, %5))")
            .arg(keyColumn, key, column, from, next);
    }

protected:
    void limitTexts(int skip, int rows, QString &, QString &appended) const override
    {
        if (rows > 0)
            appended = QStringLiteral(" LIMIT %1").arg(rows);
        if (skip > 0)
            appended += QStringLiteral(" OFFSET %1").arg(skip);
    }
};

class TFirebirdDialect : public TAnsiDialect {
public:
    TFirebirdDialect() : TAnsiDialect(kldbtFirebird) {}
    QString qtDriverName() const override { return QStringLiteral("QIBASE"); }
    QString lockingSelect(const QString &columns, const QString &table, const QString &where) const override
    {
        // Firebird's explicit row lock is written WITH LOCK and takes the place of FOR UPDATE.
        return QStringLiteral("select %1 from %2 where %3 with lock").arg(columns, table, where);
    }
    // Firebird 3 names have at most 31 bytes.
    int identifierLimit() const override { return 31; }
    // Unquoted names are stored in upper case.
    QString foldIdentifier(const QString &name) const override { return name.toUpper(); }
    QString booleanLiteral(bool value) const override
    {
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        if (name == u"LEFT" || name == u"RIGHT")
            return name + u'(' + joinArgs(args) + u')';
        if (name == u"CONVERT" && args.size() == 2 && convertKind(args.at(1)) == TConvertKind::Text)
            return QStringLiteral("CAST(%1 AS VARCHAR(8191))").arg(a0);   // the longest UTF8 VARCHAR
        return TAnsiDialect::functionCall(name, args);
    }
    QString typedTextParameters(const QString &sql, const QList<QPair<QString, qsizetype>> &texts) const override
    {
        if (texts.isEmpty())
            return sql;
        // The type holds the text bound and is one of a few steps, so that the
        // statements stay few and the message of a read with many keys small:
        // a key fits the first; 8191 is the longest UTF8 VARCHAR, a longer text
        // can only be a text BLOB.
        const auto typeFor = [](qsizetype length) {
            // The first step that holds the length wins: 36 gives VARCHAR(38), 100 gives
            // VARCHAR(255), and 9000 passes the last step and becomes a BLOB. The list has to stay
            // in ascending order.
            for (const int size : {38, 80, 255, 1024, 4096, 8191})
                if (length <= size)
                    return QStringLiteral("VARCHAR(%1)").arg(size);
            return QStringLiteral("BLOB SUB_TYPE TEXT");
        };
        // Keys are folded because parameter names are matched in any case. When a name is listed
        // twice, the later length decides.
        QHash<QString, QString> typeOf;
        for (const auto &[name, length] : texts)
            typeOf.insert(name.toLower(), typeFor(length));
        // A parameter is ":name" (any case) not following a letter, digit, "_"
        // or ":" and not followed by a letter, digit or "_". A scan rather
        // than a regular expression: this runs for every read with a text
        // parameter, and building the expression cost more than the read.
        const auto wordChar = [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        };
        // Runs on the unquoted stretches only, so a colon in a literal such as '14:07' is not seen
        // as a parameter.
        return KLDBMapUnquoted(sql, [&](const QString &part) -> QString {
            QString typed;
            qsizetype done = 0;
            const QStringView text(part);
            for (qsizetype at = text.indexOf(u':'); at >= 0; at = text.indexOf(u':', at + 1)) {
                // A colon behind a word character or another colon starts no parameter. In "a::b"
                // the first is refused for the a before it and the second for the first.
                if (at > 0 && (wordChar(text[at - 1]) || text[at - 1] == u':'))
                    continue;
                // The whole word after the colon names the parameter: one
                // look-up a parameter, whatever the number of texts bound.
                qsizetype end = at + 1;
                while (end < text.size() && wordChar(text[end]))
                    ++end;
                // A colon with no word behind it is left as it is.
                if (end == at + 1)
                    continue;
                const auto type = typeOf.constFind(text.mid(at + 1, end - at - 1).toString().toLower());
                // The word is compared whole, so a bound text "key" does not touch ":key2". A
                // parameter that is not in the list, such as a number, stays uncast.
                if (type == typeOf.cend())
                    continue;
                // Copies the text since the last replacement, then the cast around the parameter
                // in its original spelling: "a = :Key" becomes "a = CAST(:Key AS VARCHAR(38))" for
                // a text of 36 characters.
                typed += text.mid(done, at - done);
                typed += QStringLiteral("CAST(%1 AS %2)").arg(text.mid(at, end - at), *type);
                done = end;
                // The loop searches from at + 1, so the scan goes on directly behind the
                // parameter.
                at = end - 1;
            }
            // With no replacement made, done is still 0 and the stretch comes back unchanged.
            return typed + text.mid(done);
        });
    }

protected:
    const QHash<QString, QString> &shortColumnNames() const override
    {
        // The long name has 32 characters, one more than identifierLimit allows, and the shorter
        // one has 30. Keys must be in lower case, the form in which columnWord and columnName look
        // them up.
        static const QHash<QString, QString> names = {
            {QStringLiteral("vacationdaysentitlementfirstyear"), QStringLiteral("vacationdaysentitlement1styear")},
        };
        return names;
    }
    // users.admin and the parameter columns of the user parameters and the
    // update log: words Firebird 3 reserves.
    const QSet<QString> &reservedColumnNames() const override
    {
        // Lower case is required here as well. An entry makes the expander quote each bare
        // occurrence of the word that is not a parameter, including one used as an alias or a
        // table name, so additions reach beyond the column meant.
        static const QSet<QString> names = {QStringLiteral("admin"), QStringLiteral("parameter")};
        return names;
    }
};

class TOracleDialect : public TAnsiDialect {
public:
    TOracleDialect() : TAnsiDialect(kldbtOracle) {}
    QString qtDriverName() const override { return QString(); }   // no Qt driver here
    QString foldIdentifier(const QString &name) const override { return name.toUpper(); }
    QString timeLiteral(int h, int n, int s, int) const override
    {
        // Oracle has no type for a time of day; the value is built as a DATE, which holds whole
        // seconds, so the milliseconds are dropped.
        return QStringLiteral("TO_DATE('%1', 'HH24:MI:SS')").arg(isoTime(h, n, s, 0));
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        if (name == u"IFNULL")
            return QStringLiteral("NVL(%1)").arg(joinArgs(args));
        if (name == u"LENGTH")
            return QStringLiteral("LENGTH(%1)").arg(joinArgs(args));
        if (name == u"LEFT" && args.size() == 2)
            return QStringLiteral("SUBSTR(%1, 1, %2)").arg(a0, args.at(1));
        if (name == u"RIGHT" && args.size() == 2)
            return QStringLiteral("SUBSTR(%1, -(%2))").arg(a0, args.at(1));
        if (name == u"SUBSTRING")
            return QStringLiteral("SUBSTR(%1)").arg(joinArgs(args));
        // Oracle's EXTRACT does not take hour, minute or second from a DATE, so these parts go
        // through TO_CHAR. Year, month and day are left to the ANSI form, which does work there.
        if (name == u"HOUR") return toNumber(a0, QStringLiteral("HH24"));
        if (name == u"MINUTE") return toNumber(a0, QStringLiteral("MI"));
        if (name == u"SECOND") return toNumber(a0, QStringLiteral("SS"));
        if (name == u"WEEK") return toNumber(a0, QStringLiteral("IW"));
        if (name == u"NOW" && args.isEmpty())
            return QStringLiteral("SYSDATE");
        if (name == u"CURDATE" && args.isEmpty())
            return QStringLiteral("TRUNC(SYSDATE)");
        if (name == u"CURTIME" && args.isEmpty())
            return QStringLiteral("SYSDATE");
        // TO_CHAR avoids the fixed length of the ANSI cast, whose 8000 characters exceed Oracle's
        // standard VARCHAR2 limit.
        if (name == u"CONVERT" && args.size() == 2 && convertKind(args.at(1)) == TConvertKind::Text)
            return QStringLiteral("TO_CHAR(%1)").arg(a0);
        if (name == u"CONVERT" && args.size() == 2 && convertKind(args.at(1)) == TConvertKind::Float)
            return QStringLiteral("CAST(%1 AS FLOAT)").arg(a0);
        return TAnsiDialect::functionCall(name, args);
    }

private:
    static QString toNumber(const QString &value, const QString &format)
    {
        return QStringLiteral("TO_NUMBER(TO_CHAR(%1, '%2'))").arg(value, format);
    }
};

class TMySQLDialect : public TKLSqlDialect {
public:
    TMySQLDialect() : TKLSqlDialect(kldbtMySQL) {}
    QString qtDriverName() const override { return QStringLiteral("QMYSQL"); }
    QString dateLiteral(int y, int m, int d) const override
    {
        return QStringLiteral("DATE '") + isoDate(y, m, d) + u'\'';
    }
    QString timeLiteral(int h, int n, int s, int ms) const override
    {
        return QStringLiteral("TIME '") + isoTime(h, n, s, ms) + u'\'';
    }
    QString dateTimeLiteral(int y, int m, int d, int h, int n, int s, int ms) const override
    {
        return QStringLiteral("TIMESTAMP '") + isoDate(y, m, d) + u' ' + isoTime(h, n, s, ms) + u'\'';
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        // These names exist on the server with the same meaning. LENGTH is deliberately absent:
        // MySQL's LENGTH counts bytes, so the base class writes CHAR_LENGTH, which counts
        // characters.
        if (name == u"IFNULL" || name == u"CONCAT" || name == u"LEFT" || name == u"RIGHT" || name == u"SUBSTRING"
            || name == u"YEAR" || name == u"MONTH" || name == u"DAYOFMONTH" || name == u"HOUR"
            || name == u"MINUTE" || name == u"SECOND" || name == u"NOW" || name == u"CURDATE"
            || name == u"CURTIME")
            return name + u'(' + joinArgs(args) + u')';
        if (name == u"WEEK" && args.size() == 1)
            return QStringLiteral("WEEK(%1, 3)").arg(a0);   // ISO weeks, as on the other servers
        if (name == u"CONVERT" && args.size() == 2) {
            switch (convertKind(args.at(1))) {
            // MySQL casts to CHAR and SIGNED where other servers take VARCHAR and INTEGER, hence a
            // full set of its own.
            case TConvertKind::Text: return QStringLiteral("CAST(%1 AS CHAR)").arg(a0);
            case TConvertKind::Integer: return QStringLiteral("CAST(%1 AS SIGNED)").arg(a0);
            case TConvertKind::Float: return QStringLiteral("CAST(%1 AS DOUBLE)").arg(a0);
            case TConvertKind::Numeric: return QStringLiteral("CAST(%1 AS DECIMAL(18,4))").arg(a0);
            case TConvertKind::Date: return QStringLiteral("CAST(%1 AS DATE)").arg(a0);
            case TConvertKind::Time: return QStringLiteral("CAST(%1 AS TIME)").arg(a0);
            case TConvertKind::DateTime: return QStringLiteral("CAST(%1 AS DATETIME)").arg(a0);
            case TConvertKind::Other: break;
            }
        }
        return TKLSqlDialect::functionCall(name, args);
    }

protected:
    QString quoteNamePart(const QString &part) const override
    {
        // MySQL quotes names with backticks by default; double quotes would make the name a string
        // literal there.
        return u'`' + QString(part).replace(u'`', QStringLiteral("``")) + u'`';
    }
    void limitTexts(int skip, int rows, QString &, QString &appended) const override
    {
        // MySQL has no OFFSET without LIMIT: the largest row count stands for "all".
        const QString count = rows > 0 ? QString::number(rows) : QStringLiteral("18446744073709551615");
        appended = QStringLiteral(" LIMIT %1").arg(count);
        if (skip > 0)
            appended += QStringLiteral(" OFFSET %1").arg(skip);
    }
};

class TMSSQLDialect : public TKLSqlDialect {
public:
    TMSSQLDialect() : TKLSqlDialect(kldbtMSSQL) {}
    QString qtDriverName() const override { return QStringLiteral("QODBC"); }
    QString lockingSelect(const QString &columns, const QString &table, const QString &where) const override
    {
        // The lock is a table hint, so it has to follow the table's name directly instead of
        // closing the statement.
        return QStringLiteral("select %1 from %2 with (updlock, rowlock) where %3").arg(columns, table, where);
    }
    // The ODBC escapes are the server's own language-independent literals.
    QString dateLiteral(int y, int m, int d) const override
    {
        // These braces remain in the final text, as the output of an expansion is not scanned
        // again. A second expansion would do no harm: the quotes are stripped when the body is
        // read, and the same literal is written once more.
        return QStringLiteral("{d '") + isoDate(y, m, d) + QStringLiteral("'}");
    }
    QString timeLiteral(int h, int n, int s, int ms) const override
    {
        return QStringLiteral("{t '") + isoTime(h, n, s, ms) + QStringLiteral("'}");
    }
    QString dateTimeLiteral(int y, int m, int d, int h, int n, int s, int ms) const override
    {
        return QStringLiteral("{ts '") + isoDate(y, m, d) + u' ' + isoTime(h, n, s, ms) + QStringLiteral("'}");
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        if (name == u"IFNULL")
            return QStringLiteral("ISNULL(%1)").arg(joinArgs(args));
        if (name == u"LENGTH")
            return QStringLiteral("LEN(%1)").arg(joinArgs(args));
        // The server version need not know ||, so texts are joined with +, in brackets when there
        // are several.
        if (name == u"CONCAT")
            return joinedWith(args, QStringLiteral(" + "));
        if (name == u"LEFT" || name == u"RIGHT" || name == u"YEAR" || name == u"MONTH")
            return name + u'(' + joinArgs(args) + u')';
        // SUBSTRING needs a length on this server. The length of the whole text is enough from any
        // start, since reading past the end just returns what is left.
        if (name == u"SUBSTRING" && args.size() == 2)
            return QStringLiteral("SUBSTRING(%1, %2, LEN(%1))").arg(a0, args.at(1));
        if (name == u"SUBSTRING")
            return QStringLiteral("SUBSTRING(%1)").arg(joinArgs(args));
        if (name == u"DAYOFMONTH")
            return QStringLiteral("DAY(%1)").arg(a0);
        if (name == u"HOUR") return datePart(QStringLiteral("hour"), a0);
        if (name == u"MINUTE") return datePart(QStringLiteral("minute"), a0);
        if (name == u"SECOND") return datePart(QStringLiteral("second"), a0);
        // The ISO part is named explicitly because the plain week part depends on the session's
        // first day of the week.
        if (name == u"WEEK") return datePart(QStringLiteral("iso_week"), a0);
        if (name == u"NOW" && args.isEmpty())
            return QStringLiteral("GETDATE()");
        if (name == u"CURDATE" && args.isEmpty())
            return QStringLiteral("CAST(GETDATE() AS DATE)");
        if (name == u"CURTIME" && args.isEmpty())
            return QStringLiteral("CAST(GETDATE() AS TIME)");
        // ROUND demands the number of places here, so a call with one argument rounds to 0 places.
        if (name == u"ROUND" && args.size() == 1)
            return QStringLiteral("ROUND(%1, 0)").arg(a0);
        if (name == u"MOD" && args.size() == 2)
            return QStringLiteral("((%1) % (%2))").arg(a0, args.at(1));
        if (name == u"CONVERT" && args.size() == 2) {
            switch (convertKind(args.at(1))) {
            case TConvertKind::Text: return QStringLiteral("CONVERT(NVARCHAR(MAX), %1)").arg(a0);
            case TConvertKind::Integer: return QStringLiteral("CONVERT(INT, %1)").arg(a0);
            case TConvertKind::Float: return QStringLiteral("CONVERT(FLOAT, %1)").arg(a0);
            case TConvertKind::Numeric: return QStringLiteral("CONVERT(DECIMAL(18,4), %1)").arg(a0);
            case TConvertKind::Date: return QStringLiteral("CONVERT(DATE, %1)").arg(a0);
            case TConvertKind::Time: return QStringLiteral("CONVERT(TIME, %1)").arg(a0);
            case TConvertKind::DateTime: return QStringLiteral("CONVERT(DATETIME, %1)").arg(a0);
            case TConvertKind::Other: break;
            }
        }
        return TKLSqlDialect::functionCall(name, args);
    }
    QString pagedSql(const QString &sql, int skip, int rows, int *clientSkip) const override
    {
        if (clientSkip)
            *clientSkip = 0;
        if (skip <= 0 && rows <= 0)
            return sql;
        // Without rows to skip TOP is enough and needs no ORDER BY. The row count is positive at
        // this point, because the case of neither count being given has already returned.
        if (skip <= 0)
            return insertAtSelect(sql, QStringLiteral("TOP %1").arg(rows));
        // OFFSET needs an ORDER BY; without one any order will do.
        QString clause;
        if (!hasTopLevelOrderBy(sql))
            clause = QStringLiteral(" ORDER BY (SELECT NULL)");
        QString inPlace, appended;
        limitTexts(skip, std::max(rows, 0), inPlace, appended);
        // With skip 20 and rows 10, "select a from t" becomes "select a from t ORDER BY (SELECT
        // NULL) OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY". The in-place text stays empty because
        // skip is positive.
        return appendClause(sql, clause + appended);
    }

protected:
    QString quoteNamePart(const QString &part) const override
    {
        return u'[' + QString(part).replace(u']', QStringLiteral("]]")) + u']';
    }
    void limitTexts(int skip, int rows, QString &inPlace, QString &appended) const override
    {
        // Also serves the {LIMIT(...)} escape, where TOP appears at the position of the escape;
        // for this server it must therefore stand right after SELECT. With a skip count the clause
        // goes to the end, and the statement has to bring its own ORDER BY, which pagedSql adds by
        // itself.
        if (skip <= 0) {
            inPlace = QStringLiteral("TOP %1").arg(rows);
            return;
        }
        appended = QStringLiteral(" OFFSET %1 ROWS").arg(skip);
        if (rows > 0)
            appended += QStringLiteral(" FETCH NEXT %1 ROWS ONLY").arg(rows);
    }

private:
    static QString datePart(const QString &part, const QString &value)
    {
        return QStringLiteral("DATEPART(%1, %2)").arg(part, value);
    }
};

class TMSAccessDialect : public TKLSqlDialect {
public:
    TMSAccessDialect() : TKLSqlDialect(kldbtMSAccess) {}
    QString qtDriverName() const override { return QStringLiteral("QODBC"); }
    // Jet SQL has no clause that locks the rows read, so there is no statement to return.
    QString lockingSelect(const QString &, const QString &, const QString &) const override { return QString(); }
    QString booleanLiteral(bool value) const override
    {
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    // Jet keeps whole seconds only.
    QString dateLiteral(int y, int m, int d) const override { return u'#' + isoDate(y, m, d) + u'#'; }
    // Date and time literals stand between # marks, and the milliseconds parameter is ignored.
    QString timeLiteral(int h, int n, int s, int) const override { return u'#' + isoTime(h, n, s, 0) + u'#'; }
    QString dateTimeLiteral(int y, int m, int d, int h, int n, int s, int) const override
    {
        return u'#' + isoDate(y, m, d) + u' ' + isoTime(h, n, s, 0) + u'#';
    }
    QString functionCall(const QString &name, const QStringList &args) const override
    {
        const QString a0 = arg(args, 0);
        if (name == u"UCASE" || name == u"LCASE" || name == u"LEFT" || name == u"RIGHT" || name == u"YEAR"
            || name == u"MONTH" || name == u"HOUR" || name == u"MINUTE" || name == u"SECOND"
            || name == u"ROUND")
            return name + u'(' + joinArgs(args) + u')';
        // Written out with IS NULL, so the first argument appears twice in the text and is
        // evaluated accordingly.
        if (name == u"IFNULL" && args.size() == 2)
            return QStringLiteral("IIF(%1 IS NULL, %2, %1)").arg(a0, args.at(1));
        if (name == u"LENGTH")
            return QStringLiteral("LEN(%1)").arg(joinArgs(args));
        if (name == u"CONCAT")
            return joinedWith(args, QStringLiteral(" + "));
        if (name == u"SUBSTRING")
            return QStringLiteral("MID(%1)").arg(joinArgs(args));
        if (name == u"DAYOFMONTH")
            return QStringLiteral("DAY(%1)").arg(a0);
        // The two numbers mean weeks that begin on Monday and a first week with at least four
        // days, which is the ISO rule.
        if (name == u"WEEK")
            return QStringLiteral("DATEPART('ww', %1, 2, 2)").arg(a0);
        if (name == u"NOW" && args.isEmpty())
            return QStringLiteral("NOW()");
        if (name == u"CURDATE" && args.isEmpty())
            return QStringLiteral("DATE()");
        if (name == u"CURTIME" && args.isEmpty())
            return QStringLiteral("TIME()");
        if (name == u"MOD" && args.size() == 2)
            return QStringLiteral("((%1) MOD (%2))").arg(a0, args.at(1));
        if (name == u"IIF")
            return QStringLiteral("IIF(%1)").arg(joinArgs(args));
        if (name == u"CONVERT" && args.size() == 2) {
            switch (convertKind(args.at(1))) {
            case TConvertKind::Text: return QStringLiteral("CSTR(%1)").arg(a0);
            case TConvertKind::Integer: return QStringLiteral("CLNG(%1)").arg(a0);
            case TConvertKind::Float: return QStringLiteral("CDBL(%1)").arg(a0);
            case TConvertKind::Numeric: return QStringLiteral("CCUR(%1)").arg(a0);
            // One conversion serves the three families, because Access keeps dates and times in a
            // single type.
            case TConvertKind::Date:
            case TConvertKind::Time:
            case TConvertKind::DateTime: return QStringLiteral("CDATE(%1)").arg(a0);
            case TConvertKind::Other: break;
            }
        }
        return TKLSqlDialect::functionCall(name, args);
    }
    QString pagedSql(const QString &sql, int skip, int rows, int *clientSkip) const override
    {
        // Jet cannot skip rows: read skip + rows and let the caller drop the first ones.
        if (clientSkip)
            *clientSkip = std::max(skip, 0);
        // Without a row count the statement stays as it is, and the caller still drops the first
        // rows by the count set above.
        if (rows <= 0)
            return sql;
        // Skip 20 and rows 10 read TOP 30 and leave 20 to the caller. The sum is formed in 64
        // bits, so two large counts do not overflow an int.
        return insertAtSelect(sql, QStringLiteral("TOP %1").arg(qint64(std::max(skip, 0)) + rows));
    }

protected:
    QString quoteNamePart(const QString &part) const override
    {
        return u'[' + QString(part).replace(u']', QStringLiteral("]]")) + u']';
    }
    void limitTexts(int skip, int rows, QString &inPlace, QString &) const override
    {
        // Jet has no clause for the end of a statement, so the appended text is left alone and the
        // limit stands where the escape was.
        inPlace = QStringLiteral("TOP %1").arg(qint64(skip) + rows);
    }
};

} // namespace

const TKLSqlDialect &KLDBSqlDialect(int databaseType)
{
    // Built once on the first call, and the same objects are returned from then on, so references
    // to them and to their name tables stay valid between calls. They are constant and hold no
    // state of a statement.
    static const TMSAccessDialect msAccess;
    static const TMSSQLDialect msSQL;
    static const TMySQLDialect mySQL;
    static const TSQLiteDialect sqlite;
    static const TOracleDialect oracle;
    static const TFirebirdDialect firebird;
    static const TPostgreSQLDialect postgreSQL;
    static const TAnsiDialect generic;
    switch (databaseType) {
    case kldbtMSAccess: return msAccess;
    case kldbtMSSQL: return msSQL;
    case kldbtMySQL: return mySQL;
    case kldbtSQLite: return sqlite;
    case kldbtOracle: return oracle;
    case kldbtFirebird: return firebird;
    case kldbtPostgreSQL: return postgreSQL;
    // A code without a dialect of its own gets the ANSI forms instead of an error; its
    // qtDriverName() is empty.
    default: return generic;
    }
}

} // namespace kl
