// The work-time default data. Every row is one INSERT on the given connection
// without error box and log list: the insert of an existing key fails quietly,
// so each creator can run again and adds only what is missing. Texts go in as
// bound values; dates as date literals.

#include "wtdefaultdata.h"

#include "dbexec.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "sqlmacros.h"
#include "waitcursorscope.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace kl {

using namespace Qt::StringLiterals;

namespace {

QString emptyKey()
{
    // Without a length argument fromUtf16 reads up to the terminating zero, so kWTEmptyKey has to
    // be zero-terminated UTF-16 text.
    return QString::fromUtf16(kWTEmptyKey);
}

// An empty text that binds as '' rather than NULL.
QVariant text(const QString &value)
{
    // Only a null QString is replaced, such as the default-constructed names in the rows below; an
    // empty but non-null string passes through unchanged.
    return value.isNull() ? QVariant(u""_s) : QVariant(value);
}

// One default row; true when written.
bool insertRow(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    // The values must stand in the order of the ? marks. Tokens such as :utcnow and :date take no
    // entry from the list, wherever they stand in the statement.
    return KLDBExecSQLValues(sql, values, false, nullptr, KLDBConnectionOrMain(adc));
}

// Default rows of one statement, each written if it can be; the number written.
int insertRows(TKLADConnection *adc, const QString &sql, const QList<QVariantList> &rows)
{
    return KLDBExecSQLRowsQuietly(sql, rows, KLDBConnectionOrMain(adc));
}

// A plain organisation row: key, name and further bound values.
struct TOrgRow {
    QString key;
    QString name;
};

} // namespace

// Returns the number of rows this run wrote, so rows whose key is already in the table do not
// count. With onlyemptykey set, the loop stops at the first row with another key; the empty-key
// row therefore has to lead the list, or it is not reached. The creators for sites, departments,
// workplaces, break rules and overtime rules work the same way.
int CreateDefaultAbsencetypes(TKLADConnection *adc, bool onlyemptykey)
{
    // Six ? marks for six values: key, name and shortcut come before :utcnow, then color, category
    // and halfday after it.
    const QString sql = u"INSERT INTO absencetypes (absencetype_nr, absencetypename, shortcut, lastchange, color, "
                        u"category, halfday) values(?,?,?, :utcnow, ?,?,?)"_s;
    int written = 0;
    for (const TWTDefaultAbsencetype &row : WTDefaultAbsencetypes()) {
        if (onlyemptykey && row.key != emptyKey())
            break;
        written += insertRow(adc, sql,
                             {row.key, text(row.name), text(row.shortcut), row.color, row.category, row.halfday})
                       ? 1
                       : 0;
    }
    return written;
}

int CreateDefaultCompanysites(TKLADConnection *adc, bool onlyemptykey)
{
    const QString sql = u"INSERT INTO companysites (companysite_nr,sitename,active,lastchange,date_created) "
                        u"values(?,?,1, :utcnow, :date)"_s;
    // The key of the second site is repeated as the site of the "Standard" department in
    // CreateDefaultDepartments; a change here has to be made there too.
    const QList<TOrgRow> rows = {{emptyKey(), QString()}, {u"{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}"_s, u"Beispielfirma"_s}};
    int written = 0;
    for (const TOrgRow &row : rows) {
        if (onlyemptykey && row.key != emptyKey())
            break;
        written += insertRow(adc, sql, {row.key, text(row.name)}) ? 1 : 0;
    }
    return written;
}

// Each department carries the key of its site. Nothing here checks that the site exists, so
// CreateDefaultCompanysites belongs before this call when the link is to lead to a row.
int CreateDefaultDepartments(TKLADConnection *adc, bool onlyemptykey)
{
    const QString sql = u"INSERT INTO departments (department_nr,departmentname,companysite_nr,active,lastchange,"
                        u"date_created) values(?,?,?,1, :utcnow, :date)"_s;
    struct TRow {
        QString key, name, site;
    };
    // The empty department hangs on the empty site, so a lookup through the empty key finds a row
    // at both levels once both creators have run.
    const QList<TRow> rows = {
        {emptyKey(), QString(), emptyKey()},
        {u"{7720075D-7032-4C57-A3A3-06992A2CE2C4}"_s, u"Standard"_s, u"{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}"_s},
    };
    int written = 0;
    for (const TRow &row : rows) {
        if (onlyemptykey && row.key != emptyKey())
            break;
        written += insertRow(adc, sql, {row.key, text(row.name), row.site}) ? 1 : 0;
    }
    return written;
}

