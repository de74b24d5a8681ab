// Field setters of clients, notes and users, new and deactivated users, stamp
// card numbers and the end of a user's entries on a day, on every test server.
#include "clientuserprocs.h"

#include "guidkeys.h"
#include "klentities_testkit.h"
#include "usernames.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <functional>

using namespace kl;
using namespace kl::test;

namespace {

// U1 and U2 are both live, so most tests change one of them and use the other to show that nobody
// else is affected.
const QString U1 = testKey(1), U2 = testKey(2), U3 = testKey(3);   // U3 is cancelled
const QString kWorkgroup = testKey(20), kUsergroup = testKey(21);

class ClientUserProcsDbTest : public EntityDbTest {
protected:
    ClientUserProcsDbTest()
    {
        // Has to be complete before EntityDbTest::SetUp runs, which the constructor guarantees. It
        // also names tables that tests expect to stay empty or that one of them drops.
        needLevelTables({QStringLiteral("users"), QStringLiteral("clients"), QStringLiteral("notes"),
                         QStringLiteral("userprojects"), QStringLiteral("workgroups"),
                         QStringLiteral("workgroupusers"), QStringLiteral("userusergroups"),
                         QStringLiteral("syncclients"), QStringLiteral("stampcards"),
                         QStringLiteral("stampcardusers"), QStringLiteral("times")});
    }
    void SetUp() override
    {
        EntityDbTest::SetUp();
        // Without this return the inserts below would still be tried after the base set-up was
        // skipped or had failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The numbers are written to the users table alone. The table stampcards starts empty, so
        // the tests can count registered cards from 0.
        addUser(U1, QStringLiteral("Anna"), QStringLiteral("Alt"), QStringLiteral("0004711"));
        addUser(U2, QStringLiteral("Bernd"), QStringLiteral("Bau"), QStringLiteral("0009999"));
        addUser(U3, QStringLiteral("Carl"), QStringLiteral("Clou"), QStringLiteral("0004713"), true);
    }
    void addUser(const QString &key, const QString &firstname, const QString &lastname, const QString &card,
                 bool cancelled = false)
    {
        // The stamp goes into the SQL text as :now or NULL and is not among the four values handed
        // over. The active mark and the three licence columns start at 1, so that switching them
        // off can be seen.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, cardnumber, active, hascti, "
                            "hasreporting, hasoutlook, storniert) values (?, ?, ?, ?, 1, 1, 1, 1, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key, firstname, lastname, card});
    }
    QString user(const QString &key, const QString &column)
    {
        // The column becomes part of the SQL text, so it has to be a plain column name; the key is
        // passed as a value.
        return text(QStringLiteral("select %1 from users where user_nr = :k").arg(column), {{QStringLiteral("k"), key}});
    }
    int rows(const QString &table, const QString &condition = QStringLiteral("1 = 1"), const TKLBoundValues &v = {})
    {
        return count(QStringLiteral("select count(*) from %1 where %2").arg(table, condition), v);
    }
    // The placeholder is :c, so a condition used with this helper has to spell it that way.
    static TKLBoundValues bound(const QString &value) { return {{QStringLiteral("c"), value}}; }
};

TEST_F(ClientUserProcsDbTest, ACardNumberOfAnotherUserIsRefusedAndANewOneIsRegisteredOnce)
{
    // U1 holds 0004711: U2 cannot have it, and loses the number he had.
    EXPECT_FALSE(SetUserCardnumber(nullptr, U2, QStringLiteral("0004711"), true));
    // U2 came with 0009999 from SetUp. A refusal does not bring back the old number but leaves the
    // field empty.
    EXPECT_EQ(user(U2, QStringLiteral("cardnumber")), QString());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Doppelte Nummernvergabe"));
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Die Kartennummer '0004711' wurde bereits an folgende Mitarbeiter vergeben:\r\n\r\n")
                  + KLGetUsername(U1));
    // Guards the comparison above: if KLGetUsername gave an empty text, both sides would still
    // agree although no holder was named.
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Alt")));
    // A refused number is not registered as a card either.
    EXPECT_EQ(rows(QStringLiteral("stampcards")), 0);
    // Without the flag: refused silently.
    EXPECT_FALSE(SetUserCardnumber(nullptr, U2, QStringLiteral("0004711"), false));
    EXPECT_EQ(notifier->messages.size(), 1);

