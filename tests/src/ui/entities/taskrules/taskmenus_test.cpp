// The menus of the task tree as data: the column menus of an editable task,
// the general menu of the task and the template list, the state and priority
// submenus with their value rule, the filter drop-downs, and the attachment
// and note lists with their count correction, without a window.

#include "kl_qstringprint.h"
#include "taskmenus.h"

#include <gtest/gtest.h>

namespace kl::test::taskmenus {
namespace {

namespace tr = tasktreerights;

// Every test starts from menuContext, a value that describes the tree, its focused task, the
// rights and the toolbar, changes the few fields it is about and has a menu built from it.
// KLTaskTreePopupMenu chooses between the quick menu of a column and the general menu,
// KLTaskTreeDropdownMenu goes by a toolbar command, and KLTaskTreeCellMenu by a column and a
// record. Lambdas in the context supply the rows and take the count corrections. A finished menu
// does not follow later changes of the context, so it is built again after each change.
const QString kMnUser = QStringLiteral("{7A000000-0000-4000-8000-0000000000D1}");
const QString kMnOther = QStringLiteral("{7A000000-0000-4000-8000-0000000000D2}");
const QString kMnTask = QStringLiteral("{7E000000-0000-4000-8000-0000000000D1}");
const QString kMnProject = QStringLiteral("{7D000000-0000-4000-8000-0000000000D1}");
const QString kMnCatA = QStringLiteral("{7B000000-0000-4000-8000-0000000000D1}");
const QString kMnCatB = QStringLiteral("{7B000000-0000-4000-8000-0000000000D2}");
const QString kMnCatC = QStringLiteral("{7B000000-0000-4000-8000-0000000000D3}");

// The rights are kept under upper-case names, so each key is converted before it goes into the
// set. A right missing from the list is one the user does not hold.
TKLProjectTreeRights menuRights()
{
    TKLProjectTreeRights rights;
    for (const char16_t *key : {tr::Create, tr::Edit, tr::View, tr::Delete, tr::Start, tr::Export, tr::ProjectView,
                                tr::TimestampAdd, tr::DocumentNew, tr::NoteNew, tr::TaskPool})
        rights.held.insert(QString::fromUtf16(key).toUpper());
    return rights;
}

// The focused task belongs to the current user, who also created it, and is therefore editable;
// changing user_nr alone takes that away. Priority 3, state 2, 30 percent, 120 minutes and
// category B are the values the tests expect to find ticked.
TKLTaskTreeMenuContext menuContext()
{
    TKLTaskTreeMenuContext c;
    TKLTaskTreeLook &l = c.look;
    l.currentUser_nr = kMnUser;
    l.rights = menuRights();
    l.hasBeenRead = true;
    // The menus take the selection from these numbers, there is no real tree behind them. A test
    // with two selected tasks has to set both selectedCount and selectedTaskCount.
    l.nodeCount = 3;
    l.selectedCount = 1;
    l.selectedTaskCount = 1;
    l.useExcel = true;
    TTodoRec rec;
    rec.Nodetype = nttdTodo;
    rec.todo_nr = kMnTask;
    rec.user_nr = kMnUser;
    rec.creator_nr = kMnUser;
    rec.project_nr = kMnProject;
    rec.priority = TKLPriority(3);
    rec.TaskState = 2;
    rec.Progress = 30;
    rec.minutesestimated = 120;
    rec.todocategory_nr = kMnCatB;
    l.focused = rec;
    // There is a toolbar, but buttonsShown stays empty, so the general menu has to carry the
    // filter menus itself.
    c.hasToolbar = true;
    // The state submenu lists a state only if it is in here. All from 0 to 11 are, so a test can
    // take one out and see it go.
    for (int s = 0; s <= 11; ++s)
        c.activeStates << s;
    // The position of a row is also its image number in the menus: Büro 0, Privat 1, Werkstatt 2.
    // Changing the order here moves the expected images and ticks.
    c.categories = [] {
        return std::vector<TKLTaskTreeMenuRow>{{kMnCatA, QStringLiteral("Büro")},
                                               {kMnCatB, QStringLiteral("Privat")},
                                               {kMnCatC, QStringLiteral("Werkstatt")}};
    };
    c.users = [] {
        return std::vector<TKLTaskTreeMenuRow>{{kMnUser, QStringLiteral("Anna Ahrens")},
                                               {kMnOther, QStringLiteral("Bernd Bauer")}};
    };
    return c;
}

// The reference points into menu, so menu has to outlive it and must not be assigned anew while it
// is in use. A missing caption is reported without ending the test; the static empty item then
// keeps the checks that follow from reading through a null pointer.
const TKLTreeMenuItem &itemOf(const TKLTreeMenu &menu, const QString &caption)
{
    const TKLTreeMenuItem *i = KLFindMenuItem(menu, caption);
    static const TKLTreeMenuItem none;
    EXPECT_NE(i, nullptr) << caption.toStdString();
    return i ? *i : none;
}

// Giving one task the priority it already has would change nothing, so that entry is disabled.
// With two selected tasks the tick tells only of the focused one; the other may have a different
// priority, so the entry has to stay usable.
TEST(TaskTreePopupMenu, ThePriorityOfTwoSelectedTasksStaysEnabledOfOneItIsNot)
{
    for (const int selected : {1, 2}) {
        SCOPED_TRACE(selected);
        TKLTaskTreeMenuContext c = menuContext();
        c.look.selectedCount = selected;
        c.look.selectedTaskCount = selected;
        const TKLTreeMenu menu = KLTaskTreePopupMenu(c);
        const TKLTreeMenuItem &priorities = itemOf(menu, QStringLiteral("&Priorität setzen"));
        // ASSERT, because the entries at 1 and 3 are read below. The task's priority 3 is expected
        // at index 3.
        ASSERT_EQ(priorities.children.size(), 6u);
        const TKLTreeMenuItem &normal = priorities.children[3];
        EXPECT_EQ(normal.caption, QStringLiteral("Normal"));
        EXPECT_EQ(normal.command, int(pmctSetPriority));
        EXPECT_EQ(normal.data, QStringLiteral("3"));
        EXPECT_TRUE(normal.checked);
        EXPECT_TRUE(normal.bold);
        EXPECT_EQ(normal.radioGroup, 6);
        // False for one selected task, true for two. Index 1 is not the task's priority and is
        // enabled both times.
        EXPECT_EQ(normal.enabled, selected == 2);
        EXPECT_TRUE(priorities.children[1].enabled);
    }
}

TEST(TaskTreePopupMenu, TheStateMenuPutsDoneFirstAndReadyThird)
{
    TKLTaskTreeMenuContext c = menuContext();
    const TKLTreeMenu states = KLTaskTreeSetTaskstateMenu(c);
    QStringList captions;
    // Turns the menu into one line of state numbers with a dash for each separator, so that order,
    // groups and missing states show in a single comparison.
    for (const TKLTreeMenuItem &i : states)
        captions << (i.isSeparator() ? QStringLiteral("-") : i.data);
    EXPECT_EQ(captions.join(u' '), QStringLiteral("6 - 0 11 1 2 3 4 5 - 7 8 9 10"));
    EXPECT_EQ(states[0].command, int(pmctStatusDone));
    // the task's own state is ticked and, with one task, not offered again
    const TKLTreeMenuItem &inProgress = states[5];
    EXPECT_EQ(inProgress.data, QStringLiteral("2"));
    EXPECT_TRUE(inProgress.checked && inProgress.bold && !inProgress.enabled);
    // an inactive state is left out; with cached states the user-defined follow
    c.activeStates.removeAll(11);
    // 101 lies outside the range menuContext fills, and it comes last, behind a separator of its
    // own. State 11, just removed, leaves no gap between 0 and 1.
    c.activeStates << 101;
    c.cacheHoldsStates = true;
    captions.clear();
    for (const TKLTreeMenuItem &i : KLTaskTreeSetTaskstateMenu(c))
        captions << (i.isSeparator() ? QStringLiteral("-") : i.data);
    EXPECT_EQ(captions.join(u' '), QStringLiteral("6 - 0 1 2 3 4 5 - 7 8 9 10 - 101"));
}

// While the task is the user's own, popupColumn alone chooses the quick menu. One context is
// changed step by step, so what an earlier step set still holds in the later ones.
TEST(TaskTreePopupMenu, TheColumnsOfAnEditableTaskHaveTheirQuickMenus)
{
    TKLTaskTreeMenuContext c = menuContext();
    c.popupColumn = todocol::vtcProgress;
    TKLTreeMenu m = KLTaskTreePopupMenu(c);
    // Eleven lines fit steps of ten from 0 to 100 percent, which puts the task's 30 % at index 3.
    ASSERT_EQ(m.size(), 11u);
    EXPECT_EQ(m[3].caption, QStringLiteral("30 %"));
    EXPECT_TRUE(m[3].checked && !m[3].enabled);
    c.popupColumn = todocol::vtcMinutesEstimated;
    m = KLTaskTreePopupMenu(c);
    // mid(5, 3) takes the captions at 5, 6 and 7. The task's 120 minutes are shown as 2 Stunden,
    // so the tick is expected at index 7.
    EXPECT_EQ(KLTreeMenuShownCaptions(m).mid(5, 3),
              (QStringList{QStringLiteral("45 Minuten"), QStringLiteral("1 Stunden"), QStringLiteral("2 Stunden")}));
    EXPECT_TRUE(m[7].checked);
    c.popupColumn = todocol::vtcCategory;
    m = KLTaskTreePopupMenu(c);
    // An image number means something only together with its image list, which this function names
    // for the same context. Image 1 is then Privat, the second category and the one the task has.
    EXPECT_EQ(KLTaskTreePopupMenuImages(c), TKLTreeMenuImages::TodoCategories);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].image, 1);
    EXPECT_TRUE(m[1].checked);
    EXPECT_EQ(m[1].command, int(pmctSetCategory));
    c.popupColumn = todocol::vtcDateDue;
    // The entry carries the due date as the text of its day number, so 46091.0 has to come out as
    // 46091, without a fraction.
    c.look.focused->duedate = TDateTime(46091.0);
    m = KLTaskTreePopupMenu(c);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].caption, QStringLiteral("\"Fällig am\" ändern"));
    EXPECT_EQ(m[0].data, QStringLiteral("46091"));
    // These three columns give an empty popup for an editable task; their menus come from
    // KLTaskTreeCellMenu, which has its own test below.
    for (int column : {int(todocol::vtcPriority), int(todocol::vtcTaskstate), int(todocol::vtcActions)}) {
        c.popupColumn = column;
        EXPECT_TRUE(KLTaskTreePopupMenu(c).empty()) << column;
    }
    // the running task's start/stop cell, and another's task, get the general menu
    c.look.runningTodo_nr = kMnTask;
    // popupColumn is still vtcActions from the last pass of the loop. That cell gave an empty
    // popup a moment ago, so the running task alone makes the difference.
    EXPECT_TRUE(KLMenuOffers(KLTaskTreePopupMenu(c), QStringLiteral("Aufgabe stoppen")));
    c.look.runningTodo_nr.clear();
    c.popupColumn = todocol::vtcPriority;
    // The priority column was empty above for the user's own task. For another user's task no
    // quick change is open, so the general menu takes its place.
    c.look.focused->user_nr = kMnOther;
    EXPECT_TRUE(KLMenuOffers(KLTaskTreePopupMenu(c), QStringLiteral("&Bearbeiten")));
}

