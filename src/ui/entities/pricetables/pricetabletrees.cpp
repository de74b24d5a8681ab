// The day-factor and rate lists of the price table dialog over their rules.
#include "pricetabletrees.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_celleditors.h"
#include "kl_frmprint.h"
#include "kl_listreport.h"
#include "kl_notifier.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reportdata.h"
#include "kl_reportengine.h"
#include "kl_markcanvas.h"
#include "kl_toolbuttons.h"
#include "kl_treemenubuilder.h"
#include "klfuncs_misc.h"
#include "pricetablerights.h"
#include "pricetables.h"
#include "kl_colors.h"
#include "printoptions.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolBar>

#include <any>
#include <memory>

namespace kl {

namespace {

// Shows the day factors and the rates of one price table as two lists that share a base class for
// reading, editing, commands, toolbar, menus and printing. Each tree node owns its record through
// a shared pointer, and cell texts, colours, sorting and hints are derived from that record. An
// edited text is first judged, then stored, then applied to the record, and only then shown.
// Toolbar and menu both pass a tag to ExecutePopupmenuCommand, which checks the rights again
// before it runs the command. Read starts with a signal through which the owner supplies the
// table's key, so the key need not be set beforehand.
template <typename Rec>
Rec *recOf(const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    // The pointer form of any_cast gives null for other content instead of throwing. The type must
    // match exactly, so AddRows has to store a shared_ptr of this very record type.
    const auto *p = std::any_cast<std::shared_ptr<Rec>>(&node->data);
    return p ? p->get() : nullptr;
}

// Draws a list's rows in the colour its rules give; a cell may carry the
// corner mark of a comment, and the row a hint.
class TKLPricetableListDelegate : public TKLTreeDelegate {
public:
    using LookFn = std::function<TKLCellLook(const TVirtualNode *, int column)>;
    using MarkFn = std::function<bool(const TVirtualNode *, int column)>;
    using HintFn = std::function<QString(const TVirtualNode *)>;
    // Mark and hint may be left out, as the day factors do; the look function is called without a
    // check and must be given.
    TKLPricetableListDelegate(TqvKLCustomTree *tree, LookFn look, MarkFn mark = {}, HintFn hint = {})
        : TKLTreeDelegate(tree), m_tree(tree), m_look(std::move(look)), m_mark(std::move(mark)), m_hint(std::move(hint))
    {
    }
    TKLCellLook CellLook(const QModelIndex &index, bool) const override { return m_look(m_tree->NodeOfIndex(index), index.column()); }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is drawn first, so the mark lies on top of it.
        TKLTreeDelegate::paint(painter, option, index);
        if (m_mark && m_mark(m_tree->NodeOfIndex(index), index.column())) {
            TKLPainterMarkCanvas canvas(*painter);
            // The number has red in its lowest byte: 0xACACDD is blue AC, green AC, red DD.
            KLDrawCornerMark(&canvas, option.rect, 0xACACDD);   // #DDACAC
        }
    }
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const QString hint = m_hint ? m_hint(m_tree->NodeOfIndex(index)) : QString();
        // An empty text becomes "no value", so callers need not tell an empty hint from a missing
        // one.
        return hint.isEmpty() ? std::nullopt : std::optional<QString>(hint);
    }

private:
    TqvKLCustomTree *m_tree;
    LookFn m_look;
    MarkFn m_mark;
    HintFn m_hint;
};

} // namespace

// ---- the shared list

TqvKLPricetableListTree::TqvKLPricetableListTree(QWidget *parent) : TqvKLCustomTree(parent)
{
    SetDisplayDataWithoutMaster(true);
    // Has to stay off: Read sends OnBeforeRead, whose handler sets the key, and with rereading on
    // a changed key would start a second read from inside the first.
    SetRereadOnMasterChanged(false);
    SetOption(klopCheckboxSupport, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    // The two dialogs are reached through replaceable functions, so printing can run with others.
    // PrintRows gives false when one of them is empty.
    PrintDialogOpener = [](QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        return ShowPrintDialog(owner, engine, options);
    };
    ReportOptionsOpener = [](QWidget *owner, const QString &reportname, TKLReportOptions &options) {
        return ShowReportOptions(owner, reportname, options);
    };
    // the rows sort by their values, not by the texts of their cells
    Model()->compareHook = [this](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder) {
        // As texts "10" would come before "9"; the records' values give the right order. The sort
        // direction is not used, the result describes the ascending order.
        return CompareRows(a, b, column);
    };
}

// Keys are compared without regard to case, so the same table written differently causes no new
// read. With rereading off, this only stores the key for the next Read.
void TqvKLPricetableListTree::SetMasterPricetable_Nr(const QString &pricetable_nr)
{
    if (pricetable_nr.compare(m_master, Qt::CaseInsensitive) == 0)
        return;
    m_master = pricetable_nr;
    if (RereadOnMasterChanged())
        Read(SelectedKey());
}

// Refills the list and puts the focus back on the given row, or on the one focused before. It
// returns true for an empty list too.
bool TqvKLPricetableListTree::Read(const QString &Guid_Nr)
{
    // Must come first, since the handler may change m_master, which decides below whether and what
    // is read.
    Q_EMIT OnBeforeRead();
    // Taken before Clear, which removes the focused node and with it the key.
    const QString keep = Guid_Nr.isEmpty() ? SelectedKey() : Guid_Nr;
    if (!IsInitialized())
        Initialize();
    Clear();
    // Without a valid table key the list stays empty, and no query is made.
    if (KLIsGuidKeyText(m_master))
        AddRows();
    if (SortColumn() >= 0)
        Sort();
    // Sets the marks that depend on several rows, so it has to wait until all rows are there.
    RecalcGroupSum();
    SelectKey(keep);
    // A single row is focused without a click, so its commands are available at once.
    if (!FocusedNode() && RootNodeCount() == 1)
        SelectKey(NodeKey(GetFirst()));
    DisplayStatus();
    DoAfterRead();
    return true;
}

// An empty or unknown key changes nothing: focus and selection stay as they are.
void TqvKLPricetableListTree::SelectKey(const QString &key)
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (!key.isEmpty() && NodeKey(node).compare(key, Qt::CaseInsensitive) == 0) {
            ClearSelection();
            SetFocusedNode(node);
            SetSelected(node, true);
            return;
        }
}

