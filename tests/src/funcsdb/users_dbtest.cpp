// The user questions that need the database, on every test server: workgroup,
// project and supervisor duties, record security levels, one-value reads of a
// user row, the failed web log-ins and the two password-reset commands.
#include "users.h"

#include "cmdline.h"
#include "dbbuiltin.h"
#include "dbexec.h"
#include "funcsdb_testtext.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_desktop.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klpassword.h"
#include "sqlmacros.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace users_dbtest {

const QString kAdminKey = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
const QString kSystem2Key = QStringLiteral("{E31BD71F-E187-4C0D-8D6D-4D56C855049E}");
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kOther = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kThird = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
const QString kMissing = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");
const QString kResetCaption = QStringLiteral("Passwort rücksetzen");

using kl::test::str;

// Keeps the developer-mode setting and the two reset values of a test.
struct SavedSettings {
    bool developer = DeveloperMode();
    QString userReset = KLUserResetPassword();
    QString adminReset = KLDBInitialAdminPassword();
    ~SavedSettings()
    {
        SetDeveloperMode(developer);
        KLSetUserResetPassword(userReset);
        KLDBSetInitialAdminPassword(adminReset);
    }
};

// Sunday 10 March 2024, 12:00 UTC; the tests sign in users of their own.
class UsersDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)));
    }
    void TearDown() override
    {
        clock.reset();
        MainDbTest::TearDown();
    }

    void signIn(const QString &key, bool admin = false, int level = 0)
    {
        TKLCurrentUser u;
        u.userNr = key;
        u.displayName = QStringLiteral("Ich Selbst");
        u.isAdmin = admin;
        u.securityLevel = level;
        KLSetCurrentUser(u);
    }

    void createUsers()
    {
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                     QStringLiteral("lastname varchar(50)"), QStringLiteral("title varchar(20)"),
                     QStringLiteral("nickname varchar(50)"), QStringLiteral("persnr integer"),
                     QStringLiteral("shortcut varchar(20)"), QStringLiteral("email varchar(100)"),
                     QStringLiteral("loginmode integer"), QStringLiteral("{id password} varchar(100)"),
                     QStringLiteral("changepwonlogin integer"), QStringLiteral("lastchange DT")});
        createTable(QStringLiteral("restapilog"),
                    {QStringLiteral("user_nr varchar(38)"), QStringLiteral("errorcode integer")});
    }

    void addUser(const QString &key, const QString &first, const QString &last, const QVariant &email, int loginmode,
                 const QString &password = QStringLiteral("alt"))
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, email, loginmode, {id password}, "
                            "changepwonlogin) values (?, ?, ?, ?, ?, ?, 0)"),
             {key, first, last, email, loginmode, password});
    }

    QString storedPassword(const QString &key)
    {
        return KLDBOpenSQLValue(QStringLiteral("select {id password} from users where user_nr = '%1'").arg(key),
                                TVariant::fromUnicodeString(QString()), false)
            .toString();
    }
    int storedChangeOnLogin(const QString &key)
    {
        return KLDBOpenSQLValue(QStringLiteral("select changepwonlogin from users where user_nr = '%1'").arg(key),
                                TVariant::fromInteger(-1), false)
            .toInt();
    }
    int count(const QString &sql)
    {
        return KLDBOpenSQLValue(sql, TVariant::fromInteger(-1), false).toInt();
    }
    static QString dt(int year, int month, int day)
    {
        return KLDBDateTimeToSQL(EncodeDate(year, month, day));
    }
    bool anyDbError() const
    {
        for (const TNotification &m : notifier->messages) {
            if (m.caption == QStringLiteral("Datenbankfehler"))
                return true;
        }
        return false;
    }

    std::unique_ptr<ScopedClock> clock;
};

// ---- supervisor tests

