// The bulk changes, clipboard text, export and drag and drop of the time-entry tree.

#include "timestampsbulktree.h"

#include "timestampsdragdrop.h"
#include "timestampstree.h"

#include "kl_formexportoptions.h"
#include "kl_progress.h"
#include "kl_progresswindowadapter.h"
#include "rights.h"
#include "timestampops.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>


namespace kl {

namespace {

// Turns the tree's selection into indexes of its entry list, runs one bulk change on them and then
// brings the rows up to date. The commands go through bulkRun, which returns the outcome of the
// change together with the result that names the entries to read again. Depending on the change,
// the tree then rereads single entries, reads everything or just repaints. Clipboard text and
// export use the same index lookup without changing anything. A drop ends in the same move
// functions as the commands, run on the tree the drag came from.
int bulkListIndexOf(const TqvKLTreeTimestamps &tree, const TVirtualNode *node)
{
    const TTimestampRec *rec = tree.Rec(node);
    // Nodes without a record and records with an empty key give -1; the callers treat any negative
    // index as "not an entry of the list".
    return rec && !rec->times_nr.isEmpty() ? tree.List().nodes.findByNr(rec->times_nr) : -1;
}

// The list's nodes of the selected rows (group nodes have no entry to change).
std::vector<int> bulkSelectedListRows(const TqvKLTreeTimestamps &tree)
{
    std::vector<int> out;
    for (PVirtualNode n : tree.SelectedNodes()) {
        const int index = bulkListIndexOf(tree, n);
        if (index >= 0)
            out.push_back(index);
    }
    return out;
}

// Reads again what the change says; selectItem selects each reread entry.
void bulkApplyRereads(TqvKLTreeTimestamps &tree, const TKLTimestampsBulkResult &result, bool selectItem)
{
    // A full read takes precedence: the single keys are then ignored, since the whole list is read
    // anyway.
    if (result.fullReread) {
        tree.Read();
        return;
    }
    for (const QString &key : result.rereads)
        tree.AddTimeStamp(key, true, false, selectItem);
}

// Runs one change with the tree's events switched off and puts back the earlier value rather than
// false, so a caller that had already set NoEvents keeps its state. The pair holds its own copy of
// the result, which has to outlive `bulk`, destroyed on return. Rereading is left to the caller
// and so happens after NoEvents is restored.
template <typename Change>
auto bulkRun(TqvKLTreeTimestamps &tree, Change change)
{
    std::unique_ptr<TKLTimestampsBulk> bulk = KLTimestampsBulkOf(tree);
    const bool noEvents = tree.NoEvents;
    tree.NoEvents = true;
    auto outcome = change(*bulk);
    tree.NoEvents = noEvents;
    return std::make_pair(outcome, bulk->Result());
}

// The column count is tested first, so ColumnVisible is not asked about a column beyond the tree's
// last one; such a column counts as hidden.
bool bulkColumnShown(const TqvKLTreeTimestamps &tree, int column)
{
    return column < tree.ColumnCount() && tree.ColumnVisible(column);
}

} // namespace

// Selection and focus are taken as indexes at this moment, while the nodes are the tree's own and
// not a copy. Build the object right before the change: after a reread the indexes may point to
// other entries.
std::unique_ptr<TKLTimestampsBulk> KLTimestampsBulkOf(TqvKLTreeTimestamps &tree)
{
    auto bulk = std::make_unique<TKLTimestampsBulk>(tree.MutableNodes(), bulkSelectedListRows(tree),
                                                    bulkListIndexOf(tree, tree.FocusedNode()));
    QWidget *owner = tree.window();
    bulk->Owner = owner;
    bulk->ProgressFactory = [owner]() -> std::unique_ptr<TKLProgressWindow> {
        return KLCreateProgressWindow(QStringLiteral("Fortschritt"), owner);
    };
    return bulk;
}

bool KLTimestampsDeleteSelected(TqvKLTreeTimestamps &tree, bool ask)
{
    const auto [deleted, result] = bulkRun(tree, [ask](TKLTimestampsBulk &b) { return b.DeleteSelected(ask); });
    // the cancelled entries are no longer read: each reread removes its row
    QString focus;
    // focusNode is an index into the list, so its key has to be fetched before the loop below
    // removes rows and shifts the indexes.
    if (result.focusNode >= 0)
        focus = tree.List().nodes[result.focusNode].times_nr;
    for (const QString &key : result.changed)
        tree.AddTimeStamp(key, false, false, false);
    if (!focus.isEmpty())
        tree.SetSelectedTimes_Nr(focus);
    return deleted;
}

bool KLTimestampsMoveSelectedToProject(TqvKLTreeTimestamps &tree, const QString &project_nr, const QString &todo_nr,
                                       TKLProjectRefreshMode refresh)
{
    const auto [moved, result] = bulkRun(tree, [&](TKLTimestampsBulk &b) {
        return b.MoveSelectedNodesToAnotherProject(project_nr, todo_nr, refresh);
    });
    // The entries read again are selected, so the moved ones stay marked at their new place.
    bulkApplyRereads(tree, result, true);
    return moved;
}

bool KLTimestampsMoveSelectedToLocation(TqvKLTreeTimestamps &tree, const QString &location)
{
    const auto [moved, result] =
        bulkRun(tree, [&](TKLTimestampsBulk &b) { return b.MoveSelectedNodesToAnotherLocation(location); });
    bulkApplyRereads(tree, result, true);
    return moved;
}

bool KLTimestampsCopySelectedToUser(TqvKLTreeTimestamps &tree, const QString &user_nr, TKLProjectRefreshMode refresh)
{
    const auto [copied, result] =
        bulkRun(tree, [&](TKLTimestampsBulk &b) { return b.CopySelectedNodesToAnotherUser(user_nr, refresh); });
    // Unlike after a move, the entries read again are not selected.
    bulkApplyRereads(tree, result, false);
    return copied;
}

int KLTimestampsSetLocationOfSelected(TqvKLTreeTimestamps &tree, const QString &location)
{
    const int changed = bulkRun(tree, [&](TKLTimestampsBulk &b) { return b.SetLocationOfSelected(location); }).first;
    // No entry is read again here: the change worked on the tree's own nodes, so repainting the
    // visible rows is enough.
    tree.viewport()->update();
    return changed;
}

int KLTimestampsSetPricegroupOfSelected(TqvKLTreeTimestamps &tree, const QString &pricegroup_nr)
{
    // the prices change: the rows and their sums are read again
    const auto [changed, result] =
        bulkRun(tree, [&](TKLTimestampsBulk &b) { return b.SetPricegroupOfSelected(pricegroup_nr); });
    TKLTimestampsBulkResult reread = result;
    // Up to 10 changed entries are read one by one; from 11 on a single full read replaces them,
    // and the key list is left empty.
    reread.fullReread = result.changed.size() > 10;
    reread.rereads = reread.fullReread ? QStringList() : result.changed;
    bulkApplyRereads(tree, reread, true);
    return changed;
}

int KLTimestampsSetActivityOfSelected(TqvKLTreeTimestamps &tree, const QString &activity_nr)
{
    const int changed = bulkRun(tree, [&](TKLTimestampsBulk &b) { return b.SetActivityOfSelected(activity_nr); }).first;
    tree.viewport()->update();
    return changed;
}

QString KLTimestampsClipboardTextOf(const TqvKLTreeTimestamps &tree, int *count)
{
    // the tree's own order (it may sort its rows by a column)
    std::vector<int> rows;
    // Walks all nodes from the first one and keeps the selected ones that have a list entry, so
    // group rows add nothing to the text.
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
        if (tree.Selected(n)) {
            const int index = bulkListIndexOf(tree, n);
            if (index >= 0)
                rows.push_back(index);
        }
    return KLTimestampsClipboardText(
        tree.List().nodes, rows, [&tree](int column) { return bulkColumnShown(tree, column); }, count);
}

int KLTimestampsCopyToClipboard(const TqvKLTreeTimestamps &tree)
{
    int count = 0;
    const QString text = KLTimestampsClipboardTextOf(tree, &count);
    if (QClipboard *clipboard = QApplication::clipboard())
        clipboard->setText(text);
    // The count describes the text that was built, even if the application has no clipboard to put
    // it on.
    return count;
}

void KLInstallTimestampsClipboardHook()
{
    KLTimestampsCopyToClipboardHook().set([](TqvKLTreeTimestamps &tree) { KLTimestampsCopyToClipboard(tree); });
}

std::unique_ptr<TKLExportRows> KLTimestampsDatasetOf(const TqvKLTreeTimestamps &tree)
{
    const TKLTimestampsSession session = tree.SessionProvider ? tree.SessionProvider() : KLCurrentTimestampsSession();
    TKLTimestampsExportSource source;
    // Only the address is passed, so the tree's list must not be reread while `source` is in use.
    source.nodes = &tree.List().nodes;
    for (PVirtualNode n : tree.SelectedNodes()) {
        // group nodes count as selected rows, as the list counts them
        const TTimestampRec *rec = tree.Rec(n);
        const int index = bulkListIndexOf(tree, n);
        // Each selected node adds one item, with -1 standing for a group row. Entries 4 and 7 with
        // a group row between them give 4, -1, 7.
        source.selected.push_back(rec && index < 0 ? -1 : index);
    }
    source.groupBy = KLTimestampsGroupBy(tree.Filter(), session);
    source.groupByUser = KLTimestampsCanGroupByUser(tree.Filter(), session);
    // Grouping by user wins: the ticket number grouping is set only when the user grouping is off.
    source.groupByTicketnumber = KLTimestampsCanGroupByTicketnumber(tree.Filter()) && !source.groupByUser;
    source.filterUser_Nr = tree.Filter().FilterUser_Nr;
    source.sortColumn = tree.SortColumn();
    source.sortDescending = tree.SortDirection() == Qt::DescendingOrder;
    return KLCreateTimestampsDataset(source);
}

bool KLTimestampsExportTreeToFile(TqvKLTreeTimestamps &tree, TKLExportmode mode, QString &fileName, bool ExportGUIDS,
                                  bool Silent, const TKLTimestampsExportOptionsOpener &optionsOpener)
{
    // Without a query there is nothing to export, so this returns before the dataset is built or
    // the options are opened.
    if (tree.SQL_data.isEmpty())
        return false;
    const std::unique_ptr<TKLExportRows> rows = KLTimestampsDatasetOf(tree);
    QWidget *owner = tree.window();
    // A caller's opener replaces the options dialog; without one, the dialog opens with the
    // settings key that the options carry themselves.
    const TKLTimestampsExportOptionsOpener opener =
        optionsOpener ? optionsOpener
                      : TKLTimestampsExportOptionsOpener([owner](TKLExportOptions &options) {
                            return ShowExportOptions(owner, options, options.SettingsGUID);
                        });
    return KLTimestampsExportToFile(owner, mode, *rows, fileName, ExportGUIDS, Silent, tree.TreeGUID(),
                                    KLCurrentTimestampsExportRights(), opener);
}

// ---- drag and drop of the tree

void TqvKLTreeTimestamps::SetupDragAndDrop()
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TqvKLTreeTimestamps::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    // The focused row alone decides whether a drag may start, but the keys of all selected entries
    // travel with it.
    if (!KLTimestampsDragAllowed(Rec(FocusedNode())))
        return;
    QStringList keys;
    for (int index : bulkSelectedListRows(*this))
        keys << m_list.nodes[index].times_nr;
    if (keys.isEmpty())
        return;
    auto *drag = new QDrag(this);
    // release() hands the data over to the QDrag, which owns it from here on.
    drag->setMimeData(KLTimestampsMimeData(keys).release());
    // The result of exec is not needed, because the receiving tree's dropEvent changes the entries
    // and rereads the source.
    drag->exec(Qt::MoveAction);
}

