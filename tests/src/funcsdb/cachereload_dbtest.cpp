// Cache reloads on every test server: the contact e-mail cache, the workgroup
// names (workgroup mode only) and the category images.

#include "cachereload.h"

#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "klfuncs_startup.h"
#include "lookups.h"
#include "sysconfiguration.h"
#include "usercache.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

using kl::test::kNone;
using kl::test::tailKey;

// Each test creates its own tables, inserts rows that should and should not pass the filters, runs
// the reload and compares the result. The helpers mark a row as cancelled and take a copy of the
// e-mail cache.
class CacheReloadDbTest : public test::FuncsDbTest {
protected:
    // A row counts as cancelled once `storniert` holds a date; the inserts leave that column out,
    // so it starts as null. Table and column names go into the statement text because SQL
    // parameters can stand for values but not for identifiers.
    void cancel(const QString &table, const QString &keyColumn, const QString &keyValue)
    {
        exec(QStringLiteral("update %1 set storniert = ? where %2 = ?").arg(table, keyColumn),
             {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), keyValue});
    }

    // Returns a copy taken inside the read callback. It does not follow later reloads, so call
    // this again after each one.
    QHash<QString, TKLContactEmailsRec> contactEmails()
    {
        QHash<QString, TKLContactEmailsRec> result;
        KLReadLookupCaches([&](const TKLCaches &c) { result = c.ContactEmails; });
        return result;
    }
};

