// The commands of the day-totals list: the command set, the toolbar, the
// context and drop-down menus, the command states, the dispatcher and the
// actions. The rules are in wttotalscommands.cpp; this file reads the tree's
// state into them and applies the answers to buttons, menus and rows.
#include "wttotalslist.h"

#include "wttotalscommands.h"
#include "wttotaldialog.h"
#include "wttotalsmodel.h"

#include "wtaddfull.h"
#include "wtpaircommands.h"
#include "wtstampsui.h"

#include "configuration.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_iconlists.h"
#include "kl_sysutils.h"
#include "kl_toolbuttons.h"
#include "kl_treemenus.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtmanualentry.h"
#include "wtovertimeaccounts.h"
#include "wtstamplist.h"
#include "wtworkmodels.h"
#include "wtworktimetotals.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>

namespace kl {

namespace {

// The right constants are char16_t arrays; fromUtf16 gets no length here, so each one must end
// with a zero character.
QString right(const char16_t *guid) { return QString::fromUtf16(guid); }

// Shows the wait cursor for the lifetime of a local object. The destructor takes back exactly the
// one override the constructor pushed, also on an early return or an exception, so nested uses
// stay balanced. The variable needs a name: an unnamed temporary would restore the cursor at the
// end of its own statement, before the work starts.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

namespace {
// Declared ahead because CommandState calls it before its definition further down. Both
// declarations sit in an unnamed namespace of the same file and therefore mean the same function.
TWTTotalsCounters countersOf(const TqvWTTreeWorktimeTotals &tree);
} // namespace

// ---- state -------------------------------------------------------------------------------

TWTTotalsCommandState TqvWTTreeWorktimeTotals::CommandState() const
{
    // The snapshot is built anew on each call, so rights, settings, focus and row data are those
    // of this moment. It walks the whole tree once for the counters. Code that asks about many
    // commands should therefore take one snapshot and pass it to the rules, as the toolbar and
    // menu code does, instead of calling CheckEnabled or CheckVisible in a loop.
    TWTTotalsCommandState s;
    s.rightCreate = KLHasRight(right(kWTRightCreate));
    s.rightEnterOthers = KLHasRight(right(kWTRightEnterOthers));
    s.rightChangeOthers = KLHasRight(right(kWTRightChangeOthers));
    s.rightDeleteTimes = KLHasRight(right(kWTRightDelete));
    s.rightDeleteOthers = KLHasRight(right(kWTRightDeleteOthers));
    s.rightView = KLHasAnyRight({right(kWTRightViewDayTotals)});
    s.rightEdit = KLHasRight(right(kWTRightEditDayTotals));
    s.rightDelete = KLHasRight(right(kWTRightDeleteDayTotals));
    s.rightIgnoreErrors = KLHasRight(right(kWTRightIgnoreDaytotalErrors));
    s.rightImport = KLHasRight(right(kWTRightImportProjecttimes));
    s.rightConfirm = KLHasRight(right(kWTRightMonthConfirmOwnTimes));
    s.rightApprove = KLHasRight(right(kWTRightMonthApproveTimes));
    s.rightClose = KLHasRight(right(kWTRightMonthCloseTimes));
    s.rightReopen = KLHasRight(right(kWTRightMonthReopen));
    s.rightEditAbsences = KLHasRight(right(kWTRightEditAbsences));
    s.rightCreateAbsences = KLHasRight(right(kWTRightCreateAbsence));
    s.rightViewUsers = KLHasRight(right(kWTRightOpenUser));
    s.rightExport = KLHasRight(right(kWTRightExport));
    s.admin = KLCurrentUserIsAdmin();
    s.singleUser = KLIsSingleUser();
    // Takes s by reference and writes its share of the fields in place. The lines after it assign
    // their own fields and do not depend on its result.
    ReadActionOptions(s);
    s.optionsExt = OptionsExt;
    s.viewMode = ViewMode();
    // Taken through GroupBy() and not from the stored value, so the rules judge the grouping that
    // is in effect.
    s.groupBy = GroupBy();
    // Without a system configuration the closing and workflow fields keep the defaults of the
    // state struct; nothing here treats that as an error.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        s.closingMode = sys->WTMonthEndClosingMode;
        s.useWorkflow = sys->WTUseApprovementWorkflow;
        s.userHasToConfirm = sys->WTUserHasToConfirmTimes;
        s.supervisorHasToApprove = sys->WTSupervisorHasToApproveTimes;
        s.userCanAccountOwn = sys->WTUserCanAccountOwnTimes;
    }
    if (const TConfiguration *config = KLConfiguration())
        s.useExcel = config->UseExcel;
    s.currentUser_nr = KLCurrentUserNr();
    s.masterUser_nr = MasterUser_Nr();
    s.filterDateFrom = FilterDateFrom;
    s.filterDateTill = FilterDateTill;
    s.today = DateOf(Now());
    // The focused row is copied, not referenced, so the snapshot can still be read after the tree
    // has replaced its records. With no focus, hasFocus and row keep their defaults.
    if (const TWorktimetotalRec *rec = SelectedData()) {
        s.hasFocus = true;
        s.row = *rec;
        // The copy must not carry the pointer into the tree: a re-read can remove the node while
        // the snapshot is still in use.
        s.row.node = nullptr;
        // Key and date are tested first, so the lookup of fixed breaks runs only for a row that
        // names an employee and a day. Group rows without either of them get false.
        s.rowHasFixedBreaks = !rec->user_nr.isEmpty() && rec->itemdate.days() > 0 &&
                              UserHasFixedBreaks(rec->user_nr, rec->itemdate);
    }
    s.selectedDays = SelectedWorktimestampCount();
    s.dayNodes = Count();
    s.totalNodes = TotalCount();
    // Derived from the node count, so a list that was read and came back without a single node
    // counts as not read.
    s.wasRead = s.totalNodes > 0;
    s.nodesExpanded = AreNodesExpanded();
    s.rootNodesHaveChildren = RootNodesHaveChildren();
    const TWTTotalsCounters counters = countersOf(*this);   // one pass for the three
    s.toConfirm = counters.toConfirm;
    s.toApprove = counters.toApprove;
    s.toAccount = counters.toAccount;
    // VisibleButtons maps a command number to a flag. Only the commands switched off go into the
    // set; one that has no entry in the map is not reported as hidden.
    for (const auto &[tag, visible] : VisibleButtons)
        if (!visible)
            s.hiddenButtons.insert(tag);
    return s;
}

// The key is ignored: the answer is for the focused row and the present selection, whatever row
// the caller names.
bool TqvWTTreeWorktimeTotals::CheckEnabled(int command, const QString &) const
{
    return WTTotalsCheckEnabled(CommandState(), command);
}

// A toolbar button has to pass two tests, the command rule and IsButtonAllowed. A menu entry needs
// the rule alone, so a command can be offered in the context menu while its button is kept off the
// bar. The key is ignored here too.
bool TqvWTTreeWorktimeTotals::CheckVisible(int command, const QString &, bool IsToolbarButton) const
{
    return WTTotalsCheckVisible(CommandState(), command, IsToolbarButton) &&
           (!IsToolbarButton || IsButtonAllowed(command));
}

// Must run before the toolbar is built, since CreateToolbar asks AvailableToolbarCommands and the
// button visibility. Both loops count from 0 to pmcwttFilterDateUserdefined, so that command has
// to stay the last one of the enum; a command added behind it would get neither an entry here nor
// be reached by the loop that enables the buttons.
void TqvWTTreeWorktimeTotals::InitializeCommands()
{
    AvailableToolbarCommands.clear();
    for (int c = 0; c <= pmcwttFilterDateUserdefined; ++c)
        AvailableToolbarCommands.include(TqvWTTreeWorktimeTotalsPopupmenuCommand(c));
    // Only commands without an entry get a default, so a choice made earlier by the owner or the
    // settings survives. The default is visible for each command except pmcwttEdit, whose button
    // stays off until somebody sets it to true.
    for (int c = 0; c <= pmcwttFilterDateUserdefined; ++c)
        if (VisibleButtons.find(c) == VisibleButtons.end())
            VisibleButtons[c] = c != pmcwttEdit;
}

// ---- counters ------------------------------------------------------------------------------

namespace {

// Collects the records of the tree in one pass and leaves the decision which of them count to the
// headless rule. Nodes without a record are skipped; group and totals rows that have one are
// passed on, so the rule has to tell the kinds apart. The pointers are only borrowed for the call.
TWTTotalsCounters countersOf(const TqvWTTreeWorktimeTotals &tree)
{
    std::vector<const TWorktimetotalRec *> rows;
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (const TWorktimetotalRec *rec = TqvWTTreeWorktimeTotals::Rec(n))
            rows.push_back(rec);
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the three workflow switches are passed as false.
    return WTTotalsCountTimes(rows, KLCurrentUserNr(), KLCurrentUserIsAdmin(), sys && sys->WTUseApprovementWorkflow,
                              sys && sys->WTUserHasToConfirmTimes, sys && sys->WTSupervisorHasToApproveTimes);
}

} // namespace

// Each of these three walks the tree by itself. Where more than one number is needed, take the
// counters once, as CommandState does.
int TqvWTTreeWorktimeTotals::CountTimesToConfirm() const { return countersOf(*this).toConfirm; }
int TqvWTTreeWorktimeTotals::CountTimesToApprove() const { return countersOf(*this).toApprove; }
int TqvWTTreeWorktimeTotals::CountTimesToAccount() const { return countersOf(*this).toAccount; }

// ---- toolbar -------------------------------------------------------------------------

void TqvWTTreeWorktimeTotals::CreateToolbar()
{
    // The base has to run first, because Toolbar() is asked for the bar right after it. No bar
    // means that the list is shown without one, and then there is nothing to fill.
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    // Falls back to the main bar when there is no separate filter bar. Later code compares the two
    // pointers to find out which case it is.
    QToolBar *filter = FilterToolbarOr(main);
    const bool ro = ReadOnly();
    // One snapshot serves all buttons, so they are judged by the same state and the tree is walked
    // only once during the build.
    const TWTTotalsCommandState s = CommandState();
    const auto visible = [&](int tag) { return WTTotalsCheckVisible(s, tag, true) && IsButtonAllowed(tag); };
    const auto button = [&](QToolBar *tb, const QString &caption, int tag, int icon, const QString &hint,
                            int style = tbsButton) {
        return AddListButton(tb, caption, tag, icon, hint, visible(tag), style);
    };
    // Each button goes to the end here; the order is that of the toolbar from left to right.
    if (!ro) {
        // The edit buttons are not created at all in a read-only list. DisplayStatusToolbar can
        // only show or hide buttons that exist, so a later change of the read-only state needs the
        // toolbar to be built again.
        button(main, QStringLiteral("&Nachtrag"), pmcwttNew, 0, QStringLiteral("Neue Tagesumme erfassen"));
        button(main, QStringLiteral("Neue Pause"), pmcwttNewBreak, 346, QStringLiteral("Pause nachtragen"));
        button(main, QStringLiteral("&Löschen"), pmcwttDelete, 1, QStringLiteral("Tagesumme löschen"));
        button(main, QStringLiteral("&Bearbeiten"), pmcwttEdit, 2, QStringLiteral("Tagesumme bearbeiten"));
    }
    button(main, QStringLiteral("&Drucken"), pmcwttPrint, 3, QStringLiteral("Tagesummen drucken"), tbsDropDown);
    if (HasOption(klopShowButtonRefresh)) {
        AddToolbarSeparatorIfVisible(main, QStringLiteral("sepRefresh"), {pmcwttRefresh});
        button(main, QStringLiteral("Aktualisieren"), pmcwttRefresh, 186, QStringLiteral("Aktualisieren"));
    }
    button(main, QStringLiteral("Export"), pmcwttExportToExcel, 70, QStringLiteral("Export nach Excel"));
    AddToolbarSeparatorIfVisible(main, QStringLiteral("sepDate"),
                                 {pmcwttDatePrevious, pmcwttDateNext, pmcwttViewModeOpenPopupmenu, pmcwttGotoToday});
    button(main, QStringLiteral("Heute"), pmcwttGotoToday, 16, QStringLiteral("Heutiges Datum anspringen"));
    button(main, QStringLiteral("Anzeige"), pmcwttViewModeOpenPopupmenu, 99, QStringLiteral("Anzeigemodus"),
           tbsDropDown);
    // The caption of the step buttons follows the view mode, so it is only right for the mode at
    // build time. DisplayStatusToolbar sets the same texts again after a change of mode, and both
    // places have to be kept alike.
    const QString period = ViewModeButtonText();
    button(main, period + QStringLiteral(" -"), pmcwttDatePrevious, 280, period + QStringLiteral(" Zurück"));
    button(main, period + QStringLiteral(" +"), pmcwttDateNext, 281, period + QStringLiteral(" Weiter"));
    // The same five commands decide on both separators around the workflow block. When none of
    // them is visible, neither separator is needed.
    const std::initializer_list<int> approve = {pmcwttAccountTimes, pmcwttApproveTimes, pmcwttConfirmTimes,
                                                pmcwttRejectTimes, pmcwttDeleteConfirmation};
    AddToolbarSeparatorIfVisible(main, QStringLiteral("sepApprove"), approve);
    button(main, QStringLiteral("Bestät. zurück."), pmcwttDeleteConfirmation, 1,
           QStringLiteral("Bestätigung der Zeiten zurücknehmen"));
    button(main, QStringLiteral("Bestätigen"), pmcwttConfirmTimes, 83,
           QStringLiteral("Zeiten kontrollieren und bestätigen"));
    button(main, QStringLiteral("Genehmigen"), pmcwttApproveTimes, 11, QStringLiteral("Zeiten genehmigen"));
    button(main, QStringLiteral("Ablehnen"), pmcwttRejectTimes, 59, QStringLiteral("Genehmigung ablehnen"));
    button(main, QStringLiteral("Abschließen"), pmcwttAccountTimes, 17, QStringLiteral("Monatsabschluss durchführen"));
    AddToolbarSeparatorIfVisible(main, QStringLiteral("sepMonthEndClosingAfter"), approve);
    // This separator parts the filter buttons from the rest, which is only necessary when both
    // groups share one bar.
    if (filter == main)
        AddToolbarSeparatorIfVisible(main, QStringLiteral("sepFilter"),
                                     {pmcwttFilterDateOpenPopupmenu, pmcwttGroupByOpenPopupmenu,
                                      pmcwttFilterStatusOpenPopupmenu});
    button(filter, QStringLiteral("&Gruppierung"), pmcwttGroupByOpenPopupmenu, 65, QStringLiteral("Gruppierung ändern"),
           tbsDropDown);
    button(filter, QStringLiteral("Hinweise"), pmcwttFilterStatusOpenPopupmenu, 35,
           QStringLiteral("Nach Problemstatus filtern"), tbsDropDown);
    button(filter, QStringLiteral("Datumsfilter"), pmcwttFilterDateOpenPopupmenu, 16,
           QStringLiteral("Filter auf Datumsbereich"), tbsDropDown);
    AddToolbarSeparatorIfVisible(main, QStringLiteral("sepCollapse"), {pmcwttCollapseAll, pmcwttExpandAll});
    button(main, QStringLiteral("Auf"), pmcwttExpandAll, 67, QStringLiteral("Alles aufklappen"));
    button(main, QStringLiteral("Zu"), pmcwttCollapseAll, 66, QStringLiteral("Alles zuklappen"));
    if (AvailableToolbarCommands.contains(pmcwttOptionsOpenPopupmenu)) {
        AddToolbarSeparatorIfVisible(main, QStringLiteral("sepOptions"), {pmcwttOptionsOpenPopupmenu});
        button(main, QStringLiteral("Optionen"), pmcwttOptionsOpenPopupmenu, 172, QStringLiteral("Optionen"),
               tbsDropDown);
    }
    // Buttons are created with their visibility but not with their enabled state; this call sets
    // that and the captions that depend on mode and grouping.
    DisplayStatus();
}

// Brings an existing toolbar in line with the present state: enabled first, then captions, then
// visible buttons, then separators. The separators come after the buttons because they are shown
// or hidden for groups of tags, and the tidying comes last because it works on the final picture.
void TqvWTTreeWorktimeTotals::DisplayStatusToolbar()
{
    QToolBar *main = Toolbar();
    // An empty bar means that the buttons have not been created yet, so there is no state to show.
    if (!main || KLToolbarButtons(main).empty())
        return;
    QToolBar *filter = FilterToolbarOr(main);
    const TWTTotalsCommandState s = CommandState();
    // The last command number is the upper bound for the tags to handle, the same bound as in
    // InitializeCommands.
    EnableListButtons(main, filter, pmcwttFilterDateUserdefined,
                      [&s](int tag) { return WTTotalsCheckEnabled(s, tag); });
    const QString period = ViewModeButtonText();
    SetToolbuttonCaption(main, pmcwttDatePrevious, period + QStringLiteral(" -"), period + QStringLiteral(" Zurück"));
    SetToolbuttonCaption(main, pmcwttDateNext, period + QStringLiteral(" +"), period + QStringLiteral(" Weiter"));
    // The drop-down buttons show the current choice as their caption, so a user sees mode and
    // grouping without opening the menu.
    SetToolbuttonCaption(main, pmcwttViewModeOpenPopupmenu, ViewModeText(), QString());
    SetToolbuttonCaption(filter, pmcwttGroupByOpenPopupmenu, GroupByText(), QString());
    // A new toolbar button has to be added to this list or to the one for the filter bar as well.
    // Otherwise it keeps the visibility it got when the toolbar was built, even if focus, rights
    // or data change.
    for (int tag : {pmcwttConfirmTimes, pmcwttApproveTimes, pmcwttAccountTimes, pmcwttRejectTimes,
                    pmcwttDeleteConfirmation, pmcwttViewModeOpenPopupmenu, pmcwttDateNext, pmcwttDatePrevious,
                    pmcwttGotoToday, pmcwttExportToExcel, pmcwttCollapseAll, pmcwttExpandAll, pmcwttRefresh,
                    pmcwttNew, pmcwttNewBreak, pmcwttEdit, pmcwttDelete, pmcwttPrint})
        SetToolbuttonVisibleByTag(main, tag, WTTotalsCheckVisible(s, tag, true));
    for (int tag : {pmcwttGroupByOpenPopupmenu, pmcwttFilterStatusOpenPopupmenu, pmcwttFilterDateOpenPopupmenu})
        SetToolbuttonVisibleByTag(filter, tag, WTTotalsCheckVisible(s, tag, true));
    SetSeparatorVisibleForTags(main, QStringLiteral("sepApprove"),
                               {pmcwttAccountTimes, pmcwttApproveTimes, pmcwttConfirmTimes, pmcwttRejectTimes,
                                pmcwttDeleteConfirmation});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepDate"),
                               {pmcwttDatePrevious, pmcwttDateNext, pmcwttViewModeOpenPopupmenu, pmcwttGotoToday});
    // Looked up on the filter bar. CreateToolbar makes this separator only when that is the main
    // bar too.
    SetSeparatorVisibleForTags(filter, QStringLiteral("sepFilter"),
                               {pmcwttFilterDateOpenPopupmenu, pmcwttGroupByOpenPopupmenu,
                                pmcwttFilterStatusOpenPopupmenu});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepCollapse"), {pmcwttCollapseAll, pmcwttExpandAll});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepRefresh"), {pmcwttRefresh});
    TidyListToolbars(main, filter);
}

