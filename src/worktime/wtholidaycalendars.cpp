/*
 * Keeps active holiday calendars with their days in memory, answers from them whether a user's day
 * is a holiday, and generates missing years in the database. A question by user goes through
 * gEmployments to a calendar key and through gHolidayCalendars to the day. New years are built
 * from templates the calendar already holds, inserted in one transaction. The memory list has to
 * follow such an insert: EnsureCalendarYear refreshes one calendar in place,
 * EnsureCalendarHolidays reloads the list. SettledYears and PendingYears spare repeated checks and
 * keep uncommitted years apart.
 */
#include "wtholidaycalendars.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "kl_clock.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtrulereading.h"

#include <unordered_map>

namespace kl {

using namespace detail;
using namespace Qt::StringLiterals;

// Owning pointer, null outside WTHolidayCalendarsCreate and WTHolidayCalendarsFree. The functions
// here that use the list test it first.
TWTHolidayCalendars *gHolidayCalendars = nullptr;

namespace {

// Holidays are generated from 2020 on; earlier years are history.
constexpr int kFirstGeneratedYear = 2020;

// The holiday the user's employment calendar has at the date; none when a link is missing.
TWTHoliday *userHoliday(const QString &user_nr, TDateTime itemdate)
{
    if (!gEmployments || !gHolidayCalendars)
        return nullptr;
    const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(user_nr, itemdate);
    if (!e)
        return nullptr;
    // Looks up the key in the employment itself. The calendar of a site or department is not
    // consulted here, unlike in GetUserHolidaycalendarNr.
    TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(e->holidaycalendar_nr);
    return c ? c->FindDay(itemdate) : nullptr;
}

// The first column of the first row as text; empty without row.
QString firstText(const QString &sql, const TKLBoundValues &values)
{
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(sql, values, false);
    if (q->IsEmpty())
        return {};
    return q->Fields(0).AsString();
}

// The values of the year's holiday rows, one per template, each with a key of
// its own: key, calendar, template, year.
QList<QVariantList> holidayRows(const QString &holidaycalendar_nr, const QStringList &templates, int year)
{
    // The order of the values must match the column lists of the insert statements in
    // GenerateHolidaysForYear and CopyHolidaysToYear, which share these rows.
    QList<QVariantList> rows;
    rows.reserve(templates.size());
    for (const QString &templateKey : templates)
        rows.push_back({NewGuidString(), holidaycalendar_nr, templateKey, year});
    return rows;
}

// The live holidays with their live templates, up to the condition that
// follows "and".
QString holidaysSelect()
{
    // A holiday whose template is cancelled drops out of memory, while its row still counts in
    // HasHolidaysForYear, which looks at the holidays table alone.
    return u"select  hd.holiday_nr, hd.holidaycalendar_nr, hd.holidaytemplate_nr, hd.{id year},  hdt.holidayname, "
           u"hdt.date_holiday, hdt.holidaytype, hdt.halfday from holidays hd, holidaytemplates hdt  where "
           u"hd.storniert is null and hdt.storniert is null and hd.holidaytemplate_nr = hdt.holidaytemplate_nr and "_s;
}

// The holiday of the current row of holidaysSelect, its date in its year.
std::unique_ptr<TWTHoliday> holidayFromRow(TKLADQuery &q)
{
    auto h = std::make_unique<TWTHoliday>();
    h->holiday_nr = WTColumnText(q, u"holiday_nr"_s);
    h->holidaycalendar_nr = WTColumnText(q, u"holidaycalendar_nr"_s);
    h->holidaytemplate_nr = WTColumnText(q, u"holidaytemplate_nr"_s);
    h->holidayname = WTColumnText(q, u"holidayname"_s);
    h->year = WTColumnInt(q, u"year"_s);
    h->holidaytype = quint8(WTColumnInt(q, u"holidaytype"_s));
    h->halfday = WTColumnIsOne(q, u"halfday"_s);
    // The date is worked out from type, template date and year, so year and type must be read
    // before this line.
    h->date_holiday = GetHolidayDate(h->holidaytype, WTColumnDateTime(q, u"date_holiday"_s), h->year);
    // A holiday the law introduced later is none in the years before.
    if (h->year < WTHolidayTemplateFirstYear(h->holidaytemplate_nr))
        h->date_holiday = TDateTime(0.0);
    return h;
}

} // namespace

// ---- one calendar

bool TWTHolidayCalendar::ReadDaysFromDatabase(TKLADConnection *adc)
{
    // The text from holidaysSelect ends with "and", so the calendar condition completes it.
    const std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQLParams(holidaysSelect() + u"hd.holidaycalendar_nr = :cal order by hdt.holidayname"_s,
                          {{u"cal"_s, holidaycalendar_nr}}, false, adc);
    // Filled apart from Days, so an error while reading leaves the former days in place.
    std::vector<std::unique_ptr<TWTHoliday>> read;
    for (q->First(); !q->Eof(); q->Next())
        read.push_back(holidayFromRow(*q));
    // Frees the former holiday objects: a pointer that FindDay gave out before this read must not
    // be used after it.
    Days = std::move(read);
    return true;
}

TWTHoliday *TWTHolidayCalendar::FindDay(TDateTime itemdate) const
{
    if (Days.empty())
        return nullptr;
    // The date is compared as it comes, without cutting a time of day, so callers pass the plain
    // day. The pointer belongs to the calendar and lasts until its days are read again.
    const int year = YearOf(itemdate);
    for (const auto &h : Days)
        if (h->year == year && h->date_holiday == itemdate)
            return h.get();
    return nullptr;
}

bool TWTHolidayCalendar::IsHalfday(TDateTime itemdate) const
{
    // False stands for two cases, no holiday and a full-day holiday; FindDay tells them apart.
    const TWTHoliday *h = FindDay(itemdate);
    return h && h->halfday;
}

int TWTHolidayCalendar::CountDaysByYear(int year) const
{
    // Counts by the year of the row, so a holiday whose date was set to 0 in holidayFromRow is
    // counted too.
    int n = 0;
    for (const auto &h : Days)
        if (h->year == year)
            ++n;
    return n;
}

// ---- the list

bool TWTHolidayCalendars::ReadFromDatabase(bool forcereadall, TKLADConnection *adc)
{
    // Calendar objects that are read again are kept, so that employments
    // linked to them stay valid when a miss widens the list while the
    // employments are being read.
    std::unordered_map<QString, std::unique_ptr<TWTHolidayCalendar>> previous;
    for (auto &c : HolidayCalendars)
        previous.emplace(c->holidaycalendar_nr.toUpper(), std::move(c));
    // The loop above left null pointers behind in the list; they must go before anything walks
    // over it.
    HolidayCalendars.clear();

    // Either all active calendars or those named by live employments. The same condition goes into
    // the select of the days below, so that both reads cover the same calendars.
    const QString which =
        forcereadall ? QString()
                     : u" and holidaycalendar_nr in (select holidaycalendar_nr from employments where storniert is null) "_s;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
        u"select *  from holidaycalendars where storniert is null and active = 1 "_s + which + u" order by calendarname"_s,
        false, adc);
    std::vector<std::unique_ptr<TWTHolidayCalendar>> read;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString key = WTColumnText(*q, u"holidaycalendar_nr"_s);
        std::unique_ptr<TWTHolidayCalendar> c;
        // Upper-case keys let a key match whatever case it was stored in. A found calendar keeps
        // its address and gets its fields and days anew.
        if (auto it = previous.find(key.toUpper()); it != previous.end())
            c = std::move(it->second);
        else
            c = std::make_unique<TWTHolidayCalendar>();
        c->holidaycalendar_nr = key;
        c->calendarname = WTColumnText(*q, u"calendarname"_s);
        c->state = WTColumnText(*q, u"state"_s);
        c->countrycode = WTColumnText(*q, u"countrycode"_s);
        c->active = WTColumnIsOne(*q, u"active"_s);
        c->Days.clear();
        read.push_back(std::move(c));
    }
    // The days of all those calendars in one read, each calendar's by name.
    std::unordered_map<QString, TWTHolidayCalendar *> byKey;
    // The plain pointers stay good when the vector is moved at the end, since the calendars lie on
    // the heap and just their owners move.
    for (const auto &c : read)
        byKey.emplace(c->holidaycalendar_nr.toUpper(), c.get());
    // One select for all calendars replaces one for each of them. Rows arrive sorted by calendar
    // and name, so appending keeps the days in name order.
    if (!byKey.empty()) {
        const std::unique_ptr<TKLADQuery> days = KLDBOpenSQL(
            holidaysSelect() +
                u"hd.holidaycalendar_nr in (select holidaycalendar_nr from holidaycalendars where storniert is null "
                u"and active = 1 "_s +
                which + u") order by hd.holidaycalendar_nr, hdt.holidayname"_s,
            false, adc);
        for (days->First(); !days->Eof(); days->Next()) {
            std::unique_ptr<TWTHoliday> h = holidayFromRow(*days);
            // A day whose calendar was not in the first read is dropped here, for instance when a
            // calendar was activated between the two selects.
            if (auto it = byKey.find(h->holidaycalendar_nr.toUpper()); it != byKey.end())
                it->second->Days.push_back(std::move(h));
        }
    }
    // Calendars still left in the map were not read again and are freed on return, so pointers to
    // them end here.
    HolidayCalendars = std::move(read);
    return true;
}