TEST(TaskTreePopupMenu, TheGeneralMenuOfATaskInOrder)
{
    TKLTaskTreeMenuContext c = menuContext();
    // The bold entry is the one a double click carries out. With this set it is the start of the
    // task, and the entry for editing loses its bold type.
    c.look.doubleClickStartsTodo = true;
    const TKLTreeMenu m = KLTaskTreePopupMenu(c);
    const QStringList captions = KLTreeMenuShownCaptions(m);
    // Only the first eight lines are compared in order. The entries after them are checked by
    // presence, apart from the last one, so a new entry further down does not disturb this
    // comparison.
    const QStringList start = captions.mid(0, 8);
    EXPECT_EQ(start, (QStringList{QStringLiteral("&Bearbeiten"), QStringLiteral("-"), QStringLiteral("Projekt öffnen"),
                                  QStringLiteral("-"), QStringLiteral("&Neue Aufgabe\t\t\tEinfg"),
                                  QStringLiteral("&Löschen\t\t\t\tEntf"), QStringLiteral("-"),
                                  QStringLiteral("Neue Aufgabe aus Vorlage")}));
    EXPECT_FALSE(itemOf(m, QStringLiteral("&Bearbeiten")).bold);
    EXPECT_TRUE(itemOf(m, QStringLiteral("Aufgabe starten")).bold);
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Als gelesen markieren\t\tStrg+G")));
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Aufgabe übergeben")));
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("E-Mail schreiben")));
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Export nach Excel")));
    EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Aufgabe an Outlook übertragen")));
    EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Neues Aufgabenpaket")));
    // without toolbar buttons the filter menus come in, after a separator
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Gruppierung")));
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Filter auf Kategorie")));
    EXPECT_EQ(itemOf(m, QStringLiteral("Filter auf Kategorie")).childImages, TKLTreeMenuImages::TodoCategories);
    // nothing doubled, leading or trailing
    for (std::size_t i = 1; i < m.size(); ++i)
        EXPECT_FALSE(m[i].isSeparator() && m[i - 1].isSeparator()) << i;
    EXPECT_FALSE(m.front().isSeparator());
    EXPECT_FALSE(m.back().isSeparator());
    EXPECT_EQ(m.back().caption, QStringLiteral("Liste &drucken\t\t\tStrg+P"));
}

