// The commands of the client list: the look the command rules take, the
// toolbars made from the headless button table, their state after every
// change, the context menu and the drop-down menus made from the menus held
// as data, the search field, the dispatcher, deleting, the value choices and
// the printed list. A command runs only when its rule allows it at that
// moment; a command whose dialog another part of the desktop fills in
// (clientstreeopeners.h) does nothing while its slot is empty and says so in
// the log, once per command.
#include "clientstree.h"

#include "clientdelete.h"
#include "clientimportcontactsdialog.h"
#include "clientimportcsvdialog.h"
#include "clientoutputdesktop.h"
#include "clientprint.h"
#include "clientselections.h"
#include "clientstreeopeners.h"
#include "clientsviewsettings.h"

#include "kl_clientrecordsdesktop.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_reminderdialog.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportrows.h"
#include "klcurrentuser.h"
#include "klfuncscti.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_controlstate.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QToolBar>

namespace kl {

Q_DECLARE_LOGGING_CATEGORY(klClientsTreeLog)

namespace {

// Guards the casts from int to TqvKLTreeClientsPopupmenuCommand below. A tag outside the range is
// no client command: the click handlers pass it to the base class, and the status loop leaves its
// button alone.
bool isClientCommand(int tag)
{
    return tag >= 0 && tag < EnumCount<TqvKLTreeClientsPopupmenuCommand>;
}

// The drop-down command a button opens with: the button's own tag.
bool opensDropdown(TqvKLTreeClientsPopupmenuCommand command)
{
    // The two selection menus (pmcclClientSelectionLoadOpenPopupMenu and its Add counterpart) are
    // not listed here; the switch in ExecutePopupmenuCommand opens them itself.
    switch (command) {
    case pmcclOptionsOpenPopupMenu:
    case pmcclGroupByOpenPopupmenu:
    case pmcclFilterCurrencyOpenPopupMenu:
    case pmcclFilterStatusOpenPopupmenu:
    case pmcclFilterDateOpenPopupmenu:
    case pmcclWriteInvoiceOpenPopupMenu:
    case pmcclWriteQuoteOpenPopupMenu:
    case pmcclImportExportOpenPopupmenu: return true;
    default: return false;
    }
}

// CreateToolbar and DisplayToolbarStatus both build the button table from this input, so the
// separators looked up later are those of the same layout rules that created the buttons.
TKLClientToolbarLayoutInput layoutInput(const TqvKLTreeClients &tree, QToolBar *main, QToolBar *filter,
                                        QToolBar *views, const TKLClientTreeLook &look)
{
    TKLClientToolbarLayoutInput in;
    in.showButtonHelp = tree.HasOption(klopShowButtonHelp);
    in.showButtonRefresh = tree.HasOption(klopShowButtonRefresh);
    // A missing toolbar counts as the main one, because its buttons are then placed there.
    in.viewsToolbarIsMain = !views || views == main;
    in.filterToolbarIsMain = !filter || filter == main;
    in.seeWithoutProjectsRight = look.holds(clienttreerights::SeeWithoutProjects);
    return in;
}

} // namespace

// ---- the look and the rules

TKLClientTreeLook TqvKLTreeClients::Look() const
{
    // Takes a snapshot of what the command rules need. A filled LookFiller replaces the session as
    // the source of the first part; the fields set after it come from the tree and overwrite
    // whatever the filler put there. The snapshot goes stale with the next change to rows, checks
    // or focus, so take a new one for each decision.
    TKLClientTreeLook l;
    if (LookFiller)
        LookFiller(l);
    else
        KLFillClientTreeLookFromSession(l);
    l.filter = StatementFilter();
    l.treeOptions = Options();
    l.readOnly = GetReadOnly();
    l.controlChainEnabled = IsControlChainEnabled(this);
    l.hasStatement = !m_lastStatement.sql.isEmpty();
    l.rowCount = Count();
    l.checkedCount = 0;
    // Walks the rows and counts checked client rows; a checked group row does not count.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TClientRec *rec = Rec(node); rec && rec->Nodetype == ntclClient && node->checkState == csCheckedNormal)
            ++l.checkedCount;
    l.someExpanded = AreNodesExpanded();
    l.rootHasChildren = RootNodesHaveChildren();
    l.nodeCount = TotalCount();
    // The function holds a plain pointer to this tree and asks it at call time, so a look must not
    // be kept longer than the tree lives.
    l.baseAllows = [this](int tag) { return IsButtonAllowed(tag); };
    // Without a record under the focus, l.focused keeps the value it had before.
    if (const TClientRec *rec = Rec(FocusedNode()))
        l.focused = *rec;
    return l;
}

bool TqvKLTreeClients::CheckEnabled(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr) const
{
    // Each call builds a new look and so walks the rows. To test many commands at once, take one
    // Look() and call KLClientTreeCheckEnabled directly, as DisplayToolbarStatus does.
    return KLClientTreeCheckEnabled(command, client_nr, Look());
}

bool TqvKLTreeClients::CheckVisible(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr) const
{
    return KLClientTreeCheckVisible(command, client_nr, Look());
}

TKLClientMenuContext TqvKLTreeClients::MenuContext() const
{
    // Collects what the menu builders read, anew each time a menu opens, so entries follow the
    // current rows, selection and rights.
    TKLClientMenuContext c;
    c.look = Look();
    c.popupColumn = PopupmenuColumn;
    QToolBar *main = Toolbar();
    // With no toolbar at all, captions count as shown.
    c.toolbarShowsCaptions = !main || KLToolbarShowsCaptions(main);
    const TKLClientsSession session = Session();
    c.workgroupModeSetting = session.workgroupMode == klwmMultiWorkgroup || session.workgroupMode == klwmSingleworkgroup;
    c.userfieldCaptions = m_userfieldCaptions;
    c.selectedCount = SelectedClientsCount();
    KLSetClientMenuReaders(c);
    return c;
}

// ---- toolbars and status

void TqvKLTreeClients::CreateToolbar()
{
    // The base class has to run first, since Toolbar() is asked for its result right after.
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = GetToolbarFilter(false);
    if (!filter)
        filter = main;
    QToolBar *views = GetToolbarViews(false);
    const TKLClientTreeLook look = Look();
    const auto popup = [this](QObject *sender) { ToolbarMenuPopup(sender); };
    for (const TKLClientToolbutton &b : KLClientToolbuttons(layoutInput(*this, main, filter, views, look), look)) {
        // A button of the views side falls back to the main toolbar when there is no views
        // toolbar. The filter side needs no such test, as filter already points to main in that
        // case.
        QToolBar *bar = b.side == TKLClientToolbarSide::Filter ? filter
                        : b.side == TKLClientToolbarSide::Views && views ? views
                                                                         : main;
        // A button that is not visible now is still created and merely hidden, so that
        // DisplayToolbarStatus can show it later through its tag without rebuilding the toolbar.
        if (TToolbuttonExtended *button = AddTableToolbutton(bar, b.kind, b.caption, b.tag, b.image, b.hint, popup);
            button && !b.visible)
            button->setVisible(false);
    }
    DisplayStatus();
}

void TqvKLTreeClients::ToolbarMenuPopup(QObject *sender)
{
    // Runs when a button's drop-down menu opens. SharedToolbarMenuPopup gets the first chance and
    // returns true when it has dealt with the menu; otherwise ClearMenu empties and refills it.
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmcclPrint)))
        return;
    ClearMenu(menu);
}

