// The catalog items list on every test server (the database of
// catalogsquery_testdb.h): what the statement reads for each filter, bad
// search texts read without an error, the node values of the rows read
// (VAT shown, currency groups and their sums), deleting with the guard of
// the built-in and SYSTEM items, moving to another category, duplicating,
// the menus' currencies and categories, and the print's rows and header.

#include "catalogsquery_testdb.h"

#include "catalogcommands.h"
#include "catalogenabling.h"
#include "catalogitemedit.h"
#include "catalogprint.h"
#include "catalogtypes.h"
#include "currencies.h"

namespace kl::test {
namespace {

using CatalogItemsDb = CatalogItemsDbTest;

// The items the database has from the start, in item number order; they stand between "Freie
// Leistung" and the items added for the tests.
const QStringList kOrdinaryDefaults{QStringLiteral("Tagessatz"), QStringLiteral("Fahrtkosten"),
                                    QStringLiteral("Spesen"), QStringLiteral("Servicepauschale"),
                                    QStringLiteral("Bearbeitungsgebühr"), QStringLiteral("Spesenpauschale"),
                                    QStringLiteral("Materialkosten")};

// Runs one filter per case through the statement on a real server, where matching, case and
// escaping are decided by the database and not by the builder alone.
TEST_F(CatalogItemsDb, EachFilterReadsItsItems)
{
    // The results come in item number order whatever the filter: "Büro" is named before "Bau" in
    // the category case, yet "Montage" comes first. "Altgerät" is missing there because it is
    // inactive. A lone "_" finds only the name that contains one, so the wildcards of LIKE must
    // reach the server escaped.
    const struct {
        const char *what;
        QString text;
        TqvKLTreeCatalogItemsFilterStatus status;
        int currency;
        QString categories;
        bool system;
        QStringList names;
    } cases[] = {
        {"a name part, any case", QStringLiteral("mONT"), klfsciAll, 0, QString(), false, {QStringLiteral("Montage")}},
        {"an item number", QStringLiteral("21"), klfsciAll, 0, QString(), false, {QStringLiteral("Wartung")}},
        {"inactive only", QString(), klfsciInactiveOnly, 0, QString(), false, {QStringLiteral("Altgerät")}},
        {"pounds", QString(), klfsciAll, 2057, QString(), false, {QStringLiteral("Lizenz UK")}},
        {"two categories among junk", QString(), klfsciActiveOnly, 0,
         QStringLiteral("x;") + kCiBuero + QStringLiteral(";;'1'='1;") + kCiBau, false,
         {QStringLiteral("Montage"), QStringLiteral("Wartung"), QStringLiteral("Rabatt"), kCiOddName}},
        {"the system items on request", QStringLiteral("PAUSCHALPREIS"), klfsciAll, 0, QString(), true,
         {QStringLiteral("PROJEKTPAUSCHALPREIS")}},
        {"no system items without", QStringLiteral("PAUSCHALPREIS"), klfsciAll, 0, QString(), false, {}},
        {"a quote", QStringLiteral("'"), klfsciAll, 0, QString(), false, {kCiOddName}},
        {"a percent sign", QStringLiteral("50%"), klfsciAll, 0, QString(), false, {kCiOddName}},
        {"an underscore", QStringLiteral("l'_"), klfsciAll, 0, QString(), false, {kCiOddName}},
        {"braces", QStringLiteral("{x}"), klfsciAll, 0, QString(), false, {kCiOddName}},
        {"a double quote", QStringLiteral("\"neu\""), klfsciAll, 0, QString(), false, {kCiOddName}},
        {"a wildcard alone finds no other", QStringLiteral("_"), klfsciAll, 0, QString(), false, {kCiOddName}},
        {"ten thousand characters", QString(10000, u'x'), klfsciAll, 0, QString(), false, {}},
        {"the picker's search: active, the system items offered", QStringLiteral("Mont"), klfsciActiveOnly, 0,
         QString(), true, {QStringLiteral("Montage")}},
    };
    for (const auto &c : cases) {
        TKLCatalogItemsFilter f;
        f.FilterText = c.text;
        f.FilterStatus = c.status;
        f.FilterCurrency = c.currency;
        f.FilterItemCategory_Nr = c.categories;
        if (c.system)
            f.OptionsExt.include(kloeciShowSystemRecords);
        EXPECT_EQ(namesOf(f), c.names) << c.what;
        // An empty result could also come from a failed statement, so the notifier must have
        // received no message either.
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.what;
    }
}

TEST_F(CatalogItemsDb, TheWholeListInNumberOrderAndOneItemByItsKey)
{
    TKLCatalogItemsFilter f;
    QStringList expected{QStringLiteral("Freie Leistung")};
    expected << kOrdinaryDefaults;
    expected << QStringLiteral("Montage") << QStringLiteral("Wartung") << QStringLiteral("Altgerät")
             << QStringLiteral("Rabatt") << QStringLiteral("Lizenz UK") << kCiOddName;
    EXPECT_EQ(namesOf(f), expected);
    // With a key as second argument the list is reduced to that one item. A text that is not a key
    // gives no row, and not the unfiltered list.
    EXPECT_EQ(namesOf(f, ciItem(2)), QStringList{QStringLiteral("Wartung")});
    EXPECT_EQ(namesOf(f, QStringLiteral("' or 1=1 --")), QStringList());
    // the active ones only: "Altgerät" goes
    TKLCatalogItemsFilter active;
    active.FilterStatus = klfsciActiveOnly;
    QStringList activeNames = expected;
    activeNames.removeAll(QStringLiteral("Altgerät"));
    EXPECT_EQ(namesOf(active), activeNames);
    // with the system items: the billing period and the flat-rate price by their numbers
    TKLCatalogItemsFilter all;
    all.OptionsExt.include(kloeciShowSystemRecords);
    QStringList allNames = expected;
    // Both are inserted at index 1, so the one inserted last ends up in front: "Freie Leistung",
    // "ABRECHNUNGSZEITRAUM", "PROJEKTPAUSCHALPREIS", then the others.
    allNames.insert(1, QStringLiteral("PROJEKTPAUSCHALPREIS"));
    allNames.insert(1, QStringLiteral("ABRECHNUNGSZEITRAUM"));
    EXPECT_EQ(namesOf(all), allNames);
    // grouped by category: by the category's name first ("" of no category, "Bau", "Büro", then the defaults')
    TKLCatalogItemsFilter grouped;
    grouped.GroupByCategory = true;
    const QStringList byCategory = namesOf(grouped);
    ASSERT_EQ(byCategory.size(), expected.size());
    // The place of "Bau" is looked up and not assumed, since items without a category stand before
    // it. From there the item number decides again within a category: three items of "Bau", then
    // two of "Büro".
    const qsizetype bau = byCategory.indexOf(QStringLiteral("Montage"));
    EXPECT_EQ(byCategory.mid(bau, 3), (QStringList{QStringLiteral("Montage"), QStringLiteral("Altgerät"), kCiOddName}));
    EXPECT_EQ(byCategory.mid(bau + 3, 2), (QStringList{QStringLiteral("Wartung"), QStringLiteral("Rabatt")}));
    // sorted by name, descending
    f.SortColumn = vtcciItemname;
    f.SortDescending = true;
    // Only the first name is checked for the descending order.
    EXPECT_EQ(namesOf(f).first(), QStringLiteral("Wartung"));
}

// Follows rows from the server into the node records and on into the group sums, which ties the
// statement's columns to the rules that the tests without a database check on made-up records.
TEST_F(CatalogItemsDb, RowsGiveTheNodeValuesAndTheCurrencyGroupsTheirSums)
{
    TKLCatalogItemsFilter f;
    f.FilterStatus = klfsciActiveOnly;
    f.OptionsExt.include(kloeciShowSystemRecords);
    // Keyed by name, which works because the names in this data are unique; a second item of the
    // same name would replace the first.
    QHash<QString, TKLCatalogNodeRec> byName;
    for (const TKLCatalogNodeRec &r : rowsOf(f))
        byName.insert(r.itemname, r);
    const struct {
        QString name;
        double vat;
        QString quantity;
        QString categoryName;
        qint64 color;
    } cases[] = {
        {QStringLiteral("Montage"), 19, QStringLiteral("2,00"), QStringLiteral("Bau"), 255},
        // VAT "Standard" (stored -1) shows the default rate it is billed at
        {QStringLiteral("Wartung"), 19, QStringLiteral("1,00"), QStringLiteral("Büro"), 65280},
        {QStringLiteral("Rabatt"), 19, QStringLiteral("50,00%"), QStringLiteral("Büro"), 65280},
        {QStringLiteral("Freie Leistung"), 19, QStringLiteral("1,00"), QString(), 536870911},
        // the SYSTEM items show no quantity
        {QStringLiteral("ABRECHNUNGSZEITRAUM"), 19, QStringLiteral(" "), QStringLiteral("SYSTEM"), 5426431},
        {QStringLiteral("PROJEKTPAUSCHALPREIS"), 19, QStringLiteral(" "), QStringLiteral("SYSTEM"), 5426431},
        {QStringLiteral("Tagessatz"), 19, QStringLiteral("1,00"), QString(), -1},
    };
    const TKLCatalogCellContext prices{true, 0};
    for (const auto &c : cases) {
        // The subscript on a QHash adds an empty record for a missing key, so a missing item must
        // stop the test here, before it turns into misleading value errors.
        ASSERT_TRUE(byName.contains(c.name)) << c.name.toStdString();
        const TKLCatalogNodeRec &r = byName[c.name];
        EXPECT_EQ(r.vatpercentage, c.vat) << c.name.toStdString();
        EXPECT_EQ(KLCatalogCellText(r, vtcciQuantity, prices), c.quantity) << c.name.toStdString();
        // A colour of -1 in the case table means that category name and colour are not checked for
        // that item.
        if (c.color >= 0) {
            EXPECT_EQ(r.itemcategoryname, c.categoryName) << c.name.toStdString();
            EXPECT_EQ(r.categorycolor, c.color) << c.name.toStdString();
        }
    }
    EXPECT_EQ(byName[QStringLiteral("Montage")].itemunit, QStringLiteral("Std."));
    EXPECT_EQ(byName[QStringLiteral("Montage")].comment, QStringLiteral("vor Ort"));
    // Currency holds ten-thousandths: 400000 is 40,00 and 655000 is 65,50.
    EXPECT_EQ(byName[QStringLiteral("Montage")].pricePayable, Currency(400000));
    EXPECT_EQ(byName[QStringLiteral("Montage")].priceAccountable, Currency(655000));
    // "Rabatt" costs 200 and has a quantity of 50 percent, so its total is 100, or 1000000 in
    // ten-thousandths. It has no currency, hence the locale id 0.
    EXPECT_EQ(KLCatalogCellText(byName[QStringLiteral("Rabatt")], vtcciTotalPayable, prices),
              FormatCurrencyLCID(0, 2, true, Currency(1000000)));

    // currency groups in the statement's order: no currency, euro, pounds
    f = TKLCatalogItemsFilter();
    f.GroupBy = klgbciCurrency;
    // The builder gets the rows in the order the server returned them, so this also checks that
    // the sort order brings the items of a currency together.
    TKLCatalogNodeBuilder b(f);
    for (const TKLCatalogNodeRec &r : rowsOf(f))
        b.add(r);
    QStringList groups;
    for (const TKLCatalogPlacedNode &n : b.finish())
        if (n.rec.kind == TKLCatalogNodeKind::Currency)
            groups << QStringLiteral("%1 %2 %3").arg(n.rec.groupbytext).arg(n.rec.totalcount).arg(n.rec.pricePayable / 10000);
    // The filter was reset, so inactive items count again: 1 + 12 + 1 makes the 14 items of the
    // whole list. The last number is the sum of the unit purchase prices.
    EXPECT_EQ(groups, (QStringList{QStringLiteral("< Ohne Währung > 1 200"),
                                   GetCurrencySymbol(1031) + QStringLiteral(" 12 52"),
                                   GetCurrencySymbol(2057) + QStringLiteral(" 1 100")}));
}

// The function returns the keys it really cancelled, so refused, unknown and already cancelled
// items show up as missing from the result. Cancelled items stay in the table with a stamp and
// only leave the list.
TEST_F(CatalogItemsDb, DeletingCancelsOrdinaryItemsAndLeavesTheBuiltInOnes)
{
    // Four built-in items, two ordinary ones and a text that is no key go in together, to show
    // that the refused ones do not hold up the rest.
    const QStringList asked{kCiNone, kCiPeriod, kCiFlat, kCiDay, ciItem(1), ciItem(2), QStringLiteral("kein Schlüssel")};
    // without the right nothing happens
    EXPECT_EQ(KLCatalogDeleteItems(asked), QStringList());
    EXPECT_TRUE(stampsOf(ciItem(1)).startsWith(QStringLiteral("live")));

    rights({catalogrights::Delete});
    // Stamps are written in UTC: 11:30 local time in March, one hour ahead, is stored as 10:30.
    clock->set(localAt(2024, 3, 14, 11, 30));
    EXPECT_EQ(KLCatalogDeleteItems(asked), (QStringList{ciItem(1), ciItem(2)}));
    EXPECT_EQ(stampsOf(ciItem(1)), QStringLiteral("cancelled 2024-03-14T10:30:00"));
    for (const QString &builtIn : {kCiNone, kCiPeriod, kCiFlat, kCiDay})
        EXPECT_TRUE(stampsOf(builtIn).startsWith(QStringLiteral("live"))) << builtIn.toStdString();
    // an item cancelled already is not stamped again
    clock->set(localAt(2024, 3, 14, 12, 0));
    // Had the item been stamped again at 12:00 local time, the stamp would read 11:00; it still
    // shows the first deletion.
    EXPECT_EQ(KLCatalogDeleteItems({ciItem(1)}), QStringList());
    EXPECT_EQ(stampsOf(ciItem(1)), QStringLiteral("cancelled 2024-03-14T10:30:00"));
    EXPECT_FALSE(namesOf(TKLCatalogItemsFilter()).contains(QStringLiteral("Montage")));
    // an item moved into SYSTEM since the list was read stays
    exec(QStringLiteral("update catalogitems set itemcategory_nr = ? where catalogitem_nr = ?"), {kCiSystem, ciItem(4)});
    // The category was changed directly in the table, so the refusal shows that the guard works on
    // what the database holds at the time of deleting and not on what a list read earlier.
    EXPECT_EQ(KLCatalogDeleteItems({ciItem(4)}), QStringList());
}

// Here too the result names only the items that changed; an item already in the target category is
// left out.
TEST_F(CatalogItemsDb, MovingPutsItemsIntoTheCategoryButNeverIntoOrOutOfSystem)
{
    EXPECT_EQ(KLCatalogMoveItemsToCategory({ciItem(1)}, kCiBuero), QStringList());   // no right
    rights({catalogrights::Edit});
    EXPECT_EQ(KLCatalogMoveItemsToCategory({ciItem(1), ciItem(2), kCiPeriod}, kCiBuero),
              (QStringList{ciItem(1)}));   // Wartung is there already, the billing period is SYSTEM
    // SYSTEM is refused as a target as well as a source, and a target that is not a key moves
    // nothing.
    EXPECT_EQ(KLCatalogMoveItemsToCategory({ciItem(3)}, kCiSystem), QStringList());
    EXPECT_EQ(KLCatalogMoveItemsToCategory({ciItem(3)}, QStringLiteral("' or '1'='1")), QStringList());
    TKLCatalogItemsFilter f;
    f.FilterItemCategory_Nr = kCiBuero;
    // Read back through the category filter, the moved "Montage" stands first because its item
    // number is the lowest.
    EXPECT_EQ(namesOf(f), (QStringList{QStringLiteral("Montage"), QStringLiteral("Wartung"), QStringLiteral("Rabatt")}));
}

// A successful copy returns its new key, and a refusal returns an empty string. The missing right
// and the SYSTEM item are the two refusals checked.
TEST_F(CatalogItemsDb, DuplicatingCopiesUnderTheNewNameWithTheNextNumber)
{
    EXPECT_EQ(KLCatalogDuplicateName(QStringLiteral("Montage")), QStringLiteral("Montage - Kopie"));
    EXPECT_TRUE(KLCatalogDuplicateItem(ciItem(1), QStringLiteral("Montage - Kopie")).isEmpty());   // no right
    rights({catalogrights::Create});
    // The quotes in the name must come back unchanged from the server, which they do only if the
    // name is bound or quoted properly.
    const QString copy = KLCatalogDuplicateItem(ciItem(1), QStringLiteral("Montage 'B' - Kopie"));
    ASSERT_FALSE(copy.isEmpty());
    const std::vector<TKLCatalogNodeRec> rows = rowsOf(TKLCatalogItemsFilter(), copy);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].itemname, QStringLiteral("Montage 'B' - Kopie"));
    // The number is newly assigned and not taken over from the original, while the price is copied
    // from it.
    EXPECT_EQ(rows[0].itemnumber, 26);
    EXPECT_EQ(rows[0].priceAccountable, Currency(655000));
    // The billing period is refused even with the create right, in line with the duplicate command
    // being disabled for SYSTEM items.
    EXPECT_TRUE(KLCatalogDuplicateItem(kCiPeriod, QStringLiteral("Kopie")).isEmpty());
}

