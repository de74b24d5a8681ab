/*
 * Loads the recorded day totals of employees together with the approval state of their months, and
 * condenses them into month and year figures. A read fills the list, classifies each day as work,
 * holiday or a kind of absence, and keeps running sums for the period. The period calculations
 * query no day totals themselves: they look days up by employee and date in the list, through an
 * index built at the first lookup, so the period must have been read before. Employments, week
 * models and overtime rules come from the process-wide lists, and the month figure finally has the
 * overtime rule's monthly deduction and cap applied.
 */
#include "wtworktimetotals.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "wtabsences.h"
#include "wtdaycalc.h"
#include "wtdaytotals.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtovertimerules.h"
#include "wtrulereading.h"
#include "wtworkmodels.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace kl {

using namespace detail;

// None before WTWorktimeTotalsCreate and again after WTWorktimeTotalsFree. Code that needs totals
// of its own, such as ReadNotAccountedOvertimeHours, uses a local list and leaves this one as it
// is.
TWTWorktimeTotals *gWorktimeTotals = nullptr;

namespace {

// ---- day kinds by absence type

enum class TDayKind : quint8 {
    // Half-day kinds stand apart from the full-day ones because they credit half the target hours
    // instead of all of them.
    SickNoDoc, Sick, Vacation, VacationHalf, Special, Shortwork, Compensated, CompensatedHalf, Parental,
    MotherProtection, Holiday
};

struct TKindOfType {
    const char16_t *key;
    TDayKind kind;
};

// The keys must be written in upper case: kindOfType converts the key it looks up to upper case
// and the hash compares exactly, so an entry with lower-case letters would never be found.
constexpr TKindOfType kKindsOfTypes[] = {
    {u"{3967974A-A165-4687-A517-2D0C69727973}", TDayKind::SickNoDoc},        // Krank ohne AU
    {u"{A4854694-42EF-40A6-AC19-E8B55CDD8917}", TDayKind::SickNoDoc},        // Krank AU wird nachgeliefert
    {u"{D90A7B19-FD16-4941-8288-0D52EA1CA149}", TDayKind::Sick},             // Krank
    {u"{76450E68-266C-417D-A5FF-647B1569C136}", TDayKind::Sick},             // Krankes Kind
    {u"{3A53D27B-E83C-48EA-A66C-9EC888B13695}", TDayKind::Sick},             // Krank ½
    {u"{3BA9E55A-04F6-41FC-9304-6EFBD6362904}", TDayKind::Vacation},         // Urlaub
    {u"{811B6F7B-0F61-46D5-BD37-0757B074158D}", TDayKind::VacationHalf},     // Urlaub ½
    {u"{21C18076-BB3F-4D5F-9383-53165466D42D}", TDayKind::Special},          // Todesfall
    {u"{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}", TDayKind::Special},          // Umzug
    {u"{16736561-3BFB-4099-A7CE-A55D8390BCE5}", TDayKind::Special},          // Hochzeit
    {u"{32F250D4-8FC3-428E-806C-21C46468A274}", TDayKind::Special},          // Geburt
    {u"{5CBAF024-981B-4042-BED0-71FDAF0DE65A}", TDayKind::Special},          // Sonderurlaub
    {u"{2DB225FD-085E-4839-9209-EC6F66BFAEDE}", TDayKind::Shortwork},        // Kurzarbeit
    {u"{A6626150-876C-4C11-A0E4-CE743861738C}", TDayKind::Shortwork},        // Kurzarbeit ½
    {u"{955E8454-3739-45C6-BF75-4190D72727DE}", TDayKind::Compensated},      // Zeitausgleich
    {u"{9E81543D-99E0-4294-B405-86635B0A40CE}", TDayKind::CompensatedHalf},  // Zeitausgleich ½
    {u"{CB8E0726-7A4E-446B-8107-3648BBEC64A2}", TDayKind::Parental},         // Elternzeit
    {u"{B02CF56E-11B4-4502-A115-C939A5318C13}", TDayKind::MotherProtection}, // Mutterschutz
    {u"{66E368F4-416A-4996-86DA-DBF5831E71AB}", TDayKind::Holiday},          // Feiertag
    {u"{4B0A2B1A-C8D6-400B-940B-C419263D641D}", TDayKind::Holiday},          // Feiertag ½
};

// The kind of a built-in absence type; none for any other key.
const TDayKind *kindOfType(const QString &absencetype_nr)
{
    // Built at the first call and not changed afterwards, so the pointers handed out below stay
    // valid for the rest of the run.
    static const QHash<QString, TDayKind> kinds = [] {
        QHash<QString, TDayKind> map;
        for (const TKindOfType &t : kKindsOfTypes)
            map.insert(QString::fromUtf16(t.key), t.kind);
        return map;
    }();
    const auto it = kinds.constFind(absencetype_nr.toUpper());
    return it == kinds.constEnd() ? nullptr : &it.value();
}

// Only adds flags and clears none, so a flag set earlier, such as IsShortworkday from recorded
// short-work hours, survives next to the kind.
void setKind(TWTWorktimeTotal &t, TDayKind kind)
{
    switch (kind) {
    case TDayKind::SickNoDoc:
        // Sick without a document is still sick: both flags are needed, because classifyDay
        // derives sickhours from IsSickday alone.
        t.IsSickdayNoDoc = true;
        t.IsSickday = true;
        break;
    case TDayKind::Sick: t.IsSickday = true; break;
    case TDayKind::Vacation: t.IsVacation = true; break;
    case TDayKind::VacationHalf: t.IsVacationHalfday = true; break;
    case TDayKind::Special: t.IsSpecialVacation = true; break;
    case TDayKind::Shortwork: t.IsShortworkday = true; break;
    case TDayKind::Compensated: t.IsCompensated = true; break;
    case TDayKind::CompensatedHalf: t.IsCompensatedHalfday = true; break;
    case TDayKind::Parental: t.IsParentalleave = true; break;
    case TDayKind::MotherProtection: t.IsMotherProtection = true; break;
    case TDayKind::Holiday: t.IsHoliday = true; break;
    }
}

// CalculateDateRangeTotal credits these absence types only with the hours actually recorded, up to
// the day's target, where other absences get the whole target.
bool isBusinessAbsence(const QString &absencetype_nr)
{
    return absencetype_nr.compare(kWTAbsencetypeDienstreise, Qt::CaseInsensitive) == 0
           || absencetype_nr.compare(kWTAbsencetypeDienstgang, Qt::CaseInsensitive) == 0
           || absencetype_nr.compare(kWTAbsencetypeFortbildung, Qt::CaseInsensitive) == 0;
}

// ---- reading

// The condition each filter member adds, in the order they are added.
struct TFilterCondition {
    TWTWorktimetotalReadFilter member;
    const char *condition;
};
// All conditions are joined with "and", so asking for a member and its opposite, such as accounted
// and not accounted, selects nothing. They test the month request, not the day, so all days
// attached to one request pass or fail together.
constexpr TFilterCondition kFilterConditions[] = {
    {wtwtrfIsAccounted, " and mtr.date_accounted is not null "},
    {wtwtrfIsApproved, " and mtr.date_approvedbysupervisor is not null "},
    {wtwtrfIsConfirmed, " and mtr.date_confirmedbyuser is not null "},
    {wtwtrfIsRejected, " and mtr.date_rejected is not null "},
    {wtwtrfNotAccounted, " and mtr.date_accounted is null "},
    {wtwtrfNotApproved, " and mtr.date_approvedbysupervisor is null "},
    {wtwtrfNotConfirmed, " and mtr.date_confirmedbyuser is null "},
    {wtwtrfNotRejected, " and mtr.date_rejected is null "},
};

// The columns of a read row, looked up once per read.
struct TReadColumns {
    explicit TReadColumns(TKLADQuery &q)
        : worktimetotal_nr(q.FieldByName(QStringLiteral("worktimetotal_nr"))),
          user_nr(q.FieldByName(QStringLiteral("user_nr"))), fromtime(q.FieldByName(QStringLiteral("fromtime"))),
          tilltime(q.FieldByName(QStringLiteral("tilltime"))),
          actualhours(q.FieldByName(QStringLiteral("actualhours"))),
          targethours(q.FieldByName(QStringLiteral("targethours"))),
          overtimehours(q.FieldByName(QStringLiteral("overtimehours"))),
          breakhours(q.FieldByName(QStringLiteral("breakhours"))),
          shortworkhours(q.FieldByName(QStringLiteral("shortworkhours"))),
          surchargehours(q.FieldByName(QStringLiteral("surchargehours"))),
          timestampcount(q.FieldByName(QStringLiteral("timestampcount"))),
          absencetype_nr(q.FieldByName(QStringLiteral("absencetype_nr"))),
          workmodelweek_nr(q.FieldByName(QStringLiteral("workmodelweek_nr"))),
          comment(q.FieldByName(QStringLiteral("comment"))),
          warningtags(q.FieldByName(QStringLiteral("warningtags"))),
          date_ignore_errors(q.FieldByName(QStringLiteral("date_ignore_errors"))),
          ignoredby_nr(q.FieldByName(QStringLiteral("ignoredby_nr"))),
          hasmanualentries(q.FieldByName(QStringLiteral("hasmanualentries"))),
          monthtotalrequest_nr(q.FieldByName(QStringLiteral("monthtotalrequest_nr"))),
          overtime_nr(q.FieldByName(QStringLiteral("overtime_nr"))),
          mtr_confirmedbyuser_nr(q.FieldByName(QStringLiteral("mtr_confirmedbyuser_nr"))),
          mtr_date_confirmedbyuser(q.FieldByName(QStringLiteral("mtr_date_confirmedbyuser"))),
          mtr_approvedbysupervisor_nr(q.FieldByName(QStringLiteral("mtr_approvedbysupervisor_nr"))),
          mtr_date_approvedbysupervisor(q.FieldByName(QStringLiteral("mtr_date_approvedbysupervisor"))),
          mtr_accountedby_nr(q.FieldByName(QStringLiteral("mtr_accountedby_nr"))),
          mtr_date_accounted(q.FieldByName(QStringLiteral("mtr_date_accounted"))),
          mtr_rejectedby_nr(q.FieldByName(QStringLiteral("mtr_rejectedby_nr"))),
          mtr_date_rejected(q.FieldByName(QStringLiteral("mtr_date_rejected")))
    {
    }
    // References into the query's fields, not values: reading one gives the row the query stands
    // on now. The query must therefore outlive this object.
    TKLField &worktimetotal_nr, &user_nr, &fromtime, &tilltime, &actualhours, &targethours, &overtimehours,
        &breakhours, &shortworkhours, &surchargehours, &timestampcount, &absencetype_nr, &workmodelweek_nr,
        &comment, &warningtags, &date_ignore_errors, &ignoredby_nr, &hasmanualentries, &monthtotalrequest_nr,
        &overtime_nr, &mtr_confirmedbyuser_nr, &mtr_date_confirmedbyuser, &mtr_approvedbysupervisor_nr,
        &mtr_date_approvedbysupervisor, &mtr_accountedby_nr, &mtr_date_accounted, &mtr_rejectedby_nr,
        &mtr_date_rejected;
};

TDateTime dateTimeOf(TKLField &field)
{
    return KLDBFieldAsDateTime(&field);
}

// The employments of one employee in the order of gEmployments, kept while the
// rows of that employee are read (the rows come by employee).
class TUserEmployments {
public:
    // The first employment of the user valid on the day, as FindEmploymentByUserNr finds it.
    TWTEmployment *validAt(const QString &user_nr, TDateTime itemdate)
    {
        // Without the employment list every day counts as having no employment, which classifyDay
        // records in hasnoemployment.
        if (!gEmployments)
            return nullptr;
        // The flag is needed besides the key: m_user starts empty, and an empty user_nr on the
        // first row would otherwise look like a list already collected.
        if (!m_loaded || !KLSameKey(m_user, user_nr)) {
            // The employments are read on demand when the list is empty. This has to happen before
            // the pointers are collected, as they point into that list.
            if (gEmployments->employments.empty())
                gEmployments->ReadFromDatabase();
            m_user = user_nr;
            m_loaded = true;
            m_list.clear();
            for (const auto &e : gEmployments->employments)
                if (KLSameKey(e->user_nr, user_nr))
                    m_list.push_back(e.get());
        }
        // The first match wins, so the order of gEmployments decides between employments that
        // overlap on a day.
        for (TWTEmployment *e : m_list)
            if (e->IsValidAt(itemdate))
                return e;
        return nullptr;
    }

private:
    QString m_user;
    bool m_loaded = false;
    // Not owned. The pointers hold only as long as gEmployments is not read again, which is why
    // this object lives no longer than one read.
    std::vector<TWTEmployment *> m_list;
};

// Kind, holiday and credited hours of a day just read (steps 6 to 9 of reading).
void classifyDay(TWTWorktimeTotal &t, TWTEmployment *employment)
{
    // Short work is recognised by its hours as well as by its absence type, so a day can be a
    // short-work day and, for example, a sick day at once. CalculateDateRangeTotal settles such
    // cases by the order of its branches.
    t.IsShortworkday = t.shortworkhours > 0;
    t.hasnoemployment = employment == nullptr;
    // A built-in type decides first, then any other set key makes the day an other absence. Only a
    // day without an absence type asks the day model, so IsWorkday stays unset on absence days.
    if (const TDayKind *kind = kindOfType(t.absencetype_nr)) {
        setKind(t, *kind);
    } else if (IsGUIDSet(t.absencetype_nr)) {
        t.IsOtherabsence = true;
    } else if (employment && employment->workmodelweek) {
        if (const TWTWorkmodelday *day = employment->workmodelweek->FindDay(t.itemdate))
            t.IsWorkday = day->IsWorkday();
    }
    // The calendar is asked whatever the absence type says, so a vacation day that falls on a
    // holiday carries both flags.
    if (employment && employment->holidaycalendar) {
        if (const TWTHoliday *holiday = employment->holidaycalendar->FindDay(t.itemdate)) {
            t.IsHoliday = true;
            t.IsHolidayHalfday = holiday->halfday;
        }
    }
    // With a target of 8 and 8 actual hours, half a day of vacation takes 4 hours and leaves 4
    // actual ones, so the total below stays 8. On a half holiday the vacation takes the whole
    // target instead. Later code must not subtract the vacation part from actualhours again.
    if (t.IsVacationHalfday) {
        t.vacationhours = t.IsHolidayHalfday ? t.targethours : t.targethours / 2;
        t.actualhours -= t.vacationhours;
    } else {
        t.vacationhours = t.IsVacation ? t.targethours : 0;
    }
    t.sickhours = t.IsSickday ? t.targethours : 0;
    t.specialvacationhours = t.IsSpecialVacation ? t.targethours : 0;
    t.parentalleavehours = t.IsParentalleave ? t.targethours : 0;
    t.motherprotectionhours = t.IsMotherProtection ? t.targethours : 0;
    t.otherabsenceshours = t.IsOtherabsence ? t.targethours : 0;
    t.compensatedhours = t.IsCompensatedHalfday ? t.targethours / 2 : t.IsCompensated ? t.targethours : 0;
    // Compensated hours are left out on purpose of the sum's terms: they are kept in their own
    // field and add nothing to the day's total.
    t.actualtotalhours = t.actualhours + t.shortworkhours + t.vacationhours + t.sickhours + t.otherabsenceshours
                         + t.specialvacationhours + t.parentalleavehours + t.motherprotectionhours;
}

// Upper case makes the lookup independent of how the key is written, and the day number lets a
// date with a time of day find its day. The index and its lookups must both build their keys here.
QPair<QString, qint64> dayKey(const QString &user_nr, TDateTime itemdate)
{
    return {user_nr.toUpper(), DayNumberOf(itemdate)};
}

} // namespace

