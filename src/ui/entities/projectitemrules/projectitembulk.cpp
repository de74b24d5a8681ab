// The bulk changes of the project items list.

#include "projectitembulk.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_exceptions.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "projectguards.h"
#include "projectitemtypes.h"
#include "rights.h"
#include "sysconfiguration.h"

#include <cmath>

namespace kl {

namespace {

const QString kMergeCaption = QStringLiteral("Leistungen zusammenfassen");
const QString kMoveCaption = QStringLiteral("Leistungen verschieben");

QString bulkEmptyKey() { return QString::fromUtf16(KLProjectItemsEmptyKey); }

// "Projektleistung bearbeiten", as it is held now; without it the refusal.
bool bulkMayEdit(void *owner)
{
    if (KLHasRight(QString::fromUtf16(projectitemrights::ItemEdit)))
        return true;
    // The refusal is shown here, so both callers just return on false. They ask before opening a
    // transaction, so this message never stands inside one.
    ShowMessageOwner(owner, KLProjectItemsNoEditRightText(), QStringLiteral("Rechtesystem"),
                     TMsgDlgType::mtInformation, QStringLiteral("icoShield"));
    return false;
}

// The condition every write of a bulk change adds: the item is live and
// outside a booking archive.
const QString kLiveOutsideArchive = QStringLiteral(
    " and storniert is null and (bookingarchive_nr is null or bookingarchive_nr = :emptyguid)");
// For the merge also: not invoiced.
const QString kNotInvoiced = QStringLiteral(
    " and date_accounted is null and not exists (select ii.projectitem_nr from invoiceitems ii "
    "where ii.projectitem_nr = projectitems.projectitem_nr and ii.storniert is null)");

} // namespace

// Any one of the three marks is enough: an accounting date above 0, the accounted flag or a set
// invoice key. The answer comes from the record as the list read it, so the merge asks the
// database again through kNotInvoiced before it writes.
bool KLProjectItemIsInvoiced(const TProjectItemRec &rec)
{
    return rec.date_accounted > 0 || rec.accounted || IsGUIDSet(rec.invoice_nr);
}

bool KLProjectItemIsBillingPeriod(const TProjectItemRec &rec)
{
    // Either sign is enough. An item of another catalogue item with 90 needed minutes counts as a
    // billing period, and so does one of the billing period catalogue item with 0 minutes.
    return KLSameKey(rec.catalogitem_nr, QString::fromUtf16(KLCatalogItemBillingPeriod))
           || rec.daterange_minutesneeded > 0;
}

bool KLProjectItemMayChange(const TProjectItemRec &rec, const QString &currentUser_nr, bool othersEdit)
{
    // The archive is tested before the right, so an archived item stays unchangeable even for a
    // user with othersEdit.
    if (IsGUIDSet(rec.bookingarchive_nr))
        return false;
    return othersEdit || KLSameSetKey(rec.user_nr, currentUser_nr);
}

// ---- moves

TKLProjectItemsAssignmentTest KLProjectItemsAssignmentTestOf(const TKLProjectItemsMove &move,
                                                              const TProjectItemRec &rec, bool useAssignments,
                                                              bool singleUser)
{
    // A default test has needed = false. Every early return below hands it back unchanged, meaning
    // that the item may move without a query.
    TKLProjectItemsAssignmentTest test;
    if (!useAssignments)
        return test;
    switch (move.target) {
    case TKLProjectItemsMoveTarget::Project:
        // the item's employee as it is, not the new one; an empty text is
        // tested like any key, only the empty employee key needs no assignment
        if (singleUser || rec.user_nr.compare(bulkEmptyKey(), Qt::CaseInsensitive) == 0)
            return test;
        // The order is needed, project, employee. Example: item of employee A moves to project P2
        // with B as new employee; the test asks for A on P2, although the update then writes B.
        test = {true, move.target_nr, rec.user_nr};
        break;
    case TKLProjectItemsMoveTarget::User:
        if (move.target_nr.compare(bulkEmptyKey(), Qt::CaseInsensitive) == 0)
            return test;
        // Here the roles are swapped: the project stays as the item has it and the employee is the
        // target. The item's present employee plays no part, and unlike the project move this one
        // does not look at singleUser.
        test = {true, rec.project_nr, move.target_nr};
        break;
    case TKLProjectItemsMoveTarget::ItemCategory: break;
    }
    return test;
}

TKLProjectItemsStatementText KLProjectItemsMoveStatement(const TKLProjectItemsMove &move,
                                                         const QString &projectitem_nr)
{
    // The question marks are bound by position, so values must be appended in the order in which
    // they stand in the text. The named placeholders such as :utcnow, :kluser_nr and :emptyguid
    // are not in the list; the code that executes the statement has to fill them.
    TKLProjectItemsStatementText st;
    switch (move.target) {
    case TKLProjectItemsMoveTarget::Project:
        // project and new employee in one statement
        st.sql = QStringLiteral("update projectitems set project_nr = ?, LastChange = :utcnow, "
                                "LastChangeBy_Nr = :kluser_nr");
        st.values << move.target_nr;
        // With a new employee the values end up as project, employee, item; without one as
        // project, item. The text and the list must grow together in this branch, otherwise the
        // item key would land in the wrong placeholder.
        if (!move.user_nr.isEmpty()) {
            st.sql += QStringLiteral(", user_nr = ?");
            st.values << move.user_nr;
        }
        st.sql += QStringLiteral(" where projectitem_nr = ?") + kLiveOutsideArchive;
        break;
    case TKLProjectItemsMoveTarget::User:
        st.sql = QStringLiteral("update projectitems set user_nr = ?, LastChange = :utcnow, "
                                "LastChangeBy_Nr = :kluser_nr where projectitem_nr = ?")
                 + kLiveOutsideArchive;
        st.values << move.target_nr;
        break;
    case TKLProjectItemsMoveTarget::ItemCategory:
        // The extra condition on the category makes the update touch no row when the item is
        // already there, so LastChange keeps its value. KLProjectItemsMoveInDB therefore does not
        // read 0 rows as a refusal for this target.
        st.sql = QStringLiteral("update projectitems set itemcategory_nr = ?, LastChange = :utcnow, "
                                "LastChangeBy_Nr = :kluser_nr where projectitem_nr = ? and itemcategory_nr <> ?")
                 + kLiveOutsideArchive;
        st.values << move.target_nr;
        break;
    }
    // The item key follows the values of the set clause for each target. A category move then
    // binds the target a second time for its trailing comparison, giving category, item, category.
    st.values << projectitem_nr;
    if (move.target == TKLProjectItemsMoveTarget::ItemCategory)
        st.values << move.target_nr;
    return st;
}

TKLProjectItemsBulkEnv KLCurrentProjectItemsBulkEnv()
{
    TKLProjectItemsBulkEnv env;
    env.othersEdit = KLHasRight(QString::fromUtf16(projectitemrights::OthersEdit));
    env.currentUser_nr = KLCurrentUserNr();
    // Without a system configuration useAssignments stays false, and a move then runs without
    // assignment tests.
    const TSysConfiguration *sc = KLSysConfiguration();
    env.useAssignments = sc && sc->UseProjectAssignments;
    env.singleUser = KLIsSingleUser();
    return env;
}

QString KLProjectItemsNoEditRightText()
{
    return QStringLiteral("Sie haben nicht das Recht Projektleistungen zu bearbeiten.");
}

QString KLProjectItemsAssignmentMissingText()
{
    return QStringLiteral("Ein oder mehrere Mitarbeiter sind nicht dem Zielprojekt zugeordnet.");
}

QString KLProjectItemsNotMovedText(const QStringList &names)
{
    // No names give no text, so the introduction never stands alone above an empty list.
    if (names.isEmpty())
        return QString();
    QStringList quoted;
    // Names are quoted one per line after a blank line. Two refused items A and B end the message
    // with "A" and, on the next line, "B".
    for (const QString &name : names)
        quoted << u'"' + name + u'"';
    return QStringLiteral("Diese Leistungen wurden nicht verschoben, da sie in einem Buchungsarchiv festgeschrieben "
                          "sind oder anderen Mitarbeitern gehören und Sie nicht das Recht \"Leistungen anderer "
                          "Mitarbeiter ändern\" haben:\r\n\r\n")
           + quoted.join(QStringLiteral("\r\n"));
}

namespace {

bool moveKeyUsable(const TKLProjectItemsMove &move)
{
    // An empty target is turned down before KLKeyUsable is asked, since NoneKeyToo below admits
    // the empty key, which is a key text of its own and not the same as no text.
    if (move.target_nr.isEmpty())
        return false;
    // a project must name one; an employee or category may be the empty key
    const TKLKeyUse use = move.target == TKLProjectItemsMoveTarget::Project ? TKLKeyUse::MustBeSet
                                                                            : TKLKeyUse::NoneKeyToo;
    if (!KLKeyUsable(move.target_nr, u"Leistungen verschieben", use))
        return false;
    // An empty new employee is valid and means that each item keeps its own. A given one is tested
    // for every kind of target, although only the project move binds it.
    return move.user_nr.isEmpty() || KLKeyUsable(move.user_nr, u"Leistungen verschieben");
}

bool isAssigned(TKLADConnection *adc, const TKLProjectItemsAssignmentTest &test)
{
    // a text that is no key (an empty employee field) has no assignment
    if (!KLIsGuidKeyText(test.project_nr) || !KLIsGuidKeyText(test.user_nr))
        return false;
    // Cancelled assignments do not count. The query runs on the connection it is given, which
    // during a move is the one holding the open transaction, so test and update belong to the same
    // unit of work.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from userprojects where project_nr = :project "
                                                    "and user_nr = :user and storniert is null"),
                                     {{QStringLiteral("project"), test.project_nr},
                                      {QStringLiteral("user"), test.user_nr}},
                                     true, adc);
    return !q->Eof() && q->Fields(0).AsInteger() > 0;
}

} // namespace

