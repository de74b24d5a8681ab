// The face of the client list: the row delegate (texts, the relationship
// colours over the whole row, the tint of ticked rows, the client's colour,
// the comment marks, the security-level pictures, the hints), the sort of
// the rows, the check boxes that make the selection list, the double click,
// the mouse and keys, and files dropped onto a client. What is shown comes
// from the headless rules (clientscolumns.h).
#include "clientstree.h"

#include "clientprojectdrop.h"
#include "clientscolumns.h"

#include "clientuserprocs.h"
#include "contacttexts.h"
#include "documentstore.h"
#include "klitemchanged.h"
#include "kl_colors.h"
#include "kl_graphics.h"
#include "kl_iconlists.h"
#include "kl_markcanvas.h"
#include "kldialogsext.h"
#include "klfuncs_misc.h"
#include "waitcursorscope.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace kl {

Q_DECLARE_LOGGING_CATEGORY(klClientsTreeLog)

namespace {

// The two colours of a relationship row's gradient: the colour, and the same at 90 % brightness.
QList<TColor> rowGradient(quint32 color)
{
    return {TColor(color), ScaleColorBrightnessClamped(TColor(color), 0.9)};
}

// Gives the gradient colour of a whole client row. The cell rule is asked for the name column with
// the ticked, focused and other flags off, so the answer rests on the record alone. drawRow needs
// it that way, since the strips beside the cells belong to no column.
std::optional<quint32> rowGradientColor(const TClientRec &rec)
{
    const TKLClientCellPaint paint = KLClientCellPaint(rec, int(klclClientname), false, false, {}, false, false);
    return paint.gradient;
}

} // namespace

// Turns the answers of KLClientCellPaint into what the view draws. The delegate keeps no paint
// state of its own: each call finds the record through the tree and asks the rule again, so a
// changed record or tick shows at the next repaint. CellLook and paint both go through cellPaint,
// which keeps text colour and background in agreement.
class TClientsDelegate : public TKLTreeDelegate {
public:
    explicit TClientsDelegate(TqvKLTreeClients *tree) : TKLTreeDelegate(tree), m_tree(tree) {}

    TKLCellLook CellLook(const QModelIndex &index, bool selected) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TClientRec *rec = TqvKLTreeClients::Rec(node);
        // While the tree is reading, or for a node without a record, the cell gets the plain
        // default look.
        if (!rec || m_tree->IsReading)
            return {};
        const TKLClientCellPaint paint = cellPaint(*rec, node, index.column());
        TKLCellLook look;
        look.bold = paint.bold;
        // The text colour is optional in the rule's answer; without one the look keeps its default
        // colour.
        if (paint.textColor)
            look.color = KLColorFromStored(*paint.textColor);
        // Light grey text (192) turns to the darker 128 on a selected row; text of another colour
        // stays as it is.
        if (selected && look.color == QColor(192, 192, 192))
            look.color = QColor(128, 128, 128);
        // Rows that are no client, such as groups and the all-clients row, are marked as spanning.
        look.spans = rec->Nodetype != ntclClient;
        return look;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TVirtualNode *node = m_tree->NodeOfIndex(index);
        const TClientRec *rec = TqvKLTreeClients::Rec(node);
        // The same guard as in CellLook: without a usable record the base class paints alone, with
        // no background and no marks.
        if (!rec || m_tree->IsReading) {
            TKLTreeDelegate::paint(painter, option, index);
            return;
        }
        const TKLClientCellPaint paint = cellPaint(*rec, node, index.column());
        // The order of the layers matters. The gradient comes first, the blend lies over it so
        // that the row colour still shows through, and both must be down before the base class
        // draws the text, or they would cover it.
        if (paint.gradient)
            GradientFillRect(*painter, option.rect, gtVertical, rowGradient(*paint.gradient));
        if (paint.blend)
            BlendColorRect(*painter, option.rect, TColor(*paint.blend), KLClientBlendAlpha);
        TKLTreeDelegate::paint(painter, option, index);
        // The marks come last, on top of the finished cell, so that neither background nor text
        // hides them.
        TKLPainterMarkCanvas canvas(*painter);
        if (paint.commentMark)
            KLDrawCornerMark(&canvas, option.rect, TColor(KLClientCommentMarkColor));
        if (paint.choiceArrow)
            KLDrawSideArrow(&canvas, option.rect, false);
    }

    // Only client rows have a hint; other rows answer nullopt. The cell context goes along because
    // its contactInfo function reads the main contact's data at this moment, not when the rows are
    // loaded.
    std::optional<QString> CellHint(const QModelIndex &index) const override
    {
        const TClientRec *rec = TqvKLTreeClients::Rec(m_tree->NodeOfIndex(index));
        if (!rec || rec->Nodetype != ntclClient)
            return std::nullopt;
        return KLClientHint(*rec, index.column(), m_tree->CellContext());
    }

