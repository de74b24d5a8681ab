// The printed time-entry list without a report: which columns print for the
// list's grouping, rounding and user filter, the group keys and captions of
// weeks (ISO week-year), months and days, the sums with the currency rule,
// the durations by the list's own decimal option, and the rows read from the
// print data set.

#include "timestampslistprint.h"

#include "timestampscells.h"

#include "kl_qstringprint.h"
#include "kl_sysutils.h"

#include <QMetaType>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Gives a row whose times run from 9 to 10 whatever `minutes` says, so a test can change the
// duration alone. accountmode keeps the default of the struct, which the minute sums further down
// count as billable.
TKLTimestampsPrintRow entry(int y, int m, int d, int minutes = 60)
{
    TKLTimestampsPrintRow r;
    r.user_nr = u"{00000000-0000-0000-0000-0000000000A1}"_s;
    r.username = u"Berger, Anna"_s;
    r.itemdate = EncodeDate(y, m, d);
    r.FromTime = EncodeDateTime(y, m, d, 9, 0, 0);
    r.TillTime = EncodeDateTime(y, m, d, 10, 0, 0);
    r.MinutesNeeded = minutes;
    r.currency_lcid = 1031;
    r.project_nr = u"{00000000-0000-0000-0000-0000000000B1}"_s;
    r.projectname = u"Umbau"_s;
    r.clientname = u"Muster GmbH"_s;
    r.mainprojectname = u"Neubau"_s;
    return r;
}

// The list has one date column and no columns for start or end. The print adds memFromTime and
// memTillTime next to the date, so these six entries become eight printed columns when nothing is
// left out.
const QList<TKLTimestampsShownColumn> kAllShown = {
    {kltciDate, u"Datum"_s}, {kltciMinutes, u"Dauer"_s}, {kltciPriceExtern, u"Preis"_s},
    {kltciUsername, u"Mitarbeiter"_s}, {kltciProjectname, u"Projekt"_s}, {kltciComment, u"Bemerkung"_s}};

// Reduces the columns to their names in print order. Comparing two QStringLists then checks order
// and number as well as content.
QStringList names(const QList<TKLTimestampsPrintColumn> &columns)
{
    QStringList out;
    for (const TKLTimestampsPrintColumn &c : columns)
        out << c.name;
    return out;
}

TEST(TimestampsListPrint, TheColumnsFollowGroupingRoundingAndUserFilter)
{
    struct Case {
        const char *what;
        TqvKLTreeTimestampsGroupBy groupBy;
        TKLRoundTimestampMode round;
        int users;
        bool byUser;
        QStringList expected;
    };
    // The first case is the full set, and the others each take one column out of it. Grouping by
    // day drops the date but keeps start and end, so those two do not depend on the date column
    // being printed. The user column goes both with a single filtered user and with groupByUser,
    // even when the filter count is 0.
    const Case cases[] = {
        {"ungrouped, two users", klgbtsNone, rtsmNone, 2, false,
         {u"memDate"_s, u"memFromTime"_s, u"memTillTime"_s, u"memMinutesNeeded"_s, u"memPriceExtern"_s,
          u"memUsername"_s, u"memProjectname"_s, u"memComment"_s}},
        {"by day: no date", klgbtsDate, rtsmNone, 2, false,
         {u"memFromTime"_s, u"memTillTime"_s, u"memMinutesNeeded"_s, u"memPriceExtern"_s, u"memUsername"_s,
          u"memProjectname"_s, u"memComment"_s}},
        {"rounded: no end", klgbtsNone, rtsmTimestamp, 2, false,
         {u"memDate"_s, u"memFromTime"_s, u"memMinutesNeeded"_s, u"memPriceExtern"_s, u"memUsername"_s,
          u"memProjectname"_s, u"memComment"_s}},
        {"one user: no user", klgbtsNone, rtsmNone, 1, false,
         {u"memDate"_s, u"memFromTime"_s, u"memTillTime"_s, u"memMinutesNeeded"_s, u"memPriceExtern"_s,
          u"memProjectname"_s, u"memComment"_s}},
        {"by user: no user", klgbtsNone, rtsmNone, 0, true,
         {u"memDate"_s, u"memFromTime"_s, u"memTillTime"_s, u"memMinutesNeeded"_s, u"memPriceExtern"_s,
          u"memProjectname"_s, u"memComment"_s}},
        {"by project: no project", klgbtsProject, rtsmNone, 2, false,
         {u"memDate"_s, u"memFromTime"_s, u"memTillTime"_s, u"memMinutesNeeded"_s, u"memPriceExtern"_s,
          u"memUsername"_s, u"memComment"_s}},
    };
    for (const Case &c : cases) {
        // New settings for each case, so that no grouping or filter carries over from the case
        // before.
        TKLTimestampsPrintSettings s;
        s.groupBy = c.groupBy;
        s.roundMode = c.round;
        s.filterUserCount = c.users;
        s.groupByUser = c.byUser;
        EXPECT_EQ(names(KLTimestampsPrintColumns(kAllShown, s)), c.expected) << c.what;
    }
    // the captions are the list's, the date column's own three are fixed
    const QList<TKLTimestampsPrintColumn> columns = KLTimestampsPrintColumns(kAllShown, {});
    // Default settings neither group by date nor round, so the positions are date, start, end,
    // duration. With rounding the end would be missing and the duration would move up to index 2.
    EXPECT_EQ(columns[0].caption, u"Datum"_s);
    EXPECT_EQ(columns[1].caption, u"Von"_s);
    EXPECT_EQ(columns[2].caption, u"Bis"_s);
    EXPECT_EQ(columns[3].caption, u"Dauer"_s);
    EXPECT_DOUBLE_EQ(columns[3].widthCm, 2.2);
}

