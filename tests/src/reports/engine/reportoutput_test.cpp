// Output of prepared reports: PDF pages, texts, fonts, metadata and picture
// resolution read back with poppler; RTF read back by LibreOffice; QR codes
// read back by zbarimg; pages as pictures; the PDF export options.
#include "configuration.h"
#include "kl_reportoutput.h"
#include "kl_reporttools.h"
#include "kl_samplereports.h"
#include "reportpdftools.h"
#include "kl_xlsxreader.h"

#include "../../core/paymentcodes_cases.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <QTextDocument>
#include <QTextCursor>
#include "kl_reportrichtext.h"

using namespace kl::report;
using namespace kl::report::fixtures;
using namespace kl::report::test;

namespace {

// Each test gets its own fixture object and so its own temporary directory, which is removed with
// its files when the fixture is destroyed. Tests can use the same file names without meeting each
// other's output.
class ReportOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running. The condition holds for every test of
        // this fixture, also for those that read back RTF or a workbook and do not call poppler
        // themselves.
        if (tool("pdfinfo").isEmpty() || tool("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils are not installed";
        ASSERT_TRUE(dir.isValid());
    }
    // This only joins the names and creates nothing. A name such as "fehlt/liste.pdf" thus points
    // into a directory that does not exist, which the tests of failing output rely on.
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A page takes 24 rows, so 50 rows fill two pages and leave two for the third: 1 to 24, 25 to 48,
// 49 and 50. A change of the row height or of the bands around the rows in the sample moves these
// limits.
TEST_F(ReportOutput, ThePdfOfTheListHasThreePagesWithTheirRowsFootersAndEmbeddedFont)
{
    TKLPdfExport pdf;
    pdf.fileName = path(QStringLiteral("liste.pdf"));
    QString error;
    ASSERT_TRUE(KLReportExportPdf(KLSampleListReport(50), pdf, &error)) << qPrintable(error);

    const QString info = run(tool("pdfinfo"), {pdf.fileName});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+3\n)")))) << qPrintable(info);
    // A4 is 595.28 x 841.89 points. The pattern takes the height as 841 or 842 with optional
    // decimals, so it holds whether the size is written exactly or rounded.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Page size:\s+595(\.\d+)? x 84[12](\.\d+)? pts \(A4\))"))))
        << qPrintable(info);

    const QString page1 = pdfPageText(pdf.fileName, 1);
    EXPECT_EQ(rowsInOrder(page1), range(1, 24));
    EXPECT_TRUE(page1.contains(QStringLiteral("1/3")));
    // Here the page number must be a line of its own, so a match inside a longer text does not
    // count.
    EXPECT_TRUE(pdfPageText(pdf.fileName, 1, false).contains(QStringLiteral("\n1 / 3\n")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Müller GmbH")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Öztürk & Weiß")));
    EXPECT_TRUE(page1.contains(QStringLiteral("Bezeichnung")));
    EXPECT_EQ(rowsInOrder(pdfPageText(pdf.fileName, 2)), range(25, 48));
    const QString page3 = pdfPageText(pdf.fileName, 3);
    EXPECT_EQ(rowsInOrder(page3), range(49, 50));
    EXPECT_TRUE(page3.contains(QStringLiteral("3/3")));
    EXPECT_TRUE(pdfPageText(pdf.fileName, 3, false).contains(QStringLiteral("\n3 / 3\n")));
    EXPECT_TRUE(page3.contains(QStringLiteral("Bezeichnung"))) << "the column header is on every page";

    const QStringList liberation = pdfLiberationFonts(pdf.fileName);
    // Without this check an empty list would let the loop below pass without having looked at a
    // single font.
    ASSERT_FALSE(liberation.isEmpty());
    for (const QString &line : liberation)
        EXPECT_TRUE(fontEmbeddedWithUnicode(line)) << qPrintable(line);
}

TEST_F(ReportOutput, ThePdfCarriesTitleAndCreatorAndAuthorAndSubjectInXmpAsPdfA1b)
{
    TKLPdfExport pdf;
    // ConfigurePDFExport has to come before the fields are set: it resets the subject to an empty
    // text, so called later it would wipe the one this test looks for.
    ConfigurePDFExport(pdf);
    pdf.fileName = path(QStringLiteral("meta.pdf"));
    pdf.title = QStringLiteral("Rechnung 4711");
    pdf.subject = QStringLiteral("Ihre Rechnung & Lieferschein");
    ASSERT_TRUE(KLReportExportPdf(KLSampleListReport(3), pdf));

    const QString info = run(tool("pdfinfo"), {pdf.fileName});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Title:\s+Rechnung 4711\n)")))) << qPrintable(info);
    const QString meta = run(tool("pdfinfo"), {QStringLiteral("-meta"), pdf.fileName});
    EXPECT_TRUE(meta.contains(QStringLiteral("<?xpacket begin='\uFEFF'"))) << "the packet's byte-order mark in UTF-8";
    // The author is not set in this test. It comes from ConfigurePDFExport and must reach the XMP
    // packet, which pdfinfo prints with -meta.
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Vantrel</rdf:li>"))) << qPrintable(meta);
    // The packet is XML, so the ampersand of the subject must be escaped there. A bare one would
    // make the metadata unreadable to an XML parser.
    EXPECT_TRUE(meta.contains(QStringLiteral("Ihre Rechnung &amp; Lieferschein")));
    // PDF/A-1b is stated in two parts: the part number 1 and the conformance level B.
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:part>1</pdfaid:part>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
    // The output intent is looked for in the raw bytes of the file, so its key has to stand there
    // uncompressed.
    QFile file(pdf.fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/OutputIntents")) << "PDF/A names its output intent";
}