protected:
    // F2 in the editor ends the edit as Enter does.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // F2 is tried first; the base filter sees the event only when EndEditOnF2 has not taken
        // it.
        return EndEditOnF2(object, event) || TKLTreeDelegate::eventFilter(object, event);
    }

    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKLTreeDelegate::initStyleOption(option, index);
        const TClientRec *rec = TqvKLTreeClients::Rec(m_tree->NodeOfIndex(index));
        if (!rec)
            return;
        // the security level's picture: column 3 of a client, column 0 of a security-level group
        const bool levelPicture = (rec->Nodetype == ntclClient && index.column() == int(klclSecuritylevel))
                                  || (rec->Nodetype == ntclMastergroup && index.column() == int(klclClientId)
                                      && m_tree->GroupBy() == klgbclSecuritylevel);
        // The level itself is the picture's index: a client of level 2 gets picture 2 of the list.
        // Cells without a picture make the call too, with no list and index -1.
        SetCellImage(option, levelPicture ? GetSecuritylevelIconList() : nullptr,
                     levelPicture ? rec->Securitylevel : -1);
    }

private:
    // Collects what the paint rule needs to know about the view and not about the record: tick,
    // focus, available columns, workgroup mode and whether choices may be offered.
    TKLClientCellPaint cellPaint(const TClientRec &rec, const TVirtualNode *node, int column) const
    {
        // A ticked box that is being pressed still counts as ticked, so the row keeps its tint
        // while the mouse button is down.
        const bool checked = node->checkState == csCheckedNormal || node->checkState == csCheckedPressed;
        const bool focused = m_tree->FocusedNode() == node;
        // Choices are offered only where the list can be changed and its popup menu is switched
        // on.
        const bool choices = !m_tree->ReadOnly() && m_tree->HasOption(klopCreatePopupmenu);
        return KLClientCellPaint(rec, column, checked, focused, m_tree->ColumnsAvailable(),
                                 m_tree->CellContext().workgroupModeActive, choices);
    }

    TqvKLTreeClients *m_tree;
};

// Connects the tree with its delegate and the model's hooks. The cell context is filled first, so
// the first cell drawn already finds it. Two of the hooks capture this tree and must not be called
// once it is gone.
void TqvKLTreeClients::InstallDisplay()
{
    RefreshCellContext();
    setItemDelegate(new TClientsDelegate(this));
    Model()->cellTextHook = [this](const TVirtualNode *node, int column) {
        const TClientRec *rec = Rec(node);
        // FirstVisibleColumn may be negative when no column is shown; the text rule then gets
        // column 0.
        return rec ? KLClientCellText(*rec, column, std::max(0, FirstVisibleColumn()), CellContext()) : QString();
    };
    // a cheap look for every flags query; the command rule is asked when the editor opens
    Model()->canEditHook = [](const TVirtualNode *node, int column) {
        const TClientRec *rec = Rec(node);
        return rec && rec->Nodetype == ntclClient && column == int(klclClientname);
    };
    // Only the name column is stored. The result is true even when StoreNewName refuses the text.
    Model()->newTextHook = [this](TVirtualNode *node, int column, const QString &text) {
        if (column == int(klclClientname))
            StoreNewName(node, text);
        // the cell shows the record, never the typed text
        return true;
    };
    Model()->compareHook = [](const TVirtualNode *a, const TVirtualNode *b, int column, Qt::SortOrder order) {
        const TClientRec *ra = Rec(a);
        const TClientRec *rb = Rec(b);
        // A pair with a missing record counts as equal. The direction is handed to the rule
        // instead of turning the sign of its result here, so the rule itself decides what a
        // descending sort does.
        if (!ra || !rb)
            return 0;
        return KLCompareClientRecs(*ra, *rb, column, order == Qt::DescendingOrder);
    };
}

