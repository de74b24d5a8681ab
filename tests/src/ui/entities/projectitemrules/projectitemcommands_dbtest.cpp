// The commands of the project items list that read or write, on every test
// server: the rows of the booking-archive, currency and category menus, the
// items written from catalog items in one transaction, and the duplicate of
// an item under the name asked for.

#include "projectitemwrites_testdb.h"

#include "projectitemcommands_testlook.h"
#include "projectitemcommandsrun.h"
#include "projectitemmenus.h"
#include "timestampsmenureader.h"

#include "kl_faultpoint.h"
#include "sysconfiguration.h"

#include <stdexcept>

namespace kl::test {
namespace {

// The same keys name archives, catalog items and categories in different tests, and kWg1 and kWg2
// serve as workgroups and as archive keys. They are in upper case because what the database
// returns is compared after toUpper().
const QString kCatA = QStringLiteral("{7D000000-0000-4000-8000-00000000000A}");
const QString kCatB = QStringLiteral("{7D000000-0000-4000-8000-00000000000B}");
const QString kCatC = QStringLiteral("{7D000000-0000-4000-8000-00000000000C}");
const QString kWg1 = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
const QString kWg2 = QStringLiteral("{7E000000-0000-4000-8000-000000000002}");
// Given as the user of items made from the catalog, and expected back in their user_nr.
const QString kEmpty = QString::fromUtf16(KLProjectItemsEmptyKey);

// Adds rows for archives and catalog items and a reader for written items to the base fixture,
// which brings the connection main, exec(), liveItems(), the notifier and the list told.
class ProjectItemCommandsDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves only that function, so it has to be
        // asked for here. Otherwise the rights would be loaded for a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLLoadUserRights({{QString::fromUtf16(projectitemrights::ItemNew), 1}});
    }

    // An archive runs from the given day of January 2024 to the next, so a higher day means a
    // newer archive. It never holds time entries, as timestampcount is fixed at 0, and with items
    // = 0 it is empty. A null workgroup makes an archive that belongs to none.
    void addArchive(const QString &nr, const QString &name, int day, int items, const QVariant &workgroup,
                    bool cancelled = false)
    {
        // The seven ? are filled by position, so the values must keep the order of the columns;
        // the literal 0 and :utcnow take none of them. An archive that is not cancelled gets a
        // null that still carries the date type.
        exec(QStringLiteral("insert into bookingarchives (bookingarchive_nr, archivename, date_from, date_till, "
                            "timestampcount, projectitemcount, workgroup_nr, storniert, lastchange) "
                            "values (?, ?, ?, ?, 0, ?, ?, ?, :utcnow)"),
             {nr, name, localAt(2024, 1, day), localAt(2024, 1, day + 1), items, workgroup,
              cancelled ? QVariant(localAt(2024, 2, 1)) : QVariant(QMetaType(QMetaType::QDateTime))});
    }

    // Quantity 2, the prices 12.5 and 80 and the comment are fixed, and the catalog test expects
    // them in the written item. A vat of -1 asks for the default rate of the system.
    void addCatalogItem(const QString &nr, const QString &name, double vat, int currency, const QString &userdef1)
    {
        exec(QStringLiteral("insert into catalogitems (catalogitem_nr, itemname, itemnumber, comment, vatpercentage, "
                            "itemcategory_nr, itemunit_nr, accountable, active, price_payable, price_accountable, "
                            "quantity, currency_lcid, userdefined1, lastchange) values (?, ?, 1, 'aus dem Katalog', ?, "
                            "?, ?, 1, 1, 12.5, 80, 2, ?, ?, :utcnow)"),
             {nr, name, vat, QString::fromUtf16(KLItemCategoryTimes), QString::fromUtf16(KLItemUnitHours), currency,
              userdef1});
    }

