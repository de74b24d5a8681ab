// The printed evaluation's rules without a report: the options both trees
// preset by their filters and masters, the file name joined from the header
// names, the minutes' expression by the decimal option, and the printed
// columns taken from the visible header columns in their order.

#include "reportingprintrules.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// A well-formed key that stands for a user, client, project or archive in turn; the presets depend
// on whether a filter is set, so one key serves them all.
const QString kKey = QStringLiteral("{82000000-0000-4000-8000-000000000001}");
// Written like a key, yet it counts as nothing chosen: as the master project it leaves the project
// line hidden, just as a blank filter does.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// One row of the preset table: set changes a blank filter, and the four flags are the hide options
// expected from it. The setter is a plain function pointer, so a row's lambda must not capture;
// kKey and kNone stay usable because they live at namespace scope.
struct PresetCase {
    const char *name;
    void (*set)(TKLReportingFilter &);
    bool hideUser, hideClient, hideProject, hideRange;
};

TEST(ReportingPrintRules, TheHeaderLinesOfferedFollowTheMastersAndFilters)
{
    // The flags run in the order user, client, project, date range. A name line is hidden until
    // its filter is set, whereas the date range is visible until an archive is chosen without
    // dates. A master project alone opens the project line but not the client line.
    const PresetCase cases[] = {
        {"nothing set", [](TKLReportingFilter &) {}, true, true, true, false},
        {"master client", [](TKLReportingFilter &f) { f.MasterClient_Nr = kKey; }, true, false, true, false},
        {"client ignored",
         [](TKLReportingFilter &f) {
             f.MasterClient_Nr = kKey;
             f.IgnoreMaster.include(klimClient);
         },
         true, true, true, false},
        {"none project", [](TKLReportingFilter &f) { f.MasterProject_Nr = kNone; }, true, true, true, false},
        {"master project", [](TKLReportingFilter &f) { f.MasterProject_Nr = kKey; }, true, true, false, false},
        {"user filter", [](TKLReportingFilter &f) { f.FilterUser_Nr = kKey; }, false, true, true, false},
        {"user ignored",
         [](TKLReportingFilter &f) {
             f.FilterUser_Nr = kKey;
             f.IgnoreMaster.include(klimUser);
         },
         true, true, true, false},
        {"archive without dates", [](TKLReportingFilter &f) { f.FilterBookingArchive_Nr = kKey; }, true, true, true,
         true},
        {"archive with a date",
         [](TKLReportingFilter &f) {
             f.FilterBookingArchive_Nr = kKey;
             // A start date alone is enough to keep the date range offered; no end date is set
             // here.
             f.FilterDateFrom = TDateTime::fromQDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
         },
         true, true, true, false},
    };
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so no setting carries over into the next.
        TKLReportingFilter filter;
        c.set(filter);
        const TKLReportOptions o = KLReportingPrintOptions({false, QStringLiteral("Liste"), false, false}, filter);
        EXPECT_EQ(o.hideshowheaderusername, c.hideUser);
        EXPECT_EQ(o.hideshowheaderclientname, c.hideClient);
        EXPECT_EQ(o.hideshowheaderprojectname, c.hideProject);
        EXPECT_EQ(o.hideshowheaderdaterange, c.hideRange);
        EXPECT_EQ(o.templatename, QStringLiteral("Liste"));
    }
}

