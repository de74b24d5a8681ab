// The booking road end to end: records played by the terminal simulator on
// loopback, read by the terminal manager's poll and booked into a real
// database with the full schema, employees with employments on the default
// week model "40 Stunden", holiday calendars and accounts. The poll is called
// directly (no thread timing); the clock is pinned.
#include "cardreader.h"
#include "cardreaderrecord.h"
#include "kl_managertestenv.h"

#include "dbexec.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kl_inifile.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "patchdriver.h"
#include "terminalsim.h"
#include "datefunc.h"
#include "wtabsences.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtovertimeaccounts.h"
#include "wtrulelists.h"
#include "wtstampbooking.h"
#include "wtvacationaccounts.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QDeadlineTimer>
#include <QThread>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

using namespace kl;
using namespace kl::termsim;
using kl::test::local;
using kl::test::SteppedClock;
using kl::test::str;

namespace {

const QString kErika = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
const QString kMax = QStringLiteral("{7A000000-0000-4000-8000-000000000002}");
const QString kRetired = QStringLiteral("{7A000000-0000-4000-8000-000000000003}");
const QString kNoJob = QStringLiteral("{7A000000-0000-4000-8000-000000000004}");
const QString kNobody = QStringLiteral("{7A000000-0000-4000-8000-000000000009}");
const QString kErikaCard = QStringLiteral("0000123456");
const QString kMaxCard = QStringLiteral("0000654321");

// The lost acknowledgement: at the chosen commit the terminal drops the
// connection on the next request, which is the acknowledgement.
std::atomic<TTerminalSimulator *> gSim{nullptr};
std::atomic<int> gDropAfterCommits{-1};   // commits to let through first; -1 off
std::atomic<int> gDropTerminal{0};

void dropAcknowledgement(const char *point)
{
    if (std::string_view(point) != "record-committed")
        return;
    const int left = gDropAfterCommits.load();
    if (left < 0)
        return;
    if (left > 0) {
        gDropAfterCommits = left - 1;
        return;
    }
    gDropAfterCommits = -1;
    if (TTerminalSimulator *sim = gSim.load())
        sim->injectFault(gDropTerminal.load(), TSimFault::DropConnection, 0, 1);
}

class BookingDbTest : public kl::test::ManagerDbTestBase {
protected:
    void beforeSchema() override
    {
        clock = std::make_shared<SteppedClock>(local(2024, 3, 15, 9, 0, 0));   // a Friday
        pinClock(clock);
    }

    // Every test starts with the same master data and employees.
    QString fixtureKey() const override { return QStringLiteral("booking master data ") + clockKey(); }
    bool buildFixture() override
    {
        buildWorktimeFixture();
        return !HasFatalFailure();
    }

    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        stepAside();
    }

    void TearDown() override
    {
        KLSetFaultHandler(nullptr);
        gDropAfterCommits = -1;
        gSim = nullptr;
        ManagerDbTestBase::TearDown();
    }

    // Master data, employees, employments and accounts, written through the
    // work-time functions where they exist.
    void buildWorktimeFixture()
    {
        CreateDefaultAbsencetypes(main, false);
        CreateDefaultCompanysites(main, false);
        CreateDefaultDepartments(main, false);
        CreateDefaultWorkplaces(main, false);
        CreateDefaultBreaktimerules(main, false);
        CreateDefaultOvertimerules(main, false);
        CreateDefaultWorkmodels(main);
        CreateDefaultHolidayTemplates(main);
        CreateDefaultHolidayCalendars(main, 2024);
        const QString calendar = WTDefaultHolidayCalendars().first().key;
        const struct {
            QString key, first, last, card;
            int active;
            bool employed;
        } people[] = {
            {kErika, QStringLiteral("Erika"), QStringLiteral("Muster"), kErikaCard, 1, true},
            {kMax, QStringLiteral("Max"), QStringLiteral("Beispiel"), kMaxCard, 1, true},
            {kRetired, QStringLiteral("Rudi"), QStringLiteral("Ruhestand"), QStringLiteral("0000999999"), 0, true},
            {kNoJob, QStringLiteral("Nora"), QStringLiteral("Neu"), QStringLiteral("0000444444"), 1, false},
        };
        int n = 0;
        for (const auto &p : people) {
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, cardnumber) "
                                "values (?, ?, ?, ?, ?)"),
                 {p.key, p.first, p.last, p.active, p.card});
            if (p.employed)
                addEmployment40Hours(QStringLiteral("{7B000000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0')),
                                     p.key, EncodeDate(2024, 1, 1).toQDateTime(), calendar);
        }
        ScopedWTRuleLists lists;
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
        QString account;
        ASSERT_TRUE(CreateOvertimeAccount(kErika, wtotOvertime, account));
        QString booking;
        ASSERT_FALSE(BookOvertime(account, QStringLiteral("Übertrag"), false, booking, 12.5, EncodeDate(2024, 1, 1),
                                  EncodeDate(2024, 1, 31))
                         .isEmpty());
        ASSERT_FALSE(CreateVacationAccount(kErika, 2024, 0, 30, 30, 0).isEmpty());
    }

    // Starts `count` simulated terminals and the manager with one Reader section each, switched on.
    TKLCardreader &start(int count = 1, const QString &general = QString())
    {
        // A second start (a case of a table) adds terminals of its own behind the first ones.
        const int base = sim.terminalCount();
        QString text = QStringLiteral("[General]\nLogging=1\n") + general;
        for (int i = 0; i < count; ++i) {
            TSimTerminalConfig config;
            config.serial = 1001 + i;
            config.resetDowntimeMs = 200;
            const int t = sim.addTerminal(config);
            EXPECT_EQ(t, base + i);
            text += readerSection(i + 1, i + 1, QStringLiteral("127.0.0.1"), sim.port(t));
        }
        writeIni(text);
        makeManager();
        manager->SetActive(true);
        EXPECT_TRUE(manager->Active());
        for (int i = base; i < base + count; ++i)
            greetings[i] = int(sim.displayMessages(i).size());
        return *manager;
    }

    // The texts shown on the terminal after its greeting.
    QList<TSimDisplayMessage> shown(int terminal = 0) const
    {
        return sim.displayMessages(terminal).mid(greetings.value(terminal));
    }

    static TSimRecord stamp(const QString &user, const QString &time, int type, int mode = 0,
                            const QString &card = QString(), const QString &name = QString())
    {
        TSimRecord r;
        r.fields[QStringLiteral("user_nr")] = user;
        r.fields[QStringLiteral("username")] = name;
        r.fields[QStringLiteral("cardnumber")] = card;
        r.fields[QStringLiteral("stamptime")] = time;
        r.fields[QStringLiteral("stamptype")] = QString::number(type);
        r.fields[QStringLiteral("stampmode")] = QString::number(mode);
        return r;
    }
    static TSimRecord erika(const QString &time, int type, int mode = 0)
    {
        return stamp(kErika, time, type, mode, kErikaCard, QStringLiteral("Erika Muster"));
    }

    // "hh:mm:ss type mode" of the user's uncancelled stamps, in time order.
    QStringList stamps(const QString &user = kErika)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select stamptime, stamptype, stampmode, stampdevice from worktimestamps "
                           "where user_nr = :ukey and storniert is null order by stamptime, stamptype"),
            {{QStringLiteral("ukey"), user}}, false, manager->Connection());
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next()) {
            rows << QStringLiteral("%1 %2 %3")
                        .arg(FormatDateTimeText(true, false, KLDBFieldAsDateTime(&q->Fields(0))))
                        .arg(q->Fields(1).AsInteger())
                        .arg(q->Fields(2).AsInteger());
            EXPECT_EQ(q->Fields(3).AsInteger(), int(wtsdTerminal));
        }
        return rows;
    }

    int count(const QString &sql)
    {
        const auto q = KLDBOpenSQL(sql, false, manager->Connection());
        q->First();
        return q->Fields(0).AsInteger();
    }

    // "logtype|errornumber|logmessage" of the terminal log, oldest first.
    QStringList cardreaderLog()
    {
        const auto q = KLDBOpenSQL(QStringLiteral("select logtype, errornumber, logmessage, cardreader_nr from "
                                                  "cardreaderlog order by date_created, logmessage"),
                                   false, manager->Connection());
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(q->Fields(0).AsInteger())
                        .arg(q->Fields(1).AsInteger())
                        .arg(q->Fields(2).AsString());
        return rows;
    }

    // A statement on the test's own connection, beside the manager's.
    void sideExec(const QString &sql)
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
    }

    // Takes a table out of the manager's reach, or brings it back. Firebird
    // renames no table: there a column every statement on it names goes under
    // another name instead.
    void hideTable(const QString &table, const QString &column, bool hidden)
    {
        const QString hiddenName = QStringLiteral("kl_hidden");
        const QString from = hidden ? (server() == test::TestServer::Firebird ? column : table) : hiddenName;
        const QString to = hidden ? hiddenName : (server() == test::TestServer::Firebird ? column : table);
        if (server() == test::TestServer::Firebird)
            sideExec(QStringLiteral("alter table %1 alter column %2 to %3").arg(table, from, to));
        else
            sideExec(QStringLiteral("alter table %1 rename to %2").arg(from, to));
    }

    std::shared_ptr<SteppedClock> clock;
    TTerminalSimulator sim;
    QMap<int, int> greetings;   // display texts before the test's own, by terminal
};

} // namespace