    // The item's columns, joined by "|".
    QString itemRow(const QString &key, const char *columns)
    {
        // Column names cannot be bound as parameters, so they are put into the statement as text;
        // the callers pass literals. The key is bound.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from projectitems where projectitem_nr = :k").arg(QLatin1String(columns)),
            {{QStringLiteral("k"), key}}, false, main);
        // A missing row gives a text of its own, so a failed comparison tells it apart from a row
        // with wrong values.
        if (q->Eof())
            return QStringLiteral("<none>");
        QStringList values;
        for (int i = 0; i < q->FieldCount(); ++i)
            values << q->Fields(i).AsString();
        return values.join(u'|');
    }
};

// "Leer" is left out because it has no items, and "Storniert" because it is cancelled, although it
// is the newest and holds three. Of the others, the one of the 10th comes before the one of the
// 1st. An archive without a workgroup passes any narrowing, so kWg2 still finds "Januar".
TEST_F(ProjectItemCommandsDb, TheArchiveMenuListsArchivesWithItemsNewestFirstNarrowedToTheWorkgroup)
{
    addArchive(kCatA, QStringLiteral("Januar"), 1, 2, QVariant(QMetaType(QMetaType::QString)));
    addArchive(kCatB, QStringLiteral("Leer"), 5, 0, QVariant(QMetaType(QMetaType::QString)));
    addArchive(kWg1, QStringLiteral("Gruppe 1"), 10, 1, kWg1);
    addArchive(kWg2, QStringLiteral("Storniert"), 12, 3, QVariant(QMetaType(QMetaType::QString)), true);
    const auto names = [](const std::vector<TKLMenuBookingArchive> &rows) {
        QStringList out;
        for (const TKLMenuBookingArchive &r : rows)
            out << r.name;
        return out;
    };
    const auto items = TKLMenuBookingArchiveContent::ProjectItems;
    EXPECT_EQ(names(KLReadMenuBookingArchives(QString(), items)),
              (QStringList{QStringLiteral("Gruppe 1"), QStringLiteral("Januar")}));
    EXPECT_EQ(names(KLReadMenuBookingArchives(kWg1, items)), (QStringList{QStringLiteral("Gruppe 1"), QStringLiteral("Januar")}));
    EXPECT_EQ(names(KLReadMenuBookingArchives(kWg2, items)), QStringList{QStringLiteral("Januar")});
    // a text that is no key narrows nothing and reaches no statement
    EXPECT_EQ(names(KLReadMenuBookingArchives(QStringLiteral("x' or '1'='1"), items)).size(), 2);
    // the time-entry list asks for archives of time entries: none here
    EXPECT_TRUE(KLReadMenuBookingArchives(QString()).empty());
    const std::vector<TKLMenuBookingArchive> rows = KLReadMenuBookingArchives(kWg2, items);
    ASSERT_EQ(rows.size(), 1u);
    // toUpper() makes the comparison independent of the case in which a server returns its keys.
    EXPECT_EQ(rows[0].key.toUpper(), kCatA);
    EXPECT_EQ(rows[0].from.toQDate(), QDate(2024, 1, 1));
    EXPECT_EQ(rows[0].till.toQDate(), QDate(2024, 1, 2));
}

