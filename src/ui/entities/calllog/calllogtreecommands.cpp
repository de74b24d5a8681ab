// The commands of the call log: the view settings, the look the command
// rules take, the toolbar from the headless table and its state, the popup
// and drop-down menus from the menus held as data, the dispatcher, the
// actions, deleting, the comment, the keys, the chart and the printed list.
#include "calllogtree.h"

#include "calllogprint.h"
#include "calllogsettings.h"

#include "chartcontrols.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_emailreport.h"
#include "kl_formstyle.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_mruinputdialogs.h"
#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "kl_reportdata.h"
#include "kl_reportdaterange.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "klfuncscti.h"
#include "kluserparams.h"
#include "objectnames.h"
#include "enumcaptions.h"
#include "printoptions.h"
#include "sqlbuilders.h"
#include "projecteditdialog.h"
#include "projectpickeroptions.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timeadddialog.h"
#include "timetexts.h"
#include "tokens.h"
#include "usernames.h"
#include "waitcursorscope.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolBar>

namespace kl {

// Every user action on the call log ends here. Toolbar buttons, menu items and keys lead to
// ExecutePopupmenuCommand, which asks the command rules, changes the filter or runs an action,
// saves the settings, rereads where needed and then signals that the command is done. Look gathers
// the tree's state into one value, and the toolbar, the menus and the dispatcher all hand that
// value to the rules, so they judge by the same facts. The chart is filled from the group rows
// already in the tree, while the printed list queries the database again with the statement of the
// last read.
Q_DECLARE_LOGGING_CATEGORY(klCallLogTreeLog)

namespace {

// Separates this tree's commands from those of the base class. With 40 commands, for example, tags
// 0 to 39 belong here, while -1 and 40 do not and are passed on or skipped.
bool isCallLogCommand(int tag) { return tag >= 0 && tag < EnumCount<TqvKLTreeCTILogPopupmenuCommand>; }

// A dialog of the suite that is not there yet answers "cancelled".
bool openThroughHook(const THookSlot<TKLCallLogOpenHook> &slot, const char *what, QWidget *owner, const QString &key)
{
    if (const TKLCallLogOpenHook hook = slot.get())
        return hook(owner, key);
    // The false returned after this line counts as a cancelled dialog, so ExecuteActionEdit does
    // not reread the list for it.
    qCInfo(klCallLogTreeLog) << what << "is not installed: cancelled";
    return false;
}


} // namespace

// ---- settings

void TqvKLTreeCTILog::Initialize(int settingsid)
{
    const TKLCallLogLook look = Look();
    // The available commands and the default buttons are in place before the base class
    // initializes, so its work can already rely on them. try_emplace leaves an entry that is
    // already in VisibleButtons alone, so a default never replaces an earlier choice.
    FAvailableToolbarCommands = KLCallLogAvailableToolbarCommands(look);
    for (TqvKLTreeCTILogPopupmenuCommand c : FAvailableToolbarCommands.members())
        VisibleButtons.try_emplace(int(c), KLCallLogButtonShownByDefault(c));
    TqvKLCustomTree::Initialize(settingsid);
}

// Takes the stored view settings into the tree but reads no calls. The base class goes first, and
// if it fails nothing here is changed and OnAfterReadUserparams is not emitted.
bool TqvKLTreeCTILog::ReadUserparams(int configid)
{
    if (!TqvKLCustomTree::ReadUserparams(configid))
        return false;
    const QString section = UserparamsSection(configid);
    TKLCallLogSettings current;
    current.FilterDateFrom = View.FilterDateFrom;
    current.FilterDateTill = View.FilterDateTill;
    const TKLCallLogSettings s = KLCallLogReadSettings(
        [&](const QString &key, const TVariant &def) { return KLReadUserParam(section, key, def); }, current);
    LimitRecordCount = s.LimitRecordCount;
    View.FilterState = s.FilterState;
    ChartMode = s.ChartMode;
    ChartOptions = s.ChartOptions;
    View.GroupBy = s.GroupBy;
    View.FilterText = s.FilterPhonenumber;
    FilterShowAllProjects = s.FilterShowAllProjects;
    // SetFilterDate acts on a changed kind only. Resetting the kind to klfdDateAll and the range
    // to 0 first makes any other stored kind count as a change, so its range is worked out afresh.
    // A stored klfdDateAll changes nothing and keeps the empty range 0 to 0.
    View.FilterDate = klfdDateAll;
    View.FilterDateFrom = View.FilterDateTill = 0;
    SetFilterDate(s.FilterDate);
    // A user-defined period has no range that could be worked out from its kind, so the two stored
    // dates are put in after SetFilterDate. Setting them earlier would let that call overwrite
    // them.
    if (s.FilterDate == klfdDateUserdefined) {
        View.FilterDateFrom = s.FilterDateFrom;
        View.FilterDateTill = s.FilterDateTill;
    }
    Q_EMIT OnAfterReadUserparams();
    return true;
}

// Counterpart of ReadUserparams: a setting added to one has to be added to the other, or it is
// lost between sessions. The dispatcher calls this after the commands it runs, with an empty name
// and configuration 0.
bool TqvKLTreeCTILog::WriteUserparams(const QString &settingsname, int configid)
{
    if (!TqvKLCustomTree::WriteUserparams(settingsname, configid))
        return false;
    const QString section = UserparamsSection(configid);
    TKLCallLogSettings s;
    s.LimitRecordCount = LimitRecordCount;
    s.FilterState = View.FilterState;
    s.ChartMode = ChartMode;
    s.ChartOptions = ChartOptions;
    s.GroupBy = View.GroupBy;
    s.FilterPhonenumber = View.FilterText;
    s.FilterShowAllProjects = FilterShowAllProjects;
    s.FilterDate = View.FilterDate;
    s.FilterDateFrom = View.FilterDateFrom;
    s.FilterDateTill = View.FilterDateTill;
    KLCallLogWriteSettings([&](const QString &key, const TVariant &v) { KLWriteUserParam(section, key, v); }, s);
    return true;
}

// ---- the look and the rules

TKLCallLogLook TqvKLTreeCTILog::Look() const
{
    TKLCallLogLook l;
    if (RightsFiller)
        RightsFiller(l);
    else
        KLFillCallLogRights(l);
    l.readOnly = GetReadOnly();
    l.disabledNew = HasOption(klopActionDisabledNew);
    l.disabledEdit = HasOption(klopActionDisabledEdit);
    l.disabledDelete = HasOption(klopActionDisabledDelete);
    l.disabledPrint = HasOption(klopActionDisabledPrint);
    l.showRefreshButton = HasOption(klopShowButtonRefresh);
    l.controlChainEnabled = IsControlChainEnabled(this);
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the clients module counts as active, so the commands that
    // depend on it are not lost.
    l.clientsModule = !sys || sys->ModuleActiveClients;
    // With no toolbar yet, captions count as shown. CreateToolbar takes its button table from this
    // same look.
    l.toolbarShowsCaptions = !Toolbar() || KLToolbarShowsCaptions(Toolbar());
    l.hasStatement = !SQL_data.isEmpty();
    l.nodeCount = TotalCount();
    l.rootHasChildren = RootNodesHaveChildren();
    l.someExpanded = AreNodesExpanded();
    l.chartAttached = m_chart != nullptr;
    // The column count is tested first because Look can be asked before the header has its
    // columns.
    l.commentColumnVisible = klcolclComment < ColumnCount() && ColumnVisible(klcolclComment);
    l.lineHasActiveCall = CTIHasActiveCall();
    // A tree without a separate filter bar has its filter buttons on the main bar. If there is no
    // bar at all, the three flags below are false.
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : Toolbar();
    l.groupButtonShown = filter && IsToolbuttonVisible(filter, pmcctiGroupByOpenPopupmenu);
    l.filterButtonShown = filter && IsToolbuttonVisible(filter, pmcctiFilterOpenPopupmenu);
    l.dateButtonShown = filter && IsToolbuttonVisible(filter, pmcctiFilterDateOpenPopupmenu);
    l.masterClient_Nr = View.MasterClient_Nr;
    l.masterProject_Nr = View.MasterProject_Nr;
    l.masterParentProject_Nr = View.MasterParentProject_Nr;
    l.groupBy = View.GroupBy;
    l.filterState = View.FilterState;
    l.filterDate = View.FilterDate;
    l.limitRecordCount = LimitRecordCount;
    l.chartMode = ChartMode;
    l.chartOptions = ChartOptions;
    l.optionsExt = View.OptionsExt;
    // The row is copied into the look, so the look stays usable after the node it came from is
    // gone. With no focused row the field stays empty.
    if (const TCTILogRec *rec = SelectedData())
        l.focused = *rec;
    return l;
}

// Tells whether a command is enabled for the given call, or for the focused row if the key is
// empty. A key that is not in the tree also leaves the focused row as the one judged.
bool TqvKLTreeCTILog::CheckEnabled(TqvKLTreeCTILogPopupmenuCommand command, const QString &guid_nr) const
{
    TKLCallLogLook look = Look();
    if (!guid_nr.isEmpty())
        if (const TCTILogRec *rec = FindByNr(guid_nr))
            look.focused = *rec;
    return KLCallLogCheckEnabled(command, look);
}

// ---- toolbar and status

void TqvKLTreeCTILog::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // The buttons' drop-down menus are not filled when the toolbar is made. This callback has
    // ClearMenu empty and refill the menu from a fresh look, so its entries match the state at
    // that moment.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    using K = TKLTreeButtonKind;
    for (const TKLCallLogToolbutton &b : KLCallLogToolbuttons(Look())) {
        const K kind = b.separator ? K::Separator : b.dropDownChecks ? K::DropDownChecks : b.dropDown ? K::DropDown : K::Button;
        // For a separator the name takes the place of the caption. DisplayStatus later finds
        // separators by such names, for example sepCollapse and sepRefresh, so a renamed one has
        // to be changed there too.
        AddTableToolbutton(b.filterBar ? filter : main, kind, b.separator ? b.name : b.caption, b.tag, b.image, b.hint,
                           b.dropDown ? popup : std::function<void(QObject *)>{});
    }
    DisplayStatus();
}

