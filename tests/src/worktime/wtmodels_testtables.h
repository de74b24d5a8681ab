/*
 * Turns a text catalogue of tables into CREATE TABLE statements and runs them on a given
 * connection. CreateWTModelTables walks the catalogue line by line, gathers the column lines of a
 * table and hands them to WTCatalogueCreateTableSql, which asks a function supplied by the caller
 * for each column type. WTModelColumnType holds that mapping for four servers and can serve as
 * that function once the server and its date-time type are bound. The stamp table and its log go
 * another way, as ready column definitions with a placeholder for the date-time type. Nothing is
 * kept between calls, and no table is dropped here.
 */
#pragma once
// The work-time tables that the model, calendar and employment lists read, and
// the vacation accounts and absence-day log that absences write, in the layout
// of the current schema (catalogue line form), created on the test server with
// the column types of the server.

#include "kladconnection.h"
#include "dbexec.h"
#include "kl_testdb.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl::test {

// A line "table name" opens a table, and the lines up to the next such line are its columns. Words
// are separated by blanks, so neither a type nor a default may contain one. A column without a
// default is null when an insert leaves it out; for storniert that null marks a row as not
// cancelled. The order of the lines becomes the column order in the database.
inline const char16_t kWTModelTables[] = uR"(
table breaktimerules
  breaktimerule_nr guid pk
  breakrulename varchar(80)
  breakruleshortcut varchar(10)
  maximumworkhoursday float default=11
  minimumbreakminutes int default=0
  minimumbreakmode int default=2
  minimumbreakshowhint int default=1
  rule1_workhours float default=0
  rule1_breakminutes int default=0
  rule2_workhours float default=0
  rule2_breakminutes int default=0
  rule3_workhours float default=0
  rule3_breakminutes int default=0
  active int default=1
  breakrulemode int default=2
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table overtimerules
  overtimerule_nr guid pk
  rulename varchar(80)
  ruleshortcut varchar(10)
  compensatedhoursday float default=0
  compensatedhoursmonth float default=0
  cuthours float default=0
  cuthoursmode int default=0
  notifyhours float default=0
  notifyhoursmode int default=0
  factor_saturday int default=100
  factor_sunday int default=100
  factor_holiday int default=100
  factor_extracharge50 int default=50
  factor_extracharge100 int default=100
  extracharge50_from changetime
  extracharge50_till changetime
  extracharge100_from changetime
  extracharge100_till changetime
  active int default=1
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table workmodelweeks
  workmodelweek_nr guid pk
  weekmodelname varchar(80)
  weekmodelshortcut varchar(10)
  hoursweek float
  hoursmonth float
  hoursmode int default=0
  active int default=1
  flextimeactive int default=1
  coretimeactive int default=1
  frametimeactive int default=1
  shortworkactive int default=0
  canworkonholidays int default=0
  canworkonvacation int default=0
  breakmode int default=0
  roundmode int default=0
  vacationvalueactive int default=0
  vacationvalue float default=0
  comment memo
  workmodelday1_nr guid
  workmodelday2_nr guid
  workmodelday3_nr guid
  workmodelday4_nr guid
  workmodelday5_nr guid
  workmodelday6_nr guid
  workmodelday7_nr guid
  overtimerule_nr guid
  breaktimerule_nr guid
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  isfixedworkday1 int default=0
  isfixedworkday2 int default=0
  isfixedworkday3 int default=0
  isfixedworkday4 int default=0
  isfixedworkday5 int default=0
  isfixedworkday6 int default=0
  isfixedworkday7 int default=0
table workmodeldays
  workmodelday_nr guid pk
  daymodelname varchar(80)
  daymodelshortcut varchar(10)
  hoursday float default=0
  shortworkhoursday float default=0
  active int default=1
  coretime_from changetime
  coretime_till changetime
  frametime_from changetime
  frametime_till changetime
  flextime_from changetime
  flextime_till changetime
  presencemandatory int default=0
  shiftnumber int default=0
  flexibreakhours float
  fixedbreak1_from changetime
  fixedbreak1_till changetime
  fixedbreak1_type int default=0
  fixedbreak1_hours float default=0
  fixedbreak2_from changetime
  fixedbreak2_till changetime
  fixedbreak2_type int default=0
  fixedbreak2_hours float default=0
  fixedbreak3_from changetime
  fixedbreak3_till changetime
  fixedbreak3_type int default=0
  fixedbreak3_hours float default=0
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  daymode int default=0
table holidaycalendars
  holidaycalendar_nr guid pk
  calendarname varchar(80)
  state varchar(40)
  countrycode varchar(2)
  active int default=1
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table holidays
  holiday_nr guid pk
  holidaycalendar_nr guid
  holidaytemplate_nr guid
  year int esc
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table holidaytemplates
  holidaytemplate_nr guid pk
  holidayname varchar(40)
  date_holiday changetime
  halfday int default=0
  holidaytype int default=0
  countrycode varchar(20)
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table companysites
  companysite_nr guid pk
  sitename varchar(100)
  date_opened changetime
  date_closed changetime
  holidaycalendar_nr guid
  supervisor_nr guid default=none
  supervisor2_nr guid default=none
  active int default=1
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table departments
  department_nr guid pk
  departmentname varchar(100)
  date_opened changetime
  date_closed changetime
  supervisor_nr guid default=none
  supervisor2_nr guid default=none
  companysite_nr guid default=none
  active int default=1
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
table employments
  employment_nr guid pk
  user_nr guid
  date_start changetime
  date_end changetime
  employmenttype int default=0
  positionname varchar(100)
  handicapped int default=0
  vacationdaysentitlement float default=0
  initialovertimehours float default=0
  department_nr guid default=none
  companysite_nr guid default=none
  supervisor_nr guid default=none
  supervisor2_nr guid default=none
  holidaycalendar_nr guid
  workmodelweek_nr guid
  shortworkactive int default=0
  date_shortwork_start changetime
  date_shortwork_end changetime
  shortworkmodelweek_nr guid
  comment memo
  date_created changetime
  creator_nr guid
  storniert changetime
  storniertvon_nr guid
  lastchange changetime
  lastchangeby_nr guid
  supervisormode int
  shiftmode int default=0
  evenworkmodelweek_nr guid
  oddworkmodelweek_nr guid
