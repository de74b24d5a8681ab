// The running time entry: start, pause, stop and the queries of it.

#include "runningentry.h"

#include "configuration.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_misc.h"
#include "klinteraction.h"
#include "klitemchanged.h"
#include "klrunningentry.h"
#include "kltransaction.h"
#include "kluserparams.h"
#include "minutesneeded.h"
#include "modelsql.h"
#include "objectnames.h"
#include "pricetables.h"
#include "projectguards.h"
#include "projectops.h"
#include "rights.h"
#include "sysconfiguration.h"
#include "taskstates.h"
#include "timestampops.h"
#include "timestampsplit.h"
#include "timetexts.h"
#include "userstatus.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace kl {

namespace {

// Cap for the minutes of one entry, and ten times this value bounds the number prompts. The stop
// applies it only once an entry is longer than kWeekMinutes: 12000 minutes raise the message and
// stay 12000, 40000 become 32000.
constexpr int kMaxMinutes = 32000;
constexpr int kWeekMinutes = 10080;
constexpr int kProjectStateBilled = 5;
constexpr int kTaskStateInProgress = 2;
// Goes into times.state when an entry starts on a project whose accountmode is 0; with another
// account mode the entry starts with state 0.
constexpr int kStateDontAccount = 1;
// The price group of a new database that every user may book on.
constexpr char16_t kDefaultPricegroup[] = u"{09A384F6-B273-4D18-A575-C65984B09EB3}";
const QString kQuestionCaption = QStringLiteral("Eingabeprüfung");

bool hasRight(const char16_t *right) { return KLHasRight(QString::fromUtf16(right)); }
// Both tests must hold before a key is used in a statement here. Places that also accept the none
// key, such as the client pick in moveQuickStartProject, test only KLIsGuidKeyText.
bool keyUsable(const QString &key) { return IsGUIDSet(key) && KLIsGuidKeyText(key); }
// Text of the none key, which the insert in StartTimestamp stores for a missing task, activity,
// work area or work process, so that those columns hold a key and not null.
QString noneKey() { return kNoneGuid.toString(); }
QString currentUser() { return KLCurrentUserNr(); }
// An empty user key stands for the signed-in user. Callers use this to choose between the running
// entry kept in memory (own user) and the times table (other users).
bool isCurrentUser(const QString &userNr) { return userNr.isEmpty() || userNr == currentUser(); }

// Gives the installed configuration, or a default object that lives as long as the program when
// none is installed, so callers may read settings without a null test. It looks the pointer up on
// each call, so a configuration installed later is picked up.
TConfiguration &config()
{
    static TConfiguration fallback(false);
    TConfiguration *c = KLConfiguration();
    return c ? *c : fallback;
}
// Same fallback as config(), for the system-wide settings.
TSysConfiguration &sysConfig()
{
    static TSysConfiguration fallback;
    TSysConfiguration *c = KLSysConfiguration();
    return c ? *c : fallback;
}

// Shows a message through the current interaction. A non-empty `key` is handed on as the
// notification's dontAskAgainKey. The callers here ignore the answer, since the message only
// explains a decision already taken.
int info(void *owner, const QString &caption, const QString &text, const QString &icon = QStringLiteral("icoInfo"),
         const QString &key = QString(), TMsgDlgType type = TMsgDlgType::mtInformation)
{
    TNotification n;
    n.owner = owner;
    n.caption = caption;
    n.text = text;
    n.icon = icon;
    n.type = type;
    n.dontAskAgainKey = key;
    return CurrentInteraction()->message(n);
}

// Yes is the default answer, and any result other than mrYes, closing the dialog included, counts
// as no.
bool askYes(void *owner, const QString &caption, const QString &text, const QString &key)
{
    TNotification n;
    n.owner = owner;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtConfirmation;
    n.buttons = {mrYes, mrNo};
    n.defaultResult = mrYes;
    n.dontAskAgainKey = key;
    return CurrentInteraction()->message(n) == mrYes;
}

// A question with its own buttons (clock icon): the i-th caption answers
// 100 + i; the default answer is given as that index, -1 for closing.
TNotification choiceQuestion(void *owner, const QString &caption, const QString &text, const QStringList &captions,
                             int defaultIndex)
{
    TNotification n;
    n.owner = owner;
    n.caption = caption;
    n.icon = QStringLiteral("icoClock");
    n.type = TMsgDlgType::mtConfirmation;
    n.text = text;
    n.buttonCaptions = captions;
    // The list is emptied first so that only the numbered codes remain: three captions give the
    // answers 100, 101 and 102. Callers compare with these numbers, so reordering the captions
    // changes what an answer does.
    n.buttons.clear();
    for (int i = 0; i < captions.size(); ++i)
        n.buttons << 100 + i;
    // With default index 2 the default answer is 102. With -1 it is mrCancel, which lies outside
    // the numbered choices and so falls into the callers' branch for closing.
    n.defaultResult = defaultIndex < 0 ? int(mrCancel) : 100 + defaultIndex;
    return n;
}

// The project picker for the signed-in user, preset with the project.
TKLProjectPick projectPick(void *owner, const QString &caption, const QString &prompt, const QString &projectNr,
                           int mode = 128)
{
    TKLProjectPick pick;
    pick.owner = owner;
    pick.caption = caption;
    pick.prompt = prompt;
    pick.projectNr = projectNr;
    pick.userNr = currentUser();
    pick.mode = mode;
    return pick;
}

// The whole minutes between two moments cut to the minute.
int minutesBetween(TDateTime from, TDateTime till)
{
    // TDateTime counts in days, so the difference times 1440 gives minutes; rounding to the
    // nearest whole number absorbs the floating point error. Seconds are dropped on both sides
    // first: 10:00:59 to 10:02:01 counts as 10:00 to 10:02, which is 2. The result is negative
    // when `from` lies after `till`.
    return int(std::llround((double(KLTruncateSeconds(till)) - double(KLTruncateSeconds(from))) * 1440.0));
}
// Minutes become a fraction of a day: 90 minutes add 0.0625. A negative number moves the time
// back, which the retroactive start and the rounding with a kept end rely on.
TDateTime addMinutes(TDateTime value, int minutes) { return TDateTime(double(value) + minutes / 1440.0); }
QVariant sqlTime(TDateTime value) { return value.toQDateTime(); }
QString timeText(TDateTime value) { return QDateTime(value.toQDateTime()).toString(QStringLiteral("dd.MM.yyyy hh:mm")); }

// The fields of the project that steer start and stop.
struct TProjectRow {
    // Stays false for an unusable key, a failed query or a missing row. The other fields then hold
    // their zero defaults, which look like a real open project, so callers must test this first.
    bool found = false;
    QString name;
    bool hasTimeAccount = false;
    bool archived = false;
    int state = 0;
    int accountmode = 0;
    int getpricefrom = 0;
    int fulltimestampmode = 0;
    int threshold = 0;
    int billingunit = 0;
    bool flatrate = false;
    int progressmode = 0;
    QString parentNr;
    int historyMode = 0;
    int timestampMode = 0;
    QString historyText;
    QString timestampText;
};

// Project history and time-entry modes: 6 takes the user's setting.
constexpr int kModeUser = 6;
// Modes 1 and 3 open a dialog at the start, 2 and 3 at the stop; 4 and 5 write the project's
// preset text without asking. Mode 0 matches none of them, so nothing is written or shown.
constexpr int kDialogOnStart = 1, kDialogOnStop = 2, kDialogOnStartStop = 3, kTextOnStart = 4, kTextOnStop = 5;

// Reads the project once for a whole start or stop, so the decisions made from the result rest on
// the same state of the row. The user's own history and time-entry modes are filled in here, which
// spares startTexts and stopDialogs from knowing about kModeUser.
TProjectRow readProject(const QString &projectNr)
{
    TProjectRow p;
    if (!keyUsable(projectNr))
        return p;
    // The fields are read below by position, so a column added or moved in this list needs the
    // indexes 0 to 14 changed with it.
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select timeaccount,archived,state,accountmode,getpricefrom,fulltimestampmode,"
                       "fulltimestampthreshold,billingunit,flatrateprice,progressmode,parent_project_nr,"
                       "addhistorymode,addtimestampmode,addhistorytext,addtimestamptext "
                       "from projects where project_nr = :pnr"),
        {{QStringLiteral("pnr"), projectNr}}, false);
    if (!q || q->IsEmpty())
        return p;
    // A null column reads as 0, which in the mode fields means that nothing is to be done.
    auto number = [&q](int i) { return q->Fields(i).IsNull() ? 0 : q->Fields(i).AsInteger(); };
    p.found = true;
    p.hasTimeAccount = number(0) != 0;
    // Both null and a zero date mean that the project is not archived.
    p.archived = !q->Fields(1).IsNull() && double(q->Fields(1).AsDateTime()) != 0.0;
    p.state = number(2);
    p.accountmode = number(3);
    p.getpricefrom = number(4);
    p.fulltimestampmode = number(5);
    p.threshold = number(6);
    p.billingunit = number(7);
    p.flatrate = !q->Fields(8).IsNull() && q->Fields(8).AsFloat() != 0.0;
    p.progressmode = number(9);
    p.parentNr = q->Fields(10).AsString();
    p.historyMode = number(11);
    p.timestampMode = number(12);
    p.historyText = q->Fields(13).AsString();
    p.timestampText = q->Fields(14).AsString();
    // Replaced after the row is read, so that the later comparisons see the user's choice and not
    // the placeholder 6.
    if (p.historyMode == kModeUser)
        p.historyMode = int(config().AddHistoryMode);
    if (p.timestampMode == kModeUser)
        p.timestampMode = int(config().AddTimestampMode);
    p.name = KLGetProjectname(projectNr);
    return p;
}

// States 0, 1 and 100 to 109 are open: 1 and 105 pass, 2 and 110 do not. StartTimestamp applies
// this to the project of a task.
bool isOpenState(int state) { return state < 2 || (state >= 100 && state <= 109); }

// Marks the start in progress for the lifetime of the object.
class StartInProgress {
public:
    // While the flag is set, KLBLProjectStopImpl leaves out its closing status announcement,
    // because StartTimestamp makes its own broadcast once the switch is complete. Setting and
    // clearing it in an object covers every return out of the start. The flag is not counted, so
    // objects of this class must not be nested.
    StartInProgress() { KLRunningEntry().ProjectStartInProgress = true; }
    ~StartInProgress() { KLRunningEntry().ProjectStartInProgress = false; }
};

