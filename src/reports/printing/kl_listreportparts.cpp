/*
 * Builds the shared pieces of a list report in code and adjusts them while it prints. The
 * functions that add bands, memos and shapes give them fixed object and event names, and later
 * steps look some of them up by those names, so the strings must agree. Columns are added first
 * and then widened to their captions; the category squares are fitted once the layout is done. For
 * each row the print functions read the data set's position, flip the shade kept in the master
 * band's tag and fill the report variables.
 */
#include "kl_listreportparts.h"

#include "kl_colors.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"
#include "kl_reporttext.h"

namespace kl {

using namespace report;

// The double pass is switched on before the page is looked up, so it stays on even when nullptr is
// returned. The event stores just a handler's name; its code has to be registered with the engine
// under that name.
TKLPage *ReportListPage1(TKLReport &report, QString *error)
{
    report.doublePass = true;
    TKLPage *page = ReportFindPage1(report);
    if (!page) {
        if (error)
            *error = QStringLiteral("Die Vorlage hat keine Seite \"Page1\".");
        return nullptr;
    }
    page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));
    return page;
}

int ReportCurrentRow(TKLReportEngine &engine)
{
    const TKLReportDataSet *set = engine.DataSet(QString::fromUtf16(KLReportDataSetName));
    // RecNo is held between 0 and the last record: with 5 records a RecNo of 5 gives 4. An empty
    // set also gives 0, which is then no valid index.
    return set ? qBound(0, set->RecNo(), qMax(0, set->RecordCount() - 1)) : 0;
}

size_t ReportCurrentRowOf(TKLReportEngine &engine, size_t count)
{
    // A count of 0 would make count - 1 wrap to the largest size_t and limit nothing. With count 3
    // and row 7 the result is 2.
    return std::min(size_t(std::max(ReportCurrentRow(engine), 0)), count - 1);
}

QString ReportVariableText(const QString &name) { return u'[' + name + u']'; }

std::shared_ptr<TKLReportDataSet> ReportModelRows(size_t count, const QList<TKLListReportField> &fields)
{
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    for (const TKLListReportField &f : fields)
        set->AddField(f.name, f.type);
    // The values carry no names, so each row must follow the order in which the fields were added,
    // PRINT_ROW first. The value functions run here for all rows, ahead of printing.
    for (size_t i = 0; i < count; ++i) {
        QVariantList row{int(i)};
        for (const TKLListReportField &f : fields)
            row.append(f.value(i));
        set->AddRow(row);
    }
    return KLReportDataSetOfRows(set);
}

TKLBand *ReportAddListMasterData(TKLReportEngine &engine, TKLPage &page,
                                 const std::shared_ptr<TKLReportDataSet> &data, double heightCm)
{
    TKLBand *band = ReportAddMasterData(engine, page, QString::fromUtf16(KLReportDataSetName), data, QString(),
                                        QString::fromUtf16(KLReportMasterData), 7, heightCm);
    band->stretch = true;
    band->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));
    return band;
}

TKLMemo *ReportAddListGroupHeader(TKLReport &report, TKLPage &page, const TKLListGroupHeaderDef &def)
{
    TKLBand *band = ReportCreateGroupHeader(page, def.condition, def.visible, def.heightCm, def.topCm);
    band->name = def.name;
    band->startNewPage = def.startNewPage;
    band->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *memo = ReportAddGroupHeaderMemo(report, *band, def.text, def.level);
    memo->name = def.memoName;
    memo->styleName = def.style;
    return memo;
}

// The stored colour has red in its lowest byte, where QRgb has blue, so the two are swapped: 255
// comes out as pure red. 0 means no colour, so a stored black also turns light grey.
QColor ReportGroupFill(qint64 color)
{
    return color == 0 ? QColor(0xF9, 0xF9, 0xF9)
                      : QColor::fromRgb(qBlue(QRgb(color)), qGreen(QRgb(color)), qRed(QRgb(color)));
}

