// The menus of the time-entry tree as Qt menus over the list read from the
// database (timestamps_testdb.h): what the context menu offers for a booking-
// archived entry and on closed projects, the column menus, the drop-down
// menus of the toolbar buttons, and what a click on an item runs.

#include "../timerules/timestamps_testdb.h"

#include "kl_toolbuttons.h"
#include "klcurrentuser.h"
#include "timestampsmenus.h"
#include "timestampstree.h"

#include <QMenu>

namespace kl::test {
namespace {

namespace r = timestampsmenurights;

// Key of the one archive row, shared by the insert and by the entry that refers to it.
const QString kArchive = QStringLiteral("{76000000-0000-4000-8000-000000000001}");

// Gives each test the rights and the project time feature the menu items depend on, so that an
// item missing from a menu is missing because of the state under test.
class TimestampsMenusDb : public TimestampsDbTest {
protected:
    void SetUp() override
    {
        TimestampsDbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        QHash<QString, int> rights;
        for (const char16_t *right : {r::Edit, r::Show, r::Add, r::Delete, r::ChangeState, r::ShowProjects})
            rights.insert(QString::fromUtf16(right), 1);
        // Availability and rights are set through free functions and outlive the fixture object,
        // hence the matching reset in TearDown.
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights(rights);
    }

    void TearDown() override
    {
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        TimestampsDbTest::TearDown();
    }

    // The list of Anna's entries of March read, the entry focused and selected.
    void readFocusing(TqvKLTreeTimestamps &tree, const QString &times_nr)
    {
        // Read is given the key it should focus. Keys are compared in upper case, so the spelling
        // a server returns does not matter. A failed assertion leaves only this helper, not the
        // calling test.
        tree.Read(times_nr);
        ASSERT_EQ(tree.SelectedTimes_Nr().toUpper(), times_nr);
    }

    // The context menu as it pops up over the column.
    QMenu *popup(TqvKLTreeTimestamps &tree, int column)
    {
        // The column has to be set before the popup is prepared, because it decides which menu is
        // filled: the comment and status columns get other items than the date column.
        tree.PopupmenuColumn = column;
        QMenu *menu = tree.PopupMenu();
        EXPECT_NE(menu, nullptr);
        if (menu)
            tree.PopupmenuPopup(menu);
        return menu;
    }

    void archive(const QString &times_nr)
    {
        // The archive row is inserted before the entry points to it. Its key is fixed, so a test
        // can archive only one entry this way. A tree that was already read must be read again to
        // notice.
        exec(QStringLiteral("insert into bookingarchives (bookingarchive_nr, archivename, timestampcount) "
                            "values (?, 'Q1', 1)"),
             {kArchive});
        exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, times_nr});
    }
};