int CreateDefaultWorkplaces(TKLADConnection *adc, bool onlyemptykey)
{
    const QString sql = u"INSERT INTO workplaces (workplace_nr,workplacename,companysite_nr,department_nr,active,"
                        u"lastchange,date_created) values(?,?,?,?,1, :utcnow, :date)"_s;
    const QList<TOrgRow> rows = {
        {emptyKey(), QString()},
        {u"{1AC2FE99-C696-485B-9B6E-FD1BE9A8D3F1}"_s, u"Büro"_s},
        {u"{7EB9A088-C21F-45CE-B0B5-DE3C3E5D2818}"_s, u"Home Office"_s},
    };
    int written = 0;
    for (const TOrgRow &row : rows) {
        if (onlyemptykey && row.key != emptyKey())
            break;
        // Every default workplace is bound to the empty site and the empty department, not to the
        // example site or its department.
        written += insertRow(adc, sql, {row.key, text(row.name), emptyKey(), emptyKey()}) ? 1 : 0;
    }
    return written;
}

int CreateDefaultBreaktimerules(TKLADConnection *adc, bool onlyemptykey)
{
    // The literals 1 and 2 set active and breakrulemode alike for all rows; the eleven ? marks
    // take the fields of TRow in their declared order.
    const QString sql =
        u"INSERT INTO breaktimerules (breaktimerule_nr, breakrulename, breakruleshortcut, active, breakrulemode,  "
        u"maximumworkhoursday, minimumbreakminutes,  rule1_workhours, rule1_breakminutes, rule2_workhours, "
        u"rule2_breakminutes, rule3_workhours, rule3_breakminutes, lastchange, date_created)  "
        u"values(?,?,?, 1, 2, ?,?,?,?,?,?,?,?, :utcnow, :date)"_s;
    struct TRow {
        QString key, name, shortcut;
        // The hour limits are doubles because a step can begin at a fraction of an hour, such as
        // the 5.5 in the last row; break lengths are whole minutes.
        double maxHours;
        int minBreak;
        double h1;
        int m1;
        double h2;
        int m2;
        double h3;
        int m3;
    };
    // After the shortcut come the daily maximum in hours, the smallest break in minutes, then
    // three pairs of work hours and break minutes. "Deutschland" reads: at most 11 hours, breaks
    // of at least 15 minutes, 30 minutes of break at 6 hours, 45 at 9, and 0/0 for the third pair
    // it does not use. "Schweiz" fills all three: 5.5/15, 7/30 and 9/60.
    const QList<TRow> rows = {
        {emptyKey(), u"< Keine >"_s, u"-"_s, 0, 0, 0, 0, 0, 0, 0, 0},
        {u"{2AEDD884-7A28-423B-B654-59D8289B2404}"_s, u"Deutschland"_s, u"DE"_s, 11, 15, 6, 30, 9, 45, 0, 0},
        {u"{6B614855-83AF-48EA-AF1E-30814581F0E6}"_s, u"Österreich"_s, u"AT"_s, 12, 10, 6, 30, 0, 0, 0, 0},
        {u"{AA286524-58FB-42B4-B156-F2829B90F971}"_s, u"Schweiz"_s, u"CH"_s, 14, 15, 5.5, 15, 7, 30, 9, 60},
    };
    int written = 0;
    for (const TRow &row : rows) {
        if (onlyemptykey && row.key != emptyKey())
            break;
        written += insertRow(adc, sql,
                             {row.key, text(row.name), text(row.shortcut), row.maxHours, row.minBreak, row.h1, row.m1,
                              row.h2, row.m2, row.h3, row.m3})
                       ? 1
                       : 0;
    }
    return written;
}

