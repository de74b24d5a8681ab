// The rights routines that read the database, on every test server: the
// readable rights list of a user, filling the rights cache at log-in, and the
// work-time availability from the user's access mode.

#include "rights.h"

#include "funcsdb_testtext.h"
#include "kl_testmaindb.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kl;

namespace rights_dbtest {

// Builds a small rights catalogue with users, groups, grants and memberships, then checks what the
// rights routines make of it. The fixture signs in kMe; a test that needs tables calls
// createRightsTables() first, since one test relies on their absence. KLGetRightsText turns the
// rows into a readable list, while KLReadUserRights fills a cache from which KLHasRight and the
// other checks answer. Work-time and project-time access are flags kept outside the fixture, so
// the tests set them to the opposite value before the call that should decide them.
const QString kMe = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");
const QString kMax = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kNobody = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
// The one group in which kMax has a valid membership; nearly all the grants hang on it.
const QString kVertrieb = QStringLiteral("{22B3C4D5-E6F7-4081-92A3-B4C5D6E7F809}");
// The membership of kMax in this group is cancelled, so its grant must not reach him. Asked for by
// key, the group still lists that grant.
const QString kAltGruppe = QStringLiteral("{33C4D5E6-F708-4192-A3B4-C5D6E7F8091A}");
// No grants are ever inserted for this group. Its members get their rights from the catalogue
// because of the key itself.
const QString kAllRights = QStringLiteral("{D57E371C-56A4-4EA4-8C6F-069A0C94F217}");

const QString kKundeAnlegen = QStringLiteral("{A894C07D-2741-4709-9FBE-A256DFC8F11E}");
// Never granted to a group. KLHasRight still has to allow it to whoever holds kKundeAnlegen, a
// link that is in none of the tables, so these keys cannot be swapped for arbitrary ones.
const QString kKundeBearbeiten = QStringLiteral("{5FF26B89-8EB9-4C30-BB62-4F83A2D18EB7}");
const QString kKundenAnzeigen = QStringLiteral("{8E8B55ED-2E21-4C03-923D-ADF737765737}");
const QString kProjektAnzeigen = QStringLiteral("{2DCD7453-58BA-4440-83E8-3CA08B366BBE}");
const QString kUeberstundenregelung = QStringLiteral("{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}");
const QString kUrlaubskonto = QStringLiteral("{B99C468E-EB79-4890-9649-CC7C3083B5E8}");
// Left out of what all-rights members receive; it takes a grant of its own.
const QString kAnonymisieren = QStringLiteral("{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}");
// The right itself is cancelled although its grant is valid. The next key is the reverse case, a
// valid right with a cancelled grant.
const QString kCancelledRight = QStringLiteral("{6E95D8DA-B810-400A-9051-8E265EF7A921}");
const QString kCancelledGrant = QStringLiteral("{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}");
const QString kOldGroupRight = QStringLiteral("{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}");
// Belongs in the cache but not in the readable list, not even for an all-rights member.
const QString kTemplateRight = QStringLiteral("{0829749C-6F49-42D7-A422-3DF3235BD528}");
// Has the same name as kKundenAnzeigen but sits in another rights group. The readable list shows
// the name once, under "Kunden", while the cache keeps both keys.
const QString kSameName = QStringLiteral("{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}");

const QString kRule = QStringLiteral("==================================");

using kl::test::str;

// The rights tables: a catalogue, the group Vertrieb with its grants, a
// cancelled membership in an old group; signed in as kMe.
class RightsDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that method, so it has to
        // be checked here before anything touches the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLFuncsInitialize();
        TKLCurrentUser u;
        u.userNr = kMe;
        u.displayName = QStringLiteral("Ich Selbst");
        KLSetCurrentUser(u);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so the base class takes down the database last.
        // GoogleTest also calls TearDown when SetUp was skipped or failed.
        KLClearCurrentUser();
        KLFuncsFinalize();
        MainDbTest::TearDown();
    }

    // The insert leaves storniert null, which marks a valid row; cancelling is a second statement
    // that sets the time stamp. grant() and member() work the same way.
    void addRight(const QString &key, const QString &name, int group, bool cancelled = false)
    {
        exec(QStringLiteral("insert into rights (right_nr, rightname, rightsgroup) values (?, ?, ?)"), {key, name, group});
        if (cancelled)
            exec(QStringLiteral("update rights set storniert = ? where right_nr = ?"), {stamp(), key});
    }
    // Takes the group first and then the right. The cancelling update matches both keys, so other
    // grants of the group stay valid.
    void grant(const QString &group, const QString &right, bool cancelled = false)
    {
        exec(QStringLiteral("insert into usergrouprights (usergroup_nr, right_nr) values (?, ?)"), {group, right});
        if (cancelled)
            exec(QStringLiteral("update usergrouprights set storniert = ? where usergroup_nr = ? and right_nr = ?"),
                 {stamp(), group, right});
    }
    // Takes the user first and then the group; swapped arguments would compile, since both are
    // plain strings.
    void member(const QString &user, const QString &group, bool cancelled = false)
    {
        exec(QStringLiteral("insert into userusergroups (user_nr, usergroup_nr) values (?, ?)"), {user, group});
        if (cancelled)
            exec(QStringLiteral("update userusergroups set storniert = ? where user_nr = ? and usergroup_nr = ?"),
                 {stamp(), user, group});
    }
    // A fixed past date keeps the test data independent of the clock.
    static QDateTime stamp() { return QDateTime(QDate(2024, 1, 1), QTime(0, 0)); }

    // Must run before any call that is meant to reach the tables. The key columns hold 38
    // characters, exactly the length of a key with its braces.
    void createRightsTables()
    {
        createTable(QStringLiteral("rights"),
                    {"right_nr varchar(38)", "rightname varchar(160)", "rightsgroup integer", "storniert DT"});
        createTable(QStringLiteral("usergrouprights"),
                    {"usergroup_nr varchar(38)", "right_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("userusergroups"),
                    {"user_nr varchar(38)", "usergroup_nr varchar(38)", "storniert DT"});
        createTable(QStringLiteral("usergroups"), {"usergroup_nr varchar(38)", "groupname varchar(80)"});
        createTable(QStringLiteral("users"),
                    {"user_nr varchar(38)", "firstname varchar(60)", "lastname varchar(60)", "title varchar(20)",
                     "nickname varchar(40)", "persnr integer", "accessmode integer", "storniert DT"});
        // Blanks around the name and mixed case are deliberate: the list header has to show
        // "VERTRIEB SÜD". kAltGruppe gets no row here, so its name stays empty.
        exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, ?)"),
             {kVertrieb, QStringLiteral(" Vertrieb Süd ")});
        // Only kMax gets a row with a name. kNobody has none, which is why his header line ends
        // after "Mitarbeiter: ".
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr) values (?, ?, ?, ?)"),
             {kMax, QStringLiteral("Max"), QStringLiteral("Müller"), 17});

        // The number is the rights group, which decides the heading in the list: 10 becomes
        // "Kunden", 4 "Projekte" and 35 "Firmenstruktur".
        addRight(kKundeAnlegen, QStringLiteral("Kunde anlegen"), 10);
        addRight(kKundeBearbeiten, QStringLiteral("Kunde bearbeiten"), 10);
        addRight(kKundenAnzeigen, QStringLiteral("Kunden anzeigen"), 10);
        addRight(kProjektAnzeigen, QStringLiteral("Projekt anzeigen"), 4);
        addRight(kUeberstundenregelung, QStringLiteral("Überstundenregelung ansehen"), 33);
        addRight(kUrlaubskonto, QStringLiteral("Urlaubskonto ansehen"), 36);
        addRight(kAnonymisieren, QStringLiteral("Mitarbeiter anonymisieren"), 1);
        addRight(kCancelledRight, QStringLiteral("Beschäftigung ansehen"), 30, true);
        addRight(kCancelledGrant, QStringLiteral("Pausenregelung ansehen"), 32);
        addRight(kOldGroupRight, QStringLiteral("Abteilung ansehen"), 35);
        addRight(kTemplateRight, QStringLiteral("Druckvorlage"), 2);
        addRight(kSameName, QStringLiteral("Kunden anzeigen"), 35);
        // A catalogue row whose key is not well formed. It is granted to kVertrieb further down
        // and still must appear neither in the list nor in the cache.
        addRight(QStringLiteral("kaputt"), QStringLiteral("Kaputter Schlüssel"), 8);

        // Eight valid grants, among them one for the cancelled right, so that the state of the
        // right is tested apart from the state of the grant.
        for (const QString &r : {kKundeAnlegen, kKundenAnzeigen, kProjektAnzeigen, kUeberstundenregelung,
                                 kUrlaubskonto, kCancelledRight, kTemplateRight, kSameName})
            grant(kVertrieb, r);
        grant(kVertrieb, QStringLiteral("kaputt"));
        grant(kVertrieb, kCancelledGrant, true);
        grant(kAltGruppe, kOldGroupRight);
        member(kMax, kVertrieb);
        // Without the cancellation "Abteilung ansehen" would show up for kMax.
        member(kMax, kAltGruppe, true);
    }
};

