// The printed document lists on the report engine.
#include "documentlistreport.h"

#include "kl_exportdataset.h"
#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportdaterange.h"
#include "kl_reportoptionsdialog.h"
#include "kl_reporttranslate.h"
#include "waitcursorscope.h"
#include "kl_listreport.h"
#include "kl_listreportparts.h"
#include "kl_reportengine.h"
#include "kl_reportrows.h"

#include <QMetaType>

namespace kl {

using namespace report;

namespace {

// The number is the column's index in the model. Column 3 has the memo text "[DLRow3]", and the
// row handler fills DLRow3, so placing and filling must count the columns alike.
const QString kRowVariable = QStringLiteral("DLRow%1");
const QString kGroupCaption = QStringLiteral("DLGroupCaption");
const QString kComment = QStringLiteral("DLRowComment");

// The sum columns: the column, the name part of their texts and variables.
struct TSumKind {
    TKLDocumentPrintSum column;
    const char16_t *part;
};
const TSumKind kSums[] = {{TKLDocumentPrintSum::Total, u"Total"},
                          {TKLDocumentPrintSum::Vat, u"Vat"},
                          {TKLDocumentPrintSum::TotalVat, u"TotalVat"}};

QString variableText(const QString &name) { return u'[' + name + u']'; }
// Level "Group" with the kind Vat gives "DLGroupSumVat". The memos and the handlers both take the
// name from here, which keeps them in step.
QString sumVariable(const QString &level, const TSumKind &kind)
{
    return QStringLiteral("DL%1Sum%2").arg(level, QString::fromUtf16(kind.part));
}

// Sets the texts of all three kinds, even those without a column, and then shows the band only if
// its amounts share one currency, since a sum over mixed currencies means nothing. A band that was
// not found is tolerated.
void setSums(TKLReport &report, TKLBand *band, const QString &level, const TKLDocumentPrintSums &sums)
{
    for (const TSumKind &kind : kSums)
        report.SetVariable(sumVariable(level, kind), sums.text(kind.column));
    if (band)
        band->visible = sums.sameCurrency;
}

// A one-line text of fixed size in a footer or summary band. The left edge is in report pixels but
// the width in centimetres. The name has to be unique in the report, because the alignment step
// and FindObject look the memos up by it.
TKLMemo *addText(TKLReport &report, TKLBand &band, const QString &name, const QString &text, TKLHAlign hAlign,
                 double leftPx, double widthCm, const QString &style, bool bold)
{
    TKLMemo *memo = ReportCreateMemo(report, band, text, hAlign, widthCm, 0.1, leftPx, TKLBandAlign::None, 2,
                                     QString(), bold ? TFontStyles{fsBold} : TFontStyles{}, bold ? 10 : 0, false);
    memo->name = name;
    memo->styleName = style;
    memo->stretch = TKLStretchMode::None;
    memo->wordWrap = false;
    memo->autoWidth = false;
    memo->vAlign = TKLVAlign::Center;
    return memo;
}

// The report's data set: the row's number in the model and its group.
std::shared_ptr<const TKLExportRows> documentReportRows(const TKLDocumentPrintModel &model)
{
    // The set carries two numbers per row and no texts. The texts stay in the model, and the
    // handlers fetch them by row index, so the rows must be added in the model's order. groupOfRow
    // needs an entry for each row, even when the list is not grouped.
    auto set = std::make_shared<TKLExportRows>();
    set->AddField(QStringLiteral("PRINT_ROW"), QMetaType::Int);
    set->AddField(QStringLiteral("PRINT_GROUP"), QMetaType::Int);
    for (size_t i = 0; i < model.cells.size(); ++i)
        set->AddRow({int(i), model.groupOfRow[i]});
    return set;
}

} // namespace

// Builds in a fixed order: page, font sizes, empty variables, bands, columns, layout, footers,
// script and finally the handlers. The report holds only variable names; the texts arrive while
// the engine runs and calls the handlers. On false the report may be half built and should not be
// printed.
bool KLBuildDocumentListReport(TKLReportEngine &engine, const TKLDocumentReportInput &input, QString *error)
{
    const std::shared_ptr<const TKLDocumentPrintModel> model = input.model;
    if (!model || model->cells.empty()) {
        if (error)
            *error = QStringLiteral("Keine Datenmenge für Druck vorhanden.");
        return false;
    }
    const TKLReportOptions &o = input.options;
    TKLReport &report = engine.Report();
    const std::shared_ptr<TKLReportDataSet> rows = KLReportDataSetOfRows(documentReportRows(*model));
    // A header part that is switched off in the options is passed as an empty text.
    if (!CreateTreeReport(engine, rows, o.reporttitle, o.templatename,
                          o.showheaderclientname ? input.header.client : QString(),
                          o.showheaderprojectname ? input.header.project : QString(), QString(), QString(),
                          o.showheaderdaterange ? input.dateText : QString(), input.statusText, o.showheader,
                          o.orientation, o.showsignaturefield, QString(), QString(), QString(), QString(), QString(),
                          error))
        return false;
    TKLPage *page = ReportListPage1(report, error);
    if (!page)
        return false;
    const double printable = page->PrintableSize().width();

    // Only the widths and the mark of the filling column are handed over here, as input for
    // choosing the font size that suits the printable width in centimetres. The real columns are
    // placed further down, with the sizes that result.
    TKLTreeListReport sizing;
    sizing.options = o;
    for (const TKLDocumentPrintColumn &c : model->columns) {
        TKLTreeReportColumn col;
        col.widthCm = c.widthCm;
        col.mainText = c.fills;
        sizing.columns << col;
    }
    const TKLFRReportFontsize fontsize = KLListReportFontSize(sizing, printable / KLReportCm);
    const TKLColumnFontSizes sizes = ReportGetColumnFontSizes(report, fontsize);

    // Each variable that a memo may name gets an empty text before the bands are built. The sums
    // are set for both levels even if the list has no groups, so no case has to be told apart
    // here.
    report.SetVariable(kGroupCaption, QString());
    report.SetVariable(kComment, QString());
    for (int i = 0; i < model->columns.size(); ++i)
        report.SetVariable(kRowVariable.arg(i), QString());
    for (const QString &level : {QStringLiteral("Group"), QStringLiteral("Total")})
        for (const TSumKind &kind : kSums)
            report.SetVariable(sumVariable(level, kind), QString());

    TKLBand *columnHeader = ReportCreateColumnHeader(*page, 1.1 * sizes.widthFactor);
    TKLBand *groupHeader = nullptr;
    if (model->grouped) {
        // The condition is the group number from the data set, so a new group begins where that
        // number changes. Rows of one group therefore have to stand next to each other in the
        // model, otherwise its caption and sums would be printed more than once.
        groupHeader = ReportCreateGroupHeader(*page, QStringLiteral("<sqlquery.\"PRINT_GROUP\">"), true, 0.8, 6);
        groupHeader->name = QStringLiteral("GroupHeader1");
        groupHeader->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupHeaderOnBeforePrint"));
        TKLMemo *caption = ReportAddGroupHeaderMemo(report, *groupHeader, variableText(kGroupCaption), 0);
        caption->name = QStringLiteral("memGroupheaderText");
        caption->frame.lines = kflNone;
    }
    TKLBand *data = ReportAddMasterData(engine, *page, QString::fromUtf16(KLReportDataSetName), rows, QString(),
                                        QString::fromUtf16(KLReportMasterData), 7, 0.5);
    data->stretch = true;
    data->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("MasterDataOnBeforePrint"));

