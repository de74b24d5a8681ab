// The printed project list on every test server (the database of
// listprints_testdb.h): the report model the builder makes from the list's
// rows and columns, the looks its handlers give the lines, and the PDF read
// back with pdftotext.

#include "projectlistprintreport.h"

#include "listprints_testdb.h"
#include "../engine/reportpdftools.h"

#include "guidkeys.h"
#include "kl_reportoutput.h"
#include "projectsquery.h"
#include "timetexts.h"
#include "usernames.h"

#include <QTemporaryDir>

namespace kl::test {
namespace {

using namespace report;

// Takes a test from the database to the printed page. input() collects columns, rows and switches,
// printed() builds and prepares the report and reads its PDF back, onLine() finds a single text
// among the prepared items and lineOf() a line in the PDF's text. Most checks use the prepared
// items, so they also work where pdftotext is not installed.
class ProjectListReport : public ListPrintsDbTest {
protected:
    // The print data set of the whole list (users shown: one row per project and user).
    std::shared_ptr<TKLExportRows> rows(bool users, TqvKLTreeProjectsGroupBy groupBy = klgbprNone,
                                        TqvKLTreeProjectsGroupBy statementGroupBy = klgbprNone)
    {
        // A copy of the current session is changed, so the settings below stay within this call.
        TKLProjectsSession s = KLCurrentProjectsSession();
        s.userNr = kLpAnna;
        s.builtInUser = false;
        s.securityLevel = 2;
        s.allProjects = true;
        s.singleUser = false;
        s.useProjectAssignments = users;
        TKLProjectsFilter f;
        if (users)
            f.OptionsExt.include(klpoShowUsers);
        // The statement's grouping is a parameter of its own, apart from the grouping of the
        // totals, so a test can group the print and still get the rows of the ungrouped list.
        f.GroupBy = statementGroupBy;
        const TKLProjectsStatement st = KLBuildProjectsSQL(f, s);
        auto r = KLBuildProjectPrintDataset(st.sql, st.params, kLpAnna, main);
        // Works on the finished rows and has to run before they go to the report's builder. It
        // gets the grouping of the print, not that of the statement.
        KLProjectPrintComputeTotals(*r, {KLProjectPrintGroupField(groupBy), users, kLpAnna});
        return r;
    }
    // Each entry gives the column, its caption, whether it is visible and its position. The
    // project number is hidden but still takes position 2, so the visible positions have a gap.
    static QList<TKLProjectTreeColumn> treeColumns()
    {
        return {{vtcProjectname, QStringLiteral("Projekt"), true, 0},
                {vtcPriority, QStringLiteral("Priorität"), true, 1},
                {vtcProjectnumber, QStringLiteral("Projektnummer"), false, 2},
                {vtcMinutesEstimated, QStringLiteral("Geschätzt"), true, 3},
                {vtcMinutesNeededTotal, QStringLiteral("Zeit ben."), true, 4},
                {vtcProgress_target, QStringLiteral("Plan"), true, 5},
                {vtcBillingUnit, QStringLiteral("Takt"), true, 6},
                {vtcPricePerBillingUnit, QStringLiteral("Preis"), true, 7},
                {vtcMinutesNeededUser, QStringLiteral("Meine Zeit"), true, 8}};
    }
    // The same value of users goes into the options, the cells, the rows and the input itself; if
    // they differed, the report would be laid out for other rows than it gets.
    TKLProjectListReportInput input(bool users, const TKLProjectPrintSwitches &switches = {},
                                    TqvKLTreeProjectsGroupBy groupBy = klgbprNone,
                                    const QList<TKLProjectTreeColumn> &tree = treeColumns(),
                                    TqvKLTreeProjectsGroupBy statementGroupBy = klgbprNone)
    {
        TKLProjectListReportInput in;
        in.options = KLProjectPrintReportOptions(QString(), false, users, true);
        in.switches = switches;
        in.cells.groupBy = groupBy;
        in.cells.useProjectAssignments = users;
        // The day is fixed to that of the test database, so cells that depend on today do not
        // change with the calendar.
        in.cells.today = TDateTime::fromQDateTime(localAt(2024, 3, 14));
        in.listShowsUsers = users;
        in.currentUser_nr = kLpAnna;
        // Reads in.cells, so the grouping, the assignments and the day must be set before this
        // line.
        in.columns = KLProjectPrintColumns(tree, in.cells, true);
        in.rows = rows(users, groupBy, statementGroupBy);
        return in;
    }
    // The prepared report of the input, and its PDF's first page as pdftotext lays it out.
    QString printed(TKLReportEngine &engine, const TKLProjectListReportInput &in)
    {
        QString error;
        EXPECT_TRUE(KLBuildProjectListReport(engine, in, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return QString();
        // The directory and the PDF in it are deleted when the function ends; the text is read
        // before that.
        QTemporaryDir dir;
        TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("projects.pdf"));
        EXPECT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        return report::test::pdfPageText(pdf.fileName, 1, true);
    }
    // The prepared text of an object on the line whose project name is `project`.
    static const TKLPreparedItem *onLine(const TKLReportEngine &engine, const QString &project, const QString &object)
    {
        for (const TKLPreparedPage &page : engine.Prepared().pages)
            for (const TKLPreparedItem &name : page.items)
                if (name.objectName == QLatin1String("memProjectname") && name.text == project)
                    for (const TKLPreparedItem &item : page.items)
                        if (item.objectName == object && qAbs(item.rect.top() - name.rect.top()) < 1)
                            return &item;
        return nullptr;
    }
    // Compares only the beginning of the line, so the name of a main project could also find one
    // of its subprojects. Runs of spaces from the layout are reduced to one, so "60 min" can be
    // searched as written. Without a match the result is empty, which fails the caller's check.
    static QString lineOf(const QString &text, const QString &start)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.trimmed().startsWith(start))
                return line.simplified();
        return QString();
    }
};

TEST_F(ProjectListReport, TheModelFollowsTheTreesVisibleColumnsInTheirOrder)
{
    // The engine works on this report, so the report is declared first and destroyed last.
    TKLReport report;
    TKLReportEngine engine(report);
    // The model is complete after building; nothing is prepared here, as only bands and objects
    // are looked at.
    ASSERT_TRUE(KLBuildProjectListReport(engine, input(false)));
    // the client groups, one line per project, the users' lines
    ASSERT_TRUE(report.FindBand(QStringLiteral("ghClient")));
    EXPECT_EQ(report.FindBand(QStringLiteral("ghClient"))->condition, QStringLiteral("<sqlquery.\"clientname\">"));
    EXPECT_EQ(report.FindBand(QStringLiteral("ghProject"))->condition, QStringLiteral("<sqlquery.\"project_nr\">"));
    EXPECT_TRUE(report.FindBand(QStringLiteral("MasterData")));
    EXPECT_FALSE(report.FindBand(QStringLiteral("ghMaster")));
    // the hidden project number is not printed; the others stand in the tree's order
    EXPECT_FALSE(report.FindObject(QStringLiteral("memProjectnumber")));
    const QStringList order{QStringLiteral("memProjectname"), QStringLiteral("memPriority"),
                            QStringLiteral("memProjectMinutesEstimated"), QStringLiteral("memProjectMinutesNeeded"),
                            QStringLiteral("memProgressTarget"), QStringLiteral("memBillingUnit"),
                            QStringLiteral("memPricePerUnit")};
    // Starts below zero, so that a first column at the very left edge passes the comparison.
    double left = -1;
    for (const QString &name : order) {
        const TKLReportObject *o = report.FindObject(name);
        ASSERT_TRUE(o) << name.toStdString();
        EXPECT_GT(o->left, left) << name.toStdString();
        // The name without its first three letters gives the label's name: memPriority has the
        // header memLabelPriority.
        left = o->left;
        // every header text names its data text
        EXPECT_TRUE(report.FindObject(QStringLiteral("memLabel") + name.mid(3))) << name.toStdString();
    }
    // the sums of the client under the minute columns
    EXPECT_EQ(report.FindObject(QStringLiteral("memClientMinutesneeded"))->left,
              report.FindObject(QStringLiteral("memProjectMinutesNeeded"))->left);

    // the priority moved before the project's name moves in the report
    QList<TKLProjectTreeColumn> moved = treeColumns();
    // Only the positions are exchanged, the entries keep their places in the list. The test would
    // fail if the report took the order of the list instead of the positions.
    moved[0].position = 1;
    moved[1].position = 0;
    TKLReport again;
    TKLReportEngine second(again);
    ASSERT_TRUE(KLBuildProjectListReport(second, input(false, {}, klgbprNone, moved)));
    EXPECT_LT(again.FindObject(QStringLiteral("memPriority"))->left,
              again.FindObject(QStringLiteral("memProjectname"))->left);
}

TEST_F(ProjectListReport, TheLinesShowTheTotalsAndTheirLooks)
{
    TKLReport report;
    TKLReportEngine engine(report);
    // Has to come first, since onLine() looks into the pages this call prepares.
    const QString text = printed(engine, input(false));
    // the main project's line sums its subprojects
    const struct {
        QString project;
        // Web has 30 minutes of its own, and with 45 and 15 from its subprojects it prints 90. The
        // subprojects print just their own.
        int needed;
    } lines[] = {{QStringLiteral("Web"), 90}, {QStringLiteral("Web Design"), 45}, {QStringLiteral("Web Hosting"), 15}};
    for (const auto &l : lines) {
        const TKLPreparedItem *needed = onLine(engine, l.project, QStringLiteral("memProjectMinutesNeeded"));
        ASSERT_TRUE(needed) << l.project.toStdString();
        // Formatting the expected minutes with the same function keeps the check on the number and
        // off the way times are written.
        EXPECT_EQ(needed->text, KLMinutesToTimeString(l.needed)) << l.project.toStdString();
    }
    // account mode 0: grey minutes and no progress against plan
    EXPECT_EQ(onLine(engine, QStringLiteral("Team"), QStringLiteral("memProjectMinutesNeeded"))->font.color,
              QColor(0x80, 0x80, 0x80));
    // Web has account mode 2, the counterpart to the grey minutes of the team.
    EXPECT_EQ(onLine(engine, QStringLiteral("Web"), QStringLiteral("memProjectMinutesNeeded"))->font.color,
              QColor(Qt::black));
    // An item left out and an item with an empty text look the same on paper, so both are
    // accepted.
    const TKLPreparedItem *plan = onLine(engine, QStringLiteral("Team"), QStringLiteral("memProgressTarget"));
    EXPECT_TRUE(!plan || plan->text.isEmpty());
    // priorities below 3 are red, the others black
    EXPECT_EQ(onLine(engine, QStringLiteral("Web"), QStringLiteral("memPriority"))->font.color, QColor(Qt::red));
    // Web Hosting has priority 3, the first value that is no longer red; Web has 1.
    EXPECT_EQ(onLine(engine, QStringLiteral("Web Hosting"), QStringLiteral("memPriority"))->font.color,
              QColor(Qt::black));
    // billed at the user's rate in a multi-user installation: 60 minutes, no price
    EXPECT_EQ(onLine(engine, QStringLiteral("Web Hosting"), QStringLiteral("memBillingUnit"))->text,
              QStringLiteral("60 min"));
    // The row stores a price of 80, so an empty cell here means that the stored price was held
    // back.
    const TKLPreparedItem *price = onLine(engine, QStringLiteral("Web Hosting"), QStringLiteral("memPricePerUnit"));
    EXPECT_TRUE(!price || price->text.isEmpty());
    // The same stored unit of 15 as Web Hosting has, but here it is printed, as Web does not bill
    // at the user's rate.
    EXPECT_EQ(onLine(engine, QStringLiteral("Web"), QStringLiteral("memBillingUnit"))->text, QStringLiteral("15 min"));
    // the main project's own line is bold
    EXPECT_TRUE(onLine(engine, QStringLiteral("Web"), QStringLiteral("memProjectname"))->font.bold);
    EXPECT_FALSE(onLine(engine, QStringLiteral("Web Design"), QStringLiteral("memProjectname"))->font.bold);
    // Comes after the checks on the prepared items, so those have run in any case. Only the checks
    // of the PDF's text are skipped.
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(QStringLiteral("Projektliste"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kunde Eins [1]"))) << text.toStdString();
    EXPECT_TRUE(lineOf(text, QStringLiteral("Web Hosting")).contains(QStringLiteral("60 min"))) << text.toStdString();
}

TEST_F(ProjectListReport, OnlyMainProjectsPrintsTheirLinesWithTheTotalsOverTheirSubprojects)
{
    TKLReport report;
    TKLReportEngine engine(report);
    TKLProjectPrintSwitches only;
    // The switch goes to the report only. rows() does not know it, so the subprojects are still in
    // the data set and their minutes can count for the main project.
    only.onlyMainProjects = true;
    const QString text = printed(engine, input(false, only));
    EXPECT_FALSE(onLine(engine, QStringLiteral("Web Design"), QStringLiteral("memProjectname")));
    EXPECT_FALSE(onLine(engine, QStringLiteral("Web Hosting"), QStringLiteral("memProjectname")));
    ASSERT_TRUE(onLine(engine, QStringLiteral("Web"), QStringLiteral("memProjectMinutesNeeded")));
    // Again 30 + 45 + 15, although the lines with 45 and 15 are not printed.
    EXPECT_EQ(onLine(engine, QStringLiteral("Web"), QStringLiteral("memProjectMinutesNeeded"))->text,
              KLMinutesToTimeString(90));
    // The team is its own parent and so a main project, even without subprojects.
    EXPECT_TRUE(onLine(engine, QStringLiteral("Team"), QStringLiteral("memProjectname")));
    if (!text.isEmpty())
        EXPECT_FALSE(text.contains(QStringLiteral("Web Design"))) << text.toStdString();
}

TEST_F(ProjectListReport, GroupedByProgressAgainstPlanAProjectWithoutEstimateFallsIntoItsOwnGroup)
{
    TKLReport report;
    TKLReportEngine engine(report);
    // the rows of the list without its condition on the estimate, so that
    // projects without one are among them
    const TKLProjectListReportInput in = input(false, {}, klgbprProgress_target);
    const QString text = printed(engine, in);
    const TKLBand *group = report.FindBand(QStringLiteral("ghMaster"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->condition, QStringLiteral("<sqlquery.\"progresstargetgroup\">"));
    // the progress group never divides: no estimate gives -1
    const int column = in.rows->FindField(QStringLiteral("progresstargetgroup"));
    // Design is the one project with an estimate of 0. The comparison below works both ways: its
    // row must have -1, and no row of another project may have it.
    const int project = in.rows->FindField(QStringLiteral("project_nr"));
    for (int r = 0; r < in.rows->RecordCount(); ++r)
        EXPECT_EQ(in.rows->At(r, column).toInt() == -1, KLSameKey(in.rows->At(r, project).toString(), kLpDesign)) << r;
    // Hosting used 15 of 20 minutes, which is 75%, and is looked for under the caption with 70%:
    // the caption names the group, not the project's exact share.
    QStringList captions;
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items)
        if (item.objectName == QLatin1String("memGHMaster"))
            captions << item.text;
    EXPECT_TRUE(captions.contains(QStringLiteral("< keine Schätzung >"))) << captions.join(u'|').toStdString();
    // Hosting: 15 of 20 minutes
    EXPECT_TRUE(captions.contains(QStringLiteral("Zeitverbrauch: 70%"))) << captions.join(u'|').toStdString();
    if (!text.isEmpty())
        EXPECT_TRUE(text.contains(QStringLiteral("< keine Schätzung >"))) << text.toStdString();
}

// Grouped by price table, the group line names the table the projects bill
// from; projects without one print under "< ohne Preisliste >", never under
// an empty line.
TEST_F(ProjectListReport, GroupedByPriceTableTheGroupLineNamesTheTable)
{
    TKLReport report;
    TKLReportEngine engine(report);
    // Unlike in the test for progress, the statement is grouped too. The columns are given only
    // because the statement's grouping is the parameter behind them.
    const TKLProjectListReportInput in = input(false, {}, klgbprPricetable, treeColumns(), klgbprPricetable);
    const QString text = printed(engine, in);
    const TKLBand *group = report.FindBand(QStringLiteral("ghMaster"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->condition, QStringLiteral("<sqlquery.\"pricetablegroup\">"));
    // The whole list is compared below, not just searched, so a second group line or an empty one
    // would fail the test as well.
    QStringList captions;
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items)
        if (item.objectName == QLatin1String("memGHMaster"))
            captions << item.text;
    // none of the test projects has a table: one group over all of them
    EXPECT_EQ(captions, QStringList{QStringLiteral("< ohne Preisliste >")}) << captions.join(u'|').toStdString();
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("< ohne Preisliste >"))) << text.toStdString();
        // Checks that a project is printed below the group line, which alone would not show that
        // rows follow.
        EXPECT_TRUE(text.contains(QStringLiteral("Team"))) << text.toStdString();
    }
}