// Takes a snapshot of the workgroup mode, the security-level text and the currency symbol for
// texts, paint and hints. A later change of these reaches the cells only after another call.
void TqvKLTreeClients::RefreshCellContext()
{
    TKLClientCellContext c;
    // A provider set on the tree goes before the program's current context.
    const TKLClientNodeContext nodes = NodeContextProvider ? NodeContextProvider() : KLCurrentClientNodeContext();
    c.workgroupModeActive = nodes.workgroupModeActive;
    c.securitylevelText = nodes.securitylevelText;
    c.currencySymbol = nodes.currencySymbol;
    // the main contact's communication data, read when its hint is asked for
    c.contactInfo = [](const QString &contact_nr) { return GetContactInfoText(contact_nr); };
    m_cellContext = std::move(c);
}

// A relationship row in state 4 or 5 is coloured over the whole width of the
// view, the room left of its first cell and right of its last one too.
void TqvKLTreeClients::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    // The cells are painted first, each with its gradient from the delegate. Below, only the
    // strips outside the cells are filled, so no text or mark is covered.
    TqvKLCustomTree::drawRow(painter, options, index);
    const TClientRec *rec = Rec(NodeOfIndex(index));
    if (!rec || rec->Nodetype != ntclClient || IsReading)
        return;
    const std::optional<quint32> color = rowGradientColor(*rec);
    if (!color)
        return;
    const QRect row(0, options.rect.top(), viewport()->width(), options.rect.height());
    // Both edges start beyond the opposite side, so the first visible cell sets them. In a view
    // 800 wide they start at 800 and -1; cells from 20 to 619 then leave the strips 0 to 19 and
    // 620 to 799. With no visible column the fill covers the whole row.
    int left = row.right() + 1;
    int right = row.left() - 1;
    for (int c = 0; c < ColumnCount(); ++c) {
        if (!ColumnVisible(c))
            continue;
        const QRect cell = visualRect(index.sibling(index.row(), c));
        left = std::min(left, cell.left());
        right = std::max(right, cell.right());
    }
    if (left > row.left())
        GradientFillRect(*painter, QRect(row.left(), row.top(), left - row.left(), row.height()), gtVertical,
                         rowGradient(*color));
    if (right < row.right())
        GradientFillRect(*painter, QRect(right + 1, row.top(), row.right() - right, row.height()), gtVertical,
                         rowGradient(*color));
}

// ---- renaming in place

bool TqvKLTreeClients::CanRename(const TVirtualNode *node, int column) const
{
    // Only the focused client row can be renamed; column and rights are left to
    // KLClientTreeCanRename. Both edit and StoreNewName ask here, so a change of the rule reaches
    // the opening of the editor and the storing alike.
    const TClientRec *rec = Rec(node);
    if (!rec || rec->Nodetype != ntclClient || node != FocusedNode())
        return false;
    return KLClientTreeCanRename(column, Look());
}