TEST_F(UsersDbTest, WorkgroupInChargeHonoursTheDeputyship)
{
    createTable(QStringLiteral("workgroups"),
                {QStringLiteral("workgroup_nr varchar(38)"), QStringLiteral("storniert DT"),
                 QStringLiteral("incharge_nr varchar(38)"), QStringLiteral("secondincharge_nr varchar(38)"),
                 QStringLiteral("secondinchargeactive integer"), QStringLiteral("date_secondinchargeactive_FROM DT"),
                 QStringLiteral("date_secondinchargeactive_till DT")});
    signIn(kMe);
    const QString null = QStringLiteral("NULL");
    struct Case {
        const char *what;
        QString incharge, second;
        int active;
        QString from, till, storniert;
        bool expected;
    };
    const Case cases[] = {
        {"leader", kMe, kOther, 0, null, null, null, true},
        {"leader of a cancelled group", kMe, kOther, 0, null, null, dt(2024, 1, 1), false},
        {"deputy without date range", kOther, kMe, 1, null, null, null, true},
        {"deputy switched off", kOther, kMe, 0, null, null, null, false},
        {"deputy, today in range", kOther, kMe, 1, dt(2024, 3, 1), dt(2024, 3, 31), null, true},
        {"deputy, range is today", kOther, kMe, 1, dt(2024, 3, 10), dt(2024, 3, 10), null, true},
        {"deputy, range ended yesterday", kOther, kMe, 1, dt(2024, 3, 1), dt(2024, 3, 9), null, false},
        {"deputy, range starts tomorrow", kOther, kMe, 1, dt(2024, 3, 11), null, null, false},
        {"deputy, open start", kOther, kMe, 1, null, dt(2024, 12, 31), null, true},
        {"deputy of a cancelled group", kOther, kMe, 1, null, null, dt(2024, 1, 1), false},
        {"someone else's group", kOther, kThird, 1, null, null, null, false},
    };
    for (const Case &c : cases) {
        exec(QStringLiteral("delete from workgroups"));
        exec(QStringLiteral("insert into workgroups values ('%1', %2, '%3', '%4', %5, %6, %7)")
                 .arg(NewGuidString(), c.storniert, c.incharge, c.second, QString::number(c.active), c.from, c.till));
        EXPECT_EQ(KLIsWorkgroupInCharge(), c.expected) << c.what;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsersDbTest, ProjectInChargeAndVacationSupervisor)
{
    createTable(QStringLiteral("projects"),
                {QStringLiteral("project_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                 QStringLiteral("secondincharge_nr varchar(38)"), QStringLiteral("storniert DT")});
    createTable(QStringLiteral("vacationrequests"),
                {QStringLiteral("vacationrequest_nr varchar(38)"), QStringLiteral("supervisor_nr varchar(38)"),
                 QStringLiteral("supervisor2_nr varchar(38)"), QStringLiteral("storniert DT")});
    signIn(kMe);
    EXPECT_FALSE(KLIsProjectInCharge());
    EXPECT_FALSE(KLIsVacationrequestSupervisor());

    exec(QStringLiteral("insert into projects values ('p1', '%1', '%2', %3)").arg(kMe, kOther, dt(2024, 1, 1)));
    exec(QStringLiteral("insert into vacationrequests values ('v1', '%1', '%2', %3)").arg(kMe, kOther, dt(2024, 1, 1)));
    EXPECT_FALSE(KLIsProjectInCharge()) << "cancelled rows do not count";
    EXPECT_FALSE(KLIsVacationrequestSupervisor()) << "cancelled rows do not count";

    exec(QStringLiteral("insert into projects values ('p2', '%1', '%2', NULL)").arg(kOther, kMe));
    exec(QStringLiteral("insert into vacationrequests values ('v2', '%1', '%2', NULL)").arg(kOther, kMe));
    EXPECT_TRUE(KLIsProjectInCharge()) << "second in charge";
    EXPECT_TRUE(KLIsVacationrequestSupervisor()) << "second supervisor";

    signIn(kThird);
    EXPECT_FALSE(KLIsProjectInCharge());
    EXPECT_FALSE(KLIsVacationrequestSupervisor());
    signIn(kOther);
    EXPECT_TRUE(KLIsProjectInCharge()) << "in charge";
    EXPECT_TRUE(KLIsVacationrequestSupervisor()) << "supervisor";
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsersDbTest, DepartmentSupervisorWithoutEmploymentIsSupervisor)
{
    createTable(QStringLiteral("employments"),
                {QStringLiteral("employment_nr varchar(38)"), QStringLiteral("supervisor_nr varchar(38)"),
                 QStringLiteral("supervisor2_nr varchar(38)"), QStringLiteral("storniert DT")});
    createTable(QStringLiteral("departments"),
                {QStringLiteral("department_nr varchar(38)"), QStringLiteral("supervisor_nr varchar(38)"),
                 QStringLiteral("supervisor2_nr varchar(38)"), QStringLiteral("storniert DT")});
    exec(QStringLiteral("insert into employments values ('e1', '%1', NULL, NULL)").arg(kOther));
    exec(QStringLiteral("insert into employments values ('e2', '%1', NULL, %2)").arg(kMe, dt(2024, 1, 1)));
    exec(QStringLiteral("insert into departments values ('d1', NULL, '%1', NULL)").arg(kMe));
    exec(QStringLiteral("insert into departments values ('d2', '%1', NULL, %2)").arg(kThird, dt(2024, 1, 1)));

    signIn(kMe);
    EXPECT_TRUE(KLIsSupervisor()) << "second supervisor of a live department only";
    signIn(kOther);
    EXPECT_TRUE(KLIsSupervisor()) << "supervisor of a live employment";
    signIn(kThird);
    EXPECT_FALSE(KLIsSupervisor()) << "only a cancelled department";

    // Without the employments table the first count fails quietly; the departments still answer.
    exec(QStringLiteral("drop table employments"));
    signIn(kMe);
    EXPECT_TRUE(KLIsSupervisor());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsersDbTest, SupervisorTestsAreFalseWithoutTablesAndQuiet)
{
    signIn(kMe);
    EXPECT_FALSE(KLIsWorkgroupInCharge());
    EXPECT_FALSE(KLIsProjectInCharge());
    EXPECT_FALSE(KLIsSupervisor());
    EXPECT_FALSE(KLIsVacationrequestSupervisor());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsersDbTest, CurrentKeyThatIsNoGuidNeverReachesTheServer)
{
    createTable(QStringLiteral("projects"),
                {QStringLiteral("project_nr varchar(38)"), QStringLiteral("user_nr varchar(38)"),
                 QStringLiteral("secondincharge_nr varchar(38)"), QStringLiteral("storniert DT")});
    exec(QStringLiteral("insert into projects values ('p1', '%1', NULL, NULL)").arg(kOther));
    // Written as a literal this key would select every row.
    signIn(QStringLiteral("x' or 1=1 or user_nr = 'x"));
    EXPECT_FALSE(KLIsProjectInCharge());
    signIn(kOther + QStringLiteral(";x"));
    EXPECT_FALSE(KLIsProjectInCharge());
    signIn(kOther);
    EXPECT_TRUE(KLIsProjectInCharge());
}

// ---- security level of records

class SecuritylevelDbTest : public UsersDbTest {
protected:
    void createRecordTables()
    {
        const QStringList tables{QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("todo"),
                                 QStringLiteral("notes"), QStringLiteral("documents")};
        const QStringList columns{QStringLiteral("client_nr"), QStringLiteral("project_nr"), QStringLiteral("todo_nr"),
                                  QStringLiteral("clientnote_nr"), QStringLiteral("document_nr")};
        for (int i = 0; i < tables.size(); ++i) {
            createTable(tables[i], {columns[i] + QStringLiteral(" varchar(38)"), QStringLiteral("securitylevel integer")});
            for (int level = 0; level <= 5; ++level)
                exec(QStringLiteral("insert into %1 values (?, ?)").arg(tables[i]), {recordKey(i, level), level});
            exec(QStringLiteral("insert into %1 values (?, NULL)").arg(tables[i]), {recordKey(i, 9)});
        }
    }
    // A key per kind and level (level 9: the level is NULL).
    static QString recordKey(int kind, int level)
    {
        return QStringLiteral("{") + QString::number(kind) + QString::number(level)
               + QStringLiteral("000000-0000-4000-8000-000000000000}");
    }
    static QString deniedText(const QString &noun)
    {
        return QStringLiteral("Sie haben nicht die notwendige Sicherheitsstufe um %1 zu öffnen.").arg(noun);
    }
};

TEST_F(SecuritylevelDbTest, AdministratorNeverQueries)
{
    // No tables at all: any query would fail and deny.
    signIn(kMe, true);
    for (int kind = -1; kind <= 6; ++kind) {
        EXPECT_TRUE(KLCheckSecuritylevel(nullptr, kind, recordKey(0, 5), true)) << kind;
        EXPECT_TRUE(KLCheckSecuritylevel(nullptr, kind, QStringLiteral("no key"), true)) << kind;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
    signIn(kMe, false, 5);
    EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 0, recordKey(0, 5), false)) << "the same read fails for a non-administrator";
}

TEST_F(SecuritylevelDbTest, UserLevelMustReachTheRecordLevel)
{
    createRecordTables();
    const QString nouns[] = {QStringLiteral("den Kunden"), QStringLiteral("das Projekt"), QStringLiteral("die Aufgabe"),
                             QStringLiteral("die Notiz"), QStringLiteral("Das Dokument")};
    signIn(kMe, false, 3);
    for (int kind = 0; kind <= 4; ++kind) {
        for (int level = 0; level <= 5; ++level) {
            notifier->messages.clear();
            const bool expected = level <= 3;
            EXPECT_EQ(KLCheckSecuritylevel(nullptr, kind, recordKey(kind, level), true), expected)
                << "kind " << kind << " level " << level;
            if (expected) {
                EXPECT_TRUE(notifier->messages.isEmpty()) << "kind " << kind << " level " << level;
            } else {
                ASSERT_EQ(notifier->messages.size(), 1) << "kind " << kind << " level " << level;
                const TNotification &m = notifier->messages.first();
                EXPECT_EQ(m.caption, QStringLiteral("Rechtesystem"));
                EXPECT_EQ(m.icon, QStringLiteral("icoShield"));
                EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
                EXPECT_EQ(m.text, deniedText(nouns[kind])) << "kind " << kind;
            }
        }
        EXPECT_TRUE(KLCheckSecuritylevel(nullptr, kind, recordKey(kind, 9), true)) << "NULL level counts as 0";
        EXPECT_TRUE(KLCheckSecuritylevel(nullptr, kind, kMissing, true)) << "a missing row counts as level 0";
        EXPECT_TRUE(KLCheckSecuritylevel(nullptr, kind, QString(), true)) << "empty key";
    }
    notifier->messages.clear();
    EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 4, recordKey(4, 4), false));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no message without the flag";

    signIn(kMe, false, 0);
    EXPECT_TRUE(KLCheckSecuritylevel(nullptr, 1, recordKey(1, 0), false)) << "level 0 opens level 0";
    EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 1, recordKey(1, 1), false));
}

