// The day-totals list reading from each server: the SELECT binds its period,
// employee and filter text; only the visible employee's rows of the period
// come back; weeks group by ISO week-year; a single employee's missing days
// are computed up to today; deleting skips (and names) days of a confirmed
// month and announces every cancelled day total.
#include "wttotals_fixture.h"

#include "wtemploymentcheck.h"

#include "klitemchanged.h"

#include <QSet>

namespace kl::test {

namespace {

// A work-time tree of an open form that writes down what it hears.
class HeardTotals : public TKLItemChangedReceiver, public TWTItemChangedTree {
public:
    TKLTreeClass treeClass() const override { return TKLTreeClass::OtherTree; }
    TWTTreeClass wtTreeClass() const override { return TWTTreeClass::WorktimeTotals; }
    void ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr, const QString &,
                     const TKLItemChangedReceiver *) override
    {
        // Each entry is "type state key" with both enums as numbers and single blanks between. The
        // delete test builds its expected entries the same way and looks for them as whole
        // strings, so a change to this format has to be made in both places.
        heard << QStringLiteral("%1 %2 %3").arg(int(itemtype)).arg(int(itemstate)).arg(guid_nr);
    }
    QStringList heard;
};

// Returns a set, so comparisons against it say which days are listed but nothing about their order
// or a key that appears twice.
QSet<QString> keysOf(const std::vector<TWorktimetotalRec *> &days)
{
    QSet<QString> keys;
    for (const TWorktimetotalRec *d : days)
        keys << d->worktimetotal_nr;
    return keys;
}

} // namespace

// Adds nothing to the fixture and only gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each of them, so filters and rows set in one test do not reach
// the next.
class WTTotalsReadDb : public WTTotalsListDb {
};

