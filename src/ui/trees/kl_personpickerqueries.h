#pragma once
// What the client, contact and work-group pickers ask the database, without
// any widget: the typed searches (SQL text plus the values bound to it), the
// contact picker's automatic choice, and the texts the pickers show for a key.
//
// Typed text is always bound (a LIKE pattern with escapes, the number and the
// reference as values), keys pass the key check before they are bound, and
// FilterSQL stays SQL text because code supplies it. A search whose key fails
// the check is invalid: it is never run and finds no row. KLPickerRunSearch
// (kl_pickersearch.h) runs them; it also runs no search of a text the server
// cannot hold.

#include "kl_pickersearch.h"
#include "klincludes.h"

#include <QString>
#include <QStringList>

namespace kl {

// Which contact the contact picker takes by itself while it has none.
enum TKLPickerContactAutoSelectMode : quint8 {
    asmNone, asmFirst, asmFirstWithEmail, asmFirstWithAddress, asmFirstWithPhone
};
KL_DECLARE_ENUM_COUNT(TKLPickerContactAutoSelectMode, asmFirstWithPhone)

// The texts of a key that names no row.
inline constexpr char16_t KLInvalidClientText[] = u"< ungültiger Kunde >";
inline constexpr char16_t KLInvalidContactText[] = u"< ungültiger Kontakt >";

// The condition on the clients (alias "c") the current user may see by his
// security level, added with the level bound.
void KLAddPickerSecurityCondition(TKLPickerSearch &search);

// The client picker's search. "#1042" looks only for client number 1042 (the
// inactive ones too); any other text looks, among the active clients, for the
// name containing it, the client number equal to it, or the reference equal to
// it. Square brackets are removed from the text first. FilterSQL and the
// security condition narrow the result.
TKLPickerSearch KLClientPickerSearch(const QString &searchText, const QString &filterSQL);

// The contact picker's search: active contacts of active clients whose first
// or last name contains the text (square brackets removed), narrowed by
// FilterSQL, the client filter (when not empty) and the security condition.
// Rows: contact_nr, client_nr.
TKLPickerSearch KLContactPickerSearch(const QString &searchText, const QString &filterSQL,
                                            const QString &filterClient_nr);

// The contacts the contact picker may take by itself in the mode, first the one
// to take (by name and first name); narrowed like the search. Invalid for
// asmNone. Rows: contact_nr, client_nr.
TKLPickerSearch KLContactPickerAutoSelect(TKLPickerContactAutoSelectMode mode, const QString &filterSQL,
                                                const QString &filterClient_nr);

// The work-group picker's search: live groups whose name contains the text
// (square brackets removed). While the work-group mode is active the mode
// narrows it: klvmWorkgroup to the current user's groups, klvmInChargeOfWorkgroup
// to the groups he leads; then FilterSQL.
TKLPickerSearch KLWorkgroupPickerSearch(const QString &searchText, const QString &filterSQL,
                                              TqvKLVisibilityMode visibilityMode);

// The client the contact belongs to; empty for a key that fails the check or
// names no contact.
QString KLContactClient_Nr(const QString &contact_nr);

// "[1042] Muster GmbH" (the number only when above 0); "< ungültiger Kunde >"
// for a key naming no client or failing the check; empty for no key.
QString KLClientPickerDisplayText(const QString &client_nr);
// The contact's name, with the client's name in front when asked; "< ungültiger
// Kontakt >" when that is empty or the key fails the check; empty for no key.
QString KLContactPickerDisplayText(const QString &contact_nr, bool withClientname);
// "[SC] Gruppe" (the short name only when set); empty for no key, a key
// failing the check or naming no group.
QString KLWorkgroupPickerDisplayText(const QString &workgroup_nr);

} // namespace kl