// ---------------------------------------------------------------- booking

TEST_F(BookingDbTest, ARecordsDateBytesAreBookedAndAcknowledged)
{
    TKLCardreader &m = start();
    EXPECT_EQ(m.CheckReader(), 0);   // nothing stored
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:45:00"), wtstIn));
    EXPECT_EQ(m.CheckReader(), 1);   // the terminal's records read, after its last one

    EXPECT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 07:45:00 0 0")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where workplace_nr = "
                                   "'{11111111-1111-1111-1111-111111111111}'")),
              1);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(sim.acknowledgedRecords(0).size(), 1);
    EXPECT_EQ(cardreaderLog(), QStringList{QStringLiteral("0|0|Cardread: %1 - Erika Muster [%2] 15.03.2024 07:45:00")
                                               .arg(kErikaCard, kErika)});
    EXPECT_EQ(count(QStringLiteral("select count(*) from cardreaderlog l join cardreaders r on "
                                   "r.cardreader_nr = l.cardreader_nr where r.serial = 1001")),
              1);
    const QStringList log = lines();
    EXPECT_TRUE(log.contains(QStringLiteral("CheckReader: Datensatz 1 gelesen - Erika Muster 15.03.2024 07:45:00 %1 %2")
                                 .arg(GetStamptypeText(wtstIn), GetStampmodeText(wtsmWorktime))))
        << str(log.join(u'\n'));
    EXPECT_EQ(log.filter(QStringLiteral("CheckReader: Zeitstempel erstellt - Erika Muster 15.03.2024 07:45:00")).size(), 1);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(m.ErrorCount(), 0);
    EXPECT_EQ(m.StampcardsReadCount(), 1);
    EXPECT_EQ(m.CardnumberLastread(), kErikaCard);
}

TEST_F(BookingDbTest, AComeWhilePresentGoesAtTheStampAndComesOneSecondLater)
{
    TKLCardreader &m = start();
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:00:00"), wtstIn));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:00:00"), wtstIn));
    m.CheckReader();

    EXPECT_EQ(stamps(), (QStringList{QStringLiteral("15.03.2024 07:00:00 0 0"),
                                     QStringLiteral("15.03.2024 12:00:00 1 0"),
                                     QStringLiteral("15.03.2024 12:00:01 0 0")}));
    // The automatic go closes the morning's come.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps g join worktimestamps c on "
                                   "c.worktimestamp_nr = g.worktimestamp_pair_nr where g.stamptype = 1 "
                                   "and c.stamptype = 0")),
              1);
    const QStringList log = lines();
    const int gone = log.indexOf(QStringLiteral("CheckReader: Ausgestempelt - Erika Muster 15.03.2024 12:00:00 %1 %2")
                                     .arg(GetStamptypeText(wtstOut), GetStampmodeText(wtsmWorktime)));
    const int came = log.indexOf(QRegularExpression(
        QStringLiteral("CheckReader: Zeitstempel erstellt - Erika Muster 15\\.03\\.2024 12:00:01 .*")));
    ASSERT_GE(gone, 0) << str(log.join(u'\n'));
    EXPECT_GT(came, gone) << str(log.join(u'\n'));
    EXPECT_EQ(sim.acknowledgedRecords(0).size(), 2);
}

TEST_F(BookingDbTest, RefusedStampsAreShownLoggedAndAcknowledged)
{
    TKLCardreader &m = start();
    // A go with no stamp that day.
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 08:00:00"), wtstOut));
    m.CheckReader();
    EXPECT_TRUE(stamps().isEmpty());
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Mitarbeiter nicht anwesend"));
    EXPECT_EQ(shown()[0].beepType, 2);
    EXPECT_EQ(shown()[0].duration, 4);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());

    // A second come in the same minute is discarded; the first one stays.
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 08:10:00"), wtstIn));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 08:10:30"), wtstIn));
    m.CheckReader();
    EXPECT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 08:10:00 0 0")});
    ASSERT_EQ(shown().size(), 2);
    EXPECT_EQ(shown()[1].text, QStringLiteral("Zeitstempel verworfen"));
    EXPECT_EQ(shown()[1].beepType, 2);
    EXPECT_EQ(shown()[1].duration, 4);
    EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Zeitstempel verworfen - Erika Muster 15.03.2024 08:10:30")).size(), 1);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(m.ErrorCount(), 0);
}

