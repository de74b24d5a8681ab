// The project filter of the client dialog's pages on every test server: the
// client's live projects, each main project by name followed by its live
// sub-projects by name; a sub-project whose main project is cancelled stands
// as a main project; other clients' and cancelled projects are not offered;
// a key that is no key reads nothing.
//
// The database: the clients "ACME" and "Beta"; ACME's main projects "Zentrale"
// (its sub-projects "Dach" and "Anbau", the cancelled "Keller") and "Außenstelle",
// the cancelled main project "Alt" with its live sub-project "Rest"; Beta's
// project "Fremd".

#include "clientdialogpagerules.h"

#include "kl_qstringprint.h"
#include "kl_testfixturedb.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

QString pageKey(int group, int n)
{
    return QStringLiteral("{C7%1%2-0000-4000-8000-000000000000}")
        .arg(group, 2, 10, QLatin1Char('0'))
        .arg(n, 4, 10, QLatin1Char('0'));
}

const QString kPgAcme = pageKey(1, 1);
const QString kPgBeta = pageKey(1, 2);
const QString kPgZentrale = pageKey(2, 1);
const QString kPgDach = pageKey(2, 2);
const QString kPgAnbau = pageKey(2, 3);
const QString kPgKeller = pageKey(2, 4);
const QString kPgAussen = pageKey(2, 5);
const QString kPgAlt = pageKey(2, 6);
const QString kPgRest = pageKey(2, 7);
const QString kPgFremd = pageKey(2, 8);

class ClientDialogPageRulesDb : public PinnedFixtureDbTest {
protected:
    ClientDialogPageRulesDb() : PinnedFixtureDbTest(QStringLiteral("ClientDialogPageRulesDb"), localAt(2026, 6, 10, 10, 0)) {}

    bool build() override
    {
        if (!buildFullSchema())
            return false;
        const QString clients = QStringLiteral(
            "insert into clients (client_nr, clientname, clientid, currency_lcid, securitylevel, lastchange) "
            "values (?, ?, ?, 1031, 0, :utcnow)");
        exec(clients, {kPgAcme, QStringLiteral("ACME"), 7});
        exec(clients, {kPgBeta, QStringLiteral("Beta"), 8});
        struct Project {
            const QString &key;
            const char *name;
            const QString &parent;
            const QString &client;
            bool cancelled;
        };
        for (const Project &p : {Project{kPgZentrale, "Zentrale", kPgZentrale, kPgAcme, false},
                                 Project{kPgDach, "Dach", kPgZentrale, kPgAcme, false},
                                 Project{kPgAnbau, "Anbau", kPgZentrale, kPgAcme, false},
                                 Project{kPgKeller, "Keller", kPgZentrale, kPgAcme, true},
                                 Project{kPgAussen, "Außenstelle", kPgAussen, kPgAcme, false},
                                 Project{kPgAlt, "Alt", kPgAlt, kPgAcme, true},
                                 Project{kPgRest, "Rest", kPgAlt, kPgAcme, false},
                                 Project{kPgFremd, "Fremd", kPgFremd, kPgBeta, false}}) {
            exec(QStringLiteral("insert into projects (project_nr, projectname, parent_project_nr, client_nr, "
                                "lastchange) values (?, ?, ?, ?, :utcnow)"),
                 {p.key, QString::fromUtf8(p.name), p.parent, p.client});
            if (p.cancelled)
                exec(QStringLiteral("update projects set storniert = :now where project_nr = ?"), {p.key});
        }
        return !HasFailure();
    }
};

TEST_F(ClientDialogPageRulesDb, TheProjectFilterOffersTheClientsLiveProjectsMainFirst)
{
    const QList<TKLClientPageProject> expected = {
        {kPgAussen, QStringLiteral("Außenstelle"), QString()},
        {kPgRest, QStringLiteral("Rest"), QString()},
        {kPgZentrale, QStringLiteral("Zentrale"), QString()},
        {kPgAnbau, QStringLiteral("Anbau"), kPgZentrale},
        {kPgDach, QStringLiteral("Dach"), kPgZentrale},
    };
    EXPECT_EQ(KLClientPageProjects(kPgAcme, main), expected);
    EXPECT_EQ(KLClientPageProjects(kPgBeta, main),
              (QList<TKLClientPageProject>{{kPgFremd, QStringLiteral("Fremd"), QString()}}));
    for (const char *key : {"", "x' or '1'='1", "{C7010001-0000-4000-8000-000000000000}' or 1=1 --"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(KLClientPageProjects(QString::fromUtf8(key), main).isEmpty());
    }
}

} // namespace
} // namespace kl::test
