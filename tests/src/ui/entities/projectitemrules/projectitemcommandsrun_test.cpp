// The dispatcher of the project items list over a host that records what
// the tree is asked to do, and the hooks of the other parts it hands work to.

#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "projectitemcommands_testlook.h"
#include "projectitemcommandsrun.h"

#include "kl_clock.h"
#include "kl_notifier.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemcommandsrun {
namespace {

// The key passed here is fixed, while the tests expect kLookItem in the recorded calls. They
// thereby also show that the dispatcher works with the selected item's key and not with the one
// its caller hands in.
bool run(FakeHost &host, TqvKLTreeProjectItemsPopupmenuCommand command, const QString &data = QString())
{
    return KLExecuteProjectItemsCommand(host, command, QStringLiteral("{7B000000-0000-4000-8000-0000000000EE}"), data);
}

// What the edit hook saw and what it shall answer. keyToGive plays the key that a newly stored
// item receives, and save plays the user's decision in the dialog.
struct Edits {
    QStringList calls;
    QString keyToGive;
    bool save = true;
};

// The lambda keeps a reference to edits, so the Edits object has to be declared before the
// returned hook and outlive it. The result must be kept in a named variable, because a temporary
// would end at the end of its statement.
ScopedHook<TKLProjectItemEditHook> recordEdits(Edits &edits)
{
    return ScopedHook<TKLProjectItemEditHook>(
        KLProjectItemEditHook(), [&edits](QWidget *, QString &key, const QString &project, const QString &user,
                                          const QString &client, TDateTime date, TDateTime from, TDateTime till,
                                          bool fromTimes) {
            // The call is recorded before the key is filled below, so a new item shows up with an
            // empty first part. The fields read key|project|user|client|date|from|till|fromTimes,
            // with dates as day numbers and the flag as 0 or 1. An edit without further data
            // becomes the key followed by ||||0|0|0|0.
            edits.calls << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                               .arg(key, project, user, client)
                               .arg(date.days())
                               .arg(from.days())
                               .arg(till.days())
                               .arg(fromTimes);
            // The key is an in-out parameter: an empty one means a new item and gets keyToGive, an
            // existing one stays as it is. This happens whether or not save is true.
            if (key.isEmpty())
                key = edits.keyToGive;
            return edits.save;
        });
}

// Being disabled has to be checked when the command runs, not just when the menu is built, since a
// shortcut or code can call the dispatcher directly.
TEST(ProjectItemsCommandsRun, ADisabledCommandRunByKeyOrCodeDoesNothing)
{
    Edits edits;
    const auto hook = recordEdits(edits);
    FakeHost host;
    host.look.tree.selectedItemCount = 2;   // edit needs exactly one
    EXPECT_FALSE(run(host, pmcpiEdit));
    host.look.tree.selectedItemCount = 1;
    host.look.env.itemNew = false;          // the right went away after the menu was built
    EXPECT_FALSE(run(host, pmcpiDuplicate));
    EXPECT_FALSE(run(host, pmcpiNew));
    EXPECT_TRUE(edits.calls.isEmpty());
    // The host records even the before handler, so an empty list proves that the check comes ahead
    // of that handler and that nothing was written or read.
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(u',').toStdString();
    // while the list reads nothing runs
    host.look.tree.reading = true;
    // Refresh is a good probe for the reading state, because the next test shows it running with
    // the same host once the list is not reading.
    EXPECT_FALSE(run(host, pmcpiRefresh));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST(ProjectItemsCommandsRun, TheSelectedItemsKeyReplacesTheKeyHandedInAndABeforeHandlerCanStopAll)
{
    FakeHost host;
    EXPECT_TRUE(run(host, pmcpiRefresh));
    // The whole list is compared, so the order is fixed as well: before handler, write the view,
    // read the items, after handler. The after entry carries the command's number and the key.
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("before ") + kLookItem, QStringLiteral("write"),
                                       QStringLiteral("read ") + kLookItem,
                                       QStringLiteral("after %1 %2").arg(int(pmcpiRefresh)).arg(kLookItem)}));
    host.calls.clear();
    // A before handler may exchange the key without stopping the command. The exchanged key then
    // wins over that of the selected item.
    host.keyFromBefore = kLookClient;   // the handler's key is read with
    run(host, pmcpiRefresh);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("read ") + kLookClient));
    host.calls.clear();
    // A handler that reports the command as handled makes the dispatcher return false, and neither
    // write, read nor the after handler follows.
    host.handleBefore = true;
    EXPECT_FALSE(run(host, pmcpiGroupByNone));
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("before ") + kLookItem});
    // The grouping still has its starting value, so the handler was asked before the filter was
    // touched. Refresh could not show this, as it changes no setting.
    EXPECT_EQ(host.look.tree.filter.GroupBy, klgbpiProject);
}

