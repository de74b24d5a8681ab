// The text phrase list over its headless rules.
#include "textphrasetree.h"

#include "clientrecords.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_celleditors.h"
#include "kl_inputdialogs.h"
#include "kl_notifier.h"
#include "kl_toolbuttons.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_frmprint.h"
#include "kl_reportdata.h"
#include "kl_reportengine.h"
#include "kl_reportoptionsdialog.h"
#include "printoptions.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>

#include <any>
#include <memory>

namespace kl {

namespace {

// Shows the text phrases as a flat, sortable list and lets them be changed, created, deleted and
// printed. Each phrase node holds a shared TTextphraseRec from which cell texts, looks and the
// report are derived, so a change goes into the record first and ApplyNodeTexts then renews the
// row. A read takes its statement from BuildSQL and makes its nodes in AddNodeFromQuery. Toolbar
// and popup commands meet in ExecutePopupmenuCommand, which asks the command's rule again. Cell
// edits run through NewCellText, which writes to the database before it touches the record.
struct TTextphraseColumnDef {
    const char16_t *caption;
    int width;
    int minWidth;
    int available;   // the TqvKLTreeTextphrasesColumn that shows it
};
// The order of these entries is the column numbering: CreateHeader adds them one after another,
// and the rest of the code addresses them as tpcText, tpcGroup and so on. An entry moved here
// needs the same move there.
const TTextphraseColumnDef kTextphraseColumns[kTextphraseColumnCount] = {
    {u"Gruppe", 100, 80, klctpGroupname}, {u"Kürzel", 80, 50, klctpShortcut},    {u"Text", 400, 150, klctpText},
    {u"Öffentlich", 60, 40, klctpIsGlobal}, {u"Aktiv", 60, 40, klctpActive},
};

bool textphraseHasRight(const char16_t *guid)
{
    return KLHasRight(QString::fromUtf16(guid));
}

// Draws phrases by their look: inactive ones silver and bold, global ones bold.
class TKLTextphraseDelegate : public TKLTreeDelegate {
public:
    explicit TKLTextphraseDelegate(TqvKLTreeTextphrases *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TTextphraseRec *rec = TqvKLTreeTextphrases::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return {};
        const TKLTextphraseLook look = KLTextphraseLookOf(*rec, selected);
        TKLCellLook cell;
        cell.bold = look.bold;
        // A negative value keeps the cell's normal colour. Otherwise the number is split into its
        // three bytes: 0xC0C0C0 gives 192, 192 and 192.
        if (look.rgb >= 0)
            cell.color = QColor((look.rgb >> 16) & 0xFF, (look.rgb >> 8) & 0xFF, look.rgb & 0xFF);
        // a group row a caller adds counts its phrases after its caption
        cell.suffix = KLTextphraseGroupCountText(*rec, index.column(), m_tree->ChildCount(rec->node));
        return cell;
    }

    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TTextphraseRec *rec = TqvKLTreeTextphrases::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return std::nullopt;
        return KLTextphraseHint(*rec);
    }

private:
    TqvKLTreeTextphrases *m_tree;
};

} // namespace

TqvKLTreeTextphrases::TqvKLTreeTextphrases(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetTreeGUID(QStringLiteral("{3D6B1F84-27C5-4E0A-9B3E-8F1A6C2D5E47}"));
    SetObjectname(QStringLiteral("Textbausteine"));
    SetDisplayDataWithoutMaster(true);
    SetRereadOnMasterChanged(false);
    SetOption(klopCheckboxSupport, false);
    // the text column fills the width, not only a single shown column
    SetOption(klopAutoSizeSingleColumn, false);
    // "Öffentlich" and "Aktiv" are hidden at first; a host shows them through SetColumnsAvailable.
    m_columnsAvailable = {klctpText, klctpShortcut, klctpGroupname};
    setItemDelegate(new TKLTextphraseDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    // Nodes without a record compare as equal, so a sort never reads through a null record.
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        const TTextphraseRec *ra = Rec(a), *rb = Rec(b);
        return ra && rb ? KLCompareTextphrases(*ra, *rb, column) : 0;
    };
    // The dialog for a phrase's whole text. A host may replace it; while it is empty,
    // EditSelectedText returns false.
    TextOpener = [](QWidget *owner, QString &text) {
        return desktop::InputMemoDialog(owner, QStringLiteral("Textbaustein ändern"), QStringLiteral("Text"), text,
                                        QStringLiteral("{3D6B1F84-27C5-4E0A-9B3E-8F1A6C2D5E47}TextInput"));
    };
}