TEST_F(BookingDbTest, AComeInAPauseEndsThePauseAndNothingElse)
{
    TKLCardreader &m = start();
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:00:00"), wtstIn));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 10:00:00"), wtstIn, wtsmPause));   // pause begins
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 10:30:00"), wtstIn, wtsmPause));   // pause ends
    m.CheckReader();
    EXPECT_EQ(stamps(), (QStringList{QStringLiteral("15.03.2024 07:00:00 0 0"),
                                     QStringLiteral("15.03.2024 10:00:00 1 0"),
                                     QStringLiteral("15.03.2024 10:00:01 0 1"),
                                     QStringLiteral("15.03.2024 10:30:00 1 1")}));
    EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Kommt aus Pause - Erika Muster 15.03.2024 10:30:00 %1 %2")
                                 .arg(GetStamptypeText(wtstOut), GetStampmodeText(wtsmPause)))
                  .size(),
              1);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(BookingDbTest, AnEmployeeWithoutEmploymentSeesWhyAndNothingIsBooked)
{
    TKLCardreader &m = start();
    sim.injectRecord(0, stamp(kNoJob, QStringLiteral("2024-03-15 08:00:00"), wtstIn, 0, QStringLiteral("0000444444"),
                              QStringLiteral("Nora Neu")));
    m.CheckReader();
    EXPECT_TRUE(stamps(kNoJob).isEmpty());
    ASSERT_EQ(shown().size(), 2);
    // Wrapped for the display: lines of at most 35 characters.
    for (const QString &line : shown()[0].text.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 35) << str(line);
    const QString unwrapped = shown()[0].text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(u' ');
    EXPECT_TRUE(unwrapped.startsWith(
        QStringLiteral("Sie müssen für den Mitarbeiter \"Nora Neu\" erst eine Beschäftigung anlegen.")))
        << str(shown()[0].text);
    EXPECT_EQ(shown()[0].beepType, 2);
    EXPECT_EQ(shown()[1].text, QStringLiteral("Stempelung unkorrekt"));
    EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Zeitstempel verworfen - Nora Neu 15.03.2024 08:00:00")).size(), 1);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(m.ErrorCount(), 0);
}

TEST_F(BookingDbTest, AnEmployeeKeyIsCheckedBeforeAnythingIsBooked)
{
    TKLCardreader &m = start();
    const int users = count(QStringLiteral("select count(*) from users"));
    const struct {
        QString user, card, reason;
        int mode;
    } cases[] = {
        {kErika, kMaxCard, QStringLiteral("Karte eines anderen Mitarbeiters"), 0},
        {kNobody, QStringLiteral("0000111111"), QStringLiteral("unbekannter Mitarbeiter"), 0},
        {kRetired, QStringLiteral("0000999999"), QStringLiteral("Mitarbeiter nicht aktiv"), 0},
        {QStringLiteral("'); delete from users; --"), QString(), QStringLiteral("unbekannter Mitarbeiter"), 0},
        {kErika, kErikaCard, QStringLiteral("unbekannte Stempelart 7"), 7},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(str(c.reason));
        ++n;
        sim.injectRecord(0, stamp(c.user, QStringLiteral("2024-03-15 08:0%1:00").arg(n), wtstIn, c.mode, c.card,
                                  QStringLiteral("Name\x01%1").arg(n)));
        m.CheckReader();
        EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 0);
        ASSERT_EQ(shown().size(), n);
        EXPECT_EQ(shown().last().text, QStringLiteral("Stempelung unkorrekt"));
        EXPECT_EQ(shown().last().beepType, 2);
        const QStringList log = cardreaderLog();
        ASSERT_EQ(log.size(), n);
        const QString row = QStringLiteral("1|1|Cardread: %1 - Name%2 [%3] 15.03.2024 08:0%2:00")
                                .arg(c.card)
                                .arg(n)
                                .arg(c.user);
        EXPECT_TRUE(log.contains(row)) << str(log.join(u'\n'));
        EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Zeitstempel verworfen (%1) - Name%2 ").arg(c.reason).arg(n))
                      .size(),
                  1)
            << str(lines().join(u'\n'));
        EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from users")), users);
    EXPECT_EQ(m.ErrorCount(), 0);
}

// A closed day takes no stamp from the terminal, neither the automatic go
// nor the come behind it; the record is refused and acknowledged.
TEST_F(BookingDbTest, AClosedDayTakesNoStampFromTheTerminal)
{
    TKLCardreader &m = start();
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:00:00"), wtstIn));
    m.CheckReader();
    ASSERT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 07:00:00 0 0")});
    // The day's total goes into a confirmed month request.
    const QString request = QStringLiteral("{6E000000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, approvalstate) "
                        "values (?, ?, 1)"),
         {request, kErika});
    exec(QStringLiteral("update worktimetotals set monthtotalrequest_nr = ? where user_nr = ?"), {request, kErika});
    ASSERT_EQ(count(QStringLiteral("select count(*) from worktimetotals where monthtotalrequest_nr is not null")),
              1);

    // A come while present: the go it would book first is refused, and so is the come.
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:00:00"), wtstIn));
    m.CheckReader();
    EXPECT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 07:00:00 0 0")});
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().last().text, QStringLiteral("Stempelung unkorrekt"));
    EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Zeitstempel verworfen - Erika Muster 15.03.2024 12:00:01")).size(),
              1)
        << str(lines().join(u'\n'));
    EXPECT_TRUE(lines().filter(QStringLiteral("Ausgestempelt")).isEmpty());
    EXPECT_EQ(m.ErrorCount(), 0);
}

TEST_F(BookingDbTest, AnUnknownCardIsRecordedOnce)
{
    TKLCardreader &m = start();
    const QString card = QStringLiteral("0815-NEU");
    for (int i = 0; i < 2; ++i) {
        sim.injectRecord(0, stamp(QString(), QStringLiteral("2024-03-15 08:00:00"), wtstIn, 0, card));
        m.CheckReader();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from stampcards where cardnumber = '0815-NEU' and active = 1 "
                                   "and storniert is null and date_created is not null")),
              1);
    EXPECT_EQ(cardreaderLog(), QStringList{QStringLiteral("0|0|New card: 0815-NEU")});
    ASSERT_EQ(shown().size(), 1);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Neue Karte: 0815-NEU"));
    EXPECT_EQ(shown()[0].beepType, 1);
    EXPECT_EQ(shown()[0].duration, 4);
    EXPECT_EQ(lines().count(QStringLiteral("Unbekannte Karte: 0815-NEU")), 2);
    EXPECT_EQ(lines().count(QStringLiteral("Karte wurde zum Bestand hinzugefügt: 0815-NEU")), 1);
    EXPECT_EQ(m.StampcardsNewCount(), 1);
    EXPECT_EQ(m.CardnumberLastNew(), card);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 0);
}

