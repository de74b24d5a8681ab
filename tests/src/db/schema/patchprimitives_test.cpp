// The statements the schema patch primitives send, seen through the recording
// driver. The recorded texts are those the driver receives: after macro and
// escape expansion. Each expectation is written as the primitive builds it
// ("{id users}") and expanded with the server's dialect before comparing; a few
// literal server texts pin the expansion itself.

#include "kl_recordingconnection.h"
#include "dbexec.h"
#include "dbparams.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "patchprimitives.h"
#include "sqldialect.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Runs the patch primitives against a connection whose driver only records, so the statements for
// each server type can be compared as text without a server. A test connects with connectAs,
// scripts failures or answers in log, calls a primitive and compares texts() with the expected
// statements passed through sent(). Unscripted statements succeed, which is why a missing column
// has to be staged as a failing select. Message boxes land in notes, so an empty list there means
// the user saw nothing.
class PatchPrimitives : public ::testing::Test {
protected:
    // The column types are the process's once set: each test starts from a
    // process that has not set them yet, whatever the tests before it did.
    void SetUp() override { PatchDBSetIntTypeName(QString()); }

    // Can be called again within a test to switch the server type, after conn.Close(). Log and
    // notes stay the same objects across such a switch.
    void connectAs(int type)
    {
        // Has to match the connected type, because sent() picks its dialect from it; a stale value
        // would expand the expectations for the wrong server.
        m_type = type;
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(kl::test::recordingConnectionParams(type));
        conn.AfterConnect = [](TKLADConnection &) {};
        // The init capture copies the shared pointer, since a member cannot be named in a plain
        // capture. The driver thus writes to the very log the test reads.
        conn.DriverFactoryForTests = [log = log](int) { return new test::TRecordingDriver(log); };
        // Scripted before Open, so that a read of system_nr while connecting already finds a
        // value.
        log->answerValue(QStringLiteral("select system_nr from"), QStringLiteral("{0A0A0A0A-0000-0000-0000-000000000001}"));
        conn.Open();
        // A failing ASSERT leaves only this helper, not the calling test, which then goes on and
        // reports failures of its own.
        ASSERT_TRUE(conn.Connected());
        ASSERT_EQ(conn.GetDatabasetype(), type);
        // Forgets what connecting sent. The tests compare complete lists and positions, so texts()
        // has to start empty here.
        log->clearStatements();
    }

    // The text as the server receives it.
    QString sent(const QString &built) const { return KLDBSqlDialect(m_type).expandEscapes(built); }
    // Expands entry by entry and keeps the order, so comparing with texts() checks the sequence of
    // the statements as well as their wording.
    QStringList sent(const QStringList &built) const
    {
        QStringList out;
        for (const QString &s : built)
            out << sent(s);
        return out;
    }
    QStringList texts() const { return log->texts(); }

    int m_type = 0;
    // Declared before conn and therefore destroyed after it: whatever the connection still sends
    // while closing finds a live log.
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
    // Has to stand before scopedNotifier, which is initialised from it; members are built in the
    // order of their declaration.
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

// Makes the next statement containing the given text fail, and only that one: the closing 1 is the
// number of failures. Without a count, failOn keeps failing on each match, as the DropTable test
// relies on. Here it stages a missing column, whose probe fails once while later statements go
// through.
void failOnce(test::TRecordingLog &log, const QString &what)
{
    log.failOn(what, QSqlError::StatementError, QStringLiteral("207"), QStringLiteral("Invalid column name"), 1);
}

} // namespace

// ---- PatchDBAddField