TEST_F(SecuritylevelDbTest, UnknownKindInvalidKeyAndReadErrorsDeny)
{
    createRecordTables();
    signIn(kMe, false, 5);
    // An unknown kind denies (a read without table would otherwise count as level 0).
    for (int kind : {5, 6, 100, -1}) {
        notifier->messages.clear();
        EXPECT_FALSE(KLCheckSecuritylevel(nullptr, kind, recordKey(0, 0), true)) << kind;
        ASSERT_EQ(notifier->messages.size(), 1);
        EXPECT_EQ(notifier->messages.first().text, deniedText(QString())) << kind;
        EXPECT_TRUE(KLCheckSecuritylevel(nullptr, kind, QString(), true)) << "empty key, kind " << kind;
    }
    // Keys that are no GUID text never reach the server.
    notifier->messages.clear();
    for (const QString &key : {QStringLiteral("x' or '1'='1"), QStringLiteral("0"), QString(100000, u'{')})
        EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 0, key, false)) << str(key.left(20));
    // A single key only: a list tail makes it invalid.
    EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 0, recordKey(0, 0) + QStringLiteral(";' or 1=1 --"), false));
    EXPECT_TRUE(notifier->messages.isEmpty());

    // A failing read denies without the database error box.
    exec(QStringLiteral("drop table notes"));
    EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 3, recordKey(3, 0), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, deniedText(QStringLiteral("die Notiz")));
    // A level that is no number is a failed read as well.
    exec(QStringLiteral("create table notes (clientnote_nr varchar(38), securitylevel varchar(10))"));
    exec(QStringLiteral("insert into notes values (?, 'hoch')"), {recordKey(3, 0)});
    EXPECT_FALSE(KLCheckSecuritylevel(nullptr, 3, recordKey(3, 0), false));
    EXPECT_FALSE(anyDbError());
}