// ---- menus ----------------------------------------------------------------------------

void TqvWTTreeWorktimeTotals::PopupmenuPopup(QObject *Sender)
{
    QMenu *menu = OpenContextMenu(Sender);
    if (!menu)
        return;
    // Taken once when the menu opens, so all entries are judged by the same state. The dispatcher
    // takes a new one when an entry is chosen, because things can have changed in between.
    const TWTTotalsCommandState s = CommandState();
    const TWorktimetotalRec *rec = SelectedData();
    const bool ro = s.readOnly;
    const bool own = WTTotalsOwnRow(s);
    const bool dayRow = rec && rec->Nodetype == ntwttWorktimetotal;
    const auto vis = [&](int c) { return WTTotalsCheckVisible(s, c, false); };
    // Separators are added freely, even where the entries around them turn out to be invisible.
    // The clean-up at the end of the method removes the surplus, so the blocks need not know what
    // their neighbours show.
    const auto sep = [&] { AddMenuSeparator(menu, nullptr); };
    const auto item = [&](const QString &caption, int command, int icon, bool visible) {
        return AddPopupItem(menu, nullptr, caption, command, icon, visible);
    };
    // 1: over the absence cell of an editable day: the absence types alone.
    if (PopupmenuColumn == wtwttAbsenceType && s.rightEdit && s.rightEditAbsences && dayRow && !ro &&
        !s.disabledEdit && (own || s.rightChangeOthers) &&
        rec->absencetype_nr.compare(kWTAbsencetypeHoliday, Qt::CaseInsensitive) != 0) {
        // The types go straight into the context menu here, without a parent entry. In the general
        // menu below the same method fills a submenu.
        FillAbsencetypeMenu(menu, nullptr);
        return;
    }
    // 2-4
    const bool editVisible = s.rightView && !ro;
    // The entry is named after what the user may do: with the edit right it reads as edit, with
    // the view right alone as open. Both run the same command.
    AddPopupItem(menu, nullptr, s.rightEdit ? QStringLiteral("&Bearbeiten") : QStringLiteral("&Öffnen"), pmcwttEdit,
                 2, editVisible, true);
    if (editVisible)
        sep();
    item(QStringLiteral("&Nachtrag\t\t") + QKeySequence(Qt::Key_Insert).toString(QKeySequence::NativeText), pmcwttNew,
         0, vis(pmcwttNew));
    item(QStringLiteral("&Löschen\t\t\t") + QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText),
         pmcwttDelete, 1, vis(pmcwttDelete));
    // 5
    if (CheckVisible(pmcwttImportProjecttimes, QString(), true)) {
        // Asked as a toolbar button although it is a menu entry, so the entry also vanishes when
        // the button is not allowed. The caption is then added as visible without a second test.
        sep();
        item(QStringLiteral("Einlesen aus Projektzeiten"), pmcwttImportProjecttimes, 43, true);
        sep();
    }
    const TqvWTTreeWorktimeTotalsGroupBy g = s.groupBy;
    const TqvWTTreeWorktimeTotalsViewMode vm = s.viewMode;
    if (rec) {
        const QString suffix = WTTotalsEmployeeSuffix(s);
        const TWTWorktimetotalNodeType kind = rec->Nodetype;
        const bool dayMonthKind =
            kind == ntwttWorktimetotal || kind == ntwttMasterGroup || kind == ntwttMonthtotalRequest;
        // Decides whether entries for a whole year make sense: on a group row of a list grouped by
        // year, or on any row while the view shows a year.
        const bool yearCondition = (kind == ntwttMasterGroup && g == wtgbwttYear) || vm == wtvmYear;
        const bool manual = s.closingMode == wtmecmManual;
        const QString closeText = QStringLiteral("%1 abschließen");
        // The two halves exclude each other. A row whose month is not yet in the closing workflow
        // gets entries that change or recompute data and start the workflow; a row inside it gets
        // those that carry it on or take it back.
        if (!WTTotalsRowInWorkflow(*rec)) {
            if (dayRow) {
                // Stamps may be added by someone who can enter times for others, when the list is
                // that of the current user, or on the user's own row. One of the three is enough.
                if (s.rightEnterOthers || WTTotalsMasterIsCurrent(s) || own) {
                    // An absence normally rules out stamping. Three cases do not: no type, the
                    // empty key as type, and half a day of vacation, on which the other half can
                    // still be worked. The comparison ignores case because keys can be written in
                    // either form.
                    const bool compatible = rec->absencetype_nr.isEmpty() || IsGUIDEmpty(rec->absencetype_nr) ||
                                            rec->absencetype_nr.compare(kWTAbsencetypeVacationHalf,
                                                                        Qt::CaseInsensitive) == 0;
                    const bool notStamped = rec->warnings.contains(wtwtNotStampedAtAll);
                    const bool notOut = rec->warnings.contains(wtwtNotStampedOut);
                    // The two entries follow the warnings of the day. Without any stamp only
                    // coming is offered; with a missing last stamp going is offered and coming is
                    // disabled. A day with neither warning shows neither entry.
                    QAction *come = item(QStringLiteral("Nachtrag Kommt"), pmcwttTimestampAddComes, 0,
                                         notStamped && compatible);
                    come->setEnabled(!notOut);
                    sep();
                    QAction *go = item(QStringLiteral("Nachtrag Geht"), pmcwttTimestampAddLeaves, 0, notOut && compatible);
                    go->setEnabled(notOut);
                }
                // Holidays are left out: their absence type is not one to be replaced by hand. The
                // same exclusion guards the short menu over the absence column.
                if ((s.rightCreateAbsences || s.rightEditAbsences) &&
                    rec->absencetype_nr.compare(kWTAbsencetypeHoliday, Qt::CaseInsensitive) != 0) {
                    sep();
                    // The entry only opens its submenu, so it carries -1 instead of a command
                    // number.
                    QAction *sub = item(QStringLiteral("Abwesenheit setzen"), -1, 299, true);
                    FillAbsencetypeMenu(menu, sub);
                }
                if (s.rightIgnoreErrors) {
                    sep();
                    // The last argument reflects whether the errors of the focused day are already
                    // ignored; a day number of 0 means they are not. The command toggles, so the
                    // one entry serves both directions.
                    AddPopupItem(menu, nullptr, QStringLiteral("Fehler ignorieren"), pmcwttSetIgnoreError, 289, true,
                                 false, 1, rec->date_ignore_errors.days() != 0);
                }
                item(QStringLiteral("Leere Tage füllen"), pmcwttFillEmptyDays, 43, vis(pmcwttFillEmptyDays));
                if (s.rightEdit || s.admin)
                    sep();
                item(QStringLiteral("Tag neu berechnen"), pmcwttRecalcDay, 17, s.rightEdit || s.admin);
            }
            // The order of the three branches matters, as only the first match is used. Week is
            // asked first, so a group row of a list grouped by week gets the week entry even when
            // the view shows a month or a year.
            if ((kind == ntwttMasterGroup && g == wtgbwttWeek) || vm == wtvmWeek) {
                if (s.rightEdit || s.admin)
                    sep();
                item(QStringLiteral("Woche neu berechnen"), pmcwttRecalcWeek, 17, s.rightEdit || s.admin);
            } else if ((dayMonthKind && g == wtgbwttMonth) || vm == wtvmMonth) {
                // Reached for day, group and request rows of a list grouped by month, and for any
                // row of the month view. In a year view grouped by month yearCondition holds as
                // well, so the recalculation is offered for the month and for the year.
                item(QStringLiteral("Monat neu berechnen") + suffix, pmcwttRecalcMonth, 17, s.rightEdit);
                if (yearCondition)
                    item(QStringLiteral("Jahr neu berechnen") + suffix, pmcwttRecalcYear, 17, s.rightEdit);
                sep();
                // Confirming, approving and closing by hand are offered only when the closing mode
                // is manual; in the other modes the block stays empty.
                if (manual) {
                    item(QStringLiteral("Zeiten bestätigen"), pmcwttConfirmTimes, 83, vis(pmcwttConfirmTimes));
                    item(QStringLiteral("Zeiten genehmigen"), pmcwttApproveTimes, 11, vis(pmcwttApproveTimes));
                    item(closeText.arg(QStringLiteral("Monat")), pmcwttAccountTimes, 17, vis(pmcwttAccountTimes));
                    if (yearCondition)
                        item(closeText.arg(QStringLiteral("Jahr")), pmcwttAccountTimes, 17, vis(pmcwttAccountTimes));
                    sep();
                }
            } else if (yearCondition) {
                // What is left for this branch is the year without a matching month or week, for
                // example a year view grouped by employee, or a group row of a list grouped by
                // year.
                sep();
                item(QStringLiteral("Jahr neu berechnen") + suffix, pmcwttRecalcYear, 17, s.rightEdit || s.admin);
                sep();
                if (manual) {
                    item(QStringLiteral("Zeiten bestätigen"), pmcwttConfirmTimes, 83, vis(pmcwttConfirmTimes));
                    item(QStringLiteral("Zeiten genehmigen"), pmcwttApproveTimes, 11, vis(pmcwttApproveTimes));
                    item(closeText.arg(QStringLiteral("Jahr")), pmcwttAccountTimes, 17, vis(pmcwttAccountTimes));
                    sep();
                }
            }
        } else if (s.closingMode != wtmecmOff) {
            // Grouping by request counts as a monthly or yearly grouping only in automatic mode.
            // In manual mode such a list gets the closing entry only through a month or year view.
            const bool byMonthOrYear = g == wtgbwttMonth || g == wtgbwttYear ||
                                       (s.closingMode == wtmecmAuto && g == wtgbwttMonthtotalRequest);
            const QString period = vm == wtvmMonth || g == wtgbwttMonth ? QStringLiteral("Monat") : QStringLiteral("Jahr");
            if ((dayMonthKind && byMonthOrYear) || vm == wtvmMonth || vm == wtvmYear) {
                sep();
                if (manual) {
                    item(QStringLiteral("Zeiten bestätigen"), pmcwttConfirmTimes, 83, vis(pmcwttConfirmTimes));
                    item(QStringLiteral("Zeiten genehmigen"), pmcwttApproveTimes, 11, vis(pmcwttApproveTimes));
                }
                item(closeText.arg(period), pmcwttAccountTimes, 17, vis(pmcwttAccountTimes));
                sep();
            }
            sep();
            // The entries that take something back are always added and the rule decides which of
            // them show. The separator before them is needed only if one does, which again is left
            // to the clean-up.
            item(QStringLiteral("Monatsabschluss zurückziehen"), pmcwttDeleteMonthEndClosing, 1,
                 vis(pmcwttDeleteMonthEndClosing));
            item(QStringLiteral("Bestätigung zurückziehen"), pmcwttDeleteConfirmation, 1, vis(pmcwttDeleteConfirmation));
            item(QStringLiteral("Genehmigung zurückziehen"), pmcwttDeleteApprovement, 1, vis(pmcwttDeleteApprovement));
            if (manual)
                item(QStringLiteral("Genehmigung nicht erteilen"), pmcwttRejectTimes, 59, vis(pmcwttRejectTimes));
        }
        // Only rows that stand for one employee offer to open that employee. The group rows of
        // weeks, months and years, and the totals row, do not.
        if (kind == ntwttWorktimetotal || kind == ntwttUser || kind == ntwttMonthtotalRequest) {
            sep();
            item(QStringLiteral("Mitarbeiter öffnen"), pmcwttOpenUser, 28, s.rightViewUsers && !s.singleUser);
        }
    } else if ((TotalCount() == 0 && g == wtgbwttMonth) || vm == wtvmMonth) {
        // Nothing is focused here. A recalculation is still useful, since it can create the totals
        // an empty list lacks; the dispatcher then takes employee and date from the filters
        // instead of from a row.
        sep();
        item(QStringLiteral("Monat neu berechnen"), pmcwttRecalcMonth, 17, s.rightEdit);
    }
    // 8
    QToolBar *tb = Toolbar();
    // Expanding and collapsing are repeated in the menu unless the toolbar shows both buttons. One
    // visible button is not enough, because the other action would then be out of reach. Without
    // child rows there is nothing to fold.
    if (s.rootNodesHaveChildren &&
        (!tb || !IsToolbuttonVisible(tb, pmcwttCollapseAll) || !IsToolbuttonVisible(tb, pmcwttExpandAll))) {
        sep();
        item(QStringLiteral("Alles zuklappen"), pmcwttCollapseAll, 66, true);
        item(QStringLiteral("Alles aufklappen"), pmcwttExpandAll, 67, true);
    }
    // 9
    if (!tb) {
        // Without a toolbar its drop-down buttons are missing, so their menus hang in the context
        // menu as submenus. The filters stay reachable this way in an embedded list.
        sep();
        FillGroupByMenu(menu, item(QStringLiteral("&Gruppierung"), -1, 65, true));
        FillFilterStatusMenu(menu, item(QStringLiteral("Statusfilter"), -1, 35, true));
        FillFilterDateMenu(menu, item(QStringLiteral("Datumsfilter"), -1, 16, true));
        if (HasOption(klopShowFilterVisibility))
            FillVisibilityMenu(menu, item(QStringLiteral("Sichtbarkeit"), -1, 232, true));
    }
    // 10, 11
    sep();
    item(QStringLiteral("Export nach Excel"), pmcwttExportToExcel, 70,
         s.rightView && s.rightExport && !s.disabledExport && s.useExcel);
    sep();
    item(QStringLiteral("Liste &drucken\t\t") + QKeySequence(Qt::CTRL | Qt::Key_P).toString(QKeySequence::NativeText),
         pmcwttPrint, 3, s.rightView && !s.disabledPrint);
    // Has to stay the last step: the blocks above leave doubled separators behind wherever their
    // entries are hidden.
    PopupmenuStripDuplicateSeperators(menu);
}

