// Patch steps 89 and 90 on the test servers: stored passwords become hashes,
// settings move to their own table, the REST base key, the e-mail store that
// is only created when missing, and the application-log rights.

#include "patchsteps.h"

#include "dbparams.h"
#include "klpassword.h"
#include "patchprimitives.h"
#include "schema_testkit.h"
#include "scrambler.h"
#include "textformat.h"

using namespace kl;
using namespace kl::test;

namespace {

class PatchSteps89To90 : public SchemaDbTest {
protected:
    void makeLevel(int level)
    {
        createSystemTable(level);
        for (const char *t : {"rights", "usergrouprights", "users"})
            baseTable(QLatin1String(t));
    }
    QString password(const QString &userNr)
    {
        return value(QStringLiteral("select {id password} from users where user_nr = '%1'").arg(userNr)).toString();
    }
};

const QString kScrambledUser = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
const QString kDigestUser = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
const QString kCancelledUser = QStringLiteral("{00000000-0000-0000-0000-000000000003}");
const QString kHashedUser = QStringLiteral("{00000000-0000-0000-0000-000000000004}");
const QString kDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

// Step 89: a live user's scrambled password becomes a bcrypt hash of the
// clear text; digests, hashes and cancelled users stay; the settings text
// moves into usersettings; the REST base key and the application groups are
// written. Run again (a repeated level) it adds no second key and keeps the hashes.
TEST_F(PatchSteps89To90, Step89HashesScrambledPasswordsAndMovesSettings)
{
    makeLevel(88);
    for (const char *t : {"todo", "contacts", "times", "projects"})
        baseTable(QLatin1String(t));
    const QString scrambled = TextToHex(ScrambleBytes(QStringLiteral("Geheim-1"), KLDBPasswordScrambleKey()));
    const QString oldHash = HashUserPassword(QStringLiteral("alt"), kHashedUser);
    struct Row {
        QString key;
        QString password;
        bool cancelled;
    } rows[] = {
        {kScrambledUser, scrambled, false},
        {kDigestUser, kDigest, false},
        {kCancelledUser, scrambled, true},
        {kHashedUser, oldHash, false},
    };
    for (const Row &r : rows)
        exec(QStringLiteral("insert into users (user_nr, {id password}, settings, storniert) values (?, ?, ?, %1)")
                 .arg(r.cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {r.key, r.password, QStringLiteral("[Allgemein]\rSprache=1\r")});

    ASSERT_TRUE(runStep(KLDBPatchlevel89)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 89);

    const QString hash = password(kScrambledUser);
    EXPECT_EQ(hash.size(), 60);
    EXPECT_TRUE(IsBcryptPasswordHash(hash));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("Geheim-1"), kScrambledUser, hash));
    EXPECT_EQ(password(kDigestUser), kDigest);
    EXPECT_EQ(password(kCancelledUser), scrambled);
    EXPECT_EQ(password(kHashedUser), oldHash);
    for (const QString &line : errors)
        EXPECT_FALSE(line.contains(scrambled) || line.contains(QStringLiteral("Geheim-1"))) << line.toStdString();

    // Settings of live users moved; cancelled users have none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usersettings where user_nr = '%1' and type = 0").arg(kScrambledUser)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usersettings where user_nr = '%1'").arg(kCancelledUser)), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usersettings")), 3);
    // The old place is gone, on every server.
    EXPECT_FALSE(PatchDBFieldExists(main, QStringLiteral("users"), QStringLiteral("settings")));

