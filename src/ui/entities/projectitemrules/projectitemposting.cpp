/*
 * Turns rows of the open times block into project items and ties the summed entries to them.
 * KLProjectItemsPostOpenTimes runs the sequence: check the right and the node, ask which sums to
 * take, build the items in memory, ask once about marking, then write item by item.
 * KLProjectItemsWritePostedItem gives each item its own transaction, which is committed only when
 * the item and the links of its entries are all written. Entries taken by someone else in the
 * meantime surface as ETimesTaken, which stops the remaining items but leaves those already
 * written.
 */
#include "projectitemposting.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klentities.h"
#include "klitemchanged.h"
#include "kltransaction.h"
#include "pricetables.h"
#include "projectguards.h"
#include "projectitemsums.h"
#include "projectitemtypes.h"
#include "rights.h"
#include "timesbilling.h"

#include <QSet>

namespace kl {

// ---- the question

TKLOpenTimesPostButtons KLOpenTimesPostButtons(bool withNode, int rowCount)
{
    // Captions and choices grow in step, as the answer is an index into both, and Cancel must stay
    // last because the default result points there. Without a node, three rows give grand total,
    // every row and cancel; a single row drops the grand total button.
    TKLOpenTimesPostButtons b;
    const auto add = [&b](const QString &caption, TKLOpenTimesPostChoice choice) {
        b.captions << caption;
        b.choices.push_back(choice);
    };
    if (withNode) {
        add(QStringLiteral("Einzelsumme als Leistung übernehmen"), TKLOpenTimesPostChoice::SingleRow);
    } else {
        if (rowCount >= 2)
            add(QStringLiteral("Gesamtsumme als Leistung übernehmen"), TKLOpenTimesPostChoice::GrandTotal);
        add(QStringLiteral("Einzelsummen als Leistungen übernehmen"), TKLOpenTimesPostChoice::EveryRow);
    }
    add(QStringLiteral("Abbruch"), TKLOpenTimesPostChoice::Cancel);
    return b;
}

TKLOpenTimesPostChoice KLAskOpenTimesPosting(void *owner, const QString &lead, bool withNode, int rowCount)
{
    const TKLOpenTimesPostButtons buttons = KLOpenTimesPostButtons(withNode, rowCount);
    TNotification n;
    n.caption = QStringLiteral("Offene Zeiten übernehmen");
    n.text = (lead.isEmpty() ? QString() : lead + QStringLiteral("\r\n\r\n")) + QStringLiteral("Was wollen Sie tun?");
    n.type = TMsgDlgType::mtConfirmation;
    n.icon = QStringLiteral("icoQuestion");
    n.buttonCaptions = buttons.captions;
    n.buttons.clear();
    // Results are 100 plus the button's index: three buttons answer 100 to 102, and the default is
    // 100 + 3 - 1 = 102.
    for (int i = 0; i < buttons.captions.size(); ++i)
        n.buttons << 100 + i;
    // a notifier without a user answers with the default: "Abbruch"
    n.defaultResult = 100 + int(buttons.captions.size()) - 1;
    n.owner = owner;
    const int answer = CurrentNotifier()->notify(n) - 100;
    // A result that belongs to none of the buttons, such as 2, has become -98 here and counts as
    // Cancel.
    if (answer < 0 || answer >= int(buttons.choices.size()))
        return TKLOpenTimesPostChoice::Cancel;
    return buttons.choices[size_t(answer)];
}

// ---- writing one item

namespace {

QStringList timeKeys(const QStringList &tokens)
{
    // Keeps the first spelling of each key in the given order and drops blanks, texts that are no
    // GUID and unset GUIDs. Duplicates must go, ignoring case, because linkTimes expects one entry
    // per key: a key listed twice would match one entry but count as two.
    QStringList keys;
    QSet<QString> seen;
    for (const QString &token : tokens) {
        const QString key = token.trimmed();
        if (KLIsGuidKeyText(key) && IsGUIDSet(key) && !seen.contains(key.toUpper())) {
            seen.insert(key.toUpper());
            keys << key;
        }
    }
    return keys;
}

// Links the entries to the item (and marks them billed) in statements of at
// most KLMaxTimesPerMarkStatement keys; each statement must find every one of
// its entries on no invoice item and no project item, else ETimesTaken.
void linkTimes(TKLADConnection *adc, const QString &item, const QStringList &keys, bool markAccounted)
{
    // With a limit of 100, 250 keys would go out as 100, 100 and 50. All parts run in the caller's
    // transaction, so a later part that throws keeps the earlier ones from being committed.
    // Without keys no statement is sent.
    for (qsizetype from = 0; from < keys.size(); from += KLMaxTimesPerMarkStatement) {
        const QStringList part = keys.mid(from, KLMaxTimesPerMarkStatement);
        // The order follows the question marks in the statement: the item, then the state if
        // marking, then the keys.
        QVariantList values{item};
        if (markAccounted)
            values << int(kltssIsAccounted);
        QStringList marks;
        for (const QString &key : part) {
            marks << QStringLiteral("?");
            values << key;
        }
        // the invoice link the condition found empty (or stale) is cleared
        const QString sql = QStringLiteral("update times set projectitem_nr = ?, invoiceitem_nr = null, "
                                           "LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr%1 where "
                                           "times.storniert is null and %2 and times.times_nr in (%3)")
                                .arg(markAccounted ? QStringLiteral(", state = ?") : QString(),
                                     KLTimesUnlinkedCondition(QStringLiteral("times")), marks.join(u','));
        KLTakeTimes(adc, sql, values, int(part.size()));
    }
}

} // namespace

QString KLProjectItemsWritePostedItem(void *owner, const TKLPostedItem &item, bool markAccounted,
                                      const TKLItemChangedReceiver *sender, TKLADConnection *adc, bool *taken)
{
    if (taken)
        *taken = false;
    // The keys are checked first, so CanAddItemToProject is not asked about an unusable one. An
    // empty user passes and becomes the current user below. A refusal returns an empty string with
    // taken still false.
    if (!KLKeyUsable(item.project_nr, u"Offene Zeiten übernehmen", TKLKeyUse::MustBeSet)
        || (!item.user_nr.isEmpty() && !KLKeyUsable(item.user_nr, u"Offene Zeiten übernehmen"))
        || !CanAddItemToProject(owner, item.project_nr, true))
        return QString();
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return QString();
    // Made up front, as the same key identifies the item, links its entries and is returned to the
    // caller.
    const QString key = NewGuidString();
    bool written = false;
    bool takenMeanwhile = false;
    {
        // a database error box waits until the transaction has ended
        ScopedHeldNotices held;
        try {
            // Local to the try block, so the transaction object is gone before a handler below
            // runs.
            TKLTransaction txn(*connection, TKLTransactionBegin::Write);
            TKLObjectProjectItemDB object(connection);
            object.WriteUUID(key);
            TKLProjectItemData &r = object.fields;
            r.project_nr = item.project_nr;
            r.user_nr = IsGUIDSet(item.user_nr) ? item.user_nr : KLCurrentUserNr();
            // Only the day is kept; an item without a date is posted for today.
            r.itemdate = item.date > 0 ? DateOf(item.date) : Today();
            r.comment = item.comment;
            r.currency_lcid = item.currency_lcid;
            r.accountable = true;
            r.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
            r.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
            r.catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
            r.projectitemname = item.projectitemname;
            r.quantity = item.quantity;
            r.price_accountable.value = item.price_accountable;
            r.price_payable.value = item.price_payable;
            // The commit is reached only once the item is stored and its entries are linked. A
            // write that returns another result need not throw: the scope is then left uncommitted
            // and the caller gets an empty string.
            if (object.WriteToDB() == KLObjResultOk) {
                linkTimes(connection, key, timeKeys(item.times_nr), markAccounted);
                KLFaultPoint("projectitem-posted-linked");
                txn.commit();
                written = true;
            }
        } catch (const ETimesTaken &) {
            takenMeanwhile = true;
        } catch (const std::exception &e) {
            KLDBShowDatabaseError(e);
        }
    }
    // Shown only after the block above has closed, so no transaction stays open while the message
    // waits for the user.
    if (takenMeanwhile) {
        if (taken)
            *taken = true;
        ShowMessageOwner(owner, KLTimesTakenMessage(), QString::fromUtf16(KLTimesTakenCaption),
                         TMsgDlgType::mtWarning);
    }
    if (!written)
        return QString();
    // Announced after the commit, so a receiver that rereads the data can find the item.
    KLItemChanged(klitProjectItem, klicsNew, key, QString(), sender);
    return key;
}

// ---- posting

namespace {

QStringList tokens(const QString &list)
{
    return list.split(u';', Qt::SkipEmptyParts);
}

TKLPostedItem postedItem(const TProjectItemRec &row, const TKLOpenTimesPostContext &context)
{
    // The prices are left to the caller, which derives them differently depending on the choice.
    TKLPostedItem item;
    // The grand total carries no project of its own, so it falls back to the master project. With
    // ignoreMasterProject the key stays empty, and the write then refuses the item because it
    // demands a set key.
    item.project_nr = IsGUIDSet(row.project_nr) ? row.project_nr
                      : context.ignoreMasterProject ? QString()
                                                    : context.MasterProject_Nr;
    item.user_nr = row.user_nr;
    item.projectitemname = row.projectitemname;
    item.comment = KLProjectItemsBillingPeriodText(row.daterange_from, row.daterange_till, context.env);
    item.currency_lcid = row.currency_lcid;
    item.quantity = row.quantity;
    item.date = row.daterange_from;
    item.times_nr = tokens(row.included_timestamps);
    return item;
}

// The unit price of a total: the total divided by the row's quantity factor,
// 0 for a row without quantity.
Currency unitPrice(Currency total, const TProjectItemRec &row)
{
    // Dividing by the factor makes factor times unit price give back the total, up to rounding:
    // 150.00 at a factor of 1.5 is 100.00.
    const long double factor = KLProjectItemQuantityFactor(&row);
    return factor == 0 ? 0 : KLCurrencyTimes(total, 1.0L / factor);
}

} // namespace

bool KLProjectItemsPostOpenTimes(TVirtualNode &root, const TKLOpenTimesPostContext &context, const QString &lead,
                                 PVirtualNode node)
{
    PVirtualNode grand = KLFindProjectItemNodeByType(root, ntpiTimestampGrandTotal);
    // the right in force when the posting runs, not when the button was made
    if (!context.showTimestamps || !grand || !KLHasRight(QString::fromUtf16(projectitemrights::ItemNew)))
        return false;
    const TProjectItemRec *given = KLProjectItemRecOf(node);
    // A given node must be a sum row or the grand total. Anything else ends here, so given can be
    // dereferenced below whenever SingleRow is chosen, which is offered only with a node.
    if (node && (!given || (given->Nodetype != ntpiTimestampTotal && given->Nodetype != ntpiTimestampGrandTotal)))
        return false;
    std::vector<const TProjectItemRec *> rows;
    for (const auto &child : grand->children)
        if (const TProjectItemRec *rec = KLProjectItemRecOf(child.get()); rec && rec->Nodetype == ntpiTimestampTotal)
            rows.push_back(rec);
    const TKLOpenTimesPostChoice choice = KLAskOpenTimesPosting(context.owner, lead, node != nullptr, int(rows.size()));
    if (choice == TKLOpenTimesPostChoice::Cancel)
        return false;

    // What the writing needs is copied into items first, so the write loop no longer reads the
    // nodes and does not depend on the tree staying as it is while items are announced.
    std::vector<TKLPostedItem> items;
    if (choice == TKLOpenTimesPostChoice::EveryRow) {
        for (const TProjectItemRec *row : rows) {
            if (row->daterange_timestampstate == kltssDontAccount)
                continue;
            TKLPostedItem item = postedItem(*row, context);
            // The row's hourly rates serve as unit prices here, the quantity being hours; the
            // other choices divide the totals instead.
            item.price_accountable = row->daterange_priceperhour_extern.value;
            item.price_payable = row->daterange_priceperhour_intern.value;
            items.push_back(item);
        }
    } else {
        const TProjectItemRec &row = choice == TKLOpenTimesPostChoice::GrandTotal ? *KLProjectItemRecOf(grand) : *given;
        TKLPostedItem item = postedItem(row, context);
        // Tested by type, not by choice, because SingleRow can also be given the grand total's
        // node. The period text then replaces the total's heading as the item's name.
        if (row.Nodetype == ntpiTimestampGrandTotal) {
            const QString period = KLProjectItemsBillingPeriodText(row.daterange_from, row.daterange_till, context.env);
            item.projectitemname = period.isEmpty() ? QStringLiteral("Abrechnungszeitraum") : period;
        }
        item.price_accountable = unitPrice(row.PriceAccountable.value, row);
        item.price_payable = unitPrice(row.PricePayable.value, row);
        items.push_back(item);
    }

    // asked once, before anything is written: the answer decides only the state
    bool mark = false;
    // Uses the same filter as the linking, so the question is skipped when no entry would be
    // linked.
    const bool anyTimes = std::any_of(items.begin(), items.end(),
                                      [](const TKLPostedItem &item) { return !timeKeys(item.times_nr).isEmpty(); });
    if (anyTimes)
        mark = AskYesNoQuestion(context.owner,
                                QStringLiteral("Sollen die in der Projektleistung enthaltenen Zeitstempel als\r\n\r\n"
                                               "\"abgerechnet\" (=Grün)\r\n\r\nmarkiert werden?"),
                                QStringLiteral("Zeitstempel markieren"), TMsgDlgType::mtConfirmation, QString(), mrYes,
                                QString::fromUtf16(KLMarkTimestampsQuestionKey));
    // Each item is written with its entries on its own; once entries turn out
    // to be taken by someone else the list is out of date, and the rest stops.
    bool created = false;
    for (const TKLPostedItem &item : items) {
        bool taken = false;
        // The write must stand left of the ||: with created first, the short circuit would skip
        // every item after the first one written.
        created = !KLProjectItemsWritePostedItem(context.owner, item, mark, context.sender, context.adc, &taken)
                      .isEmpty()
                  || created;
        if (taken)
            return created;
    }
    // Posting every row counts as done even if no item came out, for instance when each row was
    // kltssDontAccount; the other choices report whether an item was written.
    return choice == TKLOpenTimesPostChoice::EveryRow || created;
}

} // namespace kl
