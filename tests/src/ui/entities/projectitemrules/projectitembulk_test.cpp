// The rules of the bulk changes without a database: the first reason two
// items cannot be merged in the order of the tests, what the merge writes,
// which assignment a move tests and the statements of the moves.

#include "kl_qstringprint.h"
#include "projectitembulk.h"
#include "projectitemtypes.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {
namespace {

// Checks the functions that decide and prepare a bulk move or merge, without running them. The
// current user, the rights and the settings are passed in as arguments, so no fixture is needed
// and the tests do not depend on each other. plainItem builds records that differ in nothing but
// their key; a test then changes the fields it is about, so a different outcome can be put down to
// that change.
const QString kAnna = QStringLiteral("{76000000-0000-4000-8000-00000000000A}");
const QString kBert = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
const QString kAlpha = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
const QString kBeta = QStringLiteral("{78000000-0000-4000-8000-000000000004}");
// The empty key is a value of its own and not the same as an empty text. The assignment test skips
// the one and tests the other.
const QString kNone = QString::fromUtf16(KLProjectItemsEmptyKey);

// Builds an item that passes each merge rule. n goes into the key padded to twelve digits, 7
// giving ...000000000007. State, archive and invoice fields keep their defaults, so a case that
// needs them sets them itself.
TProjectItemRec plainItem(int n)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    r.ProjectItem_Nr = QStringLiteral("{7B000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    r.user_nr = kAnna;
    r.project_nr = kAlpha;
    r.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    r.itemunitname = QStringLiteral("Stunden");
    r.catalogitem_nr = kNone;
    r.accountable = true;
    r.quantity = 1;
    r.PriceAccountable.value = 100000;
    r.PricePayable.value = 40000;
    return r;
}

TEST(ProjectItemMergeRules, TheFirstDifferenceOrRulingStopsTheMergeWithItsMessage)
{
    // The icon defaults to the warning sign, so only two cases name one: the pair that may be
    // merged, where text and icon stay empty, and the missing right with its shield.
    struct Case {
        const char *name;
        std::function<void(TProjectItemRec &)> second;   // applied to the second of two items
        QString text;
        QString icon = QStringLiteral("icoWarning");
    };
    const Case cases[] = {
        {"alike", [](TProjectItemRec &) {}, QString(), QString()},
        {"employee", [](TProjectItemRec &r) { r.user_nr = kBert; },
         QStringLiteral("Sie können nur Leistungen des selben Mitarbeiters zusammenfassen.")},
        {"project", [](TProjectItemRec &r) { r.project_nr = kBeta; },
         QStringLiteral("Sie können nur Leistungen des selben Projekts zusammenfassen.")},
        {"unit", [](TProjectItemRec &r) { r.itemunit_nr = QString::fromUtf16(KLItemUnitPercent); },
         QStringLiteral("Sie können nur Leistungen mit der selben Einheit zusammenfassen.")},
        {"state", [](TProjectItemRec &r) { r.projectitemstate = TqvKLProjectItemsState(1); },
         QStringLiteral("Sie können nur Leistungen mit dem selben Status zusammenfassen.")},
        {"accountable", [](TProjectItemRec &r) { r.accountable = false; },
         QStringLiteral("Sie können nur Leistungen mit dem selben Verrechnungstyp zusammenfassen.")},
        {"sales price", [](TProjectItemRec &r) { r.PriceAccountable.value = 100001; },
         QStringLiteral("Sie können nur Leistungen mit dem selben Preis(VK) zusammenfassen.")},
        {"purchase price", [](TProjectItemRec &r) { r.PricePayable.value = 1; },
         QStringLiteral("Sie können nur Leistungen mit dem selben Preis(EK) zusammenfassen.")},
        {"employee before price: the order of the tests",
         [](TProjectItemRec &r) {
             // Sales price and project differ at once. Only the project is reported, because it is
             // compared before the prices and the first difference ends the test.
             r.PriceAccountable.value = 1;
             r.project_nr = kBeta;
         },
         QStringLiteral("Sie können nur Leistungen des selben Projekts zusammenfassen.")},
        {"archived", [](TProjectItemRec &r) { r.bookingarchive_nr = QStringLiteral("{7A000000-0000-4000-8000-000000000001}"); },
         QStringLiteral("Sie können keine Leistungen zusammenfassen, die in einem Buchungsarchiv festgeschrieben "
                        "sind.")},
        {"marked accounted", [](TProjectItemRec &r) { r.date_accounted = EncodeDate(2024, 3, 1); },
         QStringLiteral("Sie können keine bereits abgerechneten Leistungen zusammenfassen.")},
        {"on an invoice",
         [](TProjectItemRec &r) {
             // No accounting date is set here. An item on an invoice is refused with the same
             // message as one that only carries the date.
             r.accounted = true;
             r.invoice_nr = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
         },
         QStringLiteral("Sie können keine bereits abgerechneten Leistungen zusammenfassen.")},
        {"billing period",
         [](TProjectItemRec &r) {
             // The first item keeps the empty catalogue key. The differing catalogue item is not
             // reported as a difference; the message is the one for the billing period.
             r.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
             r.daterange_minutesneeded = 150;
         },
         QStringLiteral("Sie können keine Leistungen mit Abrechnungszeitraum zusammenfassen.")},
        {"another employee's item without the right",
         [](TProjectItemRec &r) { r.user_nr = kBert; },
         QStringLiteral("Sie können nur eigene Leistungen zusammenfassen."), QStringLiteral("icoShield")},
    };
    for (const Case &c : cases) {
        std::vector<TProjectItemRec> items{plainItem(1), plainItem(2)};
        c.second(items[1]);
        // The case is recognised by its name, so renaming it in the table needs the same change
        // here. Two cases give the second item to Bert: with the right the message is about
        // different employees, without it about one's own items, so ownership is tested before the
        // items are compared.
        const bool othersEdit = std::string(c.name) != "another employee's item without the right";
        const TKLProjectItemsMergeRefusal refusal = KLProjectItemsMergeRefusalOf(items, kAnna, othersEdit);
        EXPECT_EQ(refusal.text, c.text) << c.name;
        EXPECT_EQ(refusal.icon, c.icon) << c.name;
    }
}

TEST(ProjectItemMergeRules, TheFirstItemSurvivesWithTheSumTheEarliestDateAndEachNewComment)
{
    std::vector<TProjectItemRec> items{plainItem(1), plainItem(2), plainItem(3), plainItem(4)};
    // The sum 1.5 + 2.0 + 0.5 + 0.25 = 4.25 is exact in binary, so rounding cannot blur the check.
    const float quantities[] = {1.5f, 2.0f, 0.5f, 0.25f};
    // The earliest day stands second, so neither the first item's date nor the last one's would
    // pass.
    const int days[] = {13, 11, 12, 14};
    // Traced: the text starts as "Aufbau", the empty comment adds nothing, the second "Aufbau"
    // equals the text so far and is left out, and "Abbau" differs and goes on a new line.
    const QString comments[] = {QStringLiteral("Aufbau"), QString(), QStringLiteral("Aufbau"), QStringLiteral("Abbau")};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].quantity = quantities[i];
        items[i].itemdate = EncodeDate(2024, 3, days[i]);
        items[i].nodecomment = comments[i];
    }
    const TKLProjectItemsMergePlan plan = KLProjectItemsMergePlanOf(items);
    EXPECT_EQ(plan.survivor_nr, items[0].ProjectItem_Nr);
    // The cancelled items keep the order of the selection and do not include the survivor.
    EXPECT_EQ(plan.cancelled, (QStringList{items[1].ProjectItem_Nr, items[2].ProjectItem_Nr, items[3].ProjectItem_Nr}));
    EXPECT_FLOAT_EQ(plan.quantity, 4.25f);
    EXPECT_EQ(plan.itemdate, EncodeDate(2024, 3, 11));
    // an empty comment and one equal to all collected so far are not added
    EXPECT_EQ(plan.comment, QStringLiteral("Aufbau\r\nAbbau"));
    EXPECT_EQ(plan.unitname, QStringLiteral("Stunden"));
    // The question counts all selected items, the survivor too, so it says 4 although 3 are
    // cancelled. The sum is written with a decimal comma and two places.
    EXPECT_EQ(KLProjectItemsMergeQuestion(4, plan.quantity, plan.unitname),
              QStringLiteral("Wollen Sie wirklich die 4 gewählten Leistungen zu einer Leistung mit 4,25 Stunden "
                             "zusammenfassen?"));
}