// ---- properties

void TqvKLTreeTextphrases::SetColumnsAvailable(const QSet<int> &columns)
{
    m_columnsAvailable = columns;
    // Before Initialize the set is only remembered and takes effect when the header is first
    // built; afterwards the header is rebuilt at once.
    if (IsInitialized())
        CreateHeader();
}

// The pointer form of any_cast yields null for a node that holds something else, where the other
// form would throw. The returned pointer is owned by the node's data and must not be used after
// the node has been deleted.
PTextphraseRec TqvKLTreeTextphrases::Rec(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    const auto *p = std::any_cast<std::shared_ptr<TTextphraseRec>>(&node->data);
    return p ? p->get() : nullptr;
}

QString TqvKLTreeTextphrases::SelectedTextphrase_nr() const
{
    const TTextphraseRec *rec = SelectedData();
    return rec && rec->nodetype == nttpTextphrase ? rec->textphrase_nr : QString();
}

void TqvKLTreeTextphrases::SetSelectedTextphrase_nr(const QString &textphrase_nr)
{
    // Looked up before anything changes, so an unknown key leaves the present selection alone.
    const TTextphraseRec *rec = FindByNr(textphrase_nr);
    if (!rec)
        return;
    ClearSelection();
    SetFocusedNode(rec->node);
    SetSelected(rec->node, true);
    // Sent here as well, so listeners hear of the call even when the node was already the focused
    // one.
    Q_EMIT OnSelectionChanged();
}

// Group rows among the selected nodes are skipped, so two phrases and a group give two keys joined
// by one semicolon.
QString TqvKLTreeTextphrases::SelectedListtextphrase_nr() const
{
    QStringList keys;
    for (PVirtualNode node : SelectedNodes())
        if (const TTextphraseRec *rec = Rec(node); rec && rec->nodetype == nttpTextphrase)
            keys << rec->textphrase_nr;
    return keys.join(u';');
}

// Empty for a group row and when nothing is focused; the picker keeps "&Ok" disabled by that.
QString TqvKLTreeTextphrases::SelectedText() const
{
    const TTextphraseRec *rec = SelectedData();
    return rec && rec->nodetype == nttpTextphrase ? rec->text : QString();
}

PTextphraseRec TqvKLTreeTextphrases::FindByNr(const QString &textphrase_nr) const
{
    // Without this test an empty key would match the first record that has no key of its own.
    if (textphrase_nr.isEmpty())
        return nullptr;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (PTextphraseRec rec = Rec(node); rec && rec->textphrase_nr.compare(textphrase_nr, Qt::CaseInsensitive) == 0)
            return rec;
    return nullptr;
}

// ---- reading

bool TqvKLTreeTextphrases::Read(const QString &Guid_Nr)
{
    return RunReadCycle(Guid_Nr);
}

QString TqvKLTreeTextphrases::BuildSQL()
{
    // Starts from what the signed-in user may see and adds the host's filter fields, which must
    // therefore be set before Read is called.
    TKLTextphraseListFilter filter = KLTextphraseListFilterOfSignedInUser();
    filter.byGroup = FilterByGroupId;
    filter.groupId = FilterGroupId;
    filter.globalOnly = FilterGlobalOnly;
    filter.filterUserNr = FilterUser_nr;
    filter.text = FilterText;
    const TKLTextphraseStatement st = KLTextphraseListSQL(filter);
    // The parameters belong to exactly this statement, so both are replaced together.
    SQL_params = st.params;
    return st.sql;
}

