// The stamp-pair list read from the database: pairs of E's Monday grouped by
// day with their sums, the pause row, the totals row last in both directions,
// decimal durations, the grouping forced by two master employees and the
// re-reading of a changed pair with its own employee.
#include "wtpairlist.h"

#include "wtpairmodel.h"

#include "../../../worktime/wtentry_testdb.h"

#include "klitemchanged.h"
#include "wtemploymentcheck.h"
#include "wtmanualentry.h"
#include "wtstampbooking.h"

#include <gtest/gtest.h>

namespace kl::test {

namespace {

// Gives each test the same Monday 09.03.2026: work from 08:00 to 12:00, a pause to 12:30, work to
// 16:30. That makes three pairs, 8 hours of work and half an hour of pause.
class WTPairListDb : public WTEntryDb {
protected:
    void SetUp() override
    {
        WTEntryDb::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before stamping.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The clock stands on the following day, so Monday's pairs are all in the past and none of
        // them grows with the time.
        setNow(wtLocal(2026, 3, 10, 10, 0));
        // The order matters: each go closes the come before it, and the pause starts in the minute
        // the first work pair ends. Only this first pair and the pause carry a comment.
        stamp(wtstIn, 8, 0, wtsmWorktime, QStringLiteral("Frühdienst"));
        stamp(wtstOut, 12, 0, wtsmWorktime, QString());
        stamp(wtstIn, 12, 0, wtsmPause, QStringLiteral("Pausennotiz"));
        stamp(wtstOut, 12, 30, wtsmPause, QString());
        stamp(wtstIn, 12, 30, wtsmWorktime, QString());
        stamp(wtstOut, 16, 30, wtsmWorktime, QString());
        // the list is read by E herself, no administrator
        signIn(kE, false);
        // Drops what the stamping above may have reported, so a test starts with an empty message
        // list.
        notifier->messages.clear();
    }

    // Books one stamp for E on Monday and returns its key; only the time of day, the kind and the
    // comment vary.
    QString stamp(TWTStampType type, int h, int m, TWTStampMode mode, const QString &comment)
    {
        const QString key = CreateWorktimestamp(kE, type, QString(), TDateTime::fromQDateTime(wtLocal(2026, 3, 9, h, m)),
                                                mode, wtsdPC, comment, false, false, false, true);
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value.
        EXPECT_FALSE(key.isEmpty()) << h << ":" << m;
        return key;
    }

    // Reads Monday alone, with the same date at both ends. The grouping is only a request: with
    // several master keys the tree may choose another.
    void readMonday(TqvWTTreeWorktimestampPairs &tree, const QString &master,
                    TqvWTTreeWorktimestampPairsGroupBy groupby)
    {
        tree.MasterUser_Nr = master;
        tree.SetGroupBy(groupby);
        tree.FilterDateFrom = TDateTime::fromQDate(QDate(2026, 3, 9));
        tree.FilterDateTill = TDateTime::fromQDate(QDate(2026, 3, 9));
        ASSERT_TRUE(tree.Read());
    }

    static QString text(const TqvWTTreeWorktimestampPairs &tree, PVirtualNode node, int column)
    {
        return tree.NodeText(node, column);
    }

};

} // namespace

// Walks one list through its states: read by day, sorted both ways, shown in decimals, then back
// in time order for the finders. Each part relies on the settings the part before it left.
TEST_F(WTPairListDb, MondayByDayShowsSumsPauseRowAndFooterLast)
{
    TqvWTTreeWorktimestampPairs tree;
    readMonday(tree, kE, wtgbwtspDay);
    // Count takes in the pairs only. The group and the totals row are the two top-level nodes
    // checked next.
    EXPECT_EQ(tree.Count(), 3);
    ASSERT_EQ(tree.RootNodeCount(), 2);
    PVirtualNode group = tree.GetFirst();
    const TWorktimestampPairRec *g = TqvWTTreeWorktimestampPairs::Rec(group);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Nodetype, ntwtspMasterGroup);
    EXPECT_EQ(text(tree, group, wtwtspDate), QStringLiteral("Mo, 09.03.2026"));
    // Two and not three: the pause is no work pair and is left out of the number, though it stands
    // in the group as a child, as ChildCount shows below.
    EXPECT_EQ(WTPairSuffixText(*g, wtwtspDate, tree.FirstVisibleColumn()), QStringLiteral("/ 2"));
    EXPECT_EQ(text(tree, group, wtwtspDuration), QStringLiteral("8:00"));
    EXPECT_EQ(WTPairSuffixText(*g, wtwtspDuration, tree.FirstVisibleColumn()), QStringLiteral("h"));
    EXPECT_EQ(tree.ChildCount(group), 3);

