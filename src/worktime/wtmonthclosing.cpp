// The month-request workflow of TWTWorktimeTotals: confirming, approving,
// rejecting and closing an employee's month, and undoing a closing. Each step
// checks the signed-in user's right first, asks its question before anything
// is written, and writes its statements in one transaction.

#include "wtworktimetotals.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "modelsql.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "usernames.h"
#include "wtdaytotals.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtmonthrequests.h"
#include "wtovertimeaccounts.h"
#include "wtovertimerules.h"
#include "wtrights.h"
#include "wttransaction.h"
#include "wtworkflowrights.h"
#include "wtworkmodels.h"

#include <cmath>
#include <optional>

namespace kl {

namespace {

constexpr QStringView kContext = u"Monatsabschluss";
const QString kCrLf = QStringLiteral("\r\n");

// Shared gate in front of the statements that take an employee's key. MustBeSet makes a missing
// key a refusal, so a step ends here instead of running a statement for nobody in particular.
bool userUsable(const QString &user_nr)
{
    return KLKeyUsable(user_nr, kContext, TKLKeyUse::MustBeSet);
}

// Hours as "h:mm" (minutes rounded); with blankForZero a sum of 0 is a blank.
QString hoursText(double hours, bool blankForZero = false)
{
    // The comparison is on the unrounded hours: exactly 0 becomes a blank, while 0.004 hours (0.24
    // minutes) passes and is shown as zero minutes.
    if (blankForZero && hours == 0)
        return QStringLiteral(" ");
    // The whole sum is rounded to minutes before it is split, so the minute part can never reach
    // 60: 7.75 hours give 465 minutes (7:45), and 7.995 hours give 479.7, rounded to 480 (8:00).
    return MinutesToHoursText(int(std::lround(hours * 60)), false);
}

// The first value of a read with bound values; empty when there is no row.
QString firstValue(const QString &sql, const TKLBoundValues &values)
{
    // The query object is owned here and released on return. Callers read an empty result as "no
    // such row", which decides between creating and reusing a request or an account.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values);
    q->First();
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

// The month's last day at the start of that day, leap years included: 2024 and 2 give 29 February
// 2024. It ends the period of a request and of an overtime booking.
TDateTime lastDayOf(int year, int month)
{
    return EncodeDate(year, month, DaysInAMonth(year, month));
}

// The sums of the days read as "Soll: 24:00 Stunden", CR LF, "Ist: ...", CR LF, "+/-: ...".
QString hoursBlock(const TWTWorktimeTotals &t, bool blankForZero)
{
    // The texts come from the sums of the object passed in, so ReadFromDatabase has to run first;
    // the three questions built with this block show the days selected by that read's filter.
    return QStringLiteral("Soll: ") + hoursText(t.targethours(), blankForZero) + QStringLiteral(" Stunden") + kCrLf
           + QStringLiteral("Ist: ") + hoursText(t.actualhours(), blankForZero) + QStringLiteral(" Stunden") + kCrLf
           + QStringLiteral("+/-: ") + hoursText(t.overtimehours(), blankForZero) + QStringLiteral(" Stunden");
}

// Links every day of the list (and its stamps) that belongs to no request to
// the request; false at the first statement that failed. A day's stamps are
// its employee's live stamps of that day: no booking writes a stamp's day
// total, so the day and the employee find them (the index on user and time).
bool linkDays(const TWTWorktimeTotals &totals, const QString &monthtotalrequest_nr)
{
    for (const auto &t : totals.Worktimetotals) {
        // Both keys are checked before the first statement of this day. Days earlier in the list
        // are already linked by then, so the function has to run inside a transaction that takes
        // them back on false.
        if (!KLKeyUsable(t->worktimetotal_nr, kContext, TKLKeyUse::MustBeSet) || !userUsable(t->user_nr))
            return false;
        // The time part is dropped so that the stamp range below starts at midnight. It is half
        // open: for 5 March it takes stamps from 5 March 00:00 up to, but not including, 6 March
        // 00:00, which belongs to the next day.
        const TDateTime day = DateOf(t->itemdate);
        // Asking for the :emptyguid link leaves a day or stamp that already belongs to a request
        // where it is. That makes a second run harmless: approving a month confirmed in the same
        // transaction calls this twice, and the second call finds nothing left to change.
        if (!KLDBExecSQLValues(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ?, lastchange = "
                                              ":utcnow where monthtotalrequest_nr = :emptyguid and worktimetotal_nr "
                                              "= ? and storniert is null"),
                               {monthtotalrequest_nr, t->worktimetotal_nr})
            || !KLDBExecSQLValues(QStringLiteral("update worktimestamps set monthtotalrequest_nr = ?, lastchange = "
                                                 ":utcnow where monthtotalrequest_nr = :emptyguid and user_nr = ? and "
                                                 "stamptime >= %1 and stamptime < %2 and storniert is null")
                                      .arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1)),
                                  {monthtotalrequest_nr, t->user_nr}))
            return false;
    }
    return true;
}

