/*
 * Takes an employee out of use and settles what happens to the rows that carry his number.
 * DeleteUserWithRecords holds the dialogue and boils the answers down to two values, a receiver
 * key and a cancel flag; DeleteUserInDB acts on just those two and opens no dialog except for a
 * database error. The counts feed the transfer question and decide whether it is asked. Most rows
 * are not removed but stamped in storniert, and the queries treat a null storniert as live.
 */
#include "userdelete.h"

#include "userrights.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "rights.h"

#include <QStringList>

namespace kl {

namespace {

const QString kTransferCaption = QStringLiteral("Datensätze übertragen");

// Reads the first field of the first row. A null query or an empty result gives 0, so a caller
// cannot tell that from a user without records.
int countOf(const QString &sql, const QString &user_nr)
{
    const auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("cu"), user_nr}}, false);
    return (q && !q->Eof()) ? q->Fields(0).AsInteger() : 0;
}

void exec(const QString &sql, const QVariantList &values)
{
    // raises on failure: the transaction then rolls everything back
    KLDBExecSQLParams(sql, values);
}

} // namespace

// A key that is not GUID text gives all zeros without touching the database, so any() is false for
// it.
TUserRecordCounts UserRecordCounts(const QString &user_nr)
{
    TUserRecordCounts c;
    if (!KLIsGuidKeyText(user_nr))
        return c;
    c.times = countOf(QStringLiteral("select count(*) from times where user_nr = :cu and tilltime is not null and "
                                     "storniert is null"),
                      user_nr);
    c.todos = countOf(QStringLiteral("select count(*) from todo where user_nr = :cu and storniert is null"), user_nr);
    c.history =
        countOf(QStringLiteral("select count(*) from history where user_nr = :cu and storniert is null"), user_nr);
    // One query with "or" rather than two sums: a project where the employee is both in charge and
    // creator counts once. The same key is bound under two names, which countOf with its single
    // :cu cannot do.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from projects where (user_nr = :cu1 or "
                                                    "creator_nr = :cu2) and storniert is null"),
                                     {{QStringLiteral("cu1"), user_nr}, {QStringLiteral("cu2"), user_nr}}, false);
    c.projects = (q && !q->Eof()) ? q->Fields(0).AsInteger() : 0;
    return c;
}

QString UserTransferQuestion(const TUserRecordCounts &c)
{
    QString text = QStringLiteral("Für den Mitarbeiter sind bereits Datensätze erfasst worden.\r\n");
    const auto line = [&text](int n, const char *word) {
        if (n > 0)
            text += QString::fromUtf8(word) + QStringLiteral(": %1\r\n").arg(n);
    };
    line(c.times, "Zeiten");
    line(c.todos, "Aufgaben");
    line(c.history, "Historie");
    line(c.projects, "Projekte");
    text += QStringLiteral("\r\nWollen Sie die bisher erfassten Datensätze dieses Mitarbeiters auf einen anderen "
                           "Mitarbeiter übertragen?");
    return text;
}

