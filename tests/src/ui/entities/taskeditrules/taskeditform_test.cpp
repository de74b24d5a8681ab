// The task dialog's control rules without a window: when a task may be
// edited and when the locked-project message shows, what the buttons and
// panels of a refresh are for the rights, the format and the task, the
// large-text check, what choosing a state, typing a progress and leaving the
// due date change, the link of a dropped file, and the dialog's settings.

#include "taskeditform.h"

#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_statecaches.h"
#include "klfuncs_startup.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "../../trees/signedinuser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Fixed keys that stand for two users and a task. They contain letters, so a lower-cased copy is a
// different string and shows whether a comparison ignores case, as the running-entry case below
// does with kTeTask. Some tests borrow kTeBert merely as a key that differs from the others.
const QString kTeAnna = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
const QString kTeBert = QStringLiteral("{5A5A0000-0000-4000-8000-000000000002}");
const QString kTeTask = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000A1}");
// The key that counts as "not set". With it a project is no project, a user picker gets no filter,
// a project picker gets no client, and a task assigned to it belongs to nobody. The rules must
// treat it like an empty string, and several tests below pass it to prove that.
const QString kTeNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Month and day count from 1. Without hour and minute the value is midnight, so a date built here
// has no time fraction; the due-date cases add a time on purpose.
TDateTime teAt(int y, int mo, int d, int h = 0, int mi = 0)
{
    return TDateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)));
}

// Anna's own open task of an active project, saved, with a subject; she
// holds every right of the dialog.
TKLTodoFormFacts annasTask()
{
    // The common starting point: tests copy these facts and alter only what they examine, so a
    // differing result can be traced to that alteration. The facts not set here keep their
    // defaults, among them no pending change, which is why the save buttons are disabled until a
    // test sets changed.
    TKLTodoFormFacts f;
    // Answering yes to every key switches on all rights, so a test has to withdraw a right
    // explicitly to see its effect.
    f.rights = KLTodoEditRightsFrom([](const QString &) { return true; });
    f.env.currentUserNr = kTeAnna;
    f.env.clientsModule = f.env.notesModule = f.env.documentsModule = f.env.remindersModule = true;
    f.todoNr = kTeTask;
    // Person in charge and creator are both the signed-in user. Either one is enough to make the
    // task her own, so a case about somebody else's task has to replace both.
    f.userNr = kTeAnna;
    f.creatorNr = kTeAnna;
    f.projectSet = true;
    f.projectState = 0;
    f.saved = true;
    f.subjectFilled = true;
    return f;
}

// ---- rights

