/*
 * Sets or clears the accounting date of the selected project items, one update per item.
 * KLProjectItemsSetAccounted copies the selected records, asks if wanted, sorts out items that
 * must stay as they are, and sends the rest through the host to KLProjectItemsSetAccountedInDB.
 * The list's records serve for the choice and the messages, while the update repeats the
 * conditions on the stored row, which may have changed since the list was read. Items left out are
 * collected by reason and named in one message at the end.
 */
#include "projectitemaccounted.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klitemchanged.h"
#include "projectitemdelete.h"
#include "projectitemedit.h"
#include "projectitemsums.h"
#include "projectitemtypes.h"
#include "rights.h"

namespace kl {

bool KLProjectItemsSetAccountedInDB(const QString &projectitem_nr, bool mark, TKLADConnection *adc)
{
    if (!KLKeyUsable(projectitem_nr, u"Projektleistung abrechnen", TKLKeyUse::MustBeSet))
        return false;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    // whose item it is now decides, with the right in force now
    const int othersToo = KLHasRight(QString::fromUtf16(projectitemrights::OthersEdit)) ? 1 : 0;
    // The right goes into the statement as a number: with othersToo 0 only a row of the current
    // user matches, with 1 the last condition holds for any user. A cancelled or archived row does
    // not match either, so the update touches no row and the function returns false without a
    // message. Testing and writing in one statement leaves no gap between them.
    try {
        int rows = 0;
        // Both values are fixed SQL text, so they can be placed into the statement; the item key
        // is passed as a parameter instead.
        const QString value = mark ? QStringLiteral(":now") : QStringLiteral("null");
        return KLDBExecSQLCore(QStringLiteral("update projectitems set date_accounted = %1, LastChange = :utcnow, "
                                              "LastChangeBy_Nr = :kluser_nr where ProjectItem_nr = ? "
                                              "and storniert is null "
                                              "and (bookingarchive_nr is null or bookingarchive_nr = :emptyguid) "
                                              "and (user_nr = :kluser_nr or 1 = ?)")
                                   .arg(value),
                               rows, connection, {projectitem_nr, othersToo})
               && rows == 1;
    } catch (const std::exception &e) {
        // A database error is shown here and becomes false, so the caller's loop goes on with the
        // next item.
        KLDBShowDatabaseError(e);
        return false;
    }
}

QString KLProjectItemsAccountedQuestion(bool mark, int count, const QString &itemname, const QString &projectcaption)
{
    const QString state = mark ? QStringLiteral("abgerechnet") : QStringLiteral("\"nicht abgerechnet\"");
    if (count == 1)
        return QStringLiteral("Wollen Sie die Projektleistung\r\n\r\n\"%1\"\r\n\r\naus dem Projekt\r\n\r\n\"%2\"\r\n\r\n"
                              "wirklich auf %3 setzen?")
            .arg(itemname, projectcaption, state);
    // Here count fills %1 and the state %2; in the text for a single item the state is %3.
    return QStringLiteral("Wollen Sie die %1 Projektleistungen wirklich auf %2 setzen?").arg(count).arg(state);
}

QString KLProjectItemsOthersNotChangedText()
{
    return QStringLiteral("Sie haben nicht das Recht, Leistungen anderer Mitarbeiter zu ändern.");
}

QString KLProjectItemsNotMarkedText(const QStringList &othersItems, const QStringList &archived)
{
    // Each reason forms its own block, and the blank line appears only between two blocks. Two
    // empty lists give an empty text.
    QStringList parts;
    if (!othersItems.isEmpty())
        parts << KLProjectItemsReasonAndNames(KLProjectItemsOthersNotChangedText(), othersItems);
    if (!archived.isEmpty())
        parts << KLProjectItemsReasonAndNames(KLProjectItemArchivedText(), archived);
    return parts.join(QStringLiteral("\r\n\r\n"));
}

bool KLProjectItemsSetAccounted(TKLProjectItemsAccountedHost &host, bool mark, bool ask)
{
    // copies: the broadcast after a write may read the row into a new node
    std::vector<TProjectItemRec> items;
    // Nodes without a record and nodes of another type, which may be part of the selection, are
    // skipped and not counted in the question.
    for (PVirtualNode node : host.SelectedNodes())
        if (const TProjectItemRec *rec = KLProjectItemRecOf(node); rec && rec->Nodetype == ntpiProjectItem)
            items.push_back(*rec);
    if (items.empty() || !KLHasRight(QString::fromUtf16(projectitemrights::ItemEdit)))
        return false;
    // Safe to hold as a reference because items is not changed after this point; the check above
    // guarantees a first element.
    const TProjectItemRec &first = items.front();
    if (ask
        && !AskYesNoQuestion(host.Owner(),
                             KLProjectItemsAccountedQuestion(mark, int(items.size()), first.projectitemname,
                                                             KLProjectItemProjectCaption(first)),
                             QStringLiteral("Projektleistung abrechnen"), TMsgDlgType::mtConfirmation,
                             QStringLiteral("icoOK"), mrYes))
        return false;

    // the rights in force now, not when the list was read
    const TKLProjectItemsEditFacts facts = KLCurrentProjectItemsEditFacts(false);
    QStringList othersItems;
    QStringList archived;
    bool result = false;
    for (const TProjectItemRec &rec : items) {
        // A date of 0 days means not accounted. Items already in the wanted state are passed over
        // silently, though the question has counted them: with five selected and two already
        // marked it speaks of five, and three go on to the checks below.
        const bool accounted = rec.date_accounted.days() != 0.0;
        if (accounted == mark)
            continue;
        // Tested before the right, so an archived item of another employee is named once, under
        // the archive reason.
        if (IsGUIDSet(rec.bookingarchive_nr)) {
            archived << rec.projectitemname;
            continue;
        }
        if (!KLProjectItemMayChange(rec, facts)) {
            othersItems << rec.projectitemname;
            continue;
        }
        // Overwritten on each round, so the return value speaks for the last attempted write: a
        // success followed by a failure gives false, although the first item was written and
        // broadcast.
        result = host.SetAccountedInDB(rec.ProjectItem_Nr, mark);
        if (result)
            KLItemChanged(klitProjectItem, klicsUpdateAndKeepSelection, rec.ProjectItem_Nr, QString(), nullptr);
    }
    if (!othersItems.isEmpty() || !archived.isEmpty())
        ShowMessageOwner(host.Owner(), KLProjectItemsNotMarkedText(othersItems, archived),
                         QStringLiteral("Projektleistung abrechnen"), TMsgDlgType::mtInformation,
                         QStringLiteral("icoShield"));
    // Runs after the loop for the whole selection, also when no item was written.
    host.RecalcGroupSum();
    return result;
}

} // namespace kl