// ---- one-value reads of a user row

TEST_F(UsersDbTest, EmailAndLoginmode)
{
    createUsers();
    addUser(kMe, QStringLiteral("Max"), QStringLiteral("Müller"), QStringLiteral("max@example.org"), 4);
    addUser(kOther, QStringLiteral("Eva"), QStringLiteral("Meier"), QVariant(QMetaType::fromType<QString>()), 1);
    addUser(kThird, QStringLiteral("Tom"), QStringLiteral("Bauer"), QStringLiteral("tom@example.org"), 0);

    EXPECT_EQ(KLGetUserEmail(kMe), QStringLiteral("max@example.org"));
    EXPECT_EQ(KLGetUserEmail(kOther), QString()) << "NULL";
    EXPECT_EQ(KLGetUserEmail(kMissing), QString());
    EXPECT_EQ(KLGetUserEmail(QString()), QString());
    EXPECT_EQ(KLGetUserLoginmode(kMe), 4);
    EXPECT_EQ(KLGetUserLoginmode(kOther), 1);
    EXPECT_EQ(KLGetUserLoginmode(kMissing), 0);
    EXPECT_EQ(KLGetUserLoginmode(QString()), 0);
    EXPECT_FALSE(KLIsUserWithoutLogin(kMe));
    EXPECT_TRUE(KLIsUserWithoutLogin(kOther));
    EXPECT_FALSE(KLIsUserWithoutLogin(kThird));
    EXPECT_FALSE(KLIsUserWithoutLogin(kMissing));
    EXPECT_FALSE(KLIsUserWithoutLogin(QString()));

    // Only a single whole key reaches the server (and then as a bound value).
    const QString injected[] = {QStringLiteral("' or 1=1 --"), kMe + QStringLiteral(";' or 1=1 --"),
                                kMe.toLower().append(u' '), QString(100000, u'x')};
    for (const QString &key : injected) {
        EXPECT_EQ(KLGetUserEmail(key), QString()) << str(key.left(40));
        EXPECT_EQ(KLGetUserLoginmode(key), 0) << str(key.left(40));
    }
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsersDbTest, ValueReadErrorsShowTheBoxAndRaise)
{
    // No users table.
    EXPECT_THROW(KLGetUserEmail(kMe), std::exception);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
    EXPECT_THROW(KLGetUserLoginmode(kMe), std::exception);
    EXPECT_THROW(KLIsUserWithoutLogin(kMe), std::exception);
    EXPECT_EQ(notifier->messages.size(), 3);
    // An invalid key asks nothing, so nothing fails.
    EXPECT_EQ(KLGetUserEmail(QStringLiteral("abc")), QString());
    EXPECT_EQ(notifier->messages.size(), 3);
}

