#pragma once
// What the overtime booking dialog decides without its window: the state of
// the controls after every change (no message: the save buttons wait and the
// offending fields are tinted), which control values reach the booking, a
// new booking's values, and the save that writes the booking and recomputes
// its account's balance in one transaction.

#include "wtrecords.h"

#include <QString>

class QWidget;

namespace kl {

class TWTObjectOvertimeDB;

// What the refresh looks at.
struct TWTOvertimeBookingDialogInput {
    bool isNew = false;
    bool changed = false;
    bool rightEdit = false;    // "Überstundeneintrag bearbeiten"
    bool rightCreate = false;  // "Überstundeneintrag anlegen"
    bool mainEnabled = true;
    // the booking as loaded
    bool loadedManual = false;
    TDateTime loadedBegin, loadedEnd;
    // the controls as they stand
    double hours = 0;
    TDateTime begin, end;
};

struct TWTOvertimeBookingDialogState {
    QString caption;             // "Überstunden hinzufügen" for a new booking, else "Überstunden"
    bool modifiedMark = false;
    bool detailEnabled = false;  // the period
    bool hoursEnabled = false;   // the hours (the manual flag is never enabled)
    bool hoursValid = false;     // else the missing-input tint
    bool beginValid = false;
    bool endValid = true;        // false: the start lies after the end
    bool saveEnabled = false;
    QString cancelCaption;
    bool operator==(const TWTOvertimeBookingDialogState &) const = default;
};
// A new booking takes hours and period with the edit or the create right; an
// existing manual one, or one that lacks a date, only its period; one from
// the month closing only its comment.
TWTOvertimeBookingDialogState WTOvertimeBookingDialogStateOf(const TWTOvertimeBookingDialogInput &in);

// The controls a user can change.
struct TWTOvertimeBookingEntry {
    double hours = 0;
    TDateTime begin, end;
    QString comment;             // the editor's text (empty for an empty editor)
};
// Copies the enabled controls into the booking (dates cut to whole days); the
// comment always.
void WTOvertimeBookingEntryToData(const TWTOvertimeBookingEntry &entry, const TWTOvertimeBookingDialogState &state,
                                  TWTOvertimeData &fields);
// A new manual booking of 0 hours without period or comment on the account.
void WTPrepareNewOvertimeBooking(TWTOvertimeData &fields, const QString &key, const QString &overtimeaccount_nr,
                                 const QString &creator_nr);

// Writes the booking and recomputes its account's balance from all its live
// bookings in one transaction (a failure leaves both as they were, with the
// error shown); then announces the account, the booking and the day-total
// summaries as changed. True when written; the object's snapshot is taken.
bool WTSaveOvertimeBooking(QWidget *owner, TWTObjectOvertimeDB &object);

} // namespace kl
