// The commands of the contact list: the look the command rules take, the
// toolbars made from the headless button table, their state after every
// change, the context menu and the drop-down menus made from the menus held
// as data, the dispatcher, deleting and moving contacts, and the printed list
// and the export. A command runs only when its rule allows it at that moment.
#include "contactlisttree.h"

#include "contactlistcolumns.h"
#include "contactlistnodes.h"
#include "contactlistoutput.h"
#include "contactshared.h"

#include "clientdialog.h"
#include "contactdialog.h"
#include "contactdialogrules.h"
#include "fileutil.h"
#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_frmprint.h"
#include "kl_funcsexport.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reminderdialog.h"
#include "kl_reportoptionsdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klfuncscti.h"
#include "kl_notifier.h"
#include "klitemchanged.h"
#include "objectnames.h"
#include "sysconfiguration.h"
#include "waitcursorscope.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolBar>

namespace kl {

Q_DECLARE_LOGGING_CATEGORY(klContactListLog)

namespace {

// The toolbars and menus also carry tags of the base tree. A tag is one of this list's commands
// when it lies in 0 up to, but not including, the enum's count, so -1 fails. Callers must test
// this before casting a tag to the command enum.
bool isContactCommand(int tag)
{
    return tag >= 0 && tag < EnumCount<TqvKLTreeContactListPopupmenuCommand>;
}

// These four commands open the drop-down of their toolbar button and change nothing themselves.
// The dispatcher tests for them ahead of its switch, so a new drop-down command belongs in this
// list.
bool opensDropdown(TqvKLTreeContactListPopupmenuCommand command)
{
    switch (command) {
    case pmcctDuplicateCriteriasOpenPopupmenu:
    case pmcctOptionsOpenPopupMenu:
    case pmcctGroupByOpenPopupmenu:
    case pmcctFilterStatusOpenPopupmenu: return true;
    default: return false;
    }
}

// Keys are compared without regard to case, so "ab12" and "AB12" are the same key. Two empty texts
// are equal as well.
bool sameKeyText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}


} // namespace

// ---- the look and the rules

TKLContactListLook TqvKLTreeContactList::Look() const
{
    // Gathers in one value the state the command, button and menu rules ask about. The plain
    // fields are a snapshot of this moment, so a look must be taken again after anything that
    // changes the selection, the filters or the rows.
    TKLContactListLook l;
    // The filler, or the session without one, runs first. The assignments below then overwrite
    // whatever it put into the fields that describe the tree itself.
    if (LookFiller)
        LookFiller(l);
    else
        KLFillContactListLookFromSession(l);
    l.filter = StatementFilter();
    l.treeOptions = Options();
    l.readOnly = GetReadOnly();
    l.controlChainEnabled = IsControlChainEnabled(this);
    l.displayDataWithoutMaster = DisplayDataWithoutMaster();
    l.hasStatement = !m_lastStatement.sql.isEmpty();
    l.contactCount = Count();
    l.selectedContacts = SelectedContactCount();
    l.nodeCount = TotalCount();
    l.someExpanded = AreNodesExpanded();
    l.rootHasChildren = RootNodesHaveChildren();
    // The focused row is copied, not pointed to, and it may be a group row. Commands that use it
    // keep valid data even when the tree is read again meanwhile.
    if (const TContactListRec *rec = Rec(FocusedNode()))
        l.focused = *rec;
    // This callback and baseAllows below capture the tree and ask it at the time of the call,
    // unlike the copied fields. A look must therefore not outlive the tree it came from.
    l.findContact = [this](const QString &key) -> std::optional<TContactListRec> {
        if (const TContactListRec *rec = FindByNr(key))
            return *rec;
        return std::nullopt;
    };
    QToolBar *main = Toolbar();
    l.hasToolbar = main != nullptr;
    // Without a toolbar the captions count as shown. The null test has to come first, as it also
    // keeps the call from getting a null toolbar.
    l.toolbarShowsCaptions = !main || KLToolbarShowsCaptions(main);
    // One of the two buttons being hidden is enough to set this, and so is having no toolbar at
    // all.
    l.collapseButtonsMissing =
        !main || !IsToolbuttonVisible(main, pmcctCollapseAll) || !IsToolbuttonVisible(main, pmcctExpandAll);
    l.userfieldCaptions = m_userfieldCaptions;
    l.baseAllows = [this](int tag) { return IsButtonAllowed(tag); };
    return l;
}

// Builds a complete look for a single answer. Code that asks about many commands should take one
// look and call KLContactListCheckEnabled itself, as DisplayToolbarStatus does.
bool TqvKLTreeContactList::CheckEnabled(TqvKLTreeContactListPopupmenuCommand command, const QString &contact_nr) const
{
    return KLContactListCheckEnabled(command, contact_nr, Look());
}

// ---- toolbars and status