table worktimetotals
  worktimetotal_nr guid pk
  user_nr guid
  workmodelweek_nr guid
  storniert changetime
table vacationaccounts
  vacationaccount_nr guid pk
  user_nr guid
  year int esc
  date_begin changetime
  date_end changetime
  date_closed changetime
  daysentitlement float default=0
  dayslastyear float default=0
  hoursentitlement float default=0
  hourslastyear float default=0
  daystaken float default=0
  hourstaken float default=0
  daysleft float default=0
  hoursleft float default=0
  accounttype int
  date_created changetime
  creator_nr guid
  storniert changetime
  lastchange changetime
table absencedayslog
  absencedayslog_nr guid pk
  user_nr guid
  absenceday_nr guid
  changemode int
  itemdate changetime
  hours float default=0
  daytime int default=0
  date_created changetime
  creator_nr guid
)";

// The server's column type for a catalogue type.
inline QString WTModelColumnType(TestServer server, const QString &dateTimeType, const QString &type)
{
    // A key in braces has 32 hex digits, 4 hyphens and 2 braces, which is exactly 38 characters.
    if (type == u"guid")
        return QStringLiteral("varchar(38)");
    // The caller passes this name in, so the function needs no date-time case of its own for each
    // server.
    if (type == u"changetime")
        return dateTimeType;
    if (type == u"int")
        return server == TestServer::Firebird ? QStringLiteral("INTEGER") : QStringLiteral("INT");
    if (type == u"float") {
        // The switch has no default, so a compiler that warns about unhandled enum values points
        // here when a server is added. Until it has a case, control would run on to the last
        // return and the catalogue word "float" would go into the statement as it is. The memo
        // switch below works the same way.
        switch (server) {
        case TestServer::SQLite: return QStringLiteral("REAL");
        case TestServer::PostgreSQL: return QStringLiteral("double precision");
        case TestServer::MariaDB: return QStringLiteral("DOUBLE");
        case TestServer::Firebird: return QStringLiteral("FLOAT");
        }
    }
    if (type == u"memo") {
        switch (server) {
        case TestServer::SQLite: return QStringLiteral("NTEXT");
        case TestServer::PostgreSQL: return QStringLiteral("TEXT");
        case TestServer::MariaDB: return QStringLiteral("LONGTEXT");
        case TestServer::Firebird: return QStringLiteral("BLOB SUB_TYPE TEXT");
        }
    }
    // Reached by varchar(n), which the servers take as written. An unknown or misspelt type also
    // passes through and shows up when the server rejects the statement.
    return type;
}

// The CREATE TABLE statement of one table from its catalogue lines
// ("name type [pk] [esc] [default=v]"), with the server's column type for each
// catalogue type; a default "none" or ":emptyguid" is the empty key.
inline QString WTCatalogueCreateTableSql(const QString &table, const QStringList &lines,
                                         const std::function<QString(const QString &)> &columnType)
{
    QStringList cols;
    for (const QString &line : lines) {
        const QStringList parts = line.simplified().split(u' ');
        // A line needs at least a name and a type; blank or one-word lines add no column and are
        // not reported.
        if (parts.size() < 2)
            continue;
        // The marker esc may stand anywhere in the line and wraps just the name: on SQLite, "year
        // int esc" becomes "{id year} INT". The flag loop below has no branch for it and passes
        // over it.
        QString col = (parts.contains(QStringLiteral("esc")) ? QStringLiteral("{id %1}").arg(parts[0]) : parts[0]) +
                      u' ' + columnType(parts[1]);
        for (const QString &flag : parts.mid(2)) {
            if (flag.startsWith(u"default=")) {
                // "default=" is eight characters long, so "default=11" leaves "11".
                const QString value = flag.mid(8);
                // The empty key is put in quotes here, while other values go in bare. That suits
                // numbers such as 0 or 100; a text default would need its own quotes in the
                // catalogue.
                col += QStringLiteral(" default ") + (value == u"none" || value == u":emptyguid"
                                                          ? QStringLiteral("'{11111111-1111-1111-1111-111111111111}'")
                                                          : value);
            } else if (flag == u"pk") {
                // Flags are added in the order they are written. A line with both should name the
                // default before pk, since Firebird expects the default clause ahead of the
                // constraints.
                col += QStringLiteral(" not null primary key");
            }
        }
        cols << col;
    }
    // The line "department_nr guid default=none" ends up as "department_nr varchar(38) default
    // '{11111111-1111-1111-1111-111111111111}'", joined to its neighbours by commas.
    return QStringLiteral("create table %1 (%2)").arg(table, cols.join(QStringLiteral(", ")));
}

