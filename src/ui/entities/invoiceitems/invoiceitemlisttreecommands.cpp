// The commands of the invoice item list: toolbar, drop-down and context
// menus (built from the command rules' data), keys, in-place editing and the
// dispatcher that runs the adding, moving, merging and deleting functions of
// the item model and the pickers through their slots.

#include "invoiceitemlisttree.h"

#include "guidkeys.h"
#include "invoiceitemadd.h"
#include "invoiceitemlistcells.h"
#include "invoiceitemlistcellsedit.h"
#include "invoiceitemopentimes.h"
#include "invoiceitemposting.h"
#include "invoiceitemsources.h"
#include "kl_buttonedit.h"
#include "kl_celleditors.h"
#include "kl_controlstate.h"
#include "kl_inputdialogs.h"
#include "kl_pickerregistry.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "projectitemeditdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace kl {

// ---- state and rules

TKLInvoiceItemsCommandState TqvKLTreeInvoiceItems::CommandState(const QString &guid_nr, bool withClipboard) const
{
    // The rules functions see the widget through this snapshot alone, so it is built anew for a
    // decision. A state kept across a change would still hold the old focus and selection count.
    TKLInvoiceItemsCommandState s;
    s.env = KLInvoiceItemsCommandEnvFromSession();
    s.readOnly = ReadOnly();
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.enabled = IsControlChainEnabled(this);
    s.hasRead = IsInitialized();
    s.anyExpanded = AreNodesExpanded();
    s.hasToolbar = Toolbar() != nullptr;
    // An empty key stands for the focused node. A given key is looked up in the model instead, so
    // a command can be checked for a line without focus. The selection count comes from the view
    // in both cases.
    s.focused = guid_nr.isEmpty() ? PosOf(FocusedNode()) : m_model.PosOfNr(guid_nr);
    s.selectedCount = int(SelectedNodes().size());
    const TKLInvoiceItemLine *line = m_model.At(s.focused);
    if (line && line->rec.Nodetype == ntiiInvoiceItem && !line->children.empty() && s.selectedCount == 2)
        s.selectedCount = 1;   // the line and its comment line count as one
    // the clipboard is read only where pasting is offered
    s.clipboardHasItems = withClipboard && HasValidClipboardInvoiceItem(ClipboardText ? ClipboardText() : QString());
    return s;
}

// Judges one command on a fresh state. Pasting is the one code that has the clipboard read; for
// other codes clipboardHasItems stays false, so a caller asking about pasting has to come through
// here or ask CommandState for the clipboard.
bool TqvKLTreeInvoiceItems::CheckEnabled(int code, const QString &guid_nr) const
{
    return InvoiceItemsCheckEnabled(m_model, code, CommandState(guid_nr, code == pmciiNewFromClipboard));
}

TKLInvoiceItemWhere TqvKLTreeInvoiceItems::WhereOfFocus() const
{
    TKLInvoiceItemWhere where;
    const TKLInvoiceItemPos pos = PosOf(FocusedNode());
    const TKLInvoiceItemLine *line = m_model.At(pos);
    // A comment line shares the root index of its item, so with focus on either one the new line
    // is placed relative to the item. On other node types, or without focus, where.focused keeps
    // its default.
    if (line && (line->rec.Nodetype == ntiiInvoiceItem || line->rec.Nodetype == ntiiInvoiceItemComment))
        where.focused = pos.root;
    return where;
}

// Common end of the operations that changed model lines: the nodes are rebuilt from the model
// first, so that the receivers of the signal and the buttons meet a tree that matches it. Callers
// look nodes up again by key or position afterwards instead of keeping pointers from before.
void TqvKLTreeInvoiceItems::AfterChange(const QString &focusKey, bool modified)
{
    RebuildNodes(focusKey);
    if (modified)
        SetIsModified(true);
    Q_EMIT OnAfterRecalcGroupSum();
    DisplayStatus();
}

// Refreshes the open times alone. The selected key is fetched before the nodes are rebuilt, which
// keeps the user on the same line. Rereading is no edit, so the modified flag is left as it is.
void TqvKLTreeInvoiceItems::ReadOpenTimesAgain()
{
    readOpenTimes(m_model, &Connection());
    RebuildNodes(SelectedInvoiceitem_nr());
}

// ---- adding

bool TqvKLTreeInvoiceItems::ExecuteActionNew(QString &guid_nr)
{
    if (!CheckEnabled(pmciiNew))
        return false;
    const int root = AddEmptyNodeItem(m_model, WhereOfFocus(), QString(), QString(), QString(), -1, 1, 0, TDateTime());
    // The adding function returns a root index, so the key is read back from the line. Handing it
    // out through guid_nr lets the dispatcher select the new line at its end.
    guid_nr = m_model.Lines()[size_t(root)].rec.invoiceitem_nr;
    AfterChange(guid_nr);
    // The child index -1 addresses the root line itself. Opening is queued because the dispatcher
    // still selects and repaints after this method returns, and the position is turned into a node
    // only when the queued call runs.
    OpenEditorLater({root, -1}, kliiItemtext);
    return true;
}

