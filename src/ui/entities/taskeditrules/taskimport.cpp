// The task import's filters, its list and its writes.

#include "taskimport.h"

#include "dbexec.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "modelsql.h"
#include "projectguards.h"
#include "rights.h"
#include "taskcells.h"
#include "tasktreetypes.h"
#include "tokens.h"

#include <QVariant>

#include <algorithm>
#include <optional>

namespace kl {

namespace {

const QString kTaskImportCaption = QStringLiteral("Aufgabenimport");
const QString kTaskImportAskKey = QStringLiteral("{45E6A206-0CA9-46C4-AB20-DDA0EC6A7116}");
const QString kTaskImportDoneKey = QStringLiteral("{FBF9F00E-3C5A-4FA3-9F05-BBFA53970779}");

// The subject column holds 128 characters.
constexpr int kTaskImportSubjectLength = 128;

// Day value 0 means unset and becomes a typed null, so the column gets NULL instead of the
// calendar date that day 0 stands for.
QVariant taskImportDate(TDateTime value)
{
    return value.days() == 0.0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(value.toQDateTime());
}

bool taskImportHasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

// The text of a failure while a row was written.
QString taskImportErrorText(const std::exception &e)
{
    // The engine error is asked for first because its message box text also needs the SQL
    // statement.
    if (const auto *db = dynamic_cast<const EDBEngineError *>(&e))
        return KLDBExecErrorBoxText(db->message(), db->sqlText());
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->message();
    return QString::fromLocal8Bit(e.what());
}

// The stored row a key names.
struct TTaskImportStoredRow {
    bool found = false;
    bool isTemplate = false;
    QString user_nr;
    QString project_nr;
    int todonumber = 0;
};

// A query that cannot be opened throws, while a missing row returns with found false. The two must
// stay apart: KLImportTasks takes found false as the order to insert.
TTaskImportStoredRow taskImportStoredRow(TKLADConnection *adc, const QString &todo_nr)
{
    TTaskImportStoredRow row;
    const auto q = KLDBOpenSQLParams(QStringLiteral("select istemplate, user_nr, project_nr, todonumber from todo "
                                                    "where todo_nr = :p_todo"),
                                     {{QStringLiteral("p_todo"), todo_nr}}, false, adc);
    if (!q || !q->Active())
        throw Exception(QStringLiteral("Die Aufgabe %1 kann nicht gelesen werden.").arg(todo_nr));
    if (q->IsEmpty())
        return row;
    q->First();
    row.found = true;
    row.isTemplate = q->Fields(0).AsInteger() != 0;
    row.user_nr = q->Fields(1).AsString();
    row.project_nr = q->Fields(2).AsString();
    // A NULL number reads as 0, which KLImportTasks takes as a row still waiting for its number.
    row.todonumber = q->Fields(3).IsNull() ? 0 : q->Fields(3).AsInteger();
    return row;
}

// Why the stored row must not be overwritten by the import; nothing when it may.
std::optional<TKLTaskImportRefusal> taskImportRefusalOf(const TTaskImportStoredRow &row)
{
    // The order of the checks decides which reason the user sees: a template in a locked project
    // is reported as a template.
    if (row.isTemplate)
        return TKLTaskImportRefusal::Template;
    // Without a current user no row counts as the user's own, so a row with an empty user_nr does
    // not match by accident.
    const bool own = IsGUIDSet(KLCurrentUserNr()) && KLSameKey(row.user_nr, KLCurrentUserNr());
    // The edit right is needed in every case; a row of another user needs the second right on top
    // of it.
    if (!taskImportHasRight(KLRightTodoEdit) || (!own && !taskImportHasRight(KLRightTodoEditOthers)))
        return TKLTaskImportRefusal::NotAllowed;
    if (IsGUIDSet(row.project_nr) && KLTodoProjectStateLocksTasks(GetProjectState(row.project_nr)))
        return TKLTaskImportRefusal::ProjectLocked;
    return std::nullopt;
}

// Called inside the transaction that stores the number, for new rows and for stored rows without
// one. With 41 as the highest number the query yields 42.
int taskImportNextNumber(TKLADConnection *adc)
{
    return int(KLModelFirstNumber(adc, QStringLiteral("select (max(todonumber)+1) as todonumber from todo"), {}, 1));
}

// The values every write sets, in the order of the statements below.
QVariantList taskImportCommonValues(const TKLTask &t, TDateTime today)
{
    // The placeholders are positional, so a change of order here must be made in both the update
    // and the insert. A task without a start date gets today as itemdate, while ToBeDoneFrom stays
    // NULL. Only the subject is cut to length.
    return {taskImportDate(t.StartDate.days() != 0.0 ? t.StartDate : today), taskImportDate(t.StartDate),
            taskImportDate(t.DueDate), taskImportDate(t.DateCompleted), t.subject.left(kTaskImportSubjectLength),
            t.body, t.TotalWork, t.PercentComplete, KLTaskImportTaskState(t.Status),
            KLTaskImportPriority(t.Importance)};
}

} // namespace

QStringList KLTaskImportStateCaptions()
{
    return {QStringLiteral("< Alle >"), QStringLiteral("Erledigt"), QStringLiteral("Offen"), QStringLiteral("Fällig")};
}

void KLTaskImportRangeDays(const TKLTaskImportFilter &filter, TDateTime today, TDateTime &from, TDateTime &till)
{
    from = filter.from;
    till = filter.till;
    // The filter's own days hold only for the user-defined range; every other range is worked out
    // relative to today.
    if (filter.range != klfdDateUserdefined)
        GetDateRangeFromFilterDate(filter.range, from, till, today);
}

void KLTaskImportCreationBounds(const TKLTaskImportFilter &filter, TDateTime today, TDateTime &after,
                                TDateTime &before)
{
    TDateTime from = 0;
    TDateTime till = 0;
    KLTaskImportRangeDays(filter, today, from, till);
    after = from.days() != 0.0 ? DateOf(from) : TDateTime(0);
    // The upper bound is the start of the day after, to be compared with "less than", so the whole
    // last day counts: till 10 March gives 11 March 0:00. A bound of 0 means open on that side.
    before = till.days() != 0.0 ? TDateTime(DateOf(till) + 1.0) : TDateTime(0);
}

bool KLTaskImportKeeps(const TKLTask &task, const TKLTaskImportFilter &filter, TDateTime today)
{
    const QString text = filter.text.trimmed();
    // The stars on both sides make the text match anywhere in the subject. Blank text filters
    // nothing.
    if (!text.isEmpty() && !MatchWildcardStr(task.subject, u'*' + text + u'*'))
        return false;
    // Done is judged by the completion date alone, not by Status or PercentComplete.
    const bool done = task.DateCompleted.days() != 0.0;
    switch (filter.state) {
    case kltisDone:
        if (!done)
            return false;
        break;
    case kltisOpen:
        if (done)
            return false;
        break;
    case kltisDue:
        // Due means not done and with a due date of today or earlier. Whole days are compared, so
        // a task due today at 18:00 is already listed in the morning.
        if (done || task.DueDate.days() == 0.0 || DateOf(task.DueDate) > DateOf(today))
            return false;
        break;
    default:
        break;
    }
    TDateTime after = 0;
    TDateTime before = 0;
    KLTaskImportCreationBounds(filter, today, after, before);
    // This exit must come before the test of the creation time: tasks without one pass as long as
    // no range is set, and drop out as soon as either bound is.
    if (after.days() == 0.0 && before.days() == 0.0)
        return true;
    const TDateTime created = task.CreationTime;
    if (created.days() == 0.0)
        return false;
    if (after.days() != 0.0 && !(created > after))
        return false;
    if (before.days() != 0.0 && !(created < before))
        return false;
    return true;
}

TKLTaskImportList KLReadTaskImportList(TKLTaskSource &source, const TKLTaskImportFilter &filter, TDateTime today)
{
    TKLTaskImportList list;
    QList<TKLTask> all;
    if (!source.ReadTasks(all, list.readError))
        return list;
    list.read = true;
    for (const TKLTask &task : std::as_const(all))
        if (KLTaskImportKeeps(task, filter, today))
            list.rows << task;
    // Newest first, tasks without a creation time at the end. The stable sort keeps the source's
    // order among equal times.
    std::stable_sort(list.rows.begin(), list.rows.end(), [](const TKLTask &a, const TKLTask &b) {
        const bool aSet = a.CreationTime.days() != 0.0;
        const bool bSet = b.CreationTime.days() != 0.0;
        if (aSet != bSet)
            return aSet;
        return a.CreationTime.days() > b.CreationTime.days();
    });
    // Only rows that passed the filter get a key; the others stay without one in the source until
    // a later import lists them.
    QList<TKLTask> keyed;
    for (TKLTask &task : list.rows) {
        if (!task.todo_nr.isEmpty())
            continue;
        // The loop variable is a reference, so the listed row gets the key as well as the copy for
        // WriteKeys, which finds the entry by its sourceIndex.
        task.todo_nr = NewGuidString();
        keyed << task;
    }
    list.newKeys = int(keyed.size());
    // A failure here leaves its message in keyError; the rows stay listed with their new keys, and
    // newKeys still counts them.
    if (!keyed.isEmpty())
        source.WriteKeys(keyed, list.keyError);
    return list;
}

// Waiting and deferred cross over: 3 becomes 4 and 4 becomes 3. An unknown status falls back to 0,
// like a task not started.
int KLTaskImportTaskState(int status)
{
    switch (status) {
    case 1:
        return 2;
    case 2:
        return 6;
    case 3:
        return 4;
    case 4:
        return 3;
    default:
        return 0;
    }
}

// The stored scale runs the other way, with the smaller number for the higher importance: high 2
// stays 2, normal 1 becomes 3, low 0 becomes 4.
int KLTaskImportPriority(int importance)
{
    if (importance == 0)
        return 4;
    if (importance == 2)
        return 2;
    return 3;
}

QString KLTaskImportRefusalText(TKLTaskImportRefusal why)
{
    switch (why) {
    case TKLTaskImportRefusal::BadKey:
        return QStringLiteral("kein gültiger Schlüssel");
    case TKLTaskImportRefusal::Template:
        return QStringLiteral("der Schlüssel gehört zu einer Aufgabenvorlage");
    case TKLTaskImportRefusal::NotAllowed:
        return QStringLiteral("keine Berechtigung, diese Aufgabe zu bearbeiten");
    case TKLTaskImportRefusal::ProjectLocked:
        return QStringLiteral("das Projekt der Aufgabe ist storniert, abgeschlossen oder abgerechnet");
    case TKLTaskImportRefusal::CreateNotAllowed:
        return QStringLiteral("keine Berechtigung, Aufgaben anzulegen");
    }
    return QString();
}

TKLTaskImportResult KLImportTasks(void *owner, const QList<TKLTask> &tasks, const QString &projectNr,
                                  const TKLTaskImportProgress &progress)
{
    TKLTaskImportResult result;
    const QString none = kNoneGuid.toString();
    const QString project = IsGUIDSet(projectNr) ? projectNr : none;
    // Until ran is set, each return leaves it false, which tells KLRunTaskImport to show no
    // result.
    if (!KLKeyUsable(project, u"Aufgabenimport", TKLKeyUse::NoneKeyToo))
        return result;
    // One check covers the run, since all new rows go into the same project; without a project
    // there is nothing to ask.
    if (IsGUIDSet(project) && !CanAddTaskToProject(owner, project, true))
        return result;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return result;
    result.ran = true;
    const TDateTime today = Today();
    const QString user = IsGUIDSet(KLCurrentUserNr()) ? KLCurrentUserNr() : none;
    const int total = int(tasks.size());
    for (int i = 0; i < total; ++i) {
        // Keys are stored in upper case: a key read in another case names the same row.
        TKLTask t = tasks.at(i);
        t.todo_nr = KLGuidKeyUpper(t.todo_nr.trimmed());
        // Called before the record is touched, with a 0-based index. Returning false stops the run
        // without undoing earlier rows.
        if (progress && !progress(i, total, t)) {
            result.cancelled = true;
            break;
        }
        const auto refuse = [&](TKLTaskImportRefusal why) { result.refused << TKLTaskImportRefused{t.subject, t.todo_nr, why}; };
        if (!KLIsGuidKeyText(t.todo_nr) || !IsGUIDSet(t.todo_nr)) {
            refuse(TKLTaskImportRefusal::BadKey);
            continue;
        }
        try {
            // The look-up, the checks, the new number and the write share one write transaction,
            // so the decision between update and insert rests on the row as seen in it.
            TKLTransaction txn(*adc, TKLTransactionBegin::Write);
            const TTaskImportStoredRow row = taskImportStoredRow(adc, t.todo_nr);
            QVariantList values = taskImportCommonValues(t, today);
            // An update leaves creator, user, project and category as stored, so projectNr counts
            // only for inserted rows.
            if (row.found) {
                if (const auto why = taskImportRefusalOf(row)) {
                    txn.rollback();
                    refuse(*why);
                    continue;
                }
                // A restored row keeps its minutes needed: they are the sum of its time entries.
                QString sql = QStringLiteral("update todo set storniert = NULL, storniertvon_nr = NULL, itemdate = ?, "
                                             "ToBeDoneFrom = ?, ToBeDoneTill = ?, DoneDate = ?, text = ?, comment = ?, "
                                             "MinutesEstimated = ?, Progress = ?, taskstate = ?, Priority = ?, "
                                             "lastchange = :utcnow");
                // A number already given is kept. Its value is appended before the key because the
                // where clause takes the last placeholder.
                if (row.todonumber == 0) {
                    sql += QStringLiteral(", todonumber = ?");
                    values << taskImportNextNumber(adc);
                }
                sql += QStringLiteral(" where todo_nr = ?");
                values << t.todo_nr;
                KLDBExecSQLParamsAdc(adc, sql, values);
                txn.commit();
                ++result.changed;
                continue;
            }
            if (!taskImportHasRight(KLRightTodoCreate)) {
                txn.rollback();
                refuse(TKLTaskImportRefusal::CreateNotAllowed);
                continue;
            }
            // These eight values follow the ten common ones and fill the 18 placeholders in column
            // order; the imported ActualWork is stored only here, on insert.
            values << t.todo_nr << taskImportDate(t.CreationTime.days() != 0.0 ? t.CreationTime : today) << user << user
                   << project << none << taskImportNextNumber(adc) << t.ActualWork;
            KLDBExecSQLParamsAdc(adc,
                                 QStringLiteral("insert into todo (itemdate, ToBeDoneFrom, ToBeDoneTill, DoneDate, text, "
                                                "comment, MinutesEstimated, Progress, taskstate, Priority, todo_nr, "
                                                "date_created, creator_nr, user_nr, project_nr, todocategory_nr, "
                                                "todonumber, MinutesNeeded, istemplate, storniert, lastchange) values "
                                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL, "
                                                ":utcnow)"),
                                 values);
            txn.commit();
            ++result.added;
        } catch (const std::exception &e) {
            // The first failure ends the run, unlike a refusal, which only skips its record. The
            // counts so far stay in the result.
            result.error = taskImportErrorText(e);
            break;
        }
    }
    return result;
}

QString KLTaskImportResultText(const TKLTaskImportResult &result)
{
    QString text = QStringLiteral("Die Datensätze wurden importiert.\r\rNeu: %1\rGeändert: %2")
                       .arg(result.added)
                       .arg(result.changed);
    if (!result.refused.isEmpty()) {
        text += QStringLiteral("\r\rNicht importiert: %1").arg(result.refused.size());
        // Both arguments go in with one call, so a subject that itself contains "%2" is not filled
        // in.
        for (const TKLTaskImportRefused &r : result.refused)
            text += QStringLiteral("\r%1 (%2)").arg(r.subject, KLTaskImportRefusalText(r.why));
    }
    return text;
}

TKLTaskImportResult KLRunTaskImport(void *owner, const QList<TKLTask> &tasks, const QString &projectNr,
                                    const TKLTaskImportProgress &progress)
{
    if (tasks.isEmpty())
        return TKLTaskImportResult();
    const QString question = QStringLiteral("Wollen Sie wirklich %1 Datensätze in die Datenbank importieren?")
                                 .arg(tasks.size());
    if (!AskYesNoQuestion(owner, question, kTaskImportCaption, TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrYes, kTaskImportAskKey))
        return TKLTaskImportResult();
    TKLTaskImportResult result = KLImportTasks(owner, tasks, projectNr, progress);
    if (!result.ran)
        return result;
    // After an error the result still follows, because the rows committed before it are in the
    // database. The same holds for a cancelled run.
    if (!result.error.isEmpty())
        ShowMessageOwner(owner, result.error, QStringLiteral("Datenbankfehler"), TMsgDlgType::mtError);
    ShowMessageOwner(owner, KLTaskImportResultText(result), kTaskImportCaption, TMsgDlgType::mtInformation,
                     QStringLiteral("icoOK"), kTaskImportDoneKey);
    return result;
}

} // namespace kl
