#pragma once
// Reminders of objects: a row of `reminders` asks a user to look at an object
// (a task, a project, a client, ...) at a due date, announced a lead time
// earlier. New reminders need the reminder module; marking done, cancelling
// and moving a reminder do not. Every change is announced through the
// item-changed broadcast (klitReminder). Main connection; rows written through
// the reminder entity use a connection of their own.
//
// Keys pass the GUID test before any statement; a key that is no GUID text
// gives an empty key or false without SQL.

#include "kl_datetime.h"

#include <QString>

namespace kl {

class TKLItemChangedReceiver;

// A new reminder of the object for the user (empty: the signed-in user), due
// at `date_due` and announced `leadtime` days earlier; the signed-in user is
// its creator. The new key, or empty when nothing was written (also while the
// system setting ModuleActiveReminders is off).
QString AddReminder(const QString &tablename, const QString &object_nr, const QString &objecttext,
                    TDateTime date_due, TDateTime leadtime, const QString &comment, const QString &user_nr, int id);

// Marks the first open reminder of the object (of the user when one is given)
// done. The broadcast names `owner` as its sender when `nameSender` is set
// (nullptr: no sender). True when a reminder was marked.
bool SetRemindersDoneForObject(const TKLItemChangedReceiver *owner, const QString &object_nr,
                               const QString &user_nr, bool nameSender);

// Cancels the first open reminder of the object (of the user when one is
// given): "storniert" and "lastchange" get the UTC time. Broadcast as
// SetRemindersDoneForObject. True when one was cancelled.
bool DeleteReminder(const TKLItemChangedReceiver *owner, const QString &object_nr, const QString &user_nr,
                    bool nameSender);

// Moves the signed-in user's open reminder of the object (any given user key
// stands for the signed-in user; an empty one finds none) to the new due date,
// keeping its lead time; a date of 0 or less cancels it instead. True when the
// reminder was moved or cancelled; false without table name or object key or
// when there is no such reminder.
bool MoveReminderDueDate(const QString &tablename, const QString &object_nr, const QString &user_nr,
                         TDateTime newDueDate);

} // namespace kl
