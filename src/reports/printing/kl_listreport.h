#pragma once
// List reports of the trees: a tree hands its columns, rows and report
// options to BuildTreeListReport, which builds the report (from the template
// of the report folder, or the built-in layout: title, header block with the
// filter values, logo, column headers, groups, alternating rows, frames,
// small font, page footer) and passes it to the print and output dialog. The
// single building blocks serve the document prints too.

#include "kl_reportengine.h"
#include "kl_reportmodel.h"
#include "reportoptions.h"
#include "treenodetypes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kl {

// One centimetre in report pixels: the builders place their objects in centimetres.
inline constexpr double KLReportCm = report::KLReportPixelsPerCm;

// Names shared by the builder, the template files and the report scripts.
inline constexpr char16_t KLReportPage1[] = u"Page1";
inline constexpr char16_t KLReportMasterData[] = u"MasterData";
inline constexpr char16_t KLReportHeaderChild[] = u"ChildReportHeader";
inline constexpr char16_t KLReportTitleBand[] = u"klreport";
inline constexpr char16_t KLReportFooterBand[] = u"footer";
inline constexpr char16_t KLReportDataSetName[] = u"sqlquery";
// The default alternate row colour and the fill of column headers.
// The right footer text of the built-in layout and the shipped templates.
inline constexpr char16_t KLReportFooterRightText[] = u"Zeiterfassung und Projektabrechnung";
inline const QColor KLReportAlternateRowDefault{0xF4, 0xF4, 0xF4};
inline const QColor KLReportHeaderFill{0xF9, 0xF9, 0xF9};
// The frame of framed texts.
inline const QColor KLReportFrameSilver{0xC0, 0xC0, 0xC0};

// The filter values a list report repeats in its header block.
struct TKLReportHeaderValues {
    QString client{};
    QString project{};
    QString employee{};
    QString workgroup{};
    QString period{};
    QString filter{};
    bool signature = false;
    QString projectNumber{};
    QString task{};
    QString description{};
    QString bookingArchive{};
    QString qrText{};
};

// What a list report is built from besides its columns.
struct TKLTreeReportArgs {
    QString title;
    QString templateName;           // without folder; ".klr" is put in its place
    TKLReportHeaderValues header;
    bool showHeader = false;
    TKLPrinterOrientation orientation = poPortrait;
};

// ---- finding things

report::TKLPage *ReportFindPage1(const report::TKLReport &report);
// The data page ("Data" unless the report names another), or null.
report::TKLPage *ReportFindDataPage(const report::TKLReport &report);
// A band's name; empty for none.
QString ReportGetBandName(const report::TKLBand *band);
report::TKLBand *ReportFindSummary(const report::TKLPage &page);
// The page's report summary (named "ReportSummary1" when created) in the
// given height.
report::TKLBand *ReportGetOrCreateSummary(report::TKLPage &page, double heightCm);
// A group footer appended to the page (after the data band it closes).
report::TKLBand *ReportCreateGroupFooter(report::TKLPage &page, bool visible, double heightCm);
report::TKLBand *ReportFindPageFooter(const report::TKLPage &page);

// ---- the report

// The template file a name stands for: the report folder's, else the one in
// "Reports" of the program folder; empty when neither exists.
QString KLListReportTemplatePath(const QString &templateName);
// Loads a template file; false with *error naming the file when it is no
// template of ours or does not load.
bool ReportLoadTemplate(report::TKLReport &report, const QString &fileName, QString *error = nullptr);
// Builds a new list report into `report`: template or built-in layout, the
// report variables, logos, missing styles, the header block, the company
// name in the footer. False with *error when the template does not load.
bool CreateTreeReportEx(report::TKLReport &report, const TKLTreeReportArgs &args, QString *error = nullptr);
// CreateTreeReportEx over the engine's report from the single values; a given
// data set is bound to the engine under its own name.
bool CreateTreeReport(report::TKLReportEngine &engine, const std::shared_ptr<report::TKLReportDataSet> &dataSet,
                      const QString &title, const QString &templateName, const QString &client,
                      const QString &project, const QString &employee, const QString &workgroup,
                      const QString &period, const QString &filter, bool showHeader,
                      TKLPrinterOrientation orientation, bool signature, const QString &projectNumber,
                      const QString &task, const QString &description, const QString &bookingArchive,
                      const QString &qrText, QString *error = nullptr);
