// The menus of the time-entry list as data: which items the context menu
// offers for the focused row and the column under the mouse, the column
// menus, the start and stop menus, the drop-down menus of the toolbar and
// the enabling asked of the command rule passed in.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsmenus.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

namespace r = timestampsmenurights;

// Tabs and the shortcut text belong to the caption. The tests compare whole captions, so a changed
// number of tabs in the menu code has to be repeated here.
const QString kNew = QStringLiteral("&Nachtrag\t\t\tStrg+T");
const QString kDelete = QStringLiteral("&Löschen\t\t\t\tEntf");
const QString kSplit = QStringLiteral("Aufteilen\t\t\tStrg+S");
const QString kJoin = QStringLiteral("Zusammenfassen");
const QString kPrint = QStringLiteral("Liste &drucken\t\t\tStrg+P");

// An entry of user A on the open project, billed internally and externally.
TTimestampRec entryRow()
{
    TTimestampRec e;
    e.nodetype = nttsTimestamp;
    e.times_nr = tsEntryKey(1);
    e.user_nr = kTsUserA;
    e.project_nr = kTsProject;
    e.todo_nr = kTsNone;
    e.itemdate = EncodeDateTime(2024, 3, 14, 0, 0, 0);
    e.FromTime = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    // A set TillTime makes this a finished entry. Tests that need a running one set it to 0
    // afterwards.
    e.TillTime = EncodeDateTime(2024, 3, 14, 9, 0, 0);
    e.MinutesNeeded = 60;
    e.Accountmode = klamInternalAndExternal;
    e.nodecomment = QStringLiteral("Besprechung");
    return e;
}

// User A holding every right, one entry focused and selected, no toolbar.
TKLTimestampsMenuContext contextFor(const TTimestampRec &focused, int selectedEntries = 1)
{
    TKLTimestampsMenuContext c;
    c.selected = focused;
    c.selectedCount = selectedEntries;
    // A focused group row counts as a selected row but not as a selected entry, so the two counts
    // differ for it.
    c.selectedTimestampsCount = focused.nodetype == nttsTimestamp ? selectedEntries : 0;
    c.currentUserNr = kTsUserA;
    // Calling an empty std::function throws, so the context gets a rule that grants everything;
    // tests about rights replace it with holding().
    c.hasRight = [](const QString &) { return true; };
    return c;
}

// The rights held, from a list; the rest is refused.
std::function<bool(const QString &)> holding(std::initializer_list<const char16_t *> rights)
{
    QSet<QString> held;
    for (const char16_t *right : rights)
        held.insert(QString::fromUtf16(right));
    // The set is captured by value because the returned function outlives this call. An empty list
    // gives a function that refuses every right.
    return [held](const QString &right) { return held.contains(right); };
}

// The states sit on the edges of the locked range: 1 is still open, 2 and 99 are locked, 100 and
// 109 are open again. A booking archive locks the entry whatever the state of its project.
TEST(TimestampsPopupMenu, ALockedEntryOffersNeitherNewNorDeleteNorSplitNorJoin)
{
    TTimestampRec archived = entryRow();
    archived.bookingarchive_nr = kTsArchive;
    TTimestampRec closed = entryRow();
    closed.projectstate = 2;
    TTimestampRec finished = entryRow();
    finished.projectstate = 99;
    TTimestampRec customState = entryRow();
    customState.projectstate = 100;
    TTimestampRec lastCustomState = entryRow();
    lastCustomState.projectstate = 109;
    TTimestampRec paused = entryRow();
    paused.projectstate = 1;
    const struct {
        const char *name;
        TTimestampRec row;
        bool offered;
    } cases[] = {
        {"open project", entryRow(), true},
        {"paused project", paused, true},
        {"booking-archived entry", archived, false},
        {"project in state 2", closed, false},
        {"project in state 99", finished, false},
        {"project in state 100", customState, true},
        {"project in state 109", lastCustomState, true},
    };
    for (const auto &c : cases) {
        // The trace puts the case name into each failure message, as the assertions in the loop
        // are the same for all rows.
        SCOPED_TRACE(c.name);
        // one entry selected offers the split, two the join
        const TKLTreeMenu one = KLTimestampsPopupMenu(contextFor(c.row, 1));
        const TKLTreeMenu two = KLTimestampsPopupMenu(contextFor(c.row, 2));
        EXPECT_EQ(KLTimestampsMenuOffers(one, kNew), c.offered);
        EXPECT_EQ(KLTimestampsMenuOffers(one, kDelete), c.offered);
        EXPECT_EQ(KLTimestampsMenuOffers(one, kSplit), c.offered);
        EXPECT_EQ(KLTimestampsMenuOffers(two, kJoin), c.offered);
        EXPECT_FALSE(KLTimestampsMenuOffers(one, kJoin));
        EXPECT_FALSE(KLTimestampsMenuOffers(two, kSplit));
        // the rest of the general menu stays
        EXPECT_TRUE(KLTimestampsMenuOffers(one, kPrint));
    }
}

TEST(TimestampsPopupMenu, AReadOnlyListOffersNoNewOrDeleteEvenOnAnOpenProject)
{
    // All rights are held and the project is open, so readOnly alone has to remove the items.
    TKLTimestampsMenuContext c = contextFor(entryRow());
    c.readOnly = true;
    const TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    EXPECT_FALSE(KLTimestampsMenuOffers(menu, kNew));
    EXPECT_FALSE(KLTimestampsMenuOffers(menu, kDelete));
    EXPECT_FALSE(KLTimestampsMenuOffers(menu, kSplit));
    // The edit item must be missing from the menu altogether, hence the check for nullptr.
    EXPECT_EQ(KLFindTimestampsMenuItem(menu, QStringLiteral("&Bearbeiten")), nullptr);
}

