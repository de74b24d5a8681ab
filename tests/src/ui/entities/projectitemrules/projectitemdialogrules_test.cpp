// The project item dialog without widgets: the price arithmetic (percent unit,
// sums of a billing period per hour), the item shown and taken back, the
// catalog templates, the state of the controls, the names of a billing
// period, the currency question and the link statement of its entries.

#include "projectitemdialogrules.h"

#include "kl_qstringprint.h"
#include "klentities.h"
#include "projectitemtypes.h"
#include "timesbilling.h"

#include <QDate>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The keys are written as full GUIDs because the link statement further down is built only for
// keys of that form.
const QString kDlgProject = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
const QString kDlgAnna = QStringLiteral("{5E000000-0000-4000-8000-00000000000A}");
const QString kDlgBert = QStringLiteral("{5E000000-0000-4000-8000-00000000000B}");
const QString kDlgItem = QStringLiteral("{5E000000-0000-4000-8000-0000000000F1}");

// Expected and computed amounts both go through Currency, which holds four decimals, so the tests
// can compare with EXPECT_EQ instead of a tolerance.
Currency dlgMoney(double amount)
{
    return CurrencyFromDouble(amount);
}

// Gives the day with no time part, so a value that has lost its time compares equal to it.
TDateTime dlgTestDay(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

TEST(ProjectItemDialogRules, TheSumIsUnitPriceTimesQuantityAndAHundredthInThePercentUnit)
{
    // In the percent unit the product is divided by 100: 2.5 % of 200 is 5, while 2.5 pieces at
    // 200 are 500. A quantity above 100 % is allowed, so 150 % of 10 gives 15. 0.3333 x 3 has to
    // stay 0.9999 and must not be rounded to 1.
    struct Case {
        double quantity;
        bool percent;
        double unit;
        double sum;
    } cases[] = {
        {2.5, true, 200, 5},
        {2.5, false, 200, 500},
        {1, false, 0, 0},
        {0.3333, false, 3, 0.9999},
        {150, true, 10, 15},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLProjectItemSum(dlgMoney(c.unit), c.quantity, c.percent), dlgMoney(c.sum))
            << c.quantity << (c.percent ? " %" : "") << " x " << c.unit;
    // the dialog's values follow the unit
    TKLProjectItemDialogValues v;
    v.quantity = 2.5;
    v.unitAccountable = dlgMoney(200);
    // The unit key is lowered on purpose: the percent unit has to be recognised whatever the case
    // of its key, otherwise the sum here would be 500.
    v.itemunit_nr = QString::fromUtf16(KLItemUnitPercent).toLower();
    KLProjectItemRecalcPrices(v);
    EXPECT_EQ(v.sumAccountable, dlgMoney(5));
    // Only the unit changes. Quantity and unit price stay as they are, so the new sum shows that
    // the division by 100 depends on the unit alone.
    v.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    KLProjectItemRecalcPrices(v);
    EXPECT_EQ(v.sumAccountable, dlgMoney(500));
}

TEST(ProjectItemDialogRules, ABillingPeriodShowsItsSumsAndTheirRatePerHour)
{
    TKLObjectProjectItemDB object(nullptr);
    // A reference into the object, so the expectations on item further down see what
    // KLProjectItemApplyValues writes.
    TKLProjectItemData &item = object.fields;
    item.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    item.project_nr = kDlgProject;
    item.user_nr = kDlgAnna;
    item.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    item.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
    item.quantity = 1;
    // 150 minutes are 2.5 hours. A billing period stores its sums as prices with quantity 1, and
    // the dialog derives the hourly rates from them: 250 / 2.5 = 100 for sales and 50 / 2.5 = 20
    // for purchase.
    item.daterange_minutesneeded = 150;
    item.price_accountable.value = dlgMoney(250);
    item.price_payable.value = dlgMoney(50);
    item.currency_lcid = 0;
    EXPECT_EQ(KLProjectItemDialogValuesOf(item, 1031).currency_lcid, 1031) << "no currency of its own: the project's";
    // A currency of the item's own wins over the one passed in as the project's.
    item.currency_lcid = 2057;
    TKLProjectItemDialogValues v = KLProjectItemDialogValuesOf(item, 1031);
    EXPECT_EQ(v.sumAccountable, dlgMoney(250));
    EXPECT_EQ(v.unitAccountable, dlgMoney(100));
    EXPECT_EQ(v.unitPayable, dlgMoney(20));
    EXPECT_EQ(v.currency_lcid, 2057);
    EXPECT_EQ(v.catalogitem_nr, QString::fromUtf16(KLCatalogItemBillingPeriod));

    // taken back: quantity 1, the sums as prices, hours, range and rates
    object.TakeSnapshot();
    // The result tells whether the item differs from the snapshot. Values that were just read from
    // the item must come back as no change, so the sum of 250 has to return as the price and not
    // the derived rate of 100.
    EXPECT_FALSE(KLProjectItemApplyValues(object, v, {}, 150));
    v.sumAccountable = dlgMoney(300);
    v.rangeFrom = dlgTestDay(2024, 3, 1);
    v.rangeTill = dlgTestDay(2024, 3, 31);
    TKLProjectItemPeriodSums sums;
    // The rates fit the sums over the same 2.5 hours: 300 / 2.5 = 120 and 50 / 2.5 = 20. They are
    // handed over beside the dialog values and end up in the two price-per-hour fields.
    sums.perHourExtern = dlgMoney(120);
    sums.perHourIntern = dlgMoney(20);
    EXPECT_TRUE(KLProjectItemApplyValues(object, v, sums, 150));
    EXPECT_EQ(item.quantity, 1);
    // The sum is stored as the price, because with quantity 1 the two are the same amount.
    EXPECT_EQ(item.price_accountable.value, dlgMoney(300));
    EXPECT_EQ(item.itemunit_nr, QString::fromUtf16(KLItemUnitHours));
    EXPECT_EQ(item.daterange_priceperhour.value, dlgMoney(120));
    EXPECT_EQ(item.daterange_priceperhour_intern.value, dlgMoney(20));
    EXPECT_EQ(item.daterange_minutesneeded, 150);
    EXPECT_EQ(item.daterange_till, dlgTestDay(2024, 3, 31));

    // an ordinary item keeps its unit prices; the date loses its time
    TKLProjectItemDialogValues plain;
    // No catalog key is set here, so the same object, a billing period until now, is written as an
    // ordinary item with its own quantity of 3 and its unit price of 7 instead of a sum of 21.
    plain.project_nr = kDlgProject;
    plain.quantity = 3;
    plain.unitAccountable = dlgMoney(7);
    // Half a day added makes it noon. The stored date must be the bare day again.
    plain.itemdate = TDateTime(double(dlgTestDay(2024, 3, 14)) + 0.5);
    // Line breaks at the end of the comment are cut when it is taken back.
    plain.comment = QStringLiteral("Zeile\r\n\r\n");
    KLProjectItemApplyValues(object, plain, {}, 0);
    EXPECT_EQ(item.quantity, 3);
    EXPECT_EQ(item.price_accountable.value, dlgMoney(7));
    EXPECT_EQ(item.itemdate, dlgTestDay(2024, 3, 14));
    EXPECT_EQ(item.comment, QStringLiteral("Zeile"));
    EXPECT_EQ(item.user_nr, QString::fromUtf16(KLProjectItemsEmptyKey)) << "no employee: the empty key";
}

TEST(ProjectItemDialogRules, ATemplateGivesItsValuesAndTheBuiltInItemsTheDefaultVat)
{
    // One template serves all cases and only its key changes, so any difference in the results
    // comes from the kind of catalog item.
    TKLCatalogitemData t;
    t.itemname = QStringLiteral("Montage");
    t.comment = QStringLiteral("vor Ort");
    t.quantity = 2;
    t.price_payable.value = dlgMoney(30);
    t.price_accountable.value = dlgMoney(80);
    t.accountable = true;
    t.vatpercentage = 7;
    t.currency_lcid = 1031;
    t.userdefined3 = QStringLiteral("drei");
    // Only the ordinary key keeps the template's 7 %, the three built-in ones take the default of
    // 19 %. The flat rate gets its sales price from the argument, 1500 instead of 80, but keeps
    // the purchase price of 30. Its key is given in lower case, so the comparison must ignore
    // case.
    struct Case {
        QString key;
        double vat;
        double sales;
        double purchase;   // a billing period's unit prices are its sums per hour: none without minutes
    } cases[] = {
        {QStringLiteral("{5E000000-0000-4000-8000-0000000000C1}"), 7, 80, 30},
        {kKLFlatRateCatalogitemNr.toString().toLower(), 19, 1500, 30},
        {QString::fromUtf16(KLCatalogItemBillingPeriod), 19, 0, 0},
        {QString::fromUtf16(KLProjectItemsEmptyKey), 19, 80, 30},
    };
    for (const Case &c : cases) {
        t.catalogitem_nr = c.key;
        // Fresh values for each case. Their minutes are not set, which is why the billing period
        // ends with unit prices of 0 although the template has prices.
        TKLProjectItemDialogValues v;
        KLApplyCatalogTemplate(v, t, dlgMoney(1500), 19);
        EXPECT_EQ(v.vat, c.vat) << c.key.toStdString();
        EXPECT_EQ(v.unitAccountable, dlgMoney(c.sales)) << c.key.toStdString();
        EXPECT_EQ(v.name, QStringLiteral("Montage"));
        EXPECT_EQ(v.quantity, 2);
        EXPECT_EQ(v.unitPayable, dlgMoney(c.purchase)) << c.key.toStdString();
        // The list counts from 0, so userdefined3 of the template lands at index 2.
        EXPECT_EQ(v.userdefined[2], QStringLiteral("drei"));
        EXPECT_EQ(v.catalogitem_nr, c.key);
    }
    // a template's "Standard" (-1) is the default rate, as in quotes and invoices; 0 stays 0
    t.catalogitem_nr = QStringLiteral("{5E000000-0000-4000-8000-0000000000C1}");
    // An ordinary key is needed for this loop, since a built-in item gets 19 whatever rate is
    // stored. A stored 0 is a real rate and must not be mistaken for a missing one.
    for (const auto &[stored, taken] : {std::pair{-1.0, 19.0}, std::pair{0.0, 0.0}, std::pair{7.0, 7.0}}) {
        t.vatpercentage = stored;
        TKLProjectItemDialogValues v;
        KLApplyCatalogTemplate(v, t, dlgMoney(1500), 19);
        EXPECT_EQ(v.vat, taken) << stored;
    }
}

// Input that meets every condition for saving. Tests take a copy and spoil single parts of it, so
// a new condition for saving has to be met here as well, or the "as it is" case fails.
TKLProjectItemDialogInput dlgInput()
{
    TKLProjectItemDialogInput in;
    in.facts.canView = in.facts.canEdit = in.facts.canNew = true;
    in.facts.pricesVisible = true;
    in.facts.currentUserNr = kDlgAnna;
    in.values.project_nr = kDlgProject;
    in.values.name = QStringLiteral("Montage");
    in.values.quantity = 1;
    in.values.itemdate = dlgTestDay(2024, 3, 14);
    in.values.unitAccountable = dlgMoney(10);
    in.values.unitPayable = dlgMoney(5);
    // An item without a catalog entry carries the empty key here, not an empty string.
    in.values.catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    // The creator is the current user, so the right to edit other users' items does not matter
    // until a test changes this.
    in.creator_nr = kDlgAnna;
    in.changed = true;
    return in;
}

TEST(ProjectItemDialogRules, SavingNeedsProjectRightNameQuantityDateAChangeAndNoArchive)
{
    struct Case {
        const char *what;
        // Each change is applied to a fresh dlgInput(), so a case shows the effect of its own
        // change alone.
        std::function<void(TKLProjectItemDialogInput &)> change;
        bool saveEnabled;
    } cases[] = {
        {"as it is", [](TKLProjectItemDialogInput &) {}, true},
        {"no project", [](TKLProjectItemDialogInput &in) { in.values.project_nr.clear(); }, false},
        {"no edit right", [](TKLProjectItemDialogInput &in) { in.facts.canEdit = false; }, false},
        {"no name", [](TKLProjectItemDialogInput &in) { in.values.name.clear(); }, false},
        {"quantity 0", [](TKLProjectItemDialogInput &in) { in.values.quantity = 0; }, false},
        {"no date", [](TKLProjectItemDialogInput &in) { in.values.itemdate = 0; }, false},
        {"unchanged", [](TKLProjectItemDialogInput &in) { in.changed = false; }, false},
        {"another user's item", [](TKLProjectItemDialogInput &in) { in.creator_nr = kDlgBert; }, false},
        {"another user's item with the right",
         [](TKLProjectItemDialogInput &in) {
             // Both parts belong together: the foreign creator alone blocks saving, as the case
             // above shows, and the right lifts that block.
             in.creator_nr = kDlgBert;
             in.facts.othersEdit = true;
         },
         true},
        {"booking archive", [](TKLProjectItemDialogInput &in) { in.bookingarchive_nr = kDlgItem; }, false},
        {"booking archive, every right",
         [](TKLProjectItemDialogInput &in) {
             // The archive outranks the rights: even with the right for other users' items, saving
             // stays disabled.
             in.bookingarchive_nr = kDlgItem;
             in.facts.othersEdit = true;
         },
         false},
    };
    for (const Case &c : cases) {
        TKLProjectItemDialogInput in = dlgInput();
        c.change(in);
        EXPECT_EQ(KLProjectItemDialogControls(in).saveEnabled, c.saveEnabled) << c.what;
    }
}

TEST(ProjectItemDialogRules, AnArchivedItemOpensWithEveryInputDisabled)
{
    TKLProjectItemDialogInput in = dlgInput();
    in.isNew = false;
    in.bookingarchive_nr = kDlgItem;
    // The right is granted so that the archive is the only possible reason for the disabled
    // controls.
    in.facts.othersEdit = true;
    const TKLProjectItemDialogState s = KLProjectItemDialogControls(in);
    EXPECT_TRUE(s.archiveNoteVisible);
    EXPECT_FALSE(s.projectEnabled);
    EXPECT_FALSE(s.userEnabled);
    EXPECT_FALSE(s.catalogEnabled);
    EXPECT_FALSE(s.catalogButtonEnabled);
    EXPECT_FALSE(s.pageControlEnabled);
    EXPECT_FALSE(s.namePanelEnabled);
    EXPECT_FALSE(s.dateRangePanelEnabled);
    EXPECT_FALSE(s.saveEnabled);
    // another user's item without the right: the same, without the note
    in.bookingarchive_nr.clear();
    // The archive key is gone by now, so the foreign creator without the right is the only
    // remaining reason.
    in.creator_nr = kDlgBert;
    in.facts.othersEdit = false;
    const TKLProjectItemDialogState o = KLProjectItemDialogControls(in);
    EXPECT_FALSE(o.archiveNoteVisible);
    EXPECT_FALSE(o.pageControlEnabled);
    EXPECT_FALSE(o.projectEnabled);
    EXPECT_FALSE(o.saveEnabled);
}

TEST(ProjectItemDialogRules, TheControlsOfANewItemWithoutProjectOfABillingPeriodAndWithoutPrices)
{
    TKLProjectItemDialogInput in = dlgInput();
    // Without a project everything that depends on one is locked, but the project field must stay
    // enabled or the user could never get out of this state.
    in.values.project_nr.clear();
    TKLProjectItemDialogState s = KLProjectItemDialogControls(in);
    EXPECT_TRUE(s.highlightProject);
    EXPECT_FALSE(s.catalogEnabled);
    EXPECT_FALSE(s.pageControlEnabled);
    EXPECT_FALSE(s.saveEnabled);
    EXPECT_TRUE(s.projectEnabled) << "the project can still be chosen";
    // The caption follows the changed flag: "Abbruch" while there is something to discard,
    // "Schliessen" further down where changed is false.
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));

    in = dlgInput();
    in.values.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    // No minutes yet, so the duration is highlighted as missing.
    in.values.minutes = 0;
    s = KLProjectItemDialogControls(in);
    // For a billing period the duration takes the place of the quantity. It is shown but locked,
    // as are the unit, the unit prices and the sums.
    EXPECT_FALSE(s.quantityVisible);
    EXPECT_TRUE(s.durationVisible);
    EXPECT_FALSE(s.durationEnabled);
    EXPECT_FALSE(s.unitEnabled);
    EXPECT_FALSE(s.unitPricesEnabled);
    EXPECT_FALSE(s.sumsEnabled);
    EXPECT_TRUE(s.timesGroupVisible);
    EXPECT_FALSE(s.commentVisible);
    EXPECT_TRUE(s.dateRangePanelVisible);
    EXPECT_TRUE(s.dateRangePanelEnabled);
    EXPECT_TRUE(s.highlightDuration);
    EXPECT_FALSE(s.addToCatalogVisible);
    // The same values as a saved item: the range could still be chosen while the item was new.
    in.isNew = false;
    s = KLProjectItemDialogControls(in);
    EXPECT_FALSE(s.dateRangePanelVisible) << "a saved billing period keeps its range";
    EXPECT_FALSE(s.dateRangePanelEnabled);

    in = dlgInput();
    in.facts.pricesVisible = false;
    in.facts.templateNew = true;
    // A sales price of 0 on an accountable item is highlighted, and the highlight is set even
    // though prices are hidden in this case.
    in.values.unitAccountable = 0;
    in.changed = false;
    s = KLProjectItemDialogControls(in);
    EXPECT_FALSE(s.pricesVisible);
    EXPECT_TRUE(s.addToCatalogVisible);
    EXPECT_TRUE(s.highlightUnitAccountable);
    EXPECT_FALSE(s.modifiedMark);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Schliessen"));
    // An item that is not accountable needs no sales price, so the highlight goes although the
    // price is still 0.
    in.values.accountable = false;
    s = KLProjectItemDialogControls(in);
    EXPECT_FALSE(s.highlightUnitAccountable);
    EXPECT_FALSE(s.salesLabelsEnabled);
}