TEST_F(PatchPrimitives, AddFieldOnMSSQLAddsFillsAndRunsNothingTheSecondTime)
{
    connectAs(kldbtMSSQL);
    // The pattern is lower case although the call below passes "Users" and "AccessMode": the
    // primitive lowers the names before it builds a statement.
    failOnce(*log, QStringLiteral("select [accessmode] from [users]"));
    EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("Users"), QStringLiteral("AccessMode"), QStringLiteral("INTEGER"),
                                QStringLiteral("0")));
    // The failed select tells the primitive that the column is missing. The ALTER adds it with its
    // default, and the UPDATE then writes the same default into the rows that already exist.
    EXPECT_EQ(texts(), sent(QStringList{QStringLiteral("select {id accessmode} from {id users} where 1 = 0"),
                                        QStringLiteral("ALTER TABLE {id users} ADD {id accessmode} integer NULL DEFAULT 0"),
                                        QStringLiteral("UPDATE {id users} SET {id accessmode} = 0")}));
    // Written out by hand because the comparison above runs both sides through the same dialect
    // code and would not notice a wrong expansion.
    EXPECT_EQ(texts().value(1), QStringLiteral("ALTER TABLE [users] ADD [accessmode] integer NULL DEFAULT 0"));
    log->clearStatements();
    // The single scripted failure is used up, so the probe now succeeds and the column counts as
    // present. The last argument asks for an index, which must not be made in this case.
    EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("users"), QStringLiteral("accessmode"), QStringLiteral("INTEGER"),
                                QStringLiteral("0"), false, true));
    // Only the existence test: no ALTER, no UPDATE, no index on an existing column.
    EXPECT_EQ(texts(), sent(QStringList{QStringLiteral("select {id accessmode} from {id users} where 1 = 0")}));
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(PatchPrimitives, AddFieldQuotesTheNoneGuidInBothStatements)
{
    connectAs(kldbtMSSQL);
    failOnce(*log, QStringLiteral("select [project_nr]"));
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    // The GUID is passed bare; the quotes in both expected statements are put there by the
    // primitive. The closing true turns NULL into NOT NULL.
    EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("times"), QStringLiteral("project_nr"),
                                QStringLiteral("uniqueidentifier"), none, true));
    // Stops the test when a statement is missing, since indexing the list below would otherwise
    // run past its end.
    ASSERT_EQ(texts().size(), 3);
    EXPECT_EQ(texts()[1], sent(QStringLiteral("ALTER TABLE {id times} ADD {id project_nr} uniqueidentifier NOT NULL "
                                              "DEFAULT '{11111111-1111-1111-1111-111111111111}'")));
    EXPECT_EQ(texts()[2],
              sent(QStringLiteral("UPDATE {id times} SET {id project_nr} = '{11111111-1111-1111-1111-111111111111}'")));
}

TEST_F(PatchPrimitives, AddFieldWithIndexNamesItTableColumnIndex)
{
    connectAs(kldbtMSSQL);
    failOnce(*log, QStringLiteral("select [workarea_nr]"));
    // With an empty default there is neither a DEFAULT clause nor an UPDATE. The last argument
    // asks for the index, named from "times", "workarea_nr" and "Index" run together.
    EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("times"), QStringLiteral("workarea_nr"),
                                QStringLiteral("uniqueidentifier"), QString(), false, true));
    EXPECT_EQ(texts(), sent(QStringList{QStringLiteral("select {id workarea_nr} from {id times} where 1 = 0"),
                                        QStringLiteral("ALTER TABLE {id times} ADD {id workarea_nr} uniqueidentifier NULL"),
                                        QStringLiteral("CREATE INDEX timesworkarea_nrIndex ON {id times} ({id workarea_nr})")}));
}

TEST_F(PatchPrimitives, AddFieldToSystemOnMSSQLRebuildsFirst)
{
    connectAs(kldbtMSSQL);
    failOnce(*log, QStringLiteral("select [lastbackup]"));
    // On MS SQL Server the table "system" gets a REBUILD between the probe and the ADD. No default
    // is given, so no UPDATE follows and three statements remain.
    EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("system"), QStringLiteral("lastbackup"), QStringLiteral("DATETIME")));
    ASSERT_EQ(texts().size(), 3);
    EXPECT_EQ(texts()[1], QStringLiteral("ALTER TABLE [system] REBUILD"));
    EXPECT_EQ(texts()[2], QStringLiteral("ALTER TABLE [system] ADD [lastbackup] datetime NULL"));
}