    // In time order the pause is the second of the three children, between the two work pairs.
    PVirtualNode pause = tree.GetNextSibling(tree.GetFirstChild(group));
    const TWorktimestampPairRec *p = TqvWTTreeWorktimestampPairs::Rec(pause);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->stampmode, wtsmPause);
    EXPECT_TRUE(WTPairCellFont(*p, wtwtspDate, false, Now(), std::nullopt).italic);
    EXPECT_EQ(text(tree, pause, wtwtspStampMode), QStringLiteral("Pause"));
    EXPECT_EQ(text(tree, pause, wtwtspDuration), QStringLiteral("0:30"));
    EXPECT_EQ(text(tree, pause, wtwtspWorkplace), QStringLiteral(" "));
    // The pause was stamped with the comment "Pausennotiz", yet its row shows a single space:
    // comment and workplace stay blank on pause rows.
    EXPECT_EQ(text(tree, pause, wtwtspComment), QStringLiteral(" "));
    EXPECT_EQ(text(tree, tree.GetFirstChild(group), wtwtspComment), QStringLiteral("Frühdienst"));

    PVirtualNode footer = tree.FindByNodeType(ntwtspFooter);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(text(tree, footer, wtwtspDate), QStringLiteral("Gesamt:"));
    EXPECT_EQ(text(tree, footer, wtwtspDuration), QStringLiteral("8:00"));
    EXPECT_DOUBLE_EQ(tree.TotalDuration(), 8.0);

    // sorted by comment in both directions: the totals row stays last
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        // Sort column and direction take effect with the next Read, hence a read for each
        // direction.
        tree.SetSortColumn(wtwtspComment);
        tree.SetSortDirection(order);
        ASSERT_TRUE(tree.Read());
        EXPECT_EQ(tree.GetLastChild(nullptr), tree.FindByNodeType(ntwtspFooter)) << int(order);
    }

    // The option changes only how durations are written. RecalcGroupSum is enough to bring it into
    // the texts, without reading from the database: 8 hours turn from "8:00" into "8,00".
    tree.OptionsExt.include(wtoewtspDisplayTimesDecimal);
    tree.RecalcGroupSum();
    EXPECT_EQ(text(tree, tree.FindByNodeType(ntwtspFooter), wtwtspDuration), QStringLiteral("8,00"));

    // finders, in time order again
    tree.SetSortColumn(-1);
    tree.SetSortDirection(Qt::AscendingOrder);
    ASSERT_TRUE(tree.Read());
    // Fetched anew, as the list was read several times since the first lookup.
    group = tree.GetFirst();
    const QString firstpair = TqvWTTreeWorktimestampPairs::Rec(tree.GetFirstChild(group))->worktimestamp_pair_nr;
    ASSERT_NE(tree.FindByNr(firstpair), nullptr);
    EXPECT_EQ(FormatTimeOfDay(false, false, tree.FindByNr(firstpair)->fromtime), QStringLiteral("08:00"));
    EXPECT_EQ(tree.FindByNr(QStringLiteral("{11111111-1111-1111-1111-111111111111}")), nullptr);
    // An empty key finds nothing, even though group and totals rows carry no pair of their own.
    EXPECT_EQ(tree.FindByNr(QString()), nullptr);
    ASSERT_NE(tree.FindByDate(TDateTime::fromQDate(QDate(2026, 3, 9))), nullptr);
    EXPECT_EQ(tree.FindByDate(TDateTime::fromQDate(QDate(2026, 3, 8))), nullptr);
    // Zero stands for no date and matches no row.
    EXPECT_EQ(tree.FindByDate(0), nullptr);
    EXPECT_EQ(tree.CountByNodeType(ntwtspMasterGroup), 1);
    EXPECT_EQ(tree.CountByNodeType(ntwtspFooter), 1);
}