void TqvKLTreeClients::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // Before initialization and during a read the toolbar keeps its last state, since Look()
    // counts and walks rows that are still changing then.
    if (!IsInitialized() || IsReading)
        return;
    DisplayToolbarStatus();
}

void TqvKLTreeClients::DisplayToolbarStatus()
{
    QToolBar *main = Toolbar();
    // Without buttons on the main toolbar there is nothing to update, and the look with its walk
    // over the rows is spared.
    if (!main || KLToolbarButtons(main).empty())
        return;
    QToolBar *filter = GetToolbarFilter(false);
    if (!filter)
        filter = main;
    // one look for every button: the rules of all commands see the same moment
    const TKLClientTreeLook look = Look();
    for (QToolBar *bar : {main, filter}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (isClientCommand(b->Tag)) {
                // The empty key names no client: the rule judges by what the look holds, such as
                // the focused record and the number of checked rows.
                b->setEnabled(KLClientTreeCheckEnabled(TqvKLTreeClientsPopupmenuCommand(b->Tag), QString(), look));
                SetToolbuttonVisibleByTag(bar, b->Tag, KLClientTreeButtonVisible(b->Tag, look));
            }
        // When the filter buttons sit on the main toolbar, both list entries are the same bar, and
        // one pass is enough.
        if (filter == main)
            break;
    }
    const TKLClientCellContext &cells = CellContext();
    // A symbol is looked up for a currency number above 0 and if the cell context has a lookup
    // function; otherwise the caption is made with an empty symbol.
    const QString symbol =
        View.FilterCurrency > 0 && cells.currencySymbol ? cells.currencySymbol(View.FilterCurrency) : QString();
    SetToolbuttonCaption(filter, pmcclFilterCurrencyOpenPopupMenu,
                         KLClientCurrencyButtonCaption(View.FilterCurrency, symbol),
                         QStringLiteral("Filter auf Währung"));
    SetToolbuttonCaption(filter, pmcclGroupByOpenPopupmenu, KLClientGroupByButtonCaption(View.GroupBy, GroupByText()),
                         QStringLiteral("Gruppierung ändern"));
    for (const TKLClientButtonImage &b : KLClientFilterButtonImages(View, View.GroupBy))
        SetToolbuttonImageIndex(filter, b.tag, b.image);
    // the named separators only with a button of their group
    QToolBar *views = GetToolbarViews(false);
    // The table is built again because it tells which tags each separator belongs to. This step
    // must follow the loop over the buttons, whose visibility decides whether a separator has a
    // neighbour to divide.
    for (const TKLClientToolbutton &b : KLClientToolbuttons(layoutInput(*this, main, filter, views, look), look)) {
        // Plain separators have an empty shownWith list and are left to TidyToolbarSeparators.
        if (b.kind != TKLTreeButtonKind::Separator || b.shownWith.empty())
            continue;
        QToolBar *bar = b.side == TKLClientToolbarSide::Filter ? filter : main;
        // The caption of a separator serves as the name by which it is found on the bar.
        SetSeparatorVisibleForTags(bar, b.caption, QList<int>(b.shownWith.begin(), b.shownWith.end()));
    }
    // Tidying comes after the buttons and named separators have their visibility; done earlier, it
    // would judge by the previous state.
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
}

