// The bulk changes of the time-entry list.

#include "timestampsbulk.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "kl_exceptions.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "lookups.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "pricetables.h"
#include "projectguards.h"
#include "projecttotals.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "timestampops.h"
#include "usernames.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

const QString kBulkIconInfo = QStringLiteral("icoInfo");

void bulkTell(void *owner, const QString &text, const QString &caption, TMsgDlgType type, const QString &icon,
          const QString &dontAskAgainKey = QString())
{
    ShowMessageOwner(owner, text, caption, type, icon, dontAskAgainKey);
}

void bulkInfo(void *owner, const QString &text, const QString &caption, const QString &icon,
              const QString &dontAskAgainKey = QString())
{
    bulkTell(owner, text, caption, TMsgDlgType::mtInformation, icon, dontAskAgainKey);
}

void bulkError(void *owner, const QString &text, const QString &caption)
{
    bulkTell(owner, text, caption, TMsgDlgType::mtError, QString());
}

QString bulkNoneKey() { return kNoneGuid.toString(); }

} // namespace

// Runs one step of an already open transaction so that its writes can be undone alone. False means
// the step has left nothing behind and the transaction can go on with the next one. If the
// savepoint cannot be set, the step is not run at all. An exception thrown by the step passes
// through without the rollback below, so the caller has to give up the whole transaction then.
bool KLStepUnderSavepoint(TKLADConnection *adc, const std::function<bool()> &step)
{
    if (!KLModelExec(adc, QStringLiteral("SAVEPOINT kl_bulk_step"), {}))
        return false;
    const bool done = step();
    // A failed RELEASE counts as a failed step and falls through to the rollback.
    if (done && KLModelExec(adc, QStringLiteral("RELEASE SAVEPOINT kl_bulk_step"), {}))
        return true;
    // a step that cannot be taken back would leave half of it: the whole transaction goes
    if (!KLModelExec(adc, QStringLiteral("ROLLBACK TO SAVEPOINT kl_bulk_step"), {}))
        throw Exception(QStringLiteral("ROLLBACK TO SAVEPOINT failed"));
    return false;
}

namespace {

// Keeps the list sorted and free of duplicates, which lower_bound needs on the next call. B goes
// between A and C; a second B changes nothing. So a project or task touched by many entries is
// notified once.
void bulkInsertSorted(QStringList &list, const QString &key)
{
    const auto at = std::lower_bound(list.begin(), list.end(), key);
    if (at == list.end() || *at != key)
        list.insert(at, key);
}

// The range is tested before the node is read, so a stale index or -1 is simply not a row. Nodes
// without a key are refused too, because every change here addresses its entry by times_nr.
bool bulkIsRow(const TKLTimestampNodes &nodes, int index)
{
    return index >= 0 && size_t(index) < nodes.nodes.size() && !nodes.nodes[size_t(index)].removed
           && nodes[index].nodetype == nttsTimestamp && !nodes[index].times_nr.isEmpty();
}

// The texts of the checks.
const QString kBulkRightsText = QStringLiteral(
    "Sie müssen als KLADMIN angemeldet sein um Zeitstempel anderer Mitarbeiter verschieben zu können.");
const QString kBulkArchiveText = QStringLiteral("Dieser Datensatz wurde bereits in einem Buchungsarchiv festgeschrieben "
                                            "und kann nicht mehr geändert werden.");
const QString kBulkDeleteTitle = QStringLiteral("Zeitstempel löschen");
const QString kBulkMoveTitle = QStringLiteral("Zeitstempel verschieben");
const QString kBulkCopyTitle = QStringLiteral("Zeitstempel kopieren");
const QString kBulkTaskLinkText = QStringLiteral(
    "Der Zeitstempel wurde für eine bestimmte Aufgabe eines anderen Projekts erfasst. Bitte verschieben Sie die "
    "komplette Aufgabe in das Zielprojekt um den Zeitstempel zu verschieben oder lösen die Verknüpfung des "
    "Zeitstempels mit der Aufgabe auf.");
const QString kBulkTaskLinkKey = QStringLiteral("{933837A9-5EE0-4B11-B437-46D356F448DC}");

} // namespace

// Gives date, start-end, project and, if there is one, the comment. A running entry shows nothing
// after the dash, and the short project name steps in when the full one is empty.
QString KLTimestampsEntryCaption(const TTimestampRec &rec)
{
    QString text = DateToStr(rec.itemdate) + QStringLiteral(", ") + TimeToStr(rec.FromTime) + u'-'
                   + (rec.TillTime != 0 ? TimeToStr(rec.TillTime) : QString()) + QStringLiteral(", ")
                   + (rec.fullprojectname.isEmpty() ? rec.projectname : rec.fullprojectname);
    if (!rec.nodecomment.isEmpty())
        text += QStringLiteral(", ") + rec.nodecomment;
    return text;
}

