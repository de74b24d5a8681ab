// The stamp-pair list's reading around the rows, on each server: progress
// events while reading and an abort from the progress handler (the read still
// ends with totals row and sums), the per-user settings written and read back
// (grouping, date filter, comment filter, expansion), and "Heute" filtering to
// today with today's first pair selected.
#include "wtpairlist.h"

#include "wtstamps_dialogfixture.h"

#include "kluserparams.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// Two trees with the same GUID share their stored settings, which is what lets a second tree find
// what the first one wrote.
const QString kTreeGuid = QStringLiteral("{9175F25F-9E61-4DC9-8F86-CB2978010F5B}");

// One call of the progress handler, kept in order so that a whole read can be compared as a list.
struct ProgressEvent {
    int position, maxcount;
    TqvKLReadProgress state;
    // EXPECT_EQ on two vectors of events needs this comparison of their elements.
    bool operator==(const ProgressEvent &o) const
    {
        return position == o.position && maxcount == o.maxcount && state == o.state;
    }
};

// Lets a failed comparison print positions and states. It stands in the namespace of
// ProgressEvent, where the test library finds it by argument lookup.
std::ostream &operator<<(std::ostream &os, const ProgressEvent &e)
{
    return os << "(" << e.position << ", " << e.maxcount << ", " << int(e.state) << ")";
}

// Adds a settings store of its own to the rights fixture, so the user parameters of one test never
// meet those of another.
class WTPairListReadDb : public WTStampsRightsDb {
protected:
    // One pair a day, 08:00 to 09:00, on `days` days from Sun 01.02.2026.
    void storeFebruary(const QString &user, int days)
    {
        // Each pair lasts one hour, so the number of days is also the number of hours in the
        // expected sums.
        for (int d = 1; d <= days; ++d)
            storePair(user, wtAt(2, d, 8), wtAt(2, d, 9));
    }
    static TDateTime day(int month, int d) { return wtAt(month, d); }

    // Must stay above params, which is given its address: members are built in this order and
    // destroyed in reverse, so the store outlives its user.
    TqvMemIniFile store;
    ScopedKLUserParams params{&store};
};

} // namespace