TEST(ProjectItemsCommandsRun, SettingCommandsChangeTheViewWriteItAndReadAgainOrNot)
{
    // One row of the table: the command with its text argument, a condition on the filter
    // afterwards, and whether the items are expected to be read again.
    struct Case {
        TqvKLTreeProjectItemsPopupmenuCommand command;
        QString data;
        // The lambdas in the table take auto &, which here becomes a reference to a const filter,
        // so a condition cannot change what it checks.
        std::function<bool(const TKLProjectItemsFilter &)> holds;
        bool reread;
    };
    // The booking archive command accepts two kinds of text: a key such as this one, which is
    // stored beside klfbaAll, or the number of a mode.
    const QString archive = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
    // Rows with odd text pin the fallbacks. User field 9 leaves the grouping by project and reads
    // nothing, a currency of "x" or no text becomes 0, archive mode 7 becomes klfbaAll, and the
    // sum-up modes "x" and "99" become klsurpClient. The rows for grouping by category and by date
    // expect the project grouping to stay and no reading.
    const std::vector<Case> cases{
        {pmcpiGroupByNone, {}, [](auto &f) { return f.GroupBy == klgbpiNone; }, true},
        {pmcpiGroupByClient, {}, [](auto &f) { return f.GroupBy == klgbpiClient; }, true},
        {pmcpiGroupByUser, {}, [](auto &f) { return f.GroupBy == klgbpiUser; }, true},
        {pmcpiGroupByMonth, {}, [](auto &f) { return f.GroupBy == klgbpiMonth; }, true},
        {pmcpiGroupByCurrency, {}, [](auto &f) { return f.GroupBy == klgbpiCurrency; }, true},
        {pmcpiGroupByUserDef, QStringLiteral("3"), [](auto &f) { return f.GroupBy == klgbpiUserdef3; }, true},
        {pmcpiGroupByUserDef, QStringLiteral("9"), [](auto &f) { return f.GroupBy == klgbpiProject; }, false},
        {pmcpiGroupByCategoryOff, {}, [](auto &f) { return !f.GroupByCategory; }, true},
        {pmcpiGroupByCategory, {}, [](auto &f) { return f.GroupBy == klgbpiProject && f.GroupByCategory; }, false},
        {pmcpiGroupByDate, {}, [](auto &f) { return f.GroupBy == klgbpiProject; }, false},
        {pmcpiFilterStatusOpen, {}, [](auto &f) { return f.FilterStatus == klfspiOpen; }, true},
        {pmcpiFilterStatusNotAccountable, {}, [](auto &f) { return f.FilterStatus == klfspiNotAccountable; }, true},
        {pmcpiFilterDateYesterday, {}, [](auto &f) { return f.FilterDate == klfdDateYesterday; }, true},
        {pmcpiFilterDateThisYear, {}, [](auto &f) { return f.FilterDate == klfdDateThisYear; }, true},
        {pmcpiFilterDateUserdefined, {}, [](auto &f) { return f.FilterDate == klfdDateUserdefined; }, true},
        {pmcpiFilterCurrency, QStringLiteral("1031"), [](auto &f) { return f.FilterCurrency == 1031; }, true},
        {pmcpiFilterCurrency, QString(), [](auto &f) { return f.FilterCurrency == 0; }, true},
        {pmcpiFilterCurrency, QStringLiteral("x"), [](auto &f) { return f.FilterCurrency == 0; }, true},
        {pmcpiFilterBookingArchive, archive,
         [archive](auto &f) { return f.FilterBookingArchive == klfbaAll && f.FilterBookingArchive_Nr == archive; }, true},
        {pmcpiFilterBookingArchive, QStringLiteral("2"),
         [](auto &f) { return f.FilterBookingArchive == klfbaOnlyWhenNotArchived && f.FilterBookingArchive_Nr.isEmpty(); },
         true},
        {pmcpiFilterBookingArchive, QStringLiteral("7"), [](auto &f) { return f.FilterBookingArchive == klfbaAll; }, true},
        {pmcpiOptionsShowClientNumbersToggle, {}, [](auto &f) { return f.has(kloepiShowClientNumbers); }, true},
        {pmcpiOptionsShowItemsWithNoUserToggle, {}, [](auto &f) { return !f.has(kloepiShowItemsWithNoUser); }, true},
        {pmcpiShowTimesToggle, {}, [](auto &f) { return f.has(kloepiShowTimestamps); }, true},
        {pmcpiShowChartLegendToogle, {}, [](auto &f) { return !f.ChartOptions.contains(klctShowLegend); }, false},
        {pmcpiSetOpenTimesSumUpMode, QString::number(int(klsurpMonth)),
         [](auto &f) { return f.OpenTimesSumUpMode == klsurpMonth; }, false},
        {pmcpiSetOpenTimesSumUpMode, QStringLiteral("x"), [](auto &f) { return f.OpenTimesSumUpMode == klsurpClient; }, false},
        {pmcpiSetOpenTimesSumUpMode, QStringLiteral("99"), [](auto &f) { return f.OpenTimesSumUpMode == klsurpClient; }, false},
        {pmcpiToggleOpenTimesSumUpByUser, {}, [](auto &f) { return f.OpenTimesSumUpByUser; }, false},
    };
    for (const Case &k : cases) {
        // Each row gets a new host, so that a setting or a recorded call of one row cannot make
        // the next one pass.
        FakeHost host;
        // The filter starts with an archive key, otherwise the row for mode 2 could not show that
        // choosing a mode empties the key.
        host.look.tree.filter.FilterBookingArchive_Nr = QStringLiteral("{7A000000-0000-4000-8000-0000000000FF}");
        run(host, k.command, k.data);
        // All rows fail on the same source lines, so the command number and its text are printed
        // to tell them apart.
        const QString what = QStringLiteral("%1 '%2'").arg(int(k.command)).arg(k.data);
        EXPECT_TRUE(k.holds(host.look.tree.filter)) << what.toStdString();
        // This holds for the rows without an effect too: user field 9 changes nothing, yet the
        // view is written and the after handler is called.
        EXPECT_TRUE(host.calls.contains(QStringLiteral("write"))) << what.toStdString();
        EXPECT_TRUE(host.calls.last().startsWith(QStringLiteral("after"))) << what.toStdString();
        // Comparing with the flag tests both directions, so a row also fails when it reads
        // although it should not.
        EXPECT_EQ(host.calls.contains(QStringLiteral("read ") + kLookItem), k.reread) << what.toStdString();
    }
}

