// The commands of the stamp-pair list: the command set, the toolbar, the
// context and drop-down menus, the command states, the dispatcher and the
// actions. The rules and workflows are in wtpaircommands.cpp; this file reads
// the tree's state into them and applies the answers to buttons and menus.
#include "wtpairlist.h"

#include "wtaddfull.h"
#include "wtpaircommands.h"
#include "wtpairdialog.h"
#include "wtstampsui.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_sysutils.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtmanualentry.h"
#include "wtstampbooking.h"
#include "wtworkmodels.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QToolBar>

#include <algorithm>
#include <climits>

namespace kl {

namespace {

// fromUtf16 gets no length here, so it reads up to the terminating zero; the constants passed in
// must be zero-terminated. The returned QString holds its own copy.
QString right(const char16_t *guid) { return QString::fromUtf16(guid); }

// Runs the function with the list's own change handling quiet; the flag gets
// its former value back, also on failure.
struct NoEventsScope {
    // Keeps a reference, so the flag has to outlive the scope. Saving the former value instead of
    // assuming false lets scopes nest: an inner one that finds true leaves true behind, and the
    // outermost one brings false back.
    explicit NoEventsScope(bool &flag) : m_flag(flag), m_saved(flag) { flag = true; }
    ~NoEventsScope() { m_flag = m_saved; }
    bool &m_flag;
    bool m_saved;
};

} // namespace

// ---- state -------------------------------------------------------------------------------

TWTPairCommandState TqvWTTreeWorktimestampPairs::CommandState() const
{
    // Builds a snapshot by value from the rights, the settings and the tree. It does not follow
    // later changes, so a caller that alters the selection, the filter or the rows needs a new
    // call. As each call asks for everything again, code that checks many commands takes one
    // snapshot and hands it to the rule functions.
    TWTPairCommandState s;
    s.rightCreate = KLHasRight(right(kWTRightCreate));
    s.rightEdit = KLHasRight(right(kWTRightEdit));
    s.rightView = KLHasAnyRight({right(kWTRightView)});
    s.rightDelete = KLHasRight(right(kWTRightDelete));
    s.rightEnterOthers = KLHasRight(right(kWTRightEnterOthers));
    s.rightChangeOthers = KLHasRight(right(kWTRightChangeOthers));
    s.rightDeleteOthers = KLHasRight(right(kWTRightDeleteOthers));
    s.rightExport = KLHasRight(right(kWTRightExport));
    s.rightOpenUser = KLHasRight(right(kWTRightOpenUser));
    s.rightEditDayTotals = KLHasRight(right(kWTRightEditDayTotals));
    ReadActionOptions(s);
    s.optionsExt = OptionsExt;
    // Without a configuration useExcel keeps the default of the state struct.
    if (const TConfiguration *config = KLConfiguration())
        s.useExcel = config->UseExcel;
    s.singleUser = KLIsSingleUser();
    s.currentUser_nr = KLCurrentUserNr();
    s.today = DateOf(Now());
    // The user key is tested first, so the break rules are not asked when nobody is logged on.
    s.userHasFixedBreaks = !s.currentUser_nr.isEmpty() && UserHasFixedBreaks(s.currentUser_nr, s.today);
    s.masterUser_nr = MasterUser_Nr;
    s.filterDateFrom = FilterDateFrom;
    s.filterDateTill = FilterDateTill;
    if (PVirtualNode node = FocusedNode()) {
        // Here the focused row counts, not the selection, which is merely counted below. A focused
        // node without a record leaves hasFocus and the focused fields at their defaults, as if
        // nothing had the focus.
        if (const TWorktimestampPairRec *rec = Rec(node)) {
            s.hasFocus = true;
            s.focusedKind = rec->Nodetype;
            // Group rows and the totals row have a record too, so they set hasFocus, kind, user
            // and day, but their pair key stays empty. Rules that need a real pair can therefore
            // test the key or the kind.
            s.focusedPair_nr = rec->Nodetype == ntwtspWorktimestamp ? rec->worktimestamp_pair_nr : QString();
            s.focusedUser_nr = rec->user_nr;
            s.focusedDay = rec->itemdate;
            s.focusedTill = rec->tilltime;
        }
    }
    s.selectedPairs = SelectedWorktimestampCount();
    s.pairNodes = CountByNodeType(ntwtspWorktimestamp);
    s.totalNodes = TotalCount();
    s.nodesExpanded = AreNodesExpanded();
    s.rootNodesHaveChildren = RootNodesHaveChildren();
    // An explicit false entry hides a button. A tag that has no entry in VisibleButtons is not put
    // into hiddenButtons.
    for (const auto &[tag, visible] : VisibleButtons)
        if (!visible)
            s.hiddenButtons.insert(tag);
    return s;
}

// Turns a row record into the form the workflows take, so that asking, deleting and closing work
// with keys and times and need no tree node.
TWTPairRef TqvWTTreeWorktimestampPairs::PairRef(const TWorktimestampPairRec &rec)
{
    TWTPairRef p;
    p.pair_nr = rec.worktimestamp_pair_nr;
    p.from_nr = rec.worktimestamp_from_Nr;
    p.till_nr = rec.worktimestamp_till_Nr;
    p.user_nr = rec.user_nr;
    p.username = rec.username;
    p.itemdate = rec.itemdate;
    p.fromtime = rec.fromtime;
    p.tilltime = rec.tilltime;
    p.stampmode = rec.stampmode;
    return p;
}

bool TqvWTTreeWorktimestampPairs::CheckEnabled(int command, const QString &guid_nr) const
{
    // Reads a whole new state for one answer. That suits single questions such as the print key;
    // DisplayStatusToolbar asks the rule function directly with one shared state instead.
    return WTPairCheckEnabled(CommandState(), command, guid_nr);
}

bool TqvWTTreeWorktimestampPairs::CheckVisible(int command, const QString &) const
{
    // Both conditions have to hold: the rules for the current state and the permission for the
    // button. DisplayStatusToolbar tests the same two for its buttons, so a change here belongs
    // there as well, or menu and toolbar will disagree.
    return WTPairCheckVisible(CommandState(), command) && IsButtonAllowed(command);
}

void TqvWTTreeWorktimestampPairs::InitializeCommands()
{
    AvailableToolbarCommands = WTPairCommandSet(CommandState());
    // Fills in defaults without touching entries that exist already, so a visibility set earlier
    // survives. A new entry is visible, except for pmcwtspEdit, which starts hidden. The loop
    // counts from 0 up to pmcwtspFilterDateUserdefined; a command with a higher value would get no
    // default here.
    for (int c = 0; c <= pmcwtspFilterDateUserdefined; ++c)
        if (AvailableToolbarCommands.contains(TqvWTTreeWorktimestampPairsPopupmenuCommand(c)) &&
            VisibleButtons.find(c) == VisibleButtons.end())
            VisibleButtons[c] = c != pmcwtspEdit;
}

// ---- toolbar -------------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::CreateToolbar()
{
    // The base runs first because Toolbar() is asked right after it. When there is still no
    // toolbar, the method ends without adding buttons or updating their state.
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    // May return the main toolbar itself. In that case the filter buttons follow the others on the
    // same bar, and the separator sepFilter is added further down to set them apart.
    QToolBar *filter = FilterToolbarOr(main);
    const bool ro = ReadOnly();
    const auto button = [&](QToolBar *tb, const QString &caption, int tag, int icon, const QString &hint, bool shown,
                            int style = tbsButton) { return AddListButton(tb, caption, tag, icon, hint, shown, style); };
    // Each button goes to the end here; the order is that of the toolbar from left to right.
    if (!ro) {
        button(main, QStringLiteral("&Nachtrag"), pmcwtspNew, 0, QStringLiteral("Neuen Arbeitszeitstempel erfassen"),
               true);
        button(main, QStringLiteral("Neue Pause"), pmcwtspNewBreak, 346, QStringLiteral("Pause nachtragen"), true);
        button(main, QStringLiteral("&Löschen"), pmcwtspDelete, 1, QStringLiteral("Arbeitszeitstempel löschen"), true);
        button(main, QStringLiteral("&Bearbeiten"), pmcwtspEdit, 2, QStringLiteral("Arbeitszeitstempel bearbeiten"),
               true);
    }
    button(main, QStringLiteral("&Drucken"), pmcwtspPrint, 3, QStringLiteral("Arbeitszeitstempel drucken"), true,
           tbsDropDown);
    if (HasOption(klopShowButtonRefresh)) {
        AddToolbarSeparatorIfVisible(main, QStringLiteral("sepRefresh"), {pmcwtspRefresh});
        button(main, QStringLiteral("Aktualisieren"), pmcwtspRefresh, 186, QStringLiteral("Aktualisieren"), true);
    }
    button(main, QStringLiteral("Export"), pmcwtspExportToExcel, 70, QStringLiteral("Export nach Excel"), true);
    AddToolbarSeparatorIfVisible(main, QStringLiteral("sepDate"), {pmcwtspGotoToday});
    button(main, QStringLiteral("Heute"), pmcwtspGotoToday, 16, QStringLiteral("Heutiges Datum anspringen"), true);
    AddToolbarSeparatorIfVisible(main, QStringLiteral("sepCollapse"), {pmcwtspCollapseAll, pmcwtspExpandAll});
    button(main, QStringLiteral("Auf"), pmcwtspExpandAll, 67, QStringLiteral("Alles aufklappen"), true);
    button(main, QStringLiteral("Zu"), pmcwtspCollapseAll, 66, QStringLiteral("Alles zuklappen"), true);
    if (filter == main)
        AddToolbarSeparatorIfVisible(main, QStringLiteral("sepFilter"),
                                     {pmcwtspFilterDateOpenPopupmenu, pmcwtspFilterStatusOpenPopupmenu,
                                      pmcwtspGroupByOpenPopupmenu});
    button(filter, QStringLiteral("&Gruppierung"), pmcwtspGroupByOpenPopupmenu, 65,
           QStringLiteral("Gruppierung ändern"), true, tbsDropDown);
    button(filter, QStringLiteral("Datumsfilter"), pmcwtspFilterDateOpenPopupmenu, 16,
           QStringLiteral("Filter auf Datumsbereich"), true, tbsDropDown);
    // Depends on the command set that InitializeCommands computes, so that method has to run
    // before the toolbar is built, otherwise the options button is missing.
    if (AvailableToolbarCommands.contains(pmcwtspOptionsOpenPopupmenu)) {
        AddToolbarSeparatorIfVisible(main, QStringLiteral("sepOptions"), {pmcwtspOptionsOpenPopupmenu});
        button(main, QStringLiteral("Optionen"), pmcwtspOptionsOpenPopupmenu, 172, QStringLiteral("Optionen"), true,
               tbsDropDown);
    }
    // The buttons above are created as shown, whatever the rights are. This call applies the rules
    // to them, so it must come after the last button.
    DisplayStatus();
}

void TqvWTTreeWorktimestampPairs::DisplayStatusToolbar()
{
    QToolBar *main = Toolbar();
    if (!main || KLToolbarButtons(main).empty())
        return;
    QToolBar *filter = FilterToolbarOr(main);
    // One snapshot serves all buttons of this update. They are judged by the same state, and the
    // rights and the tree are not read again for each tag.
    const TWTPairCommandState s = CommandState();
    EnableListButtons(main, filter, INT_MAX, [&s](int tag) { return WTPairCheckEnabled(s, tag); });
    const TqvWTTreeWorktimestampPairsGroupBy groupby = GroupBy();
    // The button shows the effective grouping: with one active its caption is "G:" followed by the
    // group name and its icon is 106; without one it goes back to the plain caption and icon 65.
    SetToolbuttonCaption(filter, pmcwtspGroupByOpenPopupmenu,
                         groupby != wtgbwtspNone ? QStringLiteral("G:") + GroupByText() : QStringLiteral("Gruppierung"),
                         QString());
    SetToolbuttonImageIndex(filter, pmcwtspGroupByOpenPopupmenu, groupby != wtgbwtspNone ? 106 : 65);
    // 123 stands for the filters not listed in the switch, such as yesterday, last week or a
    // user-defined range. No date filter gives 16, and the running day, week, month or year gives
    // 109. A new filter value falls to 123 until it gets a case.
    int dateicon = 123;
    switch (FilterDate()) {
    case klfdDateAll: dateicon = 16; break;
    case klfdDateToday:
    case klfdDateThisWeek:
    case klfdDateThisMonth:
    case klfdDateThisYear: dateicon = 109; break;
    default: break;
    }
    SetToolbuttonImageIndex(filter, pmcwtspFilterDateOpenPopupmenu, dateicon);
    const auto show = [&](QToolBar *tb, int tag) {
        SetToolbuttonVisibleByTag(tb, tag, WTPairCheckVisible(s, tag) && IsButtonAllowed(tag));
    };
    for (int tag : {int(pmcwtspFilterStatusOpenPopupmenu), int(pmcwtspFilterDateOpenPopupmenu)})
        show(filter, tag);
    for (int tag : {pmcwtspGotoToday, pmcwtspExportToExcel, pmcwtspCollapseAll, pmcwtspExpandAll, pmcwtspRefresh,
                    pmcwtspNewBreak, pmcwtspNew, pmcwtspEdit, pmcwtspDelete, pmcwtspPrint})
        show(main, tag);
    // Separators depend on whether the buttons they belong to are visible, so this step has to
    // follow the show calls. The tidying of both bars comes last for the same reason.
    SetSeparatorVisibleForTags(filter, QStringLiteral("sepFilter"),
                               {pmcwtspFilterStatusOpenPopupmenu, pmcwtspFilterDateOpenPopupmenu});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepCollapse"), {pmcwtspCollapseAll, pmcwtspExpandAll});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepRefresh"), {pmcwtspRefresh});
    TidyListToolbars(main, filter);
}

