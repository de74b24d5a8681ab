#include "wtovertimeaccounts.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "wtdefaultdata.h"
#include "wtrulereading.h"

namespace kl {

using namespace detail;

namespace {

// The signed-in user for the creator columns; the empty key when nobody is signed in.
QString signedInUserNr()
{
    const QString nr = KLCurrentUserNr();
    return IsGUIDSet(nr) ? nr : QString::fromUtf16(kWTEmptyKey);
}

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
    QString sql = QStringLiteral("select sum(wt.overtimehours) from worktimetotals wt inner join monthtotalrequests mr "
                                 "on mr.monthtotalrequest_nr = wt.monthtotalrequest_nr where wt.storniert is null "
                                 "and wt.user_nr = :usernr and wt.fromtime < :today and ") +
                  requestCondition;
    if (year > 0 && month > 0) {
        TDateTime first;
        if (!TryEncodeDate(year, month, 1, first)) {
            WriteLog(QStringLiteral("%1: ungültiger Monat %2/%3").arg(caller).arg(month).arg(year));
            return 0.0f;
        }
        const TDateTime next = month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1);
        sql += QStringLiteral(" and wt.fromtime is not null and wt.tilltime is not null and wt.fromtime >= %1 and "
                              "wt.tilltime < %2")
                   .arg(KLDBDateToSQL(first), KLDBDateToSQL(next));
    }
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, {{QStringLiteral("usernr"), user_nr}});
    q->First();
    return q->Eof() ? 0.0f : float(q->Fields(0).AsFloat());
}

} // namespace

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
    const QString existing = liveAccountNr(user_nr, accounttype);
    return !existing.isEmpty() && !WTSameKey(existing, overtimeaccount_nr);
}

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
    if (hours == 0.0 && !force)
        return QString();
    if (!KLKeyUsable(overtimeaccount_nr, u"BookOvertime", TKLKeyUse::MustBeSet))
        return QString();
    const bool inserted = KLDBExecSQLValues(
        QStringLiteral("insert into overtimes (overtimeaccount_nr, overtime_nr, date_begin, date_end, totalhours, "
                       "lastchange, date_created, creator_nr) values(?, ?, %1, %2, %3, :utcnow, :now, ?)")
            .arg(KLDBDateToSQL(date_begin), KLDBDateToSQL(date_end), KLDBFloatToSQL(hours)),
        {overtimeaccount_nr, key, signedInUserNr()});
    if (!inserted)
        return QString();
    overtime_nr = key;
    if (!comment.isEmpty())
        KLDBExecSQLValues(QStringLiteral("update overtimes set comment = ?, lastchange = :utcnow, lastchangeby_nr = ? "
                                         "where overtime_nr = ?"),
                          {comment, signedInUserNr(), key});
    // An increment, not a recalculation: a failed update leaves the booking,
    // and the next recalculation brings the balance in line again.
    const bool raised = KLDBExecSQLValues(
        QStringLiteral("update overtimeaccounts set totalhours = totalhours + %1, date_lastbooked = :now, "
                       "lastchange = :utcnow where overtimeaccount_nr = ?")
            .arg(KLDBFloatToSQL(hours)),
        {overtimeaccount_nr});
    return raised ? key : QString();
}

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
    return openOvertimeHours(user_nr, year, month,
                             QStringLiteral("mr.date_approvedbysupervisor is null and mr.date_confirmedbyuser is not null"),
                             u"GetUnapprovedOvertimeHours");
}

} // namespace kl
