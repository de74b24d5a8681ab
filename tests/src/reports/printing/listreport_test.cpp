// List reports of the trees as a tree builds them: period texts, the built-in
// layout and the templates that replace it, the header block, font size and
// frames, alternate rows, the page-width warning and the business-term
// translation of report pages.
#include "kl_listreport.h"
#include "kl_listreporttemplates.h"
#include "kl_reportdaterange.h"
#include "kl_reporttranslate.h"

#include "../../reports/reportoptionsfixture.h"
#include "kl_businesstermstest.h"
#include "kl_clock.h"
#include "kl_fixedlanguage.h"
#include "kl_reportfile.h"
#include "kl_reportoutput.h"
#include "kl_reporttext.h"
#include "kl_testsupport.h"
#include "../engine/reportpdftools.h"

#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

namespace {

TDateTime d(int year, int month, int day)
{
    return EncodeDate(year, month, day);
}

// Pins what a list report takes from its surroundings: the clock, the notifier that answers its
// questions and the single-user switch. Messages are recorded instead of shown, so a test can
// count them and read their texts.
class ListReport : public kl::test::ReportOptionsFixture {
protected:
    void SetUp() override
    {
        ReportOptionsFixture::SetUp();
        KLSetSingleUser(false);
    }
    void TearDown() override
    {
        // The switch outlives a test, and a failed ASSERT can leave it on in the middle of the
        // header cases, so it is reset here as well as in SetUp.
        KLSetSingleUser(false);
        ReportOptionsFixture::TearDown();
    }

    // The data set's name and its two fields are what the expressions of the columns, such as
    // [sqlquery."gruppe"], refer to, so they have to change together.
    static std::shared_ptr<TKLBoundDataSet> rows(const QList<std::pair<QString, QString>> &values)
    {
        auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"),
                                                     QStringList{QStringLiteral("gruppe"), QStringLiteral("name")});
        for (const auto &[group, name] : values)
            set->AppendRow({TVariant(group), TVariant(name)});
        return set;
    }
    // All rows fall into group "A" and are numbered from "Zeile 1". A row count of 0 still gives a
    // data set, an empty one, which is another case than no data set at all.
    static TKLTreeListReport list(const QString &title, int rowCount = 3)
    {
        TKLTreeListReport l;
        l.options.Initialize();
        l.options.reporttitle = title;
        QList<std::pair<QString, QString>> values;
        for (int i = 1; i <= rowCount; ++i)
            values.append({QStringLiteral("A"), QStringLiteral("Zeile %1").arg(i)});
        l.rows = rows(values);
        // The columns carry no object names, so they are numbered: "memCol1" and "memCol2" for the
        // values, "memLabelCol1" and "memLabelCol2" for the captions. The last flag makes Name the
        // main column, which takes the width that the other leaves.
        l.columns = {{QStringLiteral("Gruppe"), 3, QStringLiteral("[sqlquery.\"gruppe\"]")},
                     {QStringLiteral("Name"), 5, QStringLiteral("[sqlquery.\"name\"]"), TKLHAlign::Left, {}, true}};
        return l;
    }
    // Fourteen columns captioned by single long words: even at their least
    // widths and the least text size they are wider than the 19 cm of a
    // portrait page, so they stand side by side past its edge.
    static QList<TKLTreeReportColumn> unbreakableColumns()
    {
        QList<TKLTreeReportColumn> columns;
        for (int i = 1; i <= 14; ++i)
            columns.append({QStringLiteral("Spaltenüberschrift%1").arg(QChar(u'A' + i)), 3,
                            QStringLiteral("[sqlquery.\"name\"]")});
        return columns;
    }
    bool prepare(TKLReportEngine &engine, const TKLTreeListReport &l)
    {
        QString error;
        // EXPECT and not ASSERT, since an ASSERT can only stand in a function without a return
        // value. The callers wrap the call in ASSERT_TRUE instead and stop there when no page came
        // out.
        EXPECT_TRUE(KLBuildTreeListReport(engine, l, &error)) << error.toStdString();
        EXPECT_TRUE(engine.Prepare(&error)) << error.toStdString();
        return !engine.Prepared().pages.isEmpty();
    }
    static QList<const TKLPreparedItem *> itemsOf(const TKLPreparedReport &prepared, const QString &objectName)
    {
        // The pointers lead into the pages of the given report, so they are good only until the
        // engine prepares again; tests that prepare more than once collect them anew.
        QList<const TKLPreparedItem *> found;
        for (const TKLPreparedPage &page : prepared.pages)
            for (const TKLPreparedItem &item : page.items)
                if (KLReportSameName(item.objectName, objectName))
                    found.append(&item);
        return found;
    }
    // A template of our format in the folder.
    static void writeTemplate(const QString &folder, const QString &name, const std::function<void(TKLReport &)> &fill)
    {
        TKLReport t;
        TKLPage *page = t.addPage(QStringLiteral("Page1"));
        page->SetPaper(KLPaperA4);
        // The caller's additions come after the page is there and before the file is written, so
        // they can add styles, variables or a script to the template.
        fill(t);
        QString error;
        // A test may name a folder that nothing has made yet, and saving needs it to exist.
        QDir().mkpath(folder);
        ASSERT_TRUE(KLReportSaveToFile(t, folder + u'/' + name, &error)) << error.toStdString();
    }

    // Holds the time at 14 March 2024, 9:30, which is why a printed date can be compared with the
    // fixed text "14.03.2024".
    ScopedClock clock{std::make_shared<FixedClock>(
        QDateTime(QDate(2024, 3, 14), QTime(9, 30), QTimeZone::systemTimeZone()))};
    // Must stand before scopedNotifier, which is initialised from it: members are built in the
    // order of their declaration. The test keeps its own share to set answers and read messages.
    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

// ---- period texts

struct RangeCase {
    const char *why;
    TKLFRDateRangeDisplayMode mode;
    // A value of 0 leaves that side of the period open.
    TDateTime start, end;
    // forFile asks for the form without dots and blanks, as in "01032024-31032024"; emptyWhenOpen
    // turns the words for a fully open period into an empty text.
    bool forFile, emptyWhenOpen;
    const char *expected;
};

TEST_F(ListReport, PeriodTextsFollowTheDisplayMode)
{
    // The calendar week goes by its ISO year: 30 December 2024 is a Monday whose Thursday is 2
    // January 2025, so the week is the first of 2025 although it begins in 2024. For file names a
    // period open on both sides gives an empty text even when emptyWhenOpen is false.
    const RangeCase cases[] = {
        {"month", drdmStandard, d(2024, 3, 1), d(2024, 3, 31), false, false, "01.03.2024 - 31.03.2024"},
        {"month for file names", drdmStandard, d(2024, 3, 1), d(2024, 3, 31), true, false, "01032024-31032024"},
        {"end a hundred years ahead is open", drdmStandard, d(2024, 3, 1), d(2124, 12, 31), false, false, "ab 01.03.2024"},
        {"open start", drdmStandard, 0, d(2024, 3, 31), false, false, "bis 31.03.2024"},
        {"both open", drdmStandard, 0, 0, false, false, "keine Einschränkung"},
        {"both open for file names", drdmStandard, 0, 0, true, false, ""},
        {"both open, empty wanted", drdmStandard, 0, 0, false, true, ""},
        {"one day", drdmStandard, d(2024, 3, 1), d(2024, 3, 1), false, false, "01.03.2024"},
        {"month and year", drdmMonthYear, d(2024, 3, 1), d(2024, 3, 31), false, false, "März 2024"},
        {"year", drdmYear, d(2024, 1, 1), d(2024, 12, 31), false, false, "2024"},
        {"day of week", drdmDayOfWeek, d(2024, 3, 14), 0, false, false, "ab Donnerstag, 14. März 2024"},
        {"calendar week", drdmCalenderWeek, d(2024, 3, 4), d(2024, 3, 10), false, false, "KW 10 / 2024"},
        {"week across the new year takes its ISO year", drdmCalenderWeek, d(2024, 12, 30), d(2025, 1, 5), false, false,
         "KW 1 / 2025"},
    };
    for (const RangeCase &c : cases)
        EXPECT_EQ(GetDateRangeDisplayText(c.forFile, c.mode, c.emptyWhenOpen, c.start, c.end), QString::fromUtf8(c.expected))
            << c.why;
}

// ---- built-in layout and templates

TEST_F(ListReport, WithoutTemplateTheBuiltInLayoutPrintsTitleDateAndPages)
{
    // A list without a template name uses "KLBASE.klr" when the folder has it, so it has to be
    // gone for the built-in layout to appear. The band "klreport" tells that layout from one
    // loaded from a template.
    QFile::remove(reportFolder() + QStringLiteral("/KLBASE.klr"));
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, list(QStringLiteral("Zeiten"))));
    ASSERT_NE(report.FindBand(QStringLiteral("klreport")), nullptr);

    const QString pdf = home.root() + QStringLiteral("/zeiten.pdf");
    TKLPdfExport options;
    options.fileName = pdf;
    QString error;
    ASSERT_TRUE(KLReportExportPdf(engine.Prepared(), options, &error)) << error.toStdString();
    // Read back from the PDF rather than from the prepared items, so the date and the page number
    // are checked as they stand on paper; three rows fit one page, hence "1 / 1".
    const QString text = kl::report::test::pdfPageText(pdf, 1, false);
    EXPECT_TRUE(text.contains(QStringLiteral("Zeiten"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Druckdatum: 14.03.2024"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 / 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zeile 3"))) << text.toStdString();

    const TKLReportStyle *colheader = report.FindStyle(QStringLiteral("colheader"));
    ASSERT_NE(colheader, nullptr);
    EXPECT_EQ(colheader->font.size, 9);
    EXPECT_TRUE(colheader->font.bold);
    EXPECT_EQ(colheader->fill, QColor(0xF9, 0xF9, 0xF9));
    EXPECT_EQ(colheader->frame.color, QColor(0xDB, 0xDB, 0xDB));
    EXPECT_EQ(colheader->frame.width, 0.3);
    EXPECT_EQ(colheader->frame.lines, int(kflAll));
    // The outer header cells leave out the line on their inner side: the left one has no right
    // line, the right one no left line.
    EXPECT_EQ(report.FindStyle(QStringLiteral("colheaderleft"))->frame.lines, kflLeft | kflTop | kflBottom);
    EXPECT_EQ(report.FindStyle(QStringLiteral("colheaderright"))->frame.lines, kflRight | kflTop | kflBottom);
    for (const char *name : {"groupheader", "mastergroupheader", "subgroupheader"})
        EXPECT_NE(report.FindStyle(QLatin1String(name)), nullptr) << name;
}

