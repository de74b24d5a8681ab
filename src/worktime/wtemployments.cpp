/*
 * Keeps the process-wide list of live employments, answers per-user and per-day questions from it,
 * and reads or changes employment rows in the database. The list is filled on the first lookup
 * that finds it empty; each employment is then linked to its week models, calendar, site and
 * department, and a per-user index speeds up the search. The free functions for keys, supervisors
 * and open employments bypass the list and query the table directly. Those that close, cancel or
 * copy an employment write to the database without re-reading the list here, so its lookups need a
 * reload to see the change.
 */
#include "wtemployments.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "wttransaction.h"
#include "kladquery.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "usernames.h"
#include "sqlbuilders.h"
#include "wtcompanysites.h"
#include "wtholidaycalendars.h"
#include "wtobjects.h"
#include "wtrulereading.h"
#include "wtworkmodels.h"
#include "waitcursorscope.h"

namespace kl {

using namespace detail;

// Null until WTEmploymentsCreate and again after WTEmploymentsFree, so callers have to check it or
// stay between the two.
TWTEmployments *gEmployments = nullptr;

namespace {

const QString kEmploymentsTable = QStringLiteral("employments");

// Copies one row into a new record that the caller owns. Only the keys of other records are taken
// over here; the pointers to them are set afterwards by resolveReferences.
std::unique_ptr<TWTEmployment> employmentFromRow(TKLADQuery &q)
{
    auto e = std::make_unique<TWTEmployment>();
    // The key has to be read first, because the enum columns below pass it on together with the
    // table name to identify the row.
    e->employment_nr = WTColumnText(q, QStringLiteral("employment_nr"));
    e->user_nr = WTColumnText(q, QStringLiteral("user_nr"));
    e->comment = WTColumnText(q, QStringLiteral("comment"));
    e->date_start = WTColumnDateTime(q, QStringLiteral("date_start"));
    e->date_end = WTColumnDateTime(q, QStringLiteral("date_end"));
    e->employmenttype =
        WTColumnEnum<TWTEmploymenttype>(q, QStringLiteral("employmenttype"), kEmploymentsTable, e->employment_nr);
    e->vacationdaysentitlement = float(WTColumnFloat(q, QStringLiteral("vacationdaysentitlement")));
    e->positionname = WTColumnText(q, QStringLiteral("positionname"));
    e->department_nr = WTColumnText(q, QStringLiteral("department_nr"));
    e->companysite_nr = WTColumnText(q, QStringLiteral("companysite_nr"));
    e->supervisor_nr = WTColumnText(q, QStringLiteral("supervisor_nr"));
    // Older tables lack the second supervisor.
    if (TKLField *f = q.FindField(QStringLiteral("supervisor2_nr")))
        e->supervisor2_nr = f->AsString();
    e->workmodelweek_nr = WTColumnText(q, QStringLiteral("workmodelweek_nr"));
    e->holidaycalendar_nr = WTColumnText(q, QStringLiteral("holidaycalendar_nr"));
    e->date_shortwork_start = WTColumnDateTime(q, QStringLiteral("date_shortwork_start"));
    e->date_shortwork_end = WTColumnDateTime(q, QStringLiteral("date_shortwork_end"));
    e->shortworkmodelweek_nr = WTColumnText(q, QStringLiteral("shortworkmodelweek_nr"));
    e->evenworkmodelweek_nr = WTColumnText(q, QStringLiteral("evenworkmodelweek_nr"));
    e->oddworkmodelweek_nr = WTColumnText(q, QStringLiteral("oddworkmodelweek_nr"));
    e->shiftmode = WTColumnEnum<TWTWorkmodelShiftmode>(q, QStringLiteral("shiftmode"), kEmploymentsTable, e->employment_nr);
    e->supervisormode =
        WTColumnEnum<TWTEmploymentSupervisormode>(q, QStringLiteral("supervisormode"), kEmploymentsTable, e->employment_nr);
    return e;
}

// Turns the keys into pointers to entries of the other process-wide lists. This happens once per
// read, so after one of those lists was reloaded the employments must be read again to point to
// its new entries. A list that does not exist leaves its pointers as they were.
void resolveReferences(TWTEmployment &e)
{
    if (gWorkmodelweeks) {
        e.workmodelweek = gWorkmodelweeks->FindWorkmodelWeekByNr(e.workmodelweek_nr);
        e.shortworkmodelweek = gWorkmodelweeks->FindWorkmodelWeekByNr(e.shortworkmodelweek_nr);
    }
    // A key that cannot name a calendar is not looked up: a miss would read
    // all calendars twice.
    if (gHolidayCalendars && IsGUIDSet(e.holidaycalendar_nr))
        e.holidaycalendar = gHolidayCalendars->FindCalendarByNr(e.holidaycalendar_nr);
    // The same for the company site: the none row is cancelled and inactive,
    // so its key would read the sites again for every employment without one.
    if (gCompanysites && IsGUIDSet(e.companysite_nr)) {
        e.companysite = gCompanysites->FindCompanysiteByNr(e.companysite_nr);
        // A department is searched only inside its company site, so a department key without a
        // found site stays unresolved.
        e.department = e.companysite ? e.companysite->FindDepartmentByNr(e.department_nr) : nullptr;
    }
}

// PostgreSQL and Firebird refuse to compare a date-time with the number 0;
// there an unset date is NULL only.
bool noZeroDates(TKLADConnection *connection)
{
    // Without a connection the database type is unknown, and the conditions keep their comparison
    // with 0.
    if (!connection)
        return false;
    const int type = connection->GetDatabasetype();
    return type == kldbtPostgreSQL || type == kldbtFirebird;
}

// The employment is valid at the date: started on or before it and not ended
// before the day before it. Binds :vstart and :vend.
QString validityCondition(TKLADConnection *connection)
{
    // True for Firebird as well as for PostgreSQL, despite the short name.
    const bool pg = noZeroDates(connection);
    QString c = QStringLiteral("((date_start is null) OR ");
    if (!pg)
        c += QStringLiteral("(date_start = 0) OR ");
    c += QStringLiteral("(date_start <= :vstart)) AND  ((date_end is null)   OR ");
    if (!pg)
        c += QStringLiteral("(date_end = 0)  OR ");
    // The bound end lies one day before the date asked for, because an end date without a time of
    // day must still cover its whole day. Asked for 15 May 14:30, :vend is 14 May 14:30, so an end
    // stored as 15 May 00:00 still matches.
    c += QStringLiteral(" (date_end >= :vend))");
    return c;
}

// Supplies exactly the two names used by validityCondition; condition and values must be changed
// together.
TKLBoundValues validityValues(TDateTime itemdate)
{
    return {{QStringLiteral("vstart"), itemdate.toQDateTime()},
            {QStringLiteral("vend"), TDateTime(itemdate - 1.0).toQDateTime()}};
}

// The result may contain an OR without outer brackets, so a caller that joins it to other
// conditions by hand has to bracket it.
QString openEndCondition(TKLADConnection *connection)
{
    return noZeroDates(connection) ? QStringLiteral(" (date_end is null) ")
                                  : QStringLiteral(" (date_end is null) OR (date_end = 0)");
}

// One column of the user's employment valid at the date (first row); empty without row.
QString validEmploymentColumn(const QString &column, const QString &user_nr, TDateTime itemdate)
{
    // The condition depends on the database type, so it is built for the same connection that
    // later runs the query.
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    // The column name becomes part of the SQL text and cannot be bound, so callers must pass fixed
    // names, as the three functions below do. The user key is bound as a value.
    QString sql = QStringLiteral("select %1 from employments where storniert is null and user_nr = :usernr").arg(column);
    sql = KLDBAddWhereCondition(sql, validityCondition(connection));
    TKLBoundValues values = {{QStringLiteral("usernr"), user_nr}};
    values += validityValues(itemdate);
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, true, connection);
    q->First();
    return q->Eof() ? QString() : q->FieldByName(column).AsString();
}

// Adds the user, the employment left out (when set) and the open end.
QString openEmploymentsSql(QString sql, const QString &exceptemployment_nr, TKLADConnection *connection,
                           TKLBoundValues &values)
{
    // An unset key adds neither the condition nor the value, so text and bound values stay in
    // step.
    if (IsGUIDSet(exceptemployment_nr)) {
        sql = KLDBAddWhereCondition(sql, QStringLiteral("employment_nr <> :exceptnr"));
        values.append({QStringLiteral("exceptnr"), exceptemployment_nr});
    }
    return KLDBAddWhereCondition(sql, openEndCondition(connection));
}

} // namespace

