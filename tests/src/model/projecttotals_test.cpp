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

class ProjecttotalsRecorded : public ::testing::Test {
protected:
    void connectAs(int type)
    {
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(test::recordingConnectionParams(type));
        conn.AfterConnect = [](TKLADConnection &) {};
        conn.DriverFactoryForTests = [log = log](int) { return new test::TRecordingDriver(log); };
        log->answerValue(QStringLiteral("select system_nr from"), QStringLiteral("{0A0A0A0A-0000-0000-0000-000000000001}"));
        log->answerRows(QStringLiteral("select sum(minutesneeded)"), {QStringLiteral("Summe")}, {{42}});
        log->answerRows(QStringLiteral("select user_nr,sum"), {QStringLiteral("user_nr"), QStringLiteral("Summe")},
                        {{kUser, 42}, {QStringLiteral("no key"), 1}});
        log->answerRows(QStringLiteral("select todo_nr,sum"), {QStringLiteral("todo_nr"), QStringLiteral("Summe")},
                        {{kTask, 42}});
        conn.Open();
        ASSERT_TRUE(conn.Connected());
        log->clearStatements();
    }
    QStringList updates() const
    {
        QStringList out;
        for (const QString &t : log->texts()) {
            if (t.startsWith(QStringLiteral("update")) && !t.contains(QStringLiteral("= 0 ")))
                out << t;
        }
        return out;
    }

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
        EXPECT_EQ(RecalcProjectMinutes(kProject, false, false, &conn), 42) << type;
        const QStringList written = updates();
        ASSERT_EQ(written.size(), 3) << type << ": " << written.join(u'\n').toStdString();   // project, user, task
        for (const QString &sql : written) {
            EXPECT_EQ(sql.contains(QStringLiteral("minutesneeded <> ")), type != kldbtMSAccess)
                << type << ": " << sql.toStdString();
            EXPECT_FALSE(sql.contains(kProject)) << "keys are bound: " << sql.toStdString();
        }
        conn.Close();
    }
}

} // namespace
