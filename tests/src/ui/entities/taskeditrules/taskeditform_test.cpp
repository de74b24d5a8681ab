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

const QString kTeAnna = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
const QString kTeBert = QStringLiteral("{5A5A0000-0000-4000-8000-000000000002}");
const QString kTeTask = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000A1}");
const QString kTeNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

TDateTime teAt(int y, int mo, int d, int h = 0, int mi = 0)
{
    return TDateTime::fromQDateTime(QDateTime(QDate(y, mo, d), QTime(h, mi)));
}

// Anna's own open task of an active project, saved, with a subject; she
// holds every right of the dialog.
TKLTodoFormFacts annasTask()
{
    TKLTodoFormFacts f;
    f.rights = KLTodoEditRightsFrom([](const QString &) { return true; });
    f.env.currentUserNr = kTeAnna;
    f.env.clientsModule = f.env.notesModule = f.env.documentsModule = f.env.remindersModule = true;
    f.todoNr = kTeTask;
    f.userNr = kTeAnna;
    f.creatorNr = kTeAnna;
    f.projectSet = true;
    f.projectState = 0;
    f.saved = true;
    f.subjectFilled = true;
    return f;
}

// ---- edit state

TEST(TodoEditState, FollowsDoneDateOwnerRightsAndProjectState)
{
    struct Case {
        const char *name;
        std::function<void(TKLTodoFormFacts &)> arrange;
        bool editable;
        bool message;
    };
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
             f.userNr = kTeBert;
             f.rights.todoEditOthers = false;
         },
         true, false},
        {"a pool task created by Bert, no others right",
         [](TKLTodoFormFacts &f) {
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
        TKLTodoFormFacts f = annasTask();
        c.arrange(f);
        const TKLTodoEditState st = KLTodoEditState(f);
        EXPECT_EQ(st.editable, c.editable);
        EXPECT_EQ(st.readOnly, !c.editable);
        EXPECT_EQ(st.showMessage, c.message);
        EXPECT_EQ(st.message, c.message ? QStringLiteral("Aufgaben von abgeschlossenen/abgerechneten Projekten "
                                                         "können nicht mehr bearbeitet werden.")
                                        : QString());
    }
}

TEST(TodoEditState, AnUnsetUserAndCreatorAreNobodysOwnTask)
{
    // an unset "Bearbeiter" must not count as the signed-in user when no one is signed in
    TKLTodoFormFacts f = annasTask();
    f.env.currentUserNr.clear();
    f.userNr.clear();
    f.creatorNr.clear();
    f.rights.todoEditOthers = false;
    EXPECT_FALSE(KLTodoEditState(f).editable);
}

// ---- a done task and reopening

TEST(TodoFormControls, ADoneTaskIsReadOnlyAndMayBeReopenedWithTheEditRight)
{
    TKLTodoFormFacts f = annasTask();
    f.hasDoneDate = true;
    f.taskstate = 6;
    const TKLTodoEditState st = KLTodoEditState(f);
    ASSERT_TRUE(st.readOnly);
    f.readOnly = st.readOnly;
    f.doneDateLocked = st.readOnly;   // the dialog disables the main panel with the done date
    f.changed = true;
    TKLTodoFormControls c = KLTodoFormControls(f);
    EXPECT_TRUE(c.paDateDone.visible);
    EXPECT_TRUE(c.btnReopen.enabled);
    EXPECT_FALSE(c.btnOk.enabled);
    EXPECT_FALSE(c.btnStartTodo.enabled);
    EXPECT_FALSE(c.paDue.enabled);

    f.rights.todoEdit = false;
    EXPECT_FALSE(KLTodoFormControls(f).btnReopen.enabled);

    // reopened: no done date, state 2, the edit state runs again
    f.rights.todoEdit = true;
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
        EXPECT_EQ(ctl.btnOk.enabled, c.enabled);
        EXPECT_EQ(ctl.btnSave.enabled, c.enabled);
        EXPECT_EQ(ctl.btnSaveAndNew.enabled, c.enabled);
    }
}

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
        SCOPED_TRACE(c.caption);
        TKLTodoFormFacts f = annasTask();
        f.isTemplate = c.isTemplate;
        f.changed = c.changed;
        f.rights.todoEdit = c.todoEdit;
        const TKLTodoFormControls ctl = KLTodoFormControls(f);
        EXPECT_EQ(ctl.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(ctl.cancelCaption, QString::fromUtf8(c.cancel));
        EXPECT_EQ(ctl.lbTemplate.visible, c.isTemplate);
        EXPECT_EQ(ctl.helpTopic, c.isTemplate ? QStringLiteral("todo_template.htm") : QStringLiteral("todo_edit.htm"));
    }
}

// ---- input format and toolbars

TEST(TodoFormControls, TheInputFormatDecidesToolbarsAndThePictureButton)
{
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

    f.isTemplate = false;
    const TKLTodoFormControls task = KLTodoFormControls(f);
    EXPECT_TRUE(task.paDue.visible);
    EXPECT_TRUE(task.projectMandatory);
    EXPECT_FALSE(task.paTodogroup.visible);
}

TEST(TodoFormControls, RightsAndModulesShowTheirControls)
{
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
    const TKLTodoFormControls m = KLTodoFormControls(all);
    EXPECT_FALSE(m.chkbxAddNoteOnStateChange.visible);
    EXPECT_FALSE(m.btnReminderStart.visible);
    EXPECT_FALSE(m.paClient.visible);
}