// ---- menus ----------------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::PopupmenuPopup(QObject *Sender)
{
    QMenu *menu = OpenContextMenu(Sender);
    if (!menu)
        return;
    const TWTPairCommandState s = CommandState();
    const TWorktimestampPairRec *rec = SelectedData();
    const bool ro = s.readOnly;
    // False without a focused record. The workplace branch below accepts either an own pair or the
    // right to change those of others.
    const bool own = rec && KLSameSetKey(s.currentUser_nr, rec->user_nr);
    // Over the workplace column of a pair: the workplaces alone.
    if (PopupmenuColumn == wtwtspWorkplace && rec && rec->Nodetype == ntwtspWorktimestamp &&
        rec->stampmode != wtsmPause && !ro && s.rightEdit && !s.disabledEdit && (own || s.rightChangeOthers)) {
        // When one of the conditions fails, for example on a break, in a read-only list or on a
        // colleague's pair without the right to change it, the method goes on and builds the
        // normal menu. The current workplace is passed along so that its entry gets the check
        // mark.
        FillWorkplaceMenu(menu, nullptr, rec->workplace_nr);
        return;
    }
    // The entry depends on the right to view, as ExecuteActionEdit does; the right to edit merely
    // changes the caption from open to edit.
    AddPopupItem(menu, nullptr, s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcwtspEdit,
                 2, s.rightView && !ro, true);
    AddMenuSeparator(menu, nullptr);
    // Qt shows the text after the tab in the shortcut column of the menu. It is display alone and
    // binds no key, so a changed key handler needs a changed text here too.
    AddPopupItem(menu, nullptr,
                 QStringLiteral("&Neuer Arbeitszeitstempel\t") + QKeySequence(Qt::Key_Insert).toString(
                                                                     QKeySequence::NativeText),
                 pmcwtspNew, 0, s.rightCreate && !ro);
    AddPopupItem(menu, nullptr, QStringLiteral("Pause nachtragen"), pmcwtspNewBreak, 346,
                 CheckVisible(pmcwtspNewBreak, QString()));
    AddPopupItem(menu, nullptr,
                 QStringLiteral("&Löschen\t\t\t") + QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText),
                 pmcwtspDelete, 1, s.rightDelete && !ro);
    if (KLSameSetKey(s.currentUser_nr, MasterUser_Nr) && s.rightCreate && !ro) {
        // Offered for the user's own list, and just while the tree has no rows.
        AddPopupItem(menu, nullptr, QStringLiteral("Nachtrag Kommt"), pmcwtspNewFromTime, 0, TotalCount() == 0);
        AddMenuSeparator(menu, nullptr);
    }
    // Meant for a forgotten go stamp: the day is set, the go time is 0 and the day lies before
    // today. With today at day number 45001, an open pair of day 45000 gets the entry, while an
    // open pair of day 45001 does not, since that one may still be running.
    if (rec && rec->itemdate.days() != 0 && rec->tilltime.days() == 0 &&
        DayNumberOf(rec->itemdate) < DayNumberOf(s.today)) {
        AddMenuSeparator(menu, nullptr);
        AddPopupItem(menu, nullptr, QStringLiteral("Zeitstempel abschließen"), pmcwtspFinalizeTimestamp, 309,
                     s.rightCreate && !ro);
    }
    if (rec && (rec->Nodetype == ntwtspWorktimestamp || rec->Nodetype == ntwtspUser)) {
        AddMenuSeparator(menu, nullptr);
        AddPopupItem(menu, nullptr, QStringLiteral("Mitarbeiter öffnen"), pmcwtspOpenUser, 28,
                     s.rightOpenUser && !s.singleUser);
        AddMenuSeparator(menu, nullptr);
        AddPopupItem(menu, nullptr, QStringLiteral("Tagessumme neu berechnen"), pmcwtspRecalcDayTotal, 17,
                     s.rightEditDayTotals);
    }
    QToolBar *tb = Toolbar();
    // The two entries stand in for the toolbar buttons. They appear when rows have children and at
    // least one of the two buttons cannot be seen; with both buttons visible the menu stays
    // shorter.
    if (s.rootNodesHaveChildren && (!tb || !IsToolbuttonVisible(tb, pmcwtspCollapseAll) ||
                                    !IsToolbuttonVisible(tb, pmcwtspExpandAll))) {
        AddMenuSeparator(menu, nullptr);
        AddPopupItem(menu, nullptr, QStringLiteral("Alles zuklappen"), pmcwtspCollapseAll, 66, true);
        AddPopupItem(menu, nullptr, QStringLiteral("Alles aufklappen"), pmcwtspExpandAll, 67, true);
    }
    // Without a toolbar its drop-down menus cannot be reached, so their content becomes submenus
    // here. The parent entries carry -1 instead of a command, as they just hold the submenu. The
    // fill methods are shared with the drop-downs and get the parent action for this case.
    if (!tb) {
        AddMenuSeparator(menu, nullptr);
        QAction *groupby = AddPopupItem(menu, nullptr, QStringLiteral("&Gruppierung"), -1, 65, true);
        FillGroupByMenu(menu, groupby);
        AddPopupItem(menu, nullptr, QStringLiteral("Statusfilter"), -1, 35, true);
        QAction *datefilter = AddPopupItem(menu, nullptr, QStringLiteral("Datumsfilter"), -1, 16, true);
        FillFilterDateMenu(menu, datefilter);
        QAction *visibility = AddPopupItem(menu, nullptr, QStringLiteral("Sichtbarkeit"), -1, 232, true);
        FillVisibilityMenu(menu, visibility);
    }
    AddMenuSeparator(menu, nullptr);
    AddPopupItem(menu, nullptr, QStringLiteral("Export nach Excel"), pmcwtspExportToExcel, 70,
                 s.rightView && s.rightExport && !s.disabledExport && s.useExcel);
    AddMenuSeparator(menu, nullptr);
    AddPopupItem(menu, nullptr,
                 QStringLiteral("Liste &drucken\t\t") +
                     QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText),
                 pmcwtspPrint, 3, s.rightView && !s.disabledPrint);
    // Separators are added above without looking at whether the entries around them are visible,
    // so several can meet. This has to stay the last step, after the final entry.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvWTTreeWorktimestampPairs::ClearMenu(QMenu *menu)
{
    // After the base has run, the entries are built anew from the current state, which keeps check
    // marks up to date each time. The cast tells toolbar drop-downs from other menus; those others
    // get nothing more here.
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    QToolBar *main = Toolbar();
    // When the toolbar shows icons alone, the drop-down does not say what it belongs to. A
    // disabled entry at the top then serves as its heading.
    if (main && !KLToolbarShowsCaptions(main)) {
        QString header;
        switch (tag) {
        case pmcwtspFilterStatusOpenPopupmenu: header = QStringLiteral("Statusfilter"); break;
        case pmcwtspOptionsOpenPopupmenu: header = QStringLiteral("Optionen"); break;
        case pmcwtspGroupByOpenPopupmenu: header = QStringLiteral("&Gruppierung"); break;
        case pmcwtspFilterDateOpenPopupmenu: header = QStringLiteral("Datumsfilter"); break;
        default: break;
        }
        if (!header.isEmpty()) {
            QAction *item = AddPopupItem(menu, nullptr, header, -1, -1, true);
            item->setEnabled(false);
        }
    }
    switch (tag) {
    case pmcwtspOptionsOpenPopupmenu: FillOptionsMenu(menu, nullptr); break;
    case pmcwtspGroupByOpenPopupmenu: FillGroupByMenu(menu, nullptr); break;
    case pmcwtspFilterDateOpenPopupmenu: FillFilterDateMenu(menu, nullptr); break;
    default: break;
    }
}

