// The building blocks of list reports one by one: what each puts where (in
// cm), under which name, in which look; the report-wide switches and the
// report made from single values.
#include "kl_listreport.h"

#include "../../reports/reportoptionsfixture.h"
#include "kl_testsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace kl;
using namespace kl::report;

namespace {

// The first grey is the frame expected for lines and shapes made without a colour argument. The
// other three belong to texts: silver frames the framed text, while the column header texts have
// their own frame colour and share the fill with it.
const QColor kGrey{0x80, 0x80, 0x80};
const QColor kSilver{0xC0, 0xC0, 0xC0};
const QColor kHeaderFill{0xF9, 0xF9, 0xF9};
const QColor kHeaderFrame{0xDB, 0xDB, 0xDB};

// A report with "Page1" (A4 portrait, 1 cm margins: 19 cm wide inside), the
// list styles, a column header 1.2 cm and a data band 0.55 cm high.
struct TFactoryReport {
    // Owns the pages, bands and objects; the pointers below only refer into it and stay usable as
    // long as this struct lives.
    TKLReport report;
    TKLPage *page = nullptr;
    TKLBand *header = nullptr;
    TKLBand *data = nullptr;
    TFactoryReport()
    {
        page = report.addPage(QStringLiteral("Page1"));
        page->SetPaper(KLPaperA4);
        // Done before any case runs, because the column header texts are expected to carry the
        // style names colheader and colheaderleft.
        ReportAddMissingStyles(report);
        header = ReportCreateColumnHeader(*page, 1.2);
        data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        // The field holds report units, so centimetres are multiplied by KLReportCm here, whereas
        // ReportCreateColumnHeader above takes its 1.2 in centimetres.
        data->height = 0.55 * KLReportCm;
    }
};

// One row of the table: how to build an object and everything expected of it and its band
// afterwards. The members with defaults are only read for texts, so rows for lines and shapes end
// at the fill.
struct FactoryCase {
    const char *label;
    // Builds into the report it is given and returns the object to check. The report keeps
    // ownership, so the pointer must not outlive it.
    std::function<TKLReportObject *(TFactoryReport &)> make;
    TKLObjectType type;
    QString name;
    double left, top, width, height;   // cm
    TKLBandAlign align;
    // The band the object sits in.
    TKLBandType bandType;
    QString bandName;
    double bandTop, bandHeight;        // cm
    // Frame and fill (an invalid colour: none expected).
    int frameLines;
    // Compared even where frameLines is kflNone, so rows without a frame must give the untouched
    // defaults, black and solid.
    QColor frameColor;
    TKLLineStyle frameStyle;
    QColor fill;
    // Texts only.
    std::optional<TKLHAlign> hAlign = std::nullopt;
    // The zero is no usable expectation: each text row has to give its size, also where the
    // factory falls back to its default of 10.
    double fontSize = 0;
    bool bold = false;
    QString style{};
    // Compared as stored, without conversion to centimetres, unlike the positions and sizes above.
    double gapX = 2;
    bool autoWidth = false;
    bool allowExpressions = true;
};

// Runs each row against a report of its own and compares the object, its band, its frame and, for
// texts, the font and text settings. A new factory variant needs only a new row.
TEST(ListReportFactories, EachBuildingBlockPutsItsObjectWhereAndHowItSays)
{
    const QList<FactoryCase> cases{
        {"named text", [](TFactoryReport &r) -> TKLReportObject * {
             // The order of the numbers is top, left, height, width: 0.3 and 1.5 become left 1.5
             // and top 0.3, then 0.4 is the height and 4 the width. Swapping a pair still
             // compiles, so the four values differ. Both flags are off here and on in the next
             // row, which shows in autoWidth and allowExpressions.
             return ReportAddNamedMemo(*r.data, QStringLiteral("memNamed"), QStringLiteral("[Date]"), 0.3, 1.5, 0.4,
                                       4, TKLBandAlign::None, TKLHAlign::Right, 7, false, false,
                                       QStringLiteral("dd.mm.yyyy"));
         },
         TKLObjectType::Memo, QStringLiteral("memNamed"), 1.5, 0.3, 4, 0.4, TKLBandAlign::None,
         TKLBandType::MasterData, QStringLiteral("MasterData"), 0, 0.55, kflNone, Qt::black, TKLLineStyle::Solid,
         QColor(), TKLHAlign::Right, 7, false, {}, 2, false, false},
        {"named text keeping its size", [](TFactoryReport &r) -> TKLReportObject * {
             // A font size of -1 leaves the text at size 10. Right alignment is only recorded at
             // this point: the left edge stays 0, since nothing has been laid out yet.
             return ReportAddNamedMemo(*r.data, QStringLiteral("lbFooter"), QStringLiteral("x"), 0, 0, 0.4, 6,
                                       TKLBandAlign::Right, TKLHAlign::Center, -1, true, true);
         },
         TKLObjectType::Memo, QStringLiteral("lbFooter"), 0, 0, 6, 0.4, TKLBandAlign::Right,
         TKLBandType::MasterData, QStringLiteral("MasterData"), 0, 0.55, kflNone, Qt::black, TKLLineStyle::Solid,
         QColor(), TKLHAlign::Center, 10, false, {}, 2, true, true},
        {"line", [](TFactoryReport &r) -> TKLReportObject * {
             // A line is an object of height 0 that shows only its top frame line. Its width is
             // the whole inside of the page, 21 - 2 * 1 = 19 cm, and its name is the band's name
             // plus Line1.
             return ReportAddLine(*r.data, TKLLineStyle::Dash, 0.2);
         },
         TKLObjectType::Line, QStringLiteral("MasterDataLine1"), 0, 0.2, 19, 0, TKLBandAlign::Width,
         TKLBandType::MasterData, QStringLiteral("MasterData"), 0, 0.55, kflTop, kGrey, TKLLineStyle::Dash, QColor()},
        {"shape", [](TFactoryReport &r) -> TKLReportObject * {
             // Here the order is left, top, width, height, unlike ReportAddNamedMemo. The given
             // width of 5 is kept although the alignment is Width.
             return ReportAddShape(*r.data, TKLLineStyle::Dot, 1, 0.1, 5, 0.4);
         },
         TKLObjectType::Shape, QStringLiteral("MasterDataShape1"), 1, 0.1, 5, 0.4, TKLBandAlign::Width,
         TKLBandType::MasterData, QStringLiteral("MasterData"), 0, 0.55, kflAll, kGrey, TKLLineStyle::Dot, QColor()},
        {"child band with its line", [](TFactoryReport &r) -> TKLReportObject * {
             // The band is 0.8 cm high at 9 cm, and its line runs through the middle at 0.8 / 2 =
             // 0.4 cm. The band is named first, so the line becomes Child1Line1.
             TKLBand *band = ReportCreateChild(r.report, *r.page, true, TKLLineStyle::DashDot, 0.8, 9);
             EXPECT_EQ(band->objects().size(), 1u);
             return band->objects().front().get();
         },
         TKLObjectType::Line, QStringLiteral("Child1Line1"), 0, 0.4, 19, 0, TKLBandAlign::Width, TKLBandType::Child,
         QStringLiteral("Child1"), 9, 0.8, kflTop, kGrey, TKLLineStyle::DashDot, QColor()},
        {"column footer with its line", [](TFactoryReport &r) -> TKLReportObject * {
             // Same halving as for the child band, 0.6 / 2 = 0.3 cm, but the line takes the colour
             // passed in instead of the grey.
             TKLBand *band = ReportCreateColumnFooter(*r.page, true, QColor(0x12, 0x34, 0x56), 0.6, 10,
                                                      TKLLineStyle::Double);
             EXPECT_EQ(band->objects().size(), 1u);
             return band->objects().front().get();
         },
         TKLObjectType::Line, QStringLiteral("ColumnFooter1Line1"), 0, 0.3, 19, 0, TKLBandAlign::Width,
         TKLBandType::ColumnFooter, QStringLiteral("ColumnFooter1"), 10, 0.6, kflTop, QColor(0x12, 0x34, 0x56),
         TKLLineStyle::Double, QColor()},
        {"page header with its title", [](TFactoryReport &r) -> TKLReportObject * {
             // The title ends at the band's lower edge: 0.8 + 0.7 = 1.5 cm. Its width stays 0
             // because the Width alignment is still to be applied, and the band's top of 5 cm
             // comes from the factory, not from an argument.
             TKLBand *band = ReportCreatePageHeader(r.report, *r.page, QStringLiteral("[reporttitle]"), 1.5);
             EXPECT_EQ(band->objects().size(), 1u);
             return band->objects().front().get();
         },
         TKLObjectType::Memo, QStringLiteral("Memo1"), 0, 0.8, 0, 0.7, TKLBandAlign::Width, TKLBandType::PageHeader,
         QStringLiteral("PageHeader1"), 5, 1.5, kflNone, Qt::black, TKLLineStyle::Solid, QColor(), TKLHAlign::Left, 16,
         true, {}, 2, true, true},
        {"framed text", [](TFactoryReport &r) -> TKLReportObject * {
             // Units are mixed in this call: width 3 and top 0.2 are centimetres, but the left
             // edge is in report units, hence the factor. The height is not passed and equals the
             // band's 0.55 cm. The last flag switches on the silver frame together with the fill.
             return ReportCreateMemo(r.report, *r.data, QStringLiteral("Summe"), TKLHAlign::Right, 3, 0.2,
                                     2 * KLReportCm, TKLBandAlign::None, 4, QStringLiteral("%2.2n"),
                                     TFontStyles{fsBold}, 9, true);
         },
         TKLObjectType::Memo, QStringLiteral("Memo1"), 2, 0.2, 3, 0.55, TKLBandAlign::None, TKLBandType::MasterData,
         QStringLiteral("MasterData"), 0, 0.55, kflAll, kSilver, TKLLineStyle::Solid, kHeaderFill, TKLHAlign::Right, 9,
         true, {}, 4, false, true},
        {"text without width grows with its content", [](TFactoryReport &r) -> TKLReportObject * {
             // Width 0 without a band alignment turns autoWidth on, and font size 0 gives the
             // default of 10.
             return ReportCreateMemo(r.report, *r.data, QStringLiteral("a"), TKLHAlign::Left, 0, 0, 0,
                                     TKLBandAlign::None, 2, QString(), TFontStyles{}, 0, false);
         },
         TKLObjectType::Memo, QStringLiteral("Memo1"), 0, 0, 0, 0.55, TKLBandAlign::None, TKLBandType::MasterData,
         QStringLiteral("MasterData"), 0, 0.55, kflNone, Qt::black, TKLLineStyle::Solid, QColor(), TKLHAlign::Left, 10,
         false, {}, 2, true, true},
        {"text over the band's width", [](TFactoryReport &r) -> TKLReportObject * {
             // Differs from the row before in alignment and gap. With Width alignment the band
             // determines the width, so autoWidth must stay off although the given width is again
             // 0.
             return ReportCreateMemo(r.report, *r.data, QStringLiteral("a"), TKLHAlign::Left, 0, 0, 0,
                                     TKLBandAlign::Width, 26, QString(), TFontStyles{}, 0, false);
         },
         TKLObjectType::Memo, QStringLiteral("Memo1"), 0, 0, 0, 0.55, TKLBandAlign::Width, TKLBandType::MasterData,
         QStringLiteral("MasterData"), 0, 0.55, kflNone, Qt::black, TKLLineStyle::Solid, QColor(), TKLHAlign::Left, 10,
         false, {}, 26, false, true},
        {"column header aligned right like its column", [](TFactoryReport &r) -> TKLReportObject * {
             // The left edge is again in report units, the width in centimetres. The text is 1.0
             // cm high in a band of 1.2 cm, and it has frame lines only above and below. The final
             // false selects colheader, true selects colheaderleft.
             return ReportAddColumnHeaderMemo(r.report, *r.header, QStringLiteral("Pers.-Nr."), TKLHAlign::Right,
                                              2.5, 3 * KLReportCm, TKLBandAlign::None, false);
         },
         TKLObjectType::Memo, QStringLiteral("memLabel1"), 3, 0, 2.5, 1.0, TKLBandAlign::None,
         TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"), 5, 1.2, kflTop | kflBottom, kHeaderFrame,
         TKLLineStyle::Solid, kHeaderFill, TKLHAlign::Right, 9, true, QStringLiteral("colheader"), 2, false, true},
        {"column header with its own gap in the left style", [](TFactoryReport &r) -> TKLReportObject * {
             return ReportAddColumnHeaderMemoEx(r.report, *r.header, QStringLiteral("Name"), TKLHAlign::Left, 4, 0,
                                                TKLBandAlign::Width, 6, true);
         },
         TKLObjectType::Memo, QStringLiteral("memLabel1"), 0, 0, 4, 1.0, TKLBandAlign::Width,
         TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"), 5, 1.2, kflTop | kflBottom, kHeaderFrame,
         TKLLineStyle::Solid, kHeaderFill, TKLHAlign::Left, 9, true, QStringLiteral("colheaderleft"), 6, false, true},
        {"column header with the given frame lines", [](TFactoryReport &r) -> TKLReportObject * {
             // This variant takes the frame lines from the caller, so all four sides replace the
             // usual top and bottom; colour, fill and font stay those of the other column header
             // texts.
             return ReportAddColumnHeaderMemoCore(r.report, *r.header, QStringLiteral("Datum"), TKLHAlign::Center, 3,
                                                  0, TKLBandAlign::None, 3, kflAll, false);
         },
         TKLObjectType::Memo, QStringLiteral("memLabel1"), 0, 0, 3, 1.0, TKLBandAlign::None,
         TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"), 5, 1.2, kflAll, kHeaderFrame,
         TKLLineStyle::Solid, kHeaderFill, TKLHAlign::Center, 9, true, QStringLiteral("colheader"), 3, false, true},
    };
    for (const FactoryCase &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh report for each row restarts the numbering, which is why several rows can expect
        // Memo1 or memLabel1, and no row depends on the order of the table.
        TFactoryReport r;
        TKLReportObject *object = c.make(r);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->type(), c.type);
        EXPECT_EQ(object->name, c.name);
        // Looking the name up must lead back to the same object, not merely to one with equal
        // values.
        EXPECT_EQ(r.report.FindObject(c.name), object);
        // Centimetres were multiplied by KLReportCm and are divided again here, so rounding may
        // leave a tiny difference; exact comparison would be too strict.
        EXPECT_NEAR(object->left / KLReportCm, c.left, 1e-9);
        EXPECT_NEAR(object->top / KLReportCm, c.top, 1e-9);
        EXPECT_NEAR(object->width / KLReportCm, c.width, 1e-9);
        EXPECT_NEAR(object->height / KLReportCm, c.height, 1e-9);
        EXPECT_EQ(object->align, c.align);
        ASSERT_NE(object->band, nullptr);
        EXPECT_EQ(object->band->type(), c.bandType);
        EXPECT_EQ(ReportGetBandName(object->band), c.bandName);
        EXPECT_NEAR(object->band->top / KLReportCm, c.bandTop, 1e-9);
        EXPECT_NEAR(object->band->height / KLReportCm, c.bandHeight, 1e-9);
        EXPECT_EQ(object->frame.lines, c.frameLines);
        EXPECT_EQ(object->frame.color, c.frameColor);
        EXPECT_EQ(object->frame.style, c.frameStyle);
        // Two invalid colours compare equal, so a row with QColor() demands that no fill was set.
        EXPECT_EQ(object->fill, c.fill);
        // The cast below holds only for texts, and hAlign is empty in the other rows, where
        // value() would throw.
        if (c.type != TKLObjectType::Memo)
            continue;
        const auto &memo = static_cast<const TKLMemo &>(*object);
        EXPECT_EQ(memo.hAlign, c.hAlign.value());
        EXPECT_EQ(memo.font.size, c.fontSize);
        EXPECT_EQ(memo.font.bold, c.bold);
        EXPECT_FALSE(memo.font.italic);
        EXPECT_EQ(memo.styleName, c.style);
        EXPECT_EQ(memo.gapX, c.gapX);
        EXPECT_EQ(memo.autoWidth, c.autoWidth);
        EXPECT_EQ(memo.allowExpressions, c.allowExpressions);
    }
}

