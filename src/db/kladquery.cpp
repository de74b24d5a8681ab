/*
 * Runs SQL texts over a TKLADConnection and shows the result as a dataset with cursor, fields and
 * edit buffer. KLDBOpenQuery expands the macros and passes the text to Open, which applies
 * escapes, paging and parameters, executes it and then copies the rows into m_rows or keeps the
 * statement as a forward-only stream. A field knows its query and column index, so its value comes
 * through currentValue, which picks stream, edit buffer or current row. Edit or Append fill the
 * edit buffer, SetValue marks changed columns, and Post sends these as one insert or update. The
 * free functions below wrap this for single values, yes-no questions and lists.
 */
#include "kladquery.h"
#include "klfieldtext.h"

#include "dbexec.h"
#include "klfuncs_log.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include "cmdline.h"
#include "datefunc.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace kl {

// Number of TKLADQuery objects alive: raised in the default constructor, which the other
// constructors delegate to, and lowered in the destructor. It is atomic because queries may be
// made and freed on different threads.
std::atomic<int> KLDBLiveQueryCount{0};

namespace {

const QString kDbErrorCaption = QStringLiteral("Datenbankfehler");

void showDbError(const QString &text)
{
    TNotification n;
    n.caption = kDbErrorCaption;
    n.text = text;
    n.type = TMsgDlgType::mtError;
    Notify(n);
}

// The box text of a failed open: message, and for a statement error the SQL text.
QString openErrorText(const std::exception &e)
{
    // EDBEngineError derives from Exception, so it has to be tested first; the other way round its
    // SQL text would be missing from the box.
    if (const auto *engine = dynamic_cast<const EDBEngineError *>(&e)) {
        if (!engine->sqlText().isEmpty())
            return engine->message() + QStringLiteral("\r\n\r\n") + engine->sqlText();
        return engine->message();
    }
    if (const auto *ke = dynamic_cast<const Exception *>(&e))
        return ke->message();
    return QString::fromLocal8Bit(e.what());
}

bool isDateKind(int type)
{
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

// The first ten characters as yyyy-mm-dd, the time from the twelfth character
// (a "." read as ":"); fractions of seconds are kept. 0 when unreadable.
TDateTime isoDateTimeText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() < 10)
        return TDateTime(0);
    // The fields are taken by position and the separators between them are not looked at, so
    // "2024/03/05" reads like "2024-03-05". readIsoDateTime is the strict counterpart.
    bool okY = false, okM = false, okD = false;
    const int y = t.mid(0, 4).toInt(&okY);
    const int m = t.mid(5, 2).toInt(&okM);
    const int d = t.mid(8, 2).toInt(&okD);
    TDateTime date;
    if (!okY || !okM || !okD || !TryEncodeDate(y, m, d, date))
        return TDateTime(0);
    // "2024-03-05 14.30.00" gives "14.30.00" here and "14:30:00" after the replacement. With
    // nothing after the date, the date alone is the result.
    QString time = t.mid(11, 8);
    time.replace(QLatin1Char('.'), QLatin1Char(':'));
    if (time.trimmed().isEmpty())
        return date;
    // Parts that are absent stay 0, so "14:30" means 14:30:00. A part that is no number gives up
    // the time but keeps the date.
    const QStringList parts = time.split(QLatin1Char(':'));
    int hms[3] = {0, 0, 0};
    for (int i = 0; i < parts.size() && i < 3; ++i) {
        bool ok = false;
        hms[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return date;
    }
    int ms = 0;
    // The fraction starts at position 20, behind a '.' or ',' at position 19. For "2024-03-05
    // 14:30:00.5" the text "5" is filled up to "500", which makes 500 ms rather than 5.
    if (t.size() > 20 && (t.at(19) == QLatin1Char('.') || t.at(19) == QLatin1Char(','))) {
        QString frac = t.mid(20, 3);
        while (frac.size() < 3)
            frac += QLatin1Char('0');
        ms = frac.toInt();
    }
    TDateTime time0;
    if (!TryEncodeTime(hms[0], hms[1], hms[2], ms, time0))
        return date;
    return TDateTime(double(date) + double(time0));
}

// The strict ISO form "yyyy-mm-dd[( |T)hh:mm[:ss[(.|,)fraction]]]" (the form
// the date columns hold on SQLite) read in one pass, as isoDateTimeText reads
// it: the rows are many. False, with nothing read, for any other form.
bool readIsoDateTime(QStringView t, TDateTime &value)
{
    // Reads exactly `count` ASCII digits. The length is checked before the first access, so the
    // callers below may use it to prove that the view reaches that far; `out` stays unchanged on
    // failure.
    const auto digits = [&t](qsizetype from, qsizetype count, int &out) {
        if (from + count > t.size())
            return false;
        int v = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c - u'0');
        }
        out = v;
        return true;
    };
    int y = 0, m = 0, d = 0, h = 0, n = 0, sec = 0, ms = 0;
    // The length test stands first because t[4] and t[7] are read without a check of their own.
    if (t.size() < 10 || t.size() > 40 || !digits(0, 4, y) || t[4] != u'-' || !digits(5, 2, m) || t[7] != u'-'
        || !digits(8, 2, d))
        return false;
    const bool withTime = t.size() > 10;
    if (withTime) {
        // Accepted lengths are 16 (hh:mm), 19 (with seconds) and 21 to 29 (with a fraction).
        // Lengths 11 to 15 end here; 17 and 18 fail below, since two digits of seconds are
        // required after the colon.
        if ((t[10] != u' ' && t[10] != u'T') || !digits(11, 2, h) || t.size() < 16 || t[13] != u':'
            || !digits(14, 2, n))
            return false;
        if (t.size() > 16) {
            if (t[16] != u':' || !digits(17, 2, sec))
                return false;
            if (t.size() > 19) {
                // Number of digits behind the separator at position 19. A text ending in "." has
                // length 20, so the count is 0 and the form is refused. ".25" becomes 2, 25 and
                // 250 in the loop below; of ".123456" the first three digits give 123 ms, and the
                // rest only has to consist of digits.
                const qsizetype fraction = t.size() - 20;
                int unused = 0;
                if ((t[19] != u'.' && t[19] != u',') || fraction < 1 || fraction > 9 || !digits(20, fraction, unused))
                    return false;
                // milliseconds: the first three digits, short ones filled with zeros
                for (qsizetype i = 20; i < 23; ++i)
                    ms = ms * 10 + (i < t.size() ? t[i].unicode() - u'0' : 0);
            }
        }
    }
    TDateTime date;
    // The form fits but the calendar does not, as in "2024-02-30". This counts as read, with the
    // value 0, so AsDateTime returns 0 instead of going on to its conversion error.
    if (!TryEncodeDate(y, m, d, date)) {
        value = TDateTime(0);
        return true;
    }
    TDateTime time0;
    // A time that TryEncodeTime refuses, such as 25:00, is dropped and the date alone is kept.
    // Otherwise the day number and the fraction of the day are added.
    value = withTime && TryEncodeTime(h, n, sec, ms, time0) ? TDateTime(double(date) + double(time0)) : date;
    return true;
}

// Brings a driver value into the few kinds the TKLField readers convert from. Small integers
// become int; UInt, Long and the 64-bit types go through toLongLong, since 3000000000 fits an
// unsigned int but not an int. Types without a case of their own travel as text.
TVariant toTVariant(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return TVariant(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TVariant(v.toInt());
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return TVariant(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return TVariant(v.toDouble());
    case QMetaType::QDateTime:
        return TVariant(TDateTime::fromQDateTime(v.toDateTime()));
    case QMetaType::QDate:
        return TVariant(TDateTime::fromQDate(v.toDate()));
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        // A time is the fraction of a day: 06:00 is 21600000 ms, divided by 86400000 gives 0.25.
        return TVariant(TDateTime(t.msecsSinceStartOfDay() / 86400000.0));
    }
    case QMetaType::QByteArray:
        return TVariant(QString::fromUtf8(v.toByteArray()));
    default:
        return TVariant(v.toString());
    }
}

} // namespace