void TqvWTTreeWorktimestampPairs::FillOptionsMenu(QMenu *menu, QAction *parent)
{
    QAction *item = AddPopupItem(menu, parent, QStringLiteral("Zeiten in Dezimal anzeigen"),
                                 pmcwtspOptionsDisplayTimesDecimalToggle, -1, true);
    // The check mark is set from OptionsExt as the menu is filled; choosing the entry flips the
    // option in ExecutePopupmenuCommand, so no state is kept in the action.
    item->setCheckable(true);
    item->setChecked(OptionsExt.contains(wtoewtspDisplayTimesDecimal));
}

void TqvWTTreeWorktimestampPairs::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    // Uses the effective grouping and not the stored FGroupBy, so the check mark shows how the
    // rows are really grouped, even where the list of employees overrides the user's choice.
    const TqvWTTreeWorktimestampPairsGroupBy g = GroupBy();
    const auto entry = [&](const QString &caption, int command, TqvWTTreeWorktimestampPairsGroupBy value) {
        AddPopupItem(menu, parent, caption, command, -1, true, false, 2, g == value);
    };
    entry(QStringLiteral("&Keine"), pmcwtspGroupByNone, wtgbwtspNone);
    AddMenuSeparator(menu, parent);
    if (!KLIsSingleUser())
        entry(QStringLiteral("Mitarbeiter"), pmcwtspGroupByUser, wtgbwtspUser);
    entry(QStringLiteral("Arbeitsplatz"), pmcwtspGroupByWorkplace, wtgbwtspWorkplace);
    if (FilterDateFrom != FilterDateTill) {
        AddMenuSeparator(menu, parent);
        entry(QStringLiteral("Datum"), pmcwtspGroupByDate, wtgbwtspDay);
        entry(QStringLiteral("Kalenderwoche"), pmcwtspGroupByWeek, wtgbwtspWeek);
        entry(QStringLiteral("Monat/Jahr"), pmcwtspGroupByMonth, wtgbwtspMonth);
        entry(QStringLiteral("Jahr"), pmcwtspGroupByYear, wtgbwtspYear);
    }
}