// The captions of the items shown, separators as "-".
QStringList shown(const QMenu *menu)
{
    // Hidden actions are left out but disabled ones are kept, so a caption in this list means
    // offered, not enabled.
    QStringList captions;
    for (const QAction *a : menu->actions())
        if (a->isVisible())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// Matches the whole text, including the ampersand and the shortcut after the tab, and returns the
// first hit even if that action is hidden. Null if there is none.
QAction *actionOf(const QMenu *menu, const QString &caption)
{
    for (QAction *a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

const QString kNew = QStringLiteral("&Nachtrag\tStrg+T");
const QString kDelete = QStringLiteral("&Löschen\tEntf");
const QString kSplit = QStringLiteral("Aufteilen\tStrg+S");

// The same entry is checked before and after archiving, so the missing items can only be due to
// the archive key.
TEST_F(TimestampsMenusDb, ABookingArchivedEntryIsOfferedNeitherNewNorDeleteNorSplit)
{
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    QStringList captions = shown(popup(tree, kltciDate));
    EXPECT_TRUE(captions.contains(kNew)) << captions.join(u'|').toStdString();
    EXPECT_TRUE(captions.contains(kDelete));
    EXPECT_TRUE(captions.contains(kSplit));
    archive(entry(5));
    // The tree still holds the row as it was before the update; without this read the menu would
    // be judged by the old record.
    readFocusing(tree, entry(5));
    captions = shown(popup(tree, kltciDate));
    EXPECT_FALSE(captions.contains(kNew)) << captions.join(u'|').toStdString();
    EXPECT_FALSE(captions.contains(kDelete));
    EXPECT_FALSE(captions.contains(kSplit));
    // Printing remains on offer, which shows that single items were withdrawn and not the whole
    // menu.
    EXPECT_TRUE(captions.contains(QStringLiteral("Liste &drucken\tStrg+P")));
    // the separators are tidied: none first, none last, never two in a row
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_NE(captions.front(), QStringLiteral("-"));
    for (qsizetype i = 1; i < captions.size(); ++i)
        EXPECT_FALSE(captions[i] == QStringLiteral("-") && captions[i - 1] == QStringLiteral("-")) << i;
}

TEST_F(TimestampsMenusDb, SubmenusHoldTheirFillersItemsAndTheVisibilityOfTheFramework)
{
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    // the grouping in force when the menu opens
    tree.Filter().GroupBy = klgbtsMonth;
    QMenu *menu = popup(tree, kltciDate);
    QAction *grouping = actionOf(menu, QStringLiteral("Gruppierung"));
    ASSERT_NE(grouping, nullptr);
    ASSERT_NE(grouping->menu(), nullptr);
    QAction *month = actionOf(grouping->menu(), QStringLiteral("Monat"));
    ASSERT_NE(month, nullptr);
    EXPECT_TRUE(month->isChecked());
    // The Tag of an item is the command it stands for. It belongs to TMenuItemExtended, not to
    // QAction, hence the cast.
    EXPECT_EQ(dynamic_cast<TMenuItemExtended *>(month)->Tag, int(pmctsGroupByMonth));
    QAction *visibility = actionOf(menu, QStringLiteral("Sichtbarkeit"));
    ASSERT_NE(visibility, nullptr);
    ASSERT_NE(visibility->menu(), nullptr);
    EXPECT_NE(actionOf(visibility->menu(), QStringLiteral("Nur Eigene")), nullptr)
        << shown(visibility->menu()).join(u'|').toStdString();
}

TEST_F(TimestampsMenusDb, AClosedProjectLocksItsEntriesAndACustomStateDoesNot)
{
    // The last four values sit on both edges of the range 100 to 109, in which entries stay
    // editable: 99 and 110 lock them, 100 and 109 do not.
    const struct {
        int state;
        bool offered;
    } cases[] = {{2, false}, {5, false}, {99, false}, {100, true}, {109, true}, {110, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        exec(QStringLiteral("update projects set state = ? where project_nr = ?"), {c.state, kAlpha});
        // A new tree for each state, so that the project state is taken from the database and not
        // from rows read in the pass before.
        TqvKLTreeTimestamps tree;
        readFocusing(tree, entry(5));
        const QStringList captions = shown(popup(tree, kltciDate));
        EXPECT_EQ(captions.contains(kNew), c.offered) << captions.join(u'|').toStdString();
        EXPECT_EQ(captions.contains(kDelete), c.offered);
        EXPECT_EQ(captions.contains(kSplit), c.offered);
    }
}

TEST_F(TimestampsMenusDb, TwoSelectedEntriesOfferTheJoinUnlessOneIsArchived)
{
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    // Entry 5 is already selected by the read; this adds entry 2, since joining needs more than
    // one entry.
    tree.SetSelected(tree.FindByNr(entry(2)), true);
    ASSERT_EQ(tree.SelectedCount(), 2);
    EXPECT_TRUE(shown(popup(tree, kltciDate)).contains(QStringLiteral("Zusammenfassen")));
    archive(entry(5));
    readFocusing(tree, entry(5));
    // The second entry is selected again after the reread. It is not archived itself, so one
    // archived entry in the selection is enough to withdraw the join.
    tree.SetSelected(tree.FindByNr(entry(2)), true);
    EXPECT_FALSE(shown(popup(tree, kltciDate)).contains(QStringLiteral("Zusammenfassen")));
}

TEST_F(TimestampsMenusDb, TheCommentCellOfAnEntryShowsOnlyTheCommentMenuAndOfAGroupRowTheGeneralMenu)
{
    TqvKLTreeTimestamps tree;
    tree.Read();
    tree.Filter().GroupBy = klgbtsProject;
    tree.Filter().GroupByUser = false;
    // This read applies the project grouping set above, which gives the entry a group row as its
    // parent for the second half of the test.
    readFocusing(tree, entry(5));
    const QStringList comment = shown(popup(tree, kltciComment));
    ASSERT_FALSE(comment.isEmpty());
    EXPECT_EQ(comment.front(), QStringLiteral("Kommentar ersetzen"));
    EXPECT_FALSE(comment.contains(kNew));
    // The item is visible but disabled. shown() does not tell these apart, so the action itself is
    // asked.
    EXPECT_FALSE(actionOf(tree.PopupMenu(), QStringLiteral("Kommentar ersetzen"))->isEnabled());
    // the project group above the entry
    PVirtualNode group = tree.FindByNr(entry(5))->parent;
    ASSERT_NE(tree.Rec(group), nullptr);
    ASSERT_EQ(tree.Rec(group)->nodetype, nttsProjekt);
    // Focus and selection both move to the group row. Without clearing first, the entry would stay
    // selected beside it and the menu would not be that of a group row alone.
    tree.ClearSelection();
    tree.SetFocusedNode(group);
    tree.SetSelected(group, true);
    const QStringList general = shown(popup(tree, kltciComment));
    EXPECT_FALSE(general.contains(QStringLiteral("Kommentar ersetzen"))) << general.join(u'|').toStdString();
    EXPECT_TRUE(general.contains(kNew));
    EXPECT_TRUE(general.contains(QStringLiteral("Projekt bearbeiten"))) << general.join(u'|').toStdString();
}

// Project state 2 withdraws new, delete and split in the date column, but the billing state can
// still be changed. Comparing the whole list also proves that no other item is offered.
TEST_F(TimestampsMenusDb, TheStatusColumnOffersTheBillingStatesForALockedEntry)
{
    exec(QStringLiteral("update projects set state = 2 where project_nr = ?"), {kAlpha});
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    QMenu *menu = popup(tree, kltciTimestampState);
    EXPECT_EQ(shown(menu), (QStringList{QStringLiteral("Nicht &verrechnen"), QStringLiteral("&Verrechnen"),
                                        QStringLiteral("&Bereits verrechnet")}));
    QAction *normal = actionOf(menu, QStringLiteral("&Verrechnen"));
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isChecked());
    EXPECT_TRUE(normal->isEnabled());
    EXPECT_EQ(dynamic_cast<TMenuItemExtended *>(normal)->Tag, int(pmctsSetStateAccountNormal));
}

TEST_F(TimestampsMenusDb, AMenuItemRunsItsCommandWithItsDataAndIsEnabledAsTheRuleSays)
{
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    QList<QPair<int, QString>> ran;
    // The seams stand in for running and for enabling commands, so the test sees what a click
    // would do without any command changing the database.
    tree.MenuSeams.runCommand = [&ran](TqvKLTreeTimestamps &, TqvKLTreeTimestampsPopupmenuCommand command,
                                       const QString &data) {
        ran.append({int(command), data});
        return true;
    };
    tree.MenuSeams.checkEnabled = [](TqvKLTreeTimestampsPopupmenuCommand command, const QString &) {
        return command != pmctsDelete;
    };
    QMenu *menu = popup(tree, kltciDate);
    ASSERT_NE(actionOf(menu, kDelete), nullptr);
    // The rule only greys the item out; it is still found in the menu.
    EXPECT_FALSE(actionOf(menu, kDelete)->isEnabled());
    QAction *add = actionOf(menu, kNew);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled());
    add->trigger();
    // Exactly one command ran, and a plain item passes empty data.
    EXPECT_EQ(ran, (QList<QPair<int, QString>>{{int(pmctsNew), QString()}}));

    // a drop-down menu of the toolbar: the record limits carry the number
    TKLToolbuttonMenu dropdown;
    // ClearMenu has to know which drop-down it is filling and gets that from the Tag, so it is set
    // before the call.
    dropdown.Tag = pmctsFilterRecordLimitOpenPopupMenu;
    tree.ClearMenu(&dropdown);
    QAction *fifty = actionOf(&dropdown, QStringLiteral("50"));
    ASSERT_NE(fifty, nullptr) << shown(&dropdown).join(u'|').toStdString();
    fifty->trigger();
    // All limits share one command and differ only in the data, here the text 50.
    EXPECT_EQ(ran.back(), (QPair<int, QString>(int(pmctsFilterSetRecordLimit), QStringLiteral("50"))));
    // filled anew each time, never twice
    const qsizetype count = dropdown.actions().size();
    tree.ClearMenu(&dropdown);
    EXPECT_EQ(dropdown.actions().size(), count);
}

TEST_F(TimestampsMenusDb, ACommentItemGoesToTheCommentHandlerWithTheFocusedComment)
{
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    QString preset;
    bool command = false;
    // Both seams are set so the test can tell which one gets the click. The lambda assigns and
    // returns true in one expression, and the flag must still be false at the end.
    tree.MenuSeams.runCommand = [&command](TqvKLTreeTimestamps &, TqvKLTreeTimestampsPopupmenuCommand,
                                           const QString &) { return command = true; };
    tree.MenuSeams.commentItemClicked = [&preset](TqvKLTreeTimestamps &, const TKLExtendedValues &item) {
        // String3 of the clicked item carries the comment of the focused entry, here 50% fertig,
        // as the preset for the free text.
        preset = item.String3;
        return true;
    };
    QAction *free = actionOf(popup(tree, kltciComment), QStringLiteral("Freien Text eingeben"));
    ASSERT_NE(free, nullptr);
    free->trigger();
    EXPECT_EQ(preset, QStringLiteral("50% fertig"));
    EXPECT_FALSE(command);
}

TEST_F(TimestampsMenusDb, TheStartAndStopMenusOfTheStartStopCell)
{
    TqvKLTreeTimestamps tree;
    readFocusing(tree, entry(5));
    QMenu menu;
    tree.FillStartMenu(&menu);
    EXPECT_EQ(shown(&menu), (QStringList{QStringLiteral("Projekt fortsetzen"), QStringLiteral("-"),
                                         QStringLiteral("Projekt mit Kommentar starten")}));
    // The same menu is filled a second time, and the exact comparison shows that the start items
    // were replaced. The two separators in a row are expected here, unlike in the context menu.
    tree.FillStopMenu(&menu);
    EXPECT_EQ(shown(&menu), (QStringList{QStringLiteral("Projekt stoppen"), QStringLiteral("-"), QStringLiteral("-"),
                                         QStringLiteral("Zwischenstempeln mit Kommentar")}));
    // a click into the start/stop cell opens the same start menu
    ASSERT_FALSE(KLTimestampsStartStopMenuHook().get());
    // With no hook set, the tree opens its own menu, which must match what FillStartMenu gave
    // above.
    ASSERT_TRUE(tree.OpenStartStopMenu(QPoint(10, 10)));
    ASSERT_NE(tree.PopupMenuStartStop(), nullptr);
    EXPECT_EQ(shown(tree.PopupMenuStartStop()), (QStringList{QStringLiteral("Projekt fortsetzen"), QStringLiteral("-"),
                                                              QStringLiteral("Projekt mit Kommentar starten")}));
    tree.PopupMenuStartStop()->hide();
}

TEST_F(TimestampsMenusDb, TheMenuOpensOverTheFocusedRow)
{
    TqvKLTreeTimestamps tree;
    tree.resize(600, 300);
    // The tree is given a size and shown because the menu is placed at a row on screen.
    tree.show();
    readFocusing(tree, entry(2));
    QMenu *menu = tree.OpenPopupmenuAtFocusedRow(kltciDate);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(shown(menu).contains(QStringLiteral("&Bearbeiten")));
    // The column passed in ends up in the same field that popup() sets by hand in the other tests.
    EXPECT_EQ(tree.PopupmenuColumn, int(kltciDate));
    menu->close();
}

} // namespace
} // namespace kl::test
