// The printed project list's data without a database: the minute totals of
// projects, main projects, clients and groups written into the rows, the
// switches from the options, the group field and the narrowing condition
// with its bound values.

#include "projectlistprint.h"

#include "kl_qstringprint.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>

#include <gtest/gtest.h>

namespace kl {
namespace {

// The keys are brace-wrapped GUID texts, the form in which the restriction test further down also
// expects keys to be accepted. kMe is the user passed to the totals as the current one; kOther and
// kThird exist so that minutes of other users can be told apart from his.
const QString kClientA = QStringLiteral("{A0000000-0000-4000-8000-000000000001}");
const QString kClientB = QStringLiteral("{A0000000-0000-4000-8000-000000000002}");
const QString kMe = QStringLiteral("{B0000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{B0000000-0000-4000-8000-000000000002}");
const QString kThird = QStringLiteral("{B0000000-0000-4000-8000-000000000003}");
// Pads n with zeros to the twelve digits of the last key block, so project(7) ends in 000000000007
// and the text keeps the length of a real key.
QString project(int n) { return QStringLiteral("{C0000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// One project row in the order in which the tests fill it by position, so a member inserted in the
// middle would shift the values of the lists below. The defaults describe a project that counts:
// time account 1 and account mode 2. A row whose project_nr equals its parent_nr is a main project
// or a project standing alone.
struct TRow {
    QString project_nr, parent_nr, client_nr;
    int timeaccount = 1, accountmode = 2;
    int needed = 0, neededUser = 0, estimated = 0;
    QDate start{}, end{};
    QString assigned{};
    QString state = QStringLiteral("0");
};

// A date that is not set becomes an invalid QVariant, the NULL of a database row; a valid one
// becomes midnight of that day, because the date fields are declared as QDateTime.
QVariant dateValue(const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// The rows as the list's statement gives them, with the print's fields.
TKLExportRows rowsOf(const QList<TRow> &list, bool withAssigned)
{
    TKLExportRows rows;
    // The order here has to match the value list built for each row below. assigneduser_nr stands
    // last so that leaving it out does not move another column.
    const QList<QPair<const char *, int>> fields{
        {"project_nr", QMetaType::QString},   {"parent_project_nr", QMetaType::QString},
        {"client_nr", QMetaType::QString},    {"timeaccount", QMetaType::Int},
        {"accountmode", QMetaType::Int},      {"minutesneeded", QMetaType::Int},
        {"minutesneededuser", QMetaType::Int}, {"minutesestimated", QMetaType::Int},
        {"startdate", QMetaType::QDateTime},  {"enddate", QMetaType::QDateTime},
        {"state", QMetaType::QString},        {"assigneduser_nr", QMetaType::QString}};
    for (const auto &f : fields)
        if (withAssigned || QLatin1String(f.first) != QLatin1String("assigneduser_nr"))
            rows.AddField(QString::fromLatin1(f.first), f.second);
    // The print's own fields come after those of the statement. The rows added below carry values
    // for the statement's fields only, so the totals start without a value.
    KLProjectPrintAddFields(rows);
    for (const TRow &r : list) {
        QVariantList v{r.project_nr, r.parent_nr, r.client_nr, r.timeaccount, r.accountmode, r.needed,
                       r.neededUser, r.estimated, dateValue(r.start), dateValue(r.end), r.state};
        if (withAssigned)
            v << r.assigned;
        rows.AddRow(v);
    }
    return rows;
}

// Reads a cell by its field name. An empty cell also yields 0 through toInt, so an expected 0 does
// not tell a computed zero from a field that was never filled.
int intOf(const TKLExportRows &rows, int row, const char *field)
{
    return rows.At(row, rows.FindField(QString::fromLatin1(field))).toInt();
}
// An empty cell gives an invalid QDate here, which differs from each real date the tests compare
// with.
QDate dateOf(const TKLExportRows &rows, int row, const char *field)
{
    return rows.At(row, rows.FindField(QString::fromLatin1(field))).toDateTime().date();
}

// Main project "Web" 30 min (01.04.-30.04.2024) with subprojects of 45 min
// (10.03.-20.04.) and 15 min (05.04.-31.05.), all counting, then a project
// of client B.
QList<TRow> webRows()
{
    // Rows 0 to 2 are the Web project, row 3 stands alone without dates. Project 2 has no estimate
    // on purpose: it separates the time of all projects from the time of those with an estimate.
    return {
        {project(1), project(1), kClientA, 1, 2, 30, 30, 100, {2024, 4, 1}, {2024, 4, 30}},
        {project(2), project(1), kClientA, 1, 2, 45, 45, 0, {2024, 3, 10}, {2024, 4, 20}},
        {project(3), project(1), kClientA, 1, 2, 15, 15, 20, {2024, 4, 5}, {2024, 5, 31}},
        {project(4), project(4), kClientB, 1, 2, 50, 50, 60},
    };
}

TEST(ProjectListPrintTotals, AMainProjectRowShowsTheSumOfItsSubprojectsAndTheirWidestDates)
{
    TKLExportRows rows = rowsOf(webRows(), false);
    // The braces hold the group field (empty for no grouping), whether users are shown, and the
    // current user's key. The totals are written into the rows passed in.
    KLProjectPrintComputeTotals(rows, {QString(), false, kMe});
    // the main project's row
    EXPECT_EQ(intOf(rows, 0, "minutesneededtotal"), 90);
    // The main project's own row is not counted: three Web rows give 2 subprojects.
    EXPECT_EQ(intOf(rows, 0, "subprojectcount"), 2);
    EXPECT_TRUE(rows.At(0, rows.FindField(QStringLiteral("ismainproject"))).toBool());
    // The start comes from project 2 and the end from project 3, so both bounds lie outside the
    // main project's own 01.04. to 30.04.
    EXPECT_EQ(dateOf(rows, 0, "startdate"), QDate(2024, 3, 10));
    EXPECT_EQ(dateOf(rows, 0, "enddate"), QDate(2024, 5, 31));
    // its estimate is the sum of the estimates, its time with estimate only
    // that of the projects with one
    EXPECT_EQ(intOf(rows, 0, "minutesestimated"), 120);
    // 30 + 15 = 45; the 45 minutes of project 2 are left out because its estimate is 0. The equal
    // figure is a coincidence of the test data. The estimate above is 100 + 0 + 20 = 120.
    EXPECT_EQ(intOf(rows, 0, "minutesneededtotalwithestimate"), 45);
    // the subprojects show their own minutes, the main project's totals as parent
    const struct {
        // Row 3 is its own parent, so its parent total is its own 50, yet it is not flagged as a
        // main project because no subproject hangs below it.
        int row, own, parent;
        bool main;
    } cases[] = {{1, 45, 90, false}, {2, 15, 90, false}, {3, 50, 50, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(intOf(rows, c.row, "minutesneededtotal"), c.own) << c.row;
        EXPECT_EQ(intOf(rows, c.row, "minutesneededtotalparentproject"), c.parent) << c.row;
        EXPECT_EQ(rows.At(c.row, rows.FindField(QStringLiteral("ismainproject"))).toBool(), c.main) << c.row;
    }
    // the subprojects keep their own dates
    EXPECT_EQ(dateOf(rows, 1, "startdate"), QDate(2024, 3, 10));
    EXPECT_EQ(dateOf(rows, 2, "enddate"), QDate(2024, 5, 31));
    // the clients' sums
    EXPECT_EQ(intOf(rows, 2, "minutesneededtotalclient"), 90);
    // The client's sums are built from the projects' own values, 30 + 45 + 15 and 100 + 0 + 20.
    // Adding the main project's displayed 90 to its subprojects would count their minutes twice.
    EXPECT_EQ(intOf(rows, 2, "minutesestimatedclient"), 120);
    EXPECT_EQ(intOf(rows, 3, "minutesneededtotalclient"), 50);
}

TEST(ProjectListPrintTotals, AProjectThatDoesNotCountShowsItsOwnMinutesButAddsNothingAbove)
{
    // a subproject without time account (and one of account mode 0) books 20 minutes
    for (const auto &[timeaccount, accountmode] : {std::pair{0, 2}, std::pair{1, 0}}) {
        QList<TRow> list = webRows();
        // Index 3 keeps the new row beside the other Web rows and ahead of client B, whose project
        // moves to row 4. Rows 0 and 3 are therefore the ones to look at afterwards.
        list.insert(3, {project(5), project(1), kClientA, timeaccount, accountmode, 20, 20, 0});
        TKLExportRows rows = rowsOf(list, false);
        KLProjectPrintComputeTotals(rows, {QString(), false, kMe});
        EXPECT_EQ(intOf(rows, 3, "minutesneededtotal"), 20) << timeaccount << accountmode;
        // Still 30 + 45 + 15 = 90 and not 110: either a time account of 0 or an account mode of 0
        // is enough to keep the 20 minutes out of the main project and, below, out of the client.
        EXPECT_EQ(intOf(rows, 0, "minutesneededtotal"), 90) << timeaccount << accountmode;
        EXPECT_EQ(intOf(rows, 3, "minutesneededtotalparentproject"), 90);
        EXPECT_EQ(intOf(rows, 3, "minutesneededtotalclient"), 90);
        // it still counts as a subproject
        EXPECT_EQ(intOf(rows, 0, "subprojectcount"), 3);
    }
    // a project of its own (no subprojects) that does not count still shows its minutes
    TKLExportRows alone = rowsOf({{project(6), project(6), kClientB, 0, 2, 20, 20, 30},
                                  {project(7), project(7), kClientB, 1, 2, 10, 10, 0}},
                                 false);
    KLProjectPrintComputeTotals(alone, {QString(), false, kMe});
    EXPECT_EQ(intOf(alone, 0, "minutesneededtotal"), 20);
    EXPECT_EQ(intOf(alone, 0, "minutesestimated"), 30);
    // The row shows 20 minutes of its own, but the parent total takes in counting projects only,
    // and this project is its own parent, so 0 remains.
    EXPECT_EQ(intOf(alone, 0, "minutesneededtotalparentproject"), 0);
    // Client B gets the 10 minutes of project 7 alone, without the 20 of project 6.
    EXPECT_EQ(intOf(alone, 1, "minutesneededtotalclient"), 10);
}

TEST(ProjectListPrintTotals, WithUsersShownAProjectContributesTheMinutesOfItsAssignedUsers)
{
    // one row per project and assigned user: 10, 20 and 30 minutes; the
    // project itself books 99 (ignored while users are shown)
    const QList<TRow> list{
        {project(1), project(1), kClientA, 1, 2, 99, 10, 50, {}, {}, kMe},
        {project(1), project(1), kClientA, 1, 2, 99, 20, 50, {}, {}, kOther},
        {project(1), project(1), kClientA, 1, 2, 99, 30, 50, {}, {}, kThird},
        {project(2), project(2), kClientA, 1, 2, 7, 7, 0, {}, {}, kOther},
    };
    TKLExportRows rows = rowsOf(list, true);
    // With users shown, the per-user minutes are the source: 10 + 20 + 30 = 60 for project 1,
    // repeated on each of its three rows. The 99 stored on those rows is not used.
    KLProjectPrintComputeTotals(rows, {QString(), true, kMe});
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(intOf(rows, r, "minutesneededtotal"), 60) << r;
        // only the current user's row is his own
        EXPECT_EQ(intOf(rows, r, "minutesneededusertotal"), 10) << r;
        EXPECT_EQ(intOf(rows, r, "minutesneededtotalwithestimate"), 60) << r;
    }
    // 60 + 7 = 67: the project's total enters the client once, although it stands on three rows.
    EXPECT_EQ(intOf(rows, 3, "minutesneededtotalclient"), 67);
    // The 7 minutes of project 2 belong to kOther, so the current user's sum stays at 10.
    EXPECT_EQ(intOf(rows, 3, "minutesneededusertotalclient"), 10);
    // the estimate is counted once per project
    EXPECT_EQ(intOf(rows, 3, "minutesestimatedclient"), 50);

    // users not shown: the project's own minutes once
    TKLExportRows plain = rowsOf(list, true);
    KLProjectPrintComputeTotals(plain, {QString(), false, kMe});
    // The same three rows now stand for one project with 99 minutes, so the client has 106 and not
    // 3 * 99 + 7 = 304.
    EXPECT_EQ(intOf(plain, 3, "minutesneededtotalclient"), 99 + 7);
}

TEST(ProjectListPrintTotals, GroupsSumTheirOwnRunsOfRows)
{
    QList<TRow> list{
        {project(1), project(1), kClientA, 1, 2, 10, 10, 100},
        {project(2), project(2), kClientA, 1, 2, 20, 20, 0},
        {project(3), project(3), kClientB, 1, 2, 40, 40, 80},
    };
    // The state is set afterwards because it is the last member of TRow; filling it by position
    // would mean spelling out the dates and the assigned user as well.
    list[0].state = QStringLiteral("1");
    list[1].state = QStringLiteral("1");
    list[2].state = QStringLiteral("3");
    TKLExportRows rows = rowsOf(list, false);
    KLProjectPrintComputeTotals(rows, {QStringLiteral("state"), false, kMe});
    const struct {
        // States 1, 1 and 3 form two groups. The first sums 10 + 20 = 30 minutes, but only 10 of
        // them count with estimate, since project 2 has none. Each row of a group carries the same
        // group sums.
        int row, total, estimated, withEstimate;
    } cases[] = {{0, 30, 100, 10}, {1, 30, 100, 10}, {2, 40, 80, 40}};
    for (const auto &c : cases) {
        EXPECT_EQ(intOf(rows, c.row, "minutesneededtotalmaster"), c.total) << c.row;
        EXPECT_EQ(intOf(rows, c.row, "minutesestimatedmaster"), c.estimated) << c.row;
        EXPECT_EQ(intOf(rows, c.row, "minutesneededtotalwithestimatemaster"), c.withEstimate) << c.row;
    }
    // without grouping the group fields stay 0
    TKLExportRows plain = rowsOf(list, false);
    KLProjectPrintComputeTotals(plain, {QString(), false, kMe});
    EXPECT_EQ(intOf(plain, 0, "minutesneededtotalmaster"), 0);
}

TEST(ProjectListPrintTotals, GroupedByProgressTheRowsGoByGroupAndKeepTheirProjectsTotals)
{
    // Web: 30 of 100, Design 45 without estimate, Hosting 15 of 20; another client's 50 of 60
    TKLExportRows rows = rowsOf(webRows(), false);
    // With this group field the call also reorders the rows, so from here on a row number no
    // longer matches the position in webRows.
    KLProjectPrintComputeTotals(rows, {QStringLiteral("progresstargetgroup"), false, kMe});
    const int group = rows.FindField(QStringLiteral("progresstargetgroup"));
    const int key = rows.FindField(QStringLiteral("project_nr"));
    // The group is the used share rounded down to tens: 50 of 60 is 83 % and gives 80, 15 of 20 is
    // 75 % and gives 70. A project without estimate gets -1, which places it last in the
    // descending order.
    QList<QPair<QString, int>> order;
    for (int r = 0; r < rows.RecordCount(); ++r)
        order.append({rows.At(r, key).toString(), rows.At(r, group).toInt()});
    // most used first, the one without estimate last
    EXPECT_EQ(order, (QList<QPair<QString, int>>{{project(4), 80}, {project(3), 70}, {project(1), 30}, {project(2), -1}}));
    // the main project keeps the totals over its subprojects although they stand apart
    EXPECT_EQ(intOf(rows, 2, "minutesneededtotalparentproject"), 90);
    // Row 2 is project 1 after the reordering. Its subprojects now stand at rows 1 and 3, so these
    // totals cannot come from a run of neighbouring rows.
    EXPECT_EQ(intOf(rows, 2, "subprojectcount"), 2);
    EXPECT_EQ(intOf(rows, 2, "minutesestimated"), 120);
    // each group sums its rows
    EXPECT_EQ(intOf(rows, 0, "minutesneededtotalmaster"), 50);
    // The group takes the main project's own 30 of 100, not the 90 of 120 it displays; its
    // subprojects are summed in the groups they fall into themselves.
    EXPECT_EQ(intOf(rows, 2, "minutesneededtotalmaster"), 30);
    EXPECT_EQ(intOf(rows, 2, "minutesestimatedmaster"), 100);
    EXPECT_EQ(intOf(rows, 3, "minutesneededtotalmaster"), 45);
    EXPECT_EQ(intOf(rows, 3, "minutesestimatedmaster"), 0);
}

TEST(ProjectListPrintTotals, NoRowsGiveNoTotals)
{
    TKLExportRows rows = rowsOf({}, false);
    // An empty list still has its fields, and computing over it has to return an empty result
    // rather than read a first row.
    EXPECT_TRUE(KLProjectPrintTotals(rows, {QString(), false, kMe}).isEmpty());
}

TEST(ProjectListPrintFields, TheNamePartsAreAddedOnlyWhenTheStatementHasNone)
{
    TKLExportRows rows;
    rows.AddField(QStringLiteral("project_nr"), QMetaType::QString);
    // One name part of the assigned user is enough to show that the statement delivers names for
    // him. The missing last name is then not added, while the parts of the second person in charge
    // are.
    rows.AddField(QStringLiteral("firstname_assigned"), QMetaType::QString);
    KLProjectPrintAddFields(rows);
    EXPECT_GE(rows.FindField(QStringLiteral("lastname_incharge2")), 0);
    EXPECT_GE(rows.FindField(QStringLiteral("minutesneededtotalwithestimatemaster")), 0);
    // FindField reports a missing field with a negative number, hence the comparisons with 0
    // instead of a fixed index.
    EXPECT_LT(rows.FindField(QStringLiteral("lastname_assigned")), 0);
}

TEST(ProjectListPrintOptions, TheSwitchesFollowTheAnswersAndTheInstallation)
{
    // Hiding needs a list that shows users and an installation with several. Then either answer is
    // enough: in the second line onlyMain alone hides them. In the fourth the answer is yes, but
    // the single user installation overrules it.
    const struct {
        bool singleUser, showsUsers, onlyMain, hideUsers;
        bool expectHide, offered;
    } cases[] = {
        {false, true, false, true, true, true},
        {false, true, true, false, true, true},   // only main projects hide users too
        {false, true, false, false, false, true},
        {true, true, false, true, false, false},  // single user: never
        {false, false, true, true, false, false}, // the list shows no users
    };
    for (const auto &c : cases) {
        TKLReportOptions o = KLProjectPrintReportOptions(QStringLiteral("Vorlage"), c.singleUser, c.showsUsers, true);
        EXPECT_EQ(o.reporttitle, QStringLiteral("Projektliste"));
        EXPECT_EQ(o.orientation, poLandscape);
        // An empty text at index 1 means the question is not offered. Its answer is set below all
        // the same, to prove that an unoffered question has no effect.
        EXPECT_EQ(!o.arrOptionalParameter[1].isEmpty(), c.offered);
        // Answers are matched to questions by index: 0 for main projects only, 1 for hiding the
        // users.
        o.arrOptionalParameterValue[0] = TVariant::fromBoolean(c.onlyMain);
        o.arrOptionalParameterValue[1] = TVariant::fromBoolean(c.hideUsers);
        const TKLProjectPrintSwitches s = KLProjectPrintSwitchesOf(o, c.singleUser, c.showsUsers);
        EXPECT_EQ(s.hideUsers, c.expectHide) << c.singleUser << c.showsUsers << c.onlyMain << c.hideUsers;
        EXPECT_EQ(s.onlyMainProjects, c.onlyMain);
        // No answer is set for client ids and colours here, so both come from the defaults the
        // options were created with.
        EXPECT_TRUE(s.showClientIds);
        EXPECT_TRUE(s.printColors);
    }
    EXPECT_TRUE(KLProjectPrintReportOptions(QString(), false, true, false).arrOptionalParameter[2].isEmpty());
}

TEST(ProjectListPrintGroups, EveryGroupingNamesItsColumn)
{
    // The empty name for klgbprNone is the same value the totals take as no grouping. The progress
    // target maps to the field whose name triggers the reordering tested above.
    const struct {
        TqvKLTreeProjectsGroupBy by;
        const char *field;
    } cases[] = {{klgbprNone, ""},
                 {klgbprUserInCharge, "lastname_incharge"},
                 {klgbprProgress, "progress"},
                 {klgbprProgress_target, "progresstargetgroup"},
                 {klgbprWorkgroup, "created_workgroup_nr"},
                 {klgbprPricetable, "pricetablegroup"},
                 {klgbprUserdef1, "userdefined1"},
                 {klgbprUserdef10, "userdefined10"}};
    for (const auto &c : cases)
        EXPECT_EQ(KLProjectPrintGroupField(c.by), QString::fromLatin1(c.field)) << int(c.by);
}

TEST(ProjectListPrintRows, TheSelectionOrAKeyNarrowsTheListThroughBoundValuesOnly)
{
    // A well-formed key with further SQL text behind it. It must reach neither the condition nor
    // the bound values.
    const QString injected = project(9) + QStringLiteral("') or 1=1 --");
    // Each case gives the selected nodes and the key, then the expected condition and its values
    // in binding order. Two or more usable project nodes make the selection decide; with fewer,
    // the key does. With neither, the condition stays empty and the whole list is printed.
    const struct {
        QList<TKLProjectPrintSelected> selected;
        QString key;
        QString condition;
        QStringList bound;
    } cases[] = {
        // two selected subprojects: they and the projects below them
        {{{ntSubProject, project(2)}, {ntSubProject, project(3)}},
         QString(),
         QStringLiteral("(p.project_nr in (:prsel0, :prsel1) or p.parent_project_nr in (:prselp0, :prselp1))"),
         {project(2), project(3), project(2), project(3)}},
        // group nodes and broken keys do not count: only group nodes, the whole list
        {{{ntClient, kClientA}, {ntMasterGroup, QString()}}, QString(), QString(), {}},
        {{{ntMainProject, project(1)}, {ntSubProject, project(2)}, {ntProject, injected}, {ntUser, project(7)}},
         QString(),
         QStringLiteral("(p.project_nr in (:prsel0, :prsel1) or p.parent_project_nr in (:prselp0, :prselp1))"),
         {project(1), project(2), project(1), project(2)}},
        // one project among the selected nodes: the key decides
        {{{ntProject, project(1)}, {ntClient, kClientA}},
         project(1),
         QStringLiteral("(p.project_nr = :prkey1 or p.parent_project_nr = :prkey2 or c.client_nr = :prkey3)"),
         {project(1), project(1), project(1)}},
        // one selected: the key narrows to the project, its subprojects or the client
        {{{ntProject, project(1)}},
         kClientA,
         QStringLiteral("(p.project_nr = :prkey1 or p.parent_project_nr = :prkey2 or c.client_nr = :prkey3)"),
         {kClientA, kClientA, kClientA}},
        {{}, QString(), QString(), {}},
        {{}, injected, QStringLiteral("(1 = 0)"), {}},
    };
    for (const auto &c : cases) {
        // A key that is not well-formed gives (1 = 0), so the list comes out empty instead of
        // complete.
        const TKLSQLCondition cond = KLProjectPrintRestriction(c.selected, c.key);
        EXPECT_EQ(cond.condition, c.condition) << c.key.toStdString();
        QStringList bound;
        // Each placeholder has a name of its own, so the same key is bound once per place: two
        // projects give four values, one key gives three.
        for (const auto &p : cond.params)
            bound << p.second.toString();
        EXPECT_EQ(bound, c.bound) << c.key.toStdString();
    }
    // The condition refers to the aliases p and c, which the statement has to define. It must be
    // inserted before the order by, which is why the end of the text is checked.
    QString sql = QStringLiteral("select p.* from projects p, clients c where c.client_nr = p.client_nr order by 1");
    TKLBoundValues params{{QStringLiteral("x"), 1}};
    KLProjectPrintApplyRestriction(sql, params, KLProjectPrintRestriction({}, kClientA));
    EXPECT_TRUE(sql.contains(QStringLiteral("c.client_nr = :prkey3")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("order by 1")));
    // The one value bound before stays, and the three for the key are added to it.
    EXPECT_EQ(params.size(), 4);
}

TEST(ProjectListPrintHeader, TheFileNameJoinsTheTextsThatAreSet)
{
    TKLProjectPrintHeader h;
    // With no text set the name is empty; with some set, the unset ones leave no extra underscore
    // behind.
    EXPECT_EQ(KLProjectPrintFileName(h), QString());
    h.client = QStringLiteral("Kunde [1]");
    h.user = QStringLiteral("Anna Albers");
    EXPECT_EQ(KLProjectPrintFileName(h), QStringLiteral("Kunde [1]_Anna Albers"));
}

} // namespace
} // namespace kl
