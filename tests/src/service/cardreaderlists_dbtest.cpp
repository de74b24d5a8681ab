// The terminals' lists and files end to end: employees in a real database
// with the full schema, the terminal manager switched on against simulated
// terminals on loopback, the lists and files read back from the simulator.
// The operations are called directly (no thread timing); the clock is pinned.
#include "cardreader.h"
#include "cardreaderlists.h"
#include "kl_managertestenv.h"

#include "dbparams.h"
#include "dfcom.h"
#include "kl_clock.h"
#include "kl_inifile.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "patchdriver.h"
#include "sysinfo.h"
#include "terminalsim.h"
#include "wtovertimeaccounts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace kl;
using namespace kl::termsim;
using kl::test::str;

namespace {

// Juergen and kEndsToday belong in the lists. The other four each break one condition: the
// employment is over, the card is missing, the employee is inactive, or the name does not fit.
const QString kListsJuergen = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
const QString kEndsToday = QStringLiteral("{7C000000-0000-4000-8000-000000000002}");
const QString kEndedYesterday = QStringLiteral("{7C000000-0000-4000-8000-000000000003}");
const QString kNoCard = QStringLiteral("{7C000000-0000-4000-8000-000000000004}");
const QString kInactive = QStringLiteral("{7C000000-0000-4000-8000-000000000005}");
const QString kTooLong = QStringLiteral("{7C000000-0000-4000-8000-000000000006}");

// A field as the terminal reads it: the bytes, NUL up to the width, one NUL more.
QByteArray field(const QByteArray &bytes, int width)
{
    // The result is width + 1 bytes long: "0004711" at width 20 gets 14 NULs and makes 21. The
    // bytes must not be longer than the width, which counts them after the umlauts are spelled
    // out.
    return bytes + QByteArray(width - bytes.size() + 1, '\0');
}

// One record of list 0 has 21 + 41 + 39 = 101 bytes. The key fills its field exactly, as a GUID
// with braces has 38 characters.
QByteArray userRecord(const QByteArray &card, const QByteArray &name, const QString &key)
{
    return field(card, 20) + field(name, 40) + field(key.toLatin1(), 38);
}

// The list's records, sorted (the database gives the employees in no fixed order).
QList<QByteArray> records(const QByteArray &data, int size)
{
    // The size must be positive, or the loop would not end. A last piece shorter than the size is
    // kept as it is, so a list of the wrong length shows up as an odd record.
    QList<QByteArray> out;
    for (qsizetype at = 0; at < data.size(); at += size)
        out << data.mid(at, size);
    std::sort(out.begin(), out.end());
    return out;
}

TSimRecord stamp(const QString &time)
{
    TSimRecord r;
    r.fields[QStringLiteral("user_nr")] = kListsJuergen;
    r.fields[QStringLiteral("cardnumber")] = QStringLiteral("0004711");
    r.fields[QStringLiteral("stamptime")] = time;
    return r;
}

// SetUp fills the database and points the program path at an empty folder. A test then puts its
// files there, calls start() for the terminals and the manager, runs one operation and compares
// what the simulator received with the manager's log lines.
class ListsDbTest : public kl::test::ManagerDbTestBase {
protected:
    void beforeSchema() override
    {
        // The end dates in buildEmployees are chosen around this day: 15 March is the last day of
        // one employment, 14 March that of another. Whoever moves the clock must move them too.
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        pinClock(clock);
    }

    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        buildEmployees();
        // The assertions in buildEmployees leave only that method, so a failure there has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        stepAside();
        ASSERT_TRUE(programDir.isValid());
        // The manager looks for setup and firmware files beside the program and in DFSetup below
        // it. With this path it looks in the temporary folder, and a test decides which files
        // exist.
        programFile = std::make_unique<ScopedProgramFilePath>(programDir.filePath(QStringLiteral("kllisttest")));
    }

    void TearDown() override
    {
        // The manager lives in the base class, while the simulator and the program path are
        // members here and would be destroyed before it. It therefore goes first, while both still
        // exist.
        manager.reset();
        programFile.reset();
        ManagerDbTestBase::TearDown();
    }