TWTHolidayCalendar *TWTHolidayCalendars::FindCalendarByNr(const QString &holidaycalendar_nr)
{
    // A key that is not set can never be found; looking it up would only read
    // every calendar twice.
    if (!IsGUIDSet(holidaycalendar_nr))
        return nullptr;
    // The first use loads the calendars that employments name; the rest are loaded when a key is
    // missed.
    if (HolidayCalendars.empty())
        ReadFromDatabase(false);
    // Two passes: search the list, on a miss read all active calendars, and search once more. An
    // unknown key costs a full read with every call. Such a read keeps the calendar objects it
    // finds again but replaces their days, so a holiday pointer must not be held across another
    // lookup.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto &c : HolidayCalendars)
            if (c->active && KLSameKey(c->holidaycalendar_nr, holidaycalendar_nr))
                return c.get();
        if (pass == 0)
            ReadFromDatabase(true);
    }
    return nullptr;
}

TWTHoliday *TWTHolidayCalendars::FindDay(const QString &holidaycalendar_nr, TDateTime itemdate)
{
    const TWTHolidayCalendar *c = FindCalendarByNr(holidaycalendar_nr);
    return c ? c->FindDay(itemdate) : nullptr;
}

// RecalculateHolidayTotalsOfMonth takes its recalculation function from this slot.
KL_DEFINE_SLOT(WTHolidayCalendarHooks)