// Two services under different names that meet the same unknown card at the
// same moment, each on its own connection: the second registration waits for
// the first one's commit and then finds the card recorded. SQLite lets one
// writer in at a time anyway.
TEST_F(BookingDbTest, TwoServicesThatMeetTheSameNewCardAtOnceRecordItOnce)
{
    if (server() == test::TestServer::SQLite)
        GTEST_SKIP() << "one writer at a time";
    const QString card = QStringLiteral("0815-GLEICH");
    const QString connectionParams = test::suiteConnectionParams(params());
    TKLADConnection first;
    first.SetParams(connectionParams);
    first.SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(first.Open());
    std::optional<TKLTransaction> firstTxn;
    firstTxn.emplace(first, TKLTransactionBegin::Write);
    ASSERT_EQ(KLRegisterStampcard(first, card), TKLCardRegistration::Added);

    std::atomic<bool> secondDone{false};
    std::optional<TKLCardRegistration> secondResult;
    QString secondError;
    std::thread secondService([&] {
        TKLADConnection second;
        second.SetParams(connectionParams);
        second.SetCheckCreateRightsAfterConnect(false);
        try {
            second.Open();
            secondResult = KLRegisterStampcard(second, card);
        } catch (const std::exception &e) {
            secondError = QString::fromUtf8(e.what());
        }
        second.Close();
        secondDone = true;
    });
    // Another session of this database waiting for a lock.
    QString waiting;
    switch (server()) {
    case test::TestServer::PostgreSQL:
        waiting = QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and "
                                 "datname = current_database()");
        break;
    case test::TestServer::MariaDB:
        // A locking read of a row the first holds, still running in another
        // session (the server does not always list an autocommit reader's
        // lock wait among its transactions).
        waiting = QStringLiteral("select count(*) from information_schema.processlist where db = database() and "
                                 "id <> connection_id() and command = 'Query' and info like '%for update%'");
        break;
    default:
        waiting = QStringLiteral("select count(*) from mon$statements where mon$state = 1 and "
                                 "mon$attachment_id <> current_connection");
        break;
    }
    bool secondWaited = false;
    const QDeadlineTimer deadline(60000);
    while (!secondDone && !secondWaited && !deadline.hasExpired()) {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(waiting) && q.next()) << str(q.lastError().text());
        secondWaited = q.value(0).toInt() > 0;
        if (!secondWaited)
            QThread::yieldCurrentThread();
    }
    firstTxn->commit();
    firstTxn.reset();
    secondService.join();

    EXPECT_TRUE(secondWaited) << "the second registration did not wait for the first one";
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select count(*) from stampcards where cardnumber = :card and storniert is null"),
        {{QStringLiteral("card"), card}}, false, &first);
    q->First();
    EXPECT_EQ(q->Fields(0).AsInteger(), 1);
    // Firebird's snapshot refuses the lock of a row the first one changed
    // after the second began: that record comes back next poll and finds the card.
    if (server() == test::TestServer::Firebird && !secondError.isEmpty())
        EXPECT_FALSE(secondResult.has_value());
    else
        EXPECT_EQ(secondResult, std::optional(TKLCardRegistration::Known)) << str(secondError);
    first.Close();
}

TEST_F(BookingDbTest, AnAccountRequestShowsTheAccountAndBooksNothing)
{
    TKLCardreader &m = start();
    TSimRecord request = erika(QStringLiteral("2024-03-15 08:00:00"), wtstIn);
    request.fields[QStringLiteral("command")] = QStringLiteral("1");
    sim.injectRecord(0, request);
    m.CheckReader();

    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 0);
    ASSERT_EQ(shown().size(), 1);
    const TSimDisplayMessage account = shown()[0];
    EXPECT_EQ(account.beepType, 1);
    EXPECT_EQ(account.duration, 12);
    const QStringList shownLines = account.text.split(QStringLiteral("\r\n"));
    ASSERT_GE(shownLines.size(), 4) << str(account.text);
    for (const QString &line : shownLines)
        EXPECT_LE(line.size(), 35) << str(line);
    EXPECT_EQ(shownLines[0], QStringLiteral("Zeitkonto: Erika Muster"));
    EXPECT_TRUE(shownLines.contains(QStringLiteral("Abwesend"))) << str(account.text);
    EXPECT_TRUE(shownLines.contains(QStringLiteral("Überstunden: 12,50"))) << str(account.text);
    // The account of 30 days at 8 hours each, nothing taken.
    EXPECT_TRUE(shownLines.contains(QStringLiteral("Urlaub: 240,0 Stunden"))) << str(account.text);
    EXPECT_TRUE(lines().contains(QStringLiteral("CheckReader: Datensatz 1 gelesen - Erika Muster 1 ACCOUNTINFO")));
    EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Zeitkonto: ")).size(), 1);
    EXPECT_TRUE(lines().filter(QStringLiteral("CheckReader: Zeitkonto: ")).value(0).contains(QStringLiteral(" | Überstunden: 12,50 | ")));
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(m.StampcardsReadCount(), 1);
}

