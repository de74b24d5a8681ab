/*
 * Builds the statements, writes, texts and command rules of a holiday-calendar list as free
 * functions that keep no state between calls. The SELECT builders return the text with its bound
 * values and set `valid` last, so a refused key comes back as a record without a statement. Rows
 * are cancelled by stamping `storniert` rather than deleted; the assignment query therefore brings
 * cancelled rows along, the check state shows them as unchecked, and checking the box again
 * revives them. The command rules work on a state record filled beforehand and decide separately
 * on enabling, visibility and the toolbar configuration.
 */
#include "wtholidaycalendarrules.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "sqlbuilders.h"
#include "wtholidayrules.h"

namespace kl {

using namespace Qt::StringLiterals;

// ---- SQL

TWTHolidaySQL WTHolidayCalendarListSQL(const QString &filterCalendar_Nr, const QString &filterName,
                                       const QString &filterCountry, int filterState)
{
    TWTHolidaySQL r;
    const QString key = filterCalendar_Nr.trimmed();
    // An empty key means no restriction to one calendar, but a text that is no GUID returns early
    // with `valid` still false, so the caller has to test `valid` before it runs the statement.
    if (!key.isEmpty() && !KLIsGuidKeyText(key))
        return r;
    r.sql = u"select hdc.HolidayCalendar_Nr, hdc.calendarname, hdc.active, hdc.state, hdc.countrycode "
            u"from holidaycalendars hdc where hdc.storniert is null"_s;
    if (!key.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, u"hdc.HolidayCalendar_Nr = :calkey"_s);
        r.params.append({u"calkey"_s, key});
    }
    if (!filterName.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, KLDBLikeCondition(u"hdc.calendarname"_s, u"calname"_s));
        r.params.append({u"calname"_s, KLDBLikeContainsPattern(filterName)});
    }
    if (!filterCountry.isEmpty()) {
        // The brackets keep the three alternatives together when the condition is joined to the
        // others with "and". Calendars without a country stay in the list whatever country is
        // chosen; the bound value is upper-cased to match the upper-cased column.
        r.sql = KLDBAddWhereCondition(
            r.sql, u"({ucase(hdc.countrycode)} = :country or hdc.countrycode is null or hdc.countrycode = '')"_s);
        r.params.append({u"country"_s, filterCountry.toUpper()});
    }
    // The two day filters leave this statement unchanged, since they concern the holidays below a
    // calendar and not the calendars themselves.
    if (filterState == wtfshdcAssignedCalendarsOnly)
        r.sql = KLDBAddWhereCondition(r.sql, u"hdc.HolidayCalendar_Nr in (select e.holidaycalendar_nr from "
                                              u"employments e where e.storniert is null)"_s);
    r.sql = KLDBSetOrderBy(r.sql, u"hdc.calendarname"_s);
    r.valid = true;
    return r;
}

TWTHolidaySQL WTHolidayTemplateListSQL(const QString &filterCountry, const QString &filterName)
{
    TWTHolidaySQL r;
    r.sql = u"select ht.holidaytemplate_nr, ht.holidayname, ht.halfday, ht.holidaytype, ht.date_holiday, "
            u"ht.countrycode from holidaytemplates ht where ht.storniert is null"_s;
    if (!filterCountry.isEmpty()) {
        // A search within the text, unlike the equality in the calendar list: "AT" finds a
        // template whose codes read "DE,AT,CH". There is no extra clause here that lets templates
        // without a country through.
        r.sql = KLDBAddWhereCondition(r.sql, KLDBLikeCondition(u"ht.countrycode"_s, u"country"_s));
        r.params.append({u"country"_s, KLDBLikeContainsPattern(filterCountry)});
    }
    if (!filterName.isEmpty()) {
        r.sql = KLDBAddWhereCondition(r.sql, KLDBLikeCondition(u"ht.holidayname"_s, u"hname"_s));
        r.params.append({u"hname"_s, KLDBLikeContainsPattern(filterName)});
    }
    r.sql = KLDBSetOrderBy(r.sql, u"ht.holidayname"_s);
    r.valid = true;
    return r;
}

TWTHolidaySQL WTHolidayAssignmentSQL(int year)
{
    TWTHolidaySQL r;
    // `storniert` is selected instead of filtered on, so that a cancelled assignment can be told
    // from a missing one when the box is drawn and when its key is handed to a write.
    r.sql = u"select hd.holiday_nr, hd.holidaycalendar_nr, hd.holidaytemplate_nr, hd.storniert from holidays hd "
            u"where hd.{id year} = :year order by hd.holidaycalendar_nr"_s;
    r.params.append({u"year"_s, year});
    r.valid = true;
    return r;
}

