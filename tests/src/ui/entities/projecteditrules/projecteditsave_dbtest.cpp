// The project dialog's save on every test server: an unchanged project
// writes nothing and still broadcasts; minutes booked on another connection
// while the dialog holds the project stay; the team question of a new team
// sub-project decides which users go along; a changed state reaches the
// sub-projects; a new client moves the project; the note of a missing
// workgroup, the reminders and the last choices follow; a save without the
// right, or with a failing write, writes and sends nothing.

#include "projectedit_dbfixture.h"

#include "klitemchanged.h"
#include "klrunningentry.h"
#include "kluserparams.h"
#include "projecteditdata.h"
#include "projecteditsave.h"
#include "projecttreeenabling.h"
#include "objectnames.h"

namespace kl::test {
namespace {

const QString kPeNewSub = projectEditKey(9, 2);

struct TPeBroadcast {
    TKLItemType type;
    TKLItemChangedState state;
    QString key;
    const TKLItemChangedReceiver *sender;
};

class ProjectEditSaveDb : public ProjectEditDbTest {
protected:
    void SetUp() override
    {
        ProjectEditDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({projecttreerights::ProjectEdit, projecttreerights::ProjectNew});
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *sender, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            broadcasts.append({type, state, key.toUpper(), sender});
        });
    }
    void TearDown() override
    {
        KLClearOnItemChanged();
        ProjectEditDbTest::TearDown();
    }

    // The project as the dialog holds it after loading.
    std::unique_ptr<TKLObjectProjectDB> load(const QString &key)
    {
        auto project = std::make_unique<TKLObjectProjectDB>(main);
        EXPECT_EQ(project->ReadFromDB(key), 0);
        project->UnmodifiedData = project->ToJSONString();
        return project;
    }

    QList<TPeBroadcast> broadcasts;
    const TKLItemChangedReceiver *const list = reinterpret_cast<const TKLItemChangedReceiver *>(this);
};

// Saving an unchanged project writes nothing, but the steps after the write
// run and the broadcast goes out (with the dialog's list as sender), also
// with workgroups in use, where the team project's workgroup is kept.
TEST_F(ProjectEditSaveDb, AnUnchangedProjectWritesNothingAndStillBroadcasts)
{
    for (const bool workgroups : {false, true}) {
        SCOPED_TRACE(workgroups ? "with workgroups" : "without workgroups");
        sys->ModuleActiveWorkgroups = workgroups;
        sys->WorkgroupMode = workgroups ? klwmMultiWorkgroup : klwmOff;
        broadcasts.clear();
        const QString before = savedTables();
        auto project = load(kPeUmbau);
        TKLProjectEditSaveRequest request;
        request.sender = list;
        bool workgroupNoteAsked = false;
        request.workgroupsPageVisible = true;
        request.showWorkgroupsPage = [&] { workgroupNoteAsked = true; };
        const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, request);
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.changed);
        EXPECT_FALSE(result.written);
        EXPECT_FALSE(result.workgroupMissing) << "Umbau has its workgroup";
        EXPECT_FALSE(workgroupNoteAsked);
        EXPECT_EQ(savedTables(), before);
        ASSERT_EQ(broadcasts.size(), 1);
        EXPECT_EQ(broadcasts[0].type, klitProject);
        EXPECT_EQ(broadcasts[0].state, klicsUpdateAndKeepSelection);
        EXPECT_EQ(broadcasts[0].key, kPeUmbau.toUpper());
        EXPECT_EQ(broadcasts[0].sender, list);
        EXPECT_TRUE(notifier->messages.isEmpty());
    }
}