void TqvKLTreeClients::ToolbuttonClick(QObject *Sender)
{
    // A sender that is no extended button, or whose tag is no client command, goes to the base
    // class, which has commands of its own.
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isClientCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    // toolbar buttons pass no data
    ExecutePopupmenuCommand(TqvKLTreeClientsPopupmenuCommand(button->Tag));
}

// ---- menus

void TqvKLTreeClients::FillMenuFromData(QMenu *menu, const TKLTreeMenu &items)
{
    // The items join what the menu already holds, for example the entries the base class put there
    // in PopupmenuPopup. Separators can meet where the two parts join, so duplicates are removed
    // afterwards.
    KLAddTreeMenuItems(*this, menu, nullptr, items);
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeClients::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    FillMenuFromData(menu, KLClientTreePopupMenu(MenuContext()));
}

void TqvKLTreeClients::ClearMenu(QMenu *menu)
{
    // Despite its name this also refills: for a toolbar button's drop-down the base class runs
    // first, then the entries for that button's tag are added. The order matters, because clearing
    // afterwards would take the new entries away. Any other menu gets the base class's treatment
    // alone.
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    FillMenuFromData(menu, KLClientTreeDropdownMenu(dropdown->Tag, MenuContext()));
}

void TqvKLTreeClients::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isClientCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    // The entry passes no client key, so the dispatcher takes the selected client. Its value
    // travels in String1: an entry of pmcclFilterCurrency with String1 "2" ends up setting
    // View.FilterCurrency to 2.
    ExecutePopupmenuCommand(TqvKLTreeClientsPopupmenuCommand(item->Tag), QString(), item->String1);
}

// ---- the search field

void TqvKLTreeClients::AttachSearchField(TKLSearchEdit *edit)
{
    // A null field is passed on too, which lets a caller detach the search field; the setup below
    // is then skipped.
    SetSearchField(edit);
    if (!edit)
        return;
    // the words reach the server as bound values: braces and brackets are searched as typed
    edit->SetAntiSQLInjection(false);
    edit->SetEmptyText(QStringLiteral("Kunden suchen"));
    // The handler is stored in the field but refers to it through a QPointer, which turns null
    // once the field is destroyed. The tree is captured as a plain pointer and has to live as long
    // as the handler can be called.
    QPointer<TKLSearchEdit> field(edit);
    edit->OnButtonClick = [this, field](QObject *) {
        if (!field)
            return;
        // Clicking with an empty field stores an empty filter text and reads the list again, which
        // ends the search.
        View.FilterText = field->Searchtext().trimmed();
        Read();
    };
}

// ---- the actions

bool TqvKLTreeClients::ExecuteActionNew(QString &guid_nr)
{
    // Returns true when the host's handler asked for a reread, not merely because it ran. The key
    // is cleared first, so the caller sees an empty one unless the handler fills it in.
    if (!CheckEnabled(pmcclNew))
        return false;
    guid_nr.clear();
    bool reread = false;
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, reread);
    } else {
        RunDefaultCommand(pmcclNew);
        return false;
    }
    if (reread)
        Read(guid_nr);
    return reread;
}

