// Project state, progress, archive, notifications and the end estimate, on every test server.
#include "projectstate.h"

#include "klmessaging.h"
#include "projects_testkit.h"
#include "timetexts.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::str;
using kl::test::testKey;

namespace {

// Puts one project with two users into the database, calls the project procedures on it and
// compares the stored rows, the questions asked, the internal messages and the e-mail dialogs.
// Answers are queued in the notifier before a call and the questions are read from it afterwards,
// so a test clears the recorded messages where it counts them again. The e-mail hook of the base
// fixture records each dialog and returns emailAnswer. Keys are spread by kind: projects from 1,
// entries from 11, tasks from 20, a reminder at 30, users from 50 and contacts from 70.
class ProjectStateDbTest : public test::ProjectsDbTest {
protected:
    void SetUp() override
    {
        test::ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The question about open tasks depends on this switch, and one test turns it off again to
        // show that.
        config->ModuleActiveTodo = true;
        KLSetInternalMessagingActive(true);
        addUser(A, QStringLiteral("Anna"), QStringLiteral("Alt"));
        addUser(B, QStringLiteral("Bert"), QStringLiteral("Berg"));
        // A is in charge of P, while the changes are made by the user S. The two differ so that
        // the tests can tell who changed a project from who is told about it. Progress 40 turns up
        // again in the log rows and reports.
        addProjectRow(P, QStringLiteral("Neubau"), QString(), {{"progress", 40}, {"user_nr", A}});
    }
    // A finished entry on the project, to be billed (state 0) unless given.
    void entry(int n, int state = 0, bool cancelled = false)
    {
        // The entries share the same hour and differ in key, state and cancellation only, since
        // the questions depend on how many there are and not on when they were.
        const TDateTime from = EncodeDateTime(2025, 3, 10, 8, 0, 0);
        addEntry(testKey(n), kl::test::kUserS, P, kNoneKey, from, from + 1 / 24.0, 0, 60, cancelled);
        // The state is written in a second step because addEntry is not given one.
        exec(QStringLiteral("update times set state = ? where times_nr = ?"), {state, testKey(n)});
    }
    void task(int n, bool done = false)
    {
        addTaskRow(testKey(n), {P, A});
        if (done)
            exec(QStringLiteral("update todo set donedate = :now where todo_nr = ?"), {testKey(n)});
    }
    // Content of the log table as "project|user|state|progress". No project is passed to the
    // snapshot, so comparing it with a single row also shows that no other project was logged. The
    // inherited progressRows counts the rows of one project instead.
    std::string progressRow()
    {
        return str(snapshot(QStringLiteral("projectprogress"), QStringLiteral("project_nr, user_nr, state, progress"),
                            QStringLiteral("project_nr")));
    }

    const QString P = testKey(1), A = testKey(50), B = testKey(51);
};

// ---- ConfirmProjectStateChange and SetProjectState

TEST_F(ProjectStateDbTest, BillingAProjectWithEntriesStillToBillAsksFirstAndLogsTheChangeOnce)
{
    // Of the four entries only 11 and 12 are live and in state 0, which gives the 2 in the
    // question. The done task keeps the question about open tasks away, so a single message is
    // expected.
    entry(11);
    entry(12);
    entry(13, 1);                // not to be billed
    entry(14, 0, true);          // cancelled
    task(20, true);              // done: not open
    const QString question = QStringLiteral("Sie haben noch 2 nicht verrechnete Zeitstempel für das Projekt\r\r"
                                            "\"Neubau\"\r\rWollen Sie das Projekt trotzdem auf \"abgerechnet\" setzen?");

    // A No has to stop the change before anything is written: the state stays 0 and no log row
    // appears.
    notifier->answers = {mrNo};
    EXPECT_FALSE(SetProjectState(nullptr, P, 5));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(str(notifier->messages[0].text), str(question));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Nicht verrechnete Zeitstempel"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoWarning"));
    EXPECT_EQ(notifier->messages[0].defaultResult, mrNo);
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{17CD593E-76A0-4097-9758-D0E068F2CC69}"));
    EXPECT_EQ(projectNumber(P, "state"), 0);
    EXPECT_EQ(progressRows(P), 0);

    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(SetProjectState(nullptr, P, 5));
    EXPECT_EQ(notifier->messages.size(), 1);   // no open task: nothing more asked
    EXPECT_EQ(projectNumber(P, "state"), 5);
    // The change is booked on the acting user S and not on A, who is in charge.
    EXPECT_EQ(projectText(P, "LastChangeBy_Nr"), kl::test::kUserS);
    // The log row holds the new state 5 beside the progress 40, which a change of state leaves
    // alone.
    EXPECT_EQ(progressRow(), str(QStringList{P, kl::test::kUserS, QStringLiteral("5"), QStringLiteral("40")}.join(u'|')));

    // The same state again: nothing written, no second row.
    notifier->answers = {mrYes};
    // False here means that nothing changed, not that the user declined. An answer is laid ready,
    // as the test does not pin down whether the question comes again before the states are
    // compared.
    EXPECT_FALSE(SetProjectState(nullptr, P, 5));
    EXPECT_EQ(progressRows(P), 1);
}