// A month is closed once, as a whole: its overtime is credited, compensated
// and capped with that closing, and nothing changes its request or its days
// afterwards; it is undone only with its closing ("Monatsabschluss
// zurückziehen"), which cancels its booking. The message of a step refused
// on such a month.
void showMonthAccounted(void *parentform, const QString &auser_nr, int ayear, int amonth)
{
    ShowMessageOwner(parentform,
                     QStringLiteral("Der Monat %1 wurde für Mitarbeiter \"%2\" bereits abgeschlossen.")
                         .arg(WTMonthText(ayear, amonth), KLGetUsernameCached(auser_nr)),
                     QStringLiteral("Monat bereits abgeschlossen"), TMsgDlgType::mtInformation,
                     QStringLiteral("icoInfo"));
}

// True, with the message, when the employee's month has a live request that
// is accounted.
bool refuseAccountedMonth(void *parentform, const QString &auser_nr, int ayear, int amonth)
{
    // Either mark is enough, the accounting date or the accounted state, the same test
    // liveRequestByKey makes for a single request. If one place changes, the other has to follow,
    // or the steps by month and the steps by key would disagree on what is closed.
    const QString accounted =
        firstValue(QStringLiteral("select monthtotalrequest_nr from monthtotalrequests where storniert is null and "
                                  "user_nr = :ukey and {id year} = %1 and {id month} = %2 and (date_accounted is not "
                                  "null or approvalstate = %3)")
                       .arg(ayear)
                       .arg(amonth)
                       .arg(int(wtwtasAccounted)),
                   {{QStringLiteral("ukey"), auser_nr}});
    if (accounted.isEmpty())
        return false;
    showMonthAccounted(parentform, auser_nr, ayear, amonth);
    return true;
}

// A live request as the workflow steps judge it.
struct TRequestRow {
    QString user_nr;
    int year = 0;
    int month = 0;
    // Taken from date_approvedbysupervisor, not from approvalstate; taking an approval back clears
    // that date.
    bool approved = false;
    // Set by the accounted state or by an accounting date, whichever is present.
    bool accounted = false;
};

// The live request with the key; nothing when there is none.
std::optional<TRequestRow> liveRequestByKey(const QString &monthtotalrequest_nr)
{
    // The fields are read by position below: 0 user, 1 year, 2 month, 3 state, 4 approval date, 5
    // accounting date. A column added in the middle of the select shifts these numbers.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select user_nr, {id year}, {id month}, approvalstate, date_approvedbysupervisor, "
                       "date_accounted from monthtotalrequests where storniert is null and monthtotalrequest_nr = "
                       ":rkey"),
        {{QStringLiteral("rkey"), monthtotalrequest_nr}});
    q->First();
    if (q->Eof())
        return std::nullopt;
    TRequestRow r;
    r.user_nr = q->Fields(0).AsString();
    r.year = q->Fields(1).AsInteger();
    r.month = q->Fields(2).AsInteger();
    r.approved = !q->Fields(4).IsNull();
    r.accounted = q->Fields(3).AsInteger() == wtwtasAccounted || !q->Fields(5).IsNull();
    return r;
}

// refuseAccountedMonth on a request already read: refused, with the message,
// before anything is written.
bool refusedAsAccounted(void *owner, const std::optional<TRequestRow> &request)
{
    // A missing request is not refused here, as there is no month to name in the message; the
    // caller has to deal with that case itself, as revokeRequestStep does before calling.
    if (!request || !request->accounted)
        return false;
    showMonthAccounted(owner, request->user_nr, request->year, request->month);
    return true;
}

} // namespace

QString TWTWorktimeTotals::MonthtotalRequestGet_Nr(const QString &auser_nr, int ayear, int amonth)
{
    // An unusable user key and a month without a live request both come back empty, so a caller
    // that must tell them apart has to check the key itself.
    if (!userUsable(auser_nr))
        return QString();
    return firstValue(QStringLiteral("select monthtotalrequest_nr from monthtotalrequests where storniert is null and "
                                     "user_nr = :ukey and {id year} = %1 and {id month} = %2 ")
                          .arg(ayear)
                          .arg(amonth),
                      {{QStringLiteral("ukey"), auser_nr}});
}