TEST_F(WTPairListDb, TwoMasterEmployeesGroupByEmployeeAndAChangedPairStaysListed)
{
    TqvWTTreeWorktimestampPairs tree;
    // Grouping by day is asked for, but two master employees force grouping by employee, or their
    // pairs would mix in one day group.
    readMonday(tree, kE + u';' + kApprover, wtgbwtspDay);
    EXPECT_EQ(tree.GroupBy(), wtgbwtspUser);
    EXPECT_EQ(tree.GroupByText(), QStringLiteral("Mitarbeiter"));
    PVirtualNode group = tree.GetFirst();
    ASSERT_NE(TqvWTTreeWorktimestampPairs::Rec(group), nullptr);
    EXPECT_EQ(TqvWTTreeWorktimestampPairs::Rec(group)->Nodetype, ntwtspUser);
    EXPECT_EQ(TqvWTTreeWorktimestampPairs::Rec(group)->user_nr, kE);
    // The two work pairs; as in the day group, the pause is not counted.
    EXPECT_EQ(TqvWTTreeWorktimestampPairs::Rec(group)->totalcount, 2);

    const TWorktimestampPairRec *first = TqvWTTreeWorktimestampPairs::Rec(tree.GetFirstChild(group));
    ASSERT_NE(first, nullptr);
    // The three keys are copied before the changes below, which may replace the record they come
    // from.
    const QString pair_nr = first->worktimestamp_pair_nr;
    const QString come_nr = first->worktimestamp_from_Nr;
    const QString go_nr = first->worktimestamp_till_Nr;
    // Writes to the database only. The list keeps the old comment until it is told of the change,
    // which the next steps rely on.
    ASSERT_TRUE(UpdateWorktimestampComment(come_nr, QStringLiteral("geändert"), false));
    // the broadcast of the change reaches only a shown list
    TKLItemChangedState state = klicsUpdateAndSelect;
    // The tree has not been shown yet, so the call leaves the row as it is.
    tree.ItemChanged(klitWorktimestamp, state, pair_nr, QString(), nullptr);
    EXPECT_NE(tree.FindByNr(pair_nr)->comment, QStringLiteral("geändert"));
    // shown and registered as a form's component, the work-time broadcast reaches it
    auto registry = std::make_shared<TKLItemChangedRegistry>();
    ScopedKLItemChangedHost host(registry);
    // The tree lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // usual one would delete an object the test itself owns.
    registry->addForm()->addComponent(std::shared_ptr<TKLItemChangedReceiver>(&tree, [](TKLItemChangedReceiver *) {}));
    tree.show();
    WTItemChanged(klitWorktimestamp, klicsUpdateAndSelect, pair_nr);
    // Found by key again, as the broadcast may have given the pair another node. The null check
    // keeps a missing pair a plain failure instead of a crash.
    PVirtualNode node = tree.FindByNr(pair_nr) ? tree.FindByNr(pair_nr)->node : nullptr;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TqvWTTreeWorktimestampPairs::Rec(node)->comment, QStringLiteral("geändert"));
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.CountByNodeType(ntwtspUser), 1);
    // Uses the group node fetched before the broadcast: the changed pair goes back into its
    // existing group, and the count stays 2 instead of rising to 3.
    EXPECT_EQ(TqvWTTreeWorktimestampPairs::Rec(group)->totalcount, 2);
    EXPECT_EQ(tree.SelectedWorktimestamp_Pair_Nr(), pair_nr);
    EXPECT_EQ(tree.GetLastChild(nullptr), tree.FindByNodeType(ntwtspFooter));

    // a cancelled pair leaves the list on its broadcast
    ASSERT_TRUE(CancelWorktimestamp(come_nr, false));
    // Both stamps have to be cancelled, since either one alone would still make a pair.
    ASSERT_TRUE(CancelWorktimestamp(go_nr, false));
    // Reading the entry again finds no valid stamps, so the row is removed and there is no node to
    // return.
    EXPECT_EQ(tree.AddWorktimestampEntry(pair_nr, true, true, false), nullptr);
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.FindByNr(pair_nr), nullptr);
}