// "Page1" prints even when no data row exists.
void ReportSetPrintIfEmpty(report::TKLReport &report);
// One field of the first row of a query on the main connection; the default
// when there is no row or the field is NULL.
TVariant OpenSQLFieldValueDefault(const QString &sql, const QString &fieldName, const TVariant &defaultValue);
// Adds the styles colheader, colheaderleft, colheaderright, groupheader,
// mastergroupheader and subgroupheader where the report has none of the name.
void ReportAddMissingStyles(report::TKLReport &report);

// ---- header block

// Length of label + ": " after business-term translation divided by before.
double GetTermLengthRatio(const QString &label);
// The band "ChildReportHeader" of the page (created when missing) filled with
// the header block; invisible when no line prints.
report::TKLBand *ReportCreateHeaderChild(report::TKLReport &report, report::TKLPage &page,
                                         const TKLReportHeaderValues &values);
void ReportFillHeaderChild(report::TKLReport &report, report::TKLBand &band, const TKLReportHeaderValues &values);
// The label column of the block in cm for the lines that print.
double KLReportHeaderLabelWidth(const TKLReportHeaderValues &values);

// ---- bands and texts (sizes in cm, lefts of column texts in report pixels)

report::TKLBand *ReportCreateColumnHeader(report::TKLPage &page, double heightCm);
// A page header at top 5 cm holding the title text (auto width over the band's
// width, 0.8 cm from the top, 0.7 cm high, 16 pt bold, expressions and HTML
// tags allowed, growing to its text).
report::TKLBand *ReportCreatePageHeader(report::TKLReport &report, report::TKLPage &page, const QString &title,
                                        double heightCm);
// A column footer; with a line: band-wide at half the band's height in the
// given colour and style.
report::TKLBand *ReportCreateColumnFooter(report::TKLPage &page, bool withLine, const QColor &lineColor,
                                          double heightCm, double topCm,
                                          report::TKLLineStyle lineStyle = report::TKLLineStyle::Solid);
// A child band; with a line: grey (808080) and band-wide at half its height.
report::TKLBand *ReportCreateChild(report::TKLReport &report, report::TKLPage &page, bool withLine,
                                   report::TKLLineStyle lineStyle, double heightCm, double topCm);
// The grey of band lines and shape frames.
inline const QColor KLReportLineColor{0x80, 0x80, 0x80};
// A grey band-wide horizontal line at `topCm`.
report::TKLLine *ReportAddLine(report::TKLBand &band, report::TKLLineStyle lineStyle, double topCm);
// A band-wide rectangle with a grey frame of the given style.
report::TKLShape *ReportAddShape(report::TKLBand &band, report::TKLLineStyle frameStyle, double leftCm, double topCm,
                                 double widthCm, double heightCm);
// A named text in normal font style (geometry in cm; a negative font size
// keeps the size).
report::TKLMemo *ReportAddNamedMemo(report::TKLBand &band, const QString &name, const QString &text, double topCm,
                                    double leftCm, double heightCm, double widthCm, report::TKLBandAlign align,
                                    report::TKLHAlign hAlign, double fontSize, bool autoWidth,
                                    bool allowExpressions, const QString &displayFormat = QString());
// A text of its own look, 0.55 cm high and growing: width 0 or less gives
// auto width unless it takes the band's width; framed: fill F9F9F9 and a
// silver (C0C0C0) frame all round. A font size of 0 or less keeps the size.
report::TKLMemo *ReportCreateMemo(report::TKLReport &report, report::TKLBand &band, const QString &text,
                                  report::TKLHAlign hAlign, double widthCm, double topCm, double leftPx,
                                  report::TKLBandAlign align, double gap, const QString &displayFormat,
                                  TFontStyles fontStyle, double fontSize, bool framed);
// The master-data band `bandName` (taken when present, else created on the
// page at top and height) over a data set: the given one, bound to the
// engine under its own name; without one an SQL text becomes the report
// query `dataSetName`, which reads on the engine's connection (the main one)
// with its macros expanded and only as a single SELECT; with neither the band
// has no data set.
report::TKLBand *ReportAddMasterData(report::TKLReportEngine &engine, report::TKLPage &page,
                                     const QString &dataSetName,
                                     const std::shared_ptr<report::TKLReportDataSet> &dataSet, const QString &sql,
                                     const QString &bandName, double topCm, double heightCm);