// Stores a typed name and returns true only when it was really changed. The order is fixed: store,
// then the record, then the repaint, then the message to the rest of the program.
bool TqvKLTreeClients::StoreNewName(TVirtualNode *node, const QString &text)
{
    // The pointer form of any_cast gives a changeable record inside the node, or null when the
    // node holds something else.
    auto *rec = node ? std::any_cast<TClientRec>(&node->data) : nullptr;
    // The rule is asked again because the text arrives through the model's hook and not through
    // edit.
    if (!rec || rec->Nodetype != ntclClient || !CanRename(node, int(klclClientname)))
        return false;
    const QString name = KLClientNameFromTypedText(text);
    // an empty name is no name: the row keeps the stored one
    if (name.trimmed().isEmpty() || name == rec->clientname)
        return false;
    // When storing fails, the record is still untouched and the row goes on showing the old name.
    if (!SetClientName(rec->client_nr, name))
        return false;
    rec->clientname = name;
    Model()->nodeChanged(node);
    viewport()->update();
    KLItemChanged(klitClient, klicsUpdateAndKeepSelection, rec->client_nr, QString(), this);
    return true;
}

bool TqvKLTreeClients::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The full rule stops the editor here, after the model's cheap look has let the cell pass. An
    // invalid index goes on to the base class.
    if (index.isValid() && !CanRename(NodeOfIndex(index), index.column()))
        return false;
    return TqvKLCustomTree::edit(index, trigger, event);
}

void TqvKLTreeClients::keyPressEvent(QKeyEvent *event)
{
    PVirtualNode focused = FocusedNode();
    // F2 opens the name cell whichever column is current, but not while an editor is already open.
    // The key is used up even when the rename is refused.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && focused
        && state() != QAbstractItemView::EditingState) {
        edit(IndexOfNode(focused, int(klclClientname)), QAbstractItemView::EditKeyPressed, event);
        event->accept();
        return;
    }
    TqvKLCustomTree::keyPressEvent(event);
}

// ---- check boxes: the selection list follows them

void TqvKLTreeClients::DoChecked(PVirtualNode node)
{
    // The selection list is brought up to date before the base class goes on, so whatever follows
    // from there finds the new list.
    DoCheckedClient(node);
    TqvKLCustomTree::DoChecked(node);
}

// Keeps View.FilterGUIDS in step with the box. The list follows under NoEvents too; only the
// focus, the selection and the status are left alone then.
void TqvKLTreeClients::DoCheckedClient(PVirtualNode node)
{
    const TClientRec *rec = Rec(node);
    if (!rec || rec->Nodetype != ntclClient)
        return;
    const bool checked = node->checkState == csCheckedNormal || node->checkState == csCheckedPressed;
    KLClientSelectionToggle(View.FilterGUIDS, rec->client_nr, checked);
    // Ticking also makes the row the focused and only selected one; unticking moves nothing.
    // NoEvents is on meanwhile, so currentChanged returns early and neither shows the status nor
    // emits OnSelectionChanged for these steps.
    if (!NoEvents && checked) {
        const bool saved = NoEvents;
        NoEvents = true;
        ClearSelection();
        SetFocusedNode(node);
        SetSelected(node, true);
        NoEvents = saved;
    }
    if (!NoEvents)
        DisplayStatus();
}

void TqvKLTreeClients::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    TqvKLCustomTree::currentChanged(current, previous);
    // a coloured row reaches beyond its cells: the whole width is painted again
    viewport()->update();
    if (NoEvents || IsReading)
        return;
    const TClientRec *rec = Rec(NodeOfIndex(current));
    if (rec && rec->Nodetype == ntclAllClients) {
        // the all-clients row stands for no selection
        const bool saved = NoEvents;
        // NoEvents keeps DoCheckedClient from showing the status for each box. Clearing the list
        // afterwards also removes keys that no ticked row stands for.
        NoEvents = true;
        UncheckAll();
        View.FilterGUIDS.clear();
        NoEvents = saved;
    }
    DisplayStatus();
    // Emitted after the list is cleared, so a listener that reads it sees the final state.
    Q_EMIT OnSelectionChanged();
}

