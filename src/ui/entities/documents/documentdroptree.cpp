// Drag and drop on the document tree: documents dragged inside the list onto
// a category, client, project or task node, and files, folders, links and
// mails dropped from elsewhere, decoded by the headless drop rules and
// stored with or without the document dialog.
#include "documentcommandstree.h"

#include "documentlisttree.h"

#include "configuration.h"
#include "documentdrop.h"
#include "kl_notifier.h"
#include "kl_pickerregistry.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

namespace kl {

namespace {

// Handles drags onto the document tree in two branches, told apart by whether the drag's source is
// itself a document tree. An inside drag moves the focused document through KLDocumentsMoveToNode,
// while foreign data is decoded and stored through KLDocumentsDropData. The enter and move
// handlers only signal whether a drop would be taken; the two functions check rights and the
// read-only state themselves, because they can also be called without a drag. Both work on the
// live tree, so records are copied before anything that may reread the list.
bool ddFromDocumentList(const QDropEvent *event) { return qobject_cast<TqvKLTreeDocuments *>(event->source()); }

const TDocumentRec *ddNodeAt(const TqvKLTreeDocuments &tree, const QPoint &at)
{
    // Over empty space indexAt gives an invalid index; the callers take nullptr as "no node here".
    return TqvKLTreeDocuments::Rec(tree.NodeOfIndex(tree.indexAt(at)));
}

} // namespace

void TqvKLTreeDocuments::InitializeOLEDragAndDrop()
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
}

bool KLDocumentsMoveToNode(TqvKLTreeDocuments &tree, const TDocumentRec &target)
{
    // Checked again here although dragMoveEvent already filters, since callers without a drag
    // never pass through that handler.
    if (!KLDocumentsMayMoveNow(tree.GetReadOnly()) || !KLDocumentsDropTargetTakes(target.Nodetype))
        return false;
    const TDocumentRec *dragged = tree.SelectedData();
    if (!dragged || dragged->Nodetype != ntdDocument || dragged->document_nr.isEmpty())
        return false;
    // A copy, because the message box and the change notice below can let the list reload and drop
    // the record that dragged points to.
    const TDocumentRec doc = *dragged;
    TKLDocumentMove move;
    move.documentfolder_nr = target.documentfolder_nr;
    move.client_nr = target.client_Nr;
    move.project_nr = target.project_nr;
    move.todo_nr = target.todo_nr;
    // All four target keys are filled above; the kind tells which of them the move is about. The
    // default branch means a task, which relies on KLDocumentsDropTargetTakes having turned away
    // the other node types.
    switch (target.Nodetype) {
    case ntdDocumentFolder: move.kind = TKLDocumentMoveKind::Category; break;
    case ntdClient: move.kind = TKLDocumentMoveKind::Client; break;
    case ntdProject: move.kind = TKLDocumentMoveKind::Project; break;
    default: move.kind = TKLDocumentMoveKind::Task; break;
    }
    // An empty text means the move is allowed. The check comes before KLDocumentsExecuteMove, so a
    // refused move changes nothing.
    if (const QString why = KLDocumentsMoveRefusal(move, doc); !why.isEmpty()) {
        ShowMessageOwner(tree.window(), why, KLDocumentsMoveRefusedCaption(), TMsgDlgType::mtInformation,
                         QStringLiteral("icoInfo"));
        return false;
    }
    if (!KLDocumentsExecuteMove(move, doc))
        return false;
    KLItemChanged(klitDocument, klicsUpdateAndSelect, doc.document_nr);
    return true;
}