// Brings the toolbar, the chart's visibility and the tree's root lines in step with the current
// state. It changes no filter and reads no calls, so call it after any change the buttons should
// show.
void TqvKLTreeCTILog::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // Before initialization and during a read the rows and settings are incomplete, so the part
    // below is left out and only the base class has run.
    if (!IsInitialized() || IsReading)
        return;
    // A flat list has no rows with children and therefore needs no room for expand marks at the
    // root.
    setRootIsDecorated(RootNodesHaveChildren());
    if (m_chart)
        m_chart->setVisible(ChartMode != klcmNone);
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // One look serves all buttons, which keeps them consistent with each other and saves gathering
    // the state again for each.
    const TKLCallLogLook look = Look();
    for (QToolBar *bar : {main, filter}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar)) {
            if (!isCallLogCommand(b->Tag))
                continue;
            b->setEnabled(KLCallLogCheckEnabled(TqvKLTreeCTILogPopupmenuCommand(b->Tag), look));
            SetToolbuttonVisibleByTag(bar, b->Tag, KLCallLogButtonVisible(b->Tag, look));
        }
        if (bar == filter && filter != main)
            continue;
    }
    SetToolbuttonCaption(filter, pmcctiGroupByOpenPopupmenu, KLCallLogGroupButtonCaption(View.GroupBy),
                         QStringLiteral("Gruppierung ändern"));
    SetToolbuttonCaption(filter, pmcctiFilterRecordLimitOpenPopupMenu, KLCallLogLimitButtonCaption(LimitRecordCount),
                         QStringLiteral("Anzahl einzulesender Einträge"));
    SetToolbuttonImageIndex(filter, pmcctiGroupByOpenPopupmenu, KLCallLogGroupButtonImage(View.GroupBy));
    SetToolbuttonImageIndex(filter, pmcctiFilterOpenPopupmenu, KLCallLogFilterButtonImage(View.FilterState));
    SetToolbuttonImageIndex(filter, pmcctiFilterDateOpenPopupmenu, KLCallLogDateButtonImage(View.FilterDate));
    SetToolbuttonImageIndex(filter, pmcctiFilterRecordLimitOpenPopupMenu, KLCallLogLimitButtonImage(LimitRecordCount));
    SetSeparatorVisibleForTags(main, QStringLiteral("sepCollapse"), {int(pmcctiExpandAll), int(pmcctiCollapseAll)});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepRefresh"), {int(pmcctiRefresh)});
    // Separators are tidied only after the buttons have been shown or hidden, since which
    // separators are still needed depends on the visible buttons around them.
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    // Has to follow the rule-based visibility set above, because the choices in VisibleButtons are
    // laid over it. Run earlier, they would be overwritten.
    ApplyVisibleButtons();
}

