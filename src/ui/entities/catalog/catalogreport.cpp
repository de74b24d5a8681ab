// The printed catalog list on the report engine.
#include "catalogreport.h"

#include "kl_colors.h"
#include "kl_exportdataset.h"
#include "kl_listreport.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"
#include "kl_reporttext.h"

#include <QMetaType>

namespace kl {

using namespace report;

namespace {

const QString kRowVariable = QStringLiteral("CIRow%1");
const QString kGroupCaption = QStringLiteral("CIGroupCaption");
const QString kCategoryCaption = QStringLiteral("CICategoryCaption");
const QString kComment = QStringLiteral("CIRowComment");

QString variableText(const QString &name) { return u'[' + name + u']'; }

int currentRow(TKLReportEngine &engine)
{
    const TKLReportDataSet *set = engine.DataSet(QString::fromUtf16(KLReportDataSetName));
    return set ? qBound(0, set->RecNo(), qMax(0, set->RecordCount() - 1)) : 0;
}

// A category's square: filled in its colour with a frame darkened by 80, else
// no fill and a grey frame.
void colourShape(TKLReportObject *shape, qint64 color)
{
    if (!shape)
        return;
    if (color > 0) {
        shape->fill = KLColorFromStored(quint32(color));
        const QColor c = shape->fill;
        shape->frame.color = QColor(qMax(0, c.red() - 80), qMax(0, c.green() - 80), qMax(0, c.blue() - 80));
    } else {
        shape->fill = QColor();
        shape->frame.color = KLReportLineColor;
    }
}

// The report's data set: the row's number in the model, its currency group
// and its category group, which the group headers break on.
std::shared_ptr<const TKLExportRows> catalogReportRows(const TKLCatalogPrintModel &model)
{
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_GROUP"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_CATEGORY"), QMetaType::Int);
    for (size_t i = 0; i < model.rows.size(); ++i)
        set->AddRow({int(i), model.groupOfRow[i], model.categoryOfRow[i]});
    return set;
}

} // namespace