TEST_F(ListReport, ATitleWithAnApostrophePrintsUnchanged)
{
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, list(QStringLiteral("O'Neil"))));
    // KLReportFindText gives a number below 0 when the text is not found. The pair asks that the
    // title prints with its single apostrophe and that the doubled one, as a Pascal string writes
    // it, is nowhere.
    EXPECT_GE(KLReportFindText(engine.Prepared(), QStringLiteral("O'Neil")), 0);
    EXPECT_LT(KLReportFindText(engine.Prepared(), QStringLiteral("O''Neil")), 0);
}

TEST_F(ListReport, ATemplatesOwnStyleIsKeptAndTheReportFolderWinsOverTheProgramFolder)
{
    // The report folder is elsewhere; the program's "Reports" has a copy of the same name.
    const QString folder = home.root() + QStringLiteral("/berichte");
    KLSysConfiguration()->ReportPathNotFound = false;
    KLSysConfiguration()->ReportPath = folder;
    // Both folders get a "Liste.klr", told apart by the variable "Herkunft". The style's 12 points
    // differ from the built-in layout's 9, so the size shows whether the template's own style was
    // kept.
    writeTemplate(folder, QStringLiteral("Liste.klr"), [](TKLReport &t) {
        TKLReportStyle style;
        style.name = QStringLiteral("colheader");
        style.font.size = 12;
        style.fill = QColor(0x10, 0x20, 0x30);
        t.styles.append(style);
        t.SetVariable(QStringLiteral("Herkunft"), QStringLiteral("Berichtsordner"));
    });
    writeTemplate(reportFolder(), QStringLiteral("Liste.klr"),
                  [](TKLReport &t) { t.SetVariable(QStringLiteral("Herkunft"), QStringLiteral("Programm")); });

    TKLTreeListReport l = list(QStringLiteral("Zeiten"));
    // The extension does not count: "Liste.pdf" finds the template "Liste.klr".
    l.options.templatename = QStringLiteral("Liste.pdf");
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, l));
    EXPECT_EQ(report.FindVariable(QStringLiteral("Herkunft"))->value, QStringLiteral("Berichtsordner"));
    EXPECT_EQ(report.FindStyle(QStringLiteral("colheader"))->font.size, 12);
    // The template brings "colheader" alone, and its missing companions are not filled in from the
    // built-in layout.
    EXPECT_EQ(report.FindStyle(QStringLiteral("colheaderleft")), nullptr);
    EXPECT_EQ(report.FindBand(QStringLiteral("klreport")), nullptr);

    // Gone from the report folder: the program's copy serves.
    QFile::remove(folder + QStringLiteral("/Liste.klr"));
    EXPECT_EQ(KLListReportTemplatePath(QStringLiteral("Liste")), reportFolder() + QStringLiteral("/Liste.klr"));
}

TEST_F(ListReport, ATemplateNotOursIsAnErrorNamingTheFile)
{
    const QString file = reportFolder() + QStringLiteral("/Fremd.klr");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Well-formed XML, but with a root element of another format, so the refusal has to come from
    // the content and not from broken markup. Closing the file first puts the bytes on disk before
    // the report reads it.
    f.write("<?xml version=\"1.0\"?><TfrxReport Version=\"6\"/>");
    f.close();
    TKLReport report;
    TKLTreeReportArgs args;
    args.templateName = QStringLiteral("Fremd");
    QString error;
    EXPECT_FALSE(CreateTreeReportEx(report, args, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Fremd.klr"))) << error.toStdString();
}

TEST_F(ListReport, TheShippedTemplatesCarryTheListStylesAndPrintFramedRows)
{
    // The templates are saved under their shipped names into the report folder, from which the
    // list further down then loads the default one, so the test covers the way from building over
    // saving to loading.
    for (int design : {0, 1}) {
        TKLReport shipped;
        KLBuildShippedListTemplate(shipped, design);
        QString error;
        const QString file = reportFolder() + u'/' + KLShippedListTemplateName(design);
        ASSERT_TRUE(KLReportSaveToFile(shipped, file, &error)) << error.toStdString();
        for (const char *style :
             {"colheader", "colheaderleft", "colheaderright", "coldata", "alternaterowcolor", "reportheader", "reportsum"})
            EXPECT_NE(shipped.FindStyle(QLatin1String(style)), nullptr) << design << style;
        // This variable asks for the closed side lines that the end of the test looks for in the
        // prepared rows.
        EXPECT_EQ(shipped.FindVariable(QStringLiteral("CompleteFrames"))->value, QStringLiteral("1"));
        EXPECT_NE(shipped.FindObject(QStringLiteral("imgLogo")), nullptr);
    }
    EXPECT_TRUE(QFileInfo::exists(reportFolder() + QStringLiteral("/KLBASE_DESIGN_1.klr")));

    // The ampersand and the umlaut have to come out unchanged in the printed page.
    KLSysConfiguration()->company_name = QStringLiteral("Muster & Söhne");
    TKLTreeListReport l = list(QStringLiteral("Zeiten"));
    l.options.templatename = QString();   // the default: "KLBASE.klr"
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, l));
    EXPECT_EQ(report.name.left(10), QStringLiteral("frxReport_"));
    EXPECT_FALSE(report.FindObject(QStringLiteral("imgLogo"))->visible);   // no logo file set
    EXPECT_GE(KLReportFindText(engine.Prepared(), QStringLiteral("Zeiten")), 0);
    EXPECT_GE(KLReportFindText(engine.Prepared(), QStringLiteral("Muster & Söhne")), 0);
    // Complete frames: the first cell opens the row, the last one closes it.
    const auto first = itemsOf(engine.Prepared(), QStringLiteral("memCol1"));
    const auto last = itemsOf(engine.Prepared(), QStringLiteral("memCol2"));
    ASSERT_EQ(first.size(), 3);
    // Two cells to a row leave no middle one: the first has no right line and the last no left
    // line, and together they form one box.
    EXPECT_EQ(first.first()->frame.lines, kflLeft | kflTop | kflBottom);
    EXPECT_EQ(last.first()->frame.lines, kflRight | kflTop | kflBottom);
}

TEST_F(ListReport, UnderEnglishAnA4PageOffersLetter)
{
    // questions is the number of messages expected and answers what the notifier replies to them;
    // under the language 0x0407 nothing is asked and the page keeps A4.
    struct {
        int language;
        QList<int> answers;
        int questions;
        int paper;
    } const cases[] = {
        {0x0407, {}, 0, KLPaperA4},
        {0x0409, {mrYes}, 1, KLPaperLetter},
        {0x0409, {mrNo}, 1, KLPaperA4},
    };
    for (const auto &c : cases) {
        ScopedLocalizationRuntime language(std::make_shared<kl::test::FixedLanguage>(c.language));
        // One notifier serves all passes of the loop, so the messages of the pass before have to
        // go before the count is compared.
        notifier->messages.clear();
        notifier->answers = c.answers;
        TKLReport report;
        ASSERT_TRUE(CreateTreeReportEx(report, TKLTreeReportArgs{}));
        ASSERT_EQ(notifier->messages.size(), c.questions) << c.language;
        if (c.questions) {
            EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Papierformat wählen"));
            EXPECT_EQ(notifier->messages.first().dontAskAgainKey, QStringLiteral("{AA3DC45E-2A7D-4EE7-9ED0-B983631416BA}"));
        }
        EXPECT_EQ(ReportFindPage1(report)->paper, c.paper) << c.language;
    }
}

// ---- header block

struct HeaderCase {
    const char *why;
    TKLReportHeaderValues values;
    bool singleUser;
    // False means that the child band must be absent; the label width is then not looked at.
    bool block;
    double labelWidthCm;
};

TEST_F(ListReport, TheHeaderBlockShowsTheLinesThatPrint)
{
    // The employee's line widens the label column from 2.0 to 2.5 cm, and the column is back at
    // 2.0 when single-user mode drops that line. A project number on its own makes no block.
    const HeaderCase cases[] = {
        {"client alone", {.client = QStringLiteral("Müller GmbH")}, false, true, 2.0},
        {"client and employee", {.client = QStringLiteral("Müller GmbH"), .employee = QStringLiteral("Max Muster")}, false, true, 2.5},
        {"single user: no employee line", {.client = QStringLiteral("Müller GmbH"), .employee = QStringLiteral("Max Muster")}, true, true, 2.0},
        {"project number alone", {.projectNumber = QStringLiteral("P-17")}, false, false, 0},
    };
    for (const HeaderCase &c : cases) {
        KLSetSingleUser(c.singleUser);
        TKLReport report;
        TKLTreeReportArgs args;
        args.showHeader = true;
        args.header = c.values;
        ASSERT_TRUE(CreateTreeReportEx(report, args)) << c.why;
        TKLBand *band = report.FindBand(QStringLiteral("ChildReportHeader"));
        ASSERT_EQ(band != nullptr, c.block) << c.why;
        if (!band)
            continue;
        // The block hangs on the built-in layout's band as its child, by name; without this link
        // the band would be in the report but not follow that one in print.
        EXPECT_EQ(report.FindBand(QStringLiteral("klreport"))->childName, QStringLiteral("ChildReportHeader"));
        EXPECT_TRUE(band->visible) << c.why;
        const auto *label = static_cast<TKLMemo *>(report.FindObject(QStringLiteral("lblReportHeaderClient")));
        ASSERT_NE(label, nullptr) << c.why;
        EXPECT_EQ(label->text, QStringLiteral("Kunde:")) << c.why;
        EXPECT_NEAR(label->width / KLReportCm, c.labelWidthCm, 1e-9) << c.why;
        EXPECT_EQ(report.FindObject(QStringLiteral("memReportHeaderUser")) != nullptr,
                  !c.singleUser && !c.values.employee.isEmpty())
            << c.why;
    }
}

