/*
 * Supplies the rows a report reads, either appended by program code or fetched by a query, and
 * answers field lookups on the current record the same way for both. Before a query runs, its
 * macros are expanded and the resulting text is reduced to a skeleton, cut into tokens and
 * accepted only if it reads as one SELECT. Open then binds the parameters, reads inside a
 * read-only run and copies the whole result into memory. Parameters therefore have to be set
 * before Open, and any failure leaves the data set empty with a message.
 */
#include "kl_reportdata.h"

#include "kladconnection.h"
#include "kladquery.h"
#include "readonlytransaction.h"
#include "sqlmacros.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kl::report {

namespace {

// Field names match without regard to case; with duplicates the first column wins. -1 means not
// found.
int indexOfName(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// False means only that the field does not exist. A known field with no current row, or a row too
// short for it, still returns true with an empty value.
bool rowValue(const QStringList &fields, const QList<QList<TVariant>> &rows, int row, const QString &field,
              TVariant &value)
{
    const int index = indexOfName(fields, field);
    if (index < 0)
        return false;
    // Cleared first so that a value left over from the caller's previous lookup cannot show
    // through.
    value = TVariant();
    if (row >= 0 && row < rows.size() && index < rows[row].size())
        value = rows[row][index];
    return true;
}

// The statement as its words see it: comments dropped, every quoted text or
// quoted name replaced by one blank-free placeholder, upper case.
QString skeletonOf(const QString &sql, bool *unterminated)
{
    QString out;
    *unterminated = false;
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // The loop stops on the line break and the for loop steps over it. The blank added instead
        // keeps the words on both sides apart.
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
            out += u' ';
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (end < 0) {
                *unterminated = true;
                return out;
            }
            i = end + 1;
            out += u' ';
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            int j = i + 1;
            for (;; ++j) {
                if (j >= n) {
                    *unterminated = true;
                    return out;
                }
                if (sql[j] == c) {
                    // A doubled quote is an escaped one and stays inside the text: 'it''s' is one
                    // literal, not two.
                    if (j + 1 < n && sql[j + 1] == c) {
                        ++j;
                        continue;
                    }
                    break;
                }
            }
            // The placeholder keeps quoted content out of the later checks, so a semicolon or a
            // keyword inside a literal does not count. Its surrounding blanks make it a token of
            // its own.
            out += c == u'\'' ? QStringLiteral(" 'X' ") : QStringLiteral(" \"X\" ");
            i = j;
            continue;
        }
        out += c.toUpper();
    }
    return out;
}

// Splits the skeleton into words and single punctuation characters.
QStringList tokensOf(const QString &skeleton)
{
    QStringList tokens;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty())
            tokens << word;
        word.clear();
    };
    for (const QChar c : skeleton) {
        // Quote characters count as part of a word so that the placeholder 'X' stays one token and
        // is never taken for a bare name.
        if (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#' || c == u'\'' || c == u'"') {
            word += c;
        } else {
            flush();
            if (!c.isSpace())
                tokens << QString(c);
        }
    }
    // The last word has no separator behind it and would be lost without this.
    flush();
    return tokens;
}