TEST(TodoEditRights, EachRightComesFromItsOwnKey)
{
    // The pointer to member lets one loop read the matching field from any rights value, so a new
    // right needs just one more row.
    struct Case {
        const char *key;
        bool TKLTodoEditRights::*field;
    };
    const Case cases[] = {
        {"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", &TKLTodoEditRights::todoEdit},
        {"{F6A37531-4358-47B8-A39D-5016D23046C8}", &TKLTodoEditRights::todoEditOthers},
        {"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}", &TKLTodoEditRights::todoCreate},
        {"{E5573A42-083E-4E4E-9ACA-2C1F97982384}", &TKLTodoEditRights::todoView},
        {"{503FA8A4-3F72-4405-8B7E-94D843537C08}", &TKLTodoEditRights::todoStart},
        {"{D4CC0818-C202-4946-B8BD-FCF4AF17DE0D}", &TKLTodoEditRights::todoSendToOthers},
        {"{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}", &TKLTodoEditRights::categoryManage},
        {"{C0E96CBE-D9D5-4B54-9297-D3EF98A1EA1A}", &TKLTodoEditRights::categoryManage},
        {"{F1ACD3A0-5E4F-4C5C-8B3B-B82E2B62F9C9}", &TKLTodoEditRights::categoryManage},
        {"{6C7E6063-1121-4B96-8FA7-A18B8718C12B}", &TKLTodoEditRights::textphraseCreate},
        {"{16B24BD3-6ED8-4CD0-9506-3814899C834E}", &TKLTodoEditRights::notesView},
        {"{87007CB1-302F-4505-9241-C16A685F6058}", &TKLTodoEditRights::noteCreate},
        {"{8E8B55ED-2E21-4C03-923D-ADF737765737}", &TKLTodoEditRights::clientView},
        {"{ADFE6B6D-580F-4163-9205-0553000B2920}", &TKLTodoEditRights::reminderNew},
        {"{E4481336-5FDE-4E8C-A639-63B3DB66643F}", &TKLTodoEditRights::estimatesView},
        {"{C4745CB9-2539-4847-BDB0-518F444C3A2E}", &TKLTodoEditRights::durationsVisible},
        {"{72A0733D-18DB-4B80-8751-796C6CEC2360}", &TKLTodoEditRights::templateCreate},
        {"{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}", &TKLTodoEditRights::templateEdit},
    };
    // Baseline with every key refused: no field may be on by default, otherwise the check with a
    // single granted key would prove nothing.
    const TKLTodoEditRights none = KLTodoEditRightsFrom([](const QString &) { return false; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(none.*c.field);
        const QString key = QString::fromLatin1(c.key);
        QStringList asked;
        // Grants exactly one key and records each key that is asked for, so the same call shows
        // both the result and the number of lookups.
        const TKLTodoEditRights one = KLTodoEditRightsFrom([&](const QString &right) {
            asked << right;
            return right == key;
        });
        // Three keys lead to categoryManage, and each is granted alone in its own round, so any
        // one of them has to be enough.
        EXPECT_TRUE(one.*c.field);
        // removeDuplicates returns how many entries it removed, so 0 means that the list held no
        // repeated key.
        EXPECT_EQ(asked.removeDuplicates(), 0);   // no key asked twice
        // no other field follows this key
        int set = 0;
        // Rows are skipped by field, not by key. When the first categoryManage key is granted, the
        // two other categoryManage rows read the same true field; skipping by key would count them
        // and give 2 instead of 0.
        for (const Case &other : cases)
            if (other.field != c.field && one.*other.field)
                ++set;
        EXPECT_EQ(set, 0);
    }
}

// ---- edit state

TEST(TodoEditState, FollowsDoneDateOwnerRightsAndProjectState)
{
    // Editable and message are separate expectations because a task can be locked silently: a
    // missing right or a done date locks it without a message, while a project in state 2, 3 or 5
    // locks it and says why.
    struct Case {
        const char *name;
        std::function<void(TKLTodoFormFacts &)> arrange;
        bool editable;
        bool message;
    };
    // The project state counts only while a project is set, hence the stale 5 that changes
    // nothing. The last row has two reasons at once: the done date already locks the task, yet the
    // project's message must still appear.
    const Case cases[] = {
        {"her own open task", [](TKLTodoFormFacts &) {}, true, false},
        {"project in state 5 (billed)", [](TKLTodoFormFacts &f) { f.projectState = 5; }, false, true},
        {"project in state 3 (closed)", [](TKLTodoFormFacts &f) { f.projectState = 3; }, false, true},
        {"project in state 2 (cancelled)", [](TKLTodoFormFacts &f) { f.projectState = 2; }, false, true},
        {"project in state 1 (paused)", [](TKLTodoFormFacts &f) { f.projectState = 1; }, true, false},
        {"project in state 4 (inactive)", [](TKLTodoFormFacts &f) { f.projectState = 4; }, true, false},
        {"no project, a stale state of 5", [](TKLTodoFormFacts &f) { f.projectSet = false; f.projectState = 5; },
         true, false},
        {"another user's task without the others right",
         [](TKLTodoFormFacts &f) {
             // Both keys move to Bert. With the creator left as Anna the task would remain hers,
             // and the missing right would have no effect.
             f.userNr = kTeBert;
             f.creatorNr = kTeBert;
             f.rights.todoEditOthers = false;
         },
         false, false},
        {"another user's task with the others right",
         [](TKLTodoFormFacts &f) {
             f.userNr = kTeBert;
             f.creatorNr = kTeBert;
         },
         true, false},
        {"Bert's task that Anna created",
         [](TKLTodoFormFacts &f) {
             // Only the person in charge changes; Anna is still the creator, and that alone keeps
             // the task editable without the right for others' tasks.
             f.userNr = kTeBert;
             f.rights.todoEditOthers = false;
         },
         true, false},
        {"a pool task created by Bert, no others right",
         [](TKLTodoFormFacts &f) {
             // The none key as the user means nobody is in charge. That does not open the task to
             // everyone: with Bert as creator and no right for others' tasks it stays locked.
             f.userNr = kTeNone;
             f.creatorNr = kTeBert;
             f.rights.todoEditOthers = false;
         },
         false, false},
        {"a done task", [](TKLTodoFormFacts &f) { f.hasDoneDate = true; }, false, false},
        {"without \"Aufgaben bearbeiten\"", [](TKLTodoFormFacts &f) { f.rights.todoEdit = false; }, false, false},
        {"a done task of a billed project",
         [](TKLTodoFormFacts &f) {
             f.hasDoneDate = true;
             f.projectState = 5;
         },
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh facts for each row, so that nothing an earlier arrange changed carries over.
        TKLTodoFormFacts f = annasTask();
        c.arrange(f);
        const TKLTodoEditState st = KLTodoEditState(f);
        EXPECT_EQ(st.editable, c.editable);
        // readOnly has to be the exact opposite of editable in every row; callers copy it into the
        // facts for the control rules.
        EXPECT_EQ(st.readOnly, !c.editable);
        EXPECT_EQ(st.showMessage, c.message);
        // Without a message the text must be empty too, not just flagged as hidden.
        EXPECT_EQ(st.message, c.message ? QStringLiteral("Aufgaben von abgeschlossenen/abgerechneten Projekten "
                                                         "können nicht mehr bearbeitet werden.")
                                        : QString());
    }
}

TEST(TodoEditState, AnUnsetUserAndCreatorAreNobodysOwnTask)
{
    // an unset "Bearbeiter" must not count as the signed-in user when no one is signed in
    TKLTodoFormFacts f = annasTask();
    // All three keys are empty here, so a plain comparison would find user and current user equal
    // and call the task her own. The right for others' tasks is withdrawn so that ownership alone
    // decides the result.
    f.env.currentUserNr.clear();
    f.userNr.clear();
    f.creatorNr.clear();
    f.rights.todoEditOthers = false;
    EXPECT_FALSE(KLTodoEditState(f).editable);
}

// ---- a done task and reopening

TEST(TodoFormControls, ADoneTaskIsReadOnlyAndMayBeReopenedWithTheEditRight)
{
    // Walks through the order the two functions need: KLTodoEditState derives the lock from the
    // facts, the caller copies it into readOnly and doneDateLocked, and only then does
    // KLTodoFormControls work out the controls.
    TKLTodoFormFacts f = annasTask();
    f.hasDoneDate = true;
    f.taskstate = 6;
    const TKLTodoEditState st = KLTodoEditState(f);
    ASSERT_TRUE(st.readOnly);
    f.readOnly = st.readOnly;
    f.doneDateLocked = st.readOnly;   // the dialog disables the main panel with the done date
    // A pending change is set so that the disabled OK button below comes from the lock and not
    // from having nothing to save.
    f.changed = true;
    TKLTodoFormControls c = KLTodoFormControls(f);
    EXPECT_TRUE(c.paDateDone.visible);
    EXPECT_TRUE(c.btnReopen.enabled);
    EXPECT_FALSE(c.btnOk.enabled);
    EXPECT_FALSE(c.btnStartTodo.enabled);
    EXPECT_FALSE(c.paDue.enabled);

    // Only the edit right is withdrawn. Reopening depends on it although the task is read-only
    // either way.
    f.rights.todoEdit = false;
    EXPECT_FALSE(KLTodoFormControls(f).btnReopen.enabled);

    // reopened: no done date, state 2, the edit state runs again
    f.rights.todoEdit = true;
    // The done date has to go before the edit state is worked out again, since it is what locked
    // the task. Both lock facts must then be replaced, because KLTodoFormControls goes by the
    // values it finds in them.
    f.hasDoneDate = false;
    f.taskstate = 2;
    const TKLTodoEditState again = KLTodoEditState(f);
    EXPECT_TRUE(again.editable);
    f.readOnly = again.readOnly;
    f.doneDateLocked = again.readOnly;
    c = KLTodoFormControls(f);
    EXPECT_FALSE(c.btnReopen.enabled);
    EXPECT_FALSE(c.paDateDone.visible);
    EXPECT_TRUE(c.btnOk.enabled);
    EXPECT_TRUE(c.btnStartTodo.enabled);
}

// ---- save buttons, caption and cancel caption

TEST(TodoFormControls, SaveButtonsNeedSubjectRightEditabilityAndAChange)
{
    // Starting from an open, saved task with a subject and all rights, each row adds a change,
    // removes a precondition, or does both. A reminder change counts as a change by itself, even
    // with the task untouched.
    struct Case {
        const char *name;
        std::function<void(TKLTodoFormFacts &)> arrange;
        bool enabled;
    };
    const Case cases[] = {
        {"the first change of the text", [](TKLTodoFormFacts &f) { f.changed = true; }, true},
        {"nothing changed", [](TKLTodoFormFacts &) {}, false},
        {"only a reminder changed", [](TKLTodoFormFacts &f) { f.reminderChanged = true; }, true},
        {"an empty subject",
         [](TKLTodoFormFacts &f) {
             f.changed = true;
             f.subjectFilled = false;
         },
         false},
        {"without \"Aufgaben bearbeiten\"",
         [](TKLTodoFormFacts &f) {
             f.changed = true;
             f.rights.todoEdit = false;
         },
         false},
        {"read-only",
         [](TKLTodoFormFacts &f) {
             f.changed = true;
             f.readOnly = true;
         },
         false},
        {"a done task whose done date is locked",
         [](TKLTodoFormFacts &f) {
             // This row and the next differ only in doneDateLocked. A done date alone does not
             // block saving, since the user may just have typed it and must be able to store it;
             // it blocks only once the dialog has locked it.
             f.changed = true;
             f.hasDoneDate = true;
             f.doneDateLocked = true;
         },
         false},
        {"a done date typed in an editable dialog",
         [](TKLTodoFormFacts &f) {
             f.changed = true;
             f.hasDoneDate = true;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLTodoFormFacts f = annasTask();
        c.arrange(f);
        const TKLTodoFormControls ctl = KLTodoFormControls(f);
        // The three save buttons share one enabling condition. Whether btnSaveAndNew is shown at
        // all is a separate matter that follows the rights, as a later test checks.
        EXPECT_EQ(ctl.btnOk.enabled, c.enabled);
        EXPECT_EQ(ctl.btnSave.enabled, c.enabled);
        EXPECT_EQ(ctl.btnSaveAndNew.enabled, c.enabled);
    }
}

// The cancel caption follows the change alone, while the star also needs the edit right. In the
// third row a change without the right therefore gives plain "Aufgabe" next to "Abbruch".
TEST(TodoFormControls, CaptionMarksAChangeOnlyWithTheEditRight)
{
    struct Case {
        bool isTemplate;
        bool changed;
        bool todoEdit;
        const char *caption;
        const char *cancel;
    };
    const Case cases[] = {
        {false, false, true, "Aufgabe", "Schließen"},
        {false, true, true, "Aufgabe (*)", "Abbruch"},
        {false, true, false, "Aufgabe", "Abbruch"},
        {true, false, true, "Aufgabenvorlage", "Schließen"},
        {true, true, true, "Aufgabenvorlage (*)", "Abbruch"},
    };
    for (const Case &c : cases) {
        // Two rows share the caption "Aufgabe", so when one of them fails, the cancel text in the
        // message tells which it was.
        SCOPED_TRACE(c.caption);
        TKLTodoFormFacts f = annasTask();
        f.isTemplate = c.isTemplate;
        f.changed = c.changed;
        f.rights.todoEdit = c.todoEdit;
        const TKLTodoFormControls ctl = KLTodoFormControls(f);
        // The expected captions are UTF-8 literals with characters outside ASCII, as in
        // "Schließen"; reading them as Latin-1 would garble the comparison.
        EXPECT_EQ(ctl.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(ctl.cancelCaption, QString::fromUtf8(c.cancel));
        EXPECT_EQ(ctl.lbTemplate.visible, c.isTemplate);
        EXPECT_EQ(ctl.helpTopic, c.isTemplate ? QStringLiteral("todo_template.htm") : QStringLiteral("todo_edit.htm"));
    }
}

// ---- input format and toolbars

TEST(TodoFormControls, TheInputFormatDecidesToolbarsAndThePictureButton)
{
    // Two independent results: the toolbars need the user's setting and a format other than 2,
    // while the picture button looks only at the format. That is why the last row, with the
    // setting off and format 0, hides the toolbars and still reports the picture button as
    // visible.
    struct Case {
        int format;
        bool showToolbar;
        bool toolbars;
        bool picture;
    };
    const Case cases[] = {
        {0, true, true, true},     // "Formatierung + Bilder"
        {1, true, true, false},    // "Formatierung": only the picture button goes
        {2, true, false, false},   // "Text": no toolbars
        {0, false, false, true},   // "Werkzeugleiste anzeigen" off
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        TKLTodoFormFacts f = annasTask();
        f.textformat = c.format;
        f.showToolbar = c.showToolbar;
        const TKLTodoFormControls ctl = KLTodoFormControls(f);
        EXPECT_EQ(ctl.editorToolbars.visible, c.toolbars);
        EXPECT_EQ(ctl.btnInsertPicture.visible, c.picture);
    }
}

// ---- what a template hides, what rights show

TEST(TodoFormControls, ATemplateHidesTheTaskOnlyParts)
{
    // The project is removed and a change is set, so an enabled OK button shows that a template
    // saves without the project a task has to have.
    TKLTodoFormFacts f = annasTask();
    f.isTemplate = true;
    f.projectSet = false;
    f.changed = true;
    const TKLTodoFormControls c = KLTodoFormControls(f);
    EXPECT_FALSE(c.paDue.visible);
    EXPECT_FALSE(c.cbProject.visible);
    EXPECT_FALSE(c.projectMandatory);
    EXPECT_FALSE(c.paStatusPanel.visible);
    EXPECT_FALSE(c.paTodoNumber.visible);
    EXPECT_FALSE(c.edMinutesNeeded.visible);
    EXPECT_FALSE(c.btnTimestampsView.visible);
    EXPECT_TRUE(c.paTodogroup.visible);
    EXPECT_FALSE(c.btnPrint.visible);
    EXPECT_FALSE(c.btnStartTodo.visible);
    EXPECT_FALSE(c.paClient.visible);
    EXPECT_TRUE(c.btnOk.enabled);   // a template saves without a project

    // Only the template flag is turned back and the project stays unset, so the reversed results
    // come from the flag alone. projectMandatory says that a project is required, not that there
    // is one.
    f.isTemplate = false;
    const TKLTodoFormControls task = KLTodoFormControls(f);
    EXPECT_TRUE(task.paDue.visible);
    EXPECT_TRUE(task.projectMandatory);
    EXPECT_FALSE(task.paTodogroup.visible);
}

TEST(TodoFormControls, RightsAndModulesShowTheirControls)
{
    // The client filter and the barcode scanner are switched on while every right is off, so a
    // hidden client panel cannot be blamed on the filter, and the barcode button proves that it
    // follows its setting without needing a right.
    TKLTodoFormFacts none = annasTask();
    none.rights = TKLTodoEditRights{};
    none.clientfilterActive = true;
    none.env.useBarcodeScanner = true;
    const TKLTodoFormControls n = KLTodoFormControls(none);
    EXPECT_FALSE(n.edMinutesEstimated.visible);
    EXPECT_FALSE(n.edMinutesNeeded.visible);
    EXPECT_FALSE(n.paUser.visible);
    EXPECT_FALSE(n.btnSaveAndNew.visible);
    EXPECT_FALSE(n.btnStartTodo.visible);
    EXPECT_FALSE(n.btnEditCategory.visible);
    EXPECT_FALSE(n.btnReminderStart.visible);
    EXPECT_FALSE(n.chkbxAddNoteOnStateChange.visible);
    EXPECT_FALSE(n.paClient.visible);
    EXPECT_FALSE(n.btnPrint.enabled);
    EXPECT_TRUE(n.btnShowBarcode.visible);

    // The counterpart with all rights. Only the start date is set, so the two reminder buttons
    // differ: the one for the start is enabled and the one for the due date is not.
    TKLTodoFormFacts all = annasTask();
    all.clientfilterActive = true;
    all.startDateSet = true;
    all.minutesNeededShown = 30;
    const TKLTodoFormControls a = KLTodoFormControls(all);
    EXPECT_TRUE(a.edMinutesEstimated.visible);
    EXPECT_TRUE(a.edMinutesNeeded.visible);
    EXPECT_FALSE(a.edMinutesNeeded.enabled);   // minutes needed are never typed
    EXPECT_TRUE(a.btnTimestampsView.enabled);
    EXPECT_TRUE(a.paUser.visible);
    EXPECT_TRUE(a.btnSaveAndNew.visible);
    EXPECT_TRUE(a.btnEditCategory.visible);
    EXPECT_TRUE(a.btnReminderStart.visible);
    EXPECT_TRUE(a.btnReminderStart.enabled);
    EXPECT_FALSE(a.btnReminderDue.enabled);    // no due date
    EXPECT_TRUE(a.chkbxAddNoteOnStateChange.visible);
    EXPECT_TRUE(a.paClient.visible);
    EXPECT_TRUE(a.btnPrint.enabled);

    // without the notes module the state note is not offered; without the
    // reminders module no reminder buttons; no client panel without its module
    all.env.notesModule = all.env.remindersModule = all.env.clientsModule = false;
    // The rights are still all held here. A control that belongs to a module needs both the right
    // and the module, so switching the modules off must hide it.
    const TKLTodoFormControls m = KLTodoFormControls(all);
    EXPECT_FALSE(m.chkbxAddNoteOnStateChange.visible);
    EXPECT_FALSE(m.btnReminderStart.visible);
    EXPECT_FALSE(m.paClient.visible);
}

TEST(TodoFormControls, SingleUserHidesThePersonInChargeAndLocksBothPickers)
{
    // With a single user there is nobody to choose, so the pickers are locked. Switching the flag
    // back on the same facts must release them, since the result depends only on what is passed
    // in.
    TKLTodoFormFacts f = annasTask();
    f.env.singleUser = true;
    TKLTodoFormControls c = KLTodoFormControls(f);
    EXPECT_FALSE(c.paUserInCharge.visible);
    EXPECT_FALSE(c.cbUser.enabled);
    EXPECT_FALSE(c.cbUserInCharge.enabled);
    EXPECT_FALSE(c.cbSender.enabled);
    f.env.singleUser = false;
    c = KLTodoFormControls(f);
    EXPECT_TRUE(c.paUserInCharge.visible);
    EXPECT_TRUE(c.cbUser.enabled);
    // In multi-user mode the read-only lock disables the user picker by itself.
    f.readOnly = true;
    EXPECT_FALSE(KLTodoFormControls(f).cbUser.enabled);
}

TEST(TodoFormControls, StartSendAndQuickNoteFollowTheTask)
{
    // The three controls have different needs: starting wants a subject, an open and editable
    // task, the start right and no running entry of this task, but no earlier save; sending wants
    // a saved task with a subject; the quick note wants only a saved task.
    struct Case {
        const char *name;
        std::function<void(TKLTodoFormFacts &)> arrange;
        bool start;
        bool send;
        bool quickNote;
    };
    // The running entry's key is given in lower case, so the comparison must ignore case, or the
    // running task could be started again. A different running task does not block the start.
    const Case cases[] = {
        {"a saved open task", [](TKLTodoFormFacts &) {}, true, true, true},
        {"its time entry runs", [](TKLTodoFormFacts &f) { f.env.runningTodoNr = kTeTask.toLower(); }, false, true,
         true},
        {"another task runs", [](TKLTodoFormFacts &f) { f.env.runningTodoNr = kTeBert; }, true, true, true},
        {"never saved", [](TKLTodoFormFacts &f) { f.saved = false; }, true, false, false},
        {"no subject", [](TKLTodoFormFacts &f) { f.subjectFilled = false; }, false, false, true},
        {"done", [](TKLTodoFormFacts &f) { f.hasDoneDate = true; }, false, true, true},
        {"without \"Aufgaben starten\"", [](TKLTodoFormFacts &f) { f.rights.todoStart = false; }, false, true, true},
        {"read-only", [](TKLTodoFormFacts &f) { f.readOnly = true; }, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLTodoFormFacts f = annasTask();
        // On for all rows, so that differences in the send button come from the task alone.
        f.env.userHasOutlook = true;
        c.arrange(f);
        const TKLTodoFormControls ctl = KLTodoFormControls(f);
        EXPECT_EQ(ctl.btnStartTodo.enabled, c.start);
        EXPECT_EQ(ctl.btnSendToOutlook.enabled, c.send);
        EXPECT_EQ(ctl.edQuickNoteEntry.enabled, c.quickNote);
    }
}

// ---- layout arithmetic

TEST(TodoLayout, TopAreaTextformatBoxAndProgressBar)
{
    // right: ID 21 + priority 21 + category 23 + durations 46 (+18) = 129; left: 21 + 21 + 60 (+24) = 126
    EXPECT_EQ(KLTodoTopAreaHeight({21, 21, 23, 46}, {21, 21, 60}), 129);
    // The larger column wins after its own margin is added: the right gives 21 + 18 = 39, the left
    // 21 + 21 + 60 + 40 + 24 = 166.
    EXPECT_EQ(KLTodoTopAreaHeight({21}, {21, 21, 60, 40}), 166);
    // With nothing visible only the margins remain, 18 against 24, so the area never shrinks to
    // zero here.
    EXPECT_EQ(KLTodoTopAreaHeight({}, {}), 24);
    // The x value is 800 - 200 - 4 = 596; the y value ends up 2 more than the 150 passed in.
    EXPECT_EQ(KLTodoTextformatBoxPos(800, 200, 4, 150), QPoint(596, 152));
    // a bar 100x16 left of a 90x25 button at (500, 600): right edge 10 pixels off, centred
    const QRect bar = KLTodoProgressBarRect(QRect(500, 600, 90, 25), QSize(100, 16));
    // QRect::right() is the last pixel inside, left + width - 1, hence the + 1. The bar starts at
    // 390, its last pixel is 489, and 489 + 1 + 10 gives the button's left edge.
    EXPECT_EQ(bar.right() + 1 + 10, 500);
    // Centring gives (25 - 16) / 2 = 4.5, cut to 4 by whole-number division, so the bar starts at
    // 604.
    EXPECT_EQ(bar.top(), 604);
    EXPECT_EQ(bar.size(), QSize(100, 16));
}

// ---- text size and text phrases

TEST(TodoTextSize, LargeTextsNameTheirSizeAndShortOnesMayBecomePhrases)
{
    // There are two limits with a range between them. A text is large only above 524288 characters
    // (512 * 1024) and short enough for a phrase only below 1024, so lengths from 1024 to 524288
    // give neither a message nor a phrase.
    struct Case {
        int length;
        const char *message;   // nullptr: no message
        bool phrase;
    };
    // The size in the message is the length divided by 1024, with one decimal and a decimal comma:
    // 600000 / 1024 = 585.94 gives "585,9". One character above the limit already triggers the
    // message although it still rounds to "512,0".
    const Case cases[] = {
        {600000, "Der Inhalt der Aufgabe ist sehr groß (585,9 KB), dies könnte die Gesamtperformanz des Programms "
                 "negativ beeinflussen.",
         false},
        {524289, "Der Inhalt der Aufgabe ist sehr groß (512,0 KB), dies könnte die Gesamtperformanz des Programms "
                 "negativ beeinflussen.",
         false},
        {524288, nullptr, false},
        {1024, nullptr, false},
        {1023, nullptr, true},
        {0, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        const TKLTodoTextSize s = KLTodoCheckTextSize(QString(c.length, u'x'));
        // The flag and the message have to agree: a text that is not large must leave the message
        // empty.
        EXPECT_EQ(s.large, c.message != nullptr);
        EXPECT_EQ(s.message, c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(s.shortEnoughForPhrase, c.phrase);
    }
}

TEST(TodoTextSize, ThePhraseCheckboxNeedsAShortTextAnOpenTaskAndTheEditRight)
{
    // One short text and one exactly at the limit of 1024, which is already too long. The checks
    // below start from the allowed combination and change a single argument each time.
    const TKLTodoTextSize shortText = KLTodoCheckTextSize(QStringLiteral("{\\rtf1 kurz}"));
    const TKLTodoTextSize longText = KLTodoCheckTextSize(QString(1024, u'x'));
    TKLTodoEditRights rights;
    rights.todoEdit = true;
    EXPECT_TRUE(KLTodoTextphraseCheckEnabled(shortText, false, rights));
    EXPECT_FALSE(KLTodoTextphraseCheckEnabled(longText, false, rights));
    EXPECT_FALSE(KLTodoTextphraseCheckEnabled(shortText, true, rights));
    EXPECT_FALSE(KLTodoTextphraseCheckEnabled(shortText, false, TKLTodoEditRights{}));

    // the panel: "Textbaustein anlegen", the checkbox enabled, not a template
    TKLTodoFormFacts f = annasTask();
    // KLTodoFormControls takes the result of the phrase check as a fact and does not see the text,
    // so a caller has to run KLTodoTextphraseCheckEnabled first and pass its answer in.
    f.textphraseCheckEnabled = true;
    EXPECT_TRUE(KLTodoFormControls(f).paTextbaustein.visible);
    f.rights.textphraseCreate = false;
    EXPECT_FALSE(KLTodoFormControls(f).paTextbaustein.visible);
    f.rights.textphraseCreate = true;
    f.isTemplate = true;
    EXPECT_FALSE(KLTodoFormControls(f).paTextbaustein.visible);
    f.isTemplate = false;
    f.textphraseCheckEnabled = false;
    // With the check refused, the panel disappears and the checkbox is disabled as well.
    const TKLTodoFormControls off = KLTodoFormControls(f);
    EXPECT_FALSE(off.paTextbaustein.visible);
    EXPECT_FALSE(off.chkbxTextbaustein.enabled);
}

// ---- what a change sets

TEST(TodoChangeRules, ChoosingDoneFillsAnEmptyDoneDateWithNowAndProgress100)
{
    // The current time is passed in as an argument, so the expected done date is exact and does
    // not depend on the clock.
    const TDateTime now = teAt(2026, 3, 10, 10, 0);
    const TDateTime earlier = teAt(2026, 3, 9, 15, 30);
    struct Case {
        const char *name;
        int state;
        TDateTime doneDate;
        int progress;
        TDateTime expectedDone;
        int expectedProgress;
    };
    // Only state 6 has an effect. Progress rises to 100 even where an existing done date is kept,
    // and choosing another state neither clears a done date nor touches the progress.
    const Case cases[] = {
        {"\"Erledigt\" without a done date", 6, TDateTime(0), 40, now, 100},
        {"\"Erledigt\" keeps a done date", 6, earlier, 40, earlier, 100},
        {"\"In Bearbeitung\" changes nothing", 2, TDateTime(0), 40, TDateTime(0), 40},
        {"\"Testen\" changes nothing", 7, earlier, 90, earlier, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLTodoStateChange ch = KLTodoStateChosen(c.state, c.doneDate, c.progress, now);
        EXPECT_DOUBLE_EQ(double(ch.doneDate), double(c.expectedDone));
        EXPECT_EQ(ch.progress, c.expectedProgress);
    }
    // Converts the date back to a calendar time to make sure that the day fraction 10/24 still
    // reads as exactly 10:00.
    EXPECT_EQ(KLTodoStateChosen(6, TDateTime(0), 0, now).doneDate.toQDateTime(),
              QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
}

TEST(TodoChangeRules, AProgressOnAStateBelowTwoGivesInBearbeitung)
{
    struct Case {
        int progress;
        int state;
        int expected;
    };
    // The state moves to 2 only if the progress is above 0 and the state is below 2. State 3 and
    // own states such as 100 were chosen deliberately and must survive a typed progress, as must
    // the done state 6.
    const Case cases[] = {
        {10, 0, 2},    // "Nicht begonnen" -> "In Bearbeitung"
        {10, 1, 2},    // "Wird geprüft"
        {0, 0, 0},     // no progress
        {10, 3, 3},    // "Zurückgestellt" stays
        {100, 6, 6},
        {50, 100, 100}, // an own state stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.progress << " on " << c.state);
        EXPECT_EQ(KLTodoStateAfterProgress(c.progress, c.state), c.expected);
    }
}

TEST(TodoChangeRules, LeavingTheDueDateMovesAnEmptyOrLaterStartDate)
{
    const TDateTime due = teAt(2026, 3, 20);
    struct Case {
        const char *name;
        TDateTime start;
        TDateTime due;
        TDateTime expected;
    };
    // An empty date is the value 0. An empty due date must leave the start alone; otherwise any
    // start would count as later than 0 and be wiped. Days are compared without their time: 18:00
    // and 08:00 on 20 March are the same day, so the start keeps its 18:00, whereas comparing the
    // full values would move it.
    const Case cases[] = {
        {"empty start", TDateTime(0), due, due},
        {"start after the due date", teAt(2026, 3, 25), due, due},
        {"start before the due date", teAt(2026, 3, 12), due, teAt(2026, 3, 12)},
        {"start on the due date", due, due, due},
        {"no due date", teAt(2026, 3, 25), TDateTime(0), teAt(2026, 3, 25)},
        {"both empty", TDateTime(0), TDateTime(0), TDateTime(0)},
        {"day parts compared, a time fraction aside", teAt(2026, 3, 20, 18, 0), teAt(2026, 3, 20, 8, 0),
         teAt(2026, 3, 20, 18, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(double(KLTodoStartDateAfterDueExit(c.start, c.due)), double(c.expected));
    }
}

// ---- dropped files

TEST(TodoDroppedFiles, ALinkWithBlanksAsPercent20AndShortcutsResolved)
{
    // The directory and everything in it are removed when the test ends, including the link made
    // further down.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a b.txt"));
    {
        // The inner scope closes the file before its path is used.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The expected text is built from the real path, so blanks elsewhere in the temporary path are
    // covered too.
    QString expected = file;
    expected.replace(u' ', QStringLiteral("%20"));
    EXPECT_EQ(KLDroppedFileLinkText(file), QStringLiteral("file://") + expected);
    EXPECT_TRUE(KLDroppedFileLinkText(file).startsWith(QStringLiteral("file:///")));
    EXPECT_FALSE(KLDroppedFileLinkText(file).contains(u' '));

    // a symbolic link (the shortcut of this platform) gives its target
    const QString link = dir.filePath(QStringLiteral("Verknüpfung zu a b.lnk"));
    ASSERT_TRUE(QFile::link(file, link));
    // The expected target is the canonical path, since the temporary directory may itself be
    // reached through a link. A file that is no link keeps the path it was given, as the checks
    // before and after this one show.
    EXPECT_EQ(KLResolveDroppedFile(link), QFileInfo(file).canonicalFilePath());
    QString linkTarget = QFileInfo(file).canonicalFilePath();
    linkTarget.replace(u' ', QStringLiteral("%20"));
    EXPECT_EQ(KLDroppedFileLinkText(link), QStringLiteral("file://") + linkTarget);

    // a plain file named like a shortcut stays itself
    const QString plain = dir.filePath(QStringLiteral("kein Link.lnk"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The ending .lnk alone does not make a shortcut; only a real link is followed.
    EXPECT_EQ(KLResolveDroppedFile(plain), plain);
}

TEST(TodoDroppedFiles, AChosenFileIsLinkedAsItIs)
{
    // The path need not exist, because this function works on the text alone: it adds the prefix
    // and replaces each blank, in folder names as well as in the file name.
    EXPECT_EQ(KLFileLinkText(QStringLiteral("/home/anna/Neuer Ordner/a b.txt")),
              QStringLiteral("file:///home/anna/Neuer%20Ordner/a%20b.txt"));
    EXPECT_EQ(KLFileLinkText(QStringLiteral("/tmp/x")), QStringLiteral("file:///tmp/x"));
}

// ---- facts from the task, templates, pickers, keys

TEST(TodoFormFacts, TheTaskPartComesFromTheRecord)
{
    // The first record is filled with values that look set but must not count: the none key as
    // project and a subject of blanks. It also lacks a last change, which is how a task that was
    // never written is recognised.
    TKLTaskData task;
    task.todo_nr = kTeTask;
    task.user_nr = kTeBert;
    task.creator_nr = kTeAnna;
    task.project_nr = kTeNone;
    task.subject = QStringLiteral("  ");
    task.taskstate = 6;
    task.textformat = 1;
    task.datedone = teAt(2026, 3, 9, 15, 0);
    task.datedue = teAt(2026, 3, 20);
    task.MinutesNeeded = 75;
    TKLTodoFormFacts f;
    KLTodoFactsFromTask(f, task);
    EXPECT_EQ(f.todoNr, kTeTask);
    EXPECT_TRUE(f.hasDoneDate);
    EXPECT_EQ(f.userNr, kTeBert);
    EXPECT_EQ(f.creatorNr, kTeAnna);
    EXPECT_FALSE(f.projectSet);   // the none key is no project
    EXPECT_FALSE(f.saved);        // never written
    EXPECT_FALSE(f.subjectFilled); // blanks are no subject
    EXPECT_EQ(f.taskstate, 6);
    EXPECT_EQ(f.textformat, 1);
    EXPECT_FALSE(f.startDateSet);
    EXPECT_TRUE(f.dueDateSet);
    EXPECT_EQ(f.minutesNeededShown, 75);

    // The same facts are filled a second time, so values left from the first record have to be
    // overwritten. A last change now marks the task as saved.
    task.project_nr = kTeTask;
    task.lastchange = teAt(2026, 3, 10, 9, 0);
    task.subject = QStringLiteral("Dach");
    task.istemplate = true;
    KLTodoFactsFromTask(f, task);
    EXPECT_TRUE(f.projectSet);
    EXPECT_TRUE(f.saved);
    EXPECT_TRUE(f.subjectFilled);
    EXPECT_TRUE(f.isTemplate);
}

TEST(TodoTemplates, AChosenTemplateGivesPrioritySubjectTextEstimateAndCategory)
{
    // Task and template differ in the user, the template flag and more, so a copy of the whole
    // record would show up in the checks at the end. Only the five content fields may come across.
    TKLTaskData task;
    task.todo_nr = kTeTask;
    task.project_nr = kTeBert;
    task.user_nr = kTeAnna;
    task.priority = 3;
    task.subject = QStringLiteral("alt");
    task.todonumber = 8;
    TKLTaskData tmpl;
    tmpl.todo_nr = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000F1}");
    tmpl.istemplate = true;
    tmpl.priority = 1;
    tmpl.subject = QStringLiteral("Wartung");
    tmpl.text = QStringLiteral("{\\rtf1 Filter wechseln}");
    tmpl.MinutesEstimated = 90;
    tmpl.todocategory_nr = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000C1}");
    tmpl.user_nr = kTeBert;
    KLTodoApplyTemplate(task, tmpl);
    EXPECT_EQ(task.priority, 1);
    EXPECT_EQ(task.subject, QStringLiteral("Wartung"));
    EXPECT_EQ(task.text, tmpl.text);
    EXPECT_EQ(task.MinutesEstimated, 90);
    EXPECT_EQ(task.todocategory_nr, tmpl.todocategory_nr);
    // the task stays itself
    EXPECT_EQ(task.todo_nr, kTeTask);
    // Were the template flag copied, the task being edited would itself turn into a template.
    EXPECT_FALSE(task.istemplate);
    EXPECT_EQ(task.user_nr, kTeAnna);
    EXPECT_EQ(task.project_nr, kTeBert);
    EXPECT_EQ(task.todonumber, 8);
}

TEST(TodoPickers, TheUserPickerFollowsTheProjectsAssignmentsWithACheckedKey)
{
    // The key goes into the filter text only if it has the form of a key, and the blanks at both
    // ends are part of the expected string.
    const QString project = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000B1}");
    EXPECT_EQ(KLTodoUserPickerFilter(project, true),
              QStringLiteral(" user_nr in (select user_nr from userprojects where project_nr = "
                             "'{5A5A0000-0000-4000-8000-0000000000B1}') "));
    // An empty filter means no restriction: the option is off, or there is no project whose
    // assignments could be followed.
    EXPECT_EQ(KLTodoUserPickerFilter(project, false), QString());
    EXPECT_EQ(KLTodoUserPickerFilter(QString(), true), QString());
    EXPECT_EQ(KLTodoUserPickerFilter(kTeNone, true), QString());
    // Text that is not a key gives a condition that is never true, so the picker shows nobody. An
    // empty filter would instead list every user, and the text itself does not appear in the
    // result.
    EXPECT_EQ(KLTodoUserPickerFilter(QStringLiteral("x') or 1=1 --"), true), QStringLiteral(" 1=0 "));

    const QString client = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000D1}");
    // The project picker is limited to a client only if the filter is on and the client is a real
    // key; otherwise the empty result leaves it unlimited.
    EXPECT_EQ(KLTodoProjectPickerClient(true, client), client);
    EXPECT_EQ(KLTodoProjectPickerClient(false, client), QString());
    EXPECT_EQ(KLTodoProjectPickerClient(true, kTeNone), QString());
    // The same key in different case is no change, so the chosen project survives. Setting a
    // client and removing one both count as a change and clear it.
    EXPECT_FALSE(KLTodoClientChangeClearsProject(client, client.toLower()));
    EXPECT_TRUE(KLTodoClientChangeClearsProject(client, QString()));
    EXPECT_TRUE(KLTodoClientChangeClearsProject(QString(), client));
}

TEST(TodoKeys, ShortcutsOfTheDialog)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        TKLTodoShortcut expected;
    };
    // The modifiers must match exactly, so Ctrl+Shift+Return does nothing although each modifier
    // alone has a meaning. The one exception is the keypad flag, which Qt adds for the Enter key
    // of the number pad and which must be ignored.
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, TKLTodoShortcut::Help},
        {Qt::Key_Return, Qt::ShiftModifier, TKLTodoShortcut::SaveAndNew},
        {Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, TKLTodoShortcut::SaveAndNew},
        {Qt::Key_Return, Qt::ControlModifier, TKLTodoShortcut::Ok},
        {Qt::Key_S, Qt::ControlModifier, TKLTodoShortcut::Save},
        {Qt::Key_S, Qt::NoModifier, TKLTodoShortcut::None},
        {Qt::Key_Return, Qt::NoModifier, TKLTodoShortcut::None},
        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, TKLTodoShortcut::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << "/" << int(c.mods));
        EXPECT_EQ(KLTodoShortcutFor(c.key, c.mods), c.expected);
    }
}

TEST(TodoKeys, TheBarcodeCarriesTheNumberElseTheKey)
{
    // The prefix "T " comes first in both forms. The key stands in, with its braces, only when
    // there is no number.
    EXPECT_EQ(KLTodoBarcodeData(QStringLiteral("42"), kTeTask), QStringLiteral("T 42"));
    EXPECT_EQ(KLTodoBarcodeData(QString(), kTeTask), QStringLiteral("T ") + kTeTask);
}

// ---- item lists

TEST(TodoItemLists, PrioritiesAndFormatsByTheirStoredIndex)
{
    // The position in the list is the number stored with the task, so "Sofort" is 0 and
    // "Niedrigste" is 5. Reordering or inserting an entry would change the meaning of tasks
    // already saved.
    EXPECT_EQ(KLTodoPriorityItems(), (QStringList{QStringLiteral("Sofort"), QStringLiteral("Höchste"),
                                                  QStringLiteral("Hoch"), QStringLiteral("Normal"),
                                                  QStringLiteral("Niedrig"), QStringLiteral("Niedrigste")}));
    // Here too the index is the stored value; the toolbar rules above rely on 1 being formatting
    // without pictures and 2 being plain text.
    EXPECT_EQ(KLTodoTextformatItems(), (QStringList{QStringLiteral("Formatierung + Bilder"),
                                                    QStringLiteral("Formatierung"), QStringLiteral("Text")}));
}

TEST(TodoItemLists, TheStateBoxHoldsTheActiveStatesInTheirOrder)
{
    // The state list is read from a cache that is set up here and has to be torn down at the end,
    // so that later tests do not see these states.
    KLFuncsInitialize();
    addCachedTaskstate(0, QStringLiteral("Nicht begonnen"), 0, true);
    addCachedTaskstate(2, QStringLiteral("In Bearbeitung"), 1, true);
    addCachedTaskstate(6, QStringLiteral("Erledigt"), 3, true);
    addCachedTaskstate(3, QStringLiteral("Zurückgestellt"), 2, false);
    addCachedTaskstate(101, QStringLiteral("Beim Kunden"), 4, true);
    // State 3, added as not active, is missing. Each entry pairs the state number with its name
    // because the row in the box is not the number: the fourth row holds state 101.
    const QList<QPair<int, QString>> expected{{0, QStringLiteral("Nicht begonnen")},
                                              {2, QStringLiteral("In Bearbeitung")},
                                              {6, QStringLiteral("Erledigt")},
                                              {101, QStringLiteral("Beim Kunden")}};
    EXPECT_EQ(KLTodoStateItems(), expected);
    KLFuncsFinalize();
}

// ---- settings

TEST(TodoEditSettings, DefaultsThenWhatClosingWrote)
{
    // The settings live in memory for this test. The store is declared before its registration and
    // is therefore destroyed after it, so the registration never refers to a store that is gone.
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    SignedInUser signedIn;

    // The store is still empty, so everything read is a default. The three arguments are the
    // fallbacks for width, height and preview width; the other defaults come from the function
    // itself.
    TKLTodoEditSettings s = KLReadTodoEditSettings(820, 640, 300);
    EXPECT_EQ(s.width, 820);
    EXPECT_EQ(s.height, 640);
    EXPECT_TRUE(s.showToolbar);
    EXPECT_FALSE(s.showRuler);
    EXPECT_FALSE(s.clientfilterActive);
    EXPECT_TRUE(s.addNoteOnStateChange);
    EXPECT_EQ(s.previewAttachmentsWidth, 300);
    EXPECT_EQ(s.activePageIndex, 0);
    EXPECT_EQ(s.textformat, 0);
    EXPECT_EQ(s.fontSize, 9);
    EXPECT_EQ(s.fontName, QStringLiteral("Arial"));

    // Every value written differs from its default, so a setting that was not stored would show
    // when read back.
    s.width = 900;
    s.height = 700;
    s.showToolbar = false;
    s.showRuler = true;
    s.addNoteOnStateChange = false;
    s.previewAttachmentsWidth = 250;
    s.activePageIndex = 3;
    s.textformat = 2;
    s.clientfilterActive = true;   // not written on close
    KLWriteTodoEditSettings(s);
    // The editor font has its own write function; saving the dialog's settings does not cover it.
    KLWriteTodoEditorFont(12, QStringLiteral("Courier New"));

    // The same fallbacks are passed as before, so 900, 700 and 250 can only come from the store.
    const TKLTodoEditSettings back = KLReadTodoEditSettings(820, 640, 300);
    EXPECT_EQ(back.width, 900);
    EXPECT_EQ(back.height, 700);
    EXPECT_FALSE(back.showToolbar);
    EXPECT_TRUE(back.showRuler);
    EXPECT_FALSE(back.clientfilterActive);
    EXPECT_FALSE(back.addNoteOnStateChange);
    EXPECT_EQ(back.previewAttachmentsWidth, 250);
    EXPECT_EQ(back.activePageIndex, 3);
    EXPECT_EQ(back.textformat, 2);
    // The format kept on closing is also the one a new task starts with.
    EXPECT_EQ(KLTodoEditNewTaskTextformat(), 2);
    EXPECT_EQ(back.fontSize, 12);
    EXPECT_EQ(back.fontName, QStringLiteral("Courier New"));
    // Reads the raw entries to pin the section and the names they are stored under. Renaming one
    // would make a user's saved settings fall back to the defaults.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("FrmTodoEdit"), QStringLiteral("pc.ActivePageIndex"), TVariant(0)).toInt(),
              3);
    // The font is stored under a section of its own and not with the dialog's other values.
    EXPECT_EQ(KLReadUserParam(QStringLiteral("{D50C71EF-66A2-46C6-B457-D7B990EFA13B}"), QStringLiteral("FontSize"),
                              TVariant(0))
                  .toInt(),
              12);

    // The client filter is stored by its own call, independent of closing, which is why the value
    // set earlier did not come back.
    KLWriteTodoEditClientfilter(true);
    EXPECT_TRUE(KLReadTodoEditSettings(820, 640, 300).clientfilterActive);

    // a stored format outside the three starts a new task with 0
    KLWriteUserParam(QStringLiteral("FrmTodoEdit"), QStringLiteral("Textformat"), 7);
    // The stored 7 matches no entry of the format list, whose indexes run from 0 to 2, so the
    // value falls back to 0 rather than reaching the task.
    EXPECT_EQ(KLTodoEditNewTaskTextformat(), 0);
}

} // namespace
} // namespace kl::test
