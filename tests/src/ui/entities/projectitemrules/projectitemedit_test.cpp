// Which cell of which item opens an editor and which editor it is, without a
// database: the rights, the owner, the booking archive and the columns as a
// table; the editors per column and item kind; the statements a new text
// makes, with the values bound.

#include "projectitemedit.h"
#include "projectitemtypes.h"

#include "kl_qstringprint.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

namespace kl::test::projectitemedit {
namespace {

// The keys are fixed so that the expected statements can name them. kOther does double duty below:
// as another employee in user_nr, and as a booking archive that is not empty in bookingarchive_nr.
const QString kMe = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
const QString kOther = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
const QString kItem = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");

// A plain item of the current user that passes the edit rule with facts() as it stands; the cases
// change one or two things from here. Prices are whole ten-thousandths: 125000 is 12.5 and 600000
// is 60, which the editor test expects back.
TProjectItemRec item(const QString &user = kMe)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = kItem;
    r.user_nr = user;
    r.catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    r.quantity = 3;
    r.PricePayable.value = 125000;
    r.PriceAccountable.value = 600000;
    r.vatpercentage = 19;
    return r;
}

// The catalogue key alone marks a billing period; its length is in daterange_minutesneeded. The
// quantity of 1 differs from the 2.5 hours in 150 minutes, so code that read the wrong field would
// show in the tests.
TProjectItemRec billingPeriod()
{
    TProjectItemRec r = item();
    r.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    r.quantity = 1;
    r.daterange_minutesneeded = 150;
    return r;
}

// Grants just the right to edit. The cases count on readOnly and othersEditRight being false by
// default: the first needs the own item to open, the fourth needs another employee's item to stay
// shut.
TKLProjectItemsEditFacts facts()
{
    TKLProjectItemsEditFacts f;
    f.editRight = true;
    f.currentUser_nr = kMe;
    f.timesDecimalDigits = 3;
    return f;
}

TEST(ProjectItemEdit, ACellOpensOnlyForAChangeableItemInAnEditedColumn)
{
    struct Case {
        const char *what;
        // Takes the record and the facts together because a case may need both, such as another
        // owner plus the right to edit others' items.
        std::function<void(TProjectItemRec &, TKLProjectItemsEditFacts &)> change;
        bool opens;
    };
    const Case cases[] = {
        {"own item", [](TProjectItemRec &, TKLProjectItemsEditFacts &) {}, true},
        {"read-only list", [](TProjectItemRec &, TKLProjectItemsEditFacts &f) { f.readOnly = true; }, false},
        {"without Projektleistung bearbeiten", [](TProjectItemRec &, TKLProjectItemsEditFacts &f) { f.editRight = false; }, false},
        {"another employee's", [](TProjectItemRec &r, TKLProjectItemsEditFacts &) { r.user_nr = kOther; }, false},
        {"another employee's with the right",
         [](TProjectItemRec &r, TKLProjectItemsEditFacts &f) {
             // Same owner as the case before, so the right alone turns the answer from false to
             // true.
             r.user_nr = kOther;
             f.othersEditRight = true;
         },
         true},
        {"booking archived", [](TProjectItemRec &r, TKLProjectItemsEditFacts &) { r.bookingarchive_nr = kOther; }, false},
        {"booking archived with the right",
         [](TProjectItemRec &r, TKLProjectItemsEditFacts &f) {
             // The right that opens another employee's item does not open an archived one: the
             // archive lock is checked apart from ownership.
             r.bookingarchive_nr = kOther;
             f.othersEditRight = true;
         },
         false},
        {"the archive's empty key is no archive",
         [](TProjectItemRec &r, TKLProjectItemsEditFacts &) { r.bookingarchive_nr = QString::fromUtf16(KLProjectItemsEmptyKey); },
         true},
        {"a group node", [](TProjectItemRec &r, TKLProjectItemsEditFacts &) { r.Nodetype = ntpiProject; }, false},
        {"an open-time row", [](TProjectItemRec &r, TKLProjectItemsEditFacts &) { r.Nodetype = ntpiTimestampTotal; }, false},
    };
    for (const Case &c : cases) {
        // Record and facts are built anew for each case, so a change made by one never reaches the
        // next.
        TProjectItemRec r = item();
        TKLProjectItemsEditFacts f = facts();
        c.change(r, f);
        EXPECT_EQ(KLProjectItemsCanEditCell(&r, vtcpiProjectItemname, f), c.opens) << c.what;
    }
    // A missing record has to give false and must not be read.
    EXPECT_FALSE(KLProjectItemsCanEditCell(nullptr, vtcpiProjectItemname, facts()));
    const TProjectItemRec own = item();
    // The columns are written as plain numbers on purpose of the check: inserting or reordering a
    // column before these shifts the enum and fails here. The loop also proves the gaps, such as 1
    // to 3 and 12 to 14, stay shut.
    const std::set<int> edited{0, 4, 5, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21};
    for (int column = 0; column <= int(vtcpiComment); ++column)
        EXPECT_EQ(KLProjectItemsCanEditCell(&own, column, facts()), edited.count(column) == 1) << column;
}

TEST(ProjectItemEdit, EachColumnHasItsEditorStartingAtTheRecordsValue)
{
    // A number editor starts from value and a duration editor from minutes; the field not in use
    // is expected to stay 0.
    struct Case {
        const char *what;
        TProjectItemRec rec;
        int column;
        bool timesDecimal;
        TKLProjectItemEditorKind kind;
        int decimals;
        double value;
        int minutes;
    };
    // The unit changes the decimals of the quantity: 3 from timesDecimalDigits for hours, 2 for
    // other items.
    TProjectItemRec hours = item();
    hours.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    using K = TKLProjectItemEditorKind;
    // The billing period shows both forms of one length: 150 minutes as a duration, or 150 / 60 =
    // 2.5 as a number when times are decimal.
    const Case cases[] = {
        {"name", item(), vtcpiProjectItemname, false, K::Text, 0, 0, 0},
        {"date", item(), vtcpiItemdate, false, K::Date, 0, 0, 0},
        {"purchase price", item(), vtcpiPricePayable, false, K::Number, 4, 12.5, 0},
        {"sales price", item(), vtcpiPriceAccountable, false, K::Number, 4, 60, 0},
        {"quantity", item(), vtcpiQuantity, false, K::Number, 2, 3, 0},
        {"quantity in hours", hours, vtcpiQuantity, false, K::Number, 3, 3, 0},
        {"billing period", billingPeriod(), vtcpiQuantity, false, K::Duration, 0, 0, 150},
        {"billing period, decimal hours", billingPeriod(), vtcpiQuantity, true, K::Number, 3, 2.5, 0},
        {"VAT", item(), vtcpiVatPercentage, false, K::Number, 2, 19, 0},
        {"user field", item(), vtcpiUserdefined3, false, K::Text, 0, 0, 0},
        {"comment", item(), vtcpiComment, false, K::Text, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TKLProjectItemsEditFacts f = facts();
        f.timesDecimal = c.timesDecimal;
        const TKLProjectItemEditor e = KLProjectItemsCellEditor(c.rec, c.column, f);
        EXPECT_EQ(e.kind, c.kind) << c.what;
        EXPECT_EQ(e.decimals, c.decimals) << c.what;
        EXPECT_DOUBLE_EQ(e.value, c.value) << c.what;
        EXPECT_EQ(e.minutes, c.minutes) << c.what;
    }
    // The category is checked apart from the table because its editor carries a query, with one
    // field for the stored key and one for the text shown.
    const TKLProjectItemEditor category = KLProjectItemsCellEditor(item(), vtcpiItemCategory, facts());
    EXPECT_EQ(category.kind, K::Category);
    EXPECT_EQ(category.sql, QStringLiteral("select itemcategory_nr,itemcategoryname from itemcategory "
                                           "where storniert is null order by itemcategoryname"));
    EXPECT_EQ(category.keyField, QStringLiteral("itemcategory_nr"));
    EXPECT_EQ(category.displayField, QStringLiteral("itemcategoryname"));
}

TEST(ProjectItemEdit, ATextBecomesBoundStatementsStampedWithTheChange)
{
    // Every update expected below ends in this text. The named markers have no entry in the values
    // lists, which hold just what the question marks take, with the item key last.
    const QString stamp = QStringLiteral(", LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr "
                                         "where projectitem_nr = ? and storniert is null");
    // a name that would break a statement is only a value
    TKLProjectItemEditStep step =
        KLProjectItemsEditText(item(), vtcpiProjectItemname, QStringLiteral("O'Neil'; drop table x\r\n"), facts());
    // A hard stop, since the lines after it index the first statement.
    ASSERT_EQ(step.action, TKLProjectItemEditAction::Write);
    ASSERT_EQ(step.statements.size(), 1u);
    EXPECT_EQ(step.statements[0].sql, QStringLiteral("update projectitems set projectitemname = ?") + stamp);
    // The line break at the end is cut off, while quote and semicolon arrive unchanged as part of
    // the value.
    EXPECT_EQ(step.statements[0].values, (QVariantList{QStringLiteral("O'Neil'; drop table x"), kItem}));

    TKLProjectItemsEditFacts decimal = facts();
    decimal.timesDecimal = true;
    decimal.timesDecimalDigits = 2;
    step = KLProjectItemsEditText(billingPeriod(), vtcpiPricePayable, QStringLiteral("40,5"), decimal);
    ASSERT_EQ(step.action, TKLProjectItemEditAction::Write);
    // Typing a price into a billing period turns it into a plain item: 150 minutes become the
    // quantity 2.5, the catalogue key and the minutes are cleared, then "40,5" is written as 40.5
    // to both price columns. The vectors are compared whole, so the order of the statements counts
    // too.
    const std::vector<TKLProjectItemStatement> expected{
        {QStringLiteral("update projectitems set quantity = ?") + stamp, {2.5, kItem}},
        {QStringLiteral("update projectitems set catalogitem_nr = ?, daterange_minutesneeded = ?") + stamp,
         {QString::fromUtf16(KLProjectItemsEmptyKey), 0, kItem}},
        {QStringLiteral("update projectitems set daterange_priceperhour_intern = ?") + stamp, {40.5, kItem}},
        {QStringLiteral("update projectitems set Price_Payable = ?") + stamp, {40.5, kItem}},
    };
    EXPECT_EQ(step.statements, expected);
    // The record handed back already holds the new price in ten-thousandths: 40.5 * 10000 =
    // 405000.
    EXPECT_EQ(step.after.PricePayable.value, 405000);
    EXPECT_EQ(step.after.daterange_priceperhour_intern.value, 405000);

    // an empty duration writes nothing
    step = KLProjectItemsEditText(billingPeriod(), vtcpiQuantity, QStringLiteral("  \r\n"), facts());
    // Blank input is not taken as a length of zero minutes, which would have been a write.
    EXPECT_EQ(step.action, TKLProjectItemEditAction::Nothing);
    EXPECT_TRUE(step.statements.empty());
}

} // namespace
} // namespace kl::test::projectitemedit
