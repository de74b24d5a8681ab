// The workgroup list's projects and project types on a database: the child
// rows read once for every workgroup, the project's boxes with the main
// workgroup that stays ticked, the project's main workgroup, removing a
// project type, and member rows dropped on another workgroup in one
// transaction; each with the right it checks when it runs.
#include "workgroup_dbfixture.h"

#include "kl_faultstop.h"
#include "objectnames.h"
#include "sysconfiguration.h"

#include <functional>

namespace kl::test {

namespace {

// The first test of this class inserts the rows behind these three keys: one live project, one
// cancelled project and one project type with active = 0. Each is a decoy or a contrast to the
// rows the readers are expected to return.
const QString kWgpSecondProject = QStringLiteral("{5A400000-0000-4000-8000-000000000002}");
const QString kWgpCancelledProject = QStringLiteral("{5A400000-0000-4000-8000-000000000003}");
const QString kWgpOldType = QStringLiteral("{5A600000-0000-4000-8000-000000000002}");

// The workgroup mode of the installation for one test, put back afterwards.
class WorkgroupModeScope {
public:
    // Switches the workgroup module on together with the mode and remembers both old values, so
    // the scope has to be created before the command under test runs. Without a configuration
    // object it changes nothing.
    explicit WorkgroupModeScope(TKLWorkgroupMode mode)
    {
        if (TSysConfiguration *config = KLSysConfiguration()) {
            // The old values are saved before the two assignments below overwrite them.
            m_module = config->ModuleActiveWorkgroups;
            m_mode = config->WorkgroupMode;
            config->ModuleActiveWorkgroups = true;
            config->WorkgroupMode = mode;
        }
    }
    ~WorkgroupModeScope()
    {
        // Writes back what this scope found, not a fixed default. Scopes therefore nest: a
        // single-workgroup scope inside a multi-workgroup one leaves the multi mode in force when
        // its block ends.
        if (TSysConfiguration *config = KLSysConfiguration()) {
            config->ModuleActiveWorkgroups = m_module;
            config->WorkgroupMode = m_mode;
        }
    }
    // Not copyable, because a copy would write the saved values back a second time when it is
    // destroyed, possibly in the middle of another scope.
    WorkgroupModeScope(const WorkgroupModeScope &) = delete;
    WorkgroupModeScope &operator=(const WorkgroupModeScope &) = delete;

private:
    bool m_module = false;
    TKLWorkgroupMode m_mode = klwmOff;
};

} // namespace

class WorkgroupProjectsDb : public WorkgroupDb {
public:
    // Key of the workgroup's row in workgroupprojecttypes, ended rows included, because the
    // statement does not look at storniert. It has to be public: the case table in the last test
    // calls it through a WorkgroupProjectsDb reference, which protected access would not allow
    // from the derived test class.
    QString typeLink(const QString &workgroupNr)
    {
        return value(QStringLiteral("select workgroupprojecttype_nr from workgroupprojecttypes where workgroup_nr = :k"),
                     workgroupNr)
            .trimmed();
    }

protected:
    // The readers' statements as the list sends them (so not a fixture's).
    QStringList rows(const TWorkgroupSQL &sql, const QStringList &fields)
    {
        // Runs the statement with its own parameters on the main connection and turns each record
        // into one text, the trimmed fields joined by a bar. An empty field stays visible as two
        // bars in a row, as in "Projekt W||". Records keep the order of the query, so comparisons
        // with an expected list also check the sorting.
        const auto q = KLDBOpenSQLParams(sql.sql, sql.params, false, main);
        QStringList out;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList values;
            for (const QString &field : fields)
                values << q->FieldByName(field).AsString().trimmed();
            out << values.join(u'|');
        }
        return out;
    }
    // Counts rows whose storniert is null, so 0 means either never linked or linked and ended. A
    // test that has to tell these apart must count without that condition.
    int liveLinks(const QString &projectNr, const QString &workgroupNr)
    {
        return count(QStringLiteral("select count(*) from workgroupprojects where project_nr = '%1' and "
                                    "workgroup_nr = '%2' and storniert is null")
                         .arg(projectNr, workgroupNr));
    }
    QString mainOfProject() { return WorkgroupMainOfProject(kWgProject); }
};