// The currency 1036 stands only on a cancelled item and 0 on a live one, and neither may be
// listed. The first item keeps the currency that addItem() gave it, 1031.
TEST_F(ProjectItemCommandsDb, TheCurrencyAndCategoryMenusListWhatLiveRowsHold)
{
    addItem(pwItem(1), QStringLiteral("Euro"), kPwAnna);
    addItem(pwItem(2), QStringLiteral("Pfund"), kPwAnna);
    addItem(pwItem(3), QStringLiteral("Storniert"), kPwAnna);
    addItem(pwItem(4), QStringLiteral("Ohne"), kPwAnna);
    exec(QStringLiteral("update projectitems set currency_lcid = 2057 where projectitem_nr = ?"), {pwItem(2)});
    exec(QStringLiteral("update projectitems set currency_lcid = 1036, storniert = :utcnow where projectitem_nr = ?"),
         {pwItem(3)});
    exec(QStringLiteral("update projectitems set currency_lcid = 0 where projectitem_nr = ?"), {pwItem(4)});
    std::vector<int> currencies = KLReadProjectItemsMenuCurrencies();
    // The order of the currencies is not part of this check, so they are sorted before the
    // comparison.
    std::sort(currencies.begin(), currencies.end());
    EXPECT_EQ(currencies, (std::vector<int>{1031, 2057}));

    // Categories that are already in the table would get into the exact list expected below.
    exec(QStringLiteral("delete from itemcategory"), {});
    const QString category = QStringLiteral("insert into itemcategory (itemcategory_nr, itemcategoryname, color, "
                                            "storniert, lastchange) values (?, ?, 0, ?, :utcnow)");
    const QVariant live = QVariant(QMetaType(QMetaType::QDateTime));
    // The rows go in against the alphabet, so "Anfahrt" in first place shows that the reader sorts
    // by name. "Alt" would come before both, but it is cancelled.
    exec(category, {kCatB, QStringLiteral("Material"), live});
    exec(category, {kCatA, QStringLiteral("Anfahrt"), live});
    exec(category, {kWg1, QStringLiteral("Alt"), QVariant(localAt(2024, 1, 1))});
    QStringList rows;
    for (const TKLProjectItemsMenuCategory &c : KLReadProjectItemsMenuCategories())
        rows << c.name + u' ' + c.key.toUpper();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Anfahrt ") + kCatA, QStringLiteral("Material ") + kCatB}));
}

// The keys come as one text separated by semicolons, and a key may stand in quotes, as kCatB does.
// The new keys are returned in the order of the catalog keys, which the checks by index depend on.
TEST_F(ProjectItemCommandsDb, CatalogItemsBecomeItemsOfTheProjectTodayAllInOneTransaction)
{
    addCatalogItem(kCatA, QStringLiteral("Montage"), 19, 1031, QStringLiteral("Los 1"));
    addCatalogItem(kCatB, QStringLiteral("Anfahrt"), 7, 2057, QString());
    addCatalogItem(kCatC, QStringLiteral("Tagessatz"), -1, 1031, QString());   // VAT "Standard"
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);
    const double savedVat = sys->invoice_default_vat;
    // The catalog item with -1 must receive this 19, while the 7 of the second one shows that a
    // rate of its own is kept. The former value is put back after the rates have been read.
    sys->invoice_default_vat = 19;
    const QStringList keys = KLProjectItemsAddFromCatalog(
        kPwAlpha, kEmpty, kCatA + QStringLiteral(";\"") + kCatB + QStringLiteral("\";") + kCatC, main);
    ASSERT_EQ(keys.size(), 3);
    // Both sides are in upper case because of the keys, which is why the expected name and comment
    // are in capitals too.
    EXPECT_EQ(itemRow(keys[0], "projectitemname, project_nr, user_nr, catalogitem_nr, comment, accountable, "
                               "vatpercentage, currency_lcid, userdefined1")
                  .toUpper(),
              QStringLiteral("MONTAGE|%1|%2|%3|AUS DEM KATALOG|1|19|1031|LOS 1").arg(kPwAlpha, kEmpty, kCatA));
    EXPECT_EQ(itemRow(keys[1], "projectitemname, vatpercentage, currency_lcid"), QStringLiteral("Anfahrt|7|2057"));
    // "Standard" is the system's default rate, as the quote and the invoice take it
    EXPECT_EQ(itemRow(keys[2], "projectitemname, vatpercentage"), QStringLiteral("Tagessatz|19"));
    sys->invoice_default_vat = savedVat;
    // Date, quantity and prices are read as typed fields, so the way a server writes a decimal or
    // a date as text does not enter the comparison.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select itemdate, quantity, price_payable, price_accountable, "
                                                    "creator_nr from projectitems where projectitem_nr = :k"),
                                     {{QStringLiteral("k"), keys[0]}}, false, main);
    ASSERT_FALSE(q->Eof());
    // The expected day is fixed, so this holds only while the fixture's today is 14.03.2024.
    EXPECT_EQ(q->Fields(0).AsDateTime().toQDate(), QDate(2024, 3, 14));
    EXPECT_DOUBLE_EQ(q->Fields(1).AsFloat(), 2.0);
    EXPECT_DOUBLE_EQ(q->Fields(2).AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(q->Fields(3).AsFloat(), 80.0);
    // The creator is kPwAnna although the call names kEmpty as the user of the item: the two
    // columns are filled independently.
    EXPECT_EQ(q->Fields(4).AsString().toUpper(), kPwAnna);
    EXPECT_EQ(told.size(), 3);
}