// An empty receiver is valid, a malformed one is refused before anything is written. The receiver
// wins: cancelRecords is looked at only when no receiver is given. With neither, times, history,
// tasks and projects keep the old user number, apart from the running entries.
bool DeleteUserInDB(const QString &user_nr, const QString &receiver_nr, bool cancelRecords)
{
    if (!KLIsGuidKeyText(user_nr) || (!receiver_nr.isEmpty() && !KLIsGuidKeyText(receiver_nr)))
        return false;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    try {
        // Declared inside the try block, so on an exception the transaction object is already
        // destroyed when the handler shows the error.
        TKLTransaction txn(*adc);
        const QString &u = user_nr;
        if (!receiver_nr.isEmpty()) {
            // The value lists follow the order of :r and :u in the SQL, receiver first; swapping
            // them would move the receiver's rows to the deleted user. The update of times has no
            // storniert condition, so cancelled completed entries move as well.
            const QString &r = receiver_nr;
            // only completed entries: a running entry stays the deleted user's and goes below
            exec(QStringLiteral("update times set user_nr = :r, LastChangeBy_Nr = :kluser_nr, lastchange = :utcnow "
                                "where user_nr = :u and tilltime is not null"),
                 {r, u});
            exec(QStringLiteral("update history set user_nr = :r, lastchange = :utcnow where user_nr = :u and "
                                "storniert is null"),
                 {r, u});
            // Creator and assignee are separate columns and need separate updates. A task the
            // employee created for a colleague changes only its creator_nr; the colleague stays
            // assigned. The two updates of projects below work the same way.
            exec(QStringLiteral("update todo set creator_nr = :r, lastchange = :utcnow where creator_nr = :u and "
                                "storniert is null"),
                 {r, u});
            exec(QStringLiteral("update todo set user_nr = :r, lastchange = :utcnow where user_nr = :u and "
                                "storniert is null"),
                 {r, u});
            exec(QStringLiteral("update projectprogress set user_nr = :r, lastchange = :utcnow where user_nr = :u "
                                "and storniert is null"),
                 {r, u});
            exec(QStringLiteral("update projects set creator_nr = :r, lastchange = :utcnow where creator_nr = :u "
                                "and storniert is null"),
                 {r, u});
            exec(QStringLiteral("update projects set user_nr = :r, lastchange = :utcnow where user_nr = :u and "
                                "storniert is null"),
                 {r, u});
        } else if (cancelRecords) {
            // The rows stay in the table with a cancellation stamp. The condition on storniert
            // keeps the stamp of rows cancelled earlier. Projects are left alone in this branch.
            exec(QStringLiteral("update times set storniert = :now, storniertvon_nr = :kluser_nr, LastChangeBy_Nr = "
                                ":kluser_nr, lastchange = :utcnow where user_nr = :u and tilltime is not null and "
                                "storniert is null"),
                 {u});
            exec(QStringLiteral("update history set storniert = :now, storniertvon_nr = :kluser_nr, lastchange = "
                                ":utcnow where user_nr = :u and storniert is null"),
                 {u});
            exec(QStringLiteral("update todo set storniert = :now, storniertvon_nr = :kluser_nr, lastchange = "
                                ":utcnow where user_nr = :u and storniert is null"),
                 {u});
            exec(QStringLiteral("update projectprogress set storniert = :now, lastchange = :utcnow where user_nr = "
                                ":u and storniert is null"),
                 {u});
        }
        // From here on the steps run whichever branch was taken. The number of changed rows is not
        // looked at, so a user already cancelled still leads to true.
        exec(QStringLiteral("update users set lastchange = :utcnow, storniert = :now, storniertVon_Nr = :kluser_nr "
                            "where user_nr = :u and storniert is null"),
             {u});
        exec(QStringLiteral("update workgroupusers set storniert = :now, lastchange = :utcnow where user_nr = :u and "
                            "storniert is null"),
             {u});
        exec(QStringLiteral("update syncclients set storniert = :now, lastchange = :utcnow where user_nr = :u and "
                            "storniert is null"),
             {u});
        // Both branches above skip entries without a tilltime, so a running entry still carries
        // the old user number here and is found.
        exec(QStringLiteral("delete from times where user_nr = :u and tilltime is null"), {u});
        txn.commit();
        return true;
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
}

// With ask = false the questions are skipped and the records are neither transferred nor
// cancelled, but the notice is still issued. The refusal test stands first so that no dialog
// appears for a user who may not be deleted.
TUserDeleteResult DeleteUserWithRecords(void *owner, const QString &user_nr, const QString &displayname, bool ask)
{
    if (!KLIsGuidKeyText(user_nr) || KLIsAdminUser(user_nr) || !KLHasRight(kUserRightDelete))
        return TUserDeleteResult::Refused;

    TNotification info;
    info.caption = QStringLiteral("Programmhinweis");
    info.icon = QStringLiteral("icoInfo");
    info.type = TMsgDlgType::mtInformation;
    info.owner = owner;
    info.dontAskAgainKey = QStringLiteral("{200F15E8-9B6C-4159-BEF2-EEA203FCAF42}");
    info.text = QStringLiteral("Wenn Sie den Mitarbeiter löschen gehen alle seine erfassten Zeiten verloren und "
                               "verändern somit die Projektsummen der bestehenden Projekte.\r\n\r\nDeaktivieren Sie "
                               "stattdessen besser das Mitarbeiterkonto. Dabei bleiben alle Zeiten erhalten.");
    Notify(info);

    if (ask && !AskYesNoQuestion(owner,
                                 QStringLiteral("Wollen Sie den Mitarbeiter\r\n\r\n\"%1\"\r\n\r\nwirklich löschen?")
                                     .arg(displayname),
                                 QStringLiteral("Mitarbeiter löschen"), TMsgDlgType::mtConfirmation,
                                 QStringLiteral("icoDelete"), mrNo))
        return TUserDeleteResult::Cancelled;

    // These start values mean "leave the records alone". Yes fills the receiver, No sets
    // cancelRecords, and no path that goes on to the database sets both.
    QString receiver;
    bool cancelRecords = false;
    const TUserRecordCounts counts = UserRecordCounts(user_nr);
    if (counts.any() && ask) {
        TNotification q;
        q.caption = kTransferCaption;
        q.icon = QStringLiteral("icoQuestion");
        q.type = TMsgDlgType::mtConfirmation;
        q.owner = owner;
        q.text = UserTransferQuestion(counts);
        q.buttons = {mrYes, mrNo, mrCancel};
        q.defaultResult = mrCancel;
        const int answer = Notify(q);
        if (answer == mrYes) {
            // The filter keeps the employee himself out of the list, and the tests after the pick
            // catch an unusable key or the same user again, which would hand the records back to
            // the row about to be cancelled. user_nr goes into the filter as plain text; it passed
            // the GUID test at the top.
            if (!ShowUserPicker(owner, receiver,
                                QStringLiteral("u.user_nr <> '%1'").arg(user_nr),
                                kTransferCaption,
                                QStringLiteral("Bitte wählen Sie einen Mitarbeiter auf den Sie die Datensätze "
                                               "übertragen möchten."))
                || !KLIsGuidKeyText(receiver) || receiver == user_nr)
                return TUserDeleteResult::Cancelled;
        } else if (answer == mrNo) {
            if (!AskYesNoQuestion(owner,
                                  QStringLiteral("Wenn Sie die Datensätze des Mitarbeiters nicht übertragen, werden "
                                                 "diese unwiederbringlich gelöscht!\r\n\r\nWollen Sie wirklich "
                                                 "fortfahren?"),
                                  kTransferCaption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"), mrNo))
                return TUserDeleteResult::Cancelled;
            cancelRecords = true;
        } else {
            // Everything other than Yes and No lands here, so an unexpected result ends the delete
            // instead of continuing it.
            return TUserDeleteResult::Cancelled;
        }
    }
    return DeleteUserInDB(user_nr, receiver, cancelRecords) ? TUserDeleteResult::Deleted : TUserDeleteResult::Failed;
}

} // namespace kl
