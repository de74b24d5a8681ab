// The lists and charts of the project dialog's pages as their bindings read
// them, on every test server: the time entries of a main project with
// subprojects through the main project and of a plain project alone, the
// subprojects of a main project, the charts page's two charts over all dates
// (the fixture of chartfillers_testdb.h), and the items of a main project by
// the status of the panel (the fixture of projectitemsquery_testdb.h).

#include "../projectitemrules/projectitemsquery_testdb.h"
#include "../timerules/chartfillers_testdb.h"

#include "projecteditfieldrules.h"
#include "projecteditpagerules.h"
#include "projectitemsquery.h"
#include "projectsquery.h"
#include "projecttreetypes.h"
#include "rights.h"
#include "timestampsfilter.h"
#include "timestampsquery.h"
#include "timestampsreader.h"

#include <algorithm>

namespace kl::test {
namespace {

class ProjectEditPageBindingsDb : public ChartFillersDbTest {
protected:
    void SetUp() override
    {
        ChartFillersDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        namespace r = projecteditrights;
        KLGrantRightsForTest({KLRightAllTimes, r::TimestampView, r::TimestampEdit, r::ProjectItemsView,
                              r::ProjectEdit, r::PricesVisible});
    }

    static TKLProjectEditBindingInput bindingOf(const QString &project, bool mainWithSubprojects)
    {
        TKLProjectEditBindingInput in;
        in.Project_Nr = project;
        in.Client_Nr = kCfMueller;
        in.IsMainProjectWithSubprojects = mainWithSubprojects;
        in.CurrentUser_Nr = kCfAnna;
        in.MaySeeOthers = KLHasRightTimesOfOthers();
        return in;
    }

