// The report model: names found without regard to case, unique names, paper
// sizes and printable areas, and text measured as it is drawn.
#include "kl_reportdata.h"
#include "kl_reportengine.h"
#include "kl_reportexpr.h"
#include "kl_reportfile.h"
#include "kl_reportmodel.h"
#include "kl_reportoutput.h"
#include "kl_reportprepared.h"
#include "kl_reportrichtext.h"
#include "kl_reportscript.h"
#include "kl_reporttext.h"
#include "kl_reporttools.h"

#include <gtest/gtest.h>

using namespace kl::report;

namespace {

// Lookups by name ignore case for pages, bands, objects and variables alike. The pointers returned
// are the very objects that were added, so the test compares addresses and not names.
TEST(ReportModel, NamesAreFoundWithoutRegardToCaseAndNewNamesAreUnique)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *band = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    auto *memo = band->add<TKLMemo>();
    memo->name = QStringLiteral("memPrice");
    EXPECT_EQ(report.FindBand(QStringLiteral("MASTERDATA")), band);
    EXPECT_EQ(report.FindObject(QStringLiteral("MEMPRICE")), memo);
    EXPECT_EQ(report.FindPage(QStringLiteral("page1")), page);
    EXPECT_EQ(memo->band, band);
    EXPECT_EQ(band->page, page);
    // Nothing added in this test is called "data", yet the name counts as taken. A check for a
    // free name therefore has to go through NameExists and not through a search of the bands and
    // objects alone.
    EXPECT_TRUE(report.NameExists(QStringLiteral("data")));
    EXPECT_EQ(report.FindObject(QStringLiteral("memMissing")), nullptr);

    auto *second = band->add<TKLMemo>();
    // The new memo is already in the band, still without a name, when the name is asked for.
    // Numbering starts at 1, and once Memo1 is assigned the next call gives Memo2.
    second->name = report.UniqueName(QStringLiteral("Memo"));
    EXPECT_EQ(second->name, QStringLiteral("Memo1"));
    EXPECT_EQ(report.UniqueName(QStringLiteral("Memo")), QStringLiteral("Memo2"));
    EXPECT_EQ(report.AllObjects(), (QList<TKLReportObject *>{memo, second}));

    // Setting "TOTAL" after "Total" replaces the one variable instead of adding a second. The kind
    // is replaced with the value: the second call names none, so the expression becomes a plain
    // text "3".
    report.SetVariable(QStringLiteral("Total"), QStringLiteral("1+2"), TKLVariableKind::Expression);
    report.SetVariable(QStringLiteral("TOTAL"), QStringLiteral("3"));
    ASSERT_EQ(report.variables.size(), 1);
    EXPECT_EQ(report.FindVariable(QStringLiteral("total"))->value, QStringLiteral("3"));
    EXPECT_EQ(report.FindVariable(QStringLiteral("total"))->kind, TKLVariableKind::Text);

    // The band hands the memo over to the caller and clears its link to the band. The raw pointer
    // "second" stays valid only as long as "taken" lives.
    const std::unique_ptr<TKLReportObject> taken = band->remove(second);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->band, nullptr);
    EXPECT_EQ(report.AllObjects().size(), 1);
}

// While a report prepares, an index answers the lookups by name: the first
// band or object of a name, without regard to case, as without the index;
// an object renamed or added meanwhile is still found under its new name
// and no longer under its old one.
TEST(ReportModel, TheNameIndexFindsWhatTheSearchFinds)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    // The twin band and the memo in it repeat earlier names in other case, so the lookups below
    // show which of two equal names wins: the one added first.
    TKLBand *twin = page->addBand(TKLBandType::Child, QStringLiteral("masterdata"));
    auto *first = data->add<TKLMemo>();
    first->name = QStringLiteral("memText");
    auto *second = twin->add<TKLMemo>();
    second->name = QStringLiteral("MEMTEXT");
    auto *renamed = data->add<TKLMemo>();
    renamed->name = QStringLiteral("memOld");

    report.BeginNameIndex();
    EXPECT_EQ(report.FindBand(QStringLiteral("MASTERDATA")), data);
    EXPECT_EQ(report.FindObject(QStringLiteral("memtext")), first);
    // The rename is an assignment on the memo with no call on the report, so the lookup itself has
    // to notice that an entry of the index no longer fits.
    renamed->name = QStringLiteral("memNew");
    EXPECT_EQ(report.FindObject(QStringLiteral("memOld")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("MEMNEW")), renamed);
    auto *added = twin->add<TKLMemo>();
    added->name = QStringLiteral("memAdded");
    EXPECT_EQ(report.FindObject(QStringLiteral("memadded")), added);
    EXPECT_EQ(report.FindObject(QStringLiteral("memMissing")), nullptr);
    report.EndNameIndex();

    EXPECT_EQ(report.FindObject(QStringLiteral("memtext")), first);
    EXPECT_EQ(report.FindObject(QStringLiteral("memNew")), renamed);
    // Names as hash keys are alike without regard to case.
    EXPECT_EQ(TKLReportNameKey{QStringLiteral("MyMemoOnBeforePrint")}, TKLReportNameKey{QStringLiteral("mymemoonbeforeprint")});
    // Equal keys must have equal hashes, or a hash table would miss the entry. The umlauts are
    // swapped in case too, so folding only the ASCII letters would not be enough.
    EXPECT_EQ(qHash(TKLReportNameKey{QStringLiteral("memÜbersicht")}), qHash(TKLReportNameKey{QStringLiteral("MEMüBERSICHT")}));
}

