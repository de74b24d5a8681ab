// Reports from the model through the engine to paper: the 50-row list as PDF
// and RTF read back by poppler and LibreOffice, rich texts that take their
// height or run over pages, the ruling for rich text from a data field, and
// a template that is not ours, which prints nothing.
#include "kl_clock.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reportoutput.h"
#include "kl_reportrichtext.h"
#include "kl_rtf.h"
#include "kl_samplemodels.h"
#include "reportlistfixture.h"
#include "reportpdftools.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;
using namespace kl::report::fixtures;
using namespace kl::report::test;

namespace {

// Each test writes into its own temporary folder under a fixed clock and reads the result back
// with outside programs.
class ReportEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These three are needed for reading PDFs back. A skip here keeps the test body from
        // running; tools that a single test needs are checked in that test.
        if (tool("pdfinfo").isEmpty() || tool("pdftotext").isEmpty() || tool("pdffonts").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Prepares the report and writes its PDF; the file name, or empty after a
    // failure (reported).
    QString pdfOf(TKLReportEngine &engine, const QString &name)
    {
        QString error;
        if (!engine.Prepare(&error)) {
            // ADD_FAILURE reports without returning, as ASSERT cannot be used in a function with a
            // result. The caller has to stop on the empty name, which the tests do with their own
            // ASSERT.
            ADD_FAILURE() << qPrintable(error);
            return QString();
        }
        TKLPdfExport pdf;
        pdf.fileName = path(name);
        if (!KLReportExportPdf(engine.Prepared(), pdf, &error)) {
            ADD_FAILURE() << qPrintable(error);
            return QString();
        }
        return pdf.fileName;
    }

    // Fixes the day, so that the expected "14.03.2024" in list and letter holds whenever the tests
    // run.
    ScopedClock clock{std::make_shared<FixedClock>(
        QDateTime(QDate(2024, 3, 14), QTime(10, 30), QTimeZone(QByteArrayLiteral("Europe/Berlin"))))};
    QTemporaryDir dir;
};

// RTF of the paragraphs, one a line.
QString rtfOf(const QStringList &paragraphs)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // A new QTextDocument already has one empty block. Starting a block before the first
        // paragraph too would put a blank line on top.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(paragraphs[i]);
    }
    return KLRtfWriteString(document);
}

// A report of one page whose master band of one row holds the rich text
// "richText" (stretching to its height) and, below it in its own band, the
// memo "memAfter".
TKLRichTextObject *richTextReport(TKLReport &report)
{
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *band = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    // Without a data set the band is printed this many times. The test with a data field sets it
    // back to 0.
    band->rowCount = 1;
    band->height = kOneCm;
    // Band and rich text both have to stretch: the text grows to its content and the band with it.
    // The heights of 1 cm are just the start.
    band->stretch = true;
    auto *rich = band->add<TKLRichTextObject>();
    rich->name = QStringLiteral("richText");
    rich->width = 12 * kOneCm;
    rich->height = kOneCm;
    rich->stretch = TKLStretchMode::ActualHeight;
    TKLBand *summary = page->addBand(TKLBandType::ReportSummary, QStringLiteral("Summary"));
    summary->height = kOneCm;
    addMemo(summary, QStringLiteral("memAfter"), QStringLiteral("Danach"));
    // The object belongs to its band and thus to the report, so the pointer is valid as long as
    // the report is. The caller fills in the content or binds a field.
    return rich;
}

// The plain text of the rich-text items of the prepared report.
QString richTextOf(const TKLPreparedReport &prepared)
{
    QString text;
    // Items of other kinds and rich texts without a document add nothing; the result is empty when
    // there is none.
    for (const TKLPreparedPage &page : prepared.pages)
        for (const TKLPreparedItem &item : page.items)
            if (item.kind == TKLPreparedKind::RichText && item.document)
                text += item.document->toPlainText();
    return text;
}

} // namespace

