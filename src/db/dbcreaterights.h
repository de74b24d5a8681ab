#pragma once
// The test whether the database login may create databases, tables and columns.

#include <QFlags>

namespace kl {

class TKLADConnection;

// What KLDBCheckCreateRights tries.
enum class TKLDBCreateRightsTest { crtDatabase = 1, crtTable = 2, crtColumn = 4 };
using TKLDBCreateRightsTests = QFlags<TKLDBCreateRightsTest>;

// Creates and drops a scratch database "_tempdatabase_<8 hex digits>" (a new
// name each time), a table "_temptable"
// and a column "_tempcol" of "patchlog", as asked; true when every asked step
// worked (and, on MS SQL Server, the login is a db_owner). True at once in
// portable and U3 mode. Never raises, never shows a box.
bool KLDBCheckCreateRights(TKLADConnection *adc, TKLDBCreateRightsTests tests, bool skipColumnTest = false,
                           bool showWaitCursor = true);

} // namespace kl

Q_DECLARE_OPERATORS_FOR_FLAGS(kl::TKLDBCreateRightsTests)
