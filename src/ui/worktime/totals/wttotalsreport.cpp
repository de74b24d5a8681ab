// The list report of the day totals: column, group and sum tables and the
// layout over the print data set.
#include "wttotalsreport.h"

#include "wttotalsdisplay.h"

#include "kl_formatsettings.h"
#include "kl_reportengine.h"
#include "wtdefaultdata.h"

namespace kl {

using namespace report;

namespace {

// How a column's data text is made.
enum class TCellKind {
    Field,     // the field as it is: "[sqlquery."field"]"
    Hours,     // an hour field in the list's display mode, summed per group
    Text,      // a fixed expression (below)
};

struct TColumnRow {
    TqvWTTreeWorktimeTotalsColumn column;
    double widthCm;
    TKLHAlign align;
    TCellKind kind;
    const char16_t *field;      // Field and Hours: the data set field; Text: the expression
    const char16_t *cellName;   // the data cell's name; empty: made from the position
};

constexpr auto L = TKLHAlign::Left;
constexpr auto R = TKLHAlign::Right;

// Every column that prints; the weekday and work-model columns are missing
// on purpose, the employee column's expression depends on anonymising.
const TColumnRow kColumns[] = {
    {wtwttDate, 3.0, L, TCellKind::Field, u"itemdate", u"memItemdate"},
    {wtwttFromTime, 1.8, L, TCellKind::Field, u"fromtime", u"memFromtime"},
    {wtwttTillTime, 1.6, L, TCellKind::Field, u"tilltime", u"memTilltime"},
    {wtwttBreakhours, 1.7, R, TCellKind::Hours, u"breakhours", u"memBreakhours"},
    {wtwttTotalHours, 1.8, R, TCellKind::Hours, u"actualhours", u"memTotalhours"},
    {wtwttTargetHours, 2.0, R, TCellKind::Hours, u"targethours", u"memTargethours"},
    {wtwttOvertimeHours, 1.8, R, TCellKind::Hours, u"overtimehours", u"memOvertimehours"},
    {wtwttShortworkHours, 2.3, R, TCellKind::Hours, u"shortworkhours", u"memshortworkhours"},
    {wtwttVacationHours, 1.8, R, TCellKind::Hours, u"vacationhours", u"memVacationhours"},
    {wtwttSickHours, 1.8, R, TCellKind::Hours, u"sickhours", u"memSickhours"},
    {wtwttSurchargeHours, 2.3, R, TCellKind::Hours, u"surchargehours", u"memSurchargehours"},
    {wtwttAbsenceType, 4.0, L, TCellKind::Field, u"absencetypename", u"memAbsencetypename"},
    {wtwttWarningTags, 4.0, L, TCellKind::Field, u"warningstext", u"memWarningtags"},
    {wtwttComment, 6.0, L, TCellKind::Field, u"comment", u"memComment"},
    {wtwttUsername, 4.0, L, TCellKind::Text, u"", u""},   // WTReportUsernameExpression
    {wtwttConfirmedBy, 4.0, L, TCellKind::Text,
     u"[iif(<sqlquery.\"confirmedbyuser_nr\"> = '','',DateToStr(<sqlquery.\"date_confirmedbyuser\">) + ': ' + "
     u"<sqlquery.\"confirmedbyuser\">)]",
     u""},
    {wtwttApprovedBy, 4.0, L, TCellKind::Text,
     u"[iif(<sqlquery.\"approvedbysupervisor_nr\"> = '','',DateToStr(<sqlquery.\"date_approvedbysupervisor\">) + "
     u"': ' + <sqlquery.\"approvedbysupervisor\">)]",
     u""},
    {wtwttAccountedBy, 4.0, L, TCellKind::Text,
     u"[iif(<sqlquery.\"accountedby_nr\"> = '','',DateToStr(<sqlquery.\"date_accountedby\">) + ': ' + "
     u"<sqlquery.\"accountedby\">)]",
     u""},
    {wtwttApprovalstate, 3.0, L, TCellKind::Text,
     u"[iif(<sqlquery.\"approvalstate\"> = 0,'',<sqlquery.\"approvalstatetext\">)]", u""},
};

const TColumnRow *columnRow(TqvWTTreeWorktimeTotalsColumn column)
{
    for (const TColumnRow &row : kColumns)
        if (row.column == column)
            return &row;
    return nullptr;
}

// The hour columns whose sums make the group footer and the summary worth
// printing.
bool carriesSums(TqvWTTreeWorktimeTotalsColumn column)
{
    return column == wtwttTotalHours || column == wtwttTargetHours || column == wtwttOvertimeHours ||
           column == wtwttBreakhours || column == wtwttSurchargeHours;
}

QString fieldRef(const QString &field) { return QStringLiteral("<sqlquery.\"%1\">").arg(field); }

QString emptyKey() { return QString::fromUtf16(kWTEmptyKey); }

} // namespace

TWTReportGroup WTTotalsReportGroup(TqvWTTreeWorktimeTotalsGroupBy groupby, bool anonymize)
{
    switch (groupby) {
    case wtgbwttUser: return WTReportGroup(TWTReportGrouping::User, anonymize);
    case wtgbwttWeek: return WTReportGroup(TWTReportGrouping::Week, anonymize);
    case wtgbwttMonth: return WTReportGroup(TWTReportGrouping::Month, anonymize);
    case wtgbwttYear: return WTReportGroup(TWTReportGrouping::Year, anonymize);
    case wtgbwttMonthtotalRequest:
        return {fieldRef(QStringLiteral("monthtotalrequest_nr")),
                QStringLiteral("[iif(<sqlquery.\"monthtotalrequest_nr\">='%1','%2',%3)]")
                    .arg(emptyKey(), QStringLiteral("< Offen >"), fieldRef(QStringLiteral("groupbytext")))};
    case wtgbwttWorkgroup: return WTReportGroup(TWTReportGrouping::All, anonymize);
    case wtgbwttNone: break;
    }
    return {};
}

std::optional<TKLTreeReportColumn> WTTotalsReportColumn(const TWTTotalsReportTreeColumn &tree,
                                                        const TWTTotalsReportParams &params)
{
    const TColumnRow *row = columnRow(tree.column);
    if (!row)
        return std::nullopt;
    if (tree.column == wtwttUsername && (params.groupby == wtgbwttUser || params.hasMasterUsers))
        return std::nullopt;
    const bool byColumn =
        tree.column == wtwttConfirmedBy || tree.column == wtwttApprovedBy || tree.column == wtwttAccountedBy;
    if (byColumn && !params.approvalWorkflow)
        return std::nullopt;

    TKLTreeReportColumn c;
    c.caption = tree.caption;
    c.widthCm = row->widthCm;
    c.hAlign = row->align;
    c.name = QString::fromUtf16(row->cellName);
    const QString field = QString::fromUtf16(row->field);
    switch (row->kind) {
    case TCellKind::Field:
        c.expression = QStringLiteral("[sqlquery.\"%1\"]").arg(field);
        break;
    case TCellKind::Hours:
        c.expression = WTTotalsHoursReportExpression(fieldRef(field), params.decimal);
        c.displayFormat = QStringLiteral("%.2f");
        c.hideZeros = true;   // 0 is blank, as in the list
        break;
    case TCellKind::Text:
        c.expression = field;
        break;
    }
    if (tree.column == wtwttDate)
        c.displayFormat = QStringLiteral("ddd. ") + FormatSettings().ShortDateFormat;
    else if (tree.column == wtwttFromTime || tree.column == wtwttTillTime)
        c.displayFormat = FormatSettings().ShortTimeFormat;
    else if (tree.column == wtwttUsername)
        c.expression = WTReportUsernameExpression(params.anonymize);
    return c;
}

QList<TKLTreeReportColumn> WTTotalsReportColumns(const TWTTotalsReportParams &params)
{
    QList<TKLTreeReportColumn> out;
    bool sums = false;
    for (const TWTTotalsReportTreeColumn &tree : params.columns)
        sums = sums || (carriesSums(tree.column) && columnRow(tree.column));
    bool mainTaken = false;
    for (const TWTTotalsReportTreeColumn &tree : params.columns) {
        std::optional<TKLTreeReportColumn> c = WTTotalsReportColumn(tree, params);
        if (!c)
            continue;
        // The first of the warnings and comment columns takes the remaining width.
        if (!mainTaken && (tree.column == wtwttWarningTags || tree.column == wtwttComment))
            c->mainText = mainTaken = true;
        const TColumnRow *row = columnRow(tree.column);
        // Every hour column sums in the list's display mode.
        if (sums && row->kind == TCellKind::Hours)
            c->sumText = WTTotalsHoursReportExpression(
                QStringLiteral("SUM(%1,MasterData,1)").arg(fieldRef(QString::fromUtf16(row->field))), params.decimal);
        out.append(*c);
    }
    return out;
}

bool WTTotalsBuildReport(TKLReportEngine &engine, const std::shared_ptr<const TKLExportRows> &rows,
                         const TWTTotalsReportParams &params, QString *error)
{
    TKLTreeListReport list = WTListReportBase(params.choice, rows);
    list.columns = WTTotalsReportColumns(params);
    const TWTReportGroup group = WTTotalsReportGroup(params.groupby, params.anonymize);
    list.groupCondition = group.condition;
    list.groupCaption = group.caption;
    list.totalCaptionName = QStringLiteral("memoLabelGesamt");
    list.summaryBackgroundName = QStringLiteral("memoRSBackground");
    list.summaryEvent = QStringLiteral("GroupHeaderOnBeforePrint");
    list.dataEvent = QStringLiteral("MyMemoOnBeforePrint");
    if (!KLBuildTreeListReport(engine, list, error))
        return false;
    // The data texts' own procedure: the shading of alternate rows.
    const QColor alternate = ReportGetAlternateRowColor(engine.Report());
    engine.RegisterHandler(QStringLiteral("MyMemoOnBeforePrint"),
                           [alternate](TKLReportEngine &e, const QString &sender, QString *) {
                               ReportShadeAlternateRow(e, sender, alternate);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // The list's read SQL goes with the bound rows as text; a bound data set never runs it.
    if (TKLDataSetDef *rowsDef = engine.Report().FindDataSet(QString::fromUtf16(KLReportDataSetName)))
        rowsDef->sql = params.sql;
    return true;
}

} // namespace kl