void TqvWTTreeWorktimestampPairs::FillFilterDateMenu(QMenu *menu, QAction *parent)
{
    const TqvKLTreeFilterDate f = FilterDate();
    const auto entry = [&](const QString &caption, int command, TqvKLTreeFilterDate value) {
        AddPopupItem(menu, parent, caption, command, -1, true, false, 3, f == value);
    };
    entry(QStringLiteral("Alle anzeigen"), pmcwtspFilterDateAll, klfdDateAll);
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Heute"), pmcwtspFilterDateToday, klfdDateToday);
    entry(QStringLiteral("Gestern"), pmcwtspFilterDateYesterday, klfdDateYesterday);
    entry(QStringLiteral("Diese Woche"), pmcwtspFilterDateThisWeek, klfdDateThisWeek);
    entry(QStringLiteral("Letzte Woche"), pmcwtspFilterDateLastWeek, klfdDateLastWeek);
    entry(QStringLiteral("Dieser Monat"), pmcwtspFilterDateThisMonth, klfdDateThisMonth);
    entry(QStringLiteral("Letzter Monat"), pmcwtspFilterDateLastMonth, klfdDateLastMonth);
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Dieses Jahr"), pmcwtspFilterDateThisYear, klfdDateThisYear);
    entry(QStringLiteral("Letztes Jahr"), pmcwtspFilterDateLastYear, klfdDateLastYear);
    // The free range is offered to hosts that switch it on through OptionsExt; the dispatcher maps
    // its command with the same table as the fixed ranges.
    if (OptionsExt.contains(wtoewtspShowDateFilterUserdefined)) {
        AddMenuSeparator(menu, parent);
        entry(QStringLiteral("Freie Eingabe"), pmcwtspFilterDateUserdefined, klfdDateUserdefined);
    }
}

