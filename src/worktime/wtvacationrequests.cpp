/*
 * Moves a vacation request through its states, keeps the employee's absence days, day totals and
 * vacation accounts in step, and tells the people concerned. Each state change first reads the
 * request and checks the signed-in user's right to take the step. The changes that touch absences
 * also test for closed days, then write state and absences in one transaction, and deal with
 * reminders and messages only after it succeeded. The notices read the request again by its key,
 * so they go by the stored state and not by what the caller had in hand. The request list is
 * separate from this: it loads rows into memory and fills itself when a search finds it empty.
 */
#include "wtvacationrequests.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klemail.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "klmessaging.h"
#include "klreminders.h"
#include "modelsql.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtcloseddays.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtobjects.h"
#include "wtrulereading.h"
#include "wttransaction.h"
#include "wtvacationaccounts.h"
#include "wtworkflowrights.h"
#include "wtworkmodels.h"

#include <iterator>
#include <optional>
#include <set>

namespace kl {

using namespace detail;

namespace {

constexpr QStringView kVacationRequestLogContext = u"Urlaubsantrag";

// The table name that travels with the request key into reminders and messages, so that both point
// at the same object.
QString table()
{
    return QString::fromUtf16(kWTVacationRequestTable);
}

// The request as stored; nothing for an unset key, a key that is no key or
// no row.
std::optional<TWTVacationRequestData> readRequest(const QString &vacationrequest_nr)
{
    // The key is tested before the database object is set up, so an unset or unusable key costs no
    // read.
    if (!IsGUIDSet(vacationrequest_nr) || !KLKeyUsable(vacationrequest_nr, kVacationRequestLogContext, TKLKeyUse::MustBeSet))
        return std::nullopt;
    TWTObjectVacationrequestDB request(KLDBMainConnection());
    // A read that throws is logged and ends as "no request". Callers therefore test one empty
    // result for a bad key, a missing row and a database error alike.
    try {
        if (request.ReadFromDB(vacationrequest_nr) != 0)
            return std::nullopt;
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Urlaubsantrag %1 nicht lesbar: %2").arg(vacationrequest_nr, QString::fromUtf8(e.what())));
        return std::nullopt;
    }
    // The result is a snapshot that does not follow later updates, which is why the writing steps
    // and the notices read the request again.
    return request.fields;
}

// The request for a state change: read, and the signed-in user allowed to
// take the step for its employee (the refusal is shown). Nothing otherwise.
std::optional<TWTVacationRequestData> requestForStep(const QString &vacationrequest_nr, TWTWorkflowAction action)
{
    std::optional<TWTVacationRequestData> request = readRequest(vacationrequest_nr);
    if (!request)
        return std::nullopt;
    const QString me = KLCurrentUserNr();
    // The two supervisors and the approver named in the request count as related to it, and the
    // rights check takes this into account. The test of the own key comes first so that an unset
    // user is not compared with supervisor fields that are unset too.
    const bool related = IsGUIDSet(me) && (KLSameKey(me, request->supervisor_nr) ||
                                           KLSameKey(me, request->supervisor2_nr) ||
                                           KLSameKey(me, request->approver_nr));
    if (!WTCheckWorkflowRight(action, request->user_nr, true, nullptr, related))
        return std::nullopt;
    return request;
}

// One state update of the request by key (bound last); true when it ran. The
// database error is shown.
bool updateRequest(const QString &assignments, QVariantList values, const QString &vacationrequest_nr)
{
    // The values are bound by position, so the key has to be last, as its question mark is last in
    // the statement. With a reason the list is {reason, request key}, without one just {request
    // key}. The named marks in the assignments, such as :kluser_nr and :utcnow, get no value from
    // here. The list is passed by value, so the caller's own list does not grow.
    values << vacationrequest_nr;
    return KLDBExecSQLValues(QStringLiteral("update vacationrequests set %1 where vacationrequest_nr = ?").arg(assignments),
                             values);
}

// "rejectedcomment = ?, " with the reason bound, when one is given.
QString reasonAssignment(const QString &comment, QVariantList &values)
{
    // Text and value are added together or not at all, so the number of question marks keeps
    // matching the number of values. Without a reason the stored rejectedcomment stays as it was.
    // The fragment ends in a comma because another assignment has to follow it.
    if (comment.isEmpty())
        return QString();
    values << comment;
    return QStringLiteral("rejectedcomment = ?, ");
}

// Hands out the global employment list and creates and loads it on first use. A list that exists
// already is used as it stands, without a reload.
TWTEmployments &employments()
{
    if (!gEmployments) {
        WTEmploymentsCreate();
        ReloadEmployments();
    }
    return *gEmployments;
}

// Every day from the first date to the last (whole days).
template <typename F>
void forEachDay(TDateTime first, TDateTime last, F &&f)
{
    // Counting in day numbers ignores the time of day and includes both ends: 3 March 15:00 to 5
    // March 08:00 gives three calls. A last day before the first gives none. The callback cannot
    // end the loop early.
    for (qint64 d = DayNumberOf(first); d <= DayNumberOf(last); ++d)
        f(TDateTime(double(d)));
}

// The last day of the request: its end, or its begin for an open end.
TDateTime lastDay(const TWTVacationRequestData &r)
{
    // An end of 0 means that none was entered. Used as it is, it would lie before the begin and
    // the range would hold no day at all.
    return r.date_end.days() > 0 ? r.date_end : r.date_begin;
}

// The days that hold one of the request's live absence days.
std::vector<TDateTime> absenceDaysOf(const QString &vacationrequest_nr)
{
    // The request key is also the key of its absence block, so the days are found through
    // absenceblock_nr. Each row gives one entry; a day with two rows appears twice, which
    // followRemovedAbsences evens out with its sets.
    std::vector<TDateTime> days;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select itemdate from absencedays where absenceblock_nr = :bkey and storniert is null"),
        {{QStringLiteral("bkey"), vacationrequest_nr}});
    for (q->First(); !q->Eof(); q->Next())
        days.push_back(DateOf(WTColumnDateTime(*q, QStringLiteral("itemdate"))));
    return days;
}

// Whether the request's days may be written: none of its live absence days
// and (with `range`) none of the days from its begin to its end lies on a
// closed day of its employee. The closed-day message is shown otherwise.
bool requestDaysOpen(const TWTVacationRequestData &r, const QString &vacationrequest_nr, bool range,
                     QStringView caption)
{
    // The stored absence days are tested even without `range`, because taking an absence away
    // changes its day just as writing one does. Only the approval writes new days, so only it asks
    // for the range as well.
    std::vector<TDateTime> days = absenceDaysOf(vacationrequest_nr);
    // A request without a begin has no range to test, and one with an open end is tested on its
    // begin day alone.
    if (range && r.date_begin.days() > 0)
        forEachDay(r.date_begin, lastDay(r), [&days](TDateTime d) { days.push_back(d); });
    return WTCheckDaysOpen(r.user_nr, days, caption);
}

// Deletes the request's absence block and days; the days that held one,
// collected before, are handed back so their totals can follow. False when
// the delete failed.
bool removeAbsences(const QString &vacationrequest_nr, std::vector<TDateTime> &days)
{
    // The days must be read before the delete. Afterwards the query would find none of them, and
    // nobody could tell which day totals still contain the removed absences.
    days = absenceDaysOf(vacationrequest_nr);
    return DeleteAbsenceBlock(vacationrequest_nr);
}

// After absences of the user's request were removed: the day totals of the
// days that held one and (with `workingdays`) of the working days with target
// hours from the first to the last day, and the vacation accounts of every
// year those days and that range touch. A first day of 0: no range.
void followRemovedAbsences(const QString &user_nr, const std::vector<TDateTime> &removed, TDateTime first,
                           TDateTime last, bool workingdays)
{
    // The removed days and the range often overlap; the sets make sure that each day and each year
    // is recalculated once.
    std::set<qint64> days;
    std::set<int> years;
    for (TDateTime d : removed) {
        days.insert(DayNumberOf(d));
        years.insert(YearOf(d));
    }
    // A range from 30 December to 2 January adds both the old and the new year, so the accounts on
    // both sides of the turn of the year follow. The years of the removed days are added in any
    // case, because those days may lie outside the present range.
    if (first.days() > 0) {
        for (int y = YearOf(first); y <= YearOf(last); ++y)
            years.insert(y);
        // This also reaches workdays of the range on which no absence was stored. Days without
        // work or without target hours are left out unless an absence was removed from them.
        if (workingdays) {
            TWTEmployments &e = employments();
            forEachDay(first, last, [&](TDateTime d) {
                if (e.IsWorkday(user_nr, d) && e.HoursDay(user_nr, d) > 0)
                    days.insert(DayNumberOf(d));
            });
        }
    }
    // The day totals have to come before the accounts: the vacation hours taken in an account are
    // summed from the day totals, so the reverse order would add up outdated values.
    for (qint64 d : days)
        RecalculateWorktimetotal(user_nr, false, TDateTime(double(d)));
    // A year without a vacation account gives false here. That is no failure of the step, so the
    // result is not looked at.
    for (int y : years)
        RecalcVacationAccountOfYear(user_nr, y);
}

// The same for the whole range of the request.
void followRemovedAbsences(const TWTVacationRequestData &r, const std::vector<TDateTime> &removed, bool workingdays)
{
    followRemovedAbsences(r.user_nr, removed, r.date_begin, lastDay(r), workingdays);
}

// ---- notifications

struct TNotice {
    // Notices that only inform keep this command; those that ask the recipient for a check or an
    // approval set kWTMsgVacationRequestToDecide instead.
    int command = kWTMsgVacationRequestNotice;
    // Topic and first line are used in the mail alone, the topic as the subject after "KLAZE - ".
    // The internal message carries just the command, the request key and the table name.
    QString topic;
    QString firstLine;
    // Only a wish: mailBody adds the line when the request is also in the approved state. A notice
    // that serves several states, like the one to the substitute, can therefore set it without
    // looking at the state.
    bool approvedLine = false;
    QString reminder;   // the reminder's comment; empty: no reminder
};

// "Genehmigt von: <name> am <date>" of an approved request.
QString approvedLineOf(const TWTVacationRequestData &r)
{
    return QStringLiteral("Genehmigt von") + QStringLiteral(": ") + KLGetUsername(r.approvedby_nr) + u' ' +
           QStringLiteral("am") + u' ' + DateToStr(r.date_approved);
}

// Builds the mail from a fixed heading, the notice's first line, the request text and the state
// with its reason. Those last two are queried again by key, while the approval line comes from the
// record passed in, so `r` should be freshly read. Lines are separated by a carriage return alone.
QString mailBody(const QString &vacationrequest_nr, const TWTVacationRequestData &r, const TNotice &n)
{
    QString body = QStringLiteral("Dies ist eine automatische Mitteilung aus dem KLAZE-System.\r\r") + n.firstLine +
                   QStringLiteral("\r\r") + GetVacationRequestText(vacationrequest_nr) + u'\r' +
                   QStringLiteral("Status") + QStringLiteral(": ") +
                   GetVacationRequestStateCommentText(vacationrequest_nr, true);
    if (n.approvedLine && r.approvementstate == wtasApproved)
        body += u'\r' + approvedLineOf(r);
    return body;
}

// One recipient told of the request: the reminder, the internal message and,
// when the settings send mails, the mail. False when the recipient is not set.
bool notifyOne(const QString &vacationrequest_nr, const TWTVacationRequestData &r, const QString &recipient,
               const TNotice &n)
{
    // An unset supervisor, approver or substitute is no error; false just says that nobody was
    // told.
    if (!IsGUIDSet(recipient) || !KLKeyUsable(recipient, kVacationRequestLogContext))
        return false;
    if (!n.reminder.isEmpty())
        AddReminder(table(), vacationrequest_nr, GetVacationRequestText(vacationrequest_nr), r.datecreated, 0,
                    n.reminder, recipient, 0);
    KLMSGSendMessage(n.command, recipient, vacationrequest_nr, vacationrequest_nr, 0, table());
    const TSysConfiguration *cfg = KLSysConfiguration();
    if (cfg && cfg->WTVacationRequestNotifySendEmail)
        KLQueueEmailToUser(recipient, QStringLiteral("KLAZE") + QStringLiteral(" - ") + n.topic,
                           mailBody(vacationrequest_nr, r, n), false);
    // True means that the recipient's key was usable and the calls were made. It does not say that
    // a message or mail arrived, since none of their results is looked at.
    return true;
}

// Every recipient in turn; true when one of them was told.
bool notifyAll(const QString &vacationrequest_nr, const TWTVacationRequestData &r, const QStringList &recipients,
               const TNotice &n)
{
    bool told = false;
    // The call stands to the left of the "or" on purpose. The other way round, the short-circuit
    // would skip everyone after the first recipient who was told.
    for (const QString &recipient : recipients)
        told = notifyOne(vacationrequest_nr, r, recipient, n) || told;
    return told;
}

// What the workgroup leaders and department supervisors are told in the state.
std::optional<TNotice> groupNotice(int state)
{
    // Both states share this line; they differ in the topic and in the approval line. Any other
    // state gives no notice, and the callers then stop without telling anyone.
    const QString line = QStringLiteral("Es wurde ein Urlaubsantrag erstellt/geändert.");
    if (state == wtasRequested)
        return TNotice{kWTMsgVacationRequestNotice, QStringLiteral("Ein Urlaubsantrag wurde erstellt"), line, false, {}};
    if (state == wtasApproved)
        return TNotice{kWTMsgVacationRequestNotice, QStringLiteral("Ein Urlaubsantrag wurde geändert"), line, true, {}};
    return std::nullopt;
}

// The columns of every row of the query, with the employee bound as :ukey.
QStringList columnValues(const QString &sql, const QString &user_nr, const QStringList &columns)
{
    // The result is one flat list, row by row: two rows with two columns give four entries, with
    // both columns of the first row in front. Entries that hold no key may stay in a list of
    // recipients, because notifyOne passes over them.
    QStringList values;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, {{QStringLiteral("ukey"), user_nr}});
    for (q->First(); !q->Eof(); q->Next())
        for (const QString &c : columns)
            values << WTColumnText(*q, c);
    return values;
}

} // namespace