QString TWTWorktimeTotals::MonthtotalRequestCreate(const QString &auser_nr, int ayear, int amonth,
                                                   double actualhours, double targethours, double overtimehours,
                                                   double breakhours, double shortworkhours, double vacationhours,
                                                   double sickhours)
{
    TDateTime first;
    // TryEncodeDate turns down an impossible month such as 13 before it reaches the SQL text. A
    // month that already has a live request is refused as well, which keeps it at one request;
    // callers therefore look for an existing key first and create only when there is none.
    if (!IsGUIDSet(auser_nr) || !userUsable(auser_nr) || !TryEncodeDate(ayear, amonth, 1, first)
        || !MonthtotalRequestGet_Nr(auser_nr, ayear, amonth).isEmpty())
        return QString();
    // The key is made here and not by the database, so the caller can go on with the new request
    // in the same transaction without reading it back.
    const QString key = NewGuidString();
    // Keys are bound, numbers and dates are put into the text: %1 and %2 are year and month, %3
    // and %4 the first and last day, %5 the state, %6 to %12 the hours in the order of the column
    // list. The request starts as wtwtasUnknown; the confirming or closing caller moves it on with
    // SetMonthtotalRequestState.
    const bool inserted = KLDBExecSQLValues(
        QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, {id year},{id month}, "
                       "date_begin, date_end, approvalstate, actualhours, targethours, overtimehours, breakhours, "
                       "shortworkhours, vacationhours, sickhours, lastchange, date_created ) values(?, ?, %1, %2, %3, "
                       "%4, %5, %6, %7, %8, %9, %10, %11, %12, :utcnow, :now)")
            .arg(ayear)
            .arg(amonth)
            .arg(KLDBDateToSQL(first), KLDBDateToSQL(lastDayOf(ayear, amonth)))
            .arg(int(wtwtasUnknown))
            .arg(KLDBFloatToSQL(actualhours), KLDBFloatToSQL(targethours), KLDBFloatToSQL(overtimehours),
                 KLDBFloatToSQL(breakhours), KLDBFloatToSQL(shortworkhours), KLDBFloatToSQL(vacationhours),
                 KLDBFloatToSQL(sickhours)),
        {key, auser_nr});
    return inserted ? key : QString();
}

// ---- confirm

namespace {

// What confirming reads and asks before anything is written: the month has
// ended, its holidays are recalculated, the unconfirmed days are read, the
// user agreed (with ask) and the errors of the days let the month pass.
bool prepareConfirmation(TWTWorktimeTotals &totals, void *parentform, const QString &auser_nr, int ayear, int amonth,
                         bool ask)
{
    // The conditions run from left to right and stop at the first refusal, so an accounted month
    // is reported before its holidays are recalculated or its days read.
    if (!userUsable(auser_nr) || !IsMonthEndReached(ayear, amonth, true)
        || refuseAccountedMonth(parentform, auser_nr, ayear, amonth))
        return false;
    // Has to come before the read: the sums shown in the question, and stored in a new request,
    // are those of the days read afterwards.
    RecalculateHolidayTotalsOfMonth(auser_nr, ayear, amonth);
    if (!totals.ReadFromDatabase(auser_nr, ayear, amonth, {wtwtrfNotConfirmed}))
        return false;
    const QString month = WTMonthText(ayear, amonth);
    // Without ask this question is skipped, but the error check at the end still runs and may open
    // a dialog of its own.
    if (ask
        && !AskYesNo(parentform,
                     QStringLiteral("Hiermit bestätigen Sie die Gültigkeit und Vollständigkeit der von Ihnen "
                                    "erfassten Zeiten.")
                         + kCrLf + QStringLiteral("Bestätigte Zeiten können nicht mehr geändert werden.") + kCrLf
                         + kCrLf + hoursBlock(totals, false) + kCrLf + kCrLf
                         + QStringLiteral("Wollen Sie die %1 Tage für \"%2\" bestätigen?")
                               .arg(totals.Worktimetotals.size())
                               .arg(KLGetUsernameCached(auser_nr)),
                     QStringLiteral("Zeiten bestätigen - ") + month, QString()))
        return false;
    return totals.MonthTotalRequestCheckIfNoErrors(ayear, amonth);
}

// The writes of a confirmation on the days read: the month's request (a new
// one with the sums of the days when it has none) confirmed, the days linked.
// The request's key; empty when a statement failed.
QString writeConfirmation(TWTWorktimeTotals &totals, const QString &auser_nr, int ayear, int amonth)
{
    // An existing request, for instance one whose confirmation was taken back, is used again; the
    // sums handed over below go into a new request and are not written to an existing one here.
    QString key = totals.MonthtotalRequestGet_Nr(auser_nr, ayear, amonth);
    if (key.isEmpty())
        key = totals.MonthtotalRequestCreate(auser_nr, ayear, amonth, totals.actualhours(), totals.targethours(),
                                             totals.overtimehours(), totals.breakhours(), totals.shortworkhours(),
                                             totals.vacationhours(), totals.sickhours());
    // The state is set before the days are linked, and the first failure gives an empty key, which
    // the callers turn into false for the transaction.
    if (key.isEmpty() || !SetMonthtotalRequestState(key, wtwtasConfirmed) || !linkDays(totals, key))
        return QString();
    return key;
}

} // namespace