// A query parameter that carries a key. Parameters are bound as text on every
// server, and every server compares text with its key columns, so the
// parameter stays as it is; true when the report has the query and it has
// the parameter.
bool ReportSetGuidParamType(report::TKLReport &report, const QString &queryName, const QString &parameterName);
// A group header that keeps together with its first row (keepTogether).
report::TKLBand *ReportCreateGroupHeader(report::TKLPage &page, const QString &condition, bool visible,
                                         double heightCm, double topCm);
report::TKLMemo *ReportAddGroupHeaderMemo(report::TKLReport &report, report::TKLBand &band, const QString &caption,
                                          int level);
// Column header texts: band height - 0.2 cm, centred vertically, aligned
// like their column, in style "colheaderleft" (left style) or "colheader",
// with the given gap and frame lines. The plain one has gap 2, the Ex one its
// own gap; both keep only the top and bottom lines.
report::TKLMemo *ReportAddColumnHeaderMemoCore(report::TKLReport &report, report::TKLBand &band,
                                               const QString &caption, report::TKLHAlign hAlign, double widthCm,
                                               double leftPx, report::TKLBandAlign align, double gap,
                                               int frameLines, bool leftStyle);
report::TKLMemo *ReportAddColumnHeaderMemoEx(report::TKLReport &report, report::TKLBand &band, const QString &caption,
                                             report::TKLHAlign hAlign, double widthCm, double leftPx,
                                             report::TKLBandAlign align, double gap, bool leftStyle);
report::TKLMemo *ReportAddColumnHeaderMemo(report::TKLReport &report, report::TKLBand &band, const QString &caption,
                                           report::TKLHAlign hAlign, double widthCm, double leftPx,
                                           report::TKLBandAlign align, bool leftStyle);
report::TKLMemo *ReportAddDataMemo(report::TKLReport &report, report::TKLBand &band, const QString &expression,
                                   report::TKLHAlign hAlign, double widthCm, double leftPx,
                                   report::TKLBandAlign align, const QString &displayFormat);
// Rich text of a data field, 0.55 cm high and growing, its own [..] texts left
// as they are: on a master-data band bound to the band's data set, on a child
// band to the named data set (framed: fill F9F9F9, silver frame all round). A
// font size of 0 or less keeps the size.
report::TKLRichTextObject *ReportAddRichDataMemo(report::TKLBand &band, const QString &dataField,
                                                 report::TKLBandAlign align, double widthCm, double leftPx,
                                                 TFontStyles fontStyle, double fontSize);
report::TKLRichTextObject *ReportAddRichChildMemo(report::TKLBand &band, const QString &dataSetName,
                                                  const QString &dataField, bool framed, double fontSize,
                                                  TFontStyles fontStyle, report::TKLBandAlign align, double leftPx,
                                                  double widthCm);
report::TKLQRCode *ReportAddQRCode(report::TKLBand &band, const QString &text, double pixelSize, bool showText,
                                   double topCm);
// The display-format kind of a format text: date-time, numeric or text.
report::TKLDisplayFormatKind KLReportDisplayFormatKind(const QString &format);

// ---- sizes, colours, frames

// The small font size shrinks column widths, texts and bands to this part.
inline constexpr double KLReportSmallFontFactor = 0.7;

struct TKLColumnFontSizes {
    double header = 8;
    double data = 8;
    double widthFactor = 1.0;
};
TKLColumnFontSizes ReportGetColumnFontSizes(const report::TKLReport &report, TKLFRReportFontsize mode);
// Fill of the style "alternaterowcolor", else F4F4F4.
QColor ReportGetAlternateRowColor(const report::TKLReport &report);
// Scales and frames the list bands of "Page1" (complete frames when the
// variable "CompleteFrames" is set and not 0).
void ReportSetBandFrames(report::TKLReport &report, TKLFRReportFontsize mode, double factor);
void ReportScaleAndFrameObjects(report::TKLReport &report, report::TKLBand &band, TKLFRReportFontsize mode,
                                bool completeFrames, double factor);