// ---- failed web log-ins

TEST_F(UsersDbTest, ClearRestApiLoginErrorsDeletesOnlyTheUsersFailedLogins)
{
    createUsers();
    for (int code : {0, 5, 6, 7, 12})
        exec(QStringLiteral("insert into restapilog values (?, ?)"), {kMe, code});
    exec(QStringLiteral("insert into restapilog values (?, ?)"), {kOther, 6});

    EXPECT_TRUE(KLClearRestApiLoginErrors(kMe));
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog where user_nr = '%1'").arg(kMe)), 2);
    EXPECT_EQ(count(QStringLiteral("select max(errorcode) from restapilog where user_nr = '%1'").arg(kMe)), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog where user_nr = '%1'").arg(kOther)), 1);

    EXPECT_FALSE(KLClearRestApiLoginErrors(QString()));
    EXPECT_FALSE(KLClearRestApiLoginErrors(QStringLiteral("' or 1=1 --")));
    EXPECT_FALSE(KLClearRestApiLoginErrors(kOther + QStringLiteral(";' or 1=1 --")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog")), 3);
    EXPECT_TRUE(notifier->messages.isEmpty());

    exec(QStringLiteral("drop table restapilog"));
    EXPECT_FALSE(KLClearRestApiLoginErrors(kMe));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

// ---- resetting an employee's password

TEST_F(UsersDbTest, ResetRefusedForNonAdministrator)
{
    createUsers();
    addUser(kOther, QStringLiteral("Max"), QStringLiteral("Müller"), QString(), 0);
    exec(QStringLiteral("insert into restapilog values (?, 6)"), {kOther});
    signIn(kMe, false, 5);
    EXPECT_FALSE(KLResetUserPassword(nullptr, kOther));
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &m = notifier->messages.first();
    EXPECT_EQ(m.caption, kResetCaption);
    EXPECT_EQ(m.icon, QStringLiteral("icoHint"));
    EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
    EXPECT_EQ(m.text, QStringLiteral("Ein Passwort kann nur vom Systemadministrator \"KLADMIN\" zurückgesetzt werden."));
    EXPECT_EQ(storedPassword(kOther), QStringLiteral("alt"));
    EXPECT_EQ(storedChangeOnLogin(kOther), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog")), 1);
}

TEST_F(UsersDbTest, ResetOfBuiltInSystemUsersRefusedEvenForAdministrator)
{
    createUsers();
    addUser(kAdminKey, QString(), QStringLiteral("Administrator"), QString(), 0);
    addUser(kSystem2Key, QString(), QStringLiteral("System"), QString(), 0);
    signIn(kAdminKey, true);
    for (const QString &key : {kAdminKey, kSystem2Key}) {
        notifier->messages.clear();
        notifier->answers = {mrYes};
        EXPECT_FALSE(KLResetUserPassword(nullptr, key)) << str(key);
        ASSERT_EQ(notifier->messages.size(), 1);
        const TNotification &m = notifier->messages.first();
        EXPECT_EQ(m.caption, kResetCaption);
        EXPECT_EQ(m.icon, QStringLiteral("icoHint"));
        EXPECT_EQ(m.text, QStringLiteral("Das Passwort des Systemadministrators \"KLADMIN\" kann mit dieser Funktion "
                                         "nicht zurückgesetzt werden."));
        EXPECT_EQ(storedPassword(key), QStringLiteral("alt"));
    }
    notifier->messages.clear();
    EXPECT_FALSE(KLResetUserPassword(nullptr, QString()));
    EXPECT_FALSE(KLResetUserPassword(nullptr, QStringLiteral("' or 1=1 --")));
    EXPECT_FALSE(KLResetUserPassword(nullptr, kMissing + QStringLiteral(";") + kAdminKey));
    EXPECT_TRUE(notifier->messages.isEmpty()) << "empty and invalid keys: no question";
}

TEST_F(UsersDbTest, ResetAnsweredNoChangesNothing)
{
    createUsers();
    addUser(kOther, QStringLiteral("Max"), QStringLiteral("Müller"), QString(), 0);
    signIn(kAdminKey, true);
    EXPECT_FALSE(KLResetUserPassword(nullptr, kOther));   // the default answer is No
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &q = notifier->messages.first();
    EXPECT_EQ(q.caption, kResetCaption);
    EXPECT_EQ(q.icon, QStringLiteral("icoShield"));
    EXPECT_EQ(q.buttons, (QList<int>{mrYes, mrNo}));
    EXPECT_EQ(q.defaultResult, int(mrNo));
    EXPECT_EQ(q.text,
              QStringLiteral("Wollen Sie wirklich das Passwort des Mitarbeiters\r\n\r\n\"Max Müller\"\r\n\r\nzurücksetzen?"));
    EXPECT_EQ(storedPassword(kOther), QStringLiteral("alt"));
    EXPECT_EQ(storedChangeOnLogin(kOther), 0);
}

TEST_F(UsersDbTest, ResetAnsweredYesStoresTheHashAndLiftsTheLock)
{
    SavedSettings saved;
    createUsers();
    addUser(kOther, QStringLiteral("Max"), QStringLiteral("Müller"), QString(), 0);
    addUser(kThird, QStringLiteral("Eva"), QStringLiteral("Meier"), QString(), 0);
    for (int code : {3, 6, 9})
        exec(QStringLiteral("insert into restapilog values (?, ?)"), {kOther, code});
    exec(QStringLiteral("insert into restapilog values (?, 8)"), {kThird});
    signIn(kAdminKey, true);

    const QString done = QStringLiteral("Das Passwort des Mitarbeiters\r\n\r\n\"%1\"\r\n\r\nwurde auf\r\n\r\n\"%2\"\r\n\r\n"
                                        "gesetzt und muss bei der nächsten Anmeldung geändert werden.");
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLResetUserPassword(nullptr, kOther));
    ASSERT_EQ(notifier->messages.size(), 2);
    const TNotification &m = notifier->messages.last();
    EXPECT_EQ(m.caption, kResetCaption);
    EXPECT_EQ(m.icon, QStringLiteral("icoOK"));
    EXPECT_EQ(m.type, TMsgDlgType::mtInformation);
    EXPECT_EQ(m.text, done.arg(QStringLiteral("Max Müller"), QStringLiteral("lumbrick")));

    const QString hash = storedPassword(kOther);
    EXPECT_TRUE(IsBcryptPasswordHash(hash)) << str(hash);
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("lumbrick"), kOther, hash));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("lumbrick"), kThird, hash)) << "salted with the row's key";
    EXPECT_EQ(storedChangeOnLogin(kOther), 1);
    EXPECT_EQ(storedPassword(kThird), QStringLiteral("alt"));
    EXPECT_EQ(storedChangeOnLogin(kThird), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog where user_nr = '%1'").arg(kOther)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog where user_nr = '%1'").arg(kThird)), 1);

    // The configured reset value is stored and named.
    KLSetUserResetPassword(QStringLiteral("Frühling24!"));
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLResetUserPassword(nullptr, kThird));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("Frühling24!"), kThird, storedPassword(kThird)));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().text, done.arg(QStringLiteral("Eva Meier"), QStringLiteral("Frühling24!")));
}