// ConfirmProjectStateChange is called directly here, so the questions are tested without writing a
// state. The stages build on each other: first no entry and no task, then open tasks as well, then
// an entry too, and last the task module switched off.
TEST_F(ProjectStateDbTest, ClosingOrBillingAProjectWithoutTimesOrWithOpenTasksAsks)
{
    const QString noTimes = QStringLiteral("Sie haben noch gar keine Zeiten erfasst für das Projekt\r\r\"Neubau\"\r\r"
                                           "Wollen Sie das Projekt trotzdem auf \"%1\" setzen?");
    const QString openTasks = QStringLiteral("Sie haben noch 2 nicht erledigte Aufgaben für das Projekt\r\r\"Neubau\"\r\r"
                                             "Wollen Sie das Projekt trotzdem auf \"%1\" setzen?");
    // No entry at all: billing asks about the missing times, not about entries to bill.
    notifier->answers = {mrNo};
    // State 5 without any entry leads to the question about missing times. State 3 further down
    // asks the same one, with its own state name in the text.
    EXPECT_FALSE(ConfirmProjectStateChange(nullptr, P, 5));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(str(notifier->messages[0].text), str(noTimes.arg(QStringLiteral("Abgerechnet"))));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Zeiten erfasst"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{E0D56B50-5D86-4D86-BDE7-33CF12EF5A00}"));

    // Yes to it, then two open tasks (a template does not count) ask too; that answer decides.
    task(20);
    task(21);
    // The closing true makes this task a template. Were it counted, the question below would speak
    // of 3 tasks instead of 2.
    addTaskRow(testKey(22), {P, A, kl::test::kUserS, QStringLiteral("Vorlage"), 0, 0, 0, 0, 0, true});
    notifier->messages.clear();
    // The answers are taken in the order of the questions: Yes to the missing times leads on to
    // the open tasks, and the No given there makes the result false.
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(ConfirmProjectStateChange(nullptr, P, 3));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(str(notifier->messages[0].text), str(noTimes.arg(QStringLiteral("Abgeschlossen"))));
    EXPECT_EQ(str(notifier->messages[1].text), str(openTasks.arg(QStringLiteral("Abgeschlossen"))));
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Nicht erledigte Aufgaben"));
    EXPECT_EQ(notifier->messages[1].dontAskAgainKey, QStringLiteral("{576A6D1E-7E20-4161-BEC5-AD7A2A6732A1}"));

    // With billed times only the open tasks ask.
    entry(11, 1);
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, P, 3));
    EXPECT_EQ(notifier->texts(), QStringList{openTasks.arg(QStringLiteral("Abgeschlossen"))});

    // Without the task module nothing asks; other states never ask.
    config->ModuleActiveTodo = false;
    notifier->messages.clear();
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, P, 3));
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, P, 2));
    EXPECT_TRUE(ConfirmProjectStateChange(nullptr, P, 100));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// One change to state 2 has effects in four places: the tasks, the reminders, the internal