// The running row of the user in the database; empty when none.
QString runningRowOf(const QString &userNr)
{
    // A running row is one with a start, no end and no cancellation mark. StartTimestamp uses the
    // result to decide between a new row and the one already open.
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select times_nr from times where user_nr = :u and tilltime is null and "
                                            "storniert is null and fromtime is not null"),
                             {{QStringLiteral("u"), userNr}});
}

// Asks the minutes to go back until the moment lies after the running entry's
// start and not in the future; false for cancel.
bool askRetroactiveStart(void *owner, const QString &userNr, TDateTime &startTime)
{
    QString running = KLRunningEntry().ActiveTimes_nr;
    if (running.isEmpty())
        running = runningRowOf(userNr);
    // Zero means that no running start is known; the lower bound in the loop is then skipped.
    TDateTime runningStart = 0;
    if (keyUsable(running)) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select fromtime from times where times_nr = :t"),
                                   {{QStringLiteral("t"), running}}, false);
        if (q && !q->IsEmpty() && !q->Fields(0).IsNull())
            runningStart = q->Fields(0).AsDateTime();
    }
    const TDateTime since = config().ReminderNoProjectRunningSince;
    // Proposes the time since which no project has been running. The proposal is 0 when that
    // moment was not recorded or lies ahead of the clock.
    int minutes = double(since) == 0.0 ? 0 : std::max(0, minutesBetween(since, Now()));
    TNumberQuery query;
    query.caption = QStringLiteral("Projekt rückwirkend starten");
    query.prompt = QStringLiteral("Vor wieviel Minuten");
    query.minimum = -kMaxMinutes * 10;
    query.maximum = kMaxMinutes * 10;
    // Leaves only by cancel or by an accepted time. `minutes` keeps what the user typed, so after
    // a rejected value the prompt comes back with it, and `startTime` is written only on success.
    for (;;) {
        if (!CurrentInteraction()->inputNumber(query, minutes))
            return false;
        // The sign does not matter: with a start of 10:00 both 15 and -15 give 09:45. The prompt's
        // negative minimum exists for the same reason.
        const TDateTime candidate = addMinutes(startTime, -std::abs(minutes));
        // Going back can still end in the future when the caller passed a start time that lies
        // ahead.
        if (double(candidate) > double(Now())) {
            info(owner, kQuestionCaption,
                 QStringLiteral("Sie können hier keinen Zeitpunkt eintragen der in der Zukunft liegt."),
                 QStringLiteral("icoHint"));
            continue;
        }
        // The tolerance of 1e-9 days, under a tenth of a millisecond, makes a candidate equal to
        // the running start count as equal despite floating point error. An entry closed at its
        // own start would have no minutes.
        if (double(runningStart) != 0.0 && double(candidate) <= double(runningStart) + 1e-9) {
            info(owner, kQuestionCaption,
                 QStringLiteral("Sie können hier keine Zeit wählen die vor/gleich dem Startzeitpunkt des laufenden "
                                "Zeitstempels (%1) liegt.")
                     .arg(timeText(runningStart)),
                 QStringLiteral("icoHint"));
            continue;
        }
        startTime = candidate;
        return true;
    }
}

// Sent with an empty key, since it concerns the status as a whole and not one row.
void announceStatus() { KLItemChanged(klitStatus, klicsRereadItem, QString()); }

// Whether the signed-in user's running project is an interruption: the status
// read marked it so, or it is the project of the telephone call in progress.
bool runsAsInterruption(const QString &projectNr)
{
    // Must come first: an unset key could otherwise equal an InterruptProject_nr that is empty as
    // well, and no project at all would count as an interruption.
    if (!IsGUIDSet(projectNr))
        return false;
    const TKLUserStatusData &status = ActiveUserStatus();
    if (status.activeproject_nr == projectNr && status.ActiveProjectIsInterrupt)
        return true;
    return projectNr == KLRunningEntry().InterruptProject_nr;
}

// Replaces the whole comment and does not append to it. The broadcast goes out only after a
// successful write, so views do not reread for nothing.
void writeComment(const QString &timesNr, const QString &comment)
{
    if (KLModelExec(nullptr, QStringLiteral("update times set comment = ? where times_nr = ?"), {comment, timesNr}))
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr);
}

// The text of the task, kept for the alerts and comments of the running entry.
QString runningTaskText(const QString &todoNr)
{
    if (!keyUsable(todoNr))
        return QString();
    // The assignment below goes through this reference into the shared running entry state, from
    // where stopAlert later takes the task text. With an unusable key the function has already
    // returned and the stored text is left as it was.
    QString &text = KLRunningEntry().ActiveTodoText;
    text = KLModelFirstValue(nullptr, QStringLiteral("select text from todo where todo_nr = :t"),
                             {{QStringLiteral("t"), todoNr}});
    return text;
}

// The history entry, comment and dialogs of the project at the start.
void startTexts(void *owner, const TProjectRow &p, const QString &projectNr, const QString &todoNr,
                const QString &timesNr, const QString &comment)
{
    // The project's preset text wins; without one the text of the task is used, and when both are
    // empty no history entry is made.
    if (p.historyMode == kTextOnStart) {
        QString text = p.historyText;
        if (text.isEmpty())
            text = runningTaskText(todoNr);
        if (!text.isEmpty())
            AddHistoryEntry(projectNr, text, false, Now(), timesNr);
    }
    // At most one of the three sources is written, in this order: the comment passed to the start,
    // the project's preset text, the text of the task. They exclude each other because
    // writeComment overwrites.
    if (!comment.isEmpty())
        writeComment(timesNr, comment);
    else if (p.timestampMode == kTextOnStart && !p.timestampText.isEmpty())
        writeComment(timesNr, p.timestampText);
    else if (IsGUIDSet(todoNr) && config().TodoWriteToTimestampCommentOnStart) {
        const QString text = runningTaskText(todoNr);
        if (!text.isEmpty())
            writeComment(timesNr, text);
    }
    // The dialogs come after the texts are stored, so they work on a row that already has its
    // comment. Modes 1 and 3 are the ones that open them at the start.
    if ((p.historyMode == kDialogOnStart || p.historyMode == kDialogOnStartStop) && hasRight(KLRightHistoryAdd))
        CurrentInteraction()->editHistoryEntry(owner, projectNr, timesNr, p.historyText, acpStart);
    // A comment passed to the start has answered the question already, so this dialog is then left
    // out.
    if ((p.timestampMode == kDialogOnStart || p.timestampMode == kDialogOnStartStop) && comment.isEmpty()
        && hasRight(KLRightEditTimestamp))
        CurrentInteraction()->editTimeEntry(owner, timesNr, p.timestampText);
}

// The history entry, comment and dialogs of the project at the stop; a dialog
// moves the end to the moment it closed (unless the end is kept).
void stopDialogs(void *owner, const TProjectRow &p, const QString &projectNr, const QString &timesNr,
                 const QString &comment, TDateTime &endTime, bool keepEnd)
{
    // Without the right to add history the whole block is skipped, the fixed text included, and
    // the end stays as it was.
    if (p.historyMode != 0 && hasRight(KLRightHistoryAdd)) {
        if (p.historyMode == kDialogOnStop || p.historyMode == kDialogOnStartStop)
            CurrentInteraction()->editHistoryEntry(owner, projectNr, timesNr, p.historyText, acpStop);
        else if (p.historyMode == kTextOnStop && !p.historyText.isEmpty())
            AddHistoryEntry(projectNr, p.historyText, false, Now(), timesNr);
        // A zero end means "not decided yet". It is left at zero, and KLBLProjectStopImpl sets it
        // to the current time once these dialogs are closed. A kept end must not move, because the
        // following entry begins exactly there.
        if (double(endTime) != 0.0 && !keepEnd)
            endTime = Now();
    }
    // A given comment takes precedence over both the preset text and the dialog.
    if (!comment.isEmpty()) {
        writeComment(timesNr, comment);
    } else if (p.timestampMode == kTextOnStop && !p.timestampText.isEmpty()) {
        writeComment(timesNr, p.timestampText);
    } else if (p.timestampMode == kDialogOnStop || p.timestampMode == kDialogOnStartStop) {
        CurrentInteraction()->editTimeEntry(owner, timesNr, p.timestampText);
        if (double(endTime) != 0.0 && !keepEnd)
            endTime = Now();
        // Sent here because the dialog may have changed the row; writeComment does this itself in
        // the other branches.
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr);
    }
    if (config().ProgressReminder && p.progressmode == 1)
        CurrentInteraction()->checkProjectProgress(owner, projectNr);
}

} // namespace

// Looks at the project and, if its own flag is not set, at its direct parent, but no further up.
// Only the value 1 counts. An unusable key gives false, so callers have to check the key
// themselves.
bool IsProjectTasksOnly(void *owner, const QString &projectNr, bool showMessage)
{
    if (!keyUsable(projectNr))
        return false;
    const QString sql = QStringLiteral("select tasksonly from projects where project_nr = :p");
    bool only = KLModelFirstNumber(nullptr, sql, {{QStringLiteral("p"), projectNr}}, 0) == 1;
    if (!only) {
        const QString parent = KLModelFirstValue(
            nullptr, QStringLiteral("select parent_project_nr from projects where project_nr = :p"),
            {{QStringLiteral("p"), projectNr}});
        // The comparison with the project itself spares a second query for a row that names itself
        // as its parent.
        if (keyUsable(parent) && parent != projectNr)
            only = KLModelFirstNumber(nullptr, sql, {{QStringLiteral("p"), parent}}, 0) == 1;
    }
    if (only && showMessage)
        info(owner, QStringLiteral("Zeiten nur über Aufgaben buchen"),
             QStringLiteral("Bei diesem Projekt können die Zeiten nur auf Aufgaben gebucht werden!"));
    return only;
}

