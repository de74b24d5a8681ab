// The four default rights groups of a new database with their rights, written
// after the rights catalogue, on every test server.
#include "defaultusergroups.h"
#include "rightscatalog.h"

#include "kl_testmaindb.h"
#include "kladquery.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::TestServer;

namespace {

// Creates the four default rights groups on a real server and checks which groups appear and how
// many rights each is granted. Every test builds the three tables itself, and some fill or alter
// them before the groups are written. The group with all rights takes its grants from the rights
// table, so that table has to be filled first; the other groups bring lists of their own. The
// remaining tests cover a repeated run, groups that already exist, a failing insert and the number
// of statements parsed. The keys below are rights that the checks look for one by one.
const QString kDupTask = QStringLiteral("{D3CD1C8E-1412-4716-867E-55CB1BFF8D07}");
// Like kDupTask, this right stands twice in the list for the management group.
const QString kDupPrint = QStringLiteral("{860D9E51-AB62-4645-9143-F85780FE2761}");
// This right and kAllClients are the two that "Alle Rechte" does not get.
const QString kAnonymise = QStringLiteral("{D78E991C-EF6E-441E-A0A7-6FA670AC7E1D}");
const QString kAllClients = QStringLiteral("{31A98B88-D103-412C-AEFE-CF38DC60BE07}");
// The first test cancels this right to show that cancelled rights are not granted.
const QString kDruckvorlageAnlegen = QStringLiteral("{558448F5-5B91-4D88-BE04-5BE96965A331}");

class DefaultUsergroupsDbTest : public kl::test::MainDbTest {
protected:
    // The tables have no foreign keys and no unique index over group and right. The tests rely on
    // that: grants are written for rights missing from the catalogue, for a group whose insert
    // failed, and twice for the same right.
    void createTables()
    {
        createTable(QStringLiteral("rights"),
                    {QStringLiteral("right_nr varchar(38) primary key"), QStringLiteral("rightname varchar(160)"),
                     QStringLiteral("rightsgroup integer default 0"), QStringLiteral("storniert DT"),
                     QStringLiteral("lastchange DT")});
        createTable(QStringLiteral("usergroups"),
                    {QStringLiteral("usergroup_nr varchar(38) primary key"), QStringLiteral("groupname varchar(80)"),
                     QStringLiteral("description varchar(255)"), QStringLiteral("isdefault integer default 0"),
                     QStringLiteral("storniert DT"), QStringLiteral("lastchange DT")});
        createTable(QStringLiteral("usergrouprights"),
                    {QStringLiteral("usergroupright_nr varchar(38) primary key"), QStringLiteral("right_nr varchar(38)"),
                     QStringLiteral("usergroup_nr varchar(38)"), QStringLiteral("storniert DT"),
                     QStringLiteral("lastchange DT")});
    }

    // Returns the first field of the first row as a number, or -1 if there is no row, which keeps
    // an empty result apart from a count of 0. Without a second argument the QVariant is invalid
    // and nothing is bound; with one, the SQL has to contain :v.
    int count(const QString &sql, const QVariant &value = QVariant())
    {
        TKLBoundValues values;
        if (value.isValid())
            values << qMakePair(QStringLiteral(":v"), value);
        auto q = KLDBOpenSQLParams(sql, values, false, main);
        return q->IsEmpty() ? -1 : q->Fields(0).AsInteger();
    }

    int grants(const QString &group)
    {
        return count(QStringLiteral("select count(*) from usergrouprights where usergroup_nr = :v"), group);
    }

    // Returns a list and not a set, so that a right granted twice is also found twice.
    QStringList grantedRights(const QString &group)
    {
        QStringList keys;
        auto q = KLDBOpenSQLParams(QStringLiteral("select right_nr from usergrouprights where usergroup_nr = :v"),
                                   {{QStringLiteral(":v"), group}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            keys << q->Fields(0).AsString();
        return keys;
    }
};

} // namespace

TEST_F(DefaultUsergroupsDbTest, CatalogueFirstThenTheFourGroups)
{
    createTables();
    // Has to run before the groups: "Alle Rechte" is granted what the catalogue holds at that
    // moment.
    ASSERT_TRUE(KLUpdateAllUserrights(main, 94));
    // Copying lastchange gives a valid date on any server without a date literal, and a value in
    // storniert marks the right as cancelled.
    exec(QStringLiteral("update rights set storniert = lastchange where right_nr = ?"), {kDruckvorlageAnlegen});
    ASSERT_TRUE(KLDBCreateDefaultUsergroups(main));

    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where isdefault = 1 and usergroup_nr = :v"),
                    QString::fromUtf16(KLUserGroupStaff)),
              1);
    // The other groups need an explicit 0, as a null in isdefault would not be counted here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where isdefault = 0")), 3);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where groupname = :v"), QStringLiteral("Alle Rechte")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups where lastchange is null")), 0);

    // "Alle Rechte": every live right (407 at level 94, one cancelled) but the two.
    const QStringList all = grantedRights(QString::fromUtf16(KLUserGroupAllRights));
    EXPECT_EQ(all.size(), 407 - 1 - 2);
    EXPECT_FALSE(all.contains(kAnonymise));
    EXPECT_FALSE(all.contains(kAllClients));
    EXPECT_FALSE(all.contains(kDruckvorlageAnlegen)) << "a cancelled right is not granted";
    // A set drops repeated keys, so equal sizes mean that no right was granted twice in this
    // group.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());