TEST_F(PatchPrimitives, AddFieldFailureAnswersFalseWithLogLinesAndNoBox)
{
    connectAs(kldbtMSSQL);
    failOnce(*log, QStringLiteral("select [c]"));
    // No count here, so each ALTER TABLE fails, however often it is tried.
    log->failOn(QStringLiteral("ALTER TABLE"), QSqlError::StatementError, QStringLiteral("1750"), QStringLiteral("nope"));
    QStringList errors;
    EXPECT_FALSE(PatchDBAddField(&conn, QStringLiteral("t"), QStringLiteral("c"), QStringLiteral("INTEGER"),
                                 QStringLiteral("0"), false, false, &errors, true));
    // One failed statement adds five entries to the list; the first begins with "FEHLER" and
    // carries the server's message.
    ASSERT_EQ(errors.size(), 5);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("FEHLER"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("nope")));
    EXPECT_TRUE(notes->messages.isEmpty());
    // No UPDATE after the failed ALTER.
    EXPECT_EQ(texts().size(), 2);
}

TEST_F(PatchPrimitives, AddFieldOnOracleAndAccess)
{
    // Both servers share the built text; only the expansion in sent() tells them apart, so one
    // expectation serves both rounds.
    for (int type : {kldbtOracle, kldbtMSAccess}) {
        SCOPED_TRACE(type);
        conn.Close();
        connectAs(type);
        // The probe has to fail in both rounds, but the servers spell the name differently. This
        // pattern is for the upper case name on Oracle, the bracketed one below for MS Access.
        log->failOn(QStringLiteral("ACCESSMODE"), QSqlError::StatementError, QStringLiteral("904"),
                    QStringLiteral("invalid identifier"), 1);
        log->failOn(QStringLiteral("select [accessmode]"), QSqlError::StatementError, QStringLiteral("904"),
                    QStringLiteral("invalid identifier"), 1);
        EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("users"), QStringLiteral("accessmode"),
                                    QStringLiteral("NUMBER(19)"), QStringLiteral("0")));
        EXPECT_EQ(texts(), sent(QStringList{QStringLiteral("select {id accessmode} from {id users} where 1 = 0"),
                                            QStringLiteral("ALTER TABLE {id users} ADD {id accessmode} number(19) NULL DEFAULT 0"),
                                            QStringLiteral("UPDATE {id users} SET {id accessmode} = 0")}));
    }
}

TEST_F(PatchPrimitives, AddFieldOnSQLiteWritesNamesPlainly)
{
    connectAs(kldbtSQLite);
    failOnce(*log, QStringLiteral("select accessmode from users"));
    EXPECT_TRUE(PatchDBAddField(&conn, QStringLiteral("users"), QStringLiteral("accessmode"), QStringLiteral("INTEGER"),
                                QStringLiteral("0")));
    // These expectations are literals and do not pass through sent(), so they also pin that SQLite
    // names get no brackets or quotes here.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("select accessmode from users where 1 = 0"),
                                    QStringLiteral("ALTER TABLE users ADD accessmode integer NULL DEFAULT 0"),
                                    QStringLiteral("UPDATE users SET accessmode = 0")}));
}

// ---- existence tests

TEST_F(PatchPrimitives, ExistenceTestsAnswerFalseOnAnyFailureWithoutBox)
{
    connectAs(kldbtMSSQL);
    // The pattern matches a table name as well as a column name, and stays in force for both
    // negative checks below.
    log->failOn(QStringLiteral("missing"), QSqlError::StatementError, QStringLiteral("208"), QStringLiteral("Invalid object"));
    EXPECT_TRUE(PatchDBTableExists(&conn, QStringLiteral("Users")));
    EXPECT_FALSE(PatchDBTableExists(&conn, QStringLiteral("missing")));
    EXPECT_TRUE(PatchDBFieldExists(&conn, QStringLiteral("users"), QStringLiteral("User_Nr")));
    EXPECT_FALSE(PatchDBFieldExists(&conn, QStringLiteral("users"), QStringLiteral("missing")));
    // The condition 1 = 0 fetches no rows, yet the server still has to resolve the names, so
    // success or failure of the statement is the whole answer. Positions 0 and 2 are the two
    // successful probes; the failing ones lie between and after them.
    EXPECT_EQ(texts().value(0), QStringLiteral("select * from [users] where 1 = 0"));
    EXPECT_EQ(texts().value(2), QStringLiteral("select [user_nr] from [users] where 1 = 0"));
    EXPECT_TRUE(notes->messages.isEmpty());
}