bool TqvKLTreeInvoiceItems::ExecuteActionNewFromCatalog(QString &guid_nr)
{
    if (!CheckEnabled(pmciiNewFromCatalog))
        return false;
    TKLCatalogItemsSelectArgs args;
    args.owner = window();
    args.multiSelect = true;
    if (!ShowCatalogItemsSelect(args))
        return false;
    // The picker has left the chosen keys in args; a false result here means the model took
    // nothing, and the tree is then not rebuilt.
    if (!AddInvoiceItemsFromCatalog(m_model, Connection(), WhereOfFocus(), args.catalogitem_nr, guid_nr))
        return false;
    AfterChange(guid_nr);
    return true;
}

bool TqvKLTreeInvoiceItems::ExecuteActionNewFromOpenTimes(QString &guid_nr)
{
    // The dialog starts from a record that carries just the keys of the invoice's client, project
    // and number; the project serves for the date range as well.
    TInvoiceItemRec rec;
    rec.client_nr = m_model.MasterClient_Nr;
    rec.project_nr = m_model.MasterProject_Nr;
    rec.daterange_project_nr = m_model.MasterProject_Nr;
    rec.invoice_nr = m_model.MasterInvoice_Nr;
    std::vector<TKLDateRangeSavedItem> saved;
    KLOpenDateRangeEdit(window(), rec, saved);
    // The index is computed once, before the first insertion, and then counted up. With at = 3 and
    // three saved items they land on 3, 4 and 5; without the increment they would stand in reverse
    // order.
    int at = KLInvoiceItemInsertIndex(m_model, kliiElementInvoiceitem, WhereOfFocus());
    for (TKLDateRangeSavedItem &item : saved) {
        TKLInvoiceItemLine line;
        line.rec = item.rec;
        line.rec.Nodetype = ntiiInvoiceItem;
        line.rec.itemtype = kliiElementInvoiceitem;
        // Overwritten in each pass, so the last saved item is the one that gets the focus
        // afterwards.
        guid_nr = line.rec.invoiceitem_nr;
        // Links are filed under the upper-case key. A lookup has to convert its key the same way
        // or it misses the entry.
        if (item.link.isSet())
            m_model.DateRangeLinks.insert(guid_nr.toUpper(), item.link);
        m_model.Lines().insert(m_model.Lines().begin() + at++, std::move(line));
    }
    // An empty list means nothing was inserted, and the caller's key is still untouched at this
    // point.
    if (saved.empty())
        return false;
    // The lines went straight into the vector, past the model's adding functions, so the sums have
    // to be recalculated here before AfterChange announces them.
    m_model.RecalcGroupSum(true);
    AfterChange(guid_nr);
    return true;
}

bool TqvKLTreeInvoiceItems::ExecuteActionNewFromOpenProjectItems(QString &guid_nr)
{
    if (!CheckEnabled(pmciiNewFromOpenProjectItems))
        return false;
    QString keys;
    // Cancelling the picker and confirming it without a choice end the same way: no line is added
    // and guid_nr is left alone.
    if (!KLOpenProjectItemsSelect(window(), m_model.MasterClient_Nr, m_model.MasterProject_Nr, TDateTime(), TDateTime(),
                                  QString(), keys, m_model.Env().user_nr)
        || keys.isEmpty())
        return false;
    if (!AddInvoiceItemsFromProjectItems(m_model, Connection(), WhereOfFocus(), keys, guid_nr))
        return false;
    AfterChange(guid_nr);
    return true;
}

bool TqvKLTreeInvoiceItems::ExecuteActionNewFromClipboard(QString &guid_nr)
{
    // The clipboard is read again here, as its content may have changed since the command was
    // enabled. Whether lines came in is therefore decided by the adding function's result, not by
    // the earlier check.
    if (!AddInvoiceItemsFromClipboard(m_model, WhereOfFocus(), ClipboardText ? ClipboardText() : QString(), guid_nr))
        return false;
    AfterChange(guid_nr);
    return true;
}

// Deletes the selected lines. The given key decides the check, but it is itself deleted only if
// nothing is selected.
bool TqvKLTreeInvoiceItems::ExecuteActionDelete(const QString &guid_nr)
{
    if (!CheckEnabled(pmciiDelete, guid_nr))
        return false;
    // Skipping empty parts matters: an empty selection would otherwise split into a list with one
    // empty key, and the test for an empty list below would fail.
    QStringList keys = SelectedListinvoiceitem_nr().split(u';', Qt::SkipEmptyParts);
    if (keys.isEmpty() && !guid_nr.isEmpty())
        keys << guid_nr;
    // The result is the root index to focus next; a negative one reports that nothing was deleted.
    const int next = DeleteSelected(m_model, keys, true);
    if (next < 0)
        return false;
    // There may be no line at that index, for example once the list has become empty. AfterChange
    // then gets an empty key.
    const TKLInvoiceItemLine *line = m_model.At({next, -1});
    AfterChange(line ? line->rec.invoiceitem_nr : QString());
    return true;
}