int CreateDefaultOvertimerules(TKLADConnection *adc, bool onlyemptykey)
{
    // The four extra-charge windows are date-time value 0.
    const QString zero = KLDBDateTimeToSQL(TDateTime(0.0));
    // QString::arg replaces every occurrence of %1, so the single call fills all four window
    // columns. The date-time goes into the statement text and is not among the bound values.
    const QString sql =
        (u"INSERT INTO overtimerules (overtimerule_nr, rulename, ruleshortcut, active, compensatedhoursday, "
         u"compensatedhoursmonth, cuthours, cuthoursmode, factor_saturday, factor_sunday, factor_holiday, "
         u"factor_extracharge50, factor_extracharge100, extracharge50_from, extracharge50_till, extracharge100_from, "
         u"extracharge100_till, lastchange, date_created) values(?,?,?, 1, ?,?,?,?, ?,?,?, ?,?, %1,%1,%1,%1, "
         u":utcnow, :date)"_s)
            .arg(zero);
    struct TRow {
        QString key, name, shortcut;
        int compDay, compMonth, cutHours, cutMode;
    };
    // The key of "Standard" is repeated in CreateDefaultWorkmodels, where all week models refer to
    // it. Its numbers are 0 compensated hours a day, 5 a month, 20 cut hours and cut mode 0.
    const QList<TRow> rows = {
        {emptyKey(), u"< Keine >"_s, QString(), 0, 0, 0, 0},
        {u"{5CA94272-97A3-4345-BF19-731339D1289E}"_s, u"Standard"_s, u"Std"_s, 0, 5, 20, 0},
    };
    int written = 0;
    for (const TRow &row : rows) {
        if (onlyemptykey && row.key != emptyKey())
            break;
        // The five constants at the end are the same for both rows: 100 for each of the Saturday,
        // Sunday and holiday factors, then 50 and 100 for the two extra charges. The "< Keine >"
        // rule gets them as well.
        written += insertRow(adc, sql,
                             {row.key, text(row.name), text(row.shortcut), row.compDay, row.compMonth, row.cutHours,
                              row.cutMode, 100, 100, 100, 50, 100})
                       ? 1
                       : 0;
    }
    return written;
}

// Writes the day models first, then the week models that refer to them by key. Only week models
// count in the result, so a run that adds nothing but day models returns 0. There is no
// onlyemptykey switch and no week model with the empty key.
int CreateDefaultWorkmodels(TKLADConnection *adc)
{
    const QString hours = u"Stunden"_s;
    const QString day8 = u"{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}"_s;
    const QString day6 = u"{A4EC8CCE-5A0C-4CFE-9FCF-7BAB6852BE2C}"_s;
    const QString day4 = u"{FBD23EA7-F87F-4C18-B1E9-B9206D36164E}"_s;
    const QString dayWeekend = u"{A94C6ECC-E8C7-4CF4-B9FE-A4EFD553ED4D}"_s;
    const QString none = emptyKey();

    // Day models: active only when the key is set; the 4-hour model keeps 0 hours.
    const QString daySql = u"INSERT INTO workmodeldays (workmodelday_nr, daymodelname, daymodelshortcut, active, "
                           u"hoursday, lastchange, date_created) values(?,?,?,?,?, :utcnow, :date)"_s;
    struct TDay {
        QString key, name, shortcut;
        int hoursday;
    };
    const QList<TDay> days = {
        {none, QString(), QString(), 0},
        {day8, u"8 "_s + hours, u"8h"_s, 8},
        {day6, u"6 "_s + hours, u"6h"_s, 6},
        {day4, u"4 "_s + hours, u"4h"_s, 0},
        {dayWeekend, u"Samstag / Sonntag"_s, u"Sa/So"_s, 0},
    };
    // The results are dropped on purpose of the count: a day model that already exists is simply
    // kept. The row with the empty key is the one stored as inactive.
    for (const TDay &d : days)
        insertRow(adc, daySql, {d.key, text(d.name), text(d.shortcut), d.key == none ? 0 : 1, d.hoursday});

    // Fourteen ? marks: key, name, shortcut, hoursmode and hoursweek, then seven day models, then
    // the overtime rule and the break rule.
    const QString weekSql =
        u"INSERT INTO workmodelweeks (workmodelweek_nr, weekmodelname, weekmodelshortcut, active, hoursmode, "
        u"hoursweek, workmodelday1_nr, workmodelday2_nr, workmodelday3_nr, workmodelday4_nr, workmodelday5_nr, "
        u"workmodelday6_nr, workmodelday7_nr, overtimerule_nr, breaktimerule_nr, lastchange, date_created) "
        u"values(?,?,?, 1, ?,?, ?,?,?,?,?,?,?, ?,?, :utcnow, :date)"_s;
    // These two keys must equal the ones written by CreateDefaultOvertimerules and
    // CreateDefaultBreaktimerules; a different key would leave the week models pointing at no
    // default rule.
    const QString overtimeStandard = u"{5CA94272-97A3-4345-BF19-731339D1289E}"_s;
    const QString breakGermany = u"{2AEDD884-7A28-423B-B654-59D8289B2404}"_s;
    struct TWeek {
        QString key, name, shortcut;
        int hoursmode, hoursweek;
        // All seven entries have to be given, since each is bound as one column. A day without
        // work takes the empty key, not a null string.
        QString dayModels[7]; // Monday to Sunday
    };
    // Where day models are set, their hours add up to hoursweek: 5 x 8 = 40, 5 x 6 = 30, 4 x 6 =
    // 24. The weekend model has 0 hours, so the variant with it stays at 40. The last row has no
    // day models; its 20 hours stand in hoursweek alone, with hoursmode 1.
    const QList<TWeek> weeks = {
        {u"{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}"_s, u"40 "_s + hours, u"40h"_s, 0, 40,
         {day8, day8, day8, day8, day8, none, none}},
        {u"{862455FB-C282-4EA9-BC34-78A045E70B7D}"_s, u"30 "_s + hours, u"30h"_s, 0, 30,
         {day6, day6, day6, day6, day6, none, none}},
        {u"{68204C7D-F5A8-4729-93D1-02A5DB647FDE}"_s, u"24 "_s + hours, u"24h"_s, 0, 24,
         {day6, day6, day6, day6, none, none, none}},
        {u"{63EBA6B0-FF57-4C75-B819-E2C6B1765413}"_s, u"40 "_s + hours + u" "_s + u"(Wochenende möglich)"_s,
         u"40hwe"_s, 0, 40, {day8, day8, day8, day8, day8, dayWeekend, dayWeekend}},
        {u"{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}"_s, u"Minijob 20 Stunden"_s, u"mj20h"_s, 1, 20,
         {none, none, none, none, none, none, none}},
    };
    int written = 0;
    for (const TWeek &w : weeks) {
        QVariantList values = {w.key, text(w.name), text(w.shortcut), w.hoursmode, w.hoursweek};
        // The array order is the column order workmodelday1_nr to workmodelday7_nr, so these
        // values have to be appended before the two rule keys.
        for (const QString &day : w.dayModels)
            values << day;
        values << overtimeStandard << breakGermany;
        written += insertRow(adc, weekSql, values) ? 1 : 0;
    }
    return written;
}

