// Editing item cells and marking items accounted on every test server: a text
// that does not read writes nothing; each column writes its value stamped
// with the change and the record shows it; a billing-period item given a
// price while hours are decimal becomes a plain item of its hours; the rights
// and the booking archive are asked again when the write runs; the
// statements of one edit stand or fall together. Marking asks first, writes
// only the user's changeable items, names the others once and tells the lists.

#include "projectitemwrites_testdb.h"

#include "guidkeys.h"
#include "projectitemaccounted.h"
#include "projectitemedit.h"
#include "projectitemsums.h"
#include "kl_notifier.h"
#include "projectitemdelete.h"
#include "projectitemnodestore.h"

#include <stdexcept>

namespace kl::test::projectitemeditdb {
namespace {

// The key an item carries when it belongs to no catalog entry. A billing-period item that becomes
// a plain item must end up with it.
const QString kEmpty = QString::fromUtf16(KLProjectItemsEmptyKey);
const QString kPeriod = QString::fromUtf16(KLCatalogItemBillingPeriod);

// Five rows that differ in what the edit rules look at: 1 is Anna's own open item, 2 is Bert's, 3
// is a billing period of 150 minutes at 60, 4 is archived, and 5 was accounted on 11 March. The
// tests address them by these numbers, so changing a row here changes the meaning of several
// tests.
class ProjectItemEditDb : public ProjectItemWritesDbTest {
protected:
    void SetUp() override
    {
        ProjectItemWritesDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the inserts below would run although the base is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        addItem(pwItem(1), QStringLiteral("Eigene"), kPwAnna);
        addItem(pwItem(2), QStringLiteral("Fremde"), kPwBert);
        addItem(pwItem(3), QStringLiteral("Zeitraum"), kPwAnna, 60.0);
        // The quantity of the row stays 1. The hours of a billing period live in the minutes, 150
        // for 2.5 hours.
        exec(QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = 150, "
                            "daterange_priceperhour = 60 where projectitem_nr = ?"),
             {kPeriod, pwItem(3)});
        addItem(pwItem(4), QStringLiteral("Archiviert"), kPwAnna);
        exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"),
             {kPwArchive, pwItem(4)});
        addItem(pwItem(5), QStringLiteral("Abgerechnet"), kPwAnna);
        exec(QStringLiteral("update projectitems set date_accounted = ? where projectitem_nr = ?"),
             {localAt(2024, 3, 11), pwItem(5)});
        // the stamps of the rows as they were made, to see that nothing was written
        exec(QStringLiteral("update projectitems set lastchange = ?, lastchangeby_nr = ?"),
             {localAt(2024, 3, 1), kPwBert});
        // Anna starts with the edit right only, so items of other employees are closed to her
        // until a test grants more.
        rights({projectitemrights::ItemEdit});
    }

    // Replaces the rights held so far instead of adding to them. A test that wants to keep the
    // edit right must name it again.
    void rights(std::initializer_list<const char16_t *> held)
    {
        QHash<QString, int> r;
        for (const char16_t *right : held)
            r.insert(QString::fromUtf16(right), 1);
        KLLoadUserRights(r);
    }