bool TqvKLTreeInvoiceItems::ExecuteActionEdit(const QString &guid_nr)
{
    // The rights are tested before the kind of line, so without them the total line of the open
    // times does not react to editing either.
    if (!m_model.Env().mayEdit || HasOption(klopActionDisabledEdit) || ReadOnly())
        return false;
    const TKLInvoiceItemPos pos = guid_nr.isEmpty() ? PosOf(FocusedNode()) : m_model.PosOfNr(guid_nr);
    const TKLInvoiceItemLine *line = m_model.At(pos);
    if (!line)
        return false;
    // The total has no record of its own to edit; editing it runs the command for the included
    // times instead.
    if (line->rec.Nodetype == ntiiTimestampTotal) {
        ExecutePopupmenuCommand(pmciiShowIncludedTimesOpenTimes);
        return true;
    }
    if (CheckEnabled(pmciiEditProjectItem, line->rec.invoiceitem_nr)) {
        ExecutePopupmenuCommand(pmciiEditProjectItem, line->rec.invoiceitem_nr);
        return true;
    }
    return false;
}

// ---- the catalog

void TqvKLTreeInvoiceItems::PickCatalogItemForSelected()
{
    // Works on item lines alone. It is reached by F3 and, through the event queue, by the button
    // of the catalog number's cell editor.
    const TInvoiceItemRec *rec = SelectedData();
    if (!rec || rec->Nodetype != ntiiInvoiceItem)
        return;
    TKLCatalogItemsSelectArgs args;
    args.owner = window();
    args.catalogitem_nr = rec->catalogitem_nr;
    if (!ShowCatalogItemsSelect(args))
        return;
    // A cell editor still open would lie over a line whose content is about to be replaced, so it
    // is closed first. This comes after the picker, so cancelling leaves the editor open.
    if (state() == EditingState)
        closePersistentEditor(currentIndex());
    ApplyCatalogItemToSelected(args.catalogitem_nr);
}

void TqvKLTreeInvoiceItems::ApplyCatalogItemToSelected(const QString &catalogitem_nr)
{
    const QString key = SelectedInvoiceitem_nr();
    const TKLInvoiceItemPos pos = m_model.PosOfNr(key);
    if (!pos.valid())
        return;
    // The namespace is needed: inside the class, the method of the same name hides the free
    // function, and an unqualified call would not compile.
    kl::ApplyCatalogItemToSelected(m_model, pos.root, catalogitem_nr, &Connection());
    AfterChange(key);
}

// ---- texts through dialogs

bool TqvKLTreeInvoiceItems::EditElementText(const TKLInvoiceItemPos &pos)
{
    TKLInvoiceItemLine *line = m_model.At(pos);
    if (!line || ReadOnly() || !m_model.Env().mayEdit)
        return false;
    // The dialog works on a copy, so cancelling leaves the line as it was.
    QString text = line->rec.invoiceitemname;
    QString label;
    bool multiline = false;
    switch (line->rec.itemtype) {
    case kliiElementTitle: label = u"Überschrift"_s; break;
    case kliiElementText: label = u"Freitext"_s; multiline = true; break;
    case kliiElementSubTotal: label = u"Zwischensumme"_s; break;
    default: label = u"Bezeichnung"_s; multiline = true; break;
    }
    const QString caption = line->rec.itemtype == kliiElementInvoiceitem ? u"Bezeichnung eingeben"_s : u"Text eingeben"_s;
    if (!TextInput(caption, label, text, multiline))
        return false;
    const QString key = line->rec.invoiceitem_nr;
    // An item's name is cut to 250 characters, other elements keep their whole text. Of 300 typed
    // characters an item keeps 250, a free text all 300.
    line->rec.invoiceitemname = text.left(line->rec.itemtype == kliiElementInvoiceitem ? 250 : text.size());
    m_model.RecalcGroupSum(false);
    AfterChange(key);
    return true;
}

void TqvKLTreeInvoiceItems::EditComment(const TKLInvoiceItemPos &pos)
{
    const TKLInvoiceItemLine *line = m_model.At(pos);
    if (!line)
        return;
    // The comment is stored with the root line, so the command gives the same result whether it
    // starts on the item or on the comment line below it.
    const int root = pos.root;
    QString text = m_model.Lines()[size_t(root)].rec.nodecomment;
    if (!TextInput(u"Kommentar eingeben"_s, u"Kommentar"_s, text, true))
        return;
    const QString key = m_model.Lines()[size_t(root)].rec.invoiceitem_nr;
    // The cut text counts as empty if it holds nothing but white space: three blanks are passed on
    // as an empty string. Any other text keeps its leading and trailing blanks.
    SetItemComment(m_model, root, text.left(250).trimmed().isEmpty() ? QString() : text.left(250));
    AfterChange(key);
    // the edited comment shows under its line
    if (PVirtualNode node = NodeOfPos(m_model.PosOfNr(key)); node && node->hasChildren())
        SetExpanded(node, true);
}

// ---- the dispatcher

void TqvKLTreeInvoiceItems::ExecutePopupmenuCommand(int code, const QString &guid_nr)
{
    // The other overload takes its third argument by reference but ignores it, so a throwaway
    // string is enough.
    QString text;
    ExecutePopupmenuCommand(code, guid_nr, text, QString());
}