TEST(ReportModel, PaperCodesGiveTheirSizesAndTheMarginsTheirArea)
{
    struct Case {
        int code;
        TKLOrientation orientation;
        double widthCm, heightCm;
    };
    const Case cases[] = {
        {KLPaperA4, TKLOrientation::Portrait, 21.0, 29.7},
        {KLPaperA4, TKLOrientation::Landscape, 29.7, 21.0},
        {KLPaperA5, TKLOrientation::Portrait, 14.8, 21.0},
        {KLPaperLetter, TKLOrientation::Portrait, 21.59, 27.94},
    };
    for (const Case &c : cases) {
        TKLPage page;
        page.SetPaper(c.code);
        // The orientation is set after the paper, so PageSize has to turn the sides itself: A4
        // with 21.0 x 29.7 cm gives 29.7 x 21.0 in landscape.
        page.orientation = c.orientation;
        EXPECT_NEAR(page.PageSize().width(), c.widthCm * KLReportPixelsPerCm, 0.01) << c.code;
        EXPECT_NEAR(page.PageSize().height(), c.heightCm * KLReportPixelsPerCm, 0.01) << c.code;
        // A new page has 1 cm of margin on each side, which takes 2 cm from both lengths: upright
        // A4 leaves 19.0 x 27.7 cm.
        EXPECT_NEAR(page.PrintableSize().width(), (c.widthCm - 2) * KLReportPixelsPerCm, 0.01);
        EXPECT_NEAR(page.PrintableSize().height(), (c.heightCm - 2) * KLReportPixelsPerCm, 0.01);
    }
}

TEST(ReportText, WrappedTextGrowsByLinesAndUnwrappedTextByParagraphs)
{
    TKLReportFont font;
    font.size = 10;
    const QSizeF one = KLReportTextSize(QStringLiteral("Zeile"), font, 400, true, false, 2, 1);
    const QSizeF five = KLReportTextSize(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"), font, 400, true, false, 2, 1);
    EXPECT_GT(one.height(), 10);
    // The height includes a gap of 1 above and below the text. It is taken off before lines are
    // compared, as five lines have five line heights but only one pair of gaps.
    EXPECT_NEAR(five.height() - 2, 5 * (one.height() - 2), 0.5);
    const QString sentence = QStringLiteral("Ein längerer Satz, der in einer schmalen Spalte umbricht.");
    const QSizeF narrow = KLReportTextSize(sentence, font, 80, true, false, 2, 1);
    // Without wrapping the 80 pixels do not limit the text: it stays one line high and becomes
    // wider than the column.
    const QSizeF wide = KLReportTextSize(sentence, font, 80, false, false, 2, 1);
    EXPECT_GT(narrow.height(), 2 * (one.height() - 2));
    EXPECT_NEAR(wide.height(), one.height(), 0.5);
    EXPECT_GT(wide.width(), 80);
    // Tags of an html text are no text; bold text is wider.
    const QSizeF plain = KLReportTextSize(QStringLiteral("Summe"), font, 400, false, true, 0, 0);
    const QSizeF bold = KLReportTextSize(QStringLiteral("<b>Summe</b>"), font, 400, false, true, 0, 0);
    const QSizeF shown = KLReportTextSize(QStringLiteral("<b>Summe</b>"), font, 400, false, false, 0, 0);
    EXPECT_GT(bold.width(), plain.width());
    EXPECT_LT(bold.width(), plain.width() * 1.3);
    // With html switched off the tags are measured as ordinary characters, which makes the text
    // far wider than the bold word alone.
    EXPECT_GT(shown.width(), bold.width() * 1.5);
}

} // namespace
