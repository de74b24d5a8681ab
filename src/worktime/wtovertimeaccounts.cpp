/*
 * Keeps the overtime accounts of employees and closes their months. An account stores its balance
 * in totalhours; a booking adds to it directly, while cancelling a booking or closing months sums
 * the live bookings again. Hours not yet accounted, confirmed or approved are not read from the
 * account but summed from the day totals and the dates on their month requests. The closing dialog
 * turns a choice into a year and month, where 0 stands for all, and hands them to the closing
 * loop. Cancelling the booking of a closed month also deletes that closing.
 */
#include "wtovertimeaccounts.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "datefunc.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "wtdefaultdata.h"
#include "wtmonthrequests.h"
#include "wtrulereading.h"
#include "wttransaction.h"
#include "wtworkflowrights.h"
#include "wtworktimetotals.h"

namespace kl {

using namespace detail;

namespace {

// The signed-in user for the creator columns; the empty key when nobody is signed in.
QString signedInUserNr()
{
    const QString nr = KLCurrentUserNr();
    return IsGUIDSet(nr) ? nr : QString::fromUtf16(kWTEmptyKey);
}

// Returns the first live account found, or an empty string when there is none. The key is not
// checked here, so callers run KLKeyUsable first.
QString liveAccountNr(const QString &user_nr, TWTOvertimeAccounttype accounttype)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select overtimeaccount_nr from overtimeaccounts where storniert is null and "
                       "user_nr = :usernr and accounttype = %1")
            .arg(int(accounttype)),
        {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return q->Eof() ? QString() : WTColumnText(*q, QStringLiteral("overtimeaccount_nr"));
}

// The sum of the overtime hours of the user's live day totals before today in
// month requests matching the condition.
float openOvertimeHours(const QString &user_nr, int year, int month, const QString &requestCondition,
                        QStringView caller)
{
    if (!KLKeyUsable(user_nr, caller, TKLKeyUse::MustBeSet))
        return 0.0f;
    // The condition is pasted into the statement as it stands, so callers pass fixed SQL text and
    // never input. Today is left out because the start must lie before :today.
    QString sql = QStringLiteral("select sum(wt.overtimehours) from worktimetotals wt inner join monthtotalrequests mr "
                                 "on mr.monthtotalrequest_nr = wt.monthtotalrequest_nr where wt.storniert is null "
                                 "and wt.user_nr = :usernr and wt.fromtime < :today and ") +
                  requestCondition;
    // The period applies only when both parts are set; a year with month 0 sums all days before
    // today, whatever the year.
    if (year > 0 && month > 0) {
        TDateTime first;
        if (!TryEncodeDate(year, month, 1, first)) {
            WriteLog(QStringLiteral("%1: ungültiger Monat %2/%3").arg(caller).arg(month).arg(year));
            return 0.0f;
        }
        const TDateTime next = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
        // Both ends must lie inside the month, unlike in HasUnaccountedMonthTotals, which looks at
        // the start alone. For February 2026, a shift from 28 February 22:00 to 1 March 06:00 is
        // not part of the sum.
        sql += QStringLiteral(" and wt.fromtime is not null and wt.tilltime is not null and wt.fromtime >= %1 and "
                              "wt.tilltime < %2")
                   .arg(KLDBDateToSQL(first), KLDBDateToSQL(next));
    }
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return q->Eof() ? 0.0f : float(q->Fields(0).AsFloat());
}

} // namespace

// Reads the stored balance without summing the bookings, so it is as current as the last
// BookOvertime or RecalculateOvertimeAccount. A result of 0 can also mean an unusable key or no
// live account.
float GetOvertimeAccountHours(const QString &user_nr, TWTOvertimeAccounttype accounttype)
{
    if (!KLKeyUsable(user_nr, u"GetOvertimeAccountHours", TKLKeyUse::MustBeSet))
        return 0.0f;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select totalhours from overtimeaccounts where storniert is null and user_nr = :usernr and "
                       "accounttype = %1")
            .arg(int(accounttype)),
        {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return q->Eof() ? 0.0f : float(WTColumnFloat(*q, QStringLiteral("totalhours")));
}