// Runs a command on the given line or, without a key, on the selected one. The adding cases
// overwrite key with that of the new line, and the common end uses it for selection and signal.
// Refused and cancelled commands reach that end too, so OnAfterExecuteCommand does not prove that
// anything changed.
void TqvKLTreeInvoiceItems::ExecutePopupmenuCommand(int code, const QString &guid_nr, QString &, const QString &data)
{
    QString key = guid_nr.isEmpty() ? SelectedInvoiceitem_nr() : guid_nr;
    // Without any key the focused node itself gives the position, so a line that has none can
    // still be reached.
    const TKLInvoiceItemPos focused = key.isEmpty() ? PosOf(FocusedNode()) : m_model.PosOfNr(key);
    // Called by the commands that work on the line's own data while a cell of it may still be open
    // for editing.
    const auto endEditing = [this] {
        if (state() == EditingState)
            closePersistentEditor(currentIndex());
    };
    // An empty label means that the element has no text, as for separators and page breaks, and no
    // dialog is shown. If the dialog is cancelled, key keeps its old value and the previous line
    // stays selected.
    const auto addElement = [&](TKLInvoiceItemType type, const QString &label, bool multiline) {
        QString text;
        if (!label.isEmpty() && !TextInput(u"Text eingeben"_s, label, text, multiline))
            return;
        const int root = AddElementNodeItem(m_model, WhereOfFocus(), type, QString(), QString(), text);
        key = m_model.Lines()[size_t(root)].rec.invoiceitem_nr;
        AfterChange(key);
    };
    // the commands that change the lines need the edit right and a writable list
    static const QList<int> changing{pmciiNew, pmciiNewFromCatalog, pmciiNewFromOpenTimes, pmciiNewFromOpenProjectItems,
                                     pmciiNewFromOpenTimesAutomatic, pmciiNewFromClipboard, pmciiNewSeperator,
                                     pmciiNewTitle, pmciiNewText, pmciiNewSubTotal, pmciiNewPageBreak,
                                     pmciiEditDateRange, pmciiEditProjectItem, pmciiDelete, pmciiAddComment,
                                     pmciiOrderPosUp, pmciiOrderPosDown, pmciiHideHours, pmciiDuplicate, pmciiMerge,
                                     pmciiCopyToInvoiceSubject};
    // A refused command becomes -1 below, so in a read-only list deleting does nothing while
    // collapsing still works. A new command that changes lines has to be entered in the list
    // above, or it slips past this check.
    const bool refused = changing.contains(code) && (!m_model.Env().mayEdit || ReadOnly());
    switch (refused ? -1 : code) {
    case -1: break;
    case pmciiNewOpenPopupmenu:
    case pmciiOpenTimesSumUpModePopupmenu:
    case pmciiPrintOptionsOpenPopupMenu:
    case pmciiGroupByOpenPopupmenu:
    case pmciiOpenTimesDateOpenPopupmenu: OpenToolbarButtonMenu(code, false); break;
    case pmciiNew: ExecuteActionNew(key); break;
    case pmciiNewFromCatalog: ExecuteActionNewFromCatalog(key); break;
    case pmciiNewFromOpenTimes: ExecuteActionNewFromOpenTimes(key); break;
    case pmciiNewFromOpenProjectItems: ExecuteActionNewFromOpenProjectItems(key); break;
    case pmciiNewFromOpenTimesAutomatic:
        // This function returns no key, so the focus goes back to the line that had it.
        if (NewFromOpenTimestamps(m_model))
            AfterChange(key);
        break;
    case pmciiNewFromClipboard: ExecuteActionNewFromClipboard(key); break;
    case pmciiNewSeperator: addElement(kliiElementSeperator, QString(), false); break;
    case pmciiNewPageBreak: addElement(kliiElementPageBreak, QString(), false); break;
    case pmciiNewTitle: addElement(kliiElementTitle, u"Überschrift"_s, false); break;
    case pmciiNewText: addElement(kliiElementText, u"Freitext"_s, true); break;
    case pmciiNewSubTotal: addElement(kliiElementSubTotal, u"Zwischensumme"_s, false); break;
    case pmciiEditDateRange:
        endEditing();
        if (TKLInvoiceItemLine *line = m_model.At(focused); line && CheckEnabled(code, key)) {
            // The dialog edits a copy of the record, which replaces the line's own only after
            // confirmation.
            TInvoiceItemRec rec = line->rec;
            std::vector<TKLDateRangeSavedItem> saved;
            if (KLOpenDateRangeEdit(window(), rec, saved)) {
                line->rec = rec;
                for (const TKLDateRangeSavedItem &item : saved)
                    if (item.link.isSet())
                        m_model.DateRangeLinks.insert(item.rec.invoiceitem_nr.toUpper(), item.link);
                m_model.RecalcGroupSum(false);
                AfterChange(key);
            }
        }
        break;
    case pmciiEditProjectItem:
        endEditing();
        if (const TKLInvoiceItemLine *line = m_model.At(focused); line && CheckEnabled(code, key)) {
            QString projectitem = line->rec.projectitem_nr;
            if (ShowProjectItemEdit(window(), projectitem, line->rec.project_nr, m_model.Env().user_nr,
                                    line->rec.client_nr, TDateTime(), TDateTime(), TDateTime(), false))
                SetIsModified(true);
        }
        break;
    case pmciiDelete: ExecuteActionDelete(key); break;
    case pmciiAddComment: EditComment(focused); break;
    case pmciiOrderPosUp:
    case pmciiOrderPosDown: {
        // The keys are taken before the move because AfterChange rebuilds the nodes. The selection
        // is then restored by key, which lets the user move the same group several times in a row.
        const QStringList keys = SelectedListinvoiceitem_nr().split(u';', Qt::SkipEmptyParts);
        if (code == pmciiOrderPosUp ? MoveSelectedUp(m_model, keys) : MoveSelectedDown(m_model, keys)) {
            AfterChange(key);
            for (const QString &k : keys)
                if (PVirtualNode node = NodeOfPos(m_model.PosOfNr(k)))
                    SetSelected(node, true);
        }
        break;
    }
    case pmciiDuplicate:
        if (const TKLInvoiceItemLine *line = m_model.At(focused); line && CheckEnabled(code, key)) {
            // Proposes a name for the copy: "Beratung" becomes "Beratung - Kopie".
            QString name = line->rec.invoiceitemname + u" - Kopie"_s;
            if (TextInput(u"Rechnungsposten duplizieren"_s, u"Bezeichnung"_s, name, false)) {
                const int root = DuplicateItem(m_model, line->rec.invoiceitem_nr, name);
                // A negative index means no duplicate was made; key then still names the source
                // line.
                if (root >= 0) {
                    key = m_model.Lines()[size_t(root)].rec.invoiceitem_nr;
                    AfterChange(key);
                }
            }
        }
        break;
    case pmciiMerge:
        if (MergeSelected(m_model, SelectedListinvoiceitem_nr().split(u';', Qt::SkipEmptyParts)))
            AfterChange(key);
        break;
    case pmciiCopyToInvoiceSubject:
        endEditing();
        // Removing works in place, hence the copy of the name. Line breaks arrive as bare line
        // feeds: "A\r\nB" is sent as "A\nB".
        if (const TKLInvoiceItemLine *line = m_model.At(focused))
            Q_EMIT OnChangeInvoiceTitle(QString(line->rec.invoiceitemname).remove(u'\r'));
        break;
    case pmciiCollapseAll: FullCollapse(); DisplayStatus(); break;
    case pmciiExpandAll: FullExpand(); DisplayStatus(); break;
    default: {
        if (code == pmciiHideHours)
            endEditing();
        // Codes without a case of their own are settings. The rules function changes the model and
        // reports what has to follow; an unknown code comes back unhandled and leaves the list
        // alone.
        const TKLInvoiceItemsSettingCommand done = InvoiceItemsRunSettingCommand(m_model, code, focused, data);
        if (done.handled) {
            SetIsModified(true);
            // Sent before the rereading below, so the receivers learn of the new date first.
            if (done.filterDateChanged)
                Q_EMIT OnFilterDateChanged();
            // A full read takes precedence; the open times alone are reread only if it is not
            // asked for.
            if (done.reread)
                Read(key);
            else if (done.rereadOpenTimes)
                ReadOpenTimesAgain();
        }
        break;
    }
    }
    WriteUserparams(QString(), 0);
    // Selects the line the command ended on, such as a new one. The comparison spares a selection
    // that is already right from being set again.
    if (!key.isEmpty() && key != SelectedInvoiceitem_nr())
        SetSelectedInvoiceitem_nr(key);
    viewport()->update();
    DisplayStatus();
    Q_EMIT OnAfterExecuteCommand(code, key);
}