// ---- the list

bool TWTVacationRequest::Covers(TDateTime itemdate) const
{
    // Day numbers are compared, so the time of day plays no part and the last day belongs to the
    // request. A request without any date covers every day. With a begin of 10 June and no end, 9
    // June is not covered, but 10 June and every later day are.
    const qint64 day = DayNumberOf(itemdate);
    const bool hasBegin = date_begin.days() != 0;
    const bool hasEnd = date_end.days() != 0;
    if (hasBegin && hasEnd)
        return DayNumberOf(date_begin) <= day && day <= DayNumberOf(date_end);
    if (!hasBegin && !hasEnd)
        return true;
    // Exactly one of the two dates is set here. A begin alone covers everything from that day on,
    // an end alone covers nothing.
    return hasBegin && day >= DayNumberOf(date_begin);
}

// Replaces the list with the requests that are neither cancelled nor approved, optionally narrowed
// to a period and to employees given as keys separated by semicolons. The list owns its entries,
// so pointers that the Find methods returned earlier are invalid after this call.
bool TWTVacationRequests::ReadFromDatabase(const QString &auser_nr, TDateTime adate_begin, TDateTime adate_end,
                                           TKLADConnection *adc)
{
    vacationrequests.clear();
    QString where = QStringLiteral("storniert is null and approvementstate <> %1").arg(int(wtasApproved));
    // The period applies only when a begin is given, and a request must lie inside it with both
    // its dates; one that merely overlaps is not loaded. The end is compared with the following
    // day, so for a period up to 31 July the condition is date_end < 1 August, and an end on 31
    // July with a time of day still counts.
    if (adate_begin.days() > 0)
        where += QStringLiteral(" and date_begin >= %1 and date_end < %2")
                     .arg(KLDBDateToSQL(DateOf(adate_begin)), KLDBDateToSQL(DateOf(adate_end).days() + 1));
    TKLBoundValues values;
    if (!auser_nr.isEmpty()) {
        QStringList users;
        for (const QString &part : auser_nr.split(u';')) {
            const QString key = part.trimmed();
            if (!KLIsGuidKeyText(key))
                continue;
            // The marks are numbered by the values bound so far, so a part that is no key uses up
            // no number: two usable keys give :u0 and :u1, joined by OR. The keys are bound and do
            // not become part of the statement text.
            const QString name = QStringLiteral("u%1").arg(values.size());
            values.append({name, key});
            users << QStringLiteral(" (user_nr = :%1) ").arg(name);
        }
        if (!users.isEmpty())
            where += QStringLiteral(" and (") + users.join(QStringLiteral(" OR ")) + u')';
    }
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select *  from vacationrequests where %1 order by user_nr, date_begin").arg(where), values, true,
        adc);
    // Looked up once for the whole result. Where the column does not exist, every request reads as
    // beginning with a full day instead of the load failing.
    const bool hasHalfday = q->FindField(QStringLiteral("halfday_begin")) != nullptr;
    for (q->First(); !q->Eof(); q->Next()) {
        auto r = std::make_unique<TWTVacationRequest>();
        r->vacationrequest_nr = WTColumnText(*q, QStringLiteral("vacationrequest_nr"));
        r->approvementstate = TWTVacationRequestApprovementstate(WTColumnInt(*q, QStringLiteral("approvementstate")));
        r->user_nr = WTColumnText(*q, QStringLiteral("user_nr"));
        r->department_nr = WTColumnText(*q, QStringLiteral("department_nr"));
        r->supervisor_nr = WTColumnText(*q, QStringLiteral("supervisor_nr"));
        r->supervisor2_nr = WTColumnText(*q, QStringLiteral("supervisor2_nr"));
        r->substitute_nr = WTColumnText(*q, QStringLiteral("substitute_nr"));
        r->absencetype_nr = WTColumnText(*q, QStringLiteral("absencetype_nr"));
        r->comment = WTColumnText(*q, QStringLiteral("comment"));
        r->date_begin = WTColumnDateTime(*q, QStringLiteral("date_begin"));
        r->date_end = WTColumnDateTime(*q, QStringLiteral("date_end"));
        r->daystotal = float(WTColumnFloat(*q, QStringLiteral("daystotal")));
        r->daysneeded = float(WTColumnFloat(*q, QStringLiteral("daysneeded")));
        r->halfday_begin = hasHalfday && WTColumnIsOne(*q, QStringLiteral("halfday_begin"));
        r->approvedby_nr = WTColumnText(*q, QStringLiteral("approvedby_nr"));
        r->date_approved = WTColumnDateTime(*q, QStringLiteral("date_approved"));
        r->rejectedby_nr = WTColumnText(*q, QStringLiteral("rejectedby_nr"));
        r->date_rejected = WTColumnDateTime(*q, QStringLiteral("date_rejected"));
        r->rejectedcomment = WTColumnText(*q, QStringLiteral("rejectedcomment"));
        r->date_created = WTColumnDateTime(*q, QStringLiteral("date_created"));
        r->creator_nr = WTColumnText(*q, QStringLiteral("creator_nr"));
        r->lastchange = WTColumnDateTime(*q, QStringLiteral("lastchange"));
        r->lastchangeby_nr = WTColumnText(*q, QStringLiteral("lastchangeby_nr"));
        vacationrequests.push_back(std::move(r));
    }
    // A result without rows is a success too; the list is then empty, and the next search loads it
    // again.
    return true;
}