TEST(ProjectItemsCommandsRun, CommandsTellTheTreeWhatElseChanged)
{
    FakeHost host;
    run(host, pmcpiFilterDateLastWeek);
    // Entry 0 is the before handler, hence mid starts at 1. The tree hears of the new date filter
    // before the view is written.
    EXPECT_EQ(host.calls.mid(1, 3), (QStringList{QStringLiteral("filterdate"), QStringLiteral("datechanged"), QStringLiteral("write")}));
    host.calls.clear();
    run(host, pmcpiFilterStatusInvoiced);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("statuschanged")));
    host.calls.clear();
    run(host, pmcpiSetOpenTimesSumUpMode, QStringLiteral("2"));
    // The sum-up mode marks the view as modified before writing it, and the open times are dealt
    // with first.
    EXPECT_EQ(host.calls.mid(1, 3), (QStringList{QStringLiteral("opentimes"), QStringLiteral("modified"), QStringLiteral("write")}));
    host.calls.clear();
    host.look.nodesExpanded = true;
    run(host, pmcpiCollapseAll);
    EXPECT_EQ(host.calls.mid(1, 2), (QStringList{QStringLiteral("collapse"), QStringLiteral("status")}));
    host.calls.clear();
    // Both menus are opened without clearing the list in between. The last word of each entry
    // tells the two apart: the date filter belongs to the filter click, the new item menu to the
    // main click.
    run(host, pmcpiFilterDateOpenPopupmenu);
    run(host, pmcpiNewOpenPopupmenu);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("click %1 filter").arg(int(pmcpiFilterDateOpenPopupmenu))));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("click %1 main").arg(int(pmcpiNewOpenPopupmenu))));
}