    // A free number is stored, registered as an active card and given to U2; again: nothing new.
    for (int round = 0; round < 2; ++round) {
        // The blanks around the number are cut off before it is stored. In the second round U2
        // already holds the number, which is no conflict because a user's own number does not
        // count against him.
        EXPECT_TRUE(SetUserCardnumber(nullptr, U2, QStringLiteral(" 0004712 "), true)) << round;
        EXPECT_EQ(user(U2, QStringLiteral("cardnumber")), QStringLiteral("0004712")) << round;
        // Stays at 1 in the second round, so the registered card is found again instead of being
        // entered twice.
        EXPECT_EQ(rows(QStringLiteral("stampcards")), 1) << round;
        EXPECT_EQ(rows(QStringLiteral("stampcards"), QStringLiteral("cardnumber = :c and active = 1 and creator_nr = "
                                                                    ":u and date_created is not null and lastchange "
                                                                    "is not null"),
                       {{QStringLiteral("c"), QStringLiteral("0004712")}, {QStringLiteral("u"), kUserS}}),
                  1)
            << round;
        EXPECT_EQ(rows(QStringLiteral("stampcardusers")), 1) << round;
        // The card's key is made by the call and unknown to the test, so the card is looked up by
        // its number.
        EXPECT_EQ(rows(QStringLiteral("stampcardusers"), QStringLiteral("user_nr = :u and stampcard_nr = (select "
                                                                        "stampcard_nr from stampcards where "
                                                                        "cardnumber = :c)"),
                       {{QStringLiteral("u"), U2}, {QStringLiteral("c"), QStringLiteral("0004712")}}),
                  1)
            << round;
    }
    EXPECT_EQ(notifier->messages.size(), 1);
}

TEST_F(ClientUserProcsDbTest, ARegisteredCardGetsAHolderOnlyWhenItHasNone)
{
    // A card that is registered but has no row in stampcardusers, in contrast to the next one,
    // which is held by U3.
    exec(QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, active) values (?, '0004714', 1)"),
         {testKey(30)});
    exec(QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, active) values (?, '0004715', 1)"),
         {testKey(31)});
    exec(QStringLiteral("insert into stampcardusers (stampcarduser_nr, stampcard_nr, user_nr) values (?, ?, ?)"),
         {testKey(32), testKey(31), U3});
    // The cases build on each other, so their order matters and the counts are running totals.
    // 0004714 gives U1 his first holder row. 0004715 has a holder and adds none, though the user's
    // number changes. 0004713 is not registered yet: it becomes the third card and brings the
    // second holder row.
    const struct {
        const char *name;
        QString number;
        int cards;
        int holdersOfU1;
    } cases[] = {
        {"card without holder", QStringLiteral("0004714"), 2, 1},
        {"card with a holder", QStringLiteral("0004715"), 2, 1},
        // A cancelled user's number is free.
        {"number of a cancelled user", QStringLiteral("0004713"), 3, 2},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(SetUserCardnumber(nullptr, U1, c.number, true)) << c.name;
        // The number is stored with the user in each case, even where the card keeps its earlier
        // holder.
        EXPECT_EQ(user(U1, QStringLiteral("cardnumber")), c.number) << c.name;
        EXPECT_EQ(rows(QStringLiteral("stampcards")), c.cards) << c.name;
        EXPECT_EQ(rows(QStringLiteral("stampcardusers"), QStringLiteral("user_nr = :c"), bound(U1)), c.holdersOfU1)
            << c.name;
    }
    EXPECT_TRUE(notifier->messages.isEmpty());

    // An empty number clears the user's and touches no card table.
    EXPECT_EQ(statementsOf([&] { EXPECT_TRUE(SetUserCardnumber(nullptr, U1, QString(), true)); }), 1);
    EXPECT_EQ(user(U1, QStringLiteral("cardnumber")), QString());
    // The registered cards stay when a user gives up his number.
    EXPECT_EQ(rows(QStringLiteral("stampcards")), 3);
}