TEST_F(BookingDbTest, AnEmployeesRecordWithAnUnreadableTimeIsRefusedAndHerCardIsNoNewCard)
{
    TKLCardreader &m = start();
    struct Case {
        const char *what;
        TSimRecord record;
        QString logRow;     // the terminal log row it leaves; empty: none
        QString logLine;    // the line of the service log
        QString shownText;  // on the display; empty: nothing
        int errors;
    };
    // A time that is no date and time: refused with its bytes, not taken for a card without employee.
    const auto unreadable = [](const char *what, const QString &time, int type, const QString &bytes) {
        return Case{what, erika(time, type),
                    QStringLiteral("1|1|Cardread: %1 - Erika Muster [%2] ungültige Stempelzeit (%3)")
                        .arg(kErikaCard, kErika, bytes),
                    QStringLiteral("ERROR (CheckReader): IP=127.0.0.1 - Datensatz 1 mit ungültiger Stempelzeit (%1) "
                                   "- Erika Muster [%2] Karte %3")
                        .arg(bytes, kErika, kErikaCard),
                    QStringLiteral("Stempelung unkorrekt"), 1};
    };
    const Case cases[] = {
        unreadable("month 13", QStringLiteral("2024-13-15 07:45:00"), wtstIn, QStringLiteral("14 18 0D 0F 07 2D 00")),
        unreadable("no time at all", QStringLiteral("0000-00-00 00:00:00"), wtstOut,
                   QStringLiteral("00 00 00 00 00 00 00")),
        // Her card without her key (an old list on the terminal): no new card either.
        {"her card without key", stamp(QString(), QStringLiteral("2024-03-15 08:00:00"), wtstIn, 0, kErikaCard),
         QString(), QStringLiteral("CheckReader: Karte %1 gehört einem Mitarbeiter - keine neue Karte").arg(kErikaCard),
         QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        sideExec(QStringLiteral("delete from cardreaderlog"));
        managerLog.clear();
        const int errors = m.ErrorCount();
        const qsizetype before = shown().size();
        sim.injectRecord(0, c.record);
        m.CheckReader();
        EXPECT_TRUE(sim.pendingRecords(0).isEmpty());   // acknowledged: not delivered again
        EXPECT_TRUE(stamps().isEmpty());
        EXPECT_EQ(count(QStringLiteral("select count(*) from stampcards")), 0);
        EXPECT_EQ(cardreaderLog(), c.logRow.isEmpty() ? QStringList() : QStringList{c.logRow});
        EXPECT_TRUE(lines().contains(c.logLine)) << str(lines().join(u'\n'));
        EXPECT_TRUE(lines().filter(QStringLiteral("Unbekannte Karte")).isEmpty()) << str(lines().join(u'\n'));
        const QList<TSimDisplayMessage> now = shown().mid(before);
        ASSERT_EQ(now.size(), c.shownText.isEmpty() ? 0 : 1);
        if (!c.shownText.isEmpty()) {
            EXPECT_EQ(now[0].text, c.shownText);
            EXPECT_EQ(now[0].beepType, 2);
        }
        EXPECT_EQ(m.ErrorCount() - errors, c.errors);
    }
    EXPECT_EQ(m.StampcardsNewCount(), 0);
    EXPECT_FALSE(m.AddCardToDatabase(kErikaCard, 1001));   // not by the function itself either
    EXPECT_EQ(count(QStringLiteral("select count(*) from stampcards")), 0);
}

TEST_F(BookingDbTest, ARecordOfAnUnconfiguredSerialIsLoggedWithTheTerminalItWasReadFrom)
{
    TKLCardreader &m = start();
    const auto fromElsewhere = [](TSimRecord record) {
        record.fields[QStringLiteral("df_serial")] = QStringLiteral("424242");
        return record;
    };
    // The terminal's log rows, one a line: "serial|ip|" of the row each one
    // names and the start of its message, in the order of the lines.
    const auto logTerminals = [this] {
        const auto q = KLDBOpenSQL(QStringLiteral("select r.serial, r.ip, l.logmessage from cardreaderlog l "
                                                  "left join cardreaders r on r.cardreader_nr = l.cardreader_nr"),
                                   false, manager->Connection());
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << QStringLiteral("%1|%2|%3").arg(q->Fields(0).AsString(), q->Fields(1).AsString(),
                                                   q->Fields(2).AsString().left(9));
        // Sorted here: the message is a text blob, which Firebird does not order by its text.
        rows.sort();
        return str(rows.join(u'\n'));
    };

    // The terminal is recorded: a new card and a stamp from it are logged with its row.
    sim.injectRecord(0, fromElsewhere(stamp(QString(), QStringLiteral("2024-03-15 07:40:00"), wtstIn, 0,
                                            QStringLiteral("0815-NEU"))));
    sim.injectRecord(0, fromElsewhere(erika(QStringLiteral("2024-03-15 07:45:00"), wtstIn)));
    m.CheckReader();
    EXPECT_EQ(logTerminals(), "1001|127.0.0.1|Cardread:\n1001|127.0.0.1|New card:");

    // Its row is gone (a database set up again): it is recorded anew under its own serial number.
    sideExec(QStringLiteral("delete from cardreaderlog"));
    sideExec(QStringLiteral("delete from cardreaders"));
    sim.injectRecord(0, fromElsewhere(erika(QStringLiteral("2024-03-15 12:00:00"), wtstOut)));
    m.CheckReader();
    EXPECT_EQ(logTerminals(), "1001|127.0.0.1|Cardread:");
    EXPECT_EQ(count(QStringLiteral("select count(*) from cardreaders where serial = 424242")), 0);
    EXPECT_EQ(stamps().size(), 2);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
}

// ---------------------------------------------------------------- terminals

TEST_F(BookingDbTest, EveryActiveTerminalIsPolledWhateverItsLinkOrMode)
{
    QTcpServer probe;   // a free port for the active connection to wait on
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int activePort = probe.serverPort();
    probe.close();
    const struct {
        QString settings;
        bool polled;
    } readers[] = {
        {QStringLiteral("activemode=1\nActivemodePort=%1\n").arg(activePort), true},
        {QStringLiteral("commtype=1\n"), true},
        {QStringLiteral("commtype=2\n"), true},
        {QStringLiteral("active=0\n"), false},
    };
    QString text = QStringLiteral("[General]\nLogging=1\n");
    int n = 0;
    for (const auto &r : readers) {
        TSimTerminalConfig config;
        config.serial = 1001 + n;
        const int t = sim.addTerminal(config);
        ASSERT_EQ(t, n);
        ++n;
        text += readerSection(n, n, QStringLiteral("127.0.0.1"), sim.port(t), r.settings);
    }
    writeIni(text);
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());

    // Erika comes and goes on three terminals by turns; the inactive one keeps its record.
    const char *times[] = {"07:00:00", "08:00:00", "09:00:00", "10:00:00"};
    for (int i = 0; i < n; ++i)
        sim.injectRecord(i, erika(QStringLiteral("2024-03-15 %1").arg(QString::fromLatin1(times[i])), i % 2));
    m.CheckReader();
    EXPECT_EQ(stamps(), (QStringList{QStringLiteral("15.03.2024 07:00:00 0 0"),
                                     QStringLiteral("15.03.2024 08:00:00 1 0"),
                                     QStringLiteral("15.03.2024 09:00:00 0 0")}));
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(sim.pendingRecords(i).size(), readers[i].polled ? 0 : 1) << i;
    EXPECT_EQ(lines().filter(QStringLiteral("Recovered connection to 127.0.0.1")).size(), 3);

    // The active-mode terminal's channel is lost and comes back on a later poll.
    sim.kill(0);
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:00:00"), wtstOut));
    m.CheckReader();
    EXPECT_FALSE(m.ReaderConfigsSnapshot()[0].isconnected);
    sim.revive(0);
    m.CheckReader();
    EXPECT_TRUE(m.ReaderConfigsSnapshot()[0].isconnected);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(stamps().size(), 4);
    EXPECT_EQ(lines().filter(QStringLiteral("Recovered connection to 127.0.0.1")).size(), 4);
}

TEST_F(BookingDbTest, ARestartedTerminalIsLeftAloneFor20Seconds)
{
    TKLCardreader &m = start();
    m.RestartDevice();
    ASSERT_TRUE(sim.waitFor(0, TSimEvent::Reset, 1, 10000));
    ASSERT_TRUE(sim.waitFor(0, TSimEvent::Restarted, 1, 10000));
    const int connections = sim.connectionCount(0);
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 08:00:00"), wtstIn));

    clock->set(local(2024, 3, 15, 9, 0, 10));
    m.CheckReader();
    EXPECT_EQ(sim.connectionCount(0), connections);
    EXPECT_EQ(sim.pendingRecords(0).size(), 1);
    EXPECT_EQ(lines().filter(QStringLiteral("Recovered connection")).size(), 0);

    clock->set(local(2024, 3, 15, 9, 0, 21));
    m.CheckReader();
    EXPECT_EQ(sim.connectionCount(0), connections + 1);
    const QStringList log = lines();
    const int recovered = log.indexOf(QStringLiteral("Recovered connection to 127.0.0.1"));
    ASSERT_GT(recovered, 0) << str(log.join(u'\n'));
    ASSERT_LT(recovered + 1, log.size());
    EXPECT_EQ(log[recovered - 1], QString(60, u'='));
    EXPECT_EQ(log[recovered + 1], QString(60, u'='));
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(stamps().size(), 1);
    const QList<TKLCardReaderConfig> configs = m.ReaderConfigsSnapshot();
    EXPECT_TRUE(configs[0].isconnected);
    EXPECT_EQ(configs[0].date_restarted.days(), 0.0);
}