// With both dates set, whole days are compared and both border days count: from 1 March to 31
// March, 31 March 17:00 is still valid. Without any dates the employment is valid on every day.
bool TWTEmployment::IsValidAt(TDateTime itemdate) const
{
    const bool hasStart = date_start > 0;
    const bool hasEnd = date_end > 0;
    if (hasStart && hasEnd) {
        const qint64 day = DayNumberOf(itemdate);
        return DayNumberOf(date_start) <= day && day <= DayNumberOf(date_end);
    }
    if (!hasStart && !hasEnd)
        return true;
    // An open-ended employment is compared with its time of day, not by day number: a start stored
    // with 08:00 is not yet reached at 07:00 of the same day.
    if (hasStart)
        return date_start <= itemdate;
    return false;
}

// Replaces the whole list. Employment pointers handed out earlier become invalid here, so callers
// must not keep them across a reload.
bool TWTEmployments::ReadFromDatabase(TKLADConnection *adc)
{
    // The week models must be there before the rows are read, otherwise resolveReferences would
    // find none and the employments would stay without a model.
    if (gWorkmodelweeks && gWorkmodelweeks->count() == 0)
        gWorkmodelweeks->ReadFromDatabase(adc);
    // The old entries go before the query runs, so a database failure leaves the list empty and
    // the next lookup tries the read again.
    employments.clear();
    // The generation is raised as soon as the old entries are gone, so the user index is not
    // trusted even when the read below fails.
    ++m_generation;
    // The order matters to the lookups: within a user the employments stay sorted by start, and
    // the first valid one wins.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        QStringLiteral("select *  from employments where storniert is null order by user_nr, date_start"), false, adc);
    // Rows are collected apart from the list, so a failure halfway does not leave a partly filled
    // list that looks complete.
    std::vector<std::unique_ptr<TWTEmployment>> read;
    for (q->First(); !q->Eof(); q->Next()) {
        auto e = employmentFromRow(*q);
        resolveReferences(*e);
        read.push_back(std::move(e));
    }
    employments = std::move(read);
    ++m_generation;
    return true;
}

