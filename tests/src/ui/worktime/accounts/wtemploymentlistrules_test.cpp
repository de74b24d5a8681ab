// The employment list without widgets: its statement (left-joined site and
// department, master tokens, position and name filters, the start-date
// range, the employee filter whose non-keys are skipped, the supervisor's
// visibility, one employment), its order, the group of a row under each
// grouping, the cells and hints, the order of two rows, the questions and
// the copy picker's filter, and the command rules.
#include "wtemploymentlistrules.h"

#include "kl_sysutils.h"

#include "wtlistsql_testing.h"

#include <gtest/gtest.h>

namespace kl::test {

using namespace kl::wtlisttest;

namespace {

// The keys are well-formed GUIDs in braces because the code under test drops or refuses a token
// that is no GUID.
const QString kA = QStringLiteral("{0E100000-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{0E100000-0000-4000-8000-000000000002}");
const QString kEmployment = QStringLiteral("{0E200000-0000-4000-8000-000000000001}");
// Stands for "no site" and "no department" in the rows below; it has the form of a key, so an
// empty text is not the one way a row can lack them.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The neutral filter: it narrows nothing and binds no parameter, so whatever a test finds bound
// comes from the field that test sets.
TWTEmploymentFilter filter()
{
    TWTEmploymentFilter f;
    f.databaseType = kldbtSQLite;
    f.groupBy = wtgbemNone;
    // an administrator who sees every employment
    f.visibility.mode = klvmAll;
    // Mode and right belong together: the supervisor test clears this flag while the mode stays
    // klvmAll, and the list shrinks to the own employments.
    f.visibility.rightAll = true;
    return f;
}

// An open-ended employment without position, supervisor or comment; tests fill in what they need,
// and the fields left empty serve as the cases for missing values.
TEmploymentRec employment()
{
    TEmploymentRec r;
    r.Nodetype = ntemEmployment;
    r.employment_nr = kEmployment;
    r.user_nr = kA;
    r.username = QStringLiteral("Erika Muster");
    r.lastname = QStringLiteral("Muster");
    r.employmenttype = wtemtParttime;
    r.date_start = EncodeDate(2026, 1, 1);
    r.vacationdaysentitlement = 27.5f;
    r.workmodelweekname = QStringLiteral("40 Stunden");
    r.holidaycalendarname = QStringLiteral("Nordrhein-Westfalen");
    return r;
}

// Every right granted and one open employment focused and selected. The command cases start from
// here and change what they are about, so a different result can be put down to that change.
TWTEmploymentCommandState state()
{
    TWTEmploymentCommandState s;
    s.rightView = s.rightCreate = s.rightEdit = s.rightDelete = true;
    s.masterSet = true;
    s.employmentFocused = true;
    s.selectedCount = 1;
    s.entryCount = 1;
    s.sqlRead = true;
    return s;
}

} // namespace

TEST(WTEmploymentSQL, LiveEmploymentsOfActiveEmployeesWithSiteAndDepartmentLeftJoined)
{
    const TWTEmploymentSQL sql = WTEmploymentListSQL(filter());
    ASSERT_TRUE(sql.valid);
    // The fragments are compared as written, so a changed alias, column order or blank in the
    // statement fails here. The left joins keep an employment without site or department in the
    // list, while the inner join and the where clause drop those of cancelled or inactive users.
    for (const char *part :
         {"em.date_start, em.date_end, cs.sitename, dep.departmentname, u.mainworkgroup_nr from employments em",
          "inner join users u on u.user_nr = em.user_nr",
          "left join companysites cs on cs.companysite_nr = em.companysite_nr",
          "left join departments dep on dep.department_nr = em.department_nr",
          "where u.storniert is null and em.storniert is null and u.active = 1"})
        EXPECT_TRUE(sql.sql.contains(QString::fromLatin1(part))) << part << "\n" << sql.sql.toStdString();
    EXPECT_TRUE(sql.params.isEmpty());
}

TEST(WTEmploymentSQL, TheOrderPutsTheGroupBeforeTheSortColumn)
{
    // The columns of the group lead, which keeps the rows of one group together, and the direction
    // applies to the last column alone. Sorting by name adds em.user_nr so that two employees of
    // the same name do not mix. The comment column has no order of its own and falls back to the
    // start date. The trailing blank is part of the expected text.
    const struct {
        TqvWTTreeEmploymentsGroupBy group;
        int column;
        Qt::SortOrder order;
        const char *orderBy;
    } cases[] = {
        {wtgbemNone, wtemcUsername, Qt::AscendingOrder, "u.lastname,u.firstname, em.user_nr, em.date_start asc "},
        {wtgbemUser, wtemcDate, Qt::DescendingOrder, "em.user_nr,em.date_start desc "},
        {wtgbemDepartment, wtemcPosition, Qt::AscendingOrder, "cs.sitename, dep.departmentname,em.positionname asc "},
        {wtgbemCompanysite, wtemcComment, Qt::AscendingOrder, "cs.sitename,em.date_start asc "},
        {wtgbemMainWorkgroup, wtemcDate, Qt::AscendingOrder, "u.mainworkgroup_nr,lastname,firstname,em.date_start asc "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WTEmploymentSortOrder(c.group, c.column, c.order), QString::fromLatin1(c.orderBy));
}

TEST(WTEmploymentSQL, MasterPositionNameAndDatesAreBoundNeverWritten)
{
    TWTEmploymentFilter f = filter();
    // The second token is no key: it is skipped, and the list of masters holds a single parameter.
    f.masterUser_nr = kA + QStringLiteral(";x';drop table users;--");
    f.position = QStringLiteral(" Lei'ter ");
    f.username = QStringLiteral("mus");
    // Both limits carry a time of day, 18:00 and 12:00, which has to be cut off. The upper one
    // then moves on by a day: 31.12.2026 12:00 becomes "before 01.01.2027 00:00", so starts at any
    // hour of the last day are still found.
    f.dateFrom = EncodeDate(2026, 1, 1) + 0.75;
    f.dateTill = EncodeDate(2026, 12, 31) + 0.5;
    const TWTEmploymentSQL sql = WTEmploymentListSQL(f);
    ASSERT_TRUE(sql.valid);
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("drop"))) << sql.sql.toStdString();
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("Lei'ter"))) << sql.sql.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("em.user_nr in (:emmaster0)")));
    // The number at the end of the names runs on across the filters, 0 for the master, 1 for the
    // position, 2 for the name. Adding or reordering a filter in the statement shifts the names
    // expected here.
    EXPECT_EQ(param(sql, QStringLiteral("emmaster0")).toString(), kA);
    // The blanks around the text are trimmed before the percent signs are added; the quote inside
    // stays as typed because the value is bound.
    EXPECT_EQ(param(sql, QStringLiteral("emposition1")).toString(), QStringLiteral("%Lei'ter%"));
    EXPECT_EQ(param(sql, QStringLiteral("fname2")).toString(), QStringLiteral("%mus%"));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("u.nickname")));
    // the start only, whole days: from the first day to before the day after the last
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("em.date_start >= :emdatefrom")));
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("em.date_start < :emdatetill")));
    // The end plays no part in the range: an employment that began in 2025 and still runs in 2026
    // is not found by this filter.
    EXPECT_FALSE(sql.sql.contains(QStringLiteral("date_end >=")));
    EXPECT_EQ(param(sql, QStringLiteral("emdatefrom")).toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_EQ(param(sql, QStringLiteral("emdatetill")).toDateTime(), QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
}

TEST(WTEmploymentSQL, TheEmployeeFilterSkipsTokensThatAreNoKeysAndWithoutKeysRestrictsNothing)
{
    // Bound values are expected in the order of the tokens. With two keys and a word among them
    // the keys count; with words alone nothing is bound and the list stays unrestricted instead of
    // becoming empty.
    const struct {
        QString users;
        bool single;
        QStringList bound;
    } cases[] = {
        {kA + QStringLiteral(";") + kB, false, {kA, kB}},
        {QStringLiteral("Muster;") + kB + QStringLiteral(";'--"), false, {kB}},
        {QStringLiteral("Muster;'--"), false, {}},
        {kA, true, {}},
    };
    for (const auto &c : cases) {
        TWTEmploymentFilter f = filter();
        f.filterUser_nr = c.users;
        f.singleUser = c.single;
        const TWTEmploymentSQL sql = WTEmploymentListSQL(f);
        EXPECT_EQ(boundValues(sql), c.bound) << c.users.toStdString();
        // Both sides are booleans: the placeholder has to appear exactly when at least one key was
        // left.
        EXPECT_EQ(sql.sql.contains(QStringLiteral(":emuser")), !c.bound.isEmpty()) << sql.sql.toStdString();
        EXPECT_FALSE(sql.sql.contains(QStringLiteral("(1 = 0)"))) << sql.sql.toStdString();
    }
}

TEST(WTEmploymentSQL, ASupervisorSeesTheEmployeesOfHisEmploymentsAndDepartmentsValidToday)
{
    TWTEmploymentFilter f = filter();
    f.visibility.mode = klvmInChargeOfEmployee;
    f.visibility.rightAll = false;
    f.visibility.rightSupervisor = true;
    // The day is handed in and bound, so the statement does not depend on the clock of the machine
    // or the database server.
    f.visibility.today = QDate(2026, 3, 10);
    const TWTEmploymentSQL sql = WTEmploymentListSQL(f);
    // Two ways lead to an employee: as supervisor named in the employment, or as second supervisor
    // of the department. The aliases vem and vdep keep these lookups apart from em and dep of the
    // list itself.
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vem.supervisor_nr = :kluser_nr"))) << sql.sql.toStdString();
    EXPECT_TRUE(sql.sql.contains(QStringLiteral("vdep.supervisor2_nr = :kluser_nr"))) << sql.sql.toStdString();
    // Bound as midnight of the day, without a time of day.
    EXPECT_EQ(param(sql, QStringLiteral("visdate")).toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
    // without any of the rights only the own employments
    TWTEmploymentFilter own = filter();
    own.visibility.rightAll = false;
    EXPECT_TRUE(WTEmploymentListSQL(own).sql.contains(QStringLiteral("(u.user_nr = :kluser_nr)")));
}

TEST(WTEmploymentSQL, OneEmploymentIsBoundAndAKeyThatIsNoGuidReadsNothing)
{
    const TWTEmploymentSQL one = WTEmploymentListSQL(filter(), kEmployment);
    ASSERT_TRUE(one.valid);
    EXPECT_TRUE(one.sql.contains(QStringLiteral("em.employment_nr = :emkey")));
    EXPECT_EQ(param(one, QStringLiteral("emkey")).toString(), kEmployment);
    // Stricter than the employee filter, which ignores what is no key: with the key dropped, the
    // request for one employment would turn into the whole list. Callers have to look at valid
    // before they run the statement.
    EXPECT_FALSE(WTEmploymentListSQL(filter(), QStringLiteral("x' or 1=1 --")).valid);
}

TEST(WTEmploymentRows, EachGroupingGivesItsKeyCaptionAndItsTextForNone)
{
    TWTEmploymentGroupSource row;
    row.user_nr = kA;
    // The blank and the dot before the name must not reach the group text; the blanks around the
    // site and department names below are there for the same reason.
    row.username = QStringLiteral(" .Muster, Erika");
    row.companysite_nr = QStringLiteral("{0E300000-0000-4000-8000-000000000001}");
    row.sitename = QStringLiteral("Köln ");
    row.department_nr = QStringLiteral("{0E400000-0000-4000-8000-000000000001}");
    row.departmentname = QStringLiteral(" Vertrieb");
    row.mainworkgroupname = QStringLiteral("Team Nord");
    // The user name and the workgroup are missing as empty texts, the site and the department as
    // kNone keys; each has to lead to the caption for "none".
    TWTEmploymentGroupSource none;
    none.companysite_nr = kNone;
    none.department_nr = kNone;
    // The expected group lists its own text, the caption shown and the node type. With an
    // anonymous name given, the first stays "Muster, Erika" and the caption alone becomes
    // "Mitarbeiter 1". A department carries its site in front, "Köln » Vertrieb", so departments
    // of the same name at two sites stay separate groups.
    const struct {
        TqvWTTreeEmploymentsGroupBy group;
        TWTEmploymentGroupSource source;
        QString anonymous;
        TWTEmploymentGroup expected;
    } cases[] = {
        {wtgbemNone, row, {}, {}},
        {wtgbemUser, row, {}, {QStringLiteral("Muster, Erika"), QStringLiteral("Muster, Erika"), ntemUser}},
        {wtgbemUser, row, QStringLiteral("Mitarbeiter 1"),
         {QStringLiteral("Muster, Erika"), QStringLiteral("Mitarbeiter 1"), ntemUser}},
        {wtgbemUser, none, {}, {kWTEmploymentNoUser, kWTEmploymentNoUser, ntemUser}},
        {wtgbemDepartment, row, {}, {QStringLiteral("Köln » Vertrieb"), QStringLiteral("Köln » Vertrieb"), ntemDepartment}},
        {wtgbemDepartment, none, {}, {kWTEmploymentNoDepartment, kWTEmploymentNoDepartment, ntemDepartment}},
        {wtgbemCompanysite, row, {}, {QStringLiteral("Köln"), QStringLiteral("Köln"), ntemCompanysite}},
        {wtgbemCompanysite, none, {}, {kWTEmploymentNoSite, kWTEmploymentNoSite, ntemCompanysite}},
        {wtgbemMainWorkgroup, row, {}, {QStringLiteral("Team Nord"), QStringLiteral("Team Nord"), ntemMainworkgroup}},
        {wtgbemMainWorkgroup, none, {}, {kWTEmploymentNoWorkgroup, kWTEmploymentNoWorkgroup, ntemMainworkgroup}},
    };
    for (const auto &c : cases) {
        // The cases have no names, so a failure is traced by the number of the grouping; where
        // several cases share one, the printed values tell them apart.
        SCOPED_TRACE(int(c.group));
        EXPECT_EQ(WTEmploymentGroupOf(c.group, c.source, c.anonymous), c.expected);
    }
    // A chosen grouping is shown shortened with "G:" in front, no grouping by the plain word.
    EXPECT_EQ(WTEmploymentGroupByCaption(wtgbemCompanysite), QStringLiteral("G:Standort"));
    EXPECT_EQ(WTEmploymentGroupByCaption(wtgbemNone), QStringLiteral("Gruppierung"));
}

TEST(WTEmploymentRows, TheCellsShowPeriodTypeEntitlementAndBlanksForEmptyTexts)
{
    TEmploymentRec r = employment();
    r.supervisorname = QStringLiteral("Bernd Brandt");
    // Missing texts come as one blank, not as an empty string, and the open end leaves the start
    // date alone without a dash. The entitlement has two decimals and a comma: 27.5 becomes
    // "27,50".
    EXPECT_EQ(WTEmploymentCells(r, false),
              (QStringList{"Erika Muster", "01.01.2026", "Teilzeit", " ", "27,50", "40 Stunden",
                           "Nordrhein-Westfalen", " ", "Bernd Brandt", " "}));
    r.date_end = EncodeDate(2026, 6, 30);
    r.supervisor2name = QStringLiteral("Clara Conrad");
    r.nodecomment = QStringLiteral("Elternzeit");
    // With true as second argument the name cell is empty although the record still has its name.
    // The cells are read by column number here, so their order in the list has to follow the
    // column constants.
    const QStringList cells = WTEmploymentCells(r, true);
    EXPECT_EQ(cells[wtemcUsername], QString());
    EXPECT_EQ(cells[wtemcDate], QStringLiteral("01.01.2026 - 30.06.2026"));
    EXPECT_EQ(cells[wtemcSupervisor], QStringLiteral("Bernd Brandt, Clara Conrad"));
    EXPECT_EQ(cells[wtemcComment], QStringLiteral("Elternzeit"));
    // With one of the two supervisors missing the other stands alone, without a comma before or
    // after it.
    EXPECT_EQ(WTEmploymentSupervisorText(QString(), QStringLiteral("Clara Conrad")), QStringLiteral("Clara Conrad"));
}

TEST(WTEmploymentRows, OnlyAnEmploymentValidTodayIsActiveAndSaysSoInTheDateHint)
{
    const TDateTime today = EncodeDate(2026, 3, 10);
    // Both limits belong to the period. With today at 10.03., an employment that starts or ends on
    // that day is active; one that ended on the 9th or starts on the 11th is not. An end of 0
    // means open.
    const struct {
        TDateTime start, end;
        bool active;
    } cases[] = {
        {today, 0, true},
        {EncodeDate(2026, 1, 1), today, true},
        {EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 9), false},
        {EncodeDate(2026, 3, 11), 0, false},
    };
    for (const auto &c : cases) {
        TEmploymentRec r = employment();
        r.date_start = c.start;
        r.date_end = c.end;
        EXPECT_EQ(WTEmploymentIsActive(r, today), c.active) << DateToStr(c.start).toStdString();
        // The hint is checked with the same cases because it has to agree with
        // WTEmploymentIsActive; without a comment an inactive row has no hint at all.
        EXPECT_EQ(WTEmploymentHint(r, wtemcDate, today), c.active ? QStringLiteral("Aktive Beschäftigung") : QString());
    }
    TEmploymentRec r = employment();
    r.nodecomment = QStringLiteral("Elternzeit ");
    // The comment follows on a line of its own, its trailing blank cut off; in the position column
    // below it stands without the line about the active employment.
    EXPECT_EQ(WTEmploymentHint(r, wtemcDate, today), QStringLiteral("Aktive Beschäftigung\nElternzeit"));
    EXPECT_EQ(WTEmploymentHint(r, wtemcPosition, today), QStringLiteral("Elternzeit"));
    // The copy keeps dates that are valid today, so it is the node type alone that makes a group
    // row inactive.
    TEmploymentRec group = r;
    group.Nodetype = ntemDepartment;
    EXPECT_FALSE(WTEmploymentIsActive(group, today));
}

TEST(WTEmploymentRows, RowsCompareByLastNameStartOrPosition)
{
    TEmploymentRec a = employment(), b = employment();
    b.lastname = QStringLiteral("Ärmel");
    b.date_start = EncodeDate(2025, 5, 1) + 0.9;
    b.positionname = QStringLiteral("Zeichner");
    // "Muster" has to come after "Ärmel", which asks for a comparison by language: by character
    // codes Ä lies behind every plain letter and the sign would turn.
    EXPECT_GT(WTEmploymentCompare(a, b, wtemcUsername), 0);
    EXPECT_GT(WTEmploymentCompare(a, b, wtemcDate), 0);
    // The first row has no position, and the empty text sorts before "Zeichner".
    EXPECT_LT(WTEmploymentCompare(a, b, wtemcPosition), 0);
    // Name, start and position differ between the two rows, and still the result is 0: none of
    // them steps in to break the tie for this column.
    EXPECT_EQ(WTEmploymentCompare(a, b, wtemcComment), 0);
}

TEST(WTEmploymentQuestions, DeleteCopyAndThePickerFilterOfACopy)
{
    // A single employment is described by name, period and position; for several, as in the next
    // check, the number replaces the description and the other arguments may stay empty.
    EXPECT_EQ(WTEmploymentDeleteQuestion(1, QStringLiteral("Erika Muster"), EncodeDate(2026, 1, 1),
                                         EncodeDate(2026, 6, 30), QStringLiteral("Leiterin")),
              QStringLiteral("Wollen Sie die Beschäftigung\r\n\r\n\"Erika Muster vom 01.01.2026-30.06.2026 "
                             "Leiterin\"\r\n\r\nwirklich löschen?"));
    EXPECT_EQ(WTEmploymentDeleteQuestion(3, QString(), 0, 0, QString()),
              QStringLiteral("Wollen Sie die 3 Beschäftigungen wirklich löschen?"));
    EXPECT_EQ(WTEmploymentCopyQuestion(2),
              QStringLiteral("Wollen Sie die Beschäftigung zu den gewählten 2 Mitarbeitern kopieren?"));
    // This filter is passed on as plain text without parameters, so the key is written into it.
    // That is why a text that is no key has to give an empty filter, as the last check shows.
    EXPECT_EQ(WTEmploymentCopyPickerFilter(kA),
              QStringLiteral("(user_nr <> '%1') AND (user_nr not in (select user_nr from employments where "
                             "storniert is null))")
                  .arg(kA));
    EXPECT_TRUE(WTEmploymentCopyPickerFilter(QStringLiteral("x') or (1=1")).isEmpty());
}

TEST(WTEmploymentCommands, EnabledFollowsSelectionRightsAndTheEndOfTheFocusedEmployment)
{
    // The change is a plain function pointer, so the lambdas in the table cannot capture anything;
    // they work on the state they are given. Some pairs show where two commands part: without the
    // edit right, editing stays enabled through the create right, but closing does not. Printing
    // needs both a read and at least one entry, and expanding needs nodes as well as children
    // below the roots.
    const struct {
        const char *what;
        void (*change)(TWTEmploymentCommandState &);
        int command;
        bool enabled;
    } cases[] = {
        {"new with master", [](TWTEmploymentCommandState &) {}, pmcemNew, true},
        {"new without master", [](TWTEmploymentCommandState &s) { s.masterSet = false; }, pmcemNew, false},
        {"new without master, data shown",
         [](TWTEmploymentCommandState &s) { s.masterSet = false; s.displayWithoutMaster = true; }, pmcemNew, true},
        {"new read-only", [](TWTEmploymentCommandState &s) { s.readOnly = true; }, pmcemNew, false},
        {"edit with create right only",
         [](TWTEmploymentCommandState &s) { s.rightEdit = false; }, pmcemEdit, true},
        {"edit on a group row", [](TWTEmploymentCommandState &s) { s.employmentFocused = false; }, pmcemEdit, false},
        {"delete without right", [](TWTEmploymentCommandState &s) { s.rightDelete = false; }, pmcemDelete, false},
        {"print before a read", [](TWTEmploymentCommandState &s) { s.sqlRead = false; }, pmcemPrint, false},
        {"print of an empty list", [](TWTEmploymentCommandState &s) { s.entryCount = 0; }, pmcemPrint, false},
        {"copy of one", [](TWTEmploymentCommandState &) {}, pmcemCopyEmployment, true},
        {"copy of two selected", [](TWTEmploymentCommandState &s) { s.selectedCount = 2; }, pmcemCopyEmployment, false},
        {"close an open one", [](TWTEmploymentCommandState &) {}, pmcemCloseEmployment, true},
        {"close an ended one", [](TWTEmploymentCommandState &s) { s.focusedHasEnd = true; }, pmcemCloseEmployment, false},
        {"close without edit right", [](TWTEmploymentCommandState &s) { s.rightEdit = false; }, pmcemCloseEmployment,
         false},
        {"a date filter value", [](TWTEmploymentCommandState &) {}, pmcemFilterDateThisYear, true},
        {"the export", [](TWTEmploymentCommandState &) {}, pmcemExportToExcel, false},
        {"a disabled tree", [](TWTEmploymentCommandState &s) { s.treeEnabled = false; }, pmcemRefresh, false},
        {"expand without groups", [](TWTEmploymentCommandState &s) { s.hasNodes = true; }, pmcemExpandAll, false},
        {"expand with groups",
         [](TWTEmploymentCommandState &s) { s.hasNodes = s.rootsHaveChildren = true; }, pmcemExpandAll, true},
    };
    for (const auto &c : cases) {
        // A new state for each case, so that the changes do not add up from one to the next.
        TWTEmploymentCommandState s = state();
        c.change(s);
        EXPECT_EQ(WTEmploymentCheckEnabled(s, c.command), c.enabled) << c.what;
    }
}

TEST(WTEmploymentCommands, VisibleFollowsRightsOptionsAndTheUsersToolbar)
{
    // Here the changes do add up: the option, the hidden button and read-only mode are set one
    // after another on the same state, so the order of the checks matters.
    TWTEmploymentCommandState s = state();
    EXPECT_FALSE(WTEmploymentCheckVisible(s, pmcemFilterDateOpenPopupmenu));
    EXPECT_TRUE(WTEmploymentCheckVisible(s, pmcemGroupByOpenPopupmenu));
    // Added as a bit, which leaves the other options as they are; the button for grouping was
    // visible before without it.
    s.optionsExt |= wtoeemShowDateFilter;
    EXPECT_TRUE(WTEmploymentCheckVisible(s, pmcemFilterDateOpenPopupmenu));
    s.hiddenButtons.insert(pmcemNew);
    EXPECT_FALSE(WTEmploymentCheckVisible(s, pmcemNew));
    s.readOnly = true;
    // Read-only mode hides the commands that change data, even with all rights granted, while
    // printing stays. pmcemNew is left out because it is already hidden by the toolbar setting
    // above.
    for (int c : {int(pmcemDelete), int(pmcemCopyEmployment), int(pmcemCloseEmployment), int(pmcemEdit)})
        EXPECT_FALSE(WTEmploymentCheckVisible(s, c)) << c;
    EXPECT_TRUE(WTEmploymentCheckVisible(s, pmcemPrint));
    EXPECT_FALSE(WTEmploymentCheckVisible(s, pmcemExpandAll));
    // Built from a new state, as s is read-only by now and would hide both commands looked for.
    // Each entry pairs a command with a flag, and std::find compares both, so a command offered
    // with the other flag fails too.
    const auto offered = WTEmploymentOfferedCommands(state());
    EXPECT_NE(std::find(offered.begin(), offered.end(), std::pair<int, bool>{pmcemEdit, false}), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), std::pair<int, bool>{pmcemCloseEmployment, true}),
              offered.end());
}

} // namespace kl::test