void TqvKLTreeContactList::CreateToolbar()
{
    // The base class goes first, since the toolbars asked for below are only fetched here, and the
    // buttons of this list are added to them.
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    QToolBar *filter = GetToolbarFilter(false);
    // From here on filter is never null: without a toolbar of its own, the filter buttons go onto
    // the main one. Code below compares the two pointers to tell the cases apart.
    if (!filter)
        filter = main;
    QToolBar *views = GetToolbarViews(false);
    TKLContactListToolbarInput in;
    in.showButtonHelp = HasOption(klopShowButtonHelp);
    // Having no views toolbar counts the same as having it merged into the main one.
    in.viewsToolbarIsMain = !views || views == main;
    in.filterToolbarIsMain = filter == main;
    in.readOnly = GetReadOnly();
    const TKLContactListLook look = Look();
    in.seeWithoutProjectsRight = look.holds(contactlistrights::SeeWithoutProjects);
    // The drop-down menus are not filled now. Each button gets this callback, and the items are
    // made from the state of the list when the menu opens.
    const auto popup = [this](QObject *sender) { ToolbarMenuPopup(sender); };
    for (const TKLContactListToolbutton &b : KLContactListToolbuttons(in)) {
        QToolBar *bar = b.side == TKLContactListToolbarSide::Filter ? filter : main;
        TToolbuttonExtended *button = AddTableToolbutton(bar, b.kind, b.caption, b.tag, b.image, b.hint, popup);
        // The help and refresh buttons are still created when their option is off and are only
        // hidden, so the button remains on the bar under its tag.
        if (button && b.tag == kKLTreeHelpButtonTag && !in.showButtonHelp)
            button->setVisible(false);
        if (button && b.tag == pmcctRefresh && !HasOption(klopShowButtonRefresh))
            button->setVisible(false);
    }
    // The new buttons have no state yet. This sets enabling, visibility, captions and hints,
    // unless the tree is not initialized or is reading.
    DisplayStatus();
}

// Runs when a drop-down opens. Menus shared by the trees, such as the one for print, are served by
// SharedToolbarMenuPopup; the others are rebuilt through ClearMenu, which both empties a drop-down
// and fills it again.
void TqvKLTreeContactList::ToolbarMenuPopup(QObject *sender)
{
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmcctPrint)))
        return;
    ClearMenu(menu);
}

void TqvKLTreeContactList::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    // During a read the rows and the selection are incomplete, so the rules would judge a
    // half-built list. Calls in that phase stop here, which lets callers ask for a status refresh
    // without checking first.
    if (!IsInitialized() || IsReading)
        return;
    // The root level shows expand marks only when a root row has children; a flat list needs no
    // indentation for them.
    setRootIsDecorated(RootNodesHaveChildren());
    DisplayToolbarStatus();
}

void TqvKLTreeContactList::DisplayToolbarStatus()
{
    QToolBar *main = Toolbar();
    if (!main || KLToolbarButtons(main).empty())
        return;
    QToolBar *filter = GetToolbarFilter(false);
    if (!filter)
        filter = main;
    // One look serves all buttons of this pass, so they are judged by the same state and the list
    // is not examined again for each button.
    const TKLContactListLook look = Look();
    for (QToolBar *bar : {main, filter}) {
        // Buttons with a tag outside this list's commands are left as the base class set them.
        for (TToolbuttonExtended *b : KLToolbarButtons(bar))
            if (isContactCommand(b->Tag)) {
                b->setEnabled(KLContactListCheckEnabled(TqvKLTreeContactListPopupmenuCommand(b->Tag), QString(), look));
                SetToolbuttonVisibleByTag(bar, b->Tag, KLContactListButtonVisible(b->Tag, look));
            }
        // When both names mean the same toolbar, the second round would repeat the first.
        if (filter == main)
            break;
    }
    SetToolbuttonCaption(filter, pmcctGroupByOpenPopupmenu, KLContactListGroupByButtonCaption(look),
                         QStringLiteral("Gruppierung ändern"));
    SetToolbuttonCaption(filter, pmcctDuplicateCriteriasOpenPopupmenu, KLContactListCriteriaButtonCaption(look),
                         QStringLiteral("Kriterien für Dublettenprüfung"));
    for (int tag : {int(pmcctCallPhone), int(pmcctSendEmail), int(pmcctOpenWebsite), int(pmcctShowInMap)})
        SetToolbuttonHint(main, tag, KLContactListButtonHint(tag, look));
    for (int tag : {int(pmcctOptionsOpenPopupMenu), int(pmcctGroupByOpenPopupmenu)})
        SetToolbuttonImageIndex(filter, tag, KLContactListButtonImage(tag, look));
    // The table is fetched here only for its separators and the tags each belongs with. For that
    // it is enough to say whether the filter toolbar is the main one; the other inputs keep their
    // defaults.
    TKLContactListToolbarInput in;
    in.filterToolbarIsMain = filter == main;
    for (const TKLContactListToolbutton &b : KLContactListToolbuttons(in)) {
        // A separator without tags in shownWith is not tied to certain buttons and is left to the
        // tidying below.
        if (b.kind != TKLTreeButtonKind::Separator || b.shownWith.empty())
            continue;
        QToolBar *bar = b.side == TKLContactListToolbarSide::Filter ? filter : main;
        // This follows the button loop because a separator is shown according to the buttons with
        // these tags, whose visibility was just set. The caption serves as the name by which the
        // separator is found.
        SetSeparatorVisibleForTags(bar, b.caption, QList<int>(b.shownWith.begin(), b.shownWith.end()));
    }
    // Tidying has to wait until buttons and separators have their visibility, otherwise it would
    // work on the previous arrangement.
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
}