TEST_F(WTPairListReadDb, ProgressEveryTenPairsAndAnAbortEndsOnlyThatEmployee)
{
    // E: 22 pairs in February and the three of Monday 09.03.; the approver two.
    storeFebruary(kE, 22);
    storePair(kApprover, wtAt(3, 2, 8), wtAt(3, 2, 9));
    storePair(kApprover, wtAt(3, 3, 8), wtAt(3, 3, 9));

    struct Case {
        const char *what;
        // Also 0 for the row that never aborts, which is the position of the start event; the
        // handler therefore checks the state as well.
        int abortAt;   // position whose event aborts (0: none)
        std::vector<ProgressEvent> events;
        int pairsOfE, pairsOfApprover;
        double total;   // hours, the pause not counted
    };
    // E has 22 + 3 = 25 pairs, which gives events at 10 and 20 with 25 as the maximum. The
    // approver's two pairs never reach ten and report nothing, and the end counts 25 + 2 = 27.
    // Aborted at the tenth, E keeps 9 rows, while the end reports 12: the tenth is counted though
    // not listed, plus the approver's two.
    const Case cases[] = {
        {"read to the end", 0,
         {{0, 0, rpStart}, {10, 25, rpProgress}, {20, 25, rpProgress}, {27, 27, rpFinished}},
         25, 2, 22 + 8 + 2},
        {"aborted at the tenth pair", 10, {{0, 0, rpStart}, {10, 25, rpProgress}, {12, 12, rpFinished}}, 9, 2,
         9 + 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TqvWTTreeWorktimestampPairs tree;
        // Several employees are given as keys joined by semicolons, read one after the other.
        tree.MasterUser_Nr = kE + u';' + kApprover;
        tree.FilterDateFrom = day(2, 1);
        tree.FilterDateTill = day(3, 31);
        std::vector<ProgressEvent> events;
        // Records the event before deciding on the abort, so the aborting event itself appears in
        // the expected list.
        tree.OnReadProgress = [&](QObject *, int position, int maxcount, bool &abort, TqvKLReadProgress state) {
            events.push_back({position, maxcount, state});
            if (state == rpProgress && position == c.abortAt)
                abort = true;
        };
        // True for the aborted row as well: an abort from the handler shortens the list but is no
        // failure.
        ASSERT_TRUE(tree.Read());
        EXPECT_EQ(events, c.events);
        // grouped by employee (two master employees): both groups, the totals row last
        ASSERT_EQ(tree.CountByNodeType(ntwtspUser), 2);
        int pairsE = 0, pairsApprover = 0;
        // Visits the top level only; the pairs under a group are counted with ChildCount.
        for (PVirtualNode g = tree.GetFirst(); g; g = tree.GetNextSibling(g)) {
            const TWorktimestampPairRec *r = TqvWTTreeWorktimestampPairs::Rec(g);
            ASSERT_NE(r, nullptr);
            // Passes over the totals row, which stands at the same level as the groups but belongs
            // to no employee.
            if (r->Nodetype != ntwtspUser)
                continue;
            (r->user_nr == kE ? pairsE : pairsApprover) = tree.ChildCount(g);
        }
        EXPECT_EQ(pairsE, c.pairsOfE);
        EXPECT_EQ(pairsApprover, c.pairsOfApprover);
        // With a null parent GetLastChild looks at the top level, so this says that the totals row
        // closes the list after an abort too.
        EXPECT_EQ(tree.GetLastChild(nullptr), tree.FindByNodeType(ntwtspFooter));
        // Hours to the end: 22 from February, 8 from Monday and 2 from the approver make 32. After
        // the abort 9 and 2 make 11.
        EXPECT_DOUBLE_EQ(tree.TotalDuration(), c.total);
    }
}

TEST_F(WTPairListReadDb, SettingsRoundTripThroughTheUserParameters)
{
    // What the first tree writes and what the second must read. The two halves differ only where a
    // stored grouping is written over by hand.
    struct Case {
        const char *what;
        TqvWTTreeWorktimestampPairsGroupBy groupby;
        TqvKLTreeFilterDate filter;
        QDate from, till;   // user-defined ends; the other filters follow the clock
        QString storedGroupBy;   // written over the stored grouping when set
        TqvWTTreeWorktimestampPairsGroupBy readGroupBy;
        QDate readFrom, readTill;
        QString filterText;
    };
    // The fixture's clock stands on 10.03.2026, so "this month" reads back as 01.03. to 31.03. and
    // "yesterday" as 09.03. A stored grouping of 9 lies beyond the last value and becomes the
    // last, workplace; "Tag" is no number and becomes none.
    const Case cases[] = {
        {"month, user-defined range", wtgbwtspMonth, klfdDateUserdefined, QDate(2026, 3, 2), QDate(2026, 3, 9), {},
         wtgbwtspMonth, QDate(2026, 3, 2), QDate(2026, 3, 9), QStringLiteral("Frühdienst")},
        {"workplace, this month", wtgbwtspWorkplace, klfdDateThisMonth, {}, {}, {}, wtgbwtspWorkplace,
         QDate(2026, 3, 1), QDate(2026, 3, 31), {}},
        {"day, yesterday", wtgbwtspDay, klfdDateYesterday, {}, {}, {}, wtgbwtspDay, QDate(2026, 3, 9),
         QDate(2026, 3, 9), {}},
        {"stored 9 reads as workplace", wtgbwtspNone, klfdDateToday, {}, {}, QStringLiteral("9"), wtgbwtspWorkplace,
         QDate(2026, 3, 10), QDate(2026, 3, 10), {}},
        {"non-numeric reads as none", wtgbwtspWeek, klfdDateToday, {}, {}, QStringLiteral("Tag"), wtgbwtspNone,
         QDate(2026, 3, 10), QDate(2026, 3, 10), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The writing tree lives in its own block and is gone before the reading tree exists,
            // so only the store connects the two.
            TqvWTTreeWorktimestampPairs tree;
            // The GUID has to be set before Initialize, which reads the settings stored under it.
            tree.SetTreeGUID(kTreeGuid);
            tree.Initialize();
            tree.MasterUser_Nr = kE;
            tree.SetGroupBy(c.groupby);
            tree.SetFilterDate(c.filter);
            tree.FilterText = c.filterText;
            // Only the user-defined row sets its ends by hand; for the others the filter alone
            // must lead to the dates.
            if (c.from.isValid()) {
                tree.FilterDateFrom = TDateTime::fromQDate(c.from);
                tree.FilterDateTill = TDateTime::fromQDate(c.till);
            }
            ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
            // Comes after WriteUserparams, which would otherwise replace the planted text with the
            // valid grouping. Section 0 is the one just written.
            if (!c.storedGroupBy.isEmpty())
                KLWriteUserParam(tree.UserparamsSection(0), QStringLiteral("GroupBy"),
                                 TVariant::fromUnicodeString(c.storedGroupBy));
        }
        // No grouping, filter or comment text is set on this tree, so whatever it shows below came
        // from the store.
        TqvWTTreeWorktimestampPairs tree;
        tree.SetTreeGUID(kTreeGuid);
        tree.Initialize();   // reads the user parameters
        EXPECT_EQ(tree.GroupBy(), c.readGroupBy);
        EXPECT_EQ(tree.FilterText, c.filterText);
        EXPECT_EQ(tree.FilterDate(), c.filter);
        EXPECT_EQ(tree.FilterDateFrom, TDateTime::fromQDate(c.readFrom));
        EXPECT_EQ(tree.FilterDateTill, TDateTime::fromQDate(c.readTill));
    }
}

TEST_F(WTPairListReadDb, ExpandedGroupsComeBackWithTheNextList)
{
    storePair(kE, wtAt(3, 2, 8), wtAt(3, 2, 9));
    storePair(kE, wtAt(3, 3, 8), wtAt(3, 3, 9));
    // Both trees get the same GUID, grouping and period; only then do the groups of the second
    // list match those whose expansion was stored.
    const auto setUp = [](TqvWTTreeWorktimestampPairs &tree) {
        tree.SetTreeGUID(kTreeGuid);
        tree.Initialize();
        tree.MasterUser_Nr = kE;
        tree.SetGroupBy(wtgbwtspDay);
        tree.SetFilterDate(klfdDateUserdefined);
        tree.FilterDateFrom = wtAt(3, 1);
        tree.FilterDateTill = wtAt(3, 31);
    };
    // the expansion of each day group, by its caption
    const auto expanded = [](TqvWTTreeWorktimestampPairs &tree) {
        // A node without children is skipped, which leaves out the totals row. An empty result
        // means that every group is closed.
        QStringList open;
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n))
            if (n->hasChildren() && tree.Expanded(n))
                open << tree.NodeText(n, wtwtspDate);
        return open.join(u'|');
    };
    {
        TqvWTTreeWorktimestampPairs tree;
        setUp(tree);
        ASSERT_TRUE(tree.Read());
        // The days are the 2nd and 3rd stored here and the 9th from the fixture.
        ASSERT_EQ(tree.RootNodeCount(), 4);   // three days and the totals row
        EXPECT_EQ(expanded(tree), QString());
        // The second top-level node is the 3rd. Opening a middle group shows that the state
        // follows the group and is not just applied to the first or last.
        tree.SetExpanded(tree.GetNextSibling(tree.GetFirst()), true);
        ASSERT_EQ(expanded(tree), QStringLiteral("Di, 03.03.2026"));
        ASSERT_TRUE(tree.WriteUserparams(QString(), 0));
    }
    TqvWTTreeWorktimestampPairs tree;
    setUp(tree);
    ASSERT_TRUE(tree.Read());
    // Nothing expanded this tree by hand; the open group was restored from the settings during
    // setup and read.
    EXPECT_EQ(expanded(tree), QStringLiteral("Di, 03.03.2026"));
}