// messages and the e-mail dialog. The task of another project is the counter-check that the update
// is limited to P.
TEST_F(ProjectStateDbTest, CancellingAProjectRejectsItsTasksFinishesItsRemindersAndTellsWhoIsConcerned)
{
    task(20);
    addTaskRow(testKey(21), {testKey(2), A});   // another project's task
    addReminder(testKey(30), P, A, EncodeDate(2025, 3, 20));
    // The switch, the recipients and the text are separate columns. With recipients set, the
    // status report is opened and its block takes the place of %TEXT%.
    setColumns(P, {{"NotifyOnStateChange", 1}, {"NotifyOnStateChangeRecepients", QStringLiteral("chef@example.de")},
                   {"NotifyOnStateChangeText", QStringLiteral("Neuer Stand:\r\n%TEXT%")}});

    EXPECT_TRUE(SetProjectState(nullptr, P, 2, B));

    EXPECT_EQ(projectNumber(P, "state"), 2);
    EXPECT_EQ(taskNumber(testKey(20), "taskstate"), 5);
    EXPECT_EQ(taskNumber(testKey(21), "taskstate"), 0);
    // The reminder is finished at the fixture's own time, so the comparison can be exact.
    EXPECT_EQ(dateTime(QStringLiteral("select date_done from reminders where reminder_nr = :k"), {{"k", testKey(30)}}),
              now.toQDateTime());
    // Only B, handed over as the last argument, gets a message, although A is in charge of P.
    EXPECT_EQ(messages(), str(QStringLiteral("17>") + B));
    ASSERT_EQ(emails.size(), 1);
    EXPECT_EQ(emails[0].recipients, QStringLiteral("chef@example.de"));
    EXPECT_EQ(emails[0].subject, QStringLiteral("Vantrel Benachrichtigung"));
    EXPECT_TRUE(emails[0].body.startsWith(QStringLiteral("Neuer Stand:\r\nKunde: Kunde\r\n"))) << str(emails[0].body);
    EXPECT_TRUE(emails[0].body.contains(QStringLiteral("\r\nStatus: Abgebrochen\r\n"))) << str(emails[0].body);
    // The dialog is opened for the user to complete; the mail is not marked for sending.
    EXPECT_FALSE(emails[0].send);
}

