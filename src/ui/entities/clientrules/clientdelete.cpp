/*
 * Cancels the selected clients one after another and writes a main contact or workgroup to several
 * clients at once. A delete first drops rows without a usable key, then asks its questions, and
 * then handles the remaining clients in separate transactions, sorting their keys into cancelled,
 * skipped and failed. The delete itself sends no announcement: the caller passes the cancelled
 * keys to KLClientAnnounceDeleted afterwards. The value choices share one loop that returns the
 * keys actually stored.
 */
#include "clientdelete.h"

#include "clientrecords.h"
#include "clientsnodes.h"
#include "clienttreetypes.h"
#include "clientuserprocs.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "klitemchanged.h"
#include "modelsql.h"
#include "kltransaction.h"
#include "objectnames.h"
#include "rights.h"
#include "usercounts.h"

namespace kl {

namespace cr = clienttreerights;

namespace {

bool mayDelete() { return KLHasRight(QString::fromUtf16(cr::Delete)); }
bool mayEdit() { return KLHasRight(QString::fromUtf16(cr::Edit)); }

bool ask(void *owner, const TKLClientQuestion &q, const QString &dontAskAgainKey = QString())
{
    return AskYesNoQuestion(owner, q.text, q.caption, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), mrNo,
                            dontAskAgainKey);
}

// The clients' keys where the setter stored the value.
QStringList setForEach(const QStringList &clients, const QString &value,
                       bool (*setter)(const QString &, const QString &))
{
    QStringList stored;
    // Right and value are checked once for the whole batch. If either fails, no setter runs and
    // the returned list is empty.
    if (!mayEdit() || !KLKeyUsable(value, u"Kunde", TKLKeyUse::MustBeSet))
        return stored;
    // A client without a key, or one whose setter returns false, is just missing from the result;
    // the loop goes on with the others.
    for (const QString &client : clients)
        if (KLClientKeySet(client) && setter(client, value))
            stored << client;
    return stored;
}

} // namespace

TKLClientQuestion KLClientDeleteQuestion(const QList<TKLClientDeleteRow> &selected)
{
    const QString caption = QStringLiteral("Kunde löschen");
    // Only a single row is asked about by name; other sizes use the count.
    if (selected.size() == 1)
        return {QStringLiteral("Wollen Sie den Kunden\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
                    .arg(selected.front().clientname),
                caption};
    return {QStringLiteral("Wollen Sie die %1 Kunden wirklich löschen?").arg(selected.size()), caption};
}

TKLClientQuestion KLClientProjectsDeleteQuestion(int projects, const QString &clientname)
{
    // The number is filled in first and the name last, so a percent sign followed by a digit
    // inside a client's name is not taken for a place marker.
    return {QStringLiteral("Es sind derzeit %1 Projekt mit dem Kunden verknüpft. Diese Projekte werden ebenfalls "
                           "gelöscht.\r\n\r\nSind Sie wirklich sicher das Sie den Kunden \"%2\" und seine Projekte "
                           "endgültig löschen wollen?")
                .arg(projects)
                .arg(clientname),
            QStringLiteral("Kunde löschen")};
}

int KLClientLiveProjectCount(const QString &client_nr, TKLADConnection *adc)
{
    if (!KLKeyUsable(client_nr, u"Kunde", TKLKeyUse::MustBeSet))
        return 0;
    try {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) as anzahl from projects where storniert is "
                                                        "null and client_nr = :cl_client"),
                                         {{QStringLiteral("cl_client"), client_nr}}, true, adc);
        // The statement returns one row with the count in column 0; a missing or empty result
        // counts as 0.
        return q && !q->IsEmpty() ? q->Fields(0).AsInteger() : 0;
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Projekte des Kunden nicht gezählt: %1").arg(QString::fromUtf8(e.what())));
        return 0;
    }
}

bool KLClientDeleteInDB(const QString &client_nr, TKLADConnection *adc)
{
    // The trimmed key is used from here on, so the checks, the cascade and the reminder update all
    // work with the same text.
    const QString key = client_nr.trimmed();
    if (!mayDelete() || !KLClientKeySet(key) || !KLKeyUsable(key, u"Kunde", TKLKeyUse::MustBeSet))
        return false;
    // The cascade's own transaction joins this one: a failure of either part
    // rolls back both, and the cascade has told the user of its own.
    return KLModelWriteShowingError(adc, QStringLiteral("Kunde nicht gelöscht"), [&](TKLADConnection &connection) {
        // Returning false ends the write before the reminders are touched.
        if (!CancelClientCascade(key))
            return false;
        // The row count is not evaluated: a client without live reminders is still a successful
        // delete. Reminders cancelled earlier are excluded by the where clause and keep their
        // stamp.
        int rows = 0;
        KLDBExecSQLCore(QStringLiteral("update reminders set storniert = :now , LastChange = :utcnow where object_nr "
                                       "= ? and storniert is null"),
                        rows, &connection, {key});
        return true;
    });
}

