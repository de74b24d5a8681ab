#pragma once
// The query class TKLADQuery (a result set read into memory, with field access
// and row editing) and the query helpers through which the suite reads from the
// database: open with macros, paging and lost-connection handling, single values,
// yes-no questions and lists.

#include "conversions.h"
#include "kl_datetime.h"
#include "kl_variant.h"
#include "kladconnection.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>
#include <vector>

class QSqlQuery;
class QSqlRecord;

namespace kl {

class TKLADQuery;

// The columns of a result as a query reads them: name, type, length and
// whether the server fills it, and the first column of each case-folded name.
struct TKLResultColumns {
    struct Column {
        QString name;
        int type = 0;
        int length = 0;
        bool isAutoValue = false;
    };
    std::vector<Column> columns;
    QHash<QString, int> firstOfName;

    static TKLResultColumns of(const QSqlRecord &record);
};

// Number of TKLADQuery objects alive (constructor +1, destructor -1).
extern std::atomic<int> KLDBLiveQueryCount;

// The leak report: "Meldung an den Entwickler\r\n\r\n%d TKLADQuery wurden noch nicht
// freigegeben." when queries are alive, else empty.
QString KLDBLiveQueryReport();
// Writes the leak report to the common log (and, with a debugger attached, to the
// notifier) when queries are alive. Called by the database layer's shutdown.
void KLDBReportLiveQueries();

// How the record count is taken; every mode counts all rows here, because a
// query reads its whole result when it opens.
enum class TKLRecordCountMode { cmVisible, cmFetched, cmTotal };

// Edit state of a query.
enum class TKLDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// One column of a query, read at the query's current row.
class TKLField {
public:
    QString FieldName() const;
    // The column's Qt type (QMetaType id).
    int DataType() const;
    // Declared length of a text column; 0 when unknown.
    int Size() const;
    int Index() const { return m_index; }
    // Whether the column holds dates, times or date-times (SQLite: ISO date texts).
    bool IsDateTimeField() const;
    bool IsBlob() const;

    // The value at the current row; an invalid QVariant when there is no row.
    QVariant Value() const;
    bool IsNull() const;
    // Text of the value; empty for NULL.
    QString AsString() const;
    // Whole number; texts are read with the run-time rules. EConvertError when
    // the value is not a number; 0 for NULL.
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    // Day-based date-time; texts in the regional form or ISO form. EConvertError
    // when the value is no date-time; 0 for NULL.
    TDateTime AsDateTime() const;

    // Row editing (the query must be in edit or insert state; kl::Exception otherwise).
    void SetValue(const QVariant &value);
    void SetAsString(const QString &text);
    void SetAsInteger(int value);
    void SetAsFloat(double value);
    void SetAsCurrency(Currency value);
    void SetAsDateTime(TDateTime value);
    // Sets the value to NULL.
    void Clear();
    // Binary BLOB: bytes are written as they are, never as text.
    void SetBinary(bool binary) { m_binary = binary; }
    bool Binary() const { return m_binary; }

private:
    friend class TKLADQuery;
    TKLField(TKLADQuery *query, int index) : m_query(query), m_index(index) {}
    TKLADQuery *m_query;
    int m_index;
    bool m_binary = false;
};

class TKLADQuery {
public:
    // Query without connection (the open helpers give it the main connection).
    TKLADQuery();
    // Query on the given connection (none: unset).
    explicit TKLADQuery(TKLADConnection *adc);
    // With CreateConnection: the query creates and owns its own connection, which
    // reads its settings (ReadSettings with an empty INI name, no pooling).
    explicit TKLADQuery(bool CreateConnection);
    ~TKLADQuery();
    TKLADQuery(const TKLADQuery &) = delete;
    TKLADQuery &operator=(const TKLADQuery &) = delete;

    TKLADConnection *Connection() const { return m_connection; }
    void SetConnection(TKLADConnection *adc);
    // The query takes the connection and frees it with itself.
    void SetOwnedConnection(std::unique_ptr<TKLADConnection> adc);
    bool OwnsConnection() const { return m_ownedConnection != nullptr; }