// ---- toolbar

void TqvKLTreeInvoiceItems::Initialize(int settingsid)
{
    // try_emplace adds missing entries and never overwrites: a button already entered as hidden
    // stays hidden. The base class thus starts with an entry for each available command.
    for (int code : InvoiceItemsAvailableToolbarCommands(m_model, CommandState()))
        VisibleButtons.try_emplace(code, true);
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeInvoiceItems::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // Fills a drop-down at the moment it opens, so its entries match the current line and options.
    // ClearMenu below is the step that adds the entries; without the clearing before it they would
    // pile up with each opening.
    const auto popup = [this](QObject *sender) {
        auto *menu = dynamic_cast<TKLToolbuttonMenu *>(sender);
        if (!menu)
            return;
        menu->clear();
        ClearMenu(menu);
    };
    // the table lists the buttons as each goes in front of the others
    const QList<TKLInvoiceItemsTool> &tools = KLInvoiceItemsToolbar();
    // Three tools A, B, C, each put in front of the last, would read C, B, A. Going through the
    // table backwards adds them in just that order.
    for (auto it = tools.crbegin(); it != tools.crend(); ++it) {
        TKLTreeButtonKind kind = TKLTreeButtonKind::Button;
        switch (it->kind) {
        case TKLInvoiceItemsToolKind::DropDown: kind = TKLTreeButtonKind::DropDown; break;
        case TKLInvoiceItemsToolKind::Check: kind = TKLTreeButtonKind::Check; break;
        case TKLInvoiceItemsToolKind::Separator: kind = TKLTreeButtonKind::Separator; break;
        default: break;
        }
        // Separators pass their name where buttons pass their caption, since DisplayStatus
        // addresses them by names such as sepMove. The fill function goes to drop-downs alone.
        AddTableToolbutton(tb, kind, kind == TKLTreeButtonKind::Separator ? it->name : it->caption, it->tag, it->image,
                           it->hint, kind == TKLTreeButtonKind::DropDown ? popup : std::function<void(QObject *)>());
    }
    DisplayStatus();
}