TEST(TaskTreePopupMenu, ButtonsOnTheToolbarKeepTheirMenusOutOfThePopup)
{
    TKLTaskTreeMenuContext c = menuContext();
    // A menu whose opening command is already a toolbar button is not repeated in the popup. The
    // test before this one has an empty list here and does find Gruppierung and Filter auf
    // Kategorie.
    c.buttonsShown = {int(pmctGroupByOpenPopupmenu), int(pmctFilterOpenPopupmenu), int(pmctFilterTaskstateOpenPopupMenu),
                      int(pmctFilterPriorityOpenPopupMenu), int(pmctFilterCategoryOpenPopupMenu), 300};
    const TKLTreeMenu m = KLTaskTreePopupMenu(c);
    for (const char *caption : {"Gruppierung", "Anzeigefilter", "Filter nach Status", "Filter auf Priorität",
                                "Filter auf Kategorie", "Sichtbarkeit"})
        EXPECT_FALSE(KLMenuOffers(m, QString::fromUtf8(caption))) << caption;
}

// The calendar-file and mail imports need no Outlook; the hand-over to
// Outlook does.
TEST(TaskTreePopupMenu, TheImportsAreOfferedWithoutOutlook)
{
    TKLTaskTreeMenuContext c = menuContext();
    // Set here so that the result does not hang on the default of the context.
    c.look.outlook = false;
    const TKLTreeMenu m = KLTaskTreePopupMenu(c);
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Aufgaben von Outlook holen")));
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("E-Mails von Outlook holen")));
    EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Aufgabe an Outlook übertragen")));
}

