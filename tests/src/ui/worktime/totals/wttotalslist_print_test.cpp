// The day-totals list prints what it shows (SQLite): the options it offers,
// the employees and period in the report header and the proposed file name
// (a list without master employees reads no rows, so it proposes none),
// nothing for an empty list, and the March report written as PDF and as a
// picture of its first page for a person to look at.
#include "wttotals_fixture.h"

#include "../../../reports/engine/reportpdftools.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_widgettest.h"
#include "printoptions.h"
#include "reportoptions.h"
#include "klcurrentuser.h"
#include "usernames.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kl::test {

namespace {

const QString kG = QStringLiteral("{E1000000-0000-4000-8000-00000000000A}");

class WTTotalsPrintDb : public WTTotalsListDb {
protected:
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        WTTotalsListDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        grantTotals();
        // E's name as her sign-in keeps it.
        TKLCurrentUser me = KLCurrentUser();
        me.displayName = QStringLiteral("Erika Muster");
        KLSetCurrentUser(me);
        storeTotal(2026, 3, 2, [](WTTotalValues &s) {
            s.actual = 22.0 / 3;
            s.overtime = s.actual - 8;
            s.tillhour = 15;
            s.tillminute = 20;
            s.comment = QStringLiteral("Arzttermin");
        });
        storeTotal(2026, 3, 3);
        tree().ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &options) {
            ++optionsAsked;
            reportname = name;
            offered = options;
            options.arrOptionalParameterValue[0] = TVariant(newPage);
            return true;
        };
        tree().PrintDialogOpener = [this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            printed = options;
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = pdfFile;
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            return true;
        };
    }

    // A third employee, Gerda Gründlich.
    void addG()
    {
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)"),
             {kG, QStringLiteral("Gerda"), QStringLiteral("Gründlich")});
    }

    // The text of every page of the written PDF.
    QString pdfText() const
    {
        QString text;
        for (int page = 1; page <= report::test::pdfPageCount(pdfFile); ++page)
            text += report::test::pdfPageText(pdfFile, page);
        return text;
    }

    QTemporaryDir dir;
    QString pdfFile = dir.filePath(QStringLiteral("print.pdf"));
    int optionsAsked = 0;
    bool newPage = false;
    QString reportname;
    TKLReportOptions offered;
    TKLPrintOptions printed;
};

