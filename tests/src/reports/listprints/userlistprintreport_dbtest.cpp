// The printed employee list on every test server (the users of
// listprints_testdb.h): the report model, the texts of its cells and groups,
// the filter line, and the anonymised list, read back with pdftotext.

#include "userlistprintreport.h"

#include "listprints_testdb.h"
#include "../engine/reportpdftools.h"

#include "kl_reportoutput.h"

#include <QTemporaryDir>

namespace kl::test {
namespace {

using namespace report;

// input() gets its rows from users(), printed() turns such an input into the text of a PDF, and
// lineOf() picks one line out of that text. Tests that only ask about the layout call
// KLBuildUserListReport() themselves and look at the report model, so they need neither Prepare()
// nor pdftotext.
class UserListReport : public ListPrintsDbTest {
protected:
    // The rows come sorted by last name, so employees with the same initial follow one another and
    // the grouping by alphabet gets one group for each letter. Users whose personnel number is 0
    // or less stay out of the list.
    std::shared_ptr<TKLExportRows> users()
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select u.user_nr, u.persnr, u.lastname, u.firstname, u.shortcut, u.nickname, u.active, "
                           "u.admin, u.securitylevel, u.loginmode, u.costcenter, u.applicationversion, "
                           "u.date_created, u.lastlogin from users u where u.persnr > 0 order by u.lastname"),
            {}, false, main);
        return KLExportRowsOfQuery(*q);
    }
    TKLUserListReportInput input(TKLUserListPrintGroup group = TKLUserListPrintGroup::None, bool anonymous = false)
    {
        TKLUserListReportInput in;
        in.options = KLUserListPrintReportOptions(QString());
        in.group = group;
        in.anonymous = anonymous;
        // The order here is the order on the page. Active and Admin come last on purpose: the
        // tests recognise the two states by the end of a printed line.
        in.columns = {TKLUserListPrintColumn::PersNr, TKLUserListPrintColumn::Lastname,
                      TKLUserListPrintColumn::Firstname, TKLUserListPrintColumn::Username,
                      TKLUserListPrintColumn::Active, TKLUserListPrintColumn::Admin};
        in.rows = users();
        return in;
    }
    // Checks with EXPECT because the ASSERT macros of googletest cannot be used in a function that
    // returns a value. An empty result tells the caller that pdftotext is not installed; the
    // engine is prepared even then, so its items can still be checked.
    QString printed(TKLReportEngine &engine, const TKLUserListReportInput &in)
    {
        QString error;
        EXPECT_TRUE(KLBuildUserListReport(engine, in, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return QString();
        // The directory and the PDF in it vanish when the function returns, so the text has to be
        // read before that.
        QTemporaryDir dir;
        TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("users.pdf"));
        EXPECT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
        return report::test::pdfPageText(pdf.fileName, 1, true);
    }
    // Searches the raw line but returns it with each run of blanks shrunk to one, so the width of
    // the columns does not matter to the caller. The first hit wins; without a hit the empty
    // string makes a following contains() or endsWith() check fail.
    static QString lineOf(const QString &text, const QString &part)
    {
        for (const QString &line : text.split(u'\n'))
            if (line.contains(part))
                return line.simplified();
        return QString();
    }
};