// Keeps to one live account per user and type by looking for one before the insert. The new key
// reaches overtimeaccount_nr only when the insert ran; if an account already exists the result is
// false and the parameter keeps its old value, while an unusable user key clears it.
bool CreateOvertimeAccount(const QString &user_nr, TWTOvertimeAccounttype accounttype, QString &overtimeaccount_nr)
{
    const QString key = NewGuidString();
    if (!KLKeyUsable(user_nr, u"CreateOvertimeAccount", TKLKeyUse::MustBeSet)) {
        overtimeaccount_nr.clear();
        return false;
    }
    if (!liveAccountNr(user_nr, accounttype).isEmpty())
        return false;
    const bool ok = KLDBExecSQLValues(
        QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype, lastchange, "
                       "date_created) values(?, ?, %1, :utcnow, :now)")
            .arg(int(accounttype)),
        {key, user_nr});
    if (ok)
        overtimeaccount_nr = key;
    return ok;
}

bool GetOvertimeAccountNr(const QString &user_nr, TWTOvertimeAccounttype accounttype, QString &overtimeaccount_nr)
{
    // Cleared before the key check, so that no failure leaves the caller with the key of an
    // earlier call.
    overtimeaccount_nr.clear();
    if (!KLKeyUsable(user_nr, u"GetOvertimeAccountNr", TKLKeyUse::MustBeSet))
        return false;
    overtimeaccount_nr = liveAccountNr(user_nr, accounttype);
    return !overtimeaccount_nr.isEmpty();
}

bool OtherOvertimeAccountExists(const QString &user_nr, TWTOvertimeAccounttype accounttype,
                                const QString &overtimeaccount_nr)
{
    if (!KLKeyUsable(user_nr, u"OtherOvertimeAccountExists", TKLKeyUse::MustBeSet))
        return false;
    // Every live account of the type counts, not only the first one found: a
    // second one left by an earlier import must still block a third.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select overtimeaccount_nr from overtimeaccounts where storniert is null and "
                       "user_nr = :usernr and accounttype = %1")
            .arg(int(accounttype)),
        {{QStringLiteral("usernr"), user_nr}});
    // With live accounts A and B and A passed in, the loop skips A and returns true at B; with A
    // alone it returns false.
    for (q->First(); !q->Eof(); q->Next())
        if (!KLSameKey(WTColumnText(*q, QStringLiteral("overtimeaccount_nr")), overtimeaccount_nr))
            return true;
    return false;
}

// Replaces the balance by the sum of the live bookings instead of adjusting it, so running it
// twice gives the same total. Cancelled bookings drop out, which is what CancelOvertime relies on.
// It stamps date_lastbooked although nothing new was booked.
bool RecalculateOvertimeAccount(const QString &overtimeaccount_nr)
{
    if (!KLKeyUsable(overtimeaccount_nr, u"RecalculateOvertimeAccount", TKLKeyUse::MustBeSet))
        return false;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select sum(totalhours) from overtimes where storniert is null and overtimeaccount_nr = :accountnr"),
        {{QStringLiteral("accountnr"), overtimeaccount_nr}});
    q->First();
    const double total = q->Eof() ? 0.0 : q->Fields(0).AsFloat();
    return KLDBExecSQLValues(QStringLiteral("update overtimeaccounts set totalhours = %1, date_lastbooked = :now, "
                                            "lastchange = :utcnow where overtimeaccount_nr = ?")
                                 .arg(KLDBFloatToSQL(total)),
                             {overtimeaccount_nr});
}