void TqvKLTreeCTILog::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isCallLogCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    // String1 carries the button's extra value, which the dispatcher receives as data;
    // pmcctiFilterSetRecordLimit takes its limit from there. The empty key means the focused row.
    ExecutePopupmenuCommand(TqvKLTreeCTILogPopupmenuCommand(button->Tag), QString(), button->String1);
}

// ---- menus

void TqvKLTreeCTILog::FillMenuFromData(QMenu *menu, const TKLTreeMenu &items)
{
    KLAddTreeMenuItems(*this, menu, nullptr, items);
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeCTILog::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    if (QMenu *menu = PopupMenuOf(Sender))
        FillMenuFromData(menu, KLCallLogPopupMenu(Look()));
}

// Empties the menu through the base class and, for a toolbar drop-down, fills it again at once.
// The menu's Tag is the command of its button and chooses which entries it gets. Other menus are
// left as the base class leaves them.
void TqvKLTreeCTILog::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    if (auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu))
        FillMenuFromData(menu, KLCallLogDropDownMenu(dropdown->Tag, Look()));
}

void TqvKLTreeCTILog::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isCallLogCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeCTILogPopupmenuCommand(item->Tag), QString(), item->String1);
}

// ---- the dispatcher

void TqvKLTreeCTILog::ExecutePopupmenuCommand(TqvKLTreeCTILogPopupmenuCommand command, const QString &guid_nr,
                                              const QString &data)
{
    // The key is fixed before anything changes, because the reread at the end uses it to come back
    // to the same call after the rows have been rebuilt.
    QString key = guid_nr.isEmpty() ? SelectedCTILog_Nr() : guid_nr;
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        if (handled)
            return;
    }
    // the rule is asked again now, for the node the command runs on
    TKLCallLogLook look = Look();
    if (!guid_nr.isEmpty())
        if (const TCTILogRec *rec = FindByNr(guid_nr))
            look.focused = *rec;
    if (!KLCallLogMayRun(command, look))
        return;
    // A copy, not a pointer into the tree: AddTimestampFromCall rereads the list while it is still
    // using the record. Several cases below use rec without testing it, so KLCallLogMayRun has to
    // refuse those commands when no row is focused. Keep that in mind when adding a case.
    const std::optional<TCTILogRec> rec = look.focused;
    bool reread = false;
    TqvKLTreeCTILogGroupBy groupBy = View.GroupBy;
    TKLCTILogFilterState state = View.FilterState;
    TqvKLTreeFilterDate date = View.FilterDate;
    // The three helpers report whether the command belongs to their family and put the new value
    // into the variable passed. The view is changed only on a match, and a command that matches
    // none of them goes to the switch.
    if (KLCallLogGroupByOfCommand(command, groupBy)) {
        View.GroupBy = groupBy;
        reread = true;
    } else if (KLCallLogFilterStateOfCommand(command, state)) {
        View.FilterState = state;
        reread = true;
    } else if (KLCallLogFilterDateOfCommand(command, date)) {
        if (date == klfdDateUserdefined) {
            // The dialog works on copies, so cancelling it leaves the old period and its kind
            // untouched.
            TDateTime from = View.FilterDateFrom, till = View.FilterDateTill;
            if (!AskDateRange(from, till))
                return;
            View.FilterDate = klfdDateUserdefined;
            View.FilterDateFrom = from;
            View.FilterDateTill = till;
        } else {
            SetFilterDate(date);
        }
        if (OnFilterDateChanged)
            OnFilterDateChanged();
        reread = true;
    } else {
        switch (command) {
        case pmcctiDelete: ExecuteActionDelete(key); break;
        case pmcctiPrint: ExecuteActionPrint(key, QString()); break;
        case pmcctiEdit: ExecuteActionEdit(key); break;
        case pmcctiExpandAll:
            FullExpand();
            DisplayStatus();
            break;
        case pmcctiCollapseAll:
            FullCollapse();
            DisplayStatus();
            break;
        case pmcctiRefresh: reread = true; break;
        case pmcctiMakeCall:
            CTIMakeCall(window(), rec->client_Nr, rec->contact_Nr, true, rec->phonenumber);
            DisplayStatus();
            break;
        case pmcctiHangUp:
            CTIDropCall();
            DisplayStatus();
            break;
        // No reread is requested here because AddTimestampFromCall reads the list itself.
        case pmcctiAddTimestamp: AddTimestampFromCall(*rec); break;
        case pmcctiAddContact: {
            QString client_nr, contact_nr;
            if (AddContactForCall(window(), rec->phonenumber, client_nr, contact_nr) && !contact_nr.isEmpty())
                reread = true;
            break;
        }
        case pmcctiOpenClient: openThroughHook(KLCallLogOpenClientHook(), "the client dialog", window(), rec->client_Nr); break;
        case pmcctiOpenContact: {
            // The record is const and the dialog takes a variable it may change, so it gets a copy
            // of the key.
            QString contact_nr = rec->contact_Nr;
            ShowContactEdit(window(), contact_nr);
            break;
        }
        case pmcctiOpenProject: {
            QString project_nr = rec->Project_Nr;
            OpenProjectEdit(window(), project_nr);
            break;
        }
        case pmcctiOpenUser: openThroughHook(KLCallLogOpenUserHook(), "the employee dialog", window(), rec->creator_Nr); break;
        case pmcctiEditComment: EditComment(key); break;
        case pmcctiFilterDateOpenPopupmenu:
        case pmcctiFilterRecordLimitOpenPopupMenu:
        case pmcctiGroupByOpenPopupmenu:
        case pmcctiFilterOpenPopupmenu: OpenToolbarButtonMenu(int(command), true); break;
        case pmcctiShowChartOpenPopupMenu: OpenToolbarButtonMenu(int(command), false); break;
        case pmcctiFilterSetRecordLimit:
            LimitRecordCount = KLCallLogLimitOfData(data);
            reread = true;
            break;
        case pmcctiShowChartOff:
        case pmcctiShowChartTime:
            ChartMode = command == pmcctiShowChartOff ? klcmNone : klcmShowTimes;
            // The order matters: DisplayStatus makes the chart visible, and FillChart lays it out
            // only if it is visible and has a width.
            DisplayStatus();
            if (ChartMode != klcmNone)
                FillChart();
            break;
        case pmcctiShowChartLegendToogle:
        case pmcctiShowChart3DToogle: {
            const TqvKLChartOption option = command == pmcctiShowChartLegendToogle ? klctShowLegend : klctShow3D;
            if (ChartOptions.contains(option))
                ChartOptions.exclude(option);
            else
                ChartOptions.include(option);
            DisplayStatus();
            if (ChartMode != klcmNone)
                FillChart();
            break;
        }
        default: break;
        }
    }
    // Saves after commands that change no setting too, so a new command that does change one needs
    // no saving of its own.
    WriteUserparams(QString(), 0);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
}