// ---- SQLite

// A type change SQLite's ALTER TABLE cannot make rebuilds the table the way
// SQLite documents it, under a savepoint: the new table with the column's new
// definition, the rows copied, the old table dropped, the new one renamed
// (without SQLite's check of views that name the table while it is away), the
// indexes made again and the foreign keys checked.
TEST_F(PatchPrimitives, SQLiteTypeChangeRebuildsTheTableAsSQLiteDocumentsIt)
{
    connectAs(kldbtSQLite);
    // The rebuild works from the table's stored CREATE text. The commas inside 'a, b' and
    // NUMERIC(10,2) are there on purpose: splitting the columns at every comma would tear these
    // definitions apart.
    log->answerRows(QStringLiteral("where type = 'table' and lower(name)"), {QStringLiteral("name"), QStringLiteral("sql")},
                    {{QStringLiteral("times"),
                      QStringLiteral("CREATE TABLE times (times_nr UNIQUEIDENTIFIER PRIMARY KEY, amount INTEGER, "
                                     "note NVARCHAR(20) DEFAULT 'a, b', price NUMERIC(10,2))")}});
    // Dropping a table in SQLite drops its indexes too, so their texts have to be read beforehand
    // and run again after the rename.
    log->answerRows(QStringLiteral("type in ('index', 'trigger')"), {QStringLiteral("name"), QStringLiteral("sql")},
                    {{QStringLiteral("timesamountIndex"), QStringLiteral("CREATE INDEX timesamountIndex ON times (amount)")}});
    // The setting reads as off, so the rebuild is expected to switch it on for the rename and back
    // off afterwards.
    log->answerValue(QStringLiteral("PRAGMA legacy_alter_table"), 0);
    QStringList errors;
    EXPECT_TRUE(PatchDBChangeFieldType(&conn, QStringLiteral("Times"), QStringLiteral("Amount"), QStringLiteral("REAL"),
                                       QStringLiteral("0"), false, &errors))
        << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty());
    QStringList got = texts();
    ASSERT_FALSE(got.isEmpty());
    EXPECT_TRUE(got.takeFirst().contains(QStringLiteral("pragma_foreign_key_list"))); // who points at the table
    // Guards the two removals below. After takeFirst, position 0 is the savepoint and positions 1
    // and 2 are the reads.
    ASSERT_GE(got.size(), 3);
    // Removing position 1 twice takes out both reads, because the second one moves up after the
    // first removal.
    got.removeAt(1);   // the reads of the table's text and of its indexes
    got.removeAt(1);
    // Only the amount definition differs from the stored text: "amount INTEGER" becomes "amount
    // REAL NULL DEFAULT 0". The old table has to go before the rename, which needs its name, and
    // the foreign key check runs before RELEASE, while the savepoint can still undo everything.
    EXPECT_EQ(got,
              (QStringList{QStringLiteral("SAVEPOINT kl_altertable"),
                           QStringLiteral("DROP TABLE IF EXISTS \"kl_rebuild_times\""),
                           QStringLiteral("CREATE TABLE \"kl_rebuild_times\" (times_nr UNIQUEIDENTIFIER PRIMARY KEY, "
                                          "amount REAL NULL DEFAULT 0, note NVARCHAR(20) DEFAULT 'a, b', price NUMERIC(10,2))"),
                           QStringLiteral("INSERT INTO \"kl_rebuild_times\" (\"times_nr\", \"amount\", \"note\", \"price\") "
                                          "SELECT \"times_nr\", \"amount\", \"note\", \"price\" FROM \"times\""),
                           QStringLiteral("DROP TABLE \"times\""),
                           QStringLiteral("PRAGMA legacy_alter_table"),
                           QStringLiteral("PRAGMA legacy_alter_table = ON"),
                           QStringLiteral("ALTER TABLE \"kl_rebuild_times\" RENAME TO \"times\""),
                           QStringLiteral("PRAGMA legacy_alter_table = OFF"),
                           QStringLiteral("CREATE INDEX timesamountIndex ON times (amount)"),
                           QStringLiteral("PRAGMA foreign_key_check(\"times\")"),
                           QStringLiteral("RELEASE kl_altertable")}));
}