TEST_F(BookingDbTest, AFailingTerminalDoesNotStopTheNextOne)
{
    TKLCardreader &m = start(2);
    const struct {
        const char *what;
        std::function<void()> fail, repair;
        bool counted;   // a channel that cannot be opened is no error, only tried again
    } cases[] = {
        {"layout missing", [this] { sim.injectFault(0, TSimFault::MissingLayout, 0, 1); }, [] {}, true},
        {"terminal gone", [this] { sim.kill(0); }, [this] { sim.revive(0); }, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        const int errors = m.ErrorCount();
        const int recovered = int(lines().filter(QStringLiteral("Recovered connection to 127.0.0.1")).size());
        const QString time = QStringLiteral("2024-03-15 0%1:00:00").arg(2 * n + 5);
        const int type = n % 2 == 1 ? wtstIn : wtstOut;
        sim.injectRecord(0, erika(time, type));
        sim.injectRecord(1, stamp(kMax, time, type, 0, kMaxCard));
        c.fail();
        m.CheckReader();
        EXPECT_EQ(sim.pendingRecords(0).size(), 1);
        EXPECT_TRUE(sim.pendingRecords(1).isEmpty());
        EXPECT_EQ(stamps(kErika).size(), n - 1);
        EXPECT_EQ(stamps(kMax).size(), n);
        EXPECT_EQ(m.ErrorCount() > errors, c.counted);
        EXPECT_FALSE(m.ReaderConfigsSnapshot()[0].isconnected);
        EXPECT_TRUE(m.ReaderConfigsSnapshot()[1].isconnected);

        // The next poll reopens the first terminal and reads it.
        c.repair();
        m.CheckReader();
        EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
        EXPECT_EQ(stamps(kErika).size(), n);
        EXPECT_EQ(stamps(kMax).size(), n);
        EXPECT_EQ(lines().filter(QStringLiteral("Recovered connection to 127.0.0.1")).size(), recovered + 1);
    }
    EXPECT_FALSE(lines().filter(QStringLiteral("ERROR (DFCLoadDatensatzbeschreibung)")).isEmpty());
}

TEST_F(BookingDbTest, ARecordOfAnUndescribedTypeIsLoggedWithItsBytesAndAcknowledged)
{
    TKLCardreader &m = start();
    TSimRecord odd = erika(QStringLiteral("2024-03-15 08:00:00"), wtstIn);
    odd.fields[QStringLiteral("#type")] = QStringLiteral("7");
    sim.injectRecord(0, odd);
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 08:05:00"), wtstIn));
    m.CheckReader();

    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(sim.acknowledgedRecords(0).size(), 2);
    EXPECT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 08:05:00 0 0")});
    EXPECT_EQ(m.ErrorCount(), 1);
    const QStringList log = cardreaderLog();
    ASSERT_EQ(log.size(), 2);
    const QString hex = RecordToHex(SimEncodeRecord(odd, sim.config(0)));
    EXPECT_TRUE(hex.startsWith(QStringLiteral("07 "))) << str(hex);
    EXPECT_TRUE(log.contains(QStringLiteral("1|7|Unbekannter Datensatztyp 7: ") + hex)) << str(log.join(u'\n'));
}

// ---------------------------------------------------------------- bounds of one poll

TEST_F(BookingDbTest, ARecordLongerThanTheBufferIsLoggedCountedAndAcknowledged)
{
    TKLCardreader &m = start();
    TSimRecord longOne = erika(QStringLiteral("2024-03-15 07:30:00"), wtstIn);
    longOne.fields[QStringLiteral("#size")] = QStringLiteral("1500");
    sim.injectRecord(0, longOne);
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:45:00"), wtstIn));
    m.CheckReader();

    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(sim.acknowledgedRecords(0).size(), 2);
    EXPECT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 07:45:00 0 0")});
    EXPECT_EQ(m.ErrorCount(), 1);
    const QString hex = RecordToHex(SimEncodeRecord(longOne, sim.config(0)).left(32));
    EXPECT_TRUE(hex.startsWith(QStringLiteral("01 "))) << str(hex);
    const QStringList log = lines();
    EXPECT_EQ(log.filter(QStringLiteral("ERROR (DFCReadRecord): IP=127.0.0.1 - Datensatz 1 ist 1500 Bytes lang "
                                        "(höchstens 1024), Anfang: ") +
                         hex)
                  .size(),
              1)
        << str(log.join(u'\n'));
    EXPECT_TRUE(log.filter(QStringLiteral("Ungültiger Parameter")).isEmpty()) << str(log.join(u'\n'));
    EXPECT_TRUE(log.filter(QStringLiteral("Recovered connection")).isEmpty()) << "the channel stays open";
    EXPECT_TRUE(cardreaderLog().contains(QStringLiteral("1|9|Datensatz mit 1500 Bytes: ") + hex))
        << str(cardreaderLog().join(u'\n'));
    // The terminal's later records keep coming.
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:00:00"), wtstOut));
    m.CheckReader();
    EXPECT_EQ(stamps().size(), 2);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
}

TEST_F(BookingDbTest, ATerminalIsReadUpToTheBoundOfOnePollThenTheNextOne)
{
    const struct {
        const char *settings;
        int bound;
        const char *time;
    } cases[] = {{"", kKLDefaultMaxRecordsPerPoll, "2024-03-15 08:00:00"},
                 {"MaxRecordsPerPoll=3\n", 3, "2024-03-15 12:00:00"}};
    int maxStamps = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        manager.reset();
        managerLog.clear();
        const int flooded = sim.terminalCount();
        const int other = flooded + 1;
        TKLCardreader &m = start(2, QString::fromLatin1(c.settings));
        // Records the booking only acknowledges (a command it does not know).
        TSimRecord idle;
        idle.fields[QStringLiteral("command")] = QStringLiteral("2");
        const int stored = c.bound + c.bound / 2 + 1;
        for (int i = 0; i < stored; ++i)
            sim.injectRecord(flooded, idle);
        sim.injectRecord(other, stamp(kMax, QString::fromLatin1(c.time), maxStamps % 2, 0, kMaxCard));
        m.CheckReader();
        EXPECT_EQ(sim.acknowledgedRecords(flooded).size(), c.bound);
        EXPECT_EQ(sim.pendingRecords(flooded).size(), stored - c.bound);
        EXPECT_TRUE(sim.pendingRecords(other).isEmpty()) << "the next terminal is read in the same poll";
        EXPECT_EQ(stamps(kMax).size(), ++maxStamps);
        EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: IP=127.0.0.1 - %1 Datensätze gelesen (höchstens %1 je "
                                                "Abruf), die übrigen folgen im nächsten Abruf")
                                     .arg(c.bound))
                      .size(),
                  1)
            << str(lines().join(u'\n'));
        m.CheckReader();
        EXPECT_TRUE(sim.pendingRecords(flooded).isEmpty());
        EXPECT_EQ(sim.acknowledgedRecords(flooded).size(), stored);
        EXPECT_EQ(m.ErrorCount(), 0);
    }
}

TEST_F(BookingDbTest, OnePollRecordsABoundedNumberOfNewCardsPerTerminal)
{
    const struct {
        const char *settings;
        int bound;
    } cases[] = {{"", kKLDefaultMaxNewCardsPerPoll}, {"MaxNewCardsPerPoll=2\n", 2}};
    int recorded = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.settings);
        manager.reset();
        managerLog.clear();
        const int t = sim.terminalCount();
        TKLCardreader &m = start(1, QString::fromLatin1(c.settings));
        const int sent = c.bound + 5;
        for (int i = 0; i < sent; ++i)
            sim.injectRecord(t, stamp(QString(), QStringLiteral("2024-03-15 08:00:00"), wtstIn, 0,
                                      QStringLiteral("NEU-%1-%2").arg(c.bound).arg(i)));
        m.CheckReader();
        recorded += c.bound;
        EXPECT_TRUE(sim.pendingRecords(t).isEmpty());
        EXPECT_EQ(count(QStringLiteral("select count(*) from stampcards")), recorded);
        EXPECT_EQ(m.StampcardsNewCount(), c.bound);
        EXPECT_EQ(shown(t).size(), c.bound);
        EXPECT_EQ(lines().filter(QStringLiteral("Unbekannte Karte: NEU-")).size(), c.bound);
        EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: IP=127.0.0.1 - 5 weitere Karten ohne Mitarbeiter nicht "
                                                "aufgenommen (höchstens %1 neue Karten je Abruf)")
                                     .arg(c.bound))
                      .size(),
                  1)
            << str(lines().join(u'\n'));
        // The bound holds per poll: the next one records new cards again.
        sim.injectRecord(t, stamp(QString(), QStringLiteral("2024-03-15 08:00:00"), wtstIn, 0,
                                  QStringLiteral("NEU-%1-next").arg(c.bound)));
        m.CheckReader();
        EXPECT_EQ(count(QStringLiteral("select count(*) from stampcards")), ++recorded);
    }
}

