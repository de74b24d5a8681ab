// The list report of the stamp pairs.
#include "wtpairreport.h"

#include "kl_exportdataset.h"
#include "kl_formatsettings.h"
#include "kl_reportengine.h"

#include <memory>

namespace kl {

using namespace report;

namespace {

// The column is given this name and its print handler finds the memo by it, so both must use the
// one constant or the mode text would no longer be replaced.
const QString kStampModeName = QStringLiteral("memStampmode");


// Whether the current row is a pause pair, asked by every text of the row:
// the row's answer is kept until the data set moves on.
class TPauseRows {
public:
    // Keeps the answer per data set and record number, so the texts of one row share a single read
    // of the field. A negative record number is never answered from the cache. Without the data
    // set the answer is false.
    bool IsPause(TKLReportEngine &engine)
    {
        const TKLReportDataSet *rows = engine.DataSet(QStringLiteral("sqlquery"));
        const int row = rows ? rows->RecNo() : -1;
        // The data set is compared as well as the row: row 4 of another data set must not get the
        // answer kept for row 4 of the previous one.
        if (row < 0 || row != m_row || rows != m_rows) {
            m_rows = rows;
            m_row = row;
            static const QString stampMode = QStringLiteral("stampmode");
            TVariant mode;
            // The mode is compared as text, and only "1" makes a pause. A field that cannot be
            // read counts as no pause.
            m_pause = rows && rows->Value(stampMode, mode) && mode.toString() == u"1";
        }
        return m_pause;
    }

private:
    // Kept for comparison only and never dereferenced, so the class does not own the data set or
    // rely on it staying alive.
    const TKLReportDataSet *m_rows = nullptr;
    int m_row = -1;
    bool m_pause = false;
};

void italicForPause(TKLReportEngine &engine, TKLReportObject *object, TPauseRows &pauses)
{
    // Italic is assigned for both answers, not just switched on, because the same object prints
    // row after row and would otherwise stay italic after the first pause.
    if (object)
        object->font.italic = pauses.IsPause(engine);
}

// A text of a row: italic for a pause pair, shaded on alternate rows.
void shadeRowText(TKLReportEngine &engine, const QString &sender, TPauseRows &pauses, const QColor &alternate)
{
    // The engine's current object comes first; the lookup by name serves only when the engine has
    // none.
    TKLReportObject *object = engine.SenderObject();
    if (!object)
        object = engine.Report().FindObject(sender);
    italicForPause(engine, object, pauses);
    ReportShadeAlternateRow(engine.Report(), object, alternate);
}

} // namespace

// The ordinal of the list's grouping is the index into the table, so the entries must stay in the
// order of the enumeration: wtgbwtspWeek is 3 and finds Week, wtgbwtspWorkplace is 6 and finds
// All. A grouping added to the enumeration needs its entry here too.
TWTReportGroup WTPairsReportGroup(TqvWTTreeWorktimestampPairsGroupBy groupby, bool anonymize)
{
    static const TWTReportGrouping groupings[] = {
        TWTReportGrouping::None, TWTReportGrouping::User, TWTReportGrouping::Day,   TWTReportGrouping::Week,
        TWTReportGrouping::Month, TWTReportGrouping::Year, TWTReportGrouping::All};   // by workplace: one group
    return WTReportGroup(groupings[groupby], anonymize);
}

// Turns the visible columns into report columns one by one, in the order given. A `continue` in
// the switch drops the column altogether, while `break` leads to the append after the switch.
TKLTreeListReport WTPairsListReport(const TWTListPrintChoice &choice, std::shared_ptr<const TKLExportRows> rows,
                                    const TWTPairReportParams &params)
{
    TKLTreeListReport list = WTListReportBase(choice, std::move(rows));
    const TWTReportGroup group = WTPairsReportGroup(params.groupby, params.anonymize);
    list.groupCondition = group.condition;
    list.groupCaption = group.caption;
    // This name must match the one registered in WTPairsRegisterReportHandlers, as the two are
    // linked by text alone.
    list.dataEvent = QStringLiteral("MyMemoOnBeforePrint");
    list.summaryEvent = QStringLiteral("GroupHeaderOnBeforePrint");
    // The comment takes the width the other columns leave; without it the
    // workplace does.
    bool comment = false;
    // Needs its own pass before the columns are built: the workplace may stand before the comment
    // in the header, and its mainText depends on whether a comment follows.
    for (const TWTPairReportColumn &c : params.columns)
        comment = comment || c.column == wtwtspComment;
    for (const TWTPairReportColumn &c : params.columns) {
        TKLTreeReportColumn column;
        column.caption = c.caption;
        switch (c.column) {
        case wtwtspDate:
            // The date is the same in all rows of a day group, so the column is left out. The
            // employee and workplace columns do likewise under their own groupings.
            if (params.groupby == wtgbwtspDay)
                continue;
            column.widthCm = 3.0;
            column.expression = QStringLiteral("[sqlquery.\"itemdate\"]");
            column.displayFormat = QStringLiteral("ddd. ") + FormatSettings().ShortDateFormat;
            column.name = QStringLiteral("memDate");
            break;
        case wtwtspFromTime:
        case wtwtspTillTime: {
            const bool from = c.column == wtwtspFromTime;
            column.widthCm = 1.4;
            column.expression = from ? QStringLiteral("[sqlquery.\"fromtime\"]") : QStringLiteral("[sqlquery.\"tilltime\"]");
            column.displayFormat = QStringLiteral("hh:nn");
            column.name = from ? QStringLiteral("memFromtime") : QStringLiteral("memTilltime");
            break;
        }
        case wtwtspDuration:
            column.widthCm = 1.5;
            column.hAlign = TKLHAlign::Right;
            // The field holds hours and the function takes minutes, hence the factor: 1.5 goes in
            // as 90.
            column.expression = QStringLiteral("[KLMinutesToTimeStringNotDecimal(<sqlquery.\"duration\"> * 60)]");
            column.name = QStringLiteral("memDuration");
            // Pause pairs print their duration but count in no sum.
            column.sumText = QStringLiteral(
                "[KLMinutesToTimeStringNotDecimal(SUM(<sqlquery.\"durationnopause\"> * 60,MasterData,1))]");
            break;
        case wtwtspStampMode:
            column.widthCm = 2.0;
            column.expression = QStringLiteral("[sqlquery.\"stampmode\"]");
            column.name = kStampModeName;
            // The mode column has a handler of its own, which also does the italics and shading
            // that the other texts get from the list's handler.
            column.dataEvent = QStringLiteral("memStampModeOnBeforePrint");
            break;
        case wtwtspComment:
            column.widthCm = 12.0;
            column.expression = QStringLiteral("[sqlquery.\"comment\"]");
            column.mainText = true;
            break;
        case wtwtspUsername:
            // Also left out when the list shows its master employees only, whatever the grouping.
            if (params.groupby == wtgbwtspUser || params.masterUsers)
                continue;
            column.widthCm = 4.0;
            column.expression = WTReportUsernameExpression(params.anonymize);
            column.name = QStringLiteral("memUsername");
            break;
        case wtwtspWorkplace:
            if (params.groupby == wtgbwtspWorkplace)
                continue;
            column.widthCm = 3.0;
            column.expression = QStringLiteral("[sqlquery.\"workplacename\"]");
            column.name = QStringLiteral("memWorkplace");
            // Exactly one of the two takes the spare width if both are shown: the comment. If
            // neither is visible, no column is marked here.
            column.mainText = !comment;
            break;
        // These two have no place in the report and are dropped even when visible in the tree.
        case wtwtspManualEntry:
        case wtwtspStampDevice:
            continue;
        }
        list.columns.append(column);
    }
    return list;
}

// The colour is read from the report once, here, and copied into the handlers. The report must
// therefore be built before this call. Both handlers share one TPauseRows, which lives as long as
// either of them does.
void WTPairsRegisterReportHandlers(TKLReportEngine &engine)
{
    const QColor alternate = ReportGetAlternateRowColor(engine.Report());
    const auto pauses = std::make_shared<TPauseRows>();
    engine.RegisterHandler(QStringLiteral("MyMemoOnBeforePrint"),
                           [alternate, pauses](TKLReportEngine &e, const QString &sender, QString *) {
                               shadeRowText(e, sender, *pauses, alternate);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
    // The mode column names pause pairs only.
    engine.RegisterHandler(QStringLiteral("memStampModeOnBeforePrint"),
                           [alternate, pauses](TKLReportEngine &e, const QString &sender, QString *) {
                               // The text is set for every row, empty for a normal pair, which
                               // replaces the raw mode number delivered by the column's
                               // expression. The cast gives null, and the step is skipped, if the
                               // object is missing or no memo.
                               if (auto *memo = dynamic_cast<TKLMemo *>(e.Report().FindObject(kStampModeName)))
                                   memo->text = pauses->IsPause(e) ? QStringLiteral("Pause") : QString();
                               shadeRowText(e, sender, *pauses, alternate);
                               return true;
                           }, TKLHandlerPasses::AnyPass);
}

// On failure the handlers are not registered and *error is left to the builder. `rows` is moved on
// into the report description.
bool WTPairsBuildReport(TKLReportEngine &engine, const TWTListPrintChoice &choice,
                        std::shared_ptr<const TKLExportRows> rows, const TWTPairReportParams &params, QString *error)
{
    if (!KLBuildTreeListReport(engine, WTPairsListReport(choice, std::move(rows), params), error))
        return false;
    WTPairsRegisterReportHandlers(engine);
    return true;
}

} // namespace kl
