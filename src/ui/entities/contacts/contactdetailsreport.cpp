// The printed contact details on the report engine.
#include "contactdetailsreport.h"

#include "kl_exportdataset.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportrows.h"

#include <QMetaType>

namespace kl {

using namespace report;

namespace {

// One variable per column, counted from 0: the third column uses CDRow2. The memos, the initial
// values and the row handler all build the name from this pattern, so they must keep the same
// index.
const QString kCdRowVariable = QStringLiteral("CDRow%1");
const QString kCdLetter = QStringLiteral("CDLetter");
const QString kCdRemark = QStringLiteral("CDRemark");

// The brackets make the name an expression that the memo resolves while printing: "CDLetter"
// becomes "[CDLetter]".
QString cdVariable(const QString &name) { return u'[' + name + u']'; }

// The report's data set: the row's number, its letter and its client, which
// the two group headers break on.
std::shared_ptr<const TKLExportRows> contactDetailsReportRows(const TKLContactDetailsPrintModel &model)
{
    // Data set row i stands for model.rows[i], and the handlers use the current row as an index
    // into the model, so no row may be skipped or reordered here. The groups break when a value
    // changes from one row to the next, so rows of one letter and one client have to be adjacent
    // in the model. Upper case puts "m" and "M" into the same letter group.
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_LETTER"), QMetaType::QString);
    set->AddField(QStringLiteral("PRINT_CLIENT"), QMetaType::QString);
    for (size_t i = 0; i < model.rows.size(); ++i)
        set->AddRow({int(i), model.rows[i].letter.toUpper(), model.rows[i].client_nr});
    return set;
}

} // namespace

// Works in two stages: first it lays out the bands and memos, whose texts are only variable names,
// then it registers the handlers that fill those variables from the model row by row while the
// engine prints. Without rows it returns before touching the engine.
bool KLBuildContactDetailsReport(TKLReportEngine &engine, const TKLContactDetailsReportInput &input, QString *error)
{
    // Shared ownership matters here: the handlers capture this pointer by value and run after the
    // function has returned, so the model has to outlive the input.
    const std::shared_ptr<const TKLContactDetailsPrintModel> model = input.model;
    if (!model || model->rows.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const TKLReportOptions &o = input.options;
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> rows = KLReportDataSetOfRows(contactDetailsReportRows(*model));
    // Has to come first, since the page, the column fonts and the script used below are taken from
    // the report it sets up.
    if (!CreateTreeReport(engine, rows, o.reporttitle, o.templatename,
                          o.showheaderclientname ? input.clientname : QString(), QString(), QString(), QString(),
                          QString(), QString(), o.showheader, o.orientation, o.showsignaturefield, QString(), QString(),
                          QString(), QString(), QString(), error))
        return false;
    report.doublePass = true;
    TKLPage *page = ReportFindPage1(report);
    if (!page) {
        if (error)
            *error = QStringLiteral("Die Vorlage hat keine Seite \"Page1\".");
        return false;
    }
    const double printable = page->PrintableSize().width();
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, rpfsNormal);

    // Every variable named by a memo starts out empty, before a handler has supplied a value.
    report.SetVariable(kCdLetter, QString());
    report.SetVariable(kCdRemark, QString());
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kCdRowVariable.arg(i), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 0.8);
    // the letter of the client name: shown only without a master client
    TKLBand *letterHeader =
        ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_LETTER\">"), model->letterGroups, 0.8, 6);
    letterHeader->name = QStringLiteral("GroupHeader1");
    // Events refer to their handlers by text. Each name set on a band must match a
    // RegisterHandler() call at the end of this function exactly, or the band's variables stay
    // unfilled.
    letterHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ContactDetailsLetterOnBeforePrint"));
    TKLMemo *letter = ReportAddGroupHeaderMemo(report, *letterHeader, cdVariable(kCdLetter), 0);
    letter->name = QStringLiteral("memGroupheaderText");
    letter->frame.lines = kflNone;
    // the client: no band of its own, its footer closes its rows
    TKLBand *clientHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_CLIENT\">"), false, 0, 6.8);
    clientHeader->name = QStringLiteral("GroupHeader2");

    TKLBand *data = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), rows, QString(),
                                        QString::fromUtf16(KLReportMasterData), 7, 0.65);
    // The band may grow, as a cell text can need more than the given height.
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ContactDetailsRowOnBeforePrint"));

    TKLBand *footer = ReportCreateGroupFooter(*page, true, 0.4);
    footer->name = QStringLiteral("GroupFooter1");
    ReportAddLine(*footer, TKLLineStyle::Solid, 0.2);
    TKLBand *remark = ReportCreateChild(report, *page, false, TKLLineStyle::Solid, 0.6, 6);
    remark->name = QStringLiteral("ChildComment");
    // The remark can be of any length, so the band stretches with its memo.
    remark->stretch = true;
    remark->printChildIfInvisible = true;
    remark->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
    // The text carries a "<u>" tag for the underlined heading, which is why allowHtmlTags is
    // switched on below.
    TKLMemo *remarkText = ReportCreateMemo(report, *remark,
                                           QStringLiteral("<u>Bemerkung:</u>") + QStringLiteral("\r\n\r\n")
                                               + cdVariable(kCdRemark),
                                           TKLHAlign::Left, 15, 0.2, 1 * KLReportCm, TKLBandAlign::None, 2, QString(),
                                           TFontStyles{}, 9, false);
    remarkText->name = QStringLiteral("memChildComment");
    remarkText->allowHtmlTags = true;
    remarkText->height = 0.4 * KLReportCm;
    remarkText->stretch = TKLStretchMode::MaxHeight;
    // Ties the remark band to the client footer, so it follows once the client's rows are done.
    footer->childName = remark->name;

    // Places the columns side by side: left is the sum of the widths so far, so widths of 100 and
    // 150 put the third column at 250. The width is read back from the created memo, which is in
    // report units, not from widthCm.
    QList<TKLReportPlacedColumn> placed;
    double left = 0;
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLContactDetailsPrintColumn &c = model->columns[i];
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *data,
            {c.caption, QStringLiteral("memCD%1").arg(i), cdVariable(kCdRowVariable.arg(i)), false, c.widthCm, i == 2},
            left, i == 0, sizes);
        column.header->styleName = c.style;
        column.data->allowHtmlTags = c.html;
        column.data->font.size = 9;
        placed.append(column);
        left += column.data->width;
    }

    // The order counts: widening a column to its caption changes widths, so the positions from the
    // loop are provisional, and the layout against the printable width has to come after it.
    ReportSetBandFrames(report, rpfsNormal, 1);
    ReportWidenColumnsToCaptions(placed);
    ReportLayoutColumns(placed, printable);
    // The script already in the report is passed in along with the alignment settings, and the
    // result replaces it.
    report.script = ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script);

    // Fills the letter before its group header prints, in upper case like PRINT_LETTER, and
    // restarts the row shading so that it does not carry over from the previous letter.
    engine.RegisterHandler(QStringLiteral("ContactDetailsLetterOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               e.Report().SetVariable(kCdLetter, model->rows[row].letter.toUpper());
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // Runs before each data row, turns the shading and puts the row's cells into CDRow0, CDRow1
    // and so on by position. The cells of a model row must therefore be in the same order as
    // model.columns.
    engine.RegisterHandler(QStringLiteral("ContactDetailsRowOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               ReportTurnRowShading(e);
                               const size_t row = size_t(ReportCurrentRow(e));
                               ReportSetRowTexts(e.Report(), kCdRowVariable, model->rows[row].cells);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // the footer prints on the client's last row: its remark follows its own rows
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               // The current row is still the client's last one here, so the
                               // remark has to be present on that row of the model; remarks on the
                               // client's earlier rows are not looked at.
                               const size_t row = size_t(ReportCurrentRow(e));
                               const QString text = model->rows[row].remark;
                               e.Report().SetVariable(kCdRemark, text);
                               // Visibility is set both ways on each call: a client with a blank
                               // remark hides the band, and the next client with a remark has to
                               // bring it back. The sender is the name of the band that raised the
                               // event.
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !text.trimmed().isEmpty();
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

} // namespace kl