PVirtualNode TqvKLTreeTextphrases::AddNodeFromQuery(TKLADQuery &query)
{
    auto rec = std::make_shared<TTextphraseRec>(KLTextphraseRecOfRow(query));
    PVirtualNode node = AddNodeTextsOnDemand(nullptr, rec->textphrase_nr, nttpTextphrase);
    // The record must know its node and the node its record before ApplyNodeTexts runs: it finds
    // the record through the node and would otherwise leave the row without texts.
    rec->node = node;
    node->data = rec;
    ApplyNodeTexts(node);
    return node;
}

void TqvKLTreeTextphrases::SelectKeyAfterRead(const QString &guid_nr)
{
    TqvKLCustomTree::SelectKeyAfterRead(guid_nr);
    if (HasOption(klopDontSelectNodeAfterRead))
        return;
    PVirtualNode node = FocusedNode();
    // When the key was not found or none was given, the first row is focused, so a list with rows
    // starts with a current phrase. An empty list gives no node and nothing happens.
    if (!node && (node = GetFirst())) {
        SetFocusedNode(node);
        SetSelected(node, true);
    }
    if (node && !isFocusedNodeInView())
        ScrollFocusedNodeIntoView(true);
}

void TqvKLTreeTextphrases::ApplyNodeTexts(PVirtualNode node)
{
    const TTextphraseRec *rec = Rec(node);
    if (!rec)
        return;
    for (int c = 0; c < kTextphraseColumnCount; ++c)
        SetNodeText(node, c, KLTextphraseCellText(*rec, c));
}

// Brings one phrase's row in line with the database without reading the whole list: a new phrase
// gets a node, a known one is refreshed, and one the statement no longer returns loses its row.
// Returns the node, or null when the phrase was not found.
PVirtualNode TqvKLTreeTextphrases::AddTextphraseEntry(const QString &textphrase_nr, bool ReSort, bool SelectItem,
                                                      bool ClearSel)
{
    Q_EMIT OnBeforeRead();
    TKLTextphraseListFilter filter = KLTextphraseListFilterOfSignedInUser();
    // The list's own filter fields are not copied in here either, so a phrase can get a row
    // although the current group or search text would leave it out.
    filter.byGroup = false;
    const QList<TTextphraseRec> rows = KLReadTextphraseRows(KLTextphraseListSQL(filter, textphrase_nr));
    PTextphraseRec found = FindByNr(textphrase_nr);
    PVirtualNode node = found ? found->node : nullptr;
    if (rows.isEmpty()) {
        if (node)
            DeleteNodeAndFocusNext(node, true);
        node = nullptr;
    } else {
        if (!node) {
            node = AddNodeTextsOnDemand(nullptr, textphrase_nr, nttpTextphrase);
            node->data = std::make_shared<TTextphraseRec>();
        }
        PTextphraseRec rec = Rec(node);
        *rec = rows.front();
        // The assignment above replaced the whole record, its node pointer included, so the
        // pointer has to be set again.
        rec->node = node;
        ApplyNodeTexts(node);
        Model()->nodeChanged(node);
    }
    if (ReSort)
        Sort();
    if (ClearSel)
        ClearSelection();
    // Selecting comes after sorting and clearing, so that neither can undo it.
    if (SelectItem && node)
        SetSelectedTextphrase_nr(textphrase_nr);
    DisplayStatus();
    DoAfterRead();
    return node;
}

// Removes the row from the tree only; the database is changed by DeleteByNrInDB.
bool TqvKLTreeTextphrases::DeleteNodeByNr(const QString &textphrase_nr)
{
    PTextphraseRec rec = FindByNr(textphrase_nr);
    if (!rec)
        return false;
    DeleteNodeFocusSibling(rec->node);
    return true;
}

// ---- header and editing