bool KLDocumentsDropData(TqvKLTreeDocuments &tree, const QMimeData &data, const TDocumentRec *node)
{
    if (!KLDocumentsMayMoveNow(tree.GetReadOnly()))
        return false;
    TKLDocumentDropTarget target;
    target.owner = tree.window();
    target.asker = &tree;
    if (const TConfiguration *config = KLConfiguration())
        target.mailDialog = config->DMSOpenDialogOnDropOfEmail;
    if (const TSysConfiguration *sys = KLSysConfiguration())
        target.mailMode = sys->DMSImportEmailsMode;
    // Without a master table the dropped-on node decides the links and the masters only stand in
    // for empty space. With one, the node is ignored and the new document is tied to the master
    // record.
    if (tree.View.MasterTablename.isEmpty()) {
        if (node) {
            target.client_nr = node->client_Nr;
            target.project_nr = node->project_nr;
            target.todo_nr = node->todo_nr;
            if (node->Nodetype == ntdDocumentFolder)
                target.documentfolder_nr = node->documentfolder_nr;
        } else {
            target.client_nr = tree.View.MasterClient_Nr;
            target.project_nr = tree.View.MasterProject_Nr;
            target.todo_nr = tree.View.MasterTodo_Nr;
        }
        // One set key is enough to skip the question: a node with only a project goes straight on.
        // Cancelling the picker ends the drop before anything is stored.
        if (!KLDocumentKeySet(target.client_nr) && !KLDocumentKeySet(target.project_nr)
            && !KLDocumentKeySet(target.todo_nr)) {
            TKLClientPickerArgs pick;
            pick.owner = tree.window();
            pick.title = QStringLiteral("Kunde für Dokument wählen");
            if (!ShowClientPicker(pick) || pick.client_nr.isEmpty())
                return false;
            target.client_nr = pick.client_nr;
        }
    } else {
        target.client_nr = tree.View.MasterClient_Nr;
        target.project_nr = tree.View.MasterProject_Nr;
        target.todo_nr = tree.View.MasterTodo_Nr;
        target.tablename = tree.View.MasterTablename;
        target.object_nr = tree.View.MasterObject_Nr;
    }
    const TKLDocumentDrop drop = KLDecodeDocumentDrop(data);
    // The callback can run after this function has returned, when a dialog was deferred, so it
    // holds a guarded pointer that turns null if the tree is deleted meanwhile.
    QPointer<TqvKLTreeDocuments> asker(&tree);
    TKLDocumentDropResult result;
    {
        KLModelWaitCursor wait;
        result = KLAddDroppedDocuments(drop, target, [asker](const QString &document_nr) {
            if (asker)
                asker->Read(document_nr);
        });
    }
    // With several files stored, the list is read once and lands on the last one.
    if (!result.storedKeys.isEmpty())
        tree.Read(result.storedKeys.last());
    return !result.storedKeys.isEmpty() || result.dialogSaved || result.deferred;
}

void TqvKLTreeDocuments::dragEnterEvent(QDragEnterEvent *event)
{
    if (ddFromDocumentList(event) || KLDocumentDropOffered(event->mimeData())) {
        event->setDropAction(ddFromDocumentList(event) ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TqvKLTreeDocuments::dragMoveEvent(QDragMoveEvent *event)
{
    // Asked on each move, so without the right no node shows as a target, even if dragEnterEvent
    // accepted the drag.
    if (!KLHasRight(QString::fromUtf16(documentrights::Edit))) {
        event->ignore();
        return;
    }
    const TDocumentRec *target = ddNodeAt(*this, event->position().toPoint());
    if (ddFromDocumentList(event)) {
        // Empty space is passed as nullopt, which leaves that case to the same rule as the node
        // types.
        if (KLDocumentsDropTargetTakes(target ? std::optional<TKLDocumentNodeType>(target->Nodetype) : std::nullopt))
            event->acceptProposedAction();
        else
            event->ignore();
        return;
    }
    if (KLDocumentDropOffered(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TqvKLTreeDocuments::dropEvent(QDropEvent *event)
{
    const TDocumentRec *target = ddNodeAt(*this, event->position().toPoint());
    bool done = false;
    if (ddFromDocumentList(event)) {
        if (target) {
            const TDocumentRec node = *target;
            done = KLDocumentsMoveToNode(*this, node);
        }
    } else if (event->mimeData()) {
        // The node is copied because storing rereads the tree while the target is still in use.
        const TDocumentRec node = target ? *target : TDocumentRec();
        done = KLDocumentsDropData(*this, *event->mimeData(), target ? &node : nullptr);
    }
    if (done) {
        event->setDropAction(ddFromDocumentList(event) ? Qt::MoveAction : Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace kl
