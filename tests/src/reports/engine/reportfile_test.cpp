// The template file: a report built in code is saved and loaded back the
// same, names are found without regard to case, other programs' files and
// broken templates are refused with errors naming file, line, object and
// expression; the memo-text tools and the report engine's language file.
#include "kl_reportfile.h"
#include "kl_reportproperties.h"
#include "kl_reportscript.h"
#include "kl_reporttools.h"
#include "qvlocalize.h"

#include "kl_fixedlanguage.h"
#include "kl_testenv.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace kl;
using namespace kl::report;

namespace {

// Scripts that read no data.
class NoDataContext : public TKLExprContext {
public:
    // The four lookups share one refusal, so a script that touches a field, variable, property or
    // total through this context fails with "keine Daten" instead of going on with an empty value.
    bool FieldValue(const QString &, const QString &, TVariant &, QString *error) override { return none(error); }
    bool VariableValue(const QString &, TVariant &, QString *error) override { return none(error); }
    bool PropertyValue(const QString &, const QString &, TVariant &, QString *error) override { return none(error); }
    bool AggregateValue(const TKLAggregate &, TVariant &, QString *error) override { return none(error); }

private:
    // Writes the message without testing the pointer, so whoever evaluates against this context
    // has to pass a real string.
    static bool none(QString *error)
    {
        *error = QStringLiteral("keine Daten");
        return false;
    }
};

// Takes centimetres and returns the report's pixel unit. Positions and sizes in this file go
// through it, except the page margins and paper sizes, which are in millimetres.
double cm(double v)
{
    return v * KLReportPixelsPerCm;
}

// Encodes a tiny picture in memory. It is called once while building the report and again when the
// loaded logo is compared, so both calls have to give the same bytes.
QByteArray pngBytes()
{
    QImage image(4, 3, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Without the fill, two calls could encode different
    // pictures and the comparison after loading would fail by chance.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Left and width are in centimetres and the height is fixed at half a centimetre; top keeps its
// default. The new memo is returned so that callers can set further properties in the same
// statement.
TKLMemo *addMemo(TKLBand *band, const QString &name, const QString &text, double left, double width)
{
    auto *memo = band->add<TKLMemo>();
    memo->name = name;
    memo->text = text;
    memo->left = cm(left);
    memo->width = cm(width);
    memo->height = cm(0.5);
    return memo;
}

// A list report as the program builds one: A4 with 10 mm margins, page and
// column header, a group on the client with its footer, bound master data
// with a child band, a summary with a total, a picture, a QR code and a script.
void buildListReport(TKLReport &report)
{
    report.name = QStringLiteral("Liste_1234");
    report.doublePass = true;
    // An expression variable is evaluated, so a plain text needs its own quotes inside the value:
    // 'Umsätze' is a string literal there. The umlaut also tests the encoding of the file.
    report.SetVariable(QStringLiteral("reporttitle"), QStringLiteral("'Umsätze'"), TKLVariableKind::Expression);
    // Without a kind the variable is plain text, so the apostrophe is just a character here.
    // Apostrophe and ampersand must both survive being written as XML.
    report.SetVariable(QStringLiteral("clientname"), QStringLiteral("O'Neil & Co"));
    TKLReportStyle colheader;
    colheader.name = QStringLiteral("colheader");
    colheader.font.size = 9;
    colheader.font.bold = true;
    colheader.fill = QColor(0xF9, 0xF9, 0xF9);
    // A style is found by its name: the two column header memos below carry only the text
    // "colheader", and a style name the report does not know is a fault when a template is loaded.
    colheader.frame.lines = kflAll;
    colheader.frame.width = 0.3;
    colheader.frame.color = QColor(0xDB, 0xDB, 0xDB);
    report.styles.append(colheader);
    TKLDataSetDef data;
    data.name = QStringLiteral("sqlquery");
    // These names are what the expressions below may use. A field that is not listed here, such as
    // "preis", makes the check refuse the report.
    data.fields = {QStringLiteral("client"), QStringLiteral("product"), QStringLiteral("price")};
    report.dataSets.append(data);
    TKLDataSetDef clients;
    clients.name = QStringLiteral("sqlClients");
    clients.kind = TKLDataSetKind::Query;
    // Carriage returns, a tab, angle brackets and an ampersand are in here on purpose. An XML
    // reader turns a raw CR LF into a single LF, so the text comes back unchanged only if the
    // writer encodes such characters.
    clients.sql = QStringLiteral("select name\r\nfrom clients\r\nwhere\tid = :id and name <> 'A&B'");
    clients.parameters.insert(QStringLiteral("id"), QStringLiteral("clientname"));
    report.dataSets.append(clients);
    // The procedure name must match the handler entered for the MasterData band below. The round
    // trip test runs it and expects memPrice to become invisible.
    report.script = QStringLiteral("var IsColumnHeaderTooWide: Boolean = false\n"
                                   "procedure MasterDataOnBeforePrint\n"
                                   "  memPrice.Visible := false\n"
                                   "end\n");

    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    page->SetPaper(KLPaperA4);
    // The script has no procedure of this name, and the check is still expected to accept the
    // report. The entry is there to see that handlers of a page are saved.
    page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));

    TKLBand *header = page->addBand(TKLBandType::PageHeader, QStringLiteral("PageHeader1"));
    header->height = cm(2);
    TKLMemo *title = addMemo(header, QStringLiteral("memTitle"), QStringLiteral("[reporttitle]"), 0, 12);
    title->font.size = 16;
    title->font.bold = true;
    // Title settings that differ from a plain memo, so that the saved file also holds attributes
    // for automatic width, band alignment, stretching and HTML tags.
    title->autoWidth = true;
    title->align = TKLBandAlign::Width;
    title->stretch = TKLStretchMode::ActualHeight;
    title->allowHtmlTags = true;
    auto *logo = header->add<TKLPicture>();
    logo->name = QStringLiteral("imgLogo");
    logo->left = cm(15);
    logo->width = cm(4);
    logo->height = cm(1.5);
    logo->data = pngBytes();
    auto *qr = header->add<TKLQRCode>();
    qr->name = QStringLiteral("qrCode");
    qr->text = QStringLiteral("Seite [Page#] von [TotalPages#]");
    qr->left = cm(12);
    qr->width = qr->height = cm(1.8);

    TKLBand *columns = page->addBand(TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"));
    columns->height = cm(0.6);
    addMemo(columns, QStringLiteral("memLabelProduct"), QStringLiteral("Produkt"), 0, 10)->styleName = QStringLiteral("colheader");
    addMemo(columns, QStringLiteral("memLabelPrice"), QStringLiteral("Preis"), 10, 3)->styleName = QStringLiteral("colheader");

    TKLBand *group = page->addBand(TKLBandType::GroupHeader, QStringLiteral("GroupHeader1"));
    // The field is written in the form <dataset."field">, with the field name in double quotes.
    // Saved as XML, brackets and quotes must be escaped and come back as they were.
    group->condition = QStringLiteral("<sqlquery.\"client\">");
    group->height = cm(0.6);
    addMemo(group, QStringLiteral("memClient"), QStringLiteral("Kunde: [<sqlquery.\"client\">]"), 0, 10)->font.underline = true;

    TKLBand *master = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    master->dataSetName = QStringLiteral("sqlquery");
    master->height = cm(0.5);
    // Child1 is created further down, so at this point the name leads nowhere. Bands are linked by
    // name, which means the report can be checked only when it is completely built.
    master->childName = QStringLiteral("Child1");
    master->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    addMemo(master, QStringLiteral("memProduct"), QStringLiteral("[<sqlquery.\"product\">]"), 0, 10)->wordWrap = false;
    TKLMemo *price = addMemo(master, QStringLiteral("memPrice"), QStringLiteral("[price]"), 10, 3);
    // Replaces the text given to addMemo with the real field expression; later tests search for
    // and exchange this text.
    price->text = QStringLiteral("[<sqlquery.\"price\">]");
    price->hAlign = TKLHAlign::Right;
    price->displayFormat = {TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2n")};
    price->hideZeros = true;
    // The members are condition, font colour and a second colour. The last is an invalid QColor,
    // which is also what a fill becomes when a property is set to KLReportColorNone.
    price->highlight = {QStringLiteral("<sqlquery.\"price\"> < 0"), QColor(Qt::red), QColor()};
    price->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MemoOnBeforePrint"));

    TKLBand *child = page->addBand(TKLBandType::Child, QStringLiteral("Child1"));
    child->height = cm(0.3);
    auto *line = child->add<TKLLine>();
    line->name = QStringLiteral("Line1");
    line->width = cm(19);
    line->frame.color = QColor(0x80, 0x80, 0x80);
    line->frame.style = TKLLineStyle::Dot;

    TKLBand *footer = page->addBand(TKLBandType::GroupFooter, QStringLiteral("GroupFooter1"));
    footer->height = cm(0.6);
    // The second argument of SUM names the band whose rows are added up. It must be an existing
    // band: the broken template with "Band9" is refused for this.
    addMemo(footer, QStringLiteral("memGroupSum"), QStringLiteral("[SUM(<sqlquery.\"price\">, MasterData)]"), 10, 3);

    TKLBand *summary = page->addBand(TKLBandType::ReportSummary, QStringLiteral("ReportSummary1"));
    summary->height = cm(1);
    // Combines a line break inside the text with the three-argument form of SUM. The loaded text
    // is compared with exactly this string, so the CR LF may not shrink to LF.
    TKLMemo *total = addMemo(summary, QStringLiteral("memTotal"),
                             QStringLiteral("Summe:\r\n[SUM(<sqlquery.\"price\">, MasterData, 2)]"), 8, 5);
    total->frame.lines = kflTop | kflBottom;
    total->frame.style = TKLLineStyle::Double;
    auto *box = summary->add<TKLShape>();
    box->name = QStringLiteral("Shape1");
    box->shape = TKLShapeKind::RoundRectangle;
    box->curve = 3;
    box->width = cm(19);
    box->height = cm(1);

    auto *rich = summary->add<TKLRichTextObject>();
    rich->name = QStringLiteral("Rich1");
    rich->top = cm(1);
    rich->width = cm(19);
    rich->height = cm(2);
    // Backslashes, braces, line ends and the escape for an umlaut have to come back character for
    // character. Nothing in this report is called Total, and the check is expected to accept the
    // bracket all the same.
    rich->content = QStringLiteral("{\\rtf1\\ansi Summe: [Total]\\par\r\n\\b fett\\b0 \\'fc}\r\n");

    TKLBand *pageFooter = page->addBand(TKLBandType::PageFooter, QStringLiteral("footer"));
    pageFooter->height = cm(1);
    // The opposite of what an untouched footer would most likely hide: a flag that is switched off
    // has to be written, or it would be lost on loading.
    pageFooter->printOnLastPage = false;
    addMemo(pageFooter, QStringLiteral("lbFooterCenter"), QStringLiteral("[Page#] / [TotalPages#]"), 8, 3)->hAlign =
        TKLHAlign::Center;
}

// Works in two halves. Saving, loading and saving again must give equal bytes, which shows that
// nothing changes on the second pass. A property the writer forgets would be absent from both
// files and go unnoticed, so the second half compares the loaded report with the built one.
TEST(ReportFile, ABuiltReportSavedLoadedAndSavedAgainGivesTheSameBytes)
{
    TKLReport built;
    buildListReport(built);
    QString error;
    // The report must be valid before it is saved, since loading refuses a template with unknown
    // names; a failure further down then points at the file code and not at the report.
    ASSERT_TRUE(KLReportCheck(built, &error)) << error.toStdString();

    kl::test::TestHome home;
    const QString first = home.root() + QStringLiteral("/Liste.klr");
    // A second name keeps the first file as it was, so that both can be read side by side.
    const QString second = home.root() + QStringLiteral("/Liste2.klr");
    ASSERT_TRUE(KLReportSaveToFile(built, first, &error)) << error.toStdString();
    TKLReport loaded;
    ASSERT_TRUE(KLReportLoadFromFile(loaded, first, &error)) << error.toStdString();
    ASSERT_TRUE(KLReportSaveToFile(loaded, second, &error)) << error.toStdString();
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Reading moves the file to its end, so the bytes are kept for the three comparisons that
    // follow.
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, b.readAll());
    // Pins the start of the format: declaration, a bare line feed, then the root with the format
    // number as its first attribute. Templates without that number are refused as foreign.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<klreport format=\"1\""));
    EXPECT_EQ(KLReportToXml(loaded), bytes) << "saving twice in a row is stable as well";

    // What came back is the built report.
    EXPECT_EQ(loaded.name, built.name);
    EXPECT_TRUE(loaded.doublePass);
    EXPECT_EQ(loaded.script, built.script);
    ASSERT_EQ(loaded.variables.size(), 2);
    // The results of the name lookups are used here without a null test, so a variable that got
    // lost ends the test with a crash instead of a message.
    EXPECT_EQ(loaded.FindVariable(QStringLiteral("clientname"))->value, QStringLiteral("O'Neil & Co"));
    EXPECT_EQ(loaded.FindVariable(QStringLiteral("clientname"))->kind, TKLVariableKind::Text);
    EXPECT_EQ(loaded.FindVariable(QStringLiteral("reporttitle"))->kind, TKLVariableKind::Expression);
    ASSERT_EQ(loaded.styles.size(), 1);
    EXPECT_EQ(loaded.styles[0].font, built.styles[0].font);
    EXPECT_EQ(loaded.styles[0].frame, built.styles[0].frame);
    EXPECT_EQ(loaded.styles[0].fill, built.styles[0].fill);
    ASSERT_EQ(loaded.dataSets.size(), 2);
    EXPECT_EQ(loaded.dataSets[0].fields, built.dataSets[0].fields);
    EXPECT_EQ(loaded.dataSets[1].kind, TKLDataSetKind::Query);
    EXPECT_EQ(loaded.dataSets[1].sql, built.dataSets[1].sql) << "line ends and tabs kept";
    EXPECT_EQ(loaded.dataSets[1].parameters, built.dataSets[1].parameters);
    // The cast is unchecked and relies on both reports having a rich text object under this name.
    EXPECT_EQ(static_cast<TKLRichTextObject *>(loaded.FindObject(QStringLiteral("Rich1")))->content,
              static_cast<TKLRichTextObject *>(built.FindObject(QStringLiteral("Rich1")))->content);

    // The loaded script runs: the master data's procedure hides the price.
    TKLReportScriptRunner runner(loaded);
    // Load comes before RunProcedure. The runner works on the loaded report itself, which is why
    // the pointer fetched next shows the change made by the script.
    ASSERT_TRUE(runner.Load(&error)) << error.toStdString();
    TKLReportObject *loadedPrice = loaded.FindObject(QStringLiteral("memPrice"));
    // Visible has to be true beforehand, otherwise the final check would pass even if the
    // procedure did nothing.
    ASSERT_TRUE(loadedPrice->visible);
    NoDataContext none;
    // The procedure name is read from the loaded band instead of being written out, so this covers
    // the saved handler and the saved script together. The procedure reads no data, so a context
    // that refuses every lookup is enough.
    ASSERT_TRUE(runner.RunProcedure(loaded.FindBand(QStringLiteral("MasterData"))->events.value(QStringLiteral("OnBeforePrint")), none, &error))
        << error.toStdString();
    EXPECT_FALSE(loadedPrice->visible);

    TKLPage *page = loaded.FindPage(QStringLiteral("PAGE1"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->paper, KLPaperA4);
    // buildListReport sets no margins, so these 10 mm come from the page's own defaults or from
    // choosing the paper.
    EXPECT_DOUBLE_EQ(page->leftMarginMm, 10);
    EXPECT_DOUBLE_EQ(page->bottomMarginMm, 10);
    EXPECT_EQ(page->events.value(QStringLiteral("OnBeforePrint")), QStringLiteral("Page1OnBeforePrint"));
    // The loop indexes both band lists with the same number, so unequal sizes must stop the test
    // here. Comparing by index also covers the order of the bands.
    ASSERT_EQ(page->bands().size(), built.pages()[0]->bands().size());
    for (size_t i = 0; i < page->bands().size(); ++i) {
        EXPECT_EQ(page->bands()[i]->type(), built.pages()[0]->bands()[i]->type());
        EXPECT_EQ(page->bands()[i]->name, built.pages()[0]->bands()[i]->name);
    }

    TKLBand *master = loaded.FindBand(QStringLiteral("MASTERDATA"));
    ASSERT_TRUE(master);
    // Found in capitals, but the name keeps the spelling from the file.
    EXPECT_EQ(master->name, QStringLiteral("MasterData"));
    EXPECT_EQ(master->type(), TKLBandType::MasterData);
    EXPECT_EQ(master->dataSetName, QStringLiteral("sqlquery"));
    EXPECT_EQ(master->childName, QStringLiteral("Child1"));
    // A centimetre value multiplied by the pixel factor passes through decimal text, so a tiny
    // rounding difference is allowed.
    EXPECT_NEAR(master->height, cm(0.5), 1e-9);
    EXPECT_EQ(loaded.FindBand(QStringLiteral("groupheader1"))->condition, QStringLiteral("<sqlquery.\"client\">"));
    EXPECT_FALSE(loaded.FindBand(QStringLiteral("footer"))->printOnLastPage);

    auto *price = static_cast<TKLMemo *>(loaded.FindObject(QStringLiteral("MEMPRICE")));
    // Confirms the cast above before any memo field is read: a missing object or one of another
    // kind ends the test here.
    ASSERT_TRUE(price && price->type() == TKLObjectType::Memo);
    // Compares pointers: the loader must set the link from the object back to the band it belongs
    // to in the loaded report.
    EXPECT_EQ(price->band, master);
    EXPECT_EQ(price->hAlign, TKLHAlign::Right);
    EXPECT_EQ(price->displayFormat.format, QStringLiteral("%2.2n"));
    EXPECT_EQ(price->displayFormat.kind, TKLDisplayFormatKind::Numeric);
    EXPECT_TRUE(price->hideZeros);
    EXPECT_EQ(price->highlight.fontColor, QColor(Qt::red));
    EXPECT_EQ(price->events.value(QStringLiteral("OnBeforePrint")), QStringLiteral("MemoOnBeforePrint"));
    EXPECT_EQ(static_cast<TKLMemo *>(loaded.FindObject(QStringLiteral("memTotal")))->text,
              QStringLiteral("Summe:\r\n[SUM(<sqlquery.\"price\">, MasterData, 2)]"));
    EXPECT_TRUE(static_cast<TKLMemo *>(loaded.FindObject(QStringLiteral("memTitle")))->font.bold);
    EXPECT_EQ(static_cast<TKLPicture *>(loaded.FindObject(QStringLiteral("imgLogo")))->data, pngBytes());
    EXPECT_EQ(static_cast<TKLQRCode *>(loaded.FindObject(QStringLiteral("qrCode")))->text,
              QStringLiteral("Seite [Page#] von [TotalPages#]"));
    EXPECT_EQ(static_cast<TKLShape *>(loaded.FindObject(QStringLiteral("Shape1")))->shape, TKLShapeKind::RoundRectangle);
    EXPECT_EQ(loaded.FindObject(QStringLiteral("Line1"))->frame.style, TKLLineStyle::Dot);
}

// The target starts with a page and a variable that the template does not have. Both must be gone
// afterwards, and exactly one page must remain, so loading replaces and does not merge.
TEST(ReportFile, LoadingReplacesWhatTheReportHeld)
{
    TKLReport built;
    buildListReport(built);
    TKLReport target;
    target.addPage(QStringLiteral("Alt"));
    target.SetVariable(QStringLiteral("alt"), QStringLiteral("1"));
    QString error;
    // The file name is only text for messages here, as the content comes from memory.
    ASSERT_TRUE(KLReportLoadFromXml(target, KLReportToXml(built), QStringLiteral("Liste.klr"), &error))
        << error.toStdString();
    EXPECT_FALSE(target.FindPage(QStringLiteral("Alt")));
    EXPECT_FALSE(target.FindVariable(QStringLiteral("alt")));
    EXPECT_EQ(target.pages().size(), 1u);
}

TEST(ReportFile, FilesOfOtherProgramsAreRefusedNamingThem)
{
    // Covers a foreign root element, plain text, empty content, our root without a format number,
    // and binary data. All of them get the same message, while a format number that is too new
    // gets its own, as tested further down.
    const char *files[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TfrxReport Version=\"6.9\"><TfrxReportPage Name=\"Page1\"/></TfrxReport>",
        "Das ist keine XML-Datei.",
        "",
        "<klreport><page name=\"Page1\"/></klreport>",   // no format number: not written by us
        "\x89PNG\r\n\x1a\n",
    };
    for (const char *content : files) {
        TKLReport report;
        // The report is filled first, so that the checks at the end of the loop show that a
        // refused file empties it and not merely that it was empty from the start.
        buildListReport(report);
        QString error;
        EXPECT_FALSE(KLReportLoadFromXml(report, QByteArray(content), QStringLiteral("/vorlagen/Rechnung.klr"), &error))
            << content;
        EXPECT_EQ(error, QStringLiteral("Die Datei \"/vorlagen/Rechnung.klr\" ist keine Berichtsvorlage dieses Programms."))
            << content;
        EXPECT_TRUE(report.pages().empty()) << "nothing left to print";
        EXPECT_TRUE(report.variables.isEmpty());
    }
}

TEST(ReportFile, AMissingFileIsNamed)
{
    TKLReport report;
    QString error;
    // Only the quoted path is required in the message; the rest of the wording is left open.
    EXPECT_FALSE(KLReportLoadFromFile(report, QStringLiteral("/gibt/es/nicht.klr"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("\"/gibt/es/nicht.klr\""))) << error.toStdString();
}

// A small valid template; each bad case replaces one marker.
QByteArray templateWith(const QString &bandContent, const QString &extra = QString(),
                        const QString &bandAttributes = QString())
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"   // line 1
                          "<klreport format=\"1\" name=\"t\">\n"            // line 2
                          " <variable name=\"title\" kind=\"text\" value=\"x\"/>\n"
                          " <dataset name=\"sqlquery\" kind=\"bound\">\n"
                          "  <field name=\"client\"/>\n"
                          "  <field name=\"price\"/>\n"
                          " </dataset>\n"
                          "%2"
                          " <page name=\"Page1\">\n"                         // line 8 without extra
                          "  <band type=\"MasterData\" name=\"MasterData\" DataSet=\"sqlquery\"%3>\n"
                          "%1"                                               // line 10
                          "  </band>\n"
                          " </page>\n"
                          "</klreport>\n")
        .arg(bandContent, extra, bandAttributes)
        .toUtf8();
}

TEST(ReportFile, BrokenTemplatesGiveAnErrorNamingFileLineObjectAndExpression)
{
    // Whatever replaces the marker must already be escaped for XML. The errors show the decoded
    // form: &lt;titel&gt; in the template is the variable titel in the message.
    const QString memo = QStringLiteral("   <memo name=\"memPrice\" Text=\"%1\"/>\n");
    const struct Case {
        const char *what;
        QByteArray xml;
        QStringList expected;   // every text must appear in the error
    } cases[] = {
        {"malformed XML", templateWith(QStringLiteral("   <memo name=\"memPrice\">\n")),
         {"\"Liste.klr\"", "Zeile 11", "XML"}},
        {"unclosed root", QByteArray("<?xml version=\"1.0\"?>\n<klreport format=\"1\">\n <page name=\"Page1\">\n"),
         {"\"Liste.klr\"", "Zeile 4", "XML"}},
        {"unknown object type", templateWith(QStringLiteral("   <barcode name=\"bc1\"/>\n")),
         {"\"Liste.klr\"", "Zeile 10", "bc1", "\"barcode\""}},
        {"unknown property", templateWith(QStringLiteral("   <memo name=\"memPrice\" Colour=\"#ff0000\"/>\n")),
         {"Zeile 10", "memPrice", "\"Colour\""}},
        {"value that does not fit", templateWith(QStringLiteral("   <memo name=\"memPrice\" Left=\"links\"/>\n")),
         {"Zeile 10", "memPrice", "links", "Left"}},
        {"unknown band type", templateWith(QString(), QString(), QString()).replace("MasterData\" name", "Masterdaten\" name"),
         {"Zeile 9", "Masterdaten"}},
        {"expression syntax error", templateWith(memo.arg(QStringLiteral("Preis: [1 +]"))),
         {"Zeile 10", "memPrice", "1 +"}},
        {"unknown field", templateWith(memo.arg(QStringLiteral("[&lt;sqlquery.&quot;preis&quot;&gt;]"))),
         {"Zeile 10", "memPrice", "<sqlquery.\"preis\">", "\"preis\""}},
        {"unknown data set", templateWith(memo.arg(QStringLiteral("[&lt;fehlt.&quot;price&quot;&gt;]"))),
         {"Zeile 10", "memPrice", "\"fehlt\""}},
        {"unknown variable", templateWith(memo.arg(QStringLiteral("[&lt;titel&gt;]"))),
         {"Zeile 10", "memPrice", "\"titel\""}},
        {"unknown object in an expression", templateWith(memo.arg(QStringLiteral("[memFehlt.Text]"))),
         {"Zeile 10", "memPrice", "\"memFehlt\""}},
        {"unknown property in an expression", templateWith(memo.arg(QStringLiteral("[MasterData.Farbe]"))),
         {"Zeile 10", "memPrice", "\"Farbe\""}},
        {"unknown band of a total", templateWith(memo.arg(QStringLiteral("[SUM(&lt;sqlquery.&quot;price&quot;&gt;, Band9)]"))),
         {"Zeile 10", "memPrice", "\"Band9\""}},
        {"unknown data set of a band", templateWith(QString(), QString(), QStringLiteral(" Child=\"Child9\"")),
         {"Zeile 9", "MasterData", "Child9"}},
        {"names twice", templateWith(memo.arg(QStringLiteral("a")) + memo.arg(QStringLiteral("b"))),
         {"memPrice", "mehrfach"}},
        {"unknown style", templateWith(QStringLiteral("   <memo name=\"memPrice\" Style=\"fett\"/>\n")),
         {"Zeile 10", "memPrice", "\"fett\""}},
        {"script syntax error",
         templateWith(QString(), QStringLiteral(" <script>procedure P\n  memPrice.Visible = false\nend</script>\n")),
         {"\"Liste.klr\", Zeile 8: Skript, Zeile 2"}},
        {"script target unknown",
         templateWith(QString(), QStringLiteral(" <script>procedure P\n  memFehlt.Visible := false\nend</script>\n")),
         {"Zeile 8: Skript, Prozedur \"P\", Zeile 2", "\"memFehlt\""}},
        {"variable twice", templateWith(QString(), QStringLiteral(" <variable name=\"TITLE\" kind=\"text\" value=\"y\"/>\n")),
         {"Variable \"TITLE\"", "mehrfach"}},
        {"newer format", QByteArray("<?xml version=\"1.0\"?>\n<klreport format=\"2\"/>\n"), {"Zeile 2", "Format 2"}},
    };
    // Each case gets a fresh report and error text, so nothing carries over from the case before.
    for (const Case &c : cases) {
        TKLReport report;
        QString error;
        EXPECT_FALSE(KLReportLoadFromXml(report, c.xml, QStringLiteral("Liste.klr"), &error)) << c.what;
        // The parts are looked for one by one, so neither their order nor the words between them
        // is fixed.
        for (const QString &part : c.expected)
            EXPECT_TRUE(error.contains(part)) << c.what << ": \"" << part.toStdString() << "\" not in "
                                              << error.toStdString();
        // Many of these templates are well-formed XML and fail on a name that cannot be resolved.
        // Even then no half-loaded pages may remain.
        EXPECT_TRUE(report.pages().empty()) << c.what;
    }
    // The same template without the fault loads.
    TKLReport report;
    QString error;
    // Proves that the template itself is valid. Otherwise the cases above could be refused for a
    // reason they all share.
    EXPECT_TRUE(KLReportLoadFromXml(report, templateWith(memo.arg(QStringLiteral("[&lt;sqlquery.&quot;price&quot;&gt;]"))),
                                    QStringLiteral("Liste.klr"), &error))
        << error.toStdString();
}

// The check used on loading also serves reports that were never in a file. It passes first, then a
// single memo text is changed, so the refusal can only come from the unknown field "preis"; no
// line can be named here, only object and expression.
TEST(ReportFile, CheckFindsTheFaultsOfAReportBuiltInCode)
{
    TKLReport report;
    buildListReport(report);
    QString error;
    ASSERT_TRUE(KLReportCheck(report, &error)) << error.toStdString();
    static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memPrice")))->text = QStringLiteral("[<sqlquery.\"preis\">]");
    EXPECT_FALSE(KLReportCheck(report, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("memPrice")) && error.contains(QStringLiteral("preis")))
        << error.toStdString();
}

TEST(ReportTools, MemoTextsAreSetAndSearchedByObjectName)
{
    TKLReport report;
    buildListReport(report);
    // The search cases below depend on this change: "[price]" is found in memPrice only because
    // the original text with the full field expression was replaced here.
    ASSERT_TRUE(ReportSetMemoText(report, QStringLiteral("MEMPRICE"), QStringLiteral("[price]")));
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memPrice")))->text, QStringLiteral("[price]"));
    EXPECT_FALSE(ReportSetMemoText(report, QStringLiteral("memFehlt"), QStringLiteral("x")));
    EXPECT_FALSE(ReportSetMemoText(report, QStringLiteral("Line1"), QStringLiteral("x"))) << "a line has no text";

    // The search ignores case and takes brackets literally. An object that is unknown or has no
    // text gives false, even for the empty text searched in Line1. Texts of QR codes are searched
    // like those of memos.
    const struct {
        const char *object, *text;
        bool contains;
    } cases[] = {
        {"memPrice", "PRICE", true},
        {"memPrice", "[price]", true},
        {"MEMPRICE", "Price", true},
        {"memPrice", "preis", false},
        {"memFehlt", "PRICE", false},
        {"Line1", "", false},
        {"qrCode", "page#", true},
        {"memClient", "kunde: [<SQLQUERY", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportMemoTextContains(report, QString::fromUtf8(c.object), QString::fromUtf8(c.text)), c.contains)
            << c.object << " / " << c.text;
}

TEST(ReportTools, TheReportEngineLanguageFileFollowsTheProgramLanguage)
{
    // Asked before any language is set up, so this must stay ahead of the loop.
    EXPECT_EQ(LoadReportEngineLanguage(), QStringLiteral("frgerman.frc")) << "German is built in";
    // Ids with the same low byte expect the same file: 0x0407 and 0x0807 both end in 07 and give
    // frgerman.frc, 0x0C0A and 0x040A give frspanish.frc. Ids without a file of their own, such as
    // 0x0410 and 0x0413, fall back to frenglish.frc.
    const struct {
        int languageId;
        const char *file;
    } cases[] = {
        {0x0407, "frgerman.frc"},  {0x0807, "frgerman.frc"},  {0x0C0A, "frspanish.frc"}, {0x040A, "frspanish.frc"},
        {0x040C, "frfrench.frc"},  {0x100C, "frfrench.frc"},  {0x0410, "frenglish.frc"}, {0x0409, "frenglish.frc"},
        {0x0413, "frenglish.frc"},
    };
    for (const auto &c : cases) {
        // The object lives for one pass of the loop, so each id is tested with its own language in
        // force.
        ScopedLocalizationRuntime language(std::make_shared<kl::test::FixedLanguage>(c.languageId));
        EXPECT_EQ(LoadReportEngineLanguage(), QString::fromLatin1(c.file)) << std::hex << c.languageId;
    }
}

TEST(ReportProperties, PropertiesAreReadAndSetByNameWithoutRegardToCase)
{
    TKLReport report;
    buildListReport(report);
    TKLReportObject *price = report.FindObject(QStringLiteral("memPrice"));
    // The cases run in order on the same memo, and the checks after the loop depend on the last
    // value written. Colour numbers hold red in the lowest byte, so 0x0000FF is red and 0xFF0000
    // is blue. Values may be read back in another form: HAlign set to 1 reads as "Right", and the
    // colour text "#00ff00" reads as a number.
    const struct {
        const char *property;
        TVariant value;
        TVariant readBack;
    } cases[] = {
        {"Visible", TVariant(false), TVariant(false)},
        {"left", TVariant(12.5), TVariant(12.5)},
        {"Text", TVariant("[<sqlquery.\"price\">] €"), TVariant("[<sqlquery.\"price\">] €")},
        {"Tag", TVariant(7), TVariant(7)},
        {"Color", TVariant(0x0000FF), TVariant(0x0000FF)},            // red as scripts write it
        {"Color", TVariant("#00ff00"), TVariant(0x00FF00)},
        {"Font.Color", TVariant(0xFF0000), TVariant(0xFF0000)},       // blue
        {"Font.Style", TVariant(3), TVariant(3)},
        {"GapX", TVariant(4), TVariant(4.0)},
        {"HAlign", TVariant("Center"), TVariant("Center")},
        {"HAlign", TVariant(1), TVariant("Right")},
        {"Color", TVariant(KLReportColorNone), TVariant(KLReportColorNone)},
        {"OnBeforePrint", TVariant(""), TVariant("")},
    };
    for (const auto &c : cases) {
        QString error;
        ASSERT_TRUE(KLReportSetProperty(*price, QString::fromLatin1(c.property), c.value, &error))
            << c.property << ": " << error.toStdString();
        TVariant value;
        ASSERT_TRUE(KLReportGetProperty(*price, QString::fromLatin1(c.property), value, &error)) << c.property;
        // Compared as text, so a whole number and a floating one with the same value count as
        // equal; the kind of the variant is not tested.
        EXPECT_EQ(value.toString(), c.readBack.toString()) << c.property;
    }
    // Follows from the last Color case: KLReportColorNone turns the fill into an invalid QColor.
    EXPECT_EQ(price->fill, QColor());
    // Font.Style is a sum of flags. The 3 set above gives bold and italic and leaves underline
    // off.
    EXPECT_TRUE(price->font.bold && price->font.italic && !price->font.underline);
    EXPECT_TRUE(price->events.isEmpty()) << "an empty procedure removes the handler";

    // One case each for an unknown property, an unknown word, a text where a number is needed and
    // a number out of range. The third member is a part the message must contain, not the whole
    // message.
    const struct {
        const char *property;
        TVariant value;
        const char *error;
    } bad[] = {
        {"Farbe", TVariant(1), "\"memPrice\" hat keine Eigenschaft \"Farbe\""},
        {"HAlign", TVariant("Mitte"), "memPrice"},
        {"Left", TVariant("links"), "Left"},
        {"Font.Style", TVariant(16), "Font.Style"},
    };
    for (const auto &c : bad) {
        QString error;
        EXPECT_FALSE(KLReportSetProperty(*price, QString::fromLatin1(c.property), c.value, &error)) << c.property;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
    }

    TKLBand *master = report.FindBand(QStringLiteral("MasterData"));
    QString error;
    // Bands have their own pair of functions. The value is set as "tag" and read as "Tag", so case
    // is ignored here too, and Text is refused because a band has none.
    ASSERT_TRUE(KLReportSetBandProperty(*master, QStringLiteral("tag"), TVariant(1), &error));
    TVariant tag;
    ASSERT_TRUE(KLReportGetBandProperty(*master, QStringLiteral("Tag"), tag));
    EXPECT_EQ(tag.toInt(), 1);
    EXPECT_FALSE(KLReportSetBandProperty(*master, QStringLiteral("Text"), TVariant("x"), &error));

    // Page sizes in mm, as the page is turned.
    TKLPage *page = report.FindPage(QStringLiteral("Page1"));
    TVariant width;
    ASSERT_TRUE(KLReportGetPageProperty(*page, QStringLiteral("PaperWidth"), width));
    EXPECT_DOUBLE_EQ(width.toDouble(), 210);
    // Turning A4 swaps what the property reports: 210 mm wide before, 297 mm after.
    ASSERT_TRUE(KLReportSetPageProperty(*page, QStringLiteral("Orientation"), TVariant("Landscape"), &error));
    ASSERT_TRUE(KLReportGetPageProperty(*page, QStringLiteral("paperwidth"), width));
    EXPECT_DOUBLE_EQ(width.toDouble(), 297);
    ASSERT_TRUE(KLReportSetPageProperty(*page, QStringLiteral("PaperSize"), TVariant(KLPaperA5), &error));
    // The page is still in landscape, yet the field holds 148, the upright width of A5. So the
    // field stores the paper upright, and the turning happens when PaperWidth is read as a
    // property.
    EXPECT_DOUBLE_EQ(page->paperWidthMm, 148);
}

} // namespace
