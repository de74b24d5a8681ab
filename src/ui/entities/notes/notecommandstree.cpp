// The commands of the notes tree: the look the command rules take, the
// toolbar from the headless table and its status, the popup and drop-down
// menus from the menus held as data, the dispatcher, the actions, deleting,
// setting the contact or category, moving by drag and drop, the in-place
// subject, the keys and the item-changed broadcast.
#include "notelisttree.h"

#include "notecommands.h"
#include "noteexport.h"

#include "fileutil.h"
#include "guidkeys.h"
#include "kl_controlstate.h"
#include "kl_iconlists.h"
#include "kl_notifier.h"
#include "kl_reminderdialog.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "kl_treetoolbars.h"
#include "klcurrentuser.h"
#include "clientuserprocs.h"
#include "configuration.h"
#include "lookups.h"
#include "notedialog.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "taskmove.h"
#include "tokens.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace kl {

namespace {

// Tags outside 0 to count - 1 are not commands of the notes tree. The click handlers pass those on
// to the base class and cast a tag to the enum only after this test.
bool isNoteCommand(int tag) { return tag >= 0 && tag < EnumCount<TqvKLTreeNotesPopupmenuCommand>; }

// The colour squares of the categories a menu is built from, in its order.
void showCategoryColours(const std::vector<TKLNoteCategoryItem> &categories)
{
    // Draws nothing when there is no icon list. The squares follow the order of the vector, so the
    // menu has to be built from the same vector.
    if (TKLImageList *list = GetNoteCategoryIconList())
        KLDrawCategoryImages(KLNotesCategoryImages(categories), *list);
}

} // namespace

// ---- the look and the rules

TKLNoteLook TqvKLTreeNotes::Look() const
{
    // A snapshot built anew on each call. The command rules see this struct and not the tree, so a
    // look taken before a change of selection, filter or grouping is out of date afterwards.
    TKLNoteLook l;
    KLFillNoteRights(l);
    l.readOnly = GetReadOnly();
    l.enabled = isEnabled();
    l.controlChainEnabled = IsControlChainEnabled(this);
    l.disabledNew = HasOption(klopActionDisabledNew);
    l.disabledEdit = HasOption(klopActionDisabledEdit);
    l.disabledDelete = HasOption(klopActionDisabledDelete);
    l.disabledPrint = HasOption(klopActionDisabledPrint);
    l.disabledExport = HasOption(klopActionDisabledExport);
    l.showRefreshButton = HasOption(klopShowButtonRefresh);
    l.hasToolbar = Toolbar() != nullptr;
    // A tree without a toolbar counts as one that shows captions.
    l.toolbarShowsCaptions = !Toolbar() || KLToolbarShowsCaptions(Toolbar());
    l.hasStatement = !SQL_data.isEmpty();
    l.nodeCount = TotalCount();
    l.noteCount = Count();
    l.selectedNoteCount = GetSelectedNoteCount();
    l.rootHasChildren = RootNodesHaveChildren();
    l.someExpanded = AreNodesExpanded();
    l.singleUser = KLIsSingleUser();
    // Without a configuration, useExcel keeps the default of the struct.
    if (const TConfiguration *config = KLConfiguration())
        l.useExcel = config->UseExcel;
    l.masterClient_Nr = View.MasterClient_Nr;
    l.masterProject_Nr = View.MasterProject_Nr;
    l.masterParentProject_Nr = View.MasterParentProject_Nr;
    l.masterTodo_Nr = View.MasterTodo_Nr;
    l.addForObject = AddForObject;
    l.groupBy = View.GroupBy;
    l.groupByCategory = View.GroupByCategory;
    l.optionsExt = View.OptionsExt;
    l.filterDate = View.FilterDate;
    l.filterNoteCategory_Nr = View.FilterNoteCategory_Nr;
    l.currentUser_Nr = KLCurrentUserNr();
    // Stays without a record when nothing is selected; code that reads look.focused has to allow
    // for that.
    if (const TNoteRec *rec = SelectedData())
        l.focused = *rec;
    return l;
}