// With workgroups in use a new team project joins its main workgroup.
TEST_F(ProjectEditSaveDb, ANewTeamProjectJoinsItsMainWorkgroup)
{
    sys->ModuleActiveWorkgroups = true;
    sys->WorkgroupMode = klwmMultiWorkgroup;
    TKLObjectProjectDB project(main);
    project.Clear();
    KLProjectEditNewDefaults(project.fields, kPeNewSub, kPeMueller, QString(), kPeWgPlanung, nullptr, main);
    project.fields.teamproject = true;
    project.fields.projectname = QStringLiteral("Neubau");
    TKLProjectEditSaveRequest request;
    request.isNew = true;
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(project, request);
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.workgroupAssigned);
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where project_nr = :p and workgroup_nr = "
                                   ":w and storniert is null"),
                    {{QStringLiteral("p"), kPeNewSub}, {QStringLiteral("w"), kPeWgPlanung}}),
              1);
}

// The ruling: another user's booking between the dialog's re-read and its
// write stays (the dialog never writes the booked minutes); the plain write
// of the project object shows what would be lost.
TEST_F(ProjectEditSaveDb, MinutesBookedElsewhereBeforeTheWriteStay)
{
    auto project = load(kPeRohbau);
    project->fields.projectname = QStringLiteral("Rohbau Nord");
    TKLProjectEditSaveRequest request;
    int reread = -1;
    request.beforeWrite = [&] {
        reread = project->fields.minutesneeded;
        bookElsewhere(kPeRohbau, 30);
    };
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, request);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(reread, 135) << "the re-read ran before the hook";
    EXPECT_EQ(projectValue(kPeRohbau, QStringLiteral("minutesneeded")), QStringLiteral("165"));
    EXPECT_EQ(projectValue(kPeRohbau, QStringLiteral("projectname")), QStringLiteral("Rohbau Nord"));

    // The plain write puts its own value back.
    auto plain = load(kPeRohbau);
    bookElsewhere(kPeRohbau, 30);
    plain->fields.projectname = QStringLiteral("Rohbau Süd");
    ASSERT_EQ(plain->WriteToDB(), 0);
    EXPECT_EQ(projectValue(kPeRohbau, QStringLiteral("minutesneeded")), QStringLiteral("165"))
        << "the 30 minutes booked after the read are lost by the plain write";
}

// A new team sub-project of "Umbau" (three users) asks before the write whether they go along.
TEST_F(ProjectEditSaveDb, NewTeamSubProjectAsksWhetherTheMainProjectsUsersGoAlong)
{
    sys->UseProjectAssignments = false;
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer == mrYes ? "yes" : "no");
        const QString key = answer == mrYes ? projectEditKey(9, 3) : kPeNewSub;
        TKLObjectProjectDB project(main);
        project.Clear();
        KLProjectEditNewDefaults(project.fields, key, kPeMueller, kPeUmbau, QString(), nullptr, main);
        project.fields.projectname = QStringLiteral("Dach %1").arg(answer);
        notifier->messages.clear();
        notifier->answers = {answer};
        broadcasts.clear();
        TKLProjectEditSaveRequest request;
        request.isNew = true;
        const TKLProjectEditSaveResult result = KLProjectEditSaveProject(project, request);
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.written);
        EXPECT_TRUE(result.teamQuestionAsked);
        EXPECT_EQ(result.mainProjectUsersAdded, answer == mrYes);
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektzuordnung"));
        EXPECT_EQ(notifier->messages[0].text,
                  QStringLiteral("Sollen die 3 Mitarbeiter des Hauptprojekts ebenfalls dem Unterprojekt zugeordnet "
                                 "werden?"));
        EXPECT_EQ(notifier->messages[0].dontAskAgainKey, QStringLiteral("{37F516E6-8EBB-4090-9418-CFB16601CF75}"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from userprojects where storniert is null and project_nr = :p"),
                        {{QStringLiteral("p"), key}}),
                  answer == mrYes ? 3 : 0);
        EXPECT_EQ(projectValue(key, QStringLiteral("parent_project_nr")).toUpper(), kPeUmbau.toUpper());
        // the main project's list re-reads, then the project's row
        ASSERT_EQ(broadcasts.size(), 2);
        EXPECT_EQ(broadcasts[0].state, klicsRereadList);
        EXPECT_EQ(broadcasts[0].key, kPeUmbau.toUpper());
        EXPECT_EQ(broadcasts[1].state, klicsUpdateAndKeepSelection);
        EXPECT_EQ(broadcasts[1].key, key.toUpper());
    }
}