// Clicks on buttons that are not this list's commands go on to the base class. The others take the
// same way as a menu click, so both pass the same rule check in the dispatcher.
void TqvKLTreeContactList::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isContactCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeContactListPopupmenuCommand(button->Tag));
}

// ---- menus

void TqvKLTreeContactList::FillMenuFromData(QMenu *menu, const TKLTreeMenu &items)
{
    // The items are appended to what the menu already holds. Duplicate separators are stripped
    // afterwards over the whole menu, because one can arise where the old and the new items meet.
    KLAddTreeMenuItems(*this, menu, nullptr, items);
    PopupmenuStripDuplicateSeperators(menu);
}

// The base class prepares the menu first and the contact commands follow its items. They are made
// from a fresh look at each opening, so the menu matches the row focused at that moment.
void TqvKLTreeContactList::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    if (QMenu *menu = PopupMenuOf(Sender))
        FillMenuFromData(menu, KLContactListPopupMenu(Look()));
}

// Only a toolbar drop-down is filled again here, with the items its tag stands for. Other menus
// are just cleared, and the context menu gets its items in PopupmenuPopup.
void TqvKLTreeContactList::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    if (auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu))
        FillMenuFromData(menu, KLContactListDropdownMenu(dropdown->Tag, Look()));
}

void TqvKLTreeContactList::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isContactCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    // String1 is the data of the menu item. The dispatcher needs it where one command has several
    // variants, as when a grouping is chosen.
    ExecutePopupmenuCommand(TqvKLTreeContactListPopupmenuCommand(item->Tag), QString(), item->String1);
}

// ---- the shell and the clipboard

void TqvKLTreeContactList::OpenWithShell(const QUrl &url)
{
    // An empty address opens nothing. The fully encoded form matters because names and addresses
    // contain spaces and umlauts: a space is passed on as %20 and "ü" as %C3%BC.
    if (!url.isEmpty())
        ShellOpenUrl(url.toString(QUrl::FullyEncoded));
}

void TqvKLTreeContactList::CopyToClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

// ---- the dispatcher

