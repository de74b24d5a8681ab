// The project tree's command rules, its view-setting commands and its
// dispatcher over a host made by hand, without a database.

#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "projecttreecommandsrun.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace kl::test::projecttreecommands {
namespace {

namespace r = projecttreerights;

// These keys are made up, but their shape matters: the host's commands take a string in this
// braced form as a key, while other text is turned down in the edit test further down. The hex
// letters matter too, because they make a lower-case copy a different string to compare.
const QString kCmdUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000A1}");
const QString kCmdOther = QStringLiteral("{7A000000-0000-4000-8000-0000000000B2}");
const QString kCmdProject = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kCmdMain = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
const QString kCmdClient = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");

// Builds the set of held rights from nothing, so assigning its result to a look drops whatever
// look() had granted. A test that wants one more right on top inserts it into rights.held instead.
TKLProjectTreeRights rightsOf(std::initializer_list<const char16_t *> keys)
{
    TKLProjectTreeRights rights;
    // Keys go into the set in upper case. Code that inserts into rights.held by hand has to do the
    // same, as the delete rows do with DeleteOthers, so that both ways give the same entry.
    for (const char16_t *key : keys)
        rights.held.insert(QString::fromUtf16(key).toUpper());
    return rights;
}

// A tree that has been read, focused on a sub-project of kCmdMain that the
// signed-in user is in charge of, with the rights to create, edit and delete.
TKLProjectTreeLook look()
{
    // Returned by value, so a test may change its copy freely without touching the next one. The
    // tests below start here and describe only their difference from this state.
    TKLProjectTreeLook c;
    c.currentUser_nr = kCmdUser;
    c.rights = rightsOf({r::ProjectNew, r::ProjectEdit, r::ProjectView, r::ProjectDelete, r::PrintList});
    c.tree.hasBeenRead = true;
    // The counts are plain fields set by hand. Nothing here ties them to the focused node, so a
    // test that changes nodetype still has one selected project until it changes
    // selectedProjectCount itself.
    c.tree.nodeCount = 3;
    c.tree.selectedCount = 1;
    c.tree.selectedProjectCount = 1;
    TKLProjectsNodeFacts &f = c.tree.focused;
    f.exists = true;
    f.nodetype = ntSubProject;
    f.project_nr = kCmdProject;
    f.parent_project_nr = kCmdMain;
    f.client_nr = kCmdClient;
    // The person in charge is the signed-in user. That is why delete is enabled here with
    // ProjectDelete alone; putting kCmdOther in this field makes the rule ask for DeleteOthers as
    // well.
    f.incharge_nr = kCmdUser;
    f.projectname = QStringLiteral("Rohbau");
    f.projectnumber = QStringLiteral("P-1");
    return c;
}