// Column 11 holds the comment. Its own menu replaces the general one only if the focused row is an
// entry that may be changed; group rows and archived entries fall back to the general menu,
// recognised here by its print item.
TEST(TimestampsPopupMenu, TheCommentCellOfAnEntryShowsOnlyTheCommentMenuAndOfAGroupRowTheGeneralMenu)
{
    TKLTimestampsMenuContext entry = contextFor(entryRow());
    entry.popupColumn = 11;
    const TKLTreeMenu comment = KLTimestampsPopupMenu(entry);
    // An assertion that ends the test is needed here, since front() on an empty menu is undefined.
    ASSERT_FALSE(comment.empty());
    EXPECT_EQ(comment.front().caption, QStringLiteral("Kommentar ersetzen"));
    EXPECT_EQ(comment.front().kind, TKLTreeMenuItemKind::Title);
    // The title is a heading in the list of items and is disabled so that it can't be chosen.
    EXPECT_FALSE(comment.front().enabled);
    EXPECT_EQ(KLFindTimestampsMenuItem(comment, kPrint), nullptr);
    EXPECT_EQ(KLFindTimestampsMenuItem(comment, kNew), nullptr);

    TTimestampRec group = entryRow();
    // Only the node type differs from the entry above, so it alone decides between the two menus
    // for the same column.
    group.nodetype = nttsProjekt;
    TKLTimestampsMenuContext groupRow = contextFor(group);
    groupRow.popupColumn = 11;
    const TKLTreeMenu general = KLTimestampsPopupMenu(groupRow);
    EXPECT_EQ(KLFindTimestampsMenuItem(general, QStringLiteral("Kommentar ersetzen")), nullptr);
    EXPECT_TRUE(KLTimestampsMenuOffers(general, QStringLiteral("Projekt bearbeiten")));
    EXPECT_TRUE(KLTimestampsMenuOffers(general, kPrint));

    // an archived entry's comment cell gets the general menu as well
    TTimestampRec archived = entryRow();
    archived.bookingarchive_nr = kTsArchive;
    TKLTimestampsMenuContext locked = contextFor(archived);
    locked.popupColumn = 11;
    EXPECT_TRUE(KLTimestampsMenuOffers(KLTimestampsPopupMenu(locked), kPrint));
}

