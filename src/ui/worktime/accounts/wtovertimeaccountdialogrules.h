#pragma once
// What the overtime-account dialog decides without its window: the state of
// the controls after every change, which control values reach the account
// (never those of a disabled control), the hours still open from the month
// totals, a new account's values, the save with its refusal of a duplicate,
// and the recalculation from the bookings.

#include "wtovertimeshared.h"

#include "wtrecords.h"

#include <QString>

class QWidget;

namespace kl {

class TWTObjectOvertimeaccountDB;

inline const QString kWTOvertimeaccountCaption = QStringLiteral("Überstundenkonto");
inline const QString kWTOvertimeaccountRecalcQuestion =
    QStringLiteral("Wollen Sie die Überstundensumme des Kontos jetzt aus den Einzelbuchungen neu berechnen?");
inline const QString kWTOvertimeaccountRecalcCaption = QStringLiteral("Summe neu berechnen");

// The five account types with their captions, in type order ("Überstunden" ...).
QStringList WTOvertimeAccountTypeItems();

// What the refresh looks at.
struct TWTOvertimeaccountDialogInput {
    bool isNew = false;
    bool changed = false;
    bool hasUser = false;
    int accounttype = 0;          // a type from 0 to 4 counts as chosen
    bool rightEdit = false;       // "Überstundenkonto bearbeiten"
    bool rightCreate = false;     // "Überstundenkonto anlegen"
    bool rightEditUsers = false;  // "Mitarbeiter bearbeiten"
    bool mainEnabled = true;
    TWTOvertimeAccountingInput accounting;
    bool userHasToConfirmTimes = false;
    bool supervisorHasToApproveTimes = false;
};

// What the dialog shows after a refresh.
struct TWTOvertimeaccountDialogState {
    bool modifiedMark = false;    // the caption carries the modified mark
    bool userAreaEnabled = false; // the employee picker
    bool detailEnabled = false;   // dates and hours
    bool typeEnabled = false;     // never: the type is fixed when the account is made
    bool userValid = false;       // else the missing-input tint
    bool typeValid = false;
    bool userButtonVisible = false;
    bool saveEnabled = false;     // OK, save-without-closing and save-and-new
    bool recalcEnabled = true;
    bool accountingVisible = false;
    bool unconfirmedVisible = false;
    bool unapprovedVisible = false;
    bool hoursVisible = false;    // "Stunden", "Noch offen" and the recalculation button
    QString cancelCaption;        // "Abbruch" while changed, else "Schließen"
    bool operator==(const TWTOvertimeaccountDialogState &) const = default;
};
// A new account takes its employee, dates and hours with the edit or the
// create right; an existing one is read-only but for recalculating and
// accounting.
TWTOvertimeaccountDialogState WTOvertimeaccountDialogStateOf(const TWTOvertimeaccountDialogInput &in);

// The controls a user can change, as they stand.
struct TWTOvertimeaccountEntry {
    QString user_nr;
    int accounttype = 0;
    double totalhours = 0;
    TDateTime date_lastbooked, date_closed;
};
// Copies the enabled controls into the account (dates cut to whole days);
// what a disabled control shows never reaches it.
void WTOvertimeaccountEntryToData(const TWTOvertimeaccountEntry &entry, const TWTOvertimeaccountDialogState &state,
                                  TWTOvertimeaccountData &fields);
// A new account: key, type, employee and the signed-in user as creator; the
// rest as cleared.
void WTPrepareNewOvertimeaccount(TWTOvertimeaccountData &fields, const QString &key, const QString &user_nr,
                                 int accounttype, const QString &creator_nr);

// The hours of the employee's month totals the dialog shows.
struct TWTOvertimeaccountOpenHours {
    double open = 0, unconfirmed = 0, unapproved = 0, total = 0;
};
// Read for the employee over all months; the month hours of a week model
// valid today that counts by month are taken off the open hours; the total
// is the open hours and the balance.
TWTOvertimeaccountOpenHours WTReadOvertimeaccountOpenHours(const QString &user_nr, double totalhours,
                                                            bool unconfirmedShown, bool unapprovedShown);
// "%.2fh" ("4,00h").
QString WTOvertimeaccountOpenText(double hours);

// The refusal of a second live account of the type for the employee.
QString WTOvertimeaccountExistsText(int accounttype, const QString &username);
// Writes the account unless the employee has another live account of its
// type (then the refusal is shown and nothing is written); announces the
// account and the day-total summaries as changed. True when written; the
// object's snapshot is taken.
bool WTSaveOvertimeaccount(QWidget *owner, TWTObjectOvertimeaccountDB &object);
// The balance recomputed from the live bookings and read back into the
// object; false when the account is not stored (a new one whose save failed).
bool WTRecalcOvertimeaccount(TWTObjectOvertimeaccountDB &object);

} // namespace kl