// Either sign is enough: the state of the entry itself or a link to an invoice item.
bool KLTimestampIsBilled(const TTimestampRec &rec)
{
    return rec.timestampstate == kltssIsAccounted || IsGUIDSet(rec.invoiceitem_nr);
}

bool KLTimestampIsArchived(const TTimestampRec &rec) { return IsGUIDSet(rec.bookingarchive_nr); }

// ---- the loop of one bulk change: progress window and the checks per entry

class TKLTimestampsBulk::Run {
public:
    // A window is made only from KLTimestampsBulkProgressFrom entries on and when a factory is
    // set, and the factory may still return none. In those cases m_progress stays null and step()
    // lets each entry pass, so the loops need not know whether a window exists.
    Run(TKLTimestampsBulk &bulk, int count, const QString &text) : m_bulk(bulk), m_count(count), m_text(text)
    {
        if (count >= KLTimestampsBulkProgressFrom && bulk.ProgressFactory) {
            m_progress = bulk.ProgressFactory();
            if (m_progress) {
                m_progress->SetCaption(QStringLiteral("Fortschritt"));
                m_progress->SetMax(count);
                bulk.m_result.progressShown = true;
            }
        }
    }

    // Before the entry of that number (from 1); false once the window was cancelled.
    bool step(int number)
    {
        if (!m_progress)
            return true;
        if (m_progress->Canceled()) {
            m_bulk.m_result.canceled = true;
            return false;
        }
        m_progress->SetText(m_text + QStringLiteral(" %1 / %2 ...").arg(number).arg(m_count));
        m_progress->SetPosition(number);
        // Gives the window the chance to take a click on cancel. It is seen at the next call of
        // step(), so the entry announced here is still processed.
        m_progress->ProcessMessages();
        return true;
    }

    // Another user's entry without the right: the refusal, and the run ends.
    bool rightsRefused(const TTimestampRec &rec)
    {
        if (m_bulk.mayChangeEntryOf(rec))
            return false;
        bulkInfo(m_bulk.Owner, kBulkRightsText, QStringLiteral("Rechtesystem"), QStringLiteral("icoKeys"));
        return true;
    }

    // As with the other checks of this class, true means refused and the user has been told
    // already. The caller decides whether to skip the entry or end the loop. A TillTime of 0 marks
    // the entry that is still running.
    bool runningRefused(const TTimestampRec &rec)
    {
        if (rec.TillTime != 0)
            return false;
        bulkInfo(m_bulk.Owner, QStringLiteral("Der laufende Zeitstempel kann nicht verschoben werden."),
                 QStringLiteral("HINWEIS"), kBulkIconInfo);
        return true;
    }

    // The retroactive limits of the system settings; the edit range only for a move.
    bool retroactiveRefused(const TTimestampRec &rec, bool withEditRange)
    {
        if (KLCurrentUserIsAdmin())
            return false;
        const TSysConfiguration *sc = KLSysConfiguration();
        if (!sc)
            return false;
        const TDateTime today = Today();
        // The comparison is strict: with a range of 30 days an entry dated exactly 30 days ago
        // passes and one dated 31 days ago is refused. Admins never get this far, and without a
        // system configuration nothing is limited.
        const bool manual = sc->ManualEntryRangeActive && rec.itemdate < today - double(sc->ManualEntryRange);
        const bool edit = withEditRange && sc->EditTimesRangeActive && rec.itemdate < today - double(sc->EditTimesRange);
        if (!manual && !edit)
            return false;
        // the narrower of the ranges in force
        quint32 days = sc->ManualEntryRangeActive ? sc->ManualEntryRange : sc->EditTimesRange;
        // With a manual range of 30 and an edit range of 14, an entry 20 days old is refused on a
        // move and the message names 14 days. On a copy the edit range is not looked at, so the
        // same entry passes.
        if (withEditRange && sc->ManualEntryRangeActive && sc->EditTimesRangeActive)
            days = std::min(sc->ManualEntryRange, sc->EditTimesRange);
        bulkInfo(m_bulk.Owner, QStringLiteral("Zeiten können nur %1 Tage rückwirkend bearbeitet werden.").arg(days),
                 QStringLiteral("Bearbeitung gesperrt"), QStringLiteral("icoShield"));
        return true;
    }