void TqvKLTreeTextphrases::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    const bool singleUser = KLIsSingleUser();
    for (const TTextphraseColumnDef &def : kTextphraseColumns) {
        bool visible = m_columnsAvailable.contains(def.available);
        // For a single user the public flag is hidden, even when the host made its column
        // available.
        if (def.available == klctpIsGlobal && singleUser)
            visible = false;
        AddColumn(QString::fromUtf16(def.caption), def.width, def.minWidth, -1, visible,
                  Qt::AlignLeft | Qt::AlignVCenter, ReadOnly() ? 0 : (KLDefaultColumnOptions | coAllowFocus));
    }
    // the text fills the width and cannot be switched off
    SetAutoSizeIndex(tpcText);
    // Needed as well when the set of available columns leaves the text out.
    SetColumnVisible(tpcText, true);
    SetSortColumn(tpcText);
    // Comes last because the editors are attached to columns that must already exist.
    SetupCellEditing();
}

void TqvKLTreeTextphrases::SetupCellEditing()
{
    if (ReadOnly())
        return;
    // Only the shortcut is typed directly into its cell. Group and the two flags get editors of
    // their own below, and the text is changed in the memo dialog.
    for (int c : {int(tpcShortcut)})
        if (TKLTreeColumn *column = Model()->column(c)) {
            column->editable = true;
            Model()->columnChanged(c);
        }
    QStringList groups;
    KLFillTextphraseGroupList(groups);
    KLSetCellEditLink(this, tpcGroup, new TqvKLComboPropertyEditLink(groups, false, -1, false, this));
    KLSetCellEditLink(this, tpcIsGlobal, new TqvKLBooleanPropertyEditLink(this));
    KLSetCellEditLink(this, tpcActive, new TqvKLBooleanPropertyEditLink(this));
    // Asked cell by cell, so rights and the record's state count as they are at that moment.
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        // the cell shows the record, never the typed text
        return true;
    };
}

bool TqvKLTreeTextphrases::CanEditCell(const TVirtualNode *node, int column) const
{
    return KLTextphraseCellEditable(Rec(node), column, KLTextphraseEditEnvOfSignedInUser(ReadOnly()));
}

bool TqvKLTreeTextphrases::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // the rights are asked when the editor opens, not only when the list was read
    if (index.isValid() && trigger != QAbstractItemView::NoEditTriggers &&
        !CanEditCell(NodeOfIndex(index), index.column()))
        return false;
    return TqvKLCustomTree::edit(index, trigger, event);
}

// Takes a new value for a cell or, from EditSelectedText, for the whole text. The rules turn it
// into a step that is unchanged, refused with a message, or to be written. The message of an
// earlier attempt is cleared first, so a message present at the end belongs to this one.
void TqvKLTreeTextphrases::NewCellText(PVirtualNode node, int column, const QString &text)
{
    SetInputMessage(QString());
    PTextphraseRec rec = Rec(node);
    // the edit right is asked again before anything is stored or written
    if (!rec || !(column == tpcText ? KLTextphraseTextEditable(rec, KLTextphraseEditEnvOfSignedInUser(ReadOnly()))
                                    : CanEditCell(node, column)))
        return;
    const TKLTextphraseEditStep step = KLTextphraseEditText(*rec, column, text);
    switch (step.action) {
    case TKLTextphraseEditAction::Unchanged: break;
    case TKLTextphraseEditAction::Refused: SetInputMessage(step.message); break;
    case TKLTextphraseEditAction::Write:
        // The database comes first: when the write fails, the record stays untouched and the row
        // goes on showing the stored value.
        if (KLTextphraseWriteStep(rec->textphrase_nr, column, step)) {
            KLTextphraseApplyStep(*rec, column, step);
            ApplyNodeTexts(node);
            Model()->nodeChanged(node);
            SetIsModified(true);
        }
        break;
    }
    // A refused value brings the cell's editor back for another try. The text column is left out,
    // since it is edited in a dialog and not in the cell.
    if (!InputMessage().isEmpty() && column != tpcText)
        ReopenEditor(column);
    DisplayStatus();
}

