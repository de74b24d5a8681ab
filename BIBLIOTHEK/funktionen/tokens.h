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
// GetTokenEx with the double quote; the separator is the first character of
// `separator` (an empty separator text counts as NUL: the whole line is token 1).
QString GetToken(const QString &text, int n, const QString &separator);
// GetToken converted to an integer; 0 when empty or not a whole number.
int GetTokenInt(const QString &text, int n, const QString &separator);
// 0 for an empty text, else 1 plus the number of separator characters.
int CountTokens(const QString &text, QChar separator);
// The n-th field; quotes do not group, blanks are trimmed and one pair of
// enclosing ' or " quotes is removed.
QString ExtractCsvField(int n, const QString &text, QChar separator);
// ExtractCsvField with the arguments in this order.
QString GetCsvField(const QString &text, int n, QChar separator);
// A "name=value" line split at its first '=' (a value may hold '=' itself);
// both parts lose the blanks around them and one pair of enclosing ' or "
// quotes. Without '=' the whole line is the name and the value is empty.
void SplitNameValue(const QString &line, QString &name, QString &value);
// The same count as CountTokens.
int CountCsvFields(const QString &text, QChar separator);
// Splits off the head before the first occurrence of `separator`; the text
// keeps what follows its first character. Enclosing quotes of the head are
// removed. Not found (or an empty separator): the whole text is the head.
void CutFirstField(QString &text, const QString &separator, QString &head);
// Splits at the first occurrence of the separator text; the text keeps what
// follows the whole separator. Quotes untouched.
void CutBefore(QString &text, const QString &separator, QString &head);

// --- search and replace

// First 1-based position at or after `start` (0 counts as 1) where `search`
// begins, compared exactly; 0 when not found or `search` is empty.
int PosFrom(const QString &search, const QString &text, int start);
int PosFromStr(const QString &search, const QString &text, int start);
// Replaces `search` ignoring case; after each replacement the search goes on
// at the last inserted character, and a match right there ends the replacing.
QString ReplaceTextNoCase(const QString &text, const QString &search, const QString &replacement);
// Replaces every occurrence ignoring case; inserted text is not searched again.
QString ReplaceAllNoCase(const QString &text, const QString &search, const QString &replacement);
// Replaces every occurrence, case-sensitive, left to right without overlap.
QString ReplaceAllText(const QString &text, const QString &search, const QString &replacement);
// First 1-based position where the texts differ within the shorter length; -1 when none.
int FirstDifferencePos(const QString &a, const QString &b);
// The text without any character that occurs in `chars`.
QString RemoveChars(const QString &chars, const QString &text);
// The text without blanks (code 32).
QString RemoveBlanks(const QString &text);
// The text without every part from a '<' to the next '>'; a '<' without a
// following '>' is kept with the rest of the text.
QString StripTags(const QString &text);
// The text up to its first CR or LF.
QString FirstLineOf(const QString &text);

// --- wildcards ('*' any run, '?' one UTF-16 character, case ignored)
// Text and pattern are upper-cased and only their first 255 characters are
// matched, which keeps the work bounded.

// True when the whole text matches; a remaining "*" or "*.*" matches anything
// at once (so "A*.*" matches "ABC").
bool MatchWildcard(const QString &text, const QString &pattern);
// As MatchWildcard, but only a bare "*" matches everything at once ("*.*" needs a dot).
bool MatchWildcardStr(const QString &text, const QString &pattern);
// True when the text matches one of the ';'-separated patterns.
bool MatchesAnyWildcard(const QString &text, const QString &patterns);

} // namespace kl