// A linear search over all users. While the list is empty, each call reads the table again, also
// when the table simply has no live rows.
TWTEmployment *TWTEmployments::FindEmploymentByNr(const QString &employment_nr)
{
    if (employments.empty())
        ReadFromDatabase();
    for (const auto &e : employments)
        if (KLSameKey(e->employment_nr, employment_nr))
            return e.get();
    return nullptr;
}

// Returns the user's employments in list order. The reference points into the index and holds only
// until the index is rebuilt.
const std::vector<TWTEmployment *> &TWTEmployments::employmentsOf(const QString &user_nr)
{
    // The index is used only if it still mirrors the list. The generation detects a reload even
    // when new entries happen to get the addresses of old ones; size and pointer comparison detect
    // entries added, removed or swapped without a new generation. The size must be compared before
    // std::equal, which would otherwise run past the end of a shorter index.
    const bool same = m_indexedGeneration == m_generation && m_indexed.size() == employments.size() &&
                      std::equal(employments.cbegin(), employments.cend(), m_indexed.cbegin(),
                                 [](const auto &e, const TWTEmployment *indexed) { return e.get() == indexed; });
    if (!same) {
        m_byUser.clear();
        m_indexed.clear();
        for (const auto &e : employments) {
            // Keys are case-folded here and in the lookup below, so the same key in upper and
            // lower case reaches the same entry.
            m_byUser[e->user_nr.toCaseFolded()].push_back(e.get());
            m_indexed.push_back(e.get());
        }
        m_indexedGeneration = m_generation;
    }
    // An unknown user needs an empty list that outlives the call, since a reference is returned.
    static const std::vector<TWTEmployment *> none;
    const auto it = m_byUser.constFind(user_nr.toCaseFolded());
    return it == m_byUser.constEnd() ? none : *it;
}

