// The printed catalog list on the catalog fixture (SQLite), read back from
// the PDF with pdftotext: the report options "Catalogitems" (title
// "Leistungsvorlagen", landscape), the list's rows in its order with its
// filters; grouped by category a band per category ("< ohne Kategorie >" for
// none) and no category column; grouped by currency a band per currency;
// the client and project of the context in the header and the file name;
// the options cancelled print nothing.

#include "../catalogrules/catalogsquery_testdb.h"

#include "../../../reports/engine/reportpdftools.h"

#include "catalogtree.h"

#include "kl_reportengine.h"
#include "kl_reportoutput.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QStandardPaths>
#include <QTemporaryDir>

namespace kl::test {
namespace {

class CatalogTreePrintUiDb : public CatalogItemsDbTest {
protected:
    void SetUp() override
    {
        CatalogItemsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        rights({catalogrights::Create, catalogrights::View, catalogrights::Prices});
        t = std::make_unique<TqvKLTreeCatalogItems>();
        t->SetTreeGUID(QStringLiteral("{5B000000-0000-4000-8000-0000000000BB}"));
        t->SetDisplayDataWithoutMaster(true);
        t->Loaded();
        t->Initialize(0);
        t->ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &options) {
            optionsName = name;
            offered = options;
            return !cancelOptions;
        };
        t->PrintDialogOpener = [this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            printed = options;
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(QStringLiteral("catalog.pdf"));
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
    }

    void TearDown() override
    {
        t.reset();
        CatalogItemsDbTest::TearDown();
    }

    bool readAndPrint()
    {
        text.clear();
        return t->Read() && t->Print(QString(), true);
    }

    // The non-empty lines of the printed text, blanks folded.
    QStringList lines() const
    {
        QStringList out;
        for (const QString &l : text.split(u'\n'))
            if (!l.trimmed().isEmpty())
                out << l.simplified();
        return out;
    }
    int lineIndex(const QString &start) const
    {
        const QStringList all = lines();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].startsWith(start))
                return i;
        return -1;
    }

    std::unique_ptr<TqvKLTreeCatalogItems> t;
    QTemporaryDir dir;
    QString optionsName;
    TKLReportOptions offered;
    TKLPrintOptions printed;
    bool cancelOptions = false;
    QString text;
};

TEST_F(CatalogTreePrintUiDb, ThePlainListPrintsItsRowsInOrderUnderTheTitle)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    t->View.FilterStatus = klfsciActiveOnly;
    ASSERT_TRUE(readAndPrint());
    EXPECT_EQ(optionsName, QStringLiteral("Catalogitems"));
    EXPECT_EQ(offered.reporttitle, QStringLiteral("Leistungsvorlagen"));
    EXPECT_EQ(offered.orientation, poLandscape);
    EXPECT_TRUE(offered.showheader);
    EXPECT_EQ(printed.reporttitle, QStringLiteral("Leistungsvorlagen"));
    EXPECT_TRUE(printed.FileName.isEmpty());   // no client or project: no file name
    EXPECT_GE(lineIndex(QStringLiteral("Leistungsvorlagen")), 0) << text.toStdString();
    // the header: the visible columns without "Kommentar"
    const int header = lineIndex(QStringLiteral("Nr. Leistung Aktiv Kategorie Preis (EK)"));
    ASSERT_GE(header, 0) << text.toStdString();
    EXPECT_FALSE(lines()[header].contains(QStringLiteral("Kommentar")));
    // the active items in number order; the inactive "Altgerät" and the SYSTEM items not at all
    const int montage = lineIndex(QStringLiteral("20 Montage J Bau"));
    const int wartung = lineIndex(QStringLiteral("21 Wartung J Büro"));
    const int rabatt = lineIndex(QStringLiteral("23 Rabatt J Büro"));
    EXPECT_GT(montage, header) << text.toStdString();
    EXPECT_GT(wartung, montage);
    EXPECT_GT(rabatt, wartung);
    EXPECT_LT(lineIndex(QStringLiteral("22 Altgerät")), 0);
    EXPECT_FALSE(text.contains(QStringLiteral("ABRECHNUNGSZEITRAUM")));
    // the comment below its row
    EXPECT_EQ(lineIndex(QStringLiteral("vor Ort")), montage + 1);
}

TEST_F(CatalogTreePrintUiDb, GroupingPrintsABandPerGroupAndLeavesOutTheCategoryColumn)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    t->View.GroupByCategory = true;
    ASSERT_TRUE(readAndPrint());
    const int header = lineIndex(QStringLiteral("Nr. Leistung Aktiv Preis (EK)"));
    ASSERT_GE(header, 0) << text.toStdString();
    EXPECT_FALSE(lines()[header].contains(QStringLiteral("Kategorie")));
    const int bau = lineIndex(QStringLiteral("Bau"));
    const int buero = lineIndex(QStringLiteral("Büro"));
    const int none = lineIndex(QStringLiteral("< ohne Kategorie >"));
    ASSERT_GE(bau, 0) << text.toStdString();
    EXPECT_GT(lineIndex(QStringLiteral("20 Montage J")), bau);
    EXPECT_GT(buero, bau);
    EXPECT_GT(lineIndex(QStringLiteral("21 Wartung J")), buero);
    EXPECT_GE(none, 0) << text.toStdString();

    t->View.GroupByCategory = false;
    t->View.GroupBy = klgbciCurrency;
    ASSERT_TRUE(readAndPrint());
    EXPECT_GE(lineIndex(QStringLiteral("< Ohne Währung >")), 0) << text.toStdString();
    EXPECT_GE(lineIndex(QStringLiteral("23 Rabatt")), lineIndex(QStringLiteral("< Ohne Währung >")));
    // without category grouping the column is back
    EXPECT_GE(lineIndex(QStringLiteral("Nr. Leistung Aktiv Kategorie")), 0);
}

TEST_F(CatalogTreePrintUiDb, TheContextNamesClientAndProjectAndCancelledOptionsPrintNothing)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    t->SetMasterProject_Nr(kCiProject);
    ASSERT_TRUE(readAndPrint());
    EXPECT_TRUE(text.contains(QStringLiteral("Bau & Co"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Alpha")));
    EXPECT_EQ(printed.FileName, QStringLiteral("Bau & Co [7]_Alpha"));
    EXPECT_EQ(printed.project_nr, kCiProject);

    cancelOptions = true;
    printed = TKLPrintOptions();
    EXPECT_FALSE(t->Print(QString(), true));
    EXPECT_TRUE(printed.reporttitle.isEmpty());
}

} // namespace
} // namespace kl::test
