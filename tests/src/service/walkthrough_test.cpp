// The README's walk-through end to end: what ./run.sh runs once it has built
// (scripts/run-demo.sh, with this build): the demo database and settings, the
// simulated terminal and the service, then the README's commands: a stamp on
// the terminal, the stamps in the database, the status block and the
// terminal's state. With the terminal's clock on a weekend: the demo
// employee's stamps are booked on every day, also in a database an earlier
// run made under the week model without weekend days.

#include "kl_servicetestenv.h"
#include "kl_shmctltestenv.h"
#include "kl_terminal_sim_path.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kldb_tool_path.h"
#include "service_testtext.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace kl;
using kl::test::S;

namespace {

const QString kDemoUser = S("{5A5A0000-0000-4000-8000-000000000001}");

// A port that was free a moment ago.
int freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? int(server.serverPort()) : 0;
}

class Walkthrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        simPort = freePort();
        controlPort = freePort();
        ASSERT_GT(simPort, 0);
        ASSERT_GT(controlPort, 0);
        QString build = test::buildPath("");
        if (build.endsWith(u'/'))
            build.chop(1);
        environment.insert(S("KL_BUILD_DIR"), build);
        environment.insert(S("KL_RUN_DIR"), runDir);
        environment.insert(S("KL_SIM_PORT"), QString::number(simPort));
        environment.insert(S("KL_SIM_CONTROL"), QString::number(controlPort));
        environment.insert(S("KL_SERVICE_NAME"), serviceName);
    }

    test::ToolRun sim(const QStringList &args, int timeoutMs = 30000)
    {
        return test::runTool(KL_TERMINAL_SIM_PATH,
                             QStringList{S("ctl"), S("--control"), QString::number(controlPort)} + args, QByteArray(),
                             timeoutMs);
    }

    // One run of the walk-through with the terminal's clock at `clock`
    // ("yyyy-MM-dd hh:mm:ss", the log shows the day as `shownDay`): the come
    // stamp is booked at the terminal's time and shown as booked.
    void stampAt(const QString &clock, const QString &shownDay, int stampsBefore)
    {
        environment.insert(S("KL_SIM_CLOCK"), clock);
        // In a process group of its own, so that Ctrl-C reaches the script,
        // the simulator and the service as in a terminal.
        test::ServiceProcess demo(S("bash"), {test::testsSourcePath("/../scripts/run-demo.sh")}, environment, true);
        ASSERT_TRUE(demo.started());
        ASSERT_TRUE(demo.waitForOutput(S("KLCardreaderService: Started successfully (%1)").arg(serviceName), 120000))
            << demo.output().toStdString();

        // The README's stamp.
        test::ToolRun r = sim({S("inject-record"), S("0"), S("user_nr=") + kDemoUser, S("username=Max Muster"),
                               S("cardnumber=4711"), S("stamptype=0")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        r = sim({S("wait"), S("0"), S("record-acknowledged"), S("1"), S("60000")}, 90000);
        ASSERT_EQ(r.code, 0) << r.err.toStdString() << demo.output().toStdString();
        EXPECT_TRUE(demo.waitForOutput(S("CheckReader: Zeitstempel erstellt - Max Muster %1").arg(shownDay), 30000))
            << demo.output().toStdString();

        // The stamps in the database, the status block and the terminal's state.
        r = test::runTool(KLDB_TOOL_PATH, {S("sql"), S("--sqlite"), runDir + S("/klcardreader.sqlite"),
                                           S("select stamptime, stamptype, stampdevice from worktimestamps "
                                             "order by stamptime")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList rows = r.out.split(u'\n', Qt::SkipEmptyParts).mid(1);
        ASSERT_EQ(rows.size(), stampsBefore + 1) << r.out.toStdString();
        EXPECT_TRUE(rows.last().startsWith(clock.left(10))) << r.out.toStdString();
        EXPECT_TRUE(rows.last().endsWith(S("\t0\t2"))) << r.out.toStdString();   // a come from the terminal
        const test::ShmctlResult status = test::runShmctl({S("status"), S("-name"), serviceName});
        EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
        r = sim({S("state"), S("0")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(S("acknowledged records: 1"))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(S("Stempelung unkorrekt"))) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(S("kein Arbeitstag"))) << r.out.toStdString();

        // Ctrl-C stops the service and the simulator.
        ASSERT_TRUE(demo.signalGroup(SIGINT));
        ASSERT_TRUE(demo.finish(60000)) << demo.output().toStdString();
        EXPECT_EQ(demo.exitCode(), 0) << demo.output().toStdString();
        EXPECT_TRUE(demo.output().contains(S("KLCardreaderService stopped"))) << demo.output().toStdString();
        EXPECT_NE(sim({S("terminals")}, 10000).code, 0);
    }

    test::TestHome home;   // the tools' own files stay in here
    test::ServiceHome serviceHome{{S("klcardreaderservice"), S("kldb")}};
    QProcessEnvironment environment = serviceHome.environment();
    QString runDir = serviceHome.root() + S("/run");
    QString serviceName = S("Walk%1").arg(::getpid());
    int simPort = 0;
    int controlPort = 0;
};

TEST_F(Walkthrough, TheDemoStampIsBookedOnAWeekendToo)
{
    // Saturday, 14 June 2025: a fresh demo database.
    stampAt(S("2025-06-14 10:00:00"), S("14.06.2025"), 0);
    if (HasFatalFailure())
        return;
    // A database an earlier run made under "40 Stunden", which has no weekend days.
    const test::ToolRun r = test::runTool(
        KLDB_TOOL_PATH, {S("sql"), S("--sqlite"), runDir + S("/klcardreader.sqlite"),
                         S("update employments set workmodelweek_nr = '{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}'")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Sunday, 15 June 2025.
    stampAt(S("2025-06-15 10:00:00"), S("15.06.2025"), 1);
}

} // namespace
