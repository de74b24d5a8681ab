// User names and workgroup texts on every test server: names of one or more
// keys, the row lookup of the name cache, rights-group and workgroup names and
// the texts naming a user's workgroups.

#include "usernames.h"

#include "funcsdb_testtext.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace usernames_dbtest {

// The signed-in user: the fixture puts this key into the current-user record, and it is the user
// meant when a workgroup function gets an empty key.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kMax = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kAnna = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
// A well-formed key without a users or workgroups row. It also stands as deputy in some workgroups
// where the deputy does not matter.
const QString kMissing = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");
const QString kTechnik = QStringLiteral("{11A2B3C4-D5E6-4F70-8192-A3B4C5D6E7F8}");
const QString kVertrieb = QStringLiteral("{22B3C4D5-E6F7-4081-92A3-B4C5D6E7F809}");
const QString kEinkauf = QStringLiteral("{33C4D5E6-F708-4192-A3B4-C5D6E7F8091A}");
const QString kAlt = QStringLiteral("{44D5E6F7-0819-42A3-B4C5-D6E7F8091A2B}");
const QString kLager = QStringLiteral("{55E6F708-192A-43B4-C5D6-E7F8091A2B3C}");

using kl::test::str;

// Sunday 10 March 2024, 12:00 UTC; signed in as kMe ("Ich Selbst").
class UsernamesDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // Without a database there is nothing to sign in to, so the rest of the setup is left out.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The date decides which deputies count as active: a range that ended on 1 March is over
        // by now.
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)));
        // The name and main workgroup are set here as well as in the users row, so the tests can
        // tell which of the two sources a function used.
        TKLCurrentUser u;
        u.userNr = kMe;
        u.mainWorkgroupNr = kTechnik;
        u.displayName = QStringLiteral("Ich Selbst");
        KLSetCurrentUser(u);
    }
    void TearDown() override
    {
        clock.reset();
        MainDbTest::TearDown();
    }

    void createUsers()
    {
        // Separate from SetUp because one test needs the table to be missing.
        createTable(QStringLiteral("users"),
                    {"user_nr varchar(38)", "firstname varchar(60)", "lastname varchar(60)", "title varchar(20)",
                     "nickname varchar(40)", "persnr integer", "mainworkgroup_nr varchar(38)", "storniert DT"});
        // Has a title and a personnel number but no nickname, so the full name with its options
        // can be seen.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, title, persnr) values (?, ?, ?, ?, ?)"),
             {kMax, QStringLiteral("Max"), QStringLiteral("Müller"), QStringLiteral("Dr."), 17});
        // Has a nickname beside the full name, which shows when the nickname is used and when it
        // is switched off.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, title, nickname, persnr) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {kAnna, QStringLiteral("Anna"), QStringLiteral("Schmidt"), QString(), QStringLiteral("Anni"), 4});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, mainworkgroup_nr) values (?, ?, ?, ?)"),
             {kMe, QStringLiteral("Ich"), QStringLiteral("Selbst"), kTechnik});
    }

    // Technik (led by me), Vertrieb (deputy, switched on, no dates), Einkauf
    // (deputy whose range ended), Alt (membership cancelled), Lager (not a member).
    void createWorkgroups()
    {
        createTable(QStringLiteral("workgroups"),
                    {"workgroup_nr varchar(38)", "groupname varchar(80)", "incharge_nr varchar(38)",
                     "secondincharge_nr varchar(38)", "secondinchargeactive integer",
                     "date_secondinchargeactive_from DT", "date_secondinchargeactive_till DT", "storniert DT"});
        createTable(QStringLiteral("workgroupusers"),
                    {"workgroup_nr varchar(38)", "user_nr varchar(38)", "storniert DT"});
        // The date columns and storniert are left out and stay NULL, which for a deputy means no
        // limit in time.
        const QString insertGroup = QStringLiteral(
            "insert into workgroups (workgroup_nr, groupname, incharge_nr, secondincharge_nr, secondinchargeactive) "
            "values (?, ?, ?, ?, ?)");
        exec(insertGroup, {kTechnik, QStringLiteral("Technik"), kMe, kMissing, 0});
        // kMe is the deputy and the switch is 1, so this group counts as led by kMe although kMax
        // is in charge.
        exec(insertGroup, {kVertrieb, QStringLiteral("Vertrieb"), kMax, kMe, 1});
        exec(insertGroup, {kEinkauf, QStringLiteral("Einkauf"), kMax, kMe, 1});
        // Ends the deputyship before the fixed date of 10 March, while the switch itself stays at
        // 1.
        exec(QStringLiteral("update workgroups set date_secondinchargeactive_till = ? where workgroup_nr = ?"),
             {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), kEinkauf});
        exec(insertGroup, {kAlt, QStringLiteral("Alt"), kMe, kMissing, 0});
        // kMe is in charge here but gets no workgroupusers row, which shows that leading a group
        // does not make one a member.
        exec(insertGroup, {kLager, QStringLiteral("Lager"), kMe, kMissing, 0});
        const QString insertMember =
            QStringLiteral("insert into workgroupusers (workgroup_nr, user_nr) values (?, ?)");
        for (const QString &g : {kTechnik, kVertrieb, kEinkauf, kAlt})
            exec(insertMember, {g, kMe});
        // Filtering by group is enough, since kMe is the one member of kAlt.
        exec(QStringLiteral("update workgroupusers set storniert = ? where workgroup_nr = ?"),
             {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), kAlt});
        // Inserted after the cancelling update; kMax is in charge of two groups but a member of
        // this one alone.
        exec(insertMember, {kVertrieb, kMax});
    }

    void workgroupMode(TKLWorkgroupMode mode)
    {
        // Sets the module switch together with the mode, so a test turns the workgroup functions
        // on with a single call.
        KLSysConfiguration()->ModuleActiveWorkgroups = true;
        KLSysConfiguration()->WorkgroupMode = mode;
    }

    std::unique_ptr<ScopedClock> clock;
};