TEST_F(WTTotalsReadDb, MonthOfOneEmployeeBindsPeriodAndKeyAndMatchesTheTextLiterally)
{
    grantTotals();
    // The two comments are a pair: as an unescaped LIKE pattern, "50%_x" would also match "Rabatt
    // 501x", with "%" taking nothing and "_" taking the 1. Only literal matching tells the two
    // rows apart.
    const QString literal = storeTotal(2025, 3, 3, [](WTTotalValues &s) { s.comment = QStringLiteral("Rabatt 50%_x"); });
    const QString similar = storeTotal(2025, 3, 4, [](WTTotalValues &s) { s.comment = QStringLiteral("Rabatt 501x"); });
    // Starts at 22:00 on the last day, so a period that stopped at 31.03. 00:00 would lose this
    // row.
    const QString lastday = storeTotal(2025, 3, 31, [](WTTotalValues &s) { s.fromhour = 22; s.tillhour = -1; });
    const QString requested =
        storeTotal(2025, 3, 5, [&](WTTotalValues &s) { s.request = storeRequest(kE, 2025, 3, 0); });
    // The next two rows lie just outside the month, one starting an hour before it begins and one
    // on the day after it ends.
    const QString before = storeTotal(2025, 2, 28, [](WTTotalValues &s) { s.fromhour = 23; s.tillhour = -1; });
    const QString after = storeTotal(2025, 4, 1);
    // Same day as the first row but for F, so only the employee condition can keep it out.
    const QString ofF = storeTotal(2025, 3, 3, [](WTTotalValues &s) { s.user = kF; });

    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2025, 3);
    QString sql;
    QVariantMap params;
    // Builds the statement without running it, so that text and bound values can be checked apart
    // from the rows that Read() brings later.
    tree().BuildSQL(QString(), sql, params);
    EXPECT_TRUE(sql.contains(QStringLiteral("wtt.fromtime >= :"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("wtt.fromtime < :"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("wtt.user_nr = :"))) << sql.toStdString();
    EXPECT_FALSE(sql.contains(kE, Qt::CaseInsensitive)) << "keys are bound, never written into the text";
    const QList<QVariant> values = params.values();
    EXPECT_TRUE(values.contains(QVariant(wtLocal(2025, 3, 1))));
    // The upper bound is the first day after the period and is compared with "<". That way rows
    // from late on 31 March are included without any end-of-day time.
    EXPECT_TRUE(values.contains(QVariant(wtLocal(2025, 4, 1))));
    EXPECT_TRUE(values.contains(QVariant(kE)));

    ASSERT_TRUE(tree().Read());
    const QSet<QString> keys = keysOf(days(tree()));
    for (const QString &k : {literal, similar, lastday, requested})
        EXPECT_TRUE(keys.contains(k)) << k.toStdString();
    for (const QString &k : {before, after, ofF})
        EXPECT_FALSE(keys.contains(k)) << k.toStdString();
    // The key checks above cover only the rows stored here. This loop looks at each listed day, so
    // a row of another employee or month fails even if the test did not store it.
    for (const TWorktimetotalRec *d : days(tree())) {
        EXPECT_EQ(d->user_nr, kE);
        EXPECT_EQ(DecodeDate(d->itemdate).month, 3);
        EXPECT_EQ(DecodeDate(d->itemdate).year, 2025);
    }
    // The month comes from the request the row is linked to; a row without a request carries the
    // empty key instead.
    EXPECT_EQ(tree().FindByNr(requested)->mtr_month, 3);
    EXPECT_EQ(tree().FindByNr(literal)->monthtotalrequest_nr, QString::fromUtf16(kWTEmptyKey));

    // the typed text matches literally: "%" and "_" are no wildcards; quotes
    // and braces are plain text too
    tree().SetViewMode(wtvmWeek);
    tree().SetFilterYearAndWeek(2025, 10);   // 03.03.-09.03.2025
    // "rabatt 50" finds both comments although they begin with a capital R, so case does not
    // matter. The text with quote and brace matches no comment, but its read must still succeed
    // and give an empty list.
    const struct {
        QString text;
        QSet<QString> expected;
    } cases[] = {
        {QStringLiteral("50%_x"), {literal}},
        {QStringLiteral("rabatt 50"), {literal, similar}},
        {QStringLiteral("'{x}%"), {}},
    };
    for (const auto &c : cases) {
        tree().FilterText = c.text;
        ASSERT_TRUE(tree().Read()) << c.text.toStdString();
        EXPECT_EQ(keysOf(days(tree())), c.expected) << c.text.toStdString();
    }
}

TEST_F(WTTotalsReadDb, WeeksGroupByIsoWeekYearAndAWrongMasterReadsNothing)
{
    grantTotals();
    storeTotal(2020, 12, 30);
    storeTotal(2021, 1, 3);   // a Sunday: still week 53 of 2020
    storeTotal(2021, 1, 4);
    tree().SetViewMode(wtvmAll);
    tree().SetFilterDate(klfdDateUserdefined);
    // Monday 28.12.2020 to Sunday 10.01.2021, exactly two whole ISO weeks, so each week's group
    // could hold all of its days.
    tree().FilterDateFrom = wttAt(2020, 12, 28);
    tree().FilterDateTill = wttAt(2021, 1, 10);
    tree().SetGroupBy(wtgbwttWeek);
    ASSERT_TRUE(tree().Read());
    QStringList groups;
    // Steps from sibling to sibling and so sees only the top level: groups and footer, not the
    // days inside the groups.
    for (PVirtualNode n = tree().GetFirst(); n; n = tree().GetNextSibling(n))
        if (const TWorktimetotalRec *r = TqvWTTreeWorktimeTotals::Rec(n); r && r->Nodetype == ntwttMasterGroup)
            groups << QStringLiteral("%1 (%2)").arg(r->groupbytext).arg(r->totalcount);
    // 30.12. and 03.01. share week 53 of 2020 although the calendar year changes between them;
    // Monday 04.01. opens week 1 of 2021.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("KW 53/2020 (2)"), QStringLiteral("KW 1/2021 (1)")}));
    ASSERT_NE(tree().FindByNodeType(ntwttFooter), nullptr);
    EXPECT_EQ(TqvWTTreeWorktimeTotals::Rec(tree().GetLast())->Nodetype, ntwttFooter);
    // Three stored days of 8 hours each. Adding the group sums on top of the days would give 48.
    EXPECT_DOUBLE_EQ(TqvWTTreeWorktimeTotals::Rec(tree().FindByNodeType(ntwttFooter))->actualhours, 24.0);

    tree().SetMasterUser_Nr(QStringLiteral("x' or 1=1 --"));
    // The master text is no key, so the read reports failure. The rows of the read before must go
    // as well, or the list would show days that do not belong to the employee asked for.
    EXPECT_FALSE(tree().Read());
    EXPECT_EQ(tree().RootNodeCount(), 0);
}

TEST_F(WTTotalsReadDb, MissingDaysOfTheSignedInEmployeeAreComputedUpToToday)
{
    grantTotals();
    const QString d2 = storeTotal(2026, 3, 2);
    const QString d3 = storeTotal(2026, 3, 3);
    const QString d4 = storeTotal(2026, 3, 4);
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    ASSERT_TRUE(tree().Read());
    QList<int> listed;
    for (const TWorktimetotalRec *d : days(tree()))
        listed << DecodeDate(d->itemdate).day;
    // Sorted so that the check does not rest on the order in which the list holds its days. It
    // stays a list and not a set, so a day that is both stored and computed would show up twice
    // and fail.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (const QString &k : {d2, d3, d4})
        EXPECT_NE(tree().FindByNr(k), nullptr) << "stored days stay as they are";
    // Asks the table too, because a day total stored for a date after today would not have to be
    // visible in the list.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimetotals where user_nr = '%1' and storniert is null "
                                   "and fromtime >= %2")
                        .arg(kE, KLDBDateToSQL(wttAt(2026, 3, 11)))),
              0);
}