bool TqvKLTreeClients::ExecuteActionEdit(const QString &guid_nr)
{
    // An empty key means the selected client. The host's handler comes first, then
    // ClientEditOpener; with neither, one log line is written for this tree and the command
    // returns false.
    QString key = guid_nr.isEmpty() ? SelectedClient_Nr() : guid_nr;
    if (!CheckEnabled(pmcclEdit, key))
        return false;
    bool reread = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, reread);
    } else if (ClientEditOpener) {
        reread = ClientEditOpener(window(), key);
    } else {
        if (!m_editOpenerLogged)
            qCInfo(klClientsTreeLog) << "no client dialog to open" << key << "(the edit opener is empty)";
        m_editOpenerLogged = true;
        return false;
    }
    // After an edit the one client goes through AddClientEntry, where ExecuteActionNew reads the
    // whole list.
    if (reread)
        AddClientEntry(key, true, false, true);
    return reread;
}

bool TqvKLTreeClients::ExecuteActionPrint(const QString &guid_nr, const QString &data)
{
    Q_UNUSED(data);
    if (!CheckEnabled(pmcclPrint, guid_nr))
        return false;
    return PrintThroughHost(guid_nr);
}

bool TqvKLTreeClients::ExecuteActionDelete(const QString &guid_nr)
{
    QString key = guid_nr.isEmpty() ? SelectedClient_Nr() : guid_nr;
    if (!CheckEnabled(pmcclDelete, key))
        return false;
    // Without a handler the tree deletes by itself, asks first, and DeleteByNr takes the rows out,
    // so no reread follows. A handler's deletion is unknown to the tree, hence the full read when
    // it sets reread.
    if (!OnActionDeleteClicked)
        return DeleteByNr(key, true);
    bool reread = false;
    OnActionDeleteClicked(this, key, reread);
    if (reread)
        Read();
    return reread;
}

bool TqvKLTreeClients::OpenHook(TqvKLTreeClientsPopupmenuCommand command, const std::function<bool()> &open,
                                bool filled)
{
    // The open function is a lambda around the slot and never empty itself, so the caller says
    // separately whether the slot behind it is filled. Calling through an empty slot must be
    // avoided here.
    if (!filled) {
        RunDefaultCommand(command);
        return false;
    }
    return open();
}

void TqvKLTreeClients::RunDefaultCommand(TqvKLTreeClientsPopupmenuCommand command)
{
    // The set belongs to this tree, so a command is logged once for each tree object.
    if (m_loggedCommands.contains(int(command)))
        return;
    m_loggedCommands.insert(int(command));
    qCInfo(klClientsTreeLog) << "client list command" << int(command) << "has no dialog to open (its slot is empty)";
}

// ---- the dispatcher

