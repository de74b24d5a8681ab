/*
 * Moves month requests through their states and answers the questions the month-end closing asks
 * about them. A state change is one update built from a fixed part and a column list picked by
 * state, while the queries judge a request by its date and cancel columns, not by approvalstate.
 * The period checks share one helper that turns a year and month into a half-open date range.
 * Discarding cancels the open requests first and then frees the rows that named them, so its
 * statements depend on their order.
 */
#include "wtmonthrequests.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "modelsql.h"
#include "sqlmacros.h"
#include "wttransaction.h"

namespace kl {

namespace {

// The columns a state writes besides approvalstate and lastchange.
QString stateColumns(quint8 state)
{
    switch (state) {
    case wtwtasUnknown:
        return QStringLiteral(", accountedby_nr = null, date_accounted = null, confirmedbyuser_nr = null, "
                              "date_confirmedbyuser = null, approvedbysupervisor_nr = null, "
                              "date_approvedbysupervisor = null, rejectedby_nr = null, date_rejected = null");
    case wtwtasConfirmed:
        return QStringLiteral(", confirmedbyuser_nr = :kluser_nr, date_confirmedbyuser = :now");
    case wtwtasApproved:
        return QStringLiteral(", approvedbysupervisor_nr = :kluser_nr, date_approvedbysupervisor = :now, "
                              "rejectedby_nr = null, date_rejected = null");
    case wtwtasAccounted:
        return QStringLiteral(", accountedby_nr = :kluser_nr, date_accounted = :now");
    // Confirmation and approval columns keep their values here, so a rejected request can still
    // carry both dates.
    case wtwtasRejected:
        return QStringLiteral(", rejectedby_nr = :kluser_nr, date_rejected = :now");
    // An unlisted state adds no columns; %2 in the update becomes empty and the statement stays
    // valid.
    default:
        return QString();
    }
}

// The first day of the month and the first day of the month after the period
// (the month, or the whole year for month 0); false for a period outside
// 2000..9998 and month 0..12.
bool periodBounds(int year, int month, TDateTime &first, TDateTime &next)
{
    // The upper limit keeps year + 1 within four digits for EncodeDate. On false, first and next
    // are not written, so callers must return before using them.
    if (year < 2000 || year > 9998 || month < 0 || month > 12)
        return false;
    if (month == 0) {
        first = EncodeDate(year, 1, 1);
        next = EncodeDate(year + 1, 1, 1);
    } else {
        first = EncodeDate(year, month, 1);
        // December rolls into the next year: 12/2026 gives 1 December 2026 and 1 January 2027. The
        // end is exclusive.
        next = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
    }
    return true;
}

} // namespace

bool SetMonthtotalRequestState(const QString &monthtotalrequest_nr, quint8 state)
{
    QVariantList values;
    // Only the key is bound, to the single ? in the statement; the user and the times come from
    // the macros in the text.
    if (!KLBindKey(values, monthtotalrequest_nr, u"SetMonthtotalRequestState", TKLKeyUse::MustBeSet))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update monthtotalrequests set approvalstate = %1, lastchange = :utcnow%2 "
                                            "where monthtotalrequest_nr = ? and storniert is null")
                                 .arg(int(state))
                                 .arg(stateColumns(state)),
                             values);
}

QString WTMonthText(int year, int month)
{
    TDateTime first;
    if (!TryEncodeDate(year, month, 1, first))
        return QString();
    return FormatDateTime(QStringLiteral("mmmm yyyy"), first);
}

bool IsMonthEndReached(int year, int month, bool showmessage)
{
    TDateTime first;
    TDateTime next;
    // Month 0 would pass periodBounds as a whole year, so it is ruled out first. A period out of
    // range returns false without a message, even with showmessage set.
    if (month < 1 || !periodBounds(year, month, first, next))
        return false;
    if (Now() >= next)
        return true;
    if (showmessage)
        ShowMessageOwner(nullptr,
                         QStringLiteral("Das Monatsende des abzuschließenden Monats %1 ist noch nicht erreicht.")
                             .arg(WTMonthText(year, month)),
                         QStringLiteral("Monatsende noch nicht erreicht"), TMsgDlgType::mtInformation);
    return false;
}

bool HasUnaccountedMonthTotals(const QString &user_nr, int year, int month)
{
    TDateTime first;
    TDateTime next;
    if (!periodBounds(year, month, first, next) || !KLKeyUsable(user_nr, u"HasUnaccountedMonthTotals", TKLKeyUse::MustBeSet))
        return false;
    // A total counts for the month it starts in: 31 January 22:00 to 1 February 06:00 belongs to
    // January. The join does not test mr.storniert, which is why totals on the cancelled
    // placeholder are found too.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from worktimetotals wt inner join monthtotalrequests mr on "
                       "mr.monthtotalrequest_nr = wt.monthtotalrequest_nr where wt.storniert is null and "
                       "wt.user_nr = :ukey and wt.fromtime >= %1 and wt.fromtime < %2 and mr.date_accounted is null")
            .arg(KLDBDateToSQL(first), KLDBDateToSQL(next)),
        {{QStringLiteral("ukey"), user_nr}});
    q->First();
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

bool DiscardOpenMonthtotalRequests()
{
    const KLModelWaitCursor wait;
    // Rows that name no live request: the empty key names the cancelled
    // placeholder, so it is left out (it would only be written again).
    const QString freed = QStringLiteral(
        "update %1 set monthtotalrequest_nr = :emptyguid, lastchange = :utcnow where monthtotalrequest_nr <> "
        ":emptyguid and not exists (select mr.monthtotalrequest_nr from monthtotalrequests mr where "
        "mr.monthtotalrequest_nr = %1.monthtotalrequest_nr and mr.storniert is null)");
    // The cancel must come first, because the other two updates find their rows by the lack of a
    // live request. They also free rows whose request was cancelled earlier. A failing statement
    // keeps the later ones from running.
    return WTRunInTransaction([&] {
        return KLDBExecSQL(QStringLiteral("update monthtotalrequests set storniert = :now, lastchange = :utcnow "
                                          "where date_accounted is null and storniert is null"))
               && KLDBExecSQL(freed.arg(QStringLiteral("worktimetotals")))
               && KLDBExecSQL(freed.arg(QStringLiteral("worktimestamps")));
    });
}

bool HasOpenMonthtotalRequests()
{
    // Uses the same condition as the cancel in DiscardOpenMonthtotalRequests, so it tells whether
    // that would cancel anything.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select count(*) from monthtotalrequests where date_accounted is null and storniert is null"));
    q->First();
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

} // namespace kl