TEST_F(ReportOutput, PicturesAreDrawnAt150DpiOrAt300WhenOptimisedForPrint)
{
    if (tool("pdfimages").isEmpty())
        GTEST_SKIP() << "pdfimages is not installed";
    // A picture of 1200 x 600 pixels in a box of 4 x 2 inches.
    TKLPreparedReport report;
    TKLPreparedPage page;
    page.size = QSizeF(800, 1100);
    TKLPreparedItem picture;
    picture.kind = TKLPreparedKind::Image;
    picture.image = KLSamplePicture(1200, 600);
    // Page coordinates count 96 to the inch, so the box is 384 x 192 units. The 1200 pixels over 4
    // inches are 300 dpi: the optimised export keeps them all, while 150 dpi leaves 4 x 150 = 600.
    picture.rect = QRectF(50, 50, 4 * 96, 2 * 96);
    page.items.append(picture);
    report.pages.append(page);
    const struct {
        bool optimized;
        int width;
        int ppi;
    } cases[] = {{false, 600, 150}, {true, 1200, 300}};
    for (const auto &c : cases) {
        TKLPdfExport pdf;
        pdf.printOptimized = c.optimized;
        pdf.fileName = path(QStringLiteral("bild-%1.pdf").arg(c.ppi));
        ASSERT_TRUE(KLReportExportPdf(report, pdf));
        // The list starts with two heading lines. The filter below keeps only rows of page 1 whose
        // type is "image", which also leaves out a row of type "smask" for a transparency mask.
        const QStringList lines = run(tool("pdfimages"), {QStringLiteral("-list"), pdf.fileName}).split(u'\n');
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        const QStringList images = lines.filter(QRegularExpression(QStringLiteral(R"(^\s+1\s+\d+\s+image)")));
        ASSERT_EQ(images.size(), 1) << qPrintable(lines.join(u'\n'));
        // The columns are padded with spaces, so empty parts are dropped before counting. The
        // object ID fills two columns, number and generation, which puts the width at index 3 and
        // the two resolutions at 12 and 13.
        const QStringList cols = images.first().split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(cols[3].toInt(), c.width) << qPrintable(images.first());
        EXPECT_EQ(cols[12].toInt(), c.ppi) << qPrintable(images.first());
        EXPECT_EQ(cols[13].toInt(), c.ppi);
    }
}

// The box around the dark pixels and how many there are.
struct TInk {
    // The box starts as a null rectangle. Uniting that with a pixel gives just the pixel, so no
    // special case is needed for the first one, and an image without dark pixels keeps a null box
    // and a count of 0.
    QRect box;
    int count = 0;
};
// A pixel is dark below half of the gray scale. The pale edge pixels of smoothed glyphs mostly
// drop out, which makes images from two different renderers comparable.
TInk inkOf(const QImage &image)
{
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.count;
            }
    return ink;
}

