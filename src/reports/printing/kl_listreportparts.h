#pragma once
// Pieces the lists' reports built in code share: the row being printed, the
// columns of text variables (a header text over a data text each), the
// category band with its coloured square and the small square beside a
// category's name in the rows.

#include "kl_listreport.h"
#include "kl_reportengine.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace kl {

// After CreateTreeReport: the report in two passes and its page "Page1"
// with the event "Page1OnBeforePrint"; nullptr, with *error, when the
// template has no such page.
report::TKLPage *ReportListPage1(report::TKLReport &report, QString *error);

// The row of the data set "sqlquery" being printed (0 without one).
int ReportCurrentRow(report::TKLReportEngine &engine);
// The same, at most the last of `count` rows of the model printed (count > 0).
size_t ReportCurrentRowOf(report::TKLReportEngine &engine, size_t count);

// "[name]": the text of a memo reading the report variable `name`.
QString ReportVariableText(const QString &name);

// The data set of a list printed from a model: "PRINT_ROW", the row's number
// in the model, then the fields the group bands break on, each read per row.
struct TKLListReportField {
    QString name;
    QMetaType::Type type = QMetaType::Int;
    std::function<QVariant(size_t)> value;
};
std::shared_ptr<report::TKLReportDataSet> ReportModelRows(size_t count, const QList<TKLListReportField> &fields);

// The band "MasterData" over the data set "sqlquery": `heightCm` high,
// stretched, with the event "MasterDataOnBeforePrint".
report::TKLBand *ReportAddListMasterData(report::TKLReportEngine &engine, report::TKLPage &page,
                                         const std::shared_ptr<report::TKLReportDataSet> &data, double heightCm);

// A group band `name` breaking on `condition` with the event
// "GroupHeaderOnBeforePrint" and its caption memo `memoName` (style `style`)
// reading `text` at `level`; the caption memo is returned.
struct TKLListGroupHeaderDef {
    QString name;
    QString condition;
    bool visible = true;
    double heightCm = 0.8;
    double topCm = 6;
    bool startNewPage = false;
    QString text;
    int level = 0;
    QString memoName;
    QString style;
};
report::TKLMemo *ReportAddListGroupHeader(report::TKLReport &report, report::TKLPage &page,
                                          const TKLListGroupHeaderDef &def);

// The fill of a group's caption in a client's or project's colour (stored
// form), light grey without one.
QColor ReportGroupFill(qint64 color);

// The font size of a list of columns (width in cm, whether it is the main
// column) over the printable width (report pixels), as KLListReportFontSize
// decides it.
TKLFRReportFontsize ReportListColumnsFontSize(const TKLReportOptions &options,
                                              const QList<std::pair<double, bool>> &columns, double printable);

// A category's square: filled in the category's colour (stored form) with a
// frame 80 darker, else unfilled with the grey frame.
void ReportColourCategoryShape(report::TKLReportObject *shape, qint64 color);

// One column of a list: its header text (named "memLabel" + the data text's
// name without its first three characters, "memLabelOnBeforePrint") and its
// data text `text` (named `name`, "MemoOnBeforePrint", stretched to the
// row), in the column sizes' fonts, at `left` (report pixels).
struct TKLListReportColumnDef {
    QString caption;
    QString name;
    QString text;
    bool rightAligned = false;
    double widthCm = 0;
    bool main = false;   // takes the width the others leave
};
TKLReportPlacedColumn ReportAddListColumn(report::TKLReport &report, report::TKLBand &columnHeader,
                                          report::TKLBand &data, const TKLListReportColumnDef &def, double left,
                                          bool first, const TKLColumnFontSizes &sizes);
// Every column at least as wide as its caption in one line in its font.
void ReportWidenColumnsToCaptions(const QList<TKLReportPlacedColumn> &columns);

// The category band: breaking on `condition`, the square "shapeCategoryGroup"
// and the caption "memGHCategory" (style "subgroupheader") reading `caption`
// beside it to the printable width (report pixels).
report::TKLBand *ReportCreateCategoryGroupHeader(report::TKLReport &report, report::TKLPage &page,
                                                 const QString &condition, const QString &caption, double heightCm,
                                                 double topCm, double printable);
// After the layout: the band's square in the size of the font (scale 1 or
// the small font's factor), centred in the band, the caption beside it.
void ReportFitCategoryGroupSquare(report::TKLReport &report, const report::TKLBand &band, double scale,
                                  double printable);
// The small square "shapeCategory" of the rows, and after the layout its place
// at the left of the category's text, which moves right of it.
report::TKLShape *ReportAddCategoryShape(report::TKLBand &data, double widthFactor);
void ReportPlaceCategoryShape(report::TKLReport &report, report::TKLMemo &categoryText, double scale);

// The child band "ChildComment" under every row of `data`: stretched, with
// the text "memChildComment" (`text`, 0.4 cm high, the font size) over the
// band's width; a child of its own prints also while it is hidden.
report::TKLBand *ReportAddCommentChild(report::TKLReport &report, report::TKLPage &page, report::TKLBand &data,
                                       const QString &text, double heightCm, double fontSize);

// The alternating row colour of the band "MasterData": starts again at a
// group's header, turns at every row.
void ReportRestartRowShading(report::TKLReportEngine &engine);
void ReportTurnRowShading(report::TKLReportEngine &engine);
// The row's cell texts into the variables `pattern` (with "%1" for the column).
void ReportSetRowTexts(report::TKLReport &report, const QString &pattern, const QStringList &cells);

// The handler "MasterDataOnBeforePrint" of a list printed from a model (with
// `rows` and `cells` per row): turns the row colour, puts the row's cells into
// the variables `pattern` and lets `mark(report, model, row)` set what else
// the row shows; past the model's rows it changes nothing more.
template <class Model, class Mark>
void ReportRegisterListRows(report::TKLReportEngine &engine, const QString &pattern,
                            std::shared_ptr<const Model> model, Mark mark)
{
    engine.RegisterHandler(
        QStringLiteral("MasterDataOnBeforePrint"),
        [pattern, model = std::move(model), mark = std::move(mark)](report::TKLReportEngine &e, const QString &,
                                                                    QString *) {
            report::TKLReport &r = e.Report();
            ReportTurnRowShading(e);
            const size_t row = size_t(ReportCurrentRow(e));
            if (row >= model->rows.size())
                return true;
            ReportSetRowTexts(r, pattern, model->cells[row]);
            mark(r, *model, row);
            return true;
        },
        report::TKLHandlerPasses::AnyPass);
}

} // namespace kl