    TKLBand *groupFooter = nullptr;
    TKLBand *summary = nullptr;
    // Without a sum column there is neither group footer nor summary. With one, the summary is
    // always made, the group footer only for a grouped list; both pointers stay null otherwise and
    // are tested below.
    if (model->hasSums()) {
        if (groupHeader) {
            groupFooter = ReportCreateGroupFooter(*page, true, 0.8);
            groupFooter->name = QStringLiteral("GroupFooter1");
            groupFooter->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("GroupFooterOnBeforePrint"));
            addText(report, *groupFooter, QStringLiteral("memGroupFooterLabel"), QStringLiteral("Summe:"),
                    TKLHAlign::Left, 0, 2.2, QStringLiteral("groupfooter"), true);
        }
        summary = ReportGetOrCreateSummary(*page, 0.6);
        summary->name = QStringLiteral("ReportSummary1");
        summary->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("SummaryOnBeforePrint"));
        // An empty memo across the whole printable width, lying at the top of the band. The
        // footers structure announces it through footerFiller, so that the alignment step knows of
        // it.
        TKLMemo *filler = addText(report, *summary, QString::fromUtf16(KLReportFooterFiller), QString(),
                                  TKLHAlign::Left, 0, printable / KLReportCm, QStringLiteral("reportsum"), false);
        filler->top = 0;
        addText(report, *summary, QStringLiteral("memSummaryLabel"), QStringLiteral("Gesamt:"), TKLHAlign::Left, 0,
                2.2, QStringLiteral("reportsum"), true);
    }

    QList<TKLReportPlacedColumn> placed;
    TKLColumnAlignFooters footers;
    footers.groupFooters = groupFooter != nullptr;
    footers.reportFooter = summary != nullptr;
    footers.footerFiller = summary != nullptr;
    bool nameColumn = false;
    double left = 0;
    for (int i = 0; i < model->columns.size(); ++i) {
        const TKLDocumentPrintColumn &c = model->columns[i];
        const TKLReportPlacedColumn column = ReportAddListColumn(
            report, *columnHeader, *data,
            {c.caption, c.name, variableText(kRowVariable.arg(i)), c.rightAligned, c.widthCm, c.fills}, left, i == 0,
            sizes);
        TKLMemo *text = column.data;
        placed.append(column);
        // The next column starts where this one ends: widths of 100 and 60 put the columns at 0,
        // 100 and 160. The memo's actual width is added, not the width asked for in centimetres.
        left += text->width;
        nameColumn = nameColumn || c.nameColumn;
        // At most one kind matches a column, and a column without a sum matches none and gets no
        // footer memo.
        for (const TSumKind &kind : kSums) {
            if (kind.column != c.sum)
                continue;
            const QString part = QString::fromUtf16(kind.part);
            // Ties the footer memos to their column by the data memo's name. Their left edge is
            // provisional here, because the layout below can still move the column.
            TKLFooterColumn names{text->name};
            if (groupFooter)
                names.group1Footer = addText(report, *groupFooter, QStringLiteral("memZwischensumme") + part,
                                             variableText(sumVariable(QStringLiteral("Group"), kind)),
                                             TKLHAlign::Right, text->left, 3.0, QStringLiteral("groupfooter"), true)
                                         ->name;
            if (summary)
                names.reportFooter = addText(report, *summary, QStringLiteral("memEndsumme") + part,
                                             variableText(sumVariable(QStringLiteral("Total"), kind)),
                                             TKLHAlign::Right, text->left, 3.0, QStringLiteral("reportsum"), true)
                                         ->name;
            footers.columns.append(names);
        }
    }
    // The comment line below a row exists only if the model has a name column; its handler then
    // decides row by row whether it shows.
    if (nameColumn) {
        TKLBand *child = ReportAddCommentChild(report, *page, *data, variableText(kComment), 0.5, 8);
        child->events.insert(QStringLiteral("OnBeforePrint"), QStringLiteral("ChildCommentOnBeforePrint"));
    }
    ReportSetBandFrames(report, fontsize, 1);
    // The order matters: widths are first raised to fit the captions and the widest words are
    // noted, and only then does the layout spread the columns over the printable width, using
    // both.
    ReportWidenColumnsToCaptions(placed);
    ReportNoteWidestWords(placed, model->cells);
    ReportLayoutColumns(placed, printable);
    if (summary) {
        // Comes after the layout, since the sums take their place from the final column positions.
        AlignFooterColumnsToHeaderColumns(report, footers);
        // The label "Gesamt:" may reach up to the leftmost sum but never gets narrower than 2.2
        // cm. With sums at 5 cm and 8 cm it becomes 5 cm wide; with the first sum at 1 cm it stays
        // at 2.2 cm.
        double first = printable;
        for (const TKLFooterColumn &c : footers.columns)
            if (const TKLReportObject *sum = report.FindObject(c.reportFooter))
                first = qMin(first, sum->left);
        if (TKLReportObject *label = report.FindObject(QStringLiteral("memSummaryLabel")))
            label->width = qMax(2.2 * KLReportCm, first);
    }
    // The script present so far is passed in and replaced by the result. The footers must be
    // complete by now, because the script is built from their names.
    report.script =
        ReportBuildColumnAlignScript(engine, QString(), ReportGetAlternateRowColor(report), report.script, footers);

    // ---- the handlers: the texts of each group, row and sum
    engine.RegisterHandler(QStringLiteral("GroupHeaderOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               // Like the handlers below, this one is found by the name entered in
                               // the band's OnBeforePrint event. Each holds its own share of the
                               // model, which therefore lives as long as the engine keeps the
                               // handler. The shading restarts here so that every group begins
                               // with the same row colour.
                               const size_t row = size_t(ReportCurrentRow(e));
                               e.Report().SetVariable(kGroupCaption,
                                                      model->groups[size_t(model->groupOfRow[row])].caption);
                               ReportRestartRowShading(e);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    engine.RegisterHandler(QStringLiteral("MasterDataOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &, QString *) {
                               TKLReport &r = e.Report();
                               // Turned once per data row, before its texts are set. The comment
                               // is set here as well, because the child band prints after its row.
                               ReportTurnRowShading(e);
                               const size_t row = size_t(ReportCurrentRow(e));
                               ReportSetRowTexts(r, kRowVariable, model->cells[row]);
                               r.SetVariable(kComment, model->comments[row]);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // A comment of nothing but blanks counts as empty and hides the band for this row. Visibility
    // is set both ways each time, so a hidden band comes back for the next row with a comment.
    engine.RegisterHandler(QStringLiteral("ChildCommentOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               if (TKLBand *band = e.Report().FindBand(sender))
                                   band->visible = !model->comments[row].trimmed().isEmpty();
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // The sums come ready from the model, through the group of the current row; the engine adds
    // nothing up itself.
    engine.RegisterHandler(QStringLiteral("GroupFooterOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               const size_t row = size_t(ReportCurrentRow(e));
                               setSums(e.Report(), e.Report().FindBand(sender), QStringLiteral("Group"),
                                       model->groups[size_t(model->groupOfRow[row])].sums);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // Needs no current row, as the model keeps one set of sums for the whole list.
    engine.RegisterHandler(QStringLiteral("SummaryOnBeforePrint"),
                           [model](TKLReportEngine &e, const QString &sender, QString *) {
                               setSums(e.Report(), e.Report().FindBand(sender), QStringLiteral("Total"), model->summary);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    return true;
}

// Asks for the options, builds the report and hands it to the print dialog. The caller may replace
// either dialog by its own function. False means that the options were cancelled, the build failed
// or the print dialog answered false.
bool KLPrintDocumentList(QWidget *owner, const TKLDocumentListPrint &run)
{
    TKLDocumentReportInput input;
    input.options = run.options;
    if (!(run.optionsOpener ? run.optionsOpener(owner, run.reportName, input.options)
                            : ShowReportOptions(owner, run.reportName, input.options)))
        return false;
    // The engine works on this report by reference, so the report is declared first and destroyed
    // last.
    TKLReport report;
    TKLReportEngine engine(report);
    {
        // The block ends the wait cursor before the print dialog opens.
        const WaitCursorScope wait;
        // The period is worded twice: by month and year for the header data, which also supply the
        // file name, and in the standard form for the line printed on the report. Without a date
        // filter both are empty.
        input.header = KLDocumentPrintHeaderOf(
            run.masterClient_Nr, run.masterProject_Nr, run.masterParentProject_Nr,
            run.dateFiltered ? GetDateRangeDisplayText(true, drdmMonthYear, true, run.dateFrom, run.dateTill)
                             : QString());
        input.statusText = run.statusText;
        input.dateText = run.dateFiltered
                             ? GetDateRangeDisplayText(false, drdmStandard, true, run.dateFrom, run.dateTill)
                             : QString();
        // The model is fetched only after the options were confirmed, so a cancel costs no
        // collecting of rows. A missing function or a null model ends in the build's message that
        // there is nothing to print.
        input.model = run.model ? run.model() : nullptr;
        QString error;
        if (!KLBuildDocumentListReport(engine, input, &error)) {
            ShowErrorBox(error, input.options.reporttitle);
            return false;
        }
        KLTranslateReportBusinessTerms(&report);
    }
    TKLPrintOptions print;
    print.reporttitle = input.options.reporttitle;
    print.FileName = input.header.fileName;
    print.client_nr = run.masterClient_Nr;
    // The parent project takes precedence; the project itself is used only when there is no
    // parent.
    print.project_nr = run.masterParentProject_Nr.isEmpty() ? run.masterProject_Nr : run.masterParentProject_Nr;
    return run.printDialog ? run.printDialog(owner, engine, print) : ShowPrintDialog(owner, engine, print);
}

} // namespace kl
