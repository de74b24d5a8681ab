// The stamp-pair list's context menu by state, and the actions new and edit
// answered by their openers, on each server: the entries the rights, the list
// and the focused pair offer, and a list read again only after a true answer
// (the whole-day entry's new pairs then show).
#include "wtpairlist.h"

#include "wtstamps_dialogfixture.h"

#include <QMenu>
#include <QToolBar>

#include <gtest/gtest.h>

#include <optional>

namespace kl::test {

namespace {

// Holds the two helpers for the menu tests. The stamps and rights come from the base fixture, so a
// test adds only the pairs its own cases need.
class WTPairListMenuDb : public WTStampsRightsDb {
protected:
    // The visible entries of the context menu, each caption without its key text.
    static QStringList entries(TqvWTTreeWorktimestampPairs &tree)
    {
        // A new menu per call, so nothing from an earlier call can be mistaken for an entry the
        // tree offers now.
        QMenu menu;
        tree.PopupmenuPopup(&menu);
        QStringList captions;
        // Hidden actions count as not offered, hence the visibility test. The captions keep their
        // ampersand, so expected texts need it too: "&Öffnen", not "Öffnen".
        for (QAction *a : menu.actions())
            if (a->isVisible() && !a->isSeparator())
                captions << a->text().section(u'\t', 0, 0);
        return captions;
    }
    // Master employee and both filter ends have to be set before Read, which takes them from the
    // tree. The ASSERT leaves only this helper on a failed read; the calling test runs on.
    void readDay(TqvWTTreeWorktimestampPairs &tree, const QString &master, TDateTime from, TDateTime till)
    {
        tree.MasterUser_Nr = master;
        tree.FilterDateFrom = from;
        tree.FilterDateTill = till;
        ASSERT_TRUE(tree.Read());
    }
};

} // namespace

TEST_F(WTPairListMenuDb, ContextMenuEntriesFollowRightsListAndFocus)
{
    // an open pair of Fri 06.03. from 08:00
    storePair(kE, wtAt(3, 6, 8), TDateTime(0));
    // Rows that use this list vary something other than the rights, so a missing entry there comes
    // from the list, the focus, the read-only flag or the toolbar.
    const QList<const char16_t *> all = {kWTRightCreate, kWTRightEdit, kWTRightDelete, kWTRightView};
    const QString edit = QStringLiteral("&Bearbeiten"), open = QStringLiteral("&Öffnen"),
                  retro = QStringLiteral("Nachtrag Kommt"), close = QStringLiteral("Zeitstempel abschließen"),
                  groupby = QStringLiteral("&Gruppierung"), datefilter = QStringLiteral("Datumsfilter"),
                  visibility = QStringLiteral("Sichtbarkeit"), add = QStringLiteral("&Neuer Arbeitszeitstempel");
    // One state of rights, list and focus, with the captions that must and must not show. An entry
    // named in neither list goes unchecked.
    struct Case {
        const char *what;
        QList<const char16_t *> rights;
        bool readOnly;
        QString master;
        int day;   // the date filter's one day in March
        bool focusFirst;
        bool toolbar;
        QStringList present, absent;
    };
    // Days of March choose the list: on the 9th E has closed pairs, on the 6th only the open pair
    // stored above, on the 2nd none. In the first row the edit right gives "&Bearbeiten" and no
    // "&Öffnen"; with the view right alone it is the reverse.
    const Case cases[] = {
        {"edit right, pairs, toolbar", all, false, kE, 9, true, true, {edit, add}, {open, retro, close, groupby,
                                                                                    datefilter, visibility}},
        {"view right only", {kWTRightView}, false, kE, 9, true, true, {open}, {edit, add, retro}},
        {"read-only", all, true, kE, 9, true, true, {}, {edit, open, add, retro}},
        {"empty own list", all, false, kE, 2, false, true, {retro}, {close}},
        {"empty list of another employee", all, false, kApprover, 2, false, true, {}, {retro}},
        {"open pair of an earlier day", all, false, kE, 6, true, true, {close, edit}, {retro}},
        {"closed pair", all, false, kE, 9, true, true, {}, {close}},
        {"no toolbar", all, false, kE, 9, true, false, {groupby, datefilter, visibility}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rights are loaded before the tree is built and initialised, so the whole life of the
        // tree runs under this row's rights.
        loadRights(c.rights);
        QToolBar toolbar;
        TqvWTTreeWorktimestampPairs tree;
        // Without a toolbar the menu itself has to offer grouping, date filter and visibility,
        // which the first row expects to be absent while a toolbar is set.
        if (c.toolbar)
            tree.SetToolbar(&toolbar);
        tree.SetReadOnly(c.readOnly);
        tree.Initialize();
        // The same date at both ends reads exactly one day.
        readDay(tree, c.master, wtAt(3, c.day), wtAt(3, c.day));
        if (c.focusFirst) {
            // Stops the test on an empty list, since GetFirst would then give no node whose record
            // could be read below.
            ASSERT_GT(tree.Count(), 0);
            tree.SetSelectedWorktimestamp_Pair_Nr(
                TqvWTTreeWorktimestampPairs::Rec(tree.GetFirst())->worktimestamp_pair_nr);
        } else {
            // TotalCount has to be zero as well, so not even a totals row could serve as the
            // focused node.
            ASSERT_EQ(tree.TotalCount(), 0);
        }
        const QStringList shown = entries(tree);
        for (const QString &e : c.present)
            EXPECT_TRUE(shown.contains(e)) << e.toStdString() << " in " << shown.join(u'|').toStdString();
        for (const QString &e : c.absent)
            EXPECT_FALSE(shown.contains(e)) << e.toStdString() << " in " << shown.join(u'|').toStdString();
        // Detaches the toolbar while both objects are alive. The tree is declared later and so
        // destroyed first.
        tree.SetToolbar(nullptr);
    }
}

TEST_F(WTPairListMenuDb, NewAndEditReadTheListAgainOnlyAfterATrueAnswer)
{
    // What an opener was called with. For a new entry come and go stay empty, because its opener
    // receives only the employee and the date.
    struct Call {
        QString user, come, go;
        TDateTime day;
    };
    struct Case {
        const char *what;
        int command;
        bool focusMonday;
        bool answer;
        std::optional<Call> expected;   // the opener's arguments; none: not opened
        int pairsAfter;
        QString commentAfter;   // of the 08:00 pair
    };
    // One tree serves all rows, so each row starts from the list the previous one left: the counts
    // run 3, 5, 5, 5, 5.
    TqvWTTreeWorktimestampPairs tree;
    readDay(tree, kE, wtAt(3, 1), wtAt(3, 31));
    ASSERT_EQ(tree.Count(), 3);
    const TWorktimestampPairRec *morning = tree.FindByDate(wtAt(3, 9));
    ASSERT_NE(morning, nullptr);
    // The key is copied, so the later lookups do not depend on this record outliving the next
    // read.
    const QString morning_nr = morning->worktimestamp_pair_nr;
    const Call monday{kE, morning->worktimestamp_from_Nr, morning->worktimestamp_till_Nr, wtAt(3, 9)};
    // Row one stores a pair and answers false: 3 remain. Row two stores another and answers true:
    // the read shows both, 3 + 2 = 5. The first edit changes the comment in the database but
    // answers false, so the list still shows none; the next edit brings "geändert". Without a
    // focused pair a new entry gets the first day of the filter, 01.03.
    const Case cases[] = {
        // the whole-day entry's stamps of Wed 04.03. show only after a true answer
        {"new, cancelled", pmcwtspNew, true, false, Call{kE, {}, {}, wtAt(3, 9)}, 3, QString()},
        {"new, saved", pmcwtspNew, false, true, Call{kE, {}, {}, wtAt(3, 1)}, 5, QString()},
        {"edit, cancelled", pmcwtspEdit, true, false, monday, 5, QString()},
        {"edit, saved", pmcwtspEdit, true, true, monday, 5, QStringLiteral("geändert")},
        {"edit without a focused pair", pmcwtspEdit, false, true, std::nullopt, 5, QStringLiteral("geändert")},
    };
    // Counts the calls of the new opener, cancelled ones too, so the stored pairs never overlap:
    // the first runs 08:00 to 08:30, the second 09:00 to 09:30.
    int weds = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Call> called;
        // Set again in every row, because the lambda refers to this row's case and its own
        // "called".
        tree.AddFullOpener = [&](QWidget *owner, QString &key, const QString &user, TDateTime date) {
            EXPECT_EQ(owner, &tree);
            called = Call{user, {}, {}, date};
            // what the whole-day entry writes before it answers
            ++weds;
            storePair(kE, wtAt(3, 4, 7 + weds), wtAt(3, 4, 7 + weds, 30));
            key = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
            return c.answer;
        };
        tree.EditPairOpener = [&](QWidget *owner, const QString &user, const QString &come, const QString &go,
                                  TDateTime date) {
            EXPECT_EQ(owner, &tree);
            called = Call{user, come, go, date};
            // The comment is written whatever the answer will be. Only so does the cancelled row
            // prove that the list was not read again.
            EXPECT_TRUE(UpdateWorktimestampComment(come, QStringLiteral("geändert"), false));
            return c.answer;
        };
        // Selection and focus of the previous row must both go, or the row without a focused pair
        // would still act on Monday's.
        tree.ClearSelection();
        tree.SetFocusedNode(nullptr);
        if (c.focusMonday)
            tree.SetSelectedWorktimestamp_Pair_Nr(morning_nr);
        QString result;
        tree.ExecutePopupmenuCommand(c.command, QString(), result, QString());
        // Fatal on a mismatch, because the block below dereferences the expected call whenever an
        // opener ran.
        ASSERT_EQ(called.has_value(), c.expected.has_value());
        if (called) {
            EXPECT_EQ(called->user, c.expected->user);
            EXPECT_EQ(called->come, c.expected->come);
            EXPECT_EQ(called->go, c.expected->go);
            EXPECT_EQ(called->day, c.expected->day);
        }
        EXPECT_EQ(tree.Count(), c.pairsAfter);
        // Looked up by key after the command, since a true answer has the list read again.
        ASSERT_NE(tree.FindByNr(morning_nr), nullptr);
        EXPECT_EQ(tree.FindByNr(morning_nr)->comment, c.commentAfter);
    }
}

} // namespace kl::test