// The handler is a plain function and cannot carry a count of its own, so the count lives here and
// must be set to 0 before the handler is installed.
int gCatalogItemsWritten = 0;

// Throws when the named point is passed for the second time, when the first item has already been
// written and only a rollback can remove it. Since && stops early, other points neither count nor
// throw. QByteArray makes this a comparison of text instead of pointers.
void failOnSecondItem(const char *point)
{
    if (QByteArray(point) == "projectitem-from-catalog-written" && ++gCatalogItemsWritten == 2)
        throw std::runtime_error("Verbindung verloren");
}

// The same key given twice is enough for two writes, as duplicates are not merged. The exception
// does not leave the call, which reports the failure through an empty list.
TEST_F(ProjectItemCommandsDb, AFailureOnTheSecondCatalogItemWritesNoneAndBadKeysReachNoStatement)
{
    addCatalogItem(kCatA, QStringLiteral("Montage"), 19, 1031, QString());
    gCatalogItemsWritten = 0;
    KLSetFaultHandler(&failOnSecondItem);
    const QStringList keys = KLProjectItemsAddFromCatalog(kPwAlpha, kEmpty, kCatA + u';' + kCatA, main);
    KLSetFaultHandler(nullptr);
    // Without this check the empty results below would also fit a call that ended before it wrote
    // anything.
    EXPECT_EQ(gCatalogItemsWritten, 2);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(liveItems().isEmpty());
    EXPECT_TRUE(told.isEmpty());
    // One bad key rejects the whole list, so the valid kCatA in front of it is not written either.
    EXPECT_TRUE(KLProjectItemsAddFromCatalog(kPwAlpha, kEmpty, kCatA + QStringLiteral(";x' or 1=1"), main).isEmpty());
    EXPECT_TRUE(KLProjectItemsAddFromCatalog(QStringLiteral("x"), kEmpty, kCatA, main).isEmpty());
    EXPECT_TRUE(liveItems().isEmpty());
}

// A host over the fixture: the master project and the picked catalog items.
class CatalogHost : public FakeHost {
public:
    // The row and its key are held separately and both have to go, or the look would still name a
    // selected item. The project is then known from the filter alone.
    explicit CatalogHost(const QString &project)
    {
        look.tree.filter.MasterProject_Nr = project;
        look.selected.reset();
        look.selectedProjectItem_Nr.clear();
    }
};

TEST_F(ProjectItemCommandsDb, NewFromCatalogOnABilledProjectIsRefusedBeforeThePicker)
{
    addCatalogItem(kCatA, QStringLiteral("Montage"), 19, 1031, QString());
    int picked = 0;
    // Takes the place of the picker window: it counts how often it is asked and answers as if
    // kCatA had been chosen. The former hook returns when the test ends.
    ScopedHook<TKLProjectItemsCatalogSelectHook> select(KLProjectItemsCatalogSelectHook(), [&](QWidget *, QString &keys) {
        ++picked;
        keys = kCatA;
        return true;
    });
    CatalogHost billed(kPwBeta);
    EXPECT_FALSE(KLExecuteProjectItemsCommand(billed, pmcpiNewFromCatalog, QString(), QString()));
    EXPECT_EQ(picked, 0);
    EXPECT_TRUE(liveItems().isEmpty());
    EXPECT_TRUE(notifier->texts().contains(
        QStringLiteral("Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen.")));

    CatalogHost open(kPwAlpha);
    EXPECT_TRUE(KLExecuteProjectItemsCommand(open, pmcpiNewFromCatalog, QString(), QString()));
    EXPECT_EQ(picked, 1);
    const QStringList live = liveItems();
    ASSERT_EQ(live.size(), 1);
    // A row of liveItems() begins with the key, up to the first space. The list has to be read
    // again with the key of the new item.
    EXPECT_TRUE(open.calls.contains(QStringLiteral("read ") + live[0].section(u' ', 0, 0))) << open.calls.join(u',').toStdString();
}

