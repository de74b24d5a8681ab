// The catalog item dialog's item on every test server: the number of a new
// item (the highest of all items + 1, cancelled ones counting; 1 with no
// item; on a new database after the default items), its defaults, the save
// with its change stamp and broadcast, a name of blanks refused by the write,
// and the rights checked when saving.

#include "catalogitemedit.h"
#include "dbexec.h"
#include "defaultdata.h"
#include "kl_testfixturedb.h"
#include "kl_testrights.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "klitemchanged.h"
#include "sysconfiguration.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Kept in upper case because the stored lastchangeby_nr is upper-cased before it is compared with
// this constant.
const QString kCatEditUser = QStringLiteral("{76000000-0000-4000-8000-0000000000C1}");
// Upper case as well: the handler set in SetUp upper-cases the key it records in told, and the
// expected text is built from this constant.
const QString kCatEditNewKey = QStringLiteral("{7D000000-0000-4000-8000-0000000000C1}");

QString catEditItemKey(int n)
{
    // Pads n with zeros to twelve decimal digits, so 1 gives
    // {7D000000-0000-4000-8000-000000000001}. Decimal digits hold no letter, so no n can produce
    // kCatEditNewKey, which ends in C1; items inserted by a test cannot collide with the new one.
    return QStringLiteral("{7D000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// A new database (with its default catalog items) on Thu 14.03.2024 10:00.
class CatalogItemEditDb : public PinnedFixtureDbTest {
protected:
    CatalogItemEditDb() : PinnedFixtureDbTest(QStringLiteral("CatalogItemEditDb"), localAt(2024, 3, 14, 10, 0)) {}

    bool build() override { return buildFullSchema(); }

    void SetUp() override
    {
        PinnedFixtureDbTest::SetUp();
        // A skip or a failed assertion in the base SetUp leaves only that function. Without this
        // check the sign-in and the handler below would be set up although the database is not
        // there.
        if (IsSkipped() || HasFatalFailure())
            return;
        signInAs(kCatEditUser, 2);
        KLGrantRightsForTest({catalogitemrights::Create, catalogitemrights::Edit, catalogitemrights::PricesVisible});
        ASSERT_NE(KLSysConfiguration(), nullptr);
        // The configuration object is reached through a global function and outlives the fixture,
        // so the old rate is kept before it is overwritten and put back in TearDown. The 19.0 set
        // next is the VAT the tests expect in a new item.
        savedVat = KLSysConfiguration()->invoice_default_vat;
        KLSysConfiguration()->invoice_default_vat = 19.0;
        // The handler captures this and writes into told, so it may stay registered only as long
        // as the fixture lives.
        KLSetOnItemChanged([this](TKLItemType type, const TKLItemChangedReceiver *, const QString &,
                                  const QString &key, TKLItemChangedState &state) {
            // One entry per broadcast, in the form type/state/KEY, with both enums as numbers.
            told << QStringLiteral("%1/%2/%3").arg(int(type)).arg(int(state)).arg(key.toUpper());
        });
    }

    void TearDown() override
    {
        // Taken off before anything else is undone, so that no later broadcast can reach the told
        // list of a destroyed fixture.
        KLClearOnItemChanged();
        if (KLSysConfiguration())
            KLSysConfiguration()->invoice_default_vat = savedVat;
        KLClearUserRights();
        KLClearCurrentUser();
        // The base goes last, the reverse of SetUp, after the state that was added on top of it is
        // gone.
        PinnedFixtureDbTest::TearDown();
    }

    void emptyCatalog() { ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("delete from catalogitems"), {})); }

    void addItem(int number, bool cancelled)
    {
        // storniert decides whether an item counts as cancelled: a date means cancelled, null
        // means live. The null still carries the type QDateTime, so the parameter has the same
        // type in both cases.
        const QVariant storniert = cancelled ? QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 0)))
                                             : QVariant(QMetaType::fromType<QDateTime>());
        // The five placeholders are filled by position: key, name, number, storniert, lastchange.
        // Quantity, active and accountable are fixed at 1, so inserted items differ only in key,
        // name, number and cancellation.
        ASSERT_TRUE(KLDBExecSQLParams(
            QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, quantity, active, "
                           "accountable, storniert, lastchange) values (?, ?, ?, 1, 1, 1, ?, ?)"),
            {catEditItemKey(number), QStringLiteral("Leistung %1").arg(number), number, storniert,
             QDateTime(QDate(2024, 3, 1), QTime(8, 0), QTimeZone::utc())}));
    }

    // A column of the item's row as text; "<none>" without a row.
    QString column(const QString &key, const char *name)
    {
        // A column name cannot be bound as a parameter, so it is put into the SQL text and must
        // come from a literal in the test; the key is bound.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from catalogitems where catalogitem_nr = :k").arg(QLatin1String(name)),
            {{QStringLiteral("k"), key}}, false, main);
        // The marker keeps a missing row apart from a row with an empty value. The refused saves
        // are checked against it.
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }

    double savedVat = 0;
    QStringList told;
};