TEST_F(BookingDbTest, IdenticalLinesOfOnePollAreCountedNotRepeated)
{
    TKLCardreader &m = start();
    for (int i = 0; i < 4; ++i)
        sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:45:00"), wtstIn));
    m.CheckReader();
    EXPECT_EQ(stamps(), QStringList{QStringLiteral("15.03.2024 07:45:00 0 0")});
    const QString again = QStringLiteral("CheckReader: Datensatz bereits gebucht - Erika Muster 15.03.2024 07:45:00 %1 ")
                              .arg(GetStamptypeText(wtstIn));
    const QStringList log = lines();
    EXPECT_EQ(log.filter(again).size(), 2) << str(log.join(u'\n'));
    EXPECT_TRUE(log.last().startsWith(again) && log.last().endsWith(QStringLiteral(" (in diesem Abruf noch 2-mal)")))
        << str(log.join(u'\n'));
    // Each record is still told apart by its number.
    EXPECT_EQ(log.filter(QStringLiteral("CheckReader: Datensatz 4 gelesen - Erika Muster")).size(), 1);

    // The next poll counts afresh.
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:45:00"), wtstIn));
    m.CheckReader();
    EXPECT_EQ(lines().filter(again).size(), 3);
    EXPECT_EQ(lines().filter(QStringLiteral("(in diesem Abruf noch")).size(), 1);
}

// ---------------------------------------------------------------- failures

TEST_F(BookingDbTest, ARecordWhoseAcknowledgementWasLostIsNotBookedAgain)
{
    TKLCardreader &m = start();
    gSim = &sim;
    gDropTerminal = 0;
    KLSetFaultHandler(&dropAcknowledgement);

    // A come, and a come while present whose acknowledgement is lost.
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:00:00"), wtstIn));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:00:00"), wtstIn));
    gDropAfterCommits = 1;
    m.CheckReader();
    const QStringList booked{QStringLiteral("15.03.2024 07:00:00 0 0"), QStringLiteral("15.03.2024 12:00:00 1 0"),
                             QStringLiteral("15.03.2024 12:00:01 0 0")};
    EXPECT_EQ(stamps(), booked);
    EXPECT_EQ(sim.pendingRecords(0).size(), 1);
    EXPECT_EQ(m.ErrorCount(), 1);

    // A go whose acknowledgement is lost.
    m.CheckReader();   // reopens the channel and sees the come again
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(stamps(), booked);
    EXPECT_EQ(lines().filter(QStringLiteral("CheckReader: Datensatz bereits gebucht - Erika Muster 15.03.2024 12:00:00")).size(), 1);
    EXPECT_EQ(lines().filter(QStringLiteral("Recovered connection to 127.0.0.1")).size(), 1);

    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 16:00:00"), wtstOut));
    gDropAfterCommits = 0;
    m.CheckReader();
    m.CheckReader();
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(stamps().size(), 4);
    EXPECT_EQ(stamps().last(), QStringLiteral("15.03.2024 16:00:00 1 0"));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(cardreaderLog().size(), 3);
}

TEST_F(BookingDbTest, ADatabaseErrorLeavesTheRecordOnTheTerminalUntilTheNextPoll)
{
    TKLCardreader &m = start();
    // The stamps' table gone fails the first read; the stamp log gone fails a
    // write the stamping swallows, after the stamp itself was inserted.
    const std::pair<QString, QString> tables[] = {{QStringLiteral("worktimestamps"), QStringLiteral("stamptime")},
                                                  {QStringLiteral("worktimestampslog"), QStringLiteral("changemode")}};
    int n = 0;
    for (const auto &[table, column] : tables) {
        SCOPED_TRACE(str(table));
        ++n;
        const int errors = m.ErrorCount();
        const QString time = QStringLiteral("2024-03-15 %1:30:00").arg(6 + 2 * n, 2, 10, QLatin1Char('0'));
        sim.injectRecord(0, erika(time, n % 2 == 1 ? wtstIn : wtstOut));
        hideTable(table, column, true);
        m.CheckReader();
        EXPECT_EQ(sim.pendingRecords(0).size(), 1);
        EXPECT_EQ(sim.acknowledgedRecords(0).size(), n - 1);
        EXPECT_GT(m.ErrorCount(), errors);
        EXPECT_EQ(lines().filter(QStringLiteral("ERROR (CheckReader): IP=127.0.0.1 - Datensatz 1 nicht gebucht")).size(), n)
            << str(lines().join(u'\n'));
        EXPECT_EQ(count(QStringLiteral("select count(*) from cardreaderlog")), n - 1);
        hideTable(table, column, false);
        EXPECT_EQ(stamps().size(), n - 1);
        EXPECT_TRUE(shown().isEmpty());

        m.CheckReader();
        EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
        EXPECT_EQ(stamps().size(), n);
        EXPECT_EQ(count(QStringLiteral("select count(*) from cardreaderlog")), n);
        EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog")), n);
    }
    EXPECT_EQ(stamps(), (QStringList{QStringLiteral("15.03.2024 08:30:00 0 0"),
                                     QStringLiteral("15.03.2024 10:30:00 1 0")}));
}

// ---------------------------------------------------------------- the manager

TEST_F(BookingDbTest, TheScheduleReadsTheTerminalsWithTheListsLoadedAtSwitchingOn)
{
    ASSERT_EQ(gEmployments, nullptr);
    TKLCardreader &m = start();
    // Switched on: the lists the booking reads exist and are loaded.
    ASSERT_NE(gEmployments, nullptr);
    ASSERT_NE(gAbsencetypeCache, nullptr);
    EXPECT_EQ(gAbsencetypeCache->size(), size_t(WTDefaultAbsencetypes().size()));

    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:45:00"), wtstIn));
    const TDateTime started = Now();
    m.Schedule().Start(started);
    EXPECT_FALSE(m.Schedule().RunDuePass(AddSecondsToTime(9, started)).contains(QStringLiteral("CheckReader")));
    EXPECT_EQ(sim.pendingRecords(0).size(), 1);
    EXPECT_TRUE(m.Schedule().RunDuePass(AddSecondsToTime(10, started)).contains(QStringLiteral("CheckReader")));
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(stamps().size(), 1);

    // The manager frees the lists it created.
    manager.reset();
    EXPECT_EQ(gEmployments, nullptr);
}