void TqvKLTreeTextphrases::ReopenEditor(int column)
{
    // the editor ends after its text was taken: it opens again once it has closed
    QMetaObject::invokeMethod(
        this,
        [this, column] {
            // The focus is asked only when the queued call runs, because the node may have been
            // deleted or left by then. With the tree as context object the call is dropped if the
            // tree is destroyed first.
            if (PVirtualNode focused = FocusedNode())
                edit(IndexOfNode(focused, column));
        },
        Qt::QueuedConnection);
}

// Changes the focused phrase's text in the memo dialog. True means the record really has a new
// text; a cancelled dialog, an unchanged text, a refusal or a failed write all give false.
bool TqvKLTreeTextphrases::EditSelectedText()
{
    PVirtualNode node = FocusedNode();
    PTextphraseRec rec = Rec(node);
    if (!KLTextphraseTextEditable(rec, KLTextphraseEditEnvOfSignedInUser(ReadOnly())) || !TextOpener)
        return false;
    QString text = rec->text;
    if (!TextOpener(window(), text))
        return false;
    const QString before = rec->text;
    NewCellText(node, tpcText, text);
    // NewCellText reports nothing back, so success is seen by comparing the record with its
    // earlier text.
    return rec->text != before;
}

void TqvKLTreeTextphrases::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // A message about a refused value belongs to its cell and goes when the focus moves to another
    // one. This happens even while NoEvents holds back the signal below.
    if (current.row() != previous.row() || current.parent() != previous.parent() ||
        current.column() != previous.column())
        SetInputMessage(QString());
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

void TqvKLTreeTextphrases::mouseDoubleClickEvent(QMouseEvent *event)
{
    // the base's double click runs Edit, which this list leaves to its host
    QTreeView::mouseDoubleClickEvent(event);
    // The click may already have opened an editor in the call above; a second one must not be
    // started on top of it.
    if (event->button() != Qt::LeftButton || state() == EditingState)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !Rec(NodeOfIndex(index)))
        return;
    if (index.column() == tpcText)
        EditSelectedText();
    else
        edit(IndexOfNode(FocusedNode(), index.column()));
}

