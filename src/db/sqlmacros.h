#pragma once
// SQL literals and the program's macros (":now", ":kluser_nr", the period
// macros ...): the writers that put numbers, dates and names into SQL texts and
// the expansion every text passes right before it is opened or executed.

#include "kl_hook.h"
#include "conversions.h"
#include "kl_datetime.h"
#include "sqldialect.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace kl {

class TKLADConnection;

// What the macros and escapes of a text depend on: the connection's state.
// A connection hands its own; KLDBMainSqlContext gives the main connection's.
struct TKLSqlContext {
    int databaseType = kldbtUnknown;   // server type code of the connection
    QString userNr;                    // logged-in user's key; empty before the login
    QString systemNr;                  // key of the database's system row; empty until read
    int patchLevel = -1;               // patch level of the database; -1 while unknown
};

// Supplies the main connection's context; installed by the connection layer.
using TKLSqlContextProvider = std::function<TKLSqlContext()>;
// Installs the provider (empty: none); returns the previous one.
TKLSqlContextProvider KLDBSetMainSqlContextProvider(TKLSqlContextProvider provider);
// The slot behind it.
THookSlot<TKLSqlContextProvider> &KLSqlMainContextProviderHook();
// The main connection's context; without a provider the server type is
// KLDBMainDatabasetype and the keys are empty.
TKLSqlContext KLDBMainSqlContext();

// ---- number literals

// "{e n}": at most 15 significant digits, '.' as separator, no grouping; fixed
// notation from 0.00001 up to 15 integer digits, else scientific (1E20, 1.5E-7).
// EConvertError for NaN and infinities.
QString KLDBFloatToSQL(double value);
// The currency (ten-thousandths) divided by 10000, then as KLDBFloatToSQL.
QString KLDBCurrencyToSQL(Currency value);
// The number in the general form of KLDBFloatToSQL without the escape.
QString KLDBFloatText(double value);

// ---- date literals (escape form, the same for every server type)

// "{dt yyyy-mm-dd hh:nn:ss}". EConvertError outside years 1..9999 or not finite.
QString KLDBDateTimeToSQL(TDateTime value);
// As KLDBDateTimeToSQL; the type is not used.
QString KLDBDateTimeToSQLForType(int databaseType, TDateTime value);
// As KLDBDateTimeToSQL; the connection (or its context) is not used.
QString KLDBDateTimeToSQLAdc(const TKLSqlContext &context, TDateTime value);
QString KLDBDateTimeToSQLAdc(const TKLADConnection *connection, TDateTime value);
// "{dt yyyy-mm-dd}", the time of day dropped.
QString KLDBDateToSQL(TDateTime value);
// As KLDBDateToSQL; the type is not used.
QString KLDBDateToSQLForType(int databaseType, TDateTime value);

// ---- the clock as bound values

// What ":now" and ":utcnow" stand for (the local and the UTC time of the
// injectable clock, to the second), as values to bind instead: a text that
// binds them stays the same from run to run, so the connection keeps its
// prepared statement.
QVariant KLDBNowValue();
QVariant KLDBUtcNowValue();

// ---- native time-stamp literal with milliseconds

// MS Access: the day number; MS SQL: {ts 'yyyy-mm-dd hh:nn:ss.zzz'}; MySQL,
// SQLite, Firebird, PostgreSQL: 'yyyy-mm-dd hh:nn:ss.zzz'; Oracle and unknown: empty.
QString KLDBTimestampToSQLForType(int databaseType, TDateTime value);
// KLDBTimestampToSQLForType with the connection's server type (none: 255).
QString KLDBTimestampToSQLAdc(const TKLSqlContext &context, TDateTime value);
QString KLDBTimestampToSQLAdc(const TKLADConnection *connection, TDateTime value);

// ---- identifiers

// The bare name for PostgreSQL, else "{id name}"; 255 first becomes the main connection's type.
QString KLDBQuoteIdentifierForType(const QString &name, int databaseType);
// With a connection (or its context): KLDBQuoteIdentifierForType with its type;
// without one (a null pointer of either kind): the name itself.
QString KLDBQuoteIdentifier(const QString &name, const TKLSqlContext *context);
QString KLDBQuoteIdentifier(const QString &name, const TKLADConnection *connection);

// ---- macros

// The text with every macro replaced, for the main connection's context.
QString KLDBExpandMacros(const QString &sql);
// The text with every macro replaced for the context: ":date" (lower case only),
// ":now", ":utcnow", ":today", ":kluser_nr", ":yesterday", ":lastweek",
// ":lastmonth", ":lastyear", ":thisweek", ":thismonth", ":thisyearbegin",
// ":thisyearend", ":thisyear", ":emptyguid", ":klsystem_nr". String literals,
// quoted identifiers, {s ...} escapes, comments and "::" casts are left alone.
QString KLDBExpandMacros(const QString &sql, const TKLSqlContext &context);

// Macros, then the escapes of the context's server type: the text as the server runs it.
QString KLDBPrepareSQL(const QString &sql, const TKLSqlContext &context);

} // namespace kl