    // False without connection; otherwise the connection's parameters become the
    // text that KLDBGetConnectionParams builds for the INI; true when not empty.
    bool ReadSettings(const QString &inifilename);
    bool ReadSettingsFromIni() const { return FReadSettingsFromIni; }
    void SetReadSettingsFromIni(bool value) { FReadSettingsFromIni = value; }
    bool CreateNewConnection() const { return FCreateNewConnection; }
    void SetCreateNewConnection(bool value) { FCreateNewConnection = value; }

    // The SQL text (macros expanded by the helpers; escapes are expanded on open).
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &sql);
    // The text the server received at the last open or execution.
    QString ExecutedSQL() const { return m_executedSql; }

    // Named parameters (":name" in the text), bound on open and execution.
    void SetParam(const QString &name, const QVariant &value);
    QVariant Param(const QString &name) const;
    void ClearParams();

    // The data-access layer's own macro processing; Qt Sql has none, so "!" and
    // "&" always reach the server. Kept for callers that switch it.
    bool MacroExpand = true;
    // Escape expansion ({id}, {fn}, ...) before the text goes to the server.
    bool EscapeExpand = true;
    bool FetchAll = false;
    // Read forwards once: the rows come from the server as Next moves on and
    // only the current one is held, so a large list costs no copy of its
    // result. RecordCount is then the number of rows read so far
    // (AllRowsRead tells when it is the total), and going back, editing and
    // RowValue raise kl::Exception. Servers whose driver cannot keep a result
    // open beside the other statements of the connection (ODBC) read the whole
    // result as without it (AllRowsRead is then true); a PostgreSQL result is
    // held by the client library.
    bool Unidirectional = false;
    TKLRecordCountMode RecordCountMode = TKLRecordCountMode::cmVisible;
    // Table that Post writes to; empty: the first table after FROM.
    QString UpdateTableName;

    // Skip `skip` rows and return at most `max` rows on the next open (skip 0:
    // no paging, max ignored).
    void SetPaging(int skip, int max);

    // Connects the connection when needed and runs the text; the whole result is
    // read. Raises EDBEngineError (statement), EDBConnectError or kl::Exception.
    void Open();
    void Close();
    // Opens the query as the empty result of all columns of the table, for
    // Append and Post: the row is then inserted as after an open that found
    // no row (the same columns and types, so the same values reach the
    // server), without a round trip for the row. The columns are read once
    // ("select * from <table> where 1=0") and kept by the connection. The
    // name must be a plain identifier (kl::Exception otherwise); a failed read
    // of the columns raises as Open does.
    void OpenForAppend(const QString &tableName);
    bool Active() const { return m_active; }
    // Runs the text as a command with the parameters; returns the affected rows.
    int ExecSQL();

    // ---- rows
    int RecordCount() const { return m_streaming ? m_fetched : int(m_rows.size()); }
    // Whether RecordCount is the number of all rows of the result (false while
    // a unidirectional read goes on).
    bool AllRowsRead() const { return !m_streaming || !m_stream; }
    bool IsEmpty() const { return m_streaming ? m_fetched == 0 : m_rows.empty(); }
    bool Eof() const;
    bool Bof() const { return m_bof; }
    // 1-based number of the current row; 0 without rows.
    int RecNo() const { return m_streaming ? m_fetched : (m_rows.empty() ? 0 : m_current + 1); }
    void First();
    void Next();
    void Prior();
    void Last();

    // ---- fields
    int FieldCount() const { return int(m_fields.size()); }
    TKLField &Fields(int index);
    // The field of that name (case ignored); none when missing.
    TKLField *FindField(const QString &name);
    // The field of that name; kl::Exception when missing.
    TKLField &FieldByName(const QString &name);
    QStringList FieldNames() const;

