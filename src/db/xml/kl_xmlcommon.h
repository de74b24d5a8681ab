#pragma once
// What the table export and import share: the messages they show through the
// notifier, the 8-bit file text, the check of table and key names, ISO
// date-time texts and the column kinds their value rules are made of.

#include "kl_datetime.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

namespace kl {

class TKLField;

// The kinds of column the value rules tell apart.
enum class TKLXMLValueKind { String, Guid, Integer, Decimal, Boolean, DateTime, Blob, Unsupported };

// The kind of a column of the Qt type (QMetaType id).
TKLXMLValueKind KLXMLKindOfType(int metaType);
// The kind of a column by its declared SQL type (SQLite reports most columns as text).
TKLXMLValueKind KLXMLKindOfDeclaredType(const QString &declaredType);

// SQLite reports most columns as text: the kinds of the table's columns by
// their declared types (lower-case column name -> kind); empty on the other
// servers and for names that are not plain.
QHash<QString, TKLXMLValueKind> KLXMLDeclaredKinds(const QString &table);

// Letters, digits and "_" only, not empty.
bool KLXMLIsPlainName(const QString &name);
// A GUID text as a whole: "{" 8-4-4-4-12 hexadecimal digits "}".
bool KLXMLIsWholeGuid(const QString &text);

// "yyyy-mm-ddThh:nn:ss+00:00" of the stored wall-clock value.
QString KLXMLFormatISODateTime(TDateTime value);
// Reads "yyyy-mm-dd" with an optional time ("T" or blank, "hh:nn[:ss[.zzz]]")
// and an optional offset ("Z" or "+hh:mm"), which is read and not applied.
// False when the text is no such date-time.
bool KLXMLParseISODateTime(const QString &text, TDateTime &value);

// The file text: Windows-1252 bytes with CR LF. Characters outside the code
// page are written as character references, so no text is lost.
QByteArray KLXMLEncodeFileText(const QString &text);

// Message boxes of the export and import.
void KLXMLShowError(const QString &text, const QString &caption);
void KLXMLShowInfo(const QString &text, const QString &caption);
// An error question with Yes and No (default No); true for Yes.
bool KLXMLAskErrorYesNo(const QString &text, const QString &caption, const QString &dontAskAgainKey);

} // namespace kl