    // The record of an item as the list reads it.
    TProjectItemRec rec(int n)
    {
        // The fields are read by position below, so the column order here and the indexes 0 to 9
        // must be changed together.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select projectitem_nr, projectitemname, user_nr, catalogitem_nr, quantity, "
                           "daterange_minutesneeded, bookingarchive_nr, date_accounted, price_accountable, "
                           "itemunit_nr from projectitems where projectitem_nr = :i"),
            {{QStringLiteral("i"), pwItem(n)}}, false, main);
        // Only the selected columns are filled. Other fields, such as the location or the comment,
        // keep their defaults until an edit sets them.
        TProjectItemRec r;
        r.Nodetype = ntpiProjectItem;
        r.ProjectItem_Nr = q->Fields(0).AsString();
        r.projectitemname = q->Fields(1).AsString();
        r.user_nr = q->Fields(2).AsString();
        r.catalogitem_nr = q->Fields(3).AsString();
        r.quantity = float(q->Fields(4).AsFloat());
        r.daterange_minutesneeded = q->Fields(5).AsInteger();
        r.bookingarchive_nr = q->Fields(6).AsString();
        r.date_accounted = q->Fields(7).AsDateTime();
        // The record holds money as a whole number of ten-thousandths: a price of 60 becomes
        // 600000.
        r.PriceAccountable.value = qint64(q->Fields(8).AsFloat() * 10000);
        r.itemunit_nr = q->Fields(9).AsString();
        // Not read from the database. The question about a single item quotes this name.
        r.projectname = QStringLiteral("Alpha");
        return r;
    }

    QString value(int n, const QString &column)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // item's key is bound.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from projectitems where projectitem_nr = :i").arg(column),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        // A missing row gives its own text, so that it cannot be mistaken for an empty column.
        return q->Eof() ? QStringLiteral("<none>") : q->Fields(0).AsString();
    }
    // Expects the row to exist. Numbers are read as numbers here because their text form may
    // differ between servers.
    double number(int n, const QString &column)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select %1 from projectitems where projectitem_nr = :i").arg(column),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        return q->Fields(0).AsFloat();
    }
    // The change stamps: "who@yyyy-MM-dd hh:mm".
    QString stamp(int n)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select lastchangeby_nr, lastchange from projectitems where projectitem_nr = :i"),
            {{QStringLiteral("i"), pwItem(n)}}, false, main);
        // The key is put in upper case here and in the two expected stamps below, so the case in
        // which a server returns it does not matter. The time of day is left out, so stamps are
        // compared by day.
        return q->Fields(0).AsString().toUpper() + u'@'
               + q->Fields(1).AsDateTime().toQDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    }
    // The stamp SetUp gives to all rows. A row that still shows it was not written since.
    QString untouched() const { return kPwBert.toUpper() + QStringLiteral("@2024-03-01"); }
    // The tests run at a fixed time, 14 March 2024 at 10:00, so "today" can be a constant.
    QString byAnnaToday() const { return kPwAnna.toUpper() + QStringLiteral("@2024-03-14"); }

    // The number format for hours is set by the test, so the results do not depend on the settings
    // in force.
    TKLProjectItemsEditFacts facts(bool timesDecimal = false, int digits = 2)
    {
        TKLProjectItemsEditFacts f = KLCurrentProjectItemsEditFacts(false);
        f.timesDecimal = timesDecimal;
        f.timesDecimalDigits = digits;
        return f;
    }
};

TEST_F(ProjectItemEditDb, ANewSalesPriceMakesTheBillingPeriodItemAPlainItemOfItsHoursWhileHoursAreDecimal)
{
    TProjectItemRec r = rec(3);
    // Checked first, because the conversion below would prove nothing for an item that is already
    // plain.
    ASSERT_TRUE(KLProjectItemIsBillingPeriodItem(r));
    // With two decimal digits the 150 minutes become a quantity of 2.5. The minutes go to 0, the
    // catalog key becomes the empty key, and 95 is written both as the sales price and as the
    // price per hour.
    const TKLProjectItemEditOutcome out = KLProjectItemsStoreCellText(r, vtcpiPriceAccountable, QStringLiteral("95"),
                                                                      facts(true, 2), main);
    EXPECT_EQ(out.result, TKLProjectItemEditResult::Stored);
    EXPECT_TRUE(out.message.isEmpty());
    // in the database
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("quantity")), 2.5);
    EXPECT_EQ(number(3, QStringLiteral("daterange_minutesneeded")), 0);
    EXPECT_TRUE(KLSameKey(value(3, QStringLiteral("catalogitem_nr")), kEmpty));
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("price_accountable")), 95.0);
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("daterange_priceperhour")), 95.0);
    EXPECT_EQ(stamp(3), byAnnaToday());
    // and in the record the node shows
    EXPECT_FLOAT_EQ(r.quantity, 2.5f);
    EXPECT_EQ(r.daterange_minutesneeded, 0);
    EXPECT_TRUE(KLSameKey(r.catalogitem_nr, kEmpty));
    EXPECT_FALSE(KLProjectItemIsBillingPeriodItem(r));
    // 95 in ten-thousandths.
    EXPECT_EQ(r.PriceAccountable.value, 950000);
    EXPECT_EQ(r.daterange_priceperhour_extern.value, 950000);
}