// Grouping by klgbprProgress_target and sorting by vtcProgress_target block new projects, while
// the neighbouring values klgbprProgress and vtcProgress_actual do not. The pairs of rows keep the
// two kinds from being mixed up in the rule.
TEST(ProjectTreeCheckEnabled, NewIsDisabledWhileGroupingByTimeUsedOrSortingByIt)
{
    // A row makes at most one change to a state in which creating is allowed, so a failing row
    // points at a single condition. ProjectNewSub alone is enough because the focused node is a
    // project that can take a sub-project.
    struct Case {
        const char *name;
        std::function<void(TKLProjectTreeLook &)> change;
        bool enabled;
    } cases[] = {
        {"the plain tree", [](TKLProjectTreeLook &) {}, true},
        {"grouped by time used", [](TKLProjectTreeLook &c) { c.tree.filter.GroupBy = klgbprProgress_target; }, false},
        {"grouped by progress", [](TKLProjectTreeLook &c) { c.tree.filter.GroupBy = klgbprProgress; }, true},
        {"sorted by \"Zeitverbr. %\"", [](TKLProjectTreeLook &c) { c.tree.filter.SortColumn = vtcProgress_target; },
         false},
        {"sorted by \"Fortschritt\"", [](TKLProjectTreeLook &c) { c.tree.filter.SortColumn = vtcProgress_actual; },
         true},
        {"only the right for sub-projects",
         [](TKLProjectTreeLook &c) { c.rights = rightsOf({r::ProjectNewSub}); }, true},
        {"no right to create", [](TKLProjectTreeLook &c) { c.rights = rightsOf({r::ProjectEdit}); }, false},
        {"new blocked", [](TKLProjectTreeLook &c) { c.tree.treeOptions.include(klopActionDisabledNew); }, false},
        {"read-only", [](TKLProjectTreeLook &c) { c.tree.readOnly = true; }, false},
        {"while reading", [](TKLProjectTreeLook &c) { c.tree.reading = true; }, false},
        {"a parent control disabled", [](TKLProjectTreeLook &c) { c.tree.controlChainEnabled = false; }, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The look is built anew for each row. If it were shared, the read-only or blocked state
        // of one row would stay set, and later rows expecting false would pass for the wrong
        // reason.
        TKLProjectTreeLook c = look();
        k.change(c);
        EXPECT_EQ(KLProjectTreeCheckEnabled(pmcprNew, QString(), c), k.enabled);
    }
}

// The rule combines three things about the focused project: whether it is the tree's own master
// main project, who is in charge of it, and which delete rights are held. The remaining rows cover
// blocks that hold whatever the project is.
TEST(ProjectTreeCheckEnabled, DeleteIsDisabledForTheMasterMainProjectAndForOthersProjectsWithoutTheRight)
{
    // The lower-case row demands a comparison that ignores case: kCmdProject holds the hex letter
    // D, so toLower() gives a different string for the same key. With kCmdMain as master, the
    // focused project is merely its child and may be deleted.
    struct Case {
        const char *name;
        std::function<void(TKLProjectTreeLook &)> change;
        bool enabled;
    } cases[] = {
        {"a project of mine", [](TKLProjectTreeLook &) {}, true},
        {"the project is the master main project",
         [](TKLProjectTreeLook &c) { c.tree.filter.MasterParentProject_Nr = kCmdProject; }, false},
        {"the master main project in other case",
         [](TKLProjectTreeLook &c) { c.tree.filter.MasterParentProject_Nr = kCmdProject.toLower(); }, false},
        {"another master main project", [](TKLProjectTreeLook &c) { c.tree.filter.MasterParentProject_Nr = kCmdMain; },
         true},
        {"another's project", [](TKLProjectTreeLook &c) { c.tree.focused.incharge_nr = kCmdOther; }, false},
        {"another's project with \"Projekte anderer Mitarbeiter löschen\"",
         [](TKLProjectTreeLook &c) {
             c.tree.focused.incharge_nr = kCmdOther;
             // Added to the rights from look(), not put in their place, so ProjectDelete is still
             // held. The row therefore shows both rights together; an empty incharge_nr, two rows
             // on, counts as someone else's project.
             c.rights.held.insert(QString::fromUtf16(r::DeleteOthers).toUpper());
         },
         true},
        {"no one in charge", [](TKLProjectTreeLook &c) { c.tree.focused.incharge_nr.clear(); }, false},
        {"without \"Projekt löschen\"", [](TKLProjectTreeLook &c) { c.rights = rightsOf({r::ProjectEdit}); }, false},
        {"delete blocked", [](TKLProjectTreeLook &c) { c.tree.treeOptions.include(klopActionDisabledDelete); }, false},
        {"no project selected", [](TKLProjectTreeLook &c) { c.tree.selectedProjectCount = 0; }, false},
        {"read-only", [](TKLProjectTreeLook &c) { c.tree.readOnly = true; }, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TKLProjectTreeLook c = look();
        k.change(c);
        EXPECT_EQ(KLProjectTreeCheckEnabled(pmcprDelete, QString(), c), k.enabled);
    }
}

// The key a command falls back on when it is given none. For a user node it is the key of the
// assignment, userproject_nr, and not that of the user or the project.
TEST(ProjectTreeCheckEnabled, TheDefaultKeyFollowsTheKindOfNode)
{
    // The facts keep their project, client and assignment keys while nodetype changes, so the
    // answers can differ through nodetype alone. A sub-project gives kCmdProject, and the same
    // facts marked as a client give kCmdClient.
    TKLProjectTreeLook c = look();
    EXPECT_EQ(c.defaultKey(), kCmdProject);
    c.tree.focused.nodetype = ntUser;
    c.tree.focused.userproject_nr = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(c.defaultKey(), c.tree.focused.userproject_nr);
    c.tree.focused.nodetype = ntClient;
    EXPECT_EQ(c.defaultKey(), kCmdClient);
    // Facts straight from the default constructor stand for having no focused node. The key is
    // then empty, and since Qt compares a null and an empty QString as equal, either would satisfy
    // the check.
    c.tree.focused = TKLProjectsNodeFacts();
    EXPECT_EQ(c.defaultKey(), QString());
}

// Visibility is a separate question from being enabled: a filter button depends on ShowFilters,
// delete on the kind of node and on the rights.
TEST(ProjectTreeCheckVisible, FilterButtonsFollowShowFiltersAndDeleteOnlyOnProjects)
{
    TKLProjectTreeLook c = look();
    // One member is enough to tell the buttons apart: klsfStatus shows the status button, and the
    // missing priority member hides the priority button.
    c.tree.filter.ShowFilters = TqvKLTreeProjectsShowFilters{klsfStatus};
    EXPECT_TRUE(KLProjectTreeCheckVisible(pmcprFilterStatusOpenPopupmenu, QString(), c));
    EXPECT_FALSE(KLProjectTreeCheckVisible(pmcprFilterPriorityOpenPopupMenu, QString(), c));
    EXPECT_TRUE(KLProjectTreeCheckVisible(pmcprDelete, QString(), c));
    // The rights are unchanged here, so it is the client node that hides delete. Having no focused
    // node, as set next, does not hide it.
    c.tree.focused.nodetype = ntClient;
    EXPECT_FALSE(KLProjectTreeCheckVisible(pmcprDelete, QString(), c));
    // without a loaded rights list the right counts as held
    c.tree.focused = TKLProjectsNodeFacts();
    // The list is emptied and rightsInForce cleared together. The empty list then no longer means
    // that rights are lacking, which is what lets delete stay visible.
    c.rights = TKLProjectTreeRights();
    c.rightsInForce = false;
    EXPECT_TRUE(KLProjectTreeCheckVisible(pmcprDelete, QString(), c));
    // The list of buttons not allowed wins even when rights are not in force, so it must be looked
    // at independently of the rights.
    c.buttonsNotAllowed.insert(pmcprDelete);
    EXPECT_FALSE(KLProjectTreeCheckVisible(pmcprDelete, QString(), c));
}

// ---- the view-setting commands

TFilterProjectStates stateSet(std::initializer_list<quint8> members)
{
    // Members are bare state numbers that fit in a quint8. Built-in states and custom ones such as
    // 104 share this one set, which is why the table can mix them.
    TFilterProjectStates s;
    for (quint8 m : members)
        s.include(m);
    return s;
}

// Picking a state usually adds or removes it, but two numbers act on the whole set: 11 replaces it
// and 10 empties it. An ordinary state picked while 11 is set pushes 11 out.
TEST(ProjectTreeViewCommand, TheStateFilterTogglesAsTheFilterBoxDoes)
{
    // Traced on {0, 2}: "11" gives {11}, "10" gives the empty set, and "2" gives {0}. From {11},
    // "2" gives {2} and not {2, 11}. Text that is no number leaves {0, 2} as it was.
    struct Case {
        const char *name;
        TFilterProjectStates before;
        const char *data;
        TFilterProjectStates after;
    } cases[] = {
        {"archived on {0, 2}", stateSet({0, 2}), "11", stateSet({11})},
        {"all on {0, 2}", stateSet({0, 2}), "10", stateSet({})},
        {"cancelled on archived", stateSet({11}), "2", stateSet({2})},
        {"a custom state added", stateSet({0}), "104", stateSet({0, 104})},
        {"a state taken out", stateSet({0, 2}), "2", stateSet({0})},
        {"no number leaves the set", stateSet({0, 2}), "x", stateSet({0, 2})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TKLProjectsFilter f;
        f.FilterStatus = k.before;
        // The command changes the filter it is given in place; the returned effect tells the
        // caller what remains to be done. That is why f is not const and is compared after the
        // call.
        const TKLProjectTreeViewEffect e = KLProjectTreeViewCommand(f, pmcprFilterProjectstate, QString::fromLatin1(k.data));
        EXPECT_TRUE(e.handled);
        // Holds for the "x" row too: data that changes nothing is still reported as handled and
        // still asks for a new read.
        EXPECT_TRUE(e.reread);
        EXPECT_EQ(f.FilterStatus, k.after);
    }
}

// One filter runs through the whole test, so the order of the steps counts: later checks build on
// settings left by earlier calls.
TEST(ProjectTreeViewCommand, GroupingPriorityTypeChartAndLimit)
{
    // The last grouping row depends on the one before it. Userdef with "3" sets klgbprUserdef3,
    // and pmcprGroupByClientAndParentProject then leaves the grouping untouched, so klgbprUserdef3
    // is expected again. Moving or removing rows changes what it should find.
    TKLProjectsFilter f;
    struct Case {
        TqvKLTreeProjectsPopupmenuCommand command;
        const char *data;
        TqvKLTreeProjectsGroupBy groupBy;
    } groupings[] = {
        {pmcprGroupByProjecttype, "", klgbprProjecttype},   {pmcprGroupByProgressTarget, "", klgbprProgress_target},
        {pmcprGroupByPricetable, "", klgbprPricetable},     {pmcprGroupByUserdef, "10", klgbprUserdef10},
        {pmcprGroupByUserdef, "0", klgbprUserdef10},        {pmcprGroupByNone, "", klgbprNone},
        {pmcprGroupByUserdef, "3", klgbprUserdef3},         {pmcprGroupByClientAndParentProject, "", klgbprUserdef3},
    };
    // The rows run on the same f without a reset. After Userdef with "10" the grouping is
    // klgbprUserdef10, and it is still that after Userdef with "0".
    for (const Case &k : groupings) {
        SCOPED_TRACE(int(k.command));
        KLProjectTreeViewCommand(f, k.command, QString::fromLatin1(k.data));
        EXPECT_EQ(f.GroupBy, k.groupBy);
    }

    // Priorities toggle one by one: "2" goes in, "5" goes in, the second "2" takes the first out
    // again. What is left is the value for "5", klpriLowest. Empty data clears the set.
    KLProjectTreeViewCommand(f, pmcprFilterPriority, QStringLiteral("2"));
    KLProjectTreeViewCommand(f, pmcprFilterPriority, QStringLiteral("5"));
    KLProjectTreeViewCommand(f, pmcprFilterPriority, QStringLiteral("2"));
    EXPECT_EQ(f.FilterPriority, TKLPriorities{klpriLowest});
    KLProjectTreeViewCommand(f, pmcprFilterPriority, QString());
    EXPECT_TRUE(f.FilterPriority.empty());

    // Project types are kept as one string of keys joined by semicolons, in the order they were
    // picked. Picking A, then B gives "A;B", and picking A again takes it out. Empty data drops
    // whatever is left.
    const QString typeA = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E45}");
    const QString typeB = QStringLiteral("{2326E200-89A4-4046-BDBB-B2043CA04E46}");
    KLProjectTreeViewCommand(f, pmcprFilterProjecttype, typeA);
    KLProjectTreeViewCommand(f, pmcprFilterProjecttype, typeB);
    EXPECT_EQ(f.FilterProjectType_Nr, typeA + u';' + typeB);
    KLProjectTreeViewCommand(f, pmcprFilterProjecttype, typeA);
    EXPECT_FALSE(f.FilterProjectType_Nr.contains(typeA));
    KLProjectTreeViewCommand(f, pmcprFilterProjecttype, QString());
    EXPECT_TRUE(f.FilterProjectType_Nr.isEmpty());

    // Both chart commands set ChartMode, but calcChart differs: turning the chart off asks for no
    // calculation, while showing times tells the caller to compute the chart data.
    const TKLProjectTreeViewEffect off = KLProjectTreeViewCommand(f, pmcprShowChartOff, QString());
    EXPECT_EQ(f.ChartMode, klcmNone);
    EXPECT_FALSE(off.calcChart);
    const TKLProjectTreeViewEffect on = KLProjectTreeViewCommand(f, pmcprShowChartTime, QString());
    EXPECT_EQ(f.ChartMode, klcmShowTimes);
    EXPECT_TRUE(on.calcChart);
    // A single toggle must end with the legend off, so this step relies on klctShowLegend being
    // set in the filter at this point.
    KLProjectTreeViewCommand(f, pmcprShowChartLegendToogle, QString());
    EXPECT_FALSE(f.ChartOptions.contains(klctShowLegend));

    KLProjectTreeViewCommand(f, pmcprFilterSetRecordLimit, QStringLiteral("50"));
    EXPECT_EQ(f.LimitRecordCount, 50);
    // The limit accepts a negative number and stores it as it stands; it is not clipped to zero or
    // refused.
    KLProjectTreeViewCommand(f, pmcprFilterSetRecordLimit, QStringLiteral("-1"));
    EXPECT_EQ(f.LimitRecordCount, -1);

    // Data "9" selects the user-defined range, which is incomplete without dates, so the effect
    // asks the caller to query them through askDateRange.
    const TKLProjectTreeViewEffect range = KLProjectTreeViewCommand(f, pmcprFilterLastTimestamp, QStringLiteral("9"));
    EXPECT_EQ(f.FilterLastTimestampAfter, klftsUserdefined);
    EXPECT_TRUE(range.askDateRange);
    // An unknown number falls back to klftsAll, even though a user-defined range was set just
    // before. This differs from the state filter, where unusable data keeps the old value.
    KLProjectTreeViewCommand(f, pmcprFilterLastTimestamp, QStringLiteral("42"));
    EXPECT_EQ(f.FilterLastTimestampAfter, klftsAll);
    // Commands that are not about the view come back with handled false, which is how a caller can
    // tell that it has to run them some other way.
    EXPECT_FALSE(KLProjectTreeViewCommand(f, pmcprSendEmail, QString()).handled);
}

// needsPrevious and earlier are true when exactly one of up and descending is true; withPrevious
// simply equals up. So up in a descending sort gives false, false, true: the order value moves the
// other way while the node above is still the partner.
TEST(ProjectTreeMove, TheSortDirectionDecidesTheNeighbourAndTheOrder)
{
    struct Case {
        bool up, descending;
        bool needsPrevious, earlier, withPrevious;
    } cases[] = {
        {true, false, true, true, true},
        {true, true, false, false, true},
        {false, false, false, false, false},
        {false, true, true, true, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << (k.up ? "up" : "down") << (k.descending ? " descending" : " ascending"));
        const TKLProjectTreeMove m = KLProjectTreeMoveOf(k.up, k.descending);
        EXPECT_EQ(m.needsPrevious, k.needsPrevious);
        EXPECT_EQ(m.earlier, k.earlier);
        EXPECT_EQ(m.withPrevious, k.withPrevious);
        TKLProjectTreeLook c = look();
        c.tree.filter.SortDescending = k.descending;
        // Just one neighbour is present, the one the move reports as needed. The enabled rule has
        // to agree with KLProjectTreeMoveOf, or a move could be offered that has no neighbour to
        // work with.
        c.tree.focusedHasPrevious = k.needsPrevious;
        c.tree.focusedHasNext = !k.needsPrevious;
        EXPECT_TRUE(KLProjectTreeCheckEnabled(k.up ? pmcprMoveUp : pmcprMoveDown, QString(), c));
        // After the swap only the neighbour on the wrong side exists, so the same command must be
        // disabled. This rules out a check that accepts a neighbour on either side.
        std::swap(c.tree.focusedHasPrevious, c.tree.focusedHasNext);
        EXPECT_FALSE(KLProjectTreeCheckEnabled(k.up ? pmcprMoveUp : pmcprMoveDown, QString(), c));
    }
}

// ---- e-mail

TEST(ProjectTreeMailUrl, ANameWithAmpersandAndLineBreakStaysInTheSubject)
{
    // Left as it is, the ampersand would end the subject and begin a second query item. With it
    // encoded, there is one item whose decoded value still holds the ampersand and the line break.
    const QString subject = QStringLiteral("P-1 Bau & Co\nBcc: x");
    // Strict mode matters: Qt's tolerant mode, the default, repairs some badly encoded URLs and
    // could hide a mistake in the encoding that was built.
    const QUrl url(KLProjectTreeMailUrl({QStringLiteral("a@example.org")}, subject), QUrl::StrictMode);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a@example.org"));
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().first, QStringLiteral("subject"));
    EXPECT_EQ(items.first().second, subject);
}

TEST(ProjectTreeMailUrl, RecipientsAreJoinedByCommasAndEncoded)
{
    // In the second row the question mark belongs to the address. Unencoded it would end the path
    // after "a" and turn the rest into a query item. In the last row there is no recipient, which
    // still has to give a valid URL, and a literal percent sign must survive decoding.
    struct Case {
        QStringList addresses;
        QString subject;
        QString path;
    } cases[] = {
        {{QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}, QStringLiteral("x"),
         QStringLiteral("a@example.org,b@example.org")},
        {{QStringLiteral("a?cc=b@example.org")}, QStringLiteral("?subject=y&body=z"),
         QStringLiteral("a?cc=b@example.org")},
        {{}, QStringLiteral("Ä 100%"), QString()},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.subject.toStdString());
        const QUrl url(KLProjectTreeMailUrl(k.addresses, k.subject), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.path(QUrl::FullyDecoded), k.path);
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        // A count of one shows that neither an address nor a subject such as "?subject=y&body=z"
        // has produced extra query items.
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items.first().second, k.subject);
    }
}