// ---- leak report

QString KLDBLiveQueryReport()
{
    const int count = KLDBLiveQueryCount.load();
    if (count <= 0)
        return QString();
    return QStringLiteral("Meldung an den Entwickler\r\n\r\n")
           + QStringLiteral("%1 TKLADQuery wurden noch nicht freigegeben.").arg(count);
}

// Puts the leak report into the log; with a debugger attached it is also shown as a box. Nothing
// happens when no query is left.
void KLDBReportLiveQueries()
{
    const QString report = KLDBLiveQueryReport();
    if (report.isEmpty())
        return;
    // The log gets the report on one line, so the blank line after the heading turns into ": ".
    QString line = report;
    line.replace(QStringLiteral("\r\n\r\n"), QStringLiteral(": "));
    WriteLog(line);
    if (DebuggerAttached())
        ShowMessage(report);
}

// ---- TKLField

QString TKLField::FieldName() const
{
    return m_query->m_info[m_index].name;
}

int TKLField::DataType() const
{
    return m_query->m_info[m_index].type;
}

int TKLField::Size() const
{
    const auto &info = m_query->m_info[m_index];
    if (info.type != QMetaType::QString || info.length <= 0)
        return 0;
    // MySQL and Firebird report the length in bytes of the UTF-8 connection
    // character set (four bytes a character).
    const int type = KLDBQueryDatabasetype(m_query);
    // 80 bytes mean 20 characters. The lower bound of 1 matters for lengths of 1 to 3: they would
    // come out as 0, which KLDBSetFieldString takes as "no limit".
    if (type == kldbtMySQL || type == kldbtFirebird)
        return std::max(1, info.length / 4);
    return info.length;
}

bool TKLField::IsBlob() const
{
    return DataType() == QMetaType::QByteArray;
}

// Where the declared type is no date, the answer on SQLite depends on the current row: a null or a
// text in another form gives false, although another row of the same column may give true.
bool TKLField::IsDateTimeField() const
{
    if (isDateKind(DataType()))
        return true;
    // SQLite reports declared date-time columns as text: the stored form tells.
    const QVariant v = Value();
    TDateTime probe;
    return KLDBQueryDatabasetype(m_query) == kldbtSQLite && v.metaType().id() == QMetaType::QString
           && readIsoDateTime(v.toString(), probe);
}

QVariant TKLField::Value() const
{
    return m_query->currentValue(m_index);
}

bool TKLField::IsNull() const
{
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

// Null and invalid values give an empty text, so the result does not tell null from an empty
// string. Dates and floating-point numbers use the formatting functions of this code base instead
// of Qt's; a QTime has no case and comes as Qt's own text.
QString KLFieldValueText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return DateTimeToStr(TDateTime::fromQDateTime(v.toDateTime()));
    case QMetaType::QDate:
        return DateToStr(TDateTime::fromQDate(v.toDate()));
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QString TKLField::AsString() const
{
    return KLFieldValueText(Value());
}

// Null reads as 0, so a caller that must tell the two apart asks IsNull first. Other values go
// through toTVariant and follow the variant's conversion rules.
int TKLField::AsInteger() const
{
    if (IsNull())
        return 0;
    return toTVariant(Value()).toInt();
}

qint64 TKLField::AsLargeInt() const
{
    if (IsNull())
        return 0;
    return toTVariant(Value()).toInt64();
}

double TKLField::AsFloat() const
{
    if (IsNull())
        return 0;
    return toTVariant(Value()).toDouble();
}

Currency TKLField::AsCurrency() const
{
    if (IsNull())
        return 0;
    const QVariant v = Value();
    if (v.metaType().id() == QMetaType::QString) {
        // Decimal texts of NUMERIC columns use '.', whatever the settings say.
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return CurrencyFromDouble(d);
    }
    return toTVariant(v).toCurrency();
}

bool TKLField::AsBoolean() const
{
    if (IsNull())
        return false;
    const QVariant v = Value();
    // The words "true" and "false" are answered here in any case of letters, because the integer
    // conversion at the end is meant for numbers such as "0" and "1".
    if (v.metaType().id() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toTVariant(v).toInt64() != 0;
}

TDateTime TKLField::AsDateTime() const
{
    if (IsNull())
        return TDateTime(0);
    const QVariant v = Value();
    const int id = v.metaType().id();
    if (isDateKind(id) || id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int
        || id == QMetaType::LongLong)
        return toTVariant(v).toDateTime();
    const QString text = v.toString();
    TDateTime value;
    // The strict ISO form is tried first, with surrounding blanks ignored, then TryStrToDateTime
    // with the text as it is. When neither can read it, the error carries at most the first 100
    // characters of the value.
    if (readIsoDateTime(QStringView(text).trimmed(), value))
        return value;
    if (TryStrToDateTime(text, value))
        return value;
    throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum und Uhrzeit").arg(text.left(100)));
}

// Writes to the edit buffer and marks the column; the server hears of it at Post, which puts just
// the marked columns into its statement. The other setters and Clear end here, so they raise
// outside Edit and Append too.
void TKLField::SetValue(const QVariant &value)
{
    if (m_query->m_state != TKLDataSetState::dsEdit && m_query->m_state != TKLDataSetState::dsInsert)
        throw Exception(QStringLiteral("Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus"));
    m_query->m_editBuffer[m_index] = value;
    m_query->m_changed[m_index] = true;
}

void TKLField::SetAsString(const QString &text)
{
    SetValue(QVariant(text));
}

void TKLField::SetAsInteger(int value)
{
    SetValue(QVariant(value));
}

void TKLField::SetAsFloat(double value)
{
    SetValue(QVariant(value));
}

void TKLField::SetAsCurrency(Currency value)
{
    // Currency is an integer count of 1/CurrencyScale units; the division turns it back into the
    // amount that is bound.
    SetValue(QVariant(double(value) / double(CurrencyScale)));
}

void TKLField::SetAsDateTime(TDateTime value)
{
    SetValue(QVariant(value.toQDateTime()));
}

void TKLField::Clear()
{
    // An invalid QVariant stands for null: IsNull answers true for it and currentRowCondition
    // writes "is null". An empty string would be a value.
    SetValue(QVariant());
}

// ---- TKLADQuery

TKLADQuery::TKLADQuery()
{
    ++KLDBLiveQueryCount;
}

TKLADQuery::TKLADQuery(TKLADConnection *adc) : TKLADQuery()
{
    m_connection = adc;
}

// With true the query gets a connection of its own, set up by ReadSettings with the default INI
// name and without pooling. With false it starts without a connection, and KLDBOpenQuery then
// takes the main one.
TKLADQuery::TKLADQuery(bool CreateConnection) : TKLADQuery()
{
    if (CreateConnection) {
        auto own = std::make_unique<TKLADConnection>();
        own->ReadSettings(QString(), false);
        SetOwnedConnection(std::move(own));
    }
}

TKLADQuery::~TKLADQuery()
{
    --KLDBLiveQueryCount;
}

void TKLADQuery::SetConnection(TKLADConnection *adc)
{
    // Assigning the same connection again leaves an open result untouched. For another one the
    // result is closed first, because a stream still holds a statement of the old connection.
    if (adc == m_connection)
        return;
    Close();
    m_connection = adc;
    // A connection owned by the query lives until a different one is assigned; it is freed after
    // Close has released the statement that ran on it.
    if (m_ownedConnection && m_ownedConnection.get() != adc)
        m_ownedConnection.reset();
}

void TKLADQuery::SetOwnedConnection(std::unique_ptr<TKLADConnection> adc)
{
    // Close has to come before the move, which frees a connection owned so far: an open stream
    // would otherwise outlive the connection its statement belongs to.
    Close();
    m_ownedConnection = std::move(adc);
    m_connection = m_ownedConnection.get();
}

bool TKLADQuery::ReadSettings(const QString &inifilename)
{
    if (!m_connection)
        return false;
    m_connection->SetParams(KLDBGetConnectionParams(inifilename, false, false, false, false, true, false, -1));
    return m_connection->HasParams();
}

// Closes the result but keeps the parameters. openSql relies on this: it sets them before
// KLDBOpenQuery calls SetSQL.
void TKLADQuery::SetSQL(const QString &sql)
{
    Close();
    m_sql = sql;
}

void TKLADQuery::SetParam(const QString &name, const QVariant &value)
{
    // Names are stored without the colon, since Open and ExecSQL put it in front when they bind.
    // ":Id" and "id" address the same entry, which keeps the spelling it was first given.
    QString key = name;
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    for (auto &p : m_params) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
            p.second = value;
            return;
        }
    }
    m_params.append({key, value});
}