void TqvWTTreeWorktimestampPairs::FillWorkplaceMenu(QMenu *menu, QAction *parent, const QString &workplace_nr)
{
    // Loads the workplaces anew before the menu is built. If there is still no cache afterwards,
    // the menu consists of the entry for no workplace.
    ReloadWorkplaceCache();
    const QString none = QString::fromUtf16(kWTEmptyKey);
    // An empty text and kWTEmptyKey both mean that the pair has no workplace, so either one puts
    // the check mark on this entry.
    AddPopupItem(menu, parent, QStringLiteral("< ohne >"), pmcwtspSetWorkplace, -1, true, false, 1,
                 KLSameKey(workplace_nr, none) || workplace_nr.isEmpty(), none);
    AddMenuSeparator(menu, parent);
    if (!gWorkplaceCache)
        return;
    // Holds pointers into the cache, so sorting does not copy or move the records; the cache must
    // not be reloaded before the loop below is done. Inactive workplaces are left out, which means
    // that a pair still booked on one shows no check mark.
    std::vector<const TWorkplaceRec *> places;
    for (const TWorkplaceRec &w : *gWorkplaceCache)
        if (w.active)
            places.push_back(&w);
    std::sort(places.begin(), places.end(), [](const TWorkplaceRec *a, const TWorkplaceRec *b) {
        // Compares by the rules of the locale. The strict "less than" is required by std::sort;
        // workplaces with equal names may come out in either order.
        return CompareTextLocale(a->workplacename, b->workplacename) < 0;
    });
    for (const TWorkplaceRec *w : places)
        AddPopupItem(menu, parent, w->workplacename, pmcwtspSetWorkplace, -1, true, false, 1,
                     KLSameKey(w->workplace_nr, workplace_nr), w->workplace_nr);
}