// The caller passes only a format string; the factory derives the kind from it. A date pattern
// such as dd.mm.yyyy gives DateTime, a printf-like %2.2f gives Numeric, and the string itself is
// stored unchanged.
TEST(ListReportFactories, TextsTakeTheKindOfTheirDisplayFormat)
{
    TFactoryReport r;
    const TKLMemo *named = ReportAddNamedMemo(*r.data, QStringLiteral("memDate"), QStringLiteral("[Date]"), 0, 0, 0.4,
                                              2, TKLBandAlign::None, TKLHAlign::Left, 8, false, true,
                                              QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(named->displayFormat, (TKLDisplayFormat{TKLDisplayFormatKind::DateTime, QStringLiteral("dd.mm.yyyy")}));
    const TKLMemo *text = ReportCreateMemo(r.report, *r.data, QStringLiteral("[x]"), TKLHAlign::Right, 2, 0, 0,
                                           TKLBandAlign::None, 2, QStringLiteral("%2.2f"), TFontStyles{}, 8, false);
    EXPECT_EQ(text->displayFormat, (TKLDisplayFormat{TKLDisplayFormatKind::Numeric, QStringLiteral("%2.2f")}));
    // Texts made by ReportCreateMemo are set to stretch to the height their content needs.
    EXPECT_EQ(text->stretch, TKLStretchMode::ActualHeight);
}

TEST(ListReportFactories, BandNamesAndTheDataPage)
{
    TFactoryReport r;
    // A null band is allowed and yields an empty name.
    EXPECT_EQ(ReportGetBandName(nullptr), QString());
    EXPECT_EQ(ReportGetBandName(r.data), QStringLiteral("MasterData"));
    // With only Page1 there is no data page, and the search reports that with null, so callers
    // have to check the result.
    EXPECT_EQ(ReportFindDataPage(r.report), nullptr);
    TKLPage *data = r.report.addPage(QStringLiteral("Data"));
    EXPECT_EQ(ReportFindDataPage(r.report), data);
    // Adding the second page neither changes which page is found as Page1 nor moves it in memory.
    EXPECT_EQ(ReportFindPage1(r.report), r.page);
}

// "Page1" prints its title over an empty data set only when asked to.
TEST(ListReportFactories, PrintIfEmptyPrintsThePageWithoutRows)
{
    for (const bool printIfEmpty : {false, true}) {
        SCOPED_TRACE(printIfEmpty);
        // Built by hand rather than with TFactoryReport, so that the report holds just a title and
        // the data band.
        TKLReport report;
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        TKLBand *title = page->addBand(TKLBandType::ReportTitle, QStringLiteral("klreport"));
        title->height = 2 * KLReportCm;
        ReportAddNamedMemo(*title, QStringLiteral("memTitle"), QStringLiteral("Zeiten"), 0.8, 0, 0.7, 10,
                           TKLBandAlign::None, TKLHAlign::Left, 16, false, true);
        TKLReportEngine engine(report);
        // The set knows a field but has no records, which makes it the empty case.
        auto rows = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"), QStringList{QStringLiteral("name")});
        ReportAddMasterData(engine, *page, QStringLiteral("sqlquery"), rows, QString(), QStringLiteral("MasterData"),
                            7, 0.55);
        // The switch is set on the report after the engine was created on it, but before Prepare,
        // which is the step that acts on it.
        if (printIfEmpty)
            ReportSetPrintIfEmpty(report);
        EXPECT_EQ(report.printIfEmpty, printIfEmpty);
        QString error;
        // An empty data set is no error: Prepare succeeds either way, and only the number of pages
        // differs, 1 with the switch and 0 without.
        ASSERT_TRUE(engine.Prepare(&error)) << error.toStdString();
        EXPECT_EQ(engine.Prepared().pages.size(), printIfEmpty ? 1 : 0);
    }
}

class ListReportFromValues : public kl::test::ReportOptionsFixture {};

TEST_F(ListReportFromValues, CreateTreeReportBuildsFromTheSingleValuesAndBindsTheRows)
{
    TKLReport report;
    TKLReportEngine engine(report);
    auto rows = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"), QStringList{QStringLiteral("name")});
    QString error;
    // Many neighbouring parameters are strings, so a swapped pair would compile unnoticed. Each
    // filled one therefore has its own text, and the variables checked below show where it ended
    // up. The apostrophe and the umlauts must arrive unchanged.
    ASSERT_TRUE(CreateTreeReport(engine, rows, QStringLiteral("O'Neil"), QString(), QStringLiteral("Müller GmbH"),
                                 QStringLiteral("Umbau"), QString(), QString(), QStringLiteral("März 2024"),
                                 QString(), true, poLandscape, false, QStringLiteral("P-17"), QString(),
                                 QStringLiteral("Notiz"), QString(), QStringLiteral("0"), &error))
        << error.toStdString();
    // Returns a marker for a variable that does not exist, so that a missing one cannot pass for
    // one with an empty value.
    const auto variable = [&](const char *name) {
        const TKLReportVariable *v = report.FindVariable(QLatin1String(name));
        return v ? v->value : QStringLiteral("<none>");
    };
    EXPECT_EQ(variable("reporttitle"), QStringLiteral("O'Neil"));
    EXPECT_EQ(variable("clientname"), QStringLiteral("Müller GmbH"));
    EXPECT_EQ(variable("projectname"), QStringLiteral("Umbau"));
    EXPECT_EQ(variable("daterange"), QStringLiteral("März 2024"));
    EXPECT_EQ(variable("projectnumber"), QStringLiteral("P-17"));
    EXPECT_EQ(variable("description"), QStringLiteral("Notiz"));
    // Must exist and be empty: a missing variable would give the marker and fail here.
    EXPECT_EQ(variable("username"), QString());
    TKLPage *page = ReportFindPage1(report);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->orientation, TKLOrientation::Landscape);
    const TKLBand *block = report.FindBand(QStringLiteral("ChildReportHeader"));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->visible);
    EXPECT_EQ(report.FindObject(QStringLiteral("qrReportHeader")), nullptr);
    // The spacing below the block is a child band 0.5 cm high, 1 cm lower.
    const TKLBand *spacing = report.FindBand(block->childName);
    // The block refers to its spacing by name through childName; a link that leads to no band ends
    // the test before the pointer is used.
    ASSERT_NE(spacing, nullptr);
    EXPECT_EQ(spacing->type(), TKLBandType::Child);
    EXPECT_NEAR(spacing->height / KLReportCm, 0.5, 1e-9);
    EXPECT_NEAR(spacing->top / KLReportCm, block->top / KLReportCm + 1, 1e-9);
    // The engine must hand out the very data set passed in, found under its name, not a copy.
    EXPECT_EQ(engine.DataSet(QStringLiteral("sqlquery")), rows.get());
}

} // namespace