// Returns a pointer into the list, which keeps the ownership, or null. An empty list is first
// loaded without any filter, whereas a list that was loaded for certain employees or a period is
// searched as it is. Approved requests are not found, since the load leaves them out.
TWTVacationRequest *TWTVacationRequests::FindVacationRequestByNr(const QString &vacationrequest_nr)
{
    if (vacationrequests.empty())
        ReadFromDatabase(QString(), 0, 0);
    for (const auto &r : vacationrequests)
        if (KLSameKey(r->vacationrequest_nr, vacationrequest_nr))
            return r.get();
    return nullptr;
}

// When several requests of the employee cover the day, the first in load order wins, and that
// order is by employee and then by begin. Loading and ownership are as for the search by key.
TWTVacationRequest *TWTVacationRequests::FindVacationRequestByUserNr(const QString &user_nr, TDateTime itemdate)
{
    if (vacationrequests.empty())
        ReadFromDatabase(QString(), 0, 0);
    for (const auto &r : vacationrequests)
        if (KLSameKey(r->user_nr, user_nr) && r->Covers(itemdate))
            return r.get();
    return nullptr;
}

// Because the load leaves approved requests out, true does not mean that the employee is on
// vacation that day. It means that a request which is not approved covers it, and a rejected one
// counts as well.
bool TWTVacationRequests::HasVacationRequest(const QString &user_nr, TDateTime itemdate)
{
    return FindVacationRequestByUserNr(user_nr, itemdate) != nullptr;
}