TEST(ProjectItemMoveRules, TheAssignmentTestOfAMove)
{
    using T = TKLProjectItemsMoveTarget;
    // project and user are the pair that has to be looked up. Where no test is needed both must
    // stay empty.
    struct Case {
        const char *name;
        TKLProjectItemsMove move;
        QString itemUser;
        bool useAssignments;
        bool singleUser;
        bool needed;
        QString project;
        QString user;
    };
    // A project move pairs the target with the item's present employee: to kBeta with kBert as new
    // employee, an item of kAnna gives kBeta and kAnna. An employee move pairs the item's own
    // project, kAlpha from plainItem, with the new employee. Single-user mode lifts the test for
    // project moves only, and a category move has none.
    const Case cases[] = {
        {"setting off", {T::Project, kBeta, {}}, kAnna, false, false, false, {}, {}},
        {"project: target with the item's employee", {T::Project, kBeta, kBert}, kAnna, true, false, true, kBeta, kAnna},
        {"project: single-user", {T::Project, kBeta, {}}, kAnna, true, true, false, {}, {}},
        {"project: the empty employee key", {T::Project, kBeta, {}}, kNone, true, false, false, {}, {}},
        {"project: an empty employee text is tested", {T::Project, kBeta, {}}, QString(), true, false, true, kBeta,
         QString()},
        {"employee: the item's project with the target", {T::User, kBert, {}}, kAnna, true, false, true, kAlpha, kBert},
        {"employee: single-user too", {T::User, kBert, {}}, kAnna, true, true, true, kAlpha, kBert},
        {"employee: to the empty key", {T::User, kNone, {}}, kAnna, true, false, false, {}, {}},
        {"category: never", {T::ItemCategory, kNone, {}}, kAnna, true, false, false, {}, {}},
    };
    for (const Case &c : cases) {
        TProjectItemRec rec = plainItem(1);
        rec.user_nr = c.itemUser;
        const TKLProjectItemsAssignmentTest test =
            KLProjectItemsAssignmentTestOf(c.move, rec, c.useAssignments, c.singleUser);
        EXPECT_EQ(test.needed, c.needed) << c.name;
        EXPECT_EQ(test.project_nr, c.project) << c.name;
        EXPECT_EQ(test.user_nr, c.user) << c.name;
    }
}