// Works in three stages: checks that may refuse the start, closing the running entry of the
// signed-in user, then creating the row and filling in its optional fields. The refusals stand
// before the stop, so a project that cannot be started does not end the current one. True means
// that the entry runs and klitProjectStarted was sent.
bool StartTimestamp(void *owner, const QString &projectNr, const QString &todoNr, const QString &userNr,
                    bool askRetroactive, const QString &comment, TDateTime startTime, bool noCtrlRetroactive,
                    const QString &activityNr, const QString &pricegroupNr, const QString &location,
                    const QString &workareaNr, const QString &workprocessNr)
{
    if (!KLDBMainConnection())
        return false;
    // One of the two rights is enough, whether or not a task is given.
    if (!hasRight(KLRightProjectStart) && !hasRight(KLRightTaskStart))
        return false;
    // Runs over all keys before the first statement. StartTimestampSimple passes most of them
    // empty, so passing this test does not mean that a key is set; keyUsable is asked again where
    // one is required.
    if (!KLModelKeysUsable({projectNr, todoNr, userNr, activityNr, pricegroupNr, workareaNr, workprocessNr}))
        return false;
    const bool withTask = IsGUIDSet(todoNr);
    QString project = projectNr;
    // The project of the task replaces the one passed in, so an entry cannot combine a task with a
    // foreign project. A cancelled or missing task yields an empty key and the start ends at the
    // next test.
    if (withTask)
        project = KLModelFirstValue(nullptr,
                                    QStringLiteral("select project_nr from todo where todo_nr = :t and storniert is "
                                                   "null"),
                                    {{QStringLiteral("t"), todoNr}});
    if (!keyUsable(project))
        return false;
    const QString user = userNr.isEmpty() ? currentUser() : userNr;
    if (!keyUsable(user))
        return false;
    TKLRunningEntry &running = KLRunningEntry();
    bool started = false;
    {
        StartInProgress inProgress;
        // The checks run in a lambda called on the spot, so that each return inside it reaches the
        // common ending below, after the start mark has been cleared. A plain return from the
        // function would skip the note and the broadcast there.
        started = [&]() -> bool {
            // The estimate is checked whatever the setting says, because the call stands on the
            // left; the setting only decides whether an exceeded estimate refuses the start.
            if (IsProjectEstimateExceeded(owner, project, true, true)
                && sysConfig().ProjectsNoStartOnEstimationExceeded)
                return false;
            const TProjectRow p = readProject(project);
            if (!p.found) {
                ShowMessage(QStringLiteral("Can not read Project from DB: Error 1"));
                return false;
            }
            if (!p.hasTimeAccount) {
                info(owner, QStringLiteral("Kein Zeitkonto"),
                     QStringLiteral("Das Projekt \"%1\" wurde nicht als Zeitkonto freigeschaltet").arg(p.name),
                     QStringLiteral("icoInfo"), QString::fromUtf16(KLAskNoTimeAccount));
                return false;
            }
            if (p.archived) {
                info(owner, QStringLiteral("Projekt archiviert"),
                     QStringLiteral("Das Projekt \"%1\" wurde bereits archiviert und kann nicht mehr gestartet "
                                    "werden.")
                         .arg(p.name));
                return false;
            }
            if (p.state == kProjectStateBilled) {
                info(owner, QStringLiteral("Projekt abgerechnet"),
                     QStringLiteral("Das Projekt \"%1\" wurde bereits abgerechnet und kann nicht mehr gestartet "
                                    "werden.")
                         .arg(p.name));
                return false;
            }
            if (!CanBookTimeInProjectState(owner, p.state, false)) {
                info(owner, QStringLiteral("Falscher Projektstatus"),
                     QStringLiteral("Sie können nur Projekte aktivieren die sich im Status \"Läuft\" oder \"Pause\" "
                                    "befinden."));
                return false;
            }
            // Skipped for a single user installation. The assignment is looked up for the user the
            // entry is made for, who need not be the one signed in, and a cancelled assignment
            // does not count.
            if (sysConfig().UseProjectAssignments && !KLIsSingleUser()
                && KLModelFirstNumber(nullptr,
                                      QStringLiteral("select count(*) as anzahl from userprojects where user_nr = :u "
                                                     "and project_nr = :p and storniert is null"),
                                      {{QStringLiteral("u"), user}, {QStringLiteral("p"), project}}, 0)
                       == 0) {
                info(owner, QStringLiteral("Projekt nicht zugewiesen"),
                     QStringLiteral("Sie können für dieses Projekt \"%1\" keine Zeiten erfassen, da es Ihnen nicht "
                                    "zugewiesen wurde.")
                         .arg(p.name));
                return false;
            }
            // A start with a task satisfies the rule by itself. The called function shows the
            // explanation, so there is no message here.
            if (!withTask && IsProjectTasksOnly(owner, project, true))
                return false;

            if (withTask) {
                auto q = KLDBOpenSQLParams(
                    QStringLiteral("select donedate,taskstate,minutesestimated,todo_nr from todo where todo_nr = :t"),
                    {{QStringLiteral("t"), todoNr}}, false);
                if (!q || q->IsEmpty())
                    return false;
                if (!q->Fields(0).IsNull() && double(q->Fields(0).AsDateTime()) != 0.0) {
                    info(owner, QStringLiteral("Aufgabe bereits erledigt"),
                         QStringLiteral("Diese Aufgabe ist bereits abgeschlossen und kann nicht gestartet werden."),
                         QStringLiteral("icoInfo"), QString::fromUtf16(KLAskTaskAlreadyDone));
                    return false;
                }
                const int taskState = q->Fields(1).IsNull() ? 0 : q->Fields(1).AsInteger();
                const int estimate = q->Fields(2).IsNull() ? 0 : q->Fields(2).AsInteger();
                // Moves a task that is not yet in progress to state 2. States outside this list, 2
                // itself among them, are left alone.
                if (taskState == 0 || taskState == 1 || taskState == 3 || taskState == 4 || taskState == 11)
                    SetTodoTaskstate(todoNr, kTaskStateInProgress, QString(), true);
                // The state is read afresh and not taken from `p`, which was read before
                // SetTodoTaskstate ran.
                if (!isOpenState(GetProjectState(project))) {
                    info(owner, QStringLiteral("Falscher Projektstatus"),
                         QStringLiteral("Die Aufgabe kann nicht gestartet werden, da der Projektstatus nicht auf "
                                        "\"Aktiv\" steht."),
                         QStringLiteral("icoInfo"), QString::fromUtf16(KLAskTaskProjectState));
                    return false;
                }
                // A null estimate was turned into 0 above, so it asks too. Cancelling or entering
                // 0 leaves the estimate open and the start goes on.
                if (estimate == 0 && config().TodoAskForEstimation) {
                    TNumberQuery query;
                    query.caption = QStringLiteral("Zeitschätzung für Aufgabe");
                    query.prompt = QStringLiteral("Zeit");
                    query.maximum = kMaxMinutes * 10;
                    int minutes = 0;
                    if (CurrentInteraction()->inputNumber(query, minutes) && minutes > 0)
                        KLModelExec(nullptr, QStringLiteral("update todo set minutesestimated = ? where todo_nr = ?"),
                                    {minutes, todoNr});
                }
            }

            // The day the start action happens on: the entry's day even when
            // a retroactive start reaches into the day before.
            const TDateTime today = DateOf(Now());
            // A start time given by the caller is used unchanged; otherwise the current minute is
            // taken, so 10:00:59 starts at 10:00.
            TDateTime start = double(startTime) != 0.0 ? startTime : KLTruncateSeconds(Now());
            bool retroactive = false;
            // The key state is asked only when the caller allows this shortcut. Callers that start
            // on their own can switch it off, so that a Ctrl key held for another reason opens no
            // prompt.
            const bool ctrlRetro = !noCtrlRetroactive && CurrentDesktopHost()->isCtrlOnlyDown()
                                   && config().StartProjectsInPast;
            if (askRetroactive || ctrlRetro) {
                // Without the right the user gets a warning and the start continues as an ordinary
                // one, at the time chosen above.
                if (!hasRight(KLRightStartProjectsInPast)) {
                    info(owner, QStringLiteral("Rechtesystem"),
                         QStringLiteral("Sie haben nicht das Recht ein Projekt rückwirkend zu starten."),
                         QStringLiteral("icoShield"), QString(), TMsgDlgType::mtWarning);
                } else {
                    // Cancelling gives up the whole start. Nothing has been stopped at this point,
                    // so the running entry simply goes on.
                    if (!askRetroactiveStart(owner, user, start))
                        return false;
                    retroactive = true;
                }
            }

            const QString pauseProject = config().ActionStartProjectOnPause;
            const QString stopProject = config().ActionStartProjectOnStop;
            // Remembers the project to return to after a pause or an interruption. The pause
            // project, the stop project and interruptions are left out, since returning to one of
            // them would lead the user back to the detour and not to the work.
            if (IsGUIDSet(running.ActiveProject_nr) && running.ActiveProject_nr != stopProject
                && running.ActiveProject_nr != pauseProject && !runsAsInterruption(running.ActiveProject_nr)) {
                running.LastActiveProject_nr = running.ActiveProject_nr;
                if (IsGUIDSet(running.ActiveTodo_nr))
                    running.LastActiveTodo_nr = running.ActiveTodo_nr;
            }
            if (IsGUIDSet(running.ActiveProject_nr) && isCurrentUser(user)) {
                // A copy, because the stop may write to the end it receives while `start` is still
                // needed for the new row.
                TDateTime end = start;
                // Ends the old entry where the new one begins. The first true suppresses follow-up
                // starts, which would compete with this one; the second marks the switch, so the
                // stop project is not questioned. For a retroactive start the end is kept, as the
                // current time would overlap the new entry.
                KLBLProjectStopImpl(owner, end, user, true, true, QString(), retroactive);
            }

            QString entryComment = comment;
            // Pause and stop projects are started as a side effect of another action, so the user
            // is not asked for a comment there. Cancelling the prompt starts without a comment and
            // does not refuse the start.
            if (config().ProjectAlwaysAskForComment && entryComment.isEmpty() && project != pauseProject
                && project != stopProject) {
                TTextQuery query;
                query.owner = owner;
                query.caption = QStringLiteral("Projektstart mit Kommentar");
                query.label = QStringLiteral("Kommentar");
                if (!CurrentInteraction()->inputText(query, entryComment))
                    entryComment.clear();
            }

            // If a row of the user is still open, it is kept and receives only the updates below;
            // a new one is inserted only when there is none, so this start adds no second running
            // row.
            QString timesNr = runningRowOf(user);
            const bool newRow = timesNr.isEmpty();
            if (newRow) {
                timesNr = NewGuidString();
                // The row starts with 0 minutes and no end, which is what marks it as running. The
                // named :utcnow takes no place in the value list: eleven question marks face
                // eleven values, and a new column has to keep that balance.
                if (!KLModelExec(nullptr,
                                 QStringLiteral("insert into times (times_nr, fromtime, minutesneeded, project_nr, "
                                                "user_nr, itemdate, lastchange, manualentry, state, todo_nr, "
                                                "creator_nr, activity_nr, workarea_nr, workprocess_nr) values "
                                                "(?, ?, 0, ?, ?, ?, :utcnow, 0, ?, ?, ?, ?, ?, ?)"),
                                 {timesNr, sqlTime(start), project, user, sqlTime(today),
                                  p.accountmode == 0 ? kStateDontAccount : 0, withTask ? todoNr : noneKey(), user,
                                  noneKey(), noneKey(), noneKey()}))
                    return false;
                // timeactivated marks the assignment as running; the stop sets it back to null.
                // This is done only for a new row.
                if (sysConfig().UseProjectAssignments
                    && !KLModelExec(nullptr,
                                    QStringLiteral("update userprojects set LastStarted = ?,timeactivated = ?,"
                                                   "lastchange = :utcnow where project_nr = ? and user_nr = ?"),
                                    {sqlTime(start), sqlTime(start), project, user}))
                    return false;
            }
            // The last task is written only together with a last project, since it has no meaning
            // alone. The empty QVariants of string type below are written as null.
            const bool hasLast = IsGUIDSet(running.LastActiveProject_nr);
            KLModelExec(nullptr,
                        QStringLiteral("update users set activeproject_nr = ?, activetodo_nr = ?, "
                                       "lastactiveproject_nr = ?, lastactivetodo_nr = ? where user_nr = ?"),
                        {project, withTask ? QVariant(todoNr) : QVariant(QMetaType::fromType<QString>()),
                         hasLast ? QVariant(running.LastActiveProject_nr) : QVariant(QMetaType::fromType<QString>()),
                         hasLast && IsGUIDSet(running.LastActiveTodo_nr) ? QVariant(running.LastActiveTodo_nr)
                                                                           : QVariant(QMetaType::fromType<QString>()),
                         user});
            // The price group comes from the first usable source: the argument, the user's
            // assignment to the project, the user, and finally the default group. So the entry
            // always leaves this block with a usable group key to store.
            if (sysConfig().ModuleActivePricetables) {
                QString group = pricegroupNr;
                if (!keyUsable(group))
                    group = KLModelFirstValue(nullptr,
                                              QStringLiteral("select pricegroup_nr from userprojects where user_nr = :u "
                                                             "and project_nr = :p"),
                                              {{QStringLiteral("u"), user}, {QStringLiteral("p"), project}});
                if (!keyUsable(group))
                    group = KLModelFirstValue(nullptr,
                                              QStringLiteral("select pricegroup_nr from users where user_nr = :u"),
                                              {{QStringLiteral("u"), user}});
                if (!keyUsable(group))
                    group = QString::fromUtf16(kDefaultPricegroup);
                KLModelExec(nullptr, QStringLiteral("update times set pricegroup_nr = ? where times_nr = ?"),
                            {group, timesNr});
            }
            // A given activity wins over the default of the signed-in user. If neither is usable,
            // a new row keeps the none key from the insert.
            const QString activity = IsGUIDSet(activityNr) ? activityNr : KLCurrentUser().defaultActivityNr;
            if (keyUsable(activity))
                KLModelExec(nullptr, QStringLiteral("update times set activity_nr = ? where times_nr = ?"),
                            {activity, timesNr});
            if (keyUsable(workareaNr))
                KLModelExec(nullptr, QStringLiteral("update times set workarea_nr = ? where times_nr = ?"),
                            {workareaNr, timesNr});
            if (keyUsable(workprocessNr))
                KLModelExec(nullptr, QStringLiteral("update times set workprocess_nr = ? where times_nr = ?"),
                            {workprocessNr, timesNr});
            if (!location.isEmpty())
                KLModelExec(nullptr, QStringLiteral("update times set location = ? where times_nr = ?"),
                            {location, timesNr});
            // The standard-time name of the system's zone is stored, also while daylight saving
            // time is in force.
            KLModelExec(nullptr, QStringLiteral("update times set timezonebias = 0,timezonename = ? where times_nr = ?"),
                        {QTimeZone::systemTimeZone().displayName(QTimeZone::StandardTime), timesNr});

            // Set before the broadcasts below, because a view that reacts to them may ask
            // IsActiveProject or IsActiveTask and has to get the new entry. A start for another
            // user leaves these fields alone.
            if (isCurrentUser(user)) {
                running.ActiveProject_nr = project;
                running.ActiveTimes_nr = timesNr;
                running.ActiveTodo_nr = withTask ? todoNr : QString();
            }
            KLItemChanged(klitTimestamp, klicsNew, timesNr);
            if (withTask)
                KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, todoNr);
            if (config().UseBalloonHint && project != pauseProject && project != stopProject) {
                QString text = QStringLiteral("Projekt gestartet \"%1\"").arg(p.name);
                if (!running.ActiveTodoText.isEmpty())
                    text += QStringLiteral("\r\rAufgabe: ") + running.ActiveTodoText;
                TKLDesktopAlert alert;
                alert.message = text;
                alert.hideAfterMs = 5000;
                CurrentInteraction()->alert(alert);
            }
            // Comes last because its dialogs and comments need the stored row. The entry is
            // already running while a dialog is open, so the time spent in it counts.
            startTexts(owner, p, project, withTask ? todoNr : QString(), timesNr, entryComment);
            return true;
        }();
    }
    // Done after a refused start too, as the previous entry may have been closed before the
    // refusal.
    KLNoteRunningEntryChange();
    // On failure the status is announced instead: a stop made during this start kept silent about
    // it because of the start mark, and views would go on showing the old entry.
    if (started)
        KLItemChanged(klitProjectStarted, klicsUpdateAndSelect, project);
    else
        announceStatus();
    return started;
}