bool TqvKLTreeClients::ExecutePopupmenuCommand(TqvKLTreeClientsPopupmenuCommand command, const QString &client_nr,
                                               const QString &data)
{
    // The order is fixed: settle the key, offer the command to the host, ask the rule, run it,
    // then announce, store the settings and reread. Cases below set reread instead of calling Read
    // themselves, so the list is read once, after the new settings are stored.
    QString key = client_nr.isEmpty() ? SelectedClient_Nr() : client_nr;
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        // A command the host has handled skips everything below, including the rule, the stored
        // settings, the reread and OnAfterExecuteCommand.
        if (handled)
            return true;
    }
    // the rule is asked again now, with the key the command runs on
    if (!KLClientTreeCheckEnabled(command, key, Look()))
        return false;
    bool reread = false;
    bool result = true;
    // the check marks set all at once, without the handling of each
    const auto quietly = [this](const std::function<void()> &step) {
        // The former value is restored rather than false, so that a caller which had already
        // silenced events keeps them silenced.
        const bool saved = NoEvents;
        NoEvents = true;
        step();
        NoEvents = saved;
    };
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    TqvKLTreeClientsGroupBy groupBy = klgbclNone;
    // The two lookups, for date and grouping, turn a command into its filter value and return
    // false for commands that are not theirs; such commands move on to the next branch.
    const bool dateCommand = KLClientFilterDateOfCommand(command, filterDate);
    if (dateCommand) {
        if (filterDate == klfdDateUserdefined) {
            // A date not set yet is proposed as today: with FilterDateFrom at 0 and a stored
            // FilterDateTill, the dialog starts with today and the stored date. If the user
            // cancels, the method returns before View is touched, and neither signals nor settings
            // are written.
            TDateTime from = View.FilterDateFrom > 0 ? View.FilterDateFrom : Today();
            TDateTime till = View.FilterDateTill > 0 ? View.FilterDateTill : Today();
            if (!AskDateRange(from, till))
                return false;
            View.FilterDate = klfdDateUserdefined;
            View.FilterDateFrom = from;
            View.FilterDateTill = till;
        } else {
            SetFilterDate(filterDate);
        }
        reread = true;
    } else if (KLClientGroupByOfCommand(command, data.toInt(), groupBy)) {
        SetGroupBy(groupBy);
        reread = true;
    } else if (opensDropdown(command)) {
        // The flag is true for the options, grouping, currency, status and date menus, and false
        // for invoice, quote and import/export.
        OpenToolbarButtonMenu(int(command), command != pmcclWriteInvoiceOpenPopupMenu
                                                && command != pmcclWriteQuoteOpenPopupMenu
                                                && command != pmcclImportExportOpenPopupmenu);
    } else {
        switch (command) {
        case pmcclNew: {
            QString created;
            // The new key is not needed here: ExecuteActionNew has already reread the list with
            // it, and reread stays false to avoid a second read.
            result = ExecuteActionNew(created);
            break;
        }
        case pmcclEdit: result = ExecuteActionEdit(key); break;
        case pmcclPrint: result = ExecuteActionPrint(key, data); break;
        case pmcclRefresh: reread = true; break;
        case pmcclCollapseAll:
            FullCollapse();
            // Expanding and collapsing change someExpanded in the look, so the toolbar state has
            // to be renewed.
            DisplayStatus();
            break;
        case pmcclExpandAll:
            FullExpand();
            DisplayStatus();
            break;
        case pmcclClientSelectionLoadOpenPopupMenu:
        case pmcclClientSelectionAddOpenPopupMenu: OpenToolbarButtonMenu(int(command), false); break;
        case pmcclClientSelectionSave: {
            const QString saved = ClientSelectionSave();
            // An empty key means that nothing was saved, and the command then reports false.
            result = !saved.isEmpty();
            DisplayStatus();
            break;
        }
        case pmcclClientSelectionLoad:
            SetClientSelection_Nr(data);
            DisplayStatus();
            Q_EMIT OnSelectionChanged();
            break;
        case pmcclClientSelectionDelete:
            result = ClientSelectionDelete(data);
            DisplayStatus();
            break;
        case pmcclClientSelectionClear:
            ClientSelectionClear();
            DisplayStatus();
            break;
        case pmcclClientSelectionAdd: result = KLClientSelectionAdd(data, key); break;
        case pmcclCheckAll:
            // One status update and one signal follow for the whole list instead of one for each
            // row.
            quietly([this] { CheckAll(); });
            DisplayStatus();
            Q_EMIT OnSelectionChanged();
            break;
        case pmcclUnCheckAll:
            quietly([this] { UncheckAll(); });
            DisplayStatus();
            Q_EMIT OnSelectionChanged();
            break;
        case pmcclToggleView:
        case pmcclShowOnMap:
        case pmcclClientSelectionRemove:
            // the host handles them before the command runs
            break;
        case pmcclDelete: result = ExecuteActionDelete(key); break;
        case pmcclWriteNote: {
            const TKLClientNoteOpener open = KLClientNoteOpenerHook().get();
            result = OpenHook(command, [&] { return open(window(), key); }, bool(open));
            break;
        }
        case pmcclPhoneCall: {
            // the entry's number and contact, for the focused row's client
            const QString number = data.section(u';', 0, 0).trimmed();
            // The data has the form "number;contact". "123;A;B" gives the number "123" and the
            // contact "A;B", since the second part runs to the end of the text. An empty number
            // makes no call and returns false. Of the client key, just the part before the first
            // semicolon is used.
            const QString contact = data.section(u';', 1);
            result = !number.isEmpty();
            if (result)
                CTIMakeCall(window(), key.section(u';', 0, 0), contact, false, number);
            break;
        }
        case pmcclWriteEmail:
            result = !data.isEmpty() && KLOpenWithShell(window(), QStringLiteral("mailto:") + data, QString());
            break;
        case pmcclSendStatusReportByEmail: result = SendEmailReport(); break;
        case pmcclWriteInvoice:
        case pmcclWriteInvoiceOpenProjectItems:
        case pmcclWriteInvoiceDateRange: {
            // Three commands share one opener and differ in its last two flags: the plain invoice
            // passes false and false, the date range true and false, the open project items false
            // and true.
            const TKLClientInvoiceOpener open = KLClientInvoiceOpenerHook().get();
            result = OpenHook(command, [&] {
                QString invoice_nr;
                return open(window(), invoice_nr, key, command == pmcclWriteInvoiceDateRange,
                            command == pmcclWriteInvoiceOpenProjectItems);
            }, bool(open));
            break;
        }
        case pmcclWriteQuote: {
            const TKLClientQuoteOpener open = KLClientQuoteOpenerHook().get();
            result = OpenHook(command, [&] {
                QString quote_nr;
                return open(window(), quote_nr, key);
            }, bool(open));
            break;
        }
        case pmcclWriteInvoiceFromTemplate:
        case pmcclWriteQuoteFromTemplate: {
            const TKLClientFromTemplateOpener open = command == pmcclWriteInvoiceFromTemplate
                                                         ? KLClientInvoiceFromTemplateHook().get()
                                                         : KLClientQuoteFromTemplateHook().get();
            result = OpenHook(command, [&] { return open(window(), key); }, bool(open));
            // The list is read again only if the opener reported success; an empty slot gives
            // false and so no read.
            reread = result;
            break;
        }
        // The three imports reread the list only after success; for vCards that means a count
        // above 0.
        case pmcclImportCSV: reread = result = ShowClientsImportCSV(window()); break;
        case pmcclImportOutlook: reread = result = ShowClientsImportOutlook(window()); break;
        case pmcclImportVCF: reread = result = KLImportVCardFiles(window()) > 0; break;
        case pmcclSetMaincontact: result = SetMainContactForSelectedItems(data); break;
        case pmcclSetMainWorkgroup: result = SetMainWorkgroupForSelectedItems(data); break;
        case pmcclReminderAdd: {
            QString reminder_nr;
            result = ShowReminderEdit(window(), reminder_nr, SelectedObjecttext(), QString(), TDateTime(),
                                      KLCurrentUserNr(), key, QStringLiteral("clients"));
            break;
        }
        // Opens nothing itself: it sends a change notice with the client's key, and the result
        // stays true whoever reacts to it.
        case pmcclQuickstartProject: KLItemChanged(klitQuickStartProject, klicsNone, key); break;
        case pmcclOptionsSetShowAllClients:
            View.FilterProjectAssignments = klfsasAll;
            reread = true;
            break;
        case pmcclOptionsSetShowOnlyClientsWithOwnProjects:
            View.FilterProjectAssignments = klfsasProjectsAssignedOwn;
            reread = true;
            break;
        case pmcclOptionsSetShowOnlyClientsWithProjects:
            View.FilterProjectAssignments = klfsasProjectsAssigned;
            reread = true;
            break;
        case pmcclFilterCurrency:
            // Empty data resets the currency to 0, for which DisplayToolbarStatus looks up no
            // symbol.
            View.FilterCurrency = data.isEmpty() ? 0 : data.toInt();
            reread = true;
            break;
        case pmcclFilterState:
            SetFilterStateNumber(data.isEmpty() ? 0 : data.toInt());
            reread = true;
            break;
        case pmcclExportToCSV:
        case pmcclExportToXML:
        case pmcclExportToExcel: {
            const TKLExportmode mode = command == pmcclExportToCSV ? exCSV
                                       : command == pmcclExportToXML ? exXML
                                                                    : exExcel;
            // The export works with the text and bound values of the last statement read. A filter
            // changed in View without a reread therefore has no effect on the exported rows.
            result = KLClientExportAndOpen(window(), mode, m_lastStatement.sql, m_lastStatement.params, TreeGUID());
            break;
        }
        case pmcclEmailVerteiler:
            result = KLClientEmailDistributionToClipboard(window(), View.FilterGUIDS);
            break;
        default:
            // A command without a case is logged and reports false, yet still passes through the
            // common end below.
            RunDefaultCommand(command);
            result = false;
            break;
        }
    }
    // Sent after View holds the new dates but before the list is read with them.
    if (dateCommand)
        Q_EMIT OnFilterDateChanged();
    // Runs for each command that gets this far, even if it failed or changed no setting, and
    // before Read.
    WriteUserparams(QString(), 0);
    if (reread)
        Read(key);
    // Listeners are told of failed commands as well, as the result is not passed on. They hear
    // nothing when the method returned early: handled by the host, not allowed, or the date dialog
    // cancelled.
    Q_EMIT OnAfterExecuteCommand(int(command), key);
    return result;
}