bool TWTWorktimeTotals::MonthtotalRequestConfirmTimesByUser(void *parentform, const QString &auser_nr, int ayear,
                                                           int amonth, bool ask)
{
    // The right is checked before prepareConfirmation, so a user without it neither starts a
    // recalculation nor sees the question. The days read there stay in this object, and
    // writeConfirmation works on them.
    if (!WTCheckWorkflowRight(TWTWorkflowAction::MonthConfirm, auser_nr, true, parentform)
        || !prepareConfirmation(*this, parentform, auser_nr, ayear, amonth, ask))
        return false;
    // Created after the last dialog, so the wait cursor covers just the writing.
    const KLModelWaitCursor wait;
    return WTRunInTransaction([&] { return !writeConfirmation(*this, auser_nr, ayear, amonth).isEmpty(); });
}

// ---- approve, reject, revoke

bool TWTWorktimeTotals::MonthtotalRequestApproveTimesBySupervisor(void *parentform, const QString &auser_nr,
                                                                 int ayear, int amonth, bool ask)
{
    // Nothing is read before the right, the key, the end of the month and the accounted state have
    // been checked. An accounted month is refused here because approving would set its state back
    // from accounted to approved.
    if (!WTCheckWorkflowRight(TWTWorkflowAction::MonthApprove, auser_nr, true, parentform) || !userUsable(auser_nr)
        || !IsMonthEndReached(ayear, amonth, true) || refuseAccountedMonth(parentform, auser_nr, ayear, amonth))
        return false;
    if (!ReadFromDatabase(auser_nr, ayear, amonth, {wtwtrfNotApproved}))
        return false;
    const QString month = WTMonthText(ayear, amonth);
    // The two-argument form of arg fills both places in one pass, so a user name that happens to
    // contain a place marker is shown as it is and does not swallow the month.
    if (ask
        && !AskYesNo(parentform,
                     QStringLiteral("Zeiten für Mitarbeiter \"%1\" für %2 genehmigen?")
                             .arg(KLGetUsernameCached(auser_nr), month)
                         + kCrLf + kCrLf + hoursBlock(*this, true) + kCrLf + kCrLf
                         + QStringLiteral("Wollen Sie die %1 Tage genehmigen?").arg(Worktimetotals.size()),
                     QStringLiteral("Zeiten genehmigen - ") + month, QString()))
        return false;

    // Not const, because the transaction below fills it when the month has to be confirmed first.
    QString key = MonthtotalRequestGet_Nr(auser_nr, ayear, amonth);
    // A month nobody confirmed is confirmed on the way by a user who may
    // confirm; its checks and questions come before the transaction.
    const bool confirmFirst =
        key.isEmpty() && WTHasRight(kWTRightMonthConfirmOwnTimes)
        && prepareConfirmation(*this, parentform, auser_nr, ayear, amonth, false);
    // Also reached when the user may confirm but prepareConfirmation came back false, for example
    // because the error dialog was cancelled.
    if (key.isEmpty() && !confirmFirst) {
        ShowMessageOwner(parentform,
                         QStringLiteral("Es wurden keine Zeiten für den Zeitraum gefunden die genehmigt werden "
                                        "können. Ggf. müssen diese erst bestätigt werden."),
                         QStringLiteral("Zeiten noch nicht bestätigt"), TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
        return false;
    }
    const KLModelWaitCursor wait;
    // Confirming on the way and approving share one transaction: if the approval fails, the
    // confirmation goes back too and the month is again without a request.
    return WTRunInTransaction([&] {
        if (confirmFirst)
            key = writeConfirmation(*this, auser_nr, ayear, amonth);
        // An empty key means writeConfirmation failed and ends the chain. For a request confirmed
        // earlier, linkDays picks up days that were added to the month since then and have no
        // request yet.
        return !key.isEmpty() && SetMonthtotalRequestState(key, wtwtasApproved) && linkDays(*this, key);
    });
}

bool TWTWorktimeTotals::MonthtotalRequestReject(const QString &auser_nr, int ayear, int amonth,
                                                const QString &rejectioncomment)
{
    // Rejecting asks no question and has no owner window, so the message for an accounted month is
    // shown without one. The accounted check keeps a closed month's state from being overwritten
    // while its overtime stays booked.
    if (!WTCheckWorkflowRight(TWTWorkflowAction::MonthReject, auser_nr) || !userUsable(auser_nr)
        || refuseAccountedMonth(nullptr, auser_nr, ayear, amonth)
        || !ReadFromDatabase(auser_nr, ayear, amonth, {wtwtrfNotConfirmed}))
        return false;
    const QString key = MonthtotalRequestGet_Nr(auser_nr, ayear, amonth);
    const KLModelWaitCursor wait;
    // State and reason are written together, so a rejection is not left without its comment when
    // the second statement fails. The comment is free text and therefore bound, not put into the
    // SQL.
    return WTRunInTransaction([&] {
        return SetMonthtotalRequestState(key, wtwtasRejected)
               && KLDBExecSQLValues(QStringLiteral("update monthtotalrequests set rejectioncomment = ?, lastchange = "
                                                   ":utcnow where monthtotalrequest_nr = ? and storniert is null"),
                                    {rejectioncomment, key});
    });
}

namespace {

// Takes a request back to `state`, clearing the columns of the step undone;
// the days stay linked. The step's right and whose request it is are checked
// on the request as stored; an accounted request is refused (and, for taking
// a confirmation back, an approved one: its approval goes first).
bool revokeRequestStep(TWTWorkflowAction action, const QString &monthtotalrequest_nr, TWTWorktimetotalApprovalstate state,
                       const QString &clearedColumns)
{
    QVariantList values;
    // Puts the key into values, which supplies the single question mark of the update at the end.
    if (!KLBindKey(values, monthtotalrequest_nr, kContext, TKLKeyUse::MustBeSet))
        return false;
    const std::optional<TRequestRow> request = liveRequestByKey(monthtotalrequest_nr);
    // The employee comes from the stored request and not from the caller, so the right is judged
    // for the person the month really belongs to. A key without a live request ends here without a
    // message.
    if (!request || !WTCheckWorkflowRight(action, request->user_nr) || refusedAsAccounted(nullptr, request))
        return false;
    // Steps are undone in reverse order. An approved month first needs
    // MonthtotalRequestRevokeApproval, which clears the approval date this test relies on; after
    // that the confirmation can be taken back.
    if (action == TWTWorkflowAction::MonthRevokeConfirmation && request->approved) {
        ShowMessageOwner(nullptr,
                         QStringLiteral("Die Zeiten für Mitarbeiter \"%1\" für %2 sind bereits genehmigt. Ziehen Sie "
                                        "zuerst die Genehmigung zurück.")
                             .arg(KLGetUsernameCached(request->user_nr), WTMonthText(request->year, request->month)),
                         QStringLiteral("Zeiten bereits genehmigt"), TMsgDlgType::mtWarning);
        return false;
    }
    // The conditions hold in the statement too: a closing in between is never undone here.
    return KLDBExecSQLValues(QStringLiteral("update monthtotalrequests set approvalstate = %1, %2, lastchange = :utcnow "
                                            "where monthtotalrequest_nr = ? and storniert is null and date_accounted "
                                            "is null and approvalstate <> %3")
                                 .arg(int(state))
                                 .arg(clearedColumns)
                                 .arg(int(wtwtasAccounted)),
                             values);
}

} // namespace

bool TWTWorktimeTotals::MonthtotalRequestRevokeConfirmation(const QString &monthtotalrequest_nr)
{
    // Back to the state of a newly created request. The marks of a rejection are cleared along
    // with those of the confirmation.
    return revokeRequestStep(TWTWorkflowAction::MonthRevokeConfirmation, monthtotalrequest_nr, wtwtasUnknown,
                             QStringLiteral("confirmedbyuser_nr = :emptyguid, date_confirmedbyuser = null, "
                                            "rejectedby_nr = null, date_rejected = null"));
}

bool TWTWorktimeTotals::MonthtotalRequestRevokeApproval(const QString &monthtotalrequest_nr)
{
    // One step back, to confirmed: the columns of the confirmation keep their values, so the month
    // can be approved again without the employee confirming it a second time.
    return revokeRequestStep(TWTWorkflowAction::MonthRevokeApproval, monthtotalrequest_nr, wtwtasConfirmed,
                             QStringLiteral("approvedbysupervisor_nr = :emptyguid, date_approvedbysupervisor = null"));
}

// ---- errors in the days

bool TWTWorktimeTotals::MonthTotalRequestCheckIfNoErrors(int ayear, int amonth)
{
    // Counts the errors in the days last read into this object, so the outcome depends on the
    // filter of the preceding ReadFromDatabase. With no errors the month passes without a dialog.
    // True lets the caller go on, false stops it before its transaction starts.
    const int n = ErrorCount();
    if (n == 0)
        return true;
    const QString caption = QStringLiteral("Fehler in den Tagessummen");
    const QString errors = QStringLiteral("Es sind noch %1 Fehler in den abzuschließenden Tagessummen enthalten.").arg(n);
    const QString period = QStringLiteral("Zeitraum: ") + WTMonthText(ayear, amonth);
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a configuration, or with WTAccountOnlyWhenNoErrors off, errors are a warning the
    // user may override. With the setting on, going on takes the right to ignore errors and an
    // explicit choice to mark them all as ignored.
    if (!sys || !sys->WTAccountOnlyWhenNoErrors)
        return AskYesNo(nullptr,
                        errors + kCrLf + kCrLf + period + kCrLf + kCrLf
                            + QStringLiteral("Wollen Sie den Abschluss trotzdem durchführen?"),
                        caption, QString());
    const QString text = errors + QStringLiteral(" Bitte beheben Sie diese vor dem Abschließen.") + kCrLf + kCrLf + period;
    if (!WTHasRight(kWTRightIgnoreDaytotalErrors)) {
        ShowMessageOwner(nullptr, text, caption, TMsgDlgType::mtInformation);
        return false;
    }
    TNotification choice;
    choice.caption = caption;
    choice.text = text;
    choice.type = TMsgDlgType::mtConfirmation;
    choice.icon = QStringLiteral("icoQuestion");
    choice.buttonCaptions = {QStringLiteral("Alle Fehler automatisch auf Ignorieren setzen"),
                             QStringLiteral("Fehler von Hand beheben/ignorieren"), QStringLiteral("&Abbrechen")};
    // Paired with the captions by position: 100 ignores all errors, 101 leaves them to be handled
    // by hand, 102 cancels. The result test below depends on these numbers, so captions and
    // numbers have to be changed together.
    choice.buttons = {100, 101, 102};
    choice.defaultResult = 102;
    // Choosing to handle the errors by hand ends the step just as cancelling does; the user starts
    // it again after correcting the days.
    if (Notify(choice) != 100)
        return false;
    // Runs before the confirming or closing caller opens its transaction, so a rollback there is
    // not what takes these ignore marks back.
    const int ignored = IgnoreAllErrors();
    TNotification done;
    done.caption = caption;
    done.text = QStringLiteral("Es wurden %1 fehlerhafte Tagessummen ignoriert.").arg(ignored);
    done.dontAskAgainKey = QStringLiteral("{E0BEEAB6-A5E9-4A43-97F2-5E904DEDDF07}");
    Notify(done);
    return true;
}

// ---- the month-end closing

namespace {

// The closing's writes after the checks and the question (steps 7 to 11):
// false when a statement failed, so the transaction is rolled back.
bool writeClosing(TWTWorktimeTotals &totals, const QString &auser_nr, int ayear, int amonth,
                  const TWTMonthTotal &monthtotal)
{
    // The account is looked up by type, so an employee's other accounts are left alone. It is
    // created inside the transaction when missing, and a failure further down takes the new
    // account back as well.
    QString account = firstValue(QStringLiteral("select overtimeaccount_nr from overtimeaccounts where storniert is null "
                                                "and user_nr = :ukey and accounttype = %1 ")
                                     .arg(int(wtotOvertime)),
                                 {{QStringLiteral("ukey"), auser_nr}});
    if (account.isEmpty() && !CreateOvertimeAccount(auser_nr, wtotOvertime, account))
        return false;
    // No account although creating it reported success: the function ends as done, with no
    // booking, no accounted request and no linked days.
    if (account.isEmpty())
        return true;
    const TWTEmployment *employment = WTMonthEmployment(auser_nr, ayear, amonth);
    // Without an employment or a weekly work model for the month there is nothing to base a
    // booking on. This too counts as success, and the month gets neither a booking nor the
    // accounted state here.
    if (!employment || !employment->workmodelweek)
        return true;
    // Starts from the overtime before any cut, because the rule below does the cutting. Without a
    // rule the amount is booked unchanged: 12.5 hours stay 12.5 and the comment stays empty.
    double hours = monthtotal.overtimehoursbeforecut;
    QString comment;
    if (const TWTOvertimeRule *rule = employment->workmodelweek->overtimerule)
        hours = WTMonthlyOvertime(*rule, hours, &comment);
    QString overtime_nr;
    // Booked for the first to the last day of the month, whatever the sign of the hours. It comes
    // before the request is touched because it supplies overtime_nr, which the request has to
    // store.
    if (BookOvertime(account, comment, true, overtime_nr, hours, EncodeDate(ayear, amonth, 1), lastDayOf(ayear, amonth))
            .isEmpty())
        return false;

    QString key = totals.MonthtotalRequestGet_Nr(auser_nr, ayear, amonth);
    // A month closed without being confirmed gets its request here. Its overtime is the amount
    // booked after the rule, whereas a request made by a confirmation holds the plain sum of its
    // days.
    if (key.isEmpty())
        key = totals.MonthtotalRequestCreate(auser_nr, ayear, amonth, totals.actualhours(), totals.targethours(), hours,
                                             totals.breakhours(), totals.shortworkhours(), totals.vacationhours(),
                                             totals.sickhours());
    // The stored overtime_nr is the link MonthEndClosingDelete follows to cancel the booking;
    // without it the month could be reopened while the hours stayed on the account. It is
    // therefore written in the same transaction as the accounted state and the linked days.
    return !key.isEmpty()
           && KLDBExecSQLValues(QStringLiteral("update monthtotalrequests set overtime_nr = ?, lastchange = :utcnow "
                                               "where monthtotalrequest_nr = ? and storniert is null"),
                                {overtime_nr, key})
           && SetMonthtotalRequestState(key, wtwtasAccounted) && linkDays(totals, key);
}

} // namespace

bool TWTWorktimeTotals::MonthtotalRequestAccountTimes(void *parentform, const QString &auser_nr, int ayear,
                                                     int amonth, bool &aborted, bool ask)
{
    // Preset to true so that each early return counts as aborted: missing right, month not over,
    // no days to close, question declined, errors not accepted. It is false for a month already
    // closed and once the questions are passed, and goes back to true if the writing is rolled
    // back.
    aborted = true;
    if (!WTCheckWorkflowRight(TWTWorkflowAction::MonthClose, auser_nr, true, parentform) || !userUsable(auser_nr)
        || !IsMonthEndReached(ayear, amonth, true))
        return false;
    // A day found in a closed month later is not credited by a second closing.
    if (refuseAccountedMonth(parentform, auser_nr, ayear, amonth)) {
        aborted = false;
        return false;
    }
    RecalculateHolidayTotalsOfMonth(auser_nr, ayear, amonth);

    // Normally all days not yet accounted are read. When the approval workflow is in use, the
    // closing mode is not automatic and users cannot account their own times, the required steps
    // narrow this. If only WTUserHasToConfirmTimes is set, for example, wtwtrfIsConfirmed is added
    // and approval is not asked for.
    TWTWorktimetotalReadFilters filter{wtwtrfNotAccounted};
    const TSysConfiguration *sys = KLSysConfiguration();
    if (sys && sys->WTUseApprovementWorkflow && sys->WTMonthEndClosingMode != wtmecmAuto
        && !sys->WTUserCanAccountOwnTimes) {
        if (sys->WTUserHasToConfirmTimes)
            filter.include(wtwtrfIsConfirmed);
        if (sys->WTSupervisorHasToApproveTimes)
            filter.include(wtwtrfIsApproved);
    }
    // A month with no day left after the filter ends here without a message, aborted still being
    // true.
    if (!ReadFromDatabase(auser_nr, ayear, amonth, filter) || Worktimetotals.empty())
        return false;

    const QString month = WTMonthText(ayear, amonth);
    const QString days = QString::number(Worktimetotals.size());
    // The hours named are the sum of the days read, while the booking is worked out from the month
    // total and the overtime rule. With a sum of 0 or below the question leaves the credit out,
    // but writeClosing still makes its booking.
    const QString closeQuestion =
        overtimehours() > 0
            ? QStringLiteral("Wollen Sie die %1 Tage jetzt abschließen und die %2 Stunden dem Überstundenkonto "
                             "gutschreiben?")
                  .arg(days, hoursText(overtimehours()))
            : QStringLiteral("Wollen Sie die %1 Tage jetzt abschließen?").arg(days);
    if (ask
        && !AskYesNo(parentform,
                     QStringLiteral("Monatsabschluss für \"%1\" für %2 berechnen?").arg(KLGetUsernameCached(auser_nr), month)
                         + kCrLf + kCrLf + hoursBlock(*this, false) + kCrLf + kCrLf + closeQuestion,
                     QStringLiteral("Monatsabschluss durchführen - ") + month, QString()))
        return false;
    // Asked even when ask is false, so closing a month with errors can open a dialog in a run that
    // is otherwise silent.
    if (!MonthTotalRequestCheckIfNoErrors(ayear, amonth))
        return false;
    aborted = false;

    // Worked out before the transaction and passed in, so a failure here leaves nothing to roll
    // back; the caller then gets false with aborted also false.
    TWTMonthTotal monthtotal;
    if (!CalculateMonthTotal(monthtotal, auser_nr, ayear, amonth))
        return false;
    const KLModelWaitCursor wait;
    if (!WTRunInTransaction([&] { return writeClosing(*this, auser_nr, ayear, amonth, monthtotal); })) {
        // Rolled back: the month stays open as it was.
        aborted = true;
        return false;
    }
    return true;
}

bool TWTWorktimeTotals::MonthtotalRequestAccountTimes(void *parentform, const QString &auser_nr, int ayear,
                                                     int amonth, bool ask)
{
    bool aborted = false;
    // For callers that need no more than whether the month was closed; the reason behind a false
    // is dropped.
    return MonthtotalRequestAccountTimes(parentform, auser_nr, ayear, amonth, aborted, ask);
}

// ---- undoing a closing

bool TWTWorktimeTotals::MonthEndClosingDelete(const QString &monthtotalrequest_nr)
{
    if (!KLKeyUsable(monthtotalrequest_nr, kContext, TKLKeyUse::MustBeSet))
        return false;
    const std::optional<TRequestRow> closing = liveRequestByKey(monthtotalrequest_nr);
    // The right is judged for the employee of the stored request. The state is not examined, so a
    // request that is just confirmed or approved can be removed this way too, which
    // MonthtotalRequestDelete makes use of.
    if (!WTCheckWorkflowRight(TWTWorkflowAction::MonthReopen, closing ? closing->user_nr : QString()))
        return false;
    const TKLBoundValues request{{QStringLiteral("rkey"), monthtotalrequest_nr}};
    const QVariantList values{monthtotalrequest_nr};
    const KLModelWaitCursor wait;
    return WTRunInTransaction([&] {
        // Must be read before the update below: the select wants a live request, and once
        // storniert is set it would find no row and the booking would stay on the account.
        const QString overtime_nr = firstValue(QStringLiteral("select overtime_nr from monthtotalrequests where "
                                                              "storniert is null and monthtotalrequest_nr = :rkey "),
                                               request);
        // The request is cancelled, not deleted, while its days and stamps stay live and lose just
        // their links. They are found by the request key and not by date, so days of the month
        // that belong to no request are left untouched.
        if (!KLDBExecSQLValues(QStringLiteral("update monthtotalrequests set storniert = :now where "
                                              "monthtotalrequest_nr = ? and storniert is null"),
                               values)
            || !KLDBExecSQLValues(QStringLiteral("update worktimetotals set monthtotalrequest_nr = :emptyguid, "
                                                 "overtime_nr = null where monthtotalrequest_nr = ? and storniert is "
                                                 "null"),
                                  values)
            || !KLDBExecSQLValues(QStringLiteral("update worktimestamps set monthtotalrequest_nr = :emptyguid, "
                                                 "overtime_nr = null where monthtotalrequest_nr = ? and storniert is "
                                                 "null"),
                                  values))
            return false;
        // A request that was never closed has no booking, so freeing the days completes the work.
        if (!IsGUIDSet(overtime_nr) || !KLKeyUsable(overtime_nr, kContext))
            return true;
        // Read while the booking is still live, for the same reason as overtime_nr above: after
        // the next update this select would return nothing and the account could not be
        // recalculated.
        const QString account = firstValue(QStringLiteral("select overtimeaccount_nr from overtimes where storniert "
                                                          "is null and overtime_nr = :okey "),
                                           {{QStringLiteral("okey"), overtime_nr}});
        if (!KLDBExecSQLValues(QStringLiteral("update overtimes set storniert = :now where overtime_nr = ? and "
                                              "storniert is null"),
                               {overtime_nr}))
            return false;
        // Comes after the cancelling, so the balance is worked out without that booking. If it
        // fails, the request, the days, the stamps and the booking all return to their closed
        // state.
        return !IsGUIDSet(account) || RecalculateOvertimeAccount(account);
    });
}

bool TWTWorktimeTotals::MonthtotalRequestDelete(const QString &auser_nr, int ayear, int amonth)
{
    // A month's request goes as a closing is undone: its days and stamps
    // freed, the booking of a closed month cancelled and its account
    // recalculated, in one transaction and with the right to reopen months.
    if (!userUsable(auser_nr))
        return false;
    // A month without a live request gives an empty key, and the function returns false without
    // checking the right or opening a transaction.
    const QString monthtotalrequest_nr = MonthtotalRequestGet_Nr(auser_nr, ayear, amonth);
    return IsGUIDSet(monthtotalrequest_nr) && MonthEndClosingDelete(monthtotalrequest_nr);
}

bool DeleteMonthEndClosing(const QString &monthtotalrequest_nr)
{
    // Undoing a closing works from the request key alone and needs no days read beforehand, so a
    // fresh object is enough.
    TWTWorktimeTotals totals;
    return totals.MonthEndClosingDelete(monthtotalrequest_nr);
}

} // namespace kl
