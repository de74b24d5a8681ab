// The project items tree without a database: the view settings it reads (a
// section without its keys replaces the grouping of a new list, no settings
// at all keep it), the columns it never shows by rights and installation
// (also from a saved view) and what its column chooser offers, the chart
// button only with "Preise sichtbar", edit first hidden on the toolbar, and
// the currency filter offered when items in a foreign currency exist.

#include "chartcontrols.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_toolbuttons.h"
#include "kluserparams.h"
#include "projectitemstree.h"
#include "qvmeminifile.h"

#include <QToolBar>

#include <gtest/gtest.h>

#include <optional>

namespace kl::test {
namespace {

// Builds the tree on a plain form, feeds it rights and the foreign currency answer through
// provider callbacks, and checks which columns, buttons and filter options come out. One fixture
// leaves the user parameters null; the other puts an in-memory settings store behind them. A
// stored test writes its keys before it constructs the Tree helper, because that constructor ends
// in Initialize and the saved view has to be there by then. Later changes to the filter or the
// chart mode show on the toolbars and the chart pane after DisplayStatus.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}");
const QString kTreeSection = QStringLiteral("TreeOptions_{63B41327-B539-453E-8683-E966C7BF9F3B}");

TKLProjectItemsEnv withPrices()
{
    TKLProjectItemsEnv env;
    env.pricesVisible = env.itemNew = env.itemEdit = env.itemDelete = env.itemsView = true;
    // Two captions for the user fields: the first is plain, the second starts with an underscore,
    // which hides its column. The third field has no entry and so falls back to its default
    // caption.
    env.userfieldCaptions = {QStringLiteral("Kostenstelle"), QStringLiteral("_Alt")};
    return env;
}

TKLProjectItemsEnv withoutPrices()
{
    // Derived from withPrices(), so the price right is the sole difference when a test compares
    // the two.
    TKLProjectItemsEnv env = withPrices();
    env.pricesVisible = false;
    return env;
}

// A tree as a form places it: with its main and filter toolbar and a chart pane.
struct Tree {
    // The form is the parent of the toolbars, the chart and the tree and deletes them with itself,
    // so the raw pointers below need no delete.
    QWidget form;
    QToolBar *main = new QToolBar(&form);
    QToolBar *filter = new QToolBar(&form);
    TqvKLChart3D *chart = new TqvKLChart3D(&form);
    TqvKLTreeProjectItems *tree = new TqvKLTreeProjectItems(&form);
    int foreignAsked = 0;