// Shortcut without activity, price group, location, work area and work process; the Ctrl shortcut
// for a retroactive start stays on.
bool StartTimestampSimple(void *owner, const QString &projectNr, const QString &todoNr, const QString &userNr,
                          bool askRetroactive, const QString &comment, TDateTime startTime)
{
    return StartTimestamp(owner, projectNr, todoNr, userNr, askRetroactive, comment, startTime, false, QString(),
                          QString(), QString(), QString(), QString());
}

QString GetRunningProject_nr(const QString &userNr)
{
    // The signed-in user's key comes from memory, without a query. For other users the open row in
    // the database decides, and without one the result is empty.
    if (isCurrentUser(userNr))
        return KLRunningEntry().ActiveProject_nr;
    if (!keyUsable(userNr))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select project_nr from times where fromtime is not null and tilltime is "
                                            "null and storniert is null and user_nr = :u"),
                             {{QStringLiteral("u"), userNr}});
}

QString GetRunningTodo_nr(const QString &userNr)
{
    // Same split as in GetRunningProject_nr: memory for the signed-in user, the open row for
    // others.
    if (isCurrentUser(userNr))
        return KLRunningEntry().ActiveTodo_nr;
    if (!keyUsable(userNr))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select todo_nr from times where fromtime is not null and tilltime is "
                                            "null and storniert is null and user_nr = :u"),
                             {{QStringLiteral("u"), userNr}});
}

QString GetRunningTimes_nr(const QString &userNr)
{
    if (!isCurrentUser(userNr))
        return keyUsable(userNr) ? runningRowOf(userNr) : QString();
    // For the signed-in user the key in memory is not simply returned; the open row of the active
    // project is looked up. An entry that was closed elsewhere in the meantime therefore gives an
    // empty key.
    const QString project = KLRunningEntry().ActiveProject_nr;
    if (!keyUsable(project))
        return QString();
    return KLModelFirstValue(nullptr,
                             QStringLiteral("select times_nr from times where project_nr = :p and fromtime is not "
                                            "null and tilltime is null and storniert is null and user_nr = :u"),
                             {{QStringLiteral("p"), project}, {QStringLiteral("u"), currentUser()}});
}

bool IsActiveTimestamp(const QString &timesNr)
{
    // The first test keeps an empty key from matching an empty field while nothing is running. The
    // two functions below guard themselves in the same way.
    return IsGUIDSet(timesNr) && timesNr == KLRunningEntry().ActiveTimes_nr;
}
bool IsActiveProject(const QString &projectNr)
{
    return IsGUIDSet(projectNr) && projectNr == KLRunningEntry().ActiveProject_nr;
}
bool IsActiveTask(const QString &todoNr) { return IsGUIDSet(todoNr) && todoNr == KLRunningEntry().ActiveTodo_nr; }