TEST(TaskTreePopupMenu, OutlookEntriesOnlyWhenNotBothButtonsAreShown)
{
    TKLTaskTreeMenuContext c = menuContext();
    c.look.outlook = true;
    EXPECT_TRUE(KLMenuOffers(KLTaskTreePopupMenu(c), QStringLiteral("Aufgaben von Outlook holen")));
    // One of the two buttons is not enough to take the entries away. The second is added to the
    // same list below, and only then is the import gone.
    c.buttonsShown = {int(pmctSendTasksToOutlook)};
    EXPECT_TRUE(KLMenuOffers(KLTaskTreePopupMenu(c), QStringLiteral("E-Mails von Outlook holen")));
    c.buttonsShown << int(pmctImportTasksFromOutlook);
    EXPECT_FALSE(KLMenuOffers(KLTaskTreePopupMenu(c), QStringLiteral("Aufgaben von Outlook holen")));
}

// The focused record is still the task of menuContext, with the same rights and selection. The
// entries that are missing here therefore go by the kind of list and not by a lack of rights.
TEST(TaskTreePopupMenu, TheTemplateListOffersPackagesAndNoTaskEntries)
{
    TKLTaskTreeMenuContext c = menuContext();
    c.look.filter.nt = false;
    const TKLTreeMenu m = KLTaskTreePopupMenu(c);
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Neues Aufgabenpaket")));
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Neue Vorlage\t\t\tEinfg")));
    for (const char *caption : {"Aufgabe starten", "Als gelesen markieren\t\tStrg+G", "&Aufgabenstatus setzen",
                                "&Priorität setzen", "Aufgabe übergeben", "E-Mail schreiben", "Export nach Excel",
                                "Liste &drucken\t\t\tStrg+P"})
        EXPECT_FALSE(KLMenuOffers(m, QString::fromUtf8(caption))) << caption;
}

