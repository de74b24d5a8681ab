// Moving the time entries of the built-in user "SYSTEM" to an employee.

#include "systemstamps.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "kl_notifier.h"
#include "modelsql.h"
#include "projecttotals.h"
#include "rights.h"

#include <QLoggingCategory>

namespace kl {

// Hands every uncancelled time entry of the built-in user to one picked employee. Rights,
// read-only state and the entry count are tested before a dialog appears. The picked key is then
// checked and a single update runs inside the callback given to KLModelWriteShowingError. Project
// totals are recalculated only after that write has succeeded.
Q_LOGGING_CATEGORY(klSystemStampsLog, "kl.times.systemstamps")

namespace {

const QString kCaption = QStringLiteral("Zeitstempel verschieben");
// "Zeitstempel bearbeiten", "Zeitstempel anderer Mitarbeiter ändern"
const QString kRightEdit = QStringLiteral("{C0065FAC-336C-4BC3-B332-0142E7CA2825}");
const QString kRightEditOthers = QStringLiteral("{EC8B5999-0B3F-4977-A0D3-775F32B126EF}");
const QString kInfoKey = QStringLiteral("{940F0407-C03F-40EB-886B-AD72DD3ACE83}");
// Shared by the count and the project query so that both see the same rows. The update spells the
// same condition out again, so a change here has to be made there too.
const QString kLiveSystemRows = QStringLiteral(" from times where user_nr = :emptyguid and storniert is null");

} // namespace

int KLCountSystemTimestamps(TKLADConnection *adc)
{
    return int(KLModelFirstNumber(adc, QStringLiteral("select count(*) as anzahl") + kLiveSystemRows, {}));
}

QString KLSystemTimestampsMoveText(int count)
{
    return QStringLiteral("WICHTIG: Diese Funktion verschiebt ALLE %1 Zeitstempel des Bearbeiters \"SYSTEM\" zu "
                          "einem anderen auszuwählenden Bearbeiter.")
        .arg(count);
}

TKLSystemTimestampsMove KLMoveSystemTimestampsToUser(void *owner, bool readOnly)
{
    TKLSystemTimestampsMove move;
    if (!KLHasRight(kRightEdit) || !KLHasRight(kRightEditOthers) || readOnly)
        return move;
    // The count only feeds the message and the early exit. The update selects by condition, so
    // entries added while the dialogs are open move as well.
    move.count = KLCountSystemTimestamps();
    if (move.count <= 0)
        return move;
    ShowMessageOwner(owner, KLSystemTimestampsMoveText(move.count), kCaption, TMsgDlgType::mtInformation,
                     QStringLiteral("icoInfo"), kInfoKey);
    QString user;
    if (!ShowUserPicker(owner, user, QString(), kCaption,
                        QStringLiteral("Bitte wählen Sie einen Bearbeiter aus zu dem die Zeitstempel verschoben "
                                       "werden sollen.")))
        return move;
    user = user.trimmed();
    if (!IsGUIDSet(user) || !KLIsGuidKeyText(user)) {
        qCInfo(klSystemStampsLog) << "no entries moved: the picked key is no user key";
        return move;
    }
    // Set before the write, so user_nr is filled even when the write fails; callers have to test
    // moved.
    move.user_nr = user;
    QStringList projects;
    int rows = 0;
    {
        const KLModelWaitCursor wait;
        // every entry at once: a failure leaves them all with the built-in user
        move.moved = KLModelWriteShowingError(
            nullptr, QStringLiteral("Zeitstempel nicht verschoben"), [&](TKLADConnection &adc) {
                // Has to run before the update: afterwards these rows no longer carry the built-in
                // user's key, and the query would find no projects.
                projects = KLModelFirstColumn(&adc, QStringLiteral("select distinct project_nr") + kLiveSystemRows, {});
                KLDBExecSQLCore(QStringLiteral("update times set user_nr = ?, lastchange = :utcnow, "
                                               "lastchangeby_nr = :kluser_nr where user_nr = :emptyguid and "
                                               "storniert is null"),
                                rows, &adc, {user});
                return true;
            });
    }
    if (!move.moved)
        return move;
    // the employee's assignment totals now hold the minutes moved to him
    for (const QString &project : projects)
        if (IsGUIDSet(project) && KLIsGuidKeyText(project)) {
            RecalcProjectMinutes(project, false, true);
            move.projects << project;
        }
    return move;
}

} // namespace kl