QString BookOvertime(const QString &overtimeaccount_nr, const QString &comment, bool force, QString &overtime_nr,
                     double hours, TDateTime date_begin, TDateTime date_end)
{
    const QString key = NewGuidString();
    // Zero hours write nothing and return an empty string unless force is set, which allows a
    // booking that leaves the balance as it is. An empty result therefore does not always mean a
    // failure.
    if (hours == 0.0 && !force)
        return QString();
    if (!KLKeyUsable(overtimeaccount_nr, u"BookOvertime", TKLKeyUse::MustBeSet))
        return QString();
    // The booking, its comment and the balance it raises go together.
    const bool booked = WTRunInTransaction([&] {
        if (!KLDBExecSQLValues(
                QStringLiteral("insert into overtimes (overtimeaccount_nr, overtime_nr, date_begin, date_end, "
                               "totalhours, lastchange, date_created, creator_nr) values(?, ?, %1, %2, %3, :utcnow, "
                               ":now, ?)")
                    .arg(KLDBDateToSQL(date_begin), KLDBDateToSQL(date_end), KLDBFloatToSQL(hours)),
                {overtimeaccount_nr, key, signedInUserNr()}))
            return false;
        // The comment goes in by a second statement that finds the new row by its key, so it has
        // to follow the insert.
        if (!comment.isEmpty()
            && !KLDBExecSQLValues(QStringLiteral("update overtimes set comment = ?, lastchange = :utcnow, "
                                                 "lastchangeby_nr = ? where overtime_nr = ?"),
                                  {comment, signedInUserNr(), key}))
            return false;
        // The database does the addition, so no balance read earlier is written back over another
        // booking. Negative hours lower it: 12.5 with a booking of -2 becomes 10.5.
        return KLDBExecSQLValues(QStringLiteral("update overtimeaccounts set totalhours = totalhours + %1, "
                                                "date_lastbooked = :now, lastchange = :utcnow where "
                                                "overtimeaccount_nr = ?")
                                     .arg(KLDBFloatToSQL(hours)),
                                 {overtimeaccount_nr});
    });
    if (!booked)
        return QString();
    // Handed out only after the transaction succeeded; on every earlier return the caller's
    // overtime_nr is unchanged.
    overtime_nr = key;
    return key;
}

// Cancels a booking, deletes the month closing that names it, if there is one, and then sums the
// account again. These three steps share one transaction.
bool CancelOvertime(const QString &overtime_nr)
{
    if (!KLKeyUsable(overtime_nr, u"CancelOvertime", TKLKeyUse::MustBeSet))
        return false;
    // Looks up the live month request that carries this booking, as request key and user key; both
    // are empty when the booking belongs to no closing. It is run twice, once for the right check
    // and once inside the transaction.
    const auto closingOf = [&overtime_nr] {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select monthtotalrequest_nr, user_nr from monthtotalrequests where storniert is null and "
                           "overtime_nr = :okey"),
            {{QStringLiteral("okey"), overtime_nr}});
        q->First();
        return q->Eof() ? QPair<QString, QString>() : qMakePair(q->Fields(0).AsString(), q->Fields(1).AsString());
    };
    // A booking of a closed month reopens it: that right is checked first.
    const QPair<QString, QString> closing = closingOf();
    if (!closing.first.isEmpty() && !WTCheckWorkflowRight(TWTWorkflowAction::MonthReopen, closing.second))
        return false;
    return WTRunInTransaction([&] {
        // Exactly one row must change. An unknown booking or one cancelled before matches no row,
        // so a repeated call returns false and touches neither the closing nor the balance.
        if (WTExecRows(QStringLiteral("update overtimes set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                                      ":kluser_nr where overtime_nr = ? and storniert is null"),
                       {overtime_nr})
            != 1)
            return false;
        // Read again, so that the delete acts on the request as it stands inside the transaction
        // and not on the earlier lookup.
        const QString request = closingOf().first;
        if (IsGUIDSet(request) && !DeleteMonthEndClosing(request))
            return false;
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select overtimeaccount_nr from overtimes where overtime_nr = :okey"),
            {{QStringLiteral("okey"), overtime_nr}});
        q->First();
        const QString account = q->Eof() ? QString() : q->Fields(0).AsString();
        // Runs after the cancel, since the sum covers only bookings that are still live. A booking
        // without an account has no balance to correct and counts as done.
        return !IsGUIDSet(account) || RecalculateOvertimeAccount(account);
    });
}