void ReportColourCategoryShape(TKLReportObject *shape, qint64 color)
{
    if (!shape)
        return;
    if (color > 0) {
        shape->fill = KLColorFromStored(quint32(color));
        const QColor c = shape->fill;
        // Each channel drops by 80 but not below 0: 200, 100, 50 becomes 120, 20, 0.
        shape->frame.color = QColor(qMax(0, c.red() - 80), qMax(0, c.green() - 80), qMax(0, c.blue() - 80));
    } else {
        // Fill and frame are both reset, so a colour from an earlier call does not remain on the
        // shape.
        shape->fill = QColor();
        shape->frame.color = KLReportLineColor;
    }
}

TKLFRReportFontsize ReportListColumnsFontSize(const TKLReportOptions &options,
                                              const QList<std::pair<double, bool>> &columns, double printable)
{
    // A temporary report carries just the options, widths and main flags into the shared size
    // rule.
    TKLTreeListReport sizing;
    sizing.options = options;
    for (const auto &[widthCm, main] : columns) {
        TKLTreeReportColumn col;
        col.widthCm = widthCm;
        col.mainText = main;
        sizing.columns << col;
    }
    return KLListReportFontSize(sizing, printable / KLReportCm);
}

TKLReportPlacedColumn ReportAddListColumn(TKLReport &report, TKLBand &columnHeader, TKLBand &data,
                                          const TKLListReportColumnDef &def, double left, bool first,
                                          const TKLColumnFontSizes &sizes)
{
    const TKLHAlign align = def.rightAligned ? TKLHAlign::Right : TKLHAlign::Left;
    TKLMemo *header = ReportAddColumnHeaderMemoEx(report, columnHeader, def.caption, align, def.widthCm, left,
                                                  TKLBandAlign::None, 10, first);
    header->font.size = sizes.header;
    TKLMemo *text = ReportAddDataMemo(report, data, def.text, align, def.widthCm, left, TKLBandAlign::None, QString());
    text->name = def.name;
    text->font.size = sizes.data;
    text->stretch = TKLStretchMode::MaxHeight;
    text->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MemoOnBeforePrint"));
    // The first three characters are dropped, so memTitle gets the header memLabelTitle.
    header->name = QStringLiteral("memLabel") + def.name.mid(3);
    header->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memLabelOnBeforePrint"));
    return {header, text, def.main};
}

void ReportWidenColumnsToCaptions(const QList<TKLReportPlacedColumn> &columns)
{
    for (const TKLReportPlacedColumn &p : columns) {
        // Measured in the header's own font, so the font sizes must be final before this runs.
        const double caption =
            KLReportTextSize(p.header->text, p.header->font, 0, false, false, p.header->gapX, p.header->gapY).width() + 2;
        // Header and data text get one width so that they stay aligned: a header 50 wide whose
        // caption needs 63 sets both to 63. Left edges are not moved here.
        if (p.header->width < caption)
            p.header->width = p.data->width = caption;
    }
}

TKLBand *ReportCreateCategoryGroupHeader(TKLReport &report, TKLPage &page, const QString &condition,
                                         const QString &captionText, double heightCm, double topCm, double printable)
{
    TKLBand *band = ReportCreateGroupHeader(page, condition, true, heightCm, topCm);
    auto *shape = band->add<TKLShape>();
    shape->name = QStringLiteral("shapeCategoryGroup");
    shape->left = 0;
    shape->top = 0.025 * KLReportCm;
    shape->width = shape->height = 0.6 * KLReportCm;
    shape->frame = {kflAll, KLReportLineColor, 0.3, TKLLineStyle::Solid};
    TKLMemo *caption = ReportCreateMemo(report, *band, captionText, TKLHAlign::Left, 0, 0, 0.8 * KLReportCm,
                                        TKLBandAlign::Width, 4, QString(), TFontStyles{}, 0, false);
    caption->name = QStringLiteral("memGHCategory");
    // beside the square, to the band's right edge
    caption->align = TKLBandAlign::None;
    // The square ends at 0.6 cm, which leaves a gap of 0.2 cm.
    caption->left = 0.8 * KLReportCm;
    caption->width = printable - caption->left;
    caption->autoWidth = false;
    caption->styleName = QStringLiteral("subgroupheader");
    caption->height = 0.6 * KLReportCm;
    caption->stretch = TKLStretchMode::None;
    caption->vAlign = TKLVAlign::Center;
    return band;
}

