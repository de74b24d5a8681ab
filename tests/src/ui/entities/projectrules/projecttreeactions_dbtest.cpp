// The project tree's actions without the tree on every test server (the
// database of projects_testdb.h, Anna in charge of the projects): closing a
// main project with or without its live subprojects and their last entries'
// ends, a user field stored, and the export's reads (the keys of the list's
// statement, one to four projects and fifteen hundred with their contacts)
// and files.

#include "projects_testdb.h"

#include "kl_exportoptions.h"
#include "kl_testrights.h"
#include "projectfields.h"
#include "projectscolumns.h"
#include "projecttreeexport.h"
#include "projecttreeselection.h"
#include "projecttreetesthost.h"

#include <QFile>
#include <QTemporaryDir>

namespace kl::test {
namespace {

namespace r = projecttreerights;

// Runs the project tree's actions on TestProjectNodes, a plain list of records in place of the
// tree, and then reads the tables to see what was written. Answers and file names queued in the
// notifier take the place of the user's input, and rights are granted per test and cleared in
// TearDown. For the export, exported() turns the list's statement into keys, builds the export's
// statement over those keys and returns the project names in the order they are read.
class ProjectTreeActionsDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Brings the rows into line with the records of recOf, which name Anna as the one in
        // charge.
        exec(QStringLiteral("update projects set user_nr = ?"), {kPrAnna});
    }
    void TearDown() override
    {
        // Granted rights are not part of the fixture object, so without this the next test would
        // start with them.
        KLClearUserRights();
        ProjectsDbTest::TearDown();
    }