// A statement of the rebuild that fails undoes the rebuild and is reported
// as the execute procedures report a failed statement.
TEST_F(PatchPrimitives, SQLiteRebuildThatFailsIsUndoneAndReported)
{
    connectAs(kldbtSQLite);
    log->answerRows(QStringLiteral("where type = 'table' and lower(name)"), {QStringLiteral("name"), QStringLiteral("sql")},
                    {{QStringLiteral("t"), QStringLiteral("CREATE TABLE t (t_nr UNIQUEIDENTIFIER PRIMARY KEY, c INTEGER)")}});
    // Fails the copying of the rows, when the new table already exists and the old one is still
    // untouched.
    log->failOn(QStringLiteral("INSERT INTO \"kl_rebuild_t\""), QSqlError::StatementError, QStringLiteral("1"),
                QStringLiteral("disk full"));
    QStringList errors;
    // Dropping a column takes the same rebuild path on SQLite as changing its type.
    EXPECT_FALSE(PatchDBDropField(&conn, QStringLiteral("t"), QStringLiteral("c"), &errors));
    EXPECT_EQ(errors.size(), 5);
    EXPECT_EQ(errors.value(0), QStringLiteral("FEHLER: disk full"));
    const QStringList got = texts();
    ASSERT_GE(got.size(), 2);
    // ROLLBACK TO undoes the work but leaves the savepoint open in SQLite; only the RELEASE after
    // it ends the savepoint.
    EXPECT_EQ(got.mid(got.size() - 2), (QStringList{QStringLiteral("ROLLBACK TO kl_altertable"),
                                                    QStringLiteral("RELEASE kl_altertable")}));
    // The old table may be dropped only after its rows have been copied, so a failed copy must
    // never be followed by this statement.
    EXPECT_FALSE(got.contains(QStringLiteral("DROP TABLE \"t\"")));
}

// Keys stay as before on SQLite: no primary key added to a table, foreign keys
// taken as given (nothing run).
TEST_F(PatchPrimitives, SQLiteAddsNoKeysToATable)
{
    connectAs(kldbtSQLite);
    // The two answers differ although neither call sends anything: the primary key is reported as
    // not added, the foreign key as done.
    EXPECT_FALSE(PatchDBAddPrimaryKey(&conn, QStringLiteral("clients"), QStringLiteral("client_nr")));
    EXPECT_TRUE(PatchDBAddForeignKey(&conn, QStringLiteral("times"), QStringLiteral("projects"),
                                     QStringLiteral("project_nr")));
    EXPECT_TRUE(texts().isEmpty()) << texts().join(QLatin1Char('|')).toStdString();
}

// ---- change, rename, drop