TEST_F(WTTotalsReadDb, DeleteSkipsAndNamesDaysOfAConfirmedMonthAndAnnouncesEachCancelledTotal)
{
    grantTotals({QString::fromUtf16(kWTRightDeleteDayTotals), QString::fromUtf16(kWTRightDelete)});
    const QString february = storeRequest(kE, 2026, 2, 1);
    const QString feb26 = storeTotal(2026, 2, 26, [&](WTTotalValues &s) { s.request = february; });
    // Real stamps from 8 to 16 on both days, with the totals calculated from them, so that the
    // deletion has stamps to cancel along with the totals. The February row is stored directly and
    // linked to its confirmed request.
    storePair(kE, wtAt(3, 2, 8), wtAt(3, 2, 16));
    storePair(kE, wtAt(3, 3, 8), wtAt(3, 3, 16));
    ASSERT_FALSE(RecalculateWorktimetotal(kE, false, wtAt(3, 2)).isEmpty());
    ASSERT_FALSE(RecalculateWorktimetotal(kE, false, wtAt(3, 3)).isEmpty());
    const QString mar2 = total(wtAt(3, 2)).key;
    const QString mar3 = total(wtAt(3, 3)).key;

    auto registry = std::make_shared<TKLItemChangedRegistry>();
    // The host has to be in place, and the listener registered, before the deletion runs;
    // otherwise the broadcasts would not reach the listener.
    ScopedKLItemChangedHost host(registry);
    auto listener = std::make_shared<HeardTotals>();
    registry->addForm()->addComponent(listener);

    // The year view lists February and March together, so one selection can mix the confirmed day
    // with the two open ones.
    tree().SetViewMode(wtvmYear);
    tree().SetFilterYear(2026);
    ASSERT_TRUE(tree().Read());
    // Reading may leave a row selected. Clearing first makes the selection exactly the three days
    // below, which the question's count depends on.
    tree().ClearSelection();
    for (const QString &k : {feb26, mar2, mar3})
        tree().SetSelected(tree().FindByNr(k)->node, true);
    tree().SetFocusedNode(tree().FindByNr(mar3)->node);

    // A refused question must leave the days as they are and return false. The second call with
    // the same selection then shows that only the answer made the difference.
    answer = false;
    EXPECT_FALSE(tree().DeleteByNr(mar3, true));
    EXPECT_FALSE(cancelled(mar2));
    answer = true;
    EXPECT_TRUE(tree().DeleteByNr(mar3, true));
    // One question per attempt. Its count of 3 includes the February day, which is skipped only
    // after the user agrees, and the call still returns true for the two days it did delete.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last(), QStringLiteral("Tagesumme löschen|Wollen Sie die 3 Tagessummen wirklich löschen?"));
    EXPECT_TRUE(cancelled(mar2));
    EXPECT_TRUE(cancelled(mar3));
    EXPECT_FALSE(cancelled(feb26));
    // The stamps of both March days are cancelled with their totals; the range runs up to, but not
    // including, 4 March.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where user_nr = '%1' and storniert is null "
                                   "and stamptime >= %2 and stamptime < %3")
                        .arg(kE, KLDBDateToSQL(wtAt(3, 2)), KLDBDateToSQL(wtAt(3, 4)))),
              0);
    // A single message reports what was skipped. It names the February day by its date and leaves
    // out a day that was deleted.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Tagesumme löschen|")));
    EXPECT_TRUE(told.first().contains(QStringLiteral("26.02.2026"))) << told.first().toStdString();
    EXPECT_FALSE(told.first().contains(QStringLiteral("03.03.2026")));
    EXPECT_EQ(tree().FindByNr(mar2), nullptr);
    EXPECT_EQ(tree().FindByNr(mar3), nullptr);
    EXPECT_NE(tree().FindByNr(feb26), nullptr);
    // Same layout as the entries the listener writes: type, state, then the key appended below.
    const QString deleted = QString::number(int(klitWorktimetotal)) + u' ' + QString::number(int(klicsDelete)) + u' ';
    EXPECT_TRUE(listener->heard.contains(deleted + mar2)) << listener->heard.join(u'\n').toStdString();
    EXPECT_TRUE(listener->heard.contains(deleted + mar3)) << listener->heard.join(u'\n').toStdString();
    EXPECT_FALSE(listener->heard.contains(deleted + feb26));
}