// The basis of the per-day questions below. Where employments overlap, the first in list order is
// taken; null means that none is valid on the date.
TWTEmployment *TWTEmployments::FindEmploymentByUserNr(const QString &user_nr, TDateTime itemdate)
{
    if (employments.empty())
        ReadFromDatabase();
    for (TWTEmployment *e : employmentsOf(user_nr))
        if (e->IsValidAt(itemdate))
            return e;
    return nullptr;
}

bool TWTEmployments::HasEmployment(const QString &user_nr, TDateTime itemdate)
{
    return FindEmploymentByUserNr(user_nr, itemdate) != nullptr;
}

// An empty text means there is nothing to object to, which includes a date of 0.
QString TWTEmployments::HasEmploymentGetText(const QString &user_nr, TDateTime itemdate)
{
    if (itemdate == 0 || HasEmployment(user_nr, itemdate))
        return QString();
    return QStringLiteral("Der Mitarbeiter hat keine gültige Beschäftigung für den %1.").arg(DateToStr(itemdate));
}

// Null stands for two cases, no valid employment and an employment without a resolved week model.
TWTWorkmodelweek *TWTEmployments::FindWorkmodelWeekByUserNr(const QString &user_nr, TDateTime itemdate)
{
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, itemdate);
    return e ? e->workmodelweek : nullptr;
}

TWTHolidayCalendar *TWTEmployments::FindHolidaycalendarByUserNr(const QString &user_nr, TDateTime itemdate)
{
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, itemdate);
    if (!e || IsGUIDSet(e->companysite_nr))
        return nullptr;
    return e->holidaycalendar;
}

bool TWTEmployments::IsWorkday(const QString &user_nr, TDateTime itemdate)
{
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, itemdate);
    if (!e || !e->workmodelweek)
        return false;
    const TWTWorkmodelweek &week = *e->workmodelweek;
    // The weekday runs from 1 for Monday to 7 for Sunday, while isfixedworkday is indexed from 0;
    // Saturday is weekday 6 and index 5.
    const int weekday = WTIsoDayOfWeek(itemdate);
    TWTHolidayCalendar *calendar = e->holidaycalendar;
    const bool holiday = calendar && (calendar->IsHoliday(itemdate) || calendar->IsHalfday(itemdate));
    if (week.hoursmode == wthmMonthTotal) {
        if (!calendar || holiday || week.canworkonholidays)
            return false;
        return week.isfixedworkday[weekday - 1];
    }
    // In a per-day model a weekday without an assigned day model is no workday, whatever the
    // calendar says.
    const TWTWorkmodelday *day = week.FindDayByDayOfWeek(weekday);
    if (!day || !IsGUIDSet(day->workmodelday_nr))
        return false;
    if (calendar && !holiday && !week.canworkonholidays)
        return true;
    if (weekday == 6)
        return week.isfixedworkday[5];
    if (weekday == 7)
        return week.isfixedworkday[6];
    return true;
}

// False also when the employment, its week model or its calendar is missing, so false here does
// not mean that the day is a full holiday. The same holds the other way round for
// IsHolidayFullday.
bool TWTEmployments::IsHolidayHalfday(const QString &user_nr, TDateTime itemdate)
{
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, itemdate);
    if (!e || !e->workmodelweek || !e->holidaycalendar)
        return false;
    const TWTHoliday *h = e->holidaycalendar->FindDay(itemdate);
    return h && h->halfday;
}

bool TWTEmployments::IsHolidayFullday(const QString &user_nr, TDateTime itemdate)
{
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, itemdate);
    if (!e || !e->workmodelweek || !e->holidaycalendar)
        return false;
    const TWTHoliday *h = e->holidaycalendar->FindDay(itemdate);
    return h && !h->halfday;
}

// The planned hours of the day model, without regard to holidays. A month-total model gives 0, as
// does a missing employment, model or day, so 0 alone does not tell a free day from a missing
// setup.
double TWTEmployments::HoursDay(const QString &user_nr, TDateTime itemdate)
{
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, itemdate);
    if (!e || !e->workmodelweek || e->workmodelweek->hoursmode == wthmMonthTotal)
        return 0;
    const TWTWorkmodelday *day = e->workmodelweek->FindDay(itemdate);
    return day ? day->hoursday : 0;
}