    // Move and copy skip just the archived entry after this message, whereas the change of
    // location ends its loop.
    bool archiveRefused(const TTimestampRec &rec)
    {
        if (!KLTimestampIsArchived(rec))
            return false;
        bulkInfo(m_bulk.Owner, kBulkArchiveText, QStringLiteral("Buchungsarchiv"), kBulkIconInfo);
        return true;
    }

    // With project assignments on (several users): the user must be assigned to the project.
    bool assignmentRefused(const QString &user_nr, const QString &project_nr)
    {
        const TSysConfiguration *sc = KLSysConfiguration();
        if (!sc || !sc->UseProjectAssignments || KLIsSingleUser())
            return false;
        // One assignment that is not cancelled is enough. A move asks for the entry's own user and
        // the target project; a copy asks for the target user and the entry's project.
        if (KLModelFirstNumber(nullptr,
                               QStringLiteral("select count(*) from userprojects where project_nr = :pnr and "
                                              "user_nr = :unr and storniert is null"),
                               {{QStringLiteral("pnr"), project_nr}, {QStringLiteral("unr"), user_nr}}, 0)
            > 0)
            return false;
        bulkInfo(m_bulk.Owner, QStringLiteral("Ein oder mehrere Mitarbeiter sind nicht dem Zielprojekt zugeordnet."),
                 QStringLiteral("Keine Mitarbeiterzuordnung"), kBulkIconInfo,
                 QStringLiteral("{74246A28-7C7A-4A0E-AB7A-288E1B4D9F43}"));
        return true;
    }

    // Billed entries are left as they are; they are named together at the end.
    bool billedKept(const TTimestampRec &rec)
    {
        // This check has a side effect: it collects the caption for the closing message. Its place
        // in the callers' condition chains therefore matters, since an entry refused by an earlier
        // check is not listed as billed.
        if (!KLTimestampIsBilled(rec))
            return false;
        m_billed << KLTimestampsEntryCaption(rec);
        return true;
    }

    // To be called once, after the loop. It stays silent when no billed entry was met, so callers
    // need not test for that.
    void reportBilled(const QString &text, const QString &caption)
    {
        if (!m_billed.isEmpty())
            bulkInfo(m_bulk.Owner, text + QStringLiteral("\r\r") + m_billed.join(QStringLiteral("\r")), caption,
                     kBulkIconInfo);
    }

private:
    // Run writes progressShown and canceled straight into the result of the bulk object. The
    // methods must therefore reset m_result before they build a Run; a reset afterwards would lose
    // both flags.
    TKLTimestampsBulk &m_bulk;
    int m_count;
    QString m_text;
    std::unique_ptr<TKLProgressWindow> m_progress;
    QStringList m_billed;
};

// ---- the bulk changes

TKLTimestampsBulk::TKLTimestampsBulk(TKLTimestampNodes &nodes, std::vector<int> selected, int focused)
    : m_nodes(nodes), m_selected(std::move(selected)), m_focused(focused)
{
}

TKLTimestampsBulk::~TKLTimestampsBulk() = default;

// Filters the selection anew at each call, so indexes that have become removed rows, and nodes
// that are not time entries, drop out. The order of the selection is kept.
std::vector<int> TKLTimestampsBulk::SelectedRows() const
{
    std::vector<int> rows;
    for (int index : m_selected)
        if (bulkIsRow(m_nodes, index))
            rows.push_back(index);
    return rows;
}

// The focused row wins even if it is not part of the selection; otherwise the first usable
// selected row counts. The result is empty when there is neither.
QString TKLTimestampsBulk::SelectedTimes_Nr() const
{
    if (bulkIsRow(m_nodes, m_focused))
        return m_nodes[m_focused].times_nr;
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? QString() : m_nodes[rows.front()].times_nr;
}

// One's own entries need no right at all. Deleting does not use this check but asks for a separate
// right, see DeleteByNr.
bool TKLTimestampsBulk::mayChangeEntryOf(const TTimestampRec &rec) const
{
    return rec.user_nr == KLCurrentUserNr() || KLIsAdminUser()
           || KLHasRight(QString::fromUtf16(KLRightEditTimestampsOfOthers));
}

void TKLTimestampsBulk::rememberProject(const QString &project_nr)
{
    if (IsGUIDSet(project_nr))
        bulkInsertSorted(m_result.projects, project_nr);
}

void TKLTimestampsBulk::rememberTask(const QString &todo_nr)
{
    if (IsGUIDSet(todo_nr))
        bulkInsertSorted(m_result.tasks, todo_nr);
}