TEST(TimestampsListPrint, WeeksGroupByTheIsoWeekYearAndMonthsByYearAndMonth)
{
    // Shared by the cases below, which change nothing but groupBy.
    TKLTimestampsPrintSettings s;
    struct Case {
        TqvKLTreeTimestampsGroupBy groupBy;
        std::vector<TKLTimestampsPrintRow> rows;
        QStringList captions;
    };
    // 30 and 31 December 2019 belong to ISO week 1 of 2020, so they share a group with 2 January
    // although the calendar year differs. The 2023 and 2024 rows have equal week or month numbers
    // and must still form two groups, which fails if the year is left out of the key. Two entries
    // of one day give one caption.
    const Case cases[] = {
        {klgbtsWeek, {entry(2019, 12, 30), entry(2019, 12, 31), entry(2020, 1, 2)}, {u"KW 1 / 2020"_s}},
        {klgbtsWeek, {entry(2023, 3, 15), entry(2024, 3, 15)}, {u"KW 11 / 2023"_s, u"KW 11 / 2024"_s}},
        {klgbtsMonth, {entry(2023, 3, 1), entry(2024, 3, 1)}, {u"März 2023"_s, u"März 2024"_s}},
        {klgbtsDate, {entry(2024, 3, 12), entry(2024, 3, 12), entry(2024, 3, 13)},
         {u"Dienstag, 12. März 2024"_s, u"Mittwoch, 13. März 2024"_s}},
    };
    for (const Case &c : cases) {
        s.groupBy = c.groupBy;
        const TKLTimestampsPrintModel m = KLTimestampsPrintModel(c.rows, kAllShown, s);
        EXPECT_EQ(m.groupCaptions, c.captions);
    }
    // The key is the year followed by a two-digit week or month. For 31 December 2019 the year
    // part is 2020; with the calendar year the key would be 201901 and the entry would fall in
    // with January 2019.
    EXPECT_EQ(KLTimestampsPrintGroupKey(entry(2019, 12, 31), klgbtsWeek), u"202001"_s);
    EXPECT_EQ(KLTimestampsPrintGroupKey(entry(2024, 3, 15), klgbtsMonth), u"202403"_s);
}

TEST(TimestampsListPrint, ProjectCaptionsLeaveOutWhatTheHeaderNames)
{
    TKLTimestampsPrintSettings s;
    s.groupBy = klgbtsProject;
    // With the numbers off the caption is made of names alone: client, main project, project.
    s.showProjectNumbers = false;
    const TKLTimestampsPrintRow r = entry(2024, 3, 12);
    EXPECT_EQ(KLTimestampsPrintGroupCaption(r, s), u"Muster GmbH » Neubau » Umbau"_s);
    // A caption part equal to a header text is dropped. Client and main project are both named by
    // the header here, so of the three parts the project's own name is left.
    s.headerClientName = u"Muster GmbH"_s;
    s.headerProjectText = u"Neubau"_s;
    EXPECT_EQ(KLTimestampsPrintGroupCaption(r, s), u"Umbau"_s);
}