// "Projekt:" in its bold 11 pt is wider than the label column's 2 cm: the
// column takes the label's width, so the colon does not break to a line of
// its own, and the value follows right of it.
TEST_F(ListReport, TheHeaderLabelColumnIsAsWideAsItsWidestLabel)
{
    TKLReport report;
    TKLTreeReportArgs args;
    args.showHeader = true;
    args.header.client = QStringLiteral("C");
    args.header.project = QStringLiteral("P");
    ASSERT_TRUE(CreateTreeReportEx(report, args));
    const auto *label = static_cast<TKLMemo *>(report.FindObject(QStringLiteral("lblReportHeaderProject")));
    const auto *value = static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memReportHeaderProject")));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label->text, QStringLiteral("Projekt:"));
    // A width of 0 without wrapping measures the label in one line; its gaps are passed along
    // because the text has to fit between them.
    const double needed = KLReportTextSize(label->text, label->font, 0, false, false, label->gapX, label->gapY).width();
    EXPECT_GE(label->width, needed);
    EXPECT_GE(value->left, label->left + needed - 1);
    // both labels of the block share the column
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("lblReportHeaderClient")))->width, label->width);
}

TEST_F(ListReport, SignatureIniLabelAndQrCodeOfTheHeaderBlock)
{
    TKLReport report;
    TKLTreeReportArgs args;
    args.showHeader = true;
    args.header.client = QStringLiteral("Müller GmbH");
    args.header.signature = true;
    // A QR text of "0" counts as none, so no code object appears; the second build with "4711"
    // gets one at the right.
    args.header.qrText = QStringLiteral("0");
    // Has to be written before the report is built, which is when the label is read; it replaces
    // "Kunde:" by "Mandant:".
    KLWriteProgramIni(QStringLiteral("ReportOptions"), QStringLiteral("ReportHeader_Client"), QStringLiteral("Mandant:"));
    ASSERT_TRUE(CreateTreeReportEx(report, args));
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("lblReportHeaderClient")))->text,
              QStringLiteral("Mandant:"));
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("lblReportHeaderSignature")))->text,
              QStringLiteral("Unterschrift:"));
    EXPECT_EQ(static_cast<TKLMemo *>(report.FindObject(QStringLiteral("memReportHeaderSignature")))->text,
              QString(32, u'_'));
    EXPECT_EQ(report.FindObject(QStringLiteral("qrReportHeader")), nullptr);

    args.header.qrText = QStringLiteral("4711");
    // Built again into the same report object; the arguments of the second call decide what it
    // holds.
    ASSERT_TRUE(CreateTreeReportEx(report, args));
    const TKLReportObject *qr = report.FindObject(QStringLiteral("qrReportHeader"));
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->align, TKLBandAlign::Right);
    EXPECT_EQ(static_cast<const TKLQRCode *>(qr)->text, QStringLiteral("4711"));
}

// ---- font size and frames

TEST_F(ListReport, SmallFontShrinksTextsAndTheirBand)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *band = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
    auto *memo = band->add<TKLMemo>();
    memo->name = QStringLiteral("memText");
    memo->width = 5 * KLReportCm;
    memo->height = 0.55 * KLReportCm;
    memo->font.size = 8;
    // The small size multiplies by 0.7: 5 cm become 3.5 and 0.55 become 0.385. The font goes to 6
    // points, not to the 5.6 that the factor would give, and the band ends up 0.2 cm higher than
    // its text, at 0.585.
    ReportSetBandFrames(report, rpfsSmall, 1);
    EXPECT_NEAR(memo->width / KLReportCm, 3.5, 1e-9);
    EXPECT_NEAR(memo->height / KLReportCm, 0.385, 1e-9);
    EXPECT_EQ(memo->font.size, 6);
    EXPECT_NEAR(band->height / KLReportCm, 0.585, 1e-9);
}

// The two lists run in parallel: the line set at an index belongs to the cell of the same index.
struct FrameCase {
    const char *why;
    QStringList cells;              // framed texts (top and bottom lines) of one band
    QList<int> expectedLines;       // side lines after the frames
};

TEST_F(ListReport, CompleteFramesCloseTheCellsOfABand)
{
    const FrameCase cases[] = {
        {"one cell gets a box", {QStringLiteral("memA")}, {kflAll}},
        {"three cells: left, none, right", {QStringLiteral("memA"), QStringLiteral("memB"), QStringLiteral("memC")},
         {kflLeft | kflTop | kflBottom, kflTop | kflBottom, kflRight | kflTop | kflBottom}},
        {"a background: the last cell gets no right line",
         {QStringLiteral("memBackground"), QStringLiteral("memA"), QStringLiteral("memB")},
         {kflTop | kflBottom, kflLeft | kflTop | kflBottom, kflTop | kflBottom}},
    };
    for (const FrameCase &c : cases) {
        TKLReport report;
        report.SetVariable(QStringLiteral("CompleteFrames"), QStringLiteral("1"));
        TKLBand *band = report.addPage(QStringLiteral("Page1"))->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        // No cell is given a position, so the order in which they are added decides which is first
        // and which is last.
        for (const QString &name : c.cells) {
            auto *memo = band->add<TKLMemo>();
            memo->name = name;
            // Top and bottom lines make the text count as a cell of the frame; its width starts at
            // 1 so that the change to 0.5 shows.
            memo->frame.lines = kflTop | kflBottom;
            memo->frame.width = 1;
        }
        ReportSetBandFrames(report, rpfsNormal, 1);
        for (int i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(band->objects()[i]->frame.lines, c.expectedLines[i]) << c.why << " " << i;
            if (!c.cells[i].contains(QStringLiteral("Background"))) {
                EXPECT_EQ(band->objects()[i]->frame.width, 0.5) << c.why;
            }
        }
    }
}

struct AlternateCase {
    const char *why;
    QList<std::pair<QString, QString>> rows;
    QStringList fills;   // "w" white, "g" the alternate grey
};

TEST_F(ListReport, GroupedRowsAlternateFromWhiteInEachGroup)
{
    // Only the second case shows the restart: after three rows a count running on would give b1
    // the grey, while after four it would be white either way.
    const AlternateCase cases[] = {
        {"four and two", {{"A", "a1"}, {"A", "a2"}, {"A", "a3"}, {"A", "a4"}, {"B", "b1"}, {"B", "b2"}},
         {"w", "g", "w", "g", "w", "g"}},
        {"three and two: the second group starts white again", {{"A", "a1"}, {"A", "a2"}, {"A", "a3"}, {"B", "b1"}, {"B", "b2"}},
         {"w", "g", "w", "w", "g"}},
    };
    for (const AlternateCase &c : cases) {
        TKLTreeListReport l = list(QStringLiteral("Zeiten"));
        l.rows = rows(c.rows);
        l.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
        l.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l));
        QStringList fills;
        // An unexpected colour is entered by its code, so a failure shows which one was printed.
        for (const TKLPreparedItem *item : itemsOf(engine.Prepared(), QStringLiteral("memCol2")))
            fills.append(item->fill == QColor(Qt::white) ? QStringLiteral("w")
                         : item->fill == QColor(0xF4, 0xF4, 0xF4) ? QStringLiteral("g")
                                                                  : item->fill.name());
        EXPECT_EQ(fills, c.fills) << c.why;
        QStringList groups;
        for (const TKLPreparedItem *item : itemsOf(engine.Prepared(), QStringLiteral("memGroup")))
            groups.append(item->text);
        EXPECT_EQ(groups, (QStringList{QStringLiteral("A"), QStringLiteral("B")})) << c.why;
    }
}

// ---- amount columns

struct AmountCase {
    const char *why;
    bool grouped;
    // False hides the subtotals while the grouping and the total stay.
    bool groupFooterVisible;
    QStringList expectedLines;      // each: words that stand on one line of the page, in order
    QStringList absent;
};

