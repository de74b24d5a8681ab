// The commands of the history tree: the look the command rules take, the
// toolbar from the headless table and its status, the popup and drop-down
// menus from the menus held as data, the dispatcher, the actions, deleting,
// the export, moving entries by drag and drop, new entries from dropped
// tasks and time entries, the keys and the double click.
#include "historylisttree.h"

#include "historycommands.h"

#include "fileutil.h"
#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_exportoptions.h"
#include "kl_formexportoptions.h"
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_progress.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "rights.h"
#include "configuration.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolBar>

namespace kl {

namespace {

// Guards the casts from a raw Tag to the command enum. The count itself is out of range, so with
// five commands the tags 0 to 4 pass and 5 fails. Callers hand other tags to the base class or
// skip them.
bool isHistoryCommand(int tag) { return tag >= 0 && tag < EnumCount<TqvKLTreeHistoryPopupmenuCommand>; }

} // namespace

// ---- the look and the rules

TKLHistoryLook TqvKLTreeHistory::Look() const
{
    TKLHistoryLook l;
    KLFillHistoryRights(l);
    const TKLHistoryListSession session = Session();
    l.maySeeOthers = session.mayViewOthers;
    l.currentUser_Nr = session.userNr;
    l.readOnly = GetReadOnly();
    l.enabled = IsControlChainEnabled(this);
    l.disabledNew = HasOption(klopActionDisabledNew);
    l.disabledEdit = HasOption(klopActionDisabledEdit);
    l.disabledDelete = HasOption(klopActionDisabledDelete);
    l.disabledPrint = HasOption(klopActionDisabledPrint);
    l.disabledExport = HasOption(klopActionDisabledExport);
    // Without a toolbar the captions count as shown, which also keeps KLToolbarShowsCaptions from
    // being called with null.
    l.toolbarShowsCaptions = !Toolbar() || KLToolbarShowsCaptions(Toolbar());
    l.hasStatement = !SQL_data.isEmpty();
    l.nodeCount = Count();
    l.rootHasChildren = RootNodesHaveChildren();
    l.someExpanded = AreNodesExpanded();
    l.visibilitymode = View.Visibilitymode;
    l.masterClient_Nr = View.MasterClient_Nr;
    l.masterProject_Nr = View.MasterProject_Nr;
    // With nothing selected focusedProject_Nr keeps the default it has in TKLHistoryLook.
    if (const THistoryRec *rec = SelectedData())
        l.focusedProject_Nr = rec->Project_Nr;
    l.optionsExt = View.OptionsExt;
    l.filterState = View.FilterState;
    l.filterDate = View.FilterDate;
    return l;
}

void TqvKLTreeHistory::Initialize(int settingsid)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The available commands and their default visibility are in place before the base's
    // Initialize runs with the settings id. try_emplace leaves an entry that already exists
    // untouched, so a default never overwrites a choice made earlier.
    FAvailableToolbarCommands = KLHistoryAvailableToolbarCommands(Look());
    for (TqvKLTreeHistoryPopupmenuCommand c : FAvailableToolbarCommands.members())
        VisibleButtons.try_emplace(int(c), KLHistoryButtonShownByDefault(c));
    TqvKLCustomTree::Initialize(settingsid);
}

// An empty guid_nr stands for the selected entry. The rule learns only whether there is a key at
// all, not which one, so the rights on a particular entry have to be checked where the command is
// carried out.
bool TqvKLTreeHistory::CheckEnabled(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr) const
{
    const QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    return KLHistoryCheckEnabled(command, Look(), !key.isEmpty());
}

// The key plays no part in visibility. A command shows when the rules allow it and its button is
// allowed as well, the same pair of conditions DisplayToolbarStatus applies to the buttons.
bool TqvKLTreeHistory::CheckVisible(TqvKLTreeHistoryPopupmenuCommand command, const QString &) const
{
    return KLHistoryCheckVisible(command, Look()) && IsButtonAllowed(int(command));
}

// ---- toolbar and status