// Empties a menu and, when it belongs to a drop-down button of this list, fills it again at once.
// The entries are therefore built from the state at the time of the call, and their check marks
// are current. Other menus are only cleared.
void TqvWTTreeWorktimeTotals::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    // The cast doubles as the test: a plain QMenu has no tag to tell which button it belongs to
    // and yields nullptr.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    QString header;
    switch (tag) {
    case pmcwttSetAbsencetypeOpenPopupmenu: header = QStringLiteral("Abwesenheitsart"); break;
    case pmcwttViewModeOpenPopupmenu: header = QStringLiteral("Anzeige"); break;
    case pmcwttFilterStatusOpenPopupmenu: header = QStringLiteral("Statusfilter"); break;
    case pmcwttOptionsOpenPopupmenu: header = QStringLiteral("Optionen"); break;
    case pmcwttGroupByOpenPopupmenu: header = QStringLiteral("&Gruppierung"); break;
    case pmcwttFilterDateOpenPopupmenu: header = QStringLiteral("Datumsfilter"); break;
    // An unknown tag leaves before the header is added, so a menu that is filled elsewhere stays
    // empty here.
    default: return;
    }
    QToolBar *main = Toolbar();
    // When the bar shows icons only, a disabled first entry names the menu, because the button
    // itself does not. With captions on the bar it would say the same thing twice.
    if (main && !KLToolbarShowsCaptions(main)) {
        AddPopupItem(menu, nullptr, header, -1, -1, true)->setEnabled(false);
        AddMenuSeparator(menu, nullptr);
    }
    switch (tag) {
    case pmcwttSetAbsencetypeOpenPopupmenu:
        // Without a focused row there is no day to set an absence for, so the menu stays empty
        // apart from the header.
        if (SelectedData())
            FillAbsencetypeMenu(menu, nullptr);
        break;
    case pmcwttViewModeOpenPopupmenu: FillViewModeMenu(menu, nullptr); break;
    case pmcwttFilterStatusOpenPopupmenu: FillFilterStatusMenu(menu, nullptr); break;
    case pmcwttOptionsOpenPopupmenu: FillOptionsMenu(menu, nullptr); break;
    case pmcwttGroupByOpenPopupmenu: FillGroupByMenu(menu, nullptr); break;
    case pmcwttFilterDateOpenPopupmenu: FillFilterDateMenu(menu, nullptr); break;
    default: break;
    }
}

