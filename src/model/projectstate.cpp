// Project state, progress, archive, notifications and the end estimate.

#include "projectstate.h"

#include "configuration.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klentities.h"
#include "klmessaging.h"
#include "kltransaction.h"
#include "lookups.h"
#include "modelsql.h"
#include "modelvalues.h"
#include "objectnames.h"
#include "projectguards.h"
#include "states.h"
#include "sysconfiguration.h"
#include "timetexts.h"
#include "timesbilling.h"

#include <QDebug>

#include <cmath>

namespace kl {

namespace {

enum : int {
    kStateCancelled = 2,
    kStateClosed = 3,
    kStateBilled = 5,
    kTaskStateRejected = 5,
    kEntryStateToBill = 0,
    kMsgProjectChanged = 17,
    kMsgProjectProgress = 18,
};

// Runs a one-value query with the project key as its only parameter. The null connection leaves
// the choice to KLModelFirstNumber, so this does not suit reads inside a transaction, where the
// transaction's own connection has to be handed on.
qint64 projectNumber(const QString &sql, const QString &projectNr)
{
    return KLModelFirstNumber(nullptr, sql, KLModelProjectValue(projectNr), 0);
}

// A warning question (icon "icoWarning", default No); true for Yes.
bool askWarning(void *owner, const QString &text, const QString &caption, const char16_t *dontAskAgainKey)
{
    return AskYesNoQuestion(owner, text, caption, TMsgDlgType::mtWarning, QStringLiteral("icoWarning"), mrNo,
                            QString::fromUtf16(dontAskAgainKey));
}

// The history row of a state or progress change.
bool addProgressRow(TKLADConnection *adc, const QString &projectNr, int state, int progress)
{
    // Each history row holds state and progress together, so a caller that changes one has to
    // supply the current value of the other. :now and :utcnow are named in the SQL and have no
    // entry in the value list, which fills the question marks in order.
    return KLModelExec(adc,
                       QStringLiteral("insert into projectprogress (projectprogress_nr, itemdate, user_nr, project_nr, "
                                      "state, progress, lastchange) values(?,:now,?,?,?,?,:utcnow)"),
                       {NewGuidString(), KLModelCreatorNr(), projectNr, state, progress});
}

// Runs the change of the project row (the update matching a row only when the
// value differs) and what is written with it in one transaction; true when
// the row changed and everything was written.
bool writeChange(const QString &projectNr, const QString &update, const QVariantList &values,
                 const std::function<bool(TKLADConnection *)> &alongWith)
{
    return KLModelInTransaction([&](TKLADConnection *connection) {
        // The values are bound twice, around the key: for state 3 of project P the list is 3, P,
        // 3, matching "set state = ?", "project_nr = ?" and "state <> ?". The update statement
        // must keep that order. Because && stops at the first false, alongWith runs only after a
        // row really changed, so an unchanged value leaves no history row.
        return KLModelExecRows(connection, update, QVariantList(values) << projectNr << values) > 0
               && alongWith(connection);
    });
}

void sendProjectMessage(int command, const QString &userNr, const QString &projectNr)
{
    // An unset user key simply means nobody is told, which lets callers pass an empty person in
    // charge without checking it first.
    if (KLModelRowKey(userNr))
        KLMSGSendMessage(command, userNr, projectNr, QString(), 0, QStringLiteral("projects"));
}

// The project's archive date, or "not archived" for date 0.
QVariant archiveValue(TDateTime date)
{
    // The null still carries the QDateTime type, so the parameter is bound as an empty date rather
    // than as an untyped value.
    return date == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(date.toQDateTime());
}

// Writes just this one row and does not compare with the stored date, so an already archived
// project gets the new one.
bool writeArchived(TKLADConnection *adc, const QString &projectNr, TDateTime date)
{
    return KLModelExec(adc,
                       QStringLiteral("update projects set archived = ?,LastChange = :utcnow, LastChangeBy_Nr = "
                                      ":kluser_nr   where project_nr = ? "),
                       {archiveValue(date), projectNr});
}

// ArchiveProject within its transaction.
bool archiveRows(TKLADConnection *adc, const QString &projectNr, bool followMain, const QString &mainProjectNr,
                 TDateTime date)
{
    // The project's own row is written before anything else because the count of unarchived
    // subprojects further down must no longer include it.
    if (!writeArchived(adc, projectNr, date))
        return false;
    QString mainNr = mainProjectNr;
    if (mainNr.isEmpty())
        mainNr = KLModelFirstValue(adc, QStringLiteral("select parent_project_nr from projects where project_nr = :pnr "),
                                   KLModelProjectValue(projectNr));
    // A main project is stored as its own parent, so equal keys mean this is one. The comparison
    // ignores case because the same GUID can be written with either letter case.
    if (mainNr.compare(projectNr, Qt::CaseInsensitive) == 0) {
        // The main project also matches its own parent key; without "project_nr <>
        // parent_project_nr" it would be in its own list and the recursion would not end. The keys
        // are collected into a list before the loop starts to update these rows.
        const QStringList subprojects = KLModelFirstColumn(
            adc,
            QStringLiteral("select project_nr from projects where project_nr <> parent_project_nr and "
                           "parent_project_nr = :pnr and storniert is null "),
            KLModelProjectValue(projectNr));
        bool result = true;
        // The call stands before "&& result" so that the remaining subprojects are still processed
        // after one has failed; the combined false then fails the whole transaction. Handing down
        // mainNr spares each subproject the parent lookup and leads it past this branch, so the
        // recursion is one level deep.
        for (const QString &subproject : subprojects)
            result = archiveRows(adc, subproject, followMain, mainNr, date) && result;
        return result;
    }
    // With subprojects A (already archived) and B, archiving B brings the count to 0 and the main
    // project follows. When B is un-archived with date 0, B itself is counted again, so the main
    // project stays as it is. The fallback of -1 keeps a count that yields no number from passing
    // as "none left".
    if (followMain && KLModelRowKey(mainNr)
        && KLModelFirstNumber(adc,
                              QStringLiteral("select count(*) from projects where parent_project_nr = :pnr and "
                                             "project_nr <> parent_project_nr and archived is null and storniert is "
                                             "null"),
                              KLModelProjectValue(mainNr), -1)
               == 0)
        return writeArchived(adc, mainNr, date);
    // Having no main project to update is a success, not a failure; false here would undo the row
    // already written.
    return true;
}

// A notification of the project when its switch column is 1.
bool sendNotification(void *owner, const QString &projectNr, const QString &reason, const QString &switchColumn,
                      const QString &recipientsColumn, const QString &textColumn)
{
    if (!KLModelRowKey(projectNr))
        return false;
    QString recipients;
    QString text;
    try {
        // Column names cannot be bound as parameters, so they are put into the text with arg().
        // They must remain fixed names from the code, as the two callers pass them; the project
        // key is bound.
        auto q = KLDBOpenSQLParams(QStringLiteral("select %1, %2, %3 from projects where project_nr = :pnr ")
                                       .arg(switchColumn, recipientsColumn, textColumn),
                                   KLModelProjectValue(projectNr), false, nullptr);
        if (q->IsEmpty() || q->Fields(0).AsInteger() != 1)
            return false;
        recipients = q->Fields(1).AsString();
        text = q->Fields(2).AsString();
    } catch (const std::exception &) {
        // A failed read counts as "no notification". The callers in this file have already written
        // their change, so the error must not reach them as an exception.
        return false;
    }
    const QString clientNr = KLGetClientNrFromProject(projectNr);
    // Blank recipients lead to the client only if the project has one; otherwise the status report
    // below still opens with the recipients empty. On the client path the text is handed over as
    // stored, without the project figures, and the reason is not passed on.
    if (recipients.trimmed().isEmpty() && IsGUIDSet(clientNr))
        return ShowClientEmailReport(owner, QString(), KLGetProjectnameOnly(projectNr), QString(), text, QString(),
                                     false, clientNr);
    return SendProjectStatusReport(owner, projectNr, QString(), recipients, text, reason, false);
}

// "Caption: value" and the line end.
QString reportLine(const QString &caption, const QString &value)
{
    return caption + QStringLiteral(": ") + value + QStringLiteral("\r\n");
}

} // namespace

// ---- the e-mail report dialog

KL_DEFINE_SLOT(KLEmailReportHook)

bool ShowEmailReportFor(void *owner, const QString &reportFile, const QString &recipients, const QString &subject,
                        const QString &body, bool send, const QString &contactNr, const QString &settingsSection)
{
    // The hook is read on each call, so a dialog installed or replaced later takes effect at once.
    // An empty slot falls through to the log line.
    if (const TKLEmailReport dialog = KLEmailReportHook().get())
        return dialog(owner, reportFile, recipients, subject, body, send, contactNr, settingsSection);
    qInfo().noquote() << QStringLiteral("E-Mail (ohne Desktop nicht geöffnet): ") + subject + QStringLiteral(" an ") +
                             recipients;
    return false;
}

bool ShowClientEmailReport(void *owner, const QString &reportFile, const QString &subjectSuffix,
                           const QString &recipients, const QString &body, const QString & /*furtherText*/, bool send,
                           const QString &clientNr)
{
    const QString contactNr = KLModelRowKey(clientNr) ? KLClientGetMainContact_Nr(clientNr) : QString();
    return ShowEmailReportFor(owner, reportFile, recipients, QStringLiteral("Vantrel: ") + subjectSuffix, body, send,
                              contactNr);
}

// ---- state and progress

bool ConfirmProjectStateChange(void *owner, const QString &projectNr, int state)
{
    // The questions below run from the most specific to the most general, and the first No ends
    // the method, so later counts are not even read.
    if (!KLModelRowKey(projectNr))
        return false;
    if (state == kStateBilled) {
        // An entry counts only if it is in state 0, not cancelled, and also passes the condition
        // built by KLTimesUnlinkedCondition.
        const qint64 toBill = KLModelFirstNumber(
            nullptr,
            QStringLiteral("select count(*) from times where state = :st and project_Nr = :pnr and storniert is null "
                           "and ")
                + KLTimesUnlinkedCondition(QStringLiteral("times")),
            {{QStringLiteral("st"), int(kEntryStateToBill)}, {QStringLiteral("pnr"), projectNr}}, 0);
        // Both texts go into one arg() call, which replaces all placeholders in a single pass.
        // Chained calls would also replace a "%1" that happens to be part of the project name.
        if (toBill > 0
            && !askWarning(owner,
                           QStringLiteral("Sie haben noch %1 nicht verrechnete Zeitstempel für das Projekt\r\r\"%2\"\r\r"
                                          "Wollen Sie das Projekt trotzdem auf \"abgerechnet\" setzen?")
                               .arg(QString::number(toBill), KLGetProjectnameOnly(projectNr)),
                           QStringLiteral("Nicht verrechnete Zeitstempel"), KLAskUnbilledTimestamps))
            return false;
    }
    // Any state other than closed and billed needs no confirmation, so cancelling a project, for
    // instance, asks nothing here.
    if (state != kStateClosed && state != kStateBilled)
        return true;
    const QString name = KLGetProjectnameOnly(projectNr);
    const QString stateText = KLGetProjectstateText(quint32(state), true);
    if (projectNumber(QStringLiteral("select count(*) from times where project_Nr = :pnr and storniert is null"),
                      projectNr)
            == 0
        && !AskYesNo(owner,
                     QStringLiteral("Sie haben noch gar keine Zeiten erfasst für das Projekt\r\r\"%1\"\r\rWollen Sie "
                                    "das Projekt trotzdem auf \"%2\" setzen?")
                         .arg(name, stateText),
                     QStringLiteral("Keine Zeiten erfasst"), QString::fromUtf16(KLAskNoTimestamps)))
        return false;
    // Without a loaded configuration the task check is skipped, just as with the task module
    // switched off.
    const TSysConfiguration *config = KLSysConfiguration();
    if (!config || !config->ModuleActiveTodo)
        return true;
    const qint64 openTasks = projectNumber(QStringLiteral("select count(*) from todo where istemplate <> 1 and "
                                                          "donedate is null and project_Nr = :pnr and storniert is "
                                                          "null"),
                                           projectNr);
    if (openTasks <= 0)
        return true;
    // This is the last question, so its answer is the result; every earlier No has already
    // returned.
    return AskYesNo(owner,
                    QStringLiteral("Sie haben noch %1 nicht erledigte Aufgaben für das Projekt\r\r\"%2\"\r\rWollen Sie "
                                   "das Projekt trotzdem auf \"%3\" setzen?")
                        .arg(QString::number(openTasks), name, stateText),
                    QStringLiteral("Nicht erledigte Aufgaben"), QString::fromUtf16(KLAskOpenTasks));
}

// The order matters: keys are checked and questions asked before the transaction opens, so no
// transaction waits on a dialog, and messages and mail follow only after the write has succeeded.
// A No, an unusable key, an unchanged state and a failed write all return false alike.
bool SetProjectState(void *owner, const QString &projectNr, int state, const QString &informUserNr)
{
    if (!KLModelRowKey(projectNr) || !KLModelKeysUsable({informUserNr})
        || !ConfirmProjectStateChange(owner, projectNr, state))
        return false;
    // "OR state IS null" is needed because in SQL a null compared with <> is not true; without it
    // a project that has no state yet could never be given one.
    const bool written = writeChange(
        projectNr,
        QStringLiteral("update projects set state = ?,LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr   where "
                       "project_nr = ? and (state <> ? OR state IS null)"),
        {state}, [&](TKLADConnection *adc) {
            // The progress does not change here but belongs in the history row. It is read through
            // the transaction's connection, as are the writes around it.
            const int progress = int(KLModelFirstNumber(
                adc, QStringLiteral("select progress from projects where project_nr = :pnr "),
                KLModelProjectValue(projectNr)));
            if (!addProgressRow(adc, projectNr, state, progress))
                return false;
            if (state != kStateCancelled)
                return true;
            // Tasks and reminders are both attempted and their results joined afterwards. If
            // either fails, the lambda returns false and the state change is not kept either, so a
            // cancelled project is not left with open tasks. Rows already cancelled themselves are
            // not touched.
            const bool tasks = KLModelExec(adc,
                                           QStringLiteral("update todo set taskstate = ?, lastchange = :utcnow where "
                                                          "storniert is null and project_nr = ? "),
                                           {int(kTaskStateRejected), projectNr});
            // Reminders hang on the object they belong to, so the project key is matched against
            // object_nr. They are marked as done, not deleted.
            const bool reminders = KLModelExec(adc,
                                               QStringLiteral("update reminders set date_done = :now , LastChange = "
                                                              ":utcnow where object_nr = ? and storniert is null"),
                                               {projectNr});
            return tasks && reminders;
        });
    if (!written)
        return false;
    // Sent after the transaction, so a receiver that reloads the project on this message finds the
    // new state.
    sendProjectMessage(kMsgProjectChanged, informUserNr, projectNr);
    // The result is ignored on purpose of the return value: the state is stored, and a mail dialog
    // that is cancelled does not turn that into a failure.
    SendStateChangeNotification(owner, projectNr, QString());
    return true;
}

bool SetSubprojectsState(void *owner, const QString &mainProjectNr, int state, bool informInCharge)
{
    if (!KLModelRowKey(mainProjectNr))
        return false;
    // One question covers the whole set, but SetProjectState may still ask its own questions for
    // each subproject in the loop below.
    if (!AskYesNo(owner,
                  QStringLiteral("Wollen Sie den Projektstatus der Unterprojekte ebenfalls auf\r\n\r\n\"%1\"\r\n\r\n"
                                 "setzen?")
                      .arg(KLGetProjectstateText(quint32(state), true)),
                  QStringLiteral("Projektstatus setzen"), QString::fromUtf16(KLAskSubprojectsState)))
        return false;
    // Keys and persons in charge are copied out first. The loop then updates these same rows and
    // may open dialogs, and no query should stay open over them during that time.
    QList<QPair<QString, QString>> subprojects;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, user_nr from projects where parent_project_nr = "
                                                  ":pnr and project_nr <> parent_project_nr and storniert is null"),
                                   KLModelProjectValue(mainProjectNr), false, nullptr);
        for (q->First(); !q->Eof(); q->Next())
            subprojects.append({q->Fields(0).AsString(), q->Fields(1).AsString()});
    } catch (const std::exception &) {
        return false;
    }
    bool changed = false;
    for (const auto &[projectNr, inChargeNr] : subprojects) {
        // Each subproject has its own transaction, and a No or a failure for one does not stop the
        // others or undo earlier ones. If of three subprojects one already has the state and one
        // is refused, the third alone makes the result true.
        if (SetProjectState(owner, projectNr, state, informInCharge ? inChargeNr : QString()))
            changed = true;
    }
    return changed;
}

