#pragma once
// Connections of their own for code that must not share the main connection
// (worker threads, reads beside an open transaction): a new connected
// TKLADConnection, a query opened on its own connection, a command executed on
// a temporary connection. Every call makes a new connection, so no connection
// is ever shared between threads.

#include "kladconnection.h"
#include "kladquery.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kl {

// Name of the pooled connection definition the database layer keeps.
inline constexpr char16_t KLDBPooledConnectionDefName[] = u"KLConnectionPooled";
// Name of the card-reader service's connection definition.
inline constexpr char16_t KLDBCardReaderConnectionDefName[] = u"KLCARDREADER";

// ---- connection definitions (named parameter texts; the pool of the platform)

// Adds or replaces the definition; with `pooled` the text gets "Pooled=True".
void KLDBAddConnectionDef(const QString &name, const QString &params, bool pooled);
// True when a definition of that name exists (case ignored).
bool KLDBHasConnectionDef(const QString &name);
// The parameter text of the definition; empty when there is none.
QString KLDBConnectionDefParams(const QString &name);
// Removes the definition; nothing when there is none.
void KLDBCloseConnectionDef(const QString &name);

// ---- where new connections take their parameters (set by the card-reader service)

// The connection definition new connections use ("KLCARDREADER" in the pooled
// service); empty in the desktop program.
QString KLDBConnectionDefName();
void KLDBSetConnectionDefName(const QString &name);
// The parameter text new connections take when no definition is set; empty in
// the desktop program.
QString KLDBConnectionParamsText();
void KLDBSetConnectionParamsText(const QString &params);

// ---- factories

// A new connected connection: parameters from the definition KLDBConnectionDefName,
// else from KLDBConnectionParamsText, else from the INI (empty: the program INI)
// for the profile (-1: the profile in use). With noMacros the escapes are not
// expanded. The after-connect rights test is off. A failed connect raises; with
// showError the "Datenbankverbindung" box shows the message and the parameters
// with hidden passwords first.
std::unique_ptr<TKLADConnection> KLDBCreateConnection(bool showError = false, const QString &iniFile = QString(),
                                                      int profile = -1, bool noMacros = false);
// A query opened with the text on the given connection, or on a new one that
// the query owns. A statement the server rejects while the connection is up
// gives a closed query; any other failure frees the query (with showError the
// "Datenbankfehler" box first) and raises.
std::unique_ptr<TKLADQuery> KLDBOpenSQLOwnConnection(const QString &sql, bool showError = false,
                                                     TKLADConnection *adc = nullptr);
// KLDBExecSQL on the given connection or on a temporary one, which is freed
// afterwards (also when an exception passes). Returns KLDBExecSQL's answer.
bool KLDBExecSQLOwnConnection(const QString &sql, bool showError = false, QStringList *errors = nullptr,
                              TKLADConnection *adc = nullptr);

} // namespace kl