TEST(ProjectItemMoveRules, EachMoveIsOneStatementWithItsValuesBound)
{
    using T = TKLProjectItemsMoveTarget;
    const QString item = plainItem(7).ProjectItem_Nr;
    // Each statement ends with this condition, so a row cancelled or archived since the list was
    // read is not changed. No archive may be stored as null or as the empty key, hence the two
    // tests.
    const QString guard = QStringLiteral(
        " and storniert is null and (bookingarchive_nr is null or bookingarchive_nr = :emptyguid)");
    struct Case {
        TKLProjectItemsMove move;
        QString sql;
        // Holds the values of the question marks only, in the order in which they stand in the
        // text. The named parameters such as :utcnow are not part of it.
        QVariantList values;
    };
    // With a new employee user_nr comes after the change columns, so the values are project,
    // employee, item. The category move binds its target twice, first to set it and then to pass
    // over items that have it already.
    const Case cases[] = {
        {{T::Project, kBeta, {}},
         QStringLiteral("update projectitems set project_nr = ?, LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr "
                        "where projectitem_nr = ?") + guard,
         {kBeta, item}},
        {{T::Project, kBeta, kBert},
         QStringLiteral("update projectitems set project_nr = ?, LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr, "
                        "user_nr = ? where projectitem_nr = ?") + guard,
         {kBeta, kBert, item}},
        {{T::User, kBert, {}},
         QStringLiteral("update projectitems set user_nr = ?, LastChange = :utcnow, LastChangeBy_Nr = :kluser_nr "
                        "where projectitem_nr = ?") + guard,
         {kBert, item}},
        {{T::ItemCategory, kNone, {}},
         QStringLiteral("update projectitems set itemcategory_nr = ?, LastChange = :utcnow, LastChangeBy_Nr = "
                        ":kluser_nr where projectitem_nr = ? and itemcategory_nr <> ?") + guard,
         {kNone, item, kNone}},
    };
    for (const Case &c : cases) {
        const TKLProjectItemsStatementText st = KLProjectItemsMoveStatement(c.move, item);
        EXPECT_EQ(st.sql, c.sql);
        EXPECT_EQ(st.values, c.values) << st.sql.toStdString();
    }
}

TEST(ProjectItemMoveRules, OwnItemsOrTheRightAndNeverAnArchivedOne)
{
    TProjectItemRec own = plainItem(1);
    TProjectItemRec other = plainItem(2);
    other.user_nr = kBert;
    TProjectItemRec archived = plainItem(3);
    archived.bookingarchive_nr = QStringLiteral("{7A000000-0000-4000-8000-000000000001}");
    // The empty key in place of an employee: nobody owns this item, so only the right to change
    // the items of others opens it.
    TProjectItemRec nobodys = plainItem(4);
    nobodys.user_nr = kNone;
    EXPECT_TRUE(KLProjectItemMayChange(own, kAnna, false));
    EXPECT_FALSE(KLProjectItemMayChange(other, kAnna, false));
    EXPECT_TRUE(KLProjectItemMayChange(other, kAnna, true));
    // The right to change the items of others does not help with an archived item, not even with
    // one's own.
    EXPECT_FALSE(KLProjectItemMayChange(archived, kAnna, true));
    EXPECT_FALSE(KLProjectItemMayChange(nobodys, kAnna, false)) << "an item of no employee is not one's own";
    EXPECT_TRUE(KLProjectItemMayChange(nobodys, kAnna, true));
}

} // namespace
} // namespace kl::test