TEST_F(ListReport, AmountColumnsPrintGroupSubtotalsAndTheTotalUnderTheirColumn)
{
    const AmountCase cases[] = {
        {"grouped: a subtotal after each group, the total at the end", true, true,
         {QStringLiteral("A Beratung 10,50 2"), QStringLiteral("Zwischensumme 1210,75"), QStringLiteral("B Porto 3,00 1"),
          QStringLiteral("Zwischensumme 3,00"), QStringLiteral("Endsumme 1213,75")},
         {}},
        {"not grouped: only the total", false, true, {QStringLiteral("Endsumme 1213,75")},
         {QStringLiteral("Zwischensumme")}},
        {"group footer switched off: only the total", true, false,
         {QStringLiteral("A Entwicklung 1200,25 3"), QStringLiteral("B Porto 3,00 1"), QStringLiteral("Endsumme 1213,75")},
         {QStringLiteral("Zwischensumme")}},
    };
    for (const AmountCase &c : cases) {
        TKLTreeListReport l = list(QStringLiteral("Umsätze"));
        // 10.50 and 1200.25 make the subtotal 1210,75 of group A, and with Porto's 3 the total is
        // 1213,75. The hours column has no sum, so no figure may stand beneath it.
        auto set = std::make_shared<TKLBoundDataSet>(
            QStringLiteral("sqlquery"), QStringList{QStringLiteral("gruppe"), QStringLiteral("name"),
                                                    QStringLiteral("betrag"), QStringLiteral("stunden")});
        set->AppendRow({TVariant(QStringLiteral("A")), TVariant(QStringLiteral("Beratung")),
                        TVariant::fromCurrency(10.5), TVariant(2)});
        set->AppendRow({TVariant(QStringLiteral("A")), TVariant(QStringLiteral("Entwicklung")),
                        TVariant::fromCurrency(1200.25), TVariant(3)});
        set->AppendRow({TVariant(QStringLiteral("B")), TVariant(QStringLiteral("Porto")),
                        TVariant::fromCurrency(3), TVariant(1)});
        l.rows = set;
        TKLTreeReportColumn amount{QStringLiteral("Betrag"), 3, QStringLiteral("[sqlquery.\"betrag\"]"),
                                   TKLHAlign::Right, QStringLiteral("%2.2f")};
        // The part behind "mem" goes into the names of the sums, giving "memZwischensummeTotal"
        // and "memEndsummeTotal".
        amount.name = QStringLiteral("memTotal");
        amount.sumExpression = QStringLiteral("<sqlquery.\"betrag\">");
        l.columns.append(amount);
        // A column behind the amount, 2 cm wide, leaves room at the right that the filler of the
        // footer has to cover.
        l.columns.append({QStringLiteral("Std."), 2, QStringLiteral("[sqlquery.\"stunden\"]"), TKLHAlign::Right});
        if (c.grouped) {
            l.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
            l.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
        }
        l.groupFooterVisible = c.groupFooterVisible;
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l)) << c.why;

        const QString pdf = home.root() + QStringLiteral("/umsatz.pdf");
        TKLPdfExport options;
        options.fileName = pdf;
        QString error;
        ASSERT_TRUE(KLReportExportPdf(engine.Prepared(), options, &error)) << error.toStdString();
        // The lines of the page are squeezed to single blanks, so a row reads as its cells in
        // order, such as "A Beratung 10,50 2", however wide the gaps between the columns are.
        const QStringList lines = kl::report::test::pdfPageText(pdf, 1, true).split(u'\n');
        QStringList simplified;
        for (const QString &line : lines)
            if (!line.trimmed().isEmpty())
                simplified.append(line.simplified());
        // The search only goes forward, so the expected lines must stand in this order, with
        // others allowed in between. It does not step past a match: the same line expected twice
        // in a row would be found in one place.
        int at = 0;
        for (const QString &expected : c.expectedLines) {
            while (at < simplified.size() && simplified[at] != expected)
                ++at;
            EXPECT_LT(at, simplified.size()) << c.why << ": " << expected.toStdString() << " in\n"
                                             << simplified.join(u'\n').toStdString();
        }
        for (const QString &word : c.absent)
            EXPECT_FALSE(simplified.join(u'\n').contains(word)) << c.why;

        // The sums stand exactly under the amount column; the filler takes
        // the rest of the band right of the total.
        const TKLPreparedItem *data = itemsOf(engine.Prepared(), QStringLiteral("memTotal")).value(0);
        ASSERT_NE(data, nullptr);
        const QList<const TKLPreparedItem *> totals = itemsOf(engine.Prepared(), QStringLiteral("memEndsummeTotal"));
        ASSERT_EQ(totals.size(), 1) << c.why;
        EXPECT_NEAR(totals[0]->rect.left(), data->rect.left(), 0.01) << c.why;
        EXPECT_NEAR(totals[0]->rect.width(), data->rect.width(), 0.01) << c.why;
        const QList<const TKLPreparedItem *> subtotals =
            itemsOf(engine.Prepared(), QStringLiteral("memZwischensummeTotal"));
        // Two groups give two subtotals; a list without groups or with its group footer switched
        // off must have none.
        EXPECT_EQ(subtotals.size(), c.grouped && c.groupFooterVisible ? 2 : 0) << c.why;
        for (const TKLPreparedItem *subtotal : subtotals)
            EXPECT_NEAR(subtotal->rect.left(), data->rect.left(), 0.01) << c.why;
        const TKLPreparedItem *filler = itemsOf(engine.Prepared(), QStringLiteral("memFooterFiller")).value(0);
        ASSERT_NE(filler, nullptr) << c.why;
        EXPECT_NEAR(filler->rect.left(), data->rect.right(), 0.01) << c.why;
        EXPECT_NEAR(filler->rect.width(), 2 * KLReportCm, 0.01) << c.why;
    }
}

struct FillerCase {
    const char *why;
    double totalLeftCm, totalWidthCm, fillerLeftCm;
    double expectedLeftCm;
    bool visible;
};

TEST_F(ListReport, TheFooterFillerFollowsTheLastTotalAndHidesAtTheEdges)
{
    // The filler goes to the right edge of the total unless it already stands further right: 10 +
    // 3 = 13, but 2 + 3 = 5 leaves it at 12. At 18 + 3 = 21 it reaches the width of A4 and hides,
    // as it does when it would begin within a hair of the left edge.
    const FillerCase cases[] = {
        {"moves behind the total", 10, 3, 0, 13, true},
        {"a total left of the filler leaves it", 2, 3, 12, 12, true},
        {"at the paper's right edge it hides", 18, 3, 0, 21, false},
        {"a total of no width at the left edge hides it", 0, 0.001, 0, 0.001, false},
    };
    for (const FillerCase &c : cases) {
        TKLReport report;
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        // The right edge at which the filler hides comes from this paper, 21 cm wide.
        page->SetPaper(KLPaperA4);
        TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        TKLBand *summary = ReportGetOrCreateSummary(*page, 0.6);
        // Asking again gives the band that is already there rather than a second summary.
        EXPECT_EQ(ReportGetOrCreateSummary(*page, 0.6), summary);
        auto *header = data->add<TKLMemo>();
        // Named like a column's value text; the footers find it by this name and take over its
        // left edge, width and gap.
        header->name = QStringLiteral("memBetrag");
        header->left = c.totalLeftCm * KLReportCm;
        header->width = c.totalWidthCm * KLReportCm;
        // A value set on this text alone, so that finding 7 in the total shows it was copied.
        header->gapX = 7;
        auto *total = summary->add<TKLMemo>();
        total->name = QStringLiteral("memEndsummeBetrag");
        auto *filler = summary->add<TKLMemo>();
        filler->name = QStringLiteral("memFooterFiller");
        filler->left = c.fillerLeftCm * KLReportCm;
        TKLColumnAlignFooters footers;
        footers.reportFooter = footers.footerFiller = true;
        footers.columns = {{QStringLiteral("memBetrag"), {}, {}, QStringLiteral("memEndsummeBetrag")}};
        AlignFooterColumnsToHeaderColumns(report, footers);
        EXPECT_DOUBLE_EQ(total->left, header->left) << c.why;
        EXPECT_DOUBLE_EQ(total->width, header->width) << c.why;
        EXPECT_EQ(total->gapX, 7) << c.why;
        EXPECT_NEAR(filler->left / KLReportCm, c.expectedLeftCm, 1e-6) << c.why;
        EXPECT_EQ(filler->visible, c.visible) << c.why;
    }
}

// existingBand puts a band of the same name on the page beforehand, as a template would;
// expectedKind is compared only when a data set is expected.
struct MasterDataCase {
    const char *why;
    bool existingBand;
    bool withRows;
    const char *sql;
    const char *expectedDataSet;
    TKLDataSetKind expectedKind;
};

TEST_F(ListReport, TheMasterDataBandTakesTheRowsOrAQuery)
{
    // Rows come first, then the SQL text, then nothing. Rows keep the name they carry, "sqlquery",
    // and the name "qryUsers" passed along is used for a query alone.
    const MasterDataCase cases[] = {
        {"rows: bound under their own name", false, true, "", "sqlquery", TKLDataSetKind::Bound},
        {"rows win over an SQL text", false, true, "select 1", "sqlquery", TKLDataSetKind::Bound},
        {"an SQL text: a query of the given name", false, false, "select name from users", "qryUsers",
         TKLDataSetKind::Query},
        {"a template's band is taken as it is", true, false, "select name from users", "qryUsers",
         TKLDataSetKind::Query},
        {"neither: a band without data set", false, false, "", "", TKLDataSetKind::Bound},
    };
    for (const MasterDataCase &c : cases) {
        TKLReport report;
        TKLReportEngine engine(report);
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        if (c.existingBand) {
            TKLBand *band = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
            // Other than the 7 cm and 0.55 cm passed below, so a band that is taken as it is can
            // be told from one that is laid out anew.
            band->top = 2 * KLReportCm;
            band->height = 1 * KLReportCm;
        }
        const std::shared_ptr<TKLReportDataSet> set = c.withRows ? rows({{QStringLiteral("A"), QStringLiteral("a")}})
                                                                 : nullptr;
        TKLBand *band = ReportAddMasterData(engine, *page, QStringLiteral("qryUsers"), set, QLatin1String(c.sql),
                                            QStringLiteral("MasterData"), 7, 0.55);
        ASSERT_NE(band, nullptr) << c.why;
        EXPECT_EQ(page->bands().size(), 1u) << c.why;
        EXPECT_NEAR(band->top / KLReportCm, c.existingBand ? 2 : 7, 1e-9) << c.why;
        EXPECT_NEAR(band->height / KLReportCm, c.existingBand ? 1 : 0.55, 1e-9) << c.why;
        EXPECT_EQ(band->dataSetName, QLatin1String(c.expectedDataSet)) << c.why;
        if (*c.expectedDataSet == 0) {
            EXPECT_TRUE(report.dataSets.isEmpty()) << c.why;
            continue;
        }
        ASSERT_EQ(report.dataSets.size(), 1) << c.why;
        EXPECT_EQ(report.dataSets[0].kind, c.expectedKind) << c.why;
        EXPECT_EQ(report.dataSets[0].sql, c.expectedKind == TKLDataSetKind::Query ? QLatin1String(c.sql) : QString())
            << c.why;
        // Rows are known to the engine at once, while a query is only described in the report:
        // nothing has opened it before Prepare, which this test does not call, so no table "users"
        // is needed.
        EXPECT_EQ(engine.DataSet(QLatin1String(c.expectedDataSet)) != nullptr, c.withRows) << c.why;
    }
}

