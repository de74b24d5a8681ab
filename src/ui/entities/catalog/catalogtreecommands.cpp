// The catalog items list's commands: their state, the context menu, the
// toolbar with its drop-downs, and new, edit, duplicate, delete and move.
#include "catalogtree.h"

#include "catalogitemedit.h"

#include "currencies.h"
#include "kl_iconlists.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kl_popupmenu.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "klfuncs_text.h"
#include "waitcursorscope.h"

#include <QMenu>

namespace kl {

namespace {

// Separates this list's own commands from other tags on menu entries and buttons. Separators carry
// -1, for example. The click handlers pass tags outside the range to the base class, and
// DisplayStatus leaves such buttons alone.
bool isCommand(int tag)
{
    return EnumInRange<TqvKLTreeCatalogItemsPopupmenuCommand>(tag);
}

// Walks up the whole parent chain, across window borders too, because a disabled parent window
// does not by itself disable a dialog opened from it. One disabled ancestor gives false.
bool parentsEnabled(const QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (!w->isEnabled())
            return false;
    return true;
}

} // namespace

// Takes one snapshot of rights, options, focus and tree state. CheckEnabled, the menus, the
// toolbar and the actions all decide from it, so a new condition for a command belongs here and in
// the headless rules, not in a single handler.
TKLCatalogCommandFacts TqvKLTreeCatalogItems::CommandFacts() const
{
    TKLCatalogCommandFacts f;
    f.rights = KLCurrentCatalogRights();
    f.readOnly = ReadOnly();
    f.newDisabled = HasOption(klopActionDisabledNew);
    f.editDisabled = HasOption(klopActionDisabledEdit);
    f.deleteDisabled = HasOption(klopActionDisabledDelete);
    f.printDisabled = HasOption(klopActionDisabledPrint);
    f.enabled = parentsEnabled(this);
    const TKLCatalogNodeRec *rec = SelectedData();
    // A focused group node counts as focused but leaves focusedKey and focusedCategory empty.
    // Rules that need an item must therefore test the key and not this flag.
    f.nodeFocused = rec != nullptr;
    if (rec && rec->kind == TKLCatalogNodeKind::Item) {
        f.focusedKey = rec->catalogitem_nr;
        f.focusedCategory = rec->itemcategory_nr;
    }
    f.masterOrWithoutMaster = MasterKeySet() || DisplayDataWithoutMaster();
    f.hasSQL = !SQL_data.isEmpty();
    f.nodeCount = TotalCount();
    f.anyExpanded = AreNodesExpanded();
    f.rootHasChildren = RootNodesHaveChildren();
    return f;
}

bool TqvKLTreeCatalogItems::CheckEnabled(TqvKLTreeCatalogItemsPopupmenuCommand command) const
{
    return KLCatalogCheckEnabled(command, CommandFacts());
}

// The lists of currencies and categories stay empty here. Whoever builds a menu that shows them
// fills them in first, so opening other menus does not load them.
TKLCatalogMenuContext TqvKLTreeCatalogItems::MenuContext() const
{
    TKLCatalogMenuContext c;
    c.facts = CommandFacts();
    c.filter = View;
    c.hasToolbar = Toolbar() != nullptr;
    c.toolbarShowsCaptions = true;
    c.checkboxes = HasOption(klopCheckboxSupport);
    c.focusedIsItem = SelectedData() && SelectedData()->kind == TKLCatalogNodeKind::Item;
    return c;
}

// Central entry for menu entries and toolbar buttons. A command that fails its rule returns false
// and emits nothing; one that runs emits OnAfterExecuteCommand even when its result is false. The
// argument guid_nr does not choose the item to work on, it only replaces the key reported in that
// signal.
bool TqvKLTreeCatalogItems::ExecutePopupmenuCommand(TqvKLTreeCatalogItemsPopupmenuCommand command,
                                                    const QString &guid_nr, const QString &data)
{
    // the command acts on the focused item, asked again now
    if (!CheckEnabled(command))
        return false;
    // Taken before the command runs, since deleting or reading again can change the focus. It is
    // empty when a group node is focused.
    const QString focused = SelectedCatalogItem_Nr();
    bool reread = false;
    QString rereadAt = focused;
    bool result = true;
    switch (command) {
    case pmcciNew: {
        QString key;
        // The new key is not needed here, because ExecuteActionNew itself reads the list again
        // with it.
        result = ExecuteActionNew(key);
        break;
    }
    case pmcciEdit: result = ExecuteActionEdit(focused); break;
    case pmcciDelete: result = ExecuteActionDelete(focused); break;
    case pmcciPrint: result = ExecuteActionPrint(focused, data); break;
    case pmcciCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    case pmcciExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmcciDuplicate: result = !DuplicateFocused().isEmpty(); break;
    case pmcciCheckAll: CheckAll(); break;
    case pmcciUncheckAll: UncheckAll(); break;
    case pmcciFilterStatusShowAll:
    case pmcciFilterStatusActiveOnly:
    case pmcciFilterStatusInactiveOnly:
        // The status is the distance from pmcciFilterStatusShowAll, so ShowAll gives 0 and a
        // command two places after it gives 2. The three commands must stay consecutive and in the
        // order of the status enum; inserting one between them would set the wrong filter.
        View.FilterStatus = TqvKLTreeCatalogItemsFilterStatus(int(command) - int(pmcciFilterStatusShowAll));
        // The handler runs before the list is read again: View already holds the new status while
        // the tree still shows the old rows.
        if (OnFilterStatusChanged)
            OnFilterStatusChanged();
        reread = true;
        break;
    case pmcciFilterCurrencyOpenPopupMenu:
    case pmcciCategoryOpenPopupMenu:
    case pmcciGroupByOpenPopupmenu: OpenToolbarButtonMenu(int(command), false); break;
    case pmcciFilterCurrency:
        // Empty data means no currency filter and is stored as 0. Text that is not a number also
        // becomes 0, as toInt returns that on failure.
        View.FilterCurrency = data.isEmpty() ? 0 : data.toInt();
        reread = true;
        break;
    case pmcciGroupByCategoryOn:
    case pmcciGroupByCategoryOff:
        // Grouping by category is a flag of its own beside GroupBy. It can be combined with
        // grouping by project or currency, and changing GroupBy leaves it as it is.
        View.GroupByCategory = command == pmcciGroupByCategoryOn;
        reread = true;
        break;
    case pmcciFilterCategory:
        View.FilterItemCategory_Nr = KLCatalogToggleCategoryFilter(View.FilterItemCategory_Nr, data);
        reread = true;
        break;
    case pmcciGroupByNone: View.GroupBy = klgbciNone; reread = true; break;
    case pmcciGroupByProject: View.GroupBy = klgbciProject; reread = true; break;
    case pmcciGroupByCurrency: View.GroupBy = klgbciCurrency; reread = true; break;
    case pmcciGroupByCategory: break;
    }
    // Commands that change a filter or the grouping meet here, so the changed view is stored and
    // the list read once, with the key that was focused before. A new view command only has to set
    // the flag.
    if (reread) {
        WriteUserparams(QString(), 0);
        Read(rereadAt);
    }
    // Without guid_nr the signal carries the key focused at the start. After a delete that is the
    // key of the item that was focused before it, and after pmcciNew it is the previously focused
    // item, not the new one.
    Q_EMIT OnAfterExecuteCommand(int(command), guid_nr.isEmpty() ? focused : guid_nr);
    return result;
}

// ---- actions

bool TqvKLTreeCatalogItems::ExecuteActionNew(QString &guid_nr)
{
    // Checked here as well as in ExecutePopupmenuCommand, because the action is public and can be
    // called directly.
    const TKLCatalogCommandFacts f = CommandFacts();
    if (!f.rights.create || f.newDisabled || f.readOnly)
        return false;
    // A key left over from the caller must not reach the handler or the form, which are to start
    // without one.
    guid_nr.clear();
    bool result = false;
    // A connected handler replaces the built-in form. It reports through the key and the result,
    // and only a true result makes the list read again.
    if (OnActionNewClicked)
        OnActionNewClicked(this, guid_nr, result);
    else
        result = KLShowCatalogItemEditByHook(window(), guid_nr);
    if (result)
        Read(guid_nr);
    return result;
}

bool TqvKLTreeCatalogItems::ExecuteActionEdit(const QString &guid_nr)
{
    const TKLCatalogCommandFacts f = CommandFacts();
    if (!(f.rights.create || f.rights.edit) || f.editDisabled || f.readOnly)
        return false;
    // A local copy, so the handler can change the key and the list is then read with the changed
    // one. The handler is called even when the key is empty, while the built-in form needs one.
    QString key = guid_nr.isEmpty() ? SelectedCatalogItem_Nr() : guid_nr;
    bool result = false;
    if (OnActionEditClicked)
        OnActionEditClicked(this, key, result);
    else if (!key.isEmpty())
        result = KLShowCatalogItemEditByHook(window(), key);
    if (result)
        Read(key);
    return result;
}

bool TqvKLTreeCatalogItems::ExecuteActionDelete(const QString &guid_nr)
{
    const TKLCatalogCommandFacts f = CommandFacts();
    if (!f.rights.remove || f.deleteDisabled || f.readOnly)
        return false;
    // The given key matters only to a connected handler, after which the whole list is read again.
    // Without a handler the key is ignored and the selected items are deleted, after a question.
    if (OnActionDeleteClicked) {
        QString key = guid_nr;
        bool result = false;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read();
        return result;
    }
    return DeleteSelected(true);
}

bool TqvKLTreeCatalogItems::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(guid_nr);
}

