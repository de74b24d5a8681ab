/*
 * Works out what the overtime booking dialog shows and permits, and saves its result.
 * WTOvertimeBookingDialogStateOf turns one input into one state and touches nothing else. That
 * same state then tells WTOvertimeBookingEntryToData which entries may reach the record, so a
 * disabled control cannot change a booking. WTSaveOvertimeBooking writes the record, recomputes
 * the account and announces the changes.
 */
#include "wtovertimebookingdialogrules.h"

#include "guidkeys.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "wtemploymentcheck.h"
#include "wtobjects.h"
#include "wtovertimeaccounts.h"
#include "wtstampsui.h"

#include <exception>

namespace kl {

TWTOvertimeBookingDialogState WTOvertimeBookingDialogStateOf(const TWTOvertimeBookingDialogInput &in)
{
    TWTOvertimeBookingDialogState s;
    s.caption = in.isNew ? QStringLiteral("Überstunden hinzufügen") : QStringLiteral("Überstunden");
    s.modifiedMark = in.changed && in.rightEdit;
    if (in.isNew) {
        // a booking is made by whoever may make one
        s.detailEnabled = s.hoursEnabled = in.rightEdit || in.rightCreate;
    } else if (in.rightEdit && (in.loadedManual || in.loadedBegin.days() == 0 || in.loadedEnd.days() == 0)) {
        // only the period of a manual booking or of one without dates is corrected
        s.detailEnabled = true;
    }
    const bool begin = in.begin.days() != 0;
    const bool end = in.end.days() != 0;
    // Only zero counts as missing, so negative hours such as -2.5 are valid.
    s.hoursValid = in.hours != 0;
    s.beginValid = begin;
    // Whole days are compared, so a start at 14:00 and an end at 08:00 on the same day pass. With
    // a date missing this stays true; saveEnabled asks for both dates itself.
    s.endValid = !(begin && end && DateOf(in.begin).days() > DateOf(in.end).days());
    s.saveEnabled = in.mainEnabled && s.hoursValid && begin && end && s.endValid && in.changed;
    s.cancelCaption = in.changed ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

void WTOvertimeBookingEntryToData(const TWTOvertimeBookingEntry &entry, const TWTOvertimeBookingDialogState &state,
                                  TWTOvertimeData &fields)
{
    // With the hours disabled, the record keeps the total it was loaded with, whatever the entry
    // holds.
    if (state.hoursEnabled)
        fields.totalhours = entry.hours;
    if (state.detailEnabled) {
        fields.date_begin = DateOf(entry.begin);
        fields.date_end = DateOf(entry.end);
    }
    fields.comment = entry.comment;
}

void WTPrepareNewOvertimeBooking(TWTOvertimeData &fields, const QString &key, const QString &overtimeaccount_nr,
                                 const QString &creator_nr)
{
    fields.overtime_nr = key;
    fields.overtimeaccount_nr = overtimeaccount_nr;
    fields.creator_nr = creator_nr;
    fields.manualentry = true;
    fields.totalhours = 0;
    fields.comment.clear();
    fields.date_begin = TDateTime();
    fields.date_end = TDateTime();
}

bool WTSaveOvertimeBooking(QWidget *owner, TWTObjectOvertimeDB &object)
{
    const QString key = object.fields.overtime_nr;
    const QString account = object.fields.overtimeaccount_nr;
    if (!IsGUIDSet(account) || !KLIsGuidKeyText(account))
        return false;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    try {
        // Leaving the block by an exception skips the commit, so the booking is not kept without
        // its recomputed balance.
        TKLTransaction txn(*adc);
        const int result = object.WriteToDB(true);
        if (result != KLObjResultOk)
            throw Exception(QStringLiteral("Der Überstundeneintrag konnte nicht gespeichert werden (Fehler %1).")
                                .arg(result));
        // the balance is the sum of the live bookings, whatever it was before
        if (!RecalculateOvertimeAccount(account))
            throw Exception(QStringLiteral("Das Überstundenkonto konnte nicht neu berechnet werden."));
        txn.commit();
    } catch (const std::exception &e) {
        WTStampsUi().showError(owner, QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Speichern"));
        return false;
    }
    // Announced only after the commit, so that lists which reread now find the new booking and
    // balance.
    WTItemChanged(klitOvertimeaccount, klicsUpdateAndKeepSelection, account);
    WTItemChanged(klitOvertime, klicsUpdateAndKeepSelection, key);
    WTItemChanged(klitWorktimesummary, klicsRereadList, QString());
    object.TakeSnapshot();
    return true;
}

} // namespace kl