TEST_F(WorkgroupProjectsDb, TheProjectsAndTypesOfEveryWorkgroupAreReadAtOnceLiveOnly)
{
    // Both added projects name themselves as parent. The last two values decide their role:
    // created_workgroup_nr, which WorkgroupMainOfProject is checked against, and storniert, which
    // is null for a live project.
    const QString project = QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                                           "projectnumber, state, priority, accountmode, timeaccount, securitylevel, "
                                           "created_workgroup_nr, storniert) values (?, ?, ?, ?, ?, 0, 1, 2, 1, 0, ?, ?)");
    exec(project, {kWgpSecondProject, kWgpSecondProject, kWgClient, QStringLiteral("Netz"), QStringLiteral("P-2"),
                   kWorkgroupNoneNr, QVariant()});
    // This project names Technik as its main workgroup but is cancelled, so neither the list nor
    // WorkgroupMainOfProject may report it.
    exec(project, {kWgpCancelledProject, kWgpCancelledProject, kWgClient, QStringLiteral("Alt"), QStringLiteral("P-3"),
                   kWgTechnik, localAt(2026, 1, 5)});
    const QString link = QStringLiteral("insert into workgroupprojects (workgroupproject_nr, project_nr, workgroup_nr, "
                                        "storniert) values (?, ?, ?, ?)");
    // Of the three links added for Technik, just this one has to appear: the next is ended itself,
    // and the last is live but belongs to a cancelled project.
    exec(link, {NewGuidString(), kWgpSecondProject, kWgTechnik, QVariant()});
    exec(link, {NewGuidString(), kWgProject, kWgTechnik, localAt(2026, 2, 1)});   // ended
    exec(link, {NewGuidString(), kWgpCancelledProject, kWgTechnik, QVariant()});  // of a cancelled project
    // The fourth field comes from the project and not from the link: "Netz" is linked to Technik
    // yet shows the none key. Vertrieb's row is expected first although "Netz" sorts before
    // "Projekt W", so the rows do not simply follow the project name.
    EXPECT_EQ(rows(WorkgroupAllProjectsSQL(), {QStringLiteral("workgroup_nr"), QStringLiteral("projectname"),
                                               QStringLiteral("projectnumber"), QStringLiteral("created_workgroup_nr")}),
              (QStringList{kWgVertrieb + QStringLiteral("|Projekt W||") + kWgVertrieb,
                           kWgTechnik + QStringLiteral("|Netz|P-2|") + kWorkgroupNoneNr}));

    // Inactive but not cancelled, which are two separate states. Icon 25 differs from the 0 of
    // "Bau", so a mixed-up type row would show.
    exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) values (?, 'Wartung', 25, 0)"),
         {kWgpOldType});
    const QString typeRow = QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr, workgroup_nr, "
                                            "projecttype_nr, storniert) values (?, ?, ?, ?)");
    exec(typeRow, {NewGuidString(), kWgTechnik, kWgpOldType, QVariant()});
    exec(typeRow, {NewGuidString(), kWgTechnik, kWgProjecttype, localAt(2026, 2, 1)}); // ended
    const QStringList typeFields{QStringLiteral("workgroup_nr"), QStringLiteral("typename"),
                                 QStringLiteral("projecttypeactive"), QStringLiteral("icon")};
    // With false the inactive type is still listed, and its projecttypeactive of 0 lets the caller
    // tell it apart. The ended link from Technik to "Bau" is missing in either case.
    EXPECT_EQ(rows(WorkgroupAllProjecttypesSQL(false), typeFields),
              (QStringList{kWgVertrieb + QStringLiteral("|Bau|1|0"), kWgTechnik + QStringLiteral("|Wartung|0|25")}));
    // With true the inactive "Wartung" drops out, and Technik has no row left.
    EXPECT_EQ(rows(WorkgroupAllProjecttypesSQL(true), typeFields), QStringList{kWgVertrieb + QStringLiteral("|Bau|1|0")});

    // Technik's link to this project was inserted with an end date above, so Vertrieb remains as
    // the one live link.
    EXPECT_EQ(rows(WorkgroupLinksOfProjectSQL(kWgProject), {QStringLiteral("workgroup_nr")}), QStringList{kWgVertrieb});
    EXPECT_EQ(mainOfProject(), kWgVertrieb);
    // Spliced into a statement, this text would make the condition true for every project and
    // return some workgroup. The empty answer shows that it is not treated as a key.
    EXPECT_EQ(WorkgroupMainOfProject(QStringLiteral("x' or '1'='1")), QString());
    EXPECT_EQ(WorkgroupMainOfProject(kWgpCancelledProject), QString());
}