    explicit Tree(const TKLProjectItemsEnv &env, bool foreignCurrency = false,
                  std::optional<TqvKLTreeProjectItemsColumns> columns = std::nullopt)
    {
        // Both providers are set before Initialize, so the set-up already sees the rights and the
        // currency answer of the test.
        tree->EnvProvider = [env] { return env; };
        tree->ForeignCurrencyProvider = [this, foreignCurrency](int) {
            ++foreignAsked;
            return foreignCurrency;
        };
        tree->SetVisibilitymode(klvmAll);
        tree->SetToolbar(main);
        tree->SetToolbarFilter(filter);
        tree->SetChart(chart);
        // Without a column set the tree keeps its own default; tests that check hiding pass all()
        // so that a missing column can't be explained by that default.
        if (columns)
            tree->SetColumnsAvailable(*columns);
        tree->Initialize(0);
    }
    // Collects the indexes of the visible columns in ascending order; the tests use these numbers,
    // for example 9 for a money column.
    QList<int> shownColumns() const
    {
        QList<int> out;
        for (int c = 0; c < tree->ColumnCount(); ++c)
            if (tree->ColumnVisible(c))
                out << c;
        return out;
    }
    // Calls the header menu's handler directly, without opening a menu. The item starts as
    // apNormal, so apHidden or apDisabled can come from nowhere but the handler.
    TAddPopupItemType chooser(int column) const
    {
        TAddPopupItemType item = apNormal;
        tree->pmAddHeaderPopupItem(nullptr, column, item);
        return item;
    }
};

class ProjectItemsTree : public ::testing::Test {
protected:
    ScopedCurrentUser user{kUser};
};

class ProjectItemsTreeStored : public ProjectItemsTree {
protected:
    // Declared before the scope that holds its address: members are destroyed in reverse order, so
    // the scope ends while the store still exists.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectItemsTreeStored, SettingsWithoutTheTreesKeysReplaceTheGroupingOfANewList)
{
    // The store is there but empty, which is not the same as no store: here the grouping falls to
    // none, while the next test keeps project and category.
    Tree t(withPrices());
    EXPECT_EQ(t.tree->GroupBy(), klgbpiNone);
    EXPECT_FALSE(t.tree->GroupByCategory());
    EXPECT_TRUE(t.tree->Filter().OpenTimesSumUpByUser);
}

TEST_F(ProjectItemsTree, WithoutAnySettingsTheGroupingOfANewListStays)
{
    // Guards the precondition: settings left in place by another test would turn this into the
    // empty-section case above.
    ASSERT_EQ(KLUserParams(), nullptr);
    Tree t(withPrices());
    EXPECT_EQ(t.tree->GroupBy(), klgbpiProject);
    EXPECT_TRUE(t.tree->GroupByCategory());
    EXPECT_FALSE(t.tree->Filter().OpenTimesSumUpByUser);
    EXPECT_EQ(t.tree->Filter().OpenTimesSumUpMode, klsurpProject);
}

TEST_F(ProjectItemsTreeStored, AStoredGroupingAndSumUpKeyOutOfRangeAreClamped)
{
    // Both numbers lie beyond the known values. They must end on a valid one instead of being cast
    // as they are: 12 gives klgbpiUserdef5 and 20 gives klsurpWorkprocess.
    KLWriteUserParam(kTreeSection, QStringLiteral("GroupBy"), 12);
    KLWriteUserParam(kTreeSection, QStringLiteral("OpenTimesSumUpMode"), 20);
    Tree t(withPrices());
    EXPECT_EQ(t.tree->GroupBy(), klgbpiUserdef5);
    EXPECT_EQ(t.tree->Filter().OpenTimesSumUpMode, klsurpWorkprocess);
}

TEST_F(ProjectItemsTreeStored, WithoutPricesTheMoneyColumnsAreNeverShownNorOfferedNorTheChartButton)
{
    // a saved view that had every column on
    for (int c = 0; c < KLProjectItemsHeaderColumnCount; ++c)
        KLWriteUserParam(kTreeSection, QStringLiteral("Col%1").arg(c), QStringLiteral("1;90"));
    // The saved view and the available set both ask for every column, so what is missing
    // afterwards is missing because of the price right.
    Tree t(withoutPrices(), false, TqvKLTreeProjectItemsColumns::all());
    const QList<int> shown = t.shownColumns();
    for (int money : {9, 10, 12, 13, 14}) {
        EXPECT_FALSE(shown.contains(money)) << money;
        EXPECT_EQ(t.chooser(money), apHidden) << money;
    }
    // Column 11 lies between the money columns but isn't one of them; it must stay, so hiding the
    // whole range 9 to 14 would be wrong.
    EXPECT_TRUE(shown.contains(11));
    EXPECT_EQ(t.chooser(11), apNormal);
    EXPECT_FALSE(t.tree->AvailableToolbarCommands().contains(pmcpiShowChartOpenPopupmenu));
    EXPECT_FALSE(IsToolbuttonVisible(t.main, int(pmcpiShowChartOpenPopupmenu)));
    // Without prices the chart mode is off as well, not just its button; with prices the same
    // set-up gives klcmShowTimes.
    EXPECT_EQ(t.tree->ChartMode(), klcmNone);

    // The counter-check on the same store: with the price right the same five columns and the
    // chart button appear.
    Tree priced(withPrices(), false, TqvKLTreeProjectItemsColumns::all());
    for (int money : {9, 10, 12, 13, 14}) {
        EXPECT_TRUE(priced.shownColumns().contains(money)) << money;
        EXPECT_EQ(priced.chooser(money), apNormal) << money;
    }
    EXPECT_TRUE(IsToolbuttonVisible(priced.main, int(pmcpiShowChartOpenPopupmenu)));
    EXPECT_EQ(priced.tree->ChartMode(), klcmShowTimes);
}

TEST_F(ProjectItemsTreeStored, TheKindColumnIsNeverShownNorOfferedAndTheNameCannotBeSwitchedOff)
{
    KLWriteUserParam(kTreeSection, QStringLiteral("Col2"), QStringLiteral("1;80"));
    Tree t(withPrices(), false, TqvKLTreeProjectItemsColumns::all());
    EXPECT_FALSE(t.shownColumns().contains(2));
    EXPECT_EQ(t.chooser(2), apHidden);
    // The name column is offered but disabled, so the user sees the entry and can't switch it off;
    // the kind column is hidden from the chooser altogether.
    EXPECT_EQ(t.chooser(0), apDisabled);
    // The tree takes the kind column out of the available set even though all() was handed in.
    EXPECT_FALSE(t.tree->ColumnsAvailable().contains(klpiProjectItemType));
}

TEST_F(ProjectItemsTreeStored, ASingleUserInstallationHidesTheEmployeeColumnAlsoWhenTheUserHadItOn)
{
    KLWriteUserParam(kTreeSection, QStringLiteral("Col7"), QStringLiteral("1;100"));
    TKLProjectItemsEnv single = withPrices();
    single.singleUser = true;
    Tree t(single, false, TqvKLTreeProjectItemsColumns::all());
    EXPECT_FALSE(t.shownColumns().contains(7));
    EXPECT_FALSE(t.tree->ColumnsAvailable().contains(klpiUsername));

    // Same store, and Col7 is still saved as on: the column comes back once the installation has
    // several users.
    Tree several(withPrices(), false, TqvKLTreeProjectItemsColumns::all());
    EXPECT_TRUE(several.shownColumns().contains(7));
}

TEST_F(ProjectItemsTreeStored, AUserFieldCaptionWithALeadingUnderscoreHidesItsColumn)
{
    Tree t(withPrices(), false, TqvKLTreeProjectItemsColumns::all());
    // The user fields start at column 16, so caption 0 belongs to 16 and caption 1 to 17. The
    // underscore of "_Alt" is a mark and is cut from the caption; column 18 has no entry and gets
    // the numbered default.
    EXPECT_EQ(t.tree->ColumnCaption(16), QStringLiteral("Kostenstelle"));
    EXPECT_EQ(t.tree->ColumnCaption(17), QStringLiteral("Alt"));
    EXPECT_EQ(t.tree->ColumnCaption(18), QStringLiteral("Benutzerdefiniert 3"));
    EXPECT_TRUE(t.shownColumns().contains(16));
    EXPECT_FALSE(t.shownColumns().contains(17));
    EXPECT_TRUE(t.shownColumns().contains(18));
}

TEST_F(ProjectItemsTreeStored, TheColumnChooserReloadsTheUserFieldCaptionsFirst)
{
    TKLProjectItemsEnv env = withPrices();
    Tree t(env);
    env.userfieldCaptions = {QStringLiteral("Los")};
    // The tree's first provider holds its own copy of env, so changing the local one has no effect
    // until a new provider is set.
    t.tree->EnvProvider = [env] { return env; };
    // This call is what triggers the reload, so it has to come before the caption checks.
    EXPECT_EQ(t.chooser(0), apDisabled);
    EXPECT_EQ(t.tree->ColumnCaption(16), QStringLiteral("Los"));
    // The new list is shorter than the old one: column 17 must drop "Alt" and return to its
    // default caption.
    EXPECT_EQ(t.tree->ColumnCaption(17), QStringLiteral("Benutzerdefiniert 2"));
    EXPECT_EQ(t.tree->Userdef(), QStringList{QStringLiteral("Los")});
}

TEST_F(ProjectItemsTreeStored, EditIsHiddenOnTheToolbarUntilTheUserShowsIt)
{
    Tree t(withPrices());
    // The command has to be available first; otherwise the hidden button could simply mean a
    // missing right.
    ASSERT_TRUE(t.tree->AvailableToolbarCommands().contains(pmcpiEdit));
    EXPECT_FALSE(t.tree->VisibleButtons.at(int(pmcpiEdit)));
    EXPECT_TRUE(t.tree->VisibleButtons.at(int(pmcpiDelete)));
    EXPECT_FALSE(IsToolbuttonVisible(t.main, int(pmcpiEdit)));
    EXPECT_TRUE(IsToolbuttonVisible(t.main, int(pmcpiDelete)));
}

TEST_F(ProjectItemsTreeStored, TheCurrencyFilterIsOfferedWhenItemsInAForeignCurrencyExist)
{
    Tree foreign(withPrices(), true);
    // At least one question is required, not exactly one, so the tree may ask again while it sets
    // itself up.
    EXPECT_GE(foreign.foreignAsked, 1);
    EXPECT_TRUE(foreign.tree->OptionsExt().contains(kloepiUseFilterCurrency));
    EXPECT_TRUE(IsToolbuttonVisible(foreign.filter, int(pmcpiFilterCurrencyOpenPopupmenu)));
    Tree home(withPrices(), false);
    EXPECT_FALSE(home.tree->OptionsExt().contains(kloepiUseFilterCurrency));
    EXPECT_FALSE(IsToolbuttonVisible(home.filter, int(pmcpiFilterCurrencyOpenPopupmenu)));
}

TEST_F(ProjectItemsTree, TheCurrencyQuestionIsAskedAlsoWhenNoSettingsCanBeRead)
{
    // Uses the fixture without a store, so the currency question must not hang on settings being
    // read.
    Tree foreign(withPrices(), true);
    EXPECT_TRUE(foreign.tree->OptionsExt().contains(kloepiUseFilterCurrency));
}

TEST_F(ProjectItemsTreeStored, TheStatusSetsTheArchivePictureAndTheOpenTimesButtonFromTheSettings)
{
    TKLProjectItemsEnv env = withPrices();
    env.bookingArchiveModule = true;
    Tree t(env);
    const auto image = [&t](int tag) { return GetToolbuttonByTag(t.filter, tag)->ImageIndex; };
    EXPECT_EQ(image(int(pmcpiFilterBookingArchiveOpenPopupMenu)), 267);
    t.tree->Filter().FilterBookingArchive = klfbaOnlyWhenArchived;
    t.tree->Filter().OptionsExt.include(kloepiShowTimestamps);
    // The filter was changed directly on its fields, which the toolbar doesn't notice;
    // DisplayStatus carries it over to the picture (267 to 268) and the checked state.
    t.tree->DisplayStatus();
    EXPECT_EQ(image(int(pmcpiFilterBookingArchiveOpenPopupMenu)), 268);
    EXPECT_TRUE(GetToolbuttonByTag(t.main, int(pmcpiShowTimesToggle))->isChecked());
}

TEST_F(ProjectItemsTreeStored, TheChartPaneShowsUnlessTheChartIsOffAndIsForgottenWhenDeleted)
{
    Tree t(withPrices());
    ASSERT_EQ(t.tree->Chart(), t.chart);
    // Tests isHidden() and not isVisible(): the form itself is never shown, so isVisible() would
    // be false for the pane in either case.
    EXPECT_FALSE(t.chart->isHidden());
    t.tree->SetChartMode(klcmNone);
    t.tree->DisplayStatus();
    EXPECT_TRUE(t.chart->isHidden());
    t.tree->SetChartMode(klcmShowMoney);
    t.tree->DisplayStatus();
    EXPECT_FALSE(t.chart->isHidden());
    // Deleting a child takes it off its parent's list, so the form won't delete it a second time.
    // The tree has to drop its pointer too.
    delete t.chart;
    EXPECT_EQ(t.tree->Chart(), nullptr);
    // Nothing is checked after this call; it has to get through without touching the deleted pane.
    t.tree->DisplayStatus();
}

} // namespace
} // namespace kl::test