TEST_F(UserListReport, TheColumnsStandInTheTreesOrderAndTheGroupHeaderOnlyWhenGrouped)
{
    TKLReport report;
    TKLReportEngine engine(report);
    TKLUserListReportInput in = input();
    // The last name now precedes the personnel number in the list. The positions compared below
    // must follow that list and not an order fixed in the report.
    std::swap(in.columns[0], in.columns[1]);
    ASSERT_TRUE(KLBuildUserListReport(engine, in));
    EXPECT_LT(report.FindObject(QStringLiteral("memLastname"))->left, report.FindObject(QStringLiteral("memPersNr"))->left);
    EXPECT_TRUE(report.FindObject(QStringLiteral("memLabelPersNr")));
    // The cost center is in the rows read by users() but not among the chosen columns, so having
    // the data must not be enough to get a cell.
    EXPECT_FALSE(report.FindObject(QStringLiteral("memCostcenter")));
    // The band exists without a grouping too and is merely invisible, which is why the test asks
    // for the band first and for its visibility after that.
    const TKLBand *group = report.FindBand(QStringLiteral("GroupHeader1"));
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->visible);
    // The condition is the expression that decides which rows belong together. For "Albers" the
    // alphabet condition yields "A"; for Other it is the constant "true", the same for each row,
    // so the rows are never split.
    const struct {
        TKLUserListPrintGroup group;
        const char *condition;
    } cases[] = {{TKLUserListPrintGroup::Alphabet, "copy(<sqlquery.\"lastname\">,1,1)"},
                 {TKLUserListPrintGroup::Workgroup, "<sqlquery.\"workgroup_nr\">"},
                 {TKLUserListPrintGroup::Loginmode, "Trunc(<sqlquery.\"loginmode\">)"},
                 {TKLUserListPrintGroup::Other, "true"}};
    for (const auto &c : cases) {
        // A new report for each grouping, so that no band or condition of the case before is
        // found. The report has to be declared before its engine, because the engine works on that
        // very object.
        TKLReport r;
        TKLReportEngine e(r);
        ASSERT_TRUE(KLBuildUserListReport(e, input(c.group)));
        EXPECT_EQ(r.FindBand(QStringLiteral("GroupHeader1"))->condition, QString::fromLatin1(c.condition));
        EXPECT_TRUE(r.FindBand(QStringLiteral("GroupHeader1"))->visible);
    }
}

TEST_F(UserListReport, TheLinesShowTheStatesAndTheGroupsTheInitials)
{
    TKLReport report;
    TKLReportEngine engine(report);
    TKLUserListReportInput in = input(TKLUserListPrintGroup::Alphabet);
    // The filter line is only text handed to the report. It does not filter the rows: Albers and
    // Conrad are expected below although the line says "Name = Br".
    in.filterLine = KLUserListPrintFilterLine({QStringLiteral("Br"), true, QStringLiteral("Vertrieb"), {}, {}});
    const QString text = printed(engine, in);
    QStringList groups;
    // Read from the prepared items and not from the PDF, so the groups are checked even where
    // pdftotext is missing.
    for (const TKLPreparedItem &item : engine.Prepared().pages.first().items)
        if (item.objectName == QLatin1String("memGroup"))
            groups << item.text;
    // Albers, Brandt and Conrad have three different initials, so there are three groups with one
    // employee in each.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text.contains(QStringLiteral("Mitarbeiterliste"))) << text.toStdString();
    // (pdftotext sets the blanks around the bars as one)
    EXPECT_TRUE(lineOf(text, QStringLiteral("Name = Br")).contains(QStringLiteral("Name = Br | Nur Inaktive | Arbeitsgruppe = Vertrieb")))
        << text.toStdString();
    // Carla is inactive, Anna an administrator
    EXPECT_TRUE(lineOf(text, QStringLiteral("Conrad")).endsWith(QStringLiteral("(inaktiv) N"))) << text.toStdString();
    // The last two cells are Active and Admin: the first "J" says that Anna is active, the second
    // that she is an administrator.
    EXPECT_TRUE(lineOf(text, QStringLiteral("Albers")).endsWith(QStringLiteral("J J"))) << text.toStdString();
    // The line is looked up by the last name, so the number has to stand in Bernd's own row and
    // not just somewhere on the page.
    EXPECT_TRUE(lineOf(text, QStringLiteral("Brandt")).contains(QStringLiteral("4712"))) << text.toStdString();
}

