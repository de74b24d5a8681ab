#pragma once
// The field rules of the client import from delimited text files: cutting a
// column's value out of a line, the field functions that copy a part of it,
// and the salutation and client-number values taken from the text.

#include <QChar>
#include <QString>

#include <optional>

namespace kl {

// The value of the 0-based column of a line: the field split at the separator,
// blanks trimmed. A field in double or single quotes keeps the separators
// inside and loses its quotes, and the quote doubled inside is one quote; in a
// field without quotes a doubled quote of either kind is one. Empty for an
// unmapped column (below 0) or a missing field.
QString CsvImportCutField(const QString &line, int column, QChar separator);

// The value after the field function: "1;start;count" gives at most count
// characters from the 1-based start; "2;part;charcode" the part of that number
// of the value split at the character with that code (quotes group as in the
// file's fields, and are removed). An empty function, an unknown one, or a start, count, part
// or code that is no number or out of range leaves the value unchanged.
QString ApplyCsvFieldFunction(const QString &value, const QString &function);

// The function text the field mapping stores: "%d;%d;%d".
QString CsvFieldFunctionText(int function, int first, int second);

// The salutation code of the Anrede text in any letter case: "FIRMA" 1,
// "HERR" or "HERRN" 2, "FRAU" 3, anything else 0.
int CsvImportSalutation(const QString &text);

// The client number of the Kundennummer text: a whole number within the
// integer range (blanks around it allowed); none for anything else, so such a
// line is matched and numbered as if it had no client number.
std::optional<int> CsvImportClientNumber(const QString &text);

} // namespace kl