    const QString management = QString::fromUtf16(KLUserGroupManagement);
    EXPECT_EQ(grants(management), 235);
    const QStringList m = grantedRights(management);
    EXPECT_EQ(m.count(kDupTask), 2) << "granted twice until the duplicates are removed";
    EXPECT_EQ(m.count(kDupPrint), 2);
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupStaff)), 54);
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupSysAdmins)), 71);
    // The 404 is 407 less the cancelled right and the two excluded ones; the sum is 764 grants,
    // each with a key of its own.
    EXPECT_EQ(count(QStringLiteral("select count(distinct usergroupright_nr) from usergrouprights")), 404 + 235 + 54 + 71);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights where lastchange is null")), 0);

    // Again: every group exists, nothing is added.
    ASSERT_TRUE(KLDBCreateDefaultUsergroups(main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups")), 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights")), 404 + 235 + 54 + 71);
}

// The grants of the four groups give the server few statements to parse:
// several grants to an insert where the server takes that, elsewhere one
// insert prepared once and run for each grant.
TEST_F(DefaultUsergroupsDbTest, TheGrantsParseAFewStatementsOnly)
{
    createTables();
    ASSERT_TRUE(KLUpdateAllUserrights(main, 94));
    // Taken after the catalogue was written, so its many statements do not count.
    const TKLADConnection::TStatementCounts before = main->StatementCounts();
    ASSERT_TRUE(KLDBCreateDefaultUsergroups(main));
    // Taken before the count below, which sends a statement itself.
    const TKLADConnection::TStatementCounts after = main->StatementCounts();
    // No right is cancelled in this test, so the first group gets 407 - 2 = 405. At a hundred
    // grants to a statement the four groups need 5 + 3 + 1 + 1 = 10 of them, well under the limit.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergrouprights")), 405 + 235 + 54 + 71);
    // Parsed: what was sent, less the runs of a statement prepared before;
    // per group some reads and writes of its own and a grant statement per hundred grants.
    EXPECT_LE((after.sent - after.reused) - (before.sent - before.reused), 50u);
}

TEST_F(DefaultUsergroupsDbTest, EmptyCatalogueLeavesAllRightsEmpty)
{
    createTables();
    ASSERT_TRUE(KLDBCreateDefaultUsergroups(main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups")), 4);
    // The group itself is created, but with no rows in rights there is nothing to grant it.
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupAllRights)), 0);
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupManagement)), 235) << "listed rights need no catalogue row";
}

// A group counts as existing if either its name or its key is there. The first row below has the
// name under another key, the second the key under another name; both are to be left alone.
TEST_F(DefaultUsergroupsDbTest, ExistingGroupKeepsItsRights)
{
    createTables();
    const QString otherKey = QStringLiteral("{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}");
    exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, 'Management')"), {otherKey});
    exec(QStringLiteral("insert into usergroups (usergroup_nr, groupname) values (?, 'Eigene')"),
         {QString::fromUtf16(KLUserGroupSysAdmins)});
    exec(QStringLiteral("insert into usergrouprights (usergroupright_nr, right_nr, usergroup_nr) values ('r1', ?, ?)"),
         {kDupTask, otherKey});
    ASSERT_TRUE(KLDBCreateDefaultUsergroups(main));
    // Two groups were there and two are added, which makes 4.
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups")), 4) << "Alle Rechte and Mitarbeiter added";
    // Still the one grant inserted above; the default rights are not added to a group that was
    // found.
    EXPECT_EQ(grants(otherKey), 1);
    // No grants are written under the built-in key either, since the group was found by its name.
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupManagement)), 0);
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupSysAdmins)), 0) << "a group with the key is kept as it is";
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupStaff)), 54);
}

TEST_F(DefaultUsergroupsDbTest, FailedGroupInsertStopsTheLaterGroups)
{
    createTables();
    // A check on the name makes the insert of "Management" fail.
    exec(QStringLiteral("drop table usergroups"));
    // The check constraint lets the first group through and rejects the second, which shows what
    // happens to those after it.
    createTable(QStringLiteral("usergroups"),
                {QStringLiteral("usergroup_nr varchar(38) primary key"),
                 QStringLiteral("groupname varchar(80) check (groupname <> 'Management')"),
                 QStringLiteral("description varchar(255)"), QStringLiteral("isdefault integer default 0"),
                 QStringLiteral("storniert DT"), QStringLiteral("lastchange DT")});
    // The result is true although an insert failed, so a caller cannot tell from it that groups
    // are missing.
    ASSERT_TRUE(KLDBCreateDefaultUsergroups(main));
    EXPECT_EQ(count(QStringLiteral("select count(*) from usergroups")), 1) << "only \"Alle Rechte\"";
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupManagement)), 235) << "grants are written whatever the insert gave";
    // The last two groups are not attempted after the failure, so they have neither a row nor
    // grants.
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupStaff)), 0);
    EXPECT_EQ(grants(QString::fromUtf16(KLUserGroupSysAdmins)), 0);
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no error box";
}
