#pragma once
// SQLite's own UPPER and LOWER change only the letters A to Z, so a
// case-blind search ({ucase(x)} like {ucase(:text)}) would not find "Köln"
// when "KÖLN" is typed, while the other servers fold every letter. Every
// SQLite connection the program opens therefore gets UPPER and LOWER of its
// own, which fold the whole of Unicode as the other servers do.

#include <QString>

class QSqlDatabase;

namespace kl {

// Puts the Unicode-aware UPPER and LOWER on the open SQLite connection. False
// (changing nothing) for a connection that is not SQLite's or not open.
bool KLRegisterSQLiteUnicodeCase(const QSqlDatabase &db);

// The folding the functions apply to one text.
QString KLSQLiteUpper(const QString &text);
QString KLSQLiteLower(const QString &text);

} // namespace kl