TEST_F(UsernamesDbTest, UsernameOfTwoKeys)
{
    createUsers();
    // Keys are separated by semicolons, names by commas. Anna appears with her nickname because
    // the last parameter is on by default.
    EXPECT_EQ(KLGetUsername(kMax + u';' + kAnna), QStringLiteral("Dr. Max Müller,Anni"));
    EXPECT_EQ(KLGetUsername(kMax + u';' + kAnna, false, false, false), QStringLiteral("Dr. Max Müller,Anna Schmidt"));
    // The second argument adds the personnel number in brackets; in the next call the third one
    // shortens first names to an initial.
    EXPECT_EQ(KLGetUsername(kMax + u';' + kAnna, true, false, false),
              QStringLiteral("Dr. Max Müller [17],Anna Schmidt [4]"));
    EXPECT_EQ(KLGetUsername(kMax + u';' + kAnna, false, true, false), QStringLiteral("Dr. M. Müller,A. Schmidt"));
    EXPECT_EQ(KLGetUsername(kMax + u';' + kMissing + u';' + kAnna), QStringLiteral("Dr. Max Müller,,Anni"))
        << "a key without a row adds an empty name";
    EXPECT_EQ(KLGetUsername(kMe + u';' + kMax), QStringLiteral("Ich Selbst,Dr. Max Müller"))
        << "the current user's display name without a query";
    // A malformed key makes the whole result empty, even though kMax is valid. A well-formed key
    // without a row costs just its own name, as shown above.
    EXPECT_EQ(KLGetUsername(QStringLiteral("nix;") + kMax), QString());
    // createUsers adds no row under this constant, so the name does not come from the table.
    EXPECT_EQ(KLGetUsername(QString::fromUtf16(KLAdminUserNr)), QStringLiteral("KLADMIN"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsernamesDbTest, InvalidKeyGivesEmptyWithoutQuery)
{
    // There are no tables: any query would fail and show the error box.
    EXPECT_EQ(KLGetUsername(QStringLiteral("{bad}")), QString());
    EXPECT_EQ(KLGetUsername(QStringLiteral("x' or '1'='1")), QString());
    // A key has 38 characters including its braces, so this one lacks just the closing brace.
    EXPECT_EQ(KLGetUsername(kMax.left(37)), QString());
    EXPECT_EQ(KLGetUsernameCached(QStringLiteral("{bad}")), QString());
    EXPECT_EQ(KLGetUsergroupname(kMax + QStringLiteral("';--")), QString());
    // With the mode off KLGetWorkgroupname returns an empty text anyway, and the check of its key
    // would prove nothing.
    workgroupMode(klwmMultiWorkgroup);
    EXPECT_EQ(KLGetWorkgroupname(QStringLiteral("abc")), QString());
    EXPECT_EQ(KLGetUserWorkgroupsText(QStringLiteral("abc")), QString());
    EXPECT_TRUE(notifier->messages.isEmpty());

    // A valid key does query: the missing table shows the box and raises.
    EXPECT_ANY_THROW(KLGetUsername(kMax));
    // Shows that a query here does leave a message, which gives the empty list checked before its
    // meaning.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(UsernamesDbTest, CachedNameAndNameFromDataset)
{
    createUsers();
    EXPECT_EQ(KLGetUsernameCached(kMax), QStringLiteral("Dr. Max Müller"));
    EXPECT_EQ(KLGetUsernameCached(kMax, false, true), QStringLiteral("Dr. Max Müller [17]"));
    // Short first name and last name first combined: the title stays in front and the initial
    // moves behind the comma.
    EXPECT_EQ(KLGetUsernameCached(kMax, true, false, true), QStringLiteral("Dr. Müller, M."));
    EXPECT_EQ(KLGetUsernameCached(kAnna), QStringLiteral("Anni"));
    // A key that is still unknown after loading gives an empty name and no error.
    EXPECT_EQ(KLGetUsernameCached(kMissing), QString());

    // A dataset without the first-name field takes the name by its key.
    auto q = KLDBOpenSQL(QStringLiteral("select user_nr from users where persnr = 17"));
    ASSERT_FALSE(q->Eof());
    // The dataset holds just user_nr, yet title, names and number appear, so they were looked up
    // by that key.
    EXPECT_EQ(KLBuildUsernameFromDataset(*q, true, false), QStringLiteral("Dr. Max Müller [17]"));
    // Other field names.
    auto q2 = KLDBOpenSQL(QStringLiteral(
        "select user_nr as uid, firstname as fn, lastname as ln, persnr as pn from users where persnr = 17"));
    ASSERT_FALSE(q2->Eof());
    // The fields "t" and "n" do not exist in this dataset. They count as empty, so the "Dr." is
    // missing although the users row has it.
    EXPECT_EQ(KLBuildUsernameFromDataset(*q2, true, true, QStringLiteral("uid"), QStringLiteral("fn"),
                                         QStringLiteral("ln"), QStringLiteral("t"), QStringLiteral("n"),
                                         QStringLiteral("pn")),
              QStringLiteral("M. Müller [17]"));
}

TEST_F(UsernamesDbTest, UsergroupnameIsTrimmed)
{
    createTable(QStringLiteral("usergroups"), {"usergroup_nr varchar(38)", "groupname varchar(80)"});
    // The stored name has spaces on both sides, and both must be gone in the result.
    exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, ?)"),
         {kVertrieb, QStringLiteral("  Vertrieb  ")});
    EXPECT_EQ(KLGetUsergroupname(kVertrieb), QStringLiteral("Vertrieb"));
    EXPECT_EQ(KLGetUsergroupname(kTechnik), QString());
}

TEST_F(UsernamesDbTest, WorkgroupnameOnlyInWorkgroupMode)
{
    createWorkgroups();
    // The group exists in the table, so the empty name comes from the mode alone.
    EXPECT_EQ(KLGetWorkgroupname(kTechnik), QString()) << "workgroup mode off";
    workgroupMode(klwmMultiWorkgroup);
    EXPECT_EQ(KLGetWorkgroupname(kTechnik), QStringLiteral("Technik"));
    EXPECT_EQ(KLGetWorkgroupname(kMissing), QString());
    EXPECT_EQ(KLGetWorkgroupname(QString()), QString());
    // Single-user operation overrides the workgroup mode that is still set.
    KLSetSingleUser(true);
    EXPECT_EQ(KLGetWorkgroupname(kTechnik), QString());
}

TEST_F(UsernamesDbTest, UserWorkgroupsTextSeveralGroups)
{
    createUsers();
    createWorkgroups();
    workgroupMode(klwmMultiWorkgroup);
    // Sorted by name and not in the order of insertion. Alt is missing because the membership is
    // cancelled, Lager because there is none.
    EXPECT_EQ(KLGetUserWorkgroupsText(), QStringLiteral("Einkauf,Technik,Vertrieb"));
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), false, false, false, true), QStringLiteral("[Einkauf,Technik,Vertrieb]"));

    // One group per line, each with a bullet and separated by a bare carriage return. The
    // arguments also ask for shortening and brackets, which this form ignores.
    const QString multi = KLGetUserWorkgroupsText(QString(), true, true, false, true);
    EXPECT_EQ(multi, QStringLiteral("· Einkauf\r· Technik\r· Vertrieb")) << "no shortening or brackets on lines";
    EXPECT_FALSE(multi.contains(QStringLiteral("\r\n")));

    // Lead only: Technik (in charge) and Vertrieb (deputy switched on, no
    // dates); Einkauf's deputyship ended on 1 March.
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), false, false, true), QStringLiteral("Technik,Vertrieb"));

    // Another user's groups.
    EXPECT_EQ(KLGetUserWorkgroupsText(kMax), QStringLiteral("Vertrieb"));
    // Without a group the result is a fixed text instead of an empty one, and the multi-line form
    // adds no bullet to it.
    EXPECT_EQ(KLGetUserWorkgroupsText(kAnna), QStringLiteral("Keine Arbeitsgruppe"));
    EXPECT_EQ(KLGetUserWorkgroupsText(kAnna, false, true), QStringLiteral("Keine Arbeitsgruppe"));

    // Appends one space and the groups of the signed-in user in brackets.
    EXPECT_EQ(KLAppendUserWorkgroups(QStringLiteral("Projekte")), QStringLiteral("Projekte [Einkauf,Technik,Vertrieb]"));

    // Shortened to 40 characters.
    exec(QStringLiteral("update workgroups set groupname = ? where workgroup_nr = ?"),
         {QStringLiteral("Technik und Entwicklung Standort Nord"), kTechnik});
    // The full text has 54 characters: 7 + 1 + 37 + 1 + 8. It is cut to 37 characters plus three
    // dots, which makes 40; the brackets come on top, so the result has 42.
    const QString shortened = KLGetUserWorkgroupsText(QString(), true, false, false, true);
    EXPECT_EQ(shortened, QStringLiteral("[Einkauf,Technik und Entwicklung Stand...]")) << str(shortened);
    // The second argument switches the shortening off, and the full length comes back.
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), false).size(), 54);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsernamesDbTest, UserWorkgroupsTextMainWorkgroup)
{
    createUsers();
    createWorkgroups();
    workgroupMode(klwmSingleworkgroup);
    // In this mode the text names the main workgroup alone, although kMe is a member of three
    // groups.
    EXPECT_EQ(KLGetUserWorkgroupsText(), QStringLiteral("Technik"));
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), false, true), QStringLiteral("· Technik"));
    EXPECT_EQ(KLAppendUserWorkgroups(QStringLiteral("Kunden")), QStringLiteral("Kunden [Technik]"));
    // The log-in values, not the row, name the main workgroup.
    TKLCurrentUser u = KLCurrentUser();
    // Well-formed but without a workgroups row, while the users row of kMe still names kTechnik. A
    // function that read the row would answer "Technik".
    u.mainWorkgroupNr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    // u is a copy, so the changed key takes effect only when the record is set again.
    KLSetCurrentUser(u);
    EXPECT_EQ(KLGetUserWorkgroupsText(), QStringLiteral("Keine Arbeitsgruppe"));
    // The fixed text stays without a bullet here too, as it does with several groups.
    EXPECT_EQ(KLGetUserWorkgroupsText(QString(), false, true), QStringLiteral("Keine Arbeitsgruppe"));
}

} // namespace usernames_dbtest