TEST_F(ListReport, RichTextOfADataFieldPrintsAsItIsOnTheDataBandAndItsChild)
{
    TKLReport report;
    TKLReportEngine engine(report);
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    // A variable of the name in brackets: were it an expression, it would be replaced.
    report.SetVariable(QStringLiteral("Zeile"), QStringLiteral("ersetzt"));
    auto set = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"), QStringList{QStringLiteral("notiz")});
    // Square and angle brackets both mark expressions in the report's texts, so each row tries one
    // kind within its rich text.
    for (const char *text : {"Erste [Zeile]", "Zweite <b>"})
        set->AppendRow({TVariant(QStringLiteral("{\\rtf1\\ansi %1\\par}").arg(QLatin1String(text)))});
    TKLBand *data = ReportAddMasterData(engine, *page, QString(), set, QString(), QStringLiteral("MasterData"), 7, 0.55);
    TKLBand *child = page->addBand(TKLBandType::Child, QStringLiteral("Child1"));
    child->height = 0.6 * KLReportCm;
    // Ties the child to the data band by name, so it prints after each row; that is why both
    // objects are expected twice below.
    data->childName = child->name;

    TKLRichTextObject *rich = ReportAddRichDataMemo(*data, QStringLiteral("notiz"), TKLBandAlign::Width, 5, 0,
                                                    TFontStyles{fsBold}, 9);
    // The true in this call asks for the frame, which gives the grey fill and all four lines that
    // the list below expects, and the font size of 0 leaves the report's default size.
    TKLRichTextObject *framed = ReportAddRichChildMemo(*child, QStringLiteral("sqlquery"), QStringLiteral("notiz"), true,
                                                       0, TFontStyles{}, TKLBandAlign::None, 2 * KLReportCm, 4);
    // Renamed so that its prepared items can be found by a fixed name; the other object is looked
    // up by the name it was created with.
    framed->name = QStringLiteral("richChild");
    EXPECT_EQ(rich->dataSetName, QStringLiteral("sqlquery"));
    EXPECT_NEAR(rich->height / KLReportCm, 0.55, 1e-9);
    EXPECT_EQ(rich->stretch, TKLStretchMode::ActualHeight);
    EXPECT_TRUE(rich->font.bold);
    EXPECT_EQ(rich->font.size, 9);
    EXPECT_EQ(framed->font.size, TKLReportFont().size);
    EXPECT_NEAR(framed->left / KLReportCm, 2, 1e-9);
    EXPECT_NEAR(framed->width / KLReportCm, 4, 1e-9);

    QString error;
    ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
    const struct {
        QString name;
        QColor fill;
        int lines;
    } objects[] = {{rich->name, QColor(), kflNone},
                   {QStringLiteral("richChild"), QColor(0xF9, 0xF9, 0xF9), int(kflAll)}};
    for (const auto &o : objects) {
        const QList<const TKLPreparedItem *> items = itemsOf(engine.Prepared(), o.name);
        ASSERT_EQ(items.size(), 2) << o.name.toStdString();
        QStringList texts;
        for (const TKLPreparedItem *item : items) {
            EXPECT_EQ(item->kind, TKLPreparedKind::RichText);
            ASSERT_NE(item->document, nullptr);
            // Trimmed, since the closing paragraph mark may leave a line end behind the text.
            texts.append(item->document->toPlainText().trimmed());
            EXPECT_EQ(item->fill, o.fill) << o.name.toStdString();
            EXPECT_EQ(item->frame.lines, o.lines) << o.name.toStdString();
            if (o.lines) {
                EXPECT_EQ(item->frame.color, QColor(0xC0, 0xC0, 0xC0));
            }
        }
        // The field's own brackets are text, not expressions.
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Erste [Zeile]"), QStringLiteral("Zweite <b>")}))
            << o.name.toStdString();
    }
}

TEST_F(ListReport, AHeaderPastThePageTurnsRedAndTheFinalPassWarnsOnce)
{
    TKLTreeListReport l = list(QStringLiteral("Zeiten"));
    l.columns = unbreakableColumns();
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, l));
    const auto labels = itemsOf(engine.Prepared(), QStringLiteral("memLabelCol14"));
    ASSERT_FALSE(labels.isEmpty());
    // The last caption lies past the edge and turns red, the first one stands inside it and stays
    // black.
    EXPECT_EQ(labels.first()->font.color, QColor(Qt::red));
    EXPECT_EQ(itemsOf(engine.Prepared(), QStringLiteral("memLabelCol1")).first()->font.color, QColor(Qt::black));
    // The message names 21,00cm, the width of the whole A4 sheet, though the columns have only the
    // 19 cm between the margins.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text,
              QStringLiteral("Die maximale Seitenbreite für die Spaltenanzeige von 21,00cm wurde überschritten.\r\n\r\n"
                             "Bitte verwenden Sie den kleinen Zeichensatz oder blenden Sie einige Spalten aus um den "
                             "Report korrekt anzeigen zu können."));
}

// A list prepares in one pass, the warning about a header past the page
// coming once as each preparation begins; a footer text that asks for the
// pass makes it two, with the warning still once.
TEST_F(ListReport, AListPreparesInOnePassAndWarnsOfAWideHeaderOnceAPreparation)
{
    for (const bool asksForThePass : {false, true}) {
        notifier->messages.clear();
        // 120 rows run over more than one page, which the counting needs: on a single page, a
        // footer laid out once a page could not be told from one laid out once a pass.
        TKLTreeListReport l = list(QStringLiteral("Zeiten"), 120);
        l.columns = unbreakableColumns();
        TKLReport report;
        TKLReportEngine engine(report);
        QString error;
        ASSERT_TRUE(KLBuildTreeListReport(engine, l, &error)) << error.toStdString();
        TKLBand *footer = nullptr;
        for (const auto &band : ReportFindPage1(report)->bands())
            if (band->type() == TKLBandType::PageFooter)
                footer = band.get();
        ASSERT_NE(footer, nullptr);
        int footersLaidOut = 0;
        // The handler is called as each footer is laid out, so its calls count passes times pages.
        // AnyPass matters: a handler called in the final pass alone would show the same count for
        // one pass and two.
        footer->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("FooterCounted"));
        engine.RegisterHandler(
            QStringLiteral("FooterCounted"),
            [&](TKLReportEngine &, const QString &, QString *) {
                ++footersLaidOut;
                // Checked at every footer, so the warning has to be there by the first one and may
                // not come again on later pages or in a second pass.
                EXPECT_EQ(notifier->messages.size(), 1) << "the warning comes before the first footer";
                return true;
            },
            TKLHandlerPasses::AnyPass);
        if (asksForThePass) {
            auto *pass = footer->add<TKLMemo>();
            pass->name = QStringLiteral("memPass");
            // Reading Engine.FinalPass obliges the engine to run a pass before the final one; the
            // text itself is empty in the print.
            pass->text = QStringLiteral("[IIF(Engine.FinalPass, '', '-')]");
            pass->width = pass->height = KLReportCm;
        }
        // The second preparation on the same engine shows that the warning comes once each time,
        // neither suppressed by the first preparation nor doubled.
        for (int preparation = 1; preparation <= 2; ++preparation) {
            footersLaidOut = 0;
            notifier->messages.clear();
            ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
            const int pages = int(engine.Prepared().pages.size());
            ASSERT_GT(pages, 1);
            // With n pages the plain list lays out n footers, and the one that asks for the pass
            // 2n.
            EXPECT_EQ(footersLaidOut, asksForThePass ? 2 * pages : pages) << asksForThePass;
            ASSERT_EQ(notifier->messages.size(), 1) << asksForThePass << " " << preparation;
            EXPECT_TRUE(notifier->messages.first().text.startsWith(
                QStringLiteral("Die maximale Seitenbreite für die Spaltenanzeige von 21,00cm wurde überschritten.")));
            for (const TKLPreparedItem *label : itemsOf(engine.Prepared(), QStringLiteral("memLabelCol14")))
                EXPECT_EQ(label->font.color, QColor(Qt::red));
            EXPECT_EQ(itemsOf(engine.Prepared(), QStringLiteral("memLabelCol14")).size(), pages);
        }
    }
}

// Widths go in at the normal size and come out in the centimetres printed, the small font and the
// narrowing included.
struct NarrowedCase {
    const char *why;
    QList<double> widthsCm;   // the columns in their order
    int main;                 // the main column's index, -1 for none
    QList<double> leftsCm;    // where the columns print
    QList<double> printedCm;  // and how wide
};

// Columns too wide for the page even in the small font share it in
// proportion to their widths; a main column keeps its readable 4 cm and
// takes what the others leave. Nothing stands past the edge, nothing turns
// red and no warning comes. (Portrait: 19 cm.)
TEST_F(ListReport, ColumnsTooWideForThePageShareItInProportionAndTheMainColumnStaysReadable)
{
    // At 0.7 the 28 cm beside the main column are still 19.6, so they get 19 - 4 = 15. The 20 and
    // 10 become 14 and 7, together 21, and shrink by 15/21 to 10 and 5. Without a main column 12,
    // 10 and 8 become 8.4, 7 and 5.6, and 19/21 of these are 7.6, 6.33 and 5.07.
    const NarrowedCase cases[] = {
        {"a main column of 12 cm beside 28 cm: the other takes 15 cm, the main one 4", {12, 28}, 0, {0, 4}, {4, 15}},
        {"the main column in the middle: 21 cm of others left and right narrowed to 15 cm",
         {20, 12, 10}, 1, {0, 10, 14}, {10, 4, 5}},
        {"without a main column 30 cm become 19", {12, 10, 8}, -1, {0, 7.6, 13.933}, {7.6, 6.333, 5.067}},
    };
    for (const NarrowedCase &c : cases) {
        TKLTreeListReport l = list(QStringLiteral("Zeiten"));
        l.columns.clear();
        for (int i = 0; i < c.widthsCm.size(); ++i)
            l.columns.append({QStringLiteral("Spalte %1").arg(i + 1), c.widthsCm[i], QStringLiteral("[sqlquery.\"name\"]"),
                              TKLHAlign::Left, {}, i == c.main});
        EXPECT_EQ(KLListReportFontSize(l, 19.0), rpfsSmall) << c.why;
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l)) << c.why;
        // The furthest right edge among the columns has to meet the 19 cm: less would waste width,
        // more would leave the page.
        double right = 0;
        for (int i = 0; i < c.widthsCm.size(); ++i) {
            const TKLReportObject *data = report.FindObject(QStringLiteral("memCol%1").arg(i + 1));
            const TKLReportObject *header = report.FindObject(QStringLiteral("memLabelCol%1").arg(i + 1));
            ASSERT_TRUE(data && header) << c.why;
            EXPECT_NEAR(data->left / KLReportCm, c.leftsCm[i], 0.01) << c.why << " column " << i + 1;
            EXPECT_NEAR(data->width / KLReportCm, c.printedCm[i], 0.01) << c.why << " column " << i + 1;
            // Captions and values are separate objects and have to be narrowed alike, or a caption
            // would stand over the wrong column.
            EXPECT_NEAR(header->left, data->left, 0.01) << c.why;
            EXPECT_NEAR(header->width, data->width, 0.01) << c.why;
            right = qMax(right, (data->left + data->width) / KLReportCm);
        }
        EXPECT_NEAR(right, 19.0, 0.01) << c.why;
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.why;
        for (int i = 1; i <= c.widthsCm.size(); ++i)
            for (const TKLPreparedItem *label : itemsOf(engine.Prepared(), QStringLiteral("memLabelCol%1").arg(i)))
                EXPECT_EQ(label->font.color, QColor(Qt::black)) << c.why << " column " << i;
    }
}