QVariant TKLADQuery::Param(const QString &name) const
{
    QString key = name;
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    for (const auto &p : m_params) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return QVariant();
}

void TKLADQuery::ClearParams()
{
    m_params.clear();
}

// A maximum takes effect only together with a skip: (20, 10) is kept as it is, while (0, 10)
// becomes (0, 0) and reads the whole result. Negative numbers count as 0.
void TKLADQuery::SetPaging(int skip, int max)
{
    m_skip = skip > 0 ? skip : 0;
    m_max = m_skip > 0 && max > 0 ? max : 0;
}

QVariant TKLADQuery::bindValue(const QVariant &value) const
{
    return m_connection ? m_connection->BindValue(value) : value;
}

// Copies what the fields need out of the driver's record, so that it can be kept without the
// statement. The map leads from the case-folded name to the first column of that name: in "select
// a.id, b.id" the name finds column 0, and column 1 is reached by its index. A length the driver
// does not know is stored as 0.
TKLResultColumns TKLResultColumns::of(const QSqlRecord &record)
{
    TKLResultColumns result;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        Column column;
        column.name = f.name();
        const QString folded = column.name.toCaseFolded();
        if (!result.firstOfName.contains(folded))
            result.firstOfName.insert(folded, i);
        column.type = f.metaType().id();
        column.length = f.length() > 0 ? int(f.length()) : 0;
        column.isAutoValue = f.isAutoValue();
        result.columns.push_back(column);
    }
    return result;
}

void TKLADQuery::buildFields(const QSqlRecord &record)
{
    buildFields(TKLResultColumns::of(record));
}

// Makes one TKLField for each column, with m_fields and m_info in the same order. The old field
// objects are freed here, as in Close, so a TKLField pointer or reference must not be kept across
// a new Open.
void TKLADQuery::buildFields(const TKLResultColumns &columns)
{
    m_info = columns.columns;
    m_columnOf = columns.firstOfName;
    m_fields.clear();
    for (int i = 0; i < int(m_info.size()); ++i)
        m_fields.push_back(std::unique_ptr<TKLField>(new TKLField(this, i)));
}

void TKLADQuery::Open()
{
    Close();
    if (!m_connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung zugewiesen"));
    TKLADConnection &conn = *m_connection;
    conn.EnsureConnected();
    const int type = conn.GetDatabasetype();
    const TKLSqlDialect &dialect = KLDBSqlDialect(type);
    // The rewriting steps build on each other: the escapes are expanded first, paging is put
    // around the finished text, and the parameter types come last. m_sql itself stays as given,
    // because updateTable reads the table name from it.
    QString text = EscapeExpand && conn.ExpandEscapes ? dialect.expandEscapes(m_sql) : m_sql;
    // Receives the number of rows that the dialect's text does not skip by itself. The reading
    // loops below drop that many rows from the start of the result.
    int clientSkip = 0;
    if (m_skip > 0)
        text = dialect.pagedSql(text, m_skip, m_max, &clientSkip);
    if (!m_params.isEmpty()) {
        QList<QPair<QString, qsizetype>> textParams;
        for (const auto &p : m_params)
            if (p.second.typeId() == QMetaType::QString)
                textParams.append({p.first, p.second.toString().size()});
        text = dialect.typedTextParameters(text, textParams);
    }
    // Kept for errors that come later: fetchStreamRow names this text when a row fails long after
    // Open has returned.
    m_executedSql = text;
    // Held inserts of the tables it reads go first.
    conn.SendHeldWritesFor(text);
    if (KLDBTraceSQL)
        WriteLog(QStringLiteral("SQL [%1]: %2").arg(conn.Name(), text));
    conn.NoteStatementSent(text, m_sql);

    const QSqlDatabase db = conn.Database();
    // A unidirectional read keeps its statement open while the caller runs
    // other statements on the connection. The ODBC drivers cannot (one open
    // result per connection), and a forward-only PostgreSQL result arrives row
    // by row and is dropped by the next statement, so there it is read as a
    // whole by the client library and walked from there.
    const QString driver = db.driverName();
    const bool pg = driver == QLatin1String("QPSQL");
    // With any other driver a unidirectional query is read into m_rows like an ordinary one, so
    // moving backwards works there and is refused on a stream.
    const bool streaming = Unidirectional
                           && (pg || driver == QLatin1String("QSQLITE") || driver == QLatin1String("QMYSQL")
                               || driver == QLatin1String("QMARIADB") || driver == QLatin1String("QIBASE"));
    const bool forwardOnly = !(streaming && pg);
    // Texts run as prepared statements kept by the connection, with their
    // parameters bound. A text without parameters is kept only when it holds
    // no ':' or '?', so nothing in it can be taken for a parameter. A kept
    // statement that failed is dropped, and the text runs once more as it is,
    // which reports the server's own error. A streamed statement is not kept:
    // it stays with the query until its last row.
    bool cached = !streaming && conn.KeepsStatements()
                  && (!m_params.isEmpty() || (!text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('?'))));
    std::unique_ptr<QSqlQuery> q;
    bool ok = false;
    QString key;
    if (cached) {
        // The names go into the key in the order they were set, "id,name," for two of them.
        // Without them, runs of the same text that bind different names would share one prepared
        // statement.
        QString names;
        for (const auto &p : m_params)
            names += p.first + QLatin1Char(',');
        key = TKLADConnection::StatementKey(text, names);
        q = conn.RunKeptStatement(key, text, [&](QSqlQuery &statement) {
            for (const auto &p : m_params)
                statement.bindValue(QLatin1Char(':') + p.first, bindValue(p.second));
        });
        // Getting no statement is no error here. It means that the text was seen for the first
        // time or that a kept statement failed; `cached` then turns false and the block below runs
        // the text afresh.
        ok = cached = q != nullptr;
    }
    if (!cached) {
        q = std::make_unique<QSqlQuery>(db);
        // Qt takes this setting into account only when it is made before the statement is prepared
        // or executed.
        q->setForwardOnly(forwardOnly);
        if (m_params.isEmpty()) {
            ok = q->exec(text);
        } else {
            ok = q->prepare(text);
            if (ok) {
                for (const auto &p : m_params)
                    q->bindValue(QLatin1Char(':') + p.first, bindValue(p.second));
                ok = q->exec();
            }
        }
    }
    if (!ok) {
        // The error is read from the statement before q.reset() destroys it.
        const EDBEngineError error = conn.MakeError(q->lastError(), text);
        q.reset();
        throw error;
    }
    // A kept statement's columns are asked of the driver once on PostgreSQL,
    // where the prepared statement fixes its result's columns and types. SQLite
    // gives an expression's column the type of the value in the first row, so
    // there they are asked at every run.
    if (cached && type == kldbtPostgreSQL) {
        std::shared_ptr<const TKLResultColumns> columns = conn.KeptResultColumns(key);
        if (!columns) {
            columns = std::make_shared<const TKLResultColumns>(TKLResultColumns::of(q->record()));
            conn.KeepResultColumns(key, columns);
        }
        buildFields(*columns);
    } else {
        // A filled key means that the text was a candidate for keeping. Columns remembered for it
        // from earlier runs are given up, since this run reads them from the driver again.
        if (!key.isEmpty())
            conn.ForgetResultColumns(key);
        buildFields(q->record());
    }
    const int limit = m_skip > 0 && m_max > 0 ? m_max : -1;
    // The stream takes over the statement, so the query owns it until the last row, an error or
    // Close. No row goes into m_rows on this path.
    if (streaming) {
        m_stream = std::move(q);
        m_streaming = true;
        m_streamLimit = limit;
        m_fetched = 0;
        m_active = true;
        m_state = TKLDataSetState::dsBrowse;
        m_current = 0;
        m_bof = true;
        // Has to be cleared before the first fetch: fetchStreamRow sets m_eof at the end of the
        // rows but does not clear it, and an empty result must leave it true.
        m_eof = false;
        // Rows skipped here are not counted in m_fetched, so m_streamLimit applies to the
        // delivered rows alone.
        while (clientSkip-- > 0 && m_stream && m_stream->next()) {
        }
        fetchStreamRow();
        return;
    }
    const int columns = int(m_info.size());
    bool full = false;
    while (q->next()) {
        // With a skip of 20 left to the client and a maximum of 10, rows 1 to 20 are read and
        // dropped, rows 21 to 30 are stored, and the loop then stops at the limit.
        if (clientSkip > 0) {
            --clientSkip;
            continue;
        }
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(q->value(i));
        m_rows.push_back(std::move(row));
        if (limit >= 0 && int(m_rows.size()) >= limit) {
            full = true;
            break;
        }
    }
    // next() ends on the last row and on a failure alike (a row the server
    // cannot deliver, a lost connection): a failure must not pass for a
    // shorter result.
    if (!full && q->lastError().type() != QSqlError::NoError) {
        // The failed statement is destroyed rather than handed back, even when it came from the
        // cache, and Close drops the rows read so far. The caller gets either a complete result or
        // the error.
        const EDBEngineError error = conn.MakeError(q->lastError(), text);
        q.reset();
        Close();
        throw error;
    }
    // Handed back only now that the rows are copied: once it is in the cache, the next query with
    // the same key may take it and run it again.
    if (cached)
        conn.ReleaseCachedStatement(key, std::move(q));
    else
        q->finish();
    m_active = true;
    m_state = TKLDataSetState::dsBrowse;
    m_current = 0;
    m_bof = true;
    // An empty result has both flags set, so the usual loop over First, Eof and Next does not run
    // at all.
    m_eof = m_rows.empty();
}