// Replaces rather than adds: the rows with default keys are deleted and written again, while
// templates with other keys stay untouched. Returns the number of templates inserted, also when
// they were there before.
int CreateDefaultHolidayTemplates(TKLADConnection *adc)
{
    WaitCursorScope wait;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    // A template a user changed gets its default back.
    QList<QVariantList> keys;
    // The inserts by their text (the date is part of it), in the order of the templates.
    QStringList texts;
    // Templates with the same date give the same statement text and share one entry, so each
    // distinct statement runs once with all its rows. QHash keeps no order, which is why the texts
    // are also held in a list.
    QHash<QString, QList<QVariantList>> rows;
    for (const TWTDefaultHolidayTemplate &t : WTDefaultHolidayTemplates()) {
        keys.push_back({t.key});
        const QString sql = u"INSERT INTO holidaytemplates (holidaytemplate_nr, holidayname, holidaytype, halfday, "
                            u"date_holiday, countrycode, date_created, lastchange) values(?,?,?,?, %1, ?, :date, "
                            u":utcnow)"_s.arg(KLDBDateTimeToSQL(t.date));
        // This has to be asked before rows[sql] is used below, because operator[] creates the
        // entry and the text would then never get into the list.
        if (!rows.contains(sql))
            texts << sql;
        // The name is cut to its first 40 characters; RepairDefaultHolidayCalendars cuts it the
        // same way.
        rows[sql].push_back({t.key, text(t.name.left(40)), t.holidaytype, t.halfday, text(t.countrycode)});
    }
    // The delete has to run before the inserts, as a row still holding its key would make the new
    // insert fail and keep the changed values.
    KLDBExecSQLRowsQuietly(u"delete from holidaytemplates where holidaytemplate_nr = ?"_s, keys, connection);
    int written = 0;
    for (const QString &sql : texts)
        written += insertRows(connection, sql, rows.value(sql));
    return written;
}

