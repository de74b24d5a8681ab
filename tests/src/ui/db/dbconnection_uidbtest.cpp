// The connection dialog against the test server: "Verbinden" connects the
// dialog's own connection, reports it, turns the light green and enables
// "Benutzer anlegen", which before asked to connect first.
#include "kl_dbconnection.h"

#include "dbparams.h"
#include "kladconnection.h"
#include "kl_notifier.h"
#include "kl_qstringprint.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QRadioButton>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {
// Takes the fixture as it is. The test reads the server kind and parameters from it and leaves
// connecting to the dialog.
class DbConnectionDialogDb : public SuiteDbTest {};
} // namespace

TEST_F(DbConnectionDialogDb, VerbindenConnectsTheDialogsOwnConnection)
{
    if (server() == TestServer::Firebird)
        GTEST_SKIP() << "the Firebird page is hidden";
    TestHome home;
    auto notes = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notes);
    TfrmDBConnectionConfig form;
    form.Setup(QString(), suiteConnectionParams(params()), QStringLiteral("Test"), 0, true, false, QString());
    // The type indexes rbType and btnAddUser. It is computed from the same parameters that Setup
    // received, so the radio button at this index must be the checked one.
    const int type = KLDBGetDatabasetypeOfParams(suiteConnectionParams(params()));
    ASSERT_TRUE(form.rbType[type]->isChecked());

    // The entry is null for a database type without this button, so the pointer is tested before
    // each use. The handler is called directly because a click on a disabled QPushButton has no
    // effect.
    if (form.btnAddUser[type]) {
        form.btnAddUserClick(1);
        ASSERT_EQ(notes->messages.size(), 1);
        EXPECT_EQ(notes->messages[0].caption, u"Datenbankverbindung nicht hergestellt");
        EXPECT_EQ(notes->messages[0].text, u"Sie müssen sich erst mit der Datenbank verbinden.");
        EXPECT_FALSE(form.btnAddUser[type]->isEnabled());
        // Emptied so that the count after connecting covers the messages of btnConnectClick alone.
        notes->messages.clear();
    }

    form.btnConnectClick();
    ASSERT_TRUE(form.Connection().Connected());
    ASSERT_EQ(notes->messages.size(), 1) << notes->texts().join(u'|').toStdString();
    EXPECT_EQ(notes->messages[0].caption, u"Verbindung hergestellt");
    // SQLite reports just the database name, the servers add host and rights. On MySQL with host h
    // and database d the text starts with: Verbindung zu MySQL-Server "h\d" hergestellt. Firebird
    // was skipped above, so MySQL is what remains after the two comparisons. The three-argument
    // arg() substitutes in one pass, so a percent sign in a name is not expanded again.
    const QString expected =
        server() == TestServer::SQLite
            ? QStringLiteral("Verbindung zu Datenbank \"%1\" hergestellt.").arg(params().database)
            : QStringLiteral("Verbindung zu %1-Server \"%2\\%3\" hergestellt.\r\rSQL-Server-Rechte für DB-Update sind "
                             "vorhanden.")
                  .arg(server() == TestServer::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("MySQL"),
                       params().host, params().database);
    EXPECT_EQ(notes->messages[0].text, expected);
    if (form.btnAddUser[type]) {
        EXPECT_EQ(form.Light(type), TKLServerLight::Connected);
        EXPECT_TRUE(form.btnAddUser[type]->isEnabled());
    }
    form.Connection().Close();
}