// A column's position in Columns() is its number everywhere else, in cell texts, edit rules and
// sorting, so a new column must not be put in between without changing those.
void TqvKLPricetableListTree::CreateHeader()
{
    TqvKLCustomTree::CreateHeader();
    for (const TColumnDef &def : Columns())
        AddColumn(QString::fromUtf16(def.caption), def.width, def.minWidth, -1, def.visible,
                  def.align | Qt::AlignVCenter, ReadOnly() ? 0 : (KLDefaultColumnOptions | coAllowFocus));
    SetSortColumn(0);
    // A read-only list ends here and gets neither editors nor edit hooks.
    if (ReadOnly())
        return;
    for (int c = 0; c < int(Columns().size()); ++c)
        if (TKLTreeColumn *column = Model()->column(c)) {
            // Marks the column as editable in general; whether a certain cell opens is decided for
            // its row by CanEditCell.
            column->editable = true;
            Model()->columnChanged(c);
        }
    SetupEditors();
    Model()->canEditHook = [this](const TVirtualNode *node, int column) { return CanEditCell(node, column); };
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        NewCellText(node, column, text);
        return true;   // the cell shows the record, never the typed text
    };
}

bool TqvKLPricetableListTree::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Qt's edit() with just an index, as ReopenEditor calls it, arrives with NoEditTriggers and is
    // passed on; attempts by mouse or key on a locked cell end here.
    if (index.isValid() && trigger != QAbstractItemView::NoEditTriggers &&
        !CanEditCell(NodeOfIndex(index), index.column()))
        return false;
    return TqvKLCustomTree::edit(index, trigger, event);
}

// Takes a typed text through its steps: EditText judges it, WriteStep stores it and changes the
// record, ApplyNodeTexts shows the record. A refused text changes neither the store nor the row;
// its message is shown and the editor opens again.
void TqvKLPricetableListTree::NewCellText(PVirtualNode node, int column, const QString &text)
{
    // An earlier message is cleared first, because a message found below means that this text was
    // refused.
    SetInputMessage(QString());
    // Asked again, since the right or the state of the row can have changed while the editor was
    // open.
    if (!CanEditCell(node, column))
        return;
    const TKLPriceEditStep step = EditText(node, column, text);
    if (step.action == TKLPriceEditAction::Refused) {
        SetInputMessage(step.message);
    } else if (WriteStep(node, column, step)) {
        ApplyNodeTexts(node);
        Model()->nodeChanged(node);
        SetIsModified(true);
    }
    // A changed value can affect the marks of other rows, so the whole list is worked out again.
    RecalcGroupSum();
    if (!InputMessage().isEmpty())
        ReopenEditor(column);
    DisplayStatus();
}

void TqvKLPricetableListTree::ReopenEditor(int column)
{
    // the editor ends after its text was taken: it opens again once it has closed
    QMetaObject::invokeMethod(
        this,
        [this, column] {
            // The focus is looked up when the queued call runs, so no node pointer is kept that a
            // read in between could have removed.
            if (PVirtualNode focused = FocusedNode())
                edit(IndexOfNode(focused, column));
        },
        Qt::QueuedConnection);
}

void TqvKLPricetableListTree::EditCell(const QString &key, int column)
{
    SelectKey(key);
    if (PVirtualNode node = FocusedNode()) {
        // The cell becomes current before the editor is queued: a later change of cell would go
        // through currentChanged and clear the input message.
        setCurrentIndex(IndexOfNode(node, column));
        ReopenEditor(column);
    }
}

void TqvKLPricetableListTree::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // The message belongs to the cell it was given for, so it goes when row or column changes,
    // even while NoEvents is set.
    if (current.row() != previous.row() || current.column() != previous.column())
        SetInputMessage(QString());
    if (NoEvents)
        return;
    Q_EMIT OnSelectionChanged();
    DisplayStatus();
}

void TqvKLPricetableListTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    // cells are edited in place: a double click opens the cell's editor
    QTreeView::mouseDoubleClickEvent(event);
    // The view may have opened an editor on this click already; a second call would be in its way.
    if (event->button() != Qt::LeftButton || state() == EditingState)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // The row is taken from the focus, the column from the click position.
    if (index.isValid() && FocusedNode())
        edit(IndexOfNode(FocusedNode(), index.column()));
}

void TqvKLPricetableListTree::CreateToolbar()
{
    TqvKLCustomTree::CreateToolbar();
    QToolBar *tb = Toolbar();
    if (!tb)
        return;
    const auto click = [this](QObject *sender) {
        // The tag on the button is its command number, so one handler serves all buttons.
        if (auto *button = dynamic_cast<TToolbuttonExtended *>(sender))
            toolbarCommand(button->Tag);
    };
    // each button goes in front of those already there
    if (HasPrint())
        KLAddToolbutton(tb, QStringLiteral("Drucken"), TagOf(TKLPricetableCommand::Print), 3, PrintHint(), true, click);
    if (ReadOnly())
        return;
    KLAddToolbutton(tb, QStringLiteral("Löschen"), TagOf(TKLPricetableCommand::Delete), 1, DeleteHint(), true, click);
    // A rate needs a price group, so its button has the tag of the drop-down command. Both tags
    // end in RunNew, which offers the groups there.
    const int newTag = ListKind() == TKLPricetableList::Rates ? TagOf(TKLPricetableCommand::NewOpenPopupmenu)
                                                              : TagOf(TKLPricetableCommand::New);
    // The hint drops the caption's first word: "Neuer Tagesfaktor" leaves "Tagesfaktor" and gives
    // "Neuen Tagesfaktor anlegen".
    KLAddToolbutton(tb, NewCaption(), newTag, 0,
                    QStringLiteral("Neuen ") + NewCaption().section(u' ', 1) + QStringLiteral(" anlegen"), true, click);
}

void TqvKLPricetableListTree::toolbarCommand(int tag)
{
    ExecutePopupmenuCommand(tag);
}

// Collects what the command rules need into plain values, asked anew at each call, so a right
// withdrawn meanwhile counts at the next command.
TKLPricetableListState TqvKLPricetableListTree::CommandState() const
{
    TKLPricetableListState s;
    s.rightCreate = KLPricetableHasRight(pricetablerights::Create);
    s.rightEdit = KLPricetableHasRight(pricetablerights::Edit);
    s.rightDelete = KLPricetableHasRight(pricetablerights::Delete);
    s.rightView = KLPricetableHasRight(pricetablerights::View);
    s.readOnly = ReadOnly();
    // One disabled widget on the way up to the window is enough. The dialog disables the panel
    // around the lists when the edit right is missing.
    for (const QWidget *w = this; w; w = w->parentWidget())
        s.treeEnabled = s.treeEnabled && w->isEnabled();
    // A new row must belong to a table, so New is off while there is no valid table key.
    s.disabledNew = HasOption(klopActionDisabledNew) || !KLIsGuidKeyText(m_master);
    s.disabledEdit = HasOption(klopActionDisabledEdit);
    s.disabledDelete = HasOption(klopActionDisabledDelete);
    s.disabledPrint = HasOption(klopActionDisabledPrint);
    // A focused node without a record has an empty key and does not count as a row.
    s.focusedRow = !SelectedKey().isEmpty();
    s.read = IsInitialized() && KLIsGuidKeyText(m_master);
    s.rowCount = RootNodeCount();
    s.hasToolbar = Toolbar() != nullptr;
    s.prints = HasPrint();
    s.filter = FilterStatus;
    return s;
}

bool TqvKLPricetableListTree::CheckEnabled(TKLPricetableCommand command) const
{
    return KLPricetableCheckEnabled(ListKind(), CommandState(), command);
}

// Single way in for toolbar and menu. A tag means something only together with the list: 1 is Edit
// for the day factors but NewFromPricegroup for the rates. Unknown tags and commands not enabled
// end without effect.
void TqvKLPricetableListTree::ExecutePopupmenuCommand(int tag, const QString &data)
{
    const std::optional<TKLPricetableCommand> command = KLPricetableCommandOfTag(ListKind(), tag);
    // Taken before the command runs, which may delete the row or move the focus; the reread and
    // the closing signal need the row it was called on.
    const QString key = SelectedKey();
    // the rights and the state count when the command runs
    if (!command || !CheckEnabled(*command))
        return;
    using C = TKLPricetableCommand;
    switch (*command) {
    case C::New: RunNew(); break;
    case C::NewOpenPopupmenu: RunNew(); break;
    case C::NewFromPricegroup:
        // Only the rates list has this command. `data` is the price group's key that the menu
        // entry carries.
        if (auto *rates = dynamic_cast<TqvKLTreePricegroupRates *>(this))
            rates->NewRateFromPricegroup(data);
        break;
    case C::Edit: RunEdit(); break;
    case C::Delete: RunDelete(key); break;
    case C::Print:
        // A handler set from outside takes the place of the list's own print.
        if (OnActionPrintClicked) {
            QString printed = key;
            bool result = false;
            OnActionPrintClicked(this, printed, result);
        } else if (HasPrint()) {
            RunPrint();
        }
        break;
    case C::FilterOpenPopupmenu: OpenToolbarButtonMenu(tag, true); break;
    case C::FilterAll:
    case C::FilterActiveOnly:
    case C::FilterInactiveOnly:
        // The value is there for the three commands of these cases. It is set before the callback
        // and Read, as both depend on the new filter.
        FilterStatus = *KLPricetableFilterOf(*command);
        if (OnFilterStatusChanged)
            OnFilterStatusChanged();
        // The focused row is kept if the new filter still shows it.
        Read(key);
        break;
    }
    WriteUserparams(QString(), 0);
    Q_EMIT OnAfterExecuteCommand(tag, key);
}