// Used for both places: with parent nullptr the entries go directly into the drop-down menu, with
// an action they go into the submenu of that entry. The other Fill methods follow the same scheme.
void TqvWTTreeWorktimeTotals::FillFilterStatusMenu(QMenu *menu, QAction *parent)
{
    const auto entry = [&](const QString &caption, int command, TqvWTTreeWorktimeTotalsFilterStatus value) {
        const bool checked = FilterStatus == value;
        AddPopupItem(menu, parent, caption, command, -1, true, checked, 1, checked);
    };
    entry(QStringLiteral("Alle anzeigen"), pmcwttFilterStatusShowAll, wtfswttAll);
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Nur Hinweise, Warnungen, Probleme"), pmcwttFilterStatusShowHintsWarningsErrors,
          wtfswttHintsWarningsErrors);
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Nur Hinweise"), pmcwttFilterStatusShowHints, wtfswttHints);
    entry(QStringLiteral("Nur Warnungen"), pmcwttFilterStatusShowWarnings, wtfswttWarnings);
    entry(QStringLiteral("Nur Probleme"), pmcwttFilterStatusShowErrors, wtfswttErrors);
}

// Unlike the filter menus, these entries are independent switches: several can be checked at once,
// and each has its own flag in OptionsExt.
void TqvWTTreeWorktimeTotals::FillOptionsMenu(QMenu *menu, QAction *parent)
{
    const auto entry = [&](const QString &caption, int command, TqvWTTreeWorktimeTotalsOptionExt option) {
        const bool checked = OptionsExt.contains(option);
        QAction *a = AddPopupItem(menu, parent, caption, command, -1, true, checked, 0, checked);
        // Made checkable in any case, also when the option is off, so that the state is visible in
        // both positions.
        a->setCheckable(true);
        a->setChecked(checked);
    };
    entry(QStringLiteral("Warnungen farbig"), pmcwttOptionsColorizeWarnings, wtoewttColorizeWarnings);
    entry(QStringLiteral("Fehler farbig"), pmcwttOptionsColorizeErrors, wtoewttColorizeErrors);
    entry(QStringLiteral("Zeiten in Dezimal anzeigen"), pmcwttOptionsDisplayTimesDecimalToggle,
          wtoewttDisplayTimesDecimal);
    AddMenuSeparator(menu, parent);
    // The two filters on supervision and closing are only offered to those who approve or close
    // months. The rights are read directly here and not from a snapshot, which spares the walk
    // through the tree.
    if (KLHasRight(right(kWTRightMonthApproveTimes)))
        entry(QStringLiteral("Nur eigene Mitarbeiter anzeigen"), pmcwttOptionsFilterBySupervisor,
              wtoewttFilterBySupervisor);
    if (KLHasRight(right(kWTRightMonthCloseTimes))) {
        entry(QStringLiteral("Nur nicht Abgeschlossenen anzeigen"), pmcwttOptionsFilterDontShowAccounted,
              wtoewttFilterDontShowAccounted);
        entry(QStringLiteral("Nur Abgeschlossene anzeigen"), pmcwttOptionsFilterOnlyShowAccounted,
              wtoewttFilterOnlyShowAccounted);
    }
}