TEST_F(ReportOutput, ThePdfPageLooksLikeThePagePicture)
{
    if (tool("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    const TKLPreparedReport report = KLSampleRichTextReport(QStringLiteral("Hallo"));
    TKLPdfExport pdf;
    pdf.fileName = path(QStringLiteral("brief.pdf"));
    ASSERT_TRUE(KLReportExportPdf(report, pdf));
    // At 96 dpi a pixel of the PDF matches a pixel of the page picture drawn below at its default
    // scale. With -singlefile pdftoppm adds no page number to the given name, only the extension,
    // so the result is brief.png.
    run(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                           pdf.fileName, path(QStringLiteral("brief"))});
    const QImage fromPdf(path(QStringLiteral("brief.png")));
    // The result of the tool run is not looked at, so a failed conversion shows up here as an
    // image that cannot be loaded.
    ASSERT_FALSE(fromPdf.isNull());
    const QImage picture = KLReportRenderPage(report.pages[0]);
    EXPECT_LE(std::abs(fromPdf.width() - picture.width()), 1);
    const TInk a = inkOf(fromPdf), b = inkOf(picture);
    // The edges of the printed area may differ by two pixels, as poppler and Qt round positions
    // and smooth glyphs differently. The box alone would miss a text lost in the middle of the
    // page; the count below covers that.
    EXPECT_LE(std::abs(a.box.left() - b.box.left()), 2);
    EXPECT_LE(std::abs(a.box.top() - b.box.top()), 2);
    EXPECT_LE(std::abs(a.box.right() - b.box.right()), 2);
    EXPECT_LE(std::abs(a.box.bottom() - b.box.bottom()), 2);
    // The allowed difference is a tenth of the dark pixels, in whole numbers: with 12345 in the
    // picture the PDF may have 1234 more or fewer.
    EXPECT_NEAR(a.count, b.count, b.count / 10) << "the same texts, lines and codes";
}

TEST_F(ReportOutput, APdfThatCannotBeWrittenOrHasNoPagesGivesAnErrorNamingTheFile)
{
    TKLPdfExport pdf;
    pdf.fileName = path(QStringLiteral("fehlt/liste.pdf"));
    QString error;
    EXPECT_FALSE(KLReportExportPdf(KLSampleListReport(5), pdf, &error));
    EXPECT_TRUE(error.contains(pdf.fileName)) << qPrintable(error);
    // The error text is used again without being cleared. The message of the first failure names
    // another file, so the checks below can only pass if the second call has written its own
    // message.
    pdf.fileName = path(QStringLiteral("leer.pdf"));
    EXPECT_FALSE(KLReportExportPdf(TKLPreparedReport(), pdf, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("keine Seiten"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(pdf.fileName));
    // The report without pages must be refused before a file is left on disk, as the directory
    // itself is writable here.
    EXPECT_FALSE(QFile::exists(pdf.fileName));
}

TEST_F(ReportOutput, TheRtfHasAParagraphPerLineWithTabStopsAndAPageBreakPerPage)
{
    const QByteArray rtf = KLReportToRtf(KLSampleListReport(50));
    // The break is a property of the first paragraph of a new page, so three pages need two of
    // them and the first page has none.
    EXPECT_EQ(rtf.count("\\pagebb"), 2);
    EXPECT_TRUE(rtf.contains("\\tx")) << "the columns stand at tab stops";
    EXPECT_TRUE(rtf.contains("Zeile 50"));

    const QString soffice = tool("soffice");
    // The checks on the bytes above also run without LibreOffice. Only the reading back of the
    // file needs it.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const QString file = path(QStringLiteral("liste.rtf"));
    QString error;
    ASSERT_TRUE(KLReportExportRtf(KLSampleListReport(50), file, &error)) << qPrintable(error);
    const QString text = libreOfficeText(file, dir.path());
    EXPECT_EQ(rowsInOrder(text), range(1, 50));
    EXPECT_TRUE(text.contains(QStringLiteral("1\tZeile 1\tMüller GmbH\t10,50 €"))) << qPrintable(text.left(400));
    EXPECT_TRUE(text.contains(QStringLiteral("3 / 3")));
}

// The first sheet's cells as openpyxl reads them: a line per row, the
// values of its columns from A on separated by tabs (numbers as numbers).
QString xlsxRows(const QJsonObject &book, QJsonObject *cells = nullptr)
{
    const QJsonObject all = book.value(QStringLiteral("cells")).toObject();
    if (cells)
        *cells = all;
    QStringList lines;
    // The size of the sheet sets the grid, not the cells that are present. A cell missing from the
    // object yields an empty text, so the tabs still put each value in its own column.
    const int rows = book.value(QStringLiteral("max_row")).toInt(), columns = book.value(QStringLiteral("max_column")).toInt();
    for (int r = 1; r <= rows; ++r) {
        QStringList values;
        for (int c = 0; c < columns; ++c) {
            // The address is one letter and the row, for example c = 4 and r = 9 give "E9". One
            // letter covers the columns A to Z, so the sheet may have at most 26.
            const QJsonValue v = all.value(QStringLiteral("%1%2").arg(QChar(u'A' + c)).arg(r)).toObject().value(QStringLiteral("value"));
            // A number is written from its value and not as the sheet shows it: an amount
            // displayed as 70,50 € becomes 70.5 here.
            values << (v.isDouble() ? QString::number(v.toDouble()) : v.toString());
        }
        lines << values.join(u'\t');
    }
    // The last row ends with a line break too, so that a whole row can be searched as a line
    // break, its text and another line break.
    return lines.join(u'\n') + u'\n';
}

// Every file output of the list, read back by another program (LibreOffice;
// openpyxl for the workbook; the text file as it is): the 50 rows in order
// with their umlauts; the format follows the file's extension.
TEST_F(ReportOutput, EveryFileOutputCarriesTheRowsInOrderAsItsReaderShowsThem)
{
    if (tool("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    const TKLPreparedReport report = KLSampleListReport(50);
    const struct {
        const char *file;
        TKLReportExportFormat format;
    } rows[] = {
        {"liste.rtf", TKLReportExportFormat::Rtf},   {"liste.odt", TKLReportExportFormat::Odt},
        {"liste.html", TKLReportExportFormat::Html}, {"liste.txt", TKLReportExportFormat::Text},
        {"liste.xlsx", TKLReportExportFormat::Xlsx}, {"liste.ods", TKLReportExportFormat::Ods},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file);
        const QString file = path(QString::fromLatin1(row.file));
        // The format is taken from the file name alone. The export below gets no format either, so
        // a wrong mapping would also write the wrong kind of file.
        EXPECT_EQ(KLReportExportFormat(file), row.format);
        QString error;
        ASSERT_TRUE(KLReportExportFile(report, file, TKLPdfExport(), &error)) << qPrintable(error);
        QString shown;
        QJsonObject cells;
        if (row.format == TKLReportExportFormat::Text) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            shown = QString::fromUtf8(f.readAll());
        } else if (row.format == TKLReportExportFormat::Xlsx) {
            // The cells are kept besides the text, because type, number format and bold of a cell
            // are lost in the lines that xlsxRows builds.
            shown = xlsxRows(kl::test::readXlsx(file), &cells);
        } else if (row.format == TKLReportExportFormat::Ods) {
            // LibreOffice reads the spreadsheet; its workbook of it is read as the xlsx
            const QString converted = libreOfficeConvert(file, dir.path(), QStringLiteral("xlsx"));
            // An empty name means that the conversion gave no file. Stopping here reports that,
            // instead of fifty missing rows further down.
            ASSERT_FALSE(converted.isEmpty());
            shown = xlsxRows(kl::test::readXlsx(converted), &cells);
        } else {
            shown = libreOfficeText(file, dir.path());
        }
        // All six formats have to show the same rows once each and in order, although the list has
        // three pages whose headers and footers stand between them.
        EXPECT_EQ(rowsInOrder(shown), range(1, 50)) << qPrintable(shown.left(600));
        EXPECT_TRUE(shown.contains(QStringLiteral("Müller GmbH")));
        EXPECT_TRUE(shown.contains(QStringLiteral("Öztürk & Weiß")));
        EXPECT_TRUE(shown.contains(QStringLiteral("Zeilenliste")));
        if (row.format == TKLReportExportFormat::Xlsx || row.format == TKLReportExportFormat::Ods) {
            // a column per place where texts begin (the date of the title line
            // has one of its own); number and amount are number cells
            EXPECT_TRUE(shown.contains(QStringLiteral("\n7\tZeile 7\tMüller GmbH\t\t70.5\n"))) << qPrintable(shown.left(600));
            EXPECT_TRUE(shown.contains(QStringLiteral("\nNr.\tBezeichnung\tKunde\t\tBetrag\n")));
            // The amount is in column E: the row reads number, name, customer, an empty column D
            // and then the amount.
            const QJsonObject amount = cells.value(QStringLiteral("E9")).toObject();
            // The type "n" is openpyxl's mark for a numeric cell. An amount stored as text would
            // look alike on screen but could not be added up.
            EXPECT_EQ(amount.value(QStringLiteral("type")).toString(), QStringLiteral("n"));
            // The euro sign is quoted text inside the number format, so the cell keeps a bare
            // number and only its display carries the currency.
            if (row.format == TKLReportExportFormat::Xlsx)
                EXPECT_EQ(amount.value(QStringLiteral("format")).toString(), QStringLiteral("#,##0.00\" €\""));
            else   // as LibreOffice writes the same format
                EXPECT_TRUE(amount.value(QStringLiteral("format")).toString().contains(QStringLiteral("#,##0.00")))
                    << qPrintable(amount.value(QStringLiteral("format")).toString());
            EXPECT_TRUE(cells.value(QStringLiteral("A2")).toObject().value(QStringLiteral("bold")).toBool());
        } else if (row.format == TKLReportExportFormat::Rtf || row.format == TKLReportExportFormat::Odt) {
            // The word processor formats separate the columns by single tabs and print the amount
            // as the report shows it, with decimal comma and euro sign. There is no empty column
            // as in the sheets.
            EXPECT_TRUE(shown.contains(QStringLiteral("1\tZeile 1\tMüller GmbH\t10,50 €"))) << qPrintable(shown.left(600));
        }
    }
}

// The HTML page: a sheet per page of the page's size, each text where it
// stands with its alignment, the frames and lines drawn.
TEST(ReportHtml, EveryPageIsASheetWithItsTextsWhereTheyStand)
{
    const TKLPreparedReport report = KLSampleListReport(50);
    const QString html = QString::fromUtf8(KLReportToHtml(report));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Zeilenliste</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\"")), 3);
    // The box expected in the page is taken from the prepared report itself, so this test holds
    // when the layout of the sample changes. Whole texts are compared, so an amount that merely
    // ends in 10,50 € does not match.
    const TKLPreparedItem *amount = nullptr;
    for (const TKLPreparedItem &item : report.pages[0].items)
        if (item.text == QStringLiteral("10,50 €"))
            amount = &item;
    ASSERT_NE(amount, nullptr);
    // Positions are written in pixels rounded to two decimals without trailing zeros: 123.456
    // becomes 123.46 and 40.0 becomes 40. The test must round the same way, as it compares text.
    const QString box = QStringLiteral("left: %1px; top: %2px;")
                            .arg(QString::number(std::round(amount->rect.left() * 100) / 100),
                                 QString::number(std::round(amount->rect.top() * 100) / 100));
    const qsizetype at = html.indexOf(QStringLiteral(">10,50 €</div>"));
    ASSERT_GT(at, 0);
    // This cuts from the last "<div" before the amount up to the amount, which is the opening tag
    // with the styles of just this box. Position and alignment are then checked on it and not
    // anywhere in the page.
    const QString div = html.mid(html.lastIndexOf(QStringLiteral("<div"), at), at - html.lastIndexOf(QStringLiteral("<div"), at));
    EXPECT_TRUE(div.contains(box)) << qPrintable(div) << " " << qPrintable(box);
    EXPECT_TRUE(div.contains(QStringLiteral("text-align: right;"))) << qPrintable(div);
    EXPECT_TRUE(html.contains(QStringLiteral(">Öztürk &amp; Weiß</div>")));
    EXPECT_TRUE(html.contains(QStringLiteral("border-bottom: 1px solid #000000;"))) << "the column headers' frame";
    // Each row of the list draws one line, so the count over all three pages is the number of
    // rows.
    EXPECT_EQ(html.count(QStringLiteral("<line ")), 50) << "the row lines";
}