void TqvKLTreeInvoiceItems::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // the expansion marks while some line has lines below it
    setRootIsDecorated(KLInvoiceItemsRootHasChildren(m_model));
    QToolBar *tb = Toolbar();
    if (!tb || KLToolbarButtons(tb).empty())
        return;
    // One state serves all buttons of this pass. It is taken without the clipboard, which keeps
    // the frequent status updates from reading it.
    const TKLInvoiceItemsCommandState s = CommandState();
    // Tags outside the command range belong to no command of this list and are not touched here.
    for (TToolbuttonExtended *b : KLToolbarButtons(tb))
        if (b->Tag >= 0 && b->Tag < KLInvoiceItemsCommandCount)
            b->setEnabled(InvoiceItemsCheckEnabled(m_model, b->Tag, s));
    if (TToolbuttonExtended *open = GetToolbuttonByTag(tb, pmciiShowOpenTimesToggle)) {
        open->setCheckable(true);
        open->setChecked(m_model.OptionsExt().contains(kloeiiShowOpenTimestamps));
    }
    SetToolbuttonImageIndex(tb, pmciiOpenTimesDateOpenPopupmenu, KLInvoiceItemsOpenTimesDateImage(m_model.OpenTimesDate()));
    // The buttons' visibility has to be settled before the separators below, each of which depends
    // on the buttons with the tags named in its call.
    for (const TKLInvoiceItemsTool &tool : KLInvoiceItemsToolbar())
        if (tool.tag >= 0)
            SetToolbuttonVisibleByTag(tb, tool.tag, InvoiceItemsCheckVisible(m_model, tool.tag, s));
    SetSeparatorVisibleForTags(tb, u"sepAdditional"_s, {pmciiShowIncludedTimes});
    SetSeparatorVisibleForTags(tb, u"sepOptions"_s, {pmciiPrintOptionsOpenPopupMenu});
    SetSeparatorVisibleForTags(tb, u"sepPrint"_s,
                               {pmciiXRechnungExportInvoice, pmciiZugferdExportInvoice, pmciiPrintInvoice,
                                pmciiSendToDatev, pmciiEmailInvoice, pmciiPDFExportInvoice, pmciiPreviewInvoice});
    SetSeparatorVisibleForTags(tb, u"sepCollapse"_s, {pmciiCollapseAll, pmciiExpandAll});
    SetSeparatorVisibleForTags(tb, u"sepMove"_s, {pmciiOrderPosDown, pmciiOrderPosUp});
    SetSeparatorVisibleForTags(tb, u"sepAdditionalTimes"_s,
                               {pmciiOpenTimesDateOpenPopupmenu, pmciiOpenTimesSumUpModePopupmenu,
                                pmciiShowOpenTimesToggle});
    // Tidying needs the final state of the separators, so it follows the last of the calls above.
    TidyToolbarSeparators(tb);
    ApplyVisibleButtons();
}

// ---- menus

void TqvKLTreeInvoiceItems::ClearMenu(QMenu *menu)
{
    TqvKLCustomTree::ClearMenu(menu);
    auto *dropdown = dynamic_cast<TKLToolbuttonMenu *>(menu);
    // Besides the base class's work this method fills the menu, but just for drop-downs whose tag
    // is a command of this list. Other menus stay as the base class left them.
    if (!dropdown || dropdown->Tag < 0 || dropdown->Tag >= KLInvoiceItemsCommandCount)
        return;
    // Reads the clipboard for the menu of new lines alone, as pasting is offered there.
    TKLInvoiceItemsCommandState s = CommandState(QString(), dropdown->Tag == pmciiNewOpenPopupmenu);
    s.toolbarShowsCaptions = Toolbar() && Toolbar()->toolButtonStyle() != Qt::ToolButtonIconOnly;
    KLAddTreeMenuItems(*this, menu, nullptr, KLInvoiceItemsDropdownMenu(dropdown->Tag, m_model, s));
}

void TqvKLTreeInvoiceItems::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    // Clearing after the base class has run leaves only the entries built from the rules,
    // including none from an earlier opening.
    menu->clear();
    KLAddTreeMenuItems(*this, menu, nullptr, KLInvoiceItemsPopupMenu(m_model, CommandState(QString(), true)));
    PopupmenuStripDuplicateSeperators(menu);
}

void TqvKLTreeInvoiceItems::PopupmenuClick(QObject *Sender)
{
    int code = -1;
    QString data;
    // Senders that carry no command of this list are left to the base class, which handles its own
    // entries.
    if (!KLTreeCommandOf(Sender, KLInvoiceItemsCommandCount, code, data)) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString text;
    ExecutePopupmenuCommand(code, QString(), text, data);
}

void TqvKLTreeInvoiceItems::ToolbuttonClick(QObject *Sender)
{
    int code = -1;
    QString data;
    // The same division as for menu clicks: foreign buttons go to the base class, the rest to the
    // dispatcher.
    if (!KLTreeCommandOf(Sender, KLInvoiceItemsCommandCount, code, data)) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString text;
    ExecutePopupmenuCommand(code, QString(), text, QString());
}

// ---- keys and mouse