    // The numbers of the fixture's entries the filter reads, in order.
    std::vector<int> entriesOf(const TKLTimestampsFilter &filter)
    {
        std::vector<int> numbers;
        for (const TKLTimestampRow &row : KLReadTimestamps(KLBuildTimestampsSQL(filter, KLCurrentTimestampsSession())))
            for (int n = 1; n <= 10; ++n)
                if (row.times_nr.compare(cfEntry(n), Qt::CaseInsensitive) == 0)
                    numbers.push_back(n);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

TEST_F(ProjectEditPageBindingsDb, TheTimesOfAMainProjectWithSubprojectsComeThroughTheMainProject)
{
    const struct {
        QString project;
        bool mainWithSubprojects;
        TDateTime from, till;
        std::vector<int> entries;
    } cases[] = {
        // February and March: the main project's and its subproject's entries
        {kCfUmbau, true, day(2024, 3, 1), day(2024, 3, 31), {3}},
        {kCfUmbau, true, day(2024, 2, 1), day(2024, 3, 31), {1, 2, 3}},
        // a plain project: its own only
        {kCfBuero, false, day(2024, 3, 1), day(2024, 3, 31), {6}},
        {kCfBuero, false, day(2024, 2, 1), day(2024, 3, 31), {6}},
    };
    for (const auto &c : cases) {
        TKLProjectEditBindingInput in = bindingOf(c.project, c.mainWithSubprojects);
        in.DateFrom = c.from;
        in.DateTill = c.till;
        // the list of a new user: not grouped by employee, every entry the user may see
        TKLTimestampsFilter filter;
        filter.GroupByUser = false;
        filter.Visibilitymode = klvmAll;
        KLProjectEditBindTimesFilter(filter, KLProjectEditTimesBinding(in));
        EXPECT_EQ(entriesOf(filter), c.entries) << c.project.toStdString() << ' ' << c.from.days();
    }
}

TEST_F(ProjectEditPageBindingsDb, WithoutTheRightToSeeOthersOnlyTheOwnTimesAreRead)
{
    namespace r = projecteditrights;
    KLGrantRightsForTest({r::TimestampView, r::TimestampEdit});
    TKLProjectEditBindingInput in = bindingOf(kCfUmbau, true);
    ASSERT_FALSE(in.MaySeeOthers);
    in.PickedUser_Nr = kCfBernd;   // what the picker shows does not count
    in.DateFrom = day(2024, 3, 1);
    in.DateTill = day(2024, 3, 31);
    TKLTimestampsFilter filter;
    filter.GroupByUser = false;
    filter.Visibilitymode = klvmAll;
    KLProjectEditBindTimesFilter(filter, KLProjectEditTimesBinding(in));
    EXPECT_EQ(filter.FilterUser_Nr, kCfAnna);
    // Bernd's March entry stays out; Anna has none in March
    EXPECT_EQ(entriesOf(filter), std::vector<int>{});
    in.DateFrom = day(2024, 2, 1);
    KLProjectEditBindTimesFilter(filter, KLProjectEditTimesBinding(in));
    EXPECT_EQ(entriesOf(filter), (std::vector<int>{1, 2}));
}

TEST_F(ProjectEditPageBindingsDb, TheSubprojectListReadsTheProjectsUnderTheMainProject)
{
    // Anna is assigned to the subproject "Dach" and to "Büro", which is no subproject of "Umbau"
    const QString assign =
        QStringLiteral("insert into userprojects (userproject_nr, user_nr, project_nr) values (?, ?, ?)");
    exec(assign, {QStringLiteral("{86000000-0000-4000-8000-000000000001}"), kCfAnna, kCfDach});
    exec(assign, {QStringLiteral("{86000000-0000-4000-8000-000000000002}"), kCfAnna, kCfBuero});
    TKLProjectsFilter filter;
    KLProjectEditBindSubprojectsFilter(filter, KLProjectEditSubprojectsBinding(bindingOf(kCfUmbau, true)),
                                       KLProjectEditSubprojectsShowUsers(klvmOwn, true));
    EXPECT_FALSE(filter.OptionsExt.contains(klpoShowUsers));
    filter.Visibilitymode = klvmOwn;
    // the whole list, and the one project read again after a quick entry
    for (const QString &key : {QString(), kCfDach}) {
        const TKLProjectsStatement own = KLBuildProjectsSQL(filter, KLCurrentProjectsSession(), key);
        QStringList names;
        for (std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(own.sql, own.params, false); !q->Eof(); q->Next())
            names << q->FieldByName(QStringLiteral("projectname")).AsString();
        EXPECT_EQ(names, QStringList{QStringLiteral("Dach")}) << key.toStdString();
    }
}

TEST_F(ProjectEditPageBindingsDb, TheChartsPageShowsAllDatesOfTheProject)
{
    const TKLChartFillStatement month = KLBuildChartHoursByMonth(kCfMueller, kCfUmbau, QString(), 0, 0, klvmAll);
    EXPECT_EQ(run(month), (std::vector<TCfPoint>{{QStringLiteral("2/2024"), 1.5}, {QStringLiteral("3/2024"), 0.75}}));
    // the subproject chart in the mode of the own projects: Anna's hours only
    EXPECT_EQ(run(KLBuildChartHoursByMonth(kCfMueller, kCfUmbau, QString(), 0, 0, klvmOwn)),
              (std::vector<TCfPoint>{{QStringLiteral("2/2024"), 1.5}}));
    // the progress history in date order
    std::vector<double> progress;
    for (const TCfPoint &p : run(KLBuildChartProjectProgress(kCfUmbau, 0, 0)))
        progress.push_back(p.value);
    EXPECT_EQ(progress, (std::vector<double>{10, 40, 60}));
}

// The items list of a new user's dialog: the own items and those of nobody,
// sorted by name.
class ProjectEditItemsBindingDb : public ProjectItemsDbTest {
protected:
    QStringList namesOf(int status)
    {
        TKLProjectEditBindingInput in;
        in.Project_Nr = kPiHaus;
        in.Client_Nr = kPiMueller;
        in.CurrentUser_Nr = kPiAnna;
        in.StatusIndex = status;
        TKLProjectItemsFilter filter;
        filter.GroupBy = klgbpiNone;
        filter.GroupByCategory = false;
        filter.Visibilitymode = klvmOwn;
        filter.SortColumn = 0;
        KLProjectEditBindItemsFilter(filter, KLProjectEditItemsBinding(in));
        const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(filter, KLCurrentProjectItemsSession());
        QStringList names;
        for (std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(st.sql, st.params, false, main); !q->Eof(); q->Next())
            names << q->FieldByName(QStringLiteral("projectitemname")).AsString();
        return names;
    }
};

TEST_F(ProjectEditItemsBindingDb, TheStatusOfThePanelChoosesTheItemsOfTheProject)
{
    // "< Alle >": every live item of the project the user may see, not the other client's
    EXPECT_EQ(namesOf(0), (QStringList{QStringLiteral("Anfang"), QStringLiteral("April"), QStringLiteral("Archiv"),
                                       QStringLiteral("Nicht"), QStringLiteral("O'Neil"), QStringLiteral("Ohne")}));
    // "Offene": neither accounted, nor invoiced, nor unbillable
    EXPECT_EQ(namesOf(1), (QStringList{QStringLiteral("Anfang"), QStringLiteral("April"), QStringLiteral("O'Neil"),
                                       QStringLiteral("Ohne")}));
    // an index beyond the list stays within the known states
    EXPECT_EQ(namesOf(99), QStringList{QStringLiteral("Nicht")});
}

} // namespace
} // namespace kl::test