// Works like SetProjectState but asks nothing beforehand: the row and its history are written
// together, then messages and the notification follow. An unchanged percentage returns false
// before anybody is told.
bool SetProjectProgress(void *owner, const QString &projectNr, int progress)
{
    if (!KLModelRowKey(projectNr))
        return false;
    const bool written = writeChange(
        projectNr,
        QStringLiteral("update projects set progress = ?,LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr   where "
                       "project_nr = ? and (progress <> ? OR progress IS null)"),
        {progress},
        [&](TKLADConnection *adc) { return addProgressRow(adc, projectNr, GetProjectState(projectNr), progress); });
    if (!written)
        return false;
    if (KLInternalMessagingActive()) {
        // The progress is already stored at this point, so an exception while looking up or
        // telling the two persons is swallowed and the notification below still runs.
        try {
            auto q = KLDBOpenSQLParams(QStringLiteral("select user_nr, secondincharge_nr from projects where "
                                                      "project_nr = :pnr"),
                                       KLModelProjectValue(projectNr), false, nullptr);
            if (!q->IsEmpty()) {
                // The two columns are handled separately, so a user entered in both receives both
                // messages.
                sendProjectMessage(kMsgProjectProgress, q->Fields(0).AsString(), projectNr);
                sendProjectMessage(kMsgProjectChanged, q->Fields(1).AsString(), projectNr);
            }
        } catch (const std::exception &) {
        }
    }
    SendProgressNotification(owner, projectNr, QString());
    return true;
}