// ---- the dispatcher

class Host : public TKLProjectTreeCommandHost {
public:
    TKLProjectTreeLook look = projecttreecommands::look();
    // Hands out a reference into look, while Look() returns a copy. A view command that writes
    // through State() is therefore seen by the next Look(), and tests can read the result from
    // look.tree.filter.
    TKLProjectsFilter &State() override { return look.tree.filter; }
    TKLProjectTreeLook Look() const override { return look; }
    std::vector<TProjectRec> SelectedNodes() const override { return {}; }
    void WriteViewSettings() override { ++writes; }
    void Read(const QString &key) override { reads << key; }
    // Gives each field a recognisable old value, for instance "alt 4" for field 4.
    QString FocusedUserfield(int n) const override { return QStringLiteral("alt %1").arg(n); }
    bool ActionNew(QString &) override { return record(QStringLiteral("new")); }
    bool ActionEdit(const QString &key) override { return record(QStringLiteral("edit ") + key); }
    bool ActionDelete(const QString &key) override { return record(QStringLiteral("delete ") + key); }
    bool ActionPrint(const QString &key, const QString &) override { return record(QStringLiteral("print ") + key); }

    // The hooks from here on note that they were called and change nothing in look. A node
    // reported as removed stays focused, so a test can run the same command on it again.
    void RemoveFocusedNode() override { actions << QStringLiteral("removed"); }
    void AssignmentRestored() override { actions << QStringLiteral("restored"); }
    void RecalcFooter() override { actions << QStringLiteral("footer"); }
    void ExpandParentsOfFocused() override { actions << QStringLiteral("expanded"); }