void WTHolidayCalendarsCreate()
{
    if (!gHolidayCalendars)
        gHolidayCalendars = new TWTHolidayCalendars;
}

void WTHolidayCalendarsFree()
{
    delete gHolidayCalendars;
    // Set to null so that later questions get an empty answer instead of reaching a freed list.
    gHolidayCalendars = nullptr;
}

// ---- by user

bool IsUserHoliday(const QString &user_nr, TDateTime itemdate)
{
    // True for half-day holidays as well; IsUserHolidayHalfday separates them.
    return userHoliday(user_nr, itemdate) != nullptr;
}

QString GetUserHolidayName(const QString &user_nr, TDateTime itemdate)
{
    const TWTHoliday *h = userHoliday(user_nr, itemdate);
    return h ? h->holidayname : QString();
}

bool IsUserHolidayHalfday(const QString &user_nr, TDateTime itemdate)
{
    const TWTHoliday *h = userHoliday(user_nr, itemdate);
    return h && h->halfday;
}

QString GetHolidayCalendarName(const QString &holidaycalendar_nr)
{
    const TWTHolidayCalendar *c = gHolidayCalendars ? gHolidayCalendars->FindCalendarByNr(holidaycalendar_nr) : nullptr;
    return c ? c->calendarname : QString();
}