TEST_F(ReportEndToEnd, TheFiftyRowListGoesToThreePdfPagesWithRowsPageNumbersAndEmbeddedFont)
{
    TKLReport report;
    KLSampleListModel(report);
    TKLReportEngine engine(report);
    // The rows must be bound before the report is prepared, which happens in pdfOf.
    engine.BindDataSet(KLSampleListRows(50));
    const QString pdf = pdfOf(engine, QStringLiteral("liste.pdf"));
    ASSERT_FALSE(pdf.isEmpty());

    EXPECT_EQ(pdfPageCount(pdf), 3);
    const QString page1 = pdfPageText(pdf, 1);
    // Rows 1 to 24 here, 25 to 48 on the second page, and the two left over on the third: 24 + 24
    // + 2 = 50.
    EXPECT_EQ(rowsInOrder(page1), range(1, 24));
    EXPECT_TRUE(page1.contains(QStringLiteral("1/3"))) << qPrintable(page1);
    EXPECT_TRUE(pdfPageText(pdf, 1, false).contains(QStringLiteral("1 / 3")));
    // The total of 3 on the first page shows that the number of pages is known by the time this
    // text is written.
    EXPECT_TRUE(page1.contains(QStringLiteral("Seite 1 von 3")));
    EXPECT_TRUE(page1.contains(QStringLiteral("14.03.2024")));
    // Umlauts, sharp s and ampersand have to survive the way into the PDF and out again.
    EXPECT_TRUE(page1.contains(QStringLiteral("Müller GmbH")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Öztürk & Weiß")));
    EXPECT_TRUE(page1.contains(QStringLiteral("10,50")));
    EXPECT_EQ(rowsInOrder(pdfPageText(pdf, 2)), range(25, 48));
    const QString page3 = pdfPageText(pdf, 3);
    EXPECT_EQ(rowsInOrder(page3), range(49, 50));
    EXPECT_TRUE(page3.contains(QStringLiteral("3/3")));
    EXPECT_TRUE(pdfPageText(pdf, 3, false).contains(QStringLiteral("3 / 3")));
    EXPECT_TRUE(page3.contains(QStringLiteral("Bezeichnung"))) << "the column header is on every page";

    const QStringList liberation = pdfLiberationFonts(pdf);
    // Without a line in the list the loop below would check nothing and pass.
    ASSERT_FALSE(liberation.isEmpty());
    for (const QString &line : liberation)
        EXPECT_TRUE(fontEmbeddedWithUnicode(line)) << qPrintable(line);
}

TEST_F(ReportEndToEnd, TheRtfOfTheFiftyRowListListsTheRowsInOrderForLibreOffice)
{
    // Needed by this test alone, so it is checked here and its absence does not skip the PDF
    // tests.
    if (tool("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    TKLReport report;
    KLSampleListModel(report);
    TKLReportEngine engine(report);
    engine.BindDataSet(KLSampleListRows(50));
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << qPrintable(error);
    const QString file = path(QStringLiteral("liste.rtf"));
    ASSERT_TRUE(KLReportExportRtf(engine.Prepared(), file, &error)) << qPrintable(error);

    // LibreOffice opens the RTF and turns it into text, so the check rests on another program's
    // reading of the file.
    const QString text = libreOfficeText(file, dir.path());
    EXPECT_EQ(rowsInOrder(text), range(1, 50));
    // The tab shows that the cells of a row stay separate in the text. On failure the first 600
    // characters are printed.
    EXPECT_TRUE(text.contains(QStringLiteral("Zeile 1\tMüller GmbH"))) << qPrintable(text.left(600));
    EXPECT_TRUE(text.contains(QStringLiteral("3 / 3")));
}

TEST_F(ReportEndToEnd, AShortRichTextTakesExactlyItsHeightAndTheNextBandFollows)
{
    TKLReport report;
    TKLRichTextObject *rich = richTextReport(report);
    rich->content = rtfOf({QStringLiteral("Erste Zeile"), QStringLiteral("Zweite Zeile"), QStringLiteral("Dritte")});
    TKLReportEngine engine(report);
    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << qPrintable(error);
    ASSERT_EQ(engine.Prepared().pages.size(), 1);

    // The height of the same text laid out on its own in the same width.
    QTextDocument alone;
    // Loads the same RTF that the report gets, so both heights come from one source.
    ASSERT_TRUE(KLReportRichTextLoadText(alone, rich->content));
    // QTextDocument has a margin of its own by default, which would shift the blocks and make the
    // measured height too large.
    alone.setDocumentMargin(0);
    // The same width as in the report, so that lines break at the same places.
    alone.setTextWidth(rich->width);
    // The lower edge of the last block is the height of the whole text, as the blocks lie below
    // one another.
    const double height = alone.documentLayout()->blockBoundingRect(alone.lastBlock()).bottom();
    // Makes sure that the measured height is a real one: three lines must be higher than two of 13
    // pixels. Otherwise two wrong zeros could agree below.
    ASSERT_GT(height, 2 * 13.0);

    const TKLPreparedPage &page = engine.Prepared().pages.first();
    const TKLPreparedItem *item = findItem(page, QStringLiteral("richText"));
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->rect.height(), height, 0.01);
    EXPECT_NEAR(item->documentHeight, height, 0.01);
    // The item shows its document from the very top; nothing of it was placed on an earlier page.
    EXPECT_EQ(item->documentTop, 0);
    const TKLPreparedItem *after = findItem(page, QStringLiteral("memAfter"));
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->rect.top(), item->rect.bottom(), 0.01) << "the band below starts where the text ends";
}

TEST_F(ReportEndToEnd, ARichTextThreePagesLongSplitsAndThePdfShowsEveryParagraphOnceInOrder)
{
    TKLReport report;
    TKLRichTextObject *rich = richTextReport(report);
    QStringList paragraphs;
    // Numbered paragraphs, so that a lost, doubled or swapped one can be told from the PDF text.
    for (int n = 1; n <= 150; ++n)
        paragraphs << QStringLiteral("Absatz %1").arg(n);
    rich->content = rtfOf(paragraphs);
    TKLReportEngine engine(report);
    const QString pdf = pdfOf(engine, QStringLiteral("lang.pdf"));
    ASSERT_FALSE(pdf.isEmpty());

    const int pages = pdfPageCount(pdf);
    // A lower bound, since the exact count depends on the line height of the font.
    EXPECT_GE(pages, 3);
    QList<int> order;
    static const QRegularExpression absatz(QStringLiteral(R"(Absatz (\d+))"));
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfPageText(pdf, p, false);
        int onPage = 0;
        // The loop counts the hits of this page while it appends their numbers to the order over
        // all pages.
        for (auto it = absatz.globalMatch(text); it.hasNext(); ++onPage)
            order.append(it.next().captured(1).toInt());
        // Just the first two pages have to be filled; the last may hold whatever remains.
        if (p < 3) {
            EXPECT_GT(onPage, 40) << "page " << p << " is filled";
        }
    }
    QList<int> expected;
    for (int n = 1; n <= 150; ++n)
        expected << n;
    // Comparing the whole list finds a paragraph missing at a page break as well as one printed on
    // both sides of it.
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(pdfPageText(pdf, pages).contains(QStringLiteral("Danach"))) << "the summary follows on the last page";
}

TEST_F(ReportEndToEnd, RichTextFromADataFieldReplacesOnlyNamesWhileTemplateTextEvaluates)
{
    // Text from a field replaces a bracket that holds nothing but a name: [Total] becomes 3, while
    // [1+2] and [Total * 2] stay as they are. Text in the template is evaluated, so [1+2] there
    // gives 3.
    const struct {
        bool fromField;
        QString text;
        QString expected;
    } cases[] = {
        {true, QStringLiteral("Summe: [Total]"), QStringLiteral("Summe: 3")},
        {true, QStringLiteral("[1+2] und [Total * 2]"), QStringLiteral("[1+2] und [Total * 2]")},
        {true, QStringLiteral("Kunde [<letters.\"kunde\">]"), QStringLiteral("Kunde Müller GmbH")},
        {false, QStringLiteral("Summe: [Total], [1+2]"), QStringLiteral("Summe: 3, 3")},
        {false, QStringLiteral("Kunde [<letters.\"kunde\">]"), QStringLiteral("Kunde Müller GmbH")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        TKLReport report;
        // An expression variable: its text "1+2" is evaluated, which is where the 3 in the
        // expected texts comes from.
        report.SetVariable(QStringLiteral("Total"), QStringLiteral("1+2"), TKLVariableKind::Expression);
        TKLRichTextObject *rich = richTextReport(report);
        auto letters = std::make_shared<TKLBoundDataSet>(QStringLiteral("letters"),
                                                         QStringList{QStringLiteral("rtf"), QStringLiteral("kunde")});
        // The row carries both the rich text and the customer name that the text refers to.
        letters->AppendRow({TVariant(rtfOf({c.text})), TVariant(QStringLiteral("Müller GmbH"))});
        TKLBand *band = report.FindBand(QStringLiteral("MasterData"));
        // Takes back the fixed single row of richTextReport, so that the band runs over the rows
        // of the data set instead.
        band->rowCount = 0;
        band->dataSetName = QStringLiteral("letters");
        // Exactly one source is set: either the field, with the content left empty, or the content
        // in the template.
        if (c.fromField) {
            rich->dataSetName = QStringLiteral("letters");
            rich->dataField = QStringLiteral("rtf");
        } else {
            rich->content = rtfOf({c.text});
        }
        TKLReportEngine engine(report);
        engine.BindDataSet(letters);
        const QString pdf = pdfOf(engine, QStringLiteral("feld.pdf"));
        ASSERT_FALSE(pdf.isEmpty());
        // Checked in the prepared report and again in the PDF, so a failure shows in which of the
        // two steps the text went wrong.
        EXPECT_EQ(richTextOf(engine.Prepared()), c.expected);
        EXPECT_TRUE(pdfPageText(pdf, 1, false).contains(c.expected));
    }
}

TEST_F(ReportEndToEnd, TheLetterOfThePreviewHasItsTotalsItsQRCodeAndItsPicture)
{
    TKLReport report;
    KLSampleRichTextModel(report, QStringLiteral("Rechnung 2024-0815"));
    TKLReportEngine engine(report);
    const QString pdf = pdfOf(engine, QStringLiteral("brief.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfPageText(pdf, 1, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrter Herr Müller,")));
    EXPECT_TRUE(text.contains(QStringLiteral("3 Tage")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zusammen 3 Tage")));
    // The placeholder must be gone and not merely stand beside its value.
    EXPECT_FALSE(text.contains(QStringLiteral("[Total]")));
    EXPECT_TRUE(text.contains(QStringLiteral("Zahlbar bis 14.03.2024")));
    const TKLPreparedPage &page = engine.Prepared().pages.first();
    const TKLPreparedItem *qr = findItem(page, QStringLiteral("qrPayment"));
    ASSERT_NE(qr, nullptr);
    // The code must have been drawn; an item without an image would leave a blank spot.
    EXPECT_FALSE(qr->image.isNull());
    const TKLPreparedItem *picture = findItem(page, QStringLiteral("picLogo"));
    ASSERT_NE(picture, nullptr);
    const TKLPreparedItem *letter = findItem(page, QStringLiteral("richLetter"));
    ASSERT_NE(letter, nullptr);
    EXPECT_GT(picture->rect.top(), letter->rect.bottom()) << "the summary follows the letter";
}

TEST_F(ReportEndToEnd, ATemplateThatIsNotOursIsRefusedNamingTheFileAndNothingIsPrinted)
{
    // Two kinds of foreign file: well-formed XML with another root element, and text that is no
    // XML at all.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"fremd.klr", QByteArrayLiteral("<?xml version=\"1.0\"?>\n<otherreport version=\"6\"><page/></otherreport>\n")},
        {"kein-xml.klr", QByteArrayLiteral("Dies ist keine Berichtsvorlage, nur Text.\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromLatin1(c.name));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Closed before loading, as the bytes may still sit in the buffer until then.
        out.close();

        TKLReport report;
        QString error;
        EXPECT_FALSE(KLReportLoadFromFile(report, file, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.name))) << qPrintable(error);
        EXPECT_TRUE(report.pages().empty()) << "nothing of the file is kept";

        // What a print of it would do: prepare and write; no page, no file.
        TKLReportEngine engine(report);
        const bool prepared = engine.Prepare(&error);
        // Two outcomes are accepted: the engine refuses the empty report, or it prepares it
        // without a page.
        EXPECT_TRUE(!prepared || engine.Prepared().pages.isEmpty());
        TKLPdfExport pdf;
        pdf.fileName = path(QStringLiteral("gedruckt.pdf"));
        EXPECT_FALSE(KLReportExportPdf(engine.Prepared(), pdf, &error));
        // The name is the same in both rounds; since the first already proves that no file exists,
        // the second does not meet an old one.
        EXPECT_FALSE(QFile::exists(pdf.fileName));
    }
}

// A QR code of three report pixels a module (as the barcode label prints it)
// is drawn as squares: the PDF holds no picture of it, and a page rendered at
// 72 dpi, 2.25 pixels a module, still reads back byte for byte.
TEST_F(ReportEndToEnd, AQRCodeInThePdfIsDrawnAsSquaresAndReadsBackAt72Dpi)
{
    const QString pdftoppm = tool("pdftoppm");
    const QString zbarimg = tool("zbarimg");
    const QString pdfimages = tool("pdfimages");
    // Checked on top of the tools that SetUp requires: one program to render the page, one to read
    // the code and one to list pictures.
    if (pdftoppm.isEmpty() || zbarimg.isEmpty() || pdfimages.isEmpty())
        GTEST_SKIP() << "pdftoppm, pdfimages or zbarimg missing";
    // Holds line breaks of two characters, blank lines and umlauts, the parts most easily altered
    // on the way through code, PDF and reader.
    const QString text = QStringLiteral("BCD\r\n002\r\n1\r\nSCT\r\nCOBADEFFXXX\r\nMüller & Söhne GmbH\r\n"
                                        "DE89370400440532013000\r\nEUR1234.50\r\n\r\n\r\n"
                                        "Rechnung 2024-0815 vom 14.03.2024, Kundennummer 4711");
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *band = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    band->rowCount = 1;
    band->height = 2 * kOneCm;
    auto *qr = band->add<TKLQRCode>();
    qr->fill = QColor(220, 228, 240);   // the code brings its own white ground
    qr->name = QStringLiteral("qrPayment");
    qr->text = text;
    // Three report pixels at 96 to the inch make 3 * 72 / 96 = 2.25 pixels a module in the
    // rendered page.
    qr->pixelSize = 3;
    qr->left = 2 * kOneCm;
    qr->width = qr->height = 0.5 * kOneCm;   // the code's own size is larger
    TKLReportEngine engine(report);
    const QString pdf = pdfOf(engine, QStringLiteral("qr.pdf"));
    ASSERT_FALSE(pdf.isEmpty());

    const QStringList images = run(pdfimages, {QStringLiteral("-list"), pdf}).split(u'\n');
    // Picks the lines of the listing that belong to page 1 and are of type image; the heading
    // lines do not match. None may be left.
    EXPECT_TRUE(images.filter(QRegularExpression(QStringLiteral(R"(^\s+1\s+\d+\s+image)"))).isEmpty())
        << qPrintable(images.join(u'\n'));
    // With -singlefile the output has no page number in its name, so it is page.png, as the next
    // call expects.
    run(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   pdf, path(QStringLiteral("page"))});
    // The raw and binary switches give the content without a type in front and without a change of
    // encoding, which the comparison by bytes needs.
    QString read = run(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"),
                                 path(QStringLiteral("page.png"))});
    // Takes off at most one line break, which the reader may add at the end. The text itself ends
    // with a digit, so nothing of it is lost.
    if (read.endsWith(u'\n'))
        read.chop(1);
    EXPECT_EQ(read.toUtf8(), text.toUtf8());
}