TEST_F(CatalogItemsDb, MenusReadTheCurrenciesAndCategories)
{
    // A currency is listed once however many items use it, and the 0 of items without a currency
    // is left out.
    EXPECT_EQ(KLCatalogItemCurrencies(), (QList<int>{1031, 2057}));
    QStringList names;
    for (const TKLCatalogCategory &c : KLCatalogItemCategories())
        names << c.itemcategoryname;
    EXPECT_TRUE(names.contains(QStringLiteral("Bau")));
    EXPECT_TRUE(names.contains(QStringLiteral("Büro")));
    // Only the order of these two is checked, since the database holds other categories too.
    EXPECT_LT(names.indexOf(QStringLiteral("Bau")), names.indexOf(QStringLiteral("Büro")));
}

TEST_F(CatalogItemsDb, PrintReadsTheListsRowsAndNamesItsContext)
{
    TKLCatalogItemsFilter f;
    f.OptionsExt.include(kloeciShowSystemRecords);
    f.FilterStatus = klfsciActiveOnly;
    // The print runs the same statement as the list, so the names must match in order as well as
    // in number. The second argument is the default VAT rate for items that store none of their
    // own.
    const std::vector<TKLCatalogNodeRec> rows = KLCatalogPrintRows(KLBuildCatalogItemsSQL(f), 19.0);
    QStringList names;
    for (const TKLCatalogNodeRec &r : rows)
        names << r.itemname;
    EXPECT_EQ(names, namesOf(f));
    const auto period = std::find_if(rows.begin(), rows.end(), [](const TKLCatalogNodeRec &r) {
        return KLCatalogIsBillingPeriod(r.catalogitem_nr);
    });
    // The iterator is dereferenced below, which would be undefined at the end of the rows.
    ASSERT_NE(period, rows.end());
    EXPECT_EQ(KLCatalogPrintCell(*period, vtcciPricePayable, true), QString());
    EXPECT_EQ(KLCatalogPrintCell(*period, vtcciQuantity, true), QString());

    // A project alone is enough: its client is looked up and put in front, giving "Bau & Co
    // [7]_Alpha". A text that is no key leaves the file name empty, just as no context does.
    const struct {
        QString client;
        QString project;
        QString fileName;
    } cases[] = {
        {QString(), QString(), QString()},
        {kCiClient, QString(), QStringLiteral("Bau & Co [7]")},
        {QString(), kCiProject, QStringLiteral("Bau & Co [7]_Alpha")},
        {QStringLiteral("'; drop table clients"), QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCatalogPrintHeaderOf(c.client, c.project).fileName, c.fileName) << c.client.toStdString();
}

// An item changed in its dialog and saved: the list reads it at its key
// with the new name, stamped by the user.
TEST_F(CatalogItemsDb, AnItemSavedFromItsDialogIsReadBackWithItsNewName)
{
    rights({catalogrights::Edit, catalogrights::Prices});
    TKLCatalogItemEditSession session(main);
    ASSERT_TRUE(session.Load(ciItem(2)));
    // The values start from the loaded item, so the name is the only difference that the save has
    // to write.
    TKLCatalogItemEditValues v = KLCatalogItemEditValuesOf(session.Item());
    v.itemname = QStringLiteral("Wartung jährlich");
    // The facts are filled in by the caller, separately from the rights given to the user above.
    TKLCatalogItemEditFacts facts;
    facts.canEdit = true;
    facts.pricesVisible = true;
    ASSERT_TRUE(KLCatalogItemEditSave(session, v, facts).ok);
    TKLCatalogItemsFilter f;
    EXPECT_EQ(namesOf(f, ciItem(2)), QStringList{QStringLiteral("Wartung jährlich")});
    // The clock is not moved in this test, so the change carries the fixture's own time. "live"
    // shows that saving did not cancel the item.
    EXPECT_TRUE(stampsOf(ciItem(2)).startsWith(QStringLiteral("live 2024-03-14T09:00:00")));
}

// The statements the list and the picker send for their kept views: a
// category filter with the active items, two categories, and the grouping by
// currency and category with and without a filter.
TEST_F(CatalogItemsDb, KeptCategoriesAndGroupingsReadTheirItemsInGroupOrder)
{
    TKLCatalogItemsFilter picker;
    picker.FilterStatus = klfsciActiveOnly;
    picker.FilterItemCategory_Nr = kCiBau;
    picker.OptionsExt.include(kloeciShowSystemRecords);
    // "Altgerät" is also in "Bau" but inactive. Asking for the system records adds none here,
    // because the category filter still applies to them.
    EXPECT_EQ(namesOf(picker), (QStringList{QStringLiteral("Montage"), kCiOddName}));

    TKLCatalogItemsFilter two;
    two.FilterItemCategory_Nr = kCiBau + u';' + kCiBuero;
    // Without a status filter the inactive "Altgerät" is back, and the two categories are mixed by
    // item number and not listed one after the other.
    EXPECT_EQ(namesOf(two), (QStringList{QStringLiteral("Montage"), QStringLiteral("Wartung"), QStringLiteral("Altgerät"),
                                         QStringLiteral("Rabatt"), kCiOddName}));

    TKLCatalogItemsFilter byCurrency;
    byCurrency.GroupBy = klgbciCurrency;
    byCurrency.GroupByCategory = true;
    // "Wartung" has the lower item number, yet "Rabatt" comes first because the currency is sorted
    // before it.
    byCurrency.FilterItemCategory_Nr = kCiBuero;
    // no currency (0) before euro
    EXPECT_EQ(namesOf(byCurrency), (QStringList{QStringLiteral("Rabatt"), QStringLiteral("Wartung")}));

    byCurrency.FilterItemCategory_Nr.clear();
    const QStringList grouped = namesOf(byCurrency);
    // Grouping changes the order only: these are the same 14 items as in the ungrouped list.
    ASSERT_EQ(grouped.size(), 14);
    EXPECT_EQ(grouped.first(), QStringLiteral("Rabatt"));
    EXPECT_EQ(grouped.last(), QStringLiteral("Lizenz UK"));   // pounds last
    const qsizetype bau = grouped.indexOf(QStringLiteral("Montage"));
    // Inside the euro group "Büro" follows "Bau" with "Wartung" alone; "Rabatt" is in "Büro" too
    // but was already listed among the items without a currency.
    EXPECT_EQ(grouped.mid(bau, 4), (QStringList{QStringLiteral("Montage"), QStringLiteral("Altgerät"), kCiOddName,
                                                QStringLiteral("Wartung")}));

    TKLCatalogItemsFilter withSystem;
    withSystem.GroupByCategory = true;
    withSystem.OptionsExt.include(kloeciShowSystemRecords);
    const QStringList all = namesOf(withSystem);
    // The 14 ordinary items and the two SYSTEM ones.
    ASSERT_EQ(all.size(), 16);
    const qsizetype period = all.indexOf(QStringLiteral("ABRECHNUNGSZEITRAUM"));
    ASSERT_GE(period, 0);
    // value() returns an empty string past the end, so the comparison fails cleanly if the billing
    // period were the last entry.
    EXPECT_EQ(all.value(period + 1), QStringLiteral("PROJEKTPAUSCHALPREIS"));   // one category, by number
}

} // namespace
} // namespace kl::test
