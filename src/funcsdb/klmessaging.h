#pragma once
// Internal user-to-user messages (notices about tasks, projects and vacation
// requests) written into the table messaging for the recipient's program to show.

#include "kl_datetime.h"

#include <QString>

namespace kl {

class TKLADConnection;

// Highest command number the senders use (0 .. 27).
inline constexpr int KLMSGMaxCommand = 27;

// Whether internal messages are sent at all; off until the desktop turns it on.
bool KLInternalMessagingActive();
void KLSetInternalMessagingActive(bool on);

// Inserts one message for `userNr` and sets `messagingNr` (when given) to the
// new row's key; it stays empty when nothing was sent: messaging off, no or an
// invalid recipient, single-user installation, the recipient is the current
// user or has login mode 1, an invalid object or creator key, a command
// (low 7 bits) above 27 (error box), or a failed insert ("Datenbankfehler" box).
// Keys and texts reach the database as bound values. `validTill` 0 stores null;
// `tableName` is not stored. No connection: the main connection. EConvertError
// for a valid-till date outside the years 1..9999.
void KLMSGSendMessage(int command, const QString &userNr, const QString &notificationObjectNr,
                      const QString &parameter, TDateTime validTill, const QString &tableName,
                      TKLADConnection *adc = nullptr, QString *messagingNr = nullptr);

} // namespace kl