void TqvKLPricetableListTree::RunEdit()
{
    const QString key = SelectedKey();
    // With a handler set, editing happens outside the list, which is reread only when the handler
    // reports a change.
    if (OnActionEditClicked) {
        QString edited = key;
        bool result = false;
        OnActionEditClicked(this, edited, result);
        if (result)
            Read(key);
        return;
    }
    PVirtualNode node = FocusedNode();
    if (!node)
        return;
    int column = FocusedColumn();
    // If the focused cell is locked, the first visible cell of the row that can be edited is
    // taken, counted by column number and not by the order on screen.
    if (!CanEditCell(node, column)) {
        column = -1;
        for (int c = 0; c < ColumnCount() && column < 0; ++c)
            if (ColumnVisible(c) && CanEditCell(node, c))
                column = c;
    }
    if (column < 0)
        return;
    // after the event that asked for it: a context menu gives the focus back
    // first, which would otherwise close the editor at once
    QTimer::singleShot(0, this, [this, key, column] { EditCell(key, column); });
}

void TqvKLPricetableListTree::PopupmenuPopup(QObject *Sender)
{
    // The base class goes first, so this list's entries are added to the menu it prepared.
    TqvKLCustomTree::PopupmenuPopup(Sender);
    // Built from the present state each time the menu opens, so the check mark of the filter and
    // the allowed entries are up to date.
    if (QMenu *menu = PopupMenuOf(Sender))
        KLAddTreeMenuItems(*this, menu, nullptr, KLPricetablePopupMenu(ListKind(), CommandState()));
}

void TqvKLPricetableListTree::PopupmenuClick(QObject *Sender)
{
    int tag = -1;
    QString data;
    // Entries that do not belong to the list's commands go back to the base class.
    if (KLTreeCommandOf(Sender, 10, tag, data))
        ExecutePopupmenuCommand(tag, data);
    else
        TqvKLCustomTree::PopupmenuClick(Sender);
}

void TqvKLPricetableListTree::pmAddHeaderPopupItem(QObject *Sender, int column, TAddPopupItemType &cmd)
{
    TqvKLCustomTree::pmAddHeaderPopupItem(Sender, column, cmd);
    // Only an entry that would be switchable is locked; a different decision of the base class is
    // kept.
    if (cmd == apNormal && KLPricetableColumnFixed(ListKind(), column))
        cmd = apDisabled;
}

void TqvKLPricetableListTree::DisplayStatus()
{
    TqvKLCustomTree::DisplayStatus();
    QToolBar *tb = Toolbar();
    if (!tb || !IsInitialized())
        return;
    // One snapshot serves all buttons, so the rights are asked once and the buttons agree with
    // each other.
    const TKLPricetableListState s = CommandState();
    for (TToolbuttonExtended *b : KLToolbarButtons(tb)) {
        // A negative tag marks a button that is no command and is left as it is.
        if (b->Tag < 0)
            continue;
        if (const std::optional<TKLPricetableCommand> command = KLPricetableCommandOfTag(ListKind(), b->Tag)) {
            b->setEnabled(KLPricetableCheckEnabled(ListKind(), s, *command));
            if (*command == TKLPricetableCommand::FilterOpenPopupmenu)
                SetToolbuttonImageIndex(tb, b->Tag, KLPricetableFilterImage(FilterStatus));
        }
    }
}

// ---- the day factors