// Tries the first day of the month and then the last, so someone who joins on the 15th is found
// through the last day. When the employment changes within the month, the one valid on the first
// day counts.
TWTEmployment *WTMonthEmployment(const QString &user_nr, int year, int month)
{
    TDateTime first;
    if (!gEmployments || !TryEncodeDate(year, month, 1, first))
        return nullptr;
    TWTEmployment *e = gEmployments->FindEmploymentByUserNr(user_nr, first);
    return e ? e : gEmployments->FindEmploymentByUserNr(user_nr, EncodeDate(year, month, DaysInAMonth(year, month)));
}

// The deduction comes before the cap. With 50 hours, 10 compensated per month and a monthly cap of
// 20, 40 remain after the deduction and 20 are returned; the comment then names 40, 20 and 20. Six
// hours with the same deduction give 0, not -4. Negative hours pass unchanged, and capComment is
// written only when the cap takes effect.
double WTMonthlyOvertime(const TWTOvertimeRule &rule, double hours, QString *capComment)
{
    if (rule.compensatedhoursmonth > 0 && hours > 0)
        hours = std::max(0.0, hours - rule.compensatedhoursmonth);
    if (rule.cuthours > 0 && hours > 0 && rule.cuthoursmode == wtcmMonthly && hours > rule.cuthours) {
        if (capComment)
            *capComment = QStringLiteral("Die tatsächlichen Überstunden von %1 wurden bei %2 um %3 gekappt.")
                              .arg(FormatFixed(hours, 2), FormatFixed(rule.cuthours, 2),
                                   FormatFixed(hours - rule.cuthours, 2));
        hours = rule.cuthours;
    }
    return hours;
}