TEST_F(WTTotalsReadDb, TwoEmployeesGroupByEmployeeOrRequestTheStatusFilterHidesButSumsAndOneRowMoves)
{
    grantTotals({QString::fromUtf16(kWTRightDayTotalsAll)});
    const QString request = storeRequest(kF, 2026, 3, 1);
    // The only day with an error, and also the only empty one: no hours and no stamps. The error
    // filter and the counters below rely on there being just this one.
    const QString e2 = storeTotal(2026, 3, 2, [](WTTotalValues &s) {
        s.actual = 0;
        s.overtime = -8;
        s.flags = {wtwtNotStampedAtAll};
        s.stamps = 0;
    });
    storeTotal(2026, 3, 3);
    const QString f2 = storeTotal(2026, 3, 2, [](WTTotalValues &s) {
        s.user = kF;
        s.actual = 6;
        s.flags = {wtwtCoreTimeStart};
    });
    storeTotal(2026, 3, 3, [&](WTTotalValues &s) {
        s.user = kF;
        s.actual = 7;
        s.request = request;
    });
    tree().SetVisibilitymode(klvmAll);
    tree().SetMasterUser_Nr(kE + u';' + kF);
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    tree().SetGroupBy(wtgbwttWeek);   // several employees: grouped by employee
    tree().FilterStatus = wtfswttErrors;
    ASSERT_TRUE(tree().Read());

    // Maps the captions of the top-level groups of one kind to their day counts. value() gives 0
    // for a caption that is missing, so checks for a vanished group use contains() instead.
    auto groups = [this](TWTWorktimetotalNodeType kind) {
        QMap<QString, int> out;   // caption -> days
        for (PVirtualNode n = tree().GetFirst(); n; n = tree().GetNextSibling(n))
            if (const TWorktimetotalRec *r = TqvWTTreeWorktimeTotals::Rec(n); r && r->Nodetype == kind)
                out[r->groupbytext] = r->totalcount;
        return out;
    };
    const QString nameE = tree().FindByNr(e2)->username;
    const QString nameF = tree().FindByNr(f2)->username;
    const std::vector<TWorktimetotalRec *> listed = days(tree());
    // E's expected count is taken from the list itself, so it holds however many days E has there.
    // F must have exactly the two stored days.
    EXPECT_EQ(groups(ntwttUser).value(nameE),
              int(std::count_if(listed.begin(), listed.end(), [](auto *d) { return d->user_nr == kE; })));
    EXPECT_EQ(groups(ntwttUser).value(nameF), 2);
    // errors only: the other days stay in the tree and in the sums, hidden
    double all = 0;
    for (const TWorktimetotalRec *d : days(tree())) {
        all += d->actualhours;
        EXPECT_EQ(tree().IsHiddenByStatus(d->node), d->worktimetotal_nr != e2) << d->worktimetotal_nr.toStdString();
    }
    // Without this, a list whose hours were all zero would pass the comparison with the footer.
    EXPECT_GT(all, 0);
    EXPECT_DOUBLE_EQ(TqvWTTreeWorktimeTotals::Rec(tree().FindByNodeType(ntwttFooter))->actualhours, all);
    // The counters do not follow the status filter: F's core-time warning is counted although the
    // filter for errors hides that day.
    EXPECT_EQ(tree().ErrorCount(), 1);
    EXPECT_EQ(tree().WarningCount(), 1);
    EXPECT_EQ(tree().CountEmptyDays(), 1);

    // by request: F's open day and F's confirmed day apart; once the open day
    // joins the request, re-reading that one row leaves no empty group behind
    tree().FilterStatus = wtfswttAll;
    tree().SetGroupBy(wtgbwttMonthtotalRequest);
    ASSERT_TRUE(tree().Read());
    const QString open = QStringLiteral("< Offen > / ") + nameF;
    const QString confirmed = QStringLiteral("03/2026: %1 / Bestätigt").arg(nameF);
    EXPECT_EQ(groups(ntwttMonthtotalRequest).value(open), 1);
    EXPECT_EQ(groups(ntwttMonthtotalRequest).value(confirmed), 1);
    // Changes the table behind the tree's back; the tree learns of it only by re-reading this one
    // row. F's open group then loses its only day and must disappear, while the confirmed group
    // grows from 1 to 2.
    exec(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ? where worktimetotal_nr = ?"), {request, f2});
    ASSERT_NE(tree().AddWorktimestampEntry(f2, true, true, false), nullptr);
    EXPECT_FALSE(groups(ntwttMonthtotalRequest).contains(open));
    EXPECT_EQ(groups(ntwttMonthtotalRequest).value(confirmed), 2);
    // a row gone from the database leaves the list on its re-read
    exec(QStringLiteral("update worktimetotals set storniert = ? where worktimetotal_nr = ?"),
         {wtLocal(2026, 3, 10, 9), f2});
    // The row is now cancelled, so the re-read returns null, takes the old node out and lowers its
    // group's count again.
    EXPECT_EQ(tree().AddWorktimestampEntry(f2, true, true, false), nullptr);
    EXPECT_EQ(tree().FindByNr(f2), nullptr);
    EXPECT_EQ(groups(ntwttMonthtotalRequest).value(confirmed), 1);

    // today has no row here: the latest day is selected
    EXPECT_TRUE(tree().GotoToday(true));
    EXPECT_EQ(tree().SelectedData()->itemdate, tree().FindLatest()->itemdate);
    EXPECT_FALSE(tree().IsToday());
}

TEST_F(WTTotalsReadDb, AShownListFollowsDayTotalBroadcastsOnly)
{
    grantTotals();
    const QString d3 = storeTotal(2026, 3, 3);
    const QString d4 = storeTotal(2026, 3, 4);
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    // The key passed to Read() is the row to select once the list is filled.
    ASSERT_TRUE(tree().Read(d3));
    EXPECT_EQ(tree().SelectedWorktimetotal_nr(), d3);
    QStringList kept;
    tree().SaveExpansionState(kept);
    EXPECT_TRUE(kept.contains(d3)) << "the selected day is kept";

    // Calls the tree directly, without a registry and with no sender, so only the tree's own
    // choice of which messages to follow is tested.
    auto changed = [this](TKLItemType type, TKLItemChangedState state, const QString &key) {
        tree().ItemChanged(type, state, key, QString(), nullptr);
    };
    // Writes to the table only. The new text appears in the tree once the row is re-read, which
    // makes it a marker for whether a broadcast was acted on.
    auto comment = [this](const QString &key, const QString &text) {
        exec(QStringLiteral("update worktimetotals set comment = ? where worktimetotal_nr = ?"), {text, key});
    };
    // hidden: nothing happens
    comment(d3, QStringLiteral("hidden"));
    changed(klitWorktimetotal, klicsUpdateAndKeepSelection, d3);
    EXPECT_TRUE(tree().FindByNr(d3)->comment.isEmpty());

    view->host.show();
    // Uses the same key with the type of a stamp, so only the type can be the reason for ignoring
    // it. The comment being still empty also shows that making the list visible did not re-read
    // it.
    changed(klitWorktimestamp, klicsUpdateAndKeepSelection, d3);
    EXPECT_TRUE(tree().FindByNr(d3)->comment.isEmpty()) << "stamp broadcasts are not the list's";
    changed(klitWorktimetotal, klicsUpdateAndKeepSelection, d3);
    EXPECT_EQ(tree().FindByNr(d3)->comment, QStringLiteral("hidden"));
    // The row of d4 is still valid in the table; the delete broadcast alone takes it out of the
    // list.
    changed(klitWorktimetotal, klicsDelete, d4);
    EXPECT_EQ(tree().FindByNr(d4), nullptr);
    EXPECT_NE(tree().FindByNr(d3), nullptr);
    view->host.hide();
}

} // namespace kl::test