TEST(TimestampsListPrint, ExternalSumsHideOverMixedCurrenciesInternalSumsStay)
{
    TKLTimestampsPrintSettings s;
    s.groupBy = klgbtsDate;
    // Internal prices are printed in this currency, whatever currency_lcid the rows carry.
    s.systemCurrency = 1031;
    std::vector<TKLTimestampsPrintRow> rows;
    // The 12th has 100 + 50 in one currency. The 13th adds 70 and 30 from two currencies, so its
    // external sum has no meaning. The internal prices add up to 60 and 20, 80 in total.
    for (const auto &[day, price, intern, lcid] :
         std::vector<std::tuple<int, int, int, int>>{{12, 100, 40, 1031}, {12, 50, 20, 1031}, {13, 70, 10, 1031},
                                                     {13, 30, 10, 2055}}) {
        TKLTimestampsPrintRow r = entry(2024, 3, day);
        // Amounts are kept in ten-thousandths, so a price of 100 is stored as 1000000.
        r.PriceExtern = Currency(price) * 10000;
        r.PriceIntern = Currency(intern) * 10000;
        r.currency_lcid = lcid;
        rows.push_back(r);
    }
    const TKLTimestampsPrintModel m = KLTimestampsPrintModel(rows, kAllShown, s);
    // Stops the test here on a wrong group count, because the next lines index both groups.
    ASSERT_EQ(m.groupSums.size(), 2u);
    EXPECT_EQ(KLTimestampsPrintSumText(m.groupSums[0], kltpsPriceExtern, s), u"150,00 €"_s);
    EXPECT_EQ(KLTimestampsPrintSumText(m.groupSums[1], kltpsPriceExtern, s), QString());
    // One mixed group is enough to blank the total, although the group of the 12th still prints
    // its own sum.
    EXPECT_EQ(KLTimestampsPrintSumText(m.total, kltpsPriceExtern, s), QString());
    // The same mixed group keeps its internal sum of 10 + 10, as the row currency plays no part in
    // it.
    EXPECT_EQ(KLTimestampsPrintSumText(m.groupSums[1], kltpsPriceIntern, s), u"20,00 €"_s);
    EXPECT_EQ(KLTimestampsPrintSumText(m.total, kltpsPriceIntern, s), u"80,00 €"_s);
}

TEST(TimestampsListPrint, MinuteSumsCountBillableEntriesOnly)
{
    TKLTimestampsPrintSettings s;
    TKLTimestampsPrintRow billable = entry(2024, 3, 12, 90), free = entry(2024, 3, 12, 30);
    // Mode 0 takes the entry out of the minute sum but not out of the pause sum. The total is
    // therefore 90 and not 120, while the 15 minutes of pause still count.
    free.accountmode = 0;
    free.MinutesPause = 15;
    const TKLTimestampsPrintModel m = KLTimestampsPrintModel({billable, free}, kAllShown, s);
    EXPECT_EQ(m.total.minutes, 90);
    EXPECT_EQ(m.total.pause, 15);
    // Row 1 is the free entry, and column 3 is the duration after date, start and end.
    EXPECT_EQ(m.cells[1][3], u"0:30"_s);   // the row itself shows its minutes
}

TEST(TimestampsListPrint, AnUnknownCurrencyPrintsWithoutSymbolAndCountsAsItsOwn)
{
    // 1234500 ten-thousandths are 123.45. An unknown locale still prints the amount and just lacks
    // the symbol.
    EXPECT_EQ(KLTimestampsPrintAmount(Currency(1234500), 9999), u"123,45"_s);
    // A zero amount gives an empty text and not a zero with a symbol.
    EXPECT_EQ(KLTimestampsPrintAmount(0, 1031), QString());
    // Two unknown locales count as equal when their numbers match. Otherwise amounts of unrelated
    // currencies could be added into one sum.
    EXPECT_FALSE(KLTimestampsSameCurrency(9999, 9998));
    EXPECT_FALSE(KLTimestampsSameCurrency(9999, 1031));
    EXPECT_TRUE(KLTimestampsSameCurrency(9999, 9999));
    EXPECT_TRUE(KLTimestampsSameCurrency(1031, 3079));   // two euro locales
}