QString GetUserHolidaycalendarNr(const QString &user_nr, TDateTime itemdate)
{
    // Works on the database rows and not on gEmployments, so it answers without the loaded lists.
    if (!KLIsGuidKeyText(user_nr))
        return {};
    TKLADConnection *main = KLDBMainConnection();
    // PostgreSQL and Firebird do not compare a date-time with the number 0;
    // there no row holds a 0 date.
    const bool postgres =
        main && (main->GetDatabasetype() == kldbtPostgreSQL || main->GetDatabasetype() == kldbtFirebird);
    const QString validity =
        u"((date_start is null) OR "_s + (postgres ? QString() : u"(date_start = 0) OR "_s) + u"(date_start <= %1)) AND "_s +
        u" ((date_end is null)   OR "_s + (postgres ? QString() : u"(date_end = 0)  OR "_s) + u" (date_end >= %2))"_s;
    const QString condition =
        validity.arg(KLDBDateTimeToSQL(DateOf(itemdate)), KLDBDateTimeToSQL(DateOf(itemdate) - 1));
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        u"select holidaycalendar_nr,department_nr, companysite_nr from employments where storniert is null and "
        u"user_nr = :usr and "_s + condition,
        {{u"usr"_s, user_nr}}, false);
    // The select has no order, and the first row it returns is used.
    if (q->IsEmpty())
        return {};
    QString calendar = WTColumnText(*q, u"holidaycalendar_nr"_s);
    const QString department = WTColumnText(*q, u"department_nr"_s);
    QString site = WTColumnText(*q, u"companysite_nr"_s);
    // The employment's own calendar wins, then that of its site, then that of its department's
    // site. An employment with neither calendar nor site in department D of site S gets the
    // calendar of S. The department is not read when the employment names a site, even if that
    // site has no calendar.
    if (!IsGUIDSet(calendar) && !IsGUIDSet(site) && IsGUIDSet(department))
        site = firstText(u"select companysite_nr from departments where storniert is null and department_nr = :dep"_s,
                         {{u"dep"_s, department}});
    if (!IsGUIDSet(calendar) && IsGUIDSet(site))
        calendar = firstText(
            u"select holidaycalendar_nr from companysites where storniert is null and companysite_nr = :site"_s,
            {{u"site"_s, site}});
    // A stored key that counts as not set comes back as empty text, so callers have one form of
    // "none" to test.
    return IsGUIDSet(calendar) ? calendar : QString();
}

// ---- generating years

bool HasHolidaysForYear(const QString &holidaycalendar_nr, int year)
{
    // Years before the first generated one give false without a read, even if rows for them exist.
    // From then on a single uncancelled row makes the year count as there.
    if (year < kFirstGeneratedYear || !IsGUIDSet(holidaycalendar_nr))
        return false;
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        u"select count(*) as anzahl from holidays where storniert is null and HolidayCalendar_Nr = :cal and "
        u"{id year} = :year"_s,
        {{u"cal"_s, holidaycalendar_nr}, {u"year"_s, year}}, false);
    return !q->IsEmpty() && q->Fields(0).AsInteger() > 0;
}