// Fills the command set and the default button visibility first, then lets the base class
// initialize with the settings id.
void TqvKLTreeNotes::Initialize(int settingsid)
{
    FAvailableToolbarCommands = KLNotesAvailableToolbarCommands(Look());
    // try_emplace adds missing entries and leaves existing ones alone, so a visibility set before
    // this call wins over the default.
    for (TqvKLTreeNotesPopupmenuCommand c : FAvailableToolbarCommands.members())
        VisibleButtons.try_emplace(int(c), KLNotesButtonShownByDefault(c));
    TqvKLCustomTree::Initialize(settingsid);
}

// Asks the rule for the selected note, or for the note with the given key. In the second case its
// record takes the place of the selected one in the look, so the rule judges the right note.
bool TqvKLTreeNotes::CheckEnabled(TqvKLTreeNotesPopupmenuCommand command, const QString &guid_nr) const
{
    TKLNoteLook look = Look();
    const QString key = guid_nr.isEmpty() ? SelectedNote_Nr() : guid_nr;
    if (!guid_nr.isEmpty())
        if (const TNoteRec *rec = FindByNr(guid_nr))
            look.focused = *rec;
    return KLNotesCheckEnabled(command, look, !key.isEmpty());
}

// Both must agree: the rule for the current look and the tree's own permission for this button.
// The key plays no part.
bool TqvKLTreeNotes::CheckVisible(TqvKLTreeNotesPopupmenuCommand command, const QString &) const
{
    return KLNotesCheckVisible(command, Look()) && IsButtonAllowed(int(command));
}

// ---- toolbar and status

void TqvKLTreeNotes::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *main = Toolbar();
    if (!main)
        return;
    // Without a filter bar of its own, the main bar takes the filter buttons too.
    // DisplayToolbarStatus makes the same choice, and the two must stay in step or the status
    // would look for the buttons on the wrong bar.
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // Handed to drop-down buttons as their popup handler: ClearMenu empties the menu and fills it
    // again, so its entries match the state at that moment.
    const auto popup = [this](QObject *sender) {
        if (auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender))
            ClearMenu(menu);
    };
    using K = TKLTreeButtonKind;
    for (const TKLNoteToolbutton &b : KLNotesToolbuttons(Look())) {
        // The first matching flag decides: an entry marked as separator stays one even if it also
        // has a drop-down flag, and dropDownChecks wins over dropDown. A separator passes its name
        // where a button passes its caption.
        const K kind = b.separator ? K::Separator : b.dropDownChecks ? K::DropDownChecks : b.dropDown ? K::DropDown : K::Button;
        AddTableToolbutton(b.filterBar ? filter : main, kind, b.separator ? b.name : b.caption, b.tag, b.image, b.hint,
                           b.dropDown ? popup : std::function<void(QObject *)>{});
    }
    // Has no effect before the tree is initialized, as DisplayToolbarStatus returns early then.
    DisplayToolbarStatus();
}

