#pragma once
// SQLite's own upper() and lower() change only the ASCII letters, so the
// case-blind searches ({ucase(...)} like {ucase(...)}) would not find "Köln"
// by "KÖLN". Every SQLite connection of the program gets Unicode versions of
// the two functions under their usual names; the other servers fold every
// letter themselves.

class QSqlDatabase;

namespace kl {

// Replaces upper() and lower() on the open SQLite connection with versions
// that change every letter (NULL stays NULL); false when the connection is no
// SQLite one or the functions cannot be set.
bool KLSQLiteInstallCaseFunctions(const QSqlDatabase &db);

} // namespace kl
