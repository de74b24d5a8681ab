// The project item dialog without widgets: the price arithmetic (percent unit,
// sums of a billing period per hour), the item shown and taken back, the
// catalog templates, the state of the controls, the names of a billing
// period, the currency question and the link statement of its entries.

#include "projectitemdialogrules.h"

#include "kl_qstringprint.h"
#include "klentities.h"
#include "projectitemtypes.h"

#include <QDate>

#include <gtest/gtest.h>

namespace kl::test {
namespace {

const QString kProject = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
const QString kAnna = QStringLiteral("{5E000000-0000-4000-8000-00000000000A}");
const QString kBert = QStringLiteral("{5E000000-0000-4000-8000-00000000000B}");
const QString kItem = QStringLiteral("{5E000000-0000-4000-8000-0000000000F1}");

Currency money(double amount)
{
    return CurrencyFromDouble(amount);
}

TDateTime day(int y, int m, int d)
{
    return TDateTime::fromQDate(QDate(y, m, d));
}

TEST(ProjectItemDialogRules, TheSumIsUnitPriceTimesQuantityAndAHundredthInThePercentUnit)
{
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
        EXPECT_EQ(KLProjectItemSum(money(c.unit), c.quantity, c.percent), money(c.sum))
            << c.quantity << (c.percent ? " %" : "") << " x " << c.unit;
    // the dialog's values follow the unit
    TKLProjectItemDialogValues v;
    v.quantity = 2.5;
    v.unitAccountable = money(200);
    v.itemunit_nr = QString::fromUtf16(KLItemUnitPercent).toLower();
    KLProjectItemRecalcPrices(v);
    EXPECT_EQ(v.sumAccountable, money(5));
    v.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    KLProjectItemRecalcPrices(v);
    EXPECT_EQ(v.sumAccountable, money(500));
}

TEST(ProjectItemDialogRules, ABillingPeriodShowsItsSumsAndTheirRatePerHour)
{
    TKLObjectProjectItemDB object(nullptr);
    TKLProjectItemData &item = object.fields;
    item.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    item.project_nr = kProject;
    item.user_nr = kAnna;
    item.itemunit_nr = QString::fromUtf16(KLItemUnitHours);
    item.itemcategory_nr = QString::fromUtf16(KLItemCategoryTimes);
    item.quantity = 1;
    item.daterange_minutesneeded = 150;
    item.price_accountable.value = money(250);
    item.price_payable.value = money(50);
    item.currency_lcid = 0;
    EXPECT_EQ(KLProjectItemDialogValuesOf(item, 1031).currency_lcid, 1031) << "no currency of its own: the project's";
    item.currency_lcid = 2057;
    TKLProjectItemDialogValues v = KLProjectItemDialogValuesOf(item, 1031);
    EXPECT_EQ(v.sumAccountable, money(250));
    EXPECT_EQ(v.unitAccountable, money(100));
    EXPECT_EQ(v.unitPayable, money(20));
    EXPECT_EQ(v.currency_lcid, 2057);
    EXPECT_EQ(v.catalogitem_nr, QString::fromUtf16(KLCatalogItemBillingPeriod));

    // taken back: quantity 1, the sums as prices, hours, range and rates
    object.TakeSnapshot();
    EXPECT_FALSE(KLProjectItemApplyValues(object, v, {}, 150));
    v.sumAccountable = money(300);
    v.rangeFrom = day(2024, 3, 1);
    v.rangeTill = day(2024, 3, 31);
    TKLProjectItemPeriodSums sums;
    sums.perHourExtern = money(120);
    sums.perHourIntern = money(20);
    EXPECT_TRUE(KLProjectItemApplyValues(object, v, sums, 150));
    EXPECT_EQ(item.quantity, 1);
    EXPECT_EQ(item.price_accountable.value, money(300));
    EXPECT_EQ(item.itemunit_nr, QString::fromUtf16(KLItemUnitHours));
    EXPECT_EQ(item.daterange_priceperhour.value, money(120));
    EXPECT_EQ(item.daterange_priceperhour_intern.value, money(20));
    EXPECT_EQ(item.daterange_minutesneeded, 150);
    EXPECT_EQ(item.daterange_till, day(2024, 3, 31));

    // an ordinary item keeps its unit prices; the date loses its time
    TKLProjectItemDialogValues plain;
    plain.project_nr = kProject;
    plain.quantity = 3;
    plain.unitAccountable = money(7);
    plain.itemdate = TDateTime(double(day(2024, 3, 14)) + 0.5);
    plain.comment = QStringLiteral("Zeile\r\n\r\n");
    KLProjectItemApplyValues(object, plain, {}, 0);
    EXPECT_EQ(item.quantity, 3);
    EXPECT_EQ(item.price_accountable.value, money(7));
    EXPECT_EQ(item.itemdate, day(2024, 3, 14));
    EXPECT_EQ(item.comment, QStringLiteral("Zeile"));
    EXPECT_EQ(item.user_nr, QString::fromUtf16(KLProjectItemsEmptyKey)) << "no employee: the empty key";
}

TEST(ProjectItemDialogRules, ATemplateGivesItsValuesAndTheBuiltInItemsTheDefaultVat)
{
    TKLCatalogitemData t;
    t.itemname = QStringLiteral("Montage");
    t.comment = QStringLiteral("vor Ort");
    t.quantity = 2;
    t.price_payable.value = money(30);
    t.price_accountable.value = money(80);
    t.accountable = true;
    t.vatpercentage = 7;
    t.currency_lcid = 1031;
    t.userdefined3 = QStringLiteral("drei");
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
        TKLProjectItemDialogValues v;
        KLApplyCatalogTemplate(v, t, money(1500), 19);
        EXPECT_EQ(v.vat, c.vat) << c.key.toStdString();
        EXPECT_EQ(v.unitAccountable, money(c.sales)) << c.key.toStdString();
        EXPECT_EQ(v.name, QStringLiteral("Montage"));
        EXPECT_EQ(v.quantity, 2);
        EXPECT_EQ(v.unitPayable, money(c.purchase)) << c.key.toStdString();
        EXPECT_EQ(v.userdefined[2], QStringLiteral("drei"));
        EXPECT_EQ(v.catalogitem_nr, c.key);
    }
}

TKLProjectItemDialogInput input()
{
    TKLProjectItemDialogInput in;
    in.facts.canView = in.facts.canEdit = in.facts.canNew = true;
    in.facts.pricesVisible = true;
    in.facts.currentUserNr = kAnna;
    in.values.project_nr = kProject;
    in.values.name = QStringLiteral("Montage");
    in.values.quantity = 1;
    in.values.itemdate = day(2024, 3, 14);
    in.values.unitAccountable = money(10);
    in.values.unitPayable = money(5);
    in.values.catalogitem_nr = QString::fromUtf16(KLProjectItemsEmptyKey);
    in.creator_nr = kAnna;
    in.changed = true;
    return in;
}

TEST(ProjectItemDialogRules, SavingNeedsProjectRightNameQuantityDateAChangeAndNoArchive)
{
    struct Case {
        const char *what;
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
        {"another user's item", [](TKLProjectItemDialogInput &in) { in.creator_nr = kBert; }, false},
        {"another user's item with the right",
         [](TKLProjectItemDialogInput &in) {
             in.creator_nr = kBert;
             in.facts.othersEdit = true;
         },
         true},
        {"booking archive", [](TKLProjectItemDialogInput &in) { in.bookingarchive_nr = kItem; }, false},
        {"booking archive, every right",
         [](TKLProjectItemDialogInput &in) {
             in.bookingarchive_nr = kItem;
             in.facts.othersEdit = true;
         },
         false},
    };
    for (const Case &c : cases) {
        TKLProjectItemDialogInput in = input();
        c.change(in);
        EXPECT_EQ(KLProjectItemDialogControls(in).saveEnabled, c.saveEnabled) << c.what;
    }
}

TEST(ProjectItemDialogRules, AnArchivedItemOpensWithEveryInputDisabled)
{
    TKLProjectItemDialogInput in = input();
    in.isNew = false;
    in.bookingarchive_nr = kItem;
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
    in.creator_nr = kBert;
    in.facts.othersEdit = false;
    const TKLProjectItemDialogState o = KLProjectItemDialogControls(in);
    EXPECT_FALSE(o.archiveNoteVisible);
    EXPECT_FALSE(o.pageControlEnabled);
    EXPECT_FALSE(o.projectEnabled);
    EXPECT_FALSE(o.saveEnabled);
}

TEST(ProjectItemDialogRules, TheControlsOfANewItemWithoutProjectOfABillingPeriodAndWithoutPrices)
{
    TKLProjectItemDialogInput in = input();
    in.values.project_nr.clear();
    TKLProjectItemDialogState s = KLProjectItemDialogControls(in);
    EXPECT_TRUE(s.highlightProject);
    EXPECT_FALSE(s.catalogEnabled);
    EXPECT_FALSE(s.pageControlEnabled);
    EXPECT_FALSE(s.saveEnabled);
    EXPECT_TRUE(s.projectEnabled) << "the project can still be chosen";
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Abbruch"));

    in = input();
    in.values.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    in.values.minutes = 0;
    s = KLProjectItemDialogControls(in);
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
    in.isNew = false;
    s = KLProjectItemDialogControls(in);
    EXPECT_FALSE(s.dateRangePanelVisible) << "a saved billing period keeps its range";
    EXPECT_FALSE(s.dateRangePanelEnabled);

    in = input();
    in.facts.pricesVisible = false;
    in.facts.templateNew = true;
    in.values.unitAccountable = 0;
    in.changed = false;
    s = KLProjectItemDialogControls(in);
    EXPECT_FALSE(s.pricesVisible);
    EXPECT_TRUE(s.addToCatalogVisible);
    EXPECT_TRUE(s.highlightUnitAccountable);
    EXPECT_FALSE(s.modifiedMark);
    EXPECT_EQ(s.cancelCaption, QStringLiteral("Schliessen"));
    in.values.accountable = false;
    s = KLProjectItemDialogControls(in);
    EXPECT_FALSE(s.highlightUnitAccountable);
    EXPECT_FALSE(s.salesLabelsEnabled);
}

TEST(ProjectItemDialogRules, TheNamesAndTheCaptionOfABillingPeriod)
{
    const QString project = QStringLiteral("[7] P");
    EXPECT_EQ(KLProjectItemPeriodName(day(2024, 3, 1), day(2024, 3, 31), project, false),
              QStringLiteral("01.03.2024 - 31.03.2024 | [7] P"));
    // the name at creation repeats a single day, the one taken from the sums does not
    EXPECT_EQ(KLProjectItemPeriodName(day(2024, 5, 5), day(2024, 5, 5), project, false),
              QStringLiteral("05.05.2024 - 05.05.2024 | [7] P"));
    TKLProjectItemPeriodSums sums;
    EXPECT_EQ(KLProjectItemPeriodNameFromSums(day(2024, 5, 5), day(2024, 5, 5), sums, project),
              QStringLiteral("05.05.2024 | [7] P"));
    EXPECT_EQ(KLProjectItemPeriodName(0, 0, project, false), project);
    EXPECT_EQ(KLProjectItemPeriodName(0, 0, QString(), false), QString());
    sums.minTimestamp = day(2024, 3, 4);
    sums.maxTimestamp = day(2024, 3, 8);
    EXPECT_EQ(KLProjectItemPeriodNameFromSums(0, day(2024, 3, 31), sums, project),
              QStringLiteral("04.03.2024 - 08.03.2024"));

    sums.perHourExtern = money(60);
    sums.priceExtern = money(150);
    const QString caption = KLProjectItemPeriodCaption(0, 0, sums, 150, 1031);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Zeitstempel im Abrechnungszeitraum 04.03.2024 - 08.03.2024 -> ")))
        << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral(" Std. * "))) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral("150,00"))) << caption.toStdString();

    // taken over by a new billing period of quantity 1 only
    TKLProjectItemDialogValues v;
    v.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriod);
    v.quantity = 1;
    v.rangeFrom = day(2024, 3, 1);
    v.rangeTill = day(2024, 3, 31);
    TKLProjectItemPeriodSums totals;
    totals.minutes = 150;
    totals.priceExtern = money(250);
    totals.priceIntern = money(50);
    EXPECT_FALSE(KLProjectItemTakeOverSums(v, false, totals, project));
    EXPECT_TRUE(KLProjectItemTakeOverSums(v, true, totals, project));
    EXPECT_EQ(v.minutes, 150);
    EXPECT_EQ(v.sumAccountable, money(250));
    EXPECT_EQ(v.unitAccountable, money(100));
    EXPECT_EQ(v.unitPayable, money(20));
    EXPECT_EQ(v.name, QStringLiteral("01.03.2024 - 31.03.2024 | [7] P"));
}

