#pragma once
// The limits that keep employees from entering or changing times too far
// back, the tests of the master-data dialogs whether a name is already taken,
// and the desktop's side of the card-reader command queue: rows of
// `cardreadercommands` that the card-reader service picks up and executes.

#include "kl_datetime.h"

#include <QString>

namespace kl {

class TKLADConnection;

// ---- retroactive limits (system settings, section "ConfigWT")

// Whether a manual entry (WTManualEntryRangeActive / WTManualEntryRangeDays)
// or a change of existing times (WTEditTimesRangeActive / WTEditTimesRangeDays)
// may be made for the date-time: never for 0 or below or while the system
// settings object does not exist; always for an administrator or with the
// limit off; otherwise from today's midnight minus the configured days on.
bool IsManualEntryDateAllowed(TDateTime value);
bool IsTimeEditDateAllowed(TDateTime value);
// Empty for an allowed date, else "Nachträge (Änderungen) können nur N Tage
// rückwirkend vorgenommen werden."
QString GetManualEntryRangeMessage(TDateTime value);
QString GetTimeEditRangeMessage(TDateTime value);

// ---- names of the master data

// True when another uncancelled row of the table carries the name (compared
// as the database compares text) and has a set key. own_nr is the row being
// edited (empty: a new row); an own key that is no GUID text gives false
// without reading.
bool WorkmodeldayNameExists(const QString &name, const QString &own_nr);
bool WorkmodelweekNameExists(const QString &name, const QString &own_nr);
bool WorkplaceNameExists(const QString &name, const QString &own_nr);
bool CompanysiteNameExists(const QString &name, const QString &own_nr);
bool DepartmentNameExists(const QString &name, const QString &own_nr);
bool BreaktimeruleNameExists(const QString &name, const QString &own_nr);
bool OvertimeruleNameExists(const QString &name, const QString &own_nr);

// ---- the card-reader command queue

// Command codes of the card-reader service that the desktop queues.
inline constexpr int kCardreaderCommandUploadUsers = 9;
// Width of cardreadercommands.commandparameter.
inline constexpr int kCardreaderCommandParameterWidth = 200;

// Queues a command for the card-reader service on the connection (none: the
// main connection). The terminal is the given one when it is uncancelled and
// active, else (empty key) the first such terminal by id; without one nothing
// is queued. A command whose number has a row not yet executed (any terminal)
// is pending and not queued again. date_tobeexecuted 0 runs it at once (NULL
// in the row). A parameter longer than its column is refused with a message.
// True when a row was inserted; a failed insert shows the database error.
bool QueueCardreaderCommand(TKLADConnection *adc, const QString &cardreader_nr, int commandnumber,
                            TDateTime date_tobeexecuted, const QString &commandparameter, int commandtype);
// Command 9 (upload the employee list to the terminals), type 0, no parameter,
// for the first active terminal.
bool QueueCardreaderUserListUpload(TKLADConnection *adc, TDateTime date_tobeexecuted);

} // namespace kl