// The key is handed back as a copy, so it stays usable after the list has been reloaded, unlike
// the pointer from the search.
QString TWTVacationRequests::GetVacationrequestNrForUserAndDate(const QString &user_nr, TDateTime itemdate)
{
    const TWTVacationRequest *r = FindVacationRequestByUserNr(user_nr, itemdate);
    return r ? r->vacationrequest_nr : QString();
}

// ---- state changes

namespace {

// The writes of an approval, in the caller's transaction: the state, the
// absence block and the absence days of the request's working days (which
// recalculate their day totals and vacation accounts), and the day totals of
// the days an earlier approval held that hold no absence now. False at the
// first step that failed, a day not written included.
bool writeApproval(const QString &vacationrequest_nr, TDateTime date)
{
    if (!updateRequest(QStringLiteral("approvementstate = %1, approvedby_nr = :kluser_nr, date_approved = %2, "
                                      "lastchange = :utcnow, lastchangeby_nr = :kluser_nr")
                           .arg(int(wtasApproved))
                           .arg(KLDBDateTimeToSQL(date)),
                       {}, vacationrequest_nr))
        return false;
    // Read inside the transaction, so that the absences are built from the dates and the type as
    // stored now and not from the copy that was used for the checks.
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    if (!r)
        return false;
    // The holidays of the range must exist before its days are judged.
    EnsureUserHolidaysForYear(r->user_nr, r->date_begin);
    // A request from 27 December to 5 January needs the holidays of two years; without the second
    // call the first days of January would be judged without them.
    if (r->date_end.days() > 0)
        EnsureUserHolidaysForYear(r->user_nr, r->date_end);

    // The old block has to go before a new one is added under the same key, so approving a request
    // again starts from a clean state. When the delete fails, no block is added; an empty result
    // of AddAbsenceBlock counts as a failure.
    std::vector<TDateTime> removed;
    if (!removeAbsences(vacationrequest_nr, removed)
        || AddAbsenceBlock(r->user_nr, r->absencetype_nr, vacationrequest_nr, r->halfday_begin, r->date_begin,
                           r->date_end)
               .isEmpty())
        return false;
    TWTEmployments &e = employments();
    // In month-total mode the daily target hours are not tested, so a workday gets its absence
    // even when its target is 0. The mode is determined once, for the begin of the request, and
    // holds for all its days.
    const bool monthTotal = GetUserHoursMode(r->user_nr, r->date_begin) == wthmMonthTotal;
    const bool vacation = IsVacationAbsenceType(r->absencetype_nr);
    std::set<qint64> set;
    // The day loop cannot be left early. After the first day that could not be written, this flag
    // turns the remaining calls into empty ones.
    bool written = true;
    forEachDay(r->date_begin, r->date_end, [&](TDateTime d) {
        // Days passed over here get no absence and so use up no vacation. From one Monday to the
        // next there are eight days; with a five-day week and a full holiday on the Thursday, five
        // absence days remain.
        if (!written || e.IsHolidayFullday(r->user_nr, d) || !e.IsWorkday(r->user_nr, d) ||
            (!monthTotal && !(e.HoursDay(r->user_nr, d) > 0)))
            return;
        // Only vacation types are halved, on the first day of a request that begins with a half
        // day and on half-day holidays. A full-day vacation request over three workdays with a
        // half first day counts 0.5 + 1 + 1 = 2.5 days in the account. When both reasons meet on
        // one day, it is still one half day.
        QString type = r->absencetype_nr;
        if (vacation && ((r->halfday_begin && DayNumberOf(d) == DayNumberOf(r->date_begin)) ||
                         e.IsHolidayHalfday(r->user_nr, d)))
            type = kWTAbsencetypeVacationHalf.toString();
        // An empty key means that the day was not written. It still enters the set, which has no
        // effect because the function returns before the set is used.
        written = !SetAbsenceDay(r->user_nr, type, vacationrequest_nr, d).isEmpty();
        set.insert(DayNumberOf(d));
    });
    if (!written)
        return false;
    // Days of an earlier approval that hold no absence now.
    std::vector<TDateTime> dropped;
    for (TDateTime d : removed)
        if (!set.contains(DayNumberOf(d)))
            dropped.push_back(d);
    // SetAbsenceDay takes care of the days it writes, but not of those the request has given up.
    // If the request was approved for 1 to 5 June and now runs from 3 to 7 June, the 1st and 2nd
    // are left over here. The range is passed as 0 because no other days are concerned.
    if (!dropped.empty())
        followRemovedAbsences(r->user_nr, dropped, 0, 0, false);
    return true;
}

// The writes of a rejection, a reset or a cancellation after its state
// update, in the same transaction: the request's absences removed and the day
// totals and vacation accounts they touched recalculated (with `workingdays`
// also the totals of the range's working days).
bool writeRemovedAbsences(const QString &vacationrequest_nr, bool workingdays)
{
    // The employee and the dates decide which totals and accounts have to follow. If the request
    // cannot be read, the step fails, and with it the caller's transaction, so the state does not
    // change on its own.
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    std::vector<TDateTime> removed;
    if (!r || !removeAbsences(vacationrequest_nr, removed))
        return false;
    followRemovedAbsences(*r, removed, workingdays);
    return true;
}

} // namespace