// The sum texts of one amount column: its data text and the texts of the
// group footers and the report summary that line up under it (empty: none).
struct TKLFooterColumn {
    QString header;
    QString group1Footer{};
    QString group2Footer{};
    QString reportFooter{};
};
// What "AlignHeaderAndFooterColumn" lines up: group footers, the report
// footer and the filler "memFooterFiller" right of the last total.
struct TKLColumnAlignFooters {
    bool groupFooters = false;
    bool reportFooter = false;
    bool footerFiller = false;
    QList<TKLFooterColumn> columns;
};
inline constexpr char16_t KLReportFooterFiller[] = u"memFooterFiller";
// Gives the footer texts the left, width and gap of the header text; moves
// the filler behind the report footer text (invisible once it starts at the
// paper's right edge or at the left edge).
void AlignHeaderAndFooterColumn(report::TKLReport &report, const TKLColumnAlignFooters &footers,
                                const TKLFooterColumn &column);
// "AlignFooterColumnsToHeaderColumns": the above for every amount column.
void AlignFooterColumnsToHeaderColumns(report::TKLReport &report, const TKLColumnAlignFooters &footers);

// What "MemoOnBeforePrint" does for a text: the alternate colour while the
// master-data band's tag is 0, else white; nothing for an invalid colour.
void ReportShadeAlternateRow(report::TKLReport &report, const QString &sender, const QColor &alternateColor);
// The same for the sender of a handler, found without its name where the engine knows it.
void ReportShadeAlternateRow(report::TKLReportEngine &engine, const QString &sender, const QColor &alternateColor);
// The same for the text itself (nothing for none), when the caller has found it.
void ReportShadeAlternateRow(report::TKLReport &report, report::TKLReportObject *object, const QColor &alternateColor);
// Registers the list report's procedures as the engine's handlers
// ("GroupHeaderOnBeforePrint", "MasterDataOnBeforePrint", "MemoOnBeforePrint",
// "memLabelOnBeforePrint", and "Page1OnBeforePrint" unless the script has its
// own) and returns the report's script: the variable IsColumnHeaderTooWide,
// then the existing script (or an empty main block). An invalid colour means
// no alternate rows. With amount columns "AlignFooterColumnsToHeaderColumns"
// is registered too and "GroupHeaderOnBeforePrint" runs it.
QString ReportBuildColumnAlignScript(report::TKLReportEngine &engine, const QString &widthTestColumn,
                                     const QColor &alternateColor, const QString &existingScript,
                                     const TKLColumnAlignFooters &footers = {});
// The warning about a too wide column header, given as a preparation begins.
QString KLColumnHeaderTooWideText(double paperWidthCm);

// A column of a list as placed: its header and data text, and whether it is
// the main column that takes the width the others leave.
struct TKLReportPlacedColumn {
    report::TKLMemo *header = nullptr;
    report::TKLMemo *data = nullptr;
    bool main = false;
    // The longest word the column's rows print, where the list knows it
    // (ReportNoteWidestWords): the column is not narrowed below it.
    QString widest{};
};
// Notes in each column the longest word of its cells (per row, per column).
void ReportNoteWidestWords(QList<TKLReportPlacedColumn> &columns, const std::vector<QStringList> &cells);
// Lays the columns out over the printable width (report pixels): side by side
// from the left; after the first main column the others from the right edge,
// the main column taking what remains between, at least its readable 4 cm.
// Columns too wide for that are narrowed in proportion, none below the
// longest word of its caption or its rows; only when even that does not fit do they keep
// their widths side by side from the left (the header check shows them). A
// caption wider than its column breaks between its words.
void ReportLayoutColumns(const QList<TKLReportPlacedColumn> &columns, double printableWidth);

// ---- the list report of a tree

struct TKLTreeReportColumn {
    QString caption;
    double widthCm = 3;
    QString expression;            // "[sqlquery.\"shortcut\"]"
    report::TKLHAlign hAlign = report::TKLHAlign::Left;
    QString displayFormat{};       // "dd.mm.yyyy", "%2.2n" or empty
    bool mainText = false;         // a name or subject: takes the remaining width
    QString name{};                // data text name "mem..." (made from the position when empty)
    // An amount column: the value summed per group and in total, such as
    // "<sqlquery.\"betrag\">"; empty for other columns.
    QString sumExpression{};
    // The whole text of its subtotal and total cells when they show more
    // than "[SUM(sumExpression, MasterData)]", such as a sum turned into
    // hours:minutes; set, it makes the column an amount column too.
    QString sumText{};
    // The data text's OnBeforePrint procedure; empty: the list's dataEvent.
    QString dataEvent{};
    // A value of 0 prints nothing (data text and sums).
    bool hideZeros = false;
};