TEST_F(ClientUserProcsDbTest, TheHoldersOfANumberAreTheOtherLiveUsers)
{
    // Written directly, because SetUserCardnumber would refuse a number that U1 already holds.
    exec(QStringLiteral("update users set cardnumber = '0004711' where user_nr = ?"), {U2});
    // The first argument is the user to leave out. U1 holds the number too but is not named.
    EXPECT_EQ(GetUsersWithCardnumber(U1, QStringLiteral("0004711")), KLGetUsername(U2));
    // With an empty key nobody is left out, and the names are joined by a comma and a blank.
    EXPECT_EQ(GetUsersWithCardnumber(QString(), QStringLiteral("0004711")),
              KLGetUsername(U1) + QStringLiteral(", ") + KLGetUsername(U2));
    EXPECT_EQ(GetUsersWithCardnumber(U1, QStringLiteral("0004713")), QString()) << "U3 is cancelled";
    // An empty number is answered without asking the server.
    EXPECT_EQ(statementsOf([&] { EXPECT_EQ(GetUsersWithCardnumber(U1, QString()), QString()); }), 0);
}

TEST_F(ClientUserProcsDbTest, ANewUserComesWithHisGroupsOrNotAtAll)
{
    // Output of NewUser: it receives the key of the new row and is reused by the later calls.
    QString key;
    EXPECT_TRUE(NewUser(nullptr, key, QStringLiteral("mMeier"), QStringLiteral("Max"), QStringLiteral("Meier"),
                        kWorkgroup, kUsergroup, 7));
    // The checks below search by this key, so they make sense only if it has the form of one.
    ASSERT_TRUE(KLIsGuidKeyText(key));
    // The shortcut is stored in upper case, while the names stay as typed.
    EXPECT_EQ(user(key, QStringLiteral("shortcut")), QStringLiteral("MMEIER"));
    EXPECT_EQ(user(key, QStringLiteral("firstname")), QStringLiteral("Max"));
    EXPECT_EQ(user(key, QStringLiteral("lastname")), QStringLiteral("Meier"));
    // The 7 is the last argument of the call and ends up in persnr.
    EXPECT_EQ(user(key, QStringLiteral("persnr")), QStringLiteral("7"));
    EXPECT_EQ(user(key, QStringLiteral("active")), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("workgroupusers"), QStringLiteral("user_nr = :c and workgroup_nr = :w"),
                   {{QStringLiteral("c"), key}, {QStringLiteral("w"), kWorkgroup}}),
              1);
    EXPECT_EQ(rows(QStringLiteral("userusergroups"), QStringLiteral("user_nr = :c and usergroup_nr = :g"),
                   {{QStringLiteral("c"), key}, {QStringLiteral("g"), kUsergroup}}),
              1);

    // Without groups: the user alone.
    EXPECT_TRUE(NewUser(nullptr, key, QStringLiteral("lbach"), QStringLiteral("Lea"), QStringLiteral("Bach")));
    EXPECT_EQ(user(key, QStringLiteral("shortcut")), QStringLiteral("LBACH"));
    // Both counts still come from the first user.
    EXPECT_EQ(rows(QStringLiteral("workgroupusers")), 1);
    EXPECT_EQ(rows(QStringLiteral("userusergroups")), 1);

    // The rights group cannot be stored: nothing of the user stays.
    exec(QStringLiteral("drop table userusergroups"));
    // Taken just before the failing call, so the later comparison does not depend on how many
    // users the earlier steps left.
    const int users = rows(QStringLiteral("users"));
    // Failure to store a group is reported by an exception, not by false. The false further down
    // is kept for a key that is refused beforehand.
    EXPECT_ANY_THROW(NewUser(nullptr, key, QStringLiteral("ozorn"), QStringLiteral("Olga"), QStringLiteral("Zorn"),
                             kWorkgroup, kUsergroup));
    // Until this call the variable held the key of the user made before. It is emptied, so a
    // caller that catches the exception does not go on with the wrong user.
    EXPECT_TRUE(key.isEmpty());
    // Neither the user nor his row in workgroupusers remains, although the table that fails is a
    // different one.
    EXPECT_EQ(rows(QStringLiteral("users")), users);
    EXPECT_EQ(rows(QStringLiteral("workgroupusers")), 1);

    // The text "wg" is not a key. The call gives false before a statement is sent.
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_FALSE(NewUser(nullptr, key, QStringLiteral("x"), QString(), QString(), QStringLiteral("wg")));
              }),
              0);
}