// The category filter is one text with keys joined by semicolons, and each run toggles one key: A,
// then A;B, then ;B. Whoever reads this text must cope with an empty first part.
TEST(ProjectItemsCommandsRun, FilteringACategoryTwiceRemovesItAgainLeavingTheSeparator)
{
    const QString a = QStringLiteral("{7A000000-0000-4000-8000-00000000000A}");
    const QString b = QStringLiteral("{7A000000-0000-4000-8000-00000000000B}");
    FakeHost host;
    run(host, pmcpiFilterCategory, a);
    EXPECT_EQ(host.look.tree.filter.FilterItemCategory_Nr, a);
    run(host, pmcpiFilterCategory, b);
    EXPECT_EQ(host.look.tree.filter.FilterItemCategory_Nr, a + u';' + b);
    // The lower-case spelling has to find the stored key. A comparison that minds case would
    // append a second A instead of removing the first.
    run(host, pmcpiFilterCategory, a.toLower());
    EXPECT_EQ(host.look.tree.filter.FilterItemCategory_Nr, u';' + b);
    // Empty text is no key to toggle but clears the whole filter, including the separator left
    // over from the step before.
    run(host, pmcpiFilterCategory, QString());
    EXPECT_TRUE(host.look.tree.filter.FilterItemCategory_Nr.isEmpty());
}

TEST(ProjectItemsCommandsRun, ChartCommandsWithoutGroupingShowTheHintButTurningTheChartOffNever)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    FakeHost host;
    host.look.tree.filter.GroupBy = klgbpiNone;
    // Both grouping settings must be off for the hint, as grouping by category counts as a
    // grouping of its own further down.
    host.look.tree.filter.GroupByCategory = false;
    run(host, pmcpiShowChartOff);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(host.calls.contains(QStringLiteral("chart")));
    // The hint does not stop the command: the chart mode is stored and the tree is told to show
    // the chart all the same.
    run(host, pmcpiShowChartMoney);
    // An ASSERT, because the following lines read messages[0], which must not happen on an empty
    // list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Bitte wählen Sie erst eine Gruppierung um deren Ergebnis im Kuchendiagramm anzeigen zu können."));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoInfo"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{F696292B-0B28-4F46-9F0D-A96B5C635772}"));
    EXPECT_EQ(host.look.tree.filter.ChartMode, klcmShowMoney);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("chart")));
    // Grouping by category is enough even while GroupBy is klgbpiNone. The count staying at 1
    // shows that no second hint came.
    host.look.tree.filter.GroupByCategory = true;
    run(host, pmcpiShowChartTime);
    EXPECT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(host.look.tree.filter.ChartMode, klcmShowTimes);
}