TEST_F(WTTotalsPrintDb, MarchGroupedByMonthPrintsWithItsOptionsAndForAPersonToLookAt)
{
    tree().OptionsExt.include(wtoewttDisplayTimesDecimal);
    // The columns a person keeps for the month: the absence and month-workflow
    // columns hidden.
    for (int c : {wtwttSurchargeHours, wtwttVacationHours, wtwttSickHours, wtwttShortworkHours, wtwttAbsenceType,
                  wtwttApprovalstate, wtwttConfirmedBy, wtwttApprovedBy, wtwttAccountedBy})
        tree().SetColumnVisible(c, false);
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    tree().SetGroupBy(wtgbwttMonth);
    ASSERT_TRUE(tree().Read());
    ASSERT_EQ(tree().GroupBy(), wtgbwttMonth);

    ASSERT_TRUE(tree().Print(QString(), true));
    EXPECT_EQ(reportname, QStringLiteral("Worktimetotals"));
    EXPECT_EQ(offered.reporttitle, QStringLiteral("Tagesummen"));
    EXPECT_EQ(offered.orientation, poLandscape);
    EXPECT_TRUE(offered.showheader);
    EXPECT_TRUE(offered.canchangefontsize);
    EXPECT_EQ(offered.arrOptionalParameter[0], QStringLiteral("Neue Seite pro Gruppe anfangen"));
    EXPECT_FALSE(offered.arrOptionalParameterValue[0].toBool());
    EXPECT_EQ(printed.reporttitle, QStringLiteral("Tagesummen"));

    const QString text = pdfText();
    for (const QString &shown : {QStringLiteral("Tagesummen"), QStringLiteral("März 2026"), QStringLiteral("7,33"),
                                 QStringLiteral("Arzttermin"), QStringLiteral("Summe:"), QStringLiteral("Gesamt:")})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Mitarbeiter:\\s+Erika Muster")))) << text.toStdString();
    EXPECT_TRUE(printed.FileName.startsWith(QStringLiteral("Erika Muster_"))) << printed.FileName.toStdString();

    // The PDF and a picture of its first page, kept for a person to look at.
    const QDir shots(screenshotDir());
    const QString keptPdf = shots.filePath(QStringLiteral("wttotals_print_march2026.pdf"));
    QFile::remove(keptPdf);
    ASSERT_TRUE(QFile::copy(pdfFile, keptPdf));
    const QString pngBase = shots.filePath(QStringLiteral("wttotals_print_march2026"));
    const ToolRun r = runTool(report::test::tool("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                               QStringLiteral("-singlefile"), keptPdf, pngBase});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_GT(QFileInfo(pngBase + QStringLiteral(".png")).size(), 0);
}

// The default print (every column the list shows at first, on landscape)
// fits its page: its columns are too wide for the normal font, so it prints
// in the small one, the warnings take the width the others leave, and the
// longest warning, the comment and the month state print whole, the warning
// wrapped in its cell.
TEST_F(WTTotalsPrintDb, TheDefaultPrintShowsTheLongestTextsOfItsLastColumnsWhole)
{
    const QString request = storeRequest(kE, 2026, 3, 1);
    storeTotal(2026, 3, 4, [&request](WTTotalValues &s) {
        s.flags = {11, 17};
        s.comment = QStringLiteral("Kundentermin in Hamburg");
        s.request = request;
    });
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    ASSERT_TRUE(tree().Read());
    ASSERT_TRUE(tree().Print(QString(), true));
    EXPECT_EQ(offered.orientation, poLandscape);

    const QString page = report::test::pdfPageText(pdfFile, 1, true);
    EXPECT_EQ(report::test::layoutCellText(page, QStringLiteral("Gesetzliche")).toStdString(),
              "Gesetzliche Pflichtpause nicht erreicht, Maximale Arbeitsstunden überschritten")
        << page.toStdString();
    EXPECT_EQ(report::test::layoutCellText(page, QStringLiteral("Kundentermin")).toStdString(), "Kundentermin in Hamburg")
        << page.toStdString();
    EXPECT_EQ(report::test::layoutCellText(page, QStringLiteral("Abschluss")).toStdString(), "Abschluss")
        << page.toStdString();
    EXPECT_EQ(report::test::layoutCellText(page, QStringLiteral("Bestätigt")).toStdString(), "Bestätigt")
        << page.toStdString();
    EXPECT_TRUE(notifier->messages.isEmpty()) << "no column past the page";
}

TEST_F(WTTotalsPrintDb, HeaderAndFileNameNameTheMasterEmployees)
{
    addG();
    tree().SetMasterUser_Nr(kE + u';' + kF + u';' + kG);
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    ASSERT_TRUE(tree().Read());
    ASSERT_TRUE(tree().Print(QString(), false));
    const QString names = KLGetUsername(kE + u';' + kF + u';' + kG);
    for (const char *name : {"Erika Muster", "Fleißig", "Gründlich"})
        ASSERT_TRUE(names.contains(QString::fromUtf8(name))) << names.toStdString();
    EXPECT_TRUE(printed.FileName.startsWith(names + u'_')) << printed.FileName.toStdString();
    EXPECT_TRUE(printed.FileName.endsWith(QStringLiteral("01032026-31032026"))) << printed.FileName.toStdString();
    const QString text = report::test::pdfPageText(pdfFile, 1, false).simplified();
    EXPECT_TRUE(text.contains(names.simplified())) << text.toStdString();
}

TEST_F(WTTotalsPrintDb, WithoutPeriodTheFileNameIsTheEmployeeAlone)
{
    tree().SetViewMode(wtvmAll);
    tree().FilterDateFrom = 0;
    tree().FilterDateTill = 0;
    ASSERT_TRUE(tree().Read());
    ASSERT_TRUE(tree().Print(QString(), false));
    EXPECT_EQ(printed.FileName, QStringLiteral("Erika Muster"));
}

TEST_F(WTTotalsPrintDb, ThePrintCommandRunsThePrint)
{
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2026, 3);
    ASSERT_TRUE(tree().Read());
    run(pmcwttPrint);
    EXPECT_EQ(optionsAsked, 1);
    EXPECT_EQ(printed.reporttitle, QStringLiteral("Tagesummen"));
    EXPECT_TRUE(QFile::exists(pdfFile));
}

TEST_F(WTTotalsPrintDb, AnEmptyListPrintsNothingAndAsksNothing)
{
    tree().SetViewMode(wtvmMonth);
    tree().SetFilterYearAndMonth(2020, 3);   // before any employment
    tree().Read();
    EXPECT_FALSE(tree().Print(QString(), true));
    EXPECT_EQ(optionsAsked, 0);
    EXPECT_FALSE(QFile::exists(pdfFile));
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
}

} // namespace

} // namespace kl::test
