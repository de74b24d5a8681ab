// The day-totals list report without a window: which columns print and
// how, the group band of each grouping, and the report of March 2026
// grouped by month as the engine prepares it and as the PDF shows it.
#include "wttotalsreport.h"

#include "wttotalsdisplay.h"

#include "../../../reports/engine/reportpdftools.h"
#include "kl_datetime.h"
#include "kl_exportdataset.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_reportrows.h"
#include "kl_widgettest.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

using namespace kl::report;
using kl::report::test::pdfPageCount;
using kl::report::test::pdfPageText;

// Builds work-day records in memory and checks the day-totals report at three depths: the group
// and column rules alone, the built model, and the prepared pages with their PDF. Records from
// day() pass through rowsOf() into print rows, which WTTotalsBuildReport binds to an engine;
// Prepare then makes the pages that textsOf() and pdfOf() read. The steps depend on each other,
// since pages exist only after Prepare and the export works from those pages. The decimal mode
// goes into the rows and the parameters separately, so both must get the same value.
const QString kReportE = QStringLiteral("{E0000000-0000-4000-8000-000000000001}");

// E's day with the actual hours; 8 target hours.
TWorktimetotalRec day(int month, int d, double actual)
{
    TWorktimetotalRec r;
    r.Nodetype = ntwttWorktimetotal;
    // The key is derived from the date, so two different days of the year never share one: 2 March
    // gives 3 * 100 + 2 = 302, padded with zeros to the twelve digits of the last group.
    r.worktimetotal_nr = QStringLiteral("{A0000000-0000-4000-8000-%1}").arg(month * 100 + d, 12, 10, QChar(u'0'));
    // The stamps are 8:00 to 16:00 whatever `actual` says, so a test that needs other times or
    // none must overwrite them afterwards.
    r.fromtime = EncodeDateTime(2026, month, d, 8, 0, 0);
    r.tilltime = EncodeDateTime(2026, month, d, 16, 0, 0);
    r.itemdate = EncodeDate(2026, month, d);
    r.user_nr = kReportE;
    r.username = QStringLiteral("Muster, Erika");
    r.actualhours = actual;
    r.targethours = 8;
    // Uses the same 8 as the target above, so the two must change together. With 22/3 actual hours
    // the overtime is -2/3 hour, with 8 it is exactly 0.
    r.overtimehours = actual - 8;
    r.nodecomment = QStringLiteral("Tag %1.%2.").arg(d).arg(month);
    return r;
}

// The columns as the list shows them by default, weekday and work model included.
QList<TWTTotalsReportTreeColumn> shownColumns()
{
    // Weekday and work model are listed although neither has a report column, so the tests can
    // prove that they are dropped. Their captions are later searched for in the PDF text, so no
    // other printed text may contain "WT" or "Arbeitszeitmodell".
    return {{wtwttWeekday, QStringLiteral("WT")},           {wtwttDate, QStringLiteral("Datum")},
            {wtwttFromTime, QStringLiteral("Beginn")},      {wtwttTillTime, QStringLiteral("Ende")},
            {wtwttTotalHours, QStringLiteral("Ist-Zeit")},  {wtwttTargetHours, QStringLiteral("Soll-Zeit")},
            {wtwttOvertimeHours, QStringLiteral("Tag +/-")}, {wtwttComment, QStringLiteral("Kommentar")},
            {wtwttWorkmodel, QStringLiteral("Arbeitszeitmodell")}};
}

TWTTotalsReportParams monthParams(bool decimal)
{
    // Initialize comes first so that the title, header and orientation set after it are the ones
    // that stand. newPagePerGroup is not set here; the page break test switches it on itself.
    TWTTotalsReportParams p;
    p.choice.options.Initialize();
    p.choice.options.reporttitle = QStringLiteral("Tagesummen");
    p.choice.options.showheader = true;
    p.choice.options.orientation = poLandscape;
    p.choice.employees = QStringLiteral("Muster, Erika");
    p.groupby = wtgbwttMonth;
    p.columns = shownColumns();
    p.decimal = decimal;
    p.hasMasterUsers = true;
    return p;
}