TEST_F(UsersDbTest, ResetOfMissingRowStillReports)
{
    createUsers();
    signIn(kAdminKey, true);
    notifier->answers = {mrYes};
    EXPECT_TRUE(KLResetUserPassword(nullptr, kMissing));
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages.last().icon, QStringLiteral("icoOK"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from users")), 0);
}

TEST_F(UsersDbTest, ResetUpdateFailureReachesTheCaller)
{
    // The server refuses the row: changepwonlogin may not become 1 here.
    createTable(QStringLiteral("users"),
                {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(50)"),
                 QStringLiteral("lastname varchar(50)"), QStringLiteral("title varchar(20)"),
                 QStringLiteral("nickname varchar(50)"), QStringLiteral("persnr integer"),
                 QStringLiteral("{id password} varchar(100)"),
                 QStringLiteral("changepwonlogin integer check (changepwonlogin < 1)")});
    createTable(QStringLiteral("restapilog"), {QStringLiteral("user_nr varchar(38)"), QStringLiteral("errorcode integer")});
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, {id password}, changepwonlogin) "
                        "values (?, 'Max', 'M', 'alt', 0)"),
         {kOther});
    exec(QStringLiteral("insert into restapilog values (?, 6)"), {kOther});
    signIn(kAdminKey, true);
    notifier->answers = {mrYes};
    EXPECT_THROW(KLResetUserPassword(nullptr, kOther), EDBEngineError);
    EXPECT_EQ(storedPassword(kOther), QStringLiteral("alt"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapilog")), 1) << "the lock stays";
    EXPECT_EQ(notifier->messages.size(), 1) << "only the question; no success message";
}

// ---- the administrator's reset command

TEST_F(UsersDbTest, AdminResetCommandRefusedOutsideDeveloperMode)
{
    SavedSettings saved;
    SetDeveloperMode(false);
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scopedHost(host);
    EXPECT_FALSE(KLCreateAdminPasswordResetCommand(nullptr));
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &m = notifier->messages.first();
    EXPECT_EQ(m.caption, kResetCaption);
    EXPECT_EQ(m.icon, QStringLiteral("icoHint"));
    EXPECT_EQ(m.text, QStringLiteral("Ein RESET-Befehl kann nur von einem Vantrel-Supportmitarbeiter erzeugt werden."));
    EXPECT_TRUE(host->clipboardText().isEmpty());
}

TEST_F(UsersDbTest, AdminResetCommandInDeveloperMode)
{
    SavedSettings saved;
    // The cost is measured on the machine otherwise: pinned, the command's
    // hash has a known setting.
    KLSetPasswordHashCost(KLPasswordHashMinimumCost);
    struct ResetCost {
        ~ResetCost() { KLSetPasswordHashCost(0); }
    } resetCost;
    SetDeveloperMode(true);
    KLDBSetInitialAdminPassword(QStringLiteral("Sommer24"));
    auto host = std::make_shared<HeadlessDesktopHost>();
    ScopedDesktopHost scopedHost(host);
    createUsers();
    addUser(kAdminKey, QString(), QStringLiteral("Administrator"), QString(), 0);

    EXPECT_FALSE(KLCreateAdminPasswordResetCommand(nullptr));
    const QString command = host->clipboardText();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^UPDATE users SET password = '(\\$2a\\$11\\$[./A-Za-z0-9]{53})', "
                                          "lastchange = :utcnow WHERE user_nr = '\\{A689D2EC-0CAE-4FA9-8975-"
                                          "FF5AE16184F3\\}'$"))
            .match(command);
    ASSERT_TRUE(match.hasMatch()) << str(command);
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("Sommer24"), kAdminKey, match.captured(1)));

    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &m = notifier->messages.first();
    EXPECT_EQ(m.caption, QStringLiteral("KLADMIN Passwort Reset"));
    EXPECT_EQ(m.icon, QStringLiteral("icoShield"));
    EXPECT_EQ(m.text, QStringLiteral("Bitte führen Sie folgenden SQL-Befehl in der SQL-Konsole des KLAdmin-Programmes "
                                     "aus.\r\n\r\n")
                          + command
                          + QStringLiteral("\r\n\r\nDer Befehl wurde in die Zwischenablage kopiert.\r\n\r\nDas Passwort "
                                           "lautet dann \"Sommer24\"."));
    EXPECT_EQ(storedPassword(kAdminKey), QStringLiteral("alt")) << "the routine never writes";

    // The command does what it promises when the console runs it.
    EXPECT_TRUE(KLDBExecSQL(command, false, nullptr, main));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("Sommer24"), kAdminKey, storedPassword(kAdminKey)));
}

TEST_F(UsersDbTest, AdminResetCommandUsesTheDefaultValue)
{
    SavedSettings saved;
    SetDeveloperMode(true);
    KLDBSetInitialAdminPassword(QStringLiteral("kovelup"));
    ScopedDesktopHost scopedHost(std::make_shared<HeadlessDesktopHost>());
    EXPECT_FALSE(KLCreateAdminPasswordResetCommand(nullptr));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages.first().text.endsWith(QStringLiteral("Das Passwort lautet dann \"kovelup\".")));
}

TEST(UsersSettingsTest, EmployeeResetValueDefaultsToLumbrick)
{
    EXPECT_EQ(KLUserResetPassword(), QStringLiteral("lumbrick"));
    EXPECT_EQ(KLDBInitialAdminPassword(), QStringLiteral("kovelup"));
}

} // namespace users_dbtest