TEST_F(ProjectItemCommandsDb, DuplicateAsksTheNameAndCopiesTheItemIntoItsProject)
{
    addItem(pwItem(1), QStringLiteral("Beratung"), kPwAnna);
    FakeHost host;
    // The item that FakeHost starts with is not in the database. The row, its project and the
    // separately held key are all turned to the item just added, and they have to agree.
    host.look.selected->ProjectItem_Nr = pwItem(1);
    host.look.selected->project_nr = kPwAlpha;
    host.look.selectedProjectItem_Nr = pwItem(1);
    // There is one answer: the first command uses it up, and the second finds none and counts as
    // cancelled.
    notifier->textEntries = {QStringLiteral("Beratung März")};
    EXPECT_TRUE(KLExecuteProjectItemsCommand(host, pmcpiDuplicate, QString(), QString()));
    ASSERT_EQ(notifier->textQueries.size(), 1);
    EXPECT_EQ(notifier->textQueries[0].caption, QStringLiteral("Duplizieren"));
    EXPECT_EQ(notifier->textQueries[0].label, QStringLiteral("Neuer Name"));
    EXPECT_EQ(notifier->startTexts, QStringList{QStringLiteral("Beratung - Kopie")});
    const QStringList live = liveItems();
    ASSERT_EQ(live.size(), 2);
    // The order of the two live rows is left open, so the copy is whichever is not pwItem(1).
    const QString copy = live[0].section(u' ', 0, 0) == pwItem(1) ? live[1].section(u' ', 0, 0) : live[0].section(u' ', 0, 0);
    EXPECT_EQ(itemRow(copy, "projectitemname, project_nr").toUpper(), QStringLiteral("BERATUNG MÄRZ|") + kPwAlpha);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("read ") + copy));

    // cancelled: nothing written, nothing read
    host.calls.clear();
    EXPECT_FALSE(KLExecuteProjectItemsCommand(host, pmcpiDuplicate, QString(), QString()));
    EXPECT_EQ(liveItems().size(), 2);
    EXPECT_FALSE(host.calls.join(u',').contains(QStringLiteral("read")));
}

TEST_F(ProjectItemCommandsDb, DuplicateOnABilledProjectEndsAtOnceWithoutSettingsOrAfterEvent)
{
    addItem(pwItem(1), QStringLiteral("Beratung"), kPwAnna);
    // The item moves to the billed project in the table, and the look below says the same, so the
    // refusal does not depend on which of them is asked.
    exec(QStringLiteral("update projectitems set project_nr = ? where projectitem_nr = ?"), {kPwBeta, pwItem(1)});
    FakeHost host;
    host.look.selected->ProjectItem_Nr = pwItem(1);
    host.look.selected->project_nr = kPwBeta;
    host.look.selectedProjectItem_Nr = pwItem(1);
    // An answer lies ready, so an empty textQueries means that the name was never asked for, not
    // that the question was cancelled.
    notifier->textEntries = {QStringLiteral("Kopie")};
    EXPECT_FALSE(KLExecuteProjectItemsCommand(host, pmcpiDuplicate, QString(), QString()));
    EXPECT_TRUE(notifier->textQueries.isEmpty());
    EXPECT_EQ(liveItems().size(), 1);
    // Comparing the whole list rules out an after event, a write of the settings and a read at
    // once. The before event still comes, ahead of the refusal.
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("before ") + pwItem(1)});
}

} // namespace
} // namespace kl::test