TEST(ReportingPrintRules, TheTreesPresetTheirTitleColoursAndCostCentres)
{
    const TKLReportingFilter filter;
    // The first flag picks the tree: false gives the report totals, true the project analysis. The
    // other arguments and the blank filter are the same in both calls, so the different colour
    // preset and the missing cost-centre option come from that flag alone.
    TKLReportOptions o = KLReportingPrintOptions({false, QString(), false, true}, filter);
    EXPECT_EQ(o.reporttitle, QStringLiteral("Reportsummen"));
    EXPECT_EQ(o.orientation, poLandscape);
    EXPECT_TRUE(o.showheader);
    EXPECT_TRUE(o.canchangefontsize);
    EXPECT_EQ(o.arrOptionalParameter[0], QStringLiteral("Kunden-/Projektfarben drucken"));
    EXPECT_FALSE(o.arrOptionalParameterValue[0].toBool());
    EXPECT_EQ(o.arrOptionalParameter[1], QStringLiteral("Kostenstelle der Gemeinde drucken"));
    EXPECT_TRUE(o.arrOptionalParameterValue[1].toBool());
    // the project analysis: colours on, no cost centres
    o = KLReportingPrintOptions({true, QString(), false, true}, filter);
    EXPECT_EQ(o.reporttitle, QStringLiteral("Gewinn/Verlust"));
    EXPECT_TRUE(o.arrOptionalParameterValue[0].toBool());
    EXPECT_TRUE(o.arrOptionalParameter[1].isEmpty());
    EXPECT_EQ(KLReportingPrintSettingsName(false), QStringLiteral("Reporttotals"));
    EXPECT_EQ(KLReportingPrintSettingsName(true), QStringLiteral("ProjectAnalytics"));
}

TEST(ReportingPrintRules, TheFileNameJoinsTheNamesGivenAndThePeriod)
{
    // An empty name is skipped together with its separator: an employee and a period give
    // Anna_2024 with no leading underscore. The order is client, project, employee, period.
    // Designated initialisers must follow the order of the struct's fields.
    const struct {
        TKLReportingPrintHeader header;
        QString name;
    } cases[] = {
        {{}, QString()},
        {{.client = QStringLiteral("Müller GmbH"), .periodFileName = QStringLiteral("01032024-31032024")},
         QStringLiteral("Müller GmbH_01032024-31032024")},
        {{.client = QStringLiteral("C"), .project = QStringLiteral("P"), .employee = QStringLiteral("Anna")},
         QStringLiteral("C_P_Anna")},
        {{.employee = QStringLiteral("Anna"), .periodFileName = QStringLiteral("2024")}, QStringLiteral("Anna_2024")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLReportingPrintFileName(c.header), c.name);
}

TEST(ReportingPrintRules, ColumnsFollowTheVisibleHeaderColumnsAndTheMinutesTheDecimalOption)
{
    EXPECT_EQ(KLReportingMinutesToTimeExpression(QStringLiteral("<m>"), 2, true),
              QStringLiteral("[KLMinutesToTimeStringDecimal(<m>,2)]"));
    EXPECT_EQ(KLReportingMinutesToTimeExpression(QStringLiteral("<m>"), 2, false),
              QStringLiteral("[KLMinutesToTimeStringNotDecimal(<m>)]"));
    const QList<TKLReportingHeaderColumn> header{
        {klrpTotalExtern, QStringLiteral("Preis"), true},
        {klrpReportItemname, QStringLiteral("Bezeichnung"), true},
        {klrpPercentage, QStringLiteral("Prozent"), false},
        {klrpMinutesNeeded, QStringLiteral("Zeit"), true},
    };
    const QList<TKLReportingPrintColumn> columns = KLReportingPrintColumns(header, false, 1031);
    // Four columns go in and three come out: the hidden percentage is dropped and the minutes move
    // up to index 2. The assertion stops the test before the indexing below could run past a
    // shorter list.
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].name, QStringLiteral("memTotalPriceExtern"));
    EXPECT_EQ(columns[0].subtotalName, QStringLiteral("memSubTotalExtern"));
    EXPECT_TRUE(columns[1].itemName);
    EXPECT_EQ(columns[2].totalName, QStringLiteral("memFooterTotalMinutesNeeded"));
    // the project analysis: the estimate's own caption and the task estimates
    const QList<TKLReportingPrintColumn> analytics = KLReportingAnalyticsPrintColumns(
        {{klrpaTotalPriceEstimated, QStringLiteral("Preisschätzung"), true}}, false, true, 1031);
    ASSERT_EQ(analytics.size(), 1);
    // The caption handed in with the header column is replaced by a shorter one.
    EXPECT_EQ(analytics[0].caption, QStringLiteral("Preisschätz."));
    EXPECT_TRUE(analytics[0].text.contains(QStringLiteral("TotalPriceEstimatedTask")));
    EXPECT_TRUE(analytics[0].sumText.contains(QStringLiteral("TotalPriceEstimatedTask")));
}

} // namespace
} // namespace kl
