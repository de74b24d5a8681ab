#pragma once
// Tokens, CSV fields, search and replace, wildcard matching. Texts are QString
// (UTF-16); positions in arguments and results are 1-based, 0 meaning "none".
// Several routines exist twice (general unit and string unit) with small
// differences that callers rely on; both are kept under their own names.

#include <QChar>
#include <QString>

namespace kl {

// --- tokens and fields

// The n-th token; separators are `separator` (low 8 bits), NUL, LF and CR; a
// token that starts with `quote` keeps separators up to the closing quote.
QString GetTokenEx(int n, const QString &text, QChar separator, QChar quote);
// GetTokenEx with the double quote; the separator is the first character of `separator`.
QString GetToken(const QString &text, int n, const QString &separator);
// GetToken converted to an integer; 0 when empty or not a whole number.
int GetTokenInt(const QString &text, int n, const QString &separator);
// 0 for an empty text, else 1 plus the number of separator characters.
int CountTokens(const QString &text, QChar separator);
// The n-th field; quotes do not group, blanks are trimmed and one pair of
// enclosing ' or " quotes is removed.
QString ExtractCsvField(int n, const QString &text, QChar separator);
QString GetCsvField(const QString &text, int n, QChar separator);
int CountCsvFields(const QString &text, QChar separator);
// Splits off the first field (enclosing quotes of the head removed).
void CutFirstField(QString &text, const QString &separator, QString &head);
// Splits at the first occurrence of the separator text; quotes untouched.
void CutBefore(QString &text, const QString &separator, QString &head);

// --- search and replace

int PosFrom(const QString &search, const QString &text, int start);
int PosFromStr(const QString &search, const QString &text, int start);
QString ReplaceTextNoCase(const QString &text, const QString &search, const QString &replacement);
QString ReplaceAllNoCase(const QString &text, const QString &search, const QString &replacement);
QString ReplaceAllText(const QString &text, const QString &search, const QString &replacement);
// First 1-based position where the texts differ within the shorter length; -1 when none.
int FirstDifferencePos(const QString &a, const QString &b);
QString RemoveChars(const QString &chars, const QString &text);
QString RemoveBlanks(const QString &text);
QString StripTags(const QString &text);
QString FirstLineOf(const QString &text);

// --- wildcards ('*' any run, '?' one character, case ignored)

bool MatchWildcard(const QString &text, const QString &pattern);
// As MatchWildcard, but only a bare "*" matches everything at once ("*.*" needs a dot).
bool MatchWildcardStr(const QString &text, const QString &pattern);
// True when the text matches one of the ';'-separated patterns.
bool MatchesAnyWildcard(const QString &text, const QString &patterns);

} // namespace kl