TEST(TaskTreeDropdownMenus, TheCategoryFilterTicksEveryKeyOfTheFilter)
{
    TKLTaskTreeMenuContext c = menuContext();
    // The filter is one text with its keys joined by semicolons. The second key is in lower case
    // and still has to be ticked, so the comparison must ignore case.
    c.look.filter.FilterCategory_Nr = kMnCatA + u';' + kMnCatC.toLower();
    c.toolbarShowsCaptions = false;
    const TKLTreeMenu m = KLTaskTreeDropdownMenu(pmctFilterCategoryOpenPopupMenu, c);
    EXPECT_EQ(KLTaskTreeDropdownImages(pmctFilterCategoryOpenPopupMenu), TKLTreeMenuImages::TodoCategories);
    // The title is at 0, the entry for all at 2 and the categories are at 4 to 6. The title is
    // there because the toolbar shows no captions; the state filter below leaves that setting
    // alone and has its entry for all at 0.
    ASSERT_EQ(m.size(), 7u);
    EXPECT_EQ(m[0].kind, TKLTreeMenuItemKind::Title);
    EXPECT_EQ(m[0].caption, QStringLiteral("Filter auf Kategorie"));
    EXPECT_FALSE(m[2].checked); // "Alle Anzeigen"
    EXPECT_TRUE(m[4].checked);
    EXPECT_FALSE(m[5].checked);
    EXPECT_TRUE(m[6].checked);
    EXPECT_EQ(m[6].image, 2);
}

TEST(TaskTreeDropdownMenus, TheStateFilterShowsAllForAnEmptyFilterAndOneHolding30)
{
    TKLTaskTreeMenuContext c = menuContext();
    TKLTreeMenu m = KLTaskTreeDropdownMenu(pmctFilterTaskstateOpenPopupMenu, c);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].caption, QStringLiteral("Alle Anzeigen"));
    EXPECT_TRUE(m[0].checked);
    // With 30 in the set the entry for all is ticked beside the single state 6. The set holding 6
    // alone, further down, takes that tick away again.
    c.look.filter.FilterStatus = TFilterTaskStates{6, 30};
    m = KLTaskTreeDropdownMenu(pmctFilterTaskstateOpenPopupMenu, c);
    EXPECT_TRUE(m[0].checked);
    EXPECT_TRUE(itemOf(m, QStringLiteral("Erledigt")).checked);
    c.look.filter.FilterStatus = TFilterTaskStates{6};
    m = KLTaskTreeDropdownMenu(pmctFilterTaskstateOpenPopupMenu, c);
    EXPECT_FALSE(m[0].checked);
}