    // Succeeds every time, so when a dispatcher call that leads to one of these actions returns
    // false, the refusal came before the host was reached. The list keeps the order of the calls.
    bool record(const QString &action)
    {
        actions << action;
        return true;
    }
    QStringList actions;
    QStringList reads;
    int writes = 0;
};

// Both the return value and the empty action list are checked: a refused click must report false
// and must also leave the host untouched.
TEST(ProjectTreeDispatcher, AToolbarDeleteWithoutTheRightRunsNothing)
{
    Host host;
    host.look.rights = rightsOf({r::ProjectEdit});
    EXPECT_FALSE(KLProjectTreeToolbuttonClick(host, pmcprDelete, kCmdProject));
    EXPECT_TRUE(host.actions.isEmpty());
    // with the right the button's key is the key deleted
    host.look.rights = rightsOf({r::ProjectDelete});
    EXPECT_TRUE(KLProjectTreeToolbuttonClick(host, pmcprDelete, kCmdProject));
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("delete ") + kCmdProject});
}

// The rule is evaluated at the moment of the click and for the key that the command will run on,
// so an earlier answer shown in a menu is not relied upon.
TEST(ProjectTreeDispatcher, TheRuleIsAskedWithTheKeyItRunsOnWhenItRuns)
{
    Host host;
    // the menu showed edit enabled; the node went read-only before the click
    host.look.tree.readOnly = true;
    EXPECT_FALSE(KLProjectTreeMenuItemClick(host, pmcprEdit, QString()));
    EXPECT_FALSE(KLProjectTreeMenuItemClick(host, pmcprNew, QString()));
    EXPECT_TRUE(host.actions.isEmpty());
    // no focused node: a button's key is what makes edit possible
    host.look.tree.readOnly = false;
    // The button then passes kCmdMain, which is not a key look() gives as default, so the recorded
    // "edit" can only have got it from the button.
    host.look.tree.focused = TKLProjectsNodeFacts();
    EXPECT_FALSE(KLProjectTreeToolbuttonClick(host, pmcprEdit, QString()));
    EXPECT_TRUE(KLProjectTreeToolbuttonClick(host, pmcprEdit, kCmdMain));
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("edit ") + kCmdMain});
    // a button text that is no key reaches no command
    EXPECT_FALSE(KLProjectTreeToolbuttonClick(host, pmcprEdit, QStringLiteral("' or 1=1 --")));
    // A bare number in place of a named command is refused as well. The action count of one
    // afterwards covers this call and the one before it.
    EXPECT_FALSE(KLProjectTreeToolbuttonClick(host, 200, QString()));
    EXPECT_EQ(host.actions.size(), 1);
}

