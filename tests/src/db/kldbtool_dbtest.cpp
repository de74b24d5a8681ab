// The kldb tool on each server: a profile written by "kldb profile" connects,
// and a macro inside a string literal reaches the server as written.
#include "kl_testdb.h"
#include "kl_testenv.h"
#include "kldbtool_run.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kl::test::DbTest;
using kl::test::str;
using kl::test::TestServer;
using kl::test::ToolRun;

namespace {

// Checks a profile on the server under test by using it: SetUp has the tool write an INI for the
// test's own database, and the tests then reach that database through this INI alone. A wrong
// host, port, user or password in the written profile therefore shows as a failing statement in
// sql().
class KldbToolServerTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for here before params() is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("klcardreader.ini"));
        // The profile of the test's database, the password from standard input.
        QStringList args = {QStringLiteral("profile"), QStringLiteral("--ini"), ini, QStringLiteral("--type"),
                            kl::test::serverName(server()), QStringLiteral("--database"), params().database};
        // SQLite gets no server options: the tool refuses --server for that type as a usage error.
        if (server() != TestServer::SQLite)
            args << QStringLiteral("--server") << params().host << QStringLiteral("--port")
                 << QString::number(params().port) << QStringLiteral("--user") << params().user
                 << QStringLiteral("--password-stdin");
        // The line feed ends the password line on standard input, which keeps the password out of
        // the argument list.
        const ToolRun r = kl::test::runKldb(args, params().password.toUtf8() + '\n');
        ASSERT_EQ(r.code, 0) << str(r.err);
    }

    ToolRun sql(const QString &statement) const
    {
        return kl::test::runKldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini, statement});
    }

    kl::test::TestHome home;   // the tool's log and program INI stay in here
    QTemporaryDir dir;
    QString ini;
};

} // namespace

TEST_F(KldbToolServerTest, AProfileWrittenByTheToolConnects)
{
    // Firebird accepts no select without a from clause; rdb$database is its table of one row.
    const QString probe = server() == TestServer::Firebird ? QStringLiteral("select 6 * 7 as x from rdb$database")
                                                             : QStringLiteral("select 6 * 7 as x");
    const ToolRun r = sql(probe);
    EXPECT_EQ(r.code, 0) << str(r.err);
    // Firebird reports an unquoted column name in capitals, hence the lower case for the
    // comparison.
    EXPECT_EQ(r.out.toLower(), QStringLiteral("x\n42\n"));
    const ToolRun p = kl::test::runKldb({QStringLiteral("params"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(p.code, 0) << str(p.err);
    // The empty string is contained in every text, so the check would fail on a server without a
    // password.
    if (!params().password.isEmpty()) {
        EXPECT_FALSE(p.out.contains(params().password)) << str(p.out);
    }
}

TEST_F(KldbToolServerTest, AMacroInsideALiteralReachesTheServerAsWritten)
{
    ASSERT_EQ(sql(QStringLiteral("create table kldbnotes (note varchar(40))")).code, 0);
    const ToolRun insert = sql(QStringLiteral("insert into kldbnotes (note) values ('Termin :today')"));
    EXPECT_EQ(insert.code, 0) << str(insert.err);
    EXPECT_EQ(insert.out, QStringLiteral("1\n"));
    // Outside a literal ":nowhere" is the time now followed by "here", which
    // names the column.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const ToolRun r = sql(QStringLiteral("select note, :nowhere from kldbnotes"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(r.code, 0) << str(r.err);
    const QStringList lines = r.out.split(QLatin1Char('\n'));
    // Header, row, and the empty piece after the last line feed.
    ASSERT_EQ(lines.size(), 3) << str(r.out);
    EXPECT_EQ(lines[0].toLower(), QStringLiteral("note\there"));
    const QStringList cells = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), 2) << str(lines[1]);
    EXPECT_EQ(cells[0], QStringLiteral("Termin :today"));
    // The first 19 characters end at the seconds, so a fraction is cut off: 12:00:00.700 reads as
    // 12:00:00, which the second of slack in before still admits.
    const QDateTime now = QDateTime::fromString(cells[1].left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(now.isValid()) << str(cells[1]);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