// ---- deleting

bool TqvKLTreeClients::DeleteByNrInDB(const QString &guid_nr)
{
    return KLClientDeleteInDB(guid_nr);
}

bool TqvKLTreeClients::DeleteByNr(const QString &client_nr, bool ask)
{
    // The rule is checked here too, because this method can be called without passing through
    // ExecuteActionDelete.
    if (!CheckEnabled(pmcclDelete, client_nr))
        return false;
    PVirtualNode keyNode = FindByNr(client_nr);
    if (!keyNode)
        return false;
    QList<TKLClientDeleteRow> rows;
    QSet<QString> taken;
    // Takes client rows and skips group rows. A client shown in several rows is taken once, and
    // keys are compared in upper case, so "ab1" and "AB1" count as the same client.
    const auto take = [&](const TVirtualNode *node) {
        const TClientRec *rec = Rec(node);
        if (rec && rec->Nodetype == ntclClient && !taken.contains(rec->client_nr.toUpper())) {
            taken.insert(rec->client_nr.toUpper());
            rows << TKLClientDeleteRow{rec->client_nr, rec->clientname};
        }
    };
    // The selection goes before the key passed in: with client rows B and C selected, these two
    // are handled, and client_nr counts only when the selection holds no client row.
    for (const TVirtualNode *node : SelectedNodes())
        take(node);
    if (rows.isEmpty())
        take(keyNode);
    const TKLClientDeleteOutcome outcome = KLClientDeleteSelected(window(), rows, ask, [this](bool on) {
        if (on)
            StartLoadingProgress();
        else
            StopLoadingProgress();
    });
    // Without confirmation the rows, selection and focus stay as they are.
    if (!outcome.confirmed)
        return false;
    // the row after the last client handled, found again by its key once the rows are gone
    QString nextClient;
    QString nextGroup;
    // Looks for the next focus while the rows still exist. With A, B, C listed and A and B
    // deleted, B is the last handled and C becomes the next. If a group row follows B instead, the
    // search stops there and the group gets the focus.
    if (PVirtualNode last = FindByNr(outcome.lastHandled))
        for (PVirtualNode next = GetNext(last); next; next = GetNext(next)) {
            const TClientRec *rec = Rec(next);
            if (!rec)
                continue;
            if (rec->Nodetype == ntclMastergroup) {
                nextGroup = rec->groupby;
                break;
            }
            // In spite of its name, outcome.cancelled lists the clients whose rows are removed
            // below and which are announced as deleted. A row of one of them cannot take the
            // focus.
            if (!outcome.cancelled.contains(rec->client_nr, Qt::CaseInsensitive)) {
                nextClient = rec->client_nr;
                break;
            }
        }
    for (const QString &cancelled : outcome.cancelled)
        DeleteNodeByNr(cancelled);
    ClearSelection();
    // Keys are used instead of the nodes found above, because removing rows may destroy nodes. If
    // neither key leads to a row, the last row gets the focus; in an empty tree GetLast() gives
    // null and nothing is focused.
    PVirtualNode focus = !nextClient.isEmpty() ? FindByNr(nextClient)
                         : !nextGroup.isEmpty() ? FindGroupNode(nextGroup)
                                                : nullptr;
    if (!focus)
        focus = GetLast();
    if (focus) {
        SetFocusedNode(focus);
        SetSelected(focus, true);
    }
    // The notice goes out after the tree has dropped the rows and settled its focus, so listeners
    // that look at it see the final state.
    KLClientAnnounceDeleted(outcome.cancelled);
    DisplayStatus();
    // Success is judged against the number of clients collected at the start, not against those
    // deleted.
    return outcome.ok(int(rows.size()));
}