// ---- the list

void TWTWorktimeTotals::clearList()
{
    // The index holds plain pointers into the list, so both must be emptied together; an index
    // left behind would point to freed day totals.
    Worktimetotals.clear();
    m_dayIndex.clear();
    m_dayIndexBuilt = false;
}

void TWTWorktimeTotals::buildDayIndex()
{
    m_dayIndex.clear();
    m_dayIndex.reserve(qsizetype(Worktimetotals.size()));
    for (const auto &t : Worktimetotals)
    {
        const QPair<QString, qint64> key = dayKey(t->user_nr, t->itemdate);
        // insert would replace an existing entry. The check keeps the first row of a day, which is
        // the earliest one because the read sorts by fromtime within the employee.
        if (!m_dayIndex.contains(key))
            m_dayIndex.insert(key, t.get());
    }
    // Set even for an empty list, so that lookups in it do not rebuild the index each time.
    m_dayIndexBuilt = true;
}

bool TWTWorktimeTotals::ReadFromDatabase(const QString &auser_nr, TDateTime adate_start, TDateTime adate_end,
                                         TWTWorktimetotalReadFilters readfilter, TKLADConnection *adc)
{
    // A date of 0 passes as "not given"; other dates before 2000 are refused. This happens before
    // anything is changed, so the previous list and sums survive a refusal.
    const TDateTime y2000 = EncodeDate(2000, 1, 1);
    if ((adate_start != 0 && adate_start < y2000) || (adate_end != 0 && adate_end < y2000))
        return false;
    user_nr = auser_nr;
    date_start = DateOf(adate_start);
    date_end = DateOf(adate_end);
    FMindate = 0;
    FMaxdate = 0;
    fovertimehours = factualhours = ftargethours = fvacationhours = fsickhours = fshortworkhours = fbreakhours =
        fsurchargehours = 0;
    // Emptied before the query runs: a failing query or an unusable key list leaves an empty list
    // with zero sums, not the rows of the previous read.
    clearList();

    // The month request is joined by equality, so a day total without one is not read. The upper
    // limit is the day after date_end, exclusive, so days that start at any time on date_end are
    // included.
    QString sql = QStringLiteral(
                      "SELECT wtt.*, mtr.{id year} as mtr_year, mtr.{id month} as mtr_month, mtr.approvalstate as "
                      "mtr_approvalstate, mtr.confirmedbyuser_nr as mtr_confirmedbyuser_nr, mtr.date_confirmedbyuser "
                      "as mtr_date_confirmedbyuser, mtr.approvedbysupervisor_nr as mtr_approvedbysupervisor_nr, "
                      "mtr.date_approvedbysupervisor as mtr_date_approvedbysupervisor, mtr.accountedby_nr as "
                      "mtr_accountedby_nr, mtr.date_accounted as mtr_date_accounted, mtr.date_rejected as "
                      "mtr_date_rejected, mtr.rejectedby_nr as mtr_rejectedby_nr, mtr.rejectioncomment as "
                      "mtr_rejectioncomment  FROM worktimetotals wtt, monthtotalrequests mtr  WHERE wtt.storniert is "
                      "null  and mtr.monthtotalrequest_nr = wtt.monthtotalrequest_nr  and wtt.fromtime >= %1 and "
                      "wtt.fromtime < %2 ")
                      .arg(KLDBDateToSQL(date_start), KLDBDateToSQL(date_end.days() + 1));
    for (const TFilterCondition &f : kFilterConditions)
        if (readfilter.contains(f.member))
            sql += QLatin1String(f.condition);
    // Sorting by employee lets TUserEmployments collect each employee's employments once instead
    // of switching back and forth. Sorting by fromtime decides which row of a day the index keeps.
    sql += QStringLiteral(" ORDER BY wtt.user_nr, wtt.fromtime");

    // Every part of the key list that is a GUID key becomes a bound value.
    TKLBoundValues values;
    // An empty user_nr adds no condition and reads all employees.
    if (!user_nr.isEmpty()) {
        QStringList conditions;
        for (const QString &part : user_nr.split(u';')) {
            if (!KLIsGuidKeyText(part))
                continue;
            // The number of values bound so far makes the names unique: wttuser0, wttuser1 and so
            // on. Skipped parts use up no number.
            const QString name = QStringLiteral("wttuser%1").arg(values.size());
            conditions << QStringLiteral(" (wtt.user_nr = :%1) ").arg(name);
            values.append({name, part});
        }
        // A list of which no part is a key names nobody: nothing is read.
        if (conditions.isEmpty())
            return false;
        // The statement already ends with its ORDER BY, so the condition cannot simply be
        // appended. The parentheses keep the OR list together against the "and" conditions before
        // it.
        sql = KLDBAddWhereCondition(sql, QStringLiteral("(") + conditions.join(u" OR ") + u')');
    }

    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, true, adc);
    Worktimetotals.reserve(std::size_t(q->RecordCount()));
    const TReadColumns c(*q);
    TUserEmployments employments;
    for (q->First(); !q->Eof(); q->Next()) {
        auto t = std::make_unique<TWTWorktimeTotal>();
        t->worktimetotal_nr = c.worktimetotal_nr.AsString();
        t->user_nr = c.user_nr.AsString();
        t->fromtime = dateTimeOf(c.fromtime);
        t->itemdate = DateOf(t->fromtime);
        t->tilltime = dateTimeOf(c.tilltime);
        t->actualhours = c.actualhours.AsFloat();
        t->targethours = c.targethours.AsFloat();
        t->overtimehours = c.overtimehours.AsFloat();
        t->breakhours = c.breakhours.AsFloat();
        t->shortworkhours = c.shortworkhours.AsFloat();
        t->surchargehours = c.surchargehours.AsFloat();
        t->timestampcount = c.timestampcount.AsInteger();
        t->absencetype_nr = c.absencetype_nr.AsString();
        t->workmodelweek_nr = c.workmodelweek_nr.AsString();
        t->comment = c.comment.AsString();
        t->warningtags = c.warningtags.AsString();
        t->date_ignore_errors = dateTimeOf(c.date_ignore_errors);
        t->ignoredby_nr = c.ignoredby_nr.AsString();
        t->hasmanualentries = c.hasmanualentries.AsInteger() == 1;
        t->monthtotalrequest_nr = c.monthtotalrequest_nr.AsString();
        t->overtime_nr = c.overtime_nr.AsString();
        t->mtr_confirmedbyuser_nr = c.mtr_confirmedbyuser_nr.AsString();
        t->mtr_date_confirmedbyuser = dateTimeOf(c.mtr_date_confirmedbyuser);
        t->mtr_approvedbysupervisor_nr = c.mtr_approvedbysupervisor_nr.AsString();
        t->mtr_date_approvedbysupervisor = dateTimeOf(c.mtr_date_approvedbysupervisor);
        t->mtr_accountedby_nr = c.mtr_accountedby_nr.AsString();
        t->mtr_date_accounted = dateTimeOf(c.mtr_date_accounted);
        t->mtr_rejectedby_nr = c.mtr_rejectedby_nr.AsString();
        t->mtr_date_rejected = dateTimeOf(c.mtr_date_rejected);
        // The stored tags are turned into the flag set that ErrorCount, WarningCount and
        // IgnoreAllErrors test.
        t->warnings = FlagListToSet(t->warningtags);
        if (!t->warnings.empty())
            t->warningstext = GetWorktimetotalFlagsText(t->warnings);
        // Must run before the sums below: it fills vacationhours and sickhours and takes the
        // vacation part out of actualhours on a half vacation day.
        classifyDay(*t, employments.validAt(t->user_nr, t->itemdate));

        // 0 means no row seen yet. The rows are sorted by employee first, so neither the first nor
        // the last row need hold the limits of the period.
        if (FMindate == 0 || t->itemdate < FMindate)
            FMindate = t->itemdate;
        if (t->itemdate > FMaxdate)
            FMaxdate = t->itemdate;
        ftargethours += t->targethours;
        factualhours += t->actualhours;
        fovertimehours += t->overtimehours;
        fshortworkhours += t->shortworkhours;
        fvacationhours += t->vacationhours;
        fsickhours += t->sickhours;
        fbreakhours += t->breakhours;
        fsurchargehours += t->surchargehours;
        Worktimetotals.push_back(std::move(t));
    }
    return true;
}