void TKLADQuery::fetchStreamRow()
{
    if (!m_stream) {
        m_eof = true;
        return;
    }
    // The limit is tested before next(), so no row beyond it is fetched from the driver.
    if ((m_streamLimit < 0 || m_fetched < m_streamLimit) && m_stream->next()) {
        ++m_fetched;
        return;
    }
    m_eof = true;
    // Copied before releaseStream destroys the statement it comes from.
    const QSqlError failure = m_stream->lastError();
    releaseStream();
    // The end of the rows and a failure look alike to next(): a failure
    // (a lost connection above all) must not pass for the end of the list.
    if (failure.type() != QSqlError::NoError && m_connection) {
        // A lost connection is marked, unless it is closed already, so that the next use
        // reconnects. The stream is not resumed: its position is gone with the statement, and the
        // caller gets the error from Open or Next.
        const EDBEngineError error = m_connection->MakeError(failure, m_executedSql);
        if (error.isConnectionLoss() && m_connection->Connected())
            m_connection->MarkConnectionLost(error.message());
        throw error;
    }
}

void TKLADQuery::releaseStream()
{
    if (!m_stream)
        return;
    m_stream->finish();
    m_stream.reset();
}

void TKLADQuery::refuseWhenStreaming(const char *what) const
{
    if (m_streaming)
        throw Exception(QStringLiteral("Die Abfrage liest nur vorwärts (%1)").arg(QLatin1String(what)));
}

// Returns to the inactive state and may be called at any time, also on a closed query. SQL text,
// parameters, paging and connection stay, so Open can run the same query again. References to the
// fields become invalid.
void TKLADQuery::Close()
{
    releaseStream();
    m_streaming = false;
    m_streamLimit = -1;
    m_fetched = 0;
    m_active = false;
    m_state = TKLDataSetState::dsInactive;
    m_rows.clear();
    m_fields.clear();
    m_info.clear();
    m_columnOf.clear();
    m_editBuffer.clear();
    m_changed.clear();
    m_current = 0;
    m_eof = true;
    m_bof = true;
}

// Rebuilds a Qt record from m_info, so that OpenForAppend can leave the columns with the
// connection; buildFields later turns the record back into the same column list.
QSqlRecord TKLADQuery::columnRecord() const
{
    QSqlRecord record;
    for (const FieldInfo &info : m_info) {
        QSqlField field(info.name, QMetaType(info.type));
        field.setLength(info.length);
        field.setAutoValue(info.isAutoValue);
        record.append(field);
    }
    return record;
}