// Deletes in the database only; the node stays in the tree until the caller removes it or reads
// again.
bool TqvKLTreeCatalogItems::DeleteByNrInDB(const QString &guid_nr)
{
    return !guid_nr.isEmpty() && !KLCatalogDeleteItems({guid_nr}).isEmpty();
}

// Collects the selected items, asks if wanted, deletes them in the database and then removes just
// the confirmed nodes. The list is not read again, so focus, empty groups, sums and toolbar state
// are brought up to date by hand afterwards.
bool TqvKLTreeCatalogItems::DeleteSelected(bool ask)
{
    QStringList keys;
    QStringList names;
    std::vector<PVirtualNode> nodes;
    // Selected group nodes are skipped; selecting a group does not delete the items below it.
    for (PVirtualNode n : SelectedNodes())
        if (const TKLCatalogNodeRec *rec = Rec(n); rec && rec->kind == TKLCatalogNodeKind::Item) {
            keys << rec->catalogitem_nr;
            names << rec->itemname;
            nodes.push_back(n);
        }
    if (keys.isEmpty())
        return false;
    if (ask && !AskYesNoQuestion(window(), KLCatalogDeleteQuestion(names), KLCatalogDeleteCaption,
                                 TMsgDlgType::mtConfirmation, QStringLiteral("delete"), mrYes))
        return false;
    QStringList deleted;
    {
        // The wait cursor covers only the database call and is gone before the tree is updated.
        const WaitCursorScope wait;
        deleted = KLCatalogDeleteItems(keys);
    }
    PVirtualNode focusNext = nullptr;
    for (PVirtualNode n : nodes) {
        // Items the database call did not report as deleted keep their nodes. Keys are compared
        // without regard to case, so a different spelling of the same key still matches.
        const TKLCatalogNodeRec *rec = Rec(n);
        if (!rec || !deleted.contains(rec->catalogitem_nr, Qt::CaseInsensitive))
            continue;
        // Must be read before the node goes. This relies on the nodes being in tree order: with
        // neighbours A, B, C and A and B selected, the first pass notes B and the second replaces
        // it with C, so the focus never lands on a removed node. If the last removed node has no
        // next sibling, no focus is set here.
        focusNext = GetNextSibling(n);
        // Also fetched before DeleteNode, as the removed node can no longer be asked. A group that
        // lost its last item is then removed too.
        PVirtualNode parent = NodeParent(n);
        DeleteNode(n);
        DeleteEmptyParents(parent);
    }
    if (focusNext) {
        SetFocusedNode(focusNext);
        SetSelected(focusNext, true);
    }
    if (Count() == 0)
        Clear();
    // Group sums still include the removed items until this runs.
    RecalcGroupSum();
    DisplayStatus();
    return !deleted.isEmpty();
}