// No column is narrowed below the longest word of its caption, so captions
// break between their words only and the band grows to their lines; when
// even those widths pass the page, the list's texts get smaller rather than
// the columns leaving it.
TEST_F(ListReport, NarrowedColumnsKeepTheirCaptionsWordsAndBreakBetweenThem)
{
    TKLTreeListReport l = list(QStringLiteral("Zeiten"));
    l.columns.clear();
    // 16 columns of 3 cm captioned by a word each, the last by two
    for (int i = 1; i <= 15; ++i)
        l.columns.append({QStringLiteral("Überschrift"), 3, QStringLiteral("[sqlquery.\"name\"]")});
    // Its two words give the one place where a caption can break; the other captions have none and
    // so must stay in one line.
    l.columns.append({QStringLiteral("Zeitschätzung Projektgruppe"), 3, QStringLiteral("[sqlquery.\"name\"]")});
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, l));
    const auto *last = static_cast<const TKLMemo *>(report.FindObject(QStringLiteral("memLabelCol16")));
    const auto *first = static_cast<const TKLMemo *>(report.FindObject(QStringLiteral("memLabelCol1")));
    ASSERT_TRUE(last && first);
    EXPECT_NEAR((last->left + last->width) / KLReportCm, 19.0, 0.01);
    // One of the caption's words measured in a single line: the column may not be narrower than
    // that, with 0.01 allowed for rounding.
    const double word = KLReportTextSize(QStringLiteral("Projektgruppe"), last->font, 0, false, false, last->gapX,
                                         last->gapY).width();
    EXPECT_GE(last->width + 0.01, word);
    EXPECT_TRUE(last->wordWrap);
    // two lines of the caption fit its text and band
    const double lines = KLReportTextSize(last->text, last->font, last->width, true, false, last->gapX, last->gapY).height();
    EXPECT_GE(last->height + 0.01, lines);
    EXPECT_LT(last->band->height, 3 * lines);
    EXPECT_GE(last->band->height, lines);
    // the short captions stay in one line, all of them smaller than the small font's 6 points
    EXPECT_FALSE(first->wordWrap);
    // Even in the small font 16 columns at their word widths pass the page, so the size drops
    // below 6 points; 4.5 is the least the test accepts.
    EXPECT_LT(first->font.size, 6.0);
    EXPECT_GE(first->font.size, 4.5);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// A cell text longer than its column breaks between its words onto as many
// lines as it needs within the column, and its row grows to them: nothing is
// cut. A single word longer than the column breaks inside it; a short text
// keeps its row one line high.
TEST_F(ListReport, ALongCellTextBreaksBetweenItsWordsWithinItsColumnAndItsRowGrows)
{
    const struct {
        const char *why;
        QString text;
        int leastLines;   // at least these lines (1: exactly one)
        QString startsWith;   // where the cell starts on the page
    } cases[] = {
        {"words break between them", QStringLiteral("Umbau der Lagerhalle mit neuer Regalanlage im Nordflügel"), 3,
         QStringLiteral("Umbau")},
        {"a word longer than the column breaks inside it",
         QStringLiteral("Abrechnungszeitraumsverlängerungsvereinbarungsentwurf"), 2, QStringLiteral("Abrechnungs")},
        {"a short text stays in one line", QStringLiteral("Kurz"), 1, QStringLiteral("Kurz")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TKLTreeListReport l = list(QStringLiteral("Zeiten"), 1);
        // The long text goes into the field "gruppe", shown by the second column, which is not the
        // main one and so keeps its 2.5 cm; the main column would have taken the spare width. The
        // second row shows where the list goes on below the grown one.
        l.rows = rows({{c.text, QStringLiteral("Zeile 1")}, {QStringLiteral("Kurz"), QStringLiteral("Zeile 2")}});
        l.columns = {{QStringLiteral("Name"), 5, QStringLiteral("[sqlquery.\"name\"]"), TKLHAlign::Left, {}, true},
                     {QStringLiteral("Text"), 2.5, QStringLiteral("[sqlquery.\"gruppe\"]")}};
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l));
        const QList<const TKLPreparedItem *> cells = itemsOf(engine.Prepared(), QStringLiteral("memCol2"));
        ASSERT_EQ(cells.size(), 2);
        const TKLPreparedItem &cell = *cells[0];
        EXPECT_EQ(cell.text, c.text);
        EXPECT_TRUE(cell.wordWrap);
        // Measured with the font and gaps of the prepared cell, so the comparison holds whatever
        // size the layout chose.
        const QSizeF oneLine = KLReportTextSize(QStringLiteral("Kurz"), cell.font, 0, false, false, cell.gapX, cell.gapY);
        const QSizeF wrapped = KLReportTextSize(c.text, cell.font, cell.rect.width(), true, false, cell.gapX, cell.gapY);
        // the text's lines within the column, the cell as high as they are
        EXPECT_LE(wrapped.width(), cell.rect.width() + 0.01);
        EXPECT_GE(cell.rect.height() + 0.01, wrapped.height());
        // The gaps above and below count once for a text, not once a line, so they are taken off
        // both heights before dividing. With a gap of 1 and lines of 10, three lines are 32 high
        // and one is 12: 30 / 10 = 3.
        const int lines = int(std::lround((wrapped.height() - 2 * cell.gapY) / (oneLine.height() - 2 * cell.gapY)));
        if (c.leastLines == 1)
            EXPECT_EQ(lines, 1);
        else
            EXPECT_GE(lines, c.leastLines);
        // the next row starts below the grown one
        EXPECT_GE(cells[1]->rect.top() + 0.01, cell.rect.bottom());

        // on paper: every letter of the text in its column, line after line
        const QString pdf = home.root() + QStringLiteral("/umbruch.pdf");
        TKLPdfExport options;
        options.fileName = pdf;
        QString error;
        ASSERT_TRUE(KLReportExportPdf(engine.Prepared(), options, &error)) << error.toStdString();
        const QString page = kl::report::test::pdfPageText(pdf, 1);
        // Only the start of the text is given to find the cell, since a long word is broken on
        // paper and its first line holds just the beginning, such as "Abrechnungs".
        QString printed = kl::report::test::layoutCellText(page, c.startsWith);
        QString wanted = c.text;
        // a word broken inside it reads without the blank between its parts
        if (c.text.count(u' ') == 0) {
            printed.remove(u' ');
            wanted.remove(u' ');
        }
        // Nothing may be missing or added: the parts joined from the cell's lines equal the
        // field's text.
        EXPECT_EQ(printed.toStdString(), wanted.toStdString()) << page.toStdString();
    }
}

struct MainColumnCase {
    const char *why;
    TKLPrinterOrientation orientation;
    QList<double> widthsCm;   // the columns in their order
    int main;                 // the main column's index
    QList<double> leftsCm;    // where the columns print
    // The other columns keep the widths they were given.
    double mainWidthCm;
};

// The main column takes the width the others leave, whatever its own
// nominal width: wider than that (the comment's 12 cm after 9.3 cm of
// others on 19 cm) it shrinks, narrower it grows; the columns after it stand
// at the right edge.
TEST_F(ListReport, TheMainColumnTakesTheWidthTheOthersLeaveWhateverItsOwn)
{
    // The main column gets the printable width less the others: 19 - 9.3 = 9.7 in portrait, 27.7 -
    // 9.3 = 18.4 in landscape. In the middle 3 + 4 + 3 leave it 9, so the next columns start at 12
    // and 16 and the last ends at 19. As the first of three it gets 27.7 - 10 = 17.7.
    const MainColumnCase cases[] = {
        {"portrait: the comment's 12 cm shrink to what 9.3 cm leave",
         poPortrait, {1.4, 1.4, 1.5, 2.0, 3.0, 12.0}, 5, {0, 1.4, 2.8, 4.3, 6.3, 9.3}, 9.7},
        {"landscape: it grows to the edge", poLandscape, {1.4, 1.4, 1.5, 2.0, 3.0, 12.0}, 5,
         {0, 1.4, 2.8, 4.3, 6.3, 9.3}, 18.4},
        {"in the middle: the columns after it stand at the right edge", poPortrait, {3.0, 12.0, 4.0, 3.0}, 1,
         {0, 3.0, 12.0, 16.0}, 9.0},
        {"first: the others from the right edge", poLandscape, {20.0, 5.0, 5.0}, 0, {0, 17.7, 22.7}, 17.7},
    };
    for (const MainColumnCase &c : cases) {
        TKLTreeListReport l = list(QStringLiteral("Zeiten"));
        // Decides the printable width that the main column fills, 19 cm or 27.7 cm.
        l.options.orientation = c.orientation;
        l.columns.clear();
        for (int i = 0; i < c.widthsCm.size(); ++i)
            l.columns.append({QStringLiteral("Spalte %1").arg(i + 1), c.widthsCm[i], QStringLiteral("[sqlquery.\"name\"]"),
                              TKLHAlign::Left, {}, i == c.main});
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l)) << c.why;
        for (int i = 0; i < c.widthsCm.size(); ++i) {
            const TKLReportObject *data = report.FindObject(QStringLiteral("memCol%1").arg(i + 1));
            const TKLReportObject *header = report.FindObject(QStringLiteral("memLabelCol%1").arg(i + 1));
            ASSERT_TRUE(data && header) << c.why;
            EXPECT_NEAR(data->left / KLReportCm, c.leftsCm[i], 0.01) << c.why << " column " << i + 1;
            EXPECT_NEAR(header->left, data->left, 0.01) << c.why << " column " << i + 1;
            EXPECT_NEAR(data->width / KLReportCm, i == c.main ? c.mainWidthCm : c.widthsCm[i], 0.01)
                << c.why << " column " << i + 1;
            EXPECT_NEAR(header->width, data->width, 0.01) << c.why << " column " << i + 1;
        }
        EXPECT_TRUE(notifier->messages.isEmpty()) << c.why;
        for (const TKLPreparedItem *label : itemsOf(engine.Prepared(), QStringLiteral("memLabelCol1")))
            EXPECT_EQ(label->font.color, QColor(Qt::black)) << c.why;
    }
}

// chosen is the size in the options, printed the one the list ends up with; widths are given for
// the normal size.
struct FontSizeCase {
    const char *why;
    TKLFRReportFontsize chosen;
    TKLPrinterOrientation orientation;
    QList<double> widthsCm;
    int main;   // -1: none
    TKLFRReportFontsize printed;
};