// The other parts are reached through hooks, so a command whose hook is not set returns false
// instead of failing.
TEST(ProjectItemsCommandsRun, UnsetHooksDoNothingAndSetHooksGetTheirWork)
{
    FakeHost host;
    host.look.tree.selectedItemCount = 2;
    EXPECT_FALSE(run(host, pmcpiMerge));
    int merges = 0;
    {
        ScopedHook<TKLProjectItemsMergeHook> merge(KLProjectItemsMergeHook(), [&](TKLProjectItemsCommandHost &) {
            ++merges;
            return true;
        });
        EXPECT_TRUE(run(host, pmcpiMerge));
    }
    EXPECT_EQ(merges, 1);
    QStringList marks;
    ScopedHook<TKLProjectItemsMarkAccountedHook> mark(
        KLProjectItemsMarkAccountedHook(), [&](TKLProjectItemsCommandHost &, bool accounted, bool ask) {
            // The first digit is the accounted flag and the second is ask. The two commands differ
            // in the first and both want the user to be asked, giving "1 1" and "0 1".
            marks << QStringLiteral("%1 %2").arg(accounted).arg(ask);
            return true;
        });
    run(host, pmcpiMarkAsAccounted);
    run(host, pmcpiMarkAsNotAccounted);
    EXPECT_EQ(marks, (QStringList{QStringLiteral("1 1"), QStringLiteral("0 1")}));
    // Back to a single item, since opening the employee, the reminder and printing are about one
    // row.
    host.look.tree.selectedItemCount = 1;
    QStringList opened;
    ScopedHook<TKLProjectItemsOpenDialogHook> user(KLProjectItemsOpenUserHook(), [&](QWidget *, const QString &key) {
        opened << key;
        return true;
    });
    run(host, pmcpiOpenUser);
    EXPECT_EQ(opened, QStringList{kLookUser});
    QStringList reminders;
    ScopedHook<TKLProjectItemsReminderHook> reminder(
        KLProjectItemsReminderHook(), [&](QWidget *, const QString &text, const QString &table, const QString &key) {
            reminders << text + u'|' + table + u'|' + key;
            return true;
        });
    run(host, pmcpiReminderAdd);
    // The reminder gets the item's name as its text, the table name and the key, enough to find
    // the item again later.
    EXPECT_EQ(reminders, QStringList{QStringLiteral("Beratung|projectitems|") + kLookItem});
    QStringList prints;
    ScopedHook<TKLProjectItemsPrintHook> print(KLProjectItemsPrintHook(),
                                               [&](TKLProjectItemsCommandHost &, const QString &key, bool preview) {
                                                   prints << key + QString::number(preview);
                                                   return true;
                                               });
    run(host, pmcpiPrint);
    // The 1 after the key is the preview flag, so the print command asks for a preview and not for
    // direct printing.
    EXPECT_EQ(prints, QStringList{kLookItem + u'1'});
}

TEST(ProjectItemsCommandsRun, AnInvoiceNotSavedEmptiesTheKeyAndReadsNothing)
{
    FakeHost host;
    // With the master project ignored and the row's own project emptied, no project is left for
    // the invoice. The hook is therefore expected to get the client and an empty project, recorded
    // as the client key and a bare bar.
    host.look.tree.filter.IgnoreMaster.include(klimProject);
    host.look.selected->project_nr.clear();
    QStringList asked;
    bool save = false;
    ScopedHook<TKLProjectItemsInvoiceHook> invoice(KLProjectItemsInvoiceHook(),
                                                   [&](QWidget *, const QString &client, const QString &project) {
                                                       asked << client + u'|' + project;
                                                       return save;
                                                   });
    run(host, pmcpiInvoice);
    EXPECT_EQ(asked, QStringList{kLookClient + u'|'});
    // The entry ends with a blank and nothing after it: the after handler gets an empty key when
    // the invoice was not saved.
    EXPECT_EQ(host.calls.last(), QStringLiteral("after %1 ").arg(int(pmcpiInvoice)));
    // Searching the joined text finds "read" inside any entry, so a "beforeread" would be noticed
    // as well.
    EXPECT_FALSE(host.calls.join(u',').contains(QStringLiteral("read")));
    host.calls.clear();
    save = true;
    run(host, pmcpiInvoice);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("read ") + kLookItem));
}