// Lets the user pick a project, assigns the call to it and its client, and opens the time entry
// with the call's times and employee. The assignment is stored before the time dialog opens and
// stays even if that dialog is cancelled, which is why the list is read again in either case. Pass
// a copy of the record, since Read at the end rebuilds the nodes.
void TqvKLTreeCTILog::AddTimestampFromCall(const TCTILogRec &call)
{
    TKLProjectPickerArgs args;
    args.owner = window();
    args.user_nr = call.creator_Nr;
    args.displayOptions = TKLPickerProjectDisplayOptions{dopFilterByClient};
    const bool picked = ProjectPickerOpener ? ProjectPickerOpener(args) : ShowProjectPicker(args);
    if (!picked || !IsGUIDSet(args.project_nr))
        return;
    // The picker may return a project without a client. The client is then looked up from the
    // project, so that call and time entry get a matching pair.
    const QString client_nr = IsGUIDSet(args.client_nr) ? args.client_nr : KLCallLogClientOfProject(args.project_nr);
    if (!KLCallLogAssignProject(call.ctilog_nr, client_nr, args.project_nr))
        return;
    TKLTimeAddPreset preset;
    preset.client_nr = client_nr;
    preset.project_nr = args.project_nr;
    preset.ctilog_nr = call.ctilog_nr;
    preset.itemDate = call.fromtime;
    preset.fromTime = call.fromtime;
    preset.tillTime = call.tilltime;
    preset.user_nr = call.creator_Nr;
    if (TimeAddOpener)
        TimeAddOpener(window(), preset);
    else
        ShowTimeAdd(window(), preset);
    Read(call.ctilog_nr);
}