// The result tells whether the approval was stored. A notice that reached nobody does not change
// it, since the approval already stands by then. `date` is written as the time of approval.
bool ApproveVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr, TDateTime date)
{
    // A request over closed days is refused before anything is written.
    const std::optional<TWTVacationRequestData> request =
        requestForStep(vacationrequest_nr, TWTWorkflowAction::VacationApprove);
    if (!request || !requestDaysOpen(*request, vacationrequest_nr, true, kWTClosedDayCaptionChange))
        return false;
    KLModelWaitCursor wait;
    // The state, the absences and the accounts stand or fall together; the
    // people concerned hear of the approval only once it stands.
    if (!WTRunInTransaction([&] { return writeApproval(vacationrequest_nr, date); }))
        return false;
    // The existing reminders are settled before the notices go out, because a notice may add a new
    // reminder for the same request that has to stay open.
    SetRemindersDoneForObject(owner, vacationrequest_nr, QString(), true);
    NotifySupervisorsToCheckVacationRequest(vacationrequest_nr);
    NotifyEmployeeOfVacationRequest(vacationrequest_nr, false);
    NotifySubstituteOfVacationRequest(vacationrequest_nr);
    NotifyVacationRequestNotifyUser(vacationrequest_nr);
    NotifyWorkgroupLeadersOfVacationRequest(vacationrequest_nr);
    NotifyDepartmentSupervisorsOfVacationRequest(vacationrequest_nr);
    return true;
}

