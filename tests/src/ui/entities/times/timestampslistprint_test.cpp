// The report of the printed time-entry list "Erfasste Zeiten": the objects
// the report model holds for the list's grouping and columns (no date column
// by day, no end column while rounding, no sum lines without a sum column),
// and the prepared pages read back with pdftotext: the long-date captions,
// the sums in the row's currency and the external sum hidden over mixed
// currencies.

#include "timestampslistprintreport.h"

#include "../../../reports/engine/reportpdftools.h"

#include "timestampscells.h"

#include "kl_qstringprint.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// One 90-minute entry with a fixed user, project and client. Only the day, the external price, the
// currency and the comment vary, so the expected sums can be worked out from the calls alone.
TKLTimestampsPrintRow entry(int day, int price, int lcid, const QString &comment)
{
    TKLTimestampsPrintRow r;
    r.user_nr = u"{00000000-0000-0000-0000-0000000000A1}"_s;
    r.username = u"Berger, Anna"_s;
    r.itemdate = EncodeDate(2024, 3, day);
    r.FromTime = EncodeDateTime(2024, 3, day, 9, 0, 0);
    r.TillTime = EncodeDateTime(2024, 3, day, 10, 30, 0);
    r.MinutesNeeded = 90;
    // Amounts are held in ten-thousandths: a price of 100 is stored as 1000000 and prints as
    // 100,00. The internal price is 10 in every row, so internal sums simply count rows times ten.
    r.PriceExtern = Currency(price) * 10000;
    r.PriceIntern = Currency(10) * 10000;
    r.currency_lcid = lcid;
    r.projectname = u"Umbau"_s;
    r.clientname = u"Muster GmbH"_s;
    r.comment = comment;
    return r;
}

// Three of these columns can be summed: the minutes and both prices. Start and end are not listed,
// yet the report by day is expected to hold memFromTime and memTillTime.
const QList<TKLTimestampsShownColumn> kShown = {{kltciDate, u"Datum"_s},
                                                {kltciMinutes, u"Dauer"_s},
                                                {kltciPriceIntern, u"Preis intern"_s},
                                                {kltciPriceExtern, u"Preis"_s},
                                                {kltciProjectname, u"Projekt"_s},
                                                {kltciComment, u"Bemerkung"_s}};

// Four entries, two on each day. Day 12 sums to 150 external, 20 internal and 180 minutes, all in
// 1031. Day 13 holds 70 in 1031 and 30 in 2055, so neither its external sum nor the total of 250
// has a single currency.
std::shared_ptr<const TKLTimestampsPrintModel> model(const QList<TKLTimestampsShownColumn> &shown,
                                                     TqvKLTreeTimestampsGroupBy groupBy,
                                                     TKLRoundTimestampMode round = rtsmNone)
{
    TKLTimestampsPrintSettings s;
    s.groupBy = groupBy;
    s.roundMode = round;
    s.systemCurrency = 1031;
    return std::make_shared<TKLTimestampsPrintModel>(KLTimestampsPrintModel(
        {entry(12, 100, 1031, u"Aufmaß"_s), entry(12, 50, 1031, u"Planung"_s), entry(13, 70, 1031, u"Abnahme"_s),
         entry(13, 30, 2055, u"Schlussrechnung"_s)},
        shown, s));
}

TKLReportOptions options()
{
    TKLReportOptions o;
    o.reporttitle = u"Erfasste Zeiten"_s;
    o.showheader = true;
    o.orientation = poLandscape;
    return o;
}

