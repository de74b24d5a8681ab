// The project tree without a database: the five views a new user is given
// (once), the columns the rights never show (also from a saved view), the
// column chooser, the question when a column needs the list read again, and
// the statement built from the header.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_treesettings.h"
#include "kluserparams.h"
#include "chartcontrols.h"
#include "projectstree.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Feeds the project tree widget with rights, installation facts and stored settings and checks the
// columns, saved views and SQL text that come out. Settings are kept in an in-memory store, in a
// section named after the tree's GUID; saved view n has a section of its own with _n added. The
// tree reads them in Initialize(), so a test that stores column settings does it before calling
// tree(). Where a test starts a read, a hook takes the place of the reader and no row is fetched.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kTreeSection = QStringLiteral("TreeOptions_{3D6B2E81-5C47-4A9F-B1E3-7F20C8D94A56}");

// Every right of the columns, several users, project assignments, no workgroups.
TKLProjectsEnv everything()
{
    // What is not set here keeps its default, so a test starts from this env and changes the one
    // fact it is about.
    TKLProjectsEnv env;
    env.useProjectAssignments = true;
    env.pricetablesActive = true;
    env.telephonyModule = true;
    env.pricesVisible = env.viewEstimates = env.teamTotals = env.durationsVisible = env.viewCalls = true;
    env.viewWorkgroups = env.viewContacts = env.viewPricetables = env.startProject = true;
    return env;
}

class ProjectsTree : public ::testing::Test {
protected:
    // A tree over the env, initialised (its settings read).
    std::unique_ptr<TqvKLTreeProjects> tree(const TKLProjectsEnv &env,
                                            const TqvKLTreeProjectsOptionsExt &options = {klpoShowFooter})
    {
        auto t = std::make_unique<TqvKLTreeProjects>();
        t->EnvProvider = [env] { return env; };
        t->SetOptionsExt(options);
        // Offers every column, so that one missing later was taken away by the rights or the
        // options and not by this list.
        t->SetColumnsAvailable(TqvKLTreeProjectsColumns::all());
        // a visibility of its own: the default one is asked of the database
        t->SetVisibilitymode(klvmAll);
        // Options, env and visibility have to be set by now, because this call reads the stored
        // settings and makes the preset views.
        t->Initialize(0);
        return t;
    }
    QStringList savedNames() const
    {
        QStringList names;
        for (const TKLSavedView &v : KLSavedViews(QStringLiteral("{3D6B2E81-5C47-4A9F-B1E3-7F20C8D94A56}")))
            names << v.name;
        return names;
    }
    int stored(int slot, const char *key) const
    {
        // A missing key reads as -1, so it cannot pass for a stored 0, which some views are
        // expected to have. stored(2, "SortColumn") reads SortColumn in the section that ends in
        // _2.
        return KLReadUserParam(kTreeSection + u'_' + QString::number(slot), QLatin1String(key), -1).toInt();
    }