TEST_F(ProjectItemEditDb, WithoutDecimalHoursAPriceKeepsTheBillingPeriodAndADurationIsStoredAsItsMinutes)
{
    TProjectItemRec r = rec(3);
    // While hours are not decimal, the item keeps its catalog key and its 150 minutes. The 30 goes
    // into the purchase price and into the internal price per hour.
    ASSERT_EQ(KLProjectItemsStoreCellText(r, vtcpiPricePayable, QStringLiteral("30"), facts(false), main).result,
              TKLProjectItemEditResult::Stored);
    EXPECT_TRUE(KLSameKey(value(3, QStringLiteral("catalogitem_nr")), kPeriod));
    EXPECT_EQ(number(3, QStringLiteral("daterange_minutesneeded")), 150);
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("price_payable")), 30.0);
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("daterange_priceperhour_intern")), 30.0);
    // The quantity cell of a billing period takes a duration here: 3:15 is 3 x 60 + 15 = 195
    // minutes. The same record is used again, so it must still count as a billing period after the
    // first edit.
    ASSERT_EQ(KLProjectItemsStoreCellText(r, vtcpiQuantity, QStringLiteral("3:15"), facts(false), main).result,
              TKLProjectItemEditResult::Stored);
    EXPECT_EQ(number(3, QStringLiteral("daterange_minutesneeded")), 195);
    EXPECT_EQ(r.daterange_minutesneeded, 195);
    EXPECT_TRUE(KLSameKey(value(3, QStringLiteral("catalogitem_nr")), kPeriod));
}

TEST_F(ProjectItemEditDb, ATextThatDoesNotReadGivesItsMessageAndWritesNothing)
{
    // The texts fail in the columns for numbers and dates. "2:30" on item 3 is refused only
    // because the facts below have decimal hours; without them a text of this form is read as a
    // duration.
    struct Case {
        int item;
        int column;
        const char *text;
        const char16_t *message;
    };
    const Case cases[] = {
        {1, vtcpiQuantity, "abc", u"\"abc\" ist keine gültige Zahl."},
        {1, vtcpiItemdate, "x", u"\"x\" ist kein gültiges Datum."},
        {1, vtcpiPriceAccountable, "zehn", u"\"zehn\" ist keine gültige Zahl."},
        {1, vtcpiVatPercentage, "19%", u"\"19%\" ist keine gültige Zahl."},
        // decimal hours: the billing period's quantity is a number too
        {3, vtcpiQuantity, "2:30", u"\"2:30\" ist keine gültige Zahl."},
    };
    for (const Case &c : cases) {
        TProjectItemRec r = rec(c.item);
        // The record is passed by reference and could be changed, so a copy is kept for the
        // comparison.
        const TProjectItemRec before = r;
        const TKLProjectItemEditOutcome out =
            KLProjectItemsStoreCellText(r, c.column, QString::fromUtf8(c.text), facts(true), main);
        EXPECT_EQ(out.result, TKLProjectItemEditResult::Invalid) << c.text;
        EXPECT_EQ(out.message, QString::fromUtf16(c.message));
        // The old stamp shows that no statement reached the row, which the column values alone
        // would not prove.
        EXPECT_EQ(stamp(c.item), untouched()) << c.text;
        EXPECT_EQ(r.quantity, before.quantity);
        EXPECT_EQ(r.itemdate, before.itemdate);
    }
    EXPECT_DOUBLE_EQ(number(1, QStringLiteral("quantity")), 1.0);
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("daterange_minutesneeded")), 150);
}