TEST(TimestampsListPrint, DurationsFollowTheListsOwnDecimalOptionWhileItShowsItsOptionsButton)
{
    TKLTimestampsPrintSettings s;
    // While the button is shown, listDecimal alone switches between the two formats below.
    s.listOptionsButton = true;
    s.decimals = 2;
    s.listDecimal = true;
    // 90 minutes are 1.5 hours, written with the two places set in `decimals`. Without the decimal
    // option the same value reads 1:30.
    EXPECT_EQ(KLTimestampsPrintDuration(90, s), u"1,50"_s);
    s.listDecimal = false;
    EXPECT_EQ(KLTimestampsPrintDuration(90, s), u"1:30"_s);
    // A duration of zero leaves the cell empty, like a zero amount.
    EXPECT_EQ(KLTimestampsPrintDuration(0, s), QString());
}

TEST(TimestampsListPrint, TheOptionsOfferTheirParametersByTheList)
{
    // The flags not set here are off, so the first half of the test sees the list without
    // grouping, user filter, master project or task.
    TKLTimestampsOptionsInput in;
    in.filterDate = klfdDateThisWeek;
    in.commentAndProjectShown = true;
    TKLReportOptions o = KLTimestampsReportOptions(in);
    EXPECT_EQ(o.reporttitle, u"Erfasste Zeiten"_s);
    EXPECT_EQ(o.daterangedisplaymode, drdmCalenderWeek);
    EXPECT_EQ(o.orientation, poLandscape);
    // Without a user filter the user name is hidden in the report header; setting userFilter below
    // turns this off.
    EXPECT_TRUE(o.hideshowheaderusername);
    // Each slot has a fixed meaning, and an empty text in it means that the option is not offered.
    // The positions must stay put, since the values in arrOptionalParameterValue are found by the
    // same index.
    EXPECT_EQ(o.arrOptionalParameter[2], QString());   // no task column, no task grouping
    EXPECT_EQ(o.arrOptionalParameter[3], QString());   // no master project
    EXPECT_EQ(o.arrOptionalParameter[4], QString());   // not grouped
    EXPECT_EQ(o.arrOptionalParameter[5], u"Kunden-/Projektfarben drucken"_s);
    // Slot 3 is not offered yet, so the description is not printed.
    EXPECT_FALSE(KLTimestampsPrintDescription(o));
    in.masterProject = in.grouped = in.taskShownOrGrouped = in.userFilter = true;
    o = KLTimestampsReportOptions(in);
    EXPECT_FALSE(o.hideshowheaderusername);
    EXPECT_EQ(o.arrOptionalParameter[3], u"Feld \"Beschreibung\" in Reportkopf drucken"_s);
    // Once offered, the description is on without a value being set by the test, whereas the new
    // page per group, also offered now, starts off and needs its value in slot 4.
    EXPECT_TRUE(KLTimestampsPrintDescription(o));
    EXPECT_FALSE(KLTimestampsNewPagePerGroup(o));
    o.arrOptionalParameterValue[4] = true;
    EXPECT_TRUE(KLTimestampsNewPagePerGroup(o));
}

TEST(TimestampsListPrint, TheRowsComeFromThePrintDataSetByFieldName)
{
    // Fields are declared first, and the values of a row follow in that same order. The reader
    // finds them by name, so a set may lack fields of the row struct.
    TKLExportRows set;
    set.AddField(u"username"_s, QMetaType::QString);
    set.AddField(u"itemdate"_s, QMetaType::QDateTime);
    set.AddField(u"MinutesNeeded"_s, QMetaType::Int);
    set.AddField(u"PriceExtern"_s, QMetaType::Double);
    set.AddField(u"currency_lcid"_s, QMetaType::Int);
    set.AddRow({u"Berger, Anna"_s, QDateTime(QDate(2024, 3, 12), QTime(0, 0)), 45, 12.5, 2055});
    // Null values stand for an entry without date and price; the date must come back as zero.
    set.AddRow({u"Huber, Max"_s, QVariant(), 0, QVariant(), 1031});
    const std::vector<TKLTimestampsPrintRow> rows = KLTimestampsPrintRows(set);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].username, u"Berger, Anna"_s);
    EXPECT_EQ(DateToStr(rows[0].itemdate), u"12.03.2024"_s);
    EXPECT_EQ(rows[0].MinutesNeeded, 45);
    // 12.5 from the data set is turned into ten-thousandths, which makes 125000.
    EXPECT_EQ(rows[0].PriceExtern, Currency(125000));
    EXPECT_EQ(rows[0].currency_lcid, 2055);
    EXPECT_EQ(rows[1].itemdate, TDateTime(0));
    EXPECT_EQ(rows[1].accountmode, 0);   // not in the set: read as 0
}

} // namespace
} // namespace kl::test