void TqvKLTreeCTILog::EditComment(const QString &ctilog_nr)
{
    PVirtualNode node = FindNodeByNr(ctilog_nr);
    TCTILogRec *rec = Rec(node);
    if (!rec)
        return;
    // With the comment column visible the text is edited right in the cell, and the method returns
    // while the editor is still open. The cell has to be made current first. A CommentInput set by
    // the host takes precedence over editing in the cell.
    if (ColumnVisible(klcolclComment) && !CommentInput) {
        const QModelIndex index = IndexOfNode(node, klcolclComment);
        setCurrentIndex(index);
        edit(index);
        return;
    }
    QString text = rec->comment;
    const bool ok = CommentInput ? CommentInput(window(), text)
                                 : desktop::InputMRUTextDialog(window(), QStringLiteral("Kommentar eingeben"),
                                                               QStringLiteral("Kommentar"), text, QStringLiteral("ctilog"));
    if (!ok)
        return;
    // The database gets the whole text, the row only its first line: of a comment with the lines
    // "Rückruf" and "Montag", the cell shows "Rückruf". If storing fails, the row keeps its old
    // text.
    if (KLCallLogUpdateComment(ctilog_nr, text)) {
        rec->comment = rec->nodecomment = FirstLineOf(text);
        Model()->nodeChanged(node);
    }
}

// ---- the actions