TEST(ProjectItemDialogRules, TheCurrencyQuestionComesOnlyForAnotherSymbol)
{
    EXPECT_EQ(KLProjectItemCurrencyQuestion(1031, 1031), QString());
    EXPECT_EQ(KLProjectItemCurrencyQuestion(2057, 1031),
              QStringLiteral("Die ausgewählte Währung \"£\" entspricht nicht der Währung des Kunden \"€\".\r\n\r\n"
                             "Wollen Sie trotzdem fortfahren?"));
}

TEST(ProjectItemDialogRules, TheLinkTakesOnlyEntriesNoOtherItemInvoiceOrArchiveHolds)
{
    const TKLProjectItemLinkStatement st =
        KLProjectItemLinkTimesStatement(kItem, kAnna, kProject, day(2024, 3, 1), day(2024, 3, 31), true, true);
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(times.projectitem_nr is null or times.projectitem_nr = :emptyguid "
                                               "or times.projectitem_nr = ?)")))
        << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(times.invoiceitem_nr is null or times.invoiceitem_nr = :emptyguid)")));
    EXPECT_TRUE(st.sql.contains(
        QStringLiteral("(times.bookingarchive_nr is null or times.bookingarchive_nr = :emptyguid)")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral(", state = ?")));
    EXPECT_TRUE(st.sql.contains(QStringLiteral(" and times.state = ?")));
    EXPECT_FALSE(st.sql.contains(kAnna)) << "values are bound";
    ASSERT_EQ(st.values.size(), 9);
    EXPECT_EQ(st.values[0].toString(), kItem);
    EXPECT_EQ(st.values[1].toInt(), 2);
    EXPECT_EQ(st.values[2].toString(), kAnna);
    EXPECT_EQ(st.values[4].toDateTime().date(), QDate(2024, 4, 1)) << "before the day after the end";
    EXPECT_EQ(st.values[7].toInt(), 0);
    EXPECT_EQ(st.values[8].toString(), kItem);

    const TKLProjectItemLinkStatement all =
        KLProjectItemLinkTimesStatement(kItem, QString(), kProject, 0, 0, false, false);
    EXPECT_FALSE(all.sql.contains(QStringLiteral("state = ?,")));
    EXPECT_TRUE(all.sql.contains(QStringLiteral(" and times.state <> ?")));
    EXPECT_FALSE(all.sql.contains(QStringLiteral("fromtime")));
    EXPECT_EQ(all.values.size(), 5);
    // keys that are no GUID give no statement
    EXPECT_TRUE(KLProjectItemLinkTimesStatement(QStringLiteral("x' or 1=1"), QString(), kProject, 0, 0, true, false)
                    .sql.isEmpty());
}

} // namespace
} // namespace kl::test