// Also works on a request that was approved before: its absences are removed together with the
// state change. The state is written first, and when that fails the absences are not touched.
bool RejectVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr,
                           const QString &comment, TDateTime date)
{
    const std::optional<TWTVacationRequestData> request =
        requestForStep(vacationrequest_nr, TWTWorkflowAction::VacationReject);
    if (!request || !requestDaysOpen(*request, vacationrequest_nr, false, kWTClosedDayCaptionDelete))
        return false;
    KLModelWaitCursor wait;
    QVariantList values;
    // This fragment is fixed text with a question mark; the comment itself travels only in the
    // values. Quotes or percent signs in it can therefore not disturb the statement.
    const QString reason = reasonAssignment(comment, values);
    if (!WTRunInTransaction([&] {
            return updateRequest(QStringLiteral("approvementstate = %1, rejectedby_nr = :kluser_nr, date_rejected = "
                                                "%2, %3lastchange = :utcnow, lastchangeby_nr = :kluser_nr")
                                     .arg(int(wtasRejected))
                                     .arg(KLDBDateTimeToSQL(date), reason),
                                 values, vacationrequest_nr)
                   && writeRemovedAbsences(vacationrequest_nr, true);
        }))
        return false;
    SetRemindersDoneForObject(owner, vacationrequest_nr, QString(), true);
    NotifyEmployeeOfVacationRequest(vacationrequest_nr, false);
    NotifySubstituteOfVacationRequest(vacationrequest_nr);
    WTItemChanged(klitVacationRequest, klicsUpdateAndKeepSelection, vacationrequest_nr);
    return true;
}

// Changes the state and the reason in a single statement and touches no absences, so it needs
// neither a transaction nor the closed-day test. The reason then appears behind the state text of
// the request.
bool SetVacationRequestFeedbackRequired(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr,
                                        const QString &comment)
{
    Q_UNUSED(owner);
    if (!requestForStep(vacationrequest_nr, TWTWorkflowAction::VacationFeedback))
        return false;
    KLModelWaitCursor wait;
    QVariantList values;
    const QString reason = reasonAssignment(comment, values);
    if (!updateRequest(QStringLiteral("approvementstate = %1, %2lastchange = :utcnow, lastchangeby_nr = :kluser_nr")
                           .arg(int(wtasFeedbackRequired))
                           .arg(reason),
                       values, vacationrequest_nr))
        return false;
    NotifyEmployeeOfVacationRequest(vacationrequest_nr, false);
    return true;
}

// Takes the request back to the requested state and clears the dates of both decisions and the
// reason, so the state text shows no old reason. Absences from an earlier approval are removed in
// the same transaction.
bool ResetVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr)
{
    const std::optional<TWTVacationRequestData> request =
        requestForStep(vacationrequest_nr, TWTWorkflowAction::VacationReset);
    if (!request || !requestDaysOpen(*request, vacationrequest_nr, false, kWTClosedDayCaptionDelete))
        return false;
    KLModelWaitCursor wait;
    if (!WTRunInTransaction([&] {
            return updateRequest(QStringLiteral("approvementstate = %1, date_approved = null, date_rejected = null, "
                                                "rejectedcomment = null, lastchange = :utcnow, lastchangeby_nr = "
                                                ":kluser_nr")
                                     .arg(int(wtasRequested)),
                                 {}, vacationrequest_nr)
                   && writeRemovedAbsences(vacationrequest_nr, true);
        }))
        return false;
    SetRemindersDoneForObject(owner, vacationrequest_nr, QString(), true);
    // The reset flag is needed here: the request is in the requested state again, and for that
    // state the employee is otherwise told nothing.
    NotifyEmployeeOfVacationRequest(vacationrequest_nr, true);
    NotifySubstituteOfVacationRequest(vacationrequest_nr);
    NotifyVacationRequestNotifyUser(vacationrequest_nr);
    return true;
}

// The step between request and approval. It stores who checked the request and when, and passes it
// on to the approver; no absences are written yet, so closed days are not tested.
bool MarkVacationRequestChecked(const QString &vacationrequest_nr, TDateTime date)
{
    if (!requestForStep(vacationrequest_nr, TWTWorkflowAction::VacationCheck))
        return false;
    KLModelWaitCursor wait;
    if (!updateRequest(QStringLiteral("approvementstate = %1, checkedby_nr = :kluser_nr, date_checked = %2, "
                                      "lastchange = :utcnow, lastchangeby_nr = :kluser_nr")
                           .arg(int(wtasChecked))
                           .arg(KLDBDateTimeToSQL(date)),
                       {}, vacationrequest_nr))
        return false;
    // The approver's notice requires the checked state in the database, so it can only follow the
    // update. The read decides merely whether anyone is told; the result stays true once the
    // update ran.
    if (readRequest(vacationrequest_nr)) {
        NotifyApproverOfVacationRequest(vacationrequest_nr);
        WTItemChanged(klitVacationRequest, klicsUpdateAndKeepSelection, vacationrequest_nr);
    }
    return true;
}

// Marks the row as cancelled instead of deleting it and leaves approvementstate unchanged. Unlike
// a rejection or a reset, it recalculates the totals of just those days that held an absence,
// while the accounts of all years in the range still follow. Nobody receives a notice.
bool CancelVacationRequest(const TKLItemChangedReceiver *owner, const QString &vacationrequest_nr)
{
    const std::optional<TWTVacationRequestData> r = requestForStep(vacationrequest_nr, TWTWorkflowAction::VacationCancel);
    if (!r || !requestDaysOpen(*r, vacationrequest_nr, false, kWTClosedDayCaptionDelete))
        return false;
    KLModelWaitCursor wait;
    if (!WTRunInTransaction([&] {
            return updateRequest(QStringLiteral("storniert = :now, lastchange = :utcnow, storniertvon_nr = :kluser_nr"),
                                 {}, vacationrequest_nr)
                   && writeRemovedAbsences(vacationrequest_nr, false);
        }))
        return false;
    // The reminders are deleted here and not set to done as in the other steps, and only once the
    // cancellation is stored.
    DeleteReminder(owner, vacationrequest_nr, QString(), true);
    return true;
}

// ---- texts