TKLClientDeleteOutcome KLClientDeleteSelected(void *owner, const QList<TKLClientDeleteRow> &selected, bool askFirst,
                                              const std::function<void(bool)> &loading)
{
    TKLClientDeleteOutcome outcome;
    QList<TKLClientDeleteRow> clients;
    // Questions and loop see only the rows that pass here. With three rows selected and one
    // lacking a key, the question speaks of 2 clients and ok(3) stays false, since at most 2 can
    // be cancelled.
    for (const TKLClientDeleteRow &row : selected)
        if (KLClientKeySet(row.client_nr) && KLIsGuidKeyText(row.client_nr))
            clients << row;
    if (clients.isEmpty() || !mayDelete())
        return outcome;
    if (askFirst && !ask(owner, KLClientDeleteQuestion(clients)))
        return outcome;
    // The code is requested even when askFirst is false; that flag drops only the delete question.
    if (!KLConfirmDeleteByCode(owner, QStringLiteral("den Kunden")))
        return outcome;
    // Set before the loop, so it stays true even if all clients are then skipped or fail.
    outcome.confirmed = true;
    // the indication goes again however the loop ends
    struct Loading {
        const std::function<void(bool)> &show;
        explicit Loading(const std::function<void(bool)> &f) : show(f)
        {
            if (show)
                show(true);
        }
        // The destructor runs on a normal return and when an exception unwinds the function, so
        // each show(true) is paired with a show(false).
        ~Loading()
        {
            if (show)
                show(false);
        }
    } const indication(loading);
    for (const TKLClientDeleteRow &row : clients) {
        // Recorded before the project question, so a skipped or failed client also counts as the
        // last one handled.
        outcome.lastHandled = row.client_nr;
        // asked before this client's transaction opens
        const int projects = KLClientLiveProjectCount(row.client_nr);
        // With 0 projects the second question is left out and the client is cancelled straight
        // away.
        if (projects > 0
            && !ask(owner, KLClientProjectsDeleteQuestion(projects, row.clientname),
                    QString::fromUtf16(kKLAskClientProjectsDelete))) {
            outcome.skipped << row.client_nr;
            continue;
        }
        // Clients cancelled in earlier rounds stay cancelled if this one fails. A right withdrawn
        // meanwhile also ends up in failed, because KLClientDeleteInDB checks it again.
        if (KLClientDeleteInDB(row.client_nr))
            outcome.cancelled << row.client_nr;
        else
            outcome.failed << row.client_nr;
    }
    return outcome;
}

void KLClientAnnounceDeleted(const QStringList &cancelled)
{
    for (const QString &client : cancelled)
        KLItemChanged(klitClient, klicsDelete, client);
    // The status is announced once after all clients, and not at all when none was cancelled.
    if (!cancelled.isEmpty())
        KLItemChanged(klitStatus, klicsRereadItem, QString());
}

QStringList KLClientSetMainContact(const QStringList &clients, const QString &contact_nr)
{
    return setForEach(clients, contact_nr, &SetClientMainContact);
}

QStringList KLClientSetMainWorkgroup(const QStringList &clients, const QString &workgroup_nr)
{
    return setForEach(clients, workgroup_nr, &SetClientCreatedWorkgroup);
}

QString KLClientContactShortName(const QString &contact_nr)
{
    // A key that fails the test gives an empty name without a lookup.
    return KLKeyUsable(contact_nr, u"Kontakt", TKLKeyUse::MustBeSet) ? KLGetContactnameShort(contact_nr) : QString();
}

QString KLClientWorkgroupName(const QString &workgroup_nr)
{
    // the name the row shows, also outside the workgroup mode
    return KLKeyUsable(workgroup_nr, u"Arbeitsgruppe", TKLKeyUse::MustBeSet)
               ? KLModelFirstValue(nullptr, QStringLiteral("select groupname from workgroups where workgroup_nr = :wg"),
                                   {{QStringLiteral("wg"), workgroup_nr}})
               : QString();
}

} // namespace kl