TKLProjectItemsMoveResult KLProjectItemsMoveInDB(const std::vector<TProjectItemRec> &items,
                                                  const TKLProjectItemsMove &move, const TKLProjectItemsBulkEnv &env,
                                                  TKLADConnection *adc)
{
    // The result starts as true because reaching this function means the move was admitted. Single
    // items that stay behind are reported through the lists and do not turn it to false.
    TKLProjectItemsMoveResult r;
    r.result = true;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    // The transaction spans the whole loop. Leaving the function through an exception skips the
    // commit below, so the items updated before the failing one are not kept.
    TKLTransaction txn(*connection, TKLTransactionBegin::Write);
    for (const TProjectItemRec &rec : items) {
        // Right and archive are judged from the record, before any statement is built. An item
        // without a usable key of its own joins the refused ones, because the where clause could
        // not name it.
        if (!KLProjectItemMayChange(rec, env.currentUser_nr, env.othersEdit)
            || !KLKeyUsable(rec.ProjectItem_Nr, u"Leistungen verschieben", TKLKeyUse::MustBeSet)) {
            // Refused items are collected by name because they go into a message, while moved and
            // unassigned items are collected by key.
            r.refused << rec.projectitemname;
            continue;
        }
        const TKLProjectItemsAssignmentTest test =
            KLProjectItemsAssignmentTestOf(move, rec, env.useAssignments, env.singleUser);
        // A missing assignment skips this item alone; the others still move and are committed. Of
        // five items with one unassigned, four can end up in moved and one key in unassigned.
        if (test.needed && !isAssigned(connection, test)) {
            r.unassigned << rec.ProjectItem_Nr;
            continue;
        }
        const TKLProjectItemsStatementText st = KLProjectItemsMoveStatement(move, rec.ProjectItem_Nr);
        // The row count is how the database reports its own verdict: the record may be older than
        // the row, and the conditions in the statement then match nothing.
        int rows = 0;
        KLDBExecSQLCore(st.sql, rows, connection, st.values);
        // an item in the category already counts as moved: its node goes and
        // comes back; otherwise the database kept an item cancelled or
        // archived since the list read it
        if (rows == 1 || move.target == TKLProjectItemsMoveTarget::ItemCategory)
            r.moved << rec.ProjectItem_Nr;
        else
            r.refused << rec.projectitemname;
    }
    // At this point all updates have run and none is committed yet.
    KLFaultPoint("projectitems-moved");
    txn.commit();
    return r;
}