// The three sums below differ only in the dates they test. Take a request that
// SetMonthtotalRequestState moves through 1, 2 and 3: at first its hours count as unaccounted and
// unconfirmed, after 1 as unaccounted and unapproved, after 2 as unaccounted only, and after 3 in
// none of them.
float GetUnaccountedOvertimeHours(const QString &user_nr, int year, int month)
{
    return openOvertimeHours(user_nr, year, month, QStringLiteral("mr.date_accounted is null"),
                             u"GetUnaccountedOvertimeHours");
}

float GetUnconfirmedOvertimeHours(const QString &user_nr, int year, int month)
{
    return openOvertimeHours(user_nr, year, month, QStringLiteral("mr.date_confirmedbyuser is null"),
                             u"GetUnconfirmedOvertimeHours");
}

float GetUnapprovedOvertimeHours(const QString &user_nr, int year, int month)
{
    // Asking for the confirmation too keeps the hours of an unconfirmed month out of this sum;
    // they show up in GetUnconfirmedOvertimeHours.
    return openOvertimeHours(user_nr, year, month,
                             QStringLiteral("mr.date_approvedbysupervisor is null and mr.date_confirmedbyuser is not null"),
                             u"GetUnapprovedOvertimeHours");
}

// ---- month-end closing of one employee

bool CloseMonthsForUser(void *owner, const QString &user_nr, int year, int month)
{
    // Month 0 is allowed and means every month of the year. The right is checked once for the
    // employee, before any month is looked at.
    if (month < 0 || month > 12 || !KLKeyUsable(user_nr, u"CloseMonthsForUser", TKLKeyUse::MustBeSet)
        || !WTCheckWorkflowRight(TWTWorkflowAction::MonthClose, user_nr, true, owner))
        return false;
    TWTWorktimeTotals own;
    // Works on the shared totals object when there is one; the local one only stands in for it
    // during this call.
    TWTWorktimeTotals &totals = gWorktimeTotals ? *gWorktimeTotals : own;
    const TDateTime today = Today();
    const TDateTime monthAgo = AddMonthsClamped(-1, today);
    const int thisYear = YearOf(today);
    // Without a year the loop covers this year and the five before it: in 2026 it runs from 2021
    // to 2026.
    const int firstYear = year <= 0 ? thisYear - 5 : year;
    const int lastYear = year <= 0 ? thisYear : year;
    bool closed = false;
    for (int y = firstYear; y <= lastYear; ++y) {
        for (int m = month > 0 ? month : 1; m <= (month > 0 ? month : 12); ++m) {
            TDateTime first;
            // Months that are still running are skipped silently by the second test. On 15 March
            // 2026 monthAgo is 15 February, so 1 February passes and 1 March does not.
            if (!TryEncodeDate(y, m, 1, first) || first > monthAgo || !IsMonthEndReached(y, m, true))
                continue;
            if (HasUnaccountedMonthTotals(user_nr, y, m)) {
                bool aborted = false;
                // A month closed before is refused with its message and counts as nothing closed.
                const bool done = totals.MonthtotalRequestAccountTimes(owner, user_nr, y, m, aborted, month > 0);
                if (aborted)
                    break;
                // One closed month is enough; a later month that closes nothing does not reset it.
                closed = closed || done;
            } else if (month > 0) {
                // Only a request for a single month reports that there was nothing to close. A run
                // over a year would otherwise raise this notice for each empty month.
                TNotification info;
                info.caption = QStringLiteral("Keine Zeiten vorhanden");
                info.text = QStringLiteral("Es konnten keine noch nicht abgeschlossenen Zeiten für den Monat %1 "
                                           "gefunden werden.")
                                .arg(WTMonthText(y, m));
                info.icon = QStringLiteral("icoInfo");
                info.dontAskAgainKey = QStringLiteral("{B807AAB1-9BA5-42B8-9540-13B8424A4822}");
                info.owner = owner;
                Notify(info);
            }
        }
    }
    if (!closed)
        return false;
    QString account;
    // The balance is summed again once, after all months. The result is true only if the user also
    // has a live wtotOvertime account and its update ran.
    return GetOvertimeAccountNr(user_nr, wtotOvertime, account) && RecalculateOvertimeAccount(account);
}