// WorkgroupChildRowsSQL takes the kind of child, a flag, a workgroup key and a row key. An empty
// workgroup key leaves that condition out, which is how a single row is found without knowing its
// workgroup.
TEST_F(WorkgroupProjectsDb, TheChildRowsNarrowToOneWorkgroupAndToOneRow)
{
    const QStringList key{QStringLiteral("workgroup_nr")};
    // one workgroup (a list's single workgroup read again)
    TWorkgroupFilter one;
    one.workgroupNr = kWgTechnik;
    EXPECT_EQ(rows(WorkgroupListSQL(one), {QStringLiteral("groupname")}), QStringList{QStringLiteral("Technik")});
    EXPECT_EQ(rows(WorkgroupChildRowsSQL(ntwgUser, true, kWgTechnik), {QStringLiteral("workgroupuser_nr")}),
              QStringList{kWgAnnaInTechnik});
    EXPECT_EQ(rows(WorkgroupChildRowsSQL(ntwgProject, false, kWgVertrieb), {QStringLiteral("project_nr")}),
              QStringList{kWgProject});
    EXPECT_TRUE(rows(WorkgroupChildRowsSQL(ntwgProject, false, kWgTechnik), key).isEmpty());
    EXPECT_EQ(rows(WorkgroupChildRowsSQL(ntwgProjecttype, false, kWgVertrieb), {QStringLiteral("typename")}),
              QStringList{QStringLiteral("Bau")});
    // one child row by its key, live only
    EXPECT_EQ(rows(WorkgroupChildRowsSQL(ntwgUser, true, QString(), kWgAnnaInVertrieb), key),
              QStringList{kWgVertrieb});
    // Otto's membership row exists but has ended, so even its exact key finds nothing. A caller
    // must expect an empty result for a key it read earlier.
    EXPECT_TRUE(rows(WorkgroupChildRowsSQL(ntwgUser, true, QString(), kWgOttoInVertrieb), key).isEmpty());
    EXPECT_EQ(rows(WorkgroupChildRowsSQL(ntwgProjecttype, false, QString(), typeLink(kWgVertrieb)), key),
              QStringList{kWgVertrieb});
    // no statement for another kind
    EXPECT_TRUE(WorkgroupChildRowsSQL(ntwgClient, false).sql.isEmpty());
}

TEST_F(WorkgroupProjectsDb, TheProjectsBoxLinksBringsBackAndEndsButKeepsTheMainWorkgroupInTheMultiMode)
{
    // The command reads the mode when it runs: the same untick of the main workgroup is refused
    // under this scope and accepted under the inner one further down.
    WorkgroupModeScope multi(klwmMultiWorkgroup);
    ASSERT_TRUE(WorkgroupSetProjectLink(kWgProject, kWgTechnik, true));
    EXPECT_EQ(liveLinks(kWgProject, kWgTechnik), 1);
    ASSERT_TRUE(WorkgroupSetProjectLink(kWgProject, kWgTechnik, false));
    EXPECT_EQ(liveLinks(kWgProject, kWgTechnik), 0);
    // ticked again, the ended row comes back instead of a second one
    ASSERT_TRUE(WorkgroupSetProjectLink(kWgProject, kWgTechnik, true));
    // Counted without the storniert condition on purpose. Had the second tick inserted a row, this
    // would be 2, while liveLinks would still say 1.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojects where project_nr = '%1' and workgroup_nr = "
                                   "'%2'")
                        .arg(kWgProject, kWgTechnik)),
              1);
    // Ticking and unticking an ordinary workgroup asks no question. The empty list also means that
    // the single message checked next belongs to the refusal.
    EXPECT_TRUE(notifier->messages.isEmpty());

    // the main workgroup stays ticked
    EXPECT_FALSE(WorkgroupSetProjectLink(kWgProject, kWgVertrieb, false));
    // ASSERT instead of EXPECT, because at(0) on an empty list is out of range; the test has to
    // stop here if no message came.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, kWorkgroupMainProjectLinkMessage);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Eingabeprüfung"));
    // The refusal comes before the write, so the link is still live and the single mode below has
    // something to end.
    EXPECT_EQ(liveLinks(kWgProject, kWgVertrieb), 1);
    {
        // in the single-workgroup mode it can be unticked
        WorkgroupModeScope single(klwmSingleworkgroup);
        EXPECT_TRUE(WorkgroupSetProjectLink(kWgProject, kWgVertrieb, false));
        EXPECT_EQ(liveLinks(kWgProject, kWgVertrieb), 0);
    }

    // without the right: its message, nothing written
    signInClerkWith({kWorkgroupRightEditProject});
    // The refusal message from the multi mode is still in the list and would make the count 2. The
    // clerk signed in above may edit projects, but the box asks for a different right, the one for
    // linking.
    notifier->messages.clear();
    // Taken after the changes above, as these have already altered the tables. It serves both
    // refusals that follow, since neither may write.
    const QStringList before = workgroupTables();
    EXPECT_FALSE(WorkgroupSetProjectLink(kWgProject, kWorkgroupStandardNr, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text, kWorkgroupNoProjectRightMessage);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(workgroupTables(), before);
    // keys that are no GUID reach no statement
    signInAdmin();
    // The admin is signed in here so that a missing right cannot be the reason for the false; what
    // remains is the malformed key.
    EXPECT_FALSE(WorkgroupSetProjectLink(QStringLiteral("x' or '1'='1"), kWgTechnik, true));
    EXPECT_EQ(workgroupTables(), before);
}