    EXPECT_EQ(count(QStringLiteral("select count(*) from restapikeys where keyname = 'Basis'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from apploggroups where apploggroup_nr = '{11111111-1111-1111-1111-111111111111}' and storniert is not null")),
              1);
    EXPECT_GE(count(QStringLiteral("select count(*) from apploggroups")), 2);
    EXPECT_GE(count(QStringLiteral("select count(*) from applogapps")), 1);
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("todo"), QStringLiteral("textformat")));
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("times"), QStringLiteral("timezonename")));
    EXPECT_EQ(sink.levelRecord(89).announced, 8);
    EXPECT_EQ(count(QStringLiteral("select successfull from patchlog where newpatchlevel = 89")), 1);

    // The level once more (as after a failed attempt on a server without DDL transactions).
    exec(QStringLiteral("update {id system} set patchlevel = 88"));
    ASSERT_TRUE(runStep(KLDBPatchlevel89)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(password(kScrambledUser), hash);
    EXPECT_EQ(count(QStringLiteral("select count(*) from restapikeys")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usersettings")), 3);
}

// Step 90: an e-mail table of an earlier attempt keeps its rows; the others
// are created with their defaults; a group holding "Projekt anzeigen" and
// "Mitarbeiter anlegen" receives the common rights twice and the fifteen of
// "Mitarbeiter anlegen" once; cancelled grants give nothing.
TEST_F(PatchSteps89To90, Step90KeepsMailTablesAndGrantsApplogRights)
{
    makeLevel(89);
    for (const char *t : {"invoices", "invoiceitems", "clients", "projects"})
        baseTable(QLatin1String(t));
    const QString g = KLDBColumnTypes().guid;
    createTable(QStringLiteral("quotes"), {QStringLiteral("quote_nr %1 PRIMARY KEY").arg(g)});
    createTable(QStringLiteral("quoteitems"), {QStringLiteral("quoteitem_nr %1 PRIMARY KEY").arg(g)});
    createTable(QStringLiteral("apploggroups"), {QStringLiteral("apploggroup_nr %1 PRIMARY KEY").arg(g)});
    createTable(QStringLiteral("emails"), {QStringLiteral("email_nr %1 PRIMARY KEY").arg(g), QStringLiteral("subject varchar(40)")});
    exec(QStringLiteral("insert into emails (email_nr, subject) values ('{00000000-0000-0000-0000-0000000000E1}', 'Hallo')"));

    const QString group = QStringLiteral("{00000000-0000-0000-0000-0000000000A1}");
    const QString other = QStringLiteral("{00000000-0000-0000-0000-0000000000A2}");
    const struct {
        const char *key;
        const QString &group;
        const char *right;
        bool cancelled;
    } grants[] = {
        {"{00000000-0000-0000-0000-0000000000B1}", group, "{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", false},
        {"{00000000-0000-0000-0000-0000000000B2}", group, "{8E71043A-90D4-441F-861F-88914BFCF9DC}", false},
        {"{00000000-0000-0000-0000-0000000000B3}", other, "{B7408842-1B9D-4E3D-B95F-A0AE60D9201F}", true},
    };
    for (const auto &gr : grants)
        exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, usergroup_nr, right_nr, storniert) values (?, ?, ?, %1)")
                 .arg(gr.cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {QLatin1String(gr.key), gr.group, QLatin1String(gr.right)});

    ASSERT_TRUE(runStep(KLDBPatchlevel90)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 90);

    EXPECT_EQ(value(QStringLiteral("select subject from emails")).toString(), QStringLiteral("Hallo"));
    exec(QStringLiteral("insert into emailfolders (emailfolder_nr) values ('{00000000-0000-0000-0000-0000000000F1}')"));
    EXPECT_EQ(count(QStringLiteral("select messagecount from emailfolders")), 0);
    exec(QStringLiteral("insert into emailaccounts (emailaccount_nr, {id username}, {id password}) values ('{00000000-0000-0000-0000-0000000000F2}', 'u', 'p')"));
    EXPECT_EQ(count(QStringLiteral("select ssltype from emailaccounts")), 0);
    for (const char *t : {"emailattachments", "emaillog"})
        EXPECT_TRUE(PatchDBTableExists(main, QLatin1String(t))) << t;
    EXPECT_EQ(count(QStringLiteral("select count(*) from users where activity_nr is null")), 0);
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("invoices"), QStringLiteral("xrechnungversion")));
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("apploggroups"), QStringLiteral("comment")));

    const auto held = [&](const QString &grp, const char *right) {
        return count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1' and right_nr = '%2'")
                         .arg(grp, QLatin1String(right)));
    };
    const struct {
        const char *right;
        int times;
    } expected[] = {
        {"{4AFD436E-0D99-4ECC-AFCA-E3430EFA01C9}", 2}, {"{D322C1A9-56E8-47F2-99DE-01089BF7AD3A}", 2},
        {"{4917B0C9-6D30-4969-802F-D91EB5858A6F}", 2}, {"{C4745CB9-2539-4847-BDB0-518F444C3A2E}", 1},
        {"{E45CD994-7E65-4CB0-B486-BC496FB24BC7}", 1}, {"{5E7B41E1-8F7F-4D93-98A7-FE06B33C61F6}", 1},
        {"{834936B1-AF85-48F2-BAC2-A220D66339AF}", 0}, {"{14E24914-4A1A-48F6-8581-1728D2FDF88D}", 0},
    };
    for (const auto &e : expected)
        EXPECT_EQ(held(group, e.right), e.times) << e.right;
    // Two old rights + 3 common twice + 1 time totals + 15 of "Mitarbeiter anlegen".
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1'").arg(group)), 2 + 6 + 1 + 15);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = '%1'").arg(other)), 1);
}

} // namespace