bool TqvKLPricetableListTree::PrintRows(const QString &title, const QString &reportname,
                                        const QList<TPrintedColumn> &columns, const QList<QStringList> &rows)
{
    // An empty list opens no dialog. For the rest, the cells of each row must stand in the order
    // of `columns`, because they are matched to the fields by position only.
    if (rows.isEmpty())
        return false;
    TKLTreeListReport list;
    list.options.Initialize();
    const TSysConfiguration *sys = KLSysConfiguration();
    list.options.templatename = sys ? sys->Printtemplate : QString();
    list.options.reporttitle = title;
    list.options.showheader = true;
    list.options.orientation = poLandscape;
    list.options.canchangefontsize = true;
    list.options.showsignaturefield = false;
    // The user's choices are written into list.options, so this has to come before the report is
    // built. Cancelling ends the print.
    if (!ReportOptionsOpener || !ReportOptionsOpener(window(), reportname, list.options))
        return false;
    const QString subtitle = KLPricetableDayPrintSubtitle(MasterPricetable_id_nr);
    // the toolkit has no subtitle line: the table prints in the header block
    list.header.filter = subtitle;
    QStringList fields;
    for (const TPrintedColumn &p : columns) {
        TKLTreeReportColumn col;
        col.caption = p.caption;
        col.widthCm = p.widthCm;
        // The column reads its value by field name: "factor" gives [sqlquery."factor"]. The name
        // must therefore be among the fields of the data set made below.
        col.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(p.field);
        col.hAlign = p.align & Qt::AlignRight     ? report::TKLHAlign::Right
                     : p.align & Qt::AlignHCenter ? report::TKLHAlign::Center
                                                  : report::TKLHAlign::Left;
        // True for the first column only, as no field has been added yet at that point.
        col.mainText = fields.isEmpty();
        col.name = QStringLiteral("mem") + p.field;
        list.columns << col;
        fields << p.field;
    }
    auto data = std::make_shared<report::TKLBoundDataSet>(QString::fromUtf16(KLReportDataSetName), fields);
    for (const QStringList &row : rows) {
        QList<TVariant> values;
        for (const QString &text : row)
            values << TVariant(text);
        data->AppendRow(values);
    }
    list.rows = data;
    // The engine works on this report, so both are locals that last until the print dialog has
    // returned.
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    if (!KLBuildTreeListReport(engine, list, &error)) {
        ShowErrorBox(error, title);
        return false;
    }
    TKLPrintOptions print;
    print.reporttitle = title;
    QString fileName = subtitle;
    // Underscores at the end of the subtitle are cut for the file name: "Tarif__" becomes "Tarif".
    while (fileName.endsWith(u'_'))
        fileName.chop(1);
    print.FileName = fileName;
    return PrintDialogOpener ? PrintDialogOpener(window(), engine, print) : false;
}

TqvKLTreePricetableDays::TqvKLTreePricetableDays(QWidget *parent) : TqvKLPricetableListTree(parent)
{
    SetObjectname(QStringLiteral("Tagesfaktoren"));
    // The tree is the delegate's parent and deletes it. The colour is worked out from the record
    // at each painting, so a changed record needs only a repaint.
    setItemDelegate(new TKLPricetableListDelegate(this, [](const TVirtualNode *node, int) {
        TKLCellLook look;
        if (const TPricetableDayRec *rec = Rec(node)) {
            switch (KLPricetableDayLookOf(*rec)) {
            case TKLPricetableDayLook::Red: look.color = QColor(Qt::red); break;
            case TKLPricetableDayLook::Grey: look.color = QColor(Qt::gray); break;
            case TKLPricetableDayLook::Normal: break;
            }
        }
        return look;
    }));
}

PPricetableDayRec TqvKLTreePricetableDays::Rec(const TVirtualNode *node)
{
    return recOf<TPricetableDayRec>(node);
}

// The returned record belongs to its node and is valid until the row is deleted or the list is
// read again.
PPricetableDayRec TqvKLTreePricetableDays::FindByNr(const QString &pricetableday_nr) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (PPricetableDayRec rec = Rec(node);
            rec && rec->Pricetableday_Nr.compare(pricetableday_nr, Qt::CaseInsensitive) == 0)
            return rec;
    return nullptr;
}

QString TqvKLTreePricetableDays::SelectedKey() const
{
    const TPricetableDayRec *rec = Rec(FocusedNode());
    return rec ? rec->Pricetableday_Nr : QString();
}

// Gives copies in the order shown, without nodes that have no record. RecalcGroupSum relies on
// exactly this order and this gap rule.
QList<TPricetableDayRec> TqvKLTreePricetableDays::Rows() const
{
    QList<TPricetableDayRec> rows;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TPricetableDayRec *rec = Rec(node))
            rows << *rec;
    return rows;
}

QList<TqvKLPricetableListTree::TColumnDef> TqvKLTreePricetableDays::Columns() const
{
    return {{u"Tag von", 80, 50, true, Qt::AlignLeft}, {u"Tag bis", 80, 50, true, Qt::AlignLeft},
            {u"Von", 80, 50, true, Qt::AlignLeft},     {u"Bis", 80, 50, true, Qt::AlignLeft},
            {u"Faktor", 80, 50, true, Qt::AlignRight}, {u"Aktiv", 50, 30, true, Qt::AlignLeft},
            {u"Erstellt am", 80, 50, true, Qt::AlignLeft}};
}

void TqvKLTreePricetableDays::AddRows()
{
    for (const TPricetableDayRec &row : KLReadPricetableDays(m_master, nullptr, FilterStatus)) {
        // The node becomes the record's owner below, while the record points back to its node, so
        // a record found by key leads straight to its row.
        auto rec = std::make_shared<TPricetableDayRec>(row);
        PVirtualNode node = AddNodeTextsOnDemand(nullptr, rec->Pricetableday_Nr, ntptdDay);
        rec->node = node;
        node->data = rec;
        // Has to follow the assignment of the record, from which the texts are made.
        ApplyNodeTexts(node);
    }
}

