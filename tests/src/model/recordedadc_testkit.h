#pragma once
// A connection whose driver runs nothing and records every statement (as a
// PostgreSQL server would receive it), with a recording notifier: shows which
// statements an operation would have run, and that a refusal runs none.

#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testsupport.h"
#include "kladconnection.h"

#include <gtest/gtest.h>

#include <memory>

namespace kl::test {

class RecordedAdcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(recordingConnectionParams(kldbtPostgreSQL));
        conn.AfterConnect = [](TKLADConnection &) {};
        conn.DriverFactoryForTests = [log = log](int) { return new TRecordingDriver(log); };
        conn.Open();
        ASSERT_TRUE(conn.Connected());
        log->clearStatements();
    }
    std::shared_ptr<TRecordingLog> log = std::make_shared<TRecordingLog>();
    TKLADConnection conn;
    std::shared_ptr<RecordingNotifier> notes = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

} // namespace kl::test