TEST_F(ProjectStateDbTest, TheSubprojectsTakeTheStateWhenTheUserSaysSo)
{
    // S1 is the only one that can change: S2 already has state 1 and S3 is cancelled. S1 and S2
    // have different persons in charge, so the messages show which of them was really touched.
    const QString S1 = testKey(2), S2 = testKey(3), S3 = testKey(4);
    addProjectRow(S1, QStringLiteral("Rohbau"), P, {{"user_nr", A}});
    addProjectRow(S2, QStringLiteral("Dach"), P, {{"user_nr", B}, {"state", 1}});
    addProjectRow(S3, QStringLiteral("Alt"), P, {{"user_nr", B}});
    exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {S3});

    notifier->answers = {mrNo};
    EXPECT_FALSE(SetSubprojectsState(nullptr, P, 1, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(str(notifier->messages[0].text),
              str(QStringLiteral("Wollen Sie den Projektstatus der Unterprojekte ebenfalls auf\r\n\r\n\"Pausiert\"\r\n\r\n"
                                 "setzen?")));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektstatus setzen"));
    EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{8C1DA90F-4560-40DB-987D-FB3DC9281F40}"));
    EXPECT_EQ(projectNumber(S1, "state"), 0);

    // The same call with Yes. P itself stays at 0, since this procedure writes the subprojects
    // only.
    notifier->answers = {mrYes};
    EXPECT_TRUE(SetSubprojectsState(nullptr, P, 1, true));
    EXPECT_EQ(projectNumber(S1, "state"), 1);
    EXPECT_EQ(projectNumber(S2, "state"), 1);
    EXPECT_EQ(projectNumber(S3, "state"), 0);
    EXPECT_EQ(projectNumber(P, "state"), 0);
    // Only S1 changed: only its person in charge is told.
    EXPECT_EQ(messages(), str(QStringLiteral("17>") + A));
    // Nothing left to change.
    notifier->answers = {mrYes};
    // False although the user agrees, because S1 and S2 both have the state by now and S3 does not
    // count.
    EXPECT_FALSE(SetSubprojectsState(nullptr, P, 1, true));
}

// State 6 is set beforehand so that the log row shows the project's current state beside the new
// progress, the reverse of a state change. Writing 75 a second time returns false and adds no row.
TEST_F(ProjectStateDbTest, ANewProgressIsLoggedAndToldToBothPersonsInCharge)
{
    setColumns(P, {{"state", 6}, {"secondincharge_nr", B}});
    EXPECT_TRUE(SetProjectProgress(nullptr, P, 75));
    EXPECT_EQ(projectNumber(P, "progress"), 75);
    EXPECT_EQ(progressRow(), str(QStringList{P, kl::test::kUserS, QStringLiteral("6"), QStringLiteral("75")}.join(u'|')));
    EXPECT_EQ(messages(), str(QStringLiteral("17>%1 18>%2").arg(B, A)));
    EXPECT_TRUE(emails.isEmpty());   // the project does not notify
    EXPECT_FALSE(SetProjectProgress(nullptr, P, 75));
    EXPECT_EQ(progressRows(P), 1);
}

// The calls are made inside sentStatements, which collects the SQL they cause. An empty list shows
// that a key is checked before the database is asked, not merely that no row was found.
TEST_F(ProjectStateDbTest, UnusableKeysChangeNothing)
{
    const QStringList sent = sentStatements([&] {
        EXPECT_FALSE(ConfirmProjectStateChange(nullptr, QString(), 5));
        EXPECT_FALSE(SetProjectState(nullptr, kNoneKey, 1));
        // The project is usable here and only the user key is not. The same goes for the third
        // argument of the second ArchiveProject call; left empty, that argument is accepted, as
        // the archive test shows.
        EXPECT_FALSE(SetProjectState(nullptr, P, 1, QStringLiteral("x")));
        EXPECT_FALSE(SetSubprojectsState(nullptr, QStringLiteral("x"), 1, false));
        EXPECT_FALSE(SetProjectProgress(nullptr, QString(), 1));
        EXPECT_FALSE(ArchiveProject(QString(), false, QString(), 0));
        EXPECT_FALSE(ArchiveProject(P, false, QStringLiteral("x"), 0));
        EXPECT_FALSE(SendProjectStatusReport(nullptr, QString(), QString(), QString(), QString(), QString(), false));
        EXPECT_FALSE(SendStateChangeNotification(nullptr, QString(), QString()));
    });
    EXPECT_TRUE(sent.isEmpty()) << str(sent.join(u'\n'));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// ---- ArchiveProject

TEST_F(ProjectStateDbTest, ArchivingFollowsTheProjectTree)
{
    // The steps below build on each other, so their order matters. S1 starts out archived on an
    // earlier date, S2 is live and not archived, and S3 is cancelled; this makes S2 the last one
    // that keeps the main project open.
    const QString S1 = testKey(2), S2 = testKey(3), S3 = testKey(4);
    // Two different dates tell a date that was kept from one that was overwritten.
    const TDateTime earlier = EncodeDateTime(2025, 2, 1, 9, 0, 0), date = EncodeDateTime(2025, 3, 10, 12, 0, 0);
    addProjectRow(S1, QStringLiteral("Rohbau"), P, {{"archived", at(earlier)}});
    addProjectRow(S2, QStringLiteral("Dach"), P);
    addProjectRow(S3, QStringLiteral("Alt"), P);
    exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {S3});

    // Without the follow flag the main project stays.
    EXPECT_TRUE(ArchiveProject(S2, false, QString(), date));
    EXPECT_EQ(projectTime(S2, "archived"), date.toQDateTime());
    EXPECT_EQ(projectText(P, "archived"), QStringLiteral("<null>"));
    // A date of 0 clears the column to null. This also puts S2 back to its starting point for the
    // step with the follow flag.
    EXPECT_TRUE(ArchiveProject(S2, false, P, 0));
    EXPECT_EQ(projectText(S2, "archived"), QStringLiteral("<null>"));

    // The last live subproject archived with the follow flag: the main project on the same date, its
    // other subprojects keep their own dates.
    EXPECT_TRUE(ArchiveProject(S2, true, QString(), date));
    EXPECT_EQ(projectTime(P, "archived"), date.toQDateTime());
    EXPECT_EQ(projectTime(S1, "archived"), earlier.toQDateTime());
    EXPECT_EQ(projectText(S3, "archived"), QStringLiteral("<null>"));

    // Un-archiving the main project clears its live subprojects.
    EXPECT_TRUE(ArchiveProject(P, true, QString(), 0));
    for (const QString &project : {P, S1, S2, S3})
        EXPECT_EQ(projectText(project, "archived"), QStringLiteral("<null>")) << str(project);

    // Archiving the main project takes its live subprojects along.
    EXPECT_TRUE(ArchiveProject(P, false, P, date));
    for (const QString &project : {P, S1, S2})
        EXPECT_EQ(projectTime(project, "archived"), date.toQDateTime()) << str(project);
    EXPECT_EQ(projectText(S3, "archived"), QStringLiteral("<null>"));
}

// ---- notifications

TEST_F(ProjectStateDbTest, TheStatusReportFillsTheTemplateAndGoesToTheMainContact)
{
    const QString S = testKey(2), Contact = testKey(70);
    // Every optional column is filled so that each line of the block appears. Having P as parent
    // turns the project line into "Neubau » Dach".
    addProjectRow(S, QStringLiteral("Dach"), P,
                  {{"progress", 40},
                   {"state", 1},
                   {"startdate", at(EncodeDate(2025, 4, 1))},
                   {"enddate", at(EncodeDate(2025, 9, 30))},
                   {"minutesneeded", 90},
                   {"minutesestimated", 600},
                   {"maincontact_nr", Contact}});
    emailAnswer = true;

    // The template holds the placeholder twice in different case, and both have to be replaced by
    // the whole block.
    EXPECT_TRUE(SendProjectStatusReport(nullptr, S, QStringLiteral("/tmp/bericht.pdf"), QStringLiteral("a@example.de"),
                                        QStringLiteral("Hallo,\r\n%Text%\r\nGruß %TEXT%"), QStringLiteral("Abnahme"),
                                        true));

    ASSERT_EQ(emails.size(), 1);
    const QString block = QStringLiteral("Kunde: Kunde\r\nProjekt: Neubau » Dach\r\n\r\nStatus: Pausiert\r\n\r\n"
                                         "Fortschritt: 40%\r\nStartdatum: 01.04.2025\r\nEnddatum: 30.09.2025\r\n"
                                         "Benötigt: %1\r\nGeschätzt: %2\r\nBenutzer: S\r\n\r\nGrund: Abnahme\r\n")
                              .arg(KLMinutesToHoursText(90), KLMinutesToHoursText(600));
    EXPECT_EQ(str(emails[0].body), str(QStringLiteral("Hallo,\r\n") + block + QStringLiteral("\r\nGruß ") + block));
    EXPECT_EQ(emails[0].subject, QStringLiteral("Vantrel Benachrichtigung"));
    EXPECT_EQ(emails[0].reportFile, QStringLiteral("/tmp/bericht.pdf"));
    EXPECT_EQ(emails[0].recipients, QStringLiteral("a@example.de"));
    // The contact comes from the project's own column, as the call does not pass one.
    EXPECT_EQ(emails[0].contactNr, Contact);
    EXPECT_TRUE(emails[0].send);

    // The dialog's answer is the result; without a template the block is the body.
    emailAnswer = false;
    // P has no dates, no minutes and no reason, and those lines drop out of the block instead of
    // showing empty values. The dialog is still opened, so a second e-mail is recorded although
    // the result is false.
    EXPECT_FALSE(SendProjectStatusReport(nullptr, P, QString(), QString(), QString(), QString(), false));
    ASSERT_EQ(emails.size(), 2);
    EXPECT_EQ(str(emails[1].body), str(QStringLiteral("Kunde: Kunde\r\nProjekt: Neubau\r\n\r\nStatus: Aktiv\r\n\r\n"
                                                      "Fortschritt: 40%\r\nBenutzer: S\r\n\r\n")));
}

TEST_F(ProjectStateDbTest, NotificationsGoToTheRecipientsOrElseToTheClient)
{
    const QString Contact = testKey(71);
    // The contact is set on the client and not on the project, so finding it in the dialog below
    // shows where it was taken from.
    exec(QStringLiteral("update clients set maincontact_nr = ? where client_nr = ?"), {Contact, kClient});
    // Not switched on: no dialog.
    EXPECT_FALSE(SendProgressNotification(nullptr, P, QString()));
    EXPECT_TRUE(emails.isEmpty());

    // No recipients: the client's dialog with the text as body.
    setColumns(P, {{"notifyonprogress", 1}, {"notifyonprogresstext", QStringLiteral("Fortschritt gemeldet")}});
    // Without recipients the text is used as it stands: neither the status block nor the reason
    // "Grund" gets into the body.
    EXPECT_TRUE(SendProgressNotification(nullptr, P, QStringLiteral("Grund")));
    ASSERT_EQ(emails.size(), 1);
    EXPECT_EQ(emails[0].subject, QStringLiteral("Vantrel: Neubau"));
    EXPECT_EQ(emails[0].body, QStringLiteral("Fortschritt gemeldet"));
    EXPECT_EQ(emails[0].contactNr, Contact);
    EXPECT_TRUE(emails[0].recipients.isEmpty());

    // Recipients: the status report with the text as template and the reason.
    setColumns(P, {{"notifyonprogressrecepients", QStringLiteral("b@example.de")},
                   {"notifyonprogresstext", QStringLiteral("%TEXT%Ende")}});
    EXPECT_TRUE(SendProgressNotification(nullptr, P, QStringLiteral("Meilenstein")));
    ASSERT_EQ(emails.size(), 2);
    EXPECT_EQ(emails[1].recipients, QStringLiteral("b@example.de"));
    EXPECT_TRUE(emails[1].body.endsWith(QStringLiteral("Grund: Meilenstein\r\nEnde"))) << str(emails[1].body);

    // The state-change switch is a column of its own.
    EXPECT_FALSE(SendStateChangeNotification(nullptr, P, QString()));
    EXPECT_EQ(emails.size(), 2);

    // Without a desktop dialog the mail counts as cancelled.
    KLEmailReportHook().set({});
    EXPECT_FALSE(SendProgressNotification(nullptr, P, QString()));
}

// ---- EstimateProjectEnd

class ProjectEndDbTest : public ProjectStateDbTest {
protected:
    // Sets the two figures the estimate works with: planned hours per day and working days per
    // week.
    void planned(const QString &user, const QVariant &hours, const QVariant &days)
    {
        exec(QStringLiteral("update users set hoursdayplan = ?, daysweek = ? where user_nr = ?"), {hours, days, user});
    }
    // Starting on a Thursday, work of more than two days runs into a weekend, which makes the two
    // answers to the weekend question give different dates.
    const TDateTime thursday = EncodeDate(2025, 6, 5);
};

// Three prompts come in a fixed order: the employee, whether weekends count, and whether to take
// over the date. Each round queues one key and two answers to match.
TEST_F(ProjectEndDbTest, TheEndFollowsThePlannedHoursWithOrWithoutWeekends)
{
    planned(A, 8.0, 5);
    struct Case {
        int minutes;
        int weekends;   // answer to the weekend question
        TDateTime end;
        int hours;
    };
    // 2460 minutes are 41 hours, five full days of 8 hours and one hour on a sixth. Counted from
    // Thursday 5 June, the sixth day is Tuesday 10 June with weekends and Thursday 12 June
    // without. 125 minutes fit into the first day and are shown as 2 whole hours.
    const Case cases[] = {{2460, mrYes, EncodeDate(2025, 6, 10), 41},
                          {2460, mrNo, EncodeDate(2025, 6, 12), 41},
                          {125, mrNo, EncodeDate(2025, 6, 5), 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        notifier->messages.clear();
        // The number of pickers is checked in each round, so the record has to start empty just
        // like the messages.
        notifier->keyQueries.clear();
        notifier->keys = {A};
        notifier->answers = {c.weekends, mrYes};
        TDateTime end = 0;
        EXPECT_TRUE(EstimateProjectEnd(c.minutes, end, thursday));
        EXPECT_EQ(end, c.end);
        ASSERT_EQ(notifier->keyQueries.size(), 1);
        EXPECT_EQ(notifier->keyQueries[0].caption, QStringLiteral("Mitarbeiter auswählen"));
        EXPECT_EQ(notifier->keyQueries[0].prompt,
                  QStringLiteral("Bitte wählen Sie den Mitarbeiter für den Sie die Berechnung durchführen wollen."));
        ASSERT_EQ(notifier->messages.size(), 2);
        EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Wochenenden ebenfalls mit einrechnen?"));
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Wochenenden einrechnen"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{62020E80-A0A2-41C4-822F-8167FBE3D8B6}"));
        EXPECT_EQ(str(notifier->messages[1].text),
                  str(QStringLiteral("Das geschätzte Projektende ist der %1\r\n\r\nFolgende Eingangsdaten wurden "
                                     "berücksichtigt:\r\n\r\nProjektbeginn: 05.06.2025\r\nAufwand: %2 Stunden\r\n"
                                     "Mitarbeiter: Anna Alt\r\nArbeitstage pro Woche: 5\r\nVerplanbare Arbeitsstunden "
                                     "pro Tag: 8\r\n\r\nWollen Sie dieses Datum übernehmen?")
                          .arg(c.end.toQDate().toString(QStringLiteral("dd.MM.yyyy")))
                          .arg(c.hours)));
        EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Projektendeschätzung"));
    }
    // Declining the date still hands it out.
    notifier->keys = {A};
    notifier->answers = {mrYes, mrNo};
    TDateTime end = 0;
    // The return value tells whether the user took the date over, not whether one was found. A
    // caller must therefore look at the result before using end.
    EXPECT_FALSE(EstimateProjectEnd(2460, end, thursday));
    EXPECT_EQ(end, EncodeDate(2025, 6, 10));
}