// ---- the dispatcher -----------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::ExecutePopupmenuCommand(int command, const QString &, QString &result,
                                                          const QString &data)
{
    // The focused pair is the key, whatever the caller passed.
    QString key = SelectedWorktimestamp_Pair_Nr();
    // The host can veto the command. A veto leaves at once: the user parameters are not written,
    // nothing is read and OnAfterExecuteCommand is not emitted.
    if (OnBeforeExecuteCommand) {
        bool canceled = false;
        OnBeforeExecuteCommand(this, command, key, canceled);
        if (canceled) {
            result.clear();
            return;
        }
    }
    // Cases set this flag instead of reading on their own, so that the user parameters are saved
    // first and one read at the end is enough. The actions new, edit and delete read the list
    // themselves and leave it false.
    bool reread = false;
    // The rules run again: a key or a host may ask for a command the list does not offer now.
    const TWTPairCommandState s = CommandState();
    if (WTPairMayExecute(s, command)) {
        // Points to the record of a row in the tree, so it must not be used after a read. A case
        // that reads the list has to look the record up again, as pmcwtspGotoToday does with
        // FindByDate.
        const TWorktimestampPairRec *rec = SelectedData();
        switch (command) {
        // The key is passed by reference and the dialog can write to it, so the signal at the end
        // may report a different key from the one focused before.
        case pmcwtspNew: ExecuteActionNew(key); break;
        case pmcwtspNewBreak: {
            // The focused row wins over the settings of the list: its employee and day replace the
            // first master employee and the start of the filter. With no row focused and an open
            // filter start the day is 0, so no dialog opens and nothing is read.
            QString user = WTFirstMasterUser(MasterUser_Nr);
            TDateTime day = FilterDateFrom;
            if (rec) {
                day = rec->itemdate;
                user = rec->user_nr;
            }
            reread = day.days() != 0 && !user.isEmpty() && WTAddBreak(this, user, day);
            break;
        }
        case pmcwtspFinalizeTimestamp:
            if (rec)
                WTClosePair(this, PairRef(*rec));
            break;
        case pmcwtspNewFromTime:
        case pmcwtspNewTillTime:
            // An empty answer means that no stamp was made, and the list is left as it is.
            reread = !WTRetroStamp(this, command == pmcwtspNewFromTime,
                                   WTRetroStampDay(FilterDateFrom, rec != nullptr, rec ? rec->itemdate : TDateTime(0), Now()))
                          .isEmpty();
            break;
        case pmcwtspEdit: ExecuteActionEdit(key); break;
        case pmcwtspDelete: ExecuteActionDelete(key); break;
        case pmcwtspPrint: ExecuteActionPrint(key, QString()); break;
        case pmcwtspRefresh: reread = true; break;
        case pmcwtspCollapseAll: SetAllGroupsExpanded(false); break;
        case pmcwtspExpandAll: SetAllGroupsExpanded(true); break;
        case pmcwtspExportToExcel: ExportAndOpen(); break;
        case pmcwtspOpenUser:
            if (rec && !rec->user_nr.isEmpty())
                WTStampsUi().showUserEdit(this, rec->user_nr);
            break;
        case pmcwtspSetWorkplace:
            if (!data.isEmpty())
                SetWorkplaceForSelected(data);
            break;
        case pmcwtspRecalcDayTotal:
            if (rec && !rec->user_nr.isEmpty())
                RecalculateWorktimetotal(rec->user_nr, true, rec->itemdate);
            break;
        case pmcwtspGotoToday:
            // This case reads at once and not through the flag, because FindByDate searches the
            // rows just loaded under the new filter. Without a row for today the selection stays
            // as the read left it.
            SetFilterDate(klfdDateToday);
            Read(key);
            if (const TWorktimestampPairRec *first = FindByDate(DateOf(Now())))
                SetSelectedWorktimestamp_Pair_Nr(first->worktimestamp_pair_nr);
            break;
        case pmcwtspFilterStatusOpenPopupmenu:
        case pmcwtspGroupByOpenPopupmenu:
        case pmcwtspFilterDateOpenPopupmenu:
        case pmcwtspOptionsOpenPopupmenu: {
            ShowDropdownMenu(command, command == pmcwtspOptionsOpenPopupmenu);
            break;
        }
        case pmcwtspOptionsDisplayTimesDecimalToggle:
            if (OptionsExt.contains(wtoewtspDisplayTimesDecimal))
                OptionsExt.exclude(wtoewtspDisplayTimesDecimal);
            else
                OptionsExt.include(wtoewtspDisplayTimesDecimal);
            reread = true;
            break;
        default:
            // The command's distance from pmcwtspGroupByNone is the index into the table: distance
            // 0 gives no grouping and distance 3 gives the week. The table must have the same
            // order and length as the group of commands; a command inserted in between needs its
            // entry at the same place, or the ones after it choose the wrong grouping.
            if (command >= pmcwtspGroupByNone && command <= pmcwtspGroupByWorkplace) {
                static constexpr TqvWTTreeWorktimestampPairsGroupBy kGroupings[] = {
                    wtgbwtspNone,  wtgbwtspDay,  wtgbwtspUser,     wtgbwtspWeek,
                    wtgbwtspMonth, wtgbwtspYear, wtgbwtspWorkplace};
                SetGroupBy(kGroupings[command - pmcwtspGroupByNone]);
                reread = true;
            } else if (command >= pmcwtspFilterDateAll && command <= pmcwtspFilterDateUserdefined) {
                // Works like the grouping table, counted from pmcwtspFilterDateAll: distance 4 is
                // last week, distance 9 the user-defined range. The signal goes out before the
                // re-read at the end, so directly connected receivers run while the old rows are
                // still listed.
                static constexpr TqvKLTreeFilterDate kFilters[] = {
                    klfdDateAll,      klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
                    klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear, klfdDateLastYear, klfdDateUserdefined};
                SetFilterDate(kFilters[command - pmcwtspFilterDateAll]);
                Q_EMIT OnFilterDateChanged();
                reread = true;
            }
            break;
        }
    }
    // Reached by each command that was not vetoed, also when the rules refused it. The parameters
    // are written before the read, so a new grouping, filter or time format is stored before the
    // list is built with it.
    WriteUserparams(QString(), activeconfigid);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(command, key);
}