// Creates the tables (all, or those named in `onlyTables`) on the connection
// with the server's column type for each catalogue type (guid, changetime,
// int, float, memo; varchar(n) as is); the statements that fail are returned.
inline QStringList CreateWTModelTables(TKLADConnection *adc, const std::function<QString(const QString &)> &columnType,
                                       const QStringList &onlyTables = {})
{
    // Each entry holds the full statement, a colon and the server's message. One failure does not
    // stop the tables after it, so a caller has to check that the list is empty. A table that
    // already exists ends up here as well, because the statement has no "if not exists".
    QStringList failed;
    QString table;
    QStringList lines;
    // Finishes the table gathered so far. It shares table and lines with the loop below and must
    // run before table takes the next name, or the gathered columns would be created under the
    // wrong one.
    auto flush = [&] {
        // The name is still empty at the first header. Lines of a table that is not wanted must be
        // dropped too, or they would become columns of the next one. Names in onlyTables have to
        // match the catalogue exactly, including case; one that matches nothing is not reported.
        if (table.isEmpty() || (!onlyTables.isEmpty() && !onlyTables.contains(table))) {
            lines.clear();
            return;
        }
        const QString sql = WTCatalogueCreateTableSql(table, lines, columnType);
        try {
            KLDBExecSQLParamsAdc(adc, sql, {});
        } catch (const std::exception &e) {
            failed << sql + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        lines.clear();
    };
    for (const QString &line : QString::fromUtf16(kWTModelTables).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.simplified().split(u' ');
        // The first word alone decides, so a column could not be called "table".
        if (parts.size() >= 2 && parts[0] == u"table") {
            flush();
            table = parts[1];
            continue;
        }
        lines << line;
    }
    // No header follows the last table, so without this call absencedayslog would never be
    // created.
    flush();
    return failed;
}

// The columns of the stamp table and its change log for MainDbTest::createTable
// ("DT" stands for the server's date-time type).
inline QStringList WTStampTableColumns()
{
    // The type, mode and manual flag default to 0, so a row inserted without them is a work come
    // that was not entered by hand. The pair key and storniert have no default and stay null,
    // which reads as an unpaired stamp that is not cancelled.
    return {QStringLiteral("worktimestamp_nr varchar(38) not null primary key"), QStringLiteral("user_nr varchar(38)"),
            QStringLiteral("stamptime DT"), QStringLiteral("stamptype int default 0"),
            QStringLiteral("stampmode int default 0"), QStringLiteral("stampdevice int default 0"),
            QStringLiteral("ismanualentry int default 0"), QStringLiteral("isvirtual int default 0"),
            QStringLiteral("workplace_nr varchar(38)"), QStringLiteral("comment varchar(200)"),
            QStringLiteral("worktimestamp_pair_nr varchar(38)"), QStringLiteral("worktimetotal_nr varchar(38)"),
            QStringLiteral("monthtotalrequest_nr varchar(38)"), QStringLiteral("overtime_nr varchar(38)"),
            QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)"), QStringLiteral("storniert DT"),
            QStringLiteral("storniertvon_nr varchar(38)"), QStringLiteral("lastchange DT"),
            QStringLiteral("lastchangeby_nr varchar(38)")};
}
inline QStringList WTStampLogTableColumns()
{
    // The log has its own primary key and puts no unique constraint on worktimestamp_nr, so one
    // stamp can have several rows, one for each logged change. A test finds them by
    // worktimestamp_nr together with changemode.
    return {QStringLiteral("worktimestampslog_nr varchar(38) not null primary key"),
            QStringLiteral("user_nr varchar(38)"), QStringLiteral("worktimestamp_nr varchar(38)"),
            QStringLiteral("changemode int"), QStringLiteral("stamptime DT"), QStringLiteral("stamptype int"),
            QStringLiteral("stampmode int"), QStringLiteral("ismanualentry int default 0"),
            QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)")};
}

} // namespace kl::test