// Either a full reread or single keys: with full set the key list is left empty, so the same row
// is not named for a second reread.
void TKLTimestampsBulk::finishRereads(bool full, const QStringList &keys)
{
    m_result.fullReread = full;
    m_result.rereads = full ? QStringList() : keys;
}

bool TKLTimestampsBulk::DeleteSelected(bool ask) { return DeleteByNr(SelectedTimes_Nr(), ask); }

// times_nr opens the run: it must name a node of the list that is not archived. The rows that are
// then deleted come from the selection. Each entry is deleted on its own, so a failure or a locked
// entry does not undo the deletions before it; m_result.changed tells which ones really went.
bool TKLTimestampsBulk::DeleteByNr(const QString &times_nr, bool ask)
{
    m_result = TKLTimestampsBulkResult();
    if (times_nr.isEmpty())
        return false;
    const int focusedRow = m_nodes.findByNr(times_nr);
    if (focusedRow < 0)
        return false;
    const QString archiveText = QStringLiteral("Zeitstempel im Buchungsarchiv können nicht gelöscht werden.");
    if (KLTimestampIsArchived(m_nodes[focusedRow])) {
        bulkInfo(Owner, archiveText, kBulkDeleteTitle, kBulkIconInfo);
        return false;
    }
    const std::vector<int> rows = SelectedRows();
    const int count = int(rows.size());
    const QString question = count == 1
                                 ? QStringLiteral("Wollen Sie den Zeitstempel wirklich löschen?")
                                 : QStringLiteral("Wollen Sie die %1 Zeitstempel wirklich löschen?").arg(count);
    if (ask
        && !AskYesNoQuestion(Owner, question, kBulkDeleteTitle, TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"),
                             mrYes))
        return false;

    Run run(*this, count, QStringLiteral("Lösche Zeitstempel"));
    // Asked once before the loop, as the answer is the same for each entry. Without the right,
    // other users' entries are passed over without a message.
    const bool othersAllowed = KLHasRight(QString::fromUtf16(KLRightDeleteTimestampsOfOthers));
    bool allDeleted = true;
    bool anyChosen = false;
    int next = -1;
    int number = 0;
    for (int index : rows) {
        if (!run.step(++number))
            break;
        const TTimestampRec rec = m_nodes[index];
        if (rec.user_nr != KLCurrentUserNr() && !othersAllowed)
            continue;
        anyChosen = true;
        if (KLTimestampIsArchived(rec)) {
            bulkInfo(Owner, archiveText, kBulkDeleteTitle, kBulkIconInfo);
            allDeleted = false;
            continue;
        }
        // The running entry is ended, not deleted; billed entries are locked.
        if (rec.TillTime == 0 || run.billedKept(rec)) {
            allDeleted = false;
            continue;
        }
        const int parent = m_nodes.parentOf(index);
        const std::vector<int> &siblings = m_nodes.childrenOf(parent);
        const auto at = std::find(siblings.begin(), siblings.end(), index);
        // Set anew for each entry, so the last one handled decides where the focus goes. It is -1
        // when that entry is its parent's last child.
        next = (at != siblings.end() && at + 1 != siblings.end()) ? *(at + 1) : -1;
        if (DeleteByNrInDB(rec.times_nr, rec.project_nr, rec.MinutesNeeded, rec.user_nr, rec.todo_nr)) {
            m_result.changed << rec.times_nr;
            rememberProject(rec.project_nr);
            rememberTask(rec.todo_nr);
        } else {
            allDeleted = false;
        }
    }
    run.reportBilled(QStringLiteral("Bereits verrechnete Zeitstempel können nicht gelöscht werden."), kBulkDeleteTitle);

    // the next sibling of the last deleted entry, else the last node of the list
    if (next < 0 || m_result.changed.contains(m_nodes[next].times_nr)) {
        // Also reached when the next sibling was itself deleted in this run, as happens when the
        // rows were selected from bottom to top. The tree is walked backwards to the last node
        // that still exists; nodes without a key, which this method cannot delete, qualify as
        // well. With nothing left, focusNode is -1.
        const std::vector<int> order = m_nodes.treeOrder();
        next = -1;
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (!m_result.changed.contains(m_nodes[*it].times_nr) || m_nodes[*it].times_nr.isEmpty()) {
                next = *it;
                break;
            }
    }
    m_result.focusNode = next;
    // The notifications wait until the loop is over, so that listeners see the finished state and
    // each project is reported once however many of its entries went.
    for (const QString &key : std::as_const(m_result.changed))
        KLItemChanged(klitTimestamp, klicsDelete, key);
    for (const QString &project : std::as_const(m_result.projects))
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project);
    KLItemChanged(klitStatus, klicsRereadItem, QString());
    return anyChosen && allDeleted && !m_result.changed.isEmpty();
}