namespace {

constexpr char16_t kPauseGrownKey[] = u"{DE13EA7B-D316-42DC-BABF-11B31518A600}";

// Ends the pause and adds its minutes.
bool addPause(const QString &timesNr, int minutes)
{
    // Adding the minutes and clearing pausedsince happen in one statement, so a pause cannot be
    // counted twice or be lost between two writes. coalesce lets the first pause start from null,
    // and 0 minutes just resumes the entry.
    return KLModelExec(nullptr,
                       QStringLiteral("update times set minutespause = coalesce(minutespause,0) + ?, "
                                      "pausedsince = null where times_nr = ?"),
                       {minutes, timesNr});
}

// The reminder after an automatic pause: strike the pause, move it as a time
// entry to another project, or accept it (the default); closing changes nothing.
bool resumeWithMenu(void *owner, const QString &timesNr, TDateTime pausedSince, int minutes)
{
    // A reference to the shared state and not a copy: a stop made further down empties these
    // fields.
    TKLRunningEntry &running = KLRunningEntry();
    const TNotification n = choiceQuestion(
        owner, QStringLiteral("Erinnerung"),
        QStringLiteral("Das Projekt \"%1\" wurde vor %2 Minuten automatisch pausiert.")
                .arg(KLGetProjectname(running.ActiveProject_nr))
                .arg(minutes)
            + QStringLiteral("\r\n\r\n") + QStringLiteral("Was wollen Sie mit der angefallenen Pause machen?"),
        {QStringLiteral("Pause streichen"), QStringLiteral("Pausenzeit als Zeitstempel auf anderes Projekt übertragen"),
         QStringLiteral("Pause akzeptieren")},
        2);
    const int choice = CurrentInteraction()->message(n);
    // False means that nothing was written and the entry is still paused.
    if (choice != 100 && choice != 101 && choice != 102)
        return false;
    // The clock runs on while the question is open, so the pause is measured again: 20 minutes
    // shown can be 35 when the user answers. From here on the new value is used.
    const int grown = std::max(0, minutesBetween(pausedSince, Now()));
    if (grown != minutes)
        info(owner, QStringLiteral("Pausenzeit verlängert"),
             QStringLiteral("Die angezeigte Pause hat sich zwischenzeitlich von %1 min auf %2 min verlängert.")
                 .arg(minutes)
                 .arg(grown),
             QStringLiteral("icoInfo"), QString::fromUtf16(kPauseGrownKey));
    // Clears the mark without adding minutes, so the time since then counts as working time.
    if (choice == 100)
        return KLModelExec(nullptr, QStringLiteral("update times set pausedsince = null where times_nr = ?"),
                           {timesNr});
    // Worked example: paused since 10:00, now 10:30, 20 minutes to move. 10 minutes stay as pause,
    // the entry is closed at 10:10, the project is started again now, and the picked project gets
    // an entry from 10:10 to 10:30.
    if (choice == 101) {
        TKLProjectPick pick = projectPick(owner, QStringLiteral("Pause als Zeitstempel übertragen"),
                                          QStringLiteral("Bitte wählen Sie ein Projekt auf das Sie die Pausenzeit "
                                                         "als Zeitstempel übertragen wollen."),
                                          running.ActiveProject_nr);
        TNumberQuery query;
        query.caption = pick.caption;
        query.prompt = QStringLiteral("Wieviele Minuten wollen Sie übertragen?");
        // No more than the pause itself can be handed over, which is also the preset.
        query.maximum = grown;
        int moved = grown;
        if (CurrentInteraction()->pickProject(pick) && keyUsable(pick.projectNr)
            && CurrentInteraction()->inputNumber(query, moved)) {
            // Guards the arithmetic below against a value outside the prompt's limits; a negative
            // number is read as its amount.
            moved = std::clamp(std::abs(moved), 0, grown);
            // Has to run before the stop. It clears pausedsince, and without that the silent pause
            // end inside KLBLProjectStopImpl would add the whole 30 minutes of the example,
            // including the 20 that move away.
            if (!addPause(timesNr, grown - moved))
                return false;
            // Copied now, since the stop empties both fields and the restart needs them.
            const QString project = running.ActiveProject_nr;
            const QString task = running.ActiveTodo_nr;
            TDateTime stopAt = addMinutes(KLTruncateSeconds(pausedSince), grown - moved);
            // The last argument keeps the end at the computed time; a stop dialog would otherwise
            // move it to the present, over the entry that is added for the other project.
            if (KLBLProjectStopImpl(owner, stopAt, QString(), true, true, QString(), true)) {
                StartTimestampSimple(owner, project, task, QString(), false, QString(), 0);
                AddTimestamp(currentUser(), pick.projectNr, QString(), stopAt, addMinutes(stopAt, moved), 0,
                             QString(), QString(), true);
            }
            return true;
        }
    }
    // Reached for an accepted pause, and also when the project or minutes prompt of a transfer was
    // cancelled: the whole pause is then booked as pause.
    return addPause(timesNr, grown);
}

} // namespace

// A switch: it pauses a working entry and resumes a paused one. When a pause project is
// configured, pausing means changing to that project and back, and the result is false although a
// start may have taken place. The silent form is what the stop uses to close an open pause.
bool PauseActiveTimestamp(void *owner, bool silent, const QString &userNr, bool askWithMenu, TDateTime pauseTime,
                          bool noStateBroadcast)
{
    Q_UNUSED(userNr);
    TKLRunningEntry &running = KLRunningEntry();
    const QString timesNr = running.ActiveTimes_nr;
    if (!keyUsable(timesNr))
        return false;
    const QString pauseProject = config().ActionStartProjectOnPause;
    if (IsGUIDSet(pauseProject)) {
        // The silent call comes from within a stop, which must not set off another start.
        if (silent)
            return false;
        // The first call changes to the pause project; a call while that project runs goes back to
        // the last real project remembered by StartTimestamp.
        if (running.ActiveProject_nr != pauseProject) {
            StartTimestampSimple(owner, pauseProject, QString(), QString(), false, QString(), pauseTime);
            if (config().LockWorkstationOnPause)
                CurrentInteraction()->lockWorkstation();
        } else if (IsGUIDSet(running.LastActiveProject_nr)) {
            StartTimestampSimple(owner, running.LastActiveProject_nr, QString(), QString(), false, QString(), 0);
        }
        return false;
    }
    TDateTime pausedSince = 0;
    {
        auto q = KLDBOpenSQLParams(QStringLiteral("select pausedsince from times where times_nr = :t"),
                                   {{QStringLiteral("t"), timesNr}}, false);
        if (q && !q->IsEmpty() && !q->Fields(0).IsNull())
            pausedSince = q->Fields(0).AsDateTime();
    }
    bool result = false;
    bool paused = false;
    // Begins a pause when none is open, or when a moment is passed in. With `pauseTime` this also
    // happens silently and replaces the start of a pause that is already open. A silent call
    // without a pause and without a moment matches neither branch and returns false.
    if ((double(pausedSince) == 0.0 && !silent) || double(pauseTime) != 0.0) {
        const TDateTime since = double(pauseTime) != 0.0 ? pauseTime : Now();
        result = KLModelExec(nullptr, QStringLiteral("update times set pausedsince = ? where times_nr = ?"),
                             {sqlTime(since), timesNr});
        paused = true;
        if (config().LockWorkstationOnPause && !silent)
            CurrentInteraction()->lockWorkstation();
    } else if (double(pausedSince) != 0.0) {
        // Seconds are cut on both sides, so 10:00:50 to 10:05:10 counts 5 minutes. The lower limit
        // 0 covers a clock that was set back during the pause.
        const int minutes = std::max(0, minutesBetween(pausedSince, Now()));
        // The menu appears only if the caller asks for it, the user has it switched on and the
        // pause has reached the configured length; otherwise the pause is booked without a
        // question.
        if (askWithMenu && config().UseIdlePauseShowMenu && minutes >= config().UseIdlePauseShowMenuMinutes)
            result = resumeWithMenu(owner, timesNr, pausedSince, minutes);
        else
            result = addPause(timesNr, minutes);
    }
    // Noted for the silent call as well, while the broadcasts below are left to the stop that made
    // it.
    if (result)
        KLNoteRunningEntryChange();
    if (result && !silent) {
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, running.ActiveProject_nr);
        KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr);
        KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, running.ActiveTodo_nr);
        announceStatus();
        if (!noStateBroadcast)
            KLItemChanged(paused ? klitProjectPaused : klitProjectStarted, klicsUpdateAndKeepSelection,
                          running.ActiveProject_nr);
    }
    return result;
}

namespace {

constexpr char16_t kQuickStartProjectType[] = u"{4C29EC00-9DB8-4664-A4C9-D02B01FC55F6}";
constexpr char16_t kQuickStartHintKey[] = u"{F25271D5-192C-4D74-A64F-5496AE836B09}";

// Moves the stopped row of the quick-start project to a picked project and
// removes the quick-start project.
void moveQuickStartEntry(void *owner, const QString &projectNr, const QString &timesNr)
{
    TKLProjectPick pick = projectPick(
        owner, QStringLiteral("Zeitstempel übertragen"),
        QStringLiteral("Bitte wählen Sie ein Projekt auf das Sie den Zeitstempel übertragen wollen."), projectNr);
    // The client of the quick-start project narrows or presets the pick; the project key itself is
    // already the preset.
    pick.clientNr = KLModelFirstValue(nullptr, QStringLiteral("select client_nr from projects where project_nr = :p"),
                                      {{QStringLiteral("p"), projectNr}});
    // Picking the same project again changes nothing, and the deletion below would otherwise
    // remove the project that holds the entry.
    if (!CurrentInteraction()->pickProject(pick) || !keyUsable(pick.projectNr) || pick.projectNr == projectNr)
        return;
    // The order matters: the project is deleted only after the entry has been moved out of it
    // successfully.
    if (MoveTimestamp(timesNr, pick.projectNr) && DeleteProject(projectNr, true))
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, pick.projectNr);
}

// Gives the quick-start project to a picked client, then asks its name.
void moveQuickStartProject(void *owner, const QString &projectNr)
{
    TKLClientPick pick;
    pick.owner = owner;
    pick.caption = QStringLiteral("Projekt zu Kunde verschieben");
    pick.prompt = QStringLiteral("Bitte wählen Sie einen Kunden zu dem Sie das Projekt verschieben wollen.");
    pick.clientNr = KLModelFirstValue(nullptr, QStringLiteral("select client_nr from projects where project_nr = :p"),
                                      {{QStringLiteral("p"), projectNr}});
    // A project without a client presets the none key, which the test below lets pass because it
    // checks only the form of the key.
    if (pick.clientNr.isEmpty())
        pick.clientNr = noneKey();
    if (!CurrentInteraction()->pickClient(pick) || !KLIsGuidKeyText(pick.clientNr))
        return;
    // The name is asked only after the project has arrived at its client.
    if (KLModelExec(nullptr, QStringLiteral("update projects set client_nr = ? where project_nr = ?"),
                    {pick.clientNr, projectNr}))
        AskQuickStartProjectName(owner, projectNr);
}