// Offers the ranges that suit the view mode. The full view gets all of them; the week view drops
// today and yesterday; the month view also drops the weeks; the year view keeps only the years and
// the entry for all. Free input additionally needs its option.
void TqvWTTreeWorktimeTotals::FillFilterDateMenu(QMenu *menu, QAction *parent)
{
    const TqvKLTreeFilterDate f = FilterDate();
    const TqvWTTreeWorktimeTotalsViewMode vm = ViewMode();
    const auto entry = [&](const QString &caption, int command, TqvKLTreeFilterDate value) {
        AddPopupItem(menu, parent, caption, command, -1, true, f == value, 3, f == value);
    };
    entry(QStringLiteral("Alle anzeigen"), pmcwttFilterDateAll, klfdDateAll);
    AddMenuSeparator(menu, parent);
    if (vm == wtvmAll) {
        entry(QStringLiteral("Heute"), pmcwttFilterDateToday, klfdDateToday);
        entry(QStringLiteral("Gestern"), pmcwttFilterDateYesterday, klfdDateYesterday);
    }
    if (vm == wtvmAll || vm == wtvmWeek) {
        entry(QStringLiteral("Diese Woche"), pmcwttFilterDateThisWeek, klfdDateThisWeek);
        entry(QStringLiteral("Letzte Woche"), pmcwttFilterDateLastWeek, klfdDateLastWeek);
    }
    if (vm != wtvmYear) {
        entry(QStringLiteral("Dieser Monat"), pmcwttFilterDateThisMonth, klfdDateThisMonth);
        entry(QStringLiteral("Letzter Monat"), pmcwttFilterDateLastMonth, klfdDateLastMonth);
    }
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Dieses Jahr"), pmcwttFilterDateThisYear, klfdDateThisYear);
    entry(QStringLiteral("Letztes Jahr"), pmcwttFilterDateLastYear, klfdDateLastYear);
    if (OptionsExt.contains(wtoewttShowDateFilterUserdefined)) {
        AddMenuSeparator(menu, parent);
        entry(QStringLiteral("Freie Eingabe"), pmcwttFilterDateUserdefined, klfdDateUserdefined);
    }
}

// Offers only groupings that can split the period of the view. A week view, for instance, has none
// and, with several users, the employee; a month view adds the week and, with the approval
// workflow in use, the request. The single-user mode leaves out the employee, which would give
// just one group.
void TqvWTTreeWorktimeTotals::FillGroupByMenu(QMenu *menu, QAction *parent)
{
    const TqvWTTreeWorktimeTotalsGroupBy g = GroupBy();
    const TqvWTTreeWorktimeTotalsViewMode vm = ViewMode();
    const auto entry = [&](const QString &caption, int command, TqvWTTreeWorktimeTotalsGroupBy value) {
        AddPopupItem(menu, parent, caption, command, -1, true, g == value, 2, g == value);
    };
    entry(QStringLiteral("&Keine"), pmcwttGroupByNone, wtgbwttNone);
    AddMenuSeparator(menu, parent);
    if (!KLIsSingleUser())
        entry(QStringLiteral("Mitarbeiter"), pmcwttGroupByUser, wtgbwttUser);
    if (vm == wtvmAll || vm == wtvmMonth || vm == wtvmYear)
        entry(QStringLiteral("Woche"), pmcwttGroupByWeek, wtgbwttWeek);
    if (vm == wtvmAll || vm == wtvmYear)
        entry(QStringLiteral("Monat"), pmcwttGroupByMonth, wtgbwttMonth);
    if (vm == wtvmAll || vm == wtvmYear)
        entry(QStringLiteral("Jahr"), pmcwttGroupByYear, wtgbwttYear);
    const TSysConfiguration *sys = KLSysConfiguration();
    if (vm != wtvmWeek && sys && sys->WTUseApprovementWorkflow)
        entry(QStringLiteral("Monatsabschluss"), pmcwttGroupByMonthtotalRequest, wtgbwttMonthtotalRequest);
}

// All entries share the command pmcwttSetViewmode; the mode travels as the decimal text of its
// enum value in the data of the entry. The dispatcher turns it back into a number and checks the
// range.
void TqvWTTreeWorktimeTotals::FillViewModeMenu(QMenu *menu, QAction *parent)
{
    const TqvWTTreeWorktimeTotalsViewMode vm = ViewMode();
    const auto entry = [&](const QString &caption, TqvWTTreeWorktimeTotalsViewMode value) {
        AddPopupItem(menu, parent, caption, pmcwttSetViewmode, -1, true, vm == value, 2, vm == value,
                     QString::number(int(value)));
    };
    entry(QStringLiteral("Alles"), wtvmAll);
    AddMenuSeparator(menu, parent);
    entry(QStringLiteral("Woche"), wtvmWeek);
    entry(QStringLiteral("Monat"), wtvmMonth);
    entry(QStringLiteral("Jahr"), wtvmYear);
}

void TqvWTTreeWorktimeTotals::FillAbsencetypeMenu(QMenu *menu, QAction *parent)
{
    // May be nullptr. An empty key is then passed on, so no row's type is handed over for the
    // check mark.
    const TWorktimetotalRec *rec = SelectedData();
    // The pictures are those of the absence types' colours, not the GUI icons.
    TKLImageList *icons = GetAbsencetypesIconList();
    for (const TWTAbsenceMenuItem &i : WTTotalsAbsenceMenuFromCache(rec ? rec->absencetype_nr : QString())) {
        if (i.separator) {
            AddMenuSeparator(menu, parent);
            continue;
        }
        QAction *a = AddPopupItem(menu, parent, i.caption, pmcwttSetAbsencetype, -1, true, i.checked, 0, i.checked,
                                  i.absencetype_nr);
        // Both tests are needed: the image list may be missing, and a negative index stands for a
        // type without a picture. The entry itself is added either way.
        if (icons && i.icon >= 0)
            a->setIcon(icons->icon(i.icon));
    }
}

// ---- the dispatcher -----------------------------------------------------------------------