TEST_F(ClientUserProcsDbTest, ADeactivatedUserLosesHisLicencesAndSyncClients)
{
    // One active sync client each for U1 and U2; the second shows that the change is limited to
    // the user named.
    for (const auto &[syncclient, owner] : {std::pair{testKey(40), U1}, std::pair{testKey(41), U2}})
        exec(QStringLiteral("insert into syncclients (syncclient_nr, user_nr, IsActive) values (?, ?, 1)"),
             {syncclient, owner});
    EXPECT_TRUE(DeactivateUser(U1));
    for (const char *column : {"active", "hascti", "hasreporting", "hasoutlook"}) {
        EXPECT_EQ(user(U1, QLatin1String(column)), QStringLiteral("0")) << column;
        EXPECT_EQ(user(U2, QLatin1String(column)), QStringLiteral("1")) << column;
    }
    // The total of 1 together with the next check means that U1's entry was switched off and U2's
    // was left alone.
    EXPECT_EQ(rows(QStringLiteral("syncclients"), QStringLiteral("IsActive = 1")), 1);
    EXPECT_EQ(rows(QStringLiteral("syncclients"), QStringLiteral("IsActive = 1 and user_nr = :c"), bound(U2)), 1);
    // With kNoneKey there is no user to deactivate, so no statement is sent.
    EXPECT_EQ(statementsOf([] { EXPECT_FALSE(DeactivateUser(kNoneKey)); }), 0);
}

TEST_F(ClientUserProcsDbTest, FieldSettersStoreTheirValueAndRefuseAbsentKeysWithoutAStatement)
{
    const QString client = testKey(50), note = testKey(51), assignment = testKey(52);
    exec(QStringLiteral("insert into clients (client_nr, clientname) values (?, 'Alt')"), {client});
    exec(QStringLiteral("insert into notes (note_nr, client_nr) values (?, ?)"), {note, client});
    exec(QStringLiteral("insert into userprojects (userproject_nr, user_nr) values (?, ?)"), {assignment, U1});
    // An apostrophe, double quotes and an umlaut in one name: it has to come back unchanged from
    // each server.
    const QString name = QStringLiteral("Müller's \"Bau\" GmbH");
    const struct {
        const char *name;
        // Takes the key as a parameter instead of fixing it, so the loop can call the same setter
        // first with a valid key and then with absent ones.
        std::function<bool(const QString &key)> set;
        QString key;
        // Where to read the value back. The expected text need not equal the argument: an empty
        // price table is stored as kNoneKey.
        QString table, keyColumn, column, expected;
    } cases[] = {
        {"client name", [&](const QString &k) { return SetClientName(k, name); }, client, "clients", "client_nr",
         "clientname", name},
        {"main contact", [](const QString &k) { return SetClientMainContact(k, testKey(60)); }, client, "clients",
         "client_nr", "maincontact_nr", testKey(60)},
        {"created workgroup", [](const QString &k) { return SetClientCreatedWorkgroup(k, kWorkgroup); }, client,
         "clients", "client_nr", "created_workgroup_nr", kWorkgroup},
        {"price table, none", [](const QString &k) { return SetClientPricetable(k, QString()); }, client, "clients",
         "client_nr", "pricetable_id_nr", kNoneKey},
        {"contact name", [&](const QString &k) { return SetNoteContactname(k, name); }, note, "notes", "note_nr",
         "contactname", name},
        {"note category", [](const QString &k) { return SetNoteCategory(k, testKey(61)); }, note, "notes", "note_nr",
         "notecategory_nr", testKey(61)},
        {"user price group", [](const QString &k) { return SetUserPricegroup(k, testKey(62)); }, U1, "users",
         "user_nr", "pricegroup_nr", testKey(62)},
        {"assignment price group", [](const QString &k) { return SetUserProjectPricegroup(k, testKey(63)); },
         assignment, "userprojects", "userproject_nr", "pricegroup_nr", testKey(63)},
    };
    for (const auto &c : cases) {
        const QString select =
            QStringLiteral("select %1 from %2 where %3 = :k").arg(c.column, c.table, c.keyColumn);
        // Stamped in the changed row itself, so the query uses the same table and key column as
        // the value.
        const QString lastchange =
            QStringLiteral("select lastchange from %1 where %2 = :k").arg(c.table, c.keyColumn);
        EXPECT_TRUE(c.set(c.key)) << c.name;
        EXPECT_EQ(text(select, {{QStringLiteral("k"), c.key}}), c.expected) << c.name;
        // Stamped with the UTC time (12:00 in Berlin).
        EXPECT_EQ(dateTime(lastchange, {{QStringLiteral("k"), c.key}}), QDateTime(QDate(2025, 3, 10), QTime(11, 0)))
            << c.name;
        for (const QString &absent : {QString(), kNoneKey, QStringLiteral("1 or 1=1")}) {
            // Starts as true, so the false checked below can only come from the setter.
            bool result = true;
            // Counting statements proves more than the result alone: the key is refused before the
            // server is asked, not because no row matched.
            EXPECT_EQ(statementsOf([&] { result = c.set(absent); }), 0) << c.name;
            EXPECT_FALSE(result) << c.name;
        }
    }
    // The value is checked as well as the key. The row keeps testKey(62), which the loop stored
    // before.
    EXPECT_FALSE(SetUserPricegroup(U1, QStringLiteral("keine Gruppe"))) << "a value that is no key";
    EXPECT_EQ(user(U1, QStringLiteral("pricegroup_nr")), testKey(62));
}