TEST_F(ProjectEndDbTest, AnEmployeeWithoutPlannedHoursOrDaysGivesNoDate)
{
    // Each employee lacks exactly one of the two figures, so each message can be traced to its own
    // check.
    planned(A, 0.0, 5);
    planned(B, 8.0, 0);
    struct Case {
        QString user;
        QString message;
    };
    const Case cases[] = {{A, QStringLiteral("Sie haben für den Mitarbeiter noch keine Planstunden eingegeben")},
                          {B, QStringLiteral("Sie haben für den Mitarbeiter noch keine Wochenarbeitstage eingegeben")}};
    for (const Case &c : cases) {
        notifier->messages.clear();
        notifier->keys = {c.user};
        // 7 is a marker: it has to survive, because end is left untouched when no date can be
        // worked out.
        TDateTime end = 7;
        EXPECT_FALSE(EstimateProjectEnd(2460, end, thursday));
        EXPECT_EQ(end, TDateTime(7));
        // The message is the only text, so the weekend question is not reached.
        EXPECT_EQ(notifier->texts(), QStringList{c.message});
    }
    // The picker cancelled: nothing asked.
    notifier->messages.clear();
    TDateTime end = 7;
    // The last round used up its key and no new one is queued, which the picker treats as
    // cancelled.
    EXPECT_FALSE(EstimateProjectEnd(2460, end, thursday));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