    // ---- editing
    TKLDataSetState State() const { return m_state; }
    // Starts editing the current row.
    void Edit();
    // Appends a new empty row and starts editing it.
    void Append();
    // Writes the edited or appended row (UPDATE by the primary key, else by all
    // original values; INSERT of the set columns). Raises EDBEngineError.
    void Post();
    // Drops the pending changes.
    void Cancel();
    // Deletes the current row in the table (found as Post finds it) and drops
    // it from the result. Raises EDBEngineError; kl::Exception without a row.
    void Delete();
    // Makes the row with this 1-based number current (clamped to the rows).
    void MoveTo(int recNo);
    // The stored value of a row (0-based) and column, edits not included;
    // an invalid QVariant outside the rows.
    QVariant RowValue(int row, int column) const;

private:
    friend class TKLField;
    void buildFields(const QSqlRecord &record);
    void buildFields(const TKLResultColumns &columns);
    QSqlRecord columnRecord() const;
    QVariant currentValue(int index) const;
    QString updateTable() const;
    // The WHERE condition that finds the current row (primary key, else all
    // original values) with its values appended.
    QString currentRowCondition(QVariantList &whereValues) const;
    QVariant bindValue(const QVariant &value) const;
    // Unidirectional reads: the next row of the open statement; at the end, or
    // on a failure (raised), the statement is let go.
    void fetchStreamRow();
    void releaseStream();
    void refuseWhenStreaming(const char *what) const;

    TKLADConnection *m_connection = nullptr;
    std::unique_ptr<TKLADConnection> m_ownedConnection;
    bool FReadSettingsFromIni = false;
    bool FCreateNewConnection = false;
    QString m_sql;
    QString m_executedSql;
    QList<QPair<QString, QVariant>> m_params;
    int m_skip = 0;
    int m_max = 0;
    bool m_active = false;

    using FieldInfo = TKLResultColumns::Column;
    std::vector<FieldInfo> m_info;
    // The first column of each case-folded name, for FindField.
    QHash<QString, int> m_columnOf;
    std::vector<std::unique_ptr<TKLField>> m_fields;
    std::vector<QVariantList> m_rows;
    // The open statement of a unidirectional read (until its end), its row limit
    // (-1: none) and the rows read from it.
    std::unique_ptr<QSqlQuery> m_stream;
    bool m_streaming = false;
    int m_streamLimit = -1;
    int m_fetched = 0;
    int m_current = 0;
    bool m_eof = true;
    bool m_bof = true;

    TKLDataSetState m_state = TKLDataSetState::dsInactive;
    QVariantList m_editBuffer;
    QList<bool> m_changed;
};

// ---- opening

// Opens the query with the text (MS SQL: every "#" becomes "'"; macros expanded),
// skipping `skip` rows and returning at most `max` (skip 0: all rows). Connects
// when needed. A lost connection marks the connection lost and closes it; with
// the reconnect offer accepted the query is opened once more. Returns whether
// the query is active; false without query or connection.
bool KLDBOpenQuery(TKLADQuery *query, const QString &sql, int skip = 0, int max = 0);
// A new query on the connection (none: the main connection), opened with the
// text; the caller owns it. With showError a failure shows the "Datenbankfehler"
// box first; a failure always raises.
std::unique_ptr<TKLADQuery> KLDBOpenSQL(const QString &sql, bool showError = true, TKLADConnection *adc = nullptr,
                                        bool fetchAll = false);
std::unique_ptr<TKLADQuery> KLDBOpenSQLWithErrorBox(const QString &sql, TKLADConnection *adc = nullptr,
                                                    bool fetchAll = false);
std::unique_ptr<TKLADQuery> KLDBOpenSQLAdc(TKLADConnection *adc, const QString &sql, bool showError = true);
// Named values bound to the ":name" parameters of a read. A name must not begin
// like a program macro (":date" would also match ":date_from").
using TKLBoundValues = QList<QPair<QString, QVariant>>;
// KLDBOpenSQL with the values bound to the text's parameters.
std::unique_ptr<TKLADQuery> KLDBOpenSQLParams(const QString &sql, const TKLBoundValues &values,
                                              bool showError = true, TKLADConnection *adc = nullptr);
// KLDBOpenSQLParams for a read that walks the rows once from first to last
// (TKLADQuery::Unidirectional): the lists' read loops.
std::unique_ptr<TKLADQuery> KLDBOpenSQLForward(const QString &sql, const TKLBoundValues &values,
                                               bool showError = true, TKLADConnection *adc = nullptr);