TEST_F(UserListReport, TheGroupingsByAccessModeDepartmentAndSiteNameEachGroupOverItsEmployees)
{
    // Anna and Carla work in "Vertrieb" at "Nord", Bernd in "Lager" at "Süd";
    // Anna and Carla record project time only, Bernd work time only
    const QString nord = lpKey(6, 1), sued = lpKey(6, 2), sales = lpKey(6, 3), store = lpKey(6, 4);
    // Goes into the holiday calendar and the two week model columns of the employments, which the
    // query of this test does not read.
    const QString none = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    const QString site = QStringLiteral("insert into companysites (companysite_nr, sitename, active) values (?, ?, 1)");
    // Sites first, then departments, then employments, since each of these rows names keys of the
    // ones inserted before.
    exec(site, {nord, QStringLiteral("Nord")});
    exec(site, {sued, QString::fromUtf8("Süd")});
    const QString department = QStringLiteral(
        "insert into departments (department_nr, departmentname, companysite_nr, active) values (?, ?, ?, 1)");
    exec(department, {sales, QStringLiteral("Vertrieb"), nord});
    exec(department, {store, QStringLiteral("Lager"), sued});
    const QString employment = QStringLiteral(
        "insert into employments (employment_nr, user_nr, date_start, department_nr, companysite_nr, "
        "holidaycalendar_nr, workmodelweek_nr, shortworkmodelweek_nr, employmenttype, shiftmode, supervisormode, "
        "vacationdaysentitlement) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 25)");
    const struct {
        QString user, department, site;
        int accessmode;
    } staff[] = {{kLpAnna, sales, nord, 1}, {kLpBernd, store, sued, 2}, {kLpCarla, sales, nord, 1}};
    // The employments get the numbers 10 to 12, apart from 1 to 4, which the sites and departments
    // use in the same key range.
    int n = 10;
    for (const auto &e : staff) {
        exec(employment, {lpKey(6, n++), e.user, localAt(2024, 1, 1), e.department, e.site, none, none, none});
        exec(QStringLiteral("update users set accessmode = ? where user_nr = ?"), {e.accessmode, e.user});
    }
    // Stops here if the set-up has reported a failure; otherwise missing rows would show up below
    // as wrong groups.
    ASSERT_FALSE(HasFailure());

    // captions and members run in parallel: members[g] are the employees expected under
    // captions[g].
    const struct {
        TKLUserListPrintGroup group;
        // The group's own fields must lead the sort order, with the last name after them. Sorted
        // by last name alone, the access modes would come as 1, 2, 1 and "Nur Projektzeit" would
        // head two groups instead of one.
        const char *order;
        QStringList captions;
        QList<QStringList> members;   // the last names under each caption
    } cases[] = {
        {TKLUserListPrintGroup::Accessmode, "u.accessmode, u.lastname",
         {QStringLiteral("Nur Projektzeit"), QStringLiteral("Nur Arbeitszeit")},
         {{QStringLiteral("Albers"), QStringLiteral("Conrad")}, {QStringLiteral("Brandt")}}},
        {TKLUserListPrintGroup::Department, "cs.sitename, dep.departmentname, em.department_nr, u.lastname",
         {QString::fromUtf8("Nord » Vertrieb"), QString::fromUtf8("Süd » Lager")},
         {{QStringLiteral("Albers"), QStringLiteral("Conrad")}, {QStringLiteral("Brandt")}}},
        {TKLUserListPrintGroup::Companysite, "cs.sitename, em.companysite_nr, u.lastname",
         {QStringLiteral("Nord"), QString::fromUtf8("Süd")},
         {{QStringLiteral("Albers"), QStringLiteral("Conrad")}, {QStringLiteral("Brandt")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        TKLReport report;
        TKLReportEngine engine(report);
        TKLUserListReportInput in = input(c.group);
        in.accessmodeWithOnly = true;
        // The joins keep only users with an employment that has both a site and a department. The
        // sort order is added as text because a column list cannot be bound as a parameter; it
        // comes from the table above.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select u.user_nr, u.persnr, u.lastname, u.firstname, u.shortcut, u.active, u.admin, "
                           "u.accessmode, cs.sitename, dep.departmentname, em.companysite_nr, em.department_nr "
                           "from users u, employments em, companysites cs, departments dep where em.user_nr = "
                           "u.user_nr and cs.companysite_nr = em.companysite_nr and dep.department_nr = "
                           "em.department_nr and u.persnr > 0 order by ")
                + QString::fromLatin1(c.order),
            {}, false, main);
        // Replaces the rows input() has loaded through users(), which lack the access mode, site
        // and department these groupings need.
        in.rows = KLExportRowsOfQuery(*q);
        const QString text = printed(engine, in);
        QStringList groups;
        for (const TKLPreparedItem &item : engine.Prepared().pages.first().items)
            if (item.objectName == QLatin1String("memGroup"))
                groups << item.text;
        EXPECT_EQ(groups, c.captions);
        if (text.isEmpty())
            continue;   // pdftotext is not installed
        // each caption stands on a line of its own, above its employees and below the previous group
        QStringList lines;
        for (const QString &line : text.split(u'\n'))
            lines << line.simplified();
        // Index of the first line with the text, or -1. A name that was not printed fails the
        // range check below, because -1 is never greater than the line of a caption.
        const auto lineWith = [&lines](const QString &part) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].contains(part))
                    return i;
            return -1;
        };
        // The line number of each caption. indexOf() compares whole lines, so "Nord" does not
        // match a longer line that merely contains it; a caption not found gives -1 and fails the
        // first check of the loop.
        QList<int> at;
        for (const QString &caption : c.captions)
            at << int(lines.indexOf(caption));
        // The number of lines closes the list, so at[g + 1] exists for the last group as well: two
        // captions give three entries.
        at << int(lines.size());
        for (int g = 0; g < c.captions.size(); ++g) {
            // The first caption may not be the top line of the page, and each later one must stand
            // below the one before it.
            EXPECT_GT(at[g], g == 0 ? 0 : at[g - 1]) << c.captions[g].toStdString() << "\n" << text.toStdString();
            for (const QString &name : c.members[g]) {
                const int row = lineWith(name);
                EXPECT_TRUE(row > at[g] && row < at[g + 1]) << name.toStdString() << "\n" << text.toStdString();
            }
        }
    }
}