bool TKLTimestampsBulk::DeleteByNrInDB(const QString &times_nr, const QString &project_nr, int MinutesNeeded,
                                       const QString &user_nr, const QString &todo_nr)
{
    return DeleteTimestamp(times_nr, project_nr, todo_nr, user_nr, MinutesNeeded, false);
}

bool TKLTimestampsBulk::AddMinutes(TKLADConnection *adc, const QString &project_nr, const QString &todo_nr,
                                   const QString &user_nr, int minutes)
{
    return AddMinutesToTotals(project_nr, todo_nr, user_nr, minutes, adc);
}

// Moves one entry and its minutes; it must run inside a transaction or savepoint of the caller.
// False can come after some of the writes have been made, so the caller has to roll back then. The
// record itself is not changed here, because the move may still be undone.
bool TKLTimestampsBulk::MoveEntryInDB(TKLADConnection *adc, const TTimestampRec &rec, bool unlinkTask,
                                      const QString &project_nr, const QString &todo_nr)
{
    // All keys are tested before the first write, so an unusable one cannot stop the step halfway.
    if (!KLIsGuidKeyText(rec.times_nr) || !KLModelKeysUsable({rec.project_nr, rec.todo_nr, rec.user_nr}))
        return false;
    QString oldTask = rec.todo_nr;
    if (unlinkTask) {
        if (KLModelExecRows(adc,
                            QStringLiteral("update times set LastChange = :utcnow , Todo_Nr = ? , "
                                           "LastChangeBy_Nr = :kluser_nr where times_nr = ? "),
                            {bulkNoneKey(), rec.times_nr})
            != 1)
            return false;
        // The old task loses its minutes here. Setting oldTask to none afterwards keeps the totals
        // call below from taking them off the same task a second time.
        if (rec.MinutesNeeded != 0 && !SubtractTaskMinutes(oldTask, rec.MinutesNeeded, adc))
            return false;
        oldTask = bulkNoneKey();
    }
    // Exactly one row must be hit. An entry that was cancelled in the database meanwhile matches
    // none, and the step fails before the totals of the two projects are touched.
    if (KLModelExecRows(adc,
                        QStringLiteral("update times set project_nr = ?, LastChange = :utcnow , Todo_Nr = ? , "
                                       "LastChangeBy_Nr = :kluser_nr where times_nr = ? and storniert is null"),
                        {project_nr, todo_nr, rec.times_nr})
        != 1)
        return false;
    // An entry of 90 minutes books -90 on the old project and task and +90 on the new ones, both
    // for the entry's own user. If the first call fails, the second is not made.
    return AddMinutes(adc, rec.project_nr, oldTask, rec.user_nr, -rec.MinutesNeeded)
           && AddMinutes(adc, project_nr, todo_nr, rec.user_nr, rec.MinutesNeeded);
}