bool KLBuildCatalogReport(TKLReportEngine &engine, const TKLCatalogReportInput &input, QString *error)
{
    const std::shared_ptr<const TKLCatalogPrintModel> model = input.model;
    if (!model || model->rows.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const TKLReportOptions &o = input.options;
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> rows = KLReportDataSetOfRows(catalogReportRows(*model));
    if (!CreateTreeReport(engine, rows, o.reporttitle, o.templatename,
                          o.showheaderclientname ? input.header.client : QString(),
                          o.showheaderprojectname ? input.header.project : QString(), QString(), QString(), QString(),
                          QString(), o.showheader, o.orientation, o.showsignaturefield, QString(), QString(), QString(),
                          QString(), QString(), error))
        return false;
    report.doublePass = true;
    TKLPage *page = ReportFindPage1(report);
    if (!page) {
        if (error)
            *error = QStringLiteral("Die Vorlage hat keine Seite \"Page1\".");
        return false;
    }
    page->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("Page1OnBeforePrint"));
    const double printable = page->PrintableSize().width();

    TKLTreeListReport sizing;
    sizing.options = o;
    for (const TKLCatalogPrintColumn &c : model->columns) {
        TKLTreeReportColumn col;
        col.widthCm = c.widthCm;
        col.mainText = c.fills;
        sizing.columns << col;
    }
    const TKLFRReportFontsize fontsize = KLListReportFontSize(sizing, printable / KLReportCm);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);

    report.SetVariable(kGroupCaption, QString());
    report.SetVariable(kCategoryCaption, QString());
    report.SetVariable(kComment, QString());
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.1 * sizes.widthFactor);

    // the currency group: always there, shown only when the list groups by currency
    TKLBand *groupHeader = ReportCreateGroupHeader(*page, model->byCurrency ? QStringLiteral("<sqlquery.\"PRINT_GROUP\">")
                                                                            : QStringLiteral("1=1"),
                                                   model->byCurrency, 0.8, 6);
    groupHeader->name = QStringLiteral("GroupHeader1");
    groupHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
    TKLMemo *groupCaption = ReportAddGroupHeaderMemo(report, *groupHeader, variableText(kGroupCaption), 0);
    groupCaption->name = QStringLiteral("memGroupheaderText");
    groupCaption->frame.lines = kflNone;

    TKLBand *categoryHeader = nullptr;
    if (model->byCategory) {
        categoryHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_CATEGORY\">"), true, 0.8, 6.8);
        categoryHeader->name = QStringLiteral("GroupHeader2");
        categoryHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("CategoryHeaderOnBeforePrint"));
        auto *shape = categoryHeader->add<TKLShape>();
        shape->name = QStringLiteral("shapeCategoryGroup");
        shape->left = 0;
        shape->top = 0.1 * KLReportCm;
        shape->width = shape->height = 0.6 * KLReportCm;
        shape->frame = {kflAll, KLReportLineColor, 0.3, TKLLineStyle::Solid};
        TKLMemo *caption = ReportCreateMemo(report, *categoryHeader, variableText(kCategoryCaption), TKLHAlign::Left,
                                            0, 0, 0.8 * KLReportCm, TKLBandAlign::None, 4, QString(), TFontStyles{},
                                            0, false);
        caption->name = QStringLiteral("memGHCategory");
        caption->left = 0.8 * KLReportCm;
        caption->width = printable - caption->left;
        caption->autoWidth = false;
        caption->styleName = QStringLiteral("subgroupheader");
        caption->height = 0.6 * KLReportCm;
        caption->stretch = TKLStretchMode::None;
        caption->vAlign = TKLVAlign::Center;
    }

    TKLBand *data = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), rows, QString(),
                                        QString::fromUtf16(KLReportMasterData), 7, 0.5);
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    QList<TKLReportPlacedColumn> placed;
    TKLMemo *categoryText = nullptr;
    bool nameColumn = false;
    double left = 0;
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLCatalogPrintColumn &c = model->columns[i];
        const TKLHAlign align = c.rightAligned ? TKLHAlign::Right : TKLHAlign::Left;
        TKLMemo *header = ReportAddColumnHeaderMemoEx(report, *columnHeader, c.caption, align, c.widthCm, left,
                                                      TKLBandAlign::None, 10, i == 0);
        header->font.size = sizes.header;
        TKLMemo *text = ReportAddDataMemo(report, *data, variableText(kRowVariable.arg(i)), align, c.widthCm, left,
                                          TKLBandAlign::None, QString());
        text->name = c.name;
        text->font.size = sizes.data;
        text->stretch = TKLStretchMode::MaxHeight;
        text->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MemoOnBeforePrint"));
        header->name = QStringLiteral("memLabel") + c.name.mid(3);
        header->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("memLabelOnBeforePrint"));
        placed.append({header, text, c.fills});
        left += text->width;
        if (c.column == vtcciCategory)
            categoryText = text;
        if (c.column == vtcciItemname)
            nameColumn = true;
    }
    if (categoryText) {
        auto *shape = data->add<TKLShape>();
        shape->name = QStringLiteral("shapeCategory");
        shape->frame = {kflAll, KLReportLineColor, 0.5, TKLLineStyle::Solid};
        shape->width = shape->height = 0.2 * KLReportCm * sizes.widthFactor;
    }
    // the comment under the row, shown only for a comment that is not blank
    if (nameColumn) {
        TKLBand *child = ReportCreateChild(report, *page, false, TKLLineStyle::Solid, 0.5, 6);
        child->name = QStringLiteral("ChildComment");
        child->stretch = true;
        child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
        TKLMemo *comment = ReportCreateMemo(report, *child, variableText(kComment), TKLHAlign::Left, 0, 0, 0,
                                            TKLBandAlign::Width, 2, QString(), TFontStyles{}, 8, false);
        comment->name = QStringLiteral("memChildComment");
        comment->height = 0.4 * KLReportCm;
        data->childName = child->name;
    }

    ReportSetBandFrames(report, fontsize, 1);
    for (const TKLReportPlacedColumn &p : placed) {
        const double caption =
            KLReportTextSize(p.header->text, p.header->font, 0, false, false, p.header->gapX, p.header->gapY).width() + 2;
        if (p.header->width < caption)
            p.header->width = p.data->width = caption;
    }
    ReportLayoutColumns(placed, printable);
    // the comment starts under the name column
    if (nameColumn)
        for (const TKLReportPlacedColumn &p : placed)
            if (p.main)
                if (TKLReportObject *comment = report.FindObject(QStringLiteral("memChildComment"))) {
                    comment->align = TKLBandAlign::None;
                    comment->left = p.data->left;
                    comment->width = qMax(0.0, printable - p.data->left);
                }
    if (categoryText) {
        TKLReportObject *shape = report.FindObject(QStringLiteral("shapeCategory"));
        shape->left = categoryText->left + 0.1 * KLReportCm;
        shape->top = 0.1 * KLReportCm;
        categoryText->left += 0.4 * KLReportCm;
        categoryText->width = qMax(0.0, categoryText->width - 0.4 * KLReportCm);
    }
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // ---- the handlers: the texts of each group and row
    const QString masterData = QString::fromUtf16(KLReportMasterData);
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [model, masterData](TKLReportEngine &e, const QString &, QString *) {
                               const size_t row = size_t(currentRow(e));
                               e.Report().SetVariable(kGroupCaption,
                                                      model->byCurrency
                                                          ? model->groups[size_t(model->groupOfRow[row])].caption
                                                          : QString());
                               if (TKLBand *band = e.Report().FindBand(masterData))
                                   band->tag = 0;
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("CategoryHeaderOnBeforePrint"),
                           [model, masterData](TKLReportEngine &e, const QString &, QString *) {
                               const size_t row = size_t(currentRow(e));
                               const TKLCatalogPrintGroup &c = model->categories[size_t(model->categoryOfRow[row])];
                               e.Report().SetVariable(kCategoryCaption, c.caption);
                               colourShape(e.Report().FindObject(QStringLiteral("shapeCategoryGroup")), c.color);
                               if (TKLBand *band = e.Report().FindBand(masterData))
                                   band->tag = 0;
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [model, masterData](TKLReportEngine &e, const QString &, QString *) {
                               TKLReport &r = e.Report();
                               if (TKLBand *band = r.FindBand(masterData))
                                   band->tag = band->tag == 0 ? -1 : 0;
                               const size_t row = size_t(currentRow(e));
                               const QStringList &cells = model->cells[row];
                               for (int i = 0; i < cells.size(); ++i)
                                   r.SetVariable(kRowVariable.arg(i), cells[i]);
                               r.SetVariable(kComment, model->rows[row].comment);
                               if (TKLReportObject *shape = r.FindObject(QStringLiteral("shapeCategory"))) {
                                   const qint64 color = model->rows[row].categorycolor;
                                   colourShape(shape, color);
                               }
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const size_t row = size_t(currentRow(e));
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !model->rows[row].comment.trimmed().isEmpty();
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