void TKLADQuery::OpenForAppend(const QString &tableName)
{
    // The name is put into the SQL text as it stands, so only a plain identifier passes: "kunde"
    // is accepted, "a.b" and "my table" are refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(tableName).hasMatch())
        throw Exception(QStringLiteral("Kein gültiger Tabellenname: \"%1\"").arg(tableName.left(100)));
    Close();
    if (!m_connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung zugewiesen"));
    QSqlRecord columns;
    // With the columns kept by the connection no statement is sent at all. Otherwise an empty
    // select asks for them once, and later calls for the same table find them.
    if (!m_connection->KeptTableColumns(tableName, columns)) {
        // The caller's parameters belong to no text of ours.
        const QList<QPair<QString, QVariant>> params = std::exchange(m_params, {});
        try {
            // The condition 1=0 yields the column list and no rows. The call replaces m_sql and
            // the paging of this query; the parameters are put back on success and on failure
            // alike.
            KLDBOpenQuery(this, QStringLiteral("select * from %1 where 1=0").arg(tableName));
        } catch (...) {
            m_params = params;
            throw;
        }
        m_params = params;
        // The record has to be taken before Close, which clears m_info.
        columns = columnRecord();
        m_connection->KeepTableColumns(tableName, columns);
        Close();
    }
    buildFields(columns);
    // Post writes into the table the text names.
    m_sql = QStringLiteral("select * from %1").arg(tableName);
    // The dataset counts as open with no rows, although the text above has not been run. Append
    // and Post work from this state, while Edit finds no row.
    m_active = true;
    m_state = TKLDataSetState::dsBrowse;
}

int TKLADQuery::ExecSQL()
{
    if (!m_connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung zugewiesen"));
    TKLADConnection &conn = *m_connection;
    conn.EnsureConnected();
    const int type = conn.GetDatabasetype();
    QString text = EscapeExpand && conn.ExpandEscapes ? KLDBSqlDialect(type).expandEscapes(m_sql) : m_sql;
    // MySQL reads a backslash in a string literal as an escape sign, so 'C:\tmp' is sent as
    // 'C:\\tmp'. This covers the whole text, so the caller must not have doubled them already;
    // bound values are not touched.
    if (type == kldbtMySQL)
        text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    m_executedSql = text;
    // This path does not use ExecDirect, so it looks after the connection's state itself. The held
    // inserts go first, so that the command sees their rows, and kept statements are dropped
    // before a command that may change a table runs.
    conn.SendHeldWrites();
    conn.DropCachedStatementsFor(text);
    conn.NoteStatementSent(text, m_sql);
    QSqlQuery q(conn.Database());
    bool ok;
    if (m_params.isEmpty()) {
        ok = q.exec(text);
    } else {
        ok = q.prepare(text);
        if (ok) {
            for (const auto &p : m_params)
                q.bindValue(QLatin1Char(':') + p.first, bindValue(p.second));
            ok = q.exec();
        }
    }
    if (!ok)
        throw conn.MakeError(q.lastError(), text);
    // The driver's count, which Qt gives as -1 when it cannot be determined.
    return q.numRowsAffected();
}

bool TKLADQuery::Eof() const
{
    // A stream keeps m_rows empty, so only the flag can tell its end.
    return m_streaming ? m_eof : (m_eof || m_rows.empty());
}

void TKLADQuery::First()
{
    // On a fresh stream the cursor already stands on the first row, so First does nothing and the
    // usual loop works for both kinds of query. From the second row on there is no way back, and
    // it raises.
    if (m_streaming) {
        // already there before the second row
        if (m_fetched > 1)
            refuseWhenStreaming("First");
        return;
    }
    m_current = 0;
    m_bof = true;
    m_eof = m_rows.empty();
}

void TKLADQuery::Next()
{
    if (m_streaming) {
        if (!m_eof) {
            m_bof = false;
            fetchStreamRow();
        }
        return;
    }
    // At the last row the cursor stays and only m_eof is set: with three rows the third Next
    // leaves m_current at 2, so the fields still show the last row after a loop.
    if (m_rows.empty() || m_current + 1 >= int(m_rows.size())) {
        m_eof = true;
        return;
    }
    ++m_current;
    m_bof = false;
}

void TKLADQuery::Prior()
{
    refuseWhenStreaming("Prior");
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    --m_current;
    m_eof = false;
}

void TKLADQuery::Last()
{
    refuseWhenStreaming("Last");
    m_current = m_rows.empty() ? 0 : int(m_rows.size()) - 1;
    m_eof = m_rows.empty();
    m_bof = m_rows.empty();
}

// Chooses where a value comes from: the stream, the edit buffer while editing or inserting, else
// the current row. During an edit the fields therefore show the unsaved values. An index outside
// the columns or a missing row gives an invalid variant, which IsNull reports as null.
QVariant TKLADQuery::currentValue(int index) const
{
    if (index < 0 || index >= int(m_info.size()))
        return QVariant();
    if (m_streaming)
        return m_stream && !m_eof ? m_stream->value(index) : QVariant();
    if ((m_state == TKLDataSetState::dsEdit || m_state == TKLDataSetState::dsInsert)
        && index < m_editBuffer.size())
        return m_editBuffer[index];
    if (m_rows.empty() || m_current < 0 || m_current >= int(m_rows.size()))
        return QVariant();
    const QVariantList &row = m_rows[size_t(m_current)];
    return index < row.size() ? row[index] : QVariant();
}

TKLField &TKLADQuery::Fields(int index)
{
    if (index < 0 || index >= int(m_fields.size()))
        throw ERangeError(QStringLiteral("Feldindex %1 außerhalb des gültigen Bereichs").arg(index));
    return *m_fields[size_t(index)];
}

TKLField *TKLADQuery::FindField(const QString &name)
{
    // A column the server keeps under a shorter name is found by its full name too.
    // The first column whose name is either, case aside.
    const QString stored = m_connection ? KLDBSqlDialect(m_connection->GetDatabasetype()).columnName(name) : name;
    // When both spellings are present, the smaller column index wins: with the stored name at 3
    // and the full name at 5 the result is column 3. The order of the two lookups therefore does
    // not matter.
    int first = -1;
    const auto look = [&](const QString &candidate) {
        const auto at = m_columnOf.constFind(candidate.toCaseFolded());
        if (at != m_columnOf.constEnd() && (first < 0 || *at < first))
            first = *at;
    };
    look(name);
    if (stored != name)
        look(stored);
    return first < 0 ? nullptr : m_fields[size_t(first)].get();
}

TKLField &TKLADQuery::FieldByName(const QString &name)
{
    if (TKLField *f = FindField(name))
        return *f;
    throw Exception(QStringLiteral("Feld '%1' nicht gefunden").arg(name));
}

QStringList TKLADQuery::FieldNames() const
{
    QStringList names;
    for (const auto &info : m_info)
        names << info.name;
    return names;
}

void TKLADQuery::Edit()
{
    refuseWhenStreaming("Edit");
    if (!m_active)
        throw Exception(QStringLiteral("Datenmenge ist nicht geöffnet"));
    if (m_rows.empty())
        throw Exception(QStringLiteral("Keine Zeile zum Bearbeiten"));
    // A second call keeps the buffer, so values set since the first one are not lost.
    if (m_state == TKLDataSetState::dsEdit || m_state == TKLDataSetState::dsInsert)
        return;
    // The buffer is a copy. The row in m_rows keeps its original values until the update has
    // succeeded, because currentRowCondition finds the row on the server by them.
    m_editBuffer = m_rows[size_t(m_current)];
    m_changed = QList<bool>(m_editBuffer.size(), false);
    m_state = TKLDataSetState::dsEdit;
}

// Starts a new row with one null for each column; existing rows are not needed. Called during an
// edit it replaces the buffer, so unsaved values are discarded. The cursor moves to the new row at
// Post.
void TKLADQuery::Append()
{
    refuseWhenStreaming("Append");
    if (!m_active)
        throw Exception(QStringLiteral("Datenmenge ist nicht geöffnet"));
    m_editBuffer = QVariantList();
    for (int i = 0; i < int(m_info.size()); ++i)
        m_editBuffer.append(QVariant());
    m_changed = QList<bool>(m_editBuffer.size(), false);
    m_state = TKLDataSetState::dsInsert;
}

// The row in m_rows was not touched by the edit, so dropping the buffer is enough to undo it.
// Outside an edit this changes nothing visible.
void TKLADQuery::Cancel()
{
    if (m_state == TKLDataSetState::dsEdit || m_state == TKLDataSetState::dsInsert)
        m_state = TKLDataSetState::dsBrowse;
    m_editBuffer.clear();
    m_changed.clear();
}

// An explicit UpdateTableName wins; otherwise the table is the first name after "from" in m_sql.
// Five spellings are understood: {id name}, the three quoted forms and the plain name, which may
// hold dots. From "select a from {id kunde} where b=1" comes "kunde", and a join yields its first
// table. An empty result makes Post and Delete raise.
QString TKLADQuery::updateTable() const
{
    if (!UpdateTableName.isEmpty())
        return UpdateTableName;
    static const QRegularExpression re(
        QStringLiteral("\\bfrom\\s+(?:\\{id\\s+([^}\\s]+)\\s*\\}|\"([^\"]+)\"|`([^`]+)`|\\[([^\\]]+)\\]|([A-Za-z_][A-Za-z0-9_$.]*))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(m_sql);
    if (!m.hasMatch())
        return QString();
    // Each spelling has its own capture group, and a match fills just one of them.
    for (int i = 1; i <= 5; ++i) {
        if (!m.captured(i).isEmpty())
            return m.captured(i);
    }
    return QString();
}

void TKLADQuery::Post()
{
    if (m_state != TKLDataSetState::dsEdit && m_state != TKLDataSetState::dsInsert)
        throw Exception(QStringLiteral("Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus"));
    if (!m_connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung zugewiesen"));
    TKLADConnection &conn = *m_connection;
    const QString table = updateTable();
    if (table.isEmpty())
        throw Exception(QStringLiteral("Die Tabelle für das Speichern ist nicht bekannt"));
    const TKLSqlDialect &dialect = KLDBSqlDialect(conn.GetDatabasetype());
    const QString quotedTable = dialect.quoteIdentifier(table);
    QStringList assignments;
    QVariantList values;
    QString sql;
    if (m_state == TKLDataSetState::dsInsert) {
        QStringList columns, marks;
        // Columns that were not set are left out instead of being sent as null, so the server can
        // apply its own defaults to them.
        for (int i = 0; i < int(m_info.size()); ++i) {
            if (!m_changed[i])
                continue;
            columns << dialect.quoteIdentifier(m_info[size_t(i)].name);
            marks << QStringLiteral("?");
            values << bindValue(m_editBuffer[i]);
        }
        if (columns.isEmpty())
            throw Exception(QStringLiteral("Keine Werte zum Einfügen"));
        sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(quotedTable, columns.join(QStringLiteral(", ")),
                                                                       marks.join(QStringLiteral(", ")));
    } else {
        for (int i = 0; i < int(m_info.size()); ++i) {
            if (!m_changed[i])
                continue;
            assignments << dialect.quoteIdentifier(m_info[size_t(i)].name) + QStringLiteral(" = ?");
            values << bindValue(m_editBuffer[i]);
        }
        // Nothing was changed: the edit ends without a statement.
        if (assignments.isEmpty()) {
            Cancel();
            return;
        }
        QVariantList whereValues;
        const QString conditions = currentRowCondition(whereValues);
        sql = QStringLiteral("update %1 set %2 where %3")
                  .arg(quotedTable, assignments.join(QStringLiteral(", ")), conditions);
        // The marks are bound by position, so the condition's values must follow the assigned
        // ones: "set a = ?, b = ? where id = ?" needs a, b, id.
        values += whereValues;
    }
    m_executedSql = sql;
    // When this raises, the state and the edit buffer are still as before, so the caller can
    // correct the values and call Post again, or Cancel.
    conn.ExecDirect(sql, values);
    if (m_state == TKLDataSetState::dsInsert) {
        // The new row goes to the end of m_rows with the values that were set. It is not read
        // back, so columns filled by the server stay null here until the query is opened again.
        m_rows.push_back(m_editBuffer);
        m_current = int(m_rows.size()) - 1;
    } else {
        m_rows[size_t(m_current)] = m_editBuffer;
    }
    m_eof = false;
    m_state = TKLDataSetState::dsBrowse;
    m_editBuffer.clear();
    m_changed.clear();
}

// Builds the where condition for Post and Delete and appends its values to whereValues in the
// order of the marks. It uses the original values from m_rows, so a row whose key was edited is
// still found under its old key. Precondition: a connection and a current row.
QString TKLADQuery::currentRowCondition(QVariantList &whereValues) const
{
    TKLADConnection &conn = *m_connection;
    const QString table = updateTable();
    const TKLSqlDialect &dialect = KLDBSqlDialect(conn.GetDatabasetype());
    // The row is found by its primary key, else by all its original values.
    const QVariantList &original = m_rows[size_t(m_current)];
    QStringList keyNames;
    const QSqlIndex index = conn.PrimaryIndex(dialect.foldIdentifier(table));
    for (int k = 0; k < index.count(); ++k)
        keyNames << index.fieldName(k);
    QStringList conditions;
    auto addCondition = [&](int i) {
        const QString col = dialect.quoteIdentifier(m_info[size_t(i)].name);
        // In SQL a comparison with null is not true even for null, so such a column needs "is
        // null". It then has no mark and must not add a value either.
        if (original[i].isNull() || !original[i].isValid()) {
            conditions << col + QStringLiteral(" is null");
        } else {
            conditions << col + QStringLiteral(" = ?");
            whereValues << bindValue(original[i]);
        }
    };
    // The key serves only when every one of its columns is in the result. If a two-part key has
    // just one part selected, all columns are compared instead, since one part alone could match
    // other rows.
    bool allKeys = !keyNames.isEmpty();
    QList<int> keyColumns;
    for (const QString &key : keyNames) {
        int found = -1;
        for (int i = 0; i < int(m_info.size()); ++i) {
            if (m_info[size_t(i)].name.compare(key, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            allKeys = false;
        keyColumns << found;
    }
    if (allKeys) {
        for (int i : keyColumns)
            addCondition(i);
    } else {
        for (int i = 0; i < int(m_info.size()); ++i) {
            // Binary columns are left out of the comparison; the remaining columns identify the
            // row.
            if (m_info[size_t(i)].type != QMetaType::QByteArray)
                addCondition(i);
        }
    }
    return conditions.join(QStringLiteral(" and "));
}

// Row numbers start at 1 and are brought into range: with five rows, 0 leads to the first and 99
// to the last. An empty result is left as it is.
void TKLADQuery::MoveTo(int recNo)
{
    refuseWhenStreaming("MoveTo");
    if (m_rows.empty())
        return;
    m_current = qBound(0, recNo - 1, int(m_rows.size()) - 1);
    m_bof = m_current == 0;
    m_eof = false;
}

// Reads a row by its index from 0 without moving the cursor. It takes the stored row, so unsaved
// values of an edit do not show; an index out of range gives an invalid variant.
QVariant TKLADQuery::RowValue(int row, int column) const
{
    refuseWhenStreaming("RowValue");
    if (row < 0 || row >= int(m_rows.size()))
        return QVariant();
    const QVariantList &values = m_rows[size_t(row)];
    return column >= 0 && column < values.size() ? values[column] : QVariant();
}

void TKLADQuery::Delete()
{
    refuseWhenStreaming("Delete");
    if (m_state != TKLDataSetState::dsBrowse || m_rows.empty())
        throw Exception(QStringLiteral("Kein Datensatz zum Löschen"));
    if (!m_connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung zugewiesen"));
    const QString table = updateTable();
    if (table.isEmpty())
        throw Exception(QStringLiteral("Die Tabelle für das Löschen ist nicht bekannt"));
    QVariantList values;
    const QString conditions = currentRowCondition(values);
    const QString sql = QStringLiteral("delete from %1 where %2")
                            .arg(KLDBSqlDialect(m_connection->GetDatabasetype()).quoteIdentifier(table), conditions);
    m_executedSql = sql;
    m_connection->ExecDirect(sql, values);
    // The row leaves m_rows only after the server has accepted the delete. The cursor then stands
    // on the row that followed.
    m_rows.erase(m_rows.begin() + m_current);
    // After deleting the last of three rows m_current is 2 with two rows left, so it steps back to
    // 1. With no rows left it becomes 0 and m_eof is set.
    if (m_current >= int(m_rows.size()))
        m_current = qMax(0, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
}

// ---- opening

int KLDBQueryDatabasetype(const TKLADQuery *query)
{
    if (!query || !query->Connection())
        return kldbtUnknown;
    return query->Connection()->GetDatabasetype();
}

// Sets text and paging, opens the query and tries once more after a lost connection. A query
// without connection gets the main one; false comes back when there is no query or no connection
// at all, while a failed statement raises.
bool KLDBOpenQuery(TKLADQuery *query, const QString &sql, int skip, int max)
{
    if (!query)
        return false;
    query->Close();
    if (!query->Connection())
        query->SetConnection(KLDBMainConnection());
    TKLADConnection *conn = query->Connection();
    if (!conn)
        return false;
    QString text = sql;
    // Turns date literals such as #2024-03-05# into '2024-03-05' for this server. It affects each
    // '#' in the text, but not the bound values.
    if (KLDBQueryDatabasetype(query) == kldbtMSSQL)
        text.replace(QLatin1Char('#'), QLatin1Char('\''));
    query->SetSQL(KLDBExpandMacros(text, conn->SqlContext()));
    query->SetPaging(skip, max);
    try {
        query->Open();
    } catch (const EDBEngineError &e) {
        // Only a lost connection is worth a second try. Macros, paging and parameters are already
        // set in the query, so a plain Open repeats it, and an error of this second run reaches
        // the caller. A loss while a stream is being read comes out of Next and is not covered
        // here.
        if (!e.isConnectionLoss())
            throw;
        if (conn->Connected())
            conn->MarkConnectionLost(e.message());
        if (!KLDBOfferReconnect(*conn, e.message()))
            throw;
        query->Open();
    }
    return query->Active();
}

namespace {

std::unique_ptr<TKLADQuery> openSql(const QString &sql, bool showError, TKLADConnection *adc, bool fetchAll,
                                    const TKLBoundValues &values, bool unidirectional = false)
{
    auto query = std::make_unique<TKLADQuery>(KLDBConnectionOrMain(adc));
    // Without any connection the query comes back closed and no error is raised, so the caller has
    // to expect a query that has no fields.
    if (!query->Connection())
        return query;
    query->MacroExpand = false;
    query->FetchAll = fetchAll;
    query->Unidirectional = unidirectional;
    if (fetchAll)
        query->RecordCountMode = TKLRecordCountMode::cmTotal;
    for (const auto &v : values)
        query->SetParam(v.first, v.second);
    try {
        KLDBOpenQuery(query.get(), sql, 0, 0);
    } catch (const std::exception &e) {
        // The query is freed before the box appears. The box is an addition and does not swallow
        // the error: it is raised again in either case.
        query.reset();
        if (showError)
            showDbError(openErrorText(e));
        throw;
    }
    return query;
}

} // namespace

std::unique_ptr<TKLADQuery> KLDBOpenSQL(const QString &sql, bool showError, TKLADConnection *adc, bool fetchAll)
{
    return openSql(sql, showError, adc, fetchAll, {});
}

std::unique_ptr<TKLADQuery> KLDBOpenSQLParams(const QString &sql, const TKLBoundValues &values, bool showError,
                                              TKLADConnection *adc)
{
    return openSql(sql, showError, adc, false, values);
}

std::unique_ptr<TKLADQuery> KLDBOpenSQLForward(const QString &sql, const TKLBoundValues &values, bool showError,
                                               TKLADConnection *adc)
{
    return openSql(sql, showError, adc, false, values, true);
}

void KLDBShowDatabaseError(const std::exception &e)
{
    showDbError(openErrorText(e));
}

std::unique_ptr<TKLADQuery> KLDBOpenSQLWithErrorBox(const QString &sql, TKLADConnection *adc, bool fetchAll)
{
    return KLDBOpenSQL(sql, true, adc, fetchAll);
}

std::unique_ptr<TKLADQuery> KLDBOpenSQLAdc(TKLADConnection *adc, const QString &sql, bool showError)
{
    return KLDBOpenSQL(sql, showError, adc, false);
}

std::unique_ptr<TKLADQuery> KLDBOpenSQLCountMode(const QString &sql, bool showError, TKLADConnection *adc,
                                                 TKLRecordCountMode mode)
{
    auto query = std::make_unique<TKLADQuery>(KLDBConnectionOrMain(adc));
    if (!query->Connection())
        return query;
    query->MacroExpand = false;
    query->RecordCountMode = mode;
    try {
        KLDBOpenQuery(query.get(), sql, 0, 0);
    } catch (const std::exception &e) {
        query.reset();
        if (showError)
            showDbError(openErrorText(e));
        throw;
    }
    return query;
}

// ---- values of the first row

namespace {

// Shared core of the functions that read one value. The default decides two things: it is returned
// when there is no row, no column or a null, and its kind selects the type the value is converted
// to.
TVariant fieldValue(const QString &functionName, const QString &sql, const QString &fieldName,
                    const TVariant &defaultValue, bool showError, TKLADConnection *adc)
{
    TVariant result = defaultValue;
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(sql, showError, adc, false);
    QString name = fieldName;
    // A field expression may carry its alias: in "sum(x) as total" the " AS " is found at 6, and
    // the text from position 10 gives "total", the name the column has in the result.
    const qsizetype as = name.toUpper().indexOf(QLatin1String(" AS "));
    if (as >= 0)
        name = name.mid(as + 4, 255);
    TKLField *field = name.isEmpty() ? nullptr : q->FindField(name);
    // An empty or unknown name falls back to the first column. This is how the KLDBOpenSQLValue
    // functions work, which pass no name.
    if (!field && q->FieldCount() > 0)
        field = &q->Fields(0);
    if (q->IsEmpty() || !field || field->IsNull())
        return result;
    switch (defaultValue.kind()) {
    case TVarKind::SmallInt:
    case TVarKind::Integer:
    case TVarKind::ShortInt:
    case TVarKind::Byte:
    case TVarKind::Word:
    case TVarKind::Int64:
        result = TVariant::fromInteger(field->AsInteger());
        break;
    case TVarKind::Single:
        result = TVariant::fromDouble(field->AsFloat());
        break;
    case TVarKind::Double:
    case TVarKind::Date:
        // A column that is no date-time, such as a compact date held as text, is read through
        // ParseCompactDateTime instead.
        if (field->IsDateTimeField())
            result = TVariant::fromDateTime(field->AsDateTime());
        else
            result = TVariant::fromDateTime(ParseCompactDateTime(field->AsString()));
        break;
    case TVarKind::Currency:
        result = TVariant::fromCurrencyInt(field->AsCurrency());
        break;
    case TVarKind::Boolean:
        result = TVariant::fromBoolean(field->AsInteger() != 0);
        break;
    case TVarKind::OleStr:
    case TVarKind::String:
    case TVarKind::UString:
        result = TVariant::fromUnicodeString(field->AsString());
        break;
    default:
        // Reached with a row and a value, but a default of a kind without a case. The message
        // addresses the developer and appears whatever showError says; the caller gets the
        // default.
        showDbError(QStringLiteral("Nachricht für den Entwickler:\r\n\r\nDatentyp wird von Funktion %1 nicht unterstützt")
                        .arg(functionName));
        break;
    }
    return result;
}

} // namespace

TVariant KLDBOpenSQLFieldValue(const QString &sql, const QString &fieldName, const TVariant &defaultValue,
                               bool showError, TKLADConnection *adc)
{
    return fieldValue(QStringLiteral("KLDBOpenSQLFieldValue"), sql, fieldName, defaultValue, showError, adc);
}

TVariant KLDBOpenSQLFieldValueAdc(TKLADConnection *adc, const QString &sql, const QString &fieldName,
                                  const TVariant &defaultValue, bool showError)
{
    return KLDBOpenSQLFieldValue(sql, fieldName, defaultValue, showError, adc);
}

TVariant KLDBOpenSQLValue(const QString &sql, const TVariant &defaultValue, bool showError, TKLADConnection *adc)
{
    return KLDBOpenSQLFieldValue(sql, QString(), defaultValue, showError, adc);
}

TVariant KLDBOpenSQLValueAdc(TKLADConnection *adc, const QString &sql, const TVariant &defaultValue, bool showError)
{
    return KLDBOpenSQLFieldValue(sql, QString(), defaultValue, showError, adc);
}

// Shows no error box, but a failed open still raises. The default stands for a missing row or a
// null, not for an error.
TVariant KLDBOpenSQLFieldValueNE(const QString &sql, const QString &fieldName, const TVariant &defaultValue,
                                 TKLADConnection *adc)
{
    return fieldValue(QStringLiteral("KLDBOpenSQLFieldValueNE"), sql, fieldName, defaultValue, false, adc);
}

TVariant KLDBOpenSQLValueNEAdc(TKLADConnection *adc, const QString &sql, const TVariant &defaultValue)
{
    return KLDBOpenSQLFieldValueNE(sql, QString(), defaultValue, adc);
}

TVariant KLDBLookupFieldValue(const QString &table, const QString &fieldExpression, const QString &whereCondition,
                              const TVariant &defaultValue, TKLADConnection *adc)
{
    QString field = fieldExpression;
    QString fieldName = fieldExpression;
    const QString lower = fieldExpression.trimmed().toLower();
    // A bare count has no dependable column name, so it gets the alias "Anzahl", under which it is
    // then looked up. The table and the condition go into the text unchanged and must be valid
    // SQL.
    if (lower == QLatin1String("count(*)") || lower == QLatin1String("count")) {
        field = QStringLiteral("count(*) as Anzahl");
        fieldName = QStringLiteral("Anzahl");
    }
    QString sql = QStringLiteral("select %1 from %2").arg(field, table);
    if (!whereCondition.isEmpty())
        sql += QStringLiteral(" where ") + whereCondition;
    return KLDBOpenSQLFieldValueNE(sql, fieldName, defaultValue, adc);
}

// ---- yes-no questions and lists

bool KLDBOpenSqlCheckCount(const QString &sql, bool showError, TKLADConnection *adc)
{
    // Unlike the opening functions, a failure ends here and is answered with false, the same as a
    // count of 0. A caller that must tell them apart can compare the connection's ErrorCount
    // before and after.
    try {
        TKLADQuery query(KLDBConnectionOrMain(adc));
        KLDBOpenQuery(&query, sql, 0, 0);
        // Also the case when there was no connection and the query stayed closed. This message
        // appears regardless of showError.
        if (query.FieldCount() == 0) {
            showDbError(QStringLiteral("Nachricht für den Entwickler:\r\n\r\nKLDBOpenSqlCheckCount: Es wurde kein "
                                       "Zählerfeld gefunden.\r\n\r\n")
                        + sql);
            return false;
        }
        if (query.IsEmpty())
            return false;
        return query.Fields(0).AsInteger() > 0;
    } catch (const std::exception &e) {
        if (showError)
            showDbError(openErrorText(e));
        return false;
    }
}

bool KLDBOpenSqlCheckCountAdc(TKLADConnection *adc, const QString &sql, bool showError)
{
    return KLDBOpenSqlCheckCount(sql, showError, adc);
}

// Asks whether the query delivers a row, whatever is in it. "select count(*)" delivers one even
// for a count of 0 and so gives true here; such texts belong to KLDBOpenSqlCheckCount. Errors are
// answered with false.
bool KLDBRecordExists(const QString &sql, bool showError, TKLADConnection *adc)
{
    try {
        TKLADQuery query(KLDBConnectionOrMain(adc));
        KLDBOpenQuery(&query, sql, 0, 0);
        return query.RecordCount() > 0;
    } catch (const std::exception &e) {
        if (showError) {
            const auto *ke = dynamic_cast<const Exception *>(&e);
            showDbError(ke ? ke->message() : QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
}

bool KLDBRecordExistsAdc(TKLADConnection *adc, const QString &sql, bool showError)
{
    return KLDBRecordExists(sql, showError, adc);
}

int KLDBFillStringList(const QString &fieldName, const QString &fieldName2, const QString &sql, QStringList &list)
{
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(sql, true, nullptr, false);
    // Cleared after the open, so the list keeps its contents when the query fails.
    list.clear();
    // The fields are looked up once before the loop. They read the current row at each call, so
    // they stay usable while the cursor moves.
    TKLField *second = fieldName2.isEmpty() ? nullptr : &q->FieldByName(fieldName2);
    TKLField &first = q->FieldByName(fieldName);
    for (q->First(); !q->Eof(); q->Next()) {
        QString line = first.AsString();
        if (second) {
            QString text = second->AsString();
            // Keeps each entry on one line: "a", CR LF, "b" becomes "a/nb". The pair has to be
            // replaced before the single CR, or its LF would be left behind in the text.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("/n"));
            text.replace(QStringLiteral("\r"), QStringLiteral("/n"));
            line += QLatin1Char(';') + text;
        }
        list << line;
    }
    return int(list.size());
}

// ---- dataset and field helpers

QString KLDBFieldAsStringDef(TKLADQuery *dataset, const QString &fieldName, const QString &defaultText)
{
    if (!dataset)
        return defaultText;
    TKLField *field = dataset->FindField(fieldName);
    return field ? field->AsString() : defaultText;
}

TDateTime KLDBFieldAsDateTime(const TKLField *field)
{
    if (!field)
        return TDateTime(0);
    // AsDateTime raises on texts it cannot read; the reading by position then gets a chance, for
    // instance with "14.30.00" as the time. What that cannot read either becomes 0, so a
    // conversion error does not reach the caller.
    try {
        return field->AsDateTime();
    } catch (const Exception &) {
        return isoDateTimeText(field->AsString());
    }
}

void KLDBSetFieldString(TKLField *field, const QString &text)
{
    // An unchanged text is not written, so the column stays unmarked and Post leaves it out. A
    // null field given an empty text counts as unchanged. For a different text the dataset must be
    // in Edit or Append, else the setter raises.
    if (!field || field->AsString() == text)
        return;
    // An empty text is stored as null, not as an empty string.
    if (text.isEmpty()) {
        field->Clear();
        return;
    }
    const int size = field->Size();
    // The text is cut to the column's length in characters, so that the server does not get more
    // than the column holds. Size 0 means that no length is known, and nothing is cut.
    field->SetAsString(size > 0 ? text.left(size) : text);
}

void KLDBSetBlobBinary(TKLField *field)
{
    if (field)
        field->SetBinary(true);
}

QString KLFieldText(TKLADQuery &dataset, const QString &name)
{
    TKLField *f = dataset.FindField(name);
    return f ? f->AsString() : QString();
}

int KLFieldInt(TKLADQuery &dataset, const QString &name, int fallback)
{
    TKLField *f = dataset.FindField(name);
    if (!f || f->IsNull())
        return fallback;
    bool ok = false;
    // Whole numbers are read directly. A text such as "12.7" fails here and goes through the
    // double below, where the fraction is cut off and 12 remains; a text that is no number at all
    // gives the fallback, as null and a missing field do.
    const int value = f->Value().toInt(&ok);
    if (ok)
        return value;
    const double d = f->Value().toDouble(&ok);
    return ok ? int(d) : fallback;
}

} // namespace kl