void TqvKLTreeClients::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    TqvKLCustomTree::selectionChanged(selected, deselected);
    viewport()->update();
}

// ---- mouse and keys

void TqvKLTreeClients::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Each path accepts the event and none calls the base class, so its own double-click handling
    // does not run here.
    const QModelIndex index = indexAt(event->position().toPoint());
    const TClientRec *rec = Rec(NodeOfIndex(index));
    if (!rec || rec->Nodetype != ntclClient || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // the check box and the expand button are no double click on the row
    const QRect cell = visualRect(index);
    if (index.column() == MainColumn() && TKLTreeDelegate::CheckboxRect(cell).contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    // Left of the first visible cell lies the indentation with the expand button: with a cell
    // starting at x = 40, a click at 25 ends here.
    if (event->position().toPoint().x() < cell.left() && index.column() == FirstVisibleColumn()) {
        event->accept();
        return;
    }
    event->accept();
    ExecutePopupmenuCommand(pmcclEdit, rec->client_nr);
}

void TqvKLTreeClients::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        ClearSelection();
    // Remembered before the base class handles the press; -1 stands for a press beside the rows,
    // which has also cleared the selection.
    PopupmenuColumn = index.isValid() ? index.column() : -1;
    TqvKLCustomTree::mousePressEvent(event);
}

void TqvKLTreeClients::keyReleaseEvent(QKeyEvent *event)
{
    // Control has to be the only modifier, so Ctrl+Shift+A goes to the base class. As this is the
    // release of the letter, Control must still be held at that moment.
    if (!ReadOnly() && event->modifiers() == Qt::ControlModifier) {
        std::optional<TqvKLTreeClientsPopupmenuCommand> command;
        switch (event->key()) {
        case Qt::Key_R: command = pmcclReminderAdd; break;
        case Qt::Key_A: command = pmcclCheckAll; break;
        case Qt::Key_P: command = pmcclPrint; break;
        default: break;
        }
        // A command that is not enabled now leaves the key to the base class.
        if (command && CheckEnabled(*command)) {
            ExecutePopupmenuCommand(*command);
            event->accept();
            return;
        }
    }
    TqvKLCustomTree::keyReleaseEvent(event);
}

// ---- dropped files

int TqvKLTreeClients::DropFiles(const QStringList &files, PVirtualNode target)
{
    // A row under the mouse becomes the focused and selected one first. Without a row the files go
    // to the client that has the focus.
    if (target) {
        ClearSelection();
        SetFocusedNode(target);
        SetSelected(target, true);
    }
    const TClientRec *rec = Rec(target ? target : FocusedNode());
    // Without a client that has a key no document can be assigned: the user is told, through
    // InfoNotice where one is set, and 0 comes back.
    if (!rec || rec->Nodetype != ntclClient || !KLClientKeySet(rec->client_nr)) {
        const QString text = QStringLiteral("Sie müssen erst einen Kunden auswählen");
        const QString caption = QStringLiteral("Kunde wählen");
        if (InfoNotice)
            InfoNotice(text, caption);
        else
            ShowInfoMessageOwner(this, text, caption, QString(), QStringLiteral("icoInfo"));
        return 0;
    }
    // A copy, so that the loop does not depend on the node's record while the dialogs are open.
    const QString client_nr = rec->client_nr;
    // Counts the files offered, not those stored: of three names, one empty and one cancelled in
    // the dialog, the result is 2.
    int offered = 0;
    WaitCursorScope wait;
    for (const QString &file : files) {
        if (file.isEmpty())
            continue;
        ++offered;
        bool stored = false;
        if (DocumentFromFileOpener) {
            stored = DocumentFromFileOpener(window(), file, client_nr);
        } else {
            // New variables for each file, so a key written by one dialog cannot reach the next.
            QString document_nr;
            QString client = client_nr;
            QString project;
            QString todo;
            stored = NewDocumentFromFileDialog(file, document_nr, client, project, todo, {}, window(), false,
                                               QString(), QString());
        }
        qCInfo(klClientsTreeLog) << "dropped file offered to the client's documents:" << file << stored;
    }
    return offered;
}