TEST(TodoFormControls, SingleUserHidesThePersonInChargeAndLocksBothPickers)
{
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
    f.readOnly = true;
    EXPECT_FALSE(KLTodoFormControls(f).cbUser.enabled);
}

TEST(TodoFormControls, StartSendAndQuickNoteFollowTheTask)
{
    struct Case {
        const char *name;
        std::function<void(TKLTodoFormFacts &)> arrange;
        bool start;
        bool send;
        bool quickNote;
    };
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
        f.env.userHasOutlook = true;
        c.arrange(f);
        const TKLTodoFormControls ctl = KLTodoFormControls(f);
        EXPECT_EQ(ctl.btnStartTodo.enabled, c.start);
        EXPECT_EQ(ctl.btnSendToOutlook.enabled, c.send);
        EXPECT_EQ(ctl.edQuickNoteEntry.enabled, c.quickNote);
    }
}

// ---- text size and text phrases

TEST(TodoTextSize, LargeTextsNameTheirSizeAndShortOnesMayBecomePhrases)
{
    struct Case {
        int length;
        const char *message;   // nullptr: no message
        bool phrase;
    };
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
        EXPECT_EQ(s.large, c.message != nullptr);
        EXPECT_EQ(s.message, c.message ? QString::fromUtf8(c.message) : QString());
        EXPECT_EQ(s.shortEnoughForPhrase, c.phrase);
    }
}

TEST(TodoTextSize, ThePhraseCheckboxNeedsAShortTextAnOpenTaskAndTheEditRight)
{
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
    f.textphraseCheckEnabled = true;
    EXPECT_TRUE(KLTodoFormControls(f).paTextbaustein.visible);
    f.rights.textphraseCreate = false;
    EXPECT_FALSE(KLTodoFormControls(f).paTextbaustein.visible);
    f.rights.textphraseCreate = true;
    f.isTemplate = true;
    EXPECT_FALSE(KLTodoFormControls(f).paTextbaustein.visible);
    f.isTemplate = false;
    f.textphraseCheckEnabled = false;
    const TKLTodoFormControls off = KLTodoFormControls(f);
    EXPECT_FALSE(off.paTextbaustein.visible);
    EXPECT_FALSE(off.chkbxTextbaustein.enabled);
}

// ---- what a change sets

TEST(TodoChangeRules, ChoosingDoneFillsAnEmptyDoneDateWithNowAndProgress100)
{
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
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("a b.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString expected = file;
    expected.replace(u' ', QStringLiteral("%20"));
    EXPECT_EQ(KLDroppedFileLinkText(file), QStringLiteral("file://") + expected);
    EXPECT_TRUE(KLDroppedFileLinkText(file).startsWith(QStringLiteral("file:///")));
    EXPECT_FALSE(KLDroppedFileLinkText(file).contains(u' '));

    // a symbolic link (the shortcut of this platform) gives its target
    const QString link = dir.filePath(QStringLiteral("Verknüpfung zu a b.lnk"));
    ASSERT_TRUE(QFile::link(file, link));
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
    EXPECT_EQ(KLResolveDroppedFile(plain), plain);
}

// ---- item lists

TEST(TodoItemLists, PrioritiesAndFormatsByTheirStoredIndex)
{
    EXPECT_EQ(KLTodoPriorityItems(), (QStringList{QStringLiteral("Sofort"), QStringLiteral("Höchste"),
                                                  QStringLiteral("Hoch"), QStringLiteral("Normal"),
                                                  QStringLiteral("Niedrig"), QStringLiteral("Niedrigste")}));
    EXPECT_EQ(KLTodoTextformatItems(), (QStringList{QStringLiteral("Formatierung + Bilder"),
                                                    QStringLiteral("Formatierung"), QStringLiteral("Text")}));
}

TEST(TodoItemLists, TheStateBoxHoldsTheActiveStatesInTheirOrder)
{
    KLFuncsInitialize();
    addCachedTaskstate(0, QStringLiteral("Nicht begonnen"), 0, true);
    addCachedTaskstate(2, QStringLiteral("In Bearbeitung"), 1, true);
    addCachedTaskstate(6, QStringLiteral("Erledigt"), 3, true);
    addCachedTaskstate(3, QStringLiteral("Zurückgestellt"), 2, false);
    addCachedTaskstate(101, QStringLiteral("Beim Kunden"), 4, true);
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
    TqvMemIniFile store;
    ScopedKLUserParams registered{&store};
    SignedInUser signedIn;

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
    KLWriteTodoEditorFont(12, QStringLiteral("Courier New"));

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
    EXPECT_EQ(KLTodoEditNewTaskTextformat(), 2);
    EXPECT_EQ(back.fontSize, 12);
    EXPECT_EQ(back.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(KLReadUserParam(QStringLiteral("FrmTodoEdit"), QStringLiteral("pc.ActivePageIndex"), TVariant(0)).toInt(),
              3);
    EXPECT_EQ(KLReadUserParam(QStringLiteral("{D50C71EF-66A2-46C6-B457-D7B990EFA13B}"), QStringLiteral("FontSize"),
                              TVariant(0))
                  .toInt(),
              12);

    KLWriteTodoEditClientfilter(true);
    EXPECT_TRUE(KLReadTodoEditSettings(820, 640, 300).clientfilterActive);

    // a stored format outside the three starts a new task with 0
    KLWriteUserParam(QStringLiteral("FrmTodoEdit"), QStringLiteral("Textformat"), 7);
    EXPECT_EQ(KLTodoEditNewTaskTextformat(), 0);
}

} // namespace
} // namespace kl::test