void TqvKLTreeInvoiceItems::keyPressEvent(QKeyEvent *event)
{
    // Compared for equality, so Ctrl together with Shift or Alt does not count as Ctrl here.
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    // While a cell is being edited, or without the edit right, all keys go to the base class.
    if (m_model.Env().mayEdit && state() != EditingState) {
        const int column = currentIndex().column();
        if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier) {
            // F3 in the number or text column opens the catalog. Elsewhere it tries the element's
            // dialog first and opens the cell editor if there is none.
            if (column == kliiCatalogItemNumber || column == kliiItemtext)
                PickCatalogItemForSelected();
            else if (currentIndex().isValid() && !OpenElementDialogAt(currentIndex()))
                edit(currentIndex());
            viewport()->update();
            event->accept();
            return;
        }
        // The last condition opens the dialog itself, so it has to stay behind the key tests. If
        // no dialog belongs to the cell, F2 goes on to the base class.
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier
            && OpenElementDialogAt(currentIndex())) {
            event->accept();
            return;
        }
        // Ctrl+Down and Ctrl+Up, and the context menu's Ctrl+U and Ctrl+O
        if (ctrl && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
            ExecutePopupmenuCommand(event->key() == Qt::Key_Down ? pmciiOrderPosDown : pmciiOrderPosUp);
            event->accept();
            return;
        }
        if (ctrl && (event->key() == Qt::Key_U || event->key() == Qt::Key_O)) {
            const int code = event->key() == Qt::Key_U ? pmciiOrderPosDown : pmciiOrderPosUp;
            // The key is consumed even when the command is not possible, so that it does not take
            // on another meaning further down.
            if (!ReadOnly() && CheckEnabled(code))
                ExecutePopupmenuCommand(code);
            event->accept();
            return;
        }
        if (ctrl && event->key() == Qt::Key_V) {
            if (!ReadOnly() && CheckEnabled(pmciiNewFromClipboard))
                ExecutePopupmenuCommand(pmciiNewFromClipboard);
            event->accept();
            return;
        }
        if (ctrl && event->key() == Qt::Key_Insert) {
            // Goes straight to the method, which does its own check. The returned key can be
            // dropped because AfterChange has already been given it.
            if (!HasOption(klopActionDisabledNew)) {
                QString key;
                ExecuteActionNewFromCatalog(key);
            }
            event->accept();
            return;
        }
        // Unlike the keys above, Ctrl+K is passed on to the base class if no comment can be added.
        if (ctrl && event->key() == Qt::Key_K && CheckEnabled(pmciiAddComment)) {
            ExecutePopupmenuCommand(pmciiAddComment);
            event->accept();
            return;
        }
    }
    TqvKLCustomTree::keyPressEvent(event);
}

void TqvKLTreeInvoiceItems::mouseDoubleClickEvent(QMouseEvent *event)
{
    // These cases get the standard behaviour of the Qt tree view. The ones handled below do not,
    // so a double click there does not also expand or collapse the line.
    if (event->button() != Qt::LeftButton || state() == EditingState || !isEnabled() || ReadOnly()) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    const TKLInvoiceItemPos pos = PosOf(NodeOfIndex(index));
    const TKLInvoiceItemLine *line = m_model.At(pos);
    // Accepted before the tests, so a double click on the empty area ends here as well.
    event->accept();
    if (!index.isValid() || !line)
        return;
    if (line->rec.Nodetype == ntiiTimestampTotal) {
        ExecutePopupmenuCommand(pmciiShowIncludedTimesOpenTimes);
        return;
    }
    if (line->rec.Nodetype != ntiiInvoiceItem && line->rec.Nodetype != ntiiInvoiceItemComment)
        return;
    // An item's text opens in the multi-line dialog; this has to come before the general in-place
    // editing at the end.
    if (line->rec.Nodetype == ntiiInvoiceItem && index.column() == kliiItemtext
        && line->rec.itemtype == kliiElementInvoiceitem) {
        EditElementText(pos);
        return;
    }
    if (OpenElementDialogAt(index))
        return;
    if (KLInvoiceItemCanEdit(m_model, pos, index.column(), ReadOnly()))
        edit(index);
}

void TqvKLTreeInvoiceItems::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // The message belongs to one cell: it goes when the row or the column changes.
    if (current.column() != previous.column() || current.row() != previous.row())
        m_model.InputMessage.clear();
}

// ---- in-place editing

bool TqvKLTreeInvoiceItems::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // While an editor is open its link must not be exchanged, and without a trigger none is about
    // to open. Both cases pass straight to the base class.
    if (index.isValid() && trigger != NoEditTriggers && state() != EditingState) {
        // the number and duration cells start at the line's value, the
        // others take their column's editor
        const TKLInvoiceItemEditor e = KLInvoiceItemEditorFor(m_model, PosOf(NodeOfIndex(index)), index.column());
        // The link set here applies to a single cell. Without clearing it in the last branch, the
        // editor of the previous number or duration cell would also turn up in columns that have
        // their own.
        if (e.kind == TKLInvoiceItemEditorKind::Number)
            UseNumberEditLinkFor(index, e.decimals, e.value);
        else if (e.kind == TKLInvoiceItemEditorKind::Duration)
            UseDurationEditLinkFor(index, e.minutes);
        else
            ClearCellEditLink();
    }
    return TqvKLCustomTree::edit(index, trigger, event);
}