QString TqvKLTreeCatalogItems::DuplicateFocused()
{
    const TKLCatalogNodeRec *rec = SelectedData();
    if (!rec || rec->kind != TKLCatalogNodeKind::Item)
        return QString();
    // Copied because the name dialog runs its own event loop, during which the tree may be read
    // again and the record behind rec may vanish.
    const QString key = rec->catalogitem_nr;
    // Serves as the suggestion in the dialog and afterwards holds the name the user entered.
    QString name = KLCatalogDuplicateName(rec->itemname);
    const bool ok = DuplicateNameAsker ? DuplicateNameAsker(name)
                                       : desktop::InputTextForm(window(), QStringLiteral("Duplizieren"),
                                                       QStringLiteral("Neuer Name"), name, false, 250);
    if (!ok)
        return QString();
    // An empty key means no copy was made; the list then stays as it is.
    const QString copy = KLCatalogDuplicateItem(key, name);
    if (!copy.isEmpty())
        Read(copy);
    return copy;
}

bool TqvKLTreeCatalogItems::MoveSelectedNodesToAnotherItemCategory(const QString &itemcategory_nr)
{
    // An empty key is refused, so this method cannot take items out of their category.
    if (itemcategory_nr.isEmpty())
        return false;
    QStringList keys;
    for (PVirtualNode n : SelectedNodes())
        if (const TKLCatalogNodeRec *rec = Rec(n); rec && rec->kind == TKLCatalogNodeKind::Item)
            keys << rec->catalogitem_nr;
    const QString focused = SelectedCatalogItem_Nr();
    QStringList moved;
    {
        const WaitCursorScope wait;
        moved = KLCatalogMoveItemsToCategory(keys, itemcategory_nr);
    }
    // Reading again puts the items under their new group and renews the sums, instead of moving
    // nodes by hand. The focused key was saved beforehand because the nodes are rebuilt.
    Read(focused);
    return !moved.isEmpty();
}