bool TWTWorktimeTotals::ReadFromDatabase(const QString &auser_nr, int ayear, TWTWorktimetotalReadFilters readfilter,
                                         TKLADConnection *adc)
{
    // Checks the year before the last day is encoded; an invalid one returns false and leaves the
    // list as it was.
    TDateTime first;
    if (!TryEncodeDate(ayear, 1, 1, first))
        return false;
    return ReadFromDatabase(auser_nr, first, EncodeDate(ayear, 12, 31), readfilter, adc);
}

bool TWTWorktimeTotals::ReadFromDatabase(const QString &auser_nr, int ayear, int amonth,
                                         TWTWorktimetotalReadFilters readfilter, TKLADConnection *adc)
{
    TDateTime first;
    if (!TryEncodeDate(ayear, amonth, 1, first))
        return false;
    return ReadFromDatabase(auser_nr, first, EncodeDate(ayear, amonth, DaysInAMonth(ayear, amonth)), readfilter,
                            adc);
}

// Returns a pointer into the list, valid until the next read. Date 0 finds nothing, and the first
// call after a read pays for building the index.
TWTWorktimeTotal *TWTWorktimeTotals::FindByDate(const QString &auser_nr, TDateTime itemdate)
{
    if (itemdate == 0)
        return nullptr;
    if (!m_dayIndexBuilt)
        buildDayIndex();
    return m_dayIndex.value(dayKey(auser_nr, itemdate), nullptr);
}

