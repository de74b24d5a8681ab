/*
 * Carries an employment from its default values through the dialog's control state to the save.
 * WTEmploymentDialogState only calculates from its input, while WTSaveEmployment asks the user,
 * writes and refreshes. Both use the same week model and calendar checks, so those two warnings in
 * the dialog mark what would stop a save. A save writes along one of two paths: copyAndClose,
 * which leaves the edits unsaved in the object, or writeWithAccounts, which writes them together
 * with the accounts. The object's fields_unmodified and snapshot are brought up to date only after
 * the transaction has succeeded.
 */
#include "wtemploymentrules.h"

#include "wtemploymentlistrules.h"
#include "waitcursorscope.h"

#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtobjects.h"
#include "wtrights.h"
#include "wtovertimeaccounts.h"
#include "wttransaction.h"
#include "wtvacationaccounts.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "klfuncs_log.h"
#include "klentity.h"
#include "kluserparams.h"
#include "rights.h"

namespace kl {

namespace {

const QString kCheckCaption = QStringLiteral("Eingabeprüfung");

// The values the dialog edits, from one record onto another (keys, dates
// and audit values stay the target's).
void applyEditableValues(TWTEmploymentData &target, const TWTEmploymentData &from)
{
    target.comment = from.comment;
    target.employmenttype = from.employmenttype;
    target.vacationdaysentitlement = from.vacationdaysentitlement;
    target.vacationdaysentitlementfirstyear = from.vacationdaysentitlementfirstyear;
    target.handicapped = from.handicapped;
    target.positionname = from.positionname;
    target.department_nr = from.department_nr;
    target.companysite_nr = from.companysite_nr;
    target.supervisor_nr = from.supervisor_nr;
    target.supervisor2_nr = from.supervisor2_nr;
    target.workmodelweek_nr = from.workmodelweek_nr;
    target.holidaycalendar_nr = from.holidaycalendar_nr;
    target.shiftmode = from.shiftmode;
    target.evenworkmodelweek_nr = from.evenworkmodelweek_nr;
    target.oddworkmodelweek_nr = from.oddworkmodelweek_nr;
    target.supervisormode = from.supervisormode;
}

// An unset key and the none key mean the same: nothing chosen.
bool sameChoice(const QString &a, const QString &b)
{
    // Without the first test, going from an empty key to the none key could count as a change and
    // lead to the copy question.
    return (IsGUIDEmpty(a) && IsGUIDEmpty(b)) || KLSameKey(a, b);
}

void info(void *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
}

bool askCopyStartByNotifier(void *owner, TDateTime &start)
{
    return InputDateTimeDialog(owner, QStringLiteral("Beginn der neuen Beschäftigung"), QStringLiteral("Beginn"),
                               QString(), start);
}

// Copy and close in one transaction: no orphan copy when the close fails.
QString copyAndClose(const TWTEmploymentData &stored, TDateTime start)
{
    // The copy is made from the stored row by its key, so edits still held in the dialog are not
    // part of it. With a start of 10 March the old employment ends on 9 March, which leaves
    // neither gap nor overlap.
    QString copy;
    const bool written = WTRunInTransaction([&] {
        copy = CopyEmployment(stored.employment_nr, stored.user_nr, start, 0);
        if (copy.isEmpty())
            return false;
        KLFaultPoint("employment-copy-written");
        return CloseEmployment(stored.employment_nr, TDateTime(DateOf(start) - 1));
    });
    // The key may already be filled when the close fails, so it is handed out only if the whole
    // transaction succeeded. An empty result is how the caller recognises the failure.
    return written ? copy : QString();
}

// The row and what a save prepares with it, in one transaction.
bool writeWithAccounts(TWTObjectEmploymentDB &employment, const TWTEmploymentSaveInput &in, bool closeOthers)
{
    return WTRunInTransaction([&] {
        // WriteToDB reports success as 0. Any other code ends the transaction before an account is
        // touched.
        if (employment.WriteToDB() != 0)
            return false;
        const TWTEmploymentData &e = employment.fields;
        // the accounts read the employment of the year from the list
        ReloadEmployments();
        if (in.newMode) {
            QString account;
            // The booking needs the key that CreateOvertimeAccount fills in, so it runs only when
            // that call succeeded. Negative opening hours are booked too, since only 0 is left
            // out.
            if (CreateOvertimeAccount(e.user_nr, wtotOvertime, account) && in.openingOvertimeHours != 0.0) {
                QString booking;
                BookOvertime(account, QString(), false, booking, in.openingOvertimeHours, 0, 0);
            }
        }
        if (in.newMode || GetVacationAccountNr(e.user_nr, e.date_start).isEmpty()) {
            // A new employment with 12.5 first-year days and an entitlement of 30 gets an account
            // with 12.5; with 0 first-year days it gets 30. An existing one gets here only when no
            // account is found for its start date, for example after the start moved to another
            // year, and then uses the entitlement.
            const double days = in.newMode && e.vacationdaysentitlementfirstyear > 0.0
                                    ? e.vacationdaysentitlementfirstyear
                                    : e.vacationdaysentitlement;
            // years before the first account year get none
            CreateVacationAccount(e.user_nr, YearOf(e.date_start), in.vacationAccounttype, days, days, 0);
        }
        KLFaultPoint("employment-accounts-written");
        // Returning false here also gives up the row and the accounts written above, so the new
        // employment never stands beside others the user wanted closed.
        if (closeOthers &&
            !CloseOpenEmployments(e.user_nr, e.employment_nr, TDateTime(DateOf(e.date_start) - 1)))
            return false;
        return true;
    });
}

// The stamp booking and the day totals check against the process-wide lists.
void reloadLists()
{
    // By now the write has succeeded or failed, so an exception from the reload is logged and not
    // passed on. The save can then still report its own result.
    try {
        ReloadWTRuleCaches(true);
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Arbeitszeitlisten nicht neu gelesen: %1").arg(QString::fromUtf8(e.what())));
    }
}

} // namespace

// ---- a new employment

TWTEmploymentData WTNewEmployment(const QString &key, const QString &user_nr, TDateTime start, TDateTime end,
                                  const QString &creator_nr, const QString &holidaycalendar_nr,
                                  const QString &workmodelweek_nr)
{
    // Fields not set here, such as the alternating week models and the supervisors, keep the
    // defaults of TWTEmploymentData.
    TWTEmploymentData e;
    e.employment_nr = key;
    e.user_nr = user_nr;
    e.date_start = start;
    e.date_end = end;
    e.employmenttype = wtemtFulltime;
    e.vacationdaysentitlement = 30.0;
    e.vacationdaysentitlementfirstyear = 30.0;
    e.creator_nr = creator_nr;
    e.holidaycalendar_nr = holidaycalendar_nr;
    e.workmodelweek_nr = workmodelweek_nr;
    e.shiftmode = wtwmsmStandard;
    e.supervisormode = wtemsmEmployment;
    return e;
}

void WTEmploymentLastModels(QString &holidaycalendar_nr, QString &workmodelweek_nr)
{
    const TVariant none(KLNoneKeyText());
    holidaycalendar_nr = KLReadUserParam(kWTEmploymentEditSection, QStringLiteral("holidaycalendar_nr"), none).toString();
    workmodelweek_nr = KLReadUserParam(kWTEmploymentEditSection, QStringLiteral("workmodelweek_nr"), none).toString();
    // a stored value that is no key is not handed on
    if (!KLIsGuidKeyText(holidaycalendar_nr))
        holidaycalendar_nr = none.toString();
    if (!KLIsGuidKeyText(workmodelweek_nr))
        workmodelweek_nr = none.toString();
}

void WTStoreEmploymentLastModels(const QString &holidaycalendar_nr, const QString &workmodelweek_nr)
{
    KLWriteUserParam(kWTEmploymentEditSection, QStringLiteral("holidaycalendar_nr"), TVariant(holidaycalendar_nr));
    KLWriteUserParam(kWTEmploymentEditSection, QStringLiteral("workmodelweek_nr"), TVariant(workmodelweek_nr));
}

// ---- the checks of a save

bool WTEmploymentHasWeekModel(const TWTEmploymentData &e)
{
    // In alternating mode the fixed model is ignored and one of the two keys is not enough. A
    // filled fixed model therefore does not help an employment that has only its even week set.
    if (e.shiftmode == wtwmsmAlternating)
        return IsGUIDSet(e.evenworkmodelweek_nr) && IsGUIDSet(e.oddworkmodelweek_nr);
    return IsGUIDSet(e.workmodelweek_nr);
}

bool WTEmploymentHasCalendar(const TWTEmploymentData &e)
{
    return IsGUIDSet(e.holidaycalendar_nr);
}

QString WTEmploymentRetroactiveItem(const TWTEmploymentData &stored, const TWTEmploymentData &current,
                                    TDateTime today)
{
    const bool weekChanged = !sameChoice(stored.workmodelweek_nr, current.workmodelweek_nr);
    const bool calendarChanged = !sameChoice(stored.holidaycalendar_nr, current.holidaycalendar_nr);
    // Whole days are compared, so a different time on the same day is no change. With today at 10
    // March, a start moved from 1 to 5 March counts, and one moved to 12 March does not.
    const bool startChanged = DayNumberOf(current.date_start) <= DayNumberOf(today) &&
                              DayNumberOf(current.date_start) != DayNumberOf(stored.date_start);
    // Only the first match is named: if week model and calendar both changed, the question
    // mentions the week model alone.
    if (weekChanged)
        return QStringLiteral("das Arbeitszeitmodell");
    if (calendarChanged)
        return QStringLiteral("den Feiertagskalender");
    if (startChanged)
        return QStringLiteral("den Beginn");
    return QString();
}

QString WTEmploymentCopyRetroQuestion(const QString &item, int days)
{
    return QStringLiteral("Sie haben %1 der Beschäftigung geändert aber an bereits %2 Tagen Zeiten im Zeitraum der "
                          "Beschäftigung erfasst.\r\n\r\nDie Änderung würde sich rückwirkend auf diese Zeiten "
                          "auswirken.\r\n\r\nEs wird empfohlen eine Kopie der Beschäftigung anzulegen und die alte "
                          "Beschäftigung abzuschließen.\r\n\r\nWollen Sie jetzt eine Kopie anlegen?")
        .arg(item)
        .arg(days);
}

QString WTEmploymentCloseOpenQuestion(int count)
{
    return QStringLiteral("Es gibt noch %1 offene Beschäftigungen für diesen Mitarbeiter.\r\n\r\nWollen Sie diese "
                          "abschließen?")
        .arg(count);
}

QString WTEmploymentCopyRefusedText(TDateTime end)
{
    return QStringLiteral("Die Beschäftigung endet bereits am %1 und kann daher nicht abgeschlossen werden. Es wurde "
                          "keine Kopie angelegt und nichts gespeichert.\r\n\r\nSpeichern Sie die Änderung ohne Kopie "
                          "oder legen Sie eine neue Beschäftigung an.")
        .arg(DateToStr(end));
}

// ---- the state of the dialog

TWTEmploymentDialogState WTEmploymentDialogState(const TWTEmploymentDialogInput &in)
{
    TWTEmploymentDialogState s;
    const TWTEmploymentData &c = in.current;
    // Dates are compared as day numbers, which drops the time of day. A day number of 0 is treated
    // below as no date entered.
    const qint64 today = DayNumberOf(in.today);
    const qint64 start = DayNumberOf(c.date_start);
    const qint64 end = DayNumberOf(c.date_end);
    // a new employment is entered under the create right
    const bool mayEdit = in.rightEdit || (in.newMode && in.rightCreate);
    s.caption = QStringLiteral("Beschäftigung");
    if (in.modified && mayEdit)
        s.caption += QStringLiteral(" (*)");
    if (mayEdit) {
        // The last day still belongs to the employment: an end of today is not ended, an end of
        // yesterday is.
        const bool ended = end > 0 && end < today;
        s.userEnabled = !ended;
        // While the end field has the focus the details stay enabled, so entering a past end does
        // not disable them in the middle of the input.
        s.detailEnabled = !ended || in.endFocused;
        s.endEnabled = true;
    }
    // Has to follow the block above, which may have enabled the employee row. An existing
    // employment cannot be moved to another employee.
    if (!in.newMode)
        s.userEnabled = false;
    s.openUserVisible = IsGUIDSet(c.user_nr) && in.rightEditUsers;
    s.userWarning = !IsGUIDSet(c.user_nr);
    s.startWarning = start == 0;
    s.endWarning = end > 0 && end <= start;
    s.weekModelWarning = !WTEmploymentHasWeekModel(c);
    s.calendarWarning = !WTEmploymentHasCalendar(c);
    s.alternating = c.shiftmode == wtwmsmAlternating;
    s.proRataEnabled = start > 0;
    s.newRowsVisible = in.newMode;
    s.vacationAccountVisible = !in.newMode && in.rightViewVacationaccount;
    s.overtimeAccountVisible = !in.newMode && in.rightViewOvertimeaccount;
    const bool startDate = start > 0 && in.startValid;
    const bool changeLabels = !in.newMode && !in.justCopied;
    // Measured against 1 January of the current year, not against today. With today at 15 May
    // 2024, a start of 31 December 2023 shows the label and 1 January 2024 does not.
    s.beginPastLabel =
        in.newMode && startDate && start < DayNumberOf(EncodeDate(YearOf(in.today), 1, 1));
    s.beginChangedLabel = changeLabels && startDate && start != DayNumberOf(in.stored.date_start);
    // The two labels below warn about a changed model or calendar only once the employment has
    // begun, counting a start of today. Before that no past day is affected.
    const bool startedAlready = startDate && start <= today;
    s.weekModelChangedLabel = changeLabels && startedAlready && c.shiftmode != wtwmsmAlternating &&
                              IsGUIDSet(c.workmodelweek_nr) && !sameChoice(c.workmodelweek_nr, in.stored.workmodelweek_nr);
    s.calendarChangedLabel = changeLabels && startedAlready && IsGUIDSet(c.holidaycalendar_nr) &&
                             !sameChoice(c.holidaycalendar_nr, in.stored.holidaycalendar_nr);
    s.saveEnabled = in.dialogEnabled && startDate && in.modified;
    s.cancelCaption = in.modified ? QStringLiteral("Abbruch") : QStringLiteral("Schließen");
    return s;
}

// ---- saving

TWTEmploymentSaveOutcome WTSaveEmployment(TWTObjectEmploymentDB &employment, const TWTEmploymentSaveInput &in)
{
    TWTEmploymentSaveOutcome out;
    TWTEmploymentData &e = employment.fields;
    // The right is asked again at the moment of saving and not taken over from the dialog state,
    // which carries its own right flags.
    if (!WTHasRight(in.newMode ? kWTRightCreateEmployment : kWTRightEditEmployment)) {
        WriteLog(QStringLiteral("Beschäftigung %1 nicht gespeichert: keine Berechtigung").arg(e.employment_nr));
        out.result = TWTEmploymentSaveResult::NoRight;
        return out;
    }
    if (!WTEmploymentHasWeekModel(e)) {
        info(in.owner, QStringLiteral("Bitte geben Sie ein Arbeitszeitmodell an."), kCheckCaption);
        out.result = TWTEmploymentSaveResult::MissingWeekModel;
        return out;
    }
    if (!WTEmploymentHasCalendar(e)) {
        info(in.owner, QStringLiteral("Bitte geben Sie einen Feiertagskalender an."), kCheckCaption);
        out.result = TWTEmploymentSaveResult::MissingCalendar;
        return out;
    }
    WaitCursorScope wait;
    const TDateTime today = Today();

    if (!in.newMode && !in.justCopied) {
        const TWTEmploymentData stored = employment.fields_unmodified;
        const QString item = WTEmploymentRetroactiveItem(stored, e, today);
        // The days are counted over the stored period, not the edited one, since the existing
        // totals were recorded under it. With no retroactive item the count is skipped and 0
        // suppresses the question.
        const int days = item.isEmpty() ? 0 : CountWorktimetotals(stored.user_nr, stored.date_start, stored.date_end);
        // the copy is a new employment: offered to those who may make one
        if (days > 0 && WTHasRight(kWTRightCreateEmployment) &&
            AskYesNoQuestion(in.owner, WTEmploymentCopyRetroQuestion(item, days), kWTEmploymentCopyCaption,
                             TMsgDlgType::mtConfirmation, QString(), mrYes, kWTEmploymentCopyDontAskKey)) {
            // an employment with an end cannot be closed: said before anything is written
            if (DayNumberOf(stored.date_end) > 0) {
                info(in.owner, WTEmploymentCopyRefusedText(stored.date_end), kWTEmploymentCopyCaption);
                out.result = TWTEmploymentSaveResult::CopyRefused;
                return out;
            }
            // Proposing tomorrow lets the old employment run to the end of today. The callback or
            // the date question may overwrite the value.
            TDateTime start = TDateTime(DateOf(today) + 1);
            const bool given = in.askCopyStart ? in.askCopyStart(start) : askCopyStartByNotifier(in.owner, start);
            if (!given) {
                out.result = TWTEmploymentSaveResult::Cancelled;
                return out;
            }
            // An entered time of day is cut off, so that the copy's start and the old employment's
            // end both fall on whole days.
            start = DateOf(start);
            const QString copy = copyAndClose(stored, start);
            reloadLists();
            if (copy.isEmpty()) {
                out.result = TWTEmploymentSaveResult::WriteFailed;
                return out;
            }
            // Two rows changed: the old employment received an end, and the copy is new.
            WTItemChanged(klitEmployment, klicsUpdateAndKeepSelection, stored.employment_nr);
            WTItemChanged(klitEmployment, klicsUpdateAndKeepSelection, copy);
            // the copy as written is the snapshot; the changes are its values
            const TWTEmploymentData current = e;
            // The edits were taken by value just before because e refers to employment.fields,
            // which this read replaces with the copy's row.
            if (employment.ReadFromDB(copy) != 0) {
                out.result = TWTEmploymentSaveResult::WriteFailed;
                return out;
            }
            // Taken before the edits are applied, so the object differs from its snapshot wherever
            // they change the copy. They are not in the database yet and need a further save.
            employment.TakeSnapshot();
            applyEditableValues(e, current);
            e.date_start = start;
            e.date_end = 0;
            // The edited values also become the comparison base, so the edits just carried over
            // are not seen as a retroactive change of the copy.
            employment.fields_unmodified = e;
            out.result = TWTEmploymentSaveResult::Copied;
            out.copy_nr = copy;
            return out;
        }
    }

    // asked before the transaction opens
    bool closeOthers = false;
    // An employment entered with an end date does not raise the question, and closeOthers then
    // stays false.
    if (in.newMode && DayNumberOf(e.date_end) == 0)
        if (const int open = CountOpenEmployments(e.user_nr, e.employment_nr, e.date_start); open > 0)
            closeOthers = AskYesNoQuestion(in.owner, WTEmploymentCloseOpenQuestion(open),
                                           QStringLiteral("Zurückliegende Beschäftigungen abschließen"),
                                           TMsgDlgType::mtConfirmation, QString(), mrYes,
                                           kWTEmploymentCloseOpenDontAskKey);
    const bool written = writeWithAccounts(employment, in, closeOthers);
    reloadLists();
    if (!written) {
        // Snapshot and fields_unmodified are left as they were, so the object keeps its unsaved
        // edits and the save can be tried again.
        out.result = TWTEmploymentSaveResult::WriteFailed;
        return out;
    }
    WTStoreEmploymentLastModels(e.holidaycalendar_nr, e.workmodelweek_nr);
    WTItemChanged(klitEmployment, klicsUpdateAndKeepSelection, e.employment_nr);
    // The next save compares with these values. Left at the old ones, a change already written
    // would be found as retroactive again.
    employment.fields_unmodified = e;
    employment.TakeSnapshot();
    out.result = TWTEmploymentSaveResult::Written;
    return out;
}

} // namespace kl