// Brings buttons, captions, images and separators in line with the current view. The order counts:
// buttons are shown or hidden first, then the separators that depend on them, and then the
// separators are tidied.
void TqvKLTreeNotes::DisplayToolbarStatus()
{
    QToolBar *main = Toolbar();
    if (!main || !IsInitialized())
        return;
    QToolBar *filter = ToolbarFilter() ? ToolbarFilter() : main;
    // One look serves all buttons. Calling CheckEnabled and CheckVisible for each button would
    // collect the whole state twice per button.
    const TKLNoteLook look = Look();
    // With a single toolbar both entries are the same bar and the loop runs over it twice, setting
    // the same values again.
    for (QToolBar *bar : {main, filter}) {
        for (TToolbuttonExtended *b : KLToolbarButtons(bar)) {
            // Buttons with other tags belong to the base class and keep their state here.
            if (!isNoteCommand(b->Tag))
                continue;
            const auto c = TqvKLTreeNotesPopupmenuCommand(b->Tag);
            b->setEnabled(KLNotesCheckEnabled(c, look, !SelectedNote_Nr().isEmpty()));
            SetToolbuttonVisibleByTag(bar, b->Tag, KLNotesCheckVisible(c, look) && IsButtonAllowed(b->Tag));
        }
    }
    SetToolbuttonCaption(filter, pmcnGroupByOpenPopupmenu, KLNotesGroupButtonCaption(View.GroupBy, View.GroupByCategory),
                         QStringLiteral("Gruppierung ändern"));
    SetToolbuttonImageIndex(filter, pmcnGroupByOpenPopupmenu, KLNotesGroupButtonImage(View.GroupBy));
    SetToolbuttonImageIndex(filter, pmcnCategoryOpenPopupMenu, KLNotesCategoryButtonImage(View.FilterNoteCategory_Nr));
    SetToolbuttonImageIndex(filter, pmcnFilterDateOpenPopupmenu, KLNotesDateButtonImage(View.FilterDate));
    // Each separator is tied to the tags listed with it, for example sepFilter to the grouping,
    // category and date buttons.
    SetSeparatorVisibleForTags(filter, QStringLiteral("sepOptions"), {int(pmcnOptionsOpenPopupMenu)});
    SetSeparatorVisibleForTags(filter, QStringLiteral("sepFilter"),
                               {int(pmcnGroupByOpenPopupmenu), int(pmcnCategoryOpenPopupMenu), int(pmcnFilterDateOpenPopupmenu)});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepCollapse"), {int(pmcnExpandAll), int(pmcnCollapseAll)});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepRefresh"), {int(pmcnRefresh)});
    SetSeparatorVisibleForTags(main, QStringLiteral("sepExport"), {int(pmcnExportToExcel)});
    TidyToolbarSeparators(main);
    // A shared bar has already been tidied by the line above.
    if (filter != main)
        TidyToolbarSeparators(filter);
    ApplyVisibleButtons();
}

// Runs the command in the button's tag. The empty key makes the dispatcher take the selected note,
// and String1 carries the command's data, such as a category number.
void TqvKLTreeNotes::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isNoteCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(TqvKLTreeNotesPopupmenuCommand(button->Tag), QString(), result, button->String1);
}

// ---- menus

void TqvKLTreeNotes::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    const TKLNoteLook look = Look();
    QStringList contacts;
    // The contact names are fetched just for a click in the contact column with editing allowed;
    // the focused record's client is read after both tests have passed.
    if (PopupmenuColumn == klncContactname && KLNotesEditingAllowed(look))
        contacts = KLNotesClientContactNames(look.focused->client_nr);
    const std::vector<TKLNoteCategoryItem> categories = KLNotesReadCategories(true);
    // The colour squares and the menu come from the same vector, so that a square stands beside
    // its own category.
    showCategoryColours(categories);
    KLAddTreeMenuItems(*this, menu, nullptr, KLNotesPopupMenu(look, PopupmenuColumn, categories, contacts),
                       KLNotesPopupMenuImages(look, PopupmenuColumn));
    // Comes last, because blocks of entries that are left out can leave separators next to each
    // other.
    PopupmenuStripDuplicateSeperators(menu);
}

// Empties a menu and, if it belongs to a toolbar button, fills it again for the button's tag.
// Other menus are left as the base class leaves them.
void TqvKLTreeNotes::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    // The categories are read for the category drop-down alone; the other drop-downs get an empty
    // list and the icon list is not redrawn.
    const std::vector<TKLNoteCategoryItem> categories =
        dropdown->Tag == pmcnCategoryOpenPopupMenu ? KLNotesReadCategories(false) : std::vector<TKLNoteCategoryItem>{};
    if (!categories.empty())
        showCategoryColours(categories);
    KLAddTreeMenuItems(*this, menu, nullptr, KLNotesDropDownMenu(dropdown->Tag, Look(), categories),
                       KLNotesDropDownImages(dropdown->Tag));
    PopupmenuStripDuplicateSeperators(menu);
}

// The menu counterpart of ToolbuttonClick: same tag test, same empty key for the selected note,
// and the item's String1 as data.
void TqvKLTreeNotes::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isNoteCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(TqvKLTreeNotesPopupmenuCommand(item->Tag), QString(), result, item->String1);
}

// ---- the dispatcher