TEST(TimestampsListPrintReport, TheModelHoldsTheObjectsOfGroupingAndColumns)
{
    // Each name in present and absent is looked up in the built model without preparing any pages,
    // so this test needs no PDF.
    struct Case {
        const char *what;
        QList<TKLTimestampsShownColumn> shown;
        TqvKLTreeTimestampsGroupBy groupBy;
        TKLRoundTimestampMode round;
        QStringList present, absent;
    };
    const QList<TKLTimestampsShownColumn> noSums = {{kltciDate, u"Datum"_s}, {kltciComment, u"Bemerkung"_s}};
    // The third case is grouped by day like the first but has no column to sum, which shows that
    // the group footer depends on the sum columns and not on the grouping alone. In the second
    // case the footer is missing because nothing is grouped.
    const Case cases[] = {
        {"by day", kShown, klgbtsDate, rtsmNone,
         {u"memFromTime"_s, u"memTillTime"_s, u"memLabelMinutesNeeded"_s, u"GroupFooterMaster"_s, u"memoSubTotal"_s,
          u"memoSubTotalPriceExternSummary"_s, u"memGroup"_s},
         {u"memDate"_s, u"memoSubTotalCaption"_s, u"memoLabelGesamt"_s, u"memGroupUser"_s}},
        {"ungrouped, rounded", kShown, klgbtsNone, rtsmTimestamp,
         {u"memDate"_s, u"memoLabelGesamt"_s, u"ReportSummary1"_s},
         {u"memTillTime"_s, u"GroupFooterMaster"_s}},
        {"no sum column", noSums, klgbtsDate, rtsmNone, {u"memComment"_s},
         {u"GroupFooterMaster"_s, u"ReportSummary1"_s, u"memoSubTotal"_s}},
    };
    for (const Case &c : cases) {
        // A new report for each case, otherwise an object left by the case before could satisfy a
        // present name or break an absent one.
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        QString error;
        ASSERT_TRUE(KLBuildTimestampsListReport(engine, model(c.shown, c.groupBy, c.round), options(), {}, &error))
            << c.what << ": " << error.toStdString();
        // The lists mix objects and bands, so a name counts as found if either lookup knows it,
        // and as absent only if both fail.
        for (const QString &name : c.present)
            EXPECT_TRUE(report.FindObject(name) || report.FindBand(name)) << c.what << ": " << name.toStdString();
        for (const QString &name : c.absent)
            EXPECT_FALSE(report.FindObject(name) || report.FindBand(name)) << c.what << ": " << name.toStdString();
    }
}

TEST(TimestampsListPrintReport, ThePrintedDaysShowTheirLongDateAndSumsHiddenOverMixedCurrencies)
{
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(KLBuildTimestampsListReport(engine, model(kShown, klgbtsDate), options(), {}, &error))
        << error.toStdString();
    // The order is fixed: build the model, prepare the pages, then export what Prepared() returns.
    // Each step is asserted because the next one works on its result.
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    QTemporaryDir dir;
    report::TKLPdfExport pdf;
    pdf.fileName = dir.filePath(u"times.pdf"_s);
    ASSERT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
    const QString text = report::test::pdfPageText(pdf.fileName, 1, true);
    EXPECT_TRUE(text.contains(u"Erfasste Zeiten"_s)) << text.toStdString();
    const qsizetype tuesday = text.indexOf(u"Dienstag, 12. März 2024"_s);
    const qsizetype wednesday = text.indexOf(u"Mittwoch, 13. März 2024"_s);
    // Both positions must be valid and in day order, since the text is cut at them below; a -1
    // from indexOf would give slices that prove nothing.
    ASSERT_GE(tuesday, 0) << text.toStdString();
    ASSERT_GT(wednesday, tuesday) << text.toStdString();
    EXPECT_FALSE(text.contains(u"12.03.2024"_s)) << "no date column";
    // the first day's sum line: 3:00 hours, 150,00 € external, 20,00 € internal
    const QString first = text.mid(tuesday, wednesday - tuesday);
    // 150,00 is 100 + 50 and 3:00 is twice 90 minutes. No single row has either value, so a hit
    // can only come from the sum line.
    EXPECT_TRUE(first.contains(u"150,00 €"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"20,00 €"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"3:00"_s)) << first.toStdString();
    // the second day mixes EUR and CHF: its external sum and the total's stay
    // empty, the internal sums print
    const QString second = text.mid(wednesday);
    EXPECT_TRUE(second.contains(u"70,00 €"_s)) << second.toStdString();
    // 70 + 30 would give 100,00 for the day and all four rows 250,00 for the list. Only the part
    // after the second caption is searched, because the first day has a row that really costs
    // 100,00 €.
    EXPECT_FALSE(second.contains(u"100,00 €"_s)) << second.toStdString();
    EXPECT_FALSE(second.contains(u"250,00"_s)) << second.toStdString();
    // 40,00 is four rows at 10 each, so it proves the total line is printed even though its
    // external sum is empty.
    EXPECT_TRUE(second.contains(u"40,00 €"_s)) << second.toStdString();
}

TEST(TimestampsListPrintReport, AnEmptyListBuildsNothing)
{
    report::TKLReport report;
    report::TKLReportEngine engine(report);
    QString error;
    // The columns are given and only the rows are missing, so the refusal and its message come
    // from the empty data.
    auto empty = std::make_shared<TKLTimestampsPrintModel>(KLTimestampsPrintModel({}, kShown, {}));
    EXPECT_FALSE(KLBuildTimestampsListReport(engine, empty, options(), {}, &error));
    EXPECT_EQ(error, u"Keine Datenmenge für Druck vorhanden."_s);
}

} // namespace
} // namespace kl::test