// Grouping is a stored setting and a state filter is not: both make the tree read again, but only
// the grouping calls WriteViewSettings.
TEST(ProjectTreeDispatcher, GroupingWritesTheSettingsAndReadsAgainKeepingTheKey)
{
    Host host;
    EXPECT_TRUE(KLProjectTreeMenuItemClick(host, pmcprGroupByStatus, QString()));
    EXPECT_EQ(host.look.tree.filter.GroupBy, klgbprStatus);
    EXPECT_EQ(host.writes, 1);
    // No key was passed, so the read receives the default key of the focused node. That is what
    // lets the tree return to the same project after regrouping.
    EXPECT_EQ(host.reads, QStringList{kCmdProject});
    EXPECT_TRUE(KLProjectTreeMenuItemClick(host, pmcprFilterProjectstate, QStringLiteral("11")));
    // Still one write after the filter command, while the number of reads has gone up to two.
    EXPECT_EQ(host.writes, 1);
    EXPECT_EQ(host.reads.size(), 2);
}

// The services are function objects that may be empty. A command whose hook is not filled returns
// false and does not read the tree again.
TEST(ProjectTreeDispatcher, TheHooksOfTheSelectionRunNothingUntilFilled)
{
    Host host;
    TKLProjectTreeCommandServices services;
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetPriority, QString(), QStringLiteral("2"), services));
    EXPECT_TRUE(host.reads.isEmpty());
    QList<TKLProjectTreeCommandCall> calls;
    services.SetOnSelection = [&calls](TKLProjectTreeCommandHost &, const TKLProjectTreeCommandCall &call) {
        calls << call;
        return true;
    };
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetPriority, QString(), QStringLiteral("2"), services));
    ASSERT_EQ(calls.size(), 1);
    // The caller passed no key, yet the hook receives that of the focused project: the dispatcher
    // fills in the default before handing over. The data travels on unchanged.
    EXPECT_EQ(calls.first().key, kCmdProject);
    EXPECT_EQ(calls.first().data, QStringLiteral("2"));
}