bool TqvKLTreeContactList::ExecutePopupmenuCommand(TqvKLTreeContactListPopupmenuCommand command, const QString &,
                                                   const QString &data)
{
    // The key is taken before anything runs. It names the contact the command works on, the one to
    // select after a reread, and the one reported to OnAfterExecuteCommand.
    QString key = SelectedContact_Nr();
    // The host may take over a command. When it reports it as handled, nothing below happens: no
    // rule check, no saving of the view settings and no OnAfterExecuteCommand.
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        if (handled)
            return true;
    }
    // Taken after the host's handler, so that the rule judges the state that handler left behind.
    const TKLContactListLook look = Look();
    if (!KLContactListCheckEnabled(command, key, look))
        return false;
    // Two sources for the commands: focused is a copy of the focused row, group rows included,
    // while rec points into the node of the selected contact and is only good until the rows
    // change. The cases below use rec before any reread.
    const std::optional<TContactListRec> focused = look.focused;
    const TContactListRec *rec = FindByNr(key);
    bool reread = false;
    bool result = true;
    TqvKLTreeContactListGroupBy groupBy = klgbctNone;
    // Grouping commands are recognised by the rule function rather than by the switch, since the
    // chosen grouping can depend on data. The new grouping shows only after the reread below.
    if (KLContactListGroupByOfCommand(command, data, groupBy)) {
        View.GroupBy = groupBy;
        reread = true;
    } else if (opensDropdown(command)) {
        OpenToolbarButtonMenu(int(command), true);
    } else {
        switch (command) {
        case pmcctNewForNewClient: {
            QString created;
            result = ExecuteActionNew(created);
            break;
        }
        case pmcctEdit: result = ExecuteActionEdit(key); break;
        case pmcctDelete: result = ExecuteActionDelete(key); break;
        case pmcctPrint: result = ExecuteActionPrint(key, QString()); break;
        case pmcctRefresh: reread = true; break;
        case pmcctCollapseAll:
            FullCollapse();
            DisplayStatus();
            break;
        case pmcctExpandAll:
            FullExpand();
            DisplayStatus();
            break;
        case pmcctReminderAdd:
            // Works on the focused row's name for the reminder text, while the reminder is
            // attached to the selected contact's key.
            if (focused) {
                QString reminder;
                result = ShowReminderEdit(window(), reminder, focused->firstname + u' ' + focused->lastname, QString(),
                                          0, QString(), key, QStringLiteral("contacts"));
            }
            break;
        case pmcctExportToExcel: {
            QString file;
            result = ExportToFile(exExcel, file);
            if (result)
                ShellOpenTarget(file);
            break;
        }
        case pmcctOpenClient:
            // A client group row carries a client key too, so the client can be opened from a
            // group as well as from a contact.
            if (focused && !focused->client_Nr.isEmpty()) {
                QString client = focused->client_Nr;
                result = ShowClientEdit(window(), client);
            }
            break;
        case pmcctOpenContact:
            if (focused && !focused->contact_nr.isEmpty()) {
                QString contact = focused->contact_nr;
                result = ShowContactEdit(window(), contact, QString(), QString(), false);
            }
            break;
        case pmcctCallPhone:
            if (rec) {
                const QString number = KLContactListPhoneToCall(*rec);
                if (Dialer)
                    Dialer(window(), rec->client_Nr, rec->contact_nr, number);
                else
                    CTIMakeCall(window(), rec->client_Nr, rec->contact_nr, false, number);
            }
            break;
        case pmcctSendEmail:
            if (rec)
                OpenWithShell(KLContactMailUrl(KLContactListEmailToWrite(*rec)));
            break;
        case pmcctAddressToClipboard:
            if (rec)
                CopyToClipboard(KLContactListAddressText(*rec, true, true, QStringLiteral("\r\n")));
            break;
        case pmcctOpenWebsite:
            if (rec)
                OpenWithShell(KLContactWebUrl(rec->website));
            break;
        case pmcctCopyContact: result = CopyContact(key); break;
        case pmcctShowInMap:
            if (rec)
                OpenWithShell(KLContactListsMapUrl(KLContactListAddressText(*rec, false, false, QStringLiteral(","))));
            break;
        case pmcctDuplicateCriteriaClient:
        case pmcctDuplicateCriteriaName:
        case pmcctDuplicateCriteriaPhone:
        case pmcctDuplicateCriteriaEmail:
        case pmcctDuplicateCriteriaAddress: {
            // Turns the command into its criterion by distance from the first one, so
            // pmcctDuplicateCriteriaClient gives 0. This works only while both enums list the
            // criteria in the same order without gaps; an addition has to be made in both.
            const auto criterion = TqvKLTreeContactListDuplicate(int(command) - int(pmcctDuplicateCriteriaClient));
            // Each of these commands is a switch: choosing an active criterion removes it,
            // choosing an inactive one adds it.
            if (View.DuplicatesCriterias.contains(criterion))
                View.DuplicatesCriterias.exclude(criterion);
            else
                View.DuplicatesCriterias.include(criterion);
            reread = true;
            break;
        }
        case pmcctOptionsSetShowAllClients:
            View.FilterProjectAssignments = klfsasAll;
            reread = true;
            break;
        case pmcctOptionsSetShowOnlyClientsWithOwnProjects:
            View.FilterProjectAssignments = klfsasProjectsAssignedOwn;
            reread = true;
            break;
        case pmcctOptionsSetShowOnlyClientsWithProjects:
            View.FilterProjectAssignments = klfsasProjectsAssigned;
            reread = true;
            break;
        case pmcctFilterStatusShowAll:
            View.FilterStatus = klfsctlAll;
            // The signal is sent before the reread, so a listener hears of the new filter while
            // the old rows are still in the tree.
            Q_EMIT OnFilterStatusChanged();
            reread = true;
            break;
        default: break;
        }
    }
    // The view settings are stored after each command that passed its rule, whatever its result.
    // That happens before the reread, so a changed filter or grouping is already saved when the
    // list is read.
    WriteUserparams(QString(), 0);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
    return result;
}

// ---- the actions

bool TqvKLTreeContactList::ExecuteActionNew(QString &guid_nr)
{
    // The right, the option and the read-only state are checked here too, because this method can
    // be called directly and not only through the dispatcher.
    const TKLContactListLook l = Look();
    if (!l.holds(contactlistrights::New) || HasOption(klopActionDisabledNew) || GetReadOnly())
        return false;
    // guid_nr is a result only: whatever the caller passed is dropped, and after a success it
    // holds the key of the new contact, which the read then selects.
    guid_nr.clear();
    DoBeforeRead();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    else
        result = ShowContactEdit(window(), guid_nr, View.MasterClient_Nr, QString(), false);
    if (result)
        Read(guid_nr);
    return result;
}