void TqvKLTreeInvoiceItems::SetUpCellEditors()
{
    // All columns are opened for editing; the real decision is made for each cell by canEditHook,
    // set below. Without that hook nothing would hold back the cells that the rules lock.
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c)
        if (TKLTreeColumn *column = Model()->column(c)) {
            column->editable = true;
            Model()->columnChanged(c);
        }
    const auto catalogButton = [this] {
        return new TqvKLButtonPropertyEditLink(gsEllipsis, [this](TMFCustomButtonEdit *) {
            // Queued because the picker's method closes the cell editor, and the button being
            // clicked is part of that editor. Its click handler has to return first.
            QMetaObject::invokeMethod(this, [this] { PickCatalogItemForSelected(); }, Qt::QueuedConnection);
        });
    };
    KLSetCellEditLink(this, kliiItemDate, new TqvKLDatePropertyEditLink());
    KLSetCellEditLink(this, kliiCatalogItemNumber, catalogButton());
    // the statements of the two combos, as the rules give them for any item line
    TKLInvoiceItemListModel probe;
    // A throwaway model with one item line is enough to ask the rules for the statements, so the
    // editors can be set up before the list has read any data.
    TKLInvoiceItemLine line;
    line.rec.Nodetype = ntiiInvoiceItem;
    probe.Lines().push_back(line);
    for (const int c : {int(kliiItemCategory), int(kliiItemUnit)}) {
        const TKLInvoiceItemEditor e = KLInvoiceItemEditorFor(probe, {0, -1}, c);
        KLSetCellEditLink(this, c, new TqvKLSQLComboboxPropertyEditLink(e.sql, e.keyField, e.textField, QString()));
    }
    // Both hooks call back into this object: the first asks for permission, the second hands over
    // the typed text, which NewCellText writes to the line.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        return true;   // the cell shows the line, never the typed text
    };
}

bool TqvKLTreeInvoiceItems::CanEditCell(const TVirtualNode *node, int column) const
{
    if (m_closing)
        return false;
    const TKLInvoiceItemPos pos = PosOf(node);
    if (!KLInvoiceItemCanEdit(m_model, pos, column, ReadOnly()))
        return false;
    // titles, free texts and subtotals are edited in their dialog, which the
    // edit gestures open (OpenElementDialogAt); asking is no gesture
    return KLInvoiceItemEditorFor(m_model, pos, column).kind != TKLInvoiceItemEditorKind::ElementDialog;
}

// Returns true once the dialog was shown, even if the user cancelled it. The callers take this as
// "gesture handled" and do not open a cell editor on top.
bool TqvKLTreeInvoiceItems::OpenElementDialogAt(const QModelIndex &index)
{
    if (m_closing || !index.isValid())
        return false;
    const TKLInvoiceItemPos pos = PosOf(NodeOfIndex(index));
    if (!KLInvoiceItemCanEdit(m_model, pos, index.column(), ReadOnly())
        || KLInvoiceItemEditorFor(m_model, pos, index.column()).kind != TKLInvoiceItemEditorKind::ElementDialog)
        return false;
    EditElementText(pos);
    return true;
}

void TqvKLTreeInvoiceItems::NewCellText(TVirtualNode *node, int column, const QString &text)
{
    if (m_closing)
        return;
    const TKLInvoiceItemPos pos = PosOf(node);
    const TKLInvoiceItemLine *line = m_model.At(pos);
    if (!line)
        return;
    // Taken before the text is applied. For a comment line it is the key of its item, which can
    // still be found after the rebuild even if the comment row has gone.
    const QString key = line->rec.Nodetype == ntiiInvoiceItemComment ? m_model.At({pos.root, -1})->rec.invoiceitem_nr
                                                                      : line->rec.invoiceitem_nr;
    const TKLInvoiceItemCellEdit done = KLInvoiceItemNewText(m_model, pos, column, text, &Connection());
    // The text was not taken as it stands: the same cell opens again, and neither the modified
    // flag nor the signal for the sums is raised.
    if (done.reopenEditor) {
        viewport()->update();
        OpenEditorLater(pos, column);
        DisplayStatus();
        return;
    }
    // The tree is rebuilt only if lines came or went; otherwise the repaint below is enough to
    // show the new values.
    if (done.rowsChanged)
        RebuildNodes(key);
    if (done.accepted)
        SetIsModified(true);
    Q_EMIT OnAfterRecalcGroupSum();
    viewport()->update();
    DisplayStatus();
}

void TqvKLTreeInvoiceItems::OpenEditorLater(const TKLInvoiceItemPos &pos, int column)
{
    // the editor ends after its text was taken: it opens again once it has closed
    QMetaObject::invokeMethod(
        this,
        [this, pos, column] {
            // The position is resolved only now, since the nodes may have been rebuilt while the
            // call was waiting. If the line no longer has a node, nothing opens.
            if (PVirtualNode node = NodeOfPos(pos)) {
                setCurrentIndex(IndexOfNode(node, column));
                edit(IndexOfNode(node, column));
            }
        },
        Qt::QueuedConnection);
}

} // namespace kl