TEST_F(PatchPrimitives, ChangeFieldTypeToIntRebuildsThroughTheTemporaryColumn)
{
    connectAs(kldbtMSSQL);
    // An empty result means that no default constraint hangs on the column, so no constraint is
    // dropped.
    log->answerRows(QStringLiteral("FROM sysobjects"), {QStringLiteral("name")}, {});
    QStringList errors;
    EXPECT_TRUE(PatchDBChangeFieldType(&conn, QStringLiteral("Users"), QStringLiteral("Active"), QStringLiteral("INTEGER"),
                                       QStringLiteral("0"), true, &errors));
    QStringList got = texts();
    // Takes out the constraint lookups, so the test pins neither their number nor their place
    // among the other statements.
    got.removeIf([](const QString &s) { return s.contains(QStringLiteral("FROM sysobjects")); });
    // The probe for a copy left by an earlier attempt first (none here: nothing to finish).
    EXPECT_EQ(got, sent(QStringList{QStringLiteral("select * from {id users} where 1 = 0"),
                                    QStringLiteral("ALTER TABLE {id users} ADD {id active_} INTEGER NULL"),
                                    QStringLiteral("UPDATE {id users} SET {id active_} = {id active}"),
                                    QStringLiteral("ALTER TABLE {id users} DROP COLUMN {id active}"),
                                    QStringLiteral("ALTER TABLE {id users} ADD {id active} INTEGER NOT NULL DEFAULT 0"),
                                    QStringLiteral("UPDATE {id users} SET {id active} = {id active_}"),
                                    QStringLiteral("ALTER TABLE {id users} DROP COLUMN {id active_}"),
                                    QStringLiteral("UPDATE {id users} SET {id active} = 1 where {id active} = -1")}));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(PatchPrimitives, ChangeFieldTypeStopsWhenTheCopyFails)
{
    connectAs(kldbtMSSQL);
    // Only the add of the temporary column contains this text. Going on after it failed would drop
    // amount without any copy of its values.
    log->failOn(QStringLiteral("ADD [amount_]"), QSqlError::StatementError, QStringLiteral("1"), QStringLiteral("no"));
    QStringList errors;
    EXPECT_FALSE(PatchDBChangeFieldType(&conn, QStringLiteral("t"), QStringLiteral("amount"), QStringLiteral("FLOAT"),
                                        QString(), false, &errors));
    EXPECT_EQ(texts().size(), 2);   // the probe for a leftover copy and the failed add; the column stays
    EXPECT_TRUE(errors.isEmpty());  // that add runs without list
}

TEST_F(PatchPrimitives, RenameFieldPerServerType)
{
    connectAs(kldbtMSSQL);
    // sp_rename keeps the column and its values in place, so the type passed in does not show up
    // in the statement.
    EXPECT_TRUE(PatchDBRenameField(&conn, QStringLiteral("documents"), QStringLiteral("passwort"),
                                   QStringLiteral("password"), QStringLiteral("NVARCHAR(40)")));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("sp_rename 'documents.passwort','password' ")});

    conn.Close();
    connectAs(kldbtOracle);
    // On Oracle the rename is refused with false before anything is sent.
    EXPECT_FALSE(PatchDBRenameField(&conn, QStringLiteral("documents"), QStringLiteral("passwort"),
                                    QStringLiteral("password"), QStringLiteral("VARCHAR2(40)")));
    EXPECT_TRUE(texts().isEmpty());

    conn.Close();
    connectAs(kldbtMSAccess);
    // MS Access gets a new column, a copy and a drop instead of a rename, so type, default and NOT
    // NULL matter here. The default arrives with its own quotes and is written as given.
    EXPECT_TRUE(PatchDBRenameField(&conn, QStringLiteral("documents"), QStringLiteral("Passwort"),
                                   QStringLiteral("Password"), QStringLiteral("VARCHAR(40)"), QStringLiteral("''"), true));
    // The new type holds 40 characters: first the columns of the table, to
    // look for longer values (none here: the recording driver has no columns).
    EXPECT_EQ(texts(), sent(QStringList{QStringLiteral("select * from {id documents} where 1 = 0"),
                                        QStringLiteral("ALTER TABLE {id documents} ADD {id password} VARCHAR(40) NOT NULL DEFAULT ''"),
                                        QStringLiteral("UPDATE {id documents} SET {id password} = {id passwort}"),
                                        QStringLiteral("ALTER TABLE {id documents} DROP COLUMN {id passwort}")}));
}

TEST_F(PatchPrimitives, DropFieldOnMSSQLDropsDefaultConstraintsFirstAndQuotesOnce)
{
    connectAs(kldbtMSSQL);
    // Two rows, so two constraints have to go. SQL Server refuses to drop a column while a default
    // constraint still depends on it.
    log->answerRows(QStringLiteral("FROM sysobjects"), {QStringLiteral("name")},
                    {{QStringLiteral("DF__users__flag")}, {QStringLiteral("DF__users__flag2")}});
    QStringList errors;
    EXPECT_TRUE(PatchDBDropField(&conn, QStringLiteral("Users"), QStringLiteral("Flag"), &errors));
    const QStringList got = texts();
    ASSERT_EQ(got.size(), 4);
    // The lookup compares names as string literals, not as bracketed identifiers, and uses the
    // lowered forms of "Users" and "Flag".
    EXPECT_TRUE(got[0].contains(QStringLiteral("object_name(so.parent_obj) = 'users'")));
    EXPECT_TRUE(got[0].contains(QStringLiteral("object_id('dbo.users') AND name = 'flag'")));
    EXPECT_EQ(got[1], QStringLiteral("alter table [users] drop constraint \"DF__users__flag\""));
    EXPECT_EQ(got[2], QStringLiteral("alter table [users] drop constraint \"DF__users__flag2\""));
    EXPECT_EQ(got[3], QStringLiteral("ALTER TABLE [users] DROP COLUMN [flag]"));
}