TEST(TimestampsPopupMenu, TheStatusColumnOffersTheBillingStatesEvenForALockedEntry)
{
    TTimestampRec closed = entryRow();
    // State 3 lies in the range that takes new, delete, split and join away, yet the billing
    // states must still be offered.
    closed.projectstate = 3;
    TTimestampRec internalOnly = closed;
    // An entry calculated only internally can't be billed, so both billing items are disabled.
    // "Nicht &verrechnen" stays enabled as long as it is not yet the state of the entry.
    internalOnly.Accountmode = klamInternalOnly;
    TTimestampRec internalOnlyNotToBill = internalOnly;
    // Here the one state open to an internal entry is already set, which leaves all three items
    // disabled.
    internalOnlyNotToBill.timestampstate = kltssDontAccount;
    const struct {
        const char *name;
        TTimestampRec row;
        bool dontAccount, account, accounted; // enabled
        const char *checked;
    } cases[] = {
        {"billable entry of a closed project", closed, true, true, true, "&Verrechnen"},
        {"internal only, state 0", internalOnly, true, false, false, "&Verrechnen"},
        {"internal only, not to bill", internalOnlyNotToBill, false, false, false, "Nicht &verrechnen"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TKLTimestampsMenuContext context = contextFor(c.row);
        // Column 5 is the status cell, whose menu consists of the three states and nothing else.
        context.popupColumn = 5;
        const TKLTreeMenu menu = KLTimestampsPopupMenu(context);
        EXPECT_EQ(KLTreeMenuShownCaptions(menu), (QStringList{QStringLiteral("Nicht &verrechnen"), QStringLiteral("&Verrechnen"),
                                                    QStringLiteral("&Bereits verrechnet")}));
        ASSERT_EQ(menu.size(), 3u);
        EXPECT_EQ(menu[0].enabled, c.dontAccount);
        EXPECT_EQ(menu[1].enabled, c.account);
        EXPECT_EQ(menu[2].enabled, c.accounted);
        // The three items form one radio group. Exactly the one matching the entry's state is
        // checked, and bold follows checked.
        for (const TKLTreeMenuItem &i : menu) {
            EXPECT_EQ(i.radioGroup, 1);
            EXPECT_EQ(i.checked, i.caption == QString::fromUtf8(c.checked)) << i.caption.toStdString();
            EXPECT_EQ(i.bold, i.checked);
        }
    }
    // without the right to change the billing state the items stay hidden
    TKLTimestampsMenuContext noStateRight = contextFor(closed);
    noStateRight.popupColumn = 5;
    // Edit and Show alone are not enough: the status cell needs a right of its own, and without it
    // no caption is shown.
    noStateRight.hasRight = holding({r::Edit, r::Show});
    EXPECT_TRUE(KLTreeMenuShownCaptions(KLTimestampsPopupMenu(noStateRight)).isEmpty());
}

TEST(TimestampsPopupMenu, ItemsAreEnabledAsTheCommandRulePassedInSays)
{
    TKLTimestampsMenuContext c = contextFor(entryRow());
    QList<QPair<int, QString>> asked;
    // The rule records each question and refuses the delete command only. It holds asked by
    // reference, so the list has to live as long as the context is used. contextFor() sets no such
    // rule, and the items other tests look at are enabled without it.
    c.checkEnabled = [&asked](TqvKLTreeTimestampsPopupmenuCommand command, const QString &guid) {
        asked.append({int(command), guid});
        return command != pmctsDelete;
    };
    const TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    // Both pointers lead into menu, which therefore has to stay alive and unchanged until the last
    // check.
    const TKLTreeMenuItem *del = KLFindTimestampsMenuItem(menu, kDelete);
    const TKLTreeMenuItem *add = KLFindTimestampsMenuItem(menu, kNew);
    ASSERT_NE(del, nullptr);
    ASSERT_NE(add, nullptr);
    // A refused command leaves its item in the menu, merely disabled; a missing right, by
    // contrast, stops it from being offered.
    EXPECT_FALSE(del->enabled);
    EXPECT_TRUE(add->enabled);
    EXPECT_EQ(del->command, int(pmctsDelete));
    EXPECT_TRUE(asked.contains(QPair<int, QString>(int(pmctsDelete), QString())));
    // For this menu the rule is asked about commands as such, so no question may carry a guid.
    for (const auto &question : asked)
        EXPECT_TRUE(question.second.isEmpty());
}

// This pins the full order for one selected entry with every right. The split is therefore in the
// list, while the join and the copy as text, which need several entries, are not.
TEST(TimestampsPopupMenu, TheGeneralMenuOfAnEntryInOrder)
{
    TKLTimestampsMenuContext c = contextFor(entryRow());
    // The option brings "Projekt starten" and useExcel the export; both would otherwise be missing
    // from the expected list.
    c.view.filter.OptionsExt.include(kltsCanStartStopProject);
    c.useExcel = true;
    const QStringList captions = KLTreeMenuShownCaptions(KLTimestampsPopupMenu(c));
    const QStringList expected = {
        QStringLiteral("&Bearbeiten"),
        QStringLiteral("-"),
        kNew,
        kDelete,
        QStringLiteral("Projekt öffnen"),
        QStringLiteral("Projekt starten"),
        QStringLiteral("-"),
        QStringLiteral("Tag duplizieren"),
        QStringLiteral("Duplizieren\t\t\tStrg+D"),
        QStringLiteral("-"),
        kSplit,
        QStringLiteral("-"),
        QStringLiteral("&Abrechnungsstatus setzen"),
        QStringLiteral("-"),
        QStringLiteral("Gruppierung"),
        QStringLiteral("&Zeitst.status"),
        QStringLiteral("Filter auf Abrechnungsmodus"),
        QStringLiteral("Datumsfilter"),
        QStringLiteral("Sichtbarkeit"),
        QStringLiteral("Filter auf Projekttyp"),
        QStringLiteral("-"),
        QStringLiteral("Ansicht"),
        QStringLiteral("Kommentarspalte umbrechen"),
        QStringLiteral("Export nach Excel"),
        kPrint,
    };
    EXPECT_EQ(captions, expected);
    const TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    // These three items draw their separator through the separatorBefore flag instead of an item
    // of their own, which is why the list above has no "-" in front of them.
    for (const char *separated : {"Projekt öffnen", "Projekt starten", "Export nach Excel"})
        EXPECT_TRUE(KLFindTimestampsMenuItem(menu, QString::fromUtf8(separated))->separatorBefore) << separated;
    EXPECT_TRUE(KLFindTimestampsMenuItem(menu, QStringLiteral("&Bearbeiten"))->bold);
    EXPECT_EQ(KLFindTimestampsMenuItem(menu, QStringLiteral("Sichtbarkeit"))->filler,
              TKLTreeMenuFiller::Visibility);
}

// Each case changes one circumstance and looks for one caption. Most captions appear in a pair of
// cases, one with the circumstance and one without, so that neither an item that is always there
// nor one that never comes can pass.
TEST(TimestampsPopupMenu, ItemsThatOnlyTheSituationBrings)
{
    TTimestampRec located = entryRow();
    located.location = QStringLiteral("Köln, Domplatte");
    // An entry of user B that still runs serves two ends: an administrator may finish it, and
    // nobody but its owner is offered to duplicate it, not even with all rights.
    TTimestampRec othersRunning = entryRow();
    othersRunning.user_nr = kTsUserB;
    othersRunning.TillTime = 0;
    const struct {
        const char *name;
        TTimestampRec row;
        int selected;
        // An empty function means the context stays as contextFor() built it; the loop tests for
        // that before calling.
        std::function<void(TKLTimestampsMenuContext &)> set;
        const char *caption;
        bool offered;
    } cases[] = {
        {"an entry with a location", located, 1, {}, "Position auf Karte anzeigen", true},
        {"an entry without", entryRow(), 1, {}, "Position auf Karte anzeigen", false},
        {"two entries", entryRow(), 2, {}, "Als Text in die Zwischenablage\tStrg+C", true},
        {"one entry", entryRow(), 1, {}, "Als Text in die Zwischenablage\tStrg+C", false},
        {"another user's running entry, administrator", othersRunning, 1,
         [](TKLTimestampsMenuContext &c) { c.administrator = true; }, "Abschließen", true},
        {"another user's running entry", othersRunning, 1, {}, "Abschließen", false},
        {"own running entry, administrator", [] { TTimestampRec e = entryRow(); e.TillTime = 0; return e; }(), 1,
         [](TKLTimestampsMenuContext &c) { c.administrator = true; }, "Abschließen", false},
        {"groups without collapse buttons", entryRow(), 1,
         [](TKLTimestampsMenuContext &c) { c.rootHasChildren = true; }, "Alles zuklappen", true},
        {"groups with only the collapse button", entryRow(), 1,
         [](TKLTimestampsMenuContext &c) {
             // With a toolbar that has only the collapse button, the menu still has to supply the
             // way to expand.
             c.rootHasChildren = true;
             c.hasToolbar = true;
             c.visibleButtons = {pmctsCollapseAll};
         },
         "Alles aufklappen", true},
        {"groups with both buttons", entryRow(), 1,
         [](TKLTimestampsMenuContext &c) {
             c.rootHasChildren = true;
             c.hasToolbar = true;
             // Once both buttons are visible the toolbar covers both actions and the menu leaves
             // them out.
             c.visibleButtons = {pmctsCollapseAll, pmctsExpandAll};
         },
         "Alles zuklappen", false},
        {"export without the user setting", entryRow(), 1, {}, "Export nach Excel", false},
        {"export blocked", entryRow(), 1,
         [](TKLTimestampsMenuContext &c) {
             // The user setting is switched on here so that only the block can be the cause of the
             // missing export.
             c.useExcel = true;
             c.actionDisabledExport = true;
         },
         "Export nach Excel", false},
        {"print blocked", entryRow(), 1, [](TKLTimestampsMenuContext &c) { c.actionDisabledPrint = true; },
         "Liste &drucken\t\t\tStrg+P", false},
        {"another user's entry is not duplicated", othersRunning, 1, {}, "Duplizieren\t\t\tStrg+D", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The context is built anew for each case, so a change made by set can't reach the next
        // one.
        TKLTimestampsMenuContext context = contextFor(c.row, c.selected);
        if (c.set)
            c.set(context);
        EXPECT_EQ(KLTimestampsMenuOffers(KLTimestampsPopupMenu(context), QString::fromUtf8(c.caption)), c.offered);
    }
}

// The command of an item leads away from the current setting while its check mark shows that
// setting. MarkFullEntry is on, so its item is checked and carries the Off command; multiline is
// off, so its item is unchecked and carries the On command.
TEST(TimestampsPopupMenu, TheViewSubmenuSwitchesEachSettingTheOtherWay)
{
    TKLTimestampsMenuContext c = contextFor(entryRow());
    c.view.MarkFullEntry = true;
    c.view.filter.RoundMode = rtsmNone;
    c.view.filter.OptionsExt.exclude(kltsMultiline);
    c.view.filter.OptionsExt.include(kltsShowDateOnly);
    const TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    const TKLTreeMenuItem *view = KLFindTimestampsMenuItem(menu, QStringLiteral("Ansicht"));
    ASSERT_NE(view, nullptr);
    // The table below indexes the children 0 to 2, so a wrong count must end the test before that.
    ASSERT_EQ(view->children.size(), 3u);
    const struct {
        // The table holds references into menu, not copies, so menu must outlive the loop.
        const TKLTreeMenuItem &item;
        TqvKLTreeTimestampsPopupmenuCommand command;
        bool checked;
    } cases[] = {
        {view->children[0], pmctsMarkFullEntryOff, true},
        {view->children[1], pmctsRoundModeTimestamp, false},
        {view->children[2], pmctsShowDateOnlyOff, true},
        {*KLFindTimestampsMenuItem(menu, QStringLiteral("Kommentarspalte umbrechen")), pmctsMultilineOn, false},
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.item.caption.toStdString());
        EXPECT_EQ(cs.item.command, int(cs.command));
        EXPECT_EQ(cs.item.checked, cs.checked);
    }
    EXPECT_EQ(view->children[2].caption, QStringLiteral("Uhrzeit ausblenden"));
    EXPECT_TRUE(view->children[1].autoCheck);
}

// The first item of the menu opens whatever the focused row stands for. The row data stay the same
// in all cases; only the node type changes, and with it caption, command and the right asked for.
TEST(TimestampsPopupMenu, TheOpenItemFollowsTheKindOfTheFocusedRow)
{
    const struct {
        TKLTimestampNodeType type;
        const char *caption;
        TqvKLTreeTimestampsPopupmenuCommand command;
        const char16_t *right;
    } cases[] = {
        {nttsTimestamp, "&Öffnen", pmctsEdit, r::Show},
        {nttsClient, "Kunde bearbeiten", pmctsEditClient, r::ShowClients},
        {nttsProjekt, "Projekt bearbeiten", pmctsEditProject, r::ShowProjects},
        {nttsTodo, "Aufgabe bearbeiten", pmctsEditTodo, r::ShowTasks},
        {nttsInvoiceItem, "Rechnung bearbeiten", pmctsEditInvoiceitem, r::EditInvoice},
        {nttsProjectItem, "Leistung bearbeiten", pmctsEditProjectitem, r::ShowProjectItems},
        {nttsUser, "Mitarbeiter öffnen", pmctsEditUser, r::ShowUsers},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        TTimestampRec row = entryRow();
        row.nodetype = c.type;
        TKLTimestampsMenuContext with = contextFor(row);
        // Holding this single right shows that it is sufficient, and the empty list further down
        // shows that it is necessary.
        with.hasRight = holding({c.right});
        const TKLTreeMenu menu = KLTimestampsPopupMenu(with);
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(menu.front().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(menu.front().command, int(c.command));
        EXPECT_TRUE(menu.front().visible);
        EXPECT_TRUE(menu.front().bold);
        TKLTimestampsMenuContext without = contextFor(row);
        without.hasRight = holding({});
        EXPECT_FALSE(KLTimestampsMenuOffers(KLTimestampsPopupMenu(without), QString::fromUtf8(c.caption)));
    }
}

TEST(TimestampsPopupMenu, FilterSubmenusOnlyForButtonsTheToolbarDoesNotShow)
{
    TKLTimestampsMenuContext c = contextFor(entryRow());
    c.hasToolbar = true;
    // The five buttons match the five captions that must be gone. Booking archive and project type
    // have no visible button in this list, so their submenus have to remain.
    c.visibleButtons = {pmctsGroupByOpenPopupmenu, pmctsFilterStatusOpenPopupmenu, pmctsFilterDateOpenPopupmenu,
                        kTimestampsVisibilityButtonTag, pmctsFilterAccountmodeOpenPopupMenu};
    c.bookingArchiveModule = true;
    QStringList captions = KLTreeMenuShownCaptions(KLTimestampsPopupMenu(c));
    for (const char *gone : {"Gruppierung", "&Zeitst.status", "Datumsfilter", "Sichtbarkeit",
                             "Filter auf Abrechnungsmodus"})
        EXPECT_FALSE(captions.contains(QString::fromUtf8(gone))) << gone;
    EXPECT_TRUE(captions.contains(QStringLiteral("Filter auf Buchungsarchiv")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Filter auf Projekttyp")));
    // the booking-archive filter needs the module
    c.bookingArchiveModule = false;
    captions = KLTreeMenuShownCaptions(KLTimestampsPopupMenu(c));
    EXPECT_FALSE(captions.contains(QStringLiteral("Filter auf Buchungsarchiv")));
}

TEST(TimestampsPopupMenu, StartAndStopForTheOwnRowWhileTheStartStopColumnIsHidden)
{
    TTimestampRec running = entryRow();
    running.TillTime = 0;
    TKLTimestampsMenuContext c = contextFor(running);
    c.view.filter.OptionsExt.include(kltsCanStartStopProject);
    // The focused entry is the running one itself, therefore the item stops the time stamp and
    // takes the place of "Projekt starten".
    c.runningTimes_nr = running.times_nr;
    c.runningProject_nr = running.project_nr;
    TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    EXPECT_FALSE(KLTimestampsMenuOffers(menu, QStringLiteral("Projekt starten")));
    const TKLTreeMenuItem *stop = KLFindTimestampsMenuItem(menu, QStringLiteral("Zeitstempel stoppen"));
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->command, int(pmctsStopProject));
    EXPECT_EQ(stop->image, 59);
    // another user's row offers neither
    TTimestampRec other = running;
    other.user_nr = kTsUserB;
    // The copy keeps the running entry and project of the first context, so the missing items can
    // only come from the other user.
    TKLTimestampsMenuContext others = c;
    others.selected = other;
    menu = KLTimestampsPopupMenu(others);
    EXPECT_EQ(KLFindTimestampsMenuItem(menu, QStringLiteral("Zeitstempel stoppen")), nullptr);
    EXPECT_EQ(KLFindTimestampsMenuItem(menu, QStringLiteral("Projekt starten")), nullptr);
    // nor while the start/stop column is shown
    c.actionsColumnVisible = true;
    EXPECT_EQ(KLFindTimestampsMenuItem(KLTimestampsPopupMenu(c), QStringLiteral("Zeitstempel stoppen")), nullptr);
}

// Column 21 is the start/stop cell. A row that isn't running gets the start menu, the running
// entry the stop menu, and another entry of the running project a shortened stop menu.
TEST(TimestampsPopupMenu, TheStartStopCellOpensTheStartOrStopMenu)
{
    TTimestampRec task = entryRow();
    // A task on the entry turns the captions to "Aufgabe ..."; with kTsNone as the task further
    // down they read "Projekt ...".
    task.todo_nr = kTsTask;
    TKLTimestampsMenuContext start = contextFor(task);
    start.popupColumn = 21;
    // StartRetroactively is left out on purpose, so the list below has no item for a retroactive
    // start. The second half of the start checks holds that right instead and expects the item.
    start.hasRight = holding({r::Edit, r::StartTasks});
    TKLTreeMenu menu = KLTimestampsPopupMenu(start);
    EXPECT_EQ(KLTreeMenuShownCaptions(menu), (QStringList{QStringLiteral("Aufgabe fortsetzen"), QStringLiteral("-"),
                                                QStringLiteral("Aufgabe mit Kommentar starten")}));
    EXPECT_TRUE(menu.front().bold);
    for (const TKLTreeMenuItem &i : menu) {
        // Separators carry no command data, so only real items are checked for it.
        if (!i.isSeparator()) {
            EXPECT_EQ(i.data, QStringLiteral("-1")) << i.caption.toStdString();
        }
    }
    start.hasRight = holding({r::Edit, r::StartRetroactively});
    // This changes the row inside the context, not the local task, from which the context took its
    // copy.
    start.selected->todo_nr = kTsNone;
    EXPECT_EQ(KLTreeMenuShownCaptions(KLTimestampsPopupMenu(start)),
              (QStringList{QStringLiteral("Projekt fortsetzen"), QStringLiteral("-"),
                           QStringLiteral("Projekt rückwirkend starten"),
                           QStringLiteral("Projekt mit Kommentar starten")}));

    TTimestampRec running = entryRow();
    running.TillTime = 0;
    TKLTimestampsMenuContext stop = contextFor(running);
    stop.popupColumn = 21;
    // Both keys matter: the entry key decides between stopping the time stamp and stopping the
    // project, the project key whether there is anything to stop at all.
    stop.runningTimes_nr = running.times_nr;
    stop.runningProject_nr = running.project_nr;
    EXPECT_EQ(KLTreeMenuShownCaptions(KLTimestampsPopupMenu(stop)),
              (QStringList{QStringLiteral("Zeitstempel stoppen"), QStringLiteral("-"),
                           QStringLiteral("Zeitstempel verwerfen"), QStringLiteral("Zeitstempel umbuchen"),
                           QStringLiteral("Zeitstempel kürzen"), QStringLiteral("Zeitstempel splitten"),
                           QStringLiteral("-"), QStringLiteral("Zwischenstempeln mit Kommentar")}));
    // an earlier entry of the running project stops the project
    TKLTimestampsMenuContext earlier = stop;
    // The entry key no longer matches the running one but the project key does. The four items
    // that act on the running time stamp disappear, and the separators around them remain, which
    // gives the two "-" in a row.
    earlier.selected->times_nr = tsEntryKey(2);
    EXPECT_EQ(KLTreeMenuShownCaptions(KLTimestampsPopupMenu(earlier)),
              (QStringList{QStringLiteral("Projekt stoppen"), QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("Zwischenstempeln mit Kommentar")}));
}

TEST(TimestampsPopupMenu, TheLocationCellOffersTheRememberedLocations)
{
    TTimestampRec row = entryRow();
    row.location = QStringLiteral("Köln");
    TKLTimestampsMenuContext c = contextFor(row);
    c.popupColumn = 12;
    // Thirty locations exceed what the menu takes, and each is longer than a caption may be: "Ort
    // 1 " has 6 characters, plus 70 makes 76.
    for (int i = 1; i <= 30; ++i)
        c.mruLocations << QStringLiteral("Ort %1 ").arg(i) + QString(70, u'x');
    const TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    // The first two items are the one for typing a location and a separator. Of the 30 locations
    // 21 follow, which makes 23.
    ASSERT_EQ(menu.size(), 2u + 21u);
    EXPECT_EQ(menu[0].caption, QStringLiteral("Ort ändern"));
    // The item for typing carries the current location of the entry as its data.
    EXPECT_EQ(menu[0].data, QStringLiteral("Köln"));
    EXPECT_TRUE(menu[0].bold);
    EXPECT_TRUE(menu[1].isSeparator());
    // The caption is numbered and cut to 60 characters, while data keeps the full text so that the
    // chosen location is set unshortened.
    EXPECT_EQ(menu[2].caption, QStringLiteral("1. ") + c.mruLocations[0].left(60));
    EXPECT_EQ(menu[2].data, c.mruLocations[0]);
    EXPECT_EQ(menu[2].command, int(pmctsSetLocationDirect));
    // The first word of the last caption is its number, so this confirms that the count runs
    // through to 21.
    EXPECT_EQ(menu.back().caption.section(u' ', 0, 0), QStringLiteral("21."));
    // without remembered locations only the item to type one
    c.mruLocations.clear();
    // With no locations the separator goes as well, leaving a single item.
    EXPECT_EQ(KLTimestampsPopupMenu(c).size(), 1u);
}

TEST(TimestampsPopupMenu, PricegroupAndActivityItemsOfTheFocusedEntry)
{
    const QString g1 = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
    const QString g2 = QStringLiteral("{7B000000-0000-4000-8000-000000000002}");
    TTimestampRec row = entryRow();
    // The price group menu depends on this value; the end of the test switches it to gpmProject
    // and gets the general menu in the same cell.
    row.GetPriceFrom = gpmPricetable;
    row.Pricegroup_nr = g1;
    row.Activity_nr = g2;
    TKLTimestampsMenuContext c = contextFor(row);
    // The rows come from a function handed in, so the menu can be tested without a database. It
    // captures the keys by reference and must not be called after this test has returned.
    c.pricegroups = [&] {
        return std::vector<TKLMenuPricegroup>{{g1, QStringLiteral("Senior")}, {g2, QStringLiteral("Junior")}};
    };
    // The three rows cover an inactive activity, the current one and one without a name. The order
    // given here is also the order of the menu.
    c.activities = [&] {
        return std::vector<TKLMenuActivity>{{g1, QStringLiteral("Beratung"), QStringLiteral("BE"), false},
                                            {g2, QStringLiteral("Montage"), QStringLiteral("MO"), true},
                                            {kTsTask, QString(), QStringLiteral("X"), true}};
    };
    c.popupColumn = 15;
    TKLTreeMenu groups = KLTimestampsPopupMenu(c);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups[0].checked);
    EXPECT_FALSE(groups[0].enabled); // the current group, one entry selected
    EXPECT_TRUE(groups[1].enabled);
    EXPECT_EQ(groups[1].data, g2);
    c.selectedCount = 2;
    // With two entries selected the group of the focused one can be chosen again, because the
    // other entry may have a different group.
    EXPECT_TRUE(KLTimestampsPopupMenu(c)[0].enabled);
    // Back to one selected entry, since the choice of the current value is blocked under that
    // condition.
    c.selectedCount = 1;
    c.popupColumn = 13;
    const TKLTreeMenu activities = KLTimestampsPopupMenu(c);
    // An activity reads as shortcut and name in brackets. Without a name the caption is "< ohne
    // >", and the shortcut "X" is not shown.
    EXPECT_EQ(KLTreeMenuShownCaptions(activities), (QStringList{QStringLiteral("BE (Beratung)"), QStringLiteral("MO (Montage)"),
                                                      QStringLiteral("< ohne >")}));
    EXPECT_FALSE(activities[0].enabled); // inactive
    EXPECT_FALSE(activities[1].enabled); // the current one
    EXPECT_TRUE(activities[1].checked);
    EXPECT_TRUE(activities[2].enabled);
    // a price group menu only for prices from a price table
    c.popupColumn = 15;
    c.selected->GetPriceFrom = gpmProject;
    // The print item belongs to the general menu, so finding it proves that the cell no longer
    // opens a price group menu.
    EXPECT_NE(KLFindTimestampsMenuItem(KLTimestampsPopupMenu(c), kPrint), nullptr);
}

TEST(TimestampsPopupMenu, TheCommentMenuOffersClipboardPhrasesAndTheSelectedComments)
{
    TKLTimestampsMenuContext c = contextFor(entryRow(), 3);
    c.popupColumn = 11;
    // The blanks at both ends, the line break and the length each test a step of the caption. Of
    // the first 40 characters, 2 are leading blanks and 2 the line break, which leaves the 36
    // expected between the quotation marks.
    c.clipboardText = QStringLiteral("  Zeile eins\r\nZeile zwei, die recht lang ist und weitergeht  ");
    // The second phrase consists of white space only. It is skipped and uses up no number, so the
    // third phrase is listed as "2.".
    c.textphrases = [] {
        return std::vector<TKLMenuTextphrase>{
            {QStringLiteral("{7B000000-0000-4000-8000-000000000011}"), QStringLiteral("ku"), QStringLiteral("Kurz")},
            {QStringLiteral("{7B000000-0000-4000-8000-000000000012}"), QString(), QStringLiteral("  \r\n ")},
            {QStringLiteral("{7B000000-0000-4000-8000-000000000013}"), QString(),
             QStringLiteral("Ein Textbaustein, der länger als vierzig Zeichen ist")}};
    };
    // Trimmed, the first and third comment are the same and appear once; the empty one is dropped.
    // The rest is sorted, so "a eins" comes before "b zwei" although it was given later.
    c.selectedComments = {QStringLiteral("b zwei "), QStringLiteral("a eins"), QStringLiteral("b zwei"), QString()};
    const TKLTreeMenu menu = KLTimestampsPopupMenu(c);
    EXPECT_EQ(KLTreeMenuShownCaptions(menu),
              (QStringList{QStringLiteral("Kommentar ersetzen"), QStringLiteral("-"),
                           QStringLiteral("Freien Text eingeben"), QStringLiteral("-"),
                           QStringLiteral("Aus Zwischenablage: \"Zeile einsZeile zwei, die recht lang\""),
                           QStringLiteral("-"), QStringLiteral("Textbausteine"), QStringLiteral("-"),
                           QStringLiteral("\"a eins\""), QStringLiteral("\"b zwei\"")}));
    for (const TKLTreeMenuItem &i : menu) {
        // Title and separators are passed over, as only items that can be chosen need the flag for
        // the other handler.
        if (i.kind == TKLTreeMenuItemKind::Item) {
            EXPECT_TRUE(i.otherHandler) << i.caption.toStdString();
        }
    }
    // The item for free text takes the entry's present comment along in data3.
    EXPECT_EQ(menu[2].data3, QStringLiteral("Besprechung"));
    // The shortened caption is for display only. data2 holds the whole clipboard text, trimmed at
    // the ends but with its inner line break.
    EXPECT_EQ(menu[4].data2, c.clipboardText.trimmed());
    const TKLTreeMenuItem *phrases = KLFindTimestampsMenuItem(menu, QStringLiteral("Textbausteine"));
    ASSERT_NE(phrases, nullptr);
    // The long phrase is cut after 40 characters, at the end of "vierzig", and gets three dots;
    // the short one stays as it is.
    EXPECT_EQ(KLTreeMenuShownCaptions(phrases->children),
              (QStringList{QStringLiteral("&Suchen"), QStringLiteral("-"), QStringLiteral("1. Kurz"),
                           QStringLiteral("2. Ein Textbaustein, der länger als vierzig...")}));
    // The search item stands for no particular phrase and carries the none key, whereas the phrase
    // items carry their own key and shortcut.
    EXPECT_EQ(phrases->children[0].guid, kTsNone);
    EXPECT_EQ(phrases->children[2].data, QStringLiteral("ku"));
    EXPECT_EQ(phrases->children[2].guid, QStringLiteral("{7B000000-0000-4000-8000-000000000011}"));
    // without the right to see phrases there is no phrase menu
    c.hasRight = holding({r::Edit});
    EXPECT_EQ(KLFindTimestampsMenuItem(KLTimestampsPopupMenu(c), QStringLiteral("Textbausteine")), nullptr);
}

// The item belongs to the group of entries that have no user. It needs that group and a right
// beyond Edit.
TEST(TimestampsPopupMenu, TheNoneUserGroupOffersMovingItsEntriesToAnotherUser)
{
    TTimestampRec group = entryRow();
    group.nodetype = nttsUser;
    group.user_nr = kTsNone;
    TKLTimestampsMenuContext c = contextFor(group);
    const QString move = QStringLiteral("Zeitst. verschieben zu anderem Bearbeiter");
    EXPECT_TRUE(KLTimestampsMenuOffers(KLTimestampsPopupMenu(c), move));
    c.hasRight = holding({r::Edit});
    EXPECT_FALSE(KLTimestampsMenuOffers(KLTimestampsPopupMenu(c), move));
    group.user_nr = kTsUserA;
    // The context is built anew from the changed group and holds every right again, so the real
    // user is the only reason for the item to be missing.
    EXPECT_EQ(KLFindTimestampsMenuItem(KLTimestampsPopupMenu(contextFor(group)), move), nullptr);
}

TEST(TimestampsDropdownMenus, EachButtonsMenuWithATitleWhenTheToolbarShowsNoCaptions)
{
    TKLTimestampsMenuContext c;
    c.hasRight = [](const QString &) { return true; };
    // A limit of 0 means all records. The item for it is checked, though its own data is "-1" and
    // not "0".
    c.view.filter.LimitRecordCount = 0;
    TKLTreeMenu limit = KLTimestampsDropdownMenu(pmctsFilterRecordLimitOpenPopupMenu, c);
    EXPECT_EQ(KLTreeMenuShownCaptions(limit), (QStringList{QStringLiteral("< Alle >"), QStringLiteral("-"), QStringLiteral("10"),
                                                 QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("500"),
                                                 QStringLiteral("1000"), QStringLiteral("2000")}));
    EXPECT_TRUE(limit[0].checked);
    EXPECT_EQ(limit[0].data, QStringLiteral("-1"));
    c.view.filter.LimitRecordCount = 500;
    // Without captions on the toolbar the menu has to say what it is for, so a title and a
    // separator come first. That shifts all items by two: 8 become 10, and "500" moves from index
    // 5 to 7.
    c.toolbarShowsCaptions = false;
    limit = KLTimestampsDropdownMenu(pmctsFilterRecordLimitOpenPopupMenu, c);
    ASSERT_EQ(limit.size(), 10u);
    EXPECT_EQ(limit[0].kind, TKLTreeMenuItemKind::Title);
    EXPECT_EQ(limit[0].caption, QStringLiteral("Zeitstempelanzahl"));
    EXPECT_TRUE(limit[1].isSeparator());
    EXPECT_FALSE(limit[2].checked);
    EXPECT_TRUE(limit[7].checked);
    EXPECT_EQ(limit[7].data, QStringLiteral("500"));
    // a tag without a drop-down menu has none
    EXPECT_TRUE(KLTimestampsDropdownMenu(pmctsPrint, c).empty());
}

TEST(TimestampsDropdownMenus, TheCurrentValueIsCheckedAndBoldInItsRadioGroup)
{
    TKLTimestampsMenuContext c;
    c.hasRight = [](const QString &) { return true; };
    // Each setting feeds a different menu, so one context serves all five cases.
    c.view.filter.GroupBy = klgbtsMonth;
    c.view.filter.FilterStatus = klfstsAccounted;
    c.view.filter.FilterDate = klfdDateLastWeek;
    c.view.filter.FilterAccountMode = klfamInternalOnlyAndInternalExternal;
    c.view.ChartMode = klcmShowMoney;
    const struct {
        TqvKLTreeTimestampsPopupmenuCommand tag;
        const char *current;
        int group;
    } cases[] = {
        {pmctsGroupByOpenPopupmenu, "Monat", 2},
        {pmctsFilterStatusOpenPopupmenu, "Nur \"bereits verrechnete\"", 1},
        {pmctsFilterDateOpenPopupmenu, "Letzte Woche", 3},
        {pmctsShowChartOpenPopupmenu, "Diagramm für Preis", 2},
        {pmctsFilterAccountmodeOpenPopupMenu, "Nur interne Kalkulation / Verrechnen", 1},
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.current);
        const TKLTreeMenu menu = KLTimestampsDropdownMenu(cs.tag, c);
        int checked = 0;
        for (const TKLTreeMenuItem &i : menu) {
            // Items outside the radio group, such as separators or independent switches, don't
            // take part in the choice and would disturb the count.
            if (i.radioGroup != cs.group)
                continue;
            checked += i.checked;
            EXPECT_EQ(i.checked, i.caption == QString::fromUtf8(cs.current)) << i.caption.toStdString();
            EXPECT_EQ(i.bold, i.checked) << i.caption.toStdString();
        }
        // The loop alone would also pass for a menu in which the current caption is missing; the
        // count makes sure that it is there exactly once.
        EXPECT_EQ(checked, 1);
    }
    const TKLTreeMenu modes = KLTimestampsAccountModeMenu(c);
    // The data of the last item is the mode as a number in text form, while the first item carries
    // empty data.
    EXPECT_EQ(modes.back().data, QStringLiteral("4"));
    EXPECT_TRUE(modes.front().data.isEmpty());
}

TEST(TimestampsDropdownMenus, GroupingsFollowModulesAndRights)
{
    TKLTimestampsMenuContext c;
    // With ShowProjects as the only right the groupings by project are there, and single-user mode
    // leaves out the one by user.
    c.hasRight = holding({r::ShowProjects});
    c.singleUser = true;
    EXPECT_EQ(KLTreeMenuShownCaptions(KLTimestampsGroupByMenu(c)),
              (QStringList{QStringLiteral("Keine"), QStringLiteral("-"), QStringLiteral("Tag"), QStringLiteral("Woche"),
                           QStringLiteral("Monat"), QStringLiteral("Jahr"), QStringLiteral("-"),
                           QStringLiteral("Hauptprojekt"), QStringLiteral("Projekt"), QStringLiteral("-"),
                           QStringLiteral("Kommentar"), QStringLiteral("Projekttyp"),
                           QStringLiteral("Zeitstempelstatus")}));
    c.singleUser = false;
    c.view.filter.GroupByUser = true;
    const TKLTreeMenu multi = KLTimestampsGroupByMenu(c);
    const TKLTreeMenuItem *user = KLFindTimestampsMenuItem(multi, QStringLiteral("Bearbeiter"));
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->checked);
    // Grouping by user can be combined with the other groupings, so it is a switch outside the
    // radio group. As it is on, its command is the one that turns it off.
    EXPECT_EQ(user->radioGroup, 0);
    EXPECT_EQ(user->command, int(pmctsGroupByUserOff));
    EXPECT_EQ(KLFindTimestampsMenuItem(multi, QStringLiteral("Ticketnummer")), nullptr);
}