// ---- the value choices

namespace {

// The keys of the selected client rows.
QStringList selectedClientKeys(const TqvKLTreeClients &tree)
{
    // Group rows are left out, so a selection made up of groups alone gives an empty list.
    QStringList selected;
    for (const TVirtualNode *node : tree.SelectedNodes())
        if (const TClientRec *rec = TqvKLTreeClients::Rec(node); rec && rec->Nodetype == ntclClient)
            selected << rec->client_nr;
    return selected;
}

} // namespace

void TqvKLTreeClients::UpdateClientRows(const QStringList &clients, const std::function<void(TClientRec &)> &update)
{
    // Changes the records in place, so the new values show without a read from the server. It
    // visits the whole tree because a client can have more than one row. The any_cast on a pointer
    // gives null for a node with other data, and such a node is skipped.
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (auto *rec = std::any_cast<TClientRec>(&node->data); rec && rec->Nodetype == ntclClient)
            for (const QString &client : clients)
                if (KLSameKey(rec->client_nr, client))
                    update(*rec);
    // The records were changed behind the view's back, so a repaint has to be requested.
    viewport()->update();
}

bool TqvKLTreeClients::SetMainContactForSelectedItems(const QString &contact_nr)
{
    // The name is looked up once for all rows. Only clients whose change was stored are updated on
    // screen: if two of three are stored, the third keeps its old contact, and the method still
    // returns true.
    const QString name = KLClientContactShortName(contact_nr);
    const QStringList stored = KLClientSetMainContact(selectedClientKeys(*this), contact_nr);
    UpdateClientRows(stored, [&](TClientRec &rec) {
        rec.maincontact_nr = contact_nr;
        rec.contactname = name;
    });
    return !stored.isEmpty();
}

bool TqvKLTreeClients::SetMainWorkgroupForSelectedItems(const QString &workgroup_nr)
{
    // Works like SetMainContactForSelectedItems, with the workgroup's key and name.
    const QString name = KLClientWorkgroupName(workgroup_nr);
    const QStringList stored = KLClientSetMainWorkgroup(selectedClientKeys(*this), workgroup_nr);
    UpdateClientRows(stored, [&](TClientRec &rec) {
        rec.workgroup_nr = workgroup_nr;
        rec.workgroupname = name;
    });
    return !stored.isEmpty();
}

