#pragma once
// The rules of the reminder button and the reminder dialog, apart from their
// widgets: the lead-time list of the button and its texts, the dialog's date
// presets, when a reminder is due again, the RTF comment shown as plain text,
// and the reads and writes of the reminder row with their broadcasts.
//
// A reminder row (table `reminders`) reminds a user of an object of another
// table at its due time minus a lead time. Who may create or edit reminders
// may use the button and the dialog; without either right neither writes.

#include "kl_datetime.h"
#include "klrtftext.h"
#include "klrecords_notes.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

class TKLObjectReminderDB;

// "Erinnerung anlegen", "Erinnerung bearbeiten" and "Textbaustein anlegen".
inline constexpr char16_t KLRightAddReminder[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";
inline constexpr char16_t KLRightEditReminder[] = u"{1EFEA011-784C-4694-BFF7-92E665C83A2A}";
inline constexpr char16_t KLRightAddTextphrase[] = u"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}";

// The section of the dialog's per-user settings and its keys.
inline constexpr char16_t KLReminderEditSection[] = u"FrmReminderEdit";
inline constexpr char16_t KLReminderEditLeadTimeKey[] = u"LeadTime";
inline constexpr char16_t KLReminderEditActionKey[] = u"Action";

// True when the current user may create or edit reminders.
bool KLReminderRightsGranted();

// ---- the button's list and look

// The lead times the button offers, in minutes.
const QList<int> &KLReminderLeadTimes();
// "Exakter Zeitpunkt" below one minute, else the duration in long words with
// whole days ("30 Minuten vorher", "2 Tage vorher").
QString GetLeadtimeText(int minutes);
// The drop-down lines: "< keine >" (ticked while inactive), a separator and
// one line per lead time (ticked for the active lead time).
QStringList KLReminderDropDownLines(bool active, TDateTime leadtime);
// A chosen line's value: a number of minutes from 0 on switches the reminder
// on with that lead time; a negative one or a text that is no number switches
// it off with lead time 0.
void KLReminderApplyChoice(const QString &value, bool &active, TDateTime &leadtime);
// "Erinnerung", CR LF and the lead-time text while active; "Keine Erinnerung" otherwise.
QString KLReminderHint(bool active, TDateTime leadtime);
// "An" or "Aus" with ShowCaption, else empty.
QString KLReminderCaption(bool active, bool showCaption);

// ---- when the reminder comes up

// When a reminder due at `due` with lead time `leadtime` comes up, given the
// row as it was read (`before`; an empty record for a new row). A later
// "remind again" the user postponed to stays only while due time and lead
// time are unchanged; otherwise, and for a new row, it is due - lead.
TDateTime KLRemindAgainAfterChange(const TKLReminderData &before, TDateTime due, TDateTime leadtime);

// ---- the dialog's date presets

// The texts of the date presets, index 0 "< freie Eingabe >".
QStringList KLReminderDatePresetTexts();
// Applies the preset of the index to the date and time fields, from `now`:
// 1 to 3 set both to now plus 1, 2 or 6 hours (also past midnight); 4 to 14
// set the date only (today plus days or calendar months, the day of month
// limited to the target month). 0 and unknown indexes change nothing.
void KLReminderApplyDatePreset(int index, TDateTime now, TDateTime &date, TDateTime &time);

// The comment's RTF: klrtftext.h.

// ---- the button's reminder

// What the button knows of its reminder.
struct TKLButtonReminderState {
    QString reminder_nr;
    QString object_nr;
    QString user_nr;       // empty: the current user
    QString objecttext;
    QString comment;
    QString Purpose;       // written as the comment when not empty
    QString Tablename;
    int ID = 1;
    int Action = 1;
    TDateTime date_due = 0;
    TDateTime leadtime = 0;
    bool active = false;
    // The lead time and the active flag as last loaded or written.
    TDateTime leadtimeUnmodified = 0;
    bool activeUnmodified = false;

    bool IsModified() const;
};

// The key of the live reminder `id` of the object; empty when there is none
// or the object key is no GUID (no query then).
QString KLFindObjectReminder(const QString &object_nr, int id);
// Reads the reminder row of the key into the state. False, leaving the state
// as it was, for a key that is no GUID (no query), a missing or cancelled row
// or a failed read.
bool KLLoadButtonReminder(TKLButtonReminderState &state, const QString &reminder_nr);
// Saves the button's reminder: without the reminder rights false and nothing
// written; inactive or without due date the row is cancelled (false without
// a key), else the row is read, the button's values put in and written (a
// new row gets a key and the current user as creator; an existing one keeps
// its creator, priority and other columns). Each change is broadcast
// (klitReminder with klicsDelete or klicsNew). Database errors are reported
// through the notifier and give false; the saved values then stay.
bool KLWriteButtonReminder(TKLButtonReminderState &state);

// ---- the dialog's reminder

// Fills a new reminder from the opener's arguments: lead time and signalling
// from the dialog's settings (5 minutes and 0 by default), the current user as
// creator and, when none is given, as the user to be reminded.
void KLInitNewReminder(TKLObjectReminderDB &reminder, const QString &reminder_nr, const QString &objecttext,
                       const QString &comment, TDateTime date_due, const QString &user_nr,
                       const QString &object_nr, const QString &tablename);

// What the dialog's fields hold when it saves.
struct TKLReminderEntry {
    QString user_nr;
    int priority = 0;
    int Action = 0;
    TDateTime date = 0;
    TDateTime time = 0;
    TDateTime leadtime = 0;
    QString comment;
};
// Puts the entry into the reminder (due again by KLRemindAgainAfterChange
// against the row as read) and writes it; broadcasts klicsNew on success.
// Database errors are reported through the notifier and give false.
bool KLSaveReminderEntry(TKLObjectReminderDB &reminder, const TKLReminderEntry &entry);

// Stores the lead time and signalling that the next new reminder starts with.
void KLStoreReminderDefaults(TDateTime leadtime, int action);

} // namespace kl