QString GetVacationRequestText(const QString &vacationrequest_nr)
{
    TKLBoundValues values;
    // An unusable key and a missing row both give an empty text. The query does not look at
    // storniert, so a cancelled request still has its text.
    if (!IsGUIDSet(vacationrequest_nr) ||
        !KLBindKey(values, QStringLiteral("rkey"), vacationrequest_nr, kVacationRequestLogContext, TKLKeyUse::MustBeSet))
        return QString();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select user_nr, date_begin, date_end, approvementstate from vacationrequests where "
                       "vacationrequest_nr = :rkey"),
        values);
    q->First();
    if (q->Eof())
        return QString();
    QString text = KLGetUsername(WTColumnText(*q, QStringLiteral("user_nr"))) + u' ' + QStringLiteral("vom") + u' ' +
                   DateToStr(WTColumnDateTime(*q, QStringLiteral("date_begin")));
    const TDateTime end = WTColumnDateTime(*q, QStringLiteral("date_end"));
    // With an open end the text stops after the begin date; otherwise the end follows after a
    // hyphen.
    if (end.days() > 0)
        text += u'-' + DateToStr(end);
    return text;
}

namespace {

struct TStateCaption {
    const char16_t *text;
    int image;
};

// The states in the order of their values: text and image.
constexpr TStateCaption kStateCaptions[] = {
    {u"Beantragt", 265}, {u"Genehmigt", 261}, {u"Abgelehnt", 263},
    {u"Rücksprache erforderlich", 264}, {u"Storniert", 1}, {u"Geprüft", 262},
};

// The state is the index into the table, so the entries must keep the order of the state values. 0
// to 5 are valid; -1 or 6 gives null, which the callers turn into an empty text or the image -1.
const TStateCaption *stateCaption(int state)
{
    return state >= 0 && state < int(std::size(kStateCaptions)) ? &kStateCaptions[state] : nullptr;
}

} // namespace

QString GetVacationRequestStateText(int state)
{
    const TStateCaption *c = stateCaption(state);
    return c ? QString::fromUtf16(c->text) : QString();
}

QString GetVacationRequestStateCommentText(const QString &vacationrequest_nr, bool withcomment)
{
    TKLBoundValues values;
    if (!IsGUIDSet(vacationrequest_nr) ||
        !KLBindKey(values, QStringLiteral("rkey"), vacationrequest_nr, kVacationRequestLogContext, TKLKeyUse::MustBeSet))
        return QString();
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select approvementstate, rejectedcomment from vacationrequests where vacationrequest_nr = :rkey"),
        values);
    q->First();
    if (q->Eof())
        return QString();
    const int state = WTColumnInt(*q, QStringLiteral("approvementstate"));
    QString text = GetVacationRequestStateText(state);
    const QString comment = WTColumnText(*q, QStringLiteral("rejectedcomment"));
    // The reason can outlast its state, for instance when a request is approved after a
    // consultation, because the approval does not clear the column. It is therefore shown only for
    // the two states it belongs to: a rejection with the reason "Inventur" reads "Abgelehnt
    // (Inventur)".
    if (withcomment && (state == wtasRejected || state == wtasFeedbackRequired) && !comment.isEmpty())
        text += QStringLiteral(" (%1)").arg(comment);
    return text;
}

int GetVacationRequestStateImageIndex(int state)
{
    const TStateCaption *c = stateCaption(state);
    return c ? c->image : -1;
}

// ---- notifications

bool NotifyEmployeeOfVacationRequest(const QString &vacationrequest_nr, bool resetnotice)
{
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    if (!r)
        return false;
    // What the employee hears in the states 0 (only with the reset notice) to 4.
    struct TEmployeeNotice {
        const char16_t *topic;
        const char16_t *line;
        bool approvedLine;
    };
    // Indexed by the state, so the order must match the state values. The checked state, 5, lies
    // beyond the last entry, so the employee is told nothing about the check.
    static constexpr TEmployeeNotice kNotices[] = {
        {u"Urlaubsantrag verworfen", u"Ihr Urlaubsantrag wurde verworfen.", false},
        {u"Urlaubsantrag genehmigt", u"Ihr Urlaubsantrag wurde genehmigt.", true},
        {u"Urlaubsantrag abgelehnt", u"Ihr Urlaubsantrag wurde abgelehnt.", false},
        {u"Rücksprache zu Antrag", u"Ihr Urlaubsantrag benötigt noch eine Rücksprache.", false},
        {u"Urlaubsantrag verworfen", u"Ihr Urlaubsantrag wurde verworfen.", false},
    };
    const int state = r->approvementstate;
    // The bounds have to be tested before the table is indexed. A new request is left out as well,
    // unless the caller reports a reset.
    if (state < 0 || state >= int(std::size(kNotices)) || (state == wtasRequested && !resetnotice))
        return false;
    const TEmployeeNotice &e = kNotices[state];
    const TNotice n{kWTMsgVacationRequestNotice, QString::fromUtf16(e.topic), QString::fromUtf16(e.line),
                    e.approvedLine, {}};
    return notifyOne(vacationrequest_nr, *r, r->user_nr, n);
}

// Speaks up only while the request is still undecided and unchecked. Both supervisors are tried,
// each with a reminder to check it, and the result is true as soon as one of them is set.
bool NotifySupervisorsToCheckVacationRequest(const QString &vacationrequest_nr)
{
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    if (!r || r->approvementstate != wtasRequested)
        return false;
    return notifyAll(vacationrequest_nr, *r, {r->supervisor_nr, r->supervisor2_nr},
                     {kWTMsgVacationRequestToDecide, QStringLiteral("Urlaubsantrag genehmigen"),
                      QStringLiteral("Bitte prüfen Sie diesen Urlaubsantrag."), false,
                      QStringLiteral("Urlaubsantrag prüfen")});
}