TEST_F(CatalogItemEditDb, ANewItemTakesTheNextNumberOverAllItemsAndTheDefaults)
{
    struct Case {
        const char *what;
        QList<int> live;
        QList<int> cancelled;
        bool untouched;
        int expected;
    };
    // Takes the default items to be numbered from 1 without gaps: with 20 of them the highest
    // would be 20 and the next 21. A gap or another start in the default rows would break this
    // expectation.
    const int afterDefaults = int(KLDBDefaultCatalogitemRows().size()) + 1;
    // The untouched case has to come first, since the others empty the table and the database is
    // not rebuilt between them. In the second case the cancelled 7 is the highest number, which
    // gives 8 and not 6.
    const QList<Case> cases = {
        {"the new database's default items", {}, {}, true, afterDefaults},
        {"numbers 1 to 5 and a cancelled 7", {1, 2, 3, 4, 5}, {7}, false, 8},
        {"no item at all", {}, {}, false, 1},
        {"only cancelled items", {}, {3}, false, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.untouched) {
            emptyCatalog();
            for (int n : c.live)
                addItem(n, false);
            for (int n : c.cancelled)
                addItem(n, true);
        }
        // Nothing is saved in this test, so each case can use the same new key again without
        // meeting a row of the case before.
        TKLCatalogItemEditSession session(main);
        session.SetNewDefaults(kCatEditNewKey);
        const TKLCatalogitemData &item = session.Item();
        EXPECT_EQ(item.itemnumber, c.expected);
        EXPECT_EQ(item.catalogitem_nr, kCatEditNewKey);
        EXPECT_EQ(item.itemname, QStringLiteral("Neue Leistungsvorlage"));
        EXPECT_EQ(item.quantity, 1.0);
        EXPECT_EQ(item.vatpercentage, 19.0);
        EXPECT_TRUE(item.active);
        EXPECT_TRUE(item.accountable);
        EXPECT_EQ(item.itemunit_nr, QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
        EXPECT_EQ(item.itemcategory_nr, QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
        EXPECT_EQ(item.creator_nr, kCatEditUser);
        EXPECT_TRUE(session.IsNew());
        EXPECT_TRUE(session.Changed());   // never saved: the save button may store the defaults
    }
}

TEST_F(CatalogItemEditDb, SavingWritesTheTrimmedValuesStampsAndBroadcasts)
{
    TKLCatalogItemEditSession session(main);
    session.SetNewDefaults(kCatEditNewKey);
    TKLCatalogItemEditValues v = KLCatalogItemEditValuesOf(session.Item());
    // The quote would end an SQL literal, and % and _ are LIKE wildcards. All must arrive
    // unchanged; only the blanks at both ends go.
    v.itemname = QStringLiteral("  Wartung 'Heizung' 100% _x_  ");
    // The break after the word, the blank and the second break are all cut off, which leaves
    // "Jährlich".
    v.comment = QStringLiteral("Jährlich\r\n \r\n");
    v.quantity = 50;
    v.itemunit_nr = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");
    v.priceAccountable = CurrencyFromDouble(200.0);
    v.currency_lcid = 1031;
    const TKLCatalogItemSaveResult saved = KLCatalogItemEditSave(session, v, KLCatalogItemEditFacts());
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.writeResult, 0);
    EXPECT_EQ(column(kCatEditNewKey, "itemname"), QStringLiteral("Wartung 'Heizung' 100% _x_"));
    EXPECT_EQ(column(kCatEditNewKey, "comment"), QStringLiteral("Jährlich"));
    // The number given by SetNewDefaults is the one stored; no item is added between that call and
    // the save.
    EXPECT_EQ(column(kCatEditNewKey, "itemnumber"), QString::number(int(KLDBDefaultCatalogitemRows().size()) + 1));
    EXPECT_EQ(column(kCatEditNewKey, "currency_lcid"), QStringLiteral("1031"));
    EXPECT_EQ(column(kCatEditNewKey, "lastchangeby_nr").toUpper(), kCatEditUser);
    EXPECT_NE(column(kCatEditNewKey, "lastchange"), QString());
    EXPECT_FALSE(session.IsNew());
    EXPECT_FALSE(session.Changed());
    // Compared as a whole list, so a missing broadcast fails the test just as a second one does.
    EXPECT_EQ(told, QStringList{QStringLiteral("%1/%2/%3").arg(int(klitCatalogitem)).arg(int(klicsUpdateAndKeepSelection)).arg(kCatEditNewKey)});

    // read back, the stored item shows what was saved
    TKLCatalogItemEditSession again(main);
    // A second session reads the row from the database, so the checks below cannot be met by
    // values left in the first one.
    ASSERT_TRUE(again.Load(kCatEditNewKey));
    EXPECT_FALSE(again.Changed());
    const TKLCatalogItemEditValues back = KLCatalogItemEditValuesOf(again.Item());
    EXPECT_EQ(back.priceAccountable, CurrencyFromDouble(200.0));
    // The unit chosen above counts the quantity in hundredths: 200.00 * 50 / 100 = 100.00.
    EXPECT_EQ(KLCatalogItemEditSumsOf(back).sumAccountable, CurrencyFromDouble(100.0));
    EXPECT_FALSE(again.Load(catEditItemKey(999)));   // no such item
}

TEST_F(CatalogItemEditDb, ANewItemSavedWithItsDefaultsOnlyKeepsThem)
{
    TKLCatalogItemEditSession session(main);
    session.SetNewDefaults(kCatEditNewKey);
    const TKLCatalogItemSaveResult saved =
        KLCatalogItemEditSave(session, KLCatalogItemEditValuesOf(session.Item()), KLCatalogItemEditFacts());
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(column(kCatEditNewKey, "itemname"), QStringLiteral("Neue Leistungsvorlage"));
    // Compared as a number because the text of a decimal may carry trailing zeros, such as 19 or
    // 19.00.
    EXPECT_EQ(column(kCatEditNewKey, "vatpercentage").toDouble(), 19.0);
    EXPECT_EQ(column(kCatEditNewKey, "quantity").toDouble(), 1.0);
    EXPECT_TRUE(column(kCatEditNewKey, "comment").isEmpty());
}

TEST_F(CatalogItemEditDb, RefusedSavesWriteNothing)
{
    struct Case {
        const char *what;
        QString name;
        bool stored;           // edit the saved item instead of a new one
        TKLCatalogItemEditFacts facts;
        TKLCatalogItemSaveFailure failure;
        int writeResult;
    };
    TKLCatalogItemEditFacts all;
    // The rights are passed to the save as facts, so a case can withhold one without changing
    // those granted in SetUp.
    all.canCreate = all.canEdit = all.pricesVisible = true;
    TKLCatalogItemEditFacts editOnly = all;
    editOnly.canCreate = false;
    TKLCatalogItemEditFacts createOnly = all;
    createOnly.canEdit = false;
    // The blank name gets as far as the write and brings back its result 4. The two cases without
    // a right stop earlier, so their writeResult stays 0.
    const QList<Case> cases = {
        {"a name of blanks", QStringLiteral("   "), false, all, TKLCatalogItemSaveFailure::WriteRefused, 4},
        {"a new item without the create right", QStringLiteral("Neu"), false, editOnly,
         TKLCatalogItemSaveFailure::NoRight, 0},
        {"a stored item without the edit right", QStringLiteral("Geändert"), true, createOnly,
         TKLCatalogItemSaveFailure::NoRight, 0},
    };
    emptyCatalog();
    addItem(1, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps broadcasts of an earlier case out of the check below.
        told.clear();
        TKLCatalogItemEditSession session(main);
        if (c.stored)
            ASSERT_TRUE(session.Load(catEditItemKey(1)));
        else
            session.SetNewDefaults(kCatEditNewKey);
        TKLCatalogItemEditValues v = KLCatalogItemEditValuesOf(session.Item());
        v.itemname = c.name;
        const TKLCatalogItemSaveResult r = KLCatalogItemEditSave(session, v, c.facts);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_EQ(r.writeResult, c.writeResult);
        EXPECT_EQ(session.IsNew(), !c.stored);   // a refused new item stays new
        EXPECT_TRUE(told.isEmpty());
        // Both rows are checked in every case: the new key must have no row, and item 1 must keep
        // its name even when the stored item was the one edited. As the cases share one database,
        // a write that slipped through would also show in the cases after it.
        EXPECT_EQ(column(kCatEditNewKey, "itemname"), QStringLiteral("<none>"));
        EXPECT_EQ(column(catEditItemKey(1), "itemname"), QStringLiteral("Leistung 1"));
    }
}

} // namespace
} // namespace kl::test