    void buildEmployees()
    {
        // An empty dateEnd is written as null and means an open employment. The keys of the
        // employments are numbered in this order, the first ending in 000000000001.
        const struct {
            QString key, first, last, card;
            int active;
            QVariant dateEnd;
        } people[] = {
            {kListsJuergen, QStringLiteral("Jürgen"), QStringLiteral("Weiß"), QStringLiteral("0004711"), 1, QVariant()},
            {kEndsToday, QStringLiteral("Tanja"), QStringLiteral("Heute"), QStringLiteral("0004712"), 1,
             QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
            {kEndedYesterday, QStringLiteral("Gerd"), QStringLiteral("Gestern"), QStringLiteral("0004713"), 1,
             QDateTime(QDate(2024, 3, 14), QTime(0, 0))},
            {kNoCard, QStringLiteral("Karl"), QStringLiteral("Kartenlos"), QString(), 1, QVariant()},
            {kInactive, QStringLiteral("Ines"), QStringLiteral("Inaktiv"), QStringLiteral("0004715"), 0, QVariant()},
            // Fits 40 bytes as written, not once the umlauts are spelled out.
            {kTooLong, QStringLiteral("Ännchen"), QStringLiteral("Müller-Lüdenscheidt von Ötzingen"),
             QStringLiteral("0004716"), 1, QVariant()},
        };
        int n = 0;
        for (const auto &p : people) {
            exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, cardnumber) "
                                "values (?, ?, ?, ?, ?)"),
                 {p.key, p.first, p.last, p.active, p.card});
            exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, date_end) "
                                "values (?, ?, ?, ?)"),
                 {QStringLiteral("{7D000000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0')), p.key,
                  QDateTime(QDate(2024, 1, 1), QTime(0, 0)), p.dateEnd});
        }
        // Only Juergen gets an overtime account, with 12.5 hours booked on it. Tanja has none and
        // must still appear in the balance list, with 0,00 h.
        QString account;
        ASSERT_TRUE(CreateOvertimeAccount(kListsJuergen, wtotOvertime, account));
        QString booking;
        ASSERT_FALSE(BookOvertime(account, QStringLiteral("Übertrag"), false, booking, 12.5, EncodeDate(2024, 1, 1),
                                  EncodeDate(2024, 1, 31))
                         .isEmpty());
    }

    // Starts `count` simulated terminals on 127.0.0.(1 + i) and the manager
    // with one Reader section each (plus `extra` sections), switched on.
    TKLCardreader &start(int count, const QString &extra = QString())
    {
        QString text = QStringLiteral("[General]\nLogging=1\n");
        for (int i = 0; i < count; ++i) {
            TSimTerminalConfig config;
            config.host = QStringLiteral("127.0.0.%1").arg(i + 1);
            config.serial = 2001 + i;
            const int t = sim.addTerminal(config);
            EXPECT_EQ(t, i);
            // Section numbers and ids count from 1, the simulator's index from 0. The readername
            // differs from the address, so a log line shows which of the two it uses.
            text += readerSection(i + 1, i + 1, config.host, sim.port(t),
                                  QStringLiteral("readername=Leser %1\n").arg(i + 1));
        }
        // Sections in `extra` have to go on numbering after `count`: with one simulated terminal
        // the first extra section is Reader2.
        writeIni(text + extra);
        makeManager();
        manager->SetActive(true);
        EXPECT_TRUE(manager->Active());
        return *manager;
    }

    // Index of the first log line equal to `line`; -1 when none.
    int lineAt(const QString &line) { return int(lines().indexOf(line)); }

    // A terminal file with the given content, below "DFSetup" or beside the program.
    void putFile(bool inDFSetup, const QString &name, const QByteArray &content)
    {
        QDir dir(programDir.path());
        if (inDFSetup) {
            // mkpath also succeeds when the folder is already there, so a test can put several
            // files into DFSetup one after another.
            ASSERT_TRUE(dir.mkpath(QStringLiteral("DFSetup")));
            dir.cd(QStringLiteral("DFSetup"));
        }
        kl::test::writeFile(dir.filePath(name), content);
    }

    // The numbers in use are 0 for the employees, 1 for the balances and 2 for the stamp modes.
    QByteArray list(int terminal, int number) const { return kl::test::loadedList(sim, terminal, number); }

    std::shared_ptr<FixedClock> clock;
    QTemporaryDir programDir;
    std::unique_ptr<ScopedProgramFilePath> programFile;
    TTerminalSimulator sim;
};

} // namespace