// Asks the approver named in the request for the decision, with a reminder. It requires the
// checked state, so a caller must have stored that state first.
bool NotifyApproverOfVacationRequest(const QString &vacationrequest_nr)
{
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    if (!r || r->approvementstate != wtasChecked)
        return false;
    return notifyOne(vacationrequest_nr, *r, r->approver_nr,
                     {kWTMsgVacationRequestToDecide, QStringLiteral("Urlaubsantrag genehmigen"),
                      QStringLiteral("Bitte genehmigen Sie diesen Urlaubsantrag."), false,
                      QStringLiteral("Urlaubsantrag genehmigen")});
}

// The substitute is told at the request and again at the approval; the mail names who approved
// only in the second case. In every other state nothing is sent.
bool NotifySubstituteOfVacationRequest(const QString &vacationrequest_nr)
{
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    if (!r || (r->approvementstate != wtasRequested && r->approvementstate != wtasApproved))
        return false;
    return notifyOne(vacationrequest_nr, *r, r->substitute_nr,
                     {kWTMsgVacationRequestNotice, QStringLiteral("Urlaubsvertretung"),
                      QStringLiteral("Sie wurden als Urlaubsvertretung eingeplant."), true, {}});
}

// Tells the one user named in the settings of each approval and leaves a reminder. The setting is
// tested first, so without such a user the request is not read at all.
bool NotifyVacationRequestNotifyUser(const QString &vacationrequest_nr)
{
    const TSysConfiguration *cfg = KLSysConfiguration();
    if (!cfg || !IsGUIDSet(cfg->WTVacationRequestNotify_nr))
        return false;
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    if (!r || r->approvementstate != wtasApproved)
        return false;
    return notifyOne(vacationrequest_nr, *r, cfg->WTVacationRequestNotify_nr,
                     {kWTMsgVacationRequestNotice, QStringLiteral("Ein Urlaubsantrag wurde genehmigt"),
                      QStringLiteral("Es wurde ein Urlaubsantrag genehmigt."), true,
                      QStringLiteral("Ein Urlaubsantrag wurde genehmigt")});
}

bool NotifyWorkgroupLeadersOfVacationRequest(const QString &vacationrequest_nr)
{
    const TSysConfiguration *cfg = KLSysConfiguration();
    if (!cfg || !cfg->WTVacationRequestNotifyWorkgroupInChargeOf)
        return false;
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    // Empty both when the request could not be read and when its state calls for no notice. The
    // test of `n` below thus also guarantees that `r` may be used.
    const std::optional<TNotice> n = r ? groupNotice(r->approvementstate) : std::nullopt;
    if (!n || !KLKeyUsable(r->user_nr, kVacationRequestLogContext, TKLKeyUse::MustBeSet))
        return false;
    const QString groups = QStringLiteral("select * from workgroups where storniert is null and workgroup_nr in (select "
                                          "workgroup_nr from workgroupusers where user_nr = :ukey and storniert is null)");
    QStringList recipients;
    {
        // The enclosing block ends the query before the notices go out, as these run queries of
        // their own. A person in charge of two of the employee's groups enters the list twice and
        // is told twice.
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(groups, {{QStringLiteral("ukey"), r->user_nr}});
        for (q->First(); !q->Eof(); q->Next()) {
            recipients << WTColumnText(*q, QStringLiteral("incharge_nr"));
            // The second person in charge counts only while the group has marked them as active.
            if (WTColumnIsOne(*q, QStringLiteral("secondinchargeactive")))
                recipients << WTColumnText(*q, QStringLiteral("secondincharge_nr"));
        }
    }
    return notifyAll(vacationrequest_nr, *r, recipients, *n);
}

// Supervisors named in the employee's current employment take precedence; the supervisors of the
// department are asked for only when the employment names none.
bool NotifyDepartmentSupervisorsOfVacationRequest(const QString &vacationrequest_nr)
{
    const TSysConfiguration *cfg = KLSysConfiguration();
    if (!cfg || !cfg->WTVacationRequestNotifyDepartmentInChargeOf)
        return false;
    const std::optional<TWTVacationRequestData> r = readRequest(vacationrequest_nr);
    const std::optional<TNotice> n = r ? groupNotice(r->approvementstate) : std::nullopt;
    if (!n || !KLKeyUsable(r->user_nr, kVacationRequestLogContext, TKLKeyUse::MustBeSet))
        return false;
    // An employment that ends today still counts as current. The same condition goes into all
    // three queries, so the count and the selections look at the same employments.
    const QString current = QStringLiteral("(date_end IS null OR date_end >= :today)");
    const QStringList supervisors{QStringLiteral("supervisor_nr"), QStringLiteral("supervisor2_nr")};
    const QStringList ofEmployment = columnValues(
        QStringLiteral("select count(*) as anzahl from employments where (supervisor_nr is not null or supervisor2_nr "
                       "is not null) and user_nr = :ukey and storniert is null and %1")
            .arg(current),
        r->user_nr, {QStringLiteral("anzahl")});
    QStringList recipients;
    // The count comes back as one row and is held as text. The test for an empty list protects
    // first() in case the query returns nothing.
    if (!ofEmployment.isEmpty() && ofEmployment.first().toInt() > 0)
        recipients = columnValues(QStringLiteral("select supervisor_nr, supervisor2_nr from employments where storniert "
                                                 "is null and supervisor_nr is not null and user_nr = :ukey and %1")
                                      .arg(current),
                                  r->user_nr, supervisors);
    else
        recipients = columnValues(
            QStringLiteral("select dep.supervisor_nr, dep.supervisor2_nr from departments dep  where dep.storniert is "
                           "null and dep.active = 1 and dep.supervisor_nr is not null  and dep.department_nr in "
                           "(select department_nr from employments where storniert is null and user_nr = :ukey and %1)"
                           "  order by dep.departmentname")
                .arg(current),
            r->user_nr, supervisors);
    // Without any recipient the result is false, the same as when none of the keys was set.
    return notifyAll(vacationrequest_nr, *r, recipients, *n);
}

} // namespace kl