TEST_F(ProjectItemEditDb, EachColumnWritesItsValueStampedAndTheRecordShowsIt)
{
    // The name of a category is not fixed in the test but taken from the database. Cancelled
    // categories and the one for times are left out.
    const auto material = KLDBOpenSQL(QStringLiteral("select itemcategory_nr, itemcategoryname from itemcategory "
                                                     "where storniert is null and itemcategory_nr <> '")
                                          + QString::fromUtf16(KLItemCategoryTimes)
                                          + QStringLiteral("' order by itemcategoryname"),
                                      false, main);
    // Must stop the test, since the key and the name below are read from this row.
    ASSERT_FALSE(material->Eof());
    const QString categoryKey = material->Fields(0).AsString();
    const QString categoryName = material->Fields(1).AsString();
    // The text goes in as typed and stored is what the column must hold. The decimal comma is
    // read, so "2,75" becomes 2.75. Line breaks and spaces at the end are cut, but the break
    // between two lines stays. The apostrophe in O'Neil must survive the SQL, and a category is
    // typed by its name but stored by its key.
    struct Case {
        int column;
        QString text;
        QString dbColumn;
        QString stored;
    };
    const Case cases[] = {
        {vtcpiProjectItemname, QStringLiteral("Neu\r\n\r\n"), QStringLiteral("projectitemname"), QStringLiteral("Neu")},
        {vtcpiLocation, QStringLiteral("Halle 3 "), QStringLiteral("location"), QStringLiteral("Halle 3")},
        {vtcpiQuantity, QStringLiteral("2,75"), QStringLiteral("quantity"), QStringLiteral("2.75")},
        {vtcpiVatPercentage, QStringLiteral("7"), QStringLiteral("vatpercentage"), QStringLiteral("7")},
        {vtcpiPricePayable, QStringLiteral("12,3456"), QStringLiteral("price_payable"), QStringLiteral("12.3456")},
        {vtcpiUserdefined2, QStringLiteral("O'Neil"), QStringLiteral("userdefined2"), QStringLiteral("O'Neil")},
        {vtcpiComment, QStringLiteral("Zeile 1\r\nZeile 2\r\n"), QStringLiteral("comment"),
         QStringLiteral("Zeile 1\r\nZeile 2")},
        {vtcpiItemCategory, categoryName, QStringLiteral("itemcategory_nr"), categoryKey},
    };
    // One record goes through all cases, so the checks after the loop also show that a later edit
    // does not undo an earlier one.
    TProjectItemRec r = rec(1);
    for (const Case &c : cases) {
        // Puts the old stamp back before each edit. Otherwise the stamp of the first case would
        // satisfy the check for all the others.
        exec(QStringLiteral("update projectitems set lastchange = ?, lastchangeby_nr = ?"), {localAt(2024, 3, 1), kPwBert});
        EXPECT_EQ(KLProjectItemsStoreCellText(r, c.column, c.text, facts(), main).result,
                  TKLProjectItemEditResult::Stored)
            << c.dbColumn.toStdString();
        const QString got = value(1, c.dbColumn);
        // Numeric columns are compared as numbers with a small tolerance, because a server may
        // return 7 as "7.0000" or similar.
        if (c.dbColumn == QStringLiteral("quantity") || c.dbColumn.startsWith(QStringLiteral("price"))
            || c.dbColumn == QStringLiteral("vatpercentage"))
            EXPECT_NEAR(number(1, c.dbColumn), c.stored.toDouble(), 1e-6) << c.dbColumn.toStdString();
        else if (c.dbColumn == QStringLiteral("itemcategory_nr"))
            EXPECT_TRUE(KLSameKey(got, c.stored)) << got.toStdString();
        else
            EXPECT_EQ(got, c.stored) << c.dbColumn.toStdString();
        EXPECT_EQ(stamp(1), byAnnaToday()) << c.dbColumn.toStdString();
    }
    EXPECT_EQ(r.projectitemname, QStringLiteral("Neu"));
    EXPECT_EQ(r.location, QStringLiteral("Halle 3"));
    EXPECT_FLOAT_EQ(r.quantity, 2.75f);
    EXPECT_FLOAT_EQ(r.vatpercentage, 7.0f);
    // 12.3456 uses all four decimals of the money type, so a price cut to two decimals would show
    // here.
    EXPECT_EQ(r.PricePayable.value, 123456);
    EXPECT_EQ(r.userdef2, QStringLiteral("O'Neil"));
    EXPECT_EQ(r.nodecomment, QStringLiteral("Zeile 1\r\nZeile 2"));
    EXPECT_TRUE(KLSameKey(r.itemcategory_nr, categoryKey));
    // The edit has to set the name beside the key, since the record holds both.
    EXPECT_EQ(r.itemcategoryname, categoryName);
    // the date in the regional form
    ASSERT_EQ(KLProjectItemsStoreCellText(r, vtcpiItemdate, QStringLiteral("01.03.2024"), facts(), main).result,
              TKLProjectItemEditResult::Stored);
    // Read as a date instead of through value(), whose text would depend on the server's date
    // format.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select itemdate from projectitems where projectitem_nr = :i"),
                                     {{QStringLiteral("i"), pwItem(1)}}, false, main);
    EXPECT_EQ(q->Fields(0).AsDateTime().toQDateTime().date(), QDate(2024, 3, 1));
    EXPECT_EQ(r.itemdate.toQDateTime().date(), QDate(2024, 3, 1));
    // a category name that is not there writes nothing
    exec(QStringLiteral("update projectitems set lastchange = ?, lastchangeby_nr = ?"), {localAt(2024, 3, 1), kPwBert});
    // An unknown category counts as Ignored and not as Invalid, the result for a text that cannot
    // be read as a number or date.
    EXPECT_EQ(KLProjectItemsStoreCellText(r, vtcpiItemCategory, QStringLiteral("Gibt es nicht"), facts(), main).result,
              TKLProjectItemEditResult::Ignored);
    EXPECT_EQ(stamp(1), untouched());
}