// ---------------------------------------------------------------- lists

TEST_F(ListsDbTest, EmployeeListCarriesCardNameAndKeyOfTheEmployedWithCards)
{
    TKLCardreader &m = start(1);
    ASSERT_TRUE(m.WriteListUsers());

    const QByteArray data = list(0, 0);
    // Checked before the data is cut up, since the comparison below means something only for whole
    // records of 101 bytes.
    ASSERT_EQ(data.size() % 101, 0) << data.size();
    EXPECT_EQ(records(data, 101),
              records(userRecord("0004711", "Juergen Weiss", kListsJuergen) +
                          userRecord("0004712", "Tanja Heute", kEndsToday),
                      101))
        << "ended yesterday, without card, inactive and too long are not in the list";
    const QList<TSimList> loaded = sim.loadedLists(0);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.first().recordCount, 2);

    const QStringList log = lines();
    const int opening = lineAt(QStringLiteral("UPLOAD DER USERLISTE AUF 1 GERÄTE"));
    const int ok = lineAt(QStringLiteral("UPLOAD VON 2 MITARBEITERN AUF KARTENLESER \"127.0.0.1\" - OK"));
    const int end = lineAt(QStringLiteral("UPLOAD BEENDET"));
    // The test for > 0 comes first because the line before the opening is read with at(), which
    // must not be given a negative index.
    EXPECT_TRUE(opening > 0 && log.at(opening - 1) == QString(60, u'=')) << str(log.join(u'\n'));
    EXPECT_TRUE(opening < ok && ok < end) << str(log.join(u'\n'));
    EXPECT_EQ(log.value(end + 1), QString(60, u'='));
    // The name has 40 characters as written, but its four umlauts take two letters each when
    // spelled out, which makes 44 and is over the field's 40.
    const QStringList skipped = log.filter(QStringLiteral("UPLOAD MITARBEITERLISTE - EINTRAG ÜBERSPRUNGEN: "));
    ASSERT_EQ(skipped.size(), 1) << str(log.join(u'\n'));
    EXPECT_TRUE(skipped.first().contains(kTooLong)) << str(skipped.first());
    // The skipped employee counts as an error, although the upload itself returned true.
    EXPECT_EQ(m.ErrorCount(), 1);
}

TEST_F(ListsDbTest, StampModeAndBalanceListsReachTheTerminal)
{
    TKLCardreader &m = start(1);
    ASSERT_TRUE(m.WriteListStampmodes());
    // Each record has 2 bytes for the number and 21 for the text, so three make 69. The length is
    // given because the text contains NULs and would otherwise end at the first. The literal is
    // split before each digit, since "\01" would be read as one octal escape instead of a NUL and
    // a 1.
    EXPECT_EQ(list(0, 2), QByteArray("0\0Arbeitszeit\0\0\0\0\0\0\0\0\0\0"
                                     "1\0Pause\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"
                                     "2\0Dienstgang\0\0\0\0\0\0\0\0\0\0\0",
                                     69));
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD VON 3 STAMPMODES AUF KARTENLESER \"127.0.0.1\" - OK")), 0);
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD STAMPMODES BEENDET")), 0);

    ASSERT_TRUE(m.WriteListTotals());
    const QByteArray totals = list(0, 1);
    // A balance record has 21 + 21 + 21 + 39 + 21 = 123 bytes and carries the card number three
    // times. The name field is only 20 wide here, against 40 in the employee list.
    const QByteArray juergen = field("0004711", 20) + field("Juergen Weiss", 20) + field("0004711", 20) +
                               field("12,50 h", 38) + field("0004711", 20);
    const QByteArray tanja = field("0004712", 20) + field("Tanja Heute", 20) + field("0004712", 20) +
                             field("0,00 h", 38) + field("0004712", 20);
    EXPECT_EQ(records(totals, 123), records(juergen + tanja, 123));
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD DER SALDENLISTE AUF 1 GERÄTE")), 0);
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD VON 2 SALDEN AUF KARTENLESER \"Leser 1\" - OK")), 0)
        << str(lines().join(u'\n'));
    EXPECT_EQ(list(0, 2).size(), 69) << "a later list leaves the others as they are";

    ASSERT_TRUE(m.WriteAllLists());
    // The count runs over the whole test, so it includes the stamp mode and balance uploads above.
    EXPECT_EQ(sim.eventCount(0, TSimEvent::ListsLoaded), 4);
}