void TqvKLTreeHistory::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    // Without a filter toolbar of its own the tree puts the filter buttons on the main one;
    // DisplayToolbarStatus makes the same choice and has to stay in step with this line.
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // the print and visibility buttons drop the base's menus down, the
    // filter buttons their own
    const auto popup = [this](QObject *sender) {
        // SharedToolbarMenuPopup gets the first chance at the menu. When it returns false,
        // ClearMenu does the rest, and despite its name it fills the drop-down again after
        // emptying it, because the override below appends the items for the menu's Tag.
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (menu && !SharedToolbarMenuPopup(menu, menu->Tag, int(pmchPrint)))
            ClearMenu(menu);
    };
    using K = TKLTreeButtonKind;
    for (const TKLHistoryToolbutton &b : KLHistoryToolbuttons()) {
        const K kind = b.separator ? K::Separator : b.dropDown ? K::DropDown : K::Button;
        // A separator passes its name where a button passes its caption. DisplayToolbarStatus
        // later finds separators by such names, for example sepFilter, so a renamed separator in
        // the table has to be renamed there too.
        AddTableToolbutton(b.filterBar ? filter : main, kind, b.separator ? b.name : b.caption, b.tag, b.image, b.hint,
                           b.dropDown ? popup : std::function<void(QObject *)>{});
    }
    DisplayToolbarStatus();
}

// Brings buttons, images and separators in line with the current look. It does nothing before the
// tree is initialized or without a toolbar, so it may be called early, as CreateToolbar does at
// its end.
void TqvKLTreeHistory::DisplayToolbarStatus()
{
    QToolBar *main = Toolbar();
    if (!main || !IsInitialized())
        return;
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // The look and the key test are taken once, so the buttons are judged by the same state and
    // the node checks inside Look() are not repeated per button.
    const TKLHistoryLook look = Look();
    const bool haveKey = !SelectedHistory_Nr().isEmpty();
    // When both names point to the same toolbar the loop passes over it twice; the second pass
    // sets the same values again.
    for (QToolBar *bar : {main, filter}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar)) {
            if (!isHistoryCommand(b->Tag))
                continue;
            const auto c = TqvKLTreeHistoryPopupmenuCommand(b->Tag);
            b->setEnabled(KLHistoryCheckEnabled(c, look, haveKey));
            SetToolbuttonVisibleByTag(bar, b->Tag, KLHistoryCheckVisible(c, look) && IsButtonAllowed(b->Tag));
        }
    }
    SetToolbuttonImageIndex(filter, pmchFilterUserOpenPopupmenu, KLHistoryUserButtonImage(View.FilterState));
    SetToolbuttonImageIndex(filter, pmchFilterDateOpenPopupmenu, KLHistoryDateButtonImage(View.FilterDate));
    // Separators come after the loop because their visibility is tied to the buttons with the
    // given tags, which must have their final state first. Tidying follows for the same reason,
    // and runs once when both bars are the same.
    SetSeparatorVisibleForTags(filter, QStringLiteral("sepFilter"),
                               {int(pmchFilterUserOpenPopupmenu), int(pmchFilterDateOpenPopupmenu)});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepExport"), {int(pmchExportToExcel)});
    SetToolbuttonVisibleByTag(filter, KLHistoryVisibilityButtonTag, IsVisibilityFilterButtonVisible());
    TidyToolbarSeparators(main);
    if (filter != main)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
}

// Buttons with a history tag go to the dispatcher with an empty key, meaning the selected entry.
// Anything else, including a sender that is no TToolbuttonExtended, is left to the base class.
void TqvKLTreeHistory::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isHistoryCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(TqvKLTreeHistoryPopupmenuCommand(button->Tag), QString(), result);
}

// ---- menus

void TqvKLTreeHistory::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    // The history items are appended to what the base has put into the menu. Where the two parts
    // meet, separators can end up side by side, hence the clean-up afterwards.
    KLAddTreeMenuItems(*this, menu, nullptr, KLHistoryPopupMenu(Look()));
    PopupmenuStripDuplicateSeperators(menu);
}

