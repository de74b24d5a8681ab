#pragma once
// Activating and deactivating the data synchronisation of one employee: the
// sync client row with its five-digit activation code, the activation file a
// Windows PC reads, and the message (and mail) with sync ID and code for the
// Android app.

#include <QString>

namespace kl {

// Rights of the catalogue that allow a sync client.
inline constexpr char16_t kRightSyncDatabase[] = u"{5CC72D3A-2FCA-4DEF-8050-5F5D26C31B5B}";
inline constexpr char16_t kRightSyncPC[] = u"{20CCC713-ECD2-4D48-8BA8-B3DCB0211861}";
inline constexpr char16_t kRightSyncAndroid[] = u"{B11A4366-2500-4014-BC1D-6F907346E558}";

// Appends `count` decimal digits from `lowestDigit` to 9, drawn from the
// system's cryptographic random source, to `text`.
void RandomDigits(int count, QString &text, int lowestDigit = 0);

// Activates (or, with `activate` off, deactivates) the synchronisation of the
// user; without a user key the user picker asks. True only when an activation
// completed; every refusal and cancel gives false with its message.
bool SetSyncClientActive(void *owner, const QString &userNr, bool activate);

// The activation file's name for the login name ("KLSyncActivate_<LOGIN>.kla").
QString SyncActivationFileName(const QString &loginName);

} // namespace kl
