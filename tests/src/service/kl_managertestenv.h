#pragma once
// Shared by the terminal manager's tests: a clock the test moves by hand, the
// config folder the manager reads "klcardreader.ini" from, the log lines the
// manager sends, and a fixture with the full schema on a real server, the INI
// with the test database as its profile and the manager on it.

#include "cardreader.h"

#include "kl_clock.h"
#include "kl_inifile.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testfullschema.h"
#include "kladconnection.h"
#include "patchdriver.h"
#include "service_testtext.h"
#include "terminalsim.h"
#include "wtdefaultdata.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace kl::test {

// The default week model "40 Stunden".
inline const QString k40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");

// The data of list `number` as the simulated terminal last loaded it; empty when it has none.
inline QByteArray loadedList(const termsim::TTerminalSimulator &sim, int terminal, int number)
{
    for (const termsim::TSimList &l : sim.loadedLists(terminal))
        if (l.number == number)
            return l.data;
    return {};
}

// A clock tests move by hand that the simulator's and manager's threads may read meanwhile.
class SteppedClock : public Clock {
public:
    explicit SteppedClock(const QDateTime &moment) : m_now(moment.toUTC()) {}
    QDateTime nowUtc() const override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    void set(const QDateTime &moment)
    {
        std::lock_guard lock(m_mutex);
        m_now = moment.toUTC();
    }

private:
    mutable std::mutex m_mutex;
    QDateTime m_now;
};

inline QDateTime local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A private home and the folder the manager takes "klcardreader.ini" from, for
// as long as the test lives; managers made meanwhile run as a program, not as
// the service.
class ManagerConfigDir {
public:
    ManagerConfigDir()
    {
        KLCardreaderSetConfigDir(m_dir.path());
        KLCardreaderSetIsServiceForTests(false);
    }
    ~ManagerConfigDir()
    {
        KLCardreaderSetIsServiceForTests(std::nullopt);
        KLCardreaderSetConfigDir(QString());
    }
    ManagerConfigDir(const ManagerConfigDir &) = delete;
    ManagerConfigDir &operator=(const ManagerConfigDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString iniPath() const { return filePath(QStringLiteral("klcardreader.ini")); }

private:
    TestHome m_home;
    QTemporaryDir m_dir;
};

// The lines a manager logs, from whichever thread it logs them; `onLine` (set
// under `mutex`) sees each line as it comes, outside the lock.
class ManagerLog {
public:
    using Hook = std::function<void(TKLCardreader *, const QString &)>;

    void attach(TKLCardreader &manager)
    {
        manager.SetOnLog([this](TKLCardreader *sender, const QString &line) {
            Hook hook;
            {
                std::lock_guard lock(mutex);
                m_lines << line;
                m_threads << QThread::currentThread();
                hook = onLine;
            }
            if (hook)
                hook(sender, line);
        });
    }
    QStringList lines() const
    {
        std::lock_guard lock(mutex);
        return m_lines;
    }
    // The thread each line came from, in the order of the lines.
    QList<QThread *> threads() const
    {
        std::lock_guard lock(mutex);
        return m_threads;
    }
    void clear()
    {
        std::lock_guard lock(mutex);
        m_lines.clear();
        m_threads.clear();
    }
    void setOnLine(Hook hook)
    {
        std::lock_guard lock(mutex);
        onLine = std::move(hook);
    }

    mutable std::mutex mutex;
    Hook onLine;

private:
    QStringList m_lines;
    QList<QThread *> m_threads;
};

// The manager against a real database at the current level: the schema is
// made in full in SetUp, then the manager connects from its own INI, into which `writeIni` puts the test database as the default profile.
class ManagerDbTestBase : public FullSchemaDbTest {
protected:
    void SetUp() override
    {
        beforeSchema();
        // The new database is built once per build of the libraries and clock
        // and copied for the tests; the driver then runs on the copy too, as
        // it would on a database that is already current. A fixture's own
        // rows go into a template of their own on top of it.
        const QString own = fixtureKey();
        if (own.isEmpty())
            startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        else
            startFromTemplate(own);
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(configDir.isValid());
        if (own.isEmpty()) {
            ASSERT_TRUE(buildFullSchema());
            return;
        }
        bool copied = false;
        ASSERT_TRUE(buildThroughTemplate(own, [this] { return buildFullSchema() && buildFixture() && !HasFailure(); },
                                         &copied));
        if (copied) {
            ASSERT_TRUE(settleCopy());
        }
    }
    // What must hold while the schema is made (a pinned clock); nothing by default.
    virtual void beforeSchema() {}
    // A fixture whose every test starts with the same rows names them by a key
    // (with the clock's, clockKey) and writes them in buildFixture, once per
    // program and server; the tests get copies. None by default.
    virtual QString fixtureKey() const { return {}; }
    virtual bool buildFixture() { return true; }
    void TearDown() override
    {
        manager.reset();
        scopedClock.reset();
        FullSchemaDbTest::TearDown();
    }

    void pinClock(std::shared_ptr<Clock> clock) { scopedClock = std::make_unique<ScopedClock>(std::move(clock)); }

    // The manager connects from its own INI; the process's main connection steps aside for it.
    void stepAside()
    {
        main->Close();
        main->SetParams(QString());
    }

    // An open employment under "40 Stunden" for `user`, from `start` on, with
    // the holiday calendar given and neither site, department nor short work.
    void addEmployment40Hours(const QString &employment, const QString &user, const QDateTime &start,
                              const QString &calendar)
    {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr, companysite_nr, department_nr, shortworkmodelweek_nr, employmenttype, "
                            "shiftmode, supervisormode, vacationdaysentitlement) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 30)"),
             {employment, user, start, calendar, k40Hours, none, none, none});
    }

    QString iniPath() const { return configDir.iniPath(); }

    // The INI: the given sections plus the test database as the default profile.
    void writeIni(const QString &sections)
    {
        writeFile(iniPath(), sections.toUtf8());
        ASSERT_TRUE(KLDBWriteProfile(iniPath(), suiteConnectionParams(params()), 0, true, false, false,
                                     QStringLiteral("Test"), QString()));
    }

    static QString readerSection(int n, int id, const QString &ip, int port, const QString &extra = QString())
    {
        return QStringLiteral("[Reader%1]\nid=%2\nIP=%3\nPort=%4\n%5").arg(n).arg(id).arg(ip).arg(port).arg(extra);
    }

    TKLCardreader &makeManager()
    {
        manager = std::make_unique<TKLCardreader>();
        managerLog.attach(*manager);
        return *manager;
    }

    QStringList lines() const { return managerLog.lines(); }

    // The uncancelled cardreaders rows, ordered by id: "id|ip|port|serial|firmware|active|timeout|activemode".
    QStringList cardreaderRows()
    {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("select id, ip, port, serial, firmwareversion, active, timeout, activemode, "
                                   "date_created, cardreader_nr from cardreaders where storniert is null order by id"))) {
            ADD_FAILURE() << str(q.lastError().text());
            return {};
        }
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << q.value(i).toString();
            rows << cells.join(u'|');
            EXPECT_FALSE(q.value(8).isNull()) << "date_created";
            EXPECT_EQ(q.value(9).toString().size(), 38) << "cardreader_nr";
        }
        return rows;
    }

    ManagerConfigDir configDir;
    std::unique_ptr<ScopedClock> scopedClock;
    ManagerLog managerLog;
    std::unique_ptr<TKLCardreader> manager;
};

} // namespace kl::test