TEST_F(WTPairListReadDb, TodayFiltersToTodayAndSelectsItsFirstPair)
{
    // The later pair is stored first, so the first pair by time is not the first one written, and
    // the selection at the end can tell them apart.
    storePair(kE, wtAt(3, 10, 9), wtAt(3, 10, 9, 30));
    const QString early = storePair(kE, wtAt(3, 10, 7), wtAt(3, 10, 8));
    TqvWTTreeWorktimestampPairs tree;
    // The tree offers "Heute" as an option that has to be included before the command is checked.
    tree.OptionsExt.include(wtoewtspShowButtonToday);
    tree.MasterUser_Nr = kE;
    tree.SetFilterDate(klfdDateUserdefined);
    tree.FilterDateFrom = wtAt(3, 1);
    tree.FilterDateTill = wtAt(3, 31);
    ASSERT_TRUE(tree.Read());
    // Three pairs of Monday and the two stored here.
    ASSERT_EQ(tree.Count(), 5);
    // Selecting a pair of another day gives the command something to change: both the filter and
    // the selection have to move.
    tree.SetSelectedWorktimestamp_Pair_Nr(tree.FindByDate(wtAt(3, 9))->worktimestamp_pair_nr);
    EXPECT_TRUE(tree.CheckVisible(pmcwtspGotoToday, QString()));
    EXPECT_TRUE(tree.CheckEnabled(pmcwtspGotoToday, QString()));

    QString result;
    tree.ExecutePopupmenuCommand(pmcwtspGotoToday, QString(), result, QString());
    // The command replaces the user-defined filter itself, not just its two dates, and reads the
    // list again: 5 pairs become the 2 of today.
    EXPECT_EQ(tree.FilterDate(), klfdDateToday);
    EXPECT_EQ(tree.FilterDateFrom, wtAt(3, 10));
    EXPECT_EQ(tree.FilterDateTill, wtAt(3, 10));
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.SelectedWorktimestamp_Pair_Nr(), early);
    // a one-day filter offers no "Heute", and today's pair is focused already
    EXPECT_FALSE(tree.CheckVisible(pmcwtspGotoToday, QString()));
    EXPECT_FALSE(tree.CheckEnabled(pmcwtspGotoToday, QString()));
}

} // namespace kl::test