// Columns too wide for the page at the normal size print in the small one
// (where they are still too wide there, the layout narrows them); a size the
// user chose stays.
TEST_F(ListReport, ColumnsTooWideAtTheNormalSizePrintInTheSmallOneWhenTheyFitThere)
{
    // A main column counts as 4 cm whatever its width: 15 + 4 = 19 still fits, 18 + 4 = 22 does
    // not. On landscape the day totals have 34.9 cm beside their main column; at 0.7 these are
    // 24.43, and with the 4 they pass 27.7, so the columns are narrowed on top of the small font.
    const FontSizeCase cases[] = {
        {"fits at the normal size", rpfsNormal, poPortrait, {9.0, 9.0}, -1, rpfsNormal},
        {"fits with the main column's readable width", rpfsNormal, poPortrait, {15.0, 12.0}, 1, rpfsNormal},
        {"18 cm leave the main column less than its readable 4 cm", rpfsNormal, poPortrait, {18.0, 12.0}, 1,
         rpfsSmall},
        {"22 cm: 15.4 cm in the small font", rpfsNormal, poPortrait, {12.0, 10.0}, -1, rpfsSmall},
        {"the day totals' 35 cm beside their warnings on landscape", rpfsNormal, poLandscape,
         {3.0, 1.8, 1.6, 1.7, 1.8, 2.0, 1.8, 2.3, 1.8, 1.8, 2.3, 4.0, 4.0, 6.0, 3.0}, 12, rpfsSmall},
        {"too wide for either: the small size, and the layout narrows the columns", rpfsNormal, poPortrait,
         {18.0, 12.0}, -1, rpfsSmall},
        {"the chosen manual size stays", rpfsManual, poPortrait, {12.0, 10.0}, -1, rpfsManual},
        {"the chosen small size stays", rpfsSmall, poPortrait, {9.0, 9.0}, -1, rpfsSmall},
    };
    for (const FontSizeCase &c : cases) {
        TKLTreeListReport l = list(QStringLiteral("Zeiten"));
        l.options.fontsize = c.chosen;
        l.options.orientation = c.orientation;
        l.columns.clear();
        for (int i = 0; i < c.widthsCm.size(); ++i)
            l.columns.append({QStringLiteral("Spalte %1").arg(i + 1), c.widthsCm[i], QStringLiteral("[sqlquery.\"name\"]"),
                              TKLHAlign::Left, {}, i == c.main});
        const double printable = c.orientation == poPortrait ? 19.0 : 27.7;
        EXPECT_EQ(KLListReportFontSize(l, printable), c.printed) << c.why;
        // For a size the user chose, the decision alone is checked; the widths below are worked
        // out for a list that started at the normal size.
        if (c.chosen != rpfsNormal)
            continue;
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l)) << c.why;
        const TKLReportObject *first = report.FindObject(QStringLiteral("memCol1"));
        ASSERT_TRUE(first) << c.why;
        const double factor = c.printed == rpfsSmall ? KLReportSmallFontFactor : 1.0;
        // Sums the main column too, at its readable 4 cm rather than its own width and without the
        // font's factor.
        double others = 0;
        for (int i = 0; i < c.widthsCm.size(); ++i)
            others += i == c.main ? 4.0 : c.widthsCm[i] * factor;
        // columns still too wide are narrowed in proportion, beside the main column's 4 cm
        const double mainPart = c.main < 0 ? 0.0 : 4.0;
        // The main part stays out of the ratio since it does not shrink. For 18 and 12 cm without
        // a main column: 12.6 + 8.4 = 21, the ratio is 19/21 and the first column prints 11.4 cm
        // wide.
        const double narrowing = others > printable ? (printable - mainPart) / (others - mainPart) : 1.0;
        if (c.main != 0)
            EXPECT_NEAR(first->width / KLReportCm, c.widthsCm[0] * factor * narrowing, 0.01) << c.why;
        EXPECT_EQ(static_cast<const TKLMemo *>(first)->font.size, c.printed == rpfsSmall ? 6 : 8) << c.why;
    }
}

// A group caption never stands alone at the foot of a page: whatever the
// size of the groups, each caption prints on the page of its first row.
TEST_F(ListReport, AGroupCaptionGoesToTheNextPageWithItsFirstRow)
{
    // Different group sizes move the place where a page ends within a group, so the runs try
    // different breaks. 240 divides by 1, 2, 3 and 4, so no group is cut short and the count of
    // captions is exact.
    for (int perGroup = 1; perGroup <= 4; ++perGroup) {
        QList<std::pair<QString, QString>> values;
        // The group number has three digits, "Gruppe 001" onwards, and follows from the row: with
        // 3 rows a group, rows 13 to 15 are in group 005.
        for (int i = 0; i < 240; ++i)
            values.append({QStringLiteral("Gruppe %1").arg(i / perGroup + 1, 3, 10, QChar(u'0')),
                           QStringLiteral("Zeile %1").arg(i + 1)});
        TKLTreeListReport l = list(QStringLiteral("Zeiten"));
        l.rows = rows(values);
        l.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
        l.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l));
        const TKLPreparedReport &prepared = engine.Prepared();
        ASSERT_GT(prepared.pages.size(), 3) << perGroup;
        int captions = 0;
        for (int p = 0; p < prepared.pages.size(); ++p) {
            const QList<TKLPreparedItem> &items = prepared.pages[p].items;
            for (int i = 0; i < items.size(); ++i) {
                if (items[i].objectName != QStringLiteral("memGroup"))
                    continue;
                ++captions;
                // its first row: the next data text on the same page, below it
                const auto row = std::find_if(items.begin() + i, items.end(), [](const TKLPreparedItem &item) {
                    return item.objectName == QStringLiteral("memCol2");
                });
                // Reaching the end of the page's items means that no row follows the caption
                // there, so it was left alone.
                ASSERT_NE(row, items.end()) << perGroup << " rows a group: " << items[i].text.toStdString()
                                            << " alone at the foot of page " << p + 1;
                EXPECT_GT(row->rect.top(), items[i].rect.top()) << perGroup;
                // The caption names its group from the eighth character on: "Gruppe 005" with 3
                // rows a group gives (5 - 1) * 3 + 1 = 13, so the row below has to be "Zeile 13".
                EXPECT_EQ(row->text.trimmed(),
                          QStringLiteral("Zeile %1").arg((items[i].text.trimmed().mid(7).toInt() - 1) * perGroup + 1))
                    << perGroup << " " << items[i].text.toStdString();
            }
        }
        // Each group has one caption, so none is lost at a page break and none is printed again on
        // the next page.
        EXPECT_EQ(captions, 240 / perGroup) << perGroup;
    }
}