// Counts the days to be worked, both borders included. For Monday to Friday with five fixed days,
// a full holiday on Wednesday and a half one on Friday, the result is 1 + 1 + 0 + 1 + 0.5 = 3.5. A
// range whose end lies before its start gives 0.
float TWTEmployments::GetNumberOfWorkDaysInRange(const QString &user_nr, TDateTime datefrom, TDateTime datetill)
{
    // The employment valid on the first day supplies the week model and calendar for the whole
    // range; a change of employment within it is not followed.
    TWTEmployment *e = FindEmploymentByUserNr(user_nr, datefrom);
    if (!e || !e->workmodelweek)
        return 0;
    const TWTWorkmodelweek &week = *e->workmodelweek;
    TWTHolidayCalendar *calendar = e->holidaycalendar;
    float days = 0;
    // Counting in day numbers drops the time of day, so a range from 16:00 to 08:00 of the next
    // day covers two days.
    for (qint64 d = DayNumberOf(datefrom), last = DayNumberOf(datetill); d <= last; ++d) {
        const TDateTime day{double(d)};
        const TWTHoliday *holiday = calendar ? calendar->FindDay(day) : nullptr;
        // A full holiday is skipped before the model is looked at; a half one goes on and weighs
        // 0.5 below.
        if (holiday && !holiday->halfday)
            continue;
        const int weekday = WTIsoDayOfWeek(day);
        bool counts;
        if (week.hoursmode == wthmMonthTotal) {
            counts = week.isfixedworkday[weekday - 1];
        } else {
            const TWTWorkmodelday *model = week.FindDayByDayOfWeek(weekday);
            // Only a day with an assigned model, planned hours and fixed mode counts; days of
            // other modes add nothing to the sum.
            counts = model && IsGUIDSet(model->workmodelday_nr) && model->hoursday > 0 && model->daymode == wtdmFixed;
        }
        if (counts)
            days += holiday ? 0.5f : 1.0f;
    }
    return days;
}

void WTEmploymentsCreate()
{
    if (!gEmployments)
        gEmployments = new TWTEmployments;
}

// Also destroys the employments, so pointers obtained from the lookups must no longer be used.
void WTEmploymentsFree()
{
    delete gEmployments;
    gEmployments = nullptr;
}

// Asks the database instead of the list, so it also sees changes the list has not read yet. A text
// that is no key returns empty without a query.
QString GetValidEmploymentNr(const QString &user_nr, TDateTime itemdate)
{
    if (!IsGUIDSet(user_nr) || !KLIsGuidKeyText(user_nr))
        return QString();
    return validEmploymentColumn(QStringLiteral("employment_nr"), user_nr, itemdate);
}

QString GetSupervisorNrOfUser(const QString &user_nr, TDateTime itemdate)
{
    if (!KLIsGuidKeyText(user_nr))
        return QString();
    return validEmploymentColumn(QStringLiteral("supervisor_nr"), user_nr, itemdate);
}

QString GetHolidaycalendarNrOfUser(const QString &user_nr, TDateTime itemdate)
{
    if (!KLIsGuidKeyText(user_nr))
        return QString();
    return validEmploymentColumn(QStringLiteral("holidaycalendar_nr"), user_nr, itemdate);
}

// Open means without an end date; whether the employment has already started plays no part. An
// unset exception key counts all open employments of the user.
int CountOpenEmployments(const QString &user_nr, const QString &exceptemployment_nr, TDateTime datestart)
{
    Q_UNUSED(datestart);
    if (!IsGUIDSet(user_nr))
        return 0;
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    TKLBoundValues values = {{QStringLiteral("usernr"), user_nr}};
    const QString sql = openEmploymentsSql(
        QStringLiteral("select count(*) as anzahl from employments where storniert is null and user_nr = :usernr"),
        exceptemployment_nr, connection, values);
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, true, connection);
    q->First();
    return q->Eof() ? 0 : q->FieldByName(QStringLiteral("anzahl")).AsInteger();
}

