// The rows the menus of the time-entry list choose from, read on every test
// server: live rows only, the menus' orders, the own activity of an entry and
// the workgroup of a single-workgroup installation.

#include "timestamps_testdb.h"
#include "timestampsmenureader.h"

namespace kl::test {
namespace {

using TimestampsMenuReaderDb = TimestampsDbTest;

// The kind becomes the second hex digit of the key and n fills the last group with twelve decimal
// digits: menuRowKey('B', 2) gives {7B000000-0000-4000-8000-000000000002}. Pass kind as an
// upper-case hex digit, because the tests compare against keys put through toUpper().
QString menuRowKey(char kind, int n)
{
    // arg() binds to the last literal only, so the kind character is never taken for a
    // placeholder.
    return QStringLiteral("{7") + QLatin1Char(kind)
           + QStringLiteral("000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Type 1 meets every condition. Type 2 is active but no project uses it, type 3 is used but
// inactive, and type 4 carries a storniert date, so one row must remain.
TEST_F(TimestampsMenuReaderDb, ProjecttypesAreTheActiveOnesOfLiveProjects)
{
    const QString types = QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active, storniert) "
                                         "values (?, ?, 0, ?, ?)");
    exec(types, {menuRowKey('A', 1), QStringLiteral("Intern"), 1, QVariant()});
    exec(types, {menuRowKey('A', 2), QStringLiteral("Ungenutzt"), 1, QVariant()});
    exec(types, {menuRowKey('A', 3), QStringLiteral("Abgeschaltet"), 0, QVariant()});
    exec(types, {menuRowKey('A', 4), QStringLiteral("Gelöscht"), 1, localAt(2024, 3, 1)});
    // These links are what separates type 1 from type 2. Type 3 gets a project as well, so that
    // only its active flag can keep it out.
    exec(QStringLiteral("update projects set projecttype_nr = ? where project_nr = ?"), {menuRowKey('A', 1), kAlpha});
    exec(QStringLiteral("update projects set projecttype_nr = ? where project_nr = ?"), {menuRowKey('A', 3), kGeheim});
    const std::vector<TKLMenuProjecttype> rows = KLReadMenuProjecttypes();
    ASSERT_EQ(rows.size(), 1u);
    // Keys are compared in upper case, so the test does not depend on the case in which a server
    // returns them.
    EXPECT_EQ(rows[0].key.toUpper(), menuRowKey('A', 1));
    EXPECT_EQ(rows[0].name, QStringLiteral("Intern"));
}

TEST_F(TimestampsMenuReaderDb, BookingArchivesWithEntriesNewestFirstAndOfTheWorkgroup)
{
    // This key stands for "no workgroup". Archives that carry it show up for every workgroup asked
    // for below.
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    // Each archive runs from the first of its month to the 28th two months later, so month 1 gives
    // 1 January to 28 March. The month may be 10 at most, or the end would leave the year.
    const auto archive = [this](int n, const char *name, int month, int count, const QString &workgroup,
                                const QVariant &gone) {
        exec(QStringLiteral("insert into bookingarchives (bookingarchive_nr, archivename, date_from, date_till, "
                            "timestampcount, workgroup_nr, storniert) values (?, ?, ?, ?, ?, ?, ?)"),
             {menuRowKey('B', n), QString::fromUtf8(name), localAt(2024, month, 1), localAt(2024, month + 2, 28), count,
              workgroup, gone});
    };
    archive(1, "Q1", 1, 5, none, QVariant());
    archive(2, "Q2", 4, 3, menuRowKey('C', 1), QVariant());
    archive(3, "Leer", 7, 0, none, QVariant());
    archive(4, "Weg", 10, 2, none, localAt(2025, 1, 5));
    // An empty workgroup key sets no restriction, so Q2 of workgroup C1 is read too. "Leer" drops
    // out for its count of 0 and "Weg" for its storniert date. Q1 was inserted first, so finding
    // Q2 in front proves the sorting.
    std::vector<TKLMenuBookingArchive> rows = KLReadMenuBookingArchives(QString());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Q2"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Q1"));
    EXPECT_EQ(rows[1].from.toQDateTime().date(), QDate(2024, 1, 1));
    EXPECT_EQ(rows[1].till.toQDateTime().date(), QDate(2024, 3, 28));
    // another workgroup sees the archives of none only
    rows = KLReadMenuBookingArchives(menuRowKey('C', 2));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key.toUpper(), menuRowKey('B', 1));
    EXPECT_EQ(KLReadMenuBookingArchives(menuRowKey('C', 1)).size(), 2u);
}