namespace {

// The tree that started the drag, when it is a time-entry tree.
TqvKLTreeTimestamps *bulkDragSource(const QDropEvent *event)
{
    // Data without time-entry keys is turned down first. The cast then gives null for another kind
    // of widget and also for a drag from another application, where Qt reports no source.
    if (!event->mimeData() || KLTimestampsFromMimeData(event->mimeData()).isEmpty())
        return nullptr;
    return qobject_cast<TqvKLTreeTimestamps *>(event->source());
}

} // namespace

void TqvKLTreeTimestamps::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the origin of the drag is checked here; whether the row under the mouse can take it is
    // decided on each move.
    if (bulkDragSource(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeTimestamps::dragMoveEvent(QDragMoveEvent *event)
{
    const TTimestampRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    const TKLTimestampsSession session = SessionProvider ? SessionProvider() : KLCurrentTimestampsSession();
    // The answer depends on the row and on how this tree is grouped, so it can change from row to
    // row during one drag.
    if (KLTimestampsDropAccepted(bulkDragSource(event) != nullptr, target, KLTimestampsGroupBy(Filter(), session)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TqvKLTreeTimestamps::dropEvent(QDropEvent *event)
{
    TqvKLTreeTimestamps *source = bulkDragSource(event);
    const TTimestampRec *target = Rec(NodeOfIndex(indexAt(event->position().toPoint())));
    // The right to edit entries is checked here and not while dragging, so a row can accept the
    // drag and the drop still end as None. `source` is used without a null check further down,
    // which relies on None being the answer for a foreign drag.
    const TKLTimestampsDrop drop =
        KLTimestampsDropAction(source != nullptr, target, KLHasRight(QString::fromUtf16(KLRightEditTimestamp)));
    if (drop.kind == TKLTimestampsDrop::None) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // the entries move from the list they were dragged out of
    const QString selected = source->SelectedTimes_Nr();
    // What moves is the source tree's current selection, not the keys in the dragged data. The
    // selected key was saved above because the rereads of the move select entries themselves.
    if (drop.kind == TKLTimestampsDrop::Location)
        KLTimestampsMoveSelectedToLocation(*source, drop.location);
    else
        KLTimestampsMoveSelectedToProject(*source, drop.project_nr, drop.todo_nr, prmAllUsers);
    // The move has already refreshed the source tree; a different target tree knows nothing of the
    // new entries and reads its list again.
    if (source != this)
        Read();
    // Comes after the read, so that the moved entry can be found in this tree's new rows.
    SetSelectedTimes_Nr(selected);
}

} // namespace kl