void TqvWTTreeWorktimeTotals::ExecutePopupmenuCommand(int command, const QString &, QString &result,
                                                      const QString &data)
{
    // The focused node is the key, whatever the caller passed.
    QString key = SelectedWorktimetotal_nr();
    // The owner gets the command before any rule is checked. If it reports the command as handled,
    // the method ends: no settings are written, nothing is read and OnAfterExecuteCommand is not
    // raised.
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, command, key, handled);
        if (handled) {
            result.clear();
            return;
        }
    }
    // The cases only note what has to follow. Reading happens once, at the end, when the settings
    // are already written. Code in the switch that reads at once makes the pointer rec invalid for
    // the lines after it.
    bool reread = false;
    bool datefilterchanged = false;
    // The rules run again: a key or a host may ask for a command the list does not offer now.
    const TWTTotalsCommandState s = CommandState();
    // Judged as a menu command, so a button hidden from the bar does not block it. When the answer
    // is no, the switch is skipped, but the closing steps of the method still run.
    const bool allowed = WTTotalsCheckVisible(s, command, false) && WTTotalsCheckEnabled(s, command);
    const TWorktimetotalRec *rec = SelectedData();
    // The date and the employee of the workflow commands.
    const TDateTime cmddate = rec ? rec->itemdate : (FilterDateFrom.days() != 0 ? FilterDateFrom : DateOf(Now()));
    const QString cmduser = rec ? rec->user_nr : MasterUser_Nr();
    const TDateParts cmdparts = DecodeDate(cmddate);
    // A second gate for commands that act on one row: the command may be offered in general while
    // this row forbids it. The rule supplies the reason, which is shown to the user, and the
    // caller then does nothing.
    const auto rowAllowed = [&](const TWorktimetotalRec &row) {
        QString reason;
        if (WTTotalsRowAllowed(s, command, row, &reason))
            return true;
        WTStampsUi().showError(this, reason, QStringLiteral("Tagessumme"));
        return false;
    };
    if (allowed) {
        switch (command) {
        // Adding and editing read the list themselves when there is something new, so reread stays
        // false and the list is not read twice. Adding takes the key by reference and may hand
        // back that of the new day, which is then the one reported at the end.
        case pmcwttNew: ExecuteActionNew(key); break;
        case pmcwttNewBreak:
            if (rec && rowAllowed(*rec))
                reread = WTAddBreak(this, rec->user_nr, rec->itemdate,
                                    QStringLiteral("Pause nachtragen (%1)").arg(DateToStr(rec->itemdate)));
            break;
        case pmcwttEdit: ExecuteActionEdit(key); break;
        case pmcwttDelete: ExecuteActionDelete(key); break;
        case pmcwttPrint: ExecuteActionPrint(key, QString()); break;
        case pmcwttRefresh: reread = true; break;
        case pmcwttCollapseAll: SetAllGroupsExpanded(false); break;
        case pmcwttExpandAll: SetAllGroupsExpanded(true); break;
        case pmcwttExportToExcel: ExportAndOpen(); break;
        case pmcwttImportProjecttimes: {
            // The filter has precedence over the row. Only what it leaves open, employee, start or
            // end, is filled from the focused row; with no dates set, the import covers just the
            // day of that row.
            QString user = MasterUser_Nr();
            TDateTime from = FilterDateFrom, till = FilterDateTill;
            if (rec) {
                if (user.isEmpty())
                    user = rec->user_nr;
                if (from.days() == 0)
                    from = rec->itemdate;
                if (till.days() == 0)
                    till = rec->itemdate;
            }
            // Without one definite employee there is nothing to import for, and the question is
            // not even asked.
            if (!IsGUIDSet(user))
                break;
            // Used for the wording only. With 3 empty days the question names them; with none the
            // phrase is dropped. The trailing blank inside the inserted text keeps both sentences
            // well formed.
            const int empty = CountEmptyDays();
            const QString caption = QStringLiteral("Projektzeiten einlesen");
            if (!WTStampsUi().askYesNo(
                    this,
                    QStringLiteral("Wollen Sie die fehlende Arbeitszeiten %1aus den Projektzeitstempeln einlesen?\r\n\r\n"
                                   "(Arbeitstage an den bereits Arbeitszeiten erfasst wurden, werden ignoriert)")
                        .arg(empty > 0 ? QStringLiteral("für %1 Tage ").arg(empty) : QString()),
                    caption, QString(), QStringLiteral("{451DBD95-991F-4688-A771-16BFF6F39EA7}")))
                break;
            const int n = CreateWorktimestampsFromTimes(user, from, till);
            // Zero days is a normal result and is reported as such. Breaks are created only after
            // working times were, because they belong to the days just filled.
            if (n < 1) {
                WTStampsUi().showInfo(this, QStringLiteral("Es wurden keine Zeiten im gewünschten Zeitraum gefunden."),
                                      caption);
            } else {
                CreateBreaksFromPauseTimes(user, from, till);
                WTStampsUi().showInfo(this,
                                      QStringLiteral("Es wurden für %1 offene Tage Projektzeiten eingelesen.").arg(n),
                                      caption);
                reread = true;
            }
            break;
        }
        case pmcwttOpenUser:
            if (rec && !rec->user_nr.isEmpty())
                WTStampsUi().showUserEdit(this, rec->user_nr);
            break;
        case pmcwttRecalcYear:
        case pmcwttRecalcMonth:
        case pmcwttRecalcWeek:
        case pmcwttRecalcDay: {
            const QString me = s.currentUser_nr;
            // Stops only if all four hold: the list has rows, it is not the user's own, the edit
            // right is missing, and no row with an employee is focused. An empty list passes on
            // purpose, since recalculating can fill it. The edit right is handed to the
            // calculation as well, which can restrict it further.
            if (TotalCount() > 0 && !WTTotalsMasterIsCurrent(s) && !s.rightEdit && !(rec && !rec->user_nr.isEmpty()))
                break;
            QString users = MasterUser_Nr();
            TDateTime date = FilterDateFrom;
            // Without a master employee, both employee and date come from the row. With one, the
            // employee stays and just the date follows the row, so the week or month recalculated
            // is the one the user looks at. A row without a date leaves the start of the filter in
            // place.
            if (users.isEmpty() && rec) {
                users = rec->user_nr;
                date = rec->itemdate;
            } else if (rec && rec->itemdate.days() > 0) {
                date = rec->itemdate;
            }
            TWTRecalcResult r;
            {
                // The inner block ends the wait cursor before the list is read again or the method
                // returns.
                WaitCursor wait;
                r = WTTotalsRecalculate(this, command, users, date, me, s.rightEdit, s.today);
            }
            if (r.cancelled)
                return;   // a no writes no settings and reads nothing
            reread = r.employees > 0;
            break;
        }
        // The data holds the key of the chosen type. Without it nothing is set, because the first
        // test ends the expression.
        case pmcwttSetAbsencetype: reread = !data.isEmpty() && SetAbsencetypeForSelected(data); break;
        case pmcwttViewModeOpenPopupmenu:
        case pmcwttFilterStatusOpenPopupmenu:
        case pmcwttOptionsOpenPopupmenu:
        case pmcwttGroupByOpenPopupmenu:
        case pmcwttFilterDateOpenPopupmenu: {
            ShowDropdownMenu(command, command == pmcwttOptionsOpenPopupmenu);
            break;
        }
        case pmcwttSetViewmode: {
            bool ok = false;
            const int mode = data.toInt(&ok);
            // Relies on wtvmAll being the lowest and wtvmYear the highest mode. Text that is no
            // number and values outside the range are dropped, and the view stays as it is.
            if (!ok || mode < wtvmAll || mode > wtvmYear)
                break;
            // The mode is set before the period, because the period setters work out from and till
            // for the mode in force.
            SetViewMode(TqvWTTreeWorktimeTotalsViewMode(mode));
            if (FilterDateFrom.days() != 0) {
                // All parts are derived from the start date before the first setter runs, as a
                // setter can move FilterDateFrom. From 15 March 2024 come month 3 and week 11, so
                // the new view opens on the period the old one began with.
                const TDateParts d = DecodeDate(FilterDateFrom);
                int week = 1, weekyear = d.year;
                WTTotalsIsoWeekOf(FilterDateFrom, week, weekyear);
                SetFilterMonth(d.month);
                SetFilterWeek(week);
                SetFilterYear(d.year);
            }
            // Comes after the new mode is set, since it picks a grouping that fits it. The stored
            // grouping goes in, not the effective one, so the user's own choice is what gets
            // adapted.
            SetGroupBy(WTTotalsGroupByForViewMode(ViewMode(), StoredGroupBy(), OptionsExt));
            DisplayStatus();
            reread = true;
            break;
        }
        case pmcwttSetIgnoreError:
            if (rec) {
                // The focused row sets the direction for the whole selection. If its errors are
                // not ignored yet, all selected days are switched to ignored, and those that
                // already are stay untouched. The records are changed in place, so no new read is
                // needed.
                SetIgnoreErrorForSelected(rec->date_ignore_errors.days() == 0);
                DisplayStatus();
            }
            break;
        case pmcwttClearIgnoreError:
            if (rec && rowAllowed(*rec) && IsGUIDSet(key))
                UnignoreWorktimetotalErrors(key);
            DisplayStatus();
            break;
        case pmcwttFillEmptyDays:
            if (rec) {
                reread = FillEmptyDaysForSelected();
                DisplayStatus();
            }
            break;
        case pmcwttConfirmTimes:
            // The order of the tests protects the call: the global object is checked first, then
            // the employee. If either is missing, nothing happens and the list is not read again.
            reread = gWorktimeTotals && IsGUIDSet(cmduser) &&
                     gWorktimeTotals->MonthtotalRequestConfirmTimesByUser(this, cmduser, cmdparts.year,
                                                                          cmdparts.month, true);
            break;
        case pmcwttApproveTimes:
            reread = gWorktimeTotals && IsGUIDSet(cmduser) &&
                     gWorktimeTotals->MonthtotalRequestApproveTimesBySupervisor(this, cmduser, cmdparts.year,
                                                                                cmdparts.month, true);
            break;
        case pmcwttAccountTimes: {
            // A list grouped by year or showing a year closes the whole year, which is passed on
            // as month 0. Otherwise the one month of the command date is closed.
            const bool wholeYear = GroupBy() == wtgbwttYear || ViewMode() == wtvmYear;
            reread = IsGUIDSet(cmduser) &&
                     CloseMonthsForUser(this, cmduser, cmdparts.year, wholeYear ? 0 : cmdparts.month);
            break;
        }
        case pmcwttRejectTimes: reread = WTTotalsRejectMonth(this, cmduser, cmddate); break;
        case pmcwttDeleteMonthEndClosing:
        case pmcwttDeleteConfirmation:
        case pmcwttDeleteApprovement:
            if (rec)
                reread = WTTotalsRevoke(this, command, *rec);
            break;
        case pmcwttTimestampAddComes:
        case pmcwttTimestampAddLeaves:
            if (rec && rowAllowed(*rec)) {
                // Proposes the current time for a stamp of today and the bare date, that is
                // midnight, for another day. The comparison uses whole day numbers, so a time part
                // in either value does not matter.
                const TDateTime preset = DayNumberOf(rec->itemdate) != DayNumberOf(s.today) ? DateOf(rec->itemdate)
                                                                                           : Now();
                // The dialog answers with a key; an empty one means that no stamp was made and the
                // list can stay as it is.
                reread = !WTRetroStamp(this, rec->user_nr, command == pmcwttTimestampAddComes, preset).isEmpty();
            }
            break;
        case pmcwttWriteFixedBreaksToDatabase:
            if (rec && IsGUIDSet(rec->user_nr)) {
                // Start and end are the same date, so only the focused day is written.
                WriteVirtualBreaksForUsers(rec->user_nr, DateOf(rec->itemdate), DateOf(rec->itemdate));
                reread = true;
            }
            break;
        case pmcwttFilterStatusShowAll:
        case pmcwttFilterStatusShowWarnings:
        case pmcwttFilterStatusShowErrors:
        case pmcwttFilterStatusShowHints:
        case pmcwttFilterStatusShowHintsWarningsErrors: {
            // Indexed by the distance of the command from pmcwttFilterStatusShowAll, so the five
            // commands must be consecutive and in the order of the table. Distance 2, for example,
            // selects wtfswttErrors. The order here differs from that of the menu entries.
            static constexpr TqvWTTreeWorktimeTotalsFilterStatus kStatus[] = {
                wtfswttAll, wtfswttWarnings, wtfswttErrors, wtfswttHints, wtfswttHintsWarningsErrors};
            FilterStatus = kStatus[command - pmcwttFilterStatusShowAll];
            Q_EMIT OnFilterStatusChanged();
            reread = true;
            break;
        }
        case pmcwttOptionsColorizeWarnings:
        case pmcwttOptionsColorizeErrors:
        case pmcwttOptionsFilterBySupervisor:
        case pmcwttOptionsFilterDontShowAccounted:
        case pmcwttOptionsFilterOnlyShowAccounted:
        case pmcwttOptionsDisplayTimesDecimalToggle:
            OptionsExt = WTTotalsToggleOption(OptionsExt, command);
            // Read again for the colour options too. The filter options need it because they
            // decide which rows belong to the list, so all switches share one path.
            reread = true;
            break;
        case pmcwttDateNext:
        case pmcwttDatePrevious: {
            // The values come through the getters, which lift week and month to at least 1, so the
            // step never starts from 0.
            TWTTotalsPeriod period;
            period.year = FilterYear();
            period.week = FilterWeek();
            period.month = FilterMonth();
            const TWTTotalsPeriod next = WTTotalsPeriodStep(ViewMode(), period, command == pmcwttDateNext ? 1 : -1);
            // Year and week, or year and month, are set in one call, because a step can cross the
            // turn of the year: December 2024 plus one is January 2025. In the view of all days no
            // period is set and the list is merely read again.
            if (ViewMode() == wtvmWeek)
                SetFilterYearAndWeek(next.year, next.week);
            else if (ViewMode() == wtvmMonth)
                SetFilterYearAndMonth(next.year, next.month);
            else if (ViewMode() == wtvmYear)
                SetFilterYear(next.year);
            reread = true;
            break;
        }
        // Asked to read by itself, so reread stays false.
        case pmcwttGotoToday: GotoToday(true); break;
        default:
            if (command >= pmcwttGroupByNone && command <= pmcwttGroupByWorkgroup) {
                // Another table indexed by distance, with seven commands from pmcwttGroupByNone to
                // pmcwttGroupByWorkgroup. Month stands before week here, unlike in the menu. A
                // grouping inserted in the enum needs its place in the table as well.
                static constexpr TqvWTTreeWorktimeTotalsGroupBy kGroupings[] = {
                    wtgbwttNone, wtgbwttUser, wtgbwttMonth, wtgbwttWeek, wtgbwttYear, wtgbwttMonthtotalRequest,
                    wtgbwttWorkgroup};
                SetGroupBy(kGroupings[command - pmcwttGroupByNone]);
                reread = true;
            } else if (command >= pmcwttFilterDateAll && command <= pmcwttFilterDateUserdefined) {
                // Ten ranges for the ten commands up to pmcwttFilterDateUserdefined, again by
                // distance. The range test before it keeps the index within the table.
                static constexpr TqvKLTreeFilterDate kFilters[] = {
                    klfdDateAll,       klfdDateToday,     klfdDateYesterday, klfdDateThisWeek, klfdDateLastWeek,
                    klfdDateThisMonth, klfdDateLastMonth, klfdDateThisYear,  klfdDateLastYear, klfdDateUserdefined};
                SetFilterDate(kFilters[command - pmcwttFilterDateAll]);
                reread = true;
                datefilterchanged = true;
            }
            break;
        }
    }
    // Written before reading, so mode, grouping and filter are stored even if the read then fails
    // with an exception. This runs for each command that gets here, including one the rules
    // refused.
    WriteUserparams(QString(), activeconfigid);
    // The key goes along so that the read knows which day was current when the command started.
    if (reread)
        Read(key);
    // Raised after the read, so a listener that looks at the list already finds the rows of the
    // new range.
    if (datefilterchanged)
        Q_EMIT OnFilterDateChanged();
    Q_EMIT OnAfterExecuteCommand(command, key);
}