TEST_F(ProjectListReport, WithUsersShownEachUserHasALineBelowTheProject)
{
    TKLReport report;
    TKLReportEngine engine(report);
    // With users shown, the data set has a row for each project and user, so the team comes three
    // times and must still print one line with its total.
    const QString text = printed(engine, input(true));
    // the team's minutes: the three users' own
    EXPECT_EQ(onLine(engine, QStringLiteral("Team"), QStringLiteral("memProjectMinutesNeeded"))->text,
              KLMinutesToTimeString(60));
    // Only the team has assignments in the test database, which gives three user lines. Carla is
    // inactive and is printed all the same, as she has booked time.
    QStringList users;
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items)
        if (item.objectName == QLatin1String("memUsername"))
            users << item.text;
    EXPECT_EQ(users.size(), 3) << users.join(u'|').toStdString();
    // every user's line shows the user's minutes under the team's time, only
    // the current user's under his own time
    QStringList team, own;
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items) {
        if (item.objectName == QLatin1String("memUserMinutesneededTotal"))
            team << item.text;
        if (item.objectName == QLatin1String("memUserMinutesneeded"))
            own << item.text;
    }
    // The order is checked along with the values: Anna, Bernd, Carla.
    EXPECT_EQ(team, (QStringList{KLMinutesToTimeString(10), KLMinutesToTimeString(20), KLMinutesToTimeString(30)}));
    // Anna is the current user of the input, so her 10 minutes are the only entry.
    EXPECT_EQ(own, QStringList{KLMinutesToTimeString(10)});
    EXPECT_TRUE(report.FindObject(QStringLiteral("memLabelProjectMinutesNeeded")));
    if (!text.isEmpty())
        EXPECT_TRUE(text.contains(QStringLiteral("Zeit ben.(Team)"))) << text.toStdString();
    // hidden users: no user lines
    TKLReport hidden;
    TKLReportEngine other(hidden);
    TKLProjectPrintSwitches hide;
    // The rows still contain the users, as input() is called with true. Their lines have to be
    // left out by the report itself.
    hide.hideUsers = true;
    // Called for the prepared pages only; the text it returns is not needed.
    printed(other, input(true, hide));
    for (const TKLPreparedItem &item : other.Prepared().pages.first().items)
        EXPECT_NE(item.objectName, QStringLiteral("memUsername"));
}