// Brings each default calendar back to its default data and adds the holidays it lacks for one
// year; a year of 0 or less means the current one. The result counts calendars inserted or
// updated, not holidays.
int CreateDefaultHolidayCalendars(TKLADConnection *adc, int year)
{
    WaitCursorScope wait;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (year <= 0)
        year = DecodeDate(Today()).year;

    // A year filled far beyond its defaults (repeated generations) starts anew.
    const QString countSql = u"select count(*) as anzahl from holidays where {id year} = %1"_s.arg(year);
    int existing = 0;
    try {
        existing = KLDBOpenSQLValueAdc(connection, countSql, TVariant(0), false).toInt();
    } catch (const std::exception &) {
        existing = 0; // no holidays table: the inserts below fail quietly
    }
    // Exactly 500 rows are still kept. The delete has no calendar condition, so it takes the
    // holidays of that year from all calendars, while the loop below refills the default ones
    // only.
    if (existing > 500)
        KLDBExecSQL(u"delete from holidays where {id year} = %1"_s.arg(year), true, nullptr, connection);

    const QList<TWTDefaultHolidayTemplate> &templates = WTDefaultHolidayTemplates();
    const QString insertCalendar = u"INSERT INTO holidaycalendars (holidaycalendar_nr, calendarname, state, "
                                   u"countrycode, date_created, lastchange) values(?,?,?,?, :date, :utcnow)"_s;
    const QString reviveCalendar = u"UPDATE holidaycalendars SET calendarname = ?, state = ?, countrycode = ?, "
                                   u"date_created = :date, lastchange = :utcnow, storniert = NULL "
                                   u"WHERE holidaycalendar_nr = ?"_s;
    // There is no condition on storniert here: a cancelled holiday counts as held and is not
    // inserted a second time.
    const QString heldTemplates = u"select holidaytemplate_nr from holidays where holidaycalendar_nr = :cal and "
                                  u"{id year} = :year"_s;
    const QString insertHoliday = u"INSERT INTO holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, "
                                  u"{id year}, lastchange, date_created, creator_nr) "
                                  u"values(?,?,?,%1, :utcnow, :date, :kluser_nr)"_s.arg(year);
    int written = 0;
    for (const TWTDefaultHolidayCalendar &cal : WTDefaultHolidayCalendars()) {
        bool ok = KLDBExecSQLValues(insertCalendar, {cal.key, text(cal.name), text(cal.state), text(cal.countrycode)},
                                    false, nullptr, connection);
        // The insert fails when the calendar exists; the update then resets its name, state and
        // country and clears storniert, so a cancelled calendar becomes live again. The key moves
        // to the end of the values because its ? stands in the WHERE clause.
        if (!ok)
            ok = KLDBExecSQLValues(reviveCalendar, {text(cal.name), text(cal.state), text(cal.countrycode), cal.key},
                                   false, nullptr, connection);
        if (!ok)
            continue;
        // Counted before the holidays are looked at, so a calendar whose holidays cannot be read
        // is still part of the result.
        ++written;
        // The templates the calendar holds in the year already, read at once;
        // unreadable, it gets none.
        QSet<QString> held;
        try {
            // Keys are put in upper case here and at each lookup, so that the same key in
            // different letter case is recognised.
            auto query = KLDBOpenSQLParams(heldTemplates, {{u"cal"_s, cal.key}, {u"year"_s, year}}, false, connection);
            for (query->First(); !query->Eof(); query->Next())
                held.insert(query->Fields(0).AsString().toUpper());
        } catch (const std::exception &) {
            continue;
        }
        QList<QVariantList> missing;
        // The numbers count from 1: number 1 means templates[0]. Numbers outside the list are
        // skipped, and the order of WTDefaultHolidayTemplates must stay stable, since the position
        // is the only link.
        for (int number : WTDefaultCalendarTemplateNumbers(cal)) {
            if (number < 1 || number > templates.size())
                continue;
            const QString &templateKey = templates[number - 1].key;
            if (held.contains(templateKey.toUpper()))
                continue;
            // Marking the template as held at once keeps a number that occurs twice for a calendar
            // from giving two holidays. Each row has a fresh key, so the key alone would not stop
            // the second one.
            held.insert(templateKey.toUpper());
            missing.push_back({NewGuidString(), cal.key, templateKey});
        }
        insertRows(connection, insertHoliday, missing);
    }
    return written;
}