// Order inside the command, as the steps below show it: question, right to link if a link is
// missing, link, mark. The link and the mark share one transaction, so a project never keeps a new
// link without the new main workgroup.
TEST_F(WorkgroupProjectsDb, TheProjectsMainWorkgroupAsksThenLinksAndMarksInOneTransaction)
{
    WorkgroupModeScope multi(klwmMultiWorkgroup);
    const QStringList before = workgroupTables();
    // no, and a fault between the link and the mark: nothing
    notifier->answers = {mrNo};
    EXPECT_FALSE(WorkgroupSetMainForProject(nullptr, kWgTechnik, kWgProject));
    EXPECT_EQ(workgroupTables(), before);
    {
        // The stop makes the command fail at the named point, after the link has been written. The
        // braces end its life before the same call has to succeed further down.
        TKLFaultStop stop("workgroup-main-project-linked");
        notifier->answers = {mrYes};
        EXPECT_FALSE(WorkgroupSetMainForProject(nullptr, kWgTechnik, kWgProject));
        // Without this a false for some other reason, such as a refused right, would pass as a
        // successful rollback.
        EXPECT_TRUE(stop.reached());
    }
    // The tables are read over the same connection, which sees its own uncommitted rows. A
    // transaction left open would also take in the statements that follow.
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(workgroupTables(), before);

    notifier->messages.clear();
    notifier->answers = {mrYes};
    ASSERT_TRUE(WorkgroupSetMainForProject(nullptr, kWgTechnik, kWgProject));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Hauptrechtegruppe"));
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Wollen Sie wirklich die Arbeitsgruppe\r\n\r\n\"Technik\"\r\n\r\nals Hauptarbeitsgruppe "
                             "für das Projekt\r\n\r\n\"%1\"\r\n\r\nfestlegen?")
                  .arg(KLGetProjectname(kWgProject)));
    // The comparison above builds its expected text with KLGetProjectname and would hold even if
    // that returned an empty name. This line makes sure the real name is in the question.
    EXPECT_TRUE(notifier->messages.at(0).text.contains(QStringLiteral("Projekt W")));
    // The mark has moved to Technik while both links are live: the former main workgroup loses its
    // role but stays linked to the project.
    EXPECT_EQ(mainOfProject(), kWgTechnik);
    EXPECT_EQ(liveLinks(kWgProject, kWgTechnik), 1);
    EXPECT_EQ(liveLinks(kWgProject, kWgVertrieb), 1);

    // on the main workgroup it does nothing and asks nothing
    notifier->messages.clear();
    // Unlike WorkgroupSetMainForUser, which clears the mark when called on the marked row, this
    // command returns false and leaves the project's main workgroup alone.
    EXPECT_FALSE(WorkgroupSetMainForProject(nullptr, kWgTechnik, kWgProject));
    EXPECT_TRUE(notifier->messages.isEmpty());

    // a new link needs the right to link projects as well
    signInClerkWith({kWorkgroupRightEditProject});
    const QStringList linked = workgroupTables();
    notifier->answers = {mrYes};
    EXPECT_FALSE(WorkgroupSetMainForProject(nullptr, kWorkgroupStandardNr, kWgProject));
    // The edit right is enough to be asked, so the question comes first; the missing right to link
    // is reported after the yes.
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Hauptrechtegruppe"), QStringLiteral("Rechtesystem")}));
    EXPECT_EQ(workgroupTables(), linked);
    // an existing link does not
    notifier->answers = {mrYes};
    // Vertrieb's link stayed live when Technik became the main workgroup, so just the mark is
    // written and the edit right suffices.
    EXPECT_TRUE(WorkgroupSetMainForProject(nullptr, kWgVertrieb, kWgProject));
    EXPECT_EQ(mainOfProject(), kWgVertrieb);
}