TEST_F(ListsDbTest, EachTerminalReportsItsOwnResult)
{
    TKLCardreader &m = start(2);
    // The second terminal refuses emptying its list buffer and building the list.
    sim.injectFault(1, TSimFault::ErrorCode, 0, 2);
    EXPECT_FALSE(m.WriteListUsers()) << "a terminal that did not take the list fails the upload";

    // The failure of the second terminal does not take the list away from the first, even though
    // the call as a whole returns false.
    EXPECT_EQ(records(list(0, 0), 101).size(), 2);
    EXPECT_TRUE(sim.loadedLists(1).isEmpty());
    const int ok = lineAt(QStringLiteral("UPLOAD VON 2 MITARBEITERN AUF KARTENLESER \"127.0.0.1\" - OK"));
    const int error = lineAt(QStringLiteral("UPLOAD MITARBEITERLISTE AUF KARTENLESER \"127.0.0.2\" - ERROR"));
    EXPECT_GE(ok, 0) << str(lines().join(u'\n'));
    // The log follows the order of the Reader sections, so the error of the second terminal comes
    // after the success of the first.
    EXPECT_GT(error, ok) << str(lines().join(u'\n'));
    EXPECT_EQ(lineAt(QStringLiteral("UPLOAD VON 2 MITARBEITERN AUF KARTENLESER \"127.0.0.2\" - OK")), -1);

    // Both take it once the fault is gone.
    EXPECT_TRUE(m.WriteListUsers());
    // The fault was set for two calls and the failed upload used both, so the second upload
    // succeeds without any reset. Both terminals then hold the same bytes in the same order.
    EXPECT_EQ(list(1, 0), list(0, 0));
}

TEST_F(ListsDbTest, AnUnreachableTerminalGetsItsLineAndTheOthersTheList)
{
    // Reader 2 names a port nothing listens on: its channel never opens.
    TTerminalSimulator gone;
    TSimTerminalConfig config;
    config.host = QStringLiteral("127.0.0.9");
    const int port = gone.port(gone.addTerminal(config));
    gone.kill(0);
    // start() expects the manager to be active, so one terminal out of reach must not keep it from
    // switching on. The short timeout keeps the failing connection from slowing the test.
    TKLCardreader &m = start(1, QStringLiteral("[Reader2]\nid=2\nIP=127.0.0.9\nPort=%1\ntimeout=500\n"
                                               "readername=Leser 2\n")
                                    .arg(port));
    EXPECT_FALSE(m.WriteListStampmodes());
    EXPECT_EQ(list(0, 2).size(), 69);
    // The number of devices counts the configured terminals, including the one that cannot be
    // reached.
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD DER STAMPMODES AUF 2 GERÄTE")), 0);
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD STAMPMODES AUF KARTENLESER \"127.0.0.9\" - ERROR: Keine Verbindung")), 0)
        << str(lines().join(u'\n'));
    EXPECT_FALSE(m.WriteListTotals());
    // The balance upload names the terminal by its readername, the stamp mode upload above by its
    // address.
    EXPECT_GE(lineAt(QStringLiteral("UPLOAD SALDEN AUF KARTENLESER \"Leser 2\" - ERROR: Keine Verbindung")), 0);
}

// ---------------------------------------------------------------- files