// Separates two kinds of empty result: a master key that cannot be used makes Read fail, while a
// period without stamps is a successful read of nothing.
TEST_F(WTPairListDb, BadMasterKeysAndEmptyPeriodsReadNothing)
{
    TqvWTTreeWorktimestampPairs tree;
    // This text is not a key, so Read answers false and the list stays empty.
    tree.MasterUser_Nr = QStringLiteral("x' or 1=1 --");
    EXPECT_FALSE(tree.Read());
    EXPECT_EQ(tree.TotalCount(), 0);

    tree.MasterUser_Nr = kE;
    // E has no stamps on these two days. The read succeeds, and with no pair there is no sum to
    // show.
    tree.FilterDateFrom = TDateTime::fromQDate(QDate(2026, 3, 2));
    tree.FilterDateTill = TDateTime::fromQDate(QDate(2026, 3, 3));
    EXPECT_TRUE(tree.Read());
    EXPECT_EQ(tree.TotalCount(), 0);   // no footer either
    EXPECT_EQ(tree.Count(), 0);

    // a comment filter is case-insensitive and drops pairs without comment
    tree.FilterDateFrom = tree.FilterDateTill = TDateTime::fromQDate(QDate(2026, 3, 9));
    // "früh" matches "Frühdienst" despite the small letter. The pause has another comment and the
    // afternoon pair has none, so one of three pairs remains.
    tree.FilterText = QStringLiteral("früh");
    EXPECT_TRUE(tree.Read());
    EXPECT_EQ(tree.Count(), 1);
}

// "Alle anzeigen" and open filter ends read every stamp on that side.
TEST_F(WTPairListDb, FilterAllAndOpenEndsReadEveryPair)
{
    TqvWTTreeWorktimestampPairs tree;
    tree.MasterUser_Nr = kE;
    // An invalid date in a row stands for an open end.
    struct Case {
        TqvKLTreeFilterDate filter;
        QDate from, till;
        int pairs;
    };
    // All three pairs lie on 09.03. An open end on either side finds them as long as the other end
    // includes that day; an end on 08.03. closes the period one day too early and gives 0.
    const Case cases[] = {
        {klfdDateAll, {}, {}, 3},
        {klfdDateUserdefined, QDate(2026, 3, 9), {}, 3},
        {klfdDateUserdefined, {}, QDate(2026, 3, 8), 0},
        {klfdDateUserdefined, {}, QDate(2026, 3, 9), 3},
    };
    for (const Case &c : cases) {
        tree.SetFilterDate(c.filter);
        // A TDateTime of zero means no limit on that side. Both ends are set in each row, so none
        // is left over from the row before.
        tree.FilterDateFrom = c.from.isValid() ? TDateTime::fromQDate(c.from) : TDateTime(0);
        tree.FilterDateTill = c.till.isValid() ? TDateTime::fromQDate(c.till) : TDateTime(0);
        EXPECT_TRUE(tree.Read());
        EXPECT_EQ(tree.Count(), c.pairs) << c.from.toString().toStdString() << " " << c.till.toString().toStdString();
    }
}



} // namespace kl::test