// Ends all open employments of the user, except the one named, with a single update. Employments
// that already have an end date keep it.
bool CloseOpenEmployments(const QString &user_nr, const QString &exceptemployment_nr, TDateTime dateend)
{
    if (!IsGUIDSet(user_nr))
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    // The execute routines bind positional values only, so the conditions are
    // written in the order of their values.
    QString sql = QStringLiteral("update employments set date_end = ?, lastchange = :utcnow where storniert is null "
                                 "and user_nr = ?");
    // The order must follow the question marks in the text: end date, user, then the exception if
    // there is one.
    QVariantList values = {dateend.toQDateTime(), user_nr};
    if (IsGUIDSet(exceptemployment_nr)) {
        sql += QStringLiteral(" and employment_nr <> ?");
        values << exceptemployment_nr;
    }
    // The brackets are essential: AND binds tighter than OR, so without them the part "date_end =
    // 0" would stand alone and the update would end employments of other users too.
    sql += QStringLiteral(" and (%1)").arg(openEndCondition(connection));
    return KLDBExecSQLValues(sql, values, true, nullptr, connection);
}

// Goes through the record object instead of a plain update. Reading and writing report success
// with 0, which is turned into true here.
bool CloseEmployment(const QString &employment_nr, TDateTime dateend)
{
    if (!IsGUIDSet(employment_nr))
        return false;
    WaitCursorScope wait;
    TWTObjectEmploymentDB employment(KLDBConnectionOrMain(nullptr));
    if (employment.ReadFromDB(employment_nr) != 0)
        return false;
    // An employment that already has an end is left alone and reported as false, so an end date
    // once set is not overwritten.
    if (employment.fields.date_end != 0)
        return false;
    employment.fields.date_end = dateend;
    return employment.WriteToDB() == 0;
}

namespace {

// No is the default answer, and only an explicit yes counts as consent.
bool askYesNo(const QString &caption, const QString &text)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtConfirmation;
    n.buttons = {mrYes, mrNo};
    n.defaultResult = mrNo;
    return Notify(n) == mrYes;
}

// The table name becomes part of the SQL text, so only fixed names may be passed; the user key is
// bound.
int liveRowsOfUser(const QString &table, const QString &user_nr)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) as anzahl from %1 where user_nr = :usernr and storniert is null").arg(table),
        {{QStringLiteral("usernr"), user_nr}}, true, nullptr);
    q->First();
    return q->Eof() ? 0 : q->FieldByName(QStringLiteral("anzahl")).AsInteger();
}

// The user's live employments besides the one named.
int otherLiveEmployments(const QString &user_nr, const QString &employment_nr)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) as anzahl from employments where user_nr = :usernr and storniert is null and "
                       "employment_nr <> :empnr"),
        {{QStringLiteral("usernr"), user_nr}, {QStringLiteral("empnr"), employment_nr}}, true, nullptr);
    q->First();
    return q->Eof() ? 0 : q->FieldByName(QStringLiteral("anzahl")).AsInteger();
}

// Cancels all live accounts of the user in the table by marking the rows, not by deleting them.
// Rows cancelled earlier are left out and keep their time and user of cancellation.
bool cancelAccountsOfUser(const QString &table, const QString &user_nr)
{
    return KLDBExecSQLValues(QStringLiteral("update %1 set storniert = :now, lastchange = :utcnow, storniertvon_nr = "
                                            ":kluser_nr where storniert is null and user_nr = ? ")
                                 .arg(table),
                             {user_nr});
}

} // namespace

