#pragma once
// The caption list of the user-defined fields panel as plain functions: one
// line a field, field 1 first; a leading "_" marks a hidden field.

#include "klitemchanged.h"

#include <QString>
#include <QStringList>

namespace kl {

// "Benutzerdefinierte Felder erstellen": show, hide, rename and store captions.
inline constexpr char16_t KLRightCreateUserdefinedFields[] = u"{62EDCA4C-24FB-4A36-9B4A-7CE26A926453}";

// The most fields a panel holds.
inline constexpr int KLUserdefMaxFields = 10;

// The caption shown for a stored line: the line without its leading hidden
// marker; an "_" inside the caption belongs to it.
QString KLUserdefCaption(const QString &line);
// A line shows its field unless it starts with "_".
bool KLUserdefLineVisible(const QString &line);
// "Benutzerfeld " + n, the caption of a field never named.
QString KLUserdefDefaultCaption(int n);
// The stored line of a field: "_" for a hidden one, then the caption.
QString KLUserdefLine(const QString &caption, bool visible);
// The key under which the captions of the table are read and stored.
QString KLUserdefListKey(const QString &tablename);
// The entity type whose trees show the table's fields as columns: clients,
// projects, projectitems, contacts, todos; false for other tables (invoices,
// quotes), which tell nobody.
bool KLUserdefItemType(const QString &tablename, TKLItemType &itemtype);

} // namespace kl