void TqvKLTreePricetableDays::ApplyNodeTexts(PVirtualNode node)
{
    if (const TPricetableDayRec *rec = Rec(node))
        for (int c = 0; c < kPricetableDayColumnCount; ++c) {
            const QString text = KLPricetableDayCellText(*rec, c);
            // An empty text is stored as a single blank, so the cell never holds an empty string.
            SetNodeText(node, c, text.isEmpty() ? QStringLiteral(" ") : text);
        }
}

bool TqvKLTreePricetableDays::CanEditCell(const TVirtualNode *node, int column) const
{
    // Three conditions: the row has a record, the column rule allows this cell, and the user has
    // the edit right at this moment.
    const TPricetableDayRec *rec = Rec(node);
    return rec && KLPricetableDayCellEditable(*rec, column, ReadOnly()) &&
           KLPricetableHasRight(pricetablerights::Edit);
}

TKLPriceEditStep TqvKLTreePricetableDays::EditText(const TVirtualNode *node, int column, const QString &text) const
{
    // Uses the record without a check; NewCellText has asked CanEditCell before, which is false
    // for a node without one.
    return KLPricetableDayEditText(*Rec(node), column, text);
}

bool TqvKLTreePricetableDays::WriteStep(PVirtualNode node, int column, const TKLPriceEditStep &step)
{
    PPricetableDayRec rec = Rec(node);
    // The store comes first. If it fails, the record keeps its old value and the row still shows
    // what is stored.
    if (!KLPricetableDayWriteStep(rec->Pricetableday_Nr, column, step))
        return false;
    KLPricetableDayApplyStep(*rec, column, step);
    return true;
}

// Works out which rules overlap, on a copy of the rows, and carries the result back to the nodes.
void TqvKLTreePricetableDays::RecalcGroupSum()
{
    QList<TPricetableDayRec> rows = Rows();
    KLMarkOverlappingPricetableDays(rows);
    qsizetype i = 0;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (PPricetableDayRec rec = Rec(node)) {
            // `i` moves on only for nodes with a record, just as Rows() collected them. The
            // marking must keep the order of the list, otherwise the marks would land on other
            // rows.
            rec->isoverlapping = rows[i++].isoverlapping;
            // Repaints unedited rows too, as one changed time can alter the mark of another rule.
            Model()->nodeChanged(node);
        }
}

void TqvKLTreePricetableDays::SetupEditors()
{
    const QStringList days = KLPricetableWeekdayList();
    // Start and end share one list of weekdays, so both columns offer the same names.
    KLSetCellEditLink(this, ptdcWeekdayStart, new TqvKLComboPropertyEditLink(days, false, -1, true, this));
    KLSetCellEditLink(this, ptdcWeekdayEnd, new TqvKLComboPropertyEditLink(days, false, -1, true, this));
    KLSetCellEditLink(this, ptdcActive, new TqvKLBooleanPropertyEditLink(this));
}

bool TqvKLTreePricetableDays::NewRule()
{
    if (ReadOnly() || !KLIsGuidKeyText(m_master))
        return false;
    const QString key = NewGuidString();
    // The rule is stored before the user types anything. Only then can Read find it under its key
    // and EditCell open its first weekday cell; leaving that editor does not remove the rule.
    if (!KLPricetableDayInsertNew(key, m_master))
        return false;
    Read(key);
    EditCell(key, ptdcWeekdayStart);
    return true;
}

bool TqvKLTreePricetableDays::DeleteByNr(const QString &pricetableday_nr, bool ask)
{
    // Only a rule in the list can be deleted; one hidden by the filter is not found and gives
    // false.
    const TPricetableDayRec *rec = FindByNr(pricetableday_nr);
    if (!rec || pricetableday_nr.isEmpty())
        return false;
    QString description;
    GetPricetableDayInfoByNr(pricetableday_nr, description);
    // The question starts on No, and with `ask` false it is passed over entirely.
    if (ask && !AskYesNoQuestion(window(), KLPricetableDayDeleteQuestion(description), kPricetableDayDeleteCaption,
                                 TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrNo))
        return false;
    if (!KLPricetableDayCancel(pricetableday_nr))
        return false;
    // The record goes with its node, so `rec` must not be used after this line.
    DeleteNodeFocusSibling(rec->node);
    // With one rule gone, others may no longer overlap.
    RecalcGroupSum();
    DisplayStatus();
    return true;
}

bool TqvKLTreePricetableDays::Print(const QString &, bool)
{
    QList<QStringList> rows;
    // The order matches the columns below and differs from the screen: active comes before the
    // factor here, and the creation date is not printed.
    for (const TKLPricetableDayPrintRow &r : KLPricetableDayPrintRows(Rows()))
        rows << QStringList{r.weekdayStart, r.weekdayEnd, r.fromTime, r.tillTime, r.active, r.factor};
    return PrintRows(kPricetableDayPrintTitle, QStringLiteral("PricetableDays"),
                     {{QStringLiteral("Tag von"), 2.5, QStringLiteral("weekday_start_text"), Qt::AlignLeft},
                      {QStringLiteral("Tag bis"), 2.5, QStringLiteral("weekday_end_text"), Qt::AlignLeft},
                      {QStringLiteral("Von"), 2, QStringLiteral("date_fromtime_text"), Qt::AlignLeft},
                      {QStringLiteral("Bis"), 2, QStringLiteral("date_tilltime_text"), Qt::AlignLeft},
                      {QStringLiteral("Aktiv"), 2, QStringLiteral("active"), Qt::AlignHCenter},
                      {QStringLiteral("Faktor"), 2, QStringLiteral("factor"), Qt::AlignRight}},
                     rows);
}