// Translates one choice into the year and month that CloseMonthsForUser expects: month 0 for a
// whole year, both 0 for everything.
bool CloseMonthChoicePeriod(int choice, TDateTime today, int &year, int &month)
{
    const int thisYear = YearOf(today);
    month = 0;
    switch (choice) {
    case wtcmcCurrent:
    case wtcmcPreviousMonth: {
        // The current choice is the last month that has ended, not the running one. On 10 January
        // 2026 it gives December 2025 and the previous one November 2025. Clamping keeps 31 March
        // in February instead of spilling over.
        const TDateParts d = DecodeDate(AddMonthsClamped(choice == wtcmcCurrent ? -1 : -2, today));
        year = d.year;
        month = d.month;
        return true;
    }
    case wtcmcCurrentYear: year = thisYear; return true;
    case wtcmcPreviousYear: year = thisYear - 1; return true;
    case wtcmcAll: year = 0; return true;
    // The values equal those of wtcmcAll, so callers must look at the result before using them.
    default: year = 0; return false;
    }
}

QList<QPair<int, QString>> CloseMonthChoiceEntries(int choiceflags, TDateTime today)
{
    QList<QPair<int, QString>> entries;
    // The order of this list sets the order of the buttons, whichever flags are combined.
    for (const auto &[flag, caption] : {std::pair{wtcmcCurrent, u"Aktuell"}, std::pair{wtcmcPreviousMonth, u"Vormonat"},
                                        std::pair{wtcmcCurrentYear, u"Aktuelles Jahr"},
                                        std::pair{wtcmcPreviousYear, u"Vorjahr"}, std::pair{wtcmcAll, u"Alles"}}) {
        if (!(choiceflags & flag))
            continue;
        int year = 0;
        int month = 0;
        CloseMonthChoicePeriod(flag, today, year, month);
        QString text = QString::fromUtf16(caption);
        // Shows the period behind the choice: on 15 March 2026 the entries read "Aktuell (Februar
        // 2026)" or "Vorjahr (2025)". Everything has no single period and stays bare.
        if (flag != wtcmcAll)
            text += QStringLiteral(" (%1)").arg(month > 0 ? WTMonthText(year, month) : QString::number(year));
        entries.append({flag, text});
    }
    return entries;
}

bool ShowCloseMonthDialog(void *owner, const QString &user_nr, int choiceflags)
{
    const QList<QPair<int, QString>> entries = CloseMonthChoiceEntries(choiceflags, Today());
    TNotification choice;
    choice.caption = QStringLiteral("Monat abschließen");
    choice.text = QStringLiteral("Wählen Sie den Zeitraum den Sie abschließen möchten.");
    choice.type = TMsgDlgType::mtConfirmation;
    choice.owner = owner;
    choice.buttons.clear();
    // Runs one step past the entries to add the cancel button. Three entries get the results 100
    // to 102 and cancel gets 103.
    for (qsizetype i = 0; i <= entries.size(); ++i) {
        choice.buttonCaptions << (i < entries.size() ? entries[i].second : QStringLiteral("&Abbrechen"));
        choice.buttons << int(100 + i);
    }
    choice.defaultResult = int(100 + entries.size());
    const int index = Notify(choice) - 100;
    int year = 0;
    int month = 0;
    // Cancel yields an index equal to the size and a result below 100 a negative one; both end
    // here without closing anything. The range tests must precede the access to entries[index].
    if (index < 0 || index >= entries.size() || !CloseMonthChoicePeriod(entries[index].first, Today(), year, month))
        return false;
    return CloseMonthsForUser(owner, user_nr, year, month);
}

} // namespace kl