// ---- actions ----------------------------------------------------------------------------------

bool TqvWTTreeWorktimeTotals::ExecuteActionNew(QString &guid_nr)
{
    // The action can be called without the dispatcher, so it checks right, option and read-only
    // state by itself.
    if (!KLHasRight(right(kWTRightCreate)) || HasOption(klopActionDisabledNew) || ReadOnly())
        return false;
    // The owner may take over the action. If it did, its own result is returned, and the list
    // opens no dialog and does not read.
    if (bool result = false; OwnerActionNew(guid_nr, result))
        return result;
    const TWorktimetotalRec *rec = SelectedData();
    // The master filter can hold several keys parted by semicolons, while the dialog takes one
    // employee. From "A;B" the first, A, is used, unless the focused row names somebody.
    QString user = MasterUser_Nr().section(QLatin1Char(';'), 0, 0).trimmed();
    if (rec && !rec->user_nr.isEmpty())
        user = rec->user_nr;
    TDateTime day;
    // Looks for a day in the order focused row, start of the filter, first dated row of the tree.
    // The loop ends as soon as a day is found. Today and the current user are the last resort, so
    // the dialog always gets both values.
    if (rec && rec->itemdate.days() != 0)
        day = DateOf(rec->itemdate);
    else if (FilterDateFrom.days() != 0)
        day = DateOf(FilterDateFrom);
    else
        for (PVirtualNode n = GetFirst(); n && day.days() == 0; n = GetNext(n))
            if (const TWorktimetotalRec *r = Rec(n); r && r->itemdate.days() != 0)
                day = DateOf(r->itemdate);
    if (day.days() == 0)
        day = DateOf(Now());
    if (user.isEmpty() || IsGUIDEmpty(user))
        user = KLCurrentUserNr();
    if (AddFullOpener)
        AddFullOpener(this, guid_nr, user, day);
    else
        ShowWorktimestampAddFull(this, guid_nr, user, day);
    // The entry may have written days before it was cancelled: read in any case.
    Read(guid_nr);
    return true;
}

bool TqvWTTreeWorktimeTotals::ExecuteActionEdit(const QString &guid_nr)
{
    const TWorktimetotalRec *rec = SelectedData();
    // The view right is enough, as the dialog also serves to look at a day. A focused row is
    // required even when a key is passed, because the branch without a key needs its record.
    if (!KLHasAnyRight({right(kWTRightViewDayTotals)}) || HasOption(klopActionDisabledEdit) || ReadOnly() || !rec)
        return false;
    QString key = guid_nr.isEmpty() ? SelectedWorktimetotal_nr() : guid_nr;
    bool result = false;
    // Three ways, the first that applies wins: the handler of the owner, the dialog for a day with
    // a key, and for a group row of an employee or a request, which has no key, the dialog of the
    // employee.
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (!key.isEmpty()) {
        result = EditTotalOpener ? EditTotalOpener(this, key) : ShowWorktimetotalEdit(this, key);
    } else if ((rec->Nodetype == ntwttUser || rec->Nodetype == ntwttMonthtotalRequest) && !rec->user_nr.isEmpty()) {
        result = WTStampsUi().showUserEdit(this, rec->user_nr);
    }
    // A cancelled dialog gives false and leaves the rows, and with them the focus, alone.
    if (result)
        Read(key);
    return result;
}