TWTWorktimeTotal *TWTWorktimeTotals::FindByNr(const QString &aworktimetotal_nr)
{
    if (aworktimetotal_nr.isEmpty())
        return nullptr;
    // A plain search through the list, as the index knows only employee and date.
    for (const auto &t : Worktimetotals)
        if (KLSameKey(t->worktimetotal_nr, aworktimetotal_nr))
            return t.get();
    return nullptr;
}

int TWTWorktimeTotals::ErrorCount() const
{
    return int(std::count_if(Worktimetotals.begin(), Worktimetotals.end(), [](const auto &t) {
        // Errors that someone has chosen to ignore carry a date and no longer count. WarningCount
        // has no such exception.
        return HasWorktimetotalErrors(t->warnings) && t->date_ignore_errors == 0;
    }));
}

int TWTWorktimeTotals::WarningCount() const
{
    return int(std::count_if(Worktimetotals.begin(), Worktimetotals.end(),
                             [](const auto &t) { return HasWorktimetotalWarnings(t->warnings); }));
}

int TWTWorktimeTotals::IgnoreAllErrors()
{
    int done = 0;
    // Days already ignored are passed over, and the result counts only those for which the call
    // reported success.
    for (const auto &t : Worktimetotals)
        if (HasWorktimetotalErrors(t->warnings) && t->date_ignore_errors == 0
            && IgnoreWorktimetotalErrors(t->worktimetotal_nr))
            ++done;
    return done;
}