bool TqvKLTreeCTILog::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(calllogrights::Create)) || HasOption(klopActionDisabledNew) || GetReadOnly())
        return false;
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    if (result)
        Read(guid_nr);
    return result;
}

// What editing means depends on the focused row. A call is dialled again, and since result stays
// false, no reread follows here. Another row opens the first of its keys that is set, in the order
// client, employee, contact, project. A host's handler replaces all of this.
bool TqvKLTreeCTILog::ExecuteActionEdit(const QString &guid_nr)
{
    if (!CheckEnabled(pmcctiEdit, guid_nr))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedCTILog_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (const TCTILogRec *rec = SelectedData()) {
        if (rec->nodetype == ntctiCall) {
            ExecutePopupmenuCommand(pmcctiMakeCall, key);
        } else if (IsGUIDSet(rec->client_Nr)) {
            result = openThroughHook(KLCallLogOpenClientHook(), "the client dialog", window(), rec->client_Nr);
        } else if (IsGUIDSet(rec->creator_Nr)) {
            result = openThroughHook(KLCallLogOpenUserHook(), "the employee dialog", window(), rec->creator_Nr);
        } else if (IsGUIDSet(rec->contact_Nr)) {
            QString contact_nr = rec->contact_Nr;
            result = ShowContactEdit(window(), contact_nr);
        } else if (IsGUIDSet(rec->Project_Nr)) {
            QString project_nr = rec->Project_Nr;
            result = OpenProjectEdit(window(), project_nr);
        }
    }
    if (result)
        Read(key);
    return result;
}

// A host's handler is followed by a reread, while the tree's own deletion takes the nodes out
// itself and needs none. Without a handler a focused group row deletes nothing. The group sums are
// worked out again in both cases.
bool TqvKLTreeCTILog::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(calllogrights::Delete)) || HasOption(klopActionDisabledDelete) || GetReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedCTILog_Nr() : guid_nr;
    bool result = false;
    if (OnActionDeleteClicked) {
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
    } else if (const TCTILogRec *rec = SelectedData(); rec && rec->nodetype == ntctiCall) {
        result = DeleteSelected(true);
    }
    RecalcGroupSum();
    return result;
}

bool TqvKLTreeCTILog::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    if (!CheckEnabled(pmcctiPrint))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedCTILog_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeCTILog::DeleteSelected(bool ask) { return DeleteByNr(SelectedCTILog_Nr(), ask); }

// Deletes the selected calls, or the call given if nothing is selected, and asks one question for
// all of them. The given call must be in the tree, even when a selection exists, because the
// question is built from it.
bool TqvKLTreeCTILog::DeleteByNr(const QString &ctilog_nr, bool ask)
{
    const TCTILogRec *focused = FindByNr(ctilog_nr);
    if (!focused)
        return false;
    const std::vector<PVirtualNode> selected = SelectedNodes();
    const int count = int(selected.size());
    if (ask && !AskYesNoQuestion(window(), KLCallLogDeleteQuestion(*focused, count), QStringLiteral("Anruf löschen"),
                                 TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrYes)) {
        RecalcGroupSum();
        viewport()->update();
        return false;
    }
    StartLoadingProgress();
    bool result = false;
    PVirtualNode next = nullptr;
    const TCTILogRec *single = selected.empty() ? focused : nullptr;
    // All keys are collected before the first deletion, because removing nodes would make the node
    // pointers in the selection invalid. Selected group rows are skipped, so selecting a group
    // does not delete the calls under it.
    std::vector<QString> keys;
    if (single)
        keys.push_back(single->ctilog_nr);
    for (PVirtualNode node : selected)
        if (const TCTILogRec *rec = Rec(node); rec && rec->nodetype == ntctiCall)
            keys.push_back(rec->ctilog_nr);
    for (const QString &key : keys) {
        PVirtualNode node = FindNodeByNr(key);
        result = DeleteByNrInDB(key);
        if (result && node) {
            // The sibling has to be fetched before the node goes. Later deletions replace it, so
            // after the loop it stands for the row behind the last call removed and never for a
            // deleted one. It is null if that call was the last under its parent, and the focus is
            // then not moved here.
            next = GetNextSibling(node);
            DeleteNodeAndFocusNext(node, false);
        }
    }
    if (next) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    StopLoadingProgress();
    RecalcGroupSum();
    DisplayStatus();
    viewport()->update();
    return result;
}

bool TqvKLTreeCTILog::DeleteByNrInDB(const QString &guid_nr) { return KLCallLogDeleteInDB(guid_nr); }

// ---- keys