// The main project key may be given to spare a lookup; when it equals projectNr, the project is
// treated as a main project and takes its subprojects along.
bool ArchiveProject(const QString &projectNr, bool followMain, const QString &mainProjectNr, TDateTime date)
{
    if (!KLModelRowKey(projectNr) || !KLModelKeysUsable({mainProjectNr}))
        return false;
    // The connection is resolved once and used for every statement of archiveRows. The count of
    // unarchived subprojects therefore sees the rows written just before it in the same
    // transaction.
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    if (!connection)
        return false;
    return KLDBRunInTransaction(*connection,
                                [&] { return archiveRows(connection, projectNr, followMain, mainProjectNr, date); });
}

// ---- notifications

bool SendProjectStatusReport(void *owner, const QString &projectNr, const QString &reportFile,
                             const QString &recipients, const QString &textTemplate, const QString &reason, bool send)
{
    if (!KLModelRowKey(projectNr))
        return false;
    // The project is read afresh, so a report sent after a state or progress change carries the
    // values just stored.
    TKLObjectProjectDB project(KLDBMainConnection());
    if (project.ReadFromDB(projectNr) != KLObjResultOk)
        return false;
    const TKLProjectData &p = project.fields;

    QString text;
    if (IsGUIDSet(p.client_nr))
        text += reportLine(QStringLiteral("Kunde"), KLGetClientname(p.client_nr));
    // The plain name stands in when KLGetProjectname gives nothing, so the line does not end up
    // without a name.
    QString name = KLGetProjectname(projectNr, false);
    if (name.isEmpty())
        name = KLGetProjectnameOnly(projectNr);
    text += reportLine(QStringLiteral("Projekt"), name) + QStringLiteral("\r\n");
    text += reportLine(QStringLiteral("Status"), KLGetProjectstateText(quint32(p.state), true)) + QStringLiteral("\r\n");
    // From here to the estimate, 0 means "not set" and leaves the line out: a progress of 75 gives
    // "Fortschritt: 75%", a progress of 0 gives no line at all.
    if (p.progress != 0)
        text += reportLine(QStringLiteral("Fortschritt"), QStringLiteral("%1%").arg(p.progress));
    if (p.datebegin != 0)
        text += reportLine(QStringLiteral("Startdatum"), DateToStr(p.datebegin));
    if (p.dateend != 0)
        text += reportLine(QStringLiteral("Enddatum"), DateToStr(p.dateend));
    if (p.minutesneeded != 0)
        text += reportLine(QStringLiteral("Benötigt"), KLMinutesToHoursText(p.minutesneeded));
    if (p.minutesestimated != 0)
        text += reportLine(QStringLiteral("Geschätzt"), KLMinutesToHoursText(p.minutesestimated));
    text += reportLine(QStringLiteral("Benutzer"), KLCurrentUserDisplayName()) + QStringLiteral("\r\n");
    if (!reason.isEmpty())
        text += reportLine(QStringLiteral("Grund"), reason);

    QString body = textTemplate;
    // The template is chosen in steps: the given text, then the user's e-mail text, then the bare
    // placeholder, which makes the body consist of the report alone.
    if (body.isEmpty() && KLConfiguration())
        body = KLConfiguration()->OutputEmailtext;
    if (body.isEmpty())
        body = QStringLiteral("%TEXT%");
    // The figures get into the mail only through the placeholder; a template without it is sent as
    // it is, without them.
    body.replace(QStringLiteral("%TEXT%"), text, Qt::CaseInsensitive);
    return ShowEmailReportFor(owner, reportFile, recipients,
                              QStringLiteral("Vantrel ") + QStringLiteral("Benachrichtigung"), body, send,
                              KLProjectGetMainContact_Nr(projectNr));
}

