// The printed document list on a database (the fixture of
// documentlist_testdb.h), read back with pdftotext: the title, the client
// groups with "< ohne Kunde >" and no client column, one comment band for
// the one document with a comment and half a centimetre of room after it,
// no project line in the header when it is off and the list is grouped by
// project, and no print before a read.

#include "documentlisttree.h"

#include "../documentrules/documentlist_testdb.h"
#include "../../../reports/engine/reportpdftools.h"

#include "kl_listreport.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_reportprepared.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

namespace dc = documentcolumns;

class DocumentReportTree : public DocumentListDbTest {
protected:
    static void SetUpTestSuite() { report::KLRegisterReportFunctions(); }

    void SetUp() override
    {
        DocumentListDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tree = std::make_unique<TqvKLTreeDocuments>();
        tree->SessionProvider = [] { return dora(); };
        tree->resize(1000, 400);
        tree->Initialize(0);
        tree->SetVisibilitymode(klvmAll);
        tree->SetOptionsExt({});
        tree->ReportOptionsOpener = [this](QWidget *, const QString &name, TKLReportOptions &o) {
            o.showheader = showHeader;
            return name == u"Documents"_s;
        };
        tree->PrintDialogOpener = [this](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
            EXPECT_EQ(options.reporttitle, u"Dokumentenliste"_s);
            fileName = options.FileName;
            QString error;
            EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
            comments = 0;
            gapBelowComment = -1;
            for (const report::TKLPreparedPage &page : engine.Prepared().pages) {
                std::vector<double> rowTops;
                for (const report::TKLPreparedItem &item : page.items)
                    if (item.bandName == QString::fromUtf16(KLReportMasterData)
                        && (rowTops.empty() || rowTops.back() < item.rect.top()))
                        rowTops.push_back(item.rect.top());
                const auto nextRowTop = [&rowTops](double y) {
                    for (double top : rowTops)
                        if (top > y)
                            return top;
                    return -1.0;
                };
                for (const report::TKLPreparedItem &item : page.items)
                    if (item.objectName == u"memChildComment"_s) {
                        ++comments;
                        if (const double next = nextRowTop(item.rect.top()); next >= 0)
                            gapBelowComment = next - item.rect.bottom();
                    }
            }
            report::TKLPdfExport pdf;
            pdf.fileName = dir.filePath(u"documents.pdf"_s);
            EXPECT_TRUE(report::KLReportExportPdf(engine.Prepared(), pdf, &error)) << error.toStdString();
            text = report::test::pdfPageText(pdf.fileName, 1, true);
            return true;
        };
    }
    void TearDown() override
    {
        tree.reset();
        DocumentListDbTest::TearDown();
    }
    // The line of the PDF text that holds the word.
    QString lineWith(const QString &word) const
    {
        for (const QString &line : text.split(u'\n'))
            if (line.contains(word))
                return line;
        return QString();
    }
    std::unique_ptr<TqvKLTreeDocuments> tree;
    QTemporaryDir dir;
    QString text, fileName;
    int comments = 0;
    // the room between the comment and the row after it (-1: no row after it)
    double gapBelowComment = -1;
    bool showHeader = true;
};

TEST_F(DocumentReportTree, GroupedByClientWithoutClientColumn)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    // nothing read yet: nothing to print
    EXPECT_FALSE(tree->Print(QString(), true));
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetGroupBy(klgbdClient);
    tree->SetGroupByFolder(true);
    tree->SetColumnVisible(dc::vtcClientname, true);
    tree->SetColumnVisible(dc::vtcDocumentNumber, true);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_TRUE(text.contains(u"Dokumentenliste"_s)) << text.toStdString();
    const QString header = lineWith(u"Bezeichnung"_s);
    ASSERT_FALSE(header.isEmpty()) << text.toStdString();
    EXPECT_TRUE(header.contains(u"Dok.Nr."_s));
    EXPECT_FALSE(header.contains(u"Kunde"_s)) << header.toStdString();
    const qsizetype none = text.indexOf(u"< ohne Kunde >"_s), noneDoc = text.indexOf(u"Ohne Kunde "_s),
                    alpha = text.indexOf(u"Alpha GmbH [101]"_s), plan = text.indexOf(u"Plan"_s),
                    beta = text.indexOf(u"Beta AG [102]"_s), bau = text.indexOf(u"Baugenehmigung"_s);
    EXPECT_TRUE(none >= 0 && none < noneDoc && noneDoc < alpha && alpha < plan && plan < beta && beta < bau)
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"Verträge"_s));
    // the one comment prints below its row; no comment, no band
    EXPECT_EQ(comments, 1);
    EXPECT_TRUE(text.contains(u"Erste Fassung"_s));
    EXPECT_TRUE(lineWith(u"Angebot O'Neil 50%"_s).contains(u" 1 "_s)) << text.toStdString();
    exec(u"update documents set comment = '   ' where document_nr = ?"_s, {kDlDoc(2)});
    ASSERT_TRUE(tree->Print(QString(), true));
    EXPECT_EQ(comments, 1);
}

TEST_F(DocumentReportTree, HalfACentimetreOfRoomFollowsAComment)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    tree->SetDisplayDataWithoutMaster(true);
    tree->SetGroupBy(klgbdNone);
    tree->SetGroupByFolder(false);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->Print(QString(), true));
    ASSERT_EQ(comments, 1);
    // the comment's spacer leaves half a centimetre before the next row
    EXPECT_GE(gapBelowComment, 0.5 * KLReportCm - 1) << gapBelowComment;
}

TEST_F(DocumentReportTree, HeaderOffAndGroupedByProjectShowsNoProjectLine)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    tree->SetMasterProject_Nr(kDlMontage);
    tree->SetGroupBy(klgbdProject);
    tree->SetGroupByFolder(false);
    ASSERT_TRUE(tree->Read());
    ASSERT_TRUE(tree->Print(QString(), true));
    // with the header: the project line with its number and the client;
    // the groups leave out the client the header names
    EXPECT_TRUE(text.contains(u"[P-1] Montage"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Alpha GmbH [101]"_s)) << text.toStdString();
    EXPECT_EQ(fileName, u"Alpha GmbH [101]_[P-1] Montage"_s);
    EXPECT_FALSE(lineWith(u"Service"_s).contains(u"Alpha"_s)) << text.toStdString();
    showHeader = false;
    ASSERT_TRUE(tree->Print(QString(), true));
    // the groups name the project, no header line does
    EXPECT_FALSE(text.contains(u"[P-1] Montage"_s)) << text.toStdString();
    EXPECT_TRUE(lineWith(u"Service"_s).contains(u"Montage » Service"_s)) << text.toStdString();
}

} // namespace
} // namespace kl::test