// The "Datenbankfehler" box for a failed statement: the message and, for a
// statement error, its SQL text.
void KLDBShowDatabaseError(const std::exception &e);
std::unique_ptr<TKLADQuery> KLDBOpenSQLCountMode(const QString &sql, bool showError, TKLADConnection *adc,
                                                 TKLRecordCountMode mode);
// Server type code of the query's connection (255 without one).
int KLDBQueryDatabasetype(const TKLADQuery *query);

// ---- values of the first row

// The named field (the part after " AS " of the name; missing: the first column)
// of the first row, converted by the default's kind; the default when there is
// no row, no field or NULL. Failures of the open and of the conversion raise.
TVariant KLDBOpenSQLFieldValue(const QString &sql, const QString &fieldName, const TVariant &defaultValue,
                               bool showError = true, TKLADConnection *adc = nullptr);
TVariant KLDBOpenSQLFieldValueAdc(TKLADConnection *adc, const QString &sql, const QString &fieldName,
                                  const TVariant &defaultValue, bool showError = true);
// The first column of the first row (KLDBOpenSQLFieldValue with an empty name).
TVariant KLDBOpenSQLValue(const QString &sql, const TVariant &defaultValue, bool showError = true,
                          TKLADConnection *adc = nullptr);
TVariant KLDBOpenSQLValueAdc(TKLADConnection *adc, const QString &sql, const TVariant &defaultValue,
                             bool showError = true);
// KLDBOpenSQLFieldValue without the error box.
TVariant KLDBOpenSQLFieldValueNE(const QString &sql, const QString &fieldName, const TVariant &defaultValue,
                                 TKLADConnection *adc = nullptr);
TVariant KLDBOpenSQLValueNEAdc(TKLADConnection *adc, const QString &sql, const TVariant &defaultValue);
// "select <field> from <table> [where <condition>]" through KLDBOpenSQLFieldValueNE;
// "count" and "count(*)" read "count(*) as Anzahl".
TVariant KLDBLookupFieldValue(const QString &table, const QString &fieldExpression, const QString &whereCondition,
                              const TVariant &defaultValue, TKLADConnection *adc = nullptr);

// ---- yes-no questions and lists

// True when the first column of the first row is above 0; false on any failure
// (with showError the box), never raises.
bool KLDBOpenSqlCheckCount(const QString &sql, bool showError = true, TKLADConnection *adc = nullptr);
bool KLDBOpenSqlCheckCountAdc(TKLADConnection *adc, const QString &sql, bool showError = true);
// True when the result has at least one row; false on any failure, never raises.
bool KLDBRecordExists(const QString &sql, bool showError = true, TKLADConnection *adc = nullptr);
bool KLDBRecordExistsAdc(TKLADConnection *adc, const QString &sql, bool showError = true);
// Clears the list and adds one line per row of the main connection's result:
// the first field's text, with a second field "text;second" (line breaks as "/n").
// Returns the number of lines; failures raise.
int KLDBFillStringList(const QString &fieldName, const QString &fieldName2, const QString &sql, QStringList &list);

// ---- dataset and field helpers

// The field's text when the query has that field, else the default.
QString KLDBFieldAsStringDef(TKLADQuery *dataset, const QString &fieldName, const QString &defaultText);
// The field's date-time; an unreadable value is read as ISO text
// (yyyy-mm-dd, time from the 12th character); 0 without field.
TDateTime KLDBFieldAsDateTime(const TKLField *field);
// Sets the text only when it differs: empty clears to NULL; a sized field gets
// at most its size of characters.
void KLDBSetFieldString(TKLField *field, const QString &text);
// Marks a BLOB field binary.
void KLDBSetBlobBinary(TKLField *field);

// The field's text when the dataset has the field, else empty.
QString KLFieldText(TKLADQuery &dataset, const QString &name);
// A whole number of the field (a decimal value is cut); `fallback` for NULL,
// a missing field or a value that is no number.
int KLFieldInt(TKLADQuery &dataset, const QString &name, int fallback = 0);

} // namespace kl