TKLProjectItemsMoveResult KLProjectItemsMoveSelected(void *owner, const std::vector<TProjectItemRec> &items,
                                                      const QString &focused_nr, const TKLProjectItemsMove &move,
                                                      TKLADConnection *adc)
{
    // The default result is false, so each early return below means that no transaction was
    // opened. The checks run from the cheap key test to the right and then to the project, which
    // keeps a message about the project from a user who may not edit at all.
    TKLProjectItemsMoveResult r;
    if (!moveKeyUsable(move))
        return r;
    if (!bulkMayEdit(owner))
        return r;
    if (move.target == TKLProjectItemsMoveTarget::Project && !CanAddItemToProject(owner, move.target_nr, true))
        return r;
    // the right and the settings in force now, not when the list was read
    const TKLProjectItemsBulkEnv env = KLCurrentProjectItemsBulkEnv();
    {
        // The inner block bounds the lifetime of held: it covers the transaction and the display
        // of a database error and ends before the two informations further down.
        ScopedHeldNotices held;
        try {
            r = KLProjectItemsMoveInDB(items, move, env, adc);
        } catch (const std::exception &e) {
            // After a failure nothing was moved, so the lists must be empty. That also keeps both
            // informations below from appearing on top of the error.
            r = TKLProjectItemsMoveResult();
            KLDBShowDatabaseError(e);
        }
    }
    // Set after the block on purpose of the contract: true means the move was attempted, even when
    // it failed or moved nothing. Callers learn what changed from moved.
    r.result = true;
    // The selected items are counted, not the moved ones. With the limit of 10, ten selected items
    // give false and eleven give true, even if only two of the eleven moved.
    r.fullReread = int(items.size()) > KLProjectItemsMoveRereadAbove;
    r.focused = focused_nr;
    if (!r.unassigned.isEmpty())
        ShowMessageOwner(owner, KLProjectItemsAssignmentMissingText(), QStringLiteral("Keine Mitarbeiterzuordnung"),
                         TMsgDlgType::mtInformation, QStringLiteral("icoInfo"),
                         QString::fromUtf16(KLProjectItemsAssignmentInfoKey));
    if (!r.refused.isEmpty())
        ShowMessageOwner(owner, KLProjectItemsNotMovedText(r.refused), kMoveCaption, TMsgDlgType::mtInformation,
                         QStringLiteral("icoShield"));
    return r;
}