// Nothing changes unless both objects exist. With scale 0.8 the square is 0.48 cm wide and the
// caption starts at 0.68 cm. Centring reads the band's height, so that must be final first.
void ReportFitCategoryGroupSquare(TKLReport &report, const TKLBand &band, double scale, double printable)
{
    TKLReportObject *square = report.FindObject(QStringLiteral("shapeCategoryGroup"));
    TKLReportObject *caption = report.FindObject(QStringLiteral("memGHCategory"));
    if (!square || !caption)
        return;
    square->width = square->height = 0.6 * KLReportCm * scale;
    square->top = qMax(0.0, (band.height - square->height) / 2);
    caption->left = square->width + 0.2 * KLReportCm;
    caption->width = printable - caption->left;
}

TKLShape *ReportAddCategoryShape(TKLBand &data, double widthFactor)
{
    auto *shape = data.add<TKLShape>();
    shape->name = QStringLiteral("shapeCategory");
    shape->frame = {kflAll, QColor(0x80, 0, 0), 0.5, TKLLineStyle::Solid};
    shape->width = shape->height = 0.2 * KLReportCm * widthFactor;
    return shape;
}

// Call this once per layout: each call moves the text another 0.4 cm to the right.
void ReportPlaceCategoryShape(TKLReport &report, TKLMemo &categoryText, double scale)
{
    TKLReportObject *shape = report.FindObject(QStringLiteral("shapeCategory"));
    if (!shape)
        return;
    // the text moves right of the square, which takes its old left edge
    shape->left = categoryText.left + 0.1 * KLReportCm;
    shape->top = 0.1 * KLReportCm * scale;
    categoryText.left += 0.4 * KLReportCm;
    // The width shrinks by the same shift, so the right edge stays: left 2 cm and width 3 cm
    // become 2.4 cm and 2.6 cm.
    categoryText.width = qMax(0.0, categoryText.width - 0.4 * KLReportCm);
}

TKLBand *ReportAddCommentChild(TKLReport &report, TKLPage &page, TKLBand &data, const QString &text, double heightCm,
                               double fontSize)
{
    TKLBand *child = ReportCreateChild(report, page, false, TKLLineStyle::Solid, heightCm, 6);
    child->name = QStringLiteral("ChildComment");
    child->stretch = true;
    // a child added below the comment (a spacer, a line) stays when the comment is hidden
    child->printChildIfInvisible = true;
    TKLMemo *comment = ReportCreateMemo(report, *child, text, TKLHAlign::Left, 0, 0, 0, TKLBandAlign::Width, 2,
                                        QString(), TFontStyles{}, fontSize, false);
    comment->name = QStringLiteral("memChildComment");
    comment->height = 0.4 * KLReportCm;
    // This name is what ties the comment band to the rows; it replaces a child name set before.
    data.childName = child->name;
    return child;
}

// The row handler turns the tag before it fills a row, so after this reset the first row has -1
// and the second 0, and each group starts in the same shade.
void ReportRestartRowShading(TKLReportEngine &engine)
{
    if (TKLBand *band = engine.Report().FindBand(QString::fromUtf16(KLReportMasterData)))
        band->tag = 0;
}

void ReportTurnRowShading(TKLReportEngine &engine)
{
    if (TKLBand *band = engine.Report().FindBand(QString::fromUtf16(KLReportMasterData)))
        band->tag = band->tag == 0 ? -1 : 0;
}

void ReportSetRowTexts(TKLReport &report, const QString &pattern, const QStringList &cells)
{
    // Numbering starts at 0: the pattern col%1 with three cells sets col0, col1 and col2.
    // Variables past the last cell keep their earlier text.
    for (int i = 0; i < cells.size(); ++i)
        report.SetVariable(pattern.arg(i), cells[i]);
}

} // namespace kl
