/*
 * Holds the write commands for catalog items (delete, move to another category, duplicate) and
 * decides what a drop on the catalog list does. The batch writes check the rights first, reduce
 * the keys to usable ones, then work through them in one transaction, judging each item by the
 * category stored in the database rather than by what the caller shows. They return the keys
 * really changed, so a result shorter than the input is normal. The drop functions touch no data;
 * they only turn the drop state into an action.
 */
#include "catalogcommands.h"

#include "catalogenabling.h"
#include "catalogtypes.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "itemcopies.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "rights.h"

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klCatalogWritesLog, "kl.catalog.writes")

namespace {

// The category of a live item as the database holds it now; empty when there is none.
QString catalogStoredCategory(const QString &key, TKLADConnection *adc)
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select itemcategory_nr from catalogitems "
                                              "where catalogitem_nr = :ci_item and storniert is null"),
                               {{QStringLiteral("ci_item"), key}}, true, adc);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

// Trims the keys and drops malformed ones and repeats. Case is ignored, so a key given once in
// upper and once in lower case stays once, in its first spelling, and is not processed twice.
QStringList catalogUsableKeys(const QStringList &keys)
{
    QStringList usable;
    for (const QString &k : keys) {
        const QString key = k.trimmed();
        if (KLIsGuidKeyText(key) && !usable.contains(key, Qt::CaseInsensitive))
            usable << key;
    }
    return usable;
}

} // namespace

QString KLCatalogDeleteQuestion(const QStringList &itemnames)
{
    if (itemnames.size() == 1)
        return QStringLiteral("Wollen Sie die Leistungsvorlage\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?").arg(itemnames[0]);
    return QStringLiteral("Wollen Sie die %1 Leistungsvorlagen wirklich löschen?").arg(itemnames.size());
}

// Marks the items as deleted by setting storniert; the rows stay in the table. An empty result can
// mean a missing right, no connection, no usable key, a failed transaction or simply nothing
// deletable.
QStringList KLCatalogDeleteItems(const QStringList &keys, TKLADConnection *adc)
{
    if (!KLHasRight(QString::fromUtf16(catalogrights::Delete)))
        return {};
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const QStringList usable = catalogUsableKeys(keys);
    if (!connection || usable.isEmpty())
        return {};
    QStringList done;
    const bool ok = KLDBRunInTransaction(*connection, [&] {
        for (const QString &key : usable) {
            const QString category = catalogStoredCategory(key, connection);
            if (category.isEmpty() || !KLCatalogItemDeletable(key, category))
                continue;
            int rows = 0;
            KLDBExecSQLCore(QStringLiteral("update catalogitems set storniert = :now, LastChange = :utcnow "
                                           "where catalogitem_nr = ? and storniert is null"),
                            rows, connection, {key});
            // No row is hit when the item was cancelled after its category was read; such a key is
            // not reported as deleted.
            if (rows == 1)
                done << key;
        }
        return true;
    }, true);
    // The list was filled while the transaction ran, so after a failure it must not be handed out.
    if (!ok) {
        qCInfo(klCatalogWritesLog) << "catalog items not deleted";
        return {};
    }
    return done;
}

QStringList KLCatalogMoveItemsToCategory(const QStringList &keys, const QString &itemcategory_nr, TKLADConnection *adc)
{
    const QString target = itemcategory_nr.trimmed();
    if (!KLIsGuidKeyText(target) || KLCatalogIsSystemCategory(target))
        return {};
    // Either right is enough for a move.
    if (!KLHasRight(QString::fromUtf16(catalogrights::Create)) && !KLHasRight(QString::fromUtf16(catalogrights::Edit)))
        return {};
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    const QStringList usable = catalogUsableKeys(keys);
    if (!connection || usable.isEmpty())
        return {};
    QStringList moved;
    const bool ok = KLDBRunInTransaction(*connection, [&] {
        for (const QString &key : usable) {
            const QString category = catalogStoredCategory(key, connection);
            if (category.isEmpty() || KLCatalogIsSystemCategory(category))
                continue;
            int rows = 0;
            // An item already in the target category matches no row: it keeps its LastChange and
            // is missing from the result. With three keys, one of them already there, two come
            // back.
            KLDBExecSQLCore(QStringLiteral("update catalogitems set itemcategory_nr = ?, LastChange = :utcnow "
                                           "where catalogitem_nr = ? and itemcategory_nr <> ? and storniert is null"),
                            rows, connection, {target, key, target});
            if (rows == 1)
                moved << key;
        }
        return true;
    }, true);
    return ok ? moved : QStringList();
}

QString KLCatalogDuplicateName(const QString &itemname)
{
    return KLCopyName(itemname);
}

QString KLCatalogDuplicateItem(const QString &catalogitem_nr, const QString &newName)
{
    const QString key = catalogitem_nr.trimmed();
    if (!KLHasRight(QString::fromUtf16(catalogrights::Create)) || !KLIsGuidKeyText(key))
        return {};
    const QString category = catalogStoredCategory(key, nullptr);
    if (category.isEmpty() || KLCatalogIsSystemCategory(category))
        return {};
    return CopyCatalogItem(key, newName);
}

// In a grouped list a node accepts the drop only if it is a category, with or without Ctrl.
// Everywhere else, including the empty area, Ctrl decides.
bool KLCatalogDropAccepted(const TKLCatalogDropTarget &t)
{
    if (!t.fromCatalogList)
        return false;
    if (t.groupByCategory && t.onNode)
        return t.onCategory;
    return t.ctrl;
}

TKLCatalogDropAction KLCatalogDropActionOf(const TKLCatalogDropTarget &t)
{
    if (!KLCatalogDropAccepted(t) || !t.onNode)
        return TKLCatalogDropAction::None;
    if (t.ctrl)
        return TKLCatalogDropAction::Duplicate;
    // Without Ctrl, only a category node in a grouped list has passed the acceptance check, so
    // this is a move.
    return t.onCategory ? TKLCatalogDropAction::MoveToCategory : TKLCatalogDropAction::None;
}

} // namespace kl