// ---- menus

void TqvKLTreeCatalogItems::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    TKLCatalogMenuContext context = MenuContext();
    // With a toolbar the currency filter has its own drop-down there, so the currencies are
    // fetched only for a tree without one.
    if (!context.hasToolbar)
        context.currencies = KLCatalogItemCurrencies();
    KLAddTreeMenuItems(*this, menu, nullptr, KLCatalogPopupMenu(context));
    // Runs last, when the entries of the base class and of this list are both in the menu and
    // separators can meet.
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeCatalogItems::PopupmenuClick(QObject *Sender)
{
    // The cast also yields null for a null or foreign sender, which then goes to the base class.
    // For own commands String1 travels on as data, such as the currency number for
    // pmcciFilterCurrency.
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || !isCommand(item->Tag)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeCatalogItemsPopupmenuCommand(item->Tag), QString(), item->String1);
}

void TqvKLTreeCatalogItems::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    if (!button || !isCommand(button->Tag)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    ExecutePopupmenuCommand(TqvKLTreeCatalogItemsPopupmenuCommand(button->Tag), QString(), button->String1);
}

void TqvKLTreeCatalogItems::ClearMenu(QMenu *menu)
{
    // the base empties the menu; a toolbar drop-down is filled by its button's tag
    TqvKLCustomTree::ClearMenu(menu);
    // Other menus, such as the context menu, are only emptied here; their entries are added in
    // PopupmenuPopup.
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    if (!dropdown)
        return;
    const int tag = dropdown->Tag;
    TKLCatalogMenuContext context = MenuContext();
    if (tag == pmcciFilterCurrencyOpenPopupMenu)
        context.currencies = KLCatalogItemCurrencies();
    TKLTreeMenuImages images = TKLTreeMenuImages::Common;
    if (tag == pmcciCategoryOpenPopupMenu) {
        // The image list must be filled before the entries are built, since they take their icons
        // from it.
        if (TKLImageList *list = GetItemCategoryIconList())
            KLFillItemCategoryImages(*list);
        context.categories = KLCatalogItemCategories();
        images = TKLTreeMenuImages::ItemCategories;
    }
    KLAddTreeMenuItems(*this, menu, nullptr, KLCatalogDropdownMenu(tag, context), images);
}

void TqvKLTreeCatalogItems::ToolbarMenuPopup(QObject *sender)
{
    auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
    if (!menu)
        return;
    // The shared handler goes first and receives the print tag to recognise the print drop-down.
    // Only menus it does not take over are filled from this list's own rules.
    if (SharedToolbarMenuPopup(menu, menu->Tag, int(pmcciPrint)))
        return;
    menu->clear();
    if (isCommand(menu->Tag))
        ClearMenu(menu);
}

// ---- the toolbar