void TqvKLTreeCTILog::keyReleaseEvent(QKeyEvent *event)
{
    // While a cell is being edited F2 is left to the base class, so the command does not start a
    // second edit.
    if (event->key() == Qt::Key_F2 && state() != QAbstractItemView::EditingState && FocusedNode()) {
        ExecutePopupmenuCommand(pmcctiEditComment);
        event->accept();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_P) {
        if (!GetReadOnly() && CheckEnabled(pmcctiPrint))
            ExecutePopupmenuCommand(pmcctiPrint);
        event->accept();
        return;
    }
    // The copy has already happened on the key press. The release is swallowed here so the base
    // class does not act on it as well.
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C) {
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

void TqvKLTreeCTILog::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_C
        && state() != QAbstractItemView::EditingState) {
        // Copies the comment line of the focused row only, even if several rows are selected. An
        // empty comment leaves the clipboard as it was, and a cell being edited keeps its own copy
        // function.
        if (const TCTILogRec *rec = SelectedData(); rec && !rec->nodecomment.isEmpty())
            if (QClipboard *clipboard = QApplication::clipboard())
                clipboard->setText(rec->nodecomment);
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

// ---- the chart

void TqvKLTreeCTILog::FillChart()
{
    if (!m_chart)
        return;
    m_chart->BeginUpdate();
    m_chart->SetTitle(QString());
    m_chart->ClearSeries();
    if (ChartMode == klcmShowMoney && KLHasRight(QString::fromUtf16(calllogrights::PricesVisible))) {
        m_chart->SetSeriesCaption(QStringLiteral("Preis"));
        m_chart->SetValueFormat(QStringLiteral("%0.2m"));
    } else {
        m_chart->SetSeriesCaption(QStringLiteral("Zeit benötigt"));
        m_chart->SetValueFormat(QStringLiteral("%0.2fh"));
    }
    // Walks the top level only, so nested rows are not counted on top of their group. Durations
    // are in minutes and shown in hours: 90 becomes 1.5, displayed as 1.50h. Groups with no
    // duration get no slice, and a list without grouping leaves the chart empty.
    if (View.GroupBy != klgbctiNone)
        for (PVirtualNode node = GetFirst(); node; node = GetNextSibling(node))
            if (const TCTILogRec *rec = Rec(node); rec && rec->nodetype == ntctiMastergroup && rec->duration > 0)
                m_chart->AddChartValue(rec->duration / 60.0, rec->groupbytext, TColor(0));
    m_chart->StripChartValues(2, 10);
    m_chart->SortChartValues(20);
    m_chart->SetColors();
    // Works on a copy, so hiding the legend of an empty chart does not change the user's stored
    // option.
    TqvKLChartOptions options = ChartOptions;
    if (m_chart->Values().Items().empty()) {
        m_chart->SetSeriesCaption(QString());
        options.exclude(klctShowLegend);
    }
    m_chart->SetStyle(options);
    m_chart->EndUpdate();
    // a chart not laid out yet would take its first small size for good
    if (m_chart->isVisible() && m_chart->width() > 0)
        m_chart->Displaystatus();
}

// ---- the printed list

bool TqvKLTreeCTILog::BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options, QString *error)
{
    TKLCallLogStatement statement{SQL_data, SQL_params};
    statement.sql = KLDBSetOrderBy(statement.sql, GetSQLSortOrder());
    // One selected row is just the usual focus and prints the whole list. From two on the report
    // is limited to the selected calls, and group rows add no keys of their own.
    if (SelectedNodes().size() > 1) {
        QStringList keys;
        for (PVirtualNode node : SelectedNodes())
            if (const TCTILogRec *rec = Rec(node); rec && rec->nodetype == ntctiCall)
                keys << rec->ctilog_nr;
        statement = KLCallLogRestrictToCalls(statement, keys);
    }
    auto rows = std::make_shared<report::TKLQueryDataSet>(QString::fromUtf16(KLReportDataSetName), statement.sql);
    rows->SetParameters(statement.params);
    if (!rows->Open(nullptr, error))
        return false;
    TKLTreeListReport list;
    list.options = options;
    list.rows = rows;
    list.columnHeaderHeightCm = 1.1;
    list.columnHeaderScaled = true;
    list.subtotalCaption = QStringLiteral("Summe:");
    list.totalCaption = QStringLiteral("Gesamt:");
    list.subtotalCaptionName = QStringLiteral("memoGFBackground");
    list.totalCaptionName = QStringLiteral("memFooterLeft");
    // Pairs of position and column sort by position, so the print follows the order on screen. If
    // column 4 has been dragged to position 0 and column 2 stands at position 1, shown becomes 4,
    // 2.
    std::vector<std::pair<int, int>> byPosition;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            byPosition.emplace_back(ColumnPosition(c), c);
    std::sort(byPosition.begin(), byPosition.end());
    QList<int> shown;
    for (const auto &p : byPosition)
        shown << p.second;
    for (const TKLCallLogPrintColumn &p : KLCallLogPrintColumns(shown, View.GroupBy)) {
        TKLTreeReportColumn col;
        col.caption = p.caption;
        col.widthCm = p.widthCm;
        col.expression = p.expression;
        col.displayFormat = p.displayFormat;
        col.hAlign = p.rightAligned ? report::TKLHAlign::Right : report::TKLHAlign::Left;
        col.mainText = p.mainText;
        col.name = p.name;
        if (p.duration)
            col.sumText = KLCallLogPrintDurationSum();
        list.columns << col;
    }
    if (list.columns.isEmpty()) {
        if (error)
            *error = QStringLiteral("Keine Spalte zum Drucken sichtbar.");
        return false;
    }
    const TKLCallLogPrintGroup group = KLCallLogPrintGroupOf(View.GroupBy);
    list.groupCondition = group.condition;
    list.groupCaption = group.caption;
    // the names the header repeats
    QString project_nr = KLCallLogMasterSet(View.MasterProject_Nr) ? View.MasterProject_Nr
                         : KLCallLogMasterSet(View.MasterParentProject_Nr) ? View.MasterParentProject_Nr
                                                                             : QString();
    QString client_nr = KLCallLogMasterSet(View.MasterClient_Nr) ? View.MasterClient_Nr : QString();
    if (!project_nr.isEmpty()) {
        list.header.project = KLGetProjectname(project_nr);
        // A list opened for a project alone still names the client in its header, looked up from
        // the project.
        if (client_nr.isEmpty())
            client_nr = KLCallLogClientOfProject(project_nr);
    }
    if (!client_nr.isEmpty())
        list.header.client = KLGetClientname(client_nr, true);
    if (!View.FilterUser_Nr.isEmpty())
        list.header.employee = KLGetUsername(View.FilterUser_Nr);
    if (View.FilterState != klclfsAll)
        list.header.filter = KLGetCallTypeStringPast(View.FilterState == klclfsIncoming ? 0 : 1);
    list.fileNameParts = {list.header.client, list.header.project, list.header.employee};
    // Empty parts are removed so that the file name has no gaps for names that are not set.
    list.fileNameParts.removeAll(QString());
    return KLBuildTreeListReport(engine, list, error);
}