TEST_F(UserListReport, AnonymisedNoNameOrPersonnelNumberIsPrinted)
{
    TKLReport report;
    TKLReportEngine engine(report);
    const QString text = printed(engine, input(TKLUserListPrintGroup::None, true));
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // One "xxxx" for each of the three employees. QString::count() also counts overlapping hits,
    // so a run of five x would count twice and fail the test.
    EXPECT_EQ(text.count(QStringLiteral("xxxx")), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nachname "))) << text.toStdString();
    // First names, last names, user names and personnel numbers of the three employees. The search
    // is case-sensitive, hence "Anna" and "ANNA" are both listed.
    for (const char *secret : {"Anna", "Albers", "ANNA", "Bernd", "Brandt", "BERND", "Carla", "Conrad", "CARLA",
                               "4711", "4712", "4713"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(secret))) << secret << "\n" << text.toStdString();
}

TEST_F(UserListReport, TheFilterLineJoinsTheFiltersSet)
{
    // Filters left empty, and a flag that is false, add neither text nor a bar. With two filters
    // set, the bar between them has two blanks on either side; with none set the line is empty.
    const struct {
        TKLUserListPrintFilters filters;
        QString line;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("mei"), false, {}, {}, {}}, QStringLiteral("Name = mei")},
        {{{}, false, {}, QStringLiteral("Admins"), QStringLiteral("Web")},
         QStringLiteral("Rechtegruppe = Admins  |  Projekt = Web")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLUserListPrintFilterLine(c.filters), c.line);
    TKLReport report;
    TKLReportEngine engine(report);
    TKLUserListReportInput in = input();
    // A row set without rows, not a null pointer: building the report then answers false instead
    // of giving a list with nothing in it.
    in.rows = std::make_shared<TKLExportRows>();
    EXPECT_FALSE(KLBuildUserListReport(engine, in));
}

} // namespace
} // namespace kl::test