// The path runs from project to contact, from contact to address, and then with the number and
// name into one mailto URL that is given to OpenUrl.
TEST(ProjectTreeDispatcher, SendEmailOpensOneRecipientAndOneSubject)
{
    Host host;
    // The subject is built from projectnameoriginal. The node's projectname is still "Rohbau" and
    // does not appear in the expected text.
    host.look.tree.focused.projectnameoriginal = QStringLiteral("Bau & Co\nBcc: x");
    TKLProjectTreeCommandServices services;
    QStringList contactsAsked;
    QStringList opened;
    const QString contact = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    services.ProjectContact = [&](const QString &project) {
        contactsAsked << project;
        return contact;
    };
    // Answers for the one expected contact and gives nothing for other keys, so passing the
    // project key here by mistake would leave the recipient empty.
    services.ContactEmails = [&](const QString &c) {
        return c == contact ? QStringLiteral("a@example.org") : QString();
    };
    services.Projectnumber = [](const QString &) { return QStringLiteral("P-1"); };
    services.OpenUrl = [&opened](const QString &url) {
        opened << url;
        return true;
    };
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSendEmail, QString(), QString(), services));
    EXPECT_EQ(contactsAsked, QStringList{kCmdProject});
    ASSERT_EQ(opened.size(), 1);
    const QUrl url(opened.first(), QUrl::StrictMode);
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a@example.org"));
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().first, QStringLiteral("subject"));
    // Number, a blank, then the name: "P-1" and "Bau & Co" with its second line. The decoded
    // subject has to match exactly, including the line break.
    EXPECT_EQ(items.first().second, QStringLiteral("P-1 Bau & Co\nBcc: x"));
}

// The field number is checked before the user is asked for a text, so nobody types a value that
// cannot be stored.
TEST(ProjectTreeDispatcher, SetUserdefWithDataThatIsNoFieldNumberIsRefusedWithAnError)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    Host host;
    TKLProjectTreeCommandServices services;
    int asked = 0;
    QList<int> stored;
    services.AskText = [&asked](void *, const QString &, const QString &, QString &text) {
        ++asked;
        text = QStringLiteral("neu");
        return true;
    };
    services.StoreUserfield = [&stored](const QString &, int field, const QString &) {
        stored << field;
        return true;
    };
    // Covers text, nothing, one above the range, one below it, and a number with a letter behind
    // it. "3a" must not be read as 3, and "0" does not stand for field 10 here.
    for (const char *data : {"x", "", "11", "0", "3a"}) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetUserdef, QString(), QString::fromLatin1(data), services));
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(stored.isEmpty());
    // One message for each of the five refused inputs. The text quotes the data as it was given,
    // "x" for the first.
    ASSERT_EQ(notifier->messages.size(), 5);
    EXPECT_EQ(notifier->messages.first().type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("\"x\" ist keine Nummer eines benutzerdefinierten Feldes (1 bis 10). Das Feld wurde nicht "
                             "geändert."));
    // a field number asks, stores and reads again
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetUserdef, QString(), QStringLiteral("4"), services));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored, QList<int>{4});
    // A single read for the one successful call shows at the same time that the five refusals
    // caused none.
    EXPECT_EQ(host.reads, QStringList{kCmdProject});
}

// The price passes through three forms: text in the command data, a whole number of
// ten-thousandths in the query, and text with four decimals for the setter.
TEST(ProjectTreeDispatcher, ThePriceIsAskedAndHandedToTheSetterOfTheSelection)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    Host host;
    TKLProjectTreeCommandServices services;
    QList<TKLProjectTreeCommandCall> calls;
    services.SetOnSelection = [&calls](TKLProjectTreeCommandHost &, const TKLProjectTreeCommandCall &call) {
        calls << call;
        return true;
    };
    // One amount is queued for two queries. The first takes it; the second, for the flat rate,
    // gets no answer and so counts as cancelled.
    notifier->amounts = {1234500};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprSetPricePerBillingUnit, QString(), QStringLiteral("95.5"),
                                            services));
    ASSERT_EQ(notifier->currencyQueries.size(), 1);
    EXPECT_EQ(notifier->currencyQueries.first().caption, QStringLiteral("Preis pro Einheit"));
    EXPECT_EQ(notifier->currencyQueries.first().label, QStringLiteral("Preis:"));
    // The old price "95.5" is offered as the start value: 95.5 times 10000 is 955000. The entry
    // 1234500 goes the other way and becomes "123.4500".
    EXPECT_EQ(notifier->startAmounts.first(), 955000);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().command, pmcprSetPricePerBillingUnit);
    EXPECT_EQ(calls.first().data, QStringLiteral("123.4500"));
    // cancelled: the setter is not asked
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprSetFlatrate, QString(), QStringLiteral("10"), services));
    // The flat-rate query was shown although the command returned false, so the refusal is the
    // user's cancel and not a rule that stopped it earlier.
    EXPECT_EQ(notifier->currencyQueries.last().caption, QStringLiteral("Pauschale"));
    EXPECT_EQ(calls.size(), 1);
}