bool GenerateHolidaysForYear(const QString &holidaycalendar_nr, int year)
{
    if (year < kFirstGeneratedYear || !IsGUIDSet(holidaycalendar_nr))
        return false;
    if (!KLIsGuidKeyText(holidaycalendar_nr)) {
        WriteLog(u"GenerateHolidaysForYear: kein gültiger Kalenderschlüssel"_s);
        return false;
    }
    // Keeps a second call from doubling the year. False therefore covers a year already there, a
    // calendar without templates and a failed write alike.
    if (HasHolidaysForYear(holidaycalendar_nr, year))
        return false;
    // Every template the calendar has ever held: a holiday that occurs in one
    // year only is thus found for that year even when the years around it
    // lack it.
    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
        u"select distinct hd.holidaytemplate_nr, ht.date_holiday from holidays hd, holidaytemplates ht where "
        u"hd.storniert is null and hd.HolidayCalendar_Nr = :cal and hd.holidaytemplate_nr = ht.holidaytemplate_nr"_s,
        {{u"cal"_s, holidaycalendar_nr}}, false);
    if (q->IsEmpty())
        return false;
    const QString insert = u"INSERT INTO holidays (holiday_Nr,HolidayCalendar_Nr,holidaytemplate_nr,{id year}) "
                           u"values(?,?,?,?)"_s;
    QStringList templates;
    for (q->First(); !q->Eof(); q->Next()) {
        const QString templateKey = WTColumnText(*q, u"holidaytemplate_nr"_s);
        // A template date after 1900 ties the holiday to that one year; an earlier one recurs. For
        // 2026, a template dated 2017 is skipped and one dated 1900 is taken.
        const int templateYear = YearOf(WTColumnDateTime(*q, u"date_holiday"_s));
        if (templateYear > 1900 && templateYear != year)
            continue;
        // The select is distinct by exact text; this test also catches a key stored in two
        // spellings of upper and lower case, which would give the same holiday twice.
        if (!templates.contains(templateKey, Qt::CaseInsensitive))
            templates << templateKey;
    }
    // A year is there whole or not at all: a year with some of its holidays
    // counts as generated and would never get the rest.
    TKLADConnection *main = KLDBMainConnection();
    // The inserts name the connection the transaction runs on; on another one they would not be
    // rolled back with it.
    return main && KLDBRunInTransaction(*main, [&] {
        return KLDBExecSQLRepeated(insert, holidayRows(holidaycalendar_nr, templates, year), false, nullptr, main);
    });
}

bool CopyHolidaysToYear(const QString &holidaycalendar_nr, int year, TKLADConnection *adc)
{
    if (year < kFirstGeneratedYear || !KLIsGuidKeyText(holidaycalendar_nr))
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    {
        // Counted here and not through HasHolidaysForYear, which takes no connection: the question
        // has to be put to the database that gets the rows.
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            u"select count(*) as anzahl from holidays where storniert is null and HolidayCalendar_Nr = :cal and "
            u"{id year} = :year"_s,
            {{u"cal"_s, holidaycalendar_nr}, {u"year"_s, year}}, false, connection);
        if (!q->IsEmpty() && q->Fields(0).AsInteger() > 0)
            return false;
    }
    // The templates come from a single year, the one before the target but no earlier than the
    // current one. In 2025, the year 2028 is copied from 2027, and 2024 from 2025.
    const int source = std::max(year - 1, YearOf(Today()));
    QStringList templates;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            u"select distinct hd.holidaytemplate_nr, ht.date_holiday from holidays hd, holidaytemplates ht where "
            u"hd.storniert is null and hd.HolidayCalendar_Nr = :cal and hd.{id year} = :year and "
            u"hd.holidaytemplate_nr = ht.holidaytemplate_nr"_s,
            {{u"cal"_s, holidaycalendar_nr}, {u"year"_s, source}}, false, connection);
        if (q->IsEmpty())
            return false;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString templateKey = WTColumnText(*q, u"holidaytemplate_nr"_s);
            // a one-time holiday of another year stays there
            const int templateYear = YearOf(WTColumnDateTime(*q, u"date_holiday"_s));
            if (templateYear > 1900 && templateYear != year)
                continue;
            if (!templates.contains(templateKey, Qt::CaseInsensitive))
                templates << templateKey;
        }
    }
    // Unlike GenerateHolidaysForYear, this also fills lastchange, through :utcnow in the text; the
    // four bound values stay the same.
    const QString insert = u"INSERT INTO holidays (holiday_Nr,HolidayCalendar_Nr,holidaytemplate_nr,{id year},"
                           u"lastchange) values(?,?,?,?,:utcnow)"_s;
    return KLDBRunInTransaction(*connection, [&] {
        return KLDBExecSQLRepeated(insert, holidayRows(holidaycalendar_nr, templates, year), false, nullptr,
                                   connection);
    });
}