TEST_F(WorkgroupProjectsDb, RemovingAProjectTypeAsksByItsNameAndEndsOnlyItsLink)
{
    // Read before the removal and used again after it: the row is ended, not deleted, so the last
    // calls meet a key that still exists.
    const QString link = typeLink(kWgVertrieb);
    ASSERT_FALSE(link.isEmpty());
    const QStringList before = workgroupTables();
    notifier->answers = {mrNo};
    EXPECT_FALSE(WorkgroupRemoveProjecttype(nullptr, link));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.at(0).text,
              QStringLiteral("Projekttyp \"Bau\" wirklich aus der Arbeitsgruppe entfernen?"));
    EXPECT_EQ(notifier->messages.at(0).caption, QStringLiteral("Projekttyp löschen"));
    EXPECT_EQ(workgroupTables(), before);

    notifier->answers = {mrYes};
    ASSERT_TRUE(WorkgroupRemoveProjecttype(nullptr, link));
    // Counted over all workgroups: Vertrieb's link was the one live row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupprojecttypes where storniert is null")), 0);
    // The project type itself must stay live, since other workgroups can use it.
    EXPECT_EQ(count(QStringLiteral("select count(*) from projecttypes where storniert is null and projecttype_nr = '%1'")
                        .arg(kWgProjecttype)),
              1);
    // an ended link is not asked about again; a key that is no GUID reaches no statement
    notifier->messages.clear();
    EXPECT_FALSE(WorkgroupRemoveProjecttype(nullptr, link));
    EXPECT_FALSE(WorkgroupRemoveProjecttype(nullptr, QStringLiteral("x' or '1'='1")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(WorkgroupProjectsDb, AMemberDroppedOnAnotherWorkgroupJoinsItWithItsProjectsInOneTransaction)
{
    // Gives the target workgroup a project, so that the true passed to WorkgroupDropMember has
    // something to hand over to the new member.
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, project_nr, workgroup_nr) values (?, ?, ?)"),
         {NewGuidString(), kWgProject, kWorkgroupStandardNr});
    const QString annasProjects = QStringLiteral("select count(*) from userprojects where user_nr = '%1' and "
                                                 "storniert is null")
                                      .arg(kWgAnna);
    const QStringList before = workgroupTables();
    const int projectsBefore = count(annasProjects);
    {
        // Stops after the new membership and before the projects, the point at which a drop
        // without a transaction would leave a member lacking them.
        TKLFaultStop stop("workgroup-drop-member-joined");
        EXPECT_TRUE(WorkgroupDropMember(kWgAnnaInTechnik, kWorkgroupStandardNr, true).isEmpty());
        EXPECT_TRUE(stop.reached());
    }
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(workgroupTables(), before);
    EXPECT_EQ(count(annasProjects), projectsBefore);

    // The same call without the stop returns the key of the new membership row, not the key that
    // was dragged.
    const QString key = WorkgroupDropMember(kWgAnnaInTechnik, kWorkgroupStandardNr, true);
    ASSERT_TRUE(KLIsGuidKeyText(key));
    EXPECT_EQ(value(QStringLiteral("select workgroup_nr from workgroupusers where workgroupuser_nr = :k and "
                                   "storniert is null"),
                    key)
                  .trimmed(),
              kWorkgroupStandardNr);
    // the first membership stays; the workgroup's project is hers now
    EXPECT_EQ(count(QStringLiteral("select count(*) from workgroupusers where workgroupuser_nr = '%1' and storniert "
                                   "is null")
                        .arg(kWgAnnaInTechnik)),
              1);
    // Exactly one more: the project linked to Standard at the start, which Anna did not have
    // before.
    EXPECT_EQ(count(annasProjects), projectsBefore + 1);

    // an ended membership, a key that is no GUID, a cancelled target: nothing
    const QStringList after = workgroupTables();
    // Cancels the target for the third call below. The comparison needs a new snapshot afterwards,
    // because this update changes the tables itself.
    exec(QStringLiteral("update workgroups set storniert = :now where workgroup_nr = ?"), {kWgTechnik});
    const QStringList cancelled = workgroupTables();
    // Each of the three calls has a single flaw: an ended source with a live target, a malformed
    // source, and a live source with a cancelled target.
    EXPECT_TRUE(WorkgroupDropMember(kWgOttoInVertrieb, kWorkgroupStandardNr, false).isEmpty());
    EXPECT_TRUE(WorkgroupDropMember(QStringLiteral("x' or '1'='1"), kWorkgroupStandardNr, false).isEmpty());
    EXPECT_TRUE(WorkgroupDropMember(kWgAnnaInVertrieb, kWgTechnik, false).isEmpty());
    EXPECT_EQ(workgroupTables(), cancelled);
    // Shows that the snapshot notices a single changed storniert, so the equality above is a real
    // check.
    EXPECT_NE(after, cancelled);
}