namespace kl::test {

// With "Mitarbeiter anonymisieren" the list names every employee of a read
// by a letter of his own and hides the employee column.
TEST_F(WTPairListReadDb, AnonymisedEmployeesGetALetterEachAndNoEmployeeColumn)
{
    // E gets two pairs and the approver one, so a letter given per pair instead of per employee
    // would show up as a third name.
    storeFebruary(kE, 2);
    storeFebruary(kApprover, 1);
    // Grants the right through the user group in the database; the rights already loaded do not
    // know of it yet.
    exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr) values (?, ?, ?)"),
         {NewGuidString(), QStringLiteral("{6A000000-0000-4000-8000-000000000001}"),
          QString::fromUtf16(KLRightAnonymizeUsers)});
    // Loads E's rights again, so that the row just inserted takes effect. The next line makes sure
    // of it before any tree is built.
    ASSERT_TRUE(KLReadUserRights(kE));
    ASSERT_TRUE(KLAnonymizeEmployees());

    TqvWTTreeWorktimestampPairs tree;
    tree.SetTreeGUID(kTreeGuid);
    tree.Initialize();
    // The column must be missing from the choice of columns as well as hidden, or a user could
    // switch it on again.
    EXPECT_FALSE(tree.ColumnsAvailable().contains(wtwtspUsername));
    EXPECT_FALSE(tree.ColumnVisible(wtwtspUsername));
    tree.MasterUser_Nr = kE + u';' + kApprover;
    tree.SetFilterDate(klfdDateUserdefined);
    tree.FilterDateFrom = day(2, 1);
    tree.FilterDateTill = day(2, 2);
    ASSERT_TRUE(tree.Read());
    QStringList groups;
    // A set, so E's two pairs with the same letter count as one name.
    QSet<QString> pairNames;
    // GetNext goes down into the groups, unlike GetNextSibling, so group rows and pair rows both
    // pass through here.
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
        const TWorktimestampPairRec *r = TqvWTTreeWorktimestampPairs::Rec(n);
        ASSERT_NE(r, nullptr);
        if (r->Nodetype == ntwtspUser)
            groups << r->groupbytext;
        else if (r->Nodetype == ntwtspWorktimestamp)
            pairNames << r->username;
    }
    // Compared as a list, hence in order: the letters follow the order in which the groups are
    // shown. The set below then requires the pairs to carry the same names as their groups.
    EXPECT_EQ(groups, QStringList({QStringLiteral("Mitarbeiter A"), QStringLiteral("Mitarbeiter B")}));
    EXPECT_EQ(pairNames, QSet<QString>({QStringLiteral("Mitarbeiter A"), QStringLiteral("Mitarbeiter B")}));
}

} // namespace kl::test