// A single-user main project's new sub-project is written without the question.
TEST_F(ProjectEditSaveDb, NewSubProjectOfASingleUserMainProjectIsNotAsked)
{
    TKLObjectProjectDB project(main);
    project.Clear();
    KLProjectEditNewDefaults(project.fields, kPeNewSub, kPeMueller, kPeWartung, QString(), nullptr, main);
    project.fields.teamproject = true;   // one user: not asked even for a team project
    project.fields.projectname = QStringLiteral("Heizung");
    TKLProjectEditSaveRequest request;
    request.isNew = true;
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(project, request);
    EXPECT_TRUE(result.written);
    EXPECT_FALSE(result.teamQuestionAsked);
    for (const TNotification &m : notifier->messages)
        EXPECT_NE(m.caption, QStringLiteral("Projektzuordnung"));
}

// A new state of a main project with sub-projects is offered to them, and the
// progress history gets its row; the last choices are written.
TEST_F(ProjectEditSaveDb, ChangedStateReachesTheSubProjects)
{
    auto project = load(kPeUmbau);
    project->fields.state = 1;
    project->fields.accountmode = 2;
    TKLProjectEditSaveRequest request;
    request.isMainProjectWithSubprojects = true;
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, request);
    EXPECT_TRUE(result.written);
    EXPECT_TRUE(result.stateChanged);
    EXPECT_FALSE(result.progressChanged);
    EXPECT_TRUE(result.subprojectsStateSet);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where parent_project_nr = :p and state = 1"),
                    {{QStringLiteral("p"), kPeUmbau}}),
              4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from projectprogress where project_nr = :p and state = 1"),
                    {{QStringLiteral("p"), kPeUmbau}}),
              1);
    EXPECT_EQ(KLReadUserParam(QLatin1String(KLProjectEditSection), QLatin1String(projecteditfields::AccountMode),
                              TVariant(0))
                  .toInt(),
              2);
    EXPECT_EQ(project->UnmodifiedData, project->ToJSONString()) << "the snapshot is renewed";
}

// The project of the user's running entry also refreshes the status display.
TEST_F(ProjectEditSaveDb, TheRunningEntrysProjectRefreshesTheStatus)
{
    KLRunningEntry().ActiveProject_nr = kPeWartung;
    auto project = load(kPeWartung);
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, {});
    KLClearRunningEntry();
    EXPECT_TRUE(result.broadcastStatus);
    ASSERT_EQ(broadcasts.size(), 3);
    EXPECT_EQ(broadcasts[1].type, klitStatus);
    EXPECT_EQ(broadcasts[1].state, klicsRereadItem);
    EXPECT_EQ(broadcasts[1].key, QString());
    EXPECT_EQ(broadcasts[2].type, klitStatus);
    EXPECT_EQ(broadcasts[2].state, klicsNone);
}

// Another client moves the project there; the list of its main project re-reads.
TEST_F(ProjectEditSaveDb, AnotherClientMovesTheProject)
{
    auto project = load(kPeWartung);
    project->fields.client_nr = kPeSchmidt;
    TKLProjectEditSaveRequest request;
    request.sender = list;
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, request);
    EXPECT_TRUE(result.clientOrParentChanged);
    EXPECT_TRUE(result.moved);
    EXPECT_EQ(projectValue(kPeWartung, QStringLiteral("client_nr")).toUpper(), kPeSchmidt.toUpper());
    ASSERT_EQ(broadcasts.size(), 2);
    EXPECT_EQ(broadcasts[0].state, klicsRereadList);
    EXPECT_EQ(broadcasts[0].key, kPeWartung.toUpper());
    EXPECT_EQ(broadcasts[0].sender, list);
}

