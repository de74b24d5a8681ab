/*
 * Cancels project items in two layers: one database routine for a single key, and a list routine
 * that works through the selected nodes of a tree. The list routine checks right, archive and
 * invoice state on the records in the nodes, then hands the key to the host, whose default is the
 * database routine, which checks archive and invoice again in SQL. Refused items are gathered by
 * name for one message after the loop. Nodes leave the store as soon as their item is cancelled,
 * while the change notices and the new focus follow once the loop is done.
 */
#include "projectitemdelete.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "projectitemsums.h"
#include "projectitemtypes.h"
#include "rights.h"

namespace kl {

namespace {

// Judges by the record the list has read; the select in KLProjectItemsDeleteByNrInDB repeats the
// test on the stored row.
bool isArchived(const TProjectItemRec &rec)
{
    return IsGUIDSet(rec.bookingarchive_nr);
}

// One of the three marks is enough: an accounting date, the accounted flag or a link to an
// invoice.
bool isInvoiced(const TProjectItemRec &rec)
{
    return rec.date_accounted > 0 || rec.accounted || IsGUIDSet(rec.invoice_nr);
}

} // namespace

QString KLProjectItemArchivedText()
{
    return QStringLiteral("Diese Leistung wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr "
                          "geändert werden.");
}

QString KLProjectItemInvoicedText()
{
    return QStringLiteral("Bereits abgerechnete Leistungen können nicht gelöscht werden.");
}

bool KLProjectItemsDeleteByNrInDB(const QString &projectitem_nr, TKLADConnection *adc)
{
    if (!KLKeyUsable(projectitem_nr, u"Projektleistung löschen", TKLKeyUse::MustBeSet))
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    bool done = false;
    {
        // Declared outside the try, so it outlives the transaction: notices raised meanwhile are
        // held until the write has ended.
        ScopedHeldNotices held;
        try {
            TKLTransaction txn(*connection, TKLTransactionBegin::Write);
            // what the database says, not what the list read: an item archived
            // or invoiced since stays
            auto q = KLDBOpenSQLParams(
                QStringLiteral("select pi.projectitem_nr from projectitems pi where pi.projectitem_nr = :item "
                               "and pi.storniert is null and pi.date_accounted is null "
                               "and (pi.bookingarchive_nr is null or pi.bookingarchive_nr = :emptyguid) "
                               "and not exists (select ii.projectitem_nr from invoiceitems ii "
                               "where ii.projectitem_nr = pi.projectitem_nr and ii.storniert is null)"),
                {{QStringLiteral("item"), projectitem_nr}}, true, connection);
            const bool deletable = !q->Eof();
            // Closes the cursor before the updates run on the same connection.
            q.reset();
            int rows = 0;
            // The update repeats "storniert is null" and must hit exactly one row. With 0 rows the
            // block is skipped, nothing is committed and the result stays false.
            if (deletable
                && KLDBExecSQLCore(QStringLiteral("update projectitems set storniert = :now, LastChange = :utcnow, "
                                                  "storniertvon_nr = :kluser_nr where ProjectItem_nr = ? "
                                                  "and storniert is null"),
                                   rows, connection, {projectitem_nr})
                && rows == 1) {
                KLFaultPoint("projectitem-cancelled");
                // an entry the item set billed is open again; one on an
                // invoice or in a booking archive keeps its state
                KLDBExecSQLCore(QStringLiteral("update times set state = case when state = 2 "
                                               "and (invoiceitem_nr is null or invoiceitem_nr = :emptyguid) "
                                               "and (bookingarchive_nr is null or bookingarchive_nr = :emptyguid) "
                                               "then 0 else state end, projectitem_nr = null, "
                                               "LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr "
                                               "where projectitem_nr = ? and storniert is null"),
                                rows, connection, {projectitem_nr});
                // Reached after both updates, so the cancelled item and its released entries
                // become visible together; done is set only once the commit has returned.
                txn.commit();
                done = true;
            }
        } catch (const std::exception &e) {
            KLDBShowDatabaseError(e);
        }
    }
    return done;
}

QString KLProjectItemsDeleteQuestion(int count, const QString &itemname, const QString &projectcaption)
{
    if (count == 1)
        return QStringLiteral("Wollen Sie die Projektleistung\r\n\r\n\"%1\"\r\n\r\naus dem Projekt\r\n\r\n\"%2\"\r\n\r\n"
                              "wirklich löschen?")
            .arg(itemname, projectcaption);
    return QStringLiteral("Wollen Sie die %1 Projektleistungen wirklich löschen?").arg(count);
}

// A project whose parent key is its own counts as a main project and is named alone. Example:
// parent "House", project "Roof" with different keys gives "House » Roof"; without a main project
// name it gives "Roof".
QString KLProjectItemProjectCaption(const TProjectItemRec &rec)
{
    if (IsGUIDSet(rec.parent_project_nr) && !KLSameKey(rec.parent_project_nr, rec.project_nr)
        && !rec.mainprojectname.isEmpty())
        return rec.mainprojectname + QStringLiteral(" » ") + rec.projectname;
    return rec.projectname;
}

// Example: names A and B give the reason, a blank line, then "A" and "B" in quotes on two lines.
QString KLProjectItemsReasonAndNames(const QString &reason, const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << u'"' + name + u'"';
    return reason + QStringLiteral("\r\n\r\n") + quoted.join(QStringLiteral("\r\n"));
}

// Archived items come before invoiced ones, with a blank line between the two blocks; an empty
// list adds no block, so its reason is not shown without names.
QString KLProjectItemsNotDeletedText(const QStringList &archived, const QStringList &invoiced)
{
    QStringList parts;
    if (!archived.isEmpty())
        parts << KLProjectItemsReasonAndNames(KLProjectItemArchivedText(), archived);
    if (!invoiced.isEmpty())
        parts << KLProjectItemsReasonAndNames(KLProjectItemInvoicedText(), invoiced);
    return parts.join(QStringLiteral("\r\n\r\n"));
}

namespace {

// Depth-first search in tree order. Group nodes are no match themselves but are descended into, so
// an item is found at whatever depth the grouping puts it.
PVirtualNode itemNode(TVirtualNode &node, const QString &key)
{
    for (const auto &child : node.children) {
        const TProjectItemRec *rec = KLProjectItemRecOf(child.get());
        if (rec && rec->Nodetype == ntpiProjectItem && KLSameKey(rec->ProjectItem_Nr, key))
            return child.get();
        if (PVirtualNode found = itemNode(*child, key))
            return found;
    }
    return nullptr;
}

// Stops at the first item found; groups and footers alone do not count.
bool anyItem(const TVirtualNode &node)
{
    for (const auto &child : node.children) {
        const TProjectItemRec *rec = KLProjectItemRecOf(child.get());
        if ((rec && rec->Nodetype == ntpiProjectItem) || anyItem(*child))
            return true;
    }
    return false;
}

// Null for the last child and for a node without a parent. It does not climb to the next group.
PVirtualNode nextSibling(PVirtualNode node)
{
    TVirtualNode *parent = node->parent;
    const int i = node->index() + 1;
    return parent && i < parent->childCount() ? parent->children[size_t(i)].get() : nullptr;
}

// Follows the last child down to the bottom row of the tree; null when the root has no children,
// so the root itself is never handed out as a row.
PVirtualNode lastNode(TVirtualNode &root)
{
    TVirtualNode *node = &root;
    while (node->hasChildren())
        node = node->children.back().get();
    return node == &root ? nullptr : node;
}

} // namespace

// The key opens the way and supplies the name and project for the question, but what gets
// cancelled is the selection of the host. The key's item must be in the store and the delete right
// must be held, else nothing is asked or changed.
bool KLProjectItemsDeleteByNr(TKLProjectItemsDeleteHost &host, const QString &projectitem_nr, bool ask)
{
    TKLProjectItemNodeStore &store = host.Store();
    PVirtualNode found = projectitem_nr.isEmpty() ? nullptr : itemNode(*store.root(), projectitem_nr);
    const TProjectItemRec *foundRec = KLProjectItemRecOf(found);
    if (!foundRec || !KLHasRight(QString::fromUtf16(projectitemrights::ItemDelete)))
        return false;
    // Groups, footers and open-time rows in the selection are dropped here, so the count in the
    // question covers items alone.
    std::vector<PVirtualNode> items;
    for (PVirtualNode node : host.SelectedNodes())
        if (const TProjectItemRec *rec = KLProjectItemRecOf(node); rec && rec->Nodetype == ntpiProjectItem)
            items.push_back(node);
    const int count = int(items.size());
    if (ask
        && !AskYesNoQuestion(host.Owner(),
                             KLProjectItemsDeleteQuestion(count, foundRec->projectitemname,
                                                          KLProjectItemProjectCaption(*foundRec)),
                             QStringLiteral("Projektleistung löschen"), TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoDelete"), mrNo))
        return false;

    // the right is the one in force now, not when the list was read
    const bool othersToo = KLHasRight(QString::fromUtf16(projectitemrights::OthersDelete));
    const QString me = KLCurrentUserNr();
    QStringList deleted;
    QStringList archived;
    QStringList invoiced;
    PVirtualNode focus = nullptr;
    bool focusSet = false;
    bool result = false;
    host.StartLoadingProgress();
    for (PVirtualNode node : items) {
        const TProjectItemRec &rec = *KLProjectItemRecOf(node);
        // Without the right for others' items, a record by someone else is passed over and does
        // not appear in the refusal message.
        if (!othersToo && !KLSameSetKey(rec.creator_nr, me))
            continue;
        if (isArchived(rec)) {
            archived << rec.projectitemname;
            continue;
        }
        if (isInvoiced(rec)) {
            invoiced << rec.projectitemname;
            continue;
        }
        // The record and the sibling link belong to the node, so key and neighbour are taken
        // before the node is removed.
        const QString key = rec.ProjectItem_Nr;
        PVirtualNode next = nextSibling(node);
        // Skipped items leave result untouched. Example: A is cancelled, B is archived: true; A is
        // cancelled, B fails in the database: false.
        result = host.DeleteByNrInDB(key);
        if (!result)
            continue;
        deleted << key;
        // Overwritten by each later success. Example: of rows 1 to 5, 2 and 3 are selected; after
        // 2 the focus is row 3, after 3 it is row 4, so the pointer ends on a row that still
        // exists. This relies on the selection being in tree order.
        focus = next;
        focusSet = true;
        store.remove(node);
    }
    host.StopLoadingProgress();
    if (!archived.isEmpty() || !invoiced.isEmpty())
        ShowMessageOwner(host.Owner(), KLProjectItemsNotDeletedText(archived, invoiced),
                         QStringLiteral("Projektleistung löschen"), TMsgDlgType::mtInformation,
                         QStringLiteral("icoShield"));
    // Falls back to the bottom row when the last cancelled item had no following sibling, or when
    // nothing was cancelled.
    if (!focusSet || !focus)
        focus = lastNode(*store.root());
    // Told after the loop, when the cancelled rows are already gone from this store.
    for (const QString &key : deleted)
        KLItemChanged(klitProjectItem, klicsDelete, key, QString(), host.Sender());
    // With no item and no time grand total left, the remaining groups and footers are cleared too.
    // The focus is dropped because it may point at one of the nodes just removed.
    if (!anyItem(*store.root()) && !KLFindProjectItemNodeByType(*store.root(), ntpiTimestampGrandTotal)) {
        while (store.root()->hasChildren())
            store.remove(store.root()->children.back().get());
        focus = nullptr;
    }
    if (focus)
        host.FocusAndSelect(focus);
    return result;
}

// The first item merely names the key; KLProjectItemsDeleteByNr then handles the whole selection.
// False when no item is selected.
bool KLProjectItemsDeleteSelected(TKLProjectItemsDeleteHost &host, bool ask)
{
    for (PVirtualNode node : host.SelectedNodes())
        if (const TProjectItemRec *rec = KLProjectItemRecOf(node); rec && rec->Nodetype == ntpiProjectItem)
            return KLProjectItemsDeleteByNr(host, rec->ProjectItem_Nr, ask);
    return false;
}

} // namespace kl