// The index after the parenthesis group that starts at `open`; -1 when unbalanced.
int afterGroup(const QStringList &tokens, int open)
{
    // For the tokens ( a ( b ) ) starting at 0, the depth returns to zero at index 5 and the
    // result is 6. Callers find the closing parenthesis at result - 1.
    int depth = 0;
    for (int i = open; i < tokens.size(); ++i) {
        if (tokens[i] == u'(')
            ++depth;
        else if (tokens[i] == u')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

// Declared ahead because the two checks call each other: a WITH holds queries, and a query may
// begin with WITH.
bool isSelectAt(const QStringList &tokens, int from, int to);

// WITH [RECURSIVE] name [(columns)] AS [[NOT] MATERIALIZED] (query) [, ...] SELECT ...
bool isWithSelectAt(const QStringList &tokens, int from, int to)
{
    int i = from + 1;
    if (i < to && tokens[i] == QLatin1String("RECURSIVE"))
        ++i;
    for (;;) {
        // A name must stand here; a parenthesis or comma in its place means the statement is
        // malformed.
        if (i >= to || tokens[i] == u'(' || tokens[i] == u',')
            return false;
        ++i;   // the name
        if (i < to && tokens[i] == u'(') {
            i = afterGroup(tokens, i);
            if (i < 0)
                return false;
        }
        if (i >= to || tokens[i] != QLatin1String("AS"))
            return false;
        ++i;
        if (i < to && tokens[i] == QLatin1String("NOT"))
            ++i;
        if (i < to && tokens[i] == QLatin1String("MATERIALIZED"))
            ++i;
        if (i >= to || tokens[i] != u'(')
            return false;
        const int end = afterGroup(tokens, i);
        // The part between the parentheses must be a query itself, so "WITH x AS (DELETE ...)
        // SELECT ..." is refused although it ends in a SELECT. The limit on end keeps a nested
        // WITH within its own group.
        if (end < 0 || end > to || !isSelectAt(tokens, i + 1, end - 1))
            return false;
        i = end;
        if (i < to && tokens[i] == u',') {
            ++i;
            continue;
        }
        break;
    }
    // What follows the last named query decides too: after the list, an UPDATE or INSERT, or
    // nothing at all, gives false.
    return isSelectAt(tokens, i, to);
}

// The tokens [from, to) are one query: SELECT ..., WITH ... SELECT, or such a
// query in parentheses.
bool isSelectAt(const QStringList &tokens, int from, int to)
{
    // Covers an empty statement, empty parentheses and a WITH without a main query.
    if (from >= to)
        return false;
    if (tokens[from] == u'(') {
        const int end = afterGroup(tokens, from);
        // "(select ...) union select ..." counts by its first query.
        return end > 0 && end <= to && isSelectAt(tokens, from + 1, end - 1);
    }
    if (tokens[from] == QLatin1String("SELECT"))
        return true;
    if (tokens[from] == QLatin1String("WITH"))
        return isWithSelectAt(tokens, from, to);
    return false;
}

// A column value typed as the report shows it; empty for NULL.
TVariant fieldValue(TKLField &field)
{
    // Tested before any conversion, so NULL stays distinct from 0 and from an empty text.
    if (field.IsNull())
        return TVariant();
    // Dates are asked of the field itself, before the switch, which has no case for them and would
    // turn them into text.
    if (field.IsDateTimeField())
        return TVariant(field.AsDateTime());
    switch (field.Value().metaType().id()) {
    case QMetaType::Bool:
        return TVariant(field.AsBoolean());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // All integer widths are widened to one 64-bit kind, so expressions need not tell them
        // apart.
        return TVariant(field.AsLargeInt());
    case QMetaType::Double:
    case QMetaType::Float:
        return TVariant(field.AsFloat());
    default:
        return TVariant(field.AsString());
    }
}

QVariant toQVariant(const TVariant &value)
{
    switch (value.kind()) {
    case TVarKind::Empty:
        // An empty value becomes an invalid QVariant, Qt's usual form for NULL, rather than an
        // empty text.
        return QVariant();
    case TVarKind::Boolean:
        return QVariant(value.toBool());
    case TVarKind::Single:
    case TVarKind::Double:
    case TVarKind::Currency:
        return QVariant(value.toDouble());
    case TVarKind::Date:
        return QVariant(value.toDateTime().toQDateTime());
    default:
        // The integer kinds are caught here by predicate instead of being listed as cases; what is
        // left is passed as text.
        if (value.isIntegerKind())
            return QVariant(value.toInt64());
        return QVariant(value.toString());
    }
}

// A text "{d yyyy-mm-dd}" stands for that day; anything else is itself.
TVariant dayOfDateText(const TVariant &value)
{
    // Only text can carry the date form; numbers and real dates pass through untouched.
    if (value.kind() != TVarKind::String && value.kind() != TVarKind::UString && value.kind() != TVarKind::OleStr)
        return value;
    static const QRegularExpression form(QStringLiteral("^\\{d (\\d{4})-(\\d{2})-(\\d{2})\\}$"));
    const QRegularExpressionMatch m = form.match(value.toString().trimmed());
    TDateTime day;
    // The pattern checks digits only, so TryEncodeDate decides whether the day exists: "{d
    // 2024-02-29}" becomes a date, "{d 2024-02-30}" stays the text it was.
    if (!m.hasMatch() || !TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), day))
        return value;
    return TVariant(day);
}

} // namespace

bool TKLReportDataSet::HasField(const QString &field) const
{
    return indexOfName(FieldNames(), field) >= 0;
}

TKLBoundDataSet::TKLBoundDataSet(const QString &name, const QStringList &fields)
    : TKLReportDataSet(name), m_fields(fields)
{
}

bool TKLBoundDataSet::Value(const QString &field, TVariant &value) const
{
    return rowValue(m_fields, m_rows, RecNo(), field, value);
}

void TKLBoundDataSet::AppendRow(const QList<TVariant> &values)
{
    // Rows are brought to exactly the field count: with three fields, a fourth value is dropped
    // and a missing third becomes empty. Column indexes are thus valid in every stored row.
    QList<TVariant> row = values.mid(0, m_fields.size());
    while (row.size() < m_fields.size())
        row << TVariant();
    m_rows << row;
}