TEST(ProjectItemDialogRules, TheNamesAndTheCaptionOfABillingPeriod)
{
    const QString project = QStringLiteral("[7] P");
    EXPECT_EQ(KLProjectItemPeriodName(dlgTestDay(2024, 3, 1), dlgTestDay(2024, 3, 31), project, false),
              QStringLiteral("01.03.2024 - 31.03.2024 | [7] P"));
    // the name at creation repeats a single day, the one taken from the sums does not
    EXPECT_EQ(KLProjectItemPeriodName(dlgTestDay(2024, 5, 5), dlgTestDay(2024, 5, 5), project, false),
              QStringLiteral("05.05.2024 - 05.05.2024 | [7] P"));
    // The sums are still empty, so the name can only come from the two days passed in.
    TKLProjectItemPeriodSums sums;
    EXPECT_EQ(KLProjectItemPeriodNameFromSums(dlgTestDay(2024, 5, 5), dlgTestDay(2024, 5, 5), sums, project),
              QStringLiteral("05.05.2024 | [7] P"));
    // Without dates only the project text is left, with no separator in front of it. Without a
    // project as well the name is empty.
    EXPECT_EQ(KLProjectItemPeriodName(0, 0, project, false), project);
    EXPECT_EQ(KLProjectItemPeriodName(0, 0, QString(), false), QString());
    sums.minTimestamp = dlgTestDay(2024, 3, 4);
    sums.maxTimestamp = dlgTestDay(2024, 3, 8);
    // The start is missing, so the end passed in, 31 March, is not used either. Both ends come
    // from the first and last time stamp, 4 and 8 March, and the project is left out.
    EXPECT_EQ(KLProjectItemPeriodNameFromSums(0, dlgTestDay(2024, 3, 31), sums, project),
              QStringLiteral("04.03.2024 - 08.03.2024"));

    sums.perHourExtern = dlgMoney(60);
    // 150 minutes at 60 per hour: 2.5 x 60 = 150, which the caption shows as "150,00" for language
    // 1031.
    sums.priceExtern = dlgMoney(150);
    // Both dates are 0, so the range in the caption is again that of the time stamps set above.
    const QString caption = KLProjectItemPeriodCaption(0, 0, sums, 150, 1031);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Zeitstempel im Abrechnungszeitraum 04.03.2024 - 08.03.2024 -> ")))
        << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral(" Std. * "))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral("150,00"))) << caption.toStdString();

    // taken over by a new billing period of quantity 1 only
    TKLProjectItemDialogValues v;
    v.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    v.quantity = 1;
    v.rangeFrom = dlgTestDay(2024, 3, 1);
    v.rangeTill = dlgTestDay(2024, 3, 31);
    TKLProjectItemPeriodSums totals;
    // The 150 minutes turn the sums into hourly rates again: 250 / 2.5 = 100 and 50 / 2.5 = 20.
    totals.minutes = 150;
    totals.priceExtern = dlgMoney(250);
    totals.priceIntern = dlgMoney(50);
    // The same values are refused for an item that is not new and accepted for a new one, so the
    // second argument alone decides here.
    EXPECT_FALSE(KLProjectItemTakeOverSums(v, false, totals, project));
    EXPECT_TRUE(KLProjectItemTakeOverSums(v, true, totals, project));
    EXPECT_EQ(v.minutes, 150);
    EXPECT_EQ(v.sumAccountable, dlgMoney(250));
    EXPECT_EQ(v.unitAccountable, dlgMoney(100));
    EXPECT_EQ(v.unitPayable, dlgMoney(20));
    // The name is rebuilt from the range in the values and the project text, so a take-over also
    // replaces the item's name.
    EXPECT_EQ(v.name, QStringLiteral("01.03.2024 - 31.03.2024 | [7] P"));
}