// What follows the stop of a quick-start project, by the user setting.
void quickStartFollowUp(void *owner, const QString &projectNr, const QString &timesNr)
{
    // A setting without a case here leaves entry and project as they are.
    switch (config().QuickStartAction) {
    case klqsOpenMenu: {
        const TNotification n = choiceQuestion(
            owner, QStringLiteral("Schnellstartprojekt"),
            QStringLiteral("Sie haben Zeiten auf ein Schnellstartprojekt erfasst. Was wollen Sie mit der erfassten "
                           "Zeit machen?"),
            {QStringLiteral("Zeitstempel übertragen"), QStringLiteral("Zeitstempel streichen"),
             QStringLiteral("Projekt zu anderem Kunden verschieben"), QStringLiteral("Keine Aktion durchführen")},
            3);
        // The fourth button (103) and closing the dialog both reach the default branch and change
        // nothing.
        switch (CurrentInteraction()->message(n)) {
        case 100:
            moveQuickStartEntry(owner, projectNr, timesNr);
            break;
        case 101:
            // The project goes only when its entry was removed; a failed deletion leaves both.
            if (DeleteTimestamp(timesNr, QString(), QString(), QString(), 0, false)) {
                DeleteProject(projectNr, true);
                KLItemChanged(klitTimestamp, klicsDelete, timesNr);
            }
            break;
        case 102:
            moveQuickStartProject(owner, projectNr);
            break;
        default:
            break;
        }
        break;
    }
    case klqsQueryProjectname:
        AskQuickStartProjectName(owner, projectNr);
        break;
    case klqsMoveProjectToClient:
        moveQuickStartProject(owner, projectNr);
        break;
    case klqsMoveTimestampToProject:
        moveQuickStartEntry(owner, projectNr, timesNr);
        break;
    default:
        break;
    }
}

// Clears the busy mark on every way out of the stop.
class StopBusy {
public:
    StopBusy() { KLRunningEntry().ProjectStopBusy = true; }
    ~StopBusy() { KLRunningEntry().ProjectStopBusy = false; }
};

void stopAlert(const TProjectRow &p, const QString &tail, TDateTime from, TDateTime till, int minutes)
{
    // ActiveTodoText is filled by runningTaskText and adds a line for the task when it is not
    // empty.
    QString text = QStringLiteral("Projekt gestoppt \"%1\"").arg(p.name) + QStringLiteral("\r\n\r\n");
    const QString task = KLRunningEntry().ActiveTodoText;
    if (!task.isEmpty())
        text += QStringLiteral("Aufgabe: ") + task + QStringLiteral("\r\n\r\n");
    text += QStringLiteral("%1 - %2 = %3 Minuten.").arg(timeText(from), timeText(till)).arg(minutes) + tail;
    TKLDesktopAlert alert;
    alert.message = text;
    alert.hideAfterMs = 5000;
    CurrentInteraction()->alert(alert);
}

void debugMessage(const QString &text)
{
    info(nullptr, QStringLiteral("Debugmeldung"), text);
}

constexpr int kGetPriceFromPricetable = int(gpmPricetable);
constexpr int kAccountModePricetable = int(klamInternalAndExternal);

// The rounding of a project that takes its prices from a price table: the
// rate of the entry's price group in the project's table, when both exist.
void roundingFromPricetable(TProjectRow &p, const QString &projectNr, const QString &timesNr, TDateTime at)
{
    // Looks for the price group of this entry and the price table of the project. If either is
    // missing or the table has no rate for the group, `p` is left untouched and the project's own
    // rounding applies. The time passed in is the start of the entry, so it is that moment's rate
    // which counts.
    const QString group = KLModelFirstValue(nullptr, QStringLiteral("select pricegroup_nr from times where times_nr = :t"),
                                            {{QStringLiteral("t"), timesNr}});
    QString table;
    GetPricetableNrOfProject(projectNr, true, table);
    const TKLPricegroupRate *rate = nullptr;
    if (!keyUsable(group) || !keyUsable(table) || !FindPricegroupRate(table, group, rate, at) || !rate)
        return;
    p.fulltimestampmode = rate->fulltimestampmode;
    p.threshold = rate->fulltimestampthreshold;
    p.billingunit = rate->billingunit;
}

// The booked minutes passed the project's estimate: the time beyond it goes to
// another project or lapses, as the user chooses, by splitting the closed
// entry where the estimate ran out. The dialog comes again while the chosen
// action did not complete; closing it keeps the entry. `minutes` becomes the
// minutes within the estimate; true when the estimate was passed.
bool estimateOverrun(void *owner, const QString &projectNr, const QString &timesNr, int &minutes)
{
    // Runs after the entry was added to the totals, so "exceeded" already includes it. When it is
    // not exceeded, only the ordinary estimate check remains.
    if (!IsProjectEstimateExceeded(owner, projectNr, false, false)) {
        CheckProjectEstimation(owner, projectNr, minutes, true);
        return false;
    }
    // Negative once the estimate is passed. Example: estimated 600, booked 630 with this entry of
    // 50 minutes, so -30 are left and 50 - 30 = 20 minutes lie within; the entry is split after
    // 20. With 700 booked the result is -50, and there is no point to split at.
    const int left = ProjectEstimateMinutesLeft(projectNr);
    const int within = minutes + left;
    // Booked beyond the estimate before this entry: nothing of it lies within,
    // there is no point to split at; the warning stands for the dialog.
    if (within <= 0 || within >= minutes) {
        CheckProjectEstimation(owner, projectNr, minutes, true);
        return false;
    }
    const TNotification n = choiceQuestion(
        owner, QStringLiteral("Projektschätzung überschritten"),
        QStringLiteral("Die Projektschätzung wurde um %1 überschritten.")
                .arg(KLMinutesToTimeStringDecimal(-left) + QStringLiteral("h"))
            + QStringLiteral("\r\n\r\n") + QStringLiteral("Was wollen Sie mit der überschüssigen Zeit machen?"),
        {QStringLiteral("Zeit auf anderes Projekt umbuchen"), QStringLiteral("Zeit verfallen lassen")}, -1);
    for (;;) {
        const int choice = CurrentInteraction()->message(n);
        QString target;
        if (choice == 100) {
            TKLProjectPick pick = projectPick(
                owner, QStringLiteral("Zielprojekt wählen"),
                QStringLiteral("Bitte wählen Sie das Projekt für das der neue Zeitstempel erstellt werden soll."),
                projectNr);
            // Cancelling the pick returns to the question, so the user can still let the time
            // lapse or close the dialog.
            if (!CurrentInteraction()->pickProject(pick) || !keyUsable(pick.projectNr))
                continue;
            // For the choice to let the time lapse `target` stays empty, and SplitTimestamp is
            // called without a target project.
            target = pick.projectNr;
        } else if (choice != 101) {
            break;
        }
        QString newTimesNr;
        if (SplitTimestamp(owner, timesNr, within, target, newTimesNr) && !newTimesNr.isEmpty()) {
            KLItemChanged(klitProject, klicsUpdateAndKeepSelection, projectNr);
            break;
        }
    }
    minutes = within;
    return true;
}

} // namespace