TEST_F(WorkgroupProjectsDb, ADropOfSeveralEmployeesIsWrittenWholeOrNotAtAll)
{
    const QStringList before = workgroupTables();
    {
        TKLFaultStop stop("workgroup-drop-user-joined");
        // The employees come as one text separated by semicolons. After a failure the result is
        // empty, so the caller does not get keys of rows that were rolled back.
        EXPECT_TRUE(WorkgroupDropUsers(kWgOtto + u';' + kWgClerk, kWgTechnik, false).isEmpty());
        EXPECT_TRUE(stop.reached());
    }
    EXPECT_FALSE(main->InTransaction());
    EXPECT_EQ(workgroupTables(), before);
    // Two keys for two employees, now that the stop is gone.
    EXPECT_EQ(WorkgroupDropUsers(kWgOtto + u';' + kWgClerk, kWgTechnik, false).size(), 2);
}

TEST_F(WorkgroupProjectsDb, EachProjectCommandWithoutItsRightAsksNothingAndWritesNothing)
{
    WorkgroupModeScope multi(klwmMultiWorkgroup);
    // Each case runs twice, first with an unrelated right and then with the rights listed. The
    // callable takes the fixture for the sake of typeLink; the drop returns a key, so its case
    // turns "not empty" into true.
    const struct {
        const char *what;
        QStringList rights;
        std::function<bool(WorkgroupProjectsDb &)> run;
    } cases[] = {
        {"remove project type", {kWorkgroupRightEdit},
         [](WorkgroupProjectsDb &t) { return WorkgroupRemoveProjecttype(nullptr, t.typeLink(kWgVertrieb)); }},
        {"main workgroup of the project", {kWorkgroupRightEditProject, kWorkgroupRightAssignProjects},
         [](WorkgroupProjectsDb &) { return WorkgroupSetMainForProject(nullptr, kWgTechnik, kWgProject); }},
        {"member dropped", {kWorkgroupRightAssignUsers},
         [](WorkgroupProjectsDb &) { return !WorkgroupDropMember(kWgAnnaInTechnik, kWorkgroupStandardNr, false).isEmpty(); }},
    };
    const QString other = QStringLiteral("{6A9B1E8B-9C6E-4A2E-9C7B-6B5A4F1D2E3C}");
    for (const auto &c : cases) {
        signInClerkWith({other});
        // Taken anew in each round, because the case before has written. It also serves the second
        // run, as the refused one must leave it unchanged.
        const QStringList before = workgroupTables();
        notifier->messages.clear();
        // Yes lies ready for any question, so a false here cannot come from a declined one.
        notifier->answers = {mrYes, mrYes};
        EXPECT_FALSE(c.run(*this)) << c.what;
        // No refusal message either: these commands stay silent without the right, whereas
        // WorkgroupSetProjectLink reports it.
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.what;
        EXPECT_EQ(workgroupTables(), before) << c.what;
        signInClerkWith(c.rights);
        notifier->answers = {mrYes, mrYes};
        EXPECT_TRUE(c.run(*this)) << c.what;
        EXPECT_NE(workgroupTables(), before) << c.what;
    }
}

} // namespace kl::test