TEST(TaskTreeDropdownMenus, FilterStateGroupingRecordLimitAndPool)
{
    TKLTaskTreeMenuContext c = menuContext();
    TKLTreeMenu m = KLTaskTreeDropdownMenu(pmctFilterOpenPopupmenu, c);
    // The reference points into m and ends with the next assignment to m, so both checks of it
    // come before that.
    const TKLTreeMenuItem &open = itemOf(m, QStringLiteral("Offene"));
    EXPECT_TRUE(open.checked);
    // The current filter is marked by its tick alone, while the current state and priority in the
    // submenus above are bold as well.
    EXPECT_FALSE(open.bold);
    EXPECT_TRUE(KLMenuOffers(m, QStringLiteral("Aufgabenpool")));
    c.look.filter.GroupBy = klgbtdPriority;
    // Each pair holds a caption and whether the field is shown. The entry carries the number of
    // the field counted from 1, so the first field gives 1, and the field set to false is left
    // out.
    c.userfields = {{QStringLiteral("Kostenstelle"), true}, {QString(), true}, {QStringLiteral("Verdeckt"), false}};
    m = KLTaskTreeDropdownMenu(pmctGroupByOpenPopupmenu, c);
    EXPECT_TRUE(itemOf(m, QStringLiteral("Priorität")).checked);
    EXPECT_EQ(itemOf(m, QStringLiteral("Kostenstelle")).data, QStringLiteral("1"));
    EXPECT_FALSE(KLMenuOffers(m, QStringLiteral("Verdeckt")));
    EXPECT_EQ(itemOf(m, QStringLiteral("Kategorie")).command, int(pmctGroupByCategoryOn));
    // The limit ticks the line with the same number and takes the tick from the line for no limit.
    c.look.filter.LimitRecordCount = 100;
    m = KLTaskTreeDropdownMenu(pmctFilterRecordLimitOpenPopupMenu, c);
    EXPECT_TRUE(itemOf(m, QStringLiteral("100")).checked);
    EXPECT_FALSE(itemOf(m, QStringLiteral("< Alle >")).checked);
    c.look.filter.FilterTaskPool = klftpMixed;
    m = KLTaskTreeDropdownMenu(pmctFilterTaskPoolOpenPopupMenu, c);
    EXPECT_TRUE(itemOf(m, QStringLiteral("Zusätzlich")).checked);
    // pmctRefresh opens no drop-down. A command without one gives an empty menu.
    EXPECT_TRUE(KLTaskTreeDropdownMenu(pmctRefresh, c).empty());
}

TEST(TaskTreeCellMenus, StartStopStateAndPriority)
{
    TKLTaskTreeMenuContext c = menuContext();
    // The cell menu keeps this order and puts a separator where two neighbours belong to different
    // groups of the state submenu: 6 alone, 0 to 5 with 11, and 7 to 10. So 1 and 6, 6 and 2, 2
    // and 7, 10 and 11 are parted, while 0 and 1, 7 and 10 stay together.
    c.statesByOrder = {0, 1, 6, 2, 7, 10, 11};
    // A copy, because the cell menu is given its record apart from the context. Both describe the
    // same task until the last step.
    const TTodoRec rec = *c.look.focused;
    TKLTreeMenu m = KLTaskTreeCellMenu(todocol::vtcActions, rec, c);
    EXPECT_EQ(m.front().caption, QStringLiteral("Aufgabe starten"));
    // The start entry turns into the stop entry when this key is that of the record.
    c.look.runningTodo_nr = kMnTask;
    m = KLTaskTreeCellMenu(todocol::vtcActions, rec, c);
    EXPECT_EQ(m.front().caption, QStringLiteral("Aufgabe stoppen"));
    m = KLTaskTreeCellMenu(todocol::vtcTaskstate, rec, c);
    QStringList order;
    for (const TKLTreeMenuItem &i : m)
        order << (i.isSeparator() ? QStringLiteral("-") : i.data);
    EXPECT_EQ(order.join(u' '), QStringLiteral("0 1 - 6 - 2 - 7 10 - 11"));
    m = KLTaskTreeCellMenu(todocol::vtcPriority, rec, c);
    ASSERT_EQ(m.size(), 6u);
    EXPECT_TRUE(m[3].checked && !m[3].enabled);
    // Only user_nr changes, the current user is still the creator. That is not enough to set a
    // priority from the cell, so the menu is empty.
    TTodoRec others = rec;
    others.user_nr = kMnOther;
    EXPECT_TRUE(KLTaskTreeCellMenu(todocol::vtcPriority, others, c).empty());
}