TEST_F(ProjectItemEditDb, AnotherEmployeesItemNeedsTheRightAndAnArchivedItemIsNeverWritten)
{
    // This record is kept for the second attempt further down, after the missing right has been
    // granted.
    TProjectItemRec bert = rec(2);
    EXPECT_EQ(KLProjectItemsStoreCellText(bert, vtcpiProjectItemname, QStringLiteral("X"), facts(), main).result,
              TKLProjectItemEditResult::NotAllowed);
    EXPECT_EQ(value(2, QStringLiteral("projectitemname")), QStringLiteral("Fremde"));
    TProjectItemRec archived = rec(4);
    EXPECT_EQ(KLProjectItemsStoreCellText(archived, vtcpiProjectItemname, QStringLiteral("X"), facts(), main).result,
              TKLProjectItemEditResult::NotAllowed);
    EXPECT_EQ(value(4, QStringLiteral("projectitemname")), QStringLiteral("Archiviert"));
    // the list read the item before it went into the archive: the database decides
    TProjectItemRec own = rec(1);
    // The record was read before this update and still shows no archive, so a check of the record
    // alone would let the edit through.
    exec(QStringLiteral("update projectitems set bookingarchive_nr = ? where projectitem_nr = ?"), {kPwArchive, pwItem(1)});
    EXPECT_EQ(KLProjectItemsStoreCellText(own, vtcpiProjectItemname, QStringLiteral("X"), facts(), main).result,
              TKLProjectItemEditResult::NotAllowed);
    EXPECT_EQ(value(1, QStringLiteral("projectitemname")), QStringLiteral("Eigene"));
    // A refused write must not leave the new name in the record either.
    EXPECT_EQ(own.projectitemname, QStringLiteral("Eigene"));
    // nor an item that another employee holds now
    TProjectItemRec moved = rec(5);
    // The same for the owner: the record still says Anna while the row already belongs to Bert.
    exec(QStringLiteral("update projectitems set user_nr = ? where projectitem_nr = ?"), {kPwBert, pwItem(5)});
    EXPECT_EQ(KLProjectItemsStoreCellText(moved, vtcpiProjectItemname, QStringLiteral("X"), facts(), main).result,
              TKLProjectItemEditResult::NotAllowed);
    EXPECT_EQ(value(5, QStringLiteral("projectitemname")), QStringLiteral("Abgerechnet"));
    // with the right the other employee's item is written
    rights({projectitemrights::ItemEdit, projectitemrights::OthersEdit});
    EXPECT_EQ(KLProjectItemsStoreCellText(bert, vtcpiProjectItemname, QStringLiteral("X"), facts(), main).result,
              TKLProjectItemEditResult::Stored);
    EXPECT_EQ(value(2, QStringLiteral("projectitemname")), QStringLiteral("X"));
    // without "Projektleistung bearbeiten" nothing at all
    rights({projectitemrights::OthersEdit});
    TProjectItemRec again = rec(2);
    EXPECT_EQ(KLProjectItemsStoreCellText(again, vtcpiProjectItemname, QStringLiteral("Y"), facts(), main).result,
              TKLProjectItemEditResult::NotAllowed);
    EXPECT_EQ(value(2, QStringLiteral("projectitemname")), QStringLiteral("X"));
}