// The question stands between the rule and the deletion. The node leaves the view through
// RemoveFocusedNode and not through a new read.
TEST(ProjectTreeDispatcher, AClientIsDeletedOnlyAfterTheQuestionAndLeavesTheView)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    Host host;
    // Replaces the rights from look(), so the project rights are gone and ClientDelete alone has
    // to be enough.
    host.look.rights = rightsOf({r::ClientDelete});
    host.look.tree.focused.nodetype = ntClient;
    host.look.tree.focused.clientname = QStringLiteral("Bau & Co");
    TKLProjectTreeCommandServices services;
    QStringList deleted;
    services.DeleteClient = [&deleted](const QString &client) {
        deleted << client;
        return true;
    };
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprDeleteClient, QString(), QString(), services));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Wollen Sie den Kunden \"Bau & Co\" wirklich löschen?"));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Kunde löschen"));
    EXPECT_EQ(notifier->messages.first().icon, QStringLiteral("icoDelete"));
    EXPECT_TRUE(deleted.isEmpty());
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprDeleteClient, QString(), QString(), services));
    // The client key comes from the focused node's client_nr, and the answer yes produces exactly
    // one deletion despite the earlier no.
    EXPECT_EQ(deleted, QStringList{kCmdClient});
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("removed")});
    // the master client is never deleted from its own tree
    host.look.tree.filter.MasterClient_Nr = kCmdClient;
    // The host only noted the removal, so the same client is still focused and the right is still
    // held. MasterClient_Nr is the one thing that changed and must be what refuses the command.
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprDeleteClient, QString(), QString(), services));
    EXPECT_EQ(deleted.size(), 1);
}

TEST(ProjectTreeDispatcher, ACancelledAssignmentComesBackAfterTheQuestion)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    Host host;
    // A reference into the host's look, so these assignments reach the dispatcher through Look().
    // A copy would leave the host with the sub-project node.
    TKLProjectsNodeFacts &node = host.look.tree.focused;
    node.nodetype = ntUser;
    node.user_nr = kCmdOther;
    node.username = QStringLiteral("Bernd Bauer");
    node.userCancelled = true;
    TKLProjectTreeCommandServices services;
    QStringList assigned;
    // The service returns the key of an assignment as a string and not a bool. A filled key is
    // returned here, and the command reports success.
    services.AssignUser = [&assigned](void *, const QString &project, const QString &user) {
        assigned << project + u' ' + user;
        return QStringLiteral("{7E000000-0000-4000-8000-000000000009}");
    };
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprUnDeleteUser, QString(), QString(), services));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Wollen Sie den Mitarbeiter \"Bernd Bauer\" wieder in das Projekt aufnehmen?"));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Mitarbeiter wieder zuordnen"));
    // The assignment is made from the node's project_nr and user_nr. userproject_nr, the default
    // key of a user node, is not set in this test and is not needed.
    EXPECT_EQ(assigned, QStringList{kCmdProject + u' ' + kCmdOther});
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("restored")});
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprUnDeleteUser, QString(), QString(), services));
    EXPECT_EQ(assigned.size(), 1);
}

// A client or a main project has its totals recomputed through RecalcTotals and is read again. A
// sub-project goes to RecalcProject alone and needs no read. The footer is refreshed in all three
// cases.
TEST(ProjectTreeDispatcher, TotalsAreRecomputedForTheClientTheMainProjectOrTheProject)
{
    struct Case {
        const char *name;
        TProjectNodeType type;
        QString expected;
        int reads;
    } cases[] = {
        {"a client", ntClient, QStringLiteral("all client ") + kCmdClient, 1},
        {"a main project", ntMainProject, QStringLiteral("all main ") + kCmdProject, 1},
        {"a sub-project", ntSubProject, QStringLiteral("one ") + kCmdProject, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Host host;
        host.look.tree.focused.nodetype = k.type;
        TKLProjectTreeCommandServices services;
        QStringList done;
        // The fake tells the two uses apart by the client key: with a main project it must arrive
        // empty, and the project's own key comes as the second argument.
        services.RecalcTotals = [&done](void *, const QString &client, const QString &main) {
            done << (client.isEmpty() ? QStringLiteral("all main ") + main : QStringLiteral("all client ") + client);
        };
        services.RecalcProject = [&done](const QString &project) { done << QStringLiteral("one ") + project; };
        EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprRecalcMinutesNeeded, QString(), QString(), services));
        EXPECT_EQ(done, QStringList{k.expected});
        EXPECT_EQ(host.reads.size(), k.reads);
        EXPECT_EQ(host.actions, QStringList{QStringLiteral("footer")});
    }
}