TEST(TaskTreeCountedMenus, TheStoredCountIsCorrectedOnlyWhenTheCappedCountDiffers)
{
    // stored is the count kept in the task, found the number of rows the reader delivers, and
    // corrected whether the two call for a recount.
    struct Case {
        int stored;
        int found;
        bool corrected;
    };
    // Compared are min(stored, 20) and found. 25 becomes 20 and equals the 20 rows; 3 against 2
    // and 0 against 1 differ, so a count too high and one too low are both corrected.
    for (const Case &k : {Case{25, 20, false}, Case{3, 2, true}, Case{20, 20, false}, Case{0, 1, true}}) {
        SCOPED_TRACE(k.stored);
        TKLTaskTreeMenuContext c = menuContext();
        c.look.focused->attachmentcount = k.stored;
        c.look.focused->Notecount = k.stored;
        // One lambda serves both lists. It holds k by reference, which is valid because the
        // context is made anew in each pass. The check inside shows that the menu hands on the
        // task key it was given.
        c.attachments = c.notes = [&](const QString &todo_nr) {
            EXPECT_EQ(todo_nr, kMnTask);
            std::vector<TKLTaskTreeMenuRow> rows;
            for (int i = 0; i < k.found; ++i)
                rows.push_back({QStringLiteral("{7F000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')),
                                QStringLiteral("Dokument %1").arg(i)});
            return rows;
        };
        QStringList corrected;
        // The two functions only note that they were called and change no count; the letters tell
        // them apart when a comparison fails.
        c.correctAttachmentCount = [&](const QString &todo_nr) { corrected << QStringLiteral("a ") + todo_nr; };
        c.correctNoteCount = [&](const QString &todo_nr) { corrected << QStringLiteral("n ") + todo_nr; };
        const TKLTreeMenu attachments = KLTaskTreeAttachmentsMenu(c, kMnTask);
        const TKLTreeMenu notes = KLTaskTreeNotesMenu(c, kMnTask);
        // Two stands for one call by each menu, since both counts of the task were set to the same
        // stored value.
        EXPECT_EQ(corrected.size(), k.corrected ? 2 : 0);
        // Four lines come before the rows, with the disabled title at 0 and the entry for adding
        // at 2. That entry carries the key of the task, where a document's row carries the key of
        // the document.
        EXPECT_EQ(attachments.size(), std::size_t(4 + k.found));
        EXPECT_EQ(attachments[0].caption, QStringLiteral("Anhänge"));
        EXPECT_FALSE(attachments[0].enabled);
        EXPECT_EQ(attachments[2].command, int(pmctAddAttachement));
        EXPECT_EQ(attachments[2].data, kMnTask);
        EXPECT_EQ(notes[2].caption, QStringLiteral("Neue Notiz"));
    }
    // The rule called directly: if these two fail, the comparison itself has changed; if only the
    // checks above fail, it is the menus that use it.
    EXPECT_FALSE(KLTaskTreeCountDiffers(25, 20));
    EXPECT_TRUE(KLTaskTreeCountDiffers(3, 2));
}

} // namespace
} // namespace kl::test::taskmenus