// The block of one rights group.
QString block(const QString &caption, const QStringList &names)
{
    QStringList lines;
    for (const QString &n : names)
        lines << QStringLiteral("  - ") + n;
    // The names are joined, not terminated, so a block ends without a line break and blocks() can
    // add the spacing.
    return caption + QStringLiteral("\r\n") + kRule + QStringLiteral("\r\n") + lines.join(QStringLiteral("\r\n"));
}

// Two line breaks give exactly one empty line between rights groups, and nothing after the last
// one.
QString blocks(const QStringList &parts)
{
    return parts.join(QStringLiteral("\r\n\r\n"));
}

TEST_F(RightsDbTest, RightsTextOfTheUsersGroups)
{
    createRightsTables();
    // The groups are ordered by heading and not by number, otherwise "Projekte" (4) would come
    // before "Kunden" (10). "Überstundenregelungen" sorts like a U and so stands before
    // "Urlaubskonto".
    const QString expected = blocks({
        block(QStringLiteral("Kunden"), {QStringLiteral("Kunde anlegen"), QStringLiteral("Kunden anzeigen")}),
        block(QStringLiteral("Projekte"), {QStringLiteral("Projekt anzeigen")}),
        block(QStringLiteral("Überstundenregelungen"), {QStringLiteral("Überstundenregelung ansehen")}),
        block(QStringLiteral("Urlaubskonto"), {QStringLiteral("Urlaubskonto ansehen")}),
    });
    const QString text = KLGetRightsText(kMax);
    EXPECT_EQ(text, expected) << str(text);

    // The second argument puts a header in front; the list below it must stay the same.
    const QString withHeader = KLGetRightsText(kMax, true);
    EXPECT_EQ(withHeader, kRule + QStringLiteral("\r\nMitarbeiter: Max Müller\r\n") + kRule
                              + QStringLiteral("\r\n\r\n") + expected)
        << str(withHeader);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(RightsDbTest, RightsTextOfOneGroup)
{
    createRightsTables();
    // The group's grants, whatever the user's memberships.
    const QString text = KLGetRightsText(kNobody, true, kAltGruppe);
    // Neither kNobody nor kAltGruppe has a row with a name. Both header lines are still written,
    // with empty values, and the grant is found by the group key alone.
    EXPECT_EQ(text, kRule + QStringLiteral("\r\nMitarbeiter: \r\nRechtegruppe: \r\n") + kRule
                        + QStringLiteral("\r\n\r\n") + block(QStringLiteral("Firmenstruktur"), {QStringLiteral("Abteilung ansehen")}))
        << str(text);
    const QString vertrieb = KLGetRightsText(kMax, true, kVertrieb);
    // Here both names exist; only the start is compared because the list itself is covered above.
    EXPECT_TRUE(vertrieb.startsWith(kRule + QStringLiteral("\r\nMitarbeiter: Max Müller\r\nRechtegruppe: VERTRIEB SÜD\r\n")))
        << str(vertrieb);
    // The none key and the empty text mean all of the user's groups.
    EXPECT_EQ(KLGetRightsText(kMax, false, QStringLiteral("{11111111-1111-1111-1111-111111111111}")),
              KLGetRightsText(kMax));
}

TEST_F(RightsDbTest, RightsTextOfAnAllRightsMember)
{
    createRightsTables();
    // This membership is all that kMe has, so each right in the expected text comes from the
    // catalogue.
    member(kMe, kAllRights);
    // Eight of the 13 catalogue rows appear. Missing are anonymizing, the cancelled right, the
    // template right, the second "Kunden anzeigen" and the row with the malformed key. The right
    // whose grant was cancelled is included, because grants play no part here.
    const QString expected = blocks({
        block(QStringLiteral("Firmenstruktur"), {QStringLiteral("Abteilung ansehen")}),
        block(QStringLiteral("Kunden"), {QStringLiteral("Kunde anlegen"), QStringLiteral("Kunde bearbeiten"),
                                         QStringLiteral("Kunden anzeigen")}),
        block(QStringLiteral("Pausenregelungen"), {QStringLiteral("Pausenregelung ansehen")}),
        block(QStringLiteral("Projekte"), {QStringLiteral("Projekt anzeigen")}),
        block(QStringLiteral("Überstundenregelungen"), {QStringLiteral("Überstundenregelung ansehen")}),
        block(QStringLiteral("Urlaubskonto"), {QStringLiteral("Urlaubskonto ansehen")}),
    });
    // Empty user key: the current user.
    const QString text = KLGetRightsText();
    EXPECT_EQ(text, expected) << str(text);
    EXPECT_FALSE(text.contains(QStringLiteral("anonymisieren")));
    // Naming the all-rights group directly gives the same list as being a member of it.
    EXPECT_EQ(KLGetRightsText(kMe, false, kAllRights), expected);
}

TEST_F(RightsDbTest, RightsTextWithoutRights)
{
    createRightsTables();
    // A valid key without rights gives this placeholder, whereas an invalid key gives an empty
    // text, so a caller can tell the two apart.
    EXPECT_EQ(KLGetRightsText(kNobody), QStringLiteral("< keine Rechte zugewiesen >"));
    EXPECT_EQ(KLGetRightsText(kNobody, true), kRule + QStringLiteral("\r\nMitarbeiter: \r\n") + kRule
                                                  + QStringLiteral("\r\n\r\n< keine Rechte zugewiesen >"));
}

TEST_F(RightsDbTest, RightsTextOfInvalidKeysQueriesNothing)
{
    // No tables: a query would raise.
    KLClearCurrentUser();
    // The empty key stands for the signed-in user, and SetUp had signed one in, so he has to be
    // cleared first.
    EXPECT_EQ(KLGetRightsText(), QString()) << "nobody signed in";
    EXPECT_EQ(KLGetRightsText(QStringLiteral("x' or '1'='1")), QString());
    // The user key is valid here; a malformed group key alone is enough to stop before the query.
    EXPECT_EQ(KLGetRightsText(kMax, false, QStringLiteral("{kaputt}")), QString());
    EXPECT_TRUE(notifier->messages.isEmpty());
    // A database error reaches the caller after the box.
    EXPECT_ANY_THROW(KLGetRightsText(kMax));
    // Has to be fatal, since first() on an empty list is not allowed.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(RightsDbTest, ReadUserRightsFillsTheCache)
{
    createRightsTables();
    ASSERT_TRUE(KLReadUserRights(kMax));
    EXPECT_TRUE(KLUserRightsLoaded());
    // Seven keys remain of the eight valid grants, because the cancelled right drops out. Unlike
    // the readable list, the cache holds the template right and both rights named "Kunden
    // anzeigen".
    const QSet<QString> expected{kKundeAnlegen,         kKundenAnzeigen, kProjektAnzeigen,
                                 kUeberstundenregelung, kUrlaubskonto,   kTemplateRight,
                                 kSameName};
    const QList<QString> keys = KLUserRights().keys();
    // Compared as a set, so the order in which the cache returns its keys does not matter.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()), expected);
    // The rights check answers from it (kMe is signed in; the cache decides).
    KLSetProjecttimeAvailable(true);
    // With both module flags on, the answers below depend on the cached rights.
    KLSetWorktimeAvailableFlag(true);
    // The key is not in the set compared above, so the answer has to come from the link to
    // kKundeAnlegen.
    EXPECT_TRUE(KLHasRight(kKundeBearbeiten)) << "implied by Kunde anlegen";
    EXPECT_FALSE(KLHasRight(kOldGroupRight)) << "membership cancelled";
    EXPECT_FALSE(KLHasRight(kCancelledGrant));

    // Empty key: the current user, who has no groups: loaded, but empty.
    ASSERT_TRUE(KLReadUserRights());
    // A successful read may leave the cache empty. That differs from an unloaded cache, which is
    // what an invalid key or a database error leaves behind.
    EXPECT_TRUE(KLUserRights().isEmpty());
    EXPECT_FALSE(KLHasRight(kKundenAnzeigen));

    // A member of the all-rights group gets the catalogue without anonymizing.
    member(kMe, kAllRights);
    // The second argument is given explicitly here; the other calls leave it out.
    ASSERT_TRUE(KLReadUserRights(QString(), main));
    // 13 catalogue rows less anonymizing, the cancelled right and the malformed key make 10. The
    // template right and both equal names count.
    EXPECT_EQ(KLUserRights().size(), 10);
    EXPECT_TRUE(KLUserRightsContains(kCancelledGrant));
    EXPECT_FALSE(KLUserRightsContains(kAnonymisieren));
    EXPECT_FALSE(KLUserRightsContains(kCancelledRight));
    EXPECT_FALSE(KLUserRightsContains(QStringLiteral("kaputt")));
    EXPECT_FALSE(KLAnonymizeEmployees()) << "all rights never include anonymizing";
    // Anonymizing follows its own grant.
    grant(kVertrieb, kAnonymisieren);
    // The new grant is only a table row until the rights are read again. kMax receives it through
    // kVertrieb.
    ASSERT_TRUE(KLReadUserRights(kMax));
    EXPECT_TRUE(KLAnonymizeEmployees());

    // An invalid key empties the cache and leaves it unloaded, without a query.
    EXPECT_FALSE(KLReadUserRights(QStringLiteral("{kaputt}")));
    EXPECT_FALSE(KLUserRightsLoaded());
    // Checked before the error is provoked, so that the single message counted at the end belongs
    // to the failed read.
    EXPECT_TRUE(notifier->messages.isEmpty());

    // A database error: box, raised, and the cache grants nothing.
    ASSERT_TRUE(KLReadUserRights(kMax));
    // The cache has just been filled for kMax, so the checks that follow prove that a failed read
    // discards the old rights. This has to stay at the end, since later reads would find no grants
    // table.
    exec(QStringLiteral("drop table usergrouprights"));
    EXPECT_ANY_THROW(KLReadUserRights(kMax));
    EXPECT_FALSE(KLUserRightsLoaded());
    EXPECT_FALSE(KLHasRight(kKundeAnlegen));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(RightsDbTest, SetWorktimeAvailableFromTheAccessMode)
{
    createRightsTables();
    TSysConfiguration *sys = KLSysConfiguration();
    // With the module off nobody gets work time, and the access modes could not be told apart.
    sys->SetModuleActiveWorktimes(true);
    struct Case {
        const char *key;
        int accessmode;   // -1: no row; -2: cancelled row with mode 0
        bool expected;
    };
    // Modes 0 and 2 allow work time, 1 and 3 do not. A user without a row is refused, and so is a
    // cancelled user, although his mode 0 alone would allow it.
    const Case cases[] = {
        {"{10000000-0000-4000-8000-000000000000}", 0, true},
        {"{20000000-0000-4000-8000-000000000000}", 1, false},
        {"{30000000-0000-4000-8000-000000000000}", 2, true},
        {"{40000000-0000-4000-8000-000000000000}", 3, false},
        {"{50000000-0000-4000-8000-000000000000}", -1, false},
        {"{60000000-0000-4000-8000-000000000000}", -2, false},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        if (c.accessmode >= 0)
            exec(QStringLiteral("insert into users (user_nr, accessmode) values (?, ?)"), {key, c.accessmode});
        // Inserted with mode 0 and then cancelled, so that only the cancellation can explain the
        // refusal.
        if (c.accessmode == -2) {
            exec(QStringLiteral("insert into users (user_nr, accessmode) values (?, ?)"), {key, 0});
            exec(QStringLiteral("update users set storniert = ? where user_nr = ?"), {stamp(), key});
        }
        // Starts from the opposite of the expected value; a call that left the flag untouched
        // would fail the row.
        KLSetWorktimeAvailableFlag(!c.expected);
        KLSetWorktimeAvailable(key);
        EXPECT_EQ(KLWorktimeAvailable(), c.expected) << c.key << " mode " << c.accessmode;
    }
    // A built-in system user whatever his access mode.
    exec(QStringLiteral("insert into users (user_nr, accessmode) values (?, ?)"),
         {QString::fromUtf16(KLSystemUser2Nr), 1});
    // His row has mode 1, which gave false in the table above, so the true result comes from his
    // key.
    KLSetWorktimeAvailable(QString::fromUtf16(KLSystemUser2Nr));
    EXPECT_TRUE(KLWorktimeAvailable());
    // The module off: nobody.
    sys->SetModuleActiveWorktimes(false);
    // The same user got work time with mode 0 in the first row, so the switch alone makes the
    // difference.
    KLSetWorktimeAvailable(QStringLiteral("{10000000-0000-4000-8000-000000000000}"));
    EXPECT_FALSE(KLWorktimeAvailable());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// The log-in sets both module accesses from the switches and the access mode
// (0 both, 1 project time, 2 work time); the built-in administrator keeps
// work time whatever his mode.
TEST_F(RightsDbTest, ModuleAccessFollowsTheSwitchesAndTheAccessMode)
{
    createRightsTables();
    TSysConfiguration *sys = KLSysConfiguration();
    const QString admin = QString::fromUtf16(KLAdminUserNr);
    struct Case {
        const char *key;   // nullptr: the built-in administrator (mode 1)
        int accessmode;
        bool worktimeModule, projecttimeModule;
        bool worktime, projecttime;
    };
    // The first three rows vary the mode with both modules on, the next two switch off one module
    // each for mode 0. The administrator has mode 1 and keeps work time, but loses it when the
    // work-time module is off.
    const Case cases[] = {
        {"{10000000-0000-4000-8000-000000000001}", 0, true, true, true, true},
        {"{10000000-0000-4000-8000-000000000002}", 1, true, true, false, true},
        {"{10000000-0000-4000-8000-000000000003}", 2, true, true, true, false},
        {"{10000000-0000-4000-8000-000000000004}", 0, false, true, false, true},
        {"{10000000-0000-4000-8000-000000000005}", 0, true, false, true, false},
        {nullptr, 1, true, true, true, true},
        {nullptr, 1, false, true, false, true},
    };
    // Inserted once before the loop because two rows use him; inserting inside it would give him a
    // second row.
    exec(QStringLiteral("insert into users (user_nr, accessmode) values (?, 1)"), {admin});
    for (const Case &c : cases) {
        const QString key = c.key ? QString::fromLatin1(c.key) : admin;
        if (c.key)
            exec(QStringLiteral("insert into users (user_nr, accessmode) values (?, ?)"), {key, c.accessmode});
        sys->SetModuleActiveWorktimes(c.worktimeModule);
        sys->SetModuleActiveProjecttimes(c.projecttimeModule);
        // Both flags start out wrong, so KLSetModuleAccess has to set each of them, to true or to
        // false, for the row to pass.
        KLSetWorktimeAvailableFlag(!c.worktime);
        KLSetProjecttimeAvailable(!c.projecttime);
        KLSetModuleAccess(key);
        EXPECT_EQ(KLWorktimeAvailable(), c.worktime) << key.toStdString();
        EXPECT_EQ(KLProjecttimeAvailable(), c.projecttime) << key.toStdString();
    }
    // Setting the access must not raise a message box for any of the combinations.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace rights_dbtest