    ScopedCurrentUser user{kUser};
    // Has to stand before the scope that points to it, since members are destroyed in reverse
    // order.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectsTree, TheFirstReadOfANewUsersSettingsSavesExactlyFiveViewsAndLaterReadsNone)
{
    auto t = tree(everything());
    const QStringList names{QStringLiteral("Kritische Projekte [Zeitverbrauch]"),
                            QStringLiteral("Kommender Projektbeginn [Startdatum]"),
                            QStringLiteral("Kommendes Projektende [Enddatum]"),
                            QStringLiteral("Projekte mit hoher Priorität [Priorität]"),
                            QStringLiteral("Abgerechnete Projekte")};
    EXPECT_EQ(savedNames(), names);
    // each with its filters, grouping and sort column
    EXPECT_EQ(stored(1, "SortColumn"), 15);
    EXPECT_EQ(stored(1, "SortDirection"), 1);
    EXPECT_EQ(stored(1, "FilterStatus"), 0x3FF03);
    EXPECT_EQ(stored(2, "GroupBy"), int(klgbprStartDate));
    EXPECT_EQ(stored(2, "SortColumn"), 0);
    EXPECT_EQ(stored(4, "GroupBy"), int(klgbprPriority));
    EXPECT_EQ(stored(4, "FilterPriority"), 0x7);
    EXPECT_EQ(stored(5, "FilterStatus"), 0x20);
    EXPECT_EQ(stored(5, "FilterPriority"), 0);
    // The part before the semicolon tells whether the column is shown. What follows it is left out
    // of the comparison.
    EXPECT_EQ(KLReadUserParam(kTreeSection + QStringLiteral("_2"), QStringLiteral("Col9"), QString()).toString().left(2),
              QStringLiteral("1;"));
    // the list itself is back to a new list's filters
    EXPECT_EQ(t->Filter().GroupBy, klgbprNone);
    EXPECT_TRUE(t->Filter().FilterPriority.empty());
    // No state filter can be an empty set or the one entry klpsFilterAll; both let every state
    // through.
    EXPECT_TRUE(t->Filter().FilterStatus.empty() || t->Filter().FilterStatus == TFilterProjectStates{klpsFilterAll});

    // a view deleted afterwards is not made again
    ASSERT_TRUE(t->DeleteViewConfig(3));
    t->ReInitialize(0);
    // A second tree shares nothing with the first but the user and the store, so that the views
    // were already made has to be known from the stored settings. Five views less the deleted one
    // leaves four.
    auto again = tree(everything());
    EXPECT_EQ(savedNames().size(), 4);
    EXPECT_FALSE(savedNames().contains(names[2]));
}

TEST_F(ProjectsTree, NoViewsAreMadeWhenTheTreeDoesNotAskForThem)
{
    auto t = std::make_unique<TqvKLTreeProjects>();
    t->EnvProvider = [] { return everything(); };
    // Has to be switched off before Initialize(), which is where the views are made.
    t->SetOption(klopCreatePresetConfigs, false);
    t->SetVisibilitymode(klvmAll);
    t->Initialize(0);
    EXPECT_TRUE(savedNames().isEmpty());
}

TEST_F(ProjectsTree, WithoutPricesVisibleTheFlatRateAndUnitPriceStayHiddenAlsoFromASavedView)
{
    // Stored before the tree exists, so Initialize() finds all three columns marked as shown.
    KLWriteUserParam(kTreeSection, QStringLiteral("Col11"), QStringLiteral("1;80"));
    KLWriteUserParam(kTreeSection, QStringLiteral("Col12"), QStringLiteral("1;80"));
    KLWriteUserParam(kTreeSection, QStringLiteral("Col13"), QStringLiteral("1;80"));
    TKLProjectsEnv env = everything();
    env.pricesVisible = false;
    auto t = tree(env);
    EXPECT_FALSE(t->ColumnVisible(vtcFlatrate));
    EXPECT_FALSE(t->ColumnVisible(vtcPricePerBillingUnit));
    // The counter-check: the billing unit is no price and does appear, so the saved settings were
    // read and the two price columns are missing because of the right.
    EXPECT_TRUE(t->ColumnVisible(vtcBillingUnit));
    EXPECT_FALSE(t->ColumnsAvailable().contains(klpcFlatrate));
    for (int column : {int(vtcFlatrate), int(vtcPricePerBillingUnit)}) {
        // Starts as apNormal, so apHidden can only have been set by the call.
        TAddPopupItemType item = apNormal;
        t->pmAddHeaderPopupItem(nullptr, column, item);
        EXPECT_EQ(item, apHidden) << column;
    }
    // with the right the saved view shows them
    auto allowed = tree(everything());
    EXPECT_TRUE(allowed->ColumnVisible(vtcFlatrate));
    EXPECT_TRUE(allowed->ColumnVisible(vtcPricePerBillingUnit));
}

TEST_F(ProjectsTree, ASingleUserInstallationNeverShowsInChargeUsersTimeMainWorkgroupOrCancelledBy)
{
    for (int c : {8, 19, 24, 37})
        KLWriteUserParam(kTreeSection, QStringLiteral("Col%1").arg(c), QStringLiteral("1;120"));
    TKLProjectsEnv env = everything();
    env.singleUser = true;
    // With this option the column for who cancelled a project would otherwise be shown, so its
    // absence comes from the single-user installation.
    auto t = tree(env, {klpoShowStornierteProjectsOnly});
    for (int c : {int(vtcInCharge), int(vtcMinutesNeededUser), int(vtcStorniertVon), int(vtcMainworkgroup)})
        EXPECT_FALSE(t->ColumnVisible(c)) << c;
    // Checked apart from the visibility, because a hidden column that the chooser still offered
    // could be switched on again.
    for (int c : {int(vtcInCharge), int(vtcMinutesNeededUser), int(vtcSecurityLevel)}) {
        TAddPopupItemType item = apNormal;
        t->pmAddHeaderPopupItem(nullptr, c, item);
        EXPECT_EQ(item, apHidden) << c;
    }
}

TEST_F(ProjectsTree, ShowingOnlyCancelledProjectsTheChooserOffersNameNumberAndCancellation)
{
    auto t = tree(everything(), {klpoShowStornierteProjectsOnly});
    QList<int> normal, disabled;
    // Goes through every column and collects the normal and the disabled ones. Hidden ones are in
    // neither list, so the exact lists expected below also say that all the others are hidden.
    for (int c = 0; c < t->ColumnCount(); ++c) {
        TAddPopupItemType item = apNormal;
        t->pmAddHeaderPopupItem(nullptr, c, item);
        if (item == apNormal)
            normal << c;
        else if (item == apDisabled)
            disabled << c;
    }
    // The project name is in the chooser but disabled, so the user sees it and cannot switch it
    // off.
    EXPECT_EQ(disabled, (QList<int>{0}));
    EXPECT_EQ(normal, (QList<int>{3, 23, 24}));
    EXPECT_EQ(t->ColumnCaption(23), QStringLiteral("Gelöscht am"));
}

TEST_F(ProjectsTree, TheHeaderHasItsFortyOneColumnsWithTheStartStopColumnShownSecond)
{
    auto t = tree(everything(), {klpoCanStartStopProject});
    ASSERT_EQ(t->ColumnCount(), 41);
    EXPECT_EQ(t->ColumnCaption(0), QStringLiteral("Projektname"));
    EXPECT_EQ(t->ColumnCaption(20), QStringLiteral("Zeit benötigt (Team)"));
    EXPECT_EQ(t->ColumnCaption(40), QStringLiteral("Start/Stopp"));
    // Index and position differ: counted from 0, column 40 is the last of the 41 by index but
    // stands at position 1, right after the project name.
    EXPECT_EQ(t->ColumnPosition(40), 1);
    EXPECT_TRUE(t->ColumnVisible(40));
    EXPECT_EQ(t->SortColumn(), 0);
    EXPECT_EQ(t->Model()->column(7)->imageIndex, 105);
    EXPECT_TRUE(t->ColumnOptions(0) & coAllowFocus);
}

TEST_F(ProjectsTree, SwitchingOnTheContactAsksToReadAgainAndSwitchingOffAsksNothing)
{
    auto t = tree(everything());
    int asked = 0;
    // Counts the questions and answers no, so that no read is started.
    t->AskReread = [&asked] {
        ++asked;
        return false;
    };
    t->HeaderColumnChange(nullptr, vtcContactname, true);
    EXPECT_EQ(asked, 1);
    t->HeaderColumnChange(nullptr, vtcContactname, false);
    // The project type can be shown from the rows already read, so the count stays at 1. The
    // contact and the person in charge need further tables in the statement.
    t->HeaderColumnChange(nullptr, vtcProjecttype, true);
    EXPECT_EQ(asked, 1);
    t->HeaderColumnChange(nullptr, vtcInCharge, true);
    EXPECT_EQ(asked, 2);
}

TEST_F(ProjectsTree, TheStatementTakesTheHeadersSortColumnAndVisibleColumns)
{
    auto t = tree(everything());
    t->SessionProvider = [] {
        TKLProjectsSession s;
        s.builtInUser = true;
        s.allProjects = true;
        // With the cache the names would come from the program. Without it the statement has to
        // join the users table, which is checked below.
        s.useUsernameCache = false;
        s.viewContacts = true;
        return s;
    };
    t->SetColumnVisible(vtcContactname, true);
    t->SetColumnVisible(vtcInCharge, true);
    t->SetSortColumn(vtcProjectnumber);
    t->SetSortDirection(Qt::DescendingOrder);
    const TKLProjectsStatement st = t->Statement();
    // Compares the text of the statement including its blanks, so a change of spacing or aliases
    // in the builder fails here too.
    EXPECT_TRUE(st.sql.contains(QStringLiteral(", contacts ct , contacts ctc ")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral(", users uic , users uic2 ")));
    EXPECT_TRUE(st.sql.endsWith(QStringLiteral("order by p.projectnumber desc  ")) ||
                st.sql.contains(QStringLiteral("order by p.projectnumber desc")))
        << st.sql.toStdString();
    EXPECT_EQ(t->GetSQLSortOrder().trimmed(), QStringLiteral("p.projectnumber desc"));
}

TEST_F(ProjectsTree, TheRulesSeeTheAttachedChartAndTheMastersThatMayBeEdited)
{
    auto t = tree(everything(), {klpoMainprojectsOnly});
    EXPECT_FALSE(t->TreeState().chartAttached);
    // A child of the tree, but deleted by hand below to check that the tree lets go of a chart
    // that is destroyed first. Qt takes it out of its parent then, so it is not deleted twice.
    auto *chart = new TqvKLChart3D(t.get());
    t->SetChart(chart);
    t->CanEditMasterProject = false;
    t->SetSortColumn(vtcProgress_target);
    // A snapshot: later changes do not reach it, which is why TreeState() is called again after
    // the chart is deleted.
    TKLProjectsTreeState state = t->TreeState();
    EXPECT_TRUE(state.chartAttached);
    EXPECT_FALSE(state.CanEditMasterProject);
    EXPECT_TRUE(state.has(klpoMainprojectsOnly));
    EXPECT_EQ(state.filter.SortColumn, int(vtcProgress_target));
    EXPECT_EQ(state.selectedCount, 0);
    EXPECT_FALSE(state.focused.exists);
    delete chart;
    EXPECT_FALSE(t->TreeState().chartAttached);
}

TEST_F(ProjectsTree, ReadingHandsTheReaderTheStatementOfTheWholeListAndNoKey)
{
    auto t = tree(everything());
    t->View.FilterText = QStringLiteral("[alt]");
    int reads = 0;
    // set() returns the hook that was there before, which is put back after the reads. The new one
    // returns false, so Read() reports false and the tree stays empty.
    const auto previous = KLProjectsReadHook().set([&reads](TqvKLTreeProjects &, const TKLProjectsStatement &st,
                                                           const QString &key) {
        ++reads;
        EXPECT_TRUE(key.isEmpty());
        EXPECT_FALSE(st.sql.contains(QStringLiteral("p.project_nr = :pr_key")));
        return false;
    });
    // without a master key a list that does not show data without one reads nothing
    EXPECT_FALSE(t->Read(QStringLiteral("{7D000000-0000-4000-8000-0000000000AA}")));
    EXPECT_EQ(reads, 0);
    t->SetDisplayDataWithoutMaster(true);
    // The same master key as before now leads to a read, but of the whole list: the hook gets an
    // empty key and a statement without the condition on one project.
    EXPECT_FALSE(t->Read(QStringLiteral("{7D000000-0000-4000-8000-0000000000AA}")));
    KLProjectsReadHook().set(previous);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(t->TotalCount(), 0);
    // The statement is kept even though the reader delivered nothing.
    EXPECT_FALSE(t->LastStatement().sql.isEmpty());
    // Reading takes the leading bracket off the filter text and leaves the closing one: "[alt]"
    // becomes "alt]".
    EXPECT_EQ(t->View.FilterText, QStringLiteral("alt]"));
}

} // namespace
} // namespace kl::test