// Adds only what is missing and leaves existing templates as they are, unlike
// CreateDefaultHolidayTemplates. First come the absent templates, then the holidays for the
// template numbers in cal.added. The result is the sum of both kinds of rows.
int RepairDefaultHolidayCalendars(TKLADConnection *adc)
{
    WaitCursorScope wait;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    // Has to come before the transaction, which dereferences the connection.
    if (!connection)
        return 0;
    const QList<TWTDefaultHolidayTemplate> &templates = WTDefaultHolidayTemplates();
    // A transaction of its own, or the caller's.
    TKLTransaction transaction(*connection);
    int written = 0;
    {
        const QString insertTemplate = u"INSERT INTO holidaytemplates (holidaytemplate_nr, holidayname, holidaytype, "
                                       u"halfday, date_holiday, countrycode, date_created, lastchange) "
                                       u"values(?,?,?,?, %1, ?, :date, :utcnow)"_s;
        // The templates there are, in one read.
        QSet<QString> present;
        {
            // The inner block ends the query before the first insert runs on the same connection;
            // the reads further down are enclosed for the same reason.
            const std::unique_ptr<TKLADQuery> q =
                KLDBOpenSQL(u"select holidaytemplate_nr from holidaytemplates"_s, false, connection);
            for (q->First(); !q->Eof(); q->Next())
                present.insert(q->Fields(0).AsString().toUpper());
        }
        for (const TWTDefaultHolidayTemplate &t : templates) {
            if (present.contains(t.key.toUpper()))
                continue;
            // The date is part of the text, so the statement is completed anew for each template.
            KLDBExecSQLParams(insertTemplate.arg(KLDBDateTimeToSQL(t.date)),
                              {t.key, text(t.name.left(40)), t.holidaytype, t.halfday, text(t.countrycode)},
                              connection);
            ++written;
        }

        const QString insertHoliday = u"INSERT INTO holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, "
                                      u"{id year}, lastchange, date_created, creator_nr) "
                                      u"values(?,?,?,%1, :utcnow, :date, :kluser_nr)"_s;
        for (const TWTDefaultHolidayCalendar &cal : WTDefaultHolidayCalendars()) {
            if (cal.added.isEmpty())
                continue;
            QStringList calendars;
            {
                // Calendars are found by name, not by default key: one with another key but the
                // same name is included, a renamed one is not. Cancelled calendars are left out.
                const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
                    u"select holidaycalendar_nr from holidaycalendars where storniert is null and calendarname = :name"_s,
                    {{u"name"_s, cal.name}}, false, connection);
                for (q->First(); !q->Eof(); q->Next())
                    calendars << q->Fields(0).AsString();
            }
            for (const QString &calendar : calendars) {
                // The calendar's holidays in one read: the years it holds
                // live holidays of, and the templates it has (cancelled
                // ones too).
                QList<int> years;
                // Holds the templates of all years together. If a calendar has a template in 2023
                // but not in 2024, the template is not added to 2024 either.
                QSet<QString> has;
                {
                    const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
                        u"select {id year}, holidaytemplate_nr, storniert from holidays where holidaycalendar_nr = :cal"_s,
                        {{u"cal"_s, calendar}}, false, connection);
                    for (q->First(); !q->Eof(); q->Next()) {
                        has.insert(q->Fields(1).AsString().toUpper());
                        const int year = q->Fields(0).AsInteger();
                        // Only rows that are not cancelled make a year count, so a calendar
                        // without live holidays gets no new ones.
                        if (q->Fields(2).IsNull() && !years.contains(year))
                            years << year;
                    }
                }
                // The query asks for no order; sorting makes the inserts run from the earliest
                // year to the latest.
                std::sort(years.begin(), years.end());
                for (int number : cal.added) {
                    // Numbers count from 1 here too and go straight into the index, so each number
                    // in cal.added must lie between 1 and templates.size().
                    const QString &templateKey = templates[number - 1].key;
                    if (has.contains(templateKey.toUpper()))
                        continue;
                    // One holiday per year the calendar already uses: two missing templates and
                    // three years give six rows. No new year is opened.
                    for (int year : years) {
                        KLDBExecSQLParams(insertHoliday.arg(year), {NewGuidString(), calendar, templateKey},
                                          connection);
                        ++written;
                    }
                }
            }
        }
    }
    // Reached only when no step above has thrown, so templates and holidays are committed
    // together.
    transaction.commit();
    return written;
}

} // namespace kl