// A main project that has subprojects prints its own employees below it, as
// the list shows them, and its subprojects theirs below each of them.
TEST_F(ProjectListReport, AMainProjectWithSubprojectsPrintsItsEmployees)
{
    const QString assign = QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, shortcut, "
                                          "minutesneeded, lastchange) values (?, ?, ?, 0, ?, :utcnow)");
    // Both rows must be inserted before input() is called, because that is where the list is read.
    // Their keys continue after the three assignments of the fixture.
    exec(assign, {lpKey(5, 4), kLpWeb, kLpBernd, 5});
    exec(assign, {lpKey(5, 5), kLpDesign, kLpCarla, 7});
    TKLReport report;
    TKLReportEngine engine(report);
    printed(engine, input(true));
    // the project and employee lines in the order they print
    QList<std::pair<double, QString>> lines;
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items) {
        if (item.objectName == QLatin1String("memProjectname"))
            lines.append({item.rect.top(), item.text});
        // The dash keeps employees apart from projects once both are in one list.
        if (item.objectName == QLatin1String("memUsername"))
            lines.append({item.rect.top(), QStringLiteral("- ") + item.text});
    }
    // Items are put in order by their height on the page, so the check does not depend on the
    // order in which the engine stores them. Items of equal height keep that order.
    std::stable_sort(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList order;
    for (const auto &[top, text] : lines)
        order << text;
    // The expected name comes from the program's own function, so the test does not fix how first
    // and last name are put together.
    const QString bernd = QStringLiteral("- ") + KLBuildUsername(QStringLiteral("Bernd"), QStringLiteral("Brandt"),
                                                                   QString(), QString(), 0, kLpBernd, true, false);
    const QString carla = QStringLiteral("- ") + KLBuildUsername(QStringLiteral("Carla"), QStringLiteral("Conrad"),
                                                                   QString(), QString(), 0, kLpCarla, true, false);
    // Matches whole entries, so this finds the main project and not "Web Design".
    const qsizetype web = order.indexOf(QStringLiteral("Web"));
    ASSERT_GE(web, 0) << order.join(u'|').toStdString();
    // Makes sure that there is a line after the project before it is read by index.
    ASSERT_LT(web + 1, order.size()) << order.join(u'|').toStdString();
    EXPECT_EQ(order[web + 1], bernd) << order.join(u'|').toStdString();
    const qsizetype design = order.indexOf(QStringLiteral("Web Design"));
    ASSERT_GE(design, 0) << order.join(u'|').toStdString();
    EXPECT_GT(design, web);
    // Here value() gives an empty text when Web Design is the last line, so the check fails
    // without reading past the end.
    EXPECT_EQ(order.value(design + 1), carla) << order.join(u'|').toStdString();
    // Once below Web, through the row added above, and once in the team.
    EXPECT_EQ(order.count(bernd), 2) << "Bernd also in the team " << order.join(u'|').toStdString();
}

TEST_F(ProjectListReport, NoRowsBuildNoReport)
{
    TKLReport report;
    TKLReportEngine engine(report);
    // The input is complete except for its rows, which are exchanged for an empty set, so nothing
    // else can be the reason for the refusal.
    TKLProjectListReportInput in = input(false);
    in.rows = std::make_shared<TKLExportRows>();
    QString error;
    EXPECT_FALSE(KLBuildProjectListReport(engine, in, &error));
    EXPECT_EQ(error, QStringLiteral("Keine Datenmenge für Druck vorhanden."));
    // The refusal must come before the first page is added; a report that was not built stays as
    // empty as it was.
    EXPECT_TRUE(report.pages().empty());
}

} // namespace
} // namespace kl::test