// ---- merge

TKLProjectItemsMergeRefusal KLProjectItemsMergeRefusalOf(const std::vector<TProjectItemRec> &items,
                                                         const QString &currentUser_nr, bool othersEdit)
{
    const QString warning = QStringLiteral("icoWarning");
    // Shared by the refusals that carry the warning icon. The one about the missing right is built
    // by hand because its icon is the shield, and KLProjectItemsMergeSelected picks the kind of
    // message from that icon.
    const auto refusal = [&warning](const char *text) {
        return TKLProjectItemsMergeRefusal{QString::fromUtf8(text), warning};
    };
    // Each item is compared with its predecessor only. Equality carries along the chain, so if
    // every neighbouring pair agrees, all items agree; for projects P1, P1, P2 the third item
    // triggers the refusal.
    const TProjectItemRec *before = nullptr;
    for (const TProjectItemRec &rec : items) {
        // An item's own reasons come before its comparison with the previous item. The order of
        // these tests decides which text the user sees when several apply, so moving one changes
        // the message.
        if (!othersEdit && !KLSameSetKey(rec.user_nr, currentUser_nr))
            return {QStringLiteral("Sie können nur eigene Leistungen zusammenfassen."), QStringLiteral("icoShield")};
        if (IsGUIDSet(rec.bookingarchive_nr))
            return refusal("Sie können keine Leistungen zusammenfassen, die in einem Buchungsarchiv festgeschrieben "
                           "sind.");
        if (KLProjectItemIsInvoiced(rec))
            return refusal("Sie können keine bereits abgerechneten Leistungen zusammenfassen.");
        if (KLProjectItemIsBillingPeriod(rec))
            return refusal("Sie können keine Leistungen mit Abrechnungszeitraum zusammenfassen.");
        if (before) {
            const TProjectItemRec &b = *before;
            if (!KLSameKey(rec.user_nr, b.user_nr))
                return refusal("Sie können nur Leistungen des selben Mitarbeiters zusammenfassen.");
            if (!KLSameKey(rec.project_nr, b.project_nr))
                return refusal("Sie können nur Leistungen des selben Projekts zusammenfassen.");
            if (!KLSameKey(rec.itemunit_nr, b.itemunit_nr))
                return refusal("Sie können nur Leistungen mit der selben Einheit zusammenfassen.");
            if (rec.projectitemstate != b.projectitemstate)
                return refusal("Sie können nur Leistungen mit dem selben Status zusammenfassen.");
            if (rec.accountable != b.accountable)
                return refusal("Sie können nur Leistungen mit dem selben Verrechnungstyp zusammenfassen.");
            if (rec.accounted != b.accounted)
                return refusal("Sie können nur Leistungen mit dem selben Abrechnungsstatus zusammenfassen.");
            if (rec.PriceAccountable.value != b.PriceAccountable.value)
                return refusal("Sie können nur Leistungen mit dem selben Preis(VK) zusammenfassen.");
            if (rec.PricePayable.value != b.PricePayable.value)
                return refusal("Sie können nur Leistungen mit dem selben Preis(EK) zusammenfassen.");
        }
        // This points into the caller's vector, which is const here and does not reallocate during
        // the loop.
        before = &rec;
    }
    // The empty refusal has no text, and refused() reads that as permission to merge.
    return {};
}