TEST_F(ListsDbTest, SetupFilesAreTakenFromDFSetupFirstThenFromTheProgramFolder)
{
    // The three files cover the cases of the search: the setup lies only beside the program, the
    // logo only in DFSetup, and the display in both, where the one in DFSetup must win. Each file
    // is looked for on its own.
    putFile(false, QStringLiteral("kl-setup.aes"), "setup beside the program");
    putFile(true, QStringLiteral("kl-logo.png"), "logo in DFSetup");
    putFile(true, QStringLiteral("kl-display.dfui"), "display in DFSetup");
    putFile(false, QStringLiteral("kl-display.dfui"), "display beside the program");
    TKLCardreader &m = start(1);

    EXPECT_TRUE(m.UpdateSetup()) << str(lines().join(u'\n'));
    const QMap<QString, QByteArray> files = sim.files(0);
    EXPECT_EQ(files.value(QStringLiteral("kl-setup.aes")), "setup beside the program");
    EXPECT_EQ(files.value(QStringLiteral("kl-logo.png")), "logo in DFSetup");
    EXPECT_EQ(files.value(QStringLiteral("kl-display.dfui")), "display in DFSetup");
    // Logo and display are only stored as files on the terminal; the setup alone is also loaded as
    // one.
    EXPECT_EQ(sim.setupFiles(0).keys(), QStringList{QStringLiteral("kl-setup.aes")});
    // The lists follow the setup.
    EXPECT_EQ(records(list(0, 0), 101).size(), 2);
    EXPECT_EQ(list(0, 2).size(), 69);

    for (const QString &line : {QStringLiteral("============ UPLOAD SETUP =================================="),
                                QStringLiteral("LOGO EINSPIELEN AUF KARTENLESER \"127.0.0.1\" - OK"),
                                QStringLiteral("DISPLAY EINSPIELEN AUF KARTENLESER \"127.0.0.1\" - OK"),
                                QStringLiteral("SETUP EINSPIELEN AUF KARTENLESER \"127.0.0.1\" - OK")})
        EXPECT_GE(lineAt(line), 0) << str(line);
}

TEST_F(ListsDbTest, AMissingLogoIsReportedAndTheUploadFails)
{
    putFile(true, QStringLiteral("kl-setup.aes"), "setup");
    TKLCardreader &m = start(1);
    // Logo and display are both absent. Either is reported as an error and makes the result false,
    // but neither stops the setup, which is sent all the same.
    EXPECT_FALSE(m.UpdateSetup());
    EXPECT_EQ(sim.setupFiles(0).value(QStringLiteral("kl-setup.aes")), "setup") << "the setup itself still goes";
    EXPECT_EQ(lines().filter(QStringLiteral("LOGO EINSPIELEN AUF KARTENLESER \"127.0.0.1\" - ERROR: 8 - ")).size(), 1)
        << str(lines().join(u'\n'));
    EXPECT_GE(m.ErrorCount(), 2) << "logo and display";
}

TEST_F(ListsDbTest, NoSetupFileTouchesNoTerminal)
{
    putFile(true, QStringLiteral("kl-logo.png"), "logo");
    putFile(false, QStringLiteral("kl-display.dfui"), "display");
    TKLCardreader &m = start(2);
    // A record waits on each terminal, so a terminal that was emptied or booked without need would
    // show it below.
    sim.injectRecord(0, stamp(QStringLiteral("2024-03-15 07:00:00")));
    sim.injectRecord(1, stamp(QStringLiteral("2024-03-15 07:05:00")));
    int booked = 0;
    // The booker would answer with success, so the untouched terminals are due to the absent setup
    // file and not to a refused booking.
    m.SetPendingRecordsBooker([&](TKLCardReaderConfig &) {
        ++booked;
        return true;
    });

    EXPECT_FALSE(m.UpdateSetup());
    // The log names the place beside the program, although DFSetup is searched first.
    const QString path = QDir(programDir.path()).filePath(QStringLiteral("kl-setup.aes"));
    EXPECT_GE(lineAt(QStringLiteral("SETUP-DATEI NICHT GEFUNDEN \"%1\"").arg(path)), 0) << str(lines().join(u'\n'));
    for (int t = 0; t < 2; ++t) {
        EXPECT_TRUE(sim.files(t).isEmpty()) << t;
        EXPECT_TRUE(sim.loadedLists(t).isEmpty()) << t;
        EXPECT_EQ(sim.pendingRecords(t).size(), 1) << t;
    }
    // The setup file is looked for before the stored records are booked; without it the booker is
    // not called at all.
    EXPECT_EQ(booked, 0);
}

