// The printed list of the project items tree on SQLite (the database
// of projectitemsprint_testdb.h): the print of project P read back from the
// PDF with pdftotext holds the title, a "Summe:" per group with the group's
// sums and "Gesamt:" with the sums of all items, the non-accountable item
// adding nothing to "Gewinn"; grouping by project leaves out "Projektname";
// one selected item prints the whole list, two print only those; the file
// name of client C, project P and March 2024 is "C_P_01032024-31032024", without
// a range "C_P"; the options dialog cancelled prints nothing.

#include "projectitemsprint_testdb.h"

#include "../../../reports/engine/reportpdftools.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "printoptions.h"
#include "projectitemstree.h"
#include "reportoptions.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace kl::test::projectitemstreeprintdb {
namespace {

class ProjectItemsTreePrintDb : public ProjectItemsPrintDbTest {
protected:
    void SetUp() override
    {
        ProjectItemsPrintDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        t = std::make_unique<TqvKLTreeProjectItems>();
        t->EnvProvider = [] {
            TKLProjectItemsEnv env;
            env.pricesVisible = true;
            env.clientModule = true;
            env.itemsView = true;
            return env;
        };
        t->SessionProvider = [this] { return annaSeesAll(); };
        t->Initialize(0);
        t->SetVisibilitymode(klvmAll);
        TKLProjectItemsFilter f = hausList();
        f.MasterProject_Nr = kPrP;
        f.GroupBy = klgbpiUser;
        t->View = f;
        t->SetSortColumn(vtcpiItemdate);
        t->SetSortDirection(Qt::AscendingOrder);
        t->ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &options) {
            EXPECT_EQ(name, QStringLiteral("Projectitems"));
            offered = options;
            return !cancelOptions;
        };
        t->PrintDialogOpener = [this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            printed = options;
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("items.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
    }

    void TearDown() override
    {
        t.reset();
        ProjectItemsPrintDbTest::TearDown();
    }

    // Reads the list with these columns shown as well and prints it.
    bool readAndPrint(const QList<TqvKLTreeProjectItemsHeaderColumn> &shown = {})
    {
        if (!t->Read())
            return false;
        for (TqvKLTreeProjectItemsHeaderColumn c : shown)
            t->SetColumnVisible(c, true);
        text.clear();
        return t->Print(QString(), true);
    }

    // The lines of the page text that hold `word`, blanks squeezed.
    QStringList linesWith(const QString &word) const
    {
        QStringList lines;
        for (QString line : text.split(u'\n'))
            if (line.contains(word))
                lines << line.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
        return lines;
    }

    PVirtualNode nodeOf(const QString &key) const
    {
        for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
            if (const TProjectItemRec *rec = t->Rec(n); rec && rec->ProjectItem_Nr.compare(key, Qt::CaseInsensitive) == 0)
                return n;
        return nullptr;
    }

    std::unique_ptr<TqvKLTreeProjectItems> t;
    QTemporaryDir dir;
    QString text;
    TKLReportOptions offered;
    TKLPrintOptions printed;
    bool cancelOptions = false;
};

TEST_F(ProjectItemsTreePrintDb, ThePdfHoldsTheTitleASumPerGroupAndTheTotalWithoutTheSalesOfTheNonAccountableItem)
{
    ASSERT_TRUE(readAndPrint({vtcpiTotalAccountable, vtcpiTotal, vtcpiTotalPayable}));
    EXPECT_TRUE(text.contains(QStringLiteral("Projektleistungen"))) << text.toStdString();
    // Anna: Beratung and the billing period; Bernd: Lizenz, Kulanz and Rechnung März
    const QStringList sums = linesWith(QStringLiteral("Summe:"));
    ASSERT_EQ(sums.size(), 2) << text.toStdString();
    for (const QString &amount : {QStringLiteral("130,00 €"), QStringLiteral("437,50 €"), QStringLiteral("307,50 €")})
        EXPECT_TRUE(sums[0].contains(amount)) << sums[0].toStdString();
    for (const QString &amount : {QStringLiteral("90,00 €"), QStringLiteral("150,00 €"), QStringLiteral("60,00 €")})
        EXPECT_TRUE(sums[1].contains(amount)) << sums[1].toStdString();
    const QStringList total = linesWith(QStringLiteral("Gesamt:"));
    ASSERT_EQ(total.size(), 1) << text.toStdString();
    EXPECT_TRUE(total[0].contains(QStringLiteral("220,00 €"))) << total[0].toStdString();
    EXPECT_TRUE(total[0].contains(QStringLiteral("587,50 €"))) << total[0].toStdString();
    EXPECT_TRUE(total[0].contains(QStringLiteral("367,50 €"))) << "the non-accountable sales add nothing to the profit: "
                                                              << total[0].toStdString();
    // the billing period prints its hours and no unit prices; the percent item a hundredth in its totals
    const QStringList period = linesWith(QStringLiteral("Zeitraum März"));
    ASSERT_EQ(period.size(), 1);
    EXPECT_TRUE(period[0].contains(QStringLiteral("2,5 "))) << period[0].toStdString();
    EXPECT_FALSE(period[0].contains(QStringLiteral("95,00 €"))) << period[0].toStdString();
    const QStringList licence = linesWith(QStringLiteral("Lizenz"));
    ASSERT_EQ(licence.size(), 1);
    EXPECT_TRUE(licence[0].contains(QStringLiteral("100,00 €"))) << licence[0].toStdString();
    EXPECT_TRUE(licence[0].contains(QStringLiteral("50,00 €"))) << licence[0].toStdString();
    // the header
    EXPECT_TRUE(text.contains(QStringLiteral("Projekt:"))) << "the label whole on its line: " << text.toStdString();
    EXPECT_EQ(printed.reporttitle, QStringLiteral("Projektleistungen"));
    EXPECT_EQ(printed.client_nr.toUpper(), kPrC);
    EXPECT_EQ(printed.project_nr, kPrP);
}

TEST_F(ProjectItemsTreePrintDb, GroupingByProjectLeavesOutTheProjectColumn)
{
    ASSERT_TRUE(readAndPrint({vtcpiProjectname}));
    EXPECT_TRUE(text.contains(QStringLiteral("Projektname"))) << text.toStdString();
    t->View.GroupBy = klgbpiProject;
    t->View.GroupByCategory = true;
    ASSERT_TRUE(readAndPrint({vtcpiProjectname}));
    EXPECT_FALSE(text.contains(QStringLiteral("Projektname"))) << text.toStdString();
    // the group caption is the project; one footer for it and one per category
    EXPECT_EQ(linesWith(QStringLiteral("Summe:")).size(), 3) << text.toStdString();
    EXPECT_EQ(offered.arrOptionalParameter[2], QStringLiteral("Neue Seite pro Gruppe anfangen"));
}

TEST_F(ProjectItemsTreePrintDb, OneSelectedItemPrintsTheWholeListTwoPrintOnlyThose)
{
    ASSERT_TRUE(t->Read());
    t->SetSelected(nodeOf(kPrLizenz), true);
    ASSERT_TRUE(t->Print(QString(), true));
    EXPECT_TRUE(text.contains(QStringLiteral("Beratung")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kulanz")));
    t->SetSelected(nodeOf(kPrKulanz), true);
    ASSERT_TRUE(t->Print(QString(), true));
    EXPECT_TRUE(text.contains(QStringLiteral("Lizenz")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kulanz")));
    EXPECT_FALSE(text.contains(QStringLiteral("Beratung"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Zeitraum"))) << text.toStdString();
}

TEST_F(ProjectItemsTreePrintDb, TheFileNameIsClientProjectAndRangeOrClientAndProjectWithoutARange)
{
    ASSERT_TRUE(t->Read());
    t->View.FilterDateFrom = TDateTime::fromQDateTime(localAt(2024, 3, 1));
    t->View.FilterDateTill = TDateTime::fromQDateTime(localAt(2024, 3, 31));
    ASSERT_TRUE(t->Print(QString(), true));
    EXPECT_EQ(printed.FileName, QStringLiteral("C_P_01032024-31032024"));
    t->View.FilterDateFrom = t->View.FilterDateTill = TDateTime(0);
    printed = TKLPrintOptions();
    // the print action of the tree prints the same way
    ASSERT_TRUE(t->ExecuteActionPrint(QString(), QString()));
    EXPECT_EQ(printed.FileName, QStringLiteral("C_P"));
}

TEST_F(ProjectItemsTreePrintDb, CancellingTheOptionsPrintsNothingAndAnEmptyListOffersNoOptions)
{
    ASSERT_TRUE(t->Read());
    cancelOptions = true;
    EXPECT_FALSE(t->Print(QString(), true));
    EXPECT_TRUE(text.isEmpty());
    cancelOptions = false;
    t->View.MasterProject_Nr = kPrBilled;
    t->View.FilterItemCategory_Nr = kPiMaterial;
    ASSERT_TRUE(t->Read() || t->Count() == 0);
    ASSERT_EQ(t->Count(), 0);
    offered = TKLReportOptions();
    EXPECT_FALSE(t->Print(QString(), true));
    EXPECT_TRUE(offered.reporttitle.isEmpty()) << "no options dialog without rows";
}

} // namespace
} // namespace kl::test::projectitemstreeprintdb