    // A node's record of the project, as the tree holds it.
    static TProjectRec recOf(TProjectNodeType type, const QString &project_nr, const QString &parent,
                             const QString &name)
    {
        // Client and person in charge are fixed, so the helper suits only projects of the client
        // kPrBau that Anna is in charge of.
        TProjectRec rec;
        rec.Nodetype = type;
        rec.project_nr = project_nr;
        rec.parent_project_nr = parent;
        rec.client_nr = kPrBau;
        rec.projectname = name;
        rec.incharge_nr = kPrAnna;
        return rec;
    }
    // Alpha Bau selected, its two subprojects below it.
    TestProjectNodes alphaWithSubprojects()
    {
        TestProjectNodes nodes;
        nodes.look.currentUser_nr = kPrAnna;
        // The rights are copied at this moment, so a test has to call KLGrantRightsForTest before
        // it builds the nodes.
        nodes.look.rights = KLCurrentProjectTreeRights();
        // The main project is its own parent, while both subprojects name it as theirs. The order
        // matters: a test below reads recs[1] as Alpha Co.
        nodes.recs = {recOf(ntMainProject, kAlphaBau, kAlphaBau, QStringLiteral("Alpha Bau")),
                      recOf(ntSubProject, kAlphaCo, kAlphaBau, QStringLiteral("Alpha Co Teil")),
                      recOf(ntSubProject, kTreeActionsAlphaDrei, kAlphaBau, QStringLiteral("Alpha Drei"))};
        nodes.selectedCount = 1;
        return nodes;
    }
    // The test's own looks at the rows.
    int stateOf(const QString &project_nr)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select state from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        return q->Fields(0).AsInteger();
    }
    QDate finishedOf(const QString &project_nr)
    {
        const StatementLogSection section("fixture");
        const auto q = KLDBOpenSQLParams(QStringLiteral("select datefinished from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        // A null date becomes an invalid QDate, which equals no real day, so a project left
        // without an end fails a comparison instead of showing a made-up date.
        return q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDateTime().toQDateTime().date();
    }
    // The rows of the export's statement over the keys the list's statement read.
    QStringList exported(const TKLProjectsStatement &read, const TKLProjectsExportEnv &env)
    {
        QStringList keys;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value; after a failure the helper goes on with the keys it has.
        EXPECT_TRUE(KLProjectsExportKeys(read, keys));
        const TKLProjectsStatement st = KLProjectsExportStatement(keys, env);
        const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
        QStringList names;
        for (q->First(); !q->Eof(); q->Next())
            names << q->FieldByName(QStringLiteral("projectname")).AsString();
        return names;
    }
};

TEST_F(ProjectTreeActionsDb, ClosingAMainProjectAnsweredYesClosesItsLiveSubprojectsWithTheirLastEntriesEnd)
{
    addStateRows();
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    TestProjectNodes nodes = alphaWithSubprojects();
    notifier->answers = {mrYes};
    // The 3 passed in is the new state; the 3 expected back is the number of projects changed, the
    // main project and its two subprojects. Answered with no, the same call returns 1.
    EXPECT_EQ(KLProjectTreeSetProjectstateOfSelected(nodes, nodes.look, 3), 3);
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektstatus setzen"));
    for (const QString &p : {kAlphaBau, kAlphaCo, kTreeActionsAlphaDrei})
        EXPECT_EQ(stateOf(p), 3) << p.toStdString();
    // Each project gets the end of its own last entry: the main project stays at the 12th although
    // its subproject Alpha Co ends on the 13th.
    EXPECT_EQ(finishedOf(kAlphaBau), QDate(2024, 3, 12));
    EXPECT_EQ(finishedOf(kAlphaCo), QDate(2024, 3, 13));
    EXPECT_EQ(finishedOf(kTreeActionsAlphaDrei), QDate(2024, 3, 11));
    // Checks the record and not the row: the action has to update the nodes it was given as well
    // as the table.
    EXPECT_EQ(nodes.recs[1].projectstate, 3) << "the records show it without a read";
}

TEST_F(ProjectTreeActionsDb, ClosingAMainProjectAnsweredNoClosesOnlyTheMainProject)
{
    addStateRows();
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    TestProjectNodes nodes = alphaWithSubprojects();
    notifier->answers = {mrNo};
    // No does not cancel the action; it only leaves the subprojects as they are, so the main
    // project is still closed.
    EXPECT_EQ(KLProjectTreeSetProjectstateOfSelected(nodes, nodes.look, 3), 1);
    EXPECT_EQ(stateOf(kAlphaBau), 3);
    EXPECT_EQ(stateOf(kAlphaCo), 0);
    EXPECT_EQ(stateOf(kTreeActionsAlphaDrei), 0);
}

TEST_F(ProjectTreeActionsDb, AUserFieldIsStoredOnTheProject)
{
    // The 3 picks the column userdefined3, which the test reads back with a statement of its own.
    ASSERT_TRUE(SetProjectUserdefined(kAlphaCo, 3, QStringLiteral("Neu")));
    const StatementLogSection section("fixture");
    const auto q = KLDBOpenSQLParams(QStringLiteral("select userdefined3 from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaCo}}, false, main);
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Neu"));
}

TEST_F(ProjectTreeActionsDb, TheExportReadsTheProjectsOfTheListsStatementInClientAndNameOrder)
{
    // The client sorts before the project name, which is why Beta comes last in the plain list,
    // behind O'Neil {x}.
    const TKLProjectsExportEnv env = KLCurrentProjectsExportEnv(false);
    // the plain list: four projects
    EXPECT_EQ(exported(KLBuildProjectsSQL(TKLProjectsFilter(), anna()), env),
              (QStringList{QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil"), QStringLiteral("O'Neil {x}"),
                           QStringLiteral("Beta")}));
    // grouped by priority and filtered: three, still by client and name
    TKLProjectsFilter grouped;
    // Grouping by priority changes the order of the list's statement but must not show in the
    // export. The three priorities drop Beta, and the rest keeps its order.
    grouped.GroupBy = klgbprPriority;
    for (TKLPriority p : {klpriASAP, klpriHighest, klpriNormal})
        grouped.FilterPriority.include(p);
    EXPECT_EQ(exported(KLBuildProjectsSQL(grouped, anna()), env),
              (QStringList{QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil"), QStringLiteral("O'Neil {x}")}));
    // the highest priority only: one, written as CSV and XML
    TKLProjectsFilter highest;
    // Alpha Bau alone has this priority, so the files below must contain its name and must not
    // contain Beta.
    highest.FilterPriority.include(klpriHighest);
    const TKLProjectsStatement read = KLBuildProjectsSQL(highest, anna());
    EXPECT_EQ(exported(read, env), QStringList{QStringLiteral("Alpha Bau")});
    QTemporaryDir dir;
    // The names are handed out in turn, so they have to stand in the order of the modes in the
    // loop: CSV first, then XML.
    notifier->fileNames = {dir.filePath(QStringLiteral("projekte.csv")), dir.filePath(QStringLiteral("projekte.xml"))};
    // Takes the place of the options dialog and accepts the options unchanged.
    const auto noOptions = [](TKLExportOptions &) { return true; };
    for (const TKLExportmode mode : {exCSV, exXML}) {
        // Starts empty and is filled by the export with the name the notifier supplied; that file
        // is then opened.
        QString fileName;
        ASSERT_TRUE(KLProjectsExportToFile(nullptr, mode, read, fileName, false, QString(), env, noOptions));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains("Alpha Bau")) << int(mode);
        EXPECT_FALSE(text.contains("Beta")) << int(mode);
    }
}

TEST_F(ProjectTreeActionsDb, FifteenHundredProjectsAreExportedWithTheirContactsAndNoneIsLost)
{
    // Granted first, because the session and the export environment are fetched later in the test.
    KLGrantRightsForTest({KLRightContactsView});
    const QString contact = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name) values (?, ?, 4, "
                        "'Eva', 'Ernst')"),
         {contact, kPrBau});
    QList<QVariantList> rows;
    // The number is padded with zeros to the twelve digits of the key's last group: n = 7 gives a
    // key ending in 000000000007 and the name Serie 0007. The key stands twice in the row, as
    // project and as parent, which makes each one a main project.
    for (int n = 0; n < 1500; ++n)
        rows << QVariantList{QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')),
                             QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), kPrZeta,
                             QStringLiteral("Serie %1").arg(n, 4, 10, QLatin1Char('0')), kPrTypeB};
    execRepeated(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, "
                                "priority, projecttype_nr, minutesneeded, minutesestimated, subprojectorder, "
                                "accountmode, timeaccount, securitylevel, lastchange) values (?, ?, ?, ?, 0, 3, ?, 0, "
                                "0, 0, 2, 1, 0, :utcnow)"),
                 rows);
    // Beta loses its person in charge and its contact, so a join that demands either would drop it
    // from the export; Alpha Bau, just below, gets a contact, so both kinds are read.
    exec(QStringLiteral("update projects set user_nr = null, maincontact_nr = null where project_nr = ?"), {kBeta});
    exec(QStringLiteral("update projects set maincontact_nr = ? where project_nr = ?"), {contact, kAlphaBau});
    // the list with its contact column read them all
    TKLProjectsFilter withContacts;
    withContacts.VisibleColumns.include(vtcContactname);
    TKLProjectsSession session = anna();
    // Without this right in the session the contact column would not be put to the test, so the
    // test stops here instead of passing for the wrong reason.
    ASSERT_TRUE(session.viewContacts);
    const QStringList names = exported(KLBuildProjectsSQL(withContacts, session), KLCurrentProjectsExportEnv(true));
    // 1500 added projects and the four the database starts with. Serie 1499 is the last one added,
    // so a key list cut short at its end would show.
    EXPECT_EQ(names.size(), 1504);
    EXPECT_TRUE(names.contains(QStringLiteral("Beta")));
    EXPECT_TRUE(names.contains(QStringLiteral("Serie 1499")));
}

} // namespace
} // namespace kl::test