TEST_F(CacheReloadDbTest, ContactEmails)
{
    createTable(QStringLiteral("contacts"),
                {"contact_nr varchar(38)", "client_nr varchar(38)", "email1 varchar(128)", "email2 varchar(128)",
                 "active integer", "storniert DT"});
    const QString insert = QStringLiteral(
        "insert into contacts (contact_nr, client_nr, email1, email2, active) values (?, ?, ?, ?, ?)");
    // Both fields hold the same address, which must lead to a single cache entry and not count
    // twice in the size check.
    exec(insert, {tailKey(1), tailKey(101), QStringLiteral("same@example.org"), QStringLiteral("same@example.org"), 1});
    // 2 is read before 3 (email1 order); both know shared@: 3 is kept.
    exec(insert, {tailKey(2), tailKey(102), QStringLiteral("a@example.org"), QStringLiteral("shared@example.org"), 1});
    exec(insert, {tailKey(3), tailKey(103), QStringLiteral("shared@example.org"), QVariant(), 1});
    // The first address is an empty string here, while contact 7 has null in both fields. Neither
    // may create an entry under an empty key.
    exec(insert, {tailKey(4), tailKey(104), QString(), QStringLiteral("only2@example.org"), 1});
    exec(insert, {tailKey(5), tailKey(105), QStringLiteral("inactive@example.org"), QVariant(), 0});
    exec(insert, {tailKey(6), tailKey(106), QStringLiteral("cancelled@example.org"), QVariant(), 1});
    exec(insert, {tailKey(7), tailKey(107), QVariant(), QVariant(), 1});
    // Contact 6 is active and has an address, so the cancellation is the one reason for it to be
    // left out.
    cancel(QStringLiteral("contacts"), QStringLiteral("contact_nr"), tailKey(6));

    ASSERT_TRUE(KLReadContactEmails());
    const auto emails = contactEmails();
    // The four keys are same@, a@, shared@ and only2@. Contacts 5 (inactive), 6 (cancelled) and 7
    // (no address) add nothing.
    EXPECT_EQ(emails.size(), 4) << QStringList(emails.keys()).join(u' ').toStdString();
    EXPECT_EQ(emails.value(QStringLiteral("same@example.org")).contact_nr, tailKey(1)) << "one entry for both fields";
    EXPECT_EQ(emails.value(QStringLiteral("a@example.org")).contact_nr, tailKey(2));
    const TKLContactEmailsRec shared = emails.value(QStringLiteral("shared@example.org"));
    EXPECT_EQ(shared.contact_nr, tailKey(3)) << "the contact read last";
    // Contact 2 entered shared@ first with client 102. The later contact replaces the whole
    // record, so the client number has to change along with the contact number.
    EXPECT_EQ(shared.client_nr, tailKey(103));
    EXPECT_EQ(shared.email, QStringLiteral("shared@example.org"));
    // The second address leads to the record of the first one.
    const TKLContactEmailsRec only2 = emails.value(QStringLiteral("only2@example.org"));
    EXPECT_EQ(only2.contact_nr, tailKey(4));
    // The record carries the first address even when it is found through the second, so the field
    // is empty here. Qt treats a null and an empty QString as equal, which keeps the check
    // independent of how the server returns empty text.
    EXPECT_EQ(only2.email, QString());

    // A reload replaces the cache as a whole.
    cancel(QStringLiteral("contacts"), QStringLiteral("contact_nr"), tailKey(1));
    // Passes the connection explicitly, where the first reload ran without an argument; both forms
    // have to work.
    ASSERT_TRUE(KLReadContactEmails(main));
    EXPECT_FALSE(contactEmails().contains(QStringLiteral("same@example.org")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(CacheReloadDbTest, WorkgroupCacheOnlyInWorkgroupMode)
{
    createTable(QStringLiteral("workgroups"),
                {"workgroup_nr varchar(38)", "groupname varchar(80)", "storniert DT"});
    const QString insert = QStringLiteral("insert into workgroups (workgroup_nr, groupname) values (?, ?)");
    exec(insert, {tailKey(1), QStringLiteral("Technik")});
    exec(insert, {tailKey(2), QStringLiteral("Vertrieb")});
    exec(insert, {tailKey(3), QStringLiteral("Alt")});
    cancel(QStringLiteral("workgroups"), QStringLiteral("workgroup_nr"), tailKey(3));
    // An entry that is not in the table makes it possible to tell a cache left alone from one that
    // was emptied or reloaded.
    KLWriteLookupCaches([](TKLCaches &c) { c.WorkgroupNames.insert(tailKey(9), QStringLiteral("vorher")); });

    EXPECT_FALSE(KLReadWorkgroupCache()) << "workgroup mode off";
    QHash<QString, QString> names;
    KLReadLookupCaches([&](const TKLCaches &c) { names = c.WorkgroupNames; });
    EXPECT_EQ(names, (QHash<QString, QString>{{tailKey(9), QStringLiteral("vorher")}})) << "left unchanged";

    // The module flag and the mode are both set before the reload is expected to run.
    KLSysConfiguration()->ModuleActiveWorkgroups = true;
    KLSysConfiguration()->WorkgroupMode = klwmSingleworkgroup;
    ASSERT_TRUE(KLReadWorkgroupCache());
    KLReadLookupCaches([&](const TKLCaches &c) { names = c.WorkgroupNames; });
    // The old entry for key 9 is gone, so a successful reload replaces the names and does not
    // merge them. The cancelled group 3 is missing as well.
    EXPECT_EQ(names, (QHash<QString, QString>{{tailKey(1), QStringLiteral("Technik")},
                                              {tailKey(2), QStringLiteral("Vertrieb")}}));
    // The single-name lookup has to see the reloaded content too.
    EXPECT_EQ(KLGetWorkgroupnameCached(tailKey(2)), QStringLiteral("Vertrieb"));
}

TEST_F(CacheReloadDbTest, CategoryImagesInOrderWithTheirFilters)
{
    const TColor red = RGBToColor(255, 0, 0);
    const TColor green = RGBToColor(0, 128, 0);
    createTable(QStringLiteral("todocategory"), {"todocategory_nr varchar(38)", "categoryname varchar(80)",
                                                 "color integer", "active integer", "storniert DT"});
    const QString insertTodo = QStringLiteral(
        "insert into todocategory (todocategory_nr, categoryname, color, active) values (?, ?, ?, ?)");
    // The keys are given against the alphabet (Zeta has key 1, Alpha key 2), so sorting by key or
    // by insertion would show up as a wrong order.
    exec(insertTodo, {tailKey(1), QStringLiteral("Zeta"), int(red), 1});
    exec(insertTodo, {tailKey(2), QStringLiteral("Alpha"), int(KLColorDefault), 1});
    exec(insertTodo, {tailKey(3), QStringLiteral("Mitte"), int(green), 0});   // inactive
    exec(insertTodo, {tailKey(4), QStringLiteral("Beta"), int(green), 1});    // cancelled
    // The row with the key kNone is stored in green on purpose: the checks below expect a silver
    // frame without gradient, so the key and not the stored colour decides how it looks.
    exec(insertTodo, {kNone, QStringLiteral("Keine"), int(green), 1});
    cancel(QStringLiteral("todocategory"), QStringLiteral("todocategory_nr"), tailKey(4));

    // Starts with an entry that belongs to no table row, to show that filling does not append.
    TKLCategoryImageList images{KLCategoryImageOf(tailKey(99), red)};
    KLFillTodoCategoryImages(images);
    // Five rows less the inactive "Mitte" and the cancelled "Beta" leave three. ASSERT is needed
    // because the indexed reads below must not go past the end.
    ASSERT_EQ(images.size(), 3) << "the list is cleared first";
    EXPECT_EQ(images.at(0).key, tailKey(2)) << "Alpha";
    EXPECT_FALSE(images.at(0).gradient) << "the default colour: framed white";
    EXPECT_EQ(images.at(1).key, kNone) << "Keine";
    EXPECT_EQ(images.at(1).frameColor, KLColorSilver);
    EXPECT_FALSE(images.at(1).gradient);
    EXPECT_EQ(images.at(2).key, tailKey(1)) << "Zeta";
    EXPECT_EQ(images.at(2).color, red);
    // An ordinary colour gets a frame derived from itself, unlike the fixed silver of the kNone
    // entry.
    EXPECT_EQ(images.at(2).frameColor, ColorAdjustLuma(red, -50));
    EXPECT_TRUE(images.at(2).gradient);

    createTable(QStringLiteral("notecategory"), {"notecategory_nr varchar(38)", "categoryname varchar(80)",
                                                 "color integer", "active integer", "storniert DT"});
    const QString insertNote = QStringLiteral(
        "insert into notecategory (notecategory_nr, categoryname, color, active) values (?, ?, ?, ?)");
    exec(insertNote, {tailKey(11), QStringLiteral("B"), int(red), QVariant()});   // empty counts as active
    exec(insertNote, {tailKey(12), QStringLiteral("A"), int(green), 1});
    exec(insertNote, {tailKey(13), QStringLiteral("C"), int(green), 0});
    KLFillNoteCategoryImages(images);
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images.at(0).key, tailKey(12));
    EXPECT_EQ(images.at(1).key, tailKey(11));

    // This table has no `active` column and a differently named caption column, so its query
    // cannot share the filter of the other two; cancellation is the one filter tested here.
    createTable(QStringLiteral("itemcategory"), {"itemcategory_nr varchar(38)", "itemcategoryname varchar(80)",
                                                 "color integer", "storniert DT"});
    const QString insertItem =
        QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, color) values (?, ?, ?)");
    exec(insertItem, {tailKey(21), QStringLiteral("Y"), int(red)});
    // No colour is stored. The image is expected to carry colour 0, which is what a null read as
    // an integer gives.
    exec(insertItem, {tailKey(22), QStringLiteral("X"), QVariant()});
    exec(insertItem, {tailKey(23), QStringLiteral("W"), int(green)});
    cancel(QStringLiteral("itemcategory"), QStringLiteral("itemcategory_nr"), tailKey(23));
    KLFillItemCategoryImages(images);
    ASSERT_EQ(images.size(), 2);
    // "X" comes before "Y" although it was inserted later. The cancelled "W" would have taken this
    // place.
    EXPECT_EQ(images.at(0).key, tailKey(22));
    EXPECT_EQ(images.at(0).color, TColor(0));
    EXPECT_EQ(images.at(1).key, tailKey(21));
    // Checked once at the end, so it covers all three fillers: none of them may have reported an
    // error to the user.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