TEST_F(ListsDbTest, PendingRecordsAreBookedBeforeTheTerminalIsCleared)
{
    putFile(false, QStringLiteral("kl-setup.aes"), "setup");
    putFile(false, QStringLiteral("kl-logo.png"), "logo");
    putFile(false, QStringLiteral("kl-display.dfui"), "display");
    TKLCardreader &m = start(1);
    sim.injectRecord(0, stamp(QStringLiteral("2024-03-15 07:00:00")));
    sim.injectRecord(0, stamp(QStringLiteral("2024-03-15 08:00:00")));

    // A booker that records each stored record and acknowledges it through the library.
    QList<QByteArray> booked;
    // Starts at -1 so that a booker that was never called cannot be mistaken for one that found
    // nothing.
    qsizetype storedWhenCalled = -1;
    int filesWhenCalled = -1;
    // The lambda holds references to locals of this test, so the manager may call it only while
    // the test body runs. UpdateSetup below does so before it returns.
    m.SetPendingRecordsBooker([&](TKLCardReaderConfig &rc) {
        storedWhenCalled = sim.pendingRecords(0).size();
        filesWhenCalled = int(sim.files(0).size());
        TDFComLibrary &dfc = DFCom();
        int error = 0;
        dfc.DFCComCollectData(rc.connectionnumber, 254, error);
        for (;;) {
            QByteArray record;
            // The length goes in as the room available and comes back as the size of the record,
            // so it is set anew in each round and the record is cut to it afterwards.
            int length = 1024;
            if (dfc.DFCReadRecord(rc.connectionnumber, 254, record, length, error) <= 0)
                break;
            booked << record.left(length);
            // A record that could not be acknowledged is still on the terminal, so the booker
            // reports failure and the terminal is not cleared.
            if (dfc.DFCQuitRecord(rc.connectionnumber, 254, error) == 0)
                return false;
        }
        // The loop ends in the same way at the last record and at a failed read; the error code
        // tells them apart.
        return error == 0;
    });

    EXPECT_TRUE(m.UpdateSetup()) << str(lines().join(u'\n'));
    EXPECT_EQ(storedWhenCalled, 2) << "the booker ran before the terminal was cleared";
    EXPECT_EQ(filesWhenCalled, 0) << "and before any file was sent";
    // Two records are read and two acknowledged, so the terminal was emptied by booking and not by
    // the setup that follows.
    EXPECT_EQ(booked.size(), 2);
    EXPECT_EQ(sim.acknowledgedRecords(0).size(), 2);
    EXPECT_TRUE(sim.pendingRecords(0).isEmpty());
    EXPECT_EQ(sim.setupFiles(0).value(QStringLiteral("kl-setup.aes")), "setup");
}