// ---- period totals

bool TWTWorktimeTotals::CalculateDateRangeTotal(TWTMonthTotal &m, const QString &auser_nr, TDateTime adate_start,
                                                TDateTime adate_end)
{
    // Year and month are the only input taken from m. They are saved across the reset, which
    // clears all sums so that the same object can be used again.
    const int year = m.year;
    const int month = m.month;
    m = TWTMonthTotal();
    m.year = year;
    m.month = month;
    m.user_nr = auser_nr;
    m.date_start = adate_start;
    m.date_end = adate_end;
    const qint64 lastDay = DayNumberOf(adate_end);
    for (const QString &key : auser_nr.split(u';')) {
        // Both ends are included; an end before the start adds nothing and leaves all sums at 0. A
        // day without a row in the list is skipped.
        for (qint64 day = DayNumberOf(adate_start); day <= lastDay; ++day) {
            const TWTWorktimeTotal *t = FindByDate(key, TDateTime(double(day)));
            // The week model is the one recorded with the day, not the one of today's employment.
            // An inactive model is not found by key, so its days are left out, target hours
            // included.
            if (!t || t->hasnoemployment || !gWorkmodelweeks
                || !gWorkmodelweeks->FindWorkmodelWeekByNr(t->workmodelweek_nr))
                continue;
            // Target, overtime and surcharge hours are added for every counted day, whatever its
            // kind. The branches below only decide where the remaining hours go.
            m.targethours += t->targethours;
            m.overtimehours += t->overtimehours;
            m.overtimehoursbeforecut = m.overtimehours;
            m.surchargehours += t->surchargehours;
            // The first matching branch takes the day, so the order matters where several flags
            // are set: a sick day with short-work hours counts as sick, and vacation on a holiday
            // as vacation.
            if (t->IsSpecialVacation) {
                m.specialvacationhours += t->targethours;
            } else if (t->IsSickday || t->IsSickdayNoDoc) {
                m.sickhours += t->targethours;
            } else if (t->IsShortworkday) {
                // With 8 actual and 3 short-work hours, 3 go to short work and 5 to actual hours,
                // so the total at the end holds 8 and not 11.
                m.shortworkhours += t->shortworkhours;
                if (t->actualhours > 0)
                    m.actualhours += t->actualhours - t->shortworkhours;
            } else if (t->IsCompensated) {
                m.compensatedhours += t->targethours;
            } else if (t->IsCompensatedHalfday) {
                m.compensatedhours += t->targethours / 2;
            } else if (t->IsParentalleave) {
                m.parentalleavehours += t->targethours;
            } else if (t->IsMotherProtection) {
                m.motherprotectionhours += t->targethours;
            } else if (isBusinessAbsence(t->absencetype_nr)) {
                // With a target of 8, 6 recorded hours credit 6 and 10 credit 8. This test must
                // stay ahead of the general absence branch, which would credit the full target.
                if (t->targethours > 0)
                    m.otherabsenceshours += std::min(t->targethours, t->actualhours);
            } else if (t->IsVacation) {
                // Work done on a full vacation day is taken from its overtime: 2 hours of overtime
                // add 2 actual hours beside the vacation.
                m.vacationhours += t->vacationhours;
                if (t->overtimehours > 0)
                    m.actualhours += t->overtimehours;
            } else if (t->IsVacationHalfday) {
                m.vacationhours += t->vacationhours;
                // classifyDay has already taken the vacation part out of actualhours, so what is
                // left is added as it stands.
                if (t->actualhours > 0)
                    m.actualhours += t->actualhours;
            } else if (IsGUIDSet(t->absencetype_nr) && !t->IsHoliday) {
                // Other absences credit the target, and only the rest of the recorded time is
                // actual work: a target of 8 with 10 recorded hours gives 8 and 2. On a holiday
                // such a day falls through to the next branch and credits its recorded hours only.
                m.otherabsenceshours += t->targethours;
                if (t->actualhours > 0)
                    m.actualhours += t->actualhours - t->targethours;
            } else if (t->IsWorkday || t->IsHoliday) {
                m.actualhours += t->actualhours;
            }
        }
    }
    // As with the single day, compensated hours are reported separately and are not part of the
    // total.
    m.actualtotalhours = m.actualhours + m.vacationhours + m.specialvacationhours + m.sickhours + m.shortworkhours
                         + m.otherabsenceshours + m.motherprotectionhours + m.parentalleavehours;
    return true;
}