void TqvKLTreeTextphrases::keyPressEvent(QKeyEvent *event)
{
    // F2 on the text column opens the memo dialog in place of a cell editor. On other columns,
    // with modifiers or in a read-only list the key goes to the base.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && FocusedColumn() == tpcText &&
        FocusedNode() && !ReadOnly()) {
        EditSelectedText();
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

// ---- commands

TKLTextphraseCommandState TqvKLTreeTextphrases::CommandState() const
{
    TKLTextphraseCommandState s;
    s.treeEnabled = isEnabled();
    s.readOnly = ReadOnly();
    s.disabledNew = HasOption(klopActionDisabledNew);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    s.rightCreate = textphraseHasRight(textphraserights::Create);
    s.rightDelete = textphraseHasRight(textphraserights::Delete);
    s.rightView = textphraseHasRight(textphraserights::View);
    const TTextphraseRec *focused = SelectedData();
    s.hasKey = focused && !focused->textphrase_nr.isEmpty();
    s.focusedIsPhrase = focused && focused->nodetype == nttpTextphrase;
    s.hasSQL = !SQL_data.isEmpty();
    s.nodeCount = RootNodeCount();
    s.rootHasChildren = RootNodesHaveChildren();
    s.anyExpanded = AreNodesExpanded();
    return s;
}

bool TqvKLTreeTextphrases::CheckEnabled(int command) const
{
    return KLTextphraseCheckEnabled(CommandState(), command);
}

void TqvKLTreeTextphrases::ExecutePopupmenuCommand(int command, const QString &textphrase_nr, QString &result)
{
    // A key given by the caller goes before the selected phrase. It is a copy because
    // ExecuteActionNew replaces it by the new phrase's key, which the signal at the end then
    // carries.
    QString key = textphrase_nr.isEmpty() ? SelectedTextphrase_nr() : textphrase_nr;
    // the command's rule is asked again when it runs
    if (!CheckEnabled(command)) {
        result.clear();
        return;
    }
    switch (command) {
    case pmctpNew: ExecuteActionNew(key); break;
    case pmctpDelete: ExecuteActionDelete(key); break;
    case pmctpPrint: ExecuteActionPrint(key, QString()); break;
    case pmctpExpandAll:
        FullExpand();
        DisplayStatus();
        break;
    case pmctpCollapseAll:
        FullCollapse();
        DisplayStatus();
        break;
    default: break;
    }
    WriteUserparams(QString(), 0);
    // The actions' results are not looked at: the signal follows a cancelled delete too, so
    // listeners must not take it as a sign of success.
    Q_EMIT OnAfterExecuteCommand(command, key);
}

bool TqvKLTreeTextphrases::ExecuteActionNew(QString &guid_nr)
{
    if (HasOption(klopActionDisabledNew) || ReadOnly() || !textphraseHasRight(textphraserights::Create))
        return false;
    guid_nr.clear();
    // A host with its own handler takes over creation completely, key and result included. Without
    // one an empty phrase row is inserted here.
    if (OnActionNewClicked) {
        bool result = false;
        OnActionNewClicked(this, guid_nr, result);
        return result;
    }
    // The key is made on this side, so the read after the insert can go straight to the new row.
    const QString fresh = NewGuidString();
    if (!KLTextphraseInsertNew(fresh))
        return false;
    guid_nr = fresh;
    Read(fresh);
    return true;
}

// The list has no edit form of its own; without a handler this is refused. Double click and F2 do
// not come through here.
bool TqvKLTreeTextphrases::ExecuteActionEdit(const QString &guid_nr)
{
    if (HasOption(klopActionDisabledEdit) || ReadOnly() || !OnActionEditClicked)
        return false;
    bool result = false;
    QString key = guid_nr;
    OnActionEditClicked(this, key, result);
    return result;
}

bool TqvKLTreeTextphrases::ExecuteActionDelete(const QString &guid_nr)
{
    if (HasOption(klopActionDisabledDelete) || ReadOnly() || !textphraseHasRight(textphraserights::Delete))
        return false;
    // With a handler the question and the deletion are the host's, and the list is read again
    // after success. Without one, DeleteByNr asks and removes just the one row.
    if (OnActionDeleteClicked) {
        bool result = false;
        QString key = guid_nr;
        OnActionDeleteClicked(this, key, result);
        if (result)
            Read();
        return result;
    }
    return DeleteByNr(guid_nr, true);
}

bool TqvKLTreeTextphrases::ExecuteActionPrint(const QString &guid_nr, const QString &)
{
    return PrintThroughHost(guid_nr);
}

bool TqvKLTreeTextphrases::DeleteByNrInDB(const QString &guid_nr)
{
    return KLTextphraseCancel(guid_nr);
}

// Deletes a phrase that is in the list; a key without a row gives false before the database is
// touched. The row goes only after the database step has succeeded, so a failure or a "no" leaves
// the list as it was.
bool TqvKLTreeTextphrases::DeleteByNr(const QString &textphrase_nr, bool ask)
{
    const TTextphraseRec *rec = FindByNr(textphrase_nr);
    if (!rec || rec->nodetype != nttpTextphrase)
        return false;
    if (ask && !AskYesNoQuestion(window(), KLTextphraseDeleteQuestion(rec->text), kTextphraseDeleteCaption,
                                 TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrNo))
        return false;
    if (!DeleteByNrInDB(textphrase_nr))
        return false;
    DeleteNodeByNr(textphrase_nr);
    DisplayStatus();
    return true;
}

bool TqvKLTreeTextphrases::DeleteSelected(bool ask)
{
    // Without a focused phrase the key is empty, FindByNr finds nothing and the result is false.
    return DeleteByNr(SelectedTextphrase_nr(), ask);
}

// ---- printing

TKLTreeListReport TqvKLTreeTextphrases::PrintList() const
{
    TKLTreeListReport list;
    list.options.Initialize();
    const TSysConfiguration *sys = KLSysConfiguration();
    list.options.templatename = sys ? sys->Printtemplate : QString();
    list.options.reporttitle = QStringLiteral("Textbausteine");
    list.options.hideshowheader = true;
    list.options.showheader = false;
    list.options.orientation = poPortrait;
    list.options.showsignaturefield = false;
    list.options.canchangefontsize = true;
    struct TPrinted {
        int column;
        const char *caption;
        double widthCm;
        const char *field;
        report::TKLHAlign align;
    };
    // the text first, taking the width the others leave
    const TPrinted printed[] = {
        {tpcText, "Text", 10, "text", report::TKLHAlign::Left},
        {tpcActive, "Aktiv", 2, "active", report::TKLHAlign::Center},
        {tpcIsGlobal, "Öffentlich", 2, "isglobal", report::TKLHAlign::Center},
        {tpcShortcut, "Kürzel", 3, "shortcut", report::TKLHAlign::Left},
        {tpcGroup, "Gruppe", 3, "groupname", report::TKLHAlign::Left},
    };
    QStringList fields;
    QList<int> columns;
    for (const TPrinted &p : printed) {
        // A column hidden on screen is left out of the report as well, both as a column and as a
        // data field.
        if (!ColumnVisible(p.column))
            continue;
        const QString field = QString::fromLatin1(p.field);
        TKLTreeReportColumn col;
        col.caption = QString::fromUtf8(p.caption);
        col.widthCm = p.widthCm;
        // For the field "text" this gives [sqlquery."text"], and the column is named "memtext".
        // The field name must be the one given to the data set below, because the report finds the
        // value by it.
        col.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(field);
        col.hAlign = p.align;
        col.mainText = p.column == tpcText;
        col.name = QStringLiteral("mem") + field;
        list.columns << col;
        // Fields and column numbers grow side by side, so the values appended below stand in the
        // same order as the data set's fields.
        fields << field;
        columns << p.column;
    }
    auto rows = std::make_shared<report::TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n)) {
        const TTextphraseRec *rec = Rec(n);
        if (!rec || rec->nodetype != nttpTextphrase)
            continue;
        QList<TVariant> values;
        // The text is taken from the record itself, the other columns as their cells show them,
        // without surrounding blanks.
        for (int c : columns)
            values << TVariant(c == tpcText ? rec->text : KLTextphraseCellText(*rec, c).trimmed());
        rows->AppendRow(values);
    }
    list.rows = rows;
    return list;
}