TEST_F(ListsDbTest, RecordsThatCouldNotBeBookedAreNeverCleared)
{
    putFile(false, QStringLiteral("kl-setup.aes"), "setup");
    putFile(false, QStringLiteral("kl-logo.png"), "logo");
    putFile(false, QStringLiteral("kl-display.dfui"), "display");
    // `install` says whether a booker is set and `answer` what it returns. In the third case it
    // returns true without taking the record; the manager must count the stored records again and
    // not rely on the answer.
    const struct {
        const char *name;
        bool install;
        bool answer;
        QString line;
    } cases[] = {
        {"no booker", false, false, QStringLiteral("1 GESPEICHERTE BUCHUNGEN - keine Verbuchung eingerichtet")},
        {"booker fails", true, false, QStringLiteral("GESPEICHERTE BUCHUNGEN NICHT VERBUCHT")},
        {"booker claims success but leaves the record", true, true,
         QStringLiteral("1 GESPEICHERTE BUCHUNGEN NICHT VERBUCHT")},
    };
    TKLCardreader &m = start(2);
    // Injected once for the three cases: as no case may clear it, the next one finds the same
    // single record again.
    sim.injectRecord(0, stamp(QStringLiteral("2024-03-15 07:00:00")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the lines of an earlier case would be counted again below.
        managerLog.clear();
        // The simulator's events add up over the cases, so the setup of this round is seen as a
        // difference of one.
        const int setupsBefore = sim.eventCount(1, TSimEvent::SetupLoaded);
        int calls = 0;
        // Left empty in the first case, which is how a manager without a booker is set up.
        std::function<bool(TKLCardReaderConfig &)> booker;
        if (c.install)
            booker = [&calls, answer = c.answer](TKLCardReaderConfig &) {
                ++calls;
                return answer;
            };
        m.SetPendingRecordsBooker(booker);

        EXPECT_FALSE(m.UpdateSetup());
        // One call for two terminals: the second has nothing stored, so the booker is not asked
        // about it.
        EXPECT_EQ(calls, c.install ? 1 : 0);
        EXPECT_EQ(sim.pendingRecords(0).size(), 1);
        EXPECT_TRUE(sim.files(0).isEmpty());
        // The address stands directly before the expected text, so the second case cannot be
        // satisfied by the third one's line, which has the number 1 in between.
        EXPECT_EQ(lines().filter(QStringLiteral("KARTENLESER \"127.0.0.1\": ") + c.line).size(), 1)
            << str(lines().join(u'\n'));
        EXPECT_GE(lineAt(QStringLiteral("SETUP EINSPIELEN AUF KARTENLESER \"127.0.0.1\" - ERROR: gespeicherte "
                                        "Buchungen nicht verbucht, Kartenleser nicht geleert")),
                  0);
        // The other terminal, with nothing stored, gets its setup all the same.
        EXPECT_EQ(sim.eventCount(1, TSimEvent::SetupLoaded), setupsBefore + 1);
    }
}

TEST_F(ListsDbTest, FirmwareGoesToEveryTerminalAndAMissingFileOrARefusalFails)
{
    TKLCardreader &m = start(2);
    // No firmware file exists yet, so this call fails before it sends anything; the file is put in
    // place afterwards.
    EXPECT_FALSE(m.UpdateFirmware());
    const QString path = QDir(programDir.path()).filePath(QStringLiteral("kl-firmware.dfz"));
    EXPECT_GE(lineAt(QStringLiteral("FIRMWARE-DATEI NICHT GEFUNDEN \"%1\"").arg(path)), 0) << str(lines().join(u'\n'));
    EXPECT_TRUE(sim.files(0).isEmpty());

    putFile(true, QStringLiteral("kl-firmware.dfz"), "firmware");
    EXPECT_TRUE(m.UpdateFirmware());
    for (int t = 0; t < 2; ++t)
        EXPECT_EQ(sim.files(t).value(QStringLiteral("kl-firmware.dfz")), "firmware") << t;
    EXPECT_GE(lineAt(QStringLiteral("FIRMWARE EINSPIELEN AUF KARTENLESER \"127.0.0.2\" - OK")), 0);

    // The first terminal answers one call with error 7, and that number must appear in its log
    // line.
    sim.injectFault(0, TSimFault::ErrorCode, 7, 1);
    const int errorsBefore = m.ErrorCount();
    EXPECT_FALSE(m.UpdateFirmware());
    EXPECT_EQ(lines().filter(QStringLiteral("FIRMWARE EINSPIELEN AUF KARTENLESER \"127.0.0.1\" - ERROR: 7 - ")).size(),
              1)
        << str(lines().join(u'\n'));
    // The second terminal has one upload from the successful run and one from this run. The run
    // without a file added none.
    EXPECT_EQ(sim.eventCount(1, TSimEvent::FileUploaded), 2) << "the other terminal is still served";
    // One refusal adds exactly one error, although the result is false for the call as a whole.
    EXPECT_EQ(m.ErrorCount(), errorsBefore + 1);
}