bool SendStateChangeNotification(void *owner, const QString &projectNr, const QString &reason)
{
    return sendNotification(owner, projectNr, reason, QStringLiteral("NotifyOnStateChange"),
                            QStringLiteral("NotifyOnStateChangeRecepients"), QStringLiteral("NotifyOnStateChangeText"));
}

bool SendProgressNotification(void *owner, const QString &projectNr, const QString &reason)
{
    return sendNotification(owner, projectNr, reason, QStringLiteral("notifyonprogress"),
                            QStringLiteral("notifyonprogressrecepients"), QStringLiteral("notifyonprogresstext"));
}

// ---- estimate

bool EstimateProjectEnd(int effortMinutes, TDateTime &endDate, TDateTime startDate)
{
    // The signed-in user is the starting value for the picker. The key is tested once more after
    // the dialog, since the query below needs a real one.
    QString userNr = KLCurrentUserNr();
    if (!ShowUserPicker(nullptr, userNr, QString(), QStringLiteral("Mitarbeiter auswählen"),
                        QStringLiteral("Bitte wählen Sie den Mitarbeiter für den Sie die Berechnung durchführen "
                                       "wollen."))
        || !KLModelRowKey(userNr))
        return false;
    // The zeros remain when no user row is found, so that case ends at the first message below
    // instead of in the calculation.
    double hoursPerDay = 0;
    int daysPerWeek = 0;
    QString employee;
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select hoursdayplan,daysweek,firstname,lastname from users where "
                                                  "user_nr = :usr "),
                                   {{QStringLiteral("usr"), userNr}}, false, nullptr);
        if (!q->IsEmpty()) {
            hoursPerDay = q->Fields(0).AsFloat();
            daysPerWeek = q->Fields(1).AsInteger();
            employee = q->Fields(2).AsString() + u' ' + q->Fields(3).AsString();
        }
    } catch (const std::exception &) {
        return false;
    }
    // Both this check and the next also protect the calculation, which divides by the hours per
    // day and by the days per week.
    if (hoursPerDay <= 0) {
        ShowMessage(QStringLiteral("Sie haben für den Mitarbeiter noch keine Planstunden eingegeben"));
        return false;
    }
    if (daysPerWeek <= 0) {
        ShowMessage(QStringLiteral("Sie haben für den Mitarbeiter noch keine Wochenarbeitstage eingegeben"));
        return false;
    }
    // Integer division drops a started hour: 2430 minutes count as 40 hours.
    const int hours = effortMinutes / 60;
    // The start day is itself a working day, hence the hour taken off: 40 hours at 8 a day and 5
    // days a week give 39 / 8 = 4.875, truncated to 4, so a Monday start ends on Friday. With 4
    // days a week the factor 1.25 stretches this to 6.09, so 6 days.
    const int days = int(std::trunc(double(hours - 1) / hoursPerDay * (5.0 / double(daysPerWeek))));
    TDateTime end = startDate + days;
    if (!AskYesNo(nullptr, QStringLiteral("Wollen Sie die Wochenenden ebenfalls mit einrechnen?"),
                  QStringLiteral("Wochenenden einrechnen"), QString::fromUtf16(KLAskEstimateWithWeekends))) {
        // The end moves while the loop runs and is compared anew each time, so weekend days
        // reached only through the shift are skipped too. From a Thursday with 4 days the end is
        // first Monday; Saturday and Sunday push it to Wednesday, leaving five working days.
        // DayOfWeek counts from Sunday = 1 to Saturday = 7.
        for (qint64 day = DayNumberOf(startDate); day <= DayNumberOf(end); ++day) {
            const int weekday = DayOfWeek(TDateTime(double(day)));
            if (weekday == 1 || weekday == 7)
                end = end + 1;
        }
    }
    // Set before the last question, so the caller's variable has changed even if the user then
    // declines; only the returned value tells whether the date was accepted.
    endDate = end;
    return AskYesNo(nullptr,
                    QStringLiteral("Das geschätzte Projektende ist der %1\r\n\r\nFolgende Eingangsdaten wurden "
                                   "berücksichtigt:\r\n\r\nProjektbeginn: %2\r\nAufwand: %3 Stunden\r\nMitarbeiter: "
                                   "%4\r\nArbeitstage pro Woche: %5\r\nVerplanbare Arbeitsstunden pro Tag: %6\r\n\r\n"
                                   "Wollen Sie dieses Datum übernehmen?")
                        .arg(DateToStr(end), DateToStr(startDate), QString::number(hours), employee,
                             QString::number(daysPerWeek), QString::number(int(hoursPerDay))),
                    QStringLiteral("Projektendeschätzung"), QString());
}

} // namespace kl