bool TqvKLTreeTextphrases::Print(const QString &, bool)
{
    TKLTreeListReport list = PrintList();
    // Checked before the options dialog, so a list without phrases ends here and the user is not
    // asked for settings first.
    if (!list.rows || list.rows->RecordCount() == 0)
        return false;
    const QString reportname = QStringLiteral("Textphrases");
    if (!(ReportOptionsOpener ? ReportOptionsOpener(window(), reportname, list.options)
                              : ShowReportOptions(window(), reportname, list.options)))
        return false;
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    if (!KLBuildTreeListReport(engine, list, &error)) {
        ShowErrorBox(error, list.options.reporttitle);
        return false;
    }
    TKLPrintOptions print;
    print.reporttitle = list.options.reporttitle;
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : ShowPrintDialog(window(), engine, print);
}

// ---- tree overrides

void TqvKLTreeTextphrases::Initialize(int settingsid)
{
    const TKLTextphraseCommandState s = CommandState();
    // Tags the host has already put into the map keep their value, even when it is off; only
    // missing ones are added.
    for (int tag : KLTextphraseInitialButtons(s))
        if (!VisibleButtons.count(tag))
            VisibleButtons[tag] = true;
    TqvKLCustomTree::Initialize(settingsid);
}

void TqvKLTreeTextphrases::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const TKLTextphraseCommandState s = CommandState();
    const auto click = [this](QObject *sender) { ToolbuttonClick(sender); };
    // each button goes in front of those already there: the list is kept
    // right to left, so it is added here from its end
    const std::vector<TKLTextphraseToolbutton> buttons = KLTextphraseToolbuttons(s, HasOption(klopShowButtonHelp));
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        // A tag of -1 stands for a separator. Other negative tags are no commands of this list, so
        // they are shown and enabled without asking its rules.
        if (it->tag == -1)
            KLAddToolbarSeparator(tb, it->caption, true);
        else
            KLAddToolbutton(tb, it->caption, it->tag, it->image, it->hint,
                            it->tag < 0 || KLTextphraseButtonVisible(s, it->tag), click,
                            it->tag < 0 || KLTextphraseCheckEnabled(s, it->tag));
    }
    ApplyVisibleButtons();
}