// Empties the menu through the base and, for a toolbar drop-down, builds it anew from the current
// look. Other menus stay as the base leaves them, since they carry no drop-down tag to choose the
// items by.
void TqvKLTreeHistory::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    KLAddTreeMenuItems(*this, menu, nullptr, KLHistoryDropDownMenu(dropdown->Tag, Look()));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeHistory::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isHistoryCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(TqvKLTreeHistoryPopupmenuCommand(item->Tag), QString(), result);
}

// ---- the dispatcher

void TqvKLTreeHistory::ExecutePopupmenuCommand(TqvKLTreeHistoryPopupmenuCommand command, const QString &guid_nr,
                                               QString &result)
{
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        if (handled) {
            result.clear();
            return;
        }
    }
    bool reread = false;
    // Both start with the current filter and are filled by the lookup functions, so View stays
    // unchanged until a command has been recognized and, for a free range, confirmed.
    TqvKLTreeFilterDate date = View.FilterDate;
    TqvKLTreeHistoryFilterState state = View.FilterState;
    if (KLHistoryFilterDateOfCommand(command, date)) {
        if (date == klfdDateUserdefined) {
            // The dialog works on copies. If it is cancelled, the previous filter and its dates
            // remain in force and nothing is saved or read.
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
    } else if (KLHistoryFilterStateOfCommand(command, state)) {
        View.FilterState = state;
        if (OnFilterDateChanged)
            OnFilterDateChanged();
        reread = true;
    } else {
        switch (command) {
        // ExecuteActionNew takes the key by reference and clears it before calling its handler, so
        // the signal at the end carries the new entry's key, or an empty one if no key was set.
        // When the command is disabled the key stays as it was.
        case pmchNew: ExecuteActionNew(key); break;
        case pmchEdit: ExecuteActionEdit(key); break;
        case pmchDelete: ExecuteActionDelete(key); break;
        case pmchPrint: ExecuteActionPrint(key, QString()); break;
        case pmchShowTime:
        case pmchShowLocation:
            if (TConfiguration *config = KLConfiguration()) {
                // The reference lets one toggle serve both settings: for pmchShowTime a true
                // HistoryShowTime becomes false and is written for the current user, while
                // HistoryShowLocation keeps its value. The list is read again afterwards so that
                // the rows follow.
                bool &flag = command == pmchShowTime ? config->HistoryShowTime : config->HistoryShowLocation;
                flag = !flag;
                config->WriteConfig(KLCurrentUserNr());
            }
            reread = true;
            break;
        case pmchCollapseAll:
            FullCollapse();
            DisplayStatus();
            break;
        case pmchExpandAll:
            FullExpand();
            DisplayStatus();
            break;
        case pmchFilterUserOpenPopupmenu:
        case pmchFilterDateOpenPopupmenu: OpenToolbarButtonMenu(int(command), true); break;
        case pmchExportToExcel: {
            QString file;
            if (ExportList(file))
                ShellOpenTarget(file);
            result = file;
            break;
        }
        default: break;
        }
    }
    // Reached by commands without a filter as well. View already holds the new filter here, so the
    // parameters are written before the list is read with it.
    WriteUserparams(QString(), 0);
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
}

// ---- the actions (the hosted list opens the dialog)