// Cancels the employment by marking its row, after up to three questions. Refusing the first one
// stops everything with false; refusing an account question only keeps that account.
bool DeleteEmployment(const QString &employment_nr)
{
    if (!KLIsGuidKeyText(employment_nr))
        return false;
    QString user_nr;
    {
        const std::unique_ptr<TKLADQuery> q =
            KLDBOpenSQLParams(QStringLiteral("select user_nr from employments where employment_nr = :empnr "),
                              {{QStringLiteral("empnr"), employment_nr}}, true, nullptr);
        q->First();
        if (!q->Eof())
            user_nr = q->FieldByName(QStringLiteral("user_nr")).AsString();
    }
    // The warning appears only when the employment is the one found valid for today; past and
    // future ones are cancelled without it.
    if (IsGUIDSet(user_nr) && KLSameKey(GetValidEmploymentNr(user_nr, Today()), employment_nr) &&
        !askYesNo(QStringLiteral("Aktive Beschäftigung löschen"),
                  QStringLiteral("Sie versuchen gerade die derzeit aktive Beschäftigung des Mitarbeiters \"%1\" zu "
                                 "löschen. Er wird damit die Arbeitszeiterfassung nicht mehr nutzen können.\r\n\r\n"
                                 "Wollen Sie wirklich fortfahren?")
                      .arg(KLGetUsernameCached(user_nr))))
        return false;
    // The questions come first: the employment and the accounts the answers
    // give up go together or not at all.
    const bool last = IsGUIDSet(user_nr) && otherLiveEmployments(user_nr, employment_nr) == 0;
    // The accounts belong to the user, not to one employment, so they are offered only when no
    // other live employment needs them. The order of the conditions avoids the count query and the
    // question when they are not needed.
    const bool overtimeAccounts =
        last && liveRowsOfUser(QStringLiteral("overtimeaccounts"), user_nr) > 0 &&
        askYesNo(QStringLiteral("Überstundenkonto löschen"),
                 QStringLiteral("Wollen Sie das Verknüpfte Überstundenkonto des Mitarbeiters ebenfalls löschen?"));
    const bool vacationAccounts =
        last && liveRowsOfUser(QStringLiteral("vacationaccounts"), user_nr) > 0 &&
        askYesNo(QStringLiteral("Urlaubskonto löschen"),
                 QStringLiteral("Wollen Sie das Verknüpfte Urlaubskonto des Mitarbeiters ebenfalls löschen?"));
    // No question is asked inside the transaction, so it does not stay open while a dialog waits.
    // The first step that fails returns false and the steps after it are not run.
    return WTRunInTransaction([&] {
        return KLDBExecSQLValues(QStringLiteral("update employments set storniert = :now, lastchange = :utcnow, "
                                                "storniertvon_nr = :kluser_nr where employment_nr = ? and storniert "
                                                "is null"),
                                 {employment_nr})
               && (!overtimeAccounts || cancelAccountsOfUser(QStringLiteral("overtimeaccounts"), user_nr))
               && (!vacationAccounts || cancelAccountsOfUser(QStringLiteral("vacationaccounts"), user_nr));
    });
}

// Reads the source into a record object, gives it a new identity, user and period, and writes it.
// The remaining fields, such as week model, site and supervisor, are carried over. Returns the new
// key, or an empty text on failure.
QString CopyEmployment(const QString &employment_nr, const QString &user_nr, TDateTime datestart,
                       TDateTime dateend)
{
    if (!IsGUIDSet(employment_nr))
        return QString();
    WaitCursorScope wait;
    const QString newNr = NewGuidString();
    TWTObjectEmploymentDB employment(KLDBConnectionOrMain(nullptr));
    if (employment.ReadFromDB(employment_nr) != 0)
        return QString();
    TWTEmploymentData &r = employment.fields;
    // A second open employment of the same user from the beginning would
    // overlap the source entirely.
    if (KLSameKey(r.user_nr, user_nr) && datestart == 0 && r.date_end == 0)
        return QString();
    // Both the object and its record need the new key before the write; otherwise the two would
    // disagree about which row is meant.
    employment.SetUUID(newNr);
    r.employment_nr = newNr;
    // Creation, change and cancellation data belong to the source row. Clearing them also makes
    // the copy of a cancelled employment a live one.
    r.creator_nr.clear();
    r.datecreated = 0;
    r.lastchange = 0;
    r.canceled = 0;
    r.canceledby_nr.clear();
    r.user_nr = user_nr;
    r.date_start = datestart;
    r.date_end = dateend;
    return employment.WriteToDB() == 0 ? newNr : QString();
}

// Takes an int, so a stored value outside the known types can be passed; it gives an empty name.
QString GetEmploymenttypeName(int employmenttype)
{
    switch (employmenttype) {
    case wtemtFulltime: return QStringLiteral("Vollzeit");
    case wtemtParttime: return QStringLiteral("Teilzeit");
    default: return QString();
    }
}

} // namespace kl