// Works in three stages: check and ask for each selected entry, write the accepted ones in a
// transaction, then update the records in memory and notify. Entries that could not be moved are
// reported in a message and do not change the return value; true only says that the run took
// place, and m_result.changed names the entries moved.
bool TKLTimestampsBulk::MoveSelectedNodesToAnotherProject(const QString &project_nr, const QString &todo_nr,
                                                          TKLProjectRefreshMode RefreshProjects)
{
    m_result = TKLTimestampsBulkResult();
    if (project_nr.isEmpty() || !KLIsGuidKeyText(project_nr))
        return false;
    const QString task = todo_nr.isEmpty() ? bulkNoneKey() : todo_nr;
    if (!KLIsGuidKeyText(task))
        return false;
    if (!CanBookTimeOnProject(Owner, project_nr, true))
        return false;
    // The target is remembered up front, the source projects and tasks only once their entries
    // have really moved. So the target is notified even when no entry moved.
    rememberProject(project_nr);
    rememberTask(task);

    // The checks and questions of every entry come first: none is asked
    // while the transaction is open.
    struct TPlannedMove {
        int index;
        bool unlink;
    };
    // Keeps the sum of minutes in step with the list of accepted entries. With entries of 60 and
    // 90 minutes planned, the estimate check for a third one of 30 is made with 180.
    struct {
        std::vector<TPlannedMove> entries;
        int minutes = 0;
        void add(int index, bool unlink, int m)
        {
            entries.push_back({index, unlink});
            minutes += m;
        }
    } planned;
    const std::vector<int> rows = SelectedRows();
    Run run(*this, int(rows.size()), QStringLiteral("Verschiebe Zeitstempel"));
    int number = 0;
    for (int index : rows) {
        // Leaving this loop early, here or at the rights check, keeps what has been planned so
        // far: those entries are still moved below.
        if (!run.step(++number))
            break;
        const TTimestampRec rec = m_nodes[index];
        if (run.rightsRefused(rec))
            break;
        if (run.runningRefused(rec) || run.retroactiveRefused(rec, true) || run.archiveRefused(rec)
            || run.billedKept(rec) || run.assignmentRefused(rec.user_nr, project_nr))
            continue;
        // the minutes the entries before this one bring to the target count too
        if (!CheckProjectEstimate(Owner, project_nr, planned.minutes + rec.MinutesNeeded, true))
            continue;
        // An entry of another project's task: unlinked from it, or left where it is.
        bool unlink = false;
        // Within the same project no question is needed: the entry just changes its task, and
        // MoveEntryInDB takes the minutes off the old one together with the project's.
        if (IsGUIDSet(rec.todo_nr) && rec.project_nr != project_nr) {
            if (!AskYesNo(Owner, kBulkTaskLinkText + QStringLiteral("\r\rWollen Sie die Aufgabenverknüpfung jetzt auflösen?"),
                          QStringLiteral("Aufgabenverknüpfung vorhanden"), kBulkTaskLinkKey)) {
                bulkInfo(Owner, kBulkTaskLinkText, QStringLiteral("Aufgabenverknüpfung vorhanden"), kBulkIconInfo, kBulkTaskLinkKey);
                continue;
            }
            unlink = true;
        }
        planned.add(index, unlink, rec.MinutesNeeded);
    }

    // The writes, after every question, in one transaction. Each entry's step
    // (its update and both totals) stands or falls as a whole: when one
    // fails, the transaction goes back and runs again without it, each step
    // then under a savepoint of its own.
    QStringList failed;
    if (!planned.entries.empty()) {
        TKLADConnection *adc = KLDBConnectionOrMain(nullptr);
        std::vector<bool> moved(planned.entries.size(), false);
        std::vector<bool> stepFailed(planned.entries.size(), false);
        // Returns false at the first failure of the plain run and leaves the transaction
        // uncommitted. stepFailed outlives the call, so the second run passes over the entry that
        // failed. With A, B and C where B fails, the first run is undone as a whole; the second
        // moves A and C and commits. Further failures in the second run cost only their own entry.
        const auto runSteps = [&](bool underSavepoints) {
            TKLTransaction txn(*adc, TKLTransactionBegin::Write);
            for (size_t i = 0; i < planned.entries.size(); ++i) {
                if (stepFailed[i])
                    continue;
                const TPlannedMove &m = planned.entries[i];
                const auto step = [&] { return MoveEntryInDB(adc, m_nodes[m.index], m.unlink, project_nr, task); };
                moved[i] = underSavepoints ? KLStepUnderSavepoint(adc, step) : step();
                if (!moved[i]) {
                    stepFailed[i] = true;
                    if (!underSavepoints)
                        return false;   // the transaction goes back
                }
            }
            txn.commit();
            return true;
        };
        try {
            if (!runSteps(false)) {
                // The steps before the failure had reported success, but their writes went back
                // with the transaction, so their flags have to be cleared before the second run.
                moved.assign(moved.size(), false);
                runSteps(true);
            }
        } catch (const std::exception &) {
            // An exception leaves no committed move behind, so each planned entry is reported as
            // failed, including those whose step had succeeded.
            moved.assign(moved.size(), false);
            stepFailed.assign(stepFailed.size(), true);
        }
        for (size_t i = 0; i < planned.entries.size(); ++i)
            if (stepFailed[i])
                failed << KLTimestampsEntryCaption(m_nodes[planned.entries[i].index]);
        for (size_t i = 0; i < planned.entries.size(); ++i) {
            // The records in memory change only here, after the commit. Until then MoveEntryInDB
            // needs the old project and task in them, for both runs. For the same reason the old
            // keys are remembered before they are overwritten.
            TTimestampRec &rec = m_nodes[planned.entries[i].index];
            if (!moved[i])
                continue;
            m_result.changed << rec.times_nr;
            rememberProject(rec.project_nr);
            rememberTask(rec.todo_nr);
            rec.project_nr = project_nr;
            rec.todo_nr = task;
        }
    }
    if (!failed.isEmpty())
        bulkError(Owner,
                  (failed.size() == 1 ? QStringLiteral("Der Zeitstempel konnte nicht verschoben werden:\r\r")
                                      : QStringLiteral("Die Zeitstempel konnten nicht verschoben werden:\r\r"))
                      + failed.join(QStringLiteral("\r")),
                  kBulkMoveTitle);
    run.reportBilled(QStringLiteral("Bereits verrechnete Zeitstempel können nicht verschoben werden."), kBulkMoveTitle);
    // Single keys are given only when exactly one row was selected; otherwise the list is to be
    // reread in full.
    finishRereads(rows.size() != 1, m_result.changed);
    for (const QString &t : std::as_const(m_result.tasks))
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, t);
    // The tasks above are notified in any case; RefreshProjects only governs the projects.
    if (RefreshProjects != prmNone)
        for (const QString &p : std::as_const(m_result.projects))
            KLItemChanged(klitProject, klicsUpdateAndKeepSelection, p);
    return true;
}