void TqvKLTreeTextphrases::ToolbuttonClick(QObject *Sender)
{
    auto *button = dynamic_cast<TToolbuttonExtended *>(Sender);
    // Tags from pmctpNew to pmctpCollapseAll are handled here and all others by the base. A new
    // command of this list needs a tag inside that range, or its click will not arrive here.
    if (!button || button->Tag < pmctpNew || button->Tag > pmctpCollapseAll) {
        TqvKLCustomTree::ToolbuttonClick(Sender);
        return;
    }
    QString result;
    // The empty key makes the command work on the selected phrase.
    ExecutePopupmenuCommand(button->Tag, QString(), result);
}

void TqvKLTreeTextphrases::PopupmenuClick(QObject *Sender)
{
    auto *item = dynamic_cast<TMenuItemExtended *>(Sender);
    if (!item || item->Tag < pmctpNew || item->Tag > pmctpCollapseAll) {
        TqvKLCustomTree::PopupmenuClick(Sender);
        return;
    }
    QString result;
    ExecutePopupmenuCommand(item->Tag, QString(), result);
}

void TqvKLTreeTextphrases::PopupmenuPopup(QObject *Sender)
{
    TqvKLCustomTree::PopupmenuPopup(Sender);
    QMenu *menu = PopupMenuOf(Sender);
    if (!menu)
        return;
    AppendPlainMenu(menu, KLTextphrasePopupMenu(CommandState()));
}

void TqvKLTreeTextphrases::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLCustomTree::pmAddHeaderPopupItem(Sender, column, cmd);
    if (column == tpcText)
        cmd = apDisabled;
}

bool TqvKLTreeTextphrases::ReadUserparams(int configid)
{
    const bool read = TqvKLCustomTree::ReadUserparams(configid);
    // Stored settings may carry another visibility or auto-size column, so both are set again
    // after the base has applied them.
    SetColumnVisible(tpcText, true);
    SetAutoSizeIndex(tpcText);
    return read;
}

void TqvKLTreeTextphrases::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    if (!IsInitialized())
        return;
    // The expand signs appear only when some root node has children, as with group rows added by a
    // caller; a plain phrase list stays without indentation.
    setRootIsDecorated(RootNodesHaveChildren());
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    // One snapshot serves enabling and visibility alike. This method has to be called after each
    // change of focus or rows, otherwise the buttons show an outdated state.
    const TKLTextphraseCommandState s = CommandState();
    EnableToolbarButtons(tb, pmctpCollapseAll, [&s](int c) { return KLTextphraseCheckEnabled(s, c); });
    for (int tag : {int(pmctpNew), int(pmctpDelete), int(pmctpPrint), int(pmctpExpandAll), int(pmctpCollapseAll)})
        SetToolbuttonVisibleByTag(tb, tag, KLTextphraseButtonVisible(s, tag));
    SetSeparatorVisible(tb, QStringLiteral("sepCollapse"), s.rootHasChildren);
    ApplyVisibleButtons();
}

} // namespace kl