TEST_F(ProjectItemEditDb, TheStatementsOfOneEditStandOrFallTogether)
{
    TKLProjectItemsEditServices failing = KLProjectItemsEditServices();
    int run = 0;
    // The working function is saved before it is replaced and captured by value. The new one could
    // not reach it through failing.execute, which by then is the lambda itself.
    const auto execute = failing.execute;
    failing.execute = [&run, execute](const TKLProjectItemStatement &statement, TKLADConnection *adc) {
        // The first statement really runs, so there is something to roll back. The exception comes
        // from the second one, in the middle of the edit.
        if (++run == 2)
            throw std::runtime_error("the second statement fails");
        return execute(statement, adc);
    };
    TProjectItemRec r = rec(3);
    const TProjectItemRec before = r;
    EXPECT_EQ(KLProjectItemsStoreCellText(r, vtcpiPriceAccountable, QStringLiteral("95"), facts(true), main, failing)
                  .result,
              TKLProjectItemEditResult::Failed);
    // Shows that the failing statement was reached and that the Failed result did not come from an
    // earlier check.
    EXPECT_GE(run, 2);
    // the quantity written first is rolled back with the rest
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("quantity")), 1.0);
    EXPECT_EQ(number(3, QStringLiteral("daterange_minutesneeded")), 150);
    EXPECT_TRUE(KLSameKey(value(3, QStringLiteral("catalogitem_nr")), kPeriod));
    EXPECT_DOUBLE_EQ(number(3, QStringLiteral("price_accountable")), 60.0);
    EXPECT_EQ(stamp(3), untouched());
    // The record must stay a billing period as well, or the node would show values that were
    // rolled back.
    EXPECT_EQ(r.quantity, before.quantity);
    EXPECT_TRUE(KLSameKey(r.catalogitem_nr, kPeriod));
    EXPECT_EQ(r.daterange_minutesneeded, 150);
}

// ---- marking accounted

class Host : public TKLProjectItemsAccountedHost {
public:
    // Hands out what the test selected, in the order in which select() added it.
    std::vector<PVirtualNode> SelectedNodes() override { return selected; }
    // Only counted, so a test can tell whether the sums were asked to be worked out again.
    void RecalcGroupSum() override { ++recalcs; }
    // The tree makes the nodes and selected holds pointers to them, so the tree has to live as
    // long as the selection.
    TKLProjectItemNodeTree tree;
    std::vector<PVirtualNode> selected;
    int recalcs = 0;
};

class ProjectItemAccountedDb : public ProjectItemEditDb {
protected:
    // Reads each record at the time of the call. A later update of the row is not seen by the
    // node, which the last test uses to get an outdated list.
    void select(std::initializer_list<int> items)
    {
        for (int n : items)
            host.selected.push_back(host.tree.add(nullptr, rec(n)));
    }
    QString accountedOn(int n)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select date_accounted from projectitems where projectitem_nr = :i"),
                                         {{QStringLiteral("i"), pwItem(n)}}, false, main);
        // An open item has no date at all, so NULL gets its own text instead of being formatted as
        // a date.
        if (q->Fields(0).IsNull())
            return QStringLiteral("null");
        return q->Fields(0).AsDateTime().toQDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    }
    // The expected notice to the lists for one item: kind, action and the key in upper case.
    QString toldUpdate(int n) const
    {
        return QStringLiteral("%1/%2/%3").arg(int(klitProjectItem)).arg(int(klicsUpdateAndKeepSelection)).arg(pwItem(n).toUpper());
    }
    Host host;
};

TEST_F(ProjectItemAccountedDb, MarkingAsksFirstWritesTheOwnOpenItemsAndNamesTheOthersOnce)
{
    // One item of each sort: open and own, another employee's, archived, and already accounted.
    select({1, 2, 4, 5});
    // Clears notices from the setup, so that only those of this run are compared.
    told.clear();
    QStringList writtenAtQuestion;
    // Runs whenever a message appears and notes the date of item 1 at that moment. The first entry
    // must be "null", which proves that the question comes before the write.
    notifier->onNotify = [&](const TNotification &) { writtenAtQuestion << accountedOn(1); };
    EXPECT_TRUE(KLProjectItemsSetAccounted(host, true, true));
    // One question and one message for all refused items together, not one for each.
    ASSERT_EQ(notifier->messages.size(), 2);
    // The question counts the whole selection, although in the end only item 1 is written.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 4 Projektleistungen wirklich auf abgerechnet setzen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektleistung abrechnen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoOK"));
    EXPECT_EQ(writtenAtQuestion.value(0), QStringLiteral("null"));
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Sie haben nicht das Recht, Leistungen anderer Mitarbeiter zu ändern.\r\n\r\n\"Fremde\"\r\n\r\n")
                  + KLProjectItemArchivedText() + QStringLiteral("\r\n\r\n\"Archiviert\""));
    EXPECT_EQ(notifier->messages[1].icon, QStringLiteral("icoShield"));
    EXPECT_EQ(accountedOn(1), QStringLiteral("14.03.2024 10:00"));
    EXPECT_EQ(stamp(1), byAnnaToday());
    EXPECT_EQ(accountedOn(2), QStringLiteral("null"));
    EXPECT_EQ(accountedOn(4), QStringLiteral("null"));
    // The item accounted earlier keeps its date of 11 March and its old stamp. It is not refused
    // either, so the message above does not name it.
    EXPECT_EQ(accountedOn(5), QStringLiteral("11.03.2024 00:00"));
    EXPECT_EQ(stamp(5), untouched());
    // Only the item that was written is reported to the lists.
    EXPECT_EQ(told, QStringList{toldUpdate(1)});
    EXPECT_EQ(host.recalcs, 1);
}