void EnsureCalendarHolidays(const QString &holidaycalendar_nr, int year)
{
    if (!KLIsGuidKeyText(holidaycalendar_nr) || !gHolidayCalendars)
        return;
    const TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(holidaycalendar_nr);
    // With both years in memory, the call ends without a query for holiday rows.
    if (c && c->HasYear(year) && c->HasYear(year + 1))
        return;
    // At most one year is generated in a call. If 2025 is there and 2026 missing, the first
    // attempt gives false and the second creates 2026; if both are missing, 2025 comes now and
    // 2026 with the next call.
    bool generated = GenerateHolidaysForYear(holidaycalendar_nr, year);
    if (!generated)
        generated = GenerateHolidaysForYear(holidaycalendar_nr, year + 1);
    if (!generated)
        return;
    // Employments point into the calendar list: they are read again with it.
    ReloadHolidayCalendars(true, false);
}

bool EnsureCalendarYear(const QString &holidaycalendar_nr, int year)
{
    if (!gHolidayCalendars || year < kFirstGeneratedYear || !IsGUIDSet(holidaycalendar_nr) ||
        !KLIsGuidKeyText(holidaycalendar_nr))
        return false;
    // The key is put in upper case so that two spellings of one calendar share their entry in both
    // sets.
    const TWTCalendarYear key{holidaycalendar_nr.toUpper(), year};
    // A settled year is answered from memory, which keeps repeated calls for the same calendar
    // cheap.
    if (gHolidayCalendars->SettledYears.contains(key))
        return false;
    // Rows generated inside a transaction of the caller are only counted as
    // there once the year is found outside it or in a later one: a rollback
    // takes them away again.
    TKLADConnection *main = KLDBMainConnection();
    const bool inTransaction = main && main->InTransaction();
    // Replaces the days of the one calendar and leaves the calendar object where it is.
    const auto reread = [&] {
        if (TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(holidaycalendar_nr))
            c->ReadDaysFromDatabase();
    };
    if (HasHolidaysForYear(holidaycalendar_nr, year)) {
        // Found inside a transaction, the rows may be the uncommitted ones of an earlier call.
        // Traced for 2026: the first call generates and marks it pending, a second in the same
        // transaction stops here, one after the commit settles it, and one after a rollback finds
        // no rows and generates again.
        if (inTransaction && gHolidayCalendars->PendingYears.contains(key))
            return false;
        gHolidayCalendars->PendingYears.erase(key);
        gHolidayCalendars->SettledYears.insert(key);
        // Generated by another program: the list learns the year now.
        const TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(holidaycalendar_nr);
        if (c && !c->HasYear(year))
            reread();
        // The result tells whether this call generated the year, not whether the year exists.
        return false;
    }
    const bool generated = GenerateHolidaysForYear(holidaycalendar_nr, year);
    if (generated) {
        // Read in place: the employments keep pointing at the calendar object.
        reread();
        WriteLog(u"Feiertage %1 für Kalender %2 erzeugt"_s.arg(year).arg(holidaycalendar_nr));
    }
    if (generated && inTransaction) {
        gHolidayCalendars->PendingYears.insert(key);
    } else {
        // Generated, or nothing to generate from (a calendar without holidays).
        gHolidayCalendars->PendingYears.erase(key);
        gHolidayCalendars->SettledYears.insert(key);
    }
    return generated;
}