bool TKLTimestampsBulk::MoveSelectedNodesToAnotherLocation(const QString &location)
{
    m_result = TKLTimestampsBulkResult();
    if (location.isEmpty())
        return false;
    const std::vector<int> rows = SelectedRows();
    Run run(*this, int(rows.size()), QStringLiteral("Verschiebe Zeitstempel"));
    int number = 0;
    for (int index : rows) {
        if (!run.step(++number))
            break;
        // A reference, unlike the copies taken in the other loops, because the new location is
        // written back into the node once the database has accepted it.
        TTimestampRec &rec = m_nodes[index];
        if (run.rightsRefused(rec) || run.archiveRefused(rec))
            break;
        if (SetTimestampLocation(rec.times_nr, location, true)) {
            rec.location = location;
            m_result.changed << rec.times_nr;
        }
    }
    finishRereads(rows.size() != 1, m_result.changed);
    return true;
}

// Copies entry by entry, each in a transaction of its own, so a failure costs only that entry and
// the copies before it stay. The originals are left as they are: created holds the keys of the new
// entries, changed those of the entries they were copied from.
bool TKLTimestampsBulk::CopySelectedNodesToAnotherUser(const QString &user_nr, TKLProjectRefreshMode RefreshProjects)
{
    m_result = TKLTimestampsBulkResult();
    if (user_nr.isEmpty() || !KLIsGuidKeyText(user_nr))
        return false;
    const std::vector<int> rows = SelectedRows();
    const QString username = KLGetUsername(user_nr);
    if (!AskYesNo(Owner,
                  QStringLiteral("%1 Zeitstempel zu Mitarbeiter \"%2\" kopieren?").arg(rows.size()).arg(username),
                  kBulkCopyTitle, QStringLiteral("{4EC8259D-2A47-423C-9B42-B829AB70591B}")))
        return false;
    const bool otherTarget = user_nr != KLCurrentUserNr();
    Run run(*this, int(rows.size()),
            QStringLiteral("Kopiere Zeitstempel zu Mitarbeiter \"%1\"").arg(username));
    int number = 0;
    for (int index : rows) {
        if (!run.step(++number))
            break;
        const TTimestampRec rec = m_nodes[index];
        // The check concerns the owner of the source entry, and it is left out when users copy
        // entries to themselves.
        if (otherTarget && run.rightsRefused(rec))
            break;
        if (run.runningRefused(rec) || run.retroactiveRefused(rec, false) || run.archiveRefused(rec)
            || run.assignmentRefused(user_nr, rec.project_nr))
            continue;
        if (!CanBookTimeOnProject(Owner, rec.project_nr, true))
            continue;
        if (rec.user_nr == user_nr)
            continue;
        QString newKey;
        const bool copied = KLModelInTransaction(
            [&](TKLADConnection *) { return CopyTimestampToUser(rec.times_nr, user_nr, newKey); });
        // Both conditions are needed: the call must succeed and must also have delivered the key
        // of the new entry, which the reread below relies on.
        if (!copied || !IsGUIDSet(newKey)) {
            bulkError(Owner,
                      QStringLiteral("Der Zeitstempel konnte nicht kopiert werden:\r\r%1")
                          .arg(KLTimestampsEntryCaption(rec)),
                      kBulkCopyTitle);
            continue;
        }
        m_result.created << newKey;
        m_result.changed << rec.times_nr;
        rememberProject(rec.project_nr);
        rememberTask(rec.todo_nr);
    }
    // From 10 selected rows on the list is reread in full; below that only the new entries are, as
    // the originals have not changed.
    finishRereads(rows.size() >= 10, m_result.created);
    for (const QString &t : std::as_const(m_result.tasks)) {
        // The totals are recalculated before the notification, so that whoever rereads the task on
        // it gets the new minutes. The projects below follow the same order.
        RecalcTaskMinutes(t);
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, t);
    }
    if (RefreshProjects != prmNone)
        for (const QString &p : std::as_const(m_result.projects)) {
            RecalcProjectMinutes(p);
            KLItemChanged(klitProject, klicsUpdateAndKeepSelection, p);
        }
    return true;
}