// ---- actions ----------------------------------------------------------------------------------

bool TqvWTTreeWorktimestampPairs::ExecuteActionNew(QString &guid_nr)
{
    // Repeats the checks although the dispatcher has made its own, because the action is public
    // and can be called directly.
    if (!KLHasRight(right(kWTRightCreate)) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // A true return means that the owner has taken over the action; its own answer is passed on
    // and the built-in dialog does not open.
    if (bool result = false; OwnerActionNew(guid_nr, result))
        return result;
    const TWorktimestampPairRec *rec = SelectedData();
    // The employee is searched in this order: the first master employee, then the one of the
    // focused row, then the current user. A list limited to certain employees thus keeps its own
    // employee even when another row has the focus.
    QString user = WTFirstMasterUser(MasterUser_Nr);
    if (user.isEmpty() && rec)
        user = rec->user_nr;
    if (user.isEmpty() || IsGUIDEmpty(user))
        user = KLCurrentUserNr();
    // The day comes from the focused row, else from the start of the filter, else from today. With
    // no focus and a filter starting on day 45000 the dialog opens for 45000; with an open start
    // it opens for the current day.
    TDateTime day = rec ? rec->itemdate : (FilterDateFrom.days() != 0 ? FilterDateFrom : DateOf(Now()));
    // The dialog gets guid_nr by reference, and the read below uses whatever it holds afterwards.
    // A cancelled dialog causes no read.
    const bool result = AddFullOpener ? AddFullOpener(this, guid_nr, user, day)
                                      : ShowWorktimestampAddFull(this, guid_nr, user, day);
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvWTTreeWorktimestampPairs::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasAnyRight({right(kWTRightView)}) || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedWorktimestamp_Pair_Nr() : guid_nr;
    // A connected handler replaces the built-in dialog completely; its result decides both the
    // return value and whether the list is read again.
    if (OnActionEditClicked) {
        bool result = false;
        OnActionEditClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    const TWorktimestampPairRec *rec = SelectedData();
    // Group rows and the totals row have no come and go stamps to edit, so the action ends here
    // for them.
    if (!rec || rec->Nodetype != ntwtspWorktimestamp)
        return false;
    const bool result =
        EditPairOpener ? EditPairOpener(this, rec->user_nr, rec->worktimestamp_from_Nr, rec->worktimestamp_till_Nr,
                                        rec->itemdate)
                       : ShowWorktimestampEditPair(this, rec->user_nr, rec->worktimestamp_from_Nr,
                                                   rec->worktimestamp_till_Nr, rec->itemdate);
    if (result)
        Read(key);
    return result;
}

bool TqvWTTreeWorktimestampPairs::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(right(kWTRightDelete)) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedWorktimestamp_Pair_Nr() : guid_nr;
    // The owner gets the first chance to delete. If it does not take over, the list deletes by
    // itself and always asks the user first.
    if (bool result = false; OwnerActionDelete(key, result))
        return result;
    return DeleteSelected(true);
}

// ---- deleting ----------------------------------------------------------------------------------

bool TqvWTTreeWorktimestampPairs::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedWorktimestamp_Pair_Nr(), ask);
}