// The plan takes its input as already checked by KLProjectItemsMergeRefusalOf: it adds quantities
// without looking at units and takes the unit name of the first item for all. Example: quantities
// 1.5, 2 and 0.5 dated the 12th, 10th and 11th give a survivor with quantity 4 dated the 10th.
TKLProjectItemsMergePlan KLProjectItemsMergePlanOf(const std::vector<TProjectItemRec> &items)
{
    TKLProjectItemsMergePlan plan;
    bool first = true;
    for (const TProjectItemRec &rec : items) {
        if (first) {
            // The first item in tree order survives, whatever its date is. An older item among the
            // others only lends it its date.
            plan.survivor_nr = rec.ProjectItem_Nr;
            plan.unitname = rec.itemunitname;
            plan.itemdate = rec.itemdate;
            first = false;
        } else {
            plan.cancelled << rec.ProjectItem_Nr;
            if (rec.itemdate < plan.itemdate)
                plan.itemdate = rec.itemdate;
        }
        plan.quantity += rec.quantity;
        // Comments "A", "A", "B" become "A", CR LF, "B": the second equals the text so far and is
        // skipped, the third differs and is appended. Empty comments add no blank line.
        if (!rec.nodecomment.isEmpty() && rec.nodecomment != plan.comment)
            plan.comment = plan.comment.isEmpty() ? rec.nodecomment
                                                  : plan.comment + QStringLiteral("\r\n") + rec.nodecomment;
    }
    return plan;
}

QString KLProjectItemsMergeQuestion(int count, float quantity, const QString &unitname)
{
    // The quantity and the unit name go into one call of arg, which replaces both in a single
    // pass. A unit name containing a percent sign and a digit is thus not taken for another
    // placeholder.
    return QStringLiteral("Wollen Sie wirklich die %1 gewählten Leistungen zu einer Leistung mit %2 %3 "
                          "zusammenfassen?")
        .arg(count)
        .arg(FormatFloat(QStringLiteral("0.00"), double(quantity)), unitname);
}

QString KLProjectItemsMergeChangedText()
{
    return QStringLiteral("Die Leistungen wurden nicht zusammengefasst: eine von ihnen wurde inzwischen gelöscht, "
                          "abgerechnet oder in einem Buchungsarchiv festgeschrieben.");
}