bool TWTWorktimeTotals::CalculateMonthTotal(TWTMonthTotal &monthtotal, const QString &auser_nr, int ayear,
                                            int amonth)
{
    TDateTime first;
    if (!TryEncodeDate(ayear, amonth, 1, first))
        return false;
    // Set before the call because CalculateDateRangeTotal carries these two fields over its reset.
    monthtotal.year = ayear;
    monthtotal.month = amonth;
    const bool result =
        CalculateDateRangeTotal(monthtotal, auser_nr, first, EncodeDate(ayear, amonth, DaysInAMonth(ayear, amonth)));
    // Without an employment, week model or overtime rule the plain sums stand, and no deduction or
    // cap applies.
    const TWTEmployment *e = WTMonthEmployment(auser_nr, ayear, amonth);
    const TWTOvertimeRule *rule = e && e->workmodelweek ? e->workmodelweek->overtimerule : nullptr;
    if (!rule)
        return result;
    // Keeps the full sum before the rule reduces it, so both figures can be shown: 50 before and
    // 20 after, for instance.
    monthtotal.overtimehoursbeforecut = monthtotal.overtimehours;
    monthtotal.overtimehours = WTMonthlyOvertime(*rule, monthtotal.overtimehours);
    return result;
}

bool TWTWorktimeTotals::CalculateYearTotal(const QString &auser_nr, int ayear)
{
    MonthTotals.clear();
    bool any = false;
    // Only an invalid year makes a month fail, so the list ends up with twelve entries, January
    // first, or with none. Months without day totals are present with zero sums. The year must
    // have been read into this list beforehand.
    for (int month = 1; month <= 12; ++month) {
        auto m = std::make_unique<TWTMonthTotal>();
        if (CalculateMonthTotal(*m, auser_nr, ayear, month)) {
            MonthTotals.push_back(std::move(m));
            any = true;
        }
    }
    return any;
}