void TqvKLTreeCatalogItems::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto popup = [this](QObject *sender) { ToolbarMenuPopup(sender); };
    using K = TKLTreeButtonKind;
    // Rights, options and the read-only state decide here which buttons exist at all.
    // DisplayStatus later only enables, disables or hides existing ones, so a right gained
    // afterwards shows no new button until the toolbar is created again.
    const TKLCatalogRights r = KLCurrentCatalogRights();
    AddTableToolbutton(tb, K::DropDown, QStringLiteral("Ansicht"), 200, 147,
                       QStringLiteral("Ansichtseinstellungen laden/speichern"), popup);
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepConfigs"), -1, -1, QString(), {});
    AddTableToolbutton(tb, K::DropDown, QStringLiteral("Währung"), pmcciFilterCurrencyOpenPopupMenu,
                       KLGetCurrencyImageIndex(false), QStringLiteral("Filter auf Währung"), popup);
    AddTableToolbutton(tb, K::DropDownChecks, QStringLiteral("Kategorie"), pmcciCategoryOpenPopupMenu, 99,
                       QStringLiteral("Filter auf Kategorie"), popup);
    AddTableToolbutton(tb, K::DropDown, QStringLiteral("&Gruppierung"), pmcciGroupByOpenPopupmenu, 65,
                       QStringLiteral("Gruppierung ändern"), popup);
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepFilter"), -1, -1, QString(), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("Zu"), pmcciCollapseAll, 66, QStringLiteral("Alles zuklappen"), {});
    AddTableToolbutton(tb, K::Button, QStringLiteral("Auf"), pmcciExpandAll, 67, QStringLiteral("Alles aufklappen"), {});
    AddTableToolbutton(tb, K::Separator, QStringLiteral("sepCollapse"), -1, -1, QString(), {});
    if (!HasOption(klopActionDisabledPrint))
        AddTableToolbutton(tb, K::DropDown, QStringLiteral("&Drucken"), pmcciPrint, 3,
                           QStringLiteral("Leistungen drucken"), popup);
    if (!ReadOnly()) {
        if (r.edit && !HasOption(klopActionDisabledEdit))
            AddTableToolbutton(tb, K::Button, QStringLiteral("&Bearbeiten"), pmcciEdit, 2,
                               QStringLiteral("Leistung bearbeiten"), {});
        if (r.remove && !HasOption(klopActionDisabledDelete))
            AddTableToolbutton(tb, K::Button, QStringLiteral("&Löschen"), pmcciDelete, 1,
                               QStringLiteral("Leistung löschen"), {});
        if (r.create && !HasOption(klopActionDisabledNew))
            AddTableToolbutton(tb, K::Button, QStringLiteral("Neue Leistungsvorlage"), pmcciNew, 0,
                               QStringLiteral("Neue Leistungsvorlage erfassen"), {});
    }
    DisplayStatus();
}

void TqvKLTreeCatalogItems::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // Only a tree with child nodes needs expand marks and the two buttons for collapsing and
    // expanding; a flat list hides them together with their separator.
    const bool grouped = RootNodesHaveChildren();
    setRootIsDecorated(grouped);
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    // Collected once for the whole loop instead of calling CheckEnabled, which would gather the
    // facts anew for each button.
    const TKLCatalogCommandFacts facts = CommandFacts();
    for (TToolbuttonExtended *b : KLToolbarButtons(tb))
        if (isCommand(b->Tag))
            b->setEnabled(KLCatalogCheckEnabled(TqvKLTreeCatalogItemsPopupmenuCommand(b->Tag), facts));
    // An active filter shows in the caption: with a currency whose symbol is € it reads "Währung
    // (€)", with 0 just "Währung".
    SetToolbuttonCaption(tb, pmcciFilterCurrencyOpenPopupMenu,
                         View.FilterCurrency > 0
                             ? QStringLiteral("Währung (%1)").arg(GetCurrencySymbol(View.FilterCurrency))
                             : QStringLiteral("Währung"),
                         QStringLiteral("Filter auf Währung"));
    SetToolbuttonImageIndex(tb, pmcciFilterCurrencyOpenPopupMenu, KLGetCurrencyImageIndex(View.FilterCurrency > 0));
    // Either kind of grouping switches the image, so grouping by category alone also counts as
    // grouped.
    SetToolbuttonImageIndex(tb, pmcciGroupByOpenPopupmenu,
                            View.GroupBy == klgbciNone && !View.GroupByCategory ? 65 : 106);
    SetToolbuttonImageIndex(tb, pmcciCategoryOpenPopupMenu, View.FilterItemCategory_Nr.isEmpty() ? 99 : 121);
    SetToolbuttonVisibleByTag(tb, pmcciCollapseAll, grouped);
    SetToolbuttonVisibleByTag(tb, pmcciExpandAll, grouped);
    SetSeparatorVisible(tb, QStringLiteral("sepCollapse"), grouped);
    ApplyVisibleButtons();
}

} // namespace kl
