// The statements of the minute-total recalculation on MS Access, seen through
// the recording driver: there the updates always write.
#include "projecttotals.h"

#include "dbparams.h"
#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

const QString kProject = QStringLiteral("{00000001-0000-4000-8000-000000000000}");
const QString kUser = QStringLiteral("{00000005-0000-4000-8000-000000000000}");
const QString kTask = QStringLiteral("{00000007-0000-4000-8000-000000000000}");
const QString kAssignment = QStringLiteral("{00000009-0000-4000-8000-000000000000}");

// The connection's driver and the test share one log: connectAs scripts the answers into it, the
// recalculation runs on conn, and updates() reads back which statements would have written a new
// total.
class ProjecttotalsRecorded : public ::testing::Test {
protected:
    // Scripts the answers before conn.Open(), so that statements sent while opening find theirs
    // too. The assertion inside ends only this helper, not the test that called it.
    void connectAs(int type)
    {
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(test::recordingConnectionParams(type));
        conn.AfterConnect = [](TKLADConnection &) {};
        conn.DriverFactoryForTests = [log = log](int) { return new test::TRecordingDriver(log); };
        log->answerValue(QStringLiteral("select system_nr from"), QStringLiteral("{0A0A0A0A-0000-0000-0000-000000000001}"));
        // The project's entries: 41 minutes of the user on the task, one of an entry without keys.
        log->answerRows(QStringLiteral("select e.main_nr, e.user_nr, e.todo_nr, sum("),
                        {QStringLiteral("main_nr"), QStringLiteral("user_nr"), QStringLiteral("todo_nr"),
                         QStringLiteral("Summe")},
                        {{kProject, kUser, kTask, 41}, {kProject, QStringLiteral("no key"), QStringLiteral("no key"), 1}});
        // What is stored: 0 everywhere.
        log->answerRows(QStringLiteral("select project_nr, minutesneeded from projects"),
                        {QStringLiteral("project_nr"), QStringLiteral("minutesneeded")}, {{kProject, 0}});
        log->answerRows(QStringLiteral("select userproject_nr, project_nr, minutesneeded, user_nr from userprojects"),
                        {QStringLiteral("userproject_nr"), QStringLiteral("project_nr"), QStringLiteral("minutesneeded"),
                         QStringLiteral("user_nr")},
                        {{kAssignment, kProject, 0, kUser}});
        // The null storniert stands for a task that is not cancelled, and its stored 0 differs
        // from the 41 minutes of the entries, so a new total is due.
        log->answerRows(QStringLiteral("select todo_nr, project_nr, minutesneeded, storniert from todo"),
                        {QStringLiteral("todo_nr"), QStringLiteral("project_nr"), QStringLiteral("minutesneeded"),
                         QStringLiteral("storniert")},
                        {{kTask, kProject, 0, QVariant()}});
        conn.Open();
        ASSERT_TRUE(conn.Connected());
        // Drops what opening the connection sent; the log then holds the statements of the
        // recalculation alone.
        log->clearStatements();
    }
    // Picks statements that begin with a lower-case "update" and lack "= 0 " including the
    // trailing space. An update that sets a total to 0 ahead of its where clause is thus left out
    // of the count.
    QStringList updates() const
    {
        QStringList out;
        for (const QString &t : log->texts()) {
            if (t.startsWith(QStringLiteral("update")) && !t.contains(QStringLiteral("= 0 ")))
                out << t;
        }
        return out;
    }

    // The driver factory captures a copy of this pointer, so the log outlives every driver that
    // writes to it.
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
    ScopedKLConfig config;
};

TEST_F(ProjecttotalsRecorded, UpdatesCarryTheOnlyWhenDifferentClauseExceptOnAccess)
{
    KLSysConfiguration()->UseProjectAssignments = true;
    for (int type : {kldbtMSAccess, kldbtPostgreSQL}) {
        connectAs(type);
        // 41 + 1 = 42: the entry without keys still counts for its project, though it names no
        // user or task to book it on.
        EXPECT_EQ(RecalcProjectMinutes(kProject, false, false, &conn), 42) << type;
        const QStringList written = updates();
        ASSERT_EQ(written.size(), 3) << type << ": " << written.join(u'\n').toStdString();   // project, user, task
        for (const QString &sql : written) {
            // Compares two booleans, so the test fails both when the clause is missing on
            // PostgreSQL and when it appears on Access.
            EXPECT_EQ(sql.contains(QStringLiteral("minutesneeded <> ")), type != kldbtMSAccess)
                << type << ": " << sql.toStdString();
            EXPECT_FALSE(sql.contains(kProject)) << "keys are bound: " << sql.toStdString();
        }
        // Closed here because the next round gives the same connection object other parameters and
        // opens it again.
        conn.Close();
    }
}

} // namespace