TEST_F(ProjectItemAccountedDb, NoToTheQuestionWritesNothing)
{
    select({1});
    told.clear();
    // The next question is answered with No. The call must then return false and leave the row,
    // the lists and the group sum alone.
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLProjectItemsSetAccounted(host, true, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    // A single item is asked about by its own name and its project instead of by a number.
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die Projektleistung\r\n\r\n\"Eigene\"\r\n\r\naus dem Projekt\r\n\r\n\"Alpha\"\r\n\r\n"
                             "wirklich auf abgerechnet setzen?"));
    EXPECT_EQ(accountedOn(1), QStringLiteral("null"));
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(host.recalcs, 0);
}

TEST_F(ProjectItemAccountedDb, UnmarkingClearsTheDateOfTheAccountedItemsOnly)
{
    // Item 1 is open already and still counts in the question, which speaks of 2 items.
    select({5, 1});
    told.clear();
    EXPECT_TRUE(KLProjectItemsSetAccounted(host, false, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie die 2 Projektleistungen wirklich auf \"nicht abgerechnet\" setzen?"));
    EXPECT_EQ(accountedOn(5), QStringLiteral("null"));
    // There is no date to clear on item 1, so it is not written and keeps its old stamp.
    EXPECT_EQ(stamp(1), untouched());
    EXPECT_EQ(told, QStringList{toldUpdate(5)});
    // without "Projektleistung bearbeiten" nothing is asked or written
    rights({projectitemrights::OthersEdit});
    // The message of the first run is removed, so the list stays empty only if the second run asks
    // nothing.
    notifier->messages.clear();
    // Items 5 and 1 are still selected, so it is the missing right that ends the call, and it does
    // so before the question.
    EXPECT_FALSE(KLProjectItemsSetAccounted(host, true, true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(accountedOn(1), QStringLiteral("null"));
}

TEST_F(ProjectItemAccountedDb, TheDatabaseWriteLeavesAnArchivedItemAndAnotherEmployeesItemAsTheyAre)
{
    // This call takes only a key and no node. The item is Anna's own, so the archive is the reason
    // for the refusal.
    EXPECT_FALSE(KLProjectItemsSetAccountedInDB(pwItem(4), true, main));
    EXPECT_EQ(accountedOn(4), QStringLiteral("null"));
    EXPECT_TRUE(KLProjectItemsSetAccountedInDB(pwItem(1), true, main));
    EXPECT_EQ(accountedOn(1), QStringLiteral("14.03.2024 10:00"));
    // the list read the item as Anna's; it is Bert's now
    exec(QStringLiteral("update projectitems set date_accounted = null where projectitem_nr = ?"), {pwItem(1)});
    // Must come before the update below, so that the node still names Anna as the owner of an open
    // item.
    select({1});
    exec(QStringLiteral("update projectitems set user_nr = ? where projectitem_nr = ?"), {kPwBert, pwItem(1)});
    // The record would allow the write, but the row no longer does. Nothing is written, so the
    // result is false.
    EXPECT_FALSE(KLProjectItemsSetAccounted(host, true, false));
    EXPECT_EQ(accountedOn(1), QStringLiteral("null"));
    // With both rights Bert's item 2 can be marked, so it was only the missing right that kept it
    // closed before.
    rights({projectitemrights::ItemEdit, projectitemrights::OthersEdit});
    EXPECT_TRUE(KLProjectItemsSetAccountedInDB(pwItem(2), true, main));
    EXPECT_EQ(accountedOn(2), QStringLiteral("14.03.2024 10:00"));
}

} // namespace
} // namespace kl::test::projectitemeditdb