// ---- writes

bool WTHolidayWriteCheck(const QString &holidaycalendar_nr, const QString &holidaytemplate_nr, int year,
                         QString &holiday_nr, bool checked)
{
    // Both keys are checked before anything is read or written; the year is taken as given.
    if (!KLIsGuidKeyText(holidaycalendar_nr) || !KLIsGuidKeyText(holidaytemplate_nr))
        return false;
    if (holiday_nr.isEmpty()) {
        // The lookup does not exclude cancelled rows: one found here is revived below, where a
        // second insert would leave two rows for the same calendar, template and year.
        const auto q = KLDBOpenSQLParams(u"select holiday_nr from holidays where HolidayCalendar_Nr = :cal and "
                                         u"holidaytemplate_nr = :tpl and {id year} = :year order by storniert desc"_s,
                                         {{u"cal"_s, holidaycalendar_nr},
                                          {u"tpl"_s, holidaytemplate_nr},
                                          {u"year"_s, year}},
                                         true);
        q->First();
        if (!q->Eof())
            holiday_nr = q->Fields(0).AsString().trimmed();
    }
    // Covers a key handed in by the caller as well as one just read from the table.
    if (!holiday_nr.isEmpty() && !KLIsGuidKeyText(holiday_nr))
        return false;
    if (checked) {
        // Clearing `storniert` on a row that is already live changes nothing but `lastchange`, so
        // checking twice is harmless.
        if (!holiday_nr.isEmpty())
            return KLDBExecSQLValues(
                u"update holidays set storniert = null, lastchange = :utcnow where holiday_nr = ?"_s, {holiday_nr});
        const QString key = NewGuidString();
        if (!KLDBExecSQLValues(u"insert into holidays (holiday_nr, holidaytemplate_nr, HolidayCalendar_Nr, {id year}, "
                               u"lastchange) values (?, ?, ?, ?, :utcnow)"_s,
                               {key, holidaytemplate_nr, holidaycalendar_nr, year}))
            return false;
        // The caller's key is filled in after the insert has succeeded; after a failed one it
        // stays empty and the next call looks the row up again.
        holiday_nr = key;
        return true;
    }
    // Unchecking a holiday that has no row leaves nothing to cancel and counts as success.
    if (holiday_nr.isEmpty())
        return true;
    return WTHolidayCancelRow(holiday_nr);
}

bool WTHolidayCancelRow(const QString &holiday_nr)
{
    if (!KLIsGuidKeyText(holiday_nr))
        return false;
    // The row stays in the table with its key, which is what lets WTHolidayWriteCheck bring it
    // back later.
    return KLDBExecSQLValues(u"update holidays set storniert = :now, lastchange = :utcnow where holiday_nr = ?"_s,
                             {holiday_nr});
}

bool WTHolidayCalendarCancel(const QString &holidaycalendar_nr)
{
    if (!KLIsGuidKeyText(holidaycalendar_nr))
        return false;
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return false;
    // The lambda's result decides the transaction: a false from either update keeps the calendar
    // and its days from being cancelled apart from each other.
    return KLDBRunInTransaction(
        *main,
        [&] {
            // Limited to live rows, so days that were removed earlier keep the time of their own
            // cancellation.
            if (!KLDBExecSQLValues(u"update holidays set storniert = :now, lastchange = :utcnow where "
                                   u"HolidayCalendar_Nr = ? and storniert is null"_s,
                                   {holidaycalendar_nr}))
                return false;
            return KLDBExecSQLValues(u"update holidaycalendars set storniert = :now, LastChange = :utcnow, "
                                     u"storniertvon_nr = :kluser_nr where HolidayCalendar_Nr = ? and storniert is null"_s,
                                     {holidaycalendar_nr});
        },
        true);
}

QString WTHolidayCalendarInsert(const QString &name, const QString &countrycode)
{
    // The key is made here and not by the database, so it can be returned without reading the new
    // row back.
    const QString key = NewGuidString();
    return KLDBExecSQLValues(u"insert into holidaycalendars (HolidayCalendar_Nr, calendarname, countrycode, active, "
                             u"lastchange, date_created, creator_nr) values (?, ?, ?, 1, :utcnow, :now, :kluser_nr)"_s,
                             {key, name, countrycode})
               ? key
               : QString();
}