// Common frame of the setters below: it resets the result, asks for the edit right once and passes
// over archived entries and those of others the user may not change, without a message. The
// callback must write to the database first and return true only if that worked, since its answer
// decides whether the entry counts as changed.
int TKLTimestampsBulk::setOnSelected(const std::function<bool(TTimestampRec &rec)> &set)
{
    m_result = TKLTimestampsBulkResult();
    if (!KLHasRight(QString::fromUtf16(KLRightEditTimestamp)))
        return 0;
    for (int index : SelectedRows()) {
        TTimestampRec &rec = m_nodes[index];
        if (mayChangeEntryOf(rec) && !KLTimestampIsArchived(rec) && set(rec))
            m_result.changed << rec.times_nr;
    }
    return int(m_result.changed.size());
}

int TKLTimestampsBulk::SetLocationOfSelected(const QString &location)
{
    return setOnSelected([&](TTimestampRec &rec) {
        if (!SetTimestampLocation(rec.times_nr, location, false))
            return false;
        rec.location = location;
        return true;
    });
}

int TKLTimestampsBulk::SetPricegroupOfSelected(const QString &pricegroup_nr)
{
    const int changed = setOnSelected([&](TTimestampRec &rec) {
        // Only entries that take their price from a price table can have a price group; the others
        // are left out and not counted.
        if ((rec.GetPriceFrom != gpmPricetable && rec.GetPriceFrom != gpmPricetablePricePerDay)
            || !SetTimestampPricegroup(rec.times_nr, pricegroup_nr, false))
            return false;
        rec.Pricegroup_nr = pricegroup_nr;
        // An entry without a price table of its own gets the project's, because the rate lookup
        // below needs both the table and the group.
        if (!IsGUIDSet(rec.Pricetable_id_nr))
            GetPricetableNrOfProject(rec.project_nr, true, rec.Pricetable_id_nr);
        int billingUnit = 0;
        int lcid = 0;
        Currency perUnit = 0;
        QString name;
        if (GetPricegroupRateInfo(rec.Pricetable_id_nr, pricegroup_nr, billingUnit, name, lcid, perUnit,
                                  rec.FromTime)) {
            rec.Pricegroupname = name;
            rec.BillingUnit = billingUnit;
            rec.PricePerBillingUnitExtern.value = perUnit;
            rec.currency_lcid = lcid;
            // Dividing as double keeps parts of a unit: 90 minutes at a unit of 60 and a rate of
            // 1000 give 1.5 * 1000 = 1500, where whole numbers would give 1000. The test for a
            // positive unit also prevents a division by zero.
            if (rec.timestampstate != kltssDontAccount && billingUnit > 0)
                rec.PriceExtern.value = qint64(std::llround(double(rec.MinutesNeeded) / billingUnit * double(perUnit)));
        } else if (IsGUIDSet(pricegroup_nr)) {
            GetPricegroupName(pricegroup_nr, true, rec.Pricegroupname);
            rec.PricetabledayFactor = 1;
        } else {
            rec.Pricegroupname = QStringLiteral("< ohne Preisgruppe >");
            rec.PricetabledayFactor = 1;
        }
        return true;
    });
    // Sent after the loop, when all selected entries carry their new price group.
    for (const QString &key : std::as_const(m_result.changed))
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, key);
    return changed;
}

int TKLTimestampsBulk::SetActivityOfSelected(const QString &activity_nr)
{
    return setOnSelected([&](TTimestampRec &rec) {
        if (!SetTimestampActivity(rec.times_nr, activity_nr, false))
            return false;
        // An empty argument removes the activity; the record then holds the none key.
        rec.Activity_nr = activity_nr.isEmpty() ? bulkNoneKey() : activity_nr;
        TKLActivityRec activity;
        // Shortcut, name and colour are copies kept in the record for display, so they have to
        // follow the key. They are replaced only if the activity is found.
        if (KLGetActivity(rec.Activity_nr, activity)) {
            rec.Activityshortcut = activity.shortcut;
            rec.Activityname = activity.activityname;
            rec.Activitycolor = activity.color;
        }
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, rec.times_nr);
        return true;
    });
}

} // namespace kl