bool KLProjectItemsMergeInDB(const TKLProjectItemsMergePlan &plan, TKLADConnection *adc)
{
    // The keys are checked before the connection is used, so a bad plan returns without opening a
    // transaction.
    if (!KLKeyUsable(plan.survivor_nr, u"Leistungen zusammenfassen", TKLKeyUse::MustBeSet))
        return false;
    // The survivor must not be among the cancelled items. It would be cancelled in the loop, and
    // its own update, which asks for a live item, would then match no row.
    for (const QString &key : plan.cancelled)
        if (!KLKeyUsable(key, u"Leistungen zusammenfassen", TKLKeyUse::MustBeSet) || KLSameKey(key, plan.survivor_nr))
            return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        throw Exception(QStringLiteral("Keine Datenbankverbindung"));
    TKLTransaction txn(*connection, TKLTransactionBegin::Write);
    int rows = 0;
    for (const QString &key : plan.cancelled) {
        // The item is not deleted but marked with time and user in storniert and storniertvon_nr.
        // The added conditions repeat in the database what the refusal test saw in the records.
        KLDBExecSQLCore(QStringLiteral("update projectitems set storniert = :now, LastChange = :utcnow, "
                                       "storniertvon_nr = :kluser_nr, LastChangeBy_Nr = :kluser_nr "
                                       "where projectitem_nr = ?")
                            + kLiveOutsideArchive + kNotInvoiced,
                        rows, connection, {key});
        // This must be read before the next statement, which reuses rows. Returning here skips the
        // commit, so items cancelled earlier in the loop are not kept cancelled.
        if (rows != 1)
            return false;
        // the minutes billed by the cancelled item are the survivor's now
        KLDBExecSQLCore(QStringLiteral("update times set projectitem_nr = ?, LastChange = :utcnow, "
                                       "LastChangeBy_Nr = :kluser_nr where projectitem_nr = ? and storniert is null"),
                        rows, connection, {plan.survivor_nr, key});
    }
    KLFaultPoint("projectitems-merge-survivor");
    // The survivor is written last and under the same conditions as the others. Its quantity and
    // date replace the old values with those of the plan, which already include its own share.
    KLDBExecSQLCore(QStringLiteral("update projectitems set quantity = ?, itemdate = ?, comment = ?, "
                                   "LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr where projectitem_nr = ?")
                        + kLiveOutsideArchive + kNotInvoiced,
                    rows, connection,
                    {double(plan.quantity), plan.itemdate.toQDateTime(), plan.comment, plan.survivor_nr});
    // If the survivor was cancelled, archived or invoiced meanwhile, the whole merge is given up,
    // including the cancellations and the relinked time entries above.
    if (rows != 1)
        return false;
    txn.commit();
    return true;
}

bool KLProjectItemsMergeSelected(void *owner, const std::vector<TProjectItemRec> &items,
                                 const TKLItemChangedReceiver *sender, TKLADConnection *adc)
{
    // An empty selection returns before the right is checked, so it produces no message.
    if (items.empty() || !bulkMayEdit(owner))
        return false;
    // the right in force now, not when the list was read
    const TKLProjectItemsMergeRefusal refusal =
        KLProjectItemsMergeRefusalOf(items, KLCurrentUserNr(),
                                     KLHasRight(QString::fromUtf16(projectitemrights::OthersEdit)));
    if (refusal.refused()) {
        ShowMessageOwner(owner, refusal.text, kMergeCaption,
                         refusal.icon == QStringLiteral("icoShield") ? TMsgDlgType::mtInformation
                                                                    : TMsgDlgType::mtWarning,
                         refusal.icon);
        return false;
    }
    const TKLProjectItemsMergePlan plan = KLProjectItemsMergePlanOf(items);
    // The question is asked before the transaction opens, so none stays open while the user
    // thinks. The rows can change during that time, which is why KLProjectItemsMergeInDB tests
    // them again.
    if (!AskYesNo(owner, KLProjectItemsMergeQuestion(int(items.size()), plan.quantity, plan.unitname),
                  kMergeCaption, QString::fromUtf16(KLProjectItemsMergeQuestionKey)))
        return false;
    // Two flags are needed because a false merge has two causes. A thrown error was already shown
    // in the catch block, while a plain false from the database step still needs its own message.
    bool merged = false;
    bool failed = false;
    {
        ScopedHeldNotices held;
        try {
            merged = KLProjectItemsMergeInDB(plan, adc);
        } catch (const std::exception &e) {
            failed = true;
            KLDBShowDatabaseError(e);
        }
    }
    if (!merged) {
        if (!failed)
            ShowMessageOwner(owner, KLProjectItemsMergeChangedText(), kMergeCaption, TMsgDlgType::mtWarning,
                             QStringLiteral("icoWarning"));
        return false;
    }
    // The lists are told only after the commit. The deletions go out first and the survivor last,
    // so that the selection it asks for is the final notice.
    for (const QString &key : plan.cancelled)
        KLItemChanged(klitProjectItem, klicsDelete, key, QString(), sender);
    KLItemChanged(klitProjectItem, klicsUpdateAndSelect, plan.survivor_nr, QString(), sender);
    return true;
}

} // namespace kl