void TqvKLTreeNotes::ExecutePopupmenuCommand(TqvKLTreeNotesPopupmenuCommand command, const QString &guid_nr,
                                             QString &result, const QString &data)
{
    // A local copy, since the key can change on the way: pmcnNew writes the new note's number into
    // it, and the reread and the signal below then use that number.
    QString key = guid_nr.isEmpty() ? SelectedNote_Nr() : guid_nr;
    // The host may take the command over. Then nothing more happens here: no parameters are
    // written, nothing is read and OnAfterExecuteCommand is not emitted.
    if (OnBeforeExecuteCommand) {
        bool handled = false;
        OnBeforeExecuteCommand(this, int(command), key, handled);
        if (handled) {
            result.clear();
            return;
        }
    }
    bool reread = false;
    // Start values for the two lookups below, which take them by reference and say whether the
    // command is a grouping or a date filter. What matches neither goes to the switch.
    TqvKLTreeNotesGroupBy groupBy = View.GroupBy;
    TqvKLTreeFilterDate date = View.FilterDate;
    if (KLNotesGroupByOfCommand(command, groupBy)) {
        View.GroupBy = groupBy;
        reread = true;
    } else if (KLNotesFilterDateOfCommand(command, date)) {
        if (date == klfdDateUserdefined) {
            TDateTime from = View.FilterDateFrom, till = View.FilterDateTill;
            // The dialog works on copies. Cancelling leaves the view's filter as it was and
            // returns before the parameters are written, the list is read or the signal is
            // emitted.
            if (!AskDateRange(from, till))
                return;
            View.FilterDate = klfdDateUserdefined;
            View.FilterDateFrom = from;
            View.FilterDateTill = till;
        } else {
            SetFilterDate(date);
        }
        // Told after the view holds the new range, so a listener that reads the filter sees the
        // new values; the list itself is read again further down.
        if (OnFilterDateChanged)
            OnFilterDateChanged();
        reread = true;
    } else {
        switch (command) {
        case pmcnNew: ExecuteActionNew(key); break;
        case pmcnEdit: ExecuteActionEdit(key); break;
        case pmcnDelete: ExecuteActionDelete(key); break;
        case pmcnPrint: ExecuteActionPrint(key, QString()); break;
        case pmcnRefresh: reread = true; break;
        case pmcnExpandAll:
            FullExpand();
            // The look holds whether nodes are expanded, so the status is shown again after
            // expanding, as it is after collapsing.
            DisplayStatus();
            break;
        case pmcnCollapseAll:
            FullCollapse();
            DisplayStatus();
            break;
        case pmcnReminderAdd:
            if (const TNoteRec *rec = SelectedData(); rec && CheckEnabled(pmcnReminderAdd)) {
                QString reminder_nr;
                ShowReminderEdit(window(), reminder_nr, rec->subject, QString(), 0, KLCurrentUserNr(), key,
                                 QStringLiteral("notes"));
            }
            break;
        case pmcnSetMaincontact: SetMaincontactOfSelected(data); break;
        case pmcnSetCategory: SetCategoryOfSelected(data); break;
        case pmcnOptionsShowTaskNotes:
            if (View.OptionsExt.contains(kloenShowTaskNotes))
                View.OptionsExt.exclude(kloenShowTaskNotes);
            else
                View.OptionsExt.include(kloenShowTaskNotes);
            reread = true;
            break;
        case pmcnFilterCategory:
            // The new filter is worked out from the current one and the category number in data.
            View.FilterNoteCategory_Nr = KLNotesToggleCategoryFilter(View.FilterNoteCategory_Nr, data);
            reread = true;
            break;
        case pmcnGroupByCategoryOn:
        case pmcnGroupByCategoryOff:
            // Both commands share this branch: for pmcnGroupByCategoryOn the comparison gives
            // true, for pmcnGroupByCategoryOff false.
            View.GroupByCategory = command == pmcnGroupByCategoryOn;
            reread = true;
            break;
        case pmcnOptionsOpenPopupMenu:
        case pmcnFilterDateOpenPopupmenu:
        case pmcnCategoryOpenPopupMenu:
        // The command's number is also the tag of the button whose menu opens.
        case pmcnGroupByOpenPopupmenu: OpenToolbarButtonMenu(int(command), true); break;
        // The file name goes back to the caller through result, which stays empty when the rule
        // refuses the export.
        case pmcnExportToExcel: {
            QString file;
            if (CheckEnabled(pmcnExportToExcel) && ExportList(file))
                ShellOpenTarget(file);
            result = file;
            break;
        }
        default: break;
        }
    }
    // Reached by every command that was neither taken over by the host nor cancelled in the date
    // dialog, including ones that left the view unchanged.
    WriteUserparams(QString(), 0);
    // The branches just set the flag, so the list is read at most once here, after the view is
    // complete, with the key handed over.
    if (reread)
        Read(key);
    Q_EMIT OnAfterExecuteCommand(int(command), key);
}