// The text output: each text at the column of its place, right-aligned
// amounts ending in one column, a form feed before the second and third page.
TEST(ReportText, TextsStandInTheirColumnsAndPagesStartWithAFormFeed)
{
    const QString text = KLReportToText(KLSampleListReport(50));
    EXPECT_EQ(text.count(u'\f'), 2);
    const QStringList lines = text.split(u'\n');
    // For each row the column after the euro sign and the column of the name are collected. If all
    // 50 values equal the first, the texts are aligned over all three pages. The space in "Zeile "
    // keeps the title "Zeilenliste" out.
    QList<qsizetype> amountEnds, nameStarts;
    for (const QString &line : lines) {
        if (!line.contains(QStringLiteral("Zeile ")))
            continue;
        // The searched text is a space and the euro sign, two characters, so adding 2 gives the
        // position just after the amount.
        amountEnds << line.indexOf(QStringLiteral(" €")) + 2;
        nameStarts << line.indexOf(QStringLiteral("Zeile "));
        EXPECT_TRUE(line.endsWith(QStringLiteral("€"))) << qPrintable(line);
    }
    // The lists must be filled before first() is called on them below, as that is not allowed on
    // an empty list.
    ASSERT_EQ(amountEnds.size(), 50);
    EXPECT_EQ(std::count(amountEnds.begin(), amountEnds.end(), amountEnds.first()), 50) << "amounts end in one column";
    EXPECT_EQ(std::count(nameStarts.begin(), nameStarts.end(), nameStarts.first()), 50) << "names begin in one column";
    const auto headerLine = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith(QStringLiteral("Nr.")); });
    ASSERT_NE(headerLine, lines.end());
    EXPECT_EQ(headerLine->indexOf(QStringLiteral("Bezeichnung")), nameStarts.first());
    // "Betrag" has six letters, so its start plus 6 is the column where the heading ends, to be
    // compared with the end of the amounts.
    EXPECT_EQ(headerLine->indexOf(QStringLiteral("Betrag")) + 6, amountEnds.first()) << "right-aligned like the amounts";
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Zeilenliste")));
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("14.03.2024")));
    // A report without pages gives no text at all, not even a line break or a form feed.
    EXPECT_TRUE(KLReportToText(TKLPreparedReport()).isEmpty());
}