TEST_F(ClientUserProcsDbTest, TheMainWorkgroupIsSetAndTheUserJoinsIt)
{
    exec(QStringLiteral("insert into workgroups (workgroup_nr, groupname, isdefault) values (?, 'Bau', 0)"),
         {kWorkgroup});
    // One call does two things: it stores the group with the user and makes him a member of it.
    EXPECT_TRUE(SetUserMainWorkgroup(U1, kWorkgroup));
    EXPECT_EQ(user(U1, QStringLiteral("mainworkgroup_nr")), kWorkgroup);
    EXPECT_EQ(rows(QStringLiteral("workgroupusers"), QStringLiteral("user_nr = :c and workgroup_nr = :w and "
                                                                    "storniert is null"),
                   {{QStringLiteral("c"), U1}, {QStringLiteral("w"), kWorkgroup}}),
              1);
    // An empty group gives false, since membership needs a group.
    EXPECT_FALSE(SetUserMainWorkgroup(U1, QString())) << "no workgroup to join";
}

TEST_F(ClientUserProcsDbTest, TheEndOfTheDayIsTheLatestEndOfTheUsersClosedEntries)
{
    // Wraps the time in a QVariant, so that addEntry can take a real time or a typed null in the
    // same parameter.
    const auto local = [](int day, int hour, int minute) {
        return QVariant(QDateTime(QDate(2025, 3, day), QTime(hour, minute)));
    };
    // The day is stored as midnight in itemdate, apart from the times of the entry.
    const auto addEntry = [&](int n, const QString &owner, int day, const QVariant &from, const QVariant &till,
                              bool cancelled = false) {
        exec(QStringLiteral("insert into times (times_nr, user_nr, itemdate, fromtime, tilltime, storniert) values "
                            "(?, ?, ?, ?, ?, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {testKey(n), owner, local(day, 0, 0), from, till});
    };
    // A null that still has the type QDateTime, so the column is bound as a missing time rather
    // than as a value without a type.
    const QVariant none(QMetaType::fromType<QDateTime>());
    // Inserted before the earlier entry, so a result that merely followed the order of the rows
    // would give 12:00 instead of 17:30.
    addEntry(70, U1, 14, local(14, 13, 0), local(14, 17, 30));
    addEntry(71, U1, 14, local(14, 8, 0), local(14, 12, 0));
    addEntry(72, U1, 14, local(14, 18, 0), none);                       // running
    addEntry(73, U1, 14, local(14, 18, 0), local(14, 20, 0), true);     // cancelled
    addEntry(74, U2, 14, local(14, 18, 0), local(14, 21, 0));           // another user
    addEntry(75, U1, 15, local(15, 8, 0), local(15, 9, 0));             // another day

    // For U1 on the 14th the closed live entries end at 17:30 and 12:00. The ends at 20:00 and
    // 21:00 belong to a cancelled entry and to U2, and the running entry has none. The 23:00
    // passed in plays no part, since the day alone counts.
    EXPECT_EQ(GetEntryEndOfDay(U1, EncodeDateTime(2025, 3, 14, 23, 0, 0)).toQDateTime(),
              QDateTime(QDate(2025, 3, 14), QTime(17, 30)));
    // A day without entries gives zero, not an error.
    EXPECT_EQ(GetEntryEndOfDay(U1, EncodeDate(2025, 3, 13)).days(), 0.0);
    // Without a day or without a user the answer is zero too, but no statement is sent.
    EXPECT_EQ(statementsOf([&] {
                  EXPECT_EQ(GetEntryEndOfDay(U1, 0).days(), 0.0);
                  EXPECT_EQ(GetEntryEndOfDay(QString(), EncodeDate(2025, 3, 14)).days(), 0.0);
              }),
              0);
}

} // namespace