void EnsureEmploymentHolidaysOfDay(const QString &user_nr, TDateTime itemdate)
{
    if (!gEmployments || !gHolidayCalendars)
        return;
    const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(user_nr, itemdate);
    // The result is dropped: the caller wants the year to be there and need not know whether it
    // was new.
    if (e)
        EnsureCalendarYear(e->holidaycalendar_nr, YearOf(itemdate));
}

int EnsureHolidaysOfCalendarsInUse(TDateTime today)
{
    if (!gHolidayCalendars)
        return 0;
    const TDateParts date = DecodeDate(today);
    QList<int> years = {date.year};
    // From December on the next year is prepared too: on 5 December 2025 the years are 2025 and
    // 2026, in November 2025 alone.
    if (date.month == 12)
        years << date.year + 1;
    // The keys are collected first, and the block closes the query before EnsureCalendarYear
    // starts reading and writing on its own. Empty keys may get into the list; EnsureCalendarYear
    // turns them away.
    QStringList calendars;
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(
            u"select distinct holidaycalendar_nr from employments where storniert is null"_s, false);
        for (q->First(); !q->Eof(); q->Next())
            calendars << WTColumnText(*q, u"holidaycalendar_nr"_s);
    }
    // Counts pairs of calendar and year, so three calendars in December can give up to 6.
    int generated = 0;
    for (const QString &calendar : calendars)
        for (int year : years)
            if (EnsureCalendarYear(calendar, year))
                ++generated;
    return generated;
}

void EnsureUserHolidaysForYear(const QString &user_nr, TDateTime itemdate)
{
    if (!KLIsGuidKeyText(user_nr))
        return;
    // This is the calendar key of the employment row itself; an employment that gets its calendar
    // through its site generates nothing here.
    const QString calendar = GetHolidaycalendarNrOfUser(user_nr, itemdate);
    if (KLIsGuidKeyText(calendar))
        EnsureCalendarHolidays(calendar, YearOf(itemdate));
}

bool RecalculateHolidayTotalsOfMonth(const QString &user_nr, int year, int month)
{
    // The same border as kFirstGeneratedYear: 2020 is the first year accepted.
    if (year <= 2019 || month < 1 || month > 12)
        return false;
    const TDateTime first = EncodeDate(year, month, 1);
    const TDateTime last = EncodeDate(year, month, DaysInAMonth(year, month));
    // The calendar found for the first day of the month serves for the whole month.
    const QString calendarKey = GetUserHolidaycalendarNr(user_nr, first);
    if (!IsGUIDSet(calendarKey))
        return false;
    // A calendar of its own, read fresh from the database, so the shared list and the pointers
    // into it stay untouched.
    TWTHolidayCalendar calendar;
    calendar.holidaycalendar_nr = calendarKey;
    calendar.ReadDaysFromDatabase();
    const TWTHolidayCalendarHooks hooks = WTHolidayCalendarHooks().get();
    int recalculated = 0;
    for (const auto &h : calendar.Days) {
        // Also drops holidays with date 0, which lie before any first of a month.
        if (h->date_holiday < first || h->date_holiday > last)
            continue;
        // Tested inside the loop, so a missing recalculation is logged just when the month has a
        // holiday to recalculate.
        if (!hooks.recalculateWorktimetotal) {
            WriteLog(u"RecalculateHolidayTotalsOfMonth: keine Neuberechnung der Tagessumme verfügbar"_s);
            return false;
        }
        if (hooks.recalculateWorktimetotal(user_nr, h->date_holiday))
            ++recalculated;
    }
    // One successful day is enough for true; a month without holidays gives false, the same as one
    // where every recalculation failed.
    return recalculated > 0;
}

} // namespace kl