bool TqvWTTreeWorktimeTotals::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(right(kWTRightDeleteDayTotals)) || HasOption(klopActionDisabledDelete) || ReadOnly())
        return false;
    // The key is only meant for the owner's handler. The deletion below works on the selection.
    QString key = guid_nr.isEmpty() ? SelectedWorktimetotal_nr() : guid_nr;
    if (bool result = false; OwnerActionDelete(key, result))
        return result;
    // Rows of other employees need the right to delete their times; those
    // are left out and named, locked rows are left to the deletion itself.
    const TWTTotalsCommandState s = CommandState();
    QStringList refused;
    for (PVirtualNode n : SelectedNodes()) {
        const TWorktimetotalRec *r = Rec(n);
        if (!r || r->Nodetype != ntwttWorktimetotal)
            continue;
        // A copy with the three workflow dates cleared, so that the rule answers for the rights
        // alone. A day in a closed month would otherwise be reported here as a missing right; it
        // stays selected instead, and DeleteSelected names it as locked.
        TWorktimetotalRec unlocked = *r;
        unlocked.mtr_date_confirmedbyuser = unlocked.mtr_date_approvedbysupervisor = unlocked.mtr_date_accounted = 0;
        if (!WTTotalsRowAllowed(s, pmcwttDelete, unlocked)) {
            refused << QStringLiteral("%1 %2").arg(DateToStr(r->itemdate), r->username).trimmed();
            // Taken out of the selection because DeleteSelected deletes what is selected. Without
            // this the refused day would be named in the message and still be passed on.
            SetSelected(n, false);
        }
    }
    if (!refused.isEmpty())
        WTStampsUi().showError(this,
                               QStringLiteral("Für folgende Tagessummen fehlt die Berechtigung zum Löschen:\r\n\r\n") +
                                   refused.join(QStringLiteral("\r\n")),
                               QStringLiteral("Tagesumme löschen"));
    // When each selected day was refused, the message has said all there is to say, and a question
    // about deleting would have no subject.
    if (SelectedWorktimestampCount() == 0 && !refused.isEmpty())
        return false;
    return DeleteSelected(true);
}

// ---- acting on the selected days ------------------------------------------------------------

namespace {

// The selected day rows; the focused one when none is selected.
std::vector<TWorktimetotalRec *> selectedDays(const TqvWTTreeWorktimeTotals &tree)
{
    // The pointers belong to the tree and are valid only until it is read again or rows are
    // removed. Callers finish with them before either happens. Group and totals rows in the
    // selection are dropped, so the result can be empty.
    std::vector<TWorktimetotalRec *> out;
    for (PVirtualNode n : tree.SelectedNodes())
        if (TWorktimetotalRec *r = TqvWTTreeWorktimeTotals::Rec(n); r && r->Nodetype == ntwttWorktimetotal)
            out.push_back(r);
    if (out.empty())
        if (TWorktimetotalRec *r = tree.SelectedData(); r && r->Nodetype == ntwttWorktimetotal)
            out.push_back(r);
    return out;
}

// Ignores the errors of the rows, or clears that, where the row rule of the
// command allows it (the ignore right, no day of a month in the workflow);
// each changed row shows it at once. Whether a row changed.
bool ignoreErrorsOf(const TWTTotalsCommandState &s, const std::vector<TWorktimetotalRec *> &rows, bool ignore)
{
    bool changed = false;
    WaitCursor wait;
    for (TWorktimetotalRec *r : rows) {
        // Rows the rule refuses are passed over in silence, as are days without a key, which have
        // no stored total to mark.
        if (!WTTotalsRowAllowed(s, pmcwttSetIgnoreError, *r) || !IsGUIDSet(r->worktimetotal_nr))
            continue;
        // A row already in the wanted state causes no write and does not count as changed. The
        // record is updated only after the database call succeeded, so the display never runs
        // ahead of what is stored.
        if (ignore && r->date_ignore_errors.days() == 0) {
            if (IgnoreWorktimetotalErrors(r->worktimetotal_nr)) {
                r->date_ignore_errors = Now();
                r->ignoredby_nr = s.currentUser_nr;
                changed = true;
            }
        } else if (!ignore && r->date_ignore_errors.days() != 0) {
            if (UnignoreWorktimetotalErrors(r->worktimetotal_nr)) {
                r->date_ignore_errors = 0;
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace

// Splits the selected days by the row rule, sets the absence for the permitted ones in one call,
// and then names the others in one message. A refused day thus does not hold up the rest. True
// means that at least one day changed, which makes the dispatcher read the list again.
bool TqvWTTreeWorktimeTotals::SetAbsencetypeForSelected(const QString &absencetype_nr)
{
    const TWTTotalsCommandState s = CommandState();
    std::vector<TWTAbsenceRowRef> rows;
    QStringList refused;
    for (const TWorktimetotalRec *r : selectedDays(*this)) {
        if (!WTTotalsRowAllowed(s, pmcwttSetAbsencetype, *r)) {
            refused << DateToStr(r->itemdate);
            continue;
        }
        rows.push_back({r->user_nr, r->itemdate, r->absencetype_nr});
    }
    TWTAbsenceResult result;
    {
        // Ends with the block, so the message about refused days does not appear under a wait
        // cursor.
        WaitCursor wait;
        result = WTTotalsSetAbsence(this, rows, absencetype_nr);
    }
    if (!refused.isEmpty())
        WTStampsUi().showError(this,
                               QStringLiteral("Für diese Tage kann die Abwesenheit nicht gesetzt werden: %1")
                                   .arg(refused.join(QStringLiteral(", "))),
                               QStringLiteral("Abwesenheit setzen"));
    viewport()->update();
    return result.changed > 0;
}

// Changes the records in place and repaints instead of reading again. The return value tells
// whether a row changed.
bool TqvWTTreeWorktimeTotals::SetIgnoreErrorForSelected(bool ignore)
{
    const TWTTotalsCommandState s = CommandState();
    if (!s.rightIgnoreErrors)
        return false;
    const bool changed = ignoreErrorsOf(s, selectedDays(*this), ignore);
    viewport()->update();
    return changed;
}

void TqvWTTreeWorktimeTotals::SetIgnoreErrorForAllItems(bool ignore)
{
    const TWTTotalsCommandState s = CommandState();
    if (!s.rightIgnoreErrors)
        return;
    if (!WTStampsUi().askYesNo(this,
                               QStringLiteral("Wollen Sie wirklich alle %1 angezeigte Fehler ignorieren?").arg(ErrorCount()),
                               QStringLiteral("Fehler ignorieren"), QString(), QString()))
        return;
    std::vector<TWorktimetotalRec *> rows;
    // Goes through the whole tree and not through the selection. The row rule and the test for a
    // key are applied later, in ignoreErrorsOf.
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (TWorktimetotalRec *r = Rec(n); r && r->Nodetype == ntwttWorktimetotal)
            rows.push_back(r);
    ignoreErrorsOf(s, rows, ignore);
    viewport()->update();
    // The change can affect what the status area and the toolbar show, which a repaint of the rows
    // alone does not refresh.
    DisplayStatus();
}

bool TqvWTTreeWorktimeTotals::FillEmptyDaysForSelected()
{
    bool filled = false;
    {
        WaitCursor wait;
        for (const TWorktimetotalRec *r : selectedDays(*this)) {
            // Only truly empty days are filled: one with recorded hours is left alone, so running
            // the command twice does not add to a day whose new hours are already shown. Rows
            // without date or employee cannot be filled.
            if (r->itemdate.days() == 0 || r->actualhours != 0 || !IsGUIDSet(r->user_nr))
                continue;
            const TDateTime day = DateOf(r->itemdate);
            // Each day gets the same fixed times: 8:00 to 17:00, with 12:00 to 12:30 as the inner
            // span. The combined assignment always makes the call; written with a short-circuit
            // "or", filling would stop after the first day that succeeded.
            filled |= InsertWorktimePeriod(r->user_nr, QString(), wtsmWorktime, day, EncodeTime(8, 0, 0),
                                           EncodeTime(17, 0, 0), EncodeTime(12, 0, 0), EncodeTime(12, 30, 0),
                                           wtsdPC, QString());
        }
    }
    viewport()->update();
    return filled;
}

// ---- keys ------------------------------------------------------------------------------------

void TqvWTTreeWorktimeTotals::keyReleaseEvent(QKeyEvent *event)
{
    TqvKLCustomTree::keyReleaseEvent(event);
    // The modifiers must be Ctrl and nothing else, so Ctrl+Shift+P does not print. Going through
    // the dispatcher instead of printing directly gives the shortcut the same owner hook, rules
    // and closing steps as the menu entry.
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier && CheckEnabled(pmcwttPrint, QString())) {
        QString result;
        ExecutePopupmenuCommand(pmcwttPrint, QString(), result, QString());
        event->accept();
    }
}

} // namespace kl