// Where the ink of a printed text starts and ends, in page pixels at zoom 2.
std::pair<int, int> inkSpan(const QImage &image, const QRectF &rect)
{
    // Report units times 2 are the pixels of an image drawn at zoom 2; the cut with the image's
    // area keeps pixel() within its bounds, as it needs.
    const QRect area = QRectF(rect.topLeft() * 2, rect.size() * 2).toAlignedRect().intersected(image.rect());
    // Both stay at -1 when nothing dark is found, which the caller asks for first.
    int first = -1, last = -1;
    // Goes column by column from the left, and one dark pixel is enough for a column. Only greys
    // below 128 count as ink, so light fills and frame lines of a cell do not.
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

struct HeaderAlignCase {
    TKLHAlign hAlign;
    bool inkAtRight;
};

// A column header prints its caption on the side its values print on.
TEST_F(ListReport, AColumnHeaderTakesTheHorizontalAlignmentOfItsColumn)
{
    for (const HeaderAlignCase &c : {HeaderAlignCase{TKLHAlign::Right, true}, HeaderAlignCase{TKLHAlign::Left, false}}) {
        SCOPED_TRACE(int(c.hAlign));
        TKLTreeListReport l = list(QStringLiteral("Mitarbeiter"));
        l.columns = {{QStringLiteral("Name"), 5, QStringLiteral("[sqlquery.\"name\"]"), TKLHAlign::Left, {}, true,
                      QStringLiteral("memName")},
                     {QStringLiteral("Pers.-Nr."), 4, QStringLiteral("[sqlquery.\"gruppe\"]"), c.hAlign, {}, false,
                      QStringLiteral("memPersnr")}};
        TKLReport report;
        TKLReportEngine engine(report);
        ASSERT_TRUE(prepare(engine, l));
        const TKLPreparedPage &page = engine.Prepared().pages.first();
        // The zoom has to be the 2 that inkSpan and the edges below reckon with.
        const QImage image = KLReportRenderPage(page, 2.0);
        // The caption's object takes its name from the column's, "memPersnr" giving
        // "memLabelPersnr"; both have to pass the same check.
        for (const QString &name : {QStringLiteral("memLabelPersnr"), QStringLiteral("memPersnr")}) {
            SCOPED_TRACE(name.toStdString());
            const auto items = itemsOf(engine.Prepared(), name);
            ASSERT_FALSE(items.isEmpty());
            const TKLPreparedItem &item = *items.first();
            EXPECT_EQ(item.hAlign, c.hAlign);
            const auto [first, last] = inkSpan(image, item.rect);
            ASSERT_GE(first, 0);
            const double left = item.rect.left() * 2, right = item.rect.right() * 2;
            if (c.inkAtRight) {
                // The ink must end near the right edge and begin well away from the left one; the
                // second check keeps a text that fills the cell from passing as aligned.
                EXPECT_GT(last, right - 2 * (item.gapX + 4));
                EXPECT_GT(first, left + 2 * (item.gapX + 10));
            } else {
                EXPECT_LT(first, left + 2 * (item.gapX + 4));
                EXPECT_LT(last, right - 2 * (item.gapX + 10));
            }
        }
    }
}

TEST_F(ListReport, ATemplatesOwnPageProcedureIsKeptAndNothingWarns)
{
    writeTemplate(reportFolder(), QStringLiteral("Eigen.klr"), [](TKLReport &t) {
        t.script = QStringLiteral("procedure Page1OnBeforePrint\nbegin\nend\n");
    });
    TKLTreeListReport l = list(QStringLiteral("Zeiten"));
    l.options.templatename = QStringLiteral("Eigen");
    l.columns = {{QStringLiteral("Gruppe"), 22, QStringLiteral("[sqlquery.\"gruppe\"]")}};
    TKLReport report;
    TKLReportEngine engine(report);
    ASSERT_TRUE(prepare(engine, l));
    EXPECT_TRUE(report.script.contains(QStringLiteral("procedure Page1OnBeforePrint")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ListReport, OptionalBandsCaptionsSumTextsAndEventsShapeTheReport)
{
    TKLTreeListReport l = list(QStringLiteral("Stunden"));
    auto set = std::make_shared<TKLBoundDataSet>(
        QStringLiteral("sqlquery"), QStringList{QStringLiteral("gruppe"), QStringLiteral("name"), QStringLiteral("stunden")});
    set->AppendRow({TVariant(QStringLiteral("A")), TVariant(QStringLiteral("Beratung")), TVariant(2)});
    set->AppendRow({TVariant(QStringLiteral("A")), TVariant(QStringLiteral("Entwicklung")), TVariant(3)});
    set->AppendRow({TVariant(QStringLiteral("B")), TVariant(QStringLiteral("Porto")), TVariant(1)});
    l.rows = set;
    TKLTreeReportColumn hours{QStringLiteral("Std."), 2, QStringLiteral("[sqlquery.\"stunden\"]"), TKLHAlign::Right};
    hours.name = QStringLiteral("memHours");
    // Given as a ready text, it is printed in the footers in place of a sum made from
    // sumExpression. Times 10, it cannot be mistaken for a plain sum: (2 + 3) * 10 = 50 for A, 10
    // for B and 60 in all.
    hours.sumText = QStringLiteral("[IntToStr(SUM(<sqlquery.\"stunden\">,MasterData,1) * 10)]");
    hours.dataEvent = QStringLiteral("HoursOnBeforePrint");
    l.columns.append(hours);
    l.groupCondition = QStringLiteral("<sqlquery.\"gruppe\">");
    l.groupCaption = QStringLiteral("[sqlquery.\"gruppe\"]");
    l.subtotalCaption = QStringLiteral("Summe:");
    l.totalCaption = QStringLiteral("Gesamt:");
    // The names replace the default ones, which the checks below expect to be gone.
    l.subtotalCaptionName = QStringLiteral("memSumLabel");
    l.totalCaptionName = QStringLiteral("memoLabelGesamt");
    l.columnHeaderHeightCm = 1.4;
    l.columnHeaderScaled = true;
    l.dataHeightCm = 0.5;
    l.groupFooterHeightCm = 0.8;
    l.summaryHeightCm = 0.7;
    l.groupFooterLine = true;
    l.newPagePerGroup = true;
    // Reaches the value text of the Name column, which has no event of its own; the hours column
    // has one and keeps it.
    l.dataEvent = QStringLiteral("RowTextOnBeforePrint");
    l.summaryEvent = QStringLiteral("GroupHeaderOnBeforePrint");
    l.summaryBackgroundName = QStringLiteral("memoRSBackground");

    TKLReport report;
    TKLReportEngine engine(report);
    QStringList calls;
    // The handlers have to be known before the preparation that calls them. Each notes its own
    // name and the object that sent the call; the name is copied into the lambda because the loop
    // variable ends with its pass.
    for (const QString &procedure : {QStringLiteral("HoursOnBeforePrint"), QStringLiteral("RowTextOnBeforePrint")})
        engine.RegisterHandler(procedure, [&calls, procedure](TKLReportEngine &, const QString &sender, QString *) {
            calls.append(procedure + u':' + sender);
            return true;
        });
    ASSERT_TRUE(prepare(engine, l));

    // The model: heights, the footer line, the new page, names and events.
    const TKLPage *page = ReportFindPage1(report);
    ASSERT_NE(page, nullptr);
    // Keeps one band a type, the last one met, which is enough as the list has a single group
    // level.
    QMap<TKLBandType, const TKLBand *> bands;
    for (const auto &band : page->bands())
        bands.insert(band->type(), band.get());
    ASSERT_GE(bands.size(), 5);
    EXPECT_NEAR(bands[TKLBandType::ColumnHeader]->height, 1.4 * KLReportCm, 0.01);
    EXPECT_NEAR(bands[TKLBandType::MasterData]->height, 0.5 * KLReportCm, 0.01);
    EXPECT_NEAR(bands[TKLBandType::GroupFooter]->height, 0.8 * KLReportCm, 0.01);
    EXPECT_NEAR(bands[TKLBandType::ReportSummary]->height, 0.7 * KLReportCm, 0.01);
    EXPECT_TRUE(bands[TKLBandType::GroupHeader]->startNewPage);
    EXPECT_EQ(bands[TKLBandType::ReportSummary]->events.value(QStringLiteral("OnBeforePrint")),
              QStringLiteral("GroupHeaderOnBeforePrint"));
    bool line = false;
    for (const auto &object : bands[TKLBandType::GroupFooter]->objects())
        line = line || object->type() == TKLObjectType::Line;
    EXPECT_TRUE(line);
    const auto *background = dynamic_cast<const TKLMemo *>(report.FindObject(QStringLiteral("memoRSBackground")));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->band, bands[TKLBandType::ReportSummary]);
    EXPECT_NEAR(background->width, page->PrintableSize().width(), 0.01);
    // First among the band's objects means drawn first, so the sums stand on the background and
    // not under it.
    EXPECT_EQ(bands[TKLBandType::ReportSummary]->objects().front().get(), background);
    EXPECT_EQ(report.FindObject(QStringLiteral("memZwischensummeLabel")), nullptr);
    EXPECT_EQ(report.FindObject(QStringLiteral("memEndsummeLabel")), nullptr);
    // The sum text goes unchanged into both the subtotal and the total; the band it is in decides
    // which rows it covers.
    for (const char *name : {"memZwischensummeHours", "memEndsummeHours"}) {
        const auto *sum = dynamic_cast<const TKLMemo *>(report.FindObject(QString::fromLatin1(name)));
        ASSERT_NE(sum, nullptr) << name;
        EXPECT_EQ(sum->text, hours.sumText) << name;
    }
    EXPECT_EQ(report.FindObject(QStringLiteral("memHours"))->events.value(QStringLiteral("OnBeforePrint")),
              QStringLiteral("HoursOnBeforePrint"));
    EXPECT_EQ(report.FindObject(QStringLiteral("memCol2"))->events.value(QStringLiteral("OnBeforePrint")),
              QStringLiteral("RowTextOnBeforePrint"));
    EXPECT_EQ(calls.count(QStringLiteral("HoursOnBeforePrint:memHours")), 6);   // three rows, two passes

    // The prepared report: the captions and the sum texts, one page per group.
    QStringList texts;
    // Collected name by name and only then by page: both "Summe:" come before 50 and 10, though in
    // print each subtotal belongs to the caption of its own group.
    for (const char *name : {"memSumLabel", "memZwischensummeHours", "memoLabelGesamt", "memEndsummeHours"})
        for (const TKLPreparedItem *item : itemsOf(engine.Prepared(), QString::fromLatin1(name)))
            texts.append(item->text);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Summe:"), QStringLiteral("Summe:"), QStringLiteral("50"),
                                  QStringLiteral("10"), QStringLiteral("Gesamt:"), QStringLiteral("60")}));
    EXPECT_EQ(engine.Prepared().pages.size(), 2);
}

TEST_F(ListReport, TheFileNameJoinsFilterNamesAndThePeriod)
{
    TKLTreeListReport l = list(QStringLiteral("Zeiten"));
    // The empty part is left out together with its separator. The period is joined on with "_" in
    // its form for file names, and without dates it adds nothing, not even the separator.
    l.fileNameParts = {QStringLiteral("Müller GmbH"), QString()};
    l.options.daterangestart = d(2024, 3, 1);
    l.options.daterangeend = d(2024, 3, 31);
    EXPECT_EQ(KLTreeListReportFileName(l), QStringLiteral("Müller GmbH_01032024-31032024"));
    l.options.daterangestart = l.options.daterangeend = 0;
    EXPECT_EQ(KLTreeListReportFileName(l), QStringLiteral("Müller GmbH"));
}

TEST_F(ListReport, WithoutRowsNothingIsBuilt)
{
    // An existing but empty data set is refused with the same words as a missing one.
    TKLTreeListReport l = list(QStringLiteral("Zeiten"), 0);
    TKLReport report;
    TKLReportEngine engine(report);
    QString error;
    EXPECT_FALSE(KLBuildTreeListReport(engine, l, &error));
    EXPECT_EQ(error, QStringLiteral("Keine Datenmenge für Druck vorhanden."));

    // No data set at all: the print says so and stops before any dialog.
    l.rows.reset();
    // Here the message goes to the notifier instead of an error text, with a caption of its own.
    EXPECT_FALSE(BuildTreeListReport(nullptr, l));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages.first().text, QStringLiteral("Keine Datenmenge für Druck vorhanden."));
    EXPECT_EQ(notifier->messages.first().caption, QStringLiteral("Keine Datenmenge"));
}

// ---- business-term translation

class ReportTranslation : public kl::test::ClientTermTest {};

TEST_F(ReportTranslation, PageTextsTakeTheInstallationsTermsExceptMarkedOnes)
{
    TKLReport report;
    TKLPage *page = report.addPage(QStringLiteral("Page1"));
    TKLBand *header = page->addBand(TKLBandType::PageHeader, QStringLiteral("PageHeader1"));
    auto *term = header->add<TKLMemo>();
    term->name = QStringLiteral("memTerm");
    term->text = QStringLiteral("Kunde");
    auto *kept = header->add<TKLMemo>();
    kept->name = QStringLiteral("memKept");
    kept->text = QStringLiteral("Kunde");
    kept->tag = 1;
    // A text of the data band stays as it is even without a tag.
    auto *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"))->add<TKLMemo>();
    data->name = QStringLiteral("memData");
    data->text = QStringLiteral("Kunde");

    KLTranslateReportBusinessTerms(&report);
    EXPECT_EQ(term->text, QStringLiteral("Mandant"));
    EXPECT_EQ(kept->text, QStringLiteral("Kunde"));
    EXPECT_EQ(data->text, QStringLiteral("Kunde"));

    // Put back first, since the first call has already changed it; the tag on the report then has
    // to keep the text that was translated before.
    term->text = QStringLiteral("Kunde");
    report.tag = 1;
    KLTranslateReportBusinessTerms(&report);
    EXPECT_EQ(term->text, QStringLiteral("Kunde"));
    // A missing report is accepted: the call just has to return.
    KLTranslateReportBusinessTerms(nullptr);
}

} // namespace