// What booking a record costs in statements on the manager's connection, once
// the lists are loaded: per poll, before its first record, the check of the
// rule lists, and at its first log row the terminals' keys; per record the
// employee and card check (which locks the employee's row), one read of the
// day's stamps and its total's key (handed on to the attendance state, the
// duplicate check, the pairing of a go and the day total), the terminal log
// row, the closed-day test of the stamp's day (once, for the stamps and the
// day total), the stamp, the day total's read of the absence and its write,
// and the stamp's log row. The clock is bound, not written into the texts, so every
// text stays the same from booking to booking and its prepared statement is
// kept. It must not creep back up unnoticed.
TEST_F(BookingDbTest, ARecordCostsAFixedListOfStatements)
{
    TKLCardreader &m = start();
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 07:00:00"), wtstIn));
    m.CheckReader();
    // "verb table" of each statement sent, and the texts themselves; a
    // statement of several writes as "with" and the "verb table" of each.
    QStringList sent;
    QStringList texts;
    manager->Connection()->SetStatementObserver([&](const QString &sql) {
        texts << sql;
        const QString text = sql.simplified().toLower().remove(u'"').remove(u'`');
        const QString verb = text.section(u' ', 0, 0);
        QString table;
        if (verb == u"select") {
            table = text.mid(text.indexOf(QStringLiteral(" from ")) + 6).section(u' ', 0, 0);
        } else if (verb == u"insert") {
            table = text.section(u' ', 2, 2);
        } else if (verb == u"with") {
            static const QRegularExpression part(QStringLiteral("\\b(insert into|update|delete from) (\\w+)"));
            QStringList parts;
            for (auto it = part.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                parts << m.captured(1).section(u' ', 0, 0) + u' ' + m.captured(2);
            }
            table = parts.join(QStringLiteral(" + "));
        } else {
            table = text.section(u' ', 1, 1);
        }
        sent << verb + u' ' + table;
    });
    // The employee's locking read also tells whether the day is open and its
    // absence (not on MariaDB, where it would lock those rows too); on
    // PostgreSQL the record's writes go as one statement.
    QStringList record;
    switch (server()) {
    case test::TestServer::PostgreSQL:
        record = {QStringLiteral("select users"), QStringLiteral("select worktimestamps"),
                  QStringLiteral("with insert cardreaderlog + insert worktimestamps + insert worktimestampslog + "
                                 "update worktimetotals")};
        break;
    case test::TestServer::MariaDB:
        record = {QStringLiteral("select users"),           QStringLiteral("select worktimestamps"),
                  QStringLiteral("insert cardreaderlog"),   QStringLiteral("select worktimetotals"),
                  QStringLiteral("insert worktimestamps"),  QStringLiteral("insert worktimestampslog"),
                  QStringLiteral("select absencedays"),     QStringLiteral("update worktimetotals")};
        break;
    default:
        record = {QStringLiteral("select users"),           QStringLiteral("select worktimestamps"),
                  QStringLiteral("insert cardreaderlog"),   QStringLiteral("insert worktimestamps"),
                  QStringLiteral("insert worktimestampslog"), QStringLiteral("update worktimetotals")};
        break;
    }
    // The poll's statements: the lists before the first record, the keys before its first log row.
    QStringList firstRecord = record;
    firstRecord.insert(firstRecord.indexOf(QStringLiteral("select worktimestamps")) + 1,
                       QStringLiteral("select cardreaders"));
    const QStringList onePoll = QStringList{QStringLiteral("select workmodelweeks")} + firstRecord;

    // A go and a come, each in a poll of its own, the clock moving on (by
    // less than the lists' full reload).
    clock->set(local(2024, 3, 15, 9, 0, 5));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:00:00"), wtstOut));
    m.CheckReader();
    EXPECT_EQ(sent, onePoll) << str(sent.join(u'\n'));
    const QStringList goTexts = texts;
    // The employee and card check locks the employee's row (on SQLite the
    // transaction's write lock, taken at its begin, does the same).
    ASSERT_GT(goTexts.size(), 1);
    const QString check = goTexts[1].simplified().toLower();
    EXPECT_EQ(check.endsWith(QStringLiteral(" for update")) || check.endsWith(QStringLiteral(" with lock")),
              server() != test::TestServer::SQLite)
        << str(check);
    sent.clear();
    texts.clear();
    clock->set(local(2024, 3, 15, 9, 0, 17));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 12:30:00"), wtstIn));
    m.CheckReader();
    EXPECT_EQ(sent, onePoll) << str(sent.join(u'\n'));
    // No text carries the clock: the inserts are the same at another time.
    for (const QString &text : goTexts + texts)
        EXPECT_FALSE(text.contains(QStringLiteral("09:00:"))) << str(text);
    for (int i = 0; i < std::min(texts.size(), goTexts.size()); ++i) {
        if (texts[i].startsWith(QStringLiteral("insert"))) {
            EXPECT_EQ(texts[i], goTexts[i]);
        }
    }

    // Two records in one poll: the poll's statements once.
    sent.clear();
    clock->set(local(2024, 3, 15, 9, 0, 29));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 16:00:00"), wtstOut));
    sim.injectRecord(0, erika(QStringLiteral("2024-03-15 16:30:00"), wtstIn));
    m.CheckReader();
    EXPECT_EQ(sent, onePoll + record) << str(sent.join(u'\n'));
    manager->Connection()->SetStatementObserver({});
    EXPECT_EQ(stamps(), (QStringList{QStringLiteral("15.03.2024 07:00:00 0 0"),
                                     QStringLiteral("15.03.2024 12:00:00 1 0"),
                                     QStringLiteral("15.03.2024 12:30:00 0 0"),
                                     QStringLiteral("15.03.2024 16:00:00 1 0"),
                                     QStringLiteral("15.03.2024 16:30:00 0 0")}));
    // The go was paired with its come from the stamps handed on.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps g join worktimestamps c on "
                                   "c.worktimestamp_nr = g.worktimestamp_pair_nr where g.stamptype = 1 "
                                   "and c.stamptype = 0")),
              2);
}

// Whatever another program may change between polls is read in every poll,
// and only once in it, however many terminals have records.
TEST_F(BookingDbTest, APollChecksTheListsAndReadsTheTerminalKeysOnceForAllTerminals)
{
    TKLCardreader &m = start(3);
    QStringList sent;
    manager->Connection()->SetStatementObserver([&](const QString &sql) { sent << sql.simplified().toLower(); });
    const auto times = [&](const QString &start) {
        return int(std::count_if(sent.cbegin(), sent.cend(), [&](const QString &s) { return s.startsWith(start); }));
    };
    for (int poll = 0; poll < 2; ++poll) {
        SCOPED_TRACE(poll);
        sent.clear();
        sim.injectRecord(0, erika(QStringLiteral("2024-03-15 0%1:00:00").arg(7 + 2 * poll), poll));
        sim.injectRecord(1, stamp(kMax, QStringLiteral("2024-03-15 0%1:00:00").arg(7 + 2 * poll), poll, 0, kMaxCard));
        sim.injectRecord(2, stamp(QString(), QStringLiteral("2024-03-15 08:00:00"), wtstIn, 0,
                                  QStringLiteral("NEU-%1").arg(poll)));
        m.CheckReader();
        EXPECT_EQ(times(QStringLiteral("select 'workmodelweeks'")), 1) << str(sent.join(u'\n'));
        EXPECT_EQ(times(QStringLiteral("select serial, cardreader_nr from cardreaders")), 1) << str(sent.join(u'\n'));
        // One log row each, on its own or (PostgreSQL) with the record's other writes.
        EXPECT_EQ(std::count_if(sent.cbegin(), sent.cend(),
                                [](const QString &s) { return s.contains(QStringLiteral("insert into cardreaderlog")); }),
                  3)
            << str(sent.join(u'\n'));
    }
    manager->Connection()->SetStatementObserver({});
    EXPECT_EQ(stamps(kErika).size(), 2);
    EXPECT_EQ(stamps(kMax).size(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from stampcards")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cardreaderlog where cardreader_nr = '%1'")
                        .arg(QString::fromUtf16(kWTEmptyKey))),
              0);
}
