#pragma once
// Builders that narrow, sort and reshape SELECT texts by plain text search (no
// SQL parsing), the server-neutral expressions for concatenation, NULL
// replacement and a person's display name, and the formatter for readable SQL.

#include "dbparams.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The condition, in brackets, first in the first WHERE (joined with " AND "),
// or as a new WHERE before GROUP BY, else before ORDER BY, else at the end.
// An empty (or blank) condition leaves the text unchanged.
QString KLDBAddWhereCondition(const QString &sql, const QString &condition);
// The ORDER BY clause (and everything after it) replaced by " order by " + list
// + " ", or just removed for an empty list.
QString KLDBSetOrderBy(const QString &sql, const QString &columns);
// The columns between the first "SELECT " and " FROM " replaced by " list ";
// unchanged for an empty list or a text without "SELECT ".
QString KLDBSetSelectFields(const QString &sql, const QString &columns);
// One expression concatenating the values in the server's syntax (255: the main
// connection's type); empty for an unknown type or no values.
QString KLDBConcatSQL(const QStringList &values, int databaseType);
// "{IFNULL(expression, 'default')}", the default put between the quotes as it is.
QString KLDBIfNullSQL(const QString &expression, const QString &defaultText);
// A person's display name from the columns (title and nickname may be empty);
// with `initialOnly` the first name shrinks to its initial and a point. A filled
// nickname wins on MS Access and MS SQL Server. The type defaults to the main connection's.
QString KLDBSQLPersonName(const QString &firstNameColumn, const QString &lastNameColumn,
                          const QString &titleColumn, const QString &nicknameColumn, bool initialOnly,
                          int databaseType = kldbtUnknown);
// The text with keywords in capitals, single blanks and ", " after commas; with
// `lineBreaks` the main clauses start new lines. Quoted literals and quoted
// identifiers stay exactly as written, so a formatted statement still stores
// and finds the same values. `backslashEscapes` as for KLDBMapUnquoted.
QString KLDBFormatSQL(const QString &sql, bool lineBreaks, bool backslashEscapes = false);

// The text with `change` applied to every stretch outside quotes; the quoted
// parts ('...', "...", `...`, [...], with their doubled-quote escapes and, with
// `backslashEscapes` (MySQL), backslash escapes inside '...' and "...") are
// kept as written. An unterminated quote runs to the end of the text.
QString KLDBMapUnquoted(const QString &sql, const std::function<QString(const QString &)> &change,
                        bool backslashEscapes = false);
// The end (one past the closing character) of the quoted part that opens at
// `open`; the end of the text when it is not closed. `open` must be a quote.
qsizetype KLDBQuotedEnd(const QString &sql, qsizetype open, bool backslashEscapes = false);
// Whether a quoted part opens with this character.
bool KLDBIsOpeningQuote(QChar c);
// The stretches outside quotes joined with one blank, for keyword searches that
// must not find a word inside a literal.
QString KLDBUnquotedText(const QString &sql, bool backslashEscapes = false);

// The escape character of the LIKE conditions below (the same on every server).
inline constexpr QChar KLDBLikeEscapeChar = u'!';
// A LIKE pattern that matches every value containing `text` literally: "%" and
// "_" and the escape character itself are escaped, the whole is put between "%".
// Only the first KLDBLikeTextLimit characters are searched for: with every
// character escaped the pattern still fits the longest text parameter that
// every server takes (Firebird: 8191 characters).
inline constexpr qsizetype KLDBLikeTextLimit = 4000;
QString KLDBLikeContainsPattern(const QString &text);
// "{ucase(column)} like {ucase(:param)} escape '!'": a case-blind search of the
// column for the pattern bound to the parameter (see KLDBLikeContainsPattern).
QString KLDBLikeCondition(const QString &column, const QString &param);
// A memo column as the case-blind search reads it: Firebird keeps memos as
// binary BLOBs, whose upper case is the value unchanged, so they are read as text.
QString KLMemoColumn(const QString &column, int databaseType);

} // namespace kl