struct TKLTreeListReport {
    TKLReportOptions options;      // title, template, orientation, font size, header switches, period
    TKLReportHeaderValues header;  // the period is filled from the options when empty
    QList<TKLTreeReportColumn> columns;
    std::shared_ptr<report::TKLReportDataSet> rows;   // named "sqlquery"
    QString sql{};                 // without rows: the query "sqlquery" reads them
    QString groupCondition;        // empty: not grouped
    QString groupCaption;          // expression text of the group header
    QStringList fileNameParts;     // filter names joined into the file name
    // With amount columns: a subtotal per group (when grouped) and the total
    // in the report summary.
    bool groupFooterVisible = true;
    bool summaryVisible = true;
    QString subtotalCaption = QStringLiteral("Zwischensumme");
    QString totalCaption = QStringLiteral("Endsumme");
    // The names of the two caption texts.
    QString subtotalCaptionName = QStringLiteral("memZwischensummeLabel");
    QString totalCaptionName = QStringLiteral("memEndsummeLabel");
    // Band heights in cm.
    double columnHeaderHeightCm = 1.2;
    // The column header's height times the width factor of the font size.
    bool columnHeaderScaled = false;
    // The inner gap of the column header texts; negative: the plain header texts' gap (2).
    double columnHeaderGap = -1;
    double dataHeightCm = 0.55;
    double groupFooterHeightCm = 0.6;
    double summaryHeightCm = 0.6;
    // A grey line across the top of each group footer.
    bool groupFooterLine = false;
    // Each group starts on a new page.
    bool newPagePerGroup = false;
    // The last column's caption in the style "colheaderright" (the first's is "colheaderleft").
    bool lastHeaderRightStyle = false;
    // The OnBeforePrint procedure of the data texts (a column may name its own)
    // and of the report summary.
    QString dataEvent = QStringLiteral("MemoOnBeforePrint");
    QString summaryEvent = QStringLiteral("AlignFooterColumnsToHeaderColumns");
    // Set: a band-wide text of this name in style "reportsum" lies behind the
    // summary's texts (its background).
    QString summaryBackgroundName{};
};

// True when there are rows to print; otherwise the information "Keine
// Datenmenge für Druck vorhanden." (caption "Keine Datenmenge") and false.
bool CheckReportDataset(const report::TKLReportDataSet *rows);
// The font size the list prints in: the chosen one, except that the normal
// size becomes the small one when the columns are wider than the printable
// width at the normal size (where they are too wide at the small one too,
// the layout narrows them). The columns fit when the others leave the main
// column (the first with mainText) its readable 4 cm, whatever its own
// width: it takes what they leave.
TKLFRReportFontsize KLListReportFontSize(const TKLTreeListReport &list, double printableWidthCm);
// Builds the list report into the engine's report and binds the rows; false
// with *error (no rows: nothing to print).
bool KLBuildTreeListReport(report::TKLReportEngine &engine, const TKLTreeListReport &list, QString *error = nullptr);
// The output file name: each part followed by "_", then the period for file
// names; trailing blanks and "_" removed.
QString KLTreeListReportFileName(const TKLTreeListReport &list);
// Builds the list report and hands it to the print and output dialog.
bool BuildTreeListReport(QWidget *owner, const TKLTreeListReport &list);

// What answers in place of the report options dialog and of the print and
// output dialog (a test, or a print into a file).
using TKLListReportOptionsOpener =
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)>;
struct TKLPrintOptions;
using TKLListPrintDialogOpener =
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)>;
// A list's print as the user meets it: nothing to print is told; the report
// options dialog under the report name (none for an empty name; cancelled,
// nothing is printed), then the list report built and handed to the print and
// output dialog with the report's title and file name. The openers answer in
// place of the two dialogs where they are set.
bool KLPrintTreeListReport(QWidget *owner, TKLTreeListReport list, const QString &reportname,
                           const TKLListReportOptionsOpener &optionsOpener = {},
                           const TKLListPrintDialogOpener &printOpener = {});

} // namespace kl