bool WTHolidayCalendarRename(const QString &holidaycalendar_nr, const QString &name)
{
    if (!KLIsGuidKeyText(holidaycalendar_nr))
        return false;
    return KLDBExecSQLValues(
        u"update holidaycalendars set calendarname = ?, lastchange = :utcnow where HolidayCalendar_Nr = ?"_s,
        {name, holidaycalendar_nr});
}

// ---- texts and dates

TDateTime WTHolidayDateInYear(int holidaytype, TDateTime date_holiday, int year)
{
    // A stored date of day 0 or below marks a holiday that has no fixed day; its date then follows
    // from the type and the year alone, and `date_holiday` is not used further.
    if (date_holiday.days() <= 0)
        return GetMovableHolidayDate(holidaytype, year);
    return GetFixedHolidayDate(date_holiday, year);
}

QString WTHolidayDateText(TDateTime date)
{
    if (date.days() == 0)
        return {};
    return DateToStr(date) + u' ' + FormatDateTime(u"ddd"_s, date);
}

QString WTHolidayNameText(const QString &name, bool halfday, int holidaytype)
{
    QString text = name;
    // The half-day mark comes before the star, so a half day of type 1 reads "Name ½ *".
    if (halfday)
        text += u" ½"_s;
    if (holidaytype == 1 || holidaytype == 2)
        text += u" *"_s;
    return text;
}

QString WTHolidayCalendarStaticText(int assigned, int total, bool stateFilterSet)
{
    // With 9 of 12 holidays assigned the text is "(9 / 12)", and "(12)" while a state filter is
    // set, where `assigned` is ignored. A calendar without holidays gets no brackets at all.
    if (total <= 0)
        return {};
    if (stateFilterSet)
        return u"(%1)"_s.arg(total);
    return u"(%1 / %2)"_s.arg(assigned).arg(total);
}

QString WTHolidayActiveText(bool active)
{
    return active ? u"J"_s : u"N"_s;
}

QString WTHolidayCalendarDeleteQuestion(const QString &name)
{
    return u"Wollen Sie den Feiertagskalender\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?"_s.arg(name);
}

QString WTHolidayFilterStateCaption(int filterState)
{
    switch (filterState) {
    case wtfshdcAssignedDaysOnly:
        return u"Nur zugewiesene Feiertage"_s;
    case wtfshdcUnassignedDaysOnly:
        return u"Nur noch nicht zugewiesene Feiertage"_s;
    case wtfshdcAssignedCalendarsOnly:
        return u"Nur zugewiesene Feiertagskalender"_s;
    // Catches wtfshdcAll and also a number outside the enum.
    default:
        return u"Alle Anzeigen"_s;
    }
}

int WTHolidayYearFromText(const QString &text)
{
    bool ok = false;
    // The whole trimmed text has to be a number: " 2026 " gives 2026, while "2026a" and an empty
    // text give 0. The range of the year is not checked here.
    const int year = text.trimmed().toInt(&ok);
    return ok ? year : 0;
}

// ---- check boxes

TCheckState WTHolidayCheckState(const TWTHolidayCheckInput &in)
{
    // Tested first, so a date outside the shown year is drawn unchecked and disabled even when a
    // live row exists for it.
    if (!in.inYear)
        return csUncheckedPressed;
    const bool checked = in.hasRow && !in.rowCancelled;
    if (in.editable)
        return checked ? csCheckedNormal : csUncheckedNormal;
    return checked ? csCheckedPressed : csUncheckedPressed;
}

bool WTHolidayIsChecked(TCheckState state)
{
    return state == csCheckedNormal || state == csCheckedPressed;
}

bool WTHolidayIsDisabled(TCheckState state)
{
    // The pressed states stand for disabled boxes here, matching what WTHolidayCheckState returns
    // for boxes that cannot be changed.
    return state == csCheckedPressed || state == csUncheckedPressed || state == csMixedPressed;
}

// ---- command rules