bool KLReportQueryIsSelect(const QString &sql)
{
    bool unterminated = false;
    const QString skeleton = skeletonOf(sql, &unterminated);
    // Once a quote or block comment runs to the end, the skeleton is incomplete and cannot be
    // judged, so the statement is refused.
    if (unterminated)
        return false;
    QStringList tokens = tokensOf(skeleton);
    // One closing semicolon is tolerated. Any other left after it means more than one statement,
    // so "select 1;;" is refused as well.
    if (!tokens.isEmpty() && tokens.last() == u';')
        tokens.removeLast();
    if (tokens.contains(QStringLiteral(";")))
        return false;
    return isSelectAt(tokens, 0, int(tokens.size()));
}

TKLQueryDataSet::TKLQueryDataSet(const QString &name, const QString &sql) : TKLReportDataSet(name), m_sql(sql) {}

void TKLQueryDataSet::SetParameter(const QString &name, const TVariant &value)
{
    // Converted on the way in, so a date text from either setter reaches the query as a date.
    m_parameters.insert(name, dayOfDateText(value));
}

void TKLQueryDataSet::SetParameters(const QList<QPair<QString, QVariant>> &values)
{
    for (const auto &[name, v] : values) {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short: SetParameter(name, TVariant::fromInteger(v.toInt())); break;
        case QMetaType::Bool: SetParameter(name, TVariant::fromBoolean(v.toBool())); break;
        case QMetaType::Double: SetParameter(name, TVariant::fromDouble(v.toDouble())); break;
        case QMetaType::QDateTime:
            SetParameter(name, TVariant::fromDateTime(TDateTime::fromQDateTime(v.toDateTime())));
            break;
        // Remaining types travel as text, where SetParameter still recognises the "{d ...}" form.
        default: SetParameter(name, TVariant(v.toString())); break;
        }
    }
}

bool TKLQueryDataSet::Value(const QString &field, TVariant &value) const
{
    return rowValue(m_fields, m_rows, RecNo(), field, value);
}

bool TKLQueryDataSet::Open(TKLADConnection *connection, QString *error)
{
    // The previous result goes first and the position returns to the start, so reopening never
    // mixes old and new rows, and an early failure leaves nothing behind.
    m_fields.clear();
    m_rows.clear();
    First();
    const auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    TKLADConnection *adc = connection ? connection : KLDBMainConnection();
    // Macros are expanded before the check so that it judges the very text sent to the database.
    // Without a connection the main SQL context serves, which lets an unsuitable query be reported
    // as such even then.
    const QString sql = KLDBExpandMacros(m_sql, adc ? adc->SqlContext() : KLDBMainSqlContext());
    if (!KLReportQueryIsSelect(sql))
        return fail(QStringLiteral("Die Abfrage der Datenmenge \"%1\" wird nicht ausgeführt: ein Bericht darf nur "
                                   "mit einer einzelnen SELECT-Abfrage lesen.")
                        .arg(Name()));
    if (!adc)
        return fail(QStringLiteral("Die Datenmenge \"%1\" kann nicht geöffnet werden: keine Datenbankverbindung.")
                        .arg(Name()));
    try {
        TKLADQuery query(adc);
        query.SetSQL(sql);
        // Values are bound as parameters and not written into the SQL, so quotes in them need no
        // escaping.
        for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it)
            query.SetParam(it.key(), toQVariant(it.value()));
        KLDBRunReadOnly(*adc, [&] {
            query.Open();
            // The column names come from the result and are known only after the query is open.
            m_fields = query.FieldNames();
            // Every row is copied, so once Open returns, lookups need neither the query nor the
            // connection.
            for (query.First(); !query.Eof(); query.Next()) {
                QList<TVariant> row;
                row.reserve(query.FieldCount());
                for (int i = 0; i < query.FieldCount(); ++i)
                    row << fieldValue(query.Fields(i));
                m_rows << row;
            }
        });
    } catch (const Exception &e) {
        // The error may come midway through the rows; a partial result must not be printed as if
        // it were complete.
        m_fields.clear();
        m_rows.clear();
        return fail(QStringLiteral("Die Datenmenge \"%1\" kann nicht geöffnet werden: %2").arg(Name(), e.message()));
    } catch (const std::exception &e) {
        m_fields.clear();
        m_rows.clear();
        return fail(QStringLiteral("Die Datenmenge \"%1\" kann nicht geöffnet werden: %2")
                        .arg(Name(), QString::fromUtf8(e.what())));
    }
    return true;
}

} // namespace kl::report