std::shared_ptr<const TKLExportRows> rowsOf(const std::vector<TWorktimetotalRec> &days, bool decimal)
{
    // These point into the caller's vector, so `days` must live through the call. A braced list
    // passed as the argument lasts to the end of the full expression, which also covers a build
    // call around it.
    std::vector<const TWorktimetotalRec *> pointers;
    for (const TWorktimetotalRec &r : days)
        pointers.push_back(&r);
    TWTTotalsDisplayContext ctx;
    ctx.decimal = decimal;
    // Answers the same name for every user key, matching the username that day() writes into the
    // record.
    ctx.username = [](const QString &) { return QStringLiteral("Muster, Erika"); };
    return WTTotalsPrintRows(pointers, false, QString(), ctx);
}

QStringList textsOf(const TKLPreparedReport &prepared, const QString &objectName)
{
    // Collects in page order, then item order. An item with blank text still adds an empty string,
    // so the length of the list tells how often the object printed, and an expected blank cell can
    // be told from a missing one.
    QStringList out;
    for (const TKLPreparedPage &page : prepared.pages)
        for (const TKLPreparedItem &item : page.items)
            if (item.objectName.compare(objectName, Qt::CaseInsensitive) == 0)
                out << item.text.trimmed();
    return out;
}

QString pdfOf(const TKLReportEngine &engine, const QString &file)
{
    // The engine must have been prepared before. A failed export is recorded as a test failure,
    // but the name is returned all the same and the test goes on to read that file.
    TKLPdfExport pdf;
    pdf.fileName = file;
    QString error;
    EXPECT_TRUE(KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
    return file;
}

class WTTotalsReport : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the functions are registered before any
    // report is prepared.
    static void SetUpTestSuite() { KLRegisterReportFunctions(); }

    // Builds and prepares the report; false on a failure (reported).
    bool prepare(TKLReportEngine &engine, const std::vector<TWorktimetotalRec> &days,
                 const TWTTotalsReportParams &params)
    {
        // EXPECT is used because the fatal ASSERT macros need a function returning void, and this
        // one returns a bool. Prepare therefore runs even after a failed build. The result tells
        // whether there is at least one page, which callers assert before they take the first
        // page.
        QString error;
        EXPECT_TRUE(WTTotalsBuildReport(engine, rowsOf(days, params.decimal), params, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        return !engine.Prepared().pages.isEmpty();
    }

    // Each test gets its own fixture object and so its own directory, which is removed with its
    // files when the fixture is destroyed.
    QTemporaryDir dir;
};

// ---- tables

TEST_F(WTTotalsReport, EachGroupingHasItsConditionAndCaption)
{
    // Rows with this key in user_nr or monthtotalrequest_nr get a fixed caption, "< ohne
    // Mitarbeiter >" or "< Offen >", in place of the name or group text.
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    // Conditions and captions are compared as whole strings, so each quote and space in an
    // expression counts. An empty condition stands for no grouping, while the constant "1=1" never
    // changes from row to row and so keeps all rows in one group.
    const struct {
        TqvWTTreeWorktimeTotalsGroupBy groupby;
        bool anonymize;
        QString condition, caption;
    } cases[] = {
        {wtgbwttUser, false, R"(<sqlquery."username">)",
         R"([iif(<sqlquery."user_nr">=')" + none + R"(','< ohne Mitarbeiter >',<sqlquery."username">)])"},
        {wtgbwttUser, true, R"(<sqlquery."username">)",
         R"([iif(<sqlquery."user_nr">=')" + none +
             R"(','< ohne Mitarbeiter >',KLGetAnonymousUsername('Mitarbeiter',-1))])"},
        {wtgbwttWeek, false, R"(KLWeekOf(KLWeekStart(<sqlquery."itemdate">)))",
         R"(KW[inttostr(KLWeekOf(KLWeekStart(<sqlquery."itemdate">)))+'/'+formatdatetime('yyyy',KLWeekStart(<sqlquery."itemdate">))])"},
        {wtgbwttMonth, false, R"(MonthOf(<sqlquery."itemdate">))", R"([formatdatetime('mmmm yyyy',<sqlquery."itemdate">)])"},
        {wtgbwttYear, false, R"(YearOf(<sqlquery."itemdate">))", R"([formatdatetime('yyyy',<sqlquery."itemdate">)])"},
        {wtgbwttMonthtotalRequest, false, R"(<sqlquery."monthtotalrequest_nr">)",
         R"([iif(<sqlquery."monthtotalrequest_nr">=')" + none + R"(','< Offen >',<sqlquery."groupbytext">)])"},
        {wtgbwttNone, false, QString(), QString()},
        {wtgbwttWorkgroup, false, QStringLiteral("1=1"), QString()},   // one group for all rows
    };
    for (const auto &c : cases) {
        // Anonymizing changes the caption only: both employee cases expect the condition on the
        // username, so the groups break at the same rows while the printed name is replaced.
        const TWTReportGroup group = WTTotalsReportGroup(c.groupby, c.anonymize);
        EXPECT_EQ(group.condition, c.condition) << int(c.groupby);
        EXPECT_EQ(group.caption, c.caption) << int(c.groupby);
    }
}

TEST_F(WTTotalsReport, ColumnsFollowTheListAndItsRules)
{
    // Eleven columns are offered, and the expected lists keep this order. In the first case nine
    // remain, because weekday and work model drop out in every case; without the workflow the last
    // three go too, which leaves six.
    const QList<TWTTotalsReportTreeColumn> all{
        {wtwttWeekday, "WT"},           {wtwttDate, "Datum"},          {wtwttTotalHours, "Ist-Zeit"},
        {wtwttWarningTags, "Hinweise"}, {wtwttComment, "Kommentar"},   {wtwttUsername, "Mitarbeiter"},
        {wtwttWorkmodel, "Modell"},     {wtwttApprovalstate, "Status"}, {wtwttConfirmedBy, "Bestätigt"},
        {wtwttApprovedBy, "Genehmigt"}, {wtwttAccountedBy, "Abgeschlossen"}};
    const struct {
        const char *why;
        TqvWTTreeWorktimeTotalsGroupBy groupby;
        bool masters, workflow;
        QStringList captions;
    } cases[] = {
        {"all that may print", wtgbwttMonth, false, true,
         {"Datum", "Ist-Zeit", "Hinweise", "Kommentar", "Mitarbeiter", "Status", "Bestätigt", "Genehmigt",
          "Abgeschlossen"}},
        {"without the month workflow no 'by' columns", wtgbwttMonth, false, false,
         {"Datum", "Ist-Zeit", "Hinweise", "Kommentar", "Mitarbeiter", "Status"}},
        {"grouped by employee: no employee column", wtgbwttUser, false, false,
         {"Datum", "Ist-Zeit", "Hinweise", "Kommentar", "Status"}},
        {"master employees: no employee column", wtgbwttNone, true, false,
         {"Datum", "Ist-Zeit", "Hinweise", "Kommentar", "Status"}},
    };
    for (const auto &c : cases) {
        TWTTotalsReportParams p;
        p.columns = all;
        p.groupby = c.groupby;
        p.hasMasterUsers = c.masters;
        p.approvalWorkflow = c.workflow;
        QStringList captions;
        // Grouping by employee and having master users each remove the employee column on their
        // own, so the last two cases expect the same five captions for different reasons.
        QList<TKLTreeReportColumn> columns = WTTotalsReportColumns(p);
        for (const TKLTreeReportColumn &col : columns)
            captions << col.caption;
        EXPECT_EQ(captions, c.captions) << c.why;
        // The first of the warnings and comment columns takes the remaining width.
        ASSERT_GE(columns.size(), 4) << c.why;
        // Index 2 is "Hinweise" and index 3 "Kommentar" in every case, since the weekday before
        // them is dropped and only date and total hours precede them. The size check above keeps
        // both indexes in range.
        EXPECT_TRUE(columns[2].mainText) << c.why;
        EXPECT_FALSE(columns[3].mainText) << c.why;
    }
}

TEST_F(WTTotalsReport, CellsCarryTheirExpressionFormatAndName)
{
    // The decimal switch changes only the expression: plain hours for true, the same field wrapped
    // in WTHoursToTimestring for false, with "%.2f" as the format in both. An approval state of 0
    // and a row without an employee give an empty cell through iif. The employee and status
    // columns have no object name.
    const struct {
        TqvWTTreeWorktimeTotalsColumn column;
        bool decimal, anonymize;
        QString expression, format, name;
        double width;
        TKLHAlign align;
    } cases[] = {
        {wtwttDate, true, false, R"([sqlquery."itemdate"])", "ddd. dd.mm.yyyy", "memItemdate", 3.0, TKLHAlign::Left},
        {wtwttFromTime, true, false, R"([sqlquery."fromtime"])", "hh:nn", "memFromtime", 1.8, TKLHAlign::Left},
        {wtwttTotalHours, true, false, R"([<sqlquery."actualhours">])", "%.2f", "memTotalhours", 1.8, TKLHAlign::Right},
        {wtwttTotalHours, false, false, R"([WTHoursToTimestring(<sqlquery."actualhours">)])", "%.2f", "memTotalhours",
         1.8, TKLHAlign::Right},
        {wtwttShortworkHours, true, false, R"([<sqlquery."shortworkhours">])", "%.2f", "memshortworkhours", 2.3,
         TKLHAlign::Right},
        {wtwttAbsenceType, true, false, R"([sqlquery."absencetypename"])", "", "memAbsencetypename", 4.0, TKLHAlign::Left},
        {wtwttWarningTags, true, false, R"([sqlquery."warningstext"])", "", "memWarningtags", 4.0, TKLHAlign::Left},
        {wtwttUsername, true, false,
         R"([iif(<sqlquery."user_nr"> = '{11111111-1111-1111-1111-111111111111}','',<sqlquery."username">)])", "", "",
         4.0, TKLHAlign::Left},
        {wtwttUsername, true, true, R"([KLGetAnonymousUsername('Mitarbeiter',-1)])", "", "", 4.0, TKLHAlign::Left},
        {wtwttApprovalstate, true, false, R"([iif(<sqlquery."approvalstate"> = 0,'',<sqlquery."approvalstatetext">)])",
         "", "", 3.0, TKLHAlign::Left},
    };
    for (const auto &c : cases) {
        TWTTotalsReportParams p;
        p.decimal = c.decimal;
        p.anonymize = c.anonymize;
        // The result is optional, and the assertion below must pass before it is dereferenced. The
        // caption "X" is arbitrary, as none of the checked properties depends on it.
        const std::optional<TKLTreeReportColumn> col = WTTotalsReportColumn({c.column, QStringLiteral("X")}, p);
        ASSERT_TRUE(col) << int(c.column);
        EXPECT_EQ(col->expression, c.expression) << int(c.column);
        EXPECT_EQ(col->displayFormat, c.format) << int(c.column);
        EXPECT_EQ(col->name, c.name) << int(c.column);
        EXPECT_DOUBLE_EQ(col->widthCm, c.width) << int(c.column);
        EXPECT_EQ(col->hAlign, c.align) << int(c.column);
    }
    // For these two columns the function returns no value at all, which is how they disappear from
    // every column list.
    for (TqvWTTreeWorktimeTotalsColumn never : {wtwttWeekday, wtwttWorkmodel})
        EXPECT_FALSE(WTTotalsReportColumn({never, QStringLiteral("X")}, TWTTotalsReportParams{})) << int(never);
}

// ---- the report model

TKLBand *bandOf(const TKLReport &model, TKLBandType type)
{
    // Returns the first band of the type in page order, or null if there is none; the sums test
    // relies on the null to prove that a band is absent. The model keeps ownership, so the pointer
    // must not outlive it.
    for (const auto &page : model.pages())
        for (const auto &band : page->bands())
            if (band->type() == type)
                return band.get();
    return nullptr;
}

TEST_F(WTTotalsReport, ModelHasTheBandsCellsAndEventsOfTheDayTotals)
{
    // This test stops after the build and never prepares, so it sees bands, expressions and event
    // names as the model stores them, before any value is calculated.
    TWTTotalsReportParams p = monthParams(false);
    p.sql = QStringLiteral("select * from worktimetotals wtt");
    TKLReport model;
    TKLReportEngine engine(model);
    QString error;
    ASSERT_TRUE(WTTotalsBuildReport(engine, rowsOf({day(3, 2, 8)}, false), p, &error)) << error.toStdString();

    TKLBand *data = bandOf(model, TKLBandType::MasterData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->dataSetName, QStringLiteral("sqlquery"));
    // Band heights are stored in pixels, so they are divided back to centimetres; the tolerance of
    // 0.01 cm absorbs rounding.
    EXPECT_NEAR(data->height / KLReportPixelsPerCm, 0.5, 0.01);
    EXPECT_EQ(data->events.value(QStringLiteral("OnBeforePrint")), QStringLiteral("MasterDataOnBeforePrint"));
    // The read SQL goes along as text; the rows stay bound, never queried.
    const TKLDataSetDef *rowsDef = model.FindDataSet(QStringLiteral("sqlquery"));
    ASSERT_NE(rowsDef, nullptr);
    EXPECT_EQ(rowsDef->kind, TKLDataSetKind::Bound);
    EXPECT_EQ(rowsDef->sql, p.sql);

    TKLBand *group = bandOf(model, TKLBandType::GroupHeader);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->condition, QStringLiteral("MonthOf(<sqlquery.\"itemdate\">)"));
    // The group band asks for no page of its own, because monthParams() leaves newPagePerGroup
    // alone.
    EXPECT_FALSE(group->startNewPage);
    EXPECT_EQ(group->events.value(QStringLiteral("OnBeforePrint")), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLBand *footer = bandOf(model, TKLBandType::GroupFooter);
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->height / KLReportPixelsPerCm, 0.8, 0.01);
    TKLBand *summary = bandOf(model, TKLBandType::ReportSummary);
    ASSERT_NE(summary, nullptr);
    // The summary band names the same handler as the group header, so a change to that handler
    // affects both bands.
    EXPECT_EQ(summary->events.value(QStringLiteral("OnBeforePrint")), QStringLiteral("GroupHeaderOnBeforePrint"));

    // The table stores band pointers, so footer and summary have to be found and checked before it
    // is filled.
    const struct {
        const char *name;
        TKLBand *band;
        QString text;
    } cells[] = {
        {"memZwischensummeTotalhours", footer, R"([WTHoursToTimestring(SUM(<sqlquery."actualhours">,MasterData,1))])"},
        {"memZwischensummeOvertimehours", footer,
         R"([WTHoursToTimestring(SUM(<sqlquery."overtimehours">,MasterData,1))])"},
        {"memEndsummeTargethours", summary, R"([WTHoursToTimestring(SUM(<sqlquery."targethours">,MasterData,1))])"},
        {"memoLabelGesamt", summary, "Gesamt:"},
        {"memoRSBackground", summary, ""},
        {"memFooterFiller", summary, ""},
        {"memLabelTotalhours", bandOf(model, TKLBandType::ColumnHeader), "Ist-Zeit"},
    };
    for (const auto &c : cells) {
        // The cast gives null both for a missing object and for one that is not a memo, so the
        // assertion below covers either case. The band is then compared by identity: a memo with
        // the right text in the wrong band fails.
        const auto *memo = dynamic_cast<const TKLMemo *>(model.FindObject(QString::fromUtf8(c.name)));
        ASSERT_NE(memo, nullptr) << c.name;
        EXPECT_EQ(memo->band, c.band) << c.name;
        EXPECT_EQ(memo->text, c.text) << c.name;
    }
    EXPECT_EQ(model.FindObject(QStringLiteral("memComment"))->events.value(QStringLiteral("OnBeforePrint")),
              QStringLiteral("MyMemoOnBeforePrint"));
    EXPECT_EQ(dynamic_cast<const TKLMemo *>(model.FindObject(QStringLiteral("memEndsummeTotalhours")))->displayFormat.format,
              QStringLiteral("%.2f"));
    // The vacation sum is missing because shownColumns() has no vacation column. Weekday and work
    // model are in that list and still get no cell.
    for (const char *never : {"memZwischensummeVacationhours", "memWeekday", "memWorkmodelname"})
        EXPECT_EQ(model.FindObject(QString::fromUtf8(never)), nullptr) << never;
}

TEST_F(WTTotalsReport, SumsPrintOnlyWithTheTotalTargetOvertimeBreakOrSurchargeColumn)
{
    // Each case includes vacation hours, which do not bring up sums by themselves, and neither do
    // sick hours. The last column decides, so its caption labels a failure: surcharge and break
    // hours each switch the sums on.
    const struct {
        QList<TWTTotalsReportTreeColumn> columns;
        bool sums;
    } cases[] = {
        {{{wtwttDate, "Datum"}, {wtwttVacationHours, "Urlaub"}, {wtwttSickHours, "Krank"}}, false},
        {{{wtwttDate, "Datum"}, {wtwttVacationHours, "Urlaub"}, {wtwttSurchargeHours, "Zuschlag"}}, true},
        {{{wtwttDate, "Datum"}, {wtwttVacationHours, "Urlaub"}, {wtwttBreakhours, "Pause"}}, true},
    };
    for (const auto &c : cases) {
        TWTTotalsReportParams p = monthParams(true);
        p.columns = c.columns;
        TKLReport model;
        TKLReportEngine engine(model);
        ASSERT_TRUE(WTTotalsBuildReport(engine, rowsOf({day(3, 2, 8)}, true), p));
        // Group footer and report summary appear or stay away together, so one flag describes
        // both.
        EXPECT_EQ(bandOf(model, TKLBandType::GroupFooter) != nullptr, c.sums) << c.columns.last().caption.toStdString();
        EXPECT_EQ(bandOf(model, TKLBandType::ReportSummary) != nullptr, c.sums) << c.columns.last().caption.toStdString();
        // The vacation hours sum along whenever sums print.
        EXPECT_EQ(model.FindObject(QStringLiteral("memEndsummeVacationhours")) != nullptr, c.sums);
    }
}

// ---- the report of March 2026 grouped by month

TEST_F(WTTotalsReport, MonthGroupPrintsDayHoursAndSumsInTheListsMode)
{
    // The first day has 22/3 hours, that is 7.333: "7,33" in decimal mode, or 7 hours and a third
    // of 60 minutes, "7:20". With the 8 hours of the second day the sum is 15.333, printed as
    // "15,33" or "15:20".
    const struct {
        bool decimal;
        QString day, sum;
    } cases[] = {{true, "7,33", "15,33"}, {false, "7:20", "15:20"}};
    const std::vector<TWorktimetotalRec> days{day(3, 2, 22.0 / 3), day(3, 3, 8)};
    for (const auto &c : cases) {
        TKLReport model;
        TKLReportEngine engine(model);
        ASSERT_TRUE(prepare(engine, days, monthParams(c.decimal)));
        const TKLPreparedReport &prepared = engine.Prepared();
        EXPECT_EQ(model.pages().front()->orientation, TKLOrientation::Landscape);
        // Exactly one caption is expected for two days, which shows that both rows fall into one
        // month group.
        EXPECT_EQ(textsOf(prepared, QStringLiteral("memGroup")), QStringList{QStringLiteral("März 2026")});
        // value(0) gives an empty string if nothing was printed, so a missing cell shows up as a
        // failed comparison and not as an access out of range.
        EXPECT_EQ(textsOf(prepared, QStringLiteral("memTotalhours")).value(0), c.day) << c.decimal;
        // With a single month the group sum and the report sum cover the same rows, so both lines
        // expect the same text.
        EXPECT_EQ(textsOf(prepared, QStringLiteral("memZwischensummeTotalhours")), QStringList{c.sum}) << c.decimal;
        EXPECT_EQ(textsOf(prepared, QStringLiteral("memEndsummeTotalhours")), QStringList{c.sum}) << c.decimal;
        // Alternate rows are shaded.
        QList<QColor> fills;
        for (const TKLPreparedItem &item : prepared.pages.first().items)
            if (item.objectName == QStringLiteral("memItemdate"))
                fills << item.fill;
        // One date cell is expected for each of the two days; without that count the two index
        // accesses below would not be valid.
        ASSERT_EQ(fills.size(), 2);
        EXPECT_NE(fills[0], fills[1]);

        // Both passes of the loop write to the same file name, so the text is read here before the
        // next pass exports again.
        const QString text = pdfPageText(pdfOf(engine, dir.filePath(QStringLiteral("month.pdf"))), 1);
        for (const QString &shown : {QStringLiteral("Tagesummen"), QStringLiteral("März 2026"), QStringLiteral("Summe:"),
                                     QStringLiteral("Gesamt:"), c.day, c.sum, QStringLiteral("Ist-Zeit")})
            EXPECT_TRUE(text.contains(shown)) << c.decimal << " " << shown.toStdString() << "\n" << text.toStdString();
        for (const QString &never : {QStringLiteral("WT"), QStringLiteral("Arbeitszeitmodell")})
            EXPECT_FALSE(text.contains(never)) << never.toStdString() << "\n" << text.toStdString();
    }
}

// What the list leaves blank prints blank: a day without stamps has no
// begin, end or hours (not "00:00" and "0,00"), beside a stamped day.
TEST_F(WTTotalsReport, ADayWithoutStampsPrintsNoTimesAndNoZeroHours)
{
    // day() would give this record stamps of 8:00 and 16:00 and an overtime of 0 - 8 = -8, so each
    // of them is overwritten. EncodeDate without a time means midnight, which the "hh:nn" format
    // alone would show as 00:00.
    TWorktimetotalRec empty = day(3, 4, 0);
    empty.fromtime = EncodeDate(2026, 3, 4);
    empty.tilltime = EncodeDate(2026, 3, 4);
    empty.overtimehours = 0;
    empty.targethours = 0;
    empty.nodecomment.clear();
    const std::vector<TWorktimetotalRec> days{day(3, 3, 8), empty};
    TKLReport model;
    TKLReportEngine engine(model);
    ASSERT_TRUE(prepare(engine, days, monthParams(true)));
    const TKLPreparedReport &prepared = engine.Prepared();
    // Two entries are required, the second empty: the cell of the day without stamps is still
    // there, only its text is blank.
    EXPECT_EQ(textsOf(prepared, QStringLiteral("memFromtime")), (QStringList{QStringLiteral("08:00"), QString()}));
    EXPECT_EQ(textsOf(prepared, QStringLiteral("memTilltime")), (QStringList{QStringLiteral("16:00"), QString()}));
    EXPECT_EQ(textsOf(prepared, QStringLiteral("memTotalhours")), (QStringList{QStringLiteral("8,00"), QString()}));
    // The stamped day is blank here as well, because its overtime is 8 - 8 = 0 and a zero prints
    // as nothing.
    EXPECT_EQ(textsOf(prepared, QStringLiteral("memOvertimehours")), (QStringList{QString(), QString()}));
}

TEST_F(WTTotalsReport, NewPagePerGroupStartsTheSecondMonthOnItsOwnPage)
{
    // The days are in date order, so the month changes just once, between 27 February and 2 March.
    const std::vector<TWorktimetotalRec> days{day(2, 27, 8), day(3, 2, 22.0 / 3), day(3, 3, 8)};
    TWTTotalsReportParams p = monthParams(true);
    p.choice.newPagePerGroup = true;
    TKLReport model;
    TKLReportEngine engine(model);
    ASSERT_TRUE(prepare(engine, days, p));
    const QString pdf = pdfOf(engine, dir.filePath(QStringLiteral("pages.pdf")));
    // Page 2 must exist before its text is read. The check asks for at least two pages, so further
    // pages would not fail it.
    ASSERT_GE(pdfPageCount(pdf), 2);
    const QString first = pdfPageText(pdf, 1);
    const QString second = pdfPageText(pdf, 2);
    EXPECT_TRUE(first.contains(QStringLiteral("Februar 2026"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("März 2026"))) << first.toStdString();
    // Page 2 begins (after the repeated column headers) with the second month's caption.
    const qsizetype caption = second.indexOf(QStringLiteral("März 2026"));
    ASSERT_GE(caption, 0) << second.toStdString();
    // indexOf gives -1 for a missing text, and the caption position is already known to be 0 or
    // more, so this also fails when the date is not on the page.
    EXPECT_LT(caption, second.indexOf(QStringLiteral("Mo. 02.03.2026"))) << second.toStdString();
    EXPECT_FALSE(second.contains(QStringLiteral("Februar"))) << second.toStdString();
}

} // namespace

} // namespace kl::test
