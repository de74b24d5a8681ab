#pragma once
// The SQL console's work without its window: cleaning a typed or pasted
// statement, deciding whether it is a query, the standard queries per server
// type, running a statement (read-only mode in a read-only transaction) and
// the caption texts of the result.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADQuery;

// The cleaned statement: the leftovers of statements pasted from program
// source repaired (a "''{" that opens a braced key and the "}''" that closes
// it, a lone '#$D' literal removed), line breaks put before " (SELECT ",
// " WHERE ", " GROUP BY ", " FROM " and " ORDER BY ", then formatted without
// line breaks. Quoted literals and identifiers stay as written.
QString KLDBSQLConsoleCleanText(const QString &sql, bool backslashEscapes = false);

// A query: outside quotes the text holds "SELECT" or "SHOW" (any case) and it
// does not start with "DELETE".
bool KLDBSQLConsoleIsQuery(const QString &sql, bool backslashEscapes = false);
// Whether the text holds "SELECT" outside quotes (any case).
bool KLDBSQLConsoleHoldsSelect(const QString &sql, bool backslashEscapes = false);

// What the console's controls may do for the active text and the query state.
struct TKLSQLConsoleControls {
    bool execute = false;      // "&Ausführen"
    bool exportXml = false;    // "Exportieren in XML"
    bool importXml = false;    // "Importieren aus XML"
    bool add = false;          // "Neu"
    bool remove = false;       // "Löschen"
    bool post = false;         // "&Speichern"
    bool cancel = false;       // "Verwerfen"
};
struct TKLSQLConsoleState {
    QString text;              // the active memo's text
    bool readOnly = true;
    bool mayImport = false;    // the user may import (writable console)
    bool queryOpen = false;
    bool queryHasRows = false;
    bool editing = false;      // the query is in edit or insert state
};
TKLSQLConsoleControls KLSQLConsoleControls(const TKLSQLConsoleState &state);

// The "Tabellennamen" and "Tabelleninfos" queries of the server type; empty
// for a type without one.
QString KLDBSQLConsoleTableNamesSQL(int databaseType);
QString KLDBSQLConsoleTableInfoSQL(int databaseType);

// The standard queries of the "Abfragen" menu: caption and text.
struct TKLSQLConsoleStandardQuery {
    QString caption;
    QString sql;
};
QList<TKLSQLConsoleStandardQuery> KLDBSQLConsoleStandardQueries();
// The macro inserts of "Variable einfügen": caption and macro.
QList<TKLSQLConsoleStandardQuery> KLDBSQLConsoleMacroInserts();

// "(n:ss.zzz)": minutes without leading zero, seconds, milliseconds.
QString KLDBSQLConsoleElapsedText(qint64 milliseconds);

// The outcome of running the console's text.
struct TKLSQLConsoleRun {
    enum Kind {
        Opened,      // a query was opened; rows = its record count
        Executed,    // a statement ran; rows = the affected rows (0 after a reported error)
        Refused,     // read-only mode and no query: message is the information text
        Failed,      // the query or statement failed: message is the failure's text
    };
    Kind kind = Failed;
    QString text;               // the cleaned text, written back to the memo
    QString message;
    int rows = 0;
    qint64 elapsedMs = 0;
    QString caption;            // caption of the result group (empty after a refusal or failure)
};

inline constexpr char16_t KLSQLConsoleOnlySelect[] = u"Sie können nur SELECT-Statements ausführen.";
inline constexpr char16_t KLSQLConsoleErrorTitle[] = u"SQL-Fehler";

// Cleans the text and runs it on the query's connection: a query opens on
// `query` (read-only mode: inside a read-only transaction that is rolled back
// afterwards, and a statement that gives no result set counts as a failure);
// any other statement is refused in read-only mode, else executed with the
// "Datenbankfehler" box on. The query is closed first and stays closed after a
// failed open.
TKLSQLConsoleRun KLDBSQLConsoleRun(TKLADQuery &query, const QString &text, bool readOnly);

} // namespace kl