bool TqvKLTreeHistory::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmchNew))
        return false;
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeHistory::ExecuteActionEdit(const QString &guid_nr)
{
    if (!CheckEnabled(pmchEdit, guid_nr))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeHistory::ExecuteActionDelete(const QString &guid_nr)
{
    if (!CheckEnabled(pmchDelete, guid_nr))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    // An assigned handler replaces the built-in deletion completely, including its question. Its
    // answer decides whether the list is read again, whereas DeleteSelected removes the nodes
    // itself and needs no new read.
    if (OnActionDeleteClicked) {
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeHistory::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    if (!CheckEnabled(pmchPrint))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedHistory_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeHistory::Print(const QString &, bool) { return false; }

// ---- deleting

bool TqvKLTreeHistory::DeleteSelected(bool ask) { return DeleteByNr(SelectedHistory_Nr(), ask); }

// Deletes the selected history entries, first in the database and then in the tree. Other node
// types, such as those that merely group entries, are left out of the selection. The general right
// to delete is checked before the question, the right for a particular entry inside the loop.
bool TqvKLTreeHistory::DeleteByNr(const QString &history_nr, bool ask)
{
    const THistoryRec *focused = FindByNr(history_nr);
    if (!focused || focused->History_Nr.isEmpty())
        return false;
    // the command runs only with the right to delete on a writable list
    const TKLHistoryLook look = Look();
    if (!look.mayDelete || look.readOnly)
        return false;
    std::vector<PVirtualNode> nodes;
    for (PVirtualNode node : SelectedNodes())
        if (const THistoryRec *rec = Rec(node); rec && rec->nodetype == nthHistory && !rec->History_Nr.isEmpty())
            nodes.push_back(node);
    // With no history entry selected, the entry named by history_nr is deleted alone. FindByNr has
    // already found its record above, so a node is expected here.
    if (nodes.empty())
        nodes.push_back(FindNodeByNr(history_nr));
    if (ask && !AskYesNoQuestion(window(), KLHistoryDeleteQuestion(focused->Text, int(nodes.size())),
                                 QStringLiteral("Historieneintrag löschen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrYes))
        return false;
    // The loop works with keys, not node pointers. Deleting a node changes the tree and the focus,
    // so each node is looked up afresh, and a key no longer found is passed over.
    QStringList keys;
    for (PVirtualNode node : nodes)
        keys << Rec(node)->History_Nr;
    StartLoadingProgress();
    bool result = false;
    PVirtualNode next = nullptr;
    for (const QString &key : keys) {
        PVirtualNode node = FindNodeByNr(key);
        // another user's entry only with the right for others' entries
        if (!node || !KLHistoryMayChangeEntryOf(look, Rec(node)->User_Nr))
            continue;
        // The sibling has to be fetched while the node still exists. With A, B and C selected in
        // tree order and D after them, next becomes B, then C, then D, and D receives the focus.
        // If C is the last sibling, next ends as null and the focus is left as it is.
        PVirtualNode sibling = GetNextSibling(node);
        // The database comes first: if it refuses, the node stays visible and no change is
        // announced, so the tree never drops an entry that still exists.
        result = DeleteByNrInDB(key);
        if (!result)
            continue;
        next = sibling;
        DeleteNodeAndFocusNext(node, false);
        KLItemChanged(klitHistory, klicsDelete, key, QString(), this);
    }
    if (next) {
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    StopLoadingProgress();
    DisplayStatus();
    viewport()->update();
    return result;
}

bool TqvKLTreeHistory::DeleteByNrInDB(const QString &guid_nr) { return KLHistoryDeleteInDB(guid_nr); }

// ---- the export

bool TqvKLTreeHistory::ExportList(QString &fileName)
{
    fileName.clear();
    if (SQL_data.isEmpty())
        return false;
    const TKLHistoryListSession session = Session();
    const TKLHistoryListStatement st = KLHistoryExportSQL({SQL_data, SQL_params}, session);
    TKLExportOptions options;
    // The last argument is true only when several users work with the data and employees are not
    // anonymized; either condition failing turns it off.
    KLHistoryExportOptions(options, st.sql, TreeGUID(), session.clientsModule,
                           !session.singleUser && !KLAnonymizeEmployees());
    // An assigned ExportOptionsOpener takes the place of the dialog. The query is opened only
    // after this step, so cancelling costs no database access.
    if (!(ExportOptionsOpener ? ExportOptionsOpener(options) : ShowExportOptions(window(), options, TreeGUID())))
        return false;
    std::unique_ptr<TKLADQuery> rows;
    try {
        rows = KLDBOpenSQLParams(st.sql, st.params, true);
    } catch (const std::exception &) {
        // A failed query ends as a plain false; the exception must not travel on into the event
        // handling that started the command.
        return false;
    }
    return rows && ExportDatasetWithOptions(window(), QStringLiteral("history"), options, fileName, false, rows.get());
}

// ---- moving

bool TqvKLTreeHistory::moveSelected(const TKLHistoryMove &move)
{
    const TKLHistoryLook look = Look();
    std::vector<TKLHistoryMoveEntry> entries;
    for (PVirtualNode node : SelectedNodes())
        if (const THistoryRec *rec = Rec(node); rec && rec->nodetype == nthHistory && !rec->History_Nr.isEmpty())
            entries.push_back({rec->History_Nr, rec->User_Nr});
    if (!KLHistoryMoveMayRun(look) || entries.empty())
        return false;
    // The old value is kept and put back at the end, so a caller that had already switched events
    // off finds them still off. The code between has no early return; a new one would have to
    // restore NoEvents, the cursor and the update state.
    const bool events = NoEvents;
    NoEvents = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BeginUpdate();
    std::unique_ptr<TQVKLProgress> progress;
    const int total = int(entries.size());
    if (total > KLHistoryMoveProgressLimit)
        progress = CreateQVKLProgress(QStringLiteral("Fortschritt"), piGears, total, 0, false, window(), true, 0);
    // The callback runs during the move and returns false to stop it. processEvents lets the
    // progress window repaint and receive a click on cancel; without it Canceled could not change
    // while the loop is busy. Small moves have no progress window and always continue.
    const TKLHistoryMoveResult moved =
        KLHistoryExecuteMove(look, move, entries, [&progress](int position, int count) {
            if (!progress)
                return true;
            progress->SetText(KLHistoryMoveProgressText(position, count));
            progress->SetPosition(position);
            QCoreApplication::processEvents();
            return !progress->Canceled();
        });
    if (progress)
        progress->Close();
    for (int n = 0; n < moved.notAssigned; ++n)
        QApplication::beep();
    // A moved entry may belong under another node now, so its old node goes first and the entry is
    // added again below. Entries that were not moved keep their nodes.
    for (const QString &key : moved.moved)
        if (PVirtualNode node = FindNodeByNr(key))
            DeleteNodeAndFocusNext(node, false);
    EndUpdate();
    // The size of the selection decides, not the number moved. Up to and including the limit the
    // entries are added one by one; above it a single read replaces the many small changes.
    if (total > KLHistoryMovePatchLimit)
        Read(moved.moved.isEmpty() ? QString() : moved.moved.last());
    else
        for (const QString &key : moved.moved)
            AddHistoryEntry(key, true, true, false);
    QApplication::restoreOverrideCursor();
    NoEvents = events;
    if (!moved.moved.isEmpty())
        SetSelectedHistory_Nr(moved.moved.last());
    DisplayStatus();
    viewport()->update();
    return moved.ran;
}

bool TqvKLTreeHistory::MoveSelectedNodesToAnotherProject(const QString &project_nr)
{
    if (project_nr.isEmpty())
        return false;
    // The kind tells which field counts: a project move carries a zero date, a date move an empty
    // project key.
    return moveSelected({TKLHistoryMoveKind::Project, project_nr, 0});
}

bool TqvKLTreeHistory::MoveSelectedNodesToAnotherDate(TDateTime itemdate)
{
    if (itemdate <= 0)
        return false;
    return moveSelected({TKLHistoryMoveKind::Date, QString(), itemdate});
}

// ---- new entries from tasks and time entries

bool TqvKLTreeHistory::DropMimeData(const QMimeData *data)
{
    const TKLHistoryDrop drop = KLHistoryDropOf(data);
    if (drop.source == TKLHistoryDropSource::None || !KLHistoryDropMayWrite(Look()))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList added = KLHistoryAddFromDrop(Look(), drop);
    QApplication::restoreOverrideCursor();
    if (added.isEmpty())
        return false;
    for (const QString &key : added)
        KLItemChanged(klitHistory, klicsNew, key, QString(), this);
    Read(added.last());
    if (PVirtualNode focused = FocusedNode()) {
        scrollTo(IndexOfNode(focused), QAbstractItemView::PositionAtCenter);
        SetSelected(focused, true);
    }
    setFocus();
    return true;
}

// ---- drag and drop

void TqvKLTreeHistory::startDrag(Qt::DropActions)
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const THistoryRec *rec = Rec(node); rec && rec->nodetype == nthHistory && !rec->History_Nr.isEmpty())
            keys << rec->History_Nr;
    if (keys.isEmpty())
        return;
    auto *drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release. The result of exec is not needed,
    // because the receiving tree calls moveSelected on this one, which updates its own nodes.
    drag->setMimeData(KLHistoryMimeData(keys).release());
    drag->exec(Qt::MoveAction);
}

// Decides whether a drop at the current position would be taken. History keys need a history tree
// of this application as source, since the move runs through that object; a drag from another
// process has no source and is refused. They also need a suitable row under the pointer, while
// tasks and time entries depend on the right to write, not on the row.
bool TqvKLTreeHistory::dropTaken(const QDropEvent *event) const
{
    const QMimeData *data = event->mimeData();
    if (!KLHistoryFromMimeData(data).isEmpty())
        return qobject_cast<TqvKLTreeHistory *>(event->source())
               && KLHistoryMoveDropAccepted(Rec(NodeOfIndex(indexAt(event->position().toPoint()))));
    return KLHistoryDropOf(data).source != TKLHistoryDropSource::None && KLHistoryDropMayWrite(Look());
}

// Looks at the kind of data only. The row under the pointer changes during the drag, so it is
// judged in dragMoveEvent and again on the drop.
void TqvKLTreeHistory::dragEnterEvent(QDragEnterEvent *event)
{
    if (KLHistoryDropOf(event->mimeData()).source != TKLHistoryDropSource::None
        || !KLHistoryFromMimeData(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeHistory::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropTaken(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeHistory::dropEvent(QDropEvent *event)
{
    if (!dropTaken(event)) {
        event->ignore();
        return;
    }
    bool done = false;
    if (auto *from = qobject_cast<TqvKLTreeHistory *>(event->source());
        from && !KLHistoryFromMimeData(event->mimeData()).isEmpty()) {
        // This is the selection of the receiving tree. Moving and reading can change it, so it is
        // set again afterwards, also when nothing was moved.
        const QString remembered = SelectedHistory_Nr();
        TKLHistoryMove move;
        // The source tree does the moving because the selected nodes are its own. It refreshes
        // itself in moveSelected, so a different receiving tree has to read its list to show the
        // entries.
        if (KLHistoryMoveOfTarget(Rec(NodeOfIndex(indexAt(event->position().toPoint()))), move))
            done = from->moveSelected(move);
        if (done && from != this)
            Read(remembered);
        SetSelectedHistory_Nr(remembered);
    } else {
        done = DropMimeData(event->mimeData());
    }
    if (done)
        event->acceptProposedAction();
    else
        event->ignore();
}

// ---- keys and the double click

void TqvKLTreeHistory::keyPressEvent(QKeyEvent *event)
{
    // The modifiers are compared as a whole, so Ctrl+Shift+P does not print and goes to the base
    // class. Ctrl+P is used up here even when printing is disabled and never reaches the base.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_P) {
        if (!GetReadOnly() && CheckEnabled(pmchPrint)) {
            QString result;
            ExecutePopupmenuCommand(pmchPrint, QString(), result);
        }
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

void TqvKLTreeHistory::mouseDoubleClickEvent(QMouseEvent *event)
{
    // not the base's edit on double click: the edit command, on an item only
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !FocusedNode())
        return;
    // A node can still have the focus while the click lands on empty space, so the position is
    // tested too; otherwise the edit command would open the selected entry from there.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !visualRect(index).contains(event->position().toPoint()))
        return;
    QString result;
    ExecutePopupmenuCommand(pmchEdit, QString(), result);
}

} // namespace kl