// ---- keys and indexes

TEST_F(PatchPrimitives, AddPrimaryKeyPerServerType)
{
    struct Case {
        int type;
        const char *built;
    };
    // The index variant joins table, column and "_PKIndex" into its name, the MS SQL Server
    // constraint takes "pk_" and the table, and the last two leave the naming to the server.
    const Case cases[] = {
        {kldbtMSAccess, "CREATE UNIQUE INDEX clientsclient_nr_PKIndex ON {id clients} ({id client_nr}) WITH PRIMARY"},
        {kldbtOracle, "CREATE UNIQUE INDEX clientsclient_nr_PKIndex ON {id clients} ({id client_nr}) WITH PRIMARY"},
        {kldbtMSSQL, "ALTER TABLE {id clients} ADD CONSTRAINT pk_clients PRIMARY KEY ({id client_nr})"},
        {kldbtMySQL, "ALTER TABLE {id clients} ADD PRIMARY KEY ({id client_nr})"},
        {kldbtPostgreSQL, "ALTER TABLE {id clients} ADD PRIMARY KEY ({id client_nr})"},
    };
    for (const Case &c : cases) {
        conn.Close();
        connectAs(c.type);
        EXPECT_TRUE(PatchDBAddPrimaryKey(&conn, QStringLiteral("clients"), QStringLiteral("client_nr"))) << c.built;
        EXPECT_EQ(texts(), QStringList{sent(QString::fromUtf8(c.built))}) << c.built;
    }
    // The literal server texts of MS Access and MS SQL Server.
    conn.Close();
    connectAs(kldbtMSAccess);
    PatchDBAddPrimaryKey(&conn, QStringLiteral("clients"), QStringLiteral("client_nr"));
    EXPECT_EQ(texts().value(0), QStringLiteral("CREATE UNIQUE INDEX clientsclient_nr_PKIndex ON [clients] ([client_nr]) WITH PRIMARY"));
    conn.Close();
    connectAs(kldbtMSSQL);
    log->failOn(QStringLiteral("PRIMARY KEY"), QSqlError::StatementError, QStringLiteral("1779"), QStringLiteral("has pk"));
    QStringList errors;
    // A refused key yields false and the five entries of a failed statement, without a message
    // box.
    EXPECT_FALSE(PatchDBAddPrimaryKey(&conn, QStringLiteral("clients"), QStringLiteral("client_nr"), &errors));
    EXPECT_EQ(texts().value(0), QStringLiteral("ALTER TABLE [clients] ADD CONSTRAINT pk_clients PRIMARY KEY ([client_nr])"));
    EXPECT_EQ(errors.size(), 5);
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(PatchPrimitives, AddPrimaryKeyWithoutAnyConnectionAnswersFalse)
{
    // The fixture's own connection is never opened here; a null connection has to end in a plain
    // false.
    EXPECT_FALSE(PatchDBAddPrimaryKey(nullptr, QStringLiteral("clients"), QStringLiteral("client_nr")));
}

TEST_F(PatchPrimitives, ForeignKeyAndIndex)
{
    connectAs(kldbtMSAccess);
    // On MS Access the foreign key is taken as given: the answer is true and nothing is sent.
    EXPECT_TRUE(PatchDBAddForeignKey(&conn, QStringLiteral("times"), QStringLiteral("projects"), QStringLiteral("project_nr")));
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(PatchDBCreateIndex(&conn, QStringLiteral("users"), QStringLiteral("user_nr")));
    EXPECT_EQ(texts(), QStringList{sent(QStringLiteral("CREATE INDEX usersuser_nrIndex ON {id users} (user_nr)"))});

    conn.Close();
    connectAs(kldbtOracle);
    EXPECT_TRUE(PatchDBAddForeignKey(&conn, QStringLiteral("times"), QStringLiteral("projects"), QStringLiteral("project_nr")));
    // The column argument may be a list, so it goes into the statement as given, without
    // identifier escapes. For the index name the comma is removed: "user_nr,day" gives
    // timesuser_nrdayIndex.
    EXPECT_TRUE(PatchDBCreateIndex(&conn, QStringLiteral("times"), QStringLiteral("user_nr,day")));
    EXPECT_EQ(texts(), sent(QStringList{QStringLiteral("ALTER TABLE {id times} ADD FOREIGN KEY ({id project_nr}) "
                                                       "REFERENCES {id projects}({id project_nr})"),
                                        QStringLiteral("CREATE INDEX timesuser_nrdayIndex ON {id times} (user_nr,day)")}));
}

TEST_F(PatchPrimitives, DropTable)
{
    connectAs(kldbtMSSQL);
    log->failOn(QStringLiteral("gone"), QSqlError::StatementError, QStringLiteral("3701"), QStringLiteral("no table"));
    EXPECT_TRUE(PatchDBDropTable(&conn, QStringLiteral("temp1")));
    // The last argument decides whether a failure shows a message box; the answer is false either
    // way. The same drop is repeated with true below and then leaves exactly one message.
    EXPECT_FALSE(PatchDBDropTable(&conn, QStringLiteral("gone"), false));
    EXPECT_TRUE(notes->messages.isEmpty());
    EXPECT_FALSE(PatchDBDropTable(&conn, QStringLiteral("gone"), true));
    EXPECT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(texts().value(0), QStringLiteral("DROP TABLE [temp1]"));
}

// ---- the MS SQL row-length probe

TEST_F(PatchPrimitives, RowLengthProbe)
{
    // The probe concerns MS SQL Server only; on PostgreSQL it answers false without sending
    // anything.
    connectAs(kldbtPostgreSQL);
    EXPECT_FALSE(PatchDBCheckSystemRowLength(&conn, true));
    EXPECT_TRUE(texts().isEmpty());

    conn.Close();
    connectAs(kldbtMSSQL);
    // False means that no problem was found. The first drop clears a _tempcol left by an earlier
    // run, the add is the actual test, and the last drop leaves the table as it was.
    EXPECT_FALSE(PatchDBCheckSystemRowLength(&conn, true));
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("alter table [system] drop column _tempcol"),
                                    QStringLiteral("alter table [system] add _tempcol int"),
                                    QStringLiteral("alter table [system] drop column _tempcol")}));
    EXPECT_TRUE(notes->messages.isEmpty());

    // Fails only the add, once. The drop statements contain "_tempcol" too, but not "add
    // _tempcol", so they still succeed.
    log->failOn(QStringLiteral("add _tempcol"), QSqlError::StatementError, QStringLiteral("1702"),
                QStringLiteral("Creating or altering table 'system' failed because the minimum row size would be "
                               "8061, including 7 bytes of internal overhead. This exceeds the maximum allowable "
                               "table row size of 8060 bytes."),
                1);
    // True reports that the row length limit was hit, and the box appears because the last
    // argument asks for it.
    EXPECT_TRUE(PatchDBCheckSystemRowLength(&conn, true));
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Problem in Datenbankstruktur erkannt"));
    // Only the beginning and the closing full stop are pinned; the contact details between them
    // can change without breaking the test.
    EXPECT_TRUE(notes->messages[0].text.startsWith(
        QStringLiteral("Die Tabelle \"SYSTEM\" hat eine Zeilenlänge von mehr als 8060 Zeichen.\r\r"
                       "Bitte kontaktieren Sie unseren Support unter ")));
    EXPECT_TRUE(notes->messages[0].text.endsWith(QLatin1Char('.')));

    // The same statement fails for another reason. That is no row length problem, so the answer
    // has to be false again.
    log->failOn(QStringLiteral("add _tempcol"), QSqlError::StatementError, QStringLiteral("4901"),
                QStringLiteral("ALTER TABLE only allows columns to be added that can contain nulls"), 1);
    EXPECT_FALSE(PatchDBCheckSystemRowLength(&conn, false));
}