TEST(TimestampsDropdownMenus, ProjecttypeAndBookingArchiveFiltersCheckTheirKeys)
{
    const QString a = QStringLiteral("{7B000000-0000-4000-8000-0000000000A1}");
    const QString b = QStringLiteral("{7B000000-0000-4000-8000-0000000000B2}");
    TKLTimestampsMenuContext c;
    // The filter is a list of keys separated by semicolons. The second key is given in lower case
    // to show that the comparison ignores case.
    c.view.filter.FilterProjecttype_Nr = a + u';' + b.toLower();
    c.projecttypes = [&] {
        return std::vector<TKLMenuProjecttype>{{a, QStringLiteral("Intern")}, {b, QString()},
                                               {kTsTask, QStringLiteral("Extern")}};
    };
    TKLTreeMenu types = KLTimestampsProjecttypeMenu(c);
    EXPECT_EQ(KLTreeMenuShownCaptions(types), (QStringList{QStringLiteral("Alle Anzeigen"), QStringLiteral("-"),
                                                 QStringLiteral("Intern"), QStringLiteral("< ohne >"),
                                                 QStringLiteral("Extern")}));
    // As soon as the filter names a key, the item for all types loses its check mark. Each type is
    // then checked by its own key, so several can be checked at once.
    EXPECT_FALSE(types[0].checked);
    EXPECT_TRUE(types[2].checked);
    // This type has no name and shows as "< ohne >", but it is still matched by its key.
    EXPECT_TRUE(types[3].checked);
    EXPECT_FALSE(types[4].checked);
    EXPECT_EQ(types[4].data, kTsTask);

    // A single key without a separator is a valid filter as well.
    c.view.filter.FilterBookingArchive_Nr = a;
    c.bookingArchives = [&] {
        return std::vector<TKLMenuBookingArchive>{
            {a, QStringLiteral("Q1"), EncodeDateTime(2024, 1, 1, 0, 0, 0), EncodeDateTime(2024, 3, 31, 0, 0, 0)}};
    };
    const TKLTreeMenu archives = KLTimestampsBookingArchiveMenu(c);
    // Five fixed items come before the archives, so the first archive is at index 5.
    ASSERT_EQ(archives.size(), 6u);
    // The caption adds the period in brackets, written as day, month and year, so that archives
    // can be told apart by date.
    EXPECT_EQ(archives[5].caption, QStringLiteral("Q1 (01.01.2024-31.03.2024)"));
    EXPECT_TRUE(archives[5].checked);
    EXPECT_FALSE(archives[0].checked);
    // Two of the fixed items carry short numbers as data where an archive's filter would hold a
    // key.
    EXPECT_EQ(archives[2].data, QStringLiteral("1"));
    EXPECT_EQ(archives[3].data, QStringLiteral("2"));
}

} // namespace
} // namespace kl::test
