#pragma once
// Internal messages of the project, task and time-entry saves, written straight
// into the table messaging (with no check of the recipient's login mode and no
// creator column, unlike the general message service).

#include "kl_datetime.h"

#include <QString>

namespace kl {

class TKLADConnection;

// Writes one message row: a new key, type 0, the command, today's date as
// creation date, and the notification object, parameter and recipient, each
// NULL when empty; the valid-till date when above 0, else NULL. Nothing is
// written when the recipient is the signed-in user or a key is no GUID key.
// No connection: a connection of its own for the call. Returns the new key
// (also in messagingNr when given); empty when nothing was written.
QString SendInternalMessage(TKLADConnection *adc, int command, const QString &userNr, QString *messagingNr = nullptr,
                            TDateTime validTill = 0, const QString &parameter = QString(),
                            const QString &notificationObjectNr = QString());

} // namespace kl
