#pragma once
// The reconnect dialog's fixture: a test database with the system table, the
// connection's reconnect switch on, the program's end counted instead of done,
// the dialog's timings from a file of the test and the clock at 14:05:09; for
// the lost connection on every server (dbreconnect_dbtest.cpp) and the dialog's
// tests on SQLite (dbreconnect_uidbtest.cpp).

#include "dbexec.h"
#include "dbping.h"
#include "kl_clock.h"
#include "kl_dbdialogs.h"
#include "kl_dbreconnect.h"
#include "kl_tcpproxy.h"
#include "kl_testdbparams.h"
#include "kl_testsupport.h"
#include "kl_wizardheader.h"
#include "kladquery.h"
#include "uidb_testtext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

inline const QDateTime kReconnectMoment(QDate(2026, 3, 2), QTime(14, 5, 9), QTimeZone(QByteArrayLiteral("Europe/Berlin")));

class ReconnectDialog : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousTerminate = KLSetReconnectTerminateAction([this] { ++terminations; });
        adc->SetReconnectActive(true);
        ASSERT_TRUE(KLDBExecSQLAdc(adc.get(), QStringLiteral("create table {id system} (system_nr varchar(38))"), false));
        ASSERT_TRUE(KLDBExecSQLAdc(adc.get(), QStringLiteral("insert into {id system} (system_nr) values ('a')"), false));
    }
    void TearDown() override
    {
        KLSetReconnectTerminateAction(previousTerminate);
        KLSetReconnectIniFilename(QString());
        KLUninstallDesktopDatabaseDialogs();
        SuiteDbTest::TearDown();
    }
    // Timings of the dialog's INI file ("Key=Value" lines).
    void timings(const QStringList &lines)
    {
        const QString file = dir.filePath(QStringLiteral("reconnect.ini"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[DBConnectionCheck]\r\n" + lines.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
        f.close();
        KLSetReconnectIniFilename(file);
    }
    static TfrmKLDBReconnect *dialog() { return qobject_cast<TfrmKLDBReconnect *>(QApplication::activeModalWidget()); }
    static QStringList memoLines(TfrmKLDBReconnect *d) { return d->memo->toPlainText().split(QLatin1Char('\n')); }
    // Calls `act` every 20 ms while a reconnect dialog is open.
    void watch(std::function<void(TfrmKLDBReconnect *)> act)
    {
        QObject::connect(&poll, &QTimer::timeout, [act] {
            if (TfrmKLDBReconnect *d = dialog())
                act(d);
        });
        poll.start(20);
    }

    QTemporaryDir dir;
    QTimer poll;
    int terminations = 0;
    TKLTerminateProgram previousTerminate;
    ScopedClock clock{std::make_shared<FixedClock>(kReconnectMoment)};
};

} // namespace kl::test