bool TqvKLTreeCTILog::Print(const QString &, bool)
{
    // An empty statement means nothing has been read yet, so there is nothing to print.
    if (SQL_data.isEmpty()) {
        CheckReportDataset(nullptr);
        return false;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    TKLReportOptions options = KLCallLogReportOptions(sys ? sys->Printtemplate : QString(),
                                                      ColumnVisible(klcolclProjectname));
    // One set bound is enough, since 0 stands for an open side. With both at 0 the options keep
    // the range they came with.
    if (View.FilterDateFrom > 0 || View.FilterDateTill > 0) {
        options.daterangestart = View.FilterDateFrom;
        options.daterangeend = View.FilterDateTill;
    }
    const QString reportname = QStringLiteral("ctilog");
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    report::TKLReport report;
    // The engine works on report, so report is declared first and therefore outlives it.
    report::TKLReportEngine engine(report);
    QString error;
    TKLPrintOptions print;
    {
        const WaitCursorScope wait;
        if (!BuildPrintReport(engine, options, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
        KLTranslateReportBusinessTerms(&report);
    }
    print.reporttitle = options.reporttitle;
    if (KLCallLogMasterSet(View.MasterClient_Nr))
        print.client_nr = View.MasterClient_Nr;
    // Falls back to the parent project, which may itself be unset, so the key is tested again
    // before its name is looked up for the file name.
    print.project_nr = KLCallLogMasterSet(View.MasterProject_Nr) ? View.MasterProject_Nr : View.MasterParentProject_Nr;
    print.FileName = KLCallLogPrintFileName(
        KLCallLogMasterSet(View.MasterClient_Nr) ? KLGetClientname(View.MasterClient_Nr, false) : QString(),
        KLCallLogMasterSet(print.project_nr) ? KLGetProjectname(print.project_nr) : QString(),
        View.FilterUser_Nr.isEmpty() ? QString() : KLGetUsername(View.FilterUser_Nr),
        GetDateRangeDisplayText(true, options.daterangedisplaymode, true, View.FilterDateFrom, View.FilterDateTill));
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

} // namespace kl