// ---- the rates

TqvKLTreePricegroupRates::TqvKLTreePricegroupRates(QWidget *parent) : TqvKLPricetableListTree(parent)
{
    SetObjectname(QStringLiteral("Abrechnungssätze"));
    SetTreeGUID(QStringLiteral("{A8F0B752-7629-403D-934A-50A0DEF83011}"));
    setItemDelegate(new TKLPricetableListDelegate(
        this,
        [](const TVirtualNode *node, int column) {
            TKLCellLook look;
            if (const TPricegroupRateRec *rec = Rec(node)) {
                if (KLPricegroupRateGrey(*rec))
                    look.color = QColor(Qt::gray);
                // Bold is limited to the name cell, while grey applies to the whole row.
                look.bold = column == pgrcPricegroupname && KLPricegroupRateBold(*rec);
            }
            return look;
        },
        [this](const TVirtualNode *node, int column) {
            const TPricegroupRateRec *rec = Rec(node);
            // The visible columns are asked at each painting, so the mark moves along when the
            // first column is hidden and goes away when the comment column is shown.
            return rec && KLPricegroupRateCommentMark(*rec, column, FirstVisibleColumn(), ColumnVisible(pgrcComment));
        },
        [this](const TVirtualNode *node) {
            const TPricegroupRateRec *rec = Rec(node);
            return rec ? KLPricegroupRateHint(*rec, ColumnVisible(pgrcComment)) : QString();
        }));
}

PPricegroupRateRec TqvKLTreePricegroupRates::Rec(const TVirtualNode *node)
{
    return recOf<TPricegroupRateRec>(node);
}

PPricegroupRateRec TqvKLTreePricegroupRates::FindByNr(const QString &pricegrouprate_nr) const
{
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (PPricegroupRateRec rec = Rec(node);
            rec && rec->pricegrouprate_nr.compare(pricegrouprate_nr, Qt::CaseInsensitive) == 0)
            return rec;
    return nullptr;
}

QString TqvKLTreePricegroupRates::SelectedKey() const
{
    const TPricegroupRateRec *rec = Rec(FocusedNode());
    return rec ? rec->pricegrouprate_nr : QString();
}

QList<TPricegroupRateRec> TqvKLTreePricegroupRates::Rows() const
{
    QList<TPricegroupRateRec> rows;
    for (PVirtualNode node = GetFirst(); node; node = GetNext(node))
        if (const TPricegroupRateRec *rec = Rec(node))
            rows << *rec;
    return rows;
}

bool TqvKLTreePricegroupRates::Print(const QString &, bool)
{
    // the shown columns in the order the header shows them
    QList<int> shown;
    // The header counts by position on screen, the rules by column number. If "Einheit" (3) has
    // been dragged to the front, the list starts with 3.
    if (QHeaderView *h = header())
        for (int visual = 0; visual < h->count(); ++visual)
            if (const int logical = h->logicalIndex(visual); !h->isSectionHidden(logical))
                shown << logical;
    const QList<TKLPricegroupRatePrintColumn> printed = KLPricegroupRatePrintColumns(shown);
    QList<TPrintedColumn> columns;
    for (const TKLPricegroupRatePrintColumn &c : printed)
        columns << TPrintedColumn{c.caption, c.widthCm, c.field,
                                  c.align == TKLPricegroupRatePrintColumn::Right    ? Qt::AlignRight
                                  : c.align == TKLPricegroupRatePrintColumn::Centre ? Qt::AlignHCenter
                                                                                    : Qt::AlignLeft};
    // Headings and cells both come from `printed`, which keeps them in step even if some shown
    // columns are left out of the print.
    return PrintRows(kPricegroupRatePrintTitle, QStringLiteral("PricegroupRates"), columns,
                     KLPricegroupRatePrintRows(Rows(), printed));
}

QList<TqvKLPricetableListTree::TColumnDef> TqvKLTreePricegroupRates::Columns() const
{
    // The position is the column number. "Aktiv", both daily-rate columns and "Kommentar" start
    // hidden, so a comment is first seen as the corner mark and the hint.
    return {{u"Bezeichnung", 150, 50, true, Qt::AlignLeft},
            {u"Aktiv", 50, 30, false, Qt::AlignHCenter},
            {u"Preis pro Einheit", 110, 50, true, Qt::AlignRight},
            {u"Einheit", 60, 30, true, Qt::AlignRight},
            {u"Runden bei Erfassen", 150, 50, true, Qt::AlignLeft},
            {u"Runden ab", 80, 50, true, Qt::AlignLeft},
            {u"Tagessatz", 70, 50, false, Qt::AlignRight},
            {u"Tagessatz ab", 90, 50, false, Qt::AlignLeft},
            {u"Erstellt am", 80, 50, true, Qt::AlignLeft},
            {u"Erstellt von", 100, 50, true, Qt::AlignLeft},
            {u"Kommentar", 200, 50, false, Qt::AlignLeft}};
}