bool WTHolidayCalendarCheckEnabled(const TWTHolidayCalendarCommandState &s, int command)
{
    // A disabled tree blocks each command, including the filters that would otherwise be enabled
    // without a condition.
    if (!s.treeEnabled)
        return false;
    switch (command) {
    case pmchdcNew:
        return (s.rightCreate || s.rightEdit) && !s.disabledNew && !s.readOnly;
    case pmchdcEdit:
        return (s.rightCreate || s.rightEdit) && !s.disabledEdit && s.calendarFocused && !s.readOnly;
    case pmchdcDelete:
        return s.rightDelete && !s.disabledDelete && s.calendarFocused && !s.readOnly;
    case pmchdcPrint:
        // Printing needs a list that has been read and has rows, not just the right to view.
        return s.rightView && s.sqlRead && s.hasNodes;
    case pmchdcExpandAll:
        return s.hasNodes && s.hasNodesWithChildren;
    case pmchdcCollapseAll:
        return s.anyExpanded && s.hasNodesWithChildren;
    case pmchdcRemoveDay:
        // A day whose row is already cancelled, or that has no row, cannot be removed;
        // `holidayRowLive` speaks of the focused holiday, so both flags belong together.
        return s.rightEdit && !s.readOnly && s.holidayFocused && s.holidayRowLive;
    case pmchdcFilterOpenPopupmenu:
    case pmchdcFilterShowAll:
    case pmchdcFilterAssignedDaysOnly:
    case pmchdcFilterUnassignedDaysOnly:
    case pmchdcFilterAssignedCalendarsOnly:
    case pmchdcFilterHolidaycalendarOpenPopupmenu:
    case pmchdcFilterCalendarAll:
    case pmchdcFilterCalendarSet:
    case pmchdcFilterYearOpenPopupmenu:
    case pmchdcFilterYearCurrentYear:
    case pmchdcFilterYearSet:
    case pmchdcFilterCountryOpenPopupmenu:
    case pmchdcFilterCountryDE:
    case pmchdcFilterCountryAT:
    case pmchdcFilterCountryCH:
    case pmchdcFilterCountryPL:
    case pmchdcDuplicate:
    case pmchdcRecreateDays:
        // copy and regeneration ask the edit right again when they run
        return true;
    default:
        return false;
    }
}

bool WTHolidayCalendarCheckVisible(const TWTHolidayCalendarCommandState &s, int command)
{
    // A button hidden by the configuration stays hidden whatever the rights say, so this comes
    // before the rules of the single commands.
    if (s.hiddenButtons.count(command))
        return false;
    switch (command) {
    case pmchdcNew:
        // Visibility asks for the create right itself, whereas the enabled rule also accepts the
        // edit right.
        return s.rightCreate && !s.disabledNew && !s.readOnly;
    case pmchdcEdit:
        return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmchdcDelete:
        return s.rightDelete && !s.disabledDelete && !s.readOnly;
    case pmchdcPrint:
        return s.rightView && !s.disabledPrint;
    case pmchdcFilterOpenPopupmenu:
        return s.showHolidays;
    case pmchdcExpandAll:
    case pmchdcCollapseAll:
        // Expanding and collapsing are shown together, although collapsing is enabled only while
        // something is expanded; the buttons thus do not come and go with the state of the tree.
        return s.hasNodesWithChildren;
    case pmchdcRemoveDay:
        return s.showHolidays;
    case pmchdcRecreateDays:
        return s.showHolidays && !s.readOnly;
    case pmchdcFilterHolidaycalendarOpenPopupmenu:
    case pmchdcFilterYearOpenPopupmenu:
    case pmchdcFilterCountryOpenPopupmenu:
    case pmchdcDuplicate:
        return true;
    default:
        return false;
    }
}

std::set<int> WTHolidayCalendarAvailableCommands(const TWTHolidayCalendarCommandState &s)
{
    // These commands are offered for configuration regardless of rights and read-only mode; those
    // added below depend on them.
    std::set<int> set{pmchdcExpandAll,
                      pmchdcCollapseAll,
                      pmchdcFilterOpenPopupmenu,
                      pmchdcFilterHolidaycalendarOpenPopupmenu,
                      pmchdcFilterYearOpenPopupmenu,
                      pmchdcFilterCountryOpenPopupmenu,
                      pmchdcSelectAllDays,
                      pmchdcUnselectAllDays,
                      pmchdcAddDay,
                      pmchdcRemoveDay,
                      pmchdcDuplicate};
    if (!s.readOnly) {
        if (s.rightCreate && !s.disabledNew)
            set.insert(pmchdcNew);
        if (s.rightEdit && !s.disabledEdit)
            set.insert(pmchdcEdit);
        if (s.rightDelete && !s.disabledDelete)
            set.insert(pmchdcDelete);
    }
    if (s.rightView && !s.disabledPrint)
        set.insert(pmchdcPrint);
    // Outside the read-only block, so a read-only list still offers the entry for configuration,
    // while WTHolidayCalendarCheckVisible hides the button.
    if (!s.disabledEdit)
        set.insert(pmchdcRecreateDays);
    return set;
}

} // namespace kl