// ---- the actions

bool TqvKLTreeNotes::openNoteEdit(QString &note_nr, const QString &project_nr)
{
    // The list's masters become the presets of the note. NoteEditOpener, when set, replaces the
    // standard dialog and receives the same arguments; note_nr is passed by reference so that a
    // new number can come back.
    TKLNotePresets presets;
    presets.todo_nr = View.MasterTodo_Nr;
    presets.project_nr = project_nr;
    presets.client_nr = View.MasterClient_Nr;
    return NoteEditOpener ? NoteEditOpener(window(), AddForObject, note_nr, presets)
                          : ShowNoteEdit(window(), AddForObject, note_nr, presets);
}

// Opens an empty note and, on success, reads the list with the new number. Past the rights check
// guid_nr is cleared, so after a cancelled dialog the caller no longer holds the old key.
bool TqvKLTreeNotes::ExecuteActionNew(QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(noterights::Create)) || HasOption(klopActionDisabledNew) || GetReadOnly())
        return false;
    guid_nr.clear();
    bool result = false;
    if (OnActionNewClicked) {
        OnActionNewClicked(this, guid_nr, result);
    } else {
        // A new note goes to the parent project when the list has one, else to the project itself.
        // Editing passes the project in both cases.
        result = openNoteEdit(guid_nr, KLNoteKeySet(View.MasterParentProject_Nr) ? View.MasterParentProject_Nr
                                                                                 : View.MasterProject_Nr);
    }
    if (result)
        Read(guid_nr);
    return result;
}