// After the save: the note of a missing workgroup (the save stands) and the reminders.
TEST_F(ProjectEditSaveDb, MissingWorkgroupNoteAndRemindersFollowTheSave)
{
    sys->ModuleActiveReminders = true;
    auto project = load(kPeWartung);
    project->fields.progress = 20;
    QStringList steps;
    TKLProjectEditSaveRequest request;
    request.workgroupsPageVisible = true;
    request.showWorkgroupsPage = [&] { steps << QStringLiteral("page"); };
    request.writeReminders = [&](const QString &text) { steps << QStringLiteral("reminders ") + text; };
    request.beforeBroadcasts = [&] { steps << QStringLiteral("broadcasts follow"); };
    const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, request);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.progressChanged);
    EXPECT_TRUE(result.remindersWritten);
    EXPECT_TRUE(result.workgroupMissing);
    EXPECT_EQ(projectValue(kPeWartung, QStringLiteral("progress")), QStringLiteral("20"));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("reminders ") + KLGetProjectname(kPeWartung, true, true),
                                  QStringLiteral("page"), QStringLiteral("broadcasts follow")}));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Pflichteingabe"));
    EXPECT_EQ(notifier->messages.last().text, QStringLiteral("Bitte ordnen Sie dem Projekt mindestens eine Arbeitsgruppe zu."));
}

// A save the user may not make, or whose write fails, writes and sends nothing.
TEST_F(ProjectEditSaveDb, RefusedAndFailedSavesWriteAndSendNothing)
{
    const QString before = savedTables();
    struct Case {
        const char *name;
        std::function<void(TKLObjectProjectDB &)> prepare;
        bool refused;
    };
    const Case cases[] = {
        {"without \"Projekt bearbeiten\"", [](TKLObjectProjectDB &) { grant({projecttreerights::ProjectView}); },
         true},
        {"archived", [](TKLObjectProjectDB &p) { p.fields_unmodified.archived = TDateTime::fromQDate(QDate(2024, 1, 1)); },
         true},
        {"above the user's security level",
         [this](TKLObjectProjectDB &) {
             exec(QStringLiteral("update projects set securitylevel = 4 where project_nr = ?"), {kPeWartung});
         },
         true},
        {"a main project key that is no key", [](TKLObjectProjectDB &p) { p.fields.parent_project_nr = QStringLiteral("x'--"); },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        grant({projecttreerights::ProjectEdit});
        auto project = load(kPeWartung);
        project->fields.projectname = QStringLiteral("Wartung 2");
        c.prepare(*project);
        const QString prepared = savedTables();
        broadcasts.clear();
        const TKLProjectEditSaveResult result = KLProjectEditSaveProject(*project, {});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.refused, c.refused);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(savedTables(), prepared);
        EXPECT_TRUE(broadcasts.isEmpty());
        exec(QStringLiteral("update projects set securitylevel = 0 where project_nr = ?"), {kPeWartung});
    }
    EXPECT_EQ(savedTables(), before);

    // A new project needs the creation right of its kind.
    grant({projecttreerights::ProjectEdit, projecttreerights::ProjectNewMain});
    TKLObjectProjectDB sub(main);
    sub.Clear();
    KLProjectEditNewDefaults(sub.fields, kPeNewSub, kPeMueller, kPeUmbau, QString(), nullptr, main);
    sub.fields.projectname = QStringLiteral("Keller");
    TKLProjectEditSaveRequest request;
    request.isNew = true;
    EXPECT_TRUE(KLProjectEditSaveProject(sub, request).refused);
    EXPECT_EQ(projectValue(kPeNewSub, QStringLiteral("projectname")), QStringLiteral("<none>"));
    grant({projecttreerights::ProjectNewSub});
    EXPECT_TRUE(KLProjectEditSaveProject(sub, request).written);
    EXPECT_EQ(projectValue(kPeNewSub, QStringLiteral("projectname")), QStringLiteral("Keller"));
}

} // namespace
} // namespace kl::test