void TqvKLTreePricegroupRates::AddRows()
{
    for (const TPricegroupRateRec &row : KLReadPricegroupRates(m_master, nullptr, FilterStatus)) {
        // The node keeps this heap copy; the list that was read is gone after the loop.
        auto rec = std::make_shared<TPricegroupRateRec>(row);
        PVirtualNode node = AddNodeTextsOnDemand(nullptr, rec->pricegrouprate_nr, ntpgrPricegroupRate);
        rec->node = node;
        node->data = rec;
        ApplyNodeTexts(node);
    }
}

void TqvKLTreePricegroupRates::ApplyNodeTexts(PVirtualNode node)
{
    if (const TPricegroupRateRec *rec = Rec(node))
        for (int c = 0; c < kPricegroupRateColumnCount; ++c) {
            const QString text = KLPricegroupRateCellText(*rec, c);
            SetNodeText(node, c, text.isEmpty() ? QStringLiteral(" ") : text);
        }
}

bool TqvKLTreePricegroupRates::CanEditCell(const TVirtualNode *node, int column) const
{
    // Same three conditions as for the day factors, with the rates' own rule for the column.
    const TPricegroupRateRec *rec = Rec(node);
    return rec && KLPricegroupRateCellEditable(*rec, column, ReadOnly()) &&
           KLPricetableHasRight(pricetablerights::Edit);
}

TKLPriceEditStep TqvKLTreePricegroupRates::EditText(const TVirtualNode *node, int column, const QString &text) const
{
    return KLPricegroupRateEditText(*Rec(node), column, text);
}

bool TqvKLTreePricegroupRates::WriteStep(PVirtualNode node, int column, const TKLPriceEditStep &step)
{
    PPricegroupRateRec rec = Rec(node);
    // Stored first, then applied to the record, so a failed write leaves the row unchanged.
    if (!KLPricegroupRateWriteStep(rec->pricegrouprate_nr, column, step))
        return false;
    KLPricegroupRateApplyStep(*rec, column, step);
    return true;
}

void TqvKLTreePricegroupRates::SetupEditors()
{
    // The rounding column offers a fixed choice of modes instead of free text.
    KLSetCellEditLink(this, pgrcFulltimestampmode,
                      new TqvKLComboPropertyEditLink(KLPricegroupRateRoundModeList(), false, -1, true, this));
}

bool TqvKLTreePricegroupRates::NewRateFromPricegroup(const QString &pricegroup_nr)
{
    if (ReadOnly() || !KLIsGuidKeyText(m_master))
        return false;
    const QString key = NewGuidString();
    // Stored before the row is shown; if that fails, the list is neither reread nor changed. After
    // success the new row's price opens for input.
    if (!KLPricegroupRateInsertNew(key, m_master, pricegroup_nr))
        return false;
    Read(key);
    EditCell(key, pgrcPricePerUnit);
    return true;
}

void TqvKLTreePricegroupRates::RunNew()
{
    // Offers only the price groups that have no rate in this table yet. The entry shows the name
    // and carries the key, which is what the new rate needs.
    QMenu menu(this);
    for (const auto &[key, name] : KLPricegroupsWithoutRate(m_master)) {
        QAction *action = menu.addAction(name);
        action->setData(key);
    }
    // When each group has its rate already, no menu appears.
    if (menu.isEmpty())
        return;
    // Closing the menu without a choice gives null. The chosen action belongs to the local menu
    // and is used before that goes out of scope.
    if (QAction *chosen = menu.exec(QCursor::pos()))
        NewRateFromPricegroup(chosen->data().toString());
}

bool TqvKLTreePricegroupRates::DeleteByNr(const QString &pricegrouprate_nr, bool ask)
{
    const TPricegroupRateRec *rec = FindByNr(pricegrouprate_nr);
    // A rate without a price group is refused, as is a key not in the list.
    if (!rec || rec->Pricegroup_Nr.isEmpty())
        return false;
    if (ask && !AskYesNoQuestion(window(), KLPricegroupRateDeleteQuestion(rec->pricegroupname),
                                 kPricegroupRateDeleteCaption, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"),
                                 mrNo))
        return false;
    if (!KLPricegroupRateCancel(pricegrouprate_nr))
        return false;
    // Removes the record together with the node; the price group's name was needed for the
    // question before.
    DeleteNodeFocusSibling(rec->node);
    DisplayStatus();
    return true;
}

int TqvKLTreePricetableDays::CompareRows(const TVirtualNode *a, const TVirtualNode *b, int column) const
{
    const TPricetableDayRec *ra = Rec(a), *rb = Rec(b);
    // A node without a record counts as equal to any other, so sorting never reads a missing
    // record.
    return ra && rb ? KLComparePricetableDays(*ra, *rb, column) : 0;
}

int TqvKLTreePricegroupRates::CompareRows(const TVirtualNode *a, const TVirtualNode *b, int column) const
{
    const TPricegroupRateRec *ra = Rec(a), *rb = Rec(b);
    return ra && rb ? KLComparePricegroupRates(*ra, *rb, column) : 0;
}

} // namespace kl

