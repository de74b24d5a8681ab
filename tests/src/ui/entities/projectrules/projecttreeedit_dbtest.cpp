// Renaming in the project list on every test server: a name that another
// live project of the same client and main project has is refused with the
// message, nothing is written and the other lists are told to read the
// project again; a free name, also one a project elsewhere has, is written,
// as is a client's new name.

#include "projects_testdb.h"

#include "klitemchanged.h"
#include "projecttreeedit.h"
#include "projecttreeenabling.h"

namespace kl::test {
namespace {

// Renames rows through KLProjectsStoreNewName on a real database, passing no services of its own,
// and then reads the tables back. The fixture turns project time on, loads the two edit rights and
// records each change message in a list; its teardown takes all of that back before the base
// closes down. A test compares the returned result with the stored name, the row in memory, the
// notifier's messages and the recorded changes.
class ProjectTreeRenameDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the set-up goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLSetProjecttimeAvailable(true);
        KLLoadUserRights({{QString::fromUtf16(projecttreerights::ProjectEdit), 1},
                          {QString::fromUtf16(projecttreerights::ClientEdit), 1}});
        // The handler captures this fixture, so it must be removed before the fixture is
        // destroyed.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            // Type and state are written as numbers and the key in upper case, so the expected
            // texts upper-case their key as well.
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped or failed SetUp too, so these calls also run
        // when nothing was set.
        KLClearOnItemChanged();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        ProjectsDbTest::TearDown();
    }

    QString stored(const char *table, const char *column, const char *keyColumn, const QString &key)
    {
        // Column and table names cannot be bound as parameters, so they are put into the text and
        // must stay literals of this file; the key's value is bound.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from %2 where %3 = :k")
                                             .arg(QLatin1String(column), QLatin1String(table), QLatin1String(keyColumn)),
                                         {{QStringLiteral("k"), key}}, false, main);
        // The marker keeps a missing row apart from a row whose name is empty.
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    QString projectName(const QString &key) { return stored("projects", "projectname", "project_nr", key); }

    static TProjectRec row(TProjectNodeType type, const QString &key, const QString &parent, const QString &name)
    {
        TProjectRec r;
        r.Nodetype = type;
        r.project_nr = key;
        r.parent_project_nr = parent;
        r.client_nr = kPrBau;
        r.projectname = name;
        r.projectnameoriginal = name;
        return r;
    }

    // Starts empty for each test but is not cleared between two renames of one test, so it is
    // compared before a second rename adds to it.
    QStringList told;
};

TEST_F(ProjectTreeRenameDb, ANameAnotherMainProjectOfTheClientHasIsRefusedAndNothingIsWritten)
{
    // The project is its own parent, which makes it a main project, so its new name competes with
    // those of the client's other main projects.
    TProjectRec oneil = row(ntProject, kONeil, kONeil, QStringLiteral("O'Neil {x}"));
    int sent = 0;
    TKLProjectsRenameResult result{};
    // The lambda returns nothing, so the result comes out through the captured variable while the
    // statements are counted.
    sent = statementsOf([&] { result = KLProjectsStoreNewName(oneil, QStringLiteral("Alpha Bau"), nullptr); });
    EXPECT_EQ(result, TKLProjectsRenameResult::NameTaken);
    // A write would have made it two.
    EXPECT_EQ(sent, 1) << "the check only";
    EXPECT_EQ(projectName(kONeil), QStringLiteral("O'Neil {x}"));
    EXPECT_EQ(oneil.projectname, QStringLiteral("O'Neil {x}"));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Ein Projekt mit dem Namen \"Alpha Bau\" ist bereits vorhanden."));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Eingabeprüfung"));
    EXPECT_EQ(told, QStringList{QStringLiteral("4/4/") + kONeil.toUpper()});
}

TEST_F(ProjectTreeRenameDb, TheNameOfAMainProjectIsFreeAmongTheSubprojectsAndIsWritten)
{
    // The parent is kAlphaBau, so the name is looked up among that project's sub-projects, where
    // the main project O'Neil {x} does not count. The text is cut at the line feed, and the quote
    // and the braces must reach the table unchanged.
    TProjectRec sub = row(ntSubProject, kAlphaCo, kAlphaBau, QStringLiteral("Alpha Co Teil"));
    EXPECT_EQ(KLProjectsStoreNewName(sub, QStringLiteral("O'Neil {x}\nRest"), nullptr),
              TKLProjectsRenameResult::Stored);
    EXPECT_EQ(projectName(kAlphaCo), QStringLiteral("O'Neil {x}"));
    EXPECT_EQ(sub.projectname, QStringLiteral("O'Neil {x}"));
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
    EXPECT_EQ(told, QStringList{QStringLiteral("4/4/") + kAlphaCo.toUpper()});
    // the name of a cancelled project is free too
    TProjectRec oneil = row(ntProject, kONeil, kONeil, QStringLiteral("O'Neil {x}"));
    EXPECT_EQ(KLProjectsStoreNewName(oneil, QStringLiteral("Gelöscht"), nullptr), TKLProjectsRenameResult::Stored);
    EXPECT_EQ(projectName(kONeil), QStringLiteral("Gelöscht"));
}

TEST_F(ProjectTreeRenameDb, AClientIsRenamedAndWithoutTheRightNothingIsSent)
{
    TProjectRec client;
    client.Nodetype = ntClient;
    client.client_nr = kPrZeta;
    client.clientname = QStringLiteral("Zeta GmbH");
    EXPECT_EQ(KLProjectsStoreNewName(client, QStringLiteral("Zeta AG"), nullptr), TKLProjectsRenameResult::Stored);
    EXPECT_EQ(stored("clients", "clientname", "client_nr", kPrZeta), QStringLiteral("Zeta AG"));
    EXPECT_EQ(told, QStringList{QStringLiteral("10/4/") + kPrZeta.toUpper()});
    // Loading an empty set takes away both rights given in SetUp.
    KLLoadUserRights({});
    TProjectRec beta = row(ntProject, kBeta, kBeta, QStringLiteral("Beta"));
    TKLProjectsRenameResult result{};
    // Zero statements show that the right is asked before the name check, which would have counted
    // as one.
    EXPECT_EQ(statementsOf([&] { result = KLProjectsStoreNewName(beta, QStringLiteral("Gamma"), nullptr); }), 0);
    EXPECT_EQ(result, TKLProjectsRenameResult::NotAllowed);
    EXPECT_EQ(projectName(kBeta), QStringLiteral("Beta"));
}

} // namespace
} // namespace kl::test