// Closes the running entry of a user: ends an open pause, runs the stop dialogs, computes and
// rounds the minutes, writes row and totals, clears the running state and starts what is to
// follow. `endTime` goes both ways: 0 asks for the current time, and the caller gets back the end
// that was used, before rounding. Entries of other users are closed without stop dialogs and
// follow-up starts.
bool KLBLProjectStopImpl(void *owner, TDateTime &endTime, const QString &userNr, bool noFollowUp, bool fromSwitch,
                         const QString &comment, bool keepEnd)
{
    TKLRunningEntry &running = KLRunningEntry();
    // Tested before the mark is set, or each stop would refuse itself. Dialogs opened during a
    // stop can lead to a second call, which ends here instead of booking the same entry twice.
    if (running.ProjectStopBusy)
        return false;
    StopBusy busy;
    try {
        const QString user = userNr.isEmpty() ? currentUser() : userNr;
        const bool self = isCurrentUser(user);
        if (!keyUsable(user))
            return false;
        // For the own user both keys must be there; a project without a row has nothing to close.
        if (self && (!IsGUIDSet(running.ActiveProject_nr) || !IsGUIDSet(running.ActiveTimes_nr)))
            return false;
        const QString stopProject = config().ActionStartProjectOnStop;
        const QString pauseProject = config().ActionStartProjectOnPause;
        // Only a deliberate stop asks. When another project is being started, leaving the stop
        // project is the expected step.
        if (self && IsGUIDSet(stopProject) && running.ActiveProject_nr == stopProject && !fromSwitch
            && !askYes(owner, QStringLiteral("Stoppprojekt anhalten"),
                       QStringLiteral("Sind Sie sicher das Sie das Stoppprojekt anhalten wollen?"),
                       QString::fromUtf16(KLAskStopStopProject)))
            return false;
        QString project, task, timesNr;
        bool interruption = false;
        if (self) {
            // Determined now, because the fields it depends on are emptied before the follow-up
            // start uses the answer.
            interruption = runsAsInterruption(running.ActiveProject_nr);
            // The three keys are copied for the same reason: they are needed until the last
            // broadcast, long after the shared fields are cleared.
            project = running.ActiveProject_nr;
            task = running.ActiveTodo_nr;
            timesNr = running.ActiveTimes_nr;
            // Writes an open pause into minutespause. It must precede the query below that reads
            // this column, or the pause would be booked as work.
            PauseActiveTimestamp(owner, true, QString(), false, 0, false);
        } else {
            // Another user's entry is known only from the database, so all three keys come from
            // the open row.
            timesNr = GetRunningTimes_nr(user);
            project = GetRunningProject_nr(user);
            task = GetRunningTodo_nr(user);
        }
        if (!KLModelKeysUsable({project, task, timesNr}))
            return false;
        bool closedRow = false;
        int bookedMinutes = 0;
        if (keyUsable(timesNr)) {
            TProjectRow p = readProject(project);
            if (p.found) {
                if (self)
                    stopDialogs(owner, p, project, timesNr, comment, endTime, keepEnd);
                else if (!comment.isEmpty())
                    writeComment(timesNr, comment);
                // Placed after the dialogs, so an undecided end is the moment at which the user
                // was finished with them.
                if (double(endTime) == 0.0)
                    endTime = Now();
                auto q = KLDBOpenSQLParams(
                    QStringLiteral("select fromtime,minutespause from times where times_nr = :t"),
                    {{QStringLiteral("t"), timesNr}}, false);
                if (q && !q->IsEmpty() && !q->Fields(0).IsNull()) {
                    // Start and end are cut to the minute, and the cut values are the ones stored
                    // in the row.
                    TDateTime from = KLTruncateSeconds(q->Fields(0).AsDateTime());
                    int pause = q->Fields(1).IsNull() ? 0 : q->Fields(1).AsInteger();
                    TDateTime till = KLTruncateSeconds(endTime);
                    int minutes = minutesBetween(from, till);
                    if (minutes > kWeekMinutes) {
                        debugMessage(QStringLiteral("Voraussichtlicher Fehler in Zeitberechnung\r\n\r\nZeit=%1\r\n"
                                                    "Startzeit: %2 Endzeit: %3\r\nMinuten: %4\r\n\r\nDer Zeitstempel "
                                                    "wird auf %5min gekürzt.")
                                         .arg(KLMinutesToHourMinuteText(minutes), timeText(from), timeText(till))
                                         .arg(minutes)
                                         .arg(std::min(minutes, kMaxMinutes)));
                        minutes = std::min(minutes, kMaxMinutes);
                    }
                    if (self)
                        KLWriteUserParam(QStringLiteral("General"), QStringLiteral("LastClosed"),
                                         TVariant(endTime));
                    const bool reportable = project != pauseProject && project != stopProject;
                    // Decided by the clock minute and not by the duration: 10:00:05 to 10:00:55
                    // gives 0 and is removed, 10:00:59 to 10:01:01 gives 1 and is booked. An end
                    // before the start lands here too.
                    if (minutes <= 0) {
                        // Deletes by user and not by key, so every open, uncancelled row of this
                        // user goes and none is left running.
                        KLModelExec(nullptr,
                                    QStringLiteral("delete from times where user_nr = ? and tilltime is null and "
                                                   "storniert is null"),
                                    {user});
                        KLItemChanged(klitTimestamp, klicsDelete, timesNr);
                        // A quick-start project was created only for this entry, so it is removed
                        // together with it.
                        if (self && running.QuickStartProjectRunning && DeleteProject(project, false))
                            KLItemChanged(klitProject, klicsDelete, project);
                        if (config().UseBalloonHint && reportable)
                            stopAlert(p,
                                      QStringLiteral("\r\n\r\nDer Zeitstempel beträgt weniger als 1 Minute und wird "
                                                     "gelöscht."),
                                      from, till, minutes);
                    } else {
                        // A pause as long as the entry or longer would leave no working time. It
                        // is dropped and the full length is booked: 30 minutes with a pause of 30
                        // become 30 minutes of work.
                        if (pause >= minutes) {
                            debugMessage(QStringLiteral("Voraussichtlicher Fehler in Zeitberechnung\r\n\r\nZeit=%1\r\n"
                                                        "Startzeit: %2 Endzeit: %3\r\nMinuten: %4\r\nMinuten Pause: "
                                                        "%5\r\n\r\nDie Pause wird auf %6min gekürzt.")
                                             .arg(KLMinutesToHourMinuteText(minutes), timeText(from), timeText(till))
                                             .arg(minutes)
                                             .arg(pause)
                                             .arg(0));
                            pause = 0;
                        }
                        minutes -= pause;
                        // Kept before rounding moves the end. It is stored with the row and handed
                        // back to the caller.
                        const TDateTime tillBeforeRounding = till;
                        // Selects whose rounding rule applies: the parent project's, the price
                        // table's or, if neither applies or can be read, the project's own.
                        if (p.getpricefrom == 1 && keyUsable(p.parentNr) && p.parentNr != project) {
                            const TProjectRow parent = readProject(p.parentNr);
                            if (parent.found) {
                                p.fulltimestampmode = parent.fulltimestampmode;
                                p.threshold = parent.threshold;
                                p.billingunit = parent.billingunit;
                            }
                        } else if (p.getpricefrom == kGetPriceFromPricetable && p.accountmode == kAccountModePricetable
                                   && sysConfig().ModuleActivePricetables) {
                            roundingFromPricetable(p, project, timesNr, from);
                        }
                        bool rounded = false;
                        // Only the working time is rounded; the pause is added back when the times
                        // are set. A flat-rate project is not rounded.
                        if (p.fulltimestampmode != 0 && !p.flatrate) {
                            const int r = KLRoundFulltimestampMinutes(minutes, p.fulltimestampmode, p.billingunit,
                                                                      p.threshold);
                            rounded = r != minutes;
                            minutes = r;
                            // Rounding moves the side that is free. If 50 minutes of work with a
                            // pause of 10 are rounded to 60, an entry from 09:00 to 10:00 becomes
                            // 09:00 to 10:10. With a kept end it becomes 08:50 to 10:00, since the
                            // next entry already begins at 10:00.
                            if (keepEnd)
                                from = addMinutes(till, -(minutes + pause));
                            else
                                till = addMinutes(from, minutes + pause);
                        } else if (!CheckTimestampOverlap(owner, user, timesNr, from, till, false)) {
                            // The row stays open and the running keys stay set, so the entry goes
                            // on running.
                            return false;
                        }
                        TKLADConnection *adc = KLDBMainConnection();
                        {
                            // Row, totals, assignment and call reference are written in one
                            // transaction, so the stored totals match the closed rows. A failure
                            // in the totals returns before the commit.
                            TKLTransaction txn(*adc);
                            // Only the stop that finds the row still running books it:
                            // a second stop (another workstation, a stale key) books nothing.
                            closedRow = KLModelExecRows(adc,
                                                        QStringLiteral("update times set fromtime = ?,tilltime = ?, "
                                                                       "minutesneeded = ?, minutespause = ?, "
                                                                       "lastchange = :utcnow, fulltimestampmode = ?, "
                                                                       "tillTimeBeforeRounding = ? where times_nr = ? "
                                                                       "and tilltime is null and storniert is null"),
                                                        {sqlTime(from), sqlTime(till), minutes, pause,
                                                         p.fulltimestampmode, sqlTime(tillBeforeRounding), timesNr})
                                        == 1;
                            if (closedRow) {
                                if (!AddMinutesToTotals(project, IsGUIDSet(task) ? task : QString(), user, minutes,
                                                        adc))
                                    return false;
                                // Takes back the running mark that StartTimestamp set on the
                                // assignment.
                                if (sysConfig().UseProjectAssignments)
                                    KLModelExec(adc,
                                                QStringLiteral("update userprojects set timeactivated = null where "
                                                               "project_nr = ? and user_nr = ? and storniert is null"),
                                                {project, user});
                                // The entry made during a telephone call keeps the call's log row.
                                const QString call = running.CallCtilog_nr;
                                // Done inside the same transaction and only for the own user,
                                // because the call in progress is known only for this workstation.
                                if (self && sysConfig().ModuleActiveCTI && keyUsable(call))
                                    KLModelExec(adc,
                                                QStringLiteral("update times set ctilog_nr = ? where times_nr = ?"),
                                                {call, timesNr});
                            }
                            txn.commit();
                        }
                        if (closedRow) {
                            // Holds the full booked minutes for the estimate check at the end;
                            // estimateOverrun may lower `minutes` below for the balloon.
                            bookedMinutes = minutes;
                            // estimateOverrun stands last because it asks the user and splits the
                            // entry; it must run only if the other two conditions hold. On a
                            // change of project with a pause project configured it is left out.
                            if (!(fromSwitch && IsGUIDSet(pauseProject))
                                && sysConfig().ProjectsNoStartOnEstimationExceeded
                                && estimateOverrun(owner, project, timesNr, minutes))
                                // The balloon reports the part within the estimate.
                                till = addMinutes(from, minutes + pause);
                            if (config().UseBalloonHint && reportable)
                                stopAlert(p, rounded ? QStringLiteral(" (automatisch gerundet)") : QString(), from,
                                          till, minutes);
                            // The caller goes on from the real end and not from the rounded one:
                            // resumeWithMenu uses this value as the start of the transferred
                            // entry.
                            if (rounded)
                                endTime = tillBeforeRounding;
                            if (self && running.QuickStartProjectRunning)
                                quickStartFollowUp(owner, project, timesNr);
                            // Comes after the quick-start handling and works on the closed row,
                            // whose times are final by now.
                            if (sysConfig().ModuleActivePricetables && KLPricetables())
                                KLPricetables()->SplitTimestampByDayFactorsDB(timesNr);
                            KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr);
                        }
                    }
                }
            }
        }
        if (self)
            running.ActiveTimes_nr.clear();
        if (IsGUIDSet(task))
            KLItemChanged(klitTodo, klicsUpdateAndKeepSelection, task);
        if (self) {
            // Must be cleared before the follow-up start below. StartTimestamp would otherwise see
            // a running project and call this function again, which the busy mark turns away.
            running.ActiveTodo_nr.clear();
            running.ActiveProject_nr.clear();
            // The call's interruption ends with its own entry, not with the
            // entry the call's start closes.
            if (project == running.InterruptProject_nr)
                running.InterruptProject_nr.clear();
            running.QuickStartProjectRunning = false;
        }
        KLNoteRunningEntryChange();
        // With the blocking setting on, estimateOverrun is responsible for the estimate; here only
        // the check for the other case remains. It is skipped when this call closed no row.
        if (closedRow && !sysConfig().ProjectsNoStartOnEstimationExceeded)
            CheckProjectEstimation(owner, project, bookedMinutes, true);
        KLItemChanged(klitProjectStopped, klicsUpdateAndKeepSelection, project);
        // At most one follow-up is started, in this order: the configured stop project, the
        // project that was interrupted, or the same project without its task. A project switch
        // passes `noFollowUp`, since it starts the next entry itself.
        if (!noFollowUp && self) {
            if (IsGUIDSet(stopProject) && stopProject != project)
                StartTimestampSimple(owner, stopProject, QString(), QString(), false, QString(), 0);
            else if (interruption && IsGUIDSet(running.LastActiveProject_nr))
                StartTimestampSimple(owner, running.LastActiveProject_nr, QString(), QString(), false, QString(), 0);
            else if (config().TodoStartProjectOnStop && IsGUIDSet(task))
                StartTimestampSimple(owner, project, QString(), QString(), false, QString(), 0);
        }
        KLItemChanged(klitProject, klicsUpdateAndKeepSelection, project);
        // During a start StartTimestamp announces the outcome itself, so the views do not briefly
        // show that nothing is running.
        if (!running.ProjectStartInProgress)
            announceStatus();
        return true;
    } catch (const std::exception &e) {
        // The busy mark was created outside the try block, so it still holds while this box is
        // open and is cleared on return.
        ShowErrorBox(QStringLiteral("Exception - KLBLProjectStop\r\rError: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool StopTimestampNow(void *owner, const QString &userNr, bool noFollowUp, bool fromSwitch, const QString &comment,
                      bool keepEnd)
{
    // Zero lets the stop choose the end itself, after its dialogs. The end it returns is dropped
    // here.
    TDateTime end = 0;
    return KLBLProjectStopImpl(owner, end, userNr, noFollowUp, fromSwitch, comment, keepEnd);
}

bool CutActiveTimestamp(void *owner)
{
    const QString timesNr = KLRunningEntry().ActiveTimes_nr;
    TDateTimeQuery query;
    query.owner = owner;
    query.caption = QStringLiteral("Zeitstempel kürzen");
    query.label = QStringLiteral("Endzeitpunkt:");
    TDateTime end = Now();
    if (!CurrentInteraction()->inputDateTime(query, end))
        return false;
    // Stays 0 when nothing is running or the row cannot be read. The test below then fails and
    // shows the same error as an end that does not lie after the start.
    TDateTime from = 0;
    if (keyUsable(timesNr)) {
        auto q = KLDBOpenSQLParams(QStringLiteral("select fromtime from times where times_nr = :t"),
                                   {{QStringLiteral("t"), timesNr}}, false);
        if (q && !q->IsEmpty() && !q->Fields(0).IsNull())
            from = q->Fields(0).AsDateTime();
    }
    if (double(from) != 0.0 && double(end) > double(from))
        return KLBLProjectStopImpl(owner, end, QString(), false, false, QString(), false);
    info(owner, query.caption, QStringLiteral("Fehler: Der Endzeitpunkt muss nach dem Startzeitpunkt liegen!"),
         QString(), QString(), TMsgDlgType::mtError);
    return false;
}

bool SplitActiveTimestamp(void *owner)
{
    const QString timesNr = KLRunningEntry().ActiveTimes_nr;
    if (!keyUsable(timesNr))
        return false;
    QString newTimesNr;
    // The dialog does the splitting and fills in the new key; what remains here is telling the
    // views about both rows.
    if (!CurrentInteraction()->splitTimeEntry(owner, timesNr, newTimesNr))
        return false;
    KLItemChanged(klitTimestamp, klicsNew, timesNr);
    KLItemChanged(klitTimestamp, klicsNew, newTimesNr);
    return true;
}

bool DiscardActiveTimestamp(void *owner)
{
    TNotification n;
    n.owner = owner;
    n.caption = QStringLiteral("Zeitstempel löschen");
    n.text = QStringLiteral("Wollen Sie wirklich den aktuellen Zeitstempel verwerfen?");
    n.icon = QStringLiteral("icoDelete");
    n.type = TMsgDlgType::mtConfirmation;
    n.buttons = {mrYes, mrNo};
    // No is preset because the time recorded so far is lost.
    n.defaultResult = mrNo;
    if (CurrentInteraction()->message(n) != mrYes)
        return false;
    // Taken before the stop, which empties the field. The deletion needs a closed row and
    // therefore comes second.
    const QString timesNr = KLRunningEntry().ActiveTimes_nr;
    // Follow-up starts are allowed, so another project may already be running when the old entry
    // is deleted; the saved key makes sure that the right row goes.
    if (!keyUsable(timesNr) || !StopTimestampNow(owner, QString(), false, false, QString(), false))
        return false;
    // A row removed by the stop (under a minute) has nothing left to cancel.
    return DeleteTimestamp(timesNr, QString(), QString(), QString(), 0, true);
}

namespace {

// Stops the running entry and moves its row; the broadcasts of both keys.
bool stopAndMove(void *owner, const QString &projectNr, const QString &todoNr, TKLItemType changed,
                 const QString &oldKey, const QString &newKey)
{
    // Saved before the stop clears it. The row is closed first and then moved, so its minutes are
    // already in the totals when MoveTimestamp runs.
    const QString timesNr = KLRunningEntry().ActiveTimes_nr;
    if (!keyUsable(timesNr) || !StopActiveTimestamp(owner))
        return false;
    const bool moved = MoveTimestamp(timesNr, projectNr, todoNr);
    // The broadcasts go out even if the move failed, because the stop has changed the entry and
    // its project in any case.
    announceStatus();
    KLItemChanged(changed, klicsUpdateAndKeepSelection, oldKey);
    KLItemChanged(changed, klicsUpdateAndKeepSelection, newKey);
    KLItemChanged(klitTimestamp, klicsUpdateAndKeepSelection, timesNr);
    return moved;
}

} // namespace

bool RebookActiveTimestamp(void *owner)
{
    const TKLRunningEntry &running = KLRunningEntry();
    TKLProjectPick pick = projectPick(
        owner, QStringLiteral("Zeitstempel umbuchen"),
        QStringLiteral("Bitte wählen Sie ein Projekt zum dem der Zeitstempel umgebucht werden soll."),
        running.ActiveProject_nr, 384);
    if (!CurrentInteraction()->pickProject(pick) || !keyUsable(pick.projectNr))
        return false;
    // A copy is needed: `running` refers to the shared state, and the stop in stopAndMove empties
    // it before the old key is broadcast.
    const QString oldProject = running.ActiveProject_nr;
    return stopAndMove(owner, pick.projectNr, QString(), klitProject, oldProject, pick.projectNr);
}

bool RebookActiveTimestampToTask(void *owner)
{
    const TKLRunningEntry &running = KLRunningEntry();
    TKLTaskPick pick;
    pick.owner = owner;
    pick.caption = QStringLiteral("Zeitstempel umbuchen");
    pick.prompt = QStringLiteral("Bitte wählen Sie eine Aufgabe zu welcher der Zeitstempel umgebucht werden soll.");
    pick.todoNr = running.ActiveTodo_nr;
    pick.userNr = currentUser();
    pick.projectNr = running.ActiveProject_nr;
    if (!CurrentInteraction()->pickTask(pick) || !keyUsable(pick.todoNr))
        return false;
    // Both keys are copied before the stop clears them; the project goes into the move and the old
    // task into the broadcast.
    const QString project = running.ActiveProject_nr;
    const QString oldTask = running.ActiveTodo_nr;
    return stopAndMove(owner, project, pick.todoNr, klitTodo, oldTask, pick.todoNr);
}

bool StartQuickStartProject(void *owner, const QString &clientNr)
{
    if (!config().QuickStartActive || !KLModelKeysUsable({clientNr}))
        return false;
    // One of the two rights to create projects is enough.
    if (!hasRight(KLRightNewProject1) && !hasRight(KLRightNewProject2))
        return false;
    info(owner, QStringLiteral("Programmhinweis"),
         QStringLiteral("Über das Schnellstartprojekt können Sie sofort eine Zeitmessung durchführen ohne vorher einen "
                        "Kunden oder ein Projekt ausgewählt zu haben. Sobald Sie dann das Projekt stoppen werden Sie "
                        "aufgefordert weitere Aktionen mit der erfassten Zeit auszuführen."),
         QStringLiteral("icoInfo"), QString::fromUtf16(kQuickStartHintKey));
    const QString wantedType = QString::fromUtf16(kQuickStartProjectType);
    QString type = KLModelFirstValue(nullptr,
                                     QStringLiteral("select projecttype_nr from projecttypes where storniert is null "
                                                    "and (projecttype_nr = :t)"),
                                     {{QStringLiteral("t"), wantedType}});
    // The project type for quick starts may be missing or cancelled in this database; the project
    // is then created with the none key as its type.
    if (type.isEmpty())
        type = noneKey();
    const TDateTime now = Now();
    TKLNewProjectArgs args;
    args.name = QStringLiteral("Schnellstart") + QStringLiteral(" %1").arg(FormatDateTime(QStringLiteral("ddd, "), now)
                                                                         + DateTimeToStr(now));
    args.clientNr = clientNr;
    args.projecttypeNr = type;
    args.inChargeNr = currentUser();
    // Without a time account StartTimestamp would refuse the new project right away.
    args.timeAccount = true;
    QString projectNr;
    if (!NewProject(owner, args, projectNr) || projectNr.isEmpty())
        return false;
    KLItemChanged(klitProject, klicsUpdateAndSelect, projectNr);
    // A refused start leaves the new project in place; the quick-start mark is then not set.
    if (!StartTimestampSimple(owner, projectNr, QString(), QString(), false, QString(), 0))
        return false;
    // Set only after the start. The start may first stop another entry, and with the mark already
    // set that stop would treat the old project as the quick-start project, up to deleting it, and
    // would then clear the mark.
    KLRunningEntry().QuickStartProjectRunning = true;
    return true;
}

bool AskQuickStartProjectName(void *owner, const QString &projectNr)
{
    if (!keyUsable(projectNr))
        return false;
    TTextQuery query;
    query.owner = owner;
    query.caption = QStringLiteral("Bezeichnung für Schnellstartprojekt eingeben");
    query.label = QStringLiteral("Projektname:");
    query.maxLength = 250;
    QString name;
    // Cancelling and a name of nothing but spaces both leave the project's name unchanged.
    if (!CurrentInteraction()->inputText(query, name) || name.trimmed().isEmpty())
        return false;
    // Apostrophes are stored as double quotes, so O'Neil becomes O"Neil.
    name.replace(u'\'', u'"');
    // The last condition, which needs the name a second time, skips a row that already has it.
    // Zero rows therefore means an unchanged name or a missing project and returns false, while a
    // negative count means that the statement failed.
    const int rows = KLModelExecRows(nullptr,
                                     QStringLiteral("update projects set projectname = ?, lastchange = :utcnow, "
                                                    "LastChangeBy_Nr = :kluser_nr where project_nr = ? and "
                                                    "projectname <> ?"),
                                     {name, projectNr, name});
    if (rows < 0)
        return false;
    KLItemChanged(klitProject, klicsUpdateAndKeepSelection, projectNr);
    return rows > 0;
}

void KLInstallRunningEntryHooks()
{
    // The other modules reach the stop through these two hooks, so this has to run before they use
    // them. The second hook fits the plain "stop now" call: its own end of 0, the signed-in user
    // and follow-up starts allowed.
    KLProjectStopHook().set(&KLBLProjectStopImpl);
    KLStopActiveTimestampHook().set([](void *owner) {
        TDateTime end = 0;
        return KLBLProjectStopImpl(owner, end, QString(), false, false, QString(), false);
    });
}

} // namespace kl