TEST(ProjectItemDialogRules, TheCurrencyQuestionComesOnlyForAnotherSymbol)
{
    // An empty text means that there is nothing to ask.
    EXPECT_EQ(KLProjectItemCurrencyQuestion(1031, 1031), QString());
    // The item's currency comes first and the customer's second. Both are language ids, and the
    // question shows the symbols they stand for.
    EXPECT_EQ(KLProjectItemCurrencyQuestion(2057, 1031),
              QStringLiteral("Die ausgewählte Währung \"£\" entspricht nicht der Währung des Kunden \"€\".\r\n\r\n"
                             "Wollen Sie trotzdem fortfahren?"));
}

TEST(ProjectItemDialogRules, TheLinkTakesOnlyEntriesNoOtherItemInvoiceOrArchiveHolds)
{
    const TKLProjectItemLinkStatement st =
        KLProjectItemLinkTimesStatement(kDlgItem, kDlgAnna, kDlgProject, dlgTestDay(2024, 3, 1), dlgTestDay(2024, 3, 31), true, true);
    // on no invoice item and no other project item, the one condition every link tests
    TKLTimesOwnItem own;
    // The statement binds by position, so the comparison condition is built with a question mark
    // in place of the key. The key itself is then expected among the values, at index 8.
    own.projectItem = QStringLiteral("?");
    EXPECT_TRUE(st.sql.contains(KLTimesUnlinkedCondition(QStringLiteral("times"), own))) << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("invoiceitem_nr = null"))) << "the invoice link it proved empty";
    EXPECT_TRUE(st.sql.contains(
        QStringLiteral("(times.bookingarchive_nr is null or times.bookingarchive_nr = :emptyguid)")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral(", state = ?")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral(" and times.state = ?")));
    EXPECT_FALSE(st.sql.contains(kDlgAnna)) << "values are bound";
    // The values must stand in the order of the question marks in the statement. A condition added
    // in the middle moves every index behind it.
    ASSERT_EQ(st.values.size(), 9);
    EXPECT_EQ(st.values[0].toString(), kDlgItem);
    EXPECT_EQ(st.values[1].toInt(), 2);
    EXPECT_EQ(st.values[2].toString(), kDlgAnna);
    // The range ends on 31 March and the bound value is 1 April, so that entries made during the
    // last day still belong to it.
    EXPECT_EQ(st.values[4].toDateTime().date(), QDate(2024, 4, 1)) << "before the day after the end";
    EXPECT_EQ(st.values[7].toInt(), 0);
    EXPECT_EQ(st.values[8].toString(), kDlgItem);

    const TKLProjectItemLinkStatement all =
        KLProjectItemLinkTimesStatement(kDlgItem, QString(), kDlgProject, 0, 0, false, false);
    EXPECT_FALSE(all.sql.contains(QStringLiteral("state = ?,")));
    EXPECT_TRUE(all.sql.contains(QStringLiteral(" and times.state <> ?")));
    EXPECT_FALSE(all.sql.contains(QStringLiteral("fromtime")));
    // Four values fewer than above: the new state, the employee and the two ends of the range are
    // gone, 9 - 4 = 5.
    EXPECT_EQ(all.values.size(), 5);
    // keys that are no GUID give no statement
    EXPECT_TRUE(KLProjectItemLinkTimesStatement(QStringLiteral("x' or 1=1"), QString(), kDlgProject, 0, 0, true, false)
                    .sql.isEmpty());
}

} // namespace
} // namespace kl::test