TEST(ProjectItemsCommandsRun, NewItemsGoToTheMasterOrTheFocusedProjectForTheFilteredOrFocusedEmployee)
{
    Edits edits;
    edits.keyToGive = kLookOther;
    const auto hook = recordEdits(edits);
    FakeHost host;
    // The first run has an employee in the filter, who is taken for the new item. The second has
    // none, and its row holds the empty key, which must not be passed on as an employee; kLookUser
    // is expected instead.
    host.look.tree.filter.FilterUser_Nr = kLookOther;
    host.look.tree.filter.MasterClient_Nr = kLookClient;
    run(host, pmcpiNew);
    host.look.tree.filter.FilterUser_Nr.clear();
    host.look.selected->user_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    run(host, pmcpiNew);
    EXPECT_EQ(edits.calls, (QStringList{QStringLiteral("|%1|%2|%3|0|0|0|0").arg(kLookProject, kLookOther, kLookClient),
                                        QStringLiteral("|%1|%2|%3|0|0|0|0").arg(kLookProject, kLookUser, kLookClient)}));
    // a saved item is read with its key
    EXPECT_TRUE(host.calls.contains(QStringLiteral("beforeread")));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("read ") + kLookOther));
    host.calls.clear();
    edits.calls.clear();
    edits.save = false;
    run(host, pmcpiEdit);
    // An existing item is opened by its key alone. Project, employee and client stay empty because
    // the suggestions are meant for new items.
    EXPECT_EQ(edits.calls, QStringList{kLookItem + QStringLiteral("||||0|0|0|0")});
    EXPECT_FALSE(host.calls.contains(QStringLiteral("read ") + kLookItem));
}

TEST(ProjectItemsCommandsRun, ANewItemOfADateRangeTakesTheFilteredRangeAndOpenTimesArePostedWithTheRow)
{
    // The item's date is today, so the clock is fixed; otherwise a run across midnight could give
    // the hook and the expectation different days.
    ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(10, 0))));
    Edits edits;
    const auto hook = recordEdits(edits);
    FakeHost host;
    // A row of open times has no item key of its own, so the selected key is emptied to match the
    // node type.
    host.look.selected->Nodetype = ntpiTimestampTotal;
    host.look.selectedProjectItem_Nr.clear();
    // Day numbers for 1 and 31 March 2024. They must arrive unchanged as from and till, with the
    // last flag set to 1 and the fixed day as the item's date.
    host.look.tree.filter.FilterDateFrom = 45352;
    host.look.tree.filter.FilterDateTill = 45382;
    run(host, pmcpiNewFromDateRange);
    ASSERT_EQ(edits.calls.size(), 1);
    EXPECT_EQ(edits.calls[0], QStringLiteral("|%1|||%2|45352|45382|1").arg(kLookProject).arg(Today().days()));
    run(host, pmcpiNewFromOpenTimes);
    // The digit tells whether the row goes along: 1 for a total row, 0 for the grand total. As the
    // texts differ, the list need not be cleared in between.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("post 1")));
    host.look.selected->Nodetype = ntpiTimestampGrandTotal;
    run(host, pmcpiNewFromOpenTimes);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("post 0")));
}

// The action is called directly here, so no before or after entry of the dispatcher appears in the
// list.
TEST(ProjectItemsCommandsRun, DeleteAsksTheTreeAndReturnsFalseUnlessAHandlerDecides)
{
    FakeHost host;
    // False does not mean that nothing was deleted: the tree was asked, as the next line shows.
    // The empty key does not prevent that either.
    EXPECT_FALSE(KLProjectItemsActionDelete(host, QString()));
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("delete")});
    // Without the right the result is again false, so only the empty call list tells this case
    // from the one above.
    host.look.env.itemDelete = false;
    host.calls.clear();
    EXPECT_FALSE(KLProjectItemsActionDelete(host, kLookItem));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST(ProjectItemsCommandsRun, CatalogKeysAreSplitAtSemicolonsOutsideQuotes)
{
    // One text covers four rules: quotes are removed, blanks around a key are trimmed, and empty
    // parts are dropped both between semicolons and at the end.
    EXPECT_EQ(KLProjectItemsCatalogKeys(QStringLiteral("{A};\"{B}\"; {C} ;;")),
              (QStringList{QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}")}));
    // A semicolon within quotes belongs to the key, so splitting the text plainly at each
    // semicolon would give three parts here instead of two.
    EXPECT_EQ(KLProjectItemsCatalogKeys(QStringLiteral("\"a;b\";c")), (QStringList{QStringLiteral("a;b"), QStringLiteral("c")}));
    EXPECT_TRUE(KLProjectItemsCatalogKeys(QString()).isEmpty());
}

} // namespace
} // namespace kl::test::projectitemcommandsrun