// ---- the printed list

QList<TKLClientPrintColumn> TqvKLTreeClients::PrintColumns() const
{
    // Both lists are indexed by column number. A hidden column keeps its place with position -1,
    // so the captions stay in step: three columns at positions 0, 1 and 2 with the middle one
    // hidden give 0, -1, 2.
    QList<int> positions;
    QStringList captions;
    for (int c = 0; c < ColumnCount(); ++c) {
        positions << (ColumnVisible(c) ? ColumnPosition(c) : -1);
        captions << ColumnCaption(c);
    }
    return KLClientListPrintColumns(positions, captions);
}

std::shared_ptr<TKLExportRows> TqvKLTreeClients::PrintRows(const QList<TKLClientPrintColumn> &columns) const
{
    // Each row is paired with the group text of its parent, or an empty text if the parent is no
    // group row. The record pointers lead into the tree, so the list is used up within this call.
    std::vector<TKLClientPrintRow> listed;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node)) {
        const TClientRec *group = Rec(NodeParent(node));
        listed.push_back({Rec(node), group && group->Nodetype == ntclMastergroup ? group->groupbytext : QString()});
    }
    return KLClientListPrintRows(listed, columns, CellContext());
}

bool TqvKLTreeClients::BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options,
                                        QString *error)
{
    const QList<TKLClientPrintColumn> columns = PrintColumns();
    // The error text is written only if the caller passed a place for it.
    if (columns.isEmpty()) {
        if (error)
            *error = QStringLiteral("Keine Spalte zum Drucken sichtbar.");
        return false;
    }
    TKLTreeListReport list;
    list.options = options;
    list.rows = KLReportDataSetOfRows(PrintRows(columns));
    list.dataHeightCm = 0.5;
    list.lastHeaderRightStyle = true;
    for (const TKLClientPrintColumn &c : columns) {
        TKLTreeReportColumn col;
        col.caption = c.caption;
        col.widthCm = c.widthCm;
        // A field named x becomes [sqlquery."x"], which the report fills from the data set given
        // in list.rows.
        col.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(c.field());
        col.hAlign = c.rightAligned ? report::TKLHAlign::Right : report::TKLHAlign::Left;
        col.mainText = c.mainText;
        // The column number makes the name unique: column 3 becomes memCol3.
        col.name = QStringLiteral("memCol%1").arg(c.column);
        list.columns << col;
    }
    // Without grouping the condition and caption stay unset. With it, both name the same field,
    // once in angle brackets as the value to compare and once in square brackets as text to print.
    if (View.GroupBy != klgbclNone) {
        const QString group = QString::fromUtf16(KLClientPrintGroupField);
        list.groupCondition = QStringLiteral("<sqlquery.\"%1\">").arg(group);
        list.groupCaption = QStringLiteral("[sqlquery.\"%1\"]").arg(group);
    }
    return KLBuildTreeListReport(engine, list, error);
}

bool TqvKLTreeClients::Print(const QString &, bool)
{
    // An empty list ends here, before any options are asked for.
    if (Count() == 0) {
        CheckReportDataset(nullptr);
        return false;
    }
    int shown = 0;
    for (int c = 0; c < ColumnCount(); ++c)
        shown += ColumnVisible(c) ? 1 : 0;
    const TSysConfiguration *sys = KLSysConfiguration();
    // The number of visible columns goes into the proposed options. Without a system configuration
    // the template name is empty.
    TKLReportOptions options = KLClientListPrintOptions(sys ? sys->Printtemplate : QString(), shown);
    // A filled ReportOptionsOpener replaces the standard dialog, as PrintDialogOpener does further
    // down. If it returns false, printing ends without a message.
    const QString reportname = QStringLiteral("Clients");
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // The engine is built on the report, so the report is declared first and therefore destroyed
    // last.
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    {
        // The inner block limits the wait cursor to building the report; it is gone before the
        // print dialog opens.
        const WaitCursorScope wait;
        if (!BuildPrintReport(engine, options, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    print.FileName = QStringLiteral("Kunden");
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

// ---- saved selections on the desktop

QString TqvKLTreeClients::ClientSelectionSave()
{
    // The dialog starts with the name used last and may change the local copy. The member takes
    // the new name only after a successful save, so a cancelled dialog does not alter the next
    // proposal.
    QString name = m_selectionName;
    const QString key = KLClientSelectionSaveAsk(window(), View.FilterGUIDS, name);
    if (!key.isEmpty())
        m_selectionName = name;
    return key;
}

bool TqvKLTreeClients::ClientSelectionDelete(const QString &selection_nr)
{
    if (selection_nr.isEmpty())
        return false;
    return KLClientSelectionDelete(selection_nr, true);
}

} // namespace kl