// The option klpoStartStopViaProjectmanager decides between two routes: announcing the start
// through ItemChanged, or calling StartEntry and QuickStart directly.
TEST(ProjectTreeDispatcher, StartsGoToTheProjectManagerWhenToldElseStartAnEntryOnTheKey)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    Host host;
    host.look.rights = rightsOf({r::ProjectStart, r::ProjectNew});
    // A start needs a time account on the project. look() does not set one, so without this line
    // the starts below would be refused.
    host.look.tree.focused.timeaccount = true;
    TKLProjectTreeCommandServices services;
    QStringList started, broadcasts;
    services.StartEntry = [&started](void *, const QString &project, const QString &comment, bool retro) {
        started << QStringLiteral("%1|%2|%3").arg(project, comment, retro ? QStringLiteral("rückwirkend") : QString());
        return true;
    };
    services.ItemChanged = [&broadcasts](TKLItemType kind, TKLItemChangedState state, const QString &key) {
        // Kind and state are written as their enum numbers, so renumbering either enum changes the
        // expected strings of this test.
        broadcasts << QStringLiteral("%1 %2 %3").arg(int(kind)).arg(int(state)).arg(key);
    };
    services.QuickStart = [&started](void *, const QString &client) {
        started << QStringLiteral("schnell ") + client;
        return true;
    };
    // the tree's default: the project manager starts
    host.look.tree.filter.OptionsExt = {klpoStartStopViaProjectmanager};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprStartProjectRetroactively, QString(), QString(), services));
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprQuickstartProject, QString(), QString(), services));
    EXPECT_EQ(broadcasts, (QStringList{QStringLiteral("24 0 ") + kCmdProject, QStringLiteral("23 0 ") + kCmdClient}));
    // On the project manager's route the filled start services are not called at all, which keeps
    // one click from starting two entries.
    EXPECT_TRUE(started.isEmpty());
    // on its own: the comment is asked first, cancel starts nothing
    host.look.tree.filter.OptionsExt = {};
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprStartProjectWithComment, QString(), QString(), services));
    // No text entry was queued, so the query counts as cancelled. It was still shown once, which
    // places the question before the start.
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries.first().caption, QStringLiteral("Projektstart mit Kommentar"));
    EXPECT_EQ(notifier->textQueries.first().label, QStringLiteral("Kommentar"));
    notifier->textEntries = {QStringLiteral("Baubesprechung")};
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprStartProjectWithComment, QString(), QString(), services));
    // The master client now goes ahead of the focused node's client. Before, with none set, the
    // quick start used kCmdClient; here it must pass the key ending in FF.
    host.look.tree.filter.MasterClient_Nr = QStringLiteral("{7C000000-0000-4000-8000-0000000000FF}");
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprQuickstartProject, QString(), QString(), services));
    // The first entry ends in a bar because retro is false and its field is empty. The order of
    // the list is the order of the two starts.
    EXPECT_EQ(started, (QStringList{kCmdProject + QStringLiteral("|Baubesprechung|"),
                                    QStringLiteral("schnell {7C000000-0000-4000-8000-0000000000FF}")}));
    // Two starts have succeeded, but the parents are expanded just once.
    EXPECT_EQ(host.actions, QStringList{QStringLiteral("expanded")});
    // a project without time account and a built-in administrator start nothing
    host.look.tree.focused.timeaccount = false;
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprStartProject, QString(), QString(), services));
    host.look.tree.focused.timeaccount = true;
    host.look.builtInAdmin = true;
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprStartProject, QString(), QString(), services));
    // The count is still two from the successful starts, so neither the missing time account nor
    // the built-in administrator got as far as the service.
    EXPECT_EQ(started.size(), 2);
}

TEST(ProjectTreeDispatcher, StopNeedsARunningEntry)
{
    Host host;
    // Takes the project manager option away, so that a permitted stop goes to StopEntry, where it
    // can be counted.
    host.look.tree.filter.OptionsExt = {};
    TKLProjectTreeCommandServices services;
    int stops = 0;
    services.StopEntry = [&stops](void *) {
        ++stops;
        return true;
    };
    EXPECT_FALSE(KLExecuteProjectTreeCommand(host, pmcprStopProject, QString(), QString(), services));
    // A running project in the look is what allows the stop; the call before it had none and was
    // refused. The final count of one shows that the refused call did not reach the service.
    host.look.runningProject_nr = kCmdProject;
    EXPECT_TRUE(KLExecuteProjectTreeCommand(host, pmcprStopProject, QString(), QString(), services));
    EXPECT_EQ(stops, 1);
}

// With automatic numbering the typed text must be a whole number, and blanks around it are
// accepted. Empty input is refused in the same way as letters. Without automatic numbering "P-7"
// is a valid project number.
TEST(ProjectTreeDispatcher, WithAutomaticNumbersOnlyAWholeNumberIsStoredAsProjectNumber)
{
    struct Case {
        const char *name;
        bool autoInc;
        const char *typed;
        bool stored;
    } cases[] = {
        {"automatic, a number", true, "1047", true},
        {"automatic, a number with blanks", true, " 1047 ", true},
        {"automatic, letters", true, "P-7", false},
        {"automatic, empty", true, "", false},
        {"free numbers, letters", false, "P-7", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // Notifier and host are made anew for each row, so the counts of messages, stores and
        // reads below belong to that row alone.
        auto notifier = std::make_shared<RecordingNotifier>();
        ScopedNotifier scoped(notifier);
        Host host;
        host.look.projectsAutoIncNumber = k.autoInc;
        TKLProjectTreeCommandServices services;
        QStringList asked, stored;
        services.AskText = [&](void *, const QString &caption, const QString &label, QString &text) {
            // The text is noted before it is overwritten, which shows what the box was opened
            // with: the "P-1" from the command data.
            asked << caption + u'|' + label + u'|' + text;
            text = QString::fromUtf8(k.typed);
            return true;
        };
        services.StoreProjectnumber = [&stored](const QString &project, const QString &number) {
            stored << project + u' ' + number;
            return true;
        };
        EXPECT_EQ(KLExecuteProjectTreeCommand(host, pmcprSetProjectnumber, QString(), QStringLiteral("P-1"), services),
                  k.stored);
        // One entry also for refused input: the user is told about the mistake and is not asked a
        // second time. Nothing is stored or read again in that case.
        EXPECT_EQ(asked, QStringList{QStringLiteral("Projektnummer|Projektnr.|P-1")});
        EXPECT_EQ(stored.size(), k.stored ? 1 : 0);
        EXPECT_EQ(host.reads.size(), k.stored ? 1 : 0);
        if (!k.stored) {
            ASSERT_EQ(notifier->messages.size(), 1);
            EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Eingabe ist nicht nummerisch"));
            EXPECT_EQ(notifier->messages.first().text, KLProjectTreeNumberNotNumericText());
        }
    }
}

} // namespace
} // namespace kl::test::projecttreecommands