bool TqvWTTreeWorktimestampPairs::DeleteByNr(const QString &pair_nr, bool ask)
{
    // The key acts as a gate: if it is not in the list, or the row found has no valid key, nothing
    // is asked or deleted. Which rows are deleted is decided by the selection below.
    const TWorktimestampPairRec *found = FindByNr(pair_nr);
    if (!found || !IsGUIDSet(found->worktimestamp_pair_nr))
        return false;
    // The selected pairs in selection order; the given pair when none is selected.
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode n : SelectedNodes())
        if (const TWorktimestampPairRec *r = Rec(n); r && r->Nodetype == ntwtspWorktimestamp)
            nodes.push_back(n);
    if (nodes.empty())
        nodes.push_back(found->node);
    std::vector<TWTPairRef> pairs;
    for (PVirtualNode n : nodes)
        pairs.push_back(PairRef(*Rec(n)));

    const TWTPairCommandState s = CommandState();
    if (ask && !WTAskDeletePairs(this, pairs))
        return false;
    TWTDeleteResult r;
    PVirtualNode next = nullptr;
    {
        // The list must not react to the change messages of its own deletion, as the node pointers
        // collected above are still in use. The block ends before the final read, so the former
        // event state is back by then.
        NoEventsScope quiet(NoEvents);
        StartLoadingProgress();
        r = WTDeletePairs(this, pairs, false, s.currentUser_nr, s.rightDeleteOthers);
        for (PVirtualNode n : nodes) {
            // A row goes when the workflow reports its pair as deleted. Pairs it did not delete,
            // for instance for lack of the right to delete those of others, keep their rows.
            const TWorktimestampPairRec *rec = Rec(n);
            if (!rec || !r.deletedpairs.contains(rec->worktimestamp_pair_nr))
                continue;
            // Has to be taken before the node is gone. The value of the last removed row wins, so
            // no later removal in this loop can make it invalid: with rows A, B, C and A and B
            // deleted it is first B, then C. If that row had no following sibling, the last node
            // of the tree is used instead.
            next = GetNextSibling(n);
            DeleteNodeAndFocusNext(n, false);
        }
        WTBroadcastDeleted(r, this);
        if (!next)
            next = GetLast();
        if (next) {
            ClearSelection();
            SetFocusedNode(next);
            SetSelected(next, true);
        }
        // With no pair and no totals row left, whatever remains, such as empty group rows, is
        // cleared away.
        if (Count() == 0 && !FindByNodeType(ntwtspFooter))
            Clear();
        StopLoadingProgress();
    }
    RecalcGroupSum();
    Read(QString());
    return r.lastok;
}

bool TqvWTTreeWorktimestampPairs::DeleteByNrInDB(const QString &guid_nr)
{
    // A key that is not set counts as success, because there is nothing to delete in the database.
    return !IsGUIDSet(guid_nr) || CancelWorktimestamp(guid_nr, false);
}

// ---- workplaces ----------------------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::SetWorkplaceForSelected(const QString &workplace_nr)
{
    // Override cursors form a stack, so this one needs exactly one restore. Code added in between
    // must not return early, or the wait cursor stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<PVirtualNode> nodes = SelectedNodes();
    const bool several = nodes.size() > 1;
    const QString me = KLCurrentUserNr();
    const bool others = KLHasRight(right(kWTRightChangeOthers));
    {
        // With several rows, change messages are held back for the length of this block and one
        // read afterwards brings the list up to date. A single row is updated in place and needs
        // no read.
        KLScopedItemChangedSuspend suspend(several);
        for (PVirtualNode n : nodes) {
            TWorktimestampPairRec *rec = Rec(n);
            // The selection may contain group rows and breaks; they take no workplace and are
            // skipped, as are pairs of other employees when the right to change those is missing.
            if (!rec || rec->Nodetype != ntwtspWorktimestamp || rec->stampmode == wtsmPause)
                continue;
            if (!others && rec->user_nr.compare(me, Qt::CaseInsensitive) != 0)
                continue;
            // The workplace is written to the come stamp of the pair. If that fails, the row keeps
            // its old workplace and the loop goes on with the next one.
            if (!UpdateWorktimestampWorkplace(rec->worktimestamp_from_Nr, workplace_nr, true))
                continue;
            rec->workplace_nr = workplace_nr;
            rec->workplacename = workplace_nr.isEmpty() || IsGUIDEmpty(workplace_nr)
                                     ? QStringLiteral("< ohne Arbeitsplatz >")
                                     : GetWorkplaceName(workplace_nr);
            // The cell has its own text beside the record, so it is set here as well; otherwise a
            // single changed row would go on showing the old name.
            SetNodeText(n, wtwtspWorkplace, rec->workplacename);
        }
    }
    QApplication::restoreOverrideCursor();
    if (several)
        Read(QString());
}

// ---- keys and mouse --------------------------------------------------------------------------

void TqvWTTreeWorktimestampPairs::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+P does not print. The command goes through
    // the dispatcher and not straight to printing, so the host's veto and the signal afterwards
    // work as they do for the menu.
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier && !ReadOnly() &&
        CheckEnabled(pmcwtspPrint, QString())) {
        QString result;
        ExecutePopupmenuCommand(pmcwtspPrint, QString(), result, QString());
        event->accept();
    }
}

void TqvWTTreeWorktimestampPairs::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The view's own double-click reaction (editing, expanding) does not run.
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid())
        return;
    // Without the key of a focused pair there is nothing to open. With one, the dispatcher
    // decides, so a double-click obeys the same rules as the menu entry.
    if (SelectedWorktimestamp_Pair_Nr().isEmpty())
        return;
    QString result;
    ExecutePopupmenuCommand(pmcwtspEdit, QString(), result, QString());
    event->accept();
}

} // namespace kl