bool TWTWorktimeTotals::YearEndClosingCalculate(const QString &, int)
{
    return false;
}

double ReadNotAccountedOvertimeHours(const QString &user_nr)
{
    // An empty key has to be refused here, because the read would take it as "all employees" and
    // return everybody's overtime.
    if (!KLKeyUsable(user_nr, u"ReadNotAccountedOvertimeHours", TKLKeyUse::MustBeSet))
        return 0;
    TWTWorktimeTotals totals;
    // Reads from the beginning up to yesterday, so the running day is not included. The result is
    // the plain sum of the rows: no monthly deduction or cap is applied, and days without an
    // employment count too, unlike in the period totals.
    if (!totals.ReadFromDatabase(user_nr, TDateTime(0), TDateTime(Today() - 1), {wtwtrfNotAccounted})
        || totals.Worktimetotals.empty())
        return 0;
    return totals.overtimehours();
}

void WTWorktimeTotalsCreate()
{
    // An existing list is kept with its content, so a second call does no harm to pointers already
    // handed out.
    if (!gWorktimeTotals)
        gWorktimeTotals = new TWTWorktimeTotals();
}

void WTWorktimeTotalsFree()
{
    // Frees the day totals with the list, so pointers obtained from FindByDate or FindByNr end
    // here. Resetting to none makes a second call harmless and lets the list be created anew.
    delete gWorktimeTotals;
    gWorktimeTotals = nullptr;
}

} // namespace kl