// ---- projects dragged from the project list

bool TqvKLTreeClients::ProjectDropAccepted(QObject *source, const QMimeData &data, const TVirtualNode *target) const
{
    // Changes nothing, so it can be asked on each mouse move as well as before the drop. The
    // source is null for a drag from another program, and it is recognised by its full class name
    // including the namespace.
    const TClientRec *rec = Rec(target);
    return !ReadOnly() && rec && rec->Nodetype == ntclClient && KLClientKeySet(rec->client_nr) && source
           && source->inherits("kl::TqvKLTreeProjects")
           && !KLClientProjectDropKeys(data.data(QString::fromLatin1(KLProjectsDragMimeType))).isEmpty();
}

bool TqvKLTreeClients::DropProjects(QObject *source, const QMimeData &data, PVirtualNode target,
                                    Qt::KeyboardModifiers keys)
{
    // After this check source and the target's record are known to exist, which the lines below
    // rely on.
    if (!ProjectDropAccepted(source, data, target))
        return false;
    // Shift is tested first and wins when both keys are held; without either key the user is
    // asked.
    const TKLClientProjectDropMode mode = keys.testFlag(Qt::ShiftModifier)     ? TKLClientProjectDropMode::Move
                                          : keys.testFlag(Qt::ControlModifier) ? TKLClientProjectDropMode::Copy
                                                                               : TKLClientProjectDropMode::Ask;
    const QString client_nr = Rec(target)->client_nr;
    const TKLClientProjectDropResult result = KLClientDropProjects(
        window(), KLClientProjectDropKeys(data.data(QString::fromLatin1(KLProjectsDragMimeType))), client_nr, mode);
    if (!result.done)
        return false;
    // The source list reads again and gets the first resulting key; value(0) gives an empty
    // default when there is none.
    if (auto *projects = qobject_cast<TqvKLCustomTree *>(source))
        projects->Read(result.projectKeys.value(0));
    Q_EMIT OnSelectionChanged();
    return true;
}

void TqvKLTreeClients::dragEnterEvent(QDragEnterEvent *event)
{
    // Projects are let in without a look at the row, since the mouse may enter over a place that
    // takes none; dragMoveEvent then decides row by row.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasFormat(QString::fromLatin1(KLProjectsDragMimeType)))
        event->acceptProposedAction();
    else
        TqvKLCustomTree::dragEnterEvent(event);
}

void TqvKLTreeClients::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data->hasUrls()) {
        // Files are welcome everywhere, beside the rows too, because DropFiles can fall back on
        // the focused client.
        event->acceptProposedAction();
    } else if (data->hasFormat(QString::fromLatin1(KLProjectsDragMimeType))) {
        // only onto a client row
        if (ProjectDropAccepted(event->source(), *data, NodeOfIndex(indexAt(event->position().toPoint()))))
            event->acceptProposedAction();
        else
            event->ignore();
    } else {
        TqvKLCustomTree::dragMoveEvent(event);
    }
}

void TqvKLTreeClients::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(KLProjectsDragMimeType))) {
        if (DropProjects(event->source(), *event->mimeData(), NodeOfIndex(indexAt(event->position().toPoint())),
                         event->modifiers()))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    if (!event->mimeData()->hasUrls()) {
        TqvKLCustomTree::dropEvent(event);
        return;
    }
    QStringList files;
    // Only local files are taken; a link to a web page is left out.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    // Accepted before the dialogs open; what becomes of the single files does not change the
    // answer to the drag source.
    event->acceptProposedAction();
    DropFiles(files, NodeOfIndex(indexAt(event->position().toPoint())));
}

} // namespace kl
