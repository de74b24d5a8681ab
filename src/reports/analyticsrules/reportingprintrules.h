#pragma once
// The printed evaluation of the two reporting trees without the report
// itself: the report options they preset, the names of the report header and
// the file name, the condition and caption of the one group level, and the
// printed columns with their texts and sums. The report is built from these
// in the trees' library (reportingprint.h).

#include "reportingoptions.h"
#include "reportoptions.h"

#include <QList>
#include <QString>

namespace kl {

// The caption of the first optional parameter of both trees' options.
inline constexpr char16_t KLReportingPrintColorsCaption[] = u"Kunden-/Projektfarben drucken";
// The second one of the time-entry tree (municipal cost centres).
inline constexpr char16_t KLReportingPrintCostCentreCaption[] = u"Kostenstelle der Gemeinde drucken";
// The texts a mixed-currency cell of the project tree shows.
inline constexpr char16_t KLReportingDifferingCurrencies[] = u"Untersch.Währungen";

// ---- options

struct TKLReportingPrintPreset {
    bool analytics = false;
    QString printTemplate;          // the system setting "Printtemplate"
    // The colour options of the tree (group-by or sum-up colours on); the
    // project tree offers its colours always switched on.
    bool colorsOption = false;
    // The municipal cost-centre switch is on and the tree is grouped by project.
    bool offerCostCentres = false;
};
// The report options before the dialog: title, template, the header lines
// the filters give (the others hidden), landscape, the font size choice and
// the optional parameters.
TKLReportOptions KLReportingPrintOptions(const TKLReportingPrintPreset &preset, const TKLReportingFilter &filter);
// The settings name of the options dialog: "Reporttotals" or "ProjectAnalytics".
QString KLReportingPrintSettingsName(bool analytics);

// ---- header and file name

// The names of the evaluation's masters and period, before the header choices.
struct TKLReportingPrintHeader {
    QString client;
    QString client_nr;          // the master client, or the master project's client
    QString project;
    QString mainProjectName;    // the master project's parent's name
    QString projectNumber;
    QString employee;
    QString period;             // header form
    QString periodFileName;     // file-name form
    QString bookingArchive;
};
// Reads the names of the masters (the project's client, main project and
// number from the database by the bound key), the user filter's names, the
// period of the date filter unless a booking archive is selected and the
// archive's caption. Keys that are no GUID read nothing.
TKLReportingPrintHeader KLReportingPrintHeaderOf(const TKLReportingFilter &filter, bool showClientNumbers);
// Client, project and employee each followed by "_" when not empty, then the
// period in its file-name form; trailing "_" removed.
QString KLReportingPrintFileName(const TKLReportingPrintHeader &header);

// ---- the group level

struct TKLReportingPrintGroup {
    QString condition = QStringLiteral("1=1");
    QString caption;            // the text of "memGroup"
    bool visible = false;       // the tree is grouped
};
// What the captions read of the tree.
struct TKLReportingPrintCaptionContext {
    QString headerClient;       // the client text of the header
    QString headerMainProject;  // the main project name of the header
    bool showClientNumbers = false;
    bool showProjectNumbers = false;
    bool anonymousNames = false;
    // The prefix of the user fields in the data set ("userdefined", "p_userdefined").
    QString userfieldPrefix = QStringLiteral("userdefined");
};
// The condition and caption for the time-entry tree's grouping.
TKLReportingPrintGroup KLReportingPrintGroupOf(TqvKLTreeReportingGroupBy groupBy,
                                               const TKLReportingPrintCaptionContext &context);
// The same for the project tree's grouping (its kinds as the time-entry tree's).
TKLReportingPrintGroup KLReportingAnalyticsPrintGroupOf(TqvKLTreeReportingAnalysisGroupBy groupBy,
                                                        const TKLReportingPrintCaptionContext &context);
// A text as a quoted literal of a report expression (quotes doubled).
QString KLReportQuoted(const QString &text);

// ---- columns

// One printed column: its data object, alignment, width, text and the texts
// of its subtotal and total (empty: it has none).
struct TKLReportingPrintColumn {
    int member = -1;            // the tree's column member
    QString caption;
    QString name;               // "memItemname" ...
    Qt::AlignmentFlag align = Qt::AlignLeft;
    double widthCm = 3;
    QString text;
    QString displayFormat;
    bool hideZeros = false;
    bool itemName = false;      // takes the remaining width
    QString dataEvent;          // the data object's own OnBeforePrint ("" : MemoOnBeforePrint)
    QString subtotalName;       // "memSubTotalIntern"
    QString totalName;          // "memFooterTotalIntern"
    QString sumText;            // the subtotal's text (SUM over MasterData)
    QString totalText;          // the total's text
    // The longest text the column or its sums print ("Untersch.Währungen"),
    // so that the column is not narrower; empty: not known.
    QString widest;
};
// The sums in the rows' currencies read the script's flags of one currency:
// "IsSameCurrencyGroup" and "IsSameCurrencySummary" for the currency of the
// times, "IsSameItemsCurrencyGroup" and "IsSameItemsCurrencySummary" for the
// project items; where the rows summed are in several, the sum reads
// "Untersch.Währungen".
// A header column of the tree as shown: member, caption, visible.
struct TKLReportingHeaderColumn {
    int member = -1;
    QString caption;
    bool visible = false;
};
// "[KLMinutesToTimeStringDecimal(expr,2)]" or "[KLMinutesToTimeStringNotDecimal(expr)]".
QString KLReportingMinutesToTimeExpression(const QString &expression, int digits, bool decimal);
// The printed columns of the time-entry tree: the visible header columns in
// their header order; `systemCurrency` formats the internal prices.
QList<TKLReportingPrintColumn> KLReportingPrintColumns(const QList<TKLReportingHeaderColumn> &header,
                                                       bool timesDecimal, int systemCurrency);
// The same for the project tree; with the task estimates the estimate
// columns print and sum the task estimates.
QList<TKLReportingPrintColumn> KLReportingAnalyticsPrintColumns(const QList<TKLReportingHeaderColumn> &header,
                                                                bool timesDecimal, bool useEstimateOfTasks,
                                                                int systemCurrency);

} // namespace kl
