#pragma once
// Tasks handed to the outside: one task posted as a web form to the external
// ticket system, and the Outlook task folder (no Outlook on this platform).

#include <QString>
#include <QStringList>

namespace kl {

// The form fields of the task in posting order ("name=value"): todo_nr,
// todonumber, datecreated, datedone (only when set), subject, text (the
// comment as plain text without trailing line breaks and blanks), taskstate,
// priority, progress, username (the signed-in user), domain (only when the
// machine is joined to one) and ip (the first IPv4 address that is not
// loopback, else 127.0.0.1). False when the key is no usable key or the task
// cannot be read.
bool BuildTicketFields(const QString &todoNr, QStringList &fields, QString &subject);

// Posts the task to the user setting "TicketSystem"/"Url"; only in the
// program's developer mode. True when the system answers "OK".
bool PostTaskToTicketsystem(void *owner, const QString &todoNr, bool ask);

// The selected tasks (keys joined by ";") into the running Outlook's task
// folder. Outlook is never available here: nothing happens, always false.
bool ExportTasksToOutlook(void *owner, const QString &todoNrs, bool ask);

} // namespace kl