// Pictures travel inside the HTML page and the OpenDocument file (LibreOffice
// shows them: its PDF of the file holds both); the rich text's paragraphs too.
TEST_F(ReportOutput, PicturesTravelInsideTheHtmlPageAndTheOpenDocumentFile)
{
    const TKLPreparedReport report = KLSampleRichTextReport(QStringLiteral("Hallo"));
    const QString html = QString::fromUtf8(KLReportToHtml(report));
    // The pictures are embedded as base64 data, so the page can be moved or mailed as one file
    // without losing them.
    EXPECT_EQ(html.count(QStringLiteral("src=\"data:image/png;base64,")), 2) << "the QR code and the picture";
    EXPECT_FALSE(html.contains(QStringLiteral("klreport-picture")));
    EXPECT_TRUE(html.contains(QStringLiteral("Sehr geehrter Herr Müller,")));
    EXPECT_TRUE(html.contains(QStringLiteral("Zahlbar bis 28.03.2024")));

    if (tool("soffice").isEmpty() || tool("pdfimages").isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils are not installed";
    const QString odt = path(QStringLiteral("brief.odt"));
    QString error;
    ASSERT_TRUE(KLReportExportOdt(report, odt, &error)) << qPrintable(error);
    const QString pdf = libreOfficeConvert(odt, dir.path(), QStringLiteral("pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList images = run(tool("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
    // Empty lines are dropped when splitting, so the total less the two headings is the number of
    // pictures. Unlike a filter by type this counts every row, so a separate mask for a picture
    // would fail the test.
    EXPECT_EQ(images.size() - 2, 2) << qPrintable(images.join(u'\n'));   // two heading lines
    EXPECT_TRUE(pdfPageText(pdf, 1).contains(QStringLiteral("Sehr geehrter Herr Müller,")));
}

// A file that cannot be written, or a name without a known extension, gives an
// error naming the file; nothing is left behind.
TEST_F(ReportOutput, AFileOutputThatCannotBeWrittenGivesAnErrorNamingTheFile)
{
    // The first six names have a known extension but lie in a directory that does not exist. The
    // last two could be written but name no known format, so here the refusal has to come from the
    // extension.
    for (const char *name : {"fehlt/liste.odt", "fehlt/liste.html", "fehlt/liste.txt", "fehlt/liste.xlsx", "fehlt/liste.ods",
                             "fehlt/liste.rtf", "liste.docx", "liste"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        QString error;
        EXPECT_FALSE(KLReportExportFile(KLSampleListReport(5), file, TKLPdfExport(), &error));
        EXPECT_TRUE(error.contains(file)) << qPrintable(error);
        EXPECT_FALSE(QFile::exists(file));
    }
    // The check by name above would miss a partly written file under another name. Listing the
    // directory after all eight attempts catches such a leftover.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ReportRtf, PicturesGoAsPngAndRichTextAsItsParagraphs)
{
    const QByteArray rtf = KLReportToRtf(KLSampleRichTextReport(QStringLiteral("Hallo")));
    EXPECT_EQ(rtf.count("\\pngblip"), 2) << "the QR code and the picture";
    // RTF text is plain ASCII: the umlaut is written as \'fc, its byte FC in Windows-1252.
    EXPECT_TRUE(rtf.contains("Sehr geehrter Herr M\\'fcller,"));
    // The \intbl mark belongs to a paragraph inside a table cell. Without it the cells would
    // arrive as ordinary paragraphs.
    EXPECT_TRUE(rtf.contains("\\intbl")) << "the table of the rich text";
    EXPECT_TRUE(rtf.contains("Zahlbar bis 28.03.2024"));
    EXPECT_FALSE(rtf.contains("\\pagebb")) << "one page";
}

TEST(ReportPageLayout, TheSheetIsUprightWithItsOrientationAndNoMargins)
{
    // Sizes come in 96 to the inch and are expected in points, 72 to the inch: 793.7 x 0.75 =
    // 595.3 and 1122.5 x 0.75 = 841.9, rounded to 595 x 842.
    const struct {
        QSizeF size;
        TKLOrientation orientation;
        QPageLayout::Orientation expected;
        QSizeF points;
    } cases[] = {
        {QSizeF(793.7, 1122.5), TKLOrientation::Portrait, QPageLayout::Portrait, QSizeF(595, 842)},
        {QSizeF(1122.5, 793.7), TKLOrientation::Landscape, QPageLayout::Landscape, QSizeF(595, 842)},
        {QSizeF(559.4, 793.7), TKLOrientation::Portrait, QPageLayout::Portrait, QSizeF(420, 595)},
    };
    for (const auto &c : cases) {
        TKLPreparedPage page;
        page.size = c.size;
        page.orientation = c.orientation;
        const QPageLayout layout = KLReportPageLayout(page);
        // QPageLayout turns the sheet itself when it is landscape. The size must therefore be
        // handed over upright, 595 x 842 also for the wide page, or the sides would be swapped
        // twice.
        EXPECT_EQ(layout.orientation(), c.expected);
        EXPECT_EQ(layout.pageSize().sizePoints(), c.points.toSize());
        EXPECT_EQ(layout.margins(), QMarginsF());
    }
}

TEST_F(ReportOutput, AnRtfThatCannotBeWrittenGivesAnErrorNamingTheFile)
{
    const QString file = path(QStringLiteral("fehlt/liste.rtf"));
    QString error;
    EXPECT_FALSE(KLReportExportRtf(KLSampleListReport(5), file, &error));
    EXPECT_TRUE(error.contains(file)) << qPrintable(error);
}

TEST(ReportQRCode, ZbarReadsTheTextBack)
{
    const QString zbarimg = tool("zbarimg");
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbar-tools are not installed";
    QTemporaryDir dir;
    // The texts cover pure ASCII, umlauts in a single line, and a payload of several lines with an
    // empty one, whose line breaks must come back unchanged.
    const QStringList texts{QStringLiteral("Hallo"), QStringLiteral("Rechnung 2024-0815 Müller GmbH 1.230,00 EUR"),
                            QStringLiteral("BCD\n002\n1\nSCT\n\nÖztürk & Weiß\nDE02120300000000202051\nEUR12.30")};
    for (const QString &text : texts) {
        QString error;
        const QImage code = KLQRCodeImage(text, &error);
        ASSERT_FALSE(code.isNull()) << qPrintable(error);
        EXPECT_EQ(code.width(), code.height());
        // The quiet zone is light, the finder pattern's corner dark.
        EXPECT_EQ(qGray(code.pixel(3, 3)), 255);
        // The code has one pixel per module and a light border of four modules, so pixel 3 is the
        // last of the border and pixel 4 the first of the dark corner.
        EXPECT_EQ(qGray(code.pixel(4, 4)), 0);
        const QString file = dir.filePath(QStringLiteral("qr.png"));
        // A module of one pixel is too small for the reader. Scaling by a whole number without
        // smoothing turns it into a block of 6 x 6 pixels with sharp edges.
        ASSERT_TRUE(code.scaled(code.size() * 6).save(file));
        // The bytes as read (UTF-8), not zbar's guess of their character set.
        const kl::test::ToolRun r = kl::test::runTool(
            zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), file});
        // The reader ends its output with a line break that is not part of the code. It is cut off
        // before comparing, as none of the three texts ends with one.
        QString read = r.out;
        if (read.endsWith(u'\n') && !text.endsWith(u'\n'))
            read.chop(1);
        EXPECT_EQ(read, text);
    }
}

// A text beyond ASCII carries the UTF-8 marker (ECI 26), so a reader that
// does not guess shows "Müller" and not "M羹ller"; an ASCII text needs none.
TEST(ReportQRCode, AReaderShowsTheUmlautsAsWritten)
{
    const QString zbarimg = tool("zbarimg");
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbar-tools are not installed";
    QTemporaryDir dir;
    for (const QString &text : {QStringLiteral("Rechnung 2024-0815 Müller GmbH 1.230,00 EUR"),
                                QStringLiteral("Öztürk & Weiß, Straße 5"), QStringLiteral("Hallo")}) {
        SCOPED_TRACE(text.toStdString());
        const QImage code = KLQRCodeImage(text);
        ASSERT_FALSE(code.isNull());
        const QString file = dir.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(code.scaled(code.size() * 6).save(file));
        // The option -Sbinary is left out on purpose of the check: the reader now has to decode
        // the characters itself, so it shows whether the code tells it the character set.
        const kl::test::ToolRun r = kl::test::runTool(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        EXPECT_EQ(r.out.trimmed().toStdString(), text.toStdString());
    }
}

// Every GiroCode and Swiss payload the builders accept, through our QR code:
// the reader gets the very bytes of the payload.
TEST(ReportQRCode, EveryPaymentPayloadTheBuildersAcceptReadsBackByteForByte)
{
    const QString zbarimg = tool("zbarimg");
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbar-tools are not installed";
    QTemporaryDir dir;
    QList<std::pair<QString, QString>> payloads;
    // The payloads come from the accepted cases in the shared header of the core tests, so a case
    // added there is also tried as a picture. The name is kept for the trace, which tells which
    // payload failed.
    for (const kl::test::TGiroCodeCase &c : kl::test::AcceptedGiroCodes())
        payloads.append({QString::fromUtf8(c.name), kl::test::GiroCodeOf(c.args)});
    for (const kl::test::TSwissQRCase &c : kl::test::AcceptedSwissQRBills())
        payloads.append({QString::fromUtf8(c.name), kl::test::SwissQROf(c.args)});
    // The loop below would pass on an empty list. This lower limit makes sure that the two case
    // tables have really been read.
    ASSERT_GE(payloads.size(), 10);
    for (const auto &[name, payload] : payloads) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        const QImage code = KLQRCodeImage(payload, &error);
        ASSERT_FALSE(code.isNull()) << qPrintable(error);
        const QString file = dir.filePath(QStringLiteral("qr.png"));
        ASSERT_TRUE(code.scaled(code.size() * 4).save(file));
        const kl::test::ToolRun r = kl::test::runTool(
            zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), file});
        // The exit code is checked as well, so a code that could not be read is reported with the
        // reader's own message and not just as an empty text.
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        QByteArray read = r.out.toUtf8();
        // Exactly one line break is cut, the one the reader adds. A payload that ends with a line
        // break of its own keeps it and still compares equal.
        if (read.endsWith('\n'))
            read.chop(1);   // zbarimg ends its output with a line break
        EXPECT_EQ(read, payload.toUtf8());
    }
}

TEST(ReportQRCode, ATextTooLongOrEmptyGivesAnErrorAndNoPicture)
{
    const struct {
        // The largest QR code holds 2953 bytes, so 3000 cannot fit. The message gives the length
        // in bytes, which for this text of plain x is also the number of characters.
        QString text;
        QString error;
    } cases[] = {{QString(3000, u'x'), QStringLiteral("zu lang (3000 Bytes)")},
                 {QString(), QStringLiteral("keinen Text")}};
    for (const auto &c : cases) {
        QString error;
        EXPECT_TRUE(KLQRCodeImage(c.text, &error).isNull());
        EXPECT_TRUE(error.contains(c.error)) << qPrintable(error);
    }
}

TEST(ReportRender, APageIsWhiteWithItsTextsFramesFillsAndASharpQRCode)
{
    TKLPreparedPage page;
    page.size = QSizeF(400, 300);
    TKLPreparedItem text;
    text.kind = TKLPreparedKind::Text;
    text.rect = QRectF(10, 10, 200, 30);
    text.text = QStringLiteral("Müller");
    text.fill = QColor(0, 0, 255);
    text.frame.lines = kflBottom;
    text.frame.color = QColor(255, 0, 0);
    text.frame.width = 2;
    page.items.append(text);
    TKLPreparedItem qr;
    qr.kind = TKLPreparedKind::Image;
    qr.image = KLQRCodeImage(QStringLiteral("Hallo"));
    // Smoothing would mix black and white at the edges of the modules when the picture is
    // enlarged, and the check for pure black or white below would meet gray.
    qr.smooth = false;
    qr.rect = QRectF(100, 100, qr.image.width() * 4, qr.image.height() * 4);
    page.items.append(qr);

    const QImage picture = KLReportRenderPage(page, 2.0);
    // At scale 2 each page coordinate is doubled in the picture: the page of 400 x 300 becomes 800
    // x 600, and the code placed at 100 starts at pixel 200.
    EXPECT_EQ(picture.size(), QSize(800, 600));
    EXPECT_EQ(picture.pixel(790, 590), qRgb(255, 255, 255));
    // Pixel (380, 40) is the point (190, 20) of the page, inside the text box but to the right of
    // the short word, so it shows the fill and no glyph.
    EXPECT_EQ(picture.pixel(380, 40), qRgb(0, 0, 255)) << "fill";
    // Pixel 79 is the height 39.5 on the page, just above the lower edge of the box at 10 + 30 =
    // 40, where the line of width 2 runs.
    EXPECT_EQ(picture.pixel(300, 79), qRgb(255, 0, 0)) << "bottom frame line";
    // Eight screen pixels a module: only black and white inside the code.
    for (int y = 200; y < 200 + qr.image.height() * 8; y += 3)
        for (int x = 200; x < 200 + qr.image.width() * 8; x += 3) {
            // A step of 3 against modules of 8 pixels meets every offset within a module in turn,
            // so edges are sampled as well as centres without reading each pixel.
            const int gray = qGray(picture.pixel(x, y));
            ASSERT_TRUE(gray == 0 || gray == 255) << x << "," << y << " " << gray;
        }
}

// The cells of a row are drawn together (their fills and lines at once, a
// white one not at all on white paper, their glyphs in one go): the picture
// is that of the cells drawn one by one, shaded and white rows alike, a
// text too long for its cell clipped at its edge.
TEST(ReportRender, ARowOfCellsLooksLikeItsCellsDrawnOneByOne)
{
    TKLPreparedPage page;
    page.size = QSizeF(420, 120);
    const QStringList texts{QStringLiteral("08:00"), QStringLiteral("12:30"), QString(),
                            QStringLiteral("Kundentermin verschoben, Rücksprache mit Frau Weiß")};
    // The widths add up to 300, so a row runs from 10 to 310 and ends at pixel 620 in the picture.
    // The last check starts at 2 * 311 + 2 = 624, just clear of the frame line at the right edge.
    const double widths[] = {60, 60, 40, 140};
    for (int row = 0; row < 3; ++row) {
        double left = 10;
        for (int c = 0; c < texts.size(); ++c) {
            TKLPreparedItem cell;
            cell.kind = TKLPreparedKind::Text;
            cell.rect = QRectF(left, 10 + row * 30, widths[c], 30);
            cell.text = texts[c];
            cell.wordWrap = false;
            cell.gapX = 2;
            cell.hAlign = c == 1 ? TKLHAlign::Right : TKLHAlign::Left;
            cell.vAlign = TKLVAlign::Center;
            // The middle row differs in font and fill from the rows above and below it, so cells
            // with different settings have to be kept apart when rows are drawn together.
            cell.font.italic = row == 1;
            cell.fill = row == 1 ? QColor(0xF4, 0xF4, 0xF4) : QColor(Qt::white);
            // The outer cells alone carry a left or right line, while all have top and bottom
            // lines. The lower line of a row falls on the upper line of the next, so the order of
            // fills and lines matters for the picture.
            cell.frame.lines = kflTop | kflBottom | (c == 0 ? kflLeft : 0) | (c == texts.size() - 1 ? kflRight : 0);
            cell.frame.color = QColor(0xDB, 0xDB, 0xDB);
            cell.frame.width = 0.5;
            page.items.append(cell);
            left += widths[c];
        }
    }
    const QImage together = KLReportRenderPage(page, 2.0);

    QImage oneByOne(together.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper has to be filled white before the cells
    // are painted on it.
    oneByOne.fill(Qt::white);
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // pixels are read below.
        QPainter painter(&oneByOne);
        painter.scale(2.0, 2.0);
        for (const TKLPreparedItem &cell : page.items) {
            // A page with a single cell leaves nothing to draw together, which gives the plain
            // picture to compare with. The page keeps its full size, so the cell stays in its
            // place.
            TKLPreparedPage alone;
            alone.size = page.size;
            alone.items.append(cell);
            KLReportPaintPage(painter, alone, 0);
        }
    }
    int differing = 0;
    for (int y = 0; y < together.height(); ++y)
        for (int x = 0; x < together.width(); ++x) {
            const QRgb a = together.pixel(x, y), b = oneByOne.pixel(x, y);
            // The distance of two pixels is that of their most different colour channel. Small
            // differences up to 48 of 255 are passed over, as glyph edges may be smoothed slightly
            // differently, and four pixels beyond that are tolerated.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d > 48)
                ++differing;
        }
    EXPECT_LE(differing, 4) << "of " << together.width() * together.height();
    // The long text ends at its cell: nothing of it right of the row.
    for (int y = 20; y < 200; ++y)
        for (int x = 2 * 311 + 2; x < together.width(); ++x)
            ASSERT_EQ(together.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(ReportFind, TheFirstPageFromTheStartWithTheTextAndItsRectangles)
{
    const TKLPreparedReport report = KLSampleListReport(50);
    // Pages count from 0. "zeile 3" from page 0 finds only Zeile 3, as that page ends at row 24;
    // from page 1 it finds Zeile 30 to 39, ten hits. Hits are those of the found page alone, and
    // an empty or missing text gives -1 and no rectangles.
    const struct {
        QString text;
        int from;
        int page;
        int hits;
    } cases[] = {
        {QStringLiteral("Zeile 30"), 0, 1, 1}, {QStringLiteral("zeile 3"), 0, 0, 1},
        {QStringLiteral("zeile 3"), 1, 1, 10}, {QStringLiteral("3 / 3"), 0, 2, 1},
        {QStringLiteral("Zeile 51"), 0, -1, 0}, {QString(), 0, -1, 0},
    };
    for (const auto &c : cases) {
        QList<QRectF> rects;
        EXPECT_EQ(KLReportFindText(report, c.text, c.from, &rects), c.page) << qPrintable(c.text);
        EXPECT_EQ(rects.size(), c.hits) << qPrintable(c.text);
    }
}

TEST(ReportFind, ARichTextSplitOverPagesIsFoundOnlyOnThePageShowingTheParagraph)
{
    auto document = std::make_shared<QTextDocument>();
    QTextCursor writer(document.get());
    for (int i = 1; i <= 60; ++i) {
        // A new document already has one empty paragraph. A block inserted before the first text
        // would leave that one empty at the top.
        if (i > 1)
            writer.insertBlock();
        writer.insertText(QStringLiteral("Absatz %1.").arg(i));
    }
    const QList<TKLRichTextPart> parts = KLReportRichTextParts(*document, 400, 300, 300);
    // The test only makes sense if the text was really split, so it stops here when everything
    // fitted on one page.
    ASSERT_GE(parts.size(), 2);
    TKLPreparedReport report;
    for (const TKLRichTextPart &part : parts) {
        TKLPreparedPage page;
        page.size = QSizeF(600, 800);
        TKLPreparedItem item;
        item.kind = TKLPreparedKind::RichText;
        // All pages share one document and differ only in the strip they show, given by its top
        // and height. A search through the document's whole text would therefore find each
        // paragraph on every page.
        item.document = document;
        item.documentTop = part.top;
        item.documentHeight = part.height;
        item.rect = QRectF(50, 50, 400, part.height);
        page.items.append(item);
        report.pages.append(page);
    }
    // The full stop belongs to the searched text, since "Absatz 1" would also match Absatz 10 to
    // 19. Passing no list for the rectangles is allowed when only the page is wanted.
    EXPECT_EQ(KLReportFindText(report, QStringLiteral("Absatz 1."), 0, nullptr), 0);
    EXPECT_EQ(KLReportFindText(report, QStringLiteral("Absatz 60."), 0, nullptr), int(parts.size()) - 1)
        << "the last paragraph is on the last page only";
    EXPECT_EQ(KLReportFindText(report, QStringLiteral("Absatz 2."), 1, nullptr), -1)
        << "no later page shows the second paragraph";
}

class ReportPdfOptions : public ::testing::Test {
protected:
    // The configuration is global, so each test creates it afresh and frees it afterwards. Values
    // stored by one test then do not reach the next.
    void SetUp() override { kl::KLConfigurationCreate(); }
    void TearDown() override { kl::KLConfigurationFree(); }
};

TEST_F(ReportPdfOptions, StoreCopiesExactlyTheFourOptionsIntoTheSettings)
{
    // Each option is once on and once off over the two cases, so one that is not stored, or always
    // has the same value, fails in at least one of them.
    const struct {
        bool open, embed, compress, optimise;
    } cases[] = {{true, false, true, false}, {false, true, false, true}};
    for (const auto &c : cases) {
        TKLPdfExport pdf;
        pdf.openAfterExport = c.open;
        pdf.embeddedFonts = c.embed;
        pdf.compressed = c.compress;
        pdf.printOptimized = c.optimise;
        StorePDFExportOptions(pdf);
        const kl::TConfiguration *settings = kl::KLConfiguration();
        EXPECT_EQ(settings->OutputShowPDF, c.open);
        EXPECT_EQ(settings->OutputPDFEmbeddedFonts, c.embed);
        EXPECT_EQ(settings->OutputPDFCompressed, c.compress);
        EXPECT_EQ(settings->OutputPDFOptimized, c.optimise);
        // Configure reads them back with the program's defaults.
        TKLPdfExport configured;
        // The old subject is set to show that ConfigurePDFExport overwrites it. A leftover from an
        // earlier export would otherwise end up in the next document.
        configured.subject = QStringLiteral("alt");
        ConfigurePDFExport(configured);
        EXPECT_EQ(configured.openAfterExport, c.open);
        EXPECT_EQ(configured.embeddedFonts, c.embed);
        EXPECT_EQ(configured.compressed, c.compress);
        EXPECT_EQ(configured.printOptimized, c.optimise);
        EXPECT_EQ(configured.author, QStringLiteral("Vantrel"));
        EXPECT_EQ(configured.subject, QString());
        // The creator is a single space and not an empty text, a difference that the comparison
        // keeps.
        EXPECT_EQ(configured.creator, QStringLiteral(" "));
        EXPECT_EQ(configured.pictureQuality, 95);
        EXPECT_TRUE(configured.pdfA);
    }
}

TEST(ReportModule, ExistsBetweenCreateAndFreeAndIsCreatedOnce)
{
    // The test expects that no module exists yet and frees its own at the end, so any other test
    // in the same program that creates one has to free it as well.
    EXPECT_EQ(KLReportModule(), nullptr);
    KLCreateReportModule();
    TKLReportModule *module = KLReportModule();
    ASSERT_NE(module, nullptr);
    // The subject serves as a mark. The same address alone would not prove that the second call
    // kept the module, as a new one could be placed at the address of the old; the kept text does.
    module->pdfExport.subject = QStringLiteral("bleibt");
    KLCreateReportModule();
    EXPECT_EQ(KLReportModule(), module);
    EXPECT_EQ(KLReportModule()->pdfExport.subject, QStringLiteral("bleibt"));
    KLFreeReportModule();
    EXPECT_EQ(KLReportModule(), nullptr);
}

} // namespace