TEST_F(TimestampsMenuReaderDb, ActivitiesAreTheActiveOnesAndTheEntrysOwn)
{
    // the rows of a new database out of the way
    exec(QStringLiteral("update activities set storniert = ?"), {localAt(2024, 1, 1)});
    const QString activities = QStringLiteral("insert into activities (activity_nr, activityname, shortcut, color, "
                                              "active, storniert) values (?, ?, ?, 0, ?, ?)");
    exec(activities, {menuRowKey('D', 1), QStringLiteral("Beratung"), QStringLiteral("BE"), 1, QVariant()});
    exec(activities, {menuRowKey('D', 2), QStringLiteral("Alt"), QStringLiteral("AL"), 0, QVariant()});
    exec(activities, {menuRowKey('D', 3), QStringLiteral("Archiv"), QStringLiteral("AR"), 1, localAt(2024, 1, 1)});
    // Without an entry's own activity only "Beratung" is left: "Alt" is inactive and "Archiv" has
    // a storniert date although it is active.
    std::vector<TKLMenuActivity> rows = KLReadMenuActivities(QString());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Beratung"));
    EXPECT_EQ(rows[0].shortcut, QStringLiteral("BE"));
    EXPECT_TRUE(rows[0].active);
    // The key of the inactive "Alt" brings that row back, sorted by name before "Beratung". It
    // keeps active = false, which lets the menu show it without offering it.
    rows = KLReadMenuActivities(menuRowKey('D', 2));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Alt"));
    EXPECT_FALSE(rows[0].active);
    EXPECT_EQ(rows[1].name, QStringLiteral("Beratung"));
}

TEST_F(TimestampsMenuReaderDb, TextphrasesOfCommentsAreTheUsersAndTheGlobalOnesByText)
{
    // The shortcut is the first two characters in lower case, "an" for "Anruf". They are cut after
    // the conversion from UTF-8, so an umlaut counts as one character.
    const auto phrase = [this](int n, const char *text, const QVariant &group, int global, const QString &creator,
                               const QVariant &gone) {
        exec(QStringLiteral("insert into textphrases (textphrase_nr, shortcut, textphrase, groupid, active, isglobal, "
                            "creator_nr, storniert) values (?, ?, ?, ?, 1, ?, ?, ?)"),
             {menuRowKey('E', n), QString::fromUtf8(text).left(2).toLower(), QString::fromUtf8(text), group, global,
              creator, gone});
    };
    // Bernd's phrase reaches Anna because it is global, while his own phrase 3 does not. Phrase 4
    // is global and even Anna's, yet its group 5 keeps it out; groups 3, 0 and null pass.
    phrase(1, "Zum Schluss", 3, 1, kBernd, QVariant());
    phrase(2, "Anruf", QVariant(), 0, kAnna, QVariant());
    phrase(3, "Bernds eigener", 0, 0, kBernd, QVariant());
    phrase(4, "Andere Gruppe", 5, 1, kAnna, QVariant());
    phrase(5, "Gelöscht", 3, 1, kAnna, localAt(2024, 1, 1));
    phrase(6, "Mittag", 0, 0, kAnna, QVariant());
    const std::vector<TKLMenuTextphrase> rows = KLReadMenuTextphrases(kAnna);
    QStringList texts;
    for (const TKLMenuTextphrase &p : rows)
        texts << p.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Anruf"), QStringLiteral("Mittag"), QStringLiteral("Zum Schluss")}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].shortcut, QStringLiteral("an"));
    EXPECT_EQ(rows[0].key.toUpper(), menuRowKey('E', 2));
}

TEST_F(TimestampsMenuReaderDb, PricegroupsAreTheActiveOnesByName)
{
    // Retiring the rows already present leaves the three inserted below as the only candidates for
    // the exact count.
    exec(QStringLiteral("update pricegroups set storniert = ?"), {localAt(2024, 1, 1)});
    const QString groups = QStringLiteral(
        "insert into pricegroups (pricegroup_nr, pricegroupname, pricegroupid, active) values (?, ?, ?, ?)");
    // The pricegroupid order (Senior 1, Junior 2) is the reverse of the name order, so the result
    // shows which of the two sorts.
    exec(groups, {menuRowKey('F', 1), QStringLiteral("Senior"), 1, 1});
    exec(groups, {menuRowKey('F', 2), QStringLiteral("Junior"), 2, 1});
    exec(groups, {menuRowKey('F', 3), QStringLiteral("Früher"), 3, 0});
    const std::vector<TKLMenuPricegroup> rows = KLReadMenuPricegroups(QString(), kAnna);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Junior"));
    EXPECT_EQ(rows[1].name, QStringLiteral("Senior"));
    EXPECT_EQ(rows[1].key.toUpper(), menuRowKey('F', 1));
}

} // namespace
} // namespace kl::test