// The View right is what counts for opening the dialog. An empty guid_nr means the selected
// contact. A host's handler is called even when no contact is selected; the built-in dialog needs
// a key.
bool TqvKLTreeContactList::ExecuteActionEdit(const QString &guid_nr)
{
    const TKLContactListLook l = Look();
    if (!l.holds(contactlistrights::View) || HasOption(klopActionDisabledEdit) || GetReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedContact_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    else if (!key.isEmpty())
        result = ShowContactEdit(window(), key, QString(), QString(), false);
    if (result)
        Read(key);
    return result;
}

// A host's handler replaces the whole deletion including the question, and on success the list is
// read again. Without one, the selected contacts are deleted after asking, and their rows are
// removed one by one without a read.
bool TqvKLTreeContactList::ExecuteActionDelete(const QString &guid_nr)
{
    const TKLContactListLook l = Look();
    if (!l.holds(contactlistrights::Delete) || HasOption(klopActionDisabledDelete) || GetReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedContact_Nr() : guid_nr;
    if (OnActionDeleteClicked) {
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    return DeleteSelected(true);
}

// An empty guid_nr means the selected contact. A handler set by the host replaces the built-in
// print and decides the result.
bool TqvKLTreeContactList::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    QString key = guid_nr.isEmpty() ? SelectedContact_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

// The copy exists in the database before the dialog opens. When the user cancels, it is removed
// again, so no half-finished contact stays behind; only a confirmed copy is announced to the other
// views and selected here.
bool TqvKLTreeContactList::CopyContact(const QString &contact_nr)
{
    const QString copy = KLContactCopy(contact_nr);
    if (copy.isEmpty())
        return false;
    // The dialog gets its own variable to write to. The key in copy stays as created, so dropping
    // it or announcing it hits the right contact.
    QString key = copy;
    if (!ShowContactEdit(window(), key, QString(), QString(), true)) {
        KLContactDropCopy(copy);
        return false;
    }
    KLItemChanged(klitContact, klicsNew, copy, QString(), this);
    Read(copy);
    return true;
}

// ---- deleting

bool TqvKLTreeContactList::DeleteSelected(bool ask)
{
    return DeleteByNr(SelectedContact_Nr(), ask);
}

bool TqvKLTreeContactList::DeleteByNrInDB(const QString &contact_nr)
{
    return KLContactListCancelContact(contact_nr);
}

// contact_nr must be a contact shown in this list; it supplies the name for the question. What
// gets deleted is the selection, and this contact alone only when no contact row is selected.
bool TqvKLTreeContactList::DeleteByNr(const QString &contact_nr, bool ask)
{
    const TContactListRec *found = FindByNr(contact_nr);
    if (!found || found->contact_nr.isEmpty())
        return false;
    const int count = SelectedContactCount();
    const QString question =
        count > 1 ? QStringLiteral("Wollen Sie die %1 Kontakte wirklich löschen?").arg(count)
                  : QStringLiteral("Wollen Sie den Kontakt\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(found->contactname);
    if (ask && !AskYesNo(window(), question, QStringLiteral("Kontakt löschen"), QString()))
        return false;
    bool result = false;
    QString nextKey;
    // The keys are copied before the first deletion, because removing rows changes the selection
    // and frees the records the nodes point to. Selected group rows are skipped.
    std::vector<QString> keys;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype == ntctContact)
            keys.push_back(rec->contact_nr);
    if (keys.empty())
        keys.push_back(found->contact_nr);
    for (const QString &key : keys) {
        PVirtualNode node = FindNodeByNr(key);
        if (!node)
            continue;
        // The neighbour has to be found while the node still exists. With rows A, B, C, D and B, C
        // deleted in this order, nextKey is first C and then D, so D ends up focused. A following
        // group row, or none, leaves the key empty.
        PVirtualNode next = GetNextSibling(node);
        const TContactListRec *nextRec = Rec(next);
        nextKey = nextRec ? (nextRec->Nodetype == ntctContact ? nextRec->contact_nr : QString()) : QString();
        result = DeleteByNrInDB(key);
        // A contact the database did not delete keeps its row and is not announced; the loop goes
        // on with the next one.
        if (!result)
            continue;
        DeleteNodeAndFocusNext(node, true);
        KLItemChanged(klitContact, klicsDelete, key, QString(), this);
    }
    // The single deletions move the focus each time. This settles it at the end on the neighbour
    // of the last one, found again by key because node pointers may have gone stale.
    if (PVirtualNode next = FindNodeByNr(nextKey)) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    // Once no contact is left, rows that remain, such as groups, go as well.
    if (Count() == 0)
        Clear();
    DisplayStatus();
    return result;
}

// Removes only the row: the database is not touched and no other view is told. This is for a
// contact that is already gone or no longer belongs in the list.
bool TqvKLTreeContactList::DeleteNodeByNr(const QString &contact_nr)
{
    PVirtualNode node = FindNodeByNr(contact_nr);
    if (!node)
        return false;
    DeleteNodeAndFocusNext(node, true);
    return true;
}

// Like DeleteNodeByNr this changes only the tree, for all contact rows of one client. It walks
// from the last row to the first and returns whether a row was removed.
bool TqvKLTreeContactList::DeleteNodeByClientNr(const QString &client_nr)
{
    bool any = false;
    for (PVirtualNode node = GetLast(); node;) {
        PVirtualNode previous = GetPrevious(node);
        if (const TContactListRec *rec = Rec(node);
            rec && rec->Nodetype == ntctContact && sameKeyText(rec->client_Nr, client_nr)) {
            DeleteNodeAndFocusNext(node, true);
            any = true;
            // A deletion can take more than this one row with it, so the predecessor fetched
            // before may be gone. The walk starts over at the end; it still finishes, since each
            // restart follows a removal.
            previous = GetLast();
        }
        node = previous;
    }
    return any;
}

// ---- moving

bool TqvKLTreeContactList::MoveSelectedNodesToAnotherClient(const QString &client_nr)
{
    // A blank client key is refused before anything changes, so contacts cannot lose their client
    // this way.
    if (client_nr.trimmed().isEmpty())
        return false;
    StartLoadingProgress();
    // The former value is kept and put back instead of plain false, so a caller that had already
    // silenced the events finds them still silenced.
    const bool saved = NoEvents;
    NoEvents = true;
    const QString selectedKey = SelectedContact_Nr();
    std::vector<QString> keys;
    for (const TVirtualNode *node : SelectedNodes())
        if (const TContactListRec *rec = Rec(node); rec && rec->Nodetype == ntctContact)
            keys.push_back(rec->contact_nr);
    // Few contacts are put back one by one, many by reading the whole list once: 10 selected are
    // still added singly, 11 cause a read.
    const bool many = keys.size() > 10;
    std::vector<QString> moved;
    try {
        for (const QString &key : keys) {
            // A contact that could not be moved keeps its row under the old client and is neither
            // announced nor added again.
            if (!KLContactListMoveContact(key, client_nr))
                continue;
            moved.push_back(key);
            // The row goes first because it may stand under the old client's group.
            // AddContactEntry or the read brings it back in its new place.
            if (PVirtualNode node = FindNodeByNr(key))
                DeleteNodeAndFocusNext(node, false);
        }
        // every other view of a moved contact follows it
        for (const QString &key : moved)
            KLItemChanged(klitContact, klicsUpdateAndKeepSelection, key, QString(), this);
        if (many)
            Read(selectedKey);
        else
            for (const QString &key : moved)
                AddContactEntry(key, true, false, true);
    } catch (...) {
        // An exception must not leave the tree silent or the progress display running, so both are
        // undone before it is passed on.
        NoEvents = saved;
        StopLoadingProgress();
        throw;
    }
    NoEvents = saved;
    viewport()->update();
    StopLoadingProgress();
    return true;
}

// ---- print

TKLReportOptions TqvKLTreeContactList::PrintOptions() const
{
    TKLReportOptions o;
    o.Initialize();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Both uses of the system configuration allow for it being absent: the template is then empty
    // and the client-number option is offered.
    o.templatename = sys ? sys->Printtemplate : QString();
    o.reporttitle = QStringLiteral("Kontakte");
    o.showheader = true;
    o.orientation = poLandscape;
    o.canchangefontsize = true;
    // An empty caption when the clients module is off, so there is nothing to offer. The value
    // below is set to true either way.
    o.arrOptionalParameter[0] = sys && !sys->ModuleActiveClients ? QString() : QStringLiteral("Kundennummern anzeigen");
    o.arrOptionalParameterValue[0] = TVariant(true);
    return o;
}

bool TqvKLTreeContactList::BuildPrintReport(report::TKLReportEngine &engine, const TKLReportOptions &options,
                                            const QString &headerClient, QString *error)
{
    // The report runs the last read's statement again with its parameters, so it covers the same
    // filters as the list. The data set is shared, because the report engine still needs it after
    // this method has returned.
    auto rows = std::make_shared<report::TKLQueryDataSet>(QString::fromUtf16(KLReportDataSetName),
                                                          m_lastStatement.sql);
    rows->SetParameters(m_lastStatement.params);
    if (!rows->Open(nullptr, error))
        return false;
    TKLTreeListReport list;
    list.options = options;
    list.header.client = headerClient;
    list.rows = rows;
    list.columnHeaderHeightCm = 1.1;
    list.columnHeaderScaled = true;
    list.dataHeightCm = 0.5;
    list.lastHeaderRightStyle = true;
    // the visible columns in the order the user arranged them
    QList<int> shown;
    QStringList captions;
    // Captions are gathered for all columns, hidden ones too, so that the index in the list equals
    // the column number.
    for (int c = 0; c < ColumnCount(); ++c)
        captions << ColumnCaption(c);
    // Sorting pairs of position and column gives the order on screen. With columns 0, 1, 2 at
    // positions 2, 0, 1 the pairs sort to (0,1), (1,2), (2,0), and the columns print as 1, 2, 0.
    std::vector<std::pair<int, int>> byPosition;
    for (int c = 0; c < ColumnCount(); ++c)
        if (ColumnVisible(c))
            byPosition.emplace_back(ColumnPosition(c), c);
    std::sort(byPosition.begin(), byPosition.end());
    for (const auto &p : byPosition)
        shown << p.second;
    bool clientPrinted = false;
    const bool numbers = KLReportOptionalParameterChecked(options.arrOptionalParameterValue[0]);
    for (const TKLContactListPrintColumn &p : KLContactListPrintColumns(shown, captions)) {
        TKLTreeReportColumn col;
        col.caption = p.caption;
        col.widthCm = p.widthCm;
        col.expression = p.expression;
        col.displayFormat = p.shortDate ? QStringLiteral("dd.mm.yyyy") : QString();
        col.mainText = p.column == int(vtcctName);
        col.name = QStringLiteral("memCol%1").arg(p.column);
        list.columns << col;
        // Remembers whether the client name is among the printed columns; only then is the comment
        // line added at the end.
        clientPrinted = clientPrinted || p.column == int(vtcctClientname);
    }
    // Without a visible printable column the report would be empty, so it is refused with a
    // message the caller can show.
    if (list.columns.isEmpty()) {
        if (error)
            *error = QStringLiteral("Keine Spalte zum Drucken sichtbar.");
        return false;
    }
    if (View.GroupBy != klgbctNone) {
        const TKLContactListPrintGroup group = KLContactListPrintGroupOf(View.GroupBy, numbers);
        list.groupCondition = group.condition;
        list.groupCaption = group.caption;
    }
    if (!KLBuildTreeListReport(engine, list, error))
        return false;
    report::TKLReport &r = engine.Report();
    // The comment goes into a child band under the data band. It can be attached only now, as the
    // bands exist only after the report was built.
    if (clientPrinted) {
        report::TKLPage *page = ReportFindPage1(r);
        report::TKLBand *data = r.FindBand(QString::fromUtf16(KLReportMasterData));
        if (page && data) {
            report::TKLBand *child =
                ReportAddCommentChild(r, *page, *data, QStringLiteral("[sqlquery.\"comment\"]"), 0.6, 8);
            child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
            // The handler holds its own share of the data set, since it runs while the report is
            // prepared, long after this method has ended.
            std::shared_ptr<report::TKLQueryDataSet> set = rows;
            engine.RegisterHandler(
                QStringLiteral("ChildCommentOnBeforePrint"),
                [set](report::TKLReportEngine &e, const QString &sender, QString *) {
                    // Decides for each record: the band is hidden when the comment is empty or
                    // only blanks, so contacts without one take no extra space.
                    TVariant comment;
                    set->Value(QStringLiteral("comment"), comment);
                    if (report::TKLBand *band = e.Report().FindBand(sender))
                        band->visible = !comment.toString().trimmed().isEmpty();
                    return true;
                },
                report::TKLHandlerPasses::AnyPass);
        }
    }
    return true;
}

bool TqvKLTreeContactList::Print(const QString &, bool)
{
    // An empty statement means the list has not been read, so there is nothing to run for the
    // report.
    if (m_lastStatement.sql.isEmpty()) {
        CheckReportDataset(nullptr);
        return false;
    }
    TKLReportOptions options = PrintOptions();
    const QString reportname = QStringLiteral("Contacts");
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, options)
                              : ShowReportOptions(window(), reportname, options)))
        return false;
    // Read after the options dialog, because the user may have switched the client numbers there.
    const bool numbers = KLReportOptionalParameterChecked(options.arrOptionalParameterValue[0]);
    QString headerClient;
    // The report is headed with a client only when the list is really limited to one: a master
    // client is set and the list is not told to ignore it. The same condition decides on the
    // client passed to the print dialog.
    if (!View.MasterClient_Nr.isEmpty() && !IgnoreMaster.contains(klimClient))
        headerClient = KLGetClientname(View.MasterClient_Nr, numbers);
    report::TKLReport report;
    // The engine works on the report, so the report is declared first and is destroyed last.
    report::TKLReportEngine engine(report);
    QString error;
    {
        const WaitCursorScope wait;
        if (!BuildPrintReport(engine, options, headerClient, &error)) {
            ShowErrorBox(error, options.reporttitle);
            return false;
        }
    }
    TKLPrintOptions print;
    print.reporttitle = options.reporttitle;
    print.FileName = KLContactListPrintFileName(headerClient);
    if (!View.MasterClient_Nr.isEmpty() && !IgnoreMaster.contains(klimClient))
        print.client_nr = View.MasterClient_Nr;
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

// ---- export

bool TqvKLTreeContactList::ExportToFile(TKLExportmode mode, QString &fileName, bool exportGuids)
{
    if (m_lastStatement.sql.isEmpty())
        return false;
    // The keys come from running the last read's statement again. The export then uses a statement
    // of its own for exactly these contacts, which makes its columns independent of the ones shown
    // in the tree.
    const QStringList keys = KLContactListKeysOfStatement(m_lastStatement.sql, m_lastStatement.params);
    if (keys.isEmpty())
        return false;
    const TKLContactListExportStatement st = KLContactListExportStatement(keys);
    // CSV is written without an options dialog, separated by semicolons. exportGuids takes effect
    // only on this path.
    if (mode == exCSV)
        return ExportSQLWithOptions(window(), QStringLiteral("contacts"), st.sql, fileName, QStringLiteral(";"), true,
                                    exportGuids, false, st.params);
    if (mode != exExcel)
        return false;
    TKLExportOptions options;
    KLContactListExcelOptions(options, TreeGUID(), st.sql);
    if (!(ExportOptionsOpener ? ExportOptionsOpener(options) : ShowExportOptions(window(), options, TreeGUID())))
        return false;
    // Opened only after the dialog was confirmed, so cancelling costs no query. The pointer stands
    // outside the try block because the rows must live until the export has finished.
    std::unique_ptr<TKLADQuery> rows;
    try {
        rows = KLDBOpenSQLParams(st.sql, st.params, true);
    } catch (const std::exception &) {
        return false;
    }
    return ExportDatasetWithOptions(window(), QStringLiteral("contacts"), options, fileName, false, rows.get());
}

// ---- dragging contacts

PVirtualNode TqvKLTreeContactList::DropTarget(const QPoint &pos, TKLContactListDropPlace &place) const
{
    const QModelIndex index = indexAt(pos);
    PVirtualNode node = NodeOfIndex(index);
    if (!node) {
        place = TKLContactListDropPlace::Nowhere;
        return nullptr;
    }
    // a few pixels at the top and bottom edge of a row are the gap between two rows
    const QRect rect = visualRect(index);
    // A fifth of the row height, but at least 2 and at most 6 pixels. A row 20 high gives 4: its
    // top 4 and bottom 4 pixels count as the gap and the 12 between as the row. Heights 8 and 40
    // give the limits 2 and 6.
    const int margin = qBound(2, rect.height() / 5, 6);
    place = pos.y() - rect.top() < margin || rect.bottom() - pos.y() < margin ? TKLContactListDropPlace::AboveOrBelow
                                                                              : TKLContactListDropPlace::OnNode;
    return node;
}

// Collects the facts for the headless rule and changes nothing, so it can run on each mouse move.
// A drag from outside the program has no source object and therefore does not count as a contact
// list.
bool TqvKLTreeContactList::DropAccepted(QObject *source, PVirtualNode target, TKLContactListDropPlace place,
                                        Qt::KeyboardModifiers keys) const
{
    TKLContactListDropInput in;
    in.sourceIsContactList = qobject_cast<const TqvKLTreeContactList *>(source) != nullptr;
    in.groupBy = View.GroupBy;
    // Without a target row the place is Nowhere, whatever the caller passed, so the rule never
    // sees a place on a row that does not exist.
    in.place = target ? place : TKLContactListDropPlace::Nowhere;
    in.target = Rec(target);
    in.ctrl = keys.testFlag(Qt::ControlModifier);
    return KLContactListDropAccepted(in);
}

bool TqvKLTreeContactList::Drop(QObject *source, PVirtualNode target, TKLContactListDropPlace place,
                                Qt::KeyboardModifiers keys)
{
    if (!DropAccepted(source, target, place, keys))
        return false;
    // Has to be read before the host is told, since the host may move rows or read the list again.
    // For the same reason target is afterwards only tested for null and not looked into.
    const QString selected = SelectedContact_Nr();
    if (OnDragDrop)
        OnDragDrop(qobject_cast<TqvKLTreeContactList *>(source), target, keys);
    // dropped onto a row, which the host may have made the current one: the contact selected before again
    if (target && place == TKLContactListDropPlace::OnNode && !selected.isEmpty())
        SetSelectedContact_Nr(selected);
    return true;
}

void TqvKLTreeContactList::startDrag(Qt::DropActions supportedActions)
{
    // The focused row decides whether a drag begins at all; the base class then carries it out.
    if (!KLContactListDragAllowed(SelectedData()))
        return;
    TqvKLCustomTree::startDrag(supportedActions);
}

void TqvKLTreeContactList::dragEnterEvent(QDragEnterEvent *event)
{
    // Qt sends move events only after the enter event was accepted. Rows of a contact list are
    // therefore let in without a verdict, and dragMoveEvent judges each position.
    if (qobject_cast<const TqvKLTreeContactList *>(event->source()))
        event->acceptProposedAction();
    else
        TqvKLCustomTree::dragEnterEvent(event);
}

// Uses the same target and the same test as dropEvent, so the cursor promises exactly what a drop
// at this point would do. Pressing or releasing Ctrl changes the answer at the next move.
void TqvKLTreeContactList::dragMoveEvent(QDragMoveEvent *event)
{
    TKLContactListDropPlace place = TKLContactListDropPlace::Nowhere;
    PVirtualNode target = DropTarget(event->position().toPoint(), place);
    if (DropAccepted(event->source(), target, place, event->modifiers()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The base class is not called, so the view does not rearrange its rows by itself; the change is
// left to the host's OnDragDrop.
void TqvKLTreeContactList::dropEvent(QDropEvent *event)
{
    TKLContactListDropPlace place = TKLContactListDropPlace::Nowhere;
    PVirtualNode target = DropTarget(event->position().toPoint(), place);
    if (Drop(event->source(), target, place, event->modifiers()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KLContactListDropMovesToClient(TqvKLTreeContactList *tree)
{
    if (!tree)
        return;
    tree->OnDragDrop = [tree](TqvKLTreeContactList *source, PVirtualNode target, Qt::KeyboardModifiers) {
        const TContactListRec *group = TqvKLTreeContactList::Rec(target);
        // Only a client group with a real client key takes contacts. A drop beside the rows, onto
        // a contact, or onto a group without such a key ends here without a change.
        if (!source || !group || group->Nodetype != ntctClient || !KLIsGuidKeyText(group->client_Nr))
            return;
        source->MoveSelectedNodesToAnotherClient(group->client_Nr);
        // a list of its own hears of the move through the broadcast of each contact
        if (source != tree)
            tree->Read(tree->SelectedContact_Nr());
    };
}

} // namespace kl
