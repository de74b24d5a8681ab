#pragma once
// What the contact list and the contact details of a client share: a copy of
// a stored contact (the list's and the details' "Kontakt duplizieren"), and
// taking a copy back when its dialog was cancelled.

#include <QString>

namespace kl {

// Copies the live contact into a new row of the same client: every field but
// the key, the last name followed by " - Kopie", created now by the signed-in
// user. The new key; empty for a key that is no GUID, a contact that is gone
// or a failed write.
QString KLContactCopy(const QString &contact_nr);
// Removes the row of a copy nobody kept (the copy's dialog was cancelled);
// false for a key that is no GUID.
bool KLContactDropCopy(const QString &contact_nr);

} // namespace kl