// Edits the given note, or the selected one for an empty key. A host's OnActionEditClicked
// replaces the dialog and is called even when no note is selected; the dialog itself needs a key.
bool TqvKLTreeNotes::ExecuteActionEdit(const QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(noterights::Edit)) || HasOption(klopActionDisabledEdit) || GetReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedNote_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked) {
        OnActionEditClicked(this, key, result);
    } else if (!key.isEmpty()) {
        result = openNoteEdit(key, View.MasterProject_Nr);
    }
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeNotes::ExecuteActionDelete(const QString &guid_nr)
{
    if (!KLHasRight(QString::fromUtf16(noterights::Delete)) || HasOption(klopActionDisabledDelete) || GetReadOnly())
        return false;
    QString key = guid_nr.isEmpty() ? SelectedNote_Nr() : guid_nr;
    bool result = false;
    // The host's handler replaces the question and the deletion; the list is then read again if it
    // reports success.
    if (OnActionDeleteClicked) {
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read(key);
        return result;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeNotes::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    // Unlike new, edit and delete, which test right, option and read-only state themselves,
    // printing goes by the full command rule.
    if (!CheckEnabled(pmcnPrint))
        return false;
    QString key = guid_nr.isEmpty() ? SelectedNote_Nr() : guid_nr;
    if (OnActionPrintClicked) {
        bool result = false;
        OnActionPrintClicked(this, key, result);
        return result;
    }
    return Print(key, true);
}

bool TqvKLTreeNotes::DeleteSelected(bool ask) { return DeleteByNr(SelectedNote_Nr(), ask); }

bool TqvKLTreeNotes::DeleteByNr(const QString &note_nr, bool ask)
{
    const TNoteRec *focused = FindByNr(note_nr);
    if (!focused || focused->note_nr.isEmpty())
        return false;
    // The numbers are collected before anything is deleted, because removing nodes changes the
    // selection. Group nodes are skipped: they carry no note of their own.
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && !rec->note_nr.isEmpty())
            keys << rec->note_nr;
    if (keys.isEmpty())
        keys << focused->note_nr;
    const int selected = std::max<int>(1, int(SelectedNodes().size()));
    if (ask && !AskYesNoQuestion(window(), KLNotesDeleteQuestion(focused->subject, selected),
                                 QStringLiteral("Notiz löschen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrYes))
        return false;
    bool result = false;
    PVirtualNode next = nullptr;
    for (const QString &key : keys) {
        PVirtualNode node = FindNodeByNr(key);
        // Copied now, because the record goes away with its node and the task's count is updated
        // after the deletion.
        const QString todo_nr = node ? Rec(node)->todo_nr : QString();
        result = DeleteByNrInDB(key);
        // A note that could not be deleted keeps its node, and the loop goes on with the next one.
        if (!result)
            continue;
        if (KLNoteKeySet(todo_nr))
            UpdateTaskNoteCount(todo_nr);
        if (node) {
            // Taken before the node is removed. With neighbours A, B and C and the notes A and B
            // deleted, next is first B, then C, which gets the focus after the loop. It is null
            // when the last deleted note had no following sibling.
            next = GetNextSibling(node);
            DeleteNodeAndFocusNext(node, false);
        }
        KLItemChanged(klitNote, klicsDelete, key, QString(), this);
    }
    if (Count() == 0) {
        Clear();
    } else if (next) {
        // The focus moves once, after the loop, instead of after each deleted note.
        ClearSelection();
        SetFocusedNode(next);
        SetSelected(next, true);
    }
    DisplayStatus();
    return result;
}

bool TqvKLTreeNotes::DeleteByNrInDB(const QString &guid_nr) { return KLNotesDeleteInDB(guid_nr); }

// ---- contact and category of the selected notes

bool TqvKLTreeNotes::SetMaincontactOfSelected(const QString &contactname)
{
    if (!KLHasRight(QString::fromUtf16(noterights::Edit)) || GetReadOnly())
        return false;
    bool any = false;
    // The database is written first and the record in the tree follows just for notes where that
    // worked, so the list does not show a contact that was not stored.
    for (PVirtualNode node : SelectedNodes())
        if (TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && SetNoteContactname(rec->note_nr, contactname)) {
            rec->contactname = contactname;
            any = true;
        }
    viewport()->update();
    // Under the contact grouping the changed notes belong to another group, so repainting is not
    // enough.
    if (View.GroupBy == klgbnContactname)
        Read();
    return any;
}

bool TqvKLTreeNotes::SetCategoryOfSelected(const QString &notecategory_nr)
{
    // Either right is enough here, edit or create, while setting the contact needs the edit right.
    if ((!KLHasRight(QString::fromUtf16(noterights::Edit)) && !KLHasRight(QString::fromUtf16(noterights::Create)))
        || GetReadOnly())
        return false;
    // Name and colour are the same for all selected notes and are looked up once; each record
    // keeps its own copy for display.
    const QString name = KLGetNotecategoryName(notecategory_nr);
    const TColor color = KLGetNotecategoryColor(notecategory_nr);
    bool any = false;
    for (PVirtualNode node : SelectedNodes())
        if (TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && SetNoteCategory(rec->note_nr, notecategory_nr)) {
            rec->notecategory_nr = notecategory_nr;
            rec->categoryname = name;
            rec->categorycolor = TKLNodeColor(color);
            any = true;
        }
    viewport()->update();
    // With category grouping the notes have to move to another group node, which takes a new read.
    if (View.GroupByCategory)
        Read();
    return any;
}

// ---- moving

bool TqvKLTreeNotes::ExecuteForSelectedNotes(const TKLNoteMove &move)
{
    // a drop writes only with the edit right on a writable tree
    if (!KLNotesDropMayWrite(Look()))
        return false;
    // Numbers instead of nodes, because the nodes are removed and created again below.
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TNoteRec *rec = Rec(node); rec && rec->Nodetype == ntnNote && !rec->note_nr.isEmpty())
            keys << rec->note_nr;
    if (keys.isEmpty())
        return false;
    StartLoadingProgress();
    // The former value is put back at the end instead of false, so a caller that had already
    // switched events off keeps them off. A return added in between would have to restore it and
    // stop the progress display.
    const bool events = NoEvents;
    NoEvents = true;
    // Removing nodes shifts the selection, so the number is noted first for the reread.
    const QString remembered = SelectedNote_Nr();
    // Gives back the numbers of the notes that were moved; the others keep their place in the
    // tree.
    const QStringList moved = KLNotesExecuteMove(move, keys);
    for (const QString &key : moved)
        if (PVirtualNode node = FindNodeByNr(key))
            DeleteNodeAndFocusNext(node, false);
    // Up to and including the limit each moved note is added again one by one and lands in its new
    // group. Above it a single reread replaces that work.
    if (moved.size() > KLNotesMovePatchLimit)
        Read(remembered);
    else
        for (const QString &key : moved)
            AddNoteEntry(key, true, true, false);
    NoEvents = events;
    StopLoadingProgress();
    DisplayStatus();
    viewport()->update();
    return true;
}

bool TqvKLTreeNotes::MoveSelectedNodesToAnotherNoteCategory(const QString &notecategory_nr)
{
    if (notecategory_nr.isEmpty())
        return false;
    // The last member is the day, which a move to a category does not use; a move to a day in turn
    // leaves the key empty.
    return ExecuteForSelectedNotes({TKLNoteMoveKind::Category, notecategory_nr, 0});
}

bool TqvKLTreeNotes::MoveSelectedNodesToAnotherProject(const QString &project_nr)
{
    if (project_nr.isEmpty())
        return false;
    return ExecuteForSelectedNotes({TKLNoteMoveKind::Project, project_nr, 0});
}

bool TqvKLTreeNotes::MoveSelectedNodesToAnotherDay(TDateTime date_created)
{
    return ExecuteForSelectedNotes({TKLNoteMoveKind::Day, QString(), date_created});
}

void TqvKLTreeNotes::dragMoveEvent(QDragMoveEvent *event)
{
    // Accepts drags from a notes tree, which may be another instance than this one; everything
    // else is refused before the target is looked at.
    if (!dynamic_cast<TqvKLTreeNotes *>(event->source())) {
        event->ignore();
        return;
    }
    const TNoteRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    // The grouping and the kind of node under the mouse decide. Over empty space there is no
    // target and the rule gets nullopt for the node type.
    const bool taken = KLNotesDropAccepted(View.GroupBy, View.GroupByCategory, target != nullptr,
                                           target ? std::optional<TKLNoteNodeType>(target->Nodetype) : std::nullopt,
                                           event->modifiers().testFlag(Qt::ControlModifier));
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeNotes::dropEvent(QDropEvent *event)
{
    const TNoteRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    const QString remembered = SelectedNote_Nr();
    bool done = false;
    if (dynamic_cast<TqvKLTreeNotes *>(event->source()) && target
        && KLNotesDropAccepted(View.GroupBy, View.GroupByCategory, true, target->Nodetype, false)) {
        // A copy, because the move removes nodes and may read the list again, after which target
        // could point to a freed record.
        const TNoteRec t = *target;
        // The target's type picks the move, and the value comes from the group node itself: its
        // day, project or category. Other node types leave done false.
        if (t.Nodetype == ntnDate)
            done = MoveSelectedNodesToAnotherDay(t.date_created);
        else if (t.Nodetype == ntnProject)
            done = MoveSelectedNodesToAnotherProject(t.project_nr);
        else if (t.Nodetype == ntnCategory)
            done = MoveSelectedNodesToAnotherNoteCategory(t.notecategory_nr);
    }
    // Put back whether or not the move worked.
    SetSelectedNote_Nr(remembered);
    if (done)
        event->acceptProposedAction();
    else
        event->ignore();
}

// ---- the subject in place

void TqvKLTreeNotes::InstallSubjectEditing()
{
    // The model calls this hook to ask whether a cell may be edited. Group nodes and all columns
    // but the subject are refused at once. The hook captures this, so it must not outlive the
    // tree.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) {
        const TNoteRec *rec = Rec(node);
        if (column != klncSubject || !rec || rec->Nodetype != ntnNote)
            return false;
        // not the whole look: the selection asks these flags itself
        TKLNoteLook look;
        KLFillNoteRights(look);
        look.readOnly = GetReadOnly();
        look.disabledEdit = HasOption(klopActionDisabledEdit);
        look.controlChainEnabled = IsControlChainEnabled(this);
        look.currentUser_Nr = KLCurrentUserNr();
        // The record of the cell asked about, which need not be the selected one.
        look.focused = *rec;
        return KLNotesMayEditSubject(look, ColumnVisible(klncSubject));
    };
    // Takes the text from the in-place editor. The full text goes to the database; the record gets
    // the first line alone, and just when the write succeeded, so a failed write leaves the old
    // subject on show.
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        TNoteRec *rec = Rec(node);
        if (column != klncSubject || !rec || rec->Nodetype != ntnNote || rec->note_nr.isEmpty())
            return true;
        if (KLNotesUpdateSubject(rec->note_nr, text)) {
            rec->subject = FirstLineOf(text);
            Model()->nodeChanged(node);
        }
        return true;
    };
    // The hooks alone do not open the column: it must also be marked editable, and the model has
    // to be told of the change.
    if (TKLTreeColumn *column = Model()->column(klncSubject)) {
        column->editable = true;
        Model()->columnChanged(klncSubject);
    }
}

// ---- keys

void TqvKLTreeNotes::keyReleaseEvent(QKeyEvent *event)
{
    // Compares for equality, so Ctrl must be the sole modifier: Ctrl+Shift+P goes on to the base
    // class.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    if (ctrl && event->key() == Qt::Key_P) {
        if (!GetReadOnly() && CheckEnabled(pmcnPrint)) {
            QString result;
            ExecutePopupmenuCommand(pmcnPrint, QString(), result);
        }
        // Accepted even when printing was refused, so that the key does not reach the base class
        // as something else. Ctrl+R and F2 below do the same.
        event->accept();
        return;
    }
    if (ctrl && event->key() == Qt::Key_R) {
        if (!GetReadOnly() && CheckEnabled(pmcnReminderAdd)) {
            QString result;
            ExecutePopupmenuCommand(pmcnReminderAdd, QString(), result);
        }
        event->accept();
        return;
    }
    // While an editor is open, F2 is left to the base class, so editing is not started a second
    // time.
    if (event->key() == Qt::Key_F2 && state() != QAbstractItemView::EditingState && FocusedNode()) {
        if (KLNotesMayEditSubject(Look(), ColumnVisible(klncSubject))) {
            // The index is built for the subject column, so the editor opens there whichever
            // column was current.
            const QModelIndex index = IndexOfNode(FocusedNode(), klncSubject);
            setCurrentIndex(index);
            edit(index);
        }
        event->accept();
        return;
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

// ---- the broadcast

void TqvKLTreeNotes::ItemChanged(TKLItemType itemtype, TKLItemChangedState &itemstate, const QString &guid_nr,
                                 const QString &Data, const TKLItemChangedReceiver *SelfControl)
{
    // The base class goes first and may set itemstate to klicsHandled, as it is passed by
    // reference; then nothing is left to do here. A hidden or uninitialized tree ignores the
    // message as well.
    TqvKLCustomTree::ItemChanged(itemtype, itemstate, guid_nr, Data, SelfControl);
    if (itemtype != klitNote || itemstate == klicsHandled || !IsInitialized() || !isVisible())
        return;
    switch (itemstate) {
    case klicsRereadList: Read(); break;
    case klicsGoto:
        ClearSelection();
        SetSelectedNote_Nr(guid_nr);
        break;
    case klicsDelete: DeleteNodeByNr(guid_nr); break;
    case klicsDisplayStatus: DisplayStatus(); break;
    default:
        // The two last flags follow from the state: klicsUpdateAndSelect gives true and true,
        // klicsUpdateAndKeepSelection false and false, and any other state that lands here false
        // and true.
        AddNoteEntry(guid_nr, true, itemstate == klicsUpdateAndSelect, itemstate != klicsUpdateAndKeepSelection);
        break;
    }
}

} // namespace kl
